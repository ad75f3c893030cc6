#include "core/RunPacing.h"

#include "core/OwnThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <utility>

namespace RunPacing {

namespace {

std::function<qint64()> &clock()
{
    static std::function<qint64()> c;
    return c;
}

// What a whole turn costs on a test's clock.
qint64 &clockTurnMs()
{
    static qint64 ms = 0;
    return ms;
}

thread_local RunCalls *t_run = nullptr;
// A call served may run statements of its own: they do not serve again from inside it.
thread_local bool t_serving = false;

// Calls are being served from inside a statement, where SQLite forbids using its connection.
thread_local bool t_inStatement = false;

// The innermost TurningThread of the thread.
thread_local TurningThread *t_turning = nullptr;

// What the thread's last whole turn cost (wholeTurn).
thread_local qint64 t_lastTurnMs = 0;

// The turns open on the thread, innermost last, each with the windows shown inside it.
thread_local QList<QList<QPointer<QObject>>> t_turns;

// A window's own work held while a run works (`outsideRun`), one per context, in the order asked.
struct HeldWork
{
    QPointer<QObject> context;
    std::function<void()> work;
};
thread_local QList<HeldWork> t_held;
// A look whether the run has ended is queued.
thread_local bool t_releaseQueued = false;

// Once the run has left the event loop to itself, the held work is carried out. The look is a
// queued call: one served inside a later turn of the same run finds it working and waits for that
// turn's end to queue the next look.
void releaseHeldWork()
{
    if (t_held.isEmpty() || t_releaseQueued || runWorking() || !QCoreApplication::instance())
        return;
    t_releaseQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            t_releaseQueued = false;
            if (runWorking())
                return;
            const QList<HeldWork> held = std::exchange(t_held, {});
            for (const HeldWork &h : held)
                if (h.context)
                    h.work();
        },
        Qt::QueuedConnection);
}

// Work put off until a whole turn (atWholeTurn): an event of a type of its own, sent to the work's
// context (so it goes with it, and a test counting what a window gets sees it there), which a
// served call (QEvent::MetaCall only) leaves in the queue.
class TurnWork : public QEvent
{
public:
    explicit TurnWork(std::function<void()> work)
        : QEvent(wholeTurnEvent())
        , m_work(std::move(work))
    {}

    void run() const { m_work(); }

private:
    std::function<void()> m_work;
};

// Carries the work out as its context gets it: the application's filter sees every event of the
// window thread before its receiver does.
class TurnWorkFilter : public QObject
{
public:
    explicit TurnWorkFilter(QCoreApplication *app)
        : QObject(app)
    {
        app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *context, QEvent *e) override
    {
        if (e->type() != wholeTurnEvent())
            return false;
        // The event goes on to the other filters (a test counting what a window gets) and to its
        // context, which takes no notice of it, unless the work took the context away.
        const QPointer<QObject> alive(context);
        static_cast<TurnWork *>(e)->run();
        return !alive;
    }
};

int statementStep(void *)
{
    const InsideStatement statement;
    RunCalls::atItem();
    return 0; // go on
}

qint64 realMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

qint64 nowMs()
{
    const std::function<qint64()> &c = clock();
    return c ? c() : realMs();
}

void setClock(std::function<qint64()> c)
{
    clock() = std::move(c);
    clockTurnMs() = 0;
}

void setClockTurnMs(qint64 ms)
{
    clockTurnMs() = ms;
}

bool runWorking()
{
    return !t_turns.isEmpty() || t_run;
}

void serveWaitingCalls()
{
    const RunTurn turn;
    // A screen reader's call reaches the window thread as a queued call from the bus's own
    // thread, as does a press the reader made and any work queued with a queued connection.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QEvent::Type wholeTurnEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void atWholeTurn(QObject *context, std::function<void()> work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!context || !app)
        return;
    if (context->thread() != app->thread()) { // no window lives there: no run's turns either
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
        return;
    }
    static QPointer<TurnWorkFilter> filter;
    if (!filter)
        filter = new TurnWorkFilter(app);
    QCoreApplication::postEvent(context, new TurnWork(std::move(work)));
}

