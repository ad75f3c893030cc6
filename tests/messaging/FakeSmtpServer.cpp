/*
 * Plays a mail server on a loopback port and records what the client said, for tests of real SMTP
 * traffic with or without TLS. A thread accepts one connection at a time and runs the whole
 * dialogue, with replies chosen by the settings given at construction. Each connection gathers its
 * own record, which is added to the shared lists under a mutex when the dialogue ends. Readers
 * first wait until no connection is being served, so a test sees finished records. Certificates
 * for STARTTLS are written to a temporary folder on demand.
 */
#include "FakeSmtpServer.h"

#include "TestSertifikalari.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Binds to a port chosen by the system and reports it through the pointer; listening and closing
// are left to the caller.
int dinle(int *port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int evet = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof evet);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    *port = ntohs(a.sin_port);
    return s;
}

// One connection, plain or over TLS, read line by line.
class Kanal
{
public:
    // Borrows the socket and does not close it. The owner closes it after this object is gone,
    // because the destructor may still send the TLS closing message over it.
    explicit Kanal(int s)
        : m_s(s)
    {}
    ~Kanal()
    {
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        if (m_ctx)
            SSL_CTX_free(m_ctx);
    }
    bool tls() const { return m_ssl != nullptr; }

    // Runs the server side of the handshake and blocks until it ends. On failure m_ssl is null
    // again, so tls() stays false; the context is freed by the destructor.
    bool tlsBaslat()
    {
        const QByteArray klasor = FakeSmtpServer::sertifikaKlasoru().toLocal8Bit();
        m_ctx = SSL_CTX_new(TLS_server_method());
        if (!m_ctx
            || SSL_CTX_use_certificate_chain_file(m_ctx, QByteArray(klasor + "/server.pem").constData()) != 1
            || SSL_CTX_use_PrivateKey_file(m_ctx, QByteArray(klasor + "/server.key").constData(),
                                           SSL_FILETYPE_PEM)
                   != 1)
            return false;
        m_ssl = SSL_new(m_ctx);
        SSL_set_fd(m_ssl, m_s);
        if (SSL_accept(m_ssl) != 1) {
            SSL_free(m_ssl);
            m_ssl = nullptr;
            return false;
        }
        return true;
    }

    void yaz(const QByteArray &satir)
    {
        const QByteArray v = satir + "\r\n";
        if (m_ssl)
            SSL_write(m_ssl, v.constData(), int(v.size()));
        else
            (void)::send(m_s, v.constData(), size_t(v.size()), MSG_NOSIGNAL);
    }

    // One line without its CR LF; false when the connection ended (10 s without data too).
    bool satirOku(QByteArray *satir, QByteArray *acik)
    {
        for (;;) {
            const qsizetype i = m_tampon.indexOf("\r\n");
            if (i >= 0) {
                *satir = m_tampon.left(i);
                // What follows the line stays buffered for the next call, as one read can bring
                // several commands or part of one. From "NOOP", CR LF, "QU" this returns "NOOP"
                // and keeps "QU".
                m_tampon.remove(0, i + 2);
                return true;
            }
            char buf[4096];
            int n = 0;
            if (m_ssl) {
                n = SSL_read(m_ssl, buf, sizeof buf);
            } else {
                pollfd p{m_s, POLLIN, 0};
                if (::poll(&p, 1, 10000) != 1)
                    return false;
                n = int(::recv(m_s, buf, sizeof buf, 0));
                // Just bytes that crossed the wire unencrypted are gathered here, so a test can
                // check that a password was not among them.
                if (n > 0)
                    acik->append(buf, n);
            }
            if (n <= 0)
                return false;
            m_tampon.append(buf, n);
        }
    }

private:
    int m_s;
    SSL_CTX *m_ctx = nullptr;
    SSL *m_ssl = nullptr;
    QByteArray m_tampon;
};

} // namespace

namespace {

// The temporary folder as the process found it: a test that points TMPDIR at a folder of its own
// (deleted when it ends) moves no certificate folder made afterwards into it.
const QString kIlkGeciciKlasor = QDir::tempPath();

} // namespace

