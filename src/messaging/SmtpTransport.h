#pragma once

// How a message leaves: one SMTP transaction per recipient. The libcurl adapter speaks TLS
// from the start on port 465 and demands STARTTLS on any other port when TLS is asked for;
// there is no fall-back to a plain connection, certificates and host names are verified, and
// a login is only ever sent over TLS.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct SmtpSunucu
{
    QString host;
    int port = 25;
    bool tls = false;
    bool giris = false; // log in with kullanici / sifre
    QString kullanici;
    QString sifre;
    int zamanAsimi = 60; // seconds, to connect and for each reply
};

struct SmtpMesaji
{
    QString gonderen; // the address alone
    QString gonderenAdi;
    QString alici; // one address
    QString aliciAdi;
    QString konu;
    QString metin; // plain text body
    QStringList dosyalar;
};

// How one message's exchange ended.
struct SmtpGonderimi
{
    // "" when the server took the message, else the reason in Turkish with what to check (the
    // server's reply code where there was one, never its words, which may quote the login).
    QString hata;
    // The server could not be reached (its name not found, nothing listening, no network) or did
    // not answer within the time-out: every further message would wait as long and fail alike.
    bool ulasilamadi = false;
    // The exchange was broken off at the caller's stop before the server took the message.
    bool durduruldu = false;
    // The whole message had gone to the server, which had not answered it yet, when the exchange
    // ended: the server may hold it (a stop after the body).
    bool govdeUlasti = false;

    bool gitti() const { return hata.isEmpty() && !durduruldu; }
};

// The stop of a send, asked from any thread. The exchange under way ends at once in whatever phase
// it waits (for the server's greeting, a reply, its answer to the whole message): its connection
// is cut, so no wait of the exchange (nor a QUIT's) outlasts the stop. No connection begins once it
// was asked. A new run clears it.
class SmtpDurdurma
{
public:
    void durdur();
    void temizle() { m_dur = false; }
    bool istendi() const { return m_dur.load(); }

    // The transport's connections while they live. A connection about to begin once the stop was
    // asked is refused (false); one that lives when it is asked is cut. `kapat` forgets and closes
    // it, so a cut never reaches a socket that another took over.
    bool baglantiBasliyor(int soket);
    void kapat(int soket);

private:
    std::atomic<bool> m_dur{false};
    std::mutex m_kilit;
    std::vector<int> m_soketler;
};

class SmtpTransport
{
public:
    virtual ~SmtpTransport() = default;
    // Sends one message. `ilerleme` gets the share of the message sent (0-100), on the thread the
    // exchange runs on. `dur`, where given, ends the exchange at once when asked (SmtpDurdurma):
    // nothing more goes to the server, and the answer tells whether the whole message had gone.
    virtual SmtpGonderimi gonder(const SmtpSunucu &sunucu, const SmtpMesaji &mesaj,
                                 const std::function<void(int)> &ilerleme, SmtpDurdurma *dur) = 0;

    // The transport new mail senders get (the libcurl adapter unless a test installs its own).
    using Fabrika = std::function<std::unique_ptr<SmtpTransport>()>;
    static std::unique_ptr<SmtpTransport> olustur();
    static void setFabrika(Fabrika fabrika);

    // The file of certificate authorities to trust; "" uses the system's.
    static void setCaDosyasi(const QString &yol);
    static QString caDosyasi();
};

// The message as it goes on the wire: headers, an empty-or-not text/plain part and every file
// in Base64 with its name and content type. "" with *hata set when a file cannot be read or a
// header text holds a line break.
QByteArray MimeMesajiOlustur(const SmtpMesaji &mesaj, const QDateTime &simdi, const QString &makine,
                             QString *hata);

class CurlSmtpTransport final : public SmtpTransport
{
public:
    SmtpGonderimi gonder(const SmtpSunucu &sunucu, const SmtpMesaji &mesaj,
                         const std::function<void(int)> &ilerleme, SmtpDurdurma *dur) override;
};
