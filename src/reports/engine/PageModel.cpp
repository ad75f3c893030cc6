/*
 * Searches the items of a finished page and paints them, on any painter or into an image. drawPage
 * works in the page's own units and leaves scaling to its caller; pageImage sets that scale from
 * the dpi. Fills, text, lines and pictures are drawn in item order, while the borders of text
 * items are collected and drawn last.
 */
#include "reports/engine/PageModel.h"

#include "reports/engine/ReportFonts.h"

#include <QPainter>

QStringList ReportPage::texts() const
{
    QStringList list;
    for (const PageItem &it : items)
        if (it.kind == PageItem::Text)
            list.append(it.text);
    return list;
}

// Returns the first match in item order, ignoring case, or null. The pointer leads into the page's
// own list and is valid only while that list is unchanged.
const PageItem *ReportPage::item(const QString &name) const
{
    for (const PageItem &it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

// Collects every match, for names that occur more than once on a page. The pointers are bound to
// the page's list in the same way.
QList<const PageItem *> ReportPage::itemsNamed(const QString &name) const
{
    QList<const PageItem *> list;
    for (const PageItem &it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0)
            list.append(&it);
    return list;
}

namespace PageRender {

namespace {

Qt::PenStyle penStyle(LineStyle s)
{
    switch (s) {
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::None: return Qt::NoPen;
    case LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

// Used only for text that drawText hands to Qt's own layout; the placement by hand there must
// agree with these flags.
int textFlags(const PageItem &it)
{
    int flags = 0;
    switch (it.alignment) {
    case TextAlign::Right: flags |= Qt::AlignRight; break;
    case TextAlign::Center: flags |= Qt::AlignHCenter; break;
    case TextAlign::Justify: flags |= Qt::AlignJustify; break;
    case TextAlign::Left: flags |= Qt::AlignLeft; break;
    }
    switch (it.verticalAlignment) {
    case VerticalAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VerticalAlign::Bottom: flags |= Qt::AlignBottom; break;
    case VerticalAlign::Top: flags |= Qt::AlignTop; break;
    }
    if (it.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// A single line that fits is placed by hand: the same place drawText(rect, flags) gives it,
// without laying the text out again for every run of a long report.
void drawText(QPainter &p, const PageItem &it)
{
    // Measures with the item's font but draws with the painter's, so the caller must have set that
    // same font first, as drawPage does.
    const QFontMetricsF &fm = ReportFonts::metrics(it.font);
    // Justified text and text with line breaks need Qt's layout, and so does a line wider than its
    // rectangle, which may have to wrap.
    if (it.alignment != TextAlign::Justify && !it.text.contains(u'\n')) {
        const double w = fm.horizontalAdvance(it.text);
        if (w <= it.rect.width()) {
            double x = it.rect.left();
            if (it.alignment == TextAlign::Right)
                x = it.rect.right() - w;
            else if (it.alignment == TextAlign::Center)
                x = it.rect.left() + (it.rect.width() - w) / 2;
            double y = it.rect.top();
            if (it.verticalAlignment == VerticalAlign::Middle)
                y = it.rect.top() + (it.rect.height() - fm.height()) / 2;
            else if (it.verticalAlignment == VerticalAlign::Bottom)
                y = it.rect.bottom() - fm.height();
            // Drawing at a point places the baseline, not the top, hence the added ascent. In a
            // box 230 high with a font height of 200, centred text has its top 15 below the box's.
            p.drawText(QPointF(x, y + fm.ascent()), it.text);
            return;
        }
    }
    p.drawText(it.rect, textFlags(it), it.text);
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
    if (!it.border.any())
        return;
    const QRectF r = it.rect;
    // Each side has its own style, while weight and colour belong to the whole border. One item
    // can therefore add lines to several batches.
    auto side = [&](LineStyle s, QPointF a, QPointF b) {
        if (s == LineStyle::None)
            return;
        for (BorderBatch &bb : batches) {
            if (bb.style == s && bb.weight == it.border.weight && bb.color == it.border.color) {
                bb.lines.append(QLineF(a, b));
                return;
            }
        }
        batches.append(BorderBatch{it.border.color, it.border.weight, s, {QLineF(a, b)}});
    };
    side(it.border.left, r.topLeft(), r.bottomLeft());
    side(it.border.top, r.topLeft(), r.topRight());
    side(it.border.right, r.topRight(), r.bottomRight());
    side(it.border.bottom, r.bottomLeft(), r.bottomRight());
}

void drawImage(QPainter &p, const PageItem &it)
{
    // An item without a picture draws nothing.
    if (it.image.isNull())
        return;
    QRectF target = it.rect;
    if (it.sizing == PictureSizing::Zoom) {
        // Scales to the largest size that fits and centres it: a 200 x 100 picture in a 1000 x
        // 1000 rectangle becomes 1000 x 500, placed 250 down.
        QSizeF s = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(it.rect.topLeft()
                            + QPointF((it.rect.width() - s.width()) / 2, (it.rect.height() - s.height()) / 2),
                        s);
        p.drawImage(target, it.image);
    } else if (it.sizing == PictureSizing::Stretch) {
        p.drawImage(target, it.image);
    } else {
        // The clip must be undone after the picture, or it would cut off the items drawn later.
        p.save();
        p.setClipRect(it.rect);
        // Clip: the picture at 96 dpi, 15 twips per pixel.
        p.drawImage(QRectF(it.rect.topLeft(), QSizeF(it.image.size()) * 15.0), it.image);
        p.restore();
    }
}

} // namespace

void drawPage(QPainter &p, const ReportPage &page)
{
    QList<BorderBatch> borders;
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case PageItem::Text:
            // A fully transparent back colour means no fill, so what lies beneath stays visible.
            if (it.backColor.alpha() > 0)
                p.fillRect(it.rect, it.backColor);
            if (!it.text.isEmpty()) {
                p.setFont(ReportFonts::font(it.font));
                p.setPen(it.foreColor);
                drawText(p, it);
            }
            addBorders(borders, it);
            break;
        case PageItem::Line:
            if (it.lineStyle != LineStyle::None) {
                p.setPen(QPen(it.lineColor, it.lineWeight, penStyle(it.lineStyle)));
                p.drawLine(it.line);
            }
            break;
        case PageItem::Box:
            if (it.backColor.alpha() > 0)
                p.fillRect(it.rect, it.backColor);
            if (it.lineStyle != LineStyle::None) {
                p.setPen(QPen(it.lineColor, it.lineWeight, penStyle(it.lineStyle)));
                // The background is already filled above; this keeps a brush left on the painter
                // from filling the box again.
                p.setBrush(Qt::NoBrush);
                p.drawRect(it.rect);
            }
            break;
        case PageItem::Image: drawImage(p, it); break;
        }
    }
    // Drawn after all items, so that the fill of a neighbouring item cannot cover a border. The
    // square cap extends each line by half its width, which closes the corners where two sides
    // meet.
    for (const BorderBatch &bb : std::as_const(borders)) {
        p.setPen(QPen(bb.color, bb.weight, penStyle(bb.style), Qt::SquareCap));
        p.drawLines(bb.lines);
    }
}

// Page sizes are in twips, 1440 to the inch: at 96 dpi a width of 11906 becomes 794 pixels. The
// minimum of one pixel keeps the image valid for an empty paper size.
QImage pageImage(const PageModel &model, int index, double dpi)
{
    const double scale = dpi / 1440.0;
    QImage img(qMax(1, qRound(model.paperSize.width() * scale)),
               qMax(1, qRound(model.paperSize.height() * scale)), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first; an index out of range then
    // returns a blank white page.
    img.fill(Qt::white);
    if (index < 0 || index >= model.count())
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on the painter takes twips, so positions and pen widths scale together.
    p.scale(scale, scale);
    drawPage(p, model.pages[index]);
    return img;
}

} // namespace PageRender
