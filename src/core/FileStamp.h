#pragma once

// A database file's state as the results' digests stamp it (core/SonucDurumu): which file it is
// (device and inode), its size, its times of change (the content's and the inode's) and its SQLite
// header, whose change counter every commit moves, and the write-ahead log's status beside it. A
// file put in its place, even a copy of equal size, time and header, is another file.
//
// The file is never opened outside SQLite: its status comes from stat, its header through the
// connection given (its own file) or through SQLite's file layer, so a stamp taken while a
// connection of this process writes the file leaves that write its locks (docs/core.md).

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace FileStamp {

// The stamp of the file at `path`; empty when it is not there. `connection`, when given, holds
// that file and its header is read through it.
QByteArray of(const QString &path, sqlite3 *connection = nullptr);

} // namespace FileStamp
