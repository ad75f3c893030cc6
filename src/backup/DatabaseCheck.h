#pragma once

// What a database of an archive must be, shared by the backup (before a file goes in) and the
// restore (before a file comes back): a name of a known kind at its place, and a sound,
// non-empty SQLite database with the tables of that kind. Files of other names are the user's
// own (a copy made in a file manager, a file of an earlier version): the backup leaves them out
// and the restore does not take them. A backup never stores what a restore would refuse, so a
// slot's archive can always be restored whole.

#include "core/DbFailure.h"

#include <QString>

namespace Backup {

enum class DatabaseKind {
    Common,   // "Sabit.MDB" at the archive's root
    Outcomes, // "KAZANIM.MDB" at the archive's root
    Exam,     // "<year>/SINAV<nnn>.MDB", also an exam file set aside ("<year>/SINAV<nnn>_<date>.MDB")
    Pool,     // "<year>/YgsSonuc.Mdb"
    Unknown,  // any other name: neither stored nor restored
};

// The kind of an archive entry (its path relative to the data folder, "/" between folders,
// letter case aside).
DatabaseKind databaseKind(const QString &entryName);

// Whether an archive entry is one of this program's databases (a name of a known kind): the
// entries a backup stores and a restore takes.
bool isProgramDatabase(const QString &entryName);

// "" when the file is a sound, non-empty SQLite database (SQLite's quick_check) holding the
// tables a database of this kind cannot be without; the reason in Turkish otherwise, a failure of
// SQLite's with its code. `cause` gets the failure's cause (core/DbFailure): damaged for a file
// SQLite finds damaged or no database, busy for one another connection keeps locked.
QString checkDatabase(const QString &path, DatabaseKind kind, DbFailure::Cause *cause = nullptr);

} // namespace Backup
