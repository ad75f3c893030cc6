// The web-result files: names and folder, the line builders and the written bytes.

#include "KonuAnaliziFixture.h"

#include "analysis/WebSonuc.h"
#include "core/SpreadModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace WebSonuc;

namespace {

// A per-student result row: subject, topic, right/wrong/blank, net and percentage, student.
struct SonucSatiri
{
    // The order of these fields is the order of the initializers in the tests, and sonucDoldur
    // pairs them by position with grid columns.
    const char16_t *ders, *konuId, *konuAd, *soru, *d, *y, *b, *net, *yuzde, *numara, *ad, *soyad, *ogrId;
};

// Sets up the result columns, then writes one grid row per entry in the order given, so a test can
// hand over unsorted rows and let Sirala order them.
void sonucDoldur(SpreadModel &g, std::initializer_list<SonucSatiri> satirlar)
{
    KonuAnalizi::SonucKolonlariKur(g);
    g.SetMaxRows(int(satirlar.size()));
    int r = 0;
    for (const SonucSatiri &s : satirlar) {
        ++r;
        // The two arrays run in parallel: the ninth value, the percentage, goes to column 10.
        // Columns 2, 11, 12 and 13 are left unfilled, and the loop's 13 has to match the length of
        // both arrays.
        const int kolonlar[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17};
        const char16_t *degerler[] = {s.ders, s.konuId, s.konuAd, s.soru, s.d,     s.y,    s.b,
                                      s.net,  s.yuzde,  s.numara, s.ad,   s.soyad, s.ogrId};
        for (int i = 0; i < 13; ++i)
            g.SetText(r, kolonlar[i], QString::fromUtf16(degerler[i]));
    }
}

// A key row: subject, id, topic, topic id, then place and key per booklet.
void anahtarSatiri(SpreadModel &g, int r, const QStringList &hucreler)
{
    // List positions count from 0 and grid columns from 1, so the first text lands in column 1.
    for (int c = 0; c < hucreler.size(); ++c)
        g.SetText(r, c + 1, hucreler.at(c));
}

// A file that cannot be opened reads as empty, which fails the comparisons with expected bytes
// instead of stopping the test here.
QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(WebSonucAdlari, FolderNumberNamesAndQuotes)
{
    // The number is read from the folder right after KurumYonetim, whatever the letter case or the
    // kind of slash. 12.6 counts as 13, not 12, and a folder without a leading number, another
    // program's path or an empty path gives 0.
    const struct
    {
        const char16_t *yol;
        int nn;
    } klasorler[] = {
        {u"C:\\KurumYonetim\\03 Dönem\\Data\\", 3}, {u"C:\\KURUMYONETIM\\12.6 Yaz\\Data", 13},
        {u"/opt/kurumyonetim/7/data/", 7},          {u"C:\\KurumYonetim\\Dönem\\Data\\", 0},
        {u"C:\\BaskaProgram\\03\\Data\\", 0},       {u"", 0},
    };
    for (const auto &k : klasorler)
        EXPECT_EQ(KlasorNumarasiBul(QString::fromUtf16(k.yol)), k.nn)
            << QString::fromUtf16(k.yol).toStdString();

    // The folder number is padded to two digits and the exam number to three, so 3 and 12 become
    // 03-012.
    EXPECT_EQ(KonularDosyaAdi(3, 12), u"KorvenKonular03-012.Txt"_s);
    EXPECT_EQ(CevaplarDosyaAdi(0, 5), u"KorvenCevaplar00-005.Txt"_s);
    EXPECT_EQ(TirnakDegistir(u"Türk'ün Dili"_s), u"Türk`ün Dili"_s);
    EXPECT_EQ(TirnakDegistir(u"Ayşe O'Neil"_s), u"Ayşe O`Neil"_s);

    // The path stays in the folder.
    EXPECT_EQ(KlasordekiYol(u"/tmp/p/Data/2026"_s, u"KorvenKonular03-012.Txt"_s),
              u"/tmp/p/Data/2026/KorvenKonular03-012.Txt"_s);
    // A name that climbs out with two dots, holds either kind of slash or is empty is refused with
    // an empty path.
    for (const char16_t *kotu : {u"../x.Txt", u"a/b.Txt", u"..", u"a\\b.Txt", u""})
        EXPECT_TRUE(KlasordekiYol(u"/tmp/p/Data/2026"_s, QString::fromUtf16(kotu)).isEmpty())
            << QString::fromUtf16(kotu).toStdString();
    EXPECT_EQ(Klasor(u"/opt/korven/"_s, 2026), u"/opt/korven/Data/2026"_s);
}

TEST(WebSonucSatirlari, TopicLinesPerStudentInFileOrder)
{
    SpreadModel g;
    // The rows are deliberately out of order. Two of them have topic id 0 and no topic: one
    // belongs to a student who also has real topics, the other is the only row of student 20.
    sonucDoldur(g, {
                       {u"2", u"13", u"Sayılar", u"2", u"1", u"1", u"0", u"0.75", u"37.50", u"1234", u"Ali",
                        u"Veli", u"9"},
                       {u"1", u"11", u"Sözcükte Anlam", u"5", u"3", u"2", u"0", u"2.50", u"50.00", u"1234",
                        u"Ali", u"Veli", u"9"},
                       {u"1", u"0", u"", u"", u"", u"", u"", u"", u"", u"1234", u"Ali", u"Veli", u"9"},
                       {u"1", u"11", u"Sözcükte Anlam", u"5", u"", u"", u"5", u"abc", u"", u"77", u"Ayşe",
                        u"O'Neil", u"4"},
                       {u"1", u"12", u"Paragraf", u"4", u"4", u"0", u"0", u"4", u"100", u"1234", u"Ali",
                        u"Veli", u"9"},
                       {u"1", u"0", u"", u"", u"", u"", u"", u"", u"", u"8", u"", u"Demir", u"20"},
                   });
    Sirala(g);
    // Student id, then subject id as numbers, then topic name.
    EXPECT_EQ(g.GetText(1, 17), u"4"_s);
    EXPECT_EQ(g.GetText(2, 4), u""_s);
    EXPECT_EQ(g.GetText(3, 4), u"Paragraf"_s);
    EXPECT_EQ(g.GetText(5, 1), u"2"_s);
    // As text, 20 would come before 4 and 9; last place shows that the ids are compared as
    // numbers.
    EXPECT_EQ(g.GetText(6, 17), u"20"_s);

    // Each student becomes one line whose topics, each closed by a dollar sign, hold subject,
    // topic, right, wrong, blank, net and percentage. The question count is left out, empty or
    // unreadable figures become zeros, and rows with topic id 0 add nothing, so student 20 keeps
    // an empty topic text.
    const QStringList satirlar = KonuSatirlari(g, 12);
    EXPECT_EQ(
        satirlar,
        (QStringList{
            u"12,77,'Ayşe O`Neil','A','1_11_0_0_5_0.00_0.00$'"_s,
            u"12,1234,'Ali Veli','A','1_12_4_0_0_4.00_100.00$1_11_3_2_0_2.50_50.00$2_13_1_1_0_0.75_37.50$'"_s,
            u"12,8,' Demir','A',''"_s,
        }));
}

TEST(WebSonucSatirlari, AnswerLinesCarryAtLeastFourBooklets)
{
    SpreadModel iki(2, KonuAnalizi::AnahtarKolonSayisi(2));
    anahtarSatiri(iki, 1, {u"Türkçe"_s, u"1"_s, u"Sözcükte Anlam"_s, u"7"_s, u"1"_s, u"A"_s, u"3"_s, u"C"_s});
    anahtarSatiri(iki, 2, {u"Türkçe"_s, u"1"_s, u"Türk'ün Dili"_s, u""_s, u"7"_s, u"A"_s, u""_s, u""_s});
    // Booklets 3 and 4 do not exist here, so they are filled with booklet 1's place and an empty
    // key, giving 1,'' twice.
    EXPECT_EQ(CevapSatiri(iki, 1, 2), u"'Türkçe',1,'Sözcükte Anlam',7,1,'A',3,'C',1,'',1,''"_s);
    // Topic apostrophe turned, no topic id written as 0, an empty booklet place written as 0.
    EXPECT_EQ(CevapSatiri(iki, 2, 2), u"'Türkçe',1,'Türk`ün Dili',0,7,'A',0,'',7,'',7,''"_s);

    SpreadModel bes(1, KonuAnalizi::AnahtarKolonSayisi(5));
    anahtarSatiri(bes, 1,
                  {u"Fizik"_s, u"3"_s, u"Kuvvet"_s, u"2"_s, u"1"_s, u"A"_s, u"2"_s, u"B"_s, u"3"_s, u"C"_s,
                   u"4"_s, u"D"_s, u"5"_s, u"E"_s});
    // Four is a minimum and not a limit: with five booklets all five pairs are written and no
    // filler is added.
    EXPECT_EQ(CevapSatiri(bes, 1, 5), u"'Fizik',3,'Kuvvet',2,1,'A',2,'B',3,'C',4,'D',5,'E'"_s);
}

TEST(WebSonucDosyalari, WritesBothFilesAndAStopLeavesNeither)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    SpreadModel sonuc;
    sonucDoldur(sonuc, {{u"1", u"5", u"Sözcükte Anlam", u"5", u"3", u"2", u"0", u"2.50", u"50.00", u"1234",
                         u"Ali", u"Veli", u"9"}});
    SpreadModel anahtar(1, KonuAnalizi::AnahtarKolonSayisi(2));
    anahtarSatiri(anahtar, 1,
                  {u"Türkçe"_s, u"1"_s, u"Sözcükte Anlam"_s, u"7"_s, u"1"_s, u"A"_s, u"3"_s, u"C"_s});
    // The 3 and 12 are the folder and exam numbers seen in the file names below, and the last 2 is
    // the booklet count, matching the key grid's columns.
    Girdi girdi{Klasor(tmp.path(), 2026), 3, 12, 2};
    const QString konular = QDir(girdi.klasor).filePath(u"KorvenKonular03-012.Txt"_s);
    const QString cevaplar = QDir(girdi.klasor).filePath(u"KorvenCevaplar03-012.Txt"_s);

