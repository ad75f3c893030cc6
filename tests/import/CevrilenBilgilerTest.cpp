// The check of imported records on grids alone: columns, fault finder, moves, key filter,
// cell changes, renumbering and what a save takes from the grid.

#include "import/CevrilenBilgiler.h"

#include "core/RunProgress.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace CevrilenBilgiler;

namespace {

// A cell without a valid back colour counts as kBeyaz, so comparisons cannot tell an unpainted
// cell from one painted white. yazi treats text the same way with kSiyah.
int arka(const SpreadModel &g, int r, int c)
{
    const QColor k = g.GetBackColor(r, c);
    return k.isValid() ? SpreadModel::colorToInt(k) : kBeyaz;
}
int yazi(const SpreadModel &g, int r, int c)
{
    const QColor k = g.GetForeColor(r, c);
    return k.isValid() ? SpreadModel::colorToInt(k) : kSiyah;
}

// A record that raises no fault until a test spoils one of its fields. The phone stays empty
// because an empty phone is not a fault. Two rows with the same kurum and numara are duplicates,
// so tests of other faults pass distinct numbers.
OgrenciSatiri tam(const QString &kurum = u"12"_s, const QString &numara = u"345"_s)
{
    OgrenciSatiri o;
    o.ogrenciID = 1;
    o.kurumKod = kurum;
    o.numara = numara;
    o.ad = u"ALİ"_s;
    o.soyad = u"VELİ"_s;
    o.sinif = u"12"_s;
    o.sube = u"A"_s;
    o.cinsiyet = u"E"_s;
    o.tcKimlikNo = u"12345678901"_s;
    return o;
}

// One subject of ten questions (DersID 1) after the student columns.
class Izgara : public ::testing::Test
{
protected:
    // The plan comes first because GridiHazirla lays out the grid from it. With ten questions the
    // block takes column 12 for the subject number, 13 for the booklet and 14 to 23 for the
    // answers.
    void SetUp() override
    {
        plan = SutunPlaniYap({{1, u"TRK"_s, u"Türkçe"_s, 10}});
        GridiHazirla(g, plan);
    }
    // SatirEkle appends at the bottom, so the row count after the call is the new row's number,
    // counted from 1.
    int ekle(const OgrenciSatiri &o)
    {
        SatirEkle(g, plan, o);
        return g.MaxRows();
    }
    // front() needs a plan with at least one block, which SetUp's ten-question subject provides; a
    // subject without questions would give none.
    const DersBlogu &b() const { return plan.bloklar.front(); }
    SutunPlani plan;
    SpreadModel g;
};

// Asks for a stop once the reported progress reaches durAt. The count starts at 0, so a durAt
// above 0 lets the work begin.
class DurduranIlerleme : public RunProgress
{
public:
    explicit DurduranIlerleme(int durAt)
        : m_durAt(durAt)
    {}
    void begin(const QString &, const QString &, int) override {}
    void setDone(int done) override { m_done = done; }
    bool stopRequested() const override { return m_done >= m_durAt; }
    void end() override {}

private:
    int m_durAt;
    int m_done = 0;
};

} // namespace

