/*
 * Checks loading and saving of the institution and exam record kept in two databases, `common` and
 * `exam`. Yukle reads a Kayit, the tests change its fields and pass it to Kaydet, and plain SQL
 * then shows what each database really holds. The save commits the common records first and copies
 * the institution into the exam database afterwards, so its result has to tell "nothing saved"
 * from "saved, but not copied". The last tests cover the SMS panel address read from Ayarlar.ini
 * and the check that an address is a web address.
 */
#include "DefinitionFixtures.h"
#include "ProgramFolderFixture.h"

#include "core/GenelModule.h"
#include "definition/SabitBilgilerKayit.h"

using namespace Qt::StringLiterals;
using namespace SabitBilgilerKayit;

namespace {

class SabitBilgilerKayitTest : public DefinitionDbTest
{
protected:
    // A failed load is recorded as a test failure and replaced by an empty Kayit, so the caller
    // goes on and never touches an empty optional. ASSERT_TRUE could not be used here, because it
    // only compiles in functions that return void.
    Kayit yukle()
    {
        const auto k = Yukle(common, 2011, 1, 1);
        EXPECT_TRUE(k.has_value());
        return k.value_or(Kayit{});
    }
};

TEST_F(SabitBilgilerKayitTest, LoadsTheThreeRecordsOfTheActiveExam)
{
    const Kayit k = yukle();
    EXPECT_EQ(k.kurumKod, u"123"_s);
    EXPECT_EQ(k.kurumAd, u"Deneme Dershanesi"_s);
    EXPECT_EQ(k.mudur, u"Ali Veli"_s);
    EXPECT_EQ(k.ilID, 1);
    EXPECT_EQ(k.ilceID, 10);
    EXPECT_EQ(k.sinavKod, u"1"_s);
    EXPECT_EQ(k.sinavTarih, u"25.09.2011"_s);
    EXPECT_EQ(k.sinavTuru, 1);
    EXPECT_EQ(k.onekHane, 0); // Null reads 0 here, not the defaults
    // Exam 0 and year 2012 have no record: the result is an empty optional, not a partly filled
    // Kayit.
    EXPECT_FALSE(Yukle(common, 2011, 1, 0).has_value());
    EXPECT_FALSE(Yukle(common, 2012, 1, 1).has_value());

    const QList<Secenek> ilceler = Ilceler(common, 1);
    ASSERT_EQ(ilceler.size(), 2);
    EXPECT_EQ(ilceler[0].ad, u"Altındağ"_s);
    const QList<Secenek> yillar = Yillar(2026);
    // The given year sits in the middle: index 4 is 2026-2027 and index 0 starts four years
    // earlier, in 2022.
    ASSERT_EQ(yillar.size(), 9);
    EXPECT_EQ(yillar.first().ad, u"2022-2023"_s);
    EXPECT_EQ(yillar[4].ad, u"2026-2027"_s);
    EXPECT_EQ(GoreliYol(u"/p/Data/2026/SINAV001.MDB"_s, u"/p"_s), u"./Data/2026/SINAV001.MDB"_s);
}

TEST_F(SabitBilgilerKayitTest, SavesEveryRecordAndMirrorsTheInstitution)
{
    Kayit k = yukle();
    // Only the leading number survives the save: "0045abc" becomes 45 in the common table and the
    // text "45" in the exam copy.
    k.kurumKod = u"0045abc"_s;
    // The apostrophe would end a quoted SQL string early if the name were pasted into a statement.
    k.kurumAd = u"Yıldız O'Kurs"_s;
    // Only the district changes and ilID keeps its loaded value 1. The reload at the end gives
    // province 2, so the province follows from the district and not from the field in the Kayit.
    k.ilceID = 20;
    // The spaces around this and the next two values must be gone after the save.
    k.mudur = u"  Can  "_s;
    k.sinavKod = u" 12 "_s;
    k.sinavAd = u" Deneme 12 "_s;
    // Entered day first and stored year first, as 2011-10-01.
    k.sinavTarih = u"01.10.2011"_s;
    k.sinavTuru = 2;
    k.smsKullaniciKaydi = u"xyz"_s;
    k.smsSifreKaydi = u"pqr"_s;
    k.ulkeKodu = u"090"_s;
    k.onekHane = 3;
    k.numaraHane = 7;
    k.paket = 5;
    const Sonuc s = Kaydet(common, &exam, k, 2011, 1, 1);
    ASSERT_TRUE(s.ok) << s.mesaj.toStdString();

    const DbRow kurum = common.query(u"SELECT * FROM Kurumlar WHERE KurumID = 1"_s).value(0);
    EXPECT_EQ(kurum[u"KurumKod"].toInt(), 45);
    EXPECT_EQ(kurum[u"IlceID"].toInt(), 20);
    const DbRow sabit = common.query(u"SELECT * FROM SabitBilgiler WHERE SabitID = 1"_s).value(0);
    EXPECT_EQ(sabit[u"Mudur"].toString(), u"Can"_s);
    EXPECT_EQ(sabit[u"SMS_User"].toString(), u"xyz"_s);
    EXPECT_EQ(sabit[u"SMS_Paket"].toInt(), 5);
    const DbRow sinav = common.query(u"SELECT * FROM Sinavlar WHERE SinavID = 1"_s).value(0);
    EXPECT_EQ(sinav[u"SinavKod"].toString(), u"12"_s);
    EXPECT_EQ(sinav[u"SinavAd"].toString(), u"Deneme 12"_s);
    EXPECT_EQ(sinav[u"SinavTarih"].toString(), u"2011-10-01"_s);
    EXPECT_EQ(sinav[u"SinavTuru"].toInt(), 2);
    // The exam database has its own Kurumlar row, which must carry the same name, district and
    // code as the common one.
    const DbRow ayna = exam.query(u"SELECT * FROM Kurumlar WHERE KurumID = 1"_s).value(0);
    EXPECT_EQ(ayna[u"KurumAd"].toString(), u"Yıldız O'Kurs"_s);
    EXPECT_EQ(ayna[u"IlceID"].toInt(), 20);
    EXPECT_EQ(ayna[u"KurumKod"].toString(), u"45"_s);

    const Kayit again = yukle();
    EXPECT_EQ(again.smsSifreKaydi, u"pqr"_s);
    EXPECT_EQ(again.ilID, 2);
}

TEST_F(SabitBilgilerKayitTest, TheNewExamChecksRefuseAndWriteNothing)
{
    // Each row spoils one value and leaves the others valid, so the expected message can only come
    // from that one check. 31.09.2011 is well formed but September has 30 days; "01.1_.2011" still
    // has an unfilled mask position.
    const struct
    {
        QString kod, ad, tarih;
        int ilce;
        // `mesaj` is the start of the expected message, `odak` the name of the input that should
        // get the focus.
        QString mesaj, odak;
    } cases[] = {
        {u"0"_s, u"A"_s, u"01.10.2011"_s, 10, u"Lütfen Sınav Kodunu 999 a kadar bir sayı veriniz!"_s,
         u"txtSinavKod"_s},
        {u"1000"_s, u"A"_s, u"01.10.2011"_s, 10, u"Lütfen Sınav Kodunu 999 a kadar bir sayı veriniz!"_s,
         u"txtSinavKod"_s},
        {u""_s, u"A"_s, u"01.10.2011"_s, 10, u"Lütfen Sınav Kodunu 999 a kadar bir sayı veriniz!"_s,
         u"txtSinavKod"_s},
        {u"02"_s, u"A"_s, u"01.10.2011"_s, 10, u"Verdiğiniz sınav kod başka bir sınavın kod ile çakışıyor!"_s,
         u"txtSinavKod"_s},
        {u"3"_s, u"  "_s, u"01.10.2011"_s, 10,
         u"Sınav adını boş bırakamazsınız. Lütfen bir sınav adı giriniz!"_s, u"txtSinavAd"_s},
        {u"3"_s, u"A"_s, u"31.09.2011"_s, 10, u"Girmiş olduğunuz sınav tarihi geçerli değil."_s,
         u"mskSinavTarih"_s},
        {u"3"_s, u"A"_s, u"01.1_.2011"_s, 10, u"Girmiş olduğunuz sınav tarihi geçerli değil."_s,
         u"mskSinavTarih"_s},
        {u"3"_s, u"A"_s, u"01.10.2011"_s, 0, u"Lütfen kurumun ilçesini seçiniz!"_s, u"cmbIlce"_s},
    };
    for (const auto &c : cases) {
        Kayit k = yukle();
        // A valid change that goes along with every refused save; the query after the loop would
        // show it if any part had been written.
        k.kurumAd = u"Değişti"_s;
        k.sinavKod = c.kod;
        k.sinavAd = c.ad;
        k.sinavTarih = c.tarih;
        k.ilceID = c.ilce;
        const Sonuc s = Kaydet(common, &exam, k, 2011, 1, 1);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.mesaj.startsWith(c.mesaj)) << s.mesaj.toStdString();
        EXPECT_EQ(s.odak, c.odak);
    }
    EXPECT_EQ(common.scalar(u"SELECT KurumAd FROM Kurumlar"_s).toString(), u"Deneme Dershanesi"_s);
    // Its own code is not a clash.
    Kayit k = yukle();
    EXPECT_TRUE(Kaydet(common, &exam, k, 2011, 1, 1).ok);
}

