/*
 * Makes, completes and opens the results database of the year gYil. YgsSonucAc first runs
 * YgsSonucDosyaHazirla, which creates a missing file and works through a connection of its own,
 * then opens the lasting one. g_pool owns that connection and gYgsSonucVeritabani points at it.
 * The path is worked out from gYil at each call, so a pool already open stays on its old file when
 * the year changes.
 */
#include "core/YgsSonucModule.h"

#include "core/DAOModule.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/Schema.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace YgsSonucModule {

namespace {
std::unique_ptr<Db> g_pool; // owner of gYgsSonucVeritabani

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

QString YgsSonucYolu()
{
    return gProgramYolu + QStringLiteral("/Data/") + QString::number(gYil) + QStringLiteral("/YgsSonuc.Mdb");
}

bool YgsSonucVeritabaniOlustur(QString *error)
{
    const QString path = YgsSonucYolu();
    // Built under a side name and renamed once its table stands, so no half-made file lies at the
    // pool's path.
    const QString tmp = path + QStringLiteral(".yeni");
    QFile::remove(tmp);
    {
        // This block ends the connection before the rename, since Windows may refuse to rename an
        // open file.
        Db db;
        if (!db.open(tmp, Db::OpenMode::ReadWriteCreate))
            return fail(error, Genel_Ayarlar::VeritabaniHatasi(db, QStringLiteral("YgsSonucDosyaHazirla")));
        if (!Schema::createPoolTable(db)) {
            // The reason is read from db before it is closed.
            const QString why = Genel_Ayarlar::VeritabaniHatasi(db, QStringLiteral("YgsSonucDosyaHazirla"));
            db.close();
            QFile::remove(tmp);
            return fail(error, why);
        }
    }
    // QFile::rename does not overwrite: it fails if a file already stands at path.
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        return fail(error, QStringLiteral("Dosya yazılamadı: %1").arg(path));
    }
    return true;
}

bool YgsSonucDosyaHazirla(QString *error)
{
    const QString path = YgsSonucYolu();
    GenelModule::KlasorOlustur(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path) && !YgsSonucVeritabaniOlustur(error))
        return false;
    Db db;
    if (!db.open(path, Db::OpenMode::ReadWrite))
        return fail(error, Genel_Ayarlar::VeritabaniHatasi(db, QStringLiteral("YgsSonucDosyaHazirla")));
    // A file that is there without its table (left empty by a tool or a copy) gets the table;
    // one that is no database is reported here rather than at the first row read from it.
    const bool hasTable = db.tableExists(QStringLiteral("YgsSonuc"));
    if (!db.ok() || (!hasTable && !Schema::createPoolTable(db)))
        return fail(error, Genel_Ayarlar::VeritabaniHatasi(db, QStringLiteral("YgsSonucDosyaHazirla")));
    if (!DAOModule::AlanVarmi(&db, QStringLiteral("YgsSonuc"), QStringLiteral("OsymSifre")))
        DAOModule::AlanEkle(&db, QStringLiteral("YgsSonuc"), QStringLiteral("OsymSifre"), DAOModule::dbText,
                            14, false, false);
    return true;
}

bool YgsSonucAc()
{
    if (!YgsSonucDosyaHazirla())
        return false;
    // Opened in a local first, so a failure leaves the pool already held untouched.
    auto db = std::make_unique<Db>();
    if (!db->open(YgsSonucYolu(), Db::OpenMode::ReadWrite))
        return false;
    g_pool = std::move(db);
    gYgsSonucVeritabani = g_pool.get();
    return true;
}

void YgsSonucKapat()
{
    // Done before the reset, which frees the Db the global points at.
    if (gYgsSonucVeritabani == g_pool.get())
        gYgsSonucVeritabani = nullptr;
    g_pool.reset();
}

} // namespace YgsSonucModule
