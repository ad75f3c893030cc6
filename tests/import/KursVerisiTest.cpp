// The course program's student data in the import, over stand-in course files.
#include "ImportFixture.h"
#include "KursDosyalari.h"
#include "MsgBoxScript.h"

#include "core/Globals.h"
#include "definition/SinavAyarlari.h"
#include "import/DataAktarimi.h"
#include "import/KursOgrenciVerisi.h"
#include "scoring/KurumProgrami.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DataAktarimi::Durum;
using KursDosyalari::Ogrenci;

namespace {

// Spelled out here instead of being taken from BozukDosyaMesaji(), so that a change of the wording
// there fails a test.
const QString kBozuk = u"Belirtmiş olduğunuz kurum veritabanı bozuk olduğundan, açılamıyor. Lütfen gerekli "
                       u"düzenlemeleri yaptıktan sonra tekrar deneyiniz."_s;

// Records the loading progress of the course data and never asks to stop, so a run given this
// object is not cut short by it.
class Yukleme : public RunProgress
{
public:
    void begin(const QString &title, const QString &, int total) override
    {
        basliklar.append(title);
        toplam = total;
    }
    void setDone(int done) override { son = done; }
    bool stopRequested() const override { return false; }
    void end() override {}
    QStringList basliklar;
    int toplam = 0;
    int son = 0;
};

class KursImportTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_klasor = path(u"kurum"_s);
        QDir().mkpath(m_klasor);
        // Longer than the school column is expected to hold: the register test looks for exactly
        // 100 of these letters.
        gKurumAd = QString(120, u'K');
    }
    void TearDown() override
    {
        // The decoder is set outside the fixture, so one installed by a test would otherwise still
        // be there for the next.
        KurumProgrami::setCozucu(nullptr);
        ImportTest::TearDown();
    }
    // Imports the lines with the course data of the folder under setting 14 = `eslestirme`.
    DataAktarimi::Sonuc aktar(const QStringList &satirlar, int eslestirme, RunProgress *yukleme = nullptr)
    {
        // A damaged file is asked about as the import window asks.
        DataAktarimi::KursOgrenciVerisi kurs(
            m_klasor, eslestirme, gKurumAd, yukleme, [](const QString &mesaj) {
                // True means try the file again; Cancel gives false and ends the import as
                // Durduruldu.
                return MsgBox(mesaj, vb::RetryCancel | vb::Information, u"Dikkat"_s) == vb::Retry;
            });
        DataAktarimi::Istek i = istek({dosya(u"kurs.dat"_s, satirlar)});
        // Each run replaces the students of the one before, so a test can import several times and
        // compare the whole table.
        i.tumunuSil = true;
        // The request holds only a pointer, so `kurs` has to live until Calistir returns.
        i.kurs = &kurs;
        return DataAktarimi::Calistir(*m_db, i);
    }
    // Numara|Ad|Soyad|Sinif|Sube|TCKimlikNo|Cinsiyet|CepTelefon|VeliCepTelefon|OkulAd per student.
    std::string ogrenciler()
    {
        QStringList l;
        for (const DbRow &r :
             m_db->query(u"SELECT Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, Cinsiyet, "
                         u"CepTelefon, VeliCepTelefon, OkulAd FROM Ogrenciler ORDER BY OgrenciID"_s)) {
            QStringList v;
            // NULL and empty text both come out as nothing between the bars, while a blank stays
            // visible: the sheet's empty gender shows as "| |".
            for (const QVariant &x : r.values())
                v.append(x.toString());
            l.append(v.join(u'|'));
        }
        return l.join(u'\n').toStdString();
    }
    QString kursYolu(const QString &ad) const { return QDir(m_klasor).filePath(ad); }
    // Fills the file with 4096 equal bytes, which no database can be read from. An existing file
    // of that name is overwritten.
    void bozukDosya(const QString &ad) const
    {
        QFile f(kursYolu(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'z'));
    }

    QString m_klasor;
};

} // namespace

