/*
 * Adds the two past-exam windows to the form registry, one type per call.
 */
#include "history/ui/HistoryWindows.h"

#include "core/ui/Forms.h"
#include "history/ui/frmGecmisSinavlar.h"
#include "history/ui/frmGecmisSinavlarPuanOrtalama.h"

void registerHistoryWindows()
{
    Forms::add<frmGecmisSinavlar>();
    Forms::add<frmGecmisSinavlarPuanOrtalama>();
}
