// The call parameter scanner and the marks of the arguments hint.
#include "ui/editor/completion/CallParameterScanner.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tw;

namespace {

// Lines of a small text, as an editor gives them.
class LinesScanner : public TSimpleCallParameterParser {
public:
    QStringList lines;
    QString GetLine(int ALine) override
    {
        if (ALine < 1 || ALine > lines.size()) {
            FEndOfText = true;
            return {};
        }
        return lines[ALine - 1];
    }
};

} // namespace

TEST(CallParameterScanner, ParameterNumbersAndStarts)
{
    struct Case {
        const char* line;
        int caret;
        int param;
        int startChar;
    } cases[] = {
        {"f(", 3, 1, 2},
        {"f(a, b, ", 9, 3, 7},
        {"f(a, g(x, y), ", 15, 3, 13},       // separators in nested parentheses do not count
        {"concat('a,b', \"c,d\", ", 22, 3, 20}, // nor in quotes
        {"x := 1", 7, 0, 7},                  // no call: the start of the text comes first
    };
    for (const Case& c : cases) {
        TSimpleCallParameterParser p;
        p.Line = QString::fromUtf8(c.line);
        p.ScanParameters({c.caret, 1});
        EXPECT_EQ(p.ParamIdx(), c.param) << c.line;
        EXPECT_EQ(p.ParametersFound(), c.param > 0) << c.line;
        if (c.param > 0)
            EXPECT_EQ(p.CurParamStartPos(), (TBufferCoord{c.startChar, 1})) << c.line;
    }
    LinesScanner m;
    m.lines = {QStringLiteral("substring(a,"), QStringLiteral("  b,"), QStringLiteral("  ")};
    m.ScanParameters({3, 3});
    EXPECT_EQ(m.ParamIdx(), 3);
    EXPECT_EQ(m.CurParamStartPos(), (TBufferCoord{4, 2}));
}

TEST(CallParameterScanner, MarkingHintLines)
{
    EXPECT_EQ(MarkParameter(QStringLiteral("f()"), 1), QStringLiteral("f()"));
    EXPECT_EQ(MarkParameter(QStringLiteral("no parameters"), 1), QStringLiteral("no parameters"));
    EXPECT_EQ(MarkParameter(QStringLiteral("f(a, b) x"), 2), QStringLiteral("f(a,~ b~) x"));
    EXPECT_EQ(MarkParameter(QStringLiteral("f(a, b)"), 0), QStringLiteral("f(a, b)"));
    EXPECT_EQ(MarkParameter(QStringLiteral("f(a, b)"), 3), QStringLiteral("f(a, b)"));
    const QString once = MarkParameterInLines(QStringLiteral("f(a, b)\r\rg(c)"), 1);
    EXPECT_EQ(once, QStringLiteral("f(~a~, b)\rg(~c~)\r"));
    EXPECT_EQ(MarkParameterInLines(once, 2), QStringLiteral("f(a,~ b~)\rg(c)\r"));
}
