// An LYS exam's results are current only while what its last complete run read outside the exam
// holds what it read: its linked YGS exams' results, the year's national-results pool and the
// program's fixed YGS scores.

#include "MsgBoxScript.h"
#include "scoring/PuanHesabiModule.h"

#include "PuanlanmisSinav.h"
#include "SinavFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/RunProgress.h"
#include "core/SonucDurumu.h"
#include "definition/SinavAyarlari.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

namespace {

class YgsKaynaklariTest : public SinavTest
{
protected:
    void SetUp() override
    {
        SinavTest::SetUp();
        lysSinavi();
        sinavAyari(GD_YGS_ESLESTIRME, 0);
        m_ogrenci = ogrenci(u"12"_s, u"A"_s, 1, u"11111111111"_s);
    }
    // A YGS exam of the year whose student 7 (identity 11111111111) has a current Türkçe net.
    void ygsSinavi(int id, double turkce)
    {
        QFile::remove(sinavYolu(id));
        Db db;
        ASSERT_TRUE(db.open(sinavYolu(id), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(db);
        ASSERT_TRUE(db.exec(u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (7, '11111111111')"_s));
        ASSERT_TRUE(db.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (7, 1, ?)"_s, {turkce}));
        puanlanmisIsaretle(db);
    }
    void yaz(const QString &yol, const QString &sql)
    {
        Db db;
        ASSERT_TRUE(db.open(yol, Db::OpenMode::ReadWrite));
        ASSERT_TRUE(db.exec(sql)) << db.lastError().toStdString();
    }
    double turkPuani() { return puanSatiri(m_ogrenci, 7)[u"Puan"].toDouble(); }
    SonucDurumu::Durum durum()
    {
        const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(*m_db);
        EXPECT_TRUE(d) << m_db->lastError().toStdString();
        return d.value_or(SonucDurumu::Durum{});
    }
    // The exam is scored and current.
    void puanla()
    {
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        const SonucDurumu::Durum d = durum();
        ASSERT_TRUE(d.puanlanmis);
        ASSERT_FALSE(d.eskimis);
        ASSERT_TRUE(d.degisenKaynaklar.isEmpty());
        ASSERT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), true);
    }

    int m_ogrenci = 0;
};

// A user who presses "Durdur" once the first student is scored.
class IlkOgrenciden : public RunProgress
{
public:
    void begin(const QString &, const QString &, int) override {}
    void setDone(int done) override { son = done; }
    bool stopRequested() const override { return son >= 1; }
    void end() override {}
    int son = 0;
};

} // namespace

// "Yapılan YGS Sınavlarının Değerlerini Kullan": every change of a linked exam's results, or of
// the keys its students are found by, leaves the LYS results old and names the exam; a value
// the run does not read, or an exam not linked, does not. A new LYS run makes them current.
TEST_F(YgsKaynaklariTest, ALinkedYgsExamsChangeMakesTheLysResultsOldUntilTheyAreScoredAgain)
{
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 2);
    ayar(2005, u"2"_s);
    const struct
    {
        const char *ne;
        int sinav;
        QString sql; // empty: the file is removed
        bool eskir;
        // The linked exam itself holds no current results afterwards: a new LYS run is refused
        // and names it, until that exam is scored again.
        bool ygsGuncelDegil = false;
    } durumlar[] = {
        {"rescored", 2, u"UPDATE Cevaplar SET Net = 31.75 WHERE OgrenciID = 7"_s, true},
        {"result taken away", 2, u"UPDATE Cevaplar SET Net = NULL WHERE OgrenciID = 7"_s, true, true},
        {"marked old", 2,
         u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (%1, 'Sonuçlar Eski', '-1')"_s.arg(
             SonucDurumu::kEskiSonucAyari),
         true, true},
        {"scores taken away", 2, u"DELETE FROM Puanlar"_s, true, true},
        // The YGS run read it too: that exam is old itself.
        {"identity number", 2, u"UPDATE Ogrenciler SET TCKimlikNo = '22222222222' WHERE OgrenciID = 7"_s,
         true, true},
        {"file gone", 2, QString(), true},
        {"phone number", 2, u"UPDATE Ogrenciler SET CepTelefon = '5551112233' WHERE OgrenciID = 7"_s, false},
        // The LYS exam finds its students by identity number: the names are not read.
        {"first name", 2, u"UPDATE Ogrenciler SET Ad = 'Veli', Soyad = 'Ak' WHERE OgrenciID = 7"_s, false},
        {"an exam not linked", 3, u"UPDATE Cevaplar SET Net = 1 WHERE OgrenciID = 7"_s, false},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        ygsSinavi(2, 30.5);
        ygsSinavi(3, 12);
        puanla();
        const double once = turkPuani();

        if (d.sql.isEmpty()) {
            ASSERT_TRUE(QFile::remove(sinavYolu(d.sinav)));
        } else {
            yaz(sinavYolu(d.sinav), d.sql);
        }
        const SonucDurumu::Durum sonra = durum();
        EXPECT_EQ(sonra.eskimis, d.eskir);
        EXPECT_EQ(sonra.puanlanmis, !d.eskir);
        EXPECT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), !d.eskir);
        if (d.eskir) {
            ASSERT_EQ(sonra.degisenKaynaklar.size(), 1);
            EXPECT_TRUE(sonra.degisenKaynaklar[0].contains(u"SINAV002.MDB"_s))
                << sonra.degisenKaynaklar[0].toStdString();
            EXPECT_TRUE(SonucDurumu::EskimisMesaji(sonra).contains(sonra.degisenKaynaklar[0]));
        }

