/*
 * Wraps numbers and texts in a SOAP envelope, posts it once and sorts the outcome by whether the
 * messages may have gone. SmsIstegi runs the chain: SmsZarfi builds the body, the transport from
 * servis() posts it, and ServisCevabi and SonucMetni read the answer. Settings come from
 * ServisAyarlariOku, which touches the ini file and is kept out of SmsIstegi. The transport
 * pointer and the time limit are shared by the whole program and carry no lock, so they are to be
 * set while no request runs.
 */
#include "messaging/SMSWebService.h"

#include "core/GenelModule.h"
#include "core/Globals.h"

#include <QDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace SMSWebService {

namespace {

// Not owned: whoever sets it keeps the object alive until another is set or nullptr restores
// libcurl.
SmsServisi *g_servis = nullptr;
long g_zamanAsimi = 60;

// Reading can write: a missing or blank value is replaced by the standard one, which is also
// stored so that the user finds the key in the file.
QString ayar(const QString &anahtar, const QString &standart)
{
    const QString ini = QDir(gProgramYolu).filePath(u"Ayarlar.ini"_s);
    QString deger = GenelModule::IniOkuYaz(u"GET"_s, ini, u"SMS"_s, anahtar).trimmed();
    if (deger.isEmpty()) {
        deger = standart;
        GenelModule::IniOkuYaz(u"WRITE"_s, ini, u"SMS"_s, anahtar, deger);
    }
    return deger;
}

QString kacis(QString metin)
{
    // "&" goes first; otherwise the "&" of a fresh "&lt;" would be escaped again into "&amp;lt;".
    metin.replace(u'&', u"&amp;"_s);
    metin.replace(u'<', u"&lt;"_s);
    metin.replace(u'>', u"&gt;"_s);
    return metin;
}

// Used for the message texts alone; a user name or password keeps its quotes, since changing them
// would change the login.
QString metinAdimlari(QString metin)
{
    metin.replace(u'"', u'`');
    metin.replace(u'\'', u'`');
    return metin;
}

bool xmlGecerli(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    // Errors show up only as tokens are read, so the reader has to run to the end; atEnd() also
    // turns true after an error, which ends the loop.
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

// libcurl may call this several times for one answer, so it appends. Returning fewer bytes than
// were offered makes libcurl abort the transfer, and gonder then reports CevapGelmedi with an
// empty body.
size_t govdeYaz(char *ptr, size_t size, size_t nmemb, void *userdata)
{
    auto *hedef = static_cast<QByteArray *>(userdata);
    constexpr qsizetype kEnFazla = 1 << 20; // an answer is a few hundred bytes
    if (hedef->size() + qsizetype(size * nmemb) > kEnFazla)
        return 0;
    hedef->append(ptr, qsizetype(size * nmemb));
    return size * nmemb;
}

bool basarili(const HttpCevap &cevap)
{
    return cevap.ulasim == Ulasim::Cevap && cevap.durum >= 200 && cevap.durum <= 299;
}

} // namespace

ServisAyarlari ServisAyarlariOku()
{
    // SmsIstegi joins the namespace and "ReceiveSMS" without adding anything between them, so the
    // namespace has to bring its own closing slash.
    return {ayar(u"ServisAdresi"_s, u"https://sms.korven.com.tr/Service1.asmx"_s),
            ayar(u"ServisNS"_s, u"http://sms.korven.com.tr/"_s)};
}

QByteArray SmsZarfi(const QString &ns, const QString &kullanici, const QString &sifre, const QString &method,
                    const QString &mesajTuru, const QString &numaralar, const QString &metinler)
{
    const auto oge = [](const QString &ad, const QString &deger) -> QString {
        return u'<' + ad + u'>' + kacis(deger) + u"</"_s + ad + u'>';
    };
    // The namespace stands inside an attribute in double quotes, so it needs its quotes escaped on
    // top of what kacis does.
    QString zarf = u"<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                   " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                   " xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                   "<soap:Body>"_s
                   + u"<ReceiveSMS xmlns=\""_s + QString(kacis(ns)).replace(u'"', u"&quot;"_s) + u"\">"_s
                   + oge(u"username"_s, kullanici) + oge(u"password"_s, sifre) + oge(u"method"_s, method)
                   + oge(u"mesajTuru"_s, mesajTuru) + oge(u"gsms"_s, numaralar)
                   + oge(u"messages"_s, metinAdimlari(metinler))
                   + u"</ReceiveSMS></soap:Body></soap:Envelope>"_s;
    // Has to come before the parse test: character 6 is not allowed in XML 1.0, so an envelope
    // still holding separators would be rejected.
    zarf.replace(kAyirici, QChar(0x00AE));
    const QByteArray govde = zarf.toUtf8();
    return xmlGecerli(govde) ? govde : QByteArray();
}

bool CurlSmsServisi::adresIzinli(const QString &adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    // Host and user part are tested separately because text before an "@" can look like a host
    // while the request goes to the one after it.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString sema = url.scheme().toLower();
    return sema == u"https" || (sema == u"http" && url.host() == u"127.0.0.1");
}

HttpCevap CurlSmsServisi::gonder(const QString &adres, const QString &soapAction, const QByteArray &govde)
{
    // Starts as Baglanamadi, so the early returns below report that nothing was sent.
    HttpCevap cevap;
    if (!adresIzinli(adres))
        return cevap;
    CURL *curl = curl_easy_init();
    if (!curl)
        return cevap;
    const QByteArray url = adres.toUtf8();
    const QByteArray action = "SOAPAction: " + soapAction.toUtf8();
    curl_slist *basliklar = nullptr;
    basliklar = curl_slist_append(basliklar, "Content-Type: text/xml; charset=utf-8");
    basliklar = curl_slist_append(basliklar, action.constData());
    basliklar = curl_slist_append(basliklar, "POST: /// HTTP/1.1");
    basliklar = curl_slist_append(basliklar, "Accept: text/html");
    // An empty value removes the header, so libcurl does not hold back a larger body to wait for a
    // "100 Continue".
    basliklar = curl_slist_append(basliklar, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // adresIzinli has judged this address alone; a redirect comes back as a 3xx answer instead of
    // leading to an address that was not tested.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, g_zamanAsimi);
    // Keeps libcurl from using signals for time-outs, which do not go together with requests on a
    // second thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy the body; govde has to live until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, govde.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(govde.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, basliklar);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, govdeYaz);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &cevap.govde);
    // CURLE_OK means that an answer came, whatever its status: a 404 or 500 is a Cevap too, and
    // basarili sorts it out later.
    if (curl_easy_perform(curl) == CURLE_OK) {
        cevap.ulasim = Ulasim::Cevap;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &cevap.durum);
        // A gateway that gave up waiting for the service: the request may have been taken.
        if (cevap.durum == 504)
            cevap.ulasim = Ulasim::CevapGelmedi;
    } else {
        // The transfer phase begins once the connection (and TLS) stands; a failure before it
        // sent nothing, one after it may have sent the whole request.
        curl_off_t baslangic = 0;
        // A failed name lookup leaves this at 0 and gives Baglanamadi; a time-out while waiting
        // for the answer finds it above 0 and gives CevapGelmedi.
        curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &baslangic);
        cevap.ulasim = baslangic > 0 ? Ulasim::CevapGelmedi : Ulasim::Baglanamadi;
        cevap.govde.clear();
    }
    curl_slist_free_all(basliklar);
    curl_easy_cleanup(curl);
    return cevap;
}

