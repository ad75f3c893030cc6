// A screen reader looking for a control walks a window's children in their order and reads every
// cell of a grid it passes. A grid that can hold thousands of rows (students, result lines) stands
// after every button of its window, so that a button is found without walking the cells.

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

TEST_F(IzgaraSirasiTest, AGridThatCanHoldManyRowsComesAfterEveryButtonOfItsWindow)
{
    const struct
    {
        const char16_t *pencere;
        std::vector<const char16_t *> izgaralar;
    } tablo[] = {
        {u"frmPuanHesaplama", {u"sprBilgiler"}},
        {u"frmCevrilenBilgilerinKontrolu", {u"sprBilgiler"}},
        {u"frmOgrenciGirisi", {u"sprOgrenciler"}},
        {u"FrmYgsSonuc", {u"SpPuan"}},
        {u"frmSinavSonucListeleri", {u"SpOgrenci"}},
        {u"frmSinavSonucBelgeleri", {u"SpOgrenci"}},
        {u"FrmExceleBilgiAktar", {u"SpOgrenci"}},
        {u"FrmMukayeseliListe", {u"SpMukayese"}},
        {u"FrmMukayeseliPuanListesi", {u"SpPuan", u"SpSonuc"}},
        {u"frmSinifKarsilastirma", {u"SpSonuc"}},
        {u"frmKazanimAnalizi", {u"SpKazanim"}},
        {u"frmMaddeAnalizi", {u"SprMadde"}},
        {u"frmGecmisSinavlar", {u"SpOgrenci"}},
        {u"frmGecmisSinavlarPuanOrtalama", {u"SpOgrenci", u"spNet"}},
        {u"frm_SMS_herkese", {u"spr2"}},
        {u"frm_SMS_SinavSonuc", {u"SprOgrenci"}},
    };
    QWidget sahip;
    for (const auto &satir : tablo) {
        const QString ad = QString::fromUtf16(satir.pencere);
        SCOPED_TRACE(ad.toStdString());
        std::unique_ptr<QWidget> w(Forms::create(ad, &sahip));
        ASSERT_TRUE(w);
        QList<QObject *> sira;
        okumaSirasi(QAccessible::queryAccessibleInterface(w.get()), sira);
        for (const char16_t *izgaraAdi : satir.izgaralar) {
            auto *izgara = w->findChild<SpreadGrid *>(QString::fromUtf16(izgaraAdi));
            ASSERT_NE(izgara, nullptr) << QString::fromUtf16(izgaraAdi).toStdString();
            const qsizetype yer = sira.indexOf(izgara);
            ASSERT_GE(yer, 0);
            QStringList sonra;
            for (qsizetype k = yer + 1; k < sira.size(); ++k)
                if (auto *b = qobject_cast<QAbstractButton *>(sira.at(k)))
                    sonra << b->objectName();
            EXPECT_TRUE(sonra.isEmpty()) << QString::fromUtf16(izgaraAdi).toStdString() << " before "
                                         << sonra.join(u", "_s).toStdString();
        }
    }
}

} // namespace
