// Multi-column sorting: the text form, the header-click rule, comparison by
// field type, the header marks, storage, and the benchmark of three keys.
#include "Grab.h"
#include "ui/controls/ListViewSortProcs.h"

#include "app/QkIniFile.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
QString parsed(const QString& text)
{
    TSortList l;
    ListSortFromString(l, text);
    return ListSortToString(l);
}
TSortRow row(QStringList texts, bool html = false) { return TSortRow{std::move(texts), html}; }
} // namespace

TEST(ListSort, TextFormParseRules)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0-ASC~3-DESC~", "0-ASC~3-DESC~"}, {"3-desc~", ""},        {"3-DESC ~", ""},
        {" 3-DESC~", "3-DESC~"},             {"a-ASC~", "0-ASC~"},  {"~~ ~2-ASC~", "2-ASC~"},
        {"12x-DESC~", "12-DESC~"},           {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(parsed(in), out) << in;
}

TEST(ListSort, TwtoolPrintsTheParsedText)
{
    const QString tool = QStringLiteral(TW_BINARY_DIR "/bin/twtool");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "twtool not built";
    const std::pair<const char*, const char*> cases[] = {{"0-ASC~3-DESC~", "0-ASC~3-DESC~"}, {"3-desc~", ""}, {" 3-DESC~", "3-DESC~"}};
    for (const auto& [in, out] : cases) {
        QProcess p;
        p.start(tool, {"list-sort", in});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QString::fromLatin1(out) + "\n") << in;
    }
}

TEST(ListSort, HeaderClicksAndRanks)
{
    TSortList l;
    ListSortFromString(l, "0-ASC~1-DESC~");
    EXPECT_FALSE(ListSortToggleEntry(l, 4));
    EXPECT_EQ(l.last(), (TSortEntry{4, "ASC"}));
    EXPECT_EQ(ListSortIndexOfColumn(l, 4) + 1, 3); // its mark shows 3
    EXPECT_FALSE(ListSortToggleEntry(l, 4));
    EXPECT_EQ(l.last().Order, "DESC");
    EXPECT_TRUE(ListSortToggleEntry(l, 4));
    EXPECT_EQ(ListSortToString(l), "0-ASC~1-DESC~");
    EXPECT_FALSE(ListSortToggleEntry(l, 0, "DESC"));
    EXPECT_EQ(l[0].Order, "DESC");
    EXPECT_TRUE(ListSortToggleEntry(l, 0, "RES"));
    EXPECT_FALSE(ListSortToggleEntry(l, 7, "RES"));
    EXPECT_FALSE(ListSortToggleEntry(l, 1, "XYZ"));
    EXPECT_EQ(ListSortToString(l), "1-DESC~");
}

TEST(ListSort, CompareByTypes)
{
    const TElTreeTypeList types = {TElFieldType::sftText, TElFieldType::sftCurrency, TElFieldType::sftNumber};
    TSortList byCurrency;
    ListSortFromString(byCurrency, "1-ASC~");
    for (QLocale loc : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(loc);
        std::vector<TSortRow> rows = {row({"a", "10~25"}), row({"b", "n/a"}), row({"c", "2~5"})};
        ListSortRows(byCurrency, rows, types);
        EXPECT_EQ(rows[0].Texts[1], "n/a");
        EXPECT_EQ(rows[1].Texts[1], "2~5");
        EXPECT_EQ(rows[2].Texts[1], "10~25");
    }
    QLocale::setDefault(QLocale::c());

    TSortList byName;
    ListSortFromString(byName, "0-ASC~2-DESC~");
    EXPECT_GT(ListSortCompareByTypes(byName, row({"<b>beta</b>"}, true), row({"Alpha"}), types), 0);
    // Equal ignoring case: the next key decides (descending numbers).
    EXPECT_GT(ListSortCompareByTypes(byName, row({"alpha", "", "9"}), row({"ALPHA", "", "10"}), types), 0);
    EXPECT_EQ(ListSortCompareByTypes({}, row({"x"}), row({"y"}), types), 0);
    // Numbers by their leading digits, not as text.
    EXPECT_LT(ListSortCompareColumn(row({"", "", "9 rows"}), row({"", "", "10"}), 2, TElFieldType::sftNumber, true), 0);
}

