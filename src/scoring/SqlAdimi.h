#pragma once

// A cached prepared statement of Db used in a hot loop: binds, steps and reads columns
// without building rows, and is reset when it goes out of scope. A failure throws
// std::runtime_error, so a run can roll back as a whole.

#include "core/Db.h"

#include <QString>

#include <sqlite3.h>

#include <stdexcept>

class SqlAdimi
{
public:
    SqlAdimi(sqlite3_stmt *stmt, Db &db)
        : m_stmt(stmt)
    {
        if (!m_stmt)
            throw std::runtime_error(db.lastError().toStdString());
    }
    // A statement of a connection opened for reading only; failures name no Db.
    explicit SqlAdimi(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
        if (!m_stmt)
            throw std::runtime_error("prepare failed");
    }
    ~SqlAdimi()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    SqlAdimi(const SqlAdimi &) = delete;
    SqlAdimi &operator=(const SqlAdimi &) = delete;

    void bagla(int index, qint64 value) { kontrol(sqlite3_bind_int64(m_stmt, index, value)); }
    void bagla(int index, double value) { kontrol(sqlite3_bind_double(m_stmt, index, value)); }
    void bagla(int index, const QString &value)
    {
        kontrol(sqlite3_bind_text16(m_stmt, index, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT));
    }
    // A piece of a text, without a copy of its own first; empty binds the empty text, as an empty
    // QString does, never Null.
    void bagla(int index, QStringView value)
    {
        static constexpr char16_t bos = 0;
        kontrol(sqlite3_bind_text16(m_stmt, index, value.isEmpty() ? &bos : value.utf16(),
                                    int(value.size() * 2), SQLITE_TRANSIENT));
    }

    // Next result row; false when there is none.
    bool satir()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        hata();
        return false;
    }
    // Runs a statement that returns no rows.
    void calistir()
    {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            hata();
        sqlite3_reset(m_stmt);
    }

    bool bos(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    qint64 tamsayi(int column) const { return sqlite3_column_int64(m_stmt, column); }
    // A number the null-safe way: Null and text that is no number give 0.
    double sayi(int column) const;
    // Text of the column; Null gives "".
    QString metin(int column) const;

private:
    void kontrol(int rc)
    {
        if (rc != SQLITE_OK)
            hata();
    }
    [[noreturn]] void hata()
    {
        sqlite3 *h = sqlite3_db_handle(m_stmt);
        throw std::runtime_error(sqlite3_errmsg(h));
    }

    sqlite3_stmt *m_stmt;
};
