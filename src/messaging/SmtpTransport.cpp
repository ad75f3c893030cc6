#include "messaging/SmtpTransport.h"

#include "core/Clock.h"
#include "messaging/MailKurallari.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

SmtpTransport::Fabrika &fabrika()
{
    static SmtpTransport::Fabrika f;
    return f;
}

QString &caYolu()
{
    static QString yol;
    return yol;
}

bool satirSonuVar(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool ascii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    }
    return true;
}

QByteArray adresBasligi(const QString &ad, const QString &adres)
{
    if (ad.trimmed().isEmpty())
        return adres.toLatin1();
    return MailKurallari::EncodeDisplayName(ad, true).toLatin1() + " <" + adres.toLatin1() + '>';
}

QByteArray dosyaAdi(const QString &ad)
{
    if (ascii(ad)) {
        QString q = ad;
        q.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
        return '"' + q.toLatin1() + '"';
    }
    return "\"=?UTF-8?B?" + ad.toUtf8().toBase64() + "?=\"";
}

} // namespace

void SmtpDurdurma::durdur()
{
    m_dur = true;
    // A cut socket wakes whatever waits on it (libcurl's own waits for a reply among them), and
    // nothing more can go through it, a QUIT neither.
    const std::lock_guard kilit(m_kilit);
    for (const int soket : m_soketler)
        ::shutdown(soket, SHUT_RDWR);
}

bool SmtpDurdurma::baglantiBasliyor(int soket)
{
    const std::lock_guard kilit(m_kilit);
    if (m_dur)
        return false;
    m_soketler.push_back(soket);
    return true;
}

void SmtpDurdurma::kapat(int soket)
{
    const std::lock_guard kilit(m_kilit);
    std::erase(m_soketler, soket);
    ::close(soket);
}

std::unique_ptr<SmtpTransport> SmtpTransport::olustur()
{
    if (fabrika())
        return fabrika()();
    return std::make_unique<CurlSmtpTransport>();
}

void SmtpTransport::setFabrika(Fabrika f)
{
    fabrika() = std::move(f);
}

void SmtpTransport::setCaDosyasi(const QString &yol)
{
    caYolu() = yol;
}

QString SmtpTransport::caDosyasi()
{
    return caYolu();
}

QByteArray MimeMesajiOlustur(const SmtpMesaji &m, const QDateTime &simdi, const QString &makine,
                             QString *hata)
{
    for (const QString *t : {&m.gonderen, &m.gonderenAdi, &m.alici, &m.aliciAdi, &m.konu}) {
        if (satirSonuVar(*t)) {
            *hata = u"Başlık bilgisi satır sonu içeremez."_s;
            return QByteArray();
        }
    }
    if (!ascii(m.gonderen) || !ascii(m.alici)) {
        *hata = u"Hatalı E-Posta Adresi !!"_s;
        return QByteArray();
    }
    QByteArray sinir = "=_korven_";
    for (int i = 0; i < 24; ++i)
        sinir += char('a' + QRandomGenerator::global()->bounded(26));

    QByteArray out;
    out += "Date: " + MailKurallari::MakeDateHeader(simdi.toLocalTime()).toLatin1() + "\r\n";
    out += "From: " + adresBasligi(m.gonderenAdi, m.gonderen) + "\r\n";
    out += "To: " + adresBasligi(m.aliciAdi, m.alici) + "\r\n";
    out += "Subject: " + MailKurallari::EncodeDisplayName(m.konu, false).toLatin1() + "\r\n";
    out += "Message-ID: <" + MailKurallari::MakeMessageId(simdi.toUTC(), makine).toLatin1() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + sinir + "\"\r\n\r\n";
    out += "--" + sinir + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += MailKurallari::Base64Satirli(m.metin.toUtf8());
    for (const QString &yol : m.dosyalar) {
        QFile f(yol);
        if (!QFileInfo(yol).isFile() || !f.open(QIODevice::ReadOnly)) {
            *hata = u"EPosta'ya eklenecek dosya bulunamadı."_s;
            return QByteArray();
        }
        const QByteArray icerik = f.readAll();
        const QString ad = QFileInfo(yol).fileName();
        const QByteArray tur = MailKurallari::GetContentType(ad, u"application/octet-stream"_s).toLatin1();
        out += "\r\n--" + sinir + "\r\n";
        out += "Content-Type: " + tur + "; name=" + dosyaAdi(ad) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=" + dosyaAdi(ad) + "\r\n\r\n";
        out += MailKurallari::Base64Satirli(icerik);
    }
    out += "\r\n--" + sinir + "--\r\n";
    return out;
}

