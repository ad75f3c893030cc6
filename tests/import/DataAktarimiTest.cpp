#include "ImportFixture.h"
#include "PuanlanmisSinav.h"

#include "core/Globals.h"
#include "core/SonucDurumu.h"
#include "import/AcikUcluAktarim.h"
#include "import/DataAktarimi.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/SqlAdimi.h"

#include "core/Cp1254.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DataAktarimi::Durum;

// The rows an import writes carry no result until a scoring run fills them: "not scored yet" is
// not "scored 0". A sheet read again with other answers after the scoring takes nothing away:
// the stored results stay in the file, but the exam's results read as old, his and the other
// students' (whose ranks counted his old sheet), until the next run.
TEST_F(ImportTest, ImportedRowsCarryNoResultsUntilScored)
{
    ASSERT_EQ(
        DataAktarimi::Calistir(*m_db, istek({dosya(u"a.dat"_s, ygsDosyasi(2, 120, u"100000"_s))})).durum,
        Durum::Tamam);
    EXPECT_EQ(say(u"Cevaplar"_s), 8);
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru IS NULL AND Yanlis IS NULL AND Bos IS NULL AND "
                  u"Net IS NULL AND NetYuzde IS NULL"_s),
              8);
    EXPECT_FALSE(SonucDurumu::Oku(*m_db)->puanlanmis);

    // Scored; then the second sheet is read again with other answers.
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 5, Yanlis = 0, Bos = 0, Net = 5, NetYuzde = 50"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) SELECT OgrenciID, 1, 300 FROM "
                           u"Ogrenciler"_s));
    sonuclariKaydet(*m_db);
    ASSERT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);
    QStringList ikinci = ygsDosyasi(2, 120, u"100000"_s).mid(1);
    ikinci[0].replace(50, 5, u"EDCBA"_s);
    DataAktarimi::Istek i = istek({dosya(u"b.dat"_s, ikinci)});
    i.kayitliKimlikOnayi = [](const QString &) { return true; };
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam);
    EXPECT_TRUE(m_db->scalar(u"SELECT Cevaplar FROM Cevaplar WHERE OgrenciID = 2 AND DersID = 1"_s)
                    .toString()
                    .startsWith(u"EDCBA"_s));
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Net = 5"_s), 8);
    EXPECT_EQ(say(u"Puanlar"_s), 2);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), false);
    const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*m_db);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->eskimis);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, 1), false);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, 2), false);
}

// The class and institution ranks counted every sheet and record the scoring run read: a ranked
// student's sheet read again with other answers, his record moved by the line to another class,
// or a new student's sheet leaves the exam's results old. The same sheet read again changes
// nothing a run reads and leaves them current; an exam never scored has no results to make old.
TEST_F(ImportTest, ASheetReadAgainOrANewSheetMakesAScoredExamsResultsOld)
{
    const struct
    {
        const char *ne;
        bool puanli;     // the exam was scored
        bool tasindi;    // the record check had moved the student the line names before the scoring
        bool yeniKagit;  // the line is a new student's
        bool baskaCevap; // the line carries other answers than the stored sheet
        bool eskir;
        bool soru; // the wizard asks to score the exam after the run
    } durumlar[] = {
        {"other answers", true, false, false, true, true, true},
        {"the same sheet again", true, false, false, false, false, false},
        {"moved back by the line", true, true, false, false, true, true},
        {"a new sheet", true, false, true, false, true, true},
        {"never scored", false, false, false, true, false, true},
        // An exam without results is to be scored whatever the run wrote.
        {"never scored, the same sheet again", false, false, false, false, false, true},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        for (const QString &t : {u"Ogrenciler"_s, u"Cevaplar"_s, u"Puanlar"_s})
            ASSERT_TRUE(m_db->exec(u"DELETE FROM "_s + t));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM GenelDegerler WHERE AlanID IN (?, ?)"_s,
                               {SonucDurumu::kEskiSonucAyari, SonucDurumu::kGirdiAyari}));
        const QStringList satirlar = ygsDosyasi(3, 120, u"100000"_s);
        ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({dosya(u"a.dat"_s, satirlar.mid(0, 2))})).durum,
                  Durum::Tamam);
        const qint64 ilk = m_db->scalar(u"SELECT MIN(OgrenciID) FROM Ogrenciler"_s).toLongLong();
        const qint64 ikinci = m_db->scalar(u"SELECT MAX(OgrenciID) FROM Ogrenciler"_s).toLongLong();
        if (d.tasindi) {
            ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET Sinif = '9' WHERE OgrenciID = ?"_s, {ilk}));
        }
        if (d.puanli) {
            ASSERT_TRUE(
                m_db->exec(u"UPDATE Cevaplar SET Dogru = 5, Yanlis = 0, Bos = 0, Net = 5, NetYuzde = 50"_s));
            ASSERT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                                   u"SELECT OgrenciID, 1, 300, OgrenciID, OgrenciID FROM Ogrenciler"_s));
            sonuclariKaydet(*m_db);
        }
        ASSERT_EQ(SonucDurumu::Guncel(*m_db, ikinci), d.puanli);

        QStringList satir = satirlar.mid(d.yeniKagit ? 2 : 0, 1);
        if (d.baskaCevap)
            satir[0].replace(50, 5, u"EDCBA"_s);
        DataAktarimi::Istek i = istek({dosya(u"b.dat"_s, satir)});
        i.kayitliKimlikOnayi = [](const QString &) { return true; };
        const DataAktarimi::SihirbazSonucu sihirbaz = DataAktarimi::Aktar(*m_db, i);
        ASSERT_EQ(sihirbaz.sonuc.durum, Durum::Tamam);
        EXPECT_EQ(sihirbaz.dahaOncePuanlandi, d.puanli);
        EXPECT_EQ(sihirbaz.hesaplamaSorulsun, d.soru);
        EXPECT_EQ(SonucDurumu::Oku(*m_db)->eskimis, d.eskir);
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), d.puanli && !d.eskir);
        EXPECT_EQ(SonucDurumu::Guncel(*m_db, ikinci), d.puanli && !d.eskir);
    }
}

