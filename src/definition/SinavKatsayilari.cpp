#include "definition/SinavKatsayilari.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/Schema.h"

using namespace Qt::StringLiterals;

namespace SinavKatsayilari {

namespace {

double sayi(const QVariant &v)
{
    return CDbl(INFRA::N_TVAL(v).toString());
}

} // namespace

KatsayiTablosu KatsayilariOku(Db &db)
{
    KatsayiTablosu t;
    const DbRows dersler = db.query(
        u"SELECT t.TestKod, d.DersID, d.DersKod FROM Testler t INNER JOIN Dersler d ON t.TestID = d.TestID"
        " WHERE d.UstDersID IS NULL ORDER BY t.TestID, d.DersID"_s);
    for (const DbRow &r : dersler)
        t.dersler.append(
            {int(sayi(r[u"DersID"])), INFRA::N_NULL(r[u"TestKod"]), INFRA::N_NULL(r[u"DersKod"])});
    const DbRows tipler = db.query(u"SELECT PuanTipID, PuanTipKod FROM PuanTipler ORDER BY PuanTipID"_s);
    for (const DbRow &r : tipler)
        t.puanTipleri.append({int(sayi(r[u"PuanTipID"])), INFRA::N_NULL(r[u"PuanTipKod"])});

    const DbRows degerler = db.query(u"SELECT PuanTipID, DersID, Deger FROM Katsayilar ORDER BY KatsayiID"_s);
    for (const DbRow &r : degerler) {
        const double deger = sayi(r[u"Deger"]);
        t.hucreler.insert({int(sayi(r[u"PuanTipID"])), int(sayi(r[u"DersID"]))},
                          deger == 0 ? QString() : numberText(deger));
    }
    return t;
}

bool KatsayilariKaydet(Db &db, const QList<Hucre> &hucreler, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            if (!db.exec(
                    u"DELETE FROM Katsayilar WHERE DersID IN (SELECT DersID FROM Dersler WHERE UstDersID IS "
                    "NOT NULL)"_s))
                return false;
            for (const Hucre &h : hucreler) {
                const double deger = sayi(h.metin);
                const QVariant id = db.scalar(
                    u"SELECT KatsayiID FROM Katsayilar WHERE DersID = ? AND PuanTipID = ? ORDER BY KatsayiID"_s,
                    {h.dersID, h.puanTipID});
                if (!db.ok())
                    return false;
                const bool ok =
                    id.isValid()
                        ? db.exec(u"UPDATE Katsayilar SET Deger = ? WHERE KatsayiID = ?"_s, {deger, id})
                        : db.exec(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (?, ?, ?)"_s,
                                  {h.puanTipID, h.dersID, deger});
                if (!ok)
                    return false;
            }
            return true;
        },
        sonuclarEskidi);
}

bool StandartKatsayilariYukle(Db &db, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            if (!db.exec(u"UPDATE Katsayilar SET Deger = 0"_s))
                return false;
            for (const Schema::StandardWeight &w : Schema::standardWeights()) {
                if (!db.exec(u"UPDATE Katsayilar SET Deger = ? WHERE PuanTipID = ? AND DersID = ?"_s,
                             {w.Deger, w.PuanTipID, w.DersID}))
                    return false;
            }
            return true;
        },
        sonuclarEskidi);
}

} // namespace SinavKatsayilari
