#include "analysis/ui/AnalysisWindows.h"

#include "analysis/ui/WebSonucDosyalari.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "core/ui/Forms.h"

void registerAnalysisWindows()
{
    Forms::add<frmKonuAnalizi>();
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
}
