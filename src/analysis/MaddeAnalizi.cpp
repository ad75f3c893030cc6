/*
 * Counts, for one subject and the ticked classes, how each question was answered in each booklet,
 * and turns the counts into percentages, a difficulty label and a discrimination label. Hesapla
 * builds one flat list of slots, n booklet slots and then a summary slot per question, and the key
 * loading, the marking, the totals and the grid all find their place by that layout. Students are
 * marked one by one through Isaretle and then ranked by their stored right count to form an upper
 * and a lower group. KolonlariKur empties the grid and sets its columns, so it runs before
 * IzgaraDoldur, which needs the same booklet count as the calculation.
 */
#include "analysis/MaddeAnalizi.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/SpreadModel.h"
#include "core/RunProgress.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace MaddeAnalizi {

namespace {

// Null reads as 0, and so does text that is not a number, which lets callers reject both with a
// plain range test such as booklet >= 1.
int sayi(const QVariant &v)
{
    return v.isNull() ? 0 : v.toInt();
}

// One student of the ranking: the stored right count and, per question, 1 right, 0 not right,
// -1 no key row of the student's booklet.
struct Ogrenci
{
    // The id plays no part in the ranking, which compares dogru alone. sorular is indexed by the
    // 0-based question, whichever booklet the student had, so students with different booklets can
    // be compared on the same question.
    qint64 id = 0;
    int dogru = 0;
    std::vector<signed char> sorular;
};

} // namespace

bool DersleriOku(Db &db, int sinavTuru, QList<Ders> &dersler)
{
    dersler.clear();
    const DbRows rows = db.query(u"SELECT D.DersID, D.DersAd FROM Dersler AS D INNER JOIN Testler AS T ON "
                                 "D.TestID = T.TestID WHERE (D.UstDersID IS NULL OR D.UstDersID = 0) AND "
                                 "T.SinavTuru = ? ORDER BY D.DersID"_s,
                                 {sinavTuru});
    // An empty list is also a valid answer, so failure has to be told from "no subjects" by the
    // database state, not by the row count.
    if (!db.ok())
        return false;
    for (const DbRow &r : rows)
        dersler.append({r.value(0).toInt(), r.value(1).toString()});
    return true;
}

QString IlerlemeAciklamasi(const SinifListesi::Sinif &sinif)
{
    return u"Şu anda "_s + sinif.sinif + sinif.sube
           + u" sınıfının madde analizi hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz!"_s;
}

// Adds one answer to the slot's counters and tells whether it was right. Key "X" makes every
// answer right, even a missing one. Under "I" or "İ" another letter is neither right nor wrong,
// but a blank still counts as blank. With key "B", answer "C" adds 1 to yanlis and to harf[2] and
// gives false.
bool Isaretle(Slot &s, const QString &a)
{
    const bool dogru = a == s.cevap || s.cevap == u"X";
    if (dogru)
        ++s.dogru;
    else if (!a.trimmed().isEmpty() && s.cevap != u"I" && s.cevap != u"İ")
        ++s.yanlis;
    else if (a == u" ")
        ++s.bos;
    // The letter tally ignores the key, so its sum can differ from right plus wrong, for instance
    // under key "I".
    if (a.size() == 1 && a[0] >= u'A' && a[0] <= u'E')
        ++s.harf[a[0].unicode() - u'A'];
    return dogru;
}

// The base is right + wrong + blank, so answers that Isaretle left uncounted don't lower the
// percentages. 3 right, 1 wrong and 0 blank give 75 and 25. Run it only after the three counters
// are final.
void YuzdeleriHesapla(Slot &s)
{
    const qint64 toplam = qint64(s.dogru) + s.yanlis + s.bos;
    if (toplam < 1) {
        s.yuzdeDogru = s.yuzdeYanlis = 0;
        return;
    }
    s.yuzdeDogru = double(s.dogru) * 100 / double(toplam);
    s.yuzdeYanlis = double(s.yanlis) * 100 / double(toplam);
}

// Takes the percentage of right answers, so a low value means a hard question. Upper limits are
// inclusive: 20 is "Zor", 20.5 is "Orta Üstü". A question without counted answers has 0 and reads
// "Çok Zor".
QString ZorlukDerecesi(double p)
{
    if (p <= 5)
        return u"Çok Zor"_s;
    if (p <= 20)
        return u"Zor"_s;
    if (p <= 50)
        return u"Orta Üstü"_s;
    if (p <= 80)
        return u"Orta Altı"_s;
    if (p <= 95)
        return u"Kolay"_s;
    return u"Çok Kolay"_s;
}

