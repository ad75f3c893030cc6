#include "lists/NetListeleri.h"

#include "core/Db.h"
#include "core/FreedElsewhere.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "reports/DersSirasi.h"
#include "core/RunProgress.h"

#include <QHash>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace NetListeleri {

namespace {

using SortKey = SpreadModel::SortKey;
constexpr auto Artan = SpreadModel::SortOrder::Ascending;
constexpr auto Azalan = SpreadModel::SortOrder::Descending;
constexpr auto Metin = SpreadModel::SortAs::Text;
constexpr auto Sayi = SpreadModel::SortAs::Number;

QString dersFiltresi(bool yapraklar)
{
    return DersSirasi::Filtre(yapraklar);
}

const QString kDersSirasi = DersSirasi::Sira();

bool dersleriOku(Db &db, const QString &sql, const QVariantList &params, QList<Ders> &dersler)
{
    dersler.clear();
    const DbRows rows = db.query(sql, params);
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        dersler.append({r.value(0).toInt(), INFRA::N_NULL(r.value(1)), INFRA::N_TVAL(r.value(2)).toInt()});
    return true;
}

// A class's students whose results are current, by Numara.
DbRows sinifOgrencileri(Db &db, const SinifListesi::Sinif &sinif, const QString &sutunlar, bool numaraSirasi)
{
    return db.query(u"SELECT "_s + sutunlar + u" FROM Ogrenciler WHERE "_s + SinifListesi::OgrenciKosulu()
                        + u" AND "_s + SonucDurumu::GuncelKosulu()
                        + (numaraSirasi ? u" ORDER BY Numara, OgrenciID"_s : u" ORDER BY OgrenciID"_s),
                    SinifListesi::OgrenciParametreleri(sinif));
}

struct Sayilar
{
    QVariant dogru, yanlis, bos, net;
};

// The stored counts of one student, by subject.
bool cevaplariOku(Db &db, const QVariant &ogrenciID, QHash<int, Sayilar> &cevaplar)
{
    cevaplar.clear();
    const DbRows rows =
        db.query(u"SELECT DersID, Dogru, Yanlis, Bos, Net FROM Cevaplar WHERE OgrenciID = ?"_s, {ogrenciID});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows) {
        const int ders = r.value(0).toInt();
        if (!cevaplar.contains(ders))
            cevaplar.insert(ders, {r.value(1), r.value(2), r.value(3), r.value(4)});
    }
    return true;
}

bool sayiMi(const QVariant &v)
{
    return !v.isNull() && IsNumeric(v.toString());
}

// A stored value as its cell shows it: a number as it is, anything else empty.
QVariant sayiHucresi(const QVariant &v)
{
    return sayiMi(v) ? QVariant(CDbl(v.toString())) : QVariant(QString());
}

QString progressAciklamasi(const Ders &ders, const SinifListesi::Sinif &sinif)
{
    return u"Şu anda "_s + ders.ad + u" dersi, "_s + sinif.sinif + sinif.sube
           + u" sınıfının netleri hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz!"_s;
}

const QString kIlerlemeBasligi = u"Ders Netlerin Hesaplanması"_s;

} // namespace

// ---- Subjects and tests -----------------------------------------------------------------

bool DersListesi(Db &db, int sinavTuru, bool yapraklar, QList<Ders> &dersler)
{
    dersler.clear();
    QList<DersSirasi::Ders> liste;
    if (!DersSirasi::Oku(db, sinavTuru, yapraklar, liste))
        return false;
    for (const DersSirasi::Ders &d : liste)
        dersler.append({d.dersID, d.ad, d.soruSayisi});
    return true;
}

