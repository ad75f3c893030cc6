// No text is cut on screen where there is room for it: every window of the register, opened over an
// exam with the longest classes and names the program stores (classes of 12-15 letters, "MUHAMMED
// ABDÜLKADİR YILDIRIMOĞLU") and brought to its results where it has any, on the smallest screens
// the program is made for (1366×900 and 1024×768), shows each cell and list item whole unless its
// grid and the screen beside its window together lack the room, shows every row of a list unless
// the screen is too short for them, keeps nothing out of sight without a scroll bar, lies wholly
// inside the screen and, once laid out, stands idle (its layout settles in one pass). The windows
// that list every student do the same over a school of several hundred.

#include "DuranPencere.h"
#include "PencereKaydiFixture.h"
#include "UzunAdliSinav.h"

#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"
#include "scoring/ui/frmOgrenciGirisi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The buttons pressed, in order, to bring a window to what it lists (its results).
QStringList adimlar(const QString &pencere)
{
    static const QHash<QString, QStringList> tablo{
        {u"FrmMukayeseliListe"_s, {u"OpDers"_s, u"cmdHesapla"_s}},
        {u"frmSinifKarsilastirma"_s, {u"cmdHesapla"_s}},
        {u"FrmMukayeseliPuanListesi"_s, {u"cmdHesapla"_s}},
        {u"frmOgrenciGirisi"_s, {u"picSelectAll"_s, u"cmdOgrenciler"_s}},
        {u"frmDersNetListesi"_s, {u"OpDers"_s}},
        {u"frmSinavSonucBelgeleri"_s, {u"CmdGoster"_s}},
    };
    return tablo.value(pencere);
}

// The room a window can still take on its screen, beside what it has.
QSize bosEkran(const QWidget *w, const QRect &ekran)
{
    return {std::max(0, ekran.width() - w->frameGeometry().width()),
            std::max(0, ekran.height() - w->frameGeometry().height())};
}

// The pixels of a grid's viewport right of its last shown column.
int bosSag(const SpreadGrid *g)
{
    int genislik = 0;
    for (int c = 1; c <= g->MaxCols(); ++c)
        genislik += g->isColumnHidden(c - 1) ? 0 : g->columnWidth(c - 1);
    return std::max(0, g->viewport()->width() - genislik);
}

// What a shown grid cuts while there is room: its cells that end in "…" though they lack less than
// the room beside its columns and its window, and the rows it keeps behind a scroll bar though
// the screen has the height they take.
QStringList izgaraKesikleri(const SpreadGrid *g, const QSize &bos)
{
    QStringList out;
    const QString ad = g->objectName() + u": "_s;
    const int oda = bosSag(g) + bos.width();
    for (int c = 1; c <= g->MaxCols(); ++c) {
        if (g->isColumnHidden(c - 1))
            continue;
        for (int r = 1; r <= g->MaxRows(); ++r) {
            if (g->isRowHidden(r - 1))
                continue;
            const int eksik = ColumnFit::cellLacks(g, r, c);
            if (eksik > 0 && eksik <= oda)
                out << ad + g->GetText(r, c) + u" lacks %1 px of %2 free"_s.arg(eksik).arg(oda);
        }
    }
    const int gizli = g->verticalHeader()->length() - g->viewport()->height();
    if (g->MaxRows() > 0 && gizli > 0 && gizli <= bos.height()) {
        int gorunen = 0;
        for (int r = 1; r <= g->MaxRows(); ++r)
            gorunen +=
                !g->isRowHidden(r - 1)
                        && g->rowViewportPosition(r - 1) + g->rowHeight(r - 1) <= g->viewport()->height()
                    ? 1
                    : 0;
        out << ad
                   + u"shows %1 of %2 rows, %3 px of screen free"_s.arg(gorunen)
                         .arg(g->MaxRows())
                         .arg(bos.height());
    }
    return out;
}

// What a shown grid keeps out of its viewport without a scroll bar to reach it.
QStringList gizliKalanlar(const SpreadGrid *g)
{
    QStringList out;
    const QString ad = g->objectName() + u": "_s;
    if (g->verticalHeader()->length() > g->viewport()->height() && !g->verticalScrollBar()->isVisible())
        out << ad
                   + u"rows %1 px below its %2 px without a scroll bar"_s.arg(g->verticalHeader()->length())
                         .arg(g->viewport()->height());
    if (g->horizontalHeader()->length() > g->viewport()->width() && !g->horizontalScrollBar()->isVisible())
        out << ad
                   + u"columns %1 px beside its %2 px without a scroll bar"_s
                         .arg(g->horizontalHeader()->length())
                         .arg(g->viewport()->width());
    return out;
}

