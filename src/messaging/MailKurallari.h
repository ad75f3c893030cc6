#pragma once

// The rules the mail sender applies to what it is given: IPv4 and domain tests, the e-mail
// address test (which also refuses anything that could add a header line), host resolution,
// the echo test, the preparation of a message body, Base64 both ways and the header texts
// (date, message id, encoded display names and subjects).

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace MailKurallari {

// Four numeric parts; the first at most 239, the others at most 255 (no lower bound).
bool IsIPAddress(const QString &text);
// Trimmed, judged by its form alone (no list of names, which new top-level names outgrow): an
// IPv4 address, or a host name of two labels or more, at most 253 characters (a closing dot
// allowed), each label 1 to 63 letters, digits and hyphens with no hyphen first or last, the
// last label letters only (two or more) or an "xn--" name. A name in a language's own letters
// ("örnek.com.tr") is judged in its "xn--" form.
bool IsValidDomain(const QString &text);
// Exactly one at sign, something before it and a valid domain after it; the part before it is not
// examined further. An address with a blank, "<", ">", a line break or any other control
// character is refused, so no address can add a header line or an SMTP command.
bool IsValidEmailAddress(const QString &address);

// The first IPv4 address of a host name in dotted form; "" when it does not resolve. An empty
// name asks for the local computer.
QString GetIPAddress(const QString &hostName);
// The local computer's name.
QString GetIPHost();
// One ICMP echo over an unprivileged ICMP socket (255 ms); false when the system refuses
// such sockets, the host does not resolve or no matching reply comes.
struct PingSonucu
{
    QString adres;
    QString sure;
    QString boyut;
    bool veriAyni = false;
};
bool Ping(const QString &address, PingSonucu *sonuc = nullptr);

// Lines beginning with "." get a second one; lines over 998 characters are cut at the last
// blank at or before 998 (or at 998); the text's own break (CR LF, else CR) is kept.
QString PrepareMessageText(const QString &text);

// Standard Base64 with CR LF after every 76 characters and at the end.
QByteArray Base64Satirli(const QByteArray &bytes);
// Strict Base64: any character outside the alphabet (line breaks included) gives "".
// The bytes are read as Windows-1254 text.
QString DecodeBase64String(const QString &text);
QByteArray Base64Coz(const QString &text, bool *ok = nullptr);

// "Sat, 5 Dec 2026 14:03:09 +0300" for a local time.
QString MakeDateHeader(const QDateTime &local);
// "<utc digits>.<20 random Base64 characters>@<host>".
QString MakeMessageId(const QDateTime &utc, const QString &host);
// A text for a header: plain ASCII as it is (in double quotes when asked), anything else as
// RFC 2047 UTF-8 Base64 words joined by CR LF and a tab.
QString EncodeDisplayName(const QString &name, bool quote);
// The content type of a file by its extension; strDefault without one or when unknown.
QString GetContentType(const QString &file, const QString &strDefault);

} // namespace MailKurallari
