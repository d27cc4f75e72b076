#include "summary/SummaryThread.h"

#include "analysis/Metrics.h"
#include "app/ErrorLog.h"
#include "common/LangText.h"
#include "project/database/SQLiteDB.h"
#include "project/model/ItemStatus.h"
#include "project/model/RefreshStatus.h"

#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <cmath>

namespace tw {

namespace {

const QString kSuppressedCategory = QStringLiteral("(##Suppressed_CR_Rule_Violations##)");

int RoundEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode: halves to even
}

// A field read as text and turned into a number.
double TextField(const TASQLite3Query& q, const QString& name)
{
    return SummaryTextToFloat(q.FieldText(name));
}

} // namespace

void ISummarySink::LogError(const QString& message)
{
    LogErrorEntry(nullptr, message);
}

double SummaryTextToFloat(const QString& AText)
{
    bool ok = false;
    // QString::toDouble reads "." as the decimal point under every locale.
    const double v = AText.trimmed().toDouble(&ok);
    if (!ok)
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AText));
    return v;
}

TProblem TSummaryThread::TCRByScript::GetCounts() const
{
    TProblem p;
    for (auto it = FCounts.cbegin(); it != FCounts.cend(); ++it)
        p.Issues += it.value();
    p.Scripts = int(FCounts.size());
    return p;
}

void TSummaryThread::TCRCategoriesByScript::AddViolations(int ACodeId, const QString& ACategoryName, int AViolations)
{
    if (!FByCategory.contains(ACategoryName))
        FOrder << ACategoryName;
    FByCategory[ACategoryName].AddViolations(ACodeId, AViolations);
}

TProblem TSummaryThread::TCRCategoriesByScript::GetCategoryCounts(const QString& ACategoryName) const
{
    auto it = FByCategory.constFind(ACategoryName);
    return it == FByCategory.cend() ? TProblem{} : it->GetCounts();
}

TSummaryThread::TSummaryThread(const TSummaryThreadParams& AParams, ISummarySink* ASink, QObject* AContext)
    : FParams(AParams), FSink(ASink), FContext(AContext)
{
    for (int i = 0; i < FParams.CodeIDList.size(); ++i)
        if (!FCodeIndex.contains(FParams.CodeIDList[i]))
            FCodeIndex.insert(FParams.CodeIDList[i], i);
    for (int id : FParams.AggrCodeIDList)
        FAggrCodes.insert(id);
    for (int i = 0; i < FParams.ScriptPathCache.size() && i < FParams.ScriptPathCodeIDs.size(); ++i)
        if (!FScriptPaths.contains(FParams.ScriptPathCodeIDs[i]))
            FScriptPaths.insert(FParams.ScriptPathCodeIDs[i], FParams.ScriptPathCache[i]);
    if (FSink)
        FSink->InitProgress(FParams.Groups.Count());
}

TSummaryThread::~TSummaryThread()
{
    wait();
}

