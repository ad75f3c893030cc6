#include "backup/RestoreJournal.h"

#include "backup/RestoreFiles.h"
#include "core/Globals.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace Backup {

namespace {

// Journals of version 4 record what each target was before the swap (kept beside it, or not
// there) and what the file put in its place was (its fingerprint), so an undo never takes away a
// file changed since. Journals an earlier program left: version 3 has no fingerprints; version 2
// kept every target beside it without saying so; version 1 has no kept files, so its swap is only
// finished.
const QString kJournalHeader = QStringLiteral("KORVEN GERI YUKLEME 4");
const QString kJournalHeaderUnprinted = QStringLiteral("KORVEN GERI YUKLEME 3");
const QString kJournalHeaderUnmarked = QStringLiteral("KORVEN GERI YUKLEME 2");
const QString kJournalHeaderWithoutKept = QStringLiteral("KORVEN GERI YUKLEME 1");

const QString kKeptMark = QStringLiteral("VAR");
const QString kAbsentMark = QStringLiteral("YOK");
const QString kUnrecordedMark = QStringLiteral("KAYITSIZ");

QString fingerprintField(const Fingerprint &f)
{
    if (!f.known)
        return QStringLiteral("-");
    return QString::number(f.device) + u':' + QString::number(f.inode) + u':' + QString::number(f.size) + u':'
           + QString::number(f.changedNs);
}

bool readFingerprint(const QString &field, Fingerprint *f)
{
    *f = {};
    if (field == u"-")
        return true;
    const QStringList parts = field.split(u':');
    if (parts.size() != 4)
        return false;
    bool ok[4] = {};
    f->device = parts[0].toULongLong(&ok[0]);
    f->inode = parts[1].toULongLong(&ok[1]);
    f->size = parts[2].toLongLong(&ok[2]);
    f->changedNs = parts[3].toLongLong(&ok[3]);
    f->known = ok[0] && ok[1] && ok[2] && ok[3];
    return f->known;
}

QString entryLine(const JournalEntry &e)
{
    switch (e.before) {
    case Before::Kept:
    case Before::Unrecorded:
        return (e.before == Before::Kept ? kKeptMark : kUnrecordedMark) + u'\t' + QString::number(e.device)
               + u'\t' + QString::number(e.inode) + u'\t' + fingerprintField(e.swapped) + u'\t' + e.target;
    case Before::Absent: return kAbsentMark + u'\t' + fingerprintField(e.swapped) + u'\t' + e.target;
    case Before::Unknown: break;
    }
    return e.target;
}

// A line of a journal: the target alone, or its mark with what the target was (version 3), and
// the fingerprint of the file put in its place (version 4).
bool readEntry(const QString &line, bool marked, bool printed, JournalEntry *e)
{
    QStringList fields = line.split(u'\t');
    if (fields.size() == 1) {
        e->target = line;
        return true;
    }
    if (!marked || fields.size() < 2)
        return false;
    e->target = fields.takeLast();
    if (printed && !readFingerprint(fields.takeLast(), &e->swapped))
        return false;
    if (fields.size() == 1 && fields[0] == kAbsentMark) {
        e->before = Before::Absent;
        return true;
    }
    if (fields.size() != 3 || (fields[0] != kKeptMark && fields[0] != kUnrecordedMark))
        return false;
    bool ok = false;
    e->before = fields[0] == kKeptMark ? Before::Kept : Before::Unrecorded;
    e->device = fields[1].toULongLong(&ok);
    if (ok)
        e->inode = fields[2].toULongLong(&ok);
    return ok;
}

} // namespace

QString journalFile()
{
    return gProgramYolu + QStringLiteral("/YEDEK_AC.JRN");
}

bool fileIdentity(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}

Fingerprint fingerprintOf(const QString &path)
{
    Fingerprint f;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return f;
    f.known = true;
    f.device = quint64(st.st_dev);
    f.inode = quint64(st.st_ino);
    f.size = qint64(st.st_size);
    f.changedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return f;
}

QString absoluteTarget(const QString &relative)
{
    return gProgramYolu + u'/' + relative;
}

bool saveJournal(const Journal &journal)
{
    QSaveFile f(journalFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text = kJournalHeader + u'\n' + journal.state + u'\n';
    for (const JournalEntry &e : journal.entries)
        text += entryLine(e) + u'\n';
    f.write(text.toUtf8());
    if (!f.commit())
        return false;
    syncPath(journalFile());
    syncPath(gProgramYolu);
    return true;
}

JournalRead readJournal(Journal *journal)
{
    journal->state.clear();
    journal->entries.clear();
    journal->keptBefore = true;
    QFile f(journalFile());
    if (!f.open(QIODevice::ReadOnly))
        return QFileInfo::exists(journalFile()) ? JournalRead::Unreadable : JournalRead::None;
    const QString text = QString::fromUtf8(f.readAll());
    QStringList lines = text.split(u'\n');
    // Every line ends with a line end: what follows the last one was cut short.
    const bool whole = lines.last().isEmpty();
    lines.removeLast();
    lines.removeAll(QString());
    const QString header = lines.value(0);
    const bool known = header == kJournalHeader || header == kJournalHeaderUnprinted
                       || header == kJournalHeaderUnmarked || header == kJournalHeaderWithoutKept;
    const bool stateKnown =
        lines.value(1) == kPreparing || lines.value(1) == kSwapping || lines.value(1) == kUndoing;
    bool readable = whole && known && stateKnown;
    if (known && stateKnown)
        journal->state = lines[1];
    journal->keptBefore = header != kJournalHeaderWithoutKept;
    if (readable && !journal->keptBefore && lines[1] == kUndoing)
        return JournalRead::Unreadable;
    if (!known)
        return JournalRead::Unreadable;
    for (const QString &line : lines.mid(stateKnown ? 2 : 1)) {
        JournalEntry e;
        if (!readEntry(line, header == kJournalHeader || header == kJournalHeaderUnprinted,
                       header == kJournalHeader, &e)) {
            readable = false;
            continue;
        }
        // A version-2 journal still swapping tells what each target was by its kept copy: every
        // target that existed was kept before the swap began.
        if (e.before == Before::Unknown && journal->keptBefore && journal->state == kSwapping) {
            const QString kept = absoluteTarget(e.target) + kBefore;
            e.before = fileIdentity(kept, &e.device, &e.inode) ? Before::Kept : Before::Absent;
        }
        journal->entries.append(e);
    }
    return readable ? JournalRead::Read : JournalRead::Unreadable;
}

QStringList targetsOf(const Journal &journal)
{
    QStringList targets;
    for (const JournalEntry &e : journal.entries)
        targets << e.target;
    return targets;
}

} // namespace Backup
