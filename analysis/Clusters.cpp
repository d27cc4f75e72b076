// The seventeen statistics clusters and their single-cluster operations.
#include "analysis/Clusters.h"

#include "app/ComBase.h"
#include "common/OraSystemSchemas.h"
#include "plsql/format/TokenCase.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/tree/Stacks.h"
#include "platform/rtl/StringList.h"
#include "project/database/AnalysisDatabase.h"
#include "common/ClusterTopics.h"
#include "common/TextFields.h"

#include <algorithm>

namespace tw {

TFixedGroupsCluster::TFixedGroupsCluster(TClusterManager* AManager, int AID, TClusterType AType)
    : TCodeArray(AManager), FID(AID)
{
    ClusterType = AType;
    AddGroups(ClusterTopicTitles(AID));
}

QString TFixedGroupsCluster::GetAreaName() const { return ClusterAreaName(FID); }

// ---- flow of control ----------------------------------------------------------------

void TFlowOfControl_Cluster::UpdateTotals()
{
    GetGroup(0)->Total = MaxLoopNesting;
    GetGroup(0)->LineNo = MaxLoopNestingLine;
    GetGroup(5)->Total = MaxIfNesting;
    GetGroup(5)->LineNo = MaxIfNestingLine;
    CountGroups(1, 4);
    CountGroups(6, 6);
}

void TFlowOfControl_Cluster::SetLineMarks(rtl::StringList& CodeLines)
{
    TCodeArray::SetLineMarks(CodeLines);
    for (int g : {0, 5})
        if (GetGroup(g)->LineNo > 0)
            GetGroup(g)->LineMark = GetLineMarkOfLine(CodeLines, GetGroup(g)->LineNo);
}

void TFlowOfControl_Cluster::ClearItems()
{
    TCodeArray::ClearItems();
    MaxLoopNesting = MaxLoopNestingLine = MaxIfNesting = MaxIfNestingLine = 0;
}

// ---- procedures -------------------------------------------------------------------------

void TProc_Cluster::UpdateTotals()
{
    CountGroups(1, 1);
    CountGroups(3, 4);
    for (int g : {0, 5}) {
        int mx = 0;
        for (const auto& o : GetGroup(g)->FObjList)
            mx = std::max(mx, o->_num_info1);
        GetGroup(g)->Total = mx;
    }
}

// ---- modules --------------------------------------------------------------------------------

void TModule_Cluster::UpdateTotals()
{
    int sum = 0;
    if (FDML)
        for (int i = 0; i < FDML->GroupCount(); ++i)
            sum += FDML->GetGroup(i)->Total;
    GetGroup(2)->Total = sum;
}

// ---- built-in objects -------------------------------------------------------------------

TBuiltInObjects_Cluster::TBuiltInObjects_Cluster(TClusterManager* m, int AID) : TCodeArray(m), FID(AID)
{
    ClusterType = ctStructureView;
}

QString TBuiltInObjects_Cluster::GetAreaName() const { return ClusterAreaName(FID); }

void TBuiltInObjects_Cluster::ClearItems()
{
    TCodeArray::ClearItems();
    DropGroups();
}

void TBuiltInObjects_Cluster::Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB)
{
    SaveGroup(gDB);
    TCodeArray::Save2DB(AFormattingDone, pProjectID, pCodeID, gDB);
}

// ---- subprogram bounds ------------------------------------------------------------------

QList<TAnalysisCodeObj*> TProcsBounds_Cluster::GetOverloadsByName(const QString& AParentObject,
                                                                  const QString& ASubprogram) const
{
    QList<TAnalysisCodeObj*> out;
    const QString parent = UpperCodeUnits(AParentObject), name = UpperCodeUnits(ASubprogram);
    for (const auto& o : GetGroup(0)->FObjList)
        if (UpperCodeUnits(o->_ParentObjectName) == parent && UpperCodeUnits(o->_obj_name) == name)
            out << o.get();
    return out;
}

bool TProcsBounds_Cluster::IsOverloadedSameScope(const TAnalysisCodeObj* a, const TAnalysisCodeObj* b)
{
    return UpperCodeUnits(a->_descr) == UpperCodeUnits(b->_descr) &&
           UpperCodeUnits(a->_Parent()) == UpperCodeUnits(b->_Parent()) &&
           UpperCodeUnits(a->_Root()) == UpperCodeUnits(b->_Root());
}

