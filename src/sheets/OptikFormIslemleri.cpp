/*
 * Loads, edits and stores the optical layouts of an exam database, and serves both the layout
 * editor and the window whose grid changes start and end columns. In the editor, OptikFormOku
 * builds a clsOptikForm from the rows and OptikFormKaydet writes it back, calling
 * DersAlanlariniEkle on the way to add missing lesson fields. In the window, OptikFormAlanlari
 * fills the grid and AlanlariKaydet saves it. That save does not check the columns itself, so
 * AlanParametreleriniKontrolEt has to run before it. Nothing is remembered between calls: the
 * state is in the form object and the database.
 */
#include "sheets/OptikFormIslemleri.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "definition/GrupDersleri.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace OptikFormIslemleri {

namespace {

// A stored number as the system reads it: Null and non-numbers give 0.
int sayi(const QVariant &v)
{
    // The way through text and a double gives a cell the same int whether it was stored as an
    // integer, a real number or text.
    return CInt(CDbl(INFRA::N_TVAL(v).toString()));
}

// The whole number a cell holds, read by its leading numeric part.
int hucreSayisi(const QString &metin)
{
    return CInt(Val(metin));
}

} // namespace

// ---- Field dialog -------------------------------------------------------------------------

AlanAdListesi SunulanAlanAdlari(const clsOptikForm &form, bool yeniAlan, const clsOptikFormAlan *alan)
{
    // Stays empty while a field is being added, because then no name in use may be offered again.
    const QString kendiAdi = !yeniAlan && alan ? alan->Ad : QString();
    AlanAdListesi liste;
    QString secili;
    for (int i = 1; i <= clsOptikFormAlan::OptikAlanAdet(); ++i) {
        const QString ad = clsOptikFormAlan::OptikAlanAd(i);
        bool alinmis = false;
        for (int n = 1; n <= form.AlanAdet(); ++n) {
            const OptikFormAlanPtr f = form.Alan(n);
            if (f && f->Ad == ad) {
                // When a field is added, any name found in the layout is taken. When one is
                // changed, its own name stays free and the other names in use are taken.
                alinmis = yeniAlan || ad != kendiAdi;
                break;
            }
        }
        if (ad != clsOptikFormAlan::ALANAD_DERS() && !alinmis)
            liste.adlar.append(ad);
        if (!yeniAlan && alan && ad == alan->Ad)
            secili = ad;
    }
    // Plain QString order goes by code unit and would put names starting with Ç or Ş after Z.
    std::stable_sort(liste.adlar.begin(), liste.adlar.end(),
                     [](const QString &a, const QString &b) { return turkishCompare(a, b) < 0; });
    // Looked up only after the sort, which moves the names. The result is -1 when a field is added
    // or when the changed field has a name outside the list, and the first entry is then selected.
    liste.secili = int(liste.adlar.indexOf(secili));
    if (liste.secili < 0 && !liste.adlar.isEmpty())
        liste.secili = 0;
    return liste;
}

QString SutunMetni(const QString &metin)
{
    // The question-count boxes keep a typed number the same way; a negative number empties
    // the box, which then reads 0.
    const QString s = GrupDersleri::SoruAdetMetni(metin);
    return s.isEmpty() ? GrupDersleri::SoruAdetMetni(s) : s;
}

int SutunDegeri(const QString &metin)
{
    return hucreSayisi(metin);
}

// ---- Layout editor ------------------------------------------------------------------------

std::optional<clsOptikForm> OptikFormOku(Db &db, int formID)
{
    const DbRows formlar = db.query(u"SELECT FormID, FormAd FROM OptikFormlar WHERE FormID = ?"_s, {formID});
    if (formlar.isEmpty())
        return std::nullopt;
    clsOptikForm form;
    form.ID = sayi(formlar.first()[u"FormID"]);
    form.Ad = INFRA::N_NULL(formlar.first()[u"FormAd"]);
    // AlanID settles the order of fields with the same AlanSira, so a layout loads in the same
    // order each time.
    const DbRows alanlar = db.query(u"SELECT AlanID, AlanAd, AlanBaslama, AlanBitis, AlanSira, DersID "
                                    u"FROM OptikFormAlanlar WHERE FormID = ? ORDER BY AlanSira, AlanID"_s,
                                    {formID});
    // Without this check a failed read would pass for a layout that has no fields.
    if (!db.ok())
        return std::nullopt;
    for (const DbRow &r : alanlar) {
        auto a = std::make_shared<clsOptikFormAlan>();
        a->ID = sayi(r[u"AlanID"]);
        a->Ad = INFRA::N_NULL(r[u"AlanAd"]);
        a->Baslangic = sayi(r[u"AlanBaslama"]);
        a->Bitis = sayi(r[u"AlanBitis"]);
        a->DersID = sayi(r[u"DersID"]);
        a->Sira = sayi(r[u"AlanSira"]);
        form.AlanEkle(a);
    }
    return form;
}

