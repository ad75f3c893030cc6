#include "core/FileStamp.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace FileStamp {

namespace {

// The first 100 bytes of a database file (its SQLite header), read through a descriptor SQLite
// keeps of it. The program never opens a descriptor of its own on a database file: POSIX locks
// belong to the process and the file, so closing any descriptor of it drops every lock the
// process holds there, SQLite's own in the middle of a write transaction included (another
// program could then write inside it). A file shorter than a header reads as what it holds and
// zeros after (its size is in the stamp); empty when it could not be read.
QByteArray basligiOku(sqlite3_file *dosya)
{
    if (!dosya || !dosya->pMethods)
        return {};
    char baslik[100] = {};
    const int rc = dosya->pMethods->xRead(dosya, baslik, int(sizeof baslik), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return {};
    return QByteArray(baslik, int(sizeof baslik));
}

// The header of the file a connection holds, through the connection's own file.
QByteArray basligiOku(sqlite3 *h)
{
    sqlite3_file *dosya = nullptr;
    if (!h || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &dosya) != SQLITE_OK)
        return {};
    return basligiOku(dosya);
}

// The header of a file no connection at hand holds, through SQLite's own file layer (its default
// VFS, as a connection opens the file), which takes no lock and looks at no journal. SQLite's unix
// files share one record of locks per file among all the process's connections, and a file of
// that layer closed while any of them holds a lock on the file keeps its descriptor open until the
// last lock goes: so the catalog, a linked exam or the pool is read while a window or a run of
// this process writes it without dropping that write's locks.
QByteArray basligiOku(const QByteArray &dosya)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return {};
    QByteArray tam(vfs->mxPathname + 1, '\0');
    if (vfs->xFullPathname(vfs, dosya.constData(), int(tam.size()), tam.data()) != SQLITE_OK)
        return {};
    tam.truncate(qsizetype(qstrlen(tam.constData())));
    // The name as SQLite gives it to its files (the journal's and the log's names beside it).
    const QByteArray gunluk = tam + "-journal", wal = tam + "-wal";
    const std::unique_ptr<const char, void (*)(sqlite3_filename)> ad(
        sqlite3_create_filename(tam.constData(), gunluk.constData(), wal.constData(), 0, nullptr),
        sqlite3_free_filename);
    const std::unique_ptr<void, void (*)(void *)> bellek(sqlite3_malloc(vfs->szOsFile), sqlite3_free);
    if (!ad || !bellek)
        return {};
    auto *f = static_cast<sqlite3_file *>(bellek.get());
    std::memset(f, 0, size_t(vfs->szOsFile));
    int bayraklar = 0;
    if (vfs->xOpen(vfs, ad.get(), f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &bayraklar) != SQLITE_OK) {
        // A file that failed to open may hold methods to close it with.
        if (f->pMethods)
            f->pMethods->xClose(f);
        return {};
    }
    QByteArray baslik = basligiOku(f);
    f->pMethods->xClose(f);
    return baslik;
}

} // namespace

QByteArray of(const QString &path, sqlite3 *connection)
{
    const QByteArray ad = QFile::encodeName(path);
    auto durum = [](const QByteArray &dosya, QByteArray &d) {
        struct stat st
        {
        };
        if (::stat(dosya.constData(), &st) != 0)
            return false;
        d += QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + '/'
             + QByteArray::number(qint64(st.st_size)) + '/' + QByteArray::number(qint64(st.st_mtim.tv_sec))
             + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + '/'
             + QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.'
             + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + '/';
        return true;
    };
    QByteArray d;
    if (!durum(ad, d))
        return {};
    d += (connection ? basligiOku(connection) : basligiOku(ad)).toHex();
    QByteArray wal;
    if (durum(ad + "-wal", wal))
        d += "/wal/" + wal;
    return d;
}

} // namespace FileStamp
