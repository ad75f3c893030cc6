// The exchange with the course-management program: results export after a run and parents'
// contacts, over stand-in course files.

#include "PuanlanmisSinav.h"
#include "scoring/KurumProgrami.h"
#include "scoring/PuanHesabiModule.h"
#include "core/RunProgress.h"

#include "KursDosyalari.h"
#include "MsgBoxScript.h"
#include "SinavFixture.h"

#include "core/Globals.h"
#include "definition/SinavAyarlari.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using KursDosyalari::Ogrenci;

namespace {

// The question's text, compared word for word with what the export asks. The stopped scoring run
// shows the same text after a sentence and a blank line of its own, so that test appends this
// constant instead of repeating the words.
const QString kSoru = u"Öğrenci bilgilerini ZENTA VOSKEL programına aktarmak istiyor musunuz?"_s;

// Stands in for the progress window: it records what a run reports and can ask the run to stop at
// a chosen count. It starts no thread and pumps no events, so the stop takes effect when the run
// next polls stopRequested().
class Ilerleme : public RunProgress
{
public:
    void begin(const QString &title, const QString &, int total) override
    {
        // Titles are appended, not replaced, so the list shows the stages in order and its last
        // entry is the one running now. PuanlamadaDuran uses that last entry to stop in one stage
        // and not another.
        basliklar.append(title);
        toplam = total;
    }
    void setDone(int done) override { son = done; }
    // A durAt of 0 switches the stop off. With durAt 2 the answer turns true once setDone(2) is
    // reported and stays true while son is 2 or more, so a run that skips over the exact number is
    // still stopped.
    bool stopRequested() const override { return durAt > 0 && son >= durAt; }
    void end() override { ++bitis; }

    QStringList basliklar;
    int toplam = 0;
    int son = 0;
    int durAt = 0;
    // A counter and not a flag, so a test can check that end() came exactly once, on the failure
    // and stop paths too, where a progress window could otherwise be left open or closed twice.
    int bitis = 0;
};

// Sets two sides against each other: the exam in m_db, filled by sinavOgrencisi(), sayilar() and
// puan(), and the course files in m_klasor, made with KursDosyalari. satirlar() then reads back
// what the export left in the course file.
class KurumTest : public SinavTest
{
protected:
    void SetUp() override
    {
        SinavTest::SetUp();
        m_klasor = path(u"kurum"_s);
        QDir().mkpath(m_klasor);
        // The export reads these as the exam's file holds them; memory holds another copy's
        // older values, which it must not go by.
        ayar(GD_KURUM_DATA_YOLU, m_klasor);
        ayar(GD_OGRENCI_GETIRME_SEKLI, QString::number(OGRENCI_KURUM_DATASINDAN));
        ayar(GD_KURUM_ESLESTIRME, QString::number(ESLESTIRME_NUMARA));
        ayar(GD_AKTARILACAK_SINAV_NO, u"4"_s);
        // Each global differs from its setting in the exam's file, so a read from memory shows up:
        // OGRENCI_OPTIKTEN would end the export without a question, the folder has no course file,
        // and 9 instead of 4 would land in N_Ogr_SinavNo.
        gKurumDataYolu = path(u"eski"_s);
        gOgrencilerGetirmeSekli = OGRENCI_OPTIKTEN;
        gKurumEslestirmeSekli = ESLESTIRME_TC;
        gAktarilacakSinavNo = 9;
        // Name and date are given in memory, unlike the settings above. The export test expects
        // this date back as the text 2011-03-12 and replaces the name with a longer one to see it
        // cut.
        gSinavAd = u"Deneme 1"_s;
        gSinavTarih = QDate(2011, 3, 12);
        // The export's question is put as the program puts it.
        m_onceki = PuanHesabiModule::setKurumAktarimOnayi([](const QString &soru) {
            // The answer scripted in MsgBoxScript comes back through MsgBox, so a test lets the
            // export go on with vb::Yes and ends it with vb::No. Anything but Yes counts as a
            // refusal.
            return MsgBox(soru, vb::Question | vb::YesNo, u"UYARI"_s) == vb::Yes;
        });
    }
    void TearDown() override
    {
        // The handler is set through the class and not on an object, so it would outlast this
        // fixture. Without putting the earlier one back, later tests in the same process would
        // still ask through the lambda above.
        PuanHesabiModule::setKurumAktarimOnayi(m_onceki);
        SinavTest::TearDown();
    }
    PuanHesabiModule::KurumAktarimOnayi m_onceki;

