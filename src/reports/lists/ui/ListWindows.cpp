/*
 * Enters three window classes in the Forms table and then registers the net lists, so that one
 * call makes them available.
 */
#include "reports/lists/ui/ListWindows.h"

#include "core/ui/Forms.h"
#include "reports/lists/SonucNetListeleri.h"
#include "reports/lists/ui/FrmExceleBilgiAktar.h"
#include "reports/lists/ui/frmDersNetListesi.h"
#include "reports/lists/ui/frmTestNetListesi.h"

void registerListWindows()
{
    Forms::add<frmTestNetListesi>();
    Forms::add<frmDersNetListesi>();
    Forms::add<FrmExceleBilgiAktar>();
    SonucListesiTasarimcilari::NetListeleriniKaydet();
}
