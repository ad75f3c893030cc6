/*
 * Loads, shows, saves and deletes exam students and their results. DersleriDoldur lays the
 * subjects out in a grid, CevaplariDoldur opens one of its rows against the key, and OgrenciKaydet
 * reads the same grid back when saving. For a stored student, KayitDegerleri and DosyaDegerleri
 * put the screen and the file under the same cell keys, so a save can write just the cells that
 * differ. Counts, nets, scores and ranks appear only while SonucDurumu calls them current. Reads
 * check the state of the Db right after a query, so no other call may come in between.
 */
#include "scoring/OgrenciIslemleri.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/FreedElsewhere.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "core/YgsSonucModule.h"
#include "core/SinifListesi.h"
#include "core/SonucDurumu.h"
#include "scoring/PuanHesabiModule.h"
#include "core/RunProgress.h"

#include <QColor>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace OgrenciIslemleri {

namespace {

const QColor kTestArka(244, 248, 255);
const QColor kTestYazi(0, 0, 255);
const QColor kKilitliArka(255, 255, 190);

QString metin(const QVariant &v)
{
    return INFRA::N_NULL(v);
}

double sayi(const QVariant &v)
{
    return PuanHesabiModule::SayiDegeri(v);
}

qint64 tamSayi(const QVariant &v)
{
    // The value passes through a double: a fraction is cut towards zero, and whole numbers are
    // exact only up to 2^53.
    return qint64(sayi(v));
}

// The booklet cell of a stored answer row, as the subject grid shows it and the save compares it.
QString kitapcikHarfi(const QVariant &kitapcik)
{
    // Booklet 1 becomes character 65, 'A', and 26 becomes 'Z'. The clamp keeps odd numbers within
    // one character: 40 also gives 'Z', and 0 or less gives '@'. CevaplariDoldur and the save turn
    // the letter back by subtracting 64.
    return QString(QChar(char16_t(64 + std::clamp<qint64>(tamSayi(kitapcik), 0, 26))));
}

} // namespace

// ---- Score types and the score list -------------------------------------------------------

QList<PuanTipi> PuanTipleri(Db &db, int sinavTuru, bool *ok)
{
    QList<PuanTipi> tipler;
    const DbRows satirlar = db.query(
        u"SELECT PuanTipID, PuanTipAd FROM PuanTipler WHERE SinavTuru = ? ORDER BY PuanTipID"_s, {sinavTuru});
    // Through ok the caller can tell a failed read from an exam type that simply has no score
    // types.
    if (ok)
        *ok = db.ok();
    for (const DbRow &s : satirlar)
        tipler.append({int(tamSayi(s.value(0))), metin(s.value(1))});
    return tipler;
}

// A score of exactly 0 gives an empty cell instead of a row of zeros.
QString PuanListesiMetni(double puan)
{
    return puan == 0.0 ? QString() : Format(puan, u"000.000");
}

// Returns false only when the query fails. A run the user stops still returns true, with the rows
// gathered up to then.
bool PuanListesi(Db &db, int puanTipId, QList<PuanListesiSatiri> &satirlar, RunProgress *progress)
{
    satirlar.clear();
    // The step stands from the reading on: a whole school's rows take a while before the first.
    if (progress)
        progress->begin(u"Öğrenciler Yüklenmesi"_s,
                        u"Öğrenciler yükleniyor. Lütfen işlemin bitmesini bekleyiniz."_s, 0);
    // The score type is tested in the join, not in WHERE, so students without such a score survive
    // the join with NULL scores. WHERE then keeps those who have this score or no score of any
    // type at all. A student scored only in type 2 is therefore left out of the list for type 1,
    // while one never scored is listed with empty cells.
    DbRows rows = db.query(
        u"SELECT O.Numara, O.Ad, O.Soyad, O.Sinif, O.Sube, O.Cinsiyet, O.TCKimlikNo, P.Puan, P.SiraSinif, "
        u"P.SiraKurum, "_s
            + SonucDurumu::GuncelKosulu(u"O.OgrenciID"_s)
            + u" FROM Ogrenciler AS O LEFT JOIN Puanlar AS P ON P.OgrenciID = O.OgrenciID "
              "AND P.PuanTipID = ? WHERE P.OgrenciID IS NOT NULL "
              "OR NOT EXISTS (SELECT 1 FROM Puanlar AS Q WHERE Q.OgrenciID = O.OgrenciID) "
              "ORDER BY O.OgrenciID"_s,
        {puanTipId});
    if (!db.ok()) {
        // The step was begun before the query, so the failure path has to close it too.
        if (progress)
            progress->end();
        return false;
    }
    // The step began with a total of 0 because the number of rows is known only after the query.
    if (progress)
        progress->setTotal(int(rows.size()));
    // Room for every student at once, and the rows read freed on the freeing thread: a whole
    // school's list grown as it filled moved every row so far at each growth, and its rows took a
    // good part of a second to free, with no screen reader's call answered.
    satirlar.reserve(rows.size());
    // The guard is declared after the rows and so runs before they are destroyed, on a stopped run
    // as well as a full one. The count is taken first, since the moved-from list can no longer be
    // relied on for it.
    const auto birak = qScopeGuard([&rows] {
        const qsizetype n = rows.size();
        FreedElsewhere::release(std::move(rows), n);
    });
    int yapilan = 0;
    for (const DbRow &r : std::as_const(rows)) {
        // A student whose results are not current shows no score and no ranks.
        const bool guncel = r.value(10).toInt() != 0;
        satirlar.append({metin(r.value(0)), metin(r.value(1)), metin(r.value(2)), metin(r.value(3)),
                         metin(r.value(4)), metin(r.value(5)), metin(r.value(6)),
                         guncel ? PuanListesiMetni(sayi(r.value(7))) : QString(),
                         guncel ? metin(r.value(8)) : QString(), guncel ? metin(r.value(9)) : QString()});
        if (progress) {
            // The stop is looked at after the row has been added, so the count reported and the
            // length of the list agree.
            progress->setDone(++yapilan);
            if (progress->stopRequested())
                break;
        }
    }
    if (progress)
        progress->end();
    return true;
}

// ---- One student ---------------------------------------------------------------------------

