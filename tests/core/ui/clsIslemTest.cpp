#include "core/ui/clsIslem.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/frmIslem.h"

#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/MsgBoxPresenter.h"
#include "core/ui/RunGuard.h"
#include "core/ui/ShowModal.h"
#include "core/RunPacing.h"

#include "OkuyucuCagrisi.h"

#include <QAccessible>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QString line(const clsIslem &islem)
{
    return islem.Pencere()->lblIslemYuzdesi->text();
}

TEST(clsIslem, ShowsThePercentageLine)
{
    struct Case
    {
        long done, total;
        const char *text;
    };
    const Case cases[] = {
        {1, 8, "İşlem Yüzdesi :  %13  (1 / 8)"},  {0, 5, "İşlem Yüzdesi :  %0  (0 / 5)"},
        {1, 3, "İşlem Yüzdesi :  %33  (1 / 3)"},  {2, 3, "İşlem Yüzdesi :  %67  (2 / 3)"},
        {3, 3, "İşlem Yüzdesi :  %100  (3 / 3)"}, {1, 200, "İşlem Yüzdesi :  %1  (1 / 200)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clsIslem::YuzdeMetni(c.done, c.total), QString::fromUtf8(c.text));

    clsIslem islem;
    islem.setBaslik(QStringLiteral("Öğrenci Sınıf Sıralaması"));
    islem.setAciklama(QStringLiteral("Lütfen işlemin bitmesini bekleyiniz."));
    islem.setToplamIslem(8);
    islem.setBitenIslem(0);
    islem.Goster();
    ASSERT_NE(islem.Pencere(), nullptr);
    EXPECT_TRUE(islem.Pencere()->isVisible());
    EXPECT_EQ(islem.Pencere()->lblBaslik->text(), QStringLiteral("Öğrenci Sınıf Sıralaması"));
    islem.setBitenIslem(1);
    EXPECT_EQ(line(islem), QStringLiteral("İşlem Yüzdesi :  %13  (1 / 8)"));
    EXPECT_EQ(islem.Pencere()->ProgressBar1->value(), 1);

    // A step above the total is shown, and the bar stays full instead of failing.
    islem.setBitenIslem(9);
    EXPECT_EQ(line(islem), QStringLiteral("İşlem Yüzdesi :  %113  (9 / 8)"));
    EXPECT_EQ(islem.Pencere()->ProgressBar1->value(), 8);
    islem.setBitenIslem(-1);
    EXPECT_EQ(islem.Pencere()->ProgressBar1->value(), 0);
    islem.Kapat();
    EXPECT_EQ(islem.Pencere(), nullptr);
    EXPECT_EQ(islem.BitenIslem(), -1);
}

TEST(clsIslem, ZeroTotalKeepsTheLine)
{
    clsIslem islem;
    islem.setToplamIslem(0);
    islem.Goster();
    islem.setBitenIslem(0);
    islem.setBitenIslem(1);
    islem.setBitenIslem(2);
    EXPECT_EQ(line(islem), QStringLiteral("İşlem Yüzdesi"));
    // No count known: the bar moves on its own.
    EXPECT_EQ(islem.Pencere()->ProgressBar1->maximum(), 0);
    islem.Kapat();
}

TEST(clsIslem, StopIsSeenAtTheNextStepAndStays)
{
    clsIslem islem;
    islem.setToplamIslem(5);
    islem.setBitenIslem(0);
    islem.Goster();
    EXPECT_EQ(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                : Qt::ArrowCursor,
              Qt::WaitCursor);
    islem.Pencere()->CmdDurdur->click();
    islem.Pencere()->CmdDurdur->click();
    EXPECT_FALSE(islem.Durdur());
    islem.setBitenIslem(1);
    EXPECT_TRUE(islem.Durdur());
    islem.setBitenIslem(2);
    EXPECT_TRUE(islem.Durdur());
    islem.Kapat();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    clsIslem next;
    next.setToplamIslem(2);
    next.Goster();
    next.setBitenIslem(1);
    EXPECT_FALSE(next.Durdur());
    // Released without Kapat: the window goes and the pointer is normal again.
}

// A screen reader finds the progress window by its title, reads its lines and presses "Durdur":
// the press reaches the run at its next yield, as the mouse's does.
TEST(clsIslem, AScreenReaderReadsTheWindowAndStopsTheRun)
{
    AccessibleActions::install();
    clsIslem islem;
    islem.setBaslik(QStringLiteral("Öğrenci Sınıf Sıralaması"));
    islem.setAciklama(QStringLiteral("Öğrencilerin sınıf sırası bulunuyor."));
    islem.setToplamIslem(1000);
    islem.setBitenIslem(0);
    islem.Goster();
    QAccessibleInterface *pencere = QAccessible::queryAccessibleInterface(islem.Pencere());
    ASSERT_NE(pencere, nullptr);
    EXPECT_EQ(pencere->text(QAccessible::Name), QStringLiteral("Öğrenci Sınıf Sıralaması"));

    // Every line and the button, as a reader walks the window.
    QStringList okunan;
    QStringList cubuklar; // the bar's name, as a reader hears it
    QAccessibleInterface *durdur = nullptr;
    const std::function<void(QAccessibleInterface *)> yuru = [&](QAccessibleInterface *i) {
        for (int c = 0; c < i->childCount(); ++c) {
            QAccessibleInterface *k = i->child(c);
            if (!k)
                continue;
            if (!k->state().invisible && !k->text(QAccessible::Name).isEmpty())
                okunan << k->text(QAccessible::Name);
            if (k->role() == QAccessible::ProgressBar)
                cubuklar << k->text(QAccessible::Name);
            if (k->role() == QAccessible::Button && k->text(QAccessible::Name) == QStringLiteral("Durdur"))
                durdur = k;
            yuru(k);
        }
    };
    yuru(pencere);
    EXPECT_TRUE(okunan.contains(QStringLiteral("Öğrenci Sınıf Sıralaması")))
        << okunan.join(u'|').toStdString();
    EXPECT_TRUE(okunan.contains(QStringLiteral("Öğrencilerin sınıf sırası bulunuyor.")))
        << okunan.join(u'|').toStdString();
    EXPECT_TRUE(okunan.contains(clsIslem::YuzdeMetni(0, 1000))) << okunan.join(u'|').toStdString();
    // The bar by the caption it stands under, not by its role alone.
    EXPECT_EQ(cubuklar, QStringList{QStringLiteral("İşlem Yüzdesi")});
    ASSERT_NE(durdur, nullptr) << okunan.join(u'|').toStdString();
    ASSERT_NE(durdur->actionInterface(), nullptr);

    durdur->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The reader's call has returned; the run goes on and sees the stop at its next step.
    EXPECT_FALSE(islem.Durdur());
    long adim = 1;
    for (; adim <= 1000 && !islem.Durdur(); ++adim)
        islem.setBitenIslem(adim);
    EXPECT_TRUE(islem.Durdur());
    EXPECT_LE(adim, 3);
    islem.Kapat();
}

// Over a modal window (a report's preview writing its file) the progress window is the modal
// window's own, as the window system counts it: a reader's "Durdur" reaches the run there, while
// a window the modal one stands over still takes no press.
TEST(clsIslem, OverAModalWindowAReadersDurdurStillStopsTheRun)
{
    AccessibleActions::install();
    const auto bas = [](QPushButton *b) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->actionInterface(), nullptr);
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    QWidget altta;
    auto *alttakiDugme = new QPushButton(QStringLiteral("Çıkış"), &altta);
    bool alttakiBasildi = false;
    QObject::connect(alttakiDugme, &QPushButton::clicked, [&] { alttakiBasildi = true; });
    altta.show();

    QDialog modal;
    bool durdu = false;
    long adim = 1;
    QTimer::singleShot(0, &modal, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &modal);
        clsIslem islem;
        islem.setBaslik(QStringLiteral("PDF Dosyasının Yazılması"));
        islem.setToplamIslem(1000);
        islem.setBitenIslem(0);
        islem.Goster();
        bas(islem.Pencere()->CmdDurdur);
        bas(alttakiDugme);
        for (; adim <= 1000 && !islem.Durdur(); ++adim)
            islem.setBitenIslem(adim);
        durdu = islem.Durdur();
        islem.Kapat();
        modal.accept();
    });
    modal.exec();
    EXPECT_TRUE(durdu);
    EXPECT_LE(adim, 3);
    EXPECT_FALSE(alttakiBasildi);
}

