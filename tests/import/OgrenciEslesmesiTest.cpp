// Which stored student a sheet meets, and what the run says of the sheets and students it wrote.

#include "ImportFixture.h"
#include "PuanlanmisSinav.h"

#include "core/Globals.h"
#include "core/SonucDurumu.h"
#include "import/AcikUcluAktarim.h"
#include "import/DataAktarimi.h"
#include "scoring/PuanHesabiModule.h"

#include "core/Cp1254.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DataAktarimi::Durum;

// The same YGS file a second time: its sheets carry the identity numbers of students the first
// run stored. The run asks once, naming how many, before it keeps anything; a No keeps nothing,
// a Yes updates those students under their own identity numbers instead of doubling them. The
// stored results stay in the file either way; the new sheet leaves a scored exam's results old.
TEST_F(ImportTest, SameYgsFileTwiceAsksOnceAndNeverReplacesARealIdentityNumber)
{
    const QString yol = dosya(u"ygs.dat"_s, ygsDosyasi(3, 120, u"100000"_s));
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({yol})).durum, Durum::Tamam);
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 5"_s));
    puanlanmisIsaretle(*m_db);
    const auto ogrenciler = [this] {
        return m_db
            ->scalar(u"SELECT group_concat(OgrenciID || ':' || Numara || ':' || TCKimlikNo || ':' "
                     u"|| Ad, ',') FROM Ogrenciler"_s)
            .toString();
    };
    const QString ilk = ogrenciler();
    ASSERT_EQ(ilk, u"1:120:10000012026:ADA,2:121:10000012194:ADB,3:122:10000012262:ADC"_s);

    // A fourth sheet is new; the other three are the first run's.
    QStringList ikinciDosya = ygsDosyasi(3, 120, u"100000"_s);
    ikinciDosya[1].replace(u"ADB"_s, u"ADX"_s);
    ikinciDosya << ygsDosyasi(1, 200, u"100000"_s);
    const QString yol2 = dosya(u"ygs2.dat"_s, ikinciDosya);
    for (const bool devam : {false, true}) {
        QStringList sorular;
        DataAktarimi::Istek i = istek({yol2});
        i.kayitliKimlikOnayi = [&](const QString &soru) {
            sorular << soru;
            return devam;
        };
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(sorular.size(), 1) << devam;
        // The lines are named: file, line, number, name, class, and the stored student when he
        // was written otherwise.
        EXPECT_TRUE(sorular.first().startsWith(
            u"Aktarılacak satırlardan 3 tanesinin TC kimlik numarası bu sınavda zaten kayıtlı. Aynı dosya "
            u"ikinci kez aktarılıyor olabilir. Bu satırlar:\nygs2.dat, 1. satır: 120 ADA SOYAD, 10\n"
            u"ygs2.dat, 2. satır: 121 ADX SOYAD, 10 (kayıtlı öğrenci: 121 ADB SOYAD, 10)\n"
            u"ygs2.dat, 3. satır: 122 ADC SOYAD, 10\n\nDevam edilirse"_s))
            << sorular.first().toStdString();
        if (!devam) {
            EXPECT_EQ(s.durum, Durum::Vazgecildi);
            EXPECT_EQ(s.ogrenci, 0);
            EXPECT_EQ(ogrenciler(), ilk) << "nothing stored on No";
            EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru = 5"_s), 12);
            EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
            continue;
        }
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(s.ogrenci, 4);
    }
    // The three are updated in place, their identity numbers kept; the new sheet is added.
    EXPECT_EQ(ogrenciler(),
              u"1:120:10000012026:ADA,2:121:10000012194:ADX,3:122:10000012262:ADC,4:200:10000020014:ADA"_s);
    EXPECT_EQ(say(u"Cevaplar"_s), 16);
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru = 5"_s), 12) << "no writer takes counts away";
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), false) << "old until scored again";
    EXPECT_EQ(m_db->scalar(u"SELECT Cevaplar FROM Cevaplar WHERE DersID = 1 LIMIT 1"_s).toString(),
              u"ABCDE"_s + QString(35, u' '));
}