namespace {

// The record of a row whose first twelve columns are Ogrenciler's KurumID ... Cinsiyet.
OgrenciKaydi kayitSatiri(const DbRow &r)
{
    // The positions are fixed: a query feeding this must start with the columns in the order of
    // kOgrenciSutunlari, and may add its own after them, as OgrenciOku does with its two counts.
    OgrenciKaydi k;
    k.kurumId = int(tamSayi(r.value(0)));
    // The number is rewritten as whole-number text, the form KayitAlani also gives, so the same
    // number on screen and in the file compares equal.
    k.numara = QString::number(tamSayi(r.value(1)));
    k.ad = metin(r.value(2));
    k.soyad = metin(r.value(3));
    k.sinif = metin(r.value(4));
    k.sube = metin(r.value(5));
    k.tcKimlikNo = metin(r.value(6));
    k.osymSifre = metin(r.value(7));
    k.cepTelefon = metin(r.value(8));
    k.veliCepTelefon = metin(r.value(9));
    k.veliEmail = metin(r.value(10));
    // Anything but a plain K, an empty value included, reads as not a girl, and KayitAlani gives
    // that back as E.
    k.kiz = metin(r.value(11)) == u"K"_s;
    return k;
}

// One order serves three places: the SELECT read by kayitSatiri, the INSERT of a new student, and
// the list of values bound to that INSERT. A column added here needs its place in all of them, and
// one more placeholder.
const QString kOgrenciSutunlari =
    u"KurumID, Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, OsymSifre, CepTelefon, VeliCepTelefon, VeliEmail, "
    "Cinsiyet"_s;

// The record's columns with the names the window gives them.
const QList<QPair<QString, QString>> &kayitSutunlari()
{
    // The order matters as well as the names: the entries at index 2 to 10 are the nine plain text
    // fields, which KayitAlani and KayitAlaniAl reach by position.
    static const QList<QPair<QString, QString>> l = {
        {u"KurumID"_s, u"Kurum Adı"_s},
        {u"Numara"_s, u"Numarası"_s},
        {u"Ad"_s, u"Adı"_s},
        {u"Soyad"_s, u"Soyadı"_s},
        {u"Sinif"_s, u"Sınıfı"_s},
        {u"Sube"_s, u"Şubesi"_s},
        {u"TCKimlikNo"_s, u"T.C. Kimlik No"_s},
        {u"OsymSifre"_s, u"Ösym Şifre"_s},
        {u"CepTelefon"_s, u"Cep Telefonu"_s},
        {u"VeliCepTelefon"_s, u"Veli Cep Telefonu"_s},
        {u"VeliEmail"_s, u"Veli E-Mail"_s},
        {u"Cinsiyet"_s, u"Cinsiyeti"_s},
    };
    return l;
}

const QString kOgrenciler = u"Ogrenciler"_s;
const QString kCevapTablosu = u"Cevaplar"_s;
const QString kSabitPuan = u"LYSSabitPuan"_s;
const QString kCevapAlani = u"/Cevaplar"_s;
const QString kKitapcikAlani = u"/Kitapcik"_s;

// The main subjects of the grid that the save writes, with their rows.
QList<QPair<int, int>> anaDersler(const SpreadModel &dersler)
{
    // Test heading rows have an empty subject number and sub-subjects have a parent number above
    // 0, so both drop out. The row numbers returned hold only until the grid is filled again.
    QList<QPair<int, int>> l;
    for (int i = 1; i <= dersler.MaxRows(); ++i) {
        const int dersId = int(Val(dersler.GetText(i, kDersID)));
        if (dersId > 0 && Val(dersler.GetText(i, kUstDersID)) <= 0)
            l.append({dersId, i});
    }
    return l;
}

} // namespace

// Gives a field as the text used for comparing and saving. A column name it doesn't know gives an
// empty text.
QString KayitAlani(const OgrenciKaydi &k, const QString &sutun)
{
    if (sutun == u"KurumID")
        return QString::number(k.kurumId);
    // The typed number is brought to plain digits, so 0012 on screen and 12 in the file do not
    // count as a change.
    if (sutun == u"Numara")
        return QString::number(CLng(Val(k.numara)));
    if (sutun == u"Cinsiyet")
        return k.kiz ? u"K"_s : u"E"_s;
    // These pointers follow kayitSutunlari from its third entry on. For i = 4, for example, the
    // list holds the T.C. number and the entry at index 6 is TCKimlikNo. Both must be changed
    // together.
    const QList<const QString *> metinler = {&k.ad,         &k.soyad,          &k.sinif,
                                             &k.sube,       &k.tcKimlikNo,     &k.osymSifre,
                                             &k.cepTelefon, &k.veliCepTelefon, &k.veliEmail};
    for (int i = 0; i < metinler.size(); ++i)
        if (kayitSutunlari().at(i + 2).first == sutun)
            return *metinler.at(i);
    return QString();
}

// The reverse of KayitAlani: puts a text back into the field of that column. An institution text
// that is no number becomes 0, and an unknown column changes nothing.
void KayitAlaniAl(OgrenciKaydi &k, const QString &sutun, const QString &deger)
{
    if (sutun == u"KurumID")
        k.kurumId = deger.toInt();
    else if (sutun == u"Numara")
        k.numara = deger;
    else if (sutun == u"Cinsiyet")
        k.kiz = deger == u"K";
    else {
        // Same order as the list in KayitAlani, but with pointers that can be written through.
        QString *metinler[] = {&k.ad,        &k.soyad,      &k.sinif,          &k.sube,     &k.tcKimlikNo,
                               &k.osymSifre, &k.cepTelefon, &k.veliCepTelefon, &k.veliEmail};
        for (int i = 0; i < 9; ++i)
            if (kayitSutunlari().at(i + 2).first == sutun)
                *metinler[i] = deger;
    }
}

// Finds main subjects only. Grid rows count from 1, so 0 can stand for a subject that is not
// there.
int DersSatiri(const SpreadModel &dersler, int dersId)
{
    for (const auto &[id, satir] : anaDersler(dersler))
        if (id == dersId)
            return satir;
    return 0;
}

// The screen's side of the comparison, keyed exactly as DosyaDegerleri keys the file's side. A key
// made differently in one of the two would look like a value missing from the other.
AyarKaydi::Hucreler KayitDegerleri(int ogrenciId, const KayitGirdisi &g, const SpreadModel &dersler)
{
    AyarKaydi::Hucreler d;
    for (const auto &[sutun, ad] : kayitSutunlari())
        d.insert({kOgrenciler, ogrenciId, sutun}, KayitAlani(g.kayit, sutun));
    for (const auto &[dersId, satir] : anaDersler(dersler)) {
        // A subject has two cells in one table, so the subject number goes into the column part of
        // the key: subject 12 gives 12/Cevaplar and 12/Kitapcik. These are not column names;
        // DegerAdi and the save take them apart again.
        d.insert({kCevapTablosu, ogrenciId, QString::number(dersId) + kCevapAlani},
                 dersler.GetText(satir, kCevaplar));
        // Trimmed so that a blank around the letter does not differ from the bare letter
        // DosyaDegerleri produces.
        d.insert({kCevapTablosu, ogrenciId, QString::number(dersId) + kKitapcikAlani},
                 dersler.GetText(satir, kKitapcik).trimmed());
    }
    if (g.lys)
        for (int i = 0; i < 6; ++i)
            d.insert({kSabitPuan, ogrenciId, u"Puan"_s + QString::number(i + 1)},
                     SabitPuanMetni(g.sabitPuanlar.value(i)));
    return d;
}

