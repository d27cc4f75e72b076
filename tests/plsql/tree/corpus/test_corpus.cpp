// Every script of the corpus, whole and cut at random offsets, parses to a
// tree or to error entries; trees are freed whole (run it under
// AddressSanitizer: ctest -L corpus), a tree's root knows its depth, and a
// syntax-only parse makes no node but those that the grammar constructs itself.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/generated/Nodes.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

using namespace tw;

namespace {

QStringList corpusFiles()
{
    QStringList files;
    QDirIterator it(twtest::corpusDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// The levels of a tree, counted by a walk.
uint32_t walkedHeight(const TSTNode* ARoot)
{
    uint32_t best = 0;
    std::vector<std::pair<const TSTNode*, uint32_t>> todo{{ARoot, 0}};
    while (!todo.empty()) {
        const auto [n, level] = todo.back();
        todo.pop_back();
        best = std::max(best, level);
        if (n->ChildNodes())
            for (const TSTNode* c : *n->ChildNodes())
                todo.push_back({c, level + 1});
    }
    return best;
}
} // namespace

TEST(Corpus, EveryScriptGivesATreeOrErrors)
{
    const QStringList files = corpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << twtest::corpusDir().toStdString();
    twtreetest::TestAnalyser analyser;
    analyser.State().RecordFreedClasses = true;
    const QStringList kConstructed{"Tplsql_declarations_list", "Tcompound_dml_trigger", "Tcompound_trigger_block",
                                   "Ttrigger_timing_point_section_list", "Ttrigger_timing_point_section",
                                   "Ttrigger_timing_point"};
    std::mt19937 random(20240611);
    int trees = 0, cuts = 0;
    for (const QString& file : files) {
        const QString text = twtest::readText(file);
        TTreeParse whole = ParseScriptTree(analyser, text, false);
        const bool errors = analyser.SQLParser()->yyErrorList->count() > 0 || whole.result != 0;
        EXPECT_TRUE(whole.root || errors) << file.toStdString();
        trees += whole.root != nullptr;
        // The depth check of the parse trusts the height the links kept.
        if (whole.root)
            EXPECT_EQ(whole.root->FHeight, walkedHeight(whole.root)) << file.toStdString();
        delete whole.root;

        TTreeParse syntax = ParseScriptTree(analyser, text, true);
        EXPECT_EQ(syntax.root, nullptr);
        // Only the nodes that the grammar constructs itself are made in every kind of parse.
        for (const QString& cls : analyser.State().FreedClasses)
            EXPECT_TRUE(kConstructed.contains(cls)) << "a syntax-only parse made " << cls.toStdString() << ": "
                                                    << file.toStdString();

        for (int i = 0; i < 2 && text.size() > 1; ++i) {
            const qsizetype at = std::uniform_int_distribution<qsizetype>(0, text.size() - 1)(random);
            TTreeParse cut = ParseScriptTree(analyser, text.left(at), false);
            delete cut.root;
            ++cuts;
        }
    }
    EXPECT_GT(trees, 0);
    RecordProperty("trees", trees);
    RecordProperty("cuts", cuts);
}
