/*
 * Reads an exam's tests, subjects and score types into plain lists and writes edits back to rows
 * that already exist. A save checks its input first, then the row, and returns a Sonuc; one that
 * is not ok and has no message means the save stopped without a database error, on a No or a clash
 * the caller reports itself. A changed question count takes the longest path: inside one
 * transaction the count is written, the key rows beyond it are cut and the remaining places are
 * checked. AnahtarKesimi puts the questions of the cut to the user, and SonucDurumu tracks whether
 * the exam's results became old.
 */
#include "definition/SinavTanimlari.h"

#include "core/AnahtarYerleri.h"
#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/INFRA.h"
#include "core/Schema.h"

using namespace Qt::StringLiterals;

namespace SinavTanimlari {

namespace {

const QString kDikkatBuyuk = u"DİKKAT"_s;

// `odak` has to match the objectName of a box in the window; it stays empty when no single box is
// at fault, as for a missing row or a database error.
Sonuc Red(const QString &mesaj, const QString &odak, const QString &baslik = kDikkatBuyuk)
{
    return Sonuc{false, mesaj, baslik, odak};
}

Sonuc Tamam()
{
    return Sonuc{true, {}, {}, {}};
}

// A row that is not there is never created here: the definitions come from the template.
Sonuc KayitYok()
{
    return Red(u"Düzenlenecek kayıt bulunamadı!"_s, {});
}

Sonuc VeritabaniHatasi(const Db &db)
{
    return Red(u"Kayıt yapılamadı: "_s + Genel_Ayarlar::VeritabaniHatasi(db, u"SinavTanimlari"_s), {});
}

// Leading numeric value of a typed count; an empty text is 0.
int SayiDegeri(const QString &text)
{
    // The conversion to int drops a fraction, so a typed 40.9 counts as 40.
    return int(Val(text.trimmed()));
}

// The value goes through its formatted text so that what is stored has no more decimals than
// `pattern`: "12_.5__" reads as 120.5, becomes "120.500" under 000.000 and is stored as 120.5.
double MaskeSayisi(const QString &text, QStringView pattern)
{
    return CDbl(Format(MaskeDegeri(text), pattern));
}

// The standard values are the exam template's own rows.
const Schema::StandardSubject *StandartDers(int dersID)
{
    // Gives null for an ID that has no standard row, so callers test the result before using it.
    for (const Schema::StandardSubject &d : Schema::standardSubjects()) {
        if (d.DersID == dersID)
            return &d;
    }
    return nullptr;
}

// An UPDATE that matches no row still succeeds, so a subject the file lacks is passed over without
// failing the whole load.
bool DersGuncelle(Db &db, const Schema::StandardSubject &d)
{
    return db.exec(
        u"UPDATE Dersler SET DersKod = ?, DersAd = ?, SoruSayisi = ?, DersAOrt = ?, "
        "DersSSap = ?, DersAOrt2 = ?, DersSSap2 = ? WHERE DersID = ?"_s,
        {d.DersKod, d.DersAd, d.SoruSayisi, d.DersAOrt, d.DersSSap, d.DersAOrt2, d.DersSSap2, d.DersID});
}

} // namespace

QString KodDuzenle(const QString &typed)
{
    return INFRA::TurkceBuyukHarf(INFRA::TurkceHarfCevir(typed.trimmed()));
}

double MaskeDegeri(const QString &maskText)
{
    QString text = maskText;
    // The underscore becomes a digit and is not removed, so every typed digit keeps its place:
    // "12_" is 120 and "_12" is 12.
    text.replace(u'_', u'0');
    return Val(text.trimmed());
}

// ---- Tests ---------------------------------------------------------------------------------

QString SinavTuruBasligi(int sinavTuru)
{
    // Every value other than 2 gets the YGS title.
    return sinavTuru == 2 ? u"(LYS) Lisans Yerleştirme Sınavı"_s : u"(YGS) Yükseköğretime Geçiş Sınavı"_s;
}

QList<TestSatiri> Testler(Db &db, int sinavTuru)
{
    QList<TestSatiri> list;
    const DbRows rows = db.query(
        u"SELECT TestID, TestKod, TestAd FROM Testler WHERE SinavTuru = ? ORDER BY TestID"_s, {sinavTuru});
    for (const DbRow &row : rows)
        list.append({row[u"TestID"].toInt(), INFRA::N_NULL(row[u"TestKod"]), INFRA::N_NULL(row[u"TestAd"])});
    return list;
}

Sonuc TestKaydet(Db &db, int testID, const QString &kod, const QString &ad)
{
    if (kod.trimmed().isEmpty())
        return Red(u"Lütfen Test Kodunu giriniz!"_s, u"txtKod"_s);
    // Codes are compared and stored in the same folded form, so "fiz" typed here clashes with a
    // stored "FİZ".
    const QString duzKod = KodDuzenle(kod);
    // There is no filter on SinavTuru, so the code must be free in both exam types. Leaving out
    // the test's own ID lets it be saved again with its code unchanged.
    const DbRows other =
        db.query(u"SELECT TestAd FROM Testler WHERE TestKod = ? AND TestID <> ? ORDER BY TestID LIMIT 1"_s,
                 {duzKod, testID});
    if (!other.isEmpty()) {
        return Red(u"'"_s + kod.trimmed() + u"'"_s + u" Test Kodu daha önce "_s + INFRA::N_NULL(other[0][0])
                       + u" testinde kullanılmış. Test Kodunu değiştirip tekrar deneyiniz."_s,
                   u"txtKod"_s, u"Dikkat"_s);
    }
    if (ad.trimmed().isEmpty())
        return Red(u"Lütfen Test Adını giriniz!"_s, u"txtAd"_s);
    // Asked separately because the UPDATE below would report success even if it matched no row.
    if (!db.scalar(u"SELECT COUNT(*) FROM Testler WHERE TestID = ?"_s, {testID}).toInt())
        return KayitYok();
    // Written without SonucDurumu: only a code and a name change here, not a count, mean,
    // deviation or score bound.
    if (!db.exec(u"UPDATE Testler SET TestKod = ?, TestAd = ? WHERE TestID = ?"_s,
                 {duzKod, ad.trimmed(), testID}))
        return VeritabaniHatasi(db);
    return Tamam();
}

// ---- Subjects ------------------------------------------------------------------------------

QString BirinciCiftBasligi(int testID)
{
    // Tests 2 and 3 share a caption; test 1 has none.
    switch (testID) {
    case 2:
    case 3: return u"MF Puan Hesabı için"_s;
    case 4: return u"TM Puan Hesabı için"_s;
    case 5: return u"TS Puan Hesabı için"_s;
    case 6: return u"DIL Puan Hesabı için"_s;
    default: return {};
    }
}

QString IkinciCiftBasligi(int testID)
{
    switch (testID) {
    case 2: return u"TM Puan Hesabı için"_s;
    case 4: return u"TS Puan Hesabı için"_s;
    default: return {};
    }
}

bool IkinciCiftVar(int testID)
{
    // The caption decides more than the display: dersKaydet stores 0 for the second pair of a test
    // without one, so adding or removing a caption above also changes what a save writes.
    return !IkinciCiftBasligi(testID).isEmpty();
}

QList<Ders> Dersler(Db &db, int testID)
{
    QList<Ders> list;
    // Rows with a UstDersID are sub-subjects: they are left out of the list and only counted, in
    // GrupDersSayisi, for the subject they belong to.
    const DbRows rows =
        db.query(u"SELECT d.DersID, d.DersKod, d.DersAd, d.SoruSayisi, d.DersAOrt, d.DersSSap, d.DersAOrt2, "
                 u"d.DersSSap2, "
                 "(SELECT COUNT(*) FROM Dersler g WHERE g.UstDersID = d.DersID) AS GrupDersSayisi "
                 "FROM Dersler d WHERE d.TestID = ? AND d.UstDersID IS NULL ORDER BY d.DersID"_s,
                 {testID});
    for (const DbRow &row : rows) {
        Ders d;
        d.dersID = row[u"DersID"].toInt();
        d.kod = INFRA::N_NULL(row[u"DersKod"]);
        d.ad = INFRA::N_NULL(row[u"DersAd"]);
        d.soruSayisi = row[u"SoruSayisi"].toInt();
        d.aort = row[u"DersAOrt"].toDouble();
        d.ssap = row[u"DersSSap"].toDouble();
        d.aort2 = row[u"DersAOrt2"].toDouble();
        d.ssap2 = row[u"DersSSap2"].toDouble();
        d.grupDersSayisi = row[u"GrupDersSayisi"].toInt();
        list.append(d);
    }
    return list;
}

qint64 SonSoruNumarasi(int sinavTuru, int dersID, int soruSayisi)
{
    // The zero padding keeps the numbers in order: type 2, subject 12 and count 40 give 212040,
    // and question 41 would be 212041. This holds for a DersID of at most two digits and a count
    // of at most three; a wider value would lengthen the number and break the comparison in
    // SorulariKirp.
    const QString text =
        QString::number(sinavTuru) + Format(double(dersID), u"00") + Format(double(soruSayisi), u"000");
    return text.toLongLong();
}

std::optional<int> SoruSayisi(Db &db, int dersID)
{
    // A NULL count is read as 0, so an empty result can only mean that the subject is missing or
    // the read failed.
    const DbRows r = db.query(u"SELECT IFNULL(SoruSayisi, 0) FROM Dersler WHERE DersID = ?"_s, {dersID});
    if (!db.ok() || r.isEmpty())
        return std::nullopt;
    return r.first().value(0).toInt();
}

bool SorulariKirp(Db &db, int sinavTuru, int dersID, int soruSayisi)
{
    const qint64 son = SonSoruNumarasi(sinavTuru, dersID, soruSayisi);
    // The DersID condition is needed beside the number: cutting subject 1 to 40 gives the limit
    // 101040, and the rows of subject 2, such as 102001, lie above it too.
    if (!db.exec(u"DELETE FROM Sorular WHERE DersID = ? AND SoruID > ?"_s, {dersID, son}))
        return false;
    // Older exam files gain the open-ended table only when they are activated.
    return !db.tableExists(u"AcikUcluCevaplar"_s)
           || db.exec(u"DELETE FROM AcikUcluCevaplar WHERE DersID = ? AND SoruID > ?"_s, {dersID, son});
}

bool YerleriDenetle(Db &db, const QList<int> &dersler, const QString &neKaydedilmedi, QString &reddi)
{
    // Emptied first, so a text found here afterwards belongs to this check. True with a filled
    // `reddi` still means a refusal; false means the file could not be read.
    reddi.clear();
    // An empty scope would read every subject.
    if (dersler.isEmpty())
        return true;
    return AnahtarYerleri::Reddi(
        db, {dersler, {}}, neKaydedilmedi,
        u"Soru sayısından sonraki sorular her kitapçıktan silinir. Lütfen kalan soruların sıra "
        "numaralarını önce 'Cevap Anahtarı Girişi' ekranından düzeltiniz."_s,
        reddi);
}

bool StandartDersDegerleriniYukle(Db &db, int testID, bool *sonuclarEskidi, QString *yerReddi,
                                  const AnahtarKesimi::Onay &onay, bool *vazgecildi)
{
    // Each step is an update of a subject (u) or a cut of its key rows beyond its standard
    // count (t); they run in the order listed.
    struct Adim
    {
        char islem;
        int dersID;
    };
    // Subjects 1 to 4 get their standard values whichever test is chosen, but their key rows are
    // cut only for test 1. For the other tests a count changed here still goes through the places
    // check at the end.
    QList<Adim> adimlar{{'u', 1}, {'u', 2}, {'u', 3}, {'u', 4}};
    switch (testID) {
    // The 't' steps, here and in the cases below, carry IDs from 1 to 15, which fit the two digits
    // SonSoruNumarasi gives a DersID. The longer IDs are only updated.
    case 1:
        adimlar += {{'t', 1},   {'t', 2},   {'t', 3},   {'t', 4},   {'u', 301}, {'u', 302},
                    {'u', 201}, {'u', 202}, {'u', 203}, {'u', 401}, {'u', 402}, {'u', 403}};
        break;
    case 2: adimlar += {{'u', 5}, {'u', 6}, {'t', 5}, {'t', 6}}; break;
    case 3: adimlar += {{'u', 7}, {'u', 8}, {'u', 9}, {'t', 7}, {'t', 8}, {'t', 9}}; break;
    case 4: adimlar += {{'u', 10}, {'u', 11}, {'t', 10}, {'t', 11}}; break;
    case 5:
        adimlar += {{'u', 12}, {'u', 13},   {'u', 14},   {'t', 12},  {'t', 13},
                    {'t', 14}, {'u', 1401}, {'u', 1402}, {'u', 1403}};
        break;
    case 6: adimlar += {{'u', 15}, {'t', 15}}; break;
    default: break;
    }

    // The cuts, each subject's with the count it is cut to.
    QList<AnahtarKesimi::Sayi> kesimler;
    // Collected before the transaction because AnahtarKesimi::Yaz needs every cut and its target
    // count up front. An ID without a standard row is skipped here and fails the save in the loop
    // below.
    for (const Adim &adim : adimlar) {
        const Schema::StandardSubject *d = StandartDers(adim.dersID);
        if (adim.islem == 't' && d)
            kesimler.append({adim.dersID <= 4 ? 1 : 2, d->DersID, d->SoruSayisi});
    }
    // `reddi` and `ok` live outside the nested callbacks so that their outcome can still be read
    // after Sorarak returns.
    QString reddi;
    bool ok = false;
    const bool soruldu = AnahtarKesimi::Sorarak(
        onay, [&](const QList<AnahtarKesimi::Soru> &onaylanan, QList<AnahtarKesimi::Soru> &sorulacak) {
            // Only Sorarak holds `onay`, so the user is asked outside the transaction that Kaydet
            // runs; the step inside just reports through `sorulacak` what has to be asked.
            ok = SonucDurumu::Kaydet(
                db,
                [&] {
                    return AnahtarKesimi::Yaz(db, kesimler, onaylanan, sorulacak, reddi, [&](QString &red) {
                        // The subjects whose count the values change: the key is asked of them once
                        // all is cut.
                        QList<int> degisen;
                        for (const Adim &adim : adimlar) {
                            const Schema::StandardSubject *d = StandartDers(adim.dersID);
                            if (!d)
                                return false;
                            // Used only by the cuts, so the 2 worked out for an ID such as 301 has
                            // no effect.
                            const int sinavTuru = adim.dersID <= 4 ? 1 : 2;
                            if (adim.islem == 'u') {
                                // The old count has to be read before DersGuncelle overwrites it,
                                // or no subject would ever count as changed. A missing subject
                                // gives no value here and stays out of `degisen`.
                                const std::optional<int> eski = SoruSayisi(db, d->DersID);
                                if (!db.ok() || !DersGuncelle(db, *d))
                                    return false;
                                if (eski && *eski != d->SoruSayisi)
                                    degisen.append(d->DersID);
                            } else if (!SorulariKirp(db, sinavTuru, d->DersID, d->SoruSayisi)) {
                                return false;
                            }
                        }
                        return YerleriDenetle(db, degisen, u"Standart değerler yüklenmedi"_s, red);
                    });
                },
                sonuclarEskidi);
        });
    // Sorarak returns false when the user says No, which callers must be able to tell from a
    // failed save.
    if (vazgecildi)
        *vazgecildi = !soruldu;
    // On failure this may still be empty; without `vazgecildi` that means the save failed for a
    // reason other than the places of the key.
    if (yerReddi)
        *yerReddi = ok ? QString() : reddi;
    return soruldu && ok;
}

namespace {

// The subject's save in its own transaction; `sorulacak` is filled when it stopped (nothing
// written) on a question of the key not among `onaylanan`.
Sonuc dersKaydet(Db &db, const DersKayit &k, int soruSayisi, int sinavTuru, bool *sonuclarEskidi,
                 const QList<AnahtarKesimi::Soru> &onaylanan, QList<AnahtarKesimi::Soru> &sorulacak)
{
    // Each return before the commit at the end leaves the transaction uncommitted, so a refusal or
    // a pending question writes nothing.
    Transaction tx(db);
    if (!tx.isActive())
        return VeritabaniHatasi(db);
    // Read before the first write, because Eskidi compares against the state the results had
    // before this save.
    const std::optional<bool> once = SonucDurumu::SonuclarGuncel(db);
    if (!once)
        return VeritabaniHatasi(db);
    const std::optional<int> eskiSayi = SoruSayisi(db, k.dersID);
    if (!db.ok())
        return VeritabaniHatasi(db);
    if (!eskiSayi)
        return KayitYok();
    const int eski = *eskiSayi;
    // The count as another desk may have saved it since the editor was filled: the two-desk rule.
    const AyarKaydi::Anahtar sayi{u"Dersler"_s, k.dersID, u"SoruSayisi"_s};
    // Without a loaded count the file's own count stands in for it, so no clash with another desk
    // can arise.
    const QString yuklenen = QString::number(k.yuklenenSoruSayisi >= 0 ? k.yuklenenSoruSayisi : eski);
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu({{sayi, yuklenen}}, {{sayi, yuklenen}});
    // Say the editor was filled with 40. Typing 45 while the file still holds 40 writes 45; typing
    // 45 while the file now holds 42 is a clash; leaving 40 while the file holds 42 keeps 42.
    const AyarKaydi::HucrePlani plan =
        anlik.karsilastir({{sayi, QString::number(soruSayisi)}}, {{sayi, QString::number(eski)}});
    if (!plan.yazilabilir())
        return Red(AyarKaydi::CakismaMesaji({{k.ad.trimmed() + u" soru sayısı"_s, QString::number(eski),
                                              QString::number(soruSayisi)}},
                                            u"dersin şu bilgileri"_s),
                   u"txtSoruAdet"_s);
    const int yazilan = plan.yazilacak.contains(sayi) ? soruSayisi : eski;
    const bool ikinci = IkinciCiftVar(k.testID);
    // The count written is `yazilan`, not the typed one, so a count the officer left alone is put
    // back as just read. The second pair becomes 0 when the test does not use it, whatever the
    // boxes contain.
    const auto yaz = [&] {
        return db.exec(
            u"UPDATE Dersler SET DersKod = ?, DersAd = ?, SoruSayisi = ?, DersAOrt = ?, DersSSap = ?, "
            "DersAOrt2 = ?, DersSSap2 = ? WHERE DersID = ?"_s,
            {KodDuzenle(k.kod), k.ad.trimmed(), yazilan, MaskeSayisi(k.aort, u"000.000"),
             MaskeSayisi(k.ssap, u"000.000"), ikinci ? MaskeSayisi(k.aort2, u"000.000") : 0.0,
             ikinci ? MaskeSayisi(k.ssap2, u"000.000") : 0.0, k.dersID});
    };
    // A count left as it stands cuts nothing and asks nothing of the key.
    if (yazilan == eski) {
        if (!yaz())
            return VeritabaniHatasi(db);
    } else {
        QString reddi;
        // The order matters: the places check reads the key against the new count, so the count
        // must be written and the surplus rows cut before it. The first step that fails skips the
        // rest.
        if (!AnahtarKesimi::Yaz(
                db, {{sinavTuru, k.dersID, yazilan}}, onaylanan, sorulacak, reddi, [&](QString &red) {
                    return yaz() && SorulariKirp(db, sinavTuru, k.dersID, yazilan)
                           && YerleriDenetle(db, {k.dersID}, u"Ders bilgileri kaydedilmedi"_s, red);
                })) {
            // What was filled tells the causes of the failure apart: a text in `reddi` is a
            // misplaced key, entries in `sorulacak` are questions still to be put to the user, and
            // neither means a database error.
            if (!reddi.isEmpty())
                return Red(reddi, u"txtSoruAdet"_s);
            if (!sorulacak.isEmpty())
                return Sonuc{};
            return VeritabaniHatasi(db);
        }
    }
    // Runs before the commit, so the state of the results and the new definition are saved
    // together or not at all.
    if (!SonucDurumu::Eskidi(db, *once, sonuclarEskidi))
        return VeritabaniHatasi(db);
    if (!tx.commit())
        return VeritabaniHatasi(db);
    return Tamam();
}

} // namespace

Sonuc DersKaydet(Db &db, const DersKayit &k, int sinavTuru, bool *sonuclarEskidi,
                 const AnahtarKesimi::Onay &onay)
{
    if (k.kod.trimmed().isEmpty())
        return Red(u"Lütfen Ders Kodunu giriniz!"_s, u"txtKod"_s);
    if (k.ad.trimmed().isEmpty())
        return Red(u"Lütfen Ders Adını giriniz!"_s, u"txtAd"_s);
    const int soruSayisi = SayiDegeri(k.soruSayisi);
    if (soruSayisi < 0)
        return Red(u"Lütfen dersin soru sayısını giriniz!"_s, u"txtSoruAdet"_s);
    // The key numbers hold the count in three digits.
    if (soruSayisi > 999)
        return Red(u"Lütfen dersin soru sayısını giriniz!"_s, u"txtSoruAdet"_s);

    // Set by the callback, so it holds the outcome of the last dersKaydet call. A No returns an
    // empty Sonuc instead.
    Sonuc s;
    if (!AnahtarKesimi::Sorarak(
            onay, [&](const QList<AnahtarKesimi::Soru> &onaylanan, QList<AnahtarKesimi::Soru> &sorulacak) {
                s = dersKaydet(db, k, soruSayisi, sinavTuru, sonuclarEskidi, onaylanan, sorulacak);
            }))
        return Sonuc{};
    return s;
}

// ---- Score types ---------------------------------------------------------------------------

QList<PuanTip> PuanTipleri(Db &db, int sinavTuru)
{
    QList<PuanTip> list;
    const DbRows rows = db.query(u"SELECT PuanTipID, PuanTipKod, PuanTipAd, EnBuyukPuan, EnKucukPuan "
                                 "FROM PuanTipler WHERE SinavTuru = ? ORDER BY PuanTipID"_s,
                                 {sinavTuru});
    for (const DbRow &row : rows) {
        list.append({row[u"PuanTipID"].toInt(), INFRA::N_NULL(row[u"PuanTipKod"]),
                     INFRA::N_NULL(row[u"PuanTipAd"]), row[u"EnBuyukPuan"].toDouble(),
                     row[u"EnKucukPuan"].toDouble()});
    }
    return list;
}

bool StandartPuanTipDegerleriniYukle(Db &db, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            // The standard code also serves as the name. A score type the file lacks is passed
            // over, while a failed statement ends the loop and fails the save.
            for (const Schema::StandardScoreType &p : Schema::standardScoreTypes()) {
                if (!db.exec(u"UPDATE PuanTipler SET PuanTipKod = ?, PuanTipAd = ?, TabanPuan = 0, "
                             u"EnBuyukPuan = ?, "
                             "EnKucukPuan = ? WHERE PuanTipID = ?"_s,
                             {p.PuanTipKod, p.PuanTipKod, p.EnBuyukPuan, p.EnKucukPuan, p.PuanTipID}))
                    return false;
            }
            return true;
        },
        sonuclarEskidi);
}

