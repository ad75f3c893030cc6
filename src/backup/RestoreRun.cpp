#include "backup/RestoreRun.h"

#include "backup/BackupFiles.h"
#include "backup/DatabaseCheck.h"
#include "backup/Heartbeat.h"
#include "backup/Reasons.h"
#include "backup/RestoreJournal.h"
#include "backup/RestoreFiles.h"
#include "backup/RestoreTexts.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinavKapisi.h"
#include "core/YgsSonucModule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Backup {

namespace {

const QString kStaged = QStringLiteral(".geriyukleme");
std::function<void(int)> g_stepHook;
std::function<QString(const QString &)> g_swapFault;
int g_step = 0;
// Copies a recovery found beside the files and had to leave there, with no journal to say so
// (its own could not be written): the exams stay closed to writing while the program runs, and
// the next start tries again.
QStringList g_unsettled;

void step()
{
    // Every write of the swap (a rename, a journal, a file synced to the disk) is a beat of a run.
    beat();
    if (g_stepHook)
        g_stepHook(++g_step);
}

// The journal through to the disk; a test's fault refuses it as a full disk would.
bool writeJournal(const Journal &journal)
{
    if (g_swapFault && !g_swapFault(journalFile()).isEmpty())
        return false;
    return saveJournal(journal);
}

// Removes the staged copies and the copies kept of the targets, and the journal: every target
// stays as it is.
void rollBack(const QStringList &targets)
{
    for (const QString &t : targets) {
        QFile::remove(absoluteTarget(t) + kStaged);
        QFile::remove(absoluteTarget(t) + kBefore);
    }
    QFile::remove(journalFile());
    syncPath(gProgramYolu);
}

// Keeps the target as it is beside it (a second name of the same file where the disk allows it,
// else a copy read through the connection that holds it), so the swap can be undone, and records
// in the entry what the target was. "" or the reason it could not be kept.
QString keepBefore(JournalEntry *entry, const HeldDatabase &hold)
{
    const QString target = absoluteTarget(entry->target);
    const QString before = target + kBefore;
    QFile::remove(before);
    if (!QFileInfo::exists(target)) {
        entry->before = Before::Absent;
        return {};
    }
    QString why;
    bool kept = ::link(QFile::encodeName(target).constData(), QFile::encodeName(before).constData()) == 0;
    if (!kept && hold.held()) {
        // Never a descriptor of our own on the held file: its close would drop the hold.
        why = hold.copyTo(before);
        kept = why.isEmpty();
    } else if (!kept) {
        // A file SQLite could not take (a damaged one): no connection holds it.
        QFile from(target);
        kept = from.copy(before);
        if (kept)
            syncPath(before);
        else
            why = systemReason(from.errorString());
    }
    if (kept && !fileIdentity(before, &entry->device, &entry->inode)) {
        kept = false;
        why = systemReason(errno);
    }
    if (!kept) {
        QFile::remove(before);
        return why;
    }
    entry->before = Before::Kept;
    return {};
}

QString named(const QString &target, const QString &why)
{
    return QDir::toNativeSeparators(target) + QStringLiteral(" (") + why + u')';
}

enum class UndoStep {
    Done,     // the target is as it was before the swap
    Stuck,    // it could not be put back now; a later try may
    LeftAsIs, // what it was is not known: it was not touched
    KeptBoth, // what is at its place was left there, what it was is kept beside it under a plain name
};

// Whether two names are one file.
bool sameFile(const QString &a, const QString &b)
{
    quint64 deviceA = 0, inodeA = 0, deviceB = 0, inodeB = 0;
    return fileIdentity(a, &deviceA, &inodeA) && fileIdentity(b, &deviceB, &inodeB) && deviceA == deviceB
           && inodeA == inodeB;
}

// Whether the file at a target's place is no longer the one the swap put there: written to since,
// or another file. Not known (a journal of an earlier version): taken as not changed.
bool changedSinceSwap(const JournalEntry &e, const QString &target)
{
    return e.swapped.known && fingerprintOf(target) != e.swapped;
}

// Puts one target back as it was before the swap. A target whose staged copy is still there was
// never replaced: a file at its place is left as it is (it may hold work done since), only the
// copies beside it go. Otherwise the kept copy goes back over it, or a target the journal records
// as new is removed; nothing else is ever deleted or replaced. A restored file changed after the
// swap is never lost: before the kept copy goes back it is moved aside under a dated name, and a
// new one is not removed; keptWork then says what was done with it.
UndoStep undoOne(const JournalEntry &e, QString *why, QString *keptWork)
{
    const QString target = absoluteTarget(e.target);
    const QString staged = target + kStaged;
    const QString kept = target + kBefore;
    const bool replaced = !QFileInfo::exists(staged);
    if (!replaced && (e.before == Before::Absent || QFileInfo(target).isFile() || !QFileInfo::exists(kept))) {
        QFile::remove(staged);
        if (e.before != Before::Absent)
            QFile::remove(kept);
        return UndoStep::Done;
    }
    // With no journal's record the file at a replaced target's place may hold work done since: it
    // stays where it is, and what it was before the restore goes to a plain dated name beside it.
    if (e.before == Before::Unrecorded && replaced && QFileInfo(target).isFile() && QFileInfo::exists(kept)) {
        quint64 device = 0, inode = 0, keptDevice = 0, keptInode = 0;
        if (fileIdentity(target, &device, &inode) && fileIdentity(kept, &keptDevice, &keptInode)
            && device == keptDevice && inode == keptInode) {
            QFile::remove(kept); // a second name of the file at its place: nothing is lost
            return UndoStep::Done;
        }
        *why = g_swapFault ? g_swapFault(target) : QString();
        if (!why->isEmpty())
            return UndoStep::Stuck;
        const QString aside = ExamCatalog::kenarAdi(target);
        if (!QFile::rename(kept, aside)) {
            *why = QStringLiteral("geri yüklemeden önceki hali kenara alınamadı");
            return UndoStep::Stuck;
        }
        syncPath(QFileInfo(target).absolutePath());
        *keptWork =
            native(target)
            + QStringLiteral(" olduğu gibi bırakıldı: geri yüklenen yedekteki halini ya da sonradan "
                             "üzerinde yapılan çalışmayı tutuyor. Geri yüklemeden önceki hali şu adla "
                             "saklandı: ")
            + native(aside);
        return UndoStep::KeptBoth;
    }
    // The kept copy goes back over a replaced target, and to the place of one never replaced whose
    // file is gone from it (another program's doing): there it is the only copy left.
    if (e.before != Before::Absent && QFileInfo::exists(kept)) {
        *why = g_swapFault ? g_swapFault(target) : QString();
        if (!why->isEmpty())
            return UndoStep::Stuck;
        // The archive's file is held while it is looked at and moved: a desk's write into it ends
        // before (a change, kept below) or waits, and finds the kept file back at the place.
        HeldDatabase hold;
        if (replaced && QFileInfo(target).isFile() && !sameFile(target, kept)) {
            *why = hold.take(target, Db::defaultBusyTimeout());
            if (!why->isEmpty())
                return UndoStep::Stuck;
        }
        QString aside;
        if (replaced && QFileInfo(target).isFile() && changedSinceSwap(e, target)) {
            aside = ExamCatalog::kenaraAl(target);
            if (aside.isEmpty()) {
                *why = QStringLiteral("geri yüklemeden sonra değiştirilen hali kenara alınamadı");
                return UndoStep::Stuck;
            }
            syncPath(QFileInfo(target).absolutePath());
            step();
        }
        if (!renameOver(kept, target, why)) {
            if (!aside.isEmpty())
                QFile::rename(aside, target);
            return UndoStep::Stuck;
        }
        if (!aside.isEmpty())
            *keptWork = native(target)
                        + QStringLiteral(" geri yüklemeden önceki haline döndürüldü; geri yüklemeden sonra "
                                         "değiştirilen hali şu adla saklandı: ")
                        + native(aside);
        if (!replaced)
            QFile::remove(staged);
        return UndoStep::Done;
    }
    if (e.before == Before::Kept) {
        quint64 device = 0, inode = 0;
        // The kept copy was put back already (the run stopped before the journal said so).
        if (fileIdentity(target, &device, &inode) && device == e.device && inode == e.inode)
            return UndoStep::Done;
        *why = QStringLiteral("önceki hali bulunamadı");
        return UndoStep::LeftAsIs;
    }
    if (e.before == Before::Absent) {
        if (!QFileInfo(target).isFile())
            return UndoStep::Done;
        // Held as above: a write that waits finds the file gone.
        HeldDatabase hold;
        *why = hold.take(target, Db::defaultBusyTimeout());
        if (!why->isEmpty())
            return UndoStep::Stuck;
        // A file made or written at that place after the swap (a new exam) is not the restore's.
        if (changedSinceSwap(e, target)) {
            *keptWork = native(target)
                        + QStringLiteral(" geri yüklemeden önce yoktu; geri yüklemeden sonra değiştirildiği "
                                         "için silinmedi, olduğu gibi duruyor");
            return UndoStep::Done;
        }
        *why = g_swapFault ? g_swapFault(target) : QString();
        if (why->isEmpty() && !QFile::remove(target))
            *why = QStringLiteral("silinemedi");
        return why->isEmpty() ? UndoStep::Done : UndoStep::Stuck;
    }
    *why = QStringLiteral("geri yüklemeden önceki hali bilinmiyor");
    return UndoStep::LeftAsIs;
}

// A target with no record of what it was, whose file stays at its place while the copy of its
// earlier self beside it goes to a dated name.
bool settingAside(const JournalEntry &e)
{
    return e.before == Before::Unrecorded && QFileInfo(absoluteTarget(e.target)).isFile();
}

struct UndoOutcome
{
    QStringList asBefore;    // targets that are as they were before the swap
    QStringList stuck;       // files that could not be put back (they hold the archive's file); the
                             // journal keeps them
    QStringList notSetAside; // without a record: files left at their place whose earlier self beside
                             // them could not be set aside yet; the journal keeps them
    QStringList leftAsIs;    // files left as they are, not knowing what they were
    QStringList keptWork;    // files changed after the swap, kept, each with what was done
    QStringList keptBoth;    // files left at their place with what they were kept beside them
};

// Puts every target of an undoing journal back as it was before the swap; what cannot be put
// back is tried once more at once. The journal is rewritten as each target is done, so a step
// once undone is never undone again (a file put back, or removed, may hold work done since). When
// all are done the journal is removed.
UndoOutcome undoSwap(Journal journal)
{
    UndoOutcome outcome;
    for (int attempt = 0; attempt < 2 && !journal.entries.isEmpty(); ++attempt) {
        outcome.stuck.clear();
        outcome.notSetAside.clear();
        const QList<JournalEntry> entries = journal.entries;
        QList<JournalEntry> stuck;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const JournalEntry &e = entries[i];
            const QString target = absoluteTarget(e.target);
            QString why, keptWork;
            const UndoStep done = undoOne(e, &why, &keptWork);
            if (done == UndoStep::Stuck) {
                stuck.append(e);
                // Without a record the file at its place is not known to be the archive's: it
                // stays, and only its earlier self waits to be set aside.
                (settingAside(e) ? outcome.notSetAside : outcome.stuck).append(named(target, why));
            } else {
                if (done == UndoStep::LeftAsIs)
                    outcome.leftAsIs.append(named(target, why));
                else if (done == UndoStep::KeptBoth)
                    outcome.keptBoth.append(keptWork);
                else if (e.before != Before::Absent)
                    outcome.asBefore.append(native(target));
                if (!keptWork.isEmpty() && done != UndoStep::KeptBoth)
                    outcome.keptWork.append(keptWork);
                journal.entries = stuck + entries.mid(i + 1);
                if (!journal.entries.isEmpty())
                    writeJournal(journal);
            }
            step();
        }
        journal.entries = stuck;
    }
    if (journal.entries.isEmpty()) {
        syncPath(gProgramYolu);
        QFile::remove(journalFile());
        syncPath(gProgramYolu);
    }
    return outcome;
}

