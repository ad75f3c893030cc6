/*
 * Works out where the backup's folders, archives and logs lie, and lists, renames and dates the
 * archives for the rest of the backup code. Paths are built from gProgramYolu at each call and
 * nothing is cached, so that global must be set first. Folder names are looked up on disk level by
 * level, each result being the parent of the next. An archive's date comes from archiveBackupTime
 * and feeds the list's order, its date cell and the restore log.
 */
#include "backup/BackupFiles.h"

#include "backup/ArchiveTime.h"
#include "backup/Reasons.h"
#include "core/Clock.h"
#include "core/Cp1254.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenStartup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace Backup {

namespace {

// The entry of a folder with this name whatever its letter case; the name as given when the
// folder holds none.
QString childFolder(const QString &parent, const QString &name)
{
    // The folder is listed rather than probed, since a file system that tells letter case apart
    // would miss "DATA" when asked for "Data".
    const QStringList entries = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return parent + u'/' + entry;
    }
    // A folder not there yet still gets a usable path, so a caller can create it or name it in a
    // message.
    return parent + u'/' + name;
}

bool appendLine(const QString &file, const QString &text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QString quoted = u'"' + text + QStringLiteral("\"\r\n");
    const QByteArray line = Cp1254::encode(quoted);
    // The flush hands Qt's buffer to the system, so a write that fails there shows in the result
    // too.
    return f.write(line) == line.size() && f.flush();
}

QString today()
{
    return formatDate(Clock::today());
}

} // namespace

int todaysSlot()
{
    // Qt numbers the weekdays Monday 1 ... Sunday 7, as the slots are.
    return Clock::today().dayOfWeek();
}

QString archiveName(int slot)
{
    return QStringLiteral("YEDEK_") + QString::number(slot) + QStringLiteral(".ZIP");
}

QString dataFolder()
{
    return childFolder(gProgramYolu, QStringLiteral("Data"));
}

QString backupFolder()
{
    return childFolder(dataFolder(), QStringLiteral("YEDEK"));
}

QString workFolder()
{
    // With "DATA/yedek" on disk and no work folder yet, the result is gProgramYolu +
    // "/DATA/yedek/TEMP".
    return childFolder(backupFolder(), QStringLiteral("TEMP"));
}

QString commonDatabaseFile()
{
    const QStringList names = QDir(gProgramYolu).entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.compare(u"Sabit.mdb", Qt::CaseInsensitive) == 0)
            return gProgramYolu + u'/' + name;
    }
    return gProgramYolu + QStringLiteral("/Sabit.mdb");
}

bool prepareWorkFolder(QString *error)
{
    const QString folder = workFolder();
    const QFileInfo fi(folder);
    // isDir() follows links, so a link to a folder would pass it; a dangling link fails exists().
    // Both are caught by isSymLink(), before anything is deleted.
    if (fi.isSymLink() || (fi.exists() && !fi.isDir())) {
        // A work folder that is not a folder of its own would unpack elsewhere.
        if (error)
            *error = folder + QStringLiteral(" bir klasör değil.");
        return false;
    }
    if (fi.isDir())
        GenelModule::KlasorIceriginiSil(folder);
    else
        GenelModule::KlasorOlustur(folder);
    // Success is judged by the folder's state afterwards: one hidden or locked file left behind is
    // enough to fail.
    const QDir dir(folder);
    if (!dir.exists()
        || !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (error)
            *error = folder + QStringLiteral(" klasörü boşaltılamadı.");
        return false;
    }
    return true;
}

void emptyWorkFolder()
{
    GenelModule::KlasorIceriginiSil(workFolder());
}

QString floppyFolder()
{
    // A setting of blanks counts as not set, because of the trim.
    return GenelModule::IniOkuYaz(QStringLiteral("GET"), KorvenModule::AyarDosyasi(), QStringLiteral("Yedek"),
                                  QStringLiteral("DisketKlasoru"))
        .trimmed();
}

bool accessWordMatches(const QString &typed)
{
    // With no access word set nothing matches; without the first test an empty entry would.
    return !gYedekSifresi.isEmpty() && typed == gYedekSifresi;
}

