/*
 * Keeps the laid-out items of a report's pages, writes them as text for comparison and paints
 * them. While a report is laid out, PageStyles and PageTexts cut down repeated looks and short
 * texts, so most of an item is a reference to something shared. dump() turns the finished pages
 * into lines through the small text helpers. drawPages() and pageImage() both go through
 * drawPage(), which works in twips and reads the model without changing it. PageCounter ties a
 * walk over pages to its progress window and passes a stop request back as a false answer from
 * pageDone().
 */
#include "reportengine/PageModel.h"

#include "reportengine/ReportFit.h"
#include "reportengine/ReportFonts.h"

#include "core/RunPacing.h"
#include "core/RunProgress.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

// PageStyles::shared relies on this to decide whether two placings may refer to one style. A field
// added to PageItemStyle must be compared here too, or an item could be given a style that differs
// in that field. Pictures are compared by cache key, so the same picture loaded twice counts as
// two looks.
bool PageItemStyle::sameAs(const PageItemStyle &o) const
{
    return name == o.name && section == o.section && font.family == o.font.family && font.size == o.font.size
           && font.bold == o.font.bold && font.italic == o.font.italic && font.underline == o.font.underline
           && font.charset == o.font.charset && foreColor == o.foreColor && backColor == o.backColor
           && alignment == o.alignment && verticalAlignment == o.verticalAlignment && wordWrap == o.wordWrap
           && border.left == o.border.left && border.top == o.border.top && border.right == o.border.right
           && border.bottom == o.border.bottom && border.color == o.border.color
           && border.weight == o.border.weight && border.besideLeft == o.border.besideLeft
           && border.besideRight == o.border.besideRight && border.besideTop == o.border.besideTop
           && border.besideBottom == o.border.besideBottom && lineStyle == o.lineStyle
           && lineWeight == o.lineWeight && lineColor == o.lineColor && image.cacheKey() == o.image.cacheKey()
           && sizing == o.sizing;
}

const QExplicitlySharedDataPointer<PageItemStyle> &PageItem::defaultStyle()
{
    // One object for all items that have been given no style yet: making an item allocates no
    // style, and style() has something to refer to from the start. A change made to it would show
    // in all those items.
    static const QExplicitlySharedDataPointer<PageItemStyle> style(new PageItemStyle);
    return style;
}

QLineF PageItem::line() const
{
    // The rectangle alone cannot tell which diagonal the line runs along, so the two flags pick
    // the corners. A rectangle from (100,200) to (400,260) with only the leftward flag set gives a
    // line from (400,200) to (100,260).
    const double x1 = m_lineLeftward ? rect.right() : rect.left();
    const double x2 = m_lineLeftward ? rect.left() : rect.right();
    const double y1 = m_lineUpward ? rect.bottom() : rect.top();
    const double y2 = m_lineUpward ? rect.top() : rect.bottom();
    return QLineF(x1, y1, x2, y2);
}

void PageItem::setLine(const QLineF &l)
{
    // Normalizing loses the direction, so the flags are taken from the line itself. Equal
    // coordinates leave a flag false: a horizontal line gets a rectangle of zero height and line()
    // still gives back both its ends.
    rect = QRectF(l.p1(), l.p2()).normalized();
    m_lineLeftward = l.x2() < l.x1();
    m_lineUpward = l.y2() < l.y1();
}

QExplicitlySharedDataPointer<PageItemStyle> PageStyles::shared(const void *source, const PageItemStyle &style)
{
    // A source whose look differs on every record (a chart of its own) keeps only these many.
    constexpr int kKept = 4;
    // A source met for the first time gets an empty list here. Its address serves only as the key.
    QList<QExplicitlySharedDataPointer<PageItemStyle>> &recent = m_recent[source];
    for (int i = 0; i < recent.size(); ++i) {
        if (recent[i]->sameAs(style)) {
            // A look found again moves to the front, so the last entry is the one unused for
            // longest. Two alternating looks therefore stay in the first two places, found after
            // at most two comparisons.
            if (i > 0)
                recent.move(i, 0);
            return recent.first();
        }
    }
    // A fifth look pushes out the oldest. Items that refer to the dropped style keep it alive
    // through their own reference; if that look comes back it gets a new object.
    if (recent.size() == kKept)
        recent.removeLast();
    // The style is copied, so the caller may go on changing its own for the next record.
    recent.prepend(QExplicitlySharedDataPointer<PageItemStyle>(new PageItemStyle(style)));
    return recent.first();
}