    // A student of the exam with its names.
    int sinavOgrencisi(int numara, const QString &ad, const QString &soyad, const QString &tc = QString())
    {
        puanlanmisIsaretle(*m_db); // the export is of a scored exam
        const int id = ogrenci(u"12"_s, u"A"_s, 1, tc, numara);
        // ogrenci() is given class, branch, institution, identity number and student number but no
        // names, so these follow by their own UPDATE. EXPECT and not ASSERT is used because the
        // method returns a value, and a fatal gtest check compiles in void functions alone.
        EXPECT_TRUE(
            m_db->exec(u"UPDATE Ogrenciler SET Ad = ?, Soyad = ? WHERE OgrenciID = ?"_s, {ad, soyad, id}));
        sonuclariKaydet(*m_db);
        return id;
    }
    // Stores one subject's counts with a net at one wrong in four: 30 right and 5 wrong give 30 -
    // 5 / 4.0 = 28.75, and blanks do not enter. The ASSERT leaves this helper, not the calling
    // test.
    void sayilar(int ogrenciId, int ders, int d, int y, int b)
    {
        ASSERT_TRUE(m_db->exec(
            u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) VALUES (?, ?, ?, ?, ?, ?)"_s,
            {ogrenciId, ders, d, y, b, d - y / 4.0}));
        puanlanmisIsaretle(*m_db);
    }
    // The score is a QVariant so that a test can store NULL with real ranks beside it, which a
    // double could not express. The results are recorded again after the insert, since the new row
    // changes them.
    void puan(int ogrenciId, int tip, const QVariant &p, int sinif, int kurum)
    {
        ASSERT_TRUE(m_db->exec(
            u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) VALUES (?, ?, ?, ?, ?)"_s,
            {ogrenciId, tip, p, sinif, kurum}));
        sonuclariKaydet(*m_db);
    }
    QString dosya(const QString &ad) const { return QDir(m_klasor).filePath(ad); }
    DbRows satirlar(const QString &tablo)
    {
        // The file is opened anew at each call, so the rows are those the export really left on
        // disk. Sorting by student and exam number fixes the order, which lets tests use first()
        // or compare whole lists.
        Db d;
        EXPECT_TRUE(d.open(dosya(u"VOSKEL.MDB"_s), Db::OpenMode::ReadOnly));
        return d.query(u"SELECT * FROM "_s + tablo + u" ORDER BY N_Ogr_Numarasi, N_Ogr_SinavNo"_s);
    }

    QString m_klasor;
};

} // namespace

// ---- Export --------------------------------------------------------------------------------

TEST_F(KurumTest, ExportGateAsksOnlyWhenTheMainFileIsThereAndSaysWhenItIsNot)
{
    // The student stands on both sides under number 5, so he would be written if a gate let the
    // export through. An empty Notlar at the end therefore shows that the gate held and not that
    // nobody matched.
    sinavOgrencisi(5, u"ALİ"_s, u"KAYA"_s);
    {
        // The inner block ends the life of the handle before the export opens the same file.
        // Keeping it open could leave the file locked and turn a check of the gate into a check of
        // locking.
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        KursDosyalari::ogrenciGenel(*ana, {5, u"Ali"_s, u"Kaya"_s, u"11"_s});
    }
    MsgBoxScript boxes;

    // Students from the sheets: nothing asked, nothing written.
    ayar(GD_OGRENCI_GETIRME_SEKLI, QString::number(OGRENCI_OPTIKTEN));
    // With students taken from the sheets the export has to return before any box, even though a
    // valid course file lies in the folder. No text is scripted here, and the count of 0 confirms
    // it.
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
    EXPECT_EQ(boxes.count(), 0);

    // No main file in the folder (only the register, or a folder that does not exist), or a
    // blank folder: said, with the folder of the exam settings; no file is made.
    ayar(GD_OGRENCI_GETIRME_SEKLI, QString::number(OGRENCI_KURUM_DATASINDAN));
    const QString ikinci = u"\r\nSınav İşlemleri --> Sınav Ayarları ekranından kurum yolu giriniz."_s;
    for (const QString &klasor : {path(u"bos"_s), path(u"yok"_s)}) {
        ayar(GD_KURUM_DATA_YOLU, klasor);
        if (klasor.endsWith(u"bos"))
            KursDosyalari::ogrenciOlustur(klasor);
        // The scripted text covers the two fixed sentences; the folder changes from round to round
        // and is checked by the endsWith below. Expecting the exam's folder there also shows that
        // the path in memory was not used.
        boxes.expect(u"Kurum datası bulunamadı."_s + ikinci);
        PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
        EXPECT_TRUE(boxes.texts().last().endsWith(u"Kurum Data Yolu : "_s + klasor))
            << boxes.texts().last().toStdString();
        EXPECT_EQ(boxes.titles().last(), u"Kurum Data"_s);
    }
    // Two spaces count as no folder at all and lead to another sentence and another title than a
    // folder without a main file. A maintainer who drops the trimming would send this case into
    // the file search.
    ayar(GD_KURUM_DATA_YOLU, u"  "_s);
    boxes.expect(u"Kurum data yolu bulunamadı."_s + ikinci);
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
    EXPECT_EQ(boxes.titles().last(), u"Kurum Data Yolu"_s);
    // Three boxes in all: one for each of the two folders and one for the blank path. The first
    // call with sheet students added none, as any extra box would raise this count.
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(QDir(path(u"bos"_s)).entryList(QDir::Files), QStringList{u"OGRENCI.MDB"_s});
    EXPECT_FALSE(QDir(path(u"yok"_s)).exists());

    // The user says No.
    ayar(GD_KURUM_DATA_YOLU, m_klasor);
    // A No comes after every file check has passed, so it is the last gate before writing. The
    // file must then still have an empty Notlar table, and no closing box may follow.
    boxes.expect(kSoru, vb::No);
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
    EXPECT_EQ(boxes.titles().last(), u"UYARI"_s);
    EXPECT_TRUE(satirlar(u"Notlar"_s).isEmpty());
    EXPECT_FALSE(boxes.pending());
}

