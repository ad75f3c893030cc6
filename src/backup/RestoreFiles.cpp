#include "backup/RestoreFiles.h"

#include "backup/Reasons.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace Backup {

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

} // namespace Backup
