#pragma once
// The behaviour every IEditorText gives the editor services. A test program
// instantiates it with a factory of its implementation.
#include "ui/editor/text/EditorText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using EditorTextFactory = std::function<std::unique_ptr<tw::IEditorText>()>;

class EditorTextContract : public ::testing::TestWithParam<EditorTextFactory> {
protected:
    std::unique_ptr<tw::IEditorText> make(const QString& text)
    {
        auto e = GetParam()();
        e->SetText(text);
        return e;
    }
};

namespace tw {
inline std::ostream& operator<<(std::ostream& os, const TEditorPoint& p)
{
    return os << '(' << p.Column << ", " << p.Line << ')';
}
} // namespace tw

TEST_P(EditorTextContract, LinesAndCaretStayInsideTheText)
{
    auto e = make(QStringLiteral("SELECT a\nFROM t\n"));
    ASSERT_EQ(e->LineCount(), 3);
    EXPECT_EQ(e->Lines(), (QStringList{"SELECT a", "FROM t", ""}));
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{1, 1}));
    e->SetCaret({5, 2});
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{5, 2}));
    e->SetCaret({99, 2});
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{7, 2}));
    e->SetCaret({3, 9});
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{1, 3}));
}

TEST_P(EditorTextContract, TokensAtRowAndColumnFollowTheStoredLineRanges)
{
    auto e = make(QStringLiteral("BEGIN /* one\n  two 'x'\n*/ x := :v;\nEND;"));
    const struct {
        tw::TEditorPoint At;
        const char* Text;
        int Start;
        const char* Attr;
    } cases[] = {
        {{1, 1}, "BEGIN", 1, "PLSQL-ReservedWord"},
        {{5, 1}, "BEGIN", 1, "PLSQL-ReservedWord"},
        {{6, 1}, " ", 6, "Space"},
        {{9, 1}, "/* one", 7, "Comment"},
        {{4, 2}, "  two 'x'", 1, "Comment"}, // inside the comment from line 1
        {{2, 3}, "*/", 1, "Comment"},
        {{4, 3}, "x", 4, "Identifier"},
        {{9, 3}, ":v", 9, "Variable"},
        {{1, 4}, "END", 1, "PLSQL-ReservedWord"},
    };
    for (const auto& c : cases) {
        tw::TEditorToken tok;
        ASSERT_TRUE(e->TokenAt(c.At, tok)) << c.At;
        EXPECT_EQ(tok.Text, QString::fromLatin1(c.Text)) << c.At;
        EXPECT_EQ(tok.StartColumn, c.Start) << c.At;
        EXPECT_EQ(tok.Attribute, QString::fromLatin1(c.Attr)) << c.At;
    }
    tw::TEditorToken none;
    EXPECT_FALSE(e->TokenAt({5, 4}, none)); // past the line's end
    EXPECT_TRUE(e->AttributeAt({1, 9}).isEmpty());
}

// Columns count UTF-16 units: Cyrillic letters one each, a character outside the BMP two.
TEST_P(EditorTextContract, ColumnsCountUtf16UnitsOfCyrillicAndAstralText)
{
    auto e = make(QStringLiteral("x := 'Привет 😀' || сумма;\nnext"));
    const QString line = e->Line(1);
    ASSERT_EQ(line, QStringLiteral("x := 'Привет 😀' || сумма;"));
    const int sum = int(line.indexOf(QStringLiteral("сумма"))) + 1;
    EXPECT_EQ(sum, 21); // the emoji takes columns 14 and 15
    tw::TEditorToken tok;
    ASSERT_TRUE(e->TokenAt({sum + 2, 1}, tok));
    EXPECT_EQ(tok.Text, QStringLiteral("сумма"));
    EXPECT_EQ(tok.StartColumn, sum);
    ASSERT_TRUE(e->TokenAt({15, 1}, tok));
    EXPECT_EQ(tok.Attribute, QStringLiteral("String"));
    EXPECT_EQ(tok.StartColumn, 6);
    e->SetCaret({sum + 5, 1});
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{sum + 5, 1}));
    EXPECT_EQ(e->WordAtCaret(), QStringLiteral("сумма"));
    e->SetCaret({17, 1}); // after the emoji and its closing quote
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{17, 1}));
    e->ReplaceRange({sum, 1}, {sum + 5, 1}, QStringLiteral("𝒳y"));
    EXPECT_EQ(e->Line(1), QStringLiteral("x := 'Привет 😀' || 𝒳y;"));
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{sum + 3, 1}));
    EXPECT_EQ(e->WordAtCaret(), QStringLiteral("𝒳y"));
    // An emoji is no word character, on either side of it.
    e->SetText(QStringLiteral("ab😀cd"));
    e->SetCaret({3, 1});
    EXPECT_EQ(e->WordAtCaret(), QStringLiteral("ab"));
    e->SetCaret({5, 1});
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{5, 1}));
    EXPECT_EQ(e->WordAtCaret(), QStringLiteral("cd"));
}

TEST_P(EditorTextContract, ReplaceIsOneUndoStepAndAGroupUndoesTogether)
{
    auto e = make(QStringLiteral("select a\nfrom t;"));
    EXPECT_FALSE(e->CanUndo());
    e->ReplaceRange({1, 1}, {7, 1}, QStringLiteral("SELECT"));
    e->ReplaceRange({8, 1}, {2, 2}, QStringLiteral("b,\n  c\n"));
    EXPECT_EQ(e->Lines(), (QStringList{"SELECT b,", "  c", "rom t;"}));
    EXPECT_EQ(e->Caret(), (tw::TEditorPoint{1, 3}));
    e->Undo();
    EXPECT_EQ(e->Lines(), (QStringList{"SELECT a", "from t;"}));
    e->BeginUndoGroup();
    e->ReplaceRange({1, 2}, {5, 2}, QStringLiteral("FROM"));
    e->ReplaceRange({6, 2}, {7, 2}, QStringLiteral("emp"));
    e->EndUndoGroup();
    EXPECT_EQ(e->Line(2), QStringLiteral("FROM emp;"));
    e->Undo();
    EXPECT_EQ(e->Lines(), (QStringList{"SELECT a", "from t;"}));
    e->Undo();
    EXPECT_EQ(e->Lines(), (QStringList{"select a", "from t;"}));
    EXPECT_FALSE(e->CanUndo());
}

TEST_P(EditorTextContract, FoldedLinesMapToVisibleRows)
{
    auto e = make(QStringLiteral("l1\nl2\nl3\nl4\nl5\nl6"));
    e->SetFolded(2, 4, true); // l3 and l4 hidden under l2
    EXPECT_EQ(e->VisibleLineOf(1), 1);
    EXPECT_EQ(e->VisibleLineOf(2), 2);
    EXPECT_EQ(e->VisibleLineOf(5), 3);
    EXPECT_EQ(e->VisibleLineOf(6), 4);
    EXPECT_EQ(e->LineOfVisible(3), 5);
    EXPECT_EQ(e->LineOfVisible(2), 2);
    e->SetFolded(2, 4, false);
    EXPECT_EQ(e->VisibleLineOf(5), 5);
    EXPECT_EQ(e->LineOfVisible(3), 3);
}
