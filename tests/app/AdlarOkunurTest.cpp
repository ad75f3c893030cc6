// Names read whole at 1366 × 900 wherever there is room beside them: in every window that lists
// subjects, topics or students, opened as the program opens it over an exam with a school's long
// names, each name cell shows its whole text, every caption
// and figure (a student's scores and ranks, also among 2 000) reads whole and the grid's columns
// end inside it (none behind a scroll bar or cut at the window's edge). A caption over an average
// and its rank does not widen the rank alone, and the item analysis holds rows only for the
// questions it counts.

#include "MsgBoxScript.h"
#include "PencereKaydiFixture.h"
#include "UzunAdliSinav.h"

#include "analysis/KonuAnalizi.h"
#include "analysis/NetlereGoreKonuAnalizi.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "analysis/ui/frmKonuAnaliziBasariSiniri.h"
#include "analysis/ui/frmMaddeAnalizi.h"
#include "compare/ui/FrmMukayeseliListe.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowPlacement.h"
#include "core/OgrenciEsleme.h"
#include "history/GecmisKonuToplami.h"
#include "history/ui/FrmGecmisSivanlarKonuAnalizListesi.h"
#include "lists/ui/frmDersNetListesi.h"
#include "scoring/ui/frmOgrenciGirisi.h"
#include "sheets/CevapAnahtari.h"
#include "sheets/ui/frmCevapAnahtari.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A grid of a window and the columns of names in it.
struct AdSutunlari
{
    SpreadGrid *izgara;
    QList<int> sutunlar;
};

struct Pencere
{
    const char *ad;
    // Opens the window as the program does and brings it to where it lists its names.
    std::function<QWidget *(QWidget *sahip)> ac;
    std::function<QList<AdSutunlari>(QWidget *)> izgaralar;
};

void olaylar()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class AdlarOkunurTest : public PencereKaydiTest
{
protected:
    // Opens each window over the exam prepared and finds what is cut in its grids.
    static void hepsiOkunur(const QList<Pencere> &pencereler);

    static QWidget *kayittan(const char *ad, QWidget *sahip)
    {
        return Forms::show(QString::fromLatin1(ad), sahip);
    }

    // The topic list over earlier exams opens from the past exams' window as a dialog of its own.
    static QWidget *konuListesi(QWidget *sahip)
    {
        auto *f = new FrmGecmisSivanlarKonuAnalizListesi(sahip, OgrenciEsleme::Kural::Numara);
        placeOnScreen(f);
        f->show();
        return f;
    }

    static FrmGecmisSivanlarKonuAnalizListesi *ilkSinaviSec(QWidget *w)
    {
        auto *f = static_cast<FrmGecmisSivanlarKonuAnalizListesi *>(w);
        f->SpSinavlar->SetText(1, GecmisKonuToplami::SinavSutunSec, u"1"_s);
        emit f->SpSinavlar->ButtonClicked(1, GecmisKonuToplami::SinavSutunSec, 1);
        return f;
    }
};

// Every column of a grid whose figures must all read whole (a student's scores and ranks).
QList<int> sutunlar(const SpreadGrid *g)
{
    QList<int> l;
    for (int c = 1; c <= g->MaxCols(); ++c)
        l << c;
    return l;
}

// The cells of names that end cut, the captions that do, and a grid whose columns run past its
// visible width, as "grid: what".
QStringList kesikler(const AdSutunlari &a)
{
    QStringList out;
    SpreadGrid *g = a.izgara;
    const QString ad = g->objectName() + u": "_s;
    for (const QString &c : ColumnFit::cutCaptions(g))
        out << ad + u"caption "_s + c;
    for (int c : a.sutunlar) {
        for (int r = 1; r <= g->MaxRows(); ++r) {
            if (!g->sheet()->GetRowHidden(r) && !ColumnFit::cellFits(g, r, c))
                out << ad + g->GetText(r, c) + u" ("_s + QString::number(g->columnWidth(c - 1)) + u" px)"_s;
        }
    }
    int genislik = 0;
    for (int c = 1; c <= g->MaxCols(); ++c)
        genislik += g->sheet()->GetColHidden(c) ? 0 : g->columnWidth(c - 1);
    if (genislik > g->viewport()->width())
        out << ad + u"columns of "_s + QString::number(genislik) + u" px in "_s
                   + QString::number(g->viewport()->width());
    return out;
}

