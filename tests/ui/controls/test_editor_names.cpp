// The dotted name under the caret, over a small tokenizer standing in for the highlighter.
#include "ui/text/EditorNames.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
class Lines : public IEditorTokens {
public:
    explicit Lines(QStringList l) : FLines(std::move(l)) {}
    bool HasHighlighter() const override { return true; }
    int LineCount() const override { return int(FLines.size()); }
    QString LineText(int line) const override { return FLines.at(line - 1); }
    bool TokenAt(int column, int line, TEditorToken& t) const override
    {
        const QString s = FLines.at(line - 1);
        int i = 0;
        while (i < s.size()) {
            int j = i + 1;
            QString attr;
            const QChar c = s[i];
            if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
                j = int(s.size());
                attr = "Comment";
            } else if (c == '\'') {
                while (j < s.size() && s[j] != '\'')
                    ++j;
                j = std::min<int>(int(s.size()), j + 1);
                attr = "String";
            } else if (c.isSpace()) {
                while (j < s.size() && s[j].isSpace())
                    ++j;
                attr = "Space";
            } else if (c.isLetterOrNumber() || c == '_' || c == '$' || c == '"') {
                while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '$' || s[j] == '"'))
                    ++j;
                attr = "Identifier";
            } else {
                attr = "Symbol";
            }
            if (column >= i + 1 && column <= j) {
                t = {s.mid(i, j - i), attr, i + 1};
                return true;
            }
            i = j;
        }
        return false;
    }

private:
    QStringList FLines;
};
} // namespace

TEST(EditorNames, NamesUnderTheCaretAndPositions)
{
    Lines e({"x := pkg.proc(a); -- note here", "SCOTT.", "a..b", "v := \"Emp\".\"Name\";"});
    EXPECT_EQ(GetNameAtPos(e, 11, 1), "pkg.proc"); // inside "proc"
    EXPECT_EQ(GetNameAtPos(e, 24, 1), "");        // inside the comment
    EXPECT_EQ(GetNameAtPos(e, 4, 3), "b");        // the walk back stops at the second dot
    EXPECT_EQ(GetNameAtPos(e, 8, 4), "\"Emp\".\"Name\"");
    EXPECT_EQ(GetNameAtCaret(e, 7, 2, false), "SCOTT.");
    EXPECT_EQ(GetNameAtCaret(e, 7, 2, true), "SCOTT");
    EXPECT_EQ(GetNameAtCaret(e, -1, 2, true), "");
    EXPECT_EQ(GetNameAtPos(e, 3, 9), ""); // no such line

    EXPECT_EQ(TopRowForRange(50, 50, 20), 40); // one line, centred
    EXPECT_EQ(TopRowForRange(50, 100, 20), 50); // longer than the window: first on top
    EXPECT_EQ(TopRowForRange(3, 4, 20), 1);
}
