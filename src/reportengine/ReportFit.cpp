#include "reportengine/ReportFit.h"
#include "reportengine/ReportFitDetail.h"

#include "reportengine/Report.h"
#include "reportengine/ReportControl.h"
#include "reportengine/ReportFonts.h"
#include "reportengine/ReportSection.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace ReportFit {

using namespace detail;

namespace detail {

// A control's text as the page would hold it, for the room its borders leave.
PageItem asItem(const Control &control)
{
    PageItem it;
    it.rect = QRectF(control.left, control.top, control.width, control.height);
    PageItemStyle look;
    look.font = control.font;
    look.border = control.border;
    look.wordWrap = control.wordWrap;
    look.alignment = control.alignment;
    look.verticalAlignment = control.verticalAlignment;
    it.setStyle(look);
    return it;
}

} // namespace detail

namespace {

// The room a drawn bottom line takes inside its box: the half of the line that lies inside, and
// as much again between it and the last line's descenders.
double bottomLineRoom(const Control &control)
{
    if (control.border.bottom == LineStyle::None)
        return 0;
    return ruleWidth(control.border.bottom, control.border.weight);
}

// What a text keeps from the sides of its box: the margins textRoom leaves beside drawn lines.
double sideRoom(const Control &control)
{
    if (fixedPitch(control))
        return 0;
    const auto [left, right] = sideRooms(control.border);
    return left + right;
}

} // namespace

namespace detail {

// A figure: a count, a net, a score, a share, a rank of a total ("39.00", "316", "8/1",
// "28.57", "%75"). It is read whole or not at all: no line break ever falls within it.
bool isFigure(const QString &word)
{
    static const QRegularExpression figure(QStringLiteral("^[-+%]?[0-9]+([.,/:][0-9]+)*[%+]?$"));
    return !word.isEmpty() && word.front() != u' ' && figure.match(word).hasMatch();
}

} // namespace detail

QString plainLines(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString metin = text;
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(u'\r', u'\n');
    return metin;
}

double bandWidth(const Report &report)
{
    const PageSettings &ps = report.pageSettings;
    return report.printWidth > 0 ? report.printWidth : ps.paperWidth() - ps.leftMargin - ps.rightMargin;
}

double textHeight(const Control &control)
{
    const double lines = ReportFonts::textHeight(control.font, plainLines(control.text),
                                                 acrossRoom(asItem(control)).width(), control.wordWrap);
    // Its letters, marks and all, clear of the rules above and below it.
    return qMax(lines + bottomLineRoom(control), inkHeight(control));
}

double widthNeeded(const Control &control, const QString &text)
{
    // Measured as the fit and the page measure it, laid out and line by line, so a column given
    // this width holds the text at its size by either (a word's advance can pass its laid-out
    // width by a fraction, and a caption given only that width lost its last letter).
    const QFontMetricsF &fm = ReportFonts::metrics(control.font);
    const QString lines = plainLines(text);
    double w = fm.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop, lines).width();
    for (const QString &line : lines.split(u'\n'))
        w = qMax(w, fm.horizontalAdvance(line));
    return std::ceil(w + sideRoom(control));
}

QList<int> shareWidths(double room, const QList<ColumnShare> &columns)
{
    const qsizetype n = columns.size();
    QList<double> widths(n, 0.0);
    double needs = 0;
    for (const ColumnShare &c : columns)
        needs += qMax(0.0, c.need);
    if (needs >= room) {
        for (qsizetype i = 0; i < n; ++i)
            widths[i] = needs > 0 ? qMax(0.0, columns[i].need) * room / needs : 0;
    } else {
        // The columns that take their need, found until the others' parts all reach theirs.
        QList<bool> needOnly(n, false);
        for (bool changed = true; changed;) {
            changed = false;
            double designs = 0, rest = room;
            for (qsizetype i = 0; i < n; ++i) {
                if (needOnly[i])
                    rest -= columns[i].need;
                else
                    designs += qMax(0.0, columns[i].designed);
            }
            for (qsizetype i = 0; i < n && !changed; ++i) {
                if (needOnly[i])
                    continue;
                const double part = designs > 0 ? qMax(0.0, columns[i].designed) * rest / designs : 0;
                if (part < columns[i].need)
                    needOnly[i] = changed = true;
                else
                    widths[i] = part;
            }
        }
        double used = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (needOnly[i])
                widths[i] = columns[i].need;
            used += widths[i];
        }
        // No design left to take the rest: it goes with the needs.
        if (used < room - 0.5 && needs > 0)
            for (qsizetype i = 0; i < n; ++i)
                widths[i] += (room - used) * qMax(0.0, columns[i].need) / needs;
    }
    // Whole twips from the running edges, so the widths sum to the room.
    QList<int> out;
    out.reserve(n);
    double edge = 0;
    int placed = 0;
    for (const double w : std::as_const(widths)) {
        edge += w;
        const int next = int(std::lround(edge));
        out.append(next - placed);
        placed = next;
    }
    return out;
}

