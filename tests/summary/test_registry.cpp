// The widget registry, the grid start options and the code-metrics columns.
#include "summary/SummaryRegistry.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tw;

TEST(SummaryRegistry, WidgetsInOrderWithTheirValues)
{
    const QList<TWidgetRecord>& w = SummaryWidgets();
    ASSERT_EQ(w.size(), 23);
    EXPECT_EQ(w.first().Container, "wgProjectTreeSelection");
    EXPECT_EQ(w.last().Container, "wgQTrend");
    EXPECT_FALSE(w.first().CanCollapse);
    // Widgets without their own group keep the first one.
    EXPECT_EQ(GetWidgetStruct("wgFilesFolders")->WidgetGroup, wggErrorsAutofixesCodeAudit);
    EXPECT_TRUE(GetWidgetStruct("wgDiagrams")->SufixFileName.isEmpty());
    EXPECT_EQ(GetWidgetStruct("wgMI")->FBgColor, 0xFDEEC7);
    EXPECT_TRUE(GetWidgetStruct("wgCodeMetricsByMethod")->HelpButton);
    EXPECT_EQ(GetWidgetStruct("wgTopViolatedRules")->Title,
              QString::fromUtf8("Top Violated Code Review Rules/Самые нарушаемые правила \"Обзора кода\"/"));
    EXPECT_EQ(GetWidgetStruct("wgCodeLines")->InitialRect, QRect(422, 427, 430, 180));
    EXPECT_EQ(GetWidgetStruct("wgqtrend"), nullptr); // case-sensitive
    int help = 0, perProject = 0;
    QSet<QString> names;
    for (const TWidgetRecord& r : w) {
        help += r.HelpButton;
        perProject += r.PerProjectOnly;
        names.insert(r.Container);
    }
    EXPECT_EQ(help, 1);
    EXPECT_EQ(perProject, 8);
    EXPECT_EQ(names.size(), 23);
}

TEST(SummaryRegistry, GridOptionsAndCodeMetricsColumns)
{
    const QList<TSummarySort> s = DefaultSummarySorts();
    ASSERT_EQ(s.size(), 11);
    EXPECT_EQ(s.first().Name, "FCodeMetricsByMethodOpts");
    EXPECT_EQ(s.first().SortList, "9-DESC~");
    EXPECT_EQ(s.first().ColumnTypeList.size(), 28);
    EXPECT_EQ(s.last().Name, "FParserErrorsOpts");
    EXPECT_EQ(s.last().MaxRows, -1);
    EXPECT_EQ(s.last().ColumnTypeList, (QList<int>{1, 2, 2, 1, 1}));
    // Every widget's options record is one of the eleven.
    QSet<QString> optionNames;
    for (const TSummarySort& o : s)
        optionNames.insert(o.Name);
    for (const TWidgetRecord& r : SummaryWidgets())
        if (!r.POptions.isEmpty())
            EXPECT_TRUE(optionNames.contains(r.POptions)) << r.Container.toStdString();

    const QList<TAccordionFieldsAssoc>& f = CodeMetricsByMethodFields();
    ASSERT_EQ(f.size(), 28);
    EXPECT_EQ(f[0].FieldName, "SUB_NAME");
    EXPECT_EQ(f[27].FieldName, "Ps");
    QSet<QString> level0;
    for (const TAccordionFieldsAssoc& c : f) {
        EXPECT_EQ(c.DisplayIdx, -1);
        if (c.Level == 0)
            level0.insert(c.FieldName);
        else
            EXPECT_TRUE(level0.contains(c.ParentFieldName)) << c.FieldName.toStdString();
    }
}