QString FakeSmtpServer::sertifikaKlasoru()
{
    // Written into a folder of its own, once per test process, and again should it have gone.
    static std::unique_ptr<QTemporaryDir> klasor;
    const std::pair<const char *, const char *> dosyalar[] = {
        {"ca.pem", TestSertifikalari::kCaPem},
        {"other-ca.pem", TestSertifikalari::kBaskaCaPem},
        {"server.pem", TestSertifikalari::kSunucuPem},
        {"server.key", TestSertifikalari::kSunucuAnahtari},
    };
    // Uses klasor without a null check, so it may be called only after the pointer has been
    // tested, as the order of the condition below ensures.
    const auto hepsiVar = [&] {
        for (const auto &[ad, icerik] : dosyalar)
            if (!QFileInfo::exists(klasor->filePath(QString::fromLatin1(ad))))
                return false;
        return true;
    };
    if (klasor && klasor->isValid() && hepsiVar())
        return klasor->path();
    // Replacing the old object also removes whatever is left of its folder, so callers should ask
    // for the path again and not keep it.
    klasor = std::make_unique<QTemporaryDir>(kIlkGeciciKlasor + QStringLiteral("/korven-sertifika-XXXXXX"));
    if (!klasor->isValid())
        return QString();
    // A file that cannot be written makes the result empty. The next call then finds the set
    // incomplete, or tries again from the start.
    for (const auto &[ad, icerik] : dosyalar) {
        QFile f(klasor->filePath(QString::fromLatin1(ad)));
        if (!f.open(QIODevice::WriteOnly) || f.write(icerik) < 0)
            return QString();
    }
    return klasor->path();
}

FakeSmtpServer::FakeSmtpServer(const Ayar &ayar)
    : m_ayar(ayar)
{
    // Port and listening socket are ready before the thread exists, so a client may connect as
    // soon as the constructor returns; the backlog holds it until the first accept.
    m_dinleyici = dinle(&m_port);
    ::listen(m_dinleyici, 8);
    m_is = std::thread([this] { calis(); });
}

FakeSmtpServer::~FakeSmtpServer()
{
    m_dur = true;
    // A conversation in progress is finished first, since the flag is looked at only between
    // connections.
    m_is.join();
    ::close(m_dinleyici);
}

