/*
 * Registers the result-card window's class with Forms.
 */
#include "reports/cards/ui/CardWindows.h"

#include "core/ui/Forms.h"
#include "reports/cards/ui/frmSinavSonucBelgeleri.h"

void registerCardWindows()
{
    Forms::add<frmSinavSonucBelgeleri>();
}
