/*
 * Keeps the topics (Konular) of an exam's subjects: listing and searching them, saving one from
 * the entry window, adding one by name alone, deleting, and replacing them all with another
 * exam's. Codes pass through KonuKoduDuzenle before the entry save compares or stores them; names
 * are compared the Turkish way, so letter case makes no second topic. The add-by-name paths look
 * the name up first and take a new code from KonuKodBul only when it is not found. A copy from
 * another exam runs as one write on the target, after KonuAktarKontrol's checks and AktarSorusu's
 * question, which the caller has to put first.
 */
#include "definition/KonuIslemleri.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/INFRA.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace KonuIslemleri {

namespace {

// The value goes through text and double to int, so a fraction is cut off, not rounded.
int tamSayi(const QVariant &v)
{
    return int(CDbl(INFRA::N_TVAL(v).toString()));
}

// Letter case ignored the Turkish way (i/İ, ı/I).
bool basiEsit(const QString &metin, const QString &bas)
{
    // An empty `bas` passes this test and matches every text, so an empty prefix filters nothing
    // out.
    if (metin.size() < bas.size())
        return false;
    return turkishCompare(QStringView(metin).left(bas.size()), bas) == 0;
}

KonuSatir satir(const DbRow &r)
{
    return {tamSayi(r[u"KonuID"]), INFRA::N_NULL(r[u"KonuKod"]), INFRA::N_NULL(r[u"KonuAd"])};
}

} // namespace

// The label is name, hyphen, code ("Matematik-MAT"); DersKoduMetinden takes the code back out of
// it, so the two must change together. The inner join leaves out a subject whose test is not of
// this exam type.
QList<DersSecenek> KonuDersleri(Db &db, int sinavTuru)
{
    QList<DersSecenek> list;
    const DbRows rows = db.query(
        u"SELECT d.DersID, d.DersKod, d.DersAd FROM Testler t INNER JOIN Dersler d ON t.TestID = d.TestID"
        " WHERE t.SinavTuru = ? ORDER BY d.DersID"_s,
        {sinavTuru});
    for (const DbRow &r : rows) {
        const QString kod = INFRA::N_NULL(r[u"DersKod"]);
        list.append({tamSayi(r[u"DersID"]), kod, INFRA::N_NULL(r[u"DersAd"]) + u'-' + kod});
    }
    return list;
}

QString DersKoduMetinden(const QString &metin)
{
    // The last hyphen is the one KonuDersleri put in, so a name with hyphens of its own still
    // works: "Fen-Teknoloji-FEN" gives "FEN". A text without a hyphen gives "", which KonulariOku
    // takes as no filter on the code.
    const qsizetype i = metin.lastIndexOf(u'-');
    return i < 0 ? QString() : metin.mid(i + 1);
}

QList<KonuSatir> KonulariOku(Db &db, int dersID, const QString &dersKod)
{
    QList<KonuSatir> list;
    const DbRows rows = db.query(u"SELECT KonuID, KonuKod, KonuAd FROM Konular WHERE DersID = ?"_s, {dersID});
    for (const DbRow &r : rows) {
        KonuSatir k = satir(r);
        // The prefix is tested here and not in the SQL so that i/İ and ı/I match the Turkish way;
        // a topic of the subject whose code does not begin with `dersKod` is left out.
        if (basiEsit(k.konuKod, dersKod))
            list.append(k);
    }
    return list;
}

bool KonuSil(Db &db, int konuID)
{
    // A number that no row has deletes nothing and is not an error.
    return db.exec(u"DELETE FROM Konular WHERE KonuID = ?"_s, {konuID});
}

bool DersKonulariniSil(Db &db, int dersID)
{
    return db.exec(u"DELETE FROM Konular WHERE DersID = ?"_s, {dersID});
}

QString SilinemediMesaji(const Db &db, const QString &yordam, bool tumu)
{
    return (tumu ? u"Konular silinemedi!"_s : u"Konu silinemedi!"_s) + u"\r\n"_s
           + Genel_Ayarlar::VeritabaniHatasi(db, yordam);
}

// The stored form of a topic code: ends trimmed, apostrophe turned into a backquote, Turkish upper
// case, so " a'1 " becomes "A`1". A lookup by code has to use this form too, or it misses the
// stored row.
QString KonuKoduDuzenle(const QString &kod)
{
    QString k = kod.trimmed();
    k.replace(u'\'', u'`');
    return INFRA::TurkceBuyukHarf(k);
}

