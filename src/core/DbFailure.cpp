#include "core/DbFailure.h"

#include "core/Db.h"
#include "core/MsgBox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <sqlite3.h>

namespace DbFailure {

namespace {

// A reason as a sentence of a box: its first letter in capitals, the Turkish way.
QString asSentence(const QString &reason)
{
    if (reason.isEmpty())
        return reason;
    const QChar first = reason.front();
    const QString upper = first == u'i' ? QStringLiteral("İ") : QString(first.toUpper());
    return upper + reason.mid(1) + (reason.endsWith(u'.') ? QString() : QStringLiteral("."));
}

// The files whose failure was named in the press or opening under way, and the number of
// failures named so far.
struct Named
{
    QSet<QString> files;
    QPointer<QAbstractEventDispatcher> watched;
    quint64 count = 0;
};

Named &namedState()
{
    static Named n;
    return n;
}

QString fileKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The window thread inside an event loop: the only place a press or an opening happens.
bool insidePress()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() && QThread::currentThread()->loopLevel() > 0;
}

// The press is over when the event loop waits for the user again; a box of the press (shown by
// MsgBox) waits in a loop of its own, which is still the press's.
void forgetWhenThePressEnds()
{
    Named &n = namedState();
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!d || n.watched == d)
        return;
    n.watched = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        if (!MsgBoxShowing())
            namedState().files.clear();
    });
}

} // namespace

Cause cause(int sqliteCode)
{
    // SQLite checks that the file is still at its name before it writes: a write that waited for a
    // restore's lock finds the archive's file there, and is refused.
    if (sqliteCode == SQLITE_READONLY_DBMOVED)
        return Cause::Moved;
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Cause::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Cause::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Cause::Damaged;
    default: break;
    }
    return Cause::Other;
}

QString reason(int sqliteCode)
{
    if (sqliteCode == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("veritabanı dosyasının yerine başka bir dosya kondu (bir yedek geri yüklendi)");
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return {};
    case SQLITE_FULL: return QStringLiteral("diskte yer kalmadı");
    case SQLITE_CORRUPT: return QStringLiteral("veritabanı dosyası bozuk");
    case SQLITE_NOTADB: return QStringLiteral("dosya bir veritabanı değil");
    case SQLITE_CANTOPEN: return QStringLiteral("veritabanı dosyası açılamadı");
    case SQLITE_READONLY: return QStringLiteral("veritabanına yazılamıyor (yalnızca okunabilir)");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("veritabanı başka bir program tarafından kullanılıyor");
    case SQLITE_IOERR: return QStringLiteral("disk okunurken ya da yazılırken hata oluştu");
    case SQLITE_NOMEM: return QStringLiteral("bellek yetersiz");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("erişim izni yok");
    case SQLITE_TOOBIG: return QStringLiteral("veri çok büyük");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("işlem yarıda kesildi");
    case SQLITE_PROTOCOL: return QStringLiteral("veritabanının kilidi alınamadı");
    case SQLITE_SCHEMA: return QStringLiteral("veritabanının yapısı işlem sırasında değişti");
    case SQLITE_CONSTRAINT: return QStringLiteral("bilgiler veritabanının kurallarına uymuyor");
    default: break;
    }
    return QStringLiteral("veritabanı hatası (kod ") + QString::number(sqliteCode) + u')';
}

QString reasonWithCode(int sqliteCode)
{
    const QString r = reason(sqliteCode);
    // The default reason carries the code already.
    if (r.isEmpty() || r.contains(QStringLiteral("(kod ")))
        return r;
    return r + QStringLiteral(" (hata kodu ") + QString::number(sqliteCode) + u')';
}

int code(const QString &sqliteMessage)
{
    if (sqliteMessage.isEmpty())
        return 0;
    // SQLite's message of a failure is its code's own text (sqlite3_errstr) unless the statement
    // said more (a constraint's column, a syntax error's place): the busy, damaged, disk and
    // opening failures are always said in their code's words. "SQL logic error" (1) names no cause
    // and is left out.
    for (int c = SQLITE_INTERNAL; c <= SQLITE_NOTADB; ++c) {
        const char *text = sqlite3_errstr(c);
        if (text && qstrcmp(text, sqlite3_errstr(SQLITE_EMPTY)) != 0 // "unknown error": no code's own
            && sqliteMessage.contains(QLatin1StringView(text), Qt::CaseInsensitive))
            return c;
    }
    return 0;
}

QString reason(const Db &db)
{
    if (db.lastErrorCode() != 0)
        return reason(db.lastErrorCode());
    if (!db.handle())
        return QStringLiteral("veritabanı dosyası açılamadı");
    return db.lastError().isEmpty() ? QStringLiteral("veritabanı hatası") : db.lastError();
}

QString busySentence()
{
    return QStringLiteral(
        "Veritabanı dosyası şu anda başka bir program ya da bu programda süren bir işlem tarafından "
        "kullanılıyor. Lütfen o işlemin bitmesini bekleyiniz ya da dosyayı kullanan diğer programı "
        "kapatınız, sonra tekrar deneyiniz.");
}

QString damagedAdvice()
{
    return QStringLiteral("Lütfen son aldığınız yedeği \"Yedekleri Geriye Yükle\" ile geri yükleyiniz; "
                          "yedekten sonra girilen bilgileri yeniden girmeniz gerekir.");
}

QString damagedSentence()
{
    return QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil. ") + damagedAdvice();
}

QString emptySentence()
{
    return QStringLiteral("Veritabanı dosyası boş; içinde hiçbir bilgi kalmamış. ") + damagedAdvice();
}

QString movedSentence()
{
    return QStringLiteral("Bilgiler kaydedilmedi: veritabanı dosyasının yerine bu sırada başka bir dosya "
                          "kondu (bir yedek geri yüklendi). Lütfen pencereyi kapatıp yeniden açınız, "
                          "bilgileri kontrol edip gerekiyorsa yeniden giriniz.");
}

QString causeSentence(const Db &db)
{
    switch (cause(db.lastErrorCode())) {
    case Cause::Busy: return busySentence();
    case Cause::Damaged: return damagedSentence();
    case Cause::Moved: return movedSentence();
    case Cause::None:
    case Cause::Other: break;
    }
    return {};
}

QString fileSentence(const Db &db, const QString &path)
{
    const int code = db.lastErrorCode();
    switch (cause(code)) {
    case Cause::Busy: return busySentence();
    case Cause::Damaged: return damagedSentence();
    case Cause::Moved: return movedSentence();
    case Cause::Other: return asSentence(reason(code));
    case Cause::None: break;
    }
    // A failure that was none of SQLite's: the program found no file to open.
    const QFileInfo fi(path);
    if (fi.isDir())
        return QStringLiteral("Bu adda bir klasör var; bir veritabanı dosyası değil.");
    if (!fi.exists())
        return QStringLiteral("Dosya bulunamadı.");
    return asSentence(reason(db));
}

void named(const QString &path)
{
    counted();
    if (!insidePress())
        return;
    forgetWhenThePressEnds();
    namedState().files.insert(fileKey(path));
}

bool namedInThisPress(const QString &path)
{
    return insidePress() && namedState().files.contains(fileKey(path));
}

void counted()
{
    ++namedState().count;
}

quint64 namedCount()
{
    return namedState().count;
}

} // namespace DbFailure
