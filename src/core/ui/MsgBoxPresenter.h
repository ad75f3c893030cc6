#pragma once

// Shows the boxes of MsgBox as real message boxes (installed at start-up).
void installWidgetMsgBox();
