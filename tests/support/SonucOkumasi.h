#pragma once

// What the screen shows as a press begins to read every stored result of the exam (the results'
// digest, DigerSinavlar: a whole school's rows, a second or more): the title of the progress
// window standing then (empty when none stands), and whatever `bak` notes (the window's controls).
// Seen at the first statement that reads them on a connection opened while this lives, on the
// thread that runs it (the window thread). A connection takes one trace: nothing else that traces
// SQLite's statements (IlerlemeSirasi, SqlSaati) may live beside it.

#include "core/Db.h"
#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QLabel>
#include <QString>

#include <sqlite3.h>

#include <cstring>
#include <functional>

// A commit that changes nothing a result rests on (the file's user version, each time another):
// the file's stamp moves, so a press reads the results afresh. A row written as it was is no
// commit SQLite writes.
inline bool baskaBirYazim(Db &db)
{
    static int surum = 0;
    return db.exec(QStringLiteral("PRAGMA user_version = %1").arg(++surum));
}

class SonucOkumasi
{
public:
    // `deyim`: a part of the statement watched for (by default the digest's first, which reads
    // every score row with its ranks; the exam's state read afresh begins with "SELECT EXISTS
    // (SELECT 1 FROM Puanlar)").
    explicit SonucOkumasi(
        std::function<void()> bak = {},
        const char *deyim = "SELECT OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum FROM Puanlar")
        : m_bak(std::move(bak))
        , m_deyim(deyim)
    {
        simdiki() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&tanit));
    }
    ~SonucOkumasi()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&tanit));
        simdiki() = nullptr;
    }
    SonucOkumasi(const SonucOkumasi &) = delete;
    SonucOkumasi &operator=(const SonucOkumasi &) = delete;

    bool okundu = false; // the reading began
    QString pencere;     // the progress window's title as it began; empty: none stood

private:
    static SonucOkumasi *&simdiki()
    {
        static SonucOkumasi *s = nullptr;
        return s;
    }
    static int tanit(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &basladi, nullptr);
        return SQLITE_OK;
    }
    static int basladi(unsigned, void *, void *, void *x)
    {
        SonucOkumasi *s = simdiki();
        if (!s || s->okundu || !std::strstr(static_cast<const char *>(x), s->m_deyim))
            return 0;
        s->okundu = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<frmIslem *>(w); f && f->isVisible())
                s->pencere = f->lblBaslik->text();
        if (s->m_bak)
            s->m_bak();
        return 0;
    }

    std::function<void()> m_bak;
    const char *m_deyim;
};
