#include "core/SpreadModel.h"

#include "KayitliIlerleme.h"

#include "core/Db.h"
#include "core/HeapSettings.h"
#include "core/XlsxSayfasi.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

using SortKey = SpreadModel::SortKey;
using Order = SpreadModel::SortOrder;
using As = SpreadModel::SortAs;

QStringList column(const SpreadModel &m, int col)
{
    QStringList out;
    for (int r = 1; r <= m.MaxRows(); ++r)
        out << m.GetText(r, col);
    return out;
}

QString zipEntry(const QString &file, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(file.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray bytes;
    if (zip_file_t *f = zip_fopen(z, name, 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            bytes.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(z);
    return QString::fromUtf8(bytes);
}

TEST(SpreadModel, AddressesCellsOneBasedWithHeadersAndWholeColumns)
{
    SpreadModel m(3, 4);
    m.SetText(0, 2, QStringLiteral("Adı"));
    m.SetText(2, 0, QStringLiteral("YGS-1"));
    m.SetText(-1, 1, QStringLiteral("1"));
    m.SetText(2, -1, QStringLiteral("x"));
    EXPECT_EQ(m.GetHeaderText(1, 2), QStringLiteral("Adı"));
    EXPECT_EQ(m.headerData(1, Qt::Vertical).toString(), QStringLiteral("YGS-1"));
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(column(m, 1), (QStringList{"1", "x", "1"}));
    EXPECT_EQ(m.GetText(2, 4), QStringLiteral("x"));
    // Outside the grid: writes do nothing, reads give "".
    m.SetText(4, 1, QStringLiteral("no"));
    m.SetText(1, 5, QStringLiteral("no"));
    EXPECT_EQ(m.GetText(4, 1), QString());
    EXPECT_FALSE(m.IsValidCell(4, 1));
    EXPECT_EQ(m.MaxRows(), 3);
}

TEST(SpreadModel, CodeChangesRaiseNoUserEventButUserEditsDo)
{
    SpreadModel m(2, 2);
    m.SetCheckCell(-1, 1);
    QList<QPair<int, int>> user;
    int data = 0;
    QObject::connect(&m, &SpreadModel::UserChanged, [&](int r, int c) { user.append({r, c}); });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++data; });
    m.SetText(1, 2, QStringLiteral("kod"));
    m.SetTag(1, 2, 7);
    m.SetChecked(2, 1, true);
    m.Sort(1, 2, {SortKey{2}});
    EXPECT_EQ(user.size(), 0);
    EXPECT_GT(data, 0); // a view still repaints

    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("el"), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(0, 0), Qt::Unchecked, Qt::CheckStateRole)); // the ticked row sorted up
    ASSERT_EQ(user.size(), 2);
    EXPECT_EQ(user.at(0), qMakePair(2, 2));
    EXPECT_EQ(user.at(1), qMakePair(1, 1));
    // Writing the same text again is no change.
    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("el"), Qt::EditRole));
    EXPECT_EQ(user.size(), 2);
}