// Two sheets of one YGS run with the same identity number are two children: the later one
// becomes a new student, whether the number is real (eleven digits: two children who marked the
// same number, or a placeholder from course data) or a stand-in (the student number of a sheet
// without one). Only what clashed is replaced: the identity number by the sheet's own student
// number, and that, when another child carries it too, by a substitute number (the file's highest
// student number + 10000). Nobody is asked; the result names the line for the record check.
TEST_F(ImportTest, RepeatedIdentityNumbersOfOneRun)
{
    struct Durum_
    {
        const char *ad;
        QStringList satirlar;
        QString beklenen; // Numara:TCKimlikNo of every student
        QString yedek;    // line:number:name:new number of every sheet under a substitute
    };
    const Durum_ durumlar[] = {
        {"a real number twice in one file: two students",
         {ogrenciSatiri(u"55555555550"_s, u"1"_s, u"AD BİR"_s),
          ogrenciSatiri(u"55555555550"_s, u"2"_s, u"AD İKİ"_s)},
         u"1:55555555550,2:2"_s,
         u"2:2:AD İKİ:2"_s},
        {"a placeholder number on three sheets: three students",
         {ogrenciSatiri(u"11111111111"_s, u"5"_s, u"AD BİR"_s),
          ogrenciSatiri(u"11111111111"_s, u"6"_s, u"AD İKİ"_s),
          ogrenciSatiri(u"11111111111"_s, u"7"_s, u"AD ÜÇ"_s)},
         u"5:11111111111,6:6,7:7"_s,
         u"2:6:AD İKİ:6,3:7:AD ÜÇ:7"_s},
        {"a stand-in number twice: a substitute number",
         {ogrenciSatiri({}, u"7"_s, u"AD BİR"_s), ogrenciSatiri({}, u"7"_s, u"AD İKİ"_s)},
         u"7:7,10007:10007"_s,
         u"2:7:AD İKİ:10007"_s},
        {"ten digits with a leading 0 are no identity number, and repeated take a substitute too",
         {ogrenciSatiri(u"0555555555"_s, u"1"_s, u"AD BİR"_s),
          ogrenciSatiri(u"0555555555"_s, u"2"_s, u"AD İKİ"_s)},
         u"1:0555555555,2:2"_s,
         u"2:2:AD İKİ:2"_s},
    };
    for (const Durum_ &d : durumlar) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        QStringList sorular;
        DataAktarimi::Istek i = istek({dosya(u"a.dat"_s, d.satirlar)});
        i.kayitliKimlikOnayi = [&](const QString &soru) {
            sorular << soru;
            return true;
        };
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(s.durum, Durum::Tamam) << d.ad;
        EXPECT_EQ(s.ogrenci, d.satirlar.size()) << d.ad;
        EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Numara || ':' || TCKimlikNo, ',') FROM Ogrenciler"_s)
                      .toString(),
                  d.beklenen)
            << d.ad;
        EXPECT_EQ(say(u"Cevaplar"_s), 4 * d.satirlar.size()) << d.ad << ": every sheet keeps its answers";
        EXPECT_EQ(sorular, QStringList()) << d.ad;
        QStringList yedek;
        for (const DataAktarimi::SatirKaydi &k : s.yedekNumaralilar) {
            EXPECT_EQ(k.dosya, i.dosyalar.first().yol);
            yedek << QString::number(k.satir) + u':' + QString::number(k.numara) + u':' + k.ad + u':'
                         + QString::number(k.yeniNumara);
        }
        EXPECT_EQ(yedek.join(u','), d.yedek) << d.ad;
        EXPECT_EQ(s.yedekNumaraliSayisi, yedek.size()) << d.ad;
        // The closing box names each of them.
        const QString kapanis = DataAktarimi::KapanisMetni(s);
        for (const DataAktarimi::SatirKaydi &k : s.yedekNumaralilar)
            EXPECT_TRUE(kapanis.contains(u"a.dat, "_s + QString::number(k.satir) + u". satır: "_s
                                         + QString::number(k.numara) + u' ' + k.ad))
                << kapanis.toStdString();
    }
}