TEST(CevrilenSutunlar, BlocksOnlyForSubjectsWithQuestionsInOrder)
{
    // The subject with 0 questions gets no block and leaves no gap. A block is two columns plus
    // its questions: 12 + 2 + 40 = 54 starts the next block, whose five questions end at 54 + 2 +
    // 5 - 1 = 60.
    const SutunPlani plan = SutunPlaniYap(
        {{1, u"YGS"_s, u"Türkçe"_s, 40}, {2, u"YGS"_s, u"Sosyal"_s, 0}, {3, u"YGS"_s, u"Mat"_s, 5}});
    ASSERT_EQ(plan.bloklar.size(), 2);
    EXPECT_EQ(plan.bloklar[0].ilkSutun, 12);
    EXPECT_EQ(plan.bloklar[0].kitapcikSutunu(), 13);
    EXPECT_EQ(plan.bloklar[0].soruSutunu(40), 53);
    EXPECT_EQ(plan.bloklar[1].ilkSutun, 54);
    EXPECT_EQ(plan.sutunSayisi, 60);
    // The lookup answers to the booklet column alone and returns a pointer into plan.bloklar, so
    // the pointer is good only while that list stays unchanged. Column 54 holds the subject
    // number, hence null.
    EXPECT_EQ(plan.kitapcikBlogu(55), &plan.bloklar[1]);
    EXPECT_EQ(plan.kitapcikBlogu(54), nullptr);

    SpreadModel g;
    GridiHazirla(g, plan);
    EXPECT_EQ(g.MaxCols(), 60);
    EXPECT_EQ(g.ColHeaderRows(), 2);
    EXPECT_EQ(g.GetHeaderText(1, 12), u"YGS    Türkçe");
    EXPECT_EQ(g.GetHeaderText(2, 12), u"1");
    EXPECT_EQ(g.GetHeaderText(2, 13), u"Kit. Türü");
    // The visible header is shortened to fit a narrow column; the tag of the same header cell
    // keeps the full title.
    EXPECT_EQ(g.GetTag(SpreadModel::SpreadHeader + 1, 13), u"Kitapçık Türü");
    EXPECT_EQ(g.GetHeaderText(2, 14), u"1");
    EXPECT_EQ(g.GetHeaderText(2, 53), u"40");
    EXPECT_EQ(g.GetHeaderText(2, 54), u"3");
    EXPECT_EQ(g.GetHeaderText(1, 4), u"Öğr. No");
    // The subject number at the head of each block is data for the program, not for the user, so
    // 12 and 54 are hidden just like 1 and 2.
    for (int c : {1, 2, 12, 54})
        EXPECT_TRUE(g.GetColHidden(c)) << c;
    for (int c : {3, 11, 13, 14})
        EXPECT_FALSE(g.GetColHidden(c)) << c;
    bool blokBasligi = false;
    // The subject's title must cover its whole block: 42 columns are the hidden number, the
    // booklet and 40 questions.
    for (const SpreadModel::Span &s : g.HeaderSpans())
        if (s.row == 1 && s.col == 12 && s.colCount == 42)
            blokBasligi = true;
    EXPECT_TRUE(blokBasligi);

    // Booklet and answer cells take one character, shown in upper case.
    g.SetMaxRows(1);
    // This row was added after GridiHazirla ran, so its formats have to come from the columns.
    // Rows that are appended later depend on that.
    EXPECT_EQ(g.GetMaxLength(1, 13), 1);
    EXPECT_TRUE(g.GetUpperCase(1, 13));
    EXPECT_TRUE(g.GetBold(1, 13));
    EXPECT_EQ(arka(g, 1, 13), kRenkKitapcikSutunu);
    EXPECT_EQ(g.GetMaxLength(1, 20), 1);
    EXPECT_TRUE(g.GetUpperCase(1, 20));
    EXPECT_DOUBLE_EQ(g.GetColWidth(13), 9);
    EXPECT_DOUBLE_EQ(g.GetColWidth(20), 2.3);
    EXPECT_EQ(g.GetMaxLength(1, kAd), 30);
    EXPECT_EQ(g.GetMaxLength(1, kCinsiyet), 1);
    EXPECT_TRUE(g.GetUpperCase(1, kCinsiyet));

    // When no subject has questions the grid still gets its student columns, and nothing after
    // them.
    SpreadModel bos;
    GridiHazirla(bos, SutunPlaniYap({{1, u"YGS"_s, u"Türkçe"_s, 0}}));
    EXPECT_EQ(bos.MaxCols(), kOgrenciSutunlari);
}

