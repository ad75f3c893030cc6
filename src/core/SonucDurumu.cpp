#include "core/SonucDurumu.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace SonucDurumu {

namespace {

// How many students the question names before it only counts the rest.
constexpr int kAdlandirilan = 20;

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
constexpr int kKitapcikAyari = 2;    // the booklet count
constexpr int kBaglantiAyari = 17;   // the YGS link: 1 fixed nets, 2 the linked exams of the year
constexpr int kEslestirmeAyari = 18; // their matching: 2 = number and names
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

// A 128-bit digest of the values a run reads, with their types: NULL is not "", 4 is not "4.0".
class Ozetleyici
{
public:
    Ozetleyici()
        : m_durum(XXH3_createState())
    {
        XXH3_128bits_reset(m_durum);
    }
    ~Ozetleyici() { XXH3_freeState(m_durum); }
    Q_DISABLE_COPY_MOVE(Ozetleyici)

    void ekle(const void *veri, size_t uzunluk) { XXH3_128bits_update(m_durum, veri, uzunluk); }
    template <typename T> void ekleDeger(T deger) { ekle(&deger, sizeof deger); }
    QString sonuc() const
    {
        const XXH128_hash_t h = XXH3_128bits_digest(m_durum);
        return QStringLiteral("%1%2")
            .arg(h.high64, 16, 16, QLatin1Char('0'))
            .arg(h.low64, 16, 16, QLatin1Char('0'));
    }

private:
    XXH3_state_t *m_durum;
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
bool satirlariEkle(sqlite3 *h, const QByteArray &sql, Ozetleyici &ozet, Satirlar satirlar = Satirlar::hepsi,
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
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (ogrencileriTopla && ogrenciler)
            ogrenciler->push_back(sqlite3_column_int64(st, 0));
        if (satirlar == Satirlar::ogrencininIlki && n >= 2) {
            const qint64 ogrenci = sqlite3_column_int64(st, 0);
            const qint64 ders = sqlite3_column_int64(st, 1);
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
        for (int i = 0; i < n; ++i) {
            const int tur = sqlite3_column_type(st, i);
            ozet.ekleDeger(quint8(tur));
            switch (tur) {
            case SQLITE_INTEGER: ozet.ekleDeger(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: ozet.ekleDeger(sqlite3_column_double(st, i)); break;
            case SQLITE_NULL: break;
            default: {
                const void *v = tur == SQLITE_BLOB ? sqlite3_column_blob(st, i) : sqlite3_column_text(st, i);
                const int uzunluk = sqlite3_column_bytes(st, i);
                ozet.ekleDeger(qint32(uzunluk));
                if (uzunluk > 0)
                    ozet.ekle(v, size_t(uzunluk));
            }
            }
        }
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
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto *metin = static_cast<const char16_t *>(sqlite3_column_text16(st, 0));
        const qint64 sayi = metin ? KorvenModule::AyarSayisi(QString::fromUtf16(metin)) : 0;
        deger =
            int(std::clamp<qint64>(sayi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    sqlite3_finalize(st);
    return deger;
}

// The same, 0 when the exam does not hold it.
int ayar(sqlite3 *h, int alanId)
{
    return ayarVarsa(h, alanId).value_or(0);
}

// Whether the program's fixed YGS scores file is there: every run decides by it.
bool sabitPuanDosyasiVar();

// The digest of everything in kGirdiler, read through the connection; nothing when a query fails.
std::optional<QString> girdiOku(sqlite3 *h, bool sabitPuanDosyasi)
{
    Ozetleyici ozet;
    Okuma okuma;
    okuma.sabitPuanDosyasi = sabitPuanDosyasi;
    if (tabloVar(h, "GenelDegerler")) {
        okuma.kitapcikSayisi = ayarVarsa(h, kKitapcikAyari);
        okuma.baglanti = ayarVarsa(h, kBaglantiAyari);
        okuma.eslestirme = ayar(h, kEslestirmeAyari);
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

QByteArray dosyaDamgasi(const QString &yol);

// What one connection knows of its own writes: where it stood at its last commit or rollback,
// and the digest it gave last with what the file and the connection had done by then.
struct Baglanti
{
    sqlite3 *h = nullptr;
    sqlite3_int64 temiz = 0; // total changes at the last commit or rollback
    quint64 geriAlma = 0;    // savepoints and transactions rolled back
    bool sonVar = false;
    unsigned int sonSurum = 0; // the file's data version (other connections' commits)
    sqlite3_int64 sonDegisim = 0;
    quint64 sonGeriAlma = 0;
    bool sonSabitPuanDosyasi = false;
    QString sonOzet;
    // The students that are not current as the windows' read last took them, with what the file
    // and the connection had done by then and whether the results stood.
    bool listeVar = false;
    unsigned int listeSurum = 0;
    sqlite3_int64 listeDegisim = 0;
    quint64 listeGeriAlma = 0;
    bool listeDuruyor = false;
    QList<Ogrenci> liste;
};
std::mutex g_baglantiKilidi;
QHash<sqlite3 *, Baglanti *> &baglantilar()
{
    static QHash<sqlite3 *, Baglanti *> b;
    return b;
}

// The digests of committed files, by file and its state: every window opens a connection of its
// own, and the first statement of each would otherwise read the whole exam again.
struct GirdiKaydi
{
    QByteArray damga;
    QString ozet;
};
thread_local QHash<QString, GirdiKaydi> t_girdiler;

// The digest as the connection sees the exam, from the file's digest while nothing of its own is
// uncommitted.
std::optional<QString> girdiOzetiOku(Baglanti &b, sqlite3 *h, sqlite3_int64 degisim, bool sabitPuanDosyasi)
{
    if (degisim != b.temiz)
        return girdiOku(h, sabitPuanDosyasi);
    const char *dosya = sqlite3_db_filename(h, "main");
    const QString yol = dosya && *dosya ? QString::fromUtf8(dosya) : QString();
    QByteArray damga = yol.isEmpty() ? QByteArray() : dosyaDamgasi(yol);
    if (damga.isEmpty())
        return girdiOku(h, sabitPuanDosyasi);
    damga += sabitPuanDosyasi ? "/s" : "/-";
    if (const auto it = t_girdiler.constFind(yol); it != t_girdiler.cend() && it->damga == damga)
        return it->ozet;
    const std::optional<QString> ozet = girdiOku(h, sabitPuanDosyasi);
    if (ozet && dosyaDamgasi(yol) + (sabitPuanDosyasi ? "/s" : "/-") == damga)
        t_girdiler.insert(yol, {damga, *ozet});
    return ozet;
}

// Every statement that reads results asks: while neither another connection's commit, nor a write
// or rollback of its own, came since the last answer, and the fixed scores file is there as it
// was, that answer stands (no other file is looked at).
std::optional<QString> girdiOzeti(Baglanti &b, sqlite3 *h)
{
    const sqlite3_int64 degisim = sqlite3_total_changes64(h);
    unsigned int surum = 0;
    const bool surumVar = sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &surum) == SQLITE_OK;
    const bool sabitPuanDosyasi = sabitPuanDosyasiVar();
    if (surumVar && b.sonVar && b.sonSurum == surum && b.sonDegisim == degisim && b.sonGeriAlma == b.geriAlma
        && b.sonSabitPuanDosyasi == sabitPuanDosyasi)
        return b.sonOzet;
    const std::optional<QString> ozet = girdiOzetiOku(b, h, degisim, sabitPuanDosyasi);
    b.sonVar = surumVar && ozet.has_value();
    b.sonSurum = surum;
    b.sonDegisim = degisim;
    b.sonGeriAlma = b.geriAlma;
    b.sonSabitPuanDosyasi = sabitPuanDosyasi;
    b.sonOzet = ozet.value_or(QString());
    return ozet;
}

// GIRDI_OZETI(): the digest of what a run reads of the exam, as it is now.
void sqlGirdiOzeti(sqlite3_context *ctx, int, sqlite3_value **)
{
    try {
        auto *b = static_cast<Baglanti *>(sqlite3_user_data(ctx));
        const std::optional<QString> ozet = girdiOzeti(*b, sqlite3_context_db_handle(ctx));
        if (!ozet) {
            sqlite3_result_error(ctx, "GIRDI_OZETI okunamadı", -1);
            return;
        }
        sqlite3_result_text16(ctx, ozet->utf16(), int(ozet->size() * 2), SQLITE_TRANSIENT);
    } catch (...) {
        sqlite3_result_error(ctx, "GIRDI_OZETI okunamadı", -1);
    }
}

int commitHook(void *veri)
{
    // A commit that fails after the hook is rolled back (Transaction), which the other hook sees.
    auto *b = static_cast<Baglanti *>(veri);
    b->temiz = sqlite3_total_changes64(b->h);
    return 0;
}

void rollbackHook(void *veri)
{
    auto *b = static_cast<Baglanti *>(veri);
    b->temiz = sqlite3_total_changes64(b->h);
    ++b->geriAlma;
}

void baglantiBitti(void *veri)
{
    auto *b = static_cast<Baglanti *>(veri);
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        for (auto it = baglantilar().begin(); it != baglantilar().end();) {
            if (it.value() == b)
                it = baglantilar().erase(it);
            else
                ++it;
        }
    }
    delete b;
}

// The SQL of the exam's half of the rule: score rows, no legacy mark, the digest of what the last
// run read of the exam as the exam is now, and every outside source as its run read it.
QString sinavKosulu()
{
    return u"EXISTS (SELECT 1 FROM Puanlar AS GuncelP) AND NOT EXISTS (SELECT 1 FROM GenelDegerler AS "
           u"GuncelG "
           u"WHERE GuncelG.AlanID = "_s
           + QString::number(kEskiSonucAyari)
           + u") AND EXISTS (SELECT 1 FROM GenelDegerler AS GuncelO WHERE GuncelO.AlanID = "_s
           + QString::number(kGirdiAyari)
           + u" AND GuncelO.AlanDeger = GIRDI_OZETI()) AND NOT EXISTS (SELECT 1 FROM GenelDegerler AS "
             u"GuncelK "
             u"WHERE GuncelK.AlanID BETWEEN "_s
           + QString::number(kKaynakAyari) + u" AND "_s + QString::number(kSonKaynakAyari)
           + u" AND GuncelK.AlanDeger IS NOT KAYNAK_OZETI(GuncelK.AlanID, GuncelK.AlanAd))"_s;
}

// A row of the student the correlated name GuncelC stands for that the run fills and has no net
// for: a second row of a student's subject (an older file can hold one) is none the run fills,
// and has no say.
QString netsizSatir()
{
    return u"GuncelC.Net IS NULL AND NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelI WHERE GuncelI.OgrenciID = "
           u"GuncelC.OgrenciID AND GuncelI.DersID = GuncelC.DersID AND GuncelI.rowid < GuncelC.rowid)"_s;
}

// ---- What an LYS exam's run reads outside the exam ------------------------------------------

constexpr int kSabitPuanAyari = kKaynakAyari;    // the program's fixed YGS scores file
constexpr int kHavuzAyari = kKaynakAyari + 1;    // the year's national-results pool
constexpr int kIlkSinavAyari = kKaynakAyari + 2; // the linked YGS exams, one row each

const QString &sabitPuanAdi()
{
    static const QString ad = u"YGS_puan.ini"_s;
    return ad;
}
// Whether the program's fixed YGS scores file is there as the run asks it: a run of any exam type
// takes the fixed scores while it is.
bool sabitPuanDosyasiVar()
{
    return GenelModule::DosyaVarmi(QDir(gProgramYolu).filePath(sabitPuanAdi()));
}

const QString &havuzAdi()
{
    static const QString ad = u"YgsSonuc.Mdb"_s;
    return ad;
}

// What the run reads of a linked exam: its students' key the LYS exam's matching takes (by
// identity number, by number, by number and names; the first of a key) and their current YGS
// nets. What it reads of the pool: every row the search by identity or number may find.
QStringList sinavSorgulari(int eslestirme)
{
    const QString anahtar = eslestirme == 1   ? u"Numara"_s
                            : eslestirme == 2 ? u"Numara, Ad, Soyad"_s
                                              : u"TCKimlikNo"_s;
    return {u"SELECT OgrenciID, "_s + anahtar + u" FROM Ogrenciler ORDER BY rowid"_s,
            u"SELECT OgrenciID, DersID, Net FROM Cevaplar WHERE DersID IN (1, 2, 3, 4) AND "_s
                + GuncelKosulu(u"Cevaplar.OgrenciID"_s) + u" ORDER BY rowid"_s};
}
QStringList havuzSorgulari()
{
    return {u"SELECT TcKimlikNo, TrkDogru, TrkYanlis, SosDogru, SosYanlis, MatDogru, MatYanlis, FenDogru, "
            u"FenYanlis FROM YgsSonuc ORDER BY rowid"_s};
}

// A file's state as far as the digest of it goes: which file it is (device and inode), its size,
// its times of change (the content's and the inode's, which no copy can set) and its SQLite
// header, whose change counter every commit moves (and the write-ahead log's beside it, if any).
// A file put in its place, even a copy of equal size, time and header, is another file. Empty
// when the file is not there.
QByteArray dosyaDamgasi(const QString &yol)
{
    const QByteArray ad = QFile::encodeName(yol);
    auto durum = [](const QByteArray &dosya, QByteArray &d) {
        struct stat st
        {
        };
        if (::stat(dosya.constData(), &st) != 0)
            return false;
        d += QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + '/'
             + QByteArray::number(qint64(st.st_size)) + '/' + QByteArray::number(qint64(st.st_mtim.tv_sec))
             + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + '/'
             + QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.'
             + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + '/';
        return true;
    };
    QByteArray d;
    if (!durum(ad, d))
        return {};
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly))
        d += f.read(100).toHex();
    QByteArray wal;
    if (durum(ad + "-wal", wal))
        d += "/wal/" + wal;
    return d;
}

// The digests already taken, by file and its state: readers ask for them in every statement.
struct OnbellekKaydi
{
    QByteArray damga;
    QString ozet;
};
thread_local QHash<QString, OnbellekKaydi> t_onbellek;
// The files whose digest is being taken: an exam that (through others) reads itself ends the
// walk there.
thread_local QSet<QString> t_okunan;

// The digest of a database file outside the exam, by the statements the run reads it with; a
// missing file, one that cannot be read and one that is read have digests of their own.
QString dosyaOzeti(const QString &yol, const QStringList &sorgular)
{
    const QString anahtar = QFileInfo(yol).absoluteFilePath();
    const QString onbellekAnahtari = anahtar + u'\x1f' + sorgular.join(u'\x1f');
    const QByteArray damga = dosyaDamgasi(anahtar);
    if (damga.isEmpty())
        return u"yok"_s;
    if (const auto it = t_onbellek.constFind(onbellekAnahtari); it != t_onbellek.cend() && it->damga == damga)
        return it->ozet;
    if (t_okunan.contains(anahtar))
        return u"döngü"_s;
    t_okunan.insert(anahtar);
    QString sonuc = u"okunamadı"_s;
    {
        Db db;
        if (db.open(anahtar, Db::OpenMode::ReadOnly)) {
            Ozetleyici ozet;
            bool tamam = true;
            for (const QString &sql : sorgular)
                tamam = tamam && satirlariEkle(db.handle(), sql.toUtf8(), ozet);
            if (tamam)
                sonuc = ozet.sonuc();
        }
    }
    t_okunan.remove(anahtar);
    // A file that changed while it was read is read again next time.
    if (dosyaDamgasi(anahtar) == damga)
        t_onbellek.insert(onbellekAnahtari, {damga, sonuc});
    return sonuc;
}

// The catalog's types read last, by file and exam, with the file's state they were read in.
struct TurKaydi
{
    QByteArray damga;
    std::optional<int> tur;
};
thread_local QHash<QString, TurKaydi> t_turler;

// The linked exam a setting row names; 0 when the name is not an exam's number.
int kaynakSinavi(const QString &ad)
{
    bool ok = false;
    const int id = ad.toInt(&ok);
    return ok ? id : 0;
}

QString sinavDosyaAdi(int sinavId)
{
    return u"SINAV%1.MDB"_s.arg(sinavId, 3, 10, QLatin1Char('0'));
}

// The folder of the exam the connection holds.
QString sinavKlasoru(sqlite3 *baglanti)
{
    const char *dosya = baglanti ? sqlite3_db_filename(baglanti, "main") : nullptr;
    if (!dosya || !*dosya)
        return {};
    return QFileInfo(QString::fromUtf8(dosya)).absolutePath();
}

// The digest of one source as it is now, for the exam the connection holds.
QString kaynakOzeti(sqlite3 *h, int alanId, const QString &ad)
{
    const QString klasor = sinavKlasoru(h);
    if (alanId == kSabitPuanAyari)
        return sabitPuanDosyasiVar() ? u"var"_s : u"yok"_s;
    if (alanId == kHavuzAyari)
        return dosyaOzeti(QDir(klasor).filePath(havuzAdi()), havuzSorgulari());
    if (alanId == kTurAyari) {
        const int id = kaynakSinavi(ad);
        const std::optional<int> tur = id > 0 ? SinavTuru(id) : std::nullopt;
        return tur ? QString::number(*tur) : u"yok"_s;
    }
    if (alanId >= kIlkSinavAyari && alanId <= kSonKaynakAyari) {
        // Only an exam's number names a file: a row that says anything else reads as changed.
        const int id = kaynakSinavi(ad);
        if (id <= 0)
            return u"geçersiz"_s;
        return dosyaOzeti(QDir(klasor).filePath(sinavDosyaAdi(id)),
                          sinavSorgulari(ayar(h, kEslestirmeAyari)));
    }
    return u"geçersiz"_s;
}

// KAYNAK_OZETI(AlanID, AlanAd): the digest of the source the setting row names, as it is now.
void sqlKaynakOzeti(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2) {
        sqlite3_result_error(ctx, "KAYNAK_OZETI iki değer alır", -1);
        return;
    }
    try {
        const int alanId = sqlite3_value_int(argv[0]);
        const auto *metin = static_cast<const char16_t *>(sqlite3_value_text16(argv[1]));
        const QString ad = metin ? QString::fromUtf16(metin).trimmed() : QString();
        const QString ozet = kaynakOzeti(sqlite3_context_db_handle(ctx), alanId, ad);
        sqlite3_result_text16(ctx, ozet.utf16(), int(ozet.size() * 2), SQLITE_TRANSIENT);
    } catch (...) {
        sqlite3_result_error(ctx, "KAYNAK_OZETI okunamadı", -1);
    }
}

// The name of a source in a box.
QString kaynakAdi(int alanId, const QString &ad)
{
    if (alanId == kSabitPuanAyari)
        return u"sabit YGS puanları ("_s + sabitPuanAdi() + u')';
    if (alanId == kTurAyari)
        return u"sınavın türü (YGS/LYS)"_s;
    if (alanId == kHavuzAyari)
        return u"ÖSYM tarafından açıklanan YGS sonuçları ("_s + havuzAdi() + u')';
    const int id = kaynakSinavi(ad);
    QString sinav;
    if (id > 0 && gAnaVeritabani && gAnaVeritabani->isOpen()) {
        const DbRows r =
            gAnaVeritabani->query(u"SELECT SinavKod, SinavAd FROM Sinavlar WHERE SinavID = ?"_s, {id});
        if (!r.isEmpty())
            sinav = QString(INFRA::N_NULL(r.first().value(0)) + u" - "_s + INFRA::N_NULL(r.first().value(1)))
                        .trimmed();
    }
    if (sinav.isEmpty())
        sinav = id > 0 ? sinavDosyaAdi(id) : ad;
    return u"\""_s + sinav + u"\" YGS sınavının sonuçları"_s;
}

} // namespace

QString GuncelKosulu(const QString &ogrenciID)
{
    // The exam's half is computed once per statement, and first: on results that do not stand no
    // student's rows are looked at.
    return u"("_s + sinavKosulu()
           + u" AND NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID = "_s + ogrenciID
           + u" AND "_s + netsizSatir() + u"))"_s;
}

std::optional<Durum> Oku(Db &db)
{
    Durum d;
    const std::optional<bool> puanli = PuanSatiriVar(db);
    if (!puanli)
        return std::nullopt;
    // Whether the exam's results stand as a whole; while they do not, no student is current.
    bool duruyor = false;
    if (*puanli) {
        const std::optional<bool> guncel = SonuclarGuncel(db);
        if (!guncel)
            return std::nullopt;
        duruyor = *guncel;
        d.eskimis = !*guncel;
        const QVariant kayitli =
            db.scalar(u"SELECT EXISTS (SELECT 1 FROM GenelDegerler WHERE AlanID = ?)"_s, {kGirdiAyari});
        if (!db.ok())
            return std::nullopt;
        d.kayitsiz = kayitli.toInt() == 0;
        const DbRows kaynaklar =
            db.query(u"SELECT AlanID, TRIM(COALESCE(AlanAd, '')), AlanDeger FROM GenelDegerler "
                     u"WHERE AlanID BETWEEN ? AND ? ORDER BY AlanID"_s,
                     {kKaynakAyari, kSonKaynakAyari});
        if (!db.ok())
            return std::nullopt;
        for (const DbRow &r : kaynaklar) {
            const int alanId = r.value(0).toInt();
            const QString ad = r.value(1).toString();
            if (kaynakOzeti(db.handle(), alanId, ad) != r.value(2).toString())
                d.degisenKaynaklar.append(kaynakAdi(alanId, ad));
        }
    }
    // Some student with results is current: the first one found ends the look.
    if (duruyor) {
        const QVariant var = db.scalar(u"SELECT EXISTS (SELECT 1 FROM Ogrenciler WHERE (EXISTS (SELECT 1 "
                                       u"FROM Cevaplar C WHERE C.OgrenciID = "
                                       u"Ogrenciler.OgrenciID) OR EXISTS (SELECT 1 FROM Puanlar P WHERE "
                                       u"P.OgrenciID = Ogrenciler.OgrenciID)) "
                                       u"AND "_s
                                       + GuncelKosulu() + u")"_s);
        if (!db.ok())
            return std::nullopt;
        d.puanlanmis = var.toInt() != 0;
    }
    // GuncelKosulu over every student at once: on standing results, the students with a row the
    // run fills and has no net for, taken in one pass over the rows (not one look per student).
    const QString netsizler =
        u"SELECT GuncelC.OgrenciID FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID IS NOT NULL AND "_s
        + netsizSatir();
    struct Satir
    {
        Ogrenci o;
        QString sube;
        QVariant numara;
    };
    // The list stands while neither the file nor the connection's own writes changed since it was
    // taken, and the results stand or not as they did.
    unsigned int surum = 0;
    const bool surumVar =
        sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &surum) == SQLITE_OK;
    const sqlite3_int64 degisim = sqlite3_total_changes64(db.handle());
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        if (const Baglanti *b = baglantilar().value(db.handle());
            b && surumVar && b->listeVar && b->listeSurum == surum && b->listeDegisim == degisim
            && b->listeGeriAlma == b->geriAlma && b->listeDuruyor == duruyor) {
            d.guncelOlmayanlar = b->liste;
            return d;
        }
    }
    quint64 geriAlma = 0;
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        if (const Baglanti *b = baglantilar().value(db.handle()))
            geriAlma = b->geriAlma;
    }
    std::vector<Satir> satirlar;
    const bool okundu = db.forEach(
        u"SELECT OgrenciID, Numara, Ad, Soyad, TRIM(COALESCE(Sinif, '')), TRIM(COALESCE(Sube, '')) FROM "
        u"Ogrenciler"_s
            + (duruyor ? u" WHERE OgrenciID IN ("_s + netsizler + u')' : QString()),
        {}, [&](const DbRow &r) {
            const QString sinif = r.value(4).toString();
            satirlar.push_back({{r.value(0).toLongLong(), INFRA::N_NULL(r.value(1)),
                                 INFRA::N_NULL(r.value(2)), INFRA::N_NULL(r.value(3)), sinif},
                                r.value(5).toString(),
                                r.value(1)});
            return true;
        });
    if (!okundu || !db.ok())
        return std::nullopt;
    // By class and branch in the Turkish alphabet, then number (as SQLite orders values: none,
    // numbers, texts) and record. An exam has a few classes and branches for thousands of students:
    // each distinct text is placed in the alphabet once, and the rows are sorted by those places.
    auto siralar = [&](auto metin) {
        QHash<QString, int> yer;
        for (const Satir &r : satirlar)
            yer.insert(metin(r), 0);
        QStringList farkli = yer.keys();
        std::sort(farkli.begin(), farkli.end(),
                  [](const QString &a, const QString &b) { return turkishCompare(a, b) < 0; });
        int sira = 0;
        for (qsizetype i = 0; i < farkli.size(); ++i) {
            if (i > 0 && turkishCompare(farkli.at(i - 1), farkli.at(i)) != 0)
                ++sira;
            yer[farkli.at(i)] = sira;
        }
        return yer;
    };
    const QHash<QString, int> sinifYeri = siralar([](const Satir &r) { return r.o.sinif; });
    const QHash<QString, int> subeYeri = siralar([](const Satir &r) { return r.sube; });
    struct Anahtar
    {
        int sinif;
        int sube;
        int tur; // none, number, text, other
        double sayi;
        QByteArray bayt;
        qint64 id;
        size_t satir;
    };
    std::vector<Anahtar> anahtarlar;
    anahtarlar.reserve(satirlar.size());
    for (size_t i = 0; i < satirlar.size(); ++i) {
        const Satir &r = satirlar[i];
        Anahtar a{sinifYeri.value(r.o.sinif), subeYeri.value(r.sube), 3, 0.0, {}, r.o.id, i};
        if (r.numara.isNull())
            a.tur = 0;
        else if (r.numara.typeId() == QMetaType::LongLong || r.numara.typeId() == QMetaType::Double) {
            a.tur = 1;
            a.sayi = r.numara.toDouble();
        } else if (r.numara.typeId() == QMetaType::QString) {
            a.tur = 2;
            a.bayt = r.numara.toString().toUtf8();
        } else
            a.bayt = r.numara.toByteArray();
        anahtarlar.push_back(std::move(a));
    }
    std::sort(anahtarlar.begin(), anahtarlar.end(), [](const Anahtar &x, const Anahtar &y) {
        if (x.sinif != y.sinif)
            return x.sinif < y.sinif;
        if (x.sube != y.sube)
            return x.sube < y.sube;
        if (x.tur != y.tur)
            return x.tur < y.tur;
        if (x.tur == 1 && x.sayi != y.sayi)
            return x.sayi < y.sayi;
        if (x.tur >= 2 && x.bayt != y.bayt)
            return x.bayt < y.bayt;
        return x.id < y.id;
    });
    d.guncelOlmayanlar.reserve(qsizetype(satirlar.size()));
    for (const Anahtar &a : anahtarlar) {
        Satir &r = satirlar[a.satir];
        r.o.sinif += r.sube;
        d.guncelOlmayanlar.append(std::move(r.o));
    }
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        if (Baglanti *b = baglantilar().value(db.handle())) {
            b->listeVar = surumVar;
            b->listeSurum = surum;
            b->listeDegisim = degisim;
            b->listeGeriAlma = geriAlma;
            b->listeDuruyor = duruyor;
            b->liste = d.guncelOlmayanlar;
        }
    }
    return d;
}

