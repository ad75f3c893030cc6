/*
 * Reads, compares, saves and deletes the rights rows of users in Kullanici, with one fixed grid
 * list supplying the command keys, their order and their captions. A save takes one of two paths:
 * Kaydet deletes and rewrites the user's rows itself, or, given a snapshot and an old name, passes
 * the work to DegisenleriKaydet, which updates single marks. Degerler turns rights into keyed
 * cells for that comparison, and KomutKodu turns a cell key back into a command. Both save paths
 * and Sil test for the last user manager before they write anything.
 */
#include "definition/KullaniciYetkileri.h"

#include "core/Db.h"
#include "core/INFRA.h"

#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace KullaniciYetkileri {

namespace {

// Has to stay equal to the key of the users command in GridSatirlari; with another key the
// last-manager tests would look at the wrong right.
const QString kYonetimKodu = u"T2"_s;

// Users (other than `haric`) who can open the users window and save in it: the same test
// the main window makes (KomutTablosu::KullaniciYonetebilir).
int YoneticiSayisi(Db &db, const QString &haric)
{
    // A hide mark of NULL counts as not hidden, which agrees with YetkileriOku. A result of 0
    // means that `haric` is the last user who can manage users, if he can do it himself.
    return db
        .scalar(u"SELECT COUNT(DISTINCT KullaniciAdi) FROM Kullanici WHERE KullaniciProgramKodu = ? "
                "AND KullaniciOkuma <> 0 AND KullaniciYazma <> 0 AND (KullaniciGizli IS NULL OR "
                "KullaniciGizli = 0) "
                "AND KullaniciAdi <> ? COLLATE TURKISH"_s,
                {kYonetimKodu, haric})
        .toInt();
}

// A user without a row for the users command gets a default Yetki, all marks false, and so counts
// as unable to manage.
bool YonetebilirMi(const QHash<QString, Yetki> &yetkiler)
{
    const Yetki y = yetkiler.value(kYonetimKodu);
    return y.okuma && y.yazma && !y.gizli;
}

const QString kTablo = u"Kullanici"_s;

// The Kullanici columns of the three marks, in the order of Yetki.
const QStringList &IsaretSutunlari()
{
    // The order is relied on by position: IsaretAl maps index 0, 1, 2 to okuma, yazma, gizli, and
    // Degerler pairs its array with the same indexes. Change all three together.
    static const QStringList sutunlar{u"KullaniciOkuma"_s, u"KullaniciYazma"_s, u"KullaniciGizli"_s};
    return sutunlar;
}

// A column that is not one of the three marks leaves `y` untouched, since indexOf then gives -1.
void IsaretAl(Yetki &y, const QString &sutun, bool deger)
{
    const qsizetype i = IsaretSutunlari().indexOf(sutun);
    if (i == 0)
        y.okuma = deger;
    else if (i == 1)
        y.yazma = deger;
    else if (i == 2)
        y.gizli = deger;
}

// Only the stored side is trimmed in SQL, so the name bound here has to be trimmed by the caller.
const QString kAdaGore = u"TRIM(KullaniciAdi) = ? COLLATE TURKISH"_s;

} // namespace

// Row -1 lies outside the command indexes, so the name cell cannot collide with a right, and
// KomutKodu answers it with an empty string.
AyarKaydi::Anahtar AdAnahtari()
{
    return {kTablo, -1, u"KullaniciAdi"_s};
}

QString KomutKodu(const AyarKaydi::Anahtar &k)
{
    const QStringList kodlar = KomutKodlari();
    return k.tablo == kTablo && k.satir >= 0 && k.satir < kodlar.size() ? kodlar.at(k.satir) : QString();
}

// Gives one name cell plus three cells per command, 91 for the 30 commands. A command missing from
// `yetkiler` yields "0" three times, so a missing row and a row with no marks compare as equal.
AyarKaydi::Hucreler Degerler(const QString &kullanici, const QHash<QString, Yetki> &yetkiler)
{
    AyarKaydi::Hucreler d;
    d.insert(AdAnahtari(), kullanici.trimmed());
    const QStringList kodlar = KomutKodlari();
    for (int i = 0; i < kodlar.size(); ++i) {
        const Yetki y = yetkiler.value(kodlar.at(i));
        const bool isaretler[] = {y.okuma, y.yazma, y.gizli};
        for (int c = 0; c < 3; ++c)
            d.insert({kTablo, i, IsaretSutunlari().at(c)}, isaretler[c] ? u"1"_s : u"0"_s);
    }
    return d;
}

