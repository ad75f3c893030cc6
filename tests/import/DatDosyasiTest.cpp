#include "import/DatDosyasi.h"

#include "core/Cp1254.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using DatDosyasi::Kodlama;

namespace {

struct Okunan
{
    bool okundu = false;
    DatDosyasi::Bilgi bilgi;
    QStringList satirlar;
    QList<bool> uzun;
};

Okunan oku(const QByteArray &icerik, int enUzun = 1000)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(u"x.dat"_s);
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();
    Okunan o;
    o.okundu = DatDosyasi::Incele(yol, o.bilgi);
    if (!o.okundu || o.bilgi.hataliSatir > 0)
        return o;
    DatDosyasi::Okuyucu okuyucu;
    EXPECT_TRUE(okuyucu.ac(yol, o.bilgi, enUzun));
    QString s;
    bool uzun = false;
    while (okuyucu.satir(s, &uzun)) {
        o.satirlar << s;
        o.uzun << uzun;
    }
    EXPECT_FALSE(okuyucu.okumaHatasi());
    EXPECT_EQ(o.satirlar.size(), o.bilgi.satirSayisi) << icerik.left(80).toStdString();
    return o;
}

} // namespace

// Line ends, the DOS end-of-file mark and control characters, in the reader's code page.
TEST(DatDosyasi, LinesEndsAndControlCharacters)
{
    struct Durum
    {
        QByteArray icerik;
        QStringList satirlar;
    };
    const Durum durumlar[] = {
        {"", {}},
        {"a\r\nb\r\n", {u"a"_s, u"b"_s}},
        {"a\nb", {u"a"_s, u"b"_s}},
        {"a\rb\r\n\r\n", {u"a"_s, u"b"_s, u""_s}},
        // The end-of-file mark at the end ends the file, with or without a line end around it.
        {"a\r\nb\r\n\x1A", {u"a"_s, u"b"_s}},
        {"a\r\nb\x1A", {u"a"_s, u"b"_s}},
        {"a\r\nb\r\n\x1A\r\n\x1A\x1A", {u"a"_s, u"b"_s}},
        {"\x1A", {}},
        // Anywhere else it is a control character: a blank.
        {"a\x1A"
         "b\r\nc",
         {u"a b"_s, u"c"_s}},
        {"a\x1A\r\nc", {u"a "_s, u"c"_s}},
        // A tab and other control bytes keep their position as blanks.
        {"AL\tI VEL\x01I\x7F\r\n", {u"AL I VEL I "_s}},
        // Turkish letters of the reader's code page.
        {"\xDE"
         "AH\xDDN \xFE\xFD\r\n",
         {u"ŞAHİN şı"_s}},
    };
    for (const Durum &d : durumlar) {
        const Okunan o = oku(d.icerik);
        ASSERT_TRUE(o.okundu);
        EXPECT_EQ(o.bilgi.hataliSatir, 0) << o.bilgi.hataNedeni.toStdString();
        EXPECT_EQ(o.bilgi.kodlama, Kodlama::Cp1254);
        EXPECT_EQ(o.satirlar, d.satirlar) << d.icerik.toStdString();
    }
}

