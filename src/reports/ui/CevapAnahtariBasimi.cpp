/*
 * Sets the booklet on the report first, because the preview takes ownership and runs it once
 * shown.
 */
#include "reports/ui/CevapAnahtariBasimi.h"

#include "reports/arCevapAnahtar.h"
#include "reports/ui/ReportPreview.h"

void CevapAnahtariniYazdir(QWidget *owner, int kitapcikTipi)
{
    auto rapor = std::make_unique<arCevapAnahtar>();
    rapor->KitapcikTipi = kitapcikTipi;
    ReportViewer::showModal(std::move(rapor), owner);
}
