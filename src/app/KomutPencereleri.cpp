// The command→window register of the program: each subsystem registers its own windows; a
// command whose window no subsystem registers stays in its tree and says so when it is chosen.

#include "app/KomutPencereleri.h"

#include "analysis/ui/AnalysisWindows.h"
#include "backup/BackupRun.h"
#include "backup/ui/BackupWindows.h"
#include "compare/ui/CompareWindows.h"
#include "core/KarneDosyalari.h"
#include "core/KorvenStartup.h"
#include "core/ui/CoreWindows.h"
#include "definition/ui/DefinitionWindows.h"
#include "history/ui/HistoryWindows.h"
#include "import/ui/ImportWindows.h"
#include "messaging/ui/Frm_TopluEMail.h"
#include "messaging/ui/MessagingWindows.h"
#include "national/ui/NationalWindows.h"
#include "outcomes/ui/FrmKazanimSec.h"
#include "outcomes/ui/OutcomesWindows.h"
#include "cards/KarneTasarimlari.h"
#include "cards/ui/CardWindows.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "lists/ui/ListWindows.h"
#include "reports/ui/ReportWindows.h"
#include "scoring/ui/ScoringWindows.h"
#include "sheets/ui/SheetsWindows.h"
#include "sheets/ui/frmCevapAnahtari.h"

void registerCommandWindows()
{
    registerCoreWindows();
    registerDefinitionWindows();
    registerImportWindows();
    registerMessagingWindows();
    registerReportWindows();
    registerListWindows();
    Karne::kartTasarimlariniKaydet();
    registerCardWindows();
    registerAnalysisWindows();
    registerHistoryWindows();
    registerBackupWindows();
    registerCompareWindows();
    registerSheetsWindows();
    registerScoringWindows();
    registerNationalWindows();
    registerOutcomesWindows();
    // The answer key's outcome cell opens the picker; an accepted "Aktar" replaces the list.
    // The result documents' card PDFs go to the bulk e-mail window, one row per PDF.
    frmSinavSonucBelgeleri::setEPostaGonderici(
        [](QWidget *owner, const QList<Karne::EPostaSatiri> &satirlar, const DigerSinavlar::Okuma &sonuclar) {
            QList<EMailSatiri> eposta;
            for (const Karne::EPostaSatiri &s : satirlar)
                eposta.append({s.ad, s.adres, s.dosya, s.konu});
            TopluEMailGoster(owner, eposta, sonuclar);
        });
    frmCevapAnahtari::setKazanimSecici([](frmCevapAnahtari &owner, const QString &dersAdi) {
        if (const std::optional<QString> liste = KazanimSec(dersAdi, owner.KazanimGUIDs, &owner))
            owner.KazanimGUIDs = *liste;
    });
}

void registerStartupWork()
{
    // Full-size copies beside the archives and the databases, and the work folder's snapshots;
    // first, while the work folder still names the folder a stopped disk backup was writing into.
    KorvenModule::AcilisIsiKaydet(QStringLiteral("YedekKalintilari"), [] { Backup::removeLeftovers(); });
    // A restore stopped half way is finished or undone (its staged files lie beside their targets
    // and its journal in the program folder, none of which the clean-up above touches).
    KorvenModule::AcilisIsiKaydet(QStringLiteral("GeriYukleme"), [] { finishInterruptedRestoreAtStart(); });
    // The card files a send ended by a signal left hold students' results: gone before anyone
    // logs in (the program lock is held, so no other copy is sending them).
    KorvenModule::AcilisIsiKaydet(QStringLiteral("KartKalintilari"), [] { KarneDosyalari::kalanlariSil(); });
}