// A Windows-1254 line reads the same wherever a byte stands in it: lines of every length about the
// sixteen bytes read at once, each with one byte of every kind (a letter of the code page, a control
// character, DEL, a C1 byte, a visible ASCII one) at the start, the middle and the end of a block.
TEST(DatDosyasi, Cp1254LinesReadTheSameWhereverTheirBytesStand)
{
    const auto beklenen = [](const QByteArray &satir) {
        QString s = Cp1254::decode(satir);
        for (QChar &c : s)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() <= 0x9F))
                c = u' ';
        return s;
    };
    QByteArray icerik;
    QList<QByteArray> satirlar;
    for (const int uzunluk : {1, 15, 16, 17, 31, 32, 33, 270}) {
        for (int b = 1; b < 256; ++b) {
            // Line ends, the end mark, and the bytes that refuse a file are no characters of a line.
            if (b == '\n' || b == '\r' || b == 0x1A || b == 0x81 || (b >= 0x8D && b <= 0x90) || b == 0x9D
                || b == 0x9E)
                continue;
            for (const int konum : {0, 7, 15, 16, uzunluk - 1}) {
                if (konum >= uzunluk)
                    continue;
                QByteArray satir(uzunluk, 'A');
                satir[konum] = char(b);
                satirlar << satir;
                icerik += satir + "\r\n";
            }
        }
    }
    const Okunan o = oku(icerik);
    ASSERT_EQ(o.bilgi.hataliSatir, 0) << o.bilgi.hataNedeni.toStdString();
    ASSERT_EQ(o.bilgi.kodlama, Kodlama::Cp1254);
    ASSERT_EQ(o.satirlar.size(), satirlar.size());
    for (qsizetype i = 0; i < satirlar.size(); ++i)
        ASSERT_EQ(o.satirlar.at(i), beklenen(satirlar.at(i))) << satirlar.at(i).toHex().toStdString();
}

// UTF-8 is taken when the file says so or is valid UTF-8 beyond ASCII; a file that is neither
// UTF-8 nor plain Windows-1254 is refused at its first such line.
TEST(DatDosyasi, EncodingIsFoundOrTheLineIsNamed)
{
    struct Durum
    {
        QByteArray icerik;
        Kodlama kodlama;
        int hataliSatir;
        QString ilkSatir;
    };
    const Durum durumlar[] = {
        {"ASCII\r\n", Kodlama::Cp1254, 0, u"ASCII"_s},
        {"\xEF\xBB\xBF"
         "ASCII\r\n",
         Kodlama::Utf8, 0, u"ASCII"_s},
        {"x\r\n\xC5\x9E"
         "AH\xC4\xB0N\r\n",
         Kodlama::Utf8, 0, u"x"_s},
        {"\xEF\xBB\xBF\xC5\x9E"
         "AH\xC4\xB0N\r\n",
         Kodlama::Utf8, 0, u"ŞAHİN"_s},
        // A UTF-8 line and a line that is no UTF-8: two encodings joined, which no single
        // reading gets right; the first line that is no UTF-8 is named, wherever the UTF-8 one is.
        {"\xC3\xBC\r\n\xDE\r\n", Kodlama::Utf8, 2, {}},
        {"\xC5\x9E\r\n\xDE\r\n", Kodlama::Utf8, 2, {}},
        {"a\r\n\xDE"
         "AH\r\nb\r\n\xC5\x9E"
         "AH",
         Kodlama::Utf8,
         2,
         {}},
        // Inside a Windows-1254 line a letter before a typographic quote forms a UTF-8 pair
        // ("Ü’" = DC 92) by chance: the line is no UTF-8, the file stays Windows-1254.
        {"A\xDC\x92N\xDE\r\nAL\xDD\r\n", Kodlama::Cp1254, 0, u"AÜ’NŞ"_s},
        // The mark, then bytes that are no UTF-8.
        {"\xEF\xBB\xBFok\r\nok\r\n\xDE"
         "AH\r\n",
         Kodlama::Utf8,
         3,
         {}},
        // A sequence cut at the end of the file or by a line end.
        {"\xEF\xBB\xBF\xC5", Kodlama::Utf8, 1, {}},
        {"\xEF\xBB\xBF\xC5\r\n", Kodlama::Utf8, 1, {}},
        // A character outside the plane would take two positions.
        {"a\r\n\xF0\x9F\x98\x80\r\n", Kodlama::Utf8, 2, {}},
        // Bytes Windows-1254 leaves undefined, in a file that is no UTF-8.
        {"a\r\nb\r\n\x81\xDE\r\n", Kodlama::Cp1254, 3, {}},
        {"a\r\n\x9D\r\n", Kodlama::Cp1254, 2, {}},
        {"\x8F", Kodlama::Cp1254, 1, {}},
        // A NUL byte: UTF-16 or some other binary file.
        {"a\r\nb\0c\r\n"_ba, Kodlama::Cp1254, 2, {}},
        {"\xFF\xFE"
         "a\0b\0"_ba,
         Kodlama::Cp1254,
         1,
         {}},
    };
    for (const Durum &d : durumlar) {
        const Okunan o = oku(d.icerik);
        ASSERT_TRUE(o.okundu);
        EXPECT_EQ(o.bilgi.kodlama, d.kodlama) << d.icerik.toStdString();
        EXPECT_EQ(o.bilgi.hataliSatir, d.hataliSatir) << d.icerik.toStdString();
        if (d.hataliSatir > 0)
            EXPECT_FALSE(o.bilgi.hataNedeni.isEmpty());
        else
            EXPECT_EQ(o.satirlar.value(0), d.ilkSatir) << d.icerik.toStdString();
    }
    EXPECT_FALSE(DatDosyasi::Incele(u"/yok/boyle/bir/dosya.dat"_s, *std::make_unique<DatDosyasi::Bilgi>()));

    // The reason of a mixed file names the UTF-8 line as well.
    const Okunan karisik = oku("a\r\n\xC5\x9E\r\nb\r\n\xDE\r\n");
    EXPECT_EQ(karisik.bilgi.hataliSatir, 4);
    EXPECT_TRUE(karisik.bilgi.hataNedeni.contains(u"2. satırı UTF-8"_s))
        << karisik.bilgi.hataNedeni.toStdString();
}

