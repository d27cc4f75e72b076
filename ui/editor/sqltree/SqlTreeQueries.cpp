// Questions over a built statement tree: the node at an offset and the
// tables and inline-view columns in scope there.
#include "ui/editor/sqltree/SqlParserTree.h"

#include "common/TextFields.h"

namespace tw {

namespace {

const QString Tab = QStringLiteral("\t");
const QString CrLf = QStringLiteral("\r\n");

bool InExceptList(const QString& AEntry, const QString& AExceptFrom)
{
    const QString e = AEntry.trimmed();
    const int n = GetFieldCount(AExceptFrom, u",");
    for (int i = 1; i <= n; ++i) {
        const QString item = GetNonEmptyField(i, AExceptFrom, u",").trimmed();
        if (!item.isEmpty() && item.compare(e, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void Append(QString& AResult, const QString& AEntry)
{
    if (!AResult.isEmpty())
        AResult += QStringLiteral(", ");
    AResult += AEntry;
}

bool Insignificant(TSQLStructureType k) { return k == sstSpace || k == sstLineBreak || k == sstComment; }

} // namespace

TTreeNode* TFSQLParserTree::FindNodeByCharPosition(int ACharPosition) const
{
    TTreeNode* prev = nullptr;
    for (TTreeNode* n = FirstNode(); n; n = GetNext(n)) {
        if (Data(n)->PosFrom() > ACharPosition)
            return prev;
        prev = n;
    }
    return GetPrev(prev);
}

TTreeNode* TFSQLParserTree::GetChildNode(const TTreeNode* ANode, const TSQLStructureTypes& ATypes)
{
    if (!ANode)
        return nullptr;
    for (TTree* c = ANode->GetFirstChild(); c; c = c->GetNextSibling())
        if (ATypes.contains(Kind(c)))
            return c;
    return nullptr;
}

TSQLStructureType TFSQLParserTree::GetEnclosingClauseType(const TTreeNode* ANode) const
{
    for (const TTreeNode* n = ANode; n; n = Parent(n))
        if (ClauseStructureTypes().contains(Kind(n)))
            return Kind(n);
    return sstEnd;
}

TTreeNode* TFSQLParserTree::FindSiblingOfTypes(const TTreeNode* ANode, const TSQLStructureTypes& ATypes) const
{
    TTreeNode* p = Parent(ANode);
    if (!p)
        return nullptr;
    for (TTree* c = p->GetFirstChild(); c; c = c->GetNextSibling())
        if (c != ANode && ATypes.contains(Kind(c)))
            return c;
    return nullptr;
}

TTreeNode* TFSQLParserTree::GetNextSignificantNode(const TTreeNode* ANode) const
{
    TTreeNode* n = GetNext(ANode);
    while (n && Insignificant(Kind(n)))
        n = GetNext(n);
    return n;
}

TTreeNode* TFSQLParserTree::GetPrevSignificantNode(const TTreeNode* ANode) const
{
    TTreeNode* n = GetPrev(ANode);
    while (n && Insignificant(Kind(n)))
        n = GetPrev(n);
    return n;
}

QString TFSQLParserTree::GetPrevSignificantWord(const TTreeNode* ANode) const
{
    return Token(GetPrevSignificantNode(ANode)).toUpper();
}

bool TFSQLParserTree::IsAfterDot(const TTreeNode* ANode) const
{
    const TTreeNode* p = GetPrevSignificantNode(ANode);
    return p && Token(p) == u".";
}

TTreeNode* TFSQLParserTree::GetQueryFromClause(TTreeNode* ANode) const
{
    const TSQLStructureType enclosing = GetEnclosingClauseType(ANode);
    if (enclosing == sstValues || enclosing == sstInsertCondition)
        return GetChildNode(GetChildNode(FirstNode(), {sstSubquery}), {sstFrom});
    for (TTreeNode* n = ANode; n; n = Parent(n))
        if (Kind(n) == sstSubquery)
            return GetChildNode(n, SQLStructuresInterpretedAsFrom());
    return nullptr;
}

TTreeNode* TFSQLParserTree::FromLikeOfEnclosingQuery(TTreeNode* AFrom) const
{
    const TSQLStructureTypes fromLike = SQLStructuresInterpretedAsFrom();
    TTreeNode* f = Parent(AFrom);
    while (f && !FindSiblingOfTypes(f, fromLike))
        f = Parent(f);
    return f ? FindSiblingOfTypes(f, fromLike) : nullptr;
}

QString TFSQLParserTree::GetFromClauseForNode(TTreeNode* ARootNode, const QString& AExceptFrom,
                                              QString& ANestedColumns) const
{
    QString result;
    ANestedColumns.clear();
    QString starQualifiers;
    for (TTreeNode* f = GetQueryFromClause(ARootNode); f; f = FromLikeOfEnclosingQuery(f)) {
        for (TTree* c = f->GetFirstChild(); c; c = c->GetNextSibling()) {
            if (Kind(c) != sstTableReference && Kind(c) != sstJoin)
                continue;
            const TTreeNode* n = GetChildNode(c, {sstTableName});
            const TTreeNode* a = GetChildNode(c, {sstTableAlias});
            if (n) {
                QString e = Token(n);
                if (a)
                    e += u' ' + Token(a);
                if (!InExceptList(e, AExceptFrom))
                    Append(result, e);
                continue;
            }
            // An inline view: its select list gives columns, its FROM the tables behind it.
            const QString view = Token(a);
            const TTreeNode* q = GetChildNode(GetChildNode(c, {sstLBranch}), {sstSubquery});
            if (!q)
                continue;
            if (!view.isEmpty()) {
                const TTreeNode* list = GetChildNode(GetChildNode(q, {sstSelect}), {sstColumnList});
                for (TTree* k = list ? list->GetFirstChild() : nullptr; k; k = k->GetNextSibling()) {
                    if (Kind(k) != sstColumn)
                        continue;
                    if (const TTreeNode* alias = GetChildNode(k, {sstColumnAlias})) {
                        ANestedColumns += view + Tab + Token(alias) + Tab + CrLf;
                        continue;
                    }
                    const TTreeNode* name = GetChildNode(k, {sstColumnName});
                    QString t = Token(name);
                    if (!name || t.isEmpty() || t.at(0).isDigit() || t.startsWith(u':'))
                        continue;
                    QString qualifier = QStringLiteral("*");
                    if (const qsizetype dot = t.indexOf(u'.'); dot >= 0) {
                        qualifier = t.left(dot).trimmed();
                        t = t.mid(dot + 1);
                    }
                    if (t != u"*")
                        ANestedColumns += view + Tab + t + Tab + CrLf;
                    else
                        starQualifiers += u' ' + qualifier + u' ';
                }
            }
            const TTreeNode* qfrom = GetChildNode(q, {sstFrom});
            for (TTree* r = qfrom ? qfrom->GetFirstChild() : nullptr; r; r = r->GetNextSibling()) {
                if (Kind(r) != sstTableReference)
                    continue;
                const TTreeNode* rn = GetChildNode(r, {sstTableName});
                const TTreeNode* ra = GetChildNode(r, {sstTableAlias});
                if (!rn)
                    continue;
                QString e = Token(rn);
                if (ra)
                    e += u' ' + Token(ra);
                if (InExceptList(e, AExceptFrom))
                    continue;
                Append(result, e);
                if ((ra && PosWholeWord(Token(ra), starQualifiers) > 0) || starQualifiers.contains(u'*'))
                    Append(result, Token(rn) + u' ' + view);
            }
        }
    }
    return result;
}

} // namespace tw
