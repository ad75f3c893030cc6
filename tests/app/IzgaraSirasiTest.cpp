// A screen reader looking for a control walks a window's children in their order and reads every
// cell of a grid it passes. Every grid of a window that lists classes, students, questions or
// result lines stands after every button of its window (but the controls a later grid's frame
// holds with it), the one that can hold the most rows last: even a class list of forty rows before
// "Çıkış" kept a reader half a second or more.

#include "PencereKaydiFixture.h"
#include "MsgBoxScript.h"

#include "app/KomutPencereleri.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The window's controls in the order a reader walks them (depth first), without the cells of a
// grid.
void okumaSirasi(QAccessibleInterface *i, QList<QObject *> &sira)
{
    if (!i)
        return;
    sira << i->object();
    if (qobject_cast<SpreadGrid *>(i->object()))
        return;
    for (int c = 0; c < i->childCount(); ++c)
        okumaSirasi(i->child(c), sira);
}

class IzgaraSirasiTest : public PencereKaydiTest
{
protected:
    void SetUp() override
    {
        PencereKaydiTest::SetUp();
        AccessibleActions::install();
    }
};

TEST_F(IzgaraSirasiTest, EveryGridComesAfterEveryButtonOfItsWindow)
{
    // Each window with its grids in the order a reader meets them: the last can hold the most.
    const struct
    {
        const char16_t *pencere;
        std::vector<const char16_t *> izgaralar;
    } tablo[] = {
        {u"frmPuanHesaplama", {u"sprBilgiler"}},
        {u"frmCevrilenBilgilerinKontrolu", {u"sprBilgiler"}},
        {u"frmCevapAnahtari", {u"sprCevaplar"}},
        {u"frmOgrenciGirisi",
         {u"sprSiniflar", u"sprPuanlar", u"sprDersler", u"sprCevaplar", u"sprOgrenciler"}},
        {u"FrmYgsSonuc", {u"SpPuan"}},
        {u"frmSinavSonucListeleri", {u"SpSinif", u"SpOgrenci"}},
        {u"frmSinavSonucBelgeleri", {u"SpSinif", u"SpOgrenci"}},
        {u"FrmExceleBilgiAktar", {u"SpSinif", u"SpOgrenci"}},
        {u"FrmMukayeseliListe", {u"SpSinif", u"SpDers", u"SpMukayese"}},
        {u"FrmMukayeseliPuanListesi", {u"SpSinif", u"SpPuan", u"SpSonuc"}},
        {u"frmSinifKarsilastirma", {u"SpSinif", u"SpSonuc"}},
        {u"frmTestNetListesi", {u"SpSinif", u"SpTest"}},
        {u"frmDersNetListesi", {u"SpDers", u"SpSinif"}},
        {u"frmKonuAnalizi", {u"SpSinif", u"SpCevap"}},
        {u"frmKazanimAnalizi", {u"SpDers", u"SpSinif", u"SpKazanim"}},
        {u"frmMaddeAnalizi", {u"SpDers", u"SpSinif", u"SprMadde"}},
        {u"frmGecmisSinavlar", {u"SpSinif", u"SpYillar", u"SpTip", u"SpPuan", u"SpOgrenci"}},
        {u"frmGecmisSinavlarPuanOrtalama", {u"SpSinavlar", u"SpSinif", u"SpOgrenci", u"spNet"}},
        {u"frm_SMS_herkese", {u"spr1", u"spr2"}},
        {u"frm_SMS_SinavSonuc", {u"spr1", u"SprOgrenci"}},
    };
    QWidget sahip;
    for (const auto &satir : tablo) {
        const QString ad = QString::fromUtf16(satir.pencere);
        SCOPED_TRACE(ad.toStdString());
        std::unique_ptr<QWidget> w(Forms::create(ad, &sahip));
        ASSERT_TRUE(w);
        QList<QObject *> sira;
        okumaSirasi(QAccessible::queryAccessibleInterface(w.get()), sira);
        // The table names every grid of the window.
        EXPECT_EQ(qsizetype(satir.izgaralar.size()), w->findChildren<SpreadGrid *>().size());
        // A grid's frame may hold its own controls (its tick pictures) before it: they come after
        // the grids read before that frame.
        QList<QWidget *> izgaralar;
        for (const char16_t *izgaraAdi : satir.izgaralar)
            izgaralar << w->findChild<SpreadGrid *>(QString::fromUtf16(izgaraAdi));
        const auto sonrakininYaninda = [&](const QWidget *b, const QWidget *izgara) {
            for (qsizetype j = izgaralar.indexOf(izgara) + 1; j < izgaralar.size(); ++j)
                for (QWidget *p = izgaralar.at(j) ? izgaralar.at(j)->parentWidget() : nullptr;
                     p && p != w.get(); p = p->parentWidget())
                    if (p->isAncestorOf(b))
                        return true;
            return false;
        };
        qsizetype onceki = -1;
        for (const char16_t *izgaraAdi : satir.izgaralar) {
            const std::string izgara = QString::fromUtf16(izgaraAdi).toStdString();
            auto *g = w->findChild<SpreadGrid *>(QString::fromUtf16(izgaraAdi));
            ASSERT_NE(g, nullptr) << izgara;
            const qsizetype yer = sira.indexOf(g);
            ASSERT_GE(yer, 0) << izgara;
            EXPECT_GT(yer, onceki) << izgara << " is read before the grid listed ahead of it";
            onceki = yer;
            QStringList sonra;
            for (qsizetype k = yer + 1; k < sira.size(); ++k)
                if (auto *b = qobject_cast<QAbstractButton *>(sira.at(k)); b && !sonrakininYaninda(b, g))
                    sonra << b->objectName();
            EXPECT_TRUE(sonra.isEmpty()) << izgara << " before " << sonra.join(u", "_s).toStdString();
        }
    }
}

