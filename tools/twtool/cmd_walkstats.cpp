// twtool stats|refs: one dump walk over a script with recording receivers, and
// what the walk handed them: statistics entries, call-graph and table-reference
// rows. twtool findings: the review of the script analysis with its rule set.
#include "tools/twtool/twtool.h"

#include "analysis/ScriptAnalyzer.h"
#include "review/rules/CustomRules.h"

#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/WalkRunner.h"

namespace {

struct Recorded {
    tw::TRecordingDoubles doubles;
    std::unique_ptr<tw::TStatisticsFormatterServices> services;
    std::unique_ptr<tw::TWalkRun> run;
};

bool walk(const QStringList& argsIn, const char* name, Recorded& r)
{
    QStringList args = argsIn;
    tw::TWalkOptions o;
    if (!twtool::takeOptionAssignments(args, o.Options, QString::fromLatin1(name)))
        return false;
    const bool noAnalysis = twtool::takeFlag(args, QStringLiteral("--no-analysis"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool " << name << " [--option Name=Value]... [--no-analysis] FILE|-\n";
        return false;
    }
    o.Options.ApplyIndentSteps();
    o.Options.RebuildCaseDictionaries();
    o.ScriptName = args.first();
    o.AnalysisEnabled = !noAnalysis;
    r.services = std::make_unique<tw::TStatisticsFormatterServices>(&r.doubles.Statistics);
    o.Services = r.services.get();
    o.ReviewEngine = &r.doubles.Engine;
    tw::TRecordingDoubles* d = &r.doubles;
    o.BeforeDump = [d](tw::Tcompilation* root) {
        if (tw::TCustomSQLAnalyser* a = root->Analyser())
            d->Attach(*a);
    };
    r.run = tw::RunWalk(twtool::readInput(args.first()), o);
    return true;
}

// The walk's error after what it recorded; exit code 1.
int finish(const tw::TWalkRun& run)
{
    if (run.Ok())
        return 0;
    twtool::err() << "error: " << run.Error << "\n";
    return 1;
}

QString pos(int line, int col)
{
    return QStringLiteral("%1:%2").arg(line).arg(col);
}

int cmdStats(const QStringList& args)
{
    Recorded r;
    if (!walk(args, "stats", r))
        return 2;
    for (const auto& e : r.doubles.Statistics.Stats) {
        if (e->F_ClusterID == tw::wcGraphCalls)
            continue;
        twtool::out() << "cluster " << e->F_ClusterID << " group " << e->F_GroupID << " at "
                      << pos(e->F_line_no, e->F_pos) << " name=" << e->F_obj_name << " text=" << e->F_descr
                      << " num=" << e->F_NumInfo1;
        if (!e->F_obj_type.isEmpty())
            twtool::out() << " type=" << e->F_obj_type << " parent=" << e->F_ParentObjectName << " root="
                          << e->F_RootObjectName << " end=" << pos(e->F_line_no2, e->F_pos2)
                          << " halstead=" << e->F_Aux_n1 << "," << e->F_Aux_n2 << "," << e->F_Aux_NN1 << ","
                          << e->F_Aux_NN2 << " decisions=" << e->F_AuxCount2;
        twtool::out() << "\n";
    }
    for (auto it = r.doubles.Statistics.Totals.cbegin(); it != r.doubles.Statistics.Totals.cend(); ++it)
        if (it.key().first != tw::wcGraphCalls)
            twtool::out() << "total " << it.key().first << "/" << it.key().second << " = " << it.value() << "\n";
    return finish(*r.run);
}

int cmdRefs(const QStringList& args)
{
    Recorded r;
    if (!walk(args, "refs", r))
        return 2;
    const auto& rows = r.doubles.Database.Rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const tw::TCallTreeDBRec& row = rows[i];
        twtool::out() << "#" << r.doubles.Database.Ids[i] << " " << (row.Flag < 0 ? "call" : "table")
                      << " flag=" << row.Flag << " at " << pos(row.TokenLine, row.TokenColumn) << " "
                      << row.Package1 << " | " << row.NodeLabel1 << " -> " << row.Package2 << " | " << row.NodeLabel2
                      << " (" << row.NodeLabel1_Display << " -> " << row.NodeLabel2_Display << ")";
        if (row.Flag < 0)
            twtool::out() << " args=" << row.ParameterCount << " [" << row.ParameterTypes << "]";
        twtool::out() << "\n";
    }
    for (const auto* e : r.doubles.Statistics.Entries(tw::wcBuiltInPkgs))
        twtool::out() << "builtin package " << e->F_obj_name << " at " << pos(e->F_line_no, e->F_pos) << "\n";
    for (const auto* e : r.doubles.Statistics.Entries(tw::wcBuiltInProcs))
        twtool::out() << "builtin function " << e->F_obj_name << " at " << pos(e->F_line_no, e->F_pos) << "\n";
    return finish(*r.run);
}

// The findings the analysis stores for a script: the script analyser with its
// rule set (the built-in rules with the user's rule file), formatting on as in
// a project analysis (lines of the working copy) or off (the script's lines).
int cmdFindings(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TScriptAnalyzer a;
    if (!twtool::takeOptionAssignments(args, a.Options, QStringLiteral("findings")))
        return 2;
    const bool noFormat = twtool::takeFlag(args, QStringLiteral("--no-format"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool findings [--option Name=Value]... [--no-format] FILE|-\n";
        return 2;
    }
    a.Options.ApplyIndentSteps();
    a.Options.RebuildCaseDictionaries();
    a.FormattingEnabled = !noFormat;
    a.AnalysisEnabled = true;
    a.UnsupportedStatementsCheckActive = true;
    // Quoted, as the project analysis names its scripts (the file-extension rule reads it).
    if (args.first() != QLatin1String("-"))
        a.AnalyzerScriptName = u'"' + args.first() + u'"';
    a.Prepare();
    rtl::StringList lines;
    lines.setText(twtool::readInput(args.first()));
    if (!a.AnalyzeCode(lines)) {
        QStringList errors = a.SyntaxErrors();
        if (!a.LastError().isEmpty())
            errors << a.LastError();
        twtool::err() << "error: " << (errors.isEmpty() ? QStringLiteral("the analysis failed") : errors.join(u'\n'))
                      << "\n";
        return 1;
    }
    const tw::TAnalysisScriptAlerts& alerts = a.Engine().Alerts();
    for (int i = 0; i < alerts.ItemCount(); ++i) {
        const tw::TCRAlert* f = alerts.Item(i);
        twtool::out() << f->RuleGUID << " at " << pos(f->FinalLineNo(), f->CharPos) << " token=" << f->Token;
        if (f->MinLimitIsSet())
            twtool::out() << " min=" << f->MinLimit();
        if (f->MaxLimitIsSet())
            twtool::out() << " max=" << f->MaxLimit();
        if (f->Suppressed)
            twtool::out() << " (suppressed)";
        if (const tw::TCRCustomRuleDefinition* r = a.Engine().Rules() ? a.Engine().Rules()->FindByGUIDText(f->RuleGUID)
                                                                       : nullptr)
            twtool::out() << " severity=" << r->Severity() << " \"" << r->Title() << "\"";
        twtool::out() << "\n";
    }
    return 0;
}

} // namespace

TW_COMMAND("stats", "[--option Name=Value]... [--no-analysis] FILE   statistics entries the walk of a script records",
           cmdStats);
TW_COMMAND("refs", "[--option Name=Value]... [--no-analysis] FILE   call-graph, table and built-in references of a script",
           cmdRefs);
TW_COMMAND("findings", "[--option Name=Value]... [--no-format] FILE   the review findings the analysis stores for a script",
           cmdFindings);
