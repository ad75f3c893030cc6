/*
 * Builds the sheet of exam results, one row of typed cells per student under a heading row.
 * ModeliOku comes first: it reads subjects, question counts, booklet keys and score types into a
 * Model, and the column arithmetic of all later steps rests on it. KolonlariHazirla then shapes
 * the grid, and OgrenciSatirlariniYukle drives the filling: OgrencileriOku lists the students,
 * SonuclariOku fetches their stored rows a block at a time, and SatirYap turns these into cells
 * without touching database or grid. Sirala orders a student list and SatirlariSirala a filled
 * grid, both by the same key builder.
 */
#include "lists/SonucTablosu.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/RunPacing.h"
#include "core/SinavDersleri.h"
#include "core/SonucDurumu.h"
#include "core/SpreadNumbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace SonucTablosu {

namespace {

using H = SpreadModel::HAlign;

// True with the value in out when v holds a number; on false out is left as it was, so callers set
// their own default first. Whole values take the short way through the switch; fractions, very
// large doubles and texts go through their text form, which must pass IsNumeric before CDbl sees
// it.
bool sayi(const QVariant &v, double &out)
{
    if (v.isNull() || !v.isValid())
        return false;
    // A whole number reads back from its text as itself: the counts and ranks of every row.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: out = double(v.toLongLong()); return true;
    case QMetaType::Double:
        if (const double d = v.toDouble(); std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
            out = d + 0.0; // no "-0"
            return true;
        }
        // A fraction, an infinity or a double of 1e15 and more leaves the switch here and is
        // judged by its text below.
        break;
    default: break;
    }
    const QString t = INFRA::MetinHali(v).trimmed();
    if (t.isEmpty() || !IsNumeric(t))
        return false;
    out = CDbl(t);
    return true;
}

// For counts that are added up: null, empty or non-numeric values count as 0. Where a missing
// value must stay apart from 0, as with the ranks in SatirYap, sayi() is called directly.
double sayiVeyaSifir(const QVariant &v)
{
    double d = 0;
    return sayi(v, d) ? d : 0;
}

// The subject a sub-subject's questions belong to: 301 → 3, 1402 → 14; a whole subject itself.
int kaynakDers(int ders)
{
    return ders >= 100 ? ders / 100 : ders;
}

void metinHucresi(SpreadModel &g, int r, int c, int uzunluk, H hiza)
{
    g.SetTextCell(r, c, uzunluk, false, false);
    g.SetHAlign(r, c, hiza);
    g.SetVAlign(r, c, SpreadModel::VAlign::Center);
    g.SetBold(r, c, false);
}

// The lower bound is 0 even for net columns, which can be negative; the bounds serve the display
// and do not clip what is stored.
void sayiHucresi(SpreadModel &g, int r, int c, double ust, int ondalik)
{
    g.SetNumberCell(r, c, 0, ust, ondalik);
    g.SetHAlign(r, c, H::Right);
    g.SetVAlign(r, c, SpreadModel::VAlign::Center);
    g.SetBold(r, c, false);
}

} // namespace

// The order matters twice: it is the column order of the sheet, and Dilimler hands out a parent's
// question positions in it. Swapping 301 and 302 would give both the wrong part of subject 3's
// key.
QList<int> Dersler(int sinavTuru)
{
    if (sinavTuru == 2)
        return {5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 1404, 15};
    return {1, 301, 302, 201, 202, 203, 204, 401, 402, 403};
}

