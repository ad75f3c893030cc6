// The three runs over small exam files: founding, matching, the add flag, missing and unreadable
// files, the stop, and the values each run leaves after averaging.

#include "OrtalamaFixture.h"
#include "SaatliIlerleme.h"
#include "SqlSaati.h"

#include "core/SpreadModel.h"

#include <QFile>

using namespace Qt::StringLiterals;
using namespace PuanOrtalama;

namespace {

// Column texts of every row.
QStringList kolon(const SpreadModel &g, int c)
{
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r)
        out << g.GetText(r, c);
    return out;
}

const QString kTamam = u"Hesaplama İşlemi Tamamlandı. 'Yazdır' Butonu İle Listeyi Yazdırabilirsiniz."_s;
const QString kBulunamadi =
    u"Hesaplama İşlemi Tamamlandı, Fakat Seçimlere Uygun Öğrenci Bulunamadı. Seçimleri "
    "Değiştirerek Tekrar Hesaplama Yapınız."_s;

class OrtalamaHesabiTest : public OrtalamaTest
{
protected:
    SpreadModel g;
    KayitliIlerleme ilerleme;
};

TEST_F(OrtalamaHesabiTest, AverageScoresOverTheExamsInWhichEachStudentWasFound)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"Ekim"_s);
    const Sinav c = sinav(u"Eylül"_s);
    const int ali[] = {ogrenci(a, 12, u"Ali"_s, u"Kaya"_s, u"111"_s),
                       ogrenci(b, 12, u"Ali"_s, u"Kaya"_s, u"111"_s),
                       ogrenci(c, 12, u"Ali"_s, u"Kaya"_s, u"111"_s)};
    const double ygs1[] = {320, 321, 320};
    const Sinav sinavlar[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        puan(sinavlar[i], ali[i], 1, ygs1[i]);
        puan(sinavlar[i], ali[i], 2, 200.5);
    }
    // Found in every exam, but the last gave no score rows: the average falls.
    const int veli[] = {ogrenci(a, 7, u"Veli"_s, u"Su"_s, u"222"_s),
                        ogrenci(b, 7, u"Veli"_s, u"Su"_s, u"222"_s)};
    puan(a, veli[0], 1, 300);
    puan(b, veli[1], 1, 300);
    ogrenci(c, 7, u"Veli"_s, u"Su"_s, u"222"_s);
    // A newcomer of the second exam, found again in the third.
    puan(b, ogrenci(b, 3, u"Cem"_s, u"Öz"_s, u"333"_s), 1, 250);
    puan(c, ogrenci(c, 3, u"Cem"_s, u"Öz"_s, u"333"_s), 1, 270);
    // Another class is not read.
    ogrenci(b, 9, u"Efe"_s, u"Ak"_s, u"999"_s, u"10"_s, u"B"_s);

    PuanTablosuKur(g);
    const Sonuc s = OrtalamaPuanHesapla(girdi({a, b, c}), ilerleme, g);
    EXPECT_FALSE(s.durduruldu);
    EXPECT_TRUE(s.okunamayanlar.isEmpty());
    EXPECT_FALSE(ilerleme.acik);
    // The founding exam's students in number order, then the newcomer.
    EXPECT_EQ(kolon(g, 1), (QStringList{u"222"_s, u"111"_s, u"333"_s}));
    EXPECT_EQ(kolon(g, 5), (QStringList{u"10A"_s, u"10A"_s, u"10A"_s}));
    EXPECT_EQ(kolon(g, 6), (QStringList{u"3"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(kolon(g, 7), (QStringList{u"200.000"_s, u"320.333"_s, u"260.000"_s}));
    EXPECT_EQ(kolon(g, 8), (QStringList{u"0.000"_s, u"200.500"_s, u"0.000"_s}));
    EXPECT_EQ(kolon(g, 13), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(kolon(g, 19), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(KapanisMesaji(s, g.MaxRows() > 0), kTamam);
    EXPECT_TRUE(ilerleme.aciklamalar.contains(
        u"Ekim 10A sınıfnın öğrencilerin bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz."_s));

    // Without the all-students tick the newcomer stays out.
    OrtalamaPuanHesapla(girdi({a, b, c}, Esleme::TcKimlik, false), ilerleme, g);
    EXPECT_EQ(kolon(g, 1), (QStringList{u"222"_s, u"111"_s}));
}

TEST_F(OrtalamaHesabiTest, OnceClearedTheAddFlagStaysClearedForTheRestOfTheRun)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    const Sinav c = sinav(u"C"_s);
    ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    ogrenci(b, 2, u"Can"_s, u"Er"_s, u"222"_s);
    ogrenci(c, 3, u"Cem"_s, u"Öz"_s, u"333"_s);
    Girdi gi = girdi({a, b, c});
    QList<bool> yanitlar; // the all-students tick after each exam
    gi.tumOgrenciler = [&yanitlar] { return yanitlar.takeFirst(); };
    yanitlar = {false, true, true}; // unticked after the first exam, ticked again after the second
    OrtalamaPuanHesapla(gi, ilerleme, g);
    EXPECT_EQ(kolon(g, 1), QStringList{u"111"_s});
    yanitlar = {true, false, true};
    OrtalamaPuanHesapla(gi, ilerleme, g);
    EXPECT_EQ(kolon(g, 1), (QStringList{u"111"_s, u"222"_s}));
}

// The averages find a student of one exam in another by the one rule of core/OgrenciEsleme: a
// stand-in identity number (the student number of a sheet read without one) never matches on its
// own, so two children numbered 45 stay two rows; a real one meets a sheet without one of the
// same number and names in either order; names compare without regard to Turkish case and blanks,
// never across plain and Turkish letters.
TEST_F(OrtalamaHesabiTest, MatchingFollowsTheOneSymmetricRule)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    const QString tc = u"12345678950"_s;
    const struct
    {
        Esleme esleme;
        QVariant numara1, ad1, soyad1, tc1;
        QVariant numara2, ad2, soyad2, tc2;
        bool eslesir;
    } durumlar[] = {
        {Esleme::TcKimlik, 45, u"Ali"_s, u"Kaya"_s, u"45"_s, 45, u"Veli"_s, u"Demir"_s, u"45"_s, false},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, u"111"_s, 2, u"Can"_s, u"Er"_s, u"111"_s, false},
        {Esleme::TcKimlik, 45, u"Ali"_s, u"Kaya"_s, u"45"_s, 45, u"ALİ"_s, u"KAYA"_s, u"45"_s, true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, tc, 2, u"Can"_s, u"Er"_s, tc, true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, tc, 1, u"Ali"_s, u"Kaya"_s, QString(tc + u" "_s), true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, u""_s, 1, u"Ali"_s, u"Kaya"_s, u""_s, true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, QVariant(), 2, u"Ali"_s, u"Kaya"_s, QVariant(), false},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, tc, 1, u"Ali"_s, u"Kaya"_s, u"10000000146"_s, false},
        // A real identity number in one exam and none (or a placeholder) in the other: the same
        // child, whichever exam comes first.
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, tc, 1, u"ALİ"_s, u"KAYA"_s, u"1"_s, true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, u"1"_s, 1, u"ALİ"_s, u"KAYA"_s, tc, true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, u"11111111111"_s, 1, u"Ali"_s, u"Kaya"_s, tc, true},
        {Esleme::TcKimlik, 1, u"Ali"_s, u"Kaya"_s, u"11111111111"_s, 2, u"Can"_s, u"Er"_s, u"11111111111"_s,
         false},
        {Esleme::AdSoyad, 1, u"Ayşe  Nur"_s, u"Kaya"_s, u"1"_s, 1, u"AYŞE NUR"_s, u"Kaya"_s, u"1"_s, true},
        {Esleme::Numara, 5, u"Ali"_s, u"Kaya"_s, u"1"_s, 5, u"X"_s, u"Y"_s, u"2"_s, true},
        {Esleme::Numara, 0, u"Ali"_s, u"Kaya"_s, u"1"_s, 0, u"Ali"_s, u"Kaya"_s, u"1"_s, false},
        {Esleme::AdSoyad, 1, u"ali"_s, u"Kaya"_s, u"1"_s, 1, u"ALİ"_s, u"Kaya"_s, u"1"_s, true},
        {Esleme::AdSoyad, 1, u"ılgaz"_s, u"Kaya"_s, u"1"_s, 1, u"ILGAZ"_s, u"Kaya"_s, u"1"_s, true},
        {Esleme::AdSoyad, 1, u"Ali "_s, u"Kaya"_s, u"1"_s, 1, u"Ali"_s, u"Kaya"_s, u"1"_s, true},
        {Esleme::AdSoyad, 1, u"Işık"_s, u"Kaya"_s, u"1"_s, 1, u"Isik"_s, u"Kaya"_s, u"1"_s, false},
        {Esleme::AdSoyad, 1, u"Ali"_s, u"Kaya"_s, u"1"_s, 9, u"Ali"_s, u"Kaya"_s, u"2"_s, true},
        {Esleme::AdSoyad, 1, u" "_s, u" "_s, u"1"_s, 2, u" "_s, u" "_s, u"2"_s, false},
        {Esleme::AdSoyad, 1, u""_s, u"Kaya"_s, u"1"_s, 2, u""_s, u"Kaya"_s, u"2"_s, false},
        {Esleme::NumaraAdSoyad, 5, u"Ali"_s, u"Kaya"_s, u"1"_s, 6, u"Ali"_s, u"Kaya"_s, u"1"_s, false},
        {Esleme::NumaraAdSoyad, 5, u"Ali"_s, u"Kaya"_s, u"1"_s, 5, u"Ali"_s, u"Kaya"_s, u"2"_s, true},
        {Esleme::NumaraAdSoyad, 0, u"Ali"_s, u"Kaya"_s, u"1"_s, 0, u"Ali"_s, u"Kaya"_s, u"1"_s, false},
    };
    int n = 0;
    for (const auto &d : durumlar) {
        SCOPED_TRACE(++n);
        for (const Sinav &s : {a, b})
            ASSERT_TRUE(db(s).exec(u"DELETE FROM Ogrenciler"_s));
        ogrenci(a, d.numara1, d.ad1, d.soyad1, d.tc1);
        ogrenci(b, d.numara2, d.ad2, d.soyad2, d.tc2);
        OrtalamaPuanHesapla(girdi({a, b}, d.esleme, false), ilerleme, g);
        ASSERT_EQ(g.MaxRows(), 1);
        EXPECT_EQ(g.GetText(1, 6), d.eslesir ? u"2"_s : u"1"_s);
    }

    // Two founding rows with one identity number: it tells neither child, so the later exam
    // joins neither of them.
    for (const Sinav &s : {a, b})
        ASSERT_TRUE(db(s).exec(u"DELETE FROM Ogrenciler"_s));
    ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, tc);
    ogrenci(a, 2, u"Ali"_s, u"Kaya"_s, tc);
    ogrenci(b, 1, u"Ali"_s, u"Kaya"_s, tc);
    OrtalamaPuanHesapla(girdi({a, b}), ilerleme, g);
    EXPECT_EQ(kolon(g, 6), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
}

