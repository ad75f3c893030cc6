/*
 * Reads the question blocks of an exam type and lays them out as an answer-key panel in a report
 * section. Bloklar turns database rows into blocks, PanelYerlesimi shares the panel's width among
 * them, and HucreKutusu places single cells from that layout. CevapAnahtariPaneliKur joins these
 * steps and adds the fields without answers; HucreAdi gives the names by which the cells can be
 * found again. CevapAnahtariRaporHazirla runs the whole for the exam held in the globals gSinavID
 * and gSinavTuru.
 */
#include "reports/CevapAnahtari.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "reports/RaporParametreModule.h"

using namespace Qt::StringLiterals;

namespace CevapAnahtari {

int Blok::soruSayisi() const
{
    int n = 0;
    for (const Ders &d : dersler)
        n += d.soruSayisi;
    return n;
}

int Blok::hucreSayisi() const
{
    const int n = soruSayisi();
    // 50 questions give 50 cells and 51 give 100; a block of 120 also gets 100, so two columns are
    // the limit.
    return n <= 0 ? 0 : n > 50 ? 100 : 50;
}

// For type 2 the subjects are read with one query per test, and a test without subjects still
// gives an empty block. For other types each top-level subject becomes a block of its own. When a
// type 2 read fails midway, the list keeps the tests gathered before it.
bool Bloklar(Db &db, int sinavTuru, QList<Blok> &bloklar)
{
    bloklar.clear();
    auto ders = [](const DbRow &r) {
        return Ders{r.value(0).toInt(), INFRA::N_NULL(r.value(1)), INFRA::N_TVAL(r.value(2)).toInt()};
    };
    if (sinavTuru == 2) {
        const DbRows testler =
            db.query(u"SELECT TestID, TestKod FROM Testler WHERE SinavTuru = 2 ORDER BY TestID"_s);
        if (!db.ok())
            return false;
        for (const DbRow &t : testler) {
            Blok b{INFRA::N_NULL(t.value(1)), {}};
            for (const DbRow &r :
                 db.query(u"SELECT DersID, DersKod, SoruSayisi FROM Dersler WHERE TestID = ? AND "
                          "UstDersID IS NULL ORDER BY DersID"_s,
                          {t.value(0)}))
                b.dersler.append(ders(r));
            // Asked after the loop because a failed query must not pass for a test without
            // subjects.
            if (!db.ok())
                return false;
            bloklar.append(b);
        }
        return true;
    }
    const DbRows rows =
        db.query(u"SELECT DersID, DersKod, SoruSayisi FROM Dersler WHERE UstDersID IS NULL AND "
                 "TestID IN (SELECT TestID FROM Testler WHERE SinavTuru = ?) ORDER BY DersID"_s,
                 {sinavTuru});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows) {
        const Ders d = ders(r);
        bloklar.append(Blok{d.dersKod, {d}});
    }
    return true;
}

Yerlesim PanelYerlesimi(const QList<Blok> &bloklar, int W, int H, int D, int E)
{
    Yerlesim y;
    for (const Blok &b : bloklar) {
        const int n = b.soruSayisi();
        // The first column is noted before the count moves on. Blocks of 40, 0 and 80 questions
        // get the first columns 0, -1 and 1, three columns in all; the empty block keeps its entry
        // so that the indexes match those of bloklar.
        y.ilkKolon.append(n > 0 ? y.kolonSayisi : -1);
        if (n > 0)
            y.kolonSayisi += n > 50 ? 2 : 1;
    }
    // The guard avoids a division by zero when no block has questions. With W = 10000 and three
    // columns each is 3333 wide, and the rest stays free at the right.
    y.kolonGenisligi = y.kolonSayisi > 0 ? CInt(double(W) / y.kolonSayisi) : 0;
    y.satirYuksekligi = CInt(double(H - (D + E)) / 50);
    return y;
}

Kutu HucreKutusu(const Yerlesim &y, int j, int k, int L, int T, int D, int E)
{
    // Cell 51 starts the second column in row 1 again. The block must have questions: its first
    // column would otherwise be -1, left of the panel.
    const int kolon = y.ilkKolon.value(j) + (k > 50 ? 1 : 0);
    const int satir = k > 50 ? k - 50 : k;
    return {L + kolon * y.kolonGenisligi, T + D + E + (satir - 1) * y.satirYuksekligi, y.kolonGenisligi,
            y.satirYuksekligi};
}

QString KitapcikBasligi(int kitapcik)
{
    // 64 + 1 is the code of 'A' and 64 + 10 that of 'J'.
    const QChar harf = kitapcik >= 1 && kitapcik <= 10 ? QChar(64 + kitapcik) : QChar(u'A');
    return u"KİTAPÇIK "_s + harf;
}

