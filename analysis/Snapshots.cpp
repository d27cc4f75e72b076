// Analysis snapshots of a script and of the project.
#include "analysis/Snapshots.h"

#include "analysis/Metrics.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "plsql/tree/OptionRec.h"
#include "project/database/AnalysisDatabase.h"

#include <QHash>
#include <optional>

namespace tw {

namespace {

const char kNotEmptyGlobal[] =
    "NOT ( A.ProcName = 'GLOBAL' AND A.Root = '' AND A.LOC = 0 AND A.Comments = 0 AND A.Blanks = 0 )";

// "INSERT INTO T (A, B) VALUES (:A, :B) "
QString InsertSQL(const QString& table, const QStringList& cols)
{
    QStringList params;
    for (const QString& c : cols)
        params << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ").arg(table, cols.join(QStringLiteral(", ")),
                                                                   params.join(QStringLiteral(", ")));
}

const QStringList kCommonCols = {
    "CRUD_COUNT", "FLOWCHART_COUNT", "CALL_TREE_COUNT", "ERRORS_COUNT", "AUTOFIXES_COUNT", "CA_COUNT",
    "CA_SUPPRESSED", "CA_PROGRAM_STRUCT_COUNT", "CA_READABILITY_COUNT", "CA_MAINTAINABILITY_COUNT",
    "METRICS_SUM_LOC", "METRICS_SUM_COMMENTS", "METRICS_SUM_BLANKS"};

double DecimalText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('.'), rtl::formatSettings().decimalSeparator);
    double v = 0;
    if (!rtl::TryStrToFloat(t, v))
        v = text.toDouble();
    return v;
}

} // namespace

int TCRGroupSet::TotalViolations() const
{
    int n = 0;
    for (const TCRGroup& g : Items)
        n += g.Violations;
    return n;
}

TCustomAnalysisSnapshot::TCodeReview::TCodeReview()
{
    Items[TCRRulePropertyType::Objective] = TCRGroupSet{{}, QStringLiteral("OBJECTIVE"), 0};
    Items[TCRRulePropertyType::CodeElement] = TCRGroupSet{{}, QStringLiteral("CODE_ELEMENT"), 1};
    Items[TCRRulePropertyType::Severity] = TCRGroupSet{{}, QStringLiteral("SEVERITY"), 2};
    Items[TCRRulePropertyType::Package] = TCRGroupSet{{}, QStringLiteral("PACKAGE"), 3};
}

namespace {

// A statement of a snapshot, closed when it goes out of scope. A text that
// repeats for every script stays prepared in the database's statement store;
// any other (an aggregate's list of scripts) is prepared for this use only.
class TSnapshotQuery {
public:
    TSnapshotQuery(TAnalysisDatabase& db, const QString& sql, bool keep)
    {
        if (keep) {
            m_q = &db.Query(sql);
        } else {
            m_own.emplace(db._DB, sql);
            m_q = &*m_own;
        }
    }
    ~TSnapshotQuery()
    {
        if (!m_own)
            m_q->Close();
    }
    TSnapshotQuery(const TSnapshotQuery&) = delete;
    TSnapshotQuery& operator=(const TSnapshotQuery&) = delete;
    TASQLite3Query& operator*() { return *m_q; }

private:
    std::optional<TASQLite3Query> m_own;
    TASQLite3Query* m_q = nullptr;
};

} // namespace

void TCustomAnalysisSnapshot::TCodeReview::Clear()
{
    for (auto& s : Items)
        s.Items.clear();
    TotalViolations = SuppressedViolations = 0;
}

TCustomAnalysisSnapshot::TCustomAnalysisSnapshot(const TOptionRec& AOptions) : FOptions(AOptions) {}

void TCustomAnalysisSnapshot::Clear()
{
    Diagrams = {};
    SourceCodeIssues = {};
    CodeMetrics = {};
    Duplicates = {};
    CodeReview.Clear();
    TechnicalDebt.Reset();
}

int TCustomAnalysisSnapshot::QueryInt(const QString& sql, int ADefault)
{
    TSnapshotQuery sq(*AnalysisDatabase, sql, KeepPrepared());
    TASQLite3Query& q = *sq;
    BindParams(q);
    q.Open();
    const int v = q.Eof() || q.FieldIsNull(0) ? ADefault : int(q.FieldInt(0));
    q.Close();
    return v;
}

int TCustomAnalysisSnapshot::DecimalFigure(const TASQLite3Query& q, const QString& f)
{
    return RoundHalfEven(DecimalText(q.FieldText(f)));
}

void TCustomAnalysisSnapshot::Collect(TAnalysisDatabase& db)
{
    FTimer.start();
    AnalysisDatabase = &db;
    CollectDiagrams();
    CollectSourceCodeIssues();
    CollectCodeReview();
    CollectCodeMetrics();
    CollectDuplicates();
}

void TCustomAnalysisSnapshot::CollectDiagrams()
{
    Diagrams.CRUDs = QueryInt(CRUDCountSQL(), 0);
    Diagrams.Flowcharts = QueryInt(FlowchartCountSQL(), 0);
    Diagrams.CallTrees = QueryInt(CallTreeCountSQL(), 0);
}

void TCustomAnalysisSnapshot::CollectSourceCodeIssues()
{
    SourceCodeIssues.Errors = QueryInt(ErrorsCountSQL(), 0);
    SourceCodeIssues.Autofixes = QueryInt(AutofixesCountSQL(), 0);
}

void TCustomAnalysisSnapshot::CollectCodeReview()
{
    // The findings of each rule are counted once, for all the groupings below
    // and the suppressed total, instead of once per rule and grouping.
    {
        TASQLite3DB& db = AnalysisDatabase->_DB;
        db.ExecSQL(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tw_rule_counts (RULE_GUID TEXT PRIMARY KEY, "
                                  "N INTEGER, S INTEGER)"));
        db.ExecSQL(QStringLiteral("DELETE FROM temp.tw_rule_counts"));
        TSnapshotQuery sq(*AnalysisDatabase,
                          QStringLiteral("INSERT INTO temp.tw_rule_counts (RULE_GUID, N, S) ") + RuleViolationsSQL(),
                          KeepPrepared());
        BindParams(*sq);
        (*sq).ExecSQL();
    }
    for (auto& set : CodeReview.Items) {
        set.Items.clear();
        TSnapshotQuery sq(*AnalysisDatabase, GroupsSQL(set.GroupFieldName), KeepPrepared());
        TASQLite3Query& q = *sq;
        BindParams(q);
        for (q.Open(); !q.Eof(); q.Next()) {
            TCRGroup g;
            g.Title = q.FieldText(QStringLiteral("GROUP_TITLE"));
            g.TotalRulesNumber = int(q.FieldInt(QStringLiteral("TOTAL_RULES_NUMBER")));
            g.EnabledRulesNumber = int(q.FieldInt(QStringLiteral("ENABLED_RULES_NUMBER")));
            g.ViolatedRules = int(q.FieldInt(QStringLiteral("VIOLATED_RULES")));
            g.Violations = int(q.FieldInt(QStringLiteral("VIOLATIONS")));
            set.Items << g;
        }
        q.Close();
    }
    CodeReview.TotalViolations = CodeReview.Items[TCRRulePropertyType::Severity].TotalViolations();
    CodeReview.SuppressedViolations =
        QueryInt(QStringLiteral("SELECT IFNULL(SUM(S), 0) FROM temp.tw_rule_counts"), 0);
    TechnicalDebt.Reset();
    for (const TCRGroup& g : CodeReview.Items[TCRRulePropertyType::Severity].Items)
        TechnicalDebt.RegisterViolations(g.Title.toInt(), g.Violations);
    TechnicalDebt.Estimate(FOptions);
}

