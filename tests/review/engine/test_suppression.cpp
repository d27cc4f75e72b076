// Suppression directives, pattern sets and suppression templates.
#include "ReviewTestSupport.h"

#include "common/AppHooks.h"
#include "review/suppression/PatternSet.h"
#include "review/suppression/Suppression.h"
#include "review/suppression/SuppressionTemplates.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString kListExpected = QStringLiteral(
    "A comma separated list of Code Review rule IDs or ALL keyword expected in the suppression directive {CA-...}");
const QString kNoSuppression =
    QStringLiteral("No suppression directives {CA-...} found before the resume directive {CA+}");
const QString kSpecNotExpected =
    QStringLiteral("The Code Review Rule specification was not expected in the resume directive {CA+}");
const QString kUnrecognised = QStringLiteral(
    "The Code Review Rule specification was not recognized. Expected notation: {CA-all} or {CA-N} or {CA-N,N...} "
    "where N is a Code Review rule ID/");

struct Comment {
    int line;
    const char* text;
};
struct Probe {
    int line;
    int rule;
    bool suppressed;
};
struct DirectiveCase {
    const char* name;
    std::vector<Comment> comments;
    std::vector<Probe> probes;
    QString ranges; // "from-to:rules;..." ("to" 0 is open, -1 empty)
    QMap<int, QString> errors;
};

QString describe(const TCRSuppressedViolationLineRanges& r)
{
    QStringList parts;
    for (int i = 0; i < r.Count(); ++i)
        parts << QStringLiteral("%1-%2:%3")
                     .arg(r.Item(i)->LineRangeFrom)
                     .arg(r.Item(i)->LineRangeTo)
                     .arg(r.Item(i)->RuleIds.AsString());
    return parts.join(QLatin1Char(';'));
}

} // namespace

TEST(Directives, Table)
{
    const std::vector<DirectiveCase> cases = {
        {"range closed by resume", {{5, "-- {CA- 3, 7}"}, {9, "-- {CA+}"}},
         {{9, 7, true}, {10, 7, false}, {5, 3, true}, {4, 3, false}, {6, 8, false}}, "5-9:3,7", {}},
        {"all to the end, any case", {{10, "  -- {ca-ALL}"}}, {{9, 1, false}, {10, 1, true}, {5000, 99, true}},
         "10-0:all", {}},
        {"upper ALL is the same", {{10, "-- {CA-all}"}}, {{10, 1, true}}, "10-0:all", {}},
        {"blank after a number spoils it", {{1, "-- {CA- 3 , 7}"}}, {{2, 3, false}, {2, 7, true}}, "1-0:7", {}},
        {"a new directive ends the open one", {{5, "-- {CA- 3}"}, {8, "-- {CA- 4}"}},
         {{7, 3, true}, {8, 3, false}, {8, 4, true}}, "5-7:3;8-0:4", {}},
        {"no list", {{4, "-- {CA-}"}}, {{4, 1, false}}, "", {{4, kListExpected}}},
        {"empty list suppresses nothing", {{4, "-- {CA- ,}"}}, {{4, 1, false}, {9, 2, false}}, "4-0:",
         {{4, kUnrecognised}}},
        {"resume without suppression", {{3, "-- {CA+}"}}, {}, "", {{3, kNoSuppression}}},
        {"resume with rules still closes", {{2, "-- {CA- 1}"}, {6, "-- {CA+ 5}"}}, {{6, 1, true}, {7, 1, false}},
         "2-6:1", {{6, kSpecNotExpected}}},
        {"block comment line is no directive", {{2, "/* {CA- 1} */"}}, {{2, 1, false}}, "", {}},
        {"two on one line: the second holds", {{4, "-- {CA- 1} {CA- 2}"}}, {{4, 1, false}, {4, 2, true}},
         "4-3:1;4-0:2", {}},
        {"two on line 1: the first holds no line", {{1, "-- {CA- 1} {CA- 2}"}}, {{1, 1, false}, {9, 1, false}},
         "1--1:1;1-0:2", {}},
        {"lines of one comment count on", {{7, "-- {CA- 5}\r\n-- {CA+}"}}, {{8, 5, true}, {9, 5, false}}, "7-8:5",
         {}},
    };
    for (const DirectiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCRSuppressedViolationLineRanges r;
        for (const Comment& k : c.comments)
            r.ParseComment(QString::fromUtf8(k.text), k.line);
        EXPECT_EQ(describe(r), c.ranges);
        for (const Probe& p : c.probes)
            EXPECT_EQ(r.CheckViolationSuppressed(p.line, p.rule) != nullptr, p.suppressed) << p.line << "/" << p.rule;
        EXPECT_EQ(r.ParseErrors(), c.errors);
    }
}