std::optional<bool> Guncel(Db &db, qint64 ogrenciID)
{
    const QVariant var = db.scalar(u"SELECT "_s + GuncelKosulu(u"?"_s), {ogrenciID});
    if (!db.ok())
        return std::nullopt;
    return var.toInt() != 0;
}

std::optional<QString> GirdiOzeti(Db &db)
{
    const QVariant var = db.scalar(u"SELECT GIRDI_OZETI()"_s);
    if (!db.ok())
        return std::nullopt;
    return var.toString();
}

std::optional<bool> SonuclarGuncel(Db &db)
{
    if (!db.tableExists(u"Puanlar"_s))
        return false; // a file without the table holds no results
    const QVariant var = db.scalar(u"SELECT "_s + sinavKosulu());
    if (!db.ok())
        return std::nullopt;
    return var.toInt() != 0;
}

bool Eskidi(Db &db, bool onceGuncel, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    if (!onceGuncel)
        return true;
    const std::optional<bool> guncel = SonuclarGuncel(db);
    if (!guncel)
        return false;
    if (eskidi)
        *eskidi = !*guncel;
    return true;
}

bool Kaydet(Db &db, const std::function<bool()> &yaz, bool *eskidi)
{
    bool eski = false;
    const bool tamam = db.write([&] {
        const std::optional<bool> once = SonuclarGuncel(db);
        return once && yaz() && Eskidi(db, *once, &eski);
    });
    if (eskidi)
        *eskidi = tamam && eski;
    return tamam;
}

