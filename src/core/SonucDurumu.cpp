#include "core/SonucDurumu.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/INFRA.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace SonucDurumu {

namespace {

// How many students the question names before it only counts the rest.
constexpr int kAdlandirilan = 20;

// What a scoring run reads of the exam besides the students' sheets, each table in a fixed
// order: the key, the subjects' question counts, sub-subjects, means and deviations, the
// weights, the score types' bounds, the open-ended key, the fixed YGS scores and the settings
// it takes (booklet count, wrong-to-right ratio, the YGS link). Tables and columns an older exam
// (or a smaller one) lacks are left out: what is not there cannot change.
struct Sutun
{
    const char16_t *ad;
    const char16_t *ifade = nullptr; // what is read of it; null: the column itself
};
struct Girdi
{
    const char16_t *tablo;
    std::initializer_list<Sutun> sutunlar;
    std::initializer_list<const char16_t *> sira; // the order, before rowid
    const char16_t *kosulSutunu = nullptr;        // the column `kosul` reads
    const char16_t *kosul = nullptr;
    bool farkli = false; // DISTINCT rows (no rowid in the order then)
};
const Girdi kGirdiler[] = {
    // The key as the run takes it: which booklets of a subject have rows, and each answer's first
    // character where it is not blank (a blank key and a missing row are the same to it).
    {u"Sorular", {{u"DersID"}, {u"Kitapcik"}}, {u"DersID", u"Kitapcik"}, nullptr, nullptr, true},
    {u"Sorular",
     {{u"DersID"}, {u"Kitapcik"}, {u"SiraNo"}, {u"Cevap", u"SUBSTR(TRIM(Cevap), 1, 1)"}},
     {u"DersID", u"Kitapcik", u"SiraNo", u"SoruID"},
     u"Cevap",
     u"TRIM(COALESCE(Cevap, '')) <> ''"},
    {u"Dersler",
     {{u"DersID"},
      {u"SoruSayisi"},
      {u"UstDersID"},
      {u"DersAOrt"},
      {u"DersSSap"},
      {u"DersAOrt2"},
      {u"DersSSap2"}},
     {u"DersID"}},
    {u"Katsayilar", {{u"KatsayiID"}, {u"DersID"}, {u"PuanTipID"}, {u"Deger"}}, {u"KatsayiID"}},
    {u"PuanTipler", {{u"PuanTipID"}, {u"EnBuyukPuan"}, {u"EnKucukPuan"}}, {u"PuanTipID"}},
    {u"AcikUcluCevaplar",
     {{u"DersID"}, {u"Kitapcik"}, {u"SiraNo"}, {u"SoruID"}, {u"Cevap"}},
     {u"DersID", u"Kitapcik", u"SiraNo", u"SoruID"}},
    {u"LYSSabitPuan",
     {{u"ogrenciID"}, {u"Puan1"}, {u"Puan2"}, {u"Puan3"}, {u"Puan4"}, {u"Puan5"}, {u"Puan6"}},
     {}},
    {u"GenelDegerler",
     {{u"AlanID"}, {u"AlanDeger", u"TRIM(COALESCE(AlanDeger, ''))"}},
     {u"AlanID"},
     u"AlanID",
     u"AlanID IN (2, 5, 17, 18, 2001, 2002, 2003, 2004, 2005)"},
};

// The statement that reads one table's part for the digest, from the columns the file has; an
// empty text when it has none of them.
QString girdiSorgusu(Db &db, const Girdi &g, const QString &tablo)
{
    QStringList secim;
    for (const Sutun &s : g.sutunlar) {
        const QString ad = QString::fromUtf16(s.ad);
        if (db.columnExists(tablo, ad))
            secim << (s.ifade ? QString::fromUtf16(s.ifade) : ad);
    }
    if (secim.isEmpty())
        return {};
    QStringList sira;
    for (const char16_t *s : g.sira) {
        const QString ad = QString::fromUtf16(s);
        if (db.columnExists(tablo, ad))
            sira << ad;
    }
    if (!g.farkli)
        sira << u"rowid"_s;
    QString sql =
        (g.farkli ? u"SELECT DISTINCT "_s : u"SELECT "_s) + secim.join(u", "_s) + u" FROM "_s + tablo;
    if (g.kosul && db.columnExists(tablo, QString::fromUtf16(g.kosulSutunu)))
        sql += u" WHERE "_s + QString::fromUtf16(g.kosul);
    if (!sira.isEmpty())
        sql += u" ORDER BY "_s + sira.join(u", "_s);
    return sql;
}

// Adds the statement and every value of its rows to the digest; false when it fails.
bool satirlariOzetle(Db &db, const QString &sql, QCryptographicHash &ozet)
{
    ozet.addData(sql.toUtf8());
    const bool ok = db.forEach(sql, {}, [&](const DbRow &r) {
        for (int i = 0; i < r.size(); ++i) {
            const QVariant &v = r.value(i);
            // The type counts too: NULL is not "", 4 is not "4.0".
            ozet.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
            ozet.addData(QByteArrayView("\x1f"));
            ozet.addData(v.toString().toUtf8());
            ozet.addData(QByteArrayView("\x1e"));
        }
        return true;
    });
    return ok && db.ok();
}

// A digest of everything in kGirdiler; nothing when a query fails.
std::optional<QByteArray> ozetOku(Db &db)
{
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    for (const Girdi &g : kGirdiler) {
        const QString tablo = QString::fromUtf16(g.tablo);
        if (!db.tableExists(tablo))
            continue;
        const QString sql = girdiSorgusu(db, g, tablo);
        if (sql.isEmpty())
            continue;
        if (!satirlariOzetle(db, sql, ozet))
            return std::nullopt;
    }
    return ozet.result();
}

// Marks a scored exam's results old in the caller's transaction; an exam without score rows has
// nothing to make old.
bool eskiIsaretle(Db &db, bool *eskidi)
{
    const std::optional<bool> puanli = PuanSatiriVar(db);
    if (!puanli)
        return false;
    if (!*puanli)
        return true;
    if (!db.exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {kEskiSonucAyari})
        || !db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, '-1')"_s,
                    {kEskiSonucAyari, u"Sonuçlar Eski"_s}))
        return false;
    if (eskidi)
        *eskidi = true;
    return true;
}

