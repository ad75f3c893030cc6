#include "import/CevrilenBilgiler.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/Schema.h"
#include "core/SonucDurumu.h"
#include "import/DatSatiri.h"
#include "core/RunProgress.h"

#include <QPair>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CevrilenBilgiler {

namespace {

// NULL and blank-only values both come out empty, so the later emptiness tests need no case of
// their own for NULL.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A cell that was given no colour counts as white, so comparisons with kBeyaz hold for unpainted
// cells too.
int arkaRenk(const SpreadModel &grid, int row, int col)
{
    const QColor c = grid.GetBackColor(row, col);
    return c.isValid() ? SpreadModel::colorToInt(c) : kBeyaz;
}

// A Yes/No column as stored: a number other than 0 or the text "True" (whichever form the writer
// used) is set.
bool isaretli(const QVariant &v)
{
    if (v.isNull())
        return false;
    const QString t = v.toString().trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    // Both 1 and -1 count as set; 0 does not.
    return Val(t) != 0.0;
}

// The text colour comes before the background in the arguments, the reverse of the order in which
// they are applied.
void boya(SpreadModel &grid, int row, int col, int yazi, int arka)
{
    grid.SetBackColor(row, col, arka);
    grid.SetForeColor(row, col, yazi);
}

// A student text cell limited to the column's width (and to a smaller width of the grid).
void metinSutunu(SpreadModel &grid, int col, const QString &kolon, int enFazla, bool buyukHarf = false)
{
    // An enFazla of 0 means the schema's width alone. With a limit of 30 and a column of 50 the
    // cell takes 30; with a column of 20 it takes 20, so the grid does not accept more than the
    // column holds.
    const int genislik = Schema::columnWidth(u"Ogrenciler", kolon);
    grid.SetTextCell(-1, col, enFazla > 0 && genislik > 0 ? std::min(enFazla, genislik) : genislik,
                     buyukHarf);
}

} // namespace

// Gives nullptr for a subject without a block, which includes those SutunPlaniYap leaves out for
// having no questions. The pointer goes into the plan's own list and lasts only as long as that
// list is unchanged.
const DersBlogu *SutunPlani::blok(int dersID) const
{
    for (const DersBlogu &b : bloklar)
        if (b.dersID == dersID)
            return &b;
    return nullptr;
}

// Exactly one upper-case letter within the exam's booklets: with kitapcikSayisi 3, "A" to "C"
// pass, while "D", "a", "AB" and an empty text do not. Callers trim the text first.
bool SutunPlani::kitapcikBilinir(const QString &harf) const
{
    return harf.size() == 1 && harf.at(0) >= u'A' && harf.at(0).unicode() < u'A' + kitapcikSayisi;
}

const DersBlogu *SutunPlani::kitapcikBlogu(int col) const
{
    for (const DersBlogu &b : bloklar)
        if (b.kitapcikSutunu() == col)
            return &b;
    return nullptr;
}