TEST_F(SabitBilgilerKayitTest, TheCommonDatabaseIsCommittedBeforeTheExamCopyAndEitherFailureIsReported)
{
    Kayit k = yukle();
    k.kurumAd = u"Yeni Ad"_s;
    k.mudur = u"Yeni Müdür"_s;
    const QString ayna = u"SELECT KurumAd FROM Kurumlar WHERE KurumID = 1"_s;

    // The common database is locked by another connection: nothing is written anywhere.
    {
        // A second connection to the same file, since a connection is not blocked by its own lock.
        Db diger;
        ASSERT_TRUE(diger.open(common.path()));
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without having to change anything.
        ASSERT_TRUE(diger.exec(u"BEGIN IMMEDIATE"_s));
        // Without waiting time the save fails immediately instead of retrying until the lock is
        // released.
        common.setBusyTimeout(0);
        const Sonuc s = Kaydet(common, &exam, k, 2011, 1, 1);
        EXPECT_FALSE(s.ok);
        // `kaydedildi` says whether the common records were committed. It is false here and true
        // in the second half, while `ok` is false both times.
        EXPECT_FALSE(s.kaydedildi);
        EXPECT_TRUE(s.mesaj.startsWith(u"Bilgiler kaydedilemedi: "_s)) << s.mesaj.toStdString();
        EXPECT_EQ(exam.scalar(ayna).toString(), u"Deneme Dershanesi"_s);
        // Releases the lock; otherwise the second Kaydet below could not write to the common
        // database.
        ASSERT_TRUE(diger.exec(u"ROLLBACK"_s));
    }
    EXPECT_EQ(common.scalar(u"SELECT KurumAd FROM Kurumlar"_s).toString(), u"Deneme Dershanesi"_s);
    EXPECT_EQ(common.scalar(u"SELECT Mudur FROM SabitBilgiler"_s).toString(), u"Ali Veli"_s);

    // The exam database's copy fails after the common records were committed: that is said.
    ASSERT_TRUE(exam.exec(u"DROP TABLE Kurumlar"_s));
    const Sonuc s = Kaydet(common, &exam, k, 2011, 1, 1);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.kaydedildi);
    EXPECT_TRUE(s.mesaj.startsWith(u"Bilgiler kaydedildi, ancak sınavın veritabanına yazılamadı"_s));
    EXPECT_EQ(common.scalar(u"SELECT KurumAd FROM Kurumlar"_s).toString(), u"Yeni Ad"_s);
    EXPECT_EQ(common.scalar(u"SELECT Mudur FROM SabitBilgiler"_s).toString(), u"Yeni Müdür"_s);
}

