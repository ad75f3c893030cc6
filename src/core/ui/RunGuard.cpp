/*
 * Tracks one run through three flags: running, tail and reload pending. A run goes from start to
 * end, or through endKeepingReload and endTail when its scope ends early. Exam changes arriving
 * meanwhile collapse into one reload.
 */
#include "core/ui/RunGuard.h"

#include "core/SinavBaglami.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QCloseEvent>

#include <utility>

RunGuard::RunGuard(std::function<void()> reload, std::function<void(bool)> busy)
    : m_reload(std::move(reload))
    , m_busy(std::move(busy))
{}

RunGuard::~RunGuard()
{
    if (m_running)
        IslemIlerlemesi::pencereCalismasiBitti();
}

bool RunGuard::start()
{
    if (m_running || m_tail)
        return false;
    m_running = true;
    IslemIlerlemesi::pencereCalismasiBasladi();
    if (m_busy)
        m_busy(true);
    return true;
}

bool RunGuard::end()
{
    if (!m_running)
        return false;
    m_running = false;
    IslemIlerlemesi::pencereCalismasiBitti();
    if (m_busy)
        m_busy(false);
    if (!m_reloadPending)
        return false;
    // Cleared before the call, so a run started and ended inside m_reload does not reload again.
    m_reloadPending = false;
    if (m_reload)
        m_reload();
    return true;
}

bool RunGuard::endKeepingReload()
{
    if (!m_running)
        return false;
    m_running = false;
    IslemIlerlemesi::pencereCalismasiBitti();
    // Set before m_busy runs, so a start from that callback is refused and an exam change held.
    m_tail = true;
    if (m_busy)
        m_busy(false);
    return m_reloadPending;
}

void RunGuard::endTail()
{
    m_tail = false;
    if (!m_reloadPending)
        return;
    m_reloadPending = false;
    if (m_reload)
        m_reload();
}

void RunGuard::examChanged()
{
    if (m_running || m_tail) {
        m_reloadPending = true;
        return;
    }
    m_reloadPending = false;
    if (m_reload)
        m_reload();
}

bool RunGuard::mayClose(QCloseEvent *event) const
{
    if (!m_running)
        return true;
    event->ignore();
    return false;
}

void RunGuard::followActiveExam(QObject *window)
{
    // The connection ends with window, but the lambda holds this guard, which must not go first.
    QObject::connect(&SinavBaglami::instance(), &SinavBaglami::degisti, window, [this] { examChanged(); });
}
