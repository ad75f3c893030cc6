/*
 * Works on the raw bytes of one message, without changing them or keeping anything between calls.
 * One function walks the header lines up to the first blank line; the other cuts the message at
 * its boundary and hands back the parts in order. Both expect CRLF line ends and return an empty
 * result when they find nothing.
 */
#pragma once

// Reads back what a test server received: header values (RFC 2047 words decoded) and the
// decoded bodies of the MIME parts.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace MailCozumu {

// The value of a header (folded lines joined; encoded words decoded).
inline QString baslik(const QByteArray &mesaj, const QByteArray &ad)
{
    const qsizetype son = mesaj.indexOf("\r\n\r\n");
    const QList<QByteArray> satirlar = mesaj.left(son).split('\n');
    QByteArray deger;
    bool bulundu = false;
    for (QByteArray s : satirlar) {
        if (s.endsWith('\r'))
            s.chop(1);
        // Folded pieces are joined without a blank, so encoded words split over lines end up side
        // by side.
        if (bulundu && (s.startsWith('\t') || s.startsWith(' '))) {
            deger += s.trimmed();
            continue;
        }
        if (bulundu)
            break;
        // The colon is part of the comparison, so asking for "To" does not match "Topic:". Letter
        // case is ignored.
        if (s.toLower().startsWith(QByteArray(ad.toLower() + ':'))) {
            bulundu = true;
            deger = s.mid(ad.size() + 1).trimmed();
        }
    }
    QString sonuc;
    static const QRegularExpression kelime(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    const QString metin = QString::fromLatin1(deger);
    qsizetype konum = 0;
    auto it = kelime.globalMatch(metin);
    while (it.hasNext()) {
        const auto m = it.next();
        // Blanks around the text between encoded words are dropped, while text after the last word
        // is kept as it stands.
        sonuc += metin.mid(konum, m.capturedStart() - konum).trimmed();
        sonuc += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        konum = m.capturedEnd();
    }
    sonuc += metin.mid(konum);
    return sonuc;
}

struct Parca
{
    QByteArray basliklar;
    QByteArray govde; // decoded
};

inline QList<Parca> parcalar(const QByteArray &mesaj)
{
    static const QRegularExpression sinirRe(QStringLiteral("boundary=\"([^\"]+)\""));
    const auto m = sinirRe.match(QString::fromLatin1(mesaj));
    QList<Parca> sonuc;
    if (!m.hasMatch())
        return sonuc;
    const QByteArray sinir = "--" + m.captured(1).toLatin1();
    // The line break after the boundary is required, so the closing delimiter, which ends in "--",
    // never opens a part.
    qsizetype i = mesaj.indexOf(QByteArray(sinir + "\r\n"));
    while (i >= 0) {
        const qsizetype bas = i + sinir.size() + 2;
        const qsizetype son = mesaj.indexOf(QByteArray("\r\n" + sinir), bas);
        if (son < 0)
            break;
        const QByteArray parca = mesaj.mid(bas, son - bas);
        const qsizetype ayrim = parca.indexOf("\r\n\r\n");
        Parca p;
        p.basliklar = parca.left(ayrim);
        QByteArray govde = parca.mid(ayrim + 4);
        // The body is taken as base64 whatever its headers say; the line breaks go first.
        govde.replace("\r\n", "");
        p.govde = QByteArray::fromBase64(govde);
        sonuc << p;
        // Skipping the two bytes of CRLF lands on the delimiter that ended this part, as it may
        // also open the next one.
        i = mesaj.indexOf(QByteArray(sinir + "\r\n"), son + 2);
    }
    return sonuc;
}

} // namespace MailCozumu
