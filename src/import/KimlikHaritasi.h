#pragma once
// The identity numbers (or the stand-ins of sheets without one) of an exam's students, each with
// the student stored under it, for a run that looks up every line's number among all of them.
//
// A hash of strings spends most of such a lookup waiting for memory: a bucket, its node, then the
// key's own text, for each key the probe meets, on every line of a large file. Here the keys lie
// one after another in large blocks and the table keeps, beside each key's place, a part of its
// hash: a number nobody carries (most of a run's lines) costs the slots of one cache line, and a
// key's text is compared only when the hashes agree. A million students also take less memory
// than in a hash of strings (no node nor string of its own per key).
#include <QStringView>

#include <memory>
#include <vector>

class KimlikHaritasi
{
public:
    // Room for `sayi` keys in all before the table grows.
    void ayir(qsizetype sayi);
    void temizle();
    qsizetype size() const { return qsizetype(m_kayitlar.size()); }
    // Bytes the table holds: its slots, the room for entries and the blocks of keys.
    qint64 bellek() const;

    // The student stored under the key; null when none is. Valid until the next koy().
    const qint64 *bul(QStringView anahtar) const;
    bool iceriyor(QStringView anahtar) const { return bul(anahtar) != nullptr; }
    // Stores the key with `id`, or gives a key stored already that id.
    void koy(QStringView anahtar, qint64 id);
    // Asks for the slots where the key's search begins, for a bul() a little later: a run that
    // knows a line's number before it checks the line's values has the slots at hand by then.
    void hazirla(QStringView anahtar) const;

private:
    struct Kayit
    {
        const char16_t *metin = nullptr; // in a block of m_bloklar
        qsizetype uzunluk = 0;
        qint64 id = 0;
    };

    // A slot: the upper half of the key's (64-bit) hash and its place in m_kayitlar + 1; 0 is empty.
    static quint64 yuva(size_t hash, size_t sira)
    {
        return ((quint64(hash) >> 32) << 32) | quint64(sira + 1);
    }
    // The slot where the key stands, or the empty slot where it would go.
    size_t yuvaBul(QStringView anahtar, size_t hash) const;
    void tabloKur(size_t yuvaSayisi);
    const char16_t *metinSakla(QStringView anahtar);

    std::vector<quint64> m_yuvalar; // a power of two, at most half full
    std::vector<Kayit> m_kayitlar;
    std::vector<std::unique_ptr<char16_t[]>> m_bloklar; // never moved: the keys point into them
    char16_t *m_bos = nullptr;                          // the free end of the last block
    qsizetype m_bosUzunluk = 0;
    qsizetype m_blokKarakter = 0; // characters of all the blocks
};
