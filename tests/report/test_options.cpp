// The report options record: its reset values and field access by name.
#include "report/ReportOptions.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(ReportOptions, ResetAssignsItsValuesAndKeepsTheRest)
{
    TObjectOptionsRec r;
    r.IncludeObservations = true; // kept by the reset
    r.OutputFolderName = QStringLiteral("/r");
    r.SummaryTopAvgMethodMIRows = 3;
    r.DocTitle = QStringLiteral("old");
    r.ExpandMainTree = teCollapse;
    ResetReportOptionsDefaults(r);
    for (bool b : {r.ViewChmAfterCreation, r.CodeAudit_Enable, r.CodeAudit_CodeReview, r.CodeAudit_StructureView,
                   r.CodeAudit_CodeMetrics, r.CodeAudit_Autofix, r.CodeAudit_Flowchart, r.CodeAudit_CallTree,
                   r.CodeAudit_CRUD, r.CodeAudit_CRUD2, r.GenerateSummary, r.SummaryForProject, r.SummaryForFolder,
                   r.SummaryForScript, r.ShowMainTreeLegend, r.ProblemReport_EnableIt})
        EXPECT_TRUE(b);
    EXPECT_FALSE(r.ProjectSummaryDefaultLayout);
    EXPECT_FALSE(r.ProblemReport_MakeOnlyIt);
    EXPECT_FALSE(r.FolderForEachChm);
    EXPECT_FALSE(r.ScopeSelectOnly);
    EXPECT_EQ(r.ExpandMainTree, teExpandTopmost);
    EXPECT_EQ(r.CodeAudit_CodeReviewSort, TClusterSortOption::crsoName);
    EXPECT_EQ(r.SummaryTopComplexPkgsByVgRows, 1);
    EXPECT_EQ(r.SummaryTopAvgMethodComplexityRows, 1);
    EXPECT_EQ(r.SummaryTopViolatedRulesRows, 1);
    EXPECT_EQ(r.SummaryTopCodeMetricsByMethodRows, 1);
    EXPECT_EQ(r.SummaryTopComplexPkgsByMIRows, 0);
    EXPECT_EQ(r.SummaryTopAvgMethodMIRows, 3);
    EXPECT_TRUE(r.DocTitle.isEmpty());
    EXPECT_TRUE(r.IncludeObservations);
    EXPECT_EQ(r.OutputFolderName, QStringLiteral("/r"));
    EXPECT_EQ(ReportOptionFieldNames().size(), 79);
    EXPECT_EQ(ReportOptionFieldNames().first(), QStringLiteral("ScopeSelectOnly"));
    EXPECT_EQ(ReportOptionFieldNames().last(), QStringLiteral("AddReportToHistory"));
}

TEST(ReportOptions, FieldsByName)
{
    TObjectOptionsRec r;
    struct Case {
        const char* name;
        const char* value;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {"ShowMainTreeLegend", "False", true, "False"}, {"showmaintreelegend", "1", true, "True"},
        {"ShowMainTreeLegend", "maybe", false, "True"}, {"SortBy", "2", true, "2"},
        {"SortBy", "two", false, "2"},                  {"DocAuthor", " A & B ", true, " A & B "},
        {"ExpandMainTree", "teExpandAll", true, "teExpandAll"}, {"ExpandMainTree", "0", true, "teCollapse"},
        {"CodeAudit_CodeReviewSort", "crsoIssuesName", true, "crsoIssuesName"},
        {"NoSuchField", "1", false, ""},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(SetReportOptionField(r, c.name, c.value, &error), c.ok) << c.name << "=" << c.value;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
        EXPECT_EQ(ReportOptionFieldText(r, c.name), QString::fromUtf8(c.text)) << c.name;
    }
}