QStringList wrappedLines(const Control &control, const QString &text)
{
    const QFontMetricsF &fm = ReportFonts::metrics(control.font);
    const double room = acrossRoom(asItem(control)).width() + 0.5;
    const auto fits = [&](const QString &s) { return fm.horizontalAdvance(s) <= room; };
    QStringList out;
    for (const QString &line : plainLines(text).split(u'\n')) {
        if (fits(line)) {
            out.append(line);
            continue;
        }
        QString current;
        for (QString word : line.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + u' ' + word;
            if (fits(longer)) {
                current = longer;
                continue;
            }
            if (!current.isEmpty())
                out.append(current);
            // A word longer than the line goes on over as many lines as it needs; a list of
            // numbers ("1,2,3,…,21") breaks only after a comma, a number in it never broken (a
            // figure only where its column could not be given its width: shareColumns gives it
            // room first).
            while (word.size() > 1 && !fits(word)) {
                const bool list = word.count(u',') >= 2 || (word.contains(u',') && !isFigure(word));
                qsizetype k = 0;
                for (qsizetype p = list ? word.indexOf(u',') : -1; p >= 0 && p + 1 < word.size();
                     p = word.indexOf(u',', p + 1)) {
                    if (!fits(word.left(p + 1)))
                        break;
                    k = p + 1;
                }
                if (k == 0) {
                    if (list)
                        break;
                    k = 1;
                    while (k + 1 < word.size() && fits(word.left(k + 1)))
                        ++k;
                }
                out.append(word.left(k));
                word = word.mid(k);
            }
            current = word;
        }
        out.append(current);
    }
    return out;
}

void wrapRows(Control &wrapping, const QList<Control *> &others)
{
    const QStringList rows = plainLines(wrapping.text).split(u'\n');
    QStringList wrapped;
    QList<QStringList> columns, levelled(others.size());
    for (const Control *c : others)
        columns.append(plainLines(c->text).split(u'\n'));
    bool grew = false;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList lines = wrappedLines(wrapping, rows[r]);
        grew = grew || lines.size() > 1;
        wrapped += lines;
        for (qsizetype k = 0; k < others.size(); ++k) {
            levelled[k].append(columns[k].value(r));
            for (qsizetype extra = 1; extra < lines.size(); ++extra)
                levelled[k].append(QString());
        }
    }
    if (!grew)
        return;
    wrapping.text = wrapped.join(u'\n');
    for (qsizetype k = 0; k < others.size(); ++k) {
        // Lines a column has beyond the table's rows stay after it.
        levelled[k] += columns[k].mid(rows.size());
        others[k]->text = levelled[k].join(u'\n');
    }
}

namespace {

// The box of a control; a line's from its two ends.
QRectF boxOf(const Control &c)
{
    return QRectF(c.left, c.top, c.width, c.height).normalized();
}

// A control prints something where it stands: a text not empty or drawn round, a line, a box, a
// picture.
bool printsSomething(const Control &c)
{
    if (!c.visible)
        return false;
    if (!c.isText())
        return true;
    return !c.text.isEmpty() || c.border.any() || c.backColor.alpha() > 0;
}

// Where the text's lines stand across the page: its widest line placed by the alignment in the
// control's room.
std::pair<double, double> inkSpan(const Control &c)
{
    const QFontMetricsF &fm = ReportFonts::metrics(c.font);
    const QRectF room = acrossRoom(asItem(c));
    double w = 0;
    if (!c.text.contains(u'\n') && !c.text.contains(u'\r'))
        w = fm.horizontalAdvance(c.text);
    else
        for (const QString &line : plainLines(c.text).split(u'\n'))
            w = qMax(w, fm.horizontalAdvance(line));
    if (c.wordWrap)
        w = qMin(w, room.width());
    double x = room.left();
    if (c.alignment == TextAlign::Right)
        x = room.right() - w;
    else if (c.alignment == TextAlign::Center)
        x = room.left() + (room.width() - w) / 2;
    return {x, x + w};
}

} // namespace

