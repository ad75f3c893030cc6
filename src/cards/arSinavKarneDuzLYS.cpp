/*
 * Lays out the plain eleven-subject LYS card from one Olculer passed to govde, and completes each
 * student's field texts with the open-ended counts through a helper object kept for the report's
 * lifetime.
 */
#include "cards/arSinavKarneDuzLYS.h"

#include "cards/KarneLYSYerlesim.h"
#include "cards/KarneYerlesim.h"

using namespace Qt::StringLiterals;
using namespace KarneLYSYerlesim;

arSinavKarneDuzLYS::arSinavKarneDuzLYS(const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(u"arSinavKarneDuzLYS"_s, u"Sınav Sonuç Belgesi"_s, Karne::lysDuzTest(),
                  KarneSayfaKurali::SayfaSecenegi, kaynak)
{
    PageHeader->height = 500;
    KarneYerlesim::basBandi(GHOgrenci);
    Detail->height = 10500;
    Olculer o;
    for (int c = 0; c < 11; ++c)
        o.sutunlar.append({1300 + 750 * c, 750});
    o.testler = testBasliklari(o.sutunlar);
    o.testYukseklik = 400;
    o.toplam = {9550, 750};
    o.dersBaslikTop = 400;
    o.dersBaslikYukseklik = 400;
    o.satirTop = 800;
    o.satirYukseklik = 300;
    o.cetvelTop = 2700;
    o.anahtarSatiri = 240;
    o.puanGrupTop = 8295;
    o.puanGrupYukseklik = 300;
    o.puanAdiTop = 8595;
    o.puanSatiri = 300;
    govde(Detail, o);
    GFOgrenci->height = 0;
    PageFooter->height = 300;
}

void arSinavKarneDuzLYS::kartiTamamla(int ogrenciId, Karne::AlanMetinleri &alanlar)
{
    // alanlar is passed on by reference, so the helper works on the card's own texts. With no
    // database the step is skipped and the texts stay as they came.
    if (Db *db = durum().db())
        m_acikUclu.uygula(*db, durum().yapi(), ogrenciId, alanlar);
}
