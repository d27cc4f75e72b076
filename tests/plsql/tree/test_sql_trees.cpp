// Trees of SQL statements, object types and triggers as the grammar builds them.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/TokenCodes.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/generated/Nodes.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tw;

namespace {
template <class T>
T* findFirst(TSTNode* n)
{
    if (!n)
        return nullptr;
    if (auto* t = dynamic_cast<T*>(n))
        return t;
    if (n->ChildNodes())
        for (TSTNode* c : *n->ChildNodes())
            if (T* t = findFirst<T>(c))
                return t;
    return nullptr;
}

class SqlTrees : public ::testing::Test {
protected:
    Tcompilation* parse(const char* text, int errors = 0)
    {
        TTreeParse r = ParseScriptTree(analyser, QString::fromUtf8(text), false);
        root.reset(r.root);
        EXPECT_EQ(r.result, 0) << text;
        EXPECT_EQ(analyser.SQLParser()->yyErrorList->count(), errors) << text;
        return r.root;
    }
    Tquery_expr* query(const char* text)
    {
        Tcompilation* c = parse(text);
        Tcomp_unit* cu = c && c->fcomp_units ? c->fcomp_units->ItemAt(0) : nullptr;
        return cu && cu->fsql_statement ? cu->fsql_statement->fquery_expr : nullptr;
    }
    const TErrorDescr* error(int i) { return analyser.SQLParser()->yyErrorList->Entry(i); }

    twtreetest::TestAnalyser analyser;
    std::unique_ptr<Tcompilation> root;
};
} // namespace

TEST_F(SqlTrees, WithStatementInABlockNeedsItsInto)
{
    parse("BEGIN WITH w AS (SELECT 1 x FROM dual) SELECT x FROM w; END;", 1);
    ASSERT_NE(error(0), nullptr);
    EXPECT_EQ(error(0)->ErrMsg(), QString());
    EXPECT_EQ(error(0)->ActualToken(), QStringLiteral("End of statement"));
    EXPECT_EQ(error(0)->ExpectingTokens(), QStringLiteral("An INTO clause is expected in the statement"));
    EXPECT_EQ(analyser.SQLParser()->yynerrs, 0);   // reported, not counted
    EXPECT_NE(findFirst<Tselect_statement>(root.get()), nullptr);   // the statement stays in the tree

    struct Case {
        const char* text;
        const char* expecting;   // nullptr: no report
    } cases[] = {
        {"WITH w AS (SELECT 1 x FROM dual) SELECT x FROM w;", nullptr},   // a query at the script start
        {"BEGIN WITH w AS (SELECT 1 x INTO v FROM dual) SELECT x FROM w; END;", nullptr},
        {"BEGIN WITH w AS (SELECT 1 x INTO v FROM dual) SELECT x BULK COLLECT INTO t FROM w; END;",
         "Only one INTO clause is allowed in the statement"},
        {"BEGIN WITH w AS (SELECT 1 x INTO v FROM dual) SELECT x INTO y FROM w; END;", nullptr},
        {"BEGIN WITH w AS (SELECT 1 x INTO v FROM dual UNION SELECT 2 INTO u FROM dual) SELECT x FROM w; END;",
         "Only one INTO clause is allowed in the statement"},
        // one pair of parentheses deeper than the sides of the set operator is not searched
        {"BEGIN WITH w AS ((SELECT 1 x INTO v FROM dual) UNION SELECT 2 FROM dual) SELECT x FROM w; END;",
         "An INTO clause is expected in the statement"},
    };
    for (const Case& c : cases) {
        parse(c.text, c.expecting ? 1 : 0);
        if (c.expecting && error(0))
            EXPECT_EQ(error(0)->ExpectingTokens(), QString::fromUtf8(c.expecting)) << c.text;
    }
    // A parse that only checks the syntax runs no INTO check.
    TTreeParse r = ParseScriptTree(analyser, QStringLiteral("BEGIN WITH w AS (SELECT 1 x FROM dual) SELECT x FROM w; END;"), true);
    EXPECT_EQ(r.root, nullptr);
    EXPECT_EQ(analyser.SQLParser()->yyErrorList->count(), 0);
}

TEST_F(SqlTrees, BulkCollectLandsInTheQueryNotInAnAlias)
{
    Tquery_expr* q = query("SELECT a BULK COLLECT INTO t FROM x;");
    ASSERT_TRUE(q && q->fquery_spec);
    Tquery_spec* spec = q->fquery_spec;
    EXPECT_EQ(spec->f_RW_BULK, KW_BULK);
    EXPECT_EQ(spec->f_RW_COLLECT, KW_COLLECT);
    ASSERT_NE(spec->f_into_list, nullptr);
    Tselect_item* item = findFirst<Tselect_item>(spec->fselection);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ft_alias, nullptr);
    EXPECT_EQ(item->f_RW_AS, 0);

    q = query("SELECT a bulk FROM x;");   // BULK alone is the alias
    ASSERT_TRUE(q && q->fquery_spec);
    EXPECT_EQ(q->fquery_spec->f_RW_BULK, 0);
    item = findFirst<Tselect_item>(q->fquery_spec->fselection);
    ASSERT_TRUE(item && item->ft_alias);
}

