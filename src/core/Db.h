#pragma once

// One SQLite database file behind a named Qt Sql connection.
//
// Statements run on the connection's SQLite handle with every value bound as a parameter;
// SQL text is never built from data. Prepared statements are cached per SQL text, so a loop
// that repeats the same statement pays for preparing it once. Every connection has the
// Turkish collation TURKISH (case-insensitive, Turkish alphabet order) and the function
// TRUPPER(text) (Turkish upper case) registered.
//
// Writes fail closed. A bulk write runs through write() (or a Transaction that the caller
// checks): it begins IMMEDIATE, or becomes a savepoint inside a transaction already open.
// While a Transaction on the connection could not begin, or its transaction was ended by
// SQLite under it (an automatic rollback), every statement that writes is refused until
// that guard ends, so nothing of a failed save lands in autocommit mode.

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// One result row; values are read by column index or by name (case-insensitive).
class DbRow
{
public:
    DbRow() = default;
    DbRow(QSharedPointer<const QStringList> columns, QList<QVariant> values);

    QVariant value(int column) const;
    QVariant value(QStringView name) const;
    QVariant operator[](int column) const { return value(column); }
    QVariant operator[](QStringView name) const { return value(name); }
    int size() const { return int(m_values.size()); }
    bool contains(QStringView name) const;
    const QStringList &columns() const;
    const QList<QVariant> &values() const { return m_values; }

private:
    QSharedPointer<const QStringList> m_columns;
    QList<QVariant> m_values;
};

using DbRows = QList<DbRow>;

struct DbColumnInfo
{
    QString name;
    QString declaredType; // as written in CREATE TABLE, e.g. "TEXT(20)"
    int width = 0;        // text width from the declared type, 0 when none
    bool notNull = false;
    bool primaryKey = false;
    QVariant defaultValue;
};

struct DbIndexInfo
{
    QString name;
    QString table;
    bool unique = false;
    QStringList columns;
};

class Db
{
public:
    enum class OpenMode { ReadWrite, ReadWriteCreate, ReadOnly };

    Db();
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    // Opens the file. ReadWrite and ReadOnly never create a missing file.
    bool open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    QString path() const { return m_path; }
    QString connectionName() const { return m_connectionName; }
    sqlite3 *handle() const { return m_handle; }

    // Runs a statement; false on failure (lastError() says why).
    bool exec(const QString &sql, const QVariantList &params = {});
    // Runs several statements separated by ";" with no parameters (schema scripts).
    bool execScript(const QString &sql);
    // Rows of a query; empty on failure (check ok() or lastError()).
    DbRows query(const QString &sql, const QVariantList &params = {});
    // First column of the first row; an invalid QVariant when there is no row (or on failure).
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Visits rows one by one without collecting them; the visitor returns false to stop.
    bool forEach(const QString &sql, const QVariantList &params,
                 const std::function<bool(const DbRow &)> &visit);
    // The same, handing over the statement on each row: for readers of many rows that take the
    // values they need themselves (columnValue gives them as a row would).
    bool forEachStatement(const QString &sql, const QVariantList &params,
                          const std::function<bool(sqlite3_stmt *)> &visit);

    qint64 lastInsertId() const;
    int changes() const;
    bool ok() const { return m_lastError.isEmpty(); }
    QString lastError() const { return m_lastError; }
    // SQLite's result code of the last failure (extended once the file is open; the opening's
    // own code when SQLite could not open it); 0 when it was none of SQLite's (no file, a
    // refused write, a wrong call) or there was no failure. Callers that tell the user why in
    // their own words read this (core/DbFailure) instead of SQLite's English text.
    int lastErrorCode() const { return m_lastError.isEmpty() ? 0 : m_lastErrorCode; }
    void setLastError(const QString &error, int code = 0)
    {
        m_lastError = error;
        m_lastErrorCode = code;
    }

    // Runs `body` in one transaction (a savepoint when one is open): begins, runs, commits
    // when the body answers true, rolls back otherwise. True only when it committed; the body
    // does not run when the transaction cannot begin.
    [[nodiscard]] bool write(const std::function<bool()> &body);
    bool inTransaction() const;
    // True while statements that write are refused (see the top of this file).
    bool writesRefused() const;
    // How long a statement waits for another connection's lock before it fails (at open, the
    // default below).
    void setBusyTimeout(int milliseconds);
    // The wait every connection opened from now on starts with: 5 s, long enough for another
    // desk's save to end. Tests shorten it to see a busy file without waiting.
    static int defaultBusyTimeout();
    static void setDefaultBusyTimeout(int milliseconds);
    // Number of prepared statements held in the cache.
    int cachedStatements() const { return int(m_statements.size()); }

    // Schema inspection.
    bool tableExists(const QString &table);
    QStringList tables();
    QList<DbColumnInfo> columns(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    QList<DbIndexInfo> indexes(const QString &table);
    bool indexExists(const QString &index);

    // Binds a value the way every statement of the program does: bool as -1/0 (Yes/No
    // columns), QDate as "yyyy-MM-dd", QDateTime as "yyyy-MM-dd hh:mm:ss", null as NULL.
    static bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
    static QVariant columnValue(sqlite3_stmt *stmt, int column);

    // A cached prepared statement (owned by the Db). nullptr on failure.
    sqlite3_stmt *prepare(const QString &sql);

private:
    friend class Transaction;

    bool bindAll(sqlite3_stmt *stmt, const QVariantList &params);
    void setError(const QString &what, int code = 0);
    // The same for a failed SQLite call: its message and its extended code.
    void setSqliteError(const QString &suffix = {});
    void finalizeAll();
    // Runs statements without parameters and without caching them (transaction control,
    // schema scripts).
    bool run(const QString &sql);
    void setRefusedError();

    QString m_path;
    QString m_connectionName;
    sqlite3 *m_handle = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
    QString m_lastError;
    int m_lastErrorCode = 0;
    int m_openGuards = 0;     // Transactions that began and have not ended
    int m_refusingGuards = 0; // Transactions that could not begin and have not ended
    quint64 m_savepointCounter = 0;
};

// One transaction on a connection, rolled back on destruction unless commit() succeeded.
// Inside an open transaction it is a savepoint, so a routine that writes in one transaction
// can be called from a larger one. A guard that could not begin (isActive() false) refuses
// every write on the connection until it is rolled back or destroyed.
class Transaction
{
public:
    explicit Transaction(Db &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    // False when the guard never began or the commit failed (then everything is rolled back).
    [[nodiscard]] bool commit();
    void rollback();

private:
    void end();

    Db &m_db;
    QString m_savepoint;
    bool m_active = false;
    bool m_refusing = false;
};

// Turkish ordering of texts, case-insensitive (the collation TURKISH uses it).
// Returns <0, 0, >0.
int turkishCompare(QStringView a, QStringView b);
