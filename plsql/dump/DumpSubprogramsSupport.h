#pragma once
// Steps shared by the subprogram, parameter and call dumps: the trace lines
// of instrumented code and a few text helpers.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/Node.h"
#include "platform/rtl/StringList.h"
#include <QString>

namespace tw::subprogdump {

// Starts every generated trace line after its indentation; the lines stay
// comments until the instrumentation pass activates them.
inline const QString kInstrMarker = QStringLiteral("%@dG&4Jw#^");

// The text as the inside of a single-quoted PL/SQL literal.
QString QuoteLiteralText(const QString& AText);

// indent + "--" + marker + "{$IFDEF DEBUG}" on a new line.
void AddInstrIfdefDebugLine(rtl::StringList& Dst, const TContextRec& Ctx);
// indent + "--" + marker + "{$ENDIF}", then a line holding only the indent:
// the statements' closing line.
using stmtdump::AddInstrEndifLine;
// The show-value call of one parameter; the name goes into a literal.
void AddInstrShowParamLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AName,
                           const QString& AValue);
// "ET_DEBUG.<proc>( '<text>'[, value][, '<extra>'] );", wrapped in the debug
// comment lines when asked. Text and extra go into literals, so their quotes
// are doubled.
void AddInstrTraceCall(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap);

// Writes a node's text without any effect of the main dump (no XML, findings,
// statistics): its dump runs inside an estimation section.
void DumpTextOnly(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx);

// Output lines From..To (0-based, clamped), each trimmed, joined with ASeparator.
QString JoinTrimmed(const rtl::StringList& Dst, int AFrom, int ATo, const QString& ASeparator);

} // namespace tw::subprogdump