// Runs the same five sheets under both matching settings. Number and identity number of a sheet
// point to different course students, or to none, so each expected row shows which key was used.
TEST_F(KursImportTest, MainFileLookupReplacesTheSheetValues)
{
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        // The stray blanks are deliberate: the name is expected trimmed, and the identity number
        // and phones without their spaces.
        Ogrenci o{7, u" Ayşe "_s, u"Demir"_s, u"11-C"_s, u"123 456 789 01"_s, u"K"_s, u"0532 111 22 33"_s};
        // 21 digits once the spaces are gone; the expected row keeps the first 20. The school name
        // below is likewise cut from 120 letters to 100.
        o.veliCep = u"0532 111 22 33 44 55 66 77 88"_s;
        o.okul = QString(120, u'O');
        KursDosyalari::ogrenciGenel(*ana, o);
        KursDosyalari::ogrenciGenel(*ana, {8, u"Tc"_s, u"Yok"_s, u"9"_s}); // no identity number
        // Student number 0 must not count as a match: by number the sheet's own values stay, and
        // only the identity number finds this record.
        KursDosyalari::ogrenciGenel(*ana, {0, u"Sıfır"_s, u"Numara"_s, u"9"_s, u"55555555555"_s});
        // The sheet carries number 30 for this identity number. Matching by number finds nothing,
        // while matching by identity number also replaces 30 with 55.
        KursDosyalari::ogrenciGenel(*ana, {55, u"Can"_s, u"Er"_s, u"12"_s, u"22222222222"_s});
    }
    // The last sheet has a quote in its 11-character identity field. It has to reach the student
    // table unchanged and match no course record under either setting.
    const QStringList satirlar{
        ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s),
        ogrenciSatiri(u"88888888888"_s, u"    8"_s, u"TC YOK"_s, u"A"_s),
        ogrenciSatiri(u"55555555555"_s, u"    0"_s, u"SIFIR NO"_s, u"A"_s),
        ogrenciSatiri(u"22222222222"_s, u"   30"_s, u"CAN ER"_s, u"A"_s),
        ogrenciSatiri(u"1' OR 1=1--"_s, u"   31"_s, u"APOS TROF"_s, u"A"_s),
    };
    struct Durum_
    {
        int eslestirme;
        QStringList beklenen;
    };
    const QString ayse =
        u"7|Ayşe|Demir|11-C||12345678901|K|05321112233|05321112233445566778|"_s + QString(100, u'O');
    const QString ali = u"7|ALI|VELI|10||99999999999| |||"_s;
    // The course record has no identity number, and the expected row carries the student number 8
    // in its place instead of the sheet's 88888888888.
    const QString tcYok = u"8|Tc|Yok|9||8||||"_s;
    const QString sifirSayfa = u"0|SIFIR|NO|10||55555555555| |||"_s;
    const QString sifirKurs = u"0|Sıfır|Numara|9||55555555555||||"_s;
    const QString can = u"55|Can|Er|12||22222222222||||"_s;
    const QString can30 = u"30|CAN|ER|10||22222222222| |||"_s;
    const QString apos = u"31|APOS|TROF|10||1' OR 1=1--| |||"_s;
    // Rows are listed in sheet order, as ogrenciler() sorts by OgrenciID.
    for (const Durum_ &d : {
             Durum_{ESLESTIRME_NUMARA, {ayse, tcYok, sifirSayfa, can30, apos}},
             Durum_{ESLESTIRME_TC, {ali, u"8|TC|YOK|10||88888888888| |||"_s, sifirKurs, can, apos}},
         }) {
        SCOPED_TRACE(d.eslestirme);
        MsgBoxScript boxes; // no box
        const DataAktarimi::Sonuc s = aktar(satirlar, d.eslestirme);
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(ogrenciler(), d.beklenen.join(u'\n').toStdString());
    }
}

