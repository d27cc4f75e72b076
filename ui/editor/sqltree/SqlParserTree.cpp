#include "ui/editor/sqltree/SqlParserTree.h"

#include "common/NameTextHelpers_p.h"
#include "common/TextFields.h"

#include <array>

namespace tw {

namespace {

struct TKindName {
    const char* Value;
    const char* Display;
};

const std::array<TKindName, SQLStructureTypeCount> KindNames = {{
    {"sstSubquery", "Subquery"},
    {"sstWith", "With"},
    {"sstSelect", "Select"},
    {"sstInsert", "Insert"},
    {"sstUpdate", "Update"},
    {"sstDelete", "Delete"},
    {"sstAscDesc", "AscDesc"},
    {"sstColumnList", "Column List"},
    {"sstColumn", "Column Item"},
    {"sstColumnName", "Column Name"},
    {"sstColumnAlias", "Column Alias"},
    {"sstFunction", "Function cal"},
    {"sstInto", "Into"},
    {"sstFrom", "From"},
    {"sstTableReference", "Table reference"},
    {"sstTableName", "Table Name"},
    {"sstTableAlias", "Table Alias"},
    {"sstPartitionBy", "Partition by"},
    {"sstSample", "Sample"},
    {"sstJoin", "Join"},
    {"sstWhere", "Where"},
    {"sstExists", "Exists"},
    {"sstHaving", "Having"},
    {"sstExpression", "Expression"},
    {"sstString", "String value"},
    {"sstNumber", "Number value"},
    {"sstLogic", "Logical operator"},
    {"sstOperation", "Operation"},
    {"sstComparison", "Comparison"},
    {"sstLBranch", "Left branch"},
    {"sstRBranch", "Right branch"},
    {"sstEnd", "End of query"},
    {"sstSpace", "Space"},
    {"sstLineBreak", "EOL"},
    {"sstComma", "Comma"},
    {"sstComment", "Remark"},
    {"sstHierarchicalQuery", "Hier. query"},
    {"sstQueryAggregating", "Query aggregating"},
    {"sstModel", "Model"},
    {"sstGroupBy", "Group by"},
    {"sstOrderBy", "Order by"},
    {"sstForUpdate", "For update"},
    {"sstForUpdateWait", "Update lock"},
    {"sstSelectRows", "Select rows"},
    {"sstSet", "Set"},
    {"sstSetItem", "Set Item"},
    {"sstReturning", "Returning"},
    {"sstValues", "Values"},
    {"sstValuesItem", "Values Item"},
    {"sstMultiTableInsert", "Multitable Insert"},
    {"sstInsertCondition", "Insert Conditions"},
    {"sstPLSQL", ""},
    {"sstMultisetCombination", "Multiset Combination"},
    {"sstNullsPos", "NullsPos"},
    {"sstUnknown", "Unknown"},
}};


bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool OneOf(const QString& u, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words)
        if (u == QStringView(w))
            return true;
    return false;
}

// The tokenizer's line-break token: CR LF, and on this platform LF or CR alone.
bool IsLineBreakToken(const QString& s) { return s == u"\r\n" || s == u"\n" || s == u"\r"; }

// A quoted literal as the tokenizer gives it: '...', N'...', Q'[...]', NQ'[...]'.
bool IsStringLiteralText(const QString& u)
{
    if (u.size() < 2 || !u.endsWith(u'\''))
        return false;
    qsizetype i = 0;
    if (i < u.size() && u.at(i) == u'N')
        ++i;
    if (i < u.size() && u.at(i) == u'Q')
        ++i;
    return u.at(i) == u'\'' && u.size() - i >= 2;
}

const TSQLStructureTypes ColumnStops{sstInto, sstFrom, sstWhere};
const TSQLStructureTypes JoinStops{sstJoin, sstWhere, sstHaving, sstEnd, sstHierarchicalQuery, sstQueryAggregating,
                                   sstModel, sstGroupBy, sstOrderBy, sstForUpdate, sstSet, sstReturning};
const TSQLStructureTypes PartitionStops{sstSample, sstJoin, sstWhere, sstHaving, sstEnd, sstHierarchicalQuery,
                                        sstQueryAggregating, sstModel, sstGroupBy, sstOrderBy, sstForUpdate};
const TSQLStructureTypes WhereStops{sstHaving, sstEnd, sstHierarchicalQuery, sstQueryAggregating, sstModel,
                                    sstGroupBy, sstOrderBy, sstForUpdate, sstReturning};
const TSQLStructureTypes HierStops{sstHaving, sstEnd, sstQueryAggregating, sstModel, sstGroupBy, sstOrderBy,
                                   sstForUpdate};
const TSQLStructureTypes GroupStops{sstHaving, sstEnd, sstQueryAggregating, sstModel, sstOrderBy, sstForUpdate};
const TSQLStructureTypes HavingStops{sstEnd, sstQueryAggregating, sstModel, sstOrderBy, sstForUpdate};
const TSQLStructureTypes ModelStops{sstEnd, sstQueryAggregating, sstOrderBy, sstForUpdate};
const TSQLStructureTypes ForUpdateStops{sstEnd, sstForUpdateWait};
const TSQLStructureTypes SetStops{sstWhere, sstEnd, sstReturning};
const TSQLStructureTypes IntoStops{sstFrom, sstWhere, sstHaving, sstEnd, sstHierarchicalQuery, sstQueryAggregating,
                                   sstModel, sstGroupBy, sstOrderBy, sstForUpdate, sstValues};
const TSQLStructureTypes InsertTableStops{sstSelect, sstInto, sstFrom, sstWhere, sstHaving, sstLBranch, sstEnd,
                                          sstHierarchicalQuery, sstQueryAggregating, sstModel, sstGroupBy,
                                          sstOrderBy, sstForUpdate, sstValues, sstInsertCondition};
const TSQLStructureTypes ValuesStops{sstInto, sstEnd, sstReturning, sstInsertCondition};
const TSQLStructureTypes ReturningStops{sstInto, sstEnd};
const TSQLStructureTypes ReturningInsertStops{sstInto, sstEnd, sstInsertCondition};
const TSQLStructureTypes ConditionStops{sstInto, sstEnd, sstReturning, sstValues, sstInsertCondition};
const TSQLStructureTypes TableReferenceStops{sstJoin, sstWhere, sstHaving, sstEnd, sstHierarchicalQuery,
                                             sstQueryAggregating, sstModel, sstGroupBy, sstOrderBy, sstForUpdate,
                                             sstSet, sstReturning};

} // namespace

