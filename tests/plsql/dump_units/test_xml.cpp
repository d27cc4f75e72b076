// Elements and attributes that expressions give the XML form of the tree.
#include "plsql/walk/WalkRunner.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;

namespace {
std::unique_ptr<TWalkRun> walk(const QString& text)
{
    TWalkOptions o;
    o.Options.KeywordCase = 2;
    std::unique_ptr<TWalkRun> run = RunWalk(text, o);
    EXPECT_TRUE(run->Ok()) << run->Error.toStdString();
    return run;
}
} // namespace

TEST(DumpXml, BetweenTakesThePositionOfItsKeyword)
{
    auto run = walk(QStringLiteral("begin if x between 1 and 10 then null; end if; end;"));
    const QString xml = run->XmlText();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<between[^>]*line=\"(\\d+)\"[^>]*pos=\"(\\d+)\"")).match(xml);
    ASSERT_TRUE(m.hasMatch()) << xml.toStdString();
    const int line = m.captured(1).toInt(), pos = m.captured(2).toInt();
    ASSERT_GE(line, 1);
    ASSERT_LE(line, run->Output.count());
    EXPECT_EQ(run->Output[line - 1].indexOf(QStringLiteral("between")) + 1, pos) << run->FormattedText().toStdString();
    EXPECT_TRUE(run->FormattedText().contains(QStringLiteral("x between 1 and 10")));
}

TEST(DumpXml, OperatorsAndLiterals)
{
    auto run = walk(QStringLiteral("begin if x not in (1, 2) and y like 'a%' then null; end if; end;"));
    const QString xml = run->XmlText();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<membership[^>]*value=\"NOT IN\""))))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<literal[^>]*type=\"NUMBER\"[^>]*value=\"1\""))));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("operation=\"LIKE\""))));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("operation=\"AND\""))));
    EXPECT_TRUE(run->FormattedText().contains(QStringLiteral("x NOT IN (1, 2)"))) << run->FormattedText().toStdString();
}

TEST(DumpXml, PackageHeadClauses)
{
    auto run = walk(QStringLiteral("CREATE OR REPLACE PACKAGE p AUTHID CURRENT_USER IS PRAGMA SERIALLY_REUSABLE; END p;\n/\n"));
    const QString xml = run->XmlText();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<authid[^>]*value=\"CURRENT_USER\""))))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<pragma[^>]*type=\"SERIALLY_REUSABLE\""))));
    const QStringList lines = run->FormattedText().split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("  pragma SERIALLY_REUSABLE;"))) << run->FormattedText().toStdString();
}
