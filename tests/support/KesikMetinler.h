#pragma once

// What a printed page cuts off: the texts of a band whose wrapped lines, drawn where the page
// draws them (ReportFit::textRoom), run past the bottom of their cell (the inner half of its
// bottom rule counted), and, where the band is a row of cells (rows), the cells that start on one
// line and do not end on one line, so that their rules would not meet; and (tasanMetinler) the
// texts wider than their room. Each finding reads "page N: control: text".

#include "reportengine/PageModel.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportFonts.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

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

// How the page lays a text item's lines out: wrapped where it may wrap, placed across by its
// alignment and, with `dikey`, down by its vertical alignment (else from the top).
inline int yaziBayraklari(const PageItem &it, bool dikey)
{
    int flags = it.style().wordWrap ? Qt::TextWordWrap : 0;
    switch (it.style().alignment) {
    case TextAlign::Right: flags |= Qt::AlignRight; break;
    case TextAlign::Center: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (dikey ? it.style().verticalAlignment : VerticalAlign::Top) {
    case VerticalAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VerticalAlign::Bottom: flags |= Qt::AlignBottom; break;
    case VerticalAlign::Top: flags |= Qt::AlignTop; break;
    }
    return flags;
}

// Where a text item's lines stand on the page, as the page draws them: placed by its alignment,
// across and down, in its room (ReportFit::textRoom), from the top of its first line to the
// baseline of its last (the descenders of a line may reach into the next row's leading, as designs
// set them).
inline QRectF yaziAlani(const PageItem &it)
{
    const QFontMetricsF &fm = ReportFonts::metrics(it.style().font);
    QRectF r = fm.boundingRect(ReportFit::textRoom(it), yaziBayraklari(it, true), it.text);
    r.setBottom(r.bottom() - fm.descent());
    return r;
}

// The lines a text item prints, as the page draws them: each of its lines wrapped within its room
// where it may wrap, with the number of the line it belongs to (line i of a table of lines is its
// row i).
struct CizilenSatir
{
    QString metin;
    int satir = 0;
};

inline QList<CizilenSatir> cizilenSatirlar(const PageItem &it)
{
    QList<CizilenSatir> out;
    const QRectF oda = ReportFit::textRoom(it);
    const QStringList satirlar = it.text.split(u'\n');
    for (int i = 0; i < satirlar.size(); ++i) {
        QTextLayout dizgi(satirlar[i], ReportFonts::font(it.style().font));
        QTextOption secenek;
        secenek.setWrapMode(it.style().wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
        dizgi.setTextOption(secenek);
        dizgi.beginLayout();
        bool bos = true;
        for (QTextLine l = dizgi.createLine(); l.isValid(); l = dizgi.createLine()) {
            l.setLineWidth(oda.width());
            out.append({satirlar[i].mid(l.textStart(), l.textLength()).trimmed(), i});
            bos = false;
        }
        dizgi.endLayout();
        if (bos)
            out.append({QString(), i});
    }
    return out;
}

// The rows of a table of lines that stand apart: texts of one band and page that stand side by
// side over the same height, one of them of several lines (a card's topic names beside their
// figures, line i of each being row i), whose row i does not start at the same height in each.
// A name wrapped onto more lines where its figures do not, or printed in another size, moves
// every later name off its figures. Each finding reads "page N: control: row (row i stands
// apart from control: its row)".
inline QStringList satirDisiMetinler(const PageModel &pages)
{
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        const QList<PageItem> &items = pages.pages.at(p).items;
        QList<const PageItem *> metinler;
        for (const PageItem &it : items)
            if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty()
                && !it.style().font.family.startsWith(u"Courier"))
                metinler.append(&it);
        // Where row i of a text starts: the top of its lines as the page places them, then a line
        // for each line drawn before it.
        const auto satirUstleri = [](const PageItem &it) {
            const QFontMetricsF &fm = ReportFonts::metrics(it.style().font);
            int flags = Qt::AlignLeft;
            if (it.style().verticalAlignment == VerticalAlign::Middle)
                flags |= Qt::AlignVCenter;
            else if (it.style().verticalAlignment == VerticalAlign::Bottom)
                flags |= Qt::AlignBottom;
            else
                flags |= Qt::AlignTop;
            if (it.style().wordWrap)
                flags |= Qt::TextWordWrap;
            const double ust = fm.boundingRect(ReportFit::textRoom(it), flags, it.text).top();
            QList<std::pair<double, QString>> out;
            int cizilen = 0;
            for (const CizilenSatir &s : cizilenSatirlar(it)) {
                if (s.satir >= out.size())
                    out.append({ust + cizilen * fm.lineSpacing(), s.metin});
                else
                    out[s.satir].second += u' ' + s.metin;
                ++cizilen;
            }
            return out;
        };
        QHash<const PageItem *, QList<std::pair<double, QString>>> ustler;
        const auto ustlerOf = [&](const PageItem &it) -> const QList<std::pair<double, QString>> & {
            auto found = ustler.find(&it);
            if (found == ustler.end())
                found = ustler.insert(&it, satirUstleri(it));
            return *found;
        };
        for (qsizetype i = 0; i < metinler.size(); ++i) {
            const PageItem &a = *metinler[i];
            if (!a.text.contains(u'\n') || a.style().verticalAlignment != VerticalAlign::Top)
                continue;
            for (qsizetype j = 0; j < metinler.size(); ++j) {
                const PageItem &b = *metinler[j];
                if (j == i || b.style().section != a.style().section
                    || b.style().verticalAlignment != VerticalAlign::Top
                    || std::abs(b.rect.top() - a.rect.top()) > 0.5
                    || std::abs(b.rect.bottom() - a.rect.bottom()) > 0.5
                    || (b.rect.left() < a.rect.right() - 0.5 && a.rect.left() < b.rect.right() - 0.5))
                    continue;
                const auto ustA = ustlerOf(a);
                const auto ustB = ustlerOf(b);
                const double pay = ReportFonts::metrics(a.style().font).lineSpacing() / 3;
                for (qsizetype k = 0; k < qMin(ustA.size(), ustB.size()); ++k) {
                    if (ustA[k].second.isEmpty() || ustB[k].second.isEmpty()
                        || std::abs(ustA[k].first - ustB[k].first) <= pay)
                        continue;
                    out.append(u"page " + QString::number(p + 1) + u": " + a.style().name + u": "
                               + ustA[k].second + u" (row " + QString::number(k + 1) + u" stands apart from "
                               + b.style().name + u": " + ustB[k].second + u")");
                    break;
                }
            }
        }
    }
    return out;
}

