// The libcurl SMTP adapter against a stand-in server on 127.0.0.1: the message on the wire,
// STARTTLS before any login, no plain fall-back and no password in the clear.

#include "FakeSmtpServer.h"
#include "MailCozumu.h"

#include "messaging/SmtpTransport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kSifre = u"Pa55-gizli!"_s;

class SmtpTransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SmtpTransport::setCaDosyasi(FakeSmtpServer::sertifikaKlasoru() + u"/ca.pem"_s);
    }
    void TearDown() override { SmtpTransport::setCaDosyasi(QString()); }

    SmtpSunucu sunucu(const FakeSmtpServer &f, bool tls, bool giris) const
    {
        SmtpSunucu s;
        s.host = u"127.0.0.1"_s;
        s.port = f.port();
        s.tls = tls;
        s.giris = giris;
        s.kullanici = u"okul"_s;
        s.sifre = kSifre;
        s.zamanAsimi = 10;
        return s;
    }

    SmtpMesaji mesaj(const QStringList &dosyalar = {}) const
    {
        SmtpMesaji m;
        m.gonderen = u"okul@example.com"_s;
        m.gonderenAdi = u"Deneme Dershanesi"_s;
        m.alici = u"veli@example.com"_s;
        m.aliciAdi = u"Ayşe Örnek"_s;
        m.konu = u"Ayşe Örnek'in YGS Sınav Sonucu"_s;
        m.dosyalar = dosyalar;
        return m;
    }

    QString gonder(const SmtpSunucu &s, const SmtpMesaji &m)
    {
        CurlSmtpTransport t;
        return t
            .gonder(
                s, m, [this](int y) { m_ilerleme << y; }, nullptr)
            .hata;
    }

    QTemporaryDir m_dir;
    QList<int> m_ilerleme;
};

} // namespace

TEST_F(SmtpTransportTest, PlainMessageOnTheWire)
{
    FakeSmtpServer f;
    QByteArray pdf = "%PDF-1.4\n";
    for (int i = 0; i < 3000; ++i)
        pdf += char(i % 256); // every byte value, CR, LF and "." among them
    const QString yol = m_dir.filePath(u"Ayşe Örnek.pdf"_s);
    {
        QFile d(yol);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(pdf);
    }
    ASSERT_EQ(gonder(sunucu(f, false, false), mesaj({yol})), QString());
    const auto islemler = f.islemler();
    ASSERT_EQ(islemler.size(), 1);
    const auto &i = islemler[0];
    EXPECT_EQ(i.mailFrom, "MAIL FROM:<okul@example.com>");
    EXPECT_EQ(i.rcpt, QList<QByteArray>{"RCPT TO:<veli@example.com>"});
    EXPECT_FALSE(i.auth);
    EXPECT_EQ(MailCozumu::baslik(i.veri, "Subject"), u"Ayşe Örnek'in YGS Sınav Sonucu"_s);
    EXPECT_EQ(MailCozumu::baslik(i.veri, "To"), u"Ayşe Örnek <veli@example.com>"_s);
    EXPECT_EQ(MailCozumu::baslik(i.veri, "From"), u"\"Deneme Dershanesi\" <okul@example.com>"_s);
    EXPECT_FALSE(MailCozumu::baslik(i.veri, "Date").isEmpty());
    EXPECT_TRUE(MailCozumu::baslik(i.veri, "Message-ID").endsWith(u'>'));
    EXPECT_TRUE(MailCozumu::baslik(i.veri, "Content-Type").startsWith(u"multipart/mixed"_s));
    const auto parcalar = MailCozumu::parcalar(i.veri);
    ASSERT_EQ(parcalar.size(), 2);
    EXPECT_TRUE(parcalar[0].basliklar.contains("text/plain"));
    EXPECT_TRUE(parcalar[0].govde.isEmpty());
    EXPECT_TRUE(parcalar[1].basliklar.contains("application/pdf"));
    EXPECT_TRUE(parcalar[1].basliklar.contains("attachment; filename=\"=?UTF-8?B?"));
    EXPECT_EQ(parcalar[1].govde, pdf);
    EXPECT_EQ(m_ilerleme.value(m_ilerleme.size() - 1), 100);
}

