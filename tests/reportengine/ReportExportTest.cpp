// The report files: PDF, rich text and spreadsheet written from a run's pages, their progress, stop,
// memory and failures, and a screen reader's calls answered meanwhile.

#include "EngineFrame.h"
#include "IplikYok.h"
#include "OkuyucuCagrisi.h"
#include "ProgramOutput.h"
#include "ReferenceFile.h"
#include "../reports/SampleDesigner.h"

#include "reportengine/Report.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportFonts.h"

#include "core/HeapSettings.h"
#include "core/RunProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReportExportTest : public EngineFrameTest
{
};

TEST_F(ReportExportTest, PdfHasThePreviewsPagesAndExtractableText)
{
    arOrnekListe r(sampleStudents());
    r.run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"liste.pdf"_s);
    QString error;
    ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf, r.name(), &error)) << error.toStdString();
    const QString info = run(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"(A4)"_s)) << info.toStdString();
    const QString text = run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    EXPECT_TRUE(text.contains(u"Öğrenci Listesi"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Şube Ortalaması"_s));
    EXPECT_TRUE(text.contains(u"249.917"_s));
    EXPECT_EQ(text.count(u'\f'), 3);

    EXPECT_FALSE(ReportExport::writePdf(r.pages(), dir.filePath(u"yok/liste.pdf"_s), {}, &error));
}

TEST_F(ReportExportTest, RichTextPlacesFramesAndBreaksPages)
{
    arOrnekListe r(sampleStudents(3));
    r.run();
    ASSERT_EQ(r.pages().count(), 2);
    const QByteArray rtf = ReportExport::rtfText(r.pages());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(rtf.count("\\page\\par"), 1);
    // The title at the left margin, 1440 twips down; Turkish letters as Unicode escapes.
    const PageItem *title = r.pages().pages[0].item(u"lblBaslik"_s);
    EXPECT_TRUE(
        rtf.contains(QByteArray("\\posx" + QByteArray::number(qRound(title->rect.left())) + "\\posy1440")));
    EXPECT_TRUE(rtf.contains("\\u214?\\u287?renci Listesi")); // "Öğrenci"
    EXPECT_TRUE(rtf.contains("\\dpline"));
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    QTemporaryDir dir;
    EXPECT_TRUE(ReportExport::writeRtf(r.pages(), dir.filePath(u"a.doc"_s)));
}

TEST_F(ReportExportTest, SpreadsheetPutsNumbersAsNumbersInRowsAndColumns)
{
    arOrnekListe r(sampleStudents(3));
    r.run();
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"liste.xlsx"_s);
    QString error;
    ASSERT_TRUE(ReportExport::writeXlsx(r.pages(), xlsx, &error)) << error.toStdString();
    // The rows are written as they come (texts in their cells, no table of shared texts).
    const QString sheet = run(u"unzip"_s, {u"-p"_s, xlsx, u"xl/worksheets/sheet1.xml"_s});
    EXPECT_TRUE(sheet.contains(u">Ali Yılmaz<"_s));
    EXPECT_FALSE(sheet.contains(u"300.500"_s));
    // Ali's score is a number in the column right of the names, on the name's row, shown with
    // the three decimals of the report.
    const QRegularExpression ali(
        u"<c r=\"([A-Z]+)(\\d+)\"(?: s=\"\\d+\")? t=\"inlineStr\"><is><t>[^<]*</t></is></c><c "
        u"r=\"([A-Z]+)\\2\" s=\"\\d+\"><v>300.5</v>"_s);
    EXPECT_TRUE(sheet.contains(ali)) << sheet.toStdString();
    const QString styles = run(u"unzip"_s, {u"-p"_s, xlsx, u"xl/styles.xml"_s});
    EXPECT_TRUE(styles.contains(u"formatCode=\"0.000\""_s)) << styles.toStdString();

    // Texts that only look like numbers stay text.
    PageModel model;
    model.paperSize = QSizeF(11906, 16838);
    ReportPage page;
    const QStringList texts{u"0532123456"_s, u"007"_s, u"1234567890123456"_s, u"0.5"_s, u"-12"_s, u"12A"_s};
    for (int i = 0; i < texts.size(); ++i) {
        PageItem it;
        it.text = texts[i];
        it.rect = QRectF(1000 + i * 1500, 1000, 1400, 250);
        page.items.append(it);
    }
    model.pages.append(page);
    const QString small = dir.filePath(u"metin.xlsx"_s);
    ASSERT_TRUE(ReportExport::writeXlsx(model, small, &error)) << error.toStdString();
    const QString smallSheet = run(u"unzip"_s, {u"-p"_s, small, u"xl/worksheets/sheet1.xml"_s});
    for (const QString &t : {u"0532123456"_s, u"007"_s, u"1234567890123456"_s, u"12A"_s})
        EXPECT_TRUE(smallSheet.contains(u"<t>"_s + t + u"</t>"_s)) << t.toStdString();
    EXPECT_TRUE(smallSheet.contains(u"<v>0.5</v>"_s)) << smallSheet.toStdString();
    EXPECT_TRUE(smallSheet.contains(u"<v>-12</v>"_s)) << smallSheet.toStdString();
}

