#include "reportengine/ReportExport.h"

#include "reportengine/ReportFonts.h"

#include "core/FileWriteError.h"
#include "core/HeapSettings.h"
#include "core/OwnThread.h"
#include "core/RunPacing.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

namespace ReportExport {

QString writeError(const QString &path, QFileDevice::FileError error)
{
    return fileWriteError(path, error);
}

namespace {

// Where an export's bytes go: a temporary file beside the target that takes the target's place
// only once it is whole, so a failure or a stop never leaves a file (nor a half-written one
// over an older file of that name). A target that is no plain file (a device) is written
// straight to: there is nothing to put in its place. A full disk is a failure, never a file.
// A report file's buffers (the PDF's pages and embedded fonts, the document's text, the
// workbook's rows) are free once it is written or given up: they go back to the system then,
// not when the program ends.
auto giveBackAtEnd()
{
    return qScopeGuard([] { HeapSettings::giveBack(); });
}

class Target
{
public:
    explicit Target(const QString &path)
        : m_path(path)
    {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile() && !info.isDir())
            m_direct = std::make_unique<QFile>(path);
        else
            m_save = std::make_unique<QSaveFile>(path);
    }

    QIODevice &device() { return m_direct ? static_cast<QIODevice &>(*m_direct) : *m_save; }

    bool open(QString *error)
    {
        const bool ok = m_direct ? m_direct->open(QIODevice::WriteOnly | QIODevice::Truncate)
                                 : m_save->open(QIODevice::WriteOnly);
        if (!ok && error)
            *error = writeError(m_path, fileError());
        return ok;
    }

    // Puts the file in its place; false with the reason when any write failed on the way.
    // `serveCalls`: a window counts the pages, and a screen reader's calls are served while the
    // file's bytes go to the disk (the place is taken only once they are there, and a whole
    // school's cards are hundreds of megabytes: seconds on a slow disk). They go on a thread of
    // their own (here where none can be had), and the commit's own sync finds them written.
    bool commit(QString *error, bool serveCalls = false)
    {
        if (serveCalls && m_save && fileError() == QFileDevice::NoError && m_save->flush())
            syncServingCalls(m_save->handle());
        bool ok = false;
        QFileDevice::FileError failure = fileError();
        if (m_direct) {
            ok = failure == QFileDevice::NoError && m_direct->flush();
            m_direct->close();
            ok = ok && m_direct->error() == QFileDevice::NoError;
        } else {
            ok = failure == QFileDevice::NoError && m_save->commit();
        }
        if (failure == QFileDevice::NoError)
            failure = fileError();
        if (!ok && error)
            *error =
                writeError(m_path, failure != QFileDevice::NoError ? failure : QFileDevice::UnspecifiedError);
        return ok;
    }

    // Drops what was written (a stop, a failure before the end): the temporary file goes.
    void discard()
    {
        if (m_save)
            m_save->cancelWriting();
        else
            m_direct->close();
    }

    bool failed(QString *error)
    {
        if (fileError() == QFileDevice::NoError)
            return false;
        if (error)
            *error = writeError(m_path, fileError());
        return true;
    }

private:
    QFileDevice::FileError fileError() const { return m_direct ? m_direct->error() : m_save->error(); }

    static void syncServingCalls(int handle)
    {
        if (handle < 0)
            return;
        std::future<void> synced = OwnThread::run([handle] { ::fdatasync(handle); });
        RunPacing::CallPacer calls;
        do
            calls.atItem(); // the first time at once: a call waiting since the last page is served
        while (synced.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready);
    }

    QString m_path;
    std::unique_ptr<QFile> m_direct;
    std::unique_ptr<QSaveFile> m_save;
};

} // namespace

