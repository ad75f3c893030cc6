#pragma once

// The reasons a backup or restore gives, in Turkish: what the system, libzip and SQLite report
// in English is turned into the words the user reads here, and nowhere else.

#include <QString>

class Db;

namespace Backup {

// An operating-system error number (errno).
QString systemReason(int errorNumber);

// A text of the operating system as Qt and the standard library give it (QFile::errorString(),
// std::error_code::message()): the Turkish reason when the text holds a known system message,
// else the text itself.
QString systemReason(const QString &systemText);

// A libzip error code (ZIP_ER_*), with the system error number libzip gives beside it for
// errors of reading, writing, opening and renaming files (0 when none).
QString zipReason(int zipErrorCode, int systemErrorNumber = 0);

// An SQLite result code (primary or extended).
QString sqliteReason(int resultCode);

// The last failure of a connection: SQLite's code in Turkish; a failure that was none of
// SQLite's keeps the connection's own text, which is Turkish (a file not open, a refused write).
QString databaseReason(const Db &db);

} // namespace Backup