namespace detail {

bool fixedPitch(const ReportFont &f)
{
    // Asked of every text many times over: a shorter name ("Arial") is told without a compare.
    constexpr QStringView courier = u"Courier";
    return f.family.size() >= courier.size() && f.family.startsWith(courier, Qt::CaseInsensitive);
}

bool fixedPitch(const Control &c)
{
    return fixedPitch(c.font);
}

// The text fits the control's room at its size: every line within the width and, where it takes
// more than one line, all of them within the height unless the control can grow. A single line
// is measured across only: designs set rows of one line closer than the font's whole height.
bool fitsBox(const Control &c, const QString &text)
{
    const QFontMetricsF &fm = ReportFonts::metrics(c.font);
    const double room = c.width - sideRoom(c);
    if (!text.contains(u'\n') && !text.contains(u'\r')) {
        // A short text in a wide box fits whatever its letters: no need to measure it.
        if (text.size() * fm.maxWidth() <= room || ReportFonts::advance(c.font, text) <= room + 0.5)
            return true;
        if (!c.wordWrap)
            return false;
    }
    const QString metin = plainLines(text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (c.wordWrap ? Qt::TextWordWrap : 0);
    const QRectF r = fm.boundingRect(QRectF(0, 0, qMax(1.0, room), 1e7), flags, metin);
    return r.width() <= room + 0.5
           && (c.canGrow || r.height() <= fm.height() + 0.5
               || r.height() + bottomLineRoom(c) <= c.height + 0.5);
}

// The width the longest word of a text takes at the control's size, with the room its drawn
// side lines keep.
double longestWordNeed(const Control &c, const QString &text)
{
    const QFontMetricsF &fm = ReportFonts::metrics(c.font);
    double w = 0;
    for (const QString &line : plainLines(text).split(u'\n'))
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts))
            w = qMax(w, fm.horizontalAdvance(word));
    return std::ceil(w + sideRoom(c));
}

} // namespace detail

TextFitter::Restore::~Restore()
{
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        Control *c = it->control;
        c->left = it->left;
        c->width = it->width;
        c->font.size = it->size;
        c->text = it->text;
        c->wordWrap = it->wordWrap;
        c->canGrow = it->canGrow;
    }
    if (m_section)
        m_section->levelRows = m_levelRows;
}

