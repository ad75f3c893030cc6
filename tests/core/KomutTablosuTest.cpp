/*
 * Checks the table of menu commands and the rights that rows of the Kullanici table give a user
 * over them. The first test reads only the fixed table; the others share a fixture that opens the
 * main database, empties Kullanici and lets each test insert its own rows. From there YetkiListesi
 * turns a user's rows into a map from key to visibility, and AgacKomutlari turns that map into one
 * command list per group. KomutYetkisiOku and KullaniciYonetebilir are asked directly, without
 * that map.
 */
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/KorvenModule.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace KomutTablosu;

class KomutTablosuTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(KorvenModule::OpenSabitMDB());
        db = gAnaVeritabani;
        // Tests count rows and rely on absent ones, so no user from outside the test may remain.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Kullanici")));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the database closes before the base fixture takes down what it
        // set up.
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }
    // One row of a user; gizli/okuma/yazma as stored (QVariant() = Null).
    void satir(const QString &ad, const QString &anahtar, const QVariant &gizli, const QVariant &okuma = true,
               const QVariant &yazma = true, const QString &baslik = {})
    {
        // An unknown key gives a null pointer, so the caption is taken from the table only when k
        // is set; otherwise baslik is stored as passed. The values are bound in column order, with
        // gizli last, unlike the parameters. A failed ASSERT leaves only this helper, not the
        // calling test.
        const Komut *k = KomutBul(anahtar);
        ASSERT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, "
                                    "KullaniciProgramKodu, KullaniciOkuma, KullaniciYazma, KullaniciGizli) "
                                    "VALUES (?, 'x', ?, ?, ?, ?, ?)"),
                     {ad, baslik.isEmpty() && k ? k->baslik : baslik, anahtar, okuma, yazma, gizli}))
            << db->lastError().toStdString();
    }
    void tumSatirlar(const QString &ad, const QStringList &gizliler = {})
    {
        for (const Komut &k : Komutlar())
            satir(ad, k.anahtar, gizliler.contains(k.anahtar));
    }
    static QStringList anahtarlar(const QList<Komut> &komutlar)
    {
        QStringList out;
        for (const Komut &k : komutlar)
            out << k.anahtar;
        return out;
    }
    // Borrowed from gAnaVeritabani and never deleted here; usable only until TearDown closes the
    // database.
    Db *db = nullptr;
};

TEST(KomutTablosu, HoldsThirtyCommandsInFourGroupsInTreeOrder)
{
    QStringList beklenen = {QStringLiteral("T1"), QStringLiteral("T2")};
    for (int i = 1; i <= 11; ++i)
        beklenen << QStringLiteral("S") + QString::number(i);
    for (int i = 1; i <= 12; ++i)
        beklenen << QStringLiteral("L") + QString::number(i);
    for (int i = 1; i <= 5; ++i)
        beklenen << QStringLiteral("I") + QString::number(i);
    QStringList keys;
    // Indexed by each command's grup, so every grup must lie in 0 to GrupSayisi - 1. The expected
    // counts 2 + 11 + 12 + 5 make the thirty commands.
    QList<int> grupAdet(GrupSayisi, 0);
    for (const Komut &k : Komutlar()) {
        keys << k.anahtar;
        ++grupAdet[k.grup];
    }
    EXPECT_EQ(keys, beklenen);
    EXPECT_EQ(grupAdet, (QList<int>{2, 11, 12, 5}));
    EXPECT_EQ(GrupBasliklari(),
              (QStringList{QStringLiteral("Temel Bilgiler"), QStringLiteral("Sınav İşlemleri"),
                           QStringLiteral("Listeler"), QStringLiteral("Özel İşlemler")}));
    EXPECT_EQ(KomutBul(QStringLiteral("T2"))->baslik, QStringLiteral("Kullanici Belirleme ve Şifre"));
    // The lookup ignores surrounding blanks and letter case.
    EXPECT_EQ(KomutBul(QStringLiteral(" s3 "))->pencere, QStringLiteral("frmOptikFormlar"));
    EXPECT_EQ(KomutBul(QStringLiteral("I4"))->pencere, QStringLiteral("frmVersiyonGuncelleInternet"));
    EXPECT_EQ(KomutBul(QStringLiteral("X1")), nullptr);
}

TEST_F(KomutTablosuTest, HiddenCommandsCloseUpAndEachKeyDecidesItself)
{
    tumSatirlar(QStringLiteral("Ali"),
                {QStringLiteral("S2"), QStringLiteral("S10"), QStringLiteral("T1"), QStringLiteral("T2")});
    // The rows are stored for "Ali" but asked for as "ali". With T1 and T2 both hidden the first
    // group is empty, yet it keeps its place, so the indexes below still name the same groups.
    const QList<QList<Komut>> agaclar = AgacKomutlari(YetkiListesi(*db, QStringLiteral("ali")));
    ASSERT_EQ(agaclar.size(), 4);
    EXPECT_TRUE(agaclar[0].isEmpty());
    ASSERT_GE(agaclar[1].size(), 2);
    EXPECT_EQ(agaclar[1][1].anahtar, QStringLiteral("S3")); // S3 moves up to position 2
    EXPECT_EQ(anahtarlar(agaclar[1]).contains(QStringLiteral("S11")), true);
    // Hiding S10 leaves S11 visible.
    EXPECT_EQ(anahtarlar(agaclar[1]).contains(QStringLiteral("S10")), false);
    EXPECT_EQ(agaclar[2].size(), 12);
    EXPECT_EQ(agaclar[3].size(), 5);
}