void TCustomAnalysisSnapshot::CollectCodeMetrics()
{
    CodeMetrics = {};
    TCodeMetrics& m = CodeMetrics;
    {
        TSnapshotQuery sq(*AnalysisDatabase, MetricSumsSQL(), KeepPrepared());
        TASQLite3Query& q = *sq;
        BindParams(q);
        q.Open();
        if (!q.Eof()) {
            m.LOC = int(q.FieldInt(QStringLiteral("LOC")));
            m.CommentLines = int(q.FieldInt(QStringLiteral("COMMENTS")));
            m.PseudocodeLines = int(q.FieldInt(QStringLiteral("PS")));
            m.BlankLines = int(q.FieldInt(QStringLiteral("BLANKS")));
            m.ComplexityMetrixPerSubprogram.CyclomaticComplexity = int(q.FieldInt(QStringLiteral("VG")));
            m.ComplexityMetrixPerSubprogram.HalsteadVolume = int(q.FieldInt(QStringLiteral("HV")));
            m.ComplexityMetrixPerSubprogram.InterfaceComplexity = int(q.FieldInt(QStringLiteral("IC")));
            m.SubprogramCount = int(q.FieldInt(QStringLiteral("SUBPROG_COUNT")));
        }
    }
    m.FlaggedMetricCount = QueryInt(FlaggedMetricsSQL(), 0);
    {
        TSnapshotQuery sq(*AnalysisDatabase, MethodAveragesSQL(), KeepPrepared());
        TASQLite3Query& q = *sq;
        BindParams(q);
        q.Open();
        if (!q.Eof()) {
            m.AvgComplexityMetrixPerMethod.CyclomaticComplexity = DecimalFigure(q, QStringLiteral("VG_AVG_PER_METHOD"));
            m.AvgComplexityMetrixPerMethod.MaintainabilityIndex = DecimalFigure(q, QStringLiteral("MI_AVG_PER_METHOD"));
            m.AvgComplexityMetrixPerMethod.HalsteadVolume = DecimalFigure(q, QStringLiteral("HV_AVG_PER_METHOD"));
            m.AvgComplexityMetrixPerMethod.InterfaceComplexity = DecimalFigure(q, QStringLiteral("IC_AVG_PER_METHOD"));
        }
    }
    {
        TSnapshotQuery sq(*AnalysisDatabase, ClassAveragesSQL(), KeepPrepared());
        TASQLite3Query& q = *sq;
        BindParams(q);
        q.Open();
        if (!q.Eof()) {
            m.AvgComplexityMetrixPerClass.CyclomaticComplexity = DecimalFigure(q, QStringLiteral("VG_AVG_PER_CLASS"));
            m.AvgComplexityMetrixPerClass.HalsteadVolume = DecimalFigure(q, QStringLiteral("HV_AVG_PER_CLASS"));
            m.AvgComplexityMetrixPerClass.InterfaceComplexity = DecimalFigure(q, QStringLiteral("IC_AVG_PER_CLASS"));
        }
    }
    {
        TSnapshotQuery sq(*AnalysisDatabase, ClassMetricRowsSQL(), KeepPrepared());
        TASQLite3Query& q = *sq;
        BindParams(q);
        double sum = 0;
        int n = 0;
        for (q.Open(); !q.Eof(); q.Next()) {
            sum += RoundHalfEven(CalcAverageMaintainabilityIndex(
                float(DecimalText(q.FieldText(QStringLiteral("Volume")))),
                float(DecimalText(q.FieldText(QStringLiteral("VG")))),
                float(DecimalText(q.FieldText(QStringLiteral("LOC")))),
                float(DecimalText(q.FieldText(QStringLiteral("Comments_prc"))) / 100)));
            ++n;
        }
        m.AvgComplexityMetrixPerClass.MaintainabilityIndex = n ? RoundHalfEven(sum / n) : 0;
    }
    {
        TSnapshotQuery sq(*AnalysisDatabase, SubprogramAveragesSQL(), KeepPrepared());
        TASQLite3Query& q = *sq;
        BindParams(q);
        q.Open();
        if (!q.Eof()) {
            const double loc = DecimalText(q.FieldText(QStringLiteral("LOC")));
            const double comments = DecimalText(q.FieldText(QStringLiteral("Comments")));
            const double blanks = DecimalText(q.FieldText(QStringLiteral("Blanks")));
            const double lines = loc + comments + blanks;
            m.ComplexityMetrixPerSubprogram.MaintainabilityIndex =
                lines > 0 ? RoundHalfEven(CalcAverageMaintainabilityIndex(
                                float(DecimalText(q.FieldText(QStringLiteral("Volume")))),
                                float(DecimalText(q.FieldText(QStringLiteral("VG")))), float(loc),
                                float(comments / lines)))
                          : 0;
        }
    }
}

void TCustomAnalysisSnapshot::CollectDuplicates()
{
    Duplicates = {};
    {
        TASQLite3Query q(AnalysisDatabase->_DB);
        TAnalysisDatabase::PrepareQueryDuplicatedLines(&q);
        BindParams(q);
        for (q.Open(); !q.Eof(); q.Next())
            Duplicates.LOC += int(q.FieldInt(QStringLiteral("numeric_value")));
    }
    TASQLite3Query q(AnalysisDatabase->_DB);
    TAnalysisDatabase::PrepareQueryDuplicatedBlocks(&q);
    BindParams(q);
    for (q.Open(); !q.Eof(); q.Next()) {
        Duplicates.Blocks += int(q.FieldInt(QStringLiteral("cnt")));
        ++Duplicates.Scripts;
    }
}

