// Flowchart actions of the control statements and the decision counts they
// add to the enclosing subprogram.
#include "StatementsTestSupport.h"

#include "plsql/tree/CodeObj.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingFlowchart.h"

using namespace tw;
using namespace stmttest;

namespace {

// The actions whose names start with one of the prefixes, without their
// indentation and with the arguments after the first one cut off.
QStringList Actions(const QStringList& log, const QStringList& prefixes)
{
    QStringList out;
    for (QString l : log) {
        l = l.trimmed();
        for (const QString& p : prefixes)
            if (l.startsWith(p)) {
                const int bar = int(l.indexOf(QStringLiteral(" |")));
                out.append(bar > 0 ? l.left(bar) : l);
            }
    }
    return out;
}

} // namespace

TEST_F(StatementsTest, IfActionsInOrder)
{
    TRecordingFlowchartStack* stack = nullptr;
    walk.Options.FLOW_DoMake = true;
    walk.MakeFlowchartBuilder = [&stack]() -> TCCollectionStack* {
        stack = new TRecordingFlowchartStack;
        return stack;
    };
    walk.BeforeDump = [&stack](Tcompilation*) {
        if (stack)
            stack->StartSubprogram(nullptr, QStringLiteral("P"), 0, 1, QString(), QString(), nullptr);
    };
    auto run = Run(QStringLiteral("BEGIN IF a THEN NULL; ELSIF b THEN NULL; ELSE NULL; END IF; END;"));
    ASSERT_NE(stack, nullptr);
    const QStringList got = Actions(stack->Log, {QStringLiteral("IF_"), QStringLiteral("AddCode")});
    // The end label L0 is reserved before the first condition and placed last.
    EXPECT_EQ(got, (QStringList{"IF_Action_A1(a", "AddCode(NULL;", "IF_Action_A2(L0)", "IF_Action_A1(b",
                                "AddCode(NULL;", "IF_Action_A2(L0)", "AddCode(NULL;", "IF_Action_Exit(L0)"}))
        << stack->Log.join(u'\n').toStdString();
}

namespace {

class DecisionCount : public ::testing::Test {
protected:
    // Dumps the first statement of the block inside a subprogram's code object.
    int Count(const char* text, bool boolOperators)
    {
        TTreeParse r = twdump(text);
        std::unique_ptr<Tcompilation> root(r.root);
        EXPECT_NE(root, nullptr);
        if (!root)
            return -1;
        TParseTreeState state;
        TParseTreeStateScope scope(state);
        TOptionRec opt = ProfileDefaultOptionRec();
        opt.M_Model_bool_operators = boolOperators;
        state.CurrentOptions = &opt;
        TCodeObj code;
        auto* e = new TBaseStackElement;
        e->Data = &code;
        state.ProcDeclStack.Push(e);
        rtl::StringList out;
        TContextRec ctx;
        ctx.gDst = &out;
        Tstatements* list = root->fcomp_units->ItemAt(0)->funit->fblock_statement->fblock_body->fhandled_stmt_s
                                ->fstatements;
        list->Dump(out, ctx);
        return code.F_AuxCount2;
    }
    TTreeParse twdump(const char* text) { return ParseScriptTree(analyser, QString::fromLatin1(text), false); }
    twtreetest::TestAnalyser analyser;
};

} // namespace

TEST_F(DecisionCount, ConditionsBranchesAndExitWhen)
{
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {"BEGIN IF a THEN NULL; ELSIF c THEN NULL; ELSE NULL; END IF; END;", 2},
        {"BEGIN WHILE a LOOP EXIT WHEN c; EXIT WHEN d; END LOOP; END;", 3},
        {"BEGIN FOR i IN 1 .. 2 LOOP NULL; END LOOP; LOOP EXIT; END LOOP; END;", 1},
        {"BEGIN CASE WHEN a THEN NULL; WHEN b THEN NULL; END CASE; END;", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.text, true), c.count) << c.text;
}

TEST_F(DecisionCount, AndOrOperatorsUnderTheMetricsModel)
{
    // 1 + 1 for the IF condition with its AND, 1 for ELSIF.
    const char* text = "BEGIN IF a > 0 AND b > 0 THEN NULL; ELSIF c THEN NULL; END IF; END;";
    EXPECT_EQ(Count(text, true), 3);
    EXPECT_EQ(Count(text, false), 2);
}
