// The ranked-list steps of the summary worker. Lists are read in pages of
// 1000 rows in the order of their SQL, so that a limited list stops early and
// an unlimited one reaches the main thread page by page.
#include "summary/SummaryThread.h"

#include "analysis/Metrics.h"
#include "project/database/MetricItems.h"
#include "project/database/SQLiteDB.h"
#include "review/display/CRStats.h"
#include "review/rules/BuiltinRules.h"
#include "review/rules/CustomRules.h"
#include "summary/SummaryLists.h"

#include <QVariant>

namespace tw {

namespace {

struct TopListOf {
    TWidgetGroup group;
    const char* options;
    const char* metric;
};

const TopListOf kTopLists[] = {
    {wggTopComplexPkgsByVg, "FTopComplexPkgsByVgOpts", "Vg"},
    {wggTopComplexPkgsByMI, "FTopComplexPkgsByMIOpts", "MI"},
    {wggTopComplexPkgsByHVolume, "FTopComplexPkgsByHVolumeOpts", "Volume"},
    {wggTopComplexPkgsByIntfCmp, "FTopComplexPkgsByIntfCmpOpts", "Interface_comp"},
    {wggTopAvgMethodComplexity, "FTopAvgMethodComplexityOpts", "Vg"},
    {wggTopAvgMethodMI, "FTopAvgMethodMIOpts", "MI"},
    {wggTopAvgMethodHVolume, "FTopAvgMethodHVolumeOpts", "Volume"},
    {wggTopAvgMethodIntfCmp, "FTopAvgMethodIntfCmpOpts", "Interface_comp"},
};

const TopListOf& TopListOfGroup(TWidgetGroup g)
{
    for (const TopListOf& t : kTopLists)
        if (t.group == g)
            return t;
    throw rtl::Exception(QStringLiteral("Not a ranked list: %1").arg(WidgetGroupName(g)));
}

// A row limit: a negative value is "all rows".
int RowLimit(int AMaxRows)
{
    return AMaxRows < 0 ? -1 : AMaxRows;
}

void BindValue(TASQLite3Query& q, const QString& name, const QVariant& v)
{
    if (v.isNull())
        q.ParamNull(name);
    else if (v.typeId() == QMetaType::LongLong)
        q.ParamInt(name, v.toLongLong());
    else if (v.typeId() == QMetaType::Double)
        q.ParamFloat(name, v.toDouble());
    else
        q.ParamText(name, v.toString());
}

} // namespace

const TSummarySort& TSummaryThread::Sort(const QString& AName) const
{
    for (const TSummarySort& s : FParams.Sorts)
        if (s.Name == AName)
            return s;
    throw rtl::Exception(QStringLiteral("No grid options '%1'").arg(AName));
}

TSummarySort& TSummaryThread::Sort(const QString& AName)
{
    return const_cast<TSummarySort&>(std::as_const(*this).Sort(AName));
}

bool TSummaryThread::ReadPaged(const QString& Q, const std::function<bool(const TASQLite3Query&)>& ARow,
                               const std::function<void()>& APageDone)
{
    int read = 0;
    for (;;) {
        TASQLite3Query q(*FParams.DB, read == 0 ? Q + QStringLiteral(" LIMIT %1").arg(SummaryPageSize)
                                                : Q + QStringLiteral(" LIMIT %1,%2").arg(read).arg(SummaryPageSize));
        if (!OpenQuery(q))
            return false;
        int inPage = 0;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return false;
            ++inPage;
            ++read;
            if (!ARow(q))
                return true;
        }
        q.Close();
        if (inPage == 0)
            return true;
        if (APageDone)
            APageDone();
        if (Terminated())
            return false;
    }
}

