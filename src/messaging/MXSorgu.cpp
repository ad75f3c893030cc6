/*
 * Finds the mail servers of a domain by asking DNS for its MX records. QueryMailExchanger takes
 * the resolver from cozucu(), checks that there are servers and a usable name, sends the question
 * and hands a reply with answers to ReadMxAnswers. A reply without answers may lead to another
 * question one label up. Errors come back as text in Sonuc.hata, while a name without a mail
 * server gives an empty Sonuc with no error text.
 */
#include "messaging/MXSorgu.h"

#include "messaging/MailKurallari.h"

#include <QStringList>

#include <algorithm>
#include <arpa/nameser.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>

using namespace Qt::StringLiterals;

namespace MXSorgu {

namespace {

class SistemCozucu final : public Cozucu
{
public:
    int sunucuSayisi() override
    {
        struct __res_state st = {};
        if (res_ninit(&st) != 0)
            return 0;
        const int n = st.nscount;
        res_nclose(&st);
        return n;
    }

    // The first search domain wins; without one the host name after its first dot is used, so
    // pc1.lab.example gives lab.example and a name without a dot gives nothing.
    QString yerelAlan() override
    {
        struct __res_state st = {};
        QString alan;
        if (res_ninit(&st) == 0) {
            if (st.dnsrch[0])
                alan = QString::fromUtf8(st.dnsrch[0]);
            res_nclose(&st);
        }
        if (alan.isEmpty()) {
            const QString host = MailKurallari::GetIPHost();
            const qsizetype nokta = host.indexOf(u'.');
            if (nokta >= 0)
                alan = host.mid(nokta + 1);
        }
        return alan;
    }

    QByteArray sor(const QString &alan, bool *cevapsiz) override
    {
        *cevapsiz = true;
        struct __res_state st = {};
        if (res_ninit(&st) != 0)
            return QByteArray();
        st.retrans = 5;
        st.retry = 1;
        unsigned char cevap[4096];
        const int n = res_nquery(&st, alan.toUtf8().constData(), ns_c_in, ns_t_mx, cevap, sizeof cevap);
        const int hataKodu = st.res_h_errno;
        res_nclose(&st);
        if (n < 0) {
            // A name without such records is an answer, not a failure.
            *cevapsiz = !(hataKodu == HOST_NOT_FOUND || hataKodu == NO_DATA);
            return QByteArray();
        }
        *cevapsiz = false;
        // The length reported can exceed the buffer when the reply was cut, so the copy is limited
        // to what cevap holds.
        return QByteArray(reinterpret_cast<const char *>(cevap), std::min<int>(n, sizeof cevap));
    }
};

// Borrowed, not owned: a resolver set here must outlive its use or be replaced with nullptr first.
Cozucu *g_cozucu = nullptr;

Cozucu &cozucu()
{
    static SistemCozucu sistem;
    return g_cozucu ? *g_cozucu : sistem;
}

// A DNS header has 12 bytes, with the answer count in bytes 6 and 7, high byte first: 0 and 2 give
// 2.
int cevapSayisi(const QByteArray &reply)
{
    if (reply.size() < 12)
        return 0;
    return (static_cast<unsigned char>(reply[6]) << 8) | static_cast<unsigned char>(reply[7]);
}

QString kayitliAlan(const QString &yerel)
{
    const QStringList parcalar = yerel.split(u'.', Qt::SkipEmptyParts);
    if (parcalar.size() <= 2)
        return parcalar.join(u'.');
    return parcalar.mid(parcalar.size() - 2).join(u'.');
}

} // namespace

void setCozucu(Cozucu *c)
{
    g_cozucu = c;
}

Sonuc ReadMxAnswers(const QByteArray &reply)
{
    Sonuc s;
    ns_msg msg;
    const auto *base = reinterpret_cast<const unsigned char *>(reply.constData());
    if (ns_initparse(base, int(reply.size()), &msg) < 0)
        return s;
    const int n = ns_msg_count(msg, ns_s_an);
    int enIyi = -1;
    for (int i = 0; i < n; ++i) {
        ns_rr rr;
        if (ns_parserr(&msg, ns_s_an, i, &rr) < 0)
            return Sonuc();
        if (ns_rr_type(rr) != ns_t_mx)
            break;
        if (ns_rr_rdlen(rr) < 3)
            return Sonuc();
        const unsigned char *rdata = ns_rr_rdata(rr);
        const int tercih = int(ns_get16(rdata));
        char ad[NS_MAXDNAME];
        // The name may point back into the message, so its start and end are passed too; a broken
        // name also discards the records read before it.
        if (ns_name_uncompress(ns_msg_base(msg), ns_msg_end(msg), rdata + 2, ad, sizeof ad) < 0)
            return Sonuc();
        const QString isim = QString::fromUtf8(ad).trimmed();
        if (isim.isEmpty())
            continue;
        s.kayitlar.append({isim, tercih});
        // Strictly lower, so the first of equals stays: 20 a, 10 b, 10 c gives b, and the stable
        // sort below lists b, c, a.
        if (enIyi < 0 || tercih < enIyi) {
            enIyi = tercih;
            s.sunucu = isim;
        }
    }
    std::stable_sort(s.kayitlar.begin(), s.kayitlar.end(),
                     [](const MXKaydi &a, const MXKaydi &b) { return a.tercih < b.tercih; });
    return s;
}

Sonuc QueryMailExchanger(const QString &alanVerilen)
{
    Cozucu &c = cozucu();
    if (c.sunucuSayisi() <= 0)
        return {{}, {}, u"No DNS entries found, MX Query cannot contine."_s};
    const QString yerel = c.yerelAlan();
    const QString kayitli = kayitliAlan(yerel);
    QString alan = alanVerilen.isEmpty() ? yerel : alanVerilen;
    // With the local domain lab.example.com, kayitli is example.com. It stands at index 4 of
    // lab.example.com, which is cut to example.com; there the index is 0 and the search ends. Each
    // further round has one label less, so the loop ends.
    for (;;) {
        if (alan.size() < 5)
            return {{}, {}, u"No Valid Domain Specified"_s};
        bool cevapsiz = false;
        const QByteArray reply = c.sor(alan, &cevapsiz);
        if (cevapsiz)
            return {{}, {}, u"Problem receiving MX query"_s};
        if (cevapSayisi(reply) > 0)
            return ReadMxAnswers(reply);
        // No answer: a name under the registered domain is asked again one level up.
        if (kayitli.isEmpty() || alan.indexOf(kayitli) <= 0)
            return Sonuc();
        const qsizetype nokta = alan.indexOf(u'.');
        if (nokta < 0)
            return Sonuc();
        alan = alan.mid(nokta + 1);
    }
}

} // namespace MXSorgu
