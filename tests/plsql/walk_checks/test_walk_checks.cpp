// Registrations, Halstead counting and built-in checks of the dump walk,
// against the recording engine, statistics and database.
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Halstead.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include "plsql/walk/WalkRunner.h"
#include "platform/rtl/StringList.h"
#include <gtest/gtest.h>
#include <functional>

using namespace tw;

namespace {

class TestAnalyser : public TCustomSQLAnalyser {
public:
    TCustomCodeReviewEngine* ReadCodeReviewEngine() override { return engine; }
    void PerformPostprocessing() override {}
    TCustomCodeReviewEngine* engine = nullptr;
};

// A node wired to the recording doubles, on a private walk state.
class WalkFixture : public ::testing::Test {
protected:
    WalkFixture() : scope(analyser.State())
    {
        analyser.engine = &doubles.Engine;
        doubles.Attach(analyser);
        node.FAnalyser = &analyser;
        TParseTreeState& st = analyser.State();
        options = ProfileDefaultOptionRec();
        st.CurrentOptions = &options;
        st.AnalysisEnabled = true;
        ctx.gDst = &dst;
        dst.add(QStringLiteral("  SELECT * FROM emp;   "));
    }
    TParseTreeState& st() { return analyser.State(); }

    TestAnalyser analyser;
    TOptionRec options;
    TParseTreeStateScope scope;
    TRecordingDoubles doubles;
    Tunit node;
    rtl::StringList dst;
    TContextRec ctx;
};

// Parses and walks a text with the doubles attached; the tree stays for direct calls.
struct Walked {
    explicit Walked(const QString& text, TRecordingDoubles& d, const QString& script = QString())
    {
        TWalkOptions o;
        o.ReviewEngine = &d.Engine;
        o.ScriptName = script;
        o.BeforeDump = [&d](Tcompilation* root) { d.Attach(*root->Analyser()); };
        run = RunWalk(text, o);
    }
    TParseTreeState& State() { return run->Root()->Analyser()->State(); }
    std::unique_ptr<TWalkRun> run;
};

void forEachNode(TSTNode* n, const std::function<void(TSTNode*)>& f)
{
    if (!n)
        return;
    f(n);
    if (n->ChildNodes())
        for (TSTNode* c : *n->ChildNodes())
            forEachNode(c, f);
    if (auto* l = dynamic_cast<TSTNodeList*>(n))
        for (TSTNode* i = l->FirstItem(); i; i = TSTNodeList::NextItem(i))
            if (i->FParent != n)
                forEachNode(i, f);
}

} // namespace

TEST(CallNames, QualifyCallNameCases)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    struct Case {
        const char* group;
        const char* name;
        const char* callerType;
        bool callee;
        const char* result;
        const char* package;
        const char* display;
    };
    const Case cases[] = {
        // no group object: everything lands in NO_PACKAGE
        {"", "p", "PROCEDURE", false, "NO_PACKAGE.p", "NO_PACKAGE", "NO_PACKAGE.p"},
        {"", "q", "", true, "NO_PACKAGE.q", "NO_PACKAGE", "NO_PACKAGE.q"},
        {"", "a.b", "PROCEDURE", false, "NO_PACKAGE.a.b", "NO_PACKAGE", "NO_PACKAGE.a.b"},
        // a callee without a package inside a group object: decided later
        {"PKG", "q", "", true, "<CHECK_IN_PACKAGE>.q", "<CHECK_IN_PACKAGE>", "<CHECK_IN_PACKAGE>.q"},
        // a qualified callee keeps its package as written
        {"PKG", "other.q", "", true, "other.q", "OTHER", "other.q"},
        {"PKG", "p", "PROCEDURE", false, "PKG.p", "PKG", "PKG.p"},
        {"PKG", "PKG.p", "PROCEDURE", false, "PKG.p", "PKG", "PKG.p"},
        {"PKG", "x.p", "PROCEDURE", false, "PKG.x.p", "PKG", "PKG.x.p"},
        // triggers are callers outside any package
        {"TRG", "p", "TRIGGER", false, "NO_PACKAGE.p", "NO_PACKAGE", "p"},
        {"TRG", "TRG.p", "TRIGGER", false, "NO_PACKAGE.TRG.p", "NO_PACKAGE", "TRG.p"},
        {"TRG", "x.p", "TRIGGER", false, "NO_PACKAGE.TRG.x.p", "NO_PACKAGE", "x.p"},
        {"PKG", "a->b", "PROCEDURE", false, "PKG->a->b", "PKG", "PKG->a->b"},
    };
    for (const Case& c : cases) {
        state.GroupObjectName = QString::fromLatin1(c.group);
        QString pkg, pkgDisplay, display = QString::fromLatin1(c.name);
        const QString r =
            QualifyCallName(QString::fromLatin1(c.name), pkg, pkgDisplay, display, QString::fromLatin1(c.callerType), c.callee);
        EXPECT_EQ(r, QString::fromLatin1(c.result)) << c.group << " " << c.name;
        EXPECT_EQ(pkg, QString::fromLatin1(c.package)) << c.group << " " << c.name;
        EXPECT_EQ(display, QString::fromLatin1(c.display)) << c.group << " " << c.name;
    }
}