namespace {

// A progress window as a run sees it: what it was told, and a "Durdur" pressed once the count
// reaches `stopAt` (0: never).
class ScriptedProgress : public RunProgress
{
public:
    void begin(const QString &title, const QString &, int total) override
    {
        titles.append(title);
        this->total = total;
        stop = false;
        open = true;
    }
    void setDone(int done) override
    {
        EXPECT_TRUE(open);
        last = done;
        if (stopAt > 0 && done >= stopAt)
            stop = true;
    }
    bool stopRequested() const override { return stop; }
    void end() override { open = false; }

    int stopAt = 0;
    QStringList titles;
    int total = -1;
    int last = -1;
    bool stop = false;
    bool open = false;
};

using Yazici = std::function<bool(const PageModel &, const QString &, QString *, PageProgress *)>;

const std::pair<const char *, Yazici> kYazicilar[] = {
    {"pdf", [](const PageModel &m, const QString &p, QString *e,
               PageProgress *g) { return ReportExport::writePdf(m, p, u"Liste"_s, e, g); }},
    {"doc", [](const PageModel &m, const QString &p, QString *e,
               PageProgress *g) { return ReportExport::writeRtf(m, p, e, g); }},
    {"xlsx", [](const PageModel &m, const QString &p, QString *e,
                PageProgress *g) { return ReportExport::writeXlsx(m, p, e, g); }},
};

} // namespace