QList<int> PuanTipleri(int sinavTuru)
{
    // Score type 18 has no columns in the sheet.
    if (sinavTuru == 2)
        return {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    return {1, 2, 3, 4, 5, 6};
}

// Cuts each parent's questions into consecutive runs, one per listed subject. With 301 holding 12
// questions and 302 holding 8, the result is {3, 1, 12} and {3, 13, 20}. A count of 0 gives an end
// one below the start, such as {3, 13, 12}, which matches no question. Both lists go by the same
// index; a count missing at the end reads as 0.
QList<Dilim> Dilimler(const QList<int> &dersler, const QList<int> &soruSayilari)
{
    QList<Dilim> out;
    // Kept by parent, so that subjects of other parents standing in between do not shift a run.
    QHash<int, int> kullanilan; // positions taken per parent
    for (int s = 0; s < dersler.size(); ++s) {
        const int kaynak = kaynakDers(dersler[s]);
        const int c = soruSayilari.value(s);
        const int once = kullanilan.value(kaynak);
        out.append({kaynak, once + 1, once + c});
        kullanilan[kaynak] = once + c;
    }
    return out;
}

// Everything is gathered in a local Model that is handed over at the very end, so a failed read
// leaves the caller's model as it was. The lists by subject and by score type grow in step: a
// subject or type without a row still adds an empty name or a 0, since later code pairs them by
// index.
bool ModeliOku(Db &db, int sinavTuru, int kitapcikSayisi, Model &model, QString *hata)
{
    auto fail = [&] {
        if (hata)
            *hata = db.lastError();
        return false;
    };
    Model m;
    m.lys = sinavTuru == 2;
    m.kitapcikSayisi = kitapcikSayisi;
    // A place kept for a subject the exam does not have (204, 1404) makes no columns.
    if (!SinavDersleri::Olanlar(db, Dersler(sinavTuru), m.dersler))
        return fail();
    m.puanTipleri = PuanTipleri(sinavTuru);
    for (int ders : m.dersler) {
        const DbRows r = db.query(u"SELECT DersAd, SoruSayisi FROM Dersler WHERE DersID = ?"_s, {ders});
        if (!db.ok())
            return fail();
        m.dersAdlari << (r.isEmpty() ? QString() : INFRA::N_NULL(r.first().value(0)));
        m.soruSayilari << (r.isEmpty() ? 0 : int(sayiVeyaSifir(r.first().value(1))));
    }
    // Needs the counts of all subjects, so it cannot move into the loop above: where a run starts
    // depends on the subjects before it.
    const QList<Dilim> dilimler = Dilimler(m.dersler, m.soruSayilari);
    for (int s = 0; s < m.S(); ++s) {
        int iptal = 0;
        for (int k = 1; k <= kitapcikSayisi; ++k) {
            // Starts as blanks, one per question, so that a question without a row or a usable key
            // keeps its place and the letters after it stay under the right question.
            QString anahtar(m.soruSayilari[s], u' ');
            const Dilim &d = dilimler[s];
            const DbRows sorular = db.query(
                u"SELECT SiraNo, Cevap FROM Sorular WHERE DersID = ? AND SiraNo >= ? AND SiraNo <= ? "
                "AND Kitapcik = ? AND "_s
                    + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY SiraNo"_s,
                {d.kaynakDers, d.ilk, d.son, k});
            if (!db.ok())
                return fail();
            for (const DbRow &soru : sorular) {
                // From the parent's numbering to a place in this subject's key: in the run 13 to
                // 20, SiraNo 15 lands at index 2.
                const int yer = soru.value(0).toInt() - d.ilk;
                const QString cevap = INFRA::MetinHali(soru.value(1));
                if (yer >= 0 && yer < anahtar.size() && !cevap.isEmpty()) {
                    // For YGS the first character of a longer key is taken; for LYS a key of more
                    // than one character leaves the place blank.
                    if (!m.lys)
                        anahtar[yer] = cevap[0];
                    else if (cevap.size() == 1)
                        anahtar[yer] = cevap[0];
                }
                // Counted on booklet 1 alone, as counting it in each booklet would take one
                // cancelled question off the total several times.
                if (k == 1 && (cevap == u"İ" || cevap == u"I"))
                    ++iptal;
            }
            // Booklet and subject index packed into one number, booklet 2 with index 3 being 2003.
            // Model::anahtar unpacks by the same formula, so the two must change together; the
            // index has to stay below 1000.
            m.anahtarlar.insert(k * 1000 + s, anahtar);
        }
        m.iptaller << iptal;
        m.sayilanlar << m.soruSayilari[s] - iptal;
    }
    for (int tip : m.puanTipleri) {
        const QVariant ad = db.scalar(u"SELECT PuanTipAd FROM PuanTipler WHERE PuanTipID = ?"_s, {tip});
        if (!db.ok())
            return fail();
        m.puanAdlari << INFRA::N_NULL(ad);
    }
    model = m;
    return true;
}

bool KolonlariHazirla(Db &db, int sinavTuru, int kitapcikSayisi, Model &model, SpreadModel &grid,
                      QString *hata)
{
    if (!ModeliOku(db, sinavTuru, kitapcikSayisi, model, hata))
        return false;
    // Down to no rows first, so that the old first row goes as well and the headings start on a
    // new one.
    grid.SetMaxRows(0);
    grid.SetMaxRows(1);
    grid.SetMaxCols(model.kolonSayisi());
    BaslikSatiriYaz(grid, model, 1);
    return true;
}

// The texts stand in column order, text i (from 0) heading column i + 1. The inner lists must
// follow DersSutunu, PuanSutunu and ToplamSutunu entry by entry, because SatirYap places its
// values by those offsets.
QStringList Basliklar(const Model &model)
{
    QStringList out;
    for (const char16_t *m : {u"Numara", u"Adı", u"Soyadı", u"Sınıf", u"T.C.Kimlik\r\nNumarası", u"Cinsiyet",
                              u"Öğrenci\r\nCep Telefonu", u"Veli\r\nCep Telefonu"})
        out << QString::fromUtf16(m);
    const int S = model.S();
    for (int s = 0; s < S; ++s)
        for (const char16_t *m : {u"Kitapçık", u"Soru Sayısı", u"Doğru", u"Yanlış", u"Boş", u"Net",
                                  u"Cevap Anahtarı", u"Öğrenci Cevapları"})
            out << model.dersAdlari.value(s) + u"\r\n" + QString::fromUtf16(m);
    const int T = model.T();
    for (int t = 0; t < T; ++t)
        for (const char16_t *m : {u"Puanı", u"Sınıf Sırası", u"Kurum Sırası"})
            out << model.puanAdlari.value(t) + u"\r\n" + QString::fromUtf16(m);
    for (const char16_t *m : {u"Soru Sayısı", u"Doğru", u"Yanlış", u"Boş", u"Net"})
        out << u"Toplam\r\n"_s + QString::fromUtf16(m);
    return out;
}

// Expects the grid to have the model's columns already; KolonlariHazirla sets their number just
// before the call.
void BaslikSatiriYaz(SpreadModel &grid, const Model &model, int row)
{
    grid.SetRow(row);
    grid.SetRowHeight(row, 30);
    int c = 0;
    for (const QString &metin : Basliklar(model)) {
        ++c;
        grid.SetCol(c);
        grid.SetTextCell(row, c, 100, false, true);
        grid.SetHAlign(row, c, H::Center);
        grid.SetVAlign(row, c, SpreadModel::VAlign::Center);
        grid.SetBold(row, c, true);
        grid.SetText(row, c, metin);
    }
}

// Goes through the sheet from left to right, each test relying on the ones before it having
// returned. With ten subjects and six score types the scores start at column 89 and the totals at
// 107: column 14 is (14 - 9) % 8 = 5, a net with two decimals; column 92 is (92 - 89) % 3 = 0, a
// score with three; column 111 is 111 - 107 = 4, the total net.
KolonBicimi Bicim(const Model &model, int kolon)
{
    auto sayiKolonu = [](double ust, int ondalik) { return KolonBicimi{true, ondalik, ust, 0, H::Right}; };
    auto metinKolonu = [](int uzunluk, H hiza) { return KolonBicimi{false, 0, 0, uzunluk, hiza}; };
    switch (kolon) {
    case SutunNumara: return sayiKolonu(999999999999.0, 0);
    case SutunAd:
    case SutunSoyad:
    case SutunSinif:
    case SutunCepTelefon:
    case SutunVeliCepTelefon: return metinKolonu(30, H::Left);
    case SutunTCKimlikNo: return metinKolonu(11, H::Left);
    case SutunCinsiyet: return metinKolonu(10, H::Center);
    default: break;
    }
    if (kolon < model.puanKolonu(0)) {
        switch ((kolon - SutunIlkDers) % DersSutunSayisi) {
        case DersKitapcik: return metinKolonu(1, H::Center);
        case DersNet: return sayiKolonu(999, 2);
        case DersAnahtar:
        case DersCevaplar: return metinKolonu(500, H::Left);
        default: return sayiKolonu(999, 0);
        }
    }
    if (kolon < model.toplamKolonu())
        return (kolon - model.puanKolonu(0)) % PuanSutunSayisi == PuanDegeri ? sayiKolonu(999.999, 3)
                                                                             : sayiKolonu(999, 0);
    return kolon - model.toplamKolonu() == ToplamNet ? sayiKolonu(999, 2) : sayiKolonu(999, 0);
}

// Sets types and alignment and writes no values; the row must exist. OgrenciSatirlariniYukle calls
// it before it fills the row, so the values arrive in cells that already have their type.
void SatiriBicimlendir(SpreadModel &grid, const Model &model, int row)
{
    grid.SetRow(row);
    const int n = model.kolonSayisi();
    for (int c = 1; c <= n; ++c) {
        const KolonBicimi b = Bicim(model, c);
        if (b.sayi)
            sayiHucresi(grid, row, c, b.ust, b.ondalik);
        else
            metinHucresi(grid, row, c, b.uzunluk, b.hiza);
    }
}

// A null pointer means that the student has no row for the score type; a stored null is a
// different case, which sayi() refuses and which gives "0".
QString PuanMetni(const QVariant *puan)
{
    if (!puan)
        return u"000.000"_s;
    double p = 0;
    return sayi(*puan, p) ? Format(p, u"0.000") : u"0"_s;
}

// ogrenciler is replaced once all classes are read and stays as it was on failure. The values are
// taken by position, so the field list in the query and the order of Ogrenci's members have to
// match.
bool OgrencileriOku(Db &db, const QList<SinifListesi::Sinif> &siniflar, QList<Ogrenci> &ogrenciler,
                    QString *hata)
{
    auto fail = [&] {
        if (hata)
            *hata = db.lastError();
        return false;
    };
    QList<DbRows> sinifSatirlari;
    if (!SinifListesi::Ogrencileri(
            db, siniflar, u"OgrenciID, Numara, Ad, Soyad, TCKimlikNo, Cinsiyet, CepTelefon, VeliCepTelefon"_s,
            SonucDurumu::GuncelKosulu(), u"Numara, Ad, Soyad, TCKimlikNo"_s, sinifSatirlari))
        return fail();
    // Room for every student at once: a whole school's list grown as it fills moved every student
    // read so far at each growth, a stop of a good part of a second where no screen reader's call
    // was answered.
    qsizetype toplam = 0;
    for (const DbRows &satirlar : std::as_const(sinifSatirlari))
        toplam += satirlar.size();
    QList<Ogrenci> out;
    out.reserve(toplam);
    for (qsizetype s = 0; s < siniflar.size(); ++s) {
        const QString etiket = siniflar[s].etiket();
        for (const DbRow &o : std::as_const(sinifSatirlari[s])) {
            RunPacing::RunCalls::atItem();
            // Numara passes through the number cell's own text form with 0 decimals, so that the
            // list holds what the Numara column will keep.
            out.append(
                {o.value(0), SpreadNumbers::numberCellText(numberText(Val(INFRA::N_NULL(o.value(1)))), 0),
                 INFRA::N_NULL(o.value(2)), INFRA::N_NULL(o.value(3)), etiket, INFRA::N_NULL(o.value(4)),
                 INFRA::N_NULL(o.value(5)), INFRA::N_NULL(o.value(6)), INFRA::N_NULL(o.value(7))});
        }
        // The rows of a copied class are let go at once, so that the whole school is not held
        // twice.
        sinifSatirlari[s] = {};
    }
    ogrenciler = std::move(out);
    return true;
}

// Sorts a small grid of keys instead of the students and then moves the students into the order
// found. Since the keys come from SiralamaAnahtarlari as in SatirlariSirala, a list sorted
// beforehand and a sheet sorted afterwards follow the same rules.
void Sirala(QList<Ogrenci> &ogrenciler, bool sinifaGore, SonucSiralama siralama)
{
    if (ogrenciler.size() < 2)
        return;
    // The result grids' sort itself, on the key columns alone, each row with its place.
    enum { Sinif = 1, Numara, Ad, Soyad, Yer };
    SpreadModel anahtarlar(int(ogrenciler.size()), Yer);
    for (int i = 0; i < ogrenciler.size(); ++i) {
        const Ogrenci &o = ogrenciler[i];
        anahtarlar.SetText(i + 1, Sinif, o.sinif);
        anahtarlar.SetText(i + 1, Numara, o.numara);
        anahtarlar.SetText(i + 1, Ad, o.ad);
        anahtarlar.SetText(i + 1, Soyad, o.soyad);
        // Places count from 0 while grid rows count from 1: if row 1 holds place 7 after the sort,
        // ogrenciler[7] becomes the first student.
        anahtarlar.SetText(i + 1, Yer, i);
        RunPacing::RunCalls::atItem();
    }
    anahtarlar.Sort(1, anahtarlar.MaxRows(),
                    SonucListesi::SiralamaAnahtarlari(siralama, sinifaGore, {Sinif, Numara, Ad, Soyad}));
    QList<Ogrenci> sirali;
    sirali.reserve(ogrenciler.size());
    for (int r = 1; r <= anahtarlar.MaxRows(); ++r) {
        // Moving is sound because each place occurs once in the key grid. The old list is left
        // hollow by this and is replaced right after the loop.
        sirali.append(std::move(ogrenciler[anahtarlar.GetText(r, Yer).toInt()]));
        RunPacing::RunCalls::atItem();
    }
    ogrenciler = std::move(sirali);
}

// Fills sonuclar in step with ogrenciler. It is cleared at the start, so after a failure it may be
// partly filled and must not be used.
bool SonuclariOku(Db &db, std::span<const Ogrenci> ogrenciler, QList<Sonuclar> &sonuclar, QString *hata)
{
    sonuclar.clear();
    sonuclar.resize(qsizetype(ogrenciler.size()));
    if (ogrenciler.empty())
        return true;
    // Each student's place in the run (the first, should a student be listed twice), and the
    // students as one bound list.
    QHash<qint64, qsizetype> yerler;
    yerler.reserve(qsizetype(ogrenciler.size()));
    // The ids become the text of a JSON array, such as [12,15,31], which json_each opens up inside
    // the statement. One parameter thus serves a run of any length, and the statement's text stays
    // the same.
    QString kimlikler = u"["_s;
    for (qsizetype i = 0; i < qsizetype(ogrenciler.size()); ++i) {
        const qint64 id = ogrenciler[size_t(i)].id.toLongLong();
        if (!yerler.contains(id))
            yerler.insert(id, i);
        if (i > 0)
            kimlikler += u',';
        kimlikler += QString::number(id);
    }
    kimlikler += u']';
    // The rows come in the index's order; of the rows of one subject or score type the one with
    // the smallest rowid counts, as the first in rowid order.
    QList<QList<qint64>> cevapRowid(sonuclar.size()), puanRowid(sonuclar.size()); // beside each kept row
    // The reading shared by both tables. Each statement must give the student's id, the rowid and
    // the subject or score type as its first three columns; satirYap takes the rest. satirlari
    // finds a student's list, and anahtar is the member that tells its rows apart.
    const auto oku = [&](const QString &sql, auto &&satirlari, auto &rowidler, auto anahtar,
                         auto &&satirYap) {
        return db.forEachStatement(sql, {kimlikler}, [&](sqlite3_stmt *st) {
            const auto yer = yerler.constFind(Db::columnValue(st, 0).toLongLong());
            if (yer == yerler.constEnd())
                return true;
            const qint64 rowid = Db::columnValue(st, 1).toLongLong();
            const int deger = Db::columnValue(st, 2).toInt();
            auto &satirlar = satirlari(*yer);
            QList<qint64> &tutulan = rowidler[*yer];
            qsizetype k = 0;
            // A plain search will do, as a student has a handful of subjects or score types.
            while (k < satirlar.size() && satirlar[k].*anahtar != deger)
                ++k;
            // tutulan stays parallel to satirlar. If rowids 40, 12 and 57 arrive for one subject,
            // 40 is added, 12 takes its place and 57 is passed over.
            if (k == satirlar.size()) {
                satirlar.append(satirYap(st, deger));
                tutulan.append(rowid);
            } else if (rowid < tutulan[k]) {
                satirlar[k] = satirYap(st, deger);
                tutulan[k] = rowid;
            }
            return true;
        });
    };
    // The scores are read only after the answers succeeded, so lastError() below still speaks of
    // the statement that failed.
    const bool okundu =
        oku(
            u"SELECT OgrenciID, rowid, DersID, Kitapcik, Dogru, Yanlis, Bos, Net, Cevaplar FROM Cevaplar "
            "WHERE OgrenciID IN (SELECT value FROM json_each(?))"_s,
            [&](qsizetype i) -> QList<CevapSatiri> & { return sonuclar[i].cevaplar; }, cevapRowid,
            &CevapSatiri::ders,
            [](sqlite3_stmt *st, int ders) {
                return CevapSatiri{ders,
                                   Db::columnValue(st, 3),
                                   Db::columnValue(st, 4),
                                   Db::columnValue(st, 5),
                                   Db::columnValue(st, 6),
                                   Db::columnValue(st, 7),
                                   Db::columnValue(st, 8)};
            })
        && oku(
            u"SELECT OgrenciID, rowid, PuanTipID, Puan, SiraSinif, SiraKurum FROM Puanlar "
            "WHERE OgrenciID IN (SELECT value FROM json_each(?))"_s,
            [&](qsizetype i) -> QList<PuanSatiri> & { return sonuclar[i].puanlar; }, puanRowid,
            &PuanSatiri::tip,
            [](sqlite3_stmt *st, int tip) {
                return PuanSatiri{tip, Db::columnValue(st, 3), Db::columnValue(st, 4),
                                  Db::columnValue(st, 5)};
            });
    if (!okundu) {
        if (hata)
            *hata = db.lastError();
        return false;
    }
    // A student listed twice has had the rows gathered at the first place alone. That place comes
    // earlier in the list, so it is complete when it is copied to the later one.
    for (qsizetype i = 0; i < sonuclar.size(); ++i)
        if (const qsizetype ilk = yerler.value(ogrenciler[size_t(i)].id.toLongLong()); ilk != i)
            sonuclar[i] = sonuclar[ilk];
    return true;
}

void SatirYap(const Model &model, const Ogrenci &o, const Sonuclar &sonuclar, QList<Hucre> &hucreler)
{
    // One more than the columns, so that the index is the column number; hucreler[0] stays unused.
    hucreler.resize(model.kolonSayisi() + 1);
    // Callers pass the same list for student after student. Resetting the kind is enough to keep
    // the last student's values out, as old numbers and texts are not looked at in a cell marked
    // Bos.
    for (Hucre &h : hucreler)
        h.tur = Hucre::Bos;
    auto metinYaz = [&](int c, const QString &t) {
        Hucre &h = hucreler[c];
        h.tur = t.isEmpty() ? Hucre::Bos : Hucre::Metin;
        h.metin = t;
    };
    // The number a number cell of the column keeps: a whole number as it is, any other through the
    // cell's own rounding on its decimals.
    auto sayiYaz = [&](int c, double v) {
        Hucre &h = hucreler[c];
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
            h.tur = Hucre::Sayi;
            h.sayi = v + 0.0; // no "-0"
            return;
        }
        const QString t = SpreadNumbers::numberCellText(numberText(v), Bicim(model, c).ondalik);
        h.tur = t.isEmpty() ? Hucre::Bos : Hucre::Sayi;
        h.sayi = t.toDouble();
    };
    // For values that already are text: Numara, the formatted nets and the scores. A text that the
    // number cell turns into nothing leaves the cell empty instead of 0.
    auto sayiMetniYaz = [&](int c, const QString &t) {
        Hucre &h = hucreler[c];
        const QString deger = SpreadNumbers::numberCellText(t, Bicim(model, c).ondalik);
        h.tur = deger.isEmpty() ? Hucre::Bos : Hucre::Sayi;
        h.sayi = deger.toDouble();
    };

    sayiMetniYaz(SutunNumara, o.numara);
    metinYaz(SutunAd, o.ad);
    metinYaz(SutunSoyad, o.soyad);
    metinYaz(SutunSinif, o.sinif);
    metinYaz(SutunTCKimlikNo, o.tcKimlikNo);
    metinYaz(SutunCinsiyet, o.cinsiyet);
    metinYaz(SutunCepTelefon, o.cepTelefon);
    metinYaz(SutunVeliCepTelefon, o.veliCepTelefon);

    // In the order of ToplamSoruSayisi to ToplamBos, which is also the order of degerler below.
    double toplam[4] = {0, 0, 0, 0};
    double toplamNet = 0;
    for (int s = 0; s < model.S(); ++s) {
        const int c = model.dersKolonu(s);
        const auto it = std::find_if(sonuclar.cevaplar.cbegin(), sonuclar.cevaplar.cend(),
                                     [&](const CevapSatiri &cv) { return cv.ders == model.dersler[s]; });
        // No answer row: counts and net show 0, while booklet, key and answers stay empty. Nothing
        // is added to the totals, not even the subject's counted questions.
        if (it == sonuclar.cevaplar.cend()) {
            for (int i = DersSoruSayisi; i <= DersBos; ++i)
                sayiYaz(c + i, 0);
            sayiYaz(c + DersNet, 0);
            continue;
        }
        double kitapcik = 0;
        // The range is checked before the conversion to int, so a huge stored value never reaches
        // it. Booklet 2 gives "B"; a value that is missing, fractional or out of range shows "A",
        // and the key cell below then stays empty.
        const bool gecerli = sayi(it->kitapcik, kitapcik) && kitapcik >= 1 && kitapcik <= model.kitapcikSayisi
                             && kitapcik == int(kitapcik);
        metinYaz(c + DersKitapcik, gecerli ? QString(QChar(u'A' + int(kitapcik) - 1)) : u"A"_s);
        // The first value comes from the model, with cancelled questions taken off, and not from
        // the student's row.
        const double degerler[4] = {double(model.sayilanlar.value(s)), sayiVeyaSifir(it->dogru),
                                    sayiVeyaSifir(it->yanlis), sayiVeyaSifir(it->bos)};
        for (int i = 0; i < 4; ++i) {
            sayiYaz(c + DersSoruSayisi + i, degerler[i]);
            toplam[i] += degerler[i];
        }
        double net = 0;
        if (sayi(it->net, net)) {
            sayiMetniYaz(c + DersNet, Format(net, u"0.00"));
            // The net is added unrounded, so the total can differ from the sum of the cells shown:
            // two nets of 0.333 show as 0.33 each and total 0.67.
            toplamNet += net;
        } else {
            sayiYaz(c + DersNet, 0);
        }
        if (gecerli)
            metinYaz(c + DersAnahtar, model.anahtar(int(kitapcik), s));
        metinYaz(c + DersCevaplar, INFRA::MetinHali(it->cevaplar));
    }

    for (int t = 0; t < model.T(); ++t) {
        const int c = model.puanKolonu(t);
        const auto it = std::find_if(sonuclar.puanlar.cbegin(), sonuclar.puanlar.cend(),
                                     [&](const PuanSatiri &p) { return p.tip == model.puanTipleri[t]; });
        // Without a score row the score cell gets the "000.000" text and both ranks stay empty.
        if (it == sonuclar.puanlar.cend()) {
            sayiMetniYaz(c, PuanMetni(nullptr));
            continue;
        }
        sayiMetniYaz(c, PuanMetni(&it->puan));
        const QVariant *siralar[2] = {&it->siraSinif, &it->siraKurum};
        for (int i = 1; i <= 2; ++i) {
            double sira = 0;
            // A rank that is no number leaves its cell empty, since a 0 would read as a rank.
            if (sayi(*siralar[i - 1], sira))
                sayiYaz(c + PuanDegeri + i, sira);
        }
    }

    const int c = model.toplamKolonu();
    for (int i = ToplamSoruSayisi; i <= ToplamBos; ++i)
        sayiYaz(c + i, toplam[i]);
    sayiMetniYaz(c + ToplamNet, Format(toplamNet, u"0.00"));
}

