// The DML base's dataset list and trace message, the pseudocode services, the
// recording flowchart builder and the runner's errors.
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/DmlBase.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

Ttable_range* tableRange(const QString& name)
{
    auto* r = new Ttable_range;
    auto* t = new Ttable_name;
    auto* n = new Tsimple_name;
    n->f__IDENTIFIER = name;
    t->fsimple_name1 = n;
    t->AddChildNode(n);
    r->ftable_name1 = t;
    r->AddChildNode(t);
    return r;
}

} // namespace

TEST(WalkServices, DatasetListSortedWithoutRepeats)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    Tdelete_statement empty;
    EXPECT_EQ(empty.GetDatasetList(), QString());
    EXPECT_EQ(DMLTraceMessage(true, empty.XMLGetElementTagName(), empty.GetDatasetList()),
              QStringLiteral("BEFORE DELETE STATEMENT"));

    // Table ranges anywhere below the statement count, each name once
    // (DELETE names its target only, so UPDATE shows the base's walk).
    Tupdate_statement del;
    del.ftable_range = tableRange(QStringLiteral("EMP"));
    del.AddChildNode(del.ftable_range);
    auto* where = new Twhere_opt;
    del.fwhere_opt = where;
    del.AddChildNode(where);
    where->FOwnsChildObjects = true;
    where->AddChildNode(tableRange(QStringLiteral("DEPT")));
    where->AddChildNode(tableRange(QStringLiteral("EMP")));
    EXPECT_EQ(del.GetDatasetList(), QStringLiteral("DEPT,EMP"));
    EXPECT_EQ(DMLTraceMessage(false, QStringLiteral("select_statement"), del.GetDatasetList()),
              QStringLiteral("AFTER SELECT STATEMENT; Datasets: DEPT,EMP"));
}

TEST(WalkServices, PseudocodeMarksAndLabels)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    Tnull_statement n;
    n.SC_Flag = sfTrue;
    n.SC_MarkThis();
    EXPECT_EQ(n.SC_Flag, sfTrue);
    n.SC_LinkPsStartLine(4);  // never registered: nothing to link, no crash
    rtl::StringList out;
    TContextRec ctx;
    EXPECT_FALSE(n.SC_DumpStatementPseudocodeByType(out, ctx, sfInline));  // outside any statement
    EXPECT_EQ(out.count(), 0);

    // <<done>> NULL;  statement -> simple statement -> null statement
    Tstatement st;
    st.fopt_label = new Topt_label;
    st.fopt_label->fsimple_name = new Tsimple_name;
    st.fopt_label->fsimple_name->f__IDENTIFIER = QStringLiteral("done");
    st.AddChildNode(st.fopt_label);
    st.fsimple_statement = new Tsimple_statement;
    st.AddChildNode(st.fsimple_statement);
    auto* null = new Tnull_statement;
    st.fsimple_statement->fnull_statement = null;
    st.fsimple_statement->AddChildNode(null);
    EXPECT_EQ(null->GetStatementLabel(2), QStringLiteral("done"));
    EXPECT_EQ(null->GetStatementLabel(1), QString());   // the simple statement is no statement
    EXPECT_EQ(null->GetStatementLabel(9), QStringLiteral("done"));  // the climb stops at the top
    EXPECT_EQ(st.GetStatementLabel(0), QStringLiteral("done"));

    null->MarkStatementChain();
    EXPECT_EQ(null->SC_Flag, sfNormal);
    EXPECT_EQ(st.SC_Flag, sfNormal);
}

