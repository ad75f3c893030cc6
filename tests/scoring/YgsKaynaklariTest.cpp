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
#include "core/SonucGirdileri.h"
#include "definition/SinavAyarlari.h"

#include <QFile>

#include <thread>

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

// A run the user stopped on results that stood keeps what it scored, held to what it read all the
// same: the students it scored read old once a linked exam's results change, and the box names
// that exam.
TEST_F(YgsKaynaklariTest, AStoppedRunsStudentsAreHeldToTheLinkedExamsItRead)
{
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 2);
    ayar(2005, u"2"_s);
    ygsSinavi(2, 30.5);
    ogrenci(u"12"_s, u"A"_s, 1, u"33333333333"_s);
    puanla();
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
    // The box names the stop, the one thing that keeps them old now.
    EXPECT_TRUE(d.yarimKaldi);
    EXPECT_TRUE(SonucDurumu::EskimisMesaji(d).contains(u"hesaplanmadan durdurulduğu için"_s))
        << SonucDurumu::EskimisMesaji(d).toStdString();

    // A complete run makes them current.
    puanla();
}

// What the state keeps of a linked exam rests on everything that exam's results rest on: its type
// in the catalog as well as its file. A YGS exam made LYS in the catalog holds no current YGS nets
// any more, and the LYS exam that read them reads old in the running program as in a fresh one;
// the type put back makes it current again in both.
TEST_F(YgsKaynaklariTest, ALinkedExamsTypeChangedInTheCatalogMakesTheLysResultsOldAsAFreshProgramReadsThem)
{
    Db katalog;
    ASSERT_TRUE(katalog.open(path(u"Sabit.mdb"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(katalog.execScript(u"CREATE TABLE Sinavlar (SinavID INTEGER, SinavTuru INTEGER);"
                                   "INSERT INTO Sinavlar VALUES (1, 2), (2, 1)"_s));
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 2);
    ayar(2005, u"2"_s);
    ygsSinavi(2, 30.5);
    {
        // Exam 2's record as its run leaves it, with the type it scored by.
        Db db;
        ASSERT_TRUE(db.open(sinavYolu(2), Db::OpenMode::ReadWrite));
        const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(db);
        ASSERT_TRUE(girdi);
        SonucDurumu::Kaynaklar k;
        k.sinavId = 2;
        k.sinavTuru = SINAV_TURU_YGS;
        const QList<SonucDurumu::KaynakOzeti> ozetler = SonucDurumu::KaynaklariOzetle(db, k);
        ASSERT_TRUE(db.write([&] { return SonucDurumu::SonuclariKaydet(db, *girdi, ozetler); }));
    }
    // The exam's results as a program started now reads them: a thread keeps nothing another
    // thread read.
    const auto taze = [&] {
        std::optional<bool> guncel;
        std::thread okuyucu([&] {
            Db db;
            if (db.open(sinavYolu(1), Db::OpenMode::ReadOnly))
                guncel = SonucDurumu::SonuclarGuncel(db);
        });
        okuyucu.join();
        return guncel;
    };
    puanla();
    EXPECT_EQ(taze(), std::optional<bool>(true));

    ASSERT_TRUE(katalog.exec(u"UPDATE Sinavlar SET SinavTuru = 2 WHERE SinavID = 2"_s));
    EXPECT_EQ(taze(), std::optional<bool>(false));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(false));
    const SonucDurumu::Durum d = durum();
    EXPECT_TRUE(d.eskimis);
    ASSERT_EQ(d.degisenKaynaklar.size(), 1);
    EXPECT_TRUE(d.degisenKaynaklar[0].contains(u"SINAV002.MDB"_s)) << d.degisenKaynaklar[0].toStdString();

    ASSERT_TRUE(katalog.exec(u"UPDATE Sinavlar SET SinavTuru = 1 WHERE SinavID = 2"_s));
    EXPECT_EQ(taze(), std::optional<bool>(true));
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), std::optional<bool>(true));
}

// The YGS link is read by one rule wherever it is read: the run scores by it and its record takes
// what the run reads by it. A value no whole number of the program holds reads as no link in both
// (it used to wrap round to link 2 for the run alone, which then read linked exams its record left
// out). Whatever the value, the results read current exactly while a new run changes nothing.
TEST_F(YgsKaynaklariTest, TheRunAndItsRecordReadTheYgsLinkAlike)
{
    ygsSinavi(2, 30.5);
    ygsSinavi(3, 12);
    const auto sonuclar = [&] {
        return satirlar(u"SELECT OgrenciID, PuanTipID, Puan FROM Puanlar ORDER BY "
                        "OgrenciID, PuanTipID"_s);
    };
    for (const QString &baglanti : {u"2"_s, u"4294967298"_s, u"-4294967294"_s}) {
        SCOPED_TRACE(baglanti.toStdString());
        ayar(GD_YGS_BAGLANTI_SEKLI, baglanti);
        ayar(2005, u"2"_s);
        const std::optional<HesapAyarlari> ayarlar = HesapAyarlariniOku(*m_db);
        ASSERT_TRUE(ayarlar);
        EXPECT_EQ(SonucGirdileri::Ayar(m_db->handle(), GD_YGS_BAGLANTI_SEKLI), ayarlar->ygsBaglantiSekli);
        puanla();
        const QList<QVariantList> once = sonuclar();

        ayar(2005, u"3"_s);
        const std::optional<bool> guncel = SonucDurumu::SonuclarGuncel(*m_db);
        ASSERT_TRUE(guncel);
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        EXPECT_EQ(*guncel, sonuclar() == once);
    }
}
