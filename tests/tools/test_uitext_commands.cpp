#include <gtest/gtest.h>
#include "support/TestSupport.h"

TEST(TwToolUiText, TypographGroupsTheLastTwoWords)
{
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"typograph", "<html><p>Alpha beta gamma</p>"}, &out), 0);
    EXPECT_EQ(QString::fromUtf8(out),
              QString("<html>\r\n<p>Alpha <font nowrap=\"yes\">beta") + QChar(0x00A0) + "gamma</font></p>\n");
    ASSERT_EQ(twtest::runProgram("twtool", {"typograph", "<html><b>no block</b>"}, &out), 0);
    EXPECT_EQ(QString::fromUtf8(out), "<html><b>no block</b>\n");
}

TEST(TwToolUiText, ShrinkModes)
{
    struct Case { QStringList args; const char* expected; };
    const Case cases[] = {
        {{"--length", "10", "/home/user/abc.sql"}, ".../abc.sql\n"},
        {{"--width", "5", "abcdefgh"}, "ab...\n"},
        {{"--width", "6", "--file", "--left", "abcdefgh"}, "...abc\n"},
        {{"--width", "5", "--html", "<html><b>abcdef</b>"}, "<html><b>ab...\n"},
        {{"--width", "12", "--html", "--file", "<html>/a/b/<b>x.sql</b>"}, "<html>/a/b/<b>x.sql</b>\n"},
        {{"--width", "8", "--html", "--file", "<html>/abc/def/<b>x.sql</b>"}, ".../<b>x.sql</b>\n"},
    };
    for (const Case& c : cases) {
        QByteArray out;
        ASSERT_EQ(twtest::runProgram("twtool", QStringList{"shrink"} + c.args, &out), 0) << c.expected;
        EXPECT_EQ(QString::fromUtf8(out), QString::fromUtf8(c.expected)) << c.expected;
    }
    EXPECT_EQ(twtest::runProgram("twtool", {"shrink", "--width", "x", "abc"}), 2);
    EXPECT_EQ(twtest::runProgram("twtool", {"shrink", "abc"}), 2);
}

TEST(TwToolUiText, MsgboxPrintsButtonsRolesAndCopyText)
{
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"msgbox", "--ui", "ru", "--type", "confirmation", "--buttons", "Yes,No,Cancel",
                                            "a\r\n\r\nb<br>"},
                                 &out),
              0);
    const QString h(27, u'-');
    EXPECT_EQ(QString::fromUtf8(out), "caption: Подтверждение\n"
                                      "html: <html><p>a</p><br><p>b&lt;br&gt;</p>\n"
                                      "button: Yes \"Да\" 6\n"
                                      "button: No \"Нет\" 7\n"
                                      "button: Cancel \"Отмена\" 2\n"
                                      "default: Yes\n"
                                      "escape: Cancel\n"
                                      "copy:\n" + h + "\nПодтверждение\n" + h + "\n<html><p>a</p><br><p>b&lt;br&gt;</p>\n" + h +
                                          "\nДа   Нет   Отмена   \n" + h + "\n");
    ASSERT_EQ(twtest::runProgram("twtool", {"msgbox", "--custom", "A,B,C,D,E,F,G,H,I,J,K", "<HTML>x"}, &out), 0);
    const QString s = QString::fromUtf8(out);
    EXPECT_TRUE(s.contains("html: <HTML>x\n"));
    EXPECT_TRUE(s.contains("button: Yes \"A\" 6\nbutton: No \"B\" 7\nbutton: OK \"C\" 1\n"));
    EXPECT_TRUE(s.contains("button: Help \"K\" (does not close)\n"));
    EXPECT_TRUE(s.contains("default: OK\nescape: Cancel\n"));
    EXPECT_EQ(twtest::runProgram("twtool", {"msgbox", "--buttons", "Maybe", "x"}), 2);
    EXPECT_EQ(twtest::runProgram("twtool", {"msgbox", "--buttons", "Yes", "--custom", "A", "x"}), 2);
}
