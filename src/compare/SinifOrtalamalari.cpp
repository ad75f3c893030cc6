/*
 * Builds the class average grid: one row per class with an average and a rank for each item,
 * closed by a "Genel" row. SonucIzgarasiniHazirla must lay out the columns first, because the
 * other steps derive the number and place of the items from the column count. OrtalamalariHesapla
 * then writes the averages, ranks them, sorts the class rows and appends "Genel", in that order;
 * the score list repeats the finished block for each further score type. The grid itself is the
 * shared state: later steps read the rounded texts back from its cells.
 */
#include "compare/SinifOrtalamalari.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/SinavDersleri.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "lists/NetListeleri.h"

using namespace Qt::StringLiterals;

namespace SinifOrtalamalari {

namespace {

// The last column before the items.
int sabitSutunlar(Tur tur)
{
    return tur == Tur::Puan ? SutunPuanTuru : SutunSinif;
}

// The "Genel" row is the only one whose class cell is bold.
int sinifSatirlari(const SpreadModel &g, Tur tur)
{
    // The bold test lets the same sort run before and after "Genel" is appended: it yields all
    // rows in the first case and all but the last in the second.
    const int n = g.MaxRows();
    if (n > 0 && KalemSayisi(g, tur) > 0 && g.GetBold(n, SutunSinif))
        return n - 1;
    return n;
}

// The average cell of a class without a result in the item.
void sonucYokYaz(SpreadModel &g, int r, int c)
{
    // The item columns are laid out as number cells, so this one cell becomes a text cell before
    // it receives the SonucYok text.
    g.SetTextCell(r, c);
    g.SetHAlign(r, c, SpreadModel::HAlign::Right);
    g.SetText(r, c, SonucYok);
}

// Rows without a result in item a (no rank) follow the ranked ones, by class label.
void sirala(SpreadModel &g, Tur tur, int a, int ilk, int son)
{
    // Item 0 or an unknown item leaves the rows in their present order, as do fewer than two rows.
    if (a < 1 || a > KalemSayisi(g, tur) || son <= ilk)
        return;
    const int c = SiraKolonu(tur, a);
    // A temporary rank above the real ones. An empty rank cell read as a number would be 0 and
    // would sort before rank 1; the loop after the sort empties these cells again.
    constexpr int kSiraYok = 999999;
    for (int r = ilk; r <= son; ++r)
        if (!SonucVar(g, r, OrtaKolonu(tur, a)))
            g.SetText(r, c, kSiraYok);
    g.Sort(ilk, son,
           {{c, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number},
            {SutunSinif, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text}});
    for (int r = ilk; r <= son; ++r)
        if (!SonucVar(g, r, OrtaKolonu(tur, a)))
            g.SetText(r, c, QString());
}

} // namespace

QList<int> PuanTipIDleri(int sinavTuru)
{
    if (sinavTuru == 1)
        return {1, 2, 3, 4, 5, 6};
    if (sinavTuru == 2)
        return {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    return {};
}

// With dersler, sub-subjects stand in the place of their parent: 201 to 204 for 2, 301 and 302 for
// 3, 401 to 403 for 4, and 1401 to 1404 for 14. The order here is the order of the grid's columns.
QList<int> DersIDleri(int sinavTuru, bool dersler)
{
    if (sinavTuru == 1)
        return dersler ? QList<int>{1, 201, 202, 203, 204, 301, 302, 401, 402, 403} : QList<int>{1, 2, 3, 4};
    if (sinavTuru == 2)
        return dersler ? QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 1404, 15}
                       : QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return {};
}

bool SinavinDersIDleri(Db &db, int sinavTuru, bool dersler, QList<int> &ids)
{
    return SinavDersleri::Olanlar(db, DersIDleri(sinavTuru, dersler), ids);
}

bool PuanTurleriniOku(Db &db, int sinavTuru, QList<Kalem> &liste)
{
    liste.clear();
    const QList<int> ids = PuanTipIDleri(sinavTuru);
    const DbRows rows = db.query(
        u"SELECT PuanTipID, PuanTipAd FROM PuanTipler WHERE SinavTuru = ? ORDER BY PuanTipID"_s, {sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows) {
        const int id = r.value(0).toInt();
        // A score type of this exam type whose id is not among the items has no column, so it is
        // not offered.
        if (ids.contains(id))
            liste.append({id, r.value(1).toString()});
    }
    return true;
}

bool DersleriOku(Db &db, int sinavTuru, bool dersler, QList<Kalem> &liste)
{
    liste.clear();
    QList<NetListeleri::Ders> okunan;
    if (!NetListeleri::DersListesi(db, sinavTuru, dersler, okunan))
        return false;
    for (const NetListeleri::Ders &d : std::as_const(okunan))
        liste.append({d.dersID, d.ad});
    return true;
}

// Returns exactly one name per id, in the order of ids. For ids 1, 2, 3 and rows for 1 and 3 only,
// the second name is empty and the third still belongs to 3.
QStringList KalemAdlari(const QList<int> &ids, const QList<Kalem> &liste)
{
    QStringList adlar;
    for (int id : ids) {
        QString ad;
        for (const Kalem &k : liste)
            if (k.id == id) {
                ad = k.ad;
                break;
            }
        adlar.append(ad);
    }
    return adlar;
}

int KalemNo(const QList<int> &ids, int id)
{
    return int(ids.indexOf(id)) + 1;
}

int KalemSayisi(const SpreadModel &g, Tur tur)
{
    // Each item takes two columns. A score grid of 14 columns has 8 fixed ones, so (14 - 8) / 2 =
    // 3 items; a grid not yet laid out gives 0 rather than a negative count.
    return std::max(0, (g.MaxCols() - sabitSutunlar(tur)) / 2);
}

int OrtaKolonu(Tur tur, int k)
{
    // For k = 1 this is column 9 in the score list (8 - 1 + 2) and column 8 in the net list (7 - 1
    // + 2); the rank is one to the right.
    return sabitSutunlar(tur) - 1 + 2 * k;
}

bool SonucVar(const SpreadModel &g, int r, int c)
{
    // An average of 0 is a result; only an empty cell or the SonucYok text is not.
    const QString t = g.GetText(r, c);
    return !t.isEmpty() && t != SonucYok;
}

int OndalikSayisi(Tur tur)
{
    // Must agree with the decimals of the number cells set in SonucIzgarasiniHazirla.
    return tur == Tur::Puan ? 3 : 2;
}

void SonucIzgarasiniHazirla(SpreadModel &g, Tur tur, const QStringList &adlar)
{
    g.SetMaxRows(0);
    g.SetMaxCols(sabitSutunlar(tur));
    g.SetMaxCols(sabitSutunlar(tur) + 2 * int(adlar.size()));
    for (int c = 1; c < SutunSinif; ++c)
        g.SetColHidden(c, true);
    g.SetText(0, SutunSinif, u"Sınıf"_s);
    g.SetColWidth(SutunSinif, 8);
    if (tur == Tur::Puan) {
        g.SetText(0, SutunPuanTuru, u"Puan Türü"_s);
        g.SetColWidth(SutunPuanTuru, 10);
    }
    for (int k = 1; k <= adlar.size(); ++k) {
        const int c = OrtaKolonu(tur, k);
        g.AddHeaderSpan(1, c, 1, 2);
        if (tur == Tur::Puan)
            g.SetNumberCell(-1, c, -999.99, 999.99, 3);
        else
            g.SetNumberCell(-1, c, -100, 100, 2);
        g.SetColWidth(c, tur == Tur::Puan ? 10 : 9);
        g.SetNumberCell(-1, c + 1, 0, 999999, 0);
        g.SetColWidth(c + 1, 4);
        g.SetText(0, c, adlar[k - 1]);
        // The rank column stands under its item's caption; its own caption is read, not drawn.
        g.SetText(0, c + 1, u"Sıra"_s);
    }
    g.SetLock(-1, -1, true);
}

// The grid must have been laid out with one name per entry of girdi.ids, since item k is written
// to the columns of position k. Labels are appended to sonucsuz without clearing it, so the caller
// passes an empty list.
Sonuc OrtalamalariHesapla(Db &db, const Girdi &girdi, SpreadModel &g, QStringList *sonucsuz)
{
    const Tur tur = girdi.tur;
    const int n = int(girdi.ids.size());
    // The first ticked item orders and names the first block. With nothing ticked the block is
    // ordered by item 1 and its name stays empty.
    const int ilkKalem = girdi.bloklar.isEmpty() ? 0 : girdi.bloklar.first();
    const QString ilkAd =
        ilkKalem >= 1 && ilkKalem <= girdi.adlar.size() ? girdi.adlar[ilkKalem - 1] : QString();
    g.SetMaxRows(0);
    if (girdi.siniflar.isEmpty())
        return Sonuc::SinifYok;
    // Only the class's students with a current result in the item count: a score row, or the
    // subject's answer row (the class lists' rule).
    const QString puanSql = u"SELECT AVG(P.Puan) FROM Puanlar P, Ogrenciler O "
                            u"WHERE P.OgrenciID = O.OgrenciID AND P.PuanTipID = ? AND "_s
                            + SinifListesi::OgrenciKosulu() + u" AND "_s
                            + SonucDurumu::GuncelKosulu(u"O.OgrenciID"_s);
    // Returns false only when a query failed. A class without results is a success with a null
    // orta, which keeps it apart from a real average of 0.
    const auto ortalama = [&](const SinifListesi::Sinif &s, int id, QVariant &orta) {
        if (tur == Tur::Net) {
            SinifListesi::DersOrtalamasi o;
            if (!SinifListesi::DersOrtalamasiOku(db, s, id, o))
                return false;
            orta = o.ogrenci > 0 ? QVariant(o.net) : QVariant();
            return true;
        }
        const DbRows rows = db.query(puanSql, QVariantList{id} + SinifListesi::OgrenciParametreleri(s));
        if (!db.ok())
            return false;
        // AVG over no rows still returns one row, holding NULL, so the null comes through here.
        orta = rows.isEmpty() ? QVariant() : rows.first().value(0);
        return true;
    };
    for (const SinifListesi::Sinif &s : girdi.siniflar) {
        const int r = g.MaxRows() + 1;
        g.SetMaxRows(r);
        g.SetText(r, SutunSinif, s.etiket());
        if (tur == Tur::Puan)
            g.SetText(r, SutunPuanTuru, ilkAd);
        bool satirVar = false;
        for (int k = 1; k <= n; ++k) {
            QVariant orta;
            if (!ortalama(s, girdi.ids[k - 1], orta)) {
                g.SetMaxRows(0);
                return Sonuc::Hata;
            }
            satirVar = satirVar || !orta.isNull();
            // A class none of whose students has the item (a subject of a test it did not take)
            // has no average in it, rather than 0: it is not ranked in it nor counted in "Genel".
            if (orta.isNull())
                sonucYokYaz(g, r, OrtaKolonu(tur, k));
            else
                g.SetText(r, OrtaKolonu(tur, k), roundDecimal(orta.toDouble(), OndalikSayisi(tur)));
        }
        // No row for a class without results: it would be ranked and pull "Genel" down.
        if (!satirVar) {
            g.SetMaxRows(r - 1);
            if (sonucsuz)
                sonucsuz->append(s.etiket());
        }
    }
    // Ranking comes before "Genel" is appended, or that row would be ranked among the classes.
    // Ranks do not depend on row order, so the later sorts and copies can carry them along.
    for (int k = 1; k <= n; ++k)
        SiralariHesapla(g, OrtaKolonu(tur, k));
    if (tur == Tur::Puan) {
        SonuclariSirala(g, tur, ilkKalem >= 1 ? ilkKalem : 1);
        // Appended before the block is measured, so that each copy brings its own "Genel" row.
        GenelSatiriEkle(g, tur, ilkAd);
        // One more block per further ticked score type, ordered by its own ranks.
        const int blok = g.MaxRows();
        for (int b = 1; b < girdi.bloklar.size(); ++b) {
            const int m = girdi.bloklar[b];
            const int ilk = g.MaxRows() + 1;
            g.SetMaxRows(g.MaxRows() + blok);
            g.CopyRows(1, blok, ilk);
            // The end leaves out the copied "Genel" row. With three classes blok is 4; the second
            // block starts at row 5, sorts rows 5 to 7 (5 + 4 - 2) and keeps "Genel" in row 8.
            sirala(g, tur, m, ilk, ilk + blok - 2);
            const QString ad = m >= 1 && m <= girdi.adlar.size() ? girdi.adlar[m - 1] : QString();
            for (int r = ilk; r < ilk + blok; ++r)
                g.SetText(r, SutunPuanTuru, ad);
        }
    } else {
        SonuclariSirala(g, tur, girdi.siralama);
        GenelSatiriEkle(g, tur, {});
    }
    return Sonuc::Tamam;
}

QString TamamlandiMesaji(const QStringList &sonucsuz)
{
    QString metin = u"Hesaplama İşlemi Tamamlandı."_s;
    if (!sonucsuz.isEmpty())
        metin += u"\r\n\r\nAşağıdaki sınıfların öğrencilerinin sonucu bulunmadığı için bu sınıflar "
                 u"listeye, sıralamaya ve 'Genel' satırına katılmadı:\r\n"_s
                 + sonucsuz.join(u"\r\n"_s);
    return metin;
}

// Each pass finds the best average not yet ranked, gives the same rank to all rows showing it and
// advances by their number. For 80, 75, 75, 60 the passes give 1, then 2 twice, then 2 + 2 = 4. A
// rank cell reading 0 means not yet ranked, so the cells must be empty at the start.
void SiralariHesapla(SpreadModel &g, int c)
{
    int sira = 1;
    for (;;) {
        // Lies below -999.99, the lower limit of the score cells, so even the lowest average can
        // win a pass.
        double enIyi = -1000;
        bool bulundu = false;
        for (int r = 1; r <= g.MaxRows(); ++r) {
            if (!SonucVar(g, r, c))
                continue;
            const double orta = Val(g.GetText(r, c));
            if (CInt(Val(g.GetText(r, c + 1))) == 0 && orta > enIyi) {
                enIyi = orta;
                bulundu = true;
            }
        }
        if (!bulundu)
            return;
        int esit = 0;
        for (int r = 1; r <= g.MaxRows(); ++r) {
            if (SonucVar(g, r, c) && CInt(Val(g.GetText(r, c + 1))) == 0 && Val(g.GetText(r, c)) == enIyi) {
                g.SetText(r, c + 1, sira);
                ++esit;
            }
        }
        sira += esit;
    }
}

void SonuclariSirala(SpreadModel &g, Tur tur, int a)
{
    // Sorts from row 1 and so expects a single block; OrtalamalariHesapla calls it before it adds
    // further ones.
    sirala(g, tur, a, 1, sinifSatirlari(g, tur));
}

// Each class weighs the same whatever its size: averages of 80 from 30 students and 60 from 10
// give 70, not 75. The rank cells are left unwritten.
void GenelSatiriEkle(SpreadModel &g, Tur tur, const QString &ad)
{
    const int siniflar = g.MaxRows();
    if (siniflar == 0)
        return;
    const int r = siniflar + 1;
    g.SetMaxRows(r);
    g.SetText(r, SutunSinif, u"Genel"_s);
    g.SetBold(r, SutunSinif, true);
    if (tur == Tur::Puan) {
        g.SetText(r, SutunPuanTuru, ad);
        g.SetBold(r, SutunPuanTuru, true);
    }
    for (int k = 1; k <= KalemSayisi(g, tur); ++k) {
        const int c = OrtaKolonu(tur, k);
        float toplam = 0;
        int sayi = 0;
        // Runs only to the row count taken before the append, so the new row does not enter its
        // own mean.
        for (int s = 1; s <= siniflar; ++s)
            if (SonucVar(g, s, c)) {
                toplam += float(Val(g.GetText(s, c)));
                ++sayi;
            }
        if (sayi > 0)
            g.SetText(r, c, roundDecimal(double(toplam / float(sayi)), OndalikSayisi(tur)));
        else
            sonucYokYaz(g, r, c);
        g.SetBold(r, c, true);
    }
}

} // namespace SinifOrtalamalari
