#include "core/Db.h"
#include "core/TurkishSortKey.h"

#include "core/RunPacing.h"
#include "core/SonucDurumu.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <array>

namespace {

QAtomicInteger<quint64> g_connectionCounter;
QAtomicInteger<int> g_defaultBusyTimeout = 5000;

QString fromUtf16(const void *data, int bytes)
{
    return QString(reinterpret_cast<const QChar *>(data), bytes / 2);
}

// Turkish upper case of one letter: i -> İ, ı -> I, the rest by the general rule.
char32_t upperTr(char32_t c)
{
    if (c == U'i')
        return U'İ';
    if (c == U'ı')
        return U'I';
    if (c < 128)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return QChar::toUpper(c);
}

// Sort weight of one character: the Turkish alphabet in its order, other characters after
// the ASCII punctuation and digits that come before letters.
int weightTr(char32_t c)
{
    static const char32_t alphabet[] = U"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
    const char32_t u = upperTr(c);
    if (u < 'A')
        return int(u); // blanks, punctuation and digits come before letters
    for (int i = 0; alphabet[i]; ++i)
        if (alphabet[i] == u)
            return 1000 + i;
    if (u < 128)
        return int(u) + 100; // [ \ ] ^ _ ` { | } ~ after the digits, before the letters
    return 2000 + int(u);
}

// The same weight looked up for the letters of Latin-1 and Latin Extended-A (every Turkish
// letter among them): a sort of a whole school's names compares millions of letters.
int letterWeight(char16_t c)
{
    static const std::array<int, 0x180> weights = [] {
        std::array<int, 0x180> w{};
        for (char16_t i = 0; i < w.size(); ++i)
            w[i] = weightTr(i);
        return w;
    }();
    return c < weights.size() ? weights[c] : weightTr(c);
}

int collateTurkish(void *, int len1, const void *s1, int len2, const void *s2)
{
    const QStringView a(reinterpret_cast<const QChar *>(s1), len1 / 2);
    const QStringView b(reinterpret_cast<const QChar *>(s2), len2 / 2);
    return turkishCompare(a, b);
}

void sqlTrUpper(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const void *data = sqlite3_value_text16(argv[0]);
    const int bytes = sqlite3_value_bytes16(argv[0]);
    QString s = fromUtf16(data, bytes);
    QString out;
    out.reserve(s.size());
    for (QChar ch : std::as_const(s)) {
        const char32_t u = upperTr(ch.unicode());
        out.append(QChar(char16_t(u)));
    }
    sqlite3_result_text16(ctx, out.utf16(), int(out.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

int turkishCompare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if (ca == cb)
            continue;
        const int wa = letterWeight(ca);
        const int wb = letterWeight(cb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::u32string turkishSortKey(QStringView text)
{
    std::u32string key(size_t(text.size()), U'\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        key[size_t(i)] = char32_t(letterWeight(text[i].unicode()));
    return key;
}

// ---------------------------------------------------------------------------------------------

DbRow::DbRow(QSharedPointer<const QStringList> columns, QList<QVariant> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{}

QVariant DbRow::value(int column) const
{
    if (column < 0 || column >= m_values.size())
        return {};
    return m_values.at(column);
}

QVariant DbRow::value(QStringView name) const
{
    if (!m_columns)
        return {};
    for (int i = 0; i < m_columns->size(); ++i)
        if (QStringView(m_columns->at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return m_values.value(i);
    return {};
}

bool DbRow::contains(QStringView name) const
{
    if (!m_columns)
        return false;
    for (const QString &c : *m_columns)
        if (QStringView(c).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QStringList &DbRow::columns() const
{
    static const QStringList empty;
    return m_columns ? *m_columns : empty;
}

// ---------------------------------------------------------------------------------------------

Db::Db() = default;

Db::~Db()
{
    close();
}

bool Db::open(const QString &path, OpenMode mode)
{
    close();
    m_lastError.clear();
    if (mode != OpenMode::ReadWriteCreate && !QFileInfo(path).isFile()) {
        setError(QStringLiteral("Dosya bulunamadı: %1").arg(path));
        return false;
    }
    m_connectionName = QStringLiteral("korven-db-%1").arg(++g_connectionCounter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_defaultBusyTimeout.loadRelaxed());
        if (mode == OpenMode::ReadOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open()) {
            // The driver gives SQLite's code of the failed opening as its native code.
            setError(db.lastError().text(), db.lastError().nativeErrorCode().toInt());
        } else {
            const QVariant v = db.driver()->handle();
            if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
                m_handle = *static_cast<sqlite3 *const *>(v.constData());
            if (!m_handle)
                setError(QStringLiteral("SQLite bağlantısı alınamadı"));
        }
    }
    if (!m_handle) {
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        return false;
    }
    m_path = path;
    sqlite3_create_collation_v2(m_handle, "TURKISH", SQLITE_UTF16_ALIGNED, nullptr, collateTurkish, nullptr);
    sqlite3_create_function_v2(m_handle, "TRUPPER", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                               sqlTrUpper, nullptr, nullptr, nullptr);
    // The rule of current results compares what a run read outside the exam in SQL.
    SonucDurumu::BaglantiyaTanit(m_handle);
    // A long run's statements keep a screen reader answered (nothing outside a run).
    RunPacing::serveDuringStatements(m_handle);
    return true;
}

void Db::close()
{
    finalizeAll();
    if (!m_connectionName.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_handle = nullptr;
    m_connectionName.clear();
    m_path.clear();
}

void Db::finalizeAll()
{
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
}

void Db::setError(const QString &what, int code)
{
    m_lastError = what.isEmpty() ? QStringLiteral("Bilinmeyen veritabanı hatası") : what;
    m_lastErrorCode = code;
}

void Db::setSqliteError(const QString &suffix)
{
    setError(QString::fromUtf8(sqlite3_errmsg(m_handle)) + suffix, sqlite3_extended_errcode(m_handle));
}

sqlite3_stmt *Db::prepare(const QString &sql)
{
    if (!m_handle) {
        setError(QStringLiteral("Veritabanı açık değil"));
        return nullptr;
    }
    sqlite3_stmt *s = m_statements.value(sql);
    if (s) {
        if (!sqlite3_stmt_busy(s)) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        } // else in use by an outer loop: the caller makes a private copy
    } else {
        const int rc = sqlite3_prepare16_v3(m_handle, sql.utf16(), int(sql.size() * 2),
                                            SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) {
            setSqliteError(QStringLiteral(" [") + sql + QStringLiteral("]"));
            sqlite3_finalize(s);
            return nullptr;
        }
        m_statements.insert(sql, s);
    }
    if (!sqlite3_stmt_readonly(s) && writesRefused()) {
        setRefusedError();
        return nullptr;
    }
    return s;
}

void Db::setRefusedError()
{
    setError(QStringLiteral("Veritabanı işlemi başlatılamadığı veya kesildiği için yazılmadı"));
}

bool Db::writesRefused() const
{
    return m_refusingGuards > 0 || (m_openGuards > 0 && !inTransaction());
}

void Db::setBusyTimeout(int milliseconds)
{
    if (m_handle)
        sqlite3_busy_timeout(m_handle, milliseconds);
}

int Db::defaultBusyTimeout()
{
    return g_defaultBusyTimeout.loadRelaxed();
}

void Db::setDefaultBusyTimeout(int milliseconds)
{
    g_defaultBusyTimeout.storeRelaxed(milliseconds);
}

bool Db::bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool: return sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::ULongLong:
    case QMetaType::ULong: return sqlite3_bind_int64(stmt, index, qint64(value.toULongLong())) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate: {
        if (!value.toDate().isValid())
            return sqlite3_bind_null(stmt, index) == SQLITE_OK;
        const QString s = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDateTime: {
        if (!value.toDateTime().isValid())
            return sqlite3_bind_null(stmt, index) == SQLITE_OK;
        const QString s = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QString s = value.toString();
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant Db::columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const void *p = sqlite3_column_text16(stmt, column);
        return QVariant(fromUtf16(p, sqlite3_column_bytes16(stmt, column)));
    }
    case SQLITE_BLOB: {
        const void *p = sqlite3_column_blob(stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(stmt, column)));
    }
    default: return {};
    }
}

bool Db::bindAll(sqlite3_stmt *stmt, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        setError(QStringLiteral("Parametre sayısı uyuşmuyor (%1 beklenen, %2 verilen)")
                     .arg(expected)
                     .arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (!bindValue(stmt, i + 1, params.at(i))) {
            setSqliteError();
            return false;
        }
    }
    return true;
}

bool Db::exec(const QString &sql, const QVariantList &params)
{
    return forEach(sql, params, [](const DbRow &) { return true; });
}

bool Db::execScript(const QString &sql)
{
    m_lastError.clear();
    if (writesRefused()) {
        setRefusedError();
        return false;
    }
    return run(sql);
}

bool Db::run(const QString &sql)
{
    m_lastError.clear();
    if (!m_handle) {
        setError(QStringLiteral("Veritabanı açık değil"));
        return false;
    }
    char *err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(m_handle, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        setError(QString::fromUtf8(err ? err : "sqlite3_exec"), sqlite3_extended_errcode(m_handle));
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool Db::forEach(const QString &sql, const QVariantList &params,
                 const std::function<bool(const DbRow &)> &visit)
{
    QSharedPointer<QStringList> names;
    return forEachStatement(sql, params, [&](sqlite3_stmt *stmt) {
        const int ncol = sqlite3_column_count(stmt);
        if (!names) {
            names = QSharedPointer<QStringList>::create();
            for (int c = 0; c < ncol; ++c)
                names->append(QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(stmt, c))));
        }
        QList<QVariant> values;
        values.reserve(ncol);
        for (int c = 0; c < ncol; ++c)
            values.append(columnValue(stmt, c));
        return visit(DbRow(names, std::move(values)));
    });
}

bool Db::forEachStatement(const QString &sql, const QVariantList &params,
                          const std::function<bool(sqlite3_stmt *)> &visit)
{
    m_lastError.clear();
    sqlite3_stmt *stmt = prepare(sql);
    if (!stmt)
        return false;
    // A statement already stepping (a nested use of the same SQL) gets a private copy.
    sqlite3_stmt *own = nullptr;
    if (sqlite3_stmt_busy(stmt)) {
        if (sqlite3_prepare16_v2(m_handle, sql.utf16(), int(sql.size() * 2), &own, nullptr) != SQLITE_OK) {
            setSqliteError();
            return false;
        }
        stmt = own;
    }
    struct Finish
    {
        sqlite3_stmt *stmt;
        sqlite3_stmt *own;
        ~Finish()
        {
            if (own)
                sqlite3_finalize(own);
            else
                sqlite3_reset(stmt);
        }
    } finish{stmt, own};

    if (!bindAll(stmt, params))
        return false;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            setSqliteError(QStringLiteral(" [") + sql + QStringLiteral("]"));
            return false;
        }
        if (!visit(stmt))
            return true;
    }
}

DbRows Db::query(const QString &sql, const QVariantList &params)
{
    DbRows rows;
    if (!forEach(sql, params, [&rows](const DbRow &r) {
            rows.append(r);
            return true;
        }))
        rows.clear();
    return rows;
}

QVariant Db::scalar(const QString &sql, const QVariantList &params)
{
    QVariant result;
    forEach(sql, params, [&result](const DbRow &r) {
        result = r.value(0);
        return false;
    });
    return result;
}

qint64 Db::lastInsertId() const
{
    return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0;
}

int Db::changes() const
{
    return m_handle ? sqlite3_changes(m_handle) : 0;
}

bool Db::write(const std::function<bool()> &body)
{
    Transaction tx(*this);
    if (!tx.isActive() || !body())
        return false;
    return tx.commit();
}

bool Db::inTransaction() const
{
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

bool Db::tableExists(const QString &table)
{
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                 "COLLATE NOCASE"),
                  {table})
        .isValid();
}

QStringList Db::tables()
{
    QStringList out;
    for (const DbRow &r : query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")))
        out << r.value(0).toString();
    return out;
}

QList<DbColumnInfo> Db::columns(const QString &table)
{
    static const QRegularExpression widthRe(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    QList<DbColumnInfo> out;
    for (const DbRow &r :
         query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
               {table})) {
        DbColumnInfo c;
        c.name = r.value(0).toString();
        c.declaredType = r.value(1).toString();
        c.notNull = r.value(2).toInt() != 0;
        c.defaultValue = r.value(3);
        c.primaryKey = r.value(4).toInt() != 0;
        const auto m = widthRe.match(c.declaredType);
        if (m.hasMatch())
            c.width = m.captured(1).toInt();
        out << c;
    }
    return out;
}

bool Db::columnExists(const QString &table, const QString &column)
{
    for (const DbColumnInfo &c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<DbIndexInfo> Db::indexes(const QString &table)
{
    QList<DbIndexInfo> out;
    const DbRows list = query(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?)"), {table});
    for (const DbRow &r : list) {
        DbIndexInfo info;
        info.name = r.value(0).toString();
        info.table = table;
        info.unique = r.value(1).toInt() != 0;
        for (const DbRow &c :
             query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {info.name}))
            info.columns << c.value(0).toString();
        out << info;
    }
    return out;
}

bool Db::indexExists(const QString &index)
{
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? "
                                 "COLLATE NOCASE"),
                  {index})
        .isValid();
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Db &db)
    : m_db(db)
{
    if (m_db.writesRefused()) {
        m_db.setRefusedError();
    } else if (m_db.inTransaction()) {
        // Savepoint statements run uncached: their names differ per guard.
        m_savepoint = QStringLiteral("korven_sp_%1").arg(++m_db.m_savepointCounter);
        m_active = m_db.run(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_active = m_db.run(QStringLiteral("BEGIN IMMEDIATE"));
    }
    if (m_active) {
        ++m_db.m_openGuards;
    } else {
        m_refusing = true;
        ++m_db.m_refusingGuards;
    }
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::end()
{
    if (m_active)
        --m_db.m_openGuards;
    if (m_refusing)
        --m_db.m_refusingGuards;
    m_active = false;
    m_refusing = false;
}

bool Transaction::commit()
{
    if (!m_active) {
        if (m_db.ok())
            m_db.setRefusedError();
        return false;
    }
    // A run's commit of a large transaction writes and syncs for a while: the run's waiting
    // calls are served meanwhile.
    const bool ok = m_savepoint.isEmpty()
                        ? RunPacing::servingWhile([this] { return m_db.run(QStringLiteral("COMMIT")); })
                        : m_db.run(QStringLiteral("RELEASE ") + m_savepoint);
    if (ok) {
        end();
        return true;
    }
    const QString err = m_db.lastError();
    const int code = m_db.lastErrorCode();
    rollback();
    m_db.setLastError(err, code);
    return false;
}

void Transaction::rollback()
{
    if (!m_active) {
        end(); // a guard that never began stops refusing writes
        return;
    }
    // Keep the error that made the caller give up; the rollback itself rarely fails.
    const QString err = m_db.lastError();
    const int code = m_db.lastErrorCode();
    if (m_savepoint.isEmpty()) {
        m_db.run(QStringLiteral("ROLLBACK"));
    } else {
        m_db.run(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        m_db.run(QStringLiteral("RELEASE ") + m_savepoint);
        SonucDurumu::GeriAlindi(m_db.handle());
    }
    end();
    m_db.setLastError(err, code);
}