namespace {

struct Okuma
{
    const QByteArray *veri = nullptr;
    qsizetype konum = 0;
};

size_t oku(char *buffer, size_t size, size_t nitems, void *userdata)
{
    auto *o = static_cast<Okuma *>(userdata);
    const size_t kalan = size_t(o->veri->size() - o->konum);
    const size_t n = std::min(kalan, size * nitems);
    std::memcpy(buffer, o->veri->constData() + o->konum, n);
    o->konum += qsizetype(n);
    return n;
}

// The connection's socket while it lives, made and closed through the stop where there is one.
struct Baglanti
{
    SmtpDurdurma *dur = nullptr;
    curl_socket_t soket = CURL_SOCKET_BAD;

    // Cuts the connection as the stop does: whatever waits on it ends at once and nothing more
    // goes through it.
    void kes() const
    {
        if (soket != CURL_SOCKET_BAD)
            ::shutdown(soket, SHUT_RDWR);
    }
};

struct Iz
{
    QByteArray sonYanit;          // the server's last refusal
    QByteArray komut;             // the command it answered (its verb alone)
    QByteArray sonKomut;          // the verb of the last command sent
    qint64 gidenVeri = 0;         // the message's bytes that went to the server
    qint64 mesaj = 0;             // the message's size
    bool mesajCevaplandi = false; // the server answered the whole message

