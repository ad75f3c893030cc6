#include "core/SonucGirdileri.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/DegerOzeti.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace SonucGirdileri {

namespace {

// ---- What a scoring run reads of the exam ----------------------------------------------------

// What decides which of the exam's rows a run reads: the booklet count (key rows of a booklet
// beyond it serve nobody), the YGS link (the fixed nets of link 1, the linked exams and their
// matching of link 2) and whether the program's fixed YGS scores file is there (the run takes the
// exam's fixed scores only then). A setting the exam does not hold leaves every row it would pass
// by in the digest.
struct Okuma
{
    std::optional<int> kitapcikSayisi;
    std::optional<int> baglanti;
    int eslestirme = 0;
    bool sabitPuanDosyasi = false;
};

// Each table's part in a fixed order: the key, the subjects' question counts, sub-subjects, means
// and deviations, the weights, the score types' bounds, the open-ended key, the fixed YGS scores,
// the settings the run takes (booklet count, wrong-to-right ratio, the YGS link and what it
// uses), then every record's fields the run, the ranks and the matching read, every main test's
// sheet and every open-ended sheet. Tables and columns an older exam (or a smaller one) lacks are
// left out: what is not there cannot change. Only what a run reads is taken: a row it passes by,
// or a value it reads as another (an empty weight and one of 0), changes nothing it computes.
struct Sutun
{
    const char *ad;
    const char *ifade = nullptr; // what is read of it; null: the column itself
};
// Which of the rows the statement gives the run reads.
enum class Satirlar {
    hepsi,
    // The first row of each student and subject, of the exam's students only: the first two
    // columns are OgrenciID and DersID, in that order (an older file can hold a second row of a
    // subject; the run meets the first, and rows of a student not in the exam it meets nobody for).
    ogrencininIlki,
};
struct Girdi
{
    const char *tablo;
    std::initializer_list<Sutun> sutunlar;
    std::initializer_list<const char *> sira;                // the order, before rowid
    std::initializer_list<const char *> kosulSutunlari = {}; // the columns `kosul` reads
    QByteArray (*kosul)(const Okuma &) = nullptr;
    bool farkli = false;                     // DISTINCT rows (no rowid in the order then)
    bool (*okunur)(const Okuma &) = nullptr; // whether the run reads the table at all (null: always)
    Satirlar satirlar = Satirlar::hepsi;
    bool ogrenciler = false;            // the exam's students (OgrenciID first), whom the sheets are read for
    const char *gerekenTablo = nullptr; // read only while this table exists too
};
// The record's fields the run reads: number, identity number, class, branch and institution (the
// ranks group by the last three; the YGS matching and the course program take the first two),
// and the names while the LYS matching takes them.
constexpr int kKitapcikAyari = 2;  // the booklet count
constexpr int kBaglantiAyari = 17; // the YGS link: 1 fixed nets, 2 the linked exams of the year
// The key rows an open-ended key row takes the place of (they mark no bubble).
const QByteArray kAcikUcluKosulu = AcikUcluSoru::Kosul(QStringLiteral("Sorular")).toUtf8();

// The key rows a run reads: subjects 1 to 15 with a subject row, booklets 1 to the count.
QByteArray anahtarKosulu(const Okuma &o)
{
    QByteArray k = "DersID BETWEEN 1 AND 15 AND DersID IN (SELECT DersID FROM Dersler)";
    if (o.kitapcikSayisi)
        k += " AND Kitapcik >= 1 AND Kitapcik <= " + QByteArray::number(qMax(*o.kitapcikSayisi, 0));
    return k;
}

const Girdi kGirdiler[] = {
    // The key as the run takes it: which booklets of a subject have rows, and each answer's first
    // character where it is not blank (a blank key and a missing row are the same to it), of the
    // questions the subject has.
    {.tablo = "Sorular",
     .sutunlar = {{"DersID"}, {"Kitapcik"}},
     .sira = {"DersID", "Kitapcik"},
     .kosulSutunlari = {"DersID", "Kitapcik"},
     .kosul = anahtarKosulu,
     .farkli = true},
    {.tablo = "Sorular",
     .sutunlar = {{"DersID"}, {"Kitapcik"}, {"SiraNo"}, {"Cevap", "SUBSTR(TRIM(Cevap), 1, 1)"}},
     .sira = {"DersID", "Kitapcik", "SiraNo", "SoruID"},
     .kosulSutunlari = {"DersID", "Kitapcik", "SiraNo", "Cevap"},
     .kosul = [](const Okuma &o) -> QByteArray {
         return anahtarKosulu(o)
                + " AND TRIM(COALESCE(Cevap, '')) <> '' AND SiraNo >= 1 AND SiraNo <= (SELECT D.SoruSayisi "
                  "FROM Dersler AS D WHERE D.DersID = Sorular.DersID)";
     }},
    // Which of those rows an open-ended key row takes the place of (none in most exams: that adds
    // nothing).
    {.tablo = "Sorular",
     .sutunlar = {{"DersID"}, {"Kitapcik"}, {"SiraNo"}, {"SoruID"}},
     .sira = {"DersID", "Kitapcik", "SiraNo", "SoruID"},
     .kosulSutunlari = {"DersID", "Kitapcik", "SoruID"},
     .kosul = [](const Okuma &o) -> QByteArray { return anahtarKosulu(o) + " AND " + kAcikUcluKosulu; },
     .gerekenTablo = "AcikUcluCevaplar"},
    // Means and deviations of the main subjects only, the second pair where the subject has one.
    {.tablo = "Dersler",
     .sutunlar = {{"DersID"},
                  {"SoruSayisi"},
                  {"UstDersID"},
                  {"DersAOrt", "CASE WHEN DersID BETWEEN 1 AND 15 THEN DersAOrt END"},
                  {"DersSSap", "CASE WHEN DersID BETWEEN 1 AND 15 THEN DersSSap END"},
                  {"DersAOrt2", "CASE WHEN DersID IN (5, 6, 10, 11) THEN DersAOrt2 END"},
                  {"DersSSap2", "CASE WHEN DersID IN (5, 6, 10, 11) THEN DersSSap2 END"}},
     .sira = {"DersID"}},
    // The weights of the main subjects as the run takes them: the last row of a subject and score
    // type stands, and a missing weight is 0 (the weights window writes every empty cell as 0). A
    // subject or type outside the run's table fails the run: such a row is read whatever it holds.
    {.tablo = "Katsayilar",
     .sutunlar = {{"DersID"}, {"PuanTipID"}, {"Deger"}},
     .sira = {"DersID", "PuanTipID"},
     .kosulSutunlari = {"KatsayiID", "DersID", "PuanTipID", "Deger"},
     .kosul = [](const Okuma &) -> QByteArray {
         return "DersID IN (SELECT DersID FROM Dersler WHERE UstDersID IS NULL) AND (DersID NOT BETWEEN 0 "
                "AND "
                "15 OR PuanTipID NOT BETWEEN 0 AND 18 OR (Deger <> 0 AND KatsayiID = (SELECT "
                "MAX(K.KatsayiID) "
                "FROM Katsayilar AS K WHERE K.DersID = Katsayilar.DersID AND K.PuanTipID = "
                "Katsayilar.PuanTipID)))";
     }},
    {.tablo = "PuanTipler",
     .sutunlar = {{"PuanTipID"}, {"EnBuyukPuan"}, {"EnKucukPuan"}},
     .sira = {"PuanTipID"}},
    {.tablo = "AcikUcluCevaplar",
     .sutunlar = {{"DersID"}, {"Kitapcik"}, {"SiraNo"}, {"SoruID"}, {"Cevap"}},
     .sira = {"DersID", "Kitapcik", "SiraNo", "SoruID"}},
    // The fixed YGS scores: the run takes them only while the fixed scores file is there.
    {.tablo = "LYSSabitPuan",
     .sutunlar = {{"ogrenciID"}, {"Puan1"}, {"Puan2"}, {"Puan3"}, {"Puan4"}, {"Puan5"}, {"Puan6"}},
     .sira = {},
     .okunur = [](const Okuma &o) { return o.sabitPuanDosyasi; }},
    // The booklet count, the ratio and the link; the fixed nets of link 1, the linked exams and
    // their matching of link 2.
    {.tablo = "GenelDegerler",
     .sutunlar = {{"AlanID"}, {"AlanDeger", "TRIM(COALESCE(AlanDeger, ''))"}},
     .sira = {"AlanID"},
     .kosulSutunlari = {"AlanID"},
     .kosul = [](const Okuma &o) -> QByteArray {
         if (!o.baglanti)
             return "AlanID IN (2, 5, 17, 18, 2001, 2002, 2003, 2004, 2005)";
         return *o.baglanti == 1   ? "AlanID IN (2, 5, 17, 2001, 2002, 2003, 2004)"
                : *o.baglanti == 2 ? "AlanID IN (2, 5, 17, 18, 2005)"
                                   : "AlanID IN (2, 5, 17)";
     }},
    // The ranks group by the class and branch trimmed and the institution as a number.
    {.tablo = "Ogrenciler",
     .sutunlar = {{"OgrenciID"},
                  {"Numara"},
                  {"TCKimlikNo"},
                  {"Sinif", "TRIM(COALESCE(Sinif, ''))"},
                  {"Sube", "TRIM(COALESCE(Sube, ''))"},
                  {"KurumID", "COALESCE(CAST(KurumID AS REAL), 0.0)"}},
     .sira = {"OgrenciID"},
     .ogrenciler = true},
    {.tablo = "Ogrenciler",
     .sutunlar = {{"OgrenciID"}, {"Ad"}, {"Soyad"}},
     .sira = {"OgrenciID"},
     .okunur = [](const Okuma &o) { return o.baglanti == 2 && o.eslestirme == 2; }},
    // A main test's first row of a student is his sheet (sub-subject rows are the run's own).
    // A student's rows in the order the run meets them, whatever order the file keeps students in
    // (an import that writes a student's open-ended rows again puts them last).
    {.tablo = "Cevaplar",
     .sutunlar = {{"OgrenciID"}, {"DersID"}, {"Cevaplar"}, {"Kitapcik"}},
     .sira = {"OgrenciID", "DersID"},
     .kosulSutunlari = {"DersID"},
     .kosul = [](const Okuma &) -> QByteArray { return "DersID BETWEEN 1 AND 15"; },
     .satirlar = Satirlar::ogrencininIlki},
    {.tablo = "CevaplarAU",
     .sutunlar = {{"OgrenciID"}, {"DersID"}, {"Cevaplar"}, {"Kitapcik"}, {"KitapcikYok"}},
     .sira = {"OgrenciID", "DersID"},
     .satirlar = Satirlar::ogrencininIlki},
};

bool tabloVar(sqlite3 *h, const char *tablo)
{
    return sqlite3_table_column_metadata(h, "main", tablo, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr)
           == SQLITE_OK;
}

bool sutunVar(sqlite3 *h, const char *tablo, const char *sutun)
{
    return sqlite3_table_column_metadata(h, "main", tablo, sutun, nullptr, nullptr, nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

// The statement that reads one table's part for the digest, from the columns the file has; an
// empty text when it has none of them.
QByteArray girdiSorgusu(sqlite3 *h, const Girdi &g, const Okuma &okuma)
{
    QByteArrayList secim;
    for (const Sutun &s : g.sutunlar)
        if (sutunVar(h, g.tablo, s.ad))
            secim << QByteArray(s.ifade ? s.ifade : s.ad);
    if (secim.isEmpty())
        return {};
    QByteArrayList sira;
    for (const char *s : g.sira)
        if (sutunVar(h, g.tablo, s))
            sira << QByteArray(s);
    if (!g.farkli)
        sira << QByteArray("rowid");
    QByteArray sql = (g.farkli ? QByteArray("SELECT DISTINCT ") : QByteArray("SELECT ")) + secim.join(", ")
                     + " FROM " + g.tablo;
    if (g.kosul && std::all_of(g.kosulSutunlari.begin(), g.kosulSutunlari.end(), [&](const char *s) {
            return sutunVar(h, g.tablo, s);
        }))
        sql += " WHERE " + g.kosul(okuma);
    if (!sira.isEmpty())
        sql += " ORDER BY " + sira.join(", ");
    return sql;
}

// Adds the statement and every value of the rows it reads to the digest (nothing when it reads no
// row); false when it fails. `ogrenciler` takes the exam's students from a statement that reads
// them (their OgrenciID first, in order) and passes them to one that reads sheets.
bool satirlariEkle(sqlite3 *h, const QByteArray &sql, DegerOzeti &ozet, Satirlar satirlar = Satirlar::hepsi,
                   std::vector<qint64> *ogrenciler = nullptr, bool ogrencileriTopla = false)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    int rc = SQLITE_OK;
    const int n = sqlite3_column_count(st);
    bool ilk = true;
    qint64 oncekiOgrenci = 0, oncekiDers = 0;
    bool oncekiVar = false;
    // The row's values are taken once each and read through (the connection is this thread's).
    std::vector<sqlite3_value *> degerler(size_t(std::max(n, 0)));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Inside a run's check its stop ends the reading (core/SonucDurumu).
        if (!SonucDurumu::DenetimAdimi::devam()) {
            sqlite3_finalize(st);
            return false;
        }
        for (int i = 0; i < n; ++i)
            degerler[size_t(i)] = sqlite3_column_value(st, i);
        if (ogrencileriTopla && ogrenciler)
            ogrenciler->push_back(sqlite3_value_int64(degerler[0]));
        if (satirlar == Satirlar::ogrencininIlki && n >= 2) {
            const qint64 ogrenci = sqlite3_value_int64(degerler[0]);
            const qint64 ders = sqlite3_value_int64(degerler[1]);
            const bool ayniSatir = oncekiVar && ogrenci == oncekiOgrenci && ders == oncekiDers;
            oncekiVar = true;
            oncekiOgrenci = ogrenci;
            oncekiDers = ders;
            if (ayniSatir
                || (ogrenciler && !std::binary_search(ogrenciler->cbegin(), ogrenciler->cend(), ogrenci)))
                continue;
        }
        // An empty table reads as a missing one: making an exam active creates tables that an
        // exam scored elsewhere may lack, and that changes nothing a run reads.
        if (ilk) {
            ozet.ekle(sql.constData(), size_t(sql.size()) + 1);
            ilk = false;
        }
        for (int i = 0; i < n; ++i)
            ozet.degerEkle(degerler[size_t(i)]);
    }
    sqlite3_finalize(st);
    if (ogrencileriTopla && ogrenciler && !std::is_sorted(ogrenciler->cbegin(), ogrenciler->cend()))
        std::sort(ogrenciler->begin(), ogrenciler->end());
    return rc == SQLITE_DONE;
}

// One setting of the exam as a number, read as the program reads it; nothing when the exam does
// not hold it.
std::optional<int> ayarVarsa(sqlite3 *h, int alanId)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT AlanDeger FROM GenelDegerler WHERE AlanID = ?", -1, &st, nullptr)
        != SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_int(st, 1, alanId);
    std::optional<int> deger;
    // The value as the run's reading of the setting (KorvenModule::readExamSettings) takes it: a
    // reading of its own could give another link or booklet count than the run scores by.
    if (sqlite3_step(st) == SQLITE_ROW)
        deger = KorvenModule::AyarTamSayisi(Db::columnValue(st, 0).toString().trimmed());
    sqlite3_finalize(st);
    return deger;
}

} // namespace

