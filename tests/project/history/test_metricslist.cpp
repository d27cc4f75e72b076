// The code metrics listing of an item, and the diagram and report queries.
#include "project/database/MetricItems.h"
#include "project/db/DBTestSupport.h"

#include <gtest/gtest.h>

using namespace tw;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

struct Listed {
    QString name;
    int level;
    int image;
    int grouping;
    int vg;
};

class MetricsList : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dbtest::openFresh();
        exec("INSERT INTO FileTree (ROWID, NAME, ITEM_TYPE, PARSER_STATUS, DELETED) VALUES (5, 'pkg.sql', 2, '00Y', "
             "0), (6, 'only_comments.sql', 2, '00Y', 0), (7, 'gone.sql', 2, '00Y', 1), (8, 'form.fmb', 3, '00Y', 0), "
             "(9, 'unit1', 8, '00Y', 0), (10, 'unit2', 8, '00Y', 0)");
        const QString pkg = QStringLiteral("PKG###PACKAGE");
        const QString inPkg = QStringLiteral("PKG###PACKAGE PKG");
        // OUTER encloses INNER; P has a second overload; the package's own lines; an empty script level
        metric(5, "OUTER", 2, 20, 12, 90, pkg, inPkg);
        metric(5, "INNER", 5, 9, 3, 90, pkg, QStringLiteral("OUTER###PROCEDURE OUTER"));
        metric(5, "P", 22, 25, 1, 60, pkg, inPkg, 1);
        metric(5, "P", 26, 30, 4, 90, pkg, inPkg, 2);
        metric(5, "GLOBAL", 1, 31, 1, 100, pkg, QString());
        metric(5, "GLOBAL", 0, 0, 0, 0, QString(), QString(), 0, 0);
        metric(6, "GLOBAL", 0, 0, 0, 0, QString(), QString(), 0, 0);
    }
    void exec(const char* sql)
    {
        TASQLite3Query q(db->_DB, QString::fromUtf8(sql));
        q.ExecSQL();
    }
    int scalar(const char* sql)
    {
        TASQLite3Query q(db->_DB, QString::fromUtf8(sql));
        q.Open();
        return q.Eof() || q.FieldIsNull(0) ? -1 : int(q.FieldInt(0));
    }
    void metric(int code, const char* name, int from, int to, int vg, int mi, const QString& root,
                const QString& parent, int overload = 0, int loc = 0, bool aggr = false)
    {
        TCAMetricsRec r;
        r.CodeID = code;
        r.ProcName = QString::fromLatin1(name);
        r.start_LN = from;
        r.end_LN = to;
        r.LOC = loc < 0 || (loc == 0 && to == 0) ? 0 : (loc ? loc : to - from + 1);
        r.Vg = vg;
        r.MI = float(mi);
        r.RootObj = root;
        r.ParentObj = parent;
        r.OverloadIndex = overload;
        r.Aggr = aggr;
        db->SaveMetricItem(r);
    }
    QList<Listed> collect(int code, int grouping, int filter, TReportMetricList* keep = nullptr)
    {
        TReportMetricList own;
        TReportMetricList& list = keep ? *keep : own;
        db->CopyMetricsToList(0, code, {}, &list, filter, grouping, QString(), limits);
        QList<Listed> out;
        for (int i = 0; i < list.Count(); ++i) {
            const TReportMetricItem* it = list.Item(i);
            out << Listed{it->F_ProcName, it->FItemLevel, it->FImageIndex, it->FGrouping, it->F_Vg};
        }
        return out;
    }
    std::unique_ptr<TAnalysisDatabase> db;
    TMetricThresholds limits; // V(g) 10, MI 85
};

QStringList names(const QList<Listed>& rows)
{
    QStringList n;
    for (const auto& r : rows)
        n << QStringLiteral("%1:%2").arg(r.name).arg(r.level);
    return n;
}

} // namespace

TEST_F(MetricsList, ByObjectNestsSubprogramsUnderTheirEnclosingOnes)
{
    TReportMetricList list;
    const auto rows = collect(5, 0, -1, &list);
    EXPECT_EQ(names(rows), (QStringList{"PKG (package body):0", "GLOBAL (package body):1", "OUTER:1", "INNER:2", "P:1",
                                        "P (2):1"}));
    // the object row sums five rows; OUTER (19 lines of 64) is above the V(g) limit
    EXPECT_EQ(rows[0].grouping, 0);
    EXPECT_EQ(rows[0].vg, 19 * 100 / 64);
    EXPECT_EQ(rows[0].image, 2);
    EXPECT_EQ(list.Item(0)->F_start_line, 1);
    // one row: its own values against the limits (P: MI 60 below 85)
    EXPECT_EQ(rows[2].vg, 12);
    EXPECT_EQ(rows[2].image, 2);
    EXPECT_EQ(rows[3].image, 0);
    EXPECT_EQ(rows[4].image, 2);
    EXPECT_EQ(rows[1].grouping, -1);
    EXPECT_EQ(list.Item(1)->F_start_line, 1);
    EXPECT_EQ(list.FlaggedCount, 1);           // the top level only
}

