// The outline thread's runs on the view model, the lookups, the stream and block matching.
#include "ExplorerTestSupport.h"
#include "common/AppHooks.h"
#include "platform/rtl/Exception.h"
#include "ui/editor/explorer/MatchingPair.h"

#include <QBuffer>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tw;
using tw::test::Outlined;

namespace {

const QString kBody = QStringLiteral(
    "CREATE OR REPLACE PACKAGE BODY pkg IS\n"       // 1
    "  x NUMBER;\n"                                  // 2
    "  TYPE t_r IS RECORD (f NUMBER);\n"             // 3
    "  r t_r;\n"                                     // 4
    "  PROCEDURE p(a NUMBER) IS\n"                   // 5
    "  BEGIN\n"                                      // 6
    "    x := a;\n"                                  // 7
    "  END p;\n"                                     // 8
    "  PROCEDURE p(b DATE) IS\n"                     // 9
    "    x VARCHAR2(10);\n"                          // 10
    "  BEGIN\n"                                      // 11
    "    x := 'x'; -- x\n"                           // 12
    "    pkg.x := 1;\n"                              // 13
    "    r.g := 2;\n"                                // 14
    "  END p;\n"                                     // 15
    "END pkg;\n"                                     // 16
    "GRANT EXECUTE ON pkg TO u;\n");                 // 17

// Runs the change queue the way the change timer does and waits for the run.
void runBackground(TCodeExplorerModel& m)
{
    m.ChangeTimer().stop();
    m.StartBackgroundRun();
    m.WaitForThread();
}

struct CapturePresenter : IMessagePresenter {
    QStringList texts;
    int present(MessageBoxRequest& r) override
    {
        texts << r.text;
        return 1;
    }
};

} // namespace

TEST(ExplorerRuns, EditInsideOneProcedureMergesOnlyThatNode)
{
    Outlined o(kBody);
    TOutlineViewNode* unit = o.Root()->FirstChild();
    ASSERT_EQ(unit->Count(), 5);
    TOutlineViewNode* first = unit->Child(3);
    TOutlineViewNode* second = unit->Child(4);
    ASSERT_EQ(second->Text(), QStringLiteral("p - (2)"));
    first->SetExpanded(true);
    second->SetExpanded(true);
    const quint64 firstId = first->Id(), secondId = second->Id(), xId = unit->Child(0)->Id(),
                  unitId = unit->Id();

    o.Editor->ReplaceRange({1, 10}, {1, 10}, QStringLiteral("    y NUMBER;\n"));
    // What the main window does on the lines-inserted event.
    o.Model->ChangeNodesByLine(o.Editor.get(), 9, 1);
    EXPECT_EQ(unit->Child(4)->Data()->LinesTo, 15);
    EXPECT_EQ(unit->Child(3)->Data()->LinesTo, 7);
    o.Model->AddChangeToQueue(o.Editor.get(), 2, 9, 10);
    runBackground(*o.Model);

    unit = o.Root()->FirstChild();
    EXPECT_EQ(unit->Id(), unitId);
    ASSERT_EQ(unit->Count(), 5);
    EXPECT_EQ(unit->Child(0)->Id(), xId);
    EXPECT_EQ(unit->Child(3)->Id(), firstId);
    EXPECT_TRUE(unit->Child(3)->Expanded());
    TOutlineViewNode* merged = unit->Child(4);
    EXPECT_NE(merged->Id(), secondId);
    EXPECT_TRUE(merged->Expanded());
    EXPECT_EQ(merged->Text(), QStringLiteral("p - (2)"));
    EXPECT_EQ(merged->Data()->SubroutineOverload, 2);
    EXPECT_EQ(Outlined::ChildTexts(merged),
              (QStringList{QStringLiteral("b in date"), QStringLiteral("y number"), QStringLiteral("x varchar2"),
                           QStringLiteral("Code Section")}));
    EXPECT_EQ(merged->Data()->LinesTo, 15);
}