TEST_F(ImportTest, CountersFollowTheTickedFilesAndTheirLines)
{
    QStringList yuzYirmi = ygsDosyasi(118, 1, u"300000"_s);
    yuzYirmi << u""_s << u"   "_s; // empty lines count for the progress but are no students
    const QString a = dosya(u"a.dat"_s, yuzYirmi);
    const QString c = dosya(u"c.dat"_s, ygsDosyasi(80, 500, u"400000"_s));
    KayitGostergesi g;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, istek({a, c}), &g);
    ASSERT_EQ(s.durum, Durum::Tamam);
    EXPECT_EQ(g.toplam, 200);
    ASSERT_FALSE(g.biten.isEmpty());
    EXPECT_EQ(g.biten.first(), 0);
    EXPECT_EQ(g.biten.last(), 200);
    EXPECT_EQ(g.dosyalar, (QStringList{u"0 / 2"_s, u"1 / 2"_s, u"2 / 2"_s}));
    EXPECT_EQ(g.bitis, 1);
    EXPECT_EQ(s.ogrenci, 198);
    EXPECT_EQ(say(u"Ogrenciler"_s), 198);
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Ogrenciler WHERE Numara = 0 OR Numara >= 10000"_s), 0);
    EXPECT_EQ(s.kagit, 198);
    EXPECT_TRUE(DataAktarimi::KapanisMetni(s).contains(
        u"Aktarılan öğrenci sayısı: 198\nOkunan cevap kâğıdı sayısı: 198"_s));
}

TEST_F(ImportTest, DeleteAllEmptiesTheStudentTablesOnly)
{
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (Numara, TCKimlikNo) VALUES (1, 'eski')"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID) VALUES (1, 1)"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID) VALUES (1, 1)"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID) VALUES (1, 5)"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO LYSSabitPuan (ogrenciID) VALUES (1)"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO OptikDosyalar (OptikDosyaID, OptikDosyaYol) VALUES (1, 'x')"_s));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO OptikDosyalarAU (optikDosyaID, optikDosyaYol) VALUES (1, 'y')"_s));
    DataAktarimi::Istek i = istek({dosya(u"bir.dat"_s, ygsDosyasi(1, 9, u"100000"_s))});
    i.tumunuSil = true;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam);
    for (const QString &t : {u"Puanlar"_s, u"CevaplarAU"_s})
        EXPECT_EQ(say(t), 0) << t.toStdString();
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(TCKimlikNo) FROM Ogrenciler"_s).toString(),
              u"10000000900"_s);
    EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE Cevaplar IS NULL"_s), 0);
    EXPECT_EQ(say(u"Cevaplar"_s), 4);
    for (const QString &t : {u"LYSSabitPuan"_s, u"OptikDosyalar"_s, u"OptikDosyalarAU"_s})
        EXPECT_EQ(say(t), 1) << t.toStdString();
}