TEST_F(KursImportTest, RegisterIsReadWholeAndComparedExactly)
{
    {
        auto kutuk = KursDosyalari::ogrenciOlustur(m_klasor);
        // Differs from the sheet's "VELI" only in case. Under the number, name and surname setting
        // that is no match, so student 7 keeps the sheet's values.
        Ogrenci o{7, u"ALI"_s, u"veli"_s, u"12"_s, u"1 2-3"_s};
        KursDosyalari::ogrenciMain(*kutuk, o);
        // Matches the sheet exactly. Only the digits of the identity number and the phones are
        // expected to survive: "TC: 321" becomes 321 and "(0532) 444" becomes 0532444.
        o = {8, u"AYSE"_s, u"KAYA"_s, u"11"_s, u"TC: 321"_s, u"K"_s, u"(0532) 444"_s};
        o.veliCep = u"0 5 3 2 1 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8"_s;
        KursDosyalari::ogrenciMain(*kutuk, o);
    }
    const QStringList satirlar{ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s),
                               ogrenciSatiri(u"88888888888"_s, u"    8"_s, u"AYSE KAYA"_s, u"A"_s)};
    Yukleme yukleme;
    const DataAktarimi::Sonuc s = aktar(satirlar, ESLESTIRME_NUMARA_AD_SOYAD, &yukleme);
    ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(yukleme.basliklar, QStringList{u"Öğrenciler Yükleniyor"_s});
    // The total covers both register records, although only one of them matches a sheet.
    EXPECT_EQ(yukleme.toplam, 2);
    EXPECT_EQ(yukleme.son, 2);
    // No school was given for the register's student, and the expected school is the institution
    // name from SetUp, cut to 100 letters.
    const QString beklenen =
        u"7|ALI|VELI|10||99999999999| |||\n8|AYSE|KAYA|11||321|K|0532444|05321112233445566778|"_s
        + QString(100, u'K');
    EXPECT_EQ(ogrenciler(), beklenen.toStdString());

    // The decoding step sees every record with its kind: 0 with an Alan_Yonelme table.
    class Ters : public KurumProgrami::Cozucu
    {
    public:
        // Reversing the class makes the step visible: "C-11" in the register can only arrive as
        // "11-C" if the changed record is the one imported.
        void Coz(KurumProgrami::Kayit &k, int tur, int deger) const override
        {
            EXPECT_EQ(tur, 0);
            EXPECT_EQ(deger, 1);
            QString s = k.value(u"Ogr_Sinif"_s).toString();
            std::reverse(s.begin(), s.end());
            k.insert(u"Ogr_Sinif"_s, s);
        }
    };
    {
        // The inner scope closes this connection before the import opens the same file.
        Db kutuk;
        ASSERT_TRUE(kutuk.open(kursYolu(u"OGRENCI.MDB"_s)));
        ASSERT_TRUE(kutuk.exec(u"CREATE TABLE alan_yonelme (Kod INTEGER)"_s));
        ASSERT_TRUE(kutuk.exec(u"UPDATE OgrenciMAin SET Ogr_Sinif = 'C-11' WHERE Ogr_Numarasi = 8"_s));
    }
    KurumProgrami::setCozucu(std::make_unique<Ters>());
    // Matching by number alone is enough here, since the check concerns only the class of student
    // 8.
    ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
    EXPECT_EQ(m_db->scalar(u"SELECT Sinif FROM Ogrenciler WHERE Numara = 8"_s).toString(), u"11-C"_s);
}