TEST_F(Izgara, RowShowsBookletAndAnswersOfTheBlock)
{
    OgrenciSatiri kisa = tam();
    // Eight answers for ten questions: question 8 shows H, and 9 and 10 stay empty.
    kisa.cevaplar.insert(1, {2, true, u"ABCDEFGH"_s});
    OgrenciSatiri uzun = tam(u"12"_s, u"346"_s);
    // Thirteen answers for ten questions: the tenth, E, is the last one shown and XYZ is dropped.
    // Booklet 0 also shows as an empty cell, but without the missing flag it keeps the column's
    // ordinary colour until the fault finder runs.
    uzun.cevaplar.insert(1, {0, false, u"ABCDEABCDEXYZ"_s});
    const OgrenciSatiri cevapsiz = tam(u"12"_s, u"347"_s);
    const int r1 = ekle(kisa), r2 = ekle(uzun), r3 = ekle(cevapsiz);

    EXPECT_EQ(g.GetText(r1, b().ilkSutun), u"1");
    // KitapcikYok: the stored number is a stand-in, not a booklet the sheet gave.
    EXPECT_EQ(g.GetText(r1, b().kitapcikSutunu()), u"");
    EXPECT_EQ(arka(g, r1, b().kitapcikSutunu()), kRenkKitapcikYok);
    EXPECT_EQ(g.GetText(r1, b().soruSutunu(8)), u"H");
    EXPECT_EQ(g.GetText(r1, b().soruSutunu(9)), u"");
    EXPECT_EQ(g.GetText(r1, b().soruSutunu(10)), u"");
    EXPECT_EQ(g.GetText(r2, b().kitapcikSutunu()), u"");
    EXPECT_EQ(arka(g, r2, b().kitapcikSutunu()), kRenkKitapcikSutunu);
    EXPECT_EQ(g.GetText(r2, b().soruSutunu(10)), u"E");
    // No answer row for the subject leaves even the hidden subject number empty. That is why the
    // fault finder does not report a missing booklet for this student below.
    EXPECT_EQ(g.GetText(r3, b().ilkSutun), u"");

    const QList<HataKaydi> k = HatalariBul(g, plan);
    EXPECT_TRUE(k[r1 - 1][KitapcikEksik]);
    EXPECT_EQ(arka(g, r1, b().kitapcikSutunu()), kRenkKitapcikLejanti);
    EXPECT_TRUE(k[r2 - 1][KitapcikEksik]);
    EXPECT_EQ(arka(g, r2, b().kitapcikSutunu()), kRenkKitapcikLejanti);
    // Booklet faults change the back colour only; the white text is for faults in the student
    // columns.
    EXPECT_EQ(yazi(g, r2, b().kitapcikSutunu()), kSiyah);
    EXPECT_FALSE(k[r3 - 1][KitapcikEksik]);
}

TEST_F(Izgara, MissingValuesAreBlueWithWhiteText)
{
    struct Durum
    {
        int col;
        QString metin;
        Hata hata; // HataSayisi: no fault
    };
    // One spoiled cell per row. A code or number that is empty, zero or not numeric counts as
    // missing, and so does a name holding only a blank.
    const Durum durumlar[] = {
        {kKurumKod, u""_s, KurumKodEksik},
        {kKurumKod, u"0"_s, KurumKodEksik},
        {kKurumKod, u"abc"_s, KurumKodEksik},
        {kNumara, u""_s, NumaraEksik},
        {kNumara, u"0"_s, NumaraEksik},
        {kNumara, u"abc"_s, NumaraEksik},
        {kAd, u" "_s, AdEksik},
        {kSoyad, u""_s, SoyadEksik},
        {kSinif, u""_s, SinifEksik},
        {kSube, u""_s, SubeEksik},
        {kCinsiyet, u""_s, CinsiyetEksik},
        {kTCKimlikNo, u""_s, TCKimlikNoEksik},
        {kCepTelefon, u""_s, HataSayisi},
    };
    int numara = 100;
    for (const Durum &d : durumlar) {
        ++numara;
        // Both halves of the key differ from row to row (1101 and 101, then 1102 and 102), so
        // blanking either one still leaves the keys distinct and no duplicate fault mixes in.
        OgrenciSatiri o = tam(QString::number(numara + 1000), QString::number(numara));
        o.cepTelefon = u"5551234567"_s;
        const int r = ekle(o);
        g.SetText(r, d.col, d.metin);
    }
    const QList<HataKaydi> k = HatalariBul(g, plan);
    for (int i = 0; i < int(std::size(durumlar)); ++i) {
        const Durum &d = durumlar[i];
        const int r = i + 1;
        SCOPED_TRACE(testing::Message() << "column " << d.col << " '" << d.metin.toStdString() << "'");
        // Each row must carry its own fault and no other. For the phone row d.hata equals
        // HataSayisi, which h never reaches, so every flag has to be clear.
        for (int h = 0; h < HataSayisi; ++h)
            EXPECT_EQ(k[i][h], h == d.hata) << h;
        for (int c = kKurumKod; c <= kCepTelefon; ++c) {
            const bool eksik = c == d.col && d.hata != HataSayisi;
            EXPECT_EQ(arka(g, r, c), eksik ? kRenkEksik : kBeyaz) << c;
            EXPECT_EQ(yazi(g, r, c), eksik ? kBeyaz : kSiyah) << c;
        }
    }
}