// Two students of one exam are never one person. Under the name key a name that several students
// of an exam carry (also one in a class that is not ticked) matches nothing in that exam: each
// such student stands in a row of its own, or stays out without the all-students tick, and the
// closing box says so. Under any key a row takes at most one student of an exam, so no exam count
// passes the number of exams ticked.
TEST_F(OrtalamaHesabiTest, NamesakesOfOneExamAreNeverAveragedTogether)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    const struct
    {
        Sinav sinav;
        int numara;
        QString ad, tc, sube;
        double puan;
    } kayitlar[] = {
        {a, 1, u"Ali"_s, u"111"_s, u"A"_s, 300},   {a, 2, u"Ali"_s, u"222"_s, u"A"_s, 400},
        {a, 3, u"Veli"_s, u"333"_s, u"A"_s, 200},  {a, 5, u"Deniz"_s, u"555"_s, u"A"_s, 100},
        {b, 1, u"Ali"_s, u"111"_s, u"A"_s, 310},   {b, 2, u"Ali"_s, u"222"_s, u"A"_s, 410},
        {b, 3, u"Veli"_s, u"333"_s, u"A"_s, 220},  {b, 5, u"Deniz"_s, u"555"_s, u"A"_s, 120},
        {b, 6, u"Deniz"_s, u"666"_s, u"B"_s, 999},
    };
    for (const auto &k : kayitlar)
        puan(k.sinav, ogrenci(k.sinav, k.numara, k.ad, u"Kaya"_s, k.tc, u"10"_s, k.sube), 1, k.puan);

    const struct
    {
        const char *ne;
        Esleme esleme;
        bool tumu;
        QStringList tc, sayi, ortalama;
        int ayri, disarida;
    } durumlar[] = {
        {"name key, all students",
         Esleme::AdSoyad,
         true,
         {u"111"_s, u"222"_s, u"333"_s, u"555"_s, u"111"_s, u"222"_s, u"555"_s},
         {u"1"_s, u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s},
         {u"300.000"_s, u"400.000"_s, u"210.000"_s, u"100.000"_s, u"310.000"_s, u"410.000"_s, u"120.000"_s},
         5,
         0},
        {"name key, founding students only",
         Esleme::AdSoyad,
         false,
         {u"111"_s, u"222"_s, u"333"_s, u"555"_s},
         {u"1"_s, u"1"_s, u"2"_s, u"1"_s},
         {u"300.000"_s, u"400.000"_s, u"210.000"_s, u"100.000"_s},
         2,
         3},
        {"number and name key",
         Esleme::NumaraAdSoyad,
         false,
         {u"111"_s, u"222"_s, u"333"_s, u"555"_s},
         {u"2"_s, u"2"_s, u"2"_s, u"2"_s},
         {u"305.000"_s, u"405.000"_s, u"210.000"_s, u"110.000"_s},
         0,
         0},
        {"identity key",
         Esleme::TcKimlik,
         false,
         {u"111"_s, u"222"_s, u"333"_s, u"555"_s},
         {u"2"_s, u"2"_s, u"2"_s, u"2"_s},
         {u"305.000"_s, u"405.000"_s, u"210.000"_s, u"110.000"_s},
         0,
         0},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        const Sonuc s = OrtalamaPuanHesapla(girdi({a, b}, d.esleme, d.tumu), ilerleme, g);
        EXPECT_EQ(kolon(g, 1), d.tc);
        EXPECT_EQ(kolon(g, 6), d.sayi);
        EXPECT_EQ(kolon(g, 7), d.ortalama);
        EXPECT_EQ(s.ayriSatir, d.ayri);
        EXPECT_EQ(s.disaridaKalan, d.disarida);
        EXPECT_EQ(
            KapanisMesaji(s, true),
            d.ayri + d.disarida == 0
                ? kTamam
                : kTamam
                      + u"\r\nAynı sınavda adı ve soyadı aynı olan öğrenciler sınavlar arasında "
                        "eşleştirilmedi (ayrı satırda listelenen: %1, listeye alınmayan: %2)."_s.arg(d.ayri)
                            .arg(d.disarida));
    }

    // The nets run keeps the namesakes apart the same way.
    OrtalamaNetHesapla(girdi({a, b}, Esleme::AdSoyad, false), {u"A"_s, u"B"_s, u"C"_s, u"D"_s}, ilerleme, g);
    EXPECT_EQ(kolon(g, 6), (QStringList{u"1"_s, u"1"_s, u"2"_s, u"1"_s}));

    // One identity number twice in a later exam: the row takes the first, the second is a row of
    // its own.
    for (const Sinav &s : {a, b})
        ASSERT_TRUE(db(s).exec(u"DELETE FROM Ogrenciler"_s));
    ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"77777777777"_s);
    ogrenci(b, 1, u"Ali"_s, u"Kaya"_s, u"77777777777"_s);
    ogrenci(b, 2, u"Can"_s, u"Er"_s, u"77777777777"_s);
    OrtalamaPuanHesapla(girdi({a, b}), ilerleme, g);
    EXPECT_EQ(kolon(g, 3), (QStringList{u"Ali"_s, u"Can"_s}));
    EXPECT_EQ(kolon(g, 6), (QStringList{u"2"_s, u"1"_s}));
}