TEST_F(MetricsList, BySubprogramFiltersAndScriptRows)
{
    // a collection by subprogram comes in descending V(g), then by start line
    EXPECT_EQ(names(collect(5, -1, -1)),
              (QStringList{"OUTER:0", "P (2):0", "OUTER.INNER:0", "GLOBAL (package body):0", "P:0"}));
    EXPECT_EQ(names(collect(5, -1, 0)), QStringList{"OUTER:0"});
    EXPECT_EQ(names(collect(5, -1, 1)), QStringList{"P:0"});
    EXPECT_EQ(names(collect(5, -1, 4)), (QStringList{"OUTER:0", "P:0"}));
    EXPECT_EQ(names(collect(5, -1, 5)), (QStringList{"P (2):0", "OUTER.INNER:0", "GLOBAL (package body):0"}));

    // a script with only its empty script-level row: nothing by object or subprogram, one row by script
    EXPECT_TRUE(collect(6, 0, -1).isEmpty());
    EXPECT_TRUE(collect(6, -1, -1).isEmpty());
    EXPECT_EQ(names(collect(6, 1, -1)), QStringList{"only_comments.sql:0"});

    // a list target gets the 32 texts; a deleted item lists nothing
    QList<TAnalysisDatabase::TMetricListRow> listed;
    db->CopyMetricsToList(
        0, 5, [&](const TAnalysisDatabase::TMetricListRow& r) { listed << r; }, nullptr, -1, 2,
        QStringLiteral("PKG###PACKAGE"), limits);
    ASSERT_EQ(listed.size(), 5);
    EXPECT_EQ(listed[0].Name, QStringLiteral("GLOBAL (package body)"));
    EXPECT_EQ(listed[1].Name, QStringLiteral("OUTER"));
    EXPECT_EQ(listed[1].Columns.size(), 32);
    EXPECT_EQ(listed[1].Columns[1], QStringLiteral("12"));
    EXPECT_EQ(listed[1].Columns[26], QStringLiteral("PKG###PACKAGE"));
    EXPECT_EQ(listed[1].Columns[30], QStringLiteral("-1"));
    EXPECT_EQ(listed[4].Name, QStringLiteral("P (2)"));
    metric(7, "X", 1, 5, 1, 100, QStringLiteral("X###PROCEDURE"), QString());
    EXPECT_TRUE(collect(7, -1, -1).isEmpty());
}

TEST_F(MetricsList, AggregatedItemsListTheirChildScripts)
{
    metric(9, "T1", 1, 4, 2, 90, QStringLiteral("T1###TRIGGER"), QString());
    metric(10, "U1", 1, 9, 3, 90, QStringLiteral("U1###PROCEDURE"), QString());
    metric(10, "B", 3, 8, 1, 90, QStringLiteral("U1###PROCEDURE"), QStringLiteral("U1###PROCEDURE U1"));
    metric(10, "C", 4, 6, 1, 90, QStringLiteral("U1###PROCEDURE"), QStringLiteral("B###PROCEDURE B"));
    db->SetParentCodeIdForMetrics(0, 9, 8);
    db->SetParentCodeIdForMetrics(0, 10, 8);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CAMetrics WHERE ParentCodeId = 8"), 4);
    EXPECT_FALSE(db->IsAggregatedMetricsItem(0, 8));
    metric(8, "GLOBAL", 1, 13, 5, 90, QStringLiteral("FORM1###FORM"), QString(), 0, 0, true);
    EXPECT_TRUE(db->IsAggregatedMetricsItem(0, 8));

    // each child script with its own objects and their subprograms
    EXPECT_EQ(names(collect(8, 1, -1)),
              (QStringList{"unit1:0", "T1 (trigger):1", "T1:2", "unit2:0", "U1 (procedure):1", "U1:2", "B:3", "C:4"}));
    EXPECT_EQ(names(collect(8, 0, -1)), (QStringList{"FORM1 (form):0", "T1 (trigger):1", "U1 (procedure):1"}));
    // by subprogram the child items' rows, named within their own item
    EXPECT_EQ(names(collect(8, -1, -1)), (QStringList{"U1:0", "T1:0", "U1.B:0", "U1.B.C:0"}));
}

TEST(MetricsListing, NestedGrouping)
{
    struct Row {
        int level, grouping;
        const char* type;
        int nested;
    } rows[] = {{0, 0, "FORM", 3},    {0, 0, "LIBRARY", 3}, {1, 0, "FORM", 2}, {0, 0, "PACKAGE", 2},
                {0, 1, "PACKAGE", 0}, {1, 1, "", 2},        {0, -1, "", -1},   {0, 2, "", -1}};
    for (const Row& r : rows)
        EXPECT_EQ(TAnalysisDatabase::GetNestedCodeMetricsGrouping(r.level, r.grouping, QString::fromLatin1(r.type)),
                  r.nested)
            << r.level << " " << r.grouping << " " << r.type;
}

