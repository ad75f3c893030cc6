#include "core/RunPacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <utility>

namespace RunPacing {

namespace {

std::function<qint64()> &clock()
{
    static std::function<qint64()> c;
    return c;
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

} // namespace RunPacing
