#include "outcomes/ui/OutcomesWindows.h"

#include "core/ui/Forms.h"
#include "outcomes/ui/FrmKazanimDuzenle.h"

void registerOutcomesWindows()
{
    Forms::add<FrmKazanimDuzenle>();
}