void TCustomAnalysisSnapshot::SetInsertParams(TASQLite3Query& q)
{
    q.ParamFloat(QStringLiteral("ANALYSIS_DATE"), rtl::Now());
    q.ParamInt(QStringLiteral("STAT_COLLECT_TIME"), ElapsedMs());
    q.ParamInt(QStringLiteral("CRUD_COUNT"), Diagrams.CRUDs);
    q.ParamInt(QStringLiteral("FLOWCHART_COUNT"), Diagrams.Flowcharts);
    q.ParamInt(QStringLiteral("CALL_TREE_COUNT"), Diagrams.CallTrees);
    q.ParamInt(QStringLiteral("ERRORS_COUNT"), SourceCodeIssues.Errors);
    q.ParamInt(QStringLiteral("AUTOFIXES_COUNT"), SourceCodeIssues.Autofixes);
    q.ParamInt(QStringLiteral("CA_COUNT"), CodeReview.TotalViolations);
    q.ParamInt(QStringLiteral("CA_SUPPRESSED"), CodeReview.SuppressedViolations);
    const TCodeMetrics& m = CodeMetrics;
    q.ParamInt(QStringLiteral("METRICS_SUM_LOC"), m.LOC);
    q.ParamInt(QStringLiteral("METRICS_SUM_COMMENTS"), m.CommentLines);
    q.ParamInt(QStringLiteral("METRICS_SUM_PS"), m.PseudocodeLines);
    q.ParamInt(QStringLiteral("METRICS_SUM_BLANKS"), m.BlankLines);
    auto put = [&q](const char* suffix, const TComplexityMetrics& c) {
        const QString s = QString::fromLatin1(suffix);
        q.ParamInt(QStringLiteral("METRICS_SUM_VG") + s, c.CyclomaticComplexity);
        q.ParamInt(QStringLiteral("METRICS_SUM_HV") + s, c.HalsteadVolume);
        q.ParamInt(QStringLiteral("METRICS_SUM_IC") + s, c.InterfaceComplexity);
        q.ParamInt(QStringLiteral("METRICS_SUM_MI") + s, c.MaintainabilityIndex);
    };
    put("", m.ComplexityMetrixPerSubprogram);
    put("_PER_METHOD", m.AvgComplexityMetrixPerMethod);
    put("_PER_CLASS", m.AvgComplexityMetrixPerClass);
    q.ParamInt(QStringLiteral("METRICS_SUM_CMF"), m.FlaggedMetricCount);
    q.ParamFloat(QStringLiteral("TECH_DEBT"), TechnicalDebt.EstimatedValue());
    q.ParamInt(QStringLiteral("DUPLICATES_SUM_LOC"), Duplicates.LOC);
    q.ParamInt(QStringLiteral("DUPLICATES_SUM_BLOCKS"), Duplicates.Blocks);
    q.ParamInt(QStringLiteral("DUPLICATES_SUM_SCRIPTS"), Duplicates.Scripts);
    q.ParamInt(QStringLiteral("CR_BOOKLET_ID"), CRBookletID);
    for (const char* c : {"CA_PROGRAM_STRUCT_COUNT", "CA_READABILITY_COUNT", "CA_MAINTAINABILITY_COUNT",
                          "CA_PROGRAM_STRUCT_OPT_COUNT", "CA_READABILITY_OPT_COUNT", "CA_MAINTAINABILITY_OPT_COUNT"})
        q.ParamNull(QString::fromLatin1(c));
}

void TCustomAnalysisSnapshot::SaveSnapshot()
{
    TASQLite3DB& db = AnalysisDatabase->_DB;
    SnapshotId = QueryInt(NextSnapshotNoSQL(), 1);
    {
        TASQLite3Query q(db, InsertSnapshotSQL());
        SetInsertParams(q);
        q.ExecSQL();
    }
    AfterSnapshotRow();
    {
        TASQLite3Query q(db, DeleteGroupsSQL());
        BindParams(q);
        q.ExecSQL();
    }
    QStringList rows;
    for (const TCRGroupSet& set : CodeReview.Items)
        for (const TCRGroup& g : set.Items) {
            QString title = g.Title;
            title.replace(QLatin1Char('\''), QStringLiteral("''"));
            rows << QStringLiteral("(") + GroupRowPrefix() + QString::number(set.ID) + QStringLiteral(", ") +
                        QStringLiteral("'%1', %2, %3, %4, %5")
                            .arg(title)
                            .arg(g.TotalRulesNumber)
                            .arg(g.EnabledRulesNumber)
                            .arg(g.ViolatedRules)
                            .arg(g.Violations) +
                        QStringLiteral(")");
        }
    if (!rows.isEmpty()) {
        TASQLite3Query q(db, InsertGroupsSQL() + rows.join(QStringLiteral(", ")));
        BindParams(q);
        q.ExecSQL();
    }
}

// ---- script ----------------------------------------------------------------------

QString TScriptAnalysisSnapshot::Cond() const
{
    return Aggr ? QStringLiteral("IN (") + ChildCodeIdList + QLatin1Char(')') : QStringLiteral("= :CODE_ID");
}

QString TScriptAnalysisSnapshot::CondNumber() const
{
    return Cond();
}

void TScriptAnalysisSnapshot::Collect(TAnalysisDatabase& db)
{
    ChildCodeIdList = Aggr ? db.MakeChildCodeIdList(QString::number(CodeId)) : QString();
    // An aggregate without children must still give valid SQL.
    if (Aggr && ChildCodeIdList.trimmed().isEmpty())
        ChildCodeIdList = QStringLiteral("-1");
    TCustomAnalysisSnapshot::Collect(db);
}

void TScriptAnalysisSnapshot::BindParams(TASQLite3Query& q)
{
    // The statements are the same for every script, and searching each long
    // text five times without case cost more than running it: the names a
    // text holds are found once.
    enum : unsigned { kCode2 = 1, kCode = 2, kProject2 = 4, kProject = 8, kSnapshot = 16 };
    thread_local QHash<QString, unsigned> namesOfText;
    const QString& sql = q.SQL();
    auto it = namesOfText.constFind(sql);
    if (it == namesOfText.constEnd()) {
        auto has = [&sql](const char* p) {
            return sql.contains(QLatin1String(p), Qt::CaseInsensitive);
        };
        unsigned names = 0;
        if (has(":CODE_ID2"))
            names |= kCode2;
        if (has(":CODE_ID"))
            names |= kCode;
        if (has(":PROJECT_ID2"))
            names |= kProject2;
        if (has(":PROJECT_ID"))
            names |= kProject;
        if (has(":SNAPSHOT_NO"))
            names |= kSnapshot;
        if (namesOfText.size() > 256)
            namesOfText.clear();
        it = namesOfText.insert(sql, names);
    }
    const unsigned names = *it;
    if (names & kCode2)
        q.ParamInt(QStringLiteral("CODE_ID2"), CodeId);
    if (names & kCode)
        q.ParamInt(QStringLiteral("CODE_ID"), CodeId);
    if (names & kProject2)
        q.ParamInt(QStringLiteral("PROJECT_ID2"), ProjectID);
    if (names & kProject)
        q.ParamInt(QStringLiteral("PROJECT_ID"), ProjectID);
    if (names & kSnapshot)
        q.ParamInt(QStringLiteral("SNAPSHOT_NO"), SnapshotId);
}