// `id` is the topic being edited and does not clash with itself; with 0, for a new topic, a row
// found under another number is a clash.
bool KonuKoduVarmi(Db &db, const QString &kod, int dersID, int id)
{
    const QVariant bulunan = db.scalar(
        u"SELECT KonuID FROM Konular WHERE KonuKod = ? COLLATE TURKISH AND DersID = ? ORDER BY KonuID"_s,
        {KonuKoduDuzenle(kod), dersID});
    return bulunan.isValid() && tamSayi(bulunan) != id;
}

bool KonuAdiVarmi(Db &db, const QString &ad, int dersID, int id)
{
    // Any row of the subject with that name other than the topic itself is a clash.
    const QVariant bulunan = db.scalar(
        u"SELECT KonuID FROM Konular WHERE KonuAd = ? COLLATE TURKISH AND DersID = ? AND KonuID <> ?"_s,
        {ad.trimmed(), dersID, id});
    return bulunan.isValid();
}

// The save passes both the typed and the stored values through here, so a difference only in the
// code's letter case or in outer spaces is no change: "mat1 " and "MAT1" are the same cell value.
AyarKaydi::Hucreler KonuDegerleri(int id, const QString &kod, const QString &ad)
{
    return {{{u"Konular"_s, id, u"KonuKod"_s}, KonuKoduDuzenle(kod)},
            {{u"Konular"_s, id, u"KonuAd"_s}, ad.trimmed()}};
}

// Refusals come in a fixed order: empty code, empty name, code taken, name taken; the first one
// found is returned and nothing is written. With `anlik` (what the window was filled with) an
// existing topic has only its changed cells written, and a clash with another desk's change gives
// Cakisti. Without it the whole row is written, the subject included.
GirisSonuc KonuGirisKaydet(Db &db, int dersID, int &id, const QString &kod, const QString &ad,
                           const AyarKaydi::HucreAnlik *anlik, AyarKaydi::HucreKaydi *kayit)
{
    if (kod.trimmed().isEmpty())
        return GirisSonuc::KodBos;
    if (ad.trimmed().isEmpty())
        return GirisSonuc::AdBos;
    if (KonuKoduVarmi(db, kod, dersID, id))
        return GirisSonuc::KodVar;
    if (KonuAdiVarmi(db, ad, dersID, id))
        return GirisSonuc::AdVar;

    const QString yeniKod = KonuKoduDuzenle(kod);
    const QString yeniAd = ad.trimmed();
    // A topic deleted since it was opened counts as new: its old number is dropped and the row is
    // inserted again under a fresh one.
    const bool var = id != 0 && db.scalar(u"SELECT KonuID FROM Konular WHERE KonuID = ?"_s, {id}).isValid();
    if (var && anlik) {
        const AyarKaydi::HucreKaydi k = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, KonuDegerleri(id, kod, ad),
            [&](const std::function<bool()> &adim) { return db.write(adim); },
            [&](AyarKaydi::Hucreler &d) {
                const DbRows r = db.query(u"SELECT KonuKod, KonuAd FROM Konular WHERE KonuID = ?"_s, {id});
                if (!r.isEmpty())
                    d = KonuDegerleri(id, INFRA::N_NULL(r.first()[0]), INFRA::N_NULL(r.first()[1]));
                return db.ok();
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) {
                for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
                    // A column name cannot be bound as a parameter, so it is joined into the text;
                    // it comes from the keys KonuDegerleri builds, KonuKod or KonuAd.
                    if (!db.exec(u"UPDATE Konular SET "_s + it.key().sutun + u" = ? WHERE KonuID = ?"_s,
                                 {it.value(), id}))
                        return false;
                }
                return true;
            });
        // Filled on this path only; after any other result the caller's `kayit` is as it was
        // passed in.
        if (kayit)
            *kayit = k;
        return k.yazildi()                                        ? GirisSonuc::Tamam
               : k.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti ? GirisSonuc::Cakisti
                                                                  : GirisSonuc::Hata;
    }
    if (var) {
        if (!db.exec(u"UPDATE Konular SET DersID = ?, KonuKod = ?, KonuAd = ? WHERE KonuID = ?"_s,
                     {dersID, yeniKod, yeniAd, id}))
            return GirisSonuc::Hata;
        return GirisSonuc::Tamam;
    }
    if (!db.exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"_s,
                 {dersID, yeniKod, yeniAd}))
        return GirisSonuc::Hata;
    // The caller's `id` now names the new row, so saving again from the same window updates it
    // instead of adding a second.
    id = int(db.lastInsertId());
    return GirisSonuc::Tamam;
}