TextFitter::Geometry &TextFitter::geometry(const Section &section, const QList<Control *> &controls)
{
    size_t signature = qHash(controls.size());
    for (const Control *c : controls)
        signature = qHashMulti(signature, c, c->left, c->top, c->width, c->height, c->visible,
                               int(c->border.left), int(c->border.right), int(c->border.top),
                               int(c->border.bottom), int(c->verticalAlignment));
    Geometry &g = m_geometry[&section];
    if (g.signature == signature && g.line.size() == controls.size())
        return g;
    g.signature = signature;
    const qsizetype n = controls.size();
    g.fitted = QList<std::pair<QString, double>>(n);
    g.growsOver = QList<bool>(n, false);
    g.inkShort = QList<bool>(n, false);
    g.line = QList<QList<int>>(n);
    g.underAnother = QList<bool>(n, false);
    g.beside = QList<RoomBeside>(n);
    const Rules rules = rulesOf(controls);
    for (qsizetype i = 0; i < n; ++i)
        if (controls[i]->isText())
            g.beside[i] = roomBeside(*controls[i], rules);
    for (qsizetype i = 0; i < n; ++i) {
        const Control &c = *controls[i];
        if (!c.isText() || !c.visible || fixedPitch(c))
            continue;
        const QRectF box = boxOf(c);
        for (qsizetype j = 0; j < n; ++j) {
            const Control &o = *controls[j];
            if (j == i || !o.visible)
                continue;
            const QRectF ob = boxOf(o);
            // On the text's line: beside or over it within its height.
            if (qMin(ob.bottom(), box.bottom()) - qMax(ob.top(), box.top()) <= 0.5)
                continue;
            // A box or text the text stands in is its background, not a neighbour.
            if (ob.left() <= box.left() && ob.right() >= box.right() && ob.top() <= box.top()
                && ob.bottom() >= box.bottom())
                continue;
            g.line[i].append(int(j));
            if (ob.left() > box.left() && ob.left() < box.right())
                g.underAnother[i] = true;
        }
    }
    // The rows of cells: texts of one top and height, each starting where the one before ends.
    g.row = QList<QList<int>>(n);
    g.ownTable = QList<bool>(n, false);
    QList<int> texts;
    for (qsizetype i = 0; i < n; ++i)
        if (controls[i]->isText() && controls[i]->visible && !fixedPitch(*controls[i]))
            texts.append(int(i));
    std::sort(texts.begin(), texts.end(), [&controls](int a, int b) {
        const Control &x = *controls[a], &y = *controls[b];
        return std::tuple(x.top, x.height, x.left) < std::tuple(y.top, y.height, y.left);
    });
    QList<const Control *> elsewhere;
    if (const Report *report = section.report())
        for (const Section *s : report->sections())
            if (s != &section)
                for (const Control *c : s->controls())
                    if (c->isText())
                        elsewhere.append(c);
    for (qsizetype a = 0; a < texts.size();) {
        qsizetype b = a + 1;
        while (b < texts.size()) {
            const Control &prev = *controls[texts[b - 1]], &next = *controls[texts[b]];
            if (next.top != prev.top || next.height != prev.height
                || std::abs(next.left - (prev.left + prev.width)) > 1)
                break;
            ++b;
        }
        if (b - a >= 2) {
            const QList<int> cells = texts.mid(a, b - a);
            bool own = true;
            for (const int i : cells)
                for (const Control *o : std::as_const(elsewhere))
                    if (std::abs(o->left - controls[i]->left) <= 1
                        && std::abs(o->left + o->width - controls[i]->left - controls[i]->width) <= 1)
                        own = false;
            for (const int i : cells) {
                g.row[i] = cells;
                g.ownTable[i] = own;
            }
        }
        a = b;
    }
    // The lines the page sets on one baseline: texts with a rule over or under them whose first
    // lines stand on one baseline by their design (seatOf), whatever their boxes' heights (a tall
    // cell's first line and the one-line cells beside it). A text set a few twips off a line's
    // baseline joins it on the page only where the line's reach lets it (levelRows): its room is
    // measured with the texts of its own baseline.
    g.level = QList<QList<int>>(n);
    g.levelShort = QList<bool>(n, false);
    g.reach = QList<Reach>(n);
    g.lines = QList<SetLines>(n);
    const auto ruled = [&controls, &g](int i) {
        const Borders &b = controls[i]->border;
        return b.top != LineStyle::None || b.bottom != LineStyle::None || g.beside[i].top > 0
               || g.beside[i].bottom > 0;
    };
    QList<std::pair<LineSeat, int>> seated;
    for (const int i : std::as_const(texts))
        if (ruled(i)) {
            const Control &c = *controls[i];
            const ReportFonts::Measures &fm = ReportFonts::measures(c.font);
            seated.append({seatOf(fm, c.verticalAlignment, c.top, c.top + c.height, fm.height), i});
        }
    std::stable_sort(seated.begin(), seated.end(), [](const auto &x, const auto &y) {
        return std::tie(x.first.ascent, x.first.descent, x.first.baseline)
               < std::tie(y.first.ascent, y.first.descent, y.first.baseline);
    });
    for (qsizetype a = 0; a < seated.size();) {
        qsizetype b = a + 1;
        while (b < seated.size() && onOneLine(seated[a].first, seated[b].first)
               && seated[b].first.baseline - seated[a].first.baseline < 0.5)
            ++b;
        if (b - a >= 2) {
            QList<int> cells;
            for (qsizetype k = a; k < b; ++k)
                cells.append(seated[k].second);
            for (const int i : std::as_const(cells))
                g.level[i] = cells;
        }
        a = b;
    }
    // The tables of lines: texts of one top and height side by side, gaps of kFitGap at most.
    g.table = QList<QList<int>>(n);
    for (qsizetype a = 0; a < texts.size();) {
        qsizetype b = a + 1;
        while (b < texts.size()) {
            const Control &prev = *controls[texts[b - 1]], &next = *controls[texts[b]];
            const int gap = next.left - (prev.left + prev.width);
            if (next.top != prev.top || next.height != prev.height || gap < -1 || gap > kFitGap)
                break;
            ++b;
        }
        if (b - a >= 2) {
            const QList<int> cells = texts.mid(a, b - a);
            for (const int i : cells)
                g.table[i] = cells;
        }
        a = b;
    }
    return g;
}

