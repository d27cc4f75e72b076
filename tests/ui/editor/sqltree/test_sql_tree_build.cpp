#include "ui/editor/sqltree/SqlParserTree.h"
#include "SqlTreeTestPrint.h"

#include "analysis/ScriptSplitter.h"
#include "analysis/SqlTokenizer.h"
#include "ui/editor/text/EditorText.h"

#include "support/TestSupport.h"

#include <QDirIterator>
#include <QMap>

#include <gtest/gtest.h>

using namespace tw;

namespace {

// The tree without blank nodes, one node a line: indent, kind, token.
QString Shape(const TFSQLParserTree& t)
{
    QString r;
    std::function<void(const TTreeNode*, int)> walk = [&](const TTreeNode* n, int depth) {
        const TSQLStructureType k = TFSQLParserTree::Kind(n);
        if (k == sstSpace || k == sstLineBreak)
            return;
        r += QString(depth * 2, u' ') + SQLStructureTypeValueName(k);
        if (!TFSQLParserTree::Token(n).isEmpty())
            r += u' ' + TFSQLParserTree::Token(n);
        r += u'\n';
        for (const TTree* c = n->GetFirstChild(); c; c = c->GetNextSibling())
            walk(c, depth + 1);
    };
    for (const TTreeNode* n : t.TopLevelNodes())
        walk(n, 0);
    return r;
}

// The first node in tree order with this token.
TTreeNode* NodeOf(const TFSQLParserTree& t, const QString& token)
{
    for (TTreeNode* n = t.FirstNode(); n; n = t.GetNext(n))
        if (TFSQLParserTree::Token(n) == token)
            return n;
    return nullptr;
}

} // namespace

TEST(SqlTreeModel, KindNamesAndCaptions)
{
    QStringList names;
    for (int i = 0; i < SQLStructureTypeCount; ++i)
        names << GetSQLStructureTypeName(TSQLStructureType(i));
    EXPECT_EQ(SQLStructureTypeCount, 55);
    EXPECT_EQ(names.at(sstFunction), "Function cal");
    EXPECT_EQ(names.at(sstHierarchicalQuery), "Hier. query");
    EXPECT_EQ(names.at(sstLineBreak), "EOL");
    EXPECT_EQ(names.at(sstComment), "Remark");
    EXPECT_EQ(names.at(sstForUpdateWait), "Update lock");
    EXPECT_EQ(names.at(sstPLSQL), "");
    EXPECT_EQ(names.at(sstUnknown), "Unknown");
    names.removeAll(QString());
    EXPECT_EQ(names.size(), 54);
    EXPECT_EQ(names.removeDuplicates(), 0);

    auto t = CreateSQLParserTree("SELECT a FROM t");
    const TTreeNode* select = NodeOf(*t, "SELECT");
    ASSERT_TRUE(select);
    EXPECT_EQ(TFSQLParserTree::Data(select)->Caption(), "SELECT <Select> (0:6)");
    const TTreeNode* list = TFSQLParserTree::GetChildNode(select, {sstColumnList});
    ASSERT_TRUE(list);
    EXPECT_EQ(TFSQLParserTree::Data(list)->Caption(), "<Column List> (7:0)");
}

TEST(SqlTreeModel, NumberLiterals)
{
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"12", true},  {"1.5", true},  {".5", true},   {"1.", true},   {"1e-5", true},
                 {"1.5F", true}, {"E", true},   {"e", true},    {"E5", true},   {"10F", false},
                 {"1..2", false}, {"-1", false}, {"+", false},  {",", false},   {"", false},
                 {"EE", false},  {"ename", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TFSQLParserTree::IsNumberLiteral(c.text), c.number) << c.text;
}

TEST(SqlTreeModel, ColonAndWordMergeIntoOneNode)
{
    TFSQLParserTree t;
    TTreeNode* root = t.AddSQLNode(nullptr, QString(), false, sstSubquery);
    TTreeNode* colon = t.AddSQLNode(root, ":", false, sstUnknown);
    TTreeNode* merged = t.AddSQLNode(root, "v_x", false, sstUnknown);
    EXPECT_EQ(merged, colon);
    EXPECT_EQ(TFSQLParserTree::Token(merged), ":v_x");
    EXPECT_EQ(root->Count(), 1);
}

