#include "ui/editor/sqltree/SqlParserTree.h"
#include "SqlTreeTestPrint.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tw;

namespace {

struct TScope {
    QString Tables;
    QString Nested;
};

// The tables in scope at the offset (the end when negative), as code completion asks.
TScope ScopeAt(const QString& sql, int offset = -1, const QString& except = QString())
{
    auto t = CreateSQLParserTree(sql);
    TScope s;
    if (TTreeNode* n = t->FindNodeByCharPosition(offset < 0 ? int(sql.size()) : offset))
        s.Tables = t->GetFromClauseForNode(n, except, s.Nested);
    return s;
}

} // namespace

TEST(SqlTreeQueries, TablesInScope)
{
    const QString correlated = "SELECT * FROM dept d WHERE EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.";
    const struct {
        QString sql;
        int offset;
        QString except;
        QString tables;
        QString nested;
    } cases[] = {
        {"SELECT * FROM emp e WHERE e.", -1, {}, "emp e", {}},
        // Inner query first, then the enclosing one.
        {correlated, -1, {}, "emp e, dept d", {}},
        // The ")" right after the caret lies outside the inner query.
        {correlated + ")", int(correlated.size()), {}, "dept d", {}},
        {"SELECT * FROM (SELECT ename, sal s FROM emp) v WHERE ", -1, {}, "emp", "v\tename\t\r\nv\ts\t\r\n"},
        {"SELECT * FROM (SELECT * FROM emp) v WHERE ", -1, {}, "emp, emp v", {}},
        {"SELECT * FROM (SELECT x.* FROM emp x, dept y) v WHERE ", -1, {}, "emp x, emp v, dept y", {}},
        {"SELECT * FROM emp e, dept d WHERE ", -1, " EMP E ", "dept d", {}},
        {"SELECT * FROM emp e, dept d WHERE ", -1, ", ,dept d", "emp e", {}},
        {"INSERT INTO t (a) VALUES (1, ", -1, {}, "", {}},
        {"UPDATE emp e SET sal = ", -1, {}, "emp e", {}},
        {"DELETE FROM scott.emp WHERE ", -1, {}, "scott.emp", {}},
        // Without FROM the DELETE's table is still found.
        {"DELETE emp x WHERE ", -1, {}, "emp x", {}},
        {"SELECT * FROM emp e LEFT OUTER JOIN dept d ON d.deptno = e.", -1, {}, "emp e, dept d", {}},
        {"WITH q AS (SELECT 1 FROM dual) SELECT * FROM q", -1, {}, "", {}},
    };
    for (const auto& c : cases) {
        const TScope s = ScopeAt(c.sql, c.offset, c.except);
        EXPECT_EQ(s.Tables, c.tables) << c.sql.toStdString();
        EXPECT_EQ(s.Nested, c.nested) << c.sql.toStdString();
    }
}

TEST(SqlTreeQueries, NodeAtOffset)
{
    auto t = CreateSQLParserTree("SELECT a FROM t");
    EXPECT_EQ(t->FindNodeByCharPosition(-1), nullptr);
    EXPECT_EQ(TFSQLParserTree::Token(t->FindNodeByCharPosition(7)), "a");
    EXPECT_EQ(TFSQLParserTree::Token(t->FindNodeByCharPosition(10)), "FROM");
    EXPECT_EQ(TFSQLParserTree::Token(t->FindNodeByCharPosition(14)), "t");
    const TTreeNode* a = t->FindNodeByCharPosition(7);
    EXPECT_EQ(t->GetEnclosingClauseType(a), sstColumn);
    const TTreeNode* from = t->GetNextSignificantNode(a);
    EXPECT_EQ(TFSQLParserTree::Token(from), "FROM");
    // Blanks are skipped, holders are not.
    EXPECT_EQ(t->GetPrevSignificantWord(from), "A");
    EXPECT_EQ(TFSQLParserTree::Kind(t->GetPrevSignificantNode(a)), sstColumn);
    // At the end of the text: the node before the last empty blank, still under the FROM.
    auto e = CreateSQLParserTree("SELECT * FROM emp e WHERE e.");
    EXPECT_EQ(TFSQLParserTree::Token(e->FindNodeByCharPosition(99)), "e.");
}

