#include "core/AcikUcluSoru.h"

#include "core/Db.h"

namespace AcikUcluSoru {

QString AcikUcluMu(Db &db, const QString &tablo)
{
    // Older exam files gain the table only when they are activated.
    if (!db.tableExists(QStringLiteral("AcikUcluCevaplar")))
        return QStringLiteral("0");
    return Kosul(tablo);
}

QString Kosul(const QString &tablo)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM AcikUcluCevaplar AS AU WHERE AU.DersID = %1.DersID "
                          "AND AU.SoruID = %1.SoruID AND AU.Kitapcik = %1.Kitapcik)")
        .arg(tablo);
}

QString SecmeliMi(Db &db, const QString &tablo)
{
    return QStringLiteral("NOT ") + AcikUcluMu(db, tablo);
}

} // namespace AcikUcluSoru
