/*
 * Finds, for each ticked topic, the students of the ticked classes whose success percentage lies
 * on the chosen side of a threshold. KonulariYukle fills the topic grid from the booklet-1
 * questions, and Tara later reads the ticks, ids and names back from that grid, so its column
 * layout links the two. Tara marks each student's stored answer text against the keys of that
 * student's booklet, then passes the counts through Net, Yuzde and Raporlanir to decide whether a
 * result row is added. The result rows come out unsorted and without running numbers until
 * KonuyaGoreSirala or OgrenciyeGoreSirala is called.
 */
#include "analysis/NetlereGoreKonuAnalizi.h"

#include "core/AcikUcluSoru.h"
#include "core/AltDersAraligi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/SpreadModel.h"
#include "core/SinifListesi.h"
#include "core/RunProgress.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace NetlereGoreKonuAnalizi {

namespace {

// Null reads as 0. Other values go through their text and lose their fraction, so 12.7 becomes 12.
int tamsayi(const QVariant &v)
{
    return v.isNull() ? 0 : int(Val(v.toString()));
}

struct KonuSatiri
{
    int dersId = 0;
    int konuId = 0;
    QString dersAd;
    QString konuAd;
    int ilkSira = 0; // place of the topic's first booklet-1 question, any key
    bool kabul = false;
};

// Restarts the running number whenever the key text differs from the row above, so rows with equal
// keys must already be adjacent. Keys 4, 4, 7 give the numbers 1, 2, 1. Both sort functions
// therefore sort before calling it.
void numarala(SpreadModel &g, int anahtarKolon)
{
    QString onceki;
    int sira = 0;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        const QString deger = g.GetText(r, anahtarKolon);
        if (r == 1 || deger != onceki) {
            onceki = deger;
            sira = 0;
        }
        g.SetText(r, SutunSiraSirasi, ++sira);
    }
}

} // namespace

float Esik(const QString &metin)
{
    return IsNumeric(metin) ? float(CDbl(metin)) : VarsayilanEsik;
}

QString EsikMetni(float esik)
{
    return Format(double(esik), u"00.00");
}

void KonuKolonlariKur(SpreadModel &g)
{
    g.SetMaxRows(0);
    g.SetMaxCols(KonuSutunSayisi);
    const QString basliklar[] = {u" "_s,       u"Ders Adı"_s, u"Konu Adı"_s,
                                 u"Ders Id"_s, u"Konu Id"_s,  u"Sıra İçin"_s};
    // Row 0 holds the headers. Columns count from 1 and the array from 0, so the array must stay
    // in the order of the column enum.
    for (int c = KonuTik; c <= KonuSutunSayisi; ++c)
        g.SetText(0, c, basliklar[c - 1]);
    for (int c : {KonuDersID, KonuKonuID, KonuSiraIcin}) {
        g.SetCellType(-1, c, SpreadModel::CellType::Number);
        g.SetDecimals(-1, c, 0);
    }
}

void SonucKolonlariKur(SpreadModel &g)
{
    g.SetMaxRows(0);
    g.SetMaxCols(SonucSutunSayisi);
    const QString basliklar[] = {u"Soru Sayısı"_s, u"Doğru Sayısı"_s, u"Yanlış Sayısı"_s, u"Boş Sayısı"_s,
                                 u"Net Sayısı"_s,  u"Net Yüzdesi"_s,  u"Sınıf Şube"_s,    u"Öğr ID"_s,
                                 u"Öğr Numara"_s,  u"Adı Soyadı"_s,   u"Ders Id"_s,       u"Ders Adı"_s,
                                 u"Konu ID"_s,     u"Konu Adı"_s,     u"Konu Sırası"_s,   u"Sıra Sırası"_s};
    // Every column starts as text; the next loop then overrides the numeric ones. A new numeric
    // column has to be added to that list as well.
    for (int c = SutunSoruSayisi; c <= SonucSutunSayisi; ++c) {
        g.SetText(0, c, basliklar[c - 1]);
        g.SetCellType(-1, c, SpreadModel::CellType::Text);
    }
    for (int c : {SutunSoruSayisi, SutunDogru, SutunYanlis, SutunBos, SutunNet, SutunYuzde, SutunOgrenciID,
                  SutunNumara, SutunDersID, SutunKonuID, SutunKonuSirasi, SutunSiraSirasi}) {
        g.SetCellType(-1, c, SpreadModel::CellType::Number);
        // Only the net and the percentage keep two decimals; counts, ids and order columns are
        // whole numbers.
        g.SetDecimals(-1, c, c == SutunNet || c == SutunYuzde ? 2 : 0);
    }
}