// Failures leave the exam as it was: students (even those a delete-all run removes), answers
// and the layout's positions.
class ImportRollbackTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        ASSERT_EQ(
            DataAktarimi::Calistir(*m_db, istek({dosya(u"ilk.dat"_s, ygsDosyasi(5, 1, u"500000"_s))})).durum,
            Durum::Tamam);
        m_once = durum();
        alan(u"ADI SOYADI"_s).bitis = u"100"_s; // an edit of the layout, saved only by a run that completes
    }
    QString durum()
    {
        QString s;
        for (
            const QString &sql :
            {u"SELECT group_concat(OgrenciID || Numara || Ad, ',') FROM Ogrenciler"_s,
             u"SELECT group_concat(OgrenciID || DersID || Cevaplar, ',') FROM Cevaplar"_s,
             u"SELECT group_concat(AlanID || ':' || AlanBaslama || '-' || AlanBitis, ',') FROM OptikFormAlanlar"_s})
            s += m_db->scalar(sql).toString() + u'|';
        return s;
    }
    QString m_once;
};

TEST_F(ImportRollbackTest, AStopInTheSecondFileChangesNothing)
{
    const QString a = dosya(u"a.dat"_s, ygsDosyasi(10, 100, u"600000"_s));
    const QString b = dosya(u"b.dat"_s, ygsDosyasi(10, 200, u"700000"_s));
    for (const bool tumunuSil : {false, true}) {
        DataAktarimi::Istek i = istek({a, b});
        i.tumunuSil = tumunuSil;
        KayitGostergesi g;
        g.durdurSatiri = 13;
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i, &g);
        EXPECT_EQ(s.durum, Durum::Durduruldu);
        EXPECT_FALSE(s.mesaj.isEmpty());
        EXPECT_EQ(durum(), m_once);
    }
}

TEST_F(ImportRollbackTest, AFileGoneAfterStepOneChangesNothing)
{
    const QString a = dosya(u"a.dat"_s, ygsDosyasi(3, 100, u"600000"_s));
    const QString b = dosya(u"b.dat"_s, ygsDosyasi(3, 200, u"700000"_s));
    ASSERT_TRUE(QFile::remove(b));
    DataAktarimi::Istek i = istek({a, b});
    i.tumunuSil = true;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::DosyaOkunamadi);
    EXPECT_TRUE(s.mesaj.contains(b));
    EXPECT_EQ(durum(), m_once);
}

// The run refuses on its own what the wizard would not send it, before anything is read,
// deleted or saved: no file (which with "delete all" ticked would empty the exam), the same file
// twice, a file that is not there (the reader's or an open-ended one).
TEST_F(ImportRollbackTest, ARunRefusesTheFilesItsWizardWouldRefuse)
{
    const QString a = dosya(u"a.dat"_s, ygsDosyasi(3, 100, u"600000"_s));
    const QString yok = path(u"yok.dat"_s);
    AcikUcluAktarim::Adim auYok({{u"TC KİMLİK NO"_s, 1, 11}, {u"Matematik"_s, 12, 14}}, {yok}, 1);
    struct Durum_
    {
        const char *ad;
        QStringList dosyalar;
        DataAktarimi::AcikUcluAdim *acikUclu;
        Durum durum;
        QString mesaj;
    };
    const Durum_ durumlar[] = {
        {"no file", {}, nullptr, Durum::Reddedildi, u"Lütfen en az bir Optik Dosyası seçiniz!"_s},
        {"the same file twice", {a, a}, nullptr, Durum::Reddedildi, a + u" dosyası iki kez seçilmiş"_s},
        {"a reader file not there",
         {a, yok},
         nullptr,
         Durum::DosyaOkunamadi,
         yok + u" dosyası bulunamadı."_s},
        {"an open-ended file not there",
         {a},
         &auYok,
         Durum::DosyaOkunamadi,
         u"\""_s + yok + u"\" açık uçlu optik dosyası bulunamadı."_s},
    };
    for (const Durum_ &d : durumlar) {
        for (const bool tumunuSil : {true, false}) {
            SCOPED_TRACE(std::string(d.ad) + (tumunuSil ? ", delete all" : ""));
            DataAktarimi::Istek i = istek(d.dosyalar);
            i.tumunuSil = tumunuSil;
            i.acikUclu = d.acikUclu;
            KayitGostergesi g;
            const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i, &g);
            EXPECT_EQ(s.durum, d.durum);
            EXPECT_TRUE(g.okunan.isEmpty()); // refused before any file is read
            EXPECT_TRUE(s.mesaj.startsWith(d.mesaj)) << s.mesaj.toStdString();
            EXPECT_TRUE(s.mesaj.endsWith(u"Hiçbir bilgi aktarılmadı."_s)) << s.mesaj.toStdString();
            EXPECT_EQ(durum(), m_once);
            EXPECT_FALSE(DataAktarimi::AktarimSuruyor());
        }
    }
}

