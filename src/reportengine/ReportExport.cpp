#include "reportengine/ReportExport.h"

#include "reportengine/ReportFonts.h"

#include "core/FileWriteError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace ReportExport {

QString writeError(const QString &path, QFileDevice::FileError error)
{
    return fileWriteError(path, error);
}

namespace {

// Every export reaches its file here, whole: a file the disk could not take is never reported
// as written.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile f(path);
    bool ok =
        f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
    const QFileDevice::FileError openOrWrite = f.error();
    f.close();
    ok = ok && f.error() == QFileDevice::NoError;
    if (!ok && error)
        *error = writeError(path, openOrWrite != QFileDevice::NoError ? openOrWrite : f.error());
    return ok;
}

} // namespace

bool writePdf(const PageModel &pages, const QString &path, const QString &title, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440); // one device unit = one twip
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KORVEN"));
    const QSizeF mm(pages.paperSize.width() / 1440.0 * 25.4, pages.paperSize.height() / 1440.0 * 25.4);
    const bool landscape = mm.width() > mm.height();
    QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    writer.setPageLayout(
        QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = writeError(path, QFileDevice::UnspecifiedError);
        return false;
    }
    // The PDF's page may be a few hundredths of a millimetre off the model's; keep twips exact.
    const double sx = writer.width() / pages.paperSize.width();
    const double sy = writer.height() / pages.paperSize.height();
    painter.scale(sx, sy);
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0)
            writer.newPage();
        PageRender::drawPage(painter, pages.pages[i]);
    }
    if (pages.count() == 0)
        painter.drawText(QPointF(0, 0), QString());
    painter.end();
    buffer.close();
    return writeFile(path, bytes, error);
}

namespace {

QByteArray rtfEscape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return out;
}

QByteArray n(double v)
{
    return QByteArray::number(qRound(v));
}

} // namespace

