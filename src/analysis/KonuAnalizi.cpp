/*
 * Builds the answer-key grid by topic and computes topic results for all ticked classes together,
 * per class and per student. The key is loaded from the database into a spread, read back as rows,
 * and grouped into subject and topic pairs. Each calculation then walks the ticked classes student
 * by student, adds the answers to counters held in the same order as the topics, and writes the
 * result grid only when the count has finished. An error or a stop leaves the result grid with no
 * rows. The chart step needs the per-class result, because no other calculation fills the chart
 * percentage column.
 */
#include "analysis/KonuAnalizi.h"

#include "core/AcikUcluSoru.h"
#include "core/AltDersAraligi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/SpreadModel.h"
#include "core/RunProgress.h"

#include <QPair>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace KonuAnalizi {

namespace {

// A NULL number becomes 0, which the code below treats as "no subject" or "no topic" because it
// only accepts ids above 0.
int sayi(const QVariant &v)
{
    return v.isNull() ? 0 : v.toInt();
}

// Booklets count from 1, so 1 gives "A" and 3 gives "C". The number must be at least 1.
QString harf(int kitapcik)
{
    return QString(QChar(u'A' + kitapcik - 1));
}

} // namespace

// ---- Answer key by topic ------------------------------------------------------------------

int AnahtarKolonSayisi(int kitapcikSayisi)
{
    // Four subject and topic columns, a place and an answer column per booklet, and two
    // sub-subject columns at the end: two booklets give 10. A count below 1 is not corrected here,
    // so callers raise it to 1 first.
    return 2 * kitapcikSayisi + 6;
}

// Row 0 holds the headings. The sub-subject columns come after the last booklet, so their
// positions move with the booklet count, and every reader of this grid must use the same count as
// the call that set it up.
void AnahtarKolonlariKur(SpreadModel &spCevap, int kitapcikSayisi)
{
    const int n = std::max(1, kitapcikSayisi);
    spCevap.SetMaxRows(0);
    spCevap.SetMaxCols(AnahtarKolonSayisi(n));
    spCevap.SetText(0, AnahtarDersAd, u"Ders Adı"_s);
    spCevap.SetText(0, AnahtarDersID, u"Ders ID"_s);
    spCevap.SetText(0, AnahtarKonuAd, u"Konu"_s);
    spCevap.SetText(0, AnahtarKonuID, u"Konu ID"_s);
    for (int k = 1; k <= n; ++k) {
        spCevap.SetText(0, AnahtarSiraKolonu(k), QString(harf(k) + u" Kitabı"_s));
        spCevap.SetText(0, AnahtarCevapKolonu(k), u"Doğru Cevap"_s);
    }
    spCevap.SetText(0, AnahtarAltDersIDKolonu(n), u"Alt Ders ID"_s);
    spCevap.SetText(0, AnahtarAltDersAdKolonu(n), u"Alt Ders Adı"_s);
    for (int c = AnahtarDersAd; c <= AnahtarCevapKolonu(n); ++c)
        spCevap.SetColHidden(c, false);
    // The sub-subject columns are hidden but still carry data: AnahtarSatirlari reads them back
    // for results shown by sub-subject.
    spCevap.SetColHidden(AnahtarAltDersIDKolonu(n), true);
    spCevap.SetColHidden(AnahtarAltDersAdKolonu(n), true);
}

