/*
 * Works out the texts of a student's card from an exam database, as a map from field name to text.
 * kur opens the database and loads the structure (subject columns, answer keys, topic rows, score
 * types) into m_yapi; it must succeed before doldur gives anything. basAlanlari and yapiAlanlari
 * give the texts that do not depend on the student, doldur those of one student. doldur counts
 * into the topic rows of the shared m_yapi and may shorten them, so its calls must not overlap.
 */
#include "cards/KarneDurumu.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/SinifListesi.h"
#include "core/SpreadModel.h"
#include "scoring/PuanHesabiModule.h"

using namespace Qt::StringLiterals;

namespace Karne {

namespace {

const QString kSatirSonu = u"\r\n"_s;

// Field names are numbered from 1, so callers with a zero-based index pass index + 1: "FldNet" and
// 3 give "FldNet3".
QString ad(const QString &kok, int n)
{
    return kok + QString::number(n);
}

// The class size: the count column of the first class-grid row whose trimmed class and branch are the
// student's (exact case); 0 when none.
int sinifMevcudu(const SpreadModel &grid, const QString &sinif, const QString &sube)
{
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (grid.GetText(r, SinifListesi::SutunSinif).trimmed() == sinif
            && grid.GetText(r, SinifListesi::SutunSube).trimmed() == sube)
            return CInt(Val(grid.GetText(r, SinifListesi::SutunKacKisi)));
    return 0;
}

// Filled by position in doldur: value 0 of the row is the key, and values 1 to 7 go to these
// members in order. Changing the order here means changing the SELECT too.
struct DersSatiri
{
    QVariant cevaplar, kitapcik, dogru, yanlis, bos, net, netYuzde;
};

} // namespace

// Splits m topics into three blocks whose sizes differ by at most one, the earlier ones taking the
// remainder: 8 gives 3, 3, 2 and 7 gives 3, 2, 2. The sizes add up to m.
std::array<int, 3> konuBloklari(int m)
{
    if (m <= 0)
        return {0, 0, 0};
    return {(m + 2) / 3, (m + 1) / 3, m / 3};
}

KarneDurumu::KarneDurumu() = default;
KarneDurumu::~KarneDurumu() = default;

// Takes the exam from gSinavID; the overload below does the loading and owns the database from
// then on.
bool KarneDurumu::kur(const KarneTuru &tur)
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    return kur(std::move(db), tur);
}

// m_kurulu is cleared first and set only by a full load, so after any early return doldur gives an
// empty map instead of working on half a structure.
bool KarneDurumu::kur(std::unique_ptr<Db> db, const KarneTuru &tur)
{
    m_db = std::move(db);
    m_kurulu = false;
    if (!m_db || !m_db->isOpen())
        return false;
    // The settings the stored results were scored by are the file's, not memory's (another copy
    // of the program may have saved them).
    const std::optional<PuanHesabiModule::HesapAyarlari> ayarlar =
        PuanHesabiModule::HesapAyarlariniOku(*m_db);
    if (!ayarlar)
        return false;
    m_yanlisDogruOrani = ayarlar->yanlisDogruOrani;
    const int kitapcikSayisi = ayarlar->kitapcikSayisi;
    const QVariant n = m_db->scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s);
    // Without this test a failed query would pass as an exam with 0 students, and that number is
    // printed beside the institution rank.
    if (!m_db->ok())
        return false;
    m_ogrenciSayisi = n.toInt();
    m_kurulu = yapiYukle(*m_db, tur, kitapcikSayisi, m_yapi);
    return m_kurulu;
}

// Reads only the globals of the open exam, so it does not need kur.
AlanMetinleri KarneDurumu::basAlanlari()
{
    return {{u"FldKurumAdi"_s, gKurumAd},
            {u"FldSinavAdi"_s, gSinavAd},
            {u"FldSinavNo"_s, QString::number(gSinavKod)},
            {u"FldSinavTarihi"_s, formatDate(gSinavTarih)}};
}