void TProcsBounds_Cluster::AssignOverloadIndex(TAnalysisCodeObj* AObj)
{
    AObj->_overload_index = 0;
    for (const auto& x : GetGroup(0)->FObjList) {
        if (x.get() == AObj)
            break;
        if (IsOverloadedSameScope(x.get(), AObj)) {
            if (x->_overload_index == 0)
                x->_overload_index = 1;
            AObj->_overload_index = x->_overload_index + 1;
        }
    }
}

// ---- pseudocode and call positions ------------------------------------------------------

void TPseudocode_Cluster::Save2DB(bool AFormattingDone, int, int pCodeID, TAnalysisDatabase& gDB)
{
    for (const auto& o : GetGroup(0)->FObjList) {
        if (AFormattingDone && !o->_line_mark && !FLinesFixed)
            continue;
        const int line = AFormattingDone && o->_line_mark ? o->_line_mark->FCurrLN : o->_line_no;
        gDB.AddPseudoCodeLineLink(pCodeID, line, o->_pos, o->_num_info1, -1);
    }
}

void TPseudocode_Cluster::ClearItems()
{
    TFixedGroupsCluster::ClearItems();
    FLinesFixed = false;
}

void TPseudocode_Cluster::FixLines(bool AFormattingDone)
{
    for (const auto& o : GetGroup(0)->FObjList) {
        if (AFormattingDone)
            o->_line_no = o->_line_mark ? o->_line_mark->FCurrLN : -1;
        o->_line_mark = nullptr;
        o->_line_mark2 = nullptr;
    }
    FLinesFixed = true;
}

void TGraphCalls_Cluster::Save2DB(bool AFormattingDone, int, int, TAnalysisDatabase& gDB)
{
    try {
        for (const auto& o : GetGroup(0)->FObjList) {
            if (AFormattingDone && !o->_line_mark)
                continue;
            const int line = AFormattingDone ? o->_line_mark->FCurrLN : o->_line_no;
            gDB.AddFanInPosition(o->_AuxCount1, o->_AuxCount2(), line, o->_pos, o->_AuxCount3, o->_descr,
                                 o->_AuxStr2);
        }
    } catch (...) {
        try {
            gDB.StmtsCacheFlush();
        } catch (...) {
        }
        throw;
    }
    gDB.StmtsCacheFlush();
}

// ---- the set ------------------------------------------------------------------------------

TStatisticsClusters::TStatisticsClusters()
{
    TClusterManager* m = &ClusterManager;
    DeclarationsCluster = new TDeclarations_Cluster(m);
    DMLCluster = new TDML_Cluster(m);
    CursorCluster = new TCursor_Cluster(m);
    FlowOfControlCluster = new TFlowOfControl_Cluster(m);
    ProcCluster = new TProc_Cluster(m);
    ExceptionCluster = new TException_Cluster(m);
    ModuleCluster = new TModule_Cluster(m, DMLCluster);
    BuiltInProcsCluster = new TBuildInProcs_Cluster(m);
    BuiltInPkgsCluster = new TBuildInPkgs_Cluster(m);
    PackageSpecCluster = new TPackageSpec_Cluster(m);
    PackageBodyCluster = new TPackageBody_Cluster(m);
    ProcsBoundsCluster = new TProcsBounds_Cluster(m);
    ProgramStructureCluster = new TProgramStructure_Cluster(m);
    ReadabilityCluster = new TReadability_Cluster(m);
    MaintainabilityCluster = new TMaintainability_Cluster(m);
    PseudocodeCluster = new TPseudocode_Cluster(m);
    PseudocodeCluster->AllowGroupSave = false;
    GraphCallsCluster = new TGraphCalls_Cluster(m);
}

TStatisticsClusters& StatisticsClusters()
{
    static TStatisticsClusters clusters;
    return clusters;
}

// ---- built-in references ---------------------------------------------------------------

