#include "EngineFrame.h"
#include "KesikMetinler.h"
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

#include <cmath>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList textsOf(const Report &r, const QString &name)
{
    QStringList list;
    for (const ReportPage &p : r.pages().pages)
        for (const PageItem *it : p.itemsNamed(name))
            list.append(it->text);
    return list;
}

class ReportEngine : public EngineFrameTest
{
};

// The whole page model of a two-level grouped list against its expected file: class 9 fills
// page 1, class 10 starts a new page and needs two with its header repeated on page 3; page
// numbers and counts within the class and over the report; branch, class and report averages
// as "0.000"; details between the page header and the footer at the bottom margin; the chart
// picture in the class footer; scores under 200 in red; a two-line caption.
TEST_F(ReportEngine, GroupedReportBreaksPagesPerClassAndNumbersPagesWithinTheClass)
{
    arOrnekListe r(sampleStudents());
    ASSERT_TRUE(r.run());
    expectMatchesReference(r.pages(), u"grouped_class_list"_s);
    EXPECT_EQ(r.events,
              (QStringList{u"Initialize"_s, u"DataInitialize"_s, u"ReportStart"_s, u"ReportEnd"_s}));
}

TEST_F(ReportEngine, RestartGivesIdenticalPages)
{
    arOrnekListe r(sampleStudents());
    r.run();
    const PageModel first = r.pages();
    r.restart();
    ASSERT_EQ(r.pages().count(), first.count());
    for (int p = 0; p < first.count(); ++p) {
        const auto &a = first.pages[p].items;
        const auto &b = r.pages().pages[p].items;
        ASSERT_EQ(a.size(), b.size()) << "page " << p;
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].text, b[i].text);
            EXPECT_EQ(a[i].rect, b[i].rect);
            EXPECT_EQ(a[i].style().name, b[i].style().name);
        }
    }
    EXPECT_EQ(r.reportStarts, 2);
    EXPECT_EQ(r.events.count(u"Initialize"_s), 1);
    EXPECT_EQ(r.runCount(), 2);
}

TEST_F(ReportEngine, CanGrowFieldIsMeasuredAndPushesTheNextRowDown)
{
    QList<SampleStudent> data{
        {u"9"_s, u"A"_s, u"Çok uzun bir ad ki bir satıra sığmaz ve alt satıra kayar, bir satır daha"_s, 300},
        {u"9"_s, u"A"_s, u"Kısa"_s, 300}};
    arOrnekListe r(data);
    r.run();
    const auto ad = r.pages().pages[0].itemsNamed(u"fldAd"_s);
    ASSERT_EQ(ad.size(), 2);
    EXPECT_GT(ad[0]->rect.height(), 260);
    EXPECT_DOUBLE_EQ(ad[1]->rect.top(), ad[0]->rect.bottom());
    EXPECT_DOUBLE_EQ(ad[1]->rect.height(), 260);
}

// A heading of two rows: a row of three cells (the first a can-grow name, the others fixed), a
// rule under it, a second row below and a caption standing over both rows.
class LevelledRows : public Report
{
public:
    explicit LevelledRows(const QString &name)
        : Report(u"arSatirlar"_s)
    {
        Detail->height = 700;
        Detail->levelRows = true;
        Detail->addLabel(u"lblAd"_s, 0, 100, 1000, 300, name)
            ->setBorders(true, true, true, true)
            .setCanGrow();
        Detail->addLabel(u"lblNet"_s, 1000, 100, 800, 300, u"Net"_s)->setBorders(true, true, true, true);
        Detail->addLabel(u"lblSira"_s, 1800, 100, 600, 600, u"Sıra"_s)->setBorders(true, true, true, true);
        Detail->addLine(u"linAlt"_s, 0, 400, 1800, 400);
        Detail->addLabel(u"lblAlt"_s, 0, 400, 1800, 300, u"Ortalama"_s)->setCanGrow();
    }
};