// Reads main subjects only (those without a parent subject), and their DersID order becomes the
// order of the blocks in the grid. On false the list holds no subjects.
bool DersleriOku(Db &db, int sinavTuru, QList<DersSatiri> &dersler)
{
    dersler.clear();
    const DbRows rows = db.query(u"SELECT D.DersID, T.TestKod, D.DersAd, D.SoruSayisi FROM Dersler AS D "
                                 u"INNER JOIN Testler AS T ON T.TestID = D.TestID "
                                 u"WHERE D.UstDersID IS NULL AND T.SinavTuru = ? ORDER BY D.DersID"_s,
                                 {sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        dersler.append({r[0].toInt(), metin(r[1]), metin(r[2]), int(Val(metin(r[3])))});
    return true;
}

// Places the blocks side by side: each starts one column after the last one used, and sutunSayisi
// then moves on to its end. The order of the two assignments matters, since sonSutun() depends on
// the block's start. The booklet count is not filled in here, though kitapcikBilinir judges by it.
SutunPlani SutunPlaniYap(const QList<DersSatiri> &dersler)
{
    SutunPlani plan;
    for (const DersSatiri &d : dersler) {
        // A subject without questions would give a block with no answer columns, so it takes no
        // columns at all.
        if (d.soruSayisi <= 0)
            continue;
        DersBlogu b;
        b.dersID = d.dersID;
        b.testKod = d.testKod;
        b.dersAd = d.dersAd;
        b.soruSayisi = d.soruSayisi;
        b.ilkSutun = plan.sutunSayisi + 1;
        plan.sutunSayisi = b.sonSutun();
        plan.bloklar.append(b);
    }
    return plan;
}

void GridiHazirla(SpreadModel &grid, const SutunPlani &plan)
{
    // Everything the grid held is dropped first, change marks and fault colours included. It ends
    // with columns but no rows; SatirEkle or SatirlariYukle add those.
    grid.Reset();
    grid.SetColHeaderRows(2);
    grid.SetMaxCols(plan.sutunSayisi);
    grid.SetMaxRows(0);

    static const char16_t *const basliklar[kOgrenciSutunlari] = {
        u"Değişiklik Yapıldı", u"Ogr Id",        u"Kurum Kodu",  u"Öğr. No",
        u"Öğrenci Adı",        u"Öğrenci Soyad", u"Sınıfı",      u"Şubesi",
        u"Cinsiyeti",          u"T.C.Kimlik No", u"Cep Telefonu"};
    for (int c = 1; c <= kOgrenciSutunlari; ++c) {
        grid.SetHeaderText(1, c, QString::fromUtf16(basliklar[c - 1]));
        // Student captions cover both header rows, because only the subject blocks use the second
        // one.
        grid.AddHeaderSpan(1, c, 2, 1);
    }
    // The change mark is hidden but steers saving: HucreDegisti and OgrenciNoEkle write "1" there,
    // and KayitSatirlari skips rows without it.
    grid.SetColHidden(kDegisiklik, true);
    grid.SetColHidden(kOgrenciID, true);
    // Row -1 addresses the whole column, so rows added later get the same cell type and limits.
    grid.SetNumberCell(-1, kKurumKod, 0, 9999999, 0);
    grid.SetNumberCell(-1, kNumara, 0, 99999999, 0);
    metinSutunu(grid, kAd, u"Ad"_s, 30);
    metinSutunu(grid, kSoyad, u"Soyad"_s, 30);
    metinSutunu(grid, kSinif, u"Sinif"_s, 0);
    metinSutunu(grid, kSube, u"Sube"_s, 5);
    metinSutunu(grid, kCinsiyet, u"Cinsiyet"_s, 1, true);
    metinSutunu(grid, kTCKimlikNo, u"TCKimlikNo"_s, 11);
    metinSutunu(grid, kCepTelefon, u"CepTelefon"_s, 20);
    grid.SetColWidth(kKurumKod, 11);
    grid.SetColWidth(kNumara, 10);
    grid.SetColWidth(kAd, 14);
    grid.SetColWidth(kSoyad, 14);
    grid.SetColWidth(kSinif, 6);
    grid.SetColWidth(kSube, 6);
    grid.SetColWidth(kCinsiyet, 8);
    grid.SetColWidth(kTCKimlikNo, 16);
    grid.SetColWidth(kCepTelefon, 14);

    for (const DersBlogu &b : plan.bloklar) {
        // The block's first column is hidden and serves as a flag: satiriYaz writes "1" into it
        // when the student has an answer row for the subject, and checking and saving ignore the
        // block otherwise.
        grid.SetHeaderText(2, b.ilkSutun, QString::number(b.dersID));
        grid.SetColHidden(b.ilkSutun, true);

        const int k = b.kitapcikSutunu();
        grid.SetHeaderText(2, k, u"Kit. Türü"_s);
        grid.SetTag(SpreadModel::SpreadHeader + 1, k, u"Kitapçık Türü"_s);
        grid.SetColWidth(k, 9); // room for its caption
        grid.SetTextCell(-1, k, 1, true);
        grid.SetHAlign(-1, k, SpreadModel::HAlign::Center);
        grid.SetVAlign(-1, k, SpreadModel::VAlign::Center);
        grid.SetLock(-1, k, false);
        grid.SetBold(-1, k, true);
        // The ordinary colour of a booklet cell, to which KaydedilenleriGoster returns it once a
        // booklet has been stored.
        grid.SetBackColor(-1, k, kRenkKitapcikSutunu);

        for (int q = 1; q <= b.soruSayisi; ++q) {
            const int c = b.soruSutunu(q);
            grid.SetHeaderText(2, c, QString::number(q));
            grid.SetColWidth(c, 2.3);
            grid.SetTextCell(-1, c, 1, true);
            grid.SetHAlign(-1, c, SpreadModel::HAlign::Center);
            grid.SetVAlign(-1, c, SpreadModel::VAlign::Center);
        }
        grid.SetHeaderText(1, b.ilkSutun, b.baslik());
        // The caption spans the flag, the booklet and the questions, hence the + 2: a subject of
        // 20 questions covers 22 columns.
        grid.AddHeaderSpan(1, b.ilkSutun, 1, b.soruSayisi + 2);
    }
}

// Works in two passes: the students first, with `sira` remembering each one's place in the list,
// then all answer rows in one query, attached through that index. This avoids a query per student.
// On false the list may be partly filled.
bool OgrencileriOku(Db &db, const SutunPlani &plan, QList<OgrenciSatiri> &ogrenciler)
{
    ogrenciler.clear();
    QHash<qint64, int> sira;
    const bool ok = db.forEach(
        u"SELECT O.OgrenciID, (SELECT K.KurumKod FROM Kurumlar AS K WHERE K.KurumID = O.KurumID LIMIT 1), "
        u"O.Numara, O.Ad, O.Soyad, O.Sinif, O.Sube, O.Cinsiyet, O.TCKimlikNo, O.CepTelefon "
        u"FROM Ogrenciler AS O ORDER BY O.OgrenciID"_s,
        {}, [&](const DbRow &r) {
            OgrenciSatiri o;
            o.ogrenciID = r[0].toLongLong();
            o.kurumKod = metin(r[1]);
            o.numara = metin(r[2]);
            o.ad = metin(r[3]);
            o.soyad = metin(r[4]);
            o.sinif = metin(r[5]);
            o.sube = metin(r[6]);
            o.cinsiyet = metin(r[7]);
            o.tcKimlikNo = metin(r[8]);
            o.cepTelefon = metin(r[9]);
            // Taken before the append, so the current size is the index the student is about to
            // get.
            sira.insert(o.ogrenciID, int(ogrenciler.size()));
            ogrenciler.append(o);
            return true;
        });
    if (!ok || !db.ok())
        return false;
    // The first answer row of each (student, subject), as a seek on the index finds it.
    return db.forEach(u"SELECT OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok FROM Cevaplar "
                      u"ORDER BY OgrenciID, DersID, rowid"_s,
                      {},
                      [&](const DbRow &r) {
                          // Answer rows of a student that is not in the list, or of a subject that
                          // has no block in the plan, are passed over without ending the read.
                          const auto it = sira.constFind(r[0].toLongLong());
                          const int dersID = r[1].toInt();
                          if (it == sira.constEnd() || !plan.blok(dersID))
                              return true;
                          OgrenciSatiri &o = ogrenciler[*it];
                          // Rows arrive in rowid order within a student and subject, so the first
                          // one stays and later duplicates are ignored.
                          if (o.cevaplar.contains(dersID))
                              return true;
                          CevapSatiri c;
                          // Not trimmed, unlike the other fields: the character at index q - 1
                          // answers question q, so dropping a leading blank would shift every
                          // answer by one.
                          c.cevaplar = r[2].isNull() ? QString() : r[2].toString();
                          c.kitapcik = int(Val(metin(r[3])));
                          c.kitapcikYok = isaretli(r[4]);
                          o.cevaplar.insert(dersID, c);
                          return true;
                      })
           && db.ok();
}

namespace {

// One answer character as a cell text. The common ones are made once and shared by every cell
// that shows them, so a large exam's answer cells hold no text of their own.
QString harf(QChar ch)
{
    // Built once on first use. QString copies share their data, so handing out an entry allocates
    // no new text; characters from 128 up get a string of their own.
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> a;
        for (char16_t c = 0; c < 128; ++c)
            a[c] = QString(QChar(c));
        return a;
    }();
    return ch.unicode() < ascii.size() ? ascii[ch.unicode()] : QString(ch);
}

// Fills a row that must already exist. Empty values are written as well, but a subject without an
// answer row is left untouched, with its flag blank.
void satiriYaz(SpreadModel &grid, int row, const SutunPlani &plan, const OgrenciSatiri &o)
{
    grid.SetText(row, kOgrenciID, QString::number(o.ogrenciID));
    grid.SetText(row, kKurumKod, o.kurumKod);
    grid.SetText(row, kNumara, o.numara);
    grid.SetText(row, kAd, o.ad);
    grid.SetText(row, kSoyad, o.soyad);
    grid.SetText(row, kSinif, o.sinif);
    grid.SetText(row, kSube, o.sube);
    grid.SetText(row, kCinsiyet, o.cinsiyet);
    grid.SetText(row, kTCKimlikNo, o.tcKimlikNo);
    grid.SetText(row, kCepTelefon, o.cepTelefon);
    for (const DersBlogu &b : plan.bloklar) {
        const auto it = o.cevaplar.constFind(b.dersID);
        if (it == o.cevaplar.constEnd())
            continue;
        grid.SetText(row, b.ilkSutun, u"1"_s);
        if (it->kitapcikYok) {
            // The sheet gave no booklet the exam has: the stored number is only a stand-in.
            grid.SetBackColor(row, b.kitapcikSutunu(), kRenkKitapcikYok);
            // The cell stays blank for the user while the tag keeps the stored number, so that
            // KayitSatirlari can write the same number back if no booklet is entered.
            grid.SetTag(row, b.kitapcikSutunu(), it->kitapcik);
        } else if (it->kitapcik > 0 && it->kitapcik <= 26) {
            // Booklet 1 is "A": 64 + 2 = 66 gives "B". Numbers outside 1 to 26 have no letter and
            // leave the cell blank, which HatalariBul then reports.
            grid.SetText(row, b.kitapcikSutunu(), harf(QChar(64 + it->kitapcik)));
        }
        // Bounded by both lengths: a short answer text leaves the last cells blank, and characters
        // beyond the question count are not shown.
        for (int q = 1; q <= b.soruSayisi && q <= it->cevaplar.size(); ++q)
            grid.SetText(row, b.soruSutunu(q), harf(it->cevaplar.at(q - 1)));
    }
}

} // namespace

void SatirEkle(SpreadModel &grid, const SutunPlani &plan, const OgrenciSatiri &ogrenci)
{
    const int row = grid.MaxRows() + 1;
    grid.SetMaxRows(row);
    satiriYaz(grid, row, plan, ogrenci);
}

// Appends below the rows already there and returns how many were written, which is less than the
// list's size when the run is stopped.
int SatirlariYukle(SpreadModel &grid, const SutunPlani &plan, const QList<OgrenciSatiri> &ogrenciler,
                   RunProgress *ilerleme)
{
    const int ilk = grid.MaxRows();
    const int n = int(ogrenciler.size());
    // All rows are made at once instead of growing the grid student by student.
    grid.SetMaxRows(ilk + n);
    if (ilerleme)
        ilerleme->begin(u"Öğrenci Bilgilerinin Yüklenmesi"_s,
                        u"Tüm öğrencilerin bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz."_s, n);
    int yuklenen = 0;
    for (const OgrenciSatiri &o : ogrenciler) {
        satiriYaz(grid, ilk + yuklenen + 1, plan, o);
        ++yuklenen;
        if (ilerleme) {
            ilerleme->setDone(yuklenen);
            if (ilerleme->stopRequested())
                break;
        }
    }
    // Cuts off rows that a stop left unfilled: with 10 rows before and 4 of 100 students written,
    // 14 remain.
    grid.SetMaxRows(ilk + yuklenen);
    if (ilerleme)
        ilerleme->end();
    return yuklenen;
}

// Returns one record per grid row, with row r at index r - 1, and paints the faulty cells as it
// goes. After a stop the list still has full length, but the rows not reached carry no faults.
QList<HataKaydi> HatalariBul(SpreadModel &grid, const SutunPlani &plan, RunProgress *ilerleme)
{
    const int n = grid.MaxRows();
    if (ilerleme)
        ilerleme->begin(u"Hataların Bulunması"_s,
                        u"Bilgiler kontrol ediliyor. Lütfen işlemin bitmesini bekleyiniz."_s, n);
    QList<HataKaydi> kayitlar(n, HataKaydi{});
    // Clears the student columns' colours from an earlier run first; otherwise corrected cells
    // would keep looking faulty, and OgrenciNoEkle would still take old duplicates for current
    // ones.
    for (int c = kKurumKod; c <= kCepTelefon; ++c) {
        boya(grid, -1, c, kSiyah, kBeyaz);
        // A whole school's column is painted at a time: the run's window and a screen reader are
        // answered between two.
        if (ilerleme)
            ilerleme->setDone(0);
    }

    struct Kural
    {
        int col;
        Hata hata;
        bool sayi; // the leading numeric value must be above 0
    };
    static constexpr Kural kurallar[] = {
        {kKurumKod, KurumKodEksik, true},  {kNumara, NumaraEksik, true},          {kAd, AdEksik, false},
        {kSoyad, SoyadEksik, false},       {kSinif, SinifEksik, false},           {kSube, SubeEksik, false},
        {kCinsiyet, CinsiyetEksik, false}, {kTCKimlikNo, TCKimlikNoEksik, false},
    };

    // The first row of each (institution code, number) key, so every later row of the key is
    // paired with it in one pass.
    QHash<QPair<QString, QString>, int> ilkSatir;
    for (int r = 1; r <= n; ++r) {
        HataKaydi &k = kayitlar[r - 1];
        for (const Kural &kural : kurallar) {
            const QString t = grid.GetText(r, kural.col);
            // A numeric field counts as missing when its value is 0, so "0" and a blank are the
            // same fault there, while text fields fail only when blank.
            const bool eksik = kural.sayi ? Val(t) == 0.0 : t.trimmed().isEmpty();
            if (eksik) {
                k[kural.hata] = true;
                boya(grid, r, kural.col, kBeyaz, kRenkEksik);
            }
        }
        if (SinifBilinmiyorMu(grid.GetText(r, kSinif))) {
            k[SinifBilinmiyor] = true;
            boya(grid, r, kSinif, kBeyaz, kRenkEksik);
        }
        for (const DersBlogu &b : plan.bloklar) {
            // The flag is tested first: a student without an answer row for the subject has a
            // blank booklet cell, and that is no fault.
            if (grid.GetText(r, b.ilkSutun).trimmed() == u"1"
                && !plan.kitapcikBilinir(grid.GetText(r, b.kitapcikSutunu()).trimmed())) {
                k[KitapcikEksik] = true;
                boya(grid, r, b.kitapcikSutunu(), kSiyah, kRenkKitapcikLejanti);
            }
        }
        // The number is a duplicate only together with the institution code: number 15 may stand
        // once under each code. The pair is compared as text.
        const QPair<QString, QString> anahtar{grid.GetText(r, kKurumKod), grid.GetText(r, kNumara)};
        const auto it = ilkSatir.constFind(anahtar);
        if (it == ilkSatir.constEnd()) {
            ilkSatir.insert(anahtar, r);
        } else {
            // Marks the first row again with each later one, so three rows sharing a key all end
            // up marked. This comes after the missing-field checks, so the duplicate colour
            // replaces theirs in these two cells.
            for (int satir : {*it, r}) {
                boya(grid, satir, kKurumKod, kBeyaz, kRenkCift);
                boya(grid, satir, kNumara, kBeyaz, kRenkCift);
                kayitlar[satir - 1][CiftKayit] = true;
            }
        }
        if (ilerleme) {
            ilerleme->setDone(r);
            if (ilerleme->stopRequested())
                break;
        }
    }
    if (ilerleme)
        ilerleme->end();
    return kayitlar;
}

bool SinifBilinmiyorMu(const QString &sinif)
{
    // The class map gives every letter it knows in another form (a lower-case "h" as "H", "a"
    // as "10"); a letter it leaves alone is one the exam has no class for.
    const QString t = sinif.trimmed().toLower();
    // Only a single letter can be unknown. An empty class is left to SinifEksik, and a digit or a
    // longer text such as "12" is not questioned here.
    return t.size() == 1 && t.at(0).isLetter() && DatSatiri::SinifKoduCevir(t) == t;
}

namespace {

// A row qualifies with at least one fault that counts; the phone fault does not count when the
// option excludes it. The duplicates-only option then narrows this to rows marked CiftKayit.
bool uygun(const HataKaydi &k, const GezinmeSecenekleri &s)
{
    bool hatali = false;
    for (int h = 0; h < HataSayisi; ++h)
        if (k[h] && (h != CepTelefonHatasi || !s.cepTelefonuHatalariniBulma))
            hatali = true;
    return hatali && (!s.sadeceCiftKayit || k[CiftKayit]);
}

} // namespace

// Searches strictly below `satir`, so 0 starts at the first row. There is no wrap-around: 0 comes
// back when nothing follows.
int SonrakiHatayiBul(const QList<HataKaydi> &kayitlar, int satir, const GezinmeSecenekleri &s)
{
    for (int r = std::max(satir + 1, 1); r <= kayitlar.size(); ++r)
        if (uygun(kayitlar[r - 1], s))
            return r;
    return 0;
}

int OncekiHatayiBul(const QList<HataKaydi> &kayitlar, int satir, const GezinmeSecenekleri &s)
{
    // The start is held within the records: from row 50 with 10 records the search begins at row
    // 10.
    for (int r = std::min(satir - 1, int(kayitlar.size())); r >= 1; --r)
        if (uygun(kayitlar[r - 1], s))
            return r;
    return 0;
}

// Chooses the cell to go to in a faulty row: the leftmost faulty student column, then the first
// subject with an unknown booklet, and the institution code when neither is found.
int HataliSutunBul(const SpreadModel &grid, const SutunPlani &plan, const HataKaydi &kayit, int satir,
                   const GezinmeSecenekleri &s)
{
    if (s.sadeceCiftKayit)
        return kKurumKod;
    // Student columns from the left; each fault's cell as the fault finder paints it.
    static constexpr std::pair<Hata, int> ogrenciHatalari[] = {
        {KurumKodEksik, kKurumKod},
        {CiftKayit, kKurumKod},
        {NumaraEksik, kNumara},
        {AdEksik, kAd},
        {SoyadEksik, kSoyad},
        {SinifEksik, kSinif},
        {SinifBilinmiyor, kSinif},
        {SubeEksik, kSube},
        {CinsiyetEksik, kCinsiyet},
        {TCKimlikNoEksik, kTCKimlikNo},
        {CepTelefonHatasi, kCepTelefon},
    };
    int sutun = 0;
    for (const auto &[hata, col] : ogrenciHatalari) {
        if (!kayit[hata] || (hata == CepTelefonHatasi && s.cepTelefonuHatalariniBulma))
            continue;
        // The smallest column number wins, so the result follows the grid's layout and not the
        // order of the table above.
        if (sutun == 0 || col < sutun)
            sutun = col;
    }
    if (sutun != 0)
        return sutun;
    if (kayit[KitapcikEksik]) {
        // The record has one booklet flag for all subjects, so the same test as in HatalariBul is
        // repeated on the grid to find which block it was. It sees the current cell texts, which
        // may have been edited since.
        for (const DersBlogu &b : plan.bloklar)
            if (grid.GetText(satir, b.ilkSutun).trimmed() == u"1"
                && !plan.kitapcikBilinir(grid.GetText(satir, b.kitapcikSutunu()).trimmed()))
                return b.kitapcikSutunu();
    }
    return kKurumKod;
}

// Tells whether OgrenciNoEkle would have a row to number. Duplicates are recognised only by the
// colour HatalariBul paints, so without that run just the blank and zero numbers count.
bool OgrenciNoEklenebilir(const SpreadModel &grid)
{
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        const QString t = grid.GetText(r, kNumara);
        if (t.trimmed().isEmpty() || Val(t) == 0.0 || arkaRenk(grid, r, kNumara) == kRenkCift)
            return true;
    }
    return false;
}

