// A window within its screen at every moment, and room given before a text is cut: a window that
// comes to hold more than its screen has (a note shown under a list after a run) comes back
// inside, its list giving up the room; a dialog whose frames need more than its screen scrolls
// them; a window framed by its window system after it is shown stands within the screen with its
// frame; a message box's text taller than its screen scrolls above its buttons; the columns of
// blanks and the captions give way, wrapped onto two lines, before a name or a caption is cut. Run
// on the test screens, 1366×900 and 1024×768 (KORVEN_TEST_SCREEN).

#include "DuranPencere.h"
#include "GercekKutular.h"
#include "OlayDongusu.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/FrameTitle.h"
#include "core/ui/OptionText.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QRect ekran()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window system that frames a window a moment after it shows it, as one that puts each window
// into a frame of its own does: a title bar of 20 px over it, a border of 1 px beside it and a
// handle of 5 px under it. Until it has framed a window, the window has no frame.
class CerceveleyenEkran
{
public:
    static constexpr QMargins kCerceve{1, 20, 1, 5};

    CerceveleyenEkran()
        : m_onceki(setFrameLookup(
            [this](const QWidget *w) { return m_cercevelenen.contains(w) ? kCerceve : QMargins(); }))
    {}
    ~CerceveleyenEkran() { setFrameLookup(m_onceki); }
    CerceveleyenEkran(const CerceveleyenEkran &) = delete;
    CerceveleyenEkran &operator=(const CerceveleyenEkran &) = delete;

    // Frames the window: its client area moves into the frame, the window is told of a move.
    void cercevele(QWidget *w)
    {
        m_cercevelenen.insert(w);
        QMoveEvent olay(w->geometry().topLeft(), w->geometry().topLeft());
        QCoreApplication::sendEvent(w, &olay);
    }

    // The window on the screen with its frame (the frame's corner is where it was moved to).
    static QRect disi(const QWidget *w) { return {w->pos(), w->size().grownBy(kCerceve)}; }

private:
    QSet<const QWidget *> m_cercevelenen;
    FrameLookup m_onceki;
};

// A message box stands within its screen whatever its text: one taller than the screen (hundreds of
// lines, or one paragraph of thousands of words) scrolls its text above its buttons, all of it
// still there, the answers in sight; a short box shows whole as it did.
TEST(WindowFitTest, AMessageBoxTallerThanItsScreenScrollsItsTextAboveItsButtons)
{
    QStringList satirlar;
    for (int i = 1; i <= 120; ++i)
        satirlar << QStringLiteral("Kitapçık %1: 6–56. sorular (6–56. sıralar)").arg(i);
    const struct
    {
        const char *ad;
        QString metin;
        bool kaydirir;
    } durumlar[] = {
        {"a hundred and twenty lines", satirlar.join(u'\n'), true},
        {"one long paragraph", QStringLiteral("uzun bir paragrafın sözcükleri ").repeated(600), true},
        {"a short question", QStringLiteral("Devam etmek istiyor musunuz?"), false},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        GercekKutular kutular(QStringLiteral("Hayır"));
        EXPECT_EQ(MsgBox(d.metin, vb::YesNo | vb::Exclamation | vb::DefaultButton2, QStringLiteral("DİKKAT")),
                  vb::No);
        ASSERT_EQ(kutular.kutular().size(), 1);
        const GercekKutular::Kutu &kutu = kutular.kutular().first();
        EXPECT_EQ(kutu.metin, d.metin);
        EXPECT_EQ(kutu.kaydirir, d.kaydirir);
        EXPECT_EQ(kutu.ekranDisi({QStringLiteral("Evet"), QStringLiteral("Hayır")}).toStdString(), "");
    }
}