// The same sheets a second time, with a mix: a real identity number and a sheet without one whose
// student number and name are a stored student's are asked about together and, on Yes, update
// those students; a sheet without one whose number a stored student of another name carries, and
// a sheet repeating an identity number of the run, are new students: the first under a substitute
// number, the second, whose student number nobody else carries, under its own.
TEST_F(ImportTest, AStoredStudentIsAskedAboutByIdentityNumberOrByNumberAndName)
{
    const QStringList ilk{ogrenciSatiri(u"12345678950"_s, u"1"_s, u"ALİ AK"_s, {}, u"A"_s, u"AAAAA"_s),
                          ogrenciSatiri({}, u"2"_s, u"CAN ER"_s, {}, u"A"_s, u"AAAAA"_s),
                          ogrenciSatiri({}, u"3"_s, u"EDA SU"_s, {}, u"A"_s, u"AAAAA"_s)};
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({dosya(u"ilk.dat"_s, ilk)})).durum, Durum::Tamam);
    const QStringList ikinci{ogrenciSatiri(u"12345678950"_s, u"1"_s, u"ALİ AK"_s, {}, u"A"_s, u"BBBBB"_s),
                             ogrenciSatiri({}, u"2"_s, u"CAN ER"_s, {}, u"A"_s, u"BBBBB"_s),
                             ogrenciSatiri({}, u"3"_s, u"OYA ÖZ"_s, {}, u"A"_s, u"BBBBB"_s),
                             ogrenciSatiri(u"12345678950"_s, u"4"_s, u"UFUK AY"_s, {}, u"A"_s, u"BBBBB"_s)};
    const QString yol = dosya(u"ikinci.dat"_s, ikinci);
    const auto ogrenciler = [this] {
        return m_db
            ->scalar(u"SELECT group_concat(s, ',') FROM (SELECT Numara || ':' || TCKimlikNo || ':' || Ad || "
                     u"':' || Cevaplar AS s FROM Ogrenciler JOIN Cevaplar USING (OgrenciID) WHERE DersID = 1 "
                     u"ORDER BY OgrenciID)"_s)
            .toString();
    };
    const QString once = ogrenciler();
    for (const bool devam : {false, true}) {
        QStringList sorular;
        DataAktarimi::Istek i = istek({yol});
        i.kayitliKimlikOnayi = [&](const QString &soru) {
            sorular << soru;
            return devam;
        };
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(sorular.size(), 1);
        EXPECT_TRUE(sorular.first().startsWith(
            u"Aktarılacak satırlardan 1 tanesinin TC kimlik numarası bu sınavda zaten kayıtlı; TC kimlik "
            u"numarası olmayan 1 tanesinin öğrenci numarası, adı, sınıfı ve şubesi de bu sınavdaki bir "
            u"öğrencininkiyle aynı. Aynı dosya ikinci kez aktarılıyor olabilir. Bu satırlar:\n"
            u"ikinci.dat, 1. satır: 1 ALİ AK\nikinci.dat, 2. satır: 2 CAN ER\n\n"_s))
            << sorular.first().toStdString();
        if (!devam) {
            EXPECT_EQ(s.durum, Durum::Vazgecildi);
            EXPECT_EQ(ogrenciler(), once) << "nothing stored on No";
            continue;
        }
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(s.ogrenci, 4);
        EXPECT_EQ(s.yedekNumaraliSayisi, 2);
    }
    const QString b = u"BBBBB"_s + QString(35, u' ');
    EXPECT_EQ(ogrenciler(), u"1:12345678950:ALİ:"_s + b + u",2:2:CAN:"_s + b + u",3:3:EDA:AAAAA"_s
                                + QString(35, u' ') + u",10004:10004:OYA:"_s + b + u",4:4:UFUK:"_s + b);
}

