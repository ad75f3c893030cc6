#pragma once

// Where a text goes within its place on the page and how every text of a report prints whole:
// the room a text has, the width it needs, how the columns of a list or a table share their
// width by their texts, and the rule the layout applies to every text (TextFitter).

#include "reportengine/PageModel.h"
#include "reportengine/ReportFonts.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <utility>

class Control;
class Report;
class Section;

namespace ReportFit {

// The smallest size a text of any report prints at (points): a text that does not fit its box
// at its designed size takes free room beside it first, then prints smaller down to this size,
// and only then wraps (TextFitter).
inline constexpr double kReadableSize = 6;

// The room between a rule's ink and a text beside it (twips): a text keeps from each rule drawn
// on its sides (its own border, a neighbouring cell's, a line, a box's side) the part of the
// rule's drawn width inside its box and this much more, so a figure's last digit never stands
// under the rule that ends its cell. A text stands 15 twips from a hairline's middle and 30 from
// a thick rule's: a list's cell between its own rule and its neighbour's keeps 30 in all, as it
// did when only its own rule was counted, at 30, so the lists designed for that still hold their
// texts.
inline constexpr double kRuleClearance = 7.5;

// A text with its line breaks as "\n" alone, as the page holds it and the fit measures it.
QString plainLines(const QString &text);

// The width a rule is drawn at (twips): a thick border three times its weight.
inline double ruleWidth(LineStyle style, double weight)
{
    return style == LineStyle::None ? 0 : style == LineStyle::Thick ? 3 * weight : weight;
}

// Finds the room each text among a section's controls keeps for the rules the others draw on its
// edges (Borders::besideLeft, besideRight, besideTop, besideBottom): a neighbouring cell's drawn
// side on its edge, a line or a box's side standing there, over some of its length. The layout's
// fit finds them for every printing (a row grows where its letters' marks need the room: the
// section's rows kept level); the column sharing before it measures by them too.
void findRulesBeside(const QList<Control *> &controls);

// Finds, on a finished page, the room each text keeps for the rules drawn on its top and bottom
// edges by whatever stands there on the page (the row above's bottom rule, a caption's, a line, a
// box's side): what findRulesBeside finds within a section, over the sections placed one under
// another. `restyle` is given each text whose room changes and its borders with the room found.
void findRulesAboveBelow(QList<PageItem> &items,
                         const std::function<void(PageItem &, const Borders &)> &restyle);

namespace detail {
// A straight rule drawn on the page (a cell's drawn side, a line, a box's side): upright or
// level, where it stands (`at`: its x, or its y) and the span it runs over, half the width it is
// drawn at, and whose it is.
struct Rule
{
    const void *owner;
    double at, from, to, half;
};

// The level rules a page item draws: a level line, a box's top and bottom sides, a text's drawn
// top and bottom sides, each owned by the item; two at most, kept without a list of their own.
struct LevelRules
{
    Rule rules[2];
    int count = 0;
    const Rule *begin() const { return rules; }
    const Rule *end() const { return rules + count; }
};
LevelRules levelRulesOf(const PageItem &item);
// A text's lines as the page sets them in a room `width` across, wrapped or not: their block's
// height (0: not measured), and how far their letters' ink reaches above the block's first
// baseline and below its last (the letters of all its lines where it takes several).
struct SetLines
{
    double height = 0;
    ReportFonts::Ink ink;
    double width = 0;
    bool wordWrap = false;
};
} // namespace detail

// Sets the lines of every text of a finished page level with its row's (PageItem::linesDown): the
// texts printed on one line by their design, whatever boxes hold them (detail::onOneLine: of one
// font's height, their first lines' baselines less than a third of a line apart: a list's line, a
// student's tall cells' first line with the one-line subject cells beside it, a card's topic row,
// a header's row of captions), stand on one baseline, the one most of them stand on by design; they
// move down together from there as far as the one whose letters' marks need most room under the
// rule above ("ŞÂHİN" beside "5" and "110.428"), or up as far as one needs over the rule below,
// within what every one of them allows; every letter's ink clear of the rules on its top and
// bottom edges (findRulesAboveBelow's rooms). A row whose texts cannot all keep that room at one
// move grew for it when its section was fitted.
// `measured`: the lines of texts of the page as their sections' fit measured them (by the text's
// index among `items`, in order; TextFitter::linesAsFitted), so that they are not measured again;
// a measure taken in a room of another width, or wrapped otherwise, is taken again.
void levelRows(QList<PageItem> &items, const QList<std::pair<int, detail::SetLines>> &measured = {});

// The heights the texts of a printed section (its items, from its top; `measured` their lines as
// its fit measured them, as levelRows takes them) need where the page places it under `above`,
// the level rules standing about its top edge there (y from the section's top): the fit measured
// the texts on its top edge under the rule of the row printed before them as their own bottom
// rule draws it, where the row before may have drawn a wider one (a question's total line
// closed by a thick rule over the next question's first line) or the captions stand over them.
// Each text whose letters, moved with its row onto one baseline (levelRows), would not keep
// their room from a wider rule, with the height in whole twips it needs for it, as the fit grows
// it (its own lines' ink, and its row's: TextFitter::rowInkHeight); none where the fit's measure
// holds.
QList<std::pair<int, double>> heightsUnder(const QList<PageItem> &items,
                                           const QList<std::pair<int, detail::SetLines>> &measured,
                                           std::span<const detail::Rule> above);

// The rule every text of every report prints by, applied by the layout to each section just
// before it is measured (fit): a text never runs past its box nor into a neighbour's.
// - A text designed smaller than kReadableSize prints at kReadableSize, and the rest of the rule
//   fits it from there (shareColumns asks its column's need at that size too).
// - A text whose lines reach under the next control that prints something on its line (a text
//   not empty, a drawn line or box, a picture) ends where that control starts: the left of two
//   overlapping texts gives way.
// - A text that does not fit its box at its size (every line within the width, broken at blanks
//   where it wraps; all lines within the height unless it can grow) takes the free room beside
//   it, up to the next control that prints something on its line (keeping kFitGap from it) or
//   the band's edge: a centred text on both sides alike, a left-aligned one to its right first,
//   a right-aligned one to its left first.
// - Where that is not enough it prints smaller, down to kReadableSize.
// - Where even that does not fit it wraps (a word longer than its line broken within it; a
//   figure such as "39.00" or "8/1" only where its column could not be given its width) and can grow; the
//   section's rows are kept level (Section::levelRows) so its cells grow together.
// - A can-grow text that fits across but would grow over a control printing below it grows with
//   its row instead (Section::levelRows), what stands below moved down.
// - A row is one row: in the detail, where a text of a row of cells went smaller than designed or
//   wrapped at kReadableSize, every cell on its line prints at that size at most, where the line
//   holds a figure (a class and its figures at one size).
// - A section that cannot grow has rows of fixed height (a pre-printed form's): there a text fits
//   its own row instead, never growing out of it: over the lines its box holds, the last ended
//   with "…" where more is left; a row of a table of lines ends with "…" at its room. A figure is
//   never shortened.
// A table of its own (a row of cells that abut, which no other section's cells stand over: a
// card's topic table) first shares its width among its cells by their texts (shareWidths) when one
// of them does not fit. A text of a table of lines (texts of one top and height side by side,
// abutting or a small gap apart, two of them or more holding lines: line i of each is row i) that wraps
// breaks its lines as wrapRows does, the cells beside it given a blank line for each line it
// gained, so every row's texts stay on their row.
// What it changes lasts for that one printing of the section: the fit puts the design back when
// it goes (Restore), so the next record starts from the design again.
// The room a text keeps on each side of its box for the rules others draw there (twips).
struct RoomBeside
{
    double left = 0, right = 0, top = 0, bottom = 0;
};

namespace detail {
// How far a text's lines may move down (up where negative) from where its alignment sets them in
// its box, so that their letters' ink keeps clear of the rules on its top and bottom edges: at
// least `least`, at most `most`. The texts of a row move together, within every one's reach.
struct Reach
{
    double least = 0, most = 0;
};
} // namespace detail

class TextFitter
{
public:
    class Restore
    {
    public:
        Restore() = default;
        Restore(const Restore &) = delete;
        Restore &operator=(const Restore &) = delete;
        ~Restore();

