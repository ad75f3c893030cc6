/*
 * Checks, looks up and formats what sending mail needs. The checks build on each other: an e-mail
 * address needs a valid domain, and a domain may be a dotted IPv4 address. Ping takes such an
 * address as it is and sends other names through GetIPAddress, which falls back to the computer's
 * own name from GetIPHost. The remaining functions turn text, bytes, dates and names into the
 * forms that SMTP and mail headers use.
 */
#include "messaging/MailKurallari.h"

#include "core/Cp1254.h"
#include "core/Format.h"

#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace MailKurallari {

namespace {

constexpr char kAlfabe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

bool ascii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 126)
            return false;
    }
    return true;
}

} // namespace

bool IsIPAddress(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!IsNumeric(parts[i]))
            return false;
        if (CDbl(parts[i]) > (i == 0 ? 239 : 255))
            return false;
    }
    return true;
}

namespace {

bool asciiHarf(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A label of a host name: 1 to 63 letters, digits and hyphens, neither first nor last a hyphen.
bool etiketGecerli(QStringView etiket)
{
    if (etiket.isEmpty() || etiket.size() > 63 || etiket.front() == u'-' || etiket.back() == u'-')
        return false;
    for (const QChar c : etiket) {
        if (!asciiHarf(c) && !(c >= u'0' && c <= u'9') && c != u'-')
            return false;
    }
    return true;
}

// A top-level name: letters only (two or more), or an internationalised one in its "xn--" form.
bool ustAlanGecerli(QStringView ad)
{
    if (ad.startsWith(u"xn--", Qt::CaseInsensitive))
        return ad.size() > 4;
    if (ad.size() < 2)
        return false;
    return std::all_of(ad.begin(), ad.end(), asciiHarf);
}

} // namespace

bool IsValidDomain(const QString &text)
{
    QString d = text.trimmed();
    if (d.isEmpty())
        return false;
    if (IsIPAddress(d))
        return true;
    // A fully qualified name may end in the root's dot.
    if (d.endsWith(u'.'))
        d.chop(1);
    // A name in a language's own letters is judged in the form the name system carries it.
    if (!ascii(d)) {
        d = QString::fromLatin1(QUrl::toAce(d));
        if (d.isEmpty())
            return false;
    }
    if (d.size() > 253)
        return false;
    const QStringList etiketler = d.split(u'.');
    if (etiketler.size() < 2)
        return false;
    for (const QString &e : etiketler) {
        if (!etiketGecerli(e))
            return false;
    }
    return ustAlanGecerli(etiketler.last());
}

bool IsValidEmailAddress(const QString &address)
{
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == u' ' || u == u'<' || u == u'>'
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    }
    const QStringList parts = address.split(u'@');
    return parts.size() == 2 && !parts[0].isEmpty() && IsValidDomain(parts[1]);
}

QString GetIPHost()
{
    char buffer[256] = {};
    // The last byte is held back and stays zero, so the text is terminated even if a long name is
    // cut.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(buffer);
}

QString GetIPAddress(const QString &hostName)
{
    QString name = hostName.trimmed();
    if (name.isEmpty())
        name = GetIPHost();
    if (name.isEmpty() || name.contains(QChar(0)))
        return QString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &list) != 0 || !list)
        return QString();
    QString result;
    for (addrinfo *a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *sin = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text))
            result = QString::fromLatin1(text);
        break;
    }
    freeaddrinfo(list);
    return result;
}