// A second file's sheet is taken for a stored student only when it is that student's own sheet:
// without a real identity number the same student number, name, class and branch. Another child
// who shares the number (two pupils "45 MEHMET YILMAZ" of 10A and 11B, or a placeholder such as
// 11111111111 that fails the check of identity numbers) is a new student, nobody is asked, and the
// stored child keeps his sheet; a substitute replaces only what clashed, never the child's own
// student number.
TEST_F(ImportTest, AnotherChildOfTheSameNumberIsNeverTakenForAStoredStudent)
{
    const struct
    {
        const char *ne;
        QString ilk, ikinci;
        bool soru;
        QString beklenen; // Numara:Ad Soyad:Sinif Sube:answers of every student
    } durumlar[] = {
        {"same number and name, another class",
         ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s),
         ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"BB"_s, u"A"_s, u"BBBBB"_s), false,
         u"45:MEHMET YILMAZ:10A:AAAAA,10045:MEHMET YILMAZ:11B:BBBBB"_s},
        {"a placeholder identity number of another child",
         ogrenciSatiri(u"11111111111"_s, u"31"_s, u"VELİ DEMİR"_s, u"AA"_s, u"A"_s, u"AAAAA"_s),
         ogrenciSatiri(u"11111111111"_s, u"30"_s, u"MERT AK"_s, u"AA"_s, u"A"_s, u"BBBBB"_s), false,
         u"31:VELİ DEMİR:10A:AAAAA,30:MERT AK:10A:BBBBB"_s},
        {"a placeholder, same number, another name",
         ogrenciSatiri(u"11111111111"_s, u"31"_s, u"VELİ DEMİR"_s, u"AA"_s, u"A"_s, u"AAAAA"_s),
         ogrenciSatiri(u"11111111111"_s, u"31"_s, u"MERT AK"_s, u"AA"_s, u"A"_s, u"BBBBB"_s), false,
         u"31:VELİ DEMİR:10A:AAAAA,10031:MERT AK:10A:BBBBB"_s},
        {"the same sheet again", ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s),
         ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"BBBBB"_s), true,
         u"45:MEHMET YILMAZ:10A:BBBBB"_s},
        {"the same sheet with a placeholder",
         ogrenciSatiri(u"11111111111"_s, u"31"_s, u"VELİ DEMİR"_s, u"AA"_s, u"A"_s, u"AAAAA"_s),
         ogrenciSatiri(u"11111111111"_s, u"31"_s, u"VELİ  DEMİR"_s, u"AA"_s, u"A"_s, u"BBBBB"_s), true,
         u"31:VELİ DEMİR:10A:BBBBB"_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({dosya(u"10a.dat"_s, {d.ilk})})).durum, Durum::Tamam);
        QStringList sorular;
        DataAktarimi::Istek i = istek({dosya(u"11b.dat"_s, {d.ikinci})});
        i.kayitliKimlikOnayi = [&](const QString &soru) {
            sorular << soru;
            return true;
        };
        ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam);
        EXPECT_EQ(sorular.size(), d.soru ? 1 : 0);
        EXPECT_EQ(
            m_db->scalar(u"SELECT group_concat(s, ',') FROM (SELECT Numara || ':' || Ad || ' ' || Soyad || "
                         u"':' || Sinif || Sube || ':' || TRIM(Cevaplar) AS s FROM Ogrenciler JOIN Cevaplar "
                         u"USING (OgrenciID) WHERE DersID = 1 ORDER BY OgrenciID)"_s)
                .toString(),
            d.beklenen);
    }
}

// The same file read again: a sheet stored under a substitute number the first time is offered as
// the same sheet, beside the sheet whose number it carried, and updates its student, who keeps the
// substitute; nobody is counted twice.
TEST_F(ImportTest, ASheetStoredUnderASubstituteNumberIsTheSameSheetWhenReadAgain)
{
    const QString yol =
        dosya(u"10.dat"_s, {ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s),
                            ogrenciSatiri({}, u"45"_s, u"AYŞE KAYA"_s, u"BB"_s, u"A"_s, u"BBBBB"_s)});
    const auto ogrenciler = [this] {
        return m_db
            ->scalar(
                u"SELECT group_concat(s, ',') FROM (SELECT Numara || ':' || TCKimlikNo || ':' || Ad || ':' "
                u"|| TRIM(Cevaplar) AS s FROM Ogrenciler JOIN Cevaplar USING (OgrenciID) WHERE DersID = 1 "
                u"ORDER BY OgrenciID)"_s)
            .toString();
    };
    const DataAktarimi::Sonuc ilk = DataAktarimi::Calistir(*m_db, istek({yol}));
    ASSERT_EQ(ilk.durum, Durum::Tamam) << ilk.mesaj.toStdString();
    ASSERT_EQ(ogrenciler(), u"45:45:MEHMET:AAAAA,10045:10045:AYŞE:BBBBB"_s);

    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Cevaplar = 'CCCCC'"_s));
    QStringList sorular;
    DataAktarimi::Istek i = istek({yol});
    i.kayitliKimlikOnayi = [&](const QString &soru) {
        sorular << soru;
        return true;
    };
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
    ASSERT_EQ(sorular.size(), 1);
    EXPECT_TRUE(sorular.first().startsWith(
        u"Aktarılacak satırlardan 2 tanesinin TC kimlik numarası yok, öğrenci numarası, adı, sınıfı ve "
        u"şubesi "
        u"bu sınavdaki bir öğrencininkiyle aynı. Aynı dosya ikinci kez aktarılıyor olabilir. Bu satırlar:\n"
        u"10.dat, 1. satır: 45 MEHMET YILMAZ, 10A\n"
        u"10.dat, 2. satır: 45 AYŞE KAYA, 11B (kayıtlı öğrenci: 10045 AYŞE KAYA, 11B)\n\n"_s))
        << sorular.first().toStdString();
    EXPECT_EQ(s.ogrenci, 2);
    EXPECT_EQ(s.guncellenenOgrenci, 2);
    EXPECT_EQ(s.yedekNumaraliSayisi, 0);
    EXPECT_EQ(ogrenciler(), u"45:45:MEHMET:AAAAA,10045:10045:AYŞE:BBBBB"_s);
    EXPECT_EQ(say(u"Ogrenciler"_s), 2);
}

