// Metric formulas, report items and the metric object hierarchy.
#include "project/database/MetricItems.h"

#include "common/TextFields.h"
#include "project/database/SQLiteDB.h"

#include <cmath>

namespace tw {

int RoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v); // the default rounding mode: to nearest, ties to even
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

float TCustomMetricItem::Eval_D(int n1, int n2, int NN2)
{
    const double d = n2 == 0 ? n1 / 2.0 : (n1 / 2.0) * (double(NN2) / n2);
    if (!std::isfinite(d))
        return -1;
    return float(RoundHalfEven(d));
}

float TCustomMetricItem::Eval_V(int n, int NN)
{
    if (n == 0)
        return float(NN);
    if (n < 0)
        return -1;
    const double v = NN * std::log2(double(n));
    return std::isfinite(v) ? float(v) : -1;
}

float TCustomMetricItem::Eval_MI(float aveV, float aveVg, float aveLOC, float aveCM)
{
    if (!(aveLOC > 0))
        return 0;
    const double cm = aveCM;
    const double c = cm > 0 ? 50.0 * std::sin(std::sqrt(2.4 * cm)) : 0.0;
    double mi;
    if (aveV > 0)
        mi = 171.0 - (5.2 * std::log(double(aveV)) + 0.23 * aveVg + 16.2 * std::log(double(aveLOC)) - c);
    else
        mi = 171.0 - (0.23 * aveVg + 16.2 * std::log(double(aveLOC)) - c);
    return std::isfinite(mi) ? float(mi) : 0;
}

int TReportMetricItem::GetViolationsBySeverity(int ASeverity) const
{
    return ASeverity >= 1 && ASeverity <= 4 ? FViolationsBySeverity[size_t(ASeverity - 1)] : 0;
}

void TReportMetricItem::SetViolationsBySeverity(int ASeverity, int AViolations)
{
    if (ASeverity >= 1 && ASeverity <= 4)
        FViolationsBySeverity[size_t(ASeverity - 1)] = AViolations;
}

TReportMetricItem& TReportMetricItem::AssignItem(const TReportMetricItem& s)
{
    FCommentPct = s.FCommentPct;
    FDifficulty = s.FDifficulty;
    FEffort = s.FEffort;
    FFunctionalComplexity = s.FFunctionalComplexity;
    FGrouping = s.FGrouping;
    FHalsteadVolume = s.FHalsteadVolume;
    FImageIndex = s.FImageIndex;
    FInterfaceComplexity = s.FInterfaceComplexity;
    FItemLevel = s.FItemLevel;
    FMI = s.FMI;
    FProgramLength = s.FProgramLength;
    FProgramVocabulary = s.FProgramVocabulary;
    FTechDebt = s.FTechDebt;
    FTotalViolations = s.FTotalViolations;
    FViolationsBySeverity = s.FViolationsBySeverity;
    F_LOC = s.F_LOC;
    F_eLOC = s.F_eLOC;
    F_lLOC = s.F_lLOC;
    F_Comments = s.F_Comments;
    F_Blanks = s.F_Blanks;
    F_Ps = s.F_Ps;
    F_ReturnPoints = s.F_ReturnPoints;
    F_Vg = s.F_Vg;
    F_InputParams = s.F_InputParams;
    F_ReqInputParams = s.F_ReqInputParams;
    F_start_line = s.F_start_line;
    F_ProcName = s.F_ProcName;
    return *this;
}

// ---- hierarchy -------------------------------------------------------------------

QString TCMObjectHierarchy::OverloadSuffix(int n)
{
    return n >= 2 ? QStringLiteral(" (%1)").arg(n) : QString();
}

QString TCMObjectHierarchy::ExtractObjectName(const QString& AFull)
{
    const int i = AFull.indexOf(QStringLiteral("###"));
    return i < 0 ? AFull : AFull.left(i);
}

QString TCMObjectHierarchy::ExtractObjectType(const QString& AFull)
{
    const int i = AFull.indexOf(QStringLiteral("###"));
    return i < 0 ? QString() : AFull.mid(i + 3);
}

