#include "ExamFixture.h"
#include "NetListesiFixture.h"

#include "KayitliIlerleme.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include "core/SpreadModel.h"
#include "lists/NetListeleri.h"
#include "lists/arDersNetAnaliziSinif.h"
#include "lists/arDersNetleri.h"
#include "lists/arTestNetListesi.h"
#include "reports/mdlReportModule.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace NetListeleri;

namespace {

QStringList satir(const SpreadModel &g, int r)
{
    QStringList l;
    for (int c = 1; c <= g.MaxCols(); ++c)
        l << g.GetText(r, c);
    return l;
}

QList<int> dersIdleri(const QList<Ders> &dersler)
{
    QList<int> ids;
    for (const Ders &d : dersler)
        ids << d.dersID;
    return ids;
}

} // namespace

// Top-level subjects by DersID × 100, leaves with sub-subjects at their parent's place.
TEST_F(NetListesiTest, SubjectAndTestListsByKind)
{
    QList<Ders> dersler;
    ASSERT_TRUE(DersListesi(*db, 1, false, dersler));
    EXPECT_EQ(dersIdleri(dersler), (QList<int>{1, 2, 3, 4}));
    ASSERT_TRUE(DersListesi(*db, 1, true, dersler));
    EXPECT_EQ(dersIdleri(dersler), (QList<int>{1, 201, 202, 203, 301, 302, 401, 402, 403}));

    QList<NetListeleri::Test> testler;
    ASSERT_TRUE(TestListesi(*db, 1, false, testler));
    ASSERT_EQ(testler.size(), 1);
    EXPECT_EQ(testler[0].kacDers, 4);
    EXPECT_EQ(testler[0].kacSoru, 160);
    ASSERT_TRUE(TestDersleri(*db, testler[0].testID, true, dersler));
    EXPECT_EQ(dersler.size(), 9);

    SpreadModel g;
    TestNetKolonlari(g, dersler);
    EXPECT_EQ(g.MaxCols(), 40);
    ASSERT_TRUE(TestDersleri(*db, testler[0].testID, false, dersler));
    TestNetKolonlari(g, dersler);
    EXPECT_EQ(g.MaxCols(), 20);
    EXPECT_EQ(g.GetHeaderText(1, 4), u"Türkçe"_s);
    EXPECT_EQ(g.GetHeaderText(1, 8), u"Sosyal Bilgiler"_s);
    EXPECT_EQ(g.GetHeaderText(2, 7), u"N"_s);
    EXPECT_EQ(g.GetHeaderText(1, 20), u"Toplam\r\nNet"_s);
}

// Missing rows stay empty, an empty net adds nothing, equal totals go by class text; a student who
// did not take the test is not listed.
TEST_F(NetListesiTest, TestNetRowsAndTheirOrder)
{
    const int a = ogrenci(5, u"Ali"_s, u"9"_s, u"A"_s);
    const int b = ogrenci(3, u"Can"_s, u"10"_s, u"A"_s);
    const int c = ogrenci(4, u"Ece"_s, u"10"_s, QVariant());          // no branch stored
    ogrenci(6, u"Boş"_s, u"9"_s, u"A"_s);                             // no answers at all
    cevap(ogrenci(8, u"Lys"_s, u"9"_s, u"A"_s), 99, 20, 0, 20, 20.0); // another test's answers only
    cevap(a, 1, 10, 2, 28, 9.5);
    cevap(b, 1, 10, 2, 28, 9.5);
    cevap(b, 3, 7, 0, 33, 7.0);
    cevap(c, 1, 5, 8, 27, -1.25);
    // Eda's sheet was read after the scoring: a row without a net. She is left out, not listed
    // with the nets her other row kept.
    const int e = ogrenci(7, u"Eda"_s, u"9"_s, u"A"_s);
    cevap(e, 1, 30, 0, 10, 30.0);
    cevap(e, 3, QVariant(), QVariant(), QVariant(), QVariant());

    QList<Ders> dersler;
    ASSERT_TRUE(TestDersleri(*db, 1, false, dersler));
    SpreadModel g;
    TestNetKolonlari(g, dersler);
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    ASSERT_TRUE(TestNetleriniHesapla(*db, siniflar, dersler, g));
    ASSERT_EQ(g.MaxRows(), 3);
    // By the total: Can, Ali, then Ece.
    EXPECT_EQ(satir(g, 1).mid(0, 8),
              (QStringList{u"10A"_s, u"3"_s, u"Can Soy"_s, u"10"_s, u"2"_s, u"28"_s, u"9.50"_s, QString()}));
    EXPECT_EQ(g.GetText(1, 12), u"7"_s);
    EXPECT_EQ(g.GetText(1, 20), u"16.50"_s);
    EXPECT_EQ(satir(g, 2).mid(0, 3), (QStringList{u"9A"_s, u"5"_s, u"Ali Soy"_s}));
    EXPECT_EQ(g.GetText(2, 12), QString());
    EXPECT_EQ(g.GetText(2, 20), u"9.50"_s);
    EXPECT_EQ(satir(g, 3).mid(0, 3),
              (QStringList{u"10"_s, u"4"_s, u"Ece Soy"_s})); // found with a Null branch
    EXPECT_EQ(g.GetText(3, 20), u"-1.25"_s);
}