TEST(SqlTreeModel, ValidityOfWholeStatements)
{
    {
        auto t = CreateSQLParserTree("");
        ASSERT_EQ(t->TopLevelNodes().size(), 1);
        EXPECT_EQ(TFSQLParserTree::Kind(t->FirstNode()), sstSubquery);
        ASSERT_EQ(t->FirstNode()->Count(), 1);
        EXPECT_EQ(TFSQLParserTree::Kind(t->FirstNode()->GetFirstChild()), sstSpace);
        EXPECT_EQ(TFSQLParserTree::Token(t->FirstNode()->GetFirstChild()), "");
        EXPECT_EQ(t->GetSQLFromTree(rcNone), "");
        EXPECT_TRUE(t->Valid());
    }
    {
        auto t = CreateSQLParserTree("SELECT a FROM t UNION SELECT b FROM u");
        const QList<TTreeNode*> top = t->TopLevelNodes();
        ASSERT_EQ(top.size(), 3);
        EXPECT_EQ(TFSQLParserTree::Kind(top[1]), sstQueryAggregating);
        EXPECT_EQ(TFSQLParserTree::Kind(top[2]), sstSubquery);
        EXPECT_EQ(t->GetSQLFromTree(rcNone), "SELECT a FROM t ");
        EXPECT_FALSE(t->Valid());
    }
    {
        auto t = CreateSQLParserTree("WITH q AS (SELECT 1 FROM dual) SELECT * FROM q");
        ASSERT_EQ(t->TopLevelNodes().size(), 1);
        EXPECT_EQ(t->FirstNode()->Count(), 0);
        EXPECT_FALSE(t->Valid());
    }
    {
        // Line breaks are nodes of their own; rcLineBreaks drops them, rcAll also the blanks.
        auto t = CreateSQLParserTree("SELECT a\r\nFROM t");
        EXPECT_TRUE(t->Valid());
        EXPECT_EQ(t->GetSQLFromTree(rcNone), "SELECT a\r\nFROM t");
        EXPECT_EQ(t->GetSQLFromTree(rcLineBreaks), "SELECT aFROM t");
        EXPECT_EQ(t->GetSQLFromTree(rcAll), "SELECTaFROMt");
        const TTreeNode* brk = NodeOf(*t, "\r\n");
        ASSERT_TRUE(brk);
        EXPECT_EQ(TFSQLParserTree::Kind(brk), sstLineBreak);
        EXPECT_EQ(TFSQLParserTree::Token(t->Parent(brk)), "a");
    }
}

TEST(SqlTreeBuilder, ExampleStatementTree)
{
    auto t = CreateSQLParserTree("SELECT e.ename, d.dname FROM emp e, dept d WHERE e.deptno = d.deptno;");
    EXPECT_TRUE(t->Valid());
    EXPECT_EQ(Shape(*t),
              "sstSubquery\n"
              "  sstSelect SELECT\n"
              "    sstColumnList\n"
              "      sstColumn\n"
              "        sstColumnName e.ename\n"
              "      sstComma ,\n"
              "      sstColumn\n"
              "        sstColumnName d.dname\n"
              "  sstFrom FROM\n"
              "    sstTableReference\n"
              "      sstTableName emp\n"
              "      sstTableAlias e\n"
              "    sstComma ,\n"
              "    sstTableReference\n"
              "      sstTableName dept\n"
              "      sstTableAlias d\n"
              "  sstWhere WHERE\n"
              "    sstNumber e.deptno\n"
              "    sstComparison =\n"
              "    sstUnknown d.deptno\n"
              "  sstEnd ;\n");
}

TEST(SqlTreeBuilder, ClauseShapes)
{
    const struct {
        const char* sql;
        const char* shapePart; // a run of lines the shape must contain
    } cases[] = {
        // FOR UPDATE holds the lock word, which holds the wait time; ";" stays under the query.
        {"SELECT a FROM t FOR UPDATE WAIT 5;",
         "  sstForUpdate FOR UPDATE\n    sstForUpdateWait WAIT\n      sstNumber 5\n  sstEnd ;\n"},
        {"SELECT a FROM t GROUP    BY a", "  sstGroupBy GROUP BY\n    sstUnknown a\n"},
        // A function call is two children: neither name nor alias, but the last word is the alias.
        {"SELECT count(*) cnt FROM t",
         "      sstColumn\n        sstUnknown count\n        sstLBranch (\n          sstOperation *\n"
         "          sstRBranch )\n        sstColumnAlias cnt\n"},
        // An ORDER BY item runs to the end: FOR UPDATE and ";" are read into it.
        {"SELECT a FROM t ORDER BY a FOR UPDATE;",
         "  sstOrderBy ORDER BY\n    sstColumnList\n      sstColumn\n        sstUnknown a\n"
         "        sstForUpdate FOR\n        sstUpdate UPDATE\n        sstEnd ;\n"},
        // The look-ahead does not skip comments: this ORDER is a plain word of the table reference.
        {"SELECT a FROM t ORDER /* c */ BY a", "      sstUnknown ORDER\n        sstComment /* c */ \n"},
        {"SELECT * FROM (SELECT ename FROM emp) v",
         "    sstTableReference\n      sstLBranch (\n        sstSubquery\n"},
        {"SELECT * FROM (SELECT ename FROM emp) v", "      sstTableAlias v\n"},
        {"DELETE FROM emp WHERE x = 1", "  sstFrom FROM\n    sstTableReference\n      sstTableName emp\n"},
        {"UPDATE emp e SET sal = 1 RETURNING sal INTO v",
         "  sstUpdate UPDATE\n    sstTableReference\n      sstTableName emp\n      sstTableAlias e\n"
         "  sstSet SET\n    sstSetItem\n"},
        {"UPDATE emp e SET sal = 1 RETURNING sal INTO v", "  sstReturning RETURNING\n    sstUnknown sal\n    sstInto INTO\n"},
        {"SELECT * FROM emp e WHERE e.", "  sstWhere WHERE\n    sstNumber e.\n"},
        {"SELECT a FROM t WHERE x IN (SELECT b FROM u)",
         "    sstLBranch (\n      sstSubquery\n        sstSelect SELECT\n"},
        {"SELECT a FROM t WHERE x IN (SELECT b FROM u)", "          sstTableName u\n      sstRBranch )\n"},
        {"SELECT a FROM t START WITH p IS NULL CONNECT BY PRIOR id = p",
         "  sstHierarchicalQuery\n    sstHierarchicalQuery START WITH\n"},
        {"SELECT a FROM t START WITH p IS NULL CONNECT BY PRIOR id = p",
         "      sstHierarchicalQuery CONNECT BY PRIOR\n"},
        {"SELECT a FROM t WHERE b BETWEEN 1 AND 2 ORDER BY a",
         "    sstComparison BETWEEN\n      sstNumber 1\n      sstLogic AND\n      sstNumber 2\n  sstOrderBy ORDER BY\n"},
        {"INSERT INTO t (a, b) VALUES (1, 2)",
         "  sstInto INTO\n    sstTableReference\n      sstTableName t\n    sstColumnList (\n"},
        {"INSERT INTO t (a, b) VALUES (1, 2)", "    sstValues VALUES\n      sstValues (\n        sstValuesItem\n"},
        {"SELECT a FROM emp e LEFT OUTER JOIN dept d ON d.x = e.x",
         "    sstJoin LEFT\n      sstUnknown OUTER\n    sstJoin JOIN\n      sstTableName dept\n      sstTableAlias d\n"},
    };
    for (const auto& c : cases) {
        auto t = CreateSQLParserTree(c.sql);
        EXPECT_TRUE(Shape(*t).contains(c.shapePart)) << c.sql << "\n" << Shape(*t).toStdString();
    }
}

