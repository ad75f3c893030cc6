/*
 * Writes, lists, checks and unpacks ZIP archives through libzip, and cuts a file into numbered
 * pieces that can be joined again. Reading for a restore goes through openChecked, where
 * checkEntries judges names, kinds and stated sizes and hands back Entry records; readEntry then
 * streams each record, to disk for unpackDatabases or to nowhere for verifyArchive. membersToStore
 * applies the same ratio rule to a finished archive, which tells what to mark as stored for
 * writeZip. The functions share no state, and reasons for the user go through setError, which
 * accepts a null error.
 */
#include "backup/ZipFiles.h"

#include "backup/ArchiveTime.h"
#include "backup/Heartbeat.h"
#include "backup/Reasons.h"
#include "core/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace Backup {

namespace {

// zip_discard closes without writing, so an early return from writeZip commits nothing and a
// reader changes nothing. Only the zip_close in writeZip produces a file.
struct ZipCloser
{
    void operator()(zip_t *z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// The stream of one entry lives only as long as readEntry, which ends before the caller's
// ZipHandle closes the archive it reads from.
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const
    {
        if (f)
            zip_fclose(f);
    }
};

// For zip_open, which on failure returns no archive to ask and leaves only a code. The overload
// below serves the calls that keep an error record.
QString zipErrorText(int code)
{
    return zipReason(code);
}

// The reason of a libzip error record, in Turkish.
QString zipErrorText(zip_error_t *e)
{
    if (!e)
        return zipReason(ZIP_ER_INTERNAL);
    // The system number counts only for errors of type ZIP_ET_SYS. For others, such as one from
    // zlib, the second number means something else, so 0 is passed.
    const int system = zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
    return zipReason(zip_error_code_zip(e), system);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// libzip reports every thousandth of the archive written: each is a beat, each new whole percent
// a progress step.
struct ZipProgress
{
    Progress progress;
    // Starts at -1 so that 0 percent counts as new and is reported.
    int percent = -1;
};

void progressCallback(zip_t *, double done, void *state)
{
    // Comes before the checks below, so that a run without a progress function, or one still
    // within the same percent, beats too.
    beat();
    auto *p = static_cast<ZipProgress *>(state);
    // Rounds to the nearest percent: 0.004 becomes 0.9 and so 0, 0.006 becomes 1.1 and so 1.
    const int percent = int(done * 100.0 + 0.5);
    if (!p || !p->progress || percent == p->percent)
        return;
    p->percent = percent;
    p->progress(percent);
}

// Names go in as UTF-8, which matches ZIP_FL_ENC_UTF_8 in writeZip and the fromUtf8 of the
// readers.
QByteArray encodedName(const QString &name)
{
    return name.toUtf8();
}

// An entry name as a relative path that stays inside the target folder, "" when it would not.
// Folder entries end in "/" and come back with it.
QString safeRelativeName(const QString &raw)
{
    QString name = raw;
    // Done first, so that the tests below see both kinds of separator: "A\..\B.MDB" turns into
    // "A/../B.MDB" and is refused for its ".." part.
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/'))
        return {};
    if (name.size() >= 2 && name.at(1) == u':') // a drive letter
        return {};
    const bool folder = name.endsWith(u'/');
    QStringList parts = name.split(u'/');
    // "DATA/" splits into "DATA" and an empty part. That last one is dropped, or each folder entry
    // would be refused; the empty part in "A//B.MDB" still refuses the name.
    if (folder)
        parts.removeLast();
    for (const QString &part : std::as_const(parts)) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return {};
    }
    return name;
}

// The kind of an entry from the Unix mode the archive records; 0 when none is recorded.
unsigned unixFileType(zip_t *z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // An archive made on another system gives 0, and checkEntries then goes by the name alone to
    // tell a file from a folder.
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX)
        return 0;
    // The mode sits in the upper 16 bits: 0x81A40000 shifts to 0x81A4, octal 0100644, and the mask
    // leaves 0100000, a regular file (S_IFREG).
    return (attributes >> 16) & S_IFMT;
}

struct Entry
{
    // The position in the archive, by which readEntry opens the entry. The name would not always
    // find it, since safeRelativeName may have changed its backslashes.
    zip_uint64_t index = 0;
    QString name; // relative path
    zip_uint64_t size = 0;
};

// Counts in units of 2^20 bytes: 1572864 bytes are 1.5.
QString megabytes(qint64 bytes)
{
    return Format(double(bytes) / double(1 << 20), u"#,##0.0") + QStringLiteral(" MB");
}

// Stated sizes are unsigned 64-bit numbers. Cast directly, 2^64 - 1 would become -1 and slip under
// the limits; held at 2^52 it stays positive and far above the default limits.
qint64 capped(zip_uint64_t n)
{
    return qint64(std::min<zip_uint64_t>(n, zip_uint64_t(1) << 52));
}

// Whether bytes that unpack to `size` are packed tighter than the limits allow.
bool packedTooTightly(qint64 size, qint64 packed, const UnpackLimits &limits)
{
    // Whole division: with maxRatio 200 a ratio of 200.9 still passes and 201 does not. Sizes up
    // to ratioFloor pass at any ratio, and a packed size of 0 counts as 1 so that the division is
    // defined.
    return size > limits.ratioFloor && size / std::max<qint64>(packed, 1) > limits.maxRatio;
}

// The stated sizes against the limits, the whole archive first: many files each small enough
// to pass alone must not add up to a bomb.
bool withinLimits(const QList<Entry> &files, const QList<zip_uint64_t> &packed, const UnpackLimits &limits,
                  QString *error)
{
    // The two lists run in parallel: packed[i] is the compressed size of files[i].
    qint64 total = 0;
    qint64 totalPacked = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        total += capped(files[i].size);
        totalPacked += capped(packed[i]);
    }
    if (total > limits.maxTotalSize) {
        setError(error,
                 QStringLiteral("Arşiv açıldığında çok büyük (") + megabytes(total) + QStringLiteral(")."));
        return false;
    }
    if (packedTooTightly(total, totalPacked, limits)) {
        setError(error, QStringLiteral("Arşiv şüpheli biçimde sıkıştırılmış: ") + megabytes(totalPacked)
                            + QStringLiteral(" açıldığında ") + megabytes(total)
                            + QStringLiteral(" oluyor."));
        return false;
    }
    if (limits.freeBytes >= 0 && total > limits.freeBytes) {
        setError(error, QStringLiteral("Diskte yeterli boş yer yok: arşiv açıldığında ") + megabytes(total)
                            + QStringLiteral(", boş yer ") + megabytes(limits.freeBytes) + u'.');
        return false;
    }
    // A tight file can hide in a total that looks normal: 50 MB from 100 KB beside 1 GB that
    // hardly shrinks gives a total ratio of 1, but 512 for the file alone.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const qint64 size = capped(files[i].size);
        if (size > limits.maxEntrySize) {
            setError(error, files[i].name + QStringLiteral(" açıldığında çok büyük (") + megabytes(size)
                                + QStringLiteral(")."));
            return false;
        }
        if (packedTooTightly(size, capped(packed[i]), limits)) {
            setError(error, files[i].name + QStringLiteral(" şüpheli biçimde sıkıştırılmış: ")
                                + megabytes(capped(packed[i])) + QStringLiteral(" açıldığında ")
                                + megabytes(size) + QStringLiteral(" oluyor."));
            return false;
        }
    }
    return true;
}