// Gives new numbers to rows with none and to rows painted as duplicates, counting on from the
// largest number in the grid. With 40 as the largest, a blank row gets 41 and two rows sharing 7
// get 42 and 43: both of the pair change. Returns the rows changed, already marked for saving.
QList<int> OgrenciNoEkle(SpreadModel &grid)
{
    double enBuyuk = 0;
    // The maximum covers the whole grid whatever the institution code, so a new number cannot meet
    // an existing one under any code.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        enBuyuk = std::max(enBuyuk, Val(grid.GetText(r, kNumara)));
    qint64 sonraki = qint64(std::floor(enBuyuk)) + 1;
    QList<int> degisen;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        if (Val(grid.GetText(r, kNumara)) == 0.0 || arkaRenk(grid, r, kNumara) == kRenkCift) {
            grid.SetText(r, kNumara, QString::number(sonraki++));
            grid.SetText(r, kDegisiklik, u"1"_s);
            degisen.append(r);
        }
    }
    return degisen;
}

SutunTuru SutunTuruBul(const SpreadModel &grid, const SutunPlani &plan, int col)
{
    // Question columns are known by the number in their second header row. The student columns
    // come before the blocks, and the booklet caption does not start with a number, so neither is
    // taken for an answer.
    if (col > kOgrenciSutunlari && Val(grid.GetHeaderText(2, col)) > 0)
        return SutunTuru::Cevap;
    if (col == kCinsiyet)
        return SutunTuru::Cinsiyet;
    if (plan.kitapcikBlogu(col))
        return SutunTuru::Kitapcik;
    return SutunTuru::Diger;
}

