#pragma once

#include <QString>

namespace GUID {
// A new GUID as 38 upper-case characters in braces: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
QString YeniGUID();
} // namespace GUID
