// The diagram list commands of twtool on the demo project analysed with its
// diagrams, and the SVG description command.
#include "support/TestSupport.h"

#include <QDir>
#include <QSet>
#include <iostream>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Demo {
    QString dir, tpj;
    bool ok = false;
    QString log;
};

// Analysed once for the whole program: flowcharts and call trees as GIF images.
const Demo& demo()
{
    static Demo d = [] {
        Demo r;
        r.dir = twtest::scratchDir() + QStringLiteral("/lists-tool");
        QDir(r.dir).removeRecursively();
        r.tpj = r.dir + QStringLiteral("/Demo.tpj");
        QByteArray out, err;
        r.ok = twtest::runProgram(QStringLiteral("twtool"),
                                  {QStringLiteral("analyze"), QStringLiteral("--flowcharts"), QStringLiteral("--calltrees"),
                                   QStringLiteral("--quiet"), QStringLiteral("--format"), QStringLiteral("gif"),
                                   QStringLiteral("--agent"), QStringLiteral(TW_PLOTOP_FOLDER), r.tpj,
                                   twtest::sourceDir() + QStringLiteral("/share/demo")},
                                  &out, &err) == 0;
        r.log = QString::fromUtf8(out + err);
        return r;
    }();
    return d;
}

QStringList run(const QStringList& args, int expected = 0, QString* errText = nullptr)
{
    QByteArray out, err;
    const int code = twtest::runProgram(QStringLiteral("twtool"), args, &out, &err);
    EXPECT_EQ(code, expected) << args.join(QLatin1Char(' ')).toStdString() << "\n" << err.toStdString();
    if (errText)
        *errText = QString::fromUtf8(err);
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(DiagramListTool, SvgJsonOfAGraphvizDiagram)
{
    EXPECT_EQ(run({QStringLiteral("svg-json"), twtest::sourceDir() + QStringLiteral("/tests/diagrams/lists/fixtures/ab.svg")}),
              QStringList{QStringLiteral("[{\"objectID\":\"A\",\"nodeID\":\"node1\",\"arrowsFrom\":[\"edge1\"],"
                                         "\"arrowsTo\":[]},{\"objectID\":\"B\",\"nodeID\":\"node2\",\"arrowsFrom\":[],"
                                         "\"arrowsTo\":[\"edge1\"]}]")});
    EXPECT_EQ(run({QStringLiteral("svg-json"), QStringLiteral("-")}), QStringList{QStringLiteral("[]")});
}

TEST(DiagramListTool, FlowchartListAndPageOfTheDemoProject)
{
    const Demo& d = demo();
    ASSERT_TRUE(d.ok) << d.log.toStdString();
    QString timing;
    const QStringList rows = run({QStringLiteral("diagram-list"), QStringLiteral("--time"), QStringLiteral("flowcharts"), d.tpj},
                                 0, &timing);
    std::cout << "[ bench    ] flowchart list " << timing.trimmed().toStdString() << " (" << rows.size() << " rows)\n";
    QString codeId;
    for (const QString& r : rows) {
        const QStringList f = r.trimmed().split(QLatin1Char('\t'));
        ASSERT_GE(f.size(), 2);
        if (f[0] == QLatin1String("2") || f[0] == QLatin1String("1"))
            EXPECT_TRUE(f[1].contains(QLatin1String(" - ("))) << r.toStdString();
        if (QStringList{"3", "4", "6", "9"}.contains(f[0])) {
            ASSERT_EQ(f.size(), 2 + 13) << r.toStdString();
            if (codeId.isEmpty())
                codeId = f[2 + 2];
        }
    }
    ASSERT_FALSE(codeId.isEmpty());

    const QString out = d.dir + QStringLiteral("/page");
    const QStringList count = run({QStringLiteral("diagram-page"), QStringLiteral("--time"), QStringLiteral("flowcharts"),
                                   d.tpj, codeId, out, QStringLiteral("S")},
                                  0, &timing);
    std::cout << "[ bench    ] flowchart page " << timing.trimmed().toStdString() << "\n";
    ASSERT_EQ(count.size(), 1);
    ASSERT_GE(count[0].toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/S_fc_0.gif")));
    const QStringList list = twtest::readText(out + QStringLiteral("/FlowChartList.lst")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(list.value(0), QDir(out).absoluteFilePath(QStringLiteral("FlowChart.html")));
    EXPECT_TRUE(twtest::readText(out + QStringLiteral("/FlowChart.html")).contains(QLatin1String("src=\"S_fc_0.gif\"")));
}

TEST(DiagramListTool, CallTreeListAndLegendPage)
{
    const Demo& d = demo();
    ASSERT_TRUE(d.ok) << d.log.toStdString();
    const QStringList rows = run({QStringLiteral("diagram-list"), QStringLiteral("calltrees"), d.tpj});
    ASSERT_FALSE(rows.isEmpty());
    QStringList keys;
    for (const QString& r : rows) {
        const QStringList f = r.trimmed().split(QLatin1Char('\t'));
        if (QStringList{"3", "4", "6", "9"}.contains(f[0])) {
            ASSERT_EQ(f.size(), 2 + 12) << r.toStdString();
            keys << f[2] + QLatin1Char('\t') + f[3] + QLatin1Char('\t') + f[4];
        }
    }
    // An object is listed once for its code id.
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());

    const QString tmp = d.dir + QStringLiteral("/Tmp");
    const QStringList path = run({QStringLiteral("legend-page"), QStringLiteral("--folder"), tmp,
                                  QStringLiteral("no_flowchart.html"), QStringLiteral("No flowchart"), QStringLiteral("5")});
    ASSERT_EQ(path.size(), 1);
    EXPECT_TRUE(twtest::readText(path[0]).contains(QLatin1String("arrowtop.png")));
    EXPECT_TRUE(QFileInfo::exists(tmp + QStringLiteral("/rbred.png")));
}
