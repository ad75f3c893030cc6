// The take-over's second source: the course program's classes and students with the national
// results that program stores.

#include "NationalFixture.h"

#include "KursDosyalari.h"

#include "core/Globals.h"
#include "core/YgsSonucModule.h"
#include "national/TopluAlim.h"
#include "scoring/KurumProgrami.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;
using KursDosyalari::Ogrenci;

namespace {

class KursOgrencileriTest : public NationalTest
{
protected:
    void SetUp() override
    {
        NationalTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        klasor = m_dir.path();
    }
    void TearDown() override
    {
        KurumProgrami::setCozucu(nullptr);
        NationalTest::TearDown();
    }
    QList<HavuzSatiri> ogrenciler(const QStringList &siniflar, bool *ok = nullptr)
    {
        EXPECT_TRUE(YgsSonucAc());
        const QList<HavuzSatiri> rows = kurumProgramiOgrencileri(klasor, *gYgsSonucVeritabani, siniflar, ok);
        YgsSonucKapat();
        return rows;
    }

    QTemporaryDir m_dir;
    QString klasor;
};

// The main file: its classes, students class by class and by number, keys, marks, results
// and passwords; nothing of the course files changes.
TEST_F(KursOgrencileriTest, MainFileListsClassesStudentsAndStoredResults)
{
    {
        auto ana = KursDosyalari::anaOlustur(klasor);
        Ogrenci o;
        o.sinif = u"12A"_s;
        for (const auto &[numara, ad, tc, sifre] :
             {std::tuple{12, u" Ayşe "_s, u"22222222222"_s, u"s2"_s}, std::tuple{3, u"Ali"_s, u" "_s, u""_s},
              std::tuple{7, u"Can"_s, u"11111111111"_s, u" s1 "_s}}) {
            o.numara = numara;
            o.ad = ad;
            o.soyad = u"Soy"_s;
            o.tc = tc;
            o.osymSifre = sifre;
            KursDosyalari::ogrenciGenel(*ana, o);
        }
        o = {};
        o.numara = 1;
        o.ad = u"Başka"_s;
        o.sinif = u"11B"_s;
        o.tc = u"33333333333"_s;
        KursDosyalari::ogrenciGenel(*ana, o);
        KursDosyalari::sonuc(*ana, u"OgrenciOSYM"_s, u"11111111111"_s,
                             {{u"TRKD"_s, 27},
                              {u"TRKY"_s, 5},
                              {u"SOSD"_s, QVariant()},
                              {u"SOSY"_s, 4},
                              {u"YGS1"_s, 98.5},
                              {u"YGS2"_s, 312.4567},
                              {u"YGS3"_s, u"yok"_s}});
        // The register beside it is not read while the main file is there.
        KursDosyalari::ogrenciOlustur(klasor);
    }
    const QString anaYolu = QDir(klasor).filePath(u"VOSKEL.MDB"_s);
    const QByteArray once = KursDosyalari::icerik(anaYolu);
    addPool(u"22222222222"_s, u"Ayşe"_s, u"Soy"_s);

    EXPECT_EQ(kursSurumu(klasor), KursSurumu::Ana);
    bool ok = false;
    EXPECT_EQ(kurumProgramiSiniflari(klasor, &ok), (QStringList{u"11B"_s, u"12A"_s}));
    EXPECT_TRUE(ok);

    const QList<HavuzSatiri> rows = ogrenciler({u"12A"_s}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 3);
    // Student 3 has no identity number: keyed by the number.
    EXPECT_EQ(rows[0].mid(0, 4), (QStringList{u"1"_s, u"3"_s, u"Ali"_s, u"Soy"_s}));
    EXPECT_EQ(rows[0][4], QString());
    EXPECT_EQ(rows[1].mid(0, 4), (QStringList{u"1"_s, u"11111111111"_s, u"Can"_s, u"Soy"_s}));
    EXPECT_EQ(rows[1].mid(4, 6), (QStringList{u"27"_s, u"5"_s, u"25,75"_s, u"0"_s, u"4"_s, u"-1,00"_s}));
    EXPECT_EQ(rows[1][16], u"098,500"_s);
    EXPECT_EQ(rows[1][17], u"312,457"_s);
    EXPECT_EQ(rows[1][18], QString()); // not a number
    EXPECT_EQ(rows[1][23], u"s1"_s);
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{u"0"_s, u"22222222222"_s, u"Ayşe"_s})); // already in the pool
    EXPECT_EQ(rows[2][23], u"s2"_s);

    EXPECT_EQ(KursDosyalari::icerik(anaYolu), once);
    EXPECT_TRUE(ogrenciler({}).isEmpty());
}