QList<KaynakOzeti> KaynaklariOzetle(Db &db, const Kaynaklar &kaynaklar)
{
    QList<KaynakOzeti> ozetler;
    auto ekle = [&](int alanId, const QString &ad) {
        ozetler.append({alanId, ad, kaynakOzeti(db.handle(), alanId, ad)});
    };
    // Every run, whatever the exam's type, takes the fixed scores while the file is there.
    ekle(kSabitPuanAyari, sabitPuanAdi());
    if (kaynaklar.havuz)
        ekle(kHavuzAyari, havuzAdi());
    int alanId = kIlkSinavAyari;
    QSet<int> gorulen;
    for (int id : kaynaklar.sinavlar) {
        if (alanId >= kTurAyari)
            break;
        if (id <= 0 || gorulen.contains(id))
            continue; // no exam's file: the run reads nothing there
        gorulen.insert(id);
        ekle(alanId++, QString::number(id));
    }
    // The type as the run took it, not as it reads now: the two are compared from then on.
    if (kaynaklar.sinavId > 0 && kaynaklar.sinavTuru > 0)
        ozetler.append({kTurAyari, QString::number(kaynaklar.sinavId), QString::number(kaynaklar.sinavTuru)});
    return ozetler;
}

bool SonuclariKaydet(Db &db, const QString &girdi, const QList<KaynakOzeti> &ozetler)
{
    if (!db.exec(u"DELETE FROM GenelDegerler WHERE AlanID IN (?, ?) OR AlanID BETWEEN ? AND ?"_s,
                 {kEskiSonucAyari, kGirdiAyari, kKaynakAyari, kSonKaynakAyari})
        || !db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"_s,
                    {kGirdiAyari, u"Girdi Özeti"_s, girdi}))
        return false;
    for (const KaynakOzeti &k : ozetler)
        if (!db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"_s,
                     {k.alanId, k.ad, k.ozet}))
            return false;
    return true;
}

