#pragma once

// How a long run on the window thread keeps the program answering while it works.
//
// A whole turn of the event loop (input, timers, a repaint of the progress window: a millisecond
// or two) comes at most once every few tens of milliseconds, which no eye can tell from a
// smoother one. A screen reader cannot wait that long: it asks one thing per call (a window's
// name, its child count, each child, each child's name) and waits for each answer, so a reader
// that got one answer per whole turn took half a second to read a window. Its calls, and any
// work another part of the program queued for the window thread (a reader's press of "Durdur"),
// arrive as queued calls; serving only those is a look into the queue when none waits, so a run
// serves them every few milliseconds of its work, between its whole turns, without a repaint.

#include <QEvent>
#include <QEventLoop>
#include <QtGlobal>

#include <functional>
#include <memory>

struct sqlite3;
class QObject;

namespace OwnThread {
class Kept;
}

namespace RunPacing {

// The most work, in milliseconds, a waiting call waits for between two items of a run.
inline constexpr int CallIntervalMs = 2;

// Milliseconds on a monotonic clock: the runs' pacing reads this one, so a test can run it on a
// clock of its own.
qint64 nowMs();
// Replaces the clock (tests); an empty function gives the real one back.
void setClock(std::function<qint64()> clock);

// Serves the calls queued for the window thread now (a screen reader's, a queued press), and
// nothing else: no input, timer or repaint. The calls are served inside a run's turn.
void serveWaitingCalls();

// What a window's grids put off until the event loop's next whole turn, to do once for everything
// written meanwhile: a grid's columns measured for the cells written, its view told of them and of
// its spans, its window making room for it. A served call (serveWaitingCalls, every few
// milliseconds of a run) carries out none of it, so a screen reader's call measures and lays out
// nothing: it waits for the run's next whole turn (wholeTurn, at the progress window's pace), the
// end of a hold or of the run, or, outside a run, the next turn of the event loop. Dropped with
// `context`.
void atWholeTurn(QObject *context, std::function<void()> work);
// The type of the event that carries such work to its context (for tests that count what a window
// does standing idle).
QEvent::Type wholeTurnEvent();

// A whole turn of the event loop (input, timers, repaints and the waiting calls) given from inside
// a run: the one way a run hands the event loop a turn.
void wholeTurn(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int maxTimeMs = -1);
// What the thread's last whole turn cost, in milliseconds: a window laid out and repainted under
// a run's progress (a grid the run fills) costs a few. On a test's clock (setClock) a turn costs
// what the test says (setClockTurnMs; nothing unless it says): that clock moves only as the test
// moves it.
qint64 lastWholeTurnMs();
// What a whole turn costs on a test's clock (tests), until the clock is replaced.
void setClockTurnMs(qint64 ms);

// A turn of the event loop taken from inside a run (`wholeTurn`, `serveWaitingCalls`) serves the
// run's stop and a screen reader's readings, and nothing else of the user's: whatever is pressed,
// clicked, typed or picked there, in the run's window or any other, would be carried out inside
// the run, on what the run is changing. The window layer refuses it (core/ui/RunGate) while
// `insideRunTurn` holds. A window shown while a turn is open is the run's own (a box the run puts
// up from a timer of its own): it takes the user's input within that turn. Turns nest; the
// innermost one counts.
class RunTurn
{
public:
    RunTurn();
    ~RunTurn();
    RunTurn(const RunTurn &) = delete;
    RunTurn &operator=(const RunTurn &) = delete;
};
bool insideRunTurn();
// `window` was shown inside the innermost turn (the window layer tells).
void shownInTurn(QObject *window);
// `window` was shown inside the innermost turn, which is still open.
bool ownedByTurn(const QObject *window);

// One run's pacing of its waiting calls. `atItem` at every item of the run (a page's item, a
// record, a statement's beat) serves them once CallIntervalMs have passed since they were last
// served (at the run's first item always); `served` says that a whole turn of the event loop
// served them. `now` is the time on nowMs() the caller has read.
class CallPacer
{
public:
    void atItem() { atItem(nowMs()); }
    void atItem(qint64 now);
    void served(qint64 now)
    {
        m_last = now;
        m_started = true;
    }

private:
    qint64 m_last = 0;
    bool m_started = false;
};

// A run's work between the items it counts: reading a whole table, the digest of what it read,
// a sort, the rows it writes back. While a RunCalls lives on a thread, the statements the thread
// runs on any connection Db opened serve the waiting calls every CallIntervalMs of SQLite's work
// (within one statement as well as row by row), and the run's own loops outside SQL serve them
// at `atItem`. Outside every run nothing is served there: a window's ordinary reading is not
// broken into. Scopes nest; the innermost one paces.
class RunCalls
{
public:
    RunCalls();
    ~RunCalls();
    RunCalls(const RunCalls &) = delete;
    RunCalls &operator=(const RunCalls &) = delete;

