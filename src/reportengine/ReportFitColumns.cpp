// The column sharing of ReportFit (ReportFit.h): where designed controls stand, put back when
// the run ends (DesignedPlaces), a list's columns sharing its line by their texts (shareColumns)
// and a line that cannot hold them laid over two lines (overTwoLines).

#include "reportengine/Report.h"
#include "reportengine/ReportControl.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportFitDetail.h"
#include "reportengine/ReportFonts.h"
#include "reportengine/ReportSection.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ReportFit {

using namespace detail;

DesignedPlaces::~DesignedPlaces()
{
    for (auto it = m_places.crbegin(); it != m_places.crend(); ++it) {
        it->control->left = it->left;
        it->control->top = it->top;
        it->control->width = it->width;
        it->control->height = it->height;
    }
    for (auto it = m_heights.crbegin(); it != m_heights.crend(); ++it)
        it->first->height = it->second;
}

void DesignedPlaces::keep(Control &c)
{
    for (const Place &p : std::as_const(m_places))
        if (p.control == &c)
            return;
    m_places.append({&c, c.left, c.top, c.width, c.height});
}

void DesignedPlaces::keep(Section &section)
{
    for (const auto &[s, h] : std::as_const(m_heights))
        if (s == &section)
            return;
    m_heights.append(std::pair(&section, section.height));
}

namespace detail {

// The width a text asks of its column: what it takes where it fits; else, where it may wrap
// and grow, its longest word whole, else its lines whole.
double columnNeed(const Control &c, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const double need = widthNeeded(c, text);
    if (fitsBox(c, text))
        return qMin(need, double(c.width));
    if (!c.wordWrap)
        return need;
    const double word = longestWordNeed(c, text);
    if (c.canGrow)
        return word;
    // A box of fixed height: the narrowest width at which its lines stand within it.
    Control probe = c;
    probe.width = int(std::ceil(need));
    if (!fitsBox(probe, text))
        return need;
    double lo = word, hi = need;
    while (hi - lo > 10) {
        probe.width = int(std::ceil((lo + hi) / 2));
        (fitsBox(probe, text) ? hi : lo) = probe.width;
    }
    return std::ceil(hi);
}

} // namespace detail

