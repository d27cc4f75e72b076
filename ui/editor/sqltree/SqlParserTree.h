#pragma once
// The SQL statement tree: one statement's tokens grouped by clause, built in
// one forward pass over the SQL tokenizer without rejecting anything, so that
// every token, blank and comment lands in exactly one node and the text can
// be produced again. Code completion asks it which tables are in scope at a
// character offset; the rewrites turn names into bind variables, comment out
// clauses and drop select-list items.
#include "analysis/SqlTokenizer.h"
#include "common/NonVisualTree.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <memory>

namespace tw {

enum TSQLStructureType : quint8 {
    sstSubquery,
    sstWith,
    sstSelect,
    sstInsert,
    sstUpdate,
    sstDelete,
    sstAscDesc,
    sstColumnList,
    sstColumn,
    sstColumnName,
    sstColumnAlias,
    sstFunction,
    sstInto,
    sstFrom,
    sstTableReference,
    sstTableName,
    sstTableAlias,
    sstPartitionBy,
    sstSample,
    sstJoin,
    sstWhere,
    sstExists,
    sstHaving,
    sstExpression,
    sstString,
    sstNumber,
    sstLogic,
    sstOperation,
    sstComparison,
    sstLBranch,
    sstRBranch,
    sstEnd,
    sstSpace,
    sstLineBreak,
    sstComma,
    sstComment,
    sstHierarchicalQuery,
    sstQueryAggregating,
    sstModel,
    sstGroupBy,
    sstOrderBy,
    sstForUpdate,
    sstForUpdateWait,
    sstSelectRows,
    sstSet,
    sstSetItem,
    sstReturning,
    sstValues,
    sstValuesItem,
    sstMultiTableInsert,
    sstInsertCondition,
    sstPLSQL,
    sstMultisetCombination,
    sstNullsPos,
    sstUnknown,
};
constexpr int SQLStructureTypeCount = sstUnknown + 1;

class TSQLStructureTypes {
public:
    TSQLStructureTypes() = default;
    TSQLStructureTypes(std::initializer_list<TSQLStructureType> AList)
    {
        for (TSQLStructureType t : AList)
            m_bits.set(t);
    }
    bool contains(TSQLStructureType t) const { return m_bits.test(t); }
    TSQLStructureTypes operator+(TSQLStructureType t) const
    {
        TSQLStructureTypes r = *this;
        r.m_bits.set(t);
        return r;
    }
    bool isEmpty() const { return m_bits.none(); }

private:
    std::bitset<SQLStructureTypeCount> m_bits;
};

const TSQLStructureTypes& ClauseStructureTypes();

QString GetSQLStructureTypeName(TSQLStructureType AType);
// The kind whose display name or value name (sstWhere) is given, ignoring case; false when none.
bool SQLStructureTypeFromName(const QString& AName, TSQLStructureType& AType);
QString SQLStructureTypeValueName(TSQLStructureType AType);

// A node of the statement tree; its Data() is the node's TSQLNodeData, owned by the tree.
using TTreeNode = TTree;

class TSQLNodeData {
public:
    TSQLNodeData(TTreeNode* AOwner, const QString& AToken);

    const QString& Token() const { return FToken; }
    void SetToken(const QString& AValue);
    TTreeNode* TreeNode() const { return FTreeNode; }
    TSQLStructureType SQLStructureType() const { return FSQLStructureType; }
    void SetSQLStructureType(TSQLStructureType AValue);
    int PosFrom() const { return FPosFrom; }
    void SetPosFrom(int AValue);
    int PosTo() const { return FPosTo; }
    void SetPosTo(int AValue);
    TTreeNode* LastChild() const { return FLastChild; }
    void SetLastChild(TTreeNode* ANode) { FLastChild = ANode; }
    // The token and a blank (when there is one), then "<kind> (PosFrom:PosTo)".
    QString Caption() const;

