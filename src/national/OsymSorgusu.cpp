/*
 * Turns an identity number and an exam password into a filled OsymSonuc. OsymSonucGetir picks the
 * service: the one put in by setNationalResultsQuery, or else an HTTPS adapter built on the
 * address configured at that moment. The adapter posts the form through libcurl and hands back the
 * raw text as an Answer, which OsymCevabiCoz splits into fields and checks against the requested
 * number. Failures travel back as a false result with a reason text. The installed service is
 * shared state without a lock here.
 */
#include "national/OsymSorgusu.h"

#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Globals.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

#include <cmath>
#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace YgsSonucModule {

namespace {

// The value of a "label=value" field, trimmed; hasValue false when there is no "=".
QString alanDegeri(const QString &alan, bool *hasValue)
{
    const qsizetype eq = alan.indexOf(u'=');
    *hasValue = eq >= 0;
    // Cuts at the first "=", so a value that itself holds "=" stays whole: "a=b=c" gives "b=c".
    return eq < 0 ? QString() : alan.mid(eq + 1).trimmed();
}

// Whole numbers round halves to the even neighbour; a value out of range reads as 0.
template <class T> T tamSayi(const QString &alan)
{
    bool has = false;
    const QString v = alanDegeri(alan, &has);
    if (!has)
        return 0;
    // The range test comes before the cast because converting an out-of-range or non-finite double
    // to an integer is undefined behaviour. For qint16, "x=40000" gives 0, and "x=2.5" gives 2
    // under the default rounding mode.
    const double d = std::nearbyint(Val(v));
    if (!std::isfinite(d) || d < double(std::numeric_limits<T>::min())
        || d > double(std::numeric_limits<T>::max()))
        return 0;
    return T(d);
}

float ondalik(const QString &alan)
{
    bool has = false;
    const QString v = alanDegeri(alan, &has);
    if (!has)
        return 0;
    // A decimal comma becomes a point before Val reads it, so "x=234,5" is read as 234.5.
    const double d = Val(QString(v).replace(u',', u'.'));
    return std::isfinite(d) ? float(d) : 0.0f;
}

QString ilk30(const QString &s)
{
    // Trims again after the cut, since the 30th character may be a space between two names.
    return s.size() > 30 ? s.left(30).trimmed() : s;
}

std::shared_ptr<NationalResultsQuery> &installed()
{
    // Returned by reference so that the setter can assign into the one static instance, which is
    // created on first use.
    static std::shared_ptr<NationalResultsQuery> q;
    return q;
}

size_t yaz(char *data, size_t size, size_t count, void *user)
{
    auto *buf = static_cast<QByteArray *>(user);
    const size_t n = size * count;
    // Returning fewer bytes than offered makes libcurl abort the transfer with a write error, so
    // query() takes its "rc" failure path. The limit is 1 MiB for the whole body, not for one
    // chunk.
    if (buf->size() + qsizetype(n) > 1024 * 1024)
        return 0; // an answer is a few hundred bytes; refuse a flood
    buf->append(data, qsizetype(n));
    return n;
}

} // namespace

bool OsymCevabiCoz(const QString &cevap, const QString &tc, OsymSonuc &sonuc)
{
    sonuc = OsymSonuc{};
    const QStringList f = cevap.split(QChar(6));
    // The highest index read below is 17, so this check covers each access; f[0] is not looked at.
    if (f.size() < 18)
        return false;
    bool has = false;
    if (alanDegeri(f[1], &has) != tc || !has)
        return false;

    QString ad = alanDegeri(f[2], &has);
    if (!has)
        ad = f[2].trimmed();
    // The last word is the surname and all before it the given names: "ALI CAN KAYA" gives "ALI
    // CAN" and "KAYA". A single word goes to Adi and leaves Soyadi empty.
    const qsizetype bosluk = ad.lastIndexOf(u' ');
    if (bosluk >= 0) {
        sonuc.Adi = ad.left(bosluk).trimmed();
        sonuc.Soyadi = ad.mid(bosluk + 1).trimmed();
    } else {
        sonuc.Adi = ad;
    }
    sonuc.Adi = ilk30(sonuc.Adi);
    sonuc.Soyadi = ilk30(sonuc.Soyadi);

    auto ders = [&](int i, qint16 &d, qint16 &y, float &net) {
        d = tamSayi<qint16>(f[i]);
        y = tamSayi<qint16>(f[i + 1]);
        // Four wrong answers cancel one right one: 30 right and 6 wrong give 30 - 1.5 = 28.5.
        net = float(double(d) - double(y) / 4.0);
    };
    ders(3, sonuc.TrkDogru, sonuc.TrkYanlis, sonuc.TrkNet);
    ders(5, sonuc.SosDogru, sonuc.SosYanlis, sonuc.SosNet);
    ders(7, sonuc.MatDogru, sonuc.MatYanlis, sonuc.MatNet);
    ders(9, sonuc.FenDogru, sonuc.FenYanlis, sonuc.FenNet);
    for (int i = 0; i < 6; ++i)
        sonuc.YgsPuan[size_t(i)] = ondalik(f[11 + i]);
    sonuc.YgsSira[0] = tamSayi<qint32>(f[17]);
    return true;
}