namespace {

// The pairs of the report's detail cells (Report::mayStack) that stand one over the other now,
// each the upper's: where the line is laid over two lines, a pair is one cell of its row, as tall
// as the two.
QHash<const Control *, const Control *> stackedPairs(const Report &report)
{
    QHash<const Control *, const Control *> out;
    for (const auto &[upper, lower] : report.stackable())
        if (upper->section() == report.Detail && lower->left == upper->left && lower->width == upper->width
            && lower->top == upper->top + upper->height)
            out.insert(upper, lower);
    return out;
}

// What share measures of the line without moving anything: whether it holds whole the figures
// the report knows it will print, at the smallest size a report prints where it must
// (lineHoldsFigures), and those figures with the longest words of its told names and of its
// captions at that size beside them (lineHoldsWhole).
struct Held
{
    bool figures = true;
    bool whole = true;
};

// shareColumns; where `held` is given, the columns are only measured, nothing moved.
DesignedPlaces share(Report &report, Held *held)
{
    DesignedPlaces places;
    Section *detail = report.Detail;
    QList<Control *> all;
    // Each text's room for the rules beside it, as its section stands now: a column needs its
    // texts' widths and that room.
    for (Section *s : report.sections()) {
        findRulesBeside(s->controls());
        all += s->controls();
    }
    // The detail's rows of cells, as the layout finds them, a stacked pair as one cell; the edges
    // of all of them make the list's columns.
    const QHash<const Control *, const Control *> stacked = stackedPairs(report);
    QSet<const Control *> under;
    for (const Control *lower : stacked)
        under.insert(lower);
    const auto slot = [&stacked](const Control *c) {
        const Control *lower = stacked.value(c);
        return std::pair(c->top, c->height + (lower ? lower->height : 0));
    };
    QList<Control *> texts;
    for (Control *c : detail->controls())
        if (c->isText() && c->visible && !fixedPitch(*c) && !under.contains(c))
            texts.append(c);
    std::sort(texts.begin(), texts.end(), [&slot](const Control *x, const Control *y) {
        return std::tuple(slot(x), x->left) < std::tuple(slot(y), y->left);
    });
    QList<int> edges;
    const auto edgeAt = [&edges](int x) {
        for (qsizetype k = 0; k < edges.size(); ++k)
            if (std::abs(edges[k] - x) <= 1)
                return int(k);
        return -1;
    };
    for (qsizetype a = 0; a < texts.size();) {
        qsizetype b = a + 1;
        while (b < texts.size() && slot(texts[b]) == slot(texts[b - 1])
               && std::abs(texts[b]->left - texts[b - 1]->left - texts[b - 1]->width) <= 1)
            ++b;
        if (b - a >= 2) {
            for (qsizetype k = a; k < b; ++k)
                for (const int x : {texts[k]->left, texts[k]->left + texts[k]->width})
                    if (edgeAt(x) < 0)
                        edges.append(x);
        }
        a = b;
    }
    if (edges.size() < 3)
        return places;
    // A cell of the line that stands beside its rows, not abutting (the total net after the
    // subjects' cells, a gap before the scores): its other edge makes its column too, so its
    // texts ask for their room as every other column's.
    const auto withinCell = [&](int x) {
        return std::any_of(texts.cbegin(), texts.cend(), [&](const Control *o) {
            return o->left + 1 < x && x < o->left + o->width - 1 && edgeAt(o->left) >= 0
                   && edgeAt(o->left + o->width) >= 0;
        });
    };
    QList<int> beside;
    for (const Control *c : std::as_const(texts)) {
        const int a = c->left, b = c->left + c->width;
        if (edgeAt(a) >= 0 && edgeAt(b) < 0 && !withinCell(b))
            beside.append(b);
        else if (edgeAt(b) >= 0 && edgeAt(a) < 0 && !withinCell(a))
            beside.append(a);
    }
    for (const int x : std::as_const(beside))
        if (edgeAt(x) < 0)
            edges.append(x);
    std::sort(edges.begin(), edges.end());
    // Each column's texts: the detail cell's (those the report knows it will print too) and
    // those of other sections over or under it; a text over several columns asks the rest of its
    // need of the last of them. `words`: a text of several words asks only for its longest, as
    // where the line cannot hold every text whole it wraps at its blanks.
    // `figures`, `wholeWords`: what each column cannot do without however narrow the line: its
    // widest figure (a figure never breaks) and its longest word. `smallFigures`: its widest
    // figure at the smallest size a report prints, the least a figure can take whole. `told`:
    // whether the texts the report knows count.
    // `smallWords`: the longest word of the texts the report tells it will print, at the
    // smallest size a report prints: the least a name takes whole (a class is never broken
    // within its word while the line has room for it so).
    // `smallCaptions`: its captions' longest word at that size, the least they take whole.
    // The texts the report tells are read once per share (a grid-walk report reads them from a
    // whole column of its grid), however often the line is measured.
    QHash<const Control *, QStringList> toldTexts;
    const auto knownTexts = [&](const Control &c) -> const QStringList & {
        auto it = toldTexts.find(&c);
        if (it == toldTexts.end())
            it = toldTexts.insert(&c, report.knownTexts(c));
        return *it;
    };
    bool told = true;
    QList<double> smallCaptions;
    const auto sharesFor = [&](bool words, QList<double> *figures = nullptr,
                               QList<double> *wholeWords = nullptr, QList<double> *captionWords = nullptr,
                               QList<double> *smallFigures = nullptr, QList<double> *smallWords = nullptr) {
        QList<ColumnShare> shares;
        for (qsizetype k = 0; k + 1 < edges.size(); ++k)
            shares.append({double(edges[k + 1] - edges[k]), 0});
        if (figures)
            *figures = QList<double>(shares.size(), 0.0);
        if (smallFigures)
            *smallFigures = QList<double>(shares.size(), 0.0);
        if (wholeWords)
            *wholeWords = QList<double>(shares.size(), 0.0);
        if (captionWords)
            *captionWords = QList<double>(shares.size(), 0.0);
        if (smallWords)
            *smallWords = QList<double>(shares.size(), 0.0);
        smallCaptions = QList<double>(shares.size(), 0.0);
        const auto atReadable = [](const Control &designed) {
            // A text designed under the readable size asks what it needs at that size.
            Control c = designed;
            c.font.size = qMax(c.font.size, kReadableSize);
            return c;
        };
        const auto need = [words](const Control &c, const QString &t) {
            const double whole = columnNeed(c, t);
            return words && t.contains(u' ') ? qMin(whole, longestWordNeed(c, t)) : whole;
        };
        // The width its longest word takes whole, measured as widthNeeded measures a text.
        const auto wordNeed = [](const Control &c, const QString &t) {
            double w = 0;
            for (const QString &line : plainLines(t).split(u'\n'))
                for (const QString &word : line.split(u' ', Qt::SkipEmptyParts))
                    w = qMax(w, widthNeeded(c, word));
            return w;
        };
        const auto figureNeed = [](const Control &c, const QString &t) {
            const QStringList lines = plainLines(t).split(u'\n', Qt::SkipEmptyParts);
            const bool figure = !lines.isEmpty()
                                && std::all_of(lines.cbegin(), lines.cend(),
                                               [](const QString &l) { return isFigure(l.trimmed()); });
            return figure ? widthNeeded(c, t) : 0.0;
        };
        QList<std::tuple<int, int, double>> spans;
        for (const Control *o : std::as_const(all)) {
            if (!o->isText() || !o->visible || fixedPitch(*o))
                continue;
            const int a = edgeAt(o->left), b = edgeAt(o->left + o->width);
            if (a < 0 || b <= a)
                continue;
            const Control c = atReadable(*o);
            Control smallest = c;
            smallest.font.size = kReadableSize;
            QStringList texts{o->text};
            if (o->section() == detail && told)
                texts += knownTexts(*o);
            double n = 0;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const QString &t = texts[i];
                n = qMax(n, need(c, t));
                if (b == a + 1 && figures)
                    (*figures)[a] = qMax((*figures)[a], figureNeed(c, t));
                if (b == a + 1 && smallFigures)
                    (*smallFigures)[a] = qMax((*smallFigures)[a], figureNeed(smallest, t));
                if (b == a + 1 && wholeWords && !t.isEmpty())
                    (*wholeWords)[a] = qMax((*wholeWords)[a], wordNeed(c, t));
                if (b == a + 1 && captionWords && !t.isEmpty() && o->section() != detail)
                    (*captionWords)[a] = qMax((*captionWords)[a], wordNeed(c, t));
                if (b == a + 1 && !t.isEmpty() && o->section() != detail)
                    smallCaptions[a] = qMax(smallCaptions[a], wordNeed(smallest, t));
                // The names a list tells it will print (a class, a student's name).
                if (b == a + 1 && smallWords && i > 0 && !t.isEmpty())
                    (*smallWords)[a] = qMax((*smallWords)[a], wordNeed(smallest, t));
            }
            if (b == a + 1)
                shares[a].need = qMax(shares[a].need, n);
            else
                spans.append({a, b, n});
        }
        for (const auto &[a, b, n] : std::as_const(spans)) {
            // Short only of what the columns under it were given.
            double before = 0;
            for (int k = a; k < b - 1; ++k)
                before += shares[k].designed;
            if (n > before + shares[b - 1].designed)
                shares[b - 1].need = qMax(shares[b - 1].need, n - before);
        }
        return shares;
    };
    const auto total = [](const QList<ColumnShare> &shares) {
        double needs = 0;
        for (const ColumnShare &c : shares)
            needs += c.need;
        return needs;
    };
    // The room the page leaves free right of the list: up to the band's edge, or a gap before
    // the nearest control that stands beyond the list's last edge.
    double free = bandWidth(report) - edges.last();
    for (const Control *o : std::as_const(all)) {
        const int left = qMin(o->left, o->left + o->width);
        if (o->visible && left > edges.last() + 1)
            free = qMin(free, double(left - edges.last() - TextFitter::kFitGap));
    }
    free = qMax(0.0, free);
    double room = edges.last() - edges.first();
    const auto isShort = [](const QList<ColumnShare> &shares) {
        return std::any_of(shares.cbegin(), shares.cend(),
                           [](const ColumnShare &c) { return c.need > c.designed + 0.5; });
    };
    QList<ColumnShare> shares = sharesFor(false);
    if (!isShort(shares))
        return places;
    // Where the columns need more than the line, the list takes the page's free room beside it
    // first, as much as they fall short; what they need beyond that comes from the columns that
    // have more than their texts need (shareWidths), then from their texts' sizes and blanks.
    const auto widened = [&] {
        room = edges.last() - edges.first();
        room += qMin(free, qMax(0.0, total(shares) - room));
    };
    widened();
    QList<double> figures, wholeWords, captionWords, smallFigures, smallWords;
    if (total(shares) > room) {
        shares = sharesFor(true, &figures, &wholeWords, &captionWords, &smallFigures, &smallWords);
        double least = 0, whole = 0;
        for (qsizetype k = 0; k < shares.size(); ++k) {
            least += qMin(smallFigures[k], shares[k].need);
            whole += qMin(std::max({smallFigures[k], smallWords[k], smallCaptions[k]}), shares[k].need);
        }
        if (held) {
            held->figures = least <= room;
            held->whole = whole <= room;
            return places;
        }
        if (least > room) {
            // The line cannot hold the figures the report knows it will print even at the
            // smallest size: they break wherever it is shared, so it is shared by its own texts
            // alone, and no column is widened, nor a name narrowed, for figures that break.
            told = false;
            shares = sharesFor(false);
            if (!isShort(shares))
                return places;
            widened();
            if (total(shares) > room)
                shares = sharesFor(true, &figures, &wholeWords, &captionWords, &smallFigures, &smallWords);
        }
    }
    if (held)
        return places;
    if (total(shares) > room) {
        // The line cannot hold every text even so: each column takes its need up to one width,
        // the same for all, that fills the line; so the narrow columns ("Krm", a rank) hold
        // theirs whole and only the widest print smaller or wrap. A column never goes below
        // its widest figure, which would break (where the line cannot hold the figures at their
        // own size, at the smallest size a report prints: they print smaller, whole), nor, where
        // the line holds them, below its texts' longest word at that size, its captions' longest
        // word and its texts' longest word: the room for them is taken from the widest columns
        // first.
        const auto filled = [&](const QList<double> &atLeast, double cap) {
            double sum = 0;
            for (qsizetype k = 0; k < shares.size(); ++k)
                sum += qMax(qMin(atLeast[k], shares[k].need), qMin(shares[k].need, cap));
            return sum;
        };
        // Then, narrowest first while the line holds them: its captions' longest word, the
        // longest word of the names the report tells at the smallest size a report prints (a
        // class is broken only at its blanks: it prints smaller, whole) and its texts' longest
        // word at their own size.
        const auto withWords = [&](QList<double> least) {
            for (const QList<double> *words : {&captionWords, &smallWords, &wholeWords}) {
                QList<qsizetype> order;
                for (qsizetype k = 0; k < shares.size(); ++k)
                    if (words->value(k) > least[k])
                        order.append(k);
                std::stable_sort(order.begin(), order.end(),
                                 [words](qsizetype a, qsizetype b) { return words->at(a) < words->at(b); });
                for (const qsizetype k : std::as_const(order)) {
                    const double before = least[k];
                    least[k] = words->at(k);
                    if (filled(least, 0) > room) {
                        least[k] = before;
                        break;
                    }
                }
            }
            return least;
        };
        const auto namesWhole = [&](const QList<double> &least) {
            for (qsizetype k = 0; k < shares.size(); ++k)
                if (qMin(smallWords[k], shares[k].need) > least[k] + 0.5)
                    return false;
            return true;
        };
        const bool ownSize = filled(figures, 0) <= room;
        const bool smallest = filled(smallFigures, 0) <= room;
        QList<double> least = withWords(ownSize    ? figures
                                        : smallest ? smallFigures
                                                   : QList<double>(shares.size(), 0.0));
        // Figures whole at their own size do not break a name: where a name would break beside
        // them and holds whole beside them at the smallest size, they print at that size too (the
        // LYS first-versus-rest list broke its class beside its fourteen scores at 7 pt).
        if (ownSize && smallest && !namesWhole(least)) {
            const QList<double> smaller = withWords(smallFigures);
            if (namesWhole(smaller))
                least = smaller;
        }
        double lo = 0, hi = 0;
        for (const ColumnShare &c : std::as_const(shares))
            hi = qMax(hi, c.need);
        while (hi - lo > 0.5) {
            const double cap = (lo + hi) / 2;
            (filled(least, cap) > room ? hi : lo) = cap;
        }
        // The width itself: what the line has left for the columns it cuts, shared alike.
        double rest = room;
        int cut = 0;
        for (qsizetype k = 0; k < shares.size(); ++k) {
            if (shares[k].need > lo && least[k] < lo)
                ++cut;
            else
                rest -= qMax(qMin(least[k], shares[k].need), qMin(shares[k].need, lo));
        }
        // In whole twips, the odd ones to the first columns cut, so that no column is rounded
        // below what it was given.
        const double cap = cut > 0 ? std::floor(rest / cut) : lo;
        int spare = cut > 0 ? int(std::lround(rest - cap * cut)) : 0;
        for (qsizetype k = 0; k < shares.size(); ++k) {
            ColumnShare &c = shares[k];
            const bool cutHere = c.need > lo && least[k] < lo;
            c.need = qMax(qMin(least[k], c.need), qMin(c.need, cap));
            if (cutHere && spare > 0) {
                c.need += 1;
                --spare;
            }
            c.designed = c.need;
        }
    }
    const QList<int> widths = shareWidths(room, shares);
    QList<int> moved{edges.first()};
    for (const int w : widths)
        moved.append(moved.last() + w);
    moveOnEdges(all, edges, moved, [&places](Control &c) { places.keep(c); });
    return places;
}

} // namespace

