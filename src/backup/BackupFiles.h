#pragma once

// What the backup and restore windows share: the nine slots and their archive names, the
// folders, the floppy setting, the access word, the two logs, the archive list, renaming an
// archive and the free space of the program's drive.
//
// Folders: the data folder is the program folder's "Data" (found whatever its letter case),
// the backup folder its "YEDEK" and the work folder of a run the backup folder's "TEMP".

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Backup {

constexpr int kSlotCount = 9;
// A floppy piece: exactly this many bytes, the last one the remainder.
constexpr qint64 kPieceSize = 1457664;

// Today's slot by the program's clock: Monday 1 ... Sunday 7.
int todaysSlot();
// "YEDEK_" + slot + ".ZIP".
QString archiveName(int slot);

QString dataFolder();
QString backupFolder();
QString workFolder();
// The program folder's common database, whatever the letter case of its name.
QString commonDatabaseFile();
// Empties the work folder, creating it when missing; false with the reason when it cannot be
// made or emptied.
bool prepareWorkFolder(QString *error = nullptr);
// Deletes everything inside the work folder.
void emptyWorkFolder();

// The folder that stands for the floppy drive: Ayarlar.ini [Yedek] DisketKlasoru; "" when it
// is not set (the floppy options are then disabled).
QString floppyFolder();

// The backup access word (gYedekSifresi), compared exactly.
bool accessWordMatches(const QString &typed);

// The logs in the program folder, one double-quoted line each, CR LF, appended.
// YEDEK_AL.LOG: "(dd.MM.yyyy) YEDEK_<n>.ZIP"
bool appendBackupLog(int slot);
// YEDEK_AC.LOG: "(dd.MM.yyyy) <archive path>(<its backup's dd.MM.yyyy HH:mm:ss>)", the time as
// archiveBackupTime reads it (nothing between the brackets when the archive carries none)
bool appendRestoreLog(const QString &archivePath);

// ---- Archive list ---------------------------------------------------------------------------

struct ArchiveFile
{
    QString name;
    qint64 size = 0;
    QDateTime takenAt; // when its backup was taken (archiveBackupTime); invalid when not known
};

// The files of a folder whose names match one of the patterns (case aside), the newest backup
// first, those whose time is not known last.
QList<ArchiveFile> listArchives(const QString &folder, const QStringList &patterns);
// The patterns of the backup list and of the restore list.
QStringList backupListPatterns();
QStringList restoreListPatterns();
// Cells of the list: size "###,###,###" (0 shows empty), date "dd.MM.yyyy HH:mm:ss", and the
// sort key "yyyyMMddHHmmss" (both empty for a time not known).
QString sizeText(qint64 size);
QString dateText(const QDateTime &when);
QString sortKey(const QDateTime &when);

// True when the folder holds a "*.ZIP" or "*.ARJ" file (case aside).
bool findyedekindir(const QString &folder);

enum class RenameResult {
    Unchanged, // same name: nothing to do
    Renamed,
    NameTaken, // a file of the new name is there
    Refused,   // the new name is no plain file name (a path, "..", empty)
    Failed,
};
RenameResult renameArchive(const QString &folder, const QString &oldName, const QString &newName,
                           QString *error = nullptr);

// ---- Free space ---------------------------------------------------------------------------

// Free bytes of the drive that holds the path (64-bit); -1 when it cannot be read.
qint64 GetDiskSpaceFree(const QString &path);
// "Diskteki Boş Yer : " + bytes as "###,###,###,###,###" + " byte."
QString freeSpaceText(qint64 bytes);

} // namespace Backup