TEST(SpreadModel, SortsStablyOnThreeMixedKeys)
{
    // class (text), number (number), name (text); several rows tie on all keys.
    SpreadModel m(8, 4);
    m.SetNumberCell(-1, 2, 0, 99999, 0);
    const QList<QStringList> rows = {
        {"12-B", "10", "Şule", "r1"}, {"12-A", "9", "Ali", "r2"},     {"12-B", "10", "Şule", "r3"},
        {"12-A", "10", "Can", "r4"},  {"12-a", "9", "ali", "r5"},     {"12-B", "2", "Ümit", "r6"},
        {"12-A", "", "Zeki", "r7"},   {"12-B", "10", "Çiğdem", "r8"},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            m.SetText(r + 1, c + 1, rows[r][c]);
    m.SetTag(3, 4, QStringLiteral("tag-r3"));

    m.Sort(1, -1,
           {SortKey{1, Order::Ascending, As::Text}, SortKey{2, Order::Descending, As::Auto},
            SortKey{3, Order::Ascending, As::Text}});
    // Turkish order (Ç after C, Ş after S, Ü after U), case-insensitive; numbers as numbers
    // (10 before 9 descending, the empty number last); ties keep their order (r2 before r5,
    // r1 before r3).
    EXPECT_EQ(column(m, 4), (QStringList{"r4", "r2", "r5", "r7", "r8", "r1", "r3", "r6"}));
    EXPECT_EQ(m.GetTag(7, 4), QStringLiteral("tag-r3")); // tags move with their rows

    // A block sort leaves the rows outside it alone; a number key forced on text cells.
    SpreadModel n(5, 1);
    for (int r = 1; r <= 5; ++r)
        n.SetText(r, 1, QStringList{"head", "10", "9", "100", "foot"}[r - 1]);
    n.Sort(2, 4, {SortKey{1, Order::Ascending, As::Number}});
    EXPECT_EQ(column(n, 1), (QStringList{"head", "9", "10", "100", "foot"}));
    n.Sort(2, 4, {SortKey{1, Order::Ascending, As::Text}});
    EXPECT_EQ(column(n, 1), (QStringList{"head", "10", "100", "9", "foot"}));
}

// A school's list sorted in pieces and merged, as a run's counted step: the same order as the
// rows compared whole (turkishCompare on the texts, numbers as numbers, ties in their order),
// every item told in order up to SortItems, the rows' copy into their new order among them, and a
// stop leaving the rows as they stood.
TEST(SpreadModel, ACountedSortOrdersAsTheRowsCompareAndTellsEveryItem)
{
    const QStringList adlar = {u"Çağla"_s, u"çağla"_s, u"Ilık"_s, u"ılık"_s, u"İnci"_s, u"inci"_s,
                               u"Şule"_s,  u"Sule"_s,  u"Ümit"_s, u"Umut"_s, u"Ö"_s,    u""_s,
                               u"Öz"_s,    u"Oz"_s,    u"Ğa"_s,   u"Ga"_s,   u"Âli"_s,  u"Ali"_s};
    const QStringList sayilar = {u"10"_s, u"9.5"_s, u""_s, u"-1"_s, u"x"_s, u"10.0"_s, u"0"_s};
    // Four pieces and more, so the merge takes three passes; a row's number, name and its place.
    const int n = 1100;
    const auto doldur = [&](SpreadModel &m) {
        m.SetMaxCols(3);
        m.SetMaxRows(n);
        m.SetNumberCell(-1, 1, -99999, 99999, 1);
        for (int r = 1; r <= n; ++r) {
            m.SetText(r, 1, sayilar[(r * 7) % sayilar.size()]);
            m.SetText(r, 2, adlar[(r * 13) % adlar.size()]);
            m.SetText(r, 3, QString::number(r));
        }
    };
    const QList<SortKey> anahtarlar = {SortKey{1, Order::Descending, As::Number},
                                       SortKey{2, Order::Ascending}};
    // The rows compared whole, one by one, as the sort promises.
    SpreadModel beklenen;
    doldur(beklenen);
    QList<int> sira(n);
    std::iota(sira.begin(), sira.end(), 1);
    const auto sayi = [&](int r) {
        const QString t = beklenen.GetValue(r, 1).trimmed();
        return t.isEmpty() ? -std::numeric_limits<double>::infinity() : t.toDouble();
    };
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        if (sayi(a) != sayi(b))
            return sayi(a) > sayi(b);
        return turkishCompare(beklenen.GetText(a, 2), beklenen.GetText(b, 2)) < 0;
    });
    QStringList yerler;
    for (int r : std::as_const(sira))
        yerler << QString::number(r);

    SpreadModel sayilmadan;
    doldur(sayilmadan);
    sayilmadan.Sort(1, -1, anahtarlar);
    EXPECT_EQ(column(sayilmadan, 3), yerler);

    KayitliIlerleme ilerleme;
    ilerleme.begin({}, {}, 0);
    SpreadModel sayilan;
    doldur(sayilan);
    EXPECT_TRUE(sayilan.Sort(1, -1, anahtarlar, ilerleme, 5));
    EXPECT_EQ(column(sayilan, 3), yerler);
    const QList<int> &bitenler = ilerleme.bitenler.last();
    ASSERT_FALSE(bitenler.isEmpty());
    EXPECT_TRUE(std::is_sorted(bitenler.cbegin(), bitenler.cend()));
    EXPECT_EQ(bitenler.last(), 5 + SpreadModel::SortItems(n));
    EXPECT_EQ(SpreadModel::SortItems(n), n * (3 + 3));
    // Told at least every piece of work: the bar moves through the sort.
    EXPECT_GE(bitenler.size(), SpreadModel::SortItems(n) / 1024);
    // The rows' copy into their new order (a school's takes a good part of a second) is told after
    // the keys are read, the pieces ordered and the three passes merged.
    const auto kopyada =
        std::find_if(bitenler.cbegin(), bitenler.cend(), [&](int biten) { return biten - 5 > n * (2 + 3); });
    ASSERT_NE(kopyada, bitenler.cend());
    const int kopyadaDur = int(kopyada - bitenler.cbegin()) + 1;

    // A stop anywhere: the rows as they stood, nothing told of a sort before their copy began; a
    // stop in the copy ends the sort the views were told of, no cell changed.
    for (const int dur : {1, 5, 12, kopyadaDur}) {
        SpreadModel duran;
        doldur(duran);
        int baslayan = 0, biten = 0, degisen = 0;
        QObject::connect(&duran, &SpreadModel::RowsAboutToBeSorted, &duran, [&] { ++baslayan; });
        QObject::connect(&duran, &SpreadModel::RowsSorted, &duran, [&] { ++biten; });
        QObject::connect(&duran, &QAbstractItemModel::dataChanged, &duran, [&] { ++degisen; });
        KayitliIlerleme durdurulan;
        durdurulan.durAdimi = dur;
        EXPECT_FALSE(duran.Sort(1, -1, anahtarlar, durdurulan));
        EXPECT_EQ(column(duran, 3).first(), u"1"_s) << dur;
        EXPECT_EQ(column(duran, 3).last(), QString::number(n)) << dur;
        const int kopyadaDurdu = dur == kopyadaDur ? 1 : 0;
        EXPECT_EQ(baslayan, kopyadaDurdu) << dur;
        EXPECT_EQ(biten, kopyadaDurdu) << dur;
        EXPECT_EQ(degisen, 0) << dur;
    }
}

