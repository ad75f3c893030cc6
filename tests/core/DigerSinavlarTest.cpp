// Reading other exams by their own state: which exams a run may read, how what was left out is
// named, an exam read once per run, and a run's values known to be stale once an exam it read
// changed.

#include "ExamFixture.h"
#include "PuanlanmisSinav.h"

#include "core/DigerSinavlar.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using DigerSinavlar::Durum;

namespace {

class DigerSinavlarTest : public CommonDbTest
{
protected:
    // An exam of 2011 with one student; `hal` says what its results are.
    enum class Hal { Guncel, Eski, Puanlanmamis, OgrenciDegisti };
    int sinav(Hal hal)
    {
        const int id = addExam(2011, ++m_kod);
        auto db = KorvenModule::OpenSinavMDB(id, 2011);
        EXPECT_TRUE(db);
        EXPECT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad) VALUES (1, 'Ali', 'Kaya')"_s)
                    && db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad) VALUES (2, 'Can', 'Er')"_s));
        for (const int o : {1, 2}) {
            const bool netli = hal != Hal::Puanlanmamis && !(hal == Hal::OgrenciDegisti && o == 2);
            EXPECT_TRUE(
                db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Net) VALUES (?, 1, 5, ?)"_s,
                         {o, netli ? QVariant(5.0) : QVariant()}));
            if (netli) {
                EXPECT_TRUE(
                    db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {o}));
            }
        }
        sonuclariKaydet(*db);
        if (hal == Hal::Eski) {
            EXPECT_TRUE(db->exec(
                u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s));
        }
        return id;
    }
    std::unique_ptr<Db> ac(int id) { return KorvenModule::SinavMDBOku(id, 2011); }
    int m_kod = 0;
};

TEST_F(DigerSinavlarTest, EachExamIsReadByItsOwnStateAndWhatIsLeftOutIsNamed)
{
    const struct
    {
        const char *ad;
        Hal hal;
        Durum durum;
    } vakalar[] = {
        {"current", Hal::Guncel, Durum::Guncel},
        {"a sheet changed since", Hal::OgrenciDegisti, Durum::Guncel},
        {"old", Hal::Eski, Durum::Eskimis},
        {"never scored", Hal::Puanlanmamis, Durum::Puanlanmamis},
    };
    DigerSinavlar::Okuma okuma;
    for (const auto &v : vakalar) {
        SCOPED_TRACE(v.ad);
        const int id = sinav(v.hal);
        EXPECT_EQ(okuma.Oku(*ac(id), 2011, id, QString::fromLatin1(v.ad)), v.durum);
        // Read again within the run: the state it had then.
        auto db = ac(id);
        ASSERT_TRUE(db);
        EXPECT_EQ(okuma.Oku(*db, 2011, id, QString::fromLatin1(v.ad)), v.durum);
    }
    okuma.OgrenciAlinmadi(u"a sheet changed since"_s);
    okuma.Okunamadi(u"broken"_s);
    EXPECT_TRUE(okuma.eksikVar());
    EXPECT_EQ(
        okuma.Metin(),
        u"Puanları henüz hesaplanmadığı için alınmayan sınavlar: never scored\r\n"
        u"Sonuçları güncel olmadığı için (cevap anahtarı veya puan hesaplamasının okuduğu bilgiler son puan "
        u"hesaplamasından sonra değişti) alınmayan sınavlar: old\r\n"
        u"Okunamayan sınavlar: broken\r\n"
        u"a sheet changed since sınavında sonuçları güncel olmayan 1 öğrenci alınmadı."_s);
    EXPECT_TRUE(
        DigerSinavlar::ReddiMesaji(okuma, u"bağlı YGS sınavlarının"_s)
            .startsWith(
                u"Aşağıdaki bağlı YGS sınavlarının sonuçları kullanılamıyor; işlem yapılmadı.\r\n"_s));
    EXPECT_TRUE(okuma.Degisenler().isEmpty());

    DigerSinavlar::Okuma bos;
    EXPECT_FALSE(bos.eksikVar());
    EXPECT_EQ(bos.Metin(), QString());
}