// The cells of a row end on one rule as tall as the row's tallest text, what stands below the row
// moves down by what it grew, a caption over several rows spans their growth and the band grows
// with them; a row whose texts fit keeps the designer's geometry.
TEST_F(ReportEngine, LevelledRowsGrowTogetherAndPushWhatLiesBelow)
{
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    const struct
    {
        QString ad;
        bool buyur;
    } durumlar[] = {{u"Türkçe"_s, false}, {u"Temel Matematik"_s, true}, {uzun, true}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        LevelledRows r(d.ad);
        r.setRows({QVariantMap(), QVariantMap()});
        ASSERT_TRUE(r.run());
        const ReportPage &p = r.pages().pages[0];
        const QRectF ad = p.item(u"lblAd"_s)->rect;
        const double buyume = ad.height() - 300;
        EXPECT_EQ(buyume > 0, d.buyur);
        EXPECT_GE(ad.height(), ReportFonts::textHeight(ReportFont(), d.ad, 1000 - 60, true));
        EXPECT_EQ(p.item(u"lblNet"_s)->rect.bottom(), ad.bottom());
        EXPECT_EQ(p.item(u"lblSira"_s)->rect.height(), 600 + buyume);
        EXPECT_EQ(p.item(u"lblAlt"_s)->rect.top(), ad.bottom());
        EXPECT_EQ(p.item(u"lblAlt"_s)->rect.height(), 300);
        const PageItem *alt = p.item(u"linAlt"_s);
        EXPECT_EQ(alt->rect.top(), ad.bottom());
        EXPECT_EQ(alt->rect.bottom(), ad.bottom());
        // The next record starts below the grown band.
        const auto adlar = p.itemsNamed(u"lblAd"_s);
        ASSERT_EQ(adlar.size(), 2);
        EXPECT_EQ(adlar[1]->rect.top() - ad.top(), 700 + buyume);
    }
}

class CodeRows : public Report
{
public:
    CodeRows()
        : Report(u"arKod"_s)
    {
        Detail->height = 200;
        Detail->addField(u"fldA"_s, 0, 0, 1000, 200, u"A"_s);
        ReportFooter->height = 200;
        ReportFooter->addField(u"fldAdet"_s, 0, 0, 1000, 200, u"A"_s)->summarize(SummaryFunc::Count);
    }
    int stopAfter = -1;
    int fetched = 0;
    int ends = 0;

protected:
    void ReportEnd() override { ++ends; }
    void FetchData(bool &eof) override
    {
        Report::FetchData(eof);
        if (!eof && ++fetched == stopAfter)
            stop();
    }
};

TEST_F(ReportEngine, RowsFromCodeUnboundSingleRecordAndStopBetweenRecords)
{
    CodeRows rows;
    rows.setRows({{{u"A"_s, 1}}, {{u"A"_s, 2.5}}, {{u"A"_s, u"x"_s}}});
    EXPECT_TRUE(rows.run());
    EXPECT_EQ(textsOf(rows, u"fldA"_s), (QStringList{u"1"_s, u"2.5"_s, u"x"_s}));
    EXPECT_EQ(textsOf(rows, u"fldAdet"_s), QStringList{u"2"_s}); // the text is not counted

    CodeRows single; // neither rows nor a fetch of its own: one record
    single.run();
    EXPECT_EQ(textsOf(single, u"fldA"_s).size(), 1);

    CodeRows stopped;
    QList<QVariantMap> many;
    for (int i = 0; i < 500; ++i)
        many.append({{u"A"_s, i}});
    stopped.setRows(many);
    stopped.stopAfter = 10;
    EXPECT_FALSE(stopped.run());
    EXPECT_TRUE(stopped.wasStopped());
    EXPECT_EQ(textsOf(stopped, u"fldA"_s).size(), 10); // the stop takes effect before the next record
    EXPECT_TRUE(textsOf(stopped, u"fldAdet"_s).isEmpty());
    EXPECT_EQ(stopped.ends, 1); // a designer's end work (closing its progress window) still runs
}

// A report of thousands of pages keeps each page only as large as its items: the list a page
// was filled in gives back the room it reserved on the way, in a whole run and in one stopped
// between records.
TEST_F(ReportEngine, FinishedPagesKeepNoRoomBeyondTheirItems)
{
    arOrnekListe whole(sampleStudents(150));
    ASSERT_TRUE(whole.run());
    CodeRows stopped;
    QList<QVariantMap> many;
    for (int i = 0; i < 500; ++i)
        many.append({{u"A"_s, i}});
    stopped.setRows(many);
    stopped.stopAfter = 300;
    EXPECT_FALSE(stopped.run());
    for (const Report *r : {static_cast<const Report *>(&whole), static_cast<const Report *>(&stopped)}) {
        ASSERT_GE(r->pages().count(), 3);
        for (int p = 0; p < r->pages().count(); ++p) {
            const QList<PageItem> &items = r->pages().pages[p].items;
            EXPECT_EQ(items.capacity(), items.size()) << r->name().toStdString() << " page " << p + 1;
        }
    }
}