    // Every byte of the message went and the server has not answered it.
    bool mesajCevapsiz() const { return gidenVeri >= mesaj && !mesajCevaplandi; }
};

int iz(CURL *, curl_infotype type, char *data, size_t size, void *userdata)
{
    auto *i = static_cast<Iz *>(userdata);
    if (type == CURLINFO_DATA_OUT) {
        i->gidenVeri += qint64(size);
        return 0;
    }
    const QByteArray satir = QByteArray(data, qsizetype(size)).trimmed();
    // Of what this side sends only the verb of a known command is kept: never an argument, never
    // the lines of a login.
    if (type == CURLINFO_HEADER_OUT) {
        const QByteArray fiil =
            satir.left(satir.indexOf(' ') < 0 ? satir.size() : satir.indexOf(' ')).toUpper();
        static const QByteArrayList fiiller{"EHLO", "HELO", "STARTTLS", "AUTH",
                                            "MAIL", "RCPT", "DATA",     "QUIT"};
        if (fiiller.contains(fiil))
            i->sonKomut = fiil;
        return 0;
    }
    if (type != CURLINFO_HEADER_IN)
        return 0;
    if (i->sonKomut == "DATA" && i->gidenVeri >= i->mesaj)
        i->mesajCevaplandi = true;
    // The last refusal (4xx, 5xx) is the reason; the QUIT reply after it is not.
    if (satir.startsWith('4') || satir.startsWith('5')) {
        i->sonYanit = satir;
        i->komut = i->sonKomut;
    }
    return 0;
}

struct Ilerleme
{
    const std::function<void(int)> *bildir = nullptr;
    int son = -1;
    const SmtpDurdurma *dur = nullptr;
};

int ilerle(void *userdata, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    auto *p = static_cast<Ilerleme *>(userdata);
    // A stop breaks the exchange off where libcurl stands (a file's upload among them).
    if (p->dur && p->dur->istendi())
        return 1;
    if (ultotal > 0 && *p->bildir) {
        const int yuzde = int(std::min<curl_off_t>(100, ulnow * 100 / ultotal));
        if (yuzde != p->son) {
            p->son = yuzde;
            (*p->bildir)(yuzde);
        }
    }
    return 0;
}

bool hostGecerli(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

const QString kAyarlar = QStringLiteral("E-Mail ayarlarında");

// The reason of a failed transaction as the user reads it: what happened and what to check.
// The server's own words are not shown (they may be in any language and may quote the login);
// its reply code is.
QString hataMetni(CURLcode rc, const Iz &iz, const SmtpSunucu &s, const SmtpMesaji &m)
{
    const QByteArray kod = iz.sonYanit.left(3);
    const QString ek = kod.isEmpty() ? QString() : u" (Sunucu cevabı: "_s + QString::fromLatin1(kod) + u')';
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return u"Mail sunucusunun adı (%1) bulunamadı. "_s.arg(s.host) + kAyarlar
               + u" sunucu adını ve bilgisayarın internet bağlantısını kontrol ediniz."_s;
    case CURLE_COULDNT_CONNECT:
        return u"Mail sunucusuna (%1, port %2) bağlanılamadı. "_s.arg(s.host).arg(s.port) + kAyarlar
               + u" sunucu adını ve port numarasını (genellikle 587; SSL ile 465) ve internet bağlantısını "
                 "kontrol ediniz."_s;
    case CURLE_OPERATION_TIMEDOUT:
        return u"Zaman Aşımı. SMTP Yanıt Vermedi: mail sunucusu (%1, port %2) %3 saniye içinde cevap vermedi. "_s
                   .arg(s.host)
                   .arg(s.port)
                   .arg(s.zamanAsimi)
               + kAyarlar
               + u" sunucu adını, port numarasını ve \"SSL Kullan\" seçeneğini kontrol ediniz; sorun sürerse "
                 "daha sonra yeniden deneyiniz."_s;
    case CURLE_USE_SSL_FAILED:
        return u"Mail sunucusu bu portta şifreli bağlantı (STARTTLS) sunmuyor. "_s + kAyarlar
               + u" portu (SSL ile 465 veya 587) ve \"SSL Kullan\" seçeneğini e-posta sağlayıcınızın "
                 "bilgilerine göre kontrol ediniz."_s;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return u"Mail sunucusunun güvenlik sertifikası doğrulanamadı. "_s + kAyarlar
               + u" sunucu adını sertifikadaki adıyla (ör. smtp.alanadi.com) yazdığınızı ve bilgisayarın "
                 u"tarih "
                 "ve saatinin doğru olduğunu kontrol ediniz; sorun sürerse e-posta sağlayıcınıza danışınız."_s;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
        return u"Mail sunucusuyla şifreli bağlantı kurulamadı. "_s + kAyarlar
               + u" port numarasını ve \"SSL Kullan\" seçeneğini kontrol ediniz (465: SSL, 587: STARTTLS)."_s;
    case CURLE_LOGIN_DENIED:
        return u"Mail sunucusu kullanıcı adını veya şifreyi kabul etmedi. "_s + kAyarlar
               + u" kullanıcı adını ve şifreyi kontrol ediniz."_s + ek;
    default: break;
    }
    if (kod == "530" || kod == "535")
        return u"Mail sunucusu gönderim için geçerli bir kullanıcı adı ve şifre istiyor. "_s + kAyarlar
               + u" kullanıcı adını ve şifreyi giriniz; \"SSL Kullan\" işaretli olmalıdır."_s + ek;
    if (kod.startsWith('4'))
        return u"Mail sunucusu gönderimi şimdilik kabul etmedi. Bir süre sonra yeniden deneyiniz."_s + ek;
    if (!kod.isEmpty()) {
        if (iz.komut == "MAIL")
            return u"Mail sunucusu gönderen adresini (%1) kabul etmedi. "_s.arg(m.gonderen) + kAyarlar
                   + u" gönderen e-mail adresini, kullanıcı adını ve şifreyi kontrol ediniz."_s + ek;
        if (iz.komut == "RCPT")
            return u"Mail sunucusu alıcı adresini (%1) kabul etmedi. Öğrencinin veli e-mail adresini kontrol "
                   "ediniz; adres doğruysa "_s.arg(m.alici)
                   + kAyarlar + u" kullanıcı adını ve şifreyi kontrol ediniz."_s + ek;
        if (kod == "552")
            return u"Mail sunucusu mesajı çok büyük bulduğu için kabul etmedi. Eklenen dosyanın boyutunu "
                   "kontrol ediniz."_s
                   + ek;
        return u"Mail sunucusu mesajı kabul etmedi. "_s + kAyarlar
               + u" gönderen adresini, kullanıcı adını ve şifreyi kontrol ediniz; sorun sürerse e-posta "
                 "sağlayıcınıza danışınız."_s
               + ek;
    }
    switch (rc) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return u"Mail sunucusuyla bağlantı beklenmedik biçimde kesildi. "_s + kAyarlar
               + u" port numarasını ve \"SSL Kullan\" seçeneğini, ayrıca internet bağlantısını kontrol edip "
                 "yeniden deneyiniz."_s;
    default:
        return u"E-mail gönderilemedi (bağlantı hatası %1). "_s.arg(int(rc)) + kAyarlar
               + u" sunucu adını, port numarasını, \"SSL Kullan\" seçeneğini ve internet bağlantısını "
                 "kontrol ediniz."_s;
    }
}

