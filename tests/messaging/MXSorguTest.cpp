// The MX lookup against a resolver the test answers itself.

#include "messaging/MXSorgu.h"
#include "messaging/clsSendMAilTLS.h"

#include <QMap>
#include <cstring>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each label becomes a length byte followed by its letters, so "example.org" gives 7, example, 3,
// org: 12 bytes. No closing zero is added; the caller appends either that or a pointer.
QByteArray etiketler(const QString &ad)
{
    QByteArray out;
    for (const QString &e : ad.split(u'.', Qt::SkipEmptyParts))
        out += char(e.size()) + e.toLatin1();
    return out;
}

// Numbers in a DNS message go high byte first: 0xc00c gives the bytes c0 and 0c.
QByteArray u16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xff)) + char(v & 0xff);
}

struct Cevap
{
    int tercih;
    QByteArray ad; // the exchanger's name as it stands in the reply
};

// A reply to an MX question for `alan`, the answers' owner names pointing at the question.
QByteArray yanit(const QString &alan, const QList<Cevap> &cevaplar)
{
    // The header takes 12 bytes: id, flags, then the question, answer, authority and additional
    // counts. The question's name therefore starts at offset 12, which the pointer 0xc00c in the
    // answers and in altAd relies on.
    QByteArray m = u16(0x11df) + u16(0x8180) + u16(1) + u16(int(cevaplar.size())) + u16(0) + u16(0);
    m += etiketler(alan) + '\0' + u16(15) + u16(1);
    for (const Cevap &c : cevaplar) {
        const QByteArray rdata = u16(c.tercih) + c.ad;
        // The time to live is one 32-bit field, written as the halves 0 and 300. The length covers
        // preference and name together: 2 + 6 = 8 for altAd("mx1").
        m += u16(0xc00c) + u16(15) + u16(1) + u16(0) + u16(300) + u16(int(rdata.size())) + rdata;
    }
    return m;
}

// "mx1" followed by a pointer to the question's name.
QByteArray altAd(const char *etiket)
{
    return char(std::strlen(etiket)) + QByteArray(etiket) + u16(0xc00c);
}

class SahteCozucu final : public MXSorgu::Cozucu
{
public:
    int sunucuSayisi() override { return sunucular; }
    QString yerelAlan() override { return yerel; }
    QByteArray sor(const QString &alan, bool *cevapsiz) override
    {
        // Noted before the reply is looked up, so names without a scripted reply show in the order
        // too.
        sorulan << alan;
        *cevapsiz = false;
        // A name without a script gets a well-formed reply with zero answers, which is different
        // from a server that stays silent.
        return yanitlar.value(alan, yanit(alan, {}));
    }
    int sunucular = 1;
    QString yerel = u"example.com"_s;
    QMap<QString, QByteArray> yanitlar;
    QStringList sorulan;
};

class MXSorguTest : public ::testing::Test
{
protected:
    // The address handed over is that of a fixture member, so TearDown takes it back before the
    // member is destroyed.
    void SetUp() override { MXSorgu::setCozucu(&cozucu); }
    void TearDown() override { MXSorgu::setCozucu(nullptr); }
    SahteCozucu cozucu;
};

} // namespace

