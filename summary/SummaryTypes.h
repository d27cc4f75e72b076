#pragma once
// Records the summary figures travel in: widget groups, scopes, problem
// counts, the raw figures of a selection and the quality-trend points.
#include <QList>
#include <QString>
#include <QVector>
#include <array>

namespace tw {

enum TWidgetGroup : int {
    wggErrorsAutofixesCodeAudit,
    wggDiagrams,
    wggCodeLines,
    wggCodeMetricsByMethod,
    wggTopComplexPkgsByVg,
    wggTopComplexPkgsByMI,
    wggTopComplexPkgsByHVolume,
    wggTopComplexPkgsByIntfCmp,
    wggTopAvgMethodComplexity,
    wggTopAvgMethodMI,
    wggTopAvgMethodHVolume,
    wggTopAvgMethodIntfCmp,
    wggTopViolatedRules,
    wggParserErrors,
    wggSync,
    wggQTrend
};
constexpr int WidgetGroupCount = 16;

// A set over TWidgetGroup.
class TWidgetGroups {
public:
    TWidgetGroups() = default;
    TWidgetGroups(std::initializer_list<TWidgetGroup> groups)
    {
        for (TWidgetGroup g : groups)
            Include(g);
    }
    static TWidgetGroups All() { TWidgetGroups s; s.m_bits = (1u << WidgetGroupCount) - 1; return s; }
    void Include(TWidgetGroup g) { m_bits |= 1u << int(g); }
    void Exclude(TWidgetGroup g) { m_bits &= ~(1u << int(g)); }
    bool Contains(TWidgetGroup g) const { return (m_bits >> int(g)) & 1u; }
    int Count() const { return __builtin_popcount(m_bits); }
    bool IsEmpty() const { return m_bits == 0; }
    bool operator==(const TWidgetGroups&) const = default;

private:
    quint32 m_bits = 0;
};

QString WidgetGroupName(TWidgetGroup g);

enum TScope { ssProject, ssFolder, ssScript, ssMixed, ssUnknown };
QString ScopeName(TScope s);

struct TProblem {
    int Issues = 0;
    int Scripts = 0;
};

struct TCRProblemCluster {
    QString CategoryName;
    TProblem Problem;
};

struct TProblems {
    TProblem Errors;
    TProblem Autofixes;
    TProblem FlaggedCM;
    TProblem CR_Total;
    QList<TCRProblemCluster> CR_Categories;
    TProblem Duplicates;
};

// One point of the quality trend; rows of the same analysis date add up.
struct TQualityTrendPoint {
    double Date = 0;
    int HighIssues = 0;
    int FlaggedMetrics = 0;
    double TechDebt = 0;
    int ParserErrors = 0;
};

class TQualityTrendData {
public:
    void Clear() { m_points.clear(); }
    // Adds to the point of the same date, else puts a new point in front
    // (rows come newest first, so the list ends oldest first).
    void AddData(double ADate, int AHighIssues, int AFlaggedMetrics, double ATechDept, int AParserErrors);
    const QList<TQualityTrendPoint>& Points() const { return m_points; }
    int Count() const { return int(m_points.size()); }

private:
    QList<TQualityTrendPoint> m_points;
};

constexpr int ScriptStatusCount = 10;

struct TWidgetsRawData {
    QString Project_TreeSelection;
    int Project_ScriptCount = 0;
    int Project_FolderCount = 0;
    std::array<int, ScriptStatusCount> Project_ScriptStatuses{};
    int Code_CodeLines = 0, Code_CommentLines = 0, Code_BlankLines = 0;
    double Code_TechDebt = 0;
    int Duplicates_CodeLines = 0, Duplicates_Blocks = 0, Duplicates_Scripts = 0;
    int Diagrams_CRUD1 = 0, Diagrams_CRUD2 = 0, Diagrams_Flowcharts = 0, Diagram_CallTree = 0;
    int Vg_avg_per_subprogram = 0, Vg_avg_per_object = 0, Vg_avg_per_script = 0, Vg_Total = 0;
    int MI_avg_per_subprogram = 0, MI_avg_per_object = 0, MI_avg_per_script = 0, MI_Total = 0;
    int HVolume_avg_per_subprogram = 0, HVolume_avg_per_object = 0, HVolume_avg_per_script = 0, HVolume_Total = 0;
    int IntfCmp_avg_per_subprogram = 0, IntfCmp_avg_per_object = 0, IntfCmp_avg_per_script = 0, IntfCmp_Total = 0;
    int Alerts_ErrorCount = 0, Alerts_Autofixes = 0, Alerts_CodeReview = 0, Alerts_CodeMetrics = 0;
    int Sync_LinkType_FileSystem = 0, Sync_LinkType_DB = 0, Sync_LinkType_Undefined = 0;
    int Sync_BrokenLink_File = 0, Sync_BrokenLink_DB = 0;
    int Sync_Status_Added = 0, Sync_Status_Broken = 0, Sync_Status_Updated = 0, Sync_Status_UpTodate = 0;
    int Sync_Status_EncodingError = 0, Sync_Status_WrittenBack = 0, Sync_Status_WriteFailure = 0;
    int Sync_Status_WrittenCompileError = 0, Sync_Status_WrittenUpToDate = 0, Sync_Status_LinkValidated = 0;
    int Sync_UserModified = 0;
    TQualityTrendData QTrend_Data;

    // The zeroing of a cleared dashboard: the MI, volume and interface
    // figures, the encoding-error count and the trend data are kept.
    void ClearForWidgets();
};

// One row of a ranked list: an object, a package or a violated rule.
struct TTopComplexRow {
    QString DisplayUnitName, ClearUnitName, ScriptName, FullScriptPath, ObjectType, ClusterName;
    int CodeID = 0;
    int Complexity = 0;
    int ScriptCount = 0;
    int BookletID = 0;
    QString RuleGUID, CodeElement, Severity, Package;
};
using TTopComplexRows = QVector<TTopComplexRow>;

// "Name=Value" lines of every field in record order.
QStringList WidgetsRawDataLines(const TWidgetsRawData& r);
QStringList ProblemsLines(const TProblems& p);

} // namespace tw