// A window of two pages in one place, as a list window and the results it turns to: the picker
// (a list of exams and "Göster") and the results (a list of thousands, a note shown when the run
// was stopped, "Kapat"). After a stopped run and "Kapat" the window stands within its screen, on
// either page.
TEST(WindowFitTest, AWindowReturningFromARunStaysWithinItsScreen)
{
    QDialog pencere;
    auto *secim = new QWidget(&pencere);
    auto *sinavlar = new SpreadGrid(secim);
    sinavlar->SetMaxCols(2);
    sinavlar->SetMaxRows(40);
    for (int r = 1; r <= 40; ++r)
        sinavlar->SetText(r, 2, QStringLiteral("DENEME SINAVI %1").arg(r));
    auto *goster = new QPushButton(QStringLiteral("Göster"), secim);
    auto *sl = new QVBoxLayout(secim);
    sl->addWidget(sinavlar, 1);
    sl->addWidget(goster);

    auto *sonuc = new QWidget(&pencere);
    auto *not_ = new QLabel(QStringLiteral("Liste durdurulan bir hesaplamanın gösterebildiğini gösteriyor, "
                                           "eksiktir ve yazdırılamaz. Tam liste için \"Kapat\" ile dönüp "
                                           "yeniden \"Göster\" deyiniz."),
                            sonuc);
    not_->setWordWrap(true);
    not_->hide();
    auto *sonuclar = new SpreadGrid(sonuc);
    sonuclar->SetMaxCols(3);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), sonuc);
    auto *rl = new QVBoxLayout(sonuc);
    rl->addWidget(not_);
    rl->addWidget(sonuclar, 1);
    rl->addWidget(kapat);

    auto *ana = new QGridLayout(&pencere);
    ana->addWidget(secim, 0, 0);
    ana->addWidget(sonuc, 0, 0);
    sonuc->hide();
    pencere.resize(900, 600);
    fillAvailableArea(&pencere);
    placeOnShow(&pencere);
    pencere.show();
    olayDongusu();
    ASSERT_TRUE(ekran().contains(pencere.frameGeometry()));

    // "Göster": the results page fills with a whole school; "Durdur": the note shows.
    secim->hide();
    sonuc->show();
    sonuclar->SetMaxRows(3000);
    for (int r = 1; r <= 3000; ++r)
        sonuclar->SetText(r, 2, QStringLiteral("ÖĞRENCİ %1").arg(r));
    olayDongusu();
    EXPECT_TRUE(ekran().contains(pencere.frameGeometry())) << "results";
    not_->show();
    olayDongusu();
    EXPECT_TRUE(ekran().contains(pencere.frameGeometry()))
        << "note: " << pencere.frameGeometry().width() << "×" << pencere.frameGeometry().height();
    EXPECT_GT(sonuclar->verticalScrollBar()->maximum(), 0);
    // "Kapat": back to the picker.
    sonuc->hide();
    secim->show();
    DuranPencere duran(&pencere);
    duran.dursun();
    EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
    EXPECT_TRUE(ekran().contains(pencere.frameGeometry()))
        << "picker: " << pencere.frameGeometry().width() << "×" << pencere.frameGeometry().height();
    // "Göster" stands within the window, above the screen's edge.
    EXPECT_LE(goster->mapTo(&pencere, QPoint(0, goster->height())).y(), pencere.height());
}