const TSQLStructureTypes& ClauseStructureTypes()
{
    static const TSQLStructureTypes s{sstSubquery, sstWith, sstSelect, sstInsert, sstUpdate, sstDelete, sstAscDesc,
                                      sstColumnList, sstColumn, sstInto, sstFrom, sstTableReference, sstPartitionBy,
                                      sstSample, sstJoin, sstWhere, sstExists, sstHaving, sstEnd,
                                      sstHierarchicalQuery, sstQueryAggregating, sstModel, sstGroupBy, sstOrderBy,
                                      sstForUpdate, sstForUpdateWait, sstSelectRows, sstSet, sstReturning, sstValues,
                                      sstInsertCondition, sstMultisetCombination};
    return s;
}

QString GetSQLStructureTypeName(TSQLStructureType AType)
{
    return QString::fromLatin1(KindNames[AType].Display);
}

QString SQLStructureTypeValueName(TSQLStructureType AType) { return QString::fromLatin1(KindNames[AType].Value); }

bool SQLStructureTypeFromName(const QString& AName, TSQLStructureType& AType)
{
    for (int i = 0; i < SQLStructureTypeCount; ++i) {
        const bool display = KindNames[i].Display[0] != 0 &&
                             AName.compare(QLatin1String(KindNames[i].Display), Qt::CaseInsensitive) == 0;
        if (display || AName.compare(QLatin1String(KindNames[i].Value), Qt::CaseInsensitive) == 0) {
            AType = TSQLStructureType(i);
            return true;
        }
    }
    return false;
}

QString NormalizeSQLText(const QString& AText)
{
    QString r;
    r.reserve(AText.size());
    for (QChar c : AText) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
        if (c == u' ' && (r.isEmpty() || r.back() == u' '))
            continue;
        r += c;
    }
    return r.toUpper();
}

// ---------------------------------------------------------------------------
// Node data

TSQLNodeData::TSQLNodeData(TTreeNode* AOwner, const QString& AToken) : FTreeNode(AOwner)
{
    SetToken(AToken);
    LinesFrom = -1;
    LinesTo = -1;
    FPosFrom = -1;
    FPosTo = -1;
    FSQLStructureType = sstUnknown;
    FLastChild = nullptr;
}

void TSQLNodeData::SetToken(const QString& AValue)
{
    if (AValue == FToken)
        return;
    FToken = AValue;
    FPosTo = FPosFrom + int(FToken.size());
}

void TSQLNodeData::SetSQLStructureType(TSQLStructureType AValue) { FSQLStructureType = AValue; }
void TSQLNodeData::SetPosFrom(int AValue) { FPosFrom = AValue; }
void TSQLNodeData::SetPosTo(int AValue) { FPosTo = AValue; }

QString TSQLNodeData::Caption() const
{
    QString s;
    if (!names_detail::delphiTrim(FToken).isEmpty())
        s = FToken + u' ';
    return s + u'<' + GetSQLStructureTypeName(FSQLStructureType) + u'>' + QStringLiteral(" (%1:%2)").arg(FPosFrom).arg(FPosTo);
}

// ---------------------------------------------------------------------------
// The form and the tree

TFSQLParserTree::TFSQLParserTree() : FTop(std::make_unique<TTree>()) {}

TFSQLParserTree::~TFSQLParserTree()
{
    while (TTree* n = FTop->GetLastChild())
        DeleteNode(n);
}

TSQLStructureTypes TFSQLParserTree::SQLStructuresInterpretedAsFrom() const
{
    switch (FRootSQLStructureType) {
    case sstUpdate: return {sstUpdate, sstFrom};
    case sstInsert: return {sstInto, sstFrom};
    default: return {sstFrom};
    }
}

TSQLNodeData* TFSQLParserTree::Data(const TTreeNode* ANode)
{
    return ANode ? static_cast<TSQLNodeData*>(ANode->Data()) : nullptr;
}

TSQLStructureType TFSQLParserTree::Kind(const TTreeNode* ANode)
{
    const TSQLNodeData* d = Data(ANode);
    return d ? d->SQLStructureType() : sstUnknown;
}

QString TFSQLParserTree::Token(const TTreeNode* ANode)
{
    const TSQLNodeData* d = Data(ANode);
    return d ? d->Token() : QString();
}

QList<TTreeNode*> TFSQLParserTree::TopLevelNodes() const { return FTop->ToArray(); }
TTreeNode* TFSQLParserTree::FirstNode() const { return FTop->GetFirstChild(); }

TTreeNode* TFSQLParserTree::Parent(const TTreeNode* ANode) const
{
    if (!ANode)
        return nullptr;
    TTree* p = ANode->Parent();
    return p == FTop.get() ? nullptr : p;
}

TTreeNode* TFSQLParserTree::GetNext(const TTreeNode* ANode) const
{
    if (!ANode)
        return nullptr;
    if (TTree* c = ANode->GetFirstChild())
        return c;
    for (const TTree* n = ANode; n && n != FTop.get(); n = n->Parent())
        if (TTree* s = n->GetNextSibling())
            return s;
    return nullptr;
}

TTreeNode* TFSQLParserTree::GetPrev(const TTreeNode* ANode) const
{
    if (!ANode)
        return nullptr;
    if (TTree* p = ANode->GetPrevSibling()) {
        while (TTree* l = p->GetLastChild())
            p = l;
        return p;
    }
    return Parent(ANode);
}

