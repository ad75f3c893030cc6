/*
 * Prepares the texts of the YGS and LYS form cards: the card kind, the average nets of the exam
 * and the student's scores in earlier exams. A card is first filled by KarneDurumu, then
 * matbuKartiTamamla adds the FldOnce fields to the same map. For these the student is looked up in
 * the databases of earlier exams, newest first, until enough usable ones are found. That search
 * depends on the global common database, year, exam id and exam date, which must be set
 * beforehand. The averages do not depend on a student and are asked for separately.
 */
#include "cards/KarneMatbu.h"

#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/OgrenciEsleme.h"
#include "core/KorvenModule.h"
#include "cards/KarneLYS.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Karne {

namespace {

const QString kSatirSonu = u"\r\n"_s;

QString ad(const QString &kok, int n)
{
    return kok + QString::number(n);
}

// A date of the common database: "yyyy-MM-dd" (with or without a time) or "dd.MM.yyyy".
QDate tarihOku(const QVariant &v)
{
    // The value may arrive typed or as text. Of a text the first ten characters are tried as an
    // ISO date, so "2015-03-07 10:00" still reads as 7 March; otherwise the whole text goes to
    // parseDate.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = INFRA::N_NULL(v);
    const QDate iso = QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
    return iso.isValid() ? iso : parseDate(t);
}

// The score of a type in an exam database: its text when it is a number, else empty.
QString puanMetni(Db &db, int ogrenciId, int puanTipi)
{
    const QVariant p =
        db.scalar(u"SELECT Puan FROM Puanlar WHERE OgrenciID = ? AND PuanTipID = ? AND "_s
                      + SonucDurumu::GuncelKosulu(u"Puanlar.OgrenciID"_s) + u" ORDER BY rowid"_s,
                  {ogrenciId, puanTipi});
    const QString t = INFRA::N_NULL(p);
    return IsNumeric(t) ? t : QString();
}

} // namespace

// Sets what the two forms share, then what differs. The topic limits divide evenly over the three
// sub-blocks of konuBloklari: 180 rows make 60 each and 153 make 51 each.
KarneTuru matbuKarneTuru(MatbuTur tur)
{
    KarneTuru t;
    t.iptal = IptalKurali::AralikIcinde;
    t.konuTablosu = true;
    t.konuEtiketi = KonuEtiketi::DersKodu;
    t.konuSiniri = KonuSiniri::Kalici;
    if (tur == MatbuTur::YGS) {
        t.sutunlar = ygsAnaDersSutunlari();
        t.puanTipleri = ygsPuanTipleri();
        t.enFazlaKonu = 180;
        t.konuNetiYuvarlanir = true;
        t.netToplamiYuvarlanir = true;
    } else {
        t.sutunlar = lysTestSutunlari();
        t.puanTipleri = lysPuanTipleri();
        // Type 18 is the last in the list, so removing it leaves the field numbers of the others
        // unchanged: type 7 is still number 1 and type 17 number 11.
        t.puanTipleri.removeAll(18); // DIL-3 has no box on this form
        t.enFazlaKonu = 153;
        t.konuNetiYuvarlanir = false;
        t.netToplamiYuvarlanir = false;
    }
    return t;
}

// The value is compared with Sinavlar.SinavTuru when earlier exams are listed, so a YGS card finds
// only exams stored with 1 and an LYS card those with 2.
int matbuSinavTuru(MatbuTur tur)
{
    return tur == MatbuTur::YGS ? 1 : 2;
}

AlanMetinleri ortalamaAlanlari(Db &db, const KarneYapisi &yapi)
{
    AlanMetinleri f;
    double toplam = 0;
    for (int c = 0; c < yapi.sutunlar.size(); ++c) {
        // A subject that is not in the exam gets an empty cell rather than 0.00 and adds nothing
        // to the total.
        if (!yapi.sutunlar[c].sinavda) {
            f.insert(ad(u"FldOrta"_s, c + 1), {});
            continue;
        }
        const QVariant orta = db.scalar(u"SELECT AVG(Net) AS Orta FROM Cevaplar WHERE DersID = ? AND "_s
                                            + SonucDurumu::GuncelKosulu(u"Cevaplar.OgrenciID"_s),
                                        {yapi.sutunlar[c].dersId});
        // A failed read, or an average that is not a number, counts as 0 and prints as 0.00.
        const QString t = db.ok() ? INFRA::N_NULL(orta) : QString();
        const double o = IsNumeric(t) ? roundDecimal(CDbl(t), 2) : 0.0;
        // The rounded averages are summed, so the total agrees with the printed cells: 10.004 and
        // 5.004 print as 10.00 and 5.00 with total 15.00, where the unrounded sum would give
        // 15.01.
        toplam += o;
        f.insert(ad(u"FldOrta"_s, c + 1), Format(o, u"0.00"));
    }
    f.insert(u"FldOrtaT"_s, Format(toplam, u"0.00"));
    return f;
}