// A student's class, branch and institution as the ranks group by them (PuanTablosu: the class
// and branch trimmed, the institution as a number).
QString siraYeriIfadesi()
{
    return u"TRIM(COALESCE(Sinif, '')) || char(31) || TRIM(COALESCE(Sube, '')) || char(31) || "
           u"COALESCE(CAST(KurumID AS REAL), 0.0)"_s;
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

// What the run reads of a linked exam: its students' keys the matching takes (by identity
// number, by number, by number and names; the first of a key) and their current YGS nets.
// What it reads of the pool: every row the search by identity or number may find.
QStringList sinavSorgulari()
{
    return {u"SELECT OgrenciID, TCKimlikNo, Numara, Ad, Soyad FROM Ogrenciler ORDER BY rowid"_s,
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
    const QByteArray damga = dosyaDamgasi(anahtar);
    if (damga.isEmpty())
        return u"yok"_s;
    if (const auto it = t_onbellek.constFind(anahtar); it != t_onbellek.cend() && it->damga == damga)
        return it->ozet;
    if (t_okunan.contains(anahtar))
        return u"döngü"_s;
    t_okunan.insert(anahtar);
    QString sonuc = u"okunamadı"_s;
    {
        Db db;
        if (db.open(anahtar, Db::OpenMode::ReadOnly)) {
            QCryptographicHash ozet(QCryptographicHash::Sha256);
            bool tamam = true;
            for (const QString &sql : sorgular)
                tamam = tamam && satirlariOzetle(db, sql, ozet);
            if (tamam)
                sonuc = QString::fromLatin1(ozet.result().toHex());
        }
    }
    t_okunan.remove(anahtar);
    // A file that changed while it was read is read again next time.
    if (dosyaDamgasi(anahtar) == damga)
        t_onbellek.insert(anahtar, {damga, sonuc});
    return sonuc;
}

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

// The digest of one source as it is now, for an exam in `klasor`.
QString kaynakOzeti(const QString &klasor, int alanId, const QString &ad)
{
    if (alanId == kSabitPuanAyari)
        return QFileInfo::exists(QDir(gProgramYolu).filePath(sabitPuanAdi())) ? u"var"_s : u"yok"_s;
    if (alanId == kHavuzAyari)
        return dosyaOzeti(QDir(klasor).filePath(havuzAdi()), havuzSorgulari());
    if (alanId >= kIlkSinavAyari && alanId <= kSonKaynakAyari) {
        // Only an exam's number names a file: a row that says anything else reads as changed.
        const int id = kaynakSinavi(ad);
        if (id <= 0)
            return u"geçersiz"_s;
        return dosyaOzeti(QDir(klasor).filePath(sinavDosyaAdi(id)), sinavSorgulari());
    }
    return u"geçersiz"_s;
}

// The folder of the exam the connection holds.
QString sinavKlasoru(sqlite3 *baglanti)
{
    const char *dosya = baglanti ? sqlite3_db_filename(baglanti, "main") : nullptr;
    if (!dosya || !*dosya)
        return {};
    return QFileInfo(QString::fromUtf8(dosya)).absolutePath();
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
        const QString ozet = kaynakOzeti(sinavKlasoru(sqlite3_context_db_handle(ctx)), alanId, ad);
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
    // The last three are the exam's, computed once per statement: it has score rows, no mark of
    // old results, and everything its last complete run read outside it holds what it read.
    return u"(NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID = "_s + ogrenciID
           + u" AND GuncelC.Net IS NULL) AND EXISTS (SELECT 1 FROM Puanlar AS GuncelP) AND NOT EXISTS "
             u"(SELECT 1 "
             u"FROM GenelDegerler AS GuncelG WHERE GuncelG.AlanID = "_s
           + QString::number(kEskiSonucAyari)
           + u") AND NOT EXISTS (SELECT 1 FROM GenelDegerler AS GuncelK WHERE GuncelK.AlanID BETWEEN "_s
           + QString::number(kKaynakAyari) + u" AND "_s + QString::number(kSonKaynakAyari)
           + u" AND GuncelK.AlanDeger IS NOT KAYNAK_OZETI(GuncelK.AlanID, GuncelK.AlanAd)))"_s;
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
    const QVariant eski =
        db.scalar(u"SELECT EXISTS (SELECT 1 FROM GenelDegerler WHERE AlanID = ?) AND EXISTS "
                  u"(SELECT 1 FROM Puanlar)"_s,
                  {kEskiSonucAyari});
    if (!db.ok())
        return std::nullopt;
    d.eskimis = eski.toInt() != 0;
    if (*puanli) {
        const QString klasor = sinavKlasoru(db.handle());
        const DbRows kaynaklar =
            db.query(u"SELECT AlanID, TRIM(COALESCE(AlanAd, '')), AlanDeger FROM GenelDegerler "
                     u"WHERE AlanID BETWEEN ? AND ? ORDER BY AlanID"_s,
                     {kKaynakAyari, kSonKaynakAyari});
        if (!db.ok())
            return std::nullopt;
        for (const DbRow &r : kaynaklar) {
            const int alanId = r.value(0).toInt();
            const QString ad = r.value(1).toString();
            if (kaynakOzeti(klasor, alanId, ad) != r.value(2).toString())
                d.degisenKaynaklar.append(kaynakAdi(alanId, ad));
        }
        d.eskimis = d.eskimis || !d.degisenKaynaklar.isEmpty();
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

bool SonuclariSil(Db &db, qint64 ogrenciID, int dersID, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    // The first row of each test, the one the scoring run writes again (a sub-subject's row is
    // written again from its test's row).
    const QString testler = dersID > 0 ? u"DersID = ?"_s : u"DersID BETWEEN 1 AND 15"_s;
    QVariantList p{ogrenciID};
    if (dersID > 0)
        p.append(dersID);
    return db.exec(
               u"UPDATE Cevaplar SET Dogru = NULL, Yanlis = NULL, Bos = NULL, Net = NULL, NetYuzde = NULL "
               u"WHERE rowid IN (SELECT MIN(rowid) FROM Cevaplar WHERE OgrenciID = ? AND "_s
                   + testler + u" GROUP BY DersID)"_s,
               p)
           && db.exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {ogrenciID})
           // He was ranked: the others' ranks counted the score his old sheet gave.
           && (db.changes() == 0 || eskiIsaretle(db, eskidi));
}

bool KagitEklendi(Db &db, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    return eskiIsaretle(db, eskidi);
}

QList<KaynakOzeti> KaynaklariOzetle(Db &db, const Kaynaklar &kaynaklar)
{
    const QString klasor = sinavKlasoru(db.handle());
    QList<KaynakOzeti> ozetler;
    auto ekle = [&](int alanId, const QString &ad) {
        ozetler.append({alanId, ad, kaynakOzeti(klasor, alanId, ad)});
    };
    if (kaynaklar.sabitPuanlar)
        ekle(kSabitPuanAyari, sabitPuanAdi());
    if (kaynaklar.havuz)
        ekle(kHavuzAyari, havuzAdi());
    int alanId = kIlkSinavAyari;
    QSet<int> gorulen;
    for (int id : kaynaklar.sinavlar) {
        if (alanId > kSonKaynakAyari)
            break;
        if (id <= 0 || gorulen.contains(id))
            continue; // no exam's file: the run reads nothing there
        gorulen.insert(id);
        ekle(alanId++, QString::number(id));
    }
    return ozetler;
}

bool KaynaklariKaydet(Db &db, const QList<KaynakOzeti> &ozetler)
{
    if (!db.exec(u"DELETE FROM GenelDegerler WHERE AlanID BETWEEN ? AND ?"_s,
                 {kKaynakAyari, kSonKaynakAyari}))
        return false;
    for (const KaynakOzeti &k : ozetler)
        if (!db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"_s,
                     {k.alanId, k.ad, k.ozet}))
            return false;
    return true;
}

void BaglantiyaTanit(sqlite3 *baglanti)
{
    sqlite3_create_function_v2(baglanti, "KAYNAK_OZETI", 2, SQLITE_UTF8, nullptr, sqlKaynakOzeti, nullptr,
                               nullptr, nullptr);
}

std::optional<QByteArray> TanimOzeti(Db &db)
{
    return ozetOku(db);
}

bool DegistiyseEskit(Db &db, const QByteArray &once, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    const std::optional<QByteArray> sonra = ozetOku(db);
    if (!sonra)
        return false;
    if (once == *sonra)
        return true;
    return eskiIsaretle(db, eskidi);
}

std::optional<QString> SiraYeri(Db &db, qint64 ogrenciID)
{
    const DbRows r = db.query(u"SELECT "_s + siraYeriIfadesi()
                                  + u" FROM Ogrenciler WHERE OgrenciID = ? AND EXISTS (SELECT 1 FROM Puanlar "
                                    u"WHERE Puanlar.OgrenciID = Ogrenciler.OgrenciID)"_s,
                              {ogrenciID});
    if (!db.ok())
        return std::nullopt;
    return r.isEmpty() ? QString() : r.first().value(0).toString();
}

bool SiradanCiktiysaEskit(Db &db, const QString &once, qint64 ogrenciID, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    if (once.isNull())
        return true; // he was not ranked: nobody's rank counted him
    const DbRows r =
        db.query(u"SELECT "_s + siraYeriIfadesi() + u" FROM Ogrenciler WHERE OgrenciID = ?"_s, {ogrenciID});
    if (!db.ok())
        return false;
    if (!r.isEmpty() && r.first().value(0).toString() == once)
        return true;
    return eskiIsaretle(db, eskidi);
}

bool TanimKaydet(Db &db, const std::function<bool()> &yaz, bool *eskidi)
{
    bool eski = false;
    const bool tamam = db.write([&] {
        const std::optional<QByteArray> once = ozetOku(db);
        return once && yaz() && DegistiyseEskit(db, *once, &eski);
    });
    if (eskidi)
        *eskidi = tamam && eski;
    return tamam;
}

bool SonuclarGuncellendi(Db &db)
{
    return db.exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {kEskiSonucAyari});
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
