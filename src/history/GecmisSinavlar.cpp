/*
 * Collects one student's results from several exam databases into a table and derives chart data
 * from that table. Hesapla builds the head, writes the active exam's row, then walks the earlier
 * exams; satirYaz opens each exam, finds the student and hands the row to a writer for scores or
 * nets. The chart functions read only the finished table and the type ids Hesapla returned, so
 * Hesapla has to run before them. Column positions are the shared contract between the head, the
 * writers and the readers.
 */
#include "history/GecmisSinavlar.h"

#include "core/Db.h"
#include "core/DigerSinavlar.h"
#include "core/SonucDurumu.h"
#include "core/ExamCatalog.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "reports/DersSirasi.h"
#include "core/SinifListesi.h"
#include "scoring/OgrenciIslemleri.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace GecmisSinavlar {

namespace {

const QColor AcikSari(255, 255, 189);

// The number of a cell as the chart reads it: the trimmed text when numeric, else 0.
double hucreSayisi(const SpreadModel &m, int satir, int kolon)
{
    const QString t = m.GetText(satir, kolon).trimmed();
    return IsNumeric(t) ? CDbl(t) : 0.0;
}

// The columns one type takes: score and rank, or correct, wrong and net. The writers' steps of 2
// and 3 and the column functions further down repeat these widths as plain numbers, so a new
// column must be added in all of them.
int grupGenisligi(Mod mod)
{
    return mod == Mod::Puan ? 2 : 3;
}

// Opens the exam, finds the student (the one of OgrenciID `bilinen` when it is given and there)
// and adds the row's fixed cells; the writer fills the rest.
// With `okuma`, the exam is read by its own state: one not scored or with old results gives no
// row, nor does a student whose results there are not current; both are named by `okuma`.
template <typename Yaz>
OgrenciEsleme::Bulunan satirYaz(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci,
                                Anahtar anahtar, int kesifNo, int bilinen, DigerSinavlar::Okuma *okuma,
                                Yaz yaz)
{
    // The database is held until this function returns, so the writer can still query it and it is
    // closed before the next exam is opened.
    std::unique_ptr<Db> db = SinavAc(sinav.yil, sinav.sinavID);
    if (!db)
        return {};
    const QString etiket = SinavEtiketi(sinav);
    // The exam's state comes before the student search: an exam turned away here is named by okuma
    // and cannot also be listed as ambiguous. Without okuma the check is skipped.
    if (okuma && okuma->Oku(*db, sinav.yil, sinav.sinavID, etiket) != DigerSinavlar::Durum::Guncel)
        return {};
    OgrenciEsleme::Bulunan bulunan;
    // A known id is trusted only if this database has it; otherwise the search by key decides, as
    // it does for each earlier exam, where the id passed is 0.
    if (bilinen > 0 && !db->query(u"SELECT 1 FROM Ogrenciler WHERE OgrenciID = ?"_s, {bilinen}).isEmpty())
        bulunan.deger = bilinen;
    else
        bulunan = OgrenciEsleme::Ara(*db, EslemeOgrencisi(ogrenci), anahtar);
    const std::optional<int> ogrenciID = bulunan.deger;
    if (!ogrenciID)
        return bulunan;
    if (okuma) {
        // Three outcomes: no value means the state could not be read, false means the student's
        // results are not current, true lets the row be written. The first two return an empty
        // result, so the exam does not count towards the limit in Hesapla.
        const std::optional<bool> guncel = SonucDurumu::Guncel(*db, *ogrenciID);
        if (!guncel) {
            okuma->Okunamadi(etiket);
            return {};
        }
        if (!*guncel) {
            okuma->OgrenciAlinmadi(etiket);
            return {};
        }
    }
    // The row is added only after every check has passed, so an exam that is turned away leaves no
    // blank row behind.
    const int r = SpPuan.MaxRows() + 1;
    SpPuan.SetMaxRows(r);
    SpPuan.SetText(r, SutunYazdir, u"1"_s);
    SpPuan.SetText(r, SutunSinavKodu, sinav.kod);
    SpPuan.SetText(r, SutunSinavAdi, sinav.ad);
    SpPuan.SetText(r, SutunSinavTarihi, formatDate(sinav.tarih));
    // A table the exam's database lacks ends the row where it stands; the exam still counts.
    yaz(*db, *ogrenciID, r);
    // Five digits with leading zeros make the text order equal the number order: "00002" sorts
    // before "00010", whereas "2" would sort after "10". The sort in Hesapla compares this column
    // as text.
    SpPuan.SetText(r, SpPuan.MaxCols(), Format(double(kesifNo), u"00000"));
    return bulunan;
}

// Both row writers are declared here because SinavPuanlariniYaz and SinavNetleriniYaz call them
// ahead of their definitions.
OgrenciEsleme::Bulunan puanSatiri(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci,
                                  Anahtar anahtar, const QList<Tip> &tipler, int kesifNo, int bilinen,
                                  DigerSinavlar::Okuma *okuma);
OgrenciEsleme::Bulunan netSatiri(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci,
                                 Anahtar anahtar, const QList<Tip> &tipler, int kesifNo, int bilinen,
                                 DigerSinavlar::Okuma *okuma);

} // namespace

