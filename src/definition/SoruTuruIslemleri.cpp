/*
 * Lists, saves and deletes question types in the SoruTurleri table. SoruTuruKaydet decides between
 * changing a row and adding one and reports a Sonuc, which Mesaj turns into the text for the user.
 */
#include "definition/SoruTuruIslemleri.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"

using namespace Qt::StringLiterals;

namespace SoruTuruIslemleri {

QList<SoruTuru> SoruTurleriniOku(Db &ana)
{
    QList<SoruTuru> list;
    const DbRows rows =
        ana.query(u"SELECT SoruTurID, SoruTurKod, SoruTurAd FROM SoruTurleri ORDER BY SoruTurID"_s);
    for (const DbRow &r : rows)
        list.append({int(CDbl(INFRA::N_TVAL(r[u"SoruTurID"]).toString())), INFRA::N_NULL(r[u"SoruTurKod"]),
                     INFRA::N_NULL(r[u"SoruTurAd"])});
    return list;
}

bool SoruTuruSil(Db &ana, int id)
{
    return ana.exec(u"DELETE FROM SoruTurleri WHERE SoruTurID = ?"_s, {id});
}

bool TumSoruTurleriniSil(Db &ana)
{
    return ana.exec(u"DELETE FROM SoruTurleri"_s);
}

// The checks run in the order code, name, duplicate name, and the first that fails decides the
// result. Codes may repeat; only names must be unique.
Sonuc SoruTuruKaydet(Db &ana, int &id, const QString &kod, const QString &ad)
{
    const QString k = kod.trimmed();
    const QString a = ad.trimmed();
    if (k.isEmpty())
        return Sonuc::KodBos;
    if (a.isEmpty())
        return Sonuc::AdBos;
    // Names are unique without regard to letter case; blanks around a stored name do not count.
    if (ana.scalar(
               u"SELECT SoruTurID FROM SoruTurleri WHERE SoruTurID <> ? AND TRIM(SoruTurAd) = ? COLLATE TURKISH"_s,
               {id, a})
            .isValid())
        return Sonuc::AdVar;
    // An `id` of 0 is a new type. An `id` whose row is gone also counts as new, so the entry is
    // inserted again under a new number.
    const bool var =
        id != 0 && ana.scalar(u"SELECT SoruTurID FROM SoruTurleri WHERE SoruTurID = ?"_s, {id}).isValid();
    if (var)
        return ana.exec(u"UPDATE SoruTurleri SET SoruTurKod = ?, SoruTurAd = ? WHERE SoruTurID = ?"_s,
                        {k, a, id})
                   ? Sonuc::Tamam
                   : Sonuc::Hata;
    if (!ana.exec(u"INSERT INTO SoruTurleri (SoruTurKod, SoruTurAd) VALUES (?, ?)"_s, {k, a}))
        return Sonuc::Hata;
    // Handed back through the reference so that saving the same entry again updates this row and
    // does not add a second one.
    id = int(ana.lastInsertId());
    return Sonuc::Tamam;
}

QString Mesaj(Sonuc sonuc, const QString &ad)
{
    // `ad` appears only in the duplicate-name text; success gives an empty string.
    switch (sonuc) {
    case Sonuc::KodBos: return u"Lütfen Soru Türü Kodunu giriniz!"_s;
    case Sonuc::AdBos: return u"Lütfen Soru Türü Adını giriniz!"_s;
    case Sonuc::AdVar:
        return ad + u" Soru Türü Adı Daha Önce Girilmiştir. Lütfen Soru Türü Adını Tekrar Giriniz!"_s;
    case Sonuc::Hata: return u"Soru türü kaydedilemedi!"_s;
    case Sonuc::Tamam: break;
    }
    return {};
}

} // namespace SoruTuruIslemleri