    KayitliIlerleme ilerleme;
    ASSERT_EQ(DosyalariYaz(girdi, sonuc, anahtar, ilerleme), Sonuc::Tamam);
    EXPECT_EQ(oku(konular), QByteArray("12,1234,'Ali Veli','A','1_5_3_2_0_2.50_50.00$'\r\n"));
    const QByteArray cevap = oku(cevaplar);
    // The file holds single-byte Turkish text, so ü is FC and ç is E7. The literal is split before
    // the e because a hex escape takes in every hex digit that follows, and e is one.
    EXPECT_EQ(cevap, QByteArray("'T\xFCrk\xE7"
                                "e',1,'S\xF6zc\xFCkte Anlam',7,1,'A',3,'C',1,'',1,''\r\n"));
    EXPECT_EQ(ilerleme.bitti, 2);

    // A stop in either file's walk leaves neither file, also not the earlier run's.
    for (int dur : {1, 2}) {
        // A complete run comes first so that both files exist; otherwise their absence after the
        // stopped run would prove nothing.
        ASSERT_EQ(DosyalariYaz(girdi, sonuc, anahtar, ilerleme), Sonuc::Tamam);
        KayitliIlerleme duran;
        // Each grid has one row, so step 1 falls in the topic file's walk and step 2 in the answer
        // file's.
        duran.durAdimi = dur;
        EXPECT_EQ(DosyalariYaz(girdi, sonuc, anahtar, duran), Sonuc::Durduruldu) << dur;
        EXPECT_FALSE(QFileInfo::exists(konular)) << dur;
        EXPECT_FALSE(QFileInfo::exists(cevaplar)) << dur;
    }

    // A folder that cannot be made is a failure that leaves no file.
    QFile engel(tmp.filePath(u"dosya"_s));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    Girdi kotu{tmp.filePath(u"dosya/Data"_s), 3, 12, 2};
    QString hata;
    KayitliIlerleme ilerleme2;
    EXPECT_EQ(DosyalariYaz(kotu, sonuc, anahtar, ilerleme2, &hata), Sonuc::Hata);
    EXPECT_FALSE(hata.isEmpty());
    // The progress must be ended on the failure path too, once here against twice for a full run.
    EXPECT_EQ(ilerleme2.bitti, 1);
}