TEST_F(Izgara, DuplicatesPairWithTheFirstRowOfTheirKey)
{
    struct Satir
    {
        QString kurum, numara;
        bool cift;
        int renk; // of the code and number cells
    };
    // The key is code and number together: 112/345 does not match 12/345, nor does 12/346. Rows 1,
    // 3 and 6 form one group, with the first row flagged like the later ones, and the two empty
    // keys in rows 4 and 7 form another.
    const Satir satirlar[] = {
        {u"12"_s, u"345"_s, true, kRenkCift}, {u"112"_s, u"345"_s, false, kBeyaz},
        {u"12"_s, u"345"_s, true, kRenkCift}, {u""_s, u""_s, true, kRenkCift},
        {u"12"_s, u"346"_s, false, kBeyaz},   {u"12"_s, u"345"_s, true, kRenkCift},
        {u""_s, u""_s, true, kRenkCift},
    };
    for (const Satir &s : satirlar)
        ekle(tam(s.kurum, s.numara));
    const QList<HataKaydi> k = HatalariBul(g, plan);
    for (int i = 0; i < int(std::size(satirlar)); ++i) {
        EXPECT_EQ(k[i][CiftKayit], satirlar[i].cift) << i + 1;
        // Red wins over blue: rows 4 and 7 also lack both values, yet their cells show the
        // duplicate colour.
        EXPECT_EQ(arka(g, i + 1, kKurumKod), satirlar[i].renk) << i + 1;
        EXPECT_EQ(arka(g, i + 1, kNumara), satirlar[i].renk) << i + 1;
    }
    EXPECT_TRUE(k[3][KurumKodEksik]); // empty and a duplicate: flagged both ways, shown red

    // Alone, an empty code and number is only missing: blue.
    SpreadModel tek;
    GridiHazirla(tek, plan);
    SatirEkle(tek, plan, tam(u""_s, u""_s));
    SatirEkle(tek, plan, tam());
    const QList<HataKaydi> k2 = HatalariBul(tek, plan);
    EXPECT_FALSE(k2[0][CiftKayit]);
    EXPECT_EQ(arka(tek, 1, kKurumKod), kRenkEksik);
    EXPECT_EQ(arka(tek, 1, kNumara), kRenkEksik);
}