// The same of a list that is not a grid: an item whose text is wider than the list.
QStringList listeKesikleri(const QListView *l, const QSize &bos)
{
    QStringList out;
    const QAbstractItemModel *m = l->model();
    if (!m)
        return out;
    for (int r = 0; r < m->rowCount(l->rootIndex()); ++r) {
        const QModelIndex i = m->index(r, l->modelColumn(), l->rootIndex());
        const QString metin = i.data(Qt::DisplayRole).toString();
        const bool tik = i.data(Qt::CheckStateRole).isValid();
        const int gerek = l->fontMetrics().horizontalAdvance(metin) + 8 + (tik ? 20 : 0);
        const int eksik = gerek - l->visualRect(i).width();
        if (!metin.isEmpty() && eksik > 0 && eksik <= bos.width())
            out << l->objectName() + u": "_s + metin + u" lacks %1 px"_s.arg(eksik);
    }
    return out;
}

// Whether a line edit shows its whole text from its first letter: the cursor at the start and the
// text no wider than the room the box gives it.
bool bastanButunGorunur(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect alan =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    constexpr int kYanBosluk = 2; // QLineEdit's own margin each side of the text
    return e->cursorPosition() == 0
           && e->fontMetrics().horizontalAdvance(e->text()) <= alan.width() - 2 * kYanBosluk;
}

class YerVarkenKesikYokTest : public PencereKaydiTest
{
protected:
    // Opens the windows (every window of the register) over `sahip` and notes what it cuts,
    // "window: what".
    static QStringList hepsiniAc(QWidget &sahip, const QStringList &adlar = pencereler())
    {
        QStringList bulunan;
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QString &ad : adlar) {
            QPointer<QWidget> w = Forms::show(ad, &sahip);
            if (!w)
                continue;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << ad.toStdString();
            for (const QString &dugme : adimlar(ad)) {
                auto *b = w->findChild<QAbstractButton *>(dugme);
                EXPECT_NE(b, nullptr) << ad.toStdString() << " " << dugme.toStdString();
                if (b && w)
                    b->click();
            }
            if (!w)
                continue;
            QTest::qWait(50);
            QApplication::processEvents();
            const QString on = ad + u": "_s;
            {
                // Laid out, it stands idle.
                DuranPencere duran(w);
                duran.dursun();
                const QStringList olanlar = duran.turlardaOlanlar();
                if (!olanlar.isEmpty())
                    bulunan << on + u"does not stand idle: "_s + olanlar.join(u", "_s);
            }
            if (!ekran.contains(w->frameGeometry())) {
                const QRect c = w->frameGeometry();
                bulunan
                    << on
                           + u"lies at %1,%2 %3×%4 off the screen"_s.arg(c.x()).arg(c.y()).arg(c.width()).arg(
                               c.height());
            }
            const QSize bos = bosEkran(w, ekran);
            for (const SpreadGrid *g : w->findChildren<SpreadGrid *>()) {
                if (g->isVisibleTo(w) && g->window() == w)
                    for (const QString &k : izgaraKesikleri(g, bos) + gizliKalanlar(g))
                        bulunan << on + k;
            }
            for (const QListView *l : w->findChildren<QListView *>()) {
                if (l->isVisibleTo(w) && l->window() == w)
                    for (const QString &k : listeKesikleri(l, bos))
                        bulunan << on + k;
            }
            Forms::closeAll();
            delete w.data();
            QApplication::processEvents();
        }
        return bulunan;
    }
};

// Run at 1366×900 and, by a test of its own (KORVEN_TEST_SCREEN), at 1024×768.
TEST_F(YerVarkenKesikYokTest, EveryWindowShowsItsTextsWholeWhereTheScreenHasRoom)
{
    UzunAdliSinav::uzunSiniflarlaHazirla();
    QWidget sahip;
    const QSize ekran = QGuiApplication::primaryScreen()->geometry().size();
    const QStringList bulunan = hepsiniAc(sahip);
    EXPECT_TRUE(bulunan.isEmpty()) << bulunan.size() << " at " << ekran.width() << "×" << ekran.height()
                                   << ":\n"
                                   << bulunan.join(u"\n"_s).toStdString();
}

// The windows that list a school's students, over several hundred of them: their lists scroll
// within the screen, and the windows settle and stand idle as over a few.
TEST_F(YerVarkenKesikYokTest, WindowsOverManyStudentsSettleWithinTheScreen)
{
    UzunAdliSinav::hazirla(400);
    QWidget sahip;
    const QSize ekran = QGuiApplication::primaryScreen()->geometry().size();
    const QStringList bulunan =
        hepsiniAc(sahip, {u"frmOgrenciGirisi"_s, u"frmSinavSonucBelgeleri"_s, u"frmKazanimAnalizi"_s,
                          u"frmKonuAnalizi"_s, u"frmTestNetListesi"_s, u"frmSinavSonucListeleri"_s});
    EXPECT_TRUE(bulunan.isEmpty()) << bulunan.size() << " at " << ekran.width() << "×" << ekran.height()
                                   << ":\n"
                                   << bulunan.join(u"\n"_s).toStdString();
}