void TFSQLParserTree::DeleteNode(TTreeNode* ANode)
{
    if (!ANode)
        return;
    if (TSQLNodeData* pd = Data(Parent(ANode)); pd && pd->LastChild() == ANode)
        pd->SetLastChild(nullptr);
    TTree::ForEach(ANode, [](TTree* n) {
        delete static_cast<TSQLNodeData*>(n->Data());
        n->SetData(nullptr);
        return false;
    }, true, true);
    delete ANode;
}

TTreeNode* TFSQLParserTree::LastChildOf(const TTreeNode* ANode) const
{
    if (!ANode)
        return nullptr;
    if (TTreeNode* l = Data(ANode)->LastChild())
        return l;
    return ANode->GetLastChild();
}

std::unique_ptr<TFSQLParserTree> CreateSQLParserTree(const QString& ASQL)
{
    auto tree = std::make_unique<TFSQLParserTree>();
    tree->FSQL = ASQL;
    tree->MakeTree();
    tree->FValid = NormalizeSQLText(ASQL) == NormalizeSQLText(tree->GetSQLFromTree(rcNone));
    return tree;
}

void TFSQLParserTree::MakeTree()
{
    while (TTree* n = FTop->GetLastChild())
        DeleteNode(n);
    FCurrentSQLStructureType = sstUnknown;
    FRootSQLStructureType = sstUnknown;
    FTok.resetRange();
    FTok.setLine(FSQL, 0);
    BuildQuery(nullptr);
}

QString TFSQLParserTree::GetSQLFromTree(TRemoveChars ARemoveChars) const
{
    QString r;
    TTreeNode* first = FirstNode();
    if (!first)
        return r;
    auto take = [&](const TTreeNode* n) {
        QString t = Token(n);
        if (ARemoveChars == rcSpaces || ARemoveChars == rcAll)
            t = names_detail::delphiTrim(t);
        if (ARemoveChars == rcLineBreaks || ARemoveChars == rcAll) {
            t.remove(u'\r');
            t.remove(u'\n');
        }
        r += t;
    };
    take(first);
    TTree::ForEach(first, [&](TTree* n) {
        take(n);
        return false;
    }, true);
    return r;
}

// ---------------------------------------------------------------------------
// Primitives

TTreeNode* TFSQLParserTree::AddSQLNode(TTreeNode* AParent, const QString& AToken, bool AAsSibling,
                                       TSQLStructureType AType)
{
    TTreeNode* result = nullptr;
    if (AParent) {
        // A bind variable written as ":" and a name stays one node.
        TTreeNode* l = LastChildOf(AParent);
        if (l && Token(l) == u":") {
            Data(l)->SetToken(Token(l) + AToken);
            result = l;
        }
    }
    if (!result) {
        TTree* node;
        if (AAsSibling) {
            TTree* level = AParent ? AParent->Parent() : FTop.get();
            node = new TTree();
            level->Insert(AParent ? AParent->GetNextSibling() : nullptr, node);
        } else {
            node = new TTree(AParent ? AParent : FTop.get());
        }
        auto* d = new TSQLNodeData(node, AToken);
        node->SetData(d);
        if (AParent) {
            if (!AAsSibling)
                Data(AParent)->SetLastChild(node);
            else if (TSQLNodeData* pd = Data(Parent(AParent)))
                pd->SetLastChild(node);
        }
        d->SetPosFrom(FTok.tokenPos());
        d->SetPosTo(int(d->Token().size()));
        result = node;
    }
    Data(result)->SetSQLStructureType(AType == sstUnknown ? ClassifyToken(AToken) : AType);
    return result;
}

QString TFSQLParserTree::SkipToNextToken(TTreeNode* ANode)
{
    for (;;) {
        if (FTok.eol())
            return QString();
        FTok.next();
        const QString tok = FTok.token();
        if (tok.isEmpty())
            return QString();
        const TSqlLineTokenizer::TokenKind kind = FTok.kind();
        if (kind == TSqlLineTokenizer::tkString) {
            if (ANode) {
                TTreeNode* l = LastChildOf(ANode);
                if (l && Kind(l) == sstString) {
                    while (!FTok.eol() && FTok.kind() == TSqlLineTokenizer::tkString) {
                        Data(l)->SetToken(Token(l) + FTok.token());
                        FTok.next();
                    }
                    return FTok.token();
                }
            }
            return tok;
        }
        if (kind == TSqlLineTokenizer::tkComment) {
            while (!FTok.eol() &&
                   (FTok.kind() == TSqlLineTokenizer::tkComment || FTok.kind() == TSqlLineTokenizer::tkSpace)) {
                if (ANode) {
                    TTreeNode* l = LastChildOf(ANode);
                    if (l && Kind(l) == sstComment)
                        Data(l)->SetToken(Token(l) + FTok.token());
                    else
                        AddSQLNode(ANode, FTok.token(), false, sstComment);
                }
                FTok.next();
            }
            return QString();
        }
        if (kind != TSqlLineTokenizer::tkSpace)
            return tok;
        if (ANode) {
            TTreeNode* l = LastChildOf(ANode);
            if (l && ClassifyToken(tok) == Kind(l))
                Data(l)->SetToken(Token(l) + tok);
            else
                AddSQLNode(ANode, tok, false, sstUnknown);
        }
    }
}

void TFSQLParserTree::AttachSpacing(TTreeNode* ANode)
{
    const TSQLStructureType k = CurrentKind();
    if (k != sstSpace && k != sstLineBreak)
        return;
    if (ANode)
        AddCurrent(ANode);
    SkipToNextToken(ANode);
}

QString TFSQLParserTree::PeekNextWord() const
{
    const QString& s = FSQL;
    qsizetype i = FTok.tokenPos() + FTok.tokenView().size();
    while (i < s.size() && (s.at(i) == u'\n' || s.at(i) == u'\r' || s.at(i) == u' '))
        ++i;
    qsizetype j = i;
    while (j < s.size()) {
        const QChar c = s.at(j);
        if (!(c == u'"' || c == u'#' || c == u'$' || c == u'_' || IsAsciiDigit(c) || IsAsciiLetter(c)))
            break;
        ++j;
    }
    return s.mid(i, j - i).toUpper();
}