// Runs every query before adding a row, so a database error returns false and leaves the headings
// with no rows. Each row is one booklet-1 question, and the other booklets are matched to it by
// question id, since the same question can stand at a different place in each.
bool CevapAnahtariYukle(Db &db, int kitapcikSayisi, SpreadModel &spCevap)
{
    const int n = std::max(1, kitapcikSayisi);
    AnahtarKolonlariKur(spCevap, n);

    struct Ders
    {
        QString ad;
        int soruSayisi = 0;
    };
    QHash<int, Ders> dersler;
    // The order of the ids matters: the question counts of the sub-subjects are later listed in
    // this same order to find the one that covers a place.
    QHash<int, QList<int>> altDersler; // parent id → sub-subject ids in DersID order
    const DbRows dersSatirlari =
        db.query(u"SELECT DersID, DersAd, UstDersID, SoruSayisi FROM Dersler ORDER BY DersID"_s);
    if (!db.ok())
        return false;
    for (const DbRow &r : dersSatirlari) {
        const int id = sayi(r.value(0));
        dersler.insert(id, {r.value(1).toString(), sayi(r.value(3))});
        if (!r.value(2).isNull())
            altDersler[sayi(r.value(2))].append(id);
    }
    QHash<int, QString> konular;
    const DbRows konuSatirlari = db.query(u"SELECT KonuID, KonuAd FROM Konular"_s);
    if (!db.ok())
        return false;
    for (const DbRow &r : konuSatirlari)
        konular.insert(sayi(r.value(0)), r.value(1).toString());
    // All booklets above 1 are read, even those beyond the requested count; the row loop looks up
    // only 2 to n.
    QHash<QPair<int, int>, QPair<QVariant, QVariant>> digerKitapciklar; // (SoruID, booklet)
    const DbRows digerler =
        db.query(u"SELECT SoruID, Kitapcik, SiraNo, Cevap FROM Sorular WHERE Kitapcik > 1 AND "_s
                 + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s));
    if (!db.ok())
        return false;
    for (const DbRow &r : digerler)
        digerKitapciklar.insert({sayi(r.value(0)), sayi(r.value(1))}, {r.value(2), r.value(3)});
    const DbRows sorular =
        db.query(u"SELECT SoruID, DersID, SiraNo, Cevap, KonuID FROM Sorular WHERE Kitapcik = 1 AND "_s
                 + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY DersID, SiraNo"_s);
    if (!db.ok())
        return false;

    spCevap.SetMaxRows(int(sorular.size()));
    int satir = 0;
    for (const DbRow &r : sorular) {
        ++satir;
        const int dersId = sayi(r.value(1));
        const int konuId = sayi(r.value(4));
        QString dersAd;
        // An unknown subject leaves its name and id cells unset. The row stays in the grid, but
        // KonuyaGirer later refuses it because it has no subject id above 0.
        if (dersId > 0 && dersler.contains(dersId)) {
            dersAd = dersler.value(dersId).ad;
            spCevap.SetText(satir, AnahtarDersAd, dersAd);
            spCevap.SetText(satir, AnahtarDersID, dersId);
        }
        if (konuId > 0 && konular.contains(konuId)) {
            spCevap.SetText(satir, AnahtarKonuAd, konular.value(konuId));
            spCevap.SetText(satir, AnahtarKonuID, konuId);
        }
        spCevap.SetText(satir, AnahtarSiraKolonu(1), r.value(2));
        spCevap.SetText(satir, AnahtarCevapKolonu(1), r.value(3));
        const int soruId = sayi(r.value(0));
        for (int k = 2; k <= n; ++k) {
            // A question with no record in this booklet leaves both cells of the pair unset, and
            // the row keeps its booklet-1 data.
            const auto it = digerKitapciklar.constFind({soruId, k});
            if (it == digerKitapciklar.cend())
                continue;
            spCevap.SetText(satir, AnahtarSiraKolonu(k), it->first);
            spCevap.SetText(satir, AnahtarCevapKolonu(k), it->second);
        }
        // The sub-subject that holds the booklet-1 place; none: the subject itself.
        const QList<int> alt = altDersler.value(dersId);
        QList<int> altSorular;
        for (int altDers : alt)
            altSorular.append(dersler.value(altDers).soruSayisi);
        // The result is an index into the counts just gathered, and so also into the sub-subject
        // ids, which works only while both lists keep the same order. A negative index means that
        // no sub-subject holds the place.
        const int i = AltDersAraligi::Bul(altSorular, sayi(r.value(2)));
        // Without a sub-subject the subject stands in for it under its id times 100, so subject 3
        // becomes 300 and keeps its own name.
        const int altId = i < 0 ? dersId * 100 : alt.at(i);
        const QString altAd = i < 0 ? dersAd : dersler.value(altId).ad;
        spCevap.SetText(satir, AnahtarAltDersIDKolonu(n), altId);
        spCevap.SetText(satir, AnahtarAltDersAdKolonu(n), altAd);
    }
    return true;
}

// Makes a flat copy whose headings sit in row 1 rather than row 0, so key row r lands in row r +
// 1. The id and sub-subject columns are left out: two booklets need 2 * 2 + 2 = 6 columns.
void AnahtarKopyasiHazirla(const SpreadModel &spCevap, int kitapcikSayisi, SpreadModel &kopya)
{
    const int n = std::max(1, kitapcikSayisi);
    const int satirlar = spCevap.MaxRows();
    kopya.SetMaxRows(0);
    kopya.SetMaxCols(2 * n + 2);
    kopya.SetMaxRows(satirlar + 1);
    kopya.SetText(1, KopyaDersAd, u"Ders Adı"_s);
    kopya.SetText(1, KopyaKonuAd, u"Konu Adı"_s);
    for (int k = 1; k <= n; ++k) {
        kopya.SetText(1, KopyaIlkKitapcik + 2 * (k - 1), QString(harf(k) + u" Kitabı"_s));
        kopya.SetText(1, KopyaIlkKitapcik + 2 * (k - 1) + 1, u"Cevap"_s);
    }
    for (int r = 1; r <= satirlar; ++r) {
        kopya.SetText(r + 1, KopyaDersAd, spCevap.GetText(r, AnahtarDersAd));
        kopya.SetText(r + 1, KopyaKonuAd, spCevap.GetText(r, AnahtarKonuAd));
        // The place and answer pairs keep their order and only shift sideways, from the first
        // booklet column of the key to that of the copy.
        for (int c = KopyaIlkKitapcik; c < KopyaIlkKitapcik + 2 * n; ++c)
            kopya.SetText(r + 1, c, spCevap.GetText(r, c - KopyaIlkKitapcik + AnahtarIlkKitapcik));
    }
}

