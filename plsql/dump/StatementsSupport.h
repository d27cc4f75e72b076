#pragma once
// Small helpers shared by the statement, block, IF, loop, jump and CASE dumps.
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/format/TokenCase.h"
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/TreeState.h"
#include "platform/rtl/StringList.h"
#include <QString>

namespace tw::stmtdump {

inline QString KW(const char* AKeyword)
{
    return ApplyKeywordCase(QString::fromLatin1(AKeyword));
}

inline void Append(rtl::StringList& Dst, const QString& AText)
{
    AppendToLastLine(Dst, AText, false);
}

inline void NewLine(rtl::StringList& Dst, const QString& AText)
{
    AppendToLastLine(Dst, AText, true);
}

inline TParseTreeState& St()
{
    return TreeState();
}

inline bool LastLineIsBlank(const rtl::StringList& Dst)
{
    return Dst.count() > 0 && TrimText(Dst[Dst.count() - 1]).isEmpty();
}

// The nearest node of class T above ANode (the search starts at the parent).
template <class T>
T* AncestorOf(const TSTNode* ANode)
{
    for (TSTNode* p = ANode ? ANode->FParent : nullptr; p; p = p->FParent)
        if (auto* t = node_cast<T>(p))
            return t;
    return nullptr;
}

// The node itself when it is a T, else the nearest T above it.
template <class T>
T* SelfOrAncestorOf(TSTNode* ANode)
{
    if (auto* t = node_cast<T>(ANode))
        return t;
    return AncestorOf<T>(ANode);
}

// Writes a node when it exists.
template <class N>
void DumpOpt(N* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (ANode)
        ANode->Dump(Dst, Ctx);
}

} // namespace tw::stmtdump

namespace tw {
class Tblock_body;
class TCodeObj;
class TNameStack;
}

namespace tw::stmtdump {

// --- the walk services the dumps reach through one place each

// An attribute of the node's own element (main dump only).
void XmlAttr(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AName, const QString& AValue);
inline void XmlAttr(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AName, int AValue)
{
    XmlAttr(ANode, Dst, Ctx, AName, QString::number(AValue));
}
// The node uses its parent's element.
void XmlInherit(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx);
// "line" and "pos" from f_Dst_Pos (or the end of the output when unknown / forced).
void XmlRememberPosition(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, bool AForce);
void XmlRememberFirstChildPosition(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx);
// A built-in finding by rule GUID text ("{...}"); nothing outside the main dump.
void Finding(TSTNode* ANode, rtl::StringList& Dst, TContextRec* Ctx, const char* AGuid, TTokenPosition APos,
             const QString& AText);
bool RuleEnabled(TSTNode* ANode, const char* AGuid);
// Statistics clusters by number, and the registrations of the walk.
enum : int { kClusterCursor = 2, kClusterFlowOfControl = 3, kClusterProc = 4, kClusterModule = 6 };
void Stat(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int ACluster, int AID, TTokenPosition APos,
          const QString& AObjectName, const QString& AText);
void AddStatementCount(TSTNode* ANode, int ACount);
// An assignment target that is no parameter may be traced.
void RegisterAssignedVariable(TSTNode* ANode, const QString& AName);
bool LabelDeclaredBefore(TSTNode* ANode, const QString& AName);
void ReportLocals(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, TNameStack* ATable);
// A RETURN counted in the code object of its subprogram.
void CountReturn(TCodeObj* AObj, bool AOutsideHandlers);
// The RETURN checks of a function body.
void FunctionReturnChecks(Tblock_body* ABody, rtl::StringList& Dst, TContextRec& Ctx, TCodeObj* ABSE);

// The flowchart being built, only in the main dump; nil when none.
TFlowchartCollection* Flowchart(TSTNode* ANode, rtl::StringList& Dst, TContextRec* Ctx);
// The code-line mark of a flowchart item at an output position.
QString CodeLineMark(TTokenPosition APos, const QString& AText);

} // namespace tw::stmtdump

namespace tw {
class Tdecl_part;
class Tid_opt;
namespace stmtdump {
// Whether the declaration part declares AName as kind AKind ('C' cursor, 'S'
// cursor variable, 'O' variable or constant).
bool DeclPartDefines(Tdecl_part* ADecl, char AKind, const QString& AName);
// The text of the label after END ("" when there is none).
QString EndLabelText(const Tid_opt* ALabel);
// Replaces the label after END by ALabel followed by the no-format marker.
void InsertEndLabel(Tid_opt* AIdOpt, const QString& ALabel);
} // namespace stmtdump
} // namespace tw

namespace tw {
namespace stmtdump {
// The source text of a node on one line (empty without the node): the
// string forms of expressions, ranges, names and SQL conditions, else the
// node's serialized text.
QString ExpressionText(TSTNode* ANode);
} // namespace stmtdump
} // namespace tw

namespace tw {
class Tassignment_statement;
namespace stmtdump {
// The trace lines of instrumented code; every line starts, after the
// indentation, with "--" and the marker that keeps it a comment.
void AddInstrIfdefDebugLine(rtl::StringList& Dst, const TContextRec& Ctx);
// The closing line, then a line holding only the indentation.
void AddInstrEndifLine(rtl::StringList& Dst, const TContextRec& Ctx);
// "ET_DEBUG.<proc>( '<text>'[, value][, '<extra>'] );", wrapped in the debug
// lines when asked; for "print" the value is concatenated with TO_CHAR.
void AddInstrTraceCall(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap);
void AddInstrShowValueLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AName,
                           const QString& AValue, const QString& ALabel);
} // namespace stmtdump
// The value of a traced variable before or after its assignment, in
// instrumented code only.
void AddInstrAssignmentTrace(Tassignment_statement* AStatement, rtl::StringList& Dst, TContextRec& Ctx,
                             bool ABefore);
} // namespace tw

namespace tw::stmtdump {
// Whether AText (any case) is one of the labels written before the construct
// (a block or loop may carry several: <<a>> <<b>> BEGIN ... END a;).
bool IsOneOfItsLabels(TSTNode* AConstruct, const QString& AText);
} // namespace tw::stmtdump
