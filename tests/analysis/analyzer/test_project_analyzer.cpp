// A project of real scripts analysed end to end: statuses, stored rows,
// working copies, the run's log and the error rows of failing scripts.
#include "AnalyzerTestSupport.h"
#include "analysis/ProjectAnalyzer.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/ItemStatus.h"
#include "project/model/ScriptVersions.h"
#include "project/model/ScriptVersionsView.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tw;

namespace {

int count(TAnalysisDatabase& db, const QString& sql)
{
    TASQLite3Query q(db._DB, sql);
    q.Open();
    const int n = q.Eof() ? 0 : int(q.FieldInt(0));
    q.Close();
    return n;
}

struct ProjectRun {
    atest::ProjectServices services;
    std::unique_ptr<TMySQLTree> tree;
    TProjectAnalyzer analyzer;
    QStringList log;
    QMap<QString, TProjectTreeItem*> items;

    explicit ProjectRun(const QStringList& AFixtures)
    {
        tree = atest::newProject(atest::newDir() + "/run.tpj");
        if (!tree)
            return;
        for (const QString& f : AFixtures)
            items[f] = atest::addScript(*tree, f, atest::fixturePath(f));
        analyzer.AnalysisDatabase = tree->AnalysisDatabase();
        analyzer.ProjectTree = tree->TreeView();
        analyzer.DebugLog = [this](TLogLevel, const QString& t) { log << t; };
        analyzer.PreprocOffAction = poaSkip;
        analyzer.ScriptAnalyzer().Commentator().DateTimeText = [] { return QStringLiteral("NOW"); };
    }
    ~ProjectRun()
    {
        if (tree)
            tree->CloseProject();
    }
    TSQLItemStatus status(const QString& f) const { return GetItemCodeStatus(items.value(f)); }
    int codeId(const QString& f) const { return items.value(f)->Data()->CodeID(); }
};

} // namespace

TEST(ProjectAnalyzer, ScriptsOfAProject)
{
    ProjectRun r({"str_same.pks", "str_same.pkb", "ut_calc_secs_between.pkb", "login_sample.sql", "syntax_error.sql",
           "directives.sql", "table_and_procedure.sql"});
    ASSERT_TRUE(r.tree);
    r.analyzer.Analyze();
    TAnalysisDatabase& db = *r.tree->AnalysisDatabase();

    for (const char* f : {"str_same.pks", "str_same.pkb", "ut_calc_secs_between.pkb", "table_and_procedure.sql"}) {
        SCOPED_TRACE(f);
        const TSQLItemStatus s = r.status(f);
        EXPECT_TRUE(s == isOK || s == isWarning) << CodeStatusText(s).toStdString() << "\n"
                                                 << r.log.join("\n").toStdString();
        const QString id = QString::number(r.codeId(f));
        EXPECT_GT(count(db, "SELECT COUNT(*) FROM CATotals2 WHERE CodeID = " + id), 0);
        EXPECT_GT(count(db, "SELECT COUNT(*) FROM CAMetrics WHERE CodeID = " + id), 0);
        // The working copy holds the formatted text with its header line.
        const TSQLItem* item = r.items.value(f)->Data();
        QFile copy(item->GetFileFullName() + ".tmp");
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(copy.readAll()).trimmed();
        EXPECT_TRUE(text.startsWith("/*  Formatted on NOW (Tarnwell ver. ")) << text.left(200).toStdString();
        EXPECT_EQ(item->AnalyzedByParserVersion(), "1.5.551");
    }
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM CAItems2"), 0);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM CR_Alerts"), 0);
    // The table statement is back in the formatted text.
    QFile tp(r.items.value("table_and_procedure.sql")->Data()->GetFileFullName() + ".tmp");
    ASSERT_TRUE(tp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(tp.readAll()).contains("CREATE TABLE audit_log (id NUMBER, note VARCHAR2(100));"));

    EXPECT_EQ(r.status("login_sample.sql"), isSkipped);
    EXPECT_EQ(r.status("syntax_error.sql"), isError);
    {
        TASQLite3Query q(db._DB, "SELECT S1, S6 FROM CAErrors WHERE CodeID = :C ORDER BY ELINE");
        q.ParamInt("C", r.codeId("syntax_error.sql"));
        q.Open();
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldText(0), "  0001");
        EXPECT_TRUE(q.FieldText(1).contains(",  ")) << q.FieldText(1).toStdString();
    }
    EXPECT_EQ(r.status("directives.sql"), isPreprocessorError);
    {
        TASQLite3Query q(db._DB, "SELECT S1, S2 FROM CAErrors WHERE CodeID = :C");
        q.ParamInt("C", r.codeId("directives.sql"));
        q.Open();
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldText(0), "  0001");
        EXPECT_TRUE(q.FieldText(1).startsWith("Script contains preprocessor directives or substitution variables but "
                                              "preprocessor is switched off (preprocessor error)"));
    }

    const QString log = r.log.join("\n");
    EXPECT_TRUE(log.contains("Analysing script: ")) << log.toStdString();
    EXPECT_TRUE(log.contains("DONE; Status = OK; Elapsed time: 0:00:")) << log.toStdString();
    EXPECT_TRUE(log.contains("DONE; Status = Skipped;"));
    EXPECT_TRUE(log.contains("Project analysis started"));
    EXPECT_EQ(r.analyzer.AnalyzedScriptCount(), 7);
    // The code metrics of the last script snapshot stay with the run.
    EXPECT_GT(r.analyzer.CodeMetrics().LOC, 0);
}

