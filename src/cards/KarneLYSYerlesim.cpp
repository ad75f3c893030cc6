/*
 * Places the labels and bound fields of an LYS card's body into a report section, at positions
 * taken from the caller's measures. The caller first fills an Olculer, where testBasliklari can
 * turn the column boxes into the test headings, and then calls govde once for the section. The
 * fields get no text here: each is bound by a name such as FldDogru3, and the text arrives later
 * under the same name in the card's field map. The column order in Olculer must therefore follow
 * the subject columns of the card kind.
 */
#include "cards/KarneLYSYerlesim.h"

#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;
using namespace KarneYerlesim;

namespace KarneLYSYerlesim {

namespace {

// Captions and field prefixes are two parallel arrays: entry r of one describes entry r of the
// other, so a change of order or length must be made in both and in the row loop of govde.
const QString kSatirBasliklari[] = {u"Soru Sayısı "_s, u"Doğru Sayısı "_s, u"Yanlış Sayısı "_s,
                                    u"Boş Sayısı "_s,  u"Net Sayısı "_s,   u"Net Yüzde "_s};
const QString kSatirAlanlari[] = {u"FldSoru"_s, u"FldDogru"_s, u"FldYanlis"_s,
                                  u"FldBos"_s,  u"FldNet"_s,   u"FldYuzde"_s};

// Twelve score columns start after the caption cell: 1845 + 12 * 705 = 10305 is their right edge.
constexpr int kPuanSol = 1845;
constexpr int kPuanGenislik = 705;

// Returns the control it was given, so that calls can be nested and a font set on the result.
Control &ortali(Control &c)
{
    c.setAlignment(TextAlign::Center).verticalAlignment = VerticalAlign::Middle;
    return c;
}

} // namespace

// The group widths are whole score columns, 4 + 3 + 2 + 3 = 12, and must agree with the score loop
// in govde. TM, for example, starts at 1845 + 4 * 705 = 4665, the left edge of the fifth score.
QList<Baslik> puanGruplari()
{
    return {{u"MF GRUBU"_s, kPuanSol, 4 * kPuanGenislik},
            {u"TM GRUBU"_s, kPuanSol + 4 * kPuanGenislik, 3 * kPuanGenislik},
            {u"TS GRUBU"_s, kPuanSol + 7 * kPuanGenislik, 2 * kPuanGenislik},
            {u"DİL GRUBU"_s, kPuanSol + 9 * kPuanGenislik, 3 * kPuanGenislik}};
}

// The social sciences take what the other tests leave: 11 columns give 3 and 14 give 6. The list
// must hold more than eight columns, since each test reads its first and last box.
QList<Baslik> testBasliklari(const QList<Kutu> &s)
{
    // Columns of each test: 2 Matematik, 3 Fen, 2 Edebiyat-Coğrafya, the social sciences
    // (3 by test, 6 with the four sub-subjects by subject), 1 Yabancı Dil.
    const int sosyal = int(s.size()) - 8;
    const QList<std::pair<QString, int>> testler = {{u"Matematik Sınavı"_s, 2},
                                                    {u"Fen Bilimleri Sınavı"_s, 3},
                                                    {u"Edebiyat Coğrafya Sınavı"_s, 2},
                                                    {u"Sosyal Bilimler Sınavı"_s, sosyal},
                                                    {u"Yabancı Dil Sınavı"_s, 1}};
    QList<Baslik> list;
    int ilk = 0;
    // A heading runs from the left of its first column to the right edge of its last, so gaps
    // between columns are covered too. With 11 columns the first indexes are 0, 2, 5, 7 and 10.
    for (const auto &[metin, n] : testler) {
        const Kutu &a = s[ilk];
        const Kutu &z = s[ilk + n - 1];
        list.append({metin, a.sol, z.sol + z.genislik - a.sol});
        ilk += n;
    }
    return list;
}

void govde(Section *d, const Olculer &o)
{
    // Count table; a test heading of two lines in a low band takes the subject headings' type.
    for (const Baslik &t : o.testler) {
        Control &c = ortali(hucre(*etiket(d, t.sol, 0, t.genislik, o.testYukseklik, t.metin)));
        c.font.size = o.testYukseklik < 400 ? 6 : 7;
    }
    // The total column has no subject heading, so its caption fills the whole height above the
    // first count row.
    ortali(hucre(*etiket(d, o.toplam.sol, 0, o.toplam.genislik, o.satirTop, u"Toplam"_s)));
    for (int c = 0; c < o.sutunlar.size(); ++c) {
        const Kutu &k = o.sutunlar[c];
        Control &b = ortali(hucre(*alan(d, u"FldUstDers"_s + QString::number(c + 1), k.sol, o.dersBaslikTop,
                                        k.genislik, o.dersBaslikYukseklik)));
        b.font.size = 6;
    }
    for (int r = 0; r < 6; ++r) {
        const int top = o.satirTop + o.satirYukseklik * r;
        hucre(*etiket(d, 0, top, 1300, o.satirYukseklik, kSatirBasliklari[r])).setAlignment(TextAlign::Right);
        for (int c = 0; c < o.sutunlar.size(); ++c)
            hucre(*alan(d, kSatirAlanlari[r] + QString::number(c + 1), o.sutunlar[c].sol, top,
                        o.sutunlar[c].genislik, o.satirYukseklik))
                .setAlignment(TextAlign::Center);
        // The total takes the row's prefix with T in place of a column number, as in FldSoruT or
        // FldNetT.
        hucre(*alan(d, kSatirAlanlari[r] + u"T"_s, o.toplam.sol, top, o.toplam.genislik, o.satirYukseklik))
            .setAlignment(TextAlign::Center);
    }

    // Key and answer bands under the ruler.
    const int h = o.anahtarSatiri;
    etiket(d, kKitapSol, o.cetvelTop, kKitapGenislik, h, u"Kit."_s);
    etiket(d, kBantBasligiSol, o.cetvelTop, kBantBasligiGenislik, h, {});
    // The ruler shares its left edge, width and type with the key and answer lines below, so that
    // its marks stand over their characters. Change these together.
    sabitAralikli(*etiket(d, 1900, o.cetvelTop, 8400, h, cetvel()));
    for (int c = 1; c <= o.sutunlar.size(); ++c) {
        const QString n = QString::number(c);
        // Each band follows the ruler line and two lines per earlier band: with h = 150, band 3
        // starts 150 + 600 = 750 below cetvelTop.
        const int y = o.cetvelTop + h + 2 * h * (c - 1);
        bant(hucre(*alan(d, u"FldSolDers"_s + n, 0, y, 1300, 2 * h)), c).verticalAlignment =
            VerticalAlign::Middle;
        bant(ortali(hucre(*alan(d, u"FldKitap"_s + n, kKitapSol, y, kKitapGenislik, 2 * h))), c);
        bant(*etiket(d, kBantBasligiSol, y, kBantBasligiGenislik, h, u"C.A."_s), c);
        bant(*etiket(d, kBantBasligiSol, y + h, kBantBasligiGenislik, h, u"Ö.C."_s), c);
        bant(sabitAralikli(*alan(d, u"FldCevapAnah"_s + n, 1900, y, 8400, h)), c);
        bant(sabitAralikli(*alan(d, u"FldOgrCevap"_s + n, 1900, y + h, 8400, h)), c);
    }

    // Scores.
    for (const Baslik &g : puanGruplari())
        ortali(hucre(*etiket(d, g.sol, o.puanGrupTop, g.genislik, o.puanGrupYukseklik, g.metin)));
    // The four score lines count from puanAdiTop: name, score, class rank, institution rank. The
    // caption of the first two is one cell of double height.
    const int p = o.puanSatiri;
    ortali(hucre(*etiket(d, 0, o.puanAdiTop, kPuanSol, 2 * p, u"Puanınız"_s)));
    hucre(*etiket(d, 0, o.puanAdiTop + 2 * p, kPuanSol, p, u"Sınıf Sırası"_s)).verticalAlignment =
        VerticalAlign::Middle;
    hucre(*etiket(d, 0, o.puanAdiTop + 3 * p, kPuanSol, p, u"Kurum Sırası"_s)).verticalAlignment =
        VerticalAlign::Middle;
    // Here t is the place in the card's list of score types, not the type's id: lysPuanTipleri
    // starts at 7, so FldPuan1 belongs to type 7.
    for (int t = 1; t <= 12; ++t) {
        const QString n = QString::number(t);
        const int left = kPuanSol + kPuanGenislik * (t - 1);
        ortali(hucre(*alan(d, u"FldPuanAdi"_s + n, left, o.puanAdiTop, kPuanGenislik, p)));
        ortali(hucre(*alan(d, u"FldPuan"_s + n, left, o.puanAdiTop + p, kPuanGenislik, p)))
            .setFont(u"Arial"_s, 8.5, true);
        ortali(hucre(*alan(d, u"FldSnfSira"_s + n, left, o.puanAdiTop + 2 * p, kPuanGenislik, p)));
        ortali(hucre(*alan(d, u"FldKrmSira"_s + n, left, o.puanAdiTop + 3 * p, kPuanGenislik, p)));
    }
}

} // namespace KarneLYSYerlesim
