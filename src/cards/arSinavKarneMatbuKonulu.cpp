/*
 * Places the fields of the YGS card with topics that builds on KarneMatbuRaporu. The base
 * constructor receives the card's dimensions, and this one fills Detail from top to bottom:
 * subject table, answer block, score boxes, topic table. Positions are mostly listed one by one
 * because the spacing is uneven.
 */
#include "cards/arSinavKarneMatbuKonulu.h"

#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;

arSinavKarneMatbuKonulu::arSinavKarneMatbuKonulu(const SonucBelgesiKaynak &kaynak)
    : KarneMatbuRaporu(u"arSinavKarneMatbuKonulu"_s, Karne::MatbuTur::YGS, 11010, 14600, kaynak)
{
    Section *d = Detail;
    dersTablosu(d, {370, 535, 700, 880, 1045, 1210, 1375}, {1075, 3340, 5575, 8300, 10060},
                {2220, 2220, 2700, 1800, 800}, 4);

    // Answer block: the ruler, then per subject the booklet letter, the key and the answers.
    Control &cetvel =
        sabitAralikli(*d->addLabel(u"Label20"_s, 1650, 1870, 9050, 150, KarneYerlesim::cetvel()));
    // Set after sabitAralikli so that this font and size are the ones that stay. The ruler shares
    // left 1650 and width 9050 with the key and answer rows.
    cetvel.setFont(u"Courier New"_s, 6);
    cetvel.font.charset = 162;
    const int kitapUst[] = {2005, 2275, 2575, 2860};
    const int anahtarUst[] = {2010, 2295, 2595, 2880};
    const int cevapUst[] = {2160, 2445, 2745, 3015};
    for (int c = 0; c < 4; ++c) {
        const QString n = QString::number(c + 1);
        alan(d, u"FldKitap"_s + n, 1100, kitapUst[c], 200, 300, 6);
        sabitAralikli(alan(d, u"FldCevapAnah"_s + n, 1650, anahtarUst[c], 9050, 150, 6));
        sabitAralikli(alan(d, u"FldOgrCevap"_s + n, 1650, cevapUst[c], 9050, 150, 6));
    }

    // Scores: the score, the class and institution ranks and the earlier scores of each box.
    const int puanSol[] = {1105, 2707, 4350, 5950, 7600, 9250};
    // Lefts of the ranks and earlier scores; they differ from the score's own left only in the
    // first two boxes, 1110 against 1105 and 2700 against 2707.
    const int digerSol[] = {1110, 2700, 4350, 5950, 7600, 9250};
    for (int k = 0; k < 6; ++k) {
        const QString n = QString::number(k + 1);
        const int genislik = k < 4 ? 1605 : 1600;
        alan(d, u"FldPuan"_s + n, puanSol[k], 3545, 1600, 250, 8.5, true);
        alan(d, u"FldSnfSira"_s + n, digerSol[k], 3825, genislik, 150, 7);
        alan(d, u"FldKrmSira"_s + n, digerSol[k], 3990, genislik, 150, 7);
        // Wrapping is off so that a long line of earlier scores does not break and push the
        // following lines down.
        alan(d, u"FldOnce"_s + n, digerSol[k], 4155, genislik, 600, 7).wordWrap = false;
    }

    konuTablosu(d, 5320, 8250, 5325);
}