void TScriptAnalysisSnapshot::SetInsertParams(TASQLite3Query& q)
{
    q.ParamInt(QStringLiteral("CODE_ID"), CodeId);
    q.ParamInt(QStringLiteral("SNAPSHOT_NO"), SnapshotId);
    q.ParamInt(QStringLiteral("SCRIPT_VERSION_ID"),
               QueryInt(QStringLiteral("SELECT IFNULL(VERSION_NO, 1) SCRIPT_VERSION_NO FROM ScriptVersions WHERE "
                                       "CODEID = :CODE_ID AND ACTUAL = 1"),
                        1));
    TCustomAnalysisSnapshot::SetInsertParams(q);
}

void TScriptAnalysisSnapshot::SaveSnapshot()
{
    TCustomAnalysisSnapshot::SaveSnapshot();
    {
        TSnapshotQuery sq(*AnalysisDatabase,
                          QStringLiteral("DELETE FROM TM_CAMetrics WHERE CodeID = :CODE_ID AND SNAPSHOT_NO = "
                                         ":SNAPSHOT_NO"),
                          true);
        TASQLite3Query& q = *sq;
        BindParams(q);
        q.ExecSQL();
    }
    {
        TSnapshotQuery sq(
            *AnalysisDatabase, QStringLiteral(
                    "INSERT INTO TM_CAMetrics (SNAPSHOT_NO, CodeID, ProcName, LOC, eLOC, lLOC, Comments, Ps, Blanks, "
                    "ReturnPoints, Vg, Input_params, Req_input_params, start_LN, end_LN, idx_aux,Interface_comp , "
                    "Functional_comp, Comments_prc, Program_len, Program_voc, Volume, Difficulty, Effort, MI, Parent, "
                    "Root, OverloadIndex, TechDebt) SELECT :SNAPSHOT_NO, A.CodeID, ProcName, LOC, eLOC, lLOC, Comments, Ps, "
                    "Blanks, ReturnPoints, Vg, Input_params, Req_input_params, start_LN, end_LN, idx_aux,Interface_comp "
                    ", Functional_comp, Comments_prc, Program_len, Program_voc, Volume, Difficulty, Effort, MI, Parent, "
                    "Root, OverloadIndex, TechDebt FROM CAMetrics%1 A WHERE A.ProjectID = :PROJECT_ID AND A.CodeID = "
                    ":CODE_ID")
                    .arg(Aggr ? QStringLiteral("_Aggr") : QString()), true);
        TASQLite3Query& q = *sq;
        BindParams(q);
        q.ExecSQL();
    }
    TSnapshotQuery sq(*AnalysisDatabase,
                      QStringLiteral("UPDATE TM_ScriptAnalysisSnapshots SET STAT_COLLECT_TIME = :T WHERE CodeID = "
                                     ":CODE_ID AND SNAPSHOT_NO = :SNAPSHOT_NO"),
                      true);
    TASQLite3Query& q = *sq;
    BindParams(q);
    q.ParamInt(QStringLiteral("T"), ElapsedMs());
    q.ExecSQL();
}

