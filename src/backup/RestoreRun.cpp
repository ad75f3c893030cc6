#include "backup/RestoreRun.h"

#include "backup/BackupFiles.h"
#include "backup/DatabaseCheck.h"
#include "backup/Reasons.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/YgsSonucModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Backup {

namespace {

const QString kStaged = QStringLiteral(".geriyukleme");
// Journals of version 3 record what each target was before the swap (kept beside it, or not
// there). Journals an earlier program left: version 2 kept every target beside it without saying
// so; version 1 has no kept files, so its swap is only finished.
const QString kJournalHeader = QStringLiteral("KORVEN GERI YUKLEME 3");
const QString kJournalHeaderUnmarked = QStringLiteral("KORVEN GERI YUKLEME 2");
const QString kJournalHeaderWithoutKept = QStringLiteral("KORVEN GERI YUKLEME 1");
const QString kPreparing = QStringLiteral("HAZIRLIK");
const QString kSwapping = QStringLiteral("DEGISIM");
const QString kUndoing = QStringLiteral("GERIALMA");
// The file a target was before the swap, kept beside it until the swap is done, so a swap that
// cannot be finished is undone.
const QString kBefore = QStringLiteral(".onceki.geriyukleme");
const QString kCrLf = QStringLiteral("\r\n");

std::function<void(int)> g_stepHook;
std::function<QString(const QString &)> g_swapFault;
int g_step = 0;

void step()
{
    if (g_stepHook)
        g_stepHook(++g_step);
}

QString journalFile()
{
    return gProgramYolu + QStringLiteral("/YEDEK_AC.JRN");
}

// ---- Files --------------------------------------------------------------------------------

// Writes what the kernel holds of a file (or folder) to the disk, so a journal or a staged copy
// is there whole after a power cut too.
void syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool renameOver(const QString &from, const QString &to, QString *why)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec && why)
        *why = systemReason(ec.value());
    return !ec;
}

// A journal left beside a replaced database belongs to the file that was there; SQLite would
// play it back into the restored one.
void removeJournals(const QString &database)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(database + QLatin1String(suffix));
}

// The entry of a folder with this name whatever its letter case; the name as given when there
// is none.
QString matchCase(const QString &folder, const QString &name)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

// ---- The journal --------------------------------------------------------------------------

// What a target was before the swap, as the journal records it.
enum class Before {
    Unknown, // not recorded (a journal still preparing, or one of an earlier version)
    Kept,    // it existed; the copy kept beside it has this identity
    Absent,  // there was nothing at its place
};

struct JournalEntry
{
    QString target; // path relative to the program folder
    Before before = Before::Unknown;
    quint64 device = 0; // the kept copy's identity (Kept): it stays the same when the copy is
    quint64 inode = 0;  // renamed back over the target, and while work is written into it
};

struct Journal
{
    QString state;               // kPreparing, kSwapping or kUndoing
    QList<JournalEntry> entries; // while undoing: only the targets still to put back
    bool keptBefore = true;      // the targets were kept beside them (version 2 and later)
};

const QString kKeptMark = QStringLiteral("VAR");
const QString kAbsentMark = QStringLiteral("YOK");

bool fileIdentity(const QString &path, quint64 *device, quint64 *inode)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
}

QString absoluteTarget(const QString &relative)
{
    return gProgramYolu + u'/' + relative;
}

QString entryLine(const JournalEntry &e)
{
    switch (e.before) {
    case Before::Kept:
        return kKeptMark + u'\t' + QString::number(e.device) + u'\t' + QString::number(e.inode) + u'\t'
               + e.target;
    case Before::Absent: return kAbsentMark + u'\t' + e.target;
    case Before::Unknown: break;
    }
    return e.target;
}

bool writeJournal(const Journal &journal)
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

bool readEntry(const QString &line, bool marked, JournalEntry *e)
{
    const QStringList fields = line.split(u'\t');
    if (fields.size() == 1) {
        e->target = line;
        return true;
    }
    if (!marked)
        return false;
    bool ok = fields.size() == 2 && fields[0] == kAbsentMark;
    if (ok) {
        e->before = Before::Absent;
        e->target = fields[1];
        return true;
    }
    if (fields.size() != 4 || fields[0] != kKeptMark)
        return false;
    e->before = Before::Kept;
    e->device = fields[1].toULongLong(&ok);
    if (ok)
        e->inode = fields[2].toULongLong(&ok);
    e->target = fields[3];
    return ok;
}