// The figures a page prints broken over two lines ("39." over "00", "8/" over "1", "-49.7" over
// "5"): two lines of one text, one ending in a figure's piece and the next going on with it,
// where the break falls at or beside a figure's point, comma or slash, or between two digits
// after a point or slash. Each finding reads "page N: control: text".
inline QStringList bolunmusSayilar(const PageModel &pages)
{
    static const QRegularExpression sonu(QStringLiteral("(\\d[\\d.,/]*)$"));
    static const QRegularExpression basi(QStringLiteral("^([\\d.,/]*\\d)"));
    static const QRegularExpression listeDeseni(QStringLiteral("^[0-9]+(,[0-9]+)+$"));
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        for (const PageItem &it : pages.pages.at(p).items) {
            if (it.kind != PageItem::Text || it.text.isEmpty())
                continue;
            const QList<CizilenSatir> satirlar = cizilenSatirlar(it);
            QString butun;
            for (const CizilenSatir &s : satirlar)
                butun += s.metin.trimmed();
            const bool liste = butun.count(u',') >= 2 && listeDeseni.match(butun).hasMatch();
            for (qsizetype k = 0; k + 1 < satirlar.size(); ++k) {
                const QRegularExpressionMatch a = sonu.match(satirlar[k].metin);
                const QRegularExpressionMatch b = basi.match(satirlar[k + 1].metin);
                if (!a.hasMatch() || !b.hasMatch())
                    continue;
                const QString sol = a.captured(1), sag = b.captured(1);
                const auto ayrac = [](QChar c) { return c == u'.' || c == u',' || c == u'/'; };
                // A list of numbers ("1,2,3,…,21") may break after a comma, between two of them.
                if (liste && sol.back() == u',' && !sag.contains(u'.') && !sag.contains(u'/'))
                    continue;
                // A break between two digits of a decimal or a rank ("-49.7" over "5", "0.0"
                // over "0"): the line goes on with digits that have no point of their own, where
                // a table of lines' next row is a figure of its own ("10.00" over "3.75").
                const bool icinde =
                    (sol.contains(u'.') || sol.contains(u'/'))
                    && std::all_of(sag.cbegin(), sag.cend(), [](QChar c) { return c.isDigit(); })
                    && satirlar[k + 1].metin.section(u' ', 0, 0) == sag;
                if (ayrac(sol.back()) || ayrac(sag.front()) || icinde) {
                    out.append(u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text);
                    break;
                }
            }
        }
    }
    return out;
}