QString TScriptAnalysisSnapshot::CRUDCountSQL() const
{
    return QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( SELECT DISTINCT A.CodeId FROM Graph A WHERE ProjectID = "
                          ":PROJECT_ID AND ( A.Flag IN (0, 1, 2, 3) ) AND A.CodeId %1 )")
        .arg(Cond());
}
QString TScriptAnalysisSnapshot::FlowchartCountSQL() const
{
    return QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM Flowcharts A WHERE A.CodeId %1 ").arg(Cond());
}
QString TScriptAnalysisSnapshot::CallTreeCountSQL() const
{
    return QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( SELECT DISTINCT PACKAGE, NODE FROM ( SELECT DISTINCT "
                          "a.CodeId as CodeId, a.Package1 as PACKAGE, a.Node1 as NODE FROM Graph a, FileTree b WHERE "
                          "a.ProjectID = :PROJECT_ID AND a.CodeId %1 AND b.ROWID = a.CodeId AND b.DELETED = 0 ) ) ")
        .arg(Cond());
}
static QString ScriptErrorsSQL(const QString& cond, const char* status)
{
    return QStringLiteral("SELECT COUNT(1) FROM CAErrors E, FileTree F WHERE F.ROWID %1 AND F.PARSER_STATUS IN "
                          "('%2Y', '%2N') AND F.DELETED = 0 AND E.ProjectID = :PROJECT_ID AND E.CodeID = F.ROWID")
        .arg(cond, QString::fromLatin1(status));
}
QString TScriptAnalysisSnapshot::ErrorsCountSQL() const { return ScriptErrorsSQL(Cond(), "02"); }
QString TScriptAnalysisSnapshot::AutofixesCountSQL() const { return ScriptErrorsSQL(Cond(), "01"); }
// The groups of one rule property over the counts of temp.tw_rule_counts; a
// rule whose findings are all suppressed counts as not violated.
static QString groupsOverRuleViolations(const QString& f, int ABookletID)
{
    return QStringLiteral(
               "SELECT GA.GROUP_TITLE AS GROUP_TITLE, COUNT(1) AS TOTAL_RULES_NUMBER, SUM(ENABLED) AS "
               "ENABLED_RULES_NUMBER, SUM(CASE WHEN GA.RULE_VIOLATIONS > 0 THEN 1 ELSE 0 END) VIOLATED_RULES, "
               "SUM(GA.RULE_VIOLATIONS) VIOLATIONS FROM ( SELECT BR.%1 AS GROUP_TITLE, IFNULL(( SELECT V.N FROM "
               "temp.tw_rule_counts V WHERE V.RULE_GUID = BR.RULE_GUID ), 0) AS RULE_VIOLATIONS, BR.ENABLED "
               "FROM CR_BookletRules BR WHERE BR.BOOKLET_ID = %2 ) GA GROUP BY GA.GROUP_TITLE ")
        .arg(f)
        .arg(ABookletID);
}

QString TScriptAnalysisSnapshot::RuleViolationsSQL() const
{
    return QStringLiteral("SELECT A.RULE_GUID, SUM(A.SUPPRESS = 0), SUM(A.SUPPRESS = 1) FROM CR_Alerts A WHERE A.CODEID "
                          "%1 GROUP BY A.RULE_GUID")
        .arg(CondNumber());
}

QString TScriptAnalysisSnapshot::GroupsSQL(const QString& f) const
{
    return groupsOverRuleViolations(f, CRBookletID);
}
QString TScriptAnalysisSnapshot::GroupRowPrefix() const
{
    return QStringLiteral("%1, %2, ").arg(CodeId).arg(SnapshotId);
}
QString TScriptAnalysisSnapshot::MetricSumsSQL() const
{
    const QString plain =
        QStringLiteral("SELECT IFNULL(SUM(A.LOC), 0) LOC, IFNULL(SUM(A.Comments), 0) COMMENTS, IFNULL(SUM(A.Blanks), "
                       "0) BLANKS, IFNULL(SUM(A.Vg), 0) VG, IFNULL(SUM(A.Ps), 0) PS, IFNULL(SUM(A.MI), 0) MI, "
                       "IFNULL(SUM(A.Volume), 0) HV, IFNULL(SUM(A.Interface_comp), 0) IC, IFNULL(COUNT(*), 0) "
                       "SUBPROG_COUNT FROM CAMetrics A WHERE A.ProjectID = :PROJECT_ID AND A.CodeId = :CODE_ID AND ") +
        QLatin1String(kNotEmptyGlobal);
    if (!Aggr)
        return plain;
    return QStringLiteral(
               "SELECT IFNULL(SUM(C.LOC), 0) LOC, IFNULL(SUM(C.COMMENTS), 0) COMMENTS, IFNULL(SUM(C.BLANKS), 0) "
               "BLANKS, IFNULL(SUM(C.VG), 0) VG, IFNULL(SUM(C.PS), 0) PS, IFNULL(SUM(C.MI), 0) MI, IFNULL(SUM(C.HV), "
               "0) HV, IFNULL(SUM(C.IC), 0) IC, IFNULL(SUM(C.SUBPROG_COUNT), 0) SUBPROG_COUNT FROM ( %1 UNION ALL "
               "SELECT IFNULL(SUM(B.LOC), 0) LOC, IFNULL(SUM(B.Comments), 0) COMMENTS, IFNULL(SUM(B.Blanks), 0) "
               "BLANKS, IFNULL(SUM(B.Vg), 0) VG, IFNULL(SUM(B.Ps), 0) PS, IFNULL(SUM(B.MI), 0) MI, "
               "IFNULL(SUM(B.Volume), 0) HV, IFNULL(SUM(B.Interface_comp), 0) IC, IFNULL(COUNT(*), 0) SUBPROG_COUNT "
               "FROM CAMetrics_Aggr B WHERE B.ProjectID = :PROJECT_ID2 AND B.CodeId = :CODE_ID2 ) C")
        .arg(plain);
}
static QString FlaggedSQL(const TOptionRec& o, const QString& from, const QString& cond)
{
    const QString t = QStringLiteral("%1|%2|%3|%4")
                          .arg(o.M_Max_V_G)
                          .arg(o.M_Min_MI)
                          .arg(o.M_Max_HVolume)
                          .arg(o.M_Max_Interface_Cmplx);
    const QStringList v = t.split(QLatin1Char('|'));
    return QStringLiteral("SELECT IFNULL(SUM( (CASE WHEN A.Vg > %1 THEN 1 ELSE 0 END) + (CASE WHEN A.MI < %2 THEN 1 "
                          "ELSE 0 END) + (CASE WHEN A.VOLUME > %3 THEN 1 ELSE 0 END) + (CASE WHEN A.interface_comp > "
                          "%4 THEN 1 ELSE 0 END)), 0) FLAGGED_CM FROM ")
               .arg(v[0], v[1], v[2], v[3]) +
           from + cond +
           QStringLiteral(" AND (A.Vg > %1  or A.MI < %2  or A.VOLUME > %3  or A.interface_comp > %4 ) AND ")
               .arg(v[0], v[1], v[2], v[3]) +
           QLatin1String(kNotEmptyGlobal);
}
QString TScriptAnalysisSnapshot::FlaggedMetricsSQL() const
{
    return FlaggedSQL(FOptions, QStringLiteral("CAMetrics A WHERE A.ProjectID = :PROJECT_ID AND A.CodeId "), Cond());
}
QString TScriptAnalysisSnapshot::MethodAveragesSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(A.Vg), 0) VG_AVG_PER_METHOD, IFNULL(AVG(A.MI), 0) MI_AVG_PER_METHOD, "
                          "IFNULL(AVG(A.Volume), 0) HV_AVG_PER_METHOD, IFNULL(AVG(A.Interface_comp), 0) "
                          "IC_AVG_PER_METHOD FROM CAMetrics A WHERE A.ProjectID = :PROJECT_ID AND A.CodeId %1 AND "
                          "A.ProcName <> 'GLOBAL' ")
        .arg(Cond());
}
QString TScriptAnalysisSnapshot::ClassAveragesSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(C.Vg), 0) AS VG_AVG_PER_CLASS, IFNULL(AVG(C.MI), 0) MI_AVG_PER_CLASS, "
                          "IFNULL(AVG(C.Volume), 0) HV_AVG_PER_CLASS, IFNULL(AVG(C.Interface_comp), 0) "
                          "IC_AVG_PER_CLASS FROM ( SELECT SUM(A.Vg) VG, SUM(A.MI) MI , SUM(A.Volume) Volume , "
                          "SUM(A.Interface_comp) Interface_comp FROM CAMetrics A WHERE A.ProjectID = :PROJECT_ID AND "
                          "A.CodeId %1 AND A.Root <> '' GROUP BY A.CodeId, A.Root ) C")
        .arg(Cond());
}
QString TScriptAnalysisSnapshot::ClassMetricRowsSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(A.Vg), 0) VG, IFNULL(AVG(A.LOC), 0) LOC , IFNULL(AVG(A.Volume), 0) "
                          "Volume , IFNULL(ROUND(SUM(A.Comments), 1) * 100 / ( SUM(A.LOC) + SUM(A.Comments) + "
                          "SUM(A.Blanks) ), 0) AS Comments_prc, A.Root FROM CAMetrics A WHERE A.ProjectID = "
                          ":PROJECT_ID AND A.CodeId %1 AND A.Root <> '' GROUP BY A.CodeId, A.Root ")
        .arg(Cond());
}
QString TScriptAnalysisSnapshot::SubprogramAveragesSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(A.Vg), 0) VG, IFNULL(AVG(A.LOC), 0) LOC , IFNULL(AVG(A.Volume), 0) "
                          "Volume, IFNULL(AVG(A.Comments), 0) Comments, IFNULL(AVG(A.Blanks), 0) Blanks FROM "
                          "CAMetrics A WHERE A.ProjectID = :PROJECT_ID AND A.CodeId %1 AND ")
               .arg(Cond()) +
           QLatin1String(kNotEmptyGlobal) + QStringLiteral(" GROUP BY A.CodeId ");
}
static const QStringList kMetricCols = {
    "METRICS_SUM_VG", "METRICS_SUM_VG_PER_METHOD", "METRICS_SUM_VG_PER_CLASS", "METRICS_SUM_MI",
    "METRICS_SUM_MI_PER_METHOD", "METRICS_SUM_MI_PER_CLASS", "METRICS_SUM_HV", "METRICS_SUM_HV_PER_METHOD",
    "METRICS_SUM_HV_PER_CLASS", "METRICS_SUM_IC", "METRICS_SUM_IC_PER_METHOD", "METRICS_SUM_IC_PER_CLASS"};