TEST(clsIslem, ReleasedWithoutCloseLeavesNoHourglass)
{
    {
        clsIslem islem;
        islem.setBaslik(QStringLiteral("x"));
        islem.Goster();
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(clsIslem, AnErrorBoxDuringTheRunOpensAboveTheProgressWindow)
{
    clsIslem islem;
    islem.setToplamIslem(3);
    islem.Goster();
    islem.setBitenIslem(1);

    MsgBoxPresenter previous = setMsgBoxPresenter({});
    installWidgetMsgBox();
    bool onTop = false;
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            title = box->windowTitle();
            box->reject();
        }
    });
    MsgBox(QStringLiteral("Hata"), vb::OKOnly | vb::Critical, QStringLiteral("Genel HATA"));
    setMsgBoxPresenter(std::move(previous));
    Genel_Ayarlar::setBeepHandler({});
    islem.Kapat();

    EXPECT_EQ(title, QStringLiteral("Genel HATA"));
    EXPECT_TRUE(onTop);
}

// The bar is flat rectangles: the part done, or while the step's count is not known a block that
// moves a step at each repaint, is one rectangle of the highlight. The style's own bar (moving
// slanted stripes) is painted in pieces on threads of the painting's own, a wait for them at each
// repaint of a run's window that a machine busy with other work makes a turn of its scheduler.
TEST(clsIslem, TheBarIsOneRectangleThatMovesWhileTheCountIsNotKnown)
{
    frmIslem f;
    f.show();
    QProgressBar *bar = f.ProgressBar1;
    // The highlight of the window's state, as the style takes it.
    const QRgb vurgu =
        bar->palette()
            .color(bar->isActiveWindow() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight)
            .rgb();
    struct Blok
    {
        QRect alan;
        qsizetype noktalar = 0;
    };
    const auto blok = [&] {
        const QImage resim = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        Blok b;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                if (resim.pixel(x, y) == vurgu) {
                    b.alan |= QRect(x, y, 1, 1);
                    ++b.noktalar;
                }
        return b;
    };
    bar->setRange(0, 10);
    bar->setValue(4);
    const Blok dolu = blok();
    ASSERT_FALSE(dolu.alan.isEmpty());
    EXPECT_EQ(dolu.noktalar, qsizetype(dolu.alan.width()) * dolu.alan.height());
    EXPECT_NEAR(dolu.alan.width(), (bar->width() - 4) * 0.4, 2.0);

    bar->setRange(0, 0);
    const Blok once = blok();
    const Blok sonra = blok();
    for (const Blok &b : {once, sonra}) {
        ASSERT_FALSE(b.alan.isEmpty());
        EXPECT_EQ(b.noktalar, qsizetype(b.alan.width()) * b.alan.height());
    }
    EXPECT_NE(once.alan.left(), sonra.alan.left());
}