TEST_F(ImportRollbackTest, FaultyLinesAreListedWithFileAndLineAndNothingIsWritten)
{
    QStringList satirlar = ygsDosyasi(9, 100, u"600000"_s);
    satirlar[6] = satirYap({{24, u"  106"_s}, {30, QString(60, u'Z') + u" SOYAD"_s}});
    const QString a = dosya(u"a.dat"_s, ygsDosyasi(3, 300, u"800000"_s));
    const QString b = dosya(u"hatali.dat"_s, satirlar);
    DataAktarimi::Istek i = istek({a, b});
    i.tumunuSil = true;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::HataliSatirlar);
    ASSERT_EQ(s.hatalar.size(), 1);
    EXPECT_EQ(s.hatalar.first().dosya, b);
    EXPECT_EQ(s.hatalar.first().satir, 7);
    EXPECT_EQ(s.hatalar.first().alan, u"Ad"_s);
    EXPECT_TRUE(s.mesaj.contains(u"hatali.dat, 7. satır, Ad"_s)) << s.mesaj.toStdString();
    EXPECT_EQ(durum(), m_once);

    // Many faults: every one is counted, twenty are listed.
    QStringList cok;
    for (int n = 0; n < 30; ++n)
        cok << satirYap({{24, u"9E99 "_s}});
    const DataAktarimi::Sonuc s2 = DataAktarimi::Calistir(*m_db, istek({dosya(u"cok.dat"_s, cok)}));
    EXPECT_EQ(s2.hataSayisi, 30);
    EXPECT_EQ(s2.hatalar.size(), DataAktarimi::kGosterilenHata); // only what is shown is kept
    EXPECT_EQ(s2.mesaj.count(u". satır, "_s), DataAktarimi::kGosterilenHata);
    EXPECT_TRUE(s2.mesaj.contains(u"(30 hatalı alan)"_s));
    EXPECT_EQ(durum(), m_once);
}

namespace {

class BozukAcikUclu : public DataAktarimi::AcikUcluAdim
{
public:
    bool DatDosyasiAktarAU(Db &db, bool, QString *hata) override
    {
        gorulenOgrenci = db.scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt();
        *hata = u"Açık uçlu dosya okunamadı."_s;
        return false;
    }
    int gorulenOgrenci = -1;
};

class SabitKurs : public DataAktarimi::KursVerisi
{
public:
    bool bul(DatSatiri::Degerler &d, QString *) override
    {
        if (d.Numara == 1) {
            d.OkulAd = u"Fen Lisesi"_s;
            d.TCKimlikNo = u""_s;
            d.Numara = 77;
        }
        return true;
    }
};

} // namespace

TEST_F(ImportRollbackTest, AFailingOpenEndedStepRollsBackTheWholeRun)
{
    BozukAcikUclu adim;
    DataAktarimi::Istek i = istek({dosya(u"a.dat"_s, ygsDosyasi(4, 100, u"600000"_s))});
    i.tumunuSil = true;
    i.acikUclu = &adim;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::Hata);
    EXPECT_TRUE(s.mesaj.startsWith(u"Açık uçlu dosya okunamadı."_s));
    EXPECT_EQ(adim.gorulenOgrenci, 4); // it ran inside the transaction, after the reader files
    EXPECT_EQ(durum(), m_once);
}

TEST_F(ImportTest, CourseDataReplacesTheSheetValuesInsideTheRun)
{
    SabitKurs kurs;
    DataAktarimi::Istek i = istek({dosya(u"a.dat"_s, ygsDosyasi(2, 1, u"900000"_s))});
    i.kurs = &kurs;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam);
    const DbRows rows =
        m_db->query(u"SELECT Numara, TCKimlikNo, OkulAd FROM Ogrenciler ORDER BY OgrenciID"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(0).toInt(), 77);
    EXPECT_EQ(rows.at(0).value(1).toString(), u"77"_s);
    EXPECT_EQ(rows.at(0).value(2).toString(), u"Fen Lisesi"_s);
    EXPECT_EQ(rows.at(1).value(2).toString(), u""_s);
}

TEST_F(ImportTest, ImportAndScoringExcludeEachOther)
{
    const QString a = dosya(u"a.dat"_s, ygsDosyasi(1, 1, u"900000"_s));
    PuanHesabiModule::setAktarimSuruyor(true);
    EXPECT_EQ(DataAktarimi::Calistir(*m_db, istek({a})).durum, Durum::Reddedildi);
    EXPECT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Refused);
    PuanHesabiModule::setAktarimSuruyor(false);
    EXPECT_EQ(say(u"Ogrenciler"_s), 0);

    // During a run the flag is up, so a scoring run started meanwhile is refused.
    class Yoklayan : public KayitGostergesi
    {
    public:
        explicit Yoklayan(Db &db)
            : m_db(db)
        {}
        void setDone(int done) override
        {
            KayitGostergesi::setDone(done);
            if (done == 1)
                puan = PuanHesabiModule::PuanHesapla(m_db);
        }
        Db &m_db;
        PuanHesabiModule::RunStatus puan = PuanHesabiModule::RunStatus::Done;
    } g(*m_db);
    EXPECT_EQ(DataAktarimi::Calistir(*m_db, istek({a}), &g).durum, Durum::Tamam);
    EXPECT_EQ(g.puan, PuanHesabiModule::RunStatus::Refused);
    EXPECT_FALSE(DataAktarimi::AktarimSuruyor());
}