// Changes only the form in memory; the new fields reach the database when OptikFormKaydet writes
// them. The subjects are read before the form is touched, so a failed read leaves it as it was.
bool DersAlanlariniEkle(Db &db, clsOptikForm &form, int sinavTuru)
{
    const DbRows dersler = db.query(u"SELECT Dersler.DersID, Dersler.DersAd, Dersler.SoruSayisi FROM Dersler "
                                    u"INNER JOIN Testler ON Testler.TestID = Dersler.TestID "
                                    u"WHERE Testler.SinavTuru = ? ORDER BY Dersler.DersID"_s,
                                    {sinavTuru});
    if (!db.ok())
        return false;
    // After the highest end column, so that a lesson block never overlaps a student field,
    // whatever order the fields were added in.
    int sonSutun = 0;
    for (int i = 1; i <= form.AlanAdet(); ++i)
        sonSutun = std::max(sonSutun, form.Alan(i)->Bitis);
    for (const DbRow &d : dersler) {
        const QString ad = INFRA::N_NULL(d[u"DersAd"]);
        // A skipped subject does not advance sonSutun either, so the new blocks follow each other
        // without gaps.
        if (form.AlanByAd(ad))
            continue;
        const int soruSayisi = sayi(d[u"SoruSayisi"]);
        auto alan = std::make_shared<clsOptikFormAlan>();
        alan->Ad = ad;
        // With a highest end column of 40 and new subjects of 20 and 15 questions, the blocks
        // become 41 to 60 and 61 to 75.
        alan->Baslangic = sonSutun + 1;
        alan->Bitis = sonSutun + soruSayisi;
        alan->DersID = sayi(d[u"DersID"]);
        form.AlanEkle(alan);
        sonSutun += soruSayisi;
    }
    return true;
}

// Tamam has no text and gives an empty string.
QString Mesaj(KayitSonucu sonuc)
{
    switch (sonuc) {
    case KayitSonucu::AdBos: return u"Lütfen yaratılacak olan formun adını girizin!"_s;
    case KayitSonucu::AlanYok: return u"Lütfen yaratılacak olan formun alanlarını tanımlayınız!"_s;
    case KayitSonucu::Hata: return u"Optik form kaydedilemedi!"_s;
    case KayitSonucu::Tamam: break;
    }
    return {};
}

