#include "reportengine/ReportFit.h"
#include "reportengine/ReportFitDetail.h"

#include "reportengine/ReportControl.h"
#include "reportengine/ReportFonts.h"
#include "reportengine/ReportSection.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

// The rules drawn beside a text and the room it keeps from them: across, at its sides, and above
// and below, where the ink of its letters, the marks of its capitals with them, keeps clear.

namespace ReportFit {

using namespace detail;

namespace {

// The room a text keeps from the near edge `edge` of its box for a rule at `rule.at`, on the edge
// or short of it by less than the clearance (`inward`: +1 where the box lies after the edge, its
// left or top, -1 before it): the rule's ink inside the box and the clearance; 0 for one further.
double roomFrom(const Rule &rule, double edge, double inward)
{
    const double into = (rule.at - edge) * inward; // how far the rule's middle lies inside
    if (into > -rule.half - kRuleClearance && into <= rule.half)
        return rule.half + into + kRuleClearance;
    return 0;
}

// The half of a text's own bottom rule that lies inside its box.
double ownBottomHalf(const Borders &b)
{
    return ruleWidth(b.bottom, b.weight) / 2;
}

// The room a text keeps from a rule of its own drawn on an edge of its box: the half of the
// rule's ink that lies inside the box, and the clearance; none where no rule is drawn there.
double edgeRoom(LineStyle style, double weight)
{
    return style == LineStyle::None ? 0.0 : ruleWidth(style, weight) / 2 + kRuleClearance;
}

// What a text keeps from the top and bottom of its box for the rules drawn there, as sideRooms
// across.
std::pair<double, double> levelRooms(const Borders &b)
{
    return {qMax(edgeRoom(b.top, b.weight), b.besideTop), qMax(edgeRoom(b.bottom, b.weight), b.besideBottom)};
}

// A text that sets one line in a room `width` across: a short text in a wide room is one line
// whatever its letters, with no need to measure it.
bool oneLine(const ReportFont &font, const ReportFonts::Measures &fm, bool wordWrap, const QString &text,
             double width)
{
    return !text.contains(u'\n')
           && (!wordWrap || text.size() * fm.maxWidth <= width
               || ReportFonts::advance(font, text) <= width + 0.5);
}

SetLines setLines(const ReportFont &font, bool wordWrap, const QString &text, double width)
{
    SetLines out;
    out.width = width;
    out.wordWrap = wordWrap;
    out.ink = ReportFonts::ink(font, text);
    const ReportFonts::Measures &fm = ReportFonts::measures(font);
    out.height = oneLine(font, fm, wordWrap, text, width)
                     ? fm.height
                     : ReportFonts::textHeight(font, text, width, wordWrap);
    return out;
}

// The room a text's letters take in its box's height beyond its lines' block, to keep their ink
// (the marks over and under its capitals with it) clear of the rules on its top and bottom edges
// by their rooms (levelRooms): over the rule above, the ink's reach past the font's ascent and
// the room; under the rule below, likewise past its descent. Negative where the block leaves
// more than that; where no rule stands on an edge, the ink only stays in the box there.
double inkRoom(const ReportFont &font, const Borders &border, const SetLines &lines)
{
    const ReportFonts::Measures &fm = ReportFonts::measures(font);
    const auto [top, bottom] = levelRooms(border);
    const double over = lines.ink.above - fm.ascent, under = lines.ink.below - fm.descent;
    const double room =
        (top > 0 ? top + over : qMin(0.0, over)) + (bottom > 0 ? bottom + under : qMin(0.0, under));
    // Moved down, its lines stay in the box, over the inner half of its own bottom rule.
    if (top > 0 && top + over > 0)
        return qMax(room, top + over + ownBottomHalf(border));
    return room;
}

// How far the page may move a text's lines, as set, down (up where negative) from where its
// alignment sets them in its room: at least so far that their ink clears the rule above by its
// room (levelRooms), at most so far that it clears the one below, its lines kept in its box over
// the inner half of its own bottom rule; where no rule stands on an edge, its ink only stays
// within its box there.
Reach inkReach(const ReportFont &font, const Borders &border, VerticalAlign align, const SetLines &lines,
               const QRectF &room)
{
    const auto [top, bottom] = levelRooms(border);
    const ReportFonts::Measures &fm = ReportFonts::measures(font);
    double y = room.top();
    if (align == VerticalAlign::Middle)
        y += (room.height() - lines.height) / 2;
    else if (align == VerticalAlign::Bottom)
        y = room.bottom() - lines.height;
    const double inkTop = y + fm.ascent - lines.ink.above;
    const double inkBottom = y + lines.height - fm.descent + lines.ink.below;
    const double down = room.top() + top - inkTop, most = room.bottom() - bottom - inkBottom;
    const double inBox = roomInBox(border, align, lines, room.height());
    return {top > 0 ? down : qMin(0.0, down), qMin(bottom > 0 ? most : qMax(0.0, most), qMax(0.0, inBox))};
}

// What the texts of one row may move together: the most any must move down, and the least any
// may.
Reach within(const Reach &a, const Reach &b)
{
    return {qMax(a.least, b.least), qMin(a.most, b.most)};
}

// The move taken within a reach: none where none is needed, else the least that clears; where the
// reach is empty (a box too short for its letters and rules), half way, as far from either rule
// as it can be.
double moveWithin(const Reach &r)
{
    if (r.least > r.most)
        return (r.least + r.most) / 2;
    return r.least > 0 ? r.least : r.most < 0 ? r.most : 0.0;
}

// The width a control's text is set in: its box less the room its side rules keep (acrossRoom).
double acrossWidth(const Control &control)
{
    const auto [left, right] = detail::sideRooms(control.border);
    return control.width > 2 * (left + right) ? control.width - left - right : control.width;
}

// A text the page sets down for its letters' ink: one with a rule over or under it.
bool ruled(const PageItem &it)
{
    const auto [top, bottom] = levelRooms(it.style().border);
    return top > 0 || bottom > 0;
}

} // namespace

namespace detail {

// What a text keeps from the left and right sides of its box for the rules drawn there: its own
// border's ink inside the box and the clearance, or, where another's rule reaches further in,
// what that one asks (Borders::besideLeft, besideRight).
std::pair<double, double> sideRooms(const Borders &b)
{
    return {qMax(edgeRoom(b.left, b.weight), b.besideLeft), qMax(edgeRoom(b.right, b.weight), b.besideRight)};
}

Rules rulesOf(const QList<Control *> &controls)
{
    Rules out;
    for (const Control *o : controls) {
        if (!o->visible)
            continue;
        const double top = qMin(o->top, o->top + o->height), bottom = qMax(o->top, o->top + o->height);
        const double left = qMin(o->left, o->left + o->width), right = qMax(o->left, o->left + o->width);
        if (o->isText()) {
            const Borders &b = o->border;
            if (b.left != LineStyle::None)
                out.upright.append({o, left, top, bottom, ruleWidth(b.left, b.weight) / 2});
            if (b.right != LineStyle::None)
                out.upright.append({o, right, top, bottom, ruleWidth(b.right, b.weight) / 2});
            if (b.top != LineStyle::None)
                out.level.append({o, top, left, right, ruleWidth(b.top, b.weight) / 2});
            if (b.bottom != LineStyle::None)
                out.level.append({o, bottom, left, right, ruleWidth(b.bottom, b.weight) / 2});
        } else if (o->kind() == ControlKind::Line && o->lineStyle != LineStyle::None) {
            if (o->width == 0)
                out.upright.append({o, left, top, bottom, o->lineWeight / 2});
            else if (o->height == 0)
                out.level.append({o, top, left, right, o->lineWeight / 2});
        } else if (o->kind() == ControlKind::Box && o->lineStyle != LineStyle::None) {
            out.upright.append({o, left, top, bottom, o->lineWeight / 2});
            out.upright.append({o, right, top, bottom, o->lineWeight / 2});
            out.level.append({o, top, left, right, o->lineWeight / 2});
            out.level.append({o, bottom, left, right, o->lineWeight / 2});
        }
    }
    return out;
}

// The room a text keeps on each side for the others' rules that stand on its edges over some of
// its length: each rule's ink inside its box, or short of it by less than the clearance, and the
// clearance.
RoomBeside roomBeside(const Control &c, const Rules &rules)
{
    RoomBeside room;
    const double l = c.left, r = c.left + c.width, top = c.top, bottom = c.top + c.height;
    for (const Rule &rule : rules.upright) {
        if (rule.owner == &c || qMin(rule.to, bottom) - qMax(rule.from, top) <= 0.5)
            continue;
        room.left = qMax(room.left, roomFrom(rule, l, 1));
        room.right = qMax(room.right, roomFrom(rule, r, -1));
    }
    for (const Rule &rule : rules.level) {
        if (rule.owner == &c || qMin(rule.to, r) - qMax(rule.from, l) <= 0.5)
            continue;
        room.top = qMax(room.top, roomFrom(rule, top, 1));
        room.bottom = qMax(room.bottom, roomFrom(rule, bottom, -1));
    }
    // Rows printed one under another draw their rules on one edge each: a cell on its section's
    // top edge that draws its rule at its bottom stands under the same rule of the row printed
    // before it (a list's line under the one before, the first under its captions' rule), and
    // one on its bottom edge that draws it at its top over the next row's. The page finds the
    // rules as drawn (findRulesAboveBelow); here the row is measured with them.
    const Borders &b = c.border;
    if (c.isText() && c.top == 0 && b.top == LineStyle::None)
        room.top = qMax(room.top, edgeRoom(b.bottom, b.weight));
    if (c.isText() && c.section() && c.top + c.height == c.section()->height && b.bottom == LineStyle::None)
        room.bottom = qMax(room.bottom, edgeRoom(b.top, b.weight));
    return room;
}

void setRoomBeside(Control &c, const RoomBeside &room)
{
    c.border.besideLeft = room.left;
    c.border.besideRight = room.right;
    c.border.besideTop = room.top;
    c.border.besideBottom = room.bottom;
}

// The room of a text across: its rectangle less the room its side rules keep (textRoom's width).
QRectF acrossRoom(const PageItem &it)
{
    QRectF r = it.rect;
    if (fixedPitch(it.style().font))
        return r;
    const auto [sol, sag] = sideRooms(it.style().border);
    if (r.width() > 2 * (sol + sag))
        r.adjust(sol, 0, -sag, 0);
    return r;
}

// The height a control's letters need to keep their ink clear of the rules on its top and bottom
// edges (0 where none stands there): its lines and their ink's room (inkRoom).
double inkHeight(const Control &control, Reach *reach, SetLines *measured)
{
    const auto [top, bottom] = levelRooms(control.border);
    if ((top == 0 && bottom == 0) || control.text.isEmpty() || fixedPitch(control))
        return 0;
    const double width = acrossWidth(control);
    const SetLines lines = setLines(control.font, control.wordWrap, plainLines(control.text), width);
    if (measured)
        *measured = lines;
    if (reach)
        *reach = inkReach(control.font, control.border, control.verticalAlignment, lines,
                          QRectF(0, 0, width, control.height));
    return lines.height + inkRoom(control.font, control.border, lines);
}

QVarLengthArray<double, 16> offsetsToOneBaseline(std::span<const LineSeat> seats)
{
    QVarLengthArray<double, 16> out(qsizetype(seats.size()), 0.0);
    if (seats.empty() || seats.back().baseline - seats.front().baseline < 1e-6)
        return out;
    // The baseline most of them stand on: runs of baselines within half a twip, sorted.
    double baseline = seats.front().baseline;
    qsizetype most = 0;
    for (size_t a = 0; a < seats.size();) {
        size_t b = a + 1;
        while (b < seats.size() && seats[b].baseline - seats[a].baseline < 0.5)
            ++b;
        if (qsizetype(b - a) > most) {
            most = qsizetype(b - a);
            baseline = seats[a].baseline;
        }
        a = b;
    }
    for (size_t k = 0; k < seats.size(); ++k)
        out[qsizetype(k)] =
            std::abs(baseline - seats[k].baseline) < 1e-6 ? 0.0 : baseline - seats[k].baseline;
    return out;
}

double rowInkShortfall(std::span<const Reach> reaches)
{
    Reach all{-1e9, 1e9};
    for (const Reach &r : reaches)
        all = within(all, r);
    return reaches.empty() ? 0.0 : qMax(0.0, all.least - all.most);
}

double rowInkHeight(double height, const Reach &own, double ownInBox, std::span<const Reach> reaches)
{
    if (reaches.empty())
        return 0;
    double least = own.least;
    for (const Reach &r : reaches)
        least = qMax(least, r.least);
    // A taller box leaves its text as much more room between its rules, whichever its alignment:
    // the text that cannot follow the others down grows by what it falls short, its lines kept in
    // its box (a question list of nine lines filling it, beside an outcome whose marks move the
    // row down), and the rows standing lower on the section move down with it.
    return height + qMax(0.0, least - qMin(own.most, ownInBox));
}

double roomInBox(const Borders &border, VerticalAlign align, const SetLines &lines, double height)
{
    double y = 0;
    if (align == VerticalAlign::Middle)
        y = (height - lines.height) / 2;
    else if (align == VerticalAlign::Bottom)
        y = height - lines.height;
    return height - ownBottomHalf(border) - (y + lines.height);
}

} // namespace detail

void findRulesBeside(const QList<Control *> &controls)
{
    const Rules rules = rulesOf(controls);
    for (Control *c : controls)
        if (c->isText())
            setRoomBeside(*c, roomBeside(*c, rules));
}

LevelRules detail::levelRulesOf(const PageItem &it)
{
    LevelRules out;
    const QRectF r = it.rect.normalized();
    const PageItemStyle &s = it.style();
    const auto add = [&](double y, double half) {
        out.rules[out.count++] = {&it, y, r.left(), r.right(), half};
    };
    if (it.kind == PageItem::Line && s.lineStyle != LineStyle::None && std::abs(it.rect.height()) < 0.5) {
        add(r.top(), s.lineWeight / 2);
    } else if (it.kind == PageItem::Box && s.lineStyle != LineStyle::None) {
        add(r.top(), s.lineWeight / 2);
        add(r.bottom(), s.lineWeight / 2);
    } else if (it.kind == PageItem::Text) {
        if (s.border.top != LineStyle::None)
            add(r.top(), ruleWidth(s.border.top, s.border.weight) / 2);
        if (s.border.bottom != LineStyle::None)
            add(r.bottom(), ruleWidth(s.border.bottom, s.border.weight) / 2);
    }
    return out;
}

void findRulesAboveBelow(QList<PageItem> &items,
                         const std::function<void(PageItem &, const Borders &)> &restyle)
{
    // The level rules of the page, by their height on it.
    std::vector<Rule> rules;
    rules.reserve(size_t(items.size()) * 2);
    for (const PageItem &it : std::as_const(items))
        for (const Rule &rule : levelRulesOf(it))
            rules.push_back(rule);
    if (rules.empty())
        return;
    double widest = 0;
    for (const Rule &rule : rules)
        widest = qMax(widest, rule.half);
    std::sort(rules.begin(), rules.end(), [](const Rule &a, const Rule &b) { return a.at < b.at; });
    using Near = std::pair<std::vector<Rule>::const_iterator, std::vector<Rule>::const_iterator>;
    const auto find = [&](double y) -> Near {
        const double reach = widest + kRuleClearance;
        const auto from = std::lower_bound(rules.cbegin(), rules.cend(), y - reach,
                                           [](const Rule &r, double v) { return r.at < v; });
        const auto to =
            std::upper_bound(from, rules.cend(), y + reach, [](double v, const Rule &r) { return v < r.at; });
        return {from, to};
    };
    // A row's texts share their top and bottom edges, and a row's bottom is the next one's top:
    // the rules near the last two edges asked are kept.
    struct Edge
    {
        double y;
        Near rules;
    };
    Edge last[2] = {{std::numeric_limits<double>::quiet_NaN(), {}},
                    {std::numeric_limits<double>::quiet_NaN(), {}}};
    const auto near = [&](double y) -> Near {
        for (const Edge &e : last)
            if (e.y == y)
                return e.rules;
        last[1] = last[0];
        last[0] = {y, find(y)};
        return last[0].rules;
    };
    for (PageItem &it : items) {
        if (it.kind != PageItem::Text || it.text.isEmpty())
            continue;
        const QRectF r = it.rect;
        double top = 0, bottom = 0;
        const auto [a, b] = near(r.top());
        for (auto k = a; k != b; ++k)
            if (k->owner != &it && qMin(k->to, r.right()) - qMax(k->from, r.left()) > 0.5)
                top = qMax(top, roomFrom(*k, r.top(), 1));
        const auto [c, d] = near(r.bottom());
        for (auto k = c; k != d; ++k)
            if (k->owner != &it && qMin(k->to, r.right()) - qMax(k->from, r.left()) > 0.5)
                bottom = qMax(bottom, roomFrom(*k, r.bottom(), -1));
        const Borders &was = it.style().border;
        // Most texts find the rooms they were measured with; only the others ask their family.
        if ((top == was.besideTop && bottom == was.besideBottom) || fixedPitch(it.style().font))
            continue;
        Borders now = was;
        now.besideTop = top;
        now.besideBottom = bottom;
        restyle(it, now);
    }
}

void levelRows(QList<PageItem> &items, const QList<std::pair<int, SetLines>> &measured)
{
    const QList<PageItem> &page = items; // read without a copy's check at every look
    // The texts' lines as their sections' fit measured them, by item (the room's width found
    // again on the page, where the section's left was added, within a rounding).
    QVarLengthArray<const SetLines *, 256> asFitted(items.size(), nullptr);
    for (const auto &[item, lines] : measured)
        asFitted[item] = &lines;
    const auto fittedLines = [&page, &asFitted](int i, const QRectF &room) -> const SetLines * {
        const SetLines *known = asFitted[i];
        return known && std::abs(known->width - room.width()) < 1e-6
                       && known->wordWrap == page[i].style().wordWrap
                   ? known
                   : nullptr;
    };
    // The page's texts by line: where their first lines stand by design (seatOf), whatever their
    // boxes' heights: a tall cell's first line with the one-line cells beside it. A line's texts
    // share their font's line measures, and a page's texts have a few of them: the texts are taken
    // by those, in their order, each one's texts by their baselines, as the page holds those of
    // one baseline.
    struct Place
    {
        LineSeat seat;
        int item, kind;
    };
    struct Kind
    {
        double ascent, descent;
        qsizetype count = 0, next = 0; // its texts, and where its next one goes in their order
    };
    QVarLengthArray<Place, 256> places;
    QVarLengthArray<Kind, 8> kinds;
    // The texts of a page share their looks mostly with the one before: the font's measures kept.
    const PageItemStyle *lastLook = nullptr;
    const ReportFonts::Measures *lastMeasures = nullptr;
    int kind = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PageItem &it = page[i];
        const PageItemStyle &look = it.style();
        if (it.kind != PageItem::Text || fixedPitch(look.font))
            continue;
        if (&look != lastLook) {
            lastLook = &look;
            lastMeasures = &ReportFonts::measures(look.font);
        }
        const ReportFonts::Measures &fm = *lastMeasures;
        // A text set from its top needs no measure of its lines' block.
        double block = fm.height;
        if (look.verticalAlignment != VerticalAlign::Top) {
            const QRectF room = acrossRoom(it);
            if (const SetLines *known = fittedLines(int(i), room))
                block = known->height;
            else if (!oneLine(look.font, fm, look.wordWrap, it.text, room.width()))
                block = ReportFonts::textHeight(look.font, it.text, room.width(), look.wordWrap);
        }
        const LineSeat seat = seatOf(fm, look.verticalAlignment, it.rect.top(), it.rect.bottom(), block);
        const auto ofKind = [&seat](const Kind &k) {
            return k.ascent == seat.ascent && k.descent == seat.descent;
        };
        if (kind < 0 || !ofKind(kinds[kind])) {
            kind = int(std::find_if(kinds.cbegin(), kinds.cend(), ofKind) - kinds.cbegin());
            if (kind == kinds.size())
                kinds.append({seat.ascent, seat.descent});
        }
        ++kinds[kind].count;
        places.append({seat, int(i), kind});
    }
    // Each kind's place in the order of their measures.
    QVarLengthArray<int, 8> byMeasures(kinds.size());
    std::iota(byMeasures.begin(), byMeasures.end(), 0);
    std::sort(byMeasures.begin(), byMeasures.end(), [&kinds](int x, int y) {
        return std::tie(kinds[x].ascent, kinds[x].descent) < std::tie(kinds[y].ascent, kinds[y].descent);
    });
    qsizetype next = 0;
    for (const int k : std::as_const(byMeasures)) {
        kinds[k].next = next;
        next += kinds[k].count;
    }
    QVarLengthArray<Place, 256> inOrder(places.size());
    for (const Place &p : std::as_const(places))
        inOrder[kinds[p.kind].next++] = p;
    // A page is laid out from its top: each kind's texts mostly stand by their baselines already.
    const auto higher = [](const Place &x, const Place &y) { return x.seat.baseline < y.seat.baseline; };
    for (const Kind &k : std::as_const(kinds)) {
        const auto from = inOrder.begin() + (k.next - k.count), to = inOrder.begin() + k.next;
        if (!std::is_sorted(from, to, higher))
            std::stable_sort(from, to, higher);
    }
    QVarLengthArray<LineSeat, 256> seats;
    QVarLengthArray<int, 256> itemAt;
    for (const Place &p : std::as_const(inOrder)) {
        seats.append(p.seat);
        itemAt.append(p.item);
    }
    const auto reachOf = [&page, &fittedLines](int i) {
        const PageItem &it = page[i];
        const PageItemStyle &look = it.style();
        const QRectF room = acrossRoom(it);
        const SetLines *known = fittedLines(i, room);
        return inkReach(look.font, look.border, look.verticalAlignment,
                        known ? *known : setLines(look.font, look.wordWrap, it.text, room.width()), room);
    };
    // Sets one line's texts (page items, each with its way to the line's baseline) on it.
    struct Member
    {
        int item;
        double offset;
    };
    const auto level = [&](std::span<const Member> line) {
        const qsizetype n = qsizetype(line.size());
        // The texts on the line's baseline with a rule over or under them ask their move; the row
        // takes the most any asks, within what each of them allows. A text whose box its lines
        // fill, which cannot follow (a cell of two phone numbers), keeps its own move, the others
        // theirs together. A text set off the baseline joins it where the row's reach lets it (a
        // form's field a few twips under its line), else keeps its own move too.
        QVarLengthArray<Reach, 16> own(n, Reach{-1e9, 1e9}), reaches(n, Reach{-1e9, 1e9});
        QVarLengthArray<bool, 16> apart(n, false);
        double most = -1e9;
        for (qsizetype k = 0; k < n; ++k) {
            const PageItem &it = page[line[k].item];
            if (!it.text.isEmpty() && (line[k].offset != 0 || ruled(it))) {
                own[k] = reachOf(line[k].item);
                reaches[k] = {own[k].least - line[k].offset, own[k].most - line[k].offset};
                if (line[k].offset == 0)
                    most = qMax(most, reaches[k].least);
            }
        }
        const auto pinned = [&](qsizetype k) {
            return apart[k] || (line[k].offset == 0 && reaches[k].most < most - 1);
        };
        Reach row{-1e9, 1e9};
        bool asks = false;
        for (qsizetype k = 0; k < n; ++k)
            if (line[k].offset == 0 && reaches[k].least > -1e9 && !pinned(k)) {
                row = within(row, reaches[k]);
                asks = true;
            }
        for (qsizetype k = 0; k < n; ++k)
            if (line[k].offset != 0 && reaches[k].least > -1e9) {
                const Reach joined = within(row, reaches[k]);
                apart[k] = joined.least > joined.most;
                if (!apart[k]) {
                    row = joined;
                    asks = true;
                }
            }
        double move = asks ? moveWithin(row) : 0.0;
        // The others move with them, kept in their boxes where the rules leave room for that.
        if (move != 0) {
            Reach all = row;
            for (qsizetype k = 0; k < n; ++k)
                if (!page[line[k].item].text.isEmpty() && reaches[k].least <= -1e9)
                    all = within(all, reachOf(line[k].item));
            if (all.least <= all.most)
                move = moveWithin(all);
        }
        for (qsizetype k = 0; k < n; ++k)
            items[line[k].item].linesDown = float(pinned(k) ? moveWithin(own[k]) : move + line[k].offset);
    };
    QVarLengthArray<Member, 16> line;
    for (qsizetype a = 0; a < seats.size();) {
        qsizetype b = a + 1;
        while (b < seats.size() && onOneLine(seats[a], seats[b]))
            ++b;
        // Each text's way to the line's one baseline: none where they stand on one by design.
        const QVarLengthArray<double, 16> offset = offsetsToOneBaseline(std::span(seats.cbegin() + a, b - a));
        line.clear();
        for (qsizetype k = a; k < b; ++k)
            line.append({itemAt[k], offset[k - a]});
        level(line);
        a = b;
    }
}