TSQLStructureType TFSQLParserTree::ClassifyToken(const QString& AToken) const
{
    const QString u = AToken.toUpper();
    QString next;
    bool peeked = false;
    auto nextWord = [&]() -> const QString& {
        if (!peeked) {
            next = PeekNextWord();
            peeked = true;
        }
        return next;
    };
    const TSQLStructureType root = FRootSQLStructureType;
    const TSQLStructureType cur = FCurrentSQLStructureType;

    if (u == u"WITH") return sstWith;
    if (u == u"SELECT") return sstSelect;
    if (u == u"INSERT") return sstInsert;
    if (u == u"UPDATE") return sstUpdate;
    if (u == u"DELETE") return sstDelete;
    if (u == u"ASC" || u == u"DESC") return sstAscDesc;
    if (u == u"NULLS" && OneOf(nextWord(), {u"FIRST", u"LAST"})) return sstNullsPos;
    if (u == u"INTO" && (cur == sstSelect || cur == sstReturning || root == sstInsert)) return sstInto;
    if (u == u"FROM") return sstFrom;
    if (u == u"PARTITION" && nextWord() == u"BY") return sstPartitionBy;
    if (u == u"SAMPLE") return sstSample;
    if (u == u"JOIN") return sstJoin;
    if (OneOf(u, {u"INNER", u"CROSS", u"FULL", u"LEFT", u"RIGHT"}) &&
        OneOf(nextWord(), {u"OUTER", u"FULL", u"LEFT", u"RIGHT", u"JOIN"}))
        return sstJoin;
    if (u == u"NATURAL" && OneOf(nextWord(), {u"INNER", u"OUTER", u"FULL", u"LEFT", u"RIGHT", u"JOIN"}))
        return sstJoin;
    if (u == u"WHERE") return sstWhere;
    if (u == u"EXISTS") return sstExists;
    if (u == u"HAVING") return sstHaving;
    if (u == u"ORDER" && OneOf(nextWord(), {u"SIBLINGS", u"BY"})) return sstOrderBy;
    if (u == u"GROUP" && nextWord() == u"BY") return sstGroupBy;
    if (IsNumberLiteral(u)) return sstNumber;
    if (root == sstInsert) {
        if (u == u"WHEN") return sstInsertCondition;
        if ((u == u"THEN" || u == u"ELSE") && nextWord() == u"INTO") return sstInsertCondition;
    }
    if (OneOf(u, {u"AND", u"OR", u"XOR", u"CASE", u"WHEN", u"THEN", u"ELSE", u"END"})) return sstLogic;
    if (OneOf(u, {u"<", u">", u"=", u"!=", u"LIKE", u"BETWEEN", u"IN", u"IS", u"NULL", u"NOT", u"<>", u">=", u"<="}) ||
        (u == u":" && root == sstPLSQL))
        return sstComparison;
    if (OneOf(u, {u"*", u"/", u"+", u"-", u"%", u"#", u"|", u"||"})) return sstOperation;
    if (u == u"(") return sstLBranch;
    if (u == u")") return sstRBranch;
    if (u == u";") return sstEnd;
    if (IsLineBreakToken(u)) return sstLineBreak;
    if (u == u",") return sstComma;
    if (names_detail::delphiTrim(u).isEmpty()) return sstSpace;
    if (u.startsWith(u"--") || (u.startsWith(u"/*") && u.endsWith(u"*/"))) return sstComment;
    if ((u == u"ALL" || u == u"FIRST") && OneOf(nextWord(), {u"INTO", u"WHEN"})) return sstMultiTableInsert;
    if (OneOf(u, {u"ALL", u"DISTINCT", u"UNIQUE"})) return sstSelectRows;
    if ((u == u"START" && nextWord() == u"WITH") || (u == u"CONNECT" && nextWord() == u"BY"))
        return sstHierarchicalQuery;
    if (OneOf(u, {u"UNION", u"INTERSECT", u"MINUS"})) return sstQueryAggregating;
    if (u == u"FOR" && nextWord() == u"UPDATE") return sstForUpdate;
    if (cur == sstForUpdate && (u == u"WAIT" || u == u"NOWAIT")) return sstForUpdateWait;
    if (u == u"MODEL") return sstModel;
    if (u == u"SET" && cur == sstUpdate) return sstSet;
    if (u == u"RETURNING" && (root == sstInsert || root == sstUpdate || root == sstDelete)) return sstReturning;
    if (u == u"VALUES" && (root == sstInsert || root == sstPLSQL)) return sstValues;
    if (u == u"MULTISET" && OneOf(nextWord(), {u"EXCEPT", u"INTERSECT", u"UNION"})) return sstMultisetCombination;
    if (IsStringLiteralText(u)) return sstString;
    return sstUnknown;
}

bool TFSQLParserTree::IsNumberLiteral(const QString& S)
{
    const qsizetype n = S.size();
    if (n == 0 || S == u"+" || S == u"," || S == u"-" || S == u".")
        return false;
    qsizetype i = 0;
    bool exponent = false;
    bool eSeen = false;
    while (i < n) {
        const QChar c = S.at(i);
        if (IsAsciiDigit(c)) {
            ++i;
        } else if (c == u'.') {
            if (i + 1 < n && S.at(i + 1) == u'.')
                break;
            ++i;
            exponent = true;
        } else if (c == u'E' || c == u'e') {
            if (eSeen)
                break;
            eSeen = true;
            exponent = true;
            ++i;
        } else if (c == u'+' || c == u'-') {
            if (exponent && i > 0 && (S.at(i - 1) == u'E' || S.at(i - 1) == u'e'))
                ++i;
            else
                break;
        } else {
            break;
        }
    }
    if (exponent && i < n && i > 0 && QStringView(u"DFdf").contains(S.at(i)) && IsAsciiDigit(S.at(i - 1)))
        ++i;
    return i == n;
}