namespace {

// Letters A.. up to `sayi` letters pass, their lower-case forms become upper case; Backspace and
// the blank pass.
std::optional<int> harfSuz(int tus, int sayi)
{
    if (tus >= 'A' && tus < 'A' + sayi)
        return tus;
    // With 5 letters allowed, "c" (99) becomes 99 - 97 + 65 = 67, "C", while "f" falls through and
    // is refused.
    if (tus >= 'a' && tus < 'a' + sayi)
        return tus - 'a' + 'A';
    if (tus == 8 || tus == ' ')
        return tus;
    return std::nullopt;
}

} // namespace

// No value means the key is to be dropped; otherwise the returned code takes the place of the
// typed one. Columns of type Diger let every key through unchanged.
std::optional<int> TusSuz(SutunTuru tur, int tus, int cevapSecenekSayisi, int kitapcikSayisi)
{
    switch (tur) {
    case SutunTuru::Cevap: return harfSuz(tus, cevapSecenekSayisi);
    case SutunTuru::Kitapcik: return harfSuz(tus, kitapcikSayisi);
    case SutunTuru::Cinsiyet: {
        const QChar buyuk = QChar(char16_t(tus)).toUpper();
        if (buyuk == u'E' || buyuk == u'K')
            return tus;
        return std::nullopt;
    }
    case SutunTuru::Diger: break;
    }
    return tus;
}