HttpsNationalResultsQuery::HttpsNationalResultsQuery(QString url)
    : m_url(std::move(url).trimmed())
{}

QString HttpsNationalResultsQuery::configuredUrl()
{
    const QString ini = QDir(gProgramYolu).filePath(u"Ayarlar.ini"_s);
    return GenelModule::IniOkuYaz(u"GET"_s, ini, u"YGS"_s, u"SorguAdresi"_s).trimmed();
}

QString HttpsNationalResultsQuery::adresHatasi(const QString &adres)
{
    if (adres.trimmed().isEmpty())
        return u"Sonuç servisinin adresi tanımlı değil: "_s + kAdresAyari;
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    // QUrl::host() gives an IPv6 host without its brackets, hence the bare "::1".
    const bool loopback = host == u"127.0.0.1" || host == u"localhost" || host == u"::1";
    if (!url.isValid() || host.isEmpty() || !(scheme == u"https" || (scheme == u"http" && loopback)))
        return u"Sonuç sorgusunun adresi geçersiz: yalnız https adresi kullanılabilir."_s;
    return {};
}

bool HttpsNationalResultsQuery::adresiKaydet(const QString &adres, QString *hata)
{
    const QString sorun = adresHatasi(adres);
    if (!sorun.isEmpty()) {
        *hata = sorun;
        return false;
    }
    const QString ini = QDir(gProgramYolu).filePath(u"Ayarlar.ini"_s);
    GenelModule::IniOkuYaz(u"WRITE"_s, ini, u"YGS"_s, u"SorguAdresi"_s, adres.trimmed());
    // Reads the setting back to learn whether the write took effect, as the return value of the
    // write call is not used. The caller must pass a non-null hata.
    if (configuredUrl() != adres.trimmed()) {
        *hata = u"Adres ayar dosyasına yazılamadı: "_s + QDir::toNativeSeparators(ini);
        return false;
    }
    return true;
}

NationalResultsQuery::Answer HttpsNationalResultsQuery::query(const QString &tc, const QString &password)
{
    Answer a;
    a.reason = adresHatasi(m_url);
    if (!a.reason.isEmpty())
        return a;
    const QUrl url(m_url, QUrl::StrictMode);
    CURL *curl = curl_easy_init();
    if (!curl) {
        a.reason = u"Bağlantı hazırlanamadı."_s;
        return a;
    }
    const QByteArray tcBytes = tc.toUtf8();
    const QByteArray pwBytes = password.toUtf8();
    // Both values are percent-encoded, so a "&", "=" or "+" inside a password cannot split or
    // alter the form.
    char *tcEsc = curl_easy_escape(curl, tcBytes.constData(), int(tcBytes.size()));
    char *pwEsc = curl_easy_escape(curl, pwBytes.constData(), int(pwBytes.size()));
    QByteArray form = "OSYMSayfa=1&OSYMTcKimlikNo=";
    form += tcEsc ? tcEsc : "";
    form += "&Sifre=";
    form += pwEsc ? pwEsc : "";
    curl_free(tcEsc);
    curl_free(pwEsc);

    QByteArray body;
    const QByteArray urlBytes = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    // libcurl keeps only the pointer to the form and does not copy it, so form must stay alive and
    // unchanged until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(form.size()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Redirects are not followed, so the form is not resent elsewhere; a 3xx answer falls into the
    // status check below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &yaz);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The handle is released before the early returns below; status is already copied out, and
    // curl_easy_strerror needs no handle.
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        a.reason = u"Sonuç servisine ulaşılamadı: "_s + QString::fromUtf8(curl_easy_strerror(rc));
        return a;
    }
    if (status != 200) {
        a.reason = u"Sonuç servisi yanıt vermedi (HTTP %1)."_s.arg(status);
        return a;
    }
    a.ok = true;
    a.body = QString::fromUtf8(body);
    return a;
}

void setNationalResultsQuery(std::shared_ptr<NationalResultsQuery> query)
{
    installed() = std::move(query);
}

QString SorguHazirDegil()
{
    // An installed service needs no address, so the setting is checked only for the HTTPS adapter.
    if (installed())
        return {};
    return HttpsNationalResultsQuery::adresHatasi(HttpsNationalResultsQuery::configuredUrl());
}

bool OsymSonucGetir(const QString &tc, const QString &password, OsymSonuc &sonuc, QString *reason)
{
    sonuc = OsymSonuc{};
    // This copy of the shared pointer keeps the service alive during the query even if another one
    // is installed meanwhile.
    std::shared_ptr<NationalResultsQuery> q = installed();
    if (!q)
        q = std::make_shared<HttpsNationalResultsQuery>(HttpsNationalResultsQuery::configuredUrl());
    const NationalResultsQuery::Answer a = q->query(tc, password);
    if (!a.ok) {
        if (reason)
            *reason = a.reason;
        return false;
    }
    if (!OsymCevabiCoz(a.body, tc, sonuc)) {
        if (reason)
            *reason = u"Sonuç servisinin yanıtı okunamadı."_s;
        return false;
    }
    return true;
}

} // namespace YgsSonucModule