// The texts a column shows, each once in the order of its first row: a number cell's formatted
// by its own format where it has one.
TEST(SpreadModel, DistinctTextsAreTheShownTextsEachOnce)
{
    SpreadModel m(6, 2);
    m.SetNumberCell(-1, 1, -999, 999, 2);
    const QStringList metinler = {u"1.5"_s, u"1.50"_s, u""_s, u"2"_s, u"1.5"_s, u"2"_s};
    for (int r = 1; r <= 6; ++r) {
        m.SetText(r, 1, metinler[r - 1]);
        m.SetText(r, 2, QStringList{u"b"_s, u"a"_s, u"b"_s, u""_s, u"c"_s, u"a"_s}[r - 1]);
    }
    m.SetNumberCell(6, 1, -999, 999, 0); // its own format: "2", where the column shows "2.00"
    EXPECT_EQ(m.DistinctTexts(1).value(), (QStringList{u"1.50"_s, u""_s, u"2.00"_s, u"2"_s}));
    EXPECT_EQ(m.DistinctTexts(2).value(), (QStringList{u"b"_s, u"a"_s, u""_s, u"c"_s}));
    EXPECT_EQ(m.DistinctTexts(3).value(), QStringList());
    // A reading told to stop gives nothing.
    SpreadModel buyuk(600, 1);
    EXPECT_FALSE(buyuk.DistinctTexts(1, [](int) { return false; }).has_value());
}

