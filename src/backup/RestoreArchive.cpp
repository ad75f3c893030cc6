// What the restore reads before it starts: the pieces gathered from floppies joined into one
// archive.

#include "backup/BackupFiles.h"
#include "backup/RestoreRun.h"
#include "backup/ZipFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Backup {

// Joins the numbered pieces in the work folder into one TEMP.ZIP there and returns its path, or an
// empty string with the reason in `error`, which may be null. Either way the folder's other files
// are then deleted, so another try needs the pieces gathered again.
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
        // There is no early return: with the archive gone, the isFile() test at the end yields the
        // empty string, after the pieces are cleared too.
        QFile::remove(joined);
        if (error)
            *error = why;
    }
    const QStringList names = QDir(work).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        // Subfolders are not listed, so they stay, as does a temp.zip in any letter case.
        if (name.compare(u"TEMP.ZIP", Qt::CaseInsensitive) != 0)
            QFile::remove(work + u'/' + name);
    }
    return QFileInfo(joined).isFile() ? joined : QString();
}

} // namespace Backup
