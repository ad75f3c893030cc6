/*
 * Makes one form class, FrmYgsSonuc, known to the Forms register.
 */
#include "national/ui/NationalWindows.h"

#include "core/ui/Forms.h"
#include "national/ui/FrmYgsSonuc.h"

void registerNationalWindows()
{
    Forms::add<FrmYgsSonuc>();
}