using SmsPanelTest = ProgramFolderTest;

TEST_F(SmsPanelTest, AddressComesFromTheSettingsFileWhichGetsTheStandardOneWhenNoneIsSet)
{
    const QString ini = path(u"Ayarlar.ini"_s);
    // Nothing has been written to Ayarlar.ini by the test yet, so this call returns the standard
    // address and also stores it, as the next check reads back.
    EXPECT_EQ(SmsPanelAdresi(), u"https://sms.korven.com.tr/panel"_s);
    EXPECT_EQ(GenelModule::IniOkuYaz(u"GET"_s, ini, u"SMS"_s, u"PanelAdresi"_s),
              u"https://sms.korven.com.tr/panel"_s);

    // The quotes and the spaces inside them must not become part of the address.
    writeFile(u"Ayarlar.ini"_s, "[SMS]\r\nPanelAdresi=\" https://panel.example/giris \"\r\n");
    EXPECT_EQ(SmsPanelAdresi(), u"https://panel.example/giris"_s);
}

TEST(SmsPanelAddress, OnlyAWholeHttpOrHttpsAddressIsAWebAddress)
{
    const struct
    {
        const char16_t *adres;
        bool web;
    } cases[] = {
        {u"https://sms.korven.com.tr/panel", true},
        {u"HTTP://panel.example:8080/giris?a=1", true},
        {u" https://panel.example ", true},
        {u"javascript:alert(1)", false},
        {u"file:///etc/passwd", false},
        {u"/usr/bin/xterm", false},
        {u"panel.example/giris", false},
        {u"https://", false},
        {u"http:/panel", false},
        {u"ftp://panel.example", false},
        {u"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebAdresiMi(QString::fromUtf16(c.adres)), c.web)
            << QString::fromUtf16(c.adres).toStdString();
}

} // namespace