// Many stored students again: the question names the first lines and counts them all.
TEST_F(ImportTest, TheQuestionNamesTheFirstLinesAndCountsThemAll)
{
    const QString yol = dosya(u"ygs.dat"_s, ygsDosyasi(DataAktarimi::kGosterilenHata + 5, 1, u"100000"_s));
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({yol})).durum, Durum::Tamam);
    QString soru;
    DataAktarimi::Istek i = istek({yol});
    i.kayitliKimlikOnayi = [&](const QString &s) {
        soru = s;
        return false;
    };
    EXPECT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Vazgecildi);
    EXPECT_EQ(soru.count(u". satır: "_s), DataAktarimi::kGosterilenHata);
    EXPECT_TRUE(soru.contains(u"\nygs.dat, 20. satır: 20 ADT SOYAD, 10\n... (25 satır)\n\n"_s))
        << soru.toStdString();
}

TEST_F(ImportTest, LysFilesOfOneCandidateMeetInOneStudent)
{
    lys();
    const QString lys1 = dosya(u"lys1.dat"_s, ygsDosyasi(2, 1, u"200000"_s));
    QStringList ikinci = ygsDosyasi(2, 1, u"200000"_s);
    ikinci[0].replace(29, 18, u"YENİ AD      SOYAD"_s);
    const QString lys2 = dosya(u"lys2.dat"_s, ikinci);
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({lys1}, 0)).durum, Durum::Tamam);
    // Scored and ranked on the LYS-1 sheets.
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 3, Net = 3"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                           u"SELECT OgrenciID, 1, 300, OgrenciID, OgrenciID FROM Ogrenciler"_s));
    sonuclariKaydet(*m_db);
    ASSERT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
    // Meeting is what an LYS run is for: nobody is asked.
    DataAktarimi::Istek i = istek({lys2}, 1);
    i.kayitliKimlikOnayi = [](const QString &soru) {
        ADD_FAILURE() << soru.toStdString();
        return false;
    };
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam);
    EXPECT_EQ(say(u"Ogrenciler"_s), 2);
    EXPECT_EQ(say(u"SELECT COUNT(DISTINCT OgrenciID) FROM Cevaplar"_s), 2);
    const DbRows dersler =
        m_db->query(u"SELECT DersID FROM Cevaplar WHERE OgrenciID = (SELECT MIN(OgrenciID) FROM Ogrenciler) "
                    u"ORDER BY DersID"_s);
    QList<int> ids;
    for (const DbRow &r : dersler)
        ids << r.value(0).toInt();
    EXPECT_EQ(ids, (QList<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler ORDER BY OgrenciID LIMIT 1"_s).toString(),
              u"YENİ AD"_s);
    // The LYS-1 results were stored before the LYS-2 sheets came: their ranks counted none of them.
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), false);

    // Scored with both groups' sheets, the same file again updates the answer strings in place:
    // nothing a run reads changes, so the results stay current, counts and all.
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 3"_s));
    sonuclariKaydet(*m_db);
    ASSERT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({lys2}, 1)).durum, Durum::Tamam);
    EXPECT_EQ(say(u"Cevaplar"_s), 10);
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru = 3"_s), 10);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
}

namespace {

struct LysDosyasi
{
    int grup; // 0 = LYS-1
    QStringList satirlar;
};

} // namespace

