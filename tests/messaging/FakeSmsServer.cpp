/*
 * Answers HTTP requests on a loopback port with scripted replies, so an SMS client can be tested
 * without a network. The constructor opens the port and starts a thread that serves one connection
 * at a time: it reads a request, records it, and sends the next queued answer or the standing one.
 * The test's thread fills the queue and reads the record while the server runs, so these are
 * guarded by one mutex. Destruction raises a stop flag and joins the thread before the listening
 * socket is closed.
 */
#include "FakeSmsServer.h"

#include <QRegularExpression>
#include <chrono>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Port 0 lets the system choose a free port, and getsockname reads back which one it was. The
// socket is bound but not yet listening; the caller does that and closes it.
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

} // namespace

// Works on the raw text: entities stay undecoded, the opening tag must have no attributes, and the
// element must sit on one line, since the dot does not match a line feed. An absent element and an
// empty one both give an empty string.
QString FakeSmsServer::Istek::alan(const QString &oge) const
{
    const QString metin = QString::fromUtf8(govde);
    const QRegularExpression re(u"<"_s + oge + u">(.*)</"_s + oge + u'>');
    const auto m = re.match(metin);
    return m.hasMatch() ? m.captured(1) : QString();
}

FakeSmsServer::FakeSmsServer()
{
    m_dinleyici = dinle(&m_port);
    ::listen(m_dinleyici, 8);
    // Set before the thread starts, so no lock is needed and the first connection already finds an
    // answer.
    m_varsayilan = soap(u"OK 1"_s);
    m_is = std::thread([this] { calis(); });
}

FakeSmsServer::~FakeSmsServer()
{
    // The thread uses the listening socket until it sees the flag, so the socket may be closed
    // only after the join.
    m_dur = true;
    m_is.join();
    ::close(m_dinleyici);
}

QString FakeSmsServer::adres() const
{
    return u"http://127.0.0.1:"_s + QString::number(m_port) + u"/Service1.asmx"_s;
}

void FakeSmsServer::ekle(const Yanit &yanit)
{
    std::lock_guard l(m_kilit);
    m_sira.append(yanit);
}

void FakeSmsServer::setVarsayilan(const Yanit &yanit)
{
    std::lock_guard l(m_kilit);
    m_varsayilan = yanit;
}

QList<FakeSmsServer::Istek> FakeSmsServer::istekler() const
{
    std::lock_guard l(m_kilit);
    return m_istekler;
}

// The result goes into the XML unescaped; text with markup characters must be escaped by the
// caller.
FakeSmsServer::Yanit FakeSmsServer::soap(const QString &sonuc)
{
    Yanit y;
    y.govde = (u"<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ReceiveSMSResponse "
               "xmlns=\"http://sms.test/\"><ReceiveSMSResult>"_s
               + sonuc + u"</ReceiveSMSResult></ReceiveSMSResponse></soap:Body></soap:Envelope>"_s)
                  .toUtf8();
    return y;
}

// The port was free a moment ago and is closed again without listening, so a connection to it is
// refused unless another process takes it meanwhile.
QString FakeSmsServer::kapaliAdres()
{
    int port = 0;
    const int s = dinle(&port);
    ::close(s);
    return u"http://127.0.0.1:"_s + QString::number(port) + u"/Service1.asmx"_s;
}

void FakeSmsServer::calis()
{
    while (!m_dur) {
        pollfd p{m_dinleyici, POLLIN, 0};
        // The short wait lets the loop look at the stop flag about fifty times a second; a
        // blocking accept would hang the destructor.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int s = ::accept(m_dinleyici, nullptr, nullptr);
        if (s >= 0) {
            baglanti(s);
            ::close(s);
        }
    }
}

void FakeSmsServer::baglanti(int soket)
{
    QByteArray gelen;
    qsizetype bas = -1;
    qsizetype uzunluk = 0;
    char tampon[4096];
    for (;;) {
        pollfd p{soket, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return;
        const ssize_t n = ::recv(soket, tampon, sizeof tampon, 0);
        if (n <= 0)
            return;
        gelen.append(tampon, n);
        if (bas < 0) {
            bas = gelen.indexOf("\r\n\r\n");
            if (bas >= 0) {
                // The header end can arrive in any read, so the length is looked up once, when it
                // is first found. The name matches in any case, and without the header the body
                // counts as empty.
                const auto m = QRegularExpression(u"(?i)\r\ncontent-length: *(\\d+)"_s)
                                   .match(QString::fromLatin1(gelen.left(bas)));
                uzunluk = m.hasMatch() ? m.captured(1).toLongLong() : 0;
            }
        }
        // The 4 is the blank line's CR LF CR LF. With headers of 100 bytes and a length of 50, the
        // request is complete at 154 bytes.
        if (bas >= 0 && gelen.size() >= bas + 4 + uzunluk)
            break;
    }
    Istek istek;
    const QList<QByteArray> satirlar = gelen.left(bas).split('\n');
    istek.satir = satirlar.value(0).trimmed();
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QByteArray satir = satirlar.at(i).trimmed();
        const qsizetype iki = satir.indexOf(':');
        if (iki > 0)
            istek.basliklar.append({satir.left(iki), satir.mid(iki + 1).trimmed()});
    }
    istek.govde = gelen.mid(bas + 4, uzunluk);
    Yanit yanit;
    {
        // Recorded before the wait and the answer, so a request shows up even if the client timed
        // out or got no reply. The lock ends here, leaving the test free to call in during the
        // wait.
        std::lock_guard l(m_kilit);
        m_istekler.append(istek);
        yanit = m_sira.isEmpty() ? m_varsayilan : m_sira.takeFirst();
    }
    // Waits in slices of 20 ms to notice a stop; a delay of 50 therefore takes three slices, about
    // 60 ms.
    for (int bekle = 0; bekle < yanit.gecikme && !m_dur; bekle += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (yanit.cevapsiz)
        return;
    const QByteArray cevap = "HTTP/1.1 " + QByteArray::number(yanit.durum)
                             + " X\r\nContent-Type: text/xml; "
                               "charset=utf-8\r\nContent-Length: "
                             + QByteArray::number(yanit.govde.size()) + "\r\nConnection: close\r\n\r\n"
                             + yanit.govde;
    ::send(soket, cevap.constData(), size_t(cevap.size()), MSG_NOSIGNAL);
}
