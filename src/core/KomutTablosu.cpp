/*
 * Holds the fixed command table and turns a user's rows in Kullanici into rights. There are two
 * ways through it: YetkiListesi maps keys to visibility, and AgacKomutlari filters the table by
 * that map for the trees; KomutYetkisiOku reads the marks of one command, on which the yes/no
 * questions at the end rest. The two treat a missing row differently: the trees show the command,
 * the questions refuse it. YetkiListesi also writes, adding rows for three keys before it reads.
 * Rights are not kept here, so each question queries the database again.
 */
#include "core/KomutTablosu.h"

#include "core/Db.h"

namespace KomutTablosu {

namespace {

Komut k(int grup, const char16_t *anahtar, const char16_t *baslik, const char16_t *pencere)
{
    return Komut{grup, QString::fromUtf16(anahtar), QString::fromUtf16(baslik), QString::fromUtf16(pencere)};
}

// A Yes/No column: -1 (or any non-zero number, or "True") is set; Null and 0 are not.
bool evetMi(const QVariant &v)
{
    if (v.isNull())
        return false;
    // Text is handled apart because QVariant turns "True" into the number 0, which would read as
    // not set. Here "true" and " -1 " are set, while "0", "" and "abc" are not.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    return v.toDouble() != 0.0;
}

} // namespace

const QList<Komut> &Komutlar()
{
    // Built on first use and not changed afterwards, so the pointers KomutBul returns into it stay
    // valid. The first value of an entry must lie in 0 to GrupSayisi - 1, since AgacKomutlari uses
    // it as a list index, and the order of entries is the order in the trees.
    static const QList<Komut> komutlar = {
        k(0, u"T1", u"Sabit Bilgiler", u"frmSabitBilgiler"),
        k(0, u"T2", u"Kullanici Belirleme ve Şifre", u"frmKullaniciBelirlemeSifre"),
        k(1, u"S1", u"Sınav Ayarları", u"frmSinavAyarlar"),
        k(1, u"S2", u"Hesaplama Bilgileri", u"frmHesaplamaBilgileri"),
        k(1, u"S3", u"Optik Form Ayarları", u"frmOptikFormlar"),
        k(1, u"S4", u"Cevap Anahtarı Girişi", u"frmCevapAnahtari"),
        k(1, u"S5", u"Optik Dosya Çevrimi", u"frmDataCevrim"),
        k(1, u"S6", u"Çevrilen Bilgilerin Kontrolü", u"frmCevrilenBilgilerinKontrolu"),
        k(1, u"S7", u"Puan Hesaplama", u"frmPuanHesaplama"),
        k(1, u"S8", u"Ekrandan Puan Hesaplama", u"frmEkrandanPuanHesaplama"),
        k(1, u"S9", u"Öğrenci Girişi", u"frmOgrenciGirisi"),
        k(1, u"S10", u"Excel Dosyasına Bilgi Aktar", u"FrmExceleBilgiAktar"),
        k(1, u"S11", u"ÖSYM YGS Sonuçları", u"FrmYgsSonuc"),
        k(2, u"L1", u"Sınav Sonuç Listeleri", u"frmSinavSonucListeleri"),
        k(2, u"L2", u"Sınav Sonuç Belgeleri", u"frmSinavSonucBelgeleri"),
        k(2, u"L3", u"Ortalama Ders Netlerine Göre Karşılaştırmalı Sınıf Listeleri", u"FrmMukayeseliListe"),
        k(2, u"L4", u"Puanlara Göre Sınıf Karşılaştırmaları", u"frmSinifKarsilastirma"),
        k(2, u"L5", u"Test Bazında Net Listeleri", u"frmTestNetListesi"),
        k(2, u"L6", u"Karşılaştırmalı Puan Başarı Listeleri", u"FrmMukayeseliPuanListesi"),
        k(2, u"L7", u"Öğrenci Konu Analizleri", u"frmKonuAnalizi"),
        k(2, u"L8", u"Sınav Kazanım Analizi", u"frmKazanimAnalizi"),
        k(2, u"L9", u"Sınav Madde Analizi", u"frmMaddeAnalizi"),
        k(2, u"L10", u"Ders Bazında Net Listeleri", u"frmDersNetListesi"),
        k(2, u"L11", u"Geçmiş Sınavların Karşılaştırılması-Öğrenci", u"frmGecmisSinavlar"),
        k(2, u"L12", u"Yapılan Sınavların Ortalamalarına Göre Karşılaştırma",
          u"frmGecmisSinavlarPuanOrtalama"),
        k(3, u"I1", u"Bilgi Aktarımı", u"FrmBilgiAktarimi"),
        k(3, u"I2", u"Ortak Mesajların SMS ile Gönderimi", u"frm_SMS_herkese"),
        k(3, u"I3", u"Sınav Sonuçlarının SMS ile Gönderimi", u"frm_SMS_SinavSonuc"),
        k(3, u"I4", u"Versiyon Güncelleme (İnternetten)", u"frmVersiyonGuncelleInternet"),
        k(3, u"I5", u"Kazanımlar", u"FrmKazanimDuzenle"),
    };
    return komutlar;
}

const QStringList &GrupBasliklari()
{
    // The position of a header is the group number used in the command table, so both must be
    // reordered together.
    static const QStringList basliklar = {QStringLiteral("Temel Bilgiler"), QStringLiteral("Sınav İşlemleri"),
                                          QStringLiteral("Listeler"), QStringLiteral("Özel İşlemler")};
    return basliklar;
}

const Komut *KomutBul(const QString &anahtar)
{
    const QString a = anahtar.trimmed();
    for (const Komut &komut : Komutlar()) {
        if (komut.anahtar.compare(a, Qt::CaseInsensitive) == 0)
            return &komut;
    }
    return nullptr;
}

bool SinavGerekir(const Komut &komut)
{
    // Lists the exceptions only: a command newly added to the table counts as needing an exam
    // until its key is entered here.
    static const QStringList sinavsiz = {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("I4"),
                                         QStringLiteral("I5")};
    return !sinavsiz.contains(komut.anahtar, Qt::CaseInsensitive);
}

bool YetkiSatiriEkle(Db &db, const QString &anahtar, const QString &baslik)
{
    // DISTINCT works on name and password together, so a user whose rows hold two passwords comes
    // up twice. The lookup in the loop then finds the row added the first time and skips the
    // second.
    const DbRows kullanicilar = db.query(QStringLiteral(
        "SELECT DISTINCT KullaniciAdi, KullaniciSifre FROM Kullanici ORDER BY KullaniciAdi, KullaniciSifre"));
    if (!db.ok())
        return false;
    return db.write([&] {
        for (const DbRow &r : kullanicilar) {
            const QVariant ad = r.value(0);
            const QVariant varMi =
                db.scalar(QStringLiteral("SELECT 1 FROM Kullanici WHERE KullaniciAdi = ? COLLATE TURKISH "
                                         "AND TRIM(KullaniciProgramKodu) = ? COLLATE NOCASE LIMIT 1"),
                          {ad, anahtar});
            // Tested before varMi is looked at: a failed lookup must not pass for a missing row
            // and add a second one.
            if (!db.ok())
                return false;
            if (varMi.isValid())
                continue;
            // The new row repeats the password read with the user's name, because the table keeps
            // it in every row of a user.
            if (!db.exec(
                    QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, KullaniciSifre, KullaniciProgram, "
                                   "KullaniciProgramKodu, KullaniciOkuma, KullaniciYazma, KullaniciGizli) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {ad, r.value(1), baslik, anahtar, true, true, false}))
                return false;
        }
        return true;
    });
}

YetkiHaritasi YetkiListesi(Db &db, const QString &kullanici)
{
    // A failure here leaves the rights as the rows that can be read say; a user is never
    // given more than his rows allow.
    YetkiSatiriEkle(db, QStringLiteral("I5"), QStringLiteral("Kazanımlar"));
    YetkiSatiriEkle(db, QStringLiteral("S10"), QStringLiteral("Excel Dosyasına Bilgi Aktar"));
    YetkiSatiriEkle(db, QStringLiteral("S11"), QStringLiteral("ÖSYM YGS Sonuçları"));

    YetkiHaritasi harita;
    db.forEach(QStringLiteral("SELECT KullaniciProgramKodu, KullaniciGizli FROM Kullanici "
                              "WHERE KullaniciAdi = ? COLLATE TURKISH ORDER BY rowid"),
               {kullanici}, [&harita](const DbRow &r) {
                   // The map's keys are compared exactly, so they are brought to one form here, "
                   // s10 " becoming "S10". AgacKomutlari upper-cases the table's key in the same
                   // way before looking it up; changing one side alone would make hidden commands
                   // visible again.
                   const QString anahtar = r.value(0).toString().trimmed().toUpper();
                   // Rows arrive in rowid order and an existing key is not overwritten, so with a
                   // hidden row followed by a visible one for the same key the command stays
                   // hidden.
                   if (!harita.contains(anahtar))
                       harita.insert(anahtar, !evetMi(r.value(1)));
                   return true;
               });
    return harita;
}

QList<QList<Komut>> AgacKomutlari(const YetkiHaritasi &harita)
{
    // All the lists exist from the start, so a group whose commands are all hidden keeps its
    // position as an empty list.
    QList<QList<Komut>> agaclar(GrupSayisi);
    for (const Komut &komut : Komutlar()) {
        if (harita.value(komut.anahtar.toUpper(), true))
            agaclar[komut.grup].append(komut);
    }
    return agaclar;
}

KomutYetkisi KomutYetkisiOku(Db &db, const QString &kullanici, const QString &anahtar, const QString &baslik)
{
    KomutYetkisi yetki;
    const DbRows satirlar =
        db.query(QStringLiteral("SELECT KullaniciProgram, KullaniciProgramKodu, KullaniciOkuma, "
                                "KullaniciYazma, KullaniciGizli FROM Kullanici "
                                "WHERE KullaniciAdi = ? COLLATE TURKISH ORDER BY rowid"),
                 {kullanici});
    // Points into satirlar, which must therefore stay alive and unchanged until the marks have
    // been read below.
    const DbRow *bulunan = nullptr;
    for (const DbRow &r : satirlar) {
        if (r.value(1).toString().trimmed().compare(anahtar.trimmed(), Qt::CaseInsensitive) == 0) {
            bulunan = &r;
            break;
        }
    }
    // The caption is tried only after no row matched by key, so a key match in the last row still
    // beats a caption match in the first. This comparison is exact, case included.
    if (!bulunan) {
        for (const DbRow &r : satirlar) {
            // A Null caption reads as empty text; the Null test keeps such a row from matching an
            // empty baslik.
            if (!r.value(0).isNull() && r.value(0).toString() == baslik.trimmed()) {
                bulunan = &r;
                break;
            }
        }
    }
    // The result still has its defaults here, every mark false, so a user without a row may
    // neither open nor change the command.
    if (!bulunan)
        return yetki;
    yetki.satirVar = true;
    yetki.okuma = evetMi(bulunan->value(2));
    yetki.yazma = evetMi(bulunan->value(3));
    yetki.gizli = evetMi(bulunan->value(4));
    return yetki;
}

namespace {

// The user's row of a command of the table; no row for a key outside the table.
KomutYetkisi tablodakiYetki(Db &db, const QString &kullanici, const QString &anahtar)
{
    const Komut *komut = KomutBul(anahtar);
    // An unknown key ends the same way as a missing row, with every mark false, and the database
    // is not asked.
    if (!komut)
        return {};
    // Passes the table's own key and caption, so a caller's " t2 " is looked up as "T2" and the
    // fallback by caption has a text to compare.
    return KomutYetkisiOku(db, kullanici, komut->anahtar, komut->baslik);
}

} // namespace

bool KomutAcilabilir(Db &db, const QString &kullanici, const QString &anahtar)
{
    return tablodakiYetki(db, kullanici, anahtar).acilabilir();
}

bool KomutYazmaYetkisi(Db &db, const QString &kullanici, const QString &anahtar)
{
    // A write mark on a row the user may not open, or does not see, gives nothing: the users
    // window stores the three marks independently.
    const KomutYetkisi y = tablodakiYetki(db, kullanici, anahtar);
    // With yazma and okuma set but gizli set too, acilabilir is false and so is the write right.
    return y.acilabilir() && y.yazma;
}

bool KullaniciYonetebilir(Db &db, const QString &kullanici)
{
    const KomutYetkisi y = tablodakiYetki(db, kullanici, QStringLiteral("T2"));
    // Rests on the row of "T2" alone: rights on other commands do not count, and a user without
    // that row is refused.
    return y.satirVar && y.acilabilir() && y.yazma;
}

} // namespace KomutTablosu
