#pragma once
// What the dumps of the DML statements, their clauses, EXECUTE IMMEDIATE and
// FORALL share: the rule GUIDs they report, the statistics topics, the
// statement's position mark and the flowchart item of a linear statement.
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/dump/StatementsSupport.h"
#include <QUuid>
#include <functional>

namespace tw::dumpdml {

using namespace dumpq;

inline const QUuid kRuleDmlWithoutWhere{QStringLiteral("{E799A4E1-6769-4702-A8CF-8D31F9D61295}")};
inline const QUuid kRuleDynamicSql{QStringLiteral("{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}")};

// Topics of the "DML Analysis" cluster (cluster 1).
enum : int {
    kDmlInsert = 0,
    kDmlDelete = 1,
    kDmlUpdate = 2,
    kDmlSelectInto = 3,
    kDmlForAll = 9,
    kDmlExecuteImmediate = 10,
    kDmlMerge = 11
};
constexpr int kClusterDml = 1;

inline int Step() { return int(Opt().IndentSize); }

// The keyword column padded on the left (right-aligned) unless the option is set.
inline QString Pad(const QString& AKeywords, int AWidth, int64_t ALeftAligned)
{
    return PadText(AKeywords, AWidth, ALeftAligned != 0);
}

// The statement's position mark: where its first keyword starts in the main
// output, past the padding of a right-aligned keyword column.
void StorePositionMark(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int APadding);

// One statistics entry of the statement: the trimmed last line as its text.
void DmlStat(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int ACluster, int ATopic,
             const QString& AObjectName);

// The statement rendered into a scratch list inside a measurement dump (the
// full-dump switch off when asked), lines trimmed and joined, with ";".
QString RenderApart(const std::function<void(rtl::StringList&)>& ARender, bool AClearFullDump);
// The code block of the statement in the flowchart, at its position mark.
void AddCodeItem(TSTNode* ANode, TFlowchartCollection* AFlowchart, const QString& AText);

// The linear flowchart item of a statement, once, when a flowchart is being
// built. ARender writes the statement into the scratch list it is given.
template <class F>
void AddLinearFlowchartItem(TSTNode* ANode, bool& ADone, rtl::StringList& Dst, TContextRec& Ctx, bool AClearFullDump,
                            F ARender)
{
    TFlowchartCollection* fc = stmtdump::Flowchart(ANode, Dst, &Ctx);
    if (!fc || ADone)
        return;
    ADone = true;
    const QString text = RenderApart(ARender, AClearFullDump);
    AddCodeItem(ANode, fc, text);
}

// Dumps a child whose element goes under AParent (its own element is made there).
template <class N>
void DumpUnder(N* AChild, _xmlNode* AParent, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!AChild)
        return;
    if (AParent)
        AChild->XMLDumpEl(Dst, &Ctx, AParent);
    AChild->Dump(Dst, Ctx);
}
template <class N>
void BoxUnder(N* AChild, _xmlNode* AParent, rtl::StringList& Dst, const TContextRec& Ctx)
{
    if (!AChild)
        return;
    TContextRec c = Ctx;
    if (AParent)
        AChild->XMLDumpEl(Dst, &c, AParent);
    AChild->Dump_box(Dst, c);
}

// The text of a parameter mode as written: IN, OUT, IN OUT, with NOCOPY.
QString ModeText(Tmode* AMode);

// The Halstead counting model asks for the SQL operands of an assignment.
void HalsteadAssignment(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AOperator,
                        const QString& ATarget);

} // namespace tw::dumpdml
