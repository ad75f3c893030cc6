#pragma once

// The progress window (clsIslem) of a long run. Every step starts with its stop request clear, so
// a stop pressed in one step is not carried into the next.
//
// From a run's first step to its end one window stands on the screen: a step that ends while the
// run goes on (RunPacing::runWorking: a RunCalls lives, or a turn of the run is open) leaves its
// window standing between the steps (clsIslem::adimArasi), and the next step, of this progress or
// of any other the run makes (the list laid anew after a scoring), takes it over. A window's run
// (RunGuard, from the press) counts as a run for this too. Work no step counts (a sort, a commit,
// a list read anew before its own step begins) so never leaves the screen without a progress
// window, nor with the picture of a closed one. The window between the steps closes when the run
// has ended (a window's run: at its end; a RunCalls alone: at the event loop's first turn after
// it), when the run puts up a box or a dialog of its own (araPencereyiKapat), or when the next
// step is of a progress that keeps its own window. Outside a run a step's end closes its window at
// once, as it always did.
//
// The window takes an item at most once every IlerlemeTemposu::AralikMs, the last item of a
// step always: a repaint and a turn of the event loop cost a millisecond or two, far more than
// most items (a student collected, a row laid into a grid), and finer steps no person can
// follow. Where a turn costs more (a window of a whole school's list, which the run fills, laid
// out and repainted under the progress window), the items the window takes are spaced so that
// the turns stay a small share of the run (IlerlemeTemposu::TurPayi), yet no item shown stands
// longer than EnUzunDuruMs: the interval counts from the turn that shows an item, and the next
// item may reach the screen only at the end of its own turn, so the interval and a turn together
// stay within it. A stop pressed is seen at the next check, within the same interval. Between
// those items the calls waiting for the window thread, a screen reader's, are served every few
// milliseconds of work (RunPacing): a reader waits for each answer before it asks again.

#include "core/RunPacing.h"
#include "core/RunProgress.h"

#include <limits>

#include <memory>

class clsIslem;

// When an item of a long run reaches the screen: the first and the last of a step (done
// reaching a total above 0) always, any other once the interval has passed since the screen
// last took one. The caller gives the event loop a whole turn with every item the screen takes;
// at the items it does not take, the calls waiting for the window thread are served here.
class IlerlemeTemposu
{
public:
    static constexpr int AralikMs = 30;
    // A whole turn (RunPacing::lastWholeTurnMs) comes after at least this many times its cost of
    // work where EnUzunDuruMs allows it.
    static constexpr int TurPayi = 25;
    // The longest an item shown stands on the screen: the interval and the next turn together,
    // with room under a fifth of a second for a turn that costs more than the last. A turn that
    // costs more than a third of it gives the interval twice its cost (the run keeps half its
    // time), and the item stands longer.
    static constexpr int EnUzunDuruMs = 160;

    // True when the item goes to the screen; the interval then starts anew.
    bool gosterilsin(qint64 done, qint64 total);

private:
    // When the screen last took an item (RunPacing's clock); none yet at the start.
    qint64 m_son = std::numeric_limits<qint64>::min();
    RunPacing::CallPacer m_cagrilar;
};

class IslemIlerlemesi : public RunProgress
{
public:
    IslemIlerlemesi();
    ~IslemIlerlemesi() override;
    IslemIlerlemesi(const IslemIlerlemesi &) = delete;
    IslemIlerlemesi &operator=(const IslemIlerlemesi &) = delete;

    void begin(const QString &title, const QString &description, int total) override;
    void setTotal(int total) override;
    void setStoppable(bool stoppable) override;
    void setDone(int done) override;
    bool stopRequested() const override;
    void end() override;

    // The window of the current step; null between steps.
    clsIslem *islem() const { return m_islem.get(); }

    // The window standing between two steps of the run going on; null when none stands.
    static clsIslem *aradakiPencere();
    // Closes the window standing between two steps (a box or a dialog of the run comes up instead).
    static void araPencereyiKapat();

    // A window's run (RunGuard) starts and ends: while one goes on, its steps hand over in one
    // window as within a RunCalls; once the last has ended, a window left standing goes with it
    // (after the RunCalls around it, if one still lives).
    static void pencereCalismasiBasladi();
    static void pencereCalismasiBitti();

private:
    std::unique_ptr<clsIslem> m_islem;
    IlerlemeTemposu m_tempo;
};
