/*
 * Sets up the columns of a pool grid and writes no data rows. The column and header row counts
 * come first, then captions and spans, then widths, and ColumnFit::readable runs last, when
 * captions and widths are in place.
 */
#include "national/ui/HavuzIzgarasi.h"

#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"
#include "national/YgsHavuzu.h"

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

void havuzIzgarasiKur(SpreadGrid *g)
{
    g->SetMaxCols(kSutunSayisi);
    g->SetColHeaderRows(2);
    const QString tek[] = {u"Seç"_s, u"T.C.Kimlik No"_s, u"Adı"_s, u"Soyadı"_s};
    // The caption index c - 1 relies on these four columns being numbered 1 to 4.
    for (int c = kIsaret; c <= kSoyadi; ++c) {
        g->SetHeaderText(1, c, tek[c - 1]);
        g->AddHeaderSpan(1, c, 2, 1);
    }
    const QString dersler[] = {u"Türkçe"_s, u"Sosyal Bilimler"_s, u"Temel Matematik"_s, u"Fen Bilimleri"_s};
    for (int d = 0; d < 4; ++d) {
        // Each subject takes three columns: d = 2 starts at kIlkDers + 6. Its title spans them in
        // the first header row, above D, Y and N.
        const int c = kIlkDers + d * 3;
        g->SetHeaderText(1, c, dersler[d]);
        g->AddHeaderSpan(1, c, 1, 3);
        g->SetHeaderText(2, c, u"D"_s);
        g->SetHeaderText(2, c + 1, u"Y"_s);
        g->SetHeaderText(2, c + 2, u"N"_s);
    }
    for (int i = 1; i <= 6; ++i) {
        g->SetHeaderText(1, kIlkPuan + i - 1, u"YGS%1 Puanı"_s.arg(i));
        g->AddHeaderSpan(1, kIlkPuan + i - 1, 2, 1);
    }
    g->AddHeaderSpan(1, kAyrac, 2, 1);
    g->SetHeaderText(1, kOsymSifre, u"Osym Şifre"_s);
    g->SetColHidden(kOsymSifre, true);
    g->SetColWidth(kIsaret, 4);
    g->SetColWidth(kTcKimlikNo, 15);
    g->SetColWidth(kAdi, 11);
    g->SetColWidth(kSoyadi, 11);
    for (int c = kIlkDers; c < kIlkPuan; ++c)
        g->SetColWidth(c, (c - kIlkDers) % 3 == 2 ? 7 : 3.5); // D, Y narrow; the net wide enough for "-10,25"

    for (int c = kIlkPuan; c < kAyrac; ++c)
        g->SetColWidth(c, 10.5);
    g->SetColWidth(kAyrac, 2);
    // "YGS1 Puanı" and the other captions read whole; the window has room for the wider columns.
    ColumnFit::readable(g);
}