// Every entry of the archive: a name out of the target folder or a link refuses it; a file that
// is not a database of the archive's (by acceptName) is left out; the files taken are checked
// against the limits.
bool checkEntries(zip_t *z, QList<Entry> *files, const UnpackLimits &limits, const NameCheck &acceptName,
                  QStringList *leftOut, QString *error)
{
    // Filled in step with files, as withinLimits expects.
    QList<zip_uint64_t> packed;
    QStringList skipped;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    QSet<QString> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            setError(error, QStringLiteral("Arşivde okunamayan bir kayıt var."));
            return false;
        }
        const QString raw = QString::fromUtf8(st.name);
        const QString name = safeRelativeName(raw);
        if (name.isEmpty()) {
            setError(error, QStringLiteral("Arşivde geçersiz bir dosya yolu var: ") + raw);
            return false;
        }
        // Asked before the name filter, so that a link refuses the archive even under a name that
        // would be left out.
        const unsigned type = unixFileType(z, zip_uint64_t(i));
        if (name.endsWith(u'/')) {
            if (type != 0 && type != S_IFDIR) {
                setError(error, QStringLiteral("Arşivde bir bağlantı var: ") + raw);
                return false;
            }
            // Folders are not recorded: extractEntry makes those that its files need.
            continue;
        }
        if (type != 0 && type != S_IFREG) {
            setError(error, QStringLiteral("Arşivde bir bağlantı var: ") + raw);
            return false;
        }
        // Neither read nor written, so its sizes do not matter.
        if (!name.endsWith(u".MDB", Qt::CaseInsensitive) || (acceptName && !acceptName(name))) {
            skipped.append(name);
            continue;
        }
        // Names that differ only in case would land in one file on a drive that ignores case, the
        // second overwriting the first. The key comes from the converted name, so "A\B.MDB" and
        // "a/b.mdb" collide too.
        const QString key = name.toCaseFolded();
        if (seen.contains(key)) {
            setError(error, QStringLiteral("Arşivde aynı dosya iki kez var: ") + raw);
            return false;
        }
        seen.insert(key);
        // Both sizes are needed for the limits, and readEntry uses the unpacked one as its bound.
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) {
            setError(error, QStringLiteral("Arşivde boyutu okunamayan bir dosya var: ") + raw);
            return false;
        }
        files->append({zip_uint64_t(i), name, st.size});
        packed.append(st.comp_size);
    }
    if (!withinLimits(*files, packed, limits, error))
        return false;
    // Set only once the archive has passed; a refused one leaves the caller's list as it was.
    if (leftOut)
        *leftOut = skipped;
    return true;
}