QString AktarimDosyaAdi()
{
    return u"KonuluCevapAnahtari.xlsx"_s;
}

bool AnahtarAktar(const SpreadModel &kopya, const QString &yol, QString *hata)
{
    return kopya.ExportXlsx(yol, u"CEVAP"_s, hata);
}

// Reads the grid back into rows, with the same booklet count that built it. Booklet k is stored at
// index k - 1 of both lists, which is where the counting code looks for it.
QList<AnahtarSatiri> AnahtarSatirlari(const SpreadModel &spCevap, int kitapcikSayisi)
{
    const int n = std::max(1, kitapcikSayisi);
    QList<AnahtarSatiri> satirlar;
    satirlar.reserve(spCevap.MaxRows());
    for (int r = 1; r <= spCevap.MaxRows(); ++r) {
        AnahtarSatiri s;
        s.dersAd = spCevap.GetText(r, AnahtarDersAd);
        s.dersId = int(Val(spCevap.GetText(r, AnahtarDersID)));
        s.konuAd = spCevap.GetText(r, AnahtarKonuAd);
        s.konuId = int(Val(spCevap.GetText(r, AnahtarKonuID)));
        for (int k = 1; k <= n; ++k) {
            s.sira.append(int(Val(spCevap.GetText(r, AnahtarSiraKolonu(k)))));
            s.cevap.append(spCevap.GetText(r, AnahtarCevapKolonu(k)));
        }
        s.altDersId = int(Val(spCevap.GetText(r, AnahtarAltDersIDKolonu(n))));
        s.altDersAd = spCevap.GetText(r, AnahtarAltDersAdKolonu(n));
        satirlar.append(s);
    }
    return satirlar;
}

// Accepts exactly one capital letter from A to E. An empty cell, a lower-case letter or two
// letters such as "AB" is refused, and the question is then not counted for that booklet.
bool CevapKabul(const QString &cevap)
{
    return cevap.size() == 1 && cevap.at(0) >= u'A' && cevap.at(0) <= u'E';
}

// Only the booklet-1 answer is tested, so a question with a valid answer in booklet 2 alone does
// not add to its topic's question count. An empty answer list gives an empty string and fails too.
bool KonuyaGirer(const AnahtarSatiri &satir)
{
    return satir.dersId > 0 && satir.konuId > 0 && CevapKabul(satir.cevap.value(0));
}

bool KonuluSoruVar(const QList<AnahtarSatiri> &anahtar)
{
    return std::any_of(anahtar.cbegin(), anahtar.cend(), KonuyaGirer);
}

// ---- Class list ---------------------------------------------------------------------------

void SinifKolonlariKur(SpreadModel &spSinif)
{
    SinifListesi::IzgaraKolonlari(spSinif, u"Sınıflar"_s, u"Sınıf"_s, u"Şube"_s);
}

// The list is cleared first, so it is empty after a failed read. The head count is copied into its
// own field beside the class, and SinifTablosuDoldur shows that field.
bool SiniflariOku(Db &db, QList<SinifSatiri> &siniflar)
{
    siniflar.clear();
    QList<SinifListesi::Sinif> liste;
    if (!SinifListesi::Oku(db, liste))
        return false;
    for (const SinifListesi::Sinif &s : std::as_const(liste))
        siniflar.append({s, s.kacKisi});
    return true;
}

void SinifTablosuDoldur(SpreadModel &spSinif, const QList<SinifSatiri> &siniflar)
{
    QList<SinifListesi::Sinif> liste;
    for (const SinifSatiri &s : siniflar)
        liste.append({s.sinif.sinif, s.sinif.sube, s.kisi});
    SinifListesi::IzgarayaYaz(spSinif, liste, u"0"_s);
}

QList<SinifSatiri> SeciliSiniflar(const SpreadModel &spSinif)
{
    QList<SinifSatiri> secili;
    for (const SinifListesi::Sinif &s : SinifListesi::Secili(spSinif))
        secili.append({s, s.kacKisi});
    return secili;
}