TEST(SpreadModel, CellKindsNormaliseTheirTexts)
{
    SpreadModel m(1, 5);
    m.SetNumberCell(1, 1, 0, 100, 2);
    m.SetText(1, 1, 12.5);
    EXPECT_EQ(m.GetText(1, 1), QStringLiteral("12.50"));
    EXPECT_EQ(m.GetValue(1, 1), QStringLiteral("12.5"));
    m.SetText(1, 1, QStringLiteral("abc"));
    EXPECT_EQ(m.GetText(1, 1), QString());
    EXPECT_FALSE(m.AcceptsInput(1, 1, QStringLiteral("100.01")));
    EXPECT_TRUE(m.AcceptsInput(1, 1, QStringLiteral("7,5")));
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("150"), Qt::EditRole)); // typed beyond bounds
    EXPECT_TRUE(m.setData(m.index(0, 0), QStringLiteral("7,125"), Qt::EditRole));
    EXPECT_EQ(m.GetValue(1, 1), QStringLiteral("7.13"));

    m.SetCheckCell(1, 2);
    EXPECT_EQ(m.GetText(1, 2), QString());
    m.SetText(1, 2, true);
    EXPECT_EQ(m.GetText(1, 2), QStringLiteral("1"));
    m.SetText(1, 2, QStringLiteral("x"));
    EXPECT_EQ(m.GetText(1, 2), QStringLiteral("0"));

    m.SetComboCell(1, 3, {"A", "B", "C"});
    m.SetComboIndex(1, 3, 1);
    EXPECT_EQ(m.GetText(1, 3), QStringLiteral("B"));
    EXPECT_EQ(m.GetComboIndex(1, 3), 1);
    EXPECT_FALSE(m.AcceptsInput(1, 3, QStringLiteral("D")));
    m.SetComboEditable(1, 3, true);
    EXPECT_TRUE(m.AcceptsInput(1, 3, QStringLiteral("D")));

    m.SetTextCell(1, 4, 5, true);
    EXPECT_TRUE(m.setData(m.index(0, 3), QStringLiteral("istanbul"), Qt::EditRole));
    EXPECT_EQ(m.GetText(1, 4), QStringLiteral("İSTAN"));

    m.SetLock(1, 5, true);
    EXPECT_FALSE(m.setData(m.index(0, 4), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(m.colorToInt(SpreadModel::colorFromInt(13140558)), 13140558);
    EXPECT_EQ(SpreadModel::colorFromInt(255), QColor(255, 0, 0));
}

TEST(SpreadModel, ClassicHeaderAddressesReachBothHeaderRows)
{
    SpreadModel m(2, 3);
    m.SetColHeaderRows(2);
    m.SetText(SpreadModel::SpreadHeader, 2, QStringLiteral("YGS"));
    m.SetText(SpreadModel::SpreadHeader + 1, 2, QStringLiteral("TRK"));
    m.SetTag(SpreadModel::SpreadHeader + 1, 2, 10);
    EXPECT_EQ(m.GetText(0, 2), QStringLiteral("YGS")); // the first header row is row 0 as well
    EXPECT_EQ(m.GetHeaderText(1, 2), QStringLiteral("YGS"));
    EXPECT_EQ(m.GetHeaderText(2, 2), QStringLiteral("TRK"));
    EXPECT_EQ(m.GetTag(SpreadModel::SpreadHeader + 1, 2), QStringLiteral("10"));
    EXPECT_EQ(m.GetTag(0, 2), QString());
    EXPECT_EQ(m.GetText(1, 2), QString());                            // no data cell was touched
    m.SetText(SpreadModel::SpreadHeader + 2, 2, QStringLiteral("x")); // no third header row
    EXPECT_FALSE(m.IsValidCell(SpreadModel::SpreadHeader + 2, 2));
    EXPECT_FALSE(m.IsValidCell(-2, 2));
}

// Date cells hold dd.MM.yyyy whatever form they were given, refuse typed non-dates and sort
// by date (as text, 01.02.2012 would come before 15.10.2011).
TEST(SpreadModel, DateCellsKeepTheirFormAndSortByDate)
{
    SpreadModel m(4, 2);
    m.SetDateCell(-1, 1);
    m.SetText(1, 1, QDate(2011, 10, 15));
    m.SetText(2, 1, QStringLiteral("2012-02-01"));
    m.SetText(3, 1, QStringLiteral("03.10.2011"));
    m.SetText(4, 1, QStringLiteral("sonra"));
    EXPECT_EQ(column(m, 1), (QStringList{"15.10.2011", "01.02.2012", "03.10.2011", ""}));
    EXPECT_TRUE(m.AcceptsInput(1, 1, QStringLiteral("29.02.2012")));
    EXPECT_FALSE(m.AcceptsInput(1, 1, QStringLiteral("30.02.2012")));
    EXPECT_FALSE(m.setData(m.index(0, 0), QStringLiteral("1.1"), Qt::EditRole));
    EXPECT_EQ(m.GetText(1, 1), QStringLiteral("15.10.2011"));

    for (int r = 1; r <= 4; ++r)
        m.SetText(r, 2, QString::number(r));
    m.Sort(1, -1, {SortKey{1, Order::Descending}});
    EXPECT_EQ(column(m, 2), (QStringList{"2", "1", "3", "4"})); // the empty date last
    m.Sort(1, -1, {SortKey{1, Order::Ascending, As::Text}});
    EXPECT_EQ(column(m, 1), (QStringList{"", "01.02.2012", "03.10.2011", "15.10.2011"}));
}

TEST(SpreadModel, ColumnFormatsReachRowsAddedLater)
{
    SpreadModel m(0, 3);
    m.SetCheckCell(-1, 1);
    m.SetNumberCell(-1, 2, 0, 500, 3);
    m.SetLock(-1, 3, true);
    m.SetMaxRows(2);
    EXPECT_EQ(m.GetCellType(2, 1), SpreadModel::CellType::Check);
    EXPECT_EQ(m.GetDecimals(2, 2), 3);
    EXPECT_TRUE(m.GetLock(2, 3));
    m.SetText(1, 3, QStringLiteral("a"));
    m.SetTag(1, 3, QStringLiteral("t"));
    m.CopyRows(1, 1, 2);
    EXPECT_EQ(m.GetText(2, 3), QStringLiteral("a"));
    EXPECT_EQ(m.GetTag(2, 3), QStringLiteral("t"));
    m.DeleteRows(1);
    EXPECT_EQ(m.MaxRows(), 1);
    m.InsertRows(1);
    EXPECT_EQ(m.GetText(2, 3), QStringLiteral("a"));
    EXPECT_EQ(m.GetText(1, 3), QString());
}

TEST(SpreadModel, APasswordCellShowsOnlyStarsButCodeReadsItsText)
{
    SpreadModel m(0, 2);
    m.SetPassword(-1, 2, true);
    m.SetMaxRows(2); // rows added later are password cells too
    ASSERT_TRUE(m.GetPassword(2, 2));
    EXPECT_FALSE(m.GetPassword(2, 1));
    ASSERT_TRUE(m.setData(m.index(1, 1), QStringLiteral("gizli9"), Qt::EditRole));
    EXPECT_EQ(m.GetText(2, 2), QStringLiteral("gizli9"));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("******"));
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QString());
    m.SetText(1, 1, QStringLiteral("ad"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("ad"));
}

