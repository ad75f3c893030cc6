#pragma once

// Registers the windows of backup, restore and the layout copy with the window register:
// frmYedekAl and frmyedekac (shown modally by the main window) and FrmBilgiAktarimi (I1).
void registerBackupWindows();