// Whether the server could not be reached or did not answer in time: the same wait and the same
// failure would meet every further message.
bool ulasilamadi(CURLcode rc)
{
    return rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT;
}

// How often a transfer looks at its stop before its connection exists (a name being looked up).
// Once it exists, the stop cuts it (SmtpDurdurma): libcurl's own waits for a reply, which look at
// nothing but the socket and their beat of a second, end at once.
constexpr int kDurBakisiMs = 100;

// The connection's socket, made and closed through the stop where there is one, which cuts it
// when asked.
curl_socket_t soketAc(void *clientp, curlsocktype, curl_sockaddr *adres)
{
    auto *b = static_cast<Baglanti *>(clientp);
    const int soket = ::socket(adres->family, adres->socktype | SOCK_CLOEXEC, adres->protocol);
    if (soket < 0)
        return CURL_SOCKET_BAD;
    if (b->dur && !b->dur->baglantiBasliyor(soket)) {
        ::close(soket);
        return CURL_SOCKET_BAD;
    }
    b->soket = soket;
    return soket;
}

int soketKapat(void *clientp, curl_socket_t soket)
{
    auto *b = static_cast<Baglanti *>(clientp);
    if (b->soket == soket)
        b->soket = CURL_SOCKET_BAD;
    if (b->dur)
        b->dur->kapat(soket);
    else
        ::close(soket);
    return 0;
}

// The transfer of `curl`, its stop (`dur`) looked at every kDurBakisiMs; *durdu tells a stop.
// `bitince` runs once the transfer is over, before its connection is closed.
CURLcode aktar(CURL *curl, const SmtpDurdurma *dur, bool *durdu, const std::function<void(CURLcode)> &bitince)
{
    *durdu = dur && dur->istendi();
    if (*durdu)
        return CURLE_ABORTED_BY_CALLBACK;
    CURLM *multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    CURLcode rc = CURLE_GOT_NOTHING;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_OUT_OF_MEMORY;
    }
    for (;;) {
        int suren = 0;
        if (curl_multi_perform(multi, &suren) != CURLM_OK)
            break;
        if (suren == 0) {
            int kalan = 0;
            while (const CURLMsg *msg = curl_multi_info_read(multi, &kalan)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl)
                    rc = msg->data.result;
            }
            break;
        }
        if (dur && dur->istendi()) {
            rc = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kDurBakisiMs, nullptr) != CURLM_OK)
            break;
    }
    bitince(rc);
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    // Whatever the transfer ended with once the stop was asked (the cut connection's failure among
    // them) is the stop; a message the server took went.
    *durdu = rc != CURLE_OK && dur && dur->istendi();
    return rc;
}

} // namespace