TEST(CallNames, RecursionMatch)
{
    EXPECT_TRUE(NamesMatchForRecursion("PKG.P", "<CHECK_IN_PACKAGE>.P"));
    EXPECT_TRUE(NamesMatchForRecursion("NO_PACKAGE.P", "NO_PACKAGE.P"));
    EXPECT_FALSE(NamesMatchForRecursion("PKG.P", "PKG.Q"));
    EXPECT_FALSE(NamesMatchForRecursion("PKG.P", "OTHER.P"));
    EXPECT_FALSE(NamesMatchForRecursion("", "P"));
}

TEST_F(WalkFixture, TableReferenceRows)
{
    st().GroupObjectName = QStringLiteral("PKG");
    st().GroupObjectType = QStringLiteral("PACKAGE");
    analyser.CurrentCodeID = 7;
    RegisterTableReference(QStringLiteral("EMP"), nullptr, tafSelect, TTokenPosition{3, 1}, &dst, &node);
    RegisterTableReference(QStringLiteral("scott.dept"), nullptr, tafUpdate, TTokenPosition{3, 1}, &dst, &node);
    ASSERT_EQ(doubles.Database.Rows.size(), 2u);
    const TCallTreeDBRec& r = doubles.Database.Rows[0];
    EXPECT_EQ(r.NodeLabel2, QStringLiteral("SCHEMA:<DEFAULT>.EMP"));
    EXPECT_EQ(r.NodeLabel2_Display, QStringLiteral("schema:<default>.EMP"));
    EXPECT_EQ(r.Package2, QStringLiteral("<table>"));
    EXPECT_EQ(r.NodeLabel1, QStringLiteral("PKG.PKG"));
    EXPECT_EQ(r.Flag, int(tafSelect));
    EXPECT_EQ(r.CodeID, 7);
    EXPECT_EQ(doubles.Database.Rows[1].NodeLabel2_Display, QStringLiteral("schema:scott.dept"));
    EXPECT_EQ(doubles.Database.Rows[1].Flag, int(tafUpdate));
    // each stored edge has its call-graph entry with the trimmed output line
    const auto calls = doubles.Statistics.Entries(wcGraphCalls);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->F_AuxCount1, 7);
    EXPECT_EQ(calls[0]->F_AuxCount2, int(doubles.Database.Ids[0]));
    EXPECT_EQ(calls[0]->F_AuxStr2, QStringLiteral("SELECT * FROM emp;"));
}

