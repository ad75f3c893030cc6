#pragma once

// The link to the SMS provider's web service: the SOAP request ReceiveSMS, posted once per
// batch, and the reading of its answer. The transport is behind SmsServisi, so tests put a
// service of their own on 127.0.0.1 in its place.

#include <QByteArray>
#include <QString>
#include <optional>

namespace SMSWebService {

// The separator the callers join numbers and texts with; it goes on the wire as "®".
inline constexpr QChar kAyirici = QChar(6);

// Address (full URL of the service) and XML namespace, from Ayarlar.ini [SMS] ServisAdresi and
// ServisNS; the standard values are written there when missing.
struct ServisAyarlari
{
    QString adres;
    QString ns;
};
ServisAyarlari ServisAyarlariOku();

// The envelope of one request. Apostrophes and double quotes of the texts become "`"; "&", "<"
// and ">" are escaped in every element; the ACK separators become "®". Empty when the result
// would not parse (a character XML cannot carry).
QByteArray SmsZarfi(const QString &ns, const QString &kullanici, const QString &sifre, const QString &method,
                    const QString &mesajTuru, const QString &numaralar, const QString &metinler);

// What became of one POST.
enum class Ulasim {
    Cevap,          // an HTTP answer arrived
    Baglanamadi,    // the request never left: no connection, name or TLS failure, address refused
    CevapGelmedi,   // the request may have reached the service but its answer did not arrive
                    // (time-out, connection dropped, gateway time-out): whether it was sent is unknown
    CevapOkunamadi, // a success status came with a body that is not the service's answer (a cut
                    // envelope, bytes that are no XML, no ReceiveSMSResult): whether it was sent
                    // is unknown as well
};

struct HttpCevap
{
    Ulasim ulasim = Ulasim::Baglanamadi;
    long durum = 0; // the status code of an answer
    QByteArray govde;
};

// One request's outcome: how far it got and, for an answer, its result text (SonucMetni).
struct ServisSonucu
{
    Ulasim ulasim = Ulasim::Baglanamadi;
    QString metin;
};

// The transport: posts one body and waits for the answer (at most once, no retry).
class SmsServisi
{
public:
    virtual ~SmsServisi() = default;
    virtual HttpCevap gonder(const QString &adres, const QString &soapAction, const QByteArray &govde) = 0;
};

// libcurl: HTTPS with the certificate and host checked; plain HTTP only to 127.0.0.1. 15 s to
// connect, 60 s in all, no redirects. A failure before the request could leave (nothing was
// handed to the connection) is Baglanamadi; any later one is CevapGelmedi.
class CurlSmsServisi : public SmsServisi
{
public:
    HttpCevap gonder(const QString &adres, const QString &soapAction, const QByteArray &govde) override;
    // True when the address may be contacted (see above).
    static bool adresIzinli(const QString &adres);
    // The limit for the whole request, in seconds (60; tests shorten it).
    static void setZamanAsimi(long saniye);
};

// The service the program uses (libcurl unless a test put another in).
SmsServisi &servis();
void setServis(SmsServisi *servis); // nullptr: libcurl again

// The result text of an answer: the text of ReceiveSMSResult when the status is 2xx and the body
// parses; "" otherwise (the batch then counts as not sent).
QString SonucMetni(const HttpCevap &cevap);
// The text of ReceiveSMSResult when the body is the service's whole answer; std::nullopt when the
// body does not parse or carries no such element.
std::optional<QString> ServisCevabi(const QByteArray &govde);

// Builds, posts and reads one request. Numbers and texts are joined by kAyirici. The settings
// are taken (read beforehand on the window's thread, so the request itself touches no file).
ServisSonucu SmsIstegi(const ServisAyarlari &ayarlar, const QString &kullanici, const QString &sifre,
                       const QString &method, const QString &mesajTuru, const QString &numaralar,
                       const QString &metinler);

// The result text alone ("" when no readable answer came); the second form reads the settings.
QString SmsServisCagir(const ServisAyarlari &ayarlar, const QString &kullanici, const QString &sifre,
                       const QString &method, const QString &mesajTuru, const QString &numaralar,
                       const QString &metinler);
QString SmsServisCagir(const QString &kullanici, const QString &sifre, const QString &method,
                       const QString &mesajTuru, const QString &numaralar, const QString &metinler);

} // namespace SMSWebService
