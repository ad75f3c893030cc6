/*
 * Adds the result-documents window to the program's registered forms at start-up.
 */
#include "cards/ui/CardWindows.h"

#include "core/ui/Forms.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"

void registerCardWindows()
{
    Forms::add<frmSinavSonucBelgeleri>();
}
