#pragma once

// A 128-bit digest of the values read from a database, with their types: NULL is not "", 4 is not
// "4.0". Values are a few bytes each: they are gathered and handed to the hash in blocks (the
// digest of the same bytes whatever the blocks). The one digest of what a scoring run reads
// (core/SonucGirdileri) and of an exam's stored results (core/DigerSinavlar).

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstring>

struct sqlite3_value;

class DegerOzeti
{
public:
    DegerOzeti();
    ~DegerOzeti();
    Q_DISABLE_COPY_MOVE(DegerOzeti)

    void ekle(const void *veri, size_t uzunluk)
    {
        if (m_dolu + uzunluk > sizeof m_blok) {
            bosalt();
            if (uzunluk >= sizeof m_blok) {
                dogrudanEkle(veri, uzunluk);
                return;
            }
        }
        std::memcpy(m_blok + m_dolu, veri, uzunluk);
        m_dolu += uzunluk;
    }
    template <typename T> void ekleDeger(T deger) { ekle(&deger, sizeof deger); }
    // A value as the database holds it: its type, then an integer's or a real's bits, a text's or
    // a blob's length and bytes.
    void degerEkle(sqlite3_value *v);
    // The digest, as 32 hexadecimal digits.
    QString sonuc();

private:
    void bosalt();
    void dogrudanEkle(const void *veri, size_t uzunluk);

    void *m_durum;
    unsigned char m_blok[16384];
    size_t m_dolu = 0;
};
