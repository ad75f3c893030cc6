// A grid shown whole: its window makes room for every column where the screen has it, also for
// columns that come while it is shown and beside a neighbour that takes the larger share of the
// room, and where the screen is short the window stays on it and the grid scrolls. Its layout
// settles once and the window then stands idle, and no number of rows makes it larger than the
// screen.

#include "DuranPencere.h"
#include "OlayDongusu.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowPlacement.h"

#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A shown window of one grid of two columns, settled.
struct IkiSutunluIzgara
{
    QDialog pencere;
    SpreadGrid *g = new SpreadGrid(&pencere);
    IkiSutunluIzgara()
    {
        (new QVBoxLayout(&pencere))->addWidget(g);
        g->SetMaxCols(2);
        placeOnShow(&pencere);
        pencere.show();
        olayDongusu();
    }
};

// Places and shows the window, lets it settle and checks it lies wholly within its screen.
void gosterIcindeMi(QDialog &pencere)
{
    placeOnShow(&pencere);
    pencere.show();
    olayDongusu();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(pencere.frameGeometry()));
}

// Columns of the grid past its viewport.
int gorunmeyenSutunlar(const SpreadGrid &g)
{
    int n = 0;
    for (int c = 0; c < g.model()->columnCount(); ++c)
        n += g.columnViewportPosition(c) + g.columnWidth(c) > g.viewport()->width() ? 1 : 0;
    return n;
}

TEST(ShowWholeTest, TheWindowMakesRoomForEveryColumnWhereTheScreenHasIt)
{
    const struct
    {
        const char *ad;
        bool sabit; // a window of a fixed size
        int sutunlar;
        bool butun; // every column shows
    } tablo[] = {
        {"resizable", false, 14, true},
        {"fixed size", true, 14, true},
        {"more than the screen holds", false, 60, false},
    };
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &d : tablo) {
        SCOPED_TRACE(d.ad);
        QDialog pencere;
        // The grid's box beside a list that takes the larger share of the room.
        auto *liste = new QListWidget(&pencere);
        auto *kutu = new QGroupBox(QStringLiteral("Sonuçlar"), &pencere);
        auto *g = new SpreadGrid(kutu);
        (new QVBoxLayout(kutu))->addWidget(g);
        auto *yatay = new QHBoxLayout(&pencere);
        yatay->addWidget(kutu, 4);
        yatay->addWidget(liste, 7);
        if (d.sabit)
            pencere.setFixedSize(600, 400);
        else
            pencere.resize(600, 400);
        g->SetMaxCols(2);
        showWhole(g, Qt::Horizontal);
        placeOnScreen(&pencere);
        pencere.show();
        olayDongusu();
        EXPECT_EQ(gorunmeyenSutunlar(*g), 0);

        // Columns come while it is shown.
        g->SetMaxCols(d.sutunlar);
        for (int c = 1; c <= d.sutunlar; ++c) {
            g->SetText(0, c, QStringLiteral("Sütun %1").arg(c));
            g->SetColWidth(c, 10);
        }
        olayDongusu();
        EXPECT_TRUE(ekran.contains(pencere.frameGeometry()));
        if (d.butun) {
            EXPECT_EQ(gorunmeyenSutunlar(*g), 0);
            EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
            // Grown about its centre.
            const QPoint rahmen = pencere.geometry().topLeft() - pencere.frameGeometry().topLeft();
            EXPECT_LE((pencere.frameGeometry().center() - ekran.center()).manhattanLength(),
                      rahmen.manhattanLength());
            EXPECT_GT(pencere.width(), 600);
            if (d.sabit) {
                EXPECT_EQ(pencere.minimumSize(), pencere.maximumSize());
            }
        } else {
            EXPECT_GT(g->horizontalScrollBar()->maximum(), 0);
            EXPECT_GT(gorunmeyenSutunlar(*g), 0);
        }
    }
}

