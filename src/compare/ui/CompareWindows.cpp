#include "compare/ui/CompareWindows.h"

#include "compare/ui/FrmMukayeseliListe.h"
#include "compare/ui/FrmMukayeseliPuanListesi.h"
#include "compare/ui/frmSinifKarsilastirma.h"
#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/ui/Forms.h"

using namespace Qt::StringLiterals;

void registerCompareWindows()
{
    Forms::add<FrmMukayeseliListe>();
    Forms::add<frmSinifKarsilastirma>();
    Forms::add<FrmMukayeseliPuanListesi>();
}

bool SinavPuanlanmisGoster(Db &db, SinifOrtalamalari::Tur tur, const QString &yer)
{
    const std::optional<bool> puanlanmis = SinifOrtalamalari::SinavPuanlanmis(db, tur);
    if (!puanlanmis) {
        Genel_Ayarlar::VeritabaniHatasiGoster(db, yer);
        return false;
    }
    if (!*puanlanmis) {
        MsgBox(SinifOrtalamalari::PuanlanmamisMesaji(), vb::Exclamation, u"Açıklama"_s);
        return false;
    }
    return true;
}