TEST_F(KursImportTest, OnlyTheMainFileIsReadAndMissingFilesAreNoError)
{
    const QStringList satirlar{ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s)};
    MsgBoxScript boxes; // a box fails the test

    // Neither file: the sheet's values, nothing made in the folder (nor the folder itself).
    for (const QString &klasor : {m_klasor, path(u"yok"_s), QString()}) {
        // The list holds copies, so assigning to m_klasor does not disturb the loop; aktar reads
        // the folder from the member.
        m_klasor = klasor;
        ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
        EXPECT_EQ(ogrenciler(), "7|ALI|VELI|10||99999999999| |||");
    }
    EXPECT_TRUE(QDir(path(u"kurum"_s)).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QDir(path(u"yok"_s)).exists());

    // Both: a damaged register beside the main file is never opened.
    m_klasor = path(u"kurum"_s);
    {
        // The file name is in mixed case here, unlike in the other tests, and still has to be
        // found as the main file.
        auto ana = KursDosyalari::anaOlustur(m_klasor, u"Voskel.mdb"_s);
        KursDosyalari::ogrenciGenel(*ana, {7, u"Ana"_s, u"Dosya"_s, u"12"_s, u"12345678901"_s});
    }
    // If the register were opened as well, its damage would raise the question, and the box script
    // has no answer prepared for it.
    bozukDosya(u"OGRENCI.MDB"_s);
    ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
    EXPECT_EQ(ogrenciler(), "7|Ana|Dosya|12||12345678901||||");
    EXPECT_EQ(boxes.count(), 0);
}

// The import itself shows no box: the damaged file's message goes to the caller's question, and
// without one the file is given up at once with nothing written.
TEST_F(KursImportTest, DamagedMainFileGoesToTheCallersQuestion)
{
    const QStringList satirlar{ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s)};
    ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
    // Kept for comparison: the later runs ask to delete all students first, so an unchanged table
    // shows that they stopped before the deletion.
    const std::string once = ogrenciler();
    bozukDosya(u"VOSKEL.MDB"_s);
    EXPECT_EQ(DataAktarimi::KursOgrenciVerisi::BozukDosyaMesaji(), kBozuk);

    for (const bool soruVar : {true, false}) {
        QStringList sorulanlar;
        DataAktarimi::KursOgrenciVerisi::BozukDosyaSorusu soru;
        if (soruVar)
            soru = [&](const QString &mesaj) {
                sorulanlar.append(mesaj);
                // The answer is true at sizes 1 and 2 and false at 3, so the message is recorded
                // three times.
                return sorulanlar.size() < 3; // two retries, then give up
            };
        DataAktarimi::KursOgrenciVerisi kurs(m_klasor, ESLESTIRME_NUMARA, gKurumAd, nullptr, soru);
        // A different student from the one stored, so that anything written by this run would show
        // in the comparison.
        DataAktarimi::Istek i = istek({dosya(u"kurs.dat"_s, {ogrenciSatiri(u"1"_s, u"    9"_s, u"YENI"_s)})});
        i.tumunuSil = true;
        i.kurs = &kurs;
        MsgBoxScript boxes; // none expected
        EXPECT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Durduruldu);
        EXPECT_EQ(sorulanlar, soruVar ? QStringList(3, kBozuk) : QStringList());
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(ogrenciler(), once);
    }
}

TEST_F(KursImportTest, DamagedMainFileAsksAndCancelLeavesTheExamAsItWas)
{
    const QStringList satirlar{ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s)};
    ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
    const std::string once = ogrenciler();
    bozukDosya(u"VOSKEL.MDB"_s);

    {
        MsgBoxScript boxes;
        // Retry on a file that is still damaged must bring the same question again; Cancel then
        // ends the run.
        boxes.expect(kBozuk, vb::Retry).expect(kBozuk, vb::Cancel);
        const DataAktarimi::Sonuc s =
            aktar({ogrenciSatiri(u"11111111111"_s, u"    9"_s, u"YENI OGRENCI"_s)}, ESLESTIRME_NUMARA);
        EXPECT_EQ(s.durum, Durum::Durduruldu);
        EXPECT_EQ(boxes.titles(), (QStringList{u"Dikkat"_s, u"Dikkat"_s}));
        EXPECT_EQ(ogrenciler(), once);
    }

    // Repaired while the box is up: Retry opens it and the import goes on with it.
    {
        // Prepared under a name the import does not look for, and closed at the end of the scope
        // so that it can be renamed.
        auto iyi = KursDosyalari::anaOlustur(m_klasor, u"iyi.db"_s);
        KursDosyalari::ogrenciGenel(*iyi, {9, u"Onarılmış"_s, u"Dosya"_s, u"12"_s, u"12345678901"_s});
    }
    int kutu = 0;
    // A presenter of its own, because the file has to be swapped while the question is open,
    // before Retry is returned.
    const MsgBoxPresenter onceki = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        EXPECT_EQ(r.text, kBozuk);
        ++kutu;
        // QFile::rename does not overwrite an existing file, so the damaged one has to go first.
        QFile::remove(kursYolu(u"VOSKEL.MDB"_s));
        QFile::rename(kursYolu(u"iyi.db"_s), kursYolu(u"VOSKEL.MDB"_s));
        return vb::Retry;
    });
    const DataAktarimi::Sonuc s =
        aktar({ogrenciSatiri(u"11111111111"_s, u"    9"_s, u"YENI OGRENCI"_s)}, ESLESTIRME_NUMARA);
    // Put back before the checks, as the presenter refers to the local `kutu` and must not outlive
    // this test.
    setMsgBoxPresenter(onceki);
    EXPECT_EQ(s.durum, Durum::Tamam);
    EXPECT_EQ(kutu, 1);
    EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler"_s).toString(), u"Onarılmış"_s);
}