// Every kind counts its pages in the progress window to the last; "Durdur" ends the export
// between two pages and leaves no file (nor a temporary one), an older file of that name as it
// was, and says how far it came; no failure text.
TEST_F(ReportExportTest, EveryKindCountsItsPagesAndAStopLeavesNoFile)
{
    arOrnekListe r(sampleStudents(150));
    r.run();
    const int pages = r.pages().count();
    ASSERT_GE(pages, 5);
    for (const auto &[tur, yaz] : kYazicilar) {
        SCOPED_TRACE(tur);
        QTemporaryDir dir;
        const QString dosya = dir.filePath(u"liste."_s + QString::fromLatin1(tur));

        ScriptedProgress whole;
        PageProgress g{&whole, u"Dosyanın Yazılması"_s, u"..."_s};
        QString error;
        ASSERT_TRUE(yaz(r.pages(), dosya, &error, &g)) << error.toStdString();
        EXPECT_EQ(whole.titles, QStringList{u"Dosyanın Yazılması"_s});
        EXPECT_EQ(whole.total, pages);
        EXPECT_EQ(whole.last, pages); // the bar ends full
        EXPECT_FALSE(whole.open);
        EXPECT_FALSE(g.stopped);
        EXPECT_EQ(g.done, pages);
        QFile yazilan(dosya);
        ASSERT_TRUE(yazilan.open(QIODevice::ReadOnly));
        const QByteArray tam = yazilan.readAll();
        yazilan.close();
        EXPECT_GT(tam.size(), 0);
        if (std::string_view(tur) == "doc") {
            EXPECT_EQ(tam, ReportExport::rtfText(r.pages())); // written as the text is made
        }

        // Stopped after two pages: the file written before stays as it was.
        ScriptedProgress durdur;
        durdur.stopAt = 2;
        PageProgress h{&durdur, u"Dosyanın Yazılması"_s, u"..."_s};
        error.clear();
        EXPECT_FALSE(yaz(r.pages(), dosya, &error, &h));
        EXPECT_TRUE(h.stopped);
        EXPECT_EQ(h.done, 2);
        EXPECT_EQ(error, QString());
        EXPECT_FALSE(durdur.open);
        ASSERT_TRUE(yazilan.open(QIODevice::ReadOnly));
        EXPECT_EQ(yazilan.readAll(), tam);
        yazilan.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{yazilan.fileName().section(u'/', -1)});

        // A stop without a file before: none is left, nor a temporary one.
        ASSERT_TRUE(QFile::remove(dosya));
        ScriptedProgress ilk;
        ilk.stopAt = 1;
        PageProgress k{&ilk, u"Dosyanın Yazılması"_s, u"..."_s};
        EXPECT_FALSE(yaz(r.pages(), dosya, &error, &k));
        EXPECT_TRUE(k.stopped);
        EXPECT_EQ(k.done, 1);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // A stop asked only as the last page is done ends nothing: the file is whole.
        ScriptedProgress son;
        son.stopAt = pages;
        PageProgress m{&son, u"Dosyanın Yazılması"_s, u"..."_s};
        EXPECT_TRUE(yaz(r.pages(), dosya, &error, &m));
        EXPECT_FALSE(m.stopped);
        EXPECT_TRUE(QFileInfo::exists(dosya));
    }
}

// A file's buffers go back to the system when the export ends, whether the file was written,
// stopped or could not be written.
TEST_F(ReportExportTest, EveryKindGivesItsMemoryBackAtItsEnd)
{
    arOrnekListe r(sampleStudents(150));
    r.run();
    int givenBack = 0;
    HeapSettings::setGiveBackObserver([&] { ++givenBack; });
    const auto noObserver = qScopeGuard([] { HeapSettings::setGiveBackObserver({}); });
    for (const auto &[tur, yaz] : kYazicilar) {
        SCOPED_TRACE(tur);
        QTemporaryDir dir;
        const QString dosya = dir.filePath(u"liste."_s + QString::fromLatin1(tur));
        QString error;
        givenBack = 0;
        ASSERT_TRUE(yaz(r.pages(), dosya, &error, nullptr)) << error.toStdString();
        EXPECT_EQ(givenBack, 1) << "written";

        ScriptedProgress durdur;
        durdur.stopAt = 2;
        PageProgress g{&durdur, u"Dosyanın Yazılması"_s, u"..."_s};
        givenBack = 0;
        EXPECT_FALSE(yaz(r.pages(), dosya, &error, &g));
        EXPECT_EQ(givenBack, 1) << "stopped";

        givenBack = 0;
        EXPECT_FALSE(yaz(r.pages(), dir.filePath(u"yok/liste"_s), &error, nullptr));
        EXPECT_EQ(givenBack, 1) << "not written";
    }
}