// The block geometry: the band between the student columns and the total column is shared.
TEST(TestNetListesiOlculeri, BlocksShareTheBand)
{
    struct Durum
    {
        int n;
        bool testler;
        arTestNetListesi::Olculer beklenen;
    };
    const QList<Durum> durumlar = {
        {4, true, {2112, 486, 528, 686, 10948}},
        {9, false, {939, 202, 235, 306, 10951}},
        {1, true, {8450, 1944, 2112, 2746, 10950}},
        {0, true, {0, 0, 0, 0, 2500}},
    };
    for (const Durum &d : durumlar) {
        const auto o = arTestNetListesi::olculer(d.n, d.testler);
        EXPECT_EQ(
            (QList<int>{o.w, o.dw, o.q, o.qn, o.toplamSol}),
            (QList<int>{d.beklenen.w, d.beklenen.dw, d.beklenen.q, d.beklenen.qn, d.beklenen.toplamSol}))
            << d.n;
    }
}

TEST_F(NetListesiTest, TestNetReportPrintsTheGridWithItsBlocks)
{
    const int a = ogrenci(5, u"Ali"_s, u"9"_s, u"A"_s);
    cevap(a, 1, 10, 2, 28, 9.5);
    QList<Ders> dersler;
    ASSERT_TRUE(TestDersleri(*db, 1, false, dersler));
    SpreadModel g;
    TestNetKolonlari(g, dersler);
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    ASSERT_TRUE(TestNetleriniHesapla(*db, siniflar, dersler, g));

    arTestNetListesi r(g, u"YGS"_s, true);
    ASSERT_TRUE(r.run());
    const ReportPage &p = r.pages().pages.value(0);
    EXPECT_EQ(p.item(u"FldBaslik"_s)->text, u"YGS TESTİ ÖĞRENCİ NET LİSTESİ"_s);
    EXPECT_EQ(p.item(u"FldSira"_s)->text, u"1"_s);
    EXPECT_EQ(p.item(u"1FLDNET"_s)->text, u"9.50"_s);
    EXPECT_EQ(p.item(u"FldToplamNet"_s)->text, u"9.50"_s);
    EXPECT_EQ(p.item(u"4LBLDERSADI"_s)->text, u"Fen Bilimleri"_s);
    EXPECT_EQ(r.tag, u"Öğrenci Netleri Listesi"_s);
    expectMatchesReference(r.pages(), u"test_net_list_four_subjects"_s);
    // Every caption and figure prints whole ("Doğ.", "Snf", "Toplam Net" in narrow columns).
    const QStringList kesik = butunOlmayanMetinler(r.pages());
    EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();

    // No blocks at all: the total column ends where the student columns' design does, and no
    // error.
    SpreadModel bos;
    TestNetKolonlari(bos, {});
    bos.SetMaxRows(1);
    arTestNetListesi r0(bos, {}, true);
    ASSERT_TRUE(r0.run());
    const Control *toplam = r0.control(u"LblToplamNet"_s);
    EXPECT_EQ(toplam->left + toplam->width, 3000);
    EXPECT_EQ(r0.pages().pages.value(0).item(u"FldBaslik"_s)->text, u".... TESTİ ÖĞRENCİ NET LİSTESİ"_s);
}

// The program's reports lay out under its frame, whose margins the common database holds; a case
// that tries other margins stores them for the report as the page set-up does.
class TestNetListesiSayfasi : public CommonDbTest
{
};

