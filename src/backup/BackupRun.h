#pragma once

// Making a backup archive: every database of the program is copied as a compacted, consistent
// snapshot into the work folder under its path relative to the data folder ("Sabit.MDB" for
// the common database, "KAZANIM.MDB" for the learning-outcome bank, "<year>/SINAV001.MDB", ...),
// the snapshots are zipped into <work folder>/YEDEK_<n>.ZIP, the archive is checked as the
// restore checks it, and a disk backup then puts that archive over the target folder's archive
// of the slot in one step; a floppy backup cuts it into pieces and writes one piece per disk.

#include "backup/ZipFiles.h"
#include "core/DbFailure.h"

#include <QString>
#include <QStringList>

namespace Backup {

// The archive entry of the learning-outcome bank (KorvenModule::KazanimMDBYolu), at the
// archive's root beside "Sabit.MDB"; a restore puts it back over the bank's file.
inline const QString kOutcomeBankEntry = QStringLiteral("KAZANIM.MDB");

// The databases an archive holds: the common database, the learning-outcome bank when its file
// exists, and every database of the program's names (isProgramDatabase) under the data folder
// outside the backup folder, as (name in the archive, file) pairs. leftOut receives the other
// "*.MDB" files there (case aside): a copy the user made, an old copy of the common database.
// Of files whose names differ only in letter case the archive takes the one of the program's own
// spelling; the others are left out too.
QList<ZipMember> databasesToBackUp(QStringList *leftOut = nullptr);

// The exam files the common database lists that are not there (an exam never opened has no file
// yet): a backup cannot hold them, and says so.
QStringList missingExamFiles();

enum class ArchiveStatus {
    Made,
    SnapshotFailed, // a database could not be copied or is not sound (error names it)
    ZipFailed,      // the archive could not be written
    Unrestorable,   // the archive would not pass the restore's acceptance (error says why)
};

// Snapshots and zips into the work folder (which the caller has prepared); archivePath gets
// <work folder>/YEDEK_<slot>.ZIP once it passes the checks of a restore (verifyArchive with the
// restore's names and limits, every file read through). leftOut receives the files of the data
// folder that were not stored (databasesToBackUp).
ArchiveStatus makeArchive(int slot, QString *archivePath, QString *error, const Progress &progress = {},
                          QStringList *leftOut = nullptr);

// Copies a compacted, consistent snapshot of an SQLite database to target (created or replaced).
// `cause` gets why the source could not be read (core/DbFailure): busy when another connection
// kept it locked, damaged when SQLite found it so or no database.
bool snapshotDatabase(const QString &source, const QString &target, QString *error,
                      DbFailure::Cause *cause = nullptr);

// Why a disk backup cannot put its archive into this folder, as the box tells it ("" when it
// can): the folder is not there, is not a folder, or takes no files. The text says that no backup
// was taken, names the folder and says what to do. Asked before anything is copied.
QString targetFolderFault(const QString &folder);

// The box of a backup that was not taken because of a step of the run itself (the work folder,
// the zip): the reason, what to do, and that the slot's earlier archive is as it was.
QString notTakenText(const QString &reason);

// Puts the archive into the target folder over the slot's earlier archive, in one step. While
// it copies, the work folder notes the target folder (see removeLeftovers). error receives the
// whole box text (targetFolderFault's, or why the archive could not be written there).
bool placeArchive(const QString &archivePath, const QString &targetFolder, QString *error);

// What a backup or restore killed half-way leaves behind, removed at the next start: the work
// folder's snapshots, archive and pieces, and the passing copies (GenelModule::isPassingCopy)
// beside the archives (the backup folder, the folder a disk backup was writing into, the floppy
// folder) and beside the databases (the program folder and the data folder's tree). Answers
// the paths removed.
QStringList removeLeftovers();

// ---- Floppy pieces ------------------------------------------------------------------------

// The name of piece i of k on its disk: "<archive>.<i>", with ".#" after the last one.
QString pieceDiskName(const QString &archiveName, int i, int k);
// Removes the backup pieces ("YEDEK_*.ZIP.*") from the floppy folder; other files stay.
bool clearFloppyPieces(const QString &floppyFolder, QString *error);
// Copies piece i of k from the work folder onto the floppy folder.
bool writeFloppyPiece(const QString &archiveName, int i, int k, const QString &floppyFolder, QString *error);

// Reading pieces back: the first backup piece a disk holds ("" when none), by name order.
QString firstPieceOnDisk(const QString &floppyFolder);

} // namespace Backup
