// Class and institution ranks of the stored scores.

#include "scoring/PuanHesabiModule.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "scoring/PuanTablosu.h"

#include <sqlite3.h>

#include <stdexcept>

namespace PuanHesabiModule {

void PuanSiralamasi(RunProgress *progress)
{
    std::unique_ptr<Db> db = SinavAc();
    if (db)
        PuanSiralamasi(*db, progress);
}

bool PuanSiralamasi(Db &db, RunProgress *progress)
{
    try {
        PuanTablosu tablo;
        tablo.ogrencileriOku(db);
        tablo.puanlariOku(db);
        tablo.sirala(progress);
        Transaction tx(db);
        if (!tx.isActive())
            throw std::runtime_error(db.lastError().toStdString());
        tablo.yaz(db);
        if (!tx.commit())
            throw std::runtime_error(db.lastError().toStdString());
    } catch (const std::exception &e) {
        const QString tag = QStringLiteral("frmPuanHesaplama.PuanSiralamasi");
        const long code = sqlite3_errcode(db.handle());
        Genel_Ayarlar::HataGoster(
            code, Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), tag, code), tag, true);
        return false;
    }
    return true;
}

} // namespace PuanHesabiModule