TEST_F(WalkFixture, NothingRecordedWithoutCallTreeOrInEstimation)
{
    TOptionRec opts = *st().CurrentOptions;
    opts.CALLTREE_DoMake = false;
    st().CurrentOptions = &opts;
    RegisterTableReference(QStringLiteral("EMP"), nullptr, tafSelect, TTokenPosition{1, 1}, &dst, &node);
    Tsimple_name name;
    name.f__IDENTIFIER = QStringLiteral("do_it");
    node.AddChildNode(&name);
    RegisterCallReference(&name, nullptr, nullptr, TTokenPosition{1, 1});
    EXPECT_TRUE(doubles.Database.Rows.empty());
    opts.CALLTREE_DoMake = true;

    // The invariant of estimation dumps: no statistic, reference or finding.
    TSTNode::EstimationSection(essEnter);
    RegisterTableReference(QStringLiteral("EMP"), nullptr, tafSelect, TTokenPosition{1, 1}, &dst, &node);
    RegisterCallReference(&name, nullptr, nullptr, TTokenPosition{1, 1});
    EXPECT_EQ(node.AddAnalysisStat(dst, &ctx, wcDML, 0, TTokenPosition{1, 1}, "x", "y", 0), nullptr);
    EXPECT_EQ(node.RegisterHardcodedRuleViolation(dst, &ctx, TCRGenerator::RuleSelectStar, TTokenPosition{1, 1}, "t"),
              nullptr);
    EXPECT_EQ(node.RegisterSubprogramBounds(dst, &ctx, "PROCEDURE", "P"), nullptr);
    EXPECT_EQ(node.CheckAndRegisterBuiltinReference("DBMS_OUTPUT.PUT_LINE", TTokenPosition{1, 1}), nullptr);
    node.RegisterHalsteadEntity(TSTNode::hetPLSQLOperator, ":=");
    TSTNode::EstimationSection(essExit);
    // a scratch list outside a section is no main dump either (Halstead aside)
    rtl::StringList scratch;
    EXPECT_EQ(node.AddAnalysisStat(scratch, &ctx, wcDML, 0, TTokenPosition{1, 1}, "x", "y", 0), nullptr);
    EXPECT_TRUE(doubles.Database.Rows.empty());
    EXPECT_TRUE(doubles.Statistics.Stats.empty());
    EXPECT_TRUE(doubles.Engine.Alerts.empty());
    EXPECT_EQ(st().OperatorLists[hlPlsqlOperators].Get_Total(), 0);
    node.FChildNodes.clear();
}

TEST_F(WalkFixture, CallReferenceOfProcedureCall)
{
    Walked w(QStringLiteral("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  q(1, 'a');\n  dbms_output.put_line('x');\nEND;\n/\n"),
             doubles);
    ASSERT_TRUE(w.run->Root()) << w.run->Error.toStdString();
    TParseTreeStateScope s(w.State());
    w.State().AnalysisEnabled = true;
    doubles.Database.Rows.clear();
    TCodeObj caller;
    caller.F_obj_name = QStringLiteral("p");
    caller.F_obj_type = QStringLiteral("PROCEDURE");
    caller.F_RootObjectType = QStringLiteral("PROCEDURE");
    auto* el = new TBaseStackElement;
    el->Data = &caller;
    w.State().ProcDeclStack.Push(el);
    w.State().GroupObjectName.clear();
    forEachNode(w.run->Root(), [](TSTNode* n) {
        if (auto* s = dynamic_cast<Tsimple_name*>(n))
            if (s->f__IDENTIFIER == QLatin1String("q"))
                RegisterCallReference(s, nullptr, nullptr, TTokenPosition{3, 3});
    });
    w.State().ProcDeclStack.Clear();
    ASSERT_EQ(doubles.Database.Rows.size(), 1u);
    EXPECT_EQ(doubles.Database.Rows[0].NodeLabel1, QStringLiteral("NO_PACKAGE.P"));
    EXPECT_EQ(doubles.Database.Rows[0].NodeLabel2, QStringLiteral("NO_PACKAGE.Q"));
    EXPECT_EQ(doubles.Database.Rows[0].Flag, -1);
}

