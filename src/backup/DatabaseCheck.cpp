#include "backup/DatabaseCheck.h"

#include "backup/Heartbeat.h"
#include "core/Db.h"
#include "core/DbFailure.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace Backup {

namespace {

// The tables a database of each kind cannot be without (tables added by later versions are
// left out: an older backup gets them when it is opened).
QStringList requiredTables(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Common:
        return {QStringLiteral("SabitBilgiler"), QStringLiteral("Kurumlar"), QStringLiteral("Sinavlar"),
                QStringLiteral("Kullanici")};
    case DatabaseKind::Exam:
        return {QStringLiteral("Dersler"),     QStringLiteral("Sorular"), QStringLiteral("Ogrenciler"),
                QStringLiteral("Cevaplar"),    QStringLiteral("Puanlar"), QStringLiteral("PuanTipler"),
                QStringLiteral("OptikFormlar")};
    case DatabaseKind::Outcomes: return {QStringLiteral("OD_Bankalar"), QStringLiteral("OD_Kazanimlar")};
    case DatabaseKind::Pool: return {QStringLiteral("YgsSonuc")};
    case DatabaseKind::Unknown: break;
    }
    return {};
}

QString kindText(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Common: return QStringLiteral("ortak veritabanı");
    case DatabaseKind::Exam: return QStringLiteral("sınav veritabanı");
    case DatabaseKind::Outcomes: return QStringLiteral("kazanım bankası");
    case DatabaseKind::Pool: return QStringLiteral("sonuç havuzu");
    case DatabaseKind::Unknown: break;
    }
    return QStringLiteral("veritabanı");
}

// The last failure on a connection: "bozuk" only where SQLite found the file damaged or no
// database, with SQLite's code; a file another connection keeps locked, or one the disk would not
// give, is named so.
QString failure(const Db &db, DbFailure::Cause *cause)
{
    const DbFailure::Cause c = DbFailure::cause(db.lastErrorCode());
    if (cause)
        *cause = c == DbFailure::Cause::None ? DbFailure::Cause::Other : c;
    if (c == DbFailure::Cause::Damaged)
        return DbFailure::reasonWithCode(db.lastErrorCode());
    return QStringLiteral("veritabanı okunamadı (") + DbFailure::reason(db) + u')';
}

} // namespace

DatabaseKind databaseKind(const QString &entryName)
{
    // An exam file set aside by ExamCatalog::kenaraAl keeps a date and time (and a number when
    // that was taken) after its name.
    static const QRegularExpression exam(
        QStringLiteral("^\\d{4}/SINAV\\d{3,}(_\\d{8}-\\d{6}(_\\d+)?)?\\.MDB$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pool(QStringLiteral("^\\d{4}/YgsSonuc\\.Mdb$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString name = QString(entryName).replace(u'\\', u'/');
    if (name.compare(u"Sabit.MDB", Qt::CaseInsensitive) == 0)
        return DatabaseKind::Common;
    if (name.compare(u"KAZANIM.MDB", Qt::CaseInsensitive) == 0)
        return DatabaseKind::Outcomes;
    if (exam.match(name).hasMatch())
        return DatabaseKind::Exam;
    if (pool.match(name).hasMatch())
        return DatabaseKind::Pool;
    return DatabaseKind::Unknown;
}

bool isProgramDatabase(const QString &entryName)
{
    return databaseKind(entryName) != DatabaseKind::Unknown;
}

QString checkDatabase(const QString &path, DatabaseKind kind, DbFailure::Cause *cause)
{
    if (cause)
        *cause = DbFailure::Cause::Other;
    if (kind == DatabaseKind::Unknown)
        return QStringLiteral("bu programın veritabanı adlarından biri değil");
    const QFileInfo fi(path);
    if (!fi.isFile())
        return QStringLiteral("dosya bulunamadı");
    if (fi.size() == 0) {
        if (cause)
            *cause = DbFailure::Cause::Damaged; // all it held is gone
        return QStringLiteral("dosya boş");
    }
    Db db;
    if (!db.open(path, Db::OpenMode::ReadOnly)) {
        if (cause)
            *cause = DbFailure::cause(db.lastErrorCode());
        const int code = db.lastErrorCode();
        return QStringLiteral("veritabanı olarak açılamadı (")
               + (code != 0 ? DbFailure::reasonWithCode(code) : DbFailure::reason(db)) + u')';
    }
    beatWhileRunning(db.handle()); // the check of a large database takes seconds
    const QVariant check = db.scalar(QStringLiteral("PRAGMA quick_check"));
    if (!db.ok())
        return failure(db, cause);
    if (check.toString() != u"ok") {
        // SQLite's own lines (in English) name pages, not anything the user can act on.
        if (cause)
            *cause = DbFailure::Cause::Damaged;
        return DbFailure::reasonWithCode(SQLITE_CORRUPT);
    }
    const DbRows rows = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!db.ok())
        return failure(db, cause);
    QStringList tables;
    for (const DbRow &r : rows)
        tables << r.value(0).toString().toLower();
    if (tables.isEmpty())
        return QStringLiteral("içinde tablo olmayan bir veritabanı");
    QStringList missing;
    for (const QString &t : requiredTables(kind)) {
        if (!tables.contains(t.toLower()))
            missing << t;
    }
    if (!missing.isEmpty())
        return QStringLiteral("bir ") + kindText(kind) + QStringLiteral(" değil (eksik tablolar: ")
               + missing.join(QStringLiteral(", ")) + u')';
    return {};
}

} // namespace Backup
