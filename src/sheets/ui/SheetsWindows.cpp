/*
 * Hands four window types to Forms as template arguments; a further window needs its header and an
 * add call here.
 */
#include "sheets/ui/SheetsWindows.h"

#include "core/ui/Forms.h"
#include "sheets/ui/frmCevapAnahtari.h"
#include "sheets/ui/frmCevapAnahtariAU.h"
#include "sheets/ui/frmOptikFormAUEkle.h"
#include "sheets/ui/frmOptikFormlar.h"

void registerSheetsWindows()
{
    Forms::add<frmOptikFormlar>();
    Forms::add<frmCevapAnahtari>();
    Forms::add<frmCevapAnahtariAU>();
    Forms::add<frmOptikFormAUEkle>();
}
