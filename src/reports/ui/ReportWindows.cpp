/*
 * Registers the designers and the window of the score lists at start-up, after the shared report
 * services.
 */
#include "reports/ui/ReportWindows.h"

#include "core/ui/Forms.h"
#include "reports/SonucListesi.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmSinavSonucListeleri.h"

void registerReportWindows()
{
    ReportViewer::installServices();
    SonucListesiTasarimcilari::PuanListeleriniKaydet();
    Forms::add<frmSinavSonucListeleri>();
}