// A UTF-8 file whose last bytes begin a letter they do not finish was cut short: the reason says
// so, and the refusal asks for the file again, not for another encoding. A broken letter anywhere
// else, or a Windows-1254 file that happens to end in a byte that begins UTF-8 letters, is not one.
TEST(DatDosyasi, AFileCutInsideALetterIsNamedCut)
{
    struct Durum
    {
        QByteArray icerik;
        Kodlama kodlama;
        int hataliSatir;
        bool kesik;
    };
    const Durum durumlar[] = {
        {"\xC5\x9E\r\nAL\xC4", Kodlama::Utf8, 2, true},
        {"\xC5\x9E\r\nA\xE2\x80", Kodlama::Utf8, 2, true},
        {"\xEF\xBB\xBF"
         "a\r\n\xC5",
         Kodlama::Utf8, 2, true},
        {"\xEF\xBB\xBF\xC5", Kodlama::Utf8, 1, true},
        // Broken by a line end, or another line no UTF-8 before the cut.
        {"\xEF\xBB\xBF\xC5\r\n", Kodlama::Utf8, 1, false},
        {"\xC5\x9E\r\n\xDE\r\nA\xC4", Kodlama::Utf8, 2, false},
        // A Windows-1254 file ending in "Ş" (DE) alone: read as it is.
        {"ALI\r\nATE\xDE", Kodlama::Cp1254, 0, false},
    };
    for (const Durum &d : durumlar) {
        const Okunan o = oku(d.icerik);
        ASSERT_TRUE(o.okundu);
        EXPECT_EQ(o.bilgi.kodlama, d.kodlama) << d.icerik.toStdString();
        EXPECT_EQ(o.bilgi.hataliSatir, d.hataliSatir) << d.icerik.toStdString();
        EXPECT_EQ(o.bilgi.kesik, d.kesik) << d.icerik.toStdString();
        EXPECT_EQ(o.bilgi.hataNedeni.contains(u"harfin ortasında bitiyor"_s), d.kesik)
            << o.bilgi.hataNedeni.toStdString();
        EXPECT_FALSE(o.bilgi.hataNedeni.contains(u"karışmış"_s) && d.kesik);
        const QString red = DatDosyasi::RedMetni(u"/a/x.dat"_s, o.bilgi);
        if (d.hataliSatir > 0) {
            EXPECT_EQ(red.contains(u"yeniden, eksiksiz alınmalıdır."_s), d.kesik) << red.toStdString();
        }
    }
}

