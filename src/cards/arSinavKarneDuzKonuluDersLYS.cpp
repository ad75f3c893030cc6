/*
 * Lays out the fourteen-column LYS card with topics: the constructor fills one Olculer for govde,
 * adds the topic block below the scores, and leaves two hooks on Detail to size and level that
 * block.
 */
#include "cards/arSinavKarneDuzKonuluDersLYS.h"

#include "cards/KarneLYS.h"
#include "cards/KarneLYSYerlesim.h"
#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;
using namespace KarneLYSYerlesim;

arSinavKarneDuzKonuluDersLYS::arSinavKarneDuzKonuluDersLYS(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzKonuluDersLYS"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s,
                  Karne::lysKonuluDers(), KarneSayfaKurali::YeniSayfa, kaynak)
{
    PageHeader->height = 120;
    KarneYerlesim::basBandi(GHOgrenci);
    Section *d = Detail;
    d->height = 15420;
    Olculer o;
    // The columns abut and end at 8980 + 640 = 9620, the left of the total column. A changed width
    // therefore shifts every later left edge.
    o.sutunlar = {{1300, 640}, {1940, 640}, {2580, 500}, {3080, 500}, {3580, 500}, {4080, 640}, {4720, 640},
                  {5360, 500}, {5860, 640}, {6500, 600}, {7100, 600}, {7700, 550}, {8250, 730}, {8980, 640}};
    o.testler = testBasliklari(o.sutunlar);
    o.testYukseklik = 300;
    o.toplam = {9620, 680};
    o.dersBaslikTop = 300;
    o.dersBaslikYukseklik = 300;
    o.satirTop = 600;
    o.satirYukseklik = 180;
    o.cetvelTop = 1700;
    o.anahtarSatiri = 170;
    o.puanGrupTop = 6650;
    o.puanGrupYukseklik = 230;
    o.puanAdiTop = 6880;
    o.puanSatiri = 230;
    govde(d, o);
    KarneYerlesim::konuBlogu(d, 7800, 7200, KarneYerlesim::konuSutunlari());
    // Captures the section pointer by value, since d is a local of this constructor. 15420 repeats
    // the height set above.
    d->Format = [d] { KarneYerlesim::konuBlogunuOlc(d, 15420); };
    d->BeforePrint = [d] { KarneYerlesim::konuBloklariniDenkle(d); };
    GFOgrenci->height = 0;
    PageFooter->height = 30;
}