// Any change of what an exam's results are after a run read it: the run's values no longer stand.
TEST_F(DigerSinavlarTest, AChangeOfAnExamReadMakesTheRunStale)
{
    const struct
    {
        const char *ad;
        QString sql;
    } degisiklikler[] = {
        {"a rescoring", u"UPDATE Puanlar SET Puan = 301 WHERE OgrenciID = 1"_s},
        {"a rank", u"UPDATE Puanlar SET SiraSinif = 2"_s},
        {"a count", u"UPDATE Cevaplar SET Dogru = 6 WHERE OgrenciID = 2"_s},
        {"a sheet's results taken away", u"UPDATE Cevaplar SET Net = NULL WHERE OgrenciID = 2"_s},
        {"a student gone", u"DELETE FROM Puanlar WHERE OgrenciID = 2"_s},
        {"marked old", u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s},
    };
    for (const auto &d : degisiklikler) {
        SCOPED_TRACE(d.ad);
        const int id = sinav(Hal::Guncel);
        const int diger = sinav(Hal::Guncel);
        DigerSinavlar::Okuma okuma;
        ASSERT_EQ(okuma.Oku(*ac(id), 2011, id, u"Ekim"_s), Durum::Guncel);
        ASSERT_EQ(okuma.Oku(*ac(diger), 2011, diger, u"Kasım"_s), Durum::Guncel);
        // Other settings of the exam are no results.
        ASSERT_TRUE(KorvenModule::OpenSinavMDB(id, 2011)->exec(
            u"INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (1001, 'x', '250')"_s));
        EXPECT_TRUE(okuma.Degisenler().isEmpty());
        ASSERT_TRUE(KorvenModule::OpenSinavMDB(id, 2011)->exec(d.sql));
        EXPECT_EQ(okuma.Degisenler(), QStringList{u"Ekim"_s});
        EXPECT_TRUE(DigerSinavlar::DegistiMesaji(okuma.Degisenler()).contains(u"\r\nEkim\r\n"_s));
    }
    // An exam whose file is gone no longer stands either.
    const int id = sinav(Hal::Guncel);
    DigerSinavlar::Okuma okuma;
    okuma.Oku(*ac(id), 2011, id, u"Aralık"_s);
    ASSERT_TRUE(QFile::remove(KorvenModule::SinavMDBYolu(id, 2011)));
    EXPECT_EQ(okuma.Degisenler(), QStringList{u"Aralık"_s});
}

// A report's reading of the active exam taken while the exam's results could not be read (its
// file gone or its results' tables broken) never stands, whatever the exam holds later: what the
// report shows cannot be told current.
TEST_F(DigerSinavlarTest, TheActiveExamsReadingTakenUnreadNeverStands)
{
    const int id = sinav(Hal::Guncel);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
    const QString ad = gSinavAd;
    EXPECT_TRUE(DigerSinavlar::EtkinSinav().Degisenler().isEmpty()); // read whole: it stands

    {
        auto db = KorvenModule::OpenSinavMDB(id, 2011);
        ASSERT_TRUE(db->exec(u"ALTER TABLE Puanlar RENAME TO PuanlarYedek"_s));
        const DigerSinavlar::Okuma bozuk = DigerSinavlar::EtkinSinav(*db);
        ASSERT_TRUE(db->exec(u"ALTER TABLE PuanlarYedek RENAME TO Puanlar"_s));
        EXPECT_TRUE(DigerSinavlar::EtkinSinav(*db).Degisenler().isEmpty());
        const QList<DigerSinavlar::Okuma::Degisim> d = bozuk.Degisimler();
        ASSERT_EQ(d.size(), 1);
        EXPECT_EQ(d[0].ad, ad);
        EXPECT_EQ(d[0].neden, u"sonuçları hazırlanırken okunamamıştı"_s);
    }

    const QString yol = KorvenModule::SinavMDBYolu(id, 2011);
    ASSERT_TRUE(QFile::rename(yol, yol + u".yok"_s));
    const DigerSinavlar::Okuma dosyasiz = DigerSinavlar::EtkinSinav();
    ASSERT_TRUE(QFile::rename(yol + u".yok"_s, yol));
    EXPECT_EQ(dosyasiz.Degisenler(), QStringList{ad});
    EXPECT_TRUE(dosyasiz.okunamayanlar().contains(ad));
}

} // namespace
