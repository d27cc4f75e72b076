// The small query operations of the SQL, object-type and trigger node classes.
#include "plsql/tree/generated/Nodes.h"

namespace tw {

namespace {
// A keyword of a uniqueness text. Both texts of a comparison are made the same way, so the
// case only shows in the message.
QString keywordText(const char* AKeyword)
{
    return QString::fromLatin1(AKeyword);
}

template <class List, class Item>
bool containsClause(const List* AList, const Item* AClause)
{
    if (!AClause)
        return false;
    const QString text = AClause->GetListUniquenessString();
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n))
        if (auto* item = dynamic_cast<Item*>(n); item && item->GetListUniquenessString() == text)
            return true;
    return false;
}
} // namespace

// --- clauses after a subprogram heading

QString Tproc_spec_tail1::GetListUniquenessString() const
{
    if (f_RW_DETERMINISTIC)
        return keywordText("DETERMINISTIC");
    if (f_RW_PARALLEL_ENABLE)
        return QStringLiteral("parallel_enable_clause");
    if (finvoker_rights_clause)
        return finvoker_rights_clause->XMLGetElementTagName();
    if (faccessible_by_clause)
        return faccessible_by_clause->XMLGetElementTagName();
    return {};
}

bool Tproc_spec_tail_s1::ContainsClause(Tproc_spec_tail1* AClause) const
{
    return containsClause(this, AClause);
}

QString Tfunc_spec_aux::GetListUniquenessString() const
{
    if (f_RW_DETERMINISTIC)
        return keywordText("DETERMINISTIC");
    if (f_RW_PRAGMA)
        return keywordText("PRAGMA") + u' ' + keywordText("AUTONOMOUS_TRANSACTION");
    if (finvoker_rights_clause)
        return finvoker_rights_clause->XMLGetElementTagName();
    if (fparallel_enable_clause)
        return fparallel_enable_clause->XMLGetElementTagName();
    if (fresult_cache_clause)
        return fresult_cache_clause->XMLGetElementTagName();
    if (faccessible_by_clause)
        return faccessible_by_clause->XMLGetElementTagName();
    return {};
}

bool Tfunc_spec_aux_s1::ContainsClause(Tfunc_spec_aux* AClause) const
{
    return containsClause(this, AClause);
}

} // namespace tw