TEST_F(OrtalamaHesabiTest, NoClassOrAMissingFoundingFileFindsNobody)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    ogrenci(b, 2, u"Can"_s, u"Er"_s, u"222"_s);

    Girdi sinifsiz = girdi({a, b});
    sinifsiz.siniflar.clear();
    Sonuc s = OrtalamaPuanHesapla(sinifsiz, ilerleme, g);
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(KapanisMesaji(s, false), kBulunamadi);

    // An exam of the year whose file is not there takes the founding place all the same.
    const Sinav yok{2011, u"Dosyasız"_s, QDate(2011, 9, 5), addExam(2011, 50, 1, QDate(2011, 9, 5))};
    s = OrtalamaPuanHesapla(girdi({yok, a, b}, Esleme::TcKimlik, false), ilerleme, g);
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_TRUE(s.okunamayanlar.isEmpty()); // passed over silently
    EXPECT_EQ(KapanisMesaji(s, false), kBulunamadi);
    IlkSonKarsilastir(girdi({yok, a, b}), ilerleme, g);
    EXPECT_EQ(g.MaxRows(), 0);
    OrtalamaPuanHesapla(girdi({yok, a, b}), ilerleme, g);
    EXPECT_EQ(kolon(g, 1), (QStringList{u"111"_s, u"222"_s}));
    EXPECT_FALSE(QFile::exists(KorvenModule::SinavMDBYolu(yok.sinavID, 2011))); // never created
}

