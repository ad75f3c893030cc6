// The result-documents logic: the designer by card kind and exam type, the page-option rule,
// the class and student grids and their sort, and the card PDFs for e-mail.

#include "KarneFixture.h"
#include "PuanlanmisSinav.h"

#include "core/FreedElsewhere.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "cards/SonucBelgeleri.h"
#include "cards/arSinavKarneDuz.h"
#include "reportengine/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Karne;

namespace {

QStringList sutun(const SpreadModel &g, int c)
{
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r)
        out << g.GetText(r, c);
    return out;
}

QString pdfMetni(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {pdf, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(SonucBelgeleriTest, DesignerByCardKindExamTypeMarkerAndPurpose)
{
    struct Durum
    {
        KartTuru tur;
        const char16_t *ygs;
        const char16_t *lys;
    };
    const Durum durumlar[] = {
        {KartTuru::DuzTest, u"arSinavKarneDuz", u"arSinavKarneDuzLYS"},
        {KartTuru::DuzDers, u"arSinavKarneDuzDers", u"arSinavKarneDuzDersLYS"},
        {KartTuru::DuzKonuluTest, u"arSinavKarneDuzKonulu", u"arSinavKarneDuzKonuluLYS"},
        {KartTuru::DuzKonuluDers, u"arSinavKarneDuzKonuluDers", u"arSinavKarneDuzKonuluDersLYS"},
        {KartTuru::MatbuKonulu, u"arSinavKarneMatbuKonulu", u"arSinavKarneMatbuKonuluLYS"},
    };
    for (const Durum &d : durumlar) {
        for (const Amac amac : {Amac::Yazdir, Amac::Pdf}) {
            EXPECT_EQ(tasarimAdi(d.tur, 1, false, amac), QString::fromUtf16(d.ygs));
            EXPECT_EQ(tasarimAdi(d.tur, 2, false, amac), QString::fromUtf16(d.lys));
            EXPECT_EQ(tasarimAdi(d.tur, 2, true, amac), QString::fromUtf16(d.lys));
        }
        // The marker changes only the printed YGS "Konu Analizli - Ders" card.
        const bool renkli = d.tur == KartTuru::DuzKonuluDers;
        EXPECT_EQ(tasarimAdi(d.tur, 1, true, Amac::Yazdir),
                  renkli ? u"arSinavKarneDuzKonuluDersRenkli"_s : QString::fromUtf16(d.ygs));
        EXPECT_EQ(tasarimAdi(d.tur, 1, true, Amac::Pdf), QString::fromUtf16(d.ygs));
    }
}

TEST(SonucBelgeleriTest, MarkerCountsOnlyByItsPresence)
{
    QTemporaryDir dir;
    EXPECT_FALSE(rukVar(dir.path()));
    QFile f(dir.filePath(u"Ruk.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // empty
    f.close();
    EXPECT_TRUE(rukVar(dir.path()));
}

TEST(SonucBelgeleriTest, PageOptionRule)
{
    const SayfaSecenegi serbestIki{true, false};
    const SayfaSecenegi kilitliBir{false, true};
    // YGS: Iki chosen, then a topic card: Bir, both disabled; then the test card: enabled, Bir kept.
    SayfaSecenegi s = kartTuruSecildi(1, KartTuru::DuzKonuluTest, serbestIki);
    EXPECT_EQ(s, kilitliBir);
    EXPECT_EQ(kartTuruSecildi(1, KartTuru::DuzTest, s), (SayfaSecenegi{true, true}));
    EXPECT_EQ(kartTuruSecildi(1, KartTuru::DuzTest, serbestIki), serbestIki);
    for (KartTuru t : {KartTuru::DuzDers, KartTuru::DuzKonuluDers, KartTuru::MatbuKonulu})
        EXPECT_EQ(kartTuruSecildi(1, t, serbestIki), kilitliBir);
    // LYS: disabled with Bir from the load; card kinds change nothing.
    s = yuklemedeSayfaSecenegi(2, serbestIki);
    EXPECT_EQ(s, kilitliBir);
    for (KartTuru t : {KartTuru::DuzTest, KartTuru::DuzDers, KartTuru::MatbuKonulu})
        EXPECT_EQ(kartTuruSecildi(2, t, s), kilitliBir);
    EXPECT_EQ(yuklemedeSayfaSecenegi(1, serbestIki), serbestIki);
}

TEST(SonucBelgeleriTest, PdfFileNamesAndSubjects)
{
    EXPECT_EQ(pdfDosyaAdi(u"/p/TEMP"_s, 1, QDate(2011, 3, 15), 12), u"/p/TEMP/1_15.03.2011_12.PDF"_s);
    EXPECT_EQ(pdfDosyaAdi(u"/p/TEMP"_s, 10, QDate(2012, 2, 1), 7), u"/p/TEMP/10_01.02.2012_7.PDF"_s);
    EXPECT_EQ(ePostaKonusu(u"Ayşe Kuş"_s, 1), u"Ayşe Kuş'in YGS Sınav Sonucu"_s);
    EXPECT_EQ(ePostaKonusu(u"Ayşe Kuş"_s, 2), u"Ayşe Kuş'in LYS Sınav Sonucu"_s);
}

class SonucBelgeleriDbTest : public KarneTest
{
protected:
    void SetUp() override
    {
        KarneTest::SetUp();
        sinifKolonlariniKur(siniflar);
        ogrenciKolonlariniKur(ogrenciler);
    }
    int ekle(const QVariant &numara, const QString &ad, const QString &soyad, const QVariant &sinif,
             const QVariant &sube, const QVariant &eposta = {})
    {
        EXPECT_TRUE(
            m_db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, "
                       "VeliEmail) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {numara, ad, soyad, sinif, sube, u" 123 "_s, eposta}));
        const int id = int(m_db->lastInsertId());
        // The documents are of a scored exam, and a run has read the student just added.
        puanlanmisIsaretle(*m_db);
        return id;
    }
    SpreadModel siniflar;
    SpreadModel ogrenciler;
};

// Classes trimmed with null as empty and their sizes; every student of the ticked classes once,
// also one without a class and one whose branch holds an apostrophe.
TEST_F(SonucBelgeleriDbTest, LoadsClassesAndStudentsOfTickedClasses)
{
    ekle(10, u"Ece"_s, u"Er"_s, u"10"_s, u"A"_s, u"veli@ornek.com\r\n"_s);
    ekle(2, u"Ali"_s, u"Kaya"_s, u" 10 "_s, u"A"_s, u"  "_s);
    ekle(5, u"Can"_s, u"Öz"_s, QVariant(), QVariant(), u"a@b.c"_s);
    ekle(7, u"Nur"_s, u"Ak"_s, u"11"_s, u"A'B"_s);
    ekle(8, u"Gül"_s, u"Su"_s, u"12"_s, u"C"_s);

    ASSERT_TRUE(SiniflariYukle(*m_db, siniflar));
    EXPECT_EQ(siniflar.MaxCols(), 5);
    EXPECT_EQ(sutun(siniflar, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(sutun(siniflar, 2), (QStringList{QString(), u"10A"_s, u"11A'B"_s, u"12C"_s}));
    EXPECT_EQ(sutun(siniflar, 3), (QStringList{QString(), u"10"_s, u"11"_s, u"12"_s}));
    EXPECT_EQ(sutun(siniflar, 4), (QStringList{QString(), u"A"_s, u"A'B"_s, u"C"_s}));
    EXPECT_EQ(sutun(siniflar, 5), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"1"_s}));
    for (int c : {3, 4, 5})
        EXPECT_TRUE(siniflar.GetColHidden(c)) << c;

    siniflar.SetText(4, 1, u"0"_s); // 12C not ticked
    ASSERT_TRUE(OgrencileriYukle(*m_db, siniflar, ogrenciler));
    EXPECT_EQ(ogrenciler.MaxCols(), 9);
    // Class by class, each by number.
    EXPECT_EQ(sutun(ogrenciler, 3), (QStringList{u"5"_s, u"2"_s, u"10"_s, u"7"_s}));
    EXPECT_EQ(sutun(ogrenciler, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(sutun(ogrenciler, 2), (QStringList{QString(), u"10A"_s, u"10A"_s, u"11A'B"_s}));
    EXPECT_EQ(sutun(ogrenciler, 6), (QStringList(4, u"123"_s)));
    EXPECT_EQ(sutun(ogrenciler, 8), (QStringList{u"a@b.c"_s, QString(), u"veli@ornek.com"_s, QString()}));
    EXPECT_EQ(sutun(ogrenciler, 9), QStringList(4, QString()));
    for (int r = 1; r <= 4; ++r)
        EXPECT_GT(ogrenciler.GetText(r, 7).toInt(), 0) << r;
    for (int c : {7, 9})
        EXPECT_TRUE(ogrenciler.GetColHidden(c)) << c;
}

TEST_F(SonucBelgeleriDbTest, SortsByTheWindowsOptions)
{
    ekle(10, u"Ece"_s, u"Bal"_s, u"10"_s, u"B"_s);
    ekle(2, u"Can"_s, u"Ak"_s, u"10"_s, u"B"_s);
    ekle(30, u"Ali"_s, u"Can"_s, u"10"_s, u"A"_s);
    ekle(4, u"Ali"_s, u"Bal"_s, u"10"_s, u"A"_s);
    ASSERT_TRUE(SiniflariYukle(*m_db, siniflar));
    ASSERT_TRUE(OgrencileriYukle(*m_db, siniflar, ogrenciler));
    ogrenciler.SetText(2, 1, u"0"_s); // the tick of number 30 moves with its row

    struct Durum
    {
        bool sinifaGore;
        SonucSiralama secenek;
        QStringList numaralar;
    };
    const Durum durumlar[] = {
        {true, SonucSiralama::Numara, {u"4"_s, u"30"_s, u"2"_s, u"10"_s}},
        {true, SonucSiralama::Adi, {u"4"_s, u"30"_s, u"2"_s, u"10"_s}},
        {true, SonucSiralama::Soyadi, {u"4"_s, u"30"_s, u"2"_s, u"10"_s}},
        {false, SonucSiralama::Numara, {u"2"_s, u"4"_s, u"10"_s, u"30"_s}},
        {false, SonucSiralama::Adi, {u"4"_s, u"30"_s, u"2"_s, u"10"_s}},
        {false, SonucSiralama::Soyadi, {u"2"_s, u"4"_s, u"10"_s, u"30"_s}},
    };
    for (const Durum &d : durumlar) {
        SonucTablosuSirala(ogrenciler, d.secenek, d.sinifaGore);
        EXPECT_EQ(sutun(ogrenciler, 3), d.numaralar) << d.sinifaGore << int(d.secenek);
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(ogrenciler.GetText(r, 1), ogrenciler.GetText(r, 3) == u"30" ? u"0"_s : u"1"_s);
    }
}

class KartPdfTest : public SonucBelgeleriDbTest
{
protected:
    void SetUp() override
    {
        SonucBelgeleriDbTest::SetUp();
        anahtar(1, 1, u"ABCDE"_s.repeated(8));
        // Rows 1-3 ticked, row 2 without e-mail; row 4 with e-mail but not ticked.
        const std::tuple<int, QString, QString, QVariant> satirlar[] = {
            {1, u"Ayşe"_s, u"Kuş"_s, u"anne@ornek.com"_s},
            {2, u"Berk"_s, u"Tan"_s, QVariant()},
            {3, u"Cem"_s, u"Yıldız"_s, u"baba@ornek.com"_s},
            {4, u"Deniz"_s, u"Su"_s, u"veli@ornek.com"_s}};
        for (const auto &[no, ad, soyad, eposta] : satirlar) {
            const int id = ekle(no, ad, soyad, u"10"_s, u"A"_s, eposta);
            cevap(id, 1, 1, u"ABCDE"_s, 5, 0, 35, 3.75, 9.38);
        }
        ASSERT_TRUE(SiniflariYukle(*m_db, siniflar));
        ASSERT_TRUE(OgrencileriYukle(*m_db, siniflar, ogrenciler));
        ogrenciler.SetText(4, 1, u"0"_s);
        is.klasor = QDir(gProgramYolu).filePath(u"TEMP"_s);
        is.sinavTarih = QDate(2011, 3, 15);
        is.sinavKod = 12;
        is.sinavTuru = 1;
        is.uret = [this] {
            ++uretilen;
            return std::make_unique<arSinavKarneDuz>(kaynak);
        };
        is.yaz = [](const Report &r, const QString &yol) {
            return ReportExport::writePdf(r.pages(), yol, r.tag);
        };
    }

    // The window's grids as the card reads them.
    class Kaynak : public SonucBelgesiKaynak
    {
    public:
        explicit Kaynak(KartPdfTest &t)
            : m_t(t)
        {}
        const SpreadModel &SpOgrenci() const override { return m_t.ogrenciler; }
        const SpreadModel &SpSinif() const override { return m_t.siniflar; }
        bool OpSayfadaBir() const override { return !m_t.sayfadaIki; }
        bool OpSayfadaIki() const override { return m_t.sayfadaIki; }

    private:
        KartPdfTest &m_t;
    };

    bool sayfadaIki = false;
    Kaynak kaynak{*this};
    PdfIsi is;
    int uretilen = 0;
};

// Two PDFs for three ticked rows of which one has no e-mail, each holding its own student only
// (also with two students per page); ticks back as before, the paths in column 9 until cleared.
TEST_F(KartPdfTest, OnePdfPerTickedStudentWithAnEmail)
{
    sayfadaIki = true;
    const QString eski = is.klasor + u"/1_15.03.2011_12.PDF"_s;
    QDir().mkpath(is.klasor);
    QFile f(eski);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eski");
    f.close();

    const PdfSonucu s = KarnePdfleriHazirla(ogrenciler, is);
    const QString p1 = is.klasor + u"/1_15.03.2011_12.PDF"_s;
    const QString p3 = is.klasor + u"/3_15.03.2011_12.PDF"_s;
    EXPECT_EQ(s.dosyalar, (QStringList{p1, p3}));
    EXPECT_TRUE(s.hazirlanamayanlar.isEmpty());
    EXPECT_EQ(uretilen, 2); // a fresh designer per student
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar[0],
              (EPostaSatiri{u"Ayşe Kuş"_s, u"anne@ornek.com"_s, p1, u"Ayşe Kuş'in YGS Sınav Sonucu"_s}));
    EXPECT_EQ(s.satirlar[1],
              (EPostaSatiri{u"Cem Yıldız"_s, u"baba@ornek.com"_s, p3, u"Cem Yıldız'in YGS Sınav Sonucu"_s}));
    EXPECT_EQ(sutun(ogrenciler, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(sutun(ogrenciler, 9), (QStringList{p1, QString(), p3, QString()}));

    const QString metin1 = pdfMetni(p1);
    EXPECT_TRUE(metin1.contains(u"Ayşe Kuş"_s)) << metin1.toStdString();
    EXPECT_FALSE(metin1.contains(u"Cem"_s));
    EXPECT_FALSE(metin1.contains(u"Berk"_s));
    const QString metin3 = pdfMetni(p3);
    EXPECT_TRUE(metin3.contains(u"Cem Yıldız"_s));
    EXPECT_FALSE(metin3.contains(u"Ayşe"_s));

    PdfleriTemizle(ogrenciler, s.dosyalar);
    EXPECT_EQ(sutun(ogrenciler, 9), QStringList(4, QString()));
    FreedElsewhere::waitForAll(); // the files are deleted on a thread of their own
    EXPECT_FALSE(QFile::exists(p1));
    EXPECT_FALSE(QFile::exists(p3));
}

// A card that cannot be written: that student gets no row and is named; the others go on.
TEST_F(KartPdfTest, AFailedPdfNamesTheStudentAndTheRunGoesOn)
{
    is.sinavTuru = 2;
    ogrenciler.SetText(2, 8, u"x@y.z"_s);
    is.yaz = [](const Report &r, const QString &yol) {
        return !yol.contains(u"/2_"_s) && ReportExport::writePdf(r.pages(), yol, r.tag);
    };
    const PdfSonucu s = KarnePdfleriHazirla(ogrenciler, is);
    EXPECT_EQ(s.hazirlanamayanlar, QStringList{u"2 Berk Tan"_s});
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar[0].konu, u"Ayşe Kuş'in LYS Sınav Sonucu"_s);
    EXPECT_EQ(s.satirlar[1].ad, u"Cem Yıldız"_s);
    EXPECT_EQ(ogrenciler.GetText(2, 9), QString());
    EXPECT_FALSE(QFile::exists(is.klasor + u"/2_15.03.2011_12.PDF"_s));
    EXPECT_EQ(sutun(ogrenciler, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s}));

    // A card without pages (no designer, or an exam database that gives no card) fails alike.
    is.uret = [] { return std::unique_ptr<Report>(); };
    const PdfSonucu bos = KarnePdfleriHazirla(ogrenciler, is);
    EXPECT_TRUE(bos.satirlar.isEmpty());
    EXPECT_EQ(bos.hazirlanamayanlar.size(), 3);
}

// The row number in the name follows the grid: the student in row 10 of exam 7 of 01.02.2012.
TEST_F(KartPdfTest, TheFileNameFollowsTheGridRow)
{
    ogrenciler.SetMaxRows(10);
    ogrenciler.CopyRows(1, 1, 10);
    ogrenciler.SetText(-1, 1, u"0"_s);
    ogrenciler.SetText(10, 1, u"1"_s);
    is.sinavTarih = QDate(2012, 2, 1);
    is.sinavKod = 7;
    const PdfSonucu s = KarnePdfleriHazirla(ogrenciler, is);
    ASSERT_EQ(s.dosyalar.size(), 1);
    EXPECT_TRUE(s.dosyalar[0].endsWith(u"/TEMP/10_01.02.2012_7.PDF"_s)) << s.dosyalar[0].toStdString();
    EXPECT_TRUE(QFile::exists(s.dosyalar[0]));
}

} // namespace