QString TSummaryThread::MakeCodeIdInString(const QList<int>& AList)
{
    QStringList parts;
    parts.reserve(AList.size());
    for (int id : AList)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

void TSummaryThread::Synchronize(const std::function<void()>& fn)
{
    if (!FContext || QThread::currentThread() == FContext->thread()) {
        fn();
        return;
    }
    FInSync.store(true);
    QMetaObject::invokeMethod(FContext, fn, Qt::BlockingQueuedConnection);
    FInSync.store(false);
}

void TSummaryThread::StepProgress()
{
    if (FSink)
        Synchronize([this] { FSink->AdvanceProgress(); });
}

bool TSummaryThread::OpenQuery(TASQLite3Query& q)
{
    if (BeforeQuery)
        BeforeQuery(q.SQL());
    if (Terminated())
        return false;
    q.Open();
    return true;
}

void TSummaryThread::run()
{
    FCodeIdInString = MakeCodeIdInString(FParams.CodeIDList);
    FAggrCodeIdInString = MakeCodeIdInString(FParams.AggrCodeIDList);
    FFolderCodeIdInString = MakeCodeIdInString(FParams.FolderCodeIDList);
    const TWidgetGroups& g = FParams.Groups;
    if (g.Contains(wggCodeMetricsByMethod) && !Terminated() && FSink)
        Synchronize([this] { FSink->UpdateCodeMetricsByMethodHeader(*this); });
    FProblems = TProblems{};
    try {
        using Step = void (TSummaryThread::*)();
        const std::pair<TWidgetGroup, Step> steps[] = {
            {wggQTrend, &TSummaryThread::ComputeQualityTrend},
            {wggDiagrams, &TSummaryThread::ComputeDiagrams},
            {wggCodeLines, &TSummaryThread::ComputeCodeLines},
            {wggErrorsAutofixesCodeAudit, &TSummaryThread::ComputeProblems},
            {wggSync, &TSummaryThread::ComputeSyncStatuses},
        };
        for (const auto& [group, step] : steps) {
            if (!g.Contains(group) || Terminated())
                continue;
            (this->*step)();
            StepProgress();
        }
        for (TWidgetGroup group : {wggTopComplexPkgsByVg, wggTopComplexPkgsByMI, wggTopComplexPkgsByHVolume,
                                   wggTopComplexPkgsByIntfCmp, wggTopAvgMethodComplexity, wggTopAvgMethodMI,
                                   wggTopAvgMethodHVolume, wggTopAvgMethodIntfCmp, wggParserErrors,
                                   wggTopViolatedRules, wggCodeMetricsByMethod}) {
            if (!g.Contains(group) || Terminated())
                continue;
            switch (group) {
            case wggTopComplexPkgsByVg: case wggTopComplexPkgsByMI: case wggTopComplexPkgsByHVolume:
            case wggTopComplexPkgsByIntfCmp:
                ComputeTopComplexPkgs(group);
                break;
            case wggParserErrors: ComputeParserErrors(); break;
            case wggTopViolatedRules: ComputeTopViolatedRules(); break;
            case wggCodeMetricsByMethod: ComputeCodeMetricsByMethod(); break;
            default: ComputeTopAvgMethod(group); break;
            }
            StepProgress();
        }
    } catch (const std::exception& e) {
        const QString msg = QStringLiteral("Error composing summary information: ") +
                            (dynamic_cast<const rtl::Exception*>(&e)
                                 ? static_cast<const rtl::Exception&>(e).message()
                                 : QString::fromUtf8(e.what()));
        if (FSink)
            Synchronize([this, msg] { FSink->LogError(msg); });
        else
            LogErrorEntry(nullptr, msg);
    }
}

// --- quality trend ----------------------------------------------------------

void TSummaryThread::ComputeQualityTrend()
{
    if (FParams.QTrend)
        FParams.QTrend->Clear();
    const TScope scope = FParams.QTrendScope;
    if ((scope == ssProject || (scope == ssScript && !FParams.CodeIDList.isEmpty())) && FParams.QTrend) {
        TASQLite3Query q(*FParams.DB);
        TAnalysisDatabase::PrepareQueryQTrend(&q, scope == ssProject ? -1 : FParams.CodeIDList.first(),
                                              FParams.QTrendPeriod);
        if (!OpenQuery(q))
            return;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            FParams.QTrend->AddData(TextField(q, QStringLiteral("ANALYSIS_DATE")), int(q.FieldInt("ALERTS")),
                                    int(q.FieldInt("METRICS_SUM_CMF")), TextField(q, QStringLiteral("TECH_DEBT")),
                                    int(q.FieldInt("ERRORS_COUNT")));
        }
    }
    if (FSink)
        Synchronize([this] { FSink->RenderQualityTrend(*this); });
}

// --- diagrams -----------------------------------------------------------------