TEST_F(SmtpTransportTest, StartTlsComesBeforeTheLogin)
{
    FakeSmtpServer f;
    ASSERT_EQ(gonder(sunucu(f, true, true), mesaj()), QString());
    const auto islemler = f.islemler();
    ASSERT_EQ(islemler.size(), 1);
    const auto &i = islemler[0];
    EXPECT_TRUE(i.tls);
    EXPECT_TRUE(i.auth);
    const qsizetype starttls = i.komutlar.indexOf("STARTTLS");
    qsizetype auth = -1;
    for (qsizetype k = 0; k < i.komutlar.size(); ++k) {
        if (i.komutlar[k].startsWith("AUTH"))
            auth = k;
    }
    ASSERT_GE(starttls, 0);
    EXPECT_GT(auth, starttls);
    EXPECT_EQ(i.mailFrom, "MAIL FROM:<okul@example.com>");
    // Nothing of the login went in the clear.
    const QByteArray acik = f.acikAlinan();
    EXPECT_FALSE(acik.contains(kSifre.toUtf8()));
    EXPECT_FALSE(acik.contains("AUTH"));
    EXPECT_FALSE(acik.contains(QByteArray("okul\0", 5).toBase64().left(4)));
}

TEST_F(SmtpTransportTest, NoPlainFallBackAndNoLoginInTheClear)
{
    struct Durum
    {
        const char *ad;
        bool starttlsVar;
        QString ca;
        bool tls;
    };
    const Durum durumlar[] = {
        {"server offers no STARTTLS", false, u"/ca.pem"_s, true},
        {"certificate from an untrusted authority", true, u"/other-ca.pem"_s, true},
        {"TLS off with a login", true, u"/ca.pem"_s, false},
    };
    for (const Durum &d : durumlar) {
        FakeSmtpServer::Ayar ayar;
        ayar.starttls = d.starttlsVar;
        FakeSmtpServer f(ayar);
        SmtpTransport::setCaDosyasi(FakeSmtpServer::sertifikaKlasoru() + d.ca);
        const QString hata = gonder(sunucu(f, d.tls, true), mesaj());
        EXPECT_FALSE(hata.isEmpty()) << d.ad;
        EXPECT_FALSE(hata.contains(kSifre)) << d.ad;
        for (const auto &i : f.islemler()) {
            EXPECT_FALSE(i.auth) << d.ad;
            EXPECT_TRUE(i.mailFrom.isEmpty()) << d.ad;
        }
        EXPECT_FALSE(f.acikAlinan().contains(kSifre.toUtf8())) << d.ad;
    }
}

