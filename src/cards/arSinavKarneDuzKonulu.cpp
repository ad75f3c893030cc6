/*
 * Builds the four-subject YGS card with its topic table: the constructor lays out the fixed body
 * and the topic block, and two hooks on Detail adjust that block when the report runs.
 */
#include "cards/arSinavKarneDuzKonulu.h"

#include "cards/KarneYerlesim.h"

using namespace Qt::StringLiterals;

Karne::KarneTuru arSinavKarneDuzKonulu::karneTuru()
{
    Karne::KarneTuru t;
    t.sutunlar = Karne::ygsAnaDersSutunlari();
    t.puanTipleri = Karne::ygsPuanTipleri();
    t.iptal = Karne::IptalKurali::AralikIcinde;
    t.konuTablosu = true;
    t.konuEtiketi = Karne::KonuEtiketi::DersKodu;
    return t;
}

arSinavKarneDuzKonulu::arSinavKarneDuzKonulu(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzKonulu"_s, u"Sınav Sonuç Belgesi - Konu Analizli"_s, karneTuru(),
                  KarneSayfaKurali::YeniSayfa, kaynak)
{
    PageHeader->height = 500;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 14600;
    KarneYerlesim::dortSutunluGovde(Detail, 2380, 4700);
    KarneYerlesim::konuBlogu(Detail, 6000, 8250, KarneYerlesim::konuSutunlari());
    // 14600 repeats the Detail height set above; change the two together. Measuring belongs to
    // Format, levelling to BeforePrint.
    Detail->Format = [this] { KarneYerlesim::konuBlogunuOlc(Detail, 14600); };
    Detail->BeforePrint = [this] { KarneYerlesim::konuBloklariniDenkle(Detail); };
    GFOgrenci->height = 0;
    PageFooter->height = 300;
}
