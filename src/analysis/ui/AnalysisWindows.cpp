#include "analysis/ui/AnalysisWindows.h"

#include "analysis/ui/WebSonucDosyalari.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "analysis/ui/frmKonuAnaliziBasariSiniri.h"
#include "core/ui/Forms.h"

void registerAnalysisWindows()
{
    Forms::add<frmKonuAnalizi>();
    Forms::add<frmKonuAnaliziBasariSiniri>();
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
    // List kind 3 opens the threshold scan window (one instance).
    frmKonuAnalizi::setListeKancasi(
        3, [](frmKonuAnalizi &w) { Forms::show<frmKonuAnaliziBasariSiniri>(w.parentWidget()); });
}