// The lines that can be sheets, those holding a character other than a blank or a control
// character, counted on the one look at the file whatever the blank lines around them.
TEST(DatDosyasi, TheLinesThatCanBeSheetsAreCounted)
{
    constexpr int kParca = 1 << 20;
    struct Durum
    {
        QByteArray icerik;
        int icerikli;
    };
    const Durum durumlar[] = {
        {"", 0},
        {"a", 1},
        {"\r\n\r\n", 0},
        {" \r\n\t\x01\r\nx\r\n \x7F\r\n", 1},
        {"a\rb\r\r\n  c  \n", 3},
        {"\xEF\xBB\xBF\r\n", 0},
        {"\xEF\xBB\xBF"
         "a\r\n\r\nb",
         2},
        {"a\r\nb\r\n\x1A\r\n\x1A", 2},
        {"\xC5\x9E\r\n   \r\n  \xC5\x9E", 2},
        {"     \xDE\r\n", 1},
        // A sheet after a piece of blanks, and one line of blanks longer than a piece.
        {QByteArray(kParca + 5, ' ') + "x\r\n" + QByteArray(2 * kParca, ' '), 1},
    };
    for (const Durum &d : durumlar) {
        const Okunan o = oku(d.icerik, 3 * kParca);
        ASSERT_TRUE(o.okundu);
        ASSERT_EQ(o.bilgi.hataliSatir, 0) << d.icerik.left(40).toStdString();
        EXPECT_EQ(o.bilgi.icerikliSatir, d.icerikli) << d.icerik.left(40).toStdString();
        EXPECT_EQ(o.bilgi.icerikVar, d.icerikli > 0) << d.icerik.left(40).toStdString();
    }
    // One sheet and a hundred thousand blank lines.
    QByteArray dosya = "12345678901 ALI VELI\r\n";
    for (int n = 0; n < 100000; ++n)
        dosya += n % 2 ? "\r\n" : "     \t \r\n";
    const Okunan o = oku(dosya);
    EXPECT_EQ(o.bilgi.satirSayisi, 100001);
    EXPECT_EQ(o.bilgi.icerikliSatir, 1);
}

// Lines and characters across the reader's pieces, and a line far longer than allowed.
TEST(DatDosyasi, PiecesAndOverlongLines)
{
    // CR LF split across the first piece's end, a two-byte letter across the second's.
    constexpr int kParca = 1 << 20;
    QByteArray buyuk = QByteArray(kParca - 1, 'x') + '\r';
    buyuk += "\nab" + QByteArray(kParca - 4, 'y') + '\xC5';
    buyuk += "\x9Ez\r\n";
    const Okunan o = oku(buyuk, 3 * kParca);
    ASSERT_EQ(o.bilgi.hataliSatir, 0) << o.bilgi.hataNedeni.toStdString();
    EXPECT_EQ(o.bilgi.kodlama, Kodlama::Utf8);
    ASSERT_EQ(o.satirlar.size(), 2);
    EXPECT_EQ(o.satirlar.at(0).size(), kParca - 1);
    EXPECT_TRUE(o.satirlar.at(1).startsWith(u"abyy"_s));
    EXPECT_TRUE(o.satirlar.at(1).endsWith(u"yŞz"_s));
    EXPECT_EQ(o.satirlar.at(1).size(), kParca);

    // A line without ends is kept only up to the limit and flagged; the next line is itself.
    QByteArray uzun = "kisa\r\n" + QByteArray(5000, 'z') + "\r\nson";
    const Okunan u = oku(uzun, 100);
    ASSERT_EQ(u.satirlar.size(), 3);
    EXPECT_EQ(u.uzun, (QList<bool>{false, true, false}));
    EXPECT_EQ(u.satirlar.at(1).size(), 101);
    EXPECT_EQ(u.satirlar.at(2), u"son"_s);
}

