// The cursor-state tables of statement lists, driven in the order the walk
// drives them: the cursor statements call RegisterCursorState on the list that
// holds them, the lists pass changes up to the lists around them.
#include "StatementsTestSupport.h"

#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/tree/TestAnalyser.h"

using namespace tw;
using namespace stmttest;

namespace {

const QString kOpenOfOpen = QStringLiteral("0E6B75F2-0595-4B37-9145-E6C7F250641D");
const QString kUnknown = QStringLiteral("7EE50594-A573-4E16-BB50-16E3B4EAF82D");
const QString kClosed = QStringLiteral("DC5AF29C-CB03-4326-ABEA-2F352B88098B");
const QString kNotClosed = QStringLiteral("ACA0B23D-29FD-4EFF-AFB3-C78DE7E6B4BC");
const QString kMayBeOpen = QStringLiteral("558CF6C0-8F32-45A0-A1A9-9F7AA1D4095E");

// A block declaring cursor c, with NULL; at the top, an IF with an ELSE and a
// CASE with two branches.
const char* const kScript = "DECLARE CURSOR c IS SELECT 1 FROM dual; v NUMBER;\n"
                            "BEGIN\n"
                            "  NULL;\n"
                            "  IF x THEN NULL; ELSE NULL; END IF;\n"
                            "  CASE WHEN x THEN NULL; WHEN y THEN NULL; END CASE;\n"
                            "END;\n";

class CursorStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        analyser.engine = &engine;
        TTreeParse r = ParseScriptTree(analyser, QString::fromLatin1(kScript), false);
        root.reset(r.root);
        ASSERT_NE(root, nullptr);
        Tblock_statement* block = root->fcomp_units->ItemAt(0)->funit->fblock_statement;
        ASSERT_NE(block, nullptr);
        body = block->fblock_body;
        body->_linked_decl_part = block->fblock_decl->fdecl_part;
        top = body->fhandled_stmt_s->fstatements;
        Tif_statement* i = top->ItemAt(1)->fcompound_statement->fif_statement;
        ifStmt = i;
        thenList = i->fcond_clause_s->ItemAt(0)->fstatements;
        elseList = i->felse_opt->fstatements;
        Tcase_statement* c = top->ItemAt(2)->fcompound_statement->fcase_statement;
        when1 = c->fvariant_s->ItemAt(0)->fstatements;
        when2 = c->fvariant_s->ItemAt(1)->fstatements;
        // The lists find their block body and whether a branch lies between them.
        for (Tstatements* l : {top, thenList, elseList, when1, when2})
            l->Prologue(new TSemElement(QStringLiteral("test")));
        state.AnalysisEnabled = true;
        ctx.gDst = &out;
    }

    void Stmt(Tstatements* list, TCursorStatement kind, int line)
    {
        list->RegisterCursorState(list, QStringLiteral("c"), kind, out, TTokenPosition{3, line}, true, false);
    }
    QList<int> Lines(const QString& guid) const
    {
        QList<int> lines;
        for (const Finding& f : engine.Of(guid))
            lines.append(f.line);
        return lines;
    }
    TCursorState TopState() const { return top->GetCursorState(QStringLiteral("C")); }

    twtreetest::TestAnalyser analyser;
    RecordingEngine engine;
    std::unique_ptr<Tcompilation> root;
    TParseTreeState state;
    TParseTreeStateScope scope{state};
    rtl::StringList out;
    TContextRec ctx;
    Tblock_body* body = nullptr;
    Tstatements* top = nullptr;
    Tif_statement* ifStmt = nullptr;
    Tstatements* thenList = nullptr;
    Tstatements* elseList = nullptr;
    Tstatements* when1 = nullptr;
    Tstatements* when2 = nullptr;
};

} // namespace

