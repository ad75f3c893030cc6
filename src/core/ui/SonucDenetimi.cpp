#include "core/ui/SonucDenetimi.h"

#include "core/DigerSinavlar.h"
#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/SonucDurumu.h"

using namespace Qt::StringLiterals;

void EskidiyseSoyle(bool eskidi)
{
    if (eskidi)
        MsgBox(SonucDurumu::EskidiMesaji(), vb::Exclamation, u"Açıklama"_s);
}

bool SonuclarHazir(Db &db, const QString &yer)
{
    const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(db);
    if (!durum) {
        Genel_Ayarlar::VeritabaniHatasiGoster(db, yer);
        return false;
    }
    if (!durum->puanlanmis) {
        MsgBox(durum->eskimis ? SonucDurumu::EskimisMesaji(*durum) : SonucDurumu::PuanlanmamisMesaji(),
               vb::Exclamation, u"Açıklama"_s);
        return false;
    }
    if (durum->guncelOlmayanlar.isEmpty())
        return true;
    return MsgBox(SonucDurumu::GuncelOlmayanlarSorusu(durum->guncelOlmayanlar),
                  vb::YesNo | vb::Question | vb::DefaultButton2, u"Açıklama"_s)
           == vb::Yes;
}

bool DigerSinavlarDegismedi(const DigerSinavlar::Okuma &okuma)
{
    const QStringList degisen = okuma.Degisenler();
    if (degisen.isEmpty())
        return true;
    MsgBox(DigerSinavlar::DegistiMesaji(degisen), vb::Exclamation, u"Açıklama"_s);
    return false;
}