TEST(SpreadModel, RowsAddedSeveralAtOnceHaveTheirOwnCells)
{
    SpreadModel m(0, 2);
    m.SetMaxRows(3);                  // grown from nothing
    m.InsertRows(2, 3);               // several in the middle
    m.InsertRows(m.MaxRows() + 1, 2); // several at the end
    ASSERT_EQ(m.MaxRows(), 8);
    for (int r = 1; r <= m.MaxRows(); ++r) {
        m.SetText(r, 1, QString::number(r));
        m.SetTag(r, 2, QString::number(r * 10));
        m.SetBold(r, 2, r % 2 == 0);
    }
    for (int r = 1; r <= m.MaxRows(); ++r) {
        EXPECT_EQ(m.GetText(r, 1), QString::number(r)) << "row " << r;
        EXPECT_EQ(m.GetTag(r, 2), QString::number(r * 10)) << "row " << r;
        EXPECT_EQ(m.GetBold(r, 2), r % 2 == 0) << "row " << r;
        EXPECT_EQ(m.GetText(r, 2), QString()) << "row " << r;
    }
}

// Rows let go of, few or a whole school's (freed on the freeing thread), are freed whole: a text
// every row shared is the test's own again, and the grid takes new rows at once meanwhile.
TEST(SpreadModel, RowsLetGoOfAreFreedWhole)
{
    struct Fall
    {
        const char *name;
        int rows;
        std::function<void(SpreadModel &)> letGo;
    };
    const QList<Fall> cases{
        {"a few rows deleted", 3, [](SpreadModel &m) { m.DeleteRows(2, 2); }},
        {"many rows deleted from the middle", 9000, [](SpreadModel &m) { m.DeleteRows(2, 8998); }},
        {"the grid emptied", 9000, [](SpreadModel &m) { m.SetMaxRows(0); }},
        {"the grid reset", 9000, [](SpreadModel &m) { m.Reset(); }},
        {"every other row deleted", 9000,
         [](SpreadModel &m) {
             QList<int> rows;
             for (int r = 1; r <= m.MaxRows(); r += 2)
                 rows.append(r);
             m.DeleteRows(rows);
         }},
    };
    for (const Fall &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shared = QStringLiteral("a text every row holds ") + QString::number(c.rows);
        ASSERT_TRUE(shared.isDetached());
        {
            SpreadModel m(c.rows, 2);
            for (int r = 1; r <= m.MaxRows(); ++r) {
                m.SetText(r, 1, shared);
                m.SetTag(r, 2, shared);
            }
            ASSERT_FALSE(shared.isDetached());
            c.letGo(m);
            m.SetMaxCols(2);
            const int kept = m.MaxRows();
            m.SetMaxRows(kept + 1);
            m.SetText(kept + 1, 1, QStringLiteral("new"));
            EXPECT_EQ(m.GetText(kept + 1, 1), QStringLiteral("new"));
            if (kept > 0) {
                EXPECT_EQ(m.GetText(kept, 1), shared);
                m.SetMaxRows(0);
            }
            SpreadModel::WaitForFreedRows();
            EXPECT_TRUE(shared.isDetached());
        }
    }
}

