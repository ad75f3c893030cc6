#include "backup/BackupRun.h"

#include "backup/BackupFiles.h"
#include "backup/DatabaseCheck.h"
#include "backup/Heartbeat.h"
#include "backup/Reasons.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinavKapisi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace Backup {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The note in the work folder of the folder a disk backup is putting its archive into.
const QString kTargetNote = QStringLiteral("HEDEF.KLASOR");

bool isPieceName(const QString &name)
{
    static const QRegularExpression piece(QStringLiteral("^YEDEK_[^/]*\\.ZIP\\.[0-9]+(\\.#)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return piece.match(name).hasMatch();
}

} // namespace

namespace {

// The spelling the program itself gives a database of the data folder: "<year>/SINAV<nnn>.MDB"
// (with the dated tail of a file set aside), "<year>/YgsSonuc.Mdb".
bool programsOwnSpelling(const QString &name)
{
    static const QRegularExpression own(
        QStringLiteral("^\\d{4}/(SINAV\\d{3,}(_\\d{8}-\\d{6}(_\\d+)?)?\\.MDB|YgsSonuc\\.Mdb)$"));
    return own.match(name).hasMatch();
}

// Of two files whose names differ only in letter case (a copy made on a file system that tells
// them apart), the archive, which does not, takes one: the program's own spelling, else the first
// by name. The others are left out.
void keepOneOfEachName(QList<ZipMember> *found, QStringList *others)
{
    std::sort(found->begin(), found->end(), [](const ZipMember &a, const ZipMember &b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        const bool ownA = programsOwnSpelling(a.name), ownB = programsOwnSpelling(b.name);
        return ownA != ownB ? ownA : a.name < b.name;
    });
    QList<ZipMember> kept;
    for (const ZipMember &m : std::as_const(*found)) {
        if (!kept.isEmpty() && kept.last().name.compare(m.name, Qt::CaseInsensitive) == 0)
            others->append(m.sourcePath);
        else
            kept.append(m);
    }
    *found = kept;
}

} // namespace

QStringList missingExamFiles()
{
    QStringList missing;
    Db db;
    if (!db.open(commonDatabaseFile(), Db::OpenMode::ReadOnly))
        return missing;
    const DbRows rows = db.query(QStringLiteral(
        "SELECT Sinavlar.SinavID, SabitBilgiler.Yil FROM Sinavlar INNER JOIN SabitBilgiler "
        "ON Sinavlar.SabitID = SabitBilgiler.SabitID ORDER BY SabitBilgiler.Yil, Sinavlar.SinavID"));
    for (const DbRow &r : rows) {
        bool yearOk = false;
        const int year = r.value(1).toString().trimmed().toInt(&yearOk);
        if (!yearOk)
            continue;
        const QString file = KorvenModule::SinavMDBYolu(r.value(0).toInt(), year);
        if (!QFileInfo::exists(file))
            missing << file;
    }
    return missing;
}

QList<ZipMember> databasesToBackUp(QStringList *leftOut)
{
    QList<ZipMember> members{{QStringLiteral("Sabit.MDB"), commonDatabaseFile()}};
    // The learning-outcome bank lies in the program folder; a bank never opened has no file yet.
    const QString bank = KorvenModule::KazanimMDBYolu();
    if (QFileInfo(bank).isFile())
        members.append({kOutcomeBankEntry, bank});
    const QString data = dataFolder();
    const QString backup = QDir::cleanPath(backupFolder());
    const QDir dataDir(data);
    QList<ZipMember> found;
    QStringList others;
    QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.endsWith(u".MDB", Qt::CaseInsensitive))
            continue;
        if (QDir::cleanPath(file).startsWith(backup + u'/'))
            continue; // the archives' own folder with its work folder
        const QString name = dataDir.relativeFilePath(file);
        // An old copy of the common database or of the bank in the data folder would stand in
        // the archive where the database itself stands; a file of no name of the program's
        // (a copy the user made beside an exam) is the user's own.
        if (name.compare(u"Sabit.MDB", Qt::CaseInsensitive) == 0
            || name.compare(kOutcomeBankEntry, Qt::CaseInsensitive) == 0 || !isProgramDatabase(name))
            others.append(file);
        else
            found.append({name, file});
    }
    keepOneOfEachName(&found, &others);
    std::sort(found.begin(), found.end(),
              [](const ZipMember &a, const ZipMember &b) { return a.name < b.name; });
    if (leftOut) {
        others.sort();
        *leftOut = others;
    }
    return members + found;
}