QString SinavSayisiMetni(const QString &ayar)
{
    return ayar.trimmed().isEmpty() ? u"99"_s : ayar;
}

// ---- Years ------------------------------------------------------------------------------------

QList<int> Yillar(Db &ortak)
{
    QList<int> yillar;
    // The join keeps only years that own an exam. The years are sorted as text, which equals
    // number order for the four-digit ones that pass the test below.
    ortak.forEach(u"SELECT DISTINCT TRIM(SB.Yil) FROM SabitBilgiler SB, Sinavlar S "
                  "WHERE SB.SabitID = S.SabitID ORDER BY 1 DESC"_s,
                  {}, [&](const DbRow &r) {
                      const QString yil = INFRA::N_NULL(r.value(0));
                      // Only the ASCII digits 0 to 9 pass, so "2012-2013" or an empty value is
                      // skipped. Returning true after a skip carries on with the next row.
                      if (yil.size() != 4 || !std::all_of(yil.begin(), yil.end(), [](QChar c) {
                              return c >= u'0' && c <= u'9';
                          }))
                          return true;
                      if (!QFileInfo(QDir(gProgramYolu).filePath(u"Data/"_s + yil)).isDir())
                          return true;
                      if (!yillar.contains(yil.toInt()))
                          yillar.append(yil.toInt());
                      return true;
                  });
    return yillar;
}

QString YilMetni(int yil)
{
    return ExamCatalog::yilMetni(yil);
}

int YilOku(const QString &metin)
{
    const QString dort = metin.left(4);
    bool ok = false;
    const int yil = dort.toInt(&ok);
    // The length test refuses short text that is still a number: "201" gives 0, while "2012-2013"
    // gives 2012.
    return ok && dort.size() == 4 ? yil : 0;
}

bool GecerliYil(int yil)
{
    return yil >= 1000 && yil <= 9999;
}

// ---- Exams ------------------------------------------------------------------------------------

QList<Sinav> AdaySinavlar(Db &ortak, int yil, int aktifSinavID, int sinavTuru, const QDate &aktifTarih)
{
    QList<Sinav> sinavlar;
    for (const ExamCatalog::Exam &e : ExamCatalog::yilinSinavlari(ortak, yil)) {
        // An exam of the same day as the active one qualifies. Undated exams are left out because
        // they cannot be placed in time, and an invalid active date leaves no candidates, since
        // every valid QDate compares later than a null one.
        if (e.sinavID == aktifSinavID || e.turu != sinavTuru || !e.tarih.isValid() || e.tarih > aktifTarih)
            continue;
        sinavlar.append({yil, e.sinavID, e.kod, e.ad, e.tarih});
    }
    // This order decides which exams enter the table, because Hesapla stops at the limit. The
    // SinavID settles equal dates, so the choice does not depend on the order the catalog gives.
    std::stable_sort(sinavlar.begin(), sinavlar.end(), [](const Sinav &a, const Sinav &b) {
        return a.tarih != b.tarih ? a.tarih > b.tarih : a.sinavID > b.sinavID;
    });
    return sinavlar;
}