    int LinesFrom = -1;
    int LinesTo = -1;

private:
    QString FToken;
    TTreeNode* FTreeNode = nullptr;
    TSQLStructureType FSQLStructureType = sstUnknown;
    int FPosFrom = -1;
    int FPosTo = -1;
    TTreeNode* FLastChild = nullptr;
};

enum TRemoveChars { rcNone, rcSpaces, rcLineBreaks, rcAll };

// Asked whether a column exists in a table: qualifier written before the
// column (may be empty), column, table owner (may be empty), table, host owner.
using TCheckColumn = std::function<bool(QObject* AOracleSession, const QString& AColumnAlias,
                                        const QString& AColumnName, const QString& ATableOwner,
                                        const QString& ATableName, const QString& AHostObjectOwner)>;
using TCheckFunction =
    std::function<bool(QObject* AOracleSession, const QString& AFunctionName, const QString& AHostObjectOwner)>;

using TFieldIndex = QList<int>;
using TFieldAlias = QStringList;

// CR, LF to blanks, leading and repeated blanks dropped, upper-cased: how two
// statement texts are compared for Valid.
QString NormalizeSQLText(const QString& AText);

class TFSQLParserTree {
public:
    TFSQLParserTree();
    ~TFSQLParserTree();
    TFSQLParserTree(const TFSQLParserTree&) = delete;
    TFSQLParserTree& operator=(const TFSQLParserTree&) = delete;

    const QString& SQL() const { return FSQL; }
    void SetSQL(const QString& ASQL) { FSQL = ASQL; }
    bool Valid() const { return FValid; }
    TSQLStructureType RootSQLStructureType() const { return FRootSQLStructureType; }
    TSQLStructureType CurrentSQLStructureType() const { return FCurrentSQLStructureType; }
    TSQLStructureTypes SQLStructuresInterpretedAsFrom() const;
    // Emptied by RemoveUnknownIdentifiers.
    const QStringList& Log() const { return mLog; }

    void MakeTree();
    QString GetSQLFromTree(TRemoveChars ARemoveChars) const;

    // The top-level nodes and the tree-order walk over all of them.
    QList<TTreeNode*> TopLevelNodes() const;
    TTreeNode* FirstNode() const;
    static TSQLNodeData* Data(const TTreeNode* ANode);
    static TSQLStructureType Kind(const TTreeNode* ANode);
    static QString Token(const TTreeNode* ANode);
    // Nil for a top-level node.
    TTreeNode* Parent(const TTreeNode* ANode) const;
    TTreeNode* GetNext(const TTreeNode* ANode) const;
    TTreeNode* GetPrev(const TTreeNode* ANode) const;
    // Frees the node, its subtree and their data.
    void DeleteNode(TTreeNode* ANode);

    // Building primitives, all on the tokenizer's current token.
    TTreeNode* AddSQLNode(TTreeNode* AParent, const QString& AToken, bool AAsSibling, TSQLStructureType AType);
    QString SkipToNextToken(TTreeNode* ANode);
    void AttachSpacing(TTreeNode* ANode);
    QString PeekNextWord() const;
    TSQLStructureType ClassifyToken(const QString& AToken) const;
    static bool IsNumberLiteral(const QString& AToken);

    // Queries.
    TTreeNode* FindNodeByCharPosition(int ACharPosition) const;
    static TTreeNode* GetChildNode(const TTreeNode* ANode, const TSQLStructureTypes& ATypes);
    QString GetFromClauseForNode(TTreeNode* ARootNode, const QString& AExceptFrom, QString& ANestedColumns) const;
    TTreeNode* GetQueryFromClause(TTreeNode* ANode) const;
    TSQLStructureType GetEnclosingClauseType(const TTreeNode* ANode) const;
    TTreeNode* FindSiblingOfTypes(const TTreeNode* ANode, const TSQLStructureTypes& ATypes) const;
    TTreeNode* GetNextSignificantNode(const TTreeNode* ANode) const;
    TTreeNode* GetPrevSignificantNode(const TTreeNode* ANode) const;
    QString GetPrevSignificantWord(const TTreeNode* ANode) const;
    bool IsAfterDot(const TTreeNode* ANode) const;