TEST(WalkServices, RecordingFlowchartNestsFlowcharts)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    Tstatement outer, inner;
    inner.FParent = &outer;
    outer.SetFlowchartInfo(new TFlowchartInfo(&outer));
    inner.SetFlowchartInfo(new TFlowchartInfo(&inner));

    TRecordingFlowchartStack s;
    EXPECT_EQ(s.CurrentFlowchart(), nullptr);
    s.StartSubprogram(outer.FlowchartInfo(), QStringLiteral("P"), 0, 1, QString(), QString(), nullptr);
    s.CurrentFlowchart()->AddCode(QStringLiteral("NULL;"), QString(), true, 0, QStringLiteral("#m"));
    s.StartSubprogram(inner.FlowchartInfo(), QStringLiteral("Q"), 0, 3, QString(), QString(), nullptr);
    EXPECT_FALSE(s.CurrentFlowchart()->HasLastItemPseudocodeRecords());
    s.FinishSubprogram(inner.FlowchartInfo(), 0, QStringLiteral("P"), QString());
    EXPECT_TRUE(s.CurrentFlowchart()->HasLastItemPseudocodeRecords());
    s.FinishSubprogram(outer.FlowchartInfo(), 0, QString(), QString());
    EXPECT_EQ(s.CurrentFlowchart(), nullptr);
    EXPECT_EQ(outer.FlowchartInfo()->Count(), 1);
    EXPECT_EQ(outer.FlowchartInfo()->GetItem(0), inner.FlowchartInfo());
    EXPECT_EQ(inner.FlowchartInfo()->Parent(), outer.FlowchartInfo());
    EXPECT_EQ(outer.FlowchartInfo()->Parent(), nullptr);
    EXPECT_EQ(s.Log.join(u'\n'), QStringLiteral("StartSubprogram(P | 0 | 1 |  | )\n"
                                                "  AddCode(NULL; |  | true | 0 | #m)\n"
                                                "  StartSubprogram(Q | 0 | 3 |  | )\n"
                                                "  FinishSubprogram(0 | P | )\n"
                                                "FinishSubprogram(0 |  | )"));
}

TEST(WalkServices, RunnerKeepsTheTreeAndReportsTheWalkError)
{
    TRecordingFlowchartStack* recorder = nullptr;
    TWalkOptions o;
    o.MakeFlowchartBuilder = [&recorder]() -> TCCollectionStack* { return recorder = new TRecordingFlowchartStack; };
    auto run = RunWalk(QStringLiteral("BEGIN\n  NULL;\nEND;\n/\n"), o);
    ASSERT_NE(run->Root(), nullptr);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(run->Root()->FFlowchartDotGenerator.get(), recorder);
    ASSERT_NE(run->XmlDoc(), nullptr);  // made before the walk, kept when it stops
    // A class whose dump is still missing ends the walk with its name, not a crash.
    if (!run->Ok())
        EXPECT_TRUE(run->Error.startsWith(QStringLiteral("Calling 'Dump' abstract method of T"))) << run->Error.toStdString();
}

TEST(WalkServices, StatementPseudocodeReachesTheLastFlowchartItem)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    Tcompilation root;
    auto* rec = new TRecordingFlowchartStack;
    root.FFlowchartDotGenerator.reset(rec);
    Tstatement st;
    st.FParent = &root;
    st.fpseudo_comment_s1 = new Tpseudo_comment_s;
    for (const char* text : {"--## count the rows", "--## @true found", "--## then go on", "--##   "}) {
        auto* c = new Tpseudo_comment;
        c->f_SPEC_COMMENT = QString::fromLatin1(text);
        c->GetTag();
        st.fpseudo_comment_s1->FList->Append(c);
    }
    Tnull_statement n;
    n.FParent = &st;

    n.SC_SetFlowchartPseudocode();  // no flowchart yet: nothing
    rec->StartSubprogram(nullptr, QStringLiteral("P"), 0, 1, QString(), QString(), nullptr);
    n.SC_SetFlowchartPseudocode();  // no item yet: nothing
    EXPECT_EQ(rec->Log.size(), 1);
    rec->CurrentFlowchart()->AddCode(QStringLiteral("NULL;"), QString(), true, 0, QString());
    n.SC_SetFlowchartPseudocode();
    TFlowchartCollection* f = rec->CurrentFlowchart();
    EXPECT_EQ(f->LastItemPseudocodeRecord(sfNormal), QStringLiteral("count the rows\\nthen go on"));
    EXPECT_EQ(f->LastItemPseudocodeRecord(sfTrue), QStringLiteral("found"));
    EXPECT_EQ(f->LastItemPseudocodeRecord(sfFalse), QString());

    rtl::StringList out;
    TContextRec ctx;
    EXPECT_FALSE(n.SC_DumpStatementPseudocodeByType(out, ctx, sfFalse));  // no part with that tag
    n.FParent = nullptr;
    st.FParent = nullptr;
}
