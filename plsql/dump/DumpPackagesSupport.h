#pragma once
// Steps shared by the package, exception, cursor and transaction dumps.
#include "plsql/dump/DumpSubprogramsSupport.h"
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/NodeSupport.h"
#include <QString>
#include <functional>

namespace tw {
class TCodeObj;
class Tcompound_name;
}

namespace tw::pkgdump {

using stmtdump::Append;
using stmtdump::KW;
using stmtdump::NewLine;
using stmtdump::St;

inline QString KWs(const char* AKeyword) { return QStringLiteral(" ") + KW(AKeyword); }
inline int IndentSize() { return int(CurrentOptions().IndentSize); }

// The text a node writes, measured in a scratch list inside an estimation
// section with Halstead counting off: the trimmed lines joined, with ASuffix.
QString MeasuredText(const std::function<void(rtl::StringList&)>& ADump, const QString& ASuffix);

// One code box of the current flowchart at the node's f_Dst_Pos: the label
// three levels up, a forced new box, the mark made of AMarkText.
void FlowchartCodeBox(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& ACode,
                      const QString& AMarkText);

// The code box of a statement whose code text is its own measured dump,
// measured once per node; the mark is the first ten characters of the text,
// without its closing semicolon where AMarkWithoutSemicolon.
template <class N>
void MeasuredFlowchartBox(N* ANode, rtl::StringList& Dst, TContextRec& Ctx, bool AMarkWithoutSemicolon)
{
    if (ANode->_dump_done || !stmtdump::Flowchart(ANode, Dst, &Ctx))
        return;
    ANode->_dump_done = true;
    const TContextRec copy = Ctx;
    const QString code = MeasuredText(
        [&](rtl::StringList& l) {
            TContextRec c = copy;
            ANode->Dump(l, c);
        },
        QStringLiteral(";"));
    QString mark = code;
    if (AMarkWithoutSemicolon && mark.endsWith(u';'))
        mark.chop(1);
    FlowchartCodeBox(ANode, Dst, Ctx, code, mark.left(10));
}

// A cursor statement reported to the cursor-state table of the statement
// list around it; only in the main dump with the analysis on.
void TrackCursorState(TSTNode* ANode, const QString& ACursor, TCursorStatement AKind, rtl::StringList& Dst,
                      TContextRec& Ctx, TTokenPosition APos);

// The cursor-name naming check of OPEN and FETCH (switched by the identifier
// flag) and of cursor declarations (switched by the cursor-name flag): false
// when the name breaks the template; the finding is made here.
bool CheckCursorName(TSTNode* ANode, TSTNode* ANameNode, rtl::StringList& Dst, TContextRec& Ctx,
                     const QString& AName, TTokenPosition APos);

// The line of the output at a position, trimmed or as it stands.
QString OutputLine(const rtl::StringList& Dst, TTokenPosition APos, bool ATrimmed);

// A statistics entry in a cluster (main dump only, as every entry).
TCodeObj* AddStat(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int ACluster, int AID, TTokenPosition APos,
                  const QString& AObjectName, const QString& AText);

// A trace call of instrumented code, as the subprogram dumps write it.
using subprogdump::AddInstrTraceCall;

} // namespace tw::pkgdump
