// The settings table, institution loading, the SMS scrambling and the users' passwords.

#include "ExamFixture.h"
#include "MsgBoxScript.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Kullanicilar.h"
#include "core/SonucGirdileri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace KorvenModule;
using namespace Qt::StringLiterals;

// GenelDegerYaz is called before SinavAktifEt throughout, because what is checked here is how the
// activation turns stored text into typed globals, not the stored text itself.
TEST_F(ActiveExamTest, StoredSettingsReachTheirGlobalsAtActivation)
{
    struct Case
    {
        int id;
        QString stored;
    };
    // In order, the ids feed the globals checked below. Outer blanks go but inner ones stay, so
    // the path keeps the space in its last part. A number followed by words counts by its leading
    // digits ("4 seçenek" gives 4), and text without a number, empty or "x", gives 0.
    const Case cases[] = {{2, u" 3 "_s}, {11, u"-1"_s},       {6, u"  /veri/kurum dizini  "_s},
                          {5, u"2.5"_s}, {4, u"4 seçenek"_s}, {13, u""_s},
                          {19, u"x"_s}};
    for (const Case &c : cases)
        ASSERT_TRUE(GenelDegerYaz(c.id, c.stored));
    ASSERT_TRUE(SinavAktifEt(m_sinavID));
    EXPECT_EQ(gKitapcikSayisi, 3);
    EXPECT_TRUE(gYDilSinavi);
    EXPECT_EQ(gKurumDataYolu, u"/veri/kurum dizini"_s);
    EXPECT_EQ(gYanlisDogruOrani, 2.0); // halves go to the even number
    EXPECT_EQ(gCevapSecenekSayisi, 4);
    EXPECT_EQ(gOgrencilerGetirmeSekli, 0);
    EXPECT_EQ(gSeciliAUID, 0);

    // A bool is stored as a number in text: false as "0", true as "-1". A setting of "-1"
    // therefore reads back as true after activation.
    ASSERT_TRUE(GenelDegerYaz(11, false));
    EXPECT_EQ(GenelDegerOku(11), u"0"_s);
    ASSERT_TRUE(SinavAktifEt(m_sinavID));
    EXPECT_FALSE(gYDilSinavi);
}

TEST_F(ActiveExamTest, WritingAndReadingSettings)
{
    // An id with no row reads as empty text, the same answer as a setting stored empty.
    EXPECT_EQ(GenelDegerOku(3456), QString());
    std::unique_ptr<Db> db = OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    // The row goes first, so the next write has to create it and the name found afterwards can
    // only come from that write.
    ASSERT_TRUE(db->exec(u"DELETE FROM GenelDegerler WHERE AlanID = 1003"_s));
    ASSERT_TRUE(GenelDegerYaz(1003, 60, db.get(), u"Net Karşılaştırma Yüzde Değeri"_s));
    EXPECT_EQ(GenelDegerOku(1003, db.get()), u"60"_s);
    EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 1003"_s).toString(),
              u"Net Karşılaştırma Yüzde Değeri"_s);

    ASSERT_TRUE(GenelDegerYaz(1003, 70, db.get(), u"  "_s)); // a blank name keeps the stored one
    EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 1003"_s).toString(),
              u"Net Karşılaştırma Yüzde Değeri"_s);
    ASSERT_TRUE(GenelDegerYaz(1003, 70, db.get(), u"Yeni Ad"_s));
    EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 1003"_s).toString(), u"Yeni Ad"_s);

    // A number keeps its decimal point in the stored text, and a setting written without a name
    // leaves AlanAd null rather than an empty string.
    ASSERT_TRUE(GenelDegerYaz(2001, 12.5, db.get()));
    EXPECT_EQ(GenelDegerOku(2001, db.get()), u"12.5"_s);
    EXPECT_TRUE(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 2001"_s).isNull());
    ASSERT_TRUE(GenelDegerYaz(2005, true, db.get()));
    EXPECT_EQ(GenelDegerOku(2005, db.get()), u"-1"_s);
    // The blanks are put in by plain SQL, past GenelDegerYaz, so the trimmed "12" shows that the
    // trimming is done on reading.
    ASSERT_TRUE(db->exec(u"UPDATE GenelDegerler SET AlanDeger = ' 12 ' WHERE AlanID = 2005"_s));
    EXPECT_EQ(GenelDegerOku(2005), u"12"_s); // through the active exam's own connection
    // A value too long for the column is refused, not cut.
    EXPECT_FALSE(GenelDegerYaz(1002, QString(300, u'a'), db.get()));
}

