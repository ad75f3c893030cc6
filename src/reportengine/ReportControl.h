#pragma once

// One control of a report section: label, field, line, box or picture. Positions and sizes
// are in twips within the section. See Report.h for how designers use them.

#include <QColor>
#include <QImage>
#include <QString>

class Section;

enum class ControlKind { Label, Field, Line, Box, Picture };

// Horizontal alignment; the numbers are the ones the system passes (0 left, 1 right, 2 centre).
enum class TextAlign { Left = 0, Right = 1, Center = 2, Justify = 3 };
enum class VerticalAlign { Top, Middle, Bottom };

// Thick: a solid line three times the border's weight.
enum class LineStyle { None = 0, Solid = 1, Dash = 2, Dot = 3, Thick = 7 };

enum class SummaryFunc { None, Sum, Average, Count, Min, Max, PageNumber, PageCount };
enum class SummaryScope { Report, Group };

enum class PictureSizing { Clip, Stretch, Zoom };

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double size = 10.0; // points, fractions allowed (8.25)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = 0; // kept for the designers that set it; every font prints Unicode
};

// Black and no colour, made without a call: every look a page's item is given starts from them.
inline constexpr QColor kBlack(0, 0, 0);
inline constexpr QColor kTransparent(0, 0, 0, 0);

struct Borders
{
    LineStyle left = LineStyle::None;
    LineStyle top = LineStyle::None;
    LineStyle right = LineStyle::None;
    LineStyle bottom = LineStyle::None;
    QColor color = kBlack;
    double weight = 15; // twips (one screen pixel at 96 dpi)
    // The room a text keeps on its left and right for the rules others draw on those sides (a
    // neighbouring cell's drawn side, a line, a box's side): what of their ink lies inside its
    // box and ReportFit::kRuleClearance; 0 where none stands there. The report engine finds them
    // before it measures and places the text (ReportFit::findRulesBeside); a designer sets none.
    double besideLeft = 0;
    double besideRight = 0;
    // Likewise above and below, for the rules on its top and bottom edges (its own, the cell's
    // above or below it, a line, a box's side): the page sets its letters, marks and all, clear
    // of them (ReportFit::textRoom).
    double besideTop = 0;
    double besideBottom = 0;

    bool any() const
    {
        return left != LineStyle::None || top != LineStyle::None || right != LineStyle::None
               || bottom != LineStyle::None;
    }
};

class Control
{
public:
    Control(Section *section, ControlKind kind, const QString &name);

    Section *section() const { return m_section; }
    ControlKind kind() const { return m_kind; }
    QString name() const { return m_name; }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;

    QString text;         // a label's caption, a field's text
    QString dataField;    // a field bound to a record field
    QString outputFormat; // Format() pattern for numeric values ("0.000")
    QString tag;

    ReportFont font;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::transparent;
    TextAlign alignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wordWrap = true;
    bool canGrow = false;
    Borders border;

    // Lines run from (left, top) to (left + width, top + height); boxes and lines use these.
    LineStyle lineStyle = LineStyle::Solid;
    double lineWeight = 15; // twips
    QColor lineColor = Qt::black;

    QImage picture;
    PictureSizing sizing = PictureSizing::Zoom;

    SummaryFunc summary = SummaryFunc::None;
    SummaryScope summaryScope = SummaryScope::Report;
    QString summaryGroup; // the group header's name for SummaryScope::Group

    // Fluent helpers for designers.
    Control &setFont(const QString &family, double size, bool bold = false);
    Control &setAlignment(TextAlign align);
    Control &setBorders(bool left, bool top, bool right, bool bottom, LineStyle style = LineStyle::Solid);
    Control &setColors(const QColor &fore, const QColor &back = Qt::transparent);
    Control &setFormat(const QString &pattern);
    Control &setCanGrow(bool grow = true);
    Control &summarize(SummaryFunc func, SummaryScope scope = SummaryScope::Report,
                       const QString &group = {});
    // Line end points within the section.
    Control &setLine(int x1, int y1, int x2, int y2);

    bool isText() const { return m_kind == ControlKind::Label || m_kind == ControlKind::Field; }

private:
    Section *m_section;
    ControlKind m_kind;
    QString m_name;
};
