/*
 * Pins down the exact text results of the conversion helpers: blank and numeric values, padding,
 * Turkish letters, control names and the single-byte code page. The expected values are written
 * out by hand, except in the byte table test, which takes the system's iconv as its reference. The
 * tests share no state, and those that touch the disk work in a temporary folder of their own.
 */
#include "core/Cp1254.h"
#include "core/INFRA.h"
#include "reports/RaporParametreModule.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// The number of arguments decides the result: with one, the value comes back as trimmed text; with
// a second, the variant comes back untrimmed, whether the flag is true or false.
TEST(INFRA, N_NULL)
{
    EXPECT_EQ(INFRA::N_NULL(QVariant()), QString());
    EXPECT_EQ(INFRA::N_NULL(QVariant(s(u"  ab  "))), s(u"ab"));
    EXPECT_EQ(INFRA::N_NULL(QVariant(s(u"  ab  ")), true).toString(), s(u"  ab  "));
    EXPECT_EQ(INFRA::N_NULL(QVariant(s(u"  ab  ")), false).toString(), s(u"  ab  "));
    EXPECT_EQ(INFRA::N_NULL(QVariant(12)), s(u"12"));
    EXPECT_EQ(INFRA::N_NULL(QVariant(12), true), QVariant(12));
    EXPECT_EQ(INFRA::N_NULL(QVariant(12.5)), s(u"12.5"));
    EXPECT_EQ(INFRA::N_NULL(QVariant(QDate(2011, 3, 15))), s(u"15.03.2011"));
    // Capitalised, unlike QVariant's own toString(), which gives "true".
    EXPECT_EQ(INFRA::N_NULL(QVariant(true)), s(u"True"));
    EXPECT_EQ(INFRA::N_NULL(QVariant(QString())), QString());
}

TEST(INFRA, N_TVAL)
{
    for (const QVariant &v :
         {QVariant(), QVariant(s(u"")), QVariant(s(u"   ")), QVariant(s(u"abc")), QVariant(s(u"12a"))}) {
        const QVariant r = INFRA::N_TVAL(v);
        // The type is checked as well, because a text "0" would also pass the toInt() comparison.
        EXPECT_EQ(r.typeId(), QMetaType::Int);
        EXPECT_EQ(r.toInt(), 0);
    }
    // Numeric text loses its outer blanks but is not rewritten: the comma and the leading zeros
    // stay.
    EXPECT_EQ(INFRA::N_TVAL(s(u" 12.5 ")).toString(), s(u"12.5"));
    EXPECT_EQ(INFRA::N_TVAL(s(u"12,5")).toString(), s(u"12,5"));
    EXPECT_EQ(INFRA::N_TVAL(s(u"007")).toString(), s(u"007"));
    EXPECT_EQ(INFRA::N_TVAL(QVariant(3)).toString(), s(u"3"));
}

