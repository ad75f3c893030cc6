/*
 * Loads, checks and saves the institution, its record for a year and one exam as a single Kayit.
 * Yukle fills that struct from a join, and Kaydet first runs checks that write nothing, then
 * writes the common database, then copies the institution into the exam database if one is given.
 * Degerler turns a Kayit into comparable texts keyed by table, row and column, so that a save
 * holding the window's snapshot can write just the changed cells. The remaining functions feed the
 * window: provinces, districts, school years, a shortened path and the address of the SMS panel.
 */
#include "definition/SabitBilgilerKayit.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/INFRA.h"

#include <QDir>
#include <QUrl>

#include <limits>

using namespace Qt::StringLiterals;

namespace SabitBilgilerKayit {

namespace {

// A refusal before any write: the fields not named here keep their defaults, so `kaydedildi` stays
// false and `dosyada` empty.
Sonuc Red(const QString &mesaj, const QString &baslik, const QString &odak)
{
    return Sonuc{false, mesaj, baslik, odak};
}

// Goes through text and Val, so a number stored as text is read too. The range is not checked
// here; Kaydet does that for the two digit counts.
int Int16Degeri(const QVariant &v)
{
    return int(Val(INFRA::N_TVAL(v).toString()));
}

// A compared value (`Degerler`) as its column stores it.
QVariant YazimDegeri(const QString &sutun, const QString &deger)
{
    // Columns bound as integers. SinavKod is left out on purpose of this list's effect: it is
    // bound as text, just as the full save binds `kodMetni`.
    static const QStringList sayilar = {u"KurumKod"_s,   u"IlceID"_s,    u"GSM_Prefix"_s,
                                        u"GSM_Number"_s, u"SMS_Paket"_s, u"SinavTuru"_s};
    if (sayilar.contains(sutun))
        return deger.toLongLong();
    // Reads back the ISO text that Degerler forms. Degerler passes an unreadable date on as typed,
    // but Kaydet has refused such a date before any cell reaches this point.
    if (sutun == u"SinavTarih")
        return QDate::fromString(deger, Qt::ISODate);
    return deger;
}

} // namespace

QList<Secenek> Iller(Db &db)
{
    QList<Secenek> list;
    for (const DbRow &row : db.query(u"SELECT IlID, IlAd FROM Iller ORDER BY IlKod"_s))
        list.append({row[0].toInt(), INFRA::N_NULL(row[1])});
    return list;
}

QList<Secenek> Ilceler(Db &db, int ilID)
{
    QList<Secenek> list;
    // The order follows the TURKISH collation, not plain character codes, so the database
    // connection must know a collation of that name.
    for (const DbRow &row : db.query(
             u"SELECT IlceID, IlceAd FROM Ilceler WHERE IlID = ? ORDER BY IlceAd COLLATE TURKISH"_s, {ilID}))
        list.append({row[0].toInt(), INFRA::N_NULL(row[1])});
    return list;
}

std::optional<Kayit> Yukle(Db &db, int yil, int kurumID, int sinavID)
{
    // The inner joins make the record all or nothing: if the district, the province or the exam
    // has no matching row, no record comes back, even when the institution itself exists.
    const DbRows rows = db.query(
        u"SELECT k.KurumKod, k.KurumAd, s.Mudur, s.MudurYardimci, s.Adres, il.IlID, ic.IlceID, s.Yil, "
        "x.SinavKod, x.SinavAd, x.SinavTarih, x.SinavTuru, s.SMS_User, s.SMS_Password, s.Ulke_Kodu, "
        "s.GSM_Prefix, s.GSM_Number, s.SMS_Paket "
        "FROM SabitBilgiler s INNER JOIN Kurumlar k ON s.KurumID = k.KurumID "
        "INNER JOIN Ilceler ic ON ic.IlceID = k.IlceID INNER JOIN Iller il ON il.IlID = ic.IlID "
        "INNER JOIN Sinavlar x ON x.SabitID = s.SabitID "
        "WHERE s.Yil = ? AND s.KurumID = ? AND x.SinavID = ?"_s,
        {QString::number(yil), kurumID, sinavID});
    if (rows.isEmpty())
        return std::nullopt;
    // Fields are taken by position, so the indexes 0 to 17 must move together with the SELECT list
    // above.
    const DbRow &r = rows.first();
    Kayit k;
    k.kurumKod = INFRA::N_NULL(r[0]);
    k.kurumAd = INFRA::N_NULL(r[1]);
    k.mudur = INFRA::N_NULL(r[2]);
    k.mudurYardimci = INFRA::N_NULL(r[3]);
    k.adres = INFRA::N_NULL(r[4]);
    k.ilID = r[5].toInt();
    k.ilceID = r[6].toInt();
    k.yil = int(Val(INFRA::N_NULL(r[7])));
    k.sinavKod = INFRA::N_TVAL(r[8]).toString();
    k.sinavAd = INFRA::N_NULL(r[9]);
    // Only the first ten characters are parsed, so "2025-03-14 00:00:00" is read as 14 March 2025.
    // Text that is no ISO date is kept as stored, which lets the user see it and correct it.
    const QDate tarih = QDate::fromString(INFRA::N_NULL(r[10]).left(10), Qt::ISODate);
    k.sinavTarih = tarih.isValid() ? formatDate(tarih) : INFRA::N_NULL(r[10]);
    // Two kinds exist for the window: 1 stays 1, and every other stored value, NULL included,
    // becomes 2.
    k.sinavTuru = r[11].toInt() == 1 ? 1 : 2;
    k.smsKullaniciKaydi = INFRA::N_NULL(r[12]);
    k.smsSifreKaydi = INFRA::N_NULL(r[13]);
    k.ulkeKodu = INFRA::N_TVAL(r[14]).toString();
    k.onekHane = Int16Degeri(r[15]);
    k.numaraHane = Int16Degeri(r[16]);
    k.paket = Int16Degeri(r[17]);
    return k;
}

QList<Secenek> Yillar(int yil)
{
    QList<Secenek> list;
    // For 2026 this runs from "2022-2023" to "2030-2031"; the id is the first year of the pair.
    for (int y = yil - 4; y <= yil + 4; ++y)
        list.append({y, QString::number(y) + u'-' + QString::number(y + 1)});
    return list;
}

QString GoreliYol(const QString &yol, const QString &programYolu)
{
    QString shown = yol;
    // The empty check matters because every string starts with an empty one, and a dot would then
    // be put before the full path. The comparison is case-sensitive. `programYolu` has to come
    // without a closing separator: with "C:\Prog", "C:\Prog\data\a.db" becomes ".\data\a.db".
    if (!programYolu.isEmpty() && shown.startsWith(programYolu))
        shown = u"."_s + shown.mid(programYolu.size());
    return shown;
}

// Checks run from the cheapest field rules to the save, and the first that fails returns with the
// name of the box to focus. Without `anlik` all three records are overwritten; with it, just the
// cells changed on the screen. Both routes meet again at `kaydedildi`, and the exam database is
// touched only after that has come out true.
Sonuc Kaydet(Db &db, Db *sinavDb, const Kayit &k, int yil, int kurumID, int sinavID,
             const AyarKaydi::HucreAnlik *anlik)
{
    // The exam's code, name and date follow the rules a new exam is created under.
    const double kod = Val(k.sinavKod.trimmed());
    // The range is tested before the cast to qint64, so the cast sees only small numbers. The last
    // test refuses fractions: 12.5 casts to 12, which differs.
    if (kod > 999 || kod < 1 || kod != double(qint64(kod)))
        return Red(u"Lütfen Sınav Kodunu 999 a kadar bir sayı veriniz!"_s, {}, u"txtSinavKod"_s);
    // Formed from the number, not from the typed text, so "007" is stored as "7".
    const QString kodMetni = QString::number(qint64(kod));
    // Stored codes are compared as numbers, so an older "007" collides with 7. The exam being
    // saved is left out, otherwise keeping its own code would count as a clash.
    const int cakisan =
        db.scalar(u"SELECT COUNT(*) FROM Sinavlar x INNER JOIN SabitBilgiler s ON x.SabitID = s.SabitID "
                  "WHERE s.Yil = ? AND x.SinavID <> ? AND CAST(TRIM(x.SinavKod) AS INTEGER) = ?"_s,
                  {QString::number(yil), sinavID, qint64(kod)})
            .toInt();
    if (cakisan > 0)
        return Red(u"Verdiğiniz sınav kod başka bir sınavın kod ile çakışıyor!"_s, {}, u"txtSinavKod"_s);
    if (k.sinavAd.trimmed().isEmpty())
        return Red(u"Sınav adını boş bırakamazsınız. Lütfen bir sınav adı giriniz!"_s, u"DİKKAT"_s,
                   u"txtSinavAd"_s);
    const QDate tarih = parseDate(k.sinavTarih);
    // An underscore anywhere in the text refuses the date, even if parseDate could make a date of
    // it.
    if (!tarih.isValid() || k.sinavTarih.contains(u'_'))
        return Red(
            u"Girmiş olduğunuz sınav tarihi geçerli değil. Lütfen geçerli 0bir sınav tarihi giriniz!"_s,
            u"DİKKAT"_s, u"mskSinavTarih"_s);
    // Without a district the institution would drop out of every joined list.
    if (k.ilceID <= 0)
        return Red(u"Lütfen kurumun ilçesini seçiniz!"_s, u"DİKKAT"_s, u"cmbIlce"_s);
    // The two digit counts have to fit a signed 16-bit number; the message below repeats this
    // limit as 32767.
    const int enBuyuk = std::numeric_limits<qint16>::max();
    if (k.onekHane < 0 || k.onekHane > enBuyuk || k.numaraHane < 0 || k.numaraHane > enBuyuk)
        return Red(u"GSM hane sayıları 0 ile 32767 arasında olmalıdır!"_s, u"DİKKAT"_s,
                   u"txtGSMCodeDigitCount"_s);

    const qint64 kurumKod = qint64(Val(k.kurumKod.trimmed()));
    const QString hata = u"Bilgiler kaydedilemedi: "_s;
    // The common database holds the records; it is committed first. The exam database's copy of
    // the institution follows it (exam activation writes that copy again from the common one).
    const QString rutin = u"frmSabitBilgiler.SabitleriKaydet"_s;
    // Starts as a full success, with `ok` and `kaydedildi` both true; the failing branches below
    // take back what did not happen.
    Sonuc sonuc{true, {}, {}, {}, true};
    bool kaydedildi = false;
    // DegisenleriYaz does the comparing and is handed the rest: the screen's values, the
    // transaction, a reader for the file's present values and a writer for the chosen cells.
    if (anlik) {
        sonuc.kayit = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, Degerler(k, kurumID, sinavID),
            [&](const std::function<bool()> &adim) { return db.write(adim); },
            [&](AyarKaydi::Hucreler &d) {
                // Kept in the result as well as compared, so the caller gets the file's records
                // and the exam copy below can use them.
                sonuc.dosyada = Yukle(db, yil, kurumID, sinavID);
                if (sonuc.dosyada)
                    d = Degerler(*sonuc.dosyada, kurumID, sinavID);
                // A missing record and a failed query both leave `dosyada` empty; db.ok() is what
                // separates them.
                return db.ok();
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
                // One UPDATE for each cell. The first failure answers false to the transaction
                // step, so the rest are not tried.
                for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                    const AyarKaydi::Anahtar &a = it.key();
                    QVariantList p{YazimDegeri(a.sutun, it.value()), a.satir};
                    QString kosul = a.tablo == u"Sinavlar" ? u"SinavID = ?"_s : u"KurumID = ?"_s;
                    // The year's record needs both keys: by KurumID alone, the update would reach
                    // the institution's rows of other years. The year is appended last, matching
                    // the order of the placeholders.
                    if (a.tablo == u"SabitBilgiler") {
                        kosul += u" AND Yil = ?"_s;
                        p.append(QString::number(yil));
                    }
                    // Table and column names cannot be bound as parameters, so they are joined
                    // into the text; Degerler builds its keys from fixed names.
                    if (!db.exec(u"UPDATE "_s + a.tablo + u" SET "_s + a.sutun + u" = ? WHERE "_s + kosul, p))
                        return false;
                }
                return true;
            });
        // A conflict leaves here, before the exam database is touched, and carries no message: the
        // caller has to look at `kayit`.
        if (sonuc.kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti) {
            sonuc.ok = false;
            sonuc.kaydedildi = false;
            return sonuc;
        }
        kaydedildi = sonuc.kayit.yazildi();
    } else {
        // The && chain stops at the first failing statement and hands false to db.write, so the
        // later records are not attempted.
        kaydedildi = db.write([&] {
            return db.exec(u"UPDATE Kurumlar SET KurumKod = ?, KurumAd = ?, IlceID = ? WHERE KurumID = ?"_s,
                           {kurumKod, k.kurumAd, k.ilceID, kurumID})
                   && db.exec(
                       u"UPDATE SabitBilgiler SET Mudur = ?, MudurYardimci = ?, Adres = ?, SMS_User = ?, "
                       "SMS_Password = ?, Ulke_Kodu = ?, GSM_Prefix = ?, GSM_Number = ?, SMS_Paket = ? "
                       "WHERE KurumID = ? AND Yil = ?"_s,
                       {k.mudur.trimmed(), k.mudurYardimci.trimmed(), k.adres.trimmed(), k.smsKullaniciKaydi,
                        k.smsSifreKaydi, k.ulkeKodu, k.onekHane, k.numaraHane, k.paket, kurumID,
                        QString::number(yil)})
                   && db.exec(u"UPDATE Sinavlar SET SinavKod = ?, SinavAd = ?, SinavTarih = ?, SinavTuru = ? "
                              "WHERE SinavID = ?"_s,
                              {kodMetni, k.sinavAd.trimmed(), tarih, k.sinavTuru, sinavID});
        });
    }
    if (!kaydedildi) {
        sonuc.ok = false;
        sonuc.kaydedildi = false;
        sonuc.mesaj = hata + Genel_Ayarlar::VeritabaniHatasi(db, rutin);
        sonuc.baslik = u"DİKKAT"_s;
        return sonuc;
    }
    // The copy is the institution as the common database now holds it.
    const Kayit &kurum = anlik && sonuc.dosyada ? *sonuc.dosyada : k;
    // A null `sinavDb` skips the copy and leaves the result a success. Here the code is bound as
    // text, whereas the common database gets it as a number.
    if (sinavDb
        && !sinavDb->exec(u"UPDATE Kurumlar SET IlceID = ?, KurumKod = ?, KurumAd = ? WHERE KurumID = ?"_s,
                          {kurum.ilceID, QString::number(qint64(Val(kurum.kurumKod.trimmed()))),
                           kurum.kurumAd.trimmed(), kurumID})) {
        // `kaydedildi` stays true, because the common database has already committed and is not
        // undone by a failed copy.
        sonuc.ok = false;
        sonuc.mesaj = u"Bilgiler kaydedildi, ancak sınavın veritabanına yazılamadı: "_s
                      + Genel_Ayarlar::VeritabaniHatasi(*sinavDb, rutin);
        sonuc.baslik = u"DİKKAT"_s;
    }
    return sonuc;
}