// The per-test list spreads its columns over the page up to the right margin: each at least as
// wide as its widest caption or value, so a class code and a long name print whole at their own
// size while the count columns beside them have room to spare (one LYS-5 subject gave each count
// column some 2000 twips and the class 400), and nothing stands past the margin (the list ran to
// 11450 twips from a 5 mm margin, 3 mm from the paper's edge).
TEST_F(TestNetListesiSayfasi, ColumnsHoldTheirTextsWithinTheMargins)
{
    struct Durum
    {
        int dersSayisi;
        bool testler;
        int kenarMm; // every margin as the page set-up stores it: 5 mm (the program's default), 10, 25
    };
    const Durum durumlar[] = {{1, true, 5}, {1, true, 10}, {1, true, 25}, {4, true, 5}, {9, false, 5}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(QString(u"%1 subjects, margins %2 mm"_s).arg(d.dersSayisi).arg(d.kenarMm).toStdString());
        QList<Ders> dersler;
        for (int i = 0; i < d.dersSayisi; ++i)
            dersler.append({15 + i, i ? u"Ders "_s + QString::number(i) : u"İngilizce"_s, 80});
        SpreadModel g;
        TestNetKolonlari(g, dersler);
        g.SetMaxRows(2);
        const QStringList ogrenciler[] = {{u"12-MF-A"_s, u"1234"_s, u"ELIF KARAOSMANOGLU"_s},
                                          {u"9-A"_s, u"7"_s, u"ALI CAN"_s}};
        for (int r = 1; r <= 2; ++r) {
            for (int c = 1; c <= 3; ++c)
                g.SetText(r, c, ogrenciler[r - 1][c - 1]);
            for (int i = 0; i < d.dersSayisi; ++i) {
                const QStringList sayilar = {u"78"_s, u"2"_s, u"0"_s, u"77.50"_s};
                for (int k = 0; k < 4; ++k)
                    g.SetText(r, TestDersKolonu(i) + k, sayilar[k]);
            }
            g.SetText(r, TestToplamKolonu(d.dersSayisi), QString::number(77.5 * d.dersSayisi, 'f', 2));
        }

        arTestNetListesi r(g, u"LYS-5"_s, d.testler);
        mdlReportModule::AyarKaydet(r, d.kenarMm, d.kenarMm, d.kenarMm, d.kenarMm);
        ASSERT_TRUE(r.run());
        const double kenar = KorvenModule::MmToTwip(d.kenarMm);
        ASSERT_EQ(r.pageSettings.leftMargin, int(kenar));
        const double sag = r.pageSettings.paperWidth() - kenar;
        for (const ReportPage &p : r.pages().pages) {
            for (const PageItem &it : p.items) {
                EXPECT_GE(it.rect.left(), kenar - 0.5) << it.style().name.toStdString();
                EXPECT_LE(it.rect.right(), sag + 0.5) << it.style().name.toStdString();
            }
            // A class code and a name on one line in the size of the line.
            for (const auto &[ad, punto] :
                 {std::pair{u"FldSinif", 7.0}, {u"FldAdiSoyadi", 7.0}, {u"LblSinif", 7.0}})
                for (const PageItem *it : p.itemsNamed(QString::fromUtf16(ad))) {
                    EXPECT_EQ(it->style().font.size, punto) << it->text.toStdString();
                    EXPECT_LE(ReportFonts::metrics(it->style().font).horizontalAdvance(it->text),
                              ReportFit::textRoom(*it).width() + 0.5)
                        << it->text.toStdString();
                }
        }
        const QStringList kesik = butunOlmayanMetinler(r.pages());
        EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();
    }
}

// A line of the per-test list with the longest class and name a school stores: the class and
// the name printed top-aligned in a smaller type than the numbers beside them, which stood lower
// in their cells. Now every text of the line stands level with the others, centred in the row,
// the class and the name in the row's size, and nothing is cut, runs into another text or prints
// under the smallest size.
TEST_F(TestNetListesiSayfasi, ALineStandsLevelInTheRowsSize)
{
    QList<Ders> dersler;
    for (int i = 0; i < 4; ++i)
        dersler.append({1 + i, i ? u"Fen Bilimleri"_s : u"Türkçe"_s, 40});
    SpreadModel g;
    TestNetKolonlari(g, dersler);
    g.SetMaxRows(2);
    const QStringList ogrenciler[] = {
        {u"MEZUNAKŞAMGRUBU"_s, u"123456"_s, u"MUHAMMED ABDÜLKADİR YILDIRIMOĞLU"_s},
        {u"10ANADOLUFEN"_s, u"7"_s, u"ALİ CAN"_s}};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 3; ++c)
            g.SetText(r, c, ogrenciler[r - 1][c - 1]);
        for (int i = 0; i < 4; ++i) {
            const QStringList sayilar = {u"38"_s, u"2"_s, u"0"_s, u"37.50"_s};
            for (int k = 0; k < 4; ++k)
                g.SetText(r, TestDersKolonu(i) + k, sayilar[k]);
        }
        g.SetText(r, TestToplamKolonu(4), u"150.00"_s);
    }
    // Where the middle of a text's line stands as the page draws it.
    const auto orta = [](const PageItem &it) {
        const double h = ReportFonts::metrics(it.style().font).height();
        double ust = it.rect.top();
        if (it.style().verticalAlignment == VerticalAlign::Middle)
            ust += (it.rect.height() - h) / 2;
        else if (it.style().verticalAlignment == VerticalAlign::Bottom)
            ust = it.rect.bottom() - h;
        return ust + h / 2;
    };
    // The program's margins of 5 mm leave the line room for every text in its size; margins of
    // 25 mm do not, and the longest name prints smaller, still level with the rest. The list of
    // the test's leaf subjects ("Dersler") sets its numbers smaller than any report prints: they
    // print at the smallest size.
    for (const auto &[testler, kenarMm] : {std::pair{true, 5}, {true, 25}, {false, 5}, {false, 25}}) {
        SCOPED_TRACE(QString(u"%1 subjects, margins %2 mm"_s)
                         .arg(testler ? u"top-level"_s : u"leaf"_s)
                         .arg(kenarMm)
                         .toStdString());
        arTestNetListesi r(g, u"YGS"_s, testler);
        mdlReportModule::AyarKaydet(r, kenarMm, kenarMm, kenarMm, kenarMm);
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.pageSettings.leftMargin, int(KorvenModule::MmToTwip(kenarMm)));
        const QStringList hatalar = yazimHatalari(r.pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        const ReportPage &p = r.pages().pages.value(0);
        const QList<const PageItem *> siralar = p.itemsNamed(u"FldSira"_s);
        ASSERT_EQ(siralar.size(), 2);
        for (int satir = 0; satir < 2; ++satir) {
            const PageItem &sira = *siralar[satir];
            for (const PageItem &it : p.items) {
                if (it.kind != PageItem::Text || it.style().section != u"Detail"_s || it.text.isEmpty()
                    || std::abs(it.rect.top() - sira.rect.top()) > 0.5)
                    continue;
                EXPECT_NEAR(orta(it), orta(sira), 0.5) << it.style().name.toStdString();
            }
            for (const QString &ad : {u"FldSinif"_s, u"FldAdiSoyadi"_s}) {
                const PageItem &it = *p.itemsNamed(ad)[satir];
                if (kenarMm == 5) {
                    EXPECT_EQ(it.style().font.size, sira.style().font.size) << it.text.toStdString();
                }
                EXPECT_FALSE(it.text.contains(u'\n')) << it.text.toStdString();
            }
        }
    }
}