// Reads the file's values for the subjects the grid holds. On false a query failed and the map may
// be partly filled, so it must not be used.
bool DosyaDegerleri(Db &db, int ogrenciId, bool lys, const SpreadModel &dersler, AyarKaydi::Hucreler &d)
{
    const DbRows kayit =
        db.query(u"SELECT "_s + kOgrenciSutunlari + u" FROM Ogrenciler WHERE OgrenciID = ?"_s, {ogrenciId});
    if (!db.ok())
        return false;
    // A student who is gone adds no record cells at all, which differs from a student whose fields
    // are empty.
    if (!kayit.isEmpty()) {
        const OgrenciKaydi k = kayitSatiri(kayit.first());
        for (const auto &[sutun, ad] : kayitSutunlari())
            d.insert({kOgrenciler, ogrenciId, sutun}, KayitAlani(k, sutun));
    }
    for (const auto &[dersId, satir] : anaDersler(dersler)) {
        // Should a subject have several rows, the one with the lowest rowid counts. The save
        // updates that same row, and DersleriDoldur shows it.
        const DbRows c =
            db.query(u"SELECT Cevaplar, Kitapcik FROM Cevaplar WHERE OgrenciID = ? AND DersID = ? "
                     u"ORDER BY rowid LIMIT 1"_s,
                     {ogrenciId, dersId});
        if (!db.ok())
            return false;
        // A subject without a row gives empty answers and an empty booklet, just as its untouched
        // grid row does.
        d.insert({kCevapTablosu, ogrenciId, QString::number(dersId) + kCevapAlani},
                 c.isEmpty() ? QString() : INFRA::MetinHali(c.first().value(0)));
        d.insert({kCevapTablosu, ogrenciId, QString::number(dersId) + kKitapcikAlani},
                 c.isEmpty() ? QString() : kitapcikHarfi(c.first().value(1)));
    }
    if (lys) {
        const DbRows p = db.query(u"SELECT Puan1, Puan2, Puan3, Puan4, Puan5, Puan6 FROM LYSSabitPuan "
                                  u"WHERE ogrenciID = ? ORDER BY rowid LIMIT 1"_s,
                                  {ogrenciId});
        if (!db.ok())
            return false;
        // Without a stored row the six scores read as 0, the same rule the save uses when it
        // decides whether a row is needed.
        for (int i = 0; i < 6; ++i)
            d.insert({kSabitPuan, ogrenciId, u"Puan"_s + QString::number(i + 1)},
                     p.isEmpty() ? u"0"_s : SabitPuanMetni(INFRA::N_NULL(p.first().value(i))));
    }
    return true;
}

// The name under which a changed cell can be shown to the user. A key of some other table or
// column falls through to its raw column text.
QString DegerAdi(const AyarKaydi::Anahtar &k, const SpreadModel &dersler)
{
    if (k.tablo == kOgrenciler) {
        for (const auto &[sutun, ad] : kayitSutunlari())
            if (sutun == k.sutun)
                return ad;
    } else if (k.tablo == kCevapTablosu) {
        // The part before the slash is the subject number: 12/Kitapcik is looked up as subject 12
        // and gets its name from the grid.
        const int satir = DersSatiri(dersler, k.sutun.section(u'/', 0, 0).toInt());
        return dersler.GetText(satir, kDersAdi).trimmed()
               + (k.sutun.endsWith(kCevapAlani) ? u" cevapları"_s : u" kitapçığı"_s);
    } else if (k.tablo == kSabitPuan) {
        // Cuts off the four letters of Puan, so Puan3 becomes YGS-3.
        return u"YGS-"_s + k.sutun.mid(4);
    }
    return k.sutun;
}