bool snapshotDatabase(const QString &source, const QString &target, QString *error, DbFailure::Cause *cause)
{
    if (cause)
        *cause = DbFailure::Cause::Other;
    // Opened for writing although only read: a program killed in the middle of a write leaves
    // the file with its rollback journal, and only a connection that may write plays it back
    // before reading (a read-only one fails with "attempt to write a readonly database").
    Db from;
    if (!from.open(source, Db::OpenMode::ReadWrite)) {
        setError(error, QDir::toNativeSeparators(source) + QStringLiteral(": veritabanı açılamadı"));
        return false;
    }
    // The check and the copy of a large database take seconds each, with no percentage between.
    beatWhileRunning(from.handle());
    const QString file = QDir::toNativeSeparators(source);
    const auto failed = [&](int rc) {
        if (cause)
            *cause = DbFailure::cause(rc);
        if ((rc & 0xff) == SQLITE_READONLY)
            setError(error, file
                                + QStringLiteral(": dosyaya yazılamadığı için yarım kalmış bir yazma geri "
                                                 "alınamadı. Dosyanın yazma iznini denetleyiniz."));
        else if (DbFailure::cause(rc) == DbFailure::Cause::Damaged)
            setError(error, file + QStringLiteral(": ") + DbFailure::reasonWithCode(rc));
        else
            setError(error, file + QStringLiteral(": ") + DbFailure::reason(rc));
        return false;
    };
    // The copy is built anew from the rows, so damage it does not read (an index) would not
    // show in it: the source itself must be sound. This first read also plays back the journal.
    const QVariant check = from.scalar(QStringLiteral("PRAGMA quick_check"));
    if (!from.ok()) {
        if (from.lastErrorCode() != 0)
            return failed(from.lastErrorCode());
        setError(error, file + QStringLiteral(": ") + DbFailure::reason(from));
        return false;
    }
    if (check.toString() != u"ok") {
        // SQLite's own lines (in English) name pages, not anything the user can act on.
        if (cause)
            *cause = DbFailure::Cause::Damaged;
        setError(error, file + QStringLiteral(": ") + DbFailure::reasonWithCode(SQLITE_CORRUPT));
        return false;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    // VACUUM INTO reads the source under one read lock, so the copy holds what was committed
    // when it started (a transaction another connection has open is not in it), and writes it
    // compacted: the pages of deleted rows, which SQLite fills with zeros, do not travel. Other
    // connections' locks are waited for (the connection's busy timeout).
    sqlite3_stmt *vacuum = nullptr;
    int rc = sqlite3_prepare_v2(from.handle(), "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray path = target.toUtf8();
        sqlite3_bind_text(vacuum, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
        if (rc != SQLITE_DONE)
            rc = sqlite3_extended_errcode(from.handle());
    }
    const int systemError = sqlite3_system_errno(from.handle());
    sqlite3_finalize(vacuum);
    if (rc == SQLITE_DONE)
        return true;
    QFile::remove(target);
    // The source was read whole by the check above: a write that fails is the copy's, on the disk
    // of the work folder (full, or failing).
    const bool writing = (rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC
                         || rc == SQLITE_IOERR_DIR_FSYNC || rc == SQLITE_IOERR_TRUNCATE
                         || rc == SQLITE_IOERR_CLOSE;
    if (writing) {
        setError(error, QDir::toNativeSeparators(QFileInfo(target).absolutePath())
                            + QStringLiteral(": yedeğin kopyası bu klasörün diskine yazılamadı (")
                            + (systemError != 0 ? systemReason(systemError) : DbFailure::reason(rc)) + u')');
        return false;
    }
    return failed(rc);
}

ArchiveStatus makeArchive(int slot, QString *archivePath, QString *error, const Progress &progress,
                          QStringList *leftOut)
{
    // A restore whose undo is still to be finished has left the set mixed: such an archive would
    // take the slot of a whole one.
    const QString kapali = SinavKapisi::kapaliNedeni();
    if (!kapali.isEmpty()) {
        setError(error, QStringLiteral("Yedek alınmadı. ") + kapali
                            + QStringLiteral(" Bu yedeğin önceki arşivi olduğu gibi duruyor."));
        return ArchiveStatus::SnapshotFailed;
    }
    // The time the archive carries as its backup's: when its copies began.
    const QDateTime takenAt = Clock::now();
    const QString work = workFolder();
    QList<ZipMember> snapshots;
    const QList<ZipMember> databases = databasesToBackUp(leftOut);
    for (const ZipMember &db : databases) {
        // What goes in is checked as the restore checks it: an archive holding one file the
        // restore refuses could never be restored, and it would take the slot of a good one.
        const DatabaseKind kind = databaseKind(db.name);
        const QString copy = work + u'/' + db.name;
        const QString file = QDir::toNativeSeparators(db.sourcePath);
        QString fault;
        DbFailure::Cause cause = DbFailure::Cause::Other;
        if (QFileInfo(db.sourcePath).size() == 0) {
            // SQLite takes an empty file for an empty database; its copy would not be empty. All
            // the file held is gone, as from a damaged one.
            fault = file + QStringLiteral(": dosya boş");
            cause = DbFailure::Cause::Damaged;
        } else if (snapshotDatabase(db.sourcePath, copy, &fault, &cause)) { // else the fault names the file
            const QString why = checkDatabase(copy, kind, &cause);
            if (!why.isEmpty())
                fault = file + QStringLiteral(": ") + why;
        }
        if (!fault.isEmpty()) {
            // A copy that could not be written names the work folder's disk; a source another
            // program or a run of this one keeps locked is sound and only has to be waited for; a
            // damaged one is put back from a backup, as every box that names a damaged file says;
            // any other fault is the source file's own.
            const bool diskFault = fault.startsWith(QDir::toNativeSeparators(work));
            QString advice;
            if (diskFault)
                advice = QStringLiteral("Lütfen bu diskte yer açıp yedeği yeniden alınız. ");
            else if (cause == DbFailure::Cause::Busy)
                advice = QStringLiteral("Lütfen dosyayı kullanan işlemin bitmesini bekleyiniz ya da diğer "
                                        "programı kapatınız, sonra yedeği yeniden alınız. ");
            else if (cause == DbFailure::Cause::Damaged)
                advice = DbFailure::damagedAdvice() + QStringLiteral(" Dosya düzelmeden yedek alınamaz. ");
            else
                advice =
                    QStringLiteral("Lütfen bu dosyayı denetleyiniz; sorunu giderilmeden yedek alınamaz. ");
            setError(error, QStringLiteral("Yedek alınmadı. ") + fault + QStringLiteral(". ") + advice
                                + QStringLiteral("Bu yedeğin önceki arşivi olduğu gibi duruyor."));
            return ArchiveStatus::SnapshotFailed;
        }
        snapshots.append({db.name, copy});
    }
    const QString zip = work + u'/' + archiveName(slot);
    if (!writeZip(zip, snapshots, error, progress, takenAt))
        return ArchiveStatus::ZipFailed;
    // The archive must pass the restore's own acceptance: a file that deflates to almost
    // nothing (a table of equal values) is stored as it is rather than make the archive one
    // the restore takes for a bomb.
    const UnpackLimits limits; // the restore's, but the free room of a disk not known yet
    const QStringList store = membersToStore(zip, limits);
    if (!store.isEmpty()) {
        for (ZipMember &m : snapshots)
            m.stored = store.contains(m.name);
        if (!writeZip(zip, snapshots, error, progress, takenAt))
            return ArchiveStatus::ZipFailed;
    }
    QString why;
    QStringList notTaken;
    if (!verifyArchive(zip, limits, isProgramDatabase, &notTaken, &why) || !notTaken.isEmpty()) {
        QFile::remove(zip);
        if (why.isEmpty())
            why = notTaken.join(QStringLiteral(", ")) + QStringLiteral(": geri yüklemede alınmaz.");
        setError(error, QStringLiteral("Yedek alınmadı. Yeni arşiv geri yüklenemeyecekti: ") + why
                            + QStringLiteral(" Bu yedeğin önceki arşivi olduğu gibi duruyor."));
        return ArchiveStatus::Unrestorable;
    }
    if (archivePath)
        *archivePath = zip;
    return ArchiveStatus::Made;
}

namespace {

const QString kNotTaken = QStringLiteral("Yedek alınmadı. ");
const QString kCheckTheDisk =
    QStringLiteral("Lütfen klasörün diskinde yer olduğunu ve klasöre yazılabildiğini denetleyip yedeği "
                   "yeniden alınız.");
const QString kEarlierArchiveStays = QStringLiteral("Bu yedeğin önceki arşivi olduğu gibi duruyor.");

QString quoted(const QString &folder)
{
    return u'"' + QDir::toNativeSeparators(folder) + u'"';
}

} // namespace

QString targetFolderFault(const QString &folder)
{
    const QString chooseAnother =
        QStringLiteral(" Lütfen \"Yedek Yolu\" için \"...\" düğmesiyle var olan bir "
                       "klasör seçiniz");
    if (folder.trimmed().isEmpty())
        return kNotTaken + QStringLiteral("Yedek yolu boş.") + chooseAnother
               + QStringLiteral(" ve yedeği yeniden alınız.");
    const QFileInfo fi(folder);
    if (!fi.exists())
        return kNotTaken + quoted(folder) + QStringLiteral(" klasörü bulunamadı.") + chooseAnother
               + QStringLiteral(" ya da bu klasörü oluşturup yedeği yeniden alınız.");
    if (!fi.isDir())
        return kNotTaken + quoted(folder) + QStringLiteral(" bir klasör değil.") + chooseAnother
               + QStringLiteral(" ve yedeği yeniden alınız.");
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return kNotTaken + quoted(folder) + QStringLiteral(" klasörüne yazılamıyor (") + systemReason(errno)
               + QStringLiteral("). Lütfen yazılabilen bir klasör seçiniz ya da klasörün yazma iznini "
                                "düzeltip yedeği yeniden alınız.");
    return {};
}

QString notTakenText(const QString &reason)
{
    QString why = reason.trimmed();
    if (!why.endsWith(u'.'))
        why += u'.';
    return kNotTaken + why + u' ' + kCheckTheDisk + u' ' + kEarlierArchiveStays;
}

bool placeArchive(const QString &archivePath, const QString &targetFolder, QString *error)
{
    const QString target = QDir(targetFolder).filePath(QFileInfo(archivePath).fileName());
    if (QDir::cleanPath(target) == QDir::cleanPath(archivePath))
        return true;
    const QString fault = targetFolderFault(targetFolder);
    if (!fault.isEmpty()) {
        setError(error, fault);
        return false;
    }
    // A copy killed half-way leaves its passing copy in a folder the next start would not know.
    QFile note(QFileInfo(archivePath).absolutePath() + u'/' + kTargetNote);
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        note.write(QFile::encodeName(QDir(targetFolder).absolutePath()));
        note.close();
    }
    const QString why = GenelModule::replaceFile(archivePath, target, beat);
    note.remove();
    if (!why.isEmpty()) {
        // The new archive goes in by a rename of a whole copy: the slot's earlier one is untouched.
        setError(error, notTakenText(QStringLiteral("Arşiv ") + quoted(targetFolder)
                                     + QStringLiteral(" klasörüne yazılamadı (") + systemReason(why) + u')'));
        return false;
    }
    return true;
}

QStringList removeLeftovers()
{
    QStringList removed;
    if (gProgramYolu.isEmpty())
        return removed;
    // Folders that are not the program's own lose only the passing copies of archives and pieces.
    const auto archiveOrPiece = [](const QString &name) {
        return name.startsWith(u"YEDEK_", Qt::CaseInsensitive);
    };
    const QString work = workFolder();
    QFile note(work + u'/' + kTargetNote);
    if (note.open(QIODevice::ReadOnly))
        removed += GenelModule::removePassingCopies(QFile::decodeName(note.readAll()), false, archiveOrPiece);
    removed += GenelModule::removePassingCopies(floppyFolder(), false, archiveOrPiece);
    if (QFileInfo(work).isDir()) {
        const QFileInfoList entries =
            QDir(work).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &fi : entries)
            removed << fi.filePath();
        emptyWorkFolder();
    }
    removed += GenelModule::removePassingCopies(gProgramYolu, false);
    removed += GenelModule::removePassingCopies(dataFolder(), true);
    return removed;
}

QString pieceDiskName(const QString &archiveName, int i, int k)
{
    return archiveName + u'.' + QString::number(i) + (i == k ? QStringLiteral(".#") : QString());
}

bool clearFloppyPieces(const QString &floppyFolder, QString *error)
{
    const QDir dir(floppyFolder);
    if (floppyFolder.isEmpty() || !dir.exists()) {
        setError(error, floppyFolder + QStringLiteral(" bulunamadı."));
        return false;
    }
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (isPieceName(name) && !QFile::remove(dir.filePath(name))) {
            setError(error, dir.filePath(name) + QStringLiteral(" silinemedi."));
            return false;
        }
    }
    return true;
}

bool writeFloppyPiece(const QString &archiveName, int i, int k, const QString &floppyFolder, QString *error)
{
    const QString piece = workFolder() + u'/' + archiveName + u'.' + QString::number(i);
    if (floppyFolder.isEmpty() || !QFileInfo(floppyFolder).isDir()) {
        setError(error, floppyFolder + QStringLiteral(" bulunamadı."));
        return false;
    }
    const QString why =
        GenelModule::replaceFile(piece, QDir(floppyFolder).filePath(pieceDiskName(archiveName, i, k)));
    setError(error, systemReason(why));
    return why.isEmpty();
}

QString firstPieceOnDisk(const QString &floppyFolder)
{
    if (floppyFolder.isEmpty())
        return {};
    const QStringList names = QDir(floppyFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (isPieceName(name))
            return name;
    }
    return {};
}

} // namespace Backup