// The order of the command rows decides the row number in every cell key, and the caption is what
// gets stored in KullaniciProgram. Keys have to be unique, because saving looks a caption up by
// its key.
const QList<GridSatiri> &GridSatirlari()
{
    static const QList<GridSatiri> rows{
        {u"(Temel Bilgiler)"_s, {}},
        {u"Sabit Bilgiler"_s, u"T1"_s},
        {u"Kullanıcı Belirleme ve Şifre"_s, u"T2"_s},
        {u"(Sınav İşlemleri)"_s, {}},
        {u"Sınav Ayarları"_s, u"S1"_s},
        {u"Hesaplama Bilgileri"_s, u"S2"_s},
        {u"Optik Form Ayarları"_s, u"S3"_s},
        {u"Cevap Anahtarı Girişi"_s, u"S4"_s},
        {u"Optik DAT Dosya Çevrimi"_s, u"S5"_s},
        {u"Çevrilen Bilgilerin Kontrolü"_s, u"S6"_s},
        {u"Puan Hesaplama"_s, u"S7"_s},
        {u"Ekrandan Puan Hesaplama"_s, u"S8"_s},
        {u"Öğrenci Girişi"_s, u"S9"_s},
        {u"Excel Dosyasına Bilgi Aktar"_s, u"S10"_s},
        {u"ÖSYM YGS Sonuçları"_s, u"S11"_s},
        {u"(Listeler)"_s, {}},
        {u"Sınav Sonuç Listeleri"_s, u"L1"_s},
        {u"Sınav Sonuç Belgeleri"_s, u"L2"_s},
        {u"Ortalamalı Ders Netlerine Göre Karşılaştırmalı Sınıf Listesi"_s, u"L3"_s},
        {u"Puanlara Göre Sınıf Karşılaştırmaları"_s, u"L4"_s},
        {u"Test Bazında Net Listeleri"_s, u"L5"_s},
        {u"Karşılaştırmalı Puan Başarı Listesi"_s, u"L6"_s},
        {u"Öğrenci Konu Analizleri"_s, u"L7"_s},
        {u"Sınav Kazanım Analizi"_s, u"L8"_s},
        {u"Sınav Madde Analizi"_s, u"L9"_s},
        {u"Ders Bazında Net Listeleri"_s, u"L10"_s},
        {u"Geçmiş Sınavların Karşılaştırması-Öğrenci"_s, u"L11"_s},
        {u"Yapılan Sınavların Ortalamalarına Göre Karşılaştırma"_s, u"L12"_s},
        {u"(Özel İşlemler)"_s, {}},
        {u"Bilgi Aktarımı"_s, u"I1"_s},
        {u"Ortak Mesajların SMS ile Gönderimi"_s, u"I2"_s},
        {u"Sınav Sonuçlarının SMS ile Gönderimi"_s, u"I3"_s},
        {u"Versiyon Güncelle (İnternetten)"_s, u"I4"_s},
        {u"Kazanımlar"_s, u"I5"_s},
    };
    return rows;
}

// Group rows are left out, so an index here is not a grid position: S1 stands at 4 in the grid but
// at 2 in this list.
QStringList KomutKodlari()
{
    QStringList keys;
    for (const GridSatiri &row : GridSatirlari()) {
        if (!row.grup())
            keys.append(row.kod);
    }
    return keys;
}

// Rows whose name is NULL or blank drop out, because the comparison with '' is not true for them.
QStringList Kullanicilar(Db &db)
{
    QStringList names;
    const DbRows rows = db.query(u"SELECT DISTINCT TRIM(KullaniciAdi) FROM Kullanici "
                                 "WHERE TRIM(KullaniciAdi) <> '' ORDER BY 1 COLLATE TURKISH"_s);
    for (const DbRow &row : rows)
        names.append(row[0].toString());
    return names;
}

