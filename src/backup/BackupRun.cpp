#include "backup/BackupRun.h"

#include "backup/BackupFiles.h"
#include "core/Db.h"
#include "core/GenelModule.h"
#include "core/Globals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

namespace Backup {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool isPieceName(const QString &name)
{
    static const QRegularExpression piece(QStringLiteral("^YEDEK_[^/]*\\.ZIP\\.[0-9]+(\\.#)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return piece.match(name).hasMatch();
}

} // namespace

QList<ZipMember> databasesToBackUp()
{
    QList<ZipMember> members{{QStringLiteral("Sabit.MDB"), commonDatabaseFile()}};
    const QString data = dataFolder();
    const QString backup = QDir::cleanPath(backupFolder());
    const QDir dataDir(data);
    QList<ZipMember> found;
    QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.endsWith(u".MDB", Qt::CaseInsensitive))
            continue;
        if (QDir::cleanPath(file).startsWith(backup + u'/'))
            continue; // the archives' own folder with its work folder
        const QString name = dataDir.relativeFilePath(file);
        // An old copy of the common database in the data folder would stand in the archive
        // where the common database itself stands.
        if (name.compare(u"Sabit.MDB", Qt::CaseInsensitive) == 0)
            continue;
        found.append({name, file});
    }
    std::sort(found.begin(), found.end(),
              [](const ZipMember &a, const ZipMember &b) { return a.name < b.name; });
    return members + found;
}

bool snapshotDatabase(const QString &source, const QString &target, QString *error)
{
    Db from;
    if (!from.open(source, Db::OpenMode::ReadOnly)) {
        setError(error, source + QStringLiteral(": ") + from.lastError());
        return false;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    Db to;
    if (!to.open(target, Db::OpenMode::ReadWriteCreate)) {
        setError(error, target + QStringLiteral(": ") + to.lastError());
        return false;
    }
    // The copy reads the source under one read lock, so it holds what was committed when it
    // started: a transaction another connection has open is not in it.
    sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup) {
        setError(error, source + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(to.handle())));
        return false;
    }
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 50; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(100);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        setError(error, source + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

ArchiveStatus makeArchive(int slot, QString *archivePath, QString *error, const Progress &progress)
{
    const QString work = workFolder();
    QList<ZipMember> snapshots;
    const QList<ZipMember> databases = databasesToBackUp();
    for (const ZipMember &db : databases) {
        const QString copy = work + u'/' + db.name;
        if (!snapshotDatabase(db.sourcePath, copy, error))
            return ArchiveStatus::SnapshotFailed;
        snapshots.append({db.name, copy});
    }
    const QString zip = work + u'/' + archiveName(slot);
    if (!writeZip(zip, snapshots, error, progress))
        return ArchiveStatus::ZipFailed;
    if (archivePath)
        *archivePath = zip;
    return ArchiveStatus::Made;
}

bool placeArchive(const QString &archivePath, const QString &targetFolder, QString *error)
{
    const QString target = QDir(targetFolder).filePath(QFileInfo(archivePath).fileName());
    if (QDir::cleanPath(target) == QDir::cleanPath(archivePath))
        return true;
    if (!QFileInfo(targetFolder).isDir()) {
        setError(error, targetFolder + QStringLiteral(" klasörü bulunamadı."));
        return false;
    }
    const QString why = GenelModule::replaceFile(archivePath, target);
    if (!why.isEmpty()) {
        setError(error, target + QStringLiteral(": ") + why);
        return false;
    }
    return true;
}

QString pieceDiskName(const QString &archiveName, int i, int k)
{
    return archiveName + u'.' + QString::number(i) + (i == k ? QStringLiteral(".#") : QString());
}

bool clearFloppyPieces(const QString &floppyFolder, QString *error)
{
    const QDir dir(floppyFolder);
    if (floppyFolder.isEmpty() || !dir.exists()) {
        setError(error, floppyFolder + QStringLiteral(" bulunamadı."));
        return false;
    }
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (isPieceName(name) && !QFile::remove(dir.filePath(name))) {
            setError(error, dir.filePath(name) + QStringLiteral(" silinemedi."));
            return false;
        }
    }
    return true;
}

bool writeFloppyPiece(const QString &archiveName, int i, int k, const QString &floppyFolder, QString *error)
{
    const QString piece = workFolder() + u'/' + archiveName + u'.' + QString::number(i);
    if (floppyFolder.isEmpty() || !QFileInfo(floppyFolder).isDir()) {
        setError(error, floppyFolder + QStringLiteral(" bulunamadı."));
        return false;
    }
    const QString why =
        GenelModule::replaceFile(piece, QDir(floppyFolder).filePath(pieceDiskName(archiveName, i, k)));
    setError(error, why);
    return why.isEmpty();
}

QString firstPieceOnDisk(const QString &floppyFolder)
{
    if (floppyFolder.isEmpty())
        return {};
    const QStringList names = QDir(floppyFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (isPieceName(name))
            return name;
    }
    return {};
}

} // namespace Backup