// ---- Per-subject lists ---------------------------------------------------------------------

class DersNetTest : public NetListesiTest
{
protected:
    void SetUp() override
    {
        NetListesiTest::SetUp();
        SonucKolonlari(g);
    }
    // Subjects at grid rows 2 (Türkçe) and 5 (Fen Bilimleri).
    QList<SeciliDers> dersler() const
    {
        return {{2, {1, u"Türkçe"_s, 40}}, {5, {4, u"Fen Bilimleri"_s, 40}}};
    }
    QStringList kolon(int c) const
    {
        QStringList l;
        for (int r = 1; r <= g.MaxRows(); ++r)
            l << g.GetText(r, c);
        return l;
    }
    SpreadModel g;
};

TEST_F(DersNetTest, StudentListsSortAndNumberByKind)
{
    const QList<SinifListesi::Sinif> siniflar = {{u"9"_s, u"A"_s}, {u"10"_s, u"A"_s}};
    const int a = ogrenci(1, u"Ali"_s, u"9"_s, u"A"_s);
    const int b = ogrenci(2, u"Can"_s, u"10"_s, u"A"_s);
    const int c = ogrenci(3, u"Ece"_s, u"10"_s, u"A"_s);
    ogrenci(4, u"Yok"_s, u"10"_s, u"A"_s); // no answers: in no subject's list
    for (int ders : {1, 4}) {
        cevap(a, ders, 10, 0, 30, 10.0);
        cevap(b, ders, 12, 0, 28, 12.0);
        cevap(c, ders, 10, 0, 30, 10.0);
    }
    KayitliIlerleme ilerleme;
    ASSERT_EQ(OgrenciNetleri(*db, dersler(), siniflar, ilerleme, g), Durum::Tamam);
    EXPECT_EQ(g.MaxRows(), 6);
    EXPECT_TRUE(ilerleme.aciklamalar.contains(
        u"Şu anda Türkçe dersi, 9A sınıfının netleri hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz!"_s));

    ASSERT_TRUE(OgrenciNetleriniSirala(g, ListeTuru::GenelOgrenci, ilerleme));
    EXPECT_EQ(kolon(1), (QStringList{u"2"_s, u"2"_s, u"2"_s, u"5"_s, u"5"_s, u"5"_s}));
    EXPECT_EQ(kolon(3), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s}));
    // Net descending; equal nets by class text (10A before 9A).
    EXPECT_EQ(kolon(5).mid(0, 3), (QStringList{u"Can Soy"_s, u"Ece Soy"_s, u"Ali Soy"_s}));

    ASSERT_TRUE(OgrenciNetleriniSirala(g, ListeTuru::SinifOgrenci, ilerleme));
    EXPECT_EQ(kolon(6), (QStringList{u"10A"_s, u"10A"_s, u"10A"_s, u"10A"_s, u"9A"_s, u"9A"_s}));
    EXPECT_EQ(kolon(1), (QStringList{u"2"_s, u"2"_s, u"5"_s, u"5"_s, u"2"_s, u"5"_s}));
    EXPECT_EQ(kolon(3), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"2"_s, u"1"_s, u"1"_s}));

    // Four groups, each from "Sayfa No" 1, in the order 10A/2, 10A/5, 9A/2, 9A/5.
    arDersNetleriSinif r(g);
    ASSERT_TRUE(r.run());
    QStringList gruplar;
    for (const ReportPage &p : r.pages().pages)
        gruplar << p.item(u"FldSinifBaslik"_s)->text + u"/"_s + p.item(u"FldDersAdi"_s)->text + u"/"_s
                       + p.item(u"FldSayfaNo"_s)->text;
    EXPECT_EQ(gruplar, (QStringList{u"10A/Türkçe/1"_s, u"10A/Fen Bilimleri/1"_s, u"9A/Türkçe/1"_s,
                                    u"9A/Fen Bilimleri/1"_s}));
}