std::unique_ptr<Db> SinavAc(int yil, int sinavID)
{
    // The year and id are checked first, so no file is looked for under a year that is not four
    // digits or an id of 0.
    if (!GecerliYil(yil) || sinavID <= 0)
        return nullptr;
    return KorvenModule::SinavMDBOku(sinavID, yil);
}

// ---- The student ------------------------------------------------------------------------------

OgrenciEsleme::Ogrenci EslemeOgrencisi(const Ogrenci &ogrenci)
{
    return {ogrenci.numara > 0 ? QVariant(ogrenci.numara) : QVariant(), ogrenci.ad, ogrenci.soyad,
            ogrenci.tcKimlik};
}

// Gives only the id, so no match and several matches look alike to the caller. satirYaz uses
// OgrenciEsleme::Ara instead because it has to report the ambiguous case.
std::optional<int> OgrenciBul(Db &sinav, const Ogrenci &ogrenci, Anahtar anahtar)
{
    return OgrenciEsleme::Bul(sinav, EslemeOgrencisi(ogrenci), anahtar);
}

Ogrenci KayitOgrencisi(const DbRow &satir, int ilk)
{
    // The four columns are read by offset: in a SELECT that begins with OgrenciID and then lists
    // them, ilk is 1.
    return {satir.value(ilk).toInt(), INFRA::N_NULL(satir.value(ilk + 1), true).toString(),
            INFRA::N_NULL(satir.value(ilk + 2), true).toString(), INFRA::N_NULL(satir.value(ilk + 3))};
}

// ---- The table --------------------------------------------------------------------------------

QList<Tip> PuanTipleri(Db &sinav, int sinavTuru)
{
    QList<Tip> tipler;
    // The code stays empty, since BaslikKur heads a score group with the type's name and needs a
    // code only for subjects.
    for (const OgrenciIslemleri::PuanTipi &p : OgrenciIslemleri::PuanTipleri(sinav, sinavTuru))
        tipler.append({p.id, p.ad, {}, true});
    return tipler;
}

QList<Tip> Dersler(Db &sinav, int sinavTuru)
{
    QList<Tip> tipler;
    // The closing DersID settles ties left by the subject order, so the column groups come out in
    // the same order on every run.
    sinav.forEach(
        u"SELECT D.DersID, D.DersKod, D.DersAd FROM Dersler D, Testler T "
        "WHERE D.TestID = T.TestID AND T.SinavTuru = ? "
        "ORDER BY "_s
            + DersSirasi::Sira() + u", D.DersID"_s,
        {sinavTuru}, [&](const DbRow &r) {
            // Tip takes the name before the code while the query selects the code first, hence
            // column 2 before column 1.
            tipler.append({r.value(0).toInt(), INFRA::N_NULL(r.value(2)), INFRA::N_NULL(r.value(1)), true});
            return true;
        });
    return tipler;
}

QList<OgrenciSatiri> SinifOgrencileri(Db &sinav, const QString &sinif, const QString &sube)
{
    QList<OgrenciSatiri> ogrenciler;
    // The condition and its parameter list both come from SinifListesi and must stay a pair,
    // because the placeholders are filled by position.
    sinav.forEach(u"SELECT OgrenciID, Numara, Ad, Soyad, TCKimlikNo FROM Ogrenciler WHERE "_s
                      + SinifListesi::OgrenciKosulu() + u" ORDER BY Numara, Ad, Soyad, TCKimlikNo"_s,
                  SinifListesi::OgrenciParametreleri({sinif, sube, 0}), [&](const DbRow &r) {
                      ogrenciler.append({r.value(0).toInt(), INFRA::N_NULL(r.value(1)),
                                         INFRA::N_NULL(r.value(2)), INFRA::N_NULL(r.value(3)),
                                         INFRA::N_NULL(r.value(4))});
                      return true;
                  });
    return ogrenciler;
}

int SinavSayisiSiniri(const QString &metin)
{
    const double v = Val(metin);
    // The limits are tested while the value is still a double, because converting one beyond the
    // int range is undefined. "-5" gives 0, "2.7" gives 2 and "3000000000" gives 2147483647.
    return v >= 2147483647.0 ? 2147483647 : v <= 0 ? 0 : int(v);
}