// The PDF is drawn page by page into its file: what it holds is the report, page for page.
TEST_F(ReportExportTest, PdfWrittenWithProgressHoldsEveryPageInOrder)
{
    arOrnekListe r(sampleStudents(150));
    r.run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"liste.pdf"_s);
    ScriptedProgress g;
    PageProgress p{&g, u"PDF"_s, {}};
    ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf, r.name(), nullptr, &p));
    const QString text = run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    const QStringList sayfalar = text.split(u'\f');
    ASSERT_EQ(sayfalar.size(), r.pages().count() + 1); // the last form feed ends the last page
    for (int i = 0; i < r.pages().count(); ++i) {
        const PageItem *ad = r.pages().pages[i].item(u"fldAd"_s);
        if (ad) {
            EXPECT_TRUE(sayfalar[i].contains(ad->text)) << i;
        }
    }
    EXPECT_TRUE(QFileInfo(pdf).permissions() & QFileDevice::ReadOther); // a file like any other
}

class ReportRun : public EngineFrameTest
{
};

// A report longer than a spreadsheet's rows goes on in the next sheet: nothing is cut short.
// A screen reader asks the program one thing at a time while a long run goes: its calls are
// answered after a few milliseconds of the run's work, while the pages are laid out and within
// every page drawn into a file, not only when the progress window takes a page. Each reading of
// the test's clock counts as a millisecond of work.
TEST_F(ReportRun, AScreenReadersCallsWaitOnlyAFewMillisecondsOfWork)
{
    {
        SCOPED_TRACE("layout");
        SahteSaat saat(1);
        OkuyucuCagrisi okuyucu(saat);
        arOrnekListe r(sampleStudents(150));
        okuyucu.basla();
        r.run();
        okuyucu.bitir();
        EXPECT_GE(okuyucu.beklemeler.size(), 50) << "150 records laid out";
        EXPECT_LE(okuyucu.enUzunBekleme(), RunPacing::CallIntervalMs);
    }
    arOrnekListe r(sampleStudents(150));
    r.run();
    qsizetype kalemler = 0;
    for (const ReportPage &page : std::as_const(r.pages().pages))
        kalemler += page.items.size();
    ASSERT_GE(r.pages().count(), 5);
    QTemporaryDir dir;
    SahteSaat saat(1);
    OkuyucuCagrisi okuyucu(saat);
    ScriptedProgress pencere;
    PageProgress g{&pencere, u"PDF"_s, {}};
    okuyucu.basla();
    ASSERT_TRUE(ReportExport::writePdf(r.pages(), dir.filePath(u"liste.pdf"_s), r.name(), nullptr, &g));
    okuyucu.bitir();
    EXPECT_GE(okuyucu.beklemeler.size(), kalemler / (RunPacing::CallIntervalMs + 1))
        << kalemler << " items on " << r.pages().count() << " pages";
    EXPECT_LE(okuyucu.enUzunBekleme(), RunPacing::CallIntervalMs);
}

// Once the last page is written the file goes to the disk before it takes its place (a whole
// school's cards are hundreds of megabytes: seconds on a slow disk); a screen reader's call
// waiting then is answered meanwhile, with a window counting the pages, for every kind. Where no
// thread can be had the file goes to the disk where it is written, after that call is answered.
TEST_F(ReportExportTest, AScreenReadersCallIsAnsweredWhileTheFileIsPutInPlace)
{
    arOrnekListe r(sampleStudents(60));
    r.run();
    for (const auto &[kind, yaz] : kYazicilar)
        for (const bool iplikVar : {true, false}) {
            SCOPED_TRACE(std::string(kind) + (iplikVar ? "" : ", no thread to be had"));
            std::optional<IplikYok> yok;
            if (!iplikVar)
                yok.emplace();
            QTemporaryDir dir;
            const QString yol = dir.filePath(u"liste"_s);
            SahteSaat saat(1);
            OkuyucuCagrisi okuyucu(saat);
            ScriptedProgress pencere;
            int yerineKonurken = 0; // calls answered after the last page, before the file is there
            okuyucu.yanitlaninca = [&] {
                if (pencere.last == r.pages().count() && !QFile::exists(yol))
                    ++yerineKonurken;
            };
            PageProgress g{&pencere, u"Dosya"_s, {}};
            okuyucu.basla();
            ASSERT_TRUE(yaz(r.pages(), yol, nullptr, &g));
            okuyucu.bitir();
            EXPECT_GE(yerineKonurken, 1);
            EXPECT_LE(okuyucu.enUzunBekleme(), RunPacing::CallIntervalMs);
        }
}

