#include "reports/ui/ReportWindows.h"

#include "reports/ui/ReportPreview.h"

void registerReportWindows()
{
    ReportViewer::installServices();
}