bool SatirOku(Db &db, const Model &model, const Ogrenci &o, QList<Hucre> &hucreler, QString *hata)
{
    QList<Sonuclar> sonuclar;
    // A run of one, so on success sonuclar has exactly one entry and first() below is valid.
    if (!SonuclariOku(db, std::span(&o, 1), sonuclar, hata))
        return false;
    SatirYap(model, o, sonuclar.first(), hucreler);
    return true;
}

// The grid must have been prepared for the same model, as by KolonlariHazirla. Rows are added
// below those present, class after class; the chosen order comes from SatirlariSirala afterwards.
bool OgrenciSatirlariniYukle(Db &db, const Model &model, const QList<SinifListesi::Sinif> &siniflar,
                             SpreadModel &grid, QString *hata)
{
    QList<Ogrenci> ogrenciler;
    if (!OgrencileriOku(db, siniflar, ogrenciler, hata))
        return false;
    const std::span<const Ogrenci> hepsi(ogrenciler.constData(), size_t(ogrenciler.size()));
    QList<Sonuclar> sonuclar;
    QList<Hucre> hucreler;
    // Bounds how many students' stored rows are in memory together: 1200 students are read as 512,
    // 512 and 176.
    for (size_t ilk = 0; ilk < hepsi.size(); ilk += size_t(OkumaBlogu)) {
        const std::span<const Ogrenci> blok =
            hepsi.subspan(ilk, std::min(hepsi.size() - ilk, size_t(OkumaBlogu)));
        if (!SonuclariOku(db, blok, sonuclar, hata))
            return false;
        for (size_t i = 0; i < blok.size(); ++i) {
            SatirYap(model, blok[i], sonuclar[qsizetype(i)], hucreler);
            const int r = grid.MaxRows() + 1;
            grid.SetMaxRows(r);
            SatiriBicimlendir(grid, model, r);
            // Starts at 1 because hucreler[0] is no column. Cells marked Bos are formatted but get
            // no value, which keeps them apart from a 0.
            for (int c = 1; c < hucreler.size(); ++c) {
                const Hucre &h = hucreler[c];
                if (h.tur == Hucre::Sayi)
                    grid.SetText(r, c, h.sayi);
                else if (h.tur == Hucre::Metin)
                    grid.SetText(r, c, h.metin);
            }
        }
    }
    return true;
}

void SatirlariSirala(SpreadModel &grid, bool sinifaGore, SonucSiralama siralama)
{
    // Two rows are the heading and a single student, with nothing to sort. The range starts at 2
    // so that the heading row stays on top.
    if (grid.MaxRows() > 2)
        grid.Sort(2, grid.MaxRows(),
                  SonucListesi::SiralamaAnahtarlari(siralama, sinifaGore,
                                                    {SutunSinif, SutunNumara, SutunAd, SutunSoyad}));
}

} // namespace SonucTablosu
