#pragma once

// What the grid's own files (SpreadModel*.cpp) share of reading its cells' texts and of letting
// its rows go; not for use outside the grid.

#include "core/FreedElsewhere.h"

#include <QDate>
#include <QString>

#include <iterator>
#include <optional>
#include <utility>

namespace SpreadRows {

// A typed or written number: "." is the decimal separator; a lone "," is taken as one too.
std::optional<double> parseNumber(const QString &text);

// A date typed or written as dd.MM.yyyy, or stored as yyyy-MM-dd.
QDate dateOf(const QString &text);

// Rows no longer the grid's, freed off the window thread (FreedElsewhere).
template <class Rows> void releaseRows(Rows &&rows)
{
    const qsizetype n = std::ssize(rows);
    FreedElsewhere::release(std::forward<Rows>(rows), n);
}

} // namespace SpreadRows