// Here the lower limits are inclusive, the reverse of ZorlukDerecesi: 20 is already "Soru
// Geliştirilmeli". A negative index, where the lower group did better, falls into "Zayıf Soru".
QString AyirtEtmeGucu(int d)
{
    if (d < 20)
        return u"Zayıf Soru"_s;
    if (d < 30)
        return u"Soru Geliştirilmeli"_s;
    if (d < 40)
        return u"İyi Soru"_s;
    return u"Çok İyi Soru"_s;
}

// Each group takes 27 percent of the ranked students, so 100 students give 27 at each end and the
// middle 46 take no part in the index.
int GrupBuyuklugu(int ogrenciSayisi)
{
    return CInt(double(ogrenciSayisi) * 27 / 100);
}

// The result runs from -100 to 100. With 27 per group, 20 right above and 8 right below give 12 /
// 27, so 44. The test for g guards the division when there are too few students to form a group.
int AyirtEdicilikIndeksi(int ust, int alt, int g)
{
    if (g < 1)
        return 0;
    return CInt(double(ust - alt) / double(g) * 100);
}

Sonuc Hesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme)
{
    Sonuc sonuc;
    // Clears the slots so that a half-filled count never reaches the caller together with an error
    // state.
    const auto hata = [&] {
        sonuc.durum = Durum::Hata;
        sonuc.neden = db.lastError();
        sonuc.slotlar.clear();
        return sonuc;
    };
    const auto ret = [&](const QString &neden) {
        sonuc.durum = Durum::Reddedildi;
        sonuc.neden = neden;
        return sonuc;
    };
    if (girdi.dersId <= 0)
        return ret(u"Madde analizi için bir ders seçilmelidir."_s);
    const int n = std::max(1, girdi.kitapcikSayisi);

    // The question count of the subject.
    const QVariant ss = db.scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = ?"_s, {girdi.dersId});
    if (!db.ok())
        return hata();
    const int soruSayisi = sayi(ss);
    if (soruSayisi < 1)
        return ret(u"Seçilen dersin soru sayısı tanımlanmamış. Madde analizi yapılamaz."_s);
    // Multiplied in 64 bits, so a very large stored question count can't overflow before the limit
    // is tested.
    const qint64 slotSayisi = qint64(n + 1) * soruSayisi;
    if (slotSayisi > 32767)
        return ret(u"Seçilen dersin soru ve kitapçık sayısı madde analizi için fazla."_s);

    QList<Slot> &slotlar = sonuc.slotlar;
    slotlar.resize(slotSayisi);
    for (int q = 1; q <= soruSayisi; ++q) {
        // The summary slot closes its question's block. With n = 2, question 3 has its booklets at
        // indexes 6 and 7 and its summary at 8.
        Slot &ozet = slotlar[q * (n + 1) - 1];
        ozet.ozet = true;
        ozet.soruNo = q;
    }

    // The key, placed by question and booklet.
    QHash<qint64, QString> konular;
    const bool konuOk = db.forEach(u"SELECT KonuID, KonuAd FROM Konular"_s, {}, [&](const DbRow &r) {
        konular.insert(r.value(0).toLongLong(), r.value(1).toString());
        return true;
    });
    if (!konuOk)
        return hata();
    int q = 0;
    QVariant sonSoru;
    const bool anahtarOk = db.forEach(
        u"SELECT SoruID, Kitapcik, SiraNo, Cevap, KonuID FROM Sorular WHERE DersID = ? AND Kitapcik > 0 "
        "AND Kitapcik <= ? AND SiraNo <= ? AND "_s
            + AcikUcluSoru::SecmeliMi(db, u"Sorular"_s) + u" ORDER BY SoruID, Kitapcik"_s,
        {girdi.dersId, n, soruSayisi}, [&](const DbRow &r) {
            // Rows come ordered by SoruID, so a change of id starts the next question. Numbers
            // follow that order and not SiraNo: ids 10 and 14 become questions 1 and 2. The test
            // for q == 0 makes the first row start a question whatever its id.
            if (q == 0 || r.value(0) != sonSoru) {
                ++q;
                sonSoru = r.value(0);
            }
            if (q > soruSayisi)
                return false; // more questions than the subject holds: the rest is not placed
            const int kitapcik = r.value(1).toInt();
            const int sira = sayi(r.value(2));
            // The question has already been numbered here, so its block stays in the grid; siraNo
            // keeps the slot out of the marking.
            if (r.value(3).isNull() || sira < 1)
                return true; // no usable key: the row stays unfilled
            Slot &s = slotlar[(q - 1) * (n + 1) + kitapcik - 1];
            s.siraNo = sira;
            s.kitap = QString(QChar(u'A' + kitapcik - 1));
            s.cevap = r.value(3).toString();
            s.soruNo = q;
            const QVariant konu = r.value(4);
            if (!konu.isNull())
                s.konu = konular.value(konu.toLongLong());
            return true;
        });
    // The callback also ends the walk early by returning false, so a false result is an error only
    // when the database reports one.
    if (!anahtarOk && !db.ok())
        return hata();
    // The grid holds the questions the analysis counts: the subject's open-ended questions, which
    // it leaves out, get no rows of "-" at its end.
    const int sayilan = std::min(q, soruSayisi);
    // Stopping on a surplus question leaves q one too high, which the minimum corrects. Every
    // later loop runs to sayilan, not soruSayisi, because the slots beyond it are gone.
    slotlar.resize(qint64(n + 1) * sayilan);

    // The students of each ticked class, with their answer row of the subject (the first one).
    std::vector<Ogrenci> ogrenciler;
    bool durdu = false;
    for (const KonuAnalizi::SinifSatiri &sinif : girdi.siniflar) {
        const QVariantList p = SinifListesi::OgrenciParametreleri(sinif.sinif);
        // The groups are formed by the stored counts: only students whose results are current.
        const DbRows ids =
            db.query(u"SELECT OgrenciID FROM Ogrenciler WHERE "_s + SinifListesi::OgrenciKosulu() + u" AND "_s
                         + SonucDurumu::GuncelKosulu() + u" ORDER BY OgrenciID"_s,
                     p);
        if (!db.ok())
            return hata();
        struct Satir
        {
            QVariant kitapcik, cevaplar, dogru;
        };
        QHash<qint64, Satir> satirlar;
        // The subject id is bound first because its placeholder stands before those of the class
        // condition.
        QVariantList cp{girdi.dersId};
        cp.append(p);
        const bool cevapOk = db.forEach(
            u"SELECT OgrenciID, Kitapcik, Cevaplar, Dogru FROM Cevaplar WHERE DersID = ? AND OgrenciID "
            "IN (SELECT OgrenciID FROM Ogrenciler WHERE "_s
                + SinifListesi::OgrenciKosulu() + u") ORDER BY rowid"_s,
            cp, [&](const DbRow &r) {
                const qint64 id = r.value(0).toLongLong();
                // Rows arrive in rowid order, so keeping the first one ignores later duplicates
                // for the same student.
                if (!satirlar.contains(id))
                    satirlar.insert(id, {r.value(1), r.value(2), r.value(3)});
                return true;
            });
        if (!cevapOk)
            return hata();

        // Both queries of the class are done before the progress starts, so their error returns
        // can't leave it open; a stop leaves the loop by break and still reaches end().
        ilerleme.begin(IlerlemeBasligi, IlerlemeAciklamasi(sinif.sinif), int(ids.size()));
        for (int i = 0; i < ids.size(); ++i) {
            ilerleme.setDone(i + 1);
            if (ilerleme.stopRequested()) {
                durdu = true;
                break;
            }
            const qint64 id = ids[i].value(0).toLongLong();
            const auto it = satirlar.constFind(id);
            // A student without an answer row of the subject is left out of the ranking and
            // therefore of the group size too.
            if (it == satirlar.constEnd())
                continue;
            Ogrenci o;
            o.id = id;
            o.dogru = sayi(it->dogru);
            o.sorular.assign(size_t(sayilan), -1);
            const int kitapcik = sayi(it->kitapcik);
            const QString cevaplar = it->cevaplar.toString();
            // With a booklet number outside 1..n nothing is marked, but the student is still
            // ranked and counted, with every question at -1.
            if (kitapcik >= 1 && kitapcik <= n) {
                for (int k = 0; k < sayilan; ++k) {
                    Slot &s = slotlar[k * (n + 1) + kitapcik - 1];
                    if (s.siraNo < 1)
                        continue;
                    // siraNo is the 1-based place in this booklet's answer string. A string of 10
                    // characters has no place 12, so that answer is passed on empty.
                    const QString a = s.siraNo <= cevaplar.size() ? cevaplar.mid(s.siraNo - 1, 1) : QString();
                    o.sorular[size_t(k)] = Isaretle(s, a) ? 1 : 0;
                }
            }
            ogrenciler.push_back(std::move(o));
        }
        ilerleme.end();
        if (durdu)
            break;
    }
    if (durdu) {
        sonuc.durum = Durum::Durduruldu;
        slotlar.clear();
        return sonuc;
    }

    // Ranking by the stored right count, ties in the order the students were taken.
    std::stable_sort(ogrenciler.begin(), ogrenciler.end(),
                     [](const Ogrenci &a, const Ogrenci &b) { return a.dogru > b.dogru; });
    const int adet = int(ogrenciler.size());
    sonuc.ogrenciSayisi = adet;
    const int g = GrupBuyuklugu(adet);

    for (int k = 0; k < sayilan; ++k) {
        Slot &ozet = slotlar[(k + 1) * (n + 1) - 1];
        for (int b = 0; b < n; ++b) {
            Slot &s = slotlar[k * (n + 1) + b];
            YuzdeleriHesapla(s);
            // The summary percentage comes from the added counts and is not the mean of the
            // booklets: 1 right of 1 and 1 right of 3 give 2 of 4, so 50.
            ozet.dogru += s.dogru;
            ozet.yanlis += s.yanlis;
            ozet.bos += s.bos;
        }
        YuzdeleriHesapla(ozet);
        int ust = 0, alt = 0;
        for (int i = 0; i < g && i < adet; ++i) {
            // Raising -1 to 0 makes a question without a key count as not right; added as it is,
            // it would take away another student's right answer.
            ust += std::max<int>(0, ogrenciler[size_t(i)].sorular[size_t(k)]);
            alt += std::max<int>(0, ogrenciler[size_t(adet - 1 - i)].sorular[size_t(k)]);
        }
        ozet.ayirtEtme = AyirtEtmeGucu(AyirtEdicilikIndeksi(ust, alt, g));
        ozet.zorluk = ZorlukDerecesi(ozet.yuzdeDogru);
    }
    return sonuc;
}

