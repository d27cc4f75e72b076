// The code metrics of an item read back for display: grouped by subprogram,
// object or script, flagged against the limits of the options profile,
// filtered, and handed to a list or collected as report items.
#include "project/database/AnalysisDatabase.h"

#include "platform/rtl/Format.h"
#include "project/database/MetricItems.h"

namespace tw {

namespace {

enum { gBySubprogram = -1, gByObject = 0, gByScript = 1, gObjectSubprograms = 2, gChildObjects = 3 };

const char* const kSummed[] = {"LOC", "eLOC", "lLOC", "Comments", "Ps", "Blanks", "ReturnPoints", "Vg", "MI",
                               "Volume", "Interface_comp", "Input_params", "Req_input_params", "idx_aux",
                               "Functional_comp", "Program_len", "Program_voc", "Difficulty", "Effort",
                               "VIOLATIONS", "VIOLATIONS_SEVERITY_1", "VIOLATIONS_SEVERITY_2",
                               "VIOLATIONS_SEVERITY_3", "VIOLATIONS_SEVERITY_4", "TechDebt"};

const char kTotal[] = "(SUM(M.LOC) + SUM(M.Comments) + SUM(M.Blanks))";
const char kRowLines[] = "(M.LOC + M.Comments + M.Blanks)";
const char kEmptyGlobal[] = "(M.ProcName = 'GLOBAL' AND M.ROOT = '' AND M.LOC = 0 AND M.Comments = 0 AND "
                            "M.Blanks = 0)";

// The share of the lines of the rows over a limit, an integer quotient.
QString PctColumn(const QString& ACondition, const char* AName)
{
    return QStringLiteral("IFNULL(SUM(CASE WHEN %1 THEN %2 ELSE 0 END) * 100 / %3, 0) AS %4")
        .arg(ACondition, QLatin1String(kRowLines), QLatin1String(kTotal), QLatin1String(AName));
}

// The columns of a grouped selection (the limits are integers of the profile).
QString AggregateColumns(const TMetricThresholds& l)
{
    QStringList c;
    for (const char* n : kSummed)
        c << QStringLiteral("SUM(M.%1) AS %1").arg(QLatin1String(n));
    c << QStringLiteral("MIN(M.start_LN) AS start_LN") << QStringLiteral("MAX(M.end_LN) AS end_LN");
    c << PctColumn(QStringLiteral("M.Vg > %1").arg(l.M_Max_V_G), "Vg_pct");
    c << PctColumn(QStringLiteral("M.MI < %1").arg(l.M_Min_MI), "MI_pct");
    c << PctColumn(QStringLiteral("M.Volume > %1").arg(l.M_Max_HVolume), "Volume_pct");
    c << PctColumn(QStringLiteral("M.Interface_comp > %1").arg(l.M_Max_Interface_Cmplx), "Interface_comp_pct");
    c << QStringLiteral("IFNULL(ROUND(SUM(M.Comments), 1) * 100 / %1, 0) AS Comments_prc").arg(QLatin1String(kTotal));
    return c.join(QStringLiteral(", "));
}

// The columns of one metric row.
QString PlainColumns()
{
    QStringList c;
    for (const char* n : kSummed)
        c << QStringLiteral("M.%1").arg(QLatin1String(n));
    c << QStringLiteral("M.start_LN") << QStringLiteral("M.end_LN") << QStringLiteral("0 AS Vg_pct")
      << QStringLiteral("0 AS MI_pct") << QStringLiteral("0 AS Volume_pct") << QStringLiteral("0 AS Interface_comp_pct")
      << QStringLiteral("M.Comments_prc") << QStringLiteral("M.ROOT") << QStringLiteral("M.ProcName")
      << QStringLiteral("M.Parent") << QStringLiteral("M.OverloadIndex") << QStringLiteral("M.CodeID")
      << QStringLiteral("F.NAME") << QStringLiteral("0 AS CHILD_COUNT");
    return c.join(QStringLiteral(", "));
}

QString SourceWhere(bool AUnderItem)
{
    return AUnderItem ? QStringLiteral("M.ProjectID = :ProjectID AND M.ParentCodeId = :CodeID")
                      : QStringLiteral("M.ProjectID = :ProjectID AND M.CodeID = :CodeID");
}

const char kJoin[] = " INNER JOIN FileTree F ON F.ROWID = M.CodeID AND F.DELETED = 0";

QString StatementFor(int AGrouping, bool AAggregated, bool ACollection, const TMetricThresholds& l)
{
    const QString join = QLatin1String(kJoin);
    switch (AGrouping) {
    case gByObject:
    case gChildObjects: {
        const bool aggrRows = AGrouping == gByObject && AAggregated;
        const QString table = aggrRows ? QStringLiteral("CAMetrics_Aggr") : QStringLiteral("CAMetrics");
        const QString childCount = aggrRows ? QStringLiteral("2") : QStringLiteral("COUNT(*)");
        return QStringLiteral("SELECT ") + AggregateColumns(l) +
               QStringLiteral(", M.ROOT AS ROOT, '' AS ProcName, '' AS Parent, 0 AS OverloadIndex, M.CodeID AS "
                              "CodeID, F.NAME AS NAME, %1 AS CHILD_COUNT, UPPER(IFNULL(M.ROOT, '')) AS SORT_ROOT "
                              "FROM %2 M")
                   .arg(childCount, table) +
               join + QStringLiteral(" WHERE ") + SourceWhere(AGrouping == gChildObjects) +
               QStringLiteral(" AND NOT ") + QLatin1String(kEmptyGlobal) +
               QStringLiteral(" GROUP BY M.CodeID, M.ROOT");
    }
    case gByScript:
        return QStringLiteral("SELECT ") + AggregateColumns(l) +
               QStringLiteral(", '' AS ROOT, '' AS ProcName, '' AS Parent, 0 AS OverloadIndex, M.CodeID AS CodeID, "
                              "F.NAME AS NAME, COUNT(*) AS CHILD_COUNT FROM CAMetrics M") +
               join + QStringLiteral(" WHERE ") + SourceWhere(AAggregated) + QStringLiteral(" GROUP BY M.CodeID");
    case gBySubprogram:
        return QStringLiteral("SELECT ") + PlainColumns() + QStringLiteral(" FROM CAMetrics M") + join +
               QStringLiteral(" WHERE ") + SourceWhere(AAggregated) + QStringLiteral(" AND NOT ") +
               QLatin1String(kEmptyGlobal) +
               (ACollection ? QStringLiteral(" ORDER BY M.Vg DESC, M.start_LN") : QStringLiteral(" ORDER BY M.start_LN"));
    case gObjectSubprograms:
        return QStringLiteral("SELECT ") + PlainColumns() + QStringLiteral(" FROM CAMetrics M") + join +
               QStringLiteral(" WHERE ") + SourceWhere(AAggregated) +
               QStringLiteral(" AND M.ROOT = :RootObject ORDER BY M.start_LN");
    default:
        return {};
    }
}

bool PassesFilter(int AFilter, bool fVg, bool fMI, bool fVolume, bool fIC)
{
    switch (AFilter) {
    case 0: return fVg;
    case 1: return fMI;
    case 2: return fVolume;
    case 3: return fIC;
    case 4: return fVg || fMI || fVolume || fIC;
    case 5: return !(fVg || fMI || fVolume || fIC);
    default: return true;
    }
}

} // namespace

int TAnalysisDatabase::GetNestedCodeMetricsGrouping(int ALevel, int ACurrentLevelGrouping, const QString& AObjectType)
{
    switch (ACurrentLevelGrouping) {
    case gByObject:
        return ALevel == 0 && (AObjectType == QLatin1String("FORM") || AObjectType == QLatin1String("LIBRARY"))
                   ? gChildObjects
                   : gObjectSubprograms;
    case gByScript:
        return ALevel == 0 ? gByObject : gObjectSubprograms;
    default:
        return -1;
    }
}

void TAnalysisDatabase::SetParentCodeIdForMetrics(int pProjectID, int pCodeID, int pParentCodeID)
{
    TASQLite3Query q(_DB, QStringLiteral("UPDATE CAMetrics SET ParentCodeId = :ParentCodeId WHERE ProjectID = "
                                         ":ProjectID AND CodeID = :CodeID"));
    q.ParamInt(QStringLiteral("ParentCodeId"), pParentCodeID);
    q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
    q.ParamInt(QStringLiteral("CodeID"), pCodeID);
    q.ExecSQL();
}

bool TAnalysisDatabase::IsAggregatedMetricsItem(int pProjectID, int pCodeID)
{
    TASQLite3Query q(_DB, QStringLiteral("SELECT 1 FROM CAMetrics_Aggr WHERE ProjectID = :ProjectID AND CodeID = "
                                         ":CodeID LIMIT 1"));
    q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
    q.ParamInt(QStringLiteral("CodeID"), pCodeID);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

void TAnalysisDatabase::CopyMetricsToList(int pProjectID, int pCodeID, const TMetricRowSink& ASink,
                                          TReportMetricList* ACollection, int AFilterType, int AGrouping,
                                          const QString& ARootObject, const TMetricThresholds& l)
{
    if (!ASink && !ACollection)
        return;
    const bool aggregated = IsAggregatedMetricsItem(pProjectID, pCodeID);
    const QString sql = StatementFor(AGrouping, aggregated, ACollection != nullptr, l);
    if (sql.isEmpty())
        return;

    TCMObjectHierarchy hierarchy;
    if (AGrouping == gBySubprogram || AGrouping == gObjectSubprograms) {
        hierarchy.ReadFromDatabase(_DB, pCodeID, false);
        if (aggregated)
            hierarchy.ReadFromDatabase(_DB, pCodeID, true);
    }

    // Read every row first: nested calls below run queries of their own.
    struct TRow {
        QHash<QString, QString> text;
        qint64 Int(const char* n) const { return text.value(QLatin1String(n)).toLongLong(); }
        double Float(const char* n) const { return text.value(QLatin1String(n)).toDouble(); }
        QString Text(const char* n) const { return text.value(QLatin1String(n)); }
    };
    std::vector<TRow> rows;
    {
        TASQLite3Query q(_DB, sql);
        q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
        q.ParamInt(QStringLiteral("CodeID"), pCodeID);
        if (AGrouping == gObjectSubprograms)
            q.ParamText(QStringLiteral("RootObject"), ARootObject);
        for (q.Open(); !q.Eof(); q.Next()) {
            TRow r;
            for (int i = 0; i < q.FieldCount(); ++i)
                r.text.insert(q.FieldName(i), q.FieldIsNull(i) ? QString() : q.FieldText(i));
            rows.push_back(std::move(r));
        }
        q.Close();
    }

    const bool collectionWasEmpty = ACollection && ACollection->Count() == 0;
    const int parentIndex = ACollection ? ACollection->Count() - 1 : -1;
    const int level = ACollection && ACollection->Count() > 0 ? ACollection->Last()->FItemLevel + 1 : 0;
    int flagged = 0;

    for (const TRow& r : rows) {
        const bool aggregate = AGrouping != gBySubprogram && r.Int("CHILD_COUNT") > 1;
        bool fVg, fMI, fVolume, fIC;
        if (aggregate) {
            fVg = r.Int("Vg_pct") > 0;
            fMI = r.Int("MI_pct") > 0;
            fVolume = r.Int("Volume_pct") > 0;
            fIC = r.Int("Interface_comp_pct") > 0;
        } else {
            fVg = r.Int("Vg") > l.M_Max_V_G;
            fMI = r.Int("MI") < l.M_Min_MI;
            fVolume = r.Int("Volume") > l.M_Max_HVolume;
            fIC = r.Int("Interface_comp") > l.M_Max_Interface_Cmplx;
        }
        if (!PassesFilter(AFilterType, fVg, fMI, fVolume, fIC))
            continue;
        const bool isFlagged = fVg || fMI || fVolume || fIC;
        if (isFlagged)
            ++flagged;
        const int imageIndex = isFlagged ? 2 : 0;

        const QString root = r.Text("ROOT");
        const QString objectType = TCMObjectHierarchy::ExtractObjectType(root);
        const QString procWithSuffix =
            r.Text("ProcName") + TCMObjectHierarchy::OverloadSuffix(int(r.Int("OverloadIndex")));
        QString name;
        switch (AGrouping) {
        case gByObject:
        case gChildObjects:
            if (!root.isEmpty() || !objectType.isEmpty())
                name = TCMObjectHierarchy::ExtractObjectName(root) + QStringLiteral(" (") +
                       TCMObjectHierarchy::GetDisplayObjectType(objectType) + QLatin1Char(')');
            else
                name = AGrouping == gByObject ? QStringLiteral("GLOBAL (script)") : QStringLiteral("GLOBAL");
            break;
        case gByScript:
            name = r.Text("NAME");
            break;
        case gObjectSubprograms: {
            name = hierarchy.MakeSubroutineName(int(r.Int("CodeID")), procWithSuffix, root, r.Text("Parent"));
            const QString prefix = TCMObjectHierarchy::ExtractObjectName(root) + QLatin1Char('.');
            if ((objectType == QLatin1String("PACKAGE") || objectType == QLatin1String("PACKAGE_SPEC")) &&
                name.startsWith(prefix))
                name = name.mid(prefix.size());
            break;
        }
        default:
            // The row's own item: under an aggregated item the rows belong to its children.
            name = hierarchy.MakeSubroutineName(int(r.Int("CodeID")), procWithSuffix, root, r.Text("Parent"));
            break;
        }

        const auto pick = [&](const char* plain, const char* pct) {
            return aggregate ? r.Text(pct) : r.Text(plain);
        };
        const auto pickInt = [&](const char* plain, const char* pct) {
            return int(aggregate ? r.Int(pct) : r.Int(plain));
        };
        const int commentPct = RoundHalfEven(r.Float("Comments_prc"));
        const int grouping = aggregate ? AGrouping : -1;

        if (ASink) {
            TMetricListRow row;
            row.Name = name;
            row.ImageIndex = imageIndex;
            row.Aggregate = aggregate;
            row.StartLine = int(r.Int("start_LN"));
            row.EndLine = int(r.Int("end_LN"));
            row.Columns << r.Text("TechDebt") << pick("Vg", "Vg_pct") << pick("MI", "MI_pct") << r.Text("LOC")
                        << QString::number(commentPct) << pick("Volume", "Volume_pct") << r.Text("Program_len")
                        << r.Text("Program_voc") << r.Text("Difficulty") << r.Text("Effort")
                        << pick("Interface_comp", "Interface_comp_pct") << r.Text("Input_params")
                        << r.Text("Req_input_params") << r.Text("ReturnPoints") << r.Text("Functional_comp")
                        << r.Text("VIOLATIONS") << r.Text("VIOLATIONS_SEVERITY_1") << r.Text("VIOLATIONS_SEVERITY_2")
                        << r.Text("VIOLATIONS_SEVERITY_3") << r.Text("VIOLATIONS_SEVERITY_4") << QString()
                        << r.Text("Blanks") << r.Text("Comments") << r.Text("eLOC") << r.Text("lLOC") << r.Text("Ps")
                        << root << r.Text("ProcName") << r.Text("Parent") << r.Text("CodeID")
                        << QString::number(grouping) << r.Text("OverloadIndex");
            ASink(row);
        }

        if (ACollection) {
            int itemLevel = level;
            QString itemName = name;
            if (AGrouping == gObjectSubprograms) {
                // Under its enclosing subprogram when that one is listed already.
                const int found = FindSubprogramHierarchyTreeParent(
                    ACollection->Count(), [&](int i) { return ACollection->Item(i)->FItemLevel; },
                    [&](int i) { return ACollection->Item(i)->F_ProcName; }, parentIndex, ARootObject, name);
                if (found >= 0) {
                    itemName = procWithSuffix;
                    itemLevel = ACollection->Item(found)->FItemLevel + 1;
                }
            }
            TReportMetricItem* it = ACollection->Add();
            it->FImageIndex = imageIndex;
            it->F_Vg = pickInt("Vg", "Vg_pct");
            it->FMI = pickInt("MI", "MI_pct");
            it->FHalsteadVolume = pickInt("Volume", "Volume_pct");
            it->FInterfaceComplexity = pickInt("Interface_comp", "Interface_comp_pct");
            it->FProgramLength = int(r.Int("Program_len"));
            it->FProgramVocabulary = int(r.Int("Program_voc"));
            it->FCommentPct = commentPct;
            it->FDifficulty = int(r.Int("Difficulty"));
            it->FEffort = int(r.Int("Effort"));
            it->FFunctionalComplexity = int(r.Int("Functional_comp"));
            it->F_InputParams = int(r.Int("Input_params"));
            it->F_ReqInputParams = int(r.Int("Req_input_params"));
            it->F_ReturnPoints = int(r.Int("ReturnPoints"));
            it->F_LOC = int(r.Int("LOC"));
            it->F_eLOC = int(r.Int("eLOC"));
            it->F_lLOC = int(r.Int("lLOC"));
            it->F_Comments = int(r.Int("Comments"));
            it->F_Ps = int(r.Int("Ps"));
            it->F_Blanks = int(r.Int("Blanks"));
            it->FGrouping = grouping;
            it->FItemLevel = itemLevel;
            it->FTotalViolations = int(r.Int("VIOLATIONS"));
            for (int s = 1; s <= 4; ++s)
                it->SetViolationsBySeverity(s, int(r.text.value(QStringLiteral("VIOLATIONS_SEVERITY_%1").arg(s))
                                                       .toLongLong()));
            it->FTechDebt = r.Float("TechDebt");
            const QString fullName =
                hierarchy.MakeSubroutineName(int(r.Int("CodeID")), procWithSuffix, root, r.Text("Parent"));
            it->F_start_line = fullName.compare(QLatin1String("GLOBAL"), Qt::CaseInsensitive) == 0
                                   ? -1
                                   : int(r.Int("start_LN"));
            it->F_end_line = int(r.Int("end_LN"));
            it->F_ProcName = itemName;
            it->F_Root = root;
            it->F_Parent = r.Text("Parent");
            it->F_OverloadIndex = int(r.Int("OverloadIndex"));
            // The next level of the row's own item (as the grid expands it), so
            // the child scripts of an aggregated item each show their own objects.
            const int rowCode = r.Text("CodeID").isEmpty() ? pCodeID : int(r.Int("CodeID"));
            if (AGrouping == gByObject || AGrouping == gByScript)
                CopyMetricsToList(pProjectID, rowCode, TMetricRowSink(), ACollection,
                                  AFilterType, GetNestedCodeMetricsGrouping(0, AGrouping, objectType), root, l);
        }
    }
    if (collectionWasEmpty)
        ACollection->FlaggedCount = flagged;
}

} // namespace tw
