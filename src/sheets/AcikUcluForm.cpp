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
    const int n = metin.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

int formIDBul(Db &db, const QString &formAdi)
{
    const QVariant id =
        db.scalar(u"SELECT FormID FROM FormlarAU WHERE FormAdi = ? ORDER BY rowid LIMIT 1"_s, {formAdi});
    return INFRA::N_TVAL(id).toInt();
}

} // namespace

QStringList AlanAdlari(Db &db)
{
    const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
    return adlar ? adlar->Sunulanlar() : QStringList();
}

QList<Bolge> FormuYukle(Db &db, const QString &formAdi)
{
    QList<Bolge> bolgeler;
    const int id = formIDBul(db, formAdi);
    if (id == 0)
        return bolgeler;
    db.forEach(
        u"SELECT DersAd, AlanBaslama, AlanBitis FROM AcikUcluSorular WHERE FormID = ? ORDER BY rowid"_s, {id},
        [&](const DbRow &r) {
            bolgeler.append({INFRA::N_NULL(r[0]), INFRA::N_NULL(r[1]), INFRA::N_NULL(r[2])});
            return true;
        });
    return bolgeler;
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
    const qint64 n = bit - bas + 1;
    return n > 0 ? QString::number(n) : u"0"_s;
}

KayitSonucu Kaydet(Db &db, const QString &formAdi, const QList<Bolge> &bolgeler)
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

    int formID = 0;
    const bool yazildi = db.write([&]() -> bool {
        formID = formIDBul(db, formAdi);
        if (!db.ok())
            return false;
        if (formID == 0) {
            // The highest id + 1: forms copied from another exam may leave gaps.
            formID = INFRA::N_TVAL(db.scalar(u"SELECT MAX(FormID) FROM FormlarAU"_s)).toInt() + 1;
            if (!db.ok()
                || !db.exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (?, ?)"_s, {formID, formAdi}))
                return false;
        }
        if (!db.exec(u"DELETE FROM AcikUcluSorular WHERE FormID = ?"_s, {formID}))
            return false;
        const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
        if (!adlar)
            return false;
        for (const Yazilacak &y : yazilacak) {
            const int dersID = DersIDBul(db, y.ad, *adlar);
            if (!db.ok())
                return false;
            if (!db.exec(u"INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) "
                         "VALUES (?, ?, ?, ?, ?)"_s,
                         {dersID, formID, y.ad, y.bas, y.bit}))
                return false;
        }
        return true;
    });
    if (!yazildi) {
        sonuc.veriHatasi = db.lastError().isEmpty() ? u"Kayıt yapılamadı."_s : db.lastError();
        return sonuc;
    }
    sonuc.tamam = true;
    sonuc.formID = formID;
    return sonuc;
}

} // namespace AcikUcluForm
