#pragma once

// When a backup was taken, as its archive carries it. The backup writes its time into the
// archive (the archive's comment, and every file's time inside it), so a copy of the archive
// made later, moved or restored from another disk still tells when its data was taken; the
// archive file's own modification time never stands for it.

#include <QDateTime>
#include <QString>

namespace Backup {

// The comment the backup writes into an archive: "YEDEK ZAMANI " and the time in ISO form with
// its offset from UTC.
QString backupStamp(const QDateTime &takenAt);

// When the backup in this file was taken, read from the file itself:
// 1. the backup's stamp at the archive's end (a whole archive, or the last floppy piece, which
//    holds the end of it);
// 2. else the newest time of the files it holds (archives made before the stamp: their files
//    were copied for the backup, so the newest of them is when it ended);
// 3. else the time of the first file at its start (the first floppy piece);
// an invalid QDateTime when the file carries none of them (not a ZIP archive, a middle piece,
// damaged): it is then shown without a date, never with the file's own time.
QDateTime archiveBackupTime(const QString &path);

} // namespace Backup
