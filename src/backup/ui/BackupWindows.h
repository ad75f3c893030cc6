#pragma once

// Registers the windows of backup, restore and the layout copy with the window register:
// frmYedekAl and frmyedekac (shown modally by the main window) and FrmBilgiAktarimi (I1).
void registerBackupWindows();

// At start-up: a restore stopped half way is finished or undone, and the user is told which in
// a box ("DİKKAT").
void finishInterruptedRestoreAtStart();
