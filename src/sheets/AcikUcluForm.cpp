/*
 * Loads the regions of an open-ended form, reduces each one to a single comparable string, and
 * stores the edited list in one write. Kaydet first checks each named row and collects it as
 * numbers, and touches the database only when all of them pass. With a snapshot, the strings of
 * BolgeDegerleri decide which regions are updated, deleted or added; without one, the form's rows
 * are replaced. Keys and value strings are built and read back here, so both directions must
 * change together.
 */
#include "sheets/AcikUcluForm.h"

#include "core/AcikUcluAlanlari.h"
#include "core/Db.h"
#include "core/INFRA.h"
#include "core/Schema.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace AcikUcluForm {

namespace {

// A whole number from 1 on, as typed (blanks around it allowed); none otherwise.
std::optional<int> konum(const QString &metin)
{
    bool ok = false;
    // toInt takes the whole text or nothing, so "12a", "4.5" and a number too large for int give
    // none, as do "0" and "-3".
    const int n = metin.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

// The first stored row wins when several forms bear the name. No match comes back as 0, and so can
// a failed read, so a caller that goes on to write must ask db.ok() too.
int formIDBul(Db &db, const QString &formAdi)
{
    const QVariant id =
        db.scalar(u"SELECT FormID FROM FormlarAU WHERE FormAdi = ? ORDER BY rowid LIMIT 1"_s, {formAdi});
    return INFRA::N_TVAL(id).toInt();
}

// The regions of form `formID` in stored order.
QList<Bolge> bolgelerOku(Db &db, int formID)
{
    QList<Bolge> bolgeler;
    db.forEach(u"SELECT DersAd, AlanBaslama, AlanBitis, BolgeID FROM AcikUcluSorular WHERE FormID = ? "
               "ORDER BY BolgeID"_s,
               {formID}, [&](const DbRow &r) {
                   bolgeler.append(
                       {INFRA::N_NULL(r[0]), INFRA::N_NULL(r[1]), INFRA::N_NULL(r[2]), r[3].toLongLong()});
                   return true;
               });
    return bolgeler;
}

const QString kTablo = u"AcikUcluSorular"_s;
const QString kSutun = u"Bolge"_s;
const QChar kAyrac(0x1F);

// The key of row `i` of the grid (BolgeDegerleri).
AyarKaydi::Anahtar anahtar(const QList<Bolge> &bolgeler, int i)
{
    const qint64 no = bolgeler.at(i).bolgeID;
    // i counts from 0, so an unsaved row without a number at index 2 gets -3, and the first row -1
    // rather than 0. The sign later tells a stored region (above 0) from a new one.
    return {kTablo, no != 0 ? no : -qint64(i + 1), kSutun};
}

// A start or end as the file stores it: the whole number typed, otherwise the text itself.
QString konumMetni(const QString &metin)
{
    // " 05 " and "5" both become "5", so retyping the same number differently does not count as a
    // change.
    const std::optional<int> n = konum(metin);
    return n ? QString::number(*n) : metin.trimmed();
}

} // namespace

QStringList AlanAdlari(Db &db)
{
    const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
    return adlar ? adlar->Sunulanlar() : QStringList();
}

QList<Bolge> FormuYukle(Db &db, const QString &formAdi)
{
    const int id = formIDBul(db, formAdi);
    return id == 0 ? QList<Bolge>() : bolgelerOku(db, id);
}

AyarKaydi::Hucreler BolgeDegerleri(const QList<Bolge> &bolgeler)
{
    AyarKaydi::Hucreler d;
    for (int i = 0; i < bolgeler.size(); ++i) {
        const Bolge &b = bolgeler.at(i);
        const bool kaldirildi = b.ad.trimmed().isEmpty();
        // An unsaved blank row has nothing to delete. It still counts in i, so skipping it does
        // not move the keys of the new rows below.
        if (kaldirildi && b.bolgeID <= 0)
            continue;
        d.insert(anahtar(bolgeler, i),
                 kaldirildi ? QString()
                            : b.ad + kAyrac + konumMetni(b.baslama) + kAyrac + konumMetni(b.bitis));
    }
    return d;
}

Bolge BolgeOf(qint64 bolgeID, const QString &deger)
{
    // value() answers an empty string for an absent part, so the empty value of a removed region
    // gives blank fields instead of reading past the list.
    const QStringList p = deger.split(kAyrac);
    return {p.value(0), p.value(1), p.value(2), bolgeID};
}

QString BolgeAdi(const QString &deger)
{
    return BolgeOf(0, deger).ad;
}

QString BolgeMetni(const QString &deger)
{
    if (deger.isEmpty())
        return u"(silinmiş)"_s;
    const Bolge b = BolgeOf(0, deger);
    return b.ad + u", "_s + b.baslama + u'-' + b.bitis;
}

int DersIDBul(Db &db, const QString &ad, const AcikUcluAlanlari::Adlar &adlar)
{
    if (const int ders = adlar.DersID(ad); ders != 0)
        return ders;
    return INFRA::N_TVAL(
               db.scalar(u"SELECT DersID FROM OptikFormAlanlar WHERE AlanAd = ? ORDER BY rowid LIMIT 1"_s,
                         {ad}))
        .toInt();
}

QString UzunlukMetni(const QString &baslama, const QString &bitis)
{
    const qint64 bas = qint64(INFRA::N_TVAL(baslama).toDouble());
    const qint64 bit = qint64(INFRA::N_TVAL(bitis).toDouble());
    // Both ends count: 5 to 12 gives 8, while 12 to 5 gives -6 and shows "0".
    const qint64 n = bit - bas + 1;
    return n > 0 ? QString::number(n) : u"0"_s;
}

KayitSonucu Kaydet(Db &db, const QString &formAdi, const QList<Bolge> &bolgeler,
                   const AyarKaydi::HucreAnlik *anlik)
{
    KayitSonucu sonuc;
    const int adGenislik = Schema::columnWidth(u"FormlarAU", u"FormAdi");
    const int alanGenislik = Schema::columnWidth(u"AcikUcluSorular", u"DersAd");
    if (formAdi.trimmed().isEmpty()) {
        sonuc.mesaj = u"Lütfen açık uçlu soru formunun adını yazınız."_s;
        return sonuc;
    }
    if (formAdi.size() > adGenislik) {
        sonuc.mesaj =
            u"Açık uçlu soru formunun adı en çok "_s + QString::number(adGenislik) + u" karakter olabilir."_s;
        return sonuc;
    }
    struct Yazilacak
    {
        QString ad;
        int bas;
        int bit;
    };
    QList<Yazilacak> yazilacak;
    for (int i = 0; i < bolgeler.size(); ++i) {
        const Bolge &b = bolgeler.at(i);
        if (b.ad.trimmed().isEmpty())
            continue;
        const QString satir = QString::number(i + 1) + u". satır ("_s + b.ad.trimmed() + u"): "_s;
        // The untrimmed name is measured because that is what gets stored.
        if (b.ad.size() > alanGenislik) {
            sonuc.mesaj =
                satir + u"alan adı en çok "_s + QString::number(alanGenislik) + u" karakter olabilir."_s;
            return sonuc;
        }
        const std::optional<int> bas = konum(b.baslama);
        const std::optional<int> bit = konum(b.bitis);
        if (!bas || !bit) {
            sonuc.mesaj = satir + u"başlangıç ve bitiş 1 ya da daha büyük bir tam sayı olmalıdır."_s;
            return sonuc;
        }
        if (*bit < *bas) {
            sonuc.mesaj = satir + u"bitiş başlangıçtan önce olamaz."_s;
            return sonuc;
        }
        yazilacak.append({b.ad, *bas, *bit});
    }

    // Set by formuHazirla inside the write and used by the steps below, so none of them may run
    // before it.
    int formID = 0;
    const auto formuHazirla = [&]() -> bool {
        formID = formIDBul(db, formAdi);
        // 0 means "no such form" but can also mean a failed read; without this check a failed read
        // would go on to add a second form of the same name.
        if (!db.ok())
            return false;
        if (formID == 0) {
            // The highest id + 1: forms copied from another exam may leave gaps.
            formID = INFRA::N_TVAL(db.scalar(u"SELECT MAX(FormID) FROM FormlarAU"_s)).toInt() + 1;
            if (!db.ok()
                || !db.exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (?, ?)"_s, {formID, formAdi}))
                return false;
        }
        return true;
    };
    // A new region as the grid holds it.
    const auto bolgeEkle = [&](const Yazilacak &y, const AcikUcluAlanlari::Adlar &adlar) {
        // 0 is a valid subject, so only db.ok() tells a failed lookup from a name without a
        // subject.
        const int dersID = DersIDBul(db, y.ad, adlar);
        return db.ok()
               && db.exec(u"INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                          "VALUES (?, ?, ?, ?, ?)"_s,
                          {dersID, formID, y.ad, y.bas, y.bit});
    };
    // A stored region takes what differs from the file's `onceki` (a new name with its subject).
    const auto bolgeGuncelle = [&](const Yazilacak &y, const Bolge &onceki, qint64 bolgeID,
                                   const AcikUcluAlanlari::Adlar &adlar) {
        // Placeholders are filled by position, so each column and its value must be added
        // together, and the two numbers of the WHERE clause come last. Changing only the end from
        // 12 to 14 gives SET AlanBitis = ? with 14, the region and the form.
        QStringList sutunlar;
        QVariantList degerler;
        if (y.ad != onceki.ad) {
            sutunlar << u"DersID = ?"_s << u"DersAd = ?"_s;
            degerler << DersIDBul(db, y.ad, adlar) << y.ad;
            if (!db.ok())
                return false;
        }
        if (QString::number(y.bas) != onceki.baslama) {
            sutunlar << u"AlanBaslama = ?"_s;
            degerler << y.bas;
        }
        if (QString::number(y.bit) != onceki.bitis) {
            sutunlar << u"AlanBitis = ?"_s;
            degerler << y.bit;
        }
        degerler << bolgeID << formID;
        // With no differing column there is nothing to write, and an empty SET list would not be
        // valid SQL.
        return sutunlar.isEmpty()
               || db.exec(u"UPDATE AcikUcluSorular SET "_s + sutunlar.join(u", "_s)
                              + u" WHERE BolgeID = ? AND FormID = ?"_s,
                          degerler);
    };

    bool yazildi = false;
    if (anlik) {
        const AyarKaydi::Hucreler ekran = BolgeDegerleri(bolgeler);
        sonuc.kayit = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, ekran,
            [&](const std::function<bool()> &adim) {
                // The form is found or made first, in the same write, because the callbacks below
                // work by formID and a failed save must not leave a new empty form behind.
                return db.write([&] { return formuHazirla() && adim(); });
            },
            [&](AyarKaydi::Hucreler &d) {
                // A region the screen holds and the file no longer does reads as removed.
                const QList<Bolge> dosyada = bolgelerOku(db, formID);
                if (!db.ok())
                    return false;
                d = BolgeDegerleri(dosyada);
                for (auto it = ekran.cbegin(); it != ekran.cend(); ++it)
                    if (it.key().satir > 0 && !d.contains(it.key()))
                        d.insert(it.key(), QString());
                return true;
            },
            [&](const AyarKaydi::Hucreler &degisen, const AyarKaydi::Hucreler &dosya) {
                const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
                if (!adlar)
                    return false;
                qsizetype sira = 0; // the rows that are stored, as `yazilacak` holds them
                for (int i = 0; i < bolgeler.size(); ++i) {
                    const Bolge &b = bolgeler.at(i);
                    const bool kaldirildi = b.ad.trimmed().isEmpty();
                    const AyarKaydi::Anahtar k = anahtar(bolgeler, i);
                    // Must run before the skip below, since unchanged rows have an entry in
                    // yazilacak too. With Türkçe, a blank row and Matematik, the third row has i =
                    // 2 and sira = 2, hence yazilacak.at(1).
                    if (!kaldirildi)
                        ++sira;
                    if (!degisen.contains(k))
                        continue;
                    if (kaldirildi) {
                        if (!db.exec(u"DELETE FROM AcikUcluSorular WHERE BolgeID = ? AND FormID = ?"_s,
                                     {b.bolgeID, formID}))
                            return false;
                    } else if (k.satir <= 0) {
                        if (!bolgeEkle(yazilacak.at(sira - 1), *adlar))
                            return false;
                    } else if (!dosya.value(k).isEmpty() // a region gone from the file is not made again
                               && !bolgeGuncelle(yazilacak.at(sira - 1), BolgeOf(k.satir, dosya.value(k)),
                                                 b.bolgeID, *adlar)) {
                        return false;
                    }
                }
                return true;
            });
        yazildi = sonuc.kayit.yazildi();
        if (sonuc.cakisti())
            return sonuc;
    } else {
        // The delete and the inserts share one write, so a failure at any row keeps the old
        // regions. Rows are added from top to bottom because reading goes by BolgeID.
        yazildi = db.write([&]() -> bool {
            if (!formuHazirla() || !db.exec(u"DELETE FROM AcikUcluSorular WHERE FormID = ?"_s, {formID}))
                return false;
            const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
            if (!adlar)
                return false;
            for (const Yazilacak &y : yazilacak)
                if (!bolgeEkle(y, *adlar))
                    return false;
            return true;
        });
    }
    if (!yazildi) {
        // When the engine gives no detail a general text stands in, since the caller would
        // otherwise get a failure with no reason at all.
        sonuc.veriHatasi = db.lastError().isEmpty() ? u"Kayıt yapılamadı."_s : db.lastError();
        return sonuc;
    }
    sonuc.tamam = true;
    sonuc.formID = formID;
    return sonuc;
}

} // namespace AcikUcluForm
