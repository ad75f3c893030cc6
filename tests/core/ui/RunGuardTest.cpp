#include "core/ui/RunGuard.h"

#include "core/SinavBaglami.h"

#include <QCloseEvent>
#include <QList>

#include <gtest/gtest.h>

namespace {

// A window's side of the guard: what it reloaded and how its controls were switched.
struct Pencere
{
    int yuklemeler = 0;
    QList<bool> durumlar;
    RunGuard guard{[this] { ++yuklemeler; }, [this](bool b) { durumlar << b; }};
};

TEST(RunGuard, ASecondStartIsRefusedAndTheClosesWait)
{
    Pencere p;
    EXPECT_TRUE(p.guard.mayClose());
    {
        RunGuard::Scope calisma(p.guard);
        ASSERT_TRUE(calisma);
        EXPECT_TRUE(p.guard.running());
        EXPECT_EQ(p.durumlar, QList<bool>{true});

        // A second run does not start, and its scope ends nothing.
        {
            RunGuard::Scope ikinci(p.guard);
            EXPECT_FALSE(ikinci);
        }
        EXPECT_TRUE(p.guard.running());
        EXPECT_FALSE(p.guard.start());

        // Closing is refused while the run goes on, a close event is ignored.
        EXPECT_FALSE(p.guard.mayClose());
        QCloseEvent kapat;
        kapat.accept();
        EXPECT_FALSE(p.guard.mayClose(&kapat));
        EXPECT_FALSE(kapat.isAccepted());
    }
    EXPECT_FALSE(p.guard.running());
    EXPECT_EQ(p.durumlar, (QList<bool>{true, false}));
    QCloseEvent kapat;
    kapat.accept();
    EXPECT_TRUE(p.guard.mayClose(&kapat));
    EXPECT_TRUE(kapat.isAccepted());
    EXPECT_EQ(p.yuklemeler, 0);
}

TEST(RunGuard, AnExamChangeDuringARunReloadsOnceAtItsEnd)
{
    Pencere p;
    // Idle: the window reloads at once.
    p.guard.examChanged();
    EXPECT_EQ(p.yuklemeler, 1);

    ASSERT_TRUE(p.guard.start());
    p.guard.examChanged();
    p.guard.examChanged();
    EXPECT_EQ(p.yuklemeler, 1);
    EXPECT_TRUE(p.guard.reloadPending());
    EXPECT_TRUE(p.guard.end());
    EXPECT_EQ(p.yuklemeler, 2);
    EXPECT_FALSE(p.guard.reloadPending());
    // The controls are on again before the reload runs.
    EXPECT_EQ(p.durumlar, (QList<bool>{true, false}));

    // Ending twice, or a run without a change, reloads nothing more.
    EXPECT_FALSE(p.guard.end());
    {
        RunGuard::Scope calisma(p.guard);
        ASSERT_TRUE(calisma);
        EXPECT_FALSE(calisma.end());
    }
    EXPECT_EQ(p.yuklemeler, 2);
}

// A run that ends its scope early still has its own last steps (its box, handing its result on):
// a change held during the run, and one that comes during those steps, reload the window once
// when the scope ends, after them; the controls are on and a close is allowed in the meantime.
TEST(RunGuard, AHeldReloadWaitsForTheLastStepsOfTheRun)
{
    Pencere p;
    {
        RunGuard::Scope calisma(p.guard);
        p.guard.examChanged();
        EXPECT_TRUE(calisma.end()); // the result belongs to the exam of the start
        EXPECT_EQ(p.yuklemeler, 0);
        EXPECT_EQ(p.durumlar, (QList<bool>{true, false}));
        EXPECT_FALSE(p.guard.running());
        EXPECT_TRUE(p.guard.mayClose());
        p.guard.examChanged();
        EXPECT_FALSE(p.guard.start()); // the last steps belong to the run
        EXPECT_EQ(p.yuklemeler, 0);
    }
    EXPECT_EQ(p.yuklemeler, 1);
    EXPECT_FALSE(p.guard.reloadPending());

    // Afterwards a change reloads at once, and a run without a change reloads nothing.
    p.guard.examChanged();
    EXPECT_EQ(p.yuklemeler, 2);
    {
        RunGuard::Scope calisma(p.guard);
        ASSERT_TRUE(calisma);
        EXPECT_FALSE(calisma.end());
    }
    EXPECT_EQ(p.yuklemeler, 2);
}

TEST(RunGuard, TheReloadMayStartARunOfItsOwn)
{
    // A window whose loading is itself a run: the held reload finds the guard free.
    int yuklemeler = 0;
    bool serbestti = false;
    RunGuard *g = nullptr;
    RunGuard guard([&] {
        ++yuklemeler;
        RunGuard::Scope yukleme(*g);
        serbestti = bool(yukleme);
    });
    g = &guard;
    {
        RunGuard::Scope calisma(guard);
        guard.examChanged();
    }
    EXPECT_EQ(yuklemeler, 1);
    EXPECT_TRUE(serbestti);
    EXPECT_FALSE(guard.running());

    // Also when the run ended its scope early.
    serbestti = false;
    {
        RunGuard::Scope calisma(guard);
        guard.examChanged();
        EXPECT_TRUE(calisma.end());
    }
    EXPECT_EQ(yuklemeler, 2);
    EXPECT_TRUE(serbestti);
    EXPECT_TRUE(guard.start());
}

TEST(RunGuard, AFollowedWindowHearsEveryExamChangeWhileItLives)
{
    Pencere p;
    auto *pencere = new QObject;
    p.guard.followActiveExam(pencere);
    SinavBaglami::instance().bildir();
    EXPECT_EQ(p.yuklemeler, 1);
    {
        RunGuard::Scope calisma(p.guard);
        SinavBaglami::instance().bildir();
        EXPECT_EQ(p.yuklemeler, 1); // held until the run ends
    }
    EXPECT_EQ(p.yuklemeler, 2);
    delete pencere; // a closed window hears no more
    SinavBaglami::instance().bildir();
    EXPECT_EQ(p.yuklemeler, 2);
}

} // namespace
