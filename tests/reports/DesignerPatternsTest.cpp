// A score list built the way the result-list window's designers are: unbound fields made once
// at DataInitialize, the rows of a grid walked in FetchData, captions and the phone column set
// at ReportStart, averages of text scores in the footer of a group without a grouping field.

#include "ReferenceFile.h"

#include "reportengine/Report.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One line of the grid as text. The scores stay strings, so the report's averages have to work
// from text such as "201.000".
struct GridRow
{
    QString sinif, numara, adi, soyadi;
    QStringList puan; // six scores as the grid formats them
    QString ogrTel, veliTel;
};

class arPuanListesiOrnek : public Report
{
public:
    explicit arPuanListesiOrnek(QList<GridRow> grid)
        : Report(u"arPuanListesiOrnek"_s)
        , m_grid(std::move(grid))
    {
        PageHeader->height = 1400;
        FldBaslik = PageHeader->addField(u"FldBaslik"_s, 0, 300, 9000, 300, {});
        FldBaslik->text = u"GENEL SIRALI LİSTE (....)"_s;
        PageHeader->addLabel(u"Label34"_s, 7000, 0, 800, 250, u"Sayfa No"_s);
        PageHeader->addField(u"FldSayfaNo"_s, 8000, 0, 600, 250)->summarize(SummaryFunc::PageNumber);
        // Left edge and width of each column. Each starts where the one before ends, and the last
        // ends at 4350 + 1200 = 5550, where the six score columns of 800 begin.
        const std::pair<const char16_t *, std::pair<int, int>> cols[] = {
            {u"Sira", {0, 400}},       {u"Numara", {400, 700}}, {u"Adi", {1100, 1250}},
            {u"Soyadi", {2350, 1250}}, {u"Sinif", {3600, 750}}, {u"Telefon", {4350, 1200}}};
        for (const auto &[n, lw] : cols) {
            const QString name = QString::fromUtf16(n);
            PageHeader->addLabel(u"Lbl" + name, lw.first, 900, lw.second, 500, name)->font.size = 8.5;
            Detail->addField(u"Fld" + name, lw.first, 0, lw.second, 300)->setCanGrow().font.size = 8.5;
        }
        for (int i = 1; i <= 6; ++i) {
            PageHeader->addLabel(u"LblPuan" + QString::number(i), 5550 + (i - 1) * 800, 900, 800, 500,
                                 u"YGS-" + QString::number(i));
            Detail->addField(u"FldYGSPuan" + QString::number(i), 5550 + (i - 1) * 800, 0, 800, 300);
        }
        // With no grouping field the whole list is one group, so the group-scope averages in its
        // footer cover every row and print once.
        GroupHeader1 = addGroup(u"GroupHeader1"_s, {}, u"GroupFooter1"_s);
        Detail->height = 300;
        GroupFooter1 = GroupHeader1->footer;
        GroupFooter1->height = 300;
        GroupFooter1->addLabel(u"Label47"_s, 0, 0, 5550, 300, u"Ortalama Puanlar "_s);
        for (int i = 1; i <= 6; ++i)
            GroupFooter1->addField(u"FldYGSOrt" + QString::number(i), 5550 + (i - 1) * 800, 0, 800, 300)
                ->summarize(SummaryFunc::Average, SummaryScope::Group)
                .setFormat(u"0.000"_s);
    }