// ---- Result grid and computations ---------------------------------------------------------

void SonucKolonlariKur(SpreadModel &spKonuOrt)
{
    // The headings below are listed in column order and picked by c - 1, so a column that is added
    // or moved must change its place in this list too.
    spKonuOrt.SetMaxRows(0);
    spKonuOrt.SetMaxCols(SonucKolonSayisi);
    const QString basliklar[SonucKolonSayisi] = {
        u"Ders ID"_s,        u"Ders Adı"_s,        u"Konu ID"_s,      u"Konu Adı"_s,     u"Soru Sayısı"_s,
        u"Ortalama Doğru"_s, u"Ortalama Yanlış"_s, u"Ortalama Boş"_s, u"Ortalama Net"_s, u"Yuzde Başarı"_s,
        u"Sıra No"_s,        u"Sınıf"_s,           u"Soru Sıra"_s,    u"Numara"_s,       u"Adı"_s,
        u"Soyadı"_s,         u"Ogr Id"_s,          u"Alt Ders Id"_s,  u"Alt Ders Adı"_s, u"Grafik Yüzde"_s};
    for (int c = SutunDersID; c <= SonucKolonSayisi; ++c) {
        spKonuOrt.SetText(0, c, basliklar[c - 1]);
        spKonuOrt.SetCellType(-1, c, SpreadModel::CellType::Text);
    }
    // This must follow the loop above, which sets every column to text and would otherwise undo
    // the number type of the id and order columns.
    for (int c : {SutunDersID, SutunKonuID, SutunSoruSira, SutunNumara, SutunOgrenciID, SutunAltDersID}) {
        spKonuOrt.SetCellType(-1, c, SpreadModel::CellType::Number);
        spKonuOrt.SetDecimals(-1, c, 0);
    }
}

QString IlerlemeAciklamasi(const SinifListesi::Sinif &sinif)
{
    return u"Şu anda "_s + sinif.sinif + sinif.sube
           + u" sınıfı hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz!"_s;
}

namespace {

// One topic of one subject. The constructor of Konular fills it by position, so the order of the
// fields must match that call. The sub-subject is the one of the topic's first admitted question,
// even if later questions fall under another.
struct Konu
{
    int dersId = 0;
    QString dersAd;
    int konuId = 0;
    QString konuAd;
    int soruSayisi = 0;
    int ilkSatir = 0; // key row of the topic's first admitted question
    int altDersId = 0;
    QString altDersAd;
};

// Right, wrong and blank answers, and n, the number of questions counted. The first three add up
// to n unless a row with NULL answers was counted, which raises n alone.
struct Sayac
{
    qint64 d = 0, y = 0, b = 0, n = 0;
};

struct Ogrenci
{
    QVariant id, numara, ad, soyad;
};

// The answers stay a QVariant so that NULL can be told from an empty string: NULL raises only the
// question total, while with an empty string every counted question is wrong.
struct CevapSatiri
{
    int dersId = 0;
    int kitapcik = 0;
    QVariant cevaplar;
};

// The topic rows of the key and, per subject, the key rows with a topic row to count into.
class Konular
{
public:
    // The first pass creates topics from admitted questions, the second links key rows to them.
    // Two passes are needed because a row without a valid booklet-1 answer can come before its
    // topic's first admitted row. With booklet-1 answers "", "A" and "C" in one topic, the topic
    // has 2 questions and first row 2, yet all three rows are linked, so the first still counts
    // for a booklet where its answer is valid.
    explicit Konular(const Girdi &girdi)
        : m_girdi(girdi)
    {
        QHash<QPair<int, int>, int> indeks;
        for (int i = 0; i < girdi.anahtar.size(); ++i) {
            const AnahtarSatiri &s = girdi.anahtar[i];
            if (!KonuyaGirer(s))
                continue;
            const auto it = indeks.constFind({s.dersId, s.konuId});
            if (it != indeks.cend()) {
                ++konular[*it].soruSayisi;
                continue;
            }
            indeks.insert({s.dersId, s.konuId}, int(konular.size()));
            konular.append({s.dersId, s.dersAd, s.konuId, s.konuAd, 1, i + 1, s.altDersId, s.altDersAd});
        }
        for (int i = 0; i < girdi.anahtar.size(); ++i) {
            const AnahtarSatiri &s = girdi.anahtar[i];
            const auto it = indeks.constFind({s.dersId, s.konuId});
            if (s.dersId > 0 && s.konuId > 0 && it != indeks.cend())
                m_dersSorulari[s.dersId].append({i, *it});
        }
    }