TEST_F(OrtalamaHesabiTest, AStopEmptiesTheTableAndClosesTheProgressWindow)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    for (int i = 1; i <= 3; ++i) {
        ogrenci(a, i, u"Ali"_s, u"Kaya"_s, QString::number(i));
        ogrenci(b, i, u"Ali"_s, u"Kaya"_s, QString::number(i));
    }
    ilerleme.durAdimi = 5; // the second student of the second exam
    for (int mod = 0; mod < 3; ++mod) {
        ilerleme.adim = 0;
        const Sonuc s =
            mod == 0 ? OrtalamaPuanHesapla(girdi({a, b}), ilerleme, g)
            : mod == 1
                ? IlkSonKarsilastir(girdi({a, b}), ilerleme, g)
                : OrtalamaNetHesapla(girdi({a, b}), {u"TÜR"_s, u"MAT"_s, u"MAT1"_s, u"FEN"_s}, ilerleme, g);
        EXPECT_TRUE(s.durduruldu);
        EXPECT_EQ(g.MaxRows(), 0);
        EXPECT_EQ(KapanisMesaji(s, false), QString());
        EXPECT_FALSE(ilerleme.acik);
    }
}

// The rows are founded class by class, each class by number as a class's own statement ordering
// "Numara" reads it: no number first, a number stored as text after the numbers, equal numbers
// by OgrenciID.
TEST_F(OrtalamaHesabiTest, RowsAreFoundedClassByClassInTheOrderOfTheirNumbers)
{
    const Sinav a = aktif();
    const QVariant yok;
    const struct
    {
        QVariant numara;
        QString tc, sube;
    } ogrenciler[] = {{12, u"12A"_s, u"A"_s}, {3, u"3B"_s, u"B"_s}, {u"x9"_s, u"x9A"_s, u"A"_s},
                      {yok, u"-A"_s, u"A"_s}, {3, u"3A"_s, u"A"_s}, {2.5, u"2.5A"_s, u"A"_s},
                      {3, u"3A2"_s, u"A"_s},  {1, u"1B"_s, u"B"_s}};
    for (const auto &o : ogrenciler)
        ogrenci(a, o.numara, u"Ali"_s, u"Kaya"_s, o.tc, u"10"_s, o.sube);
    Girdi gi = girdi({a});
    gi.siniflar.append(SinifListesi::Sinif{u"10"_s, u"B"_s, 0});
    OrtalamaPuanHesapla(gi, ilerleme, g);
    EXPECT_EQ(kolon(g, SutunTCKimlik),
              (QStringList{u"-A"_s, u"2.5A"_s, u"3A"_s, u"3A2"_s, u"12A"_s, u"x9A"_s, u"1B"_s, u"3B"_s}));
}

