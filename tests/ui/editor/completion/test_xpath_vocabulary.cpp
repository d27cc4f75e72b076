// The XPath vocabulary: definitions, parameter and result mappings, axis entries.
#include "ui/editor/completion/XPathVocabulary.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(XPathVocabulary, FunctionDefinitions)
{
    TFunctionList f;
    auto def = [&](const char* n) { return f.ByName(QLatin1String(n))->GetDefinition(false); };
    EXPECT_EQ(def("count"), QStringLiteral("count(node-set) number"));
    EXPECT_EQ(def("last"), QStringLiteral("last() number"));
    EXPECT_EQ(def("local-name"), QStringLiteral("local-name(node-set?) string"));
    EXPECT_EQ(def("substring"), QStringLiteral("substring(string str, number position, number length?) string"));
    EXPECT_EQ(def("concat"), QStringLiteral("concat(string, string, string*) string"));
    EXPECT_EQ(f.ByName(QStringLiteral("Count")), nullptr);
    EXPECT_EQ(f.Items().size(), 34);
    EXPECT_EQ(f.ByName(QStringLiteral("count"))->GetDefinition(true),
              QStringLiteral("<b>count</b>(node-set) <font color=\"#000080\">number</font>"));
}

TEST(XPathVocabulary, ParameterAndResultMappings)
{
    TFunctionList f;
    EXPECT_EQ(f.GetExpressionTypesSuitableForParam(QStringLiteral("substring"), 2),
              bit(AttributesWithAxis) | bit(NumericFunctions) | bit(NodeAxes));
    EXPECT_EQ(f.GetExpressionTypesSuitableForParam(QStringLiteral("concat"), 5),
              bit(AttributesWithAxis) | bit(StringFunctions) | bit(NodeAxes));
    EXPECT_EQ(f.GetExpressionTypesSuitableForParam(QStringLiteral("count"), 2), bit(NodeAxes));
    EXPECT_EQ(f.GetExpressionTypesSuitableForParam(QStringLiteral("nothing"), 1), bit(NodeAxes));
    EXPECT_EQ(f.GetDatatypes(QStringLiteral("boolean"), 1), (1u << StringValue) | (1u << NumericValue) | (1u << NodeSet));
    EXPECT_EQ(f.GetExpressionTypesCompatibleWithResult(QStringLiteral("boolean")),
              bit(ComparisonOperators) | bit(BooleanOperators));
    EXPECT_EQ(f.GetExpressionTypesCompatibleWithResult(QStringLiteral("count")),
              bit(ComparisonOperators) | bit(NumericOperators));
    EXPECT_EQ(f.GetExpressionTypesCompatibleWithResult(QStringLiteral("Count")), 0u);
}

TEST(XPathVocabulary, AxisAndOperatorEntries)
{
    TAxisList axes;
    EXPECT_EQ(axes.Items().size(), 13);
    QList<TCodeInsightData> l;
    AddAxes(l, axes, true);
    int axisEntries = 0, shorts = 0;
    for (const TCodeInsightData& d : l)
        (d.Value.endsWith(QLatin1String("::")) ? axisEntries : shorts)++;
    EXPECT_EQ(axisEntries, 12);
    EXPECT_EQ(shorts, 3);
    EXPECT_EQ(l.first().CaptionText, QStringLiteral("<html><b>ancestor::</b>"));
    l.clear();
    AddAxes(l, axes, false);
    EXPECT_EQ(l.size(), 17);
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const TCodeInsightData& d) {
        return d.CaptionText == QStringLiteral("<html><b>@ is short for attribute</b>") && d.Value == QStringLiteral("@");
    }));

    TFunctionList f;
    l.clear();
    AddFunctions(l, f, BooleanValue);
    QStringList values;
    for (const TCodeInsightData& d : l)
        values << d.Value;
    EXPECT_EQ(values, (QStringList{QStringLiteral("contains(!)"), QStringLiteral("starts-with(!)"), QStringLiteral("boolean(!)"),
                                   QStringLiteral("boolean(!)"), QStringLiteral("boolean(!)"), QStringLiteral("false()"),
                                   QStringLiteral("not(!)"), QStringLiteral("true()")}));
    l.clear();
    AddComparisonOperators(l);
    AddBooleanOperators(l);
    AddNumericOperators(l);
    EXPECT_EQ(l.size(), 13);
    EXPECT_EQ(l[0].Topic, QStringLiteral("Comparison operator"));
    EXPECT_EQ(l[11].Comments, QStringLiteral("Divide"));
}
