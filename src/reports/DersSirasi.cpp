/*
 * Builds the subject query of an exam type from a condition and an order key, and reads its rows
 * into a list. Filtre and Sira refer to the alias D, so a query using them must name the table so.
 */
#include "reports/DersSirasi.h"

#include "core/Db.h"
#include "core/INFRA.h"

using namespace Qt::StringLiterals;

namespace DersSirasi {

QString Filtre(bool yapraklar)
{
    // The NULL parents must be left out: NOT IN over a list holding a NULL matches no row.
    return yapraklar ? u"D.DersID NOT IN (SELECT UstDersID FROM Dersler WHERE UstDersID IS NOT NULL)"_s
                     : u"D.UstDersID IS NULL"_s;
}

QString Sira()
{
    // Subject 2 sorts as 200, just before its sub-subject 201.
    return u"CASE WHEN D.UstDersID IS NULL THEN D.DersID * 100 ELSE D.DersID END"_s;
}

bool Oku(Db &db, int sinavTuru, bool yapraklar, QList<Ders> &dersler)
{
    dersler.clear();
    const DbRows rows = db.query(u"SELECT D.DersID, D.DersAd, D.SoruSayisi, D.UstDersID FROM Dersler D "
                                 "INNER JOIN Testler T ON D.TestID = T.TestID WHERE T.SinavTuru = ? AND "_s
                                     + Filtre(yapraklar) + u" ORDER BY "_s + Sira(),
                                 {sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        dersler.append({r.value(0).toInt(), INFRA::N_NULL(r.value(1)), INFRA::N_TVAL(r.value(2)).toInt(),
                        INFRA::N_TVAL(r.value(3)).toInt()});
    return true;
}

} // namespace DersSirasi