// Both sides of a comparison pass through here, so differences of form alone vanish: "007" and "7"
// give the same code, and outer spaces are dropped from the trimmed fields. The province has no
// cell, since it follows from the district. A cell added here also needs its column in YazimDegeri
// if it is not text.
AyarKaydi::Hucreler Degerler(const Kayit &k, int kurumID, int sinavID)
{
    const QString kurum = u"Kurumlar"_s;
    const QString sabit = u"SabitBilgiler"_s;
    const QString sinav = u"Sinavlar"_s;
    const QDate tarih = parseDate(k.sinavTarih);
    return {{{kurum, kurumID, u"KurumKod"_s}, QString::number(qint64(Val(k.kurumKod.trimmed())))},
            {{kurum, kurumID, u"KurumAd"_s}, k.kurumAd},
            {{kurum, kurumID, u"IlceID"_s}, QString::number(k.ilceID)},
            {{sabit, kurumID, u"Mudur"_s}, k.mudur.trimmed()},
            {{sabit, kurumID, u"MudurYardimci"_s}, k.mudurYardimci.trimmed()},
            {{sabit, kurumID, u"Adres"_s}, k.adres.trimmed()},
            {{sabit, kurumID, u"SMS_User"_s}, k.smsKullaniciKaydi},
            {{sabit, kurumID, u"SMS_Password"_s}, k.smsSifreKaydi},
            {{sabit, kurumID, u"Ulke_Kodu"_s}, k.ulkeKodu},
            {{sabit, kurumID, u"GSM_Prefix"_s}, QString::number(k.onekHane)},
            {{sabit, kurumID, u"GSM_Number"_s}, QString::number(k.numaraHane)},
            {{sabit, kurumID, u"SMS_Paket"_s}, QString::number(k.paket)},
            {{sinav, sinavID, u"SinavKod"_s}, QString::number(qint64(Val(k.sinavKod.trimmed())))},
            {{sinav, sinavID, u"SinavAd"_s}, k.sinavAd.trimmed()},
            {{sinav, sinavID, u"SinavTarih"_s}, tarih.isValid() ? tarih.toString(Qt::ISODate) : k.sinavTarih},
            {{sinav, sinavID, u"SinavTuru"_s}, QString::number(k.sinavTuru)}};
}

QString SmsPanelAdresi()
{
    const QString ini = QDir(gProgramYolu).filePath(u"Ayarlar.ini"_s);
    QString adres = GenelModule::IniOkuYaz(u"GET"_s, ini, u"SMS"_s, u"PanelAdresi"_s).trimmed();
    // A missing and a blank entry are treated alike. The result of the write is not looked at, so
    // the standard address is returned even if the file could not be changed.
    if (adres.isEmpty()) {
        adres = u"https://sms.korven.com.tr/panel"_s;
        GenelModule::IniOkuYaz(u"WRITE"_s, ini, u"SMS"_s, u"PanelAdresi"_s, adres);
    }
    return adres;
}

bool WebAdresiMi(const QString &adres)
{
    // Strict parsing leaves malformed text invalid instead of mending it, as the tolerant mode
    // would.
    const QUrl url(adres.trimmed(), QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    return url.isValid() && (sema == u"http" || sema == u"https") && !url.host().isEmpty();
}

} // namespace SabitBilgilerKayit
