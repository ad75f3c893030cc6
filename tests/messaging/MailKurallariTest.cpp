// The address, host and text rules of the mail sender, and its header texts.

#include "messaging/MailKurallari.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace MailKurallari;

TEST(MailKurallari, IPv4Addresses)
{
    const std::pair<QString, bool> cases[] = {
        {u"239.255.255.255"_s, true}, {u"240.0.0.1"_s, false}, {u"1.2.3.256"_s, false}, {u"1.2.3"_s, false},
        {u"-1.2.3.4"_s, true},        {u"1.2.3.4.5"_s, false}, {u"a.b.c.d"_s, false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsIPAddress(text), expected) << text.toStdString();
}

TEST(MailKurallari, AddressesAndHeaderInjection)
{
    const std::pair<QString, bool> cases[] = {
        {u"@example.com"_s, false}, // no mailbox before the at sign
        {u"a@10.0.0.1"_s, true},
        {u"a@x.om"_s, true},
        {u"a@x.com."_s, true},
        {u"veli@okul.com.tr"_s, true},
        {u"a@b@c.com"_s, false},
        {u"a@localhost"_s, false},
        {u"a@240.0.0.1"_s, false},
        {u"a b@x.com"_s, false},
        {u"a@x.com\r\nBcc: b@y.com"_s, false},
        {u"a@x.com\nBcc: b@y.com"_s, false},
        {u"<a@x.com>"_s, false},
        {u"a@x.com>\r\nRCPT TO:<b@y.com"_s, false},
        {u"a\t@x.com"_s, false},
        {u"a\x7f@x.com"_s, false},
        {u"ax.com"_s, false},
        {QString(), false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsValidEmailAddress(text), expected) << text.toStdString();
}

TEST(MailKurallari, DomainsForTheHostCheck)
{
    EXPECT_TRUE(IsValidDomain(u" mail.example.com "_s));
    EXPECT_TRUE(IsValidDomain(u"10.1.1.1"_s));
    EXPECT_FALSE(IsValidDomain(u"localhost"_s));
    EXPECT_FALSE(IsValidDomain(u"   "_s));
    EXPECT_TRUE(IsValidDomain(u"x.qqq"_s)); // a top-level name no list knows yet
    EXPECT_FALSE(IsValidDomain(u"x.q"_s));
}

// An address is judged by its form, not by a list of top-level names: every name the name system
// has or will have is taken (the newer ones, the country ones, internationalised ones in either
// form), and what is no address is refused, whatever its last label.
TEST(MailKurallari, AddressesJudgedByTheirForm)
{
    const QString uzunEtiket(63, u'a');
    const std::pair<QString, bool> cases[] = {
        // Taken: the top-level names a mail server takes today, old and new.
        {u"veli@okul.istanbul"_s, true},
        {u"veli@okul.online"_s, true},
        {u"veli@okul.app"_s, true},
        {u"veli@okul.school"_s, true},
        {u"veli@okul.k12.tr"_s, true},
        {u"Veli.Adi+karne@Mail.Example.COM"_s, true},
        {u"veli@xn--rnek-zoa.com.tr"_s, true},    // "örnek" in its name-system form
        {u"veli@örnek.com.tr"_s, true},           // and in its own letters
        {u"veli@okul.xn--90ae"_s, true},          // an internationalised top-level name
        {u"veli@a-b.c-d.example.org"_s, true},    // hyphens inside labels
        {u"veli@123okul.com"_s, true},            // digits in a label
        {u"veli@%1.com"_s.arg(uzunEtiket), true}, // a label of 63
        // Refused, each for its form.
        {u"olcme@ataturkal"_s, false},              // one label
        {u"veli@okul.c"_s, false},                  // a top-level name of one letter
        {u"veli@okul.c0m"_s, false},                // a digit in the top-level name
        {u"veli@okul.123"_s, false},                // a number for a top-level name
        {u"veli@-okul.com"_s, false},               // a hyphen first
        {u"veli@okul-.com"_s, false},               // a hyphen last
        {u"veli@okul..com"_s, false},               // an empty label
        {u"veli@.okul.com"_s, false},               // an empty first label
        {u"veli@okul_x.com"_s, false},              // no underscore in a host name
        {u"veli@okul.com.."_s, false},              // two closing dots
        {u"veli@a%1.com"_s.arg(uzunEtiket), false}, // a label of 64
        {u"veli@okul.xn--"_s, false},               // an "xn--" name with nothing after it
        {u"veli@okul,com"_s, false},                // a comma for a dot
        {u"veli@"_s, false},                        // no domain
        {u"veli@@okul.com"_s, false},               // two at signs
        {u"veli@okul.com veli2@okul.com"_s, false}, // two addresses in one
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsValidEmailAddress(text), expected) << text.toStdString();

    // A name at most 253 characters long, closing dot aside.
    QString uzun;
    while (uzun.size() < 250)
        uzun += QString(9, u'a') + u'.';
    uzun += u"com"_s; // 253
    EXPECT_TRUE(IsValidDomain(uzun)) << uzun.size();
    EXPECT_TRUE(IsValidDomain(uzun + u'.'));
    EXPECT_FALSE(IsValidDomain(u'a' + uzun));
}

TEST(MailKurallari, MessageTextPreparation)
{
    EXPECT_EQ(PrepareMessageText(u".x"_s), u"..x"_s);
    EXPECT_EQ(PrepareMessageText(u"a\r\n.b"_s), u"a\r\n..b"_s);
    EXPECT_EQ(PrepareMessageText(u"a\r.b"_s), u"a\r..b"_s); // CR alone stays the break
    EXPECT_EQ(PrepareMessageText(QString()), QString());

    const QString uzun(1000, u'x');
    EXPECT_EQ(PrepareMessageText(uzun), QString(998, u'x') + u"\r\n"_s + QString(2, u'x'));

    // A blank before position 998 ends the piece and stays at its end.
    const QString bosluklu = QString(990, u'a') + u' ' + QString(20, u'b');
    EXPECT_EQ(PrepareMessageText(bosluklu), QString(990, u'a') + u" \r\n"_s + QString(20, u'b'));

    // With CR breaks, a cut line uses CR too.
    const QString crli = u"k\r"_s + QString(1000, u'y');
    EXPECT_EQ(PrepareMessageText(crli), u"k\r"_s + QString(998, u'y') + u"\r"_s + QString(2, u'y'));
}

TEST(MailKurallari, Base64BothWays)
{
    const std::pair<QString, QString> decode[] = {
        {u"QUJD"_s, u"ABC"_s}, {u"QUI="_s, u"AB"_s},    {u"QU JD"_s, QString()}, {u"QUJD\r\n"_s, QString()},
        {u"QQ=="_s, u"A"_s},   {u"QUJD*"_s, QString()}, {u"/A=="_s, u"ü"_s}, // 0xFC in the system code page
    };
    for (const auto &[in, out] : decode)
        EXPECT_EQ(DecodeBase64String(in), out) << in.toStdString();

    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes += char(i * 7);
    const QByteArray enc = Base64Satirli(bytes);
    const QList<QByteArray> lines = enc.split('\n');
    ASSERT_TRUE(enc.endsWith("\r\n"));
    EXPECT_EQ(lines[0].size(), 77); // 76 and the CR
    for (const QByteArray &l : lines)
        EXPECT_LE(l.size(), 77);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(enc).replace("\r\n", "")), bytes);
    EXPECT_EQ(Base64Satirli(QByteArray()), QByteArray());
}