SmsServisi &servis()
{
    static CurlSmsServisi curl;
    return g_servis ? *g_servis : curl;
}

void CurlSmsServisi::setZamanAsimi(long saniye)
{
    // libcurl takes 0 as no limit at all, so values below 1 fall back to 60.
    g_zamanAsimi = saniye > 0 ? saniye : 60;
}

void setServis(SmsServisi *servis)
{
    g_servis = servis;
}

std::optional<QString> ServisCevabi(const QByteArray &govde)
{
    QXmlStreamReader r(govde);
    std::optional<QString> sonuc;
    while (!r.atEnd()) {
        r.readNext();
        // The first result element counts, and reading goes on after it: an envelope cut off
        // behind the result must still fail as a whole. An empty element gives "", which differs
        // from std::nullopt.
        if (!sonuc && r.isStartElement() && r.name() == u"ReceiveSMSResult")
            sonuc = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }
    if (r.hasError())
        return std::nullopt;
    return sonuc;
}

QString SonucMetni(const HttpCevap &cevap)
{
    if (!basarili(cevap))
        return {};
    return ServisCevabi(cevap.govde).value_or(QString());
}

QString SmsServisCagir(const QString &kullanici, const QString &sifre, const QString &method,
                       const QString &mesajTuru, const QString &numaralar, const QString &metinler)
{
    return SmsServisCagir(ServisAyarlariOku(), kullanici, sifre, method, mesajTuru, numaralar, metinler);
}

ServisSonucu SmsIstegi(const ServisAyarlari &ayarlar, const QString &kullanici, const QString &sifre,
                       const QString &method, const QString &mesajTuru, const QString &numaralar,
                       const QString &metinler)
{
    const QByteArray zarf = SmsZarfi(ayarlar.ns, kullanici, sifre, method, mesajTuru, numaralar, metinler);
    const HttpCevap cevap = servis().gonder(ayarlar.adres, ayarlar.ns + u"ReceiveSMS"_s, zarf);
    // A success status says the service took the request; a body that is not its answer cannot
    // say whether the messages went, so the batch must not count as refused and go again unasked.
    if (basarili(cevap) && !ServisCevabi(cevap.govde))
        return {Ulasim::CevapOkunamadi, QString()};
    return {cevap.ulasim, SonucMetni(cevap)};
}

QString SmsServisCagir(const ServisAyarlari &ayarlar, const QString &kullanici, const QString &sifre,
                       const QString &method, const QString &mesajTuru, const QString &numaralar,
                       const QString &metinler)
{
    // Drops the Ulasim value, so a caller that must tell a refusal from an unknown outcome uses
    // SmsIstegi.
    return SmsIstegi(ayarlar, kullanici, sifre, method, mesajTuru, numaralar, metinler).metin;
}

} // namespace SMSWebService
