// Findings and finding lists in memory.
#include "review/findings/Alerts.h"

#include "platform/rtl/StringList.h"
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/DoubleList.h"
#include "review/findings/ScriptAlerts.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(Findings, TokenHighlightAndTrimming)
{
    auto a = ComPtr<TCRAlert>(new TCRAlert());
    a->SetCodeLine(QStringLiteral("  if x = 1 then"));
    a->CharPos = 6;
    a->Token = QStringLiteral("X");
    EXPECT_EQ(a->CodeLineWithTokenHighlight(), "if <font color=\"blue\">X</font> = 1 then");
    a->Token = QStringLiteral("y<");
    EXPECT_EQ(a->CodeLineWithTokenHighlight(), "y&lt;");
    a->SetCodeLine(QString());
    a->Token = QStringLiteral(" <html><b>x</b> ");
    EXPECT_EQ(a->CodeLineWithTokenHighlight(), "<html><b>x</b>");
    a->Token = QStringLiteral("a<b");
    EXPECT_EQ(a->CodeLineWithTokenHighlight(), "a&lt;b");

    EXPECT_EQ(TCRAlert::TrimToken(QString(51, u'x')), QString(50, u'x') + "...");
    EXPECT_EQ(TCRAlert::TrimToken(QString(50, u'x')), QString(50, u'x'));
    EXPECT_EQ(TCRAlert::TrimToken(QStringLiteral(" a    b ")), "a  b");

    a->SetCodeLine(QString(2000, u'c'));
    EXPECT_EQ(a->CodeLine().size(), 1024);
}

TEST(Findings, CopiesPositionsAndCodeLines)
{
    auto list = ComPtr<TCRScriptAlerts>(new TCRScriptAlerts());
    list->CodeId = 9;
    TCRAlert* a = list->Add();
    EXPECT_EQ(a->CodeTreeItemUID, 9);
    a->LineNo = 2;
    a->Token = QStringLiteral("t");
    a->SubAlerts().Add()->LineNo = 5;
    TCRAlert* b = list->Add();
    b->LineNo = 0;
    TCRAlert* c = list->Add();
    c->LineNo = 3;
    c->SetCodeLine(QStringLiteral("kept"));
    TCRAlert* d = list->Add();
    d->LineNo = 4;

    rtl::StringList lines(QStringList{"one", "two", "three"});
    list->FillCodeLines(lines);
    EXPECT_EQ(a->CodeLine(), "two");
    EXPECT_EQ(b->CodeLine(), "");
    EXPECT_EQ(c->CodeLine(), "kept");
    EXPECT_EQ(d->CodeLine(), "");

    // Interface reads are copies that take the sub-findings along.
    ComPtr<ICRAlert> copy = list->GetAlert(0);
    EXPECT_EQ(copy->GetSubAlertsIntf()->ReadItemCount(), 1);
    static_cast<TCRAlert*>(copy.get())->Token = QStringLiteral("changed");
    EXPECT_EQ(a->Token, "t");
    EXPECT_TRUE(list->ContainsCodeTreeItemUID(9));

    // Post-processing data: absent stays absent; present copies all four descriptors.
    TCRAlert plain;
    plain.Assign(*a, false);
    EXPECT_FALSE(plain.PostprocessingUsed());
    a->PostprocessingData().CurObject().Name = QStringLiteral("P");
    TCRAlert rich;
    rich.Assign(*a, false);
    EXPECT_EQ(rich.ReadObjectName(), "P");
    EXPECT_TRUE(rich.PostprocessingData().HasCurObject());

    // Positions follow the nodes that were written, and line marks the final lines.
    TDoubleListNode written, unwritten;
    written.f_Dst_Pos = {7, 11};
    a->SetParserObjectForPositionAdjust(&written);
    b->SetParserObjectForPositionAdjust(&unwritten);
    list->AdjustPositionsByParserObjects();
    EXPECT_EQ(a->LineNo, 11);
    EXPECT_EQ(a->CharPos, 7);
    EXPECT_EQ(b->LineNo, 0);

    rtl::StringList formatted(QStringList(12, QStringLiteral("x")));
    list->SetLineMarks(formatted);
    ASSERT_TRUE(a->LineMark);
    a->LineMark->FCurrLN = 20;
    EXPECT_EQ(a->FinalLineNo(), 20);

    // Back to the source text; comment findings keep their place.
    TTokensCorrespondence map;
    map.Add(MakeTokenPosition(2, 4), MakeTokenPosition(7, 11));
    c->RuleGUID = QStringLiteral("{72DC0E82-D693-45B7-9065-F12F97B39623}");
    TLineMark* cMark = c->LineMark;
    list->RevertPositions(map);
    EXPECT_EQ(a->LineNo, 4);
    EXPECT_EQ(a->CharPos, 2);
    EXPECT_EQ(a->LineMark, nullptr);
    EXPECT_EQ(c->LineNo, 3);
    EXPECT_EQ(c->LineMark, cMark);
    for (int i = 0; i < formatted.count(); ++i)
        delete static_cast<TListObject*>(formatted.objects(i));
}