void wholeTurn(QEventLoop::ProcessEventsFlags flags, int maxTimeMs)
{
    const RunTurn turn;
    const qint64 started = realMs();
    if (maxTimeMs < 0)
        QCoreApplication::processEvents(flags);
    else
        QCoreApplication::processEvents(flags, maxTimeMs);
    t_lastTurnMs = realMs() - started;
}

qint64 lastWholeTurnMs()
{
    return clock() ? clockTurnMs() : t_lastTurnMs;
}

RunTurn::RunTurn()
{
    t_turns.emplaceBack();
}

RunTurn::~RunTurn()
{
    t_turns.removeLast();
    releaseHeldWork();
}

bool insideRunTurn()
{
    return !t_turns.isEmpty();
}

void shownInTurn(QObject *window)
{
    if (!t_turns.isEmpty() && window && !t_turns.last().contains(window))
        t_turns.last().append(window);
}

bool ownedByTurn(const QObject *window)
{
    if (t_turns.isEmpty() || !window)
        return false;
    for (const QPointer<QObject> &w : std::as_const(t_turns.last()))
        if (w.data() == window)
            return true;
    return false;
}

void CallPacer::atItem(qint64 now)
{
    if (m_started && now - m_last < CallIntervalMs)
        return;
    served(now);
    serveWaitingCalls();
}

RunCalls::RunCalls()
    : m_outer(t_run)
{
    t_run = this;
}

RunCalls::~RunCalls()
{
    t_run = m_outer;
    releaseHeldWork();
}

void RunCalls::atItem()
{
    if (!t_run || t_serving)
        return;
    struct Serving
    {
        Serving() { t_serving = true; }
        ~Serving() { t_serving = false; }
        Serving(const Serving &) = delete;
        Serving &operator=(const Serving &) = delete;
    } serving;
    t_run->m_pacer.atItem();
}

bool servingInsideStatement()
{
    return t_inStatement;
}

InsideStatement::InsideStatement()
    : m_outer(std::exchange(t_inStatement, true))
{}

InsideStatement::~InsideStatement()
{
    t_inStatement = m_outer;
}

void outsideStatement(QObject *context, std::function<void()> call)
{
    if (!t_inStatement) {
        call();
        return;
    }
    // A timer of a millisecond or more is a timer event, which no statement serves (a zero one
    // would be a queued call again): it comes at the run's next whole turn of the event loop,
    // between its statements, and asks once more.
    QTimer::singleShot(1, context, [context, call = std::move(call)]() mutable {
        outsideStatement(context, std::move(call));
    });
}

void outsideRun(QObject *context, std::function<void()> work)
{
    if (!context)
        return;
    if (!runWorking()) {
        work();
        return;
    }
    for (HeldWork &h : t_held) {
        if (h.context == context) {
            h.work = std::move(work);
            return;
        }
    }
    t_held.append({context, std::move(work)});
}

void serveDuringStatements(sqlite3 *db)
{
    if (db)
        sqlite3_progress_handler(db, StatementSteps, statementStep, nullptr);
}

bool servingWhile(const std::function<bool()> &work)
{
    if (!t_run)
        return work();
    auto answer = OwnThread::run(work);
    // A call that has waited its interval is served as the work begins, not only once the work has
    // outlasted a first wait: whether it is served there follows the run's work, not the time the
    // commit took.
    do {
        const InsideStatement statement;
        RunCalls::atItem();
    } while (answer.wait_for(std::chrono::milliseconds(CallIntervalMs)) != std::future_status::ready);
    return answer.get();
}

TurningThread::TurningThread()
    : m_kept(std::make_unique<OwnThread::Kept>())
    , m_outer(t_turning)
{
    t_turning = this;
}

TurningThread::~TurningThread()
{
    t_turning = m_outer;
}

void turningWhile(const std::function<void()> &work)
{
    auto answer = t_turning ? t_turning->m_kept->run(work) : OwnThread::run(work);
    while (answer.wait_for(std::chrono::milliseconds(TurningIntervalMs)) != std::future_status::ready)
        wholeTurn(QEventLoop::AllEvents, TurningIntervalMs);
    answer.get();
}

} // namespace RunPacing