// A student's record in an LYS exam of long classes and names, brought up after "Öğrencileri
// Göster" listed every class: his name reads whole from its first letter, the twelve score types
// show whole where the filter over the list stands white (or scroll behind a bar once it has given
// its room up), and the list's names keep at least half their letters.
TEST_F(YerVarkenKesikYokTest, LysStudentRecordReadsWholeBesideTheList)
{
    UzunAdliSinav::lysHazirla();
    QWidget sahip;
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    QPointer<QWidget> w = Forms::show(u"frmOgrenciGirisi"_s, &sahip);
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (const QString &dugme : adimlar(u"frmOgrenciGirisi"_s))
        w->findChild<QAbstractButton *>(dugme)->click();
    auto *liste = w->findChild<SpreadGrid *>(u"sprOgrenciler"_s);
    ASSERT_GT(liste->MaxRows(), 0);
    int satir = 0;
    for (int r = 1; r <= liste->MaxRows() && satir == 0; ++r)
        satir = liste->GetText(r, 4) == u"MUHAMMED ABDÜLKADİR"_s ? r : 0;
    ASSERT_GT(satir, 0);
    qobject_cast<frmOgrenciGirisi *>(w)->OgrenciGetir(liste->GetText(satir, 1).toInt());
    DuranPencere duran(w);
    duran.dursun();
    EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
    EXPECT_TRUE(ekran.contains(w->frameGeometry()));

    for (const QString &kutu : {u"txtAd"_s, u"txtSoyad"_s, u"txtSube"_s}) {
        const auto *e = w->findChild<QLineEdit *>(kutu);
        EXPECT_TRUE(bastanButunGorunur(e)) << kutu.toStdString() << ": " << e->text().toStdString() << " in "
                                           << e->width() << " px, cursor at " << e->cursorPosition();
    }
    const auto *puanlar = w->findChild<SpreadGrid *>(u"sprPuanlar"_s);
    EXPECT_EQ(puanlar->MaxCols(), 12);
    EXPECT_EQ(gizliKalanlar(puanlar), QStringList());
    // The filter over the list gives up the room it stands white in before the scores scroll:
    // at 1366 px they show whole, on a smaller screen the filter is no wider than it needs.
    const auto *suzgec = w->findChild<QWidget *>(u"fraSinifSecim"_s);
    const bool puanlarButun = puanlar->horizontalHeader()->length() <= puanlar->viewport()->width();
    if (ekran.width() >= 1366) {
        EXPECT_TRUE(puanlarButun) << puanlar->horizontalHeader()->length() << " in "
                                  << puanlar->viewport()->width();
    }
    if (!puanlarButun) {
        EXPECT_LE(suzgec->width(), suzgec->sizeHint().width());
    }
    for (int r = 1; r <= liste->MaxRows(); ++r) {
        for (int c : {4, 5}) {
            const int metin = liste->fontMetrics().horizontalAdvance(liste->GetText(r, c));
            EXPECT_LE(2 * ColumnFit::cellLacks(liste, r, c), metin) << liste->GetText(r, c).toStdString();
        }
    }
}

// The lists of classes, subjects and exams beside or above a results grid that a run has not yet
// filled, in an LYS exam of thirteen long classes: every row shows and every name reads whole; the
// empty grid gives up the room.
TEST_F(YerVarkenKesikYokTest, ListsGetRoomBeforeAnEmptyResultGrid)
{
    UzunAdliSinav::lysHazirla();
    const struct
    {
        const char16_t *pencere;
        QStringList listeler;
    } tablo[] = {
        {u"frmKazanimAnalizi", {u"SpSinif"_s, u"SpDers"_s}},
        {u"frmGecmisSinavlarPuanOrtalama", {u"SpSinif"_s, u"SpSinavlar"_s}},
    };
    QWidget sahip;
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &d : tablo) {
        const QString ad = QString::fromUtf16(d.pencere);
        SCOPED_TRACE(ad.toStdString());
        QPointer<QWidget> w = Forms::show(ad, &sahip);
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        DuranPencere duran(w);
        duran.dursun();
        EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
        EXPECT_TRUE(ekran.contains(w->frameGeometry()));
        for (const QString &liste : d.listeler) {
            const auto *g = w->findChild<SpreadGrid *>(liste);
            ASSERT_NE(g, nullptr) << liste.toStdString();
            EXPECT_GT(g->MaxRows(), 0) << liste.toStdString();
            EXPECT_LE(g->verticalHeader()->length(), g->viewport()->height()) << liste.toStdString();
            EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width()) << liste.toStdString();
            for (int r = 1; r <= g->MaxRows(); ++r) {
                for (int c = 1; c <= g->MaxCols(); ++c) {
                    if (!g->isColumnHidden(c - 1)) {
                        EXPECT_TRUE(ColumnFit::cellFits(g, r, c))
                            << liste.toStdString() << " " << g->GetText(r, c).toStdString();
                    }
                }
            }
        }
        Forms::closeAll();
        delete w.data();
        QApplication::processEvents();
    }
}

} // namespace
