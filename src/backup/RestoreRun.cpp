#include "backup/RestoreRun.h"

#include "backup/BackupFiles.h"
#include "core/Db.h"
#include "core/GenelModule.h"
#include "core/KorvenModule.h"
#include "core/YgsSonucModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Backup {

namespace {

// A sound SQLite database: it opens and its own check passes.
bool isSoundDatabase(const QString &path, QString *error)
{
    Db db;
    if (!db.open(path, Db::OpenMode::ReadOnly)) {
        *error = db.lastError();
        return false;
    }
    const QVariant check = db.scalar(QStringLiteral("PRAGMA quick_check"));
    if (check.toString() != u"ok") {
        *error = db.ok() ? check.toString() : db.lastError();
        return false;
    }
    return true;
}

// The entry of a folder with this name whatever its letter case; the name as given when there
// is none.
QString matchCase(const QString &folder, const QString &name)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

// A journal left beside a replaced database belongs to the file that was there; SQLite would
// play it back into the restored one.
void removeJournals(const QString &database)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(database + QLatin1String(suffix));
}

RestoreResult finish(RestoreResult result)
{
    emptyWorkFolder();
    KorvenModule::OpenSabitMDB();
    return result;
}

} // namespace

QString restoreTarget(const QString &entryName)
{
    if (entryName.compare(u"Sabit.MDB", Qt::CaseInsensitive) == 0)
        return commonDatabaseFile();
    QString path = dataFolder();
    const QStringList parts = entryName.split(u'/');
    for (const QString &part : parts)
        path += u'/' + matchCase(path, part);
    return path;
}

RestoreResult restoreArchive(const QString &archivePath, const Progress &progress)
{
    KorvenModule::CloseSabitMDB();
    YgsSonucModule::YgsSonucKapat();

    RestoreResult result;
    const QString work = workFolder();
    QStringList files;
    if (!unpackDatabases(archivePath, work, &files, &result.error, progress))
        return finish(result);
    for (const QString &file : std::as_const(files)) {
        QString why;
        if (!isSoundDatabase(work + u'/' + file, &why)) {
            result.error = file + QStringLiteral(": ") + why;
            return finish(result);
        }
    }

    // The common database first, then the data folder's files in name order.
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const bool aCommon = a.compare(u"Sabit.MDB", Qt::CaseInsensitive) == 0;
        const bool bCommon = b.compare(u"Sabit.MDB", Qt::CaseInsensitive) == 0;
        return aCommon != bCommon ? aCommon : a < b;
    });
    for (const QString &file : std::as_const(files)) {
        const QString target = restoreTarget(file);
        GenelModule::KlasorOlustur(QFileInfo(target).absolutePath());
        const QString why = GenelModule::replaceFile(work + u'/' + file, target);
        if (!why.isEmpty()) {
            result.failedFiles.append(target + QStringLiteral(" (") + why + u')');
            continue;
        }
        removeJournals(target);
    }
    result.status =
        result.failedFiles.isEmpty() ? RestoreResult::Status::Restored : RestoreResult::Status::Failed;
    return finish(result);
}

QString joinGatheredPieces(const QString &firstPieceName, int count, QString *error)
{
    const QString work = workFolder();
    const QString joined = work + QStringLiteral("/TEMP.ZIP");
    QFile::remove(joined);
    QString why;
    if (firstPieceName.isEmpty())
        why = QStringLiteral("Disketlerde yedek parçası bulunamadı.");
    else if (count < 1)
        why = QStringLiteral("Son disketteki parçanın adından parça sayısı okunamadı.");
    else if (joinPieces(joined, work + u'/' + firstPieceName, count, &why) && QFileInfo(joined).size() == 0)
        why = QStringLiteral("Birleştirilen yedek boş.");
    if (!why.isEmpty()) {
        QFile::remove(joined);
        if (error)
            *error = why;
    }
    const QStringList names = QDir(work).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.compare(u"TEMP.ZIP", Qt::CaseInsensitive) != 0)
            QFile::remove(work + u'/' + name);
    }
    return QFileInfo(joined).isFile() ? joined : QString();
}

} // namespace Backup
