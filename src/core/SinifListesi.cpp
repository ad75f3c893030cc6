/*
 * Reads the exam's classes, carries them through a tick grid and back, and reads the students and
 * subject averages of chosen classes. Throughout, a class is the pair of trimmed level and branch
 * with NULL as empty text; the SQL here has to spell that the same way, or students drop out of
 * their class. Both Ogrencileri overloads share one reader that hands the rows out by class; one
 * lets SQLite order them, the other sorts each class in memory afterwards. Results go to output
 * parameters, which are reset first and hold nothing partial after a failure or a stop.
 */
#include "core/SinifListesi.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "core/TurkishSortKey.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace SinifListesi {

// Grouping compares the texts exactly, so two spellings that the Turkish collation holds equal
// stay two classes. The plain S, B at the end of the order then gives them a fixed sequence.
bool Oku(Db &db, QList<Sinif> &siniflar)
{
    siniflar.clear();
    const DbRows rows = db.query(QStringLiteral(
        "SELECT TRIM(COALESCE(Sinif, '')) AS S, TRIM(COALESCE(Sube, '')) AS B, COUNT(*) FROM Ogrenciler "
        "GROUP BY S, B ORDER BY S COLLATE TURKISH, B COLLATE TURKISH, S, B"));
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        siniflar.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt()});
    return true;
}

// `kolonSayisi` must lie between 1 and 5, since `basliklar` has five texts and is read up to that
// column. With 4 the count column is left out and columns 3 and 4 are hidden. Existing rows are
// dropped, so the grid is filled after this call.
void IzgaraKolonlari(SpreadModel &grid, const QString &etiketBasligi, const QString &sinifBasligi,
                     const QString &subeBasligi, int kolonSayisi)
{
    grid.SetMaxRows(0);
    grid.SetMaxCols(kolonSayisi);
    const QString basliklar[] = {QStringLiteral(" "), etiketBasligi, sinifBasligi, subeBasligi,
                                 QStringLiteral("Kaç Kişi")};
    for (int c = 1; c <= kolonSayisi; ++c)
        grid.SetText(0, c, basliklar[c - 1]);
    grid.SetCheckCell(-1, SutunTik);
    grid.SetLock(-1, SutunEtiket, true);
    for (int c = SutunSinif; c <= kolonSayisi; ++c)
        grid.SetColHidden(c, true);
}

void IzgarayaYaz(SpreadModel &grid, const QList<Sinif> &siniflar, const QString &tik)
{
    grid.SetMaxRows(int(siniflar.size()));
    for (int r = 1; r <= siniflar.size(); ++r) {
        const Sinif &s = siniflar[r - 1];
        grid.SetText(r, SutunTik, tik);
        grid.SetText(r, SutunEtiket, s.etiket());
        // Level and branch are kept apart from the label because it cannot be split again: "1"
        // with "0A" and "10" with "A" both read "10A". Secili builds its classes from these hidden
        // columns.
        grid.SetText(r, SutunSinif, s.sinif);
        grid.SetText(r, SutunSube, s.sube);
        grid.SetText(r, SutunKacKisi, QString::number(s.kacKisi));
    }
}

QList<Sinif> Secili(const SpreadModel &grid)
{
    QList<Sinif> secili;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (grid.GetText(r, SutunTik) == QLatin1String("1"))
            secili.append({grid.GetText(r, SutunSinif), grid.GetText(r, SutunSube),
                           int(Val(grid.GetText(r, SutunKacKisi)))});
    return secili;
}

// The column names carry no table name, so in a join (DersOrtalamasiOku) no other table may have a
// Sinif or Sube column. The values are bound in the order of OgrenciParametreleri: level, then
// branch.
QString OgrenciKosulu()
{
    return QStringLiteral("TRIM(COALESCE(Sinif, '')) = ? AND TRIM(COALESCE(Sube, '')) = ?");
}

QVariantList OgrenciParametreleri(const Sinif &sinif)
{
    return {sinif.sinif, sinif.sube};
}