void TSummaryThread::ComputeDiagrams()
{
    FCRUD1Count = 0;
    FCRUD2Count = 0;
    FFlowchartsCount = -1;
    FCallTreesCount = -1;
    const QString proj = QString::number(FParams.ProjectID);
    auto render = [this] {
        if (FSink)
            Synchronize([this] { FSink->RenderDiagrams(*this); });
    };
    {
        TASQLite3Query q(*FParams.DB, QStringLiteral("SELECT DISTINCT CodeID FROM Graph WHERE ProjectID = ") + proj +
                                          QStringLiteral(" AND ( Flag IN (0, 1, 2, 3) )"));
        if (!OpenQuery(q))
            return;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (IsSelected(int(q.FieldInt(0))))
                ++FCRUD1Count;
        }
        render();
    }
    if (Terminated())
        return;
    {
        TASQLite3Query q(*FParams.DB, QStringLiteral("SELECT DISTINCT CodeID, Node2 FROM Graph WHERE ProjectID = ") +
                                          proj +
                                          QStringLiteral(" AND ( Flag IN (0, 1, 2, 3) ) AND Package2 = '<table>'"));
        if (!OpenQuery(q))
            return;
        QSet<QString> tables;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (IsSelected(int(q.FieldInt(0))))
                tables.insert(q.FieldText(1));
        }
        FCRUD2Count = int(tables.size());
        render();
    }
    if (Terminated())
        return;
    {
        FFlowchartsCount = 0;
        TASQLite3Query q(*FParams.DB, QStringLiteral("SELECT CodeID, COUNT(1) FROM Flowcharts GROUP BY CodeID"));
        if (!OpenQuery(q))
            return;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (IsSelected(int(q.FieldInt(0))))
                FFlowchartsCount += int(q.FieldInt(1));
        }
        render();
    }
    if (Terminated())
        return;
    {
        FCallTreesCount = 0;
        TASQLite3Query q(*FParams.DB,
                         QStringLiteral("SELECT DISTINCT a.CodeId, a.Package1, a.Node1\rFROM Graph a\rWHERE "
                                        "a.ProjectID = :PROJ_ID1"));
        q.ParamInt(QStringLiteral("PROJ_ID1"), FParams.ProjectID);
        if (!OpenQuery(q))
            return;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (IsSelected(int(q.FieldInt(0))))
                ++FCallTreesCount;
        }
        render();
    }
}

// --- code lines and metric averages --------------------------------------------