std::optional<QString> Oku(sqlite3 *h, bool sabitPuanDosyasi)
{
    DegerOzeti ozet;
    Okuma okuma;
    okuma.sabitPuanDosyasi = sabitPuanDosyasi;
    if (tabloVar(h, "GenelDegerler")) {
        okuma.kitapcikSayisi = ayarVarsa(h, kKitapcikAyari);
        okuma.baglanti = ayarVarsa(h, kBaglantiAyari);
        okuma.eslestirme = Ayar(h, kEslestirmeAyari);
    }
    std::vector<qint64> ogrenciler;
    bool ogrencilerOkundu = false;
    for (const Girdi &g : kGirdiler) {
        if ((g.okunur && !g.okunur(okuma)) || !tabloVar(h, g.tablo)
            || (g.gerekenTablo && !tabloVar(h, g.gerekenTablo)))
            continue;
        const QByteArray sql = girdiSorgusu(h, g, okuma);
        if (sql.isEmpty())
            continue;
        if (!satirlariEkle(h, sql, ozet, g.satirlar, ogrencilerOkundu || g.ogrenciler ? &ogrenciler : nullptr,
                           g.ogrenciler))
            return std::nullopt;
        ogrencilerOkundu = ogrencilerOkundu || g.ogrenciler;
    }
    return ozet.sonuc();
}

std::optional<QString> SorgularinOzeti(sqlite3 *h, const QStringList &sorgular)
{
    DegerOzeti ozet;
    for (const QString &sql : sorgular)
        if (!satirlariEkle(h, sql.toUtf8(), ozet))
            return std::nullopt;
    return ozet.sonuc();
}

int Ayar(sqlite3 *h, int alanId)
{
    return ayarVarsa(h, alanId).value_or(0);
}

} // namespace SonucGirdileri