    private:
        friend class TextFitter;
        struct Saved
        {
            Control *control;
            int left, width;
            double size;
            QString text;
            bool wordWrap, canGrow;
        };
        Section *m_section = nullptr;
        bool m_levelRows = false;
        QList<Saved> m_saved;
    };

    // The gap a widened text keeps from the control beside it (twips).
    static constexpr int kFitGap = 60;

    void fit(Section &section, double bandWidth, Restore &restore);

    // The height the section's control at `index` needs, as fitted last, so that the letters of
    // the texts printed on one line with it (detail::onOneLine: its row's cells, a tall cell's
    // first line and the one-line cells beside it), moved together onto one baseline
    // (levelRows), keep clear of the rules over and under them: one text's marks over it and
    // another's under it ("İLKNUR" beside "ŞEN") ask their rooms at once; 0 where it stands on no
    // such line or its texts each ask as much.
    double rowInkHeight(const Section &section, qsizetype index) const;

private:
    struct Geometry;

public:
    // The lines of the texts of a section as its fit measured them last for the rules over and
    // under them: the page sets their rows by the same measure (levelRows) instead of taking it
    // again.
    class FittedLines
    {
    public:
        // The lines of `control`, the section's control at `index`, where the fit measured them
        // at the text and size it holds now (its width the page compares); nullptr elsewhere.
        const detail::SetLines *of(qsizetype index, const Control &control) const;

