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
#include <unistd.h>

namespace Backup {

namespace {

const QString kStaged = QStringLiteral(".geriyukleme");
// Journals of version 2 keep every target beside it before the swap; a version-1 journal (left
// by an earlier program killed in a restore) has no kept files, so its swap is only finished.
const QString kJournalHeader = QStringLiteral("KORVEN GERI YUKLEME 2");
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

struct Journal
{
    QString state;          // kPreparing, kSwapping or kUndoing
    QStringList targets;    // paths relative to the program folder
    bool keptBefore = true; // the targets were kept beside them (version 2)
};

bool writeJournal(const Journal &journal)
{
    QSaveFile f(journalFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString text = kJournalHeader + u'\n' + journal.state + u'\n' + journal.targets.join(u'\n') + u'\n';
    f.write(text.toUtf8());
    if (!f.commit())
        return false;
    syncPath(journalFile());
    syncPath(gProgramYolu);
    return true;
}

// False when there is no journal, or one that is not ours.
bool readJournal(Journal *journal)
{
    QFile f(journalFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2 || (lines[0] != kJournalHeader && lines[0] != kJournalHeaderWithoutKept)
        || (lines[1] != kPreparing && lines[1] != kSwapping && lines[1] != kUndoing))
        return false;
    journal->keptBefore = lines[0] == kJournalHeader;
    if (!journal->keptBefore && lines[1] == kUndoing)
        return false;
    journal->state = lines[1];
    journal->targets = lines.mid(2);
    return true;
}

QString absoluteTarget(const QString &relative)
{
    return gProgramYolu + u'/' + relative;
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
// else a copy), so the swap can be undone. "" or the reason it could not be kept.
QString keepBefore(const QString &target)
{
    const QString before = target + kBefore;
    QFile::remove(before);
    if (!QFileInfo::exists(target))
        return {};
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(before).constData()) == 0)
        return {};
    QFile from(target);
    if (from.copy(before)) {
        syncPath(before);
        return {};
    }
    const QString why = systemReason(from.errorString());
    QFile::remove(before);
    return why;
}

// Puts every target back as it was before the swap: the copy kept of it over it, or, for a
// target that did not exist, the restored file removed. Idempotent, so a recovery killed in it
// is taken up again. Answers the files that could not be put back; when there are none, the
// staged and kept copies and the journal are removed.
QStringList undoSwap(const QStringList &targets)
{
    QStringList stuck;
    for (const QString &t : targets) {
        const QString target = absoluteTarget(t);
        QString why;
        if (QFileInfo::exists(target + kBefore)) {
            if (!renameOver(target + kBefore, target, &why))
                stuck.append(QDir::toNativeSeparators(target) + QStringLiteral(" (") + why + u')');
        } else if (!QFileInfo::exists(target + kStaged) && QFileInfo(target).isFile()) {
            if (!QFile::remove(target))
                stuck.append(QDir::toNativeSeparators(target) + QStringLiteral(" (silinemedi)"));
        }
        step();
    }
    if (stuck.isEmpty())
        rollBack(targets);
    return stuck;
}

struct SwapOutcome
{
    QString stoppedBy; // the file whose swap failed, with the reason; "" when all went in
    QStringList stuck; // after such a failure: files that could not be put back
};

// Puts every staged copy over its target, the stale journals of the target removed first.
// Targets whose staged copy is gone were put in place already. When every target is in place,
// the kept copies and the journal are removed. When one cannot be put in place, the swap is
// undone (the journal marked as undoing first): every target as it was before.
SwapOutcome swapIn(const QStringList &targets, bool canUndo = true)
{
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
            const QString stopped = QDir::toNativeSeparators(target) + QStringLiteral(" (") + why + u')';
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
    writeJournal({kUndoing, targets});
    step();
    outcome.stuck = undoSwap(targets);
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
    if (!writeJournal({kPreparing, targets}))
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
            fault = keepBefore(target);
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
    if (!writeJournal({kSwapping, targets})) {
        rollBack(targets);
        return refused(result, journalFile() + QStringLiteral(" yazılamadı."));
    }
    step();
    const SwapOutcome swap = swapIn(targets);
    if (swap.stoppedBy.isEmpty()) {
        result.status = RestoreResult::Status::Restored;
    } else if (swap.stuck.isEmpty()) {
        result.status = RestoreResult::Status::Refused;
        result.error = swap.stoppedBy
                       + QStringLiteral(" yerine konamadı; değiştirilen dosyalar eski hallerine "
                                        "döndürüldü.");
    } else {
        result.status = RestoreResult::Status::Failed;
        result.error = swap.stoppedBy + QStringLiteral(" yerine konamadı.");
        result.failedFiles = swap.stuck;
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
            const SwapOutcome swap = swapIn(journal.targets, journal.keptBefore);
            if (swap.stoppedBy.isEmpty()) {
                result.outcome = RecoveryResult::Outcome::Finished;
            } else if (swap.stuck.isEmpty()) {
                result.outcome = RecoveryResult::Outcome::RolledBack;
                result.failedFiles = {swap.stoppedBy};
            } else {
                result.outcome = RecoveryResult::Outcome::Incomplete;
                result.failedFiles = swap.stuck;
            }
        } else if (journal.state == kUndoing) {
            result.failedFiles = undoSwap(journal.targets);
            result.outcome = result.failedFiles.isEmpty() ? RecoveryResult::Outcome::RolledBack
                                                          : RecoveryResult::Outcome::Incomplete;
        } else {
            rollBack(journal.targets);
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
    case RecoveryResult::Outcome::Incomplete:
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi geri alınamadı. Eski hallerine "
                              "döndürülemeyen dosyalar:")
               + kCrLf + result.failedFiles.join(kCrLf) + kCrLf
               + QStringLiteral("Program bir sonraki açılışında yeniden deneyecektir.");
    }
    return {};
}

} // namespace Backup