namespace {

// The watched columns as Okuyucu's lines give them: per visible ASCII character, the lines not
// flagged as too long whose character at `konum` it is; and per visible ASCII character at
// `ikinci`, those lines by their character at `konum` (0 for none there).
struct Sayilar
{
    std::array<int, 128> sayi{};
    std::vector<int> ikinci = std::vector<int>(128 * 128, 0);
};
Sayilar okuyucuylaSay(const QString &yol, const DatDosyasi::Bilgi &bilgi, int konum, int ikinci, int enUzun)
{
    Sayilar sayilar;
    DatDosyasi::Okuyucu okuyucu;
    EXPECT_TRUE(okuyucu.ac(yol, bilgi, enUzun));
    QString s;
    bool uzun = false;
    const auto gorunen = [&s](int k) -> char16_t {
        if (k < 1 || s.size() < k)
            return 0;
        const char16_t c = s.at(k - 1).unicode();
        return c > 0x20 && c < 0x7F ? c : 0;
    };
    while (okuyucu.satir(s, &uzun)) {
        if (uzun)
            continue;
        if (const char16_t c = gorunen(konum))
            ++sayilar.sayi[c];
        if (const char16_t c = gorunen(ikinci))
            ++sayilar.ikinci[size_t(c) * 128 + gorunen(konum)];
    }
    return sayilar;
}

// Incele's count of the columns on the file `icerik` against Okuyucu's lines; false when the file
// is refused (nothing to compare).
bool sutunuKarsilastir(const QByteArray &icerik, int konum, int ikinci, int enUzun)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(u"x.dat"_s);
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();
    DatDosyasi::Bilgi bilgi;
    DatDosyasi::Sutun sutun{konum, enUzun, {}, ikinci, {}};
    EXPECT_TRUE(DatDosyasi::Incele(yol, bilgi, {}, nullptr, &sutun));
    if (bilgi.hataliSatir > 0)
        return false;
    DatDosyasi::Bilgi yalniz;
    EXPECT_TRUE(DatDosyasi::Incele(yol, yalniz));
    EXPECT_EQ(yalniz.satirSayisi, bilgi.satirSayisi);
    EXPECT_EQ(yalniz.veriSonu, bilgi.veriSonu);
    const Sayilar beklenen = okuyucuylaSay(yol, bilgi, konum, ikinci, enUzun);
    const std::string durum = "at " + std::to_string(konum) + " and " + std::to_string(ikinci) + ", limit "
                              + std::to_string(enUzun) + ": " + icerik.left(120).toHex(' ').toStdString();
    for (char16_t c = 0; c < 128; ++c)
        EXPECT_EQ(sutun.sayi[c], beklenen.sayi[c]) << "'" << char(c) << "' " << durum;
    for (char16_t c = 0; ikinci > 0 && c < 128; ++c)
        for (char16_t ilk = 0; ilk < 128; ++ilk)
            if (sutun.ikisi(c, ilk) != beklenen.ikinci[size_t(c) * 128 + ilk]) {
                ADD_FAILURE() << "'" << char(c) << "' after '" << char(ilk) << "': " << sutun.ikisi(c, ilk)
                              << " instead of " << beklenen.ikinci[size_t(c) * 128 + ilk] << " " << durum;
                return true;
            }
    return true;
}

// The column alone, with a second column after it or before it, and the second alone.
bool sutunlariKarsilastir(const QByteArray &icerik, int konum, int enUzun)
{
    const bool yalniz = sutunuKarsilastir(icerik, konum, 0, enUzun);
    if (yalniz) {
        sutunuKarsilastir(icerik, konum, konum + 1, enUzun);
        sutunuKarsilastir(icerik, konum + 1, konum, enUzun);
        sutunuKarsilastir(icerik, 0, konum, enUzun);
    }
    return yalniz;
}

} // namespace

