#include <gtest/gtest.h>
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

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

TEST(TwTool, AnalyzeWithFlowchartsWritesRenumberedDotFilesAndRows)
{
    const QString project = twtest::scratchDir() + "/fc/Demo.tpj";
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"analyze", "--flowcharts", "--quiet", project,
                                            twtest::sourceDir() + "/share/demo"},
                                 &out),
              0)
        << out.toStdString();
    const QDir folder(twtest::scratchDir() + "/fc/Demo/Flowchart");
    const QStringList dots = folder.entryList({"*.dot"}, QDir::Files);
    ASSERT_GE(dots.size(), 5) << out.toStdString();
    // After formatting, the code positions of the links were mapped back to the source.
    QFile f(folder.filePath(dots.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("(Line numbers processed)"));
}