// The rules a page draws, each with the width its pen draws it at: its lines, the sides of its
// boxes and the drawn sides of its cells (a thick side three times its weight).
inline QList<std::pair<QLineF, double>> cizilenCizgiler(const ReportPage &page)
{
    QList<std::pair<QLineF, double>> out;
    for (const PageItem &it : page.items) {
        const QRectF r = it.rect;
        const PageItemStyle &s = it.style();
        if (it.kind == PageItem::Line && s.lineStyle != LineStyle::None) {
            out.append({it.line(), s.lineWeight});
        } else if (it.kind == PageItem::Box && s.lineStyle != LineStyle::None) {
            for (const QLineF &l :
                 {QLineF(r.topLeft(), r.topRight()), QLineF(r.bottomLeft(), r.bottomRight()),
                  QLineF(r.topLeft(), r.bottomLeft()), QLineF(r.topRight(), r.bottomRight())})
                out.append({l, s.lineWeight});
        } else if (it.kind == PageItem::Text) {
            const Borders &b = s.border;
            const auto kenar = [&](LineStyle stil, const QLineF &l) {
                if (stil != LineStyle::None)
                    out.append({l, ReportFit::ruleWidth(stil, b.weight)});
            };
            kenar(b.top, QLineF(r.topLeft(), r.topRight()));
            kenar(b.bottom, QLineF(r.bottomLeft(), r.bottomRight()));
            kenar(b.left, QLineF(r.topLeft(), r.bottomLeft()));
            kenar(b.right, QLineF(r.topRight(), r.bottomRight()));
        }
    }
    return out;
}

// The rules a page draws, as lines.
inline QList<QLineF> cizgiler(const ReportPage &page)
{
    QList<QLineF> out;
    for (const auto &[cizgi, genislik] : cizilenCizgiler(page))
        out.append(cizgi);
    return out;
}

// The texts a rule runs through: a line, a box's side or a cell's drawn side that crosses the
// letters of a text (from the top of its first line to the baseline of its last, yaziAlani),
// as the row's rule struck through the second line of a figure. Each finding reads
// "page N: control: text (crosses the rule x1,y1 - x2,y2)".
inline QStringList cizgiyeBinenMetinler(const PageModel &pages)
{
    QStringList out;
    constexpr double pay = 10;
    for (int p = 0; p < pages.pages.size(); ++p) {
        const QList<QLineF> kurallar = cizgiler(pages.pages.at(p));
        for (const PageItem &it : pages.pages.at(p).items) {
            if (it.kind != PageItem::Text || it.text.trimmed().isEmpty()
                || it.style().font.family.startsWith(u"Courier"))
                continue;
            const QRectF yazi = yaziAlani(it);
            for (const QLineF &l : kurallar) {
                const bool yatay = std::abs(l.dy()) < 0.5, dikey = std::abs(l.dx()) < 0.5;
                const double x1 = qMin(l.x1(), l.x2()), x2 = qMax(l.x1(), l.x2());
                const double y1 = qMin(l.y1(), l.y2()), y2 = qMax(l.y1(), l.y2());
                const bool kesiyor = (yatay && l.y1() > yazi.top() + pay && l.y1() < yazi.bottom() - pay
                                      && qMin(x2, yazi.right()) - qMax(x1, yazi.left()) > pay)
                                     || (dikey && l.x1() > yazi.left() + pay && l.x1() < yazi.right() - pay
                                         && qMin(y2, yazi.bottom()) - qMax(y1, yazi.top()) > pay);
                if (kesiyor) {
                    out.append(u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text
                               + u" (crosses the rule " + QString::number(l.x1()) + u','
                               + QString::number(l.y1()) + u" - " + QString::number(l.x2()) + u','
                               + QString::number(l.y2()) + u')');
                    break;
                }
            }
        }
    }
    return out;
}

