#pragma once

// A report's rows as they stand on paper: its pages written as a PDF and read back by
// `pdftotext -bbox` (each word's box, in points, from the font's ascent to its descent about its
// baseline), each word taken for the text of the page model whose box holds its middle.

#include "reportengine/PageModel.h"
#include "reportengine/ReportExport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

// A word of a PDF's page as pdftotext -bbox reads it: its page (from 0), box (points) and text.
struct PdfKelimesi
{
    int sayfa = 0;
    QRectF kutu;
    QString metin;
};

// The words of the pages written as a PDF (in a folder of their own); empty, the test told, where
// the file is not written or not read.
inline QList<PdfKelimesi> pdfKelimeleri(const PageModel &pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sayfalar.pdf"));
    QString hata;
    const bool yazildi = dir.isValid() && ReportExport::writePdf(pages, pdf, {}, &hata);
    EXPECT_TRUE(yazildi) << hata.toStdString();
    if (!yazildi)
        return {};
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const bool okundu = pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0;
    EXPECT_TRUE(okundu) << "pdftotext";
    static const QRegularExpression parca(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfKelimesi> out;
    int sayfa = -1;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (auto it = parca.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            ++sayfa;
            continue;
        }
        out.append({sayfa,
                    QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                    m.captured(5)});
    }
    return out;
}

// The words of a text's first line on paper: those its box holds whose bottoms stand within half
// a word's height of the highest (a text of one line: all of them); `satirlar` told whether its
// words stand on more than one line.
inline QList<PdfKelimesi> ilkSatirKelimeleri(const QList<PdfKelimesi> &kelimeler, int sayfa,
                                             const PageItem &it, bool *satirlar = nullptr)
{
    const QRectF kutu(it.rect.topLeft() / 20.0, it.rect.size() / 20.0);
    QList<PdfKelimesi> icinde;
    double ust = 1e9, alt = -1e9;
    for (const PdfKelimesi &k : kelimeler)
        if (k.sayfa == sayfa && kutu.contains(k.kutu.center())) {
            icinde.append(k);
            ust = qMin(ust, k.kutu.bottom());
            alt = qMax(alt, k.kutu.bottom());
        }
    QList<PdfKelimesi> ilk;
    for (const PdfKelimesi &k : std::as_const(icinde))
        if (k.kutu.bottom() - ust < k.kutu.height() / 2)
            ilk.append(k);
    if (satirlar)
        *satirlar = ilk.size() < icinde.size();
    return ilk;
}

// What paper shows of the rows of a band (every band where none is named) in which a text wraps
// onto several lines beside other texts: for each such text (`sarilanlar` counts them), the words
// of its first line against those of the first lines of the other texts of its row (its band's
// texts whose boxes start at its top), boxes of one height whose bottoms stand more than `pay`
// points apart (a topic's first line lower than its question's figures). Each finding reads
// "page N: control: word yMax (beside control: word yMax)".
struct KagittakiSatirlar
{
    int sarilanlar = 0;
    QStringList kayanlar;
};

inline KagittakiSatirlar kagittakiSatirlar(const PageModel &pages, const QString &band = {},
                                           double pay = 0.05)
{
    KagittakiSatirlar out;
    const QList<PdfKelimesi> kelimeler = pdfKelimeleri(pages);
    for (int p = 0; p < pages.pages.size(); ++p) {
        const QList<PageItem> &items = pages.pages.at(p).items;
        for (const PageItem &uzun : items) {
            if (uzun.kind != PageItem::Text || (!band.isEmpty() && uzun.style().section != band)
                || uzun.text.trimmed().isEmpty())
                continue;
            bool sarili = false;
            const QList<PdfKelimesi> ilk = ilkSatirKelimeleri(kelimeler, p, uzun, &sarili);
            if (!sarili)
                continue;
            ++out.sarilanlar;
            for (const PageItem &yan : items) {
                if (&yan == &uzun || yan.kind != PageItem::Text || yan.style().section != uzun.style().section
                    || std::abs(yan.rect.top() - uzun.rect.top()) > 0.5)
                    continue;
                for (const PdfKelimesi &b : ilkSatirKelimeleri(kelimeler, p, yan))
                    for (const PdfKelimesi &a : ilk)
                        if (std::abs(a.kutu.height() - b.kutu.height()) < 0.01
                            && std::abs(a.kutu.bottom() - b.kutu.bottom()) > pay) {
                            out.kayanlar.append(QStringLiteral("page %1: %2: %3 %4 (beside %5: %6 %7)")
                                                    .arg(p + 1)
                                                    .arg(uzun.style().name, a.metin)
                                                    .arg(a.kutu.bottom())
                                                    .arg(yan.style().name, b.metin)
                                                    .arg(b.kutu.bottom()));
                            break;
                        }
            }
        }
    }
    return out;
}