// Every progress window takes an item at most once every interval: a long run of quick items
// turns the event loop a few times, not once per item (it used to, a repaint each), yet the last
// item of the step is shown, an item after the interval is shown, and a stop pressed meanwhile
// is seen at once.
TEST(IslemIlerlemesi, TakesAnItemAtMostOncePerIntervalButTheLastAndAStopAtOnce)
{
    int donus = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] { ++donus; });
    zamanlayici.start();
    QElapsedTimer sure;
    sure.start();
    IslemIlerlemesi ilerleme;
    ilerleme.begin(QStringLiteral("Başlık"), QStringLiteral("Açıklama"), 2000);
    ASSERT_NE(ilerleme.islem(), nullptr);
    EXPECT_TRUE(ilerleme.islem()->Pencere()->isVisible());
    for (int i = 1; i <= 2000; ++i)
        ilerleme.setDone(i);
    const qint64 ms = sure.elapsed();
    zamanlayici.stop();
    EXPECT_LE(donus, 4 + ms / IlerlemeTemposu::AralikMs)
        << "turns of the event loop for 2000 items in " << ms << " ms";
    EXPECT_EQ(line(*ilerleme.islem()), QStringLiteral("İşlem Yüzdesi :  %100  (2000 / 2000)"));
    EXPECT_EQ(ilerleme.islem()->Pencere()->ProgressBar1->value(), 2000);

    // A step of a few items: its window is up, an item after the interval is shown.
    ilerleme.begin(QStringLiteral("Başlık"), QStringLiteral("Açıklama"), 10);
    EXPECT_TRUE(ilerleme.islem()->Pencere()->isVisible());
    EXPECT_EQ(line(*ilerleme.islem()), QStringLiteral("İşlem Yüzdesi :  %0  (0 / 10)"));
    QThread::msleep(IlerlemeTemposu::AralikMs + 10);
    ilerleme.setDone(5);
    EXPECT_EQ(line(*ilerleme.islem()), QStringLiteral("İşlem Yüzdesi :  %50  (5 / 10)"));
    EXPECT_FALSE(ilerleme.stopRequested());
    ilerleme.islem()->Pencere()->CmdDurdur->click();
    ilerleme.setDone(6);
    EXPECT_TRUE(ilerleme.stopRequested());
    ilerleme.end();
    EXPECT_EQ(ilerleme.islem(), nullptr);
    EXPECT_FALSE(ilerleme.stopRequested());

    // The next step starts without the stop.
    ilerleme.begin(QStringLiteral("Başlık"), QStringLiteral("Açıklama"), 3);
    ilerleme.setDone(1);
    EXPECT_FALSE(ilerleme.stopRequested());
    ilerleme.setDone(3);
    EXPECT_EQ(line(*ilerleme.islem()), QStringLiteral("İşlem Yüzdesi :  %100  (3 / 3)"));
}

