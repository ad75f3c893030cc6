#pragma once

// A combo box as a screen reader sees it. Qt names a combo box on Linux by its current value and
// leaves its label to a relation that many readers and test tools never follow; a combo box that
// was given a name (setAccessibleName, or a buddy label) is read by that name here, with its
// value as the value. A combo box without a name is read by its value, as Qt reads it.

namespace ComboAccessible {

// Installs the reading once; safe to call again.
void install();

} // namespace ComboAccessible