// Reads an entry through to its end, never past its stated size, into `out` when given; the
// checksum is checked at its end.
bool readEntry(zip_t *z, const Entry &entry, QFile *out, QString *error)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(z, entry.index, 0));
    if (!in) {
        setError(error, entry.name + QStringLiteral(": ") + zipErrorText(zip_get_error(z)));
        return false;
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            // Also a checksum that does not match, reported at the end of the entry.
            setError(error, entry.name + QStringLiteral(": ") + zipErrorText(zip_file_get_error(in.get())));
            return false;
        }
        if (n == 0)
            break;
        beat();
        total += zip_uint64_t(n);
        if (total > entry.size) {
            // More than the archive states: never written past what was checked.
            setError(error, entry.name + QStringLiteral(": arşivin bildirdiğinden büyük."));
            return false;
        }
        if (out && out->write(buffer.constData(), n) != n) {
            setError(error, out->fileName() + QStringLiteral(": ") + systemReason(out->errorString()));
            return false;
        }
    }
    // Fewer bytes than stated is a failure as well. The flush belongs to this test because QFile
    // buffers what is written: a full disk may show only here.
    if (total != entry.size || (out && !out->flush())) {
        setError(error, entry.name + QStringLiteral(": eksik okundu."));
        return false;
    }
    return true;
}

// Joins entry.name to target as it is, so the name must have passed safeRelativeName. The parent
// folders are made first: "A/B.MDB" needs target/A. A failure can leave a partial file, which
// unpackDatabases removes.
bool extractEntry(zip_t *z, const Entry &entry, const QString &target, QString *error)
{
    const QString path = target + u'/' + entry.name;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        setError(error, QStringLiteral("Klasör oluşturulamadı: ") + QFileInfo(path).absolutePath());
        return false;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, path + QStringLiteral(": ") + systemReason(out.errorString()));
        return false;
    }
    return readEntry(z, entry, &out, error);
}

} // namespace

