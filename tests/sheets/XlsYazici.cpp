/*
 * Turns rows of text into the bytes of an .xls file with no spreadsheet library. calismaKitabi
 * builds the workbook stream record by record through u16, u32 and kayit; yaz then wraps that
 * stream in a compound file and writes it in one call. The layout is fixed: a 512-byte header, the
 * FAT as sector 0, the directory as sector 1, the stream from sector 2 on.
 */
#include "XlsYazici.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;

namespace XlsYazici {

namespace {

void u16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void u32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void kayit(QByteArray &akis, quint16 tur, const QByteArray &veri)
{
    u16(akis, tur);
    u16(akis, quint16(veri.size()));
    akis.append(veri);
}

// A string as BIFF8 writes it: characters always as UTF-16 (flag 1).
QByteArray unicodeMetin(const QString &s, bool uzunSayac)
{
    // "Ab" with the long counter becomes 02 00 01 41 00 62 00: the counter counts UTF-16 units,
    // not bytes. The short counter is a single byte, so that form holds at most 255 units.
    QByteArray b;
    if (uzunSayac)
        u16(b, quint16(s.size()));
    else
        b.append(char(s.size()));
    b.append(char(1));
    for (QChar c : s)
        u16(b, c.unicode());
    return b;
}

QByteArray bof(quint16 tur)
{
    QByteArray b;
    u16(b, 0x0600);
    u16(b, tur);
    u16(b, 0x0DBB);
    u16(b, 0x07CC);
    u32(b, 0);
    u32(b, 0x06);
    return b;
}

// The BIFF8 stream: globals (code page, 16 cell formats, shared strings, the sheet's entry),
// then the sheet.
QByteArray calismaKitabi(const QString &sayfaAdi, const QList<QStringList> &satirlar)
{
    // No sign, exponent or comma: "-5" and "1e3" go in as text, while "007" becomes the number 7.
    // The cells are tested with the same pattern further down; the two places must agree, or a
    // text cell would find no index in the shared list.
    static const QRegularExpression sayi(u"^[0-9]+(\\.[0-9]+)?$"_s);
    QStringList metinler;
    int sutunSayisi = 0;
    for (const QStringList &r : satirlar) {
        sutunSayisi = std::max(sutunSayisi, int(r.size()));
        for (const QString &h : r)
            if (!h.isEmpty() && !sayi.match(h).hasMatch() && !metinler.contains(h))
                metinler << h;
    }

    QByteArray kuresel;
    kayit(kuresel, 0x0809, bof(0x0005));
    {
        QByteArray cp;
        u16(cp, 1200);
        kayit(kuresel, 0x0042, cp);
    }
    // Every cell written below points at format 15, the one entry here that is not a style, so the
    // count and the order of these 16 matter.
    for (int i = 0; i < 16; ++i) {
        QByteArray xf;
        u16(xf, 0);                        // font
        u16(xf, 0);                        // number format: General
        u16(xf, i < 15 ? 0xFFF5 : 0x0001); // style or cell format
        xf.append(QByteArray(14, '\0'));
        kayit(kuresel, 0x00E0, xf);
    }
    // Shared strings; a string that would overflow a record starts the next CONTINUE record.
    {
        QByteArray sst;
        u32(sst, quint32(metinler.size()));
        u32(sst, quint32(metinler.size()));
        quint16 tur = 0x00FC;
        for (const QString &m : std::as_const(metinler)) {
            const QByteArray parca = unicodeMetin(m, true);
            // The list starts with 8 bytes of counters. Texts of 100 characters take 203 bytes
            // each, so 40 of them fit (8128) and the 41st, which would reach 8331, opens the next
            // record.
            if (sst.size() + parca.size() > 8224) {
                kayit(kuresel, tur, sst);
                sst.clear();
                tur = 0x003C;
            }
            sst.append(parca);
        }
        kayit(kuresel, tur, sst);
    }
    const int boundsheetYeri = int(kuresel.size());
    {
        QByteArray bs;
        u32(bs, 0); // the sheet's BOF offset, set below
        bs.append(char(0));
        bs.append(char(0));
        bs.append(unicodeMetin(sayfaAdi, false));
        kayit(kuresel, 0x0085, bs);
    }
    QByteArray sayfa;
    kayit(sayfa, 0x0809, bof(0x0010));
    {
        QByteArray d;
        u32(d, 0);
        u32(d, quint32(satirlar.size()));
        u16(d, 0);
        u16(d, quint16(sutunSayisi));
        u16(d, 0);
        kayit(sayfa, 0x0200, d);
    }
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c) {
            const QString &h = satirlar[r][c];
            if (h.isEmpty())
                continue;
            QByteArray hucre;
            u16(hucre, quint16(r));
            u16(hucre, quint16(c));
            u16(hucre, 15);
            if (sayi.match(h).hasMatch()) {
                const double v = h.toDouble();
                char d[8];
                std::memcpy(d, &v, 8);
                hucre.append(d, 8);
                kayit(sayfa, 0x0203, hucre);
            } else {
                u32(hucre, quint32(metinler.indexOf(h)));
                kayit(sayfa, 0x00FD, hucre);
            }
        }
    kayit(sayfa, 0x000A, {});