void TSummaryThread::ComputeCodeLines()
{
    const TOptionRec& o = FParams.Options;
    FLOC = FCommentLines = FBlankLines = 0;
    FTechDebt = 0;
    FMethodCount = 0;
    FDuplicateLines = FDuplicateBlocks = FDuplicateScripts = 0;
    FCycloCompTotal = FMITotal = FHVolumeTotal = FIntfCmpTotal = 0;
    FCycloCompSubprogram = FCycloCompObject = FCycloCompScript = -1;
    FMISubprogram = FMIObject = FMIScript = -1;
    FHVolumeSubprogram = FHVolumeObject = FHVolumeScript = -1;
    FIntfCmpSubprogram = FIntfCmpObject = FIntfCmpScript = -1;
    FCycloCompMethodsInRanges = QVector<int>(100, 0);
    FCycloCompMoreThanLast = 0;
    FMiMethodsInRanges = QVector<int>(2, 0);
    FHVolumeMethodsInRanges = QVector<int>(2, 0);
    FIntfCmpMethodsInRanges = QVector<int>(2, 0);
    double vgSum = 0, miSum = 0, volSum = 0, icSum = 0;
    int highestVg = 0;

    struct ScriptRec {
        double vg = -1, volume = -1, intf = -1;
        double sVolume = 0, sVg = 0, sLOC = 0, sComments = 0, sBlanks = 0;
        int count = 0;
    };
    QVector<ScriptRec> scripts(FParams.CodeIDList.size());

    TASQLite3Query q(*FParams.DB,
                     QStringLiteral("SELECT CodeID, IFNULL(LOC, 0) LOC, IFNULL(Comments, 0) Comments, IFNULL(Blanks, 0) "
                                    "Blanks, IFNULL(Vg, 0) Vg, IFNULL(ProcName, '') ProcName, IFNULL(MI, 0) MI, "
                                    "IFNULL(Volume, 0) Volume, IFNULL(Interface_comp, 0) Interface_comp, IFNULL(Root, "
                                    "'') Root,  IFNULL(TechDebt, 0) TechDebt FROM CAMetrics"));
    if (!OpenQuery(q))
        return;
    const int cCode = q.FieldIndex(QStringLiteral("CodeID")), cLOC = q.FieldIndex(QStringLiteral("LOC")),
              cCom = q.FieldIndex(QStringLiteral("Comments")), cBl = q.FieldIndex(QStringLiteral("Blanks")),
              cVg = q.FieldIndex(QStringLiteral("Vg")), cProc = q.FieldIndex(QStringLiteral("ProcName")),
              cMI = q.FieldIndex(QStringLiteral("MI")), cVol = q.FieldIndex(QStringLiteral("Volume")),
              cIC = q.FieldIndex(QStringLiteral("Interface_comp")), cRoot = q.FieldIndex(QStringLiteral("Root")),
              cTD = q.FieldIndex(QStringLiteral("TechDebt"));
    const QString global = QStringLiteral("GLOBAL");
    for (; !q.Eof(); q.Next()) {
        if (Terminated())
            return;
        const int idx = IndexOfCode(int(q.FieldInt(cCode)));
        if (idx < 0)
            continue;
        const int loc = int(q.FieldInt(cLOC)), com = int(q.FieldInt(cCom)), bl = int(q.FieldInt(cBl));
        const QString proc = q.FieldText(cProc);
        if (proc == global && q.FieldText(cRoot).isEmpty() && loc == 0 && com == 0 && bl == 0)
            continue;
        const int vg = int(q.FieldInt(cVg));
        const double mi = q.FieldFloat(cMI), vol = q.FieldFloat(cVol), ic = q.FieldFloat(cIC);
        const bool sub = proc != global;
        ScriptRec& s = scripts[idx];
        FLOC += loc;
        FCommentLines += com;
        FBlankLines += bl;
        FTechDebt += SummaryTextToFloat(q.FieldText(cTD));

        FCycloCompTotal += vg;
        s.vg = (s.vg < 0 ? 0 : s.vg) + vg;
        if (sub) {
            ++FMethodCount;
            vgSum += vg;
            if (vg > 0) {
                const int v = qMin(vg, 100);
                ++FCycloCompMethodsInRanges[v - 1];
                highestVg = qMax(highestVg, v);
            }
        }
        if (loc + com > 0) {
            s.sVolume += vol;
            s.sVg += vg;
            s.sLOC += loc;
            s.sComments += com;
            s.sBlanks += bl;
            ++s.count;
            if (sub) {
                miSum += mi;
                ++FMiMethodsInRanges[mi < o.M_Min_MI ? 1 : 0];
            }
        }
        FHVolumeTotal += RoundEven(vol);
        s.volume = (s.volume < 0 ? 0 : s.volume) + vol;
        if (sub) {
            volSum += vol;
            ++FHVolumeMethodsInRanges[vol > o.M_Max_HVolume ? 1 : 0];
        }
        FIntfCmpTotal += RoundEven(ic);
        s.intf = (s.intf < 0 ? 0 : s.intf) + ic;
        if (sub) {
            icSum += ic;
            ++FIntfCmpMethodsInRanges[ic > o.M_Max_Interface_Cmplx ? 1 : 0];
        }
    }
    q.Close();

    // Histogram: up to the highest V(g), then the thin tail folds into the rest.
    FCycloCompMethodsInRanges.resize(highestVg);
    const int keep = qMax(10, o.M_Max_V_G);
    while (!FCycloCompMethodsInRanges.isEmpty() && FCycloCompMethodsInRanges.size() - 1 >= keep &&
           FMethodCount / 4.0 > FCycloCompMethodsInRanges.last()) {
        FCycloCompMoreThanLast += FCycloCompMethodsInRanges.last();
        FCycloCompMethodsInRanges.removeLast();
    }

    // Per-script MI from the script's record.
    QVector<double> scriptMI(scripts.size(), -1);
    double tVol = 0, tVg = 0, tLOC = 0, tCom = 0, tBl = 0;
    int tCount = 0;
    for (int i = 0; i < scripts.size(); ++i) {
        const ScriptRec& s = scripts[i];
        tVol += s.sVolume;
        tVg += s.sVg;
        tLOC += s.sLOC;
        tCom += s.sComments;
        tBl += s.sBlanks;
        tCount += s.count;
        if (s.count > 0 && s.sLOC + s.sComments + s.sBlanks >= 1)
            scriptMI[i] = RoundEven(CalcAverageMaintainabilityIndex(
                float(s.sVolume / s.count), float(s.sVg / s.count), float(s.sLOC / s.count),
                float(CommentsMeasureForMI(o, s.sLOC, s.sComments, s.sBlanks))));
    }
    auto scriptMean = [&](auto value) {
        double sum = 0;
        int n = 0;
        for (int i = 0; i < scripts.size(); ++i) {
            const double v = value(i);
            if (v != -1) {
                sum += v;
                ++n;
            }
        }
        return n ? RoundEven(sum / n) : 0;
    };
    auto averages = [&](double subSum, int& perSub, int& perScript, auto value) {
        if (FMethodCount < 1) {
            perSub = perScript = 0;
            return;
        }
        perSub = RoundEven(subSum / FMethodCount);
        perScript = scriptMean(value);
    };
    averages(vgSum, FCycloCompSubprogram, FCycloCompScript, [&](int i) { return scripts[i].vg; });
    averages(miSum, FMISubprogram, FMIScript, [&](int i) { return scriptMI[i]; });
    averages(volSum, FHVolumeSubprogram, FHVolumeScript, [&](int i) { return scripts[i].volume; });
    averages(icSum, FIntfCmpSubprogram, FIntfCmpScript, [&](int i) { return scripts[i].intf; });
    FMITotal = tCount == 0 ? 0
                           : RoundEven(CalcAverageMaintainabilityIndex(
                                 float(tVol / tCount), float(tVg / tCount), float(tLOC / tCount),
                                 float(CommentsMeasureForMI(o, tLOC, tCom, tBl))));
    if (FSink)
        Synchronize([this] { FSink->RenderCodeLines(*this); });
    if (Terminated())
        return;
    CalcObjectAverages();
    if (Terminated())
        return;
    if (FSink)
        Synchronize([this] { FSink->RenderCodeLines(*this); });
    ComputeDuplicates();
    if (Terminated())
        return;
    if (FSink)
        Synchronize([this] { FSink->RenderCodeLines(*this); });
}

