#include "backup/RestoreFiles.h"

#include "backup/Reasons.h"
#include "core/DbFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Backup {

HeldDatabase::HeldDatabase(HeldDatabase &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
{}

HeldDatabase &HeldDatabase::operator=(HeldDatabase &&other) noexcept
{
    if (this != &other) {
        release();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

QString HeldDatabase::take(const QString &path, int waitMs)
{
    release();
    if (!QFileInfo(path).isFile())
        return {};
    sqlite3 *db = nullptr;
    QString why;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(db, waitMs);
        // The transaction stays open, writing nothing, until the swap is over: SQLite keeps its
        // exclusive lock as long.
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            m_db = db;
            return {};
        }
        if (DbFailure::cause(rc) == DbFailure::Cause::Busy)
            why = DbFailure::reason(rc);
        // Any other answer (a damaged file) does not stop a restore meant to replace it.
    }
    sqlite3_close(db);
    return why;
}

QString HeldDatabase::copyTo(const QString &to) const
{
    sqlite3_file *file = nullptr;
    if (!m_db || sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return DbFailure::reason(SQLITE_CANTOPEN);
    sqlite3_int64 size = 0;
    int rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK)
        return DbFailure::reason(rc);
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return systemReason(out.errorString());
    QString why;
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size && why.isEmpty();) {
        const int n = int(std::min<sqlite3_int64>(block.size(), size - at));
        rc = file->pMethods->xRead(file, block.data(), n, at);
        if (rc != SQLITE_OK)
            why = DbFailure::reason(rc);
        else if (out.write(block.constData(), n) != n)
            why = systemReason(out.errorString());
        at += n;
    }
    if (why.isEmpty() && (!out.flush() || ::fsync(out.handle()) != 0))
        why = systemReason(errno);
    out.close();
    if (!why.isEmpty())
        QFile::remove(to);
    return why;
}

void HeldDatabase::release()
{
    if (!m_db)
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}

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