    // At an item of the run's work outside SQL (a row laid into a grid, a chunk of a sort):
    // through the innermost run's pacer, nothing outside a run.
    static void atItem();

private:
    CallPacer m_pacer;
    RunCalls *m_outer;
};

// SQLite's virtual machine steps between two looks at the clock while a run lives (a step is
// well under a microsecond; a look, a few tens of nanoseconds).
inline constexpr int StatementSteps = 1000;

// Whether the thread serves waiting calls from inside a statement now (SQLite's progress
// handler), where nothing may use that statement's connection.
bool servingInsideStatement();
// Marks the calls served while it lives as served from inside a statement: every progress handler
// that serves calls (Db's, a backup's heartbeat) holds one.
class InsideStatement
{
public:
    InsideStatement();
    ~InsideStatement();
    InsideStatement(const InsideStatement &) = delete;
    InsideStatement &operator=(const InsideStatement &) = delete;

private:
    bool m_outer;
};
// A queued call that may run SQL of its own (a reader's press, a drop-down's pick): carried out
// now, or, when served from inside a statement, at the run's next whole turn of the event loop
// (dropped with `context`).
void outsideStatement(QObject *context, std::function<void()> call);

// What a window does of its own accord (on its activation, a show, a focus, a timer of its own)
// and that reads or writes the exam: carried out now while no run works on the window thread. While
// one does (inside a run's turn, or anywhere a RunCalls lives: a question the run puts between its
// turns included), the exam is the run's: the work waits until the run has ended and is carried
// out then, once for `context` however often it was asked meanwhile (the last work asked stands),
// and is dropped with `context`.
void outsideRun(QObject *context, std::function<void()> work);

// A run works on the thread: inside one of its turns, or while a RunCalls lives.
bool runWorking();

// The connection's statements serve the waiting calls while a RunCalls lives on the thread that
// runs them (Db does this for every connection it opens).
void serveDuringStatements(sqlite3 *db);

// SQLite's work where no progress handler comes (a commit writing a large transaction's pages
// and syncing its files, a whole table cleared in one step): while a RunCalls lives on this
// thread, `work` runs on a thread of its own and this thread serves the waiting calls meanwhile,
// as from inside a statement (nothing served uses the connection `work` uses); elsewhere, and
// where no thread can be had (core/OwnThread), it runs here. Its answer.
bool servingWhile(const std::function<bool()> &work);

// Work that waits on something outside the program (a server's answer, a web request): on a thread
// of its own (core/OwnThread; here, where none can be had) while this thread's event loop takes
// whole turns of a run (wholeTurn, at most TurningIntervalMs apart): its windows drawn and laid
// out, a reader answered, the run's stop taken (core/ui/RunGate). Returns once `work` has.
inline constexpr int TurningIntervalMs = 20;
void turningWhile(const std::function<void()> &work);

// While one lives on the thread, the work of its turningWhile goes to one thread kept for the
// scope (core/OwnThread::Kept) instead of a thread started for each: a run that waits on a server
// at every item (a mail to each parent, an SMS request for each packet) hands each to a thread
// already waiting. The kept thread ends with the scope. Scopes nest; the innermost one keeps it.
class TurningThread
{
public:
    TurningThread();
    ~TurningThread();
    TurningThread(const TurningThread &) = delete;
    TurningThread &operator=(const TurningThread &) = delete;

private:
    friend void turningWhile(const std::function<void()> &work);
    std::unique_ptr<OwnThread::Kept> m_kept;
    TurningThread *m_outer;
};

} // namespace RunPacing