// LYS sheets meet in one student only when they are one candidate's: the same real identity number,
// or, without one, the same student number, names, class and branch. A sheet whose stand-in (its
// student number), placeholder or identity number another child's sheet of its group took is a new
// student under a substitute number, named in the closing box, and writes over nobody; a sheet of a
// group the stored student holds from an earlier run is his sheet again and is asked about.
TEST_F(ImportTest, LysSheetsMeetInOneStudentOnlyWhenTheyAreOneCandidates)
{
    lys();
    const QString tc = kimlikNo(u"100000045"_s);
    const QString mehmet = ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s);
    const QString ayse = ogrenciSatiri({}, u"45"_s, u"AYŞE KAYA"_s, u"BB"_s, u"A"_s, u"BBBBB"_s);
    const QString mehmet2 = ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"CCCCC"_s);
    const QString veli =
        ogrenciSatiri(u"11111111111"_s, u"31"_s, u"VELİ DEMİR"_s, u"AA"_s, u"A"_s, u"AAAAA"_s);
    const QString mert = ogrenciSatiri(u"11111111111"_s, u"30"_s, u"MERT AK"_s, u"AA"_s, u"A"_s, u"BBBBB"_s);
    const QString tcli = ogrenciSatiri(tc, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"AAAAA"_s);
    const QString tcliBaskaAd = ogrenciSatiri(tc, u"46"_s, u"MEHMET YILMAZER"_s, u"AB"_s, u"A"_s, u"BBBBB"_s);
    const QString tcliIkinci = ogrenciSatiri(tc, u"47"_s, u"CAN ER"_s, u"AA"_s, u"A"_s, u"CCCCC"_s);
    const QString tcliTekrar = ogrenciSatiri(tc, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"CCCCC"_s);
    const QString veliTekrar =
        ogrenciSatiri(u"11111111111"_s, u"31"_s, u"VELİ DEMİR"_s, u"AA"_s, u"A"_s, u"CCCCC"_s);
    const QString mert62 =
        ogrenciSatiri(u"11111111111"_s, u"62"_s, u"MERT AK"_s, u"AA"_s, u"A"_s, u"BBBBB"_s);
    const QString mert62Lys2 =
        ogrenciSatiri(u"11111111111"_s, u"62"_s, u"MERT AK"_s, u"AA"_s, u"A"_s, u"CCCCC"_s);
    const QString ayseLys2 = ogrenciSatiri({}, u"45"_s, u"AYŞE KAYA"_s, u"BB"_s, u"A"_s, u"CCCCC"_s);
    const QString mehmetLys2 = ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"BBBBB"_s);
    const struct
    {
        const char *ne;
        QList<QList<LysDosyasi>> aktarimlar; // the runs, each with its files
        QString beklenen; // every student: number:name:class:subjects (=answers of the first)
        QString yedek;    // the last run's lines under a substitute number: file:line:number:new number
        int soru = 0;     // questions of the last run
    } durumlar[] = {
        {"no identity number, another child of the number in LYS-2, one run",
         {{{0, {mehmet}}, {1, {ayse}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,10045:AYŞE KAYA:11B:7=BBBBB 8 9"_s,
         u"lys.dat:1:45:10045"_s},
        {"no identity number, another child of the number in LYS-2, two runs",
         {{{0, {mehmet}}}, {{1, {ayse}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,10045:AYŞE KAYA:11B:7=BBBBB 8 9"_s,
         u"lys.dat:1:45:10045"_s},
        {"a placeholder failing the check on two children",
         {{{0, {veli}}, {1, {mert}}}},
         u"31:VELİ DEMİR:10A:5=AAAAA 6,30:MERT AK:10A:7=BBBBB 8 9"_s,
         u"lys.dat:1:30:30"_s},
        {"two LYS-1 files, each with a number 45 of another child",
         {{{0, {mehmet}}, {0, {ayse}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,10045:AYŞE KAYA:11B:5=BBBBB 6"_s,
         u"lys.dat:1:45:10045"_s},
        {"the same LYS-1 sheet without identity number twice in one run",
         {{{0, {mehmet}}, {0, {mehmet2}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,10045:MEHMET YILMAZ:10A:5=CCCCC 6"_s,
         u"lys.dat:1:45:10045"_s},
        {"one real identity number on two LYS-1 sheets of one run",
         {{{0, {tcli}}, {0, {tcliIkinci}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,47:CAN ER:10A:5=CCCCC 6"_s,
         u"lys.dat:1:47:47"_s},
        {"a real identity number across LYS-1 and LYS-2 meets, the later sheet's data standing",
         {{{0, {tcli}}, {1, {tcliBaskaAd}}}},
         u"46:MEHMET YILMAZER:10B:5=AAAAA 6 7=BBBBB 8 9"_s,
         {}},
        {"a real identity number across two runs meets without a question",
         {{{0, {tcli}}}, {{1, {tcliBaskaAd}}}},
         u"46:MEHMET YILMAZER:10B:5=AAAAA 6 7=BBBBB 8 9"_s,
         {}},
        {"no identity number, same number, names, class and branch across LYS-1 and LYS-2 meets",
         {{{0, {mehmet}},
           {1, {ogrenciSatiri({}, u"45"_s, u"MEHMET  YILMAZ"_s, u"AA"_s, u"A"_s, u"BBBBB"_s)}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6 7=BBBBB 8 9"_s,
         {}},
        {"the same, across two runs",
         {{{0, {mehmet}}},
          {{1, {ogrenciSatiri({}, u"45"_s, u"MEHMET YILMAZ"_s, u"AA"_s, u"A"_s, u"BBBBB"_s)}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6 7=BBBBB 8 9"_s,
         {}},
        {"a child of his own number sharing a placeholder keeps his number, and his later sheet meets him",
         {{{0, {veli, mert62}}}, {{1, {mert62Lys2}}}},
         u"31:VELİ DEMİR:10A:5=AAAAA 6,62:MERT AK:10A:5=BBBBB 6 7=CCCCC 8 9"_s,
         {}},
        {"a child stored under a substitute number meets his sheet of another group in a later run",
         {{{0, {mehmet}}, {0, {ayse}}}, {{1, {ayseLys2}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,10045:AYŞE KAYA:11B:5=BBBBB 6 7=CCCCC 8 9"_s,
         {}},
        {"a later sheet that fits two children meets neither and is named",
         {{{0, {mehmet}}, {0, {mehmet2}}}, {{1, {mehmetLys2}}}},
         u"45:MEHMET YILMAZ:10A:5=AAAAA 6,10045:MEHMET YILMAZ:10A:5=CCCCC 6,10046:MEHMET YILMAZ:10A:7=BBBBB 8 9"_s,
         u"lys.dat:1:45:10046"_s},
        {"the LYS-1 sheets again in a later run: asked, then updated",
         {{{0, {tcli, veli}}, {1, {tcliBaskaAd}}}, {{0, {tcliTekrar, veliTekrar}}}},
         u"45:MEHMET YILMAZ:10A:5=CCCCC 6 7=BBBBB 8 9,31:VELİ DEMİR:10A:5=CCCCC 6"_s,
         {},
         1},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        DataAktarimi::Sonuc s;
        QStringList sorular;
        for (int a = 0; a < d.aktarimlar.size(); ++a) {
            DataAktarimi::Istek i = istek({});
            const QList<LysDosyasi> &dosyalar = d.aktarimlar.at(a);
            for (int f = 0; f < dosyalar.size(); ++f)
                i.dosyalar.append({dosya(f + 1 == dosyalar.size() ? u"lys.dat"_s
                                                                  : u"lys"_s + QString::number(f) + u".dat"_s,
                                         dosyalar.at(f).satirlar),
                                   dosyalar.at(f).grup,
                                   {}});
            sorular.clear();
            i.kayitliKimlikOnayi = [&](const QString &soru) {
                sorular << soru;
                return true;
            };
            s = DataAktarimi::Calistir(*m_db, i);
            ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        }
        EXPECT_EQ(
            m_db->scalar(
                    u"SELECT group_concat(s, ',') FROM (SELECT Numara || ':' || Ad || ' ' || Soyad || ':' "
                    u"|| Sinif || Sube || ':' || (SELECT group_concat(DersID || CASE TRIM(Cevaplar) WHEN "
                    u"'' THEN '' ELSE '=' || TRIM(Cevaplar) END, ' ') FROM (SELECT * FROM Cevaplar c "
                    u"WHERE c.OgrenciID = o.OgrenciID ORDER BY DersID)) AS s FROM Ogrenciler o ORDER BY "
                    u"OgrenciID)"_s)
                .toString(),
            d.beklenen);
        QStringList yedek;
        const QString kapanis = DataAktarimi::KapanisMetni(s);
        for (const DataAktarimi::SatirKaydi &k : s.yedekNumaralilar) {
            yedek << QFileInfo(k.dosya).fileName() + u':' + QString::number(k.satir) + u':'
                         + QString::number(k.numara) + u':' + QString::number(k.yeniNumara);
            // The closing box names the line with the sheet's class, and its new number, or, when it
            // kept its own, what stands in place of its identity number.
            EXPECT_TRUE(kapanis.contains(
                u"lys.dat, "_s + QString::number(k.satir) + u". satır: "_s + QString::number(k.numara) + u' '
                + k.ad + u", "_s + k.sinif
                + (k.yeniNumara == k.numara ? u" (TC kimlik numarası yerine "_s + QString::number(k.numara)
                                            : u" (yeni numara "_s + QString::number(k.yeniNumara))
                + u')'))
                << kapanis.toStdString();
        }
        EXPECT_EQ(yedek.join(u','), d.yedek);
        EXPECT_EQ(s.yedekNumaraliSayisi, yedek.size());
        EXPECT_EQ(sorular.size(), d.soru);
        if (d.soru > 0) {
            EXPECT_TRUE(sorular.first().startsWith(
                u"Aktarılacak satırlardan 1 tanesinin TC kimlik numarası bu sınavda zaten kayıtlı; TC kimlik "
                u"numarası olmayan 1 tanesinin öğrenci numarası, adı, sınıfı ve şubesi de bu sınavdaki bir "
                u"öğrencininkiyle aynı."_s))
                << sorular.first().toStdString();
        }
    }
}

// The closing box tells the sheets read from the students they were written into: an LYS
// candidate's sheets of several groups are one student, and students of an earlier run updated
// are told apart from new ones.
TEST_F(ImportTest, TheClosingBoxCountsSheetsAndStudentsApart)
{
    lys();
    QStringList lys1, lys2;
    for (int n = 1; n <= 3; ++n) {
        const QString tc = kimlikNo(u"1000000"_s + QString::number(n).rightJustified(2, u'0'));
        lys1 << ogrenciSatiri(tc, QString::number(n), u"AD SOYAD"_s, {}, u"A"_s, u"AAAAA"_s);
        lys2 << ogrenciSatiri(tc, QString::number(n), u"AD SOYAD"_s, {}, u"A"_s, u"BBBBB"_s);
    }
    lys2 << ogrenciSatiri({}, u"9"_s, u"YENİ ÖĞRENCİ"_s, {}, u"A"_s, u"BBBBB"_s) << u"   "_s;
    DataAktarimi::Istek i = istek({dosya(u"lys1.dat"_s, lys1)}, 0);
    i.dosyalar.append({dosya(u"lys2.dat"_s, lys2), 1, {}});
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
    EXPECT_EQ(s.kagit, 7);
    EXPECT_EQ(s.ogrenci, 4);
    EXPECT_EQ(s.guncellenenOgrenci, 0);
    EXPECT_EQ(say(u"Ogrenciler"_s), 4);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).startsWith(
        u"Optik Dosya Aktarma işlemi tamamlanmıştır!\n\nAktarılan öğrenci sayısı: 4\nOkunan cevap kâğıdı "
        u"sayısı: 7"_s))
        << DataAktarimi::KapanisMetni(s).toStdString();

    // A later LYS-3 file of two of them and one more: two updated, one new.
    QStringList lys3 = lys1.mid(1);
    lys3 << ogrenciSatiri({}, u"8"_s, u"BAŞKA ÖĞRENCİ"_s, {}, u"A"_s, u"CCCCC"_s);
    const DataAktarimi::Sonuc u = DataAktarimi::Calistir(*m_db, istek({dosya(u"lys3.dat"_s, lys3)}, 2));
    ASSERT_EQ(u.durum, Durum::Tamam) << u.mesaj.toStdString();
    EXPECT_EQ(u.kagit, 3);
    EXPECT_EQ(u.ogrenci, 3);
    EXPECT_EQ(u.guncellenenOgrenci, 2);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(u).startsWith(
        u"Optik Dosya Aktarma işlemi tamamlanmıştır!\n\nAktarılan öğrenci sayısı: 3 (1 yeni, 2 güncellenen)\n"
        u"Okunan cevap kâğıdı sayısı: 3"_s))
        << DataAktarimi::KapanisMetni(u).toStdString();
}
