/*
 * Passes six definition window classes to Forms by type.
 */
#include "definition/ui/DefinitionWindows.h"

#include "core/ui/Forms.h"
#include "definition/ui/frmHesaplamaBilgileri.h"
#include "definition/ui/frmKullaniciBelirlemeSifre.h"
#include "definition/ui/frmSabitBilgiler.h"
#include "definition/ui/frmSinavAyarlar.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"

void registerDefinitionWindows()
{
    Forms::add<frmSabitBilgiler>();
    Forms::add<frmKullaniciBelirlemeSifre>();
    Forms::add<frmHesaplamaBilgileri>();
    Forms::add<frmSinavAyarlar>();
    // The computation hub also opens this window itself as a modal dialog; the hub's test and
    // score type dialogs are not registered here.
    Forms::add<frmSinavKatsayiTanimlama>();
    Forms::add<frmSinavGrupDersleriTanimlama>();
}
