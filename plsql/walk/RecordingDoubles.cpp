#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/Stacks.h"

namespace tw {

TRecordingReviewEngine::TRecordingReviewEngine()
{
    for (const QUuid* g : {&TCRGenerator::RuleFunctionWithoutParams, &TCRGenerator::RuleProcedureWithoutParams,
                           &TCRGenerator::RuleFunctionWithOutParam, &TCRGenerator::RuleSubprogramWithoutInParams,
                           &TCRGenerator::RuleUnreferencedLocal, &TCRGenerator::RuleUnreferencedLocalSubprogram,
                           &TCRGenerator::RuleCommitOutsideAutonomous, &TCRGenerator::RuleRaiseOfHandledException,
                           &TCRGenerator::RuleRecursiveCall, &TCRGenerator::RuleDuplicateDeclaration,
                           &TCRGenerator::RuleNumericLiteral, &TCRGenerator::RuleStringLiteral,
                           &TCRGenerator::RuleFileExtension, &TCRGenerator::RuleSelectStar})
        SetRule(*g, true);
}

bool TRecordingReviewEngine::FindRule(const QString& AGUIDText, TWalkRule& ARule)
{
    auto it = Rules.constFind(AGUIDText);
    if (it == Rules.constEnd())
        return false;
    ARule = *it;
    return true;
}

TWalkAlert* TRecordingReviewEngine::CreateAlert()
{
    Alerts.push_back(std::make_unique<TRecordedAlert>());
    return Alerts.back().get();
}

bool TRecordingReviewEngine::GetCorrespondingMetricLimitValue(const QString& AGUIDText, int& AValue,
                                                              TWalkLimitType& AType)
{
    auto it = Limits.constFind(AGUIDText);
    if (it == Limits.constEnd())
        return false;
    AValue = it->first;
    AType = it->second;
    return true;
}

void TRecordingReviewEngine::SetRule(const QUuid& AGUID, bool AEnabled, TWalkRuleFireType AFireType)
{
    TWalkRule r;
    r.GUID = GUIDToString(AGUID);
    r.Enabled = AEnabled;
    r.FireType = AFireType;
    Rules.insert(r.GUID, r);
}

void TRecordingReviewEngine::RemoveRule(const QUuid& AGUID)
{
    Rules.remove(GUIDToString(AGUID));
}

void TRecordingReviewEngine::SetMetricLimit(const QUuid& AGUID, int AValue, TWalkLimitType AType)
{
    Limits.insert(GUIDToString(AGUID), qMakePair(AValue, AType));
}

std::vector<TRecordedAlert*> TRecordingReviewEngine::AlertsOf(const QUuid& AGUID) const
{
    std::vector<TRecordedAlert*> r;
    const QString g = GUIDToString(AGUID);
    for (const auto& a : Alerts)
        if (a->RuleGUID == g)
            r.push_back(a.get());
    return r;
}

TCodeObj* TRecordingStatistics::AddAnalysisStat(int ACluster, int AGroupID, TTokenPosition APos,
                                                const QString& AObjectName, const QString& AProblemDescr,
                                                int ANumInfo1)
{
    auto e = std::make_unique<TRecordedStat>();
    e->F_ClusterID = ACluster;
    e->F_GroupID = AGroupID;
    e->F_pos = APos.x;
    e->F_line_no = APos.y;
    e->F_obj_name = AObjectName;
    e->F_descr = QString(AProblemDescr).remove(QStringLiteral("$$$1073870409"));
    e->F_NumInfo1 = ANumInfo1;
    Stats.push_back(std::move(e));
    Totals[qMakePair(ACluster, AGroupID)] += 1;
    return Stats.back().get();
}

TCodeObj* TRecordingStatistics::CheckAndRegisterBuiltinIdentifier(const QString& AIdentifier, TTokenPosition APos)
{
    QString id = UpperCaseInvariant(AIdentifier.trimmed());
    if (id.startsWith(QLatin1String("SYS.")))
        id = id.mid(4);
    const QString head = id.section(u'.', 0, 0);
    int cluster = -1;
    if (TBuiltinIdentifiers::GetType(head) == TBuiltinIdentifiers::itPackage)
        cluster = wcBuiltInPkgs;
    else if (TBuiltinIdentifiers::GetType(id) == TBuiltinIdentifiers::itSubprogram)
        cluster = wcBuiltInProcs;
    if (cluster < 0)
        return nullptr;
    return AddAnalysisStat(cluster, 0, APos, id, QString(), 0);
}

std::vector<TRecordedStat*> TRecordingStatistics::Entries(int ACluster, int AGroupID) const
{
    std::vector<TRecordedStat*> r;
    for (const auto& e : Stats)
        if (e->F_ClusterID == ACluster && (AGroupID < 0 || e->F_GroupID == AGroupID))
            r.push_back(e.get());
    return r;
}

qint64 TRecordingAnalysisDatabase::AddFanInRec(const TCallTreeDBRec& ARec)
{
    auto strip = [](QString s) { return s.remove(u'"'); };
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TCallTreeDBRec& r = Rows[i];
        if (strip(r.NodeLabel1) == strip(ARec.NodeLabel1) && strip(r.NodeLabel2) == strip(ARec.NodeLabel2) &&
            r.Package1 == ARec.Package1 && r.Package2 == ARec.Package2 && r.Flag == ARec.Flag) {
            Ids.push_back(Ids[i]);
            Rows.push_back(ARec);
            return Ids.back();
        }
    }
    Rows.push_back(ARec);
    qint64 next = 0;
    for (qint64 id : Ids)
        next = std::max(next, id);
    Ids.push_back(next + 1);
    return Ids.back();
}

void TRecordingDoubles::Attach(TCustomSQLAnalyser& AAnalyser)
{
    AAnalyser.setWalkStatistics(&Statistics);
    AAnalyser.setWalkDatabase(&Database);
}

} // namespace tw
