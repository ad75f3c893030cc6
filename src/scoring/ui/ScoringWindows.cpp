/*
 * Connects the scoring windows to the rest of the program: the three dialogs are registered with
 * Forms, and the questions of a scoring run are supplied as callbacks that turn Yes into true and
 * another answer into false.
 */
#include "scoring/ui/ScoringWindows.h"

#include "core/MsgBox.h"
#include "core/ui/Forms.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/ui/frmEkrandanPuanHesaplama.h"
#include "scoring/ui/frmOgrenciGirisi.h"
#include "scoring/ui/frmPuanHesaplama.h"

PuanHesabiModule::HesapOnayi eksikSorusuKutusu()
{
    return [](const QString &soru) {
        return MsgBox(soru, vb::YesNo | vb::Exclamation | vb::DefaultButton2, QStringLiteral("DİKKAT"))
               == vb::Yes;
    };
}

void registerScoringWindows()
{
    Forms::add<frmPuanHesaplama>();
    Forms::add<frmEkrandanPuanHesaplama>();
    Forms::add<frmOgrenciGirisi>();
    // The scoring run, whichever window starts it, asks before its results go to the course
    // program.
    PuanHesabiModule::setKurumAktarimOnayi([](const QString &soru) {
        // No default button is requested here, unlike in eksikSorusuKutusu.
        return MsgBox(soru, vb::Question | vb::YesNo, QStringLiteral("UYARI")) == vb::Yes;
    });
}