    // Counts one answer row into the counters of the topics (index as in `konular`).
    void say(const CevapSatiri &c, QList<Sayac> &sayaclar) const
    {
        // Also drops rows without a booklet number, which were read as 0.
        if (c.kitapcik < 1 || c.kitapcik > m_girdi.kitapcikSayisi)
            return;
        const auto it = m_dersSorulari.constFind(c.dersId);
        if (it == m_dersSorulari.cend())
            return;
        const bool cevapYok = c.cevaplar.isNull();
        const QString cevaplar = c.cevaplar.toString();
        for (const auto &[satir, konu] : *it) {
            const AnahtarSatiri &s = m_girdi.anahtar[satir];
            const QString anahtar = s.cevap.value(c.kitapcik - 1);
            if (!CevapKabul(anahtar))
                continue;
            Sayac &sayac = sayaclar[konu];
            ++sayac.n;
            if (cevapYok)
                continue;
            // Places count from 1. With the answers "AB C", place 3 is blank, place 4 is right if
            // the key is C, and place 5 lies past the end and counts as wrong, as does any place
            // below 1.
            const int yer = s.sira.value(c.kitapcik - 1);
            if (yer >= 1 && yer <= cevaplar.size() && cevaplar.at(yer - 1) == u' ')
                ++sayac.b;
            else if (yer >= 1 && yer <= cevaplar.size() && cevaplar.at(yer - 1) == anahtar.at(0))
                ++sayac.d;
            else
                ++sayac.y;
        }
    }

    // The position in this list is the topic's number everywhere: counter lists passed to say()
    // must have the same length and order.
    QList<Konu> konular;

private:
    // Held by reference, so the input must outlive this object.
    const Girdi &m_girdi;
    QHash<int, QList<QPair<int, int>>> m_dersSorulari; // subject → (key row, topic)
};

// Replaces the contents of both outputs. The two queries share one class condition and its
// parameters, so the answers belong to the students listed. A student may have several answer
// rows, one after another under the same id.
bool ogrencileriOku(Db &db, const SinifListesi::Sinif &sinif, QList<Ogrenci> &ogrenciler,
                    QHash<qint64, QList<CevapSatiri>> &cevaplar)
{
    ogrenciler.clear();
    cevaplar.clear();
    const QVariantList p = SinifListesi::OgrenciParametreleri(sinif);
    const DbRows rows = db.query(u"SELECT OgrenciID, Numara, Ad, Soyad FROM Ogrenciler WHERE "_s
                                     + SinifListesi::OgrenciKosulu() + u" ORDER BY OgrenciID"_s,
                                 p);
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        ogrenciler.append({r.value(0), r.value(1), r.value(2), r.value(3)});
    return db.forEach(u"SELECT OgrenciID, DersID, Kitapcik, Cevaplar FROM Cevaplar WHERE OgrenciID IN "
                      "(SELECT OgrenciID FROM Ogrenciler WHERE "_s
                          + SinifListesi::OgrenciKosulu() + u") ORDER BY rowid"_s,
                      p, [&](const DbRow &r) {
                          // A row without a booklet number is matched against no booklet.
                          const int kitapcik = r.value(2).isNull() ? 0 : r.value(2).toInt();
                          cevaplar[r.value(0).toLongLong()].append({sayi(r.value(1)), kitapcik, r.value(3)});
                          return true;
                      });
}

// Counts every student of every ticked class; `say` gets the class index, the student index
// within the class and the student. False on a database error; `durdu` tells a stop.
bool sinifSinifSay(Db &db, const Girdi &girdi, RunProgress &ilerleme, bool &durdu,
                   const std::function<void(int, int, const Ogrenci &, const QList<CevapSatiri> &)> &say)
{
    durdu = false;
    QList<Ogrenci> ogrenciler;
    QHash<qint64, QList<CevapSatiri>> cevaplar;
    for (int c = 0; c < girdi.siniflar.size() && !durdu; ++c) {
        const SinifListesi::Sinif &sinif = girdi.siniflar[c].sinif;
        if (!ogrencileriOku(db, sinif, ogrenciler, cevaplar))
            return false;
        // A class without students starts no progress step and never reaches the callback. The
        // per-class result still gives it rows, built from counters that stay at zero.
        if (ogrenciler.isEmpty())
            continue;
        ilerleme.begin(IlerlemeBasligi, IlerlemeAciklamasi(sinif), int(ogrenciler.size()));
        for (int s = 0; s < ogrenciler.size(); ++s) {
            ilerleme.setDone(s + 1);
            // The stop is checked before the student is counted. A stop still returns true, so
            // callers must test `durdu` as well as the return value.
            if (ilerleme.stopRequested()) {
                durdu = true;
                break;
            }
            // A student without answer rows is passed on with an empty list, and so still gets
            // rows in the per-student result.
            say(c, s, ogrenciler[s], cevaplar.value(ogrenciler[s].id.toLongLong()));
        }
    }
    return true;
}

// With `dersBazinda` the subject columns show the sub-subject instead. Numbering and charts that
// compare the subject column then group by sub-subject without code of their own.
void konuyuYaz(SpreadModel &g, int r, const Konu &k, bool dersBazinda)
{
    g.SetText(r, SutunDersID, dersBazinda ? k.altDersId : k.dersId);
    g.SetText(r, SutunDersAd, dersBazinda ? k.altDersAd : k.dersAd);
    g.SetText(r, SutunKonuID, k.konuId);
    g.SetText(r, SutunKonuAd, k.konuAd);
    g.SetText(r, SutunSoruSayisi, k.soruSayisi);
    g.SetText(r, SutunAltDersID, k.altDersId);
    g.SetText(r, SutunAltDersAd, k.altDersAd);
}

// Every calculation ends here, so progress is closed on each path. Partial results are never kept,
// and an error is reported as an error even if a stop was also set.
Sonuc bitir(bool tamam, bool durdu, RunProgress &ilerleme, SpreadModel &g)
{
    ilerleme.end();
    if (tamam && !durdu)
        return Sonuc::Tamam;
    g.SetMaxRows(0);
    return tamam ? Sonuc::Durduruldu : Sonuc::Hata;
}

} // namespace