// Two refusals at different points: a file that cannot be read is reported before the question is
// put, while an old version is found out after the user has said Yes. The scripted boxes fix that
// order.
TEST_F(KurumTest, ExportRefusesAFileItCannotOpenAndAnOldVersion)
{
    sinavOgrencisi(5, u"ALİ"_s, u"KAYA"_s);
    MsgBoxScript boxes;
    {
        QFile f(dosya(u"voskel.mdb"_s)); // any letter case
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists, so the search for the main file succeeds, but 4096 letters x are no
        // database. That separates the answer for an unreadable file from the one for a missing
        // file in the test before.
        f.write(QByteArray(4096, 'x'));
    }
    boxes.expect(u"ZENTA VOSKEL programı verilerine ulaşılamadı. Lütfen 'Sabit Bilgiler' bölümünden kontrol "
                 u"ediniz."_s);
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
    EXPECT_EQ(boxes.titles(), QStringList{u"UYARI"_s});

    // The damaged file goes away first. Where letter case counts in file names it would otherwise
    // stand beside VOSKEL.MDB, and elsewhere it would be in the way of the new file.
    ASSERT_TRUE(QFile::remove(dosya(u"voskel.mdb"_s)));
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor, u"VOSKEL.MDB"_s, true);
        KursDosyalari::ogrenciGenel(*ana, {5, u"Ali"_s, u"Kaya"_s, u"11"_s});
    }
    boxes.expect(kSoru, vb::Yes)
        .expect(u"ZENTA VOSKEL programınızın sürümü eski, bu nedenle aktarım yapılamıyor."_s);
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
    EXPECT_EQ(boxes.titles().last(), u"DİKKAT"_s);
    EXPECT_TRUE(satirlar(u"Notlar"_s).isEmpty());
    EXPECT_TRUE(satirlar(u"NotlarDetay"_s).isEmpty());
}

TEST_F(KurumTest, ExportWritesTheCourseRowsOfEachMatchedStudent)
{
    // Sixty letters, ten more than the fifty expected in Aciklama below, so the check can tell a
    // name cut to the column from one passed on whole or refused.
    gSinavAd = QString(60, u'S');
    const int ali = sinavOgrencisi(5, u"ALİ"_s, u"KAYA"_s);
    sayilar(ali, 1, 30, 5, 5);
    sayilar(ali, 4, 12, 0, 8);
    puan(ali, 1, 412.3456, 3, 7);
    puan(ali, 2, QVariant(), 4, 9);
    // This student stays in the exam but has no course record. He must not stop the export of the
    // others: the closing box counts one sent and names him, with number and names, as not found.
    sinavOgrencisi(6, u"VELİ"_s, u"AK"_s); // not in the course data
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        KursDosyalari::ogrenciGenel(*ana, {5, u"Ali"_s, u"Kaya"_s, u"11-B"_s});
    }
    MsgBoxScript boxes;
    boxes.expect(kSoru, vb::Yes)
        .expect(u"1 öğrencinin sonuçları ZENTA VOSKEL programına aktarıldı.\r\n\r\n1 öğrenci ZENTA VOSKEL "
                u"programında bulunamadığı için aktarılmadı:\r\n6 VELİ AK\r\n"_s);
    Ilerleme ilerleme;
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db, &ilerleme);
    EXPECT_EQ(boxes.titles().last(), u"Açıklama"_s);
    EXPECT_EQ(boxes.shown().last().icon(), vb::Information);
    EXPECT_EQ(ilerleme.basliklar, QStringList{u"VOSKEL Programına Bilgi Aktarımı"_s});
    // Both exam students are counted in two passes, reading and then writing, so the total is 2 x
    // 2 = 4. The unmatched student takes his steps too, otherwise the last reported count would
    // stay below the total.
    EXPECT_EQ(ilerleme.toplam, 4);
    EXPECT_EQ(ilerleme.son, 4);

    const DbRows notlar = satirlar(u"Notlar"_s);
    ASSERT_EQ(notlar.size(), 1);
    const DbRow &n = notlar.first();
    EXPECT_EQ(n[u"N_Ogr_Numarasi"].toInt(), 5);
    // Names and class in the row are the course file's own, Ali Kaya of 11-B, and not the exam's
    // ALİ KAYA of class 12. The exam supplies the results and the course file the identity.
    EXPECT_EQ(n[u"N_Ogr_Ad"].toString(), u"Ali"_s);
    EXPECT_EQ(n[u"N_Ogr_Soyad"].toString(), u"Kaya"_s);
    EXPECT_EQ(n[u"N_sinif"].toString(), u"11-B"_s);
    EXPECT_EQ(n[u"N_Ogr_SinavNo"].toInt(), 4);
    EXPECT_EQ(n[u"N_Ogr_sinav_cinsi"].toString(), u"YGS"_s);
    EXPECT_EQ(n[u"N_sinav_Tarihi"].toString(), u"2011-03-12"_s);
    EXPECT_EQ(n[u"Aciklama"].toString(), QString(50, u'S'));
    EXPECT_EQ(n[u"SinavVersiyonu"].toInt(), 1);
    EXPECT_EQ(n[u"ders1_D"].toInt(), 30);
    EXPECT_EQ(n[u"ders1_Y"].toInt(), 5);
    // Right and wrong counts go to Notlar, but blanks have no column there; they are written to
    // NotlarDetay, where 5 and 8 are read back below. One student therefore takes a row in both
    // tables.
    EXPECT_FALSE(n.contains(u"ders1_B"));
    // Scores are stored as text with a point and three decimals, rounded and not cut: 412.3456
    // becomes 412.346.
    EXPECT_EQ(n[u"Puan1"].toString(), u"412.346"_s);
    EXPECT_EQ(n[u"Puan1_SiraSinif"].toInt(), 3);
    EXPECT_EQ(n[u"Puan1_SiraKurum"].toInt(), 7);
    EXPECT_EQ(n[u"Puan2"].toString(), u"0.000"_s); // a row without a score keeps its ranks
    EXPECT_EQ(n[u"Puan2_SiraKurum"].toInt(), 9);
    for (int j = 5; j <= 15; ++j) { // the LYS subjects of a YGS exam
        EXPECT_EQ(n.value(QString(u"ders"_s + QString::number(j) + u"_D"_s)).toInt(), 0);
        EXPECT_EQ(n.value(QString(u"ders"_s + QString::number(j) + u"_Y"_s)).toInt(), 0);
    }
    // No Puanlar row was stored for type 18, yet its column holds a formatted zero. A missing
    // score and a NULL score, as in Puan2, thus read the same in the course file.
    EXPECT_EQ(n[u"Puan18"].toString(), u"0.000"_s);
    const DbRows detay = satirlar(u"NotlarDetay"_s);
    ASSERT_EQ(detay.size(), 1);
    EXPECT_EQ(detay.first()[u"ders1_B"].toInt(), 5);
    EXPECT_EQ(detay.first()[u"ders4_B"].toInt(), 8);
    EXPECT_EQ(detay.first()[u"ders15_B"].toInt(), 0);

    // Again, as an LYS exam with another score: the same rows are updated.
    gSinavTuru = SINAV_TURU_LYS;
    // Setting the score to 0 makes the second export distinguishable from the first: Puan1 must go
    // from 412.346 to 0.000. If existing rows were skipped, the old text would remain.
    ASSERT_TRUE(m_db->exec(u"UPDATE Puanlar SET Puan = 0 WHERE PuanTipID = 1"_s));
    boxes.expect(kSoru, vb::Yes).expect(u"1 öğrencinin sonuçları ZENTA VOSKEL programına aktarıldı."_s);
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
    const DbRows ikinci = satirlar(u"Notlar"_s);
    // Still one row: student number 5 and exam number 4 identify it, so a repeated export replaces
    // the values, exam kind included, and adds nothing. NotlarDetay is held to the same rule
    // below.
    ASSERT_EQ(ikinci.size(), 1);
    EXPECT_EQ(ikinci.first()[u"N_Ogr_sinav_cinsi"].toString(), u"LYS"_s);
    EXPECT_EQ(ikinci.first()[u"Puan1"].toString(), u"0.000"_s);
    EXPECT_EQ(satirlar(u"NotlarDetay"_s).size(), 1);
}

