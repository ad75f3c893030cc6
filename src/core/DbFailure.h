#pragma once

// Why SQLite refused a file or a statement, in the user's words. The one rule that tells a busy
// file (another connection, of another program or of a run of this one, holds its lock) from a
// damaged one and from every other cause, by SQLite's result codes: every opener and every check
// that names a database's failure asks it, so a file that is only locked is never called damaged,
// and nobody restores a backup over good data because of it.

#include <QString>

class Db;

namespace DbFailure {

enum class Cause {
    None,    // no failure
    Busy,    // SQLITE_BUSY, SQLITE_LOCKED and their extended codes: the file is in use
    Damaged, // SQLITE_NOTADB, SQLITE_CORRUPT: not a database, or a damaged one
    Other,   // the rest (disk, opening, access, memory, ...), each named by reason()
};

// An SQLite result code (primary or extended) as a cause; 0 is no failure.
Cause cause(int sqliteCode);

// The same code as a reason in a few lower-case words, for a line of the form "file: reason";
// "" when it is no failure.
QString reason(int sqliteCode);

// A connection's last failure as such a reason: SQLite's code in Turkish; a failure that was
// none of SQLite's keeps the connection's own text, which is Turkish (a file not open, a
// refused write).
QString reason(const Db &db);

// The sentence for a busy database: that it is in use, and what to do.
QString busySentence();

// The sentence that ends an opener's box when the file at `path` could not be opened or read on
// `db`: busy, damaged, missing or whatever else its failure was.
QString fileSentence(const Db &db, const QString &path);

} // namespace DbFailure