QString KitapcikTusuUyarisi(int tus, int kitapcikSayisi)
{
    const QChar harf = QChar(char16_t(tus)).toUpper();
    // Warns only about Latin letters that harfSuz refuses; digits, signs and accepted keys give an
    // empty text. With 2 booklets, "c" gives the warning, which names A and B as the valid ones.
    if (harf < u'A' || harf > u'Z' || harfSuz(tus, kitapcikSayisi))
        return {};
    QStringList gecerli;
    for (int k = 0; k < kitapcikSayisi; ++k)
        gecerli << QString(QChar(u'A' + k));
    return u"Bu sınavın kitapçık sayısı "_s + QString::number(kitapcikSayisi) + u" olduğu için \""_s + harf
           + u"\" kitapçığı girilemez; girilebilecek kitapçık: "_s + gecerli.join(u", "_s)
           + u".\n\nSınavda bu kitapçık da varsa Sınav Ayarları ekranındaki \"Kitapçık Sayısı\" "
             u"ayarını değiştiriniz."_s;
}

void HucreDegisti(SpreadModel &grid, int row, int col)
{
    grid.SetText(row, kDegisiklik, u"1"_s);
    // Booklet and answer cells only set the change mark; the colouring below is for student
    // columns.
    if (col > kOgrenciSutunlari)
        return;
    const bool bos = grid.GetText(row, col).trimmed().isEmpty();
    const int arka = arkaRenk(grid, row, col);
    // A filled cell loses its fault colour at once, whichever fault it was. For a duplicate number
    // this also takes the row out of OgrenciNoEkle's reach, while the other row of the pair keeps
    // its colour until HatalariBul runs again.
    if (!bos && arka != kBeyaz)
        boya(grid, row, col, kSiyah, kBeyaz);
    else if (bos && arka == kBeyaz)
        boya(grid, row, col, kBeyaz, kRenkEksik);
}