TEST_F(SqlTrees, SetOperatorsNestToTheRight)
{
    Tquery_expr* q = query("SELECT a FROM t UNION SELECT b FROM u INTERSECT SELECT c FROM v;");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->f_RW_UNION, KW_UNION);
    ASSERT_TRUE(q->fquery_expr1 && q->fquery_expr2);
    EXPECT_NE(q->fquery_expr1->fquery_spec, nullptr);
    EXPECT_EQ(q->fquery_expr2->f_RW_INTERSECT, KW_INTERSECT);
    ASSERT_TRUE(q->fquery_expr2->fquery_expr1 && q->fquery_expr2->fquery_expr2);
    EXPECT_NE(q->fquery_expr2->fquery_expr1->fquery_spec, nullptr);
    EXPECT_NE(q->fquery_expr2->fquery_expr2->fquery_spec, nullptr);
    // children in the order of the node table
    ASSERT_EQ(q->ChildCount(), 2);
    EXPECT_EQ(q->ChildNodes()->at(0), q->fquery_expr1);
}

TEST_F(SqlTrees, HierarchicalAndGroupingClausesKeepTheirWrittenPlaces)
{
    query("SELECT a FROM t GROUP BY x CONNECT BY PRIOR a = b START WITH c = 1 HAVING d > 1;");
    auto* s = findFirst<Tstart_connect_group_by>(root.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fstart_with_pos, 3);
    EXPECT_EQ(s->fconnect_by_pos, 2);
    EXPECT_EQ(s->fgroup_by_pos, 1);
    EXPECT_EQ(s->fhaving_pos, 4);
    EXPECT_TRUE(s->fstart_with && s->fconnect_by && s->fgroup_by && s->fhaving);
}

TEST_F(SqlTrees, InListsAndQuantifiedComparisons)
{
    query("SELECT a FROM t WHERE x IN (1, 2);");
    auto* in = findFirst<Tin>(root.get());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->rule_No, 3);
    query("SELECT a FROM t WHERE (x, y) NOT IN (SELECT 1, 2 FROM dual);");
    in = findFirst<Tin>(root.get());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->rule_No, 9);
    EXPECT_EQ(in->f_RW_NOT, KW_NOT);

    query("SELECT a FROM t WHERE x = ANY (1, 2);");
    auto* any = findFirst<Tall_any_some_cond>(root.get());
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->f_type, 294);
    EXPECT_EQ(any->f_lit0, QStringLiteral("("));
}

TEST_F(SqlTrees, JoinWordsAfterATableAreTheJoinType)
{
    struct Case {
        const char* text;
        int full, outer, right, inner = 0;
    };
    const Case cases[] = {
        {"SELECT a FROM t INNER JOIN u ON c = d;", 0, 0, 0, KW_INNER},
        {"SELECT a FROM t FULL JOIN u ON c = d;", KW_FULL, 0, 0},
        {"SELECT a FROM t FULL OUTER JOIN u ON c = d;", KW_FULL, KW_OUTER, 0},
        {"SELECT a FROM t RIGHT OUTER JOIN u USING (c);", 0, KW_OUTER, KW_RIGHT},
    };
    for (const Case& c : cases) {
        query(c.text);
        auto* join = findFirst<Tjoined_table>(root.get());
        ASSERT_TRUE(join && join->fsel_table_range1 && join->fjoint_type) << c.text;
        const Tt_alias* alias = join->fsel_table_range1->ft_alias;
        EXPECT_TRUE(!alias || alias->f__ALIAS_IDENT.isEmpty()) << c.text;
        EXPECT_EQ(join->fjoint_type->f_RW_FULL, c.full) << c.text;
        EXPECT_EQ(join->fjoint_type->f_RW_OUTER, c.outer) << c.text;
        EXPECT_EQ(join->fjoint_type->f_RW_RIGHT, c.right) << c.text;
        EXPECT_EQ(join->fjoint_type->f_RW_INNER, c.inner) << c.text;
        ASSERT_NE(join->fjoin_cond, nullptr) << c.text;
    }
}

TEST_F(SqlTrees, MaxvalueClosesAVersionsRange)
{
    query("SELECT * FROM t VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE v;");
    auto* tail = findFirst<Tflashback_AND_tail>(root.get());
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->f_RW_AND, KW_AND);
    EXPECT_EQ(tail->f_RW_MAXVALUE, KW_MAXVALUE);
    EXPECT_EQ(tail->fexpr, nullptr);
    query("SELECT * FROM t VERSIONS BETWEEN SCN 1 AND maxvalue_scn;");
    tail = findFirst<Tflashback_AND_tail>(root.get());
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->f_RW_MAXVALUE, 0);
    EXPECT_NE(tail->fexpr, nullptr);
}