void BaslikKur(SpreadModel &SpPuan, Mod mod, const QList<Tip> &tipler)
{
    int secili = 0;
    for (const Tip &t : tipler)
        secili += t.secili ? 1 : 0;
    const int genislik = grupGenisligi(mod);
    SpPuan.Reset();
    SpPuan.SetColHeaderRows(2);
    // Four fixed columns, the groups of the ticked types and one hidden column: three ticked
    // subjects give 4 + 3 * 3 + 1 = 14, two ticked score types 4 + 2 * 2 + 1 = 9.
    SpPuan.SetMaxCols(SutunSinavTarihi + secili * genislik + 1);
    // The colour and lock of the whole table are set first; the tick column then gets its own
    // white ground and is unlocked, so it stays editable. Reversed, the general settings would
    // cover the exception.
    SpPuan.SetBackColor(-1, -1, AcikSari);
    SpPuan.SetGridLock(true);
    SpPuan.SetCheckCell(-1, SutunYazdir);
    SpPuan.SetLock(-1, SutunYazdir, false);
    SpPuan.SetBackColor(-1, SutunYazdir, QColor(Qt::white));
    const QStringList sabit{u" "_s, u"Sınav Kodu"_s, u"Sınav Adı"_s, u"Sınav Tarihi"_s};
    const double genislikler[] = {3.5, 10, 21.75, 12};
    for (int c = SutunYazdir; c <= SutunSinavTarihi; ++c) {
        SpPuan.SetHeaderText(1, c, sabit[c - 1]);
        // A fixed column's title spans both header rows, while a type's title below spans one row
        // across its whole group.
        SpPuan.AddHeaderSpan(1, c, 2, 1);
        SpPuan.SetColWidth(c, genislikler[c - 1]);
    }
    const QStringList alt =
        mod == Mod::Puan ? QStringList{u"Puan"_s, u"Sıra"_s} : QStringList{u"D"_s, u"Y"_s, u"N"_s};
    const QList<double> alanlar = mod == Mod::Puan ? QList<double>{9, 7.5} : QList<double>{4, 4, 6.5};
    int c = 5;
    for (const Tip &t : tipler) {
        // Unticked types take no columns, so c moves on only for ticked ones. The position of a
        // group thus equals the position of its type in the id list Hesapla returns.
        if (!t.secili)
            continue;
        SpPuan.SetHeaderText(1, c, mod == Mod::Puan ? t.ad : t.kod);
        SpPuan.AddHeaderSpan(1, c, 1, genislik);
        for (int i = 0; i < genislik; ++i) {
            SpPuan.SetHeaderText(2, c + i, alt[i]);
            SpPuan.SetColWidth(c + i, alanlar[i]);
        }
        c += genislik;
    }
    for (int k = 5; k <= SpPuan.MaxCols(); ++k) {
        SpPuan.SetHAlign(-1, k, SpreadModel::HAlign::Center);
        SpPuan.SetVAlign(-1, k, SpreadModel::VAlign::Center);
    }
    // The last column carries the discovery number, which the sort needs but the user does not.
    SpPuan.SetColHidden(SpPuan.MaxCols(), true);
}

bool SinavPuanlariniYaz(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci, Anahtar anahtar,
                        const QList<Tip> &tipler, int kesifNo)
{
    // With 0 the student is sought by key, and with nullptr the exam's own state is not checked,
    // though the query still takes only current scores. True says the student was found, even if
    // score cells stayed empty.
    return puanSatiri(SpPuan, sinav, ogrenci, anahtar, tipler, kesifNo, 0, nullptr).deger.has_value();
}

bool SinavNetleriniYaz(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci, Anahtar anahtar,
                       const QList<Tip> &tipler, int kesifNo)
{
    return netSatiri(SpPuan, sinav, ogrenci, anahtar, tipler, kesifNo, 0, nullptr).deger.has_value();
}