    // Set both before run(): ReportStart arranges the phone column by them, and FetchData composes
    // the phone text by them.
    bool ogrCep = true;
    bool veliCep = true;
    int dataInits = 0;
    Control *FldBaslik;
    Section *GroupHeader1, *GroupFooter1;

protected:
    void DataInitialize() override
    {
        // Counted before the early return, so a second run raises it to 2 although the fields are
        // made only once. Without that return the second run would add the same names again.
        ++dataInits;
        if (Fields.count() > 0)
            return;
        for (const char16_t *n : {u"SiraNo", u"Numara", u"Adi", u"Soyadi", u"Sinif", u"Telefon"})
            Fields.add(QString::fromUtf16(n));
        // Bound apart from the loop below because its field is SiraNo, while the other controls
        // carry their field's name after "Fld".
        control(u"FldSira"_s)->dataField = u"SiraNo"_s;
        for (const char16_t *n : {u"Numara", u"Adi", u"Soyadi", u"Sinif", u"Telefon"})
            control(u"Fld" + QString::fromUtf16(n))->dataField = QString::fromUtf16(n);
        for (int i = 1; i <= 6; ++i) {
            Fields.add(u"Puan" + QString::number(i));
            control(u"FldYGSPuan" + QString::number(i))->dataField = u"Puan" + QString::number(i);
            control(u"FldYGSOrt" + QString::number(i))->dataField = u"Puan" + QString::number(i);
        }
    }
    void ReportStart() override
    {
        pageSettings.orientation = PageOrientation::Portrait;
        tag = u"Sınav Sonuç Listesi"_s;
        FldBaslik->text = u"GENEL SIRALI LİSTE (Numara Sırasında)"_s;
        Control *lbl = control(u"LblTelefon"_s);
        Control *fld = control(u"FldTelefon"_s);
        // With both phones the cell needs two lines and a smaller font. With just one, neither
        // branch applies and the column stays as constructed.
        if (ogrCep && veliCep) {
            lbl->text = u"Öğr.Telefon\r\nVeli Telefon"_s;
            fld->font.size = 7;
        } else if (!ogrCep && !veliCep) {
            lbl->visible = fld->visible = false;
            // The five remaining columns share the space of the hidden one and still end at 4550 +
            // 1000 = 5550, so the score columns need not move.
            const std::pair<const char16_t *, std::pair<int, int>> cols[] = {{u"Sira", {0, 600}},
                                                                             {u"Numara", {600, 800}},
                                                                             {u"Adi", {1400, 1500}},
                                                                             {u"Soyadi", {2900, 1650}},
                                                                             {u"Sinif", {4550, 1000}}};
            for (const auto &[n, lw] : cols)
                for (const QString &p : {u"Lbl"_s, u"Fld"_s}) {
                    Control *c = control(p + QString::fromUtf16(n));
                    c->left = lw.first;
                    c->width = lw.second;
                }
        }
        // Rewinds the grid for each run; without it a second run would start past the last row and
        // list nothing.
        m_row = 0;
    }
    // m_row is raised first, so it counts from 1 and doubles as the printed row number. With 120
    // rows, call 121 sets eof and returns before the grid is read out of range.
    void FetchData(bool &eof) override
    {
        ++m_row;
        if (m_row > m_grid.size()) {
            eof = true;
            return;
        }
        const GridRow &g = m_grid.at(m_row - 1);
        Fields[u"SiraNo"_s] = m_row;
        Fields[u"Numara"_s] = g.numara;
        Fields[u"Adi"_s] = g.adi;
        Fields[u"Soyadi"_s] = g.soyadi;
        Fields[u"Sinif"_s] = g.sinif;
        // QStringList::value gives an empty string past the end, so a row with fewer than six
        // scores leaves the rest blank.
        for (int i = 0; i < 6; ++i)
            Fields[u"Puan" + QString::number(i + 1)] = g.puan.value(i);
        // Both numbers are joined by a line break. If the student's is empty or switched off, the
        // parent's stands alone without a blank line above it.
        QString tel = ogrCep ? g.ogrTel.trimmed() : QString();
        if (veliCep)
            tel = tel.isEmpty() ? g.veliTel.trimmed() : tel + u"\r\n" + g.veliTel.trimmed();
        Fields[u"Telefon"_s] = tel;
    }

private:
    QList<GridRow> m_grid;
    int m_row = 0;
};

// Every fifth row scores "0"; the others get 200 + i + t / 8, so row 1 has 201.000, 201.125 and so
// on. Eighths are exact in binary and in three decimals, so formatting loses nothing.
QList<GridRow> grid(int n)
{
    QList<GridRow> rows;
    for (int i = 0; i < n; ++i) {
        QStringList p;
        for (int t = 0; t < 6; ++t)
            p << (i % 5 == 0 ? u"0"_s : QString::number(200 + i + t * 0.125, 'f', 3));
        rows.append({u"10A"_s, QString::number(100 + i), u"Ad"_s + QString::number(i), u"Soyad"_s, p,
                     u"5551112233"_s, i % 2 ? u"-"_s : u"5559998877"_s});
    }
    return rows;
}

// Collects the texts of one control across the pages in print order, which lets a test check a
// list without knowing where its pages break.
QStringList texts(const Report &r, const QString &name)
{
    QStringList list;
    for (const ReportPage &p : r.pages().pages)
        for (const PageItem *it : p.itemsNamed(name))
            list.append(it->text);
    return list;
}

} // namespace