TEST_F(MetricsList, CRUDAndFlowchartQueries)
{
    exec("INSERT INTO Graph (ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag, Node1_Display, "
         "Node2_Display, Package1_Display) VALUES "
         "(0, 5, 'PKG', 'PKG.P', '<table>', 'EMP', 0, 'P', 'Emp', 'Pkg'), "
         "(0, 5, 'PKG', 'PKG.P', '<table>', 'EMP', 2, 'P', 'Emp', 'Pkg'), "
         "(0, 5, 'PKG', 'PKG.P', 'PKG', 'PKG.Q', -1, 'P', 'Q', 'Pkg'), "
         "(0, 7, 'NO_PACKAGE', 'OLDPROC', '<table>', 'EMP', 3, 'OldProc', 'Emp', ''), "
         "(0, 6, 'NO_PACKAGE', 'X', '<table>', 'DEPT', 1, 'X', 'Dept', '')");
    TASQLite3Query q(db->_DB);
    db->PrepareQueryCRUD(0, 5, &q);
    QStringList crud;
    for (q.Open(); !q.Eof(); q.Next())
        crud << q.FieldText(QStringLiteral("Node2")) + QLatin1Char(':') + q.FieldText(QStringLiteral("R")) +
                    q.FieldText(QStringLiteral("U")) + q.FieldText(QStringLiteral("C"));
    EXPECT_EQ(crud, (QStringList{"EMP:X", "EMP:X"})); // read and update; the call is no access
    q.Close();

    db->PrepareQueryCRUDByData(0, QStringLiteral("EMP"), &q);
    QStringList units;
    for (q.Open(); !q.Eof(); q.Next())
        units << q.FieldText(QStringLiteral("Package1")) + QLatin1Char('/') +
                     (q.FieldIsNull(QStringLiteral("ScriptName")) ? QStringLiteral("null")
                                                                  : q.FieldText(QStringLiteral("ScriptName")));
    EXPECT_EQ(units, (QStringList{"OLDPROC/null", "PKG/pkg.sql", "PKG/pkg.sql"}));
    q.Close();

    db->PrepareQueryCRUDByDataWithSubprograms(0, QStringLiteral("EMP"), &q);
    QStringList withSubs;
    for (q.Open(); !q.Eof(); q.Next())
        withSubs << q.FieldText(QStringLiteral("Package1")) + QLatin1Char('/') +
                        q.FieldText(QStringLiteral("Root_Node"));
    EXPECT_EQ(withSubs, (QStringList{"OLDPROC/1", "PKG/0", "PKG/0", "PKG.P/1", "PKG.P/1"}));
    q.Close();

    db->PrepareQueryCRUDCalltreeForReport(0, 5, &q);
    int callers = 0;
    for (q.Open(); !q.Eof(); q.Next())
        ++callers;
    EXPECT_EQ(callers, 1);
    q.Close();

    EXPECT_EQ(db->CountCRUD2Nodes(0, QString()), 2);
    EXPECT_EQ(db->CountCRUD2Nodes(0, QStringLiteral("5, 7")), 1);
    EXPECT_EQ(db->CountCRUD2Nodes(0, QStringLiteral("6,")), 1);
    EXPECT_THROW(db->CountCRUD2Nodes(0, QStringLiteral("5) OR (1=1")), EProjectDBError);

    const qint64 top = db->LogFlowchartFileName(5, 0, QStringLiteral("PKG"), QStringLiteral("P"),
                                                QStringLiteral("a.html"), QString(), QString(), 0, 0);
    db->LogFlowchartFileName(5, top, QStringLiteral("PKG"), QStringLiteral("P"), QStringLiteral("b.html"), QString(),
                             QString(), 0, 0);
    auto count = [&](qint64 parent) {
        db->PrepareQueryFlowChartForReport(5, parent, &q);
        int n = 0;
        for (q.Open(); !q.Eof(); q.Next())
            ++n;
        q.Close();
        return n;
    };
    EXPECT_EQ(count(-1), 2);
    EXPECT_EQ(count(0), 1);
    db->PrepareQueryCRUD(0, 5, nullptr); // no query: nothing happens

    EXPECT_EQ(db->ProjectTreeWrapper()->GetScriptName(5), QStringLiteral("pkg.sql"));
    EXPECT_EQ(db->ProjectTreeWrapper()->GetScriptName(7), QStringLiteral("gone.sql"));
    EXPECT_EQ(db->ProjectTreeWrapper()->GetScriptName(99), QStringLiteral("<i>deleted script</i>"));
    EXPECT_TRUE(db->ProjectTreeWrapper()->GetScriptFileName(5).isEmpty());
}