struct SwapOutcome
{
    QString stoppedBy;  // the file whose swap failed, with the reason; "" when all went in
    UndoOutcome undone; // after such a failure: what its undo did
};

// Puts every staged copy over its target, the stale journals of the target removed first.
// Targets whose staged copy is gone were put in place already. When every target is in place,
// the kept copies and the journal are removed. When one cannot be put in place, the swap is
// undone (the journal marked as undoing first): every target as it was before.
SwapOutcome swapIn(const Journal &journal)
{
    const bool canUndo = journal.keptBefore;
    const QStringList targets = targetsOf(journal);
    SwapOutcome outcome;
    for (const QString &t : targets) {
        const QString target = absoluteTarget(t);
        if (QFileInfo::exists(target + kStaged)) {
            removeJournals(target);
            step();
        }
    }
    for (const QString &t : targets) {
        const QString target = absoluteTarget(t);
        if (!QFileInfo::exists(target + kStaged))
            continue;
        QString why = g_swapFault ? g_swapFault(target) : QString();
        if (!why.isEmpty() || !renameOver(target + kStaged, target, &why)) {
            const QString stopped = named(target, why);
            if (canUndo) {
                outcome.stoppedBy = stopped;
                break;
            }
            // Without kept files there is no way back: the others go in, the journal stays.
            outcome.undone.stuck.append(stopped);
        }
        step();
    }
    if (!canUndo) {
        if (outcome.undone.stuck.isEmpty()) {
            syncPath(gProgramYolu);
            QFile::remove(journalFile());
            step();
        } else {
            outcome.stoppedBy = outcome.undone.stuck.first();
        }
        return outcome;
    }
    if (outcome.stoppedBy.isEmpty()) {
        syncPath(gProgramYolu);
        for (const QString &t : targets)
            QFile::remove(absoluteTarget(t) + kBefore);
        QFile::remove(journalFile());
        step();
        return outcome;
    }
    // Going on later would put files over work done in the meantime; the set goes back whole.
    Journal undo = journal;
    undo.state = kUndoing;
    writeJournal(undo);
    step();
    outcome.undone = undoSwap(undo);
    return outcome;
}

