// Flowcharts made by the dump walk of real scripts: every DOT file written is
// accepted by Graphviz.
#include "diagrams/flowchart/FlowchartStack.h"
#include "plsql/walk/WalkRunner.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tw;

TEST(FlowchartWalk, ScriptsGiveDotFilesThatGraphvizAccepts)
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    const QStringList scripts = {QStringLiteral("control_blocks.sql"), QStringLiteral("ut_pipe.pkb"),
                                 QStringLiteral("ut_outcome.pkb")};
    for (const QString& name : scripts) {
        const QString folder = QDir(twtest::scratchDir()).filePath(QStringLiteral("dot_") + name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        TWalkOptions walk;
        walk.Options.FLOW_DoMake = true;
        walk.ScriptName = name;
        TFlowchartCollectionStack* stack = nullptr;
        walk.MakeFlowchartBuilder = [&]() -> TCCollectionStack* {
            stack = new TFlowchartCollectionStack;
            stack->OptionRec = walk.Options;
            stack->ScriptName = name;
            stack->FlowchartFolder = folder;
            return stack;
        };
        auto run = RunWalk(twtest::readText(twtest::fixture(QStringLiteral("diagrams/flowchart/fixtures/") + name)),
                           walk);
        ASSERT_TRUE(run->Ok()) << name.toStdString() << ": " << run->Error.toStdString();
        ASSERT_NE(stack, nullptr);
        EXPECT_FALSE(stack->WrittenDotFiles.isEmpty()) << name.toStdString();
        for (const QString& file : stack->WrittenDotFiles) {
            QProcess p;
            p.start(dot, {QStringLiteral("-Tsvg"), QStringLiteral("-o"), QStringLiteral("/dev/null"), file});
            ASSERT_TRUE(p.waitForFinished(20000)) << file.toStdString();
            EXPECT_EQ(p.exitCode(), 0) << file.toStdString() << ": " << p.readAllStandardError().toStdString();
        }
    }
}
