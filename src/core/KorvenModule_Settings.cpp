// The settings table GenelDegerler of an exam database: one row per numbered setting.

#include "core/KorvenModule.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"

#include <cmath>

namespace KorvenModule {

namespace {

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace

QString GenelDegerOku(int AlanID, Db *db, bool *ok)
{
    std::unique_ptr<Db> own;
    if (!db) {
        own = OpenSinavMDB(gSinavID);
        db = own.get();
    }
    if (ok)
        *ok = db != nullptr;
    if (!db)
        return QString();
    const DbRows rows =
        db->query(QStringLiteral("SELECT AlanDeger FROM GenelDegerler WHERE AlanID = ?"), {AlanID});
    if (ok)
        *ok = db->ok();
    return rows.isEmpty() ? QString() : rows[0].value(0).toString().trimmed();
}

bool GenelDegerYaz(int AlanID, const QVariant &AlanDeger, Db *db, const QString &AlanAd)
{
    std::unique_ptr<Db> own;
    if (!db) {
        own = OpenSinavMDB(gSinavID);
        db = own.get();
    }
    if (!db)
        return false;
    const QString value = valueText(AlanDeger);
    const QString name = AlanAd.trimmed();
    Transaction tx(*db);
    const bool exists =
        db->scalar(QStringLiteral("SELECT 1 FROM GenelDegerler WHERE AlanID = ?"), {AlanID}).isValid();
    if (!db->ok())
        return false;
    bool done = false;
    if (exists && name.isEmpty())
        done = db->exec(QStringLiteral("UPDATE GenelDegerler SET AlanDeger = ? WHERE AlanID = ?"), {value, AlanID});
    else if (exists)
        done = db->exec(QStringLiteral("UPDATE GenelDegerler SET AlanDeger = ?, AlanAd = ? WHERE AlanID = ?"),
                        {value, AlanAd, AlanID});
    else
        done = db->exec(QStringLiteral("INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"),
                        {AlanID, name.isEmpty() ? QVariant() : QVariant(AlanAd), value});
    return done && tx.commit();
}

qint64 AyarSayisi(const QString &text)
{
    const double v = Val(text.trimmed());
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return 0;
    return CLng(v);
}

} // namespace KorvenModule