TEST(BuiltinChecks, LiteralExemptions)
{
    TRecordingDoubles d;
    Walked w(QStringLiteral("DECLARE\n  i NUMBER;\n  j NUMBER;\n  n NUMBER;\nBEGIN\n  FOR k IN 0 .. n LOOP\n    NULL;\n"
                            "  END LOOP;\n  i := i + 1;\n  i := j + 1;\n  I := i + 1;\n  r.x := r.x + 1;\n  i := ii + 1;\nEND;\n/\n"),
             d);
    ASSERT_TRUE(w.run->Root()) << w.run->Error.toStdString();
    TParseTreeStateScope s(w.State());
    w.State().AnalysisEnabled = true;
    w.State().EstimationDepth = 0;
    d.Engine.ClearAlerts();
    rtl::StringList dst;
    TContextRec ctx;
    ctx.gDst = &dst;
    int literals = 0;
    std::vector<int> reported;   // the literals' numbers in the text
    forEachNode(w.run->Root(), [&](TSTNode* n) {
        if (auto* l = dynamic_cast<Tliteral*>(n)) {
            if (l->f_numeric_lit.isEmpty())
                return;
            ++literals;
            l->f_Dst_Pos = TTokenPosition{l->f_Lexer_Pos.x, l->f_Lexer_Pos.y};
            const size_t before = d.Engine.AlertsOf(TCRGenerator::RuleNumericLiteral).size();
            TCRGenerator::Literal_Used_in_PLSQL(dst, &ctx, l, l->f_numeric_lit, true);
            if (d.Engine.AlertsOf(TCRGenerator::RuleNumericLiteral).size() > before)
                reported.push_back(literals);
        }
    });
    EXPECT_EQ(literals, 6);
    // the increments of one name, in any letter case, and of a field are exempt;
    // the 1 of i := j + 1 and of i := ii + 1 are not
    EXPECT_EQ(reported, (std::vector<int>{3, 6}));
    const auto found = d.Engine.AlertsOf(TCRGenerator::RuleNumericLiteral);
    for (const auto* a : found)
        EXPECT_EQ(a->Token, QStringLiteral("1"));

    // a disabled rule, or one that is not hard-coded, reports nothing
    d.Engine.ClearAlerts();
    d.Engine.SetRule(TCRGenerator::RuleNumericLiteral, false);
    forEachNode(w.run->Root(), [&](TSTNode* n) {
        if (auto* l = dynamic_cast<Tliteral*>(n))
            TCRGenerator::Literal_Used_in_PLSQL(dst, &ctx, l, l->f_numeric_lit, true);
    });
    d.Engine.SetRule(TCRGenerator::RuleNumericLiteral, true, wrfXPathExpression);
    forEachNode(w.run->Root(), [&](TSTNode* n) {
        if (auto* l = dynamic_cast<Tliteral*>(n))
            TCRGenerator::Literal_Used_in_PLSQL(dst, &ctx, l, l->f_numeric_lit, true);
    });
    EXPECT_TRUE(d.Engine.Alerts.empty());
}

TEST_F(WalkFixture, FileExtensionMessage)
{
    TOptionRec opts = *st().CurrentOptions;
    opts.FileExtensions[TParserObjectType::otPackageBody] = QStringLiteral("pkb");
    st().CurrentOptions = &opts;
    st().ScriptName = QStringLiteral("/work/src/\"emp_api\".sql");
    TCRGenerator::ObjTypeFileExtConsistence(dst, &ctx, &node, TTokenPosition{1, 2}, TParserObjectType::otPackageBody,
                                            QStringLiteral("EMP_API"));
    ASSERT_EQ(doubles.Engine.Alerts.size(), 1u);
    EXPECT_EQ(doubles.Engine.Alerts[0]->Token,
              QStringLiteral("Type of the object: PACKAGE BODY; file extension: .sql; expected: .pkb"));
    EXPECT_EQ(doubles.Engine.Alerts[0]->LineNo, 2);
    EXPECT_EQ(doubles.Engine.Alerts[0]->RuleGUID, GUIDToString(TCRGenerator::RuleFileExtension));
    // both sides lower-cased: an upper-case extension matches
    doubles.Engine.ClearAlerts();
    st().ScriptName = QStringLiteral("EMP_API.PKB");
    TCRGenerator::ObjTypeFileExtConsistence(dst, &ctx, &node, TTokenPosition{1, 2}, TParserObjectType::otPackageBody,
                                            QStringLiteral("EMP_API"));
    EXPECT_TRUE(doubles.Engine.Alerts.empty());
    // analysis off: no built-in finding
    st().ScriptName = QStringLiteral("emp_api.sql");
    st().AnalysisEnabled = false;
    TCRGenerator::ObjTypeFileExtConsistence(dst, &ctx, &node, TTokenPosition{1, 2}, TParserObjectType::otPackageBody,
                                            QStringLiteral("EMP_API"));
    EXPECT_TRUE(doubles.Engine.Alerts.empty());
}

