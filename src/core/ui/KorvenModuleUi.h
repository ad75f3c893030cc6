#pragma once

// The parts of the main module that need windows.

#include <QString>

class QWidget;

namespace KorvenModule {

// Centres a window on its owner (on the screen without one) and keeps it on the screen, when
// it is shown (see WindowPlacement.h).
void FormuOrtala(QWidget *form);

// The light background that the start-up dialogs (login, first user, exam choice, new exam)
// share. Reads the window's objectName, so it is set first.
void AcikZemin(QWidget *form);

// ---- Utilities (windows and controls) ------------------------------------------------------

// Key filter of number boxes: the character code itself for "0".."9", ",", "." and Backspace,
// otherwise 0 (the caller drops the key).
int SayiTusu(int keyAscii);

// Keyboard moves of entry boxes, called from their key-down handlers with the Qt key code.
// The key itself is not consumed; the move is queued as a Tab (or Shift+Tab) keystroke to the
// focused control, as if typed after it.
//   EnterOkTab: Enter and Down -> next control, Up -> previous control.
//   EnterTab:   Enter -> next control (Up and Down stay with the control, e.g. a combo list).
void EnterOkTab(int key);
void EnterTab(int key);

// The folder picker owned by a window; "" when cancelled.
QString KlasorSec(QWidget *owner, const QString &title);

} // namespace KorvenModule