// A window of a school's list over its notes and a row of buttons, opened at a size of its own
// larger than a small screen (the bulk e-mail window's shape), and a window that fills the screen,
// under a window system that frames each a moment after it shows it (a title bar of 20 px, a handle
// of 5 px). With its frame the window stands within the screen, its buttons in sight: over a window
// already framed it leaves room for the same frame from its first showing, so its framing moves
// nothing (it settles in one pass); opened with no window framed before it, it is fitted again once
// when it is framed. A filling window fills the screen with its frame, no more.
TEST(WindowFitTest, AWindowStandsWithinItsScreenWithTheFrameItIsGiven)
{
    const struct
    {
        const char *ad;
        bool doldurur;
        bool cerceveliSahip;
    } durumlar[] = {
        {"a list over its buttons, opened over a framed window", false, true},
        {"a list over its buttons, the first window framed", false, false},
        {"a filling window, opened over a framed window", true, true},
        {"a filling window, the first window framed", true, false},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        CerceveleyenEkran sistem;
        QWidget sahip;
        sahip.resize(600, 400);
        if (d.cerceveliSahip) {
            sahip.show();
            sistem.cercevele(&sahip);
        }
        QDialog pencere(d.cerceveliSahip ? &sahip : nullptr);
        auto *baslik = new QLabel(QStringLiteral("E-MAİL GÖNDER"), &pencere);
        auto *g = new SpreadGrid(&pencere);
        g->SetMaxCols(3);
        g->SetMaxRows(2000);
        for (int r = 1; r <= 2000; ++r) {
            g->SetText(r, 1, QStringLiteral("ÖĞRENCİ %1").arg(r));
            g->SetText(r, 2, QStringLiteral("veli%1@okul.example.com").arg(r));
        }
        auto *not_ = new QLabel(
            QStringLiteral("Not: Görmek istediğiniz EMail için satır üzerine çift tıklayınız."), &pencere);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch(1);
        QPushButton *cikis = nullptr;
        for (const QString &ad :
             {QStringLiteral("E-Mail Gönder"), QStringLiteral("Durdur"), QStringLiteral("Çıkış")})
            dugmeler->addWidget(cikis = new QPushButton(ad, &pencere));
        auto *l = new QVBoxLayout(&pencere);
        l->addWidget(baslik);
        l->addWidget(g, 1);
        l->addWidget(not_);
        l->addLayout(dugmeler);
        pencere.resize(ekran().width() + 76, 640);
        if (d.doldurur)
            fillAvailableArea(&pencere);
        placeOnScreen(&pencere);
        pencere.show();
        olayDongusu();
        if (d.cerceveliSahip) {
            EXPECT_TRUE(ekran().contains(CerceveleyenEkran::disi(&pencere))) << "before it is framed";
        }
        DuranPencere duran(&pencere);
        sistem.cercevele(&pencere);
        if (d.cerceveliSahip) {
            EXPECT_EQ(duran.turlardaOlanlar(), QStringList()) << "framed as it was placed";
        }
        duran.dursun();
        EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
        const QRect disi = CerceveleyenEkran::disi(&pencere);
        EXPECT_TRUE(ekran().contains(disi))
            << disi.x() << "," << disi.y() << " " << disi.width() << "×" << disi.height();
        if (d.doldurur) {
            EXPECT_EQ(disi.size(), ekran().size());
        }
        EXPECT_LE(cikis->mapTo(&pencere, QPoint(0, cikis->height())).y(), pencere.height());
        EXPECT_GT(g->verticalScrollBar()->maximum(), 0);
    }
}

// A dialog of frames side by side whose least width is more than its screen's (four frames of
// captions and boxes on a 1024 px screen), resizable or of a fixed size: it opens within the
// screen and its frames scroll, every box still its own.
TEST(WindowFitTest, ADialogWiderThanItsScreenScrollsItsContents)
{
    for (const bool sabit : {false, true}) {
        SCOPED_TRACE(sabit ? "fixed size" : "resizable");
        QDialog pencere;
        auto *satir = new QHBoxLayout;
        QList<QLineEdit *> kutular;
        for (int i = 0; i < 4; ++i) {
            auto *cerceve = new QGroupBox(QStringLiteral("Çerçeve %1").arg(i + 1), &pencere);
            auto *l = new QGridLayout(cerceve);
            l->addWidget(new QLabel(QStringLiteral("İlk Satırda Okunan Bilgi"), cerceve), 0, 0);
            auto *kutu = new QLineEdit(cerceve);
            kutu->setObjectName(QStringLiteral("kutu%1").arg(i));
            kutu->setMinimumWidth(ekran().width() / 4);
            l->addWidget(kutu, 0, 1);
            kutular << kutu;
            satir->addWidget(cerceve);
        }
        auto *v = new QVBoxLayout(&pencere);
        v->addWidget(new QLabel(QStringLiteral("Otomatik Cevap Anahtarı Girişi"), &pencere));
        v->addLayout(satir);
        v->addWidget(new QPushButton(QStringLiteral("Tamam"), &pencere));
        ASSERT_GT(pencere.minimumSizeHint().width(), ekran().width());
        if (sabit)
            pencere.setFixedSize(ekran().width() + 80, 420);
        else
            pencere.resize(ekran().width() + 80, 420);
        placeOnScreen(&pencere);
        pencere.show();
        DuranPencere duran(&pencere);
        duran.dursun();
        EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
        EXPECT_TRUE(ekran().contains(pencere.frameGeometry()))
            << pencere.frameGeometry().x() << "," << pencere.frameGeometry().y() << " "
            << pencere.frameGeometry().width() << "×" << pencere.frameGeometry().height();
        auto *alan = pencere.findChild<QScrollArea *>();
        ASSERT_NE(alan, nullptr);
        EXPECT_GT(alan->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pencere.findChild<QLineEdit *>(QStringLiteral("kutu%1").arg(i)), kutular[i]);
            EXPECT_EQ(kutular[i]->window(), &pencere);
            EXPECT_TRUE(kutular[i]->isVisible());
            EXPECT_GE(kutular[i]->width(), ekran().width() / 4);
        }
    }
}