TEST_F(SmtpTransportTest, FailuresAreToldInTurkishWithWhatToCheck)
{
    struct Durum
    {
        const char *ad;
        FakeSmtpServer::Ayar ayar;
        bool tls;
        bool giris;
        QStringList beklenen; // parts of the text
        QString ca = u"/ca.pem"_s;
        int port = 0; // 0: the server's
        QString host = u"127.0.0.1"_s;
        int zamanAsimi = 10;
        bool ulasilamadi = false; // every further message would fail alike
    };
    FakeSmtpServer::Ayar mailRed;
    mailRed.mailYaniti = "550 5.7.1 Relay denied";
    FakeSmtpServer::Ayar aliciRed;
    aliciRed.rcptYaniti = "550 5.1.1 User unknown";
    FakeSmtpServer::Ayar yanlisSifre;
    yanlisSifre.sifre = "baska";
    FakeSmtpServer::Ayar tlsYok;
    tlsYok.starttls = false;
    FakeSmtpServer::Ayar sessiz;
    sessiz.sessiz = true;
    const Durum durumlar[] = {
        {"sender refused",
         mailRed,
         true,
         true,
         {u"gönderen adresini (okul@example.com)"_s, u"(Sunucu cevabı: 550)"_s}},
        {"recipient refused",
         aliciRed,
         false,
         false,
         {u"alıcı adresini (veli@example.com)"_s, u"veli e-mail"_s}},
        {"password refused",
         yanlisSifre,
         true,
         true,
         {u"kullanıcı adını veya şifreyi"_s, u"E-Mail ayarlarında"_s}},
        {"no STARTTLS", tlsYok, true, true, {u"şifreli bağlantı"_s, u"\"SSL Kullan\""_s, u"port"_s}},
        {"untrusted certificate",
         {},
         true,
         true,
         {u"sertifikası doğrulanamadı"_s, u"sunucu adını"_s},
         u"/other-ca.pem"_s},
        {"nothing listens",
         {},
         false,
         false,
         {u"bağlanılamadı"_s, u"(127.0.0.1, port 1)"_s, u"port numarasını"_s},
         u"/ca.pem"_s,
         1,
         u"127.0.0.1"_s,
         10,
         true},
        {"no answer",
         sessiz,
         false,
         false,
         {u"Zaman Aşımı. SMTP Yanıt Vermedi"_s, u"(127.0.0.1, port "_s, u"1 saniye içinde"_s,
          u"daha sonra"_s},
         u"/ca.pem"_s,
         0,
         u"127.0.0.1"_s,
         1,
         true},
        {"login without TLS", {}, false, true, {u"\"SSL Kullan\" seçeneğini işaretleyiniz"_s}},
        {"no host", {}, false, false, {u"sunucu adını"_s}, u"/ca.pem"_s, 0, u"127.0.0.1/x?y"_s},
    };
    for (const Durum &d : durumlar) {
        FakeSmtpServer f(d.ayar);
        SmtpTransport::setCaDosyasi(FakeSmtpServer::sertifikaKlasoru() + d.ca);
        SmtpSunucu s = sunucu(f, d.tls, d.giris);
        if (d.port)
            s.port = d.port;
        s.host = d.host;
        s.zamanAsimi = d.zamanAsimi;
        const SmtpGonderimi sonuc = CurlSmtpTransport().gonder(s, mesaj(), {}, nullptr);
        const QString &hata = sonuc.hata;
        EXPECT_EQ(sonuc.ulasilamadi, d.ulasilamadi) << d.ad;
        EXPECT_FALSE(sonuc.durduruldu) << d.ad;
        for (const QString &parca : d.beklenen)
            EXPECT_TRUE(hata.contains(parca)) << d.ad << ": " << hata.toStdString();
        // Neither the library's nor the server's English, nor the password.
        for (const QString &ingilizce :
             {u"not supported"_s, u"certificate problem"_s, u"denied"_s, u"Couldn't"_s, u"failed"_s,
              u"Authentication"_s, u"unknown"_s, u"Timeout"_s})
            EXPECT_FALSE(hata.contains(ingilizce, Qt::CaseInsensitive)) << d.ad << ": " << hata.toStdString();
        EXPECT_FALSE(hata.contains(kSifre)) << d.ad;
    }

    // A file that cannot be read and a header with a line break never leave.
    FakeSmtpServer f;
    EXPECT_EQ(gonder(sunucu(f, false, false), mesaj({m_dir.filePath(u"yok.pdf"_s)})),
              u"EPosta'ya eklenecek dosya bulunamadı."_s);
    SmtpMesaji bozuk = mesaj();
    bozuk.konu = u"Konu\r\nBcc: x@y.com"_s;
    EXPECT_FALSE(gonder(sunucu(f, false, false), bozuk).isEmpty());
    EXPECT_TRUE(f.islemler().isEmpty());
}

// A server that takes a whole message and never answers it is given up within the time-out the
// failure names: libcurl, having waited that long for the answer, would send a QUIT as it closes
// the connection and wait as long again for its answer; the connection is cut instead, as a stop
// cuts it, and nothing more goes. The answer tells that the server may hold the message. A server
// that answers the message, with a refusal too, holds nothing.
TEST_F(SmtpTransportTest, AServerSilentAfterTheMessageIsGivenUpWithinItsTimeOut)
{
    const struct
    {
        const char *ad;
        bool sessiz;      // silent after the whole message
        QByteArray yanit; // else its answer
        bool tls;
        bool durdurmali;      // sent with a stop, as a run sends
        bool govdeUlasti;     // the server may hold the message
        bool ulasilamadi;     // every further message would wait as long
        QStringList beklenen; // parts of the failure
    } haller[] = {
        {"silent", true, {}, false, true, true, true, {u"Zaman Aşımı"_s, u"3 saniye içinde cevap vermedi"_s}},
        {"silent, over TLS, no stop",
         true,
         {},
         true,
         false,
         true,
         true,
         {u"3 saniye içinde cevap vermedi"_s}},
        {"refused", false, "554 5.7.1 Rejected", false, true, false, false, {u"(Sunucu cevabı: 554)"_s}},
        {"taken", false, "250 Queued", true, true, false, false, {}},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        FakeSmtpServer::Ayar ayar;
        ayar.govdedenSonraSessiz = d.sessiz;
        ayar.govdeYaniti = d.yanit;
        FakeSmtpServer f(ayar);
        SmtpSunucu s = sunucu(f, d.tls, false);
        s.zamanAsimi = 3;
        SmtpDurdurma dur;
        const auto basladi = std::chrono::steady_clock::now();
        const SmtpGonderimi sonuc = CurlSmtpTransport().gonder(s, mesaj(), {}, d.durdurmali ? &dur : nullptr);
        // Twice the time-out were the QUIT's answer waited for as well.
        EXPECT_LT(std::chrono::steady_clock::now() - basladi, std::chrono::milliseconds(4500));
        EXPECT_EQ(sonuc.gitti(), d.beklenen.isEmpty());
        EXPECT_FALSE(sonuc.durduruldu);
        EXPECT_EQ(sonuc.govdeUlasti, d.govdeUlasti);
        EXPECT_EQ(sonuc.ulasilamadi, d.ulasilamadi);
        for (const QString &parca : d.beklenen)
            EXPECT_TRUE(sonuc.hata.contains(parca)) << sonuc.hata.toStdString();
        const QList<FakeSmtpServer::Islem> islemler = f.islemler();
        ASSERT_EQ(islemler.size(), 1);
        EXPECT_FALSE(islemler[0].veri.isEmpty());
        EXPECT_EQ(islemler[0].komutlar.last(), d.sessiz ? QByteArray("DATA") : QByteArray("QUIT"));
    }
}