TEST_F(WalkFixture, ReportingSetsLimitsAndSkipsMissingRules)
{
    doubles.Engine.SetMetricLimit(TCRGenerator::RuleSelectStar, 12, wltLimitMaxValue);
    auto* a = static_cast<TRecordedAlert*>(
        node.RegisterHardcodedRuleViolation(dst, &ctx, TCRGenerator::RuleSelectStar, TTokenPosition{5, 1}, "tok"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->MaxLimitSet);
    EXPECT_EQ(a->MaxLimit, 12);
    EXPECT_FALSE(a->MinLimitSet);
    EXPECT_EQ(a->CharPos, 5);
    doubles.Engine.RemoveRule(TCRGenerator::RuleSelectStar);
    EXPECT_EQ(node.RegisterHardcodedRuleViolation(dst, &ctx, TCRGenerator::RuleSelectStar, TTokenPosition{5, 1}, "t"),
              nullptr);
}

TEST_F(WalkFixture, HalsteadCounts)
{
    THalstead::ClearLists();
    for (int i = 0; i < 3; ++i)
        node.RegisterHalsteadEntity(TSTNode::hetPLSQLOperator, QStringLiteral(":="));
    node.RegisterHalsteadEntity(TSTNode::hetPLSQLOperand, QStringLiteral("x"));
    node.RegisterHalsteadEntity(TSTNode::hetPLSQLOperand, QString());  // never an empty text
    node.RegisterHalsteadEntityNZ(TSTNode::hetPLSQLOperand, 0, QStringLiteral("y"));
    TSTNode::EstimationSection(essEnter);
    node.RegisterHalsteadEntity(TSTNode::hetPLSQLOperand, QStringLiteral("skipped"));
    node.RegisterHalsteadEntity(TSTNode::hetPLSQLOperand, QStringLiteral("forced"), true);
    TSTNode::EstimationSection(essExit);
    TOptionRec opts = *st().CurrentOptions;
    opts.M_SQL_eval_Halstead = false;
    st().CurrentOptions = &opts;
    node.RegisterHalsteadEntity(TSTNode::hetSQLOperator, QStringLiteral("SELECT"));
    TCodeObj c;
    THalstead::CountPrimitives(&c, TTokenPosition{4, 9});
    EXPECT_EQ(c.F_Aux_n1, 1);
    EXPECT_EQ(c.F_Aux_NN1, 3);
    EXPECT_EQ(c.F_Aux_n2, 2);  // x and forced
    EXPECT_EQ(c.F_Aux_NN2, 2);
    EXPECT_EQ(c.F_line_no2, 9);
    EXPECT_EQ(c.F_pos2, 4);
    // with SQL counting on, the SQL lists add list by list
    opts.M_SQL_eval_Halstead = true;
    node.RegisterHalsteadEntity(TSTNode::hetSQLOperator, QStringLiteral(":="));
    THalstead::CountPrimitives(&c, TTokenPosition{4, 9});
    EXPECT_EQ(c.F_Aux_n1, 2);
    EXPECT_EQ(c.F_Aux_NN1, 4);
}

TEST_F(WalkFixture, SubprogramBoundsAndNames)
{
    st().GroupObjectName = QStringLiteral("PKG");
    st().GroupObjectType = QStringLiteral("PACKAGE");
    node.f_Dst_Pos = TTokenPosition{3, 4};
    TCodeObj* e = node.RegisterSubprogramBounds(dst, &ctx, QStringLiteral("PROCEDURE"), QStringLiteral("DO_IT"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->F_descr, QStringLiteral("PROCEDURE DO_IT"));
    EXPECT_EQ(e->F_ClusterID, int(wcProcsBounds));
    EXPECT_EQ(e->F_line_no, 4);
    EXPECT_EQ(e->F_ParentObjectName, QStringLiteral("PKG"));
    EXPECT_EQ(e->F_ParentObjectType, QStringLiteral("PACKAGE"));
    EXPECT_EQ(e->F_RootObjectName, QStringLiteral("PKG"));
    EXPECT_EQ(e->F_AuxCount2, 1);
    EXPECT_EQ(TSTNode::GetQualifiedPackageSubprogramName(e), QStringLiteral("PKG.DO_IT"));

    // a local declared twice in one table is reported at the second; the global table never
    TNameStack local;
    node.RegisterDeclaration(&local, QStringLiteral("\"v\""), dtVar, TTokenPosition{1, 2}, true, {});
    node.RegisterDeclaration(&local, QStringLiteral("V"), dtVar, TTokenPosition{1, 3}, true, {});
    node.RegisterDeclaration(&st().NameStack, QStringLiteral("P"), dtProcedure, TTokenPosition{1, 2}, false, {});
    node.RegisterDeclaration(&st().NameStack, QStringLiteral("P"), dtProcedure, TTokenPosition{1, 3}, false, {});
    auto dup = doubles.Engine.AlertsOf(TCRGenerator::RuleDuplicateDeclaration);
    ASSERT_EQ(dup.size(), 1u);
    EXPECT_EQ(dup[0]->LineNo, 3);

    // usage counts feed the unreferenced-locals report
    TNameStack scope2;
    node.RegisterDeclaration(&scope2, QStringLiteral("v"), dtVar, TTokenPosition{1, 5}, true, {});
    TCodeObj sub;
    sub.FNameTableAssoc = &scope2;
    auto* el = new TBaseStackElement;
    el->Data = &sub;
    st().ProcDeclStack.Push(el);
    node.RegisterDeclaration(&scope2, QStringLiteral("unused"), dtVar, TTokenPosition{2, 7}, true, {});
    node.RegisterNameUsage(QStringLiteral("\"v\""), false);
    node.ReportUnreferencedLocals(dst, &ctx, &scope2);
    st().ProcDeclStack.Clear();
    auto unref = doubles.Engine.AlertsOf(TCRGenerator::RuleUnreferencedLocal);
    ASSERT_EQ(unref.size(), 1u);
    EXPECT_EQ(unref[0]->Token, QStringLiteral("UNUSED"));
    EXPECT_EQ(unref[0]->LineNo, 7);
}

TEST(TreeQueries, AncestorsStopAtTheRoot)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    Tunit root, mid, leaf;
    root.AddChildNode(&mid);
    mid.AddChildNode(&leaf);
    EXPECT_EQ(leaf.GetAncestorAt(5), &root);
    EXPECT_EQ(leaf.GetAncestorAt(1), &mid);
    const auto a = BuildAncestorArray(&leaf, 4);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], &leaf);
    EXPECT_EQ(a[2], &root);
    EXPECT_EQ(a[4], &root);
    EXPECT_EQ(leaf.FindAncestorOfClass<Tunit>(), &leaf);
    root.FChildNodes.clear();
    mid.FChildNodes.clear();
}