bool KonulariYukle(Db &db, bool altDersBazinda, SpreadModel &g)
{
    KonuKolonlariKur(g);
    QList<KonuSatiri> konular;
    // Maps (subject, topic) to a position in konular. A position stays valid when the list grows,
    // but removeIf below shifts the entries, so the map must not be used after it.
    QHash<QPair<int, int>, qsizetype> indeks;
    const bool tamam =
        db.forEach(u"SELECT S.DersID, S.KonuID, D.DersAd, K.KonuAd, S.SiraNo, S.Cevap FROM Sorular S, "
                   u"Dersler D, Konular K "
                   "WHERE S.DersID = D.DersID AND S.KonuID = K.KonuID AND S.Kitapcik = 1 AND "_s
                       + AcikUcluSoru::SecmeliMi(db, u"S"_s),
                   {}, [&](const DbRow &r) {
                       const QPair<int, int> anahtar{tamsayi(r.value(0)), tamsayi(r.value(1))};
                       auto it = indeks.find(anahtar);
                       if (it == indeks.end()) {
                           it = indeks.insert(anahtar, konular.size());
                           konular.append({anahtar.first, anahtar.second, r.value(2).toString(),
                                           r.value(3).toString(), tamsayi(r.value(4)), false});
                       }
                       KonuSatiri &k = konular[*it];
                       const int sira = tamsayi(r.value(4));
                       // The smallest place over all the topic's booklet-1 questions, including
                       // those whose key is not accepted: places 14, 9 and 21 give 9. The
                       // sub-subject lookup below depends on it.
                       if (sira < k.ilkSira)
                           k.ilkSira = sira;
                       // One accepted key is enough to keep the topic.
                       if (KonuAnalizi::CevapKabul(r.value(5).toString()))
                           k.kabul = true;
                       return true;
                   });
    if (!tamam)
        return false;
    // Topics can be dropped only now, because the accepted question may be the last row read for
    // its topic.
    konular.removeIf([](const KonuSatiri &k) { return !k.kabul; });
    // The topic id comes last as a tie-breaker. Since (subject, topic) pairs are unique here, the
    // order does not depend on the order in which the database returned the rows.
    std::stable_sort(konular.begin(), konular.end(), [](const KonuSatiri &a, const KonuSatiri &b) {
        if (a.dersId != b.dersId)
            return a.dersId < b.dersId;
        if (const int c = turkishCompare(a.konuAd, b.konuAd))
            return c < 0;
        if (const int c = turkishCompare(a.dersAd, b.dersAd))
            return c < 0;
        return a.konuId < b.konuId;
    });

    // Sub-subjects of each subject: (id, name, questions) in id order.
    struct AltDers
    {
        int id;
        QString ad;
        int soru;
    };
    // Read once and grouped by parent subject, so that the row loop below needs no query for each
    // topic.
    QHash<int, QList<AltDers>> altDersler;
    if (altDersBazinda) {
        const DbRows rows = db.query(
            u"SELECT UstDersID, DersID, DersAd, SoruSayisi FROM Dersler WHERE UstDersID > 0 ORDER BY DersID"_s);
        if (!db.ok())
            return false;
        for (const DbRow &r : rows)
            altDersler[tamsayi(r.value(0))].append(
                {tamsayi(r.value(1)), r.value(2).toString(), tamsayi(r.value(3))});
    }

    g.SetMaxRows(int(konular.size()));
    int renk = Renk1;
    int onceki = 0;
    for (int r = 1; r <= konular.size(); ++r) {
        const KonuSatiri &k = konular[r - 1];
        g.SetText(r, KonuTik, u"0"_s);
        g.SetText(r, KonuDersAd, k.dersAd);
        g.SetText(r, KonuKonuAd, k.konuAd);
        g.SetText(r, KonuDersID, k.dersId);
        g.SetText(r, KonuKonuID, k.konuId);
        // Default sort key, e.g. 300 for subject 3. It is overwritten below when a sub-subject is
        // found for the topic.
        g.SetText(r, KonuSiraIcin, k.dersId * 100);
        // Takes the first row's subject as the previous one, so the first group keeps Renk1.
        // Subjects 3, 3, 5, 8 are coloured Renk1, Renk1, Renk2, Renk1.
        if (onceki == 0)
            onceki = k.dersId;
        if (k.dersId != onceki) {
            onceki = k.dersId;
            renk = renk == Renk1 ? Renk2 : Renk1;
        }
        if (altDersBazinda) {
            const QList<AltDers> alt = altDersler.value(k.dersId);
            QList<int> altSorular;
            for (const AltDers &a : alt)
                altSorular.append(a.soru);
            // The question counts were copied from alt in the same order, so the index found fits
            // both lists. A negative index leaves the row with the subject's own name and the ×
            // 100 key.
            if (const int i = AltDersAraligi::Bul(altSorular, k.ilkSira); i >= 0) {
                g.SetText(r, KonuDersAd, alt.at(i).ad);
                g.SetText(r, KonuSiraIcin, alt.at(i).id);
            }
        }
        g.SetBackColor(r, -1, renk);
    }
    if (altDersBazinda) {
        using K = SpreadModel::SortKey;
        // The rows were written in subject order, but their keys may since have become sub-subject
        // ids, so they are ordered again. The key is compared as a number; as text, 300 would come
        // before 31.
        g.Sort(1, g.MaxRows(),
               {K{KonuSiraIcin, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number},
                K{KonuKonuAd, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text}});
    }
    return true;
}

