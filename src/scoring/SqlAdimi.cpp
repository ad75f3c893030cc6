/*
 * Reads a column of the current result row as a number or as text, choosing by the storage class
 * SQLite reports for that value.
 */
#include "scoring/SqlAdimi.h"

#include "core/Format.h"
#include "core/INFRA.h"

double SqlAdimi::sayi(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return double(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL: return 0.0;
    default: {
        // Text is read through metin, and CDbl runs only on what IsNumeric accepts.
        const QString t = INFRA::N_NULL(metin(column));
        return IsNumeric(t) ? CDbl(t) : 0.0;
    }
    }
}

QString SqlAdimi::metin(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT: return numberText(sqlite3_column_double(m_stmt, column));
    default: {
        const void *p = sqlite3_column_text16(m_stmt, column);
        // Asked for after the UTF-16 text, so it counts bytes of that form, two per QChar.
        const int bytes = sqlite3_column_bytes16(m_stmt, column);
        return QString(reinterpret_cast<const QChar *>(p), bytes / 2);
    }
    }
}
