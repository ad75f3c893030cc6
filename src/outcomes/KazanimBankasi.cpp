/*
 * Keeps a bank of learning outcomes in the OD_ tables, a tree of level, bank, unit, topic,
 * subtopic and outcome, and removes deleted outcomes from the answer keys of the exams. Rows hang
 * together by parent numbers held in ordinary columns, so saving hands out the next number of a
 * table and deleting walks down the tree itself. Sil deletes in an open bank transaction, compares
 * the outcome GUIDs before and after to learn which are gone, prepares the changed key of each
 * exam in that exam's own transaction, then commits the keys and last the bank. KullananSorular
 * runs the same deletion and rolls it back, to report the exams and question counts it would
 * touch. The tree functions delete in several statements and open no transaction, so they need one
 * from their caller.
 */
#include "outcomes/KazanimBankasi.h"

#include "core/ExamCatalog.h"
#include "core/GUID.h"
#include "core/Genel_Ayarlar.h"
#include "core/KorvenModule.h"
#include "core/KorvenStartup.h"
#include "core/SinavKapisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace KazanimBankasi {

namespace {

// A null or non-numeric value reads as 0, so a child row with an unreadable number is searched for
// under 0 instead of stopping the deletion.
int sayi(const QVariant &v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

QString hataMetni(Db &db, const QString &yordam)
{
    return Genel_Ayarlar::VeritabaniHatasi(db, yordam);
}

// Deletes with bound values; the number of rows deleted, or -1 on failure.
int sil(Db &db, const QString &sql, const QVariantList &degerler)
{
    if (!db.exec(sql, degerler))
        return -1;
    // Read straight after the statement, since the count belongs to the last change on this
    // connection. Zero is a success that matched nothing, which callers keep apart from -1.
    return db.changes();
}

} // namespace

// The name is joined into SQL text, where a table cannot be bound as a value, so it has to stay
// one of these constants. It is also the first part of the cell key that AdDegeri builds.
QString Tablo(Duzey d)
{
    switch (d) {
    case Duzey::Seviye: return u"OD_Seviyeler"_s;
    case Duzey::Banka: return u"OD_Bankalar"_s;
    case Duzey::Unite: return u"OD_Uniteler"_s;
    case Duzey::Konu: return u"OD_Konular"_s;
    case Duzey::AltKonu: return u"OD_AltKonu"_s;
    case Duzey::Kazanim: break;
    }
    return u"OD_Kazanimlar"_s;
}

QString AdSutunu(Duzey d)
{
    return d == Duzey::Kazanim ? u"Kazanim"_s : u"Adi"_s;
}

QString DbVer()
{
    return KorvenModule::VersiyonNumarasi(QCoreApplication::applicationVersion());
}

// One above the highest number in use: 7 gives 8. An empty table or a maximum that is not a number
// gives 1, and nullopt means a database error. Call it in the same write step as the insert that
// uses the number, or two writers could get the same one.
std::optional<int> YeniNumara(Db &db, const QString &tablo, const QString &sutun)
{
    // Table and column names come from this file only.
    const DbRows r = db.query(u"SELECT MAX("_s + sutun + u") AS MaxBul FROM "_s + tablo);
    if (!db.ok())
        return std::nullopt;
    // MAX without grouping gives one row even for an empty table, with NULL in it, so the null
    // test is the one that finds the first entry.
    if (r.isEmpty() || r.first().value(0).isNull())
        return 1;
    bool ok = false;
    const qlonglong n = r.first().value(0).toLongLong(&ok);
    return ok ? int(n + 1) : 1;
}

// A map of one cell, keyed by table and GUID. The name is trimmed here for the dialog's side and
// the file's side alike, so outer spaces alone do not count as a change.
AyarKaydi::Hucreler AdDegeri(Duzey d, const QString &guid, const QString &ad)
{
    return {{AyarKaydi::Anahtar{Tablo(d), 0, guid}, ad.trimmed()}};
}

// Has two ways to save. With a snapshot and a GUID it is a rename that can report a conflict or a
// row deleted meanwhile. Otherwise it updates the row with that GUID, or inserts one when there is
// none, making a new GUID if none was given. `kayit` is filled only on the first way.
KayitSonucu Kaydet(Db &db, Duzey d, const Ebeveynler &e, const QString &guidIn, const QString &adIn,
                   const AyarKaydi::HucreAnlik *anlik, AyarKaydi::HucreKaydi *kayit)
{
    const QString ad = adIn.trimmed();
    if (ad.isEmpty())
        return {KayitDurumu::BosAd, {}, {}, {}};
    const QString tablo = Tablo(d);
    const QString adSutunu = AdSutunu(d);
    if (anlik && !guidIn.isEmpty()) {
        // A rename: the row's name as the file holds it now, compared with the dialog's.
        bool silinmis = false;
        // The three callbacks run the step in a write transaction, read the name now in the file,
        // and write the cells they are handed.
        const AyarKaydi::HucreKaydi k = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, AdDegeri(d, guidIn, ad),
            [&](const std::function<bool()> &adim) { return db.write(adim); },
            [&](AyarKaydi::Hucreler &dosya) {
                const DbRows r =
                    db.query(u"SELECT "_s + adSutunu + u" FROM "_s + tablo + u" WHERE GUID = ?"_s, {guidIn});
                if (!db.ok())
                    return false;
                // Set only after the query is known to have worked. The reader returns false both
                // for a database error and for a missing row, and this flag is what tells them
                // apart afterwards.
                silinmis = r.isEmpty();
                if (!silinmis)
                    dosya = AdDegeri(d, guidIn, r.first().value(0).toString());
                return !silinmis;
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
                for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                    if (!db.exec(u"UPDATE "_s + tablo + u" SET "_s + adSutunu + u" = ? WHERE GUID = ?"_s,
                                 {it.value(), guidIn}))
                        return false;
                }
                return true;
            });
        if (kayit)
            *kayit = k;
        // Looked up with the same key that AdDegeri builds, table, 0 and GUID; another key would
        // give an empty name here.
        const QString dosyadaki = k.dosya.value({tablo, 0, guidIn});
        switch (k.sonuc) {
        case AyarKaydi::HucreKaydi::Sonuc::Yazildi: return {KayitDurumu::Kaydedildi, guidIn, dosyadaki, {}};
        case AyarKaydi::HucreKaydi::Sonuc::Cakisti: return {KayitDurumu::Cakisti, guidIn, dosyadaki, {}};
        case AyarKaydi::HucreKaydi::Sonuc::Hata: break;
        }
        // Reached only with the error result, since the other two have returned. A missing row
        // gets its own status here instead of a database message.
        if (silinmis)
            return {KayitDurumu::Silinmis, guidIn, {}, {}};
        return {KayitDurumu::Hata, {}, {}, hataMetni(db, u"KazanimBankasi::Kaydet"_s)};
    }
    const QString guid = guidIn.isEmpty() ? GUID::YeniGUID() : guidIn;
    if (guid.isEmpty())
        return {KayitDurumu::Hata, {}, {}, hataMetni(db, u"KazanimBankasi::Kaydet"_s)};

    // The existence check, the new number and the insert share one write transaction; returning
    // false from any step rolls the whole of it back.
    const bool yazildi = db.write([&] {
        const QVariant var = db.scalar(u"SELECT COUNT(*) FROM "_s + tablo + u" WHERE GUID = ?"_s, {guid});
        if (!db.ok())
            return false;
        // An existing row gets only its new name. The parent numbers in `e` are not used, so
        // saving cannot move an entry to another place in the tree.
        if (var.toInt() > 0)
            return db.exec(u"UPDATE "_s + tablo + u" SET "_s + adSutunu + u" = ? WHERE GUID = ?"_s,
                           {ad, guid});
        const QString ver = DbVer();
        switch (d) {
        case Duzey::Seviye: {
            const auto no = YeniNumara(db, tablo, u"[No]"_s);
            return no
                   && db.exec(
                       u"INSERT INTO OD_Seviyeler (DB_VER, [No], Kodu, GUID, Adi) VALUES (?, ?, NULL, ?, ?)"_s,
                       {ver, *no, guid, ad});
        }
        // A bank gets two numbers, each counted by itself. The units below it, and its own
        // deletion, refer to BankaNo and not to ID.
        case Duzey::Banka: {
            const auto id = YeniNumara(db, tablo, u"ID"_s);
            const auto bankaNo = YeniNumara(db, tablo, u"BankaNo"_s);
            return id && bankaNo
                   && db.exec(u"INSERT INTO OD_Bankalar (DB_VER, ID, Sira, SeviyeNo, BankaNo, GUID, Adi) "
                              u"VALUES (?, ?, 0, ?, ?, ?, ?)"_s,
                              {ver, *id, e.seviyeNo, *bankaNo, guid, ad});
        }
        // The level number goes into Unite_Kodu here, while units are listed and deleted by
        // BankaNo and Unite_No.
        case Duzey::Unite: {
            const auto no = YeniNumara(db, tablo, u"Unite_No"_s);
            return no
                   && db.exec(
                       u"INSERT INTO OD_Uniteler (DB_VER, Unite_No, BankaNo, Unite_Kodu, Sira, GUID, Adi) "
                       u"VALUES (?, ?, ?, ?, 0, ?, ?)"_s,
                       {ver, *no, e.bankaNo, e.seviyeNo, guid, ad});
        }
        // The topic's own number is ID, and the bank number is stored in BankaID; Konular and
        // KonuAgaciniSil search by these same columns.
        case Duzey::Konu: {
            const auto no = YeniNumara(db, tablo, u"ID"_s);
            return no
                   && db.exec(
                       u"INSERT INTO OD_Konular (DB_VER, ID, BankaID, Sira, UniteNo, SeviyeNo, GUID, Adi) "
                       u"VALUES (?, ?, ?, 0, ?, ?, ?, ?)"_s,
                       {ver, *no, e.bankaNo, e.uniteNo, e.seviyeNo, guid, ad});
        }
        case Duzey::AltKonu: {
            const auto no = YeniNumara(db, tablo, u"AltKonuNo"_s);
            return no
                   && db.exec(u"INSERT INTO OD_AltKonu (DB_VER, AltKonuNo, KonuNo, Sira, GUID, Adi) "
                              u"VALUES (?, ?, ?, 0, ?, ?)"_s,
                              {ver, *no, e.konuNo, guid, ad});
        }
        // Leaves the switch for the insert below it, which is the one for outcomes.
        case Duzey::Kazanim: break;
        }
        // An outcome carries the numbers of all its ancestors, not just the nearest. AltKonu is 0
        // when it hangs directly under the topic, the value KonuAgaciniSil looks for when it
        // clears those.
        const auto no = YeniNumara(db, tablo, u"KazanimID"_s);
        return no
               && db.exec(u"INSERT INTO OD_Kazanimlar (DB_VER, KazanimID, Konu, Seviye, Banka, Unite, "
                          u"AltKonu, GUID, "
                          u"Kazanim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          {ver, *no, e.konuNo, e.seviyeNo, e.bankaNo, e.uniteNo, e.altKonuNo, guid, ad});
    });
    if (!yazildi)
        return {KayitDurumu::Hata, {}, {}, hataMetni(db, u"KazanimBankasi::Kaydet"_s)};
    return {KayitDurumu::Kaydedildi, guid, ad, {}};
}

