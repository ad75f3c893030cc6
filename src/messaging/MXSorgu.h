#pragma once

// The preferred mail exchanger of a domain: one MX query through the system resolver, the
// reply read with the resolver library's parser. The resolver is a seam, so tests answer
// the queries themselves and never reach the network.

#include <QByteArray>
#include <QList>
#include <QString>

namespace MXSorgu {

class Cozucu
{
public:
    virtual ~Cozucu() = default;
    // The number of DNS servers the system knows.
    virtual int sunucuSayisi() = 0;
    // The computer's own domain ("" when it has none).
    virtual QString yerelAlan() = 0;
    // The raw reply to an MX question for `alan`. An empty reply with `*cevapsiz` false means
    // the name has no such record; `*cevapsiz` true means no reply came (5 s).
    virtual QByteArray sor(const QString &alan, bool *cevapsiz) = 0;
};

// nullptr puts the system resolver back.
void setCozucu(Cozucu *cozucu);

struct MXKaydi
{
    QString ad;
    int tercih = 0;
};

struct Sonuc
{
    QString sunucu;          // the preferred exchanger; "" when none
    QList<MXKaydi> kayitlar; // every MX answer of the last reply, by preference
    QString hata;            // the error's text ("No Valid Domain Specified", ...); "" without one
};

// Queries `alan` (the local domain when empty). A name under the computer's registered domain
// (its last two labels) that has no answer is asked again without its first label.
Sonuc QueryMailExchanger(const QString &alan);

// Reads the MX answers of a reply: the first of the lowest preference wins; a malformed reply
// (a broken name, a pointer loop, a cut record) gives "".
Sonuc ReadMxAnswers(const QByteArray &reply);

} // namespace MXSorgu