// The students and their answer rows are read in a statement each: as many statements for
// twelve students as for six, whatever the subjects; a student's first answer row of a subject
// is the one listed.
TEST_F(DersNetTest, StudentRowsAreReadInOneStatementEach)
{
    const QList<SinifListesi::Sinif> siniflar = {{u"9"_s, u"A"_s}, {u"10"_s, u"A"_s}};
    const auto ekle = [&](int ilk, int son) {
        for (int i = ilk; i <= son; ++i) {
            const int id = ogrenci(i, u"Ö%1"_s.arg(i), i % 2 ? u"9"_s : u"10"_s, u"A"_s);
            for (int ders : {1, 4})
                cevap(id, ders, i, 0, 40 - i, double(i));
            if (i == 1)
                cevap(id, 1, 30, 0, 10, 30.0); // a second row of the same subject: not listed
        }
    };
    // The statements of a run, once what the run reads of the exam's state is read.
    const auto deyimler = [&] {
        KayitliIlerleme ilerleme;
        EXPECT_EQ(OgrenciNetleri(*db, dersler(), siniflar, ilerleme, g), Durum::Tamam);
        int sayi = 0;
        sqlite3_trace_v2(
            db->handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *sayac, void *, void *) {
                ++*static_cast<int *>(sayac);
                return 0;
            },
            &sayi);
        EXPECT_EQ(OgrenciNetleri(*db, dersler(), siniflar, ilerleme, g), Durum::Tamam);
        sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
        return sayi;
    };
    ekle(1, 6);
    const int altiOgrenci = deyimler();
    // Subject by subject, class by class, each class by OgrenciID.
    EXPECT_EQ(kolon(4), (QStringList{u"1"_s, u"3"_s, u"5"_s, u"2"_s, u"4"_s, u"6"_s, u"1"_s, u"3"_s, u"5"_s,
                                     u"2"_s, u"4"_s, u"6"_s}));
    EXPECT_EQ(satir(g, 1), (QStringList{u"2"_s, u"Türkçe"_s, u""_s, u"1"_s, u"Ö1 Soy"_s, u"9A"_s, u"40"_s,
                                        u"1"_s, u"0"_s, u"39"_s, u"1.00"_s, u""_s, u""_s}));
    EXPECT_EQ(g.GetText(7, SutunNet), u"1.00"_s);
    ekle(7, 12);
    EXPECT_EQ(deyimler(), altiOgrenci);
    EXPECT_EQ(g.MaxRows(), 24);
}