void TSummaryThread::CalcObjectAverages()
{
    // Column names from this fixed table only.
    const std::pair<const char*, int*> metrics[] = {
        {"Vg", &FCycloCompObject}, {"MI", &FMIObject}, {"Volume", &FHVolumeObject}, {"Interface_comp", &FIntfCmpObject}};
    const double d = FParams.Options.M_MI_Comments_model != 0 ? 100.0 : 1.0;
    for (const auto& [column, target] : metrics) {
        const bool mi = qstrcmp(column, "MI") == 0;
        const QString sql =
            mi ? QStringLiteral("SELECT CodeID, Root, IFNULL(AVG(Volume), 0) AS Volume, IFNULL(AVG(Vg), 0) AS Vg, "
                                "IFNULL(AVG(LOC), 0) AS LOC, IFNULL(ROUND(SUM(Comments), 1) * 100 / ( SUM(LOC) + "
                                "SUM(Comments) + SUM(Blanks) ), 0) AS Comments_prc FROM CAMetrics GROUP BY ProjectID, "
                                "CodeID, Root")
               : QStringLiteral("SELECT CodeID, Root, IFNULL(SUM(") + QLatin1String(column) +
                     QStringLiteral("), 0) FROM CAMetrics GROUP BY ProjectID, CodeID, Root");
        TASQLite3Query q(*FParams.DB, sql);
        if (!OpenQuery(q))
            return;
        double sum = 0;
        int n = 0;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (!IsSelected(int(q.FieldInt(0))) || q.FieldText(1).isEmpty())
                continue;
            if (mi)
                sum += RoundEven(CalcAverageMaintainabilityIndex(
                    float(q.FieldFloat(2)), float(q.FieldFloat(3)), float(q.FieldFloat(4)), float(q.FieldFloat(5) / d)));
            else
                sum += q.FieldFloat(2);
            ++n;
        }
        *target = n ? RoundEven(sum / n) : 0;
    }
}

