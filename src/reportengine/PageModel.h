#pragma once

// The laid-out pages of a report: positioned text runs, lines, boxes and images in twips from
// the paper's top-left corner. The preview, the printer and every export draw from it.

#include "reportengine/ReportControl.h"

#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class RunProgress;
namespace RunPacing {
class CallPacer;
}

// What the items a control places share: the control's name and band and its look. A report
// places each control once a record or a page with the same look, so the look is kept once and
// every item made with it refers to it (a card page holds over a hundred items; their looks
// repeat on every page). Never changed once items refer to it.
struct PageItemStyle : QSharedData
{
    QString name;    // the control it came from
    QString section; // the section (band) that placed it
    ReportFont font;
    QColor foreColor = kBlack;
    QColor backColor = kTransparent;
    TextAlign alignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    bool wordWrap = true;
    Borders border;
    LineStyle lineStyle = LineStyle::Solid;
    double lineWeight = 15;
    QColor lineColor = kBlack;
    QImage image;
    PictureSizing sizing = PictureSizing::Zoom;

    // Same values (a picture by its data, not its pixels).
    bool sameAs(const PageItemStyle &other) const;
};

// One positioned run of a page: what differs between two placings of a control is kept in the
// item, the rest in its shared style.
struct PageItem
{
    enum Kind : quint8 { Text, Line, Box, Image };
    Kind kind = Text;
    bool isNumber = false; // a field whose value was a number (spreadsheet export)

private:
    // A line from right to left, from bottom to top: beside the kind, where the item has room.
    bool m_lineLeftward = false;
    bool m_lineUpward = false;

public:
    // Text only: how far the page sets its lines down (up where negative) from where its
    // alignment sets them in its room, so that their letters' ink keeps clear of the rules over
    // and under its row; one for every text of a row (ReportFit::levelRows).
    float linesDown = 0;
    QRectF rect; // twips on the page (Line: the bounding rectangle of the line)
    QString text;
    double number = 0;

    // Line only: the line runs between two corners of `rect` (moving the rectangle moves it).
    QLineF line() const;
    void setLine(const QLineF &line);

    const PageItemStyle &style() const { return *m_style; }
    // Items made with equal styles should share one (PageStyles).
    void setStyle(const QExplicitlySharedDataPointer<PageItemStyle> &style) { m_style = style; }
    // A style of the item's own.
    void setStyle(const PageItemStyle &style) { m_style = new PageItemStyle(style); }

private:
    static const QExplicitlySharedDataPointer<PageItemStyle> &defaultStyle();
    QExplicitlySharedDataPointer<PageItemStyle> m_style = defaultStyle();
};

// Hands out one shared style per distinct look a source (a control, a section's background)
// places. A source's last few looks are kept: a designer that colours a value by its record
// (a low score in red) goes back and forth between two.
class PageStyles
{
public:
    QExplicitlySharedDataPointer<PageItemStyle> shared(const void *source, const PageItemStyle &style);
    void clear() { m_recent.clear(); }

private:
    QHash<const void *, QList<QExplicitlySharedDataPointer<PageItemStyle>>> m_recent; // latest first
};

// Hands out one copy of each short text a run places: a card's counts and marks ("0", "12",
// "-") repeat on every page, and each would otherwise be a block of its own.
class PageTexts
{
public:
    QString shared(const QString &text);

private:
    QSet<QString> m_seen;
};

struct ReportPage
{
    QList<PageItem> items; // a finished page's list holds no room beyond its items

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
    // font, alignment, colours, borders, how far its lines are set down with its row, and text; a
    // line's or box's pen; a picture's sizing).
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
