// Class and institution ranks of the stored scores.

#include "scoring/PuanHesabiModule.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/RunProgress.h"
#include "scoring/PuanTablosu.h"

#include <sqlite3.h>

#include <stdexcept>

namespace PuanHesabiModule {

// Ranks the exam selected by gSinavID within class and institution, handing the open database to
// the overload below, which reads, ranks and writes back. That overload's status is dropped here,
// and nothing happens when no database opens.
void PuanSiralamasi(RunProgress *progress)
{
    std::unique_ptr<Db> db = SinavAc();
    if (db)
        PuanSiralamasi(*db, progress);
}

RunStatus PuanSiralamasi(Db &db, RunProgress *progress)
{
    bool tamam = true;
    try {
        PuanTablosu tablo;
        tablo.ogrencileriOku(db);
        // Needs the students loaded first: each score row is tied to one by binary search, and
        // rows without a match are skipped.
        tablo.puanlariOku(db);
        tamam = tablo.sirala(progress);
        // Begun after the ranking, so the transaction spans the writes alone.
        Transaction tx(db);
        if (!tx.isActive())
            throw std::runtime_error(db.lastError().toStdString());
        // Also runs after a stop: rows not reached keep their old ranks, and the commit still
        // follows before Stopped is returned.
        tablo.yaz(db, progress);
        if (!tx.commit())
            throw std::runtime_error(db.lastError().toStdString());
        if (progress)
            progress->end();
    } catch (const std::exception &e) {
        if (progress)
            progress->end();
        const QString tag = QStringLiteral("frmPuanHesaplama.PuanSiralamasi");
        const long code = sqlite3_errcode(db.handle());
        Genel_Ayarlar::HataBildir(
            code, Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), tag, code), tag, true);
        return RunStatus::Failed;
    }
    return tamam ? RunStatus::Done : RunStatus::Stopped;
}

} // namespace PuanHesabiModule
