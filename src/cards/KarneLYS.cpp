#include "cards/KarneLYS.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"

using namespace Qt::StringLiterals;

namespace Karne {

namespace {

QString ad(const QString &kok, int n)
{
    return kok + QString::number(n);
}

double sayi(const QVariant &v)
{
    return CDbl(INFRA::N_TVAL(v).toString());
}

QString birlesik(double duz, double acikUclu)
{
    return numberText(duz) + u'+' + numberText(acikUclu);
}

KarneTuru lysTuru(const QList<SutunTanimi> &sutunlar)
{
    KarneTuru t;
    t.sutunlar = sutunlar;
    t.puanTipleri = lysPuanTipleri();
    t.iptal = IptalKurali::AralikIcinde;
    t.konuTablosu = false;
    return t;
}

// The topic table of both LYS cards: topics of a blank subject hide, the net is kept unrounded.
KarneTuru lysKonuTuru(const QList<SutunTanimi> &sutunlar)
{
    KarneTuru t = lysTuru(sutunlar);
    t.konuTablosu = true;
    t.konuEtiketi = KonuEtiketi::DersKodu;
    t.bosDersKonulariGizlenir = true;
    t.konuNetiYuvarlanir = false;
    return t;
}

} // namespace

QList<SutunTanimi> lysTestSutunlari()
{
    QList<SutunTanimi> list;
    for (int d = 5; d <= 15; ++d)
        list.append({d, d});
    return list;
}

QList<SutunTanimi> lysDersSutunlari()
{
    QList<SutunTanimi> list;
    for (int d = 5; d <= 13; ++d)
        list.append({d, d});
    for (int d = 1401; d <= 1404; ++d)
        list.append({d, 14});
    list.append({15, 15});
    return list;
}

QList<int> lysPuanTipleri()
{
    QList<int> list;
    for (int t = 7; t <= 18; ++t)
        list.append(t);
    return list;
}

KarneTuru lysDuzTest()
{
    KarneTuru t = lysTuru(lysTestSutunlari());
    // Every booklet-1 key "I" or "İ" of a subject cancels a question, placed in the key or not.
    t.iptal = IptalKurali::TumSatirlar;
    return t;
}

KarneTuru lysDuzDers()
{
    return lysTuru(lysDersSutunlari());
}

KarneTuru lysKonuluTest()
{
    KarneTuru t = lysKonuTuru(lysTestSutunlari());
    // The first 165 shown topics are dealt.
    t.konuSiniri = KonuSiniri::Dagitmadan;
    t.enFazlaKonu = 165;
    return t;
}

KarneTuru lysKonuluDers()
{
    KarneTuru t = lysKonuTuru(lysDersSutunlari());
    // The blocks are sized on every shown topic, 156 print.
    t.konuSiniri = KonuSiniri::Basimda;
    t.enFazlaKonu = 156;
    return t;
}

void AcikUcluBirlestirme::uygula(Db &db, const KarneYapisi &yapi, int ogrenciId, AlanMetinleri &f)
{
    // The first open-ended row of each subject; none when the exam has no open-ended table.
    QHash<int, DbRow> acikUclu;
    if (db.tableExists(u"CevaplarAU"_s))
        db.forEach(u"SELECT DersID, Dogru, Yanlis, Bos FROM CevaplarAU WHERE OgrenciID = ? ORDER BY rowid"_s,
                   {ogrenciId}, [&](const DbRow &r) {
                       const int dersId = CInt(Val(INFRA::N_NULL(r.value(0))));
                       if (!acikUclu.contains(dersId))
                           acikUclu.insert(dersId, r);
                       return true;
                   });

    for (int c = 0; c < yapi.sutunlar.size(); ++c) {
        const DersSutunu &s = yapi.sutunlar[c];
        auto hucre = m_soruHucreleri.find(c);
        if (hucre == m_soruHucreleri.end())
            hucre =
                m_soruHucreleri.insert(c, s.sinavda ? QString::number(s.soruSayisi - s.iptal) : QString());
        const auto it = acikUclu.constFind(s.dersId);
        // A column without an answer row shows no counts, so nothing to split.
        const QString dogruAlani = ad(u"FldDogru"_s, c + 1);
        if (it != acikUclu.constEnd() && !f.value(dogruAlani).isEmpty()) {
            const double d = sayi(it->value(1));
            const double y = sayi(it->value(2));
            const double b = sayi(it->value(3));
            const double a = d + y + b;
            if (a >= 1) {
                f.insert(dogruAlani, birlesik(CDbl(f.value(dogruAlani)) - d, d));
                const QString yanlisAlani = ad(u"FldYanlis"_s, c + 1);
                f.insert(yanlisAlani, birlesik(CDbl(f.value(yanlisAlani)), y));
                const QString bosAlani = ad(u"FldBos"_s, c + 1);
                f.insert(bosAlani, birlesik(CDbl(f.value(bosAlani)), b));
                const double n = sayi(*hucre);
                if (n > 0)
                    *hucre = birlesik(n - a, a);
            }
        }
        f.insert(ad(u"FldSoru"_s, c + 1), *hucre);
    }
}

} // namespace Karne
