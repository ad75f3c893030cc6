#pragma once

// What a printed page cuts off: the texts of a band whose wrapped lines, drawn where the page
// draws them (ReportFit::textRoom), run past the bottom of their cell (the inner half of its
// bottom rule counted), and, where the band is a row of cells (rows), the cells that start on one
// line and do not end on one line, so that their rules would not meet; and (tasanMetinler) the
// texts wider than their room. Each finding reads "page N: control: text".

#include "reportengine/PageModel.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportFonts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

inline QStringList kesikMetinler(const PageModel &pages, const QString &band, bool rows = true)
{
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        const QList<PageItem> &items = pages.pages.at(p).items;
        for (const PageItem &it : items) {
            if (it.kind != PageItem::Text || it.style().section != band || it.text.isEmpty())
                continue;
            const QString ad = u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text;
            const QRectF oda = ReportFit::textRoom(it);
            const int flags = Qt::AlignLeft | Qt::AlignTop | (it.style().wordWrap ? Qt::TextWordWrap : 0);
            const QRectF metin =
                ReportFonts::metrics(it.style().font)
                    .boundingRect(QRectF(oda.left(), oda.top(), oda.width(), 1e7), flags, it.text);
            const double cizgi =
                it.style().border.bottom != LineStyle::None ? it.style().border.weight / 2 : 0.0;
            if (metin.bottom() + cizgi > it.rect.bottom() + 0.5)
                out.append(ad + u" (lines end below the cell)");
            // Cells that start on one line of the band end on one line.
            for (const PageItem &o : rows ? items : QList<PageItem>()) {
                if (o.kind == PageItem::Text && o.style().section == band
                    && std::abs(o.rect.top() - it.rect.top()) < 0.5
                    && std::abs(o.rect.bottom() - it.rect.bottom()) > 0.5) {
                    out.append(ad + u" (ends apart from " + o.style().name + u")");
                    break;
                }
            }
        }
    }
    return out;
}

// The texts of a band wider than their room (ReportFit::textRoom), which the page cuts at the
// sides: a word longer than its line, or a line that does not wrap. Each finding reads
// "page N: control: text".
inline QStringList tasanMetinler(const PageModel &pages, const QString &band)
{
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        for (const PageItem &it : pages.pages.at(p).items) {
            if (it.kind != PageItem::Text || it.style().section != band || it.text.isEmpty())
                continue;
            const QRectF oda = ReportFit::textRoom(it);
            const int flags = Qt::AlignLeft | Qt::AlignTop | (it.style().wordWrap ? Qt::TextWordWrap : 0);
            const QRectF metin = ReportFonts::metrics(it.style().font)
                                     .boundingRect(QRectF(0, 0, oda.width(), 1e7), flags, it.text);
            if (metin.width() > oda.width() + 0.5)
                out.append(u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text);
        }
    }
    return out;
}

// Every text of every band that a page cuts, by either check (kesikMetinler without the row
// check, tasanMetinler).
inline QStringList butunOlmayanMetinler(const PageModel &pages)
{
    QStringList bantlar;
    for (const ReportPage &p : pages.pages)
        for (const PageItem &it : p.items)
            if (!bantlar.contains(it.style().section))
                bantlar.append(it.style().section);
    QStringList out;
    for (const QString &bant : std::as_const(bantlar))
        out += kesikMetinler(pages, bant, false) + tasanMetinler(pages, bant);
    return out;
}

// Where a text item's lines stand on the page, as the page draws them: placed by its alignment
// in its room (ReportFit::textRoom), from the top of its first line to the baseline of its last
// (the descenders of a line may reach into the next row's leading, as designs set them).
inline QRectF yaziAlani(const PageItem &it)
{
    const QFontMetricsF &fm = ReportFonts::metrics(it.style().font);
    int flags = it.style().wordWrap ? Qt::TextWordWrap : 0;
    switch (it.style().alignment) {
    case TextAlign::Right: flags |= Qt::AlignRight; break;
    case TextAlign::Center: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
    }
    const QRectF oda = ReportFit::textRoom(it);
    QRectF r =
        fm.boundingRect(QRectF(oda.left(), oda.top(), oda.width(), 1e7), flags | Qt::AlignTop, it.text);
    r.setBottom(r.bottom() - fm.descent());
    return r;
}

// What a person reading the pages would find wrong with a text, in every band of every page:
// cut (butunOlmayanMetinler), run into another text's lines, or printed smaller than the
// smallest size any report prints (ReportFit::kReadableSize). Each finding reads
// "page N: control: text (what)".
inline QStringList yazimHatalari(const PageModel &pages)
{
    QStringList out = butunOlmayanMetinler(pages);
    for (int p = 0; p < pages.pages.size(); ++p) {
        QList<std::pair<const PageItem *, QRectF>> yazilar;
        for (const PageItem &it : pages.pages.at(p).items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty()
                && !it.style().font.family.startsWith(u"Courier"))
                yazilar.append({&it, yaziAlani(it)});
        const auto ad = [p](const PageItem &it) -> QString {
            return u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text;
        };
        for (qsizetype i = 0; i < yazilar.size(); ++i) {
            const PageItem &it = *yazilar[i].first;
            if (it.style().font.size < ReportFit::kReadableSize - 0.01)
                out.append(ad(it) + u" (" + QString::number(it.style().font.size) + u" pt)");
            for (qsizetype j = i + 1; j < yazilar.size(); ++j) {
                const QRectF kesisim = yazilar[i].second.intersected(yazilar[j].second);
                if (kesisim.width() > 1 && kesisim.height() > 1)
                    out.append(ad(it) + u" (runs into " + yazilar[j].first->style().name + u": "
                               + yazilar[j].first->text + u")");
            }
        }
    }
    return out;
}

// The items that print one of `adlar` broken within a word: a line break put between two letters
// of the name (a class "MEZUNAKŞAMGRU" over "BU"), which a reader takes for two names. A break
// that stands for a blank of the name is no finding. Each finding reads "page N: control: text".
inline QStringList bolunmusAdlar(const PageModel &pages, const QStringList &adlar)
{
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        for (const PageItem &it : pages.pages.at(p).items) {
            if (it.kind != PageItem::Text || !it.text.contains(u'\n'))
                continue;
            QString duz = it.text, bosluklu = it.text;
            duz.remove(u'\r').remove(u'\n');
            bosluklu.remove(u'\r').replace(u'\n', u' ');
            for (const QString &ad : adlar)
                if (duz.contains(ad) && !bosluklu.contains(ad)) {
                    out.append(u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text);
                    break;
                }
        }
    }
    return out;
}
