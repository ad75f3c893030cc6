/*
 * Hashes typed SQLite values with a streaming XXH3 128-bit state: small pieces gather in the
 * object's block, which is emptied into the hash before a piece that would not fit and before the
 * digest is taken, so bytes are hashed in call order.
 */
#include "core/DegerOzeti.h"

#include <sqlite3.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

XXH3_state_t *durum(void *p)
{
    return static_cast<XXH3_state_t *>(p);
}

} // namespace

DegerOzeti::DegerOzeti()
    : m_durum(XXH3_createState())
{
    XXH3_128bits_reset(durum(m_durum));
}

DegerOzeti::~DegerOzeti()
{
    XXH3_freeState(durum(m_durum));
}

void DegerOzeti::degerEkle(sqlite3_value *v)
{
    const int tur = sqlite3_value_type(v);
    ekleDeger(quint8(tur));
    switch (tur) {
    case SQLITE_INTEGER: ekleDeger(sqlite3_value_int64(v)); break;
    case SQLITE_FLOAT: ekleDeger(sqlite3_value_double(v)); break;
    case SQLITE_NULL: break;
    default: {
        const void *veri = tur == SQLITE_BLOB ? sqlite3_value_blob(v) : sqlite3_value_text(v);
        // Asked after the text or blob call, which may convert the value: the count is then that
        // of the bytes `veri` points to.
        const int uzunluk = sqlite3_value_bytes(v);
        ekleDeger(qint32(uzunluk));
        if (uzunluk > 0)
            ekle(veri, size_t(uzunluk));
    }
    }
}

QString DegerOzeti::sonuc()
{
    bosalt();
    const XXH128_hash_t h = XXH3_128bits_digest(durum(m_durum));
    return QStringLiteral("%1%2")
        .arg(h.high64, 16, 16, QLatin1Char('0'))
        .arg(h.low64, 16, 16, QLatin1Char('0'));
}

void DegerOzeti::bosalt()
{
    if (m_dolu > 0)
        XXH3_128bits_update(durum(m_durum), m_blok, m_dolu);
    m_dolu = 0;
}

void DegerOzeti::dogrudanEkle(const void *veri, size_t uzunluk)
{
    XXH3_128bits_update(durum(m_durum), veri, uzunluk);
}
