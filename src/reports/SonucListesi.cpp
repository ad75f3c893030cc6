/*
 * Fills the result-list grid from the database, sorts it, and finds the report that prints it. A
 * column model made from exam type and list kind says which scores and subjects are laid and
 * where; loading writes one row per student by that model. Sort keys and list heading come from
 * the same sort option. Report designs are kept in a registry of factories under a name, and that
 * name is again derived from exam type and list kind.
 */
#include "reports/SonucListesi.h"

#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "reportengine/Report.h"

#include <QHash>

#include <utility>

using namespace Qt::StringLiterals;

QString SonucListeTuruBasligi(SonucListeTuru tur)
{
    switch (tur) {
    case SonucListeTuru::TumPuan: return u"Sonuç Listesi - Tüm Puanlar"_s;
    case SonucListeTuru::SinifKurumSirali: return u"Sonuç Listesi - Sınıf, Kurum Sıralı"_s;
    case SonucListeTuru::TumTestPuan: return u"Sonuç Listesi - Tüm Testler - Tüm Puanlar"_s;
    case SonucListeTuru::TumDersPuan: return u"Sonuç Listesi - Tüm Dersler - Tüm Puanlar"_s;
    }
    // Reached only by a value outside the enumeration; the title is then empty.
    return {};
}

namespace SonucListesi {

namespace {

// A stored value that is a number: numbers, and texts that read as numbers.
bool sayiMi(const QVariant &v, double &deger)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: deger = v.toDouble(); return true;
    default: break;
    }
    // Other types are judged by their text. When the answer is false, deger keeps the caller's
    // value.
    const QString s = v.toString();
    if (!IsNumeric(s))
        return false;
    deger = CDbl(s);
    return true;
}

QString siraMetni(const QVariant &v)
{
    double d = 0;
    // The rank is shown as stored, not reformatted; anything that is not a number leaves the cell
    // blank.
    return sayiMi(v, d) ? INFRA::N_NULL(v) : QString();
}

QString telefon(const QVariant &v)
{
    const QString s = INFRA::N_NULL(v);
    return s.isEmpty() ? u"-"_s : s;
}

} // namespace

} // namespace SonucListesi

int SonucKolonModeli::puanKolonu(int k) const
{
    // Each score takes three columns, value, class rank and institution rank, so the third score
    // (k = 2) starts 6 columns after SutunIlkPuan.
    return SonucListesi::SutunIlkPuan + 3 * k;
}

int SonucKolonModeli::dersKolonu(int m) const
{
    // The subject blocks, also three columns wide, follow directly after the scores. With six
    // scores the second subject (m = 1) starts at SutunIlkPuan + 18 + 3.
    return SonucListesi::SutunIlkPuan + 3 * int(puanTipleri.size()) + 3 * m;
}

int SonucKolonModeli::sonKolon() const
{
    // Counts three more columns after the last subject block. Six scores and four subjects give
    // SutunIlkPuan - 1 + 18 + 12 + 3, that is SutunIlkPuan + 32.
    return SonucListesi::SutunIlkPuan - 1 + 3 * int(puanTipleri.size()) + 3 * int(dersler.size()) + 3;
}