    // Streams under 4096 bytes would live in the mini stream: empty records of no meaning
    // (interface end) keep the workbook above it.
    while (kuresel.size() + 4 + sayfa.size() < 4096)
        kayit(kuresel, 0x00E2, {});
    kayit(kuresel, 0x000A, {});

    // The sheet begins where the globals end, so their final size is its offset; a record added to
    // them after this line would make it wrong. The 4 steps over the type and length in front of
    // the entry's data.
    qToLittleEndian(quint32(kuresel.size()), kuresel.data() + boundsheetYeri + 4);
    QByteArray akis = kuresel + sayfa;
    return akis;
}

constexpr quint32 kSerbest = 0xFFFFFFFF;
constexpr quint32 kZincirSonu = 0xFFFFFFFE;
constexpr quint32 kFatSektoru = 0xFFFFFFFD;

QByteArray dizinGirdisi(const QString &ad, quint8 tur, quint32 cocuk, quint32 baslangic, quint32 boy)
{
    // An entry is 128 bytes, so four of them fill the directory sector. The name has room for 31
    // characters and a closing zero, and its length counts bytes with that zero: "Workbook" gives
    // 18.
    QByteArray g;
    for (QChar c : ad)
        u16(g, c.unicode());
    g.append(QByteArray(64 - g.size(), '\0'));
    u16(g, ad.isEmpty() ? 0 : quint16((ad.size() + 1) * 2));
    g.append(char(tur));
    g.append(char(1)); // black
    u32(g, kSerbest);  // left
    u32(g, kSerbest);  // right
    u32(g, cocuk);
    g.append(QByteArray(16 + 4 + 8 + 8, '\0'));
    u32(g, baslangic);
    u32(g, boy);
    u32(g, 0);
    return g;
}

} // namespace

bool yaz(const QString &path, const QString &sayfaAdi, const QList<QStringList> &satirlar)
{
    QByteArray akis = calismaKitabi(sayfaAdi, satirlar);
    // Taken before the padding, because the directory entry gives the stream's real length.
    const quint32 boy = quint32(akis.size());
    const int akisSektoru = int((akis.size() + 511) / 512);
    // The FAT sector has 128 entries; itself and the directory take two, which leaves 126 sectors,
    // or 64512 bytes of stream. A longer stream returns false before the file is opened, so a file
    // already at the path stays as it was.
    if (akisSektoru + 2 > 128)
        return false;
    akis.append(QByteArray(akisSektoru * 512 - akis.size(), '\0'));

    QByteArray baslik;
    baslik.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    baslik.append(QByteArray(16, '\0'));
    u16(baslik, 0x003E);
    u16(baslik, 0x0003);
    u16(baslik, 0xFFFE);
    u16(baslik, 9);
    u16(baslik, 6);
    baslik.append(QByteArray(6, '\0'));
    u32(baslik, 0);           // directory sectors (version 3)
    u32(baslik, 1);           // FAT sectors
    u32(baslik, 1);           // first directory sector
    u32(baslik, 0);           // transaction
    u32(baslik, 4096);        // mini stream cut-off
    u32(baslik, kZincirSonu); // mini FAT
    u32(baslik, 0);
    u32(baslik, kZincirSonu); // DIFAT
    u32(baslik, 0);
    u32(baslik, 0); // the one FAT sector is sector 0
    // With the entry above these make 109 sector numbers, which bring the header to exactly 512
    // bytes.
    for (int i = 1; i < 109; ++i)
        u32(baslik, kSerbest);

    QByteArray fat;
    u32(fat, kFatSektoru);
    u32(fat, kZincirSonu); // directory
    // Entry 2 + i belongs to sector i of the stream and names the sector after it. A stream of
    // 4096 bytes has 8 sectors: entries 2 to 8 hold 3 to 9, and entry 9 ends the chain.
    for (int i = 0; i < akisSektoru; ++i)
        u32(fat, i + 1 < akisSektoru ? quint32(3 + i) : kZincirSonu);
    while (fat.size() < 512)
        u32(fat, kSerbest);

    QByteArray dizin = dizinGirdisi(u"Root Entry"_s, 5, 1, kZincirSonu, 0)
                       + dizinGirdisi(u"Workbook"_s, 2, kSerbest, 2, boy)
                       + dizinGirdisi({}, 0, kSerbest, 0, 0) + dizinGirdisi({}, 0, kSerbest, 0, 0);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(baslik + fat + dizin + akis) == baslik.size() + fat.size() + dizin.size() + akis.size();
}

} // namespace XlsYazici