QString GirisMesaji(GirisSonuc sonuc, const QString &kod, const QString &ad)
{
    switch (sonuc) {
    case GirisSonuc::KodBos: return u"Lütfen Konu Kodunu giriniz!"_s;
    case GirisSonuc::AdBos: return u"Lütfen Konu Adını giriniz!"_s;
    case GirisSonuc::KodVar:
        return kod + u" Konu Kodu Daha Önce Girilmiştir. Lütfen Konu Kodunu Tekrar Giriniz!"_s;
    case GirisSonuc::AdVar:
        return ad + u" Konu Adı Daha Önce Girilmiştir. Lütfen Konu Adını Tekrar Giriniz!"_s;
    case GirisSonuc::Hata: return u"Konu kaydedilemedi!"_s;
    case GirisSonuc::Tamam:
    // A clash gets no text here; the caller has to word it from the `kayit` that KonuGirisKaydet
    // filled.
    case GirisSonuc::Cakisti: break;
    }
    return {};
}

// The number is tested before the file, so 0 or the active exam's own number is answered without
// looking at the disk. Copying an exam onto itself has to be stopped here, since KonuAktar does
// not compare the two.
AktarSonuc KonuAktarKontrol(int kaynakSinavID, int aktifSinavID, const QString &kaynakYol)
{
    if (kaynakSinavID == 0)
        return AktarSonuc::NumaraYok;
    if (kaynakSinavID == aktifSinavID)
        return AktarSonuc::AktifSinav;
    if (!QFileInfo(kaynakYol).isFile())
        return AktarSonuc::KaynakYok;
    return AktarSonuc::Tamam;
}

bool KonuAktar(Db &hedef, Db &kaynak)
{
    // The source is read in full before the target is touched, so a failed read leaves the
    // target's topics alone. A source that reads well but has no topics still empties the target.
    const DbRows rows =
        kaynak.query(u"SELECT KonuID, DersID, KonuKod, KonuAd FROM Konular ORDER BY KonuID"_s);
    if (!kaynak.ok())
        return false;
    return hedef.write([&] {
        if (!hedef.exec(u"DELETE FROM Konular"_s))
            return false;
        for (const DbRow &r : rows) {
            // KonuID is written explicitly, so each topic keeps the number it has in the source
            // exam.
            if (!hedef.exec(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES (?, ?, ?, ?)"_s,
                            {tamSayi(r[u"KonuID"]), tamSayi(r[u"DersID"]), INFRA::N_NULL(r[u"KonuKod"]),
                             INFRA::N_NULL(r[u"KonuAd"])}))
                return false;
        }
        return true;
    });
}

QString AktarMesaji(AktarSonuc sonuc, int kaynakSinavID)
{
    switch (sonuc) {
    case AktarSonuc::AktifSinav:
        return u"Konuları alınacak sınav aktif sınavın kendisidir. Lütfen başka bir sınav numarası giriniz!"_s;
    case AktarSonuc::KaynakYok:
        return QString::number(kaynakSinavID)
               + u" numaralı sınavın veritabanı bulunamadı. Lütfen sınav numarasını kontrol ediniz!"_s;
    case AktarSonuc::KaynakAcilamadi:
        return QString::number(kaynakSinavID) + u" numaralı sınavın veritabanı açılamadı!"_s;
    case AktarSonuc::Hata: return u"Konular aktarılamadı. Aktif sınavın konuları değiştirilmedi!"_s;
    case AktarSonuc::Tamam:
    case AktarSonuc::NumaraYok: break;
    }
    return {};
}

QString AktarSorusu(int kaynakSinavID)
{
    return u"Aktif sınavın tüm konuları silinecek ve yerine "_s + QString::number(kaynakSinavID)
           + u" numaralı sınavın konuları aktarılacaktır. Devam etmek istiyor musunuz?"_s;
}

// `konuID` is set only when a topic is found. False also comes back when the rows could not be
// read, so a caller about to insert must ask db.ok() first.
bool KonuVarmiAd(Db &db, const QString &konuAd, int dersID, int &konuID)
{
    const QString aranan = INFRA::TurkceBuyukHarf(konuAd);
    const DbRows rows = db.query(u"SELECT KonuID, KonuAd FROM Konular WHERE DersID = ?"_s, {dersID});
    for (const DbRow &r : rows) {
        if (INFRA::TurkceBuyukHarf(INFRA::N_NULL(r[u"KonuAd"])) == aranan) {
            konuID = tamSayi(r[u"KonuID"]);
            return true;
        }
    }
    return false;
}