// The order of the steps matters. Lesson fields are added first so that they are numbered and
// stored like the rest, the layout row comes before the field rows because they carry its FormID,
// and deletion comes last, when the ids to keep are known. After a failure the ids are restored
// but the added lesson fields stay in the form; a second attempt finds them by name and does not
// add them again.
KayitSonucu OptikFormKaydet(Db &db, clsOptikForm &form, const QString &formAd, int sinavTuru)
{
    const QString ad = formAd.trimmed();
    if (ad.isEmpty())
        return KayitSonucu::AdBos;
    // Lesson fields do not count here, as they are added below without the user's doing.
    if (form.DersOlmayanAlanAdet() == 0)
        return KayitSonucu::AlanYok;

    // The ids handed out inside a transaction that does not commit are taken back.
    const int eskiFormID = form.ID;
    // Holds pointers and not positions, because AlanlariDuzenle may reorder the fields before the
    // ids have to be put back.
    QList<std::pair<OptikFormAlanPtr, int>> eskiAlanIDleri;
    // Returns Hata itself, so a failing step can restore the ids and report in one statement.
    auto geriAl = [&] {
        form.ID = eskiFormID;
        for (const auto &[alan, id] : eskiAlanIDleri)
            alan->ID = id;
        return KayitSonucu::Hata;
    };

    Transaction tx(db);
    if (!tx.isActive())
        return KayitSonucu::Hata;
    // No id has changed up to here, so a plain Hata is enough without geriAl.
    if (!DersAlanlariniEkle(db, form, sinavTuru))
        return KayitSonucu::Hata;
    // Taken after the lesson fields were appended, so their ids are covered too.
    for (int i = 1; i <= form.AlanAdet(); ++i)
        eskiAlanIDleri.append({form.Alan(i), form.Alan(i)->ID});

    // An id in the object does not prove that the row still exists. If the layout was deleted
    // meanwhile, an UPDATE would change no row and still succeed, so the layout is inserted again
    // under a new id.
    const bool formVar =
        form.ID > 0 && db.scalar(u"SELECT 1 FROM OptikFormlar WHERE FormID = ?"_s, {form.ID}).isValid();
    if (!db.ok())
        return geriAl();
    if (formVar) {
        if (!db.exec(u"UPDATE OptikFormlar SET FormAd = ?, SinavTuru = ? WHERE FormID = ?"_s,
                     {ad, sinavTuru, form.ID}))
            return geriAl();
    } else {
        if (!db.exec(u"INSERT INTO OptikFormlar (FormAd, SinavTuru) VALUES (?, ?)"_s, {ad, sinavTuru}))
            return geriAl();
        // Must be set before the fields are written, since each field row takes its FormID from
        // here.
        form.ID = int(db.lastInsertId());
    }

    // Has to run before the loop, which stores each field's Sira as it stands.
    form.AlanlariDuzenle();
    QSet<int> tutulan;
    for (int i = 1; i <= form.AlanAdet(); ++i) {
        clsOptikFormAlan &a = *form.Alan(i);
        const bool alanVar =
            a.ID > 0 && db.scalar(u"SELECT 1 FROM OptikFormAlanlar WHERE AlanID = ?"_s, {a.ID}).isValid();
        if (!db.ok())
            return geriAl();
        // The order matches the placeholders of both statements below; the update adds the AlanID
        // at the end for its WHERE.
        const QVariantList degerler = {form.ID, a.Ad, a.Baslangic, a.Bitis, a.Sira, a.DersID};
        if (alanVar) {
            if (!db.exec(
                    u"UPDATE OptikFormAlanlar SET FormID = ?, AlanAd = ?, AlanBaslama = ?, AlanBitis = ?, "
                    u"AlanSira = ?, DersID = ? WHERE AlanID = ?"_s,
                    degerler + QVariantList{a.ID}))
                return geriAl();
        } else {
            if (!db.exec(u"INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, AlanSira, "
                         u"DersID) VALUES (?, ?, ?, ?, ?, ?)"_s,
                         degerler))
                return geriAl();
            a.ID = int(db.lastInsertId());
        }
        // Noted after the insert, when a new field has its final id; otherwise the clean-up below
        // would delete the row just written.
        tutulan.insert(a.ID);
    }

    // The fields removed in the editor.
    const DbRows kayitli = db.query(u"SELECT AlanID FROM OptikFormAlanlar WHERE FormID = ?"_s, {form.ID});
    if (!db.ok())
        return geriAl();
    for (const DbRow &r : kayitli) {
        const int id = sayi(r[u"AlanID"]);
        // With rows 4, 5 and 6 stored and only 4 and 6 in the form, row 5 goes. Rows that
        // OptikFormSil left under this FormID would go as well if the id is used again.
        if (!tutulan.contains(id) && !db.exec(u"DELETE FROM OptikFormAlanlar WHERE AlanID = ?"_s, {id}))
            return geriAl();
    }
    // A failed commit takes the ids back too, since the rows they name do not exist.
    if (!tx.commit())
        return geriAl();
    return KayitSonucu::Tamam;
}

// ---- Layouts window -----------------------------------------------------------------------