// Where the event loop's turns cost more, the items shown are spaced further apart, so the turns
// stay a small share of the run, yet no item shown stands a fifth of a second: the interval counts
// from the turn that showed the item, and the next one may be drawn only at the end of its own
// turn. Items of a millisecond's work on the test's clock, each turn costing `tur`.
TEST(IlerlemeTemposu, SpacesItsTurnsByTheirCostButNoItemStandsAFifthOfASecond)
{
    struct Durum
    {
        qint64 tur;
        qint64 aralik; // from one item shown to the next
    };
    const Durum durumlar[] = {
        {0, IlerlemeTemposu::AralikMs},
        {1, IlerlemeTemposu::AralikMs},
        {2, 50}, // the interval 25 times the turn's cost
        {6, 150},
        {7, 153}, // from here the longest standing binds: 153 + 7
        {8, 152},
        {12, 148},
        {20, 140},
        {40, 120},
        {53, 107},
        {60, 120}, // twice the turn: the run keeps half its time
        {100, 200},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << "a turn of " << d.tur << " ms");
        SahteSaat saat;
        RunPacing::setClockTurnMs(d.tur);
        IlerlemeTemposu tempo;
        constexpr qint64 kIsler = 1000;
        QList<qint64> gosterildi;
        for (qint64 i = 1; i <= kIsler; ++i) {
            saat.ms += 1;
            if (tempo.gosterilsin(i, kIsler)) {
                gosterildi.append(saat.ms);
                saat.ms += d.tur;
            }
        }
        ASSERT_GE(gosterildi.size(), 4);
        EXPECT_EQ(gosterildi.first(), 1001) << "the first item";
        // Every interval but the last (the last item of the step, shown whenever it comes).
        QList<qint64> araliklar;
        qint64 enUzunDuru = 0;
        for (qsizetype k = 1; k + 1 < gosterildi.size(); ++k) {
            const qint64 aralik = gosterildi[k] - gosterildi[k - 1];
            if (!araliklar.contains(aralik))
                araliklar.append(aralik);
            enUzunDuru = std::max(enUzunDuru, aralik + d.tur);
        }
        EXPECT_EQ(araliklar, QList<qint64>{d.aralik});
        if (d.tur <= 53) {
            EXPECT_LE(enUzunDuru, 160);
        }
    }
}

