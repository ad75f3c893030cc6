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

class QPagedPaintDevice;
class QPainter;
class RunProgress;
namespace RunPacing {
class CallPacer;
}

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

// A long walk over the pages (a file written, a print): the progress window it counts the
// pages in, one item a page, and whose "Durdur" ends it between two pages.
struct PageProgress
{
    RunProgress *window = nullptr; // none: no window, no stop
    QString title;                 // the window's title and description lines
    QString description;
    // Set by the walk: a stop ended it after `done` pages (a stop seen once every page is done
    // ends nothing).
    bool stopped = false;
    int done = 0;
};

// One step of a PageProgress: the window opens with the step and closes when it goes out of
// scope.
class PageCounter
{
public:
    PageCounter(PageProgress *progress, int total);
    ~PageCounter();
    PageCounter(const PageCounter &) = delete;
    PageCounter &operator=(const PageCounter &) = delete;

    // `done` pages are finished. False when the user asked to stop and pages are left: the
    // progress then says it stopped and how far it came.
    bool pageDone(int done);

private:
    PageProgress *m_progress;
    int m_total;
};

namespace PageRender {
// Draws a page; the painter's coordinates must be in twips (scale it before calling). With
// `calls`, a run drawing many pages serves the calls waiting for the window thread between two
// items of a page.
void drawPage(QPainter &painter, const ReportPage &page, RunPacing::CallPacer *calls = nullptr);
// Draws the pages from..to (0-based, both included) straight onto a paged device (a PDF, a
// printer), a new page before each but the first, each page painted from the model and
// nothing kept of it. Counts them in `progress`; a stop ends the walk after a page. A screen
// reader's calls are served within a page too, since a page of a file takes milliseconds.
// Answers the number of pages drawn.
int drawPages(QPainter &painter, QPagedPaintDevice &device, const PageModel &model, int from, int to,
              PageProgress *progress = nullptr);
// Paints a page into an image at the given dots per inch (white paper).
QImage pageImage(const PageModel &model, int index, double dpi);
} // namespace PageRender