void TSummaryThread::ComputeDuplicates()
{
    {
        TASQLite3Query q(*FParams.DB);
        TAnalysisDatabase::PrepareQueryDuplicatedLines(&q);
        if (!OpenQuery(q))
            return;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (IsSelected(int(q.FieldInt(QStringLiteral("codeid")))))
                FDuplicateLines += int(q.FieldInt(QStringLiteral("numeric_value")));
        }
    }
    TASQLite3Query q(*FParams.DB);
    TAnalysisDatabase::PrepareQueryDuplicatedBlocks(&q);
    if (!OpenQuery(q))
        return;
    for (; !q.Eof(); q.Next()) {
        if (Terminated())
            return;
        if (!IsSelected(int(q.FieldInt(QStringLiteral("codeid")))))
            continue;
        const int cnt = int(q.FieldInt(QStringLiteral("cnt")));
        FDuplicateBlocks += cnt;
        FProblems.Duplicates.Issues += cnt;
        ++FDuplicateScripts;
        ++FProblems.Duplicates.Scripts;
    }
}

// --- problems -------------------------------------------------------------------

void TSummaryThread::ComputeProblems()
{
    const TSQLItemStatus runs[] = {isError, isPreprocessorError, isWarning};
    for (TSQLItemStatus status : runs) {
        TASQLite3Query q(*FParams.DB,
                         QStringLiteral("SELECT CodeID, COUNT(1) AS CNT FROM CAErrors WHERE ProjectID = %1 AND CodeID "
                                        "IN ( SELECT ROWID FROM FileTree WHERE PARSER_STATUS IN ('%2', '%3') AND "
                                        "DELETED = 0 ) GROUP BY CodeID")
                             .arg(QString::number(FParams.ProjectID), MakeItemStatusCode(status, true),
                                  MakeItemStatusCode(status, false)));
        if (!OpenQuery(q))
            return;
        TProblem& p = status == isWarning ? FProblems.Autofixes : FProblems.Errors;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            if (!IsSelected(int(q.FieldInt(0))))
                continue;
            p.Issues += int(q.FieldInt(1));
            ++p.Scripts;
        }
    }
    if (Terminated())
        return;
    ComputeCodeReviewAlerts();
    if (Terminated())
        return;
    ComputeFlaggedMetrics();
    if (Terminated())
        return;
    if (FSink)
        Synchronize([this] { FSink->RenderErrorsAutofixes(*this); });
}

void TSummaryThread::ComputeCodeReviewAlerts()
{
    TASQLite3Query q(
        *FParams.DB,
        QStringLiteral("SELECT CA1.CodeID, CBR1.OBJECTIVE AS CATEGORY, CA1.RULE_GUID, COUNT(1) FROM CR_Alerts CA1 INNER "
                       "JOIN CR_BookletRules CBR1 ON (CBR1.BOOKLET_ID = CA1.BOOKLET_ID AND CBR1.RULE_GUID = "
                       "CA1.RULE_GUID ) WHERE CA1.SUPPRESS = 0 GROUP BY CA1.CodeID, CBR1.OBJECTIVE, CA1.RULE_GUID "
                       "UNION ALL SELECT CA2.CodeID, '") +
            kSuppressedCategory +
            QStringLiteral("' AS CATEGORY, CA2.RULE_GUID, COUNT(1) FROM CR_Alerts CA2 INNER JOIN CR_BookletRules "
                           "CBR2 ON (CBR2.BOOKLET_ID = CA2.BOOKLET_ID AND CBR2.RULE_GUID = CA2.RULE_GUID ) WHERE "
                           "CA2.SUPPRESS = 1 GROUP BY CA2.CodeID, CA2.RULE_GUID"));
    if (!OpenQuery(q))
        return;
    TCRByScript all;
    TCRCategoriesByScript byCategory;
    const QString notSpecified = PickLangText(QStringLiteral("(Not specified)/(Не указан)/"));
    for (; !q.Eof(); q.Next()) {
        if (Terminated())
            return;
        const int code = int(q.FieldInt(0));
        if (!IsSelected(code))
            continue;
        QString category = q.FieldIsNull(1) ? QString() : q.FieldText(1);
        const int count = int(q.FieldInt(3));
        if (category != kSuppressedCategory) {
            FProblems.CR_Total.Issues += count;
            all.AddViolations(code, count);
        }
        if (category.isEmpty())
            category = notSpecified;
        byCategory.AddViolations(code, category, count);
    }
    FProblems.CR_Total.Scripts = all.GetCounts().Scripts;
    for (const QString& c : byCategory.Categories())
        FProblems.CR_Categories << TCRProblemCluster{c, byCategory.GetCategoryCounts(c)};
}