// A booklet the sheet did not give, a letter the exam has no booklet for and a class letter the
// class map does not know are faults, coloured and visited; a save keeps them as they stand.
TEST_F(Izgara, UnknownBookletsAndClassesAreFaultsKeptAsTyped)
{
    // Two booklets make A and B valid. The grid is already laid out, so this changes what the
    // fault finder accepts, not the columns.
    plan.kitapcikSayisi = 2;
    struct Durum
    {
        QString sinif;
        CevapSatiri cevap;
        bool sinifHatasi, kitapcikHatasi;
        QString kitapcikHucresi;
        int kaydedilenKitapcik;
        bool kaydedilenYok;
    };
    // An empty booklet cell is saved with the missing flag set. The number saved with it is the
    // one that came in, 2 staying 2, except that 0 becomes 1. Booklet 3 shows as C and is saved as
    // 3, although it is a fault here. A lone X, x or Ç is an unknown class, while H, 10A and MEZUN
    // pass.
    const Durum durumlar[] = {
        {u"12"_s, {2, false, {}}, false, false, u"B"_s, 2, false},
        {u"12"_s, {1, true, {}}, false, true, u""_s, 1, true},    // blank booklet (import: 1, missing)
        {u"12"_s, {2, true, {}}, false, true, u""_s, 2, true},    // missing with another stand-in
        {u"12"_s, {3, false, {}}, false, true, u"C"_s, 3, false}, // no booklet C in this exam
        {u"12"_s, {0, false, {}}, false, true, u""_s, 1, true},
        {u"X"_s, {1, false, {}}, true, false, u"A"_s, 1, false},
        {u"x"_s, {1, false, {}}, true, false, u"A"_s, 1, false},
        {u"Ç"_s, {1, false, {}}, true, false, u"A"_s, 1, false},
        {u"H"_s, {1, false, {}}, false, false, u"A"_s, 1, false},
        {u"10A"_s, {1, false, {}}, false, false, u"A"_s, 1, false},
        {u"MEZUN"_s, {1, false, {}}, false, false, u"A"_s, 1, false},
    };
    int numara = 500;
    for (const Durum &d : durumlar) {
        // Distinct numbers keep duplicate faults away; with them every row would be visited and
        // the check of SonrakiHatayiBul below would fail for the rows without a fault.
        OgrenciSatiri o = tam(u"12"_s, QString::number(++numara));
        o.sinif = d.sinif;
        o.cevaplar.insert(1, d.cevap);
        ekle(o);
    }
    const QList<HataKaydi> k = HatalariBul(g, plan);
    for (int i = 0; i < int(std::size(durumlar)); ++i) {
        const Durum &d = durumlar[i];
        const int r = i + 1;
        SCOPED_TRACE(testing::Message() << "row " << r << " class " << d.sinif.toStdString());
        EXPECT_EQ(k[i][SinifBilinmiyor], d.sinifHatasi);
        EXPECT_EQ(k[i][KitapcikEksik], d.kitapcikHatasi);
        EXPECT_EQ(arka(g, r, kSinif), d.sinifHatasi ? kRenkEksik : kBeyaz);
        EXPECT_EQ(arka(g, r, b().kitapcikSutunu()),
                  d.kitapcikHatasi ? kRenkKitapcikLejanti : kRenkKitapcikSutunu);
        EXPECT_EQ(g.GetText(r, b().kitapcikSutunu()), d.kitapcikHucresi);
        // The search begins after the given row, so starting from r - 1 returns r exactly when row
        // r itself has a fault.
        EXPECT_EQ(SonrakiHatayiBul(k, r - 1, {}) == r, d.sinifHatasi || d.kitapcikHatasi);
        // KayitSatirlari takes only rows marked in kDegisiklik; unmarked, none of these would
        // reach the checks of the saved values.
        g.SetText(r, kDegisiklik, u"1"_s);
    }
    const auto l = KayitSatirlari(g, plan, nullptr);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), int(std::size(durumlar)));
    for (int i = 0; i < int(std::size(durumlar)); ++i) {
        EXPECT_EQ((*l)[i].sinif, durumlar[i].sinif) << i + 1;
        EXPECT_EQ((*l)[i].cevaplar[0].kitapcik, durumlar[i].kaydedilenKitapcik) << i + 1;
        EXPECT_EQ((*l)[i].cevaplar[0].kitapcikYok, durumlar[i].kaydedilenYok) << i + 1;
    }

    // A booklet typed in its place is no fault at the next run; the cell keeps its colour.
    g.SetText(2, b().kitapcikSutunu(), u"A"_s);
    const QList<HataKaydi> k2 = HatalariBul(g, plan);
    EXPECT_FALSE(k2[1][KitapcikEksik]);
    EXPECT_EQ(arka(g, 2, b().kitapcikSutunu()), kRenkKitapcikLejanti);
}