// The room a two-word caption reads whole in on two lines.
int ikiSatir(const SpreadGrid *g, const QString &baslik)
{
    const qsizetype bosluk = baslik.indexOf(u' ');
    return std::max(ColumnFit::captionWidth(g, baslik.left(bosluk)),
                    ColumnFit::captionWidth(g, baslik.mid(bosluk + 1)));
}

// A list of students with a long name and columns of one letter or blank under two-word captions,
// more than the screen holds with every caption on one line: once the rows have come, each
// caption wraps onto two lines and reads whole, no column ends behind the grid's edge.
TEST(WindowFitTest, ACaptionWrapsOntoTwoLinesBeforeItIsCut)
{
    QDialog pencere;
    auto *g = new SpreadGrid(&pencere);
    (new QVBoxLayout(&pencere))->addWidget(g);
    const QString ad = QStringLiteral("MUHAMMED ABDÜLKADİR YILDIRIMOĞLU");
    QStringList basliklar;
    int tekSatir = ColumnFit::captionWidth(g, ad);
    int ikiSatirda = ColumnFit::captionWidth(g, ad);
    for (int i = 1; tekSatir < ekran().width() + 200; ++i) {
        basliklar << QStringLiteral("Kitapçık Türü%1").arg(i);
        tekSatir += ColumnFit::captionWidth(g, basliklar.last());
        ikiSatirda += ikiSatir(g, basliklar.last());
    }
    ASSERT_LT(ikiSatirda, ekran().width() - 100);
    g->SetMaxCols(int(basliklar.size()) + 1);
    g->SetText(0, 1, QStringLiteral("Adı Soyadı"));
    for (int c = 2; c <= g->MaxCols(); ++c)
        g->SetText(0, c, basliklar.at(c - 2));
    placeOnShow(&pencere);
    pencere.show();
    olayDongusu();
    // The rows come while it is shown.
    g->SetMaxRows(20);
    for (int r = 1; r <= 20; ++r) {
        g->SetText(r, 1, ad);
        for (int c = 2; c <= g->MaxCols(); ++c)
            g->SetText(r, c, c % 2 ? QStringLiteral("A") : QString());
    }
    DuranPencere duran(&pencere);
    duran.dursun();
    EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
    EXPECT_TRUE(ekran().contains(pencere.frameGeometry()));
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(ColumnFit::cellFits(g, 1, 1));
    for (int c = 2; c <= g->MaxCols(); ++c)
        EXPECT_GE(g->columnWidth(c - 1), ikiSatir(g, basliklar.at(c - 2)))
            << basliklar.at(c - 2).toStdString();
    EXPECT_GE(g->horizontalHeader()->height(), 2 * g->horizontalHeader()->fontMetrics().height());
}

