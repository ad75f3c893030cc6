// What the restore reads before it starts: an archive's backup time, and the pieces gathered from
// floppies joined into one archive.

#include "backup/BackupFiles.h"
#include "backup/RestoreRun.h"
#include "backup/ZipFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace Backup {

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

} // namespace Backup