TEST_F(Izgara, FaultFinderStartsFromWhiteAndStopsWhenAsked)
{
    // Distinct numbers, so the missing code is the one fault and its blue is not covered by red.
    for (int i = 0; i < 4; ++i)
        ekle(tam(u""_s, QString::number(10 + i)));
    HatalariBul(g, plan);
    EXPECT_EQ(arka(g, 4, kKurumKod), kRenkEksik);
    for (int r = 1; r <= 4; ++r)
        g.SetText(r, kKurumKod, u"12"_s);
    // Row 4 is faulty again and still blue from the first run. Since it ends up white with a clear
    // record, the colours must be reset for all rows before the checking reaches any of them.
    g.SetText(4, kKurumKod, u""_s);
    DurduranIlerleme dur(2);
    const QList<HataKaydi> k = HatalariBul(g, plan, &dur);
    EXPECT_EQ(arka(g, 1, kKurumKod), kBeyaz);
    // Rows after the stop keep clear records and white student cells.
    EXPECT_FALSE(k[3][KurumKodEksik]);
    EXPECT_EQ(arka(g, 4, kKurumKod), kBeyaz);
}

TEST(CevrilenGezinme, NextAndPreviousQualifyingRows)
{
    // The braces on k matter: they clear every flag, so only the listed faults are set.
    auto kayit = [](std::initializer_list<Hata> hatalar) {
        HataKaydi k{};
        for (Hata h : hatalar)
            k[h] = true;
        return k;
    };
    // Row numbers are list index + 1: faults stand in rows 2, 3, 4 and 6, and rows 1 and 5 have
    // none.
    const QList<HataKaydi> k = {kayit({}),          kayit({AdEksik}), kayit({CepTelefonHatasi}),
                                kayit({CiftKayit}), kayit({}),        kayit({KitapcikEksik})};
    struct Durum
    {
        bool cepBulma, sadeceCift;
        int satir, sonraki, onceki;
    };
    // cepBulma set to true skips phone faults: from row 2 the next is 4, while with false it is 3.
    // sadeceCift leaves row 4 as the only stop. Row 0 stands before the first row and 7 after the
    // last, and a result of 0 means there is nothing further that way.
    const Durum durumlar[] = {
        {true, false, 0, 2, 0}, {true, false, 2, 4, 0},  {true, false, 6, 0, 4},
        {true, false, 4, 6, 2}, {false, false, 2, 3, 0}, {false, false, 4, 6, 3},
        {true, true, 0, 4, 0},  {true, true, 4, 0, 0},   {true, true, 7, 0, 4},
    };
    for (const Durum &d : durumlar) {
        const GezinmeSecenekleri s{d.cepBulma, d.sadeceCift};
        EXPECT_EQ(SonrakiHatayiBul(k, d.satir, s), d.sonraki) << d.satir << d.cepBulma << d.sadeceCift;
        EXPECT_EQ(OncekiHatayiBul(k, d.satir, s), d.onceki) << d.satir << d.cepBulma << d.sadeceCift;
    }
    EXPECT_EQ(SonrakiHatayiBul({}, 0, {}), 0);
}