TEST(BuiltinChecks, SelectStarOnlyForWholeRowFetch)
{
    TRecordingDoubles d;
    Walked w(QStringLiteral("DECLARE\n  r emp%ROWTYPE;\n  a NUMBER;\n  b NUMBER;\nBEGIN\n"
                            "  SELECT * INTO r FROM emp;\n  SELECT * INTO a, b FROM emp;\nEND;\n/\n"),
             d);
    ASSERT_TRUE(w.run->Root()) << w.run->Error.toStdString();
    TParseTreeStateScope s(w.State());
    w.State().AnalysisEnabled = true;
    w.State().EstimationDepth = 0;
    w.State().ProcDeclStack.Clear();
    d.Engine.ClearAlerts();
    rtl::StringList dst;
    dst.add(QStringLiteral("SELECT *"));
    TContextRec ctx;
    ctx.gDst = &dst;
    // the block's names, as its declarations register them
    Tblock_statement* block = nullptr;
    forEachNode(w.run->Root(), [&](TSTNode* n) {
        if (!block)
            block = dynamic_cast<Tblock_statement*>(n);
    });
    ASSERT_TRUE(block && block->LocalNameTable);
    block->LocalNameTable->AddNameElement("R", dtVar, TTokenPosition{}, true, "emp%ROWTYPE");
    block->LocalNameTable->AddNameElement("A", dtVar, TTokenPosition{}, true, "NUMBER");
    int stars = 0;
    forEachNode(w.run->Root(), [&](TSTNode* n) {
        if (auto* sel = dynamic_cast<Tselection*>(n)) {
            ++stars;
            TCRGenerator::SelectSpecifyFullColList(dst, &ctx, sel, TTokenPosition{3, stars});
        }
    });
    EXPECT_EQ(stars, 2);
    const auto found = d.Engine.AlertsOf(TCRGenerator::RuleSelectStar);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->LineNo, 2);
    EXPECT_EQ(found[0]->Token, QStringLiteral("SELECT *"));
}

TEST(InstrumentationRegistry, SecondRegistrationReusesTheEntryWithTheNewStatistics)
{
    auto& reg = TInstrCodeTraceSubprograms::Instance();
    reg.Clear();
    char first = 0, second = 0; // addresses only, never read
    auto* a = reg.RegisterSubprogram("procedure", "pkg.p", "(A IN NUMBER)", reinterpret_cast<TCodeObj*>(&first));
    auto* b = reg.RegisterSubprogram("PROCEDURE", "PKG.P", "(A IN NUMBER)", reinterpret_cast<TCodeObj*>(&second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->Data, reinterpret_cast<TCodeObj*>(&second));
    EXPECT_EQ(reg.Items().size(), 1u);
    // Another overload is another entry.
    EXPECT_NE(reg.RegisterSubprogram("PROCEDURE", "PKG.P", "(A IN VARCHAR2)"), a);
    reg.Clear();
}
