// Rewrites of a statement tree: unknown names into bind variables, a PL/SQL
// call into one with bind arguments, clauses commented out, select-list items
// removed.
#include "ui/editor/sqltree/SqlParserTree.h"

#include "common/LangText.h"
#include "common/NameTextHelpers_p.h"
#include "common/TextFields.h"

#include <stdexcept>

namespace tw {

namespace {


const QStringList& AnalyticFunctionNames()
{
    static const QStringList s = {
        "AVG", "CORR", "COVAR_POP", "COVAR_SAMP", "COUNT", "CUME_DIST", "DENSE_RANK", "FIRST",
        "FIRST_VALUE", "LAG", "LAST", "LAST_VALUE", "LEAD", "MAX", "MIN", "NTILE",
        "PERCENT_RANK", "PERCENTILE_CONT", "PERCENTILE_DISC", "RANK", "RATIO_TO_REPORT", "ROW_NUMBER", "STDDEV",
        "STDDEV_POP", "STDDEV_SAMP", "SUM", "VAR_POP", "VAR_SAMP", "VARIANCE", "OVER", "GROUP"};
    return s;
}

int IndexOfText(const QString& AText, const QStringList& AWords)
{
    for (int i = 0; i < AWords.size(); ++i)
        if (AWords.at(i).compare(AText, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The part before and after the first "."; the whole text is the part after when there is none.
QString BeforeDot(const QString& s)
{
    const qsizetype d = s.indexOf(u'.');
    return d < 0 ? QString() : s.left(d);
}
QString AfterDot(const QString& s) { return s.mid(s.indexOf(u'.') + 1); }

bool IsSpacing(TSQLStructureType k) { return k == sstSpace || k == sstLineBreak; }

} // namespace

// ---------------------------------------------------------------------------
// Unknown identifiers

bool TFSQLParserTree::IsKeywordNode(const TTreeNode* ANode) const
{
    static const TSQLStructureTypes names{sstColumnName, sstFunction,  sstTableName,           sstTableAlias,
                                          sstExpression, sstSetItem,   sstValuesItem,          sstPLSQL,
                                          sstMultisetCombination,      sstNullsPos,            sstUnknown};
    return !names.contains(Kind(ANode));
}

bool TFSQLParserTree::IsFunctionCall(const TTreeNode* ANode) const
{
    static const TSQLStructureTypes never{sstString, sstNumber,    sstOperation, sstComparison,
                                          sstSpace,  sstLineBreak, sstComma,     sstComment};
    const TSQLStructureType k = Kind(ANode);
    if (k == sstFunction)
        return true;
    if (never.contains(k) || ClauseStructureTypes().contains(k) || names_detail::delphiTrim(Token(ANode)).isEmpty())
        return false;
    const TTreeNode* n1 = GetNextSignificantNode(ANode);
    if (!n1 || Token(n1) != u"(")
        return false;
    const TTreeNode* n2 = GetNextSignificantNode(n1);
    if (n2 && Kind(n2) == sstSubquery) {
        const QString w = Token(ANode).toUpper();
        return w == u"MULTISET" || w == u"CURSOR";
    }
    return true;
}

bool TFSQLParserTree::IsIdentifierCandidate(const QString& AWord, TSQLStructureType AClauseType) const
{
    static const QStringList known = {"USER", "SYSDATE", "SYSTIMESTAMP", "NULL", "AS", "BY", "DESC", "UID",
                                      "LOCALTIMESTAMP", "SESSIONTIMEZONE", "CURRENT_TIMESTAMP", "NAN", "EMPTY",
                                      "INFINITE", "DBTIMEZONE", "CURRENT_DATE", "CONNECT_BY_ROOT",
                                      "CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE", "LEVEL", "ORA_ROWSCN", "ROWNUM",
                                      "ROWID"};
    const QString w = names_detail::delphiTrim(AWord).toUpper();
    if (w.isEmpty() || w == u"*" || w == u"." || w.startsWith(u':') ||
        (w.size() >= 2 && w.startsWith(u'"') && w.endsWith(u'"')))
        return false;
    if (w.endsWith(u".*") || w.endsWith(u".NEXTVAL") || w.endsWith(u".CURRVAL"))
        return false;
    if (known.contains(w))
        return false;
    if (w == u"WITHIN" && (AClauseType == sstColumn || AClauseType == sstOrderBy))
        return false;
    switch (ClassifyToken(w)) {
    case sstString:
    case sstNumber:
    case sstOperation:
    case sstComparison:
    case sstSpace:
    case sstLineBreak: return false;
    default: break;
    }
    return !(w == u"PRIOR" && AClauseType == sstHierarchicalQuery);
}

TTreeNode* TFSQLParserTree::GetFunctionNameBeforeParenthesis(const TTreeNode* ANode) const
{
    int depth = 0;
    TTreeNode* n = GetPrev(ANode);
    while (n) {
        const QString t = Token(n);
        if (t == u"(" && depth <= 0)
            break;
        if (t == u"(")
            --depth;
        else if (t == u")")
            ++depth;
        n = GetPrev(n);
    }
    return n ? GetPrevSignificantNode(n) : nullptr;
}

bool TFSQLParserTree::IsFunctionKeyword(const TTreeNode* AFunctionNode, const QString& AWord) const
{
    const QString u = Token(AFunctionNode).toUpper();
    auto in = [&](const QStringList& words) { return TextInArray(AWord, words); };
    if (u == u"MAKE_REF")
        return true;
    if (u == u"CHR")
        return in({"USING", "NCHAR_CS"});
    if (AnalyticFunctionNames().contains(u))
        return in({"PARTITION", "BY", "ORDER", "SIBLINGS", "ASC", "DESC", "IGNORE", "NULLS", "FIRST", "LAST", "ROWS",
                   "RANGE", "BETWEEN", "UNBOUNDED", "PRECEDING", "CURRENT", "ROW", "FOLLOWING", "AND"});
    if (u == u"KEEP")
        return in({"DENSE_RANK", "LAST", "ORDER", "BY", "DESC", "ASC", "NULLS", "FIRST"});
    if (u == u"CORR_S" || u == u"CORR_K")
        return in({"COEFFICIENT", "ONE_SIDED_SIG", "TWO_SIDED_SIG"});
    if (u == u"STATS_T_TEST_INDEP" || u == u"STATS_T_TEST_INDEPU" || u == u"STATS_T_TEST_ONE" ||
        u == u"STATS_T_TEST_PAIRED")
        return in({"STATISTIC", "DF", "ONE_SIDED_SIG", "TWO_SIDED_SIG"});
    if (u == u"SYS_EXTRACT_UTC")
        return in({"TIMESTAMP"});
    if (u == u"TRANSLATE")
        return in({"USING", "CHAR_CS", "NCHAR_CS"});
    if (u == u"SCN_TO_TIMESTAMP")
        return in({"ORA_ROWSCN"});
    if (u == u"CAST")
        return in({"AS", "DATE", "TIMESTAMP", "WITH", "LOCAL", "TIME", "ZONE", "TIMEZONE", "INTERVAL", "YEAR", "TO",
                   "MONTH", "VARCHAR2", "CHAR", "NUMBER", "RAW", "NCHAR", "NVARCHAR2", "BINARY_FLOAT",
                   "BINARY_DOUBLE"});
    if (u == u"EXTRACT")
        return in({"FROM", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "TIMEZONE_HOUR", "TIMEZONE_REGION",
                   "TIMEZONE_ABBR"});
    return false;
}

bool TFSQLParserTree::IsInPhrase(const TTreeNode* ANode, const QStringList& AWords) const
{
    const int f = IndexOfText(Token(ANode), AWords);
    if (f < 0)
        return false;
    const TTreeNode* n = ANode;
    for (int i = f - 1; i >= 0; --i) {
        n = GetPrevSignificantNode(n);
        if (!n || Token(n).toUpper() != AWords.at(i).toUpper())
            return false;
    }
    n = ANode;
    for (int i = f + 1; i < AWords.size(); ++i) {
        n = GetNextSignificantNode(n);
        if (!n || Token(n).toUpper() != AWords.at(i).toUpper())
            return false;
    }
    return true;
}

bool TFSQLParserTree::QualifierMatchesFrom(const TTreeNode* ANode, const TTreeNode* AFrom) const
{
    if (!AFrom)
        return false;
    const QString t = names_detail::delphiTrim(Token(ANode));
    if (!t.contains(u'.'))
        return true;
    const QString q = BeforeDot(t);
    for (TTree* r = AFrom->GetFirstChild(); r; r = r->GetNextSibling()) {
        if (Kind(r) != sstTableReference)
            continue;
        const TTreeNode* n = GetChildNode(r, {sstTableName});
        if (!n)
            continue;
        const TTreeNode* a = GetChildNode(r, {sstTableAlias});
        const QString table = AfterDot(Token(n));
        if (q.isEmpty())
            return true;
        if (a && q.compare(Token(a), Qt::CaseInsensitive) == 0)
            return true;
        if (!a && q.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TFSQLParserTree::NodeColumnExistsInFrom(const TTreeNode* ANode, const TTreeNode* AFrom,
                                             TSQLStructureType AClauseType) const
{
    const QString t = names_detail::delphiTrim(Token(ANode));
    return ColumnExistsInFrom(BeforeDot(t), AfterDot(t), AFrom, AClauseType);
}

bool TFSQLParserTree::ColumnExistsInFrom(const QString& AQualifier, const QString& AColumn, const TTreeNode* AFrom,
                                         TSQLStructureType AClauseType) const
{
    bool found = false;
    bool selected = false;
    QString owner, table;
    for (TTree* r = AFrom ? AFrom->GetFirstChild() : nullptr; r && !found; r = r->GetNextSibling()) {
        if (Kind(r) != sstTableReference && Kind(r) != sstJoin)
            continue;
        const TTreeNode* n = GetChildNode(r, {sstTableName});
        const TTreeNode* a = GetChildNode(r, {sstTableAlias});
        if (!n && !a)
            a = GetChildNode(r->GetFirstChild(), {sstTableAlias});
        if (n) {
            const QString name = Token(n);
            owner = BeforeDot(name);
            table = AfterDot(name);
            if (!AQualifier.isEmpty()) {
                const QString against = a ? Token(a) : table;
                if (AQualifier.compare(against, Qt::CaseInsensitive) == 0) {
                    selected = true;
                    break;
                }
                continue;
            }
            if (FCheckColumn)
                found = FCheckColumn(FOracleSession, AQualifier, AColumn, owner, table, FHostObjectOwner);
            continue;
        }
        if (!AQualifier.isEmpty() && !(a && AQualifier.compare(Token(a), Qt::CaseInsensitive) == 0))
            continue;
        const TTreeNode* q = GetChildNode(GetChildNode(r, {sstLBranch}), {sstSubquery});
        if (!q) {
            found = true;
        } else {
            const TTreeNode* list = GetChildNode(GetChildNode(q, {sstSelect}), {sstColumnList});
            for (TTree* k = list ? list->GetFirstChild() : nullptr; k && !found; k = k->GetNextSibling()) {
                if (Kind(k) != sstColumn)
                    continue;
                QString itemName, itemQualifier;
                TTreeNode* colName = GetChildNode(k, {sstColumnName});
                if (const TTreeNode* alias = GetChildNode(k, {sstColumnAlias})) {
                    itemName = Token(alias);
                } else if (colName) {
                    itemName = AfterDot(Token(colName));
                    itemQualifier = BeforeDot(Token(colName));
                }
                if (itemName.isEmpty())
                    continue;
                if (itemName.compare(AColumn, Qt::CaseInsensitive) == 0) {
                    found = true;
                } else if (itemName == u"*" && colName) {
                    if (const TTreeNode* inner = GetQueryFromClause(colName))
                        found = ColumnExistsInFrom(itemQualifier, AColumn, inner, AClauseType);
                }
            }
        }
        if (!AQualifier.isEmpty())
            return found;
    }
    if (selected)
        found = FCheckColumn && FCheckColumn(FOracleSession, AQualifier, AColumn, owner, table, FHostObjectOwner);
    return found;
}

bool TFSQLParserTree::IsSelectListAlias(const TTreeNode* ANode, TSQLStructureType AClauseType) const
{
    if (AClauseType != sstHaving && AClauseType != sstOrderBy && AClauseType != sstValues)
        return false;
    const QString t = names_detail::delphiTrim(Token(ANode));
    if (t.contains(u'.'))
        return false;
    const TTreeNode* s = Parent(ANode);
    while (s && Kind(s) != sstSubquery)
        s = Parent(s);
    if (s && AClauseType == sstValues)
        s = GetChildNode(s, {sstSubquery});
    const TTreeNode* list = GetChildNode(GetChildNode(s, {sstSelect}), {sstColumnList});
    for (TTree* k = list ? list->GetFirstChild() : nullptr; k; k = k->GetNextSibling()) {
        if (Kind(k) != sstColumn)
            continue;
        const TTreeNode* alias = GetChildNode(k, {sstColumnAlias});
        if (!alias)
            continue;
        const TTreeNode* before = GetPrevSignificantNode(alias);
        if (!(before && (Token(before).toUpper() == u"AS" || Kind(before) == sstColumnName)))
            continue;
        if (names_detail::delphiTrim(Token(alias)).compare(t, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TFSQLParserTree::RemoveUnknownIdentifiers(TCheckColumn ACheckColumn, TCheckFunction ACheckFunction,
                                               QObject* AOracleSession, const QString& AHostObjectOwner)
{
    FOracleSession = AOracleSession;
    FCheckColumn = std::move(ACheckColumn);
    FCheckFunction = std::move(ACheckFunction);
    FHostObjectOwner = AHostObjectOwner;
    FNewVarCount = 0;
    mLog.clear();
    bool result = false;

    TSQLStructureTypes checked;
    switch (FRootSQLStructureType) {
    case sstSelect: checked = {sstColumn, sstWhere, sstHierarchicalQuery, sstGroupBy, sstOrderBy}; break;
    case sstUpdate: checked = {sstInto, sstWhere, sstSet, sstReturning}; break;
    case sstDelete: checked = {sstInto, sstWhere, sstReturning}; break;
    case sstInsert: checked = {sstColumn, sstInto, sstWhere, sstReturning, sstValues, sstInsertCondition}; break;
    default: return false;
    }

    for (TTreeNode* x = FirstNode(); x; x = GetNext(x)) {
        if (IsFunctionCall(x) || IsKeywordNode(x))
            continue;
        TSQLStructureType c = GetEnclosingClauseType(x);
        // An ORDER BY item is a column-list item under the ORDER BY node: it is checked as
        // ORDER BY, so that a select-list alias there is known.
        if (c == sstColumn) {
            const TTreeNode* item = x;
            while (item && Kind(item) != sstColumn)
                item = Parent(item);
            const TTreeNode* list = Parent(item);
            if (list && Kind(list) == sstColumnList && Kind(Parent(list)) == sstOrderBy && Parent(list))
                c = sstOrderBy;
        }
        if (!checked.contains(c) || !IsIdentifierCandidate(Token(x), c) || IsAfterDot(x))
            continue;
        const TTreeNode* fn = GetFunctionNameBeforeParenthesis(x);
        const QString word = Token(x).toUpper();
        const QString fnWord = Token(fn).toUpper();
        if ((OneOfWords(word, {"N", "NQ", "Q"}) && GetNext(x) && ClassifyToken(Token(GetNext(x))) == sstString) ||
            (fn && IsFunctionKeyword(fn, Token(x))) || GetPrevSignificantWord(x) == u"AS" ||
            (OneOfWords(word, {"DATE", "TIMESTAMP", "INTERVAL", "ESCAPE"}) && GetNextSignificantNode(x) &&
             ClassifyToken(Token(GetNextSignificantNode(x))) == sstString) ||
            (fnWord == u"TYPE" && IsInPhrase(fn, {"IS", "OF", "TYPE"})) ||
            (fnWord == u"OF" && IsInPhrase(fn, {"IS", "OF"})) || IsInPhrase(x, {"AT", "TIME", "ZONE"}) ||
            IsInPhrase(x, {"TO", "SECOND"}) || IsInPhrase(x, {"IS", "A", "SET"}) || IsInPhrase(x, {"MEMBER", "OF"}) ||
            IsInPhrase(x, {"SUBMULTISET", "OF"}) || (fn && (fnWord == u"VALUE" || fnWord == u"REF")))
            continue;
        TTreeNode* f = GetQueryFromClause(x);
        if (Token(x).contains(u'.') && QualifierMatchesFrom(x, f) &&
            !IsIdentifierCandidate(GetField(Token(x), 2, u"."), sstUnknown))
            continue;
        bool known = IsSelectListAlias(x, c);
        while (!known && f) {
            known = NodeColumnExistsInFrom(x, f, c);
            if (!known)
                f = FromLikeOfEnclosingQuery(f);
        }
        if (!known) {
            Data(x)->SetToken(MakeBindVariableName(Token(x)));
            result = true;
        }
    }
    return result;
}

bool TFSQLParserTree::OneOfWords(const QString& AWord, const QStringList& AWords) { return AWords.contains(AWord); }

QString TFSQLParserTree::MakeBindVariableName(const QString& AText)
{
    QString text = AText;
    QString lead, trail;
    if (FRootSQLStructureType == sstPLSQL) {
        auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
        qsizetype b = 0, e = text.size();
        while (b < e && blank(text.at(b)))
            ++b;
        while (e > b && blank(text.at(e - 1)))
            --e;
        lead = text.left(b);
        trail = text.mid(e);
        text = text.mid(b, e - b);
    }
    text = names_detail::delphiTrim(text);
    if (text.size() > 1) {
        if (text.startsWith(u'"'))
            text[0] = u' ';
        if (text.endsWith(u'"'))
            text[text.size() - 1] = u' ';
        text = names_detail::delphiTrim(text);
    }
    QString name;
    name.reserve(text.size() + 1);
    for (QChar c : text) {
        const bool keep = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                          c == u'#' || c == u'$';
        name += keep ? c : QChar(u'_');
    }
    if (!name.isEmpty() && name.at(0) >= u'0' && name.at(0) <= u'9')
        name.prepend(u'_');
    if (name.isEmpty() || name.count(u'_') == name.size() || name.size() > 30) {
        ++FNewVarCount;
        name = (FRootSQLStructureType == sstPLSQL ? QStringLiteral("PARAMETER_") : QStringLiteral("VARIABLE_")) +
               QString::number(FNewVarCount);
    }
    return lead + u':' + name + trail;
}

QString TFSQLParserTree::ParsePLSQLSubroutineCall()
{
    const QString result = FSQL;
    QString out;
    FTok.resetRange();
    FTok.setLine(FSQL, 0);
    FRootSQLStructureType = sstPLSQL;
    FCurrentSQLStructureType = sstPLSQL;

    auto copySpacing = [&] {
        while (!FTok.eol() && IsSpacing(CurrentKind())) {
            out += FTok.token();
            FTok.next();
        }
    };
    static const TSQLStructureTypes nameStops{sstString, sstNumber, sstLogic,  sstOperation, sstComparison,
                                              sstLBranch, sstRBranch, sstEnd,   sstSpace,     sstLineBreak,
                                              sstComma,  sstValues};
    auto copyName = [&] {
        while (!FTok.eol() && !nameStops.contains(CurrentKind())) {
            out += FTok.token();
            FTok.next();
        }
    };
    auto blankOut = [&] { return names_detail::delphiTrim(out).isEmpty(); };

    copySpacing();
    if (FTok.eol() || FTok.kind() == TSqlLineTokenizer::tkDataType)
        return result;
    copyName();
    copySpacing();
    if (!blankOut() && CurrentKind() == sstComparison) {
        if (FTok.token() != u":")
            return result;
        FTok.next();
        if (FTok.token() != u"=")
            return result;
        FTok.next();
        out = MakeBindVariableName(out) + QStringLiteral(":=");
        copySpacing();
        if (FTok.token() == u"(")
            return result;
        copyName();
    }
    copySpacing();
    bool closed = false;
    if (!blankOut() && FTok.token() == u"(") {
        out += u'(';
        FTok.next();
        copySpacing();
        int depth = 0;
        QString arg;
        auto flush = [&] {
            if (!IsIdentifierCandidate(arg, sstUnknown))
                out += arg;
            else if (!arg.contains(u'('))
                out += MakeBindVariableName(arg);
            else
                out += QStringLiteral(":PARAMETER_") + QString::number(++FNewVarCount);
            arg.clear();
        };
        while (!FTok.eol() && CurrentKind() != sstEnd) {
            const TSQLStructureType k = CurrentKind();
            // A comma inside a nested call's parentheses belongs to that argument.
            if (k == sstComma && depth <= 0) {
                flush();
                out += QStringLiteral(", ");
            } else if (k == sstRBranch) {
                if (--depth < 0) {
                    flush();
                    out += u')';
                    FTok.next();
                    closed = true;
                    break;
                }
                arg += FTok.token();
            } else {
                arg += FTok.token();
            }
            if (k == sstLBranch)
                ++depth;
            FTok.next();
        }
    }
    if (!closed)
        return result;
    copySpacing();
    if (const TSQLStructureType k = CurrentKind(); k == sstOperation || k == sstComparison) {
        while (!FTok.eol() && CurrentKind() != sstEnd) {
            if (FTok.token() == u":")
                return result;
            out += IsIdentifierCandidate(FTok.token(), sstUnknown) ? MakeBindVariableName(FTok.token())
                                                                   : FTok.token();
            FTok.next();
        }
    }
    if (CurrentKind() == sstEnd && !FTok.eol()) {
        out += FTok.token();
        FTok.next();
    }
    copySpacing();
    return FTok.eol() ? out : result;
}

// ---------------------------------------------------------------------------
// Structure edits

bool TFSQLParserTree::RemarkSQLStructures(TSQLStructureType ASQLStructureType, TTreeNode* ARootNode, bool ARecursive)
{
    TTreeNode* r = ARootNode ? ARootNode : FirstNode();
    bool result = false;
    for (TTree* x = r ? r->GetFirstChild() : nullptr; x; x = x->GetNextSibling()) {
        if (Kind(x) == ASQLStructureType) {
            Data(x)->SetToken(QStringLiteral("/* ") + Token(x));
            TTreeNode* l = x;
            while (TTree* c = l->GetLastChild())
                l = c;
            while (GetPrev(l) && IsSpacing(Kind(l)))
                l = GetPrev(l);
            Data(l)->SetToken(Token(l) + QStringLiteral(" */"));
            result = true;
        } else if (ARecursive && RemarkSQLStructures(ASQLStructureType, x, true)) {
            result = true;
        }
    }
    return result;
}

namespace {

// K and the siblings after it up to the next item.
QList<TTree*> ItemWithTrail(TTree* AItem)
{
    QList<TTree*> r{AItem};
    for (TTree* s = AItem->GetNextSibling(); s && TFSQLParserTree::Kind(s) != sstColumn; s = s->GetNextSibling())
        r.append(s);
    return r;
}

} // namespace

void TFSQLParserTree::DropTrailingCommas(TTreeNode* AList)
{
    for (TTree* n = AList->GetLastChild(); n && Kind(n) != sstColumn;) {
        TTree* prev = n->GetPrevSibling();
        if (Kind(n) == sstComma)
            DeleteNode(n);
        n = prev;
    }
}

bool TFSQLParserTree::RemoveColumnFromTree(const TFieldIndex& AFieldIndex, const TFieldAlias& AFieldAlias)
{
    if (AFieldIndex.isEmpty() || AFieldAlias.isEmpty())
        return false;
    if (AFieldIndex.size() != AFieldAlias.size())
        throw std::runtime_error(PickLangText(QStringLiteral("Unexpected error./Неожидаемая ошибка./")).toStdString());
    QStringList removed(AFieldAlias.size());

    TTreeNode* list = nullptr;
    for (TTreeNode* n = FirstNode(); n && !list; n = GetNext(n))
        if (Kind(n) == sstColumnList)
            list = n;
    if (!list)
        return false;

    bool result = false;
    QList<TTree*> doomed;
    int number = 0;
    for (TTree* k = list->GetFirstChild(); k; k = k->GetNextSibling()) {
        if (Kind(k) != sstColumn)
            continue;
        const int p = int(AFieldIndex.indexOf(++number));
        if (p < 0)
            continue;
        result = true;
        TTree* name = nullptr;
        TTree::ForEach(k, [&](TTree* n) {
            if (Kind(n) == sstColumnName) {
                name = n;
                return true;
            }
            return false;
        }, true);
        removed[p] = Token(name);
        doomed += ItemWithTrail(k);
    }
    for (TTree* n : std::as_const(doomed))
        DeleteNode(n);
    // Removing the last items leaves the comma before them: the list must not end in one.
    if (!doomed.isEmpty())
        DropTrailingCommas(list);

    const bool anyItem = TTree::ForEach(list, [](TTree* n) { return Kind(n) == sstColumn; }, true);
    if (!anyItem) {
        TSQLNodeData* ld = Data(list);
        auto add = [&](const QString& token, TSQLStructureType kind, int from) {
            auto* node = new TTree(list);
            auto* d = new TSQLNodeData(node, token);
            node->SetData(d);
            d->SetSQLStructureType(kind);
            d->LinesFrom = ld->LinesFrom;
            d->LinesTo = ld->LinesFrom;
            d->SetPosFrom(from);
            d->SetPosTo(1);
        };
        add(QStringLiteral("1"), sstColumn, ld->PosFrom());
        add(QStringLiteral(" "), sstSpace, ld->PosFrom() + 1);
    }

    if (!result)
        return false;
    TTreeNode* order = GetChildNode(FirstNode(), {sstOrderBy});
    TTreeNode* orderList = nullptr;
    for (TTreeNode* n = order ? order->GetFirstChild() : nullptr; n && !orderList; n = GetNext(n))
        if (Kind(n) == sstColumnList)
            orderList = n;
    if (!order || !orderList)
        return result;

    int looked = 0;
    QList<TTree*> gone;
    for (TTree* k = orderList->GetFirstChild(); k; k = k->GetNextSibling()) {
        if (Kind(k) != sstColumn)
            continue;
        ++looked;
        bool refers = false;
        TTree::ForEach(k, [&](TTree* n) {
            if (Kind(n) == sstComma)
                return true;
            const QString t = Token(n);
            if (Kind(n) == sstUnknown && !t.isEmpty() && (AFieldAlias.contains(t) || removed.contains(t)))
                refers = true;
            if (Kind(n) == sstNumber)
                for (int i : AFieldIndex)
                    if (t == QString::number(i))
                        refers = true;
            return refers;
        }, true);
        if (refers)
            gone.append(k);
    }
    const int deleted = int(gone.size());
    for (TTree* k : std::as_const(gone))
        for (TTree* n : ItemWithTrail(k))
            DeleteNode(n);
    if (deleted > 0 && deleted == looked) {
        DeleteNode(order);
    } else if (deleted > 0) {
        DropTrailingCommas(orderList);
    }
    return result;
}

} // namespace tw