// False when there is no journal, or one that is not ours.
bool readJournal(Journal *journal)
{
    QFile f(journalFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2
        || (lines[0] != kJournalHeader && lines[0] != kJournalHeaderUnmarked
            && lines[0] != kJournalHeaderWithoutKept)
        || (lines[1] != kPreparing && lines[1] != kSwapping && lines[1] != kUndoing))
        return false;
    journal->keptBefore = lines[0] != kJournalHeaderWithoutKept;
    if (!journal->keptBefore && lines[1] == kUndoing)
        return false;
    journal->state = lines[1];
    journal->entries.clear();
    for (const QString &line : lines.mid(2)) {
        JournalEntry e;
        if (!readEntry(line, lines[0] == kJournalHeader, &e))
            return false;
        // A version-2 journal still swapping tells what each target was by its kept copy: every
        // target that existed was kept before the swap began.
        if (e.before == Before::Unknown && journal->keptBefore && journal->state == kSwapping) {
            const QString kept = absoluteTarget(e.target) + kBefore;
            e.before = fileIdentity(kept, &e.device, &e.inode) ? Before::Kept : Before::Absent;
        }
        journal->entries.append(e);
    }
    return true;
}

QStringList targetsOf(const Journal &journal)
{
    QStringList targets;
    for (const JournalEntry &e : journal.entries)
        targets << e.target;
    return targets;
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
// else a copy), so the swap can be undone, and records in the entry what the target was. "" or
// the reason it could not be kept.
QString keepBefore(JournalEntry *entry)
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
    if (!kept) {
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
};

// Puts one target back as it was before the swap. A target whose staged copy is still there was
// never replaced: a file at its place is left as it is (it may hold work done since), only the
// copies beside it go. Otherwise the kept copy goes back over it, or a target the journal records
// as new is removed; nothing else is ever deleted or replaced.
UndoStep undoOne(const JournalEntry &e, QString *why)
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
    // The kept copy goes back over a replaced target, and to the place of one never replaced whose
    // file is gone from it (another program's doing): there it is the only copy left.
    if (e.before != Before::Absent && QFileInfo::exists(kept)) {
        *why = g_swapFault ? g_swapFault(target) : QString();
        if (!why->isEmpty() || !renameOver(kept, target, why))
            return UndoStep::Stuck;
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
        *why = g_swapFault ? g_swapFault(target) : QString();
        if (why->isEmpty() && !QFile::remove(target))
            *why = QStringLiteral("silinemedi");
        return why->isEmpty() ? UndoStep::Done : UndoStep::Stuck;
    }
    *why = QStringLiteral("geri yüklemeden önceki hali bilinmiyor");
    return UndoStep::LeftAsIs;
}

struct UndoOutcome
{
    QStringList stuck;    // files that could not be put back; the journal keeps them
    QStringList leftAsIs; // files left as they are, not knowing what they were
};

// Puts every target of an undoing journal back as it was before the swap. The journal is
// rewritten as each target is done, so a step once undone is never undone again (a file put
// back, or removed, may hold work done since). When all are done the journal is removed.
UndoOutcome undoSwap(Journal journal)
{
    UndoOutcome outcome;
    const QList<JournalEntry> entries = journal.entries;
    QList<JournalEntry> stuck;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const JournalEntry &e = entries[i];
        QString why;
        const UndoStep done = undoOne(e, &why);
        if (done == UndoStep::Stuck) {
            stuck.append(e);
            outcome.stuck.append(named(absoluteTarget(e.target), why));
        } else {
            if (done == UndoStep::LeftAsIs)
                outcome.leftAsIs.append(named(absoluteTarget(e.target), why));
            journal.entries = stuck + entries.mid(i + 1);
            if (!journal.entries.isEmpty())
                writeJournal(journal);
        }
        step();
    }
    if (stuck.isEmpty()) {
        syncPath(gProgramYolu);
        QFile::remove(journalFile());
        syncPath(gProgramYolu);
    }
    return outcome;
}