TEST(SqlTreeRewrites, UnknownNamesBecomeBindVariables)
{
    const QStringList known = {"ename", "sal", "deptno"};
    auto check = [&](QObject*, const QString&, const QString& column, const QString&, const QString& table,
                     const QString&) { return table.compare("emp", Qt::CaseInsensitive) == 0 && known.contains(column, Qt::CaseInsensitive); };
    const struct {
        const char* sql;
        const char* rewritten;
    } cases[] = {
        {"SELECT ename FROM emp WHERE sal > v_limit", "SELECT ename FROM emp WHERE sal > :v_limit"},
        {"SELECT e.ename FROM emp e WHERE e.sal > e.rowid AND x.y = 1", "SELECT e.ename FROM emp e WHERE e.sal > e.rowid AND :x_y = 1"},
        {"SELECT ename FROM emp WHERE sal > abcdefghijabcdefghijabcdefghij1 AND deptno = s.NEXTVAL",
         "SELECT ename FROM emp WHERE sal > :VARIABLE_1 AND deptno = s.NEXTVAL"},
        {"SELECT ename FROM emp WHERE sal > DATE '2020-01-01' AND ROWNUM < lim AND LEVEL > SYSDATE",
         "SELECT ename FROM emp WHERE sal > DATE '2020-01-01' AND ROWNUM < :lim AND LEVEL > SYSDATE"},
        {"SELECT CAST(x AS VARCHAR2(10)) FROM emp", "SELECT CAST(:x AS VARCHAR2(10)) FROM emp"},
        // A select-list alias in ORDER BY is known.
        {"SELECT ename n FROM emp ORDER BY n, m", "SELECT ename n FROM emp ORDER BY  n, :m"},
        {"SELECT v.q FROM (SELECT ename q FROM emp) v WHERE v.q = p", "SELECT v.q FROM (SELECT ename q FROM emp) v WHERE v.q = :p"},
    };
    for (const auto& c : cases) {
        auto t = CreateSQLParserTree(c.sql);
        EXPECT_EQ(t->RemoveUnknownIdentifiers(check, {}, nullptr, QString()), QString(c.sql) != c.rewritten) << c.sql;
        EXPECT_EQ(t->GetSQLFromTree(rcNone), c.rewritten) << c.sql;
    }
    EXPECT_FALSE(CreateSQLParserTree("CREATE TABLE t (a NUMBER)")->RemoveUnknownIdentifiers(check, {}, nullptr, {}));
}

TEST(SqlTreeRewrites, SubroutineCallArguments)
{
    const struct {
        const char* call;
        const char* rewritten;
    } cases[] = {
        {"pkg.proc(a,'x',f(b),1+c);", "pkg.proc(:a, 'x', :PARAMETER_1, :_1_c);"},
        {"x := f(a);", ":x := f(:a);"},
        // A blank after a comma stays with the argument.
        {"p(a, b)", "p(:a,  :b)"},
        // A comma inside a nested call belongs to that argument.
        {"pkg.p(f(a, b), c);", "pkg.p(:PARAMETER_1,  :c);"},
        {"x := f(a) + y;", ":x := f(:a) + :y;"},
        {"NUMBER x;", "NUMBER x;"},
        {"x = f(a);", "x = f(a);"},
        {"p(a", "p(a"},
    };
    for (const auto& c : cases) {
        auto t = CreateSQLParserTree(c.call);
        EXPECT_EQ(t->ParsePLSQLSubroutineCall(), c.rewritten) << c.call;
    }
    // Generated numbers go on from the counter the tree already has.
    auto t = CreateSQLParserTree("p(f(a), g(b))");
    EXPECT_EQ(t->ParsePLSQLSubroutineCall(), "p(:PARAMETER_1, :PARAMETER_2)");
    EXPECT_EQ(t->ParsePLSQLSubroutineCall(), "p(:PARAMETER_3, :PARAMETER_4)");
}

TEST(SqlTreeRewrites, BindVariableNames)
{
    auto t = CreateSQLParserTree("SELECT 1 FROM dual");
    EXPECT_EQ(t->MakeBindVariableName(" \"My Var\" "), ":My_Var");
    EXPECT_EQ(t->MakeBindVariableName("1x"), ":_1x");
    EXPECT_EQ(t->MakeBindVariableName("a#$"), ":a#$");
    EXPECT_EQ(t->MakeBindVariableName(QString(31, u'n')), ":VARIABLE_1");
    EXPECT_EQ(t->MakeBindVariableName("()"), ":VARIABLE_2");
    EXPECT_EQ(t->MakeBindVariableName(QString(30, u'n')), u':' + QString(30, u'n'));
}

