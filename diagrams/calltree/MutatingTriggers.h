#pragma once
// Row triggers that, directly or through the subprograms they call, read or
// change their own table (Oracle's mutating-table error at run time).
#include "diagrams/calltree/CallWalker.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>

namespace tw {

class TCRAlert;

class TMutatingTriggerDetector {
public:
    struct TTriggerRec {
        QString TriggerName;
        QString TableName;
        int StartLineNo = 0;
    };

    TMutatingTriggerDetector();

    // True when at least one alert was raised for the script.
    bool Detect(int ACodeId);

    TAnalysisDatabase* AnalysisDatabase() const { return FWalker.AnalysisDatabase; }
    void SetAnalysisDatabase(TAnalysisDatabase* d) { FWalker.AnalysisDatabase = d; }
    int MaxNestingLevel() const { return FWalker.MaxNestingLevel - 1; }
    void SetMaxNestingLevel(int v) { FWalker.MaxNestingLevel = v + 1; }

    QString AlertRuleGUID;
    int MaxRuntime = 300000; // milliseconds
    int MaxNodes = 10000;
    int FMaxAlertsPerObject = 10;
    // The review engine's alert factory: a new alert held by the engine's
    // alert collection (the engine's CreateAlert).
    std::function<TCRAlert*()> CreateAlert;

    const QList<TTriggerRec>& ScriptTriggers() const { return FScriptTriggers; }

    static QString CallStackText(const TCallSideObject& C);

private:
    bool LoadScriptRowTriggers(int ACodeId);
    QString TriggerEventCall(int ACodeId, const QString& AName, int AFirstLine, int ALastLine);
    bool CheckMutation(const TCallSideObject& C, const TTriggerRec& T);
    bool IsAutonomousTransaction(const QString& AName);

    TCallWalker FWalker;
    QList<TTriggerRec> FScriptTriggers;
    QElapsedTimer FClock;
    bool FStarted = false;
    int FNodeCount = 0;
    int FAlertCount = 0;
    bool FResult = false;
};

} // namespace tw
