// Flowcharts made by the dump walk of real scripts: every DOT file written is
// accepted by Graphviz.
#include "diagrams/flowchart/FlowchartRestyle.h"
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

namespace {


// Walks the script with flowcharts on, into a fresh folder of its own.
struct FlowchartWalk {
    std::unique_ptr<TWalkRun> run;
    QStringList dotFiles;
};

FlowchartWalk WalkWithFlowcharts(const QString& name, const QString& text)
{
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
    FlowchartWalk r;
    r.run = RunWalk(text, walk);
    if (stack)
        r.dotFiles = stack->WrittenDotFiles;
    return r;
}

// One dot run checks many files; a failing batch is rerun file by file to name the culprit.
void ExpectGraphvizAccepts(const QString& dot, const QStringList& files)
{
    for (int from = 0; from < files.size(); from += 200) {
        const QStringList batch = files.mid(from, 200);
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

} // namespace

TEST(FlowchartWalk, ScriptsGiveDotFilesThatGraphvizAccepts)
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    for (const QString name : {QStringLiteral("control_blocks.sql"), QStringLiteral("ut_pipe.pkb"),
                               QStringLiteral("ut_outcome.pkb")}) {
        const FlowchartWalk w = WalkWithFlowcharts(
            name, twtest::readText(twtest::fixture(QStringLiteral("diagrams/flowchart/fixtures/") + name)));
        ASSERT_TRUE(w.run->Ok()) << name.toStdString() << ": " << w.run->Error.toStdString();
        EXPECT_FALSE(w.dotFiles.isEmpty()) << name.toStdString();
        ExpectGraphvizAccepts(dot, w.dotFiles);
    }
}

TEST(FlowchartWalk, EverySubprogramOfThePackageCorpusGivesADotFileGraphvizAccepts)
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    QStringList scripts;
    QDirIterator it(twtest::corpusDir() + QStringLiteral("/utPLSQL-v2"), {QStringLiteral("*.pkb"), QStringLiteral("*.pkg")},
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
        const FlowchartWalk w = WalkWithFlowcharts(QStringLiteral("corpus_") + name, twtest::readText(path));
        // Scripts that use SQL*Plus substitution variables do not parse; the others must walk.
        if (!w.run->Ok() && w.run->Error.contains(QLatin1String("Calling 'Dump' abstract method")))
            ADD_FAILURE() << name.toStdString() << ": " << w.run->Error.toStdString();
        if (!w.run->Ok())
            continue;
        ++walked;
        written << w.dotFiles;
    }
    EXPECT_GE(walked, 20);
    ASSERT_GE(written.size(), 100);
    ExpectGraphvizAccepts(dot, written);
}

// Backslashes and quotes of the code are label text: a literal holding \\" or
// ending in a backslash must not end the DOT string early.
TEST(FlowchartWalk, LabelsWithBackslashesAndQuotesAreAcceptedByGraphviz)
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    const FlowchartWalk w = WalkWithFlowcharts(QStringLiteral("backslashes"), QStringLiteral(
        "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n"
        "  v := 'a\\\\\"b';\n"
        "  w := 'ends in \\';\n"
        "  IF x = '\\\"' THEN\n    y := '\\n\\l|{x}';\n  END IF;\n"
        "END;\n/\n"));
    ASSERT_TRUE(w.run->Ok()) << w.run->Error.toStdString();
    ASSERT_FALSE(w.dotFiles.isEmpty());
    ExpectGraphvizAccepts(dot, w.dotFiles);
    // Restyled for display (shortened labels with tooltips), each mode.
    QStringList restyled;
    for (const QString& f : w.dotFiles)
        for (int abbr : {0, 1, 2}) {
            const QString out = RestyleFlowchartDot(f, 0, abbr, false, false);
            ASSERT_NE(out, f);
            restyled << out;
        }
    ExpectGraphvizAccepts(dot, restyled);
    for (const QString& f : restyled)
        QFile::remove(f);
}

// Every corpus script with a backslash in it: the scripts that broke the labels.
TEST(FlowchartWalk, CorpusScriptsWithBackslashesGiveDotFilesGraphvizAccepts)
{
    const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
    if (dot.isEmpty())
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    static const QStringList kScripts = {"*.sql", "*.pks", "*.pkb", "*.pkg", "*.pck", "*.prc", "*.fnc", "*.trg",
                                         "*.typ", "*.tps", "*.tpb"};
    QDirIterator it(twtest::corpusDir(), kScripts, QDir::Files, QDirIterator::Subdirectories);
    QStringList written;
    int walked = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = twtest::readText(path);
        if (!text.contains(QLatin1Char('\\')) || text.size() > 400000)
            continue;
        const FlowchartWalk w = WalkWithFlowcharts(QStringLiteral("bs_%1").arg(walked), text);
        ++walked;
        if (w.run->Ok())
            written << w.dotFiles;
    }
    if (walked == 0)
        GTEST_SKIP() << "the shared corpus is not beside the repository (set TW_CORPUS)";
    ASSERT_GE(written.size(), 10);
    ExpectGraphvizAccepts(dot, written);
}
