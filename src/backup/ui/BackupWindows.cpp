/*
 * Connects this module to the program: one function adds its three windows to the form register,
 * the other settles an interrupted restore and reports any resulting message.
 */
#include "backup/ui/BackupWindows.h"

#include "backup/ui/FrmBilgiAktarimi.h"
#include "backup/ui/frmYedekAl.h"
#include "backup/ui/frmyedekac.h"
#include "backup/RestoreRun.h"
#include "core/MsgBox.h"
#include "core/ui/Forms.h"

void registerBackupWindows()
{
    Forms::add<frmYedekAl>();
    Forms::add<frmyedekac>();
    Forms::add<FrmBilgiAktarimi>();
}

void finishInterruptedRestoreAtStart()
{
    const QString metin = Backup::recoveryMessage(Backup::finishInterruptedRestore());
    if (!metin.isEmpty())
        MsgBox(metin, vb::Exclamation, QStringLiteral("DİKKAT"));
}