QString TCMObjectHierarchy::GetDisplayObjectType(const QString& t)
{
    if (t == QLatin1String("PACKAGE"))
        return QStringLiteral("package body");
    if (t == QLatin1String("PACKAGE_SPEC"))
        return QStringLiteral("package spec.");
    if (t == QLatin1String("TYPE"))
        return QStringLiteral("type body");
    if (t == QLatin1String("TYPE_SPEC"))
        return QStringLiteral("type spec.");
    QString lower = t;
    for (QChar& c : lower)
        c = c.toLower();
    return lower;
}

bool TCMObjectHierarchy::IsComplexType(const QString& t)
{
    return t == QLatin1String("PACKAGE") || t == QLatin1String("PACKAGE_SPEC") || t == QLatin1String("TYPE") ||
           t == QLatin1String("TYPE_SPEC");
}

QString TCMObjectHierarchy::GetMetricObjectName(const QString& AProcName, const QString& ARoot)
{
    const QString type = ExtractObjectType(ARoot);
    if (AProcName == QLatin1String("GLOBAL") && !type.isEmpty())
        return ExtractObjectName(ARoot) + QStringLiteral(" (") + GetDisplayObjectType(type) + QLatin1Char(')');
    return AProcName;
}

void TCMObjectHierarchy::ReadFromDatabase(TASQLite3DB& AConnection, int ACodeID, bool AAggr)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT CodeID, ProcName, ROOT, Parent, OverloadIndex FROM CAMetrics WHERE ProjectID = 0 ");
    if (ACodeID != -1)
        sql += QStringLiteral("AND ") + (AAggr ? QStringLiteral("ParentCodeId") : QStringLiteral("CodeId")) +
               QStringLiteral(" = ") + QString::number(ACodeID);
    sql += QStringLiteral(" AND ROOT <> ''");
    TASQLite3Query q(AConnection, sql);
    for (q.Open(); !q.Eof(); q.Next()) {
        TCMObjectHierarchyItem it;
        it.CodeId = int(q.FieldInt(0));
        it.OverloadIndex = int(q.FieldInt(4));
        it.ProcName = q.FieldText(1) + OverloadSuffix(it.OverloadIndex);
        it.Root = q.FieldText(2);
        it.Parent = q.FieldText(3);
        FItems.push_back(it);
    }
    q.Close();
}

void TCMObjectHierarchy::MakeHierarchy(int ACodeID, const QString& AProcName, const QString& ARoot,
                                       const QString& AParent, QString& AFullName, int& ANestingLevel) const
{
    ANestingLevel = 1;
    const QString type = ExtractObjectType(ARoot);
    if (AProcName == QLatin1String("GLOBAL") && ARoot.isEmpty()) {
        AFullName = QStringLiteral("GLOBAL (script)");
        return;
    }
    if (AProcName == QLatin1String("GLOBAL") || (type == QLatin1String("TRIGGER") && AProcName == AParent)) {
        AFullName = QStringLiteral("GLOBAL (") + GetDisplayObjectType(type) + QLatin1Char(')');
        return;
    }
    AFullName = AProcName;
    const QString rootSelf = ARoot + QLatin1Char(' ') + ExtractObjectName(ARoot);
    QString p = AParent;
    int guard = 0;
    while (!p.isEmpty() && ++guard < 1000) {
        if (IsComplexType(type) && p == rootSelf)
            break;
        const QString pName = ExtractObjectName(p);
        AFullName = pName + QLatin1Char('.') + AFullName;
        QString next;
        const QString upper = UpperCodeUnits(pName);
        for (const auto& it : FItems)
            if (it.CodeId == ACodeID && it.Root == ARoot && UpperCodeUnits(it.ProcName) == upper) {
                next = it.Parent;
                break;
            }
        ++ANestingLevel;
        if (UpperCodeUnits(ExtractObjectName(next)) == upper)
            break;
        p = next;
    }
}

QString TCMObjectHierarchy::MakeSubroutineName(int ACodeID, const QString& AProcName, const QString& ARoot,
                                               const QString& AParent) const
{
    QString full;
    int level = 0;
    MakeHierarchy(ACodeID, AProcName, ARoot, AParent, full, level);
    return full;
}

} // namespace tw
