#pragma once

// What the text fit (ReportFit.cpp) and the column sharing (ReportFitColumns.cpp) measure and
// move by alike; not for use outside ReportFit.

#include "reportengine/ReportFit.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <span>
#include <utility>

class Control;
struct Borders;

namespace ReportFit::detail {

// A control's text as the page would hold it, for the room its borders leave.
PageItem asItem(const Control &control);

// What a text keeps from the left and right sides of its box for the rules drawn there: its own
// border's ink inside the box and the clearance, or, where another's rule reaches further in,
// what that one asks (Borders::besideLeft, besideRight).
std::pair<double, double> sideRooms(const Borders &b);

// A straight rule drawn on the page (a cell's drawn side, a line, a box's side): upright or
// level, where it stands (`at`: its x, or its y) and the span it runs over, half the width it is
// drawn at, and whose it is.
struct Rule
{
    const void *owner;
    double at, from, to, half;
};

struct Rules
{
    QList<Rule> upright, level;
};

Rules rulesOf(const QList<Control *> &controls);

// The room a text keeps on each side for the others' rules that stand on its edges over some of
// its length.
RoomBeside roomBeside(const Control &c, const Rules &rules);
void setRoomBeside(Control &c, const RoomBeside &room);

// The room of a text across: its rectangle less the room its side rules keep (textRoom's width).
QRectF acrossRoom(const PageItem &it);

// The height a control's letters need to keep their ink clear of the rules on its top and bottom
// edges (0 where none stands there); with `reach`, how far its lines may move in its box, from the
// same measure (left as it was where no rule stands there); with `lines`, that measure.
double inkHeight(const Control &control, Reach *reach = nullptr, SetLines *lines = nullptr);

// The height a row of texts of one top, `height` and one vertical alignment needs so that, moved
// together onto one baseline, their letters' ink keeps clear of the rules on their top and bottom
// edges: what their reaches leave short, added (0 for no reach).
double rowInkHeight(double height, std::span<const Reach> reaches);

// A figure ("39.00", "316", "8/1", "28.57", "%75"): read whole or not at all.
bool isFigure(const QString &word);

// A fixed-pitch text (answer and key rows under their ruler): fitted by none of the rules.
bool fixedPitch(const ReportFont &f);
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