// A line keeps its direction on the page: each of the four ways a line can run comes back from
// its item as it went in, and moved with its rectangle when the item is placed lower.
TEST(PageItem, ALineKeepsItsEndsInEveryDirectionAndMovesWithItsRectangle)
{
    const QLineF lines[] = {{100, 200, 900, 700}, {900, 200, 100, 700}, {100, 700, 900, 200},
                            {900, 700, 100, 200}, {500, 200, 500, 700}, {100, 300, 900, 300}};
    for (const QLineF &l : lines) {
        SCOPED_TRACE(
            QStringLiteral("%1,%2 -> %3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2()).toStdString());
        PageItem it;
        it.kind = PageItem::Line;
        it.setLine(l);
        EXPECT_EQ(it.rect, QRectF(l.p1(), l.p2()).normalized());
        EXPECT_EQ(it.line(), l);
        it.rect.translate(1440, 2880);
        EXPECT_EQ(it.line(), l.translated(1440, 2880));
    }
}

// The items a control places with one look share it, across records and pages; a look a record
// changes (a score under 200 in red) is that record's, and the next record's look is its own.
TEST_F(ReportEngine, ItemsOfOneLookShareItAndARecordsOwnLookStaysItsOwn)
{
    arOrnekListe r(sampleStudents(150));
    ASSERT_TRUE(r.run());
    ASSERT_GE(r.pages().count(), 3);
    QSet<const PageItemStyle *> black;
    QSet<const PageItemStyle *> red;
    QSet<const PageItemStyle *> pageNumbers;
    int redItems = 0;
    for (const ReportPage &p : r.pages().pages) {
        for (const PageItem *it : p.itemsNamed(u"fldPuan"_s)) {
            const bool low = it->text.toDouble() < 200;
            EXPECT_EQ(it->style().foreColor, low ? QColor(Qt::red) : QColor(Qt::black))
                << it->text.toStdString();
            (low ? red : black).insert(&it->style());
            redItems += low ? 1 : 0;
        }
        for (const PageItem *it : p.itemsNamed(u"fldSayfa"_s))
            pageNumbers.insert(&it->style());
    }
    EXPECT_EQ(redItems, 1);
    EXPECT_EQ(black.size(), 1);
    EXPECT_EQ(red.size(), 1);
    EXPECT_EQ(pageNumbers.size(), 1);
}

TEST_F(ReportEngine, GroupWithoutAGroupingFieldPrintsItsFooterOnceAfterTheLastRecord)
{
    CodeRows r;
    Section *g = r.addGroup(u"ghTum"_s);
    g->height = 100;
    g->addLabel(u"lblBas"_s, 0, 0, 500, 100, u"Baş"_s);
    g->footer->height = 100;
    g->footer->addField(u"fldOrt"_s, 0, 0, 500, 100, u"A"_s)
        ->summarize(SummaryFunc::Average, SummaryScope::Group, u"ghTum"_s);
    r.setRows({{{u"A"_s, 1}}, {{u"A"_s, 2}}, {{u"A"_s, 6}}});
    r.run();
    EXPECT_EQ(textsOf(r, u"lblBas"_s), QStringList{u"Baş"_s});
    EXPECT_EQ(textsOf(r, u"fldOrt"_s), QStringList{u"3"_s});
    const ReportPage &p = r.pages().pages[0];
    EXPECT_GT(p.item(u"fldOrt"_s)->rect.top(), p.itemsNamed(u"fldA"_s).last()->rect.top());
}

// Rows of (G, A) with a group on G: detail fldA, group header fldG, group footer fldOrt
// (average of A, no group named: its own group), page footer fldSonA (the record's A).
class Breaks : public Report
{
public:
    Breaks()
        : Report(u"arBreaks"_s)
    {
        gh = addGroup(u"gh"_s, u"G"_s);
        gh->height = 200;
        gh->addField(u"fldG"_s, 0, 0, 1000, 200, u"G"_s);
        Detail->height = 200;
        Detail->addField(u"fldA"_s, 0, 0, 1000, 200, u"A"_s);
        gh->footer->height = 200;
        gh->footer->addField(u"fldOrt"_s, 0, 0, 1000, 200, u"A"_s)
            ->summarize(SummaryFunc::Average, SummaryScope::Group);
        gh->footer->addField(u"fldSonG"_s, 1000, 0, 1000, 200, u"G"_s);
        PageFooter->height = 200;
        PageFooter->addField(u"fldSonA"_s, 0, 0, 1000, 200, u"A"_s);
        setRows({{{u"G"_s, 1}, {u"A"_s, 1}}, {{u"G"_s, 1}, {u"A"_s, 3}}, {{u"G"_s, 2}, {u"A"_s, 10}}});
    }
    Section *gh;
};

TEST_F(ReportEngine, PageBreaksBeforeAndAfterEverySectionLeaveNoEmptyPage)
{
    struct Case
    {
        const char *what;
        std::function<void(Breaks &)> set;
        QList<QStringList> pages; // texts of fldG, fldA and fldOrt per page, in placement order
    };
    const Case cases[] = {
        {"no breaks", [](Breaks &) {}, {{u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"2"_s, u"10"_s, u"10"_s}}},
        {"after each record",
         [](Breaks &r) { r.Detail->newPage = NewPage::After; },
         {{u"1"_s, u"1"_s}, {u"3"_s}, {u"2"_s, u"2"_s, u"10"_s}, {u"10"_s}}},
        {"after each group footer",
         [](Breaks &r) { r.gh->footer->newPage = NewPage::After; },
         {{u"1"_s, u"1"_s, u"3"_s, u"2"_s}, {u"2"_s, u"10"_s, u"10"_s}}},
        {"after each group header",
         [](Breaks &r) { r.gh->newPage = NewPage::After; },
         {{u"1"_s}, {u"1"_s, u"3"_s, u"2"_s, u"2"_s}, {u"10"_s, u"10"_s}}},
        {"before each group footer",
         [](Breaks &r) { r.gh->footer->newPage = NewPage::Before; },
         {{u"1"_s, u"1"_s, u"3"_s}, {u"2"_s, u"2"_s, u"10"_s}, {u"10"_s}}},
        {"title page",
         [](Breaks &r) {
             r.ReportHeader->height = 300;
             r.ReportHeader->addLabel(u"lblKapak"_s, 0, 0, 2000, 300, u"Kapak"_s);
             r.ReportHeader->newPage = NewPage::After;
         },
         {{u"Kapak"_s}, {u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"2"_s, u"10"_s, u"10"_s}}},
    };
    for (const Case &c : cases) {
        Breaks r;
        c.set(r);
        ASSERT_TRUE(r.run());
        QList<QStringList> pages;
        for (const ReportPage &p : r.pages().pages) {
            QStringList texts;
            for (const PageItem &it : p.items)
                if (it.kind == PageItem::Text && it.style().name != u"fldSonA"
                    && it.style().name != u"fldSonG")
                    texts.append(it.text);
            pages.append(texts);
        }
        EXPECT_EQ(pages, c.pages) << c.what;
    }

    // A group's footer shows its own group's values, not those of the record that broke it.
    Breaks plain;
    plain.run();
    EXPECT_EQ(textsOf(plain, u"fldSonG"_s), (QStringList{u"1"_s, u"2"_s}));

    // A break after each record ends the page with that record: its page footer shows it.
    Breaks cards;
    cards.Detail->newPage = NewPage::After;
    cards.run();
    QStringList footers;
    for (const ReportPage &p : cards.pages().pages)
        footers.append(p.item(u"fldSonA"_s)->text);
    EXPECT_EQ(footers, (QStringList{u"1"_s, u"3"_s, u"10"_s, u"10"_s}));

    // A page that ends because the next group starts a new page shows its own last record.
    Breaks perGroup;
    perGroup.gh->newPage = NewPage::Before;
    perGroup.run();
    ASSERT_EQ(perGroup.pages().count(), 2);
    EXPECT_EQ(perGroup.pages().pages[0].item(u"fldSonA"_s)->text, u"3"_s);
    EXPECT_EQ(perGroup.pages().pages[1].item(u"fldSonA"_s)->text, u"10"_s);
}

// Subjects that each start a new page, topics under them, and after a topic's last line and a
// subject's end only empty room (the topic analyses' class ranking): wherever the last line of
// the first subject falls, no page holds only its page header and that room, and the second
// subject's page is its page 1.
TEST_F(ReportEngine, EmptyRoomAfterAGroupOpensNoPageOfItsOwn)
{
    class Konular : public Report
    {
    public:
        Konular()
            : Report(u"arKonular"_s)
        {
            PageHeader->height = 600;
            PageHeader->addLabel(u"lblBaslik"_s, 0, 0, 4000, 300, u"Başlık"_s);
            Section *ders = addGroup(u"ghDers"_s, u"D"_s);
            ders->newPage = NewPage::Before;
            ders->height = 300;
            ders->addField(u"fldD"_s, 0, 0, 1000, 300, u"D"_s);
            ders->addField(u"fldSayfa"_s, 2000, 0, 1000, 300)
                ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"ghDers"_s);
            ders->footer->height = 200;
            Section *konu = addGroup(u"ghKonu"_s, u"K"_s);
            konu->height = 240;
            konu->addField(u"fldK"_s, 0, 0, 1000, 240, u"K"_s);
            konu->footer->height = 300;
            Detail->height = 240;
            Detail->addField(u"fldA"_s, 0, 0, 1000, 240, u"A"_s);
        }
    };
    bool sawEmptyRoomAtThePageEnd = false;
    for (int n = 1; n <= 70; ++n) {
        QList<QVariantMap> rows;
        for (int i = 0; i < n; ++i)
            rows.append({{u"D"_s, u"Türkçe"_s}, {u"K"_s, u"Paragraf"_s}, {u"A"_s, i}});
        rows.append({{u"D"_s, u"Matematik"_s}, {u"K"_s, u"Sayılar"_s}, {u"A"_s, 0}});
        Konular r;
        r.setRows(rows);
        ASSERT_TRUE(r.run());
        for (int p = 0; p < r.pages().count(); ++p) {
            int body = 0;
            for (const PageItem &it : r.pages().pages[p].items)
                body += it.style().section != u"PageHeader" && it.style().section != u"PageFooter";
            EXPECT_GT(body, 0) << n << " lines: page " << p + 1 << " holds only its header";
        }
        const ReportPage &last = r.pages().pages.last();
        ASSERT_NE(last.item(u"fldD"_s), nullptr) << n;
        EXPECT_EQ(last.item(u"fldD"_s)->text, u"Matematik"_s) << n;
        EXPECT_EQ(last.item(u"fldSayfa"_s)->text, u"1"_s) << n;
        // The first subject's pages are numbered 1, 2, ... with no gap.
        const QStringList sayfalar = textsOf(r, u"fldSayfa"_s);
        EXPECT_EQ(sayfalar.first(), u"1"_s) << n;
        const ReportPage &first = r.pages().pages[r.pages().count() - 2];
        if (first.itemsNamed(u"fldA"_s).size() > 0) {
            const double lastLine = first.itemsNamed(u"fldA"_s).last()->rect.bottom();
            // Less room left under the last line than the topic's and subject's footers need.
            if (r.pages().paperSize.height() - r.pageSettings.bottomMargin - lastLine < 500)
                sawEmptyRoomAtThePageEnd = true;
        }
    }
    EXPECT_TRUE(sawEmptyRoomAtThePageEnd);
}

TEST_F(ReportEngine, ControlNamesAreUniqueAcrossTheReport)
{
    CodeRows r;
    EXPECT_EQ(r.PageHeader->addLabel(u"FLDA"_s, 0, 0, 10, 10), nullptr); // "fldA" is in the detail
    EXPECT_NE(r.control(u"FLDa"_s), nullptr);
    EXPECT_NE(r.PageHeader->addLabel(u"lblYeni"_s, 0, 0, 10, 10), nullptr);
}

TEST_F(ReportEngine, GroupKeepTogetherMovesTheWholeGroupAndLandscapeSwapsThePaper)
{
    class Kept : public Report
    {
    public:
        Kept()
            : Report(u"arKept"_s)
        {
            pageSettings.orientation = PageOrientation::Landscape;
            auto *g = addGroup(u"gh"_s, u"G"_s);
            g->groupKeepTogether = GroupKeepTogether::All;
            g->height = 300;
            g->addField(u"fldG"_s, 0, 0, 1000, 300, u"G"_s);
            Detail->height = 500;
            Detail->addField(u"fldX"_s, 0, 0, 1000, 500, u"X"_s);
        }
    };
    Kept r;
    // Landscape body: 11906 - 2880 = ~9025 twips; group 1 takes 300 + 12 x 500 = 6300, group 2
    // (300 + 8 x 500 = 4300) no longer fits below it and moves to page 2 whole.
    QList<QVariantMap> rows;
    for (int i = 0; i < 12; ++i)
        rows.append({{u"G"_s, 1}, {u"X"_s, i}});
    for (int i = 0; i < 8; ++i)
        rows.append({{u"G"_s, 2}, {u"X"_s, i}});
    r.setRows(rows);
    r.run();
    EXPECT_GT(r.pages().paperSize.width(), r.pages().paperSize.height());
    ASSERT_EQ(r.pages().count(), 2);
    EXPECT_EQ(r.pages().pages[0].itemsNamed(u"fldX"_s).size(), 12);
    EXPECT_EQ(r.pages().pages[1].itemsNamed(u"fldX"_s).size(), 8);
    EXPECT_EQ(r.pages().pages[1].item(u"fldG"_s)->text, u"2"_s);

    // The PDF keeps the landscape pages.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"yatay.pdf"_s);
    ASSERT_TRUE(ReportExport::writePdf(r.pages(), pdf));
    const QString info = run(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+842 x 595"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
}

// Columns that share a width: their designed parts while each holds its text; a column whose
// part falls short of its text takes what the text needs first and the others share the rest in
// proportion to their designs; needs beyond the room are cut alike. Whole twips, summing to the
// room.
TEST_F(ReportFitTest, ColumnsShareTheRoomEachAtLeastItsText)
{
    struct Case
    {
        double room;
        QList<ReportFit::ColumnShare> columns;
        QList<int> widths;
    };
    const Case cases[] = {
        {1000, {{400, 100}, {600, 100}}, {400, 600}},
        {500, {{400, 100}, {600, 100}}, {200, 300}},
        // A class column of 400 whose code needs 500, beside four count columns of 2000.
        {8400,
         {{400, 500}, {2000, 200}, {2000, 200}, {2000, 200}, {2000, 200}},
         {500, 1975, 1975, 1975, 1975}},
        // Two columns squeezed in turn: the second only once the first took its need.
        {1000, {{100, 300}, {200, 300}, {700, 100}}, {300, 300, 400}},
        {1000, {{100, 600}, {900, 600}}, {500, 500}},
        {1000, {{300, 0}, {300, 0}, {300, 0}}, {333, 334, 333}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportFit::shareWidths(c.room, c.columns), c.widths) << c.room << " " << c.columns.size();
}

// A list's line of abutting figure cells across 6 000 twips at 7 pt, the band's width, each
// cell printing the figure the report tells.
class ToldFigures : public Report
{
public:
    ToldFigures(int cells, const QString &figure)
        : Report(u"arRakamlar"_s)
        , m_figure(figure)
    {
        printWidth = 6000;
        const int w = 6000 / cells;
        for (int k = 0; k < cells; ++k)
            Detail->addField(u"FldSayi"_s + QString::number(k + 1), k * w, 0, w, 300)
                ->setFont(u"Arial"_s, 7)
                .setBorders(true, true, true, true);
    }
    QStringList knownTexts(const Control &field) const override
    {
        return field.section() == Detail && !m_figure.isEmpty() ? QStringList{m_figure} : QStringList();
    }

private:
    QString m_figure;
};

// Whether a line holds its figures whole: at their own size, or at the smallest size a report
// prints, it does; where even that overruns it ("1234/1500" takes 597 twips at 6 pt with its
// rules' room, eleven of them more than the line), it does not, nor its texts. Nothing is moved
// by asking.
TEST_F(ReportFitTest, ALineThatCannotHoldItsFiguresEvenAtTheSmallestSizeIsToldSo)
{
    const struct
    {
        int cells;
        QString figure;
        bool held;
    } cases[] = {
        {4, u"1234/1500"_s, true}, {8, u"1234/1500"_s, true}, {11, u"1234/1500"_s, false},
        {10, u"12/15"_s, true},    {10, QString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        SCOPED_TRACE(c.figure.toStdString());
        ToldFigures r(c.cells, c.figure);
        EXPECT_EQ(ReportFit::lineHoldsFigures(r), c.held);
        EXPECT_EQ(ReportFit::lineHoldsWhole(r), c.held);
        for (int k = 0; k < c.cells; ++k) {
            const Control *f = r.control(u"FldSayi"_s + QString::number(k + 1));
            EXPECT_EQ(f->left, k * (6000 / c.cells));
            EXPECT_EQ(f->width, 6000 / c.cells);
        }
    }
}

// Lines that stand side by side as rows (a card's topic table): a name wider than its cell is
// broken onto lines within it, at blanks, a word longer than the cell within the word, and the
// column beside it gets a blank line for each, so every row starts level.
TEST_F(ReportFitTest, ABrokenNameKeepsTheRowsBesideItLevel)
{
    Report r(u"arSatirlar"_s);
    Control *ad = r.Detail->addField(u"FldAd"_s, 0, 0, 1200, 300);
    ad->setFont(u"Arial"_s, 8).setBorders(true, true, true, true);
    ad->wordWrap = false;
    Control *sayi = r.Detail->addField(u"FldSayi"_s, 1200, 0, 400, 300);
    const QStringList satirlar = {u"Kısa"_s, u"Paragrafta Anlam, Ana Düşünce ve Anlatım"_s,
                                  u"Uzunkelimeuzunkelimeuzunkelimeuzun"_s, u"Son"_s, QString()};
    ad->text = satirlar.join(u"\r\n"_s);
    sayi->text = u"1\r\n2\r\n3\r\n4\r\n"_s;
    ReportFit::wrapRows(*ad, {sayi});

    const QStringList adlar = ad->text.split(u'\n');
    const QStringList sayilar = sayi->text.split(u'\n');
    ASSERT_EQ(adlar.size(), sayilar.size()) << ad->text.toStdString();
    EXPECT_GT(adlar.size(), satirlar.size() + 2);
    const QFontMetricsF &fm = ReportFonts::metrics(ad->font);
    for (const QString &satir : adlar)
        EXPECT_LE(fm.horizontalAdvance(satir), 1200 - 60 + 0.5) << satir.toStdString();
    // Each row's lines from where its count stands to the next count: the name again.
    QStringList satirBaslari;
    for (qsizetype i = 0; i < adlar.size(); ++i) {
        if (!sayilar[i].isEmpty() || i == adlar.size() - 1)
            satirBaslari.append(adlar[i]);
        else
            satirBaslari.last() += (satirBaslari.size() == 3 ? QString() : u" "_s) + adlar[i];
    }
    EXPECT_EQ(satirBaslari, satirlar);
}

TEST(ReportFonts, DesignFontsMapToInstalledMetricTwins)
{
    EXPECT_EQ(ReportFonts::installedFamily(u"Arial"_s), u"Liberation Sans"_s);
    EXPECT_EQ(ReportFonts::installedFamily(u"Times New Roman"_s), u"Liberation Serif"_s);
    EXPECT_EQ(ReportFonts::installedFamily(u"Courier New"_s), u"Liberation Mono"_s);
    EXPECT_EQ(ReportFonts::installedFamily(u"Tahoma"_s), u"DejaVu Sans Condensed"_s);
    ReportFont arial;
    arial.size = 10;
    EXPECT_EQ(QFontInfo(ReportFonts::font(arial)).family(), u"Liberation Sans"_s);
    // Arial's "M" is 0.833 em wide: 166.6 twips at 10 pt; Courier's every letter 0.6 em.
    EXPECT_NEAR(ReportFonts::metrics(arial).horizontalAdvance(u"M"_s), 166.6, 1.0);
    ReportFont courier{u"Courier New"_s, 7};
    EXPECT_NEAR(ReportFonts::metrics(courier).horizontalAdvance(u"ABCDEFGHIJ"_s), 10 * 0.6 * 140, 2.0);
}

} // namespace

// A list's line as the result lists lay it: a caption over each cell, the cells abutting at 7 pt
// with drawn sides, "Sıra" 300, "Adı" (`ad` wide, a name that does not wrap), "Sınıf" 550 and
// `puanlar` score cells of `puan`; the report tells each cell the texts it will print, and the
// band is `bant` wide. `ciftler`: each two scores may stand one over the other (Report::mayStack).
class ListeSatiri : public Report
{
public:
    ListeSatiri(int ad, int puanlar, int puan, int bant, bool ciftler = false)
        : Report(u"arListeSatiri"_s)
    {
        printWidth = bant;
        PageHeader->height = 300;
        Detail->height = 300;
        int x = 0;
        const auto kolon = [&](const QString &ad_, int genislik, const QString &baslik) {
            PageHeader->addLabel(u"Lbl"_s + ad_, x, 0, genislik, 300, baslik)
                ->setFont(u"Arial"_s, 7)
                .setBorders(true, true, true, true);
            Control *f = Detail->addField(u"Fld"_s + ad_, x, 0, genislik, 300, ad_);
            f->setFont(u"Arial"_s, 7).setBorders(true, false, true, true);
            f->wordWrap = false;
            x += genislik;
        };
        kolon(u"Sira"_s, 300, u"Sıra"_s);
        kolon(u"Ad"_s, ad, u"Adı"_s);
        kolon(u"Sinif"_s, 550, u"Sınıf"_s);
        for (int k = 1; k <= puanlar; ++k)
            kolon(u"Puan"_s + QString::number(k), puan, u"YGS-"_s + QString::number(k));
        for (int k = 2; ciftler && k <= puanlar; k += 2)
            mayStack(*control(u"FldPuan"_s + QString::number(k - 1)),
                     *control(u"FldPuan"_s + QString::number(k)));
        QVariantMap satir{{u"Sira"_s, 1}, {u"Ad"_s, kAd}, {u"Sinif"_s, kSinif}};
        for (int k = 1; k <= puanlar; ++k)
            satir.insert(u"Puan"_s + QString::number(k), u"499.999"_s);
        setRows({satir});
    }
    QStringList knownTexts(const Control &field) const override
    {
        if (field.dataField == u"Ad"_s)
            return {kAd};
        if (field.dataField == u"Sinif"_s)
            return {kSinif};
        return field.dataField.startsWith(u"Puan"_s) ? QStringList{u"499.999"_s} : QStringList();
    }
    static inline const QString kAd = u"MUHAMMED ABDÜLKADİR"_s;
    static inline const QString kSinif = u"MEZUNSABAHGRUBU"_s;
};

// A name has no blank to break at within a word: a list's line gives the class its room before
// any word of it would break. Where the line falls short, the list first takes the room the page
// leaves free right of it (the YGS first-versus-rest list stopped 23 mm short of the paper's
// edge while its class broke), then the room its neighbours do not need, and where even that is
// not enough for every text at its size, each word at the smallest size a report prints before
// any word at its own: the class prints smaller, whole, never "MEZUNSABAHG" over "RUBU". A row
// is one row: every text of the line prints at the size its smallest took, the figures beside a
// class at 6 pt at 6 pt too (the YGS first-versus-rest list printed it at 6.7 pt beside 7.8 pt
// figures).
TEST_F(ReportFitTest, AListsWordIsNeverBrokenWhileThePageOrItsNeighboursHaveRoom)
{
    const struct
    {
        const char *ad;
        int adGenisligi, puanlar, puan, bant;
        double boy;       // the size every text of the line prints at
        int sonKenarEnAz; // the list's right edge at least (its free room taken)
    } cases[] = {
        // Free room right of the list: it widens as much as the class falls short.
        {"free room", 1200, 6, 500, 9000, 7, 5050},
        // No free room, every score cell with room to spare: the class takes it; the name wraps
        // at its blank at 6 pt, and its row with it.
        {"neighbours", 1400, 6, 700, 6450, 6, 6450},
        // A full line of scores: the class takes its word at 6 pt from the name before the name
        // keeps its words at 7 pt; it prints smaller, whole (it printed "MEZUNSABAHGRUBU" broken),
        // and its figures at its size.
        {"full line", 1300, 12, 597, 9314, 6, 9314},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        ListeSatiri r(c.adGenisligi, c.puanlar, c.puan, c.bant);
        ASSERT_TRUE(r.run());
        const PageItem *sinif = r.pages().pages.first().itemsNamed(u"FldSinif"_s).value(0);
        ASSERT_NE(sinif, nullptr);
        EXPECT_EQ(sinif->text, ListeSatiri::kSinif);
        EXPECT_GE(sinif->style().font.size, ReportFit::kReadableSize);
        const double oda = ReportFit::textRoom(*sinif).width();
        EXPECT_LE(ReportFonts::metrics(sinif->style().font).horizontalAdvance(sinif->text), oda + 0.5);
        for (const PageItem &it : r.pages().pages.first().items)
            if (it.kind == PageItem::Text && it.style().section == u"Detail"_s) {
                EXPECT_EQ(it.style().font.size, c.boy) << it.style().name.toStdString();
            }
        double sag = 0;
        for (const PageItem &it : r.pages().pages.first().items)
            if (it.kind == PageItem::Text && it.style().section == u"Detail"_s)
                sag = qMax(sag, it.rect.right());
        const double sol = r.pageSettings.leftMargin;
        EXPECT_GE(sag - sol, c.sonKenarEnAz);
        EXPECT_LE(sag - sol, c.bant);
        // Every score whole on its line, the name on its one line or broken at its blank.
        for (const PageItem &it : r.pages().pages.first().items)
            if (it.kind == PageItem::Text && it.style().name.startsWith(u"FldPuan"_s)) {
                EXPECT_EQ(it.text, u"499.999"_s);
            }
        const PageItem *ad = r.pages().pages.first().itemsNamed(u"FldAd"_s).value(0);
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(QString(ad->text).replace(u'\n', u' '), ListeSatiri::kAd);
    }
}

namespace {

// A line of twelve scores that leaves its class no room even at the smallest size a report prints
// is laid over two lines: each two scores the report pairs stand one over the other across the
// two's width, their captions likewise (the caption's box, a line high, makes room under it), and
// the class prints whole; a line that holds them all stays one line. The design comes back after
// the run.
TEST_F(ReportFitTest, ALineThatCannotHoldItsNamesBesideItsFiguresIsLaidOverTwoLines)
{
    const struct
    {
        const char *ad;
        int puan, bant;
        bool ikiSatir;
    } cases[] = {{"holds", 597, 9314, false}, {"short", 400, 7000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ad);
        ListeSatiri r(1300, 12, c.puan, c.bant, true);
        EXPECT_EQ(ReportFit::lineHoldsWhole(r), !c.ikiSatir);
        const int baslik = r.PageHeader->height, detay = r.Detail->height;
        ASSERT_TRUE(r.run());
        const ReportPage &p = r.pages().pages.first();
        const QStringList hatalar =
            yazimHatalari(r.pages()) + bolunmusAdlar(r.pages(), {ListeSatiri::kSinif});
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        EXPECT_EQ(p.item(u"FldSinif"_s)->text, ListeSatiri::kSinif);
        for (int k = 2; k <= 12; k += 2) {
            SCOPED_TRACE(k);
            for (const QString &ad : {u"FldPuan"_s, u"LblPuan"_s}) {
                const QRectF ust = p.item(ad + QString::number(k - 1))->rect;
                const QRectF alt = p.item(ad + QString::number(k))->rect;
                if (c.ikiSatir) {
                    EXPECT_EQ(alt.left(), ust.left());
                    EXPECT_EQ(alt.width(), ust.width());
                    EXPECT_EQ(alt.top(), ust.bottom());
                } else {
                    EXPECT_EQ(alt.left(), ust.right());
                    EXPECT_EQ(alt.top(), ust.top());
                }
            }
            EXPECT_EQ(p.item(u"FldPuan"_s + QString::number(k))->text, u"499.999"_s);
        }
        // The name's and the class's cells as tall as the two lines beside them.
        EXPECT_EQ(p.item(u"FldSinif"_s)->rect.bottom(), p.item(u"FldPuan2"_s)->rect.bottom());
        EXPECT_EQ(r.PageHeader->height, baslik);
        EXPECT_EQ(r.Detail->height, detay);
        EXPECT_EQ(r.control(u"FldPuan2"_s)->left, r.control(u"FldPuan1"_s)->left + c.puan);
        EXPECT_EQ(r.control(u"FldPuan2"_s)->top, 0);
    }
}

} // namespace