bool gorunur(const frmIslem *f)
{
    return f && f->isVisible();
}

int gorunenPencereler()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += gorunur(qobject_cast<frmIslem *>(w)) ? 1 : 0;
    return n;
}

// The steps of a run hand over in one window: a step that ends while the run goes on leaves it
// standing (its work counted no more, "Durdur" grey, the bar moving on its own), the next step
// takes it over whichever progress begins it, with its stop clear and its own "Durdur" state, and
// it goes once the run has ended. Outside a run a step's end closes its window at once.
TEST(IslemIlerlemesi, TheStepsOfARunHandOverInOneWindowThatStandsUntilTheRunEnds)
{
    QPointer<frmIslem> pencere;
    {
        const RunPacing::RunCalls calisma;
        auto ilk = std::make_unique<IslemIlerlemesi>();
        ilk->begin(QStringLiteral("Öğrenci Puanlarının Hesaplanması"), QStringLiteral("Açıklama"), 4);
        pencere = ilk->islem()->Pencere();
        pencere->CmdDurdur->click();
        ilk->setDone(4);
        EXPECT_TRUE(ilk->stopRequested());
        ilk.reset();
        // Between the steps (a sort, the commit): the window stands, saying the run goes on.
        ASSERT_TRUE(gorunur(pencere));
        EXPECT_EQ(IslemIlerlemesi::aradakiPencere()->Pencere(), pencere.data());
        EXPECT_EQ(gorunenPencereler(), 1);
        EXPECT_EQ(pencere->lblBaslik->text(), QStringLiteral("Öğrenci Puanlarının Hesaplanması"));
        EXPECT_EQ(pencere->lblAciklama->text(),
                  QStringLiteral("İşlem sürüyor. Lütfen işlemin bitmesini bekleyiniz."));
        EXPECT_TRUE(pencere->lblIslemYuzdesi->text().isEmpty());
        EXPECT_EQ(pencere->ProgressBar1->maximum(), 0);
        EXPECT_FALSE(pencere->CmdDurdur->isEnabled());

        // The next step, of another progress, in the same window.
        IslemIlerlemesi sonraki;
        sonraki.begin(QStringLiteral("Puanların Kaydedilmesi"), QStringLiteral("Yazılıyor"), 10);
        EXPECT_EQ(sonraki.islem()->Pencere(), pencere.data());
        EXPECT_EQ(IslemIlerlemesi::aradakiPencere(), nullptr);
        EXPECT_FALSE(sonraki.stopRequested());
        EXPECT_TRUE(pencere->CmdDurdur->isEnabled());
        EXPECT_EQ(pencere->lblBaslik->text(), QStringLiteral("Puanların Kaydedilmesi"));
        EXPECT_EQ(pencere->lblAciklama->text(), QStringLiteral("Yazılıyor"));
        EXPECT_EQ(line(*sonraki.islem()), QStringLiteral("İşlem Yüzdesi :  %0  (0 / 10)"));
        sonraki.setStoppable(false);
        EXPECT_FALSE(pencere->CmdDurdur->isEnabled());
        sonraki.setDone(10);
        // A step with no count yet: no count of the last one, a moving bar.
        sonraki.begin(QStringLiteral("Excel Dosyasının Yazılması"), QStringLiteral("Açıklama"), 0);
        EXPECT_EQ(line(*sonraki.islem()), QStringLiteral("İşlem Yüzdesi"));
        EXPECT_EQ(pencere->ProgressBar1->maximum(), 0);
        EXPECT_TRUE(pencere->CmdDurdur->isEnabled());
        sonraki.end();
        EXPECT_TRUE(gorunur(pencere));
    }
    // The run has ended: the window goes at the event loop's next turn, not before.
    EXPECT_TRUE(gorunur(pencere));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_FALSE(gorunur(pencere));
    EXPECT_EQ(IslemIlerlemesi::aradakiPencere(), nullptr);

    // No run: the step's end closes its window.
    IslemIlerlemesi yalniz;
    yalniz.begin(QStringLiteral("Başlık"), QStringLiteral("Açıklama"), 1);
    pencere = yalniz.islem()->Pencere();
    yalniz.end();
    EXPECT_FALSE(gorunur(pencere));
    EXPECT_EQ(gorunenPencereler(), 0);
}