namespace {

// Ogrencileri's reading, its condition with bound values of its own.
bool ogrencileriOku(Db &db, const QList<Sinif> &siniflar, const QString &sutunlar, const QString &kosul,
                    const QVariantList &kosulDegerleri, const QString &sira, QList<DbRows> &sinifSatirlari,
                    const std::function<bool()> &okunan)
{
    // One entry per requested class from the start, so index i belongs to siniflar[i] even when
    // nothing is read.
    sinifSatirlari = QList<DbRows>(siniflar.size());
    if (siniflar.isEmpty())
        return true;
    // A class asked for twice gets its rows twice, as reading it twice would.
    QHash<std::pair<QString, QString>, qsizetype> yer;
    // Maps each class to its first place: for 9A, 10B, 9A the third step looks up 9A, finds 0 and
    // stores 0 again. Rows are collected at that place only, and the last loop copies list 0 to
    // place 2.
    for (qsizetype i = 0; i < siniflar.size(); ++i)
        yer.insert({siniflar[i].sinif, siniflar[i].sube},
                   yer.value({siniflar[i].sinif, siniflar[i].sube}, i));
    // The class's two values last, as OgrenciKosulu compares them: text with text.
    const QString sql =
        QStringLiteral("SELECT ") + sutunlar
        + QStringLiteral(", TRIM(COALESCE(Sinif, '')), TRIM(COALESCE(Sube, '')) FROM Ogrenciler")
        + (kosul.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kosul) + QStringLiteral(" ORDER BY ")
        + sira + QStringLiteral(", OgrenciID");
    QSharedPointer<QStringList> adlar;
    int n = 0;
    // Remembers a stop asked for by `okunan`, so that it counts as a failed read whatever
    // forEachStatement answers.
    bool durdu = false;
    const bool okundu = db.forEachStatement(sql, kosulDegerleri, [&](sqlite3_stmt *st) {
        // Asked before the row is matched to a class, so rows of classes nobody asked for count as
        // progress too.
        if (okunan && !okunan()) {
            durdu = true;
            return false;
        }
        if (!adlar) {
            // The two class values added to the select list are left out of the rows handed on.
            // For "OgrenciID, Ad" the statement has 4 columns: n is 2 and the class stands at 2
            // and 3.
            n = sqlite3_column_count(st) - 2;
            adlar = QSharedPointer<QStringList>::create();
            // SQLite owns the name's buffer, so QString takes a copy that outlives the statement.
            // The rows share this one list of names.
            for (int c = 0; c < n; ++c)
                adlar->append(QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(st, c))));
        }
        if (sqlite3_column_type(st, n) != SQLITE_TEXT || sqlite3_column_type(st, n + 1) != SQLITE_TEXT)
            return true;
        const auto it =
            yer.constFind({Db::columnValue(st, n).toString(), Db::columnValue(st, n + 1).toString()});
        // Without a class condition the statement runs over the whole table; students of other
        // classes are dropped here.
        if (it == yer.cend())
            return true;
        QList<QVariant> degerler;
        degerler.reserve(n);
        for (int c = 0; c < n; ++c)
            degerler.append(Db::columnValue(st, c));
        sinifSatirlari[*it].append(DbRow(adlar, std::move(degerler)));
        return true;
    });
    if (!okundu || durdu) {
        sinifSatirlari = QList<DbRows>(siniflar.size());
        return false;
    }
    for (qsizetype i = 0; i < siniflar.size(); ++i)
        if (const qsizetype ilk = yer.value({siniflar[i].sinif, siniflar[i].sube}); ilk != i)
            sinifSatirlari[i] = sinifSatirlari[ilk];
    return true;
}

} // namespace

// `sira` must not be empty, as ", OgrenciID" is appended to it. `kosul` goes without bound values,
// so it cannot contain a ? of its own.
bool Ogrencileri(Db &db, const QList<Sinif> &siniflar, const QString &sutunlar, const QString &kosul,
                 const QString &sira, QList<DbRows> &sinifSatirlari, const std::function<bool()> &okunan)
{
    return ogrencileriOku(db, siniflar, sutunlar, kosul, {}, sira, sinifSatirlari, okunan);
}