TEST_F(KomutTablosuTest, MissingKeysShowAndNullHiddenFlagShows)
{
    satir(QStringLiteral("Veli"), QStringLiteral("L1"), QVariant());
    satir(QStringLiteral("Veli"), QStringLiteral("L2"), true);
    satir(QStringLiteral("Veli"), QStringLiteral("L2"), false); // a second row of a key does not count
    // In the map true means visible. value() also gives false for a key that is absent, so the
    // tree check below is what proves L2 hidden: a command without a row would be shown.
    const YetkiHaritasi harita = YetkiListesi(*db, QStringLiteral("Veli"));
    EXPECT_TRUE(harita.value(QStringLiteral("L1")));
    EXPECT_FALSE(harita.value(QStringLiteral("L2")));
    const QList<QList<Komut>> agaclar = AgacKomutlari(harita);
    EXPECT_EQ(anahtarlar(agaclar[2]).first(), QStringLiteral("L1"));
    EXPECT_FALSE(anahtarlar(agaclar[2]).contains(QStringLiteral("L2")));
    EXPECT_EQ(agaclar[0].size(), 2); // no rows for T1, T2: visible
}

TEST_F(KomutTablosuTest, NewerCommandsGetRowsForEveryUserOnce)
{
    satir(QStringLiteral("Ali"), QStringLiteral("T1"), false);
    satir(QStringLiteral("Veli"), QStringLiteral("T1"), false);
    satir(QStringLiteral("Veli"), QStringLiteral("S10"), true, false, false); // keeps its own row
    // Asked for Ali only, yet Veli must get the rows too; the second call must add nothing, which
    // the counts of 1 below prove.
    YetkiListesi(*db, QStringLiteral("Ali"));
    YetkiListesi(*db, QStringLiteral("Ali"));
    auto adet = [&](const QString &ad, const QString &anahtar) {
        return db
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = ? AND "
                                    "KullaniciProgramKodu = ?"),
                     {ad, anahtar})
            .toInt();
    };
    for (const QString &ad : {QStringLiteral("Ali"), QStringLiteral("Veli")}) {
        EXPECT_EQ(adet(ad, QStringLiteral("I5")), 1);
        EXPECT_EQ(adet(ad, QStringLiteral("S10")), 1);
        EXPECT_EQ(adet(ad, QStringLiteral("S11")), 1);
        EXPECT_EQ(adet(ad, QStringLiteral("L1")), 0); // other keys are never added
    }
    // An added row grants reading and writing and is not hidden.
    const KomutYetkisi i5 =
        KomutYetkisiOku(*db, QStringLiteral("Ali"), QStringLiteral("I5"), QStringLiteral("Kazanımlar"));
    EXPECT_TRUE(i5.okuma && i5.yazma && !i5.gizli);
    // The added row carries the password satir stored in the user's other row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KullaniciSifre FROM Kullanici WHERE KullaniciAdi = 'Ali' AND "
                                        "KullaniciProgramKodu = 'I5'")),
              QVariant(QStringLiteral("x")));
    // Veli's S10 was stored as hidden and must stay so: the existing row is not overwritten.
    EXPECT_FALSE(YetkiListesi(*db, QStringLiteral("Veli")).value(QStringLiteral("S10")));
}

TEST_F(KomutTablosuTest, RightsOfACommandAreFoundByKeyThenByCaption)
{
    satir(QStringLiteral("Ali"), QStringLiteral("S1"), false, true, false);
    // The rights editor stores another caption for some commands; the key still finds it.
    satir(QStringLiteral("Ali"), QStringLiteral("S2"), false, true, true,
          QStringLiteral("Hesaplama Tanımları"));
    // "ALİ" with the dotted capital finds "Ali", so user names compare by Turkish case rules.
    const KomutYetkisi s1 =
        KomutYetkisiOku(*db, QStringLiteral("ALİ"), QStringLiteral("S1"), QStringLiteral("Sınav Ayarları"));
    EXPECT_TRUE(s1.satirVar);
    EXPECT_TRUE(s1.okuma);
    EXPECT_FALSE(s1.yazma);
    // The caption asked for differs from the stored one, so only the key S2 can lead to this row.
    EXPECT_TRUE(KomutYetkisiOku(*db, QStringLiteral("Ali"), QStringLiteral("S2"),
                                QStringLiteral("Hesaplama Bilgileri"))
                    .yazma);
    // Without a row both rights are refused, although the tree shows a command that has none.
    const KomutYetkisi yok = KomutYetkisiOku(*db, QStringLiteral("Ali"), QStringLiteral("L1"),
                                             QStringLiteral("Sınav Sonuç Listeleri"));
    EXPECT_FALSE(yok.satirVar || yok.okuma || yok.yazma);
}

TEST_F(KomutTablosuTest, OnlyAUserWhoCanOpenAndChangeTheUsersWindowAdministersUsers)
{
    // Each refused user lacks one condition: Okur may not write, Gizli has T2 hidden despite both
    // rights, and Kimse has no row at all.
    satir(QStringLiteral("Yonetici"), QStringLiteral("T2"), false, true, true);
    satir(QStringLiteral("Okur"), QStringLiteral("T2"), false, true, false);
    satir(QStringLiteral("Gizli"), QStringLiteral("T2"), true, true, true);
    EXPECT_TRUE(KullaniciYonetebilir(*db, QStringLiteral("Yonetici")));
    EXPECT_FALSE(KullaniciYonetebilir(*db, QStringLiteral("Okur")));
    EXPECT_FALSE(KullaniciYonetebilir(*db, QStringLiteral("Gizli")));
    EXPECT_FALSE(KullaniciYonetebilir(*db, QStringLiteral("Kimse")));
}

} // namespace