namespace {

// The Internet checksum: 16-bit words, high byte first, are added, carries are folded back in and
// the sum is inverted. The bytes 08 00 alone give 0x0800 and so 0xF7FF; a last odd byte counts as
// the high half of a word.
quint16 saglama(const unsigned char *data, size_t size)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += quint32(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

} // namespace

bool Ping(const QString &address, PingSonucu *sonuc)
{
    const QString hedef = IsIPAddress(address) ? address : GetIPAddress(address);
    // The test for an empty address is needed although hedef may be filled, because GetIPAddress
    // puts the computer's own address in place of an empty name.
    if (address.trimmed().isEmpty() || hedef.isEmpty())
        return false;
    in_addr ip{};
    if (inet_pton(AF_INET, hedef.toLatin1().constData(), &ip) != 1)
        return false;
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s < 0)
        return false; // unprivileged ICMP sockets are not allowed for this user
    unsigned char paket[8 + 32] = {};
    paket[0] = 8; // echo request
    for (int i = 8; i < int(sizeof paket); ++i)
        paket[i] = static_cast<unsigned char>(QRandomGenerator::global()->bounded(1, 256));
    // The checksum field, bytes 2 and 3, must still be zero while saglama runs; the result is
    // filled in afterwards, high byte first.
    const quint16 cs = saglama(paket, sizeof paket);
    paket[2] = static_cast<unsigned char>(cs >> 8);
    paket[3] = static_cast<unsigned char>(cs & 0xff);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = ip;
    const auto basla = std::chrono::steady_clock::now();
    bool ok = false;
    if (::sendto(s, paket, sizeof paket, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to)
        == ssize_t(sizeof paket)) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 255) == 1) {
            unsigned char yanit[278] = {};
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            const ssize_t n =
                ::recvfrom(s, yanit, sizeof yanit, 0, reinterpret_cast<sockaddr *>(&from), &fromLen);
            // On Linux this kind of socket delivers the ICMP message without an IP header, so byte
            // 0 is its type, 0 for an echo reply, and the payload begins at byte 8.
            if (n >= 8 && yanit[0] == 0 && from.sin_addr.s_addr == ip.s_addr) {
                ok = true;
                if (sonuc) {
                    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - basla)
                                        .count();
                    sonuc->sure = QString::number(ms);
                    sonuc->adres = hedef;
                    sonuc->boyut = QString::number(n - 8) + u" bytes"_s;
                    sonuc->veriAyni = n - 8 == 32 && std::memcmp(yanit + 8, paket + 8, 32) == 0;
                }
            }
        }
    }
    ::close(s);
    return ok;
}

// Doubles a leading dot, because SMTP takes a line with a single dot as the end of the message,
// and breaks up lines above 998 characters. CRLF is looked for before a lone CR; text with neither
// is handled as one line, and its pieces are joined with CRLF.
QString PrepareMessageText(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString ayrac;
    if (text.contains(u"\r\n"_s))
        ayrac = u"\r\n"_s;
    else if (text.contains(u'\r'))
        ayrac = u"\r"_s;
    const QString kirilim = ayrac.isEmpty() ? u"\r\n"_s : ayrac;
    QStringList lines = ayrac.isEmpty() ? QStringList{text} : text.split(ayrac);
    for (QString &line : lines) {
        if (line.startsWith(u'.'))
            line.prepend(u'.');
        if (line.size() <= 998)
            continue;
        QStringList parcalar;
        QString kalan = line;
        while (kalan.size() > 998) {
            // The blank stays at the end of its piece: one at index 990 gives a piece of 991
            // characters. Without a blank among the first 998 characters the cut is made at 998.
            const qsizetype bosluk = kalan.lastIndexOf(u' ', 997);
            const qsizetype boy = bosluk >= 0 ? bosluk + 1 : 998;
            parcalar << kalan.left(boy);
            kalan = kalan.mid(boy);
        }
        parcalar << kalan;
        line = parcalar.join(kirilim);
    }
    return lines.join(ayrac);
}