TEST(DesignerPatterns, ListsEveryGridRowAveragesTextScoresAndRestartsTheSame)
{
    const QList<GridRow> rows = grid(120);
    arPuanListesiOrnek r(rows);
    r.standardFrame = false;
    ASSERT_TRUE(r.run());
    const QStringList sira = texts(r, u"FldSira"_s);
    ASSERT_EQ(sira.size(), 120);
    EXPECT_EQ(sira.first(), u"1"_s);
    EXPECT_EQ(sira.last(), u"120"_s);
    EXPECT_EQ(texts(r, u"FldYGSPuan1"_s)[0], u"0"_s);
    EXPECT_EQ(texts(r, u"FldYGSPuan1"_s)[1], u"201.000"_s);
    double sum = 0;
    for (const GridRow &g : rows)
        sum += g.puan[2].toDouble();
    // Zero scores count in the average: 96 rows add up to 24984, and dividing by all 120 rows
    // gives 208.200, where the 96 alone would give 260.250.
    EXPECT_EQ(texts(r, u"FldYGSOrt3"_s), QStringList{QString::number(sum / 120, 'f', 3)});
    // Footer once, after the last line; page numbers over the whole report.
    EXPECT_EQ(r.pages().pages.last().item(u"Label47"_s)->text, u"Ortalama Puanlar "_s);
    const int pageCount = r.pages().count();
    ASSERT_GT(pageCount, 2);
    EXPECT_EQ(texts(r, u"FldSayfaNo"_s).last(), QString::number(pageCount));
    // Both phones: two lines, the cell grows.
    const PageItem *tel = r.pages().pages[0].item(u"FldTelefon"_s);
    // The "\r\n" set by FetchData arrives in the page item as a plain "\n".
    EXPECT_EQ(tel->text, u"5551112233\n5559998877"_s);
    EXPECT_GT(tel->rect.height(), 300);
    EXPECT_EQ(r.pages().pages[0].item(u"LblTelefon"_s)->text, u"Öğr.Telefon\nVeli Telefon"_s);

    // A copy, since the next run builds the pages of r anew and the two results are compared page
    // by page.
    const PageModel first = r.pages();
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.dataInits, 2);
    // Six text fields and six scores, still 12 after the second run.
    EXPECT_EQ(r.Fields.count(), 12);
    ASSERT_EQ(r.pages().count(), first.count());
    for (int i = 0; i < first.count(); ++i)
        EXPECT_EQ(r.pages().pages[i].texts(), first.pages[i].texts()) << i;
}

// Without phones the telephone column goes and the name columns widen (page model against its
// expected file); an empty grid lists no row.
TEST(DesignerPatterns, WithoutPhonesTheNameColumnsWidenAndAnEmptyGridListsNothing)
{
    arPuanListesiOrnek r(grid(3));
    r.standardFrame = false;
    r.ogrCep = r.veliCep = false;
    ASSERT_TRUE(r.run());
    expectMatchesReference(r.pages(), u"score_list_without_phones"_s);

    arPuanListesiOrnek empty({});
    empty.standardFrame = false;
    // The first fetch already reports the end, yet the run succeeds and gives one page.
    ASSERT_TRUE(empty.run());
    EXPECT_TRUE(texts(empty, u"FldSira"_s).isEmpty());
    EXPECT_EQ(empty.pages().count(), 1);
}

// Report cards: one record per student, a group of zero height on the student starting a new
// page, so that every card has its own page and the first card does not leave an empty one.
TEST(DesignerPatterns, ZeroHeightStudentGroupPutsEveryCardOnItsOwnPage)
{
    Report r(u"arKarne"_s);
    r.standardFrame = false;
    Section *gh = r.addGroup(u"GHOgrenci"_s, u"OgrenciId"_s);
    gh->newPage = NewPage::Before;
    r.Detail->height = 5000;
    r.Detail->addField(u"FldAdi"_s, 0, 0, 3000, 300, u"Adi"_s);
    r.PageFooter->height = 300;
    r.PageFooter->addField(u"FldSayfa"_s, 0, 0, 600, 300)->summarize(SummaryFunc::PageNumber);
    QList<QVariantMap> rows;
    // Each row has its own OgrenciId, so the group changes at each record and its page break
    // applies to every card.
    for (int i = 1; i <= 4; ++i)
        rows.append(
            QVariantMap{{u"OgrenciId"_s, i}, {u"Adi"_s, QString(u"Öğrenci "_s + QString::number(i))}});
    r.setRows(rows);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.pages().pages[i].item(u"FldAdi"_s)->text, u"Öğrenci "_s + QString::number(i + 1));
        EXPECT_EQ(r.pages().pages[i].item(u"FldSayfa"_s)->text, QString::number(i + 1));
    }
    // The break switched off before the next run: cards follow one another, two to a page.
    gh->newPage = NewPage::None;
    ASSERT_TRUE(r.run());
    // Four cards of height 5000 fill two pages, as a page has room for two but not for a third.
    ASSERT_EQ(r.pages().count(), 2);
    EXPECT_EQ(r.pages().pages[1].itemsNamed(u"FldAdi"_s).size(), 2);
}