// A list of results beside a class list in a window with a button row: the window settles once,
// stands idle and lies within the screen at any number of results; the class list shows every
// class, the results scroll where the screen is short.
TEST(ShowWholeTest, AWindowSettlesOnceWithinTheScreenAtAnyNumberOfRows)
{
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int satirlar : {0, 20, 400, 30000}) {
        SCOPED_TRACE(satirlar);
        QDialog pencere;
        auto *siniflar = new SpreadGrid(&pencere);
        siniflar->SetMaxCols(2);
        siniflar->SetMaxRows(13);
        for (int r = 1; r <= 13; ++r) {
            siniflar->SetText(r, 1, QStringLiteral("1"));
            siniflar->SetText(r, 2, QStringLiteral("MEZUN-AKŞAMGRUBU"));
        }
        auto *sonuclar = new SpreadGrid(&pencere);
        sonuclar->SetMaxCols(6);
        for (int c = 1; c <= 6; ++c)
            sonuclar->SetText(0, c, QStringLiteral("Sütun %1").arg(c));
        auto *yatay = new QHBoxLayout;
        yatay->addWidget(siniflar);
        yatay->addWidget(sonuclar, 1);
        auto *dikey = new QVBoxLayout(&pencere);
        dikey->addLayout(yatay, 1);
        dikey->addWidget(new QListWidget(&pencere));
        placeOnShow(&pencere);
        pencere.show();
        // The results come while it is shown, as a window lists them.
        sonuclar->SetMaxRows(satirlar);
        for (int r = 1; r <= std::min(satirlar, 400); ++r)
            sonuclar->SetText(r, 2, QStringLiteral("ÖĞRENCİ %1").arg(r));

        DuranPencere duran(&pencere);
        duran.dursun();
        EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
        EXPECT_TRUE(ekran.contains(pencere.frameGeometry())) << pencere.frameGeometry().height();
        EXPECT_GE(siniflar->viewport()->height(), siniflar->verticalHeader()->length());
        EXPECT_EQ(sonuclar->horizontalScrollBar()->maximum(), 0);
        if (satirlar >= 400) {
            EXPECT_GT(sonuclar->verticalScrollBar()->maximum(), 0);
        }
    }
}

// Subjects an exam lacks ("–" in every row) beside those it has, wider together than the screen:
// the columns with data show whole, their captions on two lines at most, those without give up
// their captions' room first.
TEST(ShowWholeTest, ColumnsWithDataGetRoomBeforeEmptyOnes)
{
    QDialog pencere;
    auto *g = new SpreadGrid(&pencere);
    (new QVBoxLayout(&pencere))->addWidget(g);
    const int sutunlar = 14;
    const auto bos = [](int c) { return c > 2 && c < sutunlar - 1; };
    g->SetMaxCols(sutunlar);
    g->SetMaxRows(3);
    for (int c = 1; c <= sutunlar; ++c) {
        g->SetText(0, c, QStringLiteral("Felsefe Grubu Dersi %1").arg(c));
        for (int r = 1; r <= 3; ++r)
            g->SetText(r, c, bos(c) ? QStringLiteral("–") : QStringLiteral("%1,25").arg(r * c));
    }
    gosterIcindeMi(pencere);
    EXPECT_EQ(gorunmeyenSutunlar(*g), 0);
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    // The columns with data show their captions whole, wrapped where the room is short; those
    // without gave what was lacking.
    const QFontMetrics fm = g->horizontalHeader()->fontMetrics();
    int verenler = 0;
    for (int c = 1; c <= sutunlar; ++c) {
        SCOPED_TRACE(c);
        if (bos(c)) {
            verenler +=
                g->columnWidth(c - 1) > fm.horizontalAdvance(QStringLiteral("Felsefe Grubu Dersi %1").arg(c))
                    ? 0
                    : 1;
        } else {
            EXPECT_GE(g->columnWidth(c - 1), ColumnFit::wrappedCaptionWidth(g, c));
        }
        EXPECT_TRUE(ColumnFit::cellFits(g, 1, c));
    }
    EXPECT_GT(verenler, 0);
}

// A class list beside a results grid not yet filled, wider together than the screen, the list
// asking for more than the empty grid: the empty grid gives up the room lacking, the list shows
// every class whole.
TEST(ShowWholeTest, AListGetsRoomBeforeAnEmptyGridBesideIt)
{
    const int ekran = QGuiApplication::primaryScreen()->availableGeometry().width();
    QDialog pencere;
    auto *liste = new SpreadGrid(&pencere);
    liste->SetMaxRows(13);
    auto *bos = new SpreadGrid(&pencere);
    auto *yatay = new QHBoxLayout(&pencere);
    yatay->addWidget(liste);
    yatay->addWidget(bos, 1);
    // The list asks for three fifths of the screen, the empty grid for a half.
    while (liste->sizeHint().width() < ekran * 3 / 5) {
        const int c = liste->MaxCols() + 1;
        liste->SetMaxCols(c);
        for (int r = 1; r <= 13; ++r)
            liste->SetText(r, c, QStringLiteral("MEZUN-AKŞAMGRUBU %1").arg(r));
        olayDongusu();
    }
    while (bos->sizeHint().width() < ekran / 2) {
        const int c = bos->MaxCols() + 1;
        bos->SetMaxCols(c);
        bos->SetText(0, c, QStringLiteral("Kazanım %1").arg(c));
        olayDongusu();
    }
    ASSERT_LT(bos->sizeHint().width(), liste->sizeHint().width());
    gosterIcindeMi(pencere);
    EXPECT_EQ(gorunmeyenSutunlar(*liste), 0);
    EXPECT_EQ(liste->horizontalScrollBar()->maximum(), 0);
    for (int c = 1; c <= liste->MaxCols(); ++c)
        EXPECT_TRUE(ColumnFit::cellFits(liste, 13, c)) << c;
    EXPECT_GT(bos->horizontalScrollBar()->maximum(), 0);
}

} // namespace