// On a clock where every row SQLite gives is a millisecond of work (a thousand times its cost),
// the run tells an item every few rows: the ticked classes' students are told row by row as one
// statement reads them (a class's own statement, ordering by number, gave its rows untold). A
// stop asked there ends the run at once with no table.
TEST_F(OrtalamaHesabiTest, TheClassesStudentsAreToldRowByRowAndAStopThereEndsTheRun)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    for (const Sinav &s : {a, b}) {
        ASSERT_TRUE(db(s).write([&] {
            bool ok = true;
            for (int i = 1; ok && i <= 300; ++i) {
                ok = db(s).exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo) VALUES "
                                "(?, 'Ali', 'Kaya', '10', ?, ?)"_s,
                                {301 - i, i % 3 ? u"A"_s : u"B"_s, QString::number(1000 + i)});
                const qint64 id = db(s).lastInsertId();
                ok = ok
                     && db(s).exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 0, 0)"_s, {id})
                     && db(s).exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s,
                                   {id});
            }
            return ok;
        }));
        sonuclariKaydet(db(s));
    }
    Girdi gi = girdi({a, b});
    gi.siniflar.append(SinifListesi::Sinif{u"10"_s, u"B"_s, 0});
    SahteSaat saat;
    const SqlSaati sql(saat);
    SaatliIlerleme butun(saat);
    ASSERT_FALSE(OrtalamaPuanHesapla(gi, butun, g).durduruldu);
    ASSERT_EQ(g.MaxRows(), 300);
    EXPECT_LE(butun.enUzunAra(), 100) << butun.anlar.size() << " items";

    // The first exam's first step reads its state, values and students, the students last: one
    // item a row and one a class.
    const int okuma = int(butun.bitenler.first().size());
    ASSERT_GT(okuma, 302);
    SaatliIlerleme ilerleme(saat);
    ilerleme.durAdimi = okuma - 150;
    const Sonuc s = OrtalamaPuanHesapla(gi, ilerleme, g);
    EXPECT_TRUE(s.durduruldu);
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_FALSE(ilerleme.acik);
    ASSERT_GE(ilerleme.durdugu, 0);
    EXPECT_LE(saat.ms - ilerleme.durdugu, 2);
}