// TURKISH is not one of SQLite's built-in collations, so it has to be registered on the connection
// before this query, or the statement fails. The same holds for the other queries that sort with
// it.
DbRows Seviyeler(Db &db)
{
    return db.query(u"SELECT * FROM OD_Seviyeler ORDER BY Adi COLLATE TURKISH"_s);
}

DbRows Bankalar(Db &db, int seviyeNo)
{
    return db.query(u"SELECT * FROM OD_Bankalar WHERE SeviyeNo = ? ORDER BY Adi COLLATE TURKISH"_s,
                    {seviyeNo});
}

DbRows Uniteler(Db &db, int bankaNo)
{
    return db.query(u"SELECT * FROM OD_Uniteler WHERE BankaNo = ? ORDER BY Unite_No"_s, {bankaNo});
}

DbRows Konular(Db &db, int bankaNo, int seviyeNo, int uniteNo)
{
    // The table's own order: the rows as they were added.
    return db.query(
        u"SELECT * FROM OD_Konular WHERE BankaID = ? AND SeviyeNo = ? AND UniteNo = ? ORDER BY rowid"_s,
        {bankaNo, seviyeNo, uniteNo});
}

DbRows AltKonular(Db &db, int konuNo)
{
    return db.query(u"SELECT * FROM OD_AltKonu WHERE KonuNo = ? ORDER BY AltKonuNo, Sira"_s, {konuNo});
}