TEST(Directives, ReasonsResumeLinesAndComposedComments)
{
    TCRSuppressedViolationLineRanges r;
    EXPECT_TRUE(r.ParseComment(QStringLiteral("-- {CA- 12} legacy code"), 3));
    EXPECT_FALSE(r.ParseComment(QStringLiteral("-- {CA-}"), 4));
    EXPECT_EQ(r.CheckViolationSuppressed(3, 12)->ReasonComment(),
              "Suppressed by the comment directive \"-- {CA- 12} legacy code\"");
    r.AddItem(TCommentDirectiveItem::TItemType::Template, 1, 2, QStringLiteral("all"), QStringLiteral("Gen"));
    EXPECT_EQ(r.Item(1)->ReasonComment(), "Suppressed by the template \"Gen\"");
    EXPECT_TRUE(r.IsLineInRange(2));
    EXPECT_TRUE(r.IsResumeLine(QStringLiteral("   -- {CA+}")));
    EXPECT_FALSE(r.IsResumeLine(QStringLiteral("-- {CA- 1}")));
    EXPECT_EQ(TCRSuppressedViolationLineRanges::ComposeSuppressComment(QStringLiteral("1,5")), "-- {CA- 1,5}");
    EXPECT_EQ(TCRSuppressedViolationLineRanges::ComposeSuppressComment(QString()), "");
    EXPECT_EQ(TCRSuppressedViolationLineRanges::ComposeResumeComment(), "-- {CA+}");
    TSuppressedRuleIds ids;
    ids.FromString(QStringLiteral(" 4,,x,5"));
    EXPECT_EQ(ids.AsString(), "4,5");
}

TEST(PatternSets, StoredFormMatchingAndSequence)
{
    TScopedPatternItem item(nullptr, QStringLiteral("A*,,,,,,,1,1,AND,1"));
    EXPECT_TRUE(item.CaseIns);
    EXPECT_TRUE(item.Enabled);
    EXPECT_TRUE(item.Excluding);
    EXPECT_EQ(item.PRelation, TScopedPatternItem::TRelationOperation::And);
    EXPECT_EQ(item.AsString(), "A*,,,,,,,1,1,AND,1");

    TScopedPatternCollection middle(true, QStringLiteral("^A,,,,,,,0,1,OR,0;;B,,,,,,,0,1,OR,0"));
    ASSERT_EQ(middle.Count(), 3);
    EXPECT_FALSE(middle.Item(1)->Enabled);
    EXPECT_TRUE(middle.ValueFitsPatterns(QStringLiteral("AX")));
    EXPECT_FALSE(middle.ValueFitsPatterns(QStringLiteral("xyz")));

    // Fewer than eight fields take the profile's case flag.
    TScopedPatternItem::SetDefaultCaseInsensitiveProvider([] { return true; });
    EXPECT_TRUE(TScopedPatternItem(nullptr, QStringLiteral("x,,")).CaseIns);
    EXPECT_FALSE(TScopedPatternItem(nullptr, QStringLiteral("x,,,,,,,0")).CaseIns);
    TScopedPatternItem::SetDefaultCaseInsensitiveProvider(nullptr);

    // No precedence: (False AND True) OR True.
    TScopedPatternCollection fold(true, QStringLiteral("^A,,,,,,,0,1,OR,0;B$,,,,,,,0,1,AND,0;^C,,,,,,,0,1,OR,0"));
    EXPECT_TRUE(fold.ValueFitsPatterns(QStringLiteral("CB")));
    TScopedPatternCollection negated(true, QStringLiteral("TMP,,,,,,,1,1,OR,1"));
    EXPECT_TRUE(negated.ValueFitsPatterns(QStringLiteral("PKG_MAIN")));
    EXPECT_FALSE(negated.ValueFitsPatterns(QStringLiteral("tmp_pkg")));
    EXPECT_FALSE(TScopedPatternCollection(true).ValueFitsPatterns(QStringLiteral("x")));
    TScopedPatternCollection bad(true, QStringLiteral("(unclosed,,,,,,,0,1,OR,0"));
    EXPECT_THROW(bad.ValueFitsPatterns(QStringLiteral("x")), ERegExprError);

    TScopedPatternCollection groups(true, QStringLiteral("a,,T1,,,,,0,1,OR,0;b,,T2,,,,,0,1,OR,0;c,,T1,,,,,0,1,AND,0"));
    EXPECT_EQ(groups.Item(2)->SeqNmb, groups.Item(0)->SeqNmb + 1);
    EXPECT_EQ(groups.GetPriorTo(groups.Item(2)), groups.Item(0));
    EXPECT_FALSE(groups.ContainsPriorTo(groups.Item(1)));
    EXPECT_EQ(groups.Item(2)->GetHTMLText(TScopedPatternItem::THTMLStyle::Normal),
              "<html><font color=\"#000000\"><font color=\"#3333FF\">AND</font> <b>T1:  </b>c&nbsp;&nbsp;&nbsp;"
              "<font color=\"#555555\">[Case sensitive]</font></font></html>");
    EXPECT_EQ(groups.Item(0)->GetHTMLText(TScopedPatternItem::THTMLStyle::ForceBW),
              "<html><b>T1:  </b>a&nbsp;&nbsp;&nbsp;[Case sensitive]</html>");
    groups.Mode = 5;
    EXPECT_EQ(groups.Item(0)->GetHTMLHint(),
              "Pattern Activity: Enabled\r\nRelation with Previous Pattern: OR\r\n\r\n"
              "Pattern: a  (Regular expression mode)\r\nCase sensitive\r\n\r\nIdentifier Data Type: T1");
}