// Scales the share of x among the counted questions to the size of the topic. For 4 questions and
// 10 students n is 40, so 30 right answers give 30 * 4 / 40 = 3.00 per student.
QString Ortalama(qint64 x, int q, qint64 n)
{
    if (x == 0 || n == 0)
        return u"0.00"_s;
    return Format(double(x) * q / double(n), u"0.00");
}

// Works from the rounded text in the grid, so the percentage agrees with the figure beside it: 2
// right of 9 counted in a 3-question topic shows 0.67, which gives 22.33 and not 22.22. Zero or
// negative values give 0.00.
QString Yuzde(const QString &gosterilen, int q)
{
    const double v = Val(gosterilen);
    if (v <= 0 || q == 0)
        return u"0.00"_s;
    return Format(v / q * 100.0, u"0.00");
}

// Each k wrong answers cancel one right answer, and k below 1 means no deduction, which also keeps
// zero out of the division. 10 right and 3 wrong with k = 4 give 9.25. Rounding comes before any
// averaging.
double NetToplam(qint64 d, qint64 y, double k)
{
    if (k < 1)
        return double(d);
    return roundDecimal(double(d) - double(y) / k, 2);
}

// A negative class net is shown as 0.00, unlike in OgrenciNet. With 1 right, 8 wrong, k = 4 and 9
// questions counted the net is -1, so this gives 0.00.
QString SinifOrtalamaNet(qint64 d, qint64 y, double k, int q, qint64 n)
{
    const double net = NetToplam(d, y, k);
    if (net <= 0 || n == 0)
        return u"0.00"_s;
    return Format(net * q / double(n), u"0.00");
}

// Keeps the sign, so a student can have a net below zero: 1 right and 8 wrong of 9 with k = 4 give
// -1.00.
QString OgrenciNet(qint64 d, qint64 y, double k, int q, qint64 n)
{
    if (n == 0)
        return u"0.00"_s;
    return Format(NetToplam(d, y, k) * q / double(n), u"0.00");
}

// Goes through OgrenciNet and so can be negative: a net of -1.00 over 9 questions gives -11.11,
// while the ordinary percentage column shows 0.00 for the same counts.
QString SinifBasariYuzdesi(qint64 d, qint64 y, double k, int q, qint64 n)
{
    if (n == 0 || q == 0)
        return u"0.00"_s;
    return Format(Val(OgrenciNet(d, y, k, q, n)) / q * 100.0, u"0.00");
}