namespace {

OgrenciEsleme::Bulunan puanSatiri(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci,
                                  Anahtar anahtar, const QList<Tip> &tipler, int kesifNo, int bilinen,
                                  DigerSinavlar::Okuma *okuma)
{
    return satirYaz(
        SpPuan, sinav, ogrenci, anahtar, kesifNo, bilinen, okuma, [&](Db &db, int ogrenciID, int r) {
            // The number of students in the exam is the second half of the rank text, so rank 12
            // among 340 reads "12/340". It is the same for every type and is read once per exam.
            const QVariant kac = db.scalar(u"SELECT COUNT(OgrenciID) FROM Ogrenciler"_s);
            if (!db.ok())
                return;
            const QString kacOgr = QString::number(kac.toInt());
            int c = 5;
            for (const Tip &t : tipler) {
                if (!t.secili)
                    continue;
                const DbRows rows = db.query(
                    u"SELECT Puan, SiraKurum FROM Puanlar WHERE OgrenciID = ? AND PuanTipID = ? AND "_s
                        + SonucDurumu::GuncelKosulu(u"Puanlar.OgrenciID"_s) + u" LIMIT 1"_s,
                    {ogrenciID, t.id});
                if (!db.ok())
                    return;
                // Without a current score both cells stay empty, but c still moves on below so
                // that the next type lands in its own group.
                if (!rows.isEmpty()) {
                    const QString puan = INFRA::N_NULL(rows[0].value(0));
                    // A score that is not numeric leaves its cell empty, while a missing rank is
                    // written as 0, for instance "0/340".
                    SpPuan.SetText(r, c, IsNumeric(puan) ? Format(CDbl(puan), u"0.000") : QString());
                    const QString sira = INFRA::N_NULL(rows[0].value(1));
                    SpPuan.SetText(r, c + 1, QString((IsNumeric(sira) ? sira : u"0"_s) + u'/' + kacOgr));
                }
                c += 2;
            }
        });
}

OgrenciEsleme::Bulunan netSatiri(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci,
                                 Anahtar anahtar, const QList<Tip> &tipler, int kesifNo, int bilinen,
                                 DigerSinavlar::Okuma *okuma)
{
    return satirYaz(
        SpPuan, sinav, ogrenci, anahtar, kesifNo, bilinen, okuma, [&](Db &db, int ogrenciID, int r) {
            int c = 5;
            for (const Tip &t : tipler) {
                if (!t.secili)
                    continue;
                const DbRows rows = db.query(
                    u"SELECT Dogru, Yanlis, Net FROM Cevaplar WHERE OgrenciID = ? AND DersID = ? AND "_s
                        + SonucDurumu::GuncelKosulu(u"Cevaplar.OgrenciID"_s) + u" LIMIT 1"_s,
                    {ogrenciID, t.id});
                if (!db.ok())
                    return;
                // No current row leaves the three cells empty. In a row that exists, a missing
                // value is written as 0, so an empty group means no result and zeros mean a result
                // without numbers.
                if (!rows.isEmpty()) {
                    const QString d = INFRA::N_NULL(rows[0].value(0));
                    const QString y = INFRA::N_NULL(rows[0].value(1));
                    const QString n = INFRA::N_NULL(rows[0].value(2));
                    SpPuan.SetText(r, c, IsNumeric(d) ? d : u"0"_s);
                    SpPuan.SetText(r, c + 1, IsNumeric(y) ? y : u"0"_s);
                    SpPuan.SetText(r, c + 2, Format(IsNumeric(n) ? CDbl(n) : 0.0, u"0.00"));
                }
                c += 3;
            }
        });
}

} // namespace