bool writePdf(const PageModel &pages, const QString &path, const QString &title, QString *error,
              PageProgress *progress)
{
    const auto giveBack = giveBackAtEnd();
    Target target(path);
    if (!target.open(error))
        return false;
    QPdfWriter writer(&target.device());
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
        target.discard();
        return false;
    }
    // The PDF's page may be a few hundredths of a millimetre off the model's; keep twips exact.
    const double sx = writer.width() / pages.paperSize.width();
    const double sy = writer.height() / pages.paperSize.height();
    painter.scale(sx, sy);
    // Each page goes into the file as it is drawn: the PDF is never held whole in memory.
    PageRender::drawPages(painter, writer, pages, 0, pages.count() - 1, progress);
    if (pages.count() == 0)
        painter.drawText(QPointF(0, 0), QString());
    painter.end();
    if (progress && progress->stopped) {
        target.discard();
        return false;
    }
    return target.commit(error, progress && progress->window);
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

// The font and colour tables of a document: every entry in the order the pages first use it.
struct RtfTables
{
    QStringList fonts;
    QList<QColor> colors{Qt::black};

    int font(const QString &family)
    {
        int i = int(fonts.indexOf(family));
        if (i < 0) {
            fonts.append(family);
            i = int(fonts.size()) - 1;
        }
        return i;
    }
    int color(const QColor &c)
    {
        int i = int(colors.indexOf(c));
        if (i < 0) {
            colors.append(c);
            i = int(colors.size()) - 1;
        }
        return i + 1; // 0 is the automatic colour
    }
};

// A text run that leaves a mark: a text, a border or a background.
bool rtfShown(const PageItem &it)
{
    return !(it.text.isEmpty() && !it.style().border.any() && it.style().backColor.alpha() == 0);
}

// The tables come first in the file: one pass over the pages gathers them, in the order the
// pages use them (a background before the text's own colour), before any page is written.
RtfTables rtfTables(const PageModel &pages)
{
    RtfTables t;
    for (const ReportPage &page : pages.pages)
        for (const PageItem &it : page.items)
            if (it.kind == PageItem::Text && rtfShown(it)) {
                if (it.style().backColor.alpha() > 0)
                    t.color(it.style().backColor);
                t.font(it.style().font.family);
                t.color(it.style().foreColor);
            }
    return t;
}

// One page of the document body.
void rtfPage(const ReportPage &page, RtfTables &t, QByteArray &body)
{
    for (const PageItem &it : page.items) {
        const QRectF r = it.rect;
        if (it.kind == PageItem::Text) {
            if (!rtfShown(it))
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
                            + "\\brdrw" + n(it.style().border.weight);
            };
            side(it.style().border.top, "t");
            side(it.style().border.left, "l");
            side(it.style().border.bottom, "b");
            side(it.style().border.right, "r");
            if (it.style().backColor.alpha() > 0)
                body += "\\cbpat" + QByteArray::number(t.color(it.style().backColor));
            body += it.style().alignment == TextAlign::Right    ? "\\qr"
                    : it.style().alignment == TextAlign::Center ? "\\qc"
                                                                : "\\ql";
            body += "\\f" + QByteArray::number(t.font(it.style().font.family)) + "\\fs"
                    + QByteArray::number(qRound(it.style().font.size * 2));
            if (it.style().font.bold)
                body += "\\b";
            if (it.style().font.italic)
                body += "\\i";
            if (it.style().font.underline)
                body += "\\ul";
            body += "\\cf" + QByteArray::number(t.color(it.style().foreColor)) + ' ';
            body += rtfEscape(it.text);
            body += "\\par}\n";
        } else if (it.kind == PageItem::Line || it.kind == PageItem::Box) {
            if (it.style().lineStyle == LineStyle::None && it.style().backColor.alpha() == 0)
                continue;
            const QColor c = it.style().lineColor;
            QByteArray common =
                "\\dpx" + n(r.left()) + "\\dpy" + n(r.top()) + "\\dpxsize" + n(r.width()) + "\\dpysize"
                + n(r.height()) + "\\dplinew" + n(it.style().lineWeight) + "\\dplinecor"
                + QByteArray::number(c.red()) + "\\dplinecog" + QByteArray::number(c.green()) + "\\dplinecob"
                + QByteArray::number(c.blue())
                + (it.style().lineStyle == LineStyle::None ? "\\dplinehollow" : "\\dplinesolid");
            if (it.kind == PageItem::Line) {
                const QLineF l = it.line().translated(-r.topLeft());
                body += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dpline\\dpptx" + n(l.x1()) + "\\dppty"
                        + n(l.y1()) + "\\dpptx" + n(l.x2()) + "\\dppty" + n(l.y2()) + common + "}\n";
            } else {
                QByteArray fill = "\\dpfillpat0";
                if (it.style().backColor.alpha() > 0)
                    fill = "\\dpfillpat1\\dpfillbgcr" + QByteArray::number(it.style().backColor.red())
                           + "\\dpfillbgcg" + QByteArray::number(it.style().backColor.green())
                           + "\\dpfillbgcb" + QByteArray::number(it.style().backColor.blue()) + "\\dpfillfgcr"
                           + QByteArray::number(it.style().backColor.red()) + "\\dpfillfgcg"
                           + QByteArray::number(it.style().backColor.green()) + "\\dpfillfgcb"
                           + QByteArray::number(it.style().backColor.blue());
                body += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\dprect" + common + fill + "}\n";
            }
        } else if (it.kind == PageItem::Image && !it.style().image.isNull()) {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            it.style().image.save(&buf, "PNG");
            body += "{\\pard\\plain\\pvpg\\phpg\\posx" + n(r.left()) + "\\posy" + n(r.top()) + "\\absw"
                    + n(r.width()) + "\\absh-" + n(r.height()) + "{\\pict\\pngblip\\picw"
                    + QByteArray::number(it.style().image.width()) + "\\pich"
                    + QByteArray::number(it.style().image.height()) + "\\picwgoal" + n(r.width())
                    + "\\pichgoal" + n(r.height()) + '\n' + png.toHex() + "}\\par}\n";
        }
    }
}