QByteArray Base64Satirli(const QByteArray &bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QByteArray out;
    // Each line of 76 characters adds two for CRLF, one in 38: 100 bytes give 136 characters, in
    // lines of 76 and 60, and 140 with the line ends.
    out.reserve(b64.size() + b64.size() / 38 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

// Takes groups of four characters. "QQ==" gives the values 16 and 16, v = 0x410000 and k = 2, so
// one byte, "A", comes out. A character outside kAlfabe, a line break included, ends it with an
// empty result and *ok false, so the output of Base64Satirli cannot be passed in as it is.
QByteArray Base64Coz(const QString &text, bool *ok)
{
    QByteArray out;
    if (ok)
        *ok = false;
    qsizetype i = 0;
    while (i < text.size()) {
        int degerler[4] = {};
        int k = 0;
        bool bitti = false;
        for (int j = 0; j < 4 && i < text.size(); ++j, ++i) {
            const QChar c = text.at(i);
            // Zero is kept out because strchr would match it with the end of kAlfabe.
            const char *p =
                c.unicode() < 128 && c.unicode() > 0 ? std::strchr(kAlfabe, char(c.unicode())) : nullptr;
            if (!p)
                return QByteArray();
            if (*p == '=') {
                bitti = true;
                continue;
            }
            if (!bitti)
                degerler[k++] = int(p - kAlfabe);
        }
        const quint32 v = quint32(degerler[0] << 18 | degerler[1] << 12 | degerler[2] << 6 | degerler[3]);
        for (int b = 0; b < k - 1; ++b)
            out += char((v >> (16 - 8 * b)) & 0xff);
    }
    if (ok)
        *ok = true;
    return out;
}

QString DecodeBase64String(const QString &text)
{
    return Cp1254::decode(Base64Coz(text));
}

QString MakeDateHeader(const QDateTime &local)
{
    // Fixed English names, since the header must not follow the computer's language. The date must
    // be valid: dayOfWeek() then gives 1 to 7, and otherwise 0, which has no entry.
    static const char *const gunler[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const aylar[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = local.date();
    const QTime t = local.time();
    // Minutes east of UTC; the sign is set apart so that the division works on a positive number:
    // -210 gives -0330 and 180 gives +0300.
    const int fark = local.offsetFromUtc() / 60;
    const int mutlak = fark < 0 ? -fark : fark;
    const QString bolge = (fark < 0 ? u"-"_s : u"+"_s) + QString::number(mutlak / 60).rightJustified(2, u'0')
                          + QString::number(mutlak % 60).rightJustified(2, u'0');
    return QString::fromLatin1(gunler[d.dayOfWeek() - 1]) + u", "_s + QString::number(d.day()) + u' '
           + QString::fromLatin1(aylar[d.month() - 1]) + u' ' + QString::number(d.year()) + u' '
           + t.toString(u"HH:mm:ss"_s) + u' ' + bolge;
}

QString MakeMessageId(const QDateTime &utc, const QString &host)
{
    QString rastgele;
    for (int i = 0; i < 20; ++i)
        rastgele += QChar::fromLatin1(kAlfabe[QRandomGenerator::global()->bounded(61)]);
    return utc.toString(u"yyyyMMddHHmmsszzz"_s) + u'.' + rastgele + u'@'
           + (host.isEmpty() ? u"localhost"_s : host);
}

QString EncodeDisplayName(const QString &name, bool quote)
{
    if (ascii(name)) {
        if (!quote)
            return name;
        QString q = name;
        q.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
        return u'"' + q + u'"';
    }
    QStringList parcalar;
    qsizetype i = 0;
    while (i < name.size()) {
        qsizetype boy = std::min<qsizetype>(42, name.size() - i);
        // A surrogate pair is one character, so the cut moves back by one rather than leave half
        // of it in each encoded word.
        if (i + boy < name.size() && name.at(i + boy - 1).isHighSurrogate())
            --boy;
        parcalar << u"=?UTF-8?B?"_s + QString::fromLatin1(name.mid(i, boy).toUtf8().toBase64()) + u"?="_s;
        i += boy;
    }
    return parcalar.join(u"\r\n\t"_s);
}

// Judges by the extension alone, without opening the file: rapor.pdf is asked as x.pdf, and
// arsiv.tar.gz as x.gz. An unknown extension or a name without a dot gives strDefault.
QString GetContentType(const QString &file, const QString &strDefault)
{
    const qsizetype nokta = file.lastIndexOf(u'.');
    if (nokta < 0)
        return strDefault;
    static const QMimeDatabase db;
    const QMimeType t = db.mimeTypeForFile(u"x"_s + file.mid(nokta), QMimeDatabase::MatchExtension);
    if (!t.isValid() || t.isDefault())
        return strDefault;
    return t.name();
}

} // namespace MailKurallari