QList<AlanSatiri> OptikFormAlanlari(Db &db, int formID)
{
    QList<AlanSatiri> list;
    const DbRows rows = db.query(u"SELECT AlanID, AlanAd, AlanBaslama, AlanBitis FROM OptikFormAlanlar "
                                 u"WHERE FormID = ? ORDER BY AlanSira, AlanID"_s,
                                 {formID});
    for (const DbRow &r : rows)
        list.append({sayi(r[u"AlanID"]), INFRA::N_NULL(r[u"AlanAd"]), sayi(r[u"AlanBaslama"]),
                     sayi(r[u"AlanBitis"])});
    return list;
}

// Both columns belong to the field, so 11 and 20 give 10. Nothing is clamped: 20 and 11 give -8.
int Uzunluk(const QString &baslama, const QString &bitis)
{
    return hucreSayisi(bitis) - hucreSayisi(baslama) + 1;
}

// Only the BaslamaBuyuk text names the row; for BosAlan the caller has to use satir to point to
// it.
QString KontrolSonucu::mesaj() const
{
    switch (hata) {
    case Hata::BosAlan:
        return u"Parametrelerde hiç boş alan bırakmamalısınız. Lütfen doğru değerleri giriniz!"_s;
    case Hata::BaslamaBuyuk:
        return QString::number(satir)
               + u". satırdaki parametrede başlama değerini, bitiş değerinden büyük vermişsiniz. Lütfen "
                 u"parametre bilgilerini düzeltip, tekrar kaydetmeyi deneyiniz!"_s;
    case Hata::Yok: break;
    }
    return {};
}

KontrolSonucu AlanParametreleriniKontrolEt(const QList<SutunHucreleri> &satirlar)
{
    for (int i = 0; i < satirlar.size(); ++i) {
        const int baslama = hucreSayisi(satirlar[i].baslama);
        const int bitis = hucreSayisi(satirlar[i].bitis);
        // True when exactly one of the two is 0. It comes before the size check, so 5 and 0 count
        // as a missing value and not as a start above the end. Text without a leading number reads
        // as 0 as well.
        if ((baslama == 0) != (bitis == 0))
            return {KontrolSonucu::Hata::BosAlan, i + 1};
        if (bitis < baslama)
            return {KontrolSonucu::Hata::BaslamaBuyuk, i + 1};
    }
    return {};
}

namespace {

// Part of each key AlanDegerleri builds, so the snapshot and the later values only match while
// both use this same name.
const QString kAlanTablosu = u"OptikFormAlanlar"_s;

// The open-ended link of the layouts window's save, inside its transaction.
bool auBaglantisiniYaz(Db &db, const QString &auFormAdi, int optikFormID)
{
    const int auID = AUFormID(db, auFormAdi);
    // AUFormID gives 0 both for an unknown name and for a failed read; only this check tells them
    // apart. An unknown name then counts as success without a write.
    if (!db.ok())
        return false;
    return auID <= 0
           || db.exec(u"UPDATE OptikFormlar SET SeciliAUID = ? WHERE FormID = ?"_s, {auID, optikFormID});
}

} // namespace

// Each field gives two entries: field 7 with columns 11 to 20 yields "11" under AlanBaslama and
// "20" under AlanBitis. Screen and file values both pass through here, so equal numbers compare as
// equal texts.
AyarKaydi::Hucreler AlanDegerleri(const QList<AlanSutunlari> &alanlar)
{
    AyarKaydi::Hucreler d;
    for (const AlanSutunlari &a : alanlar) {
        d.insert({kAlanTablosu, a.alanID, u"AlanBaslama"_s}, QString::number(a.baslama));
        d.insert({kAlanTablosu, a.alanID, u"AlanBitis"_s}, QString::number(a.bitis));
    }
    return d;
}