QString PageTexts::shared(const QString &text)
{
    // Longer texts (names, captions) seldom repeat, and a label's text is its control's already.
    constexpr qsizetype kShort = 16;
    // Texts that never repeat (student numbers) would fill the set: it starts again instead.
    constexpr qsizetype kKept = 1 << 16;
    if (text.size() > kShort || text.isEmpty())
        return text;
    // A QString copy shares its characters, so giving back the stored text lets the caller's equal
    // text, with its own block, be freed.
    const auto found = m_seen.constFind(text);
    if (found != m_seen.cend())
        return *found;
    // Texts already handed out keep their characters after the clearing; one that comes later is
    // simply stored anew and no longer shares with them.
    if (m_seen.size() >= kKept)
        m_seen.clear();
    m_seen.insert(text);
    return text;
}

QStringList ReportPage::texts() const
{
    QStringList list;
    for (const PageItem &it : items)
        if (it.kind == PageItem::Text)
            list.append(it.text);
    return list;
}

const PageItem *ReportPage::item(const QString &name) const
{
    // Items of any kind are matched, in the order they were placed. The pointer refers into
    // `items` and holds only until that list is changed.
    for (const PageItem &it : items)
        if (it.style().name.compare(name, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

QList<const PageItem *> ReportPage::itemsNamed(const QString &name) const
{
    // Like item(), but with all the matches; these pointers too end with a change of `items`.
    QList<const PageItem *> list;
    for (const PageItem &it : items)
        if (it.style().name.compare(name, Qt::CaseInsensitive) == 0)
            list.append(&it);
    return list;
}

namespace {

// A number of twips to a tenth, without a trailing ".0" and without "-0".
QString twips(double v)
{
    double r = std::round(v * 10) / 10;
    // A small negative such as -0.04 rounds to negative zero, which would print as "-0". It
    // compares equal to 0, so assigning a plain 0 drops the sign.
    if (r == 0)
        r = 0;
    QString s = QString::number(r, 'f', 1);
    if (s.endsWith(u".0"))
        s.chop(2);
    return s;
}

QString colorText(const QColor &c)
{
    // Opaque colours read #rrggbb; any transparency adds the alpha in front, #aarrggbb.
    return c.alpha() == 255 ? c.name() : c.name(QColor::HexArgb);
}

QString lineStyleText(LineStyle s)
{
    switch (s) {
    case LineStyle::None: return QStringLiteral("none");
    case LineStyle::Dash: return QStringLiteral("dash");
    case LineStyle::Dot: return QStringLiteral("dot");
    case LineStyle::Thick: return QStringLiteral("thick");
    case LineStyle::Solid: break;
    }
    return QStringLiteral("solid");
}

QString quoted(const QString &text)
{
    // Escaping line breaks keeps an item on one line of the dump. The backslash is escaped as
    // well, so a typed backslash followed by n differs from a real line break.
    QString s;
    s.reserve(text.size() + 2);
    s += u'"';
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'\\': s += u"\\\\"; break;
        case u'"': s += u"\\\""; break;
        case u'\n': s += u"\\n"; break;
        case u'\t': s += u"\\t"; break;
        default: s += ch;
        }
    }
    s += u'"';
    return s;
}

// Pen of a line or box: its style, then weight and colour where they differ from the default.
void appendPen(QStringList &f, LineStyle style, double weight, const QColor &color)
{
    f << lineStyleText(style);
    // Nothing is drawn without a line style, so a differing weight or colour is not reported.
    if (style == LineStyle::None)
        return;
    // 15 is the default lineWeight of PageItemStyle; the two must change together, or the dump
    // would leave out a weight that is not the default.
    if (weight != 15)
        f << u"weight " + twips(weight);
    if (color != QColor(Qt::black))
        f << colorText(color);
}

void appendTextAttributes(QStringList &f, const PageItem &it)
{
    // Font family, size and horizontal alignment are written for each text; what follows appears
    // only where it departs from the plain look. The order of the parts is fixed, since dumps are
    // compared as text.
    QString font = it.style().font.family + u' ' + QString::number(it.style().font.size);
    if (it.style().font.bold)
        font += u" bold";
    if (it.style().font.italic)
        font += u" italic";
    if (it.style().font.underline)
        font += u" underline";
    f << font;
    switch (it.style().alignment) {
    case TextAlign::Left: f << QStringLiteral("left"); break;
    case TextAlign::Right: f << QStringLiteral("right"); break;
    case TextAlign::Center: f << QStringLiteral("center"); break;
    case TextAlign::Justify: f << QStringLiteral("justify"); break;
    }
    if (it.style().verticalAlignment == VerticalAlign::Middle)
        f << QStringLiteral("middle");
    else if (it.style().verticalAlignment == VerticalAlign::Bottom)
        f << QStringLiteral("bottom");
    if (!it.style().wordWrap)
        f << QStringLiteral("nowrap");
    if (it.style().foreColor != QColor(Qt::black))
        f << u"fore " + colorText(it.style().foreColor);
    if (it.style().backColor.alpha() > 0)
        f << u"back " + colorText(it.style().backColor);
    if (it.style().border.any()) {
        QStringList sides;
        const std::pair<char16_t, LineStyle> all[] = {{u'L', it.style().border.left},
                                                      {u'T', it.style().border.top},
                                                      {u'R', it.style().border.right},
                                                      {u'B', it.style().border.bottom}};
        // A solid side is its bare letter, another style is spelled out: left solid and bottom
        // dashed give "border L,B=dash".
        for (const auto &[letter, style] : all) {
            if (style == LineStyle::Solid)
                sides << QString(QChar(letter));
            else if (style != LineStyle::None)
                sides << QChar(letter) + u'=' + lineStyleText(style);
        }
        QString b = u"border " + sides.join(u',');
        if (it.style().border.weight != 15)
            b += u" weight " + twips(it.style().border.weight);
        if (it.style().border.color != QColor(Qt::black))
            b += u' ' + colorText(it.style().border.color);
        f << b;
    }
    // Smaller shifts would round to 0 in twips(), so they are left out; 0.05 is the first that
    // prints, as 0.1.
    if (std::abs(it.linesDown) >= 0.05)
        f << u"lines down " + twips(it.linesDown);
    f << quoted(it.text);
}

QString padded(const QString &s, int width)
{
    // A longer value is kept whole and pushes the rest of its line to the right.
    return s.size() >= width ? s : s.leftJustified(width);
}

QString itemLine(int page, const PageItem &it)
{
    // Indexed by PageItem::Kind, so the order must follow that enum; a new kind needs its word
    // here.
    const QString kinds[] = {QStringLiteral("text"), QStringLiteral("line"), QStringLiteral("box"),
                             QStringLiteral("image")};
    QStringList f;
    f << padded(QString::number(page), 3)
             + padded(it.style().section.isEmpty() ? QStringLiteral("-") : it.style().section, 14) + u' '
             + padded(kinds[it.kind], 5) + u' '
             + padded(it.style().name.isEmpty() ? QStringLiteral("-") : it.style().name, 16);
    // A line is given by its two ends, which show its direction; its rectangle would not.
    if (it.kind == PageItem::Line) {
        f << twips(it.line().x1()) + u',' + twips(it.line().y1()) + u" -> " + twips(it.line().x2()) + u','
                 + twips(it.line().y2());
    } else {
        f << twips(it.rect.left()) + u',' + twips(it.rect.top()) + u' ' + twips(it.rect.width()) + u'x'
                 + twips(it.rect.height());
    }
    switch (it.kind) {
    case PageItem::Text: appendTextAttributes(f, it); break;
    case PageItem::Line:
        appendPen(f, it.style().lineStyle, it.style().lineWeight, it.style().lineColor);
        break;
    case PageItem::Box:
        appendPen(f, it.style().lineStyle, it.style().lineWeight, it.style().lineColor);
        if (it.style().backColor.alpha() > 0)
            f << u"back " + colorText(it.style().backColor);
        break;
    case PageItem::Image: {
        // Indexed by the value of PictureSizing, so the order here must match that enum.
        const QString sizing[] = {QStringLiteral("clip"), QStringLiteral("stretch"), QStringLiteral("zoom")};
        f << sizing[int(it.style().sizing)];
        // Only the size in pixels is written: two different pictures of one size give the same
        // line.
        f << (it.style().image.isNull() ? QStringLiteral("no picture")
                                        : u"picture " + QString::number(it.style().image.width()) + u'x'
                                              + QString::number(it.style().image.height()));
        break;
    }
    }
    return f.join(u"  ");
}

} // namespace

QString PageModel::dump() const
{
    QString out = u"paper " + twips(paperSize.width()) + u" x " + twips(paperSize.height()) + u", "
                  + QString::number(count()) + (count() == 1 ? u" page\n" : u" pages\n");
    for (int p = 0; p < count(); ++p) {
        out += u"\npage " + QString::number(p + 1) + u'\n';
        for (const PageItem &it : pages[p].items)
            out += itemLine(p + 1, it) + u'\n';
    }
    return out;
}

PageCounter::PageCounter(PageProgress *progress, int total)
    : m_progress(progress && progress->window ? progress : nullptr)
    , m_total(total)
{
    // Reset even when there is no window, so that a PageProgress used again does not carry over
    // the last walk's result. Without a window `done` then stays 0, as pageDone() leaves it alone.
    if (progress) {
        progress->stopped = false;
        progress->done = 0;
    }
    if (!m_progress)
        return;
    m_progress->window->begin(m_progress->title, m_progress->description, total);
    m_progress->window->setDone(0);
}

PageCounter::~PageCounter()
{
    // Pairs with begin() in the constructor however the walk ends, an early return after a stop
    // included.
    if (m_progress)
        m_progress->window->end();
}

bool PageCounter::pageDone(int done)
{
    if (!m_progress)
        return true;
    m_progress->done = done;
    m_progress->window->setDone(done);
    // With 5 pages, a stop seen after page 3 leaves `done` at 3 and answers false; one seen after
    // page 5 answers true and `stopped` stays false, as the work is complete.
    if (done < m_total && m_progress->window->stopRequested()) {
        m_progress->stopped = true;
        return false;
    }
    return true;
}

namespace PageRender {

namespace {

Qt::PenStyle penStyle(LineStyle s)
{
    switch (s) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::None: return Qt::NoPen;
    // A thick line is a solid pen; its thickness has to come from the pen's width.
    case LineStyle::Thick:
    case LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

int textFlags(const PageItem &it)
{
    int flags = 0;
    switch (it.style().alignment) {
    case TextAlign::Right: flags |= Qt::AlignRight; break;
    case TextAlign::Center: flags |= Qt::AlignHCenter; break;
    case TextAlign::Justify: flags |= Qt::AlignJustify; break;
    case TextAlign::Left: flags |= Qt::AlignLeft; break;
    }
    switch (it.style().verticalAlignment) {
    case VerticalAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VerticalAlign::Bottom: flags |= Qt::AlignBottom; break;
    case VerticalAlign::Top: flags |= Qt::AlignTop; break;
    }
    if (it.style().wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// A single line that fits is placed by hand: the same place drawText(rect, flags) gives it,
// without laying the text out again for every run of a long report.
void drawText(QPainter &p, const PageItem &it)
{
    const ReportFonts::Measures &fm = ReportFonts::measures(it.style().font);
    const QRectF alan = ReportFit::textRoom(it);
    // Justified text and text with line breaks need a real layout and go to the call at the end.
    if (it.style().alignment != TextAlign::Justify && !it.text.contains(u'\n')) {
        // The text's room measured it already where its ink asked: the font keeps that width.
        const double w = ReportFonts::advance(it.style().font, it.text);
        // Text that fits on one line cannot wrap, so the wordWrap setting makes no difference
        // here. In a room from 100 to 300, a text 60 wide starts at 240 when right-aligned and at
        // 170 when centred.
        if (w <= alan.width()) {
            double x = alan.left();
            if (it.style().alignment == TextAlign::Right)
                x = alan.right() - w;
            else if (it.style().alignment == TextAlign::Center)
                x = alan.left() + (alan.width() - w) / 2;
            double y = alan.top();
            if (it.style().verticalAlignment == VerticalAlign::Middle)
                y = alan.top() + (alan.height() - fm.height) / 2;
            else if (it.style().verticalAlignment == VerticalAlign::Bottom)
                y = alan.bottom() - fm.height;
            // Drawing at a point places the baseline there, so the ascent is added to the top of
            // the line.
            p.drawText(QPointF(x, y + fm.ascent), it.text);
            return;
        }
    }
    p.drawText(alan, textFlags(it), it.text);
}

// Border lines of a page, gathered by pen and drawn together: a long list has thousands.
struct BorderBatch
{
    QColor color;
    double weight;
    LineStyle style;
    QList<QLineF> lines;
};

void addBorders(QList<BorderBatch> &batches, const PageItem &it)
{
    if (!it.style().border.any())
        return;
    const QRectF r = it.rect;
    auto side = [&](LineStyle s, QPointF a, QPointF b) {
        if (s == LineStyle::None)
            return;
        // The batch keeps the width actually drawn, not the border's own weight. Equal inputs give
        // an identical number, so the exact comparison below finds the batch again.
        const double weight = ReportFit::ruleWidth(s, it.style().border.weight);
        for (BorderBatch &bb : batches) {
            if (bb.style == s && bb.weight == weight && bb.color == it.style().border.color) {
                bb.lines.append(QLineF(a, b));
                return;
            }
        }
        // Batches stay in the order their pens were first met; where borders of different pens
        // cross, the later batch is drawn on top.
        batches.append(BorderBatch{it.style().border.color, weight, s, {QLineF(a, b)}});
    };
    side(it.style().border.left, r.topLeft(), r.bottomLeft());
    side(it.style().border.top, r.topLeft(), r.topRight());
    side(it.style().border.right, r.topRight(), r.bottomRight());
    side(it.style().border.bottom, r.bottomLeft(), r.bottomRight());
}

void drawImage(QPainter &p, const PageItem &it)
{
    if (it.style().image.isNull())
        return;
    QRectF target = it.rect;
    if (it.style().sizing == PictureSizing::Zoom) {
        // The largest size of the same proportions that fits, centred: a 200 x 100 picture in a
        // 3000 x 3000 room becomes 3000 x 1500, set 750 down.
        QSizeF s = QSizeF(it.style().image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(it.rect.topLeft()
                            + QPointF((it.rect.width() - s.width()) / 2, (it.rect.height() - s.height()) / 2),
                        s);
        p.drawImage(target, it.style().image);
    } else if (it.style().sizing == PictureSizing::Stretch) {
        p.drawImage(target, it.style().image);
    } else {
        // The clip must not outlast this picture, or it would cut off the items drawn after it.
        p.save();
        p.setClipRect(it.rect);
        // Clip: the picture at 96 dpi, 15 twips per pixel.
        p.drawImage(QRectF(it.rect.topLeft(), QSizeF(it.style().image.size()) * 15.0), it.style().image);
        p.restore();
    }
}

} // namespace

void drawPage(QPainter &p, const ReportPage &page, RunPacing::CallPacer *calls)
{
    // Borders are held back until all items are painted, so the background of a neighbouring item
    // cannot cover them. Everything else is painted in list order, later items over earlier ones.
    QList<BorderBatch> borders;
    for (const PageItem &it : page.items) {
        if (calls)
            calls->atItem();
        switch (it.kind) {
        case PageItem::Text:
            if (it.style().backColor.alpha() > 0)
                p.fillRect(it.rect, it.style().backColor);
            // An empty text still gets its background and borders, as the cells of a table need.
            if (!it.text.isEmpty()) {
                p.setFont(ReportFonts::font(it.style().font));
                p.setPen(it.style().foreColor);
                drawText(p, it);
            }
            addBorders(borders, it);
            break;
        case PageItem::Line:
            if (it.style().lineStyle != LineStyle::None) {
                p.setPen(QPen(it.style().lineColor, it.style().lineWeight, penStyle(it.style().lineStyle)));
                p.drawLine(it.line());
            }
            break;
        case PageItem::Box:
            if (it.style().backColor.alpha() > 0)
                p.fillRect(it.rect, it.style().backColor);
            if (it.style().lineStyle != LineStyle::None) {
                p.setPen(QPen(it.style().lineColor, it.style().lineWeight, penStyle(it.style().lineStyle)));
                // drawRect would also fill with whatever brush the painter holds, over the
                // background and the items beneath.
                p.setBrush(Qt::NoBrush);
                p.drawRect(it.rect);
            }
            break;
        case PageItem::Image: drawImage(p, it); break;
        }
    }
    for (const BorderBatch &bb : std::as_const(borders)) {
        // Square caps run half a pen width past each end, so two borders meeting at a corner fill
        // it without a notch.
        p.setPen(QPen(bb.color, bb.weight, penStyle(bb.style), Qt::SquareCap));
        p.drawLines(bb.lines);
    }
}

int drawPages(QPainter &painter, QPagedPaintDevice &device, const PageModel &model, int from, int to,
              PageProgress *progress)
{
    // Both ends count: 2 to 4 is 3 pages, and a `to` before `from` draws none and answers 0. Where
    // there are pages to draw, `from` and `to` must be valid indexes of the model.
    const int total = qMax(0, to - from + 1);
    PageCounter counter(progress, total);
    RunPacing::CallPacer calls;
    for (int i = 0; i < total; ++i) {
        // The painter is already active on the device's first page, so a new page here for the
        // first would leave a blank sheet in front.
        if (i > 0)
            device.newPage();
        drawPage(painter, model.pages[from + i], progress && progress->window ? &calls : nullptr);
        // The page just drawn counts, hence i + 1; the counter's destructor closes the window on
        // this way out too.
        if (!counter.pageDone(i + 1))
            return i + 1;
    }
    return total;
}

QImage pageImage(const PageModel &model, int index, double dpi)
{
    // An inch has 1440 twips: at 96 dpi the scale is 1/15, and a paper 11906 twips wide becomes
    // 794 pixels. At least one pixel each way keeps the image valid for an empty paper size.
    const double scale = dpi / 1440.0;
    QImage img(qMax(1, qRound(model.paperSize.width() * scale)),
               qMax(1, qRound(model.paperSize.height() * scale)), QImage::Format_RGB32);
    img.fill(Qt::white);
    // An index outside the model gives a blank sheet of the right size, not a null image.
    if (index < 0 || index >= model.count())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Lets drawPage() work in twips, pen widths and font sizes included.
    p.scale(scale, scale);
    drawPage(p, model.pages[index]);
    return img;
}

} // namespace PageRender