TEST(SqlTreeBuilder, LookAheadAndStateInClassifier)
{
    // INTO of an UPDATE is a plain word until RETURNING made the current kind.
    auto t = CreateSQLParserTree("UPDATE emp SET a = b INTO RETURNING a INTO v");
    EXPECT_TRUE(Shape(*t).contains("    sstSetItem\n      sstUnknown a\n      sstComparison =\n      sstUnknown b\n"
                                   "      sstUnknown INTO\n"))
        << Shape(*t).toStdString();
    // NULLS at the end of the text has no next word.
    auto n = CreateSQLParserTree("SELECT a FROM t ORDER BY a NULLS");
    EXPECT_TRUE(Shape(*n).contains("sstUnknown NULLS")) << Shape(*n).toStdString();
    auto p = CreateSQLParserTree("SELECT a FROM t ORDER BY a NULLS LAST");
    EXPECT_TRUE(Shape(*p).contains("sstNullsPos NULLS\n          sstUnknown LAST")) << Shape(*p).toStdString();
}

// Every SQL command of the corpus scripts: no crash; the nodes hold the text
// in order, each character once; a valid tree keeps the statement's tokens.
TEST(SqlTreeBuilder, CorpusStatements)
{
    const QString root = twtest::corpusDir();
    if (!QFileInfo(root).isDir())
        GTEST_SKIP() << "no corpus at " << root.toStdString();
    int statements = 0, valid = 0, inOrder = 0;
    QStringList faults;
    QDirIterator it(root, {"*.sql", "*.pks", "*.pkb", "*.pkg", "*.fun", "*.tab"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        TOracleScript script;
        script.setLines(SplitEditorLines(QString::fromUtf8(twtest::readFile(it.next()))));
        for (const TOracleCommand& c : script.Commands()) {
            if (c.CommandType != ctSQL)
                continue;
            ++statements;
            auto t = CreateSQLParserTree(c.Text);
            QString all;
            for (const TTreeNode* n = t->FirstNode(); n; n = t->GetNext(n))
                all += TFSQLParserTree::Token(n);
            const QString whole = NormalizeSQLText(c.Text);
            // A stopped build leaves the rest out; what it took is the text's beginning, in order.
            if (whole.startsWith(NormalizeSQLText(all).trimmed()))
                ++inOrder;
            if (!t->Valid())
                continue;
            ++valid;
            const QString back = t->GetSQLFromTree(rcNone);
            EXPECT_EQ(whole, NormalizeSQLText(back));
            auto tokens = [](const QString& s) {
                QMap<QString, int> m;
                TSqlLineTokenizer tok;
                for (tok.setLine(s); !tok.eol(); tok.next())
                    if (tok.kind() != TSqlLineTokenizer::tkSpace)
                        ++m[tok.token().toUpper()];
                return m;
            };
            if (tokens(c.Text) != tokens(back) && faults.size() < 5)
                faults << QStringLiteral("tokens changed: ") + c.Text.left(200);
        }
    }
    std::printf("corpus statements %d, valid trees %d, nodes in text order %d\n", statements, valid, inOrder);
    EXPECT_GT(statements, 1000);
    EXPECT_GT(valid, statements / 2);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n---\n").toStdString();
}
