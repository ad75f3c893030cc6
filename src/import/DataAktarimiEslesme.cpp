/*
 * Pure comparisons on KagitKimligi values, without database access: whether a sheet's identity
 * number is real, whether its fields agree with a stored student's, and how that student looks
 * under the values his sheet carried. The result of Kagittaki is meant to be passed to AyniKagit
 * as a second stored student.
 */
#include "import/DataAktarimi.h"

#include "core/KimlikNo.h"
#include "core/OgrenciEsleme.h"

// The rule by which a sheet, a reader line or an open-ended line, meets a stored student.

namespace DataAktarimi {

bool GercekKimlikli(const KagitKimligi &kagit)
{
    return kagit.tcKimlikNo
           && KimlikNo::Gercek(*kagit.tcKimlikNo, kagit.numara ? QVariant(*kagit.numara) : QVariant());
}

bool AyniKagit(const KagitKimligi &kagit, const KagitKimligi &kayitli)
{
    const auto ayni = [](const std::optional<QString> &a, const std::optional<QString> &b) {
        // The test is one-sided: a field the sheet lacks agrees with anything, while one it
        // carries fails against a missing stored value.
        return !a || (b && a->trimmed() == b->trimmed());
    };
    const auto ayniAd = [](const std::optional<QString> &a, const std::optional<QString> &b) {
        return !a || (b && OgrenciEsleme::AdBicimi(*a) == OgrenciEsleme::AdBicimi(*b));
    };
    return ayni(kagit.tcKimlikNo, kayitli.tcKimlikNo) && (!kagit.numara || kagit.numara == kayitli.numara)
           && ayniAd(kagit.ad, kayitli.ad) && ayniAd(kagit.soyad, kayitli.soyad)
           && ayni(kagit.sinif, kayitli.sinif) && ayni(kagit.sube, kayitli.sube);
}

std::optional<KagitKimligi> Kagittaki(const KagitKimligi &kayitli, const QVariant &kagitNumara,
                                      const QVariant &kagitTCKimlikNo)
{
    // The kept identity number alone decides whether there is such a sheet; a null kagitNumara
    // beside it becomes number 0, not a left-out field.
    if (kagitTCKimlikNo.isNull() || !kagitTCKimlikNo.isValid())
        return std::nullopt;
    KagitKimligi k = kayitli;
    k.tcKimlikNo = kagitTCKimlikNo.toString();
    k.numara = kagitNumara.toLongLong();
    return k;
}

} // namespace DataAktarimi