// The register edition: classes by level; students only with a marker table and the results
// file, each record decoded before it is read; a results table without TRKD gives no numbers.
TEST_F(KursOgrencileriTest, RegisterEditionDecodesAndNeedsItsMarkerAndResultsFile)
{
    {
        auto kutuk = KursDosyalari::ogrenciOlustur(klasor);
        ASSERT_TRUE(kutuk->exec(u"INSERT INTO Siniflar (S_Sinifkod, S_Seviye) VALUES ('12A', 12), ('9C', 9), "
                                "('10X', 10)"_s));
        Ogrenci o;
        o.numara = 4;
        o.ad = u"ILA"_s; // reversed by the course program's enciphering below
        o.soyad = u"NAK"_s;
        o.sinif = u"12A"_s;
        o.tc = u"44444444444"_s;
        KursDosyalari::ogrenciMain(*kutuk, o);
        o.numara = 2;
        o.sinif = u"9C"_s;
        o.tc.clear();
        KursDosyalari::ogrenciMain(*kutuk, o);
    }
    EXPECT_EQ(kursSurumu(klasor), KursSurumu::Ogrenci);
    EXPECT_EQ(kurumProgramiSiniflari(klasor), (QStringList{u"9C"_s, u"12A"_s}));
    EXPECT_TRUE(ogrenciler({u"9C"_s, u"12A"_s}).isEmpty()); // no marker table, no results file

    struct Ters : KurumProgrami::Cozucu
    {
        void Coz(KurumProgrami::Kayit &k, int tur, int deger) const override
        {
            EXPECT_EQ(tur, 0);
            EXPECT_EQ(deger, 1);
            for (const QString &alan : {u"Ogr_Adi"_s, u"Ogr_Soyadi"_s}) {
                QString s = k.value(alan).toString();
                std::reverse(s.begin(), s.end());
                k.insert(alan, s);
            }
        }
    };
    KurumProgrami::setCozucu(std::make_unique<Ters>());
    {
        Db kutuk;
        ASSERT_TRUE(kutuk.open(QDir(klasor).filePath(u"OGRENCI.MDB"_s)));
        ASSERT_TRUE(kutuk.exec(u"CREATE TABLE lise_onkayit (Kod INTEGER)"_s));
        auto osym = KursDosyalari::osymOlustur(klasor);
        KursDosyalari::sonuc(*osym, u"OsymBilgileri"_s, u"44444444444"_s,
                             {{u"TRKD"_s, 10}, {u"YGS1"_s, 200}});
    }
    const QList<HavuzSatiri> rows = ogrenciler({u"9C"_s, u"12A"_s});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(1, 3), (QStringList{u"2"_s, u"ALI"_s, u"KAN"_s}));
    EXPECT_EQ(rows[1].mid(1, 3), (QStringList{u"44444444444"_s, u"ALI"_s, u"KAN"_s}));
    EXPECT_EQ(rows[1][6], u"10,00"_s);
    EXPECT_EQ(rows[1][16], u"200,000"_s);
    EXPECT_EQ(rows[1][23], QString()); // passwords come only with the main file

    // A results table without a TRKD column: no numbers for anyone.
    {
        Db osym;
        ASSERT_TRUE(osym.open(QDir(klasor).filePath(u"OSYM.MDB"_s)));
        ASSERT_TRUE(osym.execScript(u"DROP TABLE OsymBilgileri; CREATE TABLE OsymBilgileri (OSYM_No TEXT, "
                                    "DOGRU INTEGER, YGS1 REAL); INSERT INTO OsymBilgileri VALUES "
                                    "('44444444444', 5, 150)"_s));
    }
    const QList<HavuzSatiri> bos = ogrenciler({u"12A"_s});
    ASSERT_EQ(bos.size(), 1);
    EXPECT_EQ(bos[0].mid(4, 18), QStringList(18, QString()));
}

// No course file in the folder, or no folder: nothing listed, nothing made.
TEST_F(KursOgrencileriTest, EmptyOrMissingFolderListsNothing)
{
    for (const QString &k : {klasor, QDir(klasor).filePath(u"yok"_s), QString()}) {
        bool ok = false;
        EXPECT_TRUE(kurumProgramiSiniflari(k, &ok).isEmpty());
        EXPECT_TRUE(ok);
        EXPECT_TRUE(kurumProgramiOgrencileri(k, *gAnaVeritabani, {u"12A"_s}, &ok).isEmpty());
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(QDir(klasor).isEmpty());
    EXPECT_FALSE(QDir(QDir(klasor).filePath(u"yok"_s)).exists());
}

} // namespace
