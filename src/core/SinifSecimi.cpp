/*
 * Forwards the tick list's steps to SinifListesi, adding only header texts. Columns are laid out
 * before rows are filled, as laying out empties the grid.
 */
#include "core/SinifSecimi.h"

#include "core/Db.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace SinifSecimi {

bool SiniflariYukle(Db &db, QList<SinifListesi::Sinif> &siniflar)
{
    return SinifListesi::Oku(db, siniflar);
}

void SinifKolonlariKur(SpreadModel &spSinif)
{
    // The column count stays at its default, five.
    SinifListesi::IzgaraKolonlari(spSinif, u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
}

void SinifTablosuDoldur(SpreadModel &spSinif, const QList<SinifListesi::Sinif> &siniflar, const QString &tik)
{
    SinifListesi::IzgarayaYaz(spSinif, siniflar, tik);
}

QList<SinifListesi::Sinif> SeciliSiniflar(const SpreadModel &spSinif)
{
    return SinifListesi::Secili(spSinif);
}

} // namespace SinifSecimi
