/*
 * Tests how user rights are stored: one Kullanici row per command for each user, with the name and
 * password repeated in all of them. The tests save through Kaydet, remove through Sil and count
 * rows, since a complete user has 30 and a removed one 0. A Kaydet request holds the old name, the
 * new name, the password and the rights by command key; an empty old name means a new user.
 */
#include "DefinitionFixtures.h"

#include "definition/KullaniciYetkileri.h"

using namespace Qt::StringLiterals;
using namespace KullaniciYetkileri;

namespace {

// The Kullanici table starts without rows, so a test that needs an administrator has to create one
// first.
class KullaniciYetkileriTest : public DefinitionDbTest
{
protected:
    // Gives all commands the same three flags: read, write and hidden.
    QHash<QString, Yetki> tumu(bool okuma, bool yazma, bool gizli)
    {
        QHash<QString, Yetki> y;
        for (const QString &key : KomutKodlari())
            y.insert(key, Yetki{okuma, yazma, gizli});
        return y;
    }
    int satirSayisi(const QString &ad)
    {
        return common.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = ?"_s, {ad}).toInt();
    }
    // Full rights with nothing hidden make the user count as an administrator in the checks on
    // deleting and saving.
    void yonetici(const QString &ad)
    {
        ASSERT_EQ(Kaydet(common, {{}, ad, u"hash-"_s + ad, tumu(true, true, false)}),
                  KayitSonucu::Kaydedildi);
    }
};

TEST(KullaniciYetkileriGrid, ThirtyFourRowsWithTheEditorsOwnCaptions)
{
    const QList<GridSatiri> &rows = GridSatirlari();
    // The grid has four rows more than there are commands, because group rows such as the first
    // are among them.
    ASSERT_EQ(rows.size(), 34);
    EXPECT_EQ(KomutKodlari().size(), 30);
    EXPECT_TRUE(rows[0].grup());
    EXPECT_EQ(rows[0].baslik, u"(Temel Bilgiler)"_s);
    EXPECT_EQ(rows[2].kod, u"T2"_s);
    EXPECT_EQ(rows[2].baslik, u"Kullanıcı Belirleme ve Şifre"_s);
    EXPECT_EQ(rows[8].baslik, u"Optik DAT Dosya Çevrimi"_s);
    EXPECT_EQ(rows.last().kod, u"I5"_s);
}

TEST_F(KullaniciYetkileriTest, SavingWritesExactlyOneRowPerCommandKeyedByKey)
{
    // Only two of the 30 commands are given. The other 28 must still get a row, without rights, as
    // the check on S1 shows.
    QHash<QString, Yetki> y;
    y.insert(u"S2"_s, Yetki{true, false, true});
    y.insert(u"T2"_s, Yetki{true, true, false});
    ASSERT_EQ(Kaydet(common, {{}, u" ayse "_s, u"H1"_s, y}), KayitSonucu::Kaydedildi);
    EXPECT_EQ(satirSayisi(u"ayse"_s), 30);
    EXPECT_EQ(common.scalar(u"SELECT COUNT(DISTINCT KullaniciProgramKodu) FROM Kullanici"_s).toInt(), 30);
    EXPECT_EQ(common.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciSifre <> 'H1'"_s).toInt(), 0);
    // The user was saved as ayse, so this also shows that the name is looked up without regard to
    // case.
    EXPECT_EQ(GizliKomutlar(common, u"AYSE"_s), QStringList{u"S2"_s});

    // A row stored with another caption is still read by its key.
    ASSERT_TRUE(common.exec(
        u"UPDATE Kullanici SET KullaniciProgram = 'Hesaplama' WHERE KullaniciProgramKodu = 'S2'"_s));
    const QHash<QString, Yetki> read = YetkileriOku(common, u"ayse"_s);
    EXPECT_TRUE(read.value(u"S2"_s).okuma);
    EXPECT_TRUE(read.value(u"S2"_s).gizli);
    EXPECT_FALSE(read.value(u"S1"_s).okuma);

    // Saving again keeps the password when none is given and still writes 30 rows.
    ASSERT_EQ(Kaydet(common, {u"ayse"_s, u"ayse"_s, {}, read}), KayitSonucu::Kaydedildi);
    EXPECT_EQ(satirSayisi(u"ayse"_s), 30);
    EXPECT_EQ(SifreKaydi(common, u"ayse"_s), u"H1"_s);
}

TEST_F(KullaniciYetkileriTest, RenamingLeavesNoRowsUnderTheOldName)
{
    // Besides being the administrator, this user owns the name that the refused renaming below
    // runs into.
    yonetici(u"admin"_s);
    ASSERT_EQ(Kaydet(common, {{}, u"ali"_s, u"H"_s, tumu(true, false, false)}), KayitSonucu::Kaydedildi);
    // No password is passed with the new name, so the old one, H, has to move along with the rows.
    ASSERT_EQ(Kaydet(common, {u"ali"_s, u"veli"_s, {}, tumu(true, false, false)}), KayitSonucu::Kaydedildi);
    EXPECT_EQ(satirSayisi(u"ali"_s), 0);
    EXPECT_EQ(satirSayisi(u"veli"_s), 30);
    EXPECT_EQ(SifreKaydi(common, u"veli"_s), u"H"_s);
    EXPECT_EQ(Kullanicilar(common), (QStringList{u"admin"_s, u"veli"_s}));

    // Renaming onto another user's name is refused and changes nothing.
    EXPECT_EQ(Kaydet(common, {u"veli"_s, u"Admin"_s, {}, tumu(false, false, false)}),
              KayitSonucu::AdKullaniliyor);
    // The refused name was "Admin", which differs from admin only in its capital, so the
    // comparison ignores case. Both users keep their full 30 rows.
    EXPECT_EQ(satirSayisi(u"veli"_s), 30);
    EXPECT_EQ(satirSayisi(u"admin"_s), 30);
}

TEST_F(KullaniciYetkileriTest, NothingIsSavedWithoutANameOrANewUsersPassword)
{
    // The first request has a password but a blank name, the second a name but no password. For an
    // existing user a missing password is fine, because the stored one is kept.
    EXPECT_EQ(Kaydet(common, {{}, u"  "_s, u"H"_s, {}}), KayitSonucu::BosAdVeyaSifre);
    EXPECT_EQ(Kaydet(common, {{}, u"yeni"_s, {}, {}}), KayitSonucu::BosAdVeyaSifre);
    EXPECT_EQ(common.scalar(u"SELECT COUNT(*) FROM Kullanici"_s).toInt(), 0);
}

TEST_F(KullaniciYetkileriTest, TheLastAdministratorAndTheLoggedInUserStay)
{
    yonetici(u"admin"_s);
    ASSERT_EQ(Kaydet(common, {{}, u"ogretmen"_s, u"H"_s, tumu(true, false, false)}), KayitSonucu::Kaydedildi);

    // The second argument is the user to delete, the third the one logged in. Here admin is the
    // only administrator, which alone blocks the deletion.
    EXPECT_EQ(Sil(common, u"admin"_s, u"ogretmen"_s), SilmeSonucu::SonYonetici);
    // The logged-in user is recognised in other capitals too.
    EXPECT_EQ(Sil(common, u"Ogretmen"_s, u"ogretmen"_s), SilmeSonucu::GirisYapmisKullanici);
    // Taking the users right from the only administrator is refused as well.
    EXPECT_EQ(Kaydet(common, {u"admin"_s, u"admin"_s, {}, tumu(true, true, true)}), KayitSonucu::SonYonetici);
    // The refused save left reading and writing on and only hid the commands, so hiding is enough
    // to lose administrator standing. The rows of both users are untouched.
    EXPECT_EQ(satirSayisi(u"admin"_s), 30);
    EXPECT_EQ(satirSayisi(u"ogretmen"_s), 30);

    // With a second administrator the first may go.
    yonetici(u"mudur"_s);
    // Now mudur remains as administrator, so the same call that was refused above succeeds.
    EXPECT_EQ(Sil(common, u"admin"_s, u"ogretmen"_s), SilmeSonucu::Silindi);
    EXPECT_EQ(satirSayisi(u"admin"_s), 0);
    // The user who was protected while logged in can be deleted once somebody else is.
    EXPECT_EQ(Sil(common, u"ogretmen"_s, u"mudur"_s), SilmeSonucu::Silindi);
    EXPECT_EQ(Kullanicilar(common), QStringList{u"mudur"_s});
}

TEST_F(KullaniciYetkileriTest, ANameWithAnApostropheIsStoredAndDeleted)
{
    yonetici(u"admin"_s);
    // The apostrophe would end a quoted SQL string early if the name were pasted into the
    // statement. All rights are off, and the user still gets 30 rows.
    ASSERT_EQ(Kaydet(common, {{}, u"O'Neil"_s, u"H"_s, tumu(false, false, false)}), KayitSonucu::Kaydedildi);
    EXPECT_EQ(satirSayisi(u"O'Neil"_s), 30);
    EXPECT_EQ(Sil(common, u"O'Neil"_s, u"admin"_s), SilmeSonucu::Silindi);
    EXPECT_EQ(satirSayisi(u"O'Neil"_s), 0);
}

} // namespace