// Whether a target can be replaced: a file or nothing at its place, a folder that takes new
// files, no other connection on it (another program or window in a transaction or a read would
// keep working on the file the swap removes). A database that can be is held from here on
// (`hold`). "" or the reason.
QString cannotReplace(const QString &target, HeldDatabase *hold)
{
    const QFileInfo fi(target);
    if (fi.exists() && !fi.isFile())
        return QStringLiteral("bu adda bir klasör ya da dosya olmayan bir kayıt var");
    QString folder = fi.absolutePath();
    while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).absolutePath())
        folder = QFileInfo(folder).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QDir::toNativeSeparators(folder) + QStringLiteral(" klasörüne yazılamıyor (")
               + systemReason(errno) + u')';
    return hold->take(target);
}

// ---- After the swap -----------------------------------------------------------------------

// Exam databases of the year folders that the common database does not list for that year.
QStringList unlistedExamFiles()
{
    QStringList files;
    if (!gAnaVeritabani || !gAnaVeritabani->isOpen())
        return files;
    static const QRegularExpression exam(QStringLiteral("^SINAV(\\d{3,})\\.MDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    const QString data = dataFolder();
    const QStringList years = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &y : years) {
        if (!year.match(y).hasMatch())
            continue;
        const QStringList names = QDir(data + u'/' + y).entryList(QDir::Files);
        for (const QString &name : names) {
            const QRegularExpressionMatch m = exam.match(name);
            if (!m.hasMatch())
                continue;
            const bool listed = ExamCatalog::sinavVar(*gAnaVeritabani, m.captured(1).toInt(), y.toInt());
            // A list that cannot be read moves nothing.
            if (gAnaVeritabani->ok() && !listed)
                files << data + u'/' + y + u'/' + name;
        }
    }
    return files;
}

RestoreResult finish(RestoreResult result)
{
    emptyWorkFolder();
    KorvenModule::OpenSabitMDB();
    if (result.status == RestoreResult::Status::Restored) {
        const QStringList unlisted = unlistedExamFiles();
        for (const QString &file : unlisted) {
            beat();
            const QString aside = ExamCatalog::kenaraAl(file);
            if (!aside.isEmpty())
                result.setAside << aside;
        }
    }
    return result;
}

RestoreResult refused(RestoreResult result, const QString &why)
{
    result.status = RestoreResult::Status::Refused;
    result.error = why;
    return finish(result);
}

// ---- Finishing what a restore left ----------------------------------------------------------

// The staged and kept copies lying beside the files a restore replaces: in the program folder and
// in the data folder's tree.
QStringList copiesOnDisk()
{
    QStringList found;
    const QStringList filter{u'*' + kStaged};
    const QStringList top = QDir(gProgramYolu).entryList(filter, QDir::Files | QDir::Hidden);
    for (const QString &name : top)
        found << gProgramYolu + u'/' + name;
    QDirIterator it(dataFolder(), filter, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

void fillFrom(RecoveryResult *result, const UndoOutcome &undone)
{
    result->failedFiles += undone.stuck;
    result->notSetAside += undone.notSetAside;
    result->leftAsIs += undone.leftAsIs;
    result->asBefore += undone.asBefore;
    result->keptWork += undone.keptWork;
    result->keptBoth += undone.keptBoth;
}

// A journal that cannot be read whole: it is kept under a dated name, and the copies beside the
// files (with what lines of the journal could be read) tell what the undo has to do. A kept copy
// beside a replaced file goes back over it (the journal kept the exams closed since the restore,
// so nothing was written into them); staged and kept copies beside a file never replaced go. The
// undo is the journal's own, under a readable journal written for it; when that one cannot be
// written the unreadable journal goes back to its place, and the exams stay closed.
// Copies found with no journal at all (a start stopped between setting an unreadable journal
// aside and writing its successor, or a journal removed by hand) take the same way, but nothing
// says what each file was, and the exams may have been written meanwhile: a file at a replaced
// target's place is neither replaced nor deleted, the copy kept beside it goes to a plain dated
// name (keptBoth says which holds what).
RecoveryResult recoverUnreadable(const Journal &partial, bool journalThere)
{
    RecoveryResult result;
    result.noJournal = !journalThere;
    QMap<QString, JournalEntry> byTarget;
    const QStringList copies = copiesOnDisk();
    for (const QString &copy : copies) {
        result.found << native(copy);
        const QString target =
            copy.endsWith(kBefore) ? copy.chopped(kBefore.size()) : copy.chopped(kStaged.size());
        JournalEntry e{QDir(gProgramYolu).relativeFilePath(target)};
        e.before = !fileIdentity(target + kBefore, &e.device, &e.inode) ? Before::Absent
                   : journalThere                                       ? Before::Kept
                                                                        : Before::Unrecorded;
        byTarget.insert(e.target, e);
    }
    for (const JournalEntry &e : partial.entries) {
        if (!copies.isEmpty() || e.before != Before::Unknown)
            result.found << native(absoluteTarget(e.target));
        if (e.before != Before::Unknown)
            byTarget.insert(e.target, e);
    }
    result.found.removeDuplicates();
    if (journalThere)
        result.unreadableJournal = ExamCatalog::kenaraAl(journalFile());
    if (journalThere && result.unreadableJournal.isEmpty()) {
        // Kept where it is: the next start tries again, the exams stay closed meanwhile.
        result.unreadableJournal = journalFile();
        result.outcome = RecoveryResult::Outcome::Incomplete;
        return result;
    }
    syncPath(gProgramYolu);
    step();
    if (!byTarget.isEmpty()) {
        if (!writeJournal({kUndoing, byTarget.values(), true})) {
            // Nothing is touched without a journal that says what is being done. The unreadable
            // one goes back to its place so the exams stay closed; failing that, or with none,
            // they stay closed while the program runs, and the next start tries again.
            if (journalThere && QFile::rename(result.unreadableJournal, journalFile()))
                result.unreadableJournal = journalFile();
            else
                g_unsettled = result.found;
            result.unsettled = result.found;
            result.outcome = RecoveryResult::Outcome::Incomplete;
            return result;
        }
        step();
        fillFrom(&result, undoSwap({kUndoing, byTarget.values(), true}));
    }
    result.outcome = result.failedFiles.isEmpty() && result.leftAsIs.isEmpty() && result.keptBoth.isEmpty()
                             && result.notSetAside.isEmpty() && !byTarget.isEmpty()
                         ? RecoveryResult::Outcome::RolledBack
                         : RecoveryResult::Outcome::Incomplete;
    return result;
}

// Finishes or undoes what the journal says is still to do; the work folder is not touched.
RecoveryResult recoverJournal()
{
    RecoveryResult result;
    g_unsettled.clear();
    Journal journal;
    switch (readJournal(&journal)) {
    case JournalRead::None:
        if (copiesOnDisk().isEmpty())
            return result;
        return recoverUnreadable(journal, false);
    case JournalRead::Unreadable: return recoverUnreadable(journal, true);
    case JournalRead::Read: break;
    }
    if (journal.state == kSwapping) {
        const SwapOutcome swap = swapIn(journal);
        fillFrom(&result, swap.undone);
        if (swap.stoppedBy.isEmpty()) {
            result.outcome = RecoveryResult::Outcome::Finished;
        } else if (result.failedFiles.isEmpty() && result.leftAsIs.isEmpty()) {
            result.outcome = RecoveryResult::Outcome::RolledBack;
            result.failedFiles = {swap.stoppedBy};
        } else {
            result.outcome = RecoveryResult::Outcome::Incomplete;
        }
    } else if (journal.state == kUndoing) {
        fillFrom(&result, undoSwap(journal));
        result.outcome = result.failedFiles.isEmpty() && result.leftAsIs.isEmpty()
                                 && result.notSetAside.isEmpty() && result.keptBoth.isEmpty()
                             ? RecoveryResult::Outcome::RolledBack
                             : RecoveryResult::Outcome::Incomplete;
    } else {
        rollBack(targetsOf(journal));
        result.outcome = RecoveryResult::Outcome::RolledBack;
    }
    return result;
}

// What keeps the exams closed while a journal is left: "" when there is none.
QString pendingRestoreText()
{
    Journal journal;
    switch (readJournal(&journal)) {
    case JournalRead::None:
        if (g_unsettled.isEmpty())
            return {};
        return QStringLiteral(
                   "Yarıda kalan bir yedek geri yüklemenin şu kopyaları, ne oldukları kaydedilemediği "
                   "için dosyaların yanında bırakıldı:")
               + kCrLf + g_unsettled.join(kCrLf) + kCrLf + kClosedToWriting;
    case JournalRead::Unreadable:
        return QStringLiteral("Yarıda kalan bir yedek geri yükleme işleminin günlüğü okunamadı: ")
               + native(journalFile()) + kCrLf + kClosedToWriting;
    case JournalRead::Read: break;
    }
    QStringList files, notSetAside;
    for (const JournalEntry &e : std::as_const(journal.entries))
        (settingAside(e) ? notSetAside : files) << native(absoluteTarget(e.target));
    QString text;
    if (!files.isEmpty())
        text =
            QStringLiteral("Yarıda kalan bir yedek geri yükleme işleminde şu dosyalar henüz eski hallerine "
                           "döndürülemedi:")
            + kCrLf + files.join(kCrLf) + kCrLf + kClosedToWriting;
    if (!notSetAside.isEmpty())
        text += (text.isEmpty() ? QString() : kCrLf + kCrLf) + notSetAsideText(notSetAside);
    return text;
}

// The exams' write gate asks here whether a restore is still to be finished.
void watchPendingRestore()
{
    SinavKapisi::denetimKoy(pendingRestoreText);
}

} // namespace

void setRestoreStepHook(std::function<void(int step)> hook)
{
    g_stepHook = std::move(hook);
    g_step = 0;
}

void setRestoreSwapFault(std::function<QString(const QString &target)> fault)
{
    g_swapFault = std::move(fault);
}

QString restoreTarget(const QString &entryName)
{
    switch (databaseKind(entryName)) {
    case DatabaseKind::Common: return commonDatabaseFile();
    case DatabaseKind::Outcomes:
        return gProgramYolu + u'/' + matchCase(gProgramYolu, QStringLiteral("KAZANIM.MDB"));
    default: break;
    }
    QString path = dataFolder();
    const QStringList parts = entryName.split(u'/');
    for (const QString &part : parts)
        path += u'/' + matchCase(path, part);
    return path;
}

RestoreResult restoreArchive(const QString &archivePath, const Progress &progress, UnpackLimits limits)
{
    KorvenModule::CloseSabitMDB();
    YgsSonucModule::YgsSonucKapat();

    RestoreResult result;
    watchPendingRestore();
    // An earlier restore's undo still to be finished comes first; while it cannot be, no restore
    // starts over it (its journal would be lost, and with it the way back).
    g_step = 0;
    const RecoveryResult earlier = recoverJournal();
    result.earlier = recoveryMessage(earlier);
    if (QFileInfo::exists(journalFile())) {
        result.status = RestoreResult::Status::Failed;
        result.error = QStringLiteral("Daha önceki bir geri yükleme işlemi henüz geri alınamadığı için yeni "
                                      "geri yükleme başlatılmadı.");
        result.failedFiles = earlier.failedFiles;
        result.notSetAside = earlier.notSetAside;
        result.leftAsIs = earlier.leftAsIs;
        result.asBefore = earlier.asBefore;
        result.keptWork = earlier.keptWork;
        if (result.failedFiles.isEmpty() && result.notSetAside.isEmpty())
            result.failedFiles << native(journalFile());
        result.earlier.clear();
        return finish(result);
    }
    const QString work = workFolder();
    if (limits.freeBytes < 0)
        limits.freeBytes = GetDiskSpaceFree(QFileInfo(work).isDir() ? work : gProgramYolu);
    QStringList files;
    QString why;
    // Only the program's own databases are taken; an entry of any other name (a copy the user
    // made, a file an earlier version stored) is left out unread, never put back unchecked.
    if (!unpackDatabases(archivePath, work, &files, &why, progress, limits, isProgramDatabase,
                         &result.leftOut))
        return refused(result, why);
    if (files.isEmpty())
        return refused(result, QStringLiteral("Arşivde geri yüklenecek veritabanı yok."));
    for (const QString &file : std::as_const(files)) {
        // The journal keeps one name a line.
        if (std::any_of(file.cbegin(), file.cend(), [](QChar c) { return c.unicode() < 0x20; }))
            return refused(result, QStringLiteral("Arşivde geçersiz bir dosya adı var."));
    }
    for (const QString &file : std::as_const(files)) {
        const QString fault = checkDatabase(work + u'/' + file, databaseKind(file));
        if (!fault.isEmpty())
            return refused(result, file + QStringLiteral(": ") + fault + u'.');
    }

    // Every target must be replaceable before anything is written: a folder in its place, a
    // folder that takes no files, a database another program or window is using, or a bank
    // that a window holds open, refuses the archive and names the file. From its check until the
    // swap is over (or undone) each database is held under SQLite's exclusive lock: a desk's write
    // that begins meanwhile waits, and is refused once it finds the archive's file at the place.
    // Every way out lets the holds go before the common database is opened again.
    QStringList targets;
    std::vector<HeldDatabase> holds(size_t(files.size()));
    const auto refuse = [&](const QString &why) {
        holds.clear();
        return refused(result, why);
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        const QString target = restoreTarget(file);
        if (databaseKind(file) == DatabaseKind::Outcomes && KorvenModule::KazanimBaglantiTutanSayisi() > 0)
            return refuse(QStringLiteral("Kazanım bankası açık; kazanım pencerelerini kapatıp yeniden "
                                         "deneyiniz."));
        beat();
        const QString fault = cannotReplace(target, &holds[size_t(i)]);
        if (!fault.isEmpty())
            return refuse(QDir::toNativeSeparators(target) + QStringLiteral(" değiştirilemiyor: ") + fault
                          + u'.');
        targets << QDir(gProgramYolu).relativeFilePath(target);
    }

    // The journal first, so a copy staged or kept beside a target is always known at the next
    // start.
    g_step = 0;
    Journal journal{kPreparing, {}, true};
    for (const QString &t : std::as_const(targets))
        journal.entries.append({t});
    if (!writeJournal(journal))
        return refuse(journalFile() + QStringLiteral(" yazılamadı."));
    step();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString target = absoluteTarget(targets[i]);
        const QString staged = target + kStaged;
        QFile::remove(staged);
        GenelModule::KlasorOlustur(QFileInfo(target).absolutePath());
        QFile from(work + u'/' + files[i]);
        QString fault;
        if (!from.rename(staged))
            fault = systemReason(from.errorString());
        else
            fault = keepBefore(&journal.entries[i], holds[size_t(i)]);
        journal.entries[i].swapped = fingerprintOf(staged);
        if (!fault.isEmpty()) {
            rollBack(targets);
            return refuse(QDir::toNativeSeparators(target) + QStringLiteral(" hazırlanamadı: ") + fault);
        }
        syncPath(staged);
        step();
    }
    syncPath(gProgramYolu);

    // From here on the restore is carried through, if need be at the next start, unless a
    // file cannot be put in place: then it is undone.
    journal.state = kSwapping;
    if (!writeJournal(journal)) {
        rollBack(targets);
        return refuse(journalFile() + QStringLiteral(" yazılamadı."));
    }
    step();
    const SwapOutcome swap = swapIn(journal);
    // Every file is the archive's now, or back as it was: a write that waited finds the one at its
    // place moved and is refused, or, after an undo, goes into the file put back.
    holds.clear();
    if (swap.stoppedBy.isEmpty()) {
        result.status = RestoreResult::Status::Restored;
    } else {
        result.status = swap.undone.stuck.isEmpty() && swap.undone.leftAsIs.isEmpty()
                            ? RestoreResult::Status::Refused
                            : RestoreResult::Status::Failed;
        result.error = swap.stoppedBy + QStringLiteral(" yerine konamadı.");
        result.failedFiles = swap.undone.stuck;
        result.leftAsIs = swap.undone.leftAsIs;
        result.asBefore = swap.undone.asBefore;
        result.keptWork = swap.undone.keptWork;
    }
    return finish(result);
}

// ---- Start-up -------------------------------------------------------------------------------

RecoveryResult finishInterruptedRestore()
{
    watchPendingRestore();
    g_step = 0;
    const RecoveryResult result = recoverJournal();
    if (QFileInfo(workFolder()).isDir() && !QFileInfo(workFolder()).isSymLink())
        emptyWorkFolder();
    return result;
}

} // namespace Backup
