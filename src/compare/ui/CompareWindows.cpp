/*
 * Hands the three class comparison window types to Forms in one call; a further comparison window
 * would be added here.
 */
#include "compare/ui/CompareWindows.h"

#include "compare/ui/FrmMukayeseliListe.h"
#include "compare/ui/FrmMukayeseliPuanListesi.h"
#include "compare/ui/frmSinifKarsilastirma.h"
#include "core/ui/Forms.h"

using namespace Qt::StringLiterals;

void registerCompareWindows()
{
    Forms::add<FrmMukayeseliListe>();
    Forms::add<frmSinifKarsilastirma>();
    Forms::add<FrmMukayeseliPuanListesi>();
}
