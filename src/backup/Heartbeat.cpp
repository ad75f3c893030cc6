#include "backup/Heartbeat.h"

#include "core/RunPacing.h"

#include <sqlite3.h>

namespace Backup {

namespace {

HeartbeatScope *&current()
{
    static HeartbeatScope *scope = nullptr;
    return scope;
}

RunPacing::CallPacer &calls()
{
    static RunPacing::CallPacer pacer;
    return pacer;
}

// SQLite asks every this many virtual machine steps; a step is well under a microsecond.
constexpr int kSqliteSteps = 1000;

int sqliteBeat(void *)
{
    // What the beat serves waits, where it would use the connection, for the run's next turn.
    const RunPacing::InsideStatement statement;
    beat();
    return 0; // go on
}

} // namespace

HeartbeatScope::HeartbeatScope(std::function<void()> beat, std::chrono::milliseconds interval)
    : m_beat(std::move(beat))
    , m_interval(interval)
    , m_outer(current())
{
    current() = this;
}

HeartbeatScope::~HeartbeatScope()
{
    current() = m_outer;
}

void beat()
{
    HeartbeatScope *scope = current();
    if (!scope || !scope->m_beat)
        return;
    const qint64 now = RunPacing::nowMs();
    if (scope->m_last && now - *scope->m_last < scope->m_interval.count()) {
        // A screen reader's calls are served between the window's turns.
        calls().atItem(now);
        return;
    }
    scope->m_last = now;
    // The beat may run a turn of the event loop, which may end another scope's run: the scope
    // is read afresh at the next beat.
    scope->m_beat();
    calls().served(now);
}

void beatWhileRunning(sqlite3 *db)
{
    if (db)
        sqlite3_progress_handler(db, kSqliteSteps, sqliteBeat, nullptr);
}

} // namespace Backup