TEST(MailKurallari, HeaderTexts)
{
    const QDateTime yerel(QDate(2026, 12, 5), QTime(14, 3, 9), QTimeZone(3 * 3600));
    EXPECT_EQ(MakeDateHeader(yerel), u"Sat, 5 Dec 2026 14:03:09 +0300"_s);
    const QDateTime bati(QDate(2026, 1, 11), QTime(1, 2, 3), QTimeZone(-(4 * 3600 + 30 * 60)));
    EXPECT_EQ(MakeDateHeader(bati), u"Sun, 11 Jan 2026 01:02:03 -0430"_s);

    const QString id =
        MakeMessageId(QDateTime(QDate(2026, 12, 5), QTime(11, 3, 9, 7), QTimeZone(0)), u"pc1"_s);
    EXPECT_TRUE(id.startsWith(u"20261205110309007."_s)) << id.toStdString();
    EXPECT_TRUE(id.endsWith(u"@pc1"_s));
    EXPECT_EQ(id.size(), 18 + 20 + 4);

    EXPECT_EQ(EncodeDisplayName(u"Okul"_s, false), u"Okul"_s);
    EXPECT_EQ(EncodeDisplayName(u"A \"B\""_s, true), u"\"A \\\"B\\\"\""_s);
    const QString konu = u"Ayşe Örnek'in YGS Sınav Sonucu — uzun bir konu satırı, ikinci parça için"_s;
    const QString kodlu = EncodeDisplayName(konu, true);
    QString geri;
    for (const QString &parca : kodlu.split(u"\r\n\t"_s)) {
        ASSERT_TRUE(parca.startsWith(u"=?UTF-8?B?"_s) && parca.endsWith(u"?="_s)) << parca.toStdString();
        geri += QString::fromUtf8(QByteArray::fromBase64(parca.mid(10, parca.size() - 12).toLatin1()));
    }
    EXPECT_EQ(geri, konu);
    EXPECT_FALSE(kodlu.contains(u'\n') && !kodlu.contains(u"\r\n\t"_s));

    EXPECT_EQ(GetContentType(u"/tmp/kart.pdf"_s, u"application/octet-stream"_s), u"application/pdf"_s);
    EXPECT_EQ(GetContentType(u"/tmp/kart"_s, u"x/y"_s), u"x/y"_s);
    EXPECT_EQ(GetContentType(u"/tmp/kart.qqqzz"_s, u"x/y"_s), u"x/y"_s);
}

TEST(MailKurallari, NamesAndEcho)
{
    EXPECT_EQ(GetIPAddress(u" 127.0.0.1 "_s), u"127.0.0.1"_s);
    EXPECT_EQ(GetIPAddress(u"localhost"_s), u"127.0.0.1"_s);
    EXPECT_FALSE(GetIPHost().isEmpty());
    EXPECT_FALSE(Ping(QString()));
    // The echo test answers only where the system allows unprivileged ICMP sockets.
    const int s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    const bool izinli = s >= 0;
    if (s >= 0)
        ::close(s);
    PingSonucu sonuc;
    EXPECT_EQ(Ping(u"127.0.0.1"_s, &sonuc), izinli);
    if (izinli) {
        EXPECT_EQ(sonuc.adres, u"127.0.0.1"_s);
        EXPECT_TRUE(sonuc.veriAyni);
    }
}
