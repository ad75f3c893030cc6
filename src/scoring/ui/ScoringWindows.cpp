#include "scoring/ui/ScoringWindows.h"

#include "core/ui/Forms.h"
#include "scoring/ui/frmEkrandanPuanHesaplama.h"
#include "scoring/ui/frmOgrenciGirisi.h"
#include "scoring/ui/frmPuanHesaplama.h"

void registerScoringWindows()
{
    Forms::add<frmPuanHesaplama>();
    Forms::add<frmEkrandanPuanHesaplama>();
    Forms::add<frmOgrenciGirisi>();
}