QString HucreMetni(bool lys, const QString &dersKod, int siraNo, const QString &cevap)
{
    if (!lys)
        return QString::number(siraNo) + u". " + cevap;
    const QString metin = QString::number(siraNo) + u") " + cevap;
    // Plain lower case, I -> i, and a dotted İ a plain i too (the general rule would add a
    // combining dot to it).
    QString kod = dersKod;
    // Must come before toLower(), which then turns both letters into a plain i.
    kod.replace(u'İ', u'I');
    return siraNo == 1 ? kod.toLower() + u' ' + metin : metin;
}

QString HucreAdi(const QString &onek, int j, int k)
{
    // The builder passes j from 1, while HucreKutusu counts blocks from 0; k starts at 1 in both.
    return onek + u"Test" + QString::number(j) + u"Cevap" + QString::number(k);
}

} // namespace CevapAnahtari

namespace RaporParametreModule {

void CevapAnahtariPaneliKur(Section &section, const QList<CevapAnahtari::Blok> &bloklar, bool lys,
                            const QString &onek, int L, int T, int W, int H, int D, int E)
{
    using namespace CevapAnahtari;
    RaporAlanEkle(section, onek + u"_Border", L, T, W, H, QString(), true, true, 7, 2, 1, true, QString(),
                  true, false, true);
    const Yerlesim y = PanelYerlesimi(bloklar, W, H, D, E);
    // The date and the booklet a line each, the exam's name, which may take two, between them.
    const int d4 = CInt(double(D) / 4);
    // Three entries per array, read together by index. With D = 600 the lines are 150, 300 and 150
    // high and fill the band exactly.
    const QString basliklar[] = {u"SinavTarihi"_s, u"SinavAd"_s, u"Baslik"_s};
    const int ustler[] = {T, T + d4, T + D - d4};
    const int yukseklikler[] = {d4, D - 2 * d4, d4};
    for (int i = 0; i < 3; ++i)
        RaporAlanEkle(section, onek + basliklar[i], L, ustler[i], W, yukseklikler[i], QString(), true, false,
                      6, 2, 1, false, QString(), false, true, true);
    for (int j = 0; j < bloklar.size(); ++j) {
        const Blok &b = bloklar[j];
        const int hucreler = b.hucreSayisi();
        if (hucreler == 0)
            continue;
        const int left = L + y.ilkKolon[j] * y.kolonGenisligi;
        const QString no = QString::number(j + 1);
        if (hucreler == 50) {
            // The title's name depends on the width of the block: prefix + "Test1" over one
            // column, prefix + "1Test1" and prefix + "2Test1" over two.
            RaporAlanEkle(section, onek + u"Test" + no, left, T + D, y.kolonGenisligi, E, b.kod, false, true,
                          5, 2, 1, false, QString(), false, true, true);
        } else {
            for (int c = 0; c < 2; ++c)
                RaporAlanEkle(section, onek + QString::number(c + 1) + u"Test" + no,
                              left + c * y.kolonGenisligi, T + D, y.kolonGenisligi, E, b.kod, false, true, 5,
                              2, 1, false, QString(), false, true, true);
        }
        // Cells past this number are fillers and get 0 below; above 100 questions the cell count
        // caps it.
        const int sorular = qMin(b.soruSayisi(), hucreler);
        for (int k = 1; k <= hucreler; ++k) {
            const Kutu h = HucreKutusu(y, j, k, L, T, D, E);
            const int hiza = k <= sorular && lys ? 1 : 0;
            // Each cell rules the line above it, the panel's frame the last one: a rule under the
            // text would take room from its line.
            RaporAlanEkle(section, HucreAdi(onek, j + 1, k), h.left, h.top, h.width, h.height, QString(),
                          false, false, 3, hiza, 1, false, QString(), false, true, true);
        }
    }
}

void CevapAnahtariRaporHazirla(Section &section, const QString &onek, int L, int T, int W, int H, int D,
                               int E)
{
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<CevapAnahtari::Blok> bloklar;
    // A failed read does not end the build: the panel is laid from the blocks read so far, at
    // least with its frame and header lines.
    if (!CevapAnahtari::Bloklar(*db, gSinavTuru, bloklar))
        Genel_Ayarlar::VeritabaniHatasi(*db, u"CevapAnahtariRaporHazirla"_s); // logged; no key
    CevapAnahtariPaneliKur(section, bloklar, gSinavTuru == 2, onek, L, T, W, H, D, E);
}

} // namespace RaporParametreModule
