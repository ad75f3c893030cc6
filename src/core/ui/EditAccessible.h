#pragma once

// Line edits, text boxes, spin boxes and tab bars as a screen reader sees them. Qt's own readings
// of these change the control for the reader wherever it is: text inserted into a read-only or a
// disabled box, a spin box set under a waiting dialog, a tab chosen behind one. Here they read as
// Qt reads them (name, value, text, caret and selection, the tabs), and every change a reader
// makes (text put in, replaced or deleted, a value set or stepped, a tab pressed) goes through
// AccessibleActions::change: carried out after the reader's call, and only while the control takes
// it from the user's keys (enabled, shown, not read-only, not under a waiting dialog). A change
// refused now is not offered where the reader is told of it (the steps of a spin box, a tab's
// press).

namespace EditAccessible {

// Installs the readings once; safe to call again.
void install();

} // namespace EditAccessible