void KolonlariKur(SpreadModel &g)
{
    g.SetMaxRows(0);
    g.SetMaxCols(KolonSayisi);
    const char16_t *const basliklar[KolonSayisi] = {u"Soru",
                                                    u"Kitap",
                                                    u"Doğru Cevap",
                                                    u"A",
                                                    u"B",
                                                    u"C",
                                                    u"D",
                                                    u"E",
                                                    u"Doğru",
                                                    u"Yanlış",
                                                    u"Boş",
                                                    u"% Doğru",
                                                    u"% Yanlış",
                                                    u"Konu",
                                                    u"",
                                                    u"Zorluk Derecesi",
                                                    u"Ayırt Etme Güçlüğü"};
    for (int c = SutunSoru; c <= KolonSayisi; ++c) {
        g.SetText(0, c, QString::fromUtf16(basliklar[c - 1]));
        g.SetCellType(-1, c, SpreadModel::CellType::Static);
    }
}

// Writes one grid row per slot in list order, with zero counts and percentages shown as "-".
// Letter cells show "-" only in rows with a key and stay empty in summary and unfilled rows.
void IzgaraDoldur(const QList<Slot> &slotlar, int kitapcikSayisi, SpreadModel &g)
{
    const int n = std::max(1, kitapcikSayisi);
    g.SetMaxRows(int(slotlar.size()));
    const auto sayiYaz = [&g](int r, int c, qint64 v) {
        g.SetText(r, c, v > 0 ? QString::number(v) : u"-"_s);
    };
    const auto yuzdeYaz = [&g](int r, int c, double v) {
        if (v > 0) {
            // The columns are set up as static text, so a cell becomes a two-decimal number cell
            // only when it has a value to show.
            g.SetNumberCell(r, c, -99999999.99, 99999999.99, 2);
            g.SetText(r, c, v);
        } else {
            g.SetText(r, c, u"-"_s);
        }
    };
    for (int r = 1; r <= slotlar.size(); ++r) {
        const Slot &s = slotlar[r - 1];
        // With n = 2, rows 1 to 3 give 0 and rows 4 to 6 give 1, so the two colours alternate by
        // question and not by row.
        const int soru = (r - 1) / (n + 1); // 0-based question of the row
        const bool dolu = !s.ozet && s.siraNo > 0;
        g.SetText(r, SutunSoru, dolu ? QString::number(s.siraNo) : QString());
        g.SetText(r, SutunKitap, s.kitap);
        g.SetText(r, SutunDogruCevap, s.cevap);
        for (int h = 0; h < 5; ++h)
            g.SetText(r, SutunIlkHarf + h,
                      s.harf[h] > 0 ? QString::number(s.harf[h])
                      : dolu        ? u"-"_s
                                    : QString());
        sayiYaz(r, SutunDogru, s.dogru);
        sayiYaz(r, SutunYanlis, s.yanlis);
        sayiYaz(r, SutunBos, s.bos);
        yuzdeYaz(r, SutunYuzdeDogru, s.yuzdeDogru);
        yuzdeYaz(r, SutunYuzdeYanlis, s.yuzdeYanlis);
        g.SetText(r, SutunKonu, s.konu);
        g.SetText(r, SutunSoruNo, QString::number(s.soruNo));
        g.SetText(r, SutunZorluk, s.zorluk);
        g.SetText(r, SutunAyirtEtme, s.ayirtEtme);
        g.SetBackColor(r, -1, dolu ? (soru % 2 == 0 ? SoruRengi1 : SoruRengi2) : DugmeYuzu);
    }
}

} // namespace MaddeAnalizi