// The sort and the numbering move the bar through their work, to its end, and may be stopped:
// a stop leaves no list.
TEST_F(DersNetTest, TheSortAndNumberingAreCountedAndMayBeStopped)
{
    const QList<SinifListesi::Sinif> siniflar = {{u"9"_s, u"A"_s}};
    for (int i = 1; i <= 3; ++i)
        cevap(ogrenci(i, u"Ö%1"_s.arg(i), u"9"_s, u"A"_s), 1, i, 0, 40 - i, double(i));
    KayitliIlerleme okuma;
    ASSERT_EQ(OgrenciNetleri(*db, dersler(), siniflar, okuma, g), Durum::Tamam);
    for (const ListeTuru tur : {ListeTuru::GenelOgrenci, ListeTuru::SinifOgrenci}) {
        KayitliIlerleme ilerleme;
        ASSERT_TRUE(OgrenciNetleriniSirala(g, tur, ilerleme));
        ASSERT_EQ(ilerleme.toplamlar.size(), 1);
        EXPECT_EQ(ilerleme.toplamlar[0], SpreadModel::SortItems(3) + 3);
        EXPECT_EQ(ilerleme.bitenler[0].last(), ilerleme.toplamlar[0]);
        EXPECT_GT(ilerleme.bitenler[0].size(), 3); // the sort told too, not only the numbering
        EXPECT_EQ(kolon(3), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    }
    KayitliIlerleme durdurulan;
    durdurulan.durAdimi = 2; // within the sort
    EXPECT_FALSE(OgrenciNetleriniSirala(g, ListeTuru::GenelOgrenci, durdurulan));
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(durdurulan.bitti, 1);
}

// A stop during the last student discards everything.
TEST_F(DersNetTest, AStopDiscardsTheWholeList)
{
    const int a = ogrenci(1, u"Ali"_s, u"9"_s, u"A"_s);
    cevap(a, 1, 10, 0, 30, 10.0);
    cevap(a, 4, 10, 0, 30, 10.0);
    for (auto hesap : {&OgrenciNetleri, &SinifBasarilari}) {
        KayitliIlerleme ilerleme;
        ilerleme.durAdimi = 2; // the second subject's only student, the last one
        EXPECT_EQ(hesap(*db, dersler(), {{u"9"_s, u"A"_s}}, ilerleme, g), Durum::Durduruldu);
        EXPECT_EQ(g.MaxRows(), 0);
    }
}

// The last subject's rows are laid class by class, each class's students let go of once laid: a
// stop there, after a class went, discards the list as well, and a run after it lists every
// student again.
TEST_F(DersNetTest, AStopWhileTheLastSubjectIsLaidDiscardsTheList)
{
    const QList<SinifListesi::Sinif> siniflar = {{u"9"_s, u"A"_s}, {u"10"_s, u"A"_s}};
    for (int i = 1; i <= 4; ++i) {
        const int id = ogrenci(i, u"Ö%1"_s.arg(i), i <= 2 ? u"9"_s : u"10"_s, u"A"_s);
        for (int ders : {1, 4})
            cevap(id, ders, i, 0, 40 - i, double(i));
    }
    KayitliIlerleme tamami;
    ASSERT_EQ(OgrenciNetleri(*db, dersler(), siniflar, tamami, g), Durum::Tamam);
    const QStringList numaralar = kolon(4);
    EXPECT_EQ(numaralar, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    // The last subject's last three students: the first class's last, the second class's two.
    for (int geri = 0; geri < 3; ++geri) {
        SCOPED_TRACE(geri);
        KayitliIlerleme ilerleme;
        ilerleme.durAdimi = tamami.adim - geri;
        EXPECT_EQ(OgrenciNetleri(*db, dersler(), siniflar, ilerleme, g), Durum::Durduruldu);
        EXPECT_EQ(g.MaxRows(), 0);
        KayitliIlerleme yeniden;
        ASSERT_EQ(OgrenciNetleri(*db, dersler(), siniflar, yeniden, g), Durum::Tamam);
        EXPECT_EQ(kolon(4), numaralar);
    }
}

// A class's averages are over its students who take the subject (hold its answer row); a class
// with none of them reads "-", after the numbered classes and without a number; a class stored
// with a Null branch is found; a subject without questions has no percentage.
TEST_F(DersNetTest, ClassSuccessAveragesOverTheStudentsWhoTakeTheSubject)
{
    const int a1 = ogrenci(1, u"A1"_s, u"11"_s, u"A"_s);
    const int a2 = ogrenci(2, u"A2"_s, u"11"_s, u"A"_s);
    ogrenci(3, u"A3"_s, u"11"_s, u"A"_s); // no row: not in the subject's average
    const int n1 = ogrenci(4, u"N1"_s, u"11"_s, QVariant());
    ogrenci(5, u"N2"_s, u"11"_s, QVariant());
    cevap(a1, 1, 10, 2, 28, 9.5);
    cevap(a2, 1, 20, 4, 16, 19.0);
    cevap(n1, 1, 5, 0, 35, 5.0);
    cevap(a1, 2, 10, 0, 0, 10.0); // a subject without questions
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    KayitliIlerleme ilerleme;
    const QList<SeciliDers> d = {{1, {1, u"Türkçe"_s, 40}}, {2, {2, u"Sosyal Bilimler"_s, 0}}};
    ASSERT_EQ(SinifBasarilari(*db, d, siniflar, ilerleme, g), Durum::Tamam);
    ASSERT_EQ(g.MaxRows(), 4);
    EXPECT_EQ(kolon(6), (QStringList{u"11"_s, u"11A"_s, u"11A"_s, u"11"_s}));
    EXPECT_EQ(kolon(13), (QStringList{u"1"_s, u"2"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(kolon(3), (QStringList{u"1"_s, u"2"_s, u"1"_s, QString()}));
    EXPECT_EQ(satir(g, 1).mid(7, 5), (QStringList{u"5.00"_s, u"0.00"_s, u"35.00"_s, u"5.00"_s, u"12.50"_s}));
    EXPECT_EQ(satir(g, 2).mid(7, 5),
              (QStringList{u"15.00"_s, u"3.00"_s, u"22.00"_s, u"14.25"_s, u"35.63"_s}));
    EXPECT_EQ(satir(g, 3).mid(7, 5), (QStringList{u"10.00"_s, u"0.00"_s, u"0.00"_s, u"10.00"_s, u"0.00"_s}));
    EXPECT_EQ(satir(g, 4).mid(7, 5), (QStringList{u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
}

// A class that did not take a test of an LYS exam has no average in its subjects: it stands after
// the class that did, unnumbered and "-", on every page and in the chart (no bar). Each subject's
// page starts at "Sayfa No" 1.
TEST_F(DersNetTest, AnLysClassListLeavesAClassOutOfASubjectNoneOfItsStudentsTakes)
{
    // 12A took only the first session (Matematik), 12B only the fourth (Tarih).
    for (int i = 1; i <= 3; ++i) {
        cevap(ogrenci(i, u"A"_s, u"12"_s, u"A"_s), 5, 20, 4, 16, 19.0 + i);
        cevap(ogrenci(10 + i, u"B"_s, u"12"_s, u"B"_s), 10, 25, 4, 11, 20.0 + i);
    }
    KayitliIlerleme ilerleme;
    const QList<SeciliDers> d = {{1, {5, u"Matematik"_s, 50}}, {6, {10, u"Tarih"_s, 40}}};
    ASSERT_EQ(SinifBasarilari(*db, d, {{u"12"_s, u"A"_s}, {u"12"_s, u"B"_s}}, ilerleme, g), Durum::Tamam);
    QStringList satirlar;
    for (int r = 1; r <= g.MaxRows(); ++r)
        satirlar << satir(g, r).join(u'|');
    EXPECT_EQ(satirlar, (QStringList{u"1|Matematik|1|||12A|50|20.00|4.00|16.00|21.00|42.00|3"_s,
                                     u"1|Matematik||||12B|50|-|-|-|-|-|0"_s,
                                     u"6|Tarih|1|||12B|40|25.00|4.00|11.00|22.00|55.00|3"_s,
                                     u"6|Tarih||||12A|40|-|-|-|-|-|0"_s}));

    arDersNetAnaliziSinif r(g);
    ASSERT_TRUE(r.run());
    expectMatchesReference(r.pages(), u"class_success_list_lys"_s);

    SinifBasarilariniSirala(g);
    int bilesen = 0;
    const BasariGrafigi::Veri v = SinifGrafigi(g, [&bilesen] { return (bilesen += 50) % 255; });
    EXPECT_EQ(v.etiketler, (QStringList{u"Matematik"_s, u"Tarih"_s}));
    ASSERT_EQ(v.seriler.size(), 2);
    EXPECT_EQ(v.seriler[0].ad, u"12A"_s);
    ASSERT_EQ(v.seriler[0].degerler.size(), 2);
    EXPECT_EQ(v.seriler[0].degerler[0], 42.0);
    EXPECT_TRUE(std::isnan(v.seriler[0].degerler[1]));
    EXPECT_TRUE(std::isnan(v.seriler[1].degerler[0]));
    EXPECT_EQ(v.seriler[1].degerler[1], 55.0);
}

TEST_F(DersNetTest, ClassSuccessRoundsTheNetBeforeThePercentage)
{
    // Twenty of the class's 25 students took the subject: the average net is 12.345.
    for (int i = 1; i <= 25; ++i) {
        const int id = ogrenci(i, u"Ö"_s, u"11"_s, u"A"_s);
        if (i <= 20)
            cevap(id, 1, 20, 4, 16, i == 1 ? 246.9 - 19 * 12.0 : 12.0);
    }
    KayitliIlerleme ilerleme;
    ASSERT_EQ(SinifBasarilari(*db, {{1, {1, u"Türkçe"_s, 40}}}, {{u"11"_s, u"A"_s}}, ilerleme, g),
              Durum::Tamam);
    ASSERT_EQ(g.MaxRows(), 1);
    EXPECT_EQ(satir(g, 1), (QStringList{u"1"_s,
                                        u"Türkçe"_s,
                                        u"1"_s,
                                        {},
                                        {},
                                        u"11A"_s,
                                        u"40"_s,
                                        u"20.00"_s,
                                        u"4.00"_s,
                                        u"16.00"_s,
                                        u"12.35"_s,
                                        u"30.88"_s,
                                        u"20"_s}));

    arDersNetAnaliziSinif r(g);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.pages().pages.value(0).item(u"FldYuzdeBasari"_s)->text, u"30.88"_s);
    EXPECT_EQ(r.tag, u"Sınıfların Dersler Bazında % Başarıları"_s);
    expectMatchesReference(r.pages(), u"class_success_list"_s);
}

// The chart order and data: class text, then subject position; one bar set per class.
TEST_F(DersNetTest, ChartRowsAndSeries)
{
    for (const auto &[sinif, sube] : {std::pair{u"9"_s, u"A"_s}, {u"10"_s, u"A"_s}}) {
        const int id = ogrenci(1, u"Ö"_s, sinif, sube);
        cevap(id, 1, 20, 0, 20, 20.0);
        cevap(id, 4, 10, 0, 30, 10.0);
    }
    KayitliIlerleme ilerleme;
    const QList<SeciliDers> d = {{3, {1, u"Türkçe"_s, 40}}, {12, {4, u"Fen Bilimleri"_s, 40}}};
    ASSERT_EQ(SinifBasarilari(*db, d, {{u"9"_s, u"A"_s}, {u"10"_s, u"A"_s}}, ilerleme, g), Durum::Tamam);
    SinifBasarilariniSirala(g);
    QStringList sira;
    for (int r = 1; r <= g.MaxRows(); ++r)
        sira << g.GetText(r, 6) + u"/"_s + g.GetText(r, 1);
    EXPECT_EQ(sira, (QStringList{u"10A/3"_s, u"10A/12"_s, u"9A/3"_s, u"9A/12"_s}));

    int bilesen = 0;
    const BasariGrafigi::Veri v = SinifGrafigi(g, [&bilesen] { return (bilesen += 50) % 255; });
    EXPECT_EQ(v.baslik, u"Derslerin Sınıflara Göre Net Yüzde Başarı Grafiği"_s);
    EXPECT_EQ(v.etiketler, (QStringList{u"Türkçe"_s, u"Fen Bilimleri"_s}));
    ASSERT_EQ(v.seriler.size(), 2);
    EXPECT_EQ(v.seriler[0].ad, u"10A"_s);
    EXPECT_EQ(v.seriler[0].degerler, (QList<double>{50.0, 25.0}));
    EXPECT_EQ(v.seriler[1].renk, QColor(200, 250, 45));

    arDersNetAnaliziSinifGrafik r({QImage(1000, 500, QImage::Format_RGB32)});
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.pages().count(), 1);
    EXPECT_EQ(r.pageSettings.orientation, PageOrientation::Landscape);
}

// The success scale is 0-100 with a line every 10; a negative net (or a value above 100) moves
// its end out to the next whole ten, so that no bar is cut off.
TEST(BasariGrafigiOlcekTest, ScaleTakesInEveryValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        QList<double> degerler;
        double enKucuk, enBuyuk;
        int bolum;
    } cases[] = {
        {{}, 0, 100, 10},           {{0, 55.5, 100}, 0, 100, 10},
        {{-0.5, 20}, -10, 100, 11}, {{-12.5, -40, 50}, -40, 100, 14},
        {{112}, 0, 120, 12},        {{nan, -3}, -10, 100, 11},
    };
    for (const auto &c : cases) {
        BasariGrafigi::Veri v;
        v.seriler.append({u"10A"_s, c.degerler, Qt::red});
        v.seriler.append({u"10B"_s, {30}, Qt::blue});
        const BasariGrafigi::Olcek o = BasariGrafigi::DegerOlcegi(v);
        EXPECT_EQ(o.enKucuk, c.enKucuk) << c.degerler.size();
        EXPECT_EQ(o.enBuyuk, c.enBuyuk);
        EXPECT_EQ(o.bolum, c.bolum);
    }
}

// Apostrophes in class texts are bound: the class is listed and computed.
TEST_F(DersNetTest, AnApostropheInAClassIsJustAText)
{
    const int id = ogrenci(1, u"Ö"_s, u"9"_s, u"'A"_s);
    cevap(id, 1, 20, 0, 20, 20.0);
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    ASSERT_EQ(siniflar.size(), 1);
    KayitliIlerleme ilerleme;
    ASSERT_EQ(SinifBasarilari(*db, {{1, {1, u"Türkçe"_s, 40}}}, siniflar, ilerleme, g), Durum::Tamam);
    EXPECT_EQ(g.GetText(1, 6), u"9'A"_s);
    EXPECT_EQ(g.GetText(1, 11), u"20.00"_s);
}

namespace {

// The subject lists with the longest names a school stores: a class of fifteen letters, a
// student of two given names and a long surname. No text is cut, none runs into another, none
// prints smaller than a report ever prints. The centred class printed "2SÖZELDELT" and
// "JNSABAHGR" on every row while "Adı Soyadı" had room.
TEST_F(DersNetTest, SubjectListsPrintTheLongestNamesWhole)
{
    const QList<SinifListesi::Sinif> siniflar = {{u"MEZUNAKŞAM"_s, u"GRUBU"_s}, {u"10ANADOLU"_s, u"FEN"_s}};
    const int a = ogrenci(123456, u"MUHAMMED ABDÜLKADİR YILDIRIMOĞLU"_s, u"MEZUNAKŞAM"_s, u"GRUBU"_s);
    const int b = ogrenci(2, u"Can"_s, u"10ANADOLU"_s, u"FEN"_s);
    for (int ders : {1, 4}) {
        cevap(a, ders, 10, 0, 30, 10.0);
        cevap(b, ders, 12, 0, 28, 12.0);
    }
    KayitliIlerleme ilerleme;
    ASSERT_EQ(OgrenciNetleri(*db, dersler(), siniflar, ilerleme, g), Durum::Tamam);
    for (const ListeTuru tur : {ListeTuru::GenelOgrenci, ListeTuru::SinifOgrenci}) {
        ASSERT_TRUE(OgrenciNetleriniSirala(g, tur, ilerleme));
        std::unique_ptr<Report> r;
        if (tur == ListeTuru::GenelOgrenci)
            r = std::make_unique<arDersNetleriOgrenci>(g);
        else
            r = std::make_unique<arDersNetleriSinif>(g);
        SCOPED_TRACE(r->name().toStdString());
        ASSERT_TRUE(r->run());
        const QStringList hatalar = yazimHatalari(r->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        // Its columns measured in the run beforehand (a counted step, every printed column's
        // rows): the same pages.
        std::unique_ptr<IzgaraRaporu> olculen;
        if (tur == ListeTuru::GenelOgrenci)
            olculen = std::make_unique<arDersNetleriOgrenci>(g);
        else
            olculen = std::make_unique<arDersNetleriSinif>(g);
        KayitliIlerleme olcum;
        ASSERT_TRUE(olculen->sutunlariOlc(olcum));
        ASSERT_EQ(olcum.toplamlar.size(), 1);
        EXPECT_EQ(olcum.toplamlar[0] % g.MaxRows(), 0);
        EXPECT_EQ(olcum.bitenler[0].last(), olcum.toplamlar[0]);
        ASSERT_TRUE(olculen->run());
        EXPECT_EQ(olculen->pages().dump(), r->pages().dump());
    }
}

} // namespace
