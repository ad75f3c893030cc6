#pragma once

// Putting a backup archive back over the program's databases.
//
// The common database and the year's results pool are closed first. The archive is unpacked
// into the work folder, where every entry has been checked before anything is written (see
// unpackDatabases) and every unpacked file must open as a sound database; only then is a file
// written outside the work folder. Each file then replaces its namesake in one step (a copy
// beside the target renamed over it): "Sabit.MDB" the common database, the rest their paths
// under the data folder; files the archive does not hold stay. The work folder is emptied and
// the common database opened again in every case.

#include "backup/ZipFiles.h"

#include <QString>
#include <QStringList>

namespace Backup {

struct RestoreResult
{
    enum class Status {
        Restored,
        Refused, // the archive was not taken: nothing was written outside the work folder
        Failed,  // some files could not be replaced (failedFiles); each database is whole
    };
    Status status = Status::Refused;
    QString error;
    QStringList failedFiles;
};

RestoreResult restoreArchive(const QString &archivePath, const Progress &progress = {});

// The file a restored entry replaces: "Sabit.MDB" the common database, any other name its
// path under the data folder (existing folders and files matched whatever their letter case).
QString restoreTarget(const QString &entryName);

// Floppy pieces gathered in the work folder: joins them into <work folder>/TEMP.ZIP and
// removes the pieces; "" when nothing could be joined, with the reason in error.
QString joinGatheredPieces(const QString &firstPieceName, int count, QString *error = nullptr);

} // namespace Backup
