/*
 * Registers the net lists first and then the result spreadsheet window.
 */
#include "reports/lists/ui/ListsWindows.h"

#include "core/ui/Forms.h"
#include "reports/lists/NetListeleri.h"
#include "reports/lists/ui/FrmExceleBilgiAktar.h"

void registerListsWindows()
{
    SonucListesiTasarimcilari::NetListeleriniKaydet();
    Forms::add<FrmExceleBilgiAktar>();
}
