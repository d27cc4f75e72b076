#pragma once
// Steps shared by the dumps of object types, type bodies, triggers, CALL and
// the conditional-compilation directives.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/format/TokenCase.h"
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/TreeState.h"
#include "platform/rtl/StringList.h"
#include <QString>

namespace tw {
class TCodeObj;
class TNameStack;
class Tparam_s;
class Tcompound_name;
class Tid_opt;
}

namespace tw::objdump {

using stmtdump::KW;
using stmtdump::NewLine;
inline void App(rtl::StringList& Dst, const QString& AText)
{
    AppendToLastLine(Dst, AText, false);
}
inline int Step()
{
    return IndentStep();
}
// A new line at gIdent + AOffset.
inline void LineAt(rtl::StringList& Dst, const TContextRec& Ctx, int AOffset)
{
    NewLine(Dst, IndentSpaces(Ctx.gIdent + AOffset));
}
inline void Unindent(TContextRec& Ctx, int AAmount)
{
    Ctx.gIdent = Ctx.gIdent > AAmount ? Ctx.gIdent - AAmount : 0;
}
inline TParseTreeState& St()
{
    return TreeState();
}

template <class N>
inline void D(N* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (ANode)
        ANode->Dump(Dst, Ctx);
}
// The node's element goes under AParent (when there is one).
template <class N>
inline void DumpUnder(N* ANode, rtl::StringList& Dst, TContextRec& Ctx, _xmlNode* AParent)
{
    if (!ANode)
        return;
    if (AParent)
        static_cast<TSTNode*>(ANode)->Dump(Dst, Ctx, AParent);
    else
        ANode->Dump(Dst, Ctx);
}

inline void Attr(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AName, const QString& AValue)
{
    ANode->XMLElSetAttr(Dst, &Ctx, AName, AValue);
}
inline void Yes(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const char* AName)
{
    ANode->XMLElSetAttr(Dst, &Ctx, QString::fromLatin1(AName), QStringLiteral("yes"));
}

// The items of a list, one after another with ASeparator between them.
void DumpItemsJoined(TSTNodeList* AList, const QString& ASeparator, rtl::StringList& Dst, TContextRec& Ctx);
// Upper-case per code unit.
QString Upper(const QString& AText);
// The full text of a dotted name; empty without one.
QString NameText(Tcompound_name* AName);

// The flowchart builder of the node's tree and the flowchart being built,
// both only in the main dump; nil when none.
TCCollectionStack* FlowBuilder(TSTNode* ANode, const rtl::StringList& Dst, const TContextRec* Ctx);
TFlowchartCollection* Flowchart(TSTNode* ANode, const rtl::StringList& Dst, const TContextRec* Ctx);
// The flowchart being built in the node's tree, in any dump; nil when none.
TFlowchartCollection* RootFlowchart(TSTNode* ANode);
QString CodeLineMark(TTokenPosition APos, const QString& AText);
// Starts the node's own flowchart; false when none was started.
bool StartFlowchart(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& ADiagramName,
                    int AFirstLine, const QString& AMetaName, const QString& AMetaKind);
void FinishFlowchart(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AAncestorName,
                     TTokenPosition AEndPos);

// --- subprograms of the walk: methods, triggers, timing-point sections

// Declares a subprogram's name on the name stack, copies it into the
// enclosing scope and pushes the statistic onto the declaration stack.
void EnterSubprogram(TSTNode* ANode, const QString& AName, TCodeObj* AStat, const QString& ADataType = QString());
// Pops the declaration stack; returns the popped statistic.
TCodeObj* LeaveSubprogram();
// Registers the subprogram for tracing in instrumented code.
void RegisterForTracing(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AKind,
                        TCodeObj* AStat, Tparam_s* AParams, bool AUseQualifiedName);
// The END label after a unit: end_label_missing, the inserted label, the finding.
void DumpUnitEndLabel(TSTNode* ANode, Tid_opt* ALabel, const QString& ASimpleName, rtl::StringList& Dst,
                      TContextRec& Ctx, TTokenPosition AFindingPos);

// Counts into the module cluster's group (main dump, analysis on).
void CountModule(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int AGroup);
// The type's entry in the module cluster (see the object type dump); nil when none.
TCodeObj* RegisterTypeStatistic(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int AGroup,
                                const QString& AName);

} // namespace tw::objdump