// Rows without a command key are skipped, and if a key occurs twice the row read last wins. An
// empty result can also come from a failed query, so a caller that must tell the two apart checks
// db.ok() afterwards.
QHash<QString, Yetki> YetkileriOku(Db &db, const QString &kullanici)
{
    QHash<QString, Yetki> rights;
    const DbRows rows =
        db.query(u"SELECT KullaniciProgramKodu, KullaniciOkuma, KullaniciYazma, KullaniciGizli "
                 "FROM Kullanici WHERE TRIM(KullaniciAdi) = ? COLLATE TURKISH"_s,
                 {kullanici.trimmed()});
    for (const DbRow &row : rows) {
        const QString key = INFRA::N_NULL(row[0]);
        if (key.isEmpty())
            continue;
        rights.insert(key, Yetki{row[1].toInt() != 0, row[2].toInt() != 0, row[3].toInt() != 0});
    }
    return rights;
}

// Walks the known commands instead of the stored rows, so the result is in grid order and stored
// keys outside the grid are ignored. A command without a row counts as visible.
QStringList GizliKomutlar(Db &db, const QString &kullanici)
{
    QStringList keys;
    const QHash<QString, Yetki> rights = YetkileriOku(db, kullanici);
    for (const QString &key : KomutKodlari()) {
        if (rights.value(key).gizli)
            keys.append(key);
    }
    return keys;
}

// The password is repeated on each of the user's rows, so one row that has it is enough. The save
// paths also use a non-empty answer as the sign that a name is taken.
QString SifreKaydi(Db &db, const QString &kullanici)
{
    return INFRA::N_NULL(db.scalar(u"SELECT KullaniciSifre FROM Kullanici WHERE TRIM(KullaniciAdi) = ? "
                                   "COLLATE TURKISH AND KullaniciSifre IS NOT NULL LIMIT 1"_s,
                                   {kullanici.trimmed()}));
}