// With pseudocode on, the analysis stores which working-copy line each
// pseudocode line belongs to.
TEST(ProjectAnalyzer, PseudocodeLinksAreStored)
{
    for (const bool formatting : {true, false}) {
        SCOPED_TRACE(formatting ? "formatted" : "not formatted");
        ProjectRun r({"pseudocode.sql"});
        ASSERT_TRUE(r.tree);
        r.analyzer.GeneratePseudocode = true;
        r.analyzer.FormattingEnabled = formatting;
        r.analyzer.Analyze();
        ASSERT_TRUE(r.status("pseudocode.sql") == isOK || r.status("pseudocode.sql") == isWarning)
            << r.log.join("\n").toStdString();
        TSQLItem* item = r.items.value("pseudocode.sql")->Data();
        QFile copyFile(formatting ? item->GetFileFullName() + ".tmp" : atest::fixturePath("pseudocode.sql"));
        QFile psFile(item->GetPseudocodeFileFullName() + ".tmp");
        ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
        ASSERT_TRUE(psFile.open(QIODevice::ReadOnly));
        const QStringList copy = QString::fromUtf8(copyFile.readAll()).split(QRegularExpression("\r?\n"));
        const QStringList ps = QString::fromUtf8(psFile.readAll()).split(QRegularExpression("\r?\n"));

        TAnalysisDatabase& db = *r.tree->AnalysisDatabase();
        TASQLite3Query q(db._DB, "SELECT SRC_LINE, PSEUDO_LINE FROM PseudoLineLinks WHERE CODEID = :C ORDER BY PSEUDO_LINE");
        q.ParamInt("C", r.codeId("pseudocode.sql"));
        QStringList pairs;
        for (q.Open(); !q.Eof(); q.Next()) {
            const int src = int(q.FieldInt(0)), pseudo = int(q.FieldInt(1));
            ASSERT_TRUE(src >= 0 && src < copy.size() && pseudo >= 0 && pseudo < ps.size()) << src << " " << pseudo;
            pairs << ps[pseudo].trimmed() + " = " + copy[src].trimmed();
        }
        // The IF and its END IF lead to their own lines of the code.
        EXPECT_TRUE(pairs.contains("IF p_qty > 10 = IF p_qty > 10")) << pairs.join("\n").toStdString();
        EXPECT_TRUE(pairs.contains("END IF; = END IF;")) << pairs.join("\n").toStdString();
    }
}

TEST(ProjectAnalyzer, ErrorScriptsOfThisParserVersionAreNotParsedAgain)
{
    ProjectRun r({"syntax_error.sql"});
    ASSERT_TRUE(r.tree);
    r.analyzer.Analyze();
    ASSERT_EQ(r.status("syntax_error.sql"), isError);
    int started = 0;
    r.analyzer.ScriptAnalyzer().OnBeforeDump = [&](TScriptAnalyzer*) { ++started; };
    r.analyzer.ScriptAnalyzer().OnStatement = [&](TScriptAnalyzer*, TScriptAnalyzer::TStatementPhase) {
        ++started;
    };
    r.log.clear();
    r.analyzer.Analyze();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(r.status("syntax_error.sql"), isError);
    EXPECT_TRUE(r.log.join("\n").contains("DONE; Status = Error;"));
    r.analyzer.AlwaysAnalyzeErrorScripts = true;
    r.analyzer.Analyze();
    EXPECT_GT(started, 0);
}