struct SwapOutcome
{
    QString stoppedBy;    // the file whose swap failed, with the reason; "" when all went in
    QStringList stuck;    // after such a failure: files that could not be put back
    QStringList leftAsIs; // and files left as they are, not knowing what they were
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
            outcome.stuck.append(stopped);
        }
        step();
    }
    if (!canUndo) {
        if (outcome.stuck.isEmpty()) {
            syncPath(gProgramYolu);
            QFile::remove(journalFile());
            step();
        } else {
            outcome.stoppedBy = outcome.stuck.first();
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
    const UndoOutcome undone = undoSwap(undo);
    outcome.stuck = undone.stuck;
    outcome.leftAsIs = undone.leftAsIs;
    return outcome;
}

// A target another connection uses (SQLite's lock: a transaction or a read in progress in
// another program or window) would keep working on the file the swap removes. Playing back a
// journal left by a writer that died also happens here, so the file kept for an undo is whole
// without it. "" or the reason.
QString inUse(const QString &target)
{
    if (!QFileInfo(target).isFile())
        return {};
    sqlite3 *db = nullptr;
    QString why;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            why = sqliteReason(rc);
        // Any other answer (a damaged file) does not stop a restore meant to replace it.
    }
    sqlite3_close(db);
    return why;
}

// Whether a target can be replaced: a file or nothing at its place, a folder that takes new
// files, no other connection on it. "" or the reason.
QString cannotReplace(const QString &target)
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
    return inUse(target);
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
    // that a window holds open, refuses the archive and names the file.
    QStringList targets;
    for (const QString &file : std::as_const(files)) {
        const QString target = restoreTarget(file);
        if (databaseKind(file) == DatabaseKind::Outcomes && KorvenModule::KazanimBaglantiTutanSayisi() > 0)
            return refused(result,
                           QStringLiteral("Kazanım bankası açık; kazanım pencerelerini kapatıp yeniden "
                                          "deneyiniz."));
        const QString fault = cannotReplace(target);
        if (!fault.isEmpty())
            return refused(result, QDir::toNativeSeparators(target) + QStringLiteral(" değiştirilemiyor: ")
                                       + fault + u'.');
        targets << QDir(gProgramYolu).relativeFilePath(target);
    }

    // The journal first, so a copy staged or kept beside a target is always known at the next
    // start.
    g_step = 0;
    Journal journal{kPreparing, {}, true};
    for (const QString &t : std::as_const(targets))
        journal.entries.append({t});
    if (!writeJournal(journal))
        return refused(result, journalFile() + QStringLiteral(" yazılamadı."));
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
            fault = keepBefore(&journal.entries[i]);
        if (!fault.isEmpty()) {
            rollBack(targets);
            return refused(result,
                           QDir::toNativeSeparators(target) + QStringLiteral(" hazırlanamadı: ") + fault);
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
        return refused(result, journalFile() + QStringLiteral(" yazılamadı."));
    }
    step();
    const SwapOutcome swap = swapIn(journal);
    if (swap.stoppedBy.isEmpty()) {
        result.status = RestoreResult::Status::Restored;
    } else if (swap.stuck.isEmpty() && swap.leftAsIs.isEmpty()) {
        result.status = RestoreResult::Status::Refused;
        result.error = swap.stoppedBy
                       + QStringLiteral(" yerine konamadı; değiştirilen dosyalar eski hallerine "
                                        "döndürüldü.");
    } else {
        result.status = RestoreResult::Status::Failed;
        result.error = swap.stoppedBy + QStringLiteral(" yerine konamadı.");
        result.failedFiles = swap.stuck;
        result.leftAsIs = swap.leftAsIs;
    }
    return finish(result);
}

QDateTime archiveBackupTime(const QString &archivePath)
{
    QDateTime newest;
    int code = 0;
    if (zip_t *z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code)) {
        const zip_int64_t count = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(z, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) {
                const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
                if (!newest.isValid() || t > newest)
                    newest = t;
            }
        }
        zip_discard(z);
    }
    return newest.isValid() ? newest : QFileInfo(archivePath).lastModified();
}

