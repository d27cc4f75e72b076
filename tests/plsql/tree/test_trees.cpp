// Trees that the grammar builds through the factories.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/TreeTestSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include <memory>

using namespace tw;

namespace {
class Trees : public ::testing::Test {
protected:
    Tcompilation* parse(const char* text)
    {
        TTreeParse r = ParseScriptTree(analyser, QString::fromUtf8(text), false);
        root.reset(r.root);
        EXPECT_EQ(r.result, 0) << text;
        EXPECT_EQ(analyser.SQLParser()->yyErrorList->count(), 0) << text;
        return r.root;
    }
    Tunit* firstUnit(const char* text)
    {
        Tcompilation* c = parse(text);
        if (!c || !c->fcomp_units || !c->fcomp_units->ItemAt(0))
            return nullptr;
        return c->fcomp_units->ItemAt(0)->funit;
    }
    Tstatements* blockStatements(const char* text)
    {
        Tunit* u = firstUnit(text);
        if (!u || !u->fblock_statement || !u->fblock_statement->fblock_body
            || !u->fblock_statement->fblock_body->fhandled_stmt_s)
            return nullptr;
        return u->fblock_statement->fblock_body->fhandled_stmt_s->fstatements;
    }
    Texpression* assignedExpression(const char* text)
    {
        Tstatements* s = blockStatements(text);
        Tstatement* st = s ? s->ItemAt(0) : nullptr;
        if (!st || !st->fsimple_statement || !st->fsimple_statement->fassignment_statement)
            return nullptr;
        return st->fsimple_statement->fassignment_statement->fexpression;
    }
    twtreetest::TestAnalyser analyser;
    std::unique_ptr<Tcompilation> root;
};
} // namespace

TEST_F(Trees, AssignmentInABlock)
{
    Tcompilation* c = parse("BEGIN x := 1; END;");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FAnalyser, &analyser);
    Tcomp_unit* cu = c->fcomp_units->ItemAt(0);
    ASSERT_NE(cu, nullptr);
    ASSERT_NE(cu->fsql_term, nullptr);
    Tblock_statement* block = cu->funit->fblock_statement;
    ASSERT_NE(block, nullptr);
    Tstatement* st = block->fblock_body->fhandled_stmt_s->fstatements->ItemAt(0);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->f_rule_no, 1);
    Tassignment_statement* a = st->fsimple_statement->fassignment_statement;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->f_lit0, QStringLiteral(";"));
    const QStringList outline = TreeOutline(c);
    QStringList classes;
    for (const QString& l : outline)
        classes.append(l.trimmed().section(u' ', 0, 0));
    const QStringList chain{"Tcompilation", "Tcomp_units", "Tcomp_unit", "Tunit", "Tblock_statement",
                            "Tblock_body", "Thandled_stmt_s", "Tstatements", "Tstatement", "Tsimple_statement",
                            "Tassignment_statement"};
    int at = 0;
    for (const QString& cls : classes)
        if (at < chain.size() && cls == chain[at])
            ++at;
    EXPECT_EQ(at, chain.size()) << outline.join(u'\n').toStdString();
    EXPECT_TRUE(outline.contains(QStringLiteral("                Tstatement f_rule_no=1")))
        << outline.join(u'\n').toStdString();
}

TEST_F(Trees, AddingNestsToTheRightLogicalToTheLeft)
{
    Texpression* e = assignedExpression("BEGIN x := a - b - c; END;");
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->frelation, nullptr);
    Tsimple_expression* se = e->frelation->fsimple_expression1;
    ASSERT_NE(se, nullptr);
    ASSERT_NE(se->fadding, nullptr);
    EXPECT_EQ(se->fadding->f_lit0, QStringLiteral("-"));
    ASSERT_NE(se->fsimple_expression2, nullptr);
    EXPECT_NE(se->fsimple_expression2->fadding, nullptr);  // b - c
    ASSERT_NE(se->fsimple_expression, nullptr);
    EXPECT_EQ(se->fsimple_expression->fadding, nullptr);   // a

    e = assignedExpression("BEGIN x := a AND b OR c; END;");
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->flogical, nullptr);
    EXPECT_NE(e->flogical->f_RW_OR, 0);
    ASSERT_NE(e->fexpression, nullptr);
    ASSERT_NE(e->fexpression->flogical, nullptr);
    EXPECT_NE(e->fexpression->flogical->f_RW_AND, 0);
}

