/*
 * Reads the distinct classes with their student counts, and supplies the condition and bound
 * values that select one class's students again.
 */
#include "reports/SinifListesi.h"

#include "core/Db.h"

namespace SinifListesi {

bool Oku(Db &db, QList<Sinif> &siniflar)
{
    siniflar.clear();
    // NULL, empty and space-padded values share one group. OgrenciKosulu repeats these
    // expressions, so both must change together; its parameters follow the order class, branch.
    const DbRows rows = db.query(QStringLiteral(
        "SELECT TRIM(COALESCE(Sinif, '')) AS S, TRIM(COALESCE(Sube, '')) AS B, COUNT(*) FROM Ogrenciler "
        "GROUP BY S, B ORDER BY S COLLATE TURKISH, B COLLATE TURKISH, S, B"));
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        siniflar.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt()});
    return true;
}

QString OgrenciKosulu()
{
    return QStringLiteral("TRIM(COALESCE(Sinif, '')) = ? AND TRIM(COALESCE(Sube, '')) = ?");
}

QVariantList OgrenciParametreleri(const Sinif &sinif)
{
    return {sinif.sinif, sinif.sube};
}

} // namespace SinifListesi
