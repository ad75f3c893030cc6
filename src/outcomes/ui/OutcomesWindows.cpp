/*
 * Makes two outcome windows available through Forms; the picker is opened by KazanimSec() instead.
 */
#include "outcomes/ui/OutcomesWindows.h"

#include "core/ui/Forms.h"
#include "outcomes/ui/FrmKazanimDuzenle.h"
#include "outcomes/ui/frmKazanimAnalizi.h"

void registerOutcomesWindows()
{
    Forms::add<FrmKazanimDuzenle>();
    Forms::add<frmKazanimAnalizi>();
}