// ---------------------------------------------------------------------------
// Builders

void TFSQLParserTree::BuildQuery(TTreeNode* AParent)
{
    TTreeNode* h = AddSQLNode(AParent, QString(), false, sstSubquery);
    AttachSpacing(h);
    while (!FTok.eol() && CurrentKind() == sstComment) {
        AddCurrent(h);
        SkipToNextToken(h);
    }
    const TSQLStructureType k = CurrentKind();
    if (FRootSQLStructureType == sstUnknown &&
        (k == sstSelect || k == sstInsert || k == sstUpdate || k == sstDelete))
        FRootSQLStructureType = k;

    auto leadingComment = [&](TTreeNode* n) {
        if (CurrentKind() == sstComment) {
            TTreeNode* c = AddCurrent(n);
            SkipToNextToken(c);
        }
    };
    auto whereClause = [&] {
        if (CurrentKind() == sstWhere) {
            TTreeNode* w = AddCurrent(h);
            SkipToNextToken(w);
            if (!FTok.eol())
                BuildClause(w, sstWhere, sstWhere, WhereStops, false, true);
        }
    };
    auto returning = [&] {
        if (CurrentKind() == sstReturning)
            BuildReturning(h, ReturningStops);
    };

    switch (k) {
    case sstSelect: {
        FCurrentSQLStructureType = sstSelect;
        TTreeNode* s = AddCurrent(h);
        SkipToNextToken(s);
        leadingComment(s);
        if (CurrentKind() == sstSelectRows) {
            AddCurrent(s);
            SkipToNextToken(s);
        }
        if (CurrentKind() != sstFrom) {
            TTreeNode* l = AddSQLNode(s, QString(), false, sstColumnList);
            BuildColumnList(l);
        }
        if (CurrentKind() == sstInto)
            BuildIntoClause(h);
        if (CurrentKind() == sstFrom) {
            TTreeNode* f = AddCurrent(h);
            SkipToNextToken(f);
            BuildFromList(f);
        }
        whereClause();
        if (CurrentKind() == sstHierarchicalQuery) {
            TTreeNode* q = AddSQLNode(h, QString(), false, sstHierarchicalQuery);
            if (!FTok.eol())
                BuildClause(q, sstHierarchicalQuery, sstHierarchicalQuery, HierStops, false, false);
        }
        if (CurrentKind() == sstGroupBy) {
            TTreeNode* g = AddCurrent(h);
            FTok.next();
            while (!FTok.eol() && names_detail::delphiTrim(FTok.token()).isEmpty())
                FTok.next();
            if (CurrentWord() == u"BY") {
                Data(g)->SetToken(Token(g) + u' ' + FTok.token());
                SkipToNextToken(g);
                BuildGroupByList(g);
            }
        }
        if (CurrentKind() == sstHaving) {
            TTreeNode* v = AddCurrent(h);
            SkipToNextToken(v);
            BuildClause(v, sstHaving, sstHaving, HavingStops, true, false);
        }
        if (CurrentKind() == sstModel) {
            TTreeNode* m = AddCurrent(h);
            SkipToNextToken(m);
            BuildClause(m, sstModel, sstModel, ModelStops, false, false);
        }
        if (CurrentKind() == sstQueryAggregating) {
            h = Parent(h);
            TTreeNode* a = AddCurrent(h);
            FTok.next();
            AttachSpacing(a);
            if (Token(a).toUpper() == u"UNION" && CurrentWord() == u"ALL") {
                Data(a)->SetToken(Token(a) + u' ' + FTok.token());
                SkipToNextToken(a);
            }
            AttachSpacing(a);
            BuildQuery(h);
        }
        if (CurrentKind() == sstOrderBy) {
            while (h && Parent(h) && Kind(Parent(h)) == sstSubquery)
                h = Parent(h);
            TTreeNode* o = AddCurrent(h);
            FTok.next();
            AttachSpacing(o);
            if (CurrentWord() != u"BY") {
                Data(o)->SetSQLStructureType(sstUnknown);
            } else {
                Data(o)->SetToken(Token(o) + u' ' + FTok.token());
                SkipToNextToken(o);
                TTreeNode* l = AddSQLNode(o, QString(), false, sstColumnList);
                BuildColumnList(l);
            }
        }
        if (CurrentKind() == sstForUpdate) {
            FCurrentSQLStructureType = sstForUpdate;
            TTreeNode* u = AddCurrent(h);
            FTok.next();
            AttachSpacing(nullptr);
            if (CurrentWord() == u"UPDATE") {
                Data(u)->SetToken(Token(u) + u' ' + FTok.token());
                FTok.next();
                AttachSpacing(u);
                if (CurrentWord() == u"OF") {
                    Data(u)->SetToken(Token(u) + u' ' + FTok.token());
                    SkipToNextToken(u);
                    BuildClause(u, sstForUpdate, sstForUpdate, ForUpdateStops, false, false);
                }
                AttachSpacing(u);
                if (CurrentWord() == u"NOWAIT" || CurrentWord() == u"WAIT") {
                    TTreeNode* t = AddCurrent(u);
                    SkipToNextToken(t);
                    if (Token(t).toUpper() == u"WAIT" && IsNumberLiteral(FTok.token())) {
                        AddCurrent(t);
                        FTok.next();
                    }
                    AttachSpacing(t);
                }
            }
        }
        break;
    }
    case sstUpdate: {
        FCurrentSQLStructureType = sstUpdate;
        TTreeNode* u = AddCurrent(h);
        SkipToNextToken(u);
        leadingComment(u);
        if (CurrentWord() != u"ONLY") {
            BuildTableReferences(u);
            MarkTableNamesAndAliases(u);
        } else {
            BuildOnlyTable(u);
        }
        if (CurrentKind() == sstSet) {
            TTreeNode* t = AddCurrent(h);
            SkipToNextToken(t);
            BuildSetList(t);
        }
        whereClause();
        returning();
        FCurrentSQLStructureType = sstUnknown;
        break;
    }
    case sstDelete: {
        FCurrentSQLStructureType = sstDelete;
        TTreeNode* d = AddCurrent(h);
        SkipToNextToken(d);
        leadingComment(d);
        TTreeNode* f;
        if (CurrentWord() == u"FROM") {
            f = AddCurrent(h);
            SkipToNextToken(f);
        } else {
            // DELETE without FROM: an empty FROM holder, so its table is found as that of DELETE FROM.
            f = AddSQLNode(h, QString(), false, sstFrom);
        }
        if (CurrentWord() != u"ONLY") {
            BuildTableReferences(f);
            MarkTableNamesAndAliases(f);
        } else {
            BuildOnlyTable(f);
        }
        whereClause();
        returning();
        FCurrentSQLStructureType = sstUnknown;
        break;
    }
    case sstInsert: {
        FCurrentSQLStructureType = sstInsert;
        TTreeNode* i = AddCurrent(h);
        SkipToNextToken(i);
        leadingComment(i);
        if (CurrentKind() == sstInto) {
            BuildInsertTarget(h);
        } else if (CurrentKind() == sstMultiTableInsert) {
            TTreeNode* m = AddCurrent(h);
            SkipToNextToken(m);
            while (!FTok.eol()) {
                if (CurrentKind() == sstInsertCondition) {
                    TTreeNode* c = AddCurrent(m);
                    SkipToNextToken(c);
                    BuildClause(c, sstInsertCondition, sstInsertCondition, ConditionStops, false, true);
                    if (CurrentKind() == sstInsertCondition) {
                        TTreeNode* t = AddCurrent(c);
                        SkipToNextToken(t);
                        if (CurrentKind() == sstInto)
                            BuildInsertTarget(t);
                        if (CurrentKind() == sstInsertCondition && CurrentWord() == u"ELSE") {
                            TTreeNode* e = AddCurrent(c);
                            SkipToNextToken(e);
                            if (CurrentKind() == sstInto)
                                BuildInsertTarget(e);
                        }
                    }
                } else if (CurrentKind() == sstInto) {
                    BuildInsertTarget(h);
                } else {
                    break;
                }
            }
            BuildQuery(h);
        }
        break;
    }
    default: break;
    }

    if (CurrentKind() == sstEnd) {
        TTreeNode* e = AddCurrent(h);
        SkipToNextToken(e);
    }
}

