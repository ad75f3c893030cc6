#pragma once

// A long run (a backup, a restore) keeps its window alive. The window's moving picture and its
// repaint are served only when the run hands the event loop a turn; a percentage step does, but
// the longest steps have no percentage to report: the copy and the check of every database, the
// reading of an archive through, a deflate of a large file between two whole percents. Those
// steps beat often; the window that starts a run says what a beat does for the run's time.

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <optional>

struct sqlite3;

namespace Backup {

// What a beat does while the scope lives (the window: one turn of its event loop), at most once
// in every `interval`, the first at once. Scopes nest: the outer one is back, with its own pace,
// when the inner one ends.
class HeartbeatScope
{
public:
    explicit HeartbeatScope(std::function<void()> beat,
                            std::chrono::milliseconds interval = std::chrono::milliseconds(40));
    ~HeartbeatScope();
    HeartbeatScope(const HeartbeatScope &) = delete;
    HeartbeatScope &operator=(const HeartbeatScope &) = delete;

private:
    friend void beat();
    std::function<void()> m_beat;
    std::chrono::milliseconds m_interval;
    // None until the scope's first beat: a monotonic clock starts at the machine's start, so no
    // reading of it may stand for "never". On RunPacing's clock.
    std::optional<qint64> m_last;
    HeartbeatScope *m_outer = nullptr;
};

// One beat of the run: the scope's beat when its interval has passed since the last one (the
// first beat of a scope always), else the calls waiting for the window thread, a screen reader's,
// every few milliseconds (RunPacing); nothing outside a scope.
void beat();

// A statement of this connection beats while it runs (a VACUUM INTO or a quick_check of a large
// database takes seconds in one call). The connection's own: it is set on the connection until
// the connection closes.
void beatWhileRunning(sqlite3 *db);

} // namespace Backup
