#pragma once

// The long run of a window (a computation, an import, a backup, a mailing): while it goes on a
// second start is refused, the window does not close, and a change of the active exam is held
// back until the run ends, when the window reloads once for the exam active then.
//
//     RunGuard m_calisma{[this] { Form_Load(); }, [this](bool b) { calismaDurumu(b); }};
//     ...
//     RunGuard::Scope calisma(m_calisma);
//     if (!calisma)
//         return; // a run is going on already
//
// A window's closeEvent and reject ask mayClose() first; followActiveExam(this) sends it the
// exam changes (or a window that does more on a change calls examChanged() itself).
//
// A run that ends its scope early (`if (calisma.end()) ...`) still has its own last steps to do
// (an error box, handing its results on); a reload held during the run waits until the scope
// itself ends, so those steps see the window as the run left it, and changes that come in the
// meantime are held too.

#include <functional>

class QCloseEvent;
class QObject;

class RunGuard
{
public:
    // `reload` loads the window again for the active exam; `busy` turns the window's controls off
    // (true) at the start of a run and on again (false) at its end. Either may be empty.
    explicit RunGuard(std::function<void()> reload = {}, std::function<void(bool)> busy = {});
    // A guard that goes while its run still counts (its window destroyed in the middle of a run, a
    // scope's owner gone) ends that run's count, so no other window's run and no progress window
    // goes on believing a run works. Neither `busy` nor `reload` is called: their window is going.
    ~RunGuard();
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    bool running() const { return m_running; }
    // A reload is waiting for the run's end.
    bool reloadPending() const { return m_reloadPending; }

    // Starts a run; false, and nothing changes, while one is going on already (or the last steps
    // of one that ended its scope early).
    [[nodiscard]] bool start();
    // Ends the run (nothing when none is going on); a reload held during it is done now, once.
    // True when that reload was done.
    bool end();

    // The active exam changed: the window reloads now, or at the end of the run going on.
    void examChanged();
    // Calls examChanged() on every change of the active exam while `window` lives.
    void followActiveExam(QObject *window);

    // Whether the window may close: not while a run is going on (the close is refused without a
    // word, the run's own progress being on the screen).
    bool mayClose() const { return !m_running; }
    // The same for a close event: the event is ignored while a run is going on. True when the
    // close may go on.
    bool mayClose(QCloseEvent *event) const;

    // A run as a scope: started where the scope begins (false when refused), ended where it ends
    // unless ended before.
    class Scope
    {
    public:
        explicit Scope(RunGuard &guard)
            : m_guard(guard)
            , m_started(guard.start())
        {}
        ~Scope()
        {
            if (m_started)
                m_guard.end();
            else if (m_tail)
                m_guard.endTail();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

        explicit operator bool() const { return m_started; }
        // Ends the run before the scope does: the controls are on again, closing is allowed. A
        // reload held during the run is done when the scope ends, after the run's last steps.
        // True when one waits (the exam changed: the run's result belongs to the old exam).
        bool end()
        {
            if (!m_started)
                return false;
            m_started = false;
            m_tail = true;
            return m_guard.endKeepingReload();
        }

    private:
        RunGuard &m_guard;
        bool m_started;
        bool m_tail = false;
    };

private:
    bool endKeepingReload();
    void endTail();

    std::function<void()> m_reload;
    std::function<void(bool)> m_busy;
    bool m_running = false;
    bool m_tail = false; // a scope's run has ended, its last steps have not
    bool m_reloadPending = false;
};