// A stop ends the exchange at once wherever it waits: for the greeting of a server that took the
// connection and never answers, or for the answer to a whole message the server took (libcurl
// waits there on its own, looking at nothing but the socket once a second, and a QUIT after it
// would wait again for the time-out). Nothing more goes to the server, a QUIT neither, no failure
// is told, and the time-out (a minute) is not waited for; the answer tells whether the whole
// message had gone. Before the stop the exchange waits as long as the server is silent.
TEST_F(SmtpTransportTest, AStopEndsTheExchangeAtOnceInEveryPhase)
{
    const struct
    {
        const char *ad;
        bool sessiz; // silent from the start
        bool tls;
        bool govdeUlasti; // the whole message went before the stop
    } haller[] = {
        {"silent at the greeting", true, false, false},
        {"silent after the body", false, false, true},
        {"silent after the body, over TLS", false, true, true},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        FakeSmtpServer::Ayar ayar;
        ayar.sessiz = d.sessiz;
        ayar.govdedenSonraSessiz = !d.sessiz;
        FakeSmtpServer f(ayar);
        SmtpSunucu s = sunucu(f, d.tls, false);
        s.zamanAsimi = 60;
        SmtpDurdurma dur;
        std::atomic<bool> bitti{false};
        SmtpGonderimi sonuc;
        std::thread is([&] {
            sonuc = CurlSmtpTransport().gonder(s, mesaj({}), {}, &dur);
            bitti = true;
        });
        // The server holds what it waits on: the connection, or the whole message.
        while (d.sessiz ? f.kabulEdilen() == 0 : f.alinanGovde() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(bitti);
        const auto basildi = std::chrono::steady_clock::now();
        dur.durdur();
        is.join();
        // Far under the time-out the exchange would otherwise wait for.
        EXPECT_LT(std::chrono::steady_clock::now() - basildi, std::chrono::seconds(20));
        EXPECT_TRUE(sonuc.durduruldu);
        EXPECT_FALSE(sonuc.gitti());
        EXPECT_FALSE(sonuc.ulasilamadi);
        EXPECT_EQ(sonuc.hata, QString());
        EXPECT_EQ(sonuc.govdeUlasti, d.govdeUlasti);
        const QList<FakeSmtpServer::Islem> islemler = f.islemler();
        if (d.sessiz) {
            EXPECT_TRUE(islemler.isEmpty());
        } else {
            ASSERT_EQ(islemler.size(), 1);
            EXPECT_FALSE(islemler[0].veri.isEmpty());
            EXPECT_EQ(islemler[0].komutlar.last(), QByteArray("DATA")) << "nothing went after the message";
        }
    }

    // A stop asked before the exchange: no connection begins.
    FakeSmtpServer calisan;
    SmtpDurdurma dur;
    dur.durdur();
    const SmtpGonderimi once = CurlSmtpTransport().gonder(sunucu(calisan, false, false), mesaj(), {}, &dur);
    EXPECT_TRUE(once.durduruldu);
    EXPECT_FALSE(once.govdeUlasti);
    EXPECT_EQ(calisan.kabulEdilen(), 0);
}