namespace {

// A can-grow text taller than its box that would reach over a control printing below it.
bool growsOverBelow(const Control &c, const QList<Control *> &controls)
{
    // A line that fits across in a box a line high does not grow: no need to lay it out.
    const QFontMetricsF &fm = ReportFonts::metrics(c.font);
    if (!c.text.contains(u'\n') && !c.text.contains(u'\r')
        && fm.height() + bottomLineRoom(c) <= c.height + 0.5
        && (c.text.size() * fm.maxWidth() <= c.width - sideRoom(c)
            || fm.horizontalAdvance(c.text) <= c.width - sideRoom(c)))
        return false;
    const double h = textHeight(c);
    if (h <= c.height + 0.5)
        return false;
    const double bottom = c.top + c.height;
    return std::any_of(controls.cbegin(), controls.cend(), [&](const Control *o) {
        const QRectF ob = boxOf(*o);
        return o != &c && printsSomething(*o) && ob.top() >= bottom - 1 && ob.top() < c.top + h - 0.5
               && qMin(ob.right(), double(c.left + c.width)) - qMax(ob.left(), double(c.left)) > 1;
    });
}

// A text in a box of fixed height that does not fit it at the readable size: each row of a table
// of lines ends with "…" where it runs past its room; another text wraps over the lines its box
// holds, the last ended with "…" where more is left. A figure is never shortened: it prints whole.
void fitOwnRows(Control &c, bool rows)
{
    const QFontMetricsF &fm = ReportFonts::metrics(c.font);
    const double room = acrossRoom(asItem(c)).width();
    const auto shortened = [&](const QString &line) {
        if (isFigure(line.trimmed()) || fm.horizontalAdvance(line) <= room + 0.5)
            return line;
        return fm.elidedText(line, Qt::ElideRight, room);
    };
    if (rows) {
        QStringList out;
        for (const QString &line : plainLines(c.text).split(u'\n'))
            out.append(shortened(line));
        c.text = out.join(u'\n');
        c.wordWrap = false;
        return;
    }
    c.wordWrap = true;
    if (fitsBox(c, c.text))
        return;
    const QStringList lines = wrappedLines(c, c.text);
    const int most = qMax(1, int((c.height - bottomLineRoom(c) + 0.5) / fm.height()));
    QStringList kept = lines.mid(0, most - 1);
    kept.append(shortened(lines.mid(most - 1).join(u' ')));
    c.text = kept.join(u'\n');
    c.wordWrap = false;
}

} // namespace

namespace detail {

// Moves every control standing on a row's edges with them: a box or text by both its sides, a
// line by each of its ends, a control of no width by its left. `keep` is told of each before it
// moves.
void moveOnEdges(const QList<Control *> &controls, const QList<int> &edges, const QList<int> &moved,
                 const std::function<void(Control &)> &keep)
{
    const auto edgeAt = [&edges](int x) {
        for (qsizetype k = 0; k < edges.size(); ++k)
            if (std::abs(edges[k] - x) <= 1)
                return int(k);
        return -1;
    };
    for (Control *o : controls) {
        const int a = edgeAt(o->left), b = edgeAt(o->left + o->width);
        if (o->kind() == ControlKind::Line) {
            if (a < 0 && b < 0)
                continue;
            keep(*o);
            const int x1 = a >= 0 ? moved[a] : o->left;
            const int x2 = b >= 0 ? moved[b] : o->left + o->width;
            o->left = x1;
            o->width = x2 - x1;
        } else if (a >= 0 && b > a) {
            keep(*o);
            o->left = moved[a];
            o->width = moved[b] - moved[a];
        } else if (a >= 0 && o->width == 0) {
            // A control of no width yet on an edge (a bar each record sizes from there) starts
            // where its edge went: else the text before it would end where it was designed.
            keep(*o);
            o->left = moved[a];
        }
    }
}

} // namespace detail

namespace {

// A table of its own shares its width among its cells by their texts: each cell that fits keeps
// what it takes, one that does not asks for its lines whole.
void shareRow(const QList<Control *> &cells, const QList<Control *> &section,
              const std::function<void(Control &)> &save)
{
    QList<ColumnShare> shares;
    // The row's span: its cells may stand a twip apart or over one another, and the row ends where
    // it ended, under the rule that closes it above and below.
    const double room = cells.last()->left + cells.last()->width - cells.first()->left;
    bool cellOverruns = false;
    for (const Control *c : cells) {
        const bool fits = fitsBox(*c, c->text);
        cellOverruns = cellOverruns || !fits;
        // A text no line sets apart keeps a gap from the next, as where it takes free room.
        const bool open = c->border.left == LineStyle::None && c->border.right == LineStyle::None;
        shares.append(
            {double(c->width), columnNeed(*c, c->text) + (!fits && open ? TextFitter::kFitGap : 0)});
    }
    // Where the texts need more than the whole row, they print smaller instead.
    double needs = 0;
    for (const ColumnShare &c : std::as_const(shares))
        needs += c.need;
    if (!cellOverruns || needs > room)
        return;
    const QList<int> widths = shareWidths(room, shares);
    QList<int> edges, moved{cells.first()->left};
    for (const Control *c : cells)
        edges.append(c->left);
    edges.append(cells.last()->left + cells.last()->width);
    for (const int w : widths)
        moved.append(moved.last() + w);
    // Its captions and rules in the section move with its cells.
    moveOnEdges(section, edges, moved, save);
}

} // namespace