// The room a text's letters keep at least from a rule's ink (twips, a quarter of a point): less,
// and the eye reads the rule as a stroke of the letter beside it ("126.716" as "126.71" and half
// a 6).
inline constexpr double kCizgiyeMesafe = 5;

// The ink of every straight rule a page draws, as the page draws it: a line's, a box's sides and
// a cell's drawn sides, each the band its pen covers (its width about its middle, and as far past
// each end: the square ends it is drawn with).
inline QList<QRectF> cizgiMurekkepleri(const ReportPage &page)
{
    QList<QRectF> out;
    for (const auto &[l, genislik] : cizilenCizgiler(page)) {
        if (std::abs(l.dx()) > 0.5 && std::abs(l.dy()) > 0.5)
            continue; // a slanting line (a chart's) is no rule of a cell
        const double y = genislik / 2;
        out.append(QRectF(QPointF(qMin(l.x1(), l.x2()) - y, qMin(l.y1(), l.y2()) - y),
                          QPointF(qMax(l.x1(), l.x2()) + y, qMax(l.y1(), l.y2()) + y)));
    }
    return out;
}

// Where a text item's letters stand on the page, as the page draws them: its lines placed by its
// alignment, across and down, in its room (ReportFit::textRoom), from their left to their right
// and, down, the ink of the letters each line sets, read from the font's own outlines: the dots
// of "İ", "Ö" and "Ü" and the breve of "Ğ" over a capital's top, the cedillas of "Ç" and "Ş" and
// the tails of "g" and "y" under the baseline.
inline QRectF harfAlani(const PageItem &it)
{
    const QFontMetricsF &fm = ReportFonts::metrics(it.style().font);
    const int flags = yaziBayraklari(it, true);
    QRectF r = fm.boundingRect(ReportFit::textRoom(it), flags, it.text);
    double ust = r.bottom(), alt = r.top();
    const QList<CizilenSatir> satirlar = cizilenSatirlar(it);
    for (qsizetype k = 0; k < satirlar.size(); ++k) {
        const QRectF murekkep = fm.tightBoundingRect(satirlar[k].metin);
        if (murekkep.isEmpty())
            continue;
        const double taban = r.top() + fm.ascent() + double(k) * fm.lineSpacing();
        ust = qMin(ust, taban + murekkep.top());
        alt = qMax(alt, taban + murekkep.bottom());
    }
    if (ust > alt)
        return QRectF(r.left(), r.top(), r.width(), 0);
    r.setTop(ust);
    r.setBottom(alt);
    return r;
}

// The texts that stand under a rule or against it: a rule's ink, as drawn with its pen's width
// (a thick rule three times a hairline), within kCizgiyeMesafe of a text's letters (harfAlani) or
// over them, the last digit of "126.716" under the thick rule after its column, a class's last
// letter under the next cell's side. Each finding reads "page N: control: text (against the rule
// at x1,y1 - x2,y2)".
inline QStringList cizgiyeDegenMetinler(const PageModel &pages)
{
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        const QList<QRectF> murekkepler = cizgiMurekkepleri(pages.pages.at(p));
        for (const PageItem &it : pages.pages.at(p).items) {
            if (it.kind != PageItem::Text || it.text.trimmed().isEmpty()
                || it.style().font.family.startsWith(u"Courier"))
                continue;
            const QRectF harfler = harfAlani(it);
            for (const QRectF &m : murekkepler) {
                const QRectF yakin =
                    m.adjusted(-kCizgiyeMesafe, -kCizgiyeMesafe, kCizgiyeMesafe, kCizgiyeMesafe);
                if (qMin(yakin.right(), harfler.right()) - qMax(yakin.left(), harfler.left()) > 0.01
                    && qMin(yakin.bottom(), harfler.bottom()) - qMax(yakin.top(), harfler.top()) > 0.01) {
                    out.append(u"page " + QString::number(p + 1) + u": " + it.style().name + u": " + it.text
                               + u" (against the rule at " + QString::number(m.left()) + u','
                               + QString::number(m.top()) + u" - " + QString::number(m.right()) + u','
                               + QString::number(m.bottom()) + u')');
                    break;
                }
            }
        }
    }
    return out;
}

