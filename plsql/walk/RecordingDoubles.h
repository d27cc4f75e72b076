#pragma once
// Recording stand-ins for the review engine, the statistics and the project
// database: they keep what the walk hands them, for tests and twtool.
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "project/database/ProjectDBRecords.h"
#include <QHash>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

namespace tw {

class TRecordedAlert : public TWalkAlert {
public:
    QString RuleGUID;
    int LineNo = 0;
    int CharPos = 0;
    QString Token;
    int Value = 0;
    bool ValueSet = false;
    int MinLimit = 0;
    bool MinLimitSet = false;
    int MaxLimit = 0;
    bool MaxLimitSet = false;
    TDoubleListNode* ParserObjectForPositionAdjust = nullptr;
    QString ObjectNames[4];  // by TWalkAlertObject
    QString ObjectTypes[4];
    int OverloadIndex = 0;

    void SetRuleGUID(const QString& AGUID) override { RuleGUID = AGUID; }
    void SetLineNo(int ALineNo) override { LineNo = ALineNo; }
    void SetCharPos(int ACharPos) override { CharPos = ACharPos; }
    void SetToken(const QString& AToken) override { Token = AToken; }
    void SetValue(int AValue) override { Value = AValue; ValueSet = true; }
    void SetMinLimit(int AValue) override { MinLimit = AValue; MinLimitSet = true; }
    void SetMaxLimit(int AValue) override { MaxLimit = AValue; MaxLimitSet = true; }
    void SetParserObjectForPositionAdjust(TDoubleListNode* ANode) override { ParserObjectForPositionAdjust = ANode; }
    void SetPostprocessingObject(TWalkAlertObject AWhich, const QString& AName, const QString& AType) override
    {
        ObjectNames[AWhich] = AName;
        ObjectTypes[AWhich] = AType;
    }
    void SetOverloadIndex(int AIndex) override { OverloadIndex = AIndex; }
};

// Holds every built-in rule of the walk enabled (hard-coded); tests switch
// single rules off or remove them.
class TRecordingReviewEngine : public TCustomCodeReviewEngine {
public:
    TRecordingReviewEngine();

    bool FindRule(const QString& AGUIDText, TWalkRule& ARule) override;
    TWalkAlert* CreateAlert() override;
    void ClearAlerts() override { Alerts.clear(); }
    bool GetCorrespondingMetricLimitValue(const QString& AGUIDText, int& AValue, TWalkLimitType& AType) override;
    void PrepareForAnalysis() override {}

    void SetRule(const QUuid& AGUID, bool AEnabled, TWalkRuleFireType AFireType = wrfHardcoded);
    void RemoveRule(const QUuid& AGUID);
    void SetMetricLimit(const QUuid& AGUID, int AValue, TWalkLimitType AType);
    // The alerts of one rule.
    std::vector<TRecordedAlert*> AlertsOf(const QUuid& AGUID) const;

    QHash<QString, TWalkRule> Rules;  // by GUID text
    QHash<QString, QPair<int, TWalkLimitType>> Limits;
    std::vector<std::unique_ptr<TRecordedAlert>> Alerts;
};

class TRecordedStat : public TCodeObj {
public:
};

// Clusters by number; groups made on first use. All clusters record as
// structure-view clusters unless listed in CodeReviewClusters.
class TRecordingStatistics : public TWalkStatistics {
public:
    TCodeObj* AddAnalysisStat(int ACluster, int AGroupID, TTokenPosition APos, const QString& AObjectName,
                              const QString& AProblemDescr, int ANumInfo1) override;
    bool IsStructureView(int ACluster) const override { return !CodeReviewClusters.contains(ACluster); }
    int Total(int ACluster, int AGroupID) const override { return Totals.value(qMakePair(ACluster, AGroupID)); }
    void AddToTotal(int ACluster, int AGroupID, int ADelta) override { Totals[qMakePair(ACluster, AGroupID)] += ADelta; }
    TCodeObj* CheckAndRegisterBuiltinIdentifier(const QString& AIdentifier, TTokenPosition APos) override;

    // The entries of one cluster (and group; -1 for all groups), in order.
    std::vector<TRecordedStat*> Entries(int ACluster, int AGroupID = -1) const;

    QList<int> CodeReviewClusters;
    std::vector<std::unique_ptr<TRecordedStat>> Stats;
    QMap<QPair<int, int>, int> Totals;
};

// Keeps the rows; ids count from 1, the same row (nodes and flag) is reused.
class TRecordingAnalysisDatabase : public TWalkAnalysisDatabase {
public:
    qint64 AddFanInRec(const TCallTreeDBRec& ARec) override;
    std::vector<TCallTreeDBRec> Rows;
    std::vector<qint64> Ids;  // per row handed in
};

// The three, wired to an analyser.
struct TRecordingDoubles {
    TRecordingReviewEngine Engine;
    TRecordingStatistics Statistics;
    TRecordingAnalysisDatabase Database;
    // Sets the analyser's statistics and database; the engine is the analyser's to return.
    void Attach(TCustomSQLAnalyser& AAnalyser);
};

} // namespace tw
