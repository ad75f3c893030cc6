// How a column's caption is measured and broken over lines: a caption's narrowest two-line
// form, its lines broken at blanks within a room, and the width a header line takes.

#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace ColumnFit {

// The result is text width alone, without the header's margins, and 0 when the caption holds
// nothing but blanks.
int twoLineWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        int need = fm.horizontalAdvance(line);
        // Each blank is tried as the one break. Words of 30, 50 and 20 pixels with blanks of 5
        // take 110 whole, 75 broken after the first and 85 after the second, so 75 is kept.
        for (qsizetype at = line.indexOf(u' '); at > 0; at = line.indexOf(u' ', at + 1)) {
            need = std::min(need, std::max(fm.horizontalAdvance(line.left(at).trimmed()),
                                           fm.horizontalAdvance(line.mid(at + 1).trimmed())));
        }
        widest = std::max(widest, need);
    }
    return widest;
}

QString wrapCaption(const QFontMetrics &fm, const QString &caption, int room)
{
    QStringList out;
    for (const QString &line : caption.split(u'\n')) {
        // A line that fits keeps its blanks as they are; a rebuilt one has single blanks.
        if (fm.horizontalAdvance(line) <= room) {
            out.append(line);
            continue;
        }
        QString current;
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + u' ' + word;
            // A word wider than the room stands uncut on its own line, so the result may still
            // exceed the room.
            if (!current.isEmpty() && fm.horizontalAdvance(longer) > room) {
                out.append(current);
                current = word;
            } else {
                current = longer;
            }
        }
        out.append(current);
    }
    return out.join(u'\n');
}

int captionWidth(const SpreadGrid *grid, const QString &line)
{
    const QHeaderView *h = grid->horizontalHeader();
    // An empty line yields the padding alone, which the grid's twoLineWidth adds to its measured
    // text.
    return h->fontMetrics().horizontalAdvance(line)
           + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
}

} // namespace ColumnFit