// A student who is not in the file is no error: the result is true with bulundu still false. False
// means that a read failed, and the view may then be half filled.
bool OgrenciOku(Db &db, int ogrenciId, int sinavTuru, OgrenciGorunumu &g)
{
    g = OgrenciGorunumu();
    // The first twelve columns are those kayitSatiri expects. The two counts behind them, at index
    // 12 and 13, are the sizes of the student's class and institution, shown next to the ranks.
    const DbRows rows = db.query(u"SELECT O.KurumID, O.Numara, O.Ad, O.Soyad, O.Sinif, O.Sube, O.TCKimlikNo, "
                                 u"O.OsymSifre, O.CepTelefon, "
                                 "O.VeliCepTelefon, O.VeliEmail, O.Cinsiyet, "
                                 "(SELECT Count(*) FROM Ogrenciler WHERE Sinif = O.Sinif AND Sube = O.Sube), "
                                 "(SELECT Count(*) FROM Ogrenciler WHERE KurumID = O.KurumID) "
                                 "FROM Ogrenciler AS O WHERE O.OgrenciID = ?"_s,
                                 {ogrenciId});
    if (!db.ok())
        return false;
    qint64 sinifSayisi = 0;
    qint64 kurumSayisi = 0;
    if (!rows.isEmpty()) {
        const DbRow &r = rows.first();
        g.bulundu = true;
        // The heading joins the raw values: an empty part adds nothing.
        g.baslik = INFRA::MetinHali(r.value(1)) + u" - "_s + INFRA::MetinHali(r.value(2)) + u" "_s
                   + INFRA::MetinHali(r.value(3));
        g.numara = tamSayi(r.value(1));
        g.kayit = kayitSatiri(r);
        sinifSayisi = tamSayi(r.value(12));
        kurumSayisi = tamSayi(r.value(13));
    }
    // Two different answers are in play: an empty optional means the state could not be read,
    // while false means the results are out of date. A student not found counts as out of date
    // without asking.
    const std::optional<bool> guncel = g.bulundu ? SonucDurumu::Guncel(db, ogrenciId) : false;
    if (!guncel)
        return false;
    g.guncel = *guncel;
    // Starting from the score types gives a row for a type even where the student has no score.
    // The order by PuanTipID is that of PuanTipleri, so the cells line up with its list.
    const DbRows puanlar = db.query(
        u"SELECT P.Puan, P.SiraSinif, P.SiraKurum FROM PuanTipler AS T LEFT JOIN Puanlar AS P "
        "ON P.PuanTipID = T.PuanTipID AND P.OgrenciID = ? WHERE T.SinavTuru = ? ORDER BY T.PuanTipID"_s,
        {ogrenciId, sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &p : puanlar) {
        PuanHucresi h;
        // Results no scoring run computed from the sheet and key as they are now are not shown,
        // nor a score type no run stored for him.
        if (!g.guncel || p.value(0).isNull()) {
            // An empty cell is still added, because skipping it would move the later scores under
            // the wrong type.
            g.puanlar.append(h);
            continue;
        }
        h.puan = Format(sayi(p.value(0)), u"##0.000");
        // Rank and group size together: third in a class of 25 reads 3 / 25.
        h.sinifSira = QString::number(tamSayi(p.value(1))) + u" / "_s + QString::number(sinifSayisi);
        h.kurumSira = QString::number(tamSayi(p.value(2))) + u" / "_s + QString::number(kurumSayisi);
        g.puanlar.append(h);
    }
    return true;
}

// Builds one heading row for each test, followed by its subjects. An ogrenciId of 0 or less gives
// the bare grid without answers, as for a new student. On false the grid may be empty or lack the
// answers.
bool DersleriDoldur(Db &db, int ogrenciId, int sinavTuru, SpreadModel &grid)
{
    grid.SetMaxRows(0);
    grid.SetMaxCols(kDersSutunSayisi);
    // A main subject sorts by a hundred times its number and a sub-subject by its own, so main
    // subject 12 sorts as 1200 and sub-subjects 1201 and 1202 come directly behind it.
    const DbRows dersler = db.query(
        u"SELECT T.TestID, T.TestAd, D.DersID, D.UstDersID, D.DersAd, D.SoruSayisi FROM Testler AS T "
        "INNER JOIN Dersler AS D ON T.TestID = D.TestID WHERE T.SinavTuru = ? "
        "ORDER BY T.TestID, CASE WHEN D.UstDersID IS NULL OR D.UstDersID = 0 THEN D.DersID * 100 "
        "ELSE D.DersID END"_s,
        {sinavTuru});
    if (!db.ok())
        return false;
    QHash<int, DbRow> cevaplar;
    bool guncel = false;
    if (ogrenciId > 0) {
        const std::optional<bool> g = SonucDurumu::Guncel(db, ogrenciId);
        if (!g)
            return false;
        guncel = *g;
        // The rows come highest rowid first and each insert replaces an earlier one with the same
        // key, so the lowest rowid is what stays. Without DESC the last stored row would win.
        const DbRows c = db.query(u"SELECT DersID, Kitapcik, Dogru, Yanlis, Bos, Net, Cevaplar FROM Cevaplar "
                                  "WHERE OgrenciID = ? ORDER BY rowid DESC"_s,
                                  {ogrenciId});
        if (!db.ok())
            return false;
        for (const DbRow &r : c) // the first stored row of a subject wins
            cevaplar.insert(int(tamSayi(r.value(0))), r);
    }

    // No test has been opened yet. The test on testSatiri being 0 also opens a heading for the
    // first row, whatever its test number.
    qint64 testId = std::numeric_limits<qint64>::min();
    int testSatiri = 0;
    qint64 soruToplam = 0, dToplam = 0, yToplam = 0, bToplam = 0;
    double netToplam = 0.0;
    // Rewrites the heading with the totals so far. It runs after every subject, so the last
    // subject of a test leaves the full totals and no extra step is needed at the end.
    const auto testSatiriYaz = [&](const QString &testAd) {
        // The empty subject number is what marks a heading: anaDersler passes over it and
        // CevaplariDoldur shows no answers for it.
        grid.SetText(testSatiri, kDersID, QString());
        grid.SetText(testSatiri, kDersAdi, testAd);
        grid.SetText(testSatiri, kSoruSayisi, QString::number(soruToplam));
        grid.SetLock(testSatiri, kKitapcik, true);
        // With results out of date, the heading keeps its name and question total, and its result
        // cells stay empty.
        if (!guncel)
            return;
        grid.SetText(testSatiri, kDogru, QString::number(dToplam));
        grid.SetText(testSatiri, kYanlis, QString::number(yToplam));
        grid.SetText(testSatiri, kBos, QString::number(bToplam));
        grid.SetText(testSatiri, kNet, Format(netToplam, u"#0.00"));
    };
    for (const DbRow &r : dersler) {
        // The test changes here, so the totals start again and a new heading row is added ahead of
        // its subjects. Rows must arrive grouped by test, which the ORDER BY ensures.
        if (tamSayi(r.value(0)) != testId || testSatiri == 0) {
            testId = tamSayi(r.value(0));
            soruToplam = dToplam = yToplam = bToplam = 0;
            netToplam = 0.0;
            grid.SetMaxRows(grid.MaxRows() + 1);
            testSatiri = grid.MaxRows();
            for (int c = 1; c <= kDersSutunSayisi; ++c) {
                grid.SetBackColor(testSatiri, c, kTestArka);
                grid.SetForeColor(testSatiri, c, kTestYazi);
            }
        }
        const int dersId = int(tamSayi(r.value(2)));
        const int ust = int(tamSayi(r.value(3)));
        const qint64 soru = tamSayi(r.value(5));
        grid.SetMaxRows(grid.MaxRows() + 1);
        const int s = grid.MaxRows();
        grid.SetText(s, kDersID, QString::number(dersId));
        grid.SetText(s, kDersAdi, ust > 0 ? u" - "_s + metin(r.value(4)) : metin(r.value(4)));
        grid.SetText(s, kSoruSayisi, QString::number(soru));
        // Each subject row remembers the row of its heading.
        grid.SetText(s, kTestRow, QString::number(testSatiri));
        grid.SetText(s, kUstDersID, QString::number(ust));
        // The save writes main subjects only, so a sub-subject's booklet cell is locked and
        // tinted, and further down it gets no letter.
        if (ust > 0) {
            grid.SetLock(s, kKitapcik, true);
            grid.SetBackColor(s, kKitapcik, kKilitliArka);
        } else {
            soruToplam += soru; // the question total counts the main subjects only
        }
        const auto c = cevaplar.constFind(dersId);
        if (c != cevaplar.constEnd()) {
            const DbRow &cr = *c;
            const qint64 d = tamSayi(cr.value(2)), y = tamSayi(cr.value(3)), b = tamSayi(cr.value(4));
            if (ust <= 0)
                grid.SetText(s, kKitapcik, kitapcikHarfi(cr.value(1)));
            const QString netMetni = metin(cr.value(5));
            // A stored net that is not a number shows as 0.00 and is kept out of the heading's
            // total.
            const bool sayisal = IsNumeric(netMetni);
            if (guncel) {
                grid.SetText(s, kDogru, QString::number(d));
                grid.SetText(s, kYanlis, QString::number(y));
                grid.SetText(s, kBos, QString::number(b));
                grid.SetText(s, kNet, sayisal ? Format(CDbl(netMetni), u"#0.00") : u"0.00"_s);
            }
            // Answers are shown even when the results are out of date: they are the sheet itself,
            // not something computed from it, and the save reads them back from here.
            grid.SetText(s, kCevaplar, INFRA::MetinHali(cr.value(6)));
            // As with the questions, only main subjects count. Two main subjects with 20 and 15
            // correct give 35, whatever their sub-subjects hold.
            if (ust <= 0) {
                dToplam += d;
                yToplam += y;
                bToplam += b;
                if (sayisal)
                    netToplam += CDbl(netMetni);
            }
        }
        testSatiriYaz(metin(r.value(1)));
    }
    return true;
}

// Puts the answers of one grid row beside the key of its booklet and returns the subject's name. A
// sub-subject or a heading leaves the answer grid empty but still gives its name; a row outside
// the grid gives neither.
QString CevaplariDoldur(Db &db, const SpreadModel &dersler, int satir, SpreadModel &cevaplar)
{
    cevaplar.SetMaxRows(0);
    cevaplar.SetMaxCols(kCevapSutunSayisi);
    if (satir < 1 || satir > dersler.MaxRows())
        return QString();
    const QString ad = dersler.GetText(satir, kDersAdi);
    if (Val(dersler.GetText(satir, kUstDersID)) > 0)
        return ad;
    const int dersId = int(Val(dersler.GetText(satir, kDersID)));
    const int soru = int(Val(dersler.GetText(satir, kSoruSayisi)));
    const QString metni = dersler.GetText(satir, kCevaplar);
    const QString kit = dersler.GetText(satir, kKitapcik).trimmed();
    // Turns the letter back into its number: A, character 65, is booklet 1. An empty cell becomes
    // 0.
    const int kitapcik = kit.isEmpty() ? 0 : kit.at(0).unicode() - 64;
    if (dersId == 0)
        return ad;
    cevaplar.SetMaxRows(std::max(soru, 0));
    // The answer text holds one character per question. With 40 questions and 38 characters the
    // last two rows stay blank, and characters beyond the question count are not shown.
    for (int i = 1; i <= soru; ++i)
        cevaplar.SetText(i, kCevap, i <= metni.size() ? QString(metni.at(i - 1)) : QString());
    // An open-ended question's place shows no key: the scoring run marks no bubble there.
    const DbRows anahtar =
        db.query(u"SELECT SiraNo, CevapID, Cevap FROM Sorular WHERE DersID = ? AND Kitapcik = ? AND "_s
                     + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY SiraNo"_s,
                 {dersId, kitapcik});
    for (const DbRow &k : anahtar) {
        const qint64 n = tamSayi(k.value(0));
        // A key entry numbered outside the question count has no row to go to and is passed over.
        if (n >= 1 && n <= cevaplar.MaxRows()) {
            cevaplar.SetText(int(n), kCevapID, metin(k.value(1)));
            cevaplar.SetText(int(n), kYanit, metin(k.value(2)));
        }
    }
    return ad;
}

// ---- YGS nets panel of an LYS exam ----------------------------------------------------------

bool YgsNetPaneliOku(Db &db, int ogrenciId, qint64 numara, const QString &tcKimlikNo, int sinavTuru,
                     int baglantiSekli, YgsNetPaneli &panel, QString *hata)
{
    // Only exam type 2 has this panel. baglantiSekli picks the source: 1 takes stored general
    // values, 2 the nets gathered by PuanHesabiModule, 3 the separate YGS results file. True with
    // empty texts means there was nothing to show; false means that a read failed.
    panel.degerler = {};
    if (sinavTuru != 2)
        return true;
    // Panel order: Türkçe (1), T. Matematik (3), Sosyal B. (2), Fen B. (4).
    static constexpr std::array<int, 4> kDersler = {1, 3, 2, 4};
    switch (baglantiSekli) {
    case 1: {
        panel.goster = true;
        for (int i = 0; i < 4; ++i) {
            // The keys 2001 to 2004 already stand in panel order, so kDersler is not needed here.
            // A value that is not a number counts as 0.
            const QString deger = KorvenModule::GenelDegerOku(2001 + i, &db);
            panel.degerler.at(size_t(i)) = Format(IsNumeric(deger) ? CDbl(deger) : 0.0, u"0.00");
        }
        return true;
    }
    case 2: {
        panel.goster = true;
        if (ogrenciId < 1)
            return true;
        // This call must come first: the nets are then read from gYgsNetleri, a list shared
        // through the module, and not from a return value.
        if (!PuanHesabiModule::YgsNetleriniGetir(db, ogrenciId, hata))
            return false;
        // The record is read at index 1, so the list needs at least two entries.
        if (PuanHesabiModule::gYgsNetleri.size() < 2)
            return true;
        const PuanHesabiModule::YgsNetKaydi &k = PuanHesabiModule::gYgsNetleri.at(1);
        for (int i = 0; i < 4; ++i) {
            const auto d = size_t(kDersler.at(size_t(i)));
            // The panel shows an average: nets adding up to 50 over 2 entries give 25. A count of
            // 0 leaves the text empty, which also avoids dividing by zero.
            if (k.Adet.at(d) > 0)
                panel.degerler.at(size_t(i)) = Format(k.Net.at(d) / k.Adet.at(d), u"0.00");
        }
        return true;
    }
    case 3: {
        panel.goster = true;
        // The T.C. number is preferred. Without one, the student number is looked up in the same
        // column, and with neither there is nothing to search for.
        QString anahtar = tcKimlikNo.trimmed();
        if (anahtar.isEmpty() && numara > 0)
            anahtar = QString::number(numara);
        if (anahtar.isEmpty())
            return true;
        const QString yol = YgsSonucModule::YgsSonucYolu();
        if (!QFileInfo::exists(yol))
            return true; // no pool this year: nothing to show
        // The results file has its own connection, opened for reading only. Its errors are found
        // there and not on db, so they are copied into hata before the connection goes away.
        Db havuz;
        if (!havuz.open(yol, Db::OpenMode::ReadOnly)) {
            if (hata)
                *hata = havuz.lastError();
            return false;
        }
        if (!havuz.tableExists(u"YgsSonuc"_s))
            return true;
        const DbRows rows = havuz.query(
            u"SELECT TrkDogru, TrkYanlis, MatDogru, MatYanlis, SosDogru, SosYanlis, FenDogru, FenYanlis "
            "FROM YgsSonuc WHERE TcKimlikNo = ?"_s,
            {anahtar});
        if (!havuz.ok()) {
            if (hata)
                *hata = havuz.lastError();
            return false;
        }
        if (rows.isEmpty())
            return true;
        // Correct and wrong counts stand side by side, so i = 1 reads columns 2 and 3. Four wrong
        // answers cancel one correct answer: 30 correct and 8 wrong give a net of 28.
        for (int i = 0; i < 4; ++i)
            panel.degerler.at(size_t(i)) =
                numberText(sayi(rows.first().value(2 * i)) - sayi(rows.first().value(2 * i + 1)) / 4.0);
        return true;
    }
    default: return true;
    }
}

// ---- Fixed YGS scores -------------------------------------------------------------------------

QString SabitPuanMetni(const QString &kutu)
{
    // Screen and file values both go through this, so that the same score is spelled the same on
    // both sides and does not pass for a change.
    return INFRA::N_TVAL(kutu).toString();
}

// ---- Save and delete ----------------------------------------------------------------------

QString KayitUyarisi(KayitSonucu sonuc)
{
    // Only the missing-field results have a text. Saved, failed and conflicting saves give an
    // empty one.
    switch (sonuc) {
    case KayitSonucu::KurumYok: return u"LÜTFEN KURUM ADINI SEÇİNİZ."_s;
    case KayitSonucu::NumaraYok: return u"LÜTFEN ÖĞRENCİ NO GİRİNİZ."_s;
    case KayitSonucu::TcKimlikNoYok: return u"LÜTFEN TC KİMLİK NO GİRİNİZ."_s;
    default: return QString();
    }
}

// A stored student with a snapshot goes through the cell comparison, and only the changes are
// written; otherwise the whole record is. ogrenciId takes the new number only on success, and hata
// is filled only for the result Hata.
KayitSonucu OgrenciKaydet(Db &db, int &ogrenciId, const KayitGirdisi &g, const SpreadModel &dersler,
                          QString *hata, bool *puanaGirenDegisti, const AyarKaydi::HucreAnlik *anlik,
                          AyarKaydi::HucreKaydi *kayit)
{
    if (puanaGirenDegisti)
        *puanaGirenDegisti = false;
    // The required fields are checked before the database is touched, in the order their warnings
    // should appear.
    if (!g.kurumSecili)
        return KayitSonucu::KurumYok;
    if (g.kayit.numara.isEmpty())
        return KayitSonucu::NumaraYok;
    if (g.kayit.tcKimlikNo.isEmpty())
        return KayitSonucu::TcKimlikNoYok;

    const OgrenciKaydi &k = g.kayit;
    // The work is done on a copy, because an insert gives it a new number in the middle of the
    // save. If a later step fails, the caller's ogrenciId is still the old one.
    int id = ogrenciId;
    bool degisti = false;

    // A main subject's answers and booklet. Sub-subject rows, counts and nets are the scoring
    // run's.
    const auto dersYaz = [&](int dersId, const QString &kit, const QString &cevapMetni) -> bool {
        const DbRows eski = db.query(u"SELECT rowid, Cevaplar, Kitapcik, KitapcikYok FROM Cevaplar WHERE "
                                     u"OgrenciID = ? AND DersID = ? ORDER BY rowid LIMIT 1"_s,
                                     {id, dersId});
        if (!db.ok())
            return false;
        // Trimmed only for this test: answers of nothing but blanks count as none, while real
        // answers are stored with their blanks, since a character's place is its question number.
        if (eski.isEmpty()) {
            // A subject the student has no sheet in gets a row only with answers in it.
            if (cevapMetni.trimmed().isEmpty())
                return true;
            return db.exec(
                u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok) "
                u"VALUES (?, ?, ?, ?, ?)"_s,
                {id, dersId, cevapMetni, kit.isEmpty() ? 1 : kit.at(0).unicode() - 64, kit.isEmpty()});
        }
        const DbRow &e = eski.first();
        // Compared as the letter on screen, not as the stored number, since the letter is what the
        // user could have changed.
        const bool kitapcikAyni = kit == kitapcikHarfi(e.value(2));
        if (cevapMetni == INFRA::MetinHali(e.value(1)) && kitapcikAyni)
            return true;
        // An untouched booklet keeps its stored number and flag (a stand-in stays one).
        const QVariant kitapcik =
            kitapcikAyni ? e.value(2) : QVariant(kit.isEmpty() ? 1 : kit.at(0).unicode() - 64);
        const QVariant yok = kitapcikAyni ? e.value(3) : QVariant(kit.isEmpty());
        return db.exec(u"UPDATE Cevaplar SET Cevaplar = ?, Kitapcik = ?, KitapcikYok = ? WHERE rowid = ?"_s,
                       {cevapMetni, kitapcik, yok, e.value(0)});
    };
    // The fixed scores (LYS), six texts as stored.
    const auto sabitYaz = [&](const QString &tcKimlikNo, const QStringList &puanlar) -> bool {
        // The order is that of the placeholders: T.C. number, student, then six scores, which is
        // why the scores are found at i + 2 below. The UPDATE adds the rowid at the end.
        QVariantList p = {tcKimlikNo, id};
        for (int i = 0; i < 6; ++i)
            p.append(puanlar.value(i));
        const DbRows eski = db.query(u"SELECT rowid, Puan1, Puan2, Puan3, Puan4, Puan5, Puan6 FROM "
                                     u"LYSSabitPuan WHERE ogrenciID = ? ORDER BY rowid LIMIT 1"_s,
                                     {id});
        if (!db.ok())
            return false;
        // No row reads as six scores of 0: six of 0 need none.
        bool ayni = true;
        for (int i = 0; ayni && i < 6; ++i)
            ayni = (eski.isEmpty() ? u"0"_s : INFRA::N_NULL(eski.first().value(i + 1)))
                   == p.at(i + 2).toString().trimmed();
        // An existing row is written even when its scores are the same, because the T.C. number
        // stored beside them may have changed.
        if (!eski.isEmpty()) {
            p.append(eski.first().value(0));
            return db.exec(u"UPDATE LYSSabitPuan SET TcKimlikNo = ?, ogrenciID = ?, Puan1 = ?, Puan2 = ?, "
                           "Puan3 = ?, Puan4 = ?, Puan5 = ?, Puan6 = ? WHERE rowid = ?"_s,
                           p);
        }
        return ayni
               || db.exec(u"INSERT INTO LYSSabitPuan (TcKimlikNo, ogrenciID, Puan1, Puan2, Puan3, Puan4, "
                          "Puan5, Puan6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          p);
    };
    // The whole record, as a new student (or one the file no longer holds) is written.
    const auto hepsiniYaz = [&](bool kayitli) -> bool {
        // The values stand in the order of kOgrenciSutunlari, and the UPDATE below spells out the
        // same order before its student number.
        const QVariantList alanlar = {
            k.kurumId,   CLng(Val(k.numara)),    k.ad,        k.soyad,      k.sinif,
            k.sube,      k.tcKimlikNo,           k.osymSifre, k.cepTelefon, k.veliCepTelefon,
            k.veliEmail, k.kiz ? u"K"_s : u"E"_s};
        if (kayitli) {
            QVariantList p = alanlar;
            p.append(id);
            if (!db.exec(
                    u"UPDATE Ogrenciler SET KurumID = ?, Numara = ?, Ad = ?, Soyad = ?, Sinif = ?, Sube = ?, "
                    "TCKimlikNo = ?, OsymSifre = ?, CepTelefon = ?, VeliCepTelefon = ?, VeliEmail = ?, "
                    "Cinsiyet = ? WHERE OgrenciID = ?"_s,
                    p))
                return false;
        } else {
            if (!db.exec(u"INSERT INTO Ogrenciler ("_s + kOgrenciSutunlari
                             + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         alanlar))
                return false;
            // The new number has to be in id before the subjects and fixed scores are written, as
            // both helpers store their rows under it.
            id = int(db.lastInsertId());
        }
        for (const auto &[dersId, satir] : anaDersler(dersler)) {
            if (!dersYaz(dersId, dersler.GetText(satir, kKitapcik).trimmed(),
                         dersler.GetText(satir, kCevaplar)))
                return false;
        }
        if (!g.lys)
            return true;
        QStringList puanlar;
        for (int i = 0; i < 6; ++i)
            puanlar.append(SabitPuanMetni(g.sabitPuanlar.value(i)));
        return sabitYaz(k.tcKimlikNo, puanlar);
    };
    // What the screen changed of a stored student, on the file's other values.
    const auto degisenleriYaz = [&](const AyarKaydi::Hucreler &yazilacak,
                                    const AyarKaydi::Hucreler &dosya) -> bool {
        // Takes the changed value where there is one and the file's value otherwise. If only the
        // booklet of subject 12 was changed, its answers come from the file, so answers stored
        // there by someone else are not overwritten with the screen's older ones.
        const auto deger = [&](const AyarKaydi::Anahtar &a) {
            return yazilacak.contains(a) ? yazilacak.value(a) : dosya.value(a);
        };
        QStringList sutunlar;
        QVariantList degerler;
        bool dersDegisti = false;
        bool sabitDegisti = false;
        // Record fields are collected into one UPDATE. Subject and score cells only raise a flag
        // here, because their rows are written as a whole further down.
        for (auto it = yazilacak.cbegin(); it != yazilacak.cend(); ++it) {
            const QString &sutun = it.key().sutun;
            if (it.key().tablo == kCevapTablosu) {
                dersDegisti = true;
            } else if (it.key().tablo == kSabitPuan) {
                sabitDegisti = true;
            } else if (it.key().tablo == kOgrenciler) {
                sutunlar << sutun + u" = ?"_s;
                if (sutun == u"KurumID")
                    degerler << it.value().toInt();
                else if (sutun == u"Numara")
                    degerler << it.value().toLongLong();
                else
                    degerler << it.value();
                // The fixed scores row carries the T.C. number too, so a change of it must reach
                // that row in an LYS exam.
                if (sutun == u"TCKimlikNo")
                    sabitDegisti = sabitDegisti || g.lys;
            }
        }
        if (!sutunlar.isEmpty()) {
            degerler << id;
            // Only the column names are joined into the statement, and they come from the cell
            // keys; the values are bound, with the student number last.
            if (!db.exec(u"UPDATE Ogrenciler SET "_s + sutunlar.join(u", "_s) + u" WHERE OgrenciID = ?"_s,
                         degerler))
                return false;
        }
        if (dersDegisti) {
            for (const auto &[dersId, satir] : anaDersler(dersler)) {
                const AyarKaydi::Anahtar cevap{kCevapTablosu, id, QString::number(dersId) + kCevapAlani};
                const AyarKaydi::Anahtar kit{kCevapTablosu, id, QString::number(dersId) + kKitapcikAlani};
                // One changed cell is enough to write the subject, since dersYaz stores answers
                // and booklet together and deger supplies the other one.
                if ((yazilacak.contains(cevap) || yazilacak.contains(kit))
                    && !dersYaz(dersId, deger(kit), deger(cevap)))
                    return false;
            }
        }
        if (g.lys && sabitDegisti) {
            QStringList puanlar;
            for (int i = 0; i < 6; ++i)
                puanlar.append(deger({kSabitPuan, id, u"Puan"_s + QString::number(i + 1)}));
            if (!sabitYaz(deger({kOgrenciler, id, u"TCKimlikNo"_s}), puanlar))
                return false;
        }
        return true;
    };
    // One transaction: what a scoring run reads of the exam is read before and after it, so
    // whether the save changed any of it (the record's fields it reads, a sheet, the fixed scores)
    // is read off the same digest.
    const auto islem = [&](const std::function<bool()> &kayitliAdim) {
        return db.write([&] {
            const std::optional<QString> once = SonucDurumu::GirdiOzeti(db);
            if (!once)
                return false;
            // Asked inside the transaction, because the student may have been deleted since the
            // screen was filled. A record that is gone is then inserted anew.
            const bool kayitli =
                id > 0
                && db.scalar(u"SELECT EXISTS (SELECT 1 FROM Ogrenciler WHERE OgrenciID = ?)"_s, {id}).toInt()
                       != 0;
            if (!db.ok())
                return false;
            // Three cases: a stored student with a step given has only the changes written, a
            // stored one without a step has the whole record updated, and one not in the file is
            // inserted.
            if (!(kayitli && kayitliAdim ? kayitliAdim() : hepsiniYaz(kayitli)))
                return false;
            const std::optional<QString> sonra = SonucDurumu::GirdiOzeti(db);
            if (!sonra)
                return false;
            // Equal digests mean the save touched nothing a scoring run reads, such as when only a
            // field outside its input was edited.
            degisti = *sonra != *once;
            return true;
        });
    };
    bool tamam = false;
    bool cakisti = false;
    if (anlik && id > 0) {
        // The parts handed over are the snapshot, the screen's values, the transaction to run in,
        // the reader of the file's present values and the writer of the changes.
        const AyarKaydi::HucreKaydi kk = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            *anlik, KayitDegerleri(id, g, dersler), islem,
            [&](AyarKaydi::Hucreler &d) { return DosyaDegerleri(db, id, g.lys, dersler, d); },
            degisenleriYaz);
        tamam = kk.yazildi();
        cakisti = kk.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti;
        if (kayit)
            *kayit = kk;
    } else {
        // With no step given, islem falls back to writing the whole record.
        tamam = islem(nullptr);
    }
    // A conflict is a result of its own, so it is reported ahead of the general failure and
    // without an error text.
    if (cakisti)
        return KayitSonucu::Cakisti;
    if (!tamam) {
        if (hata)
            *hata = db.lastError();
        return KayitSonucu::Hata;
    }
    ogrenciId = id;
    if (puanaGirenDegisti)
        *puanaGirenDegisti = degisti;
    return KayitSonucu::Kaydedildi;
}