int TSummaryThread::CountRows(const QString& Q, const QString& ATail)
{
    TASQLite3Query q(*FParams.DB, QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( ") + Q + ATail);
    if (!OpenQuery(q))
        return 0;
    return q.Eof() ? 0 : int(q.FieldInt(0));
}

// --- code metrics by subprogram, object or script ---------------------------------

void TSummaryThread::ComputeCodeMetricsByMethod()
{
    TSummarySort& opts = Sort(QStringLiteral("FCodeMetricsByMethodOpts"));
    const int maxRows = RowLimit(opts.MaxRows);
    const int filter = opts.FilterType;
    // Grouping 2 belongs to the grid's expansion; an unknown mode reads subprograms.
    const int G = opts.GroupingMode == 0 || opts.GroupingMode == 1 ? opts.GroupingMode : -1;
    const QString sortList = opts.SortList;
    ClearDataRows();
    TCMObjectHierarchy hierarchy;
    hierarchy.ReadAllFromDatabase(*FParams.DB);
    if (Terminated())
        return;

    QString Q = CodeMetricsQuery(G, FCodeIdInString, FAggrCodeIdInString, FParams.Options);
    opts.TotalRows = CountRows(Q, QStringLiteral(") CNT_Q"));
    if (Terminated())
        return;
    const QString order = CodeMetricsOrderBy(sortList, G);
    if (!order.isEmpty())
        Q += QStringLiteral(" ORDER BY ") + order + QLatin1Char(' ');

    auto render = [this] {
        if (FSink)
            Synchronize([this] { FSink->RenderCodeMetricsByMethod(*this); });
    };
    const bool ok = ReadPaged(
        Q,
        [&](const TASQLite3Query& q) {
            if (maxRows >= 0 && FDataRows.size() >= maxRows)
                return false;
            const int code = int(q.FieldInt(0));
            if (!IsSelected(code) && !(G == 0 && FAggrCodes.contains(code)))
                return true;
            if (CodeMetricsRowMatchesFilter(filter, G, q, FParams.Options)) {
                QStringList row;
                MakeCodeMetricsRow(row, q, hierarchy, G, GetPathBelowRoot(GetScriptPath(code), false),
                                   FParams.Options, FParams.ShowFileExtensions);
                FDataRows << row;
            }
            return !(maxRows >= 0 && FDataRows.size() >= maxRows);
        },
        [&] {
            // A page that kept no row is not handed over: an empty batch ends the step.
            if (maxRows == -1 && !FDataRows.isEmpty()) {
                render();
                ClearDataRows();
            }
        });
    if (!ok)
        return;
    if (!FDataRows.isEmpty()) {
        render();
        ClearDataRows();
    }
    render();
}

// --- top complex objects -------------------------------------------------------------

void TSummaryThread::ComputeTopComplexObjects(const QString& AMetric, int AMaxRows, int& ATotalRows)
{
    FTopComplexRows.clear();
    const int N = RowLimit(AMaxRows);
    QString Q = TopComplexObjectsQuery(AMetric, FCodeIdInString, FAggrCodeIdInString);
    ATotalRows = CountRows(Q, QStringLiteral(" ) CNT_Q"));
    Q += QStringLiteral(" ORDER BY 4 DESC ");
    const bool mi = AMetric == QLatin1String("MI");
    const double d = FParams.Options.M_MI_Comments_model != 0 ? 100.0 : 1.0;
    ReadPaged(Q, [&](const TASQLite3Query& q) {
        if (N >= 0 && FTopComplexRows.size() >= N)
            return false;
        const int code = int(q.FieldInt(QStringLiteral("CodeID")));
        if (!IsSelected(code) && !FAggrCodes.contains(code))
            return true;
        TTopComplexRow r;
        r.ScriptName = q.FieldText(QStringLiteral("NAME"));
        SplitTopObjectRoot(q.FieldText(QStringLiteral("Root")), r.ScriptName, false, r.ClearUnitName,
                           r.DisplayUnitName, r.ObjectType);
        r.CodeID = code;
        if (mi)
            r.Complexity = RoundHalfEven(CalcAverageMaintainabilityIndex(
                float(q.FieldInt(QStringLiteral("Volume"))), float(q.FieldInt(QStringLiteral("Vg"))),
                float(q.FieldInt(QStringLiteral("LOC"))), float(q.FieldFloat(QStringLiteral("Comments_prc")) / d)));
        else
            r.Complexity = int(q.FieldInt(QStringLiteral("Value")));
        FTopComplexRows << r;
        return !(N >= 0 && FTopComplexRows.size() >= N);
    });
}

void TSummaryThread::ComputeTopComplexPkgs(TWidgetGroup AGroup)
{
    const TopListOf& list = TopListOfGroup(AGroup);
    const QString name = QLatin1String(list.options);
    int total = 0;
    if (AGroup == wggTopComplexPkgsByMI) {
        // The lowest index ranks first, and it is computed per row: read all, sort, cut.
        ComputeTopComplexObjects(QStringLiteral("MI"), -1, total);
        if (Terminated())
            return;
        SortTopComplexRows(FTopComplexRows);
        const int maxRows = Sort(name).MaxRows;
        if (maxRows >= 0 && maxRows < FTopComplexRows.size())
            FTopComplexRows.resize(maxRows);
    } else {
        ComputeTopComplexObjects(QLatin1String(list.metric), Sort(name).MaxRows, total);
    }
    if (Terminated())
        return;
    Sort(name).TotalRows = total;
    if (FSink)
        Synchronize([this, AGroup] { FSink->RenderTopList(AGroup, *this); });
}

// --- packages by average subprogram metric ------------------------------------------------

void TSummaryThread::ComputeTopAvgMethodMetric(const QString& AMetric, int AMaxRows, int& ATotalRows)
{
    FTopComplexRows.clear();
    const int N = RowLimit(AMaxRows);
    const QString D = TopAvgMethodDirection(AMetric);
    QString Q = TopAvgMethodQuery(AMetric);
    ATotalRows = CountRows(Q, QStringLiteral(" AND C.ROWID IN (") + FCodeIdInString + QStringLiteral(") )"));
    Q += QStringLiteral(" ORDER BY 3 ") + D + QLatin1Char(' ');
    ReadPaged(Q, [&](const TASQLite3Query& q) {
        if (N >= 0 && FTopComplexRows.size() >= N)
            return false;
        const int code = int(q.FieldInt(QStringLiteral("CodeID")));
        if (!IsSelected(code))
            return true;
        TTopComplexRow r;
        r.ScriptName = q.FieldText(QStringLiteral("NAME"));
        QString kind;
        SplitTopObjectRoot(q.FieldText(QStringLiteral("Root")), r.ScriptName, true, r.ClearUnitName,
                           r.DisplayUnitName, kind);
        r.CodeID = code;
        // A package whose rows all lack the metric has no average: it ranks as 0.
        r.Complexity = q.FieldIsNull(QStringLiteral("Value"))
                           ? 0
                           : RoundHalfEven(SummaryTextToFloat(q.FieldText(QStringLiteral("Value"))));
        r.FullScriptPath = GetPathBelowRoot(GetScriptPath(code), true);
        FTopComplexRows << r;
        return !(N >= 0 && FTopComplexRows.size() >= N);
    });
}

void TSummaryThread::ComputeTopAvgMethod(TWidgetGroup AGroup)
{
    const TopListOf& list = TopListOfGroup(AGroup);
    TSummarySort& opts = Sort(QLatin1String(list.options));
    int total = 0;
    ComputeTopAvgMethodMetric(QLatin1String(list.metric), opts.MaxRows, total);
    if (Terminated())
        return;
    opts.TotalRows = total;
    if (FSink)
        Synchronize([this, AGroup] { FSink->RenderTopList(AGroup, *this); });
}

// --- most violated review rules --------------------------------------------------------------

void TSummaryThread::ComputeTopViolatedRules()
{
    TSummarySort& opts = Sort(QStringLiteral("FTopViolatedRulesOpts"));
    const int maxRows = RowLimit(opts.MaxRows);
    const int filterType = opts.FilterType;
    const QString filterValue = opts.FilterOptString;
    const bool filtered = TCRRuleDetailGroups::GetGroupTypeByID(filterType) != TCRRulePropertyType::Undefined;
    FTopComplexRows.clear();

    TASQLite3Query writer(*FParams.DB);
    writer.SetSQL(QStringLiteral(
        "CREATE TEMPORARY TABLE IF NOT EXISTS SUM_TopViolations ( CategoryName TEXT NOT NULL, RULE_GUID TEXT NOT "
        "NULL, RULE_NAME TEXT NOT NULL, Total INTEGER, ScriptCount INTEGER, BOOKLET_ID INTEGER, FILTER_VALUE TEXT, "
        "CODE_ELEMENT TEXT, SEVERITY INTEGER, PACKAGE TEXT, PRIMARY KEY (CategoryName, RULE_GUID) )"));
    writer.ExecSQL();
    writer.SetSQL(QStringLiteral("DELETE FROM SUM_TopViolations"));
    writer.ExecSQL();

    TASQLite3Query reader(*FParams.DB, TopViolatedRulesReaderSQL(filterType));
    if (!OpenQuery(reader))
        return;
    // One statement decides between adding to a rule and a new rule: the
    // connection's change count is not ours to read, the main thread writes
    // on this connection too. The first row of a rule has the most violations,
    // so its booklet stays.
    writer.SetSQL(QStringLiteral(
        "INSERT INTO SUM_TopViolations (CategoryName, RULE_GUID, RULE_NAME, Total, ScriptCount, BOOKLET_ID, "
        "FILTER_VALUE, CODE_ELEMENT, SEVERITY, PACKAGE) VALUES (:CategoryName, :RULE_GUID, :RULE_NAME, :VIOLATIONS, "
        "1, :BOOKLET_ID, :FILTER_VALUE, :CODE_ELEMENT, :SEVERITY, :PACKAGE) ON CONFLICT(CategoryName, RULE_GUID) DO "
        "UPDATE SET Total = Total + excluded.Total, ScriptCount = ScriptCount + 1"));
    const int cCode = reader.FieldIndex(QStringLiteral("CodeID")),
              cCategory = reader.FieldIndex(QStringLiteral("CATEGORY")),
              cGuid = reader.FieldIndex(QStringLiteral("RULE_GUID")),
              cTitle = reader.FieldIndex(QStringLiteral("RULE_TITLE")),
              cViolations = reader.FieldIndex(QStringLiteral("VIOLATIONS")),
              cBooklet = reader.FieldIndex(QStringLiteral("NEWEST_BOOKLET_ID")),
              cFilter = reader.FieldIndex(QStringLiteral("FILTER_VALUE")),
              cElement = reader.FieldIndex(QStringLiteral("CODE_ELEMENT")),
              cSeverity = reader.FieldIndex(QStringLiteral("SEVERITY")),
              cPackage = reader.FieldIndex(QStringLiteral("PACKAGE"));
    for (; !reader.Eof(); reader.Next()) {
        if (Terminated())
            return;
        if (!IsSelected(int(reader.FieldInt(cCode))))
            continue;
        // The table's text columns are NOT NULL: a rule without objective or title keeps ''.
        writer.ParamText(QStringLiteral("CategoryName"), reader.FieldText(cCategory));
        writer.ParamText(QStringLiteral("RULE_GUID"), reader.FieldText(cGuid));
        writer.ParamText(QStringLiteral("RULE_NAME"), reader.FieldText(cTitle));
        writer.ParamInt(QStringLiteral("VIOLATIONS"), reader.FieldInt(cViolations));
        BindValue(writer, QStringLiteral("BOOKLET_ID"), reader.FieldValue(cBooklet));
        BindValue(writer, QStringLiteral("FILTER_VALUE"), reader.FieldValue(cFilter));
        BindValue(writer, QStringLiteral("CODE_ELEMENT"), reader.FieldValue(cElement));
        BindValue(writer, QStringLiteral("SEVERITY"), reader.FieldValue(cSeverity));
        BindValue(writer, QStringLiteral("PACKAGE"), reader.FieldValue(cPackage));
        writer.ExecSQL();
    }
    reader.Close();

    // One rule (per category) for each row of the table that passes the filter.
    {
        TASQLite3Query count(*FParams.DB,
                             QStringLiteral("SELECT COUNT(1) FROM SUM_TopViolations") +
                                 (filtered ? QStringLiteral(" WHERE IFNULL(FILTER_VALUE, '') = :FILTER_VALUE")
                                           : QString()));
        if (filtered)
            count.ParamText(QStringLiteral("FILTER_VALUE"), filterValue);
        if (!OpenQuery(count))
            return;
        opts.TotalRows = count.Eof() ? 0 : int(count.FieldInt(0));
    }

    TASQLite3Query q(*FParams.DB,
                     QStringLiteral("SELECT S.CategoryName, S.RULE_NAME, S.Total, S.ScriptCount, S.RULE_GUID, "
                                    "S.BOOKLET_ID, S.FILTER_VALUE, S.CODE_ELEMENT, S.SEVERITY, S.PACKAGE FROM "
                                    "SUM_TopViolations S ORDER BY 3 DESC, 1 ASC, 2 ASC "));
    if (!OpenQuery(q))
        return;
    for (; !q.Eof(); q.Next()) {
        if (Terminated())
            return;
        if (maxRows >= 0 && FTopComplexRows.size() >= maxRows)
            break;
        if (filtered && q.FieldText(6) != filterValue)
            continue;
        TTopComplexRow r;
        r.BookletID = int(q.FieldInt(5));
        r.RuleGUID = q.FieldText(4);
        r.ClusterName = TCRStats::EmptyDisplayValuePlaceholder(q.FieldText(0));
        const QString ruleName = q.FieldText(1);
        r.ClearUnitName = r.ClusterName + QStringLiteral(" - ") + ruleName;
        r.DisplayUnitName = QStringLiteral("<html>") + TCRCustomRuleDefinition::MakeTitleHTMLSubstitutions(ruleName);
        r.Complexity = int(q.FieldInt(2));
        r.ScriptCount = int(q.FieldInt(3));
        r.CodeElement = TCRStats::EmptyDisplayValuePlaceholder(q.FieldText(7));
        r.Severity = TCRStats::EmptyDisplayValuePlaceholder(TIssueSeverity::DisplayName(int(q.FieldInt(8))));
        r.Package = TCRStats::EmptyDisplayValuePlaceholder(TCRPackage::DisplayName(TCRPackage::ByName(q.FieldText(9))));
        FTopComplexRows << r;
    }
    q.Close();
    if (Terminated())
        return;
    if (FSink)
        Synchronize([this] { FSink->RenderTopViolatedRules(*this); });
}

// --- parser errors ------------------------------------------------------------------------------

void TSummaryThread::ComputeParserErrors()
{
    const QString sortList = Sort(QStringLiteral("FParserErrorsOpts")).SortList;
    ClearDataRows();
    auto render = [this] {
        if (FSink)
            Synchronize([this] { FSink->RenderParserErrors(*this); });
    };
    const bool ok = ReadPaged(
        ParserErrorsQuery(sortList),
        [&](const TASQLite3Query& q) {
            const int code = int(q.FieldInt(0));
            if (!IsSelected(code))
                return true;
            const QString name = q.FieldText(1), s2 = q.FieldText(2);
            const QString message =
                s2 == QLatin1String("syntax error") ? q.FieldText(5) : s2 + QLatin1Char(' ') + q.FieldText(5);
            FDataRows << QStringList{SummaryScriptName(name, FParams.ShowFileExtensions),
                                     q.FieldText(3),
                                     q.FieldText(4),
                                     message,
                                     q.FieldText(6),
                                     QString::number(code),
                                     name,
                                     GetPathBelowRoot(GetScriptPath(code), false)};
            return true;
        },
        [&] {
            if (!FDataRows.isEmpty()) {
                render();
                ClearDataRows();
            }
        });
    if (!ok)
        return;
    render();
}

} // namespace tw