void TFSQLParserTree::BuildReturning(TTreeNode* AParent, const TSQLStructureTypes& AStops)
{
    TTreeNode* r = AddCurrent(AParent);
    SkipToNextToken(r);
    FCurrentSQLStructureType = sstReturning;
    BuildClause(r, sstReturning, sstReturning, AStops, false, false);
    if (CurrentKind() == sstInto)
        BuildIntoClause(r);
}

// ONLY ( table ) [alias]: the table and its alias in one reference of an FROM holder under the "(".
void TFSQLParserTree::BuildOnlyTable(TTreeNode* AClause)
{
    TTreeNode* o = AddCurrent(AClause);
    SkipToNextToken(o);
    if (FTok.token() != u"(")
        return;
    TTreeNode* p = AddCurrent(o);
    SkipToNextToken(p);
    TTreeNode* f = AddSQLNode(p, QString(), false, sstFrom);
    BuildTableReferences(f);
    if (FTok.token() == u")") {
        TTreeNode* r = AddCurrent(p);
        SkipToNextToken(r);
        TTreeNode* ref = GetChildNode(f, {sstTableReference});
        const TSQLStructureType k = CurrentKind();
        if (ref && !FTok.eol() && !TableReferenceStops.contains(k) && FTok.token() != u",")
            BuildTableReferences(ref);
    }
    MarkTableNamesAndAliases(f);
}

void TFSQLParserTree::BuildClause(TTreeNode* ANode, TSQLStructureType AItemType, TSQLStructureType AClauseType,
                                  const TSQLStructureTypes& AStopTypes, bool ACommaEnds, bool ABetweenMode)
{
    if (Kind(ANode) == AClauseType && AItemType != AClauseType)
        ANode = AddSQLNode(ANode, QString(), false, AItemType);
    while (!FTok.eol()) {
        const TSQLStructureType k = CurrentKind();
        if (ABetweenMode && CurrentWord() == u"BETWEEN") {
            TTreeNode* b = AddCurrent(ANode);
            SkipToNextToken(b);
            BuildClause(b, sstComparison, sstComparison, AStopTypes + sstComparison, false, false);
            AttachSpacing(ANode);
        } else {
            switch (k) {
            case sstSelect:
                BuildQuery(ANode);
                AttachSpacing(ANode);
                break;
            case sstAscDesc: {
                TTreeNode* n = AddCurrent(ANode);
                FTok.next();
                AttachSpacing(n);
                break;
            }
            case sstLBranch: {
                TTreeNode* p = AddCurrent(ANode);
                FTok.next();
                BuildClause(p, AItemType, AClauseType, AStopTypes, ACommaEnds, ABetweenMode);
                break;
            }
            case sstRBranch:
                if (Kind(ANode) != AClauseType) {
                    TTreeNode* r = AddCurrent(ANode);
                    FTok.next();
                    AttachSpacing(r);
                }
                return;
            case sstHierarchicalQuery: {
                TTreeNode* n = AddCurrent(ANode);
                FTok.next();
                AttachSpacing(n);
                while (!FTok.eol()) {
                    const bool blank = names_detail::delphiTrim(FTok.token()).isEmpty();
                    if (!blank && !OneOf(CurrentWord(), {u"WITH", u"BY", u"NOCYCLE", u"PRIOR"}))
                        break;
                    if (!blank)
                        Data(n)->SetToken(Token(n) + u' ' + FTok.token());
                    FTok.next();
                }
                BuildClause(n, sstHierarchicalQuery, sstHierarchicalQuery, HierStops, false, false);
                break;
            }
            case sstMultisetCombination: {
                TTreeNode* n = AddCurrent(ANode);
                FTok.next();
                AttachSpacing(n);
                if (OneOf(CurrentWord(), {u"EXCEPT", u"INTERSECT", u"UNION"})) {
                    AddCurrent(n);
                    FTok.next();
                    AttachSpacing(n);
                    if (OneOf(CurrentWord(), {u"ALL", u"DISTINCT"})) {
                        AddCurrent(n);
                        FTok.next();
                        AttachSpacing(n);
                    }
                }
                AddCurrent(n);
                AttachSpacing(n);
                FTok.next();
                break;
            }
            case sstNullsPos: {
                TTreeNode* n = AddCurrent(ANode);
                FTok.next();
                AttachSpacing(n);
                TTreeNode* n2 = AddCurrent(n);
                FTok.next();
                AttachSpacing(n2);
                break;
            }
            default: {
                TTreeNode* n = AddCurrent(ANode);
                FTok.next();
                AttachSpacing(n);
                QString cur = FTok.token();
                while (cur == u".") {
                    Data(n)->SetToken(Token(n) + u'.');
                    FTok.next();
                    const TSQLStructureType ck = CurrentKind();
                    if (ck == sstSpace || ck == sstLineBreak) {
                        // The blank after a trailing dot ends the name and stays in its token, once.
                        Data(n)->SetToken(Token(n) + FTok.token());
                        if (!FTok.eol())
                            FTok.next();
                        break;
                    }
                    if ((ck != sstOperation && ck != sstComparison && ck != sstRBranch) ||
                        (FTok.token() == u"*" && Token(n).endsWith(u'.'))) {
                        Data(n)->SetToken(Token(n) + FTok.token());
                        cur = SkipToNextToken(n);
                    } else {
                        break;
                    }
                }
                AttachSpacing(n);
                break;
            }
            }
        }
        if (ACommaEnds && FTok.token() == u"," &&
            ((Parent(ANode) && Kind(Parent(ANode)) == AClauseType) || Kind(ANode) == AClauseType))
            return;
        if (AStopTypes.contains(CurrentKind()))
            return;
    }
}

