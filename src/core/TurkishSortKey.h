#pragma once

// The weights turkishCompare (core/Db.h) compares, letter by letter: two texts' keys compare as
// sequences (std::u32string::compare) as turkishCompare compares the texts. A sort of many rows
// reads each text's key once instead of weighing its letters at every comparison.

#include <QStringView>

#include <string>

std::u32string turkishSortKey(QStringView text);
