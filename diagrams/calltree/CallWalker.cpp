// The call-graph walker.
#include "diagrams/calltree/CallWalker.h"

#include "common/DDLText.h"
#include "common/OraSystemSchemas.h"
#include "common/TextFields.h"
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "project/database/AnalysisDatabase.h"

#include <memory>

namespace tw {

void TCallSideObject::SetNode(const QString& v)
{
    FNode = v;
    FGvIDValid = false;
}

void TCallSideObject::SetOverloadIndex(int v)
{
    if (v != FOverloadIndex)
        FGvIDValid = false;
    FOverloadIndex = v;
}

void TCallSideObject::SetFlag(int v)
{
    DataflowType = v == -1 ? dftSubprogramCall : TDataFlowType(v);
}

const QString& TCallSideObject::GvID() const
{
    if (!FGvIDValid) {
        FGvID = FNode + FormatCallCountTag(FOverloadIndex);
        FGvIDValid = true;
    }
    return FGvID;
}

QString TCallSideObject::DisplayLabel() const
{
    return FNode + FormatCallCountSuffix(FOverloadIndex);
}

void TCallSideObject::ParseNode(const QString& AText)
{
    QString node = AText;
    int n = 0;
    SplitCallCountSuffix(node, n);
    SetNode(node);
    SetOverloadIndex(n);
    Package = ExtractPackageName(FNode);
    PackageDisplay = Package;
    NodeDisplay = FNode;
}

QString TCallSideObject::ExtractPackageName(const QString& AName)
{
    const qsizetype dot = AName.indexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral("NO_PACKAGE") : AName.left(dot);
}

void TCallSideObject::CopyFrom(const TCallSideObject& o)
{
    *this = o;
}

bool IsSystemObject(const QString& AName)
{
    QString owner, rest;
    SplitOwnerAndName(UpperCodeUnits(AName), owner, rest);
    if (!owner.isEmpty() && OraSystemSchemas().SystemContains(owner))
        return true;
    if (owner.isEmpty() && OraSystemSchemas().SystemContains(rest))
        return true;
    return (!owner.isEmpty() && TBuiltinIdentifiers::Contains(owner)) || TBuiltinIdentifiers::Contains(rest);
}

TCallWalker::TCallWalker()
{
    IncludeSystemObjects = CurrentOptions().CALLTREE_IncludeSystemObjects;
}

TCallWalker::~TCallWalker() = default;

bool TCallWalker::IsObjectIncluded(const QString& AName)
{
    return IncludeSystemObjects || !IsSystemObject(AName);
}

void TCallWalker::Go(const TCallSideObject& AStartObject, TStopProc AStopProc, TCallTreeRelations ARelations)
{
    FStopProc = std::move(AStopProc);
    FBroken = false;
    if (ARelations == ctrBoth || ARelations == ctrOutgoingCallsOnly) {
        FProcessedNodes.clear();
        WalkLevel(false, 1, AStartObject);
    }
    if (ARelations == ctrBoth || ARelations == ctrIncomingCallsOnly) {
        FProcessedNodes.clear();
        WalkLevel(true, 1, AStartObject);
    }
}

namespace {

// The name without its first dotted part when it has exactly three parts.
QString ShortNodeName(const QString& node)
{
    const QStringList parts = node.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return node;
    return parts.at(1) + QLatin1Char('.') + parts.at(2);
}

QString IncomingBlock(int n, bool lines, bool codeId, bool overloadExact)
{
    QString s = QStringLiteral("SELECT DISTINCT 1, g.Package1, g.Node1, g.Flag, g.Package1_Display, g.Node1_Display, -1 OVERLOAD_IDX");
    s += lines ? QStringLiteral(", gl.LINE_NO") : QStringLiteral(", 0 LINE_NO");
    s += QLatin1Char(' ');
    s += codeId ? QStringLiteral(", g.CodeId CodeId") : QStringLiteral(", -1 CodeId");
    s += QLatin1Char(' ');
    s += QStringLiteral("FROM Graph g INDEXED BY Graph_Node2_Pkg, ");
    s += QStringLiteral("GraphLines gl INDEXED BY GraphLines_GRAPH_ROWID ");
    s += QStringLiteral("WHERE g.Node2 = :NodeID%1 ");
    s += QStringLiteral("AND g.ProjectID = :ProjectID%1 ");
    s += QStringLiteral("AND gl.GRAPH_ROWID = g.ROWID ");
    s += overloadExact ? QStringLiteral("AND gl.overload_idx = :OVERLOAD_IDX%1 ")
                       : QStringLiteral("AND gl.overload_idx IN (0, 1) ");
    return s.arg(n);
}

} // namespace

void TCallWalker::WalkLevel(bool AIncoming, int ADepth, const TCallSideObject& AParent)
{
    if (MaxNestingLevel < ADepth)
        return;
    auto child = std::make_unique<TCallSideObject>();
    QString sql;
    if (!AIncoming) {
        sql = QStringLiteral("SELECT DISTINCT 1, g.Package2, g.Node2, g.Flag, g.Package2_Display, g.Node2_Display, gl.OVERLOAD_IDX");
        sql += IncludeLineNumbers ? QStringLiteral(", gl.LINE_NO") : QStringLiteral(", 0 LINE_NO");
        sql += QLatin1Char(' ');
        sql += IncludeCodeId
                   ? QStringLiteral(", IFNULL(( SELECT b.CodeId FROM Graph b INDEXED BY Graph_Node1_Pkg WHERE b.Node1 = "
                                    "g.Node2 AND b.ProjectId = g.ProjectId AND b.CodeId > 0 LIMIT 0, 1), 0) CodeId ")
                   : QStringLiteral(", 0 CodeId ");
        sql += QStringLiteral("FROM Graph g INDEXED BY Graph_Node1_Pkg");
        sql += QStringLiteral(", GraphLines gl ");
        sql += QStringLiteral("WHERE g.Node1 = :NodeID ");
        sql += QStringLiteral("AND g.ProjectID = :ProjectID ");
        if (AParent.CodeID > 0)
            sql += QStringLiteral(" AND g.CodeID = :CodeID ");
        sql += QStringLiteral("AND gl.GRAPH_ROWID = g.ROWID ");
    } else {
        const bool exact = AParent.OverloadIndex() >= 2;
        sql = IncomingBlock(1, IncludeLineNumbers, IncludeCodeId, exact);
        if (ShortNodeName(AParent.Node()) != AParent.Node())
            sql += QStringLiteral("\r\nUNION\r\n") + IncomingBlock(2, IncludeLineNumbers, IncludeCodeId, exact);
    }

    TASQLite3Query q(AnalysisDatabase->_DB, sql);
    if (!AIncoming) {
        q.ParamText(QStringLiteral("NodeID"), AParent.DisplayLabel());
        q.ParamInt(QStringLiteral("ProjectID"), FProjectID);
        if (AParent.CodeID > 0)
            q.ParamInt(QStringLiteral("CodeID"), AParent.CodeID);
    } else {
        q.ParamText(QStringLiteral("NodeID1"), AParent.Node());
        q.ParamInt(QStringLiteral("ProjectID1"), FProjectID);
        if (AParent.OverloadIndex() >= 2)
            q.ParamInt(QStringLiteral("OVERLOAD_IDX1"), AParent.OverloadIndex());
        const QString shortName = ShortNodeName(AParent.Node());
        if (shortName != AParent.Node()) {
            q.ParamText(QStringLiteral("NodeID2"), shortName);
            q.ParamInt(QStringLiteral("ProjectID2"), FProjectID);
            if (AParent.OverloadIndex() >= 2)
                q.ParamInt(QStringLiteral("OVERLOAD_IDX2"), AParent.OverloadIndex());
        }
    }

    for (q.Open(); !q.Eof(); q.Next()) {
        child->Parent = &AParent;
        child->Package = q.FieldText(1);
        QString node = q.FieldText(2);
        child->SetFlag(int(q.FieldInt(3)));
        child->PackageDisplay = q.FieldText(4);
        child->NodeDisplay = q.FieldText(5);
        int overload = q.FieldIsNull(6) ? 0 : int(q.FieldInt(6));
        if (overload == -1)
            SplitCallCountSuffix(node, overload);
        child->SetOverloadIndex(overload);
        child->LineNo = int(q.FieldInt(7));
        child->CodeID = int(q.FieldInt(8));
        child->SetNode(node);
        const QString key = child->GvID();

        if (!child->IsDataflow() || AIncoming || IncludeDatasets) {
            TCallWalkAction action = cwaFollow;
            FStopProc(AParent, *child, AIncoming, action);
            switch (action) {
            case cwaRevisit:
                FProcessedNodes.remove(key);
                [[fallthrough]];
            case cwaFollow:
                if (!child->IsDataflow() || AIncoming) {
                    if (!FProcessedNodes.contains(key)) {
                        FProcessedNodes.insert(key, true);
                        WalkLevel(AIncoming, ADepth + 1, *child);
                    }
                }
                break;
            case cwaStop:
                FBroken = true;
                break;
            case cwaSkip:
                break;
            }
        }
        if (FBroken)
            break;
    }
}

} // namespace tw
