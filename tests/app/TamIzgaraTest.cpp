// A window shows its grid whole where the screen has room before it shows a scroll bar: on the
// smallest screen the program is made for (1366×900), an LYS exam of five classes, the threshold
// counts of its twelve score types, the class success list of its thirteen subjects (27 columns),
// a student's scores and ranks and the item analysis's class list read without scrolling, and the
// window stays centred inside the screen.

#include "PencereKaydiFixture.h"
#include "PuanlanmisSinav.h"

#include "analysis/ui/frmMaddeAnalizi.h"
#include "compare/ui/FrmMukayeseliListe.h"
#include "compare/ui/frmSinifKarsilastirma.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/Forms.h"
#include "core/ui/SpreadGrid.h"
#include "scoring/ui/frmOgrenciGirisi.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class TamIzgaraTest : public PencereKaydiTest
{
protected:
    // An LYS exam, scored, of five classes of two students each: every student has a net in
    // every subject, a score of the hundreds with three decimals and his ranks in every LYS
    // score type.
    void SetUp() override
    {
        PencereKaydiTest::SetUp();
        const int lys = addExam(2011, 2, 2);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
        ASSERT_EQ(gSinavTuru, 2);
        auto db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        int numara = 0;
        const QStringList siniflar{u"9A"_s, u"10A"_s, u"10B"_s, u"11A"_s, u"12A"_s};
        for (const QString &sinif : siniflar) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                                     u"VALUES (1, ?, 'AYŞE GÜLSÜM', 'KARAMUSTAFAOĞLU', ?, ?)"_s,
                                     {++numara, sinif.chopped(1), sinif.right(1)}));
                const qint64 id = db->lastInsertId();
                ogrenciler << int(id);
                for (int ders : {5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 15})
                    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, ?, ?)"_s,
                                         {id, ders, 12.25 + i}));
                for (int tip = 7; tip <= 18; ++tip)
                    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, "
                                         u"SiraKurum) VALUES (?, ?, ?, ?, ?)"_s,
                                         {id, tip, 444.123 - numara, i + 1, numara}));
            }
        }
        sonuclariKaydet(*db);
    }

    static void olayDongusu()
    {
        for (int i = 0; i < 5; ++i) {
            QEventLoop dongu;
            QTimer::singleShot(0, &dongu, &QEventLoop::quit);
            dongu.exec();
        }
    }

    QList<int> ogrenciler;
};

// What the grid keeps out of sight: a scroll bar that shows, and each column (rows: each row)
// that ends past its viewport.
QStringList gorunmeyen(const SpreadGrid *g, Qt::Orientation yon)
{
    QStringList gizli;
    const QScrollBar *cubuk = yon == Qt::Horizontal ? g->horizontalScrollBar() : g->verticalScrollBar();
    if (cubuk->isVisible() || cubuk->maximum() > 0)
        gizli << u"scroll bar up to %1"_s.arg(cubuk->maximum());
    if (yon == Qt::Horizontal) {
        for (int c = 1; c <= g->MaxCols(); ++c) {
            if (!g->isColumnHidden(c - 1)
                && g->columnViewportPosition(c - 1) + g->columnWidth(c - 1) > g->viewport()->width())
                gizli << u"column %1 %2"_s.arg(c).arg(g->GetHeaderText(1, c));
        }
    } else {
        for (int r = 1; r <= g->MaxRows(); ++r) {
            if (!g->isRowHidden(r - 1)
                && g->rowViewportPosition(r - 1) + g->rowHeight(r - 1) > g->viewport()->height())
                gizli << u"row %1 %2"_s.arg(r).arg(g->GetText(r, 2));
        }
    }
    return gizli;
}

int gorunenSutunlar(const SpreadGrid *g)
{
    int n = 0;
    for (int c = 1; c <= g->MaxCols(); ++c)
        n += g->isColumnHidden(c - 1) ? 0 : 1;
    return n;
}

TEST_F(TamIzgaraTest, AWindowShowsItsGridWholeWhereTheScreenHasRoom)
{
    const struct
    {
        const char16_t *pencere;
        const char16_t *izgara;
        Qt::Orientation yon;
        int sutunlar; // shown columns
        int satirlar; // rows
        std::function<void(QWidget *, const QList<int> &)> kullan;
    } tablo[] = {
        // The threshold counts of the twelve LYS score types, DIL-3 the last.
        {u"frmSinifKarsilastirma", u"SpSonuc", Qt::Horizontal, 14, 5,
         [](QWidget *w, const QList<int> &) {
             qobject_cast<frmSinifKarsilastirma *>(w)->cmdHesapla->click();
         }},
        // The class success list of the subjects: an average and a rank for each of thirteen.
        {u"FrmMukayeseliListe", u"SpMukayese", Qt::Horizontal, 27, 6,
         [](QWidget *w, const QList<int> &) {
             auto *f = qobject_cast<FrmMukayeseliListe *>(w);
             f->OpDers->click();
             f->cmdHesapla->click();
         }},
        // A student's scores and ranks in the twelve score types.
        {u"frmOgrenciGirisi", u"sprPuanlar", Qt::Horizontal, 12, 6,
         [](QWidget *w, const QList<int> &ogrenciler) {
             qobject_cast<frmOgrenciGirisi *>(w)->OgrenciGetir(ogrenciler.first());
         }},
        // The item analysis's five classes.
        {u"frmMaddeAnalizi", u"SpSinif", Qt::Vertical, 2, 5, [](QWidget *, const QList<int> &) {}},
    };
    QWidget sahip;
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(ekran.size(), QSize(1366, 900));
    for (const auto &d : tablo) {
        const QString ad = QString::fromUtf16(d.pencere);
        SCOPED_TRACE(ad.toStdString());
        QPointer<QWidget> w = Forms::show(ad, &sahip);
        ASSERT_TRUE(w);
        d.kullan(w, ogrenciler);
        olayDongusu();
        auto *g = w->findChild<SpreadGrid *>(QString::fromUtf16(d.izgara));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(gorunenSutunlar(g), d.sutunlar);
        EXPECT_EQ(g->MaxRows(), d.satirlar);
        EXPECT_EQ(gorunmeyen(g, d.yon).join(u"; "_s).toStdString(), "");
        EXPECT_TRUE(ekran.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width()
            << "×" << w->frameGeometry().height();
        // Still centred where it was placed, on the screen (its owner is not shown), but for the
        // frame the window system adds once it is shown.
        const QPoint rahmen = w->geometry().topLeft() - w->frameGeometry().topLeft();
        EXPECT_LE((w->frameGeometry().center() - ekran.center()).manhattanLength(), rahmen.manhattanLength());
        w->close();
        olayDongusu();
    }
}

} // namespace