QList<int> Hesapla(Db &ortak, SpreadModel &SpPuan, const Girdi &girdi, Eksikler *eksikler)
{
    Eksikler eksik;
    BaslikKur(SpPuan, girdi.mod, girdi.tipler);
    // Taken from the same list and in the same order as the head just built, so entry n names the
    // type in column group n.
    QList<int> tipIdleri;
    for (const Tip &t : girdi.tipler)
        if (t.secili)
            tipIdleri.append(t.id);
    // Every exit goes through here, so the caller's Eksikler is overwritten even when nothing was
    // left out and keeps no entries from an earlier run.
    const auto bitir = [&] {
        if (eksikler)
            *eksikler = eksik;
        return tipIdleri;
    };
    // Without a student the table is left with its head only, and the ids still describe its
    // columns.
    if (!girdi.ogrenci)
        return bitir();
    const Ogrenci &ogrenci = *girdi.ogrenci;
    const auto yaz = [&](const Sinav &s, int kesifNo, int bilinen) {
        return girdi.mod == Mod::Puan ? puanSatiri(SpPuan, s, ogrenci, girdi.anahtar, girdi.tipler, kesifNo,
                                                   bilinen, &eksik.okuma)
                                      : netSatiri(SpPuan, s, ogrenci, girdi.anahtar, girdi.tipler, kesifNo,
                                                  bilinen, &eksik.okuma);
    };
    // The chosen student's own row, whatever the key.
    yaz(girdi.aktif, 1, girdi.ogrenciID);
    // The active exam uses up one place whether or not its row could be written. A limit of 0 or 1
    // therefore ends here, and a limit of 3 allows two earlier exams.
    const int sinir = SinavSayisiSiniri(girdi.sinavSayisi);
    if (sinir <= 1)
        return bitir();
    // A key that another student of the active exam carries tells neither of them in another exam.
    if (const std::unique_ptr<Db> aktif = SinavAc(girdi.aktif.yil, girdi.aktif.sinavID);
        aktif && OgrenciEsleme::Belirsiz(*aktif, EslemeOgrencisi(ogrenci), girdi.anahtar)) {
        eksik.aktifteBelirsiz = true;
        return bitir();
    }
    int sayi = 1;
    for (int yil : girdi.yillar) {
        for (const Sinav &s :
             AdaySinavlar(ortak, yil, girdi.aktif.sinavID, girdi.sinavTuru, girdi.aktif.tarih)) {
            // The number offered is sayi + 1, but sayi grows only when the student is found. An
            // exam without him leaves its number to the next one, so the earlier rows are numbered
            // without gaps.
            const OgrenciEsleme::Bulunan b = yaz(s, sayi + 1, 0);
            if (b.belirsiz)
                eksik.belirsizSinavlar.append(s);
            // The count is raised only behind a found student, so ambiguous or unread exams cost
            // no place. With a limit of 3, a found, an ambiguous and a found exam bring sayi to 2,
            // 2 and 3, and the search stops.
            if (b.deger && ++sayi >= sinir)
                break;
        }
        // The break above leaves only the exams of one year; this one ends the walk over the
        // years.
        if (sayi >= sinir)
            break;
    }
    // Exams are met newest first when the years are given so, and the active one has number 1.
    // Descending order therefore puts the oldest on top and the active exam last: 00003, 00002,
    // 00001.
    SpPuan.Sort(1, -1, {{SpPuan.MaxCols(), SpreadModel::SortOrder::Descending, SpreadModel::SortAs::Text}});
    return bitir();
}

QString SinavEtiketi(const Sinav &sinav)
{
    return sinav.kod + u" - "_s + sinav.ad + u" ("_s + formatDate(sinav.tarih) + u')';
}

QString EksiklerMetni(const Eksikler &eksikler, Anahtar anahtar)
{
    const QString belirsiz = BelirsizlerMetni(eksikler, anahtar);
    const QString disarida = eksikler.okuma.Metin();
    // The line break is needed only between two texts; with one of them empty, joining them yields
    // the other alone.
    if (belirsiz.isEmpty() || disarida.isEmpty())
        return belirsiz + disarida;
    return belirsiz + u"\n"_s + disarida;
}

QString BelirsizlerMetni(const Eksikler &eksikler, Anahtar anahtar)
{
    const QString bilgi = anahtar == Anahtar::Numara    ? u"numarası"_s
                          : anahtar == Anahtar::AdSoyad ? u"adı ve soyadı"_s
                          : anahtar == Anahtar::NumaraAdSoyad
                              ? u"numarası, adı ve soyadı"_s
                              : u"TC kimlik numarası (yoksa numarası, adı ve soyadı)"_s;
    // Hesapla stops before searching earlier exams in this case, so its list of ambiguous exams is
    // empty and this sentence says everything.
    if (eksikler.aktifteBelirsiz)
        return u"Seçilen öğrencinin "_s + bilgi
               + u" bu sınavda başka bir öğrencide de var. Öğrenci önceki sınavlarda bu bilgiyle ayırt "
                 u"edilemediğinden tabloda yalnızca bu sınavdaki sonucu gösterildi."_s;
    if (eksikler.belirsizSinavlar.isEmpty())
        return {};
    QString m =
        u"Aşağıdaki sınavlarda seçilen öğrencinin "_s + bilgi
        + u" birden fazla öğrencide var. Öğrenci bu sınavlarda ayırt edilemediğinden tabloya alınmadı:"_s;
    for (const Sinav &s : eksikler.belirsizSinavlar)
        m += u"\n"_s + SinavEtiketi(s);
    return m;
}

