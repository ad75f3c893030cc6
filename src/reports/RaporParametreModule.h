#pragma once

// Report parameters and the names of controls made from captions.

#include <QString>

namespace RaporParametreModule {

// A caption turned into a control name: Turkish upper case, blanks and " - , . : *" removed,
// Turkish letters folded ("9-A Şubesi" -> "9ASUBESI").
QString KontrolAdiYap(const QString &caption);

} // namespace RaporParametreModule