// The ok flag is what tells "could not be read" from a setting that is empty, since both give
// empty text. Neither call may show a message or leave a database file behind for exam number 0.
TEST_F(CommonDbTest, SettingsWithoutAnActiveExamNeitherReadNorCreate)
{
    MsgBoxScript boxes;
    bool ok = true;
    EXPECT_EQ(GenelDegerOku(2, nullptr, &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(GenelDegerYaz(2, 3));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/SINAV000.MDB"_s)));
}

TEST_F(ActiveExamTest, SettingsOfAnExamWhoseDatabaseCannotBeMadeReadEmptyAndWriteNothing)
{
    // The active exam's file is gone and no template can be written in its place.
    ASSERT_TRUE(QFile::remove(SinavMDBYolu(m_sinavID)));
    ASSERT_TRUE(QFile::remove(path(u"Sinav.mdx"_s)));
    // A folder now stands under the template's name, so no file can be written there; the inner
    // folder keeps it from being empty, so it cannot simply be removed as an empty one either.
    ASSERT_TRUE(QDir().mkpath(path(u"Sinav.mdx/x"_s)));
    MsgBoxScript boxes;
    // One message is expected for the read and one for the write, as each tries the missing
    // database by itself.
    boxes.expect(u"dosyası bulunamadı.!"_s);
    boxes.expect(u"dosyası bulunamadı.!"_s);
    EXPECT_EQ(GenelDegerOku(2), QString());
    EXPECT_FALSE(GenelDegerYaz(2, 3));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(QFileInfo::exists(SinavMDBYolu(m_sinavID)));
}

// Halves round to the even neighbour: 2.5 gives 2 and 0.5 gives 0, but 3.5 gives 4. Text that does
// not begin with a number gives 0.
TEST(AyarSayisi, NumberAtTheStartOfTheText)
{
    const std::pair<const char16_t *, qint64> cases[] = {{u" 3 ", 3}, {u"-1", -1},    {u"", 0},
                                                         {u"abc", 0}, {u"12abc", 12}, {u"2.5", 2},
                                                         {u"3.5", 4}, {u"0.5", 0}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(AyarSayisi(QString::fromUtf16(text)), expected) << QString::fromUtf16(text).toStdString();
}

// The exam's activation and the scoring run read a whole-number setting through readExamSettings,
// the record of what a run read (core/SonucGirdileri) through Ayar: the same value read either way
// is the same number, and one that no whole number of the program holds (which used to wrap round
// to a small one for the run and to the largest one for the record) is none in both.
TEST_F(ActiveExamTest, TheRunAndItsRecordReadAWholeNumberSettingAlike)
{
    std::unique_ptr<Db> db = OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    // 4294967298 is 2^32 + 2 and -4294967294 is -2^32 + 2, so cut to 32 bits both would pass for a
    // plausible 2; 0 is expected instead. The largest and smallest int are still accepted, and one
    // past the largest is not. The smallest is written as a subtraction because 2147483648 itself
    // does not fit an int.
    const std::pair<QVariant, int> cases[] = {
        {u" 2 "_s, 2},
        {u"2.5"_s, 2},
        {u"4294967298"_s, 0},
        {u"-4294967294"_s, 0},
        {u"2147483647"_s, 2147483647},
        {u"2147483648"_s, 0},
        {u"-2147483648"_s, -2147483647 - 1},
        {qlonglong(4294967298), 0},
        {3.0, 3},
        {QVariant(), 0},
    };
    for (const auto &[stored, expected] : cases) {
        SCOPED_TRACE(stored.toString().toStdString());
        // The rows are written directly rather than through GenelDegerYaz, so each value is bound
        // as its QVariant holds it: text, integer, real or null. Deleting first leaves one row per
        // id.
        for (const int id : {2, 5, 17, 18}) {
            ASSERT_TRUE(db->exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {id}));
            ASSERT_TRUE(
                db->exec(u"INSERT INTO GenelDegerler (AlanID, AlanDeger) VALUES (?, ?)"_s, {id, stored}));
        }
        ExamSettings s;
        ASSERT_TRUE(readExamSettings(*db, s));
        for (const auto &[id, run] :
             {std::pair{2, s.kitapcikSayisi}, std::pair{5, s.yanlisDogruOrani},
              std::pair{17, s.ygsBaglantiSekli}, std::pair{18, s.ygsEslestirmeSekli}}) {
            // Ayar reads through the raw handle of the same connection, so both sides see the same
            // rows and a difference can only come from the conversion.
            EXPECT_EQ(run, expected) << id;
            EXPECT_EQ(SonucGirdileri::Ayar(db->handle(), id), run) << id;
        }
    }
}

TEST_F(CommonDbTest, InstitutionLoadingTakesTheNewestYearThenTheActiveOne)
{
    Db &db = *gAnaVeritabani;
    // The SMS user and password are stored scrambled, and loading has to unscramble them. The
    // country code '0', prefix 0 and null package are there to bring out the defaults 90, 3 and
    // 100, while the number length 10 is taken as stored.
    ASSERT_TRUE(
        db.exec(u"INSERT INTO SabitBilgiler (Yil, KurumID, SMS_User, SMS_Password, Ulke_Kodu, GSM_Number, "
                "GSM_Prefix, SMS_Paket) VALUES ('2010', 1, ?, ?, '0', 10, 0, NULL)"_s,
                {SifreKodla(u"abc"_s), SifreKodla(u"gizli"_s)}));
    int refreshed = 0;
    setAnaEkranDuzenleHook([&] { ++refreshed; });
    // Year 0 means none is chosen yet, so the newest record wins: 2011 over the 2010 row just
    // added.
    gYil = 0;
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gYil, 2011);
    EXPECT_EQ(refreshed, 1);

    gYil = 2010;
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gYil, 2010);
    EXPECT_EQ(gSmsKullanici, u"abc"_s);
    EXPECT_EQ(gSmsSifre, u"gizli"_s);
    EXPECT_EQ(gSmsUlkeKodu, u"90"_s);
    EXPECT_EQ(gSmsNumaraHane, 10);
    EXPECT_EQ(gSmsOnekHane, 3);
    EXPECT_EQ(gSmsPaket, 100);

    // An institution whose district is no longer listed still loads, without province and district.
    ASSERT_TRUE(db.exec(u"UPDATE Kurumlar SET IlceID = 999999 WHERE KurumID = 1"_s));
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gKurumID, 1);
    EXPECT_EQ(gIlID, 0);
    EXPECT_EQ(gIlceID, 0);

    gYil = 1999; // a year without a record: nothing changes, the window is still refreshed
    // A marker that any overwriting by the load would replace.
    gKurumAd = u"önceki"_s;
    ASSERT_TRUE(LoadSabitler());
    EXPECT_EQ(gYil, 1999);
    EXPECT_EQ(gKurumAd, u"önceki"_s);
    EXPECT_EQ(refreshed, 4);
    // The hook holds a reference to the local counter, so it must be cleared before the test
    // returns; a later load would otherwise write to a variable that is gone.
    setAnaEkranDuzenleHook({});
}