// Copies the marked rows out of the grid. The first marked row with an unusable number ends the
// whole collection: its row goes to `hataliSatir` and no list is returned, so nothing is saved in
// part. An empty list means there was nothing marked.
std::optional<QList<KayitSatiri>> KayitSatirlari(const SpreadModel &grid, const SutunPlani &plan,
                                                 int *hataliSatir)
{
    // At most 15 digits, which always fit the qint64 the number is converted to; signs, decimals
    // and blanks inside are refused.
    static const QRegularExpression tamSayi(u"^[0-9]{1,15}$"_s);
    QList<KayitSatiri> l;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        if (grid.GetText(r, kDegisiklik).trimmed() != u"1")
            continue;
        const QString numara = grid.GetValue(r, kNumara).trimmed();
        if (!tamSayi.match(numara).hasMatch()) {
            if (hataliSatir)
                *hataliSatir = r;
            return std::nullopt;
        }
        KayitSatiri s;
        s.satir = r;
        s.ogrenciID = qint64(Val(grid.GetValue(r, kOgrenciID)));
        s.numara = numara.toLongLong();
        s.ad = grid.GetText(r, kAd);
        s.soyad = grid.GetText(r, kSoyad);
        s.sinif = grid.GetText(r, kSinif);
        s.sube = grid.GetText(r, kSube);
        s.cinsiyet = grid.GetText(r, kCinsiyet);
        s.tcKimlikNo = grid.GetText(r, kTCKimlikNo);
        s.cepTelefon = grid.GetText(r, kCepTelefon);
        for (const DersBlogu &b : plan.bloklar) {
            // Without the flag the student had no answer row for the subject, so no answer record
            // is made for it.
            if (grid.GetText(r, b.ilkSutun).trimmed() != u"1")
                continue;
            KayitCevabi c;
            c.dersID = b.dersID;
            const QString kitapcik = grid.GetText(r, b.kitapcikSutunu()).trimmed();
            if (!kitapcik.isEmpty()) {
                c.kitapcik = kitapcik.at(0).unicode() - 64;
                c.kitapcikYok = false;
            } else if (const int yedek = int(Val(grid.GetTag(r, b.kitapcikSutunu()))); yedek > 0) {
                c.kitapcik = yedek; // still no booklet: the stored stand-in stays
            }
            c.cevaplar.reserve(b.soruSayisi);
            for (int q = 1; q <= b.soruSayisi; ++q)
                c.cevaplar += INFRA::SagaDoldur(grid.GetText(r, b.soruSutunu(q)), 1, u" "_s);
            s.cevaplar.append(c);
        }
        l.append(s);
    }
    return l;
}