    // Rewrites into bind variables.
    bool RemoveUnknownIdentifiers(TCheckColumn ACheckColumn, TCheckFunction ACheckFunction, QObject* AOracleSession,
                                  const QString& AHostObjectOwner);
    QString ParsePLSQLSubroutineCall();
    QString MakeBindVariableName(const QString& AText);
    bool IsKeywordNode(const TTreeNode* ANode) const;
    bool IsFunctionCall(const TTreeNode* ANode) const;
    bool IsIdentifierCandidate(const QString& AWord, TSQLStructureType AClauseType) const;

    // Structure edits.
    bool RemarkSQLStructures(TSQLStructureType ASQLStructureType, TTreeNode* ARootNode, bool ARecursive);
    // Throws std::runtime_error ("Unexpected error.") when the two lists differ in length.
    bool RemoveColumnFromTree(const TFieldIndex& AFieldIndex, const TFieldAlias& AFieldAlias);

private:
    // Builders.
    void BuildQuery(TTreeNode* AParent);
    void BuildClause(TTreeNode* ANode, TSQLStructureType AItemType, TSQLStructureType AClauseType,
                     const TSQLStructureTypes& AStopTypes, bool ACommaEnds, bool ABetweenMode);
    void BuildColumnList(TTreeNode* AList);
    void MarkColumnNamesAndAliases(TTreeNode* AList);
    void BuildFromList(TTreeNode* AFrom);
    void BuildTableReferences(TTreeNode* ANode);
    void MarkTableNamesAndAliases(TTreeNode* AClause);
    void BuildGroupByList(TTreeNode* AGroup);
    void BuildSetList(TTreeNode* ASet);
    void BuildIntoClause(TTreeNode* AParent);
    TTreeNode* BuildInsertInto(TTreeNode* AParent);
    void BuildInsertTarget(TTreeNode* AParent);
    void BuildValuesList(TTreeNode* AValues);
    void BuildReturning(TTreeNode* AParent, const TSQLStructureTypes& AStops);
    void BuildOnlyTable(TTreeNode* AClause);

    TTreeNode* AddCurrent(TTreeNode* AParent) { return AddSQLNode(AParent, FTok.token(), false, sstUnknown); }
    TSQLStructureType CurrentKind() const { return ClassifyToken(FTok.token()); }
    QString CurrentWord() const { return FTok.token().toUpper(); }
    TTreeNode* LastChildOf(const TTreeNode* ANode) const;
    TTreeNode* FromLikeOfEnclosingQuery(TTreeNode* AFrom) const;

    // Rewrite helpers.
    TTreeNode* GetFunctionNameBeforeParenthesis(const TTreeNode* ANode) const;
    bool IsFunctionKeyword(const TTreeNode* AFunctionNode, const QString& AWord) const;
    bool IsInPhrase(const TTreeNode* ANode, const QStringList& AWords) const;
    bool QualifierMatchesFrom(const TTreeNode* ANode, const TTreeNode* AFrom) const;
    bool ColumnExistsInFrom(const QString& AQualifier, const QString& AColumn, const TTreeNode* AFrom,
                            TSQLStructureType AClauseType) const;
    bool NodeColumnExistsInFrom(const TTreeNode* ANode, const TTreeNode* AFrom, TSQLStructureType AClauseType) const;
    bool IsSelectListAlias(const TTreeNode* ANode, TSQLStructureType AClauseType) const;
    void DropTrailingCommas(TTreeNode* AList);
    static bool OneOfWords(const QString& AWord, const QStringList& AWords);

    std::unique_ptr<TTree> FTop; // its children are the top-level nodes
    QStringList mLog;
    QString FSQL;
    bool FValid = false;
    TSqlLineTokenizer FTok;
    TSQLStructureType FCurrentSQLStructureType = sstUnknown;
    TSQLStructureType FRootSQLStructureType = sstUnknown;
    QObject* FOracleSession = nullptr;
    TCheckColumn FCheckColumn;
    TCheckFunction FCheckFunction;
    QString FHostObjectOwner;
    int FNewVarCount = 0;

    friend std::unique_ptr<TFSQLParserTree> CreateSQLParserTree(const QString& ASQL);
};

// Builds the tree of one statement and checks that it holds the whole text.
std::unique_ptr<TFSQLParserTree> CreateSQLParserTree(const QString& ASQL);

} // namespace tw