TEST(SqlTreeRewrites, CommentOutClauses)
{
    auto t = CreateSQLParserTree("SELECT a FROM t WHERE x = 1");
    EXPECT_TRUE(t->RemarkSQLStructures(sstWhere, nullptr, false));
    EXPECT_EQ(t->GetSQLFromTree(rcNone), "SELECT a FROM t /* WHERE x = 1 */");

    // A nested WHERE is reached only recursively, and not inside a clause already commented out.
    const QString nested = "SELECT a FROM t WHERE x IN (SELECT b FROM u WHERE c = 2)";
    auto flat = CreateSQLParserTree("SELECT a FROM (SELECT b FROM u WHERE c = 2) v");
    EXPECT_FALSE(flat->RemarkSQLStructures(sstWhere, nullptr, false));
    EXPECT_TRUE(flat->RemarkSQLStructures(sstWhere, nullptr, true));
    EXPECT_EQ(flat->GetSQLFromTree(rcNone), "SELECT a FROM (SELECT b FROM u /* WHERE c = 2 */) v");
    auto deep = CreateSQLParserTree(nested);
    EXPECT_TRUE(deep->RemarkSQLStructures(sstWhere, nullptr, true));
    EXPECT_EQ(deep->GetSQLFromTree(rcNone), "SELECT a FROM t /* WHERE x IN (SELECT b FROM u WHERE c = 2) */");
}

TEST(SqlTreeRewrites, RemoveSelectListItems)
{
    const struct {
        const char* sql;
        TFieldIndex positions;
        TFieldAlias aliases;
        bool removed;
        const char* rewritten;
    } cases[] = {
        {"SELECT a, b, c FROM t ORDER BY b", {2}, {""}, true, "SELECT a, c FROM t "},
        {"SELECT a, b, c FROM t ORDER BY 2", {2}, {""}, true, "SELECT a, c FROM t "},
        {"SELECT a, b FROM t ORDER BY a, 2", {2}, {""}, true, "SELECT a FROM t ORDER BY  a "},
        {"SELECT a FROM t", {1}, {""}, true, "SELECT 1 FROM t"},
        {"SELECT a, b FROM t ORDER BY x", {1}, {"x"}, true, "SELECT b FROM t "},
        // Names are compared exactly.
        {"SELECT a, b FROM t ORDER BY B", {2}, {"bb"}, true, "SELECT a FROM t ORDER BY  B"},
        {"SELECT a FROM t", {3}, {""}, false, "SELECT a FROM t"},
        {"SELECT a FROM t", {}, {}, false, "SELECT a FROM t"},
    };
    for (const auto& c : cases) {
        auto t = CreateSQLParserTree(c.sql);
        EXPECT_EQ(t->RemoveColumnFromTree(c.positions, c.aliases), c.removed) << c.sql;
        EXPECT_EQ(t->GetSQLFromTree(rcNone), c.rewritten) << c.sql;
    }
    auto t = CreateSQLParserTree("SELECT a, b FROM t");
    try {
        t->RemoveColumnFromTree({1, 2}, {"x"});
        ADD_FAILURE() << "lists of different lengths were accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unexpected error.");
    }
    EXPECT_EQ(t->GetSQLFromTree(rcNone), "SELECT a, b FROM t");
}

TEST(SqlTreeTool, PrintsTreesScopesAndRewrites)
{
    QByteArray out;
    ASSERT_EQ(twtest::runProgram("twtool", {"sqltree", "dump", "SELECT a FROM t"}, &out), 0);
    EXPECT_TRUE(out.contains("  SELECT <Select> (0:6)\n    <Space> (6:1)\n    <Column List> (7:0)\n")) << out.constData();
    EXPECT_TRUE(out.endsWith("valid\n"));
    ASSERT_EQ(twtest::runProgram("twtool", {"sqltree", "scope", "SELECT * FROM (SELECT ename FROM emp) v WHERE "}, &out), 0);
    EXPECT_EQ(out, "emp\nv\\tename\\t\n");
    ASSERT_EQ(twtest::runProgram("twtool", {"sqltree", "remark", "sstWhere", "SELECT a FROM t WHERE x = 1"}, &out), 0);
    EXPECT_EQ(out, "SELECT a FROM t /* WHERE x = 1 */\n");
    ASSERT_EQ(twtest::runProgram("twtool", {"sqltree", "remove-column", "2", "SELECT a, b, c FROM t ORDER BY b"}, &out), 0);
    EXPECT_EQ(out, "SELECT a, c FROM t \n");
    QByteArray err;
    EXPECT_EQ(twtest::runProgram("twtool", {"sqltree", "remove-column", "--alias", "x", "--alias", "y", "1", "SELECT a FROM t"},
                                 &out, &err),
              1);
    EXPECT_TRUE(err.contains("Unexpected error.")) << err.constData();
    ASSERT_EQ(twtest::runProgram("twtool", {"sqltree", "plsql-call", "x := f(a);"}, &out), 0);
    EXPECT_EQ(out, ":x := f(:a);\n");
    ASSERT_EQ(twtest::runProgram("twtool", {"sqltree", "remove-unknown", "--known", "ename,sal", "SELECT ename FROM emp WHERE sal > v_limit"}, &out), 0);
    EXPECT_EQ(out, "SELECT ename FROM emp WHERE sal > :v_limit\n");
}
