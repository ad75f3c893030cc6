/*
 * Counts, for a list of classes, the students whose score of each type reaches a threshold, into a
 * grid that a header click sorts again. SonucIzgarasiniHazirla makes one column per caption from
 * PuanTipAdlari, and SayilariHesapla then fills those columns by position, so captions and ids
 * must agree in number and order. The box text passes through Esik before the query compares
 * scores with it.
 */
#include "compare/SinifKarsilastirma.h"

#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace SinifKarsilastirma {

// Asks once per id, so adlar stays in step with ids: an id without a row adds an empty name and
// the later names keep their places.
bool PuanTipAdlari(Db &db, const QList<int> &ids, QStringList &adlar)
{
    adlar.clear();
    for (int id : ids) {
        const DbRows rows = db.query(u"SELECT PuanTipAd FROM PuanTipler WHERE PuanTipID = ?"_s, {id});
        if (!db.ok()) {
            adlar.clear();
            return false;
        }
        adlar.append(rows.isEmpty() ? QString() : rows.first().value(0).toString());
    }
    return true;
}

QString BaslangicMetni(const QString &ayar)
{
    return Format(IsNumeric(ayar) ? Val(ayar) : 300.0, u"000.000");
}

double Esik(const QString &kutu)
{
    const QString metin = MaskeliSayi(kutu);
    if (!IsNumeric(metin))
        return 0;
    // A single-precision 250.1 is really 250.100006, which a stored 250.1 would not reach. Writing
    // it with seven significant digits and reading it back gives the double 250.1.
    const float deger = float(Val(metin));
    return Val(QString::number(double(deger), 'g', 7));
}

void SonucIzgarasiniHazirla(SpreadModel &g, const QStringList &adlar)
{
    g.SetMaxRows(0);
    g.SetMaxCols(SutunOgrenciSayisi);
    g.SetText(0, SutunSinif, u"Sınıf"_s);
    g.SetText(0, SutunOgrenciSayisi, u"Öğrenci Sayısı"_s);
    g.SetColWidth(SutunSinif, 20);
    g.SetColWidth(SutunOgrenciSayisi, 14);
    g.SetMaxCols(SutunOgrenciSayisi + int(adlar.size()));
    for (int j = 1; j <= adlar.size(); ++j) {
        const int c = SutunIlkPuan + j - 1;
        g.SetNumberCell(-1, c, 0, 999999, 0);
        g.SetColWidth(c, 8);
        g.SetHAlign(-1, c, SpreadModel::HAlign::Center);
        g.SetVAlign(-1, c, SpreadModel::VAlign::Center);
        g.SetText(0, c, adlar[j - 1]);
    }
    g.SetLock(-1, -1, true);
}

bool SayilariHesapla(Db &db, const QList<SinifListesi::Sinif> &siniflar, const QList<int> &ids, double esik,
                     SpreadModel &g, QStringList *sonucsuz)
{
    g.SetMaxRows(0);
    // The count at the threshold, and whether the class has any score of the type at all.
    const QString sql = u"SELECT COUNT(CASE WHEN P.Puan >= ? THEN 1 END), COUNT(P.Puan) FROM Puanlar P, "
                        u"Ogrenciler O WHERE P.OgrenciID = O.OgrenciID AND P.PuanTipID = ? AND "_s
                        + SinifListesi::OgrenciKosulu() + u" AND "_s
                        + SonucDurumu::GuncelKosulu(u"O.OgrenciID"_s);
    for (const SinifListesi::Sinif &s : siniflar) {
        const int r = g.MaxRows() + 1;
        g.SetMaxRows(r);
        g.SetText(r, SutunSinif, s.etiket());
        g.SetText(r, SutunOgrenciSayisi, s.kacKisi);
        bool satirVar = false;
        for (int j = 1; j <= ids.size(); ++j) {
            // The values are bound in the order of the placeholders: threshold, score type, then
            // the class's own parameters.
            const DbRows rows =
                db.query(sql, QVariantList{esik, ids[j - 1]} + SinifListesi::OgrenciParametreleri(s));
            if (!db.ok()) {
                g.SetMaxRows(0);
                return false;
            }
            // The second count decides whether the row stays. With a threshold of 250 and scores
            // 230 and 240 the counts are 0 and 2, so the class is listed with 0.
            satirVar = satirVar || (!rows.isEmpty() && rows.first().value(1).toInt() > 0);
            g.SetText(r, SutunIlkPuan + j - 1, rows.isEmpty() ? 0 : rows.first().value(0).toInt());
        }
        if (!satirVar) {
            // The row is the last one, so lowering the row count drops it and the next class takes
            // its number.
            g.SetMaxRows(r - 1);
            if (sonucsuz)
                sonucsuz->append(s.etiket());
        }
    }
    return true;
}

bool BaslikTiklandi(SpreadModel &g, int kolon)
{
    if (kolon < SutunIlkPuan || kolon > g.MaxCols())
        return false;
    // Sorting starts at row 1, which leaves the header in place. Compared as text, 9 would come
    // before 12.
    g.Sort(1, g.MaxRows(),
           {{kolon, SpreadModel::SortOrder::Descending, SpreadModel::SortAs::Number},
            {SutunOgrenciSayisi, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number}});
    return true;
}

} // namespace SinifKarsilastirma