TEST_F(Izgara, KeyFilterByColumnKind)
{
    EXPECT_EQ(SutunTuruBul(g, plan, b().soruSutunu(1)), SutunTuru::Cevap);
    EXPECT_EQ(SutunTuruBul(g, plan, b().kitapcikSutunu()), SutunTuru::Kitapcik);
    EXPECT_EQ(SutunTuruBul(g, plan, kCinsiyet), SutunTuru::Cinsiyet);
    EXPECT_EQ(SutunTuruBul(g, plan, kAd), SutunTuru::Diger);
    EXPECT_EQ(SutunTuruBul(g, plan, kNumara), SutunTuru::Diger);

    struct Durum
    {
        SutunTuru tur;
        int tus;
        std::optional<int> sonuc;
    };
    // An empty result refuses the key. Answer and booklet keys come back in upper case; gender
    // keys keep their case, as that column shows upper case by itself. Code 8, the backspace,
    // passes in an answer cell but is refused in the gender column.
    const Durum durumlar[] = {
        {SutunTuru::Cevap, 'c', 'C'},
        {SutunTuru::Cevap, 'D', 'D'},
        {SutunTuru::Cevap, 'e', std::nullopt},
        {SutunTuru::Cevap, 'E', std::nullopt},
        {SutunTuru::Cevap, '1', std::nullopt},
        {SutunTuru::Cevap, ' ', ' '},
        {SutunTuru::Cevap, 8, 8},
        {SutunTuru::Kitapcik, 'b', 'B'},
        {SutunTuru::Kitapcik, 'A', 'A'},
        {SutunTuru::Kitapcik, 'C', std::nullopt},
        {SutunTuru::Kitapcik, 'c', std::nullopt},
        {SutunTuru::Kitapcik, ' ', ' '},
        {SutunTuru::Cinsiyet, 'e', 'e'},
        {SutunTuru::Cinsiyet, 'k', 'k'},
        {SutunTuru::Cinsiyet, 'K', 'K'},
        {SutunTuru::Cinsiyet, 'x', std::nullopt},
        {SutunTuru::Cinsiyet, 8, std::nullopt},
        {SutunTuru::Diger, 'x', 'x'},
    };
    // With four choices the answers run from A to D, so E is refused; with two booklets only A and
    // B pass.
    for (const Durum &d : durumlar)
        EXPECT_EQ(TusSuz(d.tur, d.tus, 4, 2), d.sonuc) << int(d.tur) << " " << d.tus;
}

TEST_F(Izgara, ChangedCellMarksTheRowAndRecolours)
{
    const int r = ekle(tam(u"12"_s, u""_s));
    // HucreDegisti recolours according to the colour the cell already has, so the missing number
    // must be painted blue before it is filled in.
    HatalariBul(g, plan);
    ASSERT_EQ(arka(g, r, kNumara), kRenkEksik);

    g.SetText(r, kNumara, u"77"_s); // filled on blue: white
    HucreDegisti(g, r, kNumara);
    EXPECT_EQ(g.GetText(r, kDegisiklik), u"1");
    EXPECT_EQ(arka(g, r, kNumara), kBeyaz);
    EXPECT_EQ(yazi(g, r, kNumara), kSiyah);

    g.SetText(r, kAd, u""_s); // emptied on white: blue
    HucreDegisti(g, r, kAd);
    EXPECT_EQ(arka(g, r, kAd), kRenkEksik);
    EXPECT_EQ(yazi(g, r, kAd), kBeyaz);

    // The blue is set by hand: a student cell filled on blue would turn white, so a colour that
    // survives shows that block columns are left alone.
    g.SetBackColor(r, b().kitapcikSutunu(), kRenkEksik); // subject cells keep their colours
    g.SetText(r, b().kitapcikSutunu(), u"A"_s);
    HucreDegisti(g, r, b().kitapcikSutunu());
    EXPECT_EQ(arka(g, r, b().kitapcikSutunu()), kRenkEksik);
}

