// twtool format|xml|pseudo|flow: one dump walk over a script (parse with the
// default profile, or with --option Name=Value changes, then the main dump)
// and what it produced: the formatted text, the XML form, the pseudocode, the
// flowchart calls. "--##" comments are pseudo-comments with --pseudocode-comments
// (always for pseudo), as the analysis has them with its pseudocode setting on.
#include "tools/twtool/twtool.h"

#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"
#include "analysis/ScriptAnalyzer.h"
#include "platform/files/TextFiles.h"

namespace {

struct WalkArgs {
    QString file;
    tw::TWalkOptions options;
};

bool parseArgs(const QStringList& argsIn, const char* name, WalkArgs& w)
{
    QStringList args = argsIn;
    w.options.RecognizePseudocode = twtool::takeFlag(args, QStringLiteral("--pseudocode-comments"));
    if (!twtool::takeOptionAssignments(args, w.options.Options, QString::fromLatin1(name)))
        return false;
    w.options.Options.ApplyIndentSteps();
    w.options.Options.RebuildCaseDictionaries();
    if (args.size() != 1) {
        twtool::err() << "usage: twtool " << name << " [--pseudocode-comments] [--option Name=Value]... FILE|-\n";
        return false;
    }
    w.file = args.first();
    w.options.ScriptName = w.file;
    return true;
}

// The walk's error on standard error; exit code 1.
int finish(const tw::TWalkRun& run)
{
    if (run.Ok())
        return 0;
    twtool::err() << "error: " << run.Error << "\n";
    return 1;
}

// What the analysis writes as the script's working copy: the same analyser
// with formatting on (comments merged, blank lines limited, the header line),
// in the source's line breaks.
int cmdFormat(const QStringList& args)
{
    WalkArgs w;
    if (!parseArgs(args, "format", w))
        return 2;
    const QString text = twtool::readInput(w.file);
    tw::TScriptAnalyzer a;
    a.FormattingEnabled = true;
    a.AnalysisEnabled = true;
    a.UnsupportedStatementsCheckActive = true;
    a.RecognizePseudocode = w.options.RecognizePseudocode;
    a.Options = w.options.Options;
    rtl::StringList lines;
    lines.setText(text);
    if (!a.AnalyzeCode(lines)) {
        QStringList errors = a.SyntaxErrors();
        if (!a.LastError().isEmpty())
            errors << a.LastError();
        twtool::err() << "error: " << (errors.isEmpty() ? QStringLiteral("the analysis failed") : errors.join(u'\n'))
                      << "\n";
        return 1;
    }
    const QString br = tw::LineBreakOf(text);
    for (int i = 0; i < a.Output().count(); ++i)
        twtool::out() << a.Output()[i] << br;
    return 0;
}

int cmdXml(const QStringList& args)
{
    WalkArgs w;
    if (!parseArgs(args, "xml", w))
        return 2;
    auto run = tw::RunWalk(twtool::readInput(w.file), w.options);
    // What the walk reached, also when it stopped early.
    if (run->XmlDoc())
        twtool::out() << run->XmlText();
    return finish(*run);
}

int cmdPseudo(const QStringList& args)
{
    WalkArgs w;
    if (!parseArgs(args, "pseudo", w))
        return 2;
    w.options.Pseudocode = true;
    auto run = tw::RunWalk(twtool::readInput(w.file), w.options);
    if (!run->Ok())
        return finish(*run);
    for (int i = 0; i < run->Pseudocode.count(); ++i)
        twtool::out() << run->Pseudocode[i] << "\n";
    for (const auto& e : run->Structure.Entries)
        twtool::out() << "structure line=" << e->Pos.y << " pos=" << e->Pos.x << " pseudocode_line=" << e->F_NumInfo1
                      << "\n";
    if (!run->PseudocodeError.isEmpty()) {
        twtool::err() << "error: " << run->PseudocodeError << "\n";
        return 1;
    }
    return 0;
}

int cmdFlow(const QStringList& args)
{
    WalkArgs w;
    if (!parseArgs(args, "flow", w))
        return 2;
    tw::TRecordingFlowchartStack* recorder = nullptr;
    w.options.MakeFlowchartBuilder = [&recorder]() -> tw::TCCollectionStack* {
        recorder = new tw::TRecordingFlowchartStack;
        return recorder;
    };
    auto run = tw::RunWalk(twtool::readInput(w.file), w.options);
    if (recorder)
        for (const QString& line : recorder->Log)
            twtool::out() << line << "\n";
    return finish(*run);
}

} // namespace

TW_COMMAND("format", "[--pseudocode-comments] [--option Name=Value]... FILE   the formatted text of a script", cmdFormat);
TW_COMMAND("xml", "[--pseudocode-comments] [--option Name=Value]... FILE   the XML form of a script's tree", cmdXml);
TW_COMMAND("pseudo", "[--option Name=Value]... FILE   the pseudocode of a script and its structure entries", cmdPseudo);
TW_COMMAND("flow", "[--pseudocode-comments] [--option Name=Value]... FILE   the flowchart calls the walk of a script makes", cmdFlow);