static const QStringList kTailCols = {
    "METRICS_SUM_PS", "METRICS_SUM_CMF", "CA_PROGRAM_STRUCT_OPT_COUNT", "CA_READABILITY_OPT_COUNT",
    "CA_MAINTAINABILITY_OPT_COUNT", "STAT_COLLECT_TIME", "CR_BOOKLET_ID", "TECH_DEBT", "DUPLICATES_SUM_LOC",
    "DUPLICATES_SUM_BLOCKS", "DUPLICATES_SUM_SCRIPTS"};
QString TScriptAnalysisSnapshot::InsertSnapshotSQL() const
{
    QStringList cols = {"CodeID", "SNAPSHOT_NO", "ANALYSIS_DATE", "SCRIPT_VERSION_ID"};
    cols << kCommonCols << kMetricCols << kTailCols;
    QString sql = InsertSQL(QStringLiteral("TM_ScriptAnalysisSnapshots"), cols);
    return sql.replace(QStringLiteral(":CodeID,"), QStringLiteral(":CODE_ID,"));
}
QString TScriptAnalysisSnapshot::DeleteGroupsSQL() const
{
    return QStringLiteral("DELETE FROM TM_ScriptCodeReview WHERE CODEID = :CODE_ID AND SNAPSHOT_NO = :SNAPSHOT_NO");
}
QString TScriptAnalysisSnapshot::InsertGroupsSQL() const
{
    return QStringLiteral("INSERT INTO TM_ScriptCodeReview (CODEID, SNAPSHOT_NO, GROUP_TYPE, GROUP_TITLE, "
                          "TOTAL_RULES_NUMBER, ENABLED_RULES_NUMBER, VIOLATED_RULES, VIOLATIONS) VALUES ");
}
QString TScriptAnalysisSnapshot::NextSnapshotNoSQL() const
{
    return QStringLiteral("SELECT IFNULL(MAX(SNAPSHOT_NO) + 1, 1) MAX_SNAPSHOT_NO FROM TM_ScriptAnalysisSnapshots "
                          "WHERE CodeID = :CODE_ID");
}

// ---- project -------------------------------------------------------------------------

void TProjectAnalysisSnapshot::Collect(TAnalysisDatabase& db)
{
    if (AnalyzableItemTypes.isEmpty()) {
        AnalyzableItemTypes = QStringLiteral("2, 8, 11");
        AggrItemTypes = QStringLiteral("3, 12");
    }
    TCustomAnalysisSnapshot::Collect(db);
    ProjectTotals = {};
    ProjectTotals.Folders =
        QueryInt(QStringLiteral("SELECT COUNT(1) FROM FileTree WHERE ITEM_TYPE = %1  AND DELETED = 0 ").arg(1), 0);
    TASQLite3Query q(db._DB, QStringLiteral("SELECT PARSER_STATUS, COUNT(1) FROM FileTree WHERE ITEM_TYPE IN (%1) AND "
                                            "DELETED = 0 GROUP BY PARSER_STATUS")
                                 .arg(AnalyzableItemTypes));
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString st = q.FieldText(0);
        const int code = StatusDecoder ? StatusDecoder(st) : (st.left(2).toInt());
        const int n = int(q.FieldInt(1));
        if (code == 0 || code == 1)
            ProjectTotals.OK += n;
        else if (code == 2 || code == 6)
            ProjectTotals.Error += n;
        else if (code == 3)
            ProjectTotals.Skipped += n;
        else
            ProjectTotals.Other += n;
    }
    ProjectTotals.Scripts = ProjectTotals.OK + ProjectTotals.Error + ProjectTotals.Skipped + ProjectTotals.Other;
}

void TProjectAnalysisSnapshot::CollectCodeMetrics()
{
    TCustomAnalysisSnapshot::CollectCodeMetrics();
    TASQLite3DB& db = AnalysisDatabase->_DB;
    TCodeMetrics& m = CodeMetrics;
    {
        TASQLite3Query q(db, QStringLiteral(
                                 "SELECT IFNULL(AVG(C.Vg), 0) AS VG_AVG_PER_SCRIPT, IFNULL(AVG(C.MI), 0) "
                                 "MI_AVG_PER_SCRIPT, IFNULL(AVG(C.Volume), 0) HV_AVG_PER_SCRIPT, "
                                 "IFNULL(AVG(C.Interface_comp), 0) IC_AVG_PER_SCRIPT FROM ( SELECT SUM(A.Vg) VG, "
                                 "SUM(A.MI) MI , SUM(A.Volume) Volume , SUM(A.Interface_comp) Interface_comp FROM "
                                 "CAMetrics A, FileTree B WHERE B.rowid = A.CodeId AND B.ITEM_TYPE IN (%1) AND "
                                 "B.DELETED = 0 GROUP BY A.CodeId ) C ")
                                 .arg(AnalyzableItemTypes));
        q.Open();
        if (!q.Eof()) {
            m.AvgComplexityMetrixPerScript.CyclomaticComplexity = DecimalFigure(q, QStringLiteral("VG_AVG_PER_SCRIPT"));
            m.AvgComplexityMetrixPerScript.HalsteadVolume = DecimalFigure(q, QStringLiteral("HV_AVG_PER_SCRIPT"));
            m.AvgComplexityMetrixPerScript.InterfaceComplexity = DecimalFigure(q, QStringLiteral("IC_AVG_PER_SCRIPT"));
        }
    }
    TASQLite3Query q(db, QStringLiteral("SELECT IFNULL(SUM(A.Vg), 0) VG, IFNULL(SUM(A.LOC), 0) LOC , "
                                        "IFNULL(SUM(A.Volume), 0) Volume, IFNULL(SUM(A.Comments), 0) Comments, "
                                        "IFNULL(SUM(A.Blanks), 0) Blanks, IFNULL(COUNT(1), 0) Num FROM CAMetrics A, "
                                        "FileTree B WHERE B.rowid = A.CodeId AND B.ITEM_TYPE IN (%1) AND B.DELETED = "
                                        "0 AND A.LOC + A.Comments > 0 GROUP BY A.CodeId ")
                             .arg(AnalyzableItemTypes));
    double sumM = 0, sVg = 0, sLoc = 0, sVol = 0, sCom = 0, sBl = 0, sNum = 0;
    int rows = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        const double vg = q.FieldFloat(0), loc = q.FieldFloat(1), vol = q.FieldFloat(2), com = q.FieldFloat(3),
                     bl = q.FieldFloat(4), num = q.FieldFloat(5);
        if (num > 0) {
            sumM += RoundHalfEven(CalcAverageMaintainabilityIndex(float(vol / num), float(vg / num),
                                                                  float(loc / num), float(com / (loc + com + bl))));
            ++rows;
        }
        sVg += vg;
        sLoc += loc;
        sVol += vol;
        sCom += com;
        sBl += bl;
        sNum += num;
    }
    m.AvgComplexityMetrixPerScript.MaintainabilityIndex = rows ? RoundHalfEven(sumM / rows) : 0;
    m.ComplexityMetrixPerSubprogram.MaintainabilityIndex =
        sNum > 0 ? RoundHalfEven(CalcAverageMaintainabilityIndex(float(sVol / sNum), float(sVg / sNum),
                                                                 float(sLoc / sNum), float(sCom / (sLoc + sCom + sBl))))
                 : 0;
}