TEST_F(Izgara, RenumberingFillsMissingAndDuplicateNumbers)
{
    for (const char16_t *n : {u"5", u"0", u"7", u"7"})
        ekle(tam(u"12"_s, QString::fromUtf16(n)));
    EXPECT_TRUE(OgrenciNoEklenebilir(g));
    const QList<HataKaydi> k = HatalariBul(g, plan);
    ASSERT_TRUE(k[2][CiftKayit] && k[3][CiftKayit]);

    // New numbers continue from the highest one present. With 5, 0, 7, 7 that is 7, so rows 2, 3
    // and 4 get 8, 9 and 10. Both holders of 7 are renumbered, not just the second, and the
    // changed rows are marked for saving while row 1 stays unmarked.
    EXPECT_EQ(OgrenciNoEkle(g), (QList<int>{2, 3, 4}));
    QStringList numaralar, isaretler;
    for (int r = 1; r <= 4; ++r) {
        numaralar << g.GetText(r, kNumara);
        isaretler << g.GetText(r, kDegisiklik);
    }
    EXPECT_EQ(numaralar, (QStringList{u"5"_s, u"8"_s, u"9"_s, u"10"_s}));
    EXPECT_EQ(isaretler, (QStringList{u""_s, u"1"_s, u"1"_s, u"1"_s}));
    HatalariBul(g, plan);
    EXPECT_FALSE(OgrenciNoEklenebilir(g));

    SpreadModel sifir;
    GridiHazirla(sifir, plan);
    // Zeros count as missing, so the highest number is 0 and numbering starts at 1. No fault
    // finder has run on this grid.
    for (int i = 0; i < 3; ++i)
        SatirEkle(sifir, plan, tam(u"12"_s, u"0"_s));
    OgrenciNoEkle(sifir);
    EXPECT_EQ(sifir.GetText(1, kNumara) + sifir.GetText(2, kNumara) + sifir.GetText(3, kNumara), u"123");
}

TEST_F(Izgara, SaveTakesMarkedRowsWithBookletAndPaddedAnswers)
{
    OgrenciSatiri o = tam();
    o.ogrenciID = 41;
    o.cevaplar.insert(1, {1, false, u"ABCDABCDAB"_s});
    // The declarators run from left to right, so these are rows 1 to 4. They share one key, and
    // the save below still takes them: duplicates do not block it.
    const int bos = ekle(o), bosluk = ekle(o), harf = ekle(o), isaretsiz = ekle(o);
    g.SetText(bos, b().kitapcikSutunu(), u""_s);
    g.SetText(bosluk, b().kitapcikSutunu(), u" "_s);
    g.SetText(harf, b().kitapcikSutunu(), u"B"_s);
    // Emptied answers become blanks in the saved text so that later answers keep their positions:
    // ABCDABCDAB without questions 3 and 5 is "AB D BCDAB".
    g.SetText(harf, b().soruSutunu(3), u""_s);
    g.SetText(harf, b().soruSutunu(5), u""_s);
    g.SetText(bos, kAd, u"AYŞE"_s);
    for (int r : {bos, bosluk, harf})
        g.SetText(r, kDegisiklik, u"1"_s);
    (void)isaretsiz;

    // The row number is written only on a refusal, so -1 must still be there after a successful
    // save.
    int hatali = -1;
    const auto l = KayitSatirlari(g, plan, &hatali);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 3);
    EXPECT_EQ(hatali, -1);
    EXPECT_EQ((*l)[0].ogrenciID, 41);
    EXPECT_EQ((*l)[0].numara, 345);
    EXPECT_EQ((*l)[0].ad, u"AYŞE");
    // An empty cell and a cell with a blank are saved alike: booklet 1 with the missing flag, even
    // though the import had given a real booklet 1.
    for (int i : {0, 1}) {
        ASSERT_EQ((*l)[i].cevaplar.size(), 1);
        EXPECT_EQ((*l)[i].cevaplar[0].kitapcik, 1);
        EXPECT_TRUE((*l)[i].cevaplar[0].kitapcikYok);
    }
    EXPECT_EQ((*l)[2].cevaplar[0].kitapcik, 2);
    EXPECT_FALSE((*l)[2].cevaplar[0].kitapcikYok);
    EXPECT_EQ((*l)[2].cevaplar[0].cevaplar, u"AB D BCDAB");

    // A marked row without a whole number is refused, named by its row.
    g.SetText(isaretsiz, kDegisiklik, u"1"_s);
    // One bad row refuses the whole save, including the three rows that were accepted a moment
    // ago.
    g.SetText(isaretsiz, kNumara, u""_s);
    EXPECT_FALSE(KayitSatirlari(g, plan, &hatali));
    EXPECT_EQ(hatali, isaretsiz);
}