// One column counted on the first reading, the way the import counts booklet marks, and a second
// one counted by the first's character, the way it counts the exam groups the sheets name, are
// the columns of the lines Okuyucu gives afterwards: in both encodings, after a byte-order mark,
// behind multi-byte letters, over control characters, across pieces, at the limit of a line's
// length and before the closing run of end-of-file marks.
TEST(DatDosyasi, AWatchedColumnIsTheColumnOfTheLinesRead)
{
    struct Durum
    {
        QByteArray icerik;
        int konum;
        int enUzun;
    };
    const Durum durumlar[] = {
        {"ABC\r\nxBy\r\n  C\n", 2, 10},
        {"\xEF\xBB\xBF"
         "ABC\r\nxBy",
         2, 10},
        {"\xC4\xB0"
         "BC\nx\xC5\x9F"
         "D\n",
         2, 10}, // UTF-8 letters before the column
        {"\xDD"
         "BC\nx\xFE"
         "D\n",
         2, 10},                                  // Windows-1254 letters
        {"A\tC\nx\x01y\n", 2, 10},                // control characters read as blanks
        {"xxxxB\nxxxxBx\n", 5, 5},                // a line one past the limit
        {"xxxxB\x1A\x1A\r\n\x1A\r\n", 5, 5},      // marks that end the file are no characters
        {"xxxxB\x1A\nnext\n", 5, 5},              // a mark inside the file is one
        {"xxxxB\x1A\x1A", 5, 6},                  // marks without a line end
        {"xxxxB\x1A\n\x1A\nxxxxC\x1A\x1A", 5, 6}, // a run broken, then one that ends the file
        {"\xE2\x82\xAC"
         "B\n\xC2\x85"
         "C\n",
         2, 10}, // a three-byte letter and a C1 control
        {"x\xEF\xBB\xBF"
         "B\n\xEF\xBB\xBF"
         "BC\n",
         2, 10}, // byte-order marks inside the file
        {"AB", 1, 10},
        {"\n\n", 1, 10},
    };
    for (const Durum &d : durumlar)
        EXPECT_TRUE(sutunlariKarsilastir(d.icerik, d.konum, d.enUzun)) << d.icerik.toHex(' ').toStdString();

    // Lines across the first piece's end, a letter split by it.
    constexpr int kParca = 1 << 20;
    QByteArray buyuk;
    for (int i = 0; buyuk.size() < kParca + 2000; ++i)
        buyuk += QByteArray(i % 7, 'x') + "\xC5\x9F" + char('A' + i % 10) + QByteArray(i % 300, 'y') + "\r\n";
    EXPECT_TRUE(sutunlariKarsilastir(buyuk, 3, 200));
    EXPECT_TRUE(sutunlariKarsilastir(buyuk, 8, 100000));
    for (int kaydir = 1; kaydir <= 4; ++kaydir) {
        QByteArray sinirda = QByteArray(kParca - kaydir, 'x')
                             + "AB\xC5\x9F"
                               "CD\r\n";
        EXPECT_TRUE(sutunlariKarsilastir(sinirda, kParca - 1, 2 * kParca));
        EXPECT_TRUE(sutunlariKarsilastir(sinirda, kParca + 1, 2 * kParca));
    }

    // Fixed-seed random files of the bytes that matter, in each encoding.
    std::mt19937 rng(20261214);
    const QList<QByteArray> ortak = {"A", "B", "J", "K", " ", "\r", "\n", "\r\n", "\x1A", "\t", "\x7F", "~"};
    const QList<QByteArray> utf8 = {"\xC4\xB0", "\xC5\x9F", "\xE2\x82\xAC", "\xC2\x85", "\xEF\xBB\xBF"};
    const QList<QByteArray> cp = {"\xDD", "\xFE", "\xE7", "\x80"};
    int karsilastirilan = 0;
    for (int deneme = 0; deneme < 600; ++deneme) {
        const int tur = deneme % 3; // ASCII, UTF-8, Windows-1254
        QByteArray icerik = tur == 1 && rng() % 2 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        const int parca = int(rng() % 60);
        for (int i = 0; i < parca; ++i) {
            const unsigned r = rng() % 10;
            if (tur == 1 && r < 2)
                icerik += utf8.at(int(rng() % utf8.size()));
            else if (tur == 2 && r < 2)
                icerik += cp.at(int(rng() % cp.size()));
            else
                icerik += ortak.at(int(rng() % ortak.size()));
        }
        if (sutunlariKarsilastir(icerik, 1 + int(rng() % 4), 2 + int(rng() % 5)))
            ++karsilastirilan;
    }
    EXPECT_GT(karsilastirilan, 400);
}