void TProjectAnalysisSnapshot::BindParams(TASQLite3Query& q)
{
    if (q.SQL().contains(QLatin1String(":PROJECT_ID"), Qt::CaseInsensitive))
        q.ParamInt(QStringLiteral("PROJECT_ID"), ProjectID);
    if (q.SQL().contains(QLatin1String(":SNAPSHOT_NO"), Qt::CaseInsensitive))
        q.ParamInt(QStringLiteral("SNAPSHOT_NO"), SnapshotId);
}

void TProjectAnalysisSnapshot::SetInsertParams(TASQLite3Query& q)
{
    TCustomAnalysisSnapshot::SetInsertParams(q);
    q.ParamInt(QStringLiteral("FOLDER_COUNT"), ProjectTotals.Folders);
    q.ParamInt(QStringLiteral("SCRIPT_COUNT"), ProjectTotals.Scripts);
    q.ParamInt(QStringLiteral("STATUS_COUNT_OK"), ProjectTotals.OK);
    q.ParamInt(QStringLiteral("STATUS_COUNT_ERROR"), ProjectTotals.Error);
    q.ParamInt(QStringLiteral("STATUS_COUNT_SKIPPED"), ProjectTotals.Skipped);
    q.ParamInt(QStringLiteral("STATUS_COUNT_OTHER"), ProjectTotals.Other);
    const TComplexityMetrics& c = CodeMetrics.AvgComplexityMetrixPerScript;
    q.ParamInt(QStringLiteral("METRICS_SUM_VG_PER_SCRIPT"), c.CyclomaticComplexity);
    q.ParamInt(QStringLiteral("METRICS_SUM_HV_PER_SCRIPT"), c.HalsteadVolume);
    q.ParamInt(QStringLiteral("METRICS_SUM_IC_PER_SCRIPT"), c.InterfaceComplexity);
    q.ParamInt(QStringLiteral("METRICS_SUM_MI_PER_SCRIPT"), c.MaintainabilityIndex);
}

void TProjectAnalysisSnapshot::SaveSnapshot()
{
    TASQLite3DB& db = AnalysisDatabase->_DB;
    for (const auto& [table, types] : {std::pair{QStringLiteral("CAMetrics"), AnalyzableItemTypes},
                                       std::pair{QStringLiteral("CAMetrics_Aggr"), AggrItemTypes}}) {
        TASQLite3Query q(db, QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS ( SELECT 1 FROM FileTree B WHERE "
                                            "B.ROWID = CodeID AND B.ITEM_TYPE IN (%2) AND B.DELETED = 0 )")
                                 .arg(table, types));
        q.ExecSQL();
    }
    TCustomAnalysisSnapshot::SaveSnapshot();
}

void TProjectAnalysisSnapshot::AfterSnapshotRow()
{
    // The row's number is its autoincrement key, which runs ahead of MAX + 1
    // once the newest snapshots were deleted: file the group rows under it.
    SnapshotId = int(AnalysisDatabase->_DB.LastInsertRowId());
}

static QString ProjectTypes(const QString& types) { return types; }

