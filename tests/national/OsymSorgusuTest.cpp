// The answer parser and the HTTPS adapter of the national-results query.

#include "NationalFixture.h"
#include "national/OsymSorgusu.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

// The identity passed to the parser as the one asked for; an answer must carry the same number in
// field 1.
const QString kTc = u"12345678901"_s;

QString alanlar(const QStringList &f)
{
    return f.join(QChar(6));
}

} // namespace

TEST(OsymCevabi, ParsesNamesCountsNetsScoresAndRank)
{
    // Fields 3 to 10 are right/wrong pairs, 11 to 16 the six scores and 17 the first rank. The odd
    // spellings are deliberate: each one pins down how the parser treats spaces, commas, points,
    // text or a missing "=".
    const QString cevap =
        alanlar({u"x"_s, u"TC= 12345678901 "_s, u"AD=Ali Veli Yılmaz"_s, u"=10"_s, u"=3"_s, u"=0"_s, u"=1"_s,
                 u"=12,5"_s, u"=13.5"_s, u"yok"_s, u"=2"_s, u"=245,123"_s, u"=245.123"_s, u"=0"_s,
                 u"= 1 00 "_s, u"=abc"_s, u"=99,5"_s, u"=12.345"_s, u"=ignored"_s});
    OsymSonuc s;
    ASSERT_TRUE(OsymCevabiCoz(cevap, kTc, s));
    EXPECT_EQ(s.Adi, u"Ali Veli"_s);
    EXPECT_EQ(s.Soyadi, u"Yılmaz"_s);
    EXPECT_EQ(s.TrkDogru, 10);
    EXPECT_EQ(s.TrkYanlis, 3);
    // A wrong answer costs a quarter: 10 - 3/4 = 9.25. The next net, 0 - 1/4, shows that a net may
    // fall below zero.
    EXPECT_FLOAT_EQ(s.TrkNet, 9.25f);
    EXPECT_FLOAT_EQ(s.SosNet, -0.25f);
    EXPECT_EQ(s.MatDogru, 12);  // "12,5": the comma ends the number
    EXPECT_EQ(s.MatYanlis, 14); // 13.5 rounds to the even neighbour
    EXPECT_EQ(s.FenDogru, 0);   // no "=": 0, the rest still read
    EXPECT_EQ(s.FenYanlis, 2);
    // Scores take either a comma or a point as the decimal sign, unlike the counts above, where a
    // comma ends the number.
    EXPECT_FLOAT_EQ(s.YgsPuan[0], 245.123f);
    EXPECT_FLOAT_EQ(s.YgsPuan[1], 245.123f);
    // Spaces inside the number are dropped too, so " 1 00 " reads as 100.
    EXPECT_FLOAT_EQ(s.YgsPuan[3], 100.0f);
    EXPECT_FLOAT_EQ(s.YgsPuan[4], 0.0f);
    EXPECT_FLOAT_EQ(s.YgsPuan[5], 99.5f);
    EXPECT_EQ(s.YgsSira[0], 12);
    // Field 18 is "=ignored" and leaves the second rank at 0, like the ranks that have no field.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(s.YgsSira[size_t(i)], 0);
}

TEST(OsymCevabi, RefusesShortOrForeignAnswersAndClearsTheResult)
{
    // One field short of the 18 needed, with the right identity, so only the length can cause the
    // refusal.
    QStringList on7 = {u"x"_s, u"TC=12345678901"_s, u"AD=Ali"_s};
    while (on7.size() < 17)
        on7 << u"=1"_s;
    // This copy and esitsiz are brought up to 18 fields, so that each is refused for its field 1
    // alone.
    QStringList baska = on7;
    baska << u"=1"_s;
    baska[1] = u"TC=12345678902"_s;
    QStringList esitsiz = on7;
    esitsiz << u"=1"_s;
    esitsiz[1] = u"12345678901"_s;
    const struct
    {
        const char *name;
        QString cevap;
    } cases[] = {
        {"17 fields", alanlar(on7)},
        {"no chr(6)", u"TC=12345678901 AD=Ali"_s},
        {"empty", QString()},
        {"another identity number", alanlar(baska)},
        {"field 1 without =", alanlar(esitsiz)},
    };
    for (const auto &c : cases) {
        OsymSonuc s;
        // Filled beforehand so the checks below prove that a refused answer also wipes what the
        // caller's result held.
        s.Adi = u"önceki"_s;
        s.TrkDogru = 5;
        EXPECT_FALSE(OsymCevabiCoz(c.cevap, kTc, s)) << c.name;
        EXPECT_TRUE(s.Adi.isEmpty()) << c.name;
        EXPECT_EQ(s.TrkDogru, 0) << c.name;
    }
}

