#include "core/SonucDurumu.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/INFRA.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace SonucDurumu {

namespace {

// How many students the question names before it only counts the rest.
constexpr int kAdlandirilan = 20;

// ---- What a scoring run reads of the exam ----------------------------------------------------

// Each table's part in a fixed order: the key, the subjects' question counts, sub-subjects, means
// and deviations, the weights, the score types' bounds, the open-ended key, the fixed YGS scores,
// the settings the run takes (booklet count, wrong-to-right ratio, the YGS link and matching),
// then every record's fields the run, the ranks and the matching read, every main test's sheet
// and every open-ended sheet. Tables and columns an older exam (or a smaller one) lacks are left
// out: what is not there cannot change.
struct Sutun
{
    const char *ad;
    const char *ifade = nullptr; // what is read of it; null: the column itself
};
struct Girdi
{
    const char *tablo;
    std::initializer_list<Sutun> sutunlar;
    std::initializer_list<const char *> sira; // the order, before rowid
    const char *kosulSutunu = nullptr;        // the column `kosul` reads
    const char *kosul = nullptr;
    bool farkli = false; // DISTINCT rows (no rowid in the order then)
    bool adlar = false;  // read only while the matching with the linked YGS exams takes names
};
// The record's fields the run reads: number, identity number, class, branch and institution (the
// ranks group by the last three; the YGS matching and the course program take the first two),
// and the names while the LYS matching takes them.
constexpr int kBaglantiAyari = 17;   // the YGS link: 2 = the linked exams of the year
constexpr int kEslestirmeAyari = 18; // their matching: 2 = number and names
const Girdi kGirdiler[] = {
    // The key as the run takes it: which booklets of a subject have rows, and each answer's first
    // character where it is not blank (a blank key and a missing row are the same to it).
    {"Sorular", {{"DersID"}, {"Kitapcik"}}, {"DersID", "Kitapcik"}, nullptr, nullptr, true},
    {"Sorular",
     {{"DersID"}, {"Kitapcik"}, {"SiraNo"}, {"Cevap", "SUBSTR(TRIM(Cevap), 1, 1)"}},
     {"DersID", "Kitapcik", "SiraNo", "SoruID"},
     "Cevap",
     "TRIM(COALESCE(Cevap, '')) <> ''"},
    {"Dersler",
     {{"DersID"}, {"SoruSayisi"}, {"UstDersID"}, {"DersAOrt"}, {"DersSSap"}, {"DersAOrt2"}, {"DersSSap2"}},
     {"DersID"}},
    {"Katsayilar", {{"KatsayiID"}, {"DersID"}, {"PuanTipID"}, {"Deger"}}, {"KatsayiID"}},
    {"PuanTipler", {{"PuanTipID"}, {"EnBuyukPuan"}, {"EnKucukPuan"}}, {"PuanTipID"}},
    {"AcikUcluCevaplar",
     {{"DersID"}, {"Kitapcik"}, {"SiraNo"}, {"SoruID"}, {"Cevap"}},
     {"DersID", "Kitapcik", "SiraNo", "SoruID"}},
    {"LYSSabitPuan", {{"ogrenciID"}, {"Puan1"}, {"Puan2"}, {"Puan3"}, {"Puan4"}, {"Puan5"}, {"Puan6"}}, {}},
    {"GenelDegerler",
     {{"AlanID"}, {"AlanDeger", "TRIM(COALESCE(AlanDeger, ''))"}},
     {"AlanID"},
     "AlanID",
     "AlanID IN (2, 5, 17, 18, 2001, 2002, 2003, 2004, 2005)"},
    // The ranks group by the class and branch trimmed and the institution as a number.
    {"Ogrenciler",
     {{"OgrenciID"},
      {"Numara"},
      {"TCKimlikNo"},
      {"Sinif", "TRIM(COALESCE(Sinif, ''))"},
      {"Sube", "TRIM(COALESCE(Sube, ''))"},
      {"KurumID", "COALESCE(CAST(KurumID AS REAL), 0.0)"}},
     {"OgrenciID"}},
    {"Ogrenciler", {{"OgrenciID"}, {"Ad"}, {"Soyad"}}, {"OgrenciID"}, nullptr, nullptr, false, true},
    // A main test's first row of a student is his sheet (sub-subject rows are the run's own).
    // A student's rows in the order the run meets them, whatever order the file keeps students in
    // (an import that writes a student's open-ended rows again puts them last).
    {"Cevaplar",
     {{"OgrenciID"}, {"DersID"}, {"Cevaplar"}, {"Kitapcik"}},
     {"OgrenciID", "DersID"},
     "DersID",
     "DersID BETWEEN 1 AND 15"},
    {"CevaplarAU",
     {{"OgrenciID"}, {"DersID"}, {"Cevaplar"}, {"Kitapcik"}, {"KitapcikYok"}},
     {"OgrenciID", "DersID"}},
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
QByteArray girdiSorgusu(sqlite3 *h, const Girdi &g)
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
    if (g.kosul && sutunVar(h, g.tablo, g.kosulSutunu))
        sql += QByteArray(" WHERE ") + g.kosul;
    if (!sira.isEmpty())
        sql += " ORDER BY " + sira.join(", ");
    return sql;
}

// Adds the statement and every value of its rows to the digest (nothing when it reads no row);
// false when it fails.
bool satirlariEkle(sqlite3 *h, const QByteArray &sql, Ozetleyici &ozet)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    int rc = SQLITE_OK;
    const int n = sqlite3_column_count(st);
    bool ilk = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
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
    return rc == SQLITE_DONE;
}