bool YarimKaldi(Db &db)
{
    return db.exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {kEskiSonucAyari})
           && db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, '-1')"_s,
                      {kEskiSonucAyari, u"Sonuçlar Eski"_s});
}

void BaglantiyaTanit(sqlite3 *baglanti)
{
    auto *b = new Baglanti;
    b->h = baglanti;
    b->temiz = sqlite3_total_changes64(baglanti);
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        baglantilar().insert(baglanti, b);
    }
    // The connection owns its record: the function's end (the connection's close) deletes it.
    sqlite3_create_function_v2(baglanti, "GIRDI_OZETI", 0, SQLITE_UTF8, b, sqlGirdiOzeti, nullptr, nullptr,
                               baglantiBitti);
    sqlite3_commit_hook(baglanti, commitHook, b);
    sqlite3_rollback_hook(baglanti, rollbackHook, b);
    sqlite3_create_function_v2(baglanti, "KAYNAK_OZETI", 2, SQLITE_UTF8, nullptr, sqlKaynakOzeti, nullptr,
                               nullptr, nullptr);
}

void GeriAlindi(sqlite3 *baglanti)
{
    const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
    if (Baglanti *b = baglantilar().value(baglanti))
        ++b->geriAlma;
}

std::optional<int> SinavTuru(int sinavId)
{
    if (sinavId <= 0)
        return std::nullopt;
    const QString yol = QFileInfo(QDir(gProgramYolu).filePath(u"Sabit.mdb"_s)).absoluteFilePath();
    const QByteArray damga = dosyaDamgasi(yol);
    if (damga.isEmpty())
        return std::nullopt;
    const QString anahtar = yol + u'\x1f' + QString::number(sinavId);
    if (const auto it = t_turler.constFind(anahtar); it != t_turler.cend() && it->damga == damga)
        return it->tur;
    std::optional<int> tur;
    bool okundu = false;
    {
        Db db;
        if (db.open(yol, Db::OpenMode::ReadOnly)) {
            const DbRows r = db.query(u"SELECT SinavTuru FROM Sinavlar WHERE SinavID = ?"_s, {sinavId});
            okundu = db.ok();
            // Whatever is not YGS is LYS, as the exam's activation takes it.
            if (okundu && !r.isEmpty())
                tur = r.first().value(0).toInt() == SINAV_TURU_YGS ? SINAV_TURU_YGS : SINAV_TURU_LYS;
        }
    }
    if (okundu && dosyaDamgasi(yol) == damga)
        t_turler.insert(anahtar, {damga, tur});
    return tur;
}

