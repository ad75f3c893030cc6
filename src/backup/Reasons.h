#pragma once

// The reasons a backup or restore gives, in Turkish: what the system and libzip report in
// English is turned into the words the user reads here, and nowhere else. SQLite's codes become
// reasons in core/DbFailure, which the exam openers share.

#include <QString>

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

} // namespace Backup
