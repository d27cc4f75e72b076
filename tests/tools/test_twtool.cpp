#include <gtest/gtest.h>
#include "support/TestSupport.h"

TEST(TwTool, LangPicksTheUiLanguagePart)
{
    struct Case { const char* ui; const char* text; const char* expected; };
    const Case cases[] = {
        {"ru", "Continue?/Продолжить?/", "Продолжить?\n"},
        {"en", "Continue?/Продолжить?/", "Continue?\n"},
        {"ru", "Text/", "Text\n"},
    };
    for (const auto& c : cases) {
        QByteArray out;
        ASSERT_EQ(twtest::runProgram("twtool", {"lang", "--ui", c.ui, QString::fromUtf8(c.text)}, &out), 0);
        EXPECT_EQ(QString::fromUtf8(out), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(TwTool, UnknownCommandFails)
{
    EXPECT_EQ(twtest::runProgram("twtool", {"no-such-command"}), 2);
}