// The result documents: every button, the students' tick pictures too, before the class list.
TEST_F(IzgaraSirasiTest, EveryButtonOfTheResultDocumentsComesBeforeTheClassList)
{
    QWidget sahip;
    std::unique_ptr<QWidget> w(Forms::create(u"frmSinavSonucBelgeleri"_s, &sahip));
    ASSERT_TRUE(w);
    QList<QObject *> sira;
    okumaSirasi(QAccessible::queryAccessibleInterface(w.get()), sira);
    const qsizetype siniflar = sira.indexOf(w->findChild<SpreadGrid *>(u"SpSinif"_s));
    ASSERT_GE(siniflar, 0);
    QStringList sonra;
    for (qsizetype k = siniflar + 1; k < sira.size(); ++k)
        if (qobject_cast<QAbstractButton *>(sira.at(k)))
            sonra << sira.at(k)->objectName();
    EXPECT_TRUE(sonra.isEmpty()) << sonra.join(u", "_s).toStdString();
}

// A window of steps shows one step at a time: in each step every button (a tick picture too)
// comes before every grid, and in the first step the list of reader files comes last.
TEST_F(IzgaraSirasiTest, EveryGridOfAStepComesAfterEveryButtonOfThatStep)
{
    QWidget sahip;
    std::unique_ptr<QWidget> w(Forms::create(u"frmDataCevrim"_s, &sahip));
    ASSERT_TRUE(w);
    for (const char16_t *adim : {u"fraDatSecimEkran", u"fraParametreAyarEkran", u"fraDataCevrimEkran"}) {
        SCOPED_TRACE(QString::fromUtf16(adim).toStdString());
        auto *f = w->findChild<QWidget *>(QString::fromUtf16(adim));
        ASSERT_NE(f, nullptr);
        QList<QObject *> sira;
        okumaSirasi(QAccessible::queryAccessibleInterface(f), sira);
        QStringList izgaralar, sonra;
        for (QObject *o : std::as_const(sira)) {
            if (qobject_cast<SpreadGrid *>(o))
                izgaralar << o->objectName();
            else if (qobject_cast<QAbstractButton *>(o) && !izgaralar.isEmpty())
                sonra << o->objectName();
        }
        EXPECT_TRUE(sonra.isEmpty()) << izgaralar.join(u", "_s).toStdString() << " before "
                                     << sonra.join(u", "_s).toStdString();
        if (QString::fromUtf16(adim) == u"fraDatSecimEkran"_s) {
            EXPECT_EQ(izgaralar.value(izgaralar.size() - 1), u"sprDatlar"_s);
        }
    }
}

} // namespace
