// twtool tree: parses a script into its tree and prints the outline, one node a
// line, indented by depth, with the fields that tell the grammar alternative.
#include "tools/twtool/twtool.h"

#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/generated/Nodes.h"

namespace {

class OutlineAnalyser : public tw::TCustomSQLAnalyser {
public:
    tw::TCustomCodeReviewEngine* ReadCodeReviewEngine() override { return nullptr; }
    void PerformPostprocessing() override {}
};

int cmdTree(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool syntaxOnly = twtool::takeFlag(args, QStringLiteral("--syntax-only"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool tree [--syntax-only] FILE\n";
        return 2;
    }
    const QString text = twtool::readInput(args.first());
    OutlineAnalyser analyser;
    tw::TTreeParse r = tw::ParseScriptTree(analyser, text, syntaxOnly);
    for (const QString& line : tw::TreeOutline(r.root))
        twtool::out() << line << "\n";
    if (!r.root)
        twtool::out() << "(no tree)\n";
    const int errors = analyser.SQLParser()->yyErrorList->count();
    if (errors || r.result != 0)
        twtool::out() << "result=" << r.result << " errors=" << errors << "\n";
    delete r.root;
    return 0;
}

} // namespace

TW_COMMAND("tree", "[--syntax-only] FILE   parse a script and print its tree outline", cmdTree);