// A name of 51 letters is not shortened as a long school name is: the line is reported under the
// field "Ad" and no student is stored.
TEST_F(KursImportTest, CourseValuesTooLongForTheStudentAreFaultyLines)
{
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        KursDosyalari::ogrenciGenel(*ana, {7, QString(51, u'A'), u"Uzun"_s, u"12"_s, u"12345678901"_s});
    }
    const DataAktarimi::Sonuc s =
        aktar({ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s)}, ESLESTIRME_NUMARA);
    EXPECT_EQ(s.durum, Durum::HataliSatirlar);
    ASSERT_EQ(s.hatalar.size(), 1);
    EXPECT_EQ(s.hatalar.first().alan, u"Ad"_s);
    EXPECT_EQ(say(u"Ogrenciler"_s), 0);
}

TEST_F(KursImportTest, CourseFilesStayByteIdenticalAfterAnImportAndAContactsRun)
{
    {
        auto ana = KursDosyalari::anaOlustur(m_klasor);
        Ogrenci o{7, u"Ali"_s, u"Veli"_s, u"12"_s, u"12345678901"_s};
        o.veliCep = u"5321112233"_s;
        o.veliEmail = u"veli@x.tr"_s;
        KursDosyalari::ogrenciGenel(*ana, o);
        auto kutuk = KursDosyalari::ogrenciOlustur(m_klasor);
        KursDosyalari::ogrenciMain(*kutuk, o);
    }
    // Read only after the scope above has closed both databases, so the bytes are those finally on
    // disk.
    const QByteArray ana = KursDosyalari::icerik(kursYolu(u"VOSKEL.MDB"_s));
    const QByteArray kutuk = KursDosyalari::icerik(kursYolu(u"OGRENCI.MDB"_s));
    const QStringList satirlar{ogrenciSatiri(u"99999999999"_s, u"    7"_s, u"ALI VELI"_s, u"A"_s)};
    ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
    // The contacts are looked up for students already in the exam, so an import has to come first.
    EXPECT_EQ(KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, nullptr).bulunan, 1);
    // The register alone (the main file moved away), for the import and the contacts.
    ASSERT_TRUE(QFile::rename(kursYolu(u"VOSKEL.MDB"_s), path(u"VOSKEL.MDB"_s)));
    ASSERT_EQ(aktar(satirlar, ESLESTIRME_NUMARA).durum, Durum::Tamam);
    EXPECT_EQ(KurumProgrami::VeliBilgileriniAl(*m_db, m_klasor, nullptr).bulunan, 1);
    EXPECT_EQ(KursDosyalari::icerik(path(u"VOSKEL.MDB"_s)), ana);
    EXPECT_EQ(KursDosyalari::icerik(kursYolu(u"OGRENCI.MDB"_s)), kutuk);
    // Also shows that neither run left a side file in the course folder.
    EXPECT_EQ(QDir(m_klasor).entryList(QDir::Files), QStringList{u"OGRENCI.MDB"_s});
}
