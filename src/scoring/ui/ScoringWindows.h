#pragma once

// Registers the scoring windows that the commands of the main window open: the score screen,
// the on-screen calculator and the student entry window; and the scoring run's question before
// its results go to the course program.

#include "scoring/PuanHesabiModule.h"

void registerScoringWindows();

// The question a scoring run started from a scoring window asks when keys or linked exam files
// are missing ("DİKKAT", Yes/No, No the default).
PuanHesabiModule::HesapOnayi eksikSorusuKutusu();