QList<OncekiSinav> oncekiSinavlar(Db &ana, int yil, int sinavTuru, int haricSinavId, const QDate &tarih)
{
    QList<OncekiSinav> list;
    ana.forEach(
        u"SELECT S.SinavID, S.SinavTarih, S.SinavKod, S.SinavAd FROM Sinavlar S INNER JOIN SabitBilgiler "
        "SB ON S.SabitID = SB.SabitID WHERE S.SinavID <> ? AND S.SinavTuru = ? AND SB.Yil = ?"_s,
        {haricSinavId, sinavTuru, QString::number(yil)}, [&](const DbRow &r) {
            const QDate d = tarihOku(r.value(1));
            // Dates are compared here and not in the query because their stored form varies. An
            // exam of the same day still counts as earlier; an unreadable date drops the exam, and
            // an invalid tarih leaves the list empty.
            if (d.isValid() && tarih.isValid() && d <= tarih)
                list.append({CInt(Val(INFRA::N_NULL(r.value(0)))), d,
                             INFRA::N_NULL(r.value(2)) + u" - "_s + INFRA::N_NULL(r.value(3)) + u" ("_s
                                 + formatDate(d) + u')'});
            return true;
        });
    // Newest first, and on the same date the higher id first, so the order does not depend on how
    // the rows were read.
    std::stable_sort(list.begin(), list.end(), [](const OncekiSinav &a, const OncekiSinav &b) {
        return a.tarih != b.tarih ? a.tarih > b.tarih : a.sinavId > b.sinavId;
    });
    return list;
}

// The identity is cleared first, so on false the caller holds an empty one and not the previous
// student's.
bool ogrenciKimligi(Db &db, int ogrenciId, OgrenciKimligi &kimlik)
{
    kimlik = {};
    const DbRows rows =
        db.query(u"SELECT TCKimlikNo, Numara, Ad, Soyad FROM Ogrenciler WHERE OgrenciID = ?"_s, {ogrenciId});
    if (rows.isEmpty())
        return false;
    const DbRow &r = rows.front();
    kimlik.tcKimlikNo = INFRA::N_NULL(r.value(0));
    // An empty number becomes an invalid QVariant, so the matching receives no number instead of
    // an empty text.
    kimlik.numara = INFRA::N_NULL(r.value(1)).isEmpty() ? QVariant() : r.value(1);
    kimlik.ad = INFRA::N_NULL(r.value(2), true).toString();
    kimlik.soyad = INFRA::N_NULL(r.value(3), true).toString();
    return true;
}

namespace {

OgrenciEsleme::Ogrenci eslemeOgrencisi(const OgrenciKimligi &kimlik)
{
    return {kimlik.numara, kimlik.ad, kimlik.soyad, kimlik.tcKimlikNo};
}

} // namespace

// Returns 0 when the matching yields no student; callers treat an id of 0 or below as not found.
int ogrenciBul(Db &db, const OgrenciKimligi &kimlik)
{
    return OgrenciEsleme::Bul(db, eslemeOgrencisi(kimlik), OgrenciEsleme::Kural::TCKimlik).value_or(0);
}

// Passes every earlier exam whose database opens to the reading, without the limit that applies to
// a card's lines. With no common database the reading comes back as constructed.
DigerSinavlar::Okuma oncekiSinavDurumu(MatbuTur tur)
{
    DigerSinavlar::Okuma okuma;
    if (!gAnaVeritabani)
        return okuma;
    for (const OncekiSinav &s :
         oncekiSinavlar(*gAnaVeritabani, gYil, matbuSinavTuru(tur), gSinavID, gSinavTarih))
        if (std::unique_ptr<Db> db = KorvenModule::SinavMDBOku(s.sinavId, gYil))
            okuma.Oku(*db, gYil, s.sinavId, s.ad);
    return okuma;
}