// ---- What the chart and the reports read ------------------------------------------------------

QList<Grup> Gruplar(const QList<Tip> &tipler, const QList<int> &tipIdleri)
{
    QList<Grup> gruplar;
    for (const Tip &t : tipler) {
        if (!t.secili)
            continue;
        // The group comes from the ids recorded at computation, not from the present ticks. With
        // ids 3, 5, 8 and type 5 unticked since, type 8 still maps to group 2; a type ticked only
        // afterwards has no columns and is left out.
        const qsizetype g = tipIdleri.indexOf(t.id);
        if (g >= 0)
            gruplar.append({t, int(g)});
    }
    return gruplar;
}

int PuanKolonu(int grup)
{
    // Group 0 starts at column 5, so group 2 has its score in column 9 and its rank in column 10.
    return SutunIlkGrup + 2 * grup;
}
int SiraKolonu(int grup)
{
    return SutunIlkGrup + 2 * grup + 1;
}
int DogruKolonu(int grup)
{
    // With three columns per subject, group 2 holds correct, wrong and net in columns 11, 12 and
    // 13.
    return SutunIlkGrup + 3 * grup;
}
int YanlisKolonu(int grup)
{
    return SutunIlkGrup + 3 * grup + 1;
}
int NetKolonu(int grup)
{
    return SutunIlkGrup + 3 * grup + 2;
}
int DegerKolonu(Mod mod, int grup)
{
    return mod == Mod::Puan ? PuanKolonu(grup) : NetKolonu(grup);
}

QList<int> SeciliSatirlar(const SpreadModel &SpPuan)
{
    QList<int> satirlar;
    // The ticks are read from the table at each call, so a tick changed by the user shows in the
    // next chart without a new computation.
    for (int r = 1; r <= SpPuan.MaxRows(); ++r)
        if (SpPuan.GetText(r, SutunYazdir).trimmed() == u"1")
            satirlar.append(r);
    return satirlar;
}

EkranGrafigi EkranGrafigiHazirla(const SpreadModel &SpPuan, Mod mod, const QList<Tip> &tipler,
                                 const QList<int> &tipIdleri)
{
    EkranGrafigi g;
    // The axis is set before the empty-table return, so a chart without data still has a scale.
    // The divisions are 50 points wide for scores (400 / 8) and 10 for nets (100 / 10).
    g.enKucuk = mod == Mod::Puan ? 100 : -20;
    g.enBuyuk = mod == Mod::Puan ? 500 : 80;
    g.bolum = mod == Mod::Puan ? 8 : 10;
    if (SpPuan.MaxRows() == 0)
        return g;
    const QList<Grup> gruplar = Gruplar(tipler, tipIdleri);
    const QList<int> satirlar = SeciliSatirlar(SpPuan);
    // The title was written to the first column of each group, so subject labels are read from the
    // correct-answers column although the values come from the net column.
    for (const Grup &gr : gruplar)
        g.kategoriler.append(
            SpPuan.GetHeaderText(1, mod == Mod::Puan ? PuanKolonu(gr.grup) : DogruKolonu(gr.grup)).trimmed());
    for (int r : satirlar) {
        Seri s;
        s.ad = SpPuan.GetText(r, SutunSinavTarihi).trimmed();
        // Values follow the same group order as the categories, so entry n of each series belongs
        // to category n. An empty cell is drawn as 0.
        for (const Grup &gr : gruplar)
            s.degerler.append(hucreSayisi(SpPuan, r, DegerKolonu(mod, gr.grup)));
        g.seriler.append(s);
    }
    return g;
}