QString TReferencesToBuiltinObjects::RemoveSystemSchemaFromPackageName(const QString& AIdentifier)
{
    const int dot = AIdentifier.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return AIdentifier;
    const QString first = AIdentifier.left(dot);
    if (OraSystemSchemas().SystemContains(first)) {
        const QString rest = AIdentifier.mid(dot + 1);
        const int dot2 = rest.indexOf(QLatin1Char('.'));
        return dot2 < 0 ? rest : rest.left(dot2);
    }
    return first;
}

TAnalysisCodeObj* TReferencesToBuiltinObjects::AddToCluster(const QString& AIdentifier, TTokenPosition APos,
                                                            TCodeArray& ACluster)
{
    TCodeObjects* g = ACluster.FindGroupByName(AIdentifier);
    if (!g)
        g = ACluster.AddGroup(AIdentifier);
    return ACluster.AddAnalysisStat(ACluster.IndexOfGroup(g), APos, QString(), QString(), 0);
}

TAnalysisCodeObj* TReferencesToBuiltinObjects::CheckAndRegisterIdentifier(TStatisticsClusters& AClusters,
                                                                          const QString& AIdentifier,
                                                                          TTokenPosition APos,
                                                                          const TOptionRec& AOptions,
                                                                          const TLocalDeclLookup& ALocalDecl)
{
    const QString name = RemoveSystemSchemaFromPackageName(AIdentifier);
    TCodeArray* cluster = nullptr;
    QString rendered;
    switch (TBuiltinIdentifiers::GetType(UpperCodeUnits(name))) {
    case TBuiltinIdentifiers::itSubprogram:
        cluster = AClusters.BuiltInProcsCluster;
        rendered = ApplyBuiltInCase(name, AOptions);
        break;
    case TBuiltinIdentifiers::itPackage:
        cluster = AClusters.BuiltInPkgsCluster;
        rendered = ApplyBuiltInPackageCase(name, AOptions);
        break;
    default:
        return nullptr;
    }
    if (ALocalDecl && IsDataDeclType(ALocalDecl(rendered)))
        return nullptr;
    return AddToCluster(rendered, APos, *cluster);
}

void TReferencesToBuiltinObjects::RawParse(TStatisticsClusters& AClusters, const QString& ARawCodeLine,
                                           TTokenPosition APos, const TOptionRec& AOptions,
                                           const TLocalDeclLookup& ALocalDecl)
{
    static const QString separators = QStringLiteral(" (),-+*/:=|%");
    QString part;
    bool inQuote = false;
    auto flush = [&]() {
        if (!part.isEmpty())
            CheckAndRegisterIdentifier(AClusters, part, APos, AOptions, ALocalDecl);
        part.clear();
    };
    for (QChar c : ARawCodeLine) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (!inQuote && separators.contains(c))
            flush();
        else
            part += c;
    }
    flush();
}

bool TCodeReviewRuleLimitValues::StructureCategoryHasMaxValue(int AClusterID, int AGroupID)
{
    return (AClusterID == 1 && AGroupID == 12) || (AClusterID == 3 && AGroupID == 0) ||
           (AClusterID == 3 && AGroupID == 5) || (AClusterID == 4 && AGroupID == 0) ||
           (AClusterID == 4 && AGroupID == 5);
}

// ---- metric-based and label rules ------------------------------------------------------