TEST_F(Trees, LabelChain)
{
    Tstatements* s = blockStatements("BEGIN <<a>> <<b>> NULL; END;");
    ASSERT_NE(s, nullptr);
    Tstatement* st = s->ItemAt(0);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->f_rule_no, 10);
    ASSERT_NE(st->fopt_label, nullptr);
    EXPECT_EQ(st->fopt_label->fsimple_name->f__IDENTIFIER, QStringLiteral("b"));
    ASSERT_NE(st->fopt_label->f_opt_label, nullptr);
    EXPECT_EQ(st->fopt_label->f_opt_label->fsimple_name->f__IDENTIFIER, QStringLiteral("a"));
    EXPECT_EQ(st->fopt_label->f__LTLT, 267);
}

TEST_F(Trees, PackageClauseOrder)
{
    Tunit* u = firstUnit("PACKAGE p IS END;");
    ASSERT_TRUE(u && u->fpkg_decl && u->fpkg_decl->fpkg_spec);
    EXPECT_EQ(u->fpkg_decl->fpkg_spec->f_ClauseOrder, pscoAccessibleByFirst);
    u = firstUnit("PACKAGE p AUTHID DEFINER ACCESSIBLE BY (q) IS END;");
    ASSERT_TRUE(u && u->fpkg_decl && u->fpkg_decl->fpkg_spec);
    EXPECT_EQ(u->fpkg_decl->fpkg_spec->f_ClauseOrder, pscoAuthidFirst);
}

TEST_F(Trees, TransactionStatements)
{
    Tstatements* s = blockStatements("BEGIN COMMIT; ROLLBACK; END;");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->ItemCount(), 2);
    Tallowed_sql_statement* first = s->ItemAt(0)->fsimple_statement->fallowed_sql_statement;
    Tallowed_sql_statement* second = s->ItemAt(1)->fsimple_statement->fallowed_sql_statement;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->fcommit_statement, nullptr);
    EXPECT_NE(second->frollback_statement, nullptr);
}

TEST_F(Trees, SyntaxOnlyParseBuildsNothing)
{
    TTreeParse r = ParseScriptTree(analyser, QStringLiteral("BEGIN x := 1; IF a THEN NULL; END IF; END;"), true);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.root, nullptr);
    EXPECT_EQ(r.freedNodes, 0);
}

TEST_F(Trees, RepeatedSpecificationClauseIsReportedAndKept)
{
    TTreeParse r = ParseScriptTree(analyser, QStringLiteral("FUNCTION f RETURN NUMBER DETERMINISTIC DETERMINISTIC;"), false);
    root.reset(r.root);
    const TErrorList& errors = *analyser.SQLParser()->yyErrorList;
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.Entry(0)->ErrMsg(), QStringLiteral("At most one declaration for \"DETERMINISTIC\" is permitted"));
    ASSERT_TRUE(r.root && r.root->fcomp_units);
    Tunit* u = r.root->fcomp_units->ItemAt(0)->funit;
    ASSERT_TRUE(u && u->fsubprog_decl && u->fsubprog_decl->fsubprog_spec);
    Tfunc_spec_aux_s1* tail = u->fsubprog_decl->fsubprog_spec->ffunc_spec_aux_s1;
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->ItemCount(), 2);

    // Different clauses, and a parse that only checks the syntax, report nothing.
    r = ParseScriptTree(analyser, QStringLiteral("FUNCTION f RETURN NUMBER DETERMINISTIC PARALLEL_ENABLE;"), false);
    root.reset(r.root);
    EXPECT_EQ(analyser.SQLParser()->yyErrorList->count(), 0);
    r = ParseScriptTree(analyser, QStringLiteral("FUNCTION f RETURN NUMBER DETERMINISTIC DETERMINISTIC;"), true);
    EXPECT_EQ(r.root, nullptr);
    EXPECT_EQ(analyser.SQLParser()->yyErrorList->count(), 0);
}
