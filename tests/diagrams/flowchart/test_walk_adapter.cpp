#include "diagrams/flowchart/FlowchartStack.h"

#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tw;

// The dump walk sees only the parse tree's builder interface.
TEST(FlowchartWalk, ActionsReachTheTopFlowchart)
{
    TFlowchartCollectionStack stack;
    const QString dir = QDir(twtest::scratchDir()).filePath(QStringLiteral("walk"));
    QDir().mkpath(dir);
    stack.FlowchartFolder = dir;
    TFlowchartCodeLineExclusion exclusions;
    auto* t = exclusions.AddItem();
    t->ObjectNamePatterns.SetAsString(QStringLiteral("^P$"));
    t->CodeLinePatterns.SetAsString(QStringLiteral("^DBMS_OUTPUT"));
    stack.CodeLineExclusion = &exclusions;

    TCCollectionStack& builder = stack;
    EXPECT_EQ(builder.CurrentFlowchart(), nullptr);
    builder.StartSubprogram(nullptr, QStringLiteral("P"), 0, 1, QStringLiteral("P"), QStringLiteral("PROCEDURE"),
                            nullptr);
    TFlowchartCollection* f = builder.CurrentFlowchart();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->AddCode(QStringLiteral("DBMS_OUTPUT.PUT_LINE(1);"), QString(), false, 0, QString()));
    TFlowIterationInfo it;
    it.iteration_exists = true;
    it.iter_no = 1;
    it.iteration_code = QStringLiteral("I < 10");
    f->LOOP_Action_A1(QString(), it, QString());
    EXPECT_TRUE(f->AddCode(QStringLiteral("i := i + 1;"), QString(), false, 0, QString()));
    ASSERT_TRUE(f->HasLastItemPseudocodeRecords());
    f->SetLastItemPseudocodeRecord(sfNormal, QStringLiteral("count up"));
    EXPECT_EQ(f->LastItemPseudocodeRecord(sfNormal), QStringLiteral("count up"));
    f->LOOP_Action_A2();
    TCCollection* F = stack.CurrentFLowchart();
    EXPECT_EQ(F->FExcludedCodeLineCount, 1);
    bool sawCondition = false;
    for (int i = 0; i < F->Count(); ++i)
        sawCondition |= F->Item(i)->Code.contains(QStringLiteral("I < 10"));
    EXPECT_TRUE(sawCondition);

    // A nested unit is on top until it is finished.
    builder.StartSubprogram(nullptr, QStringLiteral("Q"), 0, 5, QStringLiteral("Q"), QStringLiteral("PROCEDURE"),
                            nullptr);
    EXPECT_EQ(stack.CurrentFLowchart()->SubprogBodyName, QStringLiteral("Q"));
    builder.FinishSubprogram(nullptr, 0, QStringLiteral("P"), QString());
    EXPECT_EQ(stack.CurrentFLowchart(), F);
    builder.FinishSubprogram(nullptr, 0, QString(), QString());
    EXPECT_EQ(builder.CurrentFlowchart(), nullptr);
    EXPECT_EQ(stack.WrittenDotFiles.size(), 3); // Q, P and P's pseudocode variant
}
