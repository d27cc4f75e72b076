#include "summary/SummaryLists.h"

#include "project/database/MetricItems.h"
#include "project/database/SQLiteDB.h"
#include "project/model/ItemStatus.h"
#include "review/rules/BuiltinRules.h"
#include "summary/SummaryRegistry.h"

#include <QVariant>
#include <utility>

namespace tw {

namespace {

const QString kNoEmptyGlobal =
    QStringLiteral("AND NOT ( CM.ProcName = 'GLOBAL' AND CM.Root = '' AND CM.LOC = 0 AND CM.Comments = 0 AND "
                   "CM.Blanks = 0 ) ");

bool IsGroupingAggregated(int G)
{
    return G == 0 || G == 1;
}

bool IsPctField(const QString& f)
{
    return f == QLatin1String("Vg") || f == QLatin1String("MI") || f == QLatin1String("Volume") ||
           f == QLatin1String("Interface_comp");
}

QString Num(int v)
{
    return QString::number(v);
}

} // namespace

QList<TSortEntry> ParseSortList(const QString& AText, int AMaxIndex)
{
    QList<TSortEntry> l;
    for (const QString& part : AText.split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
        const int dash = part.indexOf(QLatin1Char('-'));
        if (dash <= 0)
            continue;
        bool ok = false;
        const int column = part.left(dash).toInt(&ok);
        const QString dir = part.mid(dash + 1);
        if (!ok || column < 0 || column > AMaxIndex)
            continue;
        if (dir != QLatin1String("ASC") && dir != QLatin1String("DESC"))
            continue;
        l << TSortEntry{column, dir};
    }
    return l;
}

QString BuildCodeMetricsColumns(int AGroupingMode, const TOptionRec& AOptions)
{
    const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
    QString c;
    const bool aggregated = IsGroupingAggregated(AGroupingMode);
    for (int i = 1; i < fields.size(); ++i) {
        const QString& f = fields[i].FieldName;
        if (f == QLatin1String("Other"))
            c += QStringLiteral(", '' AS Other");
        else if (!aggregated)
            c += QStringLiteral(", ") + f;
        else if (f == QLatin1String("Comments_prc"))
            c += QStringLiteral(", IFNULL(ROUND(SUM(Comments), 1) * 100 / ( SUM(LOC) + SUM(Comments) + SUM(Blanks) ), "
                                "0) AS Comments_prc");
        else if (!fields[i].TextType)
            c += QStringLiteral(", SUM(") + f + QStringLiteral(") AS ") + f;
    }
    if (!aggregated)
        return c;
    const std::pair<const char*, QString> shares[] = {
        {"Vg > ", Num(AOptions.M_Max_V_G)},
        {"MI < ", Num(AOptions.M_Min_MI)},
        {"Volume > ", Num(AOptions.M_Max_HVolume)},
        {"Interface_comp > ", Num(AOptions.M_Max_Interface_Cmplx)},
    };
    const char* names[] = {"Vg_pct", "MI_pct", "Volume_pct", "Interface_comp_pct"};
    for (int i = 0; i < 4; ++i)
        c += QStringLiteral(", IFNULL(SUM(CASE WHEN ") + QLatin1String(shares[i].first) + shares[i].second +
             QStringLiteral(" THEN (LOC + Comments + Blanks) ELSE 0 END) * 100 / ( SUM(LOC) + SUM(Comments) + "
                            "SUM(Blanks) ), 0) AS ") +
             QLatin1String(names[i]) + QLatin1Char(' ');
    return c;
}

QString CodeMetricsOrderBy(const QString& ASortList, int AGroupingMode)
{
    const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
    QStringList terms;
    for (const TSortEntry& e : ParseSortList(ASortList, int(fields.size()) - 1)) {
        QString column = fields[e.Column].FieldName;
        if (column == QLatin1String("SUB_NAME"))
            column = AGroupingMode == 0   ? QStringLiteral("CMB_A.ROOT")
                     : AGroupingMode == 1 ? QStringLiteral("FT.NAME")
                                          : QStringLiteral("CM.Parent, CM.ProcName");
        terms << column + QLatin1Char(' ') + e.Direction;
    }
    return terms.join(QStringLiteral(", "));
}

QString CodeMetricsQuery(int AGroupingMode, const QString& L, const QString& A, const TOptionRec& AOptions)
{
    const QString C = BuildCodeMetricsColumns(AGroupingMode, AOptions);
    if (AGroupingMode == 0)
        return QStringLiteral("SELECT CMB.CodeID AS CodeID, CMB.CHILD_COUNT AS CHILD_COUNT, FT.NAME AS NAME, '' AS "
                              "ProcName, CMB.* FROM ( SELECT CM.CodeID, CM.Root, COUNT(1) AS CHILD_COUNT ") +
               C + QStringLiteral(" FROM CAMetrics CM WHERE CM.CodeID IN (") + L +
               QStringLiteral(") AND CM.ParentCodeId IS NULL ") + kNoEmptyGlobal +
               QStringLiteral("GROUP BY CM.ProjectID, CM.CodeID, CM.Root ) CMB, FileTree FT WHERE FT.ROWID = "
                              "CMB.CodeID AND FT.DELETED = 0 UNION ALL SELECT CMB_A.CodeID AS CodeID, "
                              "CMB_A.CHILD_COUNT AS CHILD_COUNT, FT_A.NAME AS NAME, '' AS ProcName, CMB_A.* FROM ( "
                              "SELECT CM_A.CodeID, CM_A.Root, 2 AS CHILD_COUNT ") +
               C + QStringLiteral(" FROM CAMetrics_Aggr CM_A WHERE CM_A.CodeID IN (") + A +
               QStringLiteral(") AND NOT ( CM_A.ProcName = 'GLOBAL' AND CM_A.Root = '' AND CM_A.LOC = 0 AND "
                              "CM_A.Comments = 0 AND CM_A.Blanks = 0 ) GROUP BY CM_A.ProjectID, CM_A.CodeID, "
                              "CM_A.Root ) CMB_A, FileTree FT_A WHERE FT_A.ROWID = CMB_A.CodeID AND FT_A.DELETED = 0 ");
    if (AGroupingMode == 1)
        return QStringLiteral("SELECT CMB.CodeID, CMB.*, FT.NAME, '' AS ROOT, '' AS ProcName, CMB.CHILD_COUNT FROM ( "
                              "SELECT CM.CodeID, COUNT(1) AS CHILD_COUNT ") +
               C + QStringLiteral(" FROM CAMetrics CM WHERE CM.CodeID IN (") + L +
               QStringLiteral(") GROUP BY CM.ProjectID, CM.CodeID ) CMB, FileTree FT WHERE FT.ROWID = CMB.CodeID AND "
                              "FT.DELETED = 0 ");
    return QStringLiteral("SELECT CM.CodeId, FT.NAME, CM.ProcName, CM.Parent, CM.ROOT, 0 AS CHILD_COUNT ") + C +
           QStringLiteral(" FROM CAMetrics CM, FileTree FT WHERE CM.ProjectID = 0 AND CM.CodeId = FT.Rowid AND "
                          "FT.Rowid IN (") +
           L + QStringLiteral(") AND FT.DELETED = 0 ") + kNoEmptyGlobal;
}

TCodeMetricsExpandQuery CodeMetricsExpandQuery(int AGroupingMode, int ARowLevel, const QString& AObjectType,
                                               int ACodeId, const TOptionRec& AOptions)
{
    TCodeMetricsExpandQuery r;
    const bool formModule = AObjectType == QLatin1String("FORM") || AObjectType == QLatin1String("LIBRARY");
    if (ARowLevel == 0 && ((AGroupingMode == 0 && formModule) || AGroupingMode == 1)) {
        r.RowKind = 0;
        r.SQL = QStringLiteral("SELECT CM.CodeID, FT.NAME, '' AS ProcName, '' AS Parent, CM.ROOT, COUNT(1) AS "
                               "CHILD_COUNT ") +
                BuildCodeMetricsColumns(0, AOptions) + QStringLiteral(" FROM CAMetrics CM, FileTree FT ") +
                (AGroupingMode == 0 ? QStringLiteral("WHERE CM.ParentCodeId = ") : QStringLiteral("WHERE CM.CodeId = ")) +
                Num(ACodeId) + QStringLiteral(" AND FT.ROWID = CM.CodeID AND FT.DELETED = 0  ") + kNoEmptyGlobal +
                QStringLiteral("GROUP BY CM.CodeID, CM.Root");
        return r;
    }
    r.RowKind = 2;
    r.BindsRoot = AGroupingMode == 0 || (AGroupingMode == 1 && ARowLevel == 1);
    QStringList lines;
    lines << QStringLiteral("SELECT CM.CodeId, FT.NAME, CM.ProcName, CM.Parent, CM.ROOT, 0 AS CHILD_COUNT ") +
                 BuildCodeMetricsColumns(2, AOptions)
          << QStringLiteral("FROM CAMetrics CM, FileTree FT")
          << QStringLiteral("WHERE CM.ProjectID = 0 AND CM.CodeId = ") + Num(ACodeId)
          << (r.BindsRoot ? QStringLiteral("AND CM.Root = :ROOT")
                          : QStringLiteral("AND ( NOT ( CM.ProcName = 'GLOBAL' AND CM.Root = '' AND CM.LOC = 0 AND "
                                           "CM.Comments = 0 AND CM.Blanks = 0 ) )"))
          << QStringLiteral("AND FT.Rowid = CM.CodeId AND FT.DELETED = 0 ") << QStringLiteral("ORDER BY 1, 2, 3");
    r.SQL = lines.join(QLatin1Char('\n'));
    return r;
}

bool CodeMetricsRowMatchesFilter(int AFilterType, int AGroupingMode, const TASQLite3Query& AQuery,
                                 const TOptionRec& AOptions)
{
    if (AFilterType < 0 || AFilterType > 5)
        return true;
    const bool group = AGroupingMode != -1 && AQuery.FieldInt(QStringLiteral("CHILD_COUNT")) > 1;
    bool flagged[4];
    if (group) {
        const char* pct[] = {"Vg_pct", "MI_pct", "Volume_pct", "Interface_comp_pct"};
        for (int i = 0; i < 4; ++i)
            flagged[i] = AQuery.FieldFloat(QLatin1String(pct[i])) > 0;
    } else {
        flagged[0] = AQuery.FieldFloat(QStringLiteral("Vg")) > AOptions.M_Max_V_G;
        flagged[1] = AQuery.FieldFloat(QStringLiteral("MI")) < AOptions.M_Min_MI;
        flagged[2] = AQuery.FieldFloat(QStringLiteral("Volume")) > AOptions.M_Max_HVolume;
        flagged[3] = AQuery.FieldFloat(QStringLiteral("Interface_comp")) > AOptions.M_Max_Interface_Cmplx;
    }
    const bool any = flagged[0] || flagged[1] || flagged[2] || flagged[3];
    switch (AFilterType) {
    case 4: return any;
    case 5: return !any;
    default: return flagged[AFilterType];
    }
}

QString SummaryScriptName(const QString& AName, bool AShowFileExtensions)
{
    if (AShowFileExtensions)
        return AName;
    const int slash = qMax(AName.lastIndexOf(QLatin1Char('\\')), AName.lastIndexOf(QLatin1Char('/')));
    const int dot = AName.lastIndexOf(QLatin1Char('.'));
    return dot > slash + 1 ? AName.left(dot) : AName;
}

void MakeCodeMetricsRow(QStringList& AList, const TASQLite3Query& AQuery, const TCMObjectHierarchy& AHierarchy,
                        int AGroupingMode, const QString& AFolder, const TOptionRec& AOptions,
                        bool AShowFileExtensions)
{
    Q_UNUSED(AOptions);
    AList.clear();
    AList.reserve(CodeMetricsRowSize);
    const int G = AGroupingMode;
    const int childCount = int(AQuery.FieldInt(QStringLiteral("CHILD_COUNT")));
    const bool group = G != -1 && childCount > 1;
    const QString root = AQuery.FieldText(QStringLiteral("ROOT"));
    const QString name = AQuery.FieldText(QStringLiteral("NAME"));
    const QString procName = AQuery.FieldText(QStringLiteral("ProcName"));
    const int codeId = int(AQuery.FieldInt(QStringLiteral("CodeID")));
    const QString objectName = TCMObjectHierarchy::ExtractObjectName(root);
    const QString kind = TCMObjectHierarchy::ExtractObjectType(root);

    QString first;
    if (G == 0) {
        first = !root.isEmpty() || !kind.isEmpty()
                    ? objectName + QStringLiteral(" (") + TCMObjectHierarchy::GetDisplayObjectType(kind) +
                          QLatin1Char(')')
                    : QStringLiteral("GLOBAL (script)");
    } else if (G == 1) {
        first = name;
    } else {
        first = AHierarchy.MakeSubroutineName(codeId, procName, root, AQuery.FieldText(QStringLiteral("Parent")));
        if (G == 2 && !objectName.isEmpty() && first.startsWith(objectName + QLatin1Char('.')) &&
            (kind == QLatin1String("PACKAGE") || kind == QLatin1String("PACKAGE_SPEC")))
            first.remove(0, objectName.size() + 1);
    }
    AList << first;

    const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
    for (int i = 1; i < fields.size(); ++i) {
        const QString& f = fields[i].FieldName;
        if (i == 1) {
            AList << SummaryScriptName(name, AShowFileExtensions);
            continue;
        }
        const QVariant v = AQuery.FieldValue(group && IsPctField(f) ? f + QStringLiteral("_pct") : f);
        if (v.typeId() == QMetaType::Double)
            AList << QString::number(RoundHalfEven(v.toDouble()));
        else
            AList << (v.isNull() ? QString() : v.toString());
    }
    AList << QString() << QString::number(codeId) << procName << objectName << kind << name << root
          << QString::number(childCount) << AFolder << QString::number(group ? G : -1);
}

QString GetPathBelowRoot(const QString& APath, bool AWithFileName)
{
    const int first = APath.indexOf(QLatin1Char('\\'));
    const int last = APath.lastIndexOf(QLatin1Char('\\'));
    if (first < 0 || first == last)
        return APath;
    return AWithFileName ? APath.mid(first) : APath.mid(first, last - first + 1);
}

void SortTopComplexRows(TTopComplexRows& ARows)
{
    if (ARows.size() < 2)
        return;
    // Quicksort whose pivot is an index that follows its row when exchanged.
    auto quickSort = [&ARows](auto& self, int L, int R) -> void {
        int I = L, J = R, P = (L + R) / 2;
        do {
            while (ARows[I].Complexity < ARows[P].Complexity)
                ++I;
            while (ARows[J].Complexity > ARows[P].Complexity)
                --J;
            if (I <= J) {
                if (P == I)
                    P = J;
                else if (P == J)
                    P = I;
                std::swap(ARows[I], ARows[J]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            self(self, L, J);
        if (I < R)
            self(self, I, R);
    };
    quickSort(quickSort, 0, int(ARows.size()) - 1);
}

void SplitTopObjectRoot(const QString& ARoot, const QString& AScriptName, bool AHidePackageKind,
                        QString& AClearName, QString& ADisplayName, QString& AKind)
{
    AClearName = TCMObjectHierarchy::ExtractObjectName(ARoot);
    AKind = TCMObjectHierarchy::ExtractObjectType(ARoot);
    ADisplayName = AClearName;
    if (!AKind.isEmpty() && !(AHidePackageKind && AKind == QLatin1String("PACKAGE"))) {
        const QString lower = AKind.toLower();
        if (AKind == QLatin1String("PROCEDURE") || AKind == QLatin1String("FUNCTION"))
            ADisplayName += QStringLiteral(" (standalone ") + lower + QLatin1Char(')');
        else
            ADisplayName += QStringLiteral(" (") + lower + QLatin1Char(')');
    }
    if (AClearName.isEmpty()) {
        AClearName = AScriptName;
        ADisplayName = AScriptName;
    }
}

bool IsTopListMetric(const QString& AMetric)
{
    return AMetric == QLatin1String("Vg") || AMetric == QLatin1String("MI") || AMetric == QLatin1String("Volume") ||
           AMetric == QLatin1String("Interface_comp");
}

QString TopComplexObjectsQuery(const QString& AMetric, const QString& L, const QString& A)
{
    if (!IsTopListMetric(AMetric))
        throw rtl::Exception(QStringLiteral("Unknown metric column '%1'").arg(AMetric));
    if (AMetric == QLatin1String("MI"))
        return QStringLiteral(
                   "SELECT CMB.CodeID as CodeID, CMB.Root as Root, FT.NAME as NAME, CMB.MI as MI, CMB.Comments_prc as "
                   "Comments_prc, CMB.Volume as Volume , CMB.Vg as Vg, CMB.LOC as LOC FROM ( SELECT CM.CodeID, "
                   "CM.Root, IFNULL(ROUND(SUM(CM.Comments), 1) * 100 / ( SUM(CM.LOC) + SUM(CM.Comments) + "
                   "SUM(CM.Blanks) ), 0) Comments_prc, IFNULL(SUM(CM.Volume), 0) Volume, IFNULL(SUM(CM.Vg), 0) Vg, "
                   "IFNULL(SUM(CM.LOC), 0) LOC, AVG(CM.MI) MI FROM CAMetrics CM WHERE CM.CodeID IN (") +
               L +
               QStringLiteral(
                   ") AND CM.ParentCodeId IS NULL AND CM.Root <> '' AND CM.Root IS NOT NULL GROUP BY CM.ProjectID, "
                   "CM.CodeID, CM.Root ) CMB, FileTree FT WHERE FT.ROWID = CMB.CodeID AND FT.DELETED = 0 UNION ALL "
                   "SELECT CMB_A.CodeID as CodeID, CMB_A.Root as Root, FT_A.NAME as NAME, CMB_A.MI as MI, "
                   "CMB_A.Comments_prc as Comments_prc, CMB_A.Volume as Volume , CMB_A.Vg as Vg, CMB_A.LOC as LOC "
                   "FROM ( SELECT CM_A.CodeID, CM_A.Root, IFNULL(ROUND(SUM(CM_A.Comments), 1) * 100 / ( "
                   "SUM(CM_A.LOC) + SUM(CM_A.Comments) + SUM(CM_A.Blanks) ), 0) Comments_prc, "
                   "IFNULL(SUM(CM_A.Volume), 0) Volume, IFNULL(SUM(CM_A.Vg), 0) Vg, IFNULL(SUM(CM_A.LOC), 0) LOC, "
                   "AVG(CM_A.MI) MI FROM CAMetrics_Aggr CM_A WHERE CM_A.CodeID IN (") +
               A +
               QStringLiteral(") GROUP BY CM_A.ProjectID, CM_A.CodeID, CM_A.Root ) CMB_A, FileTree FT_A WHERE "
                              "FT_A.ROWID = CMB_A.CodeID AND FT_A.DELETED = 0 ");
    return QStringLiteral("SELECT CMB.CodeID AS CodeID, CMB.Root AS Root, FT.NAME AS NAME, CMB.Value AS Value FROM ( "
                          "SELECT CM.CodeID, CM.Root, SUM(CM.") +
           AMetric +
           QStringLiteral(") Value FROM CAMetrics CM WHERE CM.Root <> '' AND CM.Root IS NOT NULL AND CM.CodeID IN (") +
           L +
           QStringLiteral(") AND CM.ParentCodeId IS NULL GROUP BY CM.ProjectID, CM.CodeID, CM.Root ) CMB, FileTree "
                          "FT WHERE FT.ROWID = CMB.CodeID AND FT.DELETED = 0 UNION ALL SELECT CMB_A.CodeID AS CodeID, "
                          "CMB_A.Root AS Root, FT_A.NAME AS NAME, CMB_A.Value AS Value FROM ( SELECT CM_A.CodeID, "
                          "CM_A.Root, SUM(CM_A.") +
           AMetric + QStringLiteral(") Value FROM CAMetrics_Aggr CM_A WHERE CM_A.CodeID IN (") + A +
           QStringLiteral(") GROUP BY CM_A.ProjectID, CM_A.CodeID, CM_A.Root ) CMB_A, FileTree FT_A WHERE "
                          "FT_A.ROWID = CMB_A.CodeID AND FT_A.DELETED = 0 ");
}

QString TopAvgMethodDirection(const QString& AMetric)
{
    return AMetric == QLatin1String("MI") ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

QString TopAvgMethodQuery(const QString& AMetric)
{
    if (!IsTopListMetric(AMetric))
        throw rtl::Exception(QStringLiteral("Unknown metric column '%1'").arg(AMetric));
    return QStringLiteral("SELECT B.CodeID, B.Root, ROUND(B.Value) Value, C.NAME FROM ( SELECT A.CodeID, A.Root, "
                          "AVG(A.") +
           AMetric +
           QStringLiteral(") Value FROM CAMetrics A WHERE A.Root LIKE '%%###PACKAGE' AND A.ProcName <> 'GLOBAL' "
                          "GROUP BY A.ProjectID, A.CodeID, A.Root ORDER BY 3 ") +
           TopAvgMethodDirection(AMetric) +
           QStringLiteral(") B, FileTree C WHERE C.ROWID = B.CodeID AND C.DELETED = 0 ");
}

QString TopViolatedRulesFilterColumn(int AFilterType)
{
    switch (TCRRuleDetailGroups::GetGroupTypeByID(AFilterType)) {
    case TCRRulePropertyType::Objective: return QStringLiteral("OBJECTIVE");
    case TCRRulePropertyType::CodeElement: return QStringLiteral("CODE_ELEMENT");
    case TCRRulePropertyType::Severity: return QStringLiteral("SEVERITY");
    case TCRRulePropertyType::Package: return QStringLiteral("PACKAGE");
    default: return QStringLiteral("NULL");
    }
}

QString TopViolatedRulesReaderSQL(int AFilterType)
{
    // Suppressed alerts count here, as in the rule list's expansion; the
    // review total of the problems step leaves them out.
    return QStringLiteral("SELECT CA.CodeID, CBR.OBJECTIVE AS CATEGORY, CA.RULE_GUID, CBR.TITLE AS RULE_TITLE, "
                          "COUNT(1) VIOLATIONS, MAX(CA.BOOKLET_ID) NEWEST_BOOKLET_ID, ") +
           TopViolatedRulesFilterColumn(AFilterType) +
           QStringLiteral(" AS FILTER_VALUE, CBR.CODE_ELEMENT, CBR.SEVERITY, CBR.PACKAGE FROM CR_Alerts CA, FileTree "
                          "FT, CR_BookletRules CBR  WHERE CA.CodeId = FT.Rowid AND FT.PARSER_STATUS NOT IN ('%1', "
                          "'%2', '%3', '%4', '%5') AND FT.DELETED = 0 AND CBR.BOOKLET_ID = CA.BOOKLET_ID AND "
                          "CBR.RULE_GUID = CA.RULE_GUID GROUP BY CA.CodeID, CBR.OBJECTIVE, CA.RULE_GUID  ORDER BY 5 "
                          "DESC ")
               .arg(QString(), MakeItemStatusCode(isNew, true), MakeItemStatusCode(isNew, false),
                    MakeItemStatusCode(isSkipped, true), MakeItemStatusCode(isSkipped, false));
}

QString ParserErrorsQuery(const QString& ASortList)
{
    static const char* const columns[] = {"FT.NAME", "ER.S2", "ER.S3", "ER.S4", "ER.S5", "ER.S6"};
    QStringList terms;
    for (const TSortEntry& e : ParseSortList(ASortList, 5))
        terms << QLatin1String(columns[e.Column]) + QLatin1Char(' ') + e.Direction;
    const QString order = terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(", "));
    return QStringLiteral("SELECT ER.CodeId, FT.NAME, ER.S2, ER.S3, ER.S4, ER.S5, ER.S6 FROM CAErrors ER, FileTree FT "
                          "WHERE ER.ProjectID = 0 AND ER.CodeId = FT.Rowid AND FT.PARSER_STATUS IN ('%1', '%2') AND "
                          "FT.DELETED = 0 ORDER BY %3 ")
        .arg(MakeItemStatusCode(isError, true), MakeItemStatusCode(isError, false), order);
}

} // namespace tw
