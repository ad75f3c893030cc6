/*
 * Builds the per-subject YGS card without a topic table: section heights, heading band and a
 * ten-column body placed by its own measures instead of the defaults.
 */
#include "cards/arSinavKarneDuzDers.h"

#include "cards/KarneYerlesim.h"
#include "cards/arSinavKarneDuzKonuluDers.h"

using namespace Qt::StringLiterals;

Karne::KarneTuru arSinavKarneDuzDers::karneTuru()
{
    // Starts from the topic-table card's kind, so a change to its columns, score types or
    // cancelling rule reaches this card too.
    Karne::KarneTuru t = arSinavKarneDuzKonuluDers::karneTuru();
    t.konuTablosu = false;
    return t;
}

arSinavKarneDuzDers::arSinavKarneDuzDers(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzDers"_s, u"Sınav Sonuç Belgesi"_s, karneTuru(), KarneSayfaKurali::Yok,
                  kaynak)
{
    PageHeader->height = 150;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 8880;
    KarneYerlesim::OnSutunOlculeri o;
    o.baslikYukseklik = 600;
    o.satirYukseklik = 250;
    o.cetvelTop = 2400;
    o.bantTop = 2620;
    o.bantYukseklik = 480;
    o.puanTop = 7500;
    KarneYerlesim::onSutunluGovde(Detail, o);
    GFOgrenci->height = 0;
    PageFooter->height = 0;
}