// A list's names beside a code that is "0" in every row, the names needing more than the screen:
// the code's column keeps only what its caption needs wrapped ("Kurum" over "Kodu") and gives
// the rest to the names.
TEST(WindowFitTest, ABlankColumnKeepsOnlyItsCaptionsRoom)
{
    QDialog pencere;
    auto *g = new SpreadGrid(&pencere);
    (new QVBoxLayout(&pencere))->addWidget(g);
    g->SetMaxCols(3);
    g->SetText(0, 1, QStringLiteral("No"));
    g->SetText(0, 2, QStringLiteral("Adı Soyadı"));
    g->SetText(0, 3, QStringLiteral("Kurum Kodu"));
    ColumnFit::fillRest(g, 2);
    QString ad = QStringLiteral("MUHAMMED ABDÜLKADİR YILDIRIMOĞLU");
    while (g->fontMetrics().horizontalAdvance(ad) < ekran().width())
        ad += QStringLiteral(" YILDIRIMOĞLU");
    g->SetMaxRows(5);
    for (int r = 1; r <= 5; ++r) {
        g->SetText(r, 1, r);
        g->SetText(r, 2, ad);
        g->SetValue(r, 3, 0);
    }
    placeOnShow(&pencere);
    pencere.show();
    DuranPencere duran(&pencere);
    duran.dursun();
    EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
    EXPECT_TRUE(ekran().contains(pencere.frameGeometry()));
    EXPECT_EQ(g->columnWidth(2), ikiSatir(g, QStringLiteral("Kurum Kodu")));
    EXPECT_LT(g->columnWidth(2), ColumnFit::captionWidth(g, QStringLiteral("Kurum Kodu")));
    EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList());
}