TEST_F(OrtalamaHesabiTest, AnExamWhoseReadingFailsHalfwayAddsNothingAndIsNamed)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"Bozuk"_s);
    const Sinav c = sinav(u"Sağlam"_s);
    for (const Sinav &s : {a, b, c}) {
        puan(s, ogrenci(s, 1, u"Ali"_s, u"Kaya"_s, u"111"_s, u"10"_s, u"A"_s), 1, 300);
        ogrenci(s, 2, u"Can"_s, u"Er"_s, u"222"_s, u"10"_s, u"B"_s);
    }
    // Exam B's student list fails at its second class, after the first was collected.
    ASSERT_TRUE(db(b).execScript(
        u"ALTER TABLE Ogrenciler RENAME TO O2; CREATE VIEW Ogrenciler AS SELECT OgrenciID, Numara, Ad, "
        u"Soyad, "
        "CASE WHEN Sube = 'B' THEN json('x') ELSE TCKimlikNo END AS TCKimlikNo, Sinif, Sube FROM O2"_s));
    // Its results stand as the exam is now: only the reading fails.
    sonuclariKaydet(db(b));
    Girdi gi = girdi({a, b, c});
    gi.siniflar.append(SinifListesi::Sinif{u"10"_s, u"B"_s, 0});
    const Sonuc s = OrtalamaPuanHesapla(gi, ilerleme, g);
    EXPECT_EQ(s.okunamayanlar, QStringList{u"Bozuk"_s});
    EXPECT_FALSE(ilerleme.acik);
    EXPECT_EQ(kolon(g, 6), (QStringList{u"2"_s, u"2"_s}));
    EXPECT_EQ(g.GetText(1, 7), u"300.000"_s);
    EXPECT_EQ(KapanisMesaji(s, true), kTamam + u"\r\nOkunamayan sınavlar: Bozuk"_s);

    // A file that is no database at all.
    QFile f(KorvenModule::SinavMDBYolu(c.sinavID, 2011));
    m_dbler.erase(c.sinavID);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a database");
    f.close();
    const Sonuc s2 = OrtalamaPuanHesapla(girdi({a, c}), ilerleme, g);
    EXPECT_EQ(s2.okunamayanlar, QStringList{u"Sağlam"_s});
    EXPECT_EQ(kolon(g, 6), QStringList{u"1"_s});
}

TEST_F(OrtalamaHesabiTest, FirstVersusRestSetsTheFirstExamBesideTheAverageOfTheOthers)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    const Sinav c = sinav(u"C"_s);
    const int ali = ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    puan(a, ali, 1, 330);
    puan(b, ogrenci(b, 1, u"Ali"_s, u"Kaya"_s, u"111"_s), 1, 300);
    puan(c, ogrenci(c, 1, u"Ali"_s, u"Kaya"_s, u"111"_s), 1, 320);
    puan(a, ogrenci(a, 2, u"Veli"_s, u"Su"_s, u"222"_s), 1, 250); // in no later exam
    puan(b, ogrenci(b, 3, u"Cem"_s, u"Öz"_s, u"333"_s), 1, 400);  // in no first exam

    const Sonuc s = IlkSonKarsilastir(girdi({a, b, c}, Esleme::TcKimlik, true), ilerleme, g);
    EXPECT_FALSE(s.durduruldu);
    EXPECT_EQ(kolon(g, 1), (QStringList{u"111"_s, u"222"_s}));
    EXPECT_EQ(kolon(g, 6), (QStringList{u"2"_s, u"0"_s}));
    EXPECT_EQ(kolon(g, 7), (QStringList{u"330.000"_s, u"250.000"_s}));
    EXPECT_EQ(kolon(g, 8), (QStringList{u"0.000"_s, u"0.000"_s}));
    EXPECT_EQ(kolon(g, 19), (QStringList{u"310.000"_s, QString()}));
    EXPECT_EQ(kolon(g, 20), (QStringList{QString(), QString()})); // no later score row of that type
    for (int c2 = 13; c2 <= 18; ++c2)
        EXPECT_EQ(kolon(g, c2), (QStringList{QString(), QString()})) << c2;
}