// Collects one text per score type, with a line for each earlier exam used. The caller's okuma
// takes part in the reading when given; otherwise a local one serves this call alone.
AlanMetinleri oncekiSinavAlanlari(MatbuTur tur, const OgrenciKimligi &kimlik, const QList<int> &puanTipleri,
                                  DigerSinavlar::Okuma *okuma)
{
    DigerSinavlar::Okuma kendi;
    DigerSinavlar::Okuma &okunan = okuma ? *okuma : kendi;
    QStringList metinler(puanTipleri.size());
    if (gAnaVeritabani) {
        int bulunan = 0;
        for (const OncekiSinav &s :
             oncekiSinavlar(*gAnaVeritabani, gYil, matbuSinavTuru(tur), gSinavID, gSinavTarih)) {
            std::unique_ptr<Db> db = KorvenModule::SinavMDBOku(s.sinavId, gYil);
            if (!db)
                continue;
            // An exam not scored or with old results, or one where the student's sheet changed
            // since its scoring, takes no line: the next earlier exam does.
            if (okunan.Oku(*db, gYil, s.sinavId, s.ad) != DigerSinavlar::Durum::Guncel)
                continue;
            const int id = ogrenciBul(*db, kimlik);
            if (id <= 0 || !SonucDurumu::Guncel(*db, id).value_or(false))
                continue;
            // Counts exams, not scores: an exam in which the student has current results uses up a
            // place even if some score type is missing there.
            ++bulunan;
            for (int k = 0; k < puanTipleri.size(); ++k) {
                const QString p = puanMetni(*db, id, puanTipleri[k]);
                if (p.isEmpty())
                    continue;
                QString giris = Format(CDbl(p), u"0.000");
                if (tur == MatbuTur::YGS)
                    giris += u"   ("_s + formatDate(s.tarih) + u')';
                // Scores of 312.5 and 298.25 from two exams become "312.500" and "298.250" on
                // separate lines of one field.
                metinler[k] = bulunan == 1 ? giris : metinler[k] + kSatirSonu + giris;
            }
            if (bulunan >= kEnFazlaOncekiSinav)
                break;
        }
    }
    AlanMetinleri f;
    // Every score type gets its field, empty when nothing was found, so the map always has an
    // entry for each box.
    for (int k = 0; k < puanTipleri.size(); ++k)
        f.insert(ad(u"FldOnce"_s, k + 1), metinler[k]);
    return f;
}

void matbuKartiTamamla(MatbuTur tur, const KarneDurumu &durum, int ogrenciId, AlanMetinleri &alanlar,
                       DigerSinavlar::Okuma *okuma)
{
    // Without a completed kur there may be no database to dereference below, so the fields are
    // left untouched.
    if (!durum.kurulu())
        return;
    const QList<int> &puanTipleri = durum.yapi().tur.puanTipleri;
    OgrenciKimligi kimlik;
    // A student whom another of this exam cannot be told from (the same identity number, or the
    // same number and names without one) has no earlier exams on his card: they might be the
    // other's.
    if (ogrenciKimligi(*durum.db(), ogrenciId, kimlik)
        && !OgrenciEsleme::Belirsiz(*durum.db(), eslemeOgrencisi(kimlik), OgrenciEsleme::Kural::TCKimlik)) {
        alanlar.insert(oncekiSinavAlanlari(tur, kimlik, puanTipleri, okuma));
    } else {
        // The fields are still written, as empty texts, when the identity cannot be read or is
        // ambiguous.
        for (int k = 0; k < puanTipleri.size(); ++k)
            alanlar.insert(ad(u"FldOnce"_s, k + 1), {});
    }
}

// Fills a whole card in one call, with a separate reading of the earlier exams each time. To share
// one reading between cards, call doldur and then matbuKartiTamamla with an okuma.
AlanMetinleri matbuKartDoldur(MatbuTur tur, KarneDurumu &durum, int ogrenciId, const SpreadModel &sinifGrid,
                              double yanlisDogruOrani)
{
    AlanMetinleri f = durum.doldur(ogrenciId, sinifGrid, yanlisDogruOrani);
    matbuKartiTamamla(tur, durum, ogrenciId, f);
    return f;
}

} // namespace Karne