// All ticked classes share one counter list, so larger classes weigh more in the averages. The net
// columns are not filled, and the percentage comes from the average of right answers.
Sonuc TopluKonuAnaliziHesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme, SpreadModel &g)
{
    SonucKolonlariKur(g);
    const Konular konular(girdi);
    QList<Sayac> sayaclar(konular.konular.size());
    bool durdu = false;
    const bool tamam = sinifSinifSay(db, girdi, ilerleme, durdu,
                                     [&](int, int, const Ogrenci &, const QList<CevapSatiri> &cs) {
                                         for (const CevapSatiri &c : cs)
                                             konular.say(c, sayaclar);
                                     });
    if (!tamam || durdu)
        return bitir(tamam, durdu, ilerleme, g);

    g.SetMaxRows(int(konular.konular.size()));
    int sira = 0;
    for (int i = 0; i < konular.konular.size(); ++i) {
        const int r = i + 1;
        const Konu &k = konular.konular[i];
        const Sayac &s = sayaclar[i];
        konuyuYaz(g, r, k, girdi.dersBazinda);
        const QString dogru = Ortalama(s.d, k.soruSayisi, s.n);
        g.SetText(r, SutunOrtDogru, dogru);
        g.SetText(r, SutunOrtYanlis, Ortalama(s.y, k.soruSayisi, s.n));
        g.SetText(r, SutunOrtBos, Ortalama(s.b, k.soruSayisi, s.n));
        g.SetText(r, SutunYuzde, Yuzde(dogru, k.soruSayisi));
        // Compares cells that konuyuYaz has already written, so it must run after that call. The
        // number starts again at 1 whenever the subject, or sub-subject, differs from the row
        // above.
        sira = (r > 1 && g.GetText(r, SutunDersID) == g.GetText(r - 1, SutunDersID)) ? sira + 1 : 1;
        g.SetText(r, SutunSiraNo, sira);
    }
    return bitir(true, false, ilerleme, g);
}

// Keeps one counter list per ticked class and writes classes times topics rows: 2 classes and 3
// topics give 6. Rows are written class by class and then sorted so that the classes of a topic
// stand together.
Sonuc SinifKonuAnaliziHesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme, SpreadModel &g)
{
    SonucKolonlariKur(g);
    const Konular konular(girdi);
    const int t = int(konular.konular.size());
    QList<QList<Sayac>> sayaclar(girdi.siniflar.size(), QList<Sayac>(t));
    bool durdu = false;
    const bool tamam = sinifSinifSay(db, girdi, ilerleme, durdu,
                                     [&](int c, int, const Ogrenci &, const QList<CevapSatiri> &cs) {
                                         for (const CevapSatiri &cevap : cs)
                                             konular.say(cevap, sayaclar[c]);
                                     });
    if (!tamam || durdu)
        return bitir(tamam, durdu, ilerleme, g);

    g.SetMaxRows(int(girdi.siniflar.size()) * t);
    int r = 0;
    for (int c = 0; c < girdi.siniflar.size(); ++c) {
        const SinifSatiri &sinif = girdi.siniflar[c];
        for (int i = 0; i < t; ++i) {
            ++r;
            const Konu &k = konular.konular[i];
            const Sayac &s = sayaclar[c][i];
            konuyuYaz(g, r, k, girdi.dersBazinda);
            g.SetText(r, SutunOrtDogru, Ortalama(s.d, k.soruSayisi, s.n));
            g.SetText(r, SutunOrtYanlis, Ortalama(s.y, k.soruSayisi, s.n));
            g.SetText(r, SutunOrtBos, Ortalama(s.b, k.soruSayisi, s.n));
            const QString ortNet = SinifOrtalamaNet(s.d, s.y, girdi.k, k.soruSayisi, s.n);
            g.SetText(r, SutunOrtNet, ortNet);
            g.SetText(r, SutunYuzde, Yuzde(ortNet, k.soruSayisi));
            g.SetText(r, SutunGrafikYuzde, SinifBasariYuzdesi(s.d, s.y, girdi.k, k.soruSayisi, s.n));
            g.SetText(r, SutunSinif, sinif.sinif.etiket());
            g.SetText(r, SutunSoruSira, k.ilkSatir);
            // This result has no students, so two of their columns carry other data: the surname
            // column holds the topic's number and the student id column the head count of the
            // class.
            g.SetText(r, SutunSoyad, i + 1);
            g.SetText(r, SutunOgrenciID, sinif.kisi);
        }
    }
    // By topic in key order, within a topic by class text; then the classes of each topic
    // are numbered.
    g.Sort(1, -1,
           {{SutunSoruSira, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number},
            {SutunSinif, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text}});
    int sira = 0;
    // Numbering relies on the sort above. The first key row is different for each topic, so a
    // topic's classes are adjacent and run 1, 2 and so on.
    for (int satir = 1; satir <= g.MaxRows(); ++satir) {
        const bool ayni = satir > 1 && g.GetText(satir, SutunDersID) == g.GetText(satir - 1, SutunDersID)
                          && g.GetText(satir, SutunKonuID) == g.GetText(satir - 1, SutunKonuID);
        sira = ayni ? sira + 1 : 1;
        g.SetText(satir, SutunSiraNo, sira);
    }
    return bitir(true, false, ilerleme, g);
}