namespace {

// The bound as a whole number: the single-precision value rounded, halves to even.
int tamSinir(float sinir)
{
    return CInt(double(sinir));
}

// Finds the extreme score over the ticked rows and all recorded groups, including types unticked
// since. It reads score columns, so it suits only a table computed in score mode.
template <typename Karsilastir>
float sinirBul(const SpreadModel &SpPuan, const QList<int> &tipIdleri, float baslangic, Karsilastir daha)
{
    float sinir = baslangic;
    for (int r : SeciliSatirlar(SpPuan))
        for (int g = 0; g < tipIdleri.size(); ++g) {
            const float x = float(hucreSayisi(SpPuan, r, PuanKolonu(g)));
            // Empty cells read as 0 and are skipped; otherwise one missing score would pull the
            // lower bound to 0.
            if (x > 0 && daha(x, sinir))
                sinir = x;
        }
    return sinir;
}

} // namespace

int EnKucukPuanBul(const SpreadModel &SpPuan, const QList<int> &tipIdleri)
{
    // The search starts from 300, so the bound cannot lie above it: a smallest score of 287.4
    // becomes 287 and then 280, while scores all over 400 give 300.
    int sinir = tamSinir(sinirBul(SpPuan, tipIdleri, 300.0f, [](float x, float s) { return x < s; }));
    while (sinir % 10 != 0)
        --sinir;
    return sinir;
}

int EnBuyukPuanBul(const SpreadModel &SpPuan, const QList<int> &tipIdleri)
{
    // A largest score of 431.2 becomes 431 and then 440, and 430 stays. Without a positive score
    // the start value 0 is returned, which GrafikResimleri tests for.
    int sinir = tamSinir(sinirBul(SpPuan, tipIdleri, 0.0f, [](float x, float s) { return x > s; }));
    while (sinir % 10 != 0)
        ++sinir;
    return sinir;
}

QList<GrafikResmi> GrafikResimleri(const SpreadModel &SpPuan, Mod mod, const QList<Tip> &tipler,
                                   const QList<int> &tipIdleri)
{
    QList<GrafikResmi> resimler;
    const QList<int> satirlar = SeciliSatirlar(SpPuan);
    if (SpPuan.MaxRows() == 0 || satirlar.isEmpty())
        return resimler;
    int enKucuk = 0;
    int enBuyuk = 0;
    bool olcekli = false;
    if (mod == Mod::Puan) {
        // The bounds are worked out once for all types, so every score picture shares one scale
        // and they can be compared by eye. Subject pictures keep olcekli false and bounds of 0.
        enKucuk = EnKucukPuanBul(SpPuan, tipIdleri);
        enBuyuk = EnBuyukPuanBul(SpPuan, tipIdleri);
        // Without any positive score there is nothing to bound: the score range itself.
        if (enBuyuk <= 0) {
            // The two searches give 300 and 0 here, a lower bound above the upper one, so both are
            // replaced.
            enKucuk = 100;
            enBuyuk = 500;
        }
        olcekli = true;
    }
    for (const Grup &gr : Gruplar(tipler, tipIdleri)) {
        GrafikResmi r;
        if (mod == Mod::Puan) {
            r.baslik = gr.tip.ad + u" Puan Grafiği"_s;
            r.seriAdi = gr.tip.ad + u" Puanı"_s;
        } else {
            r.baslik = gr.tip.ad + u" Dersi Net Grafiği"_s;
            r.seriAdi = gr.tip.ad + u" Dersi Neti"_s;
        }
        r.olcekli = olcekli;
        r.enKucuk = enKucuk;
        r.enBuyuk = enBuyuk;
        for (int s : satirlar) {
            r.etiketler.append(SpPuan.GetText(s, SutunSinavTarihi).trimmed());
            // The value goes through text to be rounded to three decimals. Label and value are
            // appended together, so both lists keep one entry per ticked exam.
            r.degerler.append(CDbl(Format(hucreSayisi(SpPuan, s, DegerKolonu(mod, gr.grup)), u"##0.000")));
        }
        resimler.append(r);
    }
    return resimler;
}

} // namespace GecmisSinavlar