TEST_F(ReportExportTest, SpreadsheetGoesOnInTheNextSheetWhenOneIsFull)
{
    PageModel model;
    model.paperSize = QSizeF(11906, 16838);
    ReportPage page;
    PageItem it;
    it.text = u"satır"_s;
    it.rect = QRectF(1000, 1000, 1400, 250);
    page.items.append(it);
    // Two rows a page (the text and the blank between pages); the pages share their items.
    constexpr int kSayfa = 1048576 / 2 + 10;
    model.pages.reserve(kSayfa);
    for (int i = 0; i < kSayfa - 1; ++i)
        model.pages.append(page);
    page.items[0].text = u"son sayfa"_s;
    model.pages.append(page);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"uzun.xlsx"_s);
    QString error;
    ASSERT_TRUE(ReportExport::writeXlsx(model, xlsx, &error)) << error.toStdString();
    const QString ikinci = run(u"unzip"_s, {u"-p"_s, xlsx, u"xl/worksheets/sheet2.xml"_s});
    EXPECT_TRUE(ikinci.contains(u"son sayfa"_s));
    EXPECT_TRUE(ikinci.contains(u"<c r=\"A1\""_s)) << ikinci.left(2000).toStdString();
}

// An export that cannot write its file says which file and why, in Turkish, for each of the
// three kinds: no such folder, the disk full (the device that is always full), no right to write.
TEST_F(ReportExportTest, AFileThatCannotBeWrittenIsNamedWithTheReason)
{
    arOrnekListe r(sampleStudents(3));
    r.run();
    QTemporaryDir dir;
    using Yazici = std::function<bool(const QString &, QString *)>;
    const std::pair<const char *, Yazici> yazicilar[] = {
        {"pdf", [&](const QString &p, QString *e) { return ReportExport::writePdf(r.pages(), p, {}, e); }},
        {"doc", [&](const QString &p, QString *e) { return ReportExport::writeRtf(r.pages(), p, e); }},
        {"xlsx", [&](const QString &p, QString *e) { return ReportExport::writeXlsx(r.pages(), p, e); }},
    };
    const QString yok = dir.filePath(u"yok/liste"_s);
    for (const auto &[tur, yaz] : yazicilar) {
        SCOPED_TRACE(tur);
        QString error;
        const QString dosya = yok + u'.' + QString::fromLatin1(tur);
        EXPECT_FALSE(yaz(dosya, &error));
        EXPECT_EQ(error, QDir::toNativeSeparators(dosya) + u": Böyle bir klasör yok."_s);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"yok"_s)));

        if (QFileInfo(u"/dev/full"_s).isWritable()) {
            error.clear();
            EXPECT_FALSE(yaz(u"/dev/full"_s, &error)); // never reported as written
            EXPECT_EQ(error, u"/dev/full: Diskte yer kalmadı."_s);
        }
    }
    // Without the right to write (a root user has it anyway).
    const QString kilitli = dir.filePath(u"kilitli"_s);
    ASSERT_TRUE(QDir().mkpath(kilitli));
    QFile::setPermissions(kilitli, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(kilitli).isWritable()) {
        QString error;
        EXPECT_FALSE(ReportExport::writePdf(r.pages(), kilitli + u"/liste.pdf"_s, {}, &error));
        EXPECT_EQ(error,
                  QDir::toNativeSeparators(kilitli + u"/liste.pdf"_s) + u": Bu klasöre yazma izniniz yok."_s);
    }
    QFile::setPermissions(kilitli, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReportExport::writeError(kilitli + u"/x.pdf"_s, QFileDevice::OpenError),
              QDir::toNativeSeparators(kilitli + u"/x.pdf"_s) + u": Dosya yazılamadı."_s);
}

} // namespace