// With a snapshot, DegisenleriYaz receives the old and new values and three callbacks: one runs a
// step inside db.write, one reads the present columns, one writes the cells it is given. Without a
// snapshot the columns of all given fields are written whatever the file holds, and `kayit` is
// left untouched.
bool AlanlariKaydet(Db &db, const QList<AlanSutunlari> &alanlar, const QString &auFormAdi, int optikFormID,
                    const AyarKaydi::HucreAnlik *anlik, AyarKaydi::HucreKaydi *kayit)
{
    if (anlik) {
        const AyarKaydi::HucreKaydi k = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, AlanDegerleri(alanlar), [&](const std::function<bool()> &adim) { return db.write(adim); },
            [&](AyarKaydi::Hucreler &d) {
                // The fields the screen shows, as the file holds them now (a deleted one not at all).
                QList<AlanSutunlari> dosyada;
                for (const AlanSutunlari &a : alanlar) {
                    const DbRows r =
                        db.query(u"SELECT AlanBaslama, AlanBitis FROM OptikFormAlanlar WHERE AlanID = ?"_s,
                                 {a.alanID});
                    if (!db.ok())
                        return false;
                    if (!r.isEmpty())
                        dosyada.append(
                            {a.alanID, sayi(r.first()[u"AlanBaslama"]), sayi(r.first()[u"AlanBitis"])});
                }
                d = AlanDegerleri(dosyada);
                return true;
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
                for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                    const QString &sutun = it.key().sutun;
                    // A column name cannot be bound as a value and goes into the SQL text, so just
                    // these two names are let through.
                    if (sutun != u"AlanBaslama" && sutun != u"AlanBitis")
                        continue;
                    if (!db.exec(u"UPDATE OptikFormAlanlar SET "_s + sutun + u" = ? WHERE AlanID = ?"_s,
                                 {it.value().toInt(), it.key().satir}))
                        return false;
                }
                // Part of the same step as the columns, so a failed link makes the whole save
                // fail.
                return auBaglantisiniYaz(db, auFormAdi, optikFormID);
            });
        // Filled for a refused save as well, so the caller can show what the file holds.
        if (kayit)
            *kayit = k;
        return k.yazildi();
    }
    Transaction tx(db);
    if (!tx.isActive())
        return false;
    // A field deleted meanwhile changes no row: it is not made again without its layout.
    for (const AlanSutunlari &a : alanlar)
        if (!db.exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = ?, AlanBitis = ? WHERE AlanID = ?"_s,
                     {a.baslama, a.bitis, a.alanID}))
            return false;
    // The commit is reached only when the link was written; otherwise the transaction ends
    // uncommitted.
    return auBaglantisiniYaz(db, auFormAdi, optikFormID) && tx.commit();
}

// OptikFormSil does not ask this itself, so its caller must do so before deleting.
bool StandartForm(int formID)
{
    return formID == 1 || formID == 2;
}

// A FormID without a row also gives true, because a DELETE that matches nothing is no error.
bool OptikFormSil(Db &db, int formID)
{
    Transaction tx(db);
    return tx.isActive() && db.exec(u"DELETE FROM OptikFormlar WHERE FormID = ?"_s, {formID}) && tx.commit();
}

QList<AUForm> AUFormlari(Db &db)
{
    QList<AUForm> list;
    // Asked first because a SELECT on a missing table is an error and not an empty result.
    if (!db.tableExists(u"FormlarAU"_s))
        return list;
    const DbRows rows = db.query(u"SELECT FormID, FormAdi FROM FormlarAU ORDER BY FormID"_s);
    for (const DbRow &r : rows)
        list.append({sayi(r[u"FormID"]), INFRA::N_NULL(r[u"FormAdi"])});
    return list;
}

int AUFormID(Db &db, const QString &formAdi)
{
    return sayi(db.scalar(u"SELECT FormID FROM FormlarAU WHERE FormAdi = ?"_s, {formAdi}));
}

std::optional<QString> AUFormAdi(Db &db, int formID)
{
    const DbRows rows = db.query(u"SELECT FormAdi FROM FormlarAU WHERE FormID = ?"_s, {formID});
    if (rows.isEmpty())
        return std::nullopt;
    return INFRA::N_NULL(rows.first()[u"FormAdi"]);
}

// Keeps two cases apart: 0 means the layout exists without a link, no value means there is no
// layout row to read.
std::optional<int> SeciliAUID(Db &db, int optikFormID)
{
    const DbRows rows = db.query(u"SELECT SeciliAUID FROM OptikFormlar WHERE FormID = ?"_s, {optikFormID});
    if (rows.isEmpty())
        return std::nullopt;
    return sayi(rows.first()[u"SeciliAUID"]);
}

} // namespace OptikFormIslemleri