TEST_F(OrtalamaHesabiTest, AverageNetsPerSubjectOverTheExamsInWhichTheStudentWasFound)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"B"_s);
    const int ali[] = {ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"111"_s),
                       ogrenci(b, 1, u"Ali"_s, u"Kaya"_s, u"111"_s)};
    cevap(a, ali[0], 1, 10, 4, 9.0);
    cevap(b, ali[1], 1, 12, 8, 10.0);
    cevap(b, ali[1], 2, 5, 2, 4.5);    // a subject in one of the two exams
    cevap(a, ali[0], 201, 3, 1, 2.75); // a sub-subject in its own columns
    cevap(b, ali[1], 201, 0, 0, 0.0);
    const QStringList kodlar{u"TÜR"_s, u"MAT"_s, u"MAT1"_s, u"FEN"_s};

    OrtalamaNetHesapla(girdi({a, b}), kodlar, ilerleme, g);
    EXPECT_EQ(g.MaxCols(), 18);
    EXPECT_EQ(g.GetHeaderText(1, 13), u"MAT1"_s);
    EXPECT_EQ(g.GetHeaderText(2, 14), u"Y"_s);
    ASSERT_EQ(g.MaxRows(), 1);
    const char16_t *beklenen[] = {u"11.00", u"6.00", u"9.50", u"2.50", u"1.00", u"2.25",
                                  u"1.50",  u"0.50", u"1.38", u"",     u"",     u""};
    for (int c = 7; c <= 18; ++c)
        EXPECT_EQ(g.GetText(1, c), QString::fromUtf16(beklenen[c - 7])) << c;

    // One exam: the stored counts as they are, averaged by 1.
    OrtalamaNetHesapla(girdi({a}), kodlar, ilerleme, g);
    EXPECT_EQ(g.GetText(1, 7), u"10.00"_s);
    EXPECT_EQ(g.GetText(1, 9), u"9.00"_s);
    EXPECT_EQ(g.GetText(1, 10), QString());
}

