#pragma once

#include "OkuyucuCagrisi.h"

#include <sqlite3.h>

#include <atomic>
#include <thread>

// The test's clock moved by SQLite's work on the window thread: while it lives, every statement
// begun and every row a statement gives, on a connection opened meanwhile, by the thread that made
// it counts as a millisecond of work (a real row takes about a microsecond, so a wait measured so
// is a thousand times what a reader would wait). A run that reads or writes many rows without
// serving a reader's calls shows in the waits `OkuyucuCagrisi` notes; work outside SQL does not
// move this clock. Nor does SQL another thread runs (a run's commit and a table cleared whole,
// RunPacing::servingWhile; the result spreadsheet's row makers): the window thread answers the
// calls meanwhile, so it keeps none waiting, and counted at whatever moment that thread came to
// it, it would make a wait measured across it a matter of how the two threads were scheduled.
class SqlSaati
{
public:
    explicit SqlSaati(SahteSaat &saat)
    {
        saatim().store(&saat);
        isParcacigim().store(std::this_thread::get_id());
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&tanit));
    }
    ~SqlSaati()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&tanit));
        isParcacigim().store({});
        saatim().store(nullptr);
    }
    SqlSaati(const SqlSaati &) = delete;
    SqlSaati &operator=(const SqlSaati &) = delete;

private:
    static std::atomic<SahteSaat *> &saatim()
    {
        static std::atomic<SahteSaat *> saat{nullptr};
        return saat;
    }
    // The thread whose statements count: only it reaches the clock, so another thread's statement
    // never reaches a clock that thread is dropping.
    static std::atomic<std::thread::id> &isParcacigim()
    {
        static std::atomic<std::thread::id> is;
        return is;
    }
    static int tanit(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &say, nullptr);
        return SQLITE_OK;
    }
    static int say(unsigned, void *, void *, void *)
    {
        if (isParcacigim().load() != std::this_thread::get_id())
            return 0;
        if (SahteSaat *saat = saatim().load())
            saat->ms += 1;
        return 0;
    }
};