TEST_F(KurumTest, ExportMatchesByEachKeyWithTheValuesBound)
{
    struct Durum
    {
        int eslestirme;
        QList<int> yazilan; // course numbers written
    };
    // Exam students: O'NEİL (7) with his identity number, O'NEAL (8), and one whose identity
    // number would break a query built by concatenation.
    sinavOgrencisi(7, u"JAN"_s, u"O'NEİL"_s, u"11111111111"_s);
    sinavOgrencisi(8, u"JAN"_s, u"O'NEAL"_s, u"' OR '1'='1"_s);
    // Neither a number nor an identity number is filled in here, while the course file has a
    // student with number 0 and the same names. Two zeros must not count as a match, so he appears
    // in no expected list.
    sinavOgrencisi(0, u"NUMARASIZ"_s, u"ÖĞRENCİ"_s);
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        KursDosyalari::ogrenciGenel(*ana, {7, u"JAN"_s, u"O'NEİL"_s, u"12"_s, u"11111111111"_s});
        KursDosyalari::ogrenciGenel(*ana, {8, u"JAN"_s, u"O'NEIL"_s, u"12"_s, u"22222222222"_s});
        KursDosyalari::ogrenciGenel(*ana, {0, u"NUMARASIZ"_s, u"ÖĞRENCİ"_s, u"12"_s, u"33333333333"_s});
    }
    // By identity number 7 alone matches, since 8 carries the quoted text. By number both match.
    // With the names added 8 falls out, as O'NEAL differs from O'NEIL. The value 9 is no known way
    // of matching and finds nobody.
    for (const Durum &d : {Durum{ESLESTIRME_TC, {7}}, Durum{ESLESTIRME_NUMARA, {7, 8}},
                           Durum{ESLESTIRME_NUMARA_AD_SOYAD, {7}}, Durum{9, {}}}) {
        SCOPED_TRACE(d.eslestirme);
        {
            Db ana;
            ASSERT_TRUE(ana.open(dosya(u"VOSKEL.MDB"_s)));
            // Both tables are emptied before each round. The export updates rows that are there,
            // so the rows of an earlier key would otherwise remain and look like matches of the
            // present one.
            ASSERT_TRUE(ana.exec(u"DELETE FROM Notlar"_s));
            ASSERT_TRUE(ana.exec(u"DELETE FROM NotlarDetay"_s));
        }
        ayar(GD_KURUM_ESLESTIRME, QString::number(d.eslestirme));
        MsgBoxScript boxes;
        // The number in the closing box is taken from the expected list, so the unknown key must
        // still end in a box, one that speaks of 0 students, and not in silence or an error.
        boxes.expect(kSoru, vb::Yes)
            .expect(QString::number(d.yazilan.size())
                    + u" öğrencinin sonuçları ZENTA VOSKEL programına aktarıldı."_s);
        PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db);
        EXPECT_EQ(boxes.count(), 2);
        QList<int> yazilan;
        for (const DbRow &r : satirlar(u"NotlarDetay"_s))
            yazilan.append(r[u"N_Ogr_Numarasi"].toInt());
        EXPECT_EQ(yazilan, d.yazilan);
    }
}