// Waits for the current connection to be recorded, at most 3000 times 10 ms, about 30 seconds, and
// then returns regardless.
void FakeSmtpServer::bosalmasiniBekle() const
{
    for (int i = 0; i < 3000 && m_hizmette; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

QList<FakeSmtpServer::Islem> FakeSmtpServer::islemler() const
{
    // The wait must come before the lock: the serving thread needs the same mutex to store its
    // record, and with the lock held here it could not finish.
    bosalmasiniBekle();
    std::lock_guard l(m_kilit);
    return m_islemler;
}

QByteArray FakeSmtpServer::acikAlinan() const
{
    bosalmasiniBekle();
    std::lock_guard l(m_kilit);
    return m_acik;
}

void FakeSmtpServer::calis()
{
    while (!m_dur) {
        pollfd p{m_dinleyici, POLLIN, 0};
        if (::poll(&p, 1, 50) != 1)
            continue;
        // Raised before accept and lowered after the socket is closed, so the flag covers the
        // whole time in which a taken connection is not yet recorded.
        m_hizmette = true;
        const int s = ::accept(m_dinleyici, nullptr, nullptr);
        if (s < 0) {
            m_hizmette = false;
            continue;
        }
        ++m_kabulEdilen;
        baglanti(s);
        ::close(s);
        m_hizmette = false;
    }
}

void FakeSmtpServer::baglanti(int s)
{
    Kanal k(s);
    Islem islem;
    QByteArray acik;
    // Called on each way out of this method, so broken conversations are kept too. A connection
    // without a command adds its plain bytes but no record.
    auto kaydet = [&] {
        std::lock_guard l(m_kilit);
        m_acik += acik;
        if (!islem.komutlar.isEmpty())
            m_islemler.append(islem);
    };
    // No greeting is sent, so a client waiting for one runs into its own time-out.
    if (m_ayar.sessiz) {
        QByteArray bos;
        k.satirOku(&bos, &acik); // until the client gives up
        kaydet();
        return;
    }
    k.yaz("220 fake.example.com ESMTP");
    QByteArray satir;
    while (k.satirOku(&satir, &acik)) {
        // The line is recorded as received, while commands are recognised on an upper-case copy,
        // as SMTP takes them in any case.
        islem.komutlar << satir;
        const QByteArray buyuk = satir.toUpper();
        if (buyuk.startsWith("EHLO") || buyuk.startsWith("HELO")) {
            // The lines of one reply in one write, as a mail server sends them: written one by
            // one, each after the first waits for the client's delayed acknowledgement of the
            // one before (40 ms).
            QByteArray yanit = "250-fake.example.com\r\n";
            // Offered only while the connection is plain; after the handshake the client greets
            // again and must not see it a second time.
            if (m_ayar.starttls && !k.tls())
                yanit += "250-STARTTLS\r\n";
            yanit += "250-AUTH PLAIN\r\n250 8BITMIME";
            k.yaz(yanit);
        } else if (buyuk == "STARTTLS" && m_ayar.starttls && !k.tls()) {
            // This reply still goes out in plain text, as the client starts its handshake after
            // reading it.
            k.yaz("220 Ready to start TLS");
            // A failed handshake, say from a client that rejects the certificate, ends the
            // dialogue; the record is kept with tls still false.
            if (!k.tlsBaslat())
                break;
            islem.tls = true;
        } else if (buyuk.startsWith("AUTH")) {
            islem.auth = true;
            // The third word is the credentials if the client sent them with the command.
            // Otherwise an empty challenge asks for them, and the next line is taken as the
            // answer.
            QByteArray kimlik = satir.split(' ').value(2);
            if (kimlik.isEmpty()) {
                k.yaz("334 ");
                if (!k.satirOku(&kimlik, &acik))
                    break;
                islem.komutlar << kimlik;
            }
            // PLAIN: authorisation id, NUL, user, NUL, password.
            const QByteArray sifre = QByteArray::fromBase64(kimlik).split('\0').value(2);
            // An empty password in the settings accepts any login. Otherwise the third decoded
            // part must match exactly: NUL, "okul", NUL, "abc" splits into "", "okul" and "abc".
            // The user name is not checked.
            if (m_ayar.sifre.isEmpty() || sifre == m_ayar.sifre)
                k.yaz("235 Authentication successful");
            else
                k.yaz("535 5.7.8 Authentication credentials invalid");
        } else if (buyuk.startsWith("MAIL FROM:")) {
            islem.mailFrom = satir;
            // The order of commands is not enforced: even after a refusal set here, a later RCPT
            // or DATA is still answered.
            k.yaz(m_ayar.mailYaniti);
        } else if (buyuk.startsWith("RCPT TO:")) {
            islem.rcpt << satir;
            k.yaz(m_ayar.rcptYaniti);
        } else if (buyuk == "DATA") {
            k.yaz("354 End data with <CR><LF>.<CR><LF>");
            QByteArray veri;
            QByteArray v;
            while (k.satirOku(&v, &acik)) {
                // The end mark is tested before dots are removed; the other way round, a body line
                // of two dots would become one dot and end the message early.
                if (v == ".")
                    break;
                // Undoes the sender's dot doubling, so the stored body is the text as written:
                // "..x" becomes ".x".
                if (v.startsWith('.'))
                    v.remove(0, 1);
                veri += v + "\r\n";
            }
            islem.veri = veri;
            // Counted before the reply, so a delivered body is visible even when no reply follows.
            ++m_alinanGovde;
            if (m_ayar.govdedenSonraSessiz) {
                // Keeps reading without answering until the client gives up or the wait for data
                // runs out, and still records what it sends meanwhile.
                while (k.satirOku(&satir, &acik))
                    islem.komutlar << satir;
                break;
            }
            k.yaz(m_ayar.govdeYaniti);
        } else if (buyuk == "QUIT") {
            k.yaz("221 Bye");
            break;
        } else if (buyuk == "RSET" || buyuk == "NOOP") {
            k.yaz("250 OK");
        } else {
            k.yaz("502 Command not implemented");
        }
    }
    kaydet();
}