DesignedPlaces shareColumns(Report &report)
{
    return share(report, nullptr);
}

bool lineHoldsFigures(Report &report)
{
    Held held;
    share(report, &held);
    return held.figures;
}

bool lineHoldsWhole(Report &report)
{
    Held held;
    share(report, &held);
    return held.whole;
}

DesignedPlaces overTwoLines(Report &report)
{
    DesignedPlaces places;
    Section &detail = *report.Detail;
    QList<std::pair<Control *, Control *>> pairs;
    for (const auto &[upper, lower] : report.stackable())
        if (upper->visible && lower->visible && upper->section() == &detail && lower->section() == &detail)
            pairs.append(std::pair(upper, lower));
    if (pairs.isEmpty() || lineHoldsWhole(report))
        return places;
    // Whether a box `height` tall holds two lines of the text at its size.
    const auto holdsTwo = [](const Control &c, int height) {
        ReportFont font = c.font;
        font.size = qMax(font.size, kReadableSize);
        return 2 * ReportFonts::metrics(font).height() <= height + 0.5;
    };
    // Each pair's captions (the texts of other sections standing exactly over its cells, of one
    // top and height), found before anything moves.
    struct Captions
    {
        Control *upper, *lower;
    };
    QList<Captions> captions;
    QSet<const Control *> found;
    const auto over = [](const Control &o, const Control &c) {
        return std::abs(o.left - c.left) <= 1 && std::abs(o.left + o.width - c.left - c.width) <= 1;
    };
    for (const auto &[upper, lower] : std::as_const(pairs))
        for (Section *s : report.sections()) {
            if (s == &detail)
                continue;
            for (Control *a : s->controls())
                if (a->isText() && a->visible && over(*a, *upper))
                    for (Control *b : s->controls())
                        if (b->isText() && b->visible && over(*b, *lower) && b->top == a->top
                            && b->height == a->height && !found.contains(a)) {
                            found.insert(a);
                            captions.append(Captions{a, b});
                        }
        }
    // Two lines within the pair's own cell where it holds them; else every line of the row twice
    // as tall, each pair's cell split in its two.
    const bool halves = std::all_of(pairs.cbegin(), pairs.cend(), [&](const auto &p) {
        return holdsTwo(*p.first, p.first->height) && holdsTwo(*p.second, p.first->height);
    });
    if (!halves) {
        places.keep(detail);
        detail.height *= 2;
        for (Control *c : detail.controls()) {
            places.keep(*c);
            c->top *= 2;
            c->height *= 2;
        }
    }
    // A caption's box that does not hold two lines: the room for the lower under it is opened in
    // its section, what stands below moved down and what stands across the cut or ends on it (the
    // captions beside the pair's) made taller.
    QHash<Section *, QHash<int, int>> openings;
    QSet<const Control *> paired;
    for (const Captions &c : std::as_const(captions))
        paired << c.upper << c.lower;
    for (const Captions &c : std::as_const(captions))
        if (!holdsTwo(*c.upper, c.upper->height) || !holdsTwo(*c.lower, c.upper->height)) {
            int &room = openings[c.upper->section()][c.upper->top + c.upper->height];
            room = qMax(room, c.upper->height);
        }
    for (auto s = openings.cbegin(); s != openings.cend(); ++s) {
        Section &section = *s.key();
        QList<int> cuts = s.value().keys();
        std::sort(cuts.begin(), cuts.end(), std::greater<>());
        for (const int cut : std::as_const(cuts)) {
            const int room = s.value().value(cut);
            places.keep(section);
            section.height += room;
            for (Control *c : section.controls()) {
                if (c->top >= cut) {
                    places.keep(*c);
                    c->top += room;
                } else if (c->top + c->height >= cut && !paired.contains(c)) {
                    places.keep(*c);
                    c->height += room;
                }
            }
        }
    }
    const auto stack = [&places](Control &upper, Control &lower, bool split) {
        places.keep(upper);
        places.keep(lower);
        const int width = lower.left + lower.width - upper.left;
        const int height = split ? upper.height / 2 : upper.height;
        lower.left = upper.left;
        lower.top = upper.top + height;
        lower.width = width;
        lower.height = split ? upper.height - height : upper.height;
        upper.width = width;
        upper.height = height;
    };
    for (const Captions &c : std::as_const(captions))
        stack(*c.upper, *c.lower, holdsTwo(*c.upper, c.upper->height) && holdsTwo(*c.lower, c.upper->height));
    for (const auto &[upper, lower] : std::as_const(pairs))
        stack(*upper, *lower, true);
    return places;
}

} // namespace ReportFit