TEST_F(ImportTest, ACompletedRunSavesTheEditedPositions)
{
    alan(u"ADI SOYADI"_s).bitis = u"46"_s;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({dosya(u"a.dat"_s, {u"x"_s})})).durum, Durum::Tamam);
    EXPECT_EQ(
        m_db->scalar(u"SELECT AlanBitis FROM OptikFormAlanlar WHERE FormID = 1 AND AlanAd = 'ADI SOYADI'"_s)
            .toInt(),
        46);
}

namespace {

QString hamDosya(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    return yol;
}

QByteArray satirlarCp1254(const QStringList &satirlar, const QByteArray &son = "\r\n")
{
    QByteArray b;
    for (const QString &s : satirlar)
        b += Cp1254::encode(s) + son;
    return b;
}

} // namespace

// The old DOS end-of-file mark ends the file; a tab inside a name is a blank; every line is
// imported either way, and a sheet without a booklet is flagged the one way the flag is kept.
TEST_F(ImportTest, AnEndMarkOrATabInsideANameImportsEveryLine)
{
    QStringList satirlar = ygsDosyasi(4, 10, u"100000"_s);
    satirlar[1] =
        ogrenciSatiri(u"10000000011"_s, u"   11"_s, u"ALİ\tVELİ ŞAHİN"_s, u"A"_s, u" "_s, u"ABCDE"_s);
    struct Dosya
    {
        const char *ad;
        QByteArray icerik;
    };
    const Dosya durumlar[] = {
        {"isaret.dat", satirlarCp1254(satirlar) + "\x1A"},
        {"isaret2.dat", satirlarCp1254(satirlar).chopped(2) + "\x1A"},
        {"sekme.dat", satirlarCp1254(satirlar)},
    };
    for (const Dosya &d : durumlar) {
        DataAktarimi::Istek i = istek({hamDosya(path(QString::fromLatin1(d.ad)), d.icerik)});
        i.tumunuSil = true;
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(s.durum, Durum::Tamam) << d.ad << s.mesaj.toStdString();
        EXPECT_EQ(s.ogrenci, 4) << d.ad;
        EXPECT_EQ(say(u"Ogrenciler"_s), 4) << d.ad;
        const DbRows r = m_db->query(u"SELECT Ad, Soyad FROM Ogrenciler WHERE Numara = 11"_s);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r.first().value(0).toString(), u"ALİ VELİ"_s);
        EXPECT_EQ(r.first().value(1).toString(), u"ŞAHİN"_s);
        EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE KitapcikYok = -1"_s), 4) << d.ad;
        EXPECT_EQ(say(u"SELECT COUNT(*) FROM Cevaplar WHERE KitapcikYok = 0"_s), 12) << d.ad;
    }
}

// A reader file in UTF-8, with or without its mark, gives the same students and answers as its
// Windows-1254 twin: a Turkish letter takes one column.
TEST_F(ImportTest, AUtf8FileGivesTheSameStudentsAsItsWindows1254Twin)
{
    QStringList satirlar;
    const QStringList adlar{u"ŞÜKRÜ ÇAĞLAR ÖZ"_s, u"İPEK IŞIK"_s, u"ĞÖÇ ŞİÜ"_s, u"AYŞE GÜL"_s};
    for (int i = 0; i < adlar.size(); ++i)
        satirlar << ogrenciSatiri(QString::number(20000000000LL + i), QString::number(i + 1), adlar.at(i),
                                  u"B"_s, u"B"_s, u"ABCDE EDCBA AB"_s);
    const auto dokum = [this] {
        QString s;
        for (const QString &sql :
             {u"SELECT group_concat(Numara || Ad || '|' || Soyad || Sinif || TCKimlikNo, ',') "
              u"FROM Ogrenciler"_s,
              u"SELECT group_concat(OgrenciID || DersID || Cevaplar || Kitapcik || KitapcikYok, "
              u"',') FROM Cevaplar"_s})
            s += m_db->scalar(sql).toString() + u'\n';
        return s;
    };
    QByteArray utf8;
    for (const QString &s : satirlar)
        utf8 += s.toUtf8() + "\r\n";
    struct Dosya
    {
        const char *ad;
        QByteArray icerik;
    };
    const Dosya durumlar[] = {
        {"cp1254.dat", satirlarCp1254(satirlar)},
        {"utf8.dat", utf8},
        {"utf8bom.dat", "\xEF\xBB\xBF" + utf8},
    };
    QString ilk;
    for (const Dosya &d : durumlar) {
        DataAktarimi::Istek i = istek({hamDosya(path(QString::fromLatin1(d.ad)), d.icerik)});
        i.tumunuSil = true;
        ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam) << d.ad;
        ASSERT_TRUE(m_db->exec(u"DELETE FROM sqlite_sequence"_s));
        if (ilk.isEmpty()) {
            ilk = dokum();
            EXPECT_TRUE(ilk.contains(u"ŞÜKRÜ ÇAĞLAR|ÖZ11"_s)) << ilk.toStdString();
            EXPECT_TRUE(ilk.contains(u"ABCDE EDCBA AB"_s));
        } else {
            EXPECT_EQ(dokum(), ilk) << d.ad;
        }
    }
}

