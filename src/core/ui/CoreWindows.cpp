#include "core/ui/CoreWindows.h"

#include "core/ui/Forms.h"
#include "core/ui/frmVersiyonGuncelleInternet.h"

void registerCoreWindows()
{
    Forms::add<frmVersiyonGuncelleInternet>();
}