QByteArray rtfHead(const PageModel &pages, const RtfTables &t)
{
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1254\\deff0\n{\\fonttbl";
    for (int i = 0; i < t.fonts.size(); ++i)
        head += "{\\f" + QByteArray::number(i) + "\\fcharset162 " + rtfEscape(t.fonts[i]) + ";}";
    head += "}\n{\\colortbl;";
    for (const QColor &c : t.colors)
        head += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                + QByteArray::number(c.blue()) + ';';
    head += "}\n\\paperw" + n(pages.paperSize.width()) + "\\paperh" + n(pages.paperSize.height())
            + "\\margl0\\margr0\\margt0\\margb0";
    if (pages.paperSize.width() > pages.paperSize.height())
        head += "\\landscape";
    head += '\n';
    return head;
}

// The document page by page into `out`; false when a stop ended it.
bool writeRtfTo(QIODevice &out, const PageModel &pages, PageProgress *progress)
{
    RtfTables t = rtfTables(pages);
    out.write(rtfHead(pages, t));
    PageCounter counter(progress, pages.count());
    QByteArray body;
    for (int p = 0; p < pages.count(); ++p) {
        body.clear();
        if (p > 0)
            body += "\\pard\\plain\\page\\par\n";
        rtfPage(pages.pages[p], t, body);
        out.write(body);
        if (!counter.pageDone(p + 1))
            return false;
    }
    out.write("}\n");
    return true;
}

} // namespace

QByteArray rtfText(const PageModel &pages)
{
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    writeRtfTo(buffer, pages, nullptr);
    return text;
}