// Removes the rows kept under the student's number before the student. The chain stops at the
// first delete that fails, and the result is then false. sonuclarEskidi is handed on to
// SonucDurumu::Kaydet.
bool OgrenciSil(Db &db, int ogrenciId, QString *hata, bool *sonuclarEskidi)
{
    const bool tamam = SonucDurumu::Kaydet(
        db,
        [&] {
            return db.exec(u"DELETE FROM Cevaplar WHERE OgrenciID = ?"_s, {ogrenciId})
                   && db.exec(u"DELETE FROM CevaplarAU WHERE OgrenciID = ?"_s, {ogrenciId})
                   && db.exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {ogrenciId})
                   && (!db.tableExists(u"LYSSabitPuan"_s)
                       || db.exec(u"DELETE FROM LYSSabitPuan WHERE ogrenciID = ?"_s, {ogrenciId}))
                   && db.exec(u"DELETE FROM Ogrenciler WHERE OgrenciID = ?"_s, {ogrenciId});
        },
        sonuclarEskidi);
    if (!tamam && hata)
        *hata = db.lastError();
    return tamam;
}

QString SilmeSorusu(const QString &numara, const QString &ad, const QString &soyad)
{
    return numara + u" numaralı "_s + ad.trimmed() + u" "_s + soyad.trimmed()
           + u" öğrenciyi silmek istediğinizden emin misiniz?"_s;
}

