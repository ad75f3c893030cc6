// The SMTP settings file and what the bulk e-mail window makes of it.

#include "ProgramFolderFixture.h"
#include "SahteTransport.h"

#include "core/Cp1254.h"
#include "core/GenelModule.h"
#include "messaging/EMailAyarlari.h"
#include "messaging/TopluEMail.h"
#include "messaging/clsSendMAilTLS.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// The owner, group and others bits.
constexpr QFileDevice::Permissions kHerkes =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
    | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

// The base class supplies the folder behind path() and writeFile(). The tests here share one
// complete settings record, which they copy and spoil in single fields, and a raw view of the
// saved file to set against what oku() returns.
class EMailAyarTest : public ProgramFolderTest
{
protected:
    // The password holds a blank, a capital and a Turkish letter, so a save and reload also tests
    // the character coding, not just plain ASCII.
    EMailAyarlari::Ayarlar tam() const
    {
        EMailAyarlari::Ayarlar a;
        a.smtp = u"127.0.0.1"_s;
        a.port = u"2525"_s;
        a.adSoyad = u"Deneme Dershanesi"_s;
        a.eMail = u"okul@example.com"_s;
        a.kullanici = u"okul"_s;
        a.sifre = u"Gizli-Şifre 9"_s;
        a.smtpAuth = true;
        a.ssl = true;
        return a;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file. A comparison
    // of two calls therefore proves something only after a save that succeeded.
    QByteArray dosya() const
    {
        QFile f(path(u"emailsmtp.ini"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(EMailAyarTest, SaveWritesTheEightKeysOwnerOnlyWithoutThePlainPassword)
{
    // Reading before the first save has to give empty fields, not an error or made-up defaults.
    const EMailAyarlari::Ayarlar bos = EMailAyarlari::oku();
    EXPECT_TRUE(bos.smtp.isEmpty() && bos.port.isEmpty() && bos.sifre.isEmpty());

    ASSERT_EQ(EMailAyarlari::yaz(tam()), QString());
    // Text before the first equals sign is the key, so "Port=2525" gives "Port". The section
    // header has no equals sign and comes through whole, which is why it heads the expected list.
    const QString metin = Cp1254::decode(dosya());
    QStringList anahtarlar;
    for (const QString &satir : metin.split(u"\r\n"_s, Qt::SkipEmptyParts))
        anahtarlar << satir.section(u'=', 0, 0);
    EXPECT_EQ(anahtarlar,
              (QStringList{u"[E-Mail Properties]"_s, u"SMTP"_s, u"Port"_s, u"AdSoyad"_s, u"E-Mail"_s,
                           u"UserName"_s, u"UserPass"_s, u"SMTPAuth"_s, u"SslKullan"_s}));
    // The value is written with a blank before the line break, yet the lookup further down expects
    // plain "1": the reader has to trim it.
    EXPECT_TRUE(metin.contains(u"SslKullan=1 \r\n"_s));
    // The search uses just the ASCII start of the password, so a different coding of the Turkish
    // letter could not hide a plain copy.
    EXPECT_FALSE(metin.contains(u"Gizli"_s));
    // Qt reports Owner flags beside the User ones; without the mask the equality would fail even
    // for a file with the right mode.
    EXPECT_EQ(QFile::permissions(path(u"emailsmtp.ini"_s)) & kHerkes,
              QFileDevice::ReadUser | QFileDevice::WriteUser);

    const EMailAyarlari::Ayarlar geri = EMailAyarlari::oku();
    EXPECT_EQ(geri.sifre, u"Gizli-Şifre 9"_s);
    EXPECT_EQ(geri.kullanici, u"okul"_s);
    EXPECT_TRUE(geri.ssl && geri.smtpAuth);
    // Readers ask in any case.
    EXPECT_EQ(
        GenelModule::IniOkuYaz(u"GET"_s, path(u"emailsmtp.ini"_s), u"E-Mail Properties"_s, u"SSLkullan"_s),
        u"1"_s);

    // An emptied password reads back empty; other sections of the file stay.
    writeFile(u"emailsmtp.ini"_s, dosya() + "[Baska]\r\nX=1\r\n");
    // The file still holds the old password and user name at this point. Saving empty values must
    // overwrite them; a save that skipped empty fields would bring the old password back on the
    // next read.
    EMailAyarlari::Ayarlar a = tam();
    a.sifre.clear();
    a.kullanici.clear();
    ASSERT_EQ(EMailAyarlari::yaz(a), QString());
    EXPECT_EQ(EMailAyarlari::oku().sifre, QString());
    EXPECT_EQ(EMailAyarlari::oku().kullanici, QString());
    EXPECT_EQ(GenelModule::IniOkuYaz(u"GET"_s, path(u"emailsmtp.ini"_s), u"Baska"_s, u"X"_s), u"1"_s);
}

TEST_F(EMailAyarTest, RefusedSavesLeaveTheFileAlone)
{
    // This good save supplies the reference bytes. Without it both readings would be empty and the
    // comparison below would pass for nothing.
    ASSERT_EQ(EMailAyarlari::yaz(tam()), QString());
    const QByteArray once = dosya();

    EMailAyarlari::Ayarlar a = tam();
    a.sifre = u"ÿab"_s; // beyond what the scrambled form can keep
    EXPECT_FALSE(EMailAyarlari::sifreSaklanabilir(a.sifre));
    // yaz() reports through its text: empty means saved, anything else is the reason for the
    // refusal.
    EXPECT_FALSE(EMailAyarlari::yaz(a).isEmpty());
    EXPECT_EQ(dosya(), once);

    // A place that cannot take the file.
    QFile::remove(path(u"emailsmtp.ini"_s));
    // A folder under the file's own name blocks the save even when the tests run as root, which a
    // write-protected file would not do.
    ASSERT_TRUE(QDir(path(QString())).mkdir(u"emailsmtp.ini"_s));
    EXPECT_FALSE(EMailAyarlari::yaz(tam()).isEmpty());
}

TEST_F(EMailAyarTest, TheWindowsReadingOfTheSettings)
{
    // The store takes a port that is not a number as it stands; it is ayarlariOku() that puts 587
    // in its place.
    EMailAyarlari::Ayarlar a = tam();
    a.port = u"abc"_s;
    ASSERT_EQ(EMailAyarlari::yaz(a), QString());
    TopluEMail::GonderimAyarlari g = TopluEMail::ayarlariOku();
    EXPECT_EQ(g.port, u"587"_s);
    EXPECT_TRUE(g.tamam());
    // A sender name made of blanks counts as not filled in, so the settings are no longer
    // complete.
    g.adSoyad = u"   "_s;
    EXPECT_FALSE(g.tamam());

    // A port beyond any port is refused by the sender, however large.
    auto kayit = std::make_shared<SahteTransportKaydi>();
    // The second number is the port the sender should end up with, and 0 marks a refusal. Halves
    // go to the even neighbour: 24.5 becomes 24, 25.5 becomes 26. The twenty-digit port does not
    // fit a 64-bit integer and must still end as a refusal, not as a wrapped number.
    const std::pair<QString, int> portlar[] = {
        {u"587"_s, 587}, {u"24.5"_s, 24}, {u"25.5"_s, 26}, {u"99999999999999999999"_s, 0}, {u"0"_s, 0}};
    for (const auto &[port, beklenen] : portlar) {
        // A new sender for each case keeps a port error left pending by one case out of the next.
        clsSendMAilTLS s;
        s.setTransport(std::make_unique<SahteTransport>(kayit));
        TopluEMail::GonderimAyarlari ayar = TopluEMail::ayarlariOku();
        ayar.port = port;
        TopluEMail::gondericiyiAyarla(s, ayar);
        if (beklenen == 0) {
            EXPECT_TRUE(s.bekleyenHatalar().contains(clsSendMAilTLS::kPortHatasi)) << port.toStdString();
        } else {
            EXPECT_EQ(s.SMTPPort(), beklenen) << port.toStdString();
        }
        // The two switches come from the saved settings and must reach the sender even when the
        // port was refused.
        EXPECT_TRUE(s.UseAuthentication());
        EXPECT_TRUE(s.UseSSL_TLS());
    }
}

TEST(TopluEMailMetinleri, Translations)
{
    // A known phrase found inside a longer text replaces the whole text, so the "x" and "y" around
    // it disappear. A text without a known phrase comes back unchanged.
    const std::pair<QString, QString> durumlar[] = {
        {u"Connecting to Server..."_s, u"Sunucuya Bağlanılıyor..."_s},
        {u"x Transmission Complete... y"_s, u"Gönderme Tamamlandı..."_s},
        {u"transmission complete..."_s, u"transmission complete..."_s}, // exact case only
        {u"Something else"_s, u"Something else"_s},
    };
    for (const auto &[in, out] : durumlar)
        EXPECT_EQ(TopluEMail::DurumCevir(in), out);
    // The failure texts keep the translation and add what to check, line by line.
    const std::pair<QString, QStringList> hatalar[] = {
        {u"Timeout occurred: The SMTP Host did not respond to the request"_s,
         {u"Zaman Aşımı. SMTP Yanıt Vermedi. E-Mail ayarlarında sunucu adını"_s}},
        {u"Error: Invalid Host Name given"_s, {u"Geçersiz Sunucu Adı. E-Mail ayarlarında sunucu adını"_s}},
        {u"EPosta'ya eklenecek dosya bulunamadı."_s,
         {u"EPosta'ya eklenecek dosya bulunamadı. Karne dosyası silinmiş olabilir"_s}},
        {u"Hatalı E-Posta Adresi !!\r\nMail Server Portu Hatalıdır. (465,587,25,...)"_s,
         {u"Hatalı E-Posta Adresi !! E-Mail ayarlarında gönderen adresini"_s,
          u"Mail Server Portu Hatalıdır. (465,587,25,...) E-Mail ayarlarında port numarasını"_s}},
        // A parent's address the rule refused is named, and only the parent's address is blamed.
        {clsSendMAilTLS::aliciHatasi(u"veli@okul"_s),
         {u"Hatalı E-Posta Adresi !! Öğrencinin veli e-mail adresi \"veli@okul\" geçerli bir e-mail adresi "
          u"değil; \"Öğrenci Girişi\" bölümünde düzeltiniz."_s}},
        // The transport's texts are Turkish with their hint already.
        {u"Mail sunucusuna (x, port 25) bağlanılamadı. E-Mail ayarlarında port numarasını kontrol ediniz."_s,
         {u"Mail sunucusuna (x, port 25) bağlanılamadı. E-Mail ayarlarında port numarasını kontrol ediniz."_s}},
    };
    // Just the start of each line is compared, so the tail of a hint may be reworded freely. The
    // line count is asserted first because the loop indexes both lists by the same number.
    for (const auto &[in, out] : hatalar) {
        const QStringList satirlar = TopluEMail::HataCevir(in).split(u"\r\n"_s);
        ASSERT_EQ(satirlar.size(), out.size()) << in.toStdString();
        for (qsizetype i = 0; i < out.size(); ++i)
            EXPECT_TRUE(satirlar[i].startsWith(out[i])) << satirlar[i].toStdString();
    }
}
