#pragma once
// What the dump walk records besides the formatted text: names in scope
// tables, statistics entries and subprogram bounds, call-graph and table
// references, built-in references. The TSTNode methods are declared with the
// node; this header has the cluster numbers and the plain routines.
#include "plsql/format/FormatState.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/Node.h"
#include <QString>
#include <vector>

namespace rtl { class StringList; }

namespace tw {

class Tindexed_comp;
class Tselected_comp;
class TNameStack;
class TWalkStatistics;
class TWalkAnalysisDatabase;

// The statistics clusters by their numbers.
enum TWalkClusterID {
    wcDeclarations = 0,
    wcDML = 1,
    wcCursor = 2,
    wcFlowOfControl = 3,
    wcProc = 4,
    wcException = 5,
    wcModule = 6,
    wcBuiltInProcs = 7,
    wcBuiltInPkgs = 8,
    wcPackageSpec = 9,
    wcPackageBody = 10,
    wcProcsBounds = 11,
    wcPseudocode = 1000,
    wcGraphCalls = 1001,
};

// Access kinds of a table reference.
enum TTableAccessFlag { tafSelect = 0, tafInsert = 1, tafUpdate = 2, tafDelete = 3 };

inline const QString kNoPackage = QStringLiteral("NO_PACKAGE");
inline const QString kCheckInPackage = QStringLiteral("<CHECK_IN_PACKAGE>");
inline const QString kCheckInSameSchema = QStringLiteral("<CHECK_IN_SAME_SCHEMA>");

// The node itself or its nearest ancestor of the class (a subclass counts).
template <class T>
T* FindNodeOrAncestorOfClass(TSTNode* ANode)
{
    return ANode ? ANode->FindAncestorOfClass<T>() : nullptr;
}

// N + 1 nodes: entry 0 the node, entry i the parent of entry i - 1; past the
// root every entry repeats the last node.
std::vector<TSTNode*> BuildAncestorArray(TSTNode* ANode, int N);

// The table of the innermost open block that has one, else of the innermost
// subprogram that has one; nil when neither.
TNameStack* GetCurrentNameTable();

// The caller of a call met now: the innermost open subprogram, else the
// group object or the script.
void GetCurrentCallerInfo(TCodeObj*& ACaller, QString& AName, QString& AType);

// Gives a call-graph node its package part (caller or callee form).
QString QualifyCallName(const QString& AName, QString& APackage, QString& APackageDisplay, QString& ADisplay,
                        const QString& ACallerType, bool AIsCallee);

// Whether a qualified caller name and a callee key name the same subprogram.
bool NamesMatchForRecursion(const QString& ACaller, const QString& ACallee);

// Upper-cases per code unit outside double quotes (the XML form's rule).
QString UpperCaseOutsideQuotes(const QString& AValue);

// One call edge for a simple name (main dump only; the callers ask).
void RegisterCallReference(TSTNode* ANameNode, Tindexed_comp* AIndexedComp, Tselected_comp* ASelectedComp,
                           TTokenPosition APos);
// One table-reference edge from the innermost caller. ANode reaches the
// analysis when ADatabase is nil.
void RegisterTableReference(const QString& ATableName, TWalkAnalysisDatabase* ADatabase, int AFlag,
                            TTokenPosition APos, const rtl::StringList* ADst, TSTNode* ANode = nullptr);

// The formatter's statistics effects routed to the walk's statistics.
class TStatisticsFormatterServices : public TFormatterServices {
public:
    explicit TStatisticsFormatterServices(TWalkStatistics* AStatistics) : FStatistics(AStatistics) {}
    void AddAnalysisStat(TDeclStatCluster ACluster, int AKind, TTokenPosition APos, const QString& AName,
                         const QString& AText) override;
    int StructureTopicCount(const QString& ATopic) override;
    void RegisterBuiltinReferences(const QString& AText, TTokenPosition APos) override;

private:
    TWalkStatistics* FStatistics;
};

} // namespace tw