// Each exam is read by its own state: an exam never scored, or whose results a change made old,
// adds nobody and no value and is named; students of a scored exam whose sheets changed since its
// scoring are left out of that exam alone.
TEST_F(OrtalamaHesabiTest, AnExamNotScoredOrWithOldResultsIsNamedAndLeftOut)
{
    enum class Hal { Eski, Puanlanmamis };
    struct Vaka
    {
        const char *ad;
        Hal hal;
        bool net;
        QString satir;
    };
    const QString eskiSatir =
        u"Sonuçları güncel olmadığı için (cevap anahtarı veya puan hesaplamasının okuduğu "
        u"bilgiler son puan hesaplamasından sonra değişti) alınmayan sınavlar: Ekim"_s;
    const QString puansizSatir = u"Puanları henüz hesaplanmadığı için alınmayan sınavlar: Ekim"_s;
    const Vaka vakalar[] = {
        {"old, scores", Hal::Eski, false, eskiSatir},
        {"old, nets", Hal::Eski, true, eskiSatir},
        {"never scored, scores", Hal::Puanlanmamis, false, puansizSatir},
        {"never scored, nets", Hal::Puanlanmamis, true, puansizSatir},
    };
    const Sinav a = aktif();
    const Sinav b = sinav(u"Ekim"_s);
    const int aliA = ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    const int veliA = ogrenci(a, 2, u"Veli"_s, u"Su"_s, u"222"_s);
    puan(a, aliA, 1, 104.269);
    puan(a, veliA, 1, 300);
    cevap(a, aliA, 1, 10, 4, 9.0);
    cevap(a, veliA, 1, 12, 0, 12.0);
    const int aliB = ogrenci(b, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    const int veliB = ogrenci(b, 2, u"Veli"_s, u"Su"_s, u"222"_s);
    const int zeynep = ogrenci(b, 3, u"Zeynep"_s, u"Ay"_s, u"333"_s);
    for (const Vaka &v : vakalar) {
        SCOPED_TRACE(v.ad);
        ASSERT_TRUE(db(b).exec(u"DELETE FROM Puanlar"_s) && db(b).exec(u"DELETE FROM Cevaplar"_s)
                    && db(b).exec(u"DELETE FROM GenelDegerler WHERE AlanID = 3001"_s));
        for (int id : {aliB, veliB, zeynep}) {
            if (v.hal == Hal::Eski) {
                puan(b, id, 1, 500);
                cevap(b, id, 1, 20, 0, 20.0);
            } else {
                cevap(b, id, 1, QVariant(), QVariant(), QVariant());
            }
        }
        if (v.hal == Hal::Eski) {
            ASSERT_TRUE(db(b).exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, "
                                   u"'Sonuçlar Eski', '-1')"_s));
        }
        PuanTablosuKur(g); // a nets run builds its own head
        const Sonuc s =
            v.net ? OrtalamaNetHesapla(girdi({a, b}), {u"TÜR"_s, u"MAT"_s, u"MAT1"_s, u"FEN"_s}, ilerleme, g)
                  : OrtalamaPuanHesapla(girdi({a, b}), ilerleme, g);
        // Exam 2's own student is not listed, and the two found in both count one exam each.
        EXPECT_EQ(kolon(g, 1), (QStringList{u"111"_s, u"222"_s}));
        EXPECT_EQ(kolon(g, 6), (QStringList{u"1"_s, u"1"_s}));
        if (v.net) {
            EXPECT_EQ(kolon(g, 9), (QStringList{u"9.00"_s, u"12.00"_s}));
        } else {
            EXPECT_EQ(kolon(g, 7), (QStringList{u"104.269"_s, u"300.000"_s}));
        }
        EXPECT_EQ(KapanisMesaji(s, true), kTamam + u"\r\n"_s + v.satir);
    }

    // Left out as the first exam, it founds nothing: the next exam read founds the rows.
    PuanTablosuKur(g);
    const Sonuc s = OrtalamaPuanHesapla(girdi({b, a}), ilerleme, g);
    EXPECT_EQ(kolon(g, 1), (QStringList{u"111"_s, u"222"_s}));
    EXPECT_EQ(kolon(g, 7), (QStringList{u"104.269"_s, u"300.000"_s}));
    EXPECT_EQ(s.okuma.puanlanmamislar(), QStringList{u"Ekim"_s});

    // A scored exam whose student's sheet changed since: he is left out of that exam only.
    ASSERT_TRUE(db(b).exec(u"DELETE FROM Cevaplar"_s));
    for (int id : {aliB, veliB, zeynep}) {
        puan(b, id, 1, 500);
        cevap(b, id, 1, 20, 0, id == veliB ? QVariant() : QVariant(20.0));
    }
    ASSERT_TRUE(db(b).exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {veliB}));
    PuanTablosuKur(g);
    const Sonuc s2 = OrtalamaPuanHesapla(girdi({a, b}), ilerleme, g);
    EXPECT_EQ(kolon(g, 1), (QStringList{u"111"_s, u"222"_s, u"333"_s}));
    EXPECT_EQ(kolon(g, 6), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(kolon(g, 7), (QStringList{u"302.135"_s, u"300.000"_s, u"500.000"_s}));
    EXPECT_EQ(KapanisMesaji(s2, true),
              kTamam + u"\r\nEkim sınavında sonuçları güncel olmayan 1 öğrenci alınmadı."_s);
}

// The table remembers the exams it was computed from as they were: any later change of their
// state or results (a new key, a rescoring, a changed sheet) makes it stale.
TEST_F(OrtalamaHesabiTest, ATableKnowsWhenAnExamItReadHasChangedSince)
{
    const Sinav a = aktif();
    const Sinav b = sinav(u"Ekim"_s);
    const int aliA = ogrenci(a, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    const int aliB = ogrenci(b, 1, u"Ali"_s, u"Kaya"_s, u"111"_s);
    puan(a, aliA, 1, 300);
    puan(b, aliB, 1, 320);
    cevap(b, aliB, 1, 20, 0, 20.0);
    struct Degisiklik
    {
        const char *ad;
        QString sql;
    };
    const Degisiklik degisiklikler[] = {
        {"a rescoring", u"UPDATE Puanlar SET Puan = 321"_s},
        {"a new rank", u"UPDATE Puanlar SET SiraKurum = 2"_s},
        {"a changed sheet", u"UPDATE Cevaplar SET Net = NULL"_s},
        {"a new key", u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s},
    };
    for (const Degisiklik &d : degisiklikler) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(
            db(b).execScript(u"DELETE FROM GenelDegerler WHERE AlanID = 3001; UPDATE Puanlar SET Puan "
                             u"= 320, SiraKurum = 1; UPDATE Cevaplar SET Net = 20"_s));
        PuanTablosuKur(g);
        const Sonuc s = OrtalamaPuanHesapla(girdi({a, b}), ilerleme, g);
        EXPECT_TRUE(s.okuma.Degisenler().isEmpty());
        ASSERT_TRUE(db(b).exec(d.sql));
        EXPECT_EQ(s.okuma.Degisenler(), QStringList{u"Ekim"_s});
    }
}

} // namespace