TEST_F(KurumTest, ExportStopsAndFailuresLeaveTheCourseTablesWhole)
{
    for (int no = 1; no <= 4; ++no)
        sinavOgrencisi(no, u"AD"_s, u"SOYAD"_s);
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        for (int no = 1; no <= 4; ++no)
            KursDosyalari::ogrenciGenel(*ana, {no, u"Ad"_s, u"Soyad"_s, u"12"_s});
        // A row already there from an earlier export.
        ASSERT_TRUE(
            ana->exec(u"INSERT INTO Notlar (N_Ogr_Numarasi, N_Ogr_SinavNo, Puan1) VALUES (1, 4, '1.000')"_s));
        // The trigger lets students 1 and 2 through and fails on 3, so there is work to undo.
        // Student 1 already has a Notlar row, which means an UPDATE must be reverted as well as
        // fresh INSERTs.
        ASSERT_TRUE(
            ana->exec(u"CREATE TRIGGER kilitli BEFORE INSERT ON NotlarDetay WHEN NEW.N_Ogr_Numarasi = 3 "
                      u"BEGIN SELECT RAISE(ABORT, 'row locked'); END"_s));
    }
    // One snapshot, taken before the first attempt, serves for the failure and for both stops.
    // Since nothing is reset in between, remains of an earlier attempt would also show in the
    // later comparisons.
    const QByteArray once = KursDosyalari::icerik(dosya(u"VOSKEL.MDB"_s));
    MsgBoxScript boxes;

    // A database error on the third student's NotlarDetay row: everything taken back, said.
    boxes.expect(kSoru, vb::Yes).expect(u"ZENTA VOSKEL programına hiçbir bilgi aktarılmadı."_s);
    Ilerleme hata;
    PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db, &hata);
    EXPECT_EQ(boxes.titles().last(), u"DİKKAT"_s);
    EXPECT_FALSE(boxes.texts().last().contains(u"row locked"_s)); // engine words stay in the log
    EXPECT_EQ(hata.bitis, 1);
    EXPECT_EQ(KursDosyalari::icerik(dosya(u"VOSKEL.MDB"_s)), once);

    // A stop in the reading pass, or in the writing pass after two students, writes nothing
    // and says so.
    const QString durdu = u"Aktarım durduruldu; ZENTA VOSKEL programına hiçbir bilgi aktarılmadı."_s;
    // Four students in two passes make eight steps. A stop at 2 falls among the reading steps 1 to
    // 4; a stop at 6 falls on the second of the writing steps 5 to 8, when rows have to be taken
    // back.
    for (int durAt : {2, 6}) {
        SCOPED_TRACE(durAt);
        boxes.expect(kSoru, vb::Yes).expect(durdu);
        Ilerleme ilerleme;
        ilerleme.durAt = durAt;
        PuanHesabiModule::SonuclariKurumProgramaAktar(*m_db, &ilerleme);
        EXPECT_EQ(ilerleme.bitis, 1);
        EXPECT_EQ(boxes.texts().last(), durdu);
        EXPECT_EQ(boxes.titles().last(), u"DİKKAT"_s);
        EXPECT_EQ(KursDosyalari::icerik(dosya(u"VOSKEL.MDB"_s)), once);
    }
    EXPECT_FALSE(boxes.pending());
}

// ---- Parents' contacts --------------------------------------------------------------------

TEST_F(KurumTest, ContactsNeedAFolderAndACourseFile)
{
    sinavOgrencisi(5, u"ALİ"_s, u"KAYA"_s);
    // A null string and one of spaces give the same answer, YolYok. An existing folder without
    // course files is a different case, DataYok, so the caller can tell a missing setting from
    // missing data.
    for (const QString &klasor : {QString(), u"   "_s})
        EXPECT_EQ(KurumProgrami::VeliBilgileriniAl(*m_db, klasor, nullptr).durum,
                  KurumProgrami::VeliDurumu::YolYok);
    EXPECT_EQ(KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, nullptr).durum,
              KurumProgrami::VeliDurumu::DataYok);
    // Looking for the course data must not create it. A database opened in a creating mode would
    // leave an empty file here, and the next call would then find a course file without students.
    EXPECT_TRUE(QDir(m_klasor).entryList(QDir::Files).isEmpty());
}