namespace {

// A value as an order by it compares it: SQLite's classes of values first (Null, number, text,
// blob), then within the class.
struct SiraDegeri
{
    // The order of the names is the sort rank: karsilastir compares `tur` itself when two values
    // differ in kind.
    enum Tur { Bos, Sayi, Metin, Ikili } tur = Bos;
    bool tamsayi = false;
    qint64 tam = 0;
    double ondalik = 0;
    std::u32string metin; // the letters' Turkish weights, or their codes
    QByteArray ikili;

    // Only LongLong and Double are taken as numbers. A QVariant holding a plain int would land in
    // the text branch, where 10 sorts before 9.
    SiraDegeri(const QVariant &v, bool turkce)
    {
        switch (v.typeId()) {
        case QMetaType::UnknownType: break;
        case QMetaType::LongLong:
            tur = Sayi;
            tamsayi = true;
            tam = v.toLongLong();
            break;
        case QMetaType::Double:
            tur = Sayi;
            ondalik = v.toDouble();
            break;
        case QMetaType::QByteArray:
            tur = Ikili;
            ikili = v.toByteArray();
            break;
        default: {
            tur = Metin;
            const QString s = v.toString();
            if (turkce) {
                metin = turkishSortKey(s);
            } else {
                // The codes of the letters, as SQLite compares UTF-8 bytes.
                const QList<uint> kodlar = s.toUcs4();
                // UTF-16 units would order differently: U+1F600 begins with the unit D83D, below
                // U+FF21, yet its code and its UTF-8 bytes are above it.
                metin.assign(kodlar.cbegin(), kodlar.cend());
            }
        }
        }
    }

    static int sayiKarsilastir(const SiraDegeri &a, const SiraDegeri &b)
    {
        // Integers stay integers here, as a double cannot tell 9007199254740992 from
        // 9007199254740993.
        if (a.tamsayi && b.tamsayi)
            return a.tam < b.tam ? -1 : a.tam > b.tam ? 1 : 0;
        // An integer beside a real compared whole, as SQLite compares them.
        const long double x = a.tamsayi ? static_cast<long double>(a.tam) : a.ondalik;
        const long double y = b.tamsayi ? static_cast<long double>(b.tam) : b.ondalik;
        return x < y ? -1 : x > y ? 1 : 0;
    }

    static int karsilastir(const SiraDegeri &a, const SiraDegeri &b)
    {
        if (a.tur != b.tur)
            return a.tur < b.tur ? -1 : 1;
        switch (a.tur) {
        case Bos: return 0;
        case Sayi: return sayiKarsilastir(a, b);
        case Metin: return a.metin.compare(b.metin);
        case Ikili: return a.ikili.compare(b.ikili);
        }
        return 0;
    }
};

// The rows (in OgrenciID order) in the order of the keys; ties keep that order.
void sirala(DbRows &satirlar, const QList<SiraAnahtari> &sira)
{
    if (satirlar.size() < 2 || sira.isEmpty())
        return;
    // Every row's keys side by side, read once.
    const size_t k = size_t(sira.size());
    // Key j of row x lies at x * k + j: with 3 keys, key 1 of row 2 is at 7.
    std::vector<SiraDegeri> degerler;
    degerler.reserve(size_t(satirlar.size()) * k);
    for (const DbRow &r : std::as_const(satirlar))
        for (const SiraAnahtari &a : sira)
            degerler.emplace_back(r.value(a.sutun), a.turkce);
    std::vector<qsizetype> yer(size_t(satirlar.size()));
    for (size_t i = 0; i < yer.size(); ++i)
        yer[i] = qsizetype(i);
    // Positions are sorted instead of rows, so the keys can still be found by the original index.
    // The first differing key decides; with none, the stable sort leaves the OgrenciID order.
    std::stable_sort(yer.begin(), yer.end(), [&](qsizetype x, qsizetype y) {
        for (size_t j = 0; j < k; ++j)
            if (const int c =
                    SiraDegeri::karsilastir(degerler[size_t(x) * k + j], degerler[size_t(y) * k + j]);
                c != 0)
                return c < 0;
        return false;
    });
    DbRows sirali;
    sirali.reserve(satirlar.size());
    // Each position occurs once in `yer`, so no row is moved from twice.
    for (const qsizetype i : yer)
        sirali.append(std::move(satirlar[i]));
    satirlar = std::move(sirali);
}

} // namespace