QByteArray rtfText(const PageModel &pages)
{
    QStringList fonts;
    QList<QColor> colors{Qt::black};
    auto fontIndex = [&](const QString &family) {
        int i = int(fonts.indexOf(family));
        if (i < 0) {
            fonts.append(family);
            i = int(fonts.size()) - 1;
        }
        return i;
    };
    auto colorIndex = [&](const QColor &c) {
        int i = int(colors.indexOf(c));
        if (i < 0) {
            colors.append(c);
            i = int(colors.size()) - 1;
        }
        return i + 1; // 0 is the automatic colour
    };

    QByteArray body;
    for (int p = 0; p < pages.count(); ++p) {
        if (p > 0)
            body += "\\pard\\plain\\page\\par\n";
        for (const PageItem &it : pages.pages[p].items) {
            const QRectF r = it.rect;
            if (it.kind == PageItem::Text) {
                if (it.text.isEmpty() && !it.border.any() && it.backColor.alpha() == 0)
                    continue;
                body += "{\\pard\\plain\\pvpg\\phpg\\posx" + n(r.left()) + "\\posy" + n(r.top()) + "\\absw"
                        + n(qMax(1.0, r.width())) + "\\absh-" + n(qMax(1.0, r.height())) + "\\nowrap";
                auto side = [&](LineStyle s, const char *name) {
                    if (s != LineStyle::None)
                        body += QByteArray("\\brdr") + name
                                + (s == LineStyle::Dash    ? "\\brdrdash"
                                   : s == LineStyle::Dot   ? "\\brdrdot"
                                   : s == LineStyle::Thick ? "\\brdrth"
                                                           : "\\brdrs")
                                + "\\brdrw" + n(it.border.weight);
                };
                side(it.border.top, "t");
                side(it.border.left, "l");
                side(it.border.bottom, "b");
                side(it.border.right, "r");
                if (it.backColor.alpha() > 0)
                    body += "\\cbpat" + QByteArray::number(colorIndex(it.backColor));
                body += it.alignment == TextAlign::Right    ? "\\qr"
                        : it.alignment == TextAlign::Center ? "\\qc"
                                                            : "\\ql";
                body += "\\f" + QByteArray::number(fontIndex(it.font.family)) + "\\fs"
                        + QByteArray::number(qRound(it.font.size * 2));
                if (it.font.bold)
                    body += "\\b";
                if (it.font.italic)
                    body += "\\i";
                if (it.font.underline)
                    body += "\\ul";
                body += "\\cf" + QByteArray::number(colorIndex(it.foreColor)) + ' ';
                body += rtfEscape(it.text);
                body += "\\par}\n";
            } else if (it.kind == PageItem::Line || it.kind == PageItem::Box) {
                if (it.lineStyle == LineStyle::None && it.backColor.alpha() == 0)
                    continue;
                const QColor c = it.lineColor;
                QByteArray common = "\\dpx" + n(r.left()) + "\\dpy" + n(r.top()) + "\\dpxsize" + n(r.width())
                                    + "\\dpysize" + n(r.height()) + "\\dplinew" + n(it.lineWeight)
                                    + "\\dplinecor" + QByteArray::number(c.red()) + "\\dplinecog"
                                    + QByteArray::number(c.green()) + "\\dplinecob"
                                    + QByteArray::number(c.blue())
                                    + (it.lineStyle == LineStyle::None ? "\\dplinehollow" : "\\dplinesolid");
                if (it.kind == PageItem::Line) {
                    const QLineF l = it.line.translated(-r.topLeft());
                    body += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dpline\\dpptx" + n(l.x1()) + "\\dppty"
                            + n(l.y1()) + "\\dpptx" + n(l.x2()) + "\\dppty" + n(l.y2()) + common + "}\n";
                } else {
                    QByteArray fill = "\\dpfillpat0";
                    if (it.backColor.alpha() > 0)
                        fill = "\\dpfillpat1\\dpfillbgcr" + QByteArray::number(it.backColor.red())
                               + "\\dpfillbgcg" + QByteArray::number(it.backColor.green()) + "\\dpfillbgcb"
                               + QByteArray::number(it.backColor.blue()) + "\\dpfillfgcr"
                               + QByteArray::number(it.backColor.red()) + "\\dpfillfgcg"
                               + QByteArray::number(it.backColor.green()) + "\\dpfillfgcb"
                               + QByteArray::number(it.backColor.blue());
                    body += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dprect" + common + fill + "}\n";
                }
            } else if (it.kind == PageItem::Image && !it.image.isNull()) {
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                it.image.save(&buf, "PNG");
                body += "{\\pard\\plain\\pvpg\\phpg\\posx" + n(r.left()) + "\\posy" + n(r.top()) + "\\absw"
                        + n(r.width()) + "\\absh-" + n(r.height()) + "{\\pict\\pngblip\\picw"
                        + QByteArray::number(it.image.width()) + "\\pich"
                        + QByteArray::number(it.image.height()) + "\\picwgoal" + n(r.width()) + "\\pichgoal"
                        + n(r.height()) + '\n' + png.toHex() + "}\\par}\n";
            }
        }
    }

    QByteArray head = "{\\rtf1\\ansi\\ansicpg1254\\deff0\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        head += "{\\f" + QByteArray::number(i) + "\\fcharset162 " + rtfEscape(fonts[i]) + ";}";
    head += "}\n{\\colortbl;";
    for (const QColor &c : colors)
        head += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                + QByteArray::number(c.blue()) + ';';
    head += "}\n\\paperw" + n(pages.paperSize.width()) + "\\paperh" + n(pages.paperSize.height())
            + "\\margl0\\margr0\\margt0\\margb0";
    if (pages.paperSize.width() > pages.paperSize.height())
        head += "\\landscape";
    head += '\n';
    return head + body + "}\n";
}

bool writeRtf(const PageModel &pages, const QString &path, QString *error)
{
    return writeFile(path, rtfText(pages), error);
}

