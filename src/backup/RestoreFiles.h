#pragma once

// File steps of a restore: writing a file through to the disk, renaming over a file, the SQLite
// journals beside a database, and a folder's entry whatever its letter case.

#include <QString>

namespace Backup {

// Writes what the kernel holds of a file (or folder) to the disk, so a journal or a staged copy
// is there whole after a power cut too.
void syncPath(const QString &path);
// Renames `from` over `to`; false with the system's reason when it cannot.
bool renameOver(const QString &from, const QString &to, QString *why);
// A journal left beside a replaced database belongs to the file that was there; SQLite would
// play it back into the restored one.
void removeJournals(const QString &database);
// The entry of a folder with this name whatever its letter case; the name as given when there
// is none.
QString matchCase(const QString &folder, const QString &name);

} // namespace Backup
