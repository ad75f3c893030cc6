/*
 * Keeps a table from design name to a function that creates the matching report card.
 * kartTasarimlariniKaydet fills it with the designs included here and has to run before tasarim
 * can find them; other code can add its own through tasarimKaydet.
 */
#include "reports/cards/KarneTasarimlari.h"

#include "reports/cards/arSinavKarneDuz.h"
#include "reports/cards/arSinavKarneDuzDers.h"
#include "reports/cards/arSinavKarneDuzDersLYS.h"
#include "reports/cards/arSinavKarneDuzKonulu.h"
#include "reports/cards/arSinavKarneDuzKonuluDers.h"
#include "reports/cards/arSinavKarneDuzKonuluDersLYS.h"
#include "reports/cards/arSinavKarneDuzKonuluDersRenkli.h"
#include "reports/cards/arSinavKarneDuzKonuluLYS.h"
#include "reports/cards/arSinavKarneDuzLYS.h"
#include "reports/cards/arSinavKarneMatbuKonulu.h"
#include "reports/cards/arSinavKarneMatbuKonuluLYS.h"

#include <QHash>

namespace Karne {

namespace {

// The table is created on first use, so registering does not depend on the order in which static
// objects are initialised.
QHash<QString, TasarimUretici> &kayitlar()
{
    static QHash<QString, TasarimUretici> tablo;
    return tablo;
}

// Each call of the stored function creates a new card object, owned by the caller.
template <typename T> void kaydet(const QString &ad)
{
    tasarimKaydet(ad, [](const SonucBelgesiKaynak &kaynak) -> std::unique_ptr<KarneRaporu> {
        return std::make_unique<T>(kaynak);
    });
}

} // namespace

// A second registration under the same name replaces the first.
void tasarimKaydet(const QString &ad, TasarimUretici uretici)
{
    kayitlar().insert(ad, std::move(uretici));
}

// An unknown name gives a default-constructed TasarimUretici and adds no entry. Names are matched
// case-sensitively.
TasarimUretici tasarim(const QString &ad)
{
    return kayitlar().value(ad);
}

void kartTasarimlariniKaydet()
{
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