std::optional<bool> PuanSatiriVar(Db &db)
{
    if (!db.tableExists(u"Puanlar"_s))
        return false; // a file without the table holds no results
    const QVariant var = db.scalar(u"SELECT EXISTS (SELECT 1 FROM Puanlar)"_s);
    if (!db.ok())
        return std::nullopt;
    return var.toInt() != 0;
}

QString PuanlanmamisMesaji()
{
    return u"Sınavın puanları henüz hesaplanmamış. Lütfen önce 'Puan Hesaplama' ekranından puanları "
           u"hesaplayınız."_s;
}

QString EskimisMesaji()
{
    return u"Cevap anahtarı veya puan hesaplamasının okuduğu sınav bilgileri son puan hesaplamasından sonra "
           u"değiştiği için sınavın sonuçları güncel değil. Lütfen önce 'Puan Hesaplama' ekranından puanları "
           u"yeniden hesaplayınız."_s;
}

QString EskimisMesaji(const Durum &durum)
{
    if (durum.kayitsiz)
        return u"Sınavın sonuçları, hangi bilgilerden hesaplandıklarını kaydetmeyen önceki bir sürümle "
               u"hesaplandığı için güncel sayılmıyor. Lütfen önce 'Puan Hesaplama' ekranından puanları "
               u"yeniden "
               u"hesaplayınız."_s;
    if (durum.degisenKaynaklar.isEmpty())
        return EskimisMesaji();
    return u"Puan hesaplamasının okuduğu YGS bilgileri son puan hesaplamasından sonra değiştiği için sınavın "
           u"sonuçları güncel değil. Değişen: "_s
           + durum.degisenKaynaklar.join(u"; "_s)
           + u". Lütfen önce 'Puan Hesaplama' ekranından puanları yeniden hesaplayınız."_s;
}

