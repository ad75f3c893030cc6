#pragma once

// What the text fit (ReportFit.cpp) and the column sharing (ReportFitColumns.cpp) measure and
// move by alike; not for use outside ReportFit.

#include "reportengine/ReportFit.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVarLengthArray>

#include <cmath>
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

// Where a text's first line stands by its design: its baseline as its vertical alignment sets a
// block of lines `blockHeight` tall in its box, from `top` to `bottom` (from the box's top, about
// its middle or up from its bottom), and its font's line measures.
struct LineSeat
{
    double baseline = 0;
    double ascent = 0, descent = 0, height = 0;
};
inline LineSeat seatOf(const ReportFonts::Measures &font, VerticalAlign align, double top, double bottom,
                       double blockHeight)
{
    double y = top;
    if (align == VerticalAlign::Middle)
        y += (bottom - top - blockHeight) / 2;
    else if (align == VerticalAlign::Bottom)
        y = bottom - blockHeight;
    return {y + font.ascent, font.ascent, font.descent, font.height};
}

// Texts printed on one line: of one font's height, their first lines' baselines by design less
// than a third of a line apart (a line of a list or a card stands a whole line or more from the
// next). So are a list's line, a tall cell's first line (a student's number, name and class over
// several lines of subjects) and the one-line cells beside it, a card's topic table, a header's
// row of captions, and a field designed a few twips off its line (a form's exam number beside
// its name line). The page sets them on one baseline together (levelRows), the one most of them
// stand on by design, a text set off it joining where the line's reach lets it. The fit measures
// the room the ruled texts of one baseline need together (TextFitter::rowInkHeight).
inline bool onOneLine(const LineSeat &a, const LineSeat &b)
{
    return std::abs(a.ascent - b.ascent) < 0.01 && std::abs(a.descent - b.descent) < 0.01
           && std::abs(a.baseline - b.baseline) < qMin(a.height, b.height) / 3;
}

// The offsets that set texts printed on one line, `seats` sorted by baseline, on one baseline: for
// each, how far its lines move down (up where negative) to the baseline most of them stand on by
// design (the upper where as many stand on two); 0 for those standing on it.
QVarLengthArray<double, 16> offsetsToOneBaseline(std::span<const LineSeat> seats);

// The height a text of `height`, `own` its reach, needs in a row of texts on one baseline by
// their design whose reaches are `reaches` so that,
// moved together onto it, their letters' ink keeps clear of the rules on their top and bottom
// edges: what the others' least move leaves its own most short, added (0 for no reach). Each text
// of the row grown by it, the row's reach is no longer empty, whatever heights its boxes have.
// `ownInBox`: how far its own lines may move down and stay in its box (roomInBox), which the
// row's move asks of it too.
double rowInkHeight(double height, const Reach &own, double ownInBox, std::span<const Reach> reaches);

// How far a text's lines (`lines`), set by its alignment in a box `height` tall, may move down
// and stay in the box over the inner half of its own bottom rule: negative where they do not fit
// it (the bound inkReach holds at 0).
double roomInBox(const Borders &border, VerticalAlign align, const SetLines &lines, double height);

// What the reaches of a row of texts printed on one line leave short: how far the most any of
// them must move down lies past the least any may (0 where they can move together).
double rowInkShortfall(std::span<const Reach> reaches);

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