// The loop only registers the members. libzip reads their files during zip_close, so the sources
// must stay in place and unchanged until this returns, and a source that cannot be read may show
// up only there. Progress covers that close, where the packing is done.
bool writeZip(const QString &zipPath, const QList<ZipMember> &members, QString *error,
              const Progress &progress, const QDateTime &takenAt)
{
    int code = 0;
    // ZIP_TRUNCATE ignores what an existing archive holds, so its old members do not carry over
    // into the new one.
    ZipHandle z(zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!z) {
        setError(error, zipPath + QStringLiteral(": ") + zipErrorText(code));
        return false;
    }
    for (const ZipMember &m : members) {
        zip_source_t *source = zip_source_file(z.get(), QFile::encodeName(m.sourcePath).constData(), 0, -1);
        if (!source) {
            setError(error, m.sourcePath + QStringLiteral(": ") + zipErrorText(zip_get_error(z.get())));
            return false;
        }
        // With ZIP_FL_OVERWRITE a second member of the same name replaces the first instead of
        // failing.
        const zip_int64_t index = zip_file_add(z.get(), encodedName(m.name).constData(), source,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // must still be freed here.
            zip_source_free(source);
            setError(error, m.name + QStringLiteral(": ") + zipErrorText(zip_get_error(z.get())));
            return false;
        }
        if (m.stored)
            zip_set_file_compression(z.get(), zip_uint64_t(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(z.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        if (takenAt.isValid())
            zip_file_set_mtime(z.get(), zip_uint64_t(index), time_t(takenAt.toSecsSinceEpoch()), 0);
    }
    if (takenAt.isValid()) {
        const QByteArray stamp = backupStamp(takenAt).toLatin1();
        zip_set_archive_comment(z.get(), stamp.constData(), zip_uint16_t(stamp.size()));
    }
    // Handed to the callback by address, so it has to outlast zip_close, the call that runs the
    // callback.
    ZipProgress state{progress};
    zip_register_progress_callback_with_state(z.get(), 0.001, progressCallback, nullptr, &state);
    // zip_close frees the archive on success, so the handle lets go first, or it would discard the
    // archive a second time. On failure the archive stays open: its error is read before
    // zip_discard ends it.
    zip_t *raw = z.release();
    if (zip_close(raw) != 0) {
        setError(error, zipPath + QStringLiteral(": ") + zipErrorText(zip_get_error(raw)));
        zip_discard(raw);
        QFile::remove(zipPath);
        return false;
    }
    return true;
}

// Appends the names as stored, folder entries included and without the restore's checks; names
// must not be null. ZIP_CHECKCONS makes the open fail when the archive's headers contradict each
// other.
bool zipEntryNames(const QString &zipPath, QStringList *names, QString *error)
{
    int code = 0;
    ZipHandle z(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!z) {
        setError(error, zipPath + QStringLiteral(": ") + zipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names->append(QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0)));
    return true;
}

namespace {

// Opens an archive for reading and passes its entries through the restore's acceptance: the
// entries a restore would take, or null with the reason.
ZipHandle openChecked(const QString &zipPath, QList<Entry> *entries, const UnpackLimits &limits,
                      const NameCheck &acceptName, QStringList *leftOut, QString *error)
{
    int code = 0;
    ZipHandle z(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!z) {
        setError(error, zipPath + QStringLiteral(": ") + zipErrorText(code));
        return {};
    }
    // The archive is closed on this return, as z goes out of scope.
    if (!checkEntries(z.get(), entries, limits, acceptName, leftOut, error))
        return {};
    return z;
}

} // namespace

// openChecked judges the whole archive first, then the accepted entries are extracted in order. An
// archive without databases succeeds with an empty files list. files is set only on success, while
// leftOut is filled as soon as the check has passed, even if an extraction fails later.
bool unpackDatabases(const QString &zipPath, const QString &targetFolder, QStringList *files, QString *error,
                     const Progress &progress, const UnpackLimits &limits, const NameCheck &acceptName,
                     QStringList *leftOut)
{
    QList<Entry> entries;
    ZipHandle z = openChecked(zipPath, &entries, limits, acceptName, leftOut, error);
    if (!z)
        return false;
    QStringList written;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!extractEntry(z.get(), entries[i], targetFolder, error)) {
            // The failed entry joins the list too, since part of it may be on the disk. Only files
            // are removed; folders made on the way stay.
            written.append(entries[i].name);
            for (const QString &name : std::as_const(written))
                QFile::remove(targetFolder + u'/' + name);
            return false;
        }
        written.append(entries[i].name);
        // Three files report 33, 66 and 100.
        if (progress)
            progress(int((i + 1) * 100 / entries.size()));
    }
    if (files)
        *files = written;
    return true;
}

// Shares openChecked and readEntry with unpackDatabases, so both judge the archive by the same
// rules. What only writing can meet, such as a full disk, is not tested.
bool verifyArchive(const QString &zipPath, const UnpackLimits &limits, const NameCheck &acceptName,
                   QStringList *leftOut, QString *error)
{
    QList<Entry> entries;
    ZipHandle z = openChecked(zipPath, &entries, limits, acceptName, leftOut, error);
    if (!z)
        return false;
    for (const Entry &entry : std::as_const(entries)) {
        if (!readEntry(z.get(), entry, nullptr, error))
            return false;
    }
    return true;
}

// Needs an archive already written, since the packed sizes are known only then. Names come back as
// the archive holds them. One that cannot be opened gives an empty list, the same as one with
// nothing to store.
QStringList membersToStore(const QString &zipPath, const UnpackLimits &limits)
{
    struct Packing
    {
        QString name;
        qint64 size = 0;
        // Raised to size once the file is to be stored, which also takes it out of the second
        // pass.
        qint64 packed = 0;
    };
    QList<Packing> all;
    int code = 0;
    ZipHandle z(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code));
    if (!z)
        return {};
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_NAME)
            && (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE))
            all.append({QString::fromUtf8(st.name), capped(st.size), capped(st.comp_size)});
    }
    // Each file first, then, while the whole is still too tight, the tightest file left; a stored
    // file packs one to one.
    QStringList stored;
    qint64 total = 0;
    qint64 totalPacked = 0;
    for (Packing &p : all) {
        // With the default limits, 100 MB packed to 100 KB has a ratio of 1024 and is stored at
        // once; the totals then count it as 100 MB on both sides.
        if (packedTooTightly(p.size, p.packed, limits)) {
            stored << p.name;
            p.packed = p.size;
        }
        total += p.size;
        totalPacked += p.packed;
    }
    // Two files of 6 MB packed to 6 KB each pass alone, being under the 8 MB floor, but together
    // they make 12 MB from 12 KB, a ratio of 1024. Storing the first lifts the packed total to
    // about 6 MB, the ratio falls to 1 and the loop ends.
    while (packedTooTightly(total, totalPacked, limits)) {
        Packing *tightest = nullptr;
        for (Packing &p : all) {
            // Files already stored, or that did not shrink, can gain nothing and are passed over.
            // Each turn thus uses up one file, so the loop must end. On equal ratios the earlier
            // file wins.
            if (p.packed < p.size
                && (!tightest
                    || double(p.size) / double(std::max<qint64>(p.packed, 1))
                           > double(tightest->size) / double(std::max<qint64>(tightest->packed, 1))))
                tightest = &p;
        }
        if (!tightest)
            break;
        stored << tightest->name;
        totalPacked += tightest->size - tightest->packed;
        tightest->packed = tightest->size;
    }
    return stored;
}