TEST(ExplorerRuns, EditInTopLevelStatementRebuildsAndChangesJoin)
{
    Outlined o(kBody);
    const quint64 unitId = o.Root()->FirstChild()->Id();
    o.Model->AddChangeToQueue(o.Editor.get(), 0, 16, 16);
    o.Model->AddChangeToQueue(o.Editor.get(), 0, 12, 12);
    const QList<TSynEditChange> q = o.Model->ChangesQueue();
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].LinesFrom, 12);
    EXPECT_EQ(q[0].LinesTo, 16);
    EXPECT_TRUE(o.Model->ChangeTimer().isActive());
    EXPECT_EQ(o.Model->ChangeTimer().interval(), 2000);

    o.Model->ChangeTimer().stop();
    o.Model->BreakThread();
    // A change in the GRANT line lies in no re-parsable structure.
    TCodeExplorerModel& m = *o.Model;
    TSynEditChange c;
    while (m.TakeFirstChange(c)) {
    }
    m.AddChangeToQueue(o.Editor.get(), 0, 16, 16);
    runBackground(m);
    EXPECT_NE(o.Root()->FirstChild()->Id(), unitId);
    EXPECT_EQ(o.Root()->Count(), 2);
    EXPECT_TRUE(m.QueueEmpty());
    EXPECT_FALSE(m.InProcessing);
}

TEST(ExplorerLookups, DeclarationsNamesAndPositions)
{
    Outlined o(kBody);
    TCodeExplorerModel& m = *o.Model;
    TFakeEditorText& e = *o.Editor;
    auto declLine = [&](int line, int col) {
        e.SetCaret({col, line});
        m.FindDeclarationAction(&e);
        return e.Caret().Line;
    };
    EXPECT_EQ(declLine(12, 5), 10);  // the local x shadows the package's
    EXPECT_EQ(declLine(7, 5), 2);    // in the first overload, the package's x
    EXPECT_EQ(declLine(13, 9), 2);   // PKG.X is the package-level X, though a local x exists
    EXPECT_EQ(declLine(14, 5), 4);   // R.G with G undeclared: R
    // On the declaration itself: the first use below it, not in the comment or string.
    e.SetCaret({5, 10});
    m.FindDeclarationAction(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{5, 12}));

    QString name;
    e.SetCaret({5, 12});
    ASSERT_TRUE(m.GetCurrentSubroutineName(QStringLiteral("OWNER"), QStringLiteral("PKG"), name));
    EXPECT_EQ(name, QStringLiteral("OWNER.PKG.p - (2)"));

    // A one-line node covers FromPos to ToPos + 1.
    TOutlineViewNode* x = m.FindObject(QStringLiteral("X"), &e, TExplorerStructureTypes{stVariable});
    ASSERT_TRUE(x);
    const TExplorerNodeData* d = x->Data();
    EXPECT_EQ(m.FindNodeByLineAndPos(o.Root(), &e, 1, d->ToPos + 1), x);
    EXPECT_EQ(m.FindNodeByLineAndPos(o.Root(), &e, 1, d->FromPos), x);
    EXPECT_NE(m.FindNodeByLineAndPos(o.Root(), &e, 1, d->ToPos + 2), x);

    QStringList params;
    QString objectName;
    TExplorerStructureType st = stRoot;
    EXPECT_EQ(m.FindStructureAndParamsByLine(10, 4, &e, true, params, objectName, st), QStringLiteral("p"));
    EXPECT_EQ(params, QStringList{QStringLiteral("b in date")});
    EXPECT_TRUE(m.FindStructureByParams(QString(), QStringLiteral("p"), &e, stStructure, params));
    EXPECT_EQ(e.Caret().Line, 9);

    CapturePresenter presenter;
    setMessagePresenter(&presenter);
    e.SetCaret({6, 7}); // on ":="
    m.FindDeclarationAction(&e);
    setMessagePresenter(nullptr);
    EXPECT_EQ(presenter.texts, QStringList{QStringLiteral("Word at cursor position is not the identifier")});

    // Unknown names go to the owner's handler.
    QString asked;
    m.OnFindDeclaration = [&](TCodeExplorerModel*, IEditorText*, const QString& w) {
        asked = w;
        return true;
    };
    e.SetCaret({25, 17});
    m.FindDeclarationAction(&e);
    EXPECT_EQ(asked, QStringLiteral("u"));
}