QString TProjectAnalysisSnapshot::CRUDCountSQL() const
{
    return QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( SELECT DISTINCT A.CodeId FROM Graph A, FileTree B WHERE "
                          "( A.Flag IN (0, 1, 2, 3) ) AND B.ROWID = A.CodeId AND B.ITEM_TYPE IN (%1) AND B.DELETED = 0 "
                          ")")
        .arg(ProjectTypes(AnalyzableItemTypes));
}
QString TProjectAnalysisSnapshot::FlowchartCountSQL() const
{
    return QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM Flowcharts A, FileTree B WHERE B.ROWID = A.CodeId AND "
                          "B.ITEM_TYPE IN (%1) AND B.DELETED = 0 ")
        .arg(AnalyzableItemTypes);
}
QString TProjectAnalysisSnapshot::CallTreeCountSQL() const
{
    return QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( SELECT DISTINCT PACKAGE, NODE FROM ( SELECT DISTINCT "
                          "a.CodeId as CodeId, a.Package1 as PACKAGE, a.Node1 as NODE FROM Graph a, FileTree b WHERE "
                          "a.ProjectID = 0 AND b.ROWID = a.CodeId AND b.DELETED = 0 UNION SELECT DISTINCT c.CodeId, "
                          "c.Package2 as PACKAGE, c.Node2 as NODE FROM Graph c, FileTree d  WHERE c.ProjectID = 0 AND "
                          "d.ROWID = c.CodeId AND d.DELETED = 0 ) ) ");
}
static QString ProjectErrorsSQL(const QString& types, const char* status)
{
    return QStringLiteral("SELECT COUNT(1) FROM CAErrors WHERE CodeID IN ( SELECT ROWID FROM FileTree WHERE "
                          "PARSER_STATUS IN ('%1Y', '%1N') AND ITEM_TYPE IN (%2) AND DELETED = 0 )")
        .arg(QString::fromLatin1(status), types);
}
QString TProjectAnalysisSnapshot::ErrorsCountSQL() const { return ProjectErrorsSQL(AnalyzableItemTypes, "02"); }
QString TProjectAnalysisSnapshot::AutofixesCountSQL() const { return ProjectErrorsSQL(AnalyzableItemTypes, "01"); }
QString TProjectAnalysisSnapshot::RuleViolationsSQL() const
{
    return QStringLiteral("SELECT A.RULE_GUID, SUM(A.SUPPRESS = 0), SUM(A.SUPPRESS = 1) FROM CR_Alerts A, FileTree B "
                          "WHERE B.ROWID = A.CODEID AND B.DELETED = 0 AND B.ITEM_TYPE IN (%1) GROUP BY A.RULE_GUID")
        .arg(AnalyzableItemTypes);
}

QString TProjectAnalysisSnapshot::GroupsSQL(const QString& f) const
{
    return groupsOverRuleViolations(f, CRBookletID);
}
QString TProjectAnalysisSnapshot::GroupRowPrefix() const { return QStringLiteral("%1, ").arg(SnapshotId); }
static QString ProjectFrom(const QString& types)
{
    return QStringLiteral("CAMetrics A, FileTree B WHERE B.rowid = A.CodeId AND B.ITEM_TYPE IN (%1) AND B.DELETED = 0")
        .arg(types);
}
QString TProjectAnalysisSnapshot::MetricSumsSQL() const
{
    return QStringLiteral("SELECT IFNULL(SUM(A.LOC), 0) LOC, IFNULL(SUM(A.Comments), 0) COMMENTS, IFNULL(SUM(A.Blanks), "
                          "0) BLANKS, IFNULL(SUM(A.Vg), 0) VG, IFNULL(SUM(A.Ps), 0) PS, IFNULL(SUM(A.MI), 0) MI, "
                          "IFNULL(SUM(A.Volume), 0) HV, IFNULL(SUM(A.Interface_comp), 0) IC, IFNULL(COUNT(*), 0) "
                          "SUBPROG_COUNT FROM ") +
           ProjectFrom(AnalyzableItemTypes);
}
QString TProjectAnalysisSnapshot::FlaggedMetricsSQL() const
{
    return FlaggedSQL(FOptions, ProjectFrom(AnalyzableItemTypes), QString()) + QLatin1Char(' ');
}
QString TProjectAnalysisSnapshot::MethodAveragesSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(A.Vg), 0) VG_AVG_PER_METHOD, IFNULL(AVG(A.MI), 0) MI_AVG_PER_METHOD, "
                          "IFNULL(AVG(A.Volume), 0) HV_AVG_PER_METHOD, IFNULL(AVG(A.Interface_comp), 0) "
                          "IC_AVG_PER_METHOD FROM ") +
           ProjectFrom(AnalyzableItemTypes) + QStringLiteral(" AND A.ProcName <> 'GLOBAL' ");
}
QString TProjectAnalysisSnapshot::ClassAveragesSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(C.Vg), 0) AS VG_AVG_PER_CLASS, IFNULL(AVG(C.MI), 0) MI_AVG_PER_CLASS, "
                          "IFNULL(AVG(C.Volume), 0) HV_AVG_PER_CLASS, IFNULL(AVG(C.Interface_comp), 0) "
                          "IC_AVG_PER_CLASS FROM ( SELECT SUM(A.Vg) VG, SUM(A.MI) MI , SUM(A.Volume) Volume , "
                          "SUM(A.Interface_comp) Interface_comp FROM ") +
           ProjectFrom(AnalyzableItemTypes) + QStringLiteral(" AND A.Root <> '' GROUP BY A.CodeId, A.Root ) C");
}
QString TProjectAnalysisSnapshot::ClassMetricRowsSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(A.Vg), 0) VG, IFNULL(AVG(A.LOC), 0) LOC , IFNULL(AVG(A.Volume), 0) "
                          "Volume , IFNULL(ROUND(SUM(A.Comments), 1) * 100 / ( SUM(A.LOC) + SUM(A.Comments) + "
                          "SUM(A.Blanks) ), 0) AS Comments_prc, A.Root FROM ") +
           ProjectFrom(AnalyzableItemTypes) + QStringLiteral(" AND A.Root <> '' GROUP BY A.CodeId, A.Root ");
}
QString TProjectAnalysisSnapshot::SubprogramAveragesSQL() const
{
    return QStringLiteral("SELECT IFNULL(AVG(A.Vg), 0) VG, IFNULL(AVG(A.LOC), 0) LOC , IFNULL(AVG(A.Volume), 0) "
                          "Volume, IFNULL(AVG(A.Comments), 0) Comments, IFNULL(AVG(A.Blanks), 0) Blanks FROM ") +
           ProjectFrom(AnalyzableItemTypes) +
           QStringLiteral(" AND NOT (A.ProcName = 'GLOBAL' AND A.Root = '' AND A.LOC = 0 AND A.Comments = 0) GROUP BY "
                          "A.CodeId ");
}
QString TProjectAnalysisSnapshot::InsertSnapshotSQL() const
{
    QStringList cols = {"ANALYSIS_DATE", "FOLDER_COUNT", "SCRIPT_COUNT", "STATUS_COUNT_OTHER", "STATUS_COUNT_OK",
                        "STATUS_COUNT_ERROR", "STATUS_COUNT_SKIPPED"};
    cols << kCommonCols;
    for (const char* k : {"VG", "MI", "HV", "IC"})
        for (const char* s : {"", "_PER_METHOD", "_PER_CLASS", "_PER_SCRIPT"})
            cols << QStringLiteral("METRICS_SUM_%1%2").arg(QLatin1String(k), QLatin1String(s));
    cols << kTailCols;
    return InsertSQL(QStringLiteral("TM_ProjectAnalysisSnapshots"), cols);
}
QString TProjectAnalysisSnapshot::DeleteGroupsSQL() const
{
    return QStringLiteral("DELETE FROM TM_ProjectCodeReview WHERE SNAPSHOT_NO = :SNAPSHOT_NO");
}
QString TProjectAnalysisSnapshot::InsertGroupsSQL() const
{
    return QStringLiteral("INSERT INTO TM_ProjectCodeReview (SNAPSHOT_NO, GROUP_TYPE, GROUP_TITLE, TOTAL_RULES_NUMBER, "
                          "ENABLED_RULES_NUMBER, VIOLATED_RULES, VIOLATIONS) VALUES ");
}
QString TProjectAnalysisSnapshot::NextSnapshotNoSQL() const
{
    return QStringLiteral("SELECT IFNULL(MAX(SNAPSHOT_NO) + 1, 1) MAX_SNAPSHOT_NO FROM TM_ProjectAnalysisSnapshots");
}

} // namespace tw
