#include "backup/DatabaseCheck.h"

#include "backup/Heartbeat.h"
#include "core/Db.h"
#include "core/DbFailure.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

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
// database; a file another connection keeps locked, or one the disk would not give, is named so.
QString failure(const Db &db)
{
    const QString reason = DbFailure::reason(db);
    if (DbFailure::cause(db.lastErrorCode()) == DbFailure::Cause::Damaged)
        return QStringLiteral("bozuk bir veritabanı (") + reason + u')';
    return QStringLiteral("veritabanı okunamadı (") + reason + u')';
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

QString checkDatabase(const QString &path, DatabaseKind kind)
{
    if (kind == DatabaseKind::Unknown)
        return QStringLiteral("bu programın veritabanı adlarından biri değil");
    const QFileInfo fi(path);
    if (!fi.isFile())
        return QStringLiteral("dosya bulunamadı");
    if (fi.size() == 0)
        return QStringLiteral("dosya boş");
    Db db;
    if (!db.open(path, Db::OpenMode::ReadOnly))
        return QStringLiteral("veritabanı olarak açılamadı (") + DbFailure::reason(db) + u')';
    beatWhileRunning(db.handle()); // the check of a large database takes seconds
    const QVariant check = db.scalar(QStringLiteral("PRAGMA quick_check"));
    if (!db.ok())
        return failure(db);
    if (check.toString() != u"ok")
        return QStringLiteral("bozuk bir veritabanı (") + check.toString() + u')';
    const DbRows rows = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!db.ok())
        return failure(db);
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