TEST(OsymCevabi, SplitsOneWordNamesAndCutsLongOnesToThirty)
{
    // The name field has no "=" here and is still taken whole. With a single word there is nothing
    // to split off, so the surname stays empty.
    QStringList f = {u"x"_s, u"TC=12345678901"_s, u"Tekad"_s};
    while (f.size() < 18)
        f << u"=0"_s;
    OsymSonuc s;
    ASSERT_TRUE(OsymCevabiCoz(alanlar(f), kTc, s));
    EXPECT_EQ(s.Adi, u"Tekad"_s);
    EXPECT_TRUE(s.Soyadi.isEmpty());
    // The last word becomes the surname. A letter outside ASCII shows that the limit of 30 counts
    // characters, not UTF-8 bytes: 35 go in and 30 remain.
    f[2] = u"AD=Ayşe "_s + QString(35, u'Ş');
    ASSERT_TRUE(OsymCevabiCoz(alanlar(f), kTc, s));
    EXPECT_EQ(s.Soyadi, QString(30, u'Ş'));
}

// A one-shot HTTP server on 127.0.0.1: answers one request with the given status and body and
// keeps what it received.
class LoopbackServer
{
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns, even if accept has not been reached yet. The thread holds this,
    // so the object must stay in place until the destructor has joined it.
    LoopbackServer(int status, QByteArray body)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so runs do not clash; getsockname below reads
        // back which it was.
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 1);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this, status, body] {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            char buf[4096];
            // TCP may deliver the request in pieces, so reading goes on until the headers and the
            // whole announced body are in. Replying earlier could leave the body out of what the
            // tests inspect.
            while (true) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                m_request.append(buf, qsizetype(n));
                const qsizetype end = m_request.indexOf("\r\n\r\n");
                if (end < 0)
                    continue;
                // Lowercasing only for the search accepts any spelling of the header, and the
                // offset still fits the original bytes. The 15 skipped below is the length of
                // "content-length:"; without that header the body counts as empty.
                const qsizetype cl = m_request.toLower().indexOf("content-length:");
                const int want =
                    cl < 0
                        ? 0
                        : m_request.mid(cl + 15, m_request.indexOf("\r\n", cl) - cl - 15).trimmed().toInt();
                // The blank line that ends the headers is 4 bytes long, so the body starts at end
                // + 4.
                if (m_request.size() - (end + 4) >= want)
                    break;
            }
            // The exact length and the closed connection both tell the client where the body ends.
            const QByteArray reply = "HTTP/1.1 " + QByteArray::number(status)
                                     + " X\r\nContent-Length: " + QByteArray::number(body.size())
                                     + "\r\nConnection: close\r\n\r\n" + body;
            ::send(c, reply.constData(), size_t(reply.size()), 0);
            ::close(c);
        });
    }
    // Shutting the listening socket down first wakes an accept that no client ever reached;
    // otherwise the join would wait for ever. The descriptor is closed only once the thread has
    // stopped using it.
    ~LoopbackServer()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        ::close(m_fd);
    }
    QString url() const { return u"http://127.0.0.1:%1/sorgu"_s.arg(m_port); }
    // Call this after the query has returned: the thread appends to the buffer without a lock
    // while it is receiving.
    QByteArray request() const { return m_request; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    QByteArray m_request;
};

TEST(HttpsNationalResultsQuery, PostsTheIdentityAndPasswordAndReturnsTheBody)
{
    // The literal is split before "AD" because A and D are hex digits and would otherwise be read
    // as part of the \x06 escape.
    const QByteArray body = "x\x06TC=12345678901\x06"
                            "AD=Ali Veli";
    QByteArray request;
    {
        LoopbackServer server(200, body);
        HttpsNationalResultsQuery q(server.url());
        // The password mixes a two-byte UTF-8 letter with "&" and "=", the characters that
        // separate form fields.
        const auto a = q.query(kTc, u"ş&=p"_s);
        EXPECT_TRUE(a.ok) << a.reason.toStdString();
        EXPECT_EQ(a.body, QString::fromUtf8(body));
        // Copied out because the server, and the buffer with it, is gone at the end of this block.
        request = server.request();
    }
    EXPECT_TRUE(request.startsWith("POST /sorgu"));
    EXPECT_TRUE(request.contains("OSYMTcKimlikNo=12345678901"));
    EXPECT_TRUE(request.contains("Sifre=%C5%9F%26%3Dp")); // escaped, so it cannot add fields
}

TEST(HttpsNationalResultsQuery, FailsWithAReasonAndNeverThePassword)
{
    {
        LoopbackServer server(500, "boom");
        const auto a = HttpsNationalResultsQuery(server.url()).query(kTc, u"gizli"_s);
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.reason.contains(u"500"_s));
        EXPECT_FALSE(a.reason.contains(u"gizli"_s));
    }
    // None of these addresses may be queried, and each refusal must still give a reason. Plain
    // http itself is not the obstacle, since the loopback tests use it; the host in the second
    // case is.
    const struct
    {
        const char *name;
        QString url;
    } cases[] = {{"no address", QString()},
                 {"plain http off the loopback host", u"http://192.0.2.1/x"_s},
                 {"not a web address", u"ftp://127.0.0.1/x"_s}};
    for (const auto &c : cases) {
        const auto a = HttpsNationalResultsQuery(c.url).query(kTc, u"gizli"_s);
        EXPECT_FALSE(a.ok) << c.name;
        EXPECT_FALSE(a.reason.isEmpty()) << c.name;
        EXPECT_FALSE(a.reason.contains(u"gizli"_s)) << c.name;
    }
}
