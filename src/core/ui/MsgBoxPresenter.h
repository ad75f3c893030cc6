#pragma once

// Shows the boxes of MsgBox as real message boxes, the errors logic reports in the general
// error box (installHataKutusu), and gives the error translator the system
// beep (installed at start-up).
void installWidgetMsgBox();