// Values are judged one by one: student 1 takes both, 2 offers two empty ones, 3 has a number that
// is too long but a good address, and 4 is not in the main file.
TEST_F(KurumTest, ContactsFromTheMainFileKeepStoredValuesAgainstEmptyOrLongOnes)
{
    const int a = sinavOgrencisi(1, u"A"_s, u"A"_s);
    const int b = sinavOgrencisi(2, u"B"_s, u"B"_s);
    const int c = sinavOgrencisi(3, u"C"_s, u"C"_s);
    const int yok = sinavOgrencisi(4, u"D"_s, u"D"_s);
    // All four students start with the same phone and address, so a value that was kept, replaced
    // or cleared can be told apart afterwards.
    ASSERT_TRUE(
        m_db->exec(u"UPDATE Ogrenciler SET VeliCepTelefon = '5550000000', VeliEmail = 'eski@x.tr'"_s));
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        // These records carry the names X Y while the exam has A A, B B and C C. They are found
        // all the same, because the fixture sets matching by number.
        Ogrenci o{1, u"X"_s, u"Y"_s};
        o.veliCep = u"  5321112233 "_s;
        o.veliEmail = u" veli@okul.tr "_s;
        KursDosyalari::ogrenciGenel(*ana, o);
        KursDosyalari::ogrenciGenel(*ana, {2, u"X"_s, u"Y"_s}); // both empty: counted, nothing cleared
        // Assigning a whole new record also clears the phone and address left from student 1.
        // Changing just the number would carry those values over.
        o = {3, u"X"_s, u"Y"_s};
        o.veliCep = QString(21, u'5'); // longer than VeliCepTelefon
        o.veliEmail = u"c@okul.tr"_s;
        KursDosyalari::ogrenciGenel(*ana, o);
        // The register differs: it is not read while the main file is there.
        auto kutuk = KursDosyalari::ogrenciOlustur(m_klasor);
        Ogrenci k{4, u"D"_s, u"D"_s};
        k.veliCep = u"5009999999"_s;
        KursDosyalari::ogrenciMain(*kutuk, k);
    }
    Ilerleme ilerleme;
    KurumProgrami::VeliSonucu s = KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, &ilerleme);
    EXPECT_EQ(s.durum, KurumProgrami::VeliDurumu::Tamam);
    // Students 1, 2 and 3 were found in the main file. Finding is counted apart from changing:
    // student 2 is found but has nothing to give, which is why the next count is one lower.
    EXPECT_EQ(s.bulunan, 3);
    // Counted are the students changed; the missing student and the values not taken are named.
    EXPECT_EQ(s.guncellenen, 2);
    EXPECT_EQ(s.bulunamayan, QStringList{u"4 D D"_s});
    // One entry for each empty value and not for each student, so student 2 appears twice, with
    // number and names first and the field's label after the colon.
    EXPECT_EQ(s.bos, (QStringList{u"2 B B: Veli Cep Telefonu"_s, u"2 B B: Veli E-Mail"_s}));
    ASSERT_EQ(s.sigmayan.size(), 1);
    EXPECT_TRUE(
        s.sigmayan.first().startsWith(u"3 C C: Veli Cep Telefonu '"_s + QString(21, u'5') + u"' (en çok "_s));
    const QString mesaj = KurumProgrami::VeliSonucMesaji(s);
    EXPECT_TRUE(mesaj.startsWith(u"2 Öğrencinin veli bilgileri güncellendi.\r\n\r\n1 öğrenci kurum datasında "
                                 u"bulunamadı:\r\n4 D D\r\n"_s))
        << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(s.sigmayan.first()));
    EXPECT_TRUE(mesaj.contains(u"2 B B: Veli E-Mail"_s));
    EXPECT_EQ(ilerleme.basliklar, QStringList{u"Öğrenciler Güncelleniyor"_s});
    EXPECT_EQ(ilerleme.toplam, 4);
    // Joins both stored values with a bar, so one comparison covers the pair. first() needs a row,
    // which holds here because the ids come from students that were just added.
    const auto iletisim = [&](int id) -> QString {
        const DbRow r =
            m_db->query(u"SELECT VeliCepTelefon, VeliEmail FROM Ogrenciler WHERE OgrenciID = ?"_s, {id})
                .first();
        return r.value(0).toString() + u'|' + r.value(1).toString();
    };
    EXPECT_EQ(iletisim(a), u"5321112233|veli@okul.tr"_s);
    EXPECT_EQ(iletisim(b), u"5550000000|eski@x.tr"_s);
    // The long phone number is refused, and neither cut to fit nor allowed to hold back the
    // address beside it. That one accepted value is enough for student 3 to count as updated.
    EXPECT_EQ(iletisim(c), u"5550000000|c@okul.tr"_s);
    EXPECT_EQ(iletisim(yok), u"5550000000|eski@x.tr"_s);

    // Again: nothing changes, and none is counted.
    s = KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, nullptr);
    EXPECT_EQ(s.bulunan, 3);
    // The second run finds the same three students, but the stored values already equal the
    // offered ones. The count speaks of changes, not of students looked at.
    EXPECT_EQ(s.guncellenen, 0);
}

TEST_F(KurumTest, ContactsFromTheRegisterNeedNumberSurnameAndName)
{
    struct Kayit
    {
        qint64 numara;
        QString ad, soyad;
        bool bulunur;
    };
    const QList<Kayit> kayitlar{{1, u"ALİ"_s, u"KAYA"_s, true},
                                {2, u"AYŞE"_s, u"Kaya"_s, false}, // surname differs in case
                                {3, u"CAN"_s, u"ER"_s, false},    // given names differ
                                {9, u"EDA"_s, u"SU"_s, false}};   // number differs
    // The exam's side of the comparison; its last member is what the loop below goes by. Students
    // 2, 3 and 4 each differ from the register in a single part: surname, first name or number.
    const QList<Kayit> sinavda{{1, u"ALİ"_s, u"KAYA"_s, true},
                               {2, u"AYŞE"_s, u"KAYA"_s, false},
                               {3, u"CANAN"_s, u"ER"_s, false},
                               {4, u"EDA"_s, u"SU"_s, false}};
    QList<int> idler;
    for (const Kayit &k : sinavda)
        idler.append(sinavOgrencisi(int(k.numara), k.ad, k.soyad));
    {
        auto kutuk = KursDosyalari::ogrenciOlustur(m_klasor, u"ogrenci.mdb"_s);
        for (const Kayit &k : kayitlar) {
            Ogrenci o{k.numara, k.ad, k.soyad};
            // Every register record offers the same phone number, so a match made on too little
            // would show up as this number at a student who should have none.
            o.veliCep = u"5330000000"_s;
            KursDosyalari::ogrenciMain(*kutuk, o);
        }
    }
    const KurumProgrami::VeliSonucu s = KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, nullptr);
    EXPECT_EQ(s.durum, KurumProgrami::VeliDurumu::Tamam);
    EXPECT_EQ(s.bulunan, 1);
    for (qsizetype i = 0; i < sinavda.size(); ++i)
        EXPECT_EQ(m_db->scalar(u"SELECT IFNULL(VeliCepTelefon, '') FROM Ogrenciler WHERE OgrenciID = ?"_s,
                               {idler.at(i)})
                      .toString(),
                  sinavda.at(i).bulunur ? u"5330000000"_s : QString())
            << i;
}

