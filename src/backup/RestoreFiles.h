#pragma once

// File steps of a restore: a database held from the check to the swap, writing a file through to
// the disk, renaming over a file, the SQLite journals beside a database, and a folder's entry
// whatever its letter case.

#include <QString>

struct sqlite3;

namespace Backup {

// A database a restore replaces, held under SQLite's exclusive lock through a connection of its
// own from the check that no one uses it until its swap is over: another desk's write either ended
// before the hold (the file kept aside holds it) or waits, and once the archive's file is at the
// place SQLite refuses it (the file moved: SQLITE_READONLY_DBMOVED), so no desk is told a write
// went in that the swap removed. The file is SQLite's alone meanwhile: a descriptor of our own
// closed on it would drop the hold (POSIX locks belong to the process and the file).
class HeldDatabase
{
public:
    HeldDatabase() = default;
    ~HeldDatabase() { release(); }
    HeldDatabase(const HeldDatabase &) = delete;
    HeldDatabase &operator=(const HeldDatabase &) = delete;
    HeldDatabase(HeldDatabase &&other) noexcept;
    HeldDatabase &operator=(HeldDatabase &&other) noexcept;

    // Takes the file's exclusive lock, waiting `waitMs` for another connection's to go; a journal
    // a dead writer left is played back first. "" or the reason another connection keeps it busy. Nothing at
    // the path, or a file SQLite cannot take (a damaged one, which no one can write either), is not held and
    // not refused: a restore is meant to replace it.
    QString take(const QString &path, int waitMs = 0);
    bool held() const { return m_db != nullptr; }
    // Copies the held file as it is, byte for byte, into a new file `to`, read through the holding
    // connection's own file. "" or the reason.
    QString copyTo(const QString &to) const;
    // Lets the lock go: a write that waited for it then finds the file moved, or, after an undo,
    // the file back at its place.
    void release();

private:
    sqlite3 *m_db = nullptr;
};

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
