#pragma once

#include "OkuyucuCagrisi.h"

#include <sqlite3.h>

// The test's clock moved by SQLite's work: while it lives, every statement begun and every row
// a statement gives on a connection opened meanwhile counts as a millisecond of work (a real row
// takes about a microsecond, so a wait measured so is a thousand times what a reader would
// wait). A run that reads or writes many rows without serving a reader's calls shows in the
// waits `OkuyucuCagrisi` notes; work outside SQL does not move this clock.
class SqlSaati
{
public:
    explicit SqlSaati(SahteSaat &saat)
    {
        saatim() = &saat;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&tanit));
    }
    ~SqlSaati()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&tanit));
        saatim() = nullptr;
    }
    SqlSaati(const SqlSaati &) = delete;
    SqlSaati &operator=(const SqlSaati &) = delete;

private:
    static SahteSaat *&saatim()
    {
        static SahteSaat *saat = nullptr;
        return saat;
    }
    static int tanit(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &say, nullptr);
        return SQLITE_OK;
    }
    static int say(unsigned, void *, void *, void *)
    {
        if (SahteSaat *saat = saatim())
            saat->ms += 1;
        return 0;
    }
};