SmtpGonderimi CurlSmtpTransport::gonder(const SmtpSunucu &s, const SmtpMesaji &m,
                                        const std::function<void(int)> &ilerleme, SmtpDurdurma *dur)
{
    if (!hostGecerli(s.host))
        return {u"Mail sunucusunun adı geçersiz. "_s + kAyarlar
                + u" sunucu adını (ör. smtp.alanadi.com) kontrol ediniz."_s};
    if (s.port < 1 || s.port > 65535)
        return {u"Mail sunucusunun port numarası geçersiz. "_s + kAyarlar
                + u" port numarasını (25, 465 veya 587) kontrol ediniz."_s};
    if (s.giris && !s.tls)
        return {u"Kullanıcı adı ve şifre yalnız şifreli bağlantıyla gönderilir. "_s + kAyarlar
                + u" \"SSL Kullan\" seçeneğini işaretleyiniz."_s};
    QString hata;
    const QByteArray veri = MimeMesajiOlustur(m, Clock::now(), MailKurallari::GetIPHost(), &hata);
    if (veri.isEmpty())
        return {hata};

    CURL *curl = curl_easy_init();
    if (!curl)
        return {u"Mail bileşeni başlatılamadı. Programı yeniden başlatıp deneyiniz."_s};
    const bool dogrudanTls = s.tls && s.port == 465;
    const QByteArray url =
        (dogrudanTls ? "smtps://" : "smtp://") + s.host.toLatin1() + ':' + QByteArray::number(s.port);
    const QByteArray from = '<' + m.gonderen.toLatin1() + '>';
    const QByteArray to = '<' + m.alici.toLatin1() + '>';
    const QByteArray kullanici = s.kullanici.toUtf8();
    const QByteArray sifre = s.sifre.toUtf8();
    const QByteArray ca = caYolu().toLocal8Bit();
    curl_slist *alicilar = curl_slist_append(nullptr, to.constData());
    Okuma okuma{&veri, 0};
    Baglanti baglanti{dur};
    Iz izler;
    izler.mesaj = veri.size();
    Ilerleme ilerlemeDurumu{&ilerleme, -1, dur};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, s.tls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (s.giris) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, sifre.constData());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.zamanAsimi));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(s.zamanAsimi));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(s.zamanAsimi));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, alicilar);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, oku);
    curl_easy_setopt(curl, CURLOPT_READDATA, &okuma);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(veri.size()));
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, iz);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &izler);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ilerle);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ilerlemeDurumu);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, soketAc);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &baglanti);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, soketKapat);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &baglanti);

    bool durdu = false;
    // A server that took the whole message and stood silent past the time-out: libcurl keeps the
    // connection and, closing it, sends a QUIT and waits as long again for its answer. It is cut
    // as the stop cuts it, so nothing more goes and the exchange ends within its time-out.
    const CURLcode rc = aktar(curl, dur, &durdu, [&](CURLcode sonucKodu) {
        if (sonucKodu != CURLE_OK && izler.mesajCevapsiz())
            baglanti.kes();
    });
    curl_slist_free_all(alicilar);
    curl_easy_cleanup(curl);
    SmtpGonderimi sonuc;
    if (rc == CURLE_OK)
        return sonuc;
    sonuc.durduruldu = durdu;
    sonuc.govdeUlasti = izler.mesajCevapsiz();
    sonuc.ulasilamadi = !durdu && ulasilamadi(rc);
    if (!durdu)
        sonuc.hata = hataMetni(rc, izler, s, m);
    return sonuc;
}