TEST_F(KurumTest, ContactsStopKeepsNothingAndSaysSoAndASecondRunIsRefused)
{
    for (int no = 1; no <= 3; ++no)
        sinavOgrencisi(no, u"A"_s, u"B"_s);
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        for (int no = 1; no <= 3; ++no) {
            Ogrenci o{no, u"A"_s, u"B"_s};
            o.veliEmail = u"v"_s + QString::number(no) + u"@x.tr"_s;
            KursDosyalari::ogrenciGenel(*ana, o);
        }
    }
    // Asks for the contacts again from inside a progress report, as a user could through a window
    // that stays live. The inner call gets no progress object, so it cannot start a third one.
    class IcIceIlerleme : public Ilerleme
    {
    public:
        void setDone(int done) override
        {
            Ilerleme::setDone(done);
            if (done == 1)
                ikinci = KurumProgrami::VeliBilgileriniAl(*db, klasor, nullptr).durum;
        }
        Db *db = nullptr;
        QString klasor;
        // Starts at Tamam, which differs from the expected Reddedildi. If the inner call were
        // never made, the check would therefore fail and not pass by accident.
        KurumProgrami::VeliDurumu ikinci = KurumProgrami::VeliDurumu::Tamam;
    } ilerleme;
    ilerleme.db = m_db.get();
    ilerleme.klasor = m_klasor;
    ilerleme.durAt = 2;
    const KurumProgrami::VeliSonucu s = KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, &ilerleme);
    EXPECT_EQ(s.durum, KurumProgrami::VeliDurumu::Durduruldu);
    EXPECT_EQ(s.guncellenen, 0);
    EXPECT_EQ(ilerleme.ikinci, KurumProgrami::VeliDurumu::Reddedildi);
    // The first student had been handled when the stop came at 2. All the new addresses begin with
    // v, so a count of 0 shows that his change was taken back with the rest.
    EXPECT_EQ(m_db->scalar(u"SELECT COUNT(*) FROM Ogrenciler WHERE VeliEmail LIKE 'v%'"_s).toInt(), 0);
    EXPECT_EQ(KurumProgrami::VeliSonucMesaji(s),
              u"İşlem durduruldu; hiçbir öğrencinin veli bilgileri güncellenmedi."_s);
    // The mark that refuses a second run must be lifted on the stop path too; left standing, it
    // would refuse the contacts for as long as the program runs.
    EXPECT_FALSE(KurumProgrami::VeliBilgileriSuruyor());
}

TEST_F(KurumTest, ExportIsPartOfTheScoringRun)
{
    sinavOgrencisi(5, u"ALİ"_s, u"KAYA"_s);
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        KursDosyalari::ogrenciGenel(*ana, {5, u"Ali"_s, u"Kaya"_s, u"11"_s});
        ASSERT_TRUE(ana->exec(u"CREATE TRIGGER kilitli BEFORE INSERT ON NotlarDetay "
                              u"BEGIN SELECT RAISE(ABORT, 'row locked'); END"_s));
    }
    // Starts a scoring run from inside the export's first progress report. The outer run has
    // finished scoring by then but must still count as running, so the inner one is refused and
    // cannot change results while they are being sent.
    class IcIceIlerleme : public Ilerleme
    {
    public:
        void begin(const QString &title, const QString &d, int total) override
        {
            Ilerleme::begin(title, d, total);
            if (title == u"VOSKEL Programına Bilgi Aktarımı")
                ikinci = PuanHesabiModule::PuanHesapla(*db);
        }
        Db *db = nullptr;
        PuanHesabiModule::RunStatus ikinci = PuanHesabiModule::RunStatus::Done;
    } ilerleme;
    ilerleme.db = m_db.get();
    MsgBoxScript boxes;
    boxes.expect(kSoru, vb::Yes).expect(u"ZENTA VOSKEL programına hiçbir bilgi aktarılmadı."_s);
    // The export fails after the run; the run's own result stands and the program goes on.
    EXPECT_EQ(PuanHesabiModule::PuanHesapla(*m_db, &ilerleme), PuanHesabiModule::RunStatus::Done);
    EXPECT_EQ(ilerleme.ikinci, PuanHesabiModule::RunStatus::Refused);
    EXPECT_TRUE(ilerleme.basliklar.contains(u"VOSKEL Programına Bilgi Aktarımı"_s));
    EXPECT_FALSE(PuanHesabiModule::HesaplamaSuruyor());
    EXPECT_TRUE(satirlar(u"Notlar"_s).isEmpty());
}

