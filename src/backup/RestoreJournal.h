#pragma once

// The restore's journal: what a restore's swap of files has done, written through to the disk
// before each step, so a start after a crash finishes the swap or undoes it. The restore's own
// (RestoreRun), not for other subsystems.

#include <QList>
#include <QString>
#include <QStringList>

namespace Backup {

inline const QString kPreparing = QStringLiteral("HAZIRLIK");
inline const QString kSwapping = QStringLiteral("DEGISIM");
inline const QString kUndoing = QStringLiteral("GERIALMA");
// The file a target was before the swap, kept beside it until the swap is done, so a swap that
// cannot be finished is undone.
inline const QString kBefore = QStringLiteral(".onceki.geriyukleme");

// What a target was before the swap, as the journal records it.
enum class Before {
    Unknown, // not recorded (a journal still preparing, or one of an earlier version)
    Kept,    // it existed; the copy kept beside it has this identity
    Absent,  // there was nothing at its place
    // A copy was found kept beside it with no journal recording it: the file at its place may be
    // the restore's or hold work done since (the exams were open meanwhile), so neither goes.
    Unrecorded,
};

// A file as it lies on the disk: its identity, size and time of change. A database written to
// keeps its identity but not its size and time.
struct Fingerprint
{
    bool known = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, changedNs = 0;

    bool operator==(const Fingerprint &) const = default;
};

struct JournalEntry
{
    QString target; // path relative to the program folder
    Before before = Before::Unknown;
    quint64 device = 0;  // the kept copy's identity (Kept): it stays the same when the copy is
    quint64 inode = 0;   // renamed back over the target, and while work is written into it
    Fingerprint swapped; // the staged file, as it is put at the target's place
};

struct Journal
{
    QString state;               // kPreparing, kSwapping or kUndoing
    QList<JournalEntry> entries; // while undoing: only the targets still to put back
    bool keptBefore = true;      // the targets were kept beside them (version 2 and later)
};

enum class JournalRead {
    None,       // there is no journal
    Read,       // read whole
    Unreadable, // a journal is there but cannot be read whole (a write cut short by a crash)
};

// The journal's file in the program folder.
QString journalFile();
// A target's path in the program folder.
QString absoluteTarget(const QString &relative);
// The identity of the file at `path` (a link is not followed); false when there is none.
bool fileIdentity(const QString &path, quint64 *device, quint64 *inode);
// A plain file as it lies on the disk; not known when there is none.
Fingerprint fingerprintOf(const QString &path);
// Writes the journal whole in place of the one there, through to the disk; false when it cannot.
bool saveJournal(const Journal &journal);
// The journal; when it cannot be read whole, `journal` receives the lines that could be read (the
// whole lines of known form) and the answer is Unreadable.
JournalRead readJournal(Journal *journal);
// The targets of a journal, in its order.
QStringList targetsOf(const Journal &journal);

} // namespace Backup
