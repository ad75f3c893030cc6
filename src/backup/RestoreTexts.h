#pragma once

// What the restore's closing texts and its run share: the line break of the boxes, a path as the
// user reads it and the sentence that says the exams stay closed to writing.

#include <QString>

namespace Backup {

inline const QString kCrLf = QStringLiteral("\r\n");

extern const QString kClosedToWriting;

QString native(const QString &path);

// The files left at their place, not known to be the archive's or later work, whose earlier self
// beside them could not be set aside yet (each with why), and that the exams stay closed till then.
QString notSetAsideText(const QStringList &files);

} // namespace Backup
