/*
 * Fills the class tick grid and reads the ticked classes back from it. SinifKolonlariKur sets up
 * the columns, SinifTablosuDoldur writes the rows, and SeciliSiniflar rebuilds the classes from
 * the cells alone, so the two must keep the same column order.
 */
#include "compare/SinifSecimi.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace SinifSecimi {

bool SiniflariYukle(Db &db, QList<SinifListesi::Sinif> &siniflar)
{
    return SinifListesi::Oku(db, siniflar);
}

void SinifKolonlariKur(SpreadModel &spSinif)
{
    spSinif.SetMaxRows(0);
    spSinif.SetMaxCols(5);
    const QString basliklar[] = {u" "_s, u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s, u"Kaç Kişi"_s};
    for (int c = 1; c <= 5; ++c)
        spSinif.SetText(0, c, basliklar[c - 1]);
}

void SinifTablosuDoldur(SpreadModel &spSinif, const QList<SinifListesi::Sinif> &siniflar, const QString &tik)
{
    spSinif.SetMaxRows(int(siniflar.size()));
    for (int r = 1; r <= siniflar.size(); ++r) {
        const SinifListesi::Sinif &s = siniflar[r - 1];
        spSinif.SetText(r, 1, tik);
        spSinif.SetText(r, 2, s.etiket());
        spSinif.SetText(r, 3, s.sinif);
        spSinif.SetText(r, 4, s.sube);
        spSinif.SetText(r, 5, QString::number(s.kacKisi));
    }
}

// Level and branch come from their own columns, because the joined label in column 2 does not show
// where one ends and the other begins.
QList<SinifListesi::Sinif> SeciliSiniflar(const SpreadModel &spSinif)
{
    QList<SinifListesi::Sinif> secili;
    for (int r = 1; r <= spSinif.MaxRows(); ++r)
        if (spSinif.GetText(r, 1) == u"1")
            secili.append({spSinif.GetText(r, 3), spSinif.GetText(r, 4), CInt(Val(spSinif.GetText(r, 5)))});
    return secili;
}

} // namespace SinifSecimi
