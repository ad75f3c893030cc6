#include "cards/arSinavKarneDuz.h"

#include "cards/KarneYerlesim.h"

using namespace Qt::StringLiterals;

Karne::KarneTuru arSinavKarneDuz::karneTuru()
{
    Karne::KarneTuru t;
    t.sutunlar = Karne::ygsAnaDersSutunlari();
    t.puanTipleri = Karne::ygsPuanTipleri();
    // Every booklet-1 key "I" or "İ" of a subject cancels a question, in its range or not.
    t.iptal = Karne::IptalKurali::TumSatirlar;
    t.konuTablosu = false;
    return t;
}

arSinavKarneDuz::arSinavKarneDuz(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuz"_s, u"Sınav Sonuç Belgesi"_s, karneTuru(),
                  KarneSayfaKurali::SayfaSecenegi, kaynak)
{
    PageHeader->height = 500;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 6105;
    KarneYerlesim::dortSutunluGovde(Detail, 2320, 4640);
    GFOgrenci->height = 0;
    PageFooter->height = 300;
}