TEST(INFRA, N_TSTR)
{
    // Here the number is normalised: the comma is dropped as a group separator, so "1,250" becomes
    // 1250, and "007" becomes 7. Text that is no number gives an empty string, where N_TVAL gives
    // 0.
    const std::pair<QVariant, QString> cases[] = {{s(u"1,250"), s(u"1250")}, {s(u" 7 "), s(u"7")},
                                                  {s(u"007"), s(u"7")},      {s(u"12.50"), s(u"12.5")},
                                                  {s(u"-3"), s(u"-3")},      {QVariant(45), s(u"45")},
                                                  {s(u"abc"), QString()},    {QVariant(), QString()}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(INFRA::N_TSTR(in), out) << in.toString().toStdString();
}

TEST(INFRA, SagaDoldur)
{
    EXPECT_EQ(INFRA::SagaDoldur(s(u"AB"), 5, s(u" ")), s(u"AB   "));
    EXPECT_EQ(INFRA::SagaDoldur(s(u"ABCDEF"), 4, s(u" ")), s(u"ABCD"));
    EXPECT_EQ(INFRA::SagaDoldur(s(u"ABCD"), 4, s(u"x")), s(u"ABCD"));
    EXPECT_EQ(INFRA::SagaDoldur(s(u""), 3, s(u"0")), s(u"000"));
    // A longer filler counts by its first character: two places are missing, and "xy" fills them
    // as "xx".
    EXPECT_EQ(INFRA::SagaDoldur(s(u"a"), 3, s(u"xy")), s(u"axx"));
    EXPECT_EQ(INFRA::SagaDoldur(s(u"abc"), 0, s(u" ")), QString());
}

TEST(INFRA, TurkishText)
{
    EXPECT_EQ(INFRA::TurkceBuyukHarf(s(u"istanbul ılıca")), s(u"İSTANBUL ILICA"));
    // Dotted and dotless i stay separate letters, which a locale-independent toUpper() would merge
    // into I.
    EXPECT_EQ(INFRA::TurkceBuyukHarf(s(u"iı")), s(u"İI"));
    EXPECT_EQ(INFRA::TurkceBuyukHarf(s(u"  çay ")), s(u"ÇAY"));
    EXPECT_EQ(INFRA::TurkceBuyukHarf(s(u" şule ")), s(u"ŞULE"));
    EXPECT_EQ(INFRA::TurkceBuyukHarf(s(u"5")), s(u"5"));
    EXPECT_EQ(INFRA::TurkceHarfCevir(s(u"İĞÜÖÇŞ ığüöçş")), s(u"IGUOCS iguocs"));
    EXPECT_EQ(INFRA::TurkceHarfCevir(s(u"Işık")), s(u"Isik"));
    EXPECT_EQ(INFRA::TurkceHarfCevir(s(u"Çağrı Şenöz")), s(u"Cagri Senoz"));
    // The circumflex is not among the letters replaced, so â passes through unchanged.
    EXPECT_EQ(INFRA::TurkceHarfCevir(s(u"kâr")), s(u"kâr"));
}

TEST(INFRA, GecerliKarakterler)
{
    // An empty text is valid; a hyphen, comma, tab, slash or â makes the text invalid.
    const std::pair<const char16_t *, bool> cases[] = {
        {u"", true},     {u"10-A", false},     {u"ŞUBE 1.A", true}, {u"çiğdem", true}, {u"a,b", false},
        {u"kâr", false}, {u"IŞIK ılık", true}, {u"a\tb", false},    {u"9/A", false}};
    for (const auto &[text, valid] : cases)
        EXPECT_EQ(INFRA::GecerliKarakterler(s(text)), valid) << QString::fromUtf16(text).toStdString();
}

TEST(INFRA, KisaYol)
{
    QTemporaryDir dir;
    EXPECT_EQ(INFRA::KisaYol(dir.path()), dir.path());
    EXPECT_EQ(INFRA::KisaYol(dir.filePath(s(u"yok"))), QString());
}

TEST(RaporParametreModule, KontrolAdiYap)
{
    EXPECT_EQ(RaporParametreModule::KontrolAdiYap(s(u"9-A Şubesi")), s(u"9ASUBESI"));
    EXPECT_EQ(RaporParametreModule::KontrolAdiYap(s(u"  Ç-1 : Fen.*")), s(u"C1FEN"));
    EXPECT_EQ(RaporParametreModule::KontrolAdiYap(s(u"")), QString());
    EXPECT_EQ(RaporParametreModule::KontrolAdiYap(s(u"a/b_(c)'d")), s(u"A/B_(C)'D"));
}

TEST(Cp1254, EveryByteMatchesIconv)
{
    // Naming the byte order keeps iconv from writing a byte order mark, which would land in
    // out[0]. Reading out[0] as a char16_t relies on a little-endian host.
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1254");
    ASSERT_NE(cd, iconv_t(-1));
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char16_t out[2] = {0, 0};
        char *inp = &in;
        size_t inLeft = 1;
        char *outp = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof out;
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
            continue; // a byte the code page leaves undefined
        // The length is given explicitly so that byte 0 is decoded as one character instead of
        // ending the text.
        const QString decoded = Cp1254::decode(QByteArrayView(&in, 1));
        EXPECT_EQ(decoded.front().unicode(), out[0]) << "byte " << b;
        EXPECT_EQ(Cp1254::encode(decoded), QByteArray(1, in)) << "byte " << b;
    }
    iconv_close(cd);
}

TEST(Cp1254, LinesKeepColumnsAndEndWithCrLf)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(s(u"a.txt"));
    ASSERT_TRUE(Cp1254::writeLines(p, {s(u"ŞÜKRÜ  İĞDE"), s(u"x"), QString()}));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The literal is split because a hex escape takes in every hex digit after it: the D and E of
    // "DE" would otherwise become part of \xD0.
    EXPECT_EQ(bytes, QByteArray("\xDE\xDCKR\xDC  \xDD\xD0"
                                "DE\r\nx\r\n\r\n"));
    f.close();
    QStringList lines;
    ASSERT_TRUE(Cp1254::readLines(p, lines));
    // Three line ends give three lines, not a fourth empty one; the null string returns as an
    // empty line, which QString compares as equal.
    EXPECT_EQ(lines, (QStringList{s(u"ŞÜKRÜ  İĞDE"), s(u"x"), QString()}));
    EXPECT_FALSE(Cp1254::readLines(dir.filePath(s(u"yok.txt")), lines));
    // The euro sign has a place in the code page at 0x80; the arrow has none and becomes a
    // question mark.
    EXPECT_EQ(Cp1254::encode(u"€→"), QByteArray("\x80?"));
}

} // namespace