TEST_F(ImportRollbackTest, AFileNeitherUtf8NorWindows1254IsRefusedNamingTheLine)
{
    QByteArray icerik = satirlarCp1254(ygsDosyasi(4, 100, u"600000"_s));
    icerik.insert(icerik.indexOf("\r\n", icerik.indexOf("\r\n") + 2) + 2 + 35, "\x8D");
    DataAktarimi::Istek i = istek({hamDosya(path(u"bozuk.dat"_s), icerik)});
    i.tumunuSil = true;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::DosyaOkunamadi);
    EXPECT_TRUE(s.mesaj.contains(u"bozuk.dat dosyasının 3. satırı okunamıyor"_s)) << s.mesaj.toStdString();
    EXPECT_TRUE(s.mesaj.contains(u"Hiçbir bilgi aktarılmadı."_s));
    EXPECT_EQ(durum(), m_once);
}

// A UTF-8 file with one line retyped in Windows-1254 (or two readers' files joined): read whole
// in either encoding some lines would be stored with shifted answers, so it is refused naming
// that line, and nothing is stored.
TEST_F(ImportRollbackTest, AUtf8FileWithOneWindows1254LineIsRefusedNamingIt)
{
    QStringList satirlar;
    for (int i = 0; i < 300; ++i)
        satirlar << ogrenciSatiri(QString::number(30000000000LL + i), QString::number(i + 1),
                                  u"ŞÜKRÜ ÇAĞLAR ÖZ"_s, u"A"_s, u"A"_s, u"ABCDE EDCBA"_s);
    QByteArray icerik;
    for (int i = 0; i < satirlar.size(); ++i)
        icerik += (i == 46 ? Cp1254::encode(satirlar.at(i)) : satirlar.at(i).toUtf8()) + "\r\n";
    DataAktarimi::Istek i = istek({hamDosya(path(u"karisik.dat"_s), icerik)});
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
    EXPECT_EQ(s.durum, Durum::DosyaOkunamadi);
    EXPECT_TRUE(s.mesaj.startsWith(u"karisik.dat dosyasının 47. satırı okunamıyor"_s))
        << s.mesaj.toStdString();
    EXPECT_TRUE(s.mesaj.contains(u"iki ayrı kodlama"_s));
    EXPECT_TRUE(s.mesaj.contains(u"Hiçbir bilgi aktarılmadı."_s));
    EXPECT_EQ(durum(), m_once);
}

// A UTF-8 file cut inside its last letter (a copy left unfinished) is refused for what it is: the
// box says the file ends inside a letter and is to be taken again whole, not that two encodings
// are mixed or that it is to be saved in another one; with the mark or without it.
TEST_F(ImportRollbackTest, AUtf8FileCutInsideALetterIsRefusedAsCut)
{
    QByteArray utf8;
    for (const QString &s : ygsDosyasi(3, 100, u"600000"_s))
        utf8 += s.toUtf8() + "\r\n";
    utf8 += ogrenciSatiri(u"60000000400"_s, u"4"_s, u"AYŞE GÜL"_s).toUtf8() + "\r\n";
    // The last line ends in the first byte of "Ş".
    const QByteArray kesik = utf8 + ogrenciSatiri(u"60000000500"_s, u"5"_s, u"ATEŞ"_s).toUtf8().left(33);
    ASSERT_EQ(kesik.back(), '\xC5');
    const QByteArray isaretli = "\xEF\xBB\xBF" + kesik;
    for (const QByteArray &icerik : {kesik, isaretli}) {
        DataAktarimi::Istek i = istek({hamDosya(path(u"kesik.dat"_s), icerik)});
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        EXPECT_EQ(s.durum, Durum::DosyaOkunamadi);
        EXPECT_EQ(s.mesaj, u"kesik.dat dosyasının 5. satırı okunamıyor: dosya bir harfin ortasında bitiyor "
                           u"(son harfin baytları eksik); dosya yarıda kesilmiş, eksik kopyalanmış olabilir. "
                           u"Dosya okuyucudan ya da kaynağından yeniden, eksiksiz alınmalıdır. "
                           u"Hiçbir bilgi aktarılmadı."_s);
        EXPECT_EQ(durum(), m_once);
    }
}

