#include "core/SonucDurumu.h"

#include "core/Db.h"
#include "core/INFRA.h"

#include <QCryptographicHash>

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
        if (!ok || !db.ok())
            return std::nullopt;
    }
    return ozet.result();
}

} // namespace

QString GuncelKosulu(const QString &ogrenciID)
{
    // The last two are the exam's, computed once per statement.
    return u"(NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID = "_s + ogrenciID
           + u" AND GuncelC.Net IS NULL) AND EXISTS (SELECT 1 FROM Puanlar AS GuncelP) AND NOT EXISTS "
             u"(SELECT 1 "
             u"FROM GenelDegerler AS GuncelG WHERE GuncelG.AlanID = "_s
           + QString::number(kEskiSonucAyari) + u"))"_s;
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
    const QVariant eski =
        db.scalar(u"SELECT EXISTS (SELECT 1 FROM GenelDegerler WHERE AlanID = ?) AND EXISTS "
                  u"(SELECT 1 FROM Puanlar)"_s,
                  {kEskiSonucAyari});
    if (!db.ok())
        return std::nullopt;
    d.eskimis = eski.toInt() != 0;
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

bool SonuclariSil(Db &db, qint64 ogrenciID, int dersID)
{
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
           && db.exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {ogrenciID});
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
    const std::optional<bool> puanli = PuanSatiriVar(db);
    if (!puanli)
        return false;
    if (!*puanli)
        return true; // nothing to make old: the exam has no results
    if (!db.exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {kEskiSonucAyari})
        || !db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, '-1')"_s,
                    {kEskiSonucAyari, u"Sonuçlar Eski"_s}))
        return false;
    if (eskidi)
        *eskidi = true;
    return true;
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