// With a subtopic number above 0 only that subtopic's outcomes are listed. With 0 there is no
// condition on AltKonu, so the topic's outcomes come together with those of all its subtopics.
DbRows Kazanimlar(Db &db, const Ebeveynler &e)
{
    QString sql = u"SELECT * FROM OD_Kazanimlar WHERE Seviye = ? AND Banka = ? AND Konu = ? AND Unite = ?"_s;
    // The values follow the order of the question marks, with the topic before the unit, which
    // differs from the order of the tree.
    QVariantList p{e.seviyeNo, e.bankaNo, e.konuNo, e.uniteNo};
    if (e.altKonuNo > 0) {
        sql += u" AND AltKonu = ?"_s;
        p << e.altKonuNo;
    }
    sql += u" ORDER BY Seviye, Banka, Unite, Konu, AltKonu, Kazanim COLLATE TURKISH"_s;
    return db.query(sql, p);
}

// Gives nullopt for an unknown GUID and for a failed query alike; a caller that needs the
// difference has to ask db.ok() afterwards.
std::optional<DbRow> KazanimBul(Db &db, const QString &guid)
{
    const DbRows r = db.query(u"SELECT * FROM OD_Kazanimlar WHERE GUID = ?"_s, {guid});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

// Returns the given GUIDs that the bank still holds, in the bank's order and not in that of the
// input. Unknown ones drop out silently, and nullopt is kept for a database error.
std::optional<QStringList> MevcutKazanimlarSirali(Db &db, const QStringList &guids)
{
    QStringList out;
    if (guids.isEmpty())
        return out;
    QStringList yer;
    QVariantList p;
    for (const QString &g : guids) {
        yer << u"?"_s;
        p << g;
    }
    // Only question marks are joined into the text, such as "?, ?, ?" for three GUIDs; the GUIDs
    // themselves are bound.
    const DbRows r =
        db.query(u"SELECT GUID FROM OD_Kazanimlar WHERE GUID IN ("_s + yer.join(u", "_s)
                     + u") ORDER BY Seviye, Banka, Unite, Konu, AltKonu, Kazanim COLLATE TURKISH"_s,
                 p);
    if (!db.ok())
        return std::nullopt;
    for (const DbRow &row : r) {
        const QString g = row.value(0).toString();
        // Rows that share a GUID give it once, at the place of the first.
        if (!out.contains(g))
            out << g;
    }
    return out;
}

// Deletes a topic with everything below it. The result counts the topic's own rows only, so 0
// means there was no such topic even if rows below it were removed. After -1 the earlier deletions
// have already run, and the caller has to roll them back.
int KonuAgaciniSil(Db &db, int seviyeNo, int bankaNo, int uniteNo, int konuNo)
{
    // The subtopic numbers are read before anything is deleted, because the outcomes are found
    // through them and these rows go further down.
    const DbRows alt = db.query(u"SELECT AltKonuNo FROM OD_AltKonu WHERE KonuNo = ?"_s, {konuNo});
    if (!db.ok())
        return -1;
    const QString kazanimSql =
        u"DELETE FROM OD_Kazanimlar WHERE Seviye = ? AND Banka = ? AND Konu = ? AND Unite = ? AND AltKonu = ?"_s;
    for (const DbRow &row : alt)
        if (sil(db, kazanimSql, {seviyeNo, bankaNo, konuNo, uniteNo, sayi(row.value(0))}) < 0)
            return -1;
    // The second statement takes the outcomes that hang directly under the topic, stored with
    // subtopic 0, which the loop over the subtopics does not reach.
    if (sil(db, u"DELETE FROM OD_AltKonu WHERE KonuNo = ?"_s, {konuNo}) < 0
        || sil(db, kazanimSql, {seviyeNo, bankaNo, konuNo, uniteNo, 0}) < 0)
        return -1;
    return sil(db, u"DELETE FROM OD_Konular WHERE BankaID = ? AND SeviyeNo = ? AND UniteNo = ? AND ID = ?"_s,
               {bankaNo, seviyeNo, uniteNo, konuNo});
}

// Clears each topic of the unit first and the unit's row last, since the topics are found by the
// unit's number. An error in any topic ends the walk with -1.
int UniteAgaciniSil(Db &db, int seviyeNo, int bankaNo, int uniteNo)
{
    const DbRows konular =
        db.query(u"SELECT ID FROM OD_Konular WHERE SeviyeNo = ? AND BankaID = ? AND UniteNo = ?"_s,
                 {seviyeNo, bankaNo, uniteNo});
    if (!db.ok())
        return -1;
    for (const DbRow &row : konular)
        if (KonuAgaciniSil(db, seviyeNo, bankaNo, uniteNo, sayi(row.value(0))) < 0)
            return -1;
    return sil(db, u"DELETE FROM OD_Uniteler WHERE Unite_No = ? AND BankaNo = ?"_s, {uniteNo, bankaNo});
}

// The level number is not needed to find the units, but it is passed down because topics and
// outcomes are matched by level as well.
int BankaAgaciniSil(Db &db, int seviyeNo, int bankaNo)
{
    const DbRows uniteler = db.query(u"SELECT Unite_No FROM OD_Uniteler WHERE BankaNo = ?"_s, {bankaNo});
    if (!db.ok())
        return -1;
    for (const DbRow &row : uniteler)
        if (UniteAgaciniSil(db, seviyeNo, bankaNo, sayi(row.value(0))) < 0)
            return -1;
    return sil(db, u"DELETE FROM OD_Bankalar WHERE SeviyeNo = ? AND BankaNo = ?"_s, {seviyeNo, bankaNo});
}

int SeviyeAgaciniSil(Db &db, int seviyeNo)
{
    const DbRows bankalar = db.query(u"SELECT BankaNo FROM OD_Bankalar WHERE SeviyeNo = ?"_s, {seviyeNo});
    if (!db.ok())
        return -1;
    for (const DbRow &row : bankalar)
        if (BankaAgaciniSil(db, seviyeNo, sayi(row.value(0))) < 0)
            return -1;
    return sil(db, u"DELETE FROM OD_Seviyeler WHERE [No] = ?"_s, {seviyeNo});
}

namespace {

// The deletion's statements, inside the caller's transaction: the number of the entry's own
// rows deleted, or -1 on a database error.
int agaciSil(Db &db, const Silme &s)
{
    const Ebeveynler &e = s.e;
    switch (s.duzey) {
    case Duzey::Seviye: return SeviyeAgaciniSil(db, e.seviyeNo);
    case Duzey::Banka: return BankaAgaciniSil(db, e.seviyeNo, e.bankaNo);
    case Duzey::Unite: return UniteAgaciniSil(db, e.seviyeNo, e.bankaNo, e.uniteNo);
    case Duzey::Konu: return KonuAgaciniSil(db, e.seviyeNo, e.bankaNo, e.uniteNo, e.konuNo);
    // The outcomes are matched by the five numbers and the subtopic's row by its GUID, so the
    // request must carry both for the same subtopic.
    case Duzey::AltKonu:
        if (sil(db,
                u"DELETE FROM OD_Kazanimlar WHERE Seviye = ? AND Banka = ? AND Konu = ? AND Unite = ? "
                u"AND AltKonu = ?"_s,
                {e.seviyeNo, e.bankaNo, e.konuNo, e.uniteNo, e.altKonuNo})
            < 0)
            return -1;
        return sil(db, u"DELETE FROM OD_AltKonu WHERE GUID = ?"_s, {s.guid});
    case Duzey::Kazanim: break;
    }
    return sil(db, u"DELETE FROM OD_Kazanimlar WHERE GUID = ?"_s, {s.guid});
}

// These names only label the error text, so that a message tells which kind of deletion failed.
const char16_t *yordamAdi(Duzey d)
{
    switch (d) {
    case Duzey::Seviye: return u"SeviyeSil";
    case Duzey::Banka: return u"BankaSil";
    case Duzey::Unite: return u"UniteSil";
    case Duzey::Konu: return u"KonuSil";
    case Duzey::AltKonu: return u"AltKonuSil";
    case Duzey::Kazanim: break;
    }
    return u"KazanimSil";
}

std::optional<QSet<QString>> kazanimGuidleri(Db &db)
{
    const DbRows rows = db.query(u"SELECT GUID FROM OD_Kazanimlar"_s);
    if (!db.ok())
        return std::nullopt;
    QSet<QString> guidler;
    for (const DbRow &r : rows)
        guidler.insert(r.value(0).toString());
    return guidler;
}

// Runs the deletion inside the caller's transaction: the entry's own rows deleted (the outcomes
// it removed in `gidenler`), or -1 on a database error.
int bankadanSil(Db &db, const Silme &s, QSet<QString> &gidenler)
{
    gidenler.clear();
    // Comparing all GUIDs before and after spares a second copy of the tree's conditions: {a, b,
    // c} before and {a} after gives {b, c}. A GUID that another row still holds is not counted as
    // gone.
    const std::optional<QSet<QString>> once = kazanimGuidleri(db);
    if (!once)
        return -1;
    const int silinen = agaciSil(db, s);
    // With 0 rows of its own the entry was not found. `gidenler` then stays empty although rows
    // below may have been deleted, so the caller must not commit.
    if (silinen <= 0)
        return silinen;
    const std::optional<QSet<QString>> sonra = kazanimGuidleri(db);
    if (!sonra)
        return -1;
    gidenler = *once - *sonra;
    return silinen;
}

// A row of an exam's key that loses outcomes: its list before and after.
struct AnahtarSatiri
{
    // Kept as the database gave it and bound again unchanged, to find the same row when writing
    // and when putting back.
    QVariant cevapID;
    QString once;
    QString sonra;
};

// The rows of the exam's key that carry one of the outcomes, and how many questions (by SoruID)
// they are; false on a database error.
bool anahtarSatirlari(Db &s, const QSet<QString> &gidenler, QList<AnahtarSatiri> &satirlar, int &soruSayisi)
{
    // Cleared on entry because Sil calls this twice with the same list, and the second reading
    // must replace the first.
    satirlar.clear();
    soruSayisi = 0;
    if (gidenler.isEmpty())
        return true;
    const DbRows rows = s.query(u"SELECT CevapID, SoruID, KazanimlarIDs FROM Sorular "
                                u"WHERE KazanimlarIDs IS NOT NULL AND KazanimlarIDs <> ''"_s);
    if (!s.ok())
        return false;
    QSet<qint64> sorular;
    for (const DbRow &r : rows) {
        const QString once = r.value(2).toString();
        // Pieces are compared exactly, with no trimming, and empty ones are kept, so the rest of
        // the list stays as it was: "A,B,C" without B becomes "A,C". A list that loses every piece
        // becomes an empty text.
        const QStringList parcalar = once.split(u',');
        QStringList kalan;
        for (const QString &p : parcalar)
            if (!gidenler.contains(p))
                kalan.append(p);
        if (kalan.size() == parcalar.size())
            continue;
        // A question has one row per booklet with the same SoruID, so the set counts it once: four
        // changed rows of one question raise the count by 1.
        sorular.insert(r.value(1).toLongLong());
        satirlar.append({r.value(0), once, kalan.join(u',')});
    }
    soruSayisi = int(sorular.size());
    return true;
}

const QString kSilinmedi = u"Kazanım bankasından hiçbir şey silinmedi"_s;

QString sinavHatasi(const SinavDosyasi &sinav, Db &s, const QString &neden, const QString &yordam)
{
    return kSilinmedi + u"; "_s + neden + u"\r\n"_s + sinav.ad + u"\r\n"_s
           + QDir::toNativeSeparators(sinav.yol) + u"\r\n\r\n"_s + hataMetni(s, yordam);
}

QString acilamadi(const SinavDosyasi &sinav, Db &s, const QString &yordam)
{
    return sinavHatasi(sinav, s, u"şu sınavın veritabanı dosyası açılamadı:"_s, yordam);
}

QString yazilamadi(const SinavDosyasi &sinav, Db &s, const QString &yordam)
{
    return sinavHatasi(sinav, s, u"şu sınavın cevap anahtarına yazılamadı:"_s, yordam);
}

// "" while the exams may be written; else the refusal with the gate's reason.
QString kapiKapali()
{
    const QString neden = SinavKapisi::kapaliNedeni();
    return neden.isEmpty() ? QString() : kSilinmedi + u".\r\n\r\n"_s + neden;
}

// An exam's key made ready: its own connection and its open transaction with the changes.
struct HazirAnahtar
{
    // Points into the exam list given to Sil, which has to outlive this object.
    const SinavDosyasi *sinav = nullptr;
    // Held by pointer so that the connection keeps its address when the object is moved into the
    // vector, while the transaction still works on it.
    std::unique_ptr<Db> db;
    std::unique_ptr<Transaction> islem; // destroyed before its connection
    QList<AnahtarSatiri> satirlar;
};

// Puts back the keys of `anahtarlar` that were committed: each row that still holds the list
// the deletion wrote gets its earlier list again. The names of the exams that could not be put
// back.
QStringList geriYaz(std::vector<HazirAnahtar> &anahtarlar, size_t kac)
{
    QStringList kalanlar;
    // Only the first `kac` keys were committed. The later ones have nothing to put back.
    for (size_t i = 0; i < kac; ++i) {
        HazirAnahtar &h = anahtarlar[i];
        // The finished transaction is released before a new write starts on the same connection.
        h.islem.reset();
        const bool yazildi = h.db->write([&] {
            for (const AnahtarSatiri &r : std::as_const(h.satirlar))
                if (!h.db->exec(
                        u"UPDATE Sorular SET KazanimlarIDs = ? WHERE CevapID = ? AND KazanimlarIDs = ?"_s,
                        {r.once, r.cevapID, r.sonra}))
                    return false;
            return true;
        });
        if (!yazildi)
            kalanlar << h.sinav->ad;
    }
    return kalanlar;
}

// A commit that failed after other keys were committed: refused when they were all put back,
// else a failure that names the exams whose keys lost the outcomes.
SilmeSonucu geriAlindi(const QString &hata, const QStringList &geriYazilamayanlar)
{
    if (geriYazilamayanlar.isEmpty())
        return {SilmeDurumu::Reddedildi, hata};
    return {
        SilmeDurumu::Hata,
        hata + u"\r\n\r\nŞu sınavların cevap anahtarlarından kazanımlar çıkarıldı ve geri yazılamadı:\r\n"_s
            + geriYazilamayanlar.join(u"\r\n"_s)};
}

} // namespace

// Gives a title and a file path for each exam of the catalogue, without looking whether the file
// exists; Sil and KullananSorular skip those that do not.
Result<QList<SinavDosyasi>> ProgramSinavlari(Db &sabit)
{
    const std::optional<QList<ExamCatalog::Exam>> sinavlar = ExamCatalog::tumSinavlar(sabit);
    if (!sinavlar)
        return Failure{hataMetni(sabit, u"ProgramSinavlari"_s)};
    QList<SinavDosyasi> out;
    for (const ExamCatalog::Exam &e : *sinavlar)
        out.append({ExamCatalog::baslikMetni(e.turu, e.kod, e.tarih, e.ad),
                    KorvenModule::SinavMDBDosyasi(e.sinavID, e.yil)});
    return out;
}

// The bank's deletion stays uncommitted until every key is committed, so a return before that
// point leaves the bank as it was. Reddedildi means nothing was changed in the end, and Hata after
// a failed commit can mean that some keys did lose outcomes.
SilmeSonucu Sil(Db &db, const Silme &silme, const QList<SinavDosyasi> &sinavlar)
{
    const QString yordam = QString::fromUtf16(yordamAdi(silme.duzey));
    // While a restore is still to be undone the exam files may be mixed: no key is changed, and
    // the bank keeps what those keys may still carry.
    if (const QString kapali = kapiKapali(); !kapali.isEmpty())
        return {SilmeDurumu::Reddedildi, kapali};
    Transaction banka(db);
    if (!banka.isActive())
        return {SilmeDurumu::Hata, hataMetni(db, yordam)};
    QSet<QString> gidenler;
    const int silinen = bankadanSil(db, silme, gidenler);
    if (silinen < 0)
        return {SilmeDurumu::Hata, hataMetni(db, yordam)};
    // Returns without a commit, which also drops whatever was deleted below an entry that has no
    // row of its own.
    if (silinen == 0)
        return {SilmeDurumu::Bulunamadi, {}};

    // SQLite commits files together only when they are attached to one connection, and it
    // attaches at most ten: a program folder holds more exams. So every key that changes is
    // written in its own open transaction first (anything that can fail but the commit), and
    // the commits follow once all are ready.
    std::vector<HazirAnahtar> hazir;
    for (const SinavDosyasi &sinav : sinavlar) {
        if (gidenler.isEmpty())
            break; // an entry without outcomes: no key can carry one of them
        if (!QFileInfo(sinav.yol).isFile())
            continue;
        HazirAnahtar h;
        h.sinav = &sinav;
        h.db = std::make_unique<Db>();
        int soruSayisi = 0;
        if (!h.db->open(sinav.yol, Db::OpenMode::ReadWrite)
            || !anahtarSatirlari(*h.db, gidenler, h.satirlar, soruSayisi))
            return {SilmeDurumu::Reddedildi, acilamadi(sinav, *h.db, yordam)};
        // The first reading is made without a transaction, so an exam that uses none of the
        // outcomes is passed over without taking its write lock.
        if (h.satirlar.isEmpty())
            continue;
        // Read again under the write lock: the key as it is when it is written.
        h.islem = std::make_unique<Transaction>(*h.db);
        if (!h.islem->isActive() || !anahtarSatirlari(*h.db, gidenler, h.satirlar, soruSayisi))
            return {SilmeDurumu::Reddedildi, yazilamadi(sinav, *h.db, yordam)};
        for (const AnahtarSatiri &r : std::as_const(h.satirlar))
            if (!h.db->exec(u"UPDATE Sorular SET KazanimlarIDs = ? WHERE CevapID = ?"_s,
                            {r.sonra, r.cevapID}))
                return {SilmeDurumu::Reddedildi, yazilamadi(sinav, *h.db, yordam)};
        // Moves the connection and its open transaction into the vector; the key stays uncommitted
        // there until all the exams have been gone through.
        hazir.push_back(std::move(h));
    }
    for (size_t i = 0; i < hazir.size(); ++i) {
        if (hazir[i].islem->commit())
            continue;
        // The message is built before geriYaz runs, because that uses connections again and could
        // replace the error. If the commit at index 2 fails, exams 0 and 1 are put back.
        const QString hata = yazilamadi(*hazir[i].sinav, *hazir[i].db, yordam);
        return geriAlindi(hata, geriYaz(hazir, i));
    }
    if (!banka.commit()) {
        const QString hata = kSilinmedi + u".\r\n\r\n"_s + hataMetni(db, yordam);
        // By now every key is committed, so all of them have to be put back to match the bank,
        // which keeps its outcomes.
        return geriAlindi(hata, geriYaz(hazir, hazir.size()));
    }
    return {SilmeDurumu::Silindi, {}};
}

// Lists only exams with at least one affected question, in the order given. One exam that exists
// but cannot be read fails the whole call, since leaving it out would make the usage look smaller
// than it is.
Result<QList<Kullanim>> KullananSorular(Db &db, const Silme &silme, const QList<SinavDosyasi> &sinavlar)
{
    const QString yordam = QString::fromUtf16(yordamAdi(silme.duzey));
    if (const QString kapali = kapiKapali(); !kapali.isEmpty())
        return Failure{kapali};
    QSet<QString> gidenler;
    int silinen = 0;
    // Tried and rolled back: the count is of what this very deletion would remove.
    (void)db.write([&] {
        silinen = bankadanSil(db, silme, gidenler);
        return false;
    });
    if (silinen < 0)
        return Failure{hataMetni(db, yordam)};
    QList<Kullanim> out;
    // Without lost outcomes no exam file is opened. The empty list covers both an entry that was
    // not found and one that holds no outcomes.
    if (gidenler.isEmpty())
        return out;
    for (const SinavDosyasi &sinav : sinavlar) {
        if (!QFileInfo(sinav.yol).isFile())
            continue;
        Db s;
        QList<AnahtarSatiri> satirlar;
        int soruSayisi = 0;
        if (!s.open(sinav.yol, Db::OpenMode::ReadOnly)
            || !anahtarSatirlari(s, gidenler, satirlar, soruSayisi))
            return Failure{acilamadi(sinav, s, yordam)};
        if (soruSayisi > 0)
            out.append({sinav.ad, soruSayisi});
    }
    return out;
}

SilmeSonucu SeviyeSil(Db &db, int seviyeNo)
{
    // The numbers run level, bank, unit, topic, subtopic. Those below the deleted entry are 0 and
    // are not read, because agaciSil uses only the ones down to its own kind.
    return Sil(db, {Duzey::Seviye, {seviyeNo, 0, 0, 0, 0}, {}});
}

SilmeSonucu BankaSil(Db &db, int seviyeNo, int bankaNo)
{
    return Sil(db, {Duzey::Banka, {seviyeNo, bankaNo, 0, 0, 0}, {}});
}

SilmeSonucu UniteSil(Db &db, int seviyeNo, int bankaNo, int uniteNo)
{
    return Sil(db, {Duzey::Unite, {seviyeNo, bankaNo, uniteNo, 0, 0}, {}});
}

SilmeSonucu KonuSil(Db &db, int seviyeNo, int bankaNo, int uniteNo, int konuNo)
{
    return Sil(db, {Duzey::Konu, {seviyeNo, bankaNo, uniteNo, konuNo, 0}, {}});
}

SilmeSonucu AltKonuSil(Db &db, const Ebeveynler &e, const QString &guid)
{
    return Sil(db, {Duzey::AltKonu, e, guid});
}

SilmeSonucu KazanimSil(Db &db, const QString &guid)
{
    // An outcome is found by its GUID alone, so the parent numbers can stay empty.
    return Sil(db, {Duzey::Kazanim, {}, guid});
}

} // namespace KazanimBankasi
