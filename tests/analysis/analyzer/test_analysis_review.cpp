// The findings the analysis makes itself: statement checks, the comment
// header check, and the engine the walk and the merger raise findings through.
#include "AnalyzerTestSupport.h"
#include "analysis/AnalysisReview.h"
#include "analysis/Clusters.h"
#include "review/suppression/Suppression.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Engine {
    TCodeReviewEngine engine;
    TOptionRec options = ProfileDefaultOptionRec();
    Engine()
    {
        engine.Options = &options;
        engine.CodeID = 7;
        engine.PrepareForAnalysis();
        for (const QString& g : {AnalysisRules::MultipleCreate, AnalysisRules::DropStatement,
                                 AnalysisRules::ShowErrorsMissing, AnalysisRules::CommentHeader})
            if (TCRCustomRuleDefinition* r = engine.Rules()->FindByGUIDText(g))
                r->SetEnabled(true);
    }
    QStringList found(const QString& AGUID) const
    {
        QStringList r;
        for (int i = 0; i < engine.Alerts().ItemCount(); ++i)
            if (engine.Alerts().Item(i)->RuleGUID == AGUID)
                r << QString::number(engine.Alerts().Item(i)->LineNo);
        return r;
    }
};

} // namespace

TEST(AnalysisReview, StatementChecks)
{
    struct Case {
        const char* name;
        const char* text;
        const char* creates;   // lines of the CREATE findings
        const char* drops;
        const char* showErrors;
    } cases[] = {
        {"three creates and a drop",
         "CREATE TABLE t1 (a NUMBER);\nCREATE TABLE t2 (a NUMBER);\nDROP TABLE t1;\nCREATE VIEW v AS SELECT 1 x FROM "
         "dual;\n",
         "2 4", "3", "4"},
        {"show errors in lower case with blanks",
         "create or replace procedure p is\nbegin\n  null;\nend;\n/\nsho    err\n", "", "", ""},
        {"show errors spelled out", "BEGIN NULL; END;\n/\nSHOW ERRORS\n", "", "", ""},
        {"a comment is no command", "-- CREATE TABLE x (a NUMBER);\nBEGIN NULL; END;\n/\n", "", "", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        const rtl::StringList src = atest::lines(QString::fromUtf8(c.text));
        TPostAnalysisCodeReview r(e.engine);
        r.SourceCode = &src;
        r.GenCodeAlerts();
        EXPECT_EQ(e.found(AnalysisRules::MultipleCreate).join(u' '), QString::fromUtf8(c.creates));
        EXPECT_EQ(e.found(AnalysisRules::DropStatement).join(u' '), QString::fromUtf8(c.drops));
        EXPECT_EQ(e.found(AnalysisRules::ShowErrorsMissing).join(u' '), QString::fromUtf8(c.showErrors));
        for (int i = 0; i < e.engine.Alerts().ItemCount(); ++i)
            EXPECT_EQ(e.engine.Alerts().Item(i)->CodeTreeItemUID, 7);
    }
}

TEST(AnalysisReview, CommentHeader)
{
    struct Case {
        const char* name;
        const char* tpl;
        const char* text;
        int deviation;  // 0-based line, -1 when the header matches
    } cases[] = {
        {"exact lines", "-- Author\n-- Purpose", "-- author\n-- PURPOSE\nBEGIN NULL; END;\n", -1},
        {"any line ending", "--{$ANY_LINE_ENDING}", "-- whatever follows\nBEGIN NULL; END;\n", -1},
        {"any line ending needs its head", "--{$ANY_LINE_ENDING}", "BEGIN NULL; END;\nx\n", 0},
        {"any lines between", "-- Start\n{$ANY_LINES}\n-- End", "-- start\n-- a\n-- b\n-- end\nBEGIN NULL; END;\n", -1},
        {"blank lines before the header", "-- Start", "\n\n-- start\nBEGIN NULL; END;\n", -1},
        {"a missing second line", "-- Start\n-- End", "-- start\nBEGIN NULL; END;\nx\n", 1},
        {"the last line is never compared", "-- Start", "\n-- start", 1},
        {"any lines at the end of the template", "-- Start\n{$ANY_LINES}", "-- start\nx\ny\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList src = QString::fromUtf8(c.text).split(u'\n');
        EXPECT_EQ(TPostAnalysisCodeReview::HeaderDeviationLine(src, QString::fromUtf8(c.tpl), false), c.deviation);
    }
    // The formatter's header line is passed over when the profile writes it.
    const QStringList tagged = {QStringLiteral("-- Formatted (Tarnwell ver. 1.0)"), QStringLiteral("-- start"),
                                QStringLiteral("x")};
    EXPECT_EQ(TPostAnalysisCodeReview::HeaderDeviationLine(tagged, QStringLiteral("-- Start"), true), -1);
    EXPECT_EQ(TPostAnalysisCodeReview::HeaderDeviationLine(tagged, QStringLiteral("-- Start"), false), 0);

    Engine e;
    e.options.MA_Comment_Header_Template = QStringLiteral("-- Start");
    const rtl::StringList src = atest::lines(QStringLiteral("BEGIN NULL; END;\n/\n"));
    TPostAnalysisCodeReview r(e.engine);
    r.SourceCode = &src;
    r.GenCodeAlerts();
    EXPECT_EQ(e.found(AnalysisRules::CommentHeader), QStringList{QStringLiteral("1")});
}

TEST(AnalysisReview, DisabledOrMissingRulesMakeNoFinding)
{
    Engine e;
    for (const QString& g : {AnalysisRules::MultipleCreate, AnalysisRules::DropStatement, AnalysisRules::ShowErrorsMissing})
        e.engine.Rules()->FindByGUIDText(g)->SetEnabled(false);
    EXPECT_EQ(e.engine.EnabledRule(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), nullptr);
    const rtl::StringList src = atest::lines(QStringLiteral("CREATE TABLE a (x NUMBER);\nCREATE TABLE b (x NUMBER);\n"));
    TPostAnalysisCodeReview r(e.engine);
    r.SourceCode = &src;
    r.GenCodeAlerts();
    EXPECT_EQ(e.engine.Alerts().ItemCount(), 0);
}

TEST(AnalysisReview, MetricChecks)
{
    struct Case {
        const char* name;
        std::function<void(TMetricItem&)> fill;
        QString rule;
        bool found;
    } cases[] = {
        {"cyclomatic complexity above the limit", [](TMetricItem& m) { m.F_Vg = 11; }, AnalysisRules::CyclomaticComplexity,
         true},
        {"cyclomatic complexity at the limit", [](TMetricItem& m) { m.F_Vg = 10; }, AnalysisRules::CyclomaticComplexity,
         false},
        {"eLOC of a procedure",
         [](TMetricItem& m) {
             m.F_eLOC = 1000;
             m.F_ObjType = "PROCEDURE";
         },
         AnalysisRules::EffectiveLines, true},
        {"eLOC of a package heading",
         [](TMetricItem& m) {
             m.F_eLOC = 1000;
             m.F_ObjType = "PACKAGE_SPEC";
         },
         AnalysisRules::EffectiveLines, false},
        {"no comments in an empty global item", [](TMetricItem&) {}, AnalysisRules::CommentPercentage, false},
        {"no comments in code",
         [](TMetricItem& m) {
             m.F_LOC = 50;
             m.F_Root = "P###PROCEDURE";
         },
         AnalysisRules::CommentPercentage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.options.M_Max_V_G = 10;
        e.options.M_Max_eLOC = 100;
        e.options.M_Min_Comment_percent = 10;
        if (TCRCustomRuleDefinition* r = e.engine.Rules()->FindByGUIDText(c.rule))
            r->SetEnabled(true);
        TMetricList list;
        TMetricItem* m = list.Add();
        m->F_ProcName = "GLOBAL";
        c.fill(*m);
        TPostAnalysisCodeReview(e.engine).GenMetricsAlerts(list);
        const QStringList lines = e.found(c.rule);
        EXPECT_EQ(lines.size(), c.found ? 1 : 0);
        if (c.found) {
            TCRAlert* a = nullptr;
            for (int i = 0; i < e.engine.Alerts().ItemCount(); ++i)
                if (e.engine.Alerts().Item(i)->RuleGUID == c.rule)
                    a = e.engine.Alerts().Item(i);
            EXPECT_EQ(lines.first(), "1");  // no code object: line 1
            EXPECT_TRUE(a->MinLimitIsSet() || a->MaxLimitIsSet());
            EXPECT_TRUE(a->ValueIsSet());
        }
    }
}

TEST(AnalysisReview, OverloadFilterRemovesCallsAnotherOverloadFits)
{
    // Two overloads of PKG.P; the finding names overload 1 for a call with one NUMBER.
    struct Case {
        const char* name;
        const char* params1;
        const char* params2;
        bool removed;
    } cases[] = {
        {"both fit equally", "A:NUMBER", "A:NUMBER", true},
        {"only its own overload fits", "A:NUMBER", "A:DATE,B:DATE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        TStatisticsClusters clusters;
        int idx = 0;
        for (const char* params : {c.params1, c.params2}) {
            TAnalysisCodeObj* o = clusters.ProcsBoundsCluster->GetGroup(0)->Add();
            o->_obj_name = "P";
            o->_obj_type() = "PROCEDURE";
            o->_ParentObjectName = "PKG";
            o->_param_names = QString::fromLatin1(params);
            o->_overload_index = ++idx;
            const int n = int(QString::fromLatin1(params).count(u',')) + 1;
            o->F_AuxCount3 = n;  // all parameters
            o->F_AuxCount4 = n;  // required ones
        }
        TCRAlert* a = e.engine.NewAlert(AnalysisRules::OverloadedCall, 3, 1, "PKG.P");
        a->PostprocessingData().ParentObject().Name = "PKG";
        a->PostprocessingData().CurObject() = {"P", "PROCEDURE"};
        a->PostprocessingData().Parameters().Type = "NUMBER";
        a->PostprocessingData().OverloadIndex = 1;
        e.engine.NewAlert(AnalysisRules::DropStatement, 4, 1, QString());
        FilterOverloadedCallAlerts(e.engine, clusters);
        EXPECT_EQ(e.found(AnalysisRules::OverloadedCall).size(), c.removed ? 0 : 1);
        EXPECT_EQ(e.found(AnalysisRules::DropStatement).size(), 1);
    }
}

TEST(AnalysisReview, DirectivesSuppressFindingsOfTheScript)
{
    Engine e;
    TStatisticsClusters clusters;
    TCRSuppressedViolationLineRanges ranges;
    TCRCustomRuleDefinition* drop = e.engine.Rules()->FindByGUIDText(AnalysisRules::DropStatement);
    ASSERT_TRUE(drop);
    ranges.AddItem(TCommentDirectiveItem::TItemType::LineRange, 2, 5, QString::number(drop->ID()), "kept on purpose");
    TCRAlert* inside = e.engine.NewAlert(AnalysisRules::DropStatement, 3, 1, QString());
    TCRAlert* outside = e.engine.NewAlert(AnalysisRules::DropStatement, 9, 1, QString());
    TCRAlert* other = e.engine.NewAlert(AnalysisRules::DropStatement, 3, 1, QString());
    other->CodeTreeItemUID = 8;  // another script's finding
    SuppressViolations(e.engine, clusters, nullptr, ranges, 7);
    EXPECT_TRUE(inside->Suppressed);
    EXPECT_FALSE(inside->Comments().isEmpty());
    EXPECT_FALSE(outside->Suppressed);
    EXPECT_FALSE(other->Suppressed);
}
