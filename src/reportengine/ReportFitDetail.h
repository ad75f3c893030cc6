#pragma once

// What the text fit (ReportFit.cpp) and the column sharing (ReportFitColumns.cpp) measure and
// move by alike; not for use outside ReportFit.

#include <QList>
#include <QString>

#include <functional>

class Control;

namespace ReportFit::detail {

// The text with its line breaks as "\n" alone.
QString plainLines(const QString &text);

// A figure ("39.00", "316", "8/1", "28.57", "%75"): read whole or not at all.
bool isFigure(const QString &word);

// A fixed-pitch text (answer and key rows under their ruler): fitted by none of the rules.
bool fixedPitch(const Control &c);

// The text fits the control's room at its size.
bool fitsBox(const Control &c, const QString &text);

// The width the longest word of a text takes at the control's size, with its side lines' room.
double longestWordNeed(const Control &c, const QString &text);

// The width a text asks of its column.
double columnNeed(const Control &c, const QString &text);

// Moves every control standing on a row's edges with them; `keep` is told of each first.
void moveOnEdges(const QList<Control *> &controls, const QList<int> &edges, const QList<int> &moved,
                 const std::function<void(Control &)> &keep);

} // namespace ReportFit::detail
