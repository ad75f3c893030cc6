// A 2 000-page list (30 lines a page): layout alone, and layout plus the PDF file; and the
// memory each kind of file takes while it is written from the laid-out pages (counter
// export_peak_MB: the most the export held on top of the pages; pages_MB: the pages themselves).

#include "QtBenchMain.h"
#include "reportengine/Report.h"
#include "reportengine/ReportExport.h"

#include "peak_memory.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Together with kLines this bounds the data: FetchData ends after 2000 x 30 = 60,000 rows, and the
// layout benchmark checks that they fill exactly kPages pages.
constexpr int kPages = 2000;
constexpr int kLines = 30;

class arUzunListe : public Report
{
public:
    arUzunListe()
        : Report(QStringLiteral("arUzunListe"))
    {
        standardFrame = false;
        // This height and the footer's 300 are part of the page fit. A4 leaves about 13,958 twips
        // between the margins; less 900 that is 13,058, and 30 lines of 435 take 13,050. A few
        // twips more in either band would push the thirtieth line to the next page and change the
        // page count.
        PageHeader->height = 600;
        PageHeader
            ->addLabel(QStringLiteral("lblBaslik"), 0, 0, 9000, 300, QStringLiteral("Sınav Sonuç Listesi"))
            ->setFont(QStringLiteral("Arial"), 12, true);
        PageHeader->addField(QStringLiteral("fldSayfa"), 8000, 300, 1000, 250)
            ->summarize(SummaryFunc::PageNumber);
        PageHeader->addLine(QStringLiteral("linBaslik"), 0, 590, 9000, 590);
        // 30 lines of 435 twips fill the body of an A4 page with 1 inch margins.
        Detail->height = 435;
        const char16_t *names[] = {u"fldSira", u"fldNumara", u"fldAd", u"fldSinif", u"fldNet", u"fldPuan"};
        // Running left edge: the widths 1200, 1200, 3000, 1200, 1200, 1200 put the columns at 0,
        // 1200, 2400, 5400, 6600 and 7800 and end at 9000, the width of the header's title and
        // line.
        int left = 0;
        for (int i = 0; i < 6; ++i) {
            const int width = i == 2 ? 3000 : 1200;
            // The last argument, "0" to "5", must match the keys FetchData fills in Fields.
            Control *c =
                Detail->addField(QString::fromUtf16(names[i]), left, 0, width, 400, QString::number(i));
            c->setFont(QStringLiteral("Arial"), 8).setBorders(false, false, true, true);
            if (i >= 4)
                c->setAlignment(TextAlign::Right).setFormat(QStringLiteral("0.000"));
            left += width;
        }
        PageFooter->height = 300;
        PageFooter->addLabel(QStringLiteral("lblAlt"), 0, 0, 9000, 300, QStringLiteral("KORVEN"));
    }

protected:
    // Rewinds the row counter, so that a run begins at the first row.
    void ReportStart() override { m_row = 0; }
    void FetchData(bool &eof) override
    {
        // Tested before the increment, so rows 1 to 60,000 are delivered and the call after the
        // last sets eof, leaving Fields as they were.
        if (m_row >= kPages * kLines) {
            eof = true;
            return;
        }
        ++m_row;
        Fields[QStringLiteral("0")] = m_row;
        Fields[QStringLiteral("1")] = 1000 + m_row;
        Fields[QStringLiteral("2")] = QString(QStringLiteral("Öğrenci Adı Soyadı ") + QString::number(m_row));
        Fields[QStringLiteral("3")] = QStringLiteral("12-A");
        // Cycles through 0 to 29.75 in steps of 0.25: row 119 gives 29.75, row 120 gives 0 again.
        Fields[QStringLiteral("4")] = (m_row % 120) * 0.25;
        Fields[QStringLiteral("5")] = 200 + (m_row % 300) * 0.731;
    }

private:
    int m_row = 0;
};

void BM_Layout2000Pages(benchmark::State &state)
{
    for (auto _ : state) {
        // Built inside the loop, so the timing covers constructing and destroying the report as
        // well as running it.
        arUzunListe r;
        r.run();
        if (r.pages().count() != kPages)
            state.SkipWithError("wrong page count");
    }
}
BENCHMARK(BM_Layout2000Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LayoutAndPdf2000Pages(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        arUzunListe r;
        r.run();
        if (!ReportExport::writePdf(r.pages(), dir.filePath(QStringLiteral("liste.pdf"))))
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_LayoutAndPdf2000Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

// The export's own memory for each kind: the list is laid out once, then written.
void BM_ExportMemory2000Pages(benchmark::State &state)
{
    // Taken before the report exists, so pages_MB counts the report object along with its pages.
    const long beforeLayout = PeakMemory::start();
    arUzunListe r;
    r.run();
    state.counters["pages_MB"] = PeakMemory::megabytesAbove(beforeLayout);
    QTemporaryDir dir;
    double peak = 0;
    for (auto _ : state) {
        // A new baseline with the pages already in memory keeps their size out of the export's
        // figure.
        const long before = PeakMemory::start();
        bool ok = false;
        // The argument picks the writer: 0 PDF, 1 RTF under a .doc name, otherwise XLSX. The label
        // below and DenseRange(0, 2) follow the same numbering, so a new kind has to be added in
        // all three.
        switch (state.range(0)) {
        case 0: ok = ReportExport::writePdf(r.pages(), dir.filePath(QStringLiteral("liste.pdf"))); break;
        case 1: ok = ReportExport::writeRtf(r.pages(), dir.filePath(QStringLiteral("liste.doc"))); break;
        default: ok = ReportExport::writeXlsx(r.pages(), dir.filePath(QStringLiteral("liste.xlsx"))); break;
        }
        if (!ok)
            state.SkipWithError("file not written");
        peak = qMax(peak, PeakMemory::megabytesAbove(before));
    }
    state.counters["export_peak_MB"] = peak;
    state.SetLabel(state.range(0) == 0 ? "pdf" : state.range(0) == 1 ? "doc" : "xlsx");
}
BENCHMARK(BM_ExportMemory2000Pages)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Qt's fonts need a QGuiApplication, which a plain QCoreApplication does not provide.
    return qtBenchMain<QGuiApplication>(argc, argv);
}