        if (d.ygsGuncelDegil) {
            MsgBoxScript kutular;
            kutular.expect(u"SINAV002.MDB"_s);
            EXPECT_NE(PuanHesapla(), RunStatus::Done);
            EXPECT_TRUE(durum().eskimis) << "a refused run writes nothing";
            continue;
        }
        // Scored again from the exam as it is now: current, with what it holds now.
        puanla();
        if (d.sinav == 2 && d.sql.startsWith(u"UPDATE Cevaplar SET Net = 31"_s)) {
            EXPECT_NE(turkPuani(), once);
        }
    }
}

// "ÖSYM Tarafından Açıklanan Sonuçları Kullan": the year's pool.
TEST_F(YgsKaynaklariTest, AChangeOfThePoolMakesTheLysResultsOld)
{
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 3);
    havuzOlustur();
    puanla();
    yaz(path(u"Data/2011/YgsSonuc.Mdb"_s),
        u"UPDATE YgsSonuc SET TrkDogru = 31 WHERE TcKimlikNo = '11111111111'"_s);
    const SonucDurumu::Durum d = durum();
    EXPECT_TRUE(d.eskimis);
    ASSERT_EQ(d.degisenKaynaklar.size(), 1);
    EXPECT_TRUE(d.degisenKaynaklar[0].contains(u"YgsSonuc.Mdb"_s));
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), false);
    puanla();
}

// The program's fixed YGS scores file turns every exam's LYS scores to its fixed scores, whichever
// exam's link wrote it and whatever the exam's type (a YGS exam has LYS score types too): its
// coming or going makes the results of either type old and names it as what it is.
TEST_F(YgsKaynaklariTest, TheFixedScoresFileComingOrGoingMakesResultsOfEitherTypeOld)
{
    for (const int tur : {SINAV_TURU_LYS, SINAV_TURU_YGS}) {
        SCOPED_TRACE(tur);
        gSinavTuru = tur;
        QFile::remove(path(u"YGS_puan.ini"_s));
        puanla();
        QFile ini(path(u"YGS_puan.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("300\r\n");
        ini.close();
        const SonucDurumu::Durum d = durum();
        EXPECT_TRUE(d.eskimis);
        EXPECT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), false);
        // Named as what it is, a file that came, never as the YGS results a link reads.
        EXPECT_EQ(d.degisenKaynaklar, QStringList{u"sabit YGS puanları dosyası (YGS_puan.ini) eklendi"_s});
        EXPECT_FALSE(SonucDurumu::EskimisMesaji(d).contains(u"YGS bilgileri"_s));
        EXPECT_TRUE(SonucDurumu::EskimisMesaji(d).contains(u"Değişen: sabit YGS puanları dosyası"_s));
        puanla();
        ASSERT_TRUE(QFile::remove(path(u"YGS_puan.ini"_s)));
        EXPECT_TRUE(durum().eskimis);
        EXPECT_EQ(durum().degisenKaynaklar,
                  QStringList{u"sabit YGS puanları dosyası (YGS_puan.ini) kaldırıldı"_s});
        EXPECT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), false);
    }
}

// A run the user stopped keeps what it scored, held to what it read all the same: the students it
// scored read old once a linked exam's results change, and the box names that exam.
TEST_F(YgsKaynaklariTest, AStoppedRunsStudentsAreHeldToTheLinkedExamsItRead)
{
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 2);
    ayar(2005, u"2"_s);
    ygsSinavi(2, 30.5);
    ogrenci(u"12"_s, u"A"_s, 1, u"33333333333"_s);
    IlkOgrenciden ilerleme;
    ASSERT_EQ(PuanHesapla(&ilerleme), RunStatus::Stopped);
    ASSERT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), true);

    yaz(sinavYolu(2), u"UPDATE Cevaplar SET Net = 31.75 WHERE OgrenciID = 7"_s);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), false);
    const SonucDurumu::Durum d = durum();
    EXPECT_TRUE(d.eskimis);
    ASSERT_EQ(d.degisenKaynaklar.size(), 1);
    EXPECT_TRUE(d.degisenKaynaklar[0].contains(u"SINAV002.MDB"_s));
}

// A run stopped on results that did not stand rewrote some students from today's values and left
// the others as an earlier run computed them: no record fits both, and the results stay old even
// when what changed comes back to what the earlier run read.
TEST_F(YgsKaynaklariTest, AStoppedRunOnOldResultsLeavesThemOldWhateverComesBack)
{
    ogrenci(u"12"_s, u"A"_s, 1, u"33333333333"_s);
    puanla();
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET Sinif = '11' WHERE OgrenciID = ?"_s, {m_ogrenci}));
    ASSERT_TRUE(durum().eskimis);
    IlkOgrenciden ilerleme;
    HesapRaporu rapor;
    ASSERT_EQ(PuanHesapla(&ilerleme, {}, &rapor), RunStatus::Stopped);
    EXPECT_TRUE(durum().eskimis);
    // The stop's box promises no list of the students it did not reach.
    const QString kapanis = DurdurulduMesaji(rapor);
    EXPECT_TRUE(kapanis.contains(u"bu hesaplamadan önce de güncel değildi"_s)) << kapanis.toStdString();
    EXPECT_FALSE(kapanis.contains(u"önceki hesaplamanın puanlarıyla"_s)) << kapanis.toStdString();

    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET Sinif = '12' WHERE OgrenciID = ?"_s, {m_ogrenci}));
    const SonucDurumu::Durum d = durum();
    EXPECT_TRUE(d.eskimis);
    EXPECT_FALSE(d.kayitsiz);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, m_ogrenci), false);
    EXPECT_EQ(SonucDurumu::EskimisMesaji(d), SonucDurumu::EskimisMesaji());

    // A complete run makes them current.
    puanla();
}
