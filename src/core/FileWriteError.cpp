/*
 * Words a failed write for the user from the path's state at the time of the call; only a full
 * disk is told from the error passed in.
 */
#include "core/FileWriteError.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString fileWriteError(const QString &path, QFileDevice::FileError error)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString reason;
    // Must come first: a missing folder also counts as not writable, so the last permission test
    // would blame the user's rights.
    if (!folder.isDir())
        reason = u"Böyle bir klasör yok."_s;
    else if (file.isDir())
        reason = u"Bu adda bir klasör var."_s;
    else if (error == QFileDevice::ResourceError)
        reason = u"Diskte yer kalmadı."_s;
    else if (file.exists() && !file.isWritable())
        reason = u"Bu dosyaya yazma izniniz yok."_s;
    else if (!file.exists() && !folder.isWritable())
        reason = u"Bu klasöre yazma izniniz yok."_s;
    else
        reason = u"Dosya yazılamadı."_s;
    return QDir::toNativeSeparators(path) + u": "_s + reason;
}
