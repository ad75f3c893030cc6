#include "backup/ArchiveTime.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace Backup {

namespace {

const QString kStampTag = QStringLiteral("YEDEK ZAMANI ");

// The end-of-central-directory record: its signature, fixed part and the longest comment.
constexpr char kEndSignature[] = {'P', 'K', '\x05', '\x06'};
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kLongestComment = 0xffff;
// A local file header: its signature and the place of its modification time and date.
constexpr char kLocalSignature[] = {'P', 'K', '\x03', '\x04'};
constexpr int kLocalTimeAt = 10;

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

// A ZIP time: MS-DOS date and time, local, in two-second steps.
QDateTime dosTime(quint16 time, quint16 date)
{
    const QDate day(1980 + (date >> 9), (date >> 5) & 0x0f, date & 0x1f);
    const QTime clock((time >> 11) & 0x1f, (time >> 5) & 0x3f, (time & 0x1f) * 2);
    if (!day.isValid() || !clock.isValid())
        return {};
    return QDateTime(day, clock);
}

QDateTime parseStamp(const QByteArray &comment)
{
    const QString text = QString::fromLatin1(comment);
    if (!text.startsWith(kStampTag))
        return {};
    const QDateTime when = QDateTime::fromString(text.mid(kStampTag.size()), Qt::ISODate);
    return when.isValid() ? when.toLocalTime() : QDateTime();
}

// The stamp in the comment of the record that ends the file; none when the file does not end
// in such a record (its comment running exactly to the end of the file).
QDateTime stampAtEnd(QFile &file)
{
    const qint64 size = file.size();
    if (size < kEndRecordSize)
        return {};
    const qint64 from = std::max<qint64>(0, size - kEndRecordSize - kLongestComment);
    if (!file.seek(from))
        return {};
    const QByteArray tail = file.read(size - from);
    if (tail.size() != size - from)
        return {};
    for (qsizetype at = tail.size() - kEndRecordSize; at >= 0; --at) {
        if (std::memcmp(tail.constData() + at, kEndSignature, 4) != 0)
            continue;
        const qsizetype length = le16(tail, at + 20);
        if (at + kEndRecordSize + length == tail.size())
            return parseStamp(tail.sliced(at + kEndRecordSize, length));
    }
    return {};
}

QDateTime newestFileTime(const QString &path)
{
    QDateTime newest;
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z)
        return {};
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
    return newest;
}

QDateTime firstFileTime(QFile &file)
{
    if (!file.seek(0))
        return {};
    const QByteArray head = file.read(kLocalTimeAt + 4);
    if (head.size() < kLocalTimeAt + 4 || std::memcmp(head.constData(), kLocalSignature, 4) != 0)
        return {};
    return dosTime(le16(head, kLocalTimeAt), le16(head, kLocalTimeAt + 2));
}

} // namespace

QString backupStamp(const QDateTime &takenAt)
{
    return kStampTag + takenAt.toOffsetFromUtc(takenAt.offsetFromUtc()).toString(Qt::ISODate);
}

QDateTime archiveBackupTime(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (const QDateTime stamp = stampAtEnd(file); stamp.isValid())
        return stamp;
    if (const QDateTime newest = newestFileTime(path); newest.isValid())
        return newest;
    return firstFileTime(file);
}

} // namespace Backup