namespace {

// A rule set of four rules for the template conditions.
class FourRules : public TCRCustomRuleDefinitionCollection {
public:
    FourRules()
    {
        const int sev[] = {4, 3, 4, 1};
        const char* cat[] = {"Style", "Speed", "Speed", "Style"};
        for (int i = 0; i < 4; ++i) {
            auto* r = AddRuleWithID(i + 1);
            r->SetSeverity(sev[i]);
            r->SetObjective(QString::fromLatin1(cat[i]));
        }
    }
    ComPtr<TCRCustomRuleDefinition> MakeRule() override
    {
        return ComPtr<TCRCustomRuleDefinition>(new TCRCustomRuleDefinition());
    }
    void LoadBuiltinRules() override {}
    void LoadRulesFile(const QString&) override {}
    void RevertBuiltinRule(TCRCustomRuleDefinition*) override {}
};

struct LogCapture : IAppLogSink {
    QStringList lines;
    void log(const QString& text, int) override { lines << text; }
};

} // namespace

TEST(SuppressionTemplates, ConditionsUnitsAndStorage)
{
    auto rules = ComPtr<FourRules>(new FourRules());
    TCRSuppressionTemplateItemCollection templates;
    TCRSuppressionTemplateItem* bySeverity = templates.AddTemplate();
    bySeverity->ConditionType = TConditionType::Severity;
    bySeverity->SetSeverities(QStringLiteral("4\t3\tx\t"));
    bySeverity->FillRuleIDsForAnalysis(*rules);
    EXPECT_EQ(bySeverity->RuleIDsForAnalysis, "1,3,2");
    EXPECT_EQ(bySeverity->DisplaySeverities(), "Critical, Major");
    TCRSuppressionTemplateItem* byCategory = templates.AddTemplate();
    byCategory->ConditionType = TConditionType::Category;
    byCategory->SetObjectivies(QStringLiteral("Style\tNone\t"));
    byCategory->FillRuleIDsForAnalysis(*rules);
    EXPECT_EQ(byCategory->RuleIDsForAnalysis, "1,4");
    EXPECT_EQ(byCategory->DisplayObjectivies(), "Style, None");
    TCRSuppressionTemplateItem* ids = templates.AddTemplate();
    ids->SetRuleIds(QStringLiteral("1,5"));
    EXPECT_EQ(ids->Condition(), "<html>Specified rules:<br>1, 5</html>");

    // Units: package members by "PKG.NAME"; a disabled template adds nothing.
    TCRSuppressionTemplateItem* all = templates.AddTemplate();
    all->ConditionType = TConditionType::All;
    all->SetTitle(QStringLiteral("Generated"));
    all->SetPattern(QStringLiteral("^PKG\\.PROC1$,,,,,,,1,1,OR,0"));
    all->FillRuleIDsForAnalysis(*rules);
    TCRSuppressionTemplateItem* none = templates.AddTemplate();
    none->ConditionType = TConditionType::Category;
    none->SetObjectivies(QStringLiteral("Missing\t"));
    none->SetPattern(QStringLiteral("PROC,,,,,,,1,1,OR,0"));
    none->FillRuleIDsForAnalysis(*rules);
    TCRSuppressionTemplateItem* off = templates.AddTemplate();
    off->SetRuleIds(QStringLiteral("2"));
    off->RuleIDsForAnalysis = off->RuleIds();
    off->SetPattern(QStringLiteral("PROC,,,,,,,1,1,OR,0"));
    off->SetEnabled(false);
    TCRSuppressionTemplateItem* broken = templates.AddTemplate();
    broken->SetTitle(QStringLiteral("Broken"));
    broken->SetPattern(QStringLiteral("(,,,,,,,1,1,OR,0"));

    LogCapture log;
    setAppLogSink(&log);
    TCRSuppressedViolationLineRanges ranges;
    templates.ApplyToUnit({QStringLiteral("PROC1"), QStringLiteral("PKG"), QStringLiteral("PACKAGE"), 10, 20}, ranges);
    templates.ApplyToUnit({QStringLiteral("PROC1"), QString(), QString(), 30, 40}, ranges);
    setAppLogSink(nullptr);
    ASSERT_EQ(ranges.Count(), 3);
    EXPECT_EQ(ranges.CheckViolationSuppressed(15, 3)->Reason, "Generated");
    // The template that chose no rule suppresses nothing.
    EXPECT_FALSE(ranges.CheckViolationSuppressed(35, 3));
    EXPECT_EQ(log.lines.size(), 1);

    // Saved beside the rules, loaded back; two elements of one GUID make one template.
    const QString file = rvtest::scratchFile(QStringLiteral("profile.xml"));
    rvtest::writeText(file, QStringLiteral("<?xml version=\"1.0\"?><options type=\"code_analyzer\">"
                                           "<GUID type=\"chars\">{12345678-1234-1234-1234-123456789012}</GUID>"
                                           "</options>"));
    all->SetDescription(QStringLiteral("one\ntwo"));
    templates.SaveToFile(file);
    TCRSuppressionTemplateItemCollection back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.GUID(), "{12345678-1234-1234-1234-123456789012}");
    ASSERT_EQ(back.Count(), templates.Count());
    EXPECT_EQ(back.GetByGUID(all->GUID())->Pattern(), all->Pattern());
    EXPECT_EQ(back.GetByGUID(all->GUID())->RuleIDsForAnalysis, "all");
    EXPECT_FALSE(back.GetByGUID(off->GUID())->Enabled());

    QString text = twtest::readText(file);
    const int start = text.indexOf(QStringLiteral("<Template>"));
    const int end = text.indexOf(QStringLiteral("</Template>"), start) + 11;
    QString twin = text.mid(start, end - start);
    twin.replace(QStringLiteral("<![CDATA[Generated]]>"), QStringLiteral("<![CDATA[Twin]]>"));
    text.insert(end, twin);
    rvtest::writeText(file, text);
    TCRSuppressionTemplateItemCollection twins;
    twins.LoadFromFile(file);
    EXPECT_EQ(twins.Count(), templates.Count());

    TCRSuppressionTemplateItem* clone = templates.CloneTemplate(*all);
    EXPECT_EQ(clone->Title(), "Clone of Generated");
    EXPECT_NE(clone->GUID(), all->GUID());
    EXPECT_EQ(clone->ModifiedTimestamp, 0);
    EXPECT_EQ(clone->Pattern(), all->Pattern());
}