// Brings the booklet cells in line with what was just stored, using the grid rows remembered in
// `satirlar`. The rows must not have moved since KayitSatirlari collected them. Change marks are
// not touched here.
void KaydedilenleriGoster(SpreadModel &grid, const SutunPlani &plan, const QList<KayitSatiri> &satirlar)
{
    for (const KayitSatiri &s : satirlar) {
        for (const KayitCevabi &c : s.cevaplar) {
            const DersBlogu *b = plan.blok(c.dersID);
            if (!b)
                continue;
            const int col = b->kitapcikSutunu();
            if (c.kitapcikYok) {
                grid.SetBackColor(s.satir, col, kRenkKitapcikYok);
                grid.SetTag(s.satir, col, c.kitapcik);
            } else {
                grid.SetBackColor(s.satir, col, kRenkKitapcikSutunu);
                grid.SetTag(s.satir, col, QVariant());
            }
            grid.SetForeColor(s.satir, col, kSiyah);
        }
    }
}

// Stores all rows in one transaction: an error or a stop returns before the commit, so no single
// row is kept on its own. Durduruldu tells a stop by the user from a failure.
KayitSonucu BilgileriKaydet(Db &db, const QList<KayitSatiri> &satirlar, RunProgress *ilerleme,
                            QHash<int, qint64> *yeniIDler, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    Transaction tx(db);
    if (!tx.isActive())
        return KayitSonucu::Hata;
    // Has to be read before the first update, because the comparison near the end needs the state
    // the results were in before the corrections.
    const std::optional<bool> onceGuncel = SonucDurumu::SonuclarGuncel(db);
    if (!onceGuncel)
        return KayitSonucu::Hata;
    if (ilerleme)
        ilerleme->begin(u"Öğrenci Bilgilerinin Kaydedilmesi"_s,
                        u"Değişen öğrenci bilgileri kaydediliyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                        int(satirlar.size()));
    // Every return after begin() goes through here so that the progress display is closed; the
    // returns above come before begin() and need no end().
    auto bitir = [&](KayitSonucu s) {
        if (ilerleme)
            ilerleme->end();
        return s;
    };
    QHash<int, qint64> yeni;
    int biten = 0;
    for (const KayitSatiri &s : satirlar) {
        const QVariantList degerler{s.numara, s.ad,       s.soyad,      s.sinif,
                                    s.sube,   s.cinsiyet, s.tcKimlikNo, s.cepTelefon};
        qint64 id = s.ogrenciID;
        if (!db.exec(
                u"UPDATE Ogrenciler SET Numara = ?, Ad = ?, Soyad = ?, Sinif = ?, Sube = ?, Cinsiyet = ?, "
                u"TCKimlikNo = ?, CepTelefon = ? WHERE OgrenciID = ?"_s,
                degerler + QVariantList{s.ogrenciID}))
            return bitir(KayitSonucu::Hata);
        // SQLite counts a matched row as changed even when its values stay the same, so 0 means
        // that no student has this id.
        if (db.changes() == 0) {
            // The student is gone from the exam: stored as a new one.
            if (!db.exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, Cinsiyet, TCKimlikNo, "
                         u"CepTelefon) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         degerler))
                return bitir(KayitSonucu::Hata);
            id = db.lastInsertId();
            // Keyed by grid row, since the id in the grid no longer belongs to any stored student.
            yeni.insert(s.satir, id);
        }
        for (const KayitCevabi &c : s.cevaplar) {
            // Rows that already hold the same values are not rewritten. IS NOT treats NULL as an
            // ordinary value, where <> would give no match, and trailing blanks are ignored:
            // stored "AB" equals "AB   " from the grid.
            if (!db.exec(u"UPDATE Cevaplar SET Kitapcik = ?, KitapcikYok = ?, Cevaplar = ? "
                         u"WHERE OgrenciID = ? AND DersID = ? AND (Kitapcik IS NOT ? OR KitapcikYok IS NOT ? "
                         u"OR RTRIM(COALESCE(Cevaplar, '')) <> RTRIM(?))"_s,
                         {c.kitapcik, c.kitapcikYok, c.cevaplar, id, c.dersID, c.kitapcik, c.kitapcikYok,
                          c.cevaplar}))
                return bitir(KayitSonucu::Hata);
        }
        if (ilerleme) {
            ilerleme->setDone(++biten);
            if (ilerleme->stopRequested())
                return bitir(KayitSonucu::Durduruldu);
        }
    }
    // Whatever a run read that the corrections changed (a sheet, an identity number, a class)
    // leaves the results old: told when they stood before.
    if (!SonucDurumu::Eskidi(db, *onceGuncel, eskidi))
        return bitir(KayitSonucu::Hata);
    if (!tx.commit())
        return bitir(KayitSonucu::Hata);
    // Handed out only after the commit, so the caller does not receive ids of students that were
    // not stored.
    if (yeniIDler)
        *yeniIDler = yeni;
    return bitir(KayitSonucu::Kaydedildi);
}

QString SilmeSorusu(qint64 numara, const QString &ad, const QString &soyad)
{
    return QString::number(numara) + u" numaralı " + ad + u" " + soyad
           + u" öğrenciyi silmek istediğinizden emin misiniz?";
}

// Removes the student together with the rows that refer to him by id. The function passed in gives
// up at the first statement that fails.
bool OgrenciSil(Db &db, qint64 ogrenciID, bool *eskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            if (!db.exec(u"DELETE FROM Ogrenciler WHERE OgrenciID = ?"_s, {ogrenciID})
                || !db.exec(u"DELETE FROM Cevaplar WHERE OgrenciID = ?"_s, {ogrenciID})
                || !db.exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {ogrenciID}))
                return false;
            // CevaplarAU and LYSSabitPuan are looked up first, because a DELETE on a table the
            // exam does not have would fail and stop the whole removal.
            if (db.tableExists(u"CevaplarAU"_s)
                && !db.exec(u"DELETE FROM CevaplarAU WHERE OgrenciID = ?"_s, {ogrenciID}))
                return false;
            if (db.tableExists(u"LYSSabitPuan"_s)
                && !db.exec(u"DELETE FROM LYSSabitPuan WHERE ogrenciID = ?"_s, {ogrenciID}))
                return false;
            return true;
        },
        eskidi);
}

} // namespace CevrilenBilgiler