// Cells store one-character texts, longer texts, tags and formats of their own differently;
// every kind reads back as written and keeps its own format through whole-column changes.
TEST(SpreadModel, CellsKeepTheirTextsAndOwnFormatsThroughColumnChanges)
{
    SpreadModel m(3, 3);
    const QString texts[] = {QString(),
                             QStringLiteral(""),
                             QStringLiteral("A"),
                             QStringLiteral("Ş"),
                             QStringLiteral("ç"),
                             QStringLiteral("ý"),
                             QString(QChar(0xD800)), // a lone surrogate
                             QStringLiteral("😀"),
                             QStringLiteral("uzun bir metin")};
    for (const QString &t : texts) {
        m.SetText(2, 2, t);
        EXPECT_EQ(m.GetValue(2, 2), t);
        EXPECT_EQ(m.GetValue(2, 2).isNull(), t.isNull()) << qPrintable(t);
        m.SetText(2, 2, QStringLiteral("x")); // and over a text of the other kind
        EXPECT_EQ(m.GetValue(2, 2), QStringLiteral("x"));
    }
    m.SetText(1, 3, QStringLiteral("12,5"));
    m.SetText(3, 3, QStringLiteral("7"));

    m.SetBackColor(2, 1, QColor(Qt::red));
    m.SetTag(2, 1, QStringLiteral("t"));
    m.SetBold(-1, 1, true);
    m.SetNumberCell(-1, 3, 0, 100, 1); // texts already there become numbers
    m.SetMaxRows(4);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_TRUE(m.GetBold(r, 1)) << "row " << r;
        EXPECT_EQ(m.GetBackColor(r, 1), r == 2 ? QColor(Qt::red) : QColor()) << "row " << r;
        EXPECT_EQ(m.GetCellType(r, 3), SpreadModel::CellType::Number) << "row " << r;
    }
    EXPECT_EQ(m.GetText(1, 3), QStringLiteral("12.5"));
    EXPECT_EQ(m.GetText(3, 3), QStringLiteral("7.0"));

    // The row takes its own format and tag along when sorted; a format set back to the column's
    // is the column's again.
    m.SetText(2, 3, QStringLiteral("99"));
    m.Sort(1, 4, {{3, SpreadModel::SortOrder::Descending}});
    EXPECT_EQ(m.GetBackColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(m.GetTag(1, 1), QStringLiteral("t"));
    EXPECT_EQ(m.GetBackColor(2, 1), QColor());
    m.SetBackColor(1, 1, QColor());
    m.SetBackColor(-1, 1, QColor(Qt::blue));
    EXPECT_EQ(m.GetBackColor(1, 1), QColor(Qt::blue));

    // Columns dropped and added again come back empty.
    m.SetMaxCols(1);
    m.SetMaxCols(3);
    EXPECT_EQ(m.GetValue(1, 3), QString());
    EXPECT_EQ(m.GetCellType(1, 3), SpreadModel::CellType::Text);
    EXPECT_TRUE(m.GetBold(1, 1));
}

TEST(SpreadModel, ExportsItsCellsToANamedSheet)
{
    QTemporaryDir dir;
    SpreadModel m(2, 4);
    m.SetColHidden(4, true);
    m.SetNumberCell(-1, 2, 0, 500, 3);
    m.SetText(1, 1, QStringLiteral("Ayşe"));
    m.SetText(1, 2, 312.125);
    m.SetText(2, 1, QStringLiteral("007"));
    m.SetText(2, 3, QStringLiteral("<&>"));
    m.SetText(1, 4, QStringLiteral("gizli"));
    const QString file = dir.filePath(QStringLiteral("sonuc.xlsx"));
    QString error;
    ASSERT_TRUE(m.ExportXlsx(file, QStringLiteral("KORVEN"), &error)) << error.toStdString();

    EXPECT_TRUE(zipEntry(file, "xl/workbook.xml").contains(QStringLiteral("name=\"KORVEN\"")));
    const QString sheet = zipEntry(file, "xl/worksheets/sheet1.xml");
    const QString strings = zipEntry(file, "xl/sharedStrings.xml");
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B1\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>312.125</v>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Ayşe")));
    EXPECT_TRUE(strings.contains(QStringLiteral("007"))); // text cells stay text
    EXPECT_TRUE(strings.contains(QStringLiteral("&lt;&amp;&gt;")));
    EXPECT_TRUE(strings.contains(QStringLiteral("gizli")));

    // Hidden columns left out on request; a bad sheet name is refused.
    SpreadModel::ExportOptions visibleOnly;
    visibleOnly.hiddenColumns = false;
    ASSERT_TRUE(m.ExportXlsx(file, QStringLiteral("CEVAP"), visibleOnly));
    EXPECT_FALSE(zipEntry(file, "xl/sharedStrings.xml").contains(QStringLiteral("gizli")));
    EXPECT_FALSE(m.ExportXlsx(dir.filePath(QStringLiteral("x.xlsx")), QStringLiteral("a/b"), &error));
    const QString missing = dir.filePath(QStringLiteral("no/such/dir/x.xlsx"));
    EXPECT_FALSE(m.ExportXlsx(missing, QStringLiteral("A"), &error));
    EXPECT_EQ(error, QDir::toNativeSeparators(missing) + QStringLiteral(": Böyle bir klasör yok."));
}