void TextFitter::fit(Section &section, double bandWidth, Restore &restore)
{
    const QList<Control *> controls = section.controls();
    Geometry &g = geometry(section, controls);
    // The section's arrangement (which texts share a line, a row, a baseline), read through a
    // constant view where the fit only reads it.
    const Geometry &arrangement = g;
    bool wrapped = false;
    QSet<const Control *> saved;
    const std::function<void(Control &)> saveOf = [&restore, &saved](Control &c) {
        if (!saved.contains(&c)) {
            saved.insert(&c);
            restore.m_saved.append({&c, c.left, c.width, c.font.size, c.text, c.wordWrap, c.canGrow});
        }
    };
    // The room each text keeps for the rules beside it, where its section stands as designed.
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (controls[i]->isText())
            setRoomBeside(*controls[i], arrangement.beside[i]);
    // A text designed smaller than the readable size prints at it, and fits from there.
    for (Control *c : controls)
        if (c->isText() && c->visible && !c->text.isEmpty() && !fixedPitch(*c)
            && c->font.size < kReadableSize) {
            saveOf(*c);
            c->font.size = kReadableSize;
        }
    // Most printings find every text whole in its box: they stop here.
    QList<int> work;
    bool grows = false;
    // The texts whose box is too short for their letters' marks between the rules above and
    // below it: each grows with its row, the section's rows kept level.
    QList<Control *> inkShort;
    // The rows set on one baseline whose texts changed: measured again together.
    QVarLengthArray<int, 4> levelAgain;
    // Each text's reach as fitted, measured again where its text or size changed since.
    const auto measureLevel = [&](int first) {
        const QList<int> &cells = arrangement.level[first];
        QVarLengthArray<Reach, 16> reaches;
        for (const int k : cells) {
            const Control &m = *controls[k];
            if (m.text.isEmpty())
                continue;
            if (arrangement.fitted[k].first != m.text || arrangement.fitted[k].second != m.font.size)
                inkHeight(m, &g.reach[k]);
            reaches.append(g.reach[k]);
        }
        const bool tooShort = detail::rowInkShortfall(reaches) > 0.5;
        for (const int k : cells)
            g.levelShort[k] = tooShort;
        return tooShort;
    };
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const Control &c = *controls[i];
        if (!c.isText() || !c.visible || c.text.isEmpty() || fixedPitch(c) || arrangement.underAnother[i]) {
            if (arrangement.underAnother[i] && c.isText() && c.visible && !c.text.isEmpty())
                work.append(int(i));
            continue;
        }
        std::pair<QString, double> &fitted = g.fitted[i];
        if (fitted.second == c.font.size && fitted.first == c.text) {
            grows = grows || arrangement.growsOver[i];
            if (arrangement.inkShort[i])
                inkShort.append(controls[i]);
            continue;
        }
        if (!arrangement.level[i].isEmpty() && !levelAgain.contains(arrangement.level[i].first()))
            levelAgain.append(arrangement.level[i].first());
        if (fitsBox(c, c.text)) {
            fitted = {c.text, c.font.size};
            g.growsOver[i] = c.canGrow && growsOverBelow(c, controls);
            // Its reach for its row comes from the same measure, and the page sets its lines by it.
            const bool level = !arrangement.level[i].isEmpty();
            g.lines[i] = {};
            g.inkShort[i] = (!c.canGrow || level)
                            && inkHeight(c, level ? &g.reach[i] : nullptr, &g.lines[i]) > c.height + 0.5
                            && !c.canGrow;
            grows = grows || arrangement.growsOver[i];
            if (arrangement.inkShort[i])
                inkShort.append(controls[i]);
            continue;
        }
        work.append(int(i));
    }
    // A row whose texts each fit but cannot move together, one's marks over it and another's
    // under it, grows as one too short for its own does.
    for (const int first : std::as_const(levelAgain))
        measureLevel(first);
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (arrangement.levelShort[i] && !controls[i]->canGrow && !controls[i]->text.isEmpty()
            && !inkShort.contains(controls[i]))
            inkShort.append(controls[i]);
    if (section.canGrow)
        for (Control *c : std::as_const(inkShort)) {
            saveOf(*c);
            c->canGrow = true;
            grows = true;
        }
    // A can-grow text that grows over what stands below it (its row's rule over the captions
    // under it) grows with its row, what stands below moved down.
    if (grows && section.canGrow && !section.levelRows) {
        restore.m_section = &section;
        restore.m_levelRows = section.levelRows;
        section.levelRows = true;
    }
    if (work.isEmpty())
        return;
    // The rows of cells whose texts are tables of lines (line i of each cell is row i) as the
    // section was formatted, before any of them wraps here.
    QList<bool> lines(controls.size(), false);
    for (qsizetype i = 0; i < controls.size(); ++i)
        lines[i] = controls[i]->text.contains(u'\n') || controls[i]->text.contains(u'\r');
    QSet<int> sharedRows;
    // The size each text printed at where it went smaller than designed or wrapped at the
    // smallest size: its row prints at it too.
    QList<std::pair<int, double>> smallerThanDesigned;
    const auto cellsOf = [&](qsizetype i) {
        QList<Control *> cells;
        for (const int k : g.row[i])
            cells.append(controls[k]);
        return cells;
    };
    for (const int i : std::as_const(work)) {
        Control &c = *controls[i];
        if (c.text.isEmpty())
            continue;
        bool fits = fitsBox(c, c.text);
        if (!fits && g.ownTable[i] && !sharedRows.contains(g.row[i].first())) {
            sharedRows.insert(g.row[i].first());
            shareRow(cellsOf(i), controls, saveOf);
            findRulesBeside(controls);
            fits = fitsBox(c, c.text);
        }
        if (fits && !arrangement.underAnother[i])
            continue;
        // The room on its line: from the nearest control on its left that prints something to
        // the nearest on its right, or the band's edges.
        double left = qMin(0.0, double(c.left)), right = qMax(bandWidth, double(c.left + c.width));
        bool leftIsControl = false, rightIsControl = false;
        for (const int j : g.line[i]) {
            const Control &o = *controls[j];
            if (!printsSomething(o))
                continue;
            const QRectF ob = boxOf(o);
            if (ob.left() < c.left) {
                const double edge = qMin(ob.right(), double(c.left));
                if (edge >= left) {
                    left = edge;
                    leftIsControl = true;
                }
            } else if (ob.left() > c.left && ob.left() <= right) {
                right = ob.left();
                rightIsControl = true;
            }
        }
        const auto save = [&] { saveOf(c); };
        // A text whose lines reach under its right neighbour ends where the neighbour starts; so
        // does one whose drawn right side would run through the neighbour (a subject's box the
        // list's columns widened over the "Konu :" beside it).
        if (c.left + c.width > right + 0.5
            && (inkSpan(c).second > right + 0.5 || c.border.right != LineStyle::None)) {
            save();
            c.width = qMax(1, int(std::floor(right)) - c.left);
            findRulesBeside(controls); // its rule moved, and its neighbours' room with it
        }
        if (fitsBox(c, c.text))
            continue;
        save();
        // Free room beside it first; a cell drawn round keeps its box, its table's lines meet.
        const bool drawnSides = c.border.left != LineStyle::None || c.border.right != LineStyle::None;
        if (!c.canGrow && !drawnSides) {
            double extra = widthNeeded(c, c.text) - c.width;
            double leftFree = qMax(0.0, c.left - (leftIsControl ? left + kFitGap : left));
            double rightFree = qMax(0.0, (rightIsControl ? right - kFitGap : right) - (c.left + c.width));
            double toLeft = 0, toRight = 0;
            const auto take = [&extra](double &free, double &to, double most) {
                const double d = qMax(0.0, std::min({extra, free, most}));
                to += d;
                free -= d;
                extra -= d;
            };
            if (extra > 0) {
                if (c.alignment == TextAlign::Center) {
                    const double both = std::min({extra / 2, leftFree, rightFree});
                    take(leftFree, toLeft, both);
                    take(rightFree, toRight, both);
                }
                if (c.alignment == TextAlign::Right) {
                    take(leftFree, toLeft, extra);
                    take(rightFree, toRight, extra);
                } else {
                    take(rightFree, toRight, extra);
                    take(leftFree, toLeft, extra);
                }
                const int newLeft = int(std::ceil(c.left - toLeft));
                const int newRight = int(std::floor(c.left + c.width + toRight));
                c.width = newRight - newLeft;
                c.left = newLeft;
                findRulesBeside(controls); // its rule moved, and its neighbours' room with it
                if (fitsBox(c, c.text))
                    continue;
            }
        }
        // Then smaller, down to the readable size.
        bool smaller = false;
        const double designed = c.font.size;
        while (c.font.size > kReadableSize && !smaller) {
            c.font.size = qMax(kReadableSize, std::floor(c.font.size * 4 - 1) / 4);
            smaller = fitsBox(c, c.text);
        }
        if (c.font.size < designed || !smaller)
            smallerThanDesigned.append({i, c.font.size});
        if (smaller)
            continue;
        // In a table of lines (line i of each cell its row i: two cells of it or more hold
        // lines, not a lone cell of two phone numbers beside a name), the rows.
        const bool lineRows =
            std::count_if(g.table[i].cbegin(), g.table[i].cend(), [&lines](int k) { return lines[k]; }) >= 2;
        // Rows of fixed height (a pre-printed form's, its section cannot grow): the text fits its
        // own row, over the lines its box holds, its end marked where even they do not hold it.
        if (!section.canGrow) {
            fitOwnRows(c, lineRows || lines[i]);
            continue;
        }
        // Then over more lines: in a table of lines, its lines broken as rows, the cells beside
        // it kept level with them.
        wrapped = true;
        if (lineRows) {
            QList<Control *> others;
            for (const int k : g.table[i])
                if (k != i)
                    others.append(controls[k]);
            for (Control *o : std::as_const(others)) {
                saveOf(*o);
                o->canGrow = true;
            }
            wrapRows(c, others);
        } else if (longestWordNeed(c, c.text) > c.width) {
            // A word longer than its line is broken within it; the rest wraps at its blanks.
            c.text = wrappedLines(c, c.text).join(u'\n');
        }
        c.wordWrap = true;
        c.canGrow = true;
    }
    // A row is one row: a list's line prints at one size, the size its smallest text took to fit
    // (a class at 6.75 pt beside its figures at 6.75, not at 7.75), never below kReadableSize.
    // Every cell of a row of cells on the line of a text that went smaller prints at that size at
    // most, where the line holds a figure.
    if (section.report() && &section == section.report()->Detail)
        for (const auto &[i, size] : std::as_const(smallerThanDesigned)) {
            if (g.row[i].isEmpty())
                continue;
            const QRectF box = boxOf(*controls[i]);
            QList<Control *> line;
            bool figures = false;
            for (qsizetype j = 0; j < controls.size(); ++j) {
                Control &o = *controls[j];
                const QRectF ob = boxOf(o);
                if (g.row[j].isEmpty() || o.text.isEmpty()
                    || qMin(ob.bottom(), box.bottom()) - qMax(ob.top(), box.top()) <= 0.5)
                    continue;
                line.append(&o);
                figures = figures || isFigure(o.text.trimmed());
            }
            if (!figures)
                continue;
            for (Control *o : std::as_const(line))
                if (o->font.size > size) {
                    saveOf(*o);
                    o->font.size = size;
                }
        }
    // A text fitted here whose box is too short for its letters' marks between the rules above
    // and below it grows with its row, as one that fitted at once does.
    if (section.canGrow)
        for (const int i : std::as_const(work)) {
            Control &c = *controls[i];
            if (!c.canGrow && !c.text.isEmpty()
                && (inkHeight(c) > c.height + 0.5
                    || (!arrangement.level[i].isEmpty() && measureLevel(arrangement.level[i].first())))) {
                saveOf(c);
                c.canGrow = true;
                wrapped = true;
            }
        }
    if (wrapped && restore.m_section != &section) {
        restore.m_section = &section;
        restore.m_levelRows = section.levelRows;
        section.levelRows = true;
    }
}