bool appendBackupLog(int slot)
{
    return appendLine(gProgramYolu + QStringLiteral("/YEDEK_AL.LOG"),
                      u'(' + today() + QStringLiteral(") ") + archiveName(slot));
}

bool appendRestoreLog(const QString &archivePath)
{
    // The time is read from the archive at this moment, so the file must still be at that path.
    return appendLine(gProgramYolu + QStringLiteral("/YEDEK_AC.LOG"),
                      u'(' + today() + QStringLiteral(") ") + archivePath + u'('
                          + dateText(archiveBackupTime(archivePath)) + u')');
}

// ---- Archive list ---------------------------------------------------------------------------

QList<ArchiveFile> listArchives(const QString &folder, const QStringList &patterns)
{
    QList<ArchiveFile> files;
    QDir dir(folder);
    // QDir takes an empty path for the current directory, so exists() alone would list the wrong
    // folder.
    if (folder.isEmpty() || !dir.exists())
        return files;
    dir.setNameFilters(patterns);
    // Name filters match without regard to case.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &fi : entries)
        files.append({fi.fileName(), fi.size(), archiveBackupTime(fi.filePath())});
    // An unknown time has an empty key, which is below any digits and so ends up last. Equal keys
    // keep the name order of the listing, as the sort is stable.
    std::stable_sort(files.begin(), files.end(), [](const ArchiveFile &a, const ArchiveFile &b) {
        return sortKey(a.takenAt) > sortKey(b.takenAt);
    });
    return files;
}

QStringList backupListPatterns()
{
    return {QStringLiteral("*.arj"), QStringLiteral("*.zip")};
}

QStringList restoreListPatterns()
{
    // Of a three-piece set, ".1" and ".3.#" are listed and ".2" is not; a single piece, ".1.#",
    // matches through "*.#".
    return backupListPatterns() << QStringLiteral("*.1") << QStringLiteral("*.#");
}

QString sizeText(qint64 size)
{
    // An empty archive shows an empty cell, as the pattern has no fixed digit.
    if (size == 0)
        return {};
    return Format(double(size), u"###,###,###");
}

QString dateText(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString sortKey(const QDateTime &when)
{
    // Fixed width with the largest unit first makes text order time order: "20240305090000" is
    // above "20231231235959".
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

bool findyedekindir(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return std::any_of(names.cbegin(), names.cend(), [](const QString &n) {
        return n.endsWith(u".zip", Qt::CaseInsensitive) || n.endsWith(u".arj", Qt::CaseInsensitive);
    });
}

RenameResult renameArchive(const QString &folder, const QString &oldName, const QString &newName,
                           QString *error)
{
    const QString from = oldName.trimmed();
    const QString to = newName.trimmed();
    if (to == from)
        return RenameResult::Unchanged;
    // The name is typed into the list: it names a file of the backup folder and nothing else.
    if (to.isEmpty() || to == u"." || to == u".." || to.contains(u'/') || to.contains(u'\\')
        || from.contains(u'/') || from.contains(u'\\') || from == u"..")
        return RenameResult::Refused;
    const QDir dir(folder);
    // exists() is false for a dangling link, so the link test keeps its name from counting as
    // free.
    if (QFileInfo::exists(dir.filePath(to)) || QFileInfo(dir.filePath(to)).isSymLink())
        return RenameResult::NameTaken;
    QFile file(dir.filePath(from));
    if (!file.rename(dir.filePath(to))) {
        if (error)
            *error = dir.filePath(from) + QStringLiteral(": ") + systemReason(file.errorString());
        return RenameResult::Failed;
    }
    return RenameResult::Renamed;
}

// ---- Free space ---------------------------------------------------------------------------

qint64 GetDiskSpaceFree(const QString &path)
{
    const QStorageInfo storage(path);
    // A full drive gives 0, so -1 keeps a failed reading apart from it.
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

QString freeSpaceText(qint64 bytes)
{
    return QStringLiteral("Diskteki Boş Yer : ") + Format(double(bytes), u"###,###,###,###,###")
           + QStringLiteral(" byte.");
}

} // namespace Backup
