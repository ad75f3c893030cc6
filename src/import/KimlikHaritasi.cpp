#include "import/KimlikHaritasi.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// Characters per block of keys: an identity number takes 11, so a block holds thousands.
constexpr qsizetype kBlok = qsizetype(1) << 16;

size_t anahtarHash(QStringView anahtar)
{
    // The process's seed, as QHash takes it: numbers written to collide cannot slow a run down.
    return qHash(anahtar, qGlobalQHashSeed());
}

// The slots for `sayi` keys: a power of two, at most half of them full.
size_t yuvaSayisi(qsizetype sayi)
{
    size_t n = 16;
    while (n < size_t(std::max<qsizetype>(sayi, 0)) * 2)
        n *= 2;
    return n;
}

} // namespace

void KimlikHaritasi::ayir(qsizetype sayi)
{
    m_kayitlar.reserve(size_t(std::max<qsizetype>(sayi, 0)));
    if (yuvaSayisi(sayi) > m_yuvalar.size())
        tabloKur(yuvaSayisi(sayi));
}

qint64 KimlikHaritasi::bellek() const
{
    return qint64(m_yuvalar.capacity() * sizeof(quint64) + m_kayitlar.capacity() * sizeof(Kayit)
                  + size_t(m_blokKarakter) * sizeof(char16_t));
}

void KimlikHaritasi::temizle()
{
    // The memory goes back, not only the keys.
    m_yuvalar = decltype(m_yuvalar)();
    m_kayitlar = decltype(m_kayitlar)();
    m_bloklar = decltype(m_bloklar)();
    m_bos = nullptr;
    m_bosUzunluk = 0;
    m_blokKarakter = 0;
}

size_t KimlikHaritasi::yuvaBul(QStringView anahtar, size_t hash) const
{
    const size_t maske = m_yuvalar.size() - 1;
    const quint32 etiket = quint32(quint64(hash) >> 32);
    for (size_t i = hash & maske;; i = (i + 1) & maske) {
        const quint64 y = m_yuvalar[i];
        if (y == 0)
            return i;
        if (quint32(y >> 32) == etiket) {
            const Kayit &k = m_kayitlar[size_t(quint32(y)) - 1];
            if (QStringView(k.metin, k.uzunluk) == anahtar)
                return i;
        }
    }
}

const qint64 *KimlikHaritasi::bul(QStringView anahtar) const
{
    if (m_kayitlar.empty())
        return nullptr;
    const quint64 y = m_yuvalar[yuvaBul(anahtar, anahtarHash(anahtar))];
    return y == 0 ? nullptr : &m_kayitlar[size_t(quint32(y)) - 1].id;
}

void KimlikHaritasi::hazirla(QStringView anahtar) const
{
#if defined(__GNUC__)
    if (!m_yuvalar.empty())
        __builtin_prefetch(&m_yuvalar[anahtarHash(anahtar) & (m_yuvalar.size() - 1)]);
#else
    Q_UNUSED(anahtar);
#endif
}

void KimlikHaritasi::koy(QStringView anahtar, qint64 id)
{
    if ((m_kayitlar.size() + 1) * 2 > m_yuvalar.size())
        tabloKur(yuvaSayisi(qsizetype(m_kayitlar.size()) + 1));
    const size_t hash = anahtarHash(anahtar);
    const size_t i = yuvaBul(anahtar, hash);
    if (m_yuvalar[i] != 0) {
        m_kayitlar[size_t(quint32(m_yuvalar[i])) - 1].id = id;
        return;
    }
    m_kayitlar.push_back({metinSakla(anahtar), anahtar.size(), id});
    m_yuvalar[i] = yuva(hash, m_kayitlar.size() - 1);
}

void KimlikHaritasi::tabloKur(size_t sayi)
{
    m_yuvalar.assign(sayi, 0);
    const size_t maske = sayi - 1;
    for (size_t s = 0; s < m_kayitlar.size(); ++s) {
        const Kayit &k = m_kayitlar[s];
        const size_t hash = anahtarHash(QStringView(k.metin, k.uzunluk));
        size_t i = hash & maske;
        while (m_yuvalar[i] != 0)
            i = (i + 1) & maske;
        m_yuvalar[i] = yuva(hash, s);
    }
}

const char16_t *KimlikHaritasi::metinSakla(QStringView anahtar)
{
    const qsizetype n = anahtar.size();
    if (n == 0)
        return nullptr;
    if (n > m_bosUzunluk) {
        // A key longer than a block (no identity number is) gets a block of its own.
        const qsizetype boyut = std::max(n, kBlok);
        m_bloklar.emplace_back(new char16_t[size_t(boyut)]);
        m_blokKarakter += boyut;
        m_bos = m_bloklar.back().get();
        m_bosUzunluk = boyut;
    }
    char16_t *metin = m_bos;
    std::memcpy(metin, anahtar.utf16(), size_t(n) * sizeof(char16_t));
    m_bos += n;
    m_bosUzunluk -= n;
    return metin;
}
