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
    Moved,   // SQLITE_READONLY_DBMOVED: another file was put at the connection's file's place (a
             // backup restored) while it held or waited for it; nothing of the write went in
    Other,   // the rest (disk, opening, access, memory, ...), each named by reason()
};

// An SQLite result code (primary or extended) as a cause; 0 is no failure.
Cause cause(int sqliteCode);

// The same code as a reason in a few lower-case words, for a line of the form "file: reason";
// "" when it is no failure.
QString reason(int sqliteCode);

// The same reason with SQLite's code after it, "veritabanı dosyası bozuk (hata kodu 11)", for a
// line that names a file's failure where no error box shows the code.
QString reasonWithCode(int sqliteCode);

// SQLite's primary result code of a failure known only by its text (a connection's last error
// handed on as words): the code whose own English text SQLite's message holds; 0 when it holds
// none (a failure that was not SQLite's, or one given in the program's words).
int code(const QString &sqliteMessage);

// A connection's last failure as such a reason: SQLite's code in Turkish; a failure that was
// none of SQLite's keeps the connection's own text, which is Turkish (a file not open, a
// refused write).
QString reason(const Db &db);

// The sentence for a busy database: that it is in use, and what to do.
QString busySentence();

// The sentence for a damaged database, or a file that is none: that it is so, and what to do.
QString damagedSentence();
// What to do about a damaged database: the last backup put back with "Yedekleri Geriye Yükle".
QString damagedAdvice();
// The sentence for a database file that is empty (0 bytes: everything it held is gone), and what
// to do.
QString emptySentence();

// The sentence for a write refused because another file was put at the database file's place (a
// backup restored meanwhile): that nothing of it was written, and what to do.
QString movedSentence();

// The sentence for a failure of `db` that is busy, damaged or moved (its code tells); "" for any
// other.
QString causeSentence(const Db &db);

// The sentence that ends an opener's box when the file at `path` could not be opened or read on
// `db`: busy, damaged, missing or whatever else its failure was.
QString fileSentence(const Db &db, const QString &path);

// ---- Each failure named once per press or opening ----
//
// A press or a window's opening that meets a file it cannot read names that once: every later
// part of it that opens the file again would wait for the same lock and show the same box. What
// the exam opener refused and what the error translator named busy or damaged is remembered for
// the file until the event loop next waits for the user with no box up, that is once the press or
// the opening is over; meanwhile the opener refuses that file at once, without a wait or a box.
// Outside an event loop (start-up, a program driven without one) nothing is remembered and every
// failure is named.

// `path`'s failure was named to the user.
void named(const QString &path);
// Whether `path`'s failure was named in this press or opening.
bool namedInThisPress(const QString &path);
// A failure of a database named to the user (a file's, remembered as above, or any busy or
// damaged one) counts here: an opening that counted one could not read what it shows.
void counted();
quint64 namedCount();

} // namespace DbFailure