// The identity table the run meets lines by has room for the file's sheets, not for its lines:
// a sheet followed by many blank lines (empty, blanks, control characters) takes what the sheet
// alone takes.
TEST_F(ImportTest, TheIdentityTableFollowsTheSheetsNotTheBlankLines)
{
    const QByteArray sayfa = satirlarCp1254(ygsDosyasi(1, 1, u"700000"_s));
    QByteArray bosluklu = sayfa;
    for (int n = 0; n < 100000; ++n)
        bosluklu += n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "          \r\n" : "\t\x01 \r\n";
    qint64 bayt[2] = {};
    for (int n = 0; n < 2; ++n) {
        DataAktarimi::Istek i = istek({hamDosya(path(u"tek.dat"_s), n == 0 ? sayfa : bosluklu)});
        i.tumunuSil = true;
        const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, i);
        ASSERT_EQ(s.durum, Durum::Tamam) << s.mesaj.toStdString();
        EXPECT_EQ(s.kagit, 1);
        bayt[n] = s.kimlikTablosuBayt;
    }
    EXPECT_GT(bayt[0], 0);
    EXPECT_EQ(bayt[1], bayt[0]);
}

// A line far longer than the layout (a file whose line ends were lost) is one faulty line, not
// a student that swallows the rest of the file.
TEST_F(ImportRollbackTest, ALineFarLongerThanTheLayoutIsAFaultyLine)
{
    QStringList satirlar = ygsDosyasi(3, 100, u"600000"_s);
    satirlar.insert(1, satirlar.at(0).repeated(40));
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, istek({dosya(u"uzun.dat"_s, satirlar)}));
    EXPECT_EQ(s.durum, Durum::HataliSatirlar);
    ASSERT_EQ(s.hataSayisi, 1);
    EXPECT_EQ(s.hatalar.first().satir, 2);
    EXPECT_EQ(s.hatalar.first().alan, u"Satır"_s);
    EXPECT_EQ(durum(), m_once);
}

namespace {

// The course program gives the first sheet another number, keeping its identity number.
class NumaraDegistirenKurs : public DataAktarimi::KursVerisi
{
public:
    bool bul(DatSatiri::Degerler &d, QString *) override
    {
        if (d.Numara == 1 || d.Numara == 2)
            d.Numara = 90000;
        return true;
    }
};

} // namespace

// The substitute number of a repeated stand-in identity number starts from the file's own
// highest student number, as the sheets carry it, not from a number the course program gave (here
// to both sheets, so the second needs a substitute).
TEST_F(ImportTest, SubstituteNumbersStartFromTheSheetsBeforeTheCourseLookup)
{
    const QStringList satirlar{ogrenciSatiri(u"1"_s, u"1"_s, u"AD BİR"_s),
                               ogrenciSatiri(u"1"_s, u"2"_s, u"AD İKİ"_s)};
    NumaraDegistirenKurs kurs;
    DataAktarimi::Istek i = istek({dosya(u"a.dat"_s, satirlar)});
    i.kurs = &kurs;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, i).durum, Durum::Tamam);
    const DbRows rows = m_db->query(u"SELECT Numara, TCKimlikNo FROM Ogrenciler ORDER BY OgrenciID"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(0).toInt(), 90000);
    EXPECT_EQ(rows.at(1).value(0).toInt(), 10002);
    EXPECT_EQ(rows.at(1).value(1).toString(), u"10002"_s);
}

// A file's substitute numbers (for sheets whose own numbers are other children's too) start from
// its own highest number, wherever in the file that number stands, not from an earlier file's.
TEST_F(ImportTest, SubstituteNumbersStartFromTheHighestNumberOfTheirOwnFile)
{
    const QString a = dosya(u"a.dat"_s, {ogrenciSatiri(u"111"_s, u"5000"_s, u"AD BİR"_s),
                                         ogrenciSatiri(u"222"_s, u"7000"_s, u"AD İKİ"_s),
                                         ogrenciSatiri(u"444"_s, u"3"_s, u"AD ALTI"_s),
                                         ogrenciSatiri(u"555"_s, u"4"_s, u"AD YEDİ"_s)});
    const QString b = dosya(u"b.dat"_s, {ogrenciSatiri(u"111"_s, u"3"_s, u"AD ÜÇ"_s),
                                         ogrenciSatiri(u"333"_s, u"900"_s, u"AD DÖRT"_s),
                                         ogrenciSatiri(u"222"_s, u"4"_s, u"AD BEŞ"_s)});
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({a, b})).durum, Durum::Tamam);
    const DbRows rows = m_db->query(u"SELECT Numara, TCKimlikNo FROM Ogrenciler ORDER BY OgrenciID"_s);
    ASSERT_EQ(rows.size(), 7);
    const QList<int> numaralar{5000, 7000, 3, 4, 10900, 900, 10901};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rows.at(i).value(0).toInt(), numaralar.at(i)) << "row " << i;
    EXPECT_EQ(rows.at(4).value(1).toString(), u"10900"_s);
}