QString EskidiMesaji()
{
    return u"Bu değişiklik puan hesaplamasının okuduğu bilgileri değiştirdi: sınavın sonuçları artık güncel "
           u"değil. Sonuçlar 'Puan Hesaplama' ekranından puanlar yeniden hesaplanana kadar gösterilmeyecek, "
           u"yazdırılmayacak ve gönderilmeyecek."_s;
}

QString HesaplamaSorusu(bool dahaOncePuanlandi)
{
    return dahaOncePuanlandi ? u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s
                             : u"Puanların hesaplanmasını istiyor musunuz?"_s;
}

QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler)
{
    QStringList adlar;
    for (qsizetype i = 0; i < ogrenciler.size() && i < kAdlandirilan; ++i) {
        const Ogrenci &o = ogrenciler[i];
        QString satir = QString(o.numara + u' ' + o.ad + u' ' + o.soyad).simplified();
        if (!o.sinif.isEmpty())
            satir += u" ("_s + o.sinif + u')';
        adlar.append(satir);
    }
    if (ogrenciler.size() > kAdlandirilan)
        adlar.append(u"ve "_s + QString::number(ogrenciler.size() - kAdlandirilan) + u" öğrenci daha"_s);
    return u"Aşağıdaki öğrencilerin sonuçları güncel değil (puanları henüz hesaplanmadı ya da cevapları son "
           u"puan hesaplamasından sonra değişti); bu öğrenciler sonuçlara katılmayacak:\r\n"_s
           + adlar.join(u"\r\n"_s)
           + u"\r\n\r\nBu öğrenciler olmadan devam etmek istiyor musunuz? (Bütün öğrencilerin sonuçları için "
             u"önce "
             u"'Puan Hesaplama' ekranından puanları yeniden hesaplayınız.)"_s;
}

} // namespace SonucDurumu