bool writeRtf(const PageModel &pages, const QString &path, QString *error, PageProgress *progress)
{
    const auto giveBack = giveBackAtEnd();
    Target target(path);
    if (!target.open(error))
        return false;
    if (!writeRtfTo(target.device(), pages, progress)) {
        target.discard();
        return false;
    }
    return target.commit(error, progress && progress->window);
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

bool writeXlsx(const PageModel &pages, const QString &path, QString *error, PageProgress *progress)
{
    const auto giveBack = giveBackAtEnd();
    // The columns are the distinct left edges of the texts, gathered into clusters: a set of
    // the edges gives the same clusters as every edge would, without a list of every text.
    std::set<double> lefts;
    for (const ReportPage &p : pages.pages)
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
                lefts.insert(it.rect.left());
    const QList<double> columns = clusterStarts(QList<double>(lefts.begin(), lefts.end()));

    // The workbook is made in a folder of its own and then copied to its place like the other
    // exports, so its errors read the same. Its rows go to the folder as they are written
    // (libxlsxwriter's constant memory): no page's cells are kept until the end.
    QTemporaryDir work;
    const QString workPath = work.filePath(u"rapor.xlsx"_s);
    const QByteArray file = QFile::encodeName(workPath);
    const QByteArray workDir = QFile::encodeName(work.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(workDir.constData());
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *wb = work.isValid() ? workbook_new_opt(file.constData(), &options) : nullptr;
    if (!wb) {
        if (error)
            *error = writeError(path, QFileDevice::UnspecifiedError);
        return false;
    }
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
    lxw_worksheet *ws = nullptr;
    auto newSheet = [&] {
        ws = workbook_add_worksheet(wb, nullptr);
        for (int c = 0; c < columns.size(); ++c) {
            const double w = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 1440;
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qMax(2.0, w / 105.0), nullptr);
        }
    };
    newSheet();
    bool written = true; // every row reached its sheet
    lxw_row_t row = 0;
    PageCounter counter(progress, pages.count());
    bool stopped = false;
    for (int pageIndex = 0; pageIndex < pages.count() && !stopped; ++pageIndex) {
        const ReportPage &p = pages.pages[pageIndex];
        QList<Cell> cells;
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty())
                cells.append({it.rect.top(), it.rect.left(), &it});
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell &a, const Cell &b) { return a.top < b.top; });
        // A page that would run past the sheet's last row starts the next sheet: a long report
        // (thousands of cards) is never cut short.
        lxw_row_t pageRows = 0;
        for (double rowTop = -1e9; const Cell &cell : std::as_const(cells))
            if (cell.top - rowTop > kTolerance) {
                ++pageRows;
                rowTop = cell.top;
            }
        if (row > 0 && row + pageRows > LXW_ROW_MAX) {
            newSheet();
            row = 0;
        }
        double rowTop = -1e9;
        bool first = true;
        std::map<int, QString> used; // column -> text already in this row
        for (const Cell &cell : std::as_const(cells)) {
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
            const bool isBold = cell.item->style().font.bold;
            int decimals = 0;
            lxw_error rc = LXW_NO_ERROR;
            if (prev == used.end() && sheetNumber(text, decimals)) {
                rc = worksheet_write_number(ws, row, col, text.toDouble(), formatFor(isBold, decimals));
            } else {
                const QByteArray utf8 = text.toUtf8();
                rc = worksheet_write_string(ws, row, col, utf8.constData(), formatFor(isBold, 0));
            }
            // A row past the sheet's end would be dropped in silence: that is a failure.
            written = written && rc != LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        }
        if (!first)
            ++row;
        ++row; // a blank row between pages
        stopped = !counter.pageDone(pageIndex + 1);
    }
    const lxw_error rc = workbook_close(wb);
    if (stopped)
        return false;
    QFile made(workPath);
    if (!written || rc != LXW_NO_ERROR || !made.open(QIODevice::ReadOnly)) {
        if (error)
            *error = writeError(path, QFileDevice::UnspecifiedError);
        return false;
    }
    Target target(path);
    if (!target.open(error))
        return false;
    // Copied in pieces: the workbook is never held whole in memory.
    QByteArray piece;
    while (!made.atEnd() && !target.failed(nullptr)) {
        piece = made.read(1 << 20);
        if (piece.isEmpty() && made.error() != QFileDevice::NoError)
            break;
        target.device().write(piece);
    }
    if (made.error() != QFileDevice::NoError) {
        target.discard();
        if (error)
            *error = writeError(path, QFileDevice::UnspecifiedError);
        return false;
    }
    return target.commit(error, progress && progress->window);
}

} // namespace ReportExport