QList<std::pair<int, double>> heightsUnder(const QList<PageItem> &items,
                                           const QList<std::pair<int, SetLines>> &measured,
                                           std::span<const Rule> above)
{
    QList<std::pair<int, double>> out;
    if (above.empty())
        return out;
    // The room the texts on its top edge find under the rules there, where it is more than the
    // fit measured them with.
    // The most any of them asks of a text whose top stands at 0: most texts were measured with as
    // much, or stand lower.
    double most = 0;
    for (const Rule &rule : above)
        most = qMax(most, rule.at + rule.half + kRuleClearance);
    QVarLengthArray<std::pair<int, double>, 16> raised;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const PageItem &it = items[i];
        if (it.kind != PageItem::Text || it.text.isEmpty() || most - it.rect.top() <= 0
            || most - it.rect.top() <= levelRooms(it.style().border).first + 0.01
            || fixedPitch(it.style().font))
            continue;
        const QRectF r = it.rect;
        double top = 0;
        for (const Rule &rule : above)
            if (qMin(rule.to, r.right()) - qMax(rule.from, r.left()) > 0.5)
                top = qMax(top, roomFrom(rule, r.top(), 1));
        if (top > levelRooms(it.style().border).first + 0.01)
            raised.append({int(i), top});
    }
    if (raised.isEmpty())
        return out;
    // Each text as the page will measure it there: its borders with the room found, its lines as
    // the fit measured them, where it was in the same width.
    struct Measure
    {
        Borders border;
        SetLines lines;
        LineSeat seat;
        bool known = false;
    };
    QList<Measure> at(items.size());
    const auto measure = [&](int i) -> const Measure & {
        Measure &m = at[i];
        if (m.known)
            return m;
        m.known = true;
        const PageItem &it = items[i];
        const PageItemStyle &look = it.style();
        m.border = look.border;
        for (const auto &[k, top] : raised)
            if (k == i)
                m.border.besideTop = top;
        const double width = acrossRoom(it).width();
        m.lines = {};
        for (const auto &[k, lines] : measured)
            if (k == i && std::abs(lines.width - width) < 1e-6 && lines.wordWrap == look.wordWrap)
                m.lines = lines;
        if (m.lines.height <= 0)
            m.lines = setLines(look.font, look.wordWrap, it.text, width);
        const ReportFonts::Measures &fm = ReportFonts::measures(look.font);
        m.seat = seatOf(fm, look.verticalAlignment, it.rect.top(), it.rect.bottom(), fm.height);
        return m;
    };
    const auto reachOf = [&](int i) {
        const PageItem &it = items[i];
        const Measure &m = measure(i);
        return inkReach(it.style().font, m.border, it.style().verticalAlignment, m.lines,
                        QRectF(0, 0, acrossRoom(it).width(), it.rect.height()));
    };
    const auto ruledThere = [&](int i) {
        const auto [top, bottom] = levelRooms(measure(i).border);
        return top > 0 || bottom > 0;
    };
    QList<double> need(items.size(), 0.0);
    for (const auto &[i, top] : raised) {
        const PageItem &it = items[i];
        const Measure &m = measure(i);
        // Its own lines' ink between the rules, as the fit grows a text for it (inkHeight).
        need[i] = qMax(need[i], m.lines.height + inkRoom(it.style().font, m.border, m.lines));
        // The texts on one baseline with it by their design (the fit's rows for rowInkHeight),
        // moved together: each as tall as the row's least move leaves it room for.
        QVarLengthArray<int, 16> line;
        for (qsizetype k = 0; k < items.size(); ++k) {
            const PageItem &o = items[k];
            if (o.kind != PageItem::Text || o.text.isEmpty() || fixedPitch(o.style().font)
                || !ruledThere(int(k)))
                continue;
            const LineSeat &a = m.seat, &b = measure(int(k)).seat;
            if (onOneLine(a, b) && std::abs(a.baseline - b.baseline) < 0.5)
                line.append(int(k));
        }
        QVarLengthArray<Reach, 16> reaches;
        for (const int k : line)
            reaches.append(reachOf(k));
        for (qsizetype n = 0; n < line.size(); ++n) {
            const int k = line[n];
            const double inBox = roomInBox(measure(k).border, items[k].style().verticalAlignment,
                                           measure(k).lines, items[k].rect.height());
            need[k] = qMax(need[k], rowInkHeight(items[k].rect.height(), reaches[n], inBox, reaches));
        }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const double h = std::ceil(need[i]);
        if (need[i] > 0 && h > items[i].rect.height() + 0.5)
            out.append({int(i), h});
    }
    return out;
}

QRectF textRoom(const PageItem &it)
{
    return acrossRoom(it).translated(0, it.linesDown);
}

} // namespace ReportFit
