#include "core/RunPacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sqlite3.h>

#include <utility>

namespace RunPacing {

namespace {

std::function<qint64()> &clock()
{
    static std::function<qint64()> c;
    return c;
}

thread_local RunCalls *t_run = nullptr;
// A call served may run statements of its own: they do not serve again from inside it.
thread_local bool t_serving = false;

// Calls are being served from inside a statement, where SQLite forbids using its connection.
thread_local bool t_inStatement = false;

int statementStep(void *)
{
    const bool outer = std::exchange(t_inStatement, true);
    RunCalls::atItem();
    t_inStatement = outer;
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
}

void serveWaitingCalls()
{
    // A screen reader's call reaches the window thread as a queued call from the bus's own
    // thread, as does a press the reader made and any work queued with a queued connection.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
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

void serveDuringStatements(sqlite3 *db)
{
    if (db)
        sqlite3_progress_handler(db, StatementSteps, statementStep, nullptr);
}

} // namespace RunPacing