// A hidden column's cells are measured when it is shown: shown after its rows came, and again
// after a wider text came while it was hidden, it reads whole.
// A run fills a shown grid row by row under a hold: the view knows none of the rows meanwhile,
// and when the hold ends it knows them all and its columns read whole at once, inside the run,
// not at a later turn of the event loop (where a screen reader would wait for the measuring).
TEST(ShowWholeTest, AGridFilledUnderAHoldReadsWholeWhenTheHoldEnds)
{
    IkiSutunluIzgara izgara;
    SpreadGrid *g = izgara.g;
    const QString uzun = QStringLiteral("Türk Dili ve Edebiyatı Sosyal Bilimler");
    {
        const SpreadGrid::FillHold dolum(g);
        for (int r = 1; r <= 50; ++r) {
            g->SetMaxRows(r);
            g->SetText(r, 1, QStringLiteral("a"));
            g->SetText(r, 2, r == 37 ? uzun : QStringLiteral("12"));
        }
        EXPECT_EQ(g->verticalHeader()->count(), 0);
        EXPECT_TRUE(g->ActiveCellHeld());
    }
    EXPECT_FALSE(g->ActiveCellHeld());
    EXPECT_EQ(g->verticalHeader()->count(), 50);
    EXPECT_GT(g->columnWidth(1), g->fontMetrics().horizontalAdvance(uzun));
    EXPECT_EQ(g->model()->index(36, 1).data().toString(), uzun);
    EXPECT_TRUE(ColumnFit::cellFits(g, 37, 2));
}

TEST(ShowWholeTest, AColumnShownAfterItsRowsCameReadsWhole)
{
    QDialog pencere;
    auto *g = new SpreadGrid(&pencere);
    (new QVBoxLayout(&pencere))->addWidget(g);
    g->SetMaxCols(3);
    g->SetColHidden(2, true);
    placeOnShow(&pencere);
    pencere.show();
    olayDongusu();
    g->SetMaxRows(3);
    for (int r = 1; r <= 3; ++r) {
        g->SetText(r, 1, QStringLiteral("a"));
        g->SetText(r, 2,
                   r == 2 ? QStringLiteral("Türk Dili ve Edebiyatı Sosyal Bilimler") : QStringLiteral("12"));
        g->SetText(r, 3, QStringLiteral("b"));
    }
    olayDongusu();
    g->SetColHidden(2, false);
    olayDongusu();
    EXPECT_TRUE(ColumnFit::cellFits(g, 2, 2));
    g->SetColHidden(2, true);
    olayDongusu();
    g->SetText(3, 2, QStringLiteral("Türk Dili ve Edebiyatı Sosyal Bilimler Daha Uzun Bir Metin"));
    olayDongusu();
    g->SetColHidden(2, false);
    olayDongusu();
    EXPECT_TRUE(ColumnFit::cellFits(g, 3, 2));
}

// A sort moves rows and changes no text: a text written just before it (not measured yet) is
// measured where it stood, so its column reads whole wherever the sort puts it, with the grid
// held for a fill or not.
TEST(ShowWholeTest, ATextWrittenJustBeforeASortReadsWholeWhereTheSortPutsIt)
{
    const QString uzun = QStringLiteral("ZEYNEP NUR KARAOSMANOĞLU YILDIRIMOĞLU");
    for (const bool tutulu : {false, true}) {
        SCOPED_TRACE(tutulu ? "held" : "not held");
        IkiSutunluIzgara izgara;
        SpreadGrid *g = izgara.g;
        g->SetMaxRows(40);
        for (int r = 1; r <= 40; ++r) {
            g->SetText(r, 1, QStringLiteral("B%1").arg(r, 2, 10, QLatin1Char('0')));
            g->SetText(r, 2, QStringLiteral("12"));
        }
        olayDongusu(); // these are measured
        {
            std::optional<SpreadGrid::FillHold> dolum;
            if (tutulu)
                dolum.emplace(g);
            g->SetMaxRows(41);
            g->SetText(41, 1, QStringLiteral("A"));
            g->SetText(41, 2, uzun);
            g->Sort(1, -1, {{1, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text}});
        }
        olayDongusu();
        ASSERT_EQ(g->GetText(1, 2), uzun);
        EXPECT_TRUE(ColumnFit::cellFits(g, 1, 2));
    }
}