AlanMetinleri KarneDurumu::yapiAlanlari() const
{
    AlanMetinleri f;
    for (int c = 0; c < m_yapi.sutunlar.size(); ++c) {
        const DersSutunu &s = m_yapi.sutunlar[c];
        f.insert(ad(u"FldUstDers"_s, c + 1), s.ad);
        f.insert(ad(u"FldSolDers"_s, c + 1), s.ad);
        // The count shown leaves out iptal: soruSayisi 20 with iptal 2 gives "18". A column that
        // is not in the exam gets an empty text, not 0.
        f.insert(ad(u"FldSoru"_s, c + 1), s.sinavda ? QString::number(s.soruSayisi - s.iptal) : QString());
    }
    f.insert(u"FldSoruT"_s, QString::number(m_yapi.sayilanSoru));
    for (int t = 0; t < m_yapi.puanAdlari.size(); ++t)
        f.insert(ad(u"FldPuanAdi"_s, t + 1), m_yapi.puanAdlari[t]);
    return f;
}

// Subjects, scores or students that are not found get empty texts under their field names rather
// than no entry, so a caller that writes the map over the previous card also overwrites its old
// values. Before a successful kur the map is empty.
AlanMetinleri KarneDurumu::doldur(int ogrenciId, const SpreadModel &sinifGrid, double yanlisDogruOrani)
{
    AlanMetinleri f;
    if (!m_kurulu)
        return f;
    Db &db = *m_db;

    // 1-2. Student and class size.
    int mevcut = 0;
    const DbRows ogr =
        db.query(u"SELECT Numara, Ad, Soyad, Sinif, Sube FROM Ogrenciler WHERE OgrenciID = ?"_s, {ogrenciId});
    if (!ogr.isEmpty()) {
        const DbRow &o = ogr.front();
        const QString sinif = INFRA::N_NULL(o.value(3));
        const QString sube = INFRA::N_NULL(o.value(4));
        f.insert(u"FldNumarasi"_s, INFRA::MetinHali(o.value(0)));
        f.insert(u"FldAdiSoyadi"_s, INFRA::MetinHali(o.value(1)) + u' ' + INFRA::MetinHali(o.value(2)));
        f.insert(u"FldSinifi"_s, sinif + sube);
        mevcut = sinifMevcudu(sinifGrid, sinif, sube);
    } else {
        f.insert(u"FldNumarasi"_s, {});
        f.insert(u"FldAdiSoyadi"_s, {});
        f.insert(u"FldSinifi"_s, {});
    }

    // 3. Subjects: the first answer row of each column's subject.
    QHash<int, DersSatiri> dersler;
    // Read once into a hash, then looked up for each column. A subject stored twice keeps the row
    // with the lower rowid.
    db.forEach(u"SELECT DersID, Cevaplar, Kitapcik, Dogru, Yanlis, Bos, Net, NetYuzde FROM Cevaplar "
               "WHERE OgrenciID = ? ORDER BY rowid"_s,
               {ogrenciId}, [&](const DbRow &r) {
                   const int dersId = CInt(Val(INFRA::N_NULL(r.value(0))));
                   if (!dersler.contains(dersId))
                       dersler.insert(dersId, {r.value(1), r.value(2), r.value(3), r.value(4), r.value(5),
                                               r.value(6), r.value(7)});
                   return true;
               });
    // These three lists outlive the column loop: the topic counts below use them to find the
    // student's booklet and answers for the subject of a topic.
    const int sutunSayisi = int(m_yapi.sutunlar.size());
    QList<int> kitapciklar(sutunSayisi, 0);     // the student's booklet per column, 0 when none
    QList<QString> cevaplar(sutunSayisi);       // the student's answers as stored
    QList<bool> bosCevaplar(sutunSayisi, true); // no answer inside the column's key
    double dogruT = 0, yanlisT = 0, bosT = 0, netT = 0;
    // The complete set of fields of one column, used to blank it. A field added to the loop below
    // must be added here as well.
    static const QString alanlar[] = {u"FldDogru"_s, u"FldYanlis"_s, u"FldBos"_s,       u"FldNet"_s,
                                      u"FldYuzde"_s, u"FldKitap"_s,  u"FldCevapAnah"_s, u"FldOgrCevap"_s};
    for (int c = 0; c < sutunSayisi; ++c) {
        const auto it = dersler.constFind(m_yapi.sutunlar[c].dersId);
        if (it == dersler.constEnd() || !m_yapi.sutunlar[c].sinavda) {
            for (const QString &a : alanlar)
                f.insert(ad(a, c + 1), {});
            continue;
        }
        const DersSatiri &d = *it;
        // The total adds the number in the text just shown, so the sums agree with the figures
        // printed in the columns.
        const auto sayi = [&](const QString &alan, const QVariant &v, double &toplam) {
            const QString t = INFRA::N_TVAL(v).toString();
            f.insert(ad(alan, c + 1), t);
            toplam += CDbl(t);
        };
        sayi(u"FldDogru"_s, d.dogru, dogruT);
        sayi(u"FldYanlis"_s, d.yanlis, yanlisT);
        sayi(u"FldBos"_s, d.bos, bosT);
        const QString net = INFRA::N_NULL(d.net);
        if (IsNumeric(net)) {
            f.insert(ad(u"FldNet"_s, c + 1), numberText(CDbl(net)));
            // Rounding before adding can change the total: three nets of 6.666667 give 20.01 when
            // rounded first and 20.00 when not. A net that is not a number shows 0 and adds
            // nothing.
            netT += m_yapi.tur.netToplamiYuvarlanir ? roundDecimal(CDbl(net), 2) : CDbl(net);
        } else {
            f.insert(ad(u"FldNet"_s, c + 1), u"0"_s);
        }
        const QString yuzde = INFRA::N_NULL(d.netYuzde);
        f.insert(ad(u"FldYuzde"_s, c + 1), Format(IsNumeric(yuzde) ? CDbl(yuzde) : 0.0, u"0.00"));

        // A booklet outside 1..20 has no letter, no key and no marked answers.
        const int k = CInt(Val(INFRA::N_NULL(d.kitapcik)));
        if (k >= 1 && k <= kEnFazlaKitapcik) {
            const QString anahtar = m_yapi.anahtar(c, k);
            // The answers are kept as stored for the topic counts, which judge each question
            // again; the marked text serves only the card and the test for an empty answer row.
            cevaplar[c] = INFRA::N_NULL(d.cevaplar, true).toString();
            const QString isaretli = CevaplariIsaretle(anahtar, cevaplar[c]);
            // Booklet 1 becomes A and booklet 20 becomes T.
            f.insert(ad(u"FldKitap"_s, c + 1), QString(QChar(u'A' + k - 1)));
            f.insert(ad(u"FldOgrCevap"_s, c + 1), OnarliGrupla(isaretli));
            f.insert(ad(u"FldCevapAnah"_s, c + 1), OnarliGrupla(anahtar));
            bosCevaplar[c] = isaretli.trimmed().isEmpty();
            kitapciklar[c] = k;
        } else {
            f.insert(ad(u"FldKitap"_s, c + 1), {});
            f.insert(ad(u"FldOgrCevap"_s, c + 1), {});
            f.insert(ad(u"FldCevapAnah"_s, c + 1), {});
        }
    }

    // 4. Totals.
    f.insert(u"FldDogruT"_s, numberText(dogruT));
    f.insert(u"FldYanlisT"_s, numberText(yanlisT));
    f.insert(u"FldBosT"_s, numberText(bosT));
    f.insert(u"FldNetT"_s, Format(netT, u"0.00"));
    // A net of 45 from 90 counted questions gives 50.00. With no counted question the field stays
    // empty, which also avoids dividing by zero.
    f.insert(u"FldYuzdeT"_s,
             m_yapi.sayilanSoru < 1 ? QString() : Format(netT / m_yapi.sayilanSoru * 100, u"0.00"));

    // 5. Scores with class and institution ranks.
    QHash<int, DbRow> puanlar;
    db.forEach(
        u"SELECT PuanTipID, Puan, SiraSinif, SiraKurum FROM Puanlar WHERE OgrenciID = ? ORDER BY rowid"_s,
        {ogrenciId}, [&](const DbRow &r) {
            const int t = CInt(Val(INFRA::N_NULL(r.value(0))));
            if (!puanlar.contains(t))
                puanlar.insert(t, r);
            return true;
        });
    // The field number is the place in puanTipleri, not the PuanTipID: with the types 4 and 2 in
    // that order, type 4 fills FldPuan1.
    for (int i = 0; i < m_yapi.tur.puanTipleri.size(); ++i) {
        const auto it = puanlar.constFind(m_yapi.tur.puanTipleri[i]);
        if (it == puanlar.constEnd()) {
            f.insert(ad(u"FldPuan"_s, i + 1), {});
            f.insert(ad(u"FldSnfSira"_s, i + 1), {});
            f.insert(ad(u"FldKrmSira"_s, i + 1), {});
            continue;
        }
        const QString puan = INFRA::N_NULL(it->value(1));
        f.insert(ad(u"FldPuan"_s, i + 1), Format(IsNumeric(puan) ? CDbl(puan) : 0.0, u"0.000"));
        // Rank and group size in one text, as "3 / 28": the class rank goes with the class size
        // found above, the institution rank below with the student count read by kur.
        f.insert(ad(u"FldSnfSira"_s, i + 1), INFRA::N_NULL(it->value(2)) + u" / " + QString::number(mevcut));
        f.insert(ad(u"FldKrmSira"_s, i + 1),
                 INFRA::N_NULL(it->value(3)) + u" / " + QString::number(m_ogrenciSayisi));
    }

    if (!m_yapi.tur.konuTablosu)
        return f;

    // 6. Topic counts: each question in the topic row it was given when the structure was read,
    // judged as the scoring run judges it, so that the rows of a subject add up to its counts.
    const KarneTuru &tur = m_yapi.tur;
    // The topic rows belong to the shared structure and still hold the previous student's counts.
    for (KonuSatiri &k : m_yapi.konular) {
        k.D = 0;
        k.Y = 0;
        k.net = 0;
        k.yuzde = 0;
    }
    // Indexed like m_yapi.konular. It is sized before the cut further down, which only drops rows
    // at the end, so the indexes stay valid.
    QList<bool> gizli(m_yapi.konular.size(), false);
    for (const SoruKaydi &q : std::as_const(m_yapi.sorular)) {
        // A question may have no topic row, or one that an earlier call cut off for good.
        if (q.konuSatiri < 0 || q.konuSatiri >= m_yapi.konular.size())
            continue;
        KonuSatiri &k = m_yapi.konular[q.konuSatiri];
        const int s = m_yapi.sutunIndeksi(k.dersId);
        // The structure holds the questions of several booklets; only those of the booklet the
        // student had in this subject count. 0 means no usable booklet.
        if (s < 0 || kitapciklar[s] < 1 || kitapciklar[s] != q.kitapcik)
            continue;
        // A subject the student left wholly blank hides its topics on this card only; the rows
        // stay in the structure for the next student.
        if (tur.bosDersKonulariGizlenir && bosCevaplar[s]) {
            gizli[q.konuSatiri] = true;
            continue;
        }
        // Scoring marks the column's positions only, and nothing of a booklet without a key (one
        // above the exam's booklet count); an answer past the stored text is blank.
        if (q.konum < 1 || q.konum > m_yapi.sutunlar[s].soruSayisi || m_yapi.anahtar(s, q.kitapcik).isEmpty())
            continue;
        const QString &cevap = cevaplar[s];
        const QChar a = q.konum <= cevap.size() ? cevap[q.konum - 1] : QChar(u' ');
        // Blank and excluded questions change neither count, so D and Y together can be less than
        // the questions of the topic.
        switch (PuanHesabiModule::SoruyuIsaretle(PuanHesabiModule::AnahtarHarfi(q.cevap), a)) {
        case PuanHesabiModule::SoruSonucu::Dogru: ++k.D; break;
        case PuanHesabiModule::SoruSonucu::Yanlis: ++k.Y; break;
        case PuanHesabiModule::SoruSonucu::Bos:
        case PuanHesabiModule::SoruSonucu::Haric: break;
        }
    }

    // 7-8. Clear the topic block; a limit for good cuts the rows beyond it from the structure.
    static const QString konuAlanlari[] = {u"FldKonuAdi"_s,    u"FldKonuSoru"_s, u"FldKonuDogru"_s,
                                           u"FldKonuYanlis"_s, u"FldKonuNet"_s,  u"FldKonuYuzde"_s};
    for (int b = 1; b <= 3; ++b)
        for (const QString &a : konuAlanlari)
            f.insert(ad(a, b), {});
    const int sinir = qMax(0, tur.enFazlaKonu);
    // This cut stays for the students that follow. It comes before the hidden rows are taken out,
    // so the hidden ones use up part of the limit.
    if (tur.konuSiniri == KonuSiniri::Kalici && m_yapi.konular.size() > sinir)
        m_yapi.konular.resize(sinir);
    QList<int> gorunen; // the rows shown on this card, in structure order
    for (int i = 0; i < m_yapi.konular.size(); ++i)
        if (!gizli[i])
            gorunen.append(i);
    // With 40 topics, 5 hidden among the first 30 and a limit of 30, Kalici shows 25 in blocks of
    // 9, 8, 8. Dagitmadan limits before the split: 30 in blocks of 10. Basimda splits all 35 into
    // 12, 12, 11 and stops after 30, so the last block prints 6.
    int dagitilan = int(gorunen.size());
    int basilan = dagitilan;
    if (tur.konuSiniri == KonuSiniri::Dagitmadan)
        dagitilan = basilan = qMin(dagitilan, sinir);
    else if (tur.konuSiniri == KonuSiniri::Basimda)
        basilan = qMin(basilan, sinir);

    // 9-10. Three sub-blocks, the topics down the first, then the second, then the third.
    const std::array<int, 3> bloklar = konuBloklari(dagitilan);
    // Runs on across the three blocks, so each block starts with the topic after the last one of
    // the block before.
    int j = 0;
    for (int b = 0; b < 3; ++b) {
        QString adlar, sorular, dogrular, yanlislar, netler, yuzdeler;
        for (int i = 0; i < bloklar[size_t(b)] && j < basilan; ++i, ++j) {
            KonuSatiri &k = m_yapi.konular[gorunen[j]];
            // With 10 right, 3 wrong and a ratio of 4 the net is 10 - 0.75 = 9.25. A ratio below 1
            // means wrong answers cost nothing, and it also keeps 0 from being a divisor.
            k.net = yanlisDogruOrani < 1 ? k.D : k.D - k.Y / yanlisDogruOrani;
            if (tur.konuNetiYuvarlanir)
                k.net = roundDecimal(k.net, 2);
            // Taken from the net after its own rounding: 9.25 of 15 questions gives 61.67.
            k.yuzde = roundDecimal(k.net / k.S * 100, 2);
            const QString etiket = tur.konuEtiketi == KonuEtiketi::KonuKodu ? k.konuKod : k.dersKod;
            // Each topic adds exactly one line to each of the six texts; that alone keeps the
            // columns level on the card.
            adlar += etiket + u" / " + k.konuAd + kSatirSonu;
            sorular += QString::number(k.S) + kSatirSonu;
            dogrular += QString::number(k.D) + kSatirSonu;
            yanlislar += QString::number(k.Y) + kSatirSonu;
            netler += Format(k.net, u"0.00") + kSatirSonu;
            yuzdeler += Format(k.yuzde, u"0.00") + kSatirSonu;
        }
        // A block without topics keeps the empty texts put in above.
        if (adlar.isEmpty())
            continue;
        f.insert(ad(u"FldKonuAdi"_s, b + 1), adlar);
        f.insert(ad(u"FldKonuSoru"_s, b + 1), sorular);
        f.insert(ad(u"FldKonuDogru"_s, b + 1), dogrular);
        f.insert(ad(u"FldKonuYanlis"_s, b + 1), yanlislar);
        f.insert(ad(u"FldKonuNet"_s, b + 1), netler);
        f.insert(ad(u"FldKonuYuzde"_s, b + 1), yuzdeler);
    }
    return f;
}

} // namespace Karne