// Reading reports its progress and hears a stop from its first line, before anything is written.
TEST_F(ImportRollbackTest, ReadingReportsProgressAndHearsAStopFromTheFirstLine)
{
    const QString a = dosya(u"a.dat"_s, ygsDosyasi(3000, 1, u"6"_s));
    KayitGostergesi g;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({a}), &g).durum, Durum::Tamam);
    ASSERT_FALSE(g.okunan.isEmpty());
    EXPECT_EQ(g.okunan.first(), 0);
    EXPECT_EQ(g.okunan.last(), 1000);
    EXPECT_TRUE(std::is_sorted(g.okunan.begin(), g.okunan.end()));
    EXPECT_EQ(g.okunanSatir, 3000);
    m_once = durum();

    KayitGostergesi dur;
    dur.durdur = true;
    const DataAktarimi::Sonuc s = DataAktarimi::Calistir(*m_db, istek({a}), &dur);
    EXPECT_EQ(s.durum, Durum::Durduruldu);
    EXPECT_EQ(dur.okunan, (QList<int>{0}));
    EXPECT_EQ(dur.baslama, 0); // the writing never began
    EXPECT_EQ(durum(), m_once);
}

// The import's statements bind its texts as UTF-8 from buffers of their own: every kind of text
// comes back as it was given, with the length the columns' checks measure, and a buffer reused by
// the next line leaves the row written before it as it was.
TEST(SqlAdimi, TextsAreStoredAsGivenWhateverTheirCharacters)
{
    Db db;
    ASSERT_TRUE(db.open(u":memory:"_s, Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(db.exec(u"CREATE TABLE t (n INTEGER, m TEXT, CHECK (length(m) <= 300))"_s));
    const QString metinler[] = {
        QString(),
        u""_s,
        u"ABCDE  ACD"_s,
        u"ALİ VELİ ŞAHİN çğıöşü"_s,
        u"a"_s + QChar(char16_t(0)) + u"b"_s,      // a zero inside
        u"x\U0001F600y"_s,                         // a character outside the BMP (a pair)
        u"q"_s + QChar(char16_t(0xD800)) + u"r"_s, // a lone surrogate
        QString(280, u'E'),
        u"€ﬁ\u00A0"_s,
        // Eight ASCII characters are narrowed at once: a letter beyond ASCII or a zero in such a
        // stretch, and after it.
        u"ABCDEFGHIJKLMNOPİ"_s,
        u"abcdefghij"_s + QChar(char16_t(0)) + u"klmnopqrstu"_s,
        u"abcdefghijklmnop"_s + QChar(char16_t(0)),
        u"ÇABCDEFGHIJKLMNOPQ"_s,
        u"12345678"_s,
    };
    {
        SqlAdimi ekle(db.prepare(u"INSERT INTO t (n, m) VALUES (?, ?)"_s), db);
        for (int i = 0; i < int(std::size(metinler)); ++i) {
            ekle.bagla(1, qint64(i));
            ekle.bagla(2, metinler[i]);
            ekle.calistir();
        }
        ekle.bagla(1, qint64(100));
        ekle.bagla(2, QStringView(metinler[3]).mid(4, 4)); // a piece of a text
        ekle.calistir();
    }
    SqlAdimi oku(db.prepare(u"SELECT n, m, length(m), typeof(m) FROM t ORDER BY n"_s), db);
    for (int i = 0; i < int(std::size(metinler)); ++i) {
        ASSERT_TRUE(oku.satir());
        ASSERT_EQ(oku.tamsayi(0), i);
        // A lone surrogate has no UTF-8 of its own: SQLite stores what its own reading gives.
        if (i != 6) {
            EXPECT_EQ(oku.metin(1), metinler[i]) << i;
        }
        EXPECT_EQ(oku.metin(3), u"text"_s) << i; // never Null
        if (!metinler[i].contains(QChar(char16_t(0))) && i != 6) {
            EXPECT_EQ(oku.tamsayi(2), QStringView(metinler[i]).toUcs4().size()) << i;
        }
    }
    ASSERT_TRUE(oku.satir());
    EXPECT_EQ(oku.metin(1), u"VELİ"_s);
    EXPECT_FALSE(oku.satir());
}