// A text with a letter that cannot be scrambled gives an empty result, not a partly scrambled one,
// so empty output means either empty input or a refusal.
TEST(SmsScrambling, RoundTripsAndRefusesWhatCannotBeScrambled)
{
    EXPECT_EQ(SifreKodla(u"abc"_s), u"~}|"_s);
    EXPECT_EQ(SifreCoz(u"~}|"_s), u"abc"_s);
    EXPECT_EQ(SifreKodla(QString()), QString());
    EXPECT_EQ(SifreCoz(SifreKodla(u"Parola 12 İŞ"_s)), u"Parola 12 İŞ"_s);
    EXPECT_EQ(SifreKodla(u"ç"_s), QString());
}

// ---- Users --------------------------------------------------------------------------------

namespace {
// Rights are kept per command, so a user made with this list gets three rows in Kullanici.
const QList<Kullanicilar::KomutSatiri> kKomutlar = {{u"T1"_s, u"Sabit Bilgiler"_s},
                                                    {u"T2"_s, u"Kullanici Belirleme ve Şifre"_s},
                                                    {u"S1"_s, u"Sınav Ayarları"_s}};
}

TEST_F(CommonDbTest, FirstUserGetsEveryRightAndAHashedPassword)
{
    Db &db = *gAnaVeritabani;
    EXPECT_FALSE(Kullanicilar::KullaniciVarmi(db));
    QString hata;
    // A blank name or password is refused and must leave no user behind, or the valid call that
    // follows would be refused as a second first user.
    EXPECT_FALSE(Kullanicilar::IlkKullaniciOlustur(db, u"  "_s, u"x"_s, kKomutlar, &hata));
    EXPECT_FALSE(Kullanicilar::IlkKullaniciOlustur(db, u"Ali"_s, u" "_s, kKomutlar, &hata));
    ASSERT_TRUE(Kullanicilar::IlkKullaniciOlustur(db, u" İlker "_s, u"s3cret'pw"_s, kKomutlar, &hata))
        << hata.toStdString();
    EXPECT_TRUE(Kullanicilar::KullaniciVarmi(db));
    // The name is stored trimmed, and -1 stands for a granted right; the count is 3, one row for
    // each command.
    EXPECT_EQ(
        db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE KullaniciAdi = 'İlker' AND KullaniciOkuma = -1 "
                  "AND KullaniciYazma = -1 AND KullaniciGizli = 0"_s)
            .toInt(),
        3);
    const QString stored = db.scalar(u"SELECT KullaniciSifre FROM Kullanici LIMIT 1"_s).toString();
    EXPECT_FALSE(stored.contains(u"s3cret"_s));
    EXPECT_TRUE(stored.startsWith(u"pbkdf2-sha256$"_s));
    // A second first user is refused.
    EXPECT_FALSE(Kullanicilar::IlkKullaniciOlustur(db, u"Veli"_s, u"pw"_s, kKomutlar, &hata));

    QString name;
    // The name is matched without outer blanks or regard to case, by the Turkish pairing of i with
    // İ, and comes back in its stored spelling. The password is trimmed too, but its case counts.
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u" ilker "_s, u" s3cret'pw "_s, &name));
    EXPECT_EQ(name, u"İlker"_s);
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(db, u"İlker"_s, u"S3cret'pw"_s));
    EXPECT_FALSE(
        Kullanicilar::KullaniciDogrula(db, u"Ilker"_s, u"s3cret'pw"_s)); // dotless I is another letter
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(db, u""_s, u""_s));

    EXPECT_TRUE(Kullanicilar::SifreDegistir(db, u"İlker"_s, u"yeni"_s));
    EXPECT_TRUE(Kullanicilar::KullaniciDogrula(db, u"İlker"_s, u"yeni"_s));
    EXPECT_FALSE(Kullanicilar::KullaniciDogrula(db, u"İlker"_s, u"s3cret'pw"_s));
    EXPECT_FALSE(Kullanicilar::SifreDegistir(db, u"Yok"_s, u"yeni"_s));
}

// The salt makes two hashes of one password differ, so they cannot be compared as text; a check
// has to go through SifreOzetiDogrula. A stored value that is plain text or empty matches no
// password, not even the identical text.
TEST(PasswordHash, SaltedAndChecked)
{
    const QString a = Kullanicilar::SifreOzeti(u"parola"_s);
    const QString b = Kullanicilar::SifreOzeti(u"parola"_s);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Kullanicilar::SifreOzetiDogrula(u"parola"_s, a));
    EXPECT_TRUE(Kullanicilar::SifreOzetiDogrula(u"parola"_s, b));
    EXPECT_FALSE(Kullanicilar::SifreOzetiDogrula(u"Parola"_s, a));
    EXPECT_FALSE(Kullanicilar::SifreOzetiDogrula(u"parola"_s, u"parola"_s));
    EXPECT_FALSE(Kullanicilar::SifreOzetiDogrula(u"parola"_s, QString()));
}