TEST(OutlineStream, RoundTripAndLevels)
{
    Outlined o(kBody);
    TCodeExplorerModel& m = *o.Model;
    TOutlineViewNode* unit = o.Root()->FirstChild();
    unit->Child(3)->SetExpanded(true);
    m.View().SetSelected(unit->Child(4));
    QByteArray bytes;
    m.SaveToStream(bytes);
    ASSERT_FALSE(bytes.isEmpty());

    TCodeExplorerModel back;
    back.LoadFromStream(o.Editor.get(), bytes);
    std::function<void(const TOutlineViewNode*, const TOutlineViewNode*)> same = [&](const TOutlineViewNode* a,
                                                                                     const TOutlineViewNode* b) {
        ASSERT_EQ(a->Text(), b->Text());
        EXPECT_EQ(a->ImageIndex(), b->ImageIndex()) << a->Text().toStdString();
        if (a != m.View().Selected()) // loading expands the selected node
            EXPECT_EQ(a->Expanded() && a->HasChildren(), b->Expanded()) << a->Text().toStdString();
        EXPECT_EQ(a->Data()->LinesTo, b->Data()->LinesTo);
        EXPECT_EQ(a->Data()->ObjectName, b->Data()->ObjectName);
        EXPECT_EQ(b->Data()->SubroutineOverload, 0);
        ASSERT_EQ(a->Count(), b->Count());
        for (int i = 0; i < a->Count(); ++i)
            same(a->Child(i), b->Child(i));
    };
    ASSERT_EQ(back.View().TopCount(), 1);
    same(o.Root(), back.View().First());
    ASSERT_TRUE(back.View().Selected());
    EXPECT_EQ(back.View().Selected()->Text(), QStringLiteral("p - (2)"));

    // Without the root the first record is top-level, the next of level 1 its child, one of level 2 fails.
    QByteArray skipped;
    {
        QBuffer b(&skipped);
        b.open(QIODevice::WriteOnly);
        SaveTreeToStreamBinary(m.View(), b, true);
    }
    TOutlineViewModel v;
    QBuffer in(&skipped);
    in.open(QIODevice::ReadOnly);
    try {
        LoadTreeFromStreamBinary(v, o.Editor.get(), in);
        FAIL() << "no level error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid level (2) for item \"x number\""));
    }
    ASSERT_EQ(v.TopCount(), 1);
    EXPECT_EQ(v.First()->Text(), QStringLiteral("pkg"));
    EXPECT_EQ(v.First()->Count(), 0);

    // Damaged streams end with the stream error instead of reading on.
    for (int cut : {3, 10, int(bytes.size()) - 1}) {
        QByteArray part = bytes.left(cut);
        TOutlineViewModel w;
        QBuffer pb(&part);
        pb.open(QIODevice::ReadOnly);
        EXPECT_THROW(LoadTreeFromStreamBinary(w, nullptr, pb), rtl::Exception) << cut;
    }
    QByteArray huge = bytes.left(4) + QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(20, 'a');
    TOutlineViewModel w;
    QBuffer hb(&huge);
    hb.open(QIODevice::ReadOnly);
    try {
        LoadTreeFromStreamBinary(w, nullptr, hb);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid outline stream"));
    }
    EXPECT_EQ(w.TopCount(), 0);
}

TEST(MatchingPair, BlocksAndFallback)
{
    const QString text = QStringLiteral("PROCEDURE x IS\n"   // 1
                                        "BEGIN\n"            // 2
                                        "  LOOP\n"           // 3
                                        "    NULL; -- end\n" // 4
                                        "  END LOOP;\n"      // 5
                                        "  BEGIN NULL; END;\n" // 6
                                        "  f(1);\n"            // 7
                                        "END;\n");             // 8
    TFakeEditorText e(text);
    e.SetCaret({4, 2});
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{4, 8})); // just after the matching END
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{1, 2}));
    // END LOOP closes the LOOP; the LOOP after END opens nothing.
    e.SetCaret({1, 5});
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{3, 3}));
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{6, 5}));
    // One line: from the opener to the start of END and back.
    e.SetCaret({4, 6});
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{15, 6}));
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{3, 6}));
    // Inside the block and on a bracket: the bracket matching.
    e.SetCaret({4, 7});
    GotoMatchingPair(&e);
    EXPECT_EQ(e.Caret(), (TEditorPoint{6, 7}));

    // Reaching PROCEDURE before an opener gives no block.
    TFakeEditorText p(QStringLiteral("PROCEDURE y(a NUMBER) IS\nBEGIN NULL; END;\n"));
    p.SetCaret({12, 1});
    EXPECT_EQ(FindEnclosingBlock(p).StructureType, stOtherPrefs);
    GotoMatchingPair(&p);
    EXPECT_EQ(p.Caret(), (TEditorPoint{21, 1}));
}