void TFSQLParserTree::BuildColumnList(TTreeNode* AList)
{
    while (!FTok.eol()) {
        BuildClause(AList, sstColumn, sstColumnList, ColumnStops, true, false);
        AttachSpacing(AList);
        if (FTok.token() != u",")
            break;
        TTreeNode* c = AddCurrent(AList);
        SkipToNextToken(AList);
        AttachSpacing(c);
    }
    if (!(Parent(AList) && Kind(Parent(AList)) == sstOrderBy))
        MarkColumnNamesAndAliases(AList);
}

void TFSQLParserTree::MarkColumnNamesAndAliases(TTreeNode* AList)
{
    static const TSQLStructureTypes four{sstLBranch, sstRBranch, sstSpace, sstComma};
    static const TSQLStructureTypes five{sstOperation, sstLBranch, sstRBranch, sstSpace, sstComma};
    for (TTree* k = AList->GetFirstChild(); k; k = k->GetNextSibling()) {
        if (Kind(k) != sstColumn)
            continue;
        TTree* first = k->GetFirstChild();
        TTree* last = k->GetLastChild();
        if (last == first)
            last = nullptr;
        const int count = k->Count();
        if (count == 1 && !four.contains(Kind(first))) {
            Data(first)->SetSQLStructureType(sstColumnName);
        } else if (count == 2 && !four.contains(Kind(first)) && !five.contains(Kind(last))) {
            Data(first)->SetSQLStructureType(sstColumnName);
            Data(last)->SetSQLStructureType(sstColumnAlias);
        } else if (first && last && !five.contains(Kind(last))) {
            Data(last)->SetSQLStructureType(sstColumnAlias);
        }
    }
}

void TFSQLParserTree::BuildFromList(TTreeNode* AFrom)
{
    while (!FTok.eol()) {
        BuildTableReferences(AFrom);
        AttachSpacing(AFrom);
        if (FTok.token() != u",")
            break;
        TTreeNode* c = AddCurrent(AFrom);
        SkipToNextToken(AFrom);
        AttachSpacing(c);
    }
    while (!FTok.eol() && CurrentKind() == sstJoin) {
        TTreeNode* j = AddCurrent(AFrom);
        SkipToNextToken(j);
        BuildClause(j, sstJoin, sstJoin, JoinStops, true, false);
        AttachSpacing(j);
    }
    MarkTableNamesAndAliases(AFrom);
}

void TFSQLParserTree::BuildTableReferences(TTreeNode* ANode)
{
    const TSQLStructureTypes fromLike = SQLStructuresInterpretedAsFrom();
    if (fromLike.contains(Kind(ANode)))
        ANode = AddSQLNode(ANode, QString(), false, sstTableReference);
    while (!FTok.eol()) {
        const TSQLStructureType k = CurrentKind();
        const QString tok = FTok.token();
        if (k == sstSelect) {
            BuildQuery(ANode);
            AttachSpacing(ANode);
        } else if (k == sstPartitionBy) {
            TTreeNode* n = AddCurrent(ANode);
            FTok.next();
            while (!FTok.eol() && names_detail::delphiTrim(FTok.token()).isEmpty())
                FTok.next();
            if (CurrentWord() == u"BY") {
                Data(n)->SetToken(Token(n) + u' ' + FTok.token());
                SkipToNextToken(n);
            }
            BuildClause(n, sstPartitionBy, sstPartitionBy, PartitionStops, true, false);
        } else if (tok == u"(") {
            TTreeNode* p = AddCurrent(ANode);
            FTok.next();
            BuildTableReferences(p);
        } else if (tok == u")") {
            if (Kind(ANode) == sstTableReference)
                return;
            TTreeNode* r = AddCurrent(ANode);
            FTok.next();
            AttachSpacing(r);
            return;
        } else {
            TTreeNode* n = AddCurrent(ANode);
            FTok.next();
            while (FTok.token() == u".") {
                Data(n)->SetToken(Token(n) + u'.');
                SkipToNextToken(n);
                Data(n)->SetToken(Token(n) + FTok.token());
                SkipToNextToken(n);
            }
            AttachSpacing(n);
        }
        if (FTok.token() == u"," && Parent(ANode) && fromLike.contains(Kind(Parent(ANode))))
            return;
        if (TableReferenceStops.contains(CurrentKind()))
            return;
    }
}

