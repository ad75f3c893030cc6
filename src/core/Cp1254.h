#pragma once

// Windows-1254 (Turkish) text: the reader's files and the text files other programs read.
// One character per byte, so column positions of a fixed-width line are exact.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cp1254 {

QString decode(QByteArrayView bytes);
// Characters without a Windows-1254 byte become "?".
QByteArray encode(QStringView text);

// Reads a file's lines (CR LF, LF or CR end a line; no line-end characters are kept).
// False when the file cannot be read.
bool readLines(const QString &path, QStringList &lines);
// Writes the lines, each ended by CR LF. False when the file cannot be written.
bool writeLines(const QString &path, const QStringList &lines);

} // namespace Cp1254