namespace {

// A grid of `satirlar` rows whose columns of long texts ask for at least `genislik` pixels.
void genis(SpreadGrid *g, int genislik, int satirlar)
{
    g->SetMaxRows(satirlar);
    while (g->sizeHint().width() < genislik) {
        const int c = g->MaxCols() + 1;
        g->SetMaxCols(c);
        for (int r = 1; r <= satirlar; ++r)
            g->SetText(r, c, QStringLiteral("YILDIRIMOĞLU %1").arg(r));
        olayDongusu();
    }
}

} // namespace

// Two columns wider together than the screen: on the left a narrow filter (a short class list and
// a button) over a list of students, on the right a panel of fields over a student's scores, the
// scores asking for the most. The list gives up the room that stands white in the filter beside
// it, so the scores show whole; the fields over the scores use their room and keep nothing white.
TEST(ShowWholeTest, AGridGivesUpTheRoomAPanelOverItStandsEmptyInFirst)
{
    const int ekran = QGuiApplication::primaryScreen()->availableGeometry().width();
    QDialog pencere;
    auto *suzgec = new QGroupBox(QStringLiteral("Süzgeç"), &pencere);
    auto *siniflar = new SpreadGrid(suzgec);
    siniflar->SetMaxCols(1);
    siniflar->SetMaxRows(3);
    siniflar->SetText(1, 1, QStringLiteral("10A"));
    auto *s = new QHBoxLayout(suzgec);
    s->addWidget(siniflar, 1);
    s->addWidget(new QPushButton(QStringLiteral("Göster"), suzgec));
    auto *liste = new SpreadGrid(&pencere);
    auto *alanlar = new QGroupBox(QStringLiteral("Öğrenci Bilgileri"), &pencere);
    auto *a = new QVBoxLayout(alanlar);
    a->addWidget(new QLineEdit(alanlar));
    a->addWidget(new QLineEdit(alanlar));
    auto *puanlar = new SpreadGrid(&pencere);
    auto *sol = new QVBoxLayout;
    sol->addWidget(suzgec);
    sol->addWidget(liste, 1);
    auto *sag = new QVBoxLayout;
    sag->addWidget(alanlar);
    sag->addWidget(puanlar, 1);
    auto *yatay = new QHBoxLayout(&pencere);
    yatay->addLayout(sol, 4);
    yatay->addLayout(sag, 7);
    // The list asks for two fifths of the screen, the scores for three fifths (the more).
    genis(liste, ekran * 2 / 5, 40);
    genis(puanlar, ekran * 3 / 5, 2);
    ASSERT_LT(suzgec->sizeHint().width() + puanlar->sizeHint().width() + 60, ekran);
    gosterIcindeMi(pencere);
    EXPECT_EQ(gorunmeyenSutunlar(*puanlar), 0);
    EXPECT_EQ(puanlar->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(liste->horizontalScrollBar()->maximum(), 0);
    EXPECT_LT(suzgec->width(), liste->horizontalHeader()->length());
}

// A filter of forty classes over a list of a school's students, together taller than the screen:
// the two share the height, the list keeping as many rows as the filter, not a row or two. A
// dozen classes over the list still show whole.
TEST(ShowWholeTest, ListsOverOneAnotherShareTheHeightTheScreenLacks)
{
    for (const int sinifSayisi : {40, 12}) {
        SCOPED_TRACE(sinifSayisi);
        QDialog pencere;
        auto *siniflar = new SpreadGrid(&pencere);
        siniflar->SetMaxCols(1);
        siniflar->SetMaxRows(sinifSayisi);
        for (int r = 1; r <= sinifSayisi; ++r)
            siniflar->SetText(r, 1, QStringLiteral("%1%2").arg(9 + r % 4).arg(QChar(u'A' + r / 4)));
        auto *ogrenciler = new SpreadGrid(&pencere);
        ogrenciler->SetMaxCols(2);
        ogrenciler->SetMaxRows(2000);
        for (int r = 1; r <= 2000; ++r)
            ogrenciler->SetText(r, 2, QStringLiteral("ÖĞRENCİ %1").arg(r));
        auto *v = new QVBoxLayout(&pencere);
        v->addWidget(siniflar);
        v->addWidget(ogrenciler, 1);
        gosterIcindeMi(pencere);
        const int sinifBoyu = siniflar->verticalHeader()->length();
        if (sinifBoyu <= ogrenciler->viewport()->height()) {
            EXPECT_EQ(siniflar->verticalScrollBar()->maximum(), 0);
        } else {
            EXPECT_GE(ogrenciler->viewport()->height(), siniflar->viewport()->height() - 2);
        }
        EXPECT_GT(ogrenciler->verticalScrollBar()->maximum(), 0);
        if (sinifSayisi == 12) {
            EXPECT_EQ(siniflar->verticalScrollBar()->maximum(), 0);
        }
    }
}