void AdlarOkunurTest::hepsiOkunur(const QList<Pencere> &pencereler)
{
    QWidget sahip;
    for (const Pencere &p : pencereler) {
        SCOPED_TRACE(p.ad);
        QPointer<QWidget> w = p.ac(&sahip);
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);
        const QList<AdSutunlari> izgaralar = p.izgaralar(w);
        olaylar();
        for (const AdSutunlari &a : izgaralar) {
            EXPECT_GT(a.izgara->MaxRows(), 0) << a.izgara->objectName().toStdString();
            const QStringList k = kesikler(a);
            EXPECT_TRUE(k.isEmpty()) << k.mid(0, 8).join(u"\n"_s).toStdString();
        }
        // No larger than the screen (the client area: the offscreen frame is taken off only once the
        // window system reports it).
        const QRect alan = w->screen()->availableGeometry(), pencere = w->geometry();
        EXPECT_TRUE(pencere.width() <= alan.width() && pencere.height() <= alan.height())
            << pencere.x() << "," << pencere.y() << " " << pencere.width() << "x" << pencere.height()
            << " in " << alan.width() << "x" << alan.height();
        delete w.data();
    }
}

TEST_F(AdlarOkunurTest, NamesReadWholeInEveryWindowThatListsThem)
{
    UzunAdliSinav::hazirla();
    hepsiOkunur({
        {"frmKonuAnalizi", [](QWidget *s) { return kayittan("frmKonuAnalizi", s); },
         [](QWidget *w) {
             auto *f = static_cast<frmKonuAnalizi *>(w);
             return QList<AdSutunlari>{
                 {f->SpCevap, {KonuAnalizi::AnahtarDersAd, KonuAnalizi::AnahtarKonuAd}}};
         }},
        {"frmKonuAnaliziBasariSiniri", [](QWidget *s) { return kayittan("frmKonuAnaliziBasariSiniri", s); },
         [](QWidget *w) {
             auto *f = static_cast<frmKonuAnaliziBasariSiniri *>(w);
             return QList<AdSutunlari>{
                 {f->spKonular, {NetlereGoreKonuAnalizi::KonuDersAd, NetlereGoreKonuAnalizi::KonuKonuAd}}};
         }},
        {"frmCevapAnahtari", [](QWidget *s) { return kayittan("frmCevapAnahtari", s); },
         [](QWidget *w) {
             auto *f = static_cast<frmCevapAnahtari *>(w);
             return QList<AdSutunlari>{
                 {f->sprCevaplar, {AnahtarIzgarasi::SUT_DERS_AD, AnahtarIzgarasi::SUT_KONU_AD}}};
         }},
        {"frmDersNetListesi", [](QWidget *s) { return kayittan("frmDersNetListesi", s); },
         [](QWidget *w) {
             auto *f = static_cast<frmDersNetListesi *>(w);
             f->OpDers->click();
             return QList<AdSutunlari>{{f->SpDers, {2}}};
         }},
        {"frmOgrenciGirisi", [](QWidget *s) { return kayittan("frmOgrenciGirisi", s); },
         [](QWidget *w) {
             auto *f = static_cast<frmOgrenciGirisi *>(w);
             f->picSelectAll->click();
             f->cmdOgrenciler->click();
             return QList<AdSutunlari>{{f->sprOgrenciler, {4, 5}}, {f->sprPuanlar, sutunlar(f->sprPuanlar)}};
         }},
        {"FrmGecmisSivanlarKonuAnalizListesi", konuListesi,
         [](QWidget *w) {
             namespace K = GecmisKonuToplami;
             auto *f = ilkSinaviSec(w);
             return QList<AdSutunlari>{{f->SpSinavlar, {K::SinavSutunAd}},
                                       {f->SpDerslerKonular, {K::KonuSutunDers, K::KonuSutunKonu}},
                                       {f->SpOgrenciler, {K::OgrenciSutunAdSoyad}}};
         }},
        {"FrmGecmisSivanlarKonuAnalizListesi (results)", konuListesi,
         [](QWidget *w) {
             namespace K = GecmisKonuToplami;
             auto *f = ilkSinaviSec(w);
             f->CmdTSecKonu->click();
             f->Command1->click();
             f->CmdGoster->click();
             return QList<AdSutunlari>{
                 {f->SpYazdir, {K::SonucSutunOgrenci, K::SonucSutunDers, K::SonucSutunKonu}}};
         }},
    });
}