bool TestListesi(Db &db, int sinavTuru, bool yapraklar, QList<Test> &testler)
{
    testler.clear();
    const DbRows rows =
        db.query(u"SELECT T.TestID, T.TestKod, T.TestAd, COUNT(D.DersID), SUM(D.SoruSayisi) FROM Testler T "
                 "INNER JOIN Dersler D ON D.TestID = T.TestID WHERE T.SinavTuru = ? AND "_s
                     + dersFiltresi(yapraklar)
                     + u" GROUP BY T.TestID, T.TestKod, T.TestAd ORDER BY T.TestID, T.TestKod, T.TestAd"_s,
                 {sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        testler.append({r.value(0).toInt(), INFRA::N_NULL(r.value(1)), INFRA::N_NULL(r.value(2)),
                        r.value(3).toInt(), INFRA::N_TVAL(r.value(4)).toInt()});
    return true;
}

bool TestDersleri(Db &db, int testID, bool yapraklar, QList<Ders> &dersler)
{
    return dersleriOku(db,
                       u"SELECT D.DersID, D.DersAd, D.SoruSayisi FROM Dersler D WHERE D.TestID = ? AND "_s
                           + dersFiltresi(yapraklar) + u" ORDER BY "_s + kDersSirasi,
                       {testID}, dersler);
}

// ---- Per-test net list --------------------------------------------------------------------

void TestNetKolonlari(SpreadModel &g, const QList<Ders> &dersler)
{
    const int n = int(dersler.size());
    g.SetMaxRows(0);
    g.SetMaxCols(TestSutunAdSoyad);
    g.SetMaxCols(TestToplamKolonu(n));
    g.SetColHeaderRows(2);
    const auto baslik = [&g](int col, const QString &text, double width) {
        g.SetHeaderText(1, col, text);
        g.AddHeaderSpan(1, col, 2, 1);
        g.SetColWidth(col, width);
    };
    baslik(TestSutunSinif, u"Sınıf"_s, 6);
    baslik(TestSutunNumara, u"Numara"_s, 6);
    baslik(TestSutunAdSoyad, u"Adı Soyadı"_s, 15);
    for (int c = TestSutunSinif; c <= TestSutunAdSoyad; ++c)
        g.SetTextCell(-1, c);
    for (int k = 1; k <= n; ++k) {
        const int c = TestDersKolonu(k - 1);
        g.SetHeaderText(1, c, dersler[k - 1].ad);
        g.AddHeaderSpan(1, c, 1, 4);
        const QString alt[] = {u"D"_s, u"Y"_s, u"B"_s, u"N"_s};
        for (int i = 0; i < 4; ++i) {
            g.SetHeaderText(2, c + i, alt[i]);
            g.SetColWidth(c + i, i == TestDersNet ? 5 : 4);
            g.SetHAlign(-1, c + i, SpreadModel::HAlign::Center);
            g.SetVAlign(-1, c + i, SpreadModel::VAlign::Center);
        }
        g.SetNumberCell(-1, c + TestDersDogru, 0, 999, 0);
        g.SetNumberCell(-1, c + TestDersYanlis, 0, 9999, 0);
        g.SetNumberCell(-1, c + TestDersBos, 0, 9999, 0);
        g.SetNumberCell(-1, c + TestDersNet, -999.99, 9999.99, 2);
    }
    const int son = TestToplamKolonu(n);
    baslik(son, u"Toplam\r\nNet"_s, 6);
    g.SetNumberCell(-1, son, -999.99, 9999.99, 2);
    g.SetHAlign(-1, son, SpreadModel::HAlign::Center);
    g.SetVAlign(-1, son, SpreadModel::VAlign::Center);
    g.SetGridLock(true);
}

bool TestNetleriniHesapla(Db &db, const QList<SinifListesi::Sinif> &siniflar, const QList<Ders> &dersler,
                          SpreadModel &g, RunProgress *progress)
{
    g.SetMaxRows(0);
    if (progress) {
        progress->begin(u"Test Bazında Net Listesi"_s,
                        u"Öğrencilerin test netleri listeleniyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                        int(siniflar.size()));
        progress->setStoppable(false);
        progress->setDone(0);
    }
    struct AdimSonu
    {
        RunProgress *p;
        ~AdimSonu()
        {
            if (p)
                p->end();
        }
    } adimSonu{progress};
    const int son = TestToplamKolonu(int(dersler.size()));
    QHash<int, Sayilar> cevaplar;
    int biten = 0;
    for (const SinifListesi::Sinif &sinif : siniflar) {
        const DbRows ogrenciler = sinifOgrencileri(db, sinif, u"OgrenciID, Numara, Ad, Soyad"_s, true);
        if (!db.ok()) {
            g.SetMaxRows(0);
            return false;
        }
        for (const DbRow &o : ogrenciler) {
            if (!cevaplariOku(db, o.value(0), cevaplar)) {
                g.SetMaxRows(0);
                return false;
            }
            // A student who did not take the test (another session of an LYS exam) is not listed
            // with a total of 0.
            if (std::none_of(dersler.cbegin(), dersler.cend(),
                             [&cevaplar](const Ders &d) { return cevaplar.contains(d.dersID); }))
                continue;
            const int r = g.MaxRows() + 1;
            g.SetMaxRows(r);
            g.SetText(r, TestSutunSinif, sinif.etiket());
            g.SetText(r, TestSutunNumara, INFRA::N_NULL(o.value(1)));
            g.SetText(r, TestSutunAdSoyad,
                      QString(INFRA::N_NULL(o.value(2)) + u" "_s + INFRA::N_NULL(o.value(3))));
            double toplam = 0;
            for (int k = 0; k < dersler.size(); ++k) {
                const auto it = cevaplar.constFind(dersler[k].dersID);
                if (it == cevaplar.cend())
                    continue;
                const int c = TestDersKolonu(k);
                g.SetText(r, c + TestDersDogru, sayiHucresi(it->dogru));
                g.SetText(r, c + TestDersYanlis, sayiHucresi(it->yanlis));
                g.SetText(r, c + TestDersBos, sayiHucresi(it->bos));
                g.SetText(r, c + TestDersNet, sayiHucresi(it->net));
                if (sayiMi(it->net))
                    toplam += CDbl(it->net.toString());
            }
            g.SetText(r, son, toplam);
            // Between the students the window is drawn and a screen reader answered.
            if (progress)
                progress->setDone(biten);
        }
        if (progress)
            progress->setDone(++biten);
    }
    if (g.MaxRows() > 0)
        g.Sort(1, -1, {SortKey{son, Azalan, Sayi}, SortKey{TestSutunSinif, Artan, Metin}});
    return true;
}

// ---- Per-subject lists ---------------------------------------------------------------------

void SonucKolonlari(SpreadModel &g)
{
    g.SetMaxRows(0);
    g.SetMaxCols(SonucSutunSayisi);
    const QString basliklar[] = {u"Ders Sıra No"_s,  u"Ders Adı"_s, u"Öğr Sıra"_s,    u"Numara"_s,
                                 u"Adı Soyadı"_s,    u"Sınıf"_s,    u"Soru Sayısı"_s, u"Doğru"_s,
                                 u"Yanlış"_s,        u"Boş"_s,      u"Net"_s,         u"Net Yüzde"_s,
                                 u"Öğrenci Sayısı"_s};
    for (int c = SutunDersSira; c <= SonucSutunSayisi; ++c) {
        g.SetHeaderText(1, c, basliklar[c - 1]);
        g.SetTextCell(-1, c);
    }
    g.SetNumberCell(-1, SutunDersSira, -1e9, 1e9, 0);
    g.SetTextCell(-1, SutunDersAd, 100);
    g.SetNumberCell(-1, SutunNumara, -1e15, 1e15, 0);
    g.SetTextCell(-1, SutunAdSoyad, 60);
    g.SetTextCell(-1, SutunSinif, 60);
    g.SetNumberCell(-1, SutunNet, -1e9, 1e9, 2);
    g.SetNumberCell(-1, SutunNetYuzde, -999.99, 999.99, 2);
    g.SetNumberCell(-1, SutunOgrenciSayisi, 0, 1e9, 0);
}

Durum OgrenciNetleri(Db &db, const QList<SeciliDers> &dersler, const QList<SinifListesi::Sinif> &siniflar,
                     RunProgress &ilerleme, SpreadModel &g)
{
    g.SetMaxRows(0);
    const auto bitir = [&](Durum d) {
        ilerleme.end();
        if (d != Durum::Tamam)
            g.SetMaxRows(0);
        return d;
    };
    if (dersler.isEmpty() || siniflar.isEmpty())
        return bitir(Durum::Tamam);
    // The reading's step, each row read told (their number is not known before).
    ilerleme.begin(kIlerlemeBasligi,
                   u"Öğrencilerin ders netleri okunuyor. Lütfen işlemin bitmesini bekleyiniz."_s, 0);
    ilerleme.setDone(0);
    int okunan = 0;
    bool durdu = false;
    const auto okundu = [&] {
        ilerleme.setDone(++okunan);
        durdu = durdu || ilerleme.stopRequested();
        return !durdu;
    };
    // The classes' current students in one statement, each class by OgrenciID.
    QList<DbRows> ogrenciListeleri;
    if (!SinifListesi::Ogrencileri(db, siniflar, u"OgrenciID, Numara, Ad, Soyad"_s,
                                   SonucDurumu::GuncelKosulu(), u"OgrenciID"_s, ogrenciListeleri, okundu))
        return bitir(durdu ? Durum::Durduruldu : Durum::Hata);
    // The ticked subjects' answer rows in one more: a student's first row of a subject (the lowest
    // rowid, as the index on OgrenciID and DersID finds it first) counts.
    struct Satir
    {
        qint64 rowid;
        Sayilar sayilar;
    };
    QHash<qint64, Satir> cevaplar;
    // A whole school's students take a tenth of a second and more to free. Laid whole, each class's
    // go as the last subject's rows of the class are laid, a class at a time between the step's
    // turns: freed on the freeing thread as the sort begins, their every free waited for the heap's
    // lock the sort's own texts wait for, and the sort's first turns stood still. A run ended
    // before hands what it read to the freeing thread.
    const auto birak = qScopeGuard([&] {
        qsizetype n = cevaplar.size();
        for (const DbRows &o : std::as_const(ogrenciListeleri))
            n += o.size();
        FreedElsewhere::release(std::make_pair(std::move(ogrenciListeleri), std::move(cevaplar)), n);
    });
    const auto anahtar = [](qint64 ogrenciID, qint64 dersID) {
        return (ogrenciID << 32) ^ (dersID & 0xffffffffLL);
    };
    // Room for a row of every student in every subject ticked, taken before the first: a table
    // grown as it fills moves every row it holds at each doubling, a whole school's last doubling a
    // quarter of a million rows at once, between two rows told (a fifth of a second and more on a
    // busy machine).
    qsizetype ogrenciSayisi = 0;
    for (const DbRows &o : std::as_const(ogrenciListeleri))
        ogrenciSayisi += o.size();
    cevaplar.reserve(ogrenciSayisi * dersler.size());
    QString yerler;
    QVariantList dersIDleri;
    for (const SeciliDers &d : dersler) {
        yerler += yerler.isEmpty() ? u"?"_s : u", ?"_s;
        dersIDleri.append(d.ders.dersID);
    }
    const bool cevaplarOkundu = db.forEachStatement(
        u"SELECT rowid, OgrenciID, DersID, Dogru, Yanlis, Bos, Net FROM Cevaplar WHERE DersID IN ("_s + yerler
            + u")"_s,
        dersIDleri, [&](sqlite3_stmt *st) {
            if (!okundu())
                return false;
            const qint64 rowid = Db::columnValue(st, 0).toLongLong();
            const qint64 k =
                anahtar(Db::columnValue(st, 1).toLongLong(), Db::columnValue(st, 2).toLongLong());
            const auto it = cevaplar.constFind(k);
            if (it == cevaplar.cend() || rowid < it->rowid)
                cevaplar.insert(k, {rowid,
                                    {Db::columnValue(st, 3), Db::columnValue(st, 4), Db::columnValue(st, 5),
                                     Db::columnValue(st, 6)}});
            return true;
        });
    if (durdu)
        return bitir(Durum::Durduruldu);
    if (!cevaplarOkundu || !db.ok())
        return bitir(Durum::Hata);
    // A row for each student in each subject at most, its room taken at once (a whole school's
    // list grown a row at a time moved every row it held at each doubling).
    g.ReserveRows(int(ogrenciSayisi * dersler.size()));
    for (qsizetype di = 0; di < dersler.size(); ++di) {
        const SeciliDers &d = dersler[di];
        const bool sonDers = di + 1 == dersler.size();
        for (qsizetype s = 0; s < siniflar.size(); ++s) {
            const SinifListesi::Sinif &sinif = siniflar[s];
            const DbRows &ogrenciler = ogrenciListeleri[s];
            if (!ogrenciler.isEmpty())
                ilerleme.begin(kIlerlemeBasligi, progressAciklamasi(d.ders, sinif), int(ogrenciler.size()));
            int biten = 0;
            for (const DbRow &o : ogrenciler) {
                ilerleme.setDone(++biten);
                if (ilerleme.stopRequested())
                    return bitir(Durum::Durduruldu);
                const auto c = cevaplar.constFind(anahtar(o.value(0).toLongLong(), d.ders.dersID));
                if (c == cevaplar.cend())
                    continue;
                const int r = g.MaxRows() + 1;
                g.SetMaxRows(r);
                g.SetText(r, SutunDersSira, d.sira);
                g.SetText(r, SutunDersAd, d.ders.ad);
                g.SetText(r, SutunNumara, o.value(1));
                g.SetText(r, SutunAdSoyad,
                          QString(INFRA::N_NULL(o.value(2)) + u" "_s + INFRA::N_NULL(o.value(3))));
                g.SetText(r, SutunSinif, sinif.etiket());
                g.SetText(r, SutunSoruSayisi, QString::number(d.ders.soruSayisi));
                g.SetText(r, SutunDogru, INFRA::N_NULL(c->sayilar.dogru));
                g.SetText(r, SutunYanlis, INFRA::N_NULL(c->sayilar.yanlis));
                g.SetText(r, SutunBos, INFRA::N_NULL(c->sayilar.bos));
                g.SetText(r, SutunNet, sayiHucresi(c->sayilar.net));
            }
            if (sonDers)
                ogrenciListeleri[s] = DbRows();
        }
    }
    // The answer rows' table is a few thousand blocks, freed here as the step ends. On the freeing
    // thread beside the sort's first pieces its blocks came free only after the sort had taken new
    // ones: the heap held more free at the preview's close, whose hand-back, holding the heap's
    // lock, stood the next press still.
    cevaplar = QHash<qint64, Satir>();
    return bitir(Durum::Tamam);
}

bool OgrenciNetleriniSirala(SpreadModel &g, ListeTuru tur, RunProgress &ilerleme)
{
    const int n = g.MaxRows();
    if (n < 1)
        return true;
    // A whole school's rows for every subject ticked take seconds to order and number: a step of
    // their own, the sort's work and then each row numbered counted; a stop ends the run with no
    // list, as a stop while the rows are read does.
    ilerleme.begin(kSiralamaBasligi,
                   u"Öğrencilerin ders netleri sıralanıyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                   SpreadModel::SortItems(n) + n);
    ilerleme.setDone(0);
    const bool genel = tur == ListeTuru::GenelOgrenci;
    const QList<SortKey> anahtarlar =
        genel ? QList<SortKey>{SortKey{SutunDersSira, Artan, Sayi}, SortKey{SutunNet, Azalan, Sayi},
                               SortKey{SutunSinif, Artan, Metin}, SortKey{SutunNumara, Artan, Sayi},
                               SortKey{SutunAdSoyad, Artan, Metin}}
              : QList<SortKey>{SortKey{SutunSinif, Artan, Metin}, SortKey{SutunDersSira, Artan, Sayi},
                               SortKey{SutunNet, Azalan, Sayi}, SortKey{SutunNumara, Artan, Sayi},
                               SortKey{SutunAdSoyad, Artan, Metin}};
    if (!g.Sort(1, -1, anahtarlar, ilerleme)) {
        ilerleme.end();
        g.SetMaxRows(0);
        return false;
    }
    // The number in group: 1, 2, ... restarting at each subject (and, by class, each class); each
    // row's subject and class read once.
    const int once = SpreadModel::SortItems(n);
    double oncekiDers = 0;
    QString oncekiSinif;
    int sira = 0;
    for (int r = 1; r <= n; ++r) {
        const double ders = g.GetNumber(r, SutunDersSira);
        QString sinif = genel ? QString() : g.GetText(r, SutunSinif);
        sira = (r == 1 || ders != oncekiDers || sinif != oncekiSinif) ? 1 : sira + 1;
        g.SetText(r, SutunOgrenciSira, QString::number(sira));
        oncekiDers = ders;
        oncekiSinif = std::move(sinif);
        ilerleme.setDone(once + r);
    }
    ilerleme.end();
    return true;
}

Durum SinifBasarilari(Db &db, const QList<SeciliDers> &dersler, const QList<SinifListesi::Sinif> &siniflar,
                      RunProgress &ilerleme, SpreadModel &g)
{
    g.SetMaxRows(0);
    const auto bitir = [&](Durum d) {
        ilerleme.end();
        if (d != Durum::Tamam)
            g.SetMaxRows(0);
        return d;
    };
    // A class without a student with current results has no row.
    QList<SinifListesi::Sinif> sonuclu;
    for (const SinifListesi::Sinif &sinif : siniflar) {
        const DbRows ogrenciler = sinifOgrencileri(db, sinif, u"OgrenciID"_s, false);
        if (!db.ok())
            return bitir(Durum::Hata);
        if (!ogrenciler.isEmpty())
            sonuclu.append(sinif);
    }
    for (const SeciliDers &d : dersler) {
        // The classes with a result in the subject, numbered in class order; those without one
        // after them, without a number (SinifListesi::DersOrtalamasiOku).
        QList<std::pair<SinifListesi::Sinif, SinifListesi::DersOrtalamasi>> sonuclar, sonucsuzlar;
        for (const SinifListesi::Sinif &sinif : std::as_const(sonuclu)) {
            ilerleme.begin(kIlerlemeBasligi, progressAciklamasi(d.ders, sinif), 1);
            SinifListesi::DersOrtalamasi o;
            if (!SinifListesi::DersOrtalamasiOku(db, sinif, d.ders.dersID, o))
                return bitir(Durum::Hata);
            ilerleme.setDone(1);
            if (ilerleme.stopRequested())
                return bitir(Durum::Durduruldu);
            (o.ogrenci > 0 ? sonuclar : sonucsuzlar).append({sinif, o});
        }
        int sira = 0;
        for (const auto &[sinif, o] : sonuclar + sonucsuzlar) {
            const int r = g.MaxRows() + 1;
            g.SetMaxRows(r);
            g.SetText(r, SutunDersSira, d.sira);
            g.SetText(r, SutunDersAd, d.ders.ad);
            g.SetText(r, SutunSinif, sinif.etiket());
            g.SetText(r, SutunSoruSayisi, QString::number(d.ders.soruSayisi));
            g.SetText(r, SutunOgrenciSayisi, o.ogrenci);
            if (o.ogrenci == 0) {
                for (int c : {SutunDogru, SutunYanlis, SutunBos, SutunNet, SutunNetYuzde}) {
                    g.SetTextCell(r, c);
                    g.SetText(r, c, SinifListesi::SonucYok);
                }
                continue;
            }
            g.SetText(r, SutunOgrenciSira, QString::number(++sira));
            g.SetText(r, SutunDogru, Format(o.dogru, u"0.00"));
            g.SetText(r, SutunYanlis, Format(o.yanlis, u"0.00"));
            g.SetText(r, SutunBos, Format(o.bos, u"0.00"));
            const double net = roundDecimal(o.net, 2);
            const int q = d.ders.soruSayisi;
            g.SetText(r, SutunNet, net);
            g.SetText(r, SutunNetYuzde, q > 0 ? roundDecimal(net / q * 100, 2) : 0.0);
        }
    }
    return bitir(Durum::Tamam);
}

void SinifBasarilariniSirala(SpreadModel &g)
{
    if (g.MaxRows() > 0)
        g.Sort(1, -1, {SortKey{SutunSinif, Artan, Metin}, SortKey{SutunDersSira, Artan, Sayi}});
}

BasariGrafigi::Veri SinifGrafigi(const SpreadModel &g, const std::function<int()> &renkBileseni)
{
    BasariGrafigi::Veri v;
    v.baslik = kGrafikBasligi;
    int r = 1;
    while (r <= g.MaxRows()) {
        BasariGrafigi::Seri s;
        s.ad = g.GetText(r, SutunSinif);
        QStringList etiketler;
        while (r <= g.MaxRows() && g.GetText(r, SutunSinif) == s.ad) {
            // A class without a result in the subject has no bar there.
            s.degerler.append(g.GetText(r, SutunNetYuzde) == SinifListesi::SonucYok
                                  ? std::numeric_limits<double>::quiet_NaN()
                                  : g.GetNumber(r, SutunNetYuzde));
            etiketler.append(g.GetText(r, SutunDersAd));
            ++r;
        }
        s.renk = BasariGrafigi::RastgeleRenk(renkBileseni);
        v.seriler.append(s);
        v.etiketler = etiketler;
    }
    return v;
}

} // namespace NetListeleri