    private:
        friend class TextFitter;
        const Geometry *m_geometry = nullptr;
    };
    FittedLines linesAsFitted(const Section &section) const;

private:
    // Which controls share a line with each text of a section, found once per arrangement of
    // its controls.
    struct Geometry
    {
        size_t signature = 0;
        QList<QList<int>> line;   // per control: the others on its line, save those around it
        QList<bool> underAnother; // per control: its box reaches into one of them
        // Per text control: the cells of its row (texts of one top and height that abut, left
        // to right), when it stands in one; and whether the row is a table of its own, no cell
        // of it standing over or under a cell of another section (a card's topic table, not a
        // list's line under its captions).
        QList<QList<int>> row;
        QList<bool> ownTable;
        // Per text control: the texts of one top and height that stand beside it on its line,
        // each within kFitGap of the one before, itself among them (left to right): where two of
        // them or more hold lines, line i of each is row i of one table (a card's topic names and
        // their figures), abutting or not.
        QList<QList<int>> table;
        // Per control: the text and size it last printed whole in its box at, so that a label
        // or a repeated value is measured once.
        QList<std::pair<QString, double>> fitted;
        // Per control: at that text and size, a can-grow text grows over a control below it.
        QList<bool> growsOver;
        // Per control: at that text and size, its box is too short for its letters' ink between
        // the rules above and below it.
        QList<bool> inkShort;
        // Per text control: the room it keeps for the rules the others draw on its edges.
        QList<RoomBeside> beside;
        // Per text control: the ruled texts whose first lines stand on one baseline by their
        // design (detail::seatOf), whatever their boxes' heights, which the page sets on one
        // baseline, itself among them, where two or more; and, at their texts as fitted last,
        // whether their boxes are too short for them to move together.
        QList<QList<int>> level;
        QList<bool> levelShort;
        QList<detail::Reach> reach; // per text of such a row: its reach at its text as fitted
        // Per text control: its lines at its text as fitted, where that measure was taken.
        QList<detail::SetLines> lines;
    };
    Geometry &geometry(const Section &section, const QList<Control *> &controls);
    QHash<const Section *, Geometry> m_geometry;
};

// The width the sections print across (twips): the report's printWidth, else the paper's width
// for its orientation less the left and right margins. The layout spans a section's background
// over it; a designer whose columns share the page's width lays them across it once the margins
// are known (ReportStart), so its list ends inside the right margin.
double bandWidth(const Report &report);

// The room of a text item: its rectangle less, at each side where a rule is drawn (its own border
// or another's: Borders::besideLeft, besideRight), the rule's ink inside it and kRuleClearance, so
// that no letter stands under a rule and a number at the right of one cell and a word at the left
// of the next do not read as one; moved down or up with its row (PageItem::linesDown, levelRows),
// so that the ink of its letters (the dots of "İ", "Ö", "Ü", the breve of "Ğ", the circumflex of
// "Â" over a capital; the cedillas of "Ç", "Ş" under it) keeps the same room from the rules on its
// top and bottom edges (Borders::besideTop, besideBottom), and every text of the row keeps one
// baseline; a row whose letters keep that room already stays where its alignment sets it. The
// page places a text's lines in it by their alignment. Fixed-pitch texts (answer and key rows
// under their ruler) keep the whole rectangle, so their characters stay under the ruler's.
QRectF textRoom(const PageItem &item);

// The height a control's text takes where the page draws it: wrapped within its room (textRoom),
// not within its whole width, which can hold a line's last word and leave the printed text a line
// longer than the box; over a drawn bottom line, clear of it: the half of the line that lies
// inside the box would cover the last line's descenders, so the box grows by the line's width;
// and, between rules above and below it, tall enough that its letters' ink, marks and all, keeps
// their room from both (textRoom). What a can-grow box and a row made as tall as its tallest cell
// are measured by.
double textHeight(const Control &control);

// The width a control needs to print the text at its own size with every line whole: its widest
// line and the room its drawn side lines keep (textRoom). A text that may wrap asks for its lines
// whole too: it wraps, or prints smaller, only where a column cannot have that room.
double widthNeeded(const Control &control, const QString &text);

// A column that shares a width with its neighbours: the width its designer gave it and the width
// its widest text needs (widthNeeded).
struct ColumnShare
{
    double designed = 0;
    double need = 0;
};

// The whole-twip widths of columns that share `room` side by side, summing to it: each column its
// designed part of the room, save that a column whose part would fall short of its need takes its
// need first and the others share what is left in proportion to their designs. So no column is
// narrower than its text while a neighbour has room to spare. Needs that overrun the room are
// each cut in the same proportion (their texts then print smaller: fittingSize).
QList<int> shareWidths(double room, const QList<ColumnShare> &columns);

// Where controls were designed to stand, and how tall their sections were, put back when it goes.
class DesignedPlaces
{
public:
    DesignedPlaces() = default;
    DesignedPlaces(DesignedPlaces &&other) noexcept
        : m_places(std::exchange(other.m_places, {}))
        , m_heights(std::exchange(other.m_heights, {}))
    {}
    DesignedPlaces(const DesignedPlaces &) = delete;
    DesignedPlaces &operator=(const DesignedPlaces &) = delete;
    DesignedPlaces &operator=(DesignedPlaces &&) = delete;
    ~DesignedPlaces();
    void keep(Control &control);
    void keep(Section &section);

private:
    struct Place
    {
        Control *control;
        int left, top, width, height;
    };
    QList<Place> m_places;
    QList<std::pair<Section *, int>> m_heights;
};

// A list's columns share its line by their texts, once a run has started (after ReportStart):
// for each row of cells of the detail (texts of one top and height that abut), each column (a
// cell and the texts of other sections that stand exactly over or under it: its captions, its
// averages) needs the width its texts take at their size: a text that fits takes no more than it
// has, one that does not asks for its lines whole (widthNeeded), the detail cell's by the texts
// the report knows it will print (Report::knownTexts). A caption over several columns asks the
// rest of its need of the last of them. Where a column needs more than it has, the row's width
// is shared again (shareWidths) and every control standing on the moved edges (cells, captions,
// lines, boxes) moves with them. Where the columns need more than the row, the row first grows
// into the room the page leaves free right of it (bandWidth), as much as they fall short. Where
// the line cannot hold every text whole even so, no column goes below its widest figure nor,
// while the line holds them, below its texts' longest word at kReadableSize: a name is broken
// only at its blanks (it prints smaller, whole). What moved goes back to the design when the
// result goes.
DesignedPlaces shareColumns(Report &report);

// Whether the detail's line, shared as shareColumns shares it, holds whole every figure the
// report knows it will print (Report::knownTexts), at the smallest size a report prints where it
// must. Where it does not, those figures break however the line is shared. Nothing is moved.
bool lineHoldsFigures(Report &report);

// Whether the detail's line holds, side by side at the smallest size a report prints, every
// figure the report knows it will print whole and beside them the longest word of each name it
// tells (a class, a student's name) and of each column's captions: where it does not, a word
// breaks within it however the line is shared. Nothing is moved.
bool lineHoldsWhole(Report &report);

// A row is one row, on one line where it can be: where the detail's line does not hold its texts
// whole (lineHoldsWhole), the cells the report pairs (Report::mayStack: a score over its rank, a
// class rank over the institution's) stand one over the other, each pair across the two's
// width, their captions likewise, so the line gives up the narrower's width to its names. A
// pair whose cell holds two lines at its size is split in two halves; else every line of the
// row is made twice as tall (what stands under the pair's captions moves down where their box
// does not hold two lines). Called at the start of every run (after ReportStart, before
// shareColumns, which shares the line with each pair as one column); the design comes back when
// the result goes. A line that holds its texts stays as designed.
DesignedPlaces overTwoLines(Report &report);

// The lines of `text` as they stand in the control's room at its own size: each line of the text
// broken at blanks where it would run past the room, a word longer than the room within it.
QStringList wrappedLines(const Control &control, const QString &text);

// A table whose rows are the lines of controls that stand side by side (line i of each control
// is row i: the topic table of a card): breaks every line of `wrapping` that runs past its room
// (wrappedLines) and gives each of `others` a blank line for every line a row gained, so each row
// starts level across the table. The texts are the controls' own, as the page will print them.
void wrapRows(Control &wrapping, const QList<Control *> &others);

} // namespace ReportFit
