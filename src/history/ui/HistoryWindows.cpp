#include "history/ui/HistoryWindows.h"

#include "core/ui/Forms.h"
#include "history/ui/frmGecmisSinavlar.h"

void registerHistoryWindows()
{
    Forms::add<frmGecmisSinavlar>();
}
