/*
 * Lays out the eleven-subject LYS card with topics: govde places the counts, keys and scores from
 * one Olculer, then the topic block is added and its fields are allowed to grow.
 */
#include "cards/arSinavKarneDuzKonuluLYS.h"

#include "cards/KarneLYS.h"
#include "cards/KarneLYSYerlesim.h"
#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;
using namespace KarneLYSYerlesim;

arSinavKarneDuzKonuluLYS::arSinavKarneDuzKonuluLYS(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzKonuluLYS"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s,
                  Karne::lysKonuluTest(), KarneSayfaKurali::YeniSayfa, kaynak)
{
    PageHeader->height = 200;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 15105;
    Olculer o;
    // Eleven equal columns: the first at 1300, the last at 8800, ending at 9550 where the total
    // column begins. The list must be complete before testBasliklari uses it.
    for (int c = 0; c < 11; ++c)
        o.sutunlar.append({1300 + 750 * c, 750});
    o.testler = testBasliklari(o.sutunlar);
    o.testYukseklik = 300;
    o.toplam = {9550, 750};
    o.dersBaslikTop = 300;
    o.dersBaslikYukseklik = 300;
    o.satirTop = 600;
    o.satirYukseklik = 180;
    o.cetvelTop = 1740;
    o.anahtarSatiri = 180;
    o.puanGrupTop = 5950;
    o.puanGrupYukseklik = 250;
    o.puanAdiTop = 6200;
    o.puanSatiri = 250;
    govde(Detail, o);
    // The three blocks each grow with their own lines; nothing levels them.
    KarneYerlesim::konuBlogu(Detail, 7250, 7550, KarneYerlesim::konuSutunlari());
    // Runs after konuBlogu because the fields must exist to be found. Names are a column's prefix
    // plus block number 1 to 3; a name without a control is skipped.
    for (const KarneYerlesim::KonuSutunu &k : KarneYerlesim::konuSutunlari())
        for (int b = 1; b <= 3; ++b)
            if (Control *c = Detail->control(k.alan + QString::number(b)))
                c->canGrow = true;
    Detail->Format = [this] { KarneYerlesim::konuAdlariniSar(Detail); };
    GFOgrenci->height = 0;
    PageFooter->height = 300;
}