// Gives the subject's code followed by one more than the highest number in use after it. With
// "MAT" and topics MAT2, MAT12 and MAT7B the numbers read are 2, 12 and 7, giving "MAT13"; a
// subject without topics starts at "MAT1". Gaps are not filled.
QString KonuKodBul(Db &db, int dersID)
{
    const QVariant dersKod = db.scalar(u"SELECT DersKod FROM Dersler WHERE DersID = ?"_s, {dersID});
    if (!dersKod.isValid())
        return u"1"_s;
    const QString kod = INFRA::N_NULL(dersKod);
    const QString kodBuyuk = INFRA::TurkceBuyukHarf(kod);
    qint64 enBuyuk = 0;
    const DbRows rows = db.query(u"SELECT KonuKod FROM Konular WHERE DersID = ?"_s, {dersID});
    for (const DbRow &r : rows) {
        const QString konuKod = INFRA::N_NULL(r[u"KonuKod"]).toUpper();
        if (konuKod.left(kod.size()) != kodBuyuk)
            continue;
        qint64 sayi = 0;
        for (const QChar c : QStringView(konuKod).mid(kod.size())) {
            // Only ASCII digits count, because the value is worked out from the distance to '0';
            // isDigit alone would let other scripts' digits through.
            if (!c.isDigit() || c.unicode() > 127)
                break;
            sayi = sayi * 10 + (c.unicode() - u'0');
            // Stops a long run of digits before it can overflow the 64-bit sum.
            if (sayi > 1000000000)
                break;
        }
        enBuyuk = std::max(enBuyuk, sayi);
    }
    return QString(kod + QString::number(enBuyuk + 1)).left(10).trimmed();
}

// Finds or adds the topic and gives its number in `konuID`. An empty name is a success with 0,
// meaning no topic; false means the insert failed, with `konuID` still 0.
bool KonuKaydet(Db &db, int dersID, const QString &konuAd, int &konuID)
{
    konuID = 0;
    if (konuAd.isEmpty())
        return true;
    const QVariant bulunan = db.scalar(
        u"SELECT KonuID FROM Konular WHERE DersID = ? AND KonuAd = ? COLLATE TURKISH ORDER BY KonuID"_s,
        {dersID, konuAd});
    if (bulunan.isValid()) {
        konuID = tamSayi(bulunan);
        return true;
    }
    const QString kod = KonuKodBul(db, dersID);
    if (!db.exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"_s, {dersID, kod, konuAd}))
        return false;
    konuID = int(db.lastInsertId());
    return true;
}

QList<KonuSatir> DersKonulari(Db &db, int dersID)
{
    QList<KonuSatir> list;
    // KonuID settles the order of equal names, so the list comes out the same on each call.
    const DbRows rows = db.query(
        u"SELECT KonuID, KonuKod, KonuAd FROM Konular WHERE DersID = ? ORDER BY KonuAd COLLATE TURKISH, KonuID"_s,
        {dersID});
    for (const DbRow &r : rows)
        list.append(satir(r));
    return list;
}

QList<KonuSatir> KonulariAra(Db &db, const QString &metin)
{
    QList<KonuSatir> list;
    const DbRows rows =
        db.query(u"SELECT KonuID, KonuKod, KonuAd FROM Konular ORDER BY KonuAd COLLATE TURKISH, KonuID"_s);
    for (const DbRow &r : rows) {
        // The name as stored (not trimmed) begins with the text as typed.
        const QString ad = r[u"KonuAd"].toString();
        if (basiEsit(ad, metin))
            list.append(satir(r));
    }
    return list;
}

// Unlike KonuKaydet, a name the subject already has is reported as Eklenmedi and its number is not
// handed back; an empty text gives the same answer.
SecimEkleSonuc SecimKonusuEkle(Db &db, int dersID, const QString &metin)
{
    const QString ad = INFRA::N_NULL(metin);
    if (ad.isEmpty())
        return SecimEkleSonuc::Eklenmedi;
    int konuID = 0;
    if (KonuVarmiAd(db, ad, dersID, konuID))
        return SecimEkleSonuc::Eklenmedi;
    // A name check or a code that could not be read would add a double or a wrong code.
    if (!db.ok())
        return SecimEkleSonuc::Hata;
    const QString kod = KonuKodBul(db, dersID);
    if (!db.ok())
        return SecimEkleSonuc::Hata;
    if (!db.exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"_s, {dersID, kod, ad}))
        return SecimEkleSonuc::Hata;
    return SecimEkleSonuc::Eklendi;
}

} // namespace KonuIslemleri