// Every k wrong answers cancel one right answer: 5 right and 3 wrong with k = 4 give 5 − 0.75 =
// 4.25. The result may be negative; Yuzde turns that into 0. Testing k first also keeps the
// division away from zero.
float Net(int d, int y, double k)
{
    if (k <= 0)
        return float(d);
    return float(d) - float(y) / float(k);
}

float Yuzde(float net, int q)
{
    if (!(net > 0) || q <= 0)
        return 0.0f;
    // A net of 4.25 over 9 questions is 47.222…, kept as 47.22. The rounding comes before the
    // threshold test, so 49.996 counts as 50 and is not below a threshold of 50.
    return float(roundDecimal(double(net) / q * 100.0, 2));
}

bool Raporlanir(float yuzde, float esik, bool kucuk)
{
    // The two directions complement each other: a percentage equal to the threshold is reported
    // only when kucuk is false.
    return kucuk ? yuzde < esik : yuzde >= esik;
}

KonuAnalizi::Sonuc Tara(Db &db, const SpreadModel &spKonular, const Girdi &girdi, RunProgress &ilerleme,
                        SpreadModel &g, const std::function<void(int)> &satirda)
{
    SonucKolonlariKur(g);
    // Rows already added are dropped on an error, so a partial scan is not left in the grid.
    const auto hata = [&] {
        g.SetMaxRows(0);
        return KonuAnalizi::Sonuc::Hata;
    };
    // Every question row by (question, booklet): place and key.
    QHash<QPair<int, int>, QPair<int, QString>> sorular;
    // Loaded once for all topics and students, so marking an answer needs only a lookup. If a
    // (question, booklet) pair occurs twice, the row read last replaces the earlier one.
    if (!db.forEach(u"SELECT SoruID, Kitapcik, SiraNo, Cevap FROM Sorular WHERE "_s
                        + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s),
                    {}, [&](const DbRow &r) {
                        sorular.insert({tamsayi(r.value(0)), tamsayi(r.value(1))},
                                       {tamsayi(r.value(2)), r.value(3).toString()});
                        return true;
                    }))
        return hata();
    int toplam = 0;
    for (const KonuAnalizi::SinifSatiri &s : girdi.siniflar)
        toplam += s.kisi;

    for (int i = 1; i <= spKonular.MaxRows(); ++i) {
        if (satirda)
            satirda(i);
        if (spKonular.GetText(i, KonuTik) != u"1")
            continue;
        const int dersId = int(Val(spKonular.GetText(i, KonuDersID)));
        const int konuId = int(Val(spKonular.GetText(i, KonuKonuID)));
        QList<int> soruIdler;
        // The topic's questions are defined by booklet 1 alone. Other booklets are reached through
        // the question id, because the same question may stand at another place there.
        const DbRows qs = db.query(
            u"SELECT SoruID, Cevap FROM Sorular WHERE DersID = ? AND KonuID = ? AND Kitapcik = 1 AND "_s
                + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY rowid"_s,
            {dersId, konuId});
        if (!db.ok())
            return hata();
        for (const DbRow &r : qs)
            if (KonuAnalizi::CevapKabul(r.value(1).toString()))
                soruIdler.append(tamsayi(r.value(0)));
        // The divisor of the percentage for every student of this topic, whatever booklet the
        // student had.
        const int q = int(soruIdler.size());
        if (q == 0)
            continue;
        // Runs on across the classes of one topic and restarts with the next topic, matching
        // toplam, which sums all ticked classes.
        int sayac = 0;
        for (const KonuAnalizi::SinifSatiri &s : girdi.siniflar) {
            const DbRows ogrenciler = db.query(u"SELECT OgrenciID, Numara, Ad, Soyad FROM Ogrenciler WHERE "_s
                                                   + SinifListesi::OgrenciKosulu() + u" ORDER BY Numara"_s,
                                               SinifListesi::OgrenciParametreleri(s.sinif));
            if (!db.ok())
                return hata();
            ilerleme.begin(KonuAnalizi::IlerlemeBasligi, KonuAnalizi::IlerlemeAciklamasi(s.sinif), toplam);
            for (const DbRow &o : ogrenciler) {
                ilerleme.setDone(++sayac);
                const qint64 ogrenciId = o.value(0).toLongLong();
                int d = 0, y = 0, b = 0;
                // Only the earliest stored row for the subject is used. A student without one is
                // not skipped: the counts stay 0, so the percentage is 0 and the pair is reported
                // when looking below a positive threshold.
                const DbRows cevap =
                    db.query(u"SELECT Kitapcik, Cevaplar FROM Cevaplar WHERE OgrenciID = ? AND "
                             "DersID = ? ORDER BY rowid LIMIT 1"_s,
                             {ogrenciId, dersId});
                if (!db.ok())
                    return hata();
                if (!cevap.isEmpty()) {
                    const int kitapcik = tamsayi(cevap.first().value(0));
                    const QString cevaplar = cevap.first().value(1).toString();
                    for (int soruId : soruIdler) {
                        const auto it = sorular.constFind({soruId, kitapcik});
                        // A question without a row in the student's booklet enters none of the
                        // three counts, yet it still counts in q. Right, wrong and blank can
                        // therefore add up to less than q.
                        if (it == sorular.constEnd())
                            continue;
                        const int sira = it->first;
                        const QString &anahtar = it->second;
                        // Without a key in this booklet the question counts as blank, whatever the
                        // student marked.
                        if (anahtar.isEmpty() || anahtar == u" ") {
                            ++b;
                            continue;
                        }
                        // Places count from 1. A place outside the answer text gives an empty
                        // mark, which is not the space tested below and so counts as wrong.
                        const QString isaret =
                            sira >= 1 && sira <= cevaplar.size() ? cevaplar.mid(sira - 1, 1) : QString();
                        if (isaret == u" ")
                            ++b;
                        else if (isaret == anahtar)
                            ++d;
                        else
                            ++y;
                    }
                }
                const float net = Net(d, y, girdi.k);
                const float yuzde = Yuzde(net, q);
                if (!Raporlanir(yuzde, girdi.esik, girdi.kucuk))
                    continue;
                // MaxRows is the number of pairs reported so far, so each new pair goes directly
                // below the last.
                const int r = g.MaxRows() + 1;
                g.SetMaxRows(r);
                g.SetText(r, SutunSoruSayisi, q);
                g.SetText(r, SutunDogru, d);
                g.SetText(r, SutunYanlis, y);
                g.SetText(r, SutunBos, b);
                g.SetText(r, SutunNet, double(net));
                g.SetText(r, SutunYuzde, double(yuzde));
                g.SetText(r, SutunSinif, s.sinif.etiket());
                g.SetText(r, SutunOgrenciID, ogrenciId);
                g.SetText(r, SutunNumara, o.value(1));
                g.SetText(r, SutunAdSoyad, QString(o.value(2).toString() + u" "_s + o.value(3).toString()));
                g.SetText(r, SutunDersID, spKonular.GetText(i, KonuDersID));
                // Taken from the topic grid rather than the database, so a sub-subject label set
                // by KonulariYukle carries over to the result.
                g.SetText(r, SutunDersAd, spKonular.GetText(i, KonuDersAd));
                g.SetText(r, SutunKonuID, spKonular.GetText(i, KonuKonuID));
                g.SetText(r, SutunKonuAd, spKonular.GetText(i, KonuKonuAd));
                // The topic's row number at scan time. Sorting on it later restores the order in
                // which the topic grid showed the topics.
                g.SetText(r, SutunKonuSirasi, i);
            }
            ilerleme.end();
        }
    }
    return KonuAnalizi::Sonuc::Tamam;
}

