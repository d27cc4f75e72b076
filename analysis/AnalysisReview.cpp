#include "analysis/AnalysisReview.h"
#include "analysis/Clusters.h"
#include "analysis/ScriptSplitter.h"
#include "common/TextFields.h"
#include "plsql/tree/CallParams.h"
#include "plsql/walk/BuiltinChecksReviewAdapter.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/MetricItems.h"
#include "project/database/SQLiteDB.h"
#include "review/duplicates/CodeDuplicates.h"
#include "review/suppression/Suppression.h"
#include "review/suppression/SuppressionTemplates.h"

#include <QRegularExpression>
#include <cmath>

namespace tw {

namespace {

QString upper(const QString& s)
{
    return UpperCodeUnits(s);
}

} // namespace

// --- alerts

void TAnalysisScriptAlerts::RemoveAt(int AIndex)
{
    if (AIndex >= 0 && AIndex < int(FItems.size()))
        FItems.erase(FItems.begin() + AIndex);
}

// --- the engine

TCodeReviewEngine::TCodeReviewEngine()
    : FRules(TAnalyzerCRObjectFactory::CreateRuleCollection()), FAlerts(new TAnalysisScriptAlerts)
{
    FAlerts->LinkedBooklet = &FBooklet;
}

TCodeReviewEngine::~TCodeReviewEngine()
{
    FAdapter.SetAlert(nullptr);
    FAlerts->Clear();
}

void TCodeReviewEngine::SetRules(ComPtr<TCustomAnalyzerCRRules> ARules)
{
    FRules = std::move(ARules);
}

TCRCustomRuleDefinition* TCodeReviewEngine::EnabledRule(const QString& AGUID) const
{
    TCRCustomRuleDefinition* r = FRules ? FRules->FindByGUIDText(AGUID) : nullptr;
    return r && r->Enabled() ? r : nullptr;
}

TCRAlert* TCodeReviewEngine::NewAlert()
{
    TCRAlert* a = FAlerts->Add();
    a->CodeTreeItemUID = CodeID;
    return a;
}

TCRAlert* TCodeReviewEngine::NewAlert(const QString& AGUID, int ALine, int ACol, const QString& AToken)
{
    TCRAlert* a = NewAlert();
    a->RuleGUID = AGUID;
    a->LineNo = ALine;
    a->CharPos = ACol;
    a->Token = AToken;
    return a;
}

bool TCodeReviewEngine::FindRule(const QString& AGUIDText, TWalkRule& ARule)
{
    return FindWalkRule(FRules.get(), AGUIDText, ARule);
}

TWalkAlert* TCodeReviewEngine::CreateAlert()
{
    FAdapter.SetAlert(NewAlert());
    return &FAdapter;
}

void TCodeReviewEngine::ClearAlerts()
{
    FAdapter.SetAlert(nullptr);
    FAlerts->Clear();
}

bool TCodeReviewEngine::GetCorrespondingMetricLimitValue(const QString& AGUIDText, int& AValue, TWalkLimitType& AType)
{
    if (!Options)
        return false;
    TRuleValueType t = ltStatValue;
    if (!TCodeReviewRuleLimitValues::GetCorrespondingMetricLimitValue(AGUIDText, *Options, AValue, t))
        return false;
    AType = t == ltLimitMinValue ? wltLimitMinValue : t == ltLimitMaxValue ? wltLimitMaxValue : wltStatValue;
    return true;
}

void TCodeReviewEngine::WriteAnalysisDatabase(TAnalysisDatabase* ADatabase)
{
    FAnalysisDatabase = ADatabase;
    TASQLite3DB* db = ADatabase ? &ADatabase->_DB : nullptr;
    FBooklet.DB = db;
    FAlerts->DB = db;
}

void TCodeReviewEngine::PrepareForAnalysis()
{
    FAdapter.SetAlert(nullptr);
    if (!FRules)
        return;
    FRules->PrepareForAnalysis();
    if (FBooklet.DB)
        FBooklet.AssignFromDefinitions(*FRules);
}

void TCodeReviewEngine::RaiseAlert(const QString& ARuleGUID, int ALine, int AColumn, const QString& AToken)
{
    NewAlert(ARuleGUID, ALine, AColumn, TCRAlert::TrimToken(AToken));
}

// --- the overload filter

namespace {

int callParamCount(const QString& AParams)
{
    return AParams.isEmpty() ? 0 : int(AParams.count(u',')) + 1;
}

int overloadFitness(const TAnalysisCodeObj* AObj, const QString& ACallType, const QString& AParams)
{
    if (AObj->_obj_type() == QLatin1String("PROCEDURE") && ACallType == QLatin1String("FUNCTION"))
        return 0;
    if (!AObj->ParamsCompatibleWithCall(callParamCount(AParams)))
        return 0;
    return int(TCallParamTool::ParamsCompatibilityWithCall(AObj->_param_names, AParams));
}

} // namespace

void FilterOverloadedCallAlerts(TCodeReviewEngine& AEngine, const TStatisticsClusters& AClusters)
{
    TAnalysisScriptAlerts& alerts = AEngine.Alerts();
    int i = 0;
    while (i < alerts.ItemCount()) {
        TCRAlert* a = alerts.Item(i);
        if (upper(a->RuleGUID) != AnalysisRules::OverloadedCall || !a->PostprocessingUsed()) {
            ++i;
            continue;
        }
        TCRAlert::TPostprocessingData& d = a->PostprocessingData();
        const QList<TAnalysisCodeObj*> overloads =
            AClusters.ProcsBoundsCluster->GetOverloadsByName(d.ParentObject().Name, d.CurObject().Name);
        bool remove = false;
        if (overloads.size() > 1) {
            const int ownIndex = d.OverloadIndex == 0 ? 1 : d.OverloadIndex;
            int own = 0, other = 0;
            for (const TAnalysisCodeObj* o : overloads) {
                const int idx = o->_overload_index == 0 ? 1 : o->_overload_index;
                const int f = overloadFitness(o, d.CurObject().Type, d.Parameters().Type);
                if (idx == ownIndex)
                    own = f;
                else
                    other = std::max(other, f);
            }
            remove = other >= own;
        }
        if (remove)
            alerts.RemoveAt(i);
        else
            ++i;
    }
}

// --- suppression

void SuppressViolations(TCodeReviewEngine& AEngine, const TStatisticsClusters& AClusters,
                        const TCRSuppressionTemplateItemCollection* ATemplates,
                        TCRSuppressedViolationLineRanges& ARanges, int ACodeId)
{
    if (ATemplates) {
        auto addUnits = [&](const TCodeArray* c, int first, int last) {
            for (int g = first; g <= last && g < c->GroupCount(); ++g) {
                const TCodeObjects* grp = c->GetGroup(g);
                for (int k = 0; k < grp->Count(); ++k) {
                    const TAnalysisCodeObj* o = grp->Item(k);
                    TCRSuppressionTemplateItemCollection::TProgramUnit u;
                    u.Name = o->_obj_name;
                    u.RootObjectName = o->_RootObjectName;
                    u.RootObjectType = o->_RootObjectType;
                    u.FirstLine = o->start_token_pos_fmt().y;
                    u.LastLine = o->end_token_pos_fmt().y;
                    ATemplates->ApplyToUnit(u, ARanges);
                }
            }
        };
        addUnits(AClusters.ModuleCluster, 3, 8);
        addUnits(AClusters.ProcsBoundsCluster, 0, 0);
    }
    TAnalysisScriptAlerts& alerts = AEngine.Alerts();
    for (int i = 0; i < alerts.ItemCount(); ++i) {
        TCRAlert* a = alerts.Item(i);
        if (a->CodeTreeItemUID != ACodeId || !AEngine.Rules())
            continue;
        TCRCustomRuleDefinition* r = AEngine.Rules()->FindByGUIDText(a->RuleGUID);
        if (!r)
            continue;
        if (TCommentDirectiveItem* item = ARanges.CheckViolationSuppressed(a->FinalLineNo(), r->ID())) {
            a->Suppressed = true;
            a->SetComments(item->ReasonComment());
        }
    }
}

// --- findings after the XPath review

void TPostAnalysisCodeReview::GenCodeAlerts()
{
    if (!SourceCode)
        return;
    statementChecks();
    headerCheck();
}

void TPostAnalysisCodeReview::statementChecks()
{
    const bool create = FEngine.EnabledRule(AnalysisRules::MultipleCreate) != nullptr;
    const bool drop = FEngine.EnabledRule(AnalysisRules::DropStatement) != nullptr;
    const bool showErrors = FEngine.EnabledRule(AnalysisRules::ShowErrorsMissing) != nullptr;
    if (!create && !drop && !showErrors)
        return;
    TOracleScript script;
    script.setLines(SourceCode->toQStringList());
    static const QRegularExpression words(QStringLiteral("[ \\t;]+"));
    bool showErrorsFound = false;
    int creates = 0;
    for (const TOracleCommand& c : script.Commands()) {
        const QString text = upper(RemoveComments(c.Text).trimmed());
        int n = 0;
        while (n < text.size() && text[n] >= u'A' && text[n] <= u'Z')
            ++n;
        const QString first = text.left(n);
        if (!showErrorsFound && c.CommandType == ctNonSQL && text.startsWith(QLatin1String("SHO"))) {
            const QStringList w = text.split(words, Qt::SkipEmptyParts);
            showErrorsFound = w.size() >= 2 && w[0].startsWith(QLatin1String("SHO")) &&
                              w[1].startsWith(QLatin1String("ERR"));
        }
        if (first == QLatin1String("CREATE") && ++creates > 1 && create)
            FEngine.NewAlert(AnalysisRules::MultipleCreate, c.ScriptLine + 1, 1, QString());
        if (first == QLatin1String("DROP") && drop)
            FEngine.NewAlert(AnalysisRules::DropStatement, c.ScriptLine + 1, 1, QString());
    }
    if (showErrors && !showErrorsFound)
        FEngine.NewAlert(AnalysisRules::ShowErrorsMissing, SourceCode->count(), 1, QString());
}

bool TPostAnalysisCodeReview::HeaderLineMatches(const QString& ATemplateLine, const QString& ASourceLine)
{
    static const QString kAnyEnding = QStringLiteral("{$ANY_LINE_ENDING}");
    const int p = ATemplateLine.indexOf(kAnyEnding);
    if (p < 0)
        return ATemplateLine == upper(ASourceLine.trimmed());
    const QString head = ATemplateLine.left(p).trimmed();
    return head == upper(ASourceLine.trimmed().left(p).trimmed());
}

int TPostAnalysisCodeReview::HeaderDeviationLine(const QStringList& ASource, const QString& ATemplate,
                                                 bool ASkipTagLine)
{
    static const QString kAnyLines = QStringLiteral("{$ANY_LINES}");
    const QStringList tpl = upper(ATemplate.trimmed()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const int n = int(ASource.size());
    int i = 0;
    while (i < n - 1 && (ASource[i].trimmed().isEmpty() ||
                         (ASkipTagLine && ASource[i].contains(QLatin1String("(Tarnwell ver")))))
        ++i;
    int j = 0;
    while (j < int(tpl.size()) && i < n - 1) {
        if (tpl[j].trimmed() != kAnyLines) {
            if (!HeaderLineMatches(tpl[j], ASource[i]))
                break;
            ++j;
            ++i;
            continue;
        }
        if (j + 1 >= int(tpl.size())) {
            // Nothing to look for after the marker: the rest matches.
            j = int(tpl.size());
            break;
        }
        while (i < n - 1 && !HeaderLineMatches(tpl[j + 1], ASource[i]))
            ++i;
        if (i < n - 1)
            ++j;
        else
            break;
    }
    return j < int(tpl.size()) ? i : -1;
}

void TPostAnalysisCodeReview::headerCheck()
{
    if (!FEngine.EnabledRule(AnalysisRules::CommentHeader) || !FEngine.Options)
        return;
    const QString tpl = FEngine.Options->MA_Comment_Header_Template.trimmed();
    if (tpl.isEmpty())
        return;
    const int line = HeaderDeviationLine(SourceCode->toQStringList(), tpl, FEngine.Options->TagLine == 1);
    if (line >= 0)
        FEngine.NewAlert(AnalysisRules::CommentHeader, line + 1, 1, QString());
}

void TPostAnalysisCodeReview::GenMetricsAlerts(const TMetricList& AMetrics)
{
    if (!FEngine.Options)
        return;
    const TOptionRec& o = *FEngine.Options;
    for (int k = 0; k < AMetrics.Count(); ++k) {
        const TMetricItem& m = *AMetrics.Item(k);
        auto raise = [&](const QString& guid, bool cond, int value) {
            if (!cond || !FEngine.EnabledRule(guid))
                return;
            int line = 1, col = 1;
            if (m.F_CodeObj) {
                const TTokenPosition p = m.F_CodeObj->start_token_pos_fmt();
                line = p.y;
                col = p.x;
            }
            TCRAlert* a = FEngine.NewAlert(guid, line, col, TCMObjectHierarchy::GetMetricObjectName(m.F_ProcName, m.F_Root));
            a->SetValue(value);
            int limit = 0;
            TRuleValueType t = ltStatValue;
            if (TCodeReviewRuleLimitValues::GetCorrespondingMetricLimitValue(guid, o, limit, t)) {
                if (t == ltLimitMinValue)
                    a->SetMinLimit(limit);
                else if (t == ltLimitMaxValue)
                    a->SetMaxLimit(limit);
            }
            QString name = m.F_ProcName;
            if (name == QLatin1String("GLOBAL")) {
                const QString type = TCMObjectHierarchy::ExtractObjectType(m.F_Root);
                name = type.isEmpty() ? QStringLiteral("GLOBAL") : TCMObjectHierarchy::ExtractObjectName(m.F_Root);
            }
            TCRAlert::TObjectDescriptor& cur = a->PostprocessingData().CurObject();
            cur.Name = name;
            cur.Type = TCMObjectHierarchy::GetDisplayObjectType(m.F_ObjType);
        };
        const bool emptyGlobal = m.IsEmptyGlobal();
        raise(AnalysisRules::InterfaceComplexity, m.InterfaceComplexity() > o.M_Max_Interface_Cmplx,
              m.InterfaceComplexity());
        raise(AnalysisRules::FunctionalComplexity, m.FunctionalComplexity() > o.M_Max_Functional_Cmplx,
              m.FunctionalComplexity());
        raise(AnalysisRules::CyclomaticComplexity, m.F_Vg > o.M_Max_V_G, m.F_Vg);
        const int commentPct = RoundHalfEven(m.CommentPct());
        raise(AnalysisRules::CommentPercentage, !emptyGlobal && commentPct < o.M_Min_Comment_percent, commentPct);
        const int whitePct = RoundHalfEven(m.WhitespacePct());
        raise(AnalysisRules::WhitespacePercentage, !emptyGlobal && whitePct < o.M_Min_Whitespace_percent, whitePct);
        raise(AnalysisRules::EffectiveLines,
              m.F_eLOC > o.M_Max_eLOC && m.F_ObjType != QLatin1String("PACKAGE_SPEC") &&
                  m.F_ObjType != QLatin1String("TYPE_SPEC"),
              m.F_eLOC);
        const int mi = m.MaintainabilityIndex(o);
        raise(AnalysisRules::MaintainabilityIndex, !emptyGlobal && mi < o.M_Min_MI, mi);
        raise(AnalysisRules::HalsteadVolume, m.HalsteadVolume() > o.M_Max_HVolume, m.HalsteadVolume());
    }
}

// --- project level

void TProjectLevelCodeReview::GenAlerts()
{
    uncalledSubprograms();
    if (DetectMutatingTriggers && FEngine.EnabledRule(AnalysisRules::MutatingTrigger))
        DetectMutatingTriggers(FEngine, AnalysisRules::MutatingTrigger);
    duplicatedCode();
    clearSharedRowtypeFindings();
}

void TProjectLevelCodeReview::uncalledSubprograms()
{
    TAnalysisDatabase* db = FEngine.AnalysisDatabase();
    if (!db || !FEngine.EnabledRule(AnalysisRules::UncalledSubprogram))
        return;
    // Members of a package or type, standalone names with and without a dot. A
    // type's constructor is called through the type name from anywhere.
    static const QString sql = QStringLiteral(
        "SELECT c.obj_name, c.obj_type, c.parent_obj_name, c.parent_obj_type, c.root_obj_name, c.root_obj_type, "
        "c.LM_CurrLN FROM CAItems2 c WHERE c.ProjectID = 0 AND c.CodeID = :CODEID AND c.ClusterID = 11 "
        "AND c.root_obj_type IN ('PACKAGE', 'TYPE') AND NOT EXISTS (SELECT 1 FROM Graph g WHERE g.ProjectID = 0 "
        "AND (g.Node2 = UPPER(c.obj_name) OR (g.Node2 = 'NO_PACKAGE.' || UPPER(c.obj_name) "
        "AND (g.Node1 LIKE '%' || UPPER(c.root_obj_name) || '.%' OR (c.root_obj_type = 'TYPE' "
        "AND UPPER(c.obj_name) = UPPER(c.root_obj_name)))) "
        "OR g.Node2 = UPPER(c.parent_obj_name) || '.' || UPPER(c.obj_name) "
        "OR g.Node2 = c.parent_obj_name || '.' || UPPER(c.obj_name))) "
        "UNION ALL "
        "SELECT c.obj_name, c.obj_type, c.parent_obj_name, c.parent_obj_type, c.root_obj_name, c.root_obj_type, "
        "c.LM_CurrLN FROM CAItems2 c WHERE c.ProjectID = 0 AND c.CodeID = :CODEID AND c.ClusterID = 11 "
        "AND IFNULL(c.root_obj_type, '') = '' AND c.obj_type NOT IN ('TRIGGER', 'ANONYMOUS BLOCK') "
        "AND INSTR(c.obj_name, '.') > 0 AND NOT EXISTS (SELECT 1 FROM Graph g WHERE g.ProjectID = 0 "
        "AND (g.Node2 = UPPER(c.obj_name) OR g.Node2 = 'NO_PACKAGE' || SUBSTR(UPPER(c.obj_name), "
        "INSTR(c.obj_name, '.')))) "
        "UNION ALL "
        "SELECT c.obj_name, c.obj_type, c.parent_obj_name, c.parent_obj_type, c.root_obj_name, c.root_obj_type, "
        "c.LM_CurrLN FROM CAItems2 c WHERE c.ProjectID = 0 AND c.CodeID = :CODEID AND c.ClusterID = 11 "
        "AND IFNULL(c.root_obj_type, '') = '' AND c.obj_type NOT IN ('TRIGGER', 'ANONYMOUS BLOCK') "
        "AND INSTR(c.obj_name, '.') = 0 AND NOT EXISTS (SELECT 1 FROM Graph g WHERE g.ProjectID = 0 "
        "AND (g.Node2 = UPPER(c.obj_name) OR g.Node2 = 'NO_PACKAGE.' || UPPER(c.obj_name)))");
    TASQLite3Query q(db->_DB, sql);
    q.ParamInt(QStringLiteral("CODEID"), FEngine.CodeID);
    q.Open();
    while (!q.Eof()) {
        const QString name = q.FieldText(0), type = q.FieldText(1);
        const QString rootName = q.FieldText(4), rootType = q.FieldText(5);
        const bool member = rootType == QLatin1String("PACKAGE") || rootType == QLatin1String("TYPE");
        TCRAlert* a = FEngine.NewAlert(AnalysisRules::UncalledSubprogram, int(q.FieldInt(6)), 1,
                                       type + u' ' + (member ? rootName + u'.' : QString()) + name);
        TCRAlert::TPostprocessingData& d = a->PostprocessingData();
        d.CurObject() = {name, type};
        d.ParentObject() = {q.FieldText(2), q.FieldText(3)};
        d.RootObject() = {rootName, rootType};
        q.Next();
    }
    q.Close();
}

void TProjectLevelCodeReview::duplicatedCode()
{
    if (!CRDuplicatesList || !CRDuplicatesList->WrapersList || !FEngine.EnabledRule(AnalysisRules::DuplicatedCode))
        return;
    TCDScriptWrapper* w = CRDuplicatesList->WrapersList->GetByCodeID(FEngine.CodeID);
    if (!w)
        return;
    for (TCDDuplicateItem* dup : w->DuplicatesList) {
        for (const auto& addr : dup->Addresses) {
            if (!addr->Wrapper || addr->Wrapper->CodeID != FEngine.CodeID)
                continue;
            if (addr->Index < 0 || addr->Index >= int(w->ScriptHash.size()))
                continue;
            const int hashed = dup->DuplicateHash ? int(dup->DuplicateHash->size()) : 0;
            TCRAlert* a = FEngine.NewAlert(
                AnalysisRules::DuplicatedCode, w->ScriptHash[size_t(addr->Index)].second + 1, 1,
                QStringLiteral("<html><b>%1</b> duplicated lines detected").arg(addr->RealLinesDiff) +
                    QStringLiteral(" (<b><font color=\"red\">%1</font></b> significant lines)").arg(hashed));
            a->SetMaxLimit(addr->RealLinesDiff);
            a->SetValue(hashed);
            a->DupAdressID = addr->ID;
        }
    }
}

void TProjectLevelCodeReview::clearSharedRowtypeFindings()
{
    TAnalysisDatabase* db = FEngine.AnalysisDatabase();
    if (!db || !FEngine.EnabledRule(AnalysisRules::SharedRowtype))
        return;
    TASQLite3Query q(db->_DB, QStringLiteral(
        "SELECT ROWID, OBJECT_NAME, OBJECT_TYPE, ROOT_OBJECT_NAME, ROOT_OBJECT_TYPE FROM CR_Alerts "
        "WHERE CODEID = :CODEID AND RULE_GUID = :RULE_GUID AND IFNULL(OBJECT_NAME, '') <> '' "
        "AND IFNULL(OBJECT_TYPE, '') <> '' AND ROOT_OBJECT_TYPE = 'PACKAGE'"));
    q.ParamInt(QStringLiteral("CODEID"), FEngine.CodeID);
    q.ParamText(QStringLiteral("RULE_GUID"), AnalysisRules::SharedRowtype);
    q.Open();
    QStringList rowids;
    while (!q.Eof()) {
        const QString def =
            db->GetSharedPackageTypeDef(0, q.FieldText(3), q.FieldText(4), q.FieldText(1));
        if (def == q.FieldText(2) + QStringLiteral("%ROWTYPE"))
            rowids << QString::number(q.FieldInt(0));
        q.Next();
    }
    q.Close();
    // Row identifiers come from the table itself, written as numbers.
    if (!rowids.isEmpty())
        db->_DB.ExecSQL(QStringLiteral("DELETE FROM CR_Alerts WHERE ROWID IN (%1)").arg(rowids.join(u',')));
}

} // namespace tw