// A scoring run the user stops after its first student, on results that stood, sends that student
// only: the question and the closing box say how many were left out, and the run's report says how
// far it came and that the students it did not reach keep their earlier scores in the ranks. A
// first run stopped so sends nothing and asks nothing: none of its results is current (the box
// says why).
TEST_F(KurumTest, AStoppedScoringRunSendsOnlyTheStudentsItScoredAndSaysSo)
{
    ders(1, 1, 0, u"Türkçe"_s, 2);
    anahtar(1, 1, u"AB"_s);
    for (int n = 5; n <= 7; ++n)
        cevap(sinavOgrencisi(n, u"AD"_s + QString::number(n), u"SOYAD"_s), 1, u"AB"_s);
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        for (int n = 5; n <= 7; ++n)
            KursDosyalari::ogrenciGenel(*ana, {n, u"Ad"_s, u"Soyad"_s, u"11"_s});
    }
    // Stops in the scoring stage once a student is done, whatever durAt says. last() needs a title
    // in the list, so a run has to call begin() before it first asks about stopping.
    class PuanlamadaDuran : public Ilerleme
    {
    public:
        bool stopRequested() const override
        {
            return durdur && basliklar.last() == u"Öğrenci Puanlarının Hesaplanması" && son >= 1;
        }
        bool durdur = true;
    };
    struct Durum
    {
        const char *ad;
        bool oncedenTam; // a full run comes first
        QString durduruldu;
    };
    const QString basi = u"Puan hesaplama işlemi durduruldu.\r\n\r\nSınavdaki 3 öğrenciden yalnızca 1 "
                         u"öğrencinin puanı hesaplandı. "_s;
    const QString sonu =
        u" Bütün öğrencilerin puanları ve sıraları için puan hesaplamayı yeniden başlatınız."_s;
    // The order matters: the first case needs an exam without earlier scores, which a full run
    // would give it. Both texts share their beginning and end and differ in what becomes of the
    // students not reached.
    const Durum durumlar[] = {
        {"first run", false,
         basi
             + u"Sınavın puanları ilk kez hesaplandığı için bütün öğrencilerin puanları ve sıraları "
               u"hesaplanana kadar sonuçlar gösterilmeyecek, yazdırılmayacak ve gönderilmeyecek."_s
             + sonu},
        {"after a full run", true,
         basi
             + u"Puanı hesaplanmayan öğrencilerden 2 tanesi sıralamalarda ve listelerde önceki hesaplamanın "
               u"puanlarıyla yer alır; ZENTA VOSKEL programına aktarım yalnızca puanı hesaplanan öğrencileri "
               u"içerir."_s
             + sonu},
    };
    // The first case's exam was never scored.
    ASSERT_TRUE(m_db->exec(u"DELETE FROM Puanlar"_s));
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        MsgBoxScript boxes;
        if (d.oncedenTam) {
            boxes.expect(kSoru, vb::Yes)
                .expect(u"3 öğrencinin sonuçları ZENTA VOSKEL programına aktarıldı."_s);
            ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);
        }
        // Clears the right counts so that the stopped run's work can be counted. All answers agree
        // with the key AB, so a scored student gets Dogru = 2, and one such row means one student
        // was reached.
        ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = NULL"_s));
        if (d.oncedenTam)
            boxes
                .expect(u"Puan hesaplama durduruldu; yalnızca puanı hesaplanan 1 öğrencinin sonuçları "
                        u"aktarılacak, puanı hesaplanmayan 2 öğrenci aktarılmayacak.\r\n\r\n"_s
                            + kSoru,
                        vb::Yes)
                .expect(u"1 öğrencinin sonuçları ZENTA VOSKEL programına aktarıldı.\r\n\r\nPuan hesaplama "
                        u"durdurulduğu için puanı hesaplanmayan 2 öğrenci aktarılmadı."_s);
        PuanlamadaDuran ilerleme;
        PuanHesabiModule::HesapRaporu rapor;
        EXPECT_EQ(PuanHesabiModule::PuanHesapla(*m_db, &ilerleme, {}, &rapor),
                  PuanHesabiModule::RunStatus::Stopped);
        EXPECT_FALSE(boxes.pending());
        // After a full run there are four boxes: question and closing box of the full run, then
        // those of the stopped one. A first run that is stopped shows none from the export.
        EXPECT_EQ(boxes.count(), d.oncedenTam ? 4 : 0);
        EXPECT_EQ(m_db->scalar(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru = 2"_s).toInt(), 1);
        EXPECT_EQ(rapor.ogrenciSayisi, 3);
        EXPECT_EQ(rapor.puanlanan, 1);
        // Three students less the one scored leaves two with scores of the earlier run. In the
        // first case nobody has such scores, so the figure is 0 although two students were left
        // out there as well.
        EXPECT_EQ(rapor.eskiPuanli, d.oncedenTam ? 2 : 0);
        EXPECT_FALSE(rapor.siralamaDurdu);
        const std::optional<Genel_Ayarlar::Uyari> kutu =
            PuanHesabiModule::KapanisKutusu(PuanHesabiModule::RunStatus::Stopped, rapor);
        ASSERT_TRUE(kutu);
        EXPECT_EQ(kutu->metin, d.durduruldu);
        EXPECT_EQ(kutu->baslik, u"DİKKAT"_s);
        EXPECT_EQ(kutu->stil, vb::Exclamation);
        const DbRows notlar = satirlar(u"Notlar"_s);
        // Three rows after a full run, although the stopped one sent a single student: the rows of
        // the other two remain from the export before. The first case has sent nothing so far.
        EXPECT_EQ(notlar.size(), d.oncedenTam ? 3 : 0);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Puanlar"_s));
    }
}