namespace {

// The save of a stored user's changed rights, name and password (AyarKaydi).
KayitSonucu DegisenleriKaydet(Db &db, const KullaniciKaydi &kayit, const AyarKaydi::HucreAnlik &anlik,
                              AyarKaydi::HucreKaydi *kayitSonucu)
{
    // The lambdas given to DegisenleriYaz run a step through db.write, read the file's present
    // values, and check and write the changes. A false return from the last two stops the save.
    const QString ad = kayit.ad.trimmed();
    const QString eskiAd = kayit.eskiAd.trimmed();
    // Names that compare equal are no rename; otherwise the user's own rows would make the name
    // look taken.
    const bool yeniden = turkishCompare(eskiAd, ad) != 0;
    QString dosyadakiAd = eskiAd; // the name the file holds the rows under
    // The writing lambda can only return a bool, so it leaves the exact reason for a refusal here.
    // Still empty at the end means a database error.
    std::optional<KayitSonucu> red;
    // The screen's values are built with the old name, so a rename does not show up as a changed
    // cell; it is handled apart through `yeniden`.
    const AyarKaydi::HucreKaydi k = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
        anlik, Degerler(eskiAd, kayit.yetkiler),
        [&](const std::function<bool()> &adim) { return db.write(adim); },
        [&](AyarKaydi::Hucreler &d) {
            const QHash<QString, Yetki> yetkiler = YetkileriOku(db, dosyadakiAd);
            if (!db.ok())
                return false;
            const bool var =
                db.scalar(u"SELECT COUNT(*) FROM Kullanici WHERE "_s + kAdaGore, {dosyadakiAd}).toInt() > 0;
            if (!db.ok())
                return false;
            // The empty name is how the writing lambda learns that the user is gone. The rights
            // alone could not tell, since a user without rows and one without marks give the same
            // cells.
            d = Degerler(var ? dosyadakiAd : QString(), yetkiler);
            return true;
        },
        [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &dosya) {
            // A user another desk deleted is not made again from this screen.
            if (dosya.value(AdAnahtari()).isEmpty()) {
                red = KayitSonucu::Silinmis;
                return false;
            }
            if (yeniden && !SifreKaydi(db, ad).isEmpty()) {
                red = KayitSonucu::AdKullaniliyor;
                return false;
            }
            // The rights as the save leaves them: the file's, with the screen's changes.
            const QHash<QString, Yetki> once = YetkileriOku(db, eskiAd);
            // Starts from the file's rights so that marks changed by another desk and untouched on
            // this screen count in the manager test and in added rows.
            QHash<QString, Yetki> sonra = once;
            for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                if (!KomutKodu(it.key()).isEmpty())
                    IsaretAl(sonra[KomutKodu(it.key())], it.key().sutun, it.value() == u"1"_s);
            }
            // Example: T2 holds read 1, write 1, hide 0 and the screen clears write. `sonra` then
            // fails the test, and if no other manager exists the save is refused. A user who could
            // not manage before is not held up.
            if (YonetebilirMi(once) && !YonetebilirMi(sonra) && YoneticiSayisi(db, eskiAd) == 0) {
                red = KayitSonucu::SonYonetici;
                return false;
            }
            // Needed for rows added below, which must carry the same password as the user's other
            // rows.
            const QString sifre = SifreKaydi(db, eskiAd);
            QSet<QString> eklenen;
            for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                const QString kod = KomutKodu(it.key());
                // Passes over the name cell and the marks of a command whose row was just
                // inserted, as that INSERT already wrote all three.
                if (kod.isEmpty() || !IsaretSutunlari().contains(it.key().sutun) || eklenen.contains(kod))
                    continue;
                if (!db.exec(u"UPDATE Kullanici SET "_s + it.key().sutun + u" = ? WHERE "_s + kAdaGore
                                 + u" AND KullaniciProgramKodu = ?"_s,
                             {it.value() == u"1"_s, eskiAd, kod}))
                    return false;
                // Example: the user has no L3 row and both read and write were ticked. The first
                // UPDATE changes 0 rows, the INSERT below stores 1, 1, 0, and the second mark is
                // skipped through `eklenen`.
                if (db.changes() > 0)
                    continue;
                // A command the user has no row of gets one with all its marks.
                const Yetki y = sonra.value(kod);
                // The search finds a row every time, because `kod` came from KomutKodu and so from
                // this same list; that is why `satir` is used without a test against the end.
                const auto satir = std::find_if(GridSatirlari().cbegin(), GridSatirlari().cend(),
                                                [&](const GridSatiri &g) { return g.kod == kod; });
                if (!db.exec(u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, "
                             "KullaniciProgramKodu, KullaniciOkuma, KullaniciYazma, KullaniciGizli) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                             {eskiAd, sifre, satir->baslik, kod, y.okuma, y.yazma, y.gizli}))
                    return false;
                eklenen.insert(kod);
            }
            // Runs after the inserts so that added rows receive the new password too.
            if (!kayit.sifreKaydi.isEmpty()
                && !db.exec(u"UPDATE Kullanici SET KullaniciSifre = ? WHERE "_s + kAdaGore,
                            {kayit.sifreKaydi, eskiAd}))
                return false;
            // The rename comes last because the statements before it find the rows by `eskiAd`.
            // `dosyadakiAd` follows it, so a later read by the reading lambda looks under the new
            // name.
            if (yeniden) {
                if (!db.exec(u"UPDATE Kullanici SET KullaniciAdi = ? WHERE "_s + kAdaGore, {ad, eskiAd}))
                    return false;
                dosyadakiAd = ad;
            }
            return true;
        });
    if (kayitSonucu)
        *kayitSonucu = k;
    switch (k.sonuc) {
    case AyarKaydi::HucreKaydi::Sonuc::Yazildi: return KayitSonucu::Kaydedildi;
    case AyarKaydi::HucreKaydi::Sonuc::Cakisti: return KayitSonucu::Cakisti;
    case AyarKaydi::HucreKaydi::Sonuc::Hata: break;
    }
    return red.value_or(KayitSonucu::Hata);
}

} // namespace

