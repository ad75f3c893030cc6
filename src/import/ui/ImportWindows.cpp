/*
 * Passes both window classes to Forms as template arguments, with no further setup here.
 */
#include "import/ui/ImportWindows.h"

#include "core/ui/Forms.h"
#include "import/ui/frmCevrilenBilgilerinKontrolu.h"
#include "import/ui/frmDataCevrim.h"

void registerImportWindows()
{
    Forms::add<frmDataCevrim>();
    Forms::add<frmCevrilenBilgilerinKontrolu>();
}