TEST(ProjectAnalyzer, PreprocessorDecisions)
{
    struct Case {
        const char* name;
        TPreprocOffAction action;
        bool switchOn;
        TSQLItemStatus expected;
        bool stopsTheRun;
    } cases[] = {
        {"preprocessor on", poaSkip, true, isOK, false},
        {"skip", poaSkip, false, isPreprocessorError, false},
        {"enable and continue", poaEnableAndContinue, false, isOK, false},
        {"abort", poaAbort, false, isPreprocessorError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectRun r({"directives.sql", "str_same.pks"});
        ASSERT_TRUE(r.tree);
        r.analyzer.PreprocOffAction = c.action;
        r.analyzer.PreprocessorSwitch = c.switchOn;
        r.analyzer.Analyze();
        const TSQLItemStatus s = r.status("directives.sql");
        EXPECT_TRUE(s == c.expected || (c.expected == isOK && s == isWarning)) << CodeStatusText(s).toStdString();
        // An abort stops the run before the next script.
        EXPECT_EQ(GetItemCodeStatus(r.items.value("str_same.pks")) == isNew, c.stopsTheRun);
    }
}

TEST(ProjectAnalyzer, PreprocessedTextBecomesAVersion)
{
    ProjectRun r({"directives.sql"});
    ASSERT_TRUE(r.tree);
    r.analyzer.PreprocessorSwitch = true;
    r.analyzer.Analyze();
    TSQLItem& item = *r.items.value("directives.sql")->Data();
    ASSERT_EQ(item.VersionHolder().VersionCount(), 2);
    EXPECT_EQ(item.VersionHolder().ActualVersionComments(), "Preprocessed code");
    // A version added while an older one is actual names its source.
    item.VersionHolder().SetActualVersionNo(1);
    item.SetVerInfo(viNotLastActual);
    EXPECT_EQ(AddScriptVersion(r.tree->AnalysisDatabase(), item, "Code before autofix", QString()), 3);
    EXPECT_EQ(item.VersionHolder().ActualVersionComments(), "Code before autofix (Created from version #1)");
    EXPECT_EQ(item.LoadTextFromFile(3), item.LoadTextFromFile(1));
}

TEST(ProjectAnalyzer, FormsTriggerNamesAndModuleMetrics)
{
    atest::ProjectServices services;
    auto t = atest::newProject(atest::newDir() + "/forms.tpj");
    ASSERT_TRUE(t);
    auto add = [&](TProjectTreeItem* parent, const QString& caption, TSQLItemType type) {
        TProjectTreeItem* n = parent->AddChild(caption);
        auto* it = new TSQLItem(n, t.get(), type);
        TMySQLTree::UpdateProjectTreeItemDisplay(n);
        it->UpdateItemInProjectDB();
        return n;
    };
    TProjectTreeItem* form = add(t->TreeView()->Top(0), "ORDERS.fmb", itOFForm);
    TProjectTreeItem* block = add(add(form, "Blocks", itOFBlocksFolder), "BLOCK1", itOFBlock);
    TProjectTreeItem* trig = add(add(block, "Triggers", itOFTriggersFolder), "WHEN-NEW-ITEM-INSTANCE", itOFTrigger);
    trig->Data()->ImportText(atest::fixturePath("str_same.pks").replace("str_same.pks", "trigger_body.sql"), true);
    trig->Selected = true;

    TProjectAnalyzer pa;
    pa.AnalysisDatabase = t->AnalysisDatabase();
    pa.ProjectTree = t->TreeView();
    QStringList names;
    pa.ScriptAnalyzer().OnBeforeDump = [&](TScriptAnalyzer* a) {
        names << a->AnalyzerScriptName << a->AnalyzerGroupObjectNameOverride << a->AnalyzerGroupObjectTypeOverride
              << a->AnalyzerGroupObjectName << a->AnalyzerGroupObjectType;
    };
    pa.Analyze();
    EXPECT_EQ(names, (QStringList{"\"block1->orders->WHEN-NEW-ITEM-INSTANCE\"", "ORDERS->BLOCK1->WHEN-NEW-ITEM-INSTANCE",
                                  "FORM BLOCK", "\"ORDERS\"", "FORM"}));
    // The module gets the summed metrics of its scripts.
    EXPECT_EQ(GetItemCodeStatus(trig), isOK);
    EXPECT_GT(count(*t->AnalysisDatabase(),
                    "SELECT COUNT(*) FROM CAMetrics WHERE CodeID = " + QString::number(trig->Data()->CodeID())),
              0);
    EXPECT_EQ(t->AnalysisDatabase()->MakeChildCodeIdList(QString::number(form->Data()->CodeID())).isEmpty(), false);
    EXPECT_EQ(count(*t->AnalysisDatabase(),
                    "SELECT COUNT(*) FROM CAMetrics_Aggr WHERE CodeID = " + QString::number(form->Data()->CodeID())),
              1);
    t->CloseProject();
}

TEST(ProjectAnalyzer, BreakStopsTheRunAndTheProjectLevelStepsStillRun)
{
    // The body holds statements, so the break comes in its first parse.
    ProjectRun r({"str_same.pkb", "str_same.pks"});
    ASSERT_TRUE(r.tree);
    QList<TProjectAnalyzer::TProgressEventStatus> events;
    r.analyzer.OnProgress = [&](TProjectAnalyzer*, TProjectTreeItem*, TProjectAnalyzer::TProgressEventStatus s,
                                const QString&) { events << s; };
    r.analyzer.ScriptAnalyzer().OnStatement = [&](TScriptAnalyzer*, TScriptAnalyzer::TStatementPhase) {
        r.analyzer.BreakAnalysis();
    };
    r.analyzer.Analyze();
    EXPECT_EQ(r.analyzer.State(), TProjectAnalyzer::asBroken);
    EXPECT_EQ(r.status("str_same.pkb"), isNew);  // the old status stays
    EXPECT_EQ(r.status("str_same.pks"), isNew);  // never visited
    EXPECT_EQ(events.count(TProjectAnalyzer::esScriptAnalysisStarted), 1);
    EXPECT_EQ(events.count(TProjectAnalyzer::esScriptAnalysisAborted), 1);
    EXPECT_EQ(events.count(TProjectAnalyzer::esProjectLevelAnalysisFinished), 1);
    const QString log = r.log.join("\n");
    EXPECT_TRUE(log.contains("Project analysis has been terminated"));
    EXPECT_TRUE(log.endsWith("DONE")) << log.right(200).toStdString();
    TASQLite3Query q(r.tree->AnalysisDatabase()->_DB, "SELECT S2 FROM CAErrors WHERE CodeID = :C ORDER BY ELINE DESC");
    q.ParamInt("C", r.codeId("str_same.pkb"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldText(0), "Aborted");
}

TEST(ProjectAnalyzer, AFailingScriptCostsNoOtherScript)
{
    const QStringList files{"str_same.pks", "str_same.pkb", "ut_calc_secs_between.pkb", "table_and_procedure.sql",
                            "trigger_body.sql"};
    ProjectRun r(files);
    ASSERT_TRUE(r.tree);
    TAnalysisDatabase& db = *r.tree->AnalysisDatabase();
    const int failing = r.codeId("ut_calc_secs_between.pkb");
    // The failure comes after the script's old rows were cleaned: those come back.
    r.analyzer.Analyze();
    ASSERT_GT(count(db, "SELECT COUNT(*) FROM CAMetrics WHERE CodeID = " + QString::number(failing)), 0);
    const int oldRows = count(db, "SELECT COUNT(*) FROM CAMetrics WHERE CodeID = " + QString::number(failing));
    for (const char* what : {"std", "rtl"}) {
        SCOPED_TRACE(what);
        r.analyzer.ScriptAnalyzer().OnBeforeDump = [&](TScriptAnalyzer* s) {
            if (s->CodeId() != failing)
                return;
            if (QLatin1String(what) == QLatin1String("std"))
                throw std::runtime_error("injected fault");
            throw rtl::Exception(QStringLiteral("injected fault"));
        };
        r.log.clear();
        r.analyzer.Analyze();
        EXPECT_EQ(r.analyzer.AnalyzedScriptCount(), 5);
        for (const QString& f : files) {
            SCOPED_TRACE(f.toStdString());
            if (f == "ut_calc_secs_between.pkb")
                continue;
            const TSQLItemStatus s = r.status(f);
            EXPECT_TRUE(s == isOK || s == isWarning) << CodeStatusText(s).toStdString();
            EXPECT_GT(count(db, "SELECT COUNT(*) FROM CAMetrics WHERE CodeID = " + QString::number(r.codeId(f))), 0);
        }
        EXPECT_EQ(r.status("ut_calc_secs_between.pkb"), isError);
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM CAMetrics WHERE CodeID = " + QString::number(failing)), oldRows);
        TASQLite3Query q(db._DB, "SELECT S2 FROM CAErrors WHERE CodeID = :C ORDER BY ELINE DESC");
        q.ParamInt("C", failing);
        q.Open();
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldText(0), "Internal Error: injected fault");
        q.Close();
        EXPECT_TRUE(r.log.join("\n").contains("FAILED; Unexpected error: \"injected fault\""));
        r.analyzer.AlwaysAnalyzeErrorScripts = true;
    }
}