AyarKaydi::Hucreler PuanTipDegerleri(const PuanTip &p)
{
    // The screen's values and the stored row both pass through here, so a difference in letter
    // case or outer blanks alone does not count as a change. The key's last part must be the real
    // column name, because PuanTipKaydet builds its UPDATE from it.
    const QString t = u"PuanTipler"_s;
    return {{{t, p.puanTipID, u"PuanTipKod"_s}, KodDuzenle(p.kod)},
            {{t, p.puanTipID, u"PuanTipAd"_s}, p.ad.trimmed()},
            {{t, p.puanTipID, u"EnBuyukPuan"_s}, numberText(p.enBuyukPuan)},
            {{t, p.puanTipID, u"EnKucukPuan"_s}, numberText(p.enKucukPuan)}};
}

AyarKaydi::Hucreler PuanTipDegerleri(int puanTipID, const QString &kod, const QString &ad,
                                     const QString &enBuyukMaske, const QString &enKucukMaske)
{
    // The masks are brought to five decimals first, the same precision the save without a snapshot
    // stores.
    return PuanTipDegerleri(PuanTip{puanTipID, kod, ad, MaskeSayisi(enBuyukMaske, u"000.00000"),
                                    MaskeSayisi(enKucukMaske, u"000.00000")});
}