TEST_F(CursorStates, OpenOfAnOpenCursor)
{
    EXPECT_EQ(TopState(), TCursorState::Closed);  // declared in the block
    Stmt(top, TCursorStatement::Open, 10);
    Stmt(top, TCursorStatement::Open, 11);
    EXPECT_EQ(Lines(kOpenOfOpen), QList<int>{11});
    EXPECT_TRUE(Lines(kUnknown).isEmpty());
}

TEST_F(CursorStates, UseOfAClosedCursor)
{
    Stmt(top, TCursorStatement::Close, 10);
    Stmt(top, TCursorStatement::Fetch, 11);
    EXPECT_EQ(Lines(kClosed), (QList<int>{10, 11}));
}

TEST_F(CursorStates, OpenInOneBranchMakesTheStateUnknown)
{
    Stmt(thenList, TCursorStatement::Open, 10);
    EXPECT_EQ(TopState(), TCursorState::Unknown);
    Stmt(top, TCursorStatement::Fetch, 12);
    EXPECT_EQ(Lines(kUnknown), QList<int>{12});
    body->CheckNotClosedCursors(out, ctx);
    EXPECT_EQ(Lines(kMayBeOpen).size(), 1);
}

TEST_F(CursorStates, StatesTravelUpOnlyWhenTheyChange)
{
    // Opened and closed again inside the branch: the list around sees it closed.
    Stmt(thenList, TCursorStatement::Open, 10);
    Stmt(thenList, TCursorStatement::Close, 11);
    EXPECT_EQ(TopState(), TCursorState::Closed);
    Stmt(top, TCursorStatement::Open, 12);
    EXPECT_TRUE(Lines(kUnknown).isEmpty());
    EXPECT_TRUE(Lines(kOpenOfOpen).isEmpty());
    // The ELSE branch starts from the state the IF was entered with.
    EXPECT_EQ(elseList->GetCursorState(QStringLiteral("c")), TCursorState::Closed);
}

TEST_F(CursorStates, ProtectedBranchCoversTheFirstChange)
{
    ifStmt->SetCursorProtected(QStringLiteral("c"), true);  // IF c%ISOPEN THEN ...
    Stmt(thenList, TCursorStatement::Close, 10);
    EXPECT_TRUE(Lines(kClosed).isEmpty());
    Stmt(thenList, TCursorStatement::Close, 11);
    EXPECT_EQ(Lines(kClosed), QList<int>{11});
}

TEST_F(CursorStates, EachCaseBranchStartsFromTheEntryState)
{
    Stmt(when1, TCursorStatement::Open, 10);
    Stmt(when2, TCursorStatement::Open, 11);
    EXPECT_TRUE(Lines(kOpenOfOpen).isEmpty());
    EXPECT_TRUE(Lines(kUnknown).isEmpty());
    EXPECT_EQ(TopState(), TCursorState::Unknown);
}

TEST_F(CursorStates, ReturnedCursorIsNotLeftOpen)
{
    Stmt(top, TCursorStatement::Open, 10);
    body->CheckNotClosedCursors(out, ctx);
    EXPECT_EQ(Lines(kNotClosed), QList<int>{10});
    engine.ClearAlerts();
    Stmt(top, TCursorStatement::Return, 11);
    body->CheckNotClosedCursors(out, ctx);
    EXPECT_TRUE(Lines(kNotClosed).isEmpty());
}

TEST_F(CursorStates, PassedCursorIsHandedOut)
{
    Stmt(top, TCursorStatement::Call, 10);
    TNameElement* e = top->FLocalCursorsStates->SearchName(QStringLiteral("C"), true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->_decl_type, dtParameter);
    EXPECT_EQ(static_cast<TCursorState>(e->_ref_count), TCursorState::Unknown);
}

TEST_F(CursorStates, NothingWithoutAnalysis)
{
    state.AnalysisEnabled = false;
    Stmt(top, TCursorStatement::Open, 10);
    Stmt(top, TCursorStatement::Open, 11);
    EXPECT_TRUE(engine.findings.empty());
}