// One setting of the exam as a number (0 when it is not there).
int ayar(sqlite3 *h, int alanId)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT TRIM(COALESCE(AlanDeger, '')) FROM GenelDegerler WHERE AlanID = ?", -1,
                           &st, nullptr)
        != SQLITE_OK)
        return 0;
    sqlite3_bind_int(st, 1, alanId);
    int deger = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        deger = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return deger;
}

// The digest of everything in kGirdiler, read through the connection; nothing when a query fails.
std::optional<QString> girdiOku(sqlite3 *h)
{
    Ozetleyici ozet;
    const bool adlar =
        tabloVar(h, "GenelDegerler") && ayar(h, kBaglantiAyari) == 2 && ayar(h, kEslestirmeAyari) == 2;
    for (const Girdi &g : kGirdiler) {
        if ((g.adlar && !adlar) || !tabloVar(h, g.tablo))
            continue;
        const QByteArray sql = girdiSorgusu(h, g);
        if (!sql.isEmpty() && !satirlariEkle(h, sql, ozet))
            return std::nullopt;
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
    QString sonOzet;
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
std::optional<QString> girdiOzetiOku(Baglanti &b, sqlite3 *h, sqlite3_int64 degisim)
{
    if (degisim != b.temiz)
        return girdiOku(h);
    const char *dosya = sqlite3_db_filename(h, "main");
    const QString yol = dosya && *dosya ? QString::fromUtf8(dosya) : QString();
    const QByteArray damga = yol.isEmpty() ? QByteArray() : dosyaDamgasi(yol);
    if (damga.isEmpty())
        return girdiOku(h);
    if (const auto it = t_girdiler.constFind(yol); it != t_girdiler.cend() && it->damga == damga)
        return it->ozet;
    const std::optional<QString> ozet = girdiOku(h);
    if (ozet && dosyaDamgasi(yol) == damga)
        t_girdiler.insert(yol, {damga, *ozet});
    return ozet;
}

// Every statement that reads results asks: while neither another connection's commit, nor a write
// or rollback of its own, came since the last answer, that answer stands (no file is looked at).
std::optional<QString> girdiOzeti(Baglanti &b, sqlite3 *h)
{
    const sqlite3_int64 degisim = sqlite3_total_changes64(h);
    unsigned int surum = 0;
    const bool surumVar = sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &surum) == SQLITE_OK;
    if (surumVar && b.sonVar && b.sonSurum == surum && b.sonDegisim == degisim && b.sonGeriAlma == b.geriAlma)
        return b.sonOzet;
    const std::optional<QString> ozet = girdiOzetiOku(b, h, degisim);
    b.sonVar = surumVar && ozet.has_value();
    b.sonSurum = surum;
    b.sonDegisim = degisim;
    b.sonGeriAlma = b.geriAlma;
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

// ---- What an LYS exam's run reads outside the exam ------------------------------------------

constexpr int kSabitPuanAyari = kKaynakAyari;    // the program's fixed YGS scores file
constexpr int kHavuzAyari = kKaynakAyari + 1;    // the year's national-results pool
constexpr int kIlkSinavAyari = kKaynakAyari + 2; // the linked YGS exams, one row each

const QString &sabitPuanAdi()
{
    static const QString ad = u"YGS_puan.ini"_s;
    return ad;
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

// A file's state as far as the digest of it goes: its size, time and SQLite header, whose
// change counter every commit moves (and the write-ahead log's beside it, if any). Empty when
// the file is not there.
QByteArray dosyaDamgasi(const QString &yol)
{
    const QFileInfo fi(yol);
    if (!fi.exists())
        return {};
    QByteArray d =
        QByteArray::number(fi.size()) + '/' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + '/';
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly))
        d += f.read(100).toHex();
    const QFileInfo wal(yol + u"-wal"_s);
    if (wal.exists())
        d += '/' + QByteArray::number(wal.size()) + '/'
             + QByteArray::number(wal.lastModified().toMSecsSinceEpoch());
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
        return QFileInfo::exists(QDir(gProgramYolu).filePath(sabitPuanAdi())) ? u"var"_s : u"yok"_s;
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
    // The exam's half is computed once per statement.
    return u"(NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID = "_s + ogrenciID
           + u" AND GuncelC.Net IS NULL) AND "_s + sinavKosulu() + u")"_s;
}

std::optional<Durum> Oku(Db &db)
{
    Durum d;
    const QVariant var = db.scalar(u"SELECT EXISTS (SELECT 1 FROM Ogrenciler WHERE (EXISTS (SELECT 1 FROM "
                                   u"Cevaplar C WHERE C.OgrenciID = "
                                   u"Ogrenciler.OgrenciID) OR EXISTS (SELECT 1 FROM Puanlar P WHERE "
                                   u"P.OgrenciID = Ogrenciler.OgrenciID)) "
                                   u"AND "_s
                                   + GuncelKosulu() + u")"_s);
    if (!db.ok())
        return std::nullopt;
    d.puanlanmis = var.toInt() != 0;
    const std::optional<bool> puanli = PuanSatiriVar(db);
    if (!puanli)
        return std::nullopt;
    if (*puanli) {
        const std::optional<bool> guncel = SonuclarGuncel(db);
        if (!guncel)
            return std::nullopt;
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
    const DbRows rows = db.query(
        u"SELECT OgrenciID, Numara, Ad, Soyad, TRIM(COALESCE(Sinif, '')) AS S, TRIM(COALESCE(Sube, '')) AS B "
        u"FROM Ogrenciler WHERE NOT "_s
        + GuncelKosulu() + u" ORDER BY S COLLATE TURKISH, B COLLATE TURKISH, Numara, OgrenciID"_s);
    if (!db.ok())
        return std::nullopt;
    for (const DbRow &r : rows)
        d.guncelOlmayanlar.append({r.value(0).toLongLong(), INFRA::N_NULL(r.value(1)),
                                   INFRA::N_NULL(r.value(2)), INFRA::N_NULL(r.value(3)),
                                   r.value(4).toString() + r.value(5).toString()});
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
    if (kaynaklar.sabitPuanlar)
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
