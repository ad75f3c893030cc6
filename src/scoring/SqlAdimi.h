#pragma once

// A cached prepared statement of Db used in a hot loop: binds, steps and reads columns
// without building rows, and is reset when it goes out of scope. A failure throws
// std::runtime_error, so a run can roll back as a whole.

#include "core/Db.h"

#include <QString>

#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

class SqlAdimi
{
public:
    SqlAdimi(sqlite3_stmt *stmt, Db &db)
        : m_stmt(stmt)
    {
        if (!m_stmt)
            throw std::runtime_error(db.lastError().toStdString());
        tamponlariHazirla();
    }
    // A statement of a connection opened for reading only; failures name no Db.
    explicit SqlAdimi(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
        if (!m_stmt)
            throw std::runtime_error("prepare failed");
        tamponlariHazirla();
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
    void bagla(int index, const QString &value) { bagla(index, QStringView(value)); }
    // A piece of a text, without a copy of its own first; empty binds the empty text, as an empty
    // QString does, never Null. The text goes in as UTF-8, the exam's own encoding, from the
    // statement's own buffer for the parameter, which holds it until the parameter is bound again
    // or the statement let go, and ended by a zero: SQLite neither converts nor copies it, not
    // even when a column's check measures it. A text with a lone surrogate (no UTF-8 of its own)
    // goes in as UTF-16, as before. The stored text is the same either way.
    void bagla(int index, QStringView value)
    {
        size_t uzunluk = 0;
        bool sifirVar = false;
        if (index >= 1 && utf8Yaz(index, value, uzunluk, sifirVar)) {
            // A zero inside the text: its length is given, so the text is kept whole.
            kontrol(sqlite3_bind_text(m_stmt, index, m_metinler[size_t(index - 1)].data(),
                                      sifirVar ? int(uzunluk) : -1, SQLITE_STATIC));
            return;
        }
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
    // One buffer per parameter, made once: SQLite holds the texts bound where they stand, so the
    // buffers never move (a short text lies inside its string).
    void tamponlariHazirla() { m_metinler.resize(size_t(std::max(sqlite3_bind_parameter_count(m_stmt), 0))); }

    // The text in UTF-8 into the parameter's buffer, ended by a zero: its bytes (`uzunluk`) and
    // whether it holds a zero of its own (U+0000, the only character whose UTF-8 has one). False
    // for a lone surrogate.
    bool utf8Yaz(int index, QStringView value, size_t &uzunluk, bool &sifirVar)
    {
        if (size_t(index) > m_metinler.size())
            return false; // no such parameter: SQLite says so
        std::string &b = m_metinler[size_t(index - 1)];
        const qsizetype n = value.size();
        // The buffer only grows: a text written over the last one needs no clearing first.
        if (b.size() < size_t(n) * 3 + 1)
            b.resize(size_t(n) * 3 + 1);
        char *d = b.data();
        const char16_t *p = value.utf16();
        qsizetype i = 0;
        bool sifir = false;
#if defined(__SSE2__)
        // Most texts are ASCII: eight characters at a time, narrowed at once while they are.
        const __m128i bos = _mm_setzero_si128();
        const __m128i asciiDisi = _mm_set1_epi16(short(0xFF80));
        for (; i + 8 <= n; i += 8) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(x, asciiDisi), bos)) != 0xFFFF)
                break;
            sifir |= _mm_movemask_epi8(_mm_cmpeq_epi16(x, bos)) != 0;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(d + i), _mm_packus_epi16(x, x));
        }
#endif
        char *o = d + i;
        for (; i < n; ++i) {
            const char16_t u = p[i];
            if (u < 0x80) {
                sifir |= u == 0;
                *o++ = char(u);
            } else if (u < 0x800) {
                *o++ = char(0xC0 | (u >> 6));
                *o++ = char(0x80 | (u & 0x3F));
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                return false;
            } else {
                *o++ = char(0xE0 | (u >> 12));
                *o++ = char(0x80 | ((u >> 6) & 0x3F));
                *o++ = char(0x80 | (u & 0x3F));
            }
        }
        *o = '\0';
        uzunluk = size_t(o - d);
        sifirVar = sifir;
        return true;
    }

    [[noreturn]] void hata()
    {
        sqlite3 *h = sqlite3_db_handle(m_stmt);
        throw std::runtime_error(sqlite3_errmsg(h));
    }

    sqlite3_stmt *m_stmt;
    std::vector<std::string> m_metinler; // the texts bound, per parameter (bagla)
};