TextFitter::FittedLines TextFitter::linesAsFitted(const Section &section) const
{
    FittedLines out;
    const auto g = m_geometry.constFind(&section);
    if (g != m_geometry.constEnd())
        out.m_geometry = &*g;
    return out;
}

const SetLines *TextFitter::FittedLines::of(qsizetype index, const Control &control) const
{
    const Geometry *g = m_geometry;
    if (!g || index >= g->lines.size() || g->lines[index].height <= 0)
        return nullptr;
    // Measured at the text the control holds still (a fit that wraps or shrinks it, or its row,
    // gives it another).
    const auto &[text, size] = g->fitted[index];
    return size == control.font.size && text == control.text ? &g->lines[index] : nullptr;
}

double TextFitter::rowInkHeight(const Section &section, qsizetype index) const
{
    const auto g = m_geometry.constFind(&section);
    // Only a row its fit found too short asks more than each of its texts.
    if (g == m_geometry.constEnd() || index >= g->levelShort.size() || !g->levelShort[index])
        return 0;
    const QList<Control *> controls = section.controls();
    QVarLengthArray<Reach, 16> reaches;
    Reach own{-1e9, 1e9};
    double ownInBox = 1e9;
    for (const int k : g->level[index]) {
        Reach r;
        SetLines lines;
        if (inkHeight(*controls[k], &r, &lines) > 0) {
            reaches.append(r);
            if (k == index) {
                own = r;
                const Control &c = *controls[k];
                ownInBox = roomInBox(c.border, c.verticalAlignment, lines, c.height);
            }
        }
    }
    return detail::rowInkHeight(controls[index]->height, own, ownInBox, reaches);
}

} // namespace ReportFit