void TSummaryThread::ComputeFlaggedMetrics()
{
    const TOptionRec& o = FParams.Options;
    const QString vmax = QString::number(o.M_Max_V_G), mimin = QString::number(o.M_Min_MI),
                  hvmax = QString::number(o.M_Max_HVolume), icmax = QString::number(o.M_Max_Interface_Cmplx);
    const QString sql = QStringLiteral("SELECT CodeID, SUM( (CASE WHEN Vg > ") + vmax +
                        QStringLiteral(" THEN 1 ELSE 0 END) + (CASE WHEN MI < ") + mimin +
                        QStringLiteral(" THEN 1 ELSE 0 END) + (CASE WHEN VOLUME > ") + hvmax +
                        QStringLiteral(" THEN 1 ELSE 0 END) + (CASE WHEN interface_comp > ") + icmax +
                        QStringLiteral(" THEN 1 ELSE 0 END)) FLAGGED_CM FROM CAMetrics WHERE ProjectID = ") +
                        QString::number(FParams.ProjectID) +
                        QStringLiteral(" AND NOT ( ProcName = 'GLOBAL' AND Root = '' AND LOC = 0 AND Comments = 0 AND "
                                       "Blanks = 0 )  AND (Vg > ") +
                        vmax + QStringLiteral(" or MI < ") + mimin + QStringLiteral(" or VOLUME > ") + hvmax +
                        QStringLiteral(" or interface_comp > ") + icmax +
                        QStringLiteral(") GROUP BY ProjectID, CodeID");
    TASQLite3Query q(*FParams.DB, sql);
    if (!OpenQuery(q))
        return;
    for (; !q.Eof(); q.Next()) {
        if (Terminated())
            return;
        if (!IsSelected(int(q.FieldInt(0))))
            continue;
        FProblems.FlaggedCM.Issues += int(q.FieldInt(1));
        ++FProblems.FlaggedCM.Scripts;
    }
}

// --- synchronisation statuses ------------------------------------------------------

