#include "reportengine/ReportFit.h"

#include "reportengine/ReportControl.h"
#include "reportengine/ReportFonts.h"
#include "reportengine/ReportSection.h"

#include <QHash>

#include <cmath>
#include <memory>

namespace ReportFit {

namespace {

// Text against a drawn border line keeps this distance from it (twips).
constexpr double kCizgiPayi = 30;

// A control's text as the page would hold it, for the room its borders leave.
PageItem asItem(const Control &control)
{
    PageItem it;
    it.rect = QRectF(control.left, control.top, control.width, control.height);
    PageItemStyle look;
    look.font = control.font;
    look.border = control.border;
    it.setStyle(look);
    return it;
}

// The room a drawn bottom line takes inside its box: the half of the line that lies inside, and
// as much again between it and the last line's descenders.
double bottomLineRoom(const Control &control)
{
    if (control.border.bottom == LineStyle::None)
        return 0;
    return (control.border.bottom == LineStyle::Thick ? 3 : 1) * control.border.weight;
}

} // namespace

QRectF textRoom(const PageItem &it)
{
    QRectF r = it.rect;
    if (it.style().font.family.startsWith(u"Courier", Qt::CaseInsensitive))
        return r;
    const double sol = it.style().border.left != LineStyle::None ? kCizgiPayi : 0;
    const double sag = it.style().border.right != LineStyle::None ? kCizgiPayi : 0;
    if (r.width() > 2 * (sol + sag))
        r.adjust(sol, 0, -sag, 0);
    return r;
}

double textHeight(const Control &control)
{
    const PageItem it = asItem(control);
    QString metin = control.text;
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(u'\r', u'\n');
    return ReportFonts::textHeight(control.font, metin, textRoom(it).width(), control.wordWrap)
           + bottomLineRoom(control);
}

double fittingSize(const Control &control, const QString &text, double minSize)
{
    const QRectF room = textRoom(asItem(control));
    QString metin = text;
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (metin.isEmpty() || control.font.size <= minSize)
        return control.font.size;
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (control.wordWrap)
        flags |= Qt::TextWordWrap;
    const auto fits = [&](double size) {
        ReportFont f = control.font;
        f.size = size;
        // A word longer than the line comes back wider than the room.
        const QRectF r =
            ReportFonts::metrics(f).boundingRect(QRectF(0, 0, qMax(1.0, room.width()), 1e7), flags, metin);
        return r.width() <= room.width() + 0.5
               && (control.canGrow || r.height() + bottomLineRoom(control) <= room.height() + 0.5);
    };
    double size = control.font.size;
    while (size > minSize && !fits(size))
        size = qMax(minSize, std::floor(size * 4 - 1) / 4);
    return size;
}

void setFittingText(Control &control, const QString &text, double size, double minSize)
{
    control.text = text;
    control.font.size = size;
    control.font.size = fittingSize(control, text, minSize);
}

void fitBandTexts(Section &band, double minSize)
{
    auto designed = std::make_shared<QHash<const Control *, double>>();
    band.Format = [&band, minSize, designed, before = std::move(band.Format)] {
        if (before)
            before();
        for (Control *c : band.controls()) {
            if (!c->isText())
                continue;
            const double size = designed->value(c, c->font.size);
            designed->insert(c, size);
            setFittingText(*c, c->text, size, minSize);
        }
    };
}

} // namespace ReportFit