// ---- Class filter and student list -----------------------------------------------------------

bool Siniflar(Db &db, QList<SinifSatiri> &satirlar)
{
    satirlar.clear();
    QList<SinifListesi::Sinif> liste;
    // The list was cleared first, so after a failed read the caller holds no classes from an
    // earlier call.
    if (!SinifListesi::Oku(db, liste))
        return false;
    for (const SinifListesi::Sinif &sinif : std::as_const(liste))
        satirlar.append({sinif.etiket(), sinif.sinif, sinif.sube});
    return true;
}

// siniflar holds class and branch joined without a gap, as the query builds them: class 12 and
// branch A are matched by 12A. A stopped run returns true with a shorter list.
bool OgrenciListesi(Db &db, const QStringList &siniflar, QList<OgrenciListesiSatiri> &satirlar,
                    RunProgress *progress)
{
    satirlar.clear();
    // No class chosen means no students, settled here without asking the database.
    if (siniflar.isEmpty())
        return true;
    QStringList yerler;
    QVariantList degerler;
    // One placeholder for each class, so three classes give "?, ?, ?" and the names themselves are
    // bound as values.
    for (const QString &s : siniflar) {
        yerler.append(u"?"_s);
        degerler.append(s);
    }
    const DbRows rows = db.query(u"SELECT OgrenciID, Numara, Sinif, Sube, Ad, Soyad FROM Ogrenciler "
                                 "WHERE trim(ifnull(Sinif, '')) || trim(ifnull(Sube, '')) IN ("_s
                                     + yerler.join(u", "_s) + u") ORDER BY Sinif, Sube, Numara"_s,
                                 degerler);
    if (!db.ok())
        return false;
    // Here the step begins only after the query, so its total is known from the start.
    if (progress)
        progress->begin(u"Öğrenciler Yükleniyor"_s,
                        u"Öğrenci bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s,
                        int(rows.size()));
    int yapilan = 0;
    for (const DbRow &r : rows) {
        satirlar.append({int(tamSayi(r.value(0))), metin(r.value(1)), metin(r.value(2)) + metin(r.value(3)),
                         metin(r.value(4)), metin(r.value(5))});
        if (progress) {
            progress->setDone(++yapilan);
            if (progress->stopRequested())
                break;
        }
    }
    if (progress)
        progress->end();
    return true;
}