TEST(ListSort, HeaderMarksAndStorage)
{
    // A right-aligned column draws its mark at the left edge.
    const QRect cell(100, 0, 80, 22);
    EXPECT_EQ(ListSortMarkRect(cell, true, 7, 9, false).left(), 100);
    const QRect other = ListSortMarkRect(cell, false, 7, 9, false);
    EXPECT_EQ(other.right() + 1, cell.right() + 1 - 1);
    EXPECT_EQ(other.width(), 7 + 9 + 4);

    QTreeWidget tree;
    auto* header = new TSortHeaderView(Qt::Horizontal, &tree);
    tree.setHeader(header);
    tree.setColumnCount(3);
    tree.setHeaderLabels({"Name", "Cost", "Count"});
    tree.headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    TSortList l;
    ListSortFromString(l, "0-ASC~2-DESC~");
    header->SortList = &l;
    for (int i = 0; i < 5; ++i)
        new QTreeWidgetItem(&tree, {QString("item %1").arg(5 - i), QString("%1~5").arg(i), QString::number(i * 7 % 5)});
    const TElTreeTypeList types = {TElFieldType::sftText, TElFieldType::sftCurrency, TElFieldType::sftNumber};
    ListSortToggleColumn(&tree, l, 1, true, false, types);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "item 1");
    tree.resize(360, 160);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_EQ(header->MarkRect(2).left(), header->sectionViewportPosition(2));
    EXPECT_TRUE(header->MarkRect(1).isValid());
    const QImage img = tree.grab().toImage();
    img.save(grabPath("sorted_tree"));
    // The rank number is drawn in blue.
    const QRect m = header->MarkRect(0).translated(header->pos());
    bool blue = false;
    for (int x = m.left(); x <= m.right(); ++x)
        for (int y = m.top(); y <= m.bottom(); ++y)
            if (img.pixelColor(x, y).blue() > 150 && img.pixelColor(x, y).red() < 120)
                blue = true;
    EXPECT_TRUE(blue);

    QTemporaryDir dir;
    {
        tw::TQkIniFile ini(dir.filePath("w.ini"));
        ListSortSaveToIni(l, ini, "\\Software\\Tarnwell\\Lists", "Metrics");
    }
    tw::TQkIniFile ini(dir.filePath("w.ini"));
    TSortList back;
    ListSortLoadFromIni(back, ini, "\\Software\\Tarnwell\\Lists", "Metrics", "5-ASC~");
    EXPECT_EQ(back, l);
    ListSortLoadFromIni(back, ini, "\\Software\\Tarnwell\\Lists", "Missing", "5-ASC~");
    EXPECT_EQ(ListSortToString(back), "5-ASC~");
}

TEST(ListSort, ListViewVariant)
{
    TListViewSortState s;
    EXPECT_FALSE(ListViewSortToggleColumn(s, 1, 11, 10));
    EXPECT_EQ(s.ColumnImages[1], 11);
    EXPECT_FALSE(ListViewSortToggleColumn(s, 1, 11, 10));
    EXPECT_EQ(s.ColumnImages[1], 10);
    ListViewSortToggleColumn(s, 0, 11, 10);
    EXPECT_EQ(ListViewSortToString({"Name", "Date"}, s.List), "Date, Name");
    EXPECT_TRUE(ListViewSortToggleColumn(s, 1, 11, 10));
    EXPECT_EQ(s.ColumnImages[1], -1);
    ListViewSortReset(s);
    EXPECT_TRUE(s.List.isEmpty());
    EXPECT_EQ(s.ColumnImages[0], -1);
}

TEST(ListSort, BenchmarkTwentyThousandRowsByThreeKeys)
{
    QRandomGenerator rnd(42);
    std::vector<TSortRow> rows;
    rows.reserve(20000);
    static const char* names[] = {"Alpha", "beta", "<b>Gamma</b>", "delta", "EPSILON", "zeta", "Eta", "theta"};
    for (int i = 0; i < 20000; ++i)
        rows.push_back(row({QString::fromLatin1(names[rnd.bounded(8)]) + QString::number(rnd.bounded(40)),
                            QString::number(rnd.bounded(1000)), QString("%1~%2").arg(rnd.bounded(500)).arg(rnd.bounded(100))},
                           i % 3 == 0));
    TSortList l;
    ListSortFromString(l, "0-ASC~1-DESC~2-ASC~");
    const TElTreeTypeList types = {TElFieldType::sftText, TElFieldType::sftNumber, TElFieldType::sftCurrency};
    QElapsedTimer t;
    t.start();
    ListSortRows(l, rows, types);
    const qint64 ms = t.elapsed();
    for (size_t i = 1; i < rows.size(); ++i)
        ASSERT_LE(ListSortCompareByTypes(l, rows[i - 1], rows[i], types), 0) << i;
    std::printf("[ bench ] sorting 20000 rows by text, number and currency: %lld ms\n", static_cast<long long>(ms));
    RecordProperty("sort_ms", int(ms));
}