// A list of students beside a panel of options whose longest text ("Sonuç Listesi - Tüm Testler -
// Tüm Puanlar") is far wider than the rest, the names a little wider than the screen holds beside
// that text on one line: the text wraps onto two lines and the names read whole. So for a radio
// button, a check box and the panel's own title over short options (the phones' panel of the
// result lists).
TEST(WindowFitTest, AnOptionOrTitleWrapsOntoTwoLinesBeforeTheListBesideItIsCut)
{
    const QString uzun = QStringLiteral("Sonuç Listesi - Tüm Testler - Tüm Puanlar");
    enum class Uzun { Secenek, Onay, Baslik };
    for (const Uzun uzunu : {Uzun::Secenek, Uzun::Onay, Uzun::Baslik}) {
        SCOPED_TRACE(uzunu == Uzun::Secenek ? "radio button"
                     : uzunu == Uzun::Onay  ? "check box"
                                            : "frame's title");
        QDialog pencere;
        auto *g = new SpreadGrid(&pencere);
        g->SetMaxCols(1);
        g->SetRowHeadersShow(false);
        g->SetText(0, 1, QStringLiteral("Adı Soyadı"));
        auto *panel = new QGroupBox(uzunu == Uzun::Baslik ? uzun : QStringLiteral("Listeler"), &pencere);
        auto *pl = new QVBoxLayout(panel);
        QAbstractButton *secenek = nullptr;
        QStringList metinler = {QStringLiteral("Tüm Puanlar"), QStringLiteral("Sınıf Sıralı")};
        if (uzunu != Uzun::Baslik)
            metinler << uzun;
        for (const QString &metin : metinler) {
            QAbstractButton *b = uzunu == Uzun::Onay
                                     ? static_cast<QAbstractButton *>(new QCheckBox(metin, panel))
                                     : new QRadioButton(metin, panel);
            pl->addWidget(b);
            secenek = b;
        }
        pl->addStretch();
        auto *l = new QHBoxLayout(&pencere);
        l->addWidget(g, 1);
        l->addWidget(panel);

        // The names need half of what the text gives up on two lines more than the screen leaves
        // beside it on one.
        const QFontMetrics fm = uzunu == Uzun::Baslik ? panel->fontMetrics() : secenek->fontMetrics();
        const int birakir = fm.horizontalAdvance(uzun) - ColumnFit::twoLineWidth(fm, uzun);
        ASSERT_GT(birakir, 60);
        QString ad = QStringLiteral("MUHAMMED ABDÜLKADİR YILDIRIMOĞLU");
        g->SetMaxRows(5);
        const auto doldur = [&] {
            for (int r = 1; r <= 5; ++r)
                g->SetText(r, 1, ad);
        };
        doldur();
        olayDongusu(); // the columns measured
        // The window holds the grid and the panel side by side with its margins and spacing.
        // The panel with its text on one line: a frame is as wide as its title at least.
        const int panelTek = std::max(panel->sizeHint().width(), panel->minimumSizeHint().width());
        const int rest = pencere.sizeHint().width() - g->sizeHint().width() - panelTek;
        while (rest + g->sizeHint().width() + panelTek < ekran().width() + birakir / 2) {
            ad += QStringLiteral(" A");
            doldur();
            olayDongusu();
        }
        placeOnShow(&pencere);
        pencere.show();
        DuranPencere duran(&pencere);
        duran.dursun();
        EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
        EXPECT_TRUE(ekran().contains(pencere.frameGeometry()));
        // The names stand whole within the list, none behind its edge.
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
        for (int r = 1; r <= 5; ++r)
            EXPECT_TRUE(ColumnFit::cellFits(g, r, 1)) << "lacks " << ColumnFit::cellLacks(g, r, 1) << " px";
        if (uzunu == Uzun::Baslik) {
            // Its title reads on two lines above its options, which stand whole below them.
            EXPECT_TRUE(FrameTitle::wrapped(panel));
            EXPECT_LT(panel->width(), panel->minimumSizeHint().width());
            EXPECT_EQ(panel->title(), uzun);
            // The two lines stand one under the other: the title's ink above the options is
            // taller than one line.
            const QImage resim = panel->grab().toImage();
            int secenekler = panel->height();
            for (const QAbstractButton *b : panel->findChildren<QAbstractButton *>())
                secenekler = std::min(secenekler, b->y());
            int ilkSatir = -1, sonSatir = -1;
            for (int y = 0; y < secenekler; ++y) {
                for (int x = 0; x < resim.width(); ++x) {
                    if (qGray(resim.pixel(x, y)) < 100) {
                        ilkSatir = ilkSatir < 0 ? y : ilkSatir;
                        sonSatir = y;
                        break;
                    }
                }
            }
            EXPECT_GT(sonSatir - ilkSatir, fm.height() + fm.height() / 2) << ilkSatir << " to " << sonSatir;
            for (QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
                EXPECT_GE(b->y(), 2 * fm.height()) << b->text().toStdString();
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
            continue;
        }
        EXPECT_TRUE(OptionText::wrapped(secenek));
        EXPECT_LT(secenek->width(), secenek->sizeHint().width());
        // Its two lines read whole: as wide as the longer of them and as tall as both.
        EXPECT_GE(secenek->width(), secenek->minimumWidth());
        EXPECT_GE(secenek->height(), 2 * fm.height());
        EXPECT_EQ(secenek->text(), uzun);
    }
}

// The grid beside a panel that leaves it about `birak` px of the screen, the window placed and
// shown.
void panelBesindeGoster(QDialog &pencere, SpreadGrid *g, int birak)
{
    auto *panel = new QLineEdit(&pencere);
    panel->setMinimumWidth(ekran().width() - birak);
    auto *l = new QHBoxLayout(&pencere);
    l->addWidget(g, 1);
    l->addWidget(panel);
    placeOnShow(&pencere);
    pencere.show();
}

// A list of students beside a panel that takes all but about 250 px of the screen, as the student
// entry's list at 1024×768: the window has no room left for the list's columns. Each column keeps
// what its texts need, so no name is cut, and the list scrolls across to what it cannot show:
// scrolled to its end, its last column stands whole within it, none past its edge out of reach.
// So for names that share the room the list leaves (fillRest), names in columns of their own, and
// one column of whole names wider than the list.
TEST(WindowFitTest, AListShortOfRoomScrollsToItsColumnsWhole)
{
    enum class Adlar { Paylasir, Kendi, TekSutun };
    for (const Adlar adlar : {Adlar::Paylasir, Adlar::Kendi, Adlar::TekSutun}) {
        SCOPED_TRACE(adlar == Adlar::Paylasir ? "names share the rest"
                     : adlar == Adlar::Kendi  ? "names in their own columns"
                                              : "one column of names");
        QDialog pencere;
        auto *g = new SpreadGrid(&pencere);
        const QStringList basliklar = adlar == Adlar::TekSutun
                                          ? QStringList{QStringLiteral("Adı Soyadı")}
                                          : QStringList{QStringLiteral("No"), QStringLiteral("Sınıfı"),
                                                        QStringLiteral("Adı"), QStringLiteral("Soyadı")};
        g->SetMaxCols(int(basliklar.size()));
        for (int c = 1; c <= g->MaxCols(); ++c)
            g->SetText(0, c, basliklar.at(c - 1));
        if (adlar == Adlar::Paylasir)
            ColumnFit::fillRest(g, {3, 4});
        else
            ColumnFit::readable(g);
        panelBesindeGoster(pencere, g, 250);
        olayDongusu();
        // The rows come while it is shown, as "Öğrencileri Göster" lists them.
        g->SetMaxRows(6);
        for (int r = 1; r <= 6; ++r) {
            const QString ad = r == 3 ? QStringLiteral("MUHAMMED ABDÜLKADİR") : QStringLiteral("AYŞE");
            const QString soyad = r == 3 ? QStringLiteral("YILDIRIMOĞLU") : QStringLiteral("KAYA");
            if (adlar == Adlar::TekSutun) {
                g->SetText(r, 1, QString(ad + u' ' + soyad));
                continue;
            }
            g->SetText(r, 1, QString::number(100 + r));
            g->SetText(r, 2, QStringLiteral("12FENBİLİMLERİ/A"));
            g->SetText(r, 3, ad);
            g->SetText(r, 4, soyad);
        }
        DuranPencere duran(&pencere);
        duran.dursun();
        EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
        EXPECT_TRUE(ekran().contains(pencere.frameGeometry()));
        const int gorunen = g->viewport()->width();
        ASSERT_LT(gorunen, 250);
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= g->MaxCols(); ++c)
                EXPECT_TRUE(ColumnFit::cellFits(g, r, c))
                    << g->GetText(r, c).toStdString() << " lacks " << ColumnFit::cellLacks(g, r, c) << " px";
        }
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList());
        EXPECT_GT(g->horizontalHeader()->length(), gorunen);
        EXPECT_TRUE(g->horizontalScrollBar()->isVisible());
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        const int son = g->MaxCols() - 1;
        EXPECT_LE(g->columnViewportPosition(son) + g->columnWidth(son), gorunen)
            << "the last column's right edge, scrolled to the end";
        // The bar takes no row from sight: the list still shows every row.
        EXPECT_LE(g->verticalHeader()->length(), g->viewport()->height());
    }
}