// A sheet's cells go back to the system with it: written, not written, or dropped unwritten (a
// stopped export), once each; a sheet never opened had none.
TEST(SpreadModel, ASheetGivesItsMemoryBackWrittenOrDropped)
{
    QTemporaryDir dir;
    int givenBack = 0;
    HeapSettings::setGiveBackObserver([&] { ++givenBack; });
    const auto noObserver = qScopeGuard([] { HeapSettings::setGiveBackObserver({}); });
    const struct
    {
        const char *ad;
        QString yol;
        bool kapat;
        int verilen;
    } durumlar[] = {
        {"written", dir.filePath(QStringLiteral("a.xlsx")), true, 1},
        {"not written", dir.filePath(QStringLiteral("yok/a.xlsx")), true, 1},
        {"dropped", dir.filePath(QStringLiteral("b.xlsx")), false, 1},
        {"never opened", QString(), false, 0},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        givenBack = 0;
        {
            XlsxSayfasi sayfa;
            if (!d.yol.isEmpty()) {
                ASSERT_TRUE(sayfa.ac(d.yol, QStringLiteral("KORVEN")));
                sayfa.metin(0, 0, QStringLiteral("Ayşe"));
                sayfa.sayi(1, 0, 312.125, 3);
            }
            if (d.kapat)
                sayfa.kapat();
        }
        EXPECT_EQ(givenBack, d.verilen);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("b.xlsx"))));
}

TEST(SpreadModel, ActiveCellStaysInsideTheGrid)
{
    SpreadModel m(3, 2);
    int moves = 0;
    QObject::connect(&m, &SpreadModel::ActiveCellChanged, [&] { ++moves; });
    EXPECT_EQ(m.ActiveRow(), 0);
    m.SetActiveCell(3, 2);
    EXPECT_EQ(m.ActiveRow(), 3);
    m.SetMaxRows(1);
    EXPECT_EQ(m.ActiveRow(), 1);
    EXPECT_EQ(moves, 2);
}

} // namespace

namespace {

// What a view hears of the model: its inserts, removals, resets and changed blocks (rows and
// columns from 0), in order; and whether what it hears agrees with the rows it can count (the
// rows it knew and was told of, as a view keeps them).
struct Dinleyici
{
    explicit Dinleyici(SpreadModel &m)
        : bilinen(m.rowCount())
    {
        QObject::connect(&m, &QAbstractItemModel::rowsInserted,
                         [this, &m](const QModelIndex &, int a, int b) {
                             duyulan << QStringLiteral("insert %1-%2").arg(a).arg(b);
                             tutarli = tutarli && a <= bilinen && m.rowCount() == bilinen + b - a + 1;
                             bilinen = m.rowCount();
                         });
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this, &m](const QModelIndex &, int a, int b) {
            duyulan << QStringLiteral("remove %1-%2").arg(a).arg(b);
            tutarli = tutarli && b < bilinen && m.rowCount() == bilinen - (b - a + 1);
            bilinen = m.rowCount();
        });
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this, &m] {
            duyulan << QStringLiteral("reset");
            bilinen = m.rowCount();
        });
        QObject::connect(&m, &QAbstractItemModel::dataChanged,
                         [this, &m](const QModelIndex &a, const QModelIndex &b) {
                             duyulan << QStringLiteral("change %1,%2-%3,%4")
                                            .arg(a.row())
                                            .arg(a.column())
                                            .arg(b.row())
                                            .arg(b.column());
                             tutarli = tutarli && a.isValid() && b.isValid() && b.row() < bilinen
                                       && m.rowCount() == bilinen;
                         });
    }
    QStringList duyulan;
    int bilinen;
    bool tutarli = true;
};

} // namespace

