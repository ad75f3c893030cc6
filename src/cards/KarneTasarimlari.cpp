/*
 * Keeps a table from designer name to a function that builds that report card.
 * kartTasarimlariniKaydet fills it, and tasarim looks a maker up by name, so it finds nothing
 * until the registration has run.
 */
#include "cards/KarneTasarimlari.h"

#include "cards/arSinavKarneDuz.h"
#include "cards/arSinavKarneDuzDers.h"
#include "cards/arSinavKarneDuzDersLYS.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "cards/arSinavKarneDuzKonuluDers.h"
#include "cards/arSinavKarneDuzKonuluDersLYS.h"
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"
#include "cards/arSinavKarneDuzKonuluLYS.h"
#include "cards/arSinavKarneDuzLYS.h"
#include "cards/arSinavKarneMatbuKonulu.h"
#include "cards/arSinavKarneMatbuKonuluLYS.h"

#include <QHash>

namespace Karne {

namespace {

// The table comes into being at the first call, so a registration cannot run before it exists.
QHash<QString, TasarimUretici> &kayitlar()
{
    static QHash<QString, TasarimUretici> tablo;
    return tablo;
}

// T must derive from KarneRaporu and be constructible from the source alone. Each call of the
// maker builds a new card that the caller owns.
template <typename T> void kaydet(const QString &ad)
{
    tasarimKaydet(ad, [](const SonucBelgesiKaynak &kaynak) -> std::unique_ptr<KarneRaporu> {
        return std::make_unique<T>(kaynak);
    });
}

} // namespace

void tasarimKaydet(const QString &ad, TasarimUretici uretici)
{
    kayitlar().insert(ad, std::move(uretici));
}

TasarimUretici tasarim(const QString &ad)
{
    // An unknown name yields an empty std::function; calling that throws, so test it first.
    return kayitlar().value(ad);
}

void kartTasarimlariniKaydet()
{
    // The strings are the lookup keys. Renaming a class leaves its key as it is, and the two must
    // be changed knowingly.
    kaydet<arSinavKarneDuz>(QStringLiteral("arSinavKarneDuz"));
    kaydet<arSinavKarneDuzKonulu>(QStringLiteral("arSinavKarneDuzKonulu"));
    kaydet<arSinavKarneDuzDers>(QStringLiteral("arSinavKarneDuzDers"));
    kaydet<arSinavKarneDuzKonuluDers>(QStringLiteral("arSinavKarneDuzKonuluDers"));
    kaydet<arSinavKarneDuzKonuluDersRenkli>(QStringLiteral("arSinavKarneDuzKonuluDersRenkli"));
    kaydet<arSinavKarneDuzLYS>(QStringLiteral("arSinavKarneDuzLYS"));
    kaydet<arSinavKarneDuzDersLYS>(QStringLiteral("arSinavKarneDuzDersLYS"));
    kaydet<arSinavKarneDuzKonuluLYS>(QStringLiteral("arSinavKarneDuzKonuluLYS"));
    kaydet<arSinavKarneDuzKonuluDersLYS>(QStringLiteral("arSinavKarneDuzKonuluDersLYS"));
    kaydet<arSinavKarneMatbuKonulu>(QStringLiteral("arSinavKarneMatbuKonulu"));
    kaydet<arSinavKarneMatbuKonuluLYS>(QStringLiteral("arSinavKarneMatbuKonuluLYS"));
}

} // namespace Karne