void KonuyaGoreSirala(SpreadModel &g)
{
    using K = SpreadModel::SortKey;
    using O = SpreadModel::SortOrder;
    using A = SpreadModel::SortAs;
    g.Sort(1, g.MaxRows(),
           {K{SutunKonuSirasi, O::Ascending, A::Number}, K{SutunYuzde, O::Descending, A::Number},
            K{SutunNumara, O::Ascending, A::Number}});
    // With the best percentage first, the number works as a rank within the topic. Equal
    // percentages still get different numbers, in order of student number.
    numarala(g, SutunKonuSirasi);
}

void OgrenciyeGoreSirala(SpreadModel &g)
{
    using K = SpreadModel::SortKey;
    using O = SpreadModel::SortOrder;
    using A = SpreadModel::SortAs;
    g.Sort(1, g.MaxRows(),
           {K{SutunSinif, O::Ascending, A::Text}, K{SutunNumara, O::Ascending, A::Number},
            K{SutunAdSoyad, O::Ascending, A::Text}, K{SutunYuzde, O::Descending, A::Number},
            K{SutunKonuSirasi, O::Ascending, A::Number}});
    // Keyed by student id, not by number, so neighbouring students of two classes who share a
    // number are numbered separately.
    numarala(g, SutunOgrenciID);
}

} // namespace NetlereGoreKonuAnalizi
