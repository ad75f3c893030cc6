/*
 * Supports a bulk e-mail send around a clsSendMAilTLS object: the stored settings are read into a
 * GonderimAyarlari and laid onto the sender, and what the sender then reports is turned into
 * Turkish text for the user. ayarHatasi asks the sender which settings it refused, so it has a
 * meaning after gondericiyiAyarla has run. Status and error texts go through one shared lookup
 * that matches fragments of the sender's wording. Apart from that, an IzDosyasi writes a
 * line-by-line trace file, and the report card files named by the rows are deleted through
 * KarneDosyalari.
 */
#include "messaging/TopluEMail.h"

#include "core/Cp1254.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/KarneDosyalari.h"
#include "messaging/clsSendMAilTLS.h"

#include <QDir>

#include <cmath>

using namespace Qt::StringLiterals;

namespace TopluEMail {

namespace {

// Looks for each key anywhere in the text, in table order, and the first one found decides. The
// whole text is replaced, not the matched part, so anything around the key is lost. Where one key
// contains another, the longer must stand first. A text with no match comes back as it was.
QString cevir(const QString &metin,
              std::initializer_list<std::pair<const char16_t *, const char16_t *>> tablo)
{
    for (const auto &[ingilizce, turkce] : tablo) {
        if (metin.contains(QStringView(ingilizce)))
            return QString::fromUtf16(turkce);
    }
    return metin;
}

} // namespace

// Blank text counts as missing here. The port, user name and password are not asked for: the port
// has a default, and a send without a login is allowed.
bool GonderimAyarlari::tamam() const
{
    return !smtp.trimmed().isEmpty() && !adSoyad.trimmed().isEmpty() && !eMail.trimmed().isEmpty();
}

GonderimAyarlari ayarlariOku()
{
    const EMailAyarlari::Ayarlar d = EMailAyarlari::oku();
    GonderimAyarlari a;
    a.smtp = d.smtp;
    // An empty or non-numeric port becomes 587, so the conversion to a number in gondericiyiAyarla
    // starts from numeric text. The range is not looked at here: "70000" passes through as it is.
    a.port = IsNumeric(d.port) ? d.port : u"587"_s;
    a.adSoyad = d.adSoyad;
    a.eMail = d.eMail;
    a.kullanici = d.kullanici;
    a.sifre = d.sifre;
    a.ssl = d.ssl;
    return a;
}

// Lays every setting onto the sender, the login switch included in both directions, so a sender
// used before does not keep an earlier login mode.
void gondericiyiAyarla(clsSendMAilTLS &g, const GonderimAyarlari &a)
{
    g.setSMTPHostValidation(3);
    g.setEmailAddressValidation(1);
    g.setDelimiter(u";"_s);
    g.setSMTPHost(a.smtp);
    g.setFrom(a.eMail);
    g.setFromDisplayName(a.adSoyad);
    g.setAsHTML(true);
    g.setContentBase(QString());
    g.setEncodeType(0);
    g.setPriority(3);
    g.setReceipt(false);
    // A login needs both parts. With either one empty the mail is sent without authentication, and
    // neither value is handed over.
    if (!a.kullanici.isEmpty() && !a.sifre.isEmpty()) {
        g.setUseAuthentication(true);
        g.setUsername(a.kullanici);
        g.setPassword(a.sifre);
    } else {
        g.setUseAuthentication(false);
    }
    g.setUseSSL_TLS(a.ssl);
    // Rounded halves to even; a value beyond any port stays beyond it and is refused.
    const double v = std::nearbyint(CDbl(a.port));
    // Converting a double outside the range of qint64 is undefined, so infinities, NaN and
    // magnitudes from 1e15 up become -1, which is no port either. "587.5" gives 588 and "586.5"
    // gives 586, while 70000 stays 70000 and is not wrapped into the range.
    g.setSMTPPort(std::isfinite(v) && std::abs(v) < 1e15 ? qint64(v) : qint64(-1));
}

// Keys must match the sender's English wording letter for letter, dots included. An unknown status
// is shown untranslated.
QString DurumCevir(const QString &durum)
{
    return cevir(durum, {
                            {u"Sending Sender Information...", u"Gönderen Bilgisi Gönderiliyor..."},
                            {u"Sending Recipient Information...", u"Alıcı Bilgisi Gönderiliyor..."},
                            {u"Sending Message...", u"Mesaj Gönderiliyor..."},
                            {u"Sending Attachment...", u"Dosya Gönderiliyor..."},
                            {u"Transmission Complete...", u"Gönderme Tamamlandı..."},
                            {u"Connecting to Server...", u"Sunucuya Bağlanılıyor..."},
                            {u"Initializing Communications...", u"Bağlantı Kuruluyor..."},
                            {u"Sending Login Authentication...", u"Kullanıcı Bilgisi Gönderiliyor..."},
                            {u"Host Login OK!", u"Kimlik Kontrolü Tamamlandı!"},
                            {u"Host Login Failed!", u"Kimlik Kontrolü İptal Edildi!"},
                            {u"Login Not Supported by Host, Continuing...",
                             u"Kullanıcı Bilgisi Desteklenmiyor, İşlem Sürdürülüyor..."},
                            {u"Closing Connection...", u"Bağlantı Kapatılıyor..."},
                        });
}

QString HataCevir(const QString &aciklama)
{
    // Line by line (the sender reports every pending problem on a line of its own). The texts of
    // the sender's checks get what to do; the transport's texts are Turkish with their hint
    // already and pass unchanged.
    QStringList satirlar = aciklama.split(u"\r\n"_s);
    // The message built for an empty address, less its last character, gives the fixed opening of
    // every such message. Taking it from aliciHatasi keeps this test in step with the sender's
    // wording.
    const QString aliciOnu = clsSendMAilTLS::aliciHatasi(QString()).chopped(1);
    for (QString &satir : satirlar) {
        // A parent's address the rule refused, named.
        if (satir.startsWith(aliciOnu) && satir.endsWith(u'"')) {
            // Drops the general error text and the one character after it, keeping the rest of the
            // line with the refused address, then adds where to correct it.
            satir = clsSendMAilTLS::kAdresHatasi + u" Öğrencinin veli e-mail adresi "_s
                    + satir.mid(clsSendMAilTLS::kAdresHatasi.size() + 1)
                    + u" geçerli bir e-mail adresi değil; \"Öğrenci Girişi\" bölümünde düzeltiniz."_s;
            // The line is finished; the table below replaces whole lines, and a match there would
            // lose the address.
            continue;
        }
        // Two of the Turkish keys, the faulty address and the attachment not found, are texts of
        // MimeMesajiOlustur. Rewording them there without changing the key here loses the added
        // hint.
        satir = cevir(
            satir,
            {
                {u"Invalid Host Name",
                 u"Geçersiz Sunucu Adı. E-Mail ayarlarında sunucu adını kontrol ediniz."},
                {u"Invalid Remote Port",
                 u"Geçersiz Giriş: E-Mail ayarlarında port numarasını (25, 465 veya 587) kontrol ediniz."},
                {u"Missing or Invalid Recipient E-mail Address",
                 u"Eksik veya Geçersiz E-mail Adresi. Öğrencinin veli e-mail adresini kontrol ediniz."},
                {u"No Recipient E-mail Address Specified",
                 u"Bir E-mail Adresi Belirtilmedi. Öğrencinin veli e-mail adresini giriniz."},
                {u"Invalid Cc: Recipient E-mail Address", u"Geçersiz Cc: Alıcı E-mail Adresi"},
                {u"Invalid Bcc: Recipient E-mail Address", u"Geçersiz Bcc: Alıcı E-mail Adresi"},
                {u"Missing or Invalid Sender E-mail Address",
                 u"Eksik veya Geçersiz Gönderen E-mail Adresi. E-Mail ayarlarında gönderen adresini kontrol "
                 u"ediniz."},
                {u"Timeout occurred: The SMTP Host did not respond to the request",
                 u"Zaman Aşımı. SMTP Yanıt Vermedi. E-Mail ayarlarında sunucu adını, port numarasını ve "
                 u"\"SSL "
                 u"Kullan\" seçeneğini kontrol ediniz."},
                {u"The file you tried to attach does not exist",
                 u"Eklemeye Çalıştığınız Dosya Bulunamadı. Karneleri yeniden oluşturunuz."},
                {u"Too many recipients", u"Çok Fazla Alıcı"},
                {u"Sending HTML requires MIME encoding",
                 u"HTML Olarak Göndermek İçin MIME Kodlaması Gerekir"},
                {u"Hatalı E-Posta Adresi !!",
                 u"Hatalı E-Posta Adresi !! E-Mail ayarlarında gönderen adresini ve öğrencinin veli e-mail "
                 u"adresini kontrol ediniz."},
                {u"EPosta'ya eklenecek dosya bulunamadı.",
                 u"EPosta'ya eklenecek dosya bulunamadı. Karne dosyası silinmiş olabilir; karneleri yeniden "
                 u"oluşturunuz."},
                {u"Mail Server Adını Hatalı Tanımladınız.",
                 u"Mail Server Adını Hatalı Tanımladınız. E-Mail ayarlarında sunucu adını ve bilgisayarın "
                 u"internet bağlantısını kontrol ediniz."},
                {u"Mail Server Portu Hatalıdır.",
                 u"Mail Server Portu Hatalıdır. (465,587,25,...) E-Mail ayarlarında port numarasını "
                 u"düzeltiniz."},
            });
    }
    return satirlar.join(u"\r\n"_s);
}

// Collects all refused settings at once, one per line: at most one reason for the sender address
// (empty or faulty), then host and port independently. An empty answer means that the sender
// refused none of them; otherwise a closing line says that nothing was sent.
QString ayarHatasi(const clsSendMAilTLS &g)
{
    QStringList nedenler;
    if (g.from().isEmpty())
        nedenler << u"Gönderen e-mail adresi girilmemiş. \"E-Mail Ayarları\" penceresinde \"E-Mail Adresi\" "
                    u"kutusuna okulunuzun e-mail adresini yazınız."_s;
    else if (g.gonderenHatali())
        nedenler << u"Gönderen e-mail adresi \"%1\" geçerli bir e-mail adresi değil. \"E-Mail Ayarları\" "
                    u"penceresinde \"E-Mail Adresi\" kutusuna okulunuzun e-mail adresini (ad@alanadi.com.tr "
                    u"biçiminde) yazınız."_s.arg(g.from());
    if (g.sunucuHatali())
        nedenler << u"Mail sunucusu \"%1\" bulunamadı. \"E-Mail Ayarları\" penceresinde \"SMTP Server\" "
                    u"kutusunu ve bilgisayarın internet bağlantısını kontrol ediniz."_s.arg(
                        g.reddedilenSunucu());
    if (g.portHatali())
        nedenler << u"Mail sunucusunun portu \"%1\" geçersiz. \"E-Mail Ayarları\" penceresinde \"SMTP Port\" "
                    u"kutusuna sunucunuzun portunu (25, 465 veya 587) yazınız."_s.arg(g.reddedilenPort());
    if (nedenler.isEmpty())
        return QString();
    return nedenler.join(u"\r\n"_s) + u"\r\n\r\nHiçbir e-mail gönderilmedi."_s;
}

// The sent and remaining counts always appear, the two in between when above zero. For example, 5,
// 2, 0, 3 gives "5 e-mail gönderildi, 2 e-mail gönderilemedi, kalan 3 e-mail gönderilmedi". There
// is no closing full stop, so the caller can continue the sentence.
QString sayilar(int gonderilen, int gonderilemeyen, int ulasan, int kalan)
{
    QString metin = u"%1 e-mail gönderildi, "_s.arg(gonderilen);
    if (gonderilemeyen > 0)
        metin += u"%1 e-mail gönderilemedi, "_s.arg(gonderilemeyen);
    if (ulasan > 0)
        metin += u"%1 e-mail sunucuya ulaştı ama cevabı gelmedi (satırı işaretsiz bırakıldı), "_s.arg(ulasan);
    return metin + u"kalan %1 e-mail gönderilmedi"_s.arg(kalan);
}

QString IzDosyasi::yol()
{
    return QDir(gProgramYolu).filePath(u"mail.txt"_s);
}

// Starts the trace empty, discarding the previous one. On failure the file object is dropped,
// which turns yaz and kapat into no-ops, so a send can go on without a trace.
bool IzDosyasi::ac()
{
    m_dosya = std::make_unique<QFile>(yol());
    if (!m_dosya->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_dosya.reset();
        return false;
    }
    return true;
}

void IzDosyasi::yaz(const QString &ek, const QString &hucre)
{
    if (!m_dosya)
        return;
    // The file is opened without text mode, so the line ending is written out explicitly. Flushing
    // after each line keeps what was traced so far if the program ends abruptly.
    m_dosya->write(Cp1254::encode(QString(ek + u'|' + hucre)) + "\r\n");
    m_dosya->flush();
}

void IzDosyasi::kapat()
{
    if (m_dosya)
        m_dosya->close();
    m_dosya.reset();
}

} // namespace TopluEMail

namespace TopluEMail {

QString geciciKlasor()
{
    return KarneDosyalari::klasor();
}

// Passes the file name of every row, along with the folder the cards belong to. The rows
// themselves are unchanged and still name the files afterwards.
void kartDosyalariniSil(const QList<EMailSatiri> &rows)
{
    QStringList dosyalar;
    dosyalar.reserve(rows.size());
    for (const EMailSatiri &r : rows)
        dosyalar << r.dosya;
    KarneDosyalari::sil(dosyalar, geciciKlasor());
}

} // namespace TopluEMail