void TSummaryThread::ComputeSyncStatuses()
{
    TWidgetsRawData local;
    TWidgetsRawData& r = FParams.RawData ? *FParams.RawData : local;
    r.Sync_LinkType_FileSystem = r.Sync_LinkType_DB = r.Sync_LinkType_Undefined = 0;
    r.Sync_BrokenLink_File = r.Sync_BrokenLink_DB = 0;
    r.Sync_Status_Added = r.Sync_Status_Broken = r.Sync_Status_Updated = r.Sync_Status_UpTodate = 0;
    r.Sync_Status_EncodingError = r.Sync_Status_WrittenBack = r.Sync_Status_WriteFailure = 0;
    r.Sync_Status_WrittenCompileError = r.Sync_Status_WrittenUpToDate = r.Sync_Status_LinkValidated = 0;
    r.Sync_UserModified = 0;

    QStringList lines;
    for (const QString& list : {FCodeIdInString, FFolderCodeIdInString, FAggrCodeIdInString}) {
        if (list.isEmpty())
            continue;
        lines << (lines.isEmpty() ? QString() : QStringLiteral("UNION ALL ")) +
                     QStringLiteral("SELECT IFNULL(RS.SOURCE_TYPE, 3) SOURCE_TYPE, IFNULL(RS.REFRESH_STATUS, 1) "
                                    "REFRESH_STATUS, IFNULL(COUNT(1), 0) CNT   FROM FileTree FT   LEFT OUTER JOIN "
                                    "RefreshStatus RS ON RS.ID = FT.REFRESH_STATUS_ID  WHERE FT.Rowid IN (%1) AND "
                                    "FT.DELETED = 0  GROUP BY SOURCE_TYPE, REFRESH_STATUS")
                         .arg(list);
    }
    if (!lines.isEmpty()) {
        TASQLite3Query q(*FParams.DB, lines.join(QLatin1Char('\n')));
        if (!OpenQuery(q))
            return;
        for (; !q.Eof(); q.Next()) {
            if (Terminated())
                return;
            const int source = int(q.FieldInt(0)), status = int(q.FieldInt(1)), cnt = int(q.FieldInt(2));
            if (source == stFile) {
                r.Sync_LinkType_FileSystem += cnt;
                if (status == rsDel)
                    r.Sync_BrokenLink_File += cnt;
            } else if (source == stDB) {
                r.Sync_LinkType_DB += cnt;
                if (status == rsDel)
                    r.Sync_BrokenLink_DB += cnt;
            } else {
                r.Sync_LinkType_Undefined += cnt;
            }
        }
    }
    if (Terminated())
        return;

    auto statusLines = [](const QString& list) {
        return QStringLiteral("SELECT IFNULL(RS.REFRESH_STATUS, 0) REFRESH_STATUS, IFNULL(RS.REFRESH_TYPE, 0) "
                              "REFRESH_TYPE, \n       IFNULL(RS.REFRESH_RESULT_TYPE, 0) REFRESH_RESULT_TYPE, "
                              "IFNULL(COUNT(1), 0) CNT \n  FROM FileTree FT\n  LEFT OUTER JOIN RefreshStatus RS ON "
                              "RS.ID = FT.REFRESH_STATUS_ID\n WHERE FT.Rowid IN (") +
               list + QStringLiteral(") AND FT.DELETED = 0 \n GROUP BY REFRESH_STATUS, REFRESH_TYPE, REFRESH_RESULT_TYPE");
    };
    QString sql = statusLines(FCodeIdInString);
    if (!FFolderCodeIdInString.isEmpty())
        sql += QStringLiteral("\nUNION ALL \n") + statusLines(FFolderCodeIdInString);
    TASQLite3Query q(*FParams.DB, sql);
    if (!OpenQuery(q))
        return;
    for (; !q.Eof(); q.Next()) {
        if (Terminated())
            return;
        const auto status = TRefresh_Status(q.FieldInt(0));
        const int result = int(q.FieldInt(2)), cnt = int(q.FieldInt(3));
        if (IsRefreshedStatus(status) && result == rrtRefreshEncodingError) {
            r.Sync_Status_EncodingError += cnt;
            continue;
        }
        switch (status) {
        case rsAdd: r.Sync_Status_Added += cnt; break;
        case rsDel: r.Sync_Status_Broken += cnt; break;
        case rsUpdate: r.Sync_Status_Updated += cnt; break;
        case rsUpToDate: r.Sync_Status_UpTodate += cnt; break;
        case rsUpToDateSourcePath: r.Sync_Status_LinkValidated += cnt; break;
        case rsWriteBack:
            if (result == rrtWriteBackOk)
                r.Sync_Status_WrittenBack += cnt;
            else if (result == rrtWriteBackStatementError || result == rrtWriteBackFileError)
                r.Sync_Status_WriteFailure += cnt;
            else if (result == rrtWriteBackUpToDate)
                r.Sync_Status_WrittenUpToDate += cnt;
            else if (result == rrtWriteBackCompileError)
                r.Sync_Status_WrittenCompileError += cnt;
            break;
        default: break;
        }
    }
    q.Close();
    if (FSink)
        Synchronize([this] { FSink->RenderSync(*this); });
}

} // namespace tw