// Follows the institution to its district and on to the province, so the choices hold that
// province and not the whole list.
QList<Secenek> Iller(Db &db, int kurumId)
{
    QList<Secenek> l;
    for (const DbRow &r : db.query(u"SELECT I.IlID, I.IlAd FROM Kurumlar AS K INNER JOIN Ilceler AS C "
                                   "ON C.IlceID = K.IlceID INNER JOIN Iller AS I ON I.IlID = C.IlID "
                                   "WHERE K.KurumID = ? ORDER BY I.IlAd"_s,
                                   {kurumId}))
        l.append({int(tamSayi(r.value(0))), metin(r.value(1))});
    return l;
}

// The number given is that of the district itself, not of a province, so the list holds just the
// matching district.
QList<Secenek> Ilceler(Db &db, int ilceId)
{
    QList<Secenek> l;
    for (const DbRow &r :
         db.query(u"SELECT IlceID, IlceAd FROM Ilceler WHERE IlceID = ? ORDER BY IlceAd"_s, {ilceId}))
        l.append({int(tamSayi(r.value(0))), metin(r.value(1))});
    return l;
}

// Offers only the institution asked for, in the same number and name form as the two lists above.
QList<Secenek> Kurumlar(Db &db, int kurumId)
{
    QList<Secenek> l;
    for (const DbRow &r : db.query(u"SELECT KurumID, KurumAd FROM Kurumlar WHERE KurumID = ?"_s, {kurumId}))
        l.append({int(tamSayi(r.value(0))), metin(r.value(1))});
    return l;
}

} // namespace OgrenciIslemleri