TEST_F(MXSorguTest, ThePreferredExchanger)
{
    struct Durum
    {
        const char *ad;
        QList<Cevap> cevaplar;
        QString beklenen;
    };
    // The replies are raw bytes, so broken names can stand beside good ones. The last case points
    // at offset 1023 in a reply of 45 bytes.
    const Durum durumlar[] = {
        {"lower preference wins", {{20, altAd("mx1")}, {10, altAd("mx2")}}, u"mx2.example.org"_s},
        {"equal preference, first wins", {{10, altAd("mx1")}, {10, altAd("mx2")}}, u"mx1.example.org"_s},
        {"uncompressed names", {{5, etiketler(u"posta.example.net"_s) + '\0'}}, u"posta.example.net"_s},
        {"pointer loop", {{10, u16(0xc000 | 0x2b)}}, QString()},
        {"pointer out of the reply", {{10, u16(0xc000 | 0x3ff)}}, QString()},
    };
    for (const Durum &d : durumlar) {
        cozucu.yanitlar[u"example.org"_s] = yanit(u"example.org"_s, d.cevaplar);
        const MXSorgu::Sonuc s = MXSorgu::QueryMailExchanger(u"example.org"_s);
        EXPECT_EQ(s.sunucu, d.beklenen) << d.ad;
        // The two broken names leave the error text empty as well: they count as no exchanger
        // found.
        EXPECT_TRUE(s.hata.isEmpty()) << d.ad;
    }
    // The pointer-loop reply: the exchanger name points at its own first byte (offset 0x2b).
    const QByteArray r = yanit(u"example.org"_s, {{10, u16(0xc000 | 0x2b)}});
    // Offset 0x2b is 43: 12 bytes of header, 17 of question, 12 of fixed answer fields and 2 of
    // preference. If yanit or the domain changes, this fails rather than letting the loop case
    // point elsewhere unnoticed.
    ASSERT_EQ(static_cast<unsigned char>(r[0x2b]), 0xc0);

    // A reply cut inside a record gives nothing.
    cozucu.yanitlar[u"example.org"_s] = yanit(u"example.org"_s, {{10, altAd("mx1")}}).chopped(3);
    // The record still announces 8 bytes of data, but only 5 are left.
    EXPECT_EQ(MXSorgu::QueryMailExchanger(u"example.org"_s).sunucu, QString());
}

TEST_F(MXSorguTest, ParentDomainsAndErrors)
{
    cozucu.yanitlar[u"example.com"_s] = yanit(u"example.com"_s, {{10, altAd("mx")}});
    // a.example.com has no script, so its empty reply makes the lookup try the parent, which lies
    // within the local domain example.com.
    EXPECT_EQ(MXSorgu::QueryMailExchanger(u"a.example.com"_s).sunucu, u"mx.example.com"_s);
    EXPECT_EQ(cozucu.sorulan, (QStringList{u"a.example.com"_s, u"example.com"_s}));

    // The registered domain itself without an answer: nothing more is asked.
    cozucu.yanitlar.clear();
    cozucu.sorulan.clear();
    EXPECT_EQ(MXSorgu::QueryMailExchanger(u"b.a.example.com"_s).sunucu, QString());
    EXPECT_EQ(cozucu.sorulan, (QStringList{u"b.a.example.com"_s, u"a.example.com"_s, u"example.com"_s}));

    // Outside the registered domain there is no second question.
    cozucu.sorulan.clear();
    EXPECT_EQ(MXSorgu::QueryMailExchanger(u"a.example.org"_s).sunucu, QString());
    EXPECT_EQ(cozucu.sorulan, QStringList{u"a.example.org"_s});

    EXPECT_EQ(MXSorgu::QueryMailExchanger(u"a.co"_s).hata, u"No Valid Domain Specified"_s);
    cozucu.sorulan.clear();
    // The result is dropped; what counts is which name was asked.
    MXSorgu::QueryMailExchanger(QString());
    EXPECT_EQ(cozucu.sorulan, QStringList{u"example.com"_s}); // the local domain

    // This comes last because the count stays zero for the rest of the test.
    cozucu.sunucular = 0;
    EXPECT_EQ(MXSorgu::QueryMailExchanger(u"example.com"_s).hata,
              u"No DNS entries found, MX Query cannot contine."_s);
}

TEST_F(MXSorguTest, TheSenderReportsItsQueriesAsStatus)
{
    clsSendMAilTLS gonderici;
    QStringList durumlar;
    QObject::connect(&gonderici, &clsSendMAilTLS::Status, [&](const QString &s) { durumlar << s; });
    cozucu.yanitlar[u"example.org"_s] = yanit(u"example.org"_s, {{10, altAd("mx1")}});
    EXPECT_EQ(gonderici.MXQuery(u" example.org "_s), u"mx1.example.org"_s);
    EXPECT_EQ(gonderici.MXQuery(u"a.co"_s), QString());
    // A query that succeeds reports once, with the blanks around the domain gone; one that fails
    // adds its error text as a second status.
    EXPECT_EQ(durumlar,
              (QStringList{u"Performing MX Query, Domain: example.org"_s,
                           u"Performing MX Query, Domain: a.co"_s, u"No Valid Domain Specified"_s}));
}
