#include "reportengine/ReportFit.h"

#include "reportengine/Report.h"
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

// What a text keeps from the sides of its box: the margins textRoom leaves beside drawn lines.
double sideRoom(const Control &control)
{
    if (control.font.family.startsWith(u"Courier", Qt::CaseInsensitive))
        return 0;
    return (control.border.left != LineStyle::None ? kCizgiPayi : 0)
           + (control.border.right != LineStyle::None ? kCizgiPayi : 0);
}

QString plainLines(const QString &text)
{
    QString metin = text;
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(u'\r', u'\n');
    return metin;
}

} // namespace

double bandWidth(const Report &report)
{
    const PageSettings &ps = report.pageSettings;
    return report.printWidth > 0 ? report.printWidth : ps.paperWidth() - ps.leftMargin - ps.rightMargin;
}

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
    return ReportFonts::textHeight(control.font, plainLines(control.text), textRoom(it).width(),
                                   control.wordWrap)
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

double widthNeeded(const Control &control, const QString &text)
{
    // Measured as fittingSize measures it, so a column given this width holds the text at its size.
    const QRectF r =
        ReportFonts::metrics(control.font)
            .boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop, plainLines(text));
    return std::ceil(r.width() + sideRoom(control));
}

QList<int> shareWidths(double room, const QList<ColumnShare> &columns)
{
    const qsizetype n = columns.size();
    QList<double> widths(n, 0.0);
    double needs = 0;
    for (const ColumnShare &c : columns)
        needs += qMax(0.0, c.need);
    if (needs >= room) {
        for (qsizetype i = 0; i < n; ++i)
            widths[i] = needs > 0 ? qMax(0.0, columns[i].need) * room / needs : 0;
    } else {
        // The columns that take their need, found until the others' parts all reach theirs.
        QList<bool> needOnly(n, false);
        for (bool changed = true; changed;) {
            changed = false;
            double designs = 0, rest = room;
            for (qsizetype i = 0; i < n; ++i) {
                if (needOnly[i])
                    rest -= columns[i].need;
                else
                    designs += qMax(0.0, columns[i].designed);
            }
            for (qsizetype i = 0; i < n && !changed; ++i) {
                if (needOnly[i])
                    continue;
                const double part = designs > 0 ? qMax(0.0, columns[i].designed) * rest / designs : 0;
                if (part < columns[i].need)
                    needOnly[i] = changed = true;
                else
                    widths[i] = part;
            }
        }
        double used = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (needOnly[i])
                widths[i] = columns[i].need;
            used += widths[i];
        }
        // No design left to take the rest: it goes with the needs.
        if (used < room - 0.5 && needs > 0)
            for (qsizetype i = 0; i < n; ++i)
                widths[i] += (room - used) * qMax(0.0, columns[i].need) / needs;
    }
    // Whole twips from the running edges, so the widths sum to the room.
    QList<int> out;
    out.reserve(n);
    double edge = 0;
    int placed = 0;
    for (const double w : std::as_const(widths)) {
        edge += w;
        const int next = int(std::lround(edge));
        out.append(next - placed);
        placed = next;
    }
    return out;
}

QStringList wrappedLines(const Control &control, const QString &text)
{
    const QFontMetricsF &fm = ReportFonts::metrics(control.font);
    const double room = textRoom(asItem(control)).width() + 0.5;
    const auto fits = [&](const QString &s) { return fm.horizontalAdvance(s) <= room; };
    QStringList out;
    for (const QString &line : plainLines(text).split(u'\n')) {
        if (fits(line)) {
            out.append(line);
            continue;
        }
        QString current;
        for (QString word : line.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + u' ' + word;
            if (fits(longer)) {
                current = longer;
                continue;
            }
            if (!current.isEmpty())
                out.append(current);
            // A word longer than the line goes on over as many lines as it needs.
            while (word.size() > 1 && !fits(word)) {
                qsizetype k = 1;
                while (k + 1 < word.size() && fits(word.left(k + 1)))
                    ++k;
                out.append(word.left(k));
                word = word.mid(k);
            }
            current = word;
        }
        out.append(current);
    }
    return out;
}

void wrapRows(Control &wrapping, const QList<Control *> &others)
{
    const QStringList rows = plainLines(wrapping.text).split(u'\n');
    QStringList wrapped;
    QList<QStringList> columns, levelled(others.size());
    for (const Control *c : others)
        columns.append(plainLines(c->text).split(u'\n'));
    bool grew = false;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList lines = wrappedLines(wrapping, rows[r]);
        grew = grew || lines.size() > 1;
        wrapped += lines;
        for (qsizetype k = 0; k < others.size(); ++k) {
            levelled[k].append(columns[k].value(r));
            for (qsizetype extra = 1; extra < lines.size(); ++extra)
                levelled[k].append(QString());
        }
    }
    if (!grew)
        return;
    wrapping.text = wrapped.join(u'\n');
    for (qsizetype k = 0; k < others.size(); ++k) {
        // Lines a column has beyond the table's rows stay after it.
        levelled[k] += columns[k].mid(rows.size());
        others[k]->text = levelled[k].join(u'\n');
    }
}

} // namespace ReportFit