// A large school: a student's ranks among 2 000 ("718 / 2000") read whole beside the scores.
TEST_F(AdlarOkunurTest, FiguresReadWholeInALargeSchool)
{
    UzunAdliSinav::hazirla(2000);
    hepsiOkunur({
        {"frmOgrenciGirisi", [](QWidget *s) { return kayittan("frmOgrenciGirisi", s); },
         [](QWidget *w) {
             auto *f = static_cast<frmOgrenciGirisi *>(w);
             f->picSelectAll->click();
             f->cmdOgrenciler->click();
             EXPECT_TRUE(f->sprPuanlar->GetText(5, 1).endsWith(u" / 2000"_s))
                 << f->sprPuanlar->GetText(5, 1).toStdString();
             return QList<AdSutunlari>{{f->sprPuanlar, sutunlar(f->sprPuanlar)}};
         }},
    });
}

// "Dersler" with a sub-subject of a long name: its caption over the average and the rank reads
// whole, and the rank column (a number of one or two digits) is no wider than the average's.
TEST_F(AdlarOkunurTest, ALongSubjectCaptionDoesNotWidenItsRankAlone)
{
    UzunAdliSinav::hazirla();
    QWidget sahip;
    auto *f = static_cast<FrmMukayeseliListe *>(kayittan("FrmMukayeseliListe", &sahip));
    ASSERT_TRUE(f);
    f->OpDers->click();
    olaylar();
    const SpreadModel &m = *f->SpMukayese->sheet();
    bool uzunVar = false;
    for (const SpreadModel::Span &s : m.HeaderSpans())
        uzunVar = uzunVar || m.GetHeaderText(s.row, s.col) == UzunAdliSinav::UzunDersAdi;
    ASSERT_TRUE(uzunVar);
    f->cmdHesapla->click();
    olaylar();
    EXPECT_GT(m.MaxRows(), 0);
    EXPECT_EQ(ColumnFit::cutCaptions(f->SpMukayese), QStringList());
    for (const SpreadModel::Span &s : m.HeaderSpans()) {
        if (s.colCount != 2)
            continue;
        SCOPED_TRACE(m.GetHeaderText(s.row, s.col).toStdString());
        EXPECT_LE(f->SpMukayese->columnWidth(s.col), f->SpMukayese->columnWidth(s.col - 1));
    }
}

// Temel Matematik has 40 questions, the last four open-ended: the grid holds the 36 it counts,
// each with its two booklets' rows and its summary, and no row of "-" after them.
TEST_F(AdlarOkunurTest, TheItemGridHoldsRowsOnlyForTheQuestionsItCounts)
{
    UzunAdliSinav::hazirla();
    QWidget sahip;
    auto *f = static_cast<frmMaddeAnalizi *>(kayittan("frmMaddeAnalizi", &sahip));
    ASSERT_TRUE(f);
    int matematik = 0;
    for (int r = 1; r <= f->SpDers->MaxRows(); ++r)
        if (f->SpDers->GetText(r, 2) == u"Temel Matematik"_s)
            matematik = r;
    ASSERT_GT(matematik, 0);
    f->SpDers->setCurrentIndex(f->SpDers->model()->index(matematik - 1, 1));
    f->picSelectAll->click();
    f->cmdHesapla->click();
    olaylar();
    const SpreadModel &g = *f->SprMadde->sheet();
    ASSERT_EQ(g.MaxRows(), 36 * 3);
    EXPECT_EQ(g.GetText(g.MaxRows(), 15), u"36"_s);
    EXPECT_EQ(g.GetText(g.MaxRows() - 1, 1), u"5"_s); // question 36 at booklet B's place 5
}

} // namespace