namespace {

struct Cell
{
    double top;
    double left;
    const PageItem *item;
};

// Positions within this many twips are one row or one column.
constexpr double kTolerance = 60;

QList<double> clusterStarts(QList<double> values)
{
    std::sort(values.begin(), values.end());
    QList<double> starts;
    for (double v : values)
        if (starts.isEmpty() || v - starts.last() > kTolerance)
            starts.append(v);
    return starts;
}

// Whether a text goes into the sheet as a number, and with how many decimals it was shown.
// Texts that only look like numbers stay text: a leading zero ("0532..." telephone numbers,
// "007" student numbers) or more digits than a number cell keeps.
bool sheetNumber(const QString &text, int &decimals)
{
    static const QRegularExpression number(QStringLiteral("^-?(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return false;
    const QString whole = m.captured(1);
    const QString fraction = m.captured(2);
    if (whole.size() > 1 && whole.startsWith(u'0'))
        return false;
    if (whole.size() + fraction.size() > 15)
        return false;
    decimals = int(fraction.size());
    return true;
}

int clusterOf(const QList<double> &starts, double v)
{
    auto it = std::upper_bound(starts.begin(), starts.end(), v + kTolerance);
    int i = int(it - starts.begin()) - 1;
    return qMax(0, i);
}

} // namespace

bool writeXlsx(const PageModel &pages, const QString &path, QString *error)
{
    QList<double> lefts;
    for (const ReportPage &p : pages.pages)
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
                lefts.append(it.rect.left());
    const QList<double> columns = clusterStarts(lefts);

    // The workbook is made in a folder of its own and then written to its place like the other
    // exports, so its errors read the same.
    QTemporaryDir work;
    const QString workPath = work.filePath(u"rapor.xlsx"_s);
    const QByteArray file = QFile::encodeName(workPath);
    lxw_workbook *wb = work.isValid() ? workbook_new(file.constData()) : nullptr;
    if (!wb) {
        if (error)
            *error = writeError(path, QFileDevice::UnspecifiedError);
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    // One format per weight and number of decimals, so that "300.500" still shows three.
    QHash<int, lxw_format *> formats;
    auto formatFor = [&](bool isBold, int decimals) -> lxw_format * {
        if (!isBold && decimals == 0)
            return nullptr;
        const int key = decimals * 2 + (isBold ? 1 : 0);
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(wb);
        if (isBold)
            format_set_bold(f);
        if (decimals > 0) {
            const QByteArray pattern = "0." + QByteArray(decimals, '0');
            format_set_num_format(f, pattern.constData());
        }
        formats.insert(key, f);
        return f;
    };
    for (int c = 0; c < columns.size(); ++c) {
        const double w = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 1440;
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qMax(2.0, w / 105.0), nullptr);
    }
    lxw_row_t row = 0;
    for (const ReportPage &p : pages.pages) {
        QList<Cell> cells;
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
                cells.append({it.rect.top(), it.rect.left(), &it});
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell &a, const Cell &b) { return a.top < b.top; });
        double rowTop = -1e9;
        bool first = true;
        std::map<int, QString> used; // column -> text already in this row
        for (const Cell &cell : cells) {
            if (first || cell.top - rowTop > kTolerance) {
                if (!first)
                    ++row;
                first = false;
                rowTop = cell.top;
                used.clear();
            }
            const lxw_col_t col = lxw_col_t(clusterOf(columns, cell.left));
            QString text = cell.item->text.trimmed();
            text.replace(u'\n', u' ');
            auto prev = used.find(int(col));
            if (prev != used.end())
                text = prev->second + u' ' + text;
            used[int(col)] = text;
            const bool isBold = cell.item->font.bold;
            int decimals = 0;
            if (prev == used.end() && sheetNumber(text, decimals)) {
                worksheet_write_number(ws, row, col, text.toDouble(), formatFor(isBold, decimals));
            } else {
                const QByteArray utf8 = text.toUtf8();
                worksheet_write_string(ws, row, col, utf8.constData(), formatFor(isBold, 0));
            }
        }
        if (!first)
            ++row;
        ++row; // a blank row between pages
    }
    const lxw_error rc = workbook_close(wb);
    QFile made(workPath);
    if (rc != LXW_NO_ERROR || !made.open(QIODevice::ReadOnly)) {
        if (error)
            *error = writeError(path, QFileDevice::UnspecifiedError);
        return false;
    }
    return writeFile(path, made.readAll(), error);
}

} // namespace ReportExport