void TFSQLParserTree::MarkTableNamesAndAliases(TTreeNode* AClause)
{
    static const TSQLStructureTypes three{sstLBranch, sstRBranch, sstSpace};
    static const TSQLStructureTypes six{sstSubquery, sstPartitionBy, sstJoin, sstLBranch, sstRBranch, sstSpace};
    for (TTree* c = AClause->GetFirstChild(); c; c = c->GetNextSibling()) {
        if (Kind(c) == sstTableReference) {
            TTree* first = c->GetFirstChild();
            TTree* last = c->GetLastChild();
            if (c->Count() == 1 && Token(first) == u"(")
                last = first->GetLastChild();
            if (last == first)
                last = nullptr;
            while (last && (Kind(last) == sstSpace || Kind(last) == sstLineBreak) && last != first) {
                last = GetPrev(last);
                if (last == first)
                    last = nullptr;
            }
            if (first && !last && !three.contains(Kind(first))) {
                Data(first)->SetSQLStructureType(sstTableName);
            } else if (first && last && c->Count() == 2 && !three.contains(Kind(first)) &&
                       !three.contains(Kind(last))) {
                Data(first)->SetSQLStructureType(sstTableName);
                Data(last)->SetSQLStructureType(sstTableAlias);
            } else if (first && last) {
                if (!six.contains(Kind(first)) && Token(first).toUpper() != u"TABLE")
                    Data(first)->SetSQLStructureType(sstTableName);
                if (!six.contains(Kind(last)))
                    Data(last)->SetSQLStructureType(sstTableAlias);
            }
        } else if (Kind(c) == sstJoin) {
            TTree* n = c->GetFirstChild();
            // OUTER of LEFT OUTER JOIN is read under the LEFT node; it names no table.
            while (n && (Kind(n) == sstJoin || Kind(n) == sstSpace || Kind(n) == sstLineBreak ||
                         Token(n).toUpper() == u"OUTER"))
                n = n->GetNextSibling();
            if (n && Token(n).toUpper() != u"ON" && Kind(n) != sstLBranch && Kind(n) != sstRBranch) {
                Data(n)->SetSQLStructureType(sstTableName);
                if (TTree* s = n->GetNextSibling(); s && Token(s).toUpper() != u"ON")
                    Data(s)->SetSQLStructureType(sstTableAlias);
            }
        }
    }
}

void TFSQLParserTree::BuildGroupByList(TTreeNode* AGroup)
{
    while (!FTok.eol()) {
        BuildClause(AGroup, sstGroupBy, sstGroupBy, GroupStops, false, true);
        AttachSpacing(AGroup);
        if (FTok.token() != u",")
            break;
        TTreeNode* under = AGroup->GetLastChild() ? AGroup->GetLastChild() : AGroup;
        TTreeNode* c = AddCurrent(under);
        SkipToNextToken(AGroup);
        AttachSpacing(c);
    }
}

void TFSQLParserTree::BuildSetList(TTreeNode* ASet)
{
    while (!FTok.eol()) {
        BuildClause(ASet, sstSetItem, sstSet, SetStops, true, false);
        AttachSpacing(ASet);
        if (FTok.token() != u",")
            break;
        TTreeNode* c = AddCurrent(ASet);
        SkipToNextToken(ASet);
        AttachSpacing(c);
    }
}

void TFSQLParserTree::BuildIntoClause(TTreeNode* AParent)
{
    TTreeNode* i = AddCurrent(AParent);
    SkipToNextToken(i);
    BuildClause(i, sstInto, sstInto, IntoStops, false, false);
}

TTreeNode* TFSQLParserTree::BuildInsertInto(TTreeNode* AParent)
{
    TTreeNode* i = AddCurrent(AParent);
    SkipToNextToken(i);
    TTreeNode* r = AddSQLNode(i, QString(), false, sstTableReference);
    BuildClause(r, sstInto, sstInto, InsertTableStops, false, false);
    MarkTableNamesAndAliases(i);
    if (FTok.token() == u"(") {
        TTreeNode* l = AddSQLNode(i, FTok.token(), false, sstColumnList);
        SkipToNextToken(l);
        BuildColumnList(l);
        if (FTok.token() == u")") {
            TTreeNode* p = AddCurrent(i);
            SkipToNextToken(p);
        }
    }
    return i;
}

void TFSQLParserTree::BuildInsertTarget(TTreeNode* AParent)
{
    TTreeNode* i = BuildInsertInto(AParent);
    AttachSpacing(i);
    if (CurrentKind() == sstValues) {
        TTreeNode* v = AddCurrent(i);
        SkipToNextToken(v);
        BuildValuesList(v);
        if (CurrentKind() == sstReturning)
            BuildReturning(i, ReturningInsertStops);
    } else if (CurrentKind() != sstInsertCondition) {
        BuildQuery(FirstNode());
    }
}

void TFSQLParserTree::BuildValuesList(TTreeNode* AValues)
{
    if (FTok.token() != u"(")
        return;
    TTreeNode* l = AddSQLNode(AValues, FTok.token(), false, sstValues);
    SkipToNextToken(l);
    while (!FTok.eol()) {
        BuildClause(l, sstValuesItem, sstValues, ValuesStops, true, false);
        AttachSpacing(l);
        if (FTok.token() != u",")
            break;
        TTreeNode* c = AddCurrent(l->GetLastChild() ? l->GetLastChild() : l);
        SkipToNextToken(l);
        AttachSpacing(c);
    }
    if (FTok.token() == u")") {
        TTreeNode* r = AddCurrent(l);
        SkipToNextToken(r);
    }
}

} // namespace tw