// A run appending rows to a shown grid holds the model's notices: views keep the rows they knew
// and hear nothing of each row or cell; the flush tells them at once (one insert of the rows
// appended, one change of the cells changed among the rows they knew), and any other change of
// the rows is told after what was held.
TEST(SpreadModel, HeldNoticesAreToldAtOnceAndInOrder)
{
    struct Durum
    {
        const char *ad;
        std::function<void(SpreadModel &)> tutarken; // what the run does while held (2 rows known)
        QStringList tutarkenDuyulan;
        int tutarkenSatir;        // the rows views know of meanwhile
        QStringList sonraDuyulan; // after the release
    };
    const auto ekle = [](SpreadModel &m, int kac) {
        for (int i = 0; i < kac; ++i) {
            m.InsertRows(m.MaxRows() + 1);
            m.SetText(m.MaxRows(), 2, QStringLiteral("x"));
            m.SetActiveCell(m.MaxRows(), 2);
        }
    };
    const QList<Durum> durumlar = {
        {"rows appended and written", [&](SpreadModel &m) { ekle(m, 500); }, {}, 2, {"insert 2-501"}},
        {"known cells written",
         [&](SpreadModel &m) {
             m.SetText(1, 3, QStringLiteral("a"));
             ekle(m, 3);
             m.SetText(2, 1, QStringLiteral("b"));
         },
         {},
         2,
         {"insert 2-4", "change 0,0-1,2"}},
        {"a row deleted",
         [&](SpreadModel &m) {
             ekle(m, 3);
             m.SetText(1, 1, QStringLiteral("c"));
             m.DeleteRows(1);
             ekle(m, 1);
         },
         {"insert 2-4", "change 0,0-0,0", "remove 0-0"},
         4,
         {"insert 4-4"}},
        {"a row inserted above the end",
         [&](SpreadModel &m) {
             ekle(m, 2);
             m.InsertRows(1);
         },
         {"insert 2-3", "insert 0-0"},
         5,
         {}},
        {"the grid emptied",
         [&](SpreadModel &m) {
             ekle(m, 2);
             m.Reset();
             m.SetMaxCols(3);
             ekle(m, 4);
         },
         {"reset"},
         0,
         {"insert 0-3"}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        SpreadModel m(2, 3);
        Dinleyici dinleyici(m);
        m.HoldNotices(true);
        m.HoldNotices(true); // holds nest
        d.tutarken(m);
        m.HoldNotices(false);
        EXPECT_EQ(dinleyici.duyulan, d.tutarkenDuyulan);
        EXPECT_EQ(m.rowCount(), d.tutarkenSatir);
        dinleyici.duyulan.clear();
        m.HoldNotices(false);
        EXPECT_EQ(dinleyici.duyulan, d.sonraDuyulan);
        EXPECT_EQ(m.rowCount(), m.MaxRows());
        EXPECT_FALSE(m.NoticesHeld());
        // Unheld, each change is told as it comes.
        dinleyici.duyulan.clear();
        m.InsertRows(m.MaxRows() + 1);
        m.SetText(m.MaxRows(), 1, QStringLiteral("y"));
        const int son = m.MaxRows() - 1;
        EXPECT_EQ(dinleyici.duyulan, (QStringList{QStringLiteral("insert %1-%1").arg(son),
                                                  QStringLiteral("change %1,0-%1,0").arg(son)}));
        EXPECT_TRUE(dinleyici.tutarli);
    }
}

// Rows named anywhere in the grid go in one pass: the rest close up in their order with their
// texts, tags, hidden rows and heights, the grid is told of as many rows fewer, and rows named in
// one run go as a run.
TEST(SpreadModel, RowsNamedGoTogetherAndTheRestCloseUpInOrder)
{
    const struct
    {
        const char *name;
        QList<int> gone;
        QStringList kept;
    } cases[] = {
        {"scattered", {2, 4, 5}, {"r1", "r3", "r6"}},
        {"the first", {1}, {"r2", "r3", "r4", "r5", "r6"}},
        {"a run at the end", {5, 6}, {"r1", "r2", "r3", "r4"}},
        {"first and last", {1, 6}, {"r2", "r3", "r4", "r5"}},
        // More rows go than stay: the rows that stay are the ones moved.
        {"a long run between the first and the last", {2, 3, 4, 5}, {"r1", "r6"}},
        {"a long run from the first", {1, 2, 3, 4}, {"r5", "r6"}},
        {"a long run to the end", {3, 4, 5, 6}, {"r1", "r2"}},
        {"none", {}, {"r1", "r2", "r3", "r4", "r5", "r6"}},
        {"all", {1, 2, 3, 4, 5, 6}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadModel m(6, 2);
        for (int r = 1; r <= 6; ++r) {
            m.SetText(r, 1, QStringLiteral("r%1").arg(r));
            m.SetTag(r, 2, QStringLiteral("t%1").arg(r));
            m.SetRowHeight(r, 10 + r);
        }
        m.SetRowHidden(3, true);
        m.FlushNotices();
        int removed = 0;
        QObject::connect(
            &m, &QAbstractItemModel::rowsRemoved,
            [&removed](const QModelIndex &, int first, int last) { removed += last - first + 1; });
        m.DeleteRows(c.gone);
        ASSERT_EQ(m.MaxRows(), c.kept.size());
        EXPECT_EQ(m.rowCount(), c.kept.size());
        EXPECT_EQ(removed, c.gone.size());
        for (int r = 1; r <= m.MaxRows(); ++r) {
            const QString was = c.kept[r - 1];
            EXPECT_EQ(m.GetText(r, 1), was);
            EXPECT_EQ(m.GetTag(r, 2), QStringLiteral("t") + was.mid(1));
            EXPECT_EQ(m.GetRowHeight(r), 10 + was.mid(1).toInt());
            EXPECT_EQ(m.GetRowHidden(r), was == QStringLiteral("r3"));
        }
    }
}
