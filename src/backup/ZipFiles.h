#pragma once

// Backup archives as files: writing a ZIP archive, unpacking one that holds only databases,
// cutting an archive into floppy pieces and joining them again.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Backup {

// Progress of a long step in whole percent.
using Progress = std::function<void(int percent)>;

struct ZipMember
{
    QString name;        // path inside the archive, "/" between folders
    QString sourcePath;  // file to store
    bool stored = false; // kept as it is instead of deflated
};

// Writes a new archive (deflated at the strongest level, but the members marked stored) at
// zipPath, replacing a file there. With a valid takenAt the archive carries it as the time of the
// backup (ArchiveTime.h): its comment and the time of every file in it.
bool writeZip(const QString &zipPath, const QList<ZipMember> &members, QString *error,
              const Progress &progress = {}, const QDateTime &takenAt = {});

// The names inside an archive; false when it cannot be read.
bool zipEntryNames(const QString &zipPath, QStringList *names, QString *error = nullptr);

// Bounds of an unpacking. They are checked on the sizes the archive states before anything is
// written, and a file is never written past its stated size, so an archive that unpacks to far
// more than it says is stopped at once.
struct UnpackLimits
{
    qint64 maxEntrySize = qint64(2) << 30; // one unpacked file
    qint64 maxTotalSize = qint64(8) << 30; // all unpacked files together
    // Unpacked bytes per packed byte, for the whole archive and for each file, above ratioFloor
    // (a database full of repeated rows packs well, but not to a few bytes per megabyte).
    qint64 ratioFloor = qint64(8) << 20;
    qint64 maxRatio = 200;
    qint64 freeBytes = -1; // room on the target's drive; below 0 when not known (not checked)
};

// Whether an entry's relative name ("/" between folders) is taken from an archive.
using NameCheck = std::function<bool(const QString &name)>;

// Unpacks an archive of databases into targetFolder. Every entry is checked before anything is
// written: an absolute name, a ".." or empty part or a link refuses the whole archive. A file
// whose name does not end in ".MDB" (case aside) or that acceptName refuses is left out: it is
// neither read nor written, and leftOut receives its name. Of the files taken, the same name
// twice and sizes beyond the limits (of them together and of each one) refuse the archive; so
// does an archive that cannot be read whole (truncated, a checksum that does not match). files
// receives the relative paths written. On failure what was written is removed again.
bool unpackDatabases(const QString &zipPath, const QString &targetFolder, QStringList *files, QString *error,
                     const Progress &progress = {}, const UnpackLimits &limits = {},
                     const NameCheck &acceptName = {}, QStringList *leftOut = nullptr);

// The checks of unpackDatabases on an archive, with every file taken read through to its end
// (its size and checksum) and nothing written: true when unpackDatabases would take it whole.
bool verifyArchive(const QString &zipPath, const UnpackLimits &limits, const NameCheck &acceptName,
                   QStringList *leftOut, QString *error);

// The files of an archive that, deflated, make it pack tighter than the limits allow (a file
// of mostly equal bytes): stored as they are instead, the archive keeps within them.
QStringList membersToStore(const QString &zipPath, const UnpackLimits &limits);

// Cuts a file into pieces of pieceSize bytes, written beside it as <path>.1 ... <path>.k.
// Returns k, or -1 with the reason.
int splitFile(const QString &path, qint64 pieceSize, QString *error = nullptr);

// Joins <base>.1 ... <base>.count into target, where firstPiece is <base>.1 (or the first
// piece under another number: its number is cut off to find the others).
bool joinPieces(const QString &target, const QString &firstPiece, int count, QString *error = nullptr);

// The number of pieces read from a last piece's name without its ".#": the digits after its
// last "." however many they are; 0 when that is not a number.
int pieceCountFromName(const QString &storedName);

} // namespace Backup