namespace {

TGUID ParseRuleGUID(const QString& ARuleGUID)
{
    TGUID g;
    if (!TGUID::TryParse(ARuleGUID.trimmed(), g))
        throw EGUIDConversionError(QStringLiteral("'%1' is not a valid GUID").arg(ARuleGUID));
    return g;
}

struct TMetricRuleLimit {
    TGUID GUID;
    int64_t TOptionRec::*Field;
    int Offset;
    TRuleValueType Type;
};

const TMetricRuleLimit kMetricRuleLimits[] = {
    {MakeGUID("{498A8F7D-E710-4291-A936-963C71B896B4}"), &TOptionRec::M_Max_Interface_Cmplx, 0, ltLimitMaxValue},
    {MakeGUID("{43AADFB1-9849-45BD-B509-F0B3CA551C8B}"), &TOptionRec::M_Max_Interface_Cmplx, -1, ltLimitMaxValue},
    {MakeGUID("{D5344B60-77A5-489D-96DD-3268C3F456BB}"), &TOptionRec::M_Max_Functional_Cmplx, 0, ltLimitMaxValue},
    {MakeGUID("{C633776B-A11C-4C53-AAE0-5244F30A1201}"), &TOptionRec::M_Max_V_G, 0, ltLimitMaxValue},
    {MakeGUID("{E2949ECC-0432-4630-933E-41996F2164BF}"), &TOptionRec::M_Min_Comment_percent, 0, ltLimitMinValue},
    {MakeGUID("{72226CAA-1888-4131-86F5-A042DF1D255B}"), &TOptionRec::M_Min_Whitespace_percent, 0, ltLimitMinValue},
    {MakeGUID("{17AB5041-7067-483E-8444-951FA0957BB7}"), &TOptionRec::M_Max_eLOC, 0, ltLimitMaxValue},
    {MakeGUID("{B34215D1-5D75-4D1E-B1C2-C756D4C95888}"), &TOptionRec::M_Min_MI, 0, ltLimitMinValue},
    {MakeGUID("{8884CE7E-9A21-47A1-BD0E-22582B97A8F5}"), &TOptionRec::M_Max_HVolume, 0, ltLimitMaxValue},
};

// Readability groups 1 to 6 and 9.
struct TLabelRule {
    TGUID GUID;
    bool TOptionRec::*Field;
};

const TLabelRule kLabelRules[] = {
    {MakeGUID("{47042C16-B5A8-483E-A22C-9926544BC99A}"), &TOptionRec::ACO_CR_Pkg_END_Label},
    {MakeGUID("{2AFACE01-BF8A-474A-A2F1-56A7DCD433B6}"), &TOptionRec::ACO_CR_END_Labeled_Block},
    {MakeGUID("{36C9C471-2697-42D6-B023-C14A0E8B8DD2}"), &TOptionRec::ACO_CR_END_Labeled_LOOP},
    {MakeGUID("{14EBC260-2916-4A79-86F6-755E477FDE82}"), &TOptionRec::ACO_CR_END_Label_Block_dismatch},
    {MakeGUID("{750FC15D-FA23-4CB7-B075-AE1BFBE963E4}"), &TOptionRec::ACO_CR_END_Label_Loop_dismatch},
    {MakeGUID("{3B12C95F-3C60-46E0-9558-8405E255FA08}"), &TOptionRec::ACO_CR_EXIT_labeled_loop},
    {MakeGUID("{7B467ECA-E660-4F0D-82AD-4C1C3476321B}"), &TOptionRec::ACO_CR_CASE_END_label},
};

const TLabelRule* FindLabelRule(const QString& ARuleGUID)
{
    const TGUID g = ParseRuleGUID(ARuleGUID);
    for (const TLabelRule& r : kLabelRules)
        if (r.GUID == g)
            return &r;
    return nullptr;
}

} // namespace

bool TCodeReviewRuleLimitValues::GetCorrespondingMetricLimitValue(const QString& ARuleGUID, const TOptionRec& o,
                                                                  int& AValue, TRuleValueType& AValueType)
{
    AValue = 0;
    AValueType = ltStatValue;
    TGUID g;
    if (!TGUID::TryParse(ARuleGUID.trimmed(), g))
        return false;
    for (const TMetricRuleLimit& r : kMetricRuleLimits)
        if (r.GUID == g) {
            AValue = int(o.*r.Field) + r.Offset;
            AValueType = r.Type;
            return true;
        }
    return false;
}

bool TCodeReviewRuleLimitValues::IsMetricsBasedRule(const QString& ARuleGUID, const TOptionRec& o)
{
    int value = 0;
    TRuleValueType type = ltStatValue;
    return GetCorrespondingMetricLimitValue(ARuleGUID, o, value, type) &&
           (type == ltLimitMinValue || type == ltLimitMaxValue);
}

bool IsAutofixRule(const QString& ARuleGUID) { return FindLabelRule(ARuleGUID) != nullptr; }

bool GetRuleAutofixEnabled(const QString& ARuleGUID, const TOptionRec& o)
{
    const TLabelRule* r = FindLabelRule(ARuleGUID);
    return r && o.*r->Field;
}

void SetRuleAutofixEnabled(const QString& ARuleGUID, bool AValue, TOptionRec& o)
{
    if (const TLabelRule* r = FindLabelRule(ARuleGUID))
        o.*r->Field = AValue;
}

} // namespace tw
