/*
 * Lays out the pre-printed LYS card once, in the constructor, by placing controls at fixed
 * positions in Detail to match the form's boxes. Subject table, answer block, score boxes and
 * topic table go in from top to bottom, and the number at the end of a repeated control's name
 * ties it to its subject or score.
 */
#include "cards/arSinavKarneMatbuKonuluLYS.h"

#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;

arSinavKarneMatbuKonuluLYS::arSinavKarneMatbuKonuluLYS(const SonucBelgesiKaynak &kaynak)
    : KarneMatbuRaporu(u"arSinavKarneMatbuKonuluLYS"_s, Karne::MatbuTur::LYS, 11025, 15000, kaynak)
{
    Section *d = Detail;
    dersTablosu(d, {705, 885, 1050, 1215, 1395, 1560, 1725},
                {1075, 1855, 2680, 3505, 4330, 5125, 5950, 6760, 7585, 8425, 9235, 10060},
                {750, 815, 815, 815, 815, 815, 815, 815, 815, 815, 815, 800}, 11);

    // Answer block: the ruler, then per subject the booklet letter, the key and the answers.
    Control &cetvel =
        sabitAralikli(*d->addLabel(u"Label20"_s, 1650, 2220, 9050, 150, KarneYerlesim::cetvel()));
    // The ruler, key and answers share left 1650, width 9050 and size 6, so their characters line
    // up; change them together.
    cetvel.setFont(u"Courier New"_s, 6);
    cetvel.font.charset = 162;
    // Row steps vary (2370 to 2655 is 285, then 270), so each top is listed instead of calculated.
    const int kitapUst[] = {2370, 2655, 2925, 3210, 3480, 3780, 4050, 4335, 4620, 4905, 5190};
    const int anahtarUst[] = {2385, 2655, 2940, 3210, 3495, 3780, 4065, 4335, 4635, 4905, 5205};
    const int cevapUst[] = {2505, 2790, 3060, 3345, 3645, 3915, 4200, 4485, 4770, 5040, 5325};
    for (int c = 0; c < 11; ++c) {
        const QString n = QString::number(c + 1);
        alan(d, u"FldKitap"_s + n, 1110, kitapUst[c], 210, 300, 7);
        sabitAralikli(alan(d, u"FldCevapAnah"_s + n, 1650, anahtarUst[c], 9050, 150, 6));
        sabitAralikli(alan(d, u"FldOgrCevap"_s + n, 1650, cevapUst[c], 9050, 150, 6));
    }

    // Scores: the score, the class and institution ranks and the earlier scores of each box.
    const int sol[] = {1110, 2000, 2895, 3790, 4685, 5515, 6405, 7310, 8185, 9075, 9965};
    for (int k = 0; k < 11; ++k) {
        const QString n = QString::number(k + 1);
        // The four fields stack without overlap: 6165 + 250 ends at 6415, before the rank at 6420.
        alan(d, u"FldPuan"_s + n, sol[k], 6165, 885, 250, 8.5, true);
        alan(d, u"FldSnfSira"_s + n, sol[k], 6420, 885, 150, 6);
        alan(d, u"FldKrmSira"_s + n, sol[k], 6575, 885, 150, 6);
        alan(d, u"FldOnce"_s + n, sol[k], 6740, 885, 600, 6).wordWrap = false;
    }

    konuTablosu(d, 7845, 7000, 7845);
}