// A window's run (RunGuard, from the press) is a run for its steps too: its window stands between
// them until the run's own last steps are done, and goes with the run's end, not a turn later.
TEST(IslemIlerlemesi, AWindowsRunHoldsItsWindowBetweenStepsUntilItEnds)
{
    RunGuard guard;
    QPointer<frmIslem> pencere;
    {
        const RunGuard::Scope calisma(guard);
        IslemIlerlemesi ilerleme;
        ilerleme.begin(QStringLiteral("Sonuçların Denetlenmesi"), QStringLiteral("Açıklama"), 0);
        pencere = ilerleme.islem()->Pencere();
        ilerleme.end();
        EXPECT_TRUE(gorunur(pencere));
        ilerleme.begin(QStringLiteral("Öğrenci Net Listesi"), QStringLiteral("Açıklama"), 2);
        EXPECT_EQ(ilerleme.islem()->Pencere(), pencere.data());
        ilerleme.end();
        EXPECT_TRUE(gorunur(pencere));
    }
    EXPECT_FALSE(gorunur(pencere));
    EXPECT_EQ(IslemIlerlemesi::aradakiPencere(), nullptr);

    // Within a RunCalls still open, the run's end leaves it standing until that run has ended.
    {
        const RunPacing::RunCalls cagrilar;
        {
            const RunGuard::Scope calisma(guard);
            IslemIlerlemesi ilerleme;
            ilerleme.begin(QStringLiteral("Sonuçların Denetlenmesi"), QStringLiteral("Açıklama"), 0);
            pencere = ilerleme.islem()->Pencere();
        }
        EXPECT_TRUE(gorunur(pencere));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QApplication::processEvents();
    EXPECT_FALSE(gorunur(pencere));
}

// A guard that goes while its run still counts (its window destroyed mid-run) takes the count
// with it: a later step's window closes at its end instead of standing for a run nobody ends.
TEST(IslemIlerlemesi, AGuardGoneInTheMiddleOfItsRunEndsItsCount)
{
    auto guard = std::make_unique<RunGuard>();
    ASSERT_TRUE(guard->start());
    guard.reset();

    IslemIlerlemesi ilerleme;
    ilerleme.begin(QStringLiteral("Öğrenci Net Listesi"), QStringLiteral("Açıklama"), 2);
    const QPointer<frmIslem> pencere = ilerleme.islem()->Pencere();
    ilerleme.end();
    EXPECT_FALSE(gorunur(pencere));
    EXPECT_EQ(IslemIlerlemesi::aradakiPencere(), nullptr);
}

// A box or a dialog the run puts up takes over from the window standing between its steps.
TEST(IslemIlerlemesi, ABoxOrADialogOfTheRunTakesOverFromTheWindowBetweenSteps)
{
    MsgBoxPresenter previous = setMsgBoxPresenter({});
    installWidgetMsgBox();
    for (const bool kutu : {true, false}) {
        SCOPED_TRACE(kutu ? "a box" : "a dialog");
        const RunPacing::RunCalls calisma;
        IslemIlerlemesi ilerleme;
        ilerleme.begin(QStringLiteral("Öğrenciler Yüklenmesi"), QStringLiteral("Açıklama"), 2);
        const QPointer<frmIslem> pencere = ilerleme.islem()->Pencere();
        ilerleme.end();
        ASSERT_TRUE(gorunur(pencere));
        int yanindaki = -1;
        QTimer::singleShot(0, [&] {
            yanindaki = gorunenPencereler();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        if (kutu) {
            MsgBox(QStringLiteral("Puan hesaplama işlemi tamamlandı."), vb::OKOnly, QStringLiteral("Bilgi"));
        } else {
            QDialog dialog;
            showModal(&dialog);
        }
        EXPECT_EQ(yanindaki, 0);
        EXPECT_FALSE(gorunur(pencere));
    }
    setMsgBoxPresenter(std::move(previous));
    Genel_Ayarlar::setBeepHandler({});
}

// A closed window is gone from the screen at once: the windows it covered paint that part before
// the run goes on, with no turn of the event loop.
TEST(clsIslem, TheWindowsUnderAClosedWindowPaintAtOnce)
{
    struct Boyanan : QWidget
    {
        int boyama = 0;
        void paintEvent(QPaintEvent *) override { ++boyama; }
    } alttaki;
    alttaki.setGeometry(QApplication::primaryScreen()->availableGeometry());
    alttaki.show();
    QApplication::processEvents();
    clsIslem islem;
    islem.setBaslik(QStringLiteral("Öğrenci Kurum Sıralaması"));
    islem.setToplamIslem(1);
    islem.Goster();
    islem.setBitenIslem(1);
    const int once = alttaki.boyama;
    islem.Kapat();
    EXPECT_GT(alttaki.boyama, once);
}

} // namespace

// A screen reader reads the window while the run goes, one call after another: each call is
// answered after a couple of milliseconds of the run's work, while the window itself still
// takes an item (a repaint and a whole turn) only once every interval. This holds for every run
// that counts its items here (the scoring, the import, the exports, the cards).
TEST(IslemIlerlemesi, AScreenReadersCallsWaitOnlyAFewMillisecondsOfWork)
{
    SahteSaat saat;
    OkuyucuCagrisi okuyucu(saat);
    IslemIlerlemesi ilerleme;
    constexpr int kIsler = 600;
    ilerleme.begin(QStringLiteral("PDF Dosyasının Yazılması"), QStringLiteral("Açıklama"), kIsler);
    QStringList gosterilen{line(*ilerleme.islem())};
    okuyucu.basla();
    for (int i = 1; i <= kIsler; ++i) {
        saat.ms += 1; // a millisecond of work an item
        ilerleme.setDone(i);
        if (line(*ilerleme.islem()) != gosterilen.last())
            gosterilen << line(*ilerleme.islem());
    }
    okuyucu.bitir();
    EXPECT_GE(okuyucu.beklemeler.size(), kIsler / (RunPacing::CallIntervalMs + 1));
    EXPECT_LE(okuyucu.enUzunBekleme(), RunPacing::CallIntervalMs);
    EXPECT_LE(gosterilen.size(), 2 + kIsler / IlerlemeTemposu::AralikMs)
        << gosterilen.join(u'|').toStdString();
    EXPECT_EQ(gosterilen.last(), QStringLiteral("İşlem Yüzdesi :  %100  (600 / 600)"));
}