TEST_F(SqlTrees, AnalyticFunctionsTellWhereIgnoreNullsStood)
{
    query("SELECT LAG(x IGNORE NULLS, 1, 0) OVER (ORDER BY y) FROM t;");
    auto* tail = findFirst<Tanalytic_func_tail>(root.get());
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->f_rule_no, 2);
    query("SELECT LAG(x, 1, 0) IGNORE NULLS OVER (ORDER BY y) FROM t;");
    tail = findFirst<Tanalytic_func_tail>(root.get());
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->f_rule_no, 1);

    TTreeParse r = ParseScriptTree(analyser, QStringLiteral("SELECT COUNT(DISTINCT a, b) FROM t;"), false);
    root.reset(r.root);
    ASSERT_GE(analyser.SQLParser()->yyErrorList->count(), 1);
    EXPECT_EQ(error(0)->ErrMsg(), QStringLiteral("syntax error"));
}

TEST_F(SqlTrees, IncompleteTypeIsOnlyItsHead)
{
    Tcompilation* c = parse("CREATE TYPE t;");
    Tcreate_type* t = findFirst<Tcreate_type>(c);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->fcreate_incomplete_type, nullptr);
    EXPECT_EQ(t->fcreate_object_type, nullptr);
    EXPECT_EQ(t->fcreate_varray_type, nullptr);
    EXPECT_EQ(t->fcreate_nested_table_type, nullptr);
    EXPECT_EQ(t->fcreate_incomplete_type->f_RW_TYPE, KW_TYPE);
}

TEST_F(SqlTrees, CompoundTriggerSectionsAreOwnedByTheirTrigger)
{
    const char* text = "CREATE OR REPLACE TRIGGER trg FOR INSERT ON tab COMPOUND TRIGGER\n"
                       "  BEFORE STATEMENT IS BEGIN NULL; END BEFORE STATEMENT;\n"
                       "  AFTER EACH ROW IS BEGIN NULL; END AFTER EACH ROW;\n"
                       "END trg;\n";
    Tcompilation* c = parse(text);
    auto* trigger = findFirst<Tcreate_trigger>(c);
    ASSERT_TRUE(trigger && trigger->fcompound_dml_trigger);
    Tcompound_dml_trigger* dml = trigger->fcompound_dml_trigger;
    EXPECT_TRUE(dml->FOwnsChildObjects);
    ASSERT_TRUE(dml->Fcompound_trigger_block && dml->Fcompound_trigger_block->Ftrigger_timing_point_section_list);
    Ttrigger_timing_point_section_list* sections = dml->Fcompound_trigger_block->Ftrigger_timing_point_section_list;
    ASSERT_EQ(sections->ChildCount(), 2);
    auto* second = dynamic_cast<Ttrigger_timing_point_section*>(sections->ChildNodes()->at(1));
    ASSERT_TRUE(second && second->Ftrigger_timing_point);
    EXPECT_EQ(second->Ftrigger_timing_point->AsString(), QStringLiteral("AFTER EACH ROW"));
    EXPECT_EQ(second->Fend_label->FParent, second);

    // A syntax-only parse still makes the constructed nodes, and frees them.
    TTreeParse r = ParseScriptTree(analyser, QString::fromUtf8(text), true);
    EXPECT_EQ(r.root, nullptr);
    EXPECT_GT(r.freedNodes, 0);
}

TEST_F(SqlTrees, CaseStatementMarksItsHeader)
{
    parse("BEGIN CASE x WHEN 1 THEN NULL; END CASE; y := CASE x WHEN 1 THEN 2 END; END;");
    auto* statement = findFirst<Tcase_statement>(root.get());
    ASSERT_TRUE(statement && statement->fcase_hdr);
    EXPECT_TRUE(statement->fcase_hdr->isStatement);
    auto* expr = findFirst<Tcase_expr>(findFirst<Tassignment_statement>(root.get()));
    ASSERT_NE(expr, nullptr);
    auto* hdr = findFirst<Tcase_hdr>(expr);
    ASSERT_NE(hdr, nullptr);
    EXPECT_FALSE(hdr->isStatement);
}

TEST(SqlNodeElements, TagsThatDifferFromTheClassName)
{
    const std::pair<std::unique_ptr<TSTNode>, const char*> cases[] = {
        {std::make_unique<Tjoined_table>(), "join_clause"},
        {std::make_unique<Tt_alias>(), "alias"},
        {std::make_unique<Tselect_statement_2>(), "select_statement"},
        {std::make_unique<TXML_table_column_s>(), "XML_table_column_list"},
        {std::make_unique<Tquery_spec>(), "subquery"},
        {std::make_unique<Tfunc_aggr_tail>(), "aggregate"},
        {std::make_unique<Ttable_name>(), "table_name"},   // the base rule
    };
    for (const auto& [node, tag] : cases)
        EXPECT_EQ(node->XMLGetElementTagName(), QString::fromLatin1(tag)) << node->ClassName();
}
