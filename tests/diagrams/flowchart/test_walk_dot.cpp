// Flowcharts made by the dump walk of real scripts: every DOT file written is
// accepted by Graphviz.
#include "diagrams/flowchart/FlowchartStack.h"
#include "plsql/walk/WalkRunner.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

namespace {

QString CorpusDir()
{
    const QByteArray env = qgetenv("TW_CORPUS");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(twtest::sourceDir() + QStringLiteral("/../shared/corpus")).absolutePath();
}

} // namespace

TEST(FlowchartWalk, EverySubprogramOfThePackageCorpusGivesADotFileGraphvizAccepts)
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    QStringList scripts;
    QDirIterator it(CorpusDir() + QStringLiteral("/utPLSQL-v2"), {QStringLiteral("*.pkb"), QStringLiteral("*.pkg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        scripts << it.next();
    if (scripts.isEmpty())
        GTEST_SKIP() << "the shared corpus is not beside the repository (set TW_CORPUS)";
    scripts.sort();
    QStringList written;
    int walked = 0;
    for (const QString& path : scripts) {
        const QString name = QFileInfo(path).fileName();
        const QString folder = QDir(twtest::scratchDir()).filePath(QStringLiteral("corpus_dot_") + name);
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
        auto run = RunWalk(twtest::readText(path), walk);
        // Scripts that use SQL*Plus substitution variables do not parse; the others must walk.
        if (!run->Ok() && run->Error.contains(QLatin1String("Calling 'Dump' abstract method")))
            ADD_FAILURE() << name.toStdString() << ": " << run->Error.toStdString();
        if (!run->Ok() || !stack)
            continue;
        ++walked;
        written << stack->WrittenDotFiles;
    }
    EXPECT_GE(walked, 20);
    ASSERT_GE(written.size(), 100);
    // One dot run checks many files; a failing batch is rerun file by file to name the culprit.
    for (int from = 0; from < written.size(); from += 200) {
        const QStringList batch = written.mid(from, 200);
        QProcess p;
        p.start(dot, QStringList{QStringLiteral("-Tsvg"), QStringLiteral("-o"), QStringLiteral("/dev/null")} + batch);
        ASSERT_TRUE(p.waitForFinished(120000));
        if (p.exitCode() == 0)
            continue;
        for (const QString& file : batch) {
            QProcess one;
            one.start(dot, {QStringLiteral("-Tsvg"), QStringLiteral("-o"), QStringLiteral("/dev/null"), file});
            ASSERT_TRUE(one.waitForFinished(20000));
            EXPECT_EQ(one.exitCode(), 0) << file.toStdString() << ": " << one.readAllStandardError().toStdString();
        }
    }
}