QString joinGatheredPieces(const QString &firstPieceName, int count, QString *error)
{
    const QString work = workFolder();
    const QString joined = work + QStringLiteral("/TEMP.ZIP");
    QFile::remove(joined);
    QString why;
    if (firstPieceName.isEmpty())
        why = QStringLiteral("Disketlerde yedek parçası bulunamadı.");
    else if (count < 1)
        why = QStringLiteral("Son disketteki parçanın adından parça sayısı okunamadı.");
    else if (joinPieces(joined, work + u'/' + firstPieceName, count, &why) && QFileInfo(joined).size() == 0)
        why = QStringLiteral("Birleştirilen yedek boş.");
    if (!why.isEmpty()) {
        QFile::remove(joined);
        if (error)
            *error = why;
    }
    const QStringList names = QDir(work).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.compare(u"TEMP.ZIP", Qt::CaseInsensitive) != 0)
            QFile::remove(work + u'/' + name);
    }
    return QFileInfo(joined).isFile() ? joined : QString();
}

// ---- Start-up -------------------------------------------------------------------------------

RecoveryResult finishInterruptedRestore()
{
    RecoveryResult result;
    g_step = 0;
    Journal journal;
    if (readJournal(&journal)) {
        if (journal.state == kSwapping) {
            const SwapOutcome swap = swapIn(journal);
            if (swap.stoppedBy.isEmpty()) {
                result.outcome = RecoveryResult::Outcome::Finished;
            } else if (swap.stuck.isEmpty() && swap.leftAsIs.isEmpty()) {
                result.outcome = RecoveryResult::Outcome::RolledBack;
                result.failedFiles = {swap.stoppedBy};
            } else {
                result.outcome = RecoveryResult::Outcome::Incomplete;
                result.failedFiles = swap.stuck;
                result.leftAsIs = swap.leftAsIs;
            }
        } else if (journal.state == kUndoing) {
            const UndoOutcome undone = undoSwap(journal);
            result.failedFiles = undone.stuck;
            result.leftAsIs = undone.leftAsIs;
            result.outcome = result.failedFiles.isEmpty() && result.leftAsIs.isEmpty()
                                 ? RecoveryResult::Outcome::RolledBack
                                 : RecoveryResult::Outcome::Incomplete;
        } else {
            rollBack(targetsOf(journal));
            result.outcome = RecoveryResult::Outcome::RolledBack;
        }
    } else if (QFileInfo::exists(journalFile())) {
        // Not a journal this program wrote whole (it is written under another name and renamed),
        // so nothing was staged under it.
        QFile::remove(journalFile());
    }
    if (QFileInfo(workFolder()).isDir() && !QFileInfo(workFolder()).isSymLink())
        emptyWorkFolder();
    return result;
}

QString recoveryMessage(const RecoveryResult &result)
{
    switch (result.outcome) {
    case RecoveryResult::Outcome::Nothing: break;
    case RecoveryResult::Outcome::RolledBack:
        if (!result.failedFiles.isEmpty())
            return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlanamadığı için geri alındı; "
                                  "veriler geri yüklemeden önceki halindedir. Yerine konamayan dosya:")
                   + kCrLf + result.failedFiles.join(kCrLf);
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi geri alındı; veriler geri yüklemeden "
                              "önceki halindedir.");
    case RecoveryResult::Outcome::Finished:
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlandı; veriler yedekteki "
                              "halindedir.");
    case RecoveryResult::Outcome::Incomplete: {
        QString text = QStringLiteral("Yarıda kalan yedek geri yükleme işlemi geri alınamadı.");
        if (!result.failedFiles.isEmpty())
            text += QStringLiteral(" Eski hallerine döndürülemeyen dosyalar:") + kCrLf
                    + result.failedFiles.join(kCrLf) + kCrLf
                    + QStringLiteral("Program bir sonraki açılışında yeniden deneyecektir.");
        if (!result.leftAsIs.isEmpty())
            text +=
                (result.failedFiles.isEmpty() ? QStringLiteral(" ") : kCrLf) + leftAsIsText(result.leftAsIs);
        return text;
    }
    }
    return {};
}

QString leftAsIsText(const QStringList &files)
{
    return QStringLiteral("Geri yüklemeden önceki halleri bilinmediği için olduğu gibi bırakılan, "
                          "denetlenmesi gereken dosyalar:")
           + kCrLf + files.join(kCrLf);
}

} // namespace Backup
