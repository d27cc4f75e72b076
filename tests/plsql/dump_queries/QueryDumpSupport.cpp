#include "QueryDumpSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/WalkRunner.h"
#include "plsql/walk/XmlForm.h"
#include "plsql/tree/FlowStacks.h"
#include "plsql/tree/TreeState.h"

using namespace tw;

namespace twdumpq {

namespace {

class RecordingAlert : public TWalkAlert {
public:
    explicit RecordingAlert(std::vector<Finding>& AOut) : out(AOut) { out.push_back({}); index = out.size() - 1; }
    void SetRuleGUID(const QString& g) override { out[index].guid = g; }
    void SetLineNo(int v) override { out[index].line = v; }
    void SetCharPos(int v) override { out[index].pos = v; }
    void SetToken(const QString& t) override { out[index].token = t; }
    void SetValue(int) override {}
    void SetMinLimit(int) override {}
    void SetMaxLimit(int) override {}
    void SetParserObjectForPositionAdjust(TDoubleListNode*) override {}
    void SetPostprocessingObject(TWalkAlertObject, const QString&, const QString&) override {}
    void SetOverloadIndex(int) override {}

private:
    std::vector<Finding>& out;
    size_t index = 0;
};

class RecordingEngine : public TCustomCodeReviewEngine {
public:
    QStringList enabled;
    std::vector<Finding> findings;
    std::vector<std::unique_ptr<RecordingAlert>> alerts;
    bool FindRule(const QString& g, TWalkRule& r) override
    {
        if (!enabled.contains(g, Qt::CaseInsensitive))
            return false;
        r.GUID = g;
        r.Enabled = true;
        r.FireType = wrfHardcoded;
        return true;
    }
    TWalkAlert* CreateAlert() override
    {
        alerts.push_back(std::make_unique<RecordingAlert>(findings));
        return alerts.back().get();
    }
    void ClearAlerts() override {}
    void PrepareForAnalysis() override {}
};

class RecordingDatabase : public TWalkAnalysisDatabase {
public:
    QStringList rows;
    qint64 AddFanInRec(const TCallTreeDBRec& r) override
    {
        rows << QString::number(r.Flag) + u' ' + r.NodeLabel2;
        return rows.size();
    }
};

} // namespace

int QueryDump::count(const char* guid) const
{
    int n = 0;
    for (const Finding& f : findings)
        n += f.guid.compare(QString::fromUtf8(guid), Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

QStringList AllQueryRules()
{
    return {QStringLiteral("{B7E3055D-1677-49A5-AE04-9BFF9CBE7BB0}"), QStringLiteral("{605998E7-F8B3-439B-AB7A-9BA6A95E0E3C}"),
            QStringLiteral("{8A6EF815-34AA-4AF6-8584-93766777C371}"), QStringLiteral("{4AE9D776-D2AC-4946-8C9D-9BE37C3DE6BA}"),
            QStringLiteral("{7423E211-BAF6-4EF9-A6B6-240C1A7B38EC}"), QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"),
            QStringLiteral("{13786430-E850-4CB5-9FDD-790BAFE7B388}")};
}

namespace {
QueryDump Run(const QString& sql, const std::function<void(TOptionRec&)>& options, const QStringList& rules,
              bool whole)
{
    QueryDump r;
    RecordingEngine engine;
    engine.enabled = rules;
    RecordingDatabase db;
    TWalkOptions o;
    o.Options = ProfileDefaultOptionRec();
    o.Options.KeywordCase = 1;
    o.Options.VariableCase = 2;
    if (options)
        options(o.Options);
    o.Options.RebuildCaseDictionaries();
    o.ScriptName = QStringLiteral("script.sql");
    o.ReviewEngine = &engine;
    rtl::StringList out;
    bool dumped = false;
    o.BeforeDump = [&](Tcompilation* root) {
        if (TCustomSQLAnalyser* an = root->Analyser())
            an->setWalkDatabase(&db);
        if (whole) {
            dumped = true;
            return;
        }
        Tcomp_unit* cu = root->fcomp_units ? root->fcomp_units->ItemAt(0) : nullptr;
        Tsql_statement* st = cu ? cu->fsql_statement : nullptr;
        Tquery_expr* q = st ? st->fquery_expr : nullptr;
        if (!q) {
            r.error = QStringLiteral("not a query");
            return;
        }
        // The statement's own dump is not part of these tests: the query hangs
        // directly under the document element.
        st->SetXMLElement(root->FXMLElement);
        TContextRec ctx;
        ctx.gDst = &out;
        try {
            q->Dump_box(out, ctx);
            dumped = true;
            auto read = [](const TOperatorList& l, QStringList& to) {
                for (int i = 0; i < l.Count(); ++i)
                    to << l.Strings(i) + u':' + QString::number(l.Counter(i));
            };
            read(TreeState().OperatorLists[hlSqlOperators], r.sqlOperators);
            read(TreeState().OperatorLists[hlSqlOperands], r.sqlOperands);
        } catch (const rtl::Exception& e) {
            r.error = e.message();
        }
        st->FXMLElement = nullptr;
        // The rest of the walk would dump the statement a second time.
        throw rtl::Exception(QStringLiteral("query dumped"));
    };
    auto run = RunWalk(sql.trimmed().endsWith(u';') ? sql : sql + QStringLiteral(";"), o);
    if (!dumped && r.error.isEmpty())
        r.error = run->Error.isEmpty() ? QStringLiteral("no dump") : run->Error;
    if (whole) {
        r.error = run->Error;
        out.assign(run->Output);
    }
    QStringList lines;
    for (int i = 0; i < out.count(); ++i)
        lines << out[i];
    r.text = lines.join(u'\n');
    r.xml = XMLDocumentText(run->XmlDoc());
    r.findings = engine.findings;
    r.references = db.rows;
    return r;
}
} // namespace

QueryDump DumpQuery(const QString& sql, const std::function<void(TOptionRec&)>& options, const QStringList& rules)
{
    return Run(sql, options, rules, false);
}

QueryDump DumpScript(const QString& sql, const std::function<void(TOptionRec&)>& options, const QStringList& rules)
{
    return Run(sql, options, rules, true);
}

} // namespace twdumpq

namespace twdumpq {

void VisitTree(const QString& sql, const std::function<void(Tcompilation*)>& visit)
{
    TWalkOptions o;
    o.BeforeDump = [&](Tcompilation* root) {
        visit(root);
        throw rtl::Exception(QStringLiteral("visited"));
    };
    RunWalk(sql.trimmed().endsWith(u';') ? sql : sql + QStringLiteral(";"), o);
}

} // namespace twdumpq
