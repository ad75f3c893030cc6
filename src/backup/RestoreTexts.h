#pragma once

// What the restore's closing texts and its run share: the line break of the boxes, a path as the
// user reads it and the sentence that says the exams stay closed to writing.

#include <QString>

namespace Backup {

inline const QString kCrLf = QStringLiteral("\r\n");

extern const QString kClosedToWriting;

QString native(const QString &path);

} // namespace Backup
