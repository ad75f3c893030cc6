/*
 * Moves two lists of optical data files between the database and rows of `Dosya`, and checks the
 * rows a user has selected. Loading replaces the caller's list. Saving works on a copy inside
 * `db.write` and hands the copy back, with its new ids, only on success. The two tables are keyed
 * differently: OptikDosyalar rows keep their ids, while OptikDosyalarAU rows are renumbered on
 * each save. The checks report row numbers counted from 1, with 0 for none, and the message
 * functions turn these into text.
 */
#include "import/DatListeleri.h"

#include "core/Db.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "import/DatSatiri.h"
#include "import/OptikDuzen.h"

using namespace Qt::StringLiterals;

namespace DatListeleri {

// The position in this list is the group number handed to `DatSatiri::DosyaninTesti`, so
// reordering the entries would change which test a group means. The language group comes last so
// that the others keep positions 0 to 3 with or without it.
QStringList SinavGrubuListesi(int sinavTuru, bool yDilSinavi)
{
    if (sinavTuru == 1)
        return {u"YGS (Türkçe, T.Mat, Sosyal, Fen)"_s};
    QStringList items{u"LYS-1 (Matematik, Geometri)"_s, u"LYS-2 (Fizik, Kimya, Biyoloji)"_s,
                      u"LYS-3 (T.Dili ve Ed., Coğ.1)"_s, u"LYS-4 (Tarih, Coğ.2, Felsefe)"_s};
    if (yDilSinavi)
        items << u"LYS-5 (Yabancı Dil)"_s;
    return items;
}

// Tries each group position the exam offers until one maps to `test`. Without `yDilSinavi`
// position 4 is not tried.
bool SinavGrubuVar(int sinavTuru, bool yDilSinavi, int test)
{
    for (qsizetype i = 0, n = SinavGrubuListesi(sinavTuru, yDilSinavi).size(); i < n; ++i)
        if (DatSatiri::DosyaninTesti(sinavTuru, int(i)) == test)
            return true;
    return false;
}

namespace {

// A stored group outside the offered range falls back to 0: with `grupSayisi` 4, a stored 4 reads
// as 0, and saving the list again then writes 0.
int grupIndeksi(const QVariant &v, int grupSayisi)
{
    const int g = OptikDuzen::BasSayi(INFRA::N_NULL(v));
    return (g >= 0 && g <= grupSayisi - 1) ? g : 0;
}

} // namespace

// The list is emptied before the query, so a failed load leaves it empty, not with its former
// rows.
bool DatDosyalariYukle(Db &db, int grupSayisi, QList<Dosya> &dosyalar)
{
    dosyalar.clear();
    const DbRows rows = db.query(
        u"SELECT OptikDosyaID, OptikDosyaYol, Sinif, SinavGrubu FROM OptikDosyalar ORDER BY OptikDosyaID"_s);
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        dosyalar.append({r.value(0).toInt(), INFRA::N_NULL(r.value(1)), INFRA::N_NULL(r.value(2)),
                         grupIndeksi(r.value(3), grupSayisi), false});
    return true;
}

bool AUDosyalariYukle(Db &db, int grupSayisi, QList<Dosya> &dosyalar)
{
    dosyalar.clear();
    const DbRows rows =
        db.query(u"SELECT optikDosyaID, optikDosyaYol, Sinif, SinavGrubu FROM OptikDosyalarAU"_s);
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        dosyalar.append({r.value(0).toInt(), INFRA::N_NULL(r.value(1)), INFRA::N_NULL(r.value(2)),
                         grupIndeksi(r.value(3), grupSayisi), false});
    return true;
}

// Matches rows by id: a known id is updated, or deleted when its path is blank, and an unknown id
// with a path is inserted. Table rows absent from the list are left alone.
bool DatDosyalariKaydet(Db &db, int kurumId, QList<Dosya> &dosyalar)
{
    // Ids are assigned on this copy, so a failed save leaves the caller's rows without ids that
    // were never stored.
    QList<Dosya> yeni = dosyalar;
    const bool ok = db.write([&] {
        const QVariant kurum = db.scalar(u"SELECT KurumID FROM Kurumlar WHERE KurumID = ?"_s, {kurumId});
        if (!db.ok())
            return false;
        if (!kurum.isValid() && !db.exec(u"INSERT INTO Kurumlar (KurumID) VALUES (?)"_s, {kurumId}))
            return false;
        for (Dosya &d : yeni) {
            const QString yol = d.yol.trimmed();
            bool var = false;
            // Id 0 marks a row not yet stored, so no lookup is needed.
            if (d.id != 0) {
                var = db.scalar(u"SELECT OptikDosyaID FROM OptikDosyalar WHERE OptikDosyaID = ?"_s, {d.id})
                          .isValid();
                if (!db.ok())
                    return false;
            }
            if (var) {
                if (yol.isEmpty()) {
                    if (!db.exec(u"DELETE FROM OptikDosyalar WHERE OptikDosyaID = ?"_s, {d.id}))
                        return false;
                } else if (!db.exec(u"UPDATE OptikDosyalar SET OptikDosyaYol = ?, IlID = 0, IlceID = 0, "
                                    u"KurumID = ?, Sinif = ?, SinavGrubu = ? WHERE OptikDosyaID = ?"_s,
                                    {yol, kurumId, d.sinif.trimmed(), d.sinavGrubu, d.id})) {
                    return false;
                }
            } else if (!yol.isEmpty()) {
                const QVariant enBuyuk = db.scalar(u"SELECT MAX(OptikDosyaID) FROM OptikDosyalar"_s);
                if (!db.ok())
                    return false;
                // MAX over an empty table yields NULL, so the first id is 1. The maximum is asked
                // again for each new row: with 7 stored, two new rows get 8 and 9.
                const int id = enBuyuk.isNull() || !enBuyuk.isValid() ? 1 : enBuyuk.toInt() + 1;
                if (!db.exec(
                        u"INSERT INTO OptikDosyalar (OptikDosyaID, OptikDosyaYol, IlID, IlceID, KurumID, "
                        u"Sinif, SinavGrubu) VALUES (?, ?, 0, 0, ?, ?, ?)"_s,
                        {id, yol, kurumId, d.sinif.trimmed(), d.sinavGrubu}))
                    return false;
                d.id = id;
            }
        }
        return true;
    });
    if (ok)
        dosyalar = yeni;
    return ok;
}

// Rows with a path are numbered 1, 2, 3 in list order and blank ones are skipped. Paths A, blank,
// C become ids 1 and 2, overwriting whatever those ids held.
bool AUDosyalariKaydet(Db &db, int kurumId, QList<Dosya> &dosyalar)
{
    QList<Dosya> yeni = dosyalar;
    const bool ok = db.write([&] {
        int n = 0;
        for (Dosya &d : yeni) {
            if (d.yol.trimmed().isEmpty())
                continue;
            ++n;
            d.id = n;
            // A blank class is stored as one space.
            const QString sinif = d.sinif.trimmed().isEmpty() ? u" "_s : d.sinif;
            const bool var =
                db.scalar(u"SELECT optikDosyaID FROM OptikDosyalarAU WHERE optikDosyaID = ?"_s, {n})
                    .isValid();
            if (!db.ok())
                return false;
            const bool yazildi =
                var ? db.exec(
                    u"UPDATE OptikDosyalarAU SET optikDosyaYol = ?, IlID = 0, IlceID = 0, KurumID = ?, "
                    u"Sinif = ?, SinavGrubu = ? WHERE optikDosyaID = ?"_s,
                    {d.yol, kurumId, sinif, d.sinavGrubu, n})
                    : db.exec(
                        u"INSERT INTO OptikDosyalarAU (optikDosyaID, optikDosyaYol, IlID, IlceID, KurumID, "
                        u"Sinif, SinavGrubu) VALUES (?, ?, 0, 0, ?, ?, ?)"_s,
                        {n, d.yol, kurumId, sinif, d.sinavGrubu});
            if (!yazildi)
                return false;
        }
        // Removes what a longer earlier list left above the last number used. NULL ids need their
        // own test because a comparison with NULL is not true in SQL.
        return db.exec(u"DELETE FROM OptikDosyalarAU WHERE optikDosyaID > ? OR optikDosyaID IS NULL"_s, {n});
    });
    if (ok)
        dosyalar = yeni;
    return ok;
}

// `haric` is a row number from 1, and 0 excludes no row. Paths are compared trimmed but
// case-sensitively, and a blank path matches nothing, so several empty rows are not duplicates.
int AyniDatSatiriBul(const QList<Dosya> &dosyalar, const QString &yol, int haric)
{
    const QString aranan = yol.trimmed();
    if (aranan.isEmpty())
        return 0;
    for (int i = 0; i < dosyalar.size(); ++i)
        if (i + 1 != haric && dosyalar.at(i).yol.trimmed() == aranan)
            return i + 1;
    return 0;
}

bool DatDosyaVarmi(const QList<Dosya> &dosyalar, const QString &yol)
{
    return AyniDatSatiriBul(dosyalar, yol, 0) > 0;
}

bool DatDosyasiAcilabilirmi(const QString &yol)
{
    return KorvenModule::DosyaAcilabilir(yol);
}

// The first selected file that cannot be opened is reported before a missing selection, and
// duplicates come last. The duplicate search covers unselected rows too.
SecimHatasi DatSecimiDenetle(const QList<Dosya> &dosyalar)
{
    using Tur = SecimHatasi::Tur;
    bool secili = false;
    for (int i = 0; i < dosyalar.size(); ++i) {
        if (!dosyalar.at(i).secili)
            continue;
        secili = true;
        if (!DatDosyasiAcilabilirmi(dosyalar.at(i).yol))
            return {Tur::Bulunamadi, i + 1, 0};
    }
    if (!secili)
        return {Tur::SeciliYok, 0, 0};
    for (int j = 1; j <= dosyalar.size(); ++j) {
        // Row j is excluded or it would match itself. If rows 2 and 5 share a path, j = 2 finds k
        // = 5, so the earlier row is named first.
        const int k = AyniDatSatiriBul(dosyalar, dosyalar.at(j - 1).yol, j);
        if (k >= 1)
            return {Tur::Ayni, j, k};
    }
    return {};
}

// An empty string means the selection passed.
QString DatSecimiHatasi(const QList<Dosya> &dosyalar)
{
    const SecimHatasi h = DatSecimiDenetle(dosyalar);
    switch (h.tur) {
    case SecimHatasi::Tur::Yok: break;
    case SecimHatasi::Tur::Bulunamadi:
        return QString::number(h.satir) + u". satırdaki Optik Dosyası bulunamadı."_s;
    case SecimHatasi::Tur::SeciliYok: return u"Lütfen en az bir Optik Dosyası seçiniz!"_s;
    case SecimHatasi::Tur::Ayni:
        return QString::number(h.satir) + u". ve "_s + QString::number(h.ikinciSatir)
               + u". satırlarda AYNI Optik Dosyası girilmiş. Lütfen bu satırlardaki Optik Dosyalarını "
                 u"kontrol ediniz!"_s;
    }
    return {};
}

// A selected row with a blank path is passed over before its file is tried.
int AUBulunamayanSatir(const QList<Dosya> &dosyalar)
{
    for (int i = 0; i < dosyalar.size(); ++i)
        if (dosyalar.at(i).secili && !dosyalar.at(i).yol.trimmed().isEmpty()
            && !DatDosyasiAcilabilirmi(dosyalar.at(i).yol))
            return i + 1;
    return 0;
}

// Selecting nothing, or the same file twice, gives no message here, unlike `DatSecimiHatasi`.
QString AUSecimiHatasi(const QList<Dosya> &dosyalar)
{
    const int satir = AUBulunamayanSatir(dosyalar);
    if (satir == 0)
        return {};
    return QString::number(satir) + u". satırdaki Açık Uçlu Optik Dosyası bulunamadı."_s;
}

} // namespace DatListeleri
