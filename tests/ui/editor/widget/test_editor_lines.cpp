#include "ui/editor/widget/EditorLines.h"

#include <Qsci/qsciscintilla.h>
#include <QTest>

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Editor {
    QsciScintilla e;
    Editor()
    {
        QString text;
        for (int i = 1; i <= 200; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        e.setText(text);
        e.resize(400, 20 * e.textHeight(0) + 8);
        e.show();
        QTest::qWaitForWindowExposed(&e);
    }
    int top() const { return int(e.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE)); }
    int caret() const
    {
        int line = 0, col = 0;
        e.getCursorPosition(&line, &col);
        return line;
    }
    int rows() const { return int(e.SendScintilla(QsciScintilla::SCI_LINESONSCREEN)); }
};

} // namespace

TEST(ShowEditorLines, CentresFitsAndUnfolds)
{
    Editor ed;
    const int rows = ed.rows();
    ASSERT_GT(rows, 5);
    // One line (last -1): centred.
    ShowEditorLines(&ed.e, 99);
    EXPECT_EQ(ed.caret(), 99);
    EXPECT_EQ(ed.top() + 1, 100 - (rows + 100 - 100) / 2);
    // A range longer than the window: its first line on top.
    ShowEditorLines(&ed.e, 120, 120 + rows + 5);
    EXPECT_EQ(ed.top(), 120);
    // Near the start: the top row is the first.
    ShowEditorLines(&ed.e, 2, 3);
    EXPECT_EQ(ed.top(), 0);

    // Lines 11 to 40 folded under line 10: showing line 30 opens the fold.
    ed.e.setFolding(QsciScintilla::BoxedTreeFoldStyle);
    for (int line = 0; line < 200; ++line) {
        int level = QsciScintilla::SC_FOLDLEVELBASE;
        if (line == 9)
            level |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
        else if (line >= 10 && line <= 39)
            level += 1;
        ed.e.SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line, level);
    }
    ed.e.SendScintilla(QsciScintilla::SCI_TOGGLEFOLD, 9);
    ASSERT_FALSE(ed.e.SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 29));
    ShowEditorLines(&ed.e, 29);
    EXPECT_TRUE(ed.e.SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 29));
    EXPECT_EQ(ed.caret(), 29);
    // A folded header inside the range is opened too; rows are counted after unfolding.
    ed.e.SendScintilla(QsciScintilla::SCI_TOGGLEFOLD, 9);
    ShowEditorLines(&ed.e, 9, 12);
    EXPECT_TRUE(ed.e.SendScintilla(QsciScintilla::SCI_GETFOLDEXPANDED, 9));
    EXPECT_TRUE(ed.e.SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 11));
    EXPECT_EQ(ed.caret(), 9);
    ShowEditorLines(nullptr, 1);
}
