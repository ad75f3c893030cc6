/*
 * Places the fourteen-column LYS card on its sections: the constructor passes the card kind to the
 * base, gathers the measures in one Olculer and hands them to govde at the end.
 */
#include "cards/arSinavKarneDuzDersLYS.h"

#include "cards/KarneLYS.h"
#include "cards/KarneLYSYerlesim.h"
#include "cards/KarneYerlesim.h"

using namespace Qt::StringLiterals;
using namespace KarneLYSYerlesim;

arSinavKarneDuzDersLYS::arSinavKarneDuzDersLYS(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzDersLYS"_s, u"Sınav Sonuç Belgesi"_s, Karne::lysDuzDers(),
                  KarneSayfaKurali::SayfaSecenegi, kaynak)
{
    PageHeader->height = 210;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 11325;
    Olculer o;
    // Left and width pairs that abut: 1300 + 640 = 1940, and the last, 8980 + 640 = 9620, ends
    // where the total column begins. testBasliklari takes this list, so it has to be filled first.
    o.sutunlar = {{1300, 640}, {1940, 640}, {2580, 500}, {3080, 500}, {3580, 500}, {4080, 640}, {4720, 640},
                  {5360, 500}, {5860, 640}, {6500, 600}, {7100, 640}, {7740, 600}, {8340, 640}, {8980, 640}};
    o.testler = testBasliklari(o.sutunlar);
    o.testYukseklik = 400;
    o.toplam = {9620, 680};
    o.dersBaslikTop = 400;
    o.dersBaslikYukseklik = 400;
    o.satirTop = 800;
    o.satirYukseklik = 300;
    o.cetvelTop = 2700;
    o.anahtarSatiri = 240;
    o.puanGrupTop = 9780;
    o.puanGrupYukseklik = 300;
    o.puanAdiTop = 10080;
    o.puanSatiri = 300;
    govde(Detail, o);
    GFOgrenci->height = 0;
    PageFooter->height = 45;
}
