/*
 * Makes the three list windows known to Forms by their types and then has the net lists add their
 * own registrations.
 */
#include "lists/ui/ListWindows.h"

#include "core/ui/Forms.h"
#include "lists/SonucNetListeleri.h"
#include "lists/ui/FrmExceleBilgiAktar.h"
#include "lists/ui/frmDersNetListesi.h"
#include "lists/ui/frmTestNetListesi.h"

void registerListWindows()
{
    Forms::add<frmTestNetListesi>();
    Forms::add<frmDersNetListesi>();
    Forms::add<FrmExceleBilgiAktar>();
    SonucListesiTasarimcilari::NetListeleriniKaydet();
}
