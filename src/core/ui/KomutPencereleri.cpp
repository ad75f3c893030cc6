// The windows the commands of the main window open, one line each. A command whose window is
// not listed here stays in its tree and says so when it is chosen.

#include "core/ui/Forms.h"
#include "core/ui/frmVersiyonGuncelleInternet.h"
#include "definition/ui/frmHesaplamaBilgileri.h"
#include "definition/ui/frmKullaniciBelirlemeSifre.h"
#include "definition/ui/frmSabitBilgiler.h"
#include "definition/ui/frmSinavAyarlar.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"

void registerCommandWindows()
{
    Forms::add<frmVersiyonGuncelleInternet>();
    Forms::add<frmSabitBilgiler>();
    Forms::add<frmKullaniciBelirlemeSifre>();
    Forms::add<frmHesaplamaBilgileri>();
    Forms::add<frmSinavAyarlar>();
    Forms::add<frmSinavKatsayiTanimlama>();
    Forms::add<frmSinavGrupDersleriTanimlama>();
}
