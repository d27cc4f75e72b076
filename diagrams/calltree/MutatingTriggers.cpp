// The mutating-table trigger detector.
#include "diagrams/calltree/MutatingTriggers.h"

#include "common/DiagramObjectNames.h"
#include "common/TextFields.h"
#include "project/database/AnalysisDatabase.h"
#include "review/findings/Alerts.h"

#include <vector>

namespace tw {

TMutatingTriggerDetector::TMutatingTriggerDetector()
{
    FWalker.IncludeDatasets = true;
    FWalker.IncludeLineNumbers = true;
    SetMaxNestingLevel(20);
}

bool TMutatingTriggerDetector::Detect(int ACodeId)
{
    FStarted = false;
    FNodeCount = 0;
    FResult = false;
    if (!LoadScriptRowTriggers(ACodeId))
        return false;
    TCallSideObject start;
    start.SetOverloadIndex(0);
    start.CodeID = ACodeId;
    start.Package = QStringLiteral("NO_PACKAGE");
    start.PackageDisplay = start.Package;
    start.DataflowType = dftSubprogramCall;
    for (const TTriggerRec& T : FScriptTriggers) {
        start.SetNode(QStringLiteral("NO_PACKAGE.") + UpperCodeUnits(T.TriggerName));
        start.NodeDisplay = QStringLiteral("NO_PACKAGE.") + T.TriggerName;
        FAlertCount = 0;
        FWalker.Go(start,
                   [this, &T](const TCallSideObject&, const TCallSideObject& C, bool, TCallWalkAction& action) {
                       if (!FStarted) {
                           FClock.start();
                           FStarted = true;
                       }
                       ++FNodeCount;
                       if (CheckMutation(C, T)) {
                           FResult = true;
                           ++FAlertCount;
                       }
                       if (MaxRuntime < FClock.elapsed() || FMaxAlertsPerObject < FAlertCount || MaxNodes < FNodeCount)
                           action = cwaStop;
                       else
                           action = FResult ? cwaRevisit : cwaFollow;
                   },
                   ctrOutgoingCallsOnly);
    }
    return FResult;
}

bool TMutatingTriggerDetector::LoadScriptRowTriggers(int ACodeId)
{
    FScriptTriggers.clear();
    struct Row {
        QString name;
        int first, last;
    };
    std::vector<Row> rows;
    {
        TASQLite3Query q(AnalysisDatabase()->_DB,
                         QStringLiteral("SELECT tr.obj_name, tr.line_no, tr.line_no2 FROM CAItems2 tr INDEXED BY Items2_IDX1 "
                                        "WHERE tr.ProjectID = :ProjectID AND tr.CodeId = :CodeID AND tr.ClusterID = "
                                        ":ClusterID AND tr.GroupID = :GroupID AND tr.obj_type = :ObjectType AND "
                                        "tr.AuxStr3 = :Triggerlevel AND tr.AuxStr2 <> :Event "));
        q.ParamInt(QStringLiteral("ProjectID"), 0);
        q.ParamInt(QStringLiteral("CodeID"), ACodeId);
        q.ParamInt(QStringLiteral("ClusterID"), 11);
        q.ParamInt(QStringLiteral("GroupID"), 0);
        q.ParamText(QStringLiteral("ObjectType"), QStringLiteral("TRIGGER"));
        q.ParamText(QStringLiteral("Triggerlevel"), QStringLiteral("ROW"));
        q.ParamText(QStringLiteral("Event"), QStringLiteral("INSTEAD OF"));
        for (q.Open(); !q.Eof(); q.Next())
            rows.push_back({q.FieldText(0), int(q.FieldInt(1)), int(q.FieldInt(2))});
    }
    for (const Row& r : rows) {
        const QString table = TriggerEventCall(ACodeId, r.name, r.first, r.last);
        if (!table.isEmpty())
            FScriptTriggers.append({r.name, table, r.first});
    }
    return !FScriptTriggers.isEmpty();
}

QString TMutatingTriggerDetector::TriggerEventCall(int ACodeId, const QString& AName, int AFirstLine, int ALastLine)
{
    TASQLite3Query q(AnalysisDatabase()->_DB,
                     QStringLiteral("SELECT g.Node2 FROM Graph g INDEXED BY Graph_Node1_Pkg, GraphLines gl WHERE "
                                    "g.ProjectID = :ProjectId AND g.CodeID = :CodeId AND g.Node1 = :Node1 AND g.Flag = "
                                    ":Flag AND gl.GRAPH_ROWID = g.ROWID AND gl.LINE_NO >= :StartLine AND gl.LINE_NO <= "
                                    ":EndLine LIMIT 1"));
    q.ParamInt(QStringLiteral("ProjectId"), 0);
    q.ParamInt(QStringLiteral("CodeId"), ACodeId);
    q.ParamText(QStringLiteral("Node1"), QStringLiteral("NO_PACKAGE.") + UpperCodeUnits(AName));
    q.ParamInt(QStringLiteral("Flag"), 4);
    q.ParamInt(QStringLiteral("StartLine"), AFirstLine);
    q.ParamInt(QStringLiteral("EndLine"), ALastLine);
    q.Open();
    return q.Eof() ? QString() : q.FieldText(0);
}

bool TMutatingTriggerDetector::CheckMutation(const TCallSideObject& C, const TTriggerRec& T)
{
    if (C.DataflowType == dftRowLevelTrigger || C.DataflowType == dftStmtLevelTrigger || C.Node() != T.TableName)
        return false;
    for (const TCallSideObject* o = &C; o; o = o->Parent)
        if (IsAutonomousTransaction(o->Node()))
            return false;
    int line = 0;
    for (const TCallSideObject* o = &C; o && o->LineNo > 0; o = o->Parent)
        line = o->LineNo;
    if (line == 0)
        line = T.StartLineNo;
    const QString message =
        QStringLiteral("The \"%1\" trigger may potentially cause a mutating table error. \r\nMutating table: \"%2\". "
                       "\r\nCall stack that possibly causes the mutation: \"%3\".")
            .arg(T.TriggerName, StripSchemaTag(T.TableName), CallStackText(C));
    TCRAlert* alert = CreateAlert ? CreateAlert() : nullptr;
    if (alert) {
        alert->RuleGUID = AlertRuleGUID;
        alert->LineNo = line;
        alert->CharPos = 1;
        alert->Token = message;
        alert->PostprocessingData().CurObject().Name = T.TriggerName;
    }
    return true;
}

bool TMutatingTriggerDetector::IsAutonomousTransaction(const QString& AName)
{
    QString descr;
    int codeId = 0;
    const int line = AnalysisDatabase()->GetLineNoByObjName(0, 11, AName, descr, codeId, -1);
    if (line <= 0)
        return false;
    TASQLite3Query q(AnalysisDatabase()->_DB,
                     QStringLiteral("SELECT 1 FROM CAItems2 tr WHERE tr.ProjectID = :ProjectID AND tr.CodeId = :CodeID AND "
                                    "tr.ClusterID = :ClusterID AND tr.GroupID = :GroupID AND tr.LM_CurrLN = :StartLineNo "
                                    "AND EXISTS ( SELECT 1 FROM CAItems2 pr INDEXED BY Items2_IDX1 WHERE pr.ProjectID = "
                                    "tr.ProjectID AND pr.CodeId = tr.CodeID AND pr.ClusterID = :PragmaClusterID AND "
                                    "pr.GroupID = :PragmaGroupID AND pr.obj_name = :PragmaAT AND pr.line_no >= tr.line_no "
                                    "AND pr.line_no <= tr.line_no2 )"));
    q.ParamInt(QStringLiteral("ProjectID"), 0);
    q.ParamInt(QStringLiteral("CodeID"), codeId);
    q.ParamInt(QStringLiteral("ClusterID"), 11);
    q.ParamInt(QStringLiteral("GroupID"), 0);
    q.ParamInt(QStringLiteral("StartLineNo"), line);
    q.ParamInt(QStringLiteral("PragmaClusterID"), 6);
    q.ParamInt(QStringLiteral("PragmaGroupID"), 9);
    q.ParamText(QStringLiteral("PragmaAT"), QStringLiteral("AUTONOMOUS_TRANSACTION"));
    q.Open();
    return !q.Eof();
}

QString TMutatingTriggerDetector::CallStackText(const TCallSideObject& C)
{
    QString text;
    const TCallSideObject* below = nullptr;
    for (const TCallSideObject* e = &C; e; below = e, e = e->Parent) {
        QString piece;
        if (e->IsDataflow() && e->Parent)
            piece = StripSchemaTag(e->Node());
        else if (!below)
            piece = StripNoPackagePrefix(e->Node());
        else
            piece = QStringLiteral("%1 (line %2)").arg(StripNoPackagePrefix(e->Node())).arg(below->LineNo);
        text = text.isEmpty() ? piece : piece + QStringLiteral(" -> ") + text;
    }
    return text;
}

} // namespace tw
