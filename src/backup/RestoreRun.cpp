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

#include <zip.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace Backup {

namespace {

const QString kStaged = QStringLiteral(".geriyukleme");
const QString kJournalHeader = QStringLiteral("KORVEN GERI YUKLEME 1");
const QString kPreparing = QStringLiteral("HAZIRLIK");
const QString kSwapping = QStringLiteral("DEGISIM");
const QString kCrLf = QStringLiteral("\r\n");

std::function<void(int)> g_stepHook;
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
    QString state;       // kPreparing or kSwapping
    QStringList targets; // paths relative to the program folder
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
    if (lines.size() < 2 || lines[0] != kJournalHeader || (lines[1] != kPreparing && lines[1] != kSwapping))
        return false;
    journal->state = lines[1];
    journal->targets = lines.mid(2);
    return true;
}

QString absoluteTarget(const QString &relative)
{
    return gProgramYolu + u'/' + relative;
}

// Removes the staged copies of the targets and the journal: every target stays as it was.
void rollBack(const QStringList &targets)
{
    for (const QString &t : targets)
        QFile::remove(absoluteTarget(t) + kStaged);
    QFile::remove(journalFile());
    syncPath(gProgramYolu);
}

// Puts every staged copy over its target, the stale journals of the target removed first.
// Targets whose staged copy is gone were put in place already. The journal is removed when
// every target is in place.
QStringList swapIn(const QStringList &targets)
{
    QStringList failed;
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
        QString why;
        if (!renameOver(target + kStaged, target, &why))
            failed.append(QDir::toNativeSeparators(target) + QStringLiteral(" (") + why + u')');
        step();
    }
    if (failed.isEmpty()) {
        syncPath(gProgramYolu);
        QFile::remove(journalFile());
        step();
    }
    return failed;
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
    // A name of no known kind is refused before a byte is written: it would be put back
    // unchecked into a folder of the program.
    const auto known = [](const QString &name) { return databaseKind(name) != DatabaseKind::Unknown; };
    if (!unpackDatabases(archivePath, work, &files, &why, progress, limits, known))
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

    // Every target must take a file: a folder in its place, or a bank that a window holds
    // open, refuses the archive before anything is written.
    QStringList targets;
    for (const QString &file : std::as_const(files)) {
        const QString target = restoreTarget(file);
        const QFileInfo fi(target);
        if (fi.exists() && !fi.isFile())
            return refused(result, QDir::toNativeSeparators(target) + QStringLiteral(" bir dosya değil."));
        if (databaseKind(file) == DatabaseKind::Outcomes && KorvenModule::KazanimBaglantiTutanSayisi() > 0)
            return refused(result,
                           QStringLiteral("Kazanım bankası açık; kazanım pencerelerini kapatıp yeniden "
                                          "deneyiniz."));
        targets << QDir(gProgramYolu).relativeFilePath(target);
    }

    // The journal first, so a copy staged beside a target is always known at the next start.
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
        if (!from.rename(staged)) {
            const QString fault = systemReason(from.errorString());
            rollBack(targets);
            return refused(result,
                           QDir::toNativeSeparators(target) + QStringLiteral(" hazırlanamadı: ") + fault);
        }
        syncPath(staged);
        step();
    }
    syncPath(gProgramYolu);

    // From here on the restore is carried through, if need be at the next start.
    if (!writeJournal({kSwapping, targets})) {
        rollBack(targets);
        return refused(result, journalFile() + QStringLiteral(" yazılamadı."));
    }
    step();
    result.failedFiles = swapIn(targets);
    result.status =
        result.failedFiles.isEmpty() ? RestoreResult::Status::Restored : RestoreResult::Status::Failed;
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
            result.failedFiles = swapIn(journal.targets);
            result.outcome = result.failedFiles.isEmpty() ? RecoveryResult::Outcome::Finished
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
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi geri alındı; veriler geri yüklemeden "
                              "önceki halindedir.");
    case RecoveryResult::Outcome::Finished:
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlandı; veriler yedekteki "
                              "halindedir.");
    case RecoveryResult::Outcome::Incomplete:
        return QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlanamadı. Yerine konamayan "
                              "dosyalar:")
               + kCrLf + result.failedFiles.join(kCrLf) + kCrLf
               + QStringLiteral("Program bir sonraki açılışında yeniden deneyecektir.");
    }
    return {};
}

} // namespace Backup
