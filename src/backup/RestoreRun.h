#pragma once

// Putting a backup archive back over the program's databases, all or nothing.
//
// The common database and the year's results pool are closed first. The archive is unpacked
// into the work folder, where every entry has been checked before anything is written (see
// unpackDatabases: names, sizes, packing ratio, free room; entries that are not the program's
// databases are left out), and every unpacked file must be a sound, non-empty database of the
// kind its name says: "Sabit.MDB" the common database,
// "<year>/SINAV<nnn>.MDB" an exam, "KAZANIM.MDB" the learning-outcome bank, "YgsSonuc.Mdb" a
// results pool. Only then is a file written outside the work folder.
//
// Before anything is written every target must be replaceable: a file or nothing at its place,
// a folder that takes files, and no other connection using it (SQLite's lock).
//
// The swap is journaled in the program folder (YEDEK_AC.JRN). The journal names every target
// and is written first; each new file is then staged beside its target (<target>.geriyukleme)
// and the target kept as it is (<target>.onceki.geriyukleme, a second name of the same file).
// Once every file is staged the journal is marked as swapping: this is the point after which
// the restore is carried through. The stale SQLite journals of the targets are removed, then
// each staged file is renamed over its target, the kept files and the journal are removed last.
// The journal records for each target what it was: kept beside it (with the kept copy's
// identity) or not there at all.
// When a file cannot be put in place, the journal is marked as undoing and every target replaced
// so far gets its kept file back (one that was not there is removed; one never replaced is left
// as it is), so no set is left mixed. The journal is rewritten as each target is put back: a
// later start acts only on the targets still listed, so nothing is put over, or deleted from,
// work done after the failed restore. A run that is killed before the swapping point is rolled
// back at the next start (staged and kept copies removed, targets as they were), one killed
// after it is finished (or undone, when a file cannot be put in place then), one killed while
// undoing is undone (finishInterruptedRestore), so the databases are always either all as before
// or all as restored. A target the journal neither records as new nor has a kept copy of is
// never deleted or replaced: it is left as it is and named. The journal also records each
// restored file as it went in (identity, size, time of change): an undo never deletes or
// replaces one changed since (work done on it, a new exam at its place); it keeps it under a
// dated name beside the file put back, or leaves a new one where it is, and names it.
//
// An undo that cannot put a file back (another program holds it) is tried again at once; what
// still cannot be put back stays in the journal, and until it is put back the exams are closed
// to writing (core/SinavKapisi) and no new restore starts: each restore, and each start, first
// finishes it. A journal that cannot be read whole (its write cut short by a crash) is kept
// under a dated name; the copies found beside the files show what the undo has to do. Copies
// found with no journal at all are undone the same way, except that nothing says what a replaced
// file was, and the exams were open meanwhile: such a file stays at its place and its kept copy
// goes to a plain dated name beside it; both are named.
//
// Afterwards the work folder is emptied and the common database opened again in every case; an
// exam database that the restored common database does not list (an exam added after the
// backup) is moved aside under a dated name, so a new exam never opens it.

#include "backup/ZipFiles.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace Backup {

struct RestoreResult
{
    enum class Status {
        Restored,
        Refused, // the archive was not taken: every database is as before (error says why;
                 // when a file could not be put in place, the files swapped so far were put back)
        Failed,  // a file could not be put in place (error) and files swapped before it could not
                 // be put back (failedFiles; the next start puts them back) or were left as they
                 // are, not knowing what they were (leftAsIs)
    };
    Status status = Status::Refused;
    QString error;
    QStringList failedFiles; // still the archive's files: they could not be put back
    QStringList notSetAside; // left at their place, their earlier self not yet set aside (no record)
    QStringList leftAsIs;
    QStringList asBefore; // after an undo: the files that are as they were before the restore
    QStringList keptWork; // after an undo: files changed since the swap, kept (what was done)
    QStringList setAside; // exam databases the restored list does not hold, moved aside
    QStringList leftOut;  // entries of the archive that are not the program's databases, not taken
    QString earlier;      // what the finishing of an earlier restore's undo did first ("" none)
};

// The box text of a restore that did not restore (Refused, Failed): what stopped it, and which
// files are as before, which still hold the archive's, which were kept aside.
QString restoreFailureText(const RestoreResult &result);

// The limits of a restore: those of the unpacking, with the free room of the work folder's
// drive when it is not given.
RestoreResult restoreArchive(const QString &archivePath, const Progress &progress = {},
                             UnpackLimits limits = {});

// The file a restored entry replaces: "Sabit.MDB" the common database, "KAZANIM.MDB" the
// learning-outcome bank of the program folder, any other name its path under the data folder
// (existing folders and files matched whatever their letter case).
QString restoreTarget(const QString &entryName);

// Floppy pieces gathered in the work folder: joins them into <work folder>/TEMP.ZIP and
// removes the pieces; "" when nothing could be joined, with the reason in error.
QString joinGatheredPieces(const QString &firstPieceName, int count, QString *error = nullptr);

// ---- Start-up -------------------------------------------------------------------------------

struct RecoveryResult
{
    enum class Outcome {
        Nothing,    // no restore was interrupted
        RolledBack, // it was stopped before the swap, or the swap could not be finished (failedFiles
                    // names the file that stopped it): every database is as it was before
        Finished,   // it was stopped during the swap: every database is as restored
        Incomplete, // some files could not be put back as they were (failedFiles; the journal
                    // stays for them), or were left as they are, what they were before the
                    // restore not being known (leftAsIs)
    };
    Outcome outcome = Outcome::Nothing;
    QStringList failedFiles;
    QStringList leftAsIs;
    QStringList asBefore;      // files an undo put back or found as before
    QStringList keptWork;      // files changed since the swap, kept, each with what was done
    QString unreadableJournal; // a journal that could not be read whole, kept under this name
    QStringList found;         // with it, or with none: the staged and kept copies found beside the files
    bool noJournal = false;    // copies were found with no journal at all
    QStringList keptBoth;      // without a journal: files left at their place, with where what each
                               // was before the restore is kept (its own name stays the file's)
    QStringList unsettled;     // copies left as they are: the journal of their undo could not be written
    QStringList notSetAside;   // without a record: files left at their place whose earlier self beside
                               // them could not be set aside yet (the journal keeps them)
};

// Run at start-up before any database is opened: finishes or rolls back a restore that was
// stopped half way and removes what it left (staged copies, the work folder's content).
RecoveryResult finishInterruptedRestore();
// The box text for a recovery, "" when there is nothing to tell.
QString recoveryMessage(const RecoveryResult &result);
// The lines that name files left as they are, their state before the restore not being known.
QString leftAsIsText(const QStringList &files);

// Test seam: called with a running number at each step of a restore that writes outside the
// work folder (and of the recovery); a kill test ends the process there.
void setRestoreStepHook(std::function<void(int step)> hook);
// Test seam: asked before each file is put at a target's place (a staged file in the swap, a kept
// file in an undo) and before a restored file is removed in an undo; a reason makes that step
// fail as a rename refused by the system would (a file another program holds). Also asked with
// the journal's path before the journal is written: a reason makes the write fail as on a full
// disk.
void setRestoreSwapFault(std::function<QString(const QString &target)> fault);

} // namespace Backup
