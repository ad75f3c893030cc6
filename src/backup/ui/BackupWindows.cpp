#include "backup/ui/BackupWindows.h"

#include "backup/ui/FrmBilgiAktarimi.h"
#include "backup/ui/frmYedekAl.h"
#include "backup/ui/frmyedekac.h"
#include "core/ui/Forms.h"

void registerBackupWindows()
{
    Forms::add<frmYedekAl>();
    Forms::add<frmyedekac>();
    Forms::add<FrmBilgiAktarimi>();
}
