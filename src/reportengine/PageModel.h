#pragma once

// The laid-out pages of a report: positioned text runs, lines, boxes and images in twips from
// the paper's top-left corner. The preview, the printer and every export draw from it.

#include "reportengine/ReportControl.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

struct PageItem
{
    enum Kind { Text, Line, Box, Image };
    Kind kind = Text;
    QString name;    // the control it came from
    QString section; // the section (band) that placed it
    QRectF rect;     // twips on the page (Line: the bounding rectangle of the line)
    QLineF line;     // Line only
    QString text;
    ReportFont font;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::transparent;
    TextAlign alignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wordWrap = true;
    Borders border;
    LineStyle lineStyle = LineStyle::Solid;
    double lineWeight = 15;
    QColor lineColor = Qt::black;
    QImage image;
    PictureSizing sizing = PictureSizing::Zoom;
    bool isNumber = false; // a field whose value was a number (spreadsheet export)
    double number = 0;
};

struct ReportPage
{
    QList<PageItem> items;

    // Texts of the page in order of placement (tests, find).
    QStringList texts() const;
    // The first text item whose control has that name (case-insensitive); nullptr when none.
    const PageItem *item(const QString &name) const;
    QList<const PageItem *> itemsNamed(const QString &name) const;
};

class PageModel
{
public:
    QSizeF paperSize; // twips
    QList<ReportPage> pages;

    int count() const { return int(pages.size()); }
    void clear() { pages.clear(); }

    // The pages as text, one line per item, for comparing a report with an expected file:
    // page, section, kind, control, geometry in twips, then the kind's own attributes (a text's
    // font, alignment, colours, borders and text; a line's or box's pen; a picture's sizing).
    // Attributes at their defaults are left out; numbers are rounded to a tenth of a twip.
    QString dump() const;
};

namespace PageRender {
// Draws a page; the painter's coordinates must be in twips (scale it before calling).
void drawPage(QPainter &painter, const ReportPage &page);
// Paints a page into an image at the given dots per inch (white paper).
QImage pageImage(const PageModel &model, int index, double dpi);
} // namespace PageRender