namespace SonucListesi {

// The order of both lists is the column order in the grid. Exam type 2 gives the LYS set and any
// other value the YGS set. Only TumDersPuan takes the finer subject codes, for example 1401-1404
// in place of 14; the other kinds use the whole subjects.
SonucKolonModeli SonucKolonlariHazirla(int sinavTuru, SonucListeTuru tur)
{
    SonucKolonModeli m;
    const bool dersler = tur == SonucListeTuru::TumDersPuan;
    if (sinavTuru == 2) {
        for (int p = 7; p <= 18; ++p)
            m.puanTipleri << p;
        if (dersler)
            m.dersler = {5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 1404, 15};
        else
            for (int d = 5; d <= 15; ++d)
                m.dersler << d;
    } else {
        m.puanTipleri = {1, 2, 3, 4, 5, 6};
        m.dersler =
            dersler ? QList<int>{1, 301, 302, 201, 202, 203, 204, 401, 402, 403} : QList<int>{1, 3, 2, 4};
    }
    return m;
}

bool PuanTipleri(Db &db, int sinavTuru, QList<PuanTipi> &tipler)
{
    // Cleared before the query, so a failed read leaves an empty list and not the previous exam's
    // types.
    tipler.clear();
    const DbRows rows = db.query(
        u"SELECT PuanTipID, PuanTipAd FROM PuanTipler WHERE SinavTuru = ? ORDER BY PuanTipID"_s, {sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        tipler.append({INFRA::N_NULL(r.value(0)).toInt(), INFRA::N_NULL(r.value(1))});
    return true;
}

void KolonlariKur(SpreadModel &grid)
{
    grid.SetMaxCols(7);
    grid.SetMaxCols(KolonSayisi);
    const QString basliklar[] = {u" "_s,      u"Sınıf"_s,         u"Numara"_s,   u"Adı"_s,
                                 u"Soyadı"_s, u"T.C.Kimlik No"_s, u"OgrenciID"_s};
    // Row 0 holds the headings. Columns count from 1 and the array from 0, so the array must keep
    // the order of the column constants.
    for (int c = SutunTik; c <= SutunOgrenciID; ++c)
        grid.SetText(0, c, basliklar[c - 1]);
    grid.SetColHidden(SutunTik, true);
    grid.SetColHidden(SutunOgrenciID, true);
    // Score, subject and phone columns start without heading and hidden, since which of them are
    // used depends on the column model.
    for (int c = SutunIlkPuan; c <= KolonSayisi; ++c) {
        grid.SetText(0, c, QString());
        grid.SetColHidden(c, true);
    }
}

namespace {

// The rows of one result table of the students listed, each student's in the table's own order:
// one statement for a class instead of one per student. The students go in as one bound list.
using OgrenciSatirlari = QHash<qint64, DbRows>;

// OgrenciID is put in front, so the requested columns start at index 1, where ilkSatirlar expects
// the key. Column list and table name go into the statement as text and must be fixed names; only
// the id list is bound. The rowid order is what makes "first row" well defined. A student without
// rows gets no entry in the map.
bool ogrencilerinSatirlari(Db &db, const QString &sutunlar, const QString &tablo, const QString &kimlikler,
                           OgrenciSatirlari &satirlar)
{
    satirlar.clear();
    const DbRows rows =
        db.query(u"SELECT OgrenciID, "_s + sutunlar + u" FROM "_s + tablo
                     + u" WHERE OgrenciID IN (SELECT value FROM json_each(?)) ORDER BY rowid"_s,
                 {kimlikler});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        satirlar[r.value(0).toLongLong()].append(r);
    return true;
}

// The first row of each key (score type, subject) counts, as an index seek finds it.
QHash<int, DbRow> ilkSatirlar(const DbRows &satirlar)
{
    QHash<int, DbRow> ilk;
    for (const DbRow &r : satirlar)
        if (!ilk.contains(r.value(1).toInt()))
            ilk.insert(r.value(1).toInt(), r);
    return ilk;
}

} // namespace

// Builds the grid anew, class by class in the order of siniflar. A database error returns false
// and puts the message in hata if one was passed; rows laid for earlier classes stay in the grid.
bool SonucTablosuYukle(Db &db, SpreadModel &grid, const QList<SinifListesi::Sinif> &siniflar,
                       const SonucKolonModeli &model, QString *hata, RunProgress *progress)
{
    grid.SetMaxRows(0);
    auto fail = [&] {
        if (hata)
            *hata = db.lastError();
        return false;
    };
    // The table is asked for only when the model has open-ended cells, and its absence is no
    // error: the list then loads without them.
    const bool acikUclu = model.acikUcluHucreler() && db.tableExists(u"CevaplarAU"_s);
    const int T = int(model.puanTipleri.size());
    const int S = int(model.dersler.size());
    // Every class's students read first, so the rows laid are counted against all of them.
    QList<DbRows> sinifOgrencileri;
    // The columns are read by position below: 0-4 go straight into the five grid columns from
    // SutunNumara on, 4 is also the key for the result tables, and 5 and 6 are the phones.
    // Changing this order means changing those reads.
    if (!SinifListesi::Ogrencileri(
            db, siniflar, u"Numara, Ad, Soyad, TCKimlikNo, OgrenciID, CepTelefon, VeliCepTelefon"_s,
            SonucDurumu::GuncelKosulu(), u"Numara, Ad, Soyad, TCKimlikNo"_s, sinifOgrencileri))
        return fail();
    int toplam = 0;
    for (const DbRows &satirlar : std::as_const(sinifOgrencileri))
        toplam += int(satirlar.size());
    if (progress)
        progress->setTotal(toplam);
    int laid = 0;
    OgrenciSatirlari sinifPuanlari, sinifCevaplari, sinifAcikUclulari;
    for (int s = 0; s < siniflar.size(); ++s) {
        const SinifListesi::Sinif &sinif = siniflar[s];
        // Takes the class's rows out of the list, so their memory is released when the class is
        // done. The list runs parallel to siniflar, hence the shared index.
        const DbRows ogrenciler = std::exchange(sinifOgrencileri[s], {});
        if (ogrenciler.isEmpty())
            continue;
        QStringList idler;
        idler.reserve(ogrenciler.size());
        for (const DbRow &o : ogrenciler)
            idler.append(QString::number(o.value(4).toLongLong()));
        // A JSON array for json_each, such as [12,15]. The ids are converted to integers first, so
        // no quoting is needed.
        const QString kimlikler = u'[' + idler.join(u',') + u']';
        // The three maps are cleared and refilled for each class, so they hold one class at a
        // time. The open-ended one is filled and read only when acikUclu is true.
        if (!ogrencilerinSatirlari(db, u"PuanTipID, Puan, SiraSinif, SiraKurum"_s, u"Puanlar"_s, kimlikler,
                                   sinifPuanlari)
            || !ogrencilerinSatirlari(db, u"DersID, Dogru, Yanlis, Net"_s, u"Cevaplar"_s, kimlikler,
                                      sinifCevaplari)
            || (acikUclu
                && !ogrencilerinSatirlari(db, u"DersID, Dogru, Yanlis"_s, u"CevaplarAU"_s, kimlikler,
                                          sinifAcikUclulari)))
            return fail();
        for (const DbRow &o : ogrenciler) {
            const int r = grid.MaxRows() + 1;
            grid.SetMaxRows(r);
            if (r % 100 == 0)
                grid.SetActiveCell(r, SutunSinif);
            const qint64 id = o.value(4).toLongLong();
            grid.SetText(r, SutunTik, u"1"_s);
            grid.SetText(r, SutunSinif, sinif.etiket());
            for (int c = 0; c < 5; ++c)
                grid.SetText(r, SutunNumara + c, INFRA::MetinHali(o.value(c)));

            const QHash<int, DbRow> puanlar = ilkSatirlar(sinifPuanlari.value(id));
            for (int k = 0; k < T; ++k) {
                const int c = model.puanKolonu(k);
                const auto it = puanlar.constFind(model.puanTipleri[k]);
                double puan = 0;
                // Without a score row the value reads "0" and the rank cells are not written. A
                // row whose score is not a number also shows "0", but its ranks are still taken
                // over.
                if (it == puanlar.constEnd()) {
                    grid.SetText(r, c, u"0"_s);
                    continue;
                }
                grid.SetText(r, c + PuanDegeri, sayiMi(it->value(2), puan) ? Format(puan, u"0.000") : u"0"_s);
                grid.SetText(r, c + PuanSinifSirasi, siraMetni(it->value(3)));
                grid.SetText(r, c + PuanKurumSirasi, siraMetni(it->value(4)));
            }

            const QHash<int, DbRow> cevaplar = ilkSatirlar(sinifCevaplari.value(id));
            double toplam = 0;
            for (int m = 0; m < S; ++m) {
                const auto it = cevaplar.constFind(model.dersler[m]);
                // A subject without an answer row keeps its three cells blank and adds nothing to
                // the total.
                if (it == cevaplar.constEnd())
                    continue;
                const int c = model.dersKolonu(m);
                grid.SetText(r, c + DersDogru, INFRA::N_TVAL(it->value(2)));
                grid.SetText(r, c + DersYanlis, INFRA::N_TVAL(it->value(3)));
                double net = 0;
                if (sayiMi(it->value(4), net)) {
                    grid.SetText(r, c + DersNet, Format(net, u"0.00"));
                    // The total adds the stored nets, not the rounded cells: two nets of 1.254
                    // each show as 1.25 but add up to 2.51. It covers just the subjects in the
                    // model, and a net that is not a number counts as nothing.
                    toplam += net;
                } else {
                    grid.SetText(r, c + DersNet, u"0.00"_s);
                }
            }
            grid.SetText(r, model.toplamNetKolonu(), Format(toplam, u"0.00"));
            grid.SetText(r, model.ogrenciCepKolonu(), telefon(o.value(5)));
            grid.SetText(r, model.veliCepKolonu(), telefon(o.value(6)));

            if (acikUclu) {
                // The cells are emptied first, so subjects without a row read blank.
                for (int c = IlkAcikUcluKolon; c <= KolonSayisi; ++c)
                    grid.SetText(r, c, QString());
                // Subjects 5-15 have fixed places: subject 7 with 3 right and 1 wrong puts "3@1"
                // in IlkAcikUcluKolon + 2. Other subjects are skipped. If a subject has several
                // rows the last one stays, unlike the scores and answers above, where the first
                // counts.
                for (const DbRow &au : sinifAcikUclulari.value(id)) {
                    const int ders = au.value(1).toInt();
                    if (ders >= 5 && ders <= 15)
                        grid.SetText(r, IlkAcikUcluKolon + (ders - 5),
                                     QString(INFRA::MetinHali(INFRA::N_TVAL(au.value(2))) + u'@'
                                             + INFRA::MetinHali(INFRA::N_TVAL(au.value(3)))));
                }
            }
            if (!progress) {
                RunPacing::RunCalls::atItem();
                continue;
            }
            progress->setDone(++laid);
            // A stop is not an error: the grid is emptied, hata stays untouched and the result is
            // true. The caller has to ask progress to tell a stop from a list without students.
            if (progress->stopRequested()) {
                grid.SetMaxRows(0);
                return true;
            }
        }
    }
    // Undoes the moves to every hundredth row made while loading, so the list opens at its first
    // student.
    if (grid.MaxRows() > 0)
        grid.SetActiveCell(1, SutunSinif);
    return true;
}

// Earlier keys weigh more. The score option with sinifaGore gives class, score descending,
// surname, name, number, so equal scores fall back to the names. The student number is compared as
// a number, which puts 9 before 10.
QList<SpreadModel::SortKey> SiralamaAnahtarlari(SonucSiralama secenek, bool sinifaGore,
                                                const SiralamaSutunlari &sutunlar, int puanKolonu)
{
    using K = SpreadModel::SortKey;
    const auto artan = SpreadModel::SortOrder::Ascending;
    const K sinif{sutunlar.sinif, artan, SpreadModel::SortAs::Text};
    const K numara{sutunlar.numara, artan, SpreadModel::SortAs::Number};
    const K ad{sutunlar.ad, artan, SpreadModel::SortAs::Text};
    const K soyad{sutunlar.soyad, artan, SpreadModel::SortAs::Text};
    QList<K> keys;
    if (sinifaGore)
        keys << sinif;
    switch (secenek) {
    case SonucSiralama::Numara: keys << numara; break;
    case SonucSiralama::Adi: keys << ad << soyad << numara; break;
    case SonucSiralama::Soyadi: keys << soyad << ad << numara; break;
    case SonucSiralama::Puan:
        // A column of 0 or less means no score is chosen; the order is then by surname, name and
        // number.
        if (puanKolonu > 0)
            keys << K{puanKolonu, SpreadModel::SortOrder::Descending, SpreadModel::SortAs::Number};
        keys << soyad << ad << numara;
        break;
    }
    return keys;
}

void SonucTablosuSirala(SpreadModel &grid, SonucSiralama secenek, bool sinifaGore, int puanKolonu)
{
    // Fewer than two rows need no sort. puanKolonu is a grid column, not an index into the score
    // types.
    if (grid.MaxRows() > 1)
        grid.Sort(1, grid.MaxRows(),
                  SiralamaAnahtarlari(secenek, sinifaGore, {SutunSinif, SutunNumara, SutunAd, SutunSoyad},
                                      puanKolonu));
}

QString ListeBasligi(std::optional<SonucSiralama> secenek, bool sinifaGore, const QString &puanAdi)
{
    // Without a chosen order the heading carries dots in place of its name.
    if (!secenek)
        return u"GENEL SIRALI LİSTE (....)"_s;
    // The opening bracket is closed by the texts below. For the score option by class, a puanAdi
    // of "X" gives "GENEL SIRALI LİSTE (Sınıf + X Puanı Sırasında)"; the other options ignore
    // puanAdi.
    const QString on = sinifaGore ? u"GENEL SIRALI LİSTE (Sınıf + "_s : u"GENEL SIRALI LİSTE ("_s;
    switch (*secenek) {
    case SonucSiralama::Numara: return on + u"Numara Sırasında)";
    case SonucSiralama::Adi: return on + u"Adı, Soyadı Sırasında)";
    case SonucSiralama::Soyadi: return on + u"Soyadı, Adı Sırasında)";
    case SonucSiralama::Puan: return on + puanAdi + u" Puanı Sırasında)";
    }
    return {};
}

} // namespace SonucListesi

namespace SonucListesiTasarimcilari {

namespace {
QHash<QString, Uretici> &kayit()
{
    // Built on first use, so designs may register from static initialisers of other source files
    // in whatever order these run.
    static QHash<QString, Uretici> k;
    return k;
}
} // namespace

void Kaydet(const QString &ad, Uretici uretici)
{
    // Registering a name again replaces the earlier factory.
    kayit().insert(ad, std::move(uretici));
}

std::unique_ptr<Report> Olustur(const QString &ad, const SonucListesiKaynak &kaynak)
{
    const auto it = kayit().constFind(ad);
    // An unregistered name gives nullptr, so the caller must check the result or ask Kayitli
    // first. Otherwise the factory is run again on each call.
    return it == kayit().constEnd() ? nullptr : (*it)(kaynak);
}

bool Kayitli(const QString &ad)
{
    return kayit().contains(ad);
}

QString TasarimciAdi(int sinavTuru, SonucListeTuru tur)
{
    // Unlike SonucKolonlariHazirla, which treats every type but 2 as YGS, this gives an empty name
    // for types other than 1 and 2.
    if (sinavTuru != 1 && sinavTuru != 2)
        return {};
    QString ad;
    switch (tur) {
    case SonucListeTuru::TumPuan: ad = u"arSinavListeTumPuanlar"_s; break;
    case SonucListeTuru::SinifKurumSirali: ad = u"arSinavListeTumPuanlarSinifKurumSirali"_s; break;
    case SonucListeTuru::TumTestPuan: ad = u"arSinavListeTumTestlerPuanlar"_s; break;
    case SonucListeTuru::TumDersPuan: ad = u"arSinavListeTumDerslerPuanlar"_s; break;
    }
    // The result must match the registered name letter for letter. Type 2 with SinifKurumSirali
    // gives "arSinavListeTumPuanlarSinifKurumSiraliLYS".
    return sinavTuru == 2 ? ad + u"LYS" : ad;
}

} // namespace SonucListesiTasarimcilari