KayitSonucu Kaydet(Db &db, const KullaniciKaydi &kayit, const AyarKaydi::HucreAnlik *anlik,
                   AyarKaydi::HucreKaydi *kayitSonucu)
{
    const QString ad = kayit.ad.trimmed();
    const QString eskiAd = kayit.eskiAd.trimmed();
    if (ad.isEmpty())
        return KayitSonucu::BosAdVeyaSifre;
    if (anlik && !eskiAd.isEmpty())
        return DegisenleriKaydet(db, kayit, *anlik, kayitSonucu);

    // Opened before the checks, so the name, password and manager tests belong to the same
    // transaction as the rewrite they allow.
    Transaction tx(db);
    if (!tx.isActive())
        return KayitSonucu::Hata;
    const bool yeniden = eskiAd.isEmpty() || turkishCompare(eskiAd, ad) != 0;
    if (yeniden && !SifreKaydi(db, ad).isEmpty())
        return KayitSonucu::AdKullaniliyor;

    QString sifre = kayit.sifreKaydi;
    // The present password has to be fetched before the deletes below, since it is stored only in
    // the rows they remove.
    if (sifre.isEmpty() && !eskiAd.isEmpty())
        sifre = SifreKaydi(db, eskiAd);
    if (sifre.isEmpty())
        return KayitSonucu::BosAdVeyaSifre;

    // Taking the right away from the only one who has it would lock everybody out.
    const bool eskidenYonetici = !eskiAd.isEmpty() && YonetebilirMi(YetkileriOku(db, eskiAd));
    // The screen's rights replace the old ones completely here, so a missing T2 entry counts as
    // giving up user management.
    if (eskidenYonetici && !YonetebilirMi(kayit.yetkiler) && YoneticiSayisi(db, eskiAd) == 0)
        return KayitSonucu::SonYonetici;

    const QString sil = u"DELETE FROM Kullanici WHERE TRIM(KullaniciAdi) = ? COLLATE TURKISH"_s;
    if (!db.exec(sil, {ad}))
        return KayitSonucu::Hata;
    // If the name was kept, the first delete has already removed these rows and this one finds
    // nothing; it matters for a rename.
    if (!eskiAd.isEmpty() && !db.exec(sil, {eskiAd}))
        return KayitSonucu::Hata;

    const QString ekle = u"INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, "
                         "KullaniciProgramKodu, KullaniciOkuma, KullaniciYazma, KullaniciGizli) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
    for (const GridSatiri &row : GridSatirlari()) {
        if (row.grup())
            continue;
        const Yetki y = kayit.yetkiler.value(row.kod);
        if (!db.exec(ekle, {ad, sifre, row.baslik, row.kod, y.okuma, y.yazma, y.gizli}))
            return KayitSonucu::Hata;
    }
    return tx.commit() ? KayitSonucu::Kaydedildi : KayitSonucu::Hata;
}

SilmeSonucu Sil(Db &db, const QString &kullanici, const QString &girisYapan)
{
    const QString ad = kullanici.trimmed();
    // A blank `girisYapan` switches this test off; the last-manager test below still applies.
    if (!girisYapan.trimmed().isEmpty() && turkishCompare(ad, girisYapan.trimmed()) == 0)
        return SilmeSonucu::GirisYapmisKullanici;
    Transaction tx(db);
    if (!tx.isActive())
        return SilmeSonucu::Hata;
    // The count matters only if this user is a manager himself; others can be deleted even when
    // the count is 0.
    if (YonetebilirMi(YetkileriOku(db, ad)) && YoneticiSayisi(db, ad) == 0)
        return SilmeSonucu::SonYonetici;
    if (!db.exec(u"DELETE FROM Kullanici WHERE TRIM(KullaniciAdi) = ? COLLATE TURKISH"_s, {ad}))
        return SilmeSonucu::Hata;
    return tx.commit() ? SilmeSonucu::Silindi : SilmeSonucu::Hata;
}

// Cakisti and Silinmis give an empty text just as Kaydedildi does, so a caller must look at the
// result and not take an empty text as success.
QString Mesaj(KayitSonucu sonuc)
{
    switch (sonuc) {
    case KayitSonucu::AdKullaniliyor:
        return u"Bu isimde bir kullanıcı zaten var. Lütfen başka bir kullanıcı adı giriniz!"_s;
    case KayitSonucu::SonYonetici:
        return u"Kullanıcıları yönetebilen son kullanıcının bu yetkisi kaldırılamaz!"_s;
    case KayitSonucu::Hata: return u"Kullanıcı bilgileri kaydedilemedi!"_s;
    case KayitSonucu::BosAdVeyaSifre: return u"Lütfen kullanıcı adını ve şifresini giriniz!"_s;
    case KayitSonucu::Cakisti:
    case KayitSonucu::Silinmis:
    case KayitSonucu::Kaydedildi: break;
    }
    return {};
}

QString Mesaj(SilmeSonucu sonuc)
{
    switch (sonuc) {
    case SilmeSonucu::GirisYapmisKullanici: return u"Programa giriş yapmış olan kullanıcı silinemez!"_s;
    case SilmeSonucu::SonYonetici: return u"Kullanıcıları yönetebilen son kullanıcı silinemez!"_s;
    case SilmeSonucu::Hata: return u"Kullanıcı silinemedi!"_s;
    case SilmeSonucu::Silindi: break;
    }
    return {};
}

} // namespace KullaniciYetkileri