bool Ogrencileri(Db &db, const QList<Sinif> &siniflar, const QString &sutunlar, const QString &kosul,
                 const QList<SiraAnahtari> &sira, QList<DbRows> &sinifSatirlari,
                 const std::function<bool()> &okunan)
{
    // Only the classes asked for are read (a condition is worked out for their students alone), in
    // the order of OgrenciID, the table's own key: the statement orders nothing.
    QString sinifKosulu;
    QVariantList degerler;
    for (const Sinif &s : siniflar) {
        // Two classes give "(?, ?), (?, ?)" and four values. An empty list would leave VALUES
        // without a row, but ogrencileriOku returns before running that statement.
        sinifKosulu += sinifKosulu.isEmpty() ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
        degerler << s.sinif << s.sube;
    }
    sinifKosulu = QStringLiteral("(TRIM(COALESCE(Sinif, '')), TRIM(COALESCE(Sube, ''))) IN (VALUES ")
                  + sinifKosulu + u')';
    // The parentheses keep an OR inside `kosul` from letting in students of other classes.
    if (!kosul.isEmpty())
        sinifKosulu += QStringLiteral(" AND (") + kosul + u')';
    if (!ogrencileriOku(db, siniflar, sutunlar, sinifKosulu, degerler, QStringLiteral("OgrenciID"),
                        sinifSatirlari, okunan))
        return false;
    for (DbRows &satirlar : sinifSatirlari) {
        sirala(satirlar, sira);
        // Asked once per class, empty ones included; a stop here also discards the classes already
        // sorted.
        if (okunan && !okunan()) {
            sinifSatirlari = QList<DbRows>(siniflar.size());
            return false;
        }
    }
    return true;
}

// On an exam whose results do not stand, GuncelKosulu lets nobody through, so the answer is true
// with `ogrenci` 0. Callers must look at `ogrenci` before showing an average, as the zeros alone
// do not tell.
bool DersOrtalamasiOku(Db &db, const Sinif &sinif, int dersID, DersOrtalamasi &ortalama)
{
    ortalama = {};
    // The values follow the ? marks in the text: the subject first, then level and branch.
    // GuncelKosulu, given a column name, adds none.
    const DbRows rows = db.query(
        QStringLiteral("SELECT COUNT(*), AVG(C.Dogru), AVG(C.Yanlis), AVG(C.Bos), AVG(C.Net) "
                       "FROM Cevaplar C, Ogrenciler O WHERE C.OgrenciID = O.OgrenciID AND C.DersID = ? AND ")
            + OgrenciKosulu() + QStringLiteral(" AND ")
            + SonucDurumu::GuncelKosulu(QStringLiteral("O.OgrenciID")),
        QVariantList{dersID} + OgrenciParametreleri(sinif));
    if (!db.ok())
        return false;
    // Without matching rows COUNT is 0 and each AVG is NULL; the zeros set above stay.
    if (rows.isEmpty() || rows.first().value(0).toInt() == 0)
        return true;
    const DbRow &r = rows.first();
    ortalama.ogrenci = r.value(0).toInt();
    ortalama.dogru = r.value(1).toDouble();
    ortalama.yanlis = r.value(2).toDouble();
    ortalama.bos = r.value(3).toDouble();
    ortalama.net = r.value(4).toDouble();
    return true;
}

} // namespace SinifListesi
