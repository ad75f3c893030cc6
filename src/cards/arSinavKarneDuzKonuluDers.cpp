/*
 * Builds the plain-paper per-subject YGS card with topic table, taking its card kind from the
 * coloured card and the default measures for its ten-column body.
 */
#include "cards/arSinavKarneDuzKonuluDers.h"

#include "cards/KarneYerlesim.h"
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"

using namespace Qt::StringLiterals;

Karne::KarneTuru arSinavKarneDuzKonuluDers::karneTuru()
{
    // The per-subject card without topics starts from this kind as well, so an edit in the
    // coloured card changes the figures of three cards.
    return arSinavKarneDuzKonuluDersRenkli::karneTuru();
}

arSinavKarneDuzKonuluDers::arSinavKarneDuzKonuluDers(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzKonuluDers"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s, karneTuru(),
                  KarneSayfaKurali::YeniSayfa, kaynak)
{
    caption = u"KORVEN - arSinavKarneDuzKonuluDers (ActiveReport)"_s;
    PageHeader->height = 60;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 15045;
    KarneYerlesim::onSutunluGovde(Detail, {});
    KarneYerlesim::konuBlogu(Detail, 7150, 7500, KarneYerlesim::konuSutunlari());
    Detail->Format = [this] { KarneYerlesim::konuBlogunuOlc(Detail, 15045); };
    Detail->BeforePrint = [this] { KarneYerlesim::konuBloklariniDenkle(Detail); };
    GFOgrenci->height = 0;
    PageFooter->height = 105;
}
