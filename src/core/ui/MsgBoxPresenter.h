#pragma once

// Shows the boxes of MsgBox as real message boxes, and gives the error translator the system
// beep (installed at start-up).
void installWidgetMsgBox();