// The texts that stand off their line's baseline: texts of one page in one font's height whose
// first lines' baselines as the page sets them (yaziBayraklari in ReportFit::textRoom) lie more
// than half a twip apart and less than a third of a line, so that a reader takes them for one
// line set crooked, whatever boxes hold them. A name with marks ("ŞÂHİN") set lower than "5" and
// "110.428" beside it, a student's number, name and class (cells several lines tall) lower than
// the subject figures of their first line, a topic table's names lower than their figures, or a
// form's exam number and date lower than its name line. Lines a line apart or more, and the lines
// of texts set about one middle in blocks of other heights, are no finding. Each finding reads
// "page N: control: text (N twips below control: text)".
inline QStringList tabandanKayanMetinler(const PageModel &pages)
{
    struct Yazi
    {
        const PageItem *it;
        double yukselis, inis, taban, satir;
    };
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        QList<Yazi> yazilar;
        for (const PageItem &it : pages.pages.at(p).items) {
            if (it.kind != PageItem::Text || it.text.trimmed().isEmpty()
                || it.style().font.family.startsWith(u"Courier"))
                continue;
            const QFontMetricsF &fm = ReportFonts::metrics(it.style().font);
            const QRectF r = fm.boundingRect(ReportFit::textRoom(it), yaziBayraklari(it, true), it.text);
            yazilar.append({&it, fm.ascent(), fm.descent(), r.top() + fm.ascent(), fm.height()});
        }
        std::sort(yazilar.begin(), yazilar.end(), [](const Yazi &a, const Yazi &b) {
            return std::tie(a.yukselis, a.inis, a.taban) < std::tie(b.yukselis, b.inis, b.taban);
        });
        for (qsizetype i = 0; i < yazilar.size(); ++i)
            for (qsizetype j = i + 1; j < yazilar.size(); ++j) {
                const Yazi &a = yazilar[i], &b = yazilar[j];
                if (std::abs(a.yukselis - b.yukselis) >= 0.01 || std::abs(a.inis - b.inis) >= 0.01
                    || b.taban - a.taban >= qMin(a.satir, b.satir) / 3)
                    break;
                if (b.taban - a.taban <= 0.5)
                    continue;
                out.append(u"page " + QString::number(p + 1) + u": " + b.it->style().name + u": " + b.it->text
                           + u" (" + QString::number(b.taban - a.taban, 'f', 1) + u" twips below "
                           + a.it->style().name + u": " + a.it->text + u')');
            }
    }
    return out;
}

// What a person reading the pages would find wrong with a text, in every band of every page:
// cut (butunOlmayanMetinler), run into another text's lines, printed smaller than the smallest
// size any report prints (ReportFit::kReadableSize), a row of a table of lines standing apart
// from its figures (satirDisiMetinler), a figure broken over two lines (bolunmusSayilar), a
// text a rule runs through (cizgiyeBinenMetinler) or that stands under a rule's ink or against it
// (cizgiyeDegenMetinler), or off its row's baseline (tabandanKayanMetinler). Each finding reads
// "page N: control: text (what)".
inline QStringList yazimHatalari(const PageModel &pages)
{
    QStringList out = butunOlmayanMetinler(pages) + satirDisiMetinler(pages) + bolunmusSayilar(pages)
                      + cizgiyeBinenMetinler(pages) + cizgiyeDegenMetinler(pages)
                      + tabandanKayanMetinler(pages);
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

// The texts of a list's line printed at another size than a text beside them on their line (a
// class at 6.75 pt beside its figures at 7.75): a row prints at one size. The line: the detail's
// texts whose boxes share some height. Each finding reads "page N: control size: text".
inline QStringList boyuAyriSatirlar(const PageModel &pages)
{
    QStringList out;
    for (int p = 0; p < pages.pages.size(); ++p) {
        QList<const PageItem *> satirlar;
        for (const PageItem &it : pages.pages.at(p).items)
            if (it.kind == PageItem::Text && it.style().section == u"Detail" && !it.text.isEmpty())
                satirlar.append(&it);
        for (const PageItem *it : std::as_const(satirlar))
            for (const PageItem *o : std::as_const(satirlar))
                if (o != it
                    && qMin(o->rect.bottom(), it->rect.bottom()) - qMax(o->rect.top(), it->rect.top()) > 0.5
                    && o->style().font.size != it->style().font.size) {
                    out.append(u"page " + QString::number(p + 1) + u": " + it->style().name + u' '
                               + QString::number(it->style().font.size) + u": " + it->text);
                    break;
                }
    }
    return out;
}