// 10 bytes with a pieceSize of 4 give pieces of 4, 4 and 2 bytes and the result 3. Each piece is
// held in memory whole. Pieces written before a failure stay on the disk.
int splitFile(const QString &path, qint64 pieceSize, QString *error)
{
    QFile in(path);
    if (pieceSize <= 0 || !in.open(QIODevice::ReadOnly)) {
        setError(error, path + QStringLiteral(": ") + systemReason(in.errorString()));
        return -1;
    }
    int count = 0;
    // The body runs at least once, so an empty file still gives one empty piece, and joinPieces,
    // which wants a count of at least 1, can rebuild it.
    do {
        const QByteArray bytes = in.read(pieceSize);
        if (bytes.isEmpty() && count > 0)
            break;
        ++count;
        QFile out(path + u'.' + QString::number(count));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()
            || !out.flush()) {
            setError(error, out.fileName() + QStringLiteral(": ") + systemReason(out.errorString()));
            return -1;
        }
    } while (!in.atEnd());
    return count;
}

// Reads the pieces from 1 up to count, whatever number firstPiece bears: "YEDEK.3" with count 3
// reads .1, .2 and .3.
bool joinPieces(const QString &target, const QString &firstPiece, int count, QString *error)
{
    const qsizetype dot = firstPiece.lastIndexOf(u'.');
    if (count < 1 || dot < 0) {
        setError(error, firstPiece + QStringLiteral(": parça bulunamadı."));
        return false;
    }
    const QString base = firstPiece.left(dot);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, target + QStringLiteral(": ") + systemReason(out.errorString()));
        return false;
    }
    for (int i = 1; i <= count; ++i) {
        QFile in(base + u'.' + QString::number(i));
        if (!in.exists()) {
            setError(error, QFileInfo(in.fileName()).fileName() + QStringLiteral(" parçası bulunamadı."));
            // No partial target is left behind: remove closes the file before deleting it.
            out.remove();
            return false;
        }
        if (!in.open(QIODevice::ReadOnly)) {
            setError(error, in.fileName() + QStringLiteral(": ") + systemReason(in.errorString()));
            out.remove();
            return false;
        }
        while (!in.atEnd()) {
            const QByteArray bytes = in.read(1 << 20);
            if (out.write(bytes) != bytes.size()) {
                setError(error, target + QStringLiteral(": ") + systemReason(out.errorString()));
                out.remove();
                return false;
            }
        }
    }
    return out.flush();
}

// "YEDEK.12" gives 12 and "YEDEK.12A" gives 0. Without a dot lastIndexOf returns -1 and the whole
// name is taken, so "12" gives 12 too.
int pieceCountFromName(const QString &storedName)
{
    // Every digit after the last ".": a set of 100 disks or more ends in ".100.#".
    const QString tail = storedName.mid(storedName.lastIndexOf(u'.') + 1);
    // toInt alone would accept a sign, and "-5" would become a negative count. all_of is true for
    // an empty tail, hence the separate test.
    if (tail.isEmpty() || !std::all_of(tail.cbegin(), tail.cend(), [](QChar c) { return c.isDigit(); }))
        return 0;
    bool ok = false;
    const int count = tail.toInt(&ok);
    // A number too large for an int leaves ok false and counts as 0.
    return ok ? count : 0;
}

} // namespace Backup