Sonuc PuanTipKaydet(Db &db, int puanTipID, const QString &kod, const QString &ad, const QString &enBuyukMaske,
                    const QString &enKucukMaske, bool *sonuclarEskidi, const AyarKaydi::HucreAnlik *anlik,
                    AyarKaydi::HucreKaydi *kayit)
{
    if (kod.trimmed().isEmpty())
        return Red(u"Lütfen Puan Tipi Kodunu giriniz!"_s, u"txtKod"_s);
    if (ad.trimmed().isEmpty())
        return Red(u"Lütfen Puan Tipi Adını giriniz!"_s, u"txtAd"_s);
    const double enBuyuk = MaskeSayisi(enBuyukMaske, u"000.00000");
    const double enKucuk = MaskeSayisi(enKucukMaske, u"000.00000");
    // The scale puts the lowest score at 100 and the highest at 500, so the lowest must lie below the
    // highest. Both left at 0 is a type without a score (as DIL-3's standard values are).
    if (enKucuk >= enBuyuk && !(enBuyuk == 0 && enKucuk == 0))
        return Red(u"En Küçük Puan, En Büyük Puan'dan küçük olmalıdır!"_s, u"mskEnKucukPuan"_s);
    if (!db.scalar(u"SELECT COUNT(*) FROM PuanTipler WHERE PuanTipID = ?"_s, {puanTipID}).toInt())
        return KayitYok();
    if (anlik) {
        // DegisenleriYaz gets the snapshot, the screen's values and three callbacks: one runs the
        // work through SonucDurumu::Kaydet, one reads the row as it stands now, and one writes the
        // chosen cells.
        const AyarKaydi::HucreKaydi k = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, PuanTipDegerleri(puanTipID, kod, ad, enBuyukMaske, enKucukMaske),
            [&](const std::function<bool()> &adim) { return SonucDurumu::Kaydet(db, adim, sonuclarEskidi); },
            [&](AyarKaydi::Hucreler &d) {
                const DbRows r =
                    db.query(u"SELECT PuanTipKod, PuanTipAd, EnBuyukPuan, EnKucukPuan FROM PuanTipler "
                             "WHERE PuanTipID = ?"_s,
                             {puanTipID});
                // A row that has vanished leaves `d` unfilled; only a failed read is reported as
                // an error.
                if (!r.isEmpty())
                    d = PuanTipDegerleri(PuanTip{puanTipID, INFRA::N_NULL(r.first()[0]),
                                                 INFRA::N_NULL(r.first()[1]),
                                                 CDbl(INFRA::N_TVAL(r.first()[2]).toString()),
                                                 CDbl(INFRA::N_TVAL(r.first()[3]).toString())});
                return db.ok();
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
                for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                    // Of the four columns only EnBuyukPuan and EnKucukPuan start with "En"; they
                    // are bound as numbers and the code and name as text. A text column with that
                    // prefix would be converted by mistake.
                    const bool sayi = it.key().sutun.startsWith(u"En");
                    // A placeholder can stand for a value but not for a column, so the name is
                    // joined into the statement.
                    if (!db.exec(u"UPDATE PuanTipler SET "_s + it.key().sutun + u" = ? WHERE PuanTipID = ?"_s,
                                 {sayi ? QVariant(CDbl(it.value())) : QVariant(it.value()), puanTipID}))
                        return false;
                }
                return true;
            });
        // Handed over before the outcome is examined, so the caller gets the details of a clash or
        // an error as well.
        if (kayit)
            *kayit = k;
        if (k.sonuc == AyarKaydi::HucreKaydi::Sonuc::Hata)
            return VeritabaniHatasi(db);
        // Neither written nor failed gives a Sonuc without a message; the caller finds the reason
        // in `kayit`.
        return k.yazildi() ? Tamam() : Sonuc{};
    }
    // Without a snapshot there is nothing to compare with, so all four columns are written,
    // replacing whatever the row holds.
    if (!SonucDurumu::Kaydet(
            db,
            [&] {
                return db.exec(
                    u"UPDATE PuanTipler SET PuanTipKod = ?, PuanTipAd = ?, EnBuyukPuan = ?, EnKucukPuan = ? "
                    "WHERE PuanTipID = ?"_s,
                    {KodDuzenle(kod), ad.trimmed(), enBuyuk, enKucuk, puanTipID});
            },
            sonuclarEskidi))
        return VeritabaniHatasi(db);
    return Tamam();
}

} // namespace SinavTanimlari