// Keeps a full counter list for every student until the count ends, because the number of rows is
// known only then. Rows follow the ticked classes, then the student id, then the topic order.
Sonuc OgrenciKonuAnaliziHesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme, SpreadModel &g)
{
    SonucKolonlariKur(g);
    const Konular konular(girdi);
    const int t = int(konular.konular.size());
    struct Blok
    {
        int sinif = 0;
        Ogrenci ogrenci;
        QList<Sayac> sayaclar;
    };
    QList<Blok> bloklar;
    bool durdu = false;
    const bool tamam = sinifSinifSay(db, girdi, ilerleme, durdu,
                                     [&](int c, int, const Ogrenci &o, const QList<CevapSatiri> &cs) {
                                         Blok b{c, o, QList<Sayac>(t)};
                                         for (const CevapSatiri &cevap : cs)
                                             konular.say(cevap, b.sayaclar);
                                         bloklar.append(b);
                                     });
    if (!tamam || durdu)
        return bitir(tamam, durdu, ilerleme, g);

    g.SetMaxRows(int(bloklar.size()) * t);
    int r = 0;
    for (const Blok &b : bloklar) {
        for (int i = 0; i < t; ++i) {
            ++r;
            const Konu &k = konular.konular[i];
            const Sayac &s = b.sayaclar[i];
            konuyuYaz(g, r, k, girdi.dersBazinda);
            // Raw counts are written rather than averages, and a zero leaves the cell unset.
            if (s.d > 0)
                g.SetText(r, SutunOrtDogru, s.d);
            if (s.y > 0)
                g.SetText(r, SutunOrtYanlis, s.y);
            if (s.b > 0)
                g.SetText(r, SutunOrtBos, s.b);
            const QString net = OgrenciNet(s.d, s.y, girdi.k, k.soruSayisi, s.n);
            g.SetText(r, SutunOrtNet, net);
            g.SetText(r, SutunYuzde, Yuzde(net, k.soruSayisi));
            g.SetText(r, SutunSiraNo, i + 1);
            g.SetText(r, SutunSinif, girdi.siniflar[b.sinif].sinif.etiket());
            g.SetText(r, SutunSoruSira, k.ilkSatir);
            g.SetText(r, SutunNumara, b.ogrenci.numara);
            g.SetText(r, SutunAd, b.ogrenci.ad);
            g.SetText(r, SutunSoyad, b.ogrenci.soyad);
            g.SetText(r, SutunOgrenciID, b.ogrenci.id);
        }
    }
    return bitir(true, false, ilerleme, g);
}

// Puts each class together with its topics in key order, the reverse priority of the sort in
// SinifKonuAnaliziHesapla. The row numbers move with their rows and are not assigned again.
void SinifBazindaSirala(SpreadModel &g)
{
    g.Sort(1, -1,
           {{SutunSinif, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text},
            {SutunSoruSira, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number}});
}

// ---- Charts of the per-class result -------------------------------------------------------

QList<GrafikVerisi> GrafikVerileri(SpreadModel &g, const std::function<int()> &renkBileseni)
{
    // Reorders the caller's grid in place. The loops below depend on this order: each subject must
    // be one unbroken run, and each class one run inside it.
    g.Sort(1, -1,
           {{SutunDersID, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number},
            {SutunSinif, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text},
            {SutunKonuAd, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text},
            {SutunKonuID, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number}});
    QList<GrafikVerisi> grafikler;
    const int son = g.MaxRows();
    int j = 1;
    while (j <= son) {
        const double ders = Val(g.GetText(j, SutunDersID));
        GrafikVerisi grafik;
        grafik.baslik = g.GetText(j, SutunDersAd) + u" Dersine Ait Konuların Sınıflara Göre Başarı Grafiği"_s;
        // One pass is one class of the subject and becomes one series. The inner loop always takes
        // at least the current row, since both values it compares were read from that row, so j
        // moves on and the loops end.
        while (j <= son && Val(g.GetText(j, SutunDersID)) == ders) {
            const QString sinif = g.GetText(j, SutunSinif).trimmed();
            GrafikSerisi seri;
            seri.ad = sinif;
            QStringList etiketler;
            while (j <= son && Val(g.GetText(j, SutunDersID)) == ders
                   && g.GetText(j, SutunSinif).trimmed() == sinif) {
                seri.degerler.append(Val(g.GetText(j, SutunGrafikYuzde)));
                // Each word of the topic name goes on its own line of the axis label.
                etiketler.append(g.GetText(j, SutunKonuAd).trimmed().replace(u' ', u'\n'));
                ++j;
            }
            seri.renk = BasariGrafigi::RastgeleRenk(renkBileseni);
            grafik.seriler.append(seri);
            // Each class overwrites the labels of the one before. This works because every class
            // has the same topics, sorted by name and then id, so point i means the same topic in
            // every series.
            grafik.etiketler = etiketler;
        }
        grafikler.append(grafik);
    }
    return grafikler;
}

} // namespace KonuAnalizi