// A grid whose captions stand in its first two rows, as the answer key's: a column of names, one of
// them far longer than the column's share, a column of blanks under "Soru Türü", two booklets'
// choosers each over its "Sıra" and "Cevap", and the open-ended mark's column, beside a panel that
// leaves the grid about 600 px. The blank column gives way first, down to its caption on two
// lines, then the long name the room it takes beyond its share (it ends in "…"); every caption and
// both choosers read whole, every column stands in view, the short names read whole.
TEST(WindowFitTest, ALongNameGivesUpTheRoomBeyondItsShareBeforeACaptionIsCut)
{
    QDialog pencere;
    auto *g = new SpreadGrid(&pencere);
    g->SetColHeadersShow(false);
    g->SetMaxCols(7);
    g->SetMaxRows(8);
    const QStringList ust{QStringLiteral("Konu Adı"),
                          QStringLiteral("Soru Türü"),
                          QString(),
                          QString(),
                          QString(),
                          QString(),
                          QStringLiteral("Açık Uçlu Soru")};
    const QStringList alt{QStringLiteral("Konu Adı"),
                          QString(),
                          QStringLiteral("Sıra"),
                          QStringLiteral("Cevap"),
                          QStringLiteral("Sıra"),
                          QStringLiteral("Cevap"),
                          QString()};
    for (int c = 1; c <= 7; ++c) {
        g->SetText(1, c, ust.at(c - 1));
        g->SetText(2, c, alt.at(c - 1));
        g->SetBold(1, c, true);
        g->SetBold(2, c, true);
    }
    for (int c : {1, 2, 7})
        g->AddCellSpan(1, c, 2, 1);
    for (int c : {3, 5}) {
        const QString kitapcik = c == 3 ? QStringLiteral("Kitapçık A") : QStringLiteral("Kitapçık B");
        g->SetComboCell(1, c, {kitapcik});
        g->SetText(1, c, kitapcik);
        g->AddCellSpan(1, c, 1, 2);
    }
    g->SetColWidth(1, 30);
    ColumnFit::fillRest(g, {1, 2});
    ColumnFit::captionRows(g, 2);
    QString uzun = QStringLiteral("Paragrafta Anlam");
    while (g->fontMetrics().horizontalAdvance(uzun) < 520)
        uzun += QStringLiteral(" ve Yardımcı Düşünceler");
    for (int r = 3; r <= 8; ++r) {
        g->SetText(r, 1, r == 3 ? uzun : QStringLiteral("Konu %1").arg(r));
        g->SetText(r, 3, r - 2);
        g->SetText(r, 4, QStringLiteral("A"));
        g->SetText(r, 5, 9 - r);
        g->SetText(r, 6, QStringLiteral("B"));
    }
    g->SetCheckCell(-1, 7);
    panelBesindeGoster(pencere, g, 640);
    DuranPencere duran(&pencere);
    duran.dursun();
    EXPECT_EQ(duran.turlardaOlanlar(), QStringList());
    EXPECT_TRUE(ekran().contains(pencere.frameGeometry()));
    EXPECT_LT(g->viewport()->width(), 640);
    // A cell's text in its own font beside a drop-down's arrow, on two lines where its cell
    // stands over two rows, within the columns it stands over.
    const auto butun = [g](int r, int c) {
        const QModelIndex i = g->model()->index(r - 1, c - 1);
        const QRect hucre = g->visualRect(i);
        const QFontMetrics fm(i.data(Qt::FontRole).value<QFont>());
        const QString metin = g->GetText(r, c);
        const int yazi = hucre.height() >= 2 * fm.height() ? ColumnFit::twoLineWidth(fm, metin)
                                                           : fm.horizontalAdvance(metin);
        const bool acilir = g->sheet()->GetCellType(r, c) == SpreadModel::CellType::Combo;
        const int pay = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        return yazi + (acilir ? SpreadGrid::comboArrowRect(hucre).width() : 0) + pay <= hucre.width();
    };
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 7; ++c) {
            if (!g->GetText(r, c).isEmpty()) {
                EXPECT_TRUE(butun(r, c)) << g->GetText(r, c).toStdString();
            }
        }
    }
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
    for (int r = 4; r <= 8; ++r)
        EXPECT_TRUE(ColumnFit::cellFits(g, r, 1)) << g->GetText(r, 1).toStdString();
    EXPECT_FALSE(ColumnFit::cellFits(g, 3, 1));
    EXPECT_GE(2 * g->columnWidth(0), g->fontMetrics().horizontalAdvance(uzun));
    const QFontMetrics kalin(g->model()->index(0, 1).data(Qt::FontRole).value<QFont>());
    EXPECT_LT(g->columnWidth(1), kalin.horizontalAdvance(QStringLiteral("Soru Türü")));
}

} // namespace
