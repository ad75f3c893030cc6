/*
 * Holds the setters with which a designer describes a control in one chained expression. They
 * return the control itself and only store values, which take effect when the report is laid out.
 */
#include "reportengine/ReportControl.h"

Control::Control(Section *section, ControlKind kind, const QString &name)
    : m_section(section)
    , m_kind(kind)
    , m_name(name)
{
    if (kind == ControlKind::Field || kind == ControlKind::Label)
        backColor = Qt::transparent;
}

// Leaves italic, underline and charset as they were; bold is overwritten, and omitting it turns it
// off.
Control &Control::setFont(const QString &family, double size, bool bold)
{
    font.family = family;
    font.size = size;
    font.bold = bold;
    return *this;
}

Control &Control::setAlignment(TextAlign align)
{
    alignment = align;
    return *this;
}

Control &Control::setBorders(bool l, bool t, bool r, bool b, LineStyle style)
{
    // A side passed as false is cleared, so a second call replaces the earlier borders rather than
    // adding to them.
    border.left = l ? style : LineStyle::None;
    border.top = t ? style : LineStyle::None;
    border.right = r ? style : LineStyle::None;
    border.bottom = b ? style : LineStyle::None;
    return *this;
}

Control &Control::setColors(const QColor &fore, const QColor &back)
{
    foreColor = fore;
    backColor = back;
    return *this;
}

Control &Control::setFormat(const QString &pattern)
{
    outputFormat = pattern;
    return *this;
}

Control &Control::setCanGrow(bool grow)
{
    canGrow = grow;
    return *this;
}

Control &Control::summarize(SummaryFunc func, SummaryScope scope, const QString &group)
{
    summary = func;
    summaryScope = scope;
    summaryGroup = group;
    return *this;
}

Control &Control::setLine(int x1, int y1, int x2, int y2)
{
    left = x1;
    top = y1;
    // Stored as an offset from the start point: (100, 200) to (3100, 200) gives width 3000 and
    // height 0, and an end left of or above the start gives a negative value.
    width = x2 - x1;
    height = y2 - y1;
    return *this;
}
