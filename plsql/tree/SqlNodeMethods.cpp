// The small query operations of the SQL, object-type and trigger node classes.
#include "plsql/format/TokenCase.h"
#include "plsql/lexer/TokenCodes.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

namespace {
// A keyword in the keyword case of the options profile.
QString keywordText(const char* AKeyword)
{
    return ApplyKeywordCase(QString::fromLatin1(AKeyword));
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

QString Tfunc_aggr_tail::XMLGetElementTagName() const
{
    return f_RW_PIPELINED ? QStringLiteral("pipelined") : QStringLiteral("aggregate");
}

// --- SELECT statement

namespace {
int intoListsOf(const Tquery_expr* q)
{
    return q && q->fquery_spec && q->fquery_spec->f_into_list ? 1 : 0;
}
} // namespace

int Tselect_statement::IntoCount() const
{
    int count = finto_list ? 1 : 0;
    if (!fwith_clause || !fwith_clause->ffactoring_clause_list)
        return count;
    // The top of each factoring clause and the two sides of its set operator only.
    for (TSTNode* n = fwith_clause->ffactoring_clause_list->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* item = node_cast<Tfactoring_clause_item>(n);
        if (!item || !item->fquery_expr)
            continue;
        count += intoListsOf(item->fquery_expr) + intoListsOf(item->fquery_expr->fquery_expr1)
               + intoListsOf(item->fquery_expr->fquery_expr2);
    }
    return count;
}

// --- pseudo comments

TPseudocodeTag Tpseudo_comment::GetTag()
{
    SC_MarkThis();
    f_WITHOUT_TAG.clear();
    auto trimmed = [](const QString& t) {
        qsizetype b = 0, e = t.size();
        while (b < e && t[b].unicode() <= 32)
            ++b;
        while (e > b && t[e - 1].unicode() <= 32)
            --e;
        return t.mid(b, e - b);
    };
    QString text = trimmed(f_SPEC_COMMENT);
    if (text.startsWith(QStringLiteral("--##")))
        text = trimmed(text.mid(4));
    if (text.startsWith(u'@')) {
        const qsizetype space = text.indexOf(u' ');
        if (space >= 0) {
            QString word = text.mid(1, space - 1);
            for (QChar& c : word)
                c = c.toLower();
            text = trimmed(text.mid(space + 1));
            if (word == QStringLiteral("inline"))
                SC_Flag = sfInline;
            else if (word == QStringLiteral("true"))
                SC_Flag = sfTrue;
            else if (word == QStringLiteral("false"))
                SC_Flag = sfFalse;
            else
                SC_Flag = sfNone;
        }
    }
    f_WITHOUT_TAG = text;
    return SC_Flag;
}

// --- nodes that the grammar's actions construct: their child-node list owns the children

namespace {
template <class T>
T* ownChild(TSTNode* owner, T* child)
{
    if (child) {
        owner->AddChildNode(child);
        child->FAdopted = true;
    }
    return child;
}
} // namespace

Tplsql_declarations_list::Tplsql_declarations_list(TOracle7Parser* AParser) : TNonTerminalNode(AParser)
{
    FOwnsChildObjects = true;
}

Tcompound_dml_trigger::Tcompound_dml_trigger(Tdml_event_clause* p_dml_event_clause,
                                             Ttrigger_when_condition* p_trigger_when_condition,
                                             Tcompound_trigger_block* p_compound_trigger_block)
{
    FOwnsChildObjects = true;
    Fdml_event_clause = ownChild(this, p_dml_event_clause);
    Ftrigger_when_condition = ownChild(this, p_trigger_when_condition);
    Fcompound_trigger_block = ownChild(this, p_compound_trigger_block);
}

Tcompound_trigger_block::Tcompound_trigger_block(Tdecl_part* p_decl_part,
                                                 Ttrigger_timing_point_section_list* p_trigger_timing_point_section_list,
                                                 Tid_opt* p_id_opt)
{
    FOwnsChildObjects = true;
    Fdecl_part = ownChild(this, p_decl_part);
    Ftrigger_timing_point_section_list = ownChild(this, p_trigger_timing_point_section_list);
    Fid_opt = ownChild(this, p_id_opt);
}

Ttrigger_timing_point_section_list::Ttrigger_timing_point_section_list(
    Ttrigger_timing_point_section* p_trigger_timing_point_section)
{
    FOwnsChildObjects = true;
    ownChild(this, p_trigger_timing_point_section);
}

Ttrigger_timing_point_section::Ttrigger_timing_point_section(Ttrigger_timing_point* p_trigger_timing_point,
                                                             Tblock_body* p_block_body,
                                                             Ttrigger_timing_point* p_end_label)
{
    FOwnsChildObjects = true;
    Ftrigger_timing_point = ownChild(this, p_trigger_timing_point);
    Fblock_body = ownChild(this, p_block_body);
    Fend_label = ownChild(this, p_end_label);
}

Ttrigger_timing_point::Ttrigger_timing_point(int32_t AWhen, int32_t AOfWhat) : FWhen(AWhen), FOfWhat(AOfWhat) {}

QString Ttrigger_timing_point::AsString()
{
    if (!FCache.isEmpty())
        return FCache;
    QString text;
    if (FWhen == KW_BEFORE)
        text = keywordText("BEFORE");
    else if (FWhen == KW_AFTER)
        text = keywordText("AFTER");
    else if (FWhen == KW_INSTEAD)
        text = keywordText("INSTEAD") + u' ' + keywordText("OF");
    // Both the ROW and the EACH code stand for a row-level timing point.
    if (FOfWhat == KW_STATEMENT)
        text += u' ' + keywordText("STATEMENT");
    else if (FOfWhat == KW_EACH || FOfWhat == KW_ROW)
        text += u' ' + keywordText("EACH") + u' ' + keywordText("ROW");
    FCache = text;
    return FCache;
}

} // namespace tw
