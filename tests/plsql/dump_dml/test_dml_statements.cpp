// DELETE, UPDATE, INSERT, MERGE, SELECT INTO, EXECUTE IMMEDIATE and FORALL:
// layout in the keyword column, XML form, statistics, findings, table
// references and flowchart items.
#include "DmlTestSupport.h"

#include "plsql/tree/generated/Nodes.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;
using namespace dmltest;

namespace {
constexpr int kDml = 1;
}

TEST(DmlWhere, DeleteAndUpdateWithoutWhereAreReported)
{
    struct Case {
        const char* sql;
        int findings;
        const char* token;
        const char* wherePresent;  // UPDATE only
    } cases[] = {
        {"delete from emp;", 1, "DELETE FROM", nullptr},
        {"delete emp;", 1, "DELETE", nullptr},
        {"delete from emp where id = 1;", 0, nullptr, nullptr},
        {"update emp set sal = 0;", 1, "UPDATE", "no"},
        {"update emp set sal = 0 where id = 1;", 0, nullptr, "yes"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.sql));
        ASSERT_TRUE(r->error().isEmpty()) << c.sql << ": " << r->error().toStdString();
        EXPECT_EQ(r->findings(kNoWhere), c.findings) << c.sql;
        if (c.token)
            EXPECT_EQ(r->findingToken(kNoWhere), QString::fromLatin1(c.token)) << c.sql;
        if (c.wherePresent)
            EXPECT_TRUE(r->xml().contains(QStringLiteral("where_present=\"%1\"").arg(QLatin1String(c.wherePresent))))
                << c.sql << "\n" << r->xml().toStdString();
    }
}

TEST(DmlLayout, KeywordColumnOfEachStatement)
{
    struct Case {
        const char* name;
        const char* sql;
        std::function<void(TOptionRec&)> options;
        const char* text;
    } cases[] = {
        {"insert right-aligned", "insert into emp (a, b) values (1, 2);",
         [](TOptionRec& o) { o.InsertLeftAligned = 0; o.BracketsStyle = 1; },
         "INSERT INTO emp\n"
         "            (a, b)\n"
         "     VALUES (1, 2);"},
        {"insert in a block", "begin insert into emp (a, b) values (1, 2); end;",
         [](TOptionRec& o) { o.InsertLeftAligned = 0; o.BracketsStyle = 1; },
         "BEGIN\n"
         "\n"
         "  INSERT INTO emp\n"
         "              (a, b)\n"
         "       VALUES (1, 2);\n"
         "\n"
         "END;"},
        {"insert select", "insert into emp select * from t;", {},
         "INSERT INTO emp\n"
         "            SELECT *\n"
         "              FROM t;"},
        {"delete right-aligned", "delete from emp where id = 1;", [](TOptionRec& o) { o.DeleteLeftAligned = 0; },
         "DELETE FROM emp\n"
         "      WHERE id = 1;"},
        {"delete left-aligned", "delete from emp where id = 1;", [](TOptionRec& o) { o.DeleteLeftAligned = 1; },
         "DELETE FROM emp\n"
         "WHERE       id = 1;"},
        {"update trailing commas", "update emp e set a = 1, b = 2 where id = 3;",
         [](TOptionRec& o) { o.CommaStyle = 0; o.OperSpaceBetween = true; },
         "UPDATE emp e\n"
         "   SET a = 1,\n"
         "       b = 2\n"
         " WHERE id = 3;"},
        {"update leading comma", "update emp set a = 1, b = 2;",
         [](TOptionRec& o) { o.CommaStyle = 1; o.OperSpaceBetween = true; },
         "UPDATE emp\n"
         "   SET a = 1\n"
         "      ,b = 2;"},
        // ONLY keeps the parentheses around its table.
        {"delete only", "delete from only (emp) e where id = 1;", [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "DELETE FROM ONLY (emp) e\n"
         "           WHERE id = 1;"},
        {"update only", "update only (emp) e set a = 1;", [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "UPDATE ONLY (emp) e\n"
         "        SET a = 1;"},
        {"update one item", "update emp set a = 1;", [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "UPDATE emp\n"
         "   SET a = 1;"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.sql), {.options = c.options});
        ASSERT_TRUE(r->error().isEmpty()) << c.name << ": " << r->error().toStdString();
        EXPECT_EQ(r->text(), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(DmlXml, ElementsAndAttributes)
{
    struct Case {
        const char* sql;
        const char* fragment;
    } cases[] = {
        {"insert into emp (a) values (1);", "<insert_statement"},
        {"insert into emp (a) values (1);", "<into"},
        {"insert into emp (a) values (1);", "<column_list"},
        {"insert into emp (a) values (1);", "<values_clause"},
        {"delete from only (emp) where id = 1;", "only=\"yes\""},
        {"update emp set (a, b) = (select 1, 2 from dual);", "<target"},
        {"update emp set (a, b) = (select 1, 2 from dual);", "<source"},
        {"update emp set a = 1;", "<assignment_list"},
        {"update emp e set value(e) = emp_t(1);", "<value_clause"},
        {"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a;", "<merge_update_clause"},
        {"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a delete where s.b = 1;",
         "<delete_where"},
        {"merge into t using s on (t.id = s.id) when not matched then insert (a) values (s.a);", "<merge_insert_clause"},
        {"merge into t using s on (t.id = s.id) when not matched then insert (a) values (s.a);", "<on_condition"},
        {"select a from t for update of a skip locked;", "kind=\"SKIP LOCKED\""},
        {"select a from t for update of a nowait;", "kind=\"NOWAIT\""},
        {"select a from t for update wait 5;", "kind=\"WAIT\""},
        {"select a from t order by a desc nulls last;", "dir=\"desc\""},
        {"select a from t order by a desc nulls last;", "nulls=\"last\""},
        {"select a from t connect by prior a = b order siblings by a;", "<order_siblings_by_clause"},
        {"insert into v select * from (select a from t with check option constraint c);", "type=\"WITH CHECK OPTION\""},
        {"insert into v select * from (select a from t with check option constraint c);", "<check_option_constraint"},
        {"insert all into a values (1) into b values (2) select * from dual;", "<insert_into_clause_list"},
        {"insert first when x = 1 then into a values (1) else into b values (2) select * from dual;",
         "cond=\"first\""},
        {"begin execute immediate 'x' into v using out a; end;", "<execute_immediate_statement"},
        {"begin execute immediate 'x' into v using out a; end;", "<dynamic_sql_stmt_expression"},
        {"begin execute immediate 'x' into v using out a; end;", "mode=\"OUT\""},
        {"begin execute immediate 'x' returning into v; end;", "token=\"RETURNING\""},
        {"begin forall i in 1 .. n save exceptions insert into t values (i); end;", "save_exceptions=\"yes\""},
        {"begin forall i in 1 .. n save exceptions insert into t values (i); end;", "type=\"RANGE\""},
        {"begin forall i in indices of c between 1 and 10 delete from t where id = c(i); end;", "type=\"INDICES\""},
        {"begin forall i in indices of c between 1 and 10 delete from t where id = c(i); end;", "between=\"yes\""},
        {"begin forall i in indices of c between 1 and 10 delete from t where id = c(i); end;", "<lower_bound"},
        {"begin forall i in indices of c between 1 and 10 delete from t where id = c(i); end;", "<collection"},
        {"begin select a bulk collect into v from t; end;", "bulk_collect=\"yes\""},
        {"begin select a into v from t union all select b from u; end;", "query_set_operator=\"UNION ALL\""},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.sql));
        ASSERT_TRUE(r->error().isEmpty()) << c.sql << ": " << r->error().toStdString();
        EXPECT_TRUE(r->xml().contains(QString::fromLatin1(c.fragment)))
            << c.sql << " lacks " << c.fragment << "\n" << r->xml().toStdString();
    }
}

TEST(DmlStatistics, EachStatementCountsOnceUnderItsTopic)
{
    struct Case {
        const char* sql;
        int topic;
    } cases[] = {
        {"insert into t values (1);", 0},
        {"delete from t where a = 1;", 1},
        {"update t set a = 1 where b = 2;", 2},
        {"begin select a into v from t; end;", 3},
        {"begin forall i in 1 .. n delete from t where a = c(i); end;", 9},
        {"begin execute immediate 'x'; end;", 10},
        {"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a;", 11},
    };
    for (const Case& c : cases)
        for (bool flowchart : {false, true}) {
            auto r = Dump(QString::fromLatin1(c.sql), {.flowchart = flowchart});
            ASSERT_TRUE(r->error().isEmpty()) << c.sql << ": " << r->error().toStdString();
            EXPECT_EQ(r->stats(kDml, c.topic), 1) << c.sql << (flowchart ? " with flowchart" : "");
        }
}

TEST(DmlFlowchart, EachStatementAddsOneItemAlsoWhenDumpedTwice)
{
    struct Case {
        const char* body;
        const char* item;  // the start of the item's text
    } cases[] = {
        {"insert into t (a) values (1);", "AddCode(INSERT INTO t"},
        {"delete from t where a = 1;", "AddCode(DELETE FROM t"},
        {"update t set a = 1 where b = 2;", "AddCode(UPDATE t"},
        {"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a;", "AddCode(MERGE INTO t"},
        {"select a into v from t union all select b from u;", "AddCode(SELECT a"},
        {"execute immediate 'x' into v;", "AddCode(EXECUTE IMMEDIATE 'x'"},
    };
    for (const Case& c : cases) {
        Walk how;
        how.flowchart = true;
        how.before = [&](Tcompilation* root) {
            // A main dump of the statement ahead of the walk's own.
            TSTNode* n = FindFirst<TDMLStatement>(root);
            if (!n)
                n = FindFirst<Texec_immediate_stmt>(root);
            ASSERT_NE(n, nullptr) << c.body;
            rtl::StringList out;
            TContextRec ctx;
            ctx.gDst = &out;
            if (auto* e = dynamic_cast<Texec_immediate_stmt*>(n))
                e->Dump(out, ctx);
            else
                n->Dump_box(out, ctx);
        };
        auto r = Dump(QStringLiteral("begin %1 end;").arg(QString::fromLatin1(c.body)), how);
        ASSERT_TRUE(r->error().isEmpty()) << c.body << ": " << r->error().toStdString();
        const QStringList items = r->flowCalls(QStringLiteral("AddCode"));
        ASSERT_EQ(items.size(), 1) << c.body << "\n" << r->flow->Log.join(u'\n').toStdString();
        EXPECT_TRUE(items[0].startsWith(QString::fromLatin1(c.item))) << items[0].toStdString();
    }
}

TEST(DmlFlowchart, ForallOpensAndClosesOneLoopAroundItsStatement)
{
    auto r = Dump(QStringLiteral("begin forall i in 1 .. n save exceptions insert into t values (c(i)); end;"),
                  {.flowchart = true});
    ASSERT_TRUE(r->error().isEmpty()) << r->error().toStdString();
    QStringList calls;
    for (const QString& l : r->flow->Log) {
        const QString t = l.trimmed();
        if (t.startsWith(QStringLiteral("LOOP_")) || t.startsWith(QStringLiteral("AddCode")))
            calls << t.left(int(t.indexOf(u'(')));
    }
    EXPECT_EQ(calls, (QStringList{"LOOP_Action_A1", "AddCode", "LOOP_Action_A2"})) << r->flow->Log.join(u'\n').toStdString();
    EXPECT_TRUE(r->flow->Log.join(u'\n').contains(QStringLiteral("FORALL IN 1..n SAVE EXCEPTIONS")))
        << r->flow->Log.join(u'\n').toStdString();
}

TEST(DmlFindings, DynamicSqlIsReportedOnceWithTheWholeStatement)
{
    for (bool flowchart : {false, true}) {
        auto r = Dump(QStringLiteral("begin execute immediate 'select 1 from dual' into v using a, b; end;"),
                      {.flowchart = flowchart});
        ASSERT_TRUE(r->error().isEmpty()) << r->error().toStdString();
        EXPECT_EQ(r->findings(kDynamicSql), 1) << flowchart;
        EXPECT_EQ(r->findingToken(kDynamicSql),
                  QStringLiteral("EXECUTE IMMEDIATE 'select 1 from dual' INTO v USING a, b"));
        if (flowchart)
            EXPECT_EQ(r->flowCalls(QStringLiteral("AddCode")).size(), 1);
    }
}

TEST(DmlReferences, TablesAreRecordedWithTheirKindOfAccess)
{
    struct Case {
        const char* sql;
        QStringList rows;  // flag: 0 select, 1 insert, 2 update, 3 delete
    } cases[] = {
        {"insert into emp select * from dept;", {"1 EMP", "0 DEPT"}},
        {"delete from emp where id in (select id from dept);", {"3 EMP", "0 DEPT"}},
        {"update emp set a = 1;", {"2 EMP"}},
        {"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a "
         "when not matched then insert (a) values (s.a);",
         {"2 T", "1 T", "2 S", "1 S"}},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.sql));
        ASSERT_TRUE(r->error().isEmpty()) << c.sql << ": " << r->error().toStdString();
        QStringList got = r->references();
        for (QString& g : got)
            g = g.toUpper().remove(QStringLiteral("SCHEMA:<DEFAULT>."));
        EXPECT_EQ(got, c.rows) << c.sql;
    }
}

namespace {
// The lines of the statements inside "BEGIN ... END;", blank ones left out.
QString BodyText(const Run& r)
{
    QStringList out;
    for (const QString& l : r.lines())
        if (!l.trimmed().isEmpty() && l != QStringLiteral("BEGIN") && l != QStringLiteral("END;") && l != u'/')
            out << l;
    return out.join(u'\n');
}
} // namespace

TEST(DmlLayout, DynamicSqlForallMergeAndMultiTableInsert)
{
    struct Case {
        const char* name;
        const char* body;
        std::function<void(TOptionRec&)> options;
        const char* text;
    } cases[] = {
        {"execute immediate right-aligned", "execute immediate 'select 1 from dual' into v using a, b;", {},
         "  EXECUTE IMMEDIATE 'select 1 from dual'\n"
         "               INTO v\n"
         "              USING a, b;"},
        {"execute immediate left-aligned", "execute immediate 'select 1 from dual' into v using a, b;",
         [](TOptionRec& o) { o.SelectLeftAligned = 1; },
         "  EXECUTE IMMEDIATE 'select 1 from dual'\n"
         "  INTO              v\n"
         "  USING             a, b;"},
        {"bind arguments wrap before the margin",
         "execute immediate 'x' using aaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, ccccccccccccccccccccccc, dddd;",
         [](TOptionRec& o) { o.RightMargin = 78; },
         "  EXECUTE IMMEDIATE 'x'\n"
         "              USING aaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbb, ccccccccccccccccccccccc,\n"
         "                    dddd;"},
        {"bulk collect ends at the keyword column", "execute immediate 'x' bulk collect into v;", {},
         "  EXECUTE IMMEDIATE 'x'\n"
         "       BULK COLLECT\n"
         "               INTO v;"},
        {"forall", "forall i in 1 .. n save exceptions insert into t values (c(i));", {},
         "  FORALL i IN 1..n\n"
         "    SAVE EXCEPTIONS\n"
         "    INSERT INTO t\n"
         "         VALUES (c(i));"},
        {"forall indices", "forall i in indices of c between 1 and 10 delete from t where id = c(i);", {},
         "  FORALL i IN INDICES OF c\n"
         "    BETWEEN 1 AND 10\n"
         "    DELETE FROM t\n"
         "          WHERE id = c(i);"},
        {"merge keeps WHEN NOT MATCHED first",
         "merge into t using s on (t.id = s.id) when not matched then insert (a) values (s.a) "
         "when matched then update set t.a = s.a delete where s.b = 1;",
         [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "  MERGE INTO t\n"
         "    USING s ON (t.id = s.id)\n"
         "    WHEN NOT MATCHED THEN\n"
         "      INSERT\n"
         "             (a)\n"
         "      VALUES (s.a)\n"
         "    WHEN MATCHED THEN\n"
         "      UPDATE SET t.a = s.a\n"
         "      DELETE\n"
         "       WHERE s.b = 1;"},
        {"insert all", "insert all into a values (1) into b (x) values (2) select * from dual;", {},
         "  INSERT ALL\n"
         "        INTO a\n"
         "      VALUES (1)\n"
         "        INTO b\n"
         "             (x)\n"
         "      VALUES (2)\n"
         "    SELECT *\n"
         "      FROM dual;"},
        {"insert first", "insert first when c1 = 1 then into a values (1) else into c values (3) select * from dual;",
         [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "  INSERT FIRST\n"
         "    WHEN c1 = 1\n"
         "      THEN\n"
         "          INTO a\n"
         "        VALUES (1)\n"
         "    ELSE\n"
         "          INTO c\n"
         "        VALUES (3)\n"
         "    SELECT *\n"
         "      FROM dual;"},
        {"insert first, THEN on the same line",
         "insert first when c1 = 1 then into a values (1) select * from dual;",
         [](TOptionRec& o) { o.OperSpaceBetween = true; o.THEN_SameLine = true; },
         "  INSERT FIRST\n"
         "    WHEN c1 = 1 THEN\n"
         "          INTO a\n"
         "        VALUES (1)\n"
         "    SELECT *\n"
         "      FROM dual;"},
        {"delete widened by RETURNING", "delete from emp where id = 1 returning a into v;",
         [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "  DELETE FROM emp\n"
         "        WHERE id = 1\n"
         "    RETURNING a\n"
         "         INTO v;"},
        {"select into with order by and for update",
         "select a, b into v1, v2 from t where x = 1 order by a desc for update of a nowait;",
         [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "  SELECT a, b\n"
         "    INTO v1, v2\n"
         "    FROM t\n"
         "   WHERE x = 1\n"
         "   ORDER BY a DESC\n"
         "     FOR UPDATE OF a NOWAIT;"},
        {"union all", "select a into v from t union all select b from u;", {},
         "  SELECT a\n"
         "    INTO v\n"
         "    FROM t\n"
         "  UNION ALL\n"
         "  SELECT b\n"
         "    FROM u;"},
        {"select bulk collect", "select a bulk collect into v from t;", {},
         "  SELECT a\n"
         "    BULK COLLECT\n"
         "    INTO v\n"
         "    FROM t;"},
        {"order by stacked", "select a into v from t order by a, b;",
         [](TOptionRec& o) { o.SelectWrapListsTOG = 1; o.CommaStyle = 1; },
         "  SELECT a\n"
         "    INTO v\n"
         "    FROM t\n"
         "   ORDER BY a\n"
         "           ,b;"},
        {"order by that fits the margin", "select a into v from t order by a, b;",
         [](TOptionRec& o) { o.SelectWrapListsTOG = 2; o.RightMargin = 40; },
         "  SELECT a\n"
         "    INTO v\n"
         "    FROM t\n"
         "   ORDER BY a, b;"},
        {"order by past the margin", "select a into v from t order by aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddd;",
         [](TOptionRec& o) { o.SelectWrapListsTOG = 2; o.RightMargin = 40; },
         "  SELECT a\n"
         "    INTO v\n"
         "    FROM t\n"
         "   ORDER BY aaaaaaaaaa,\n"
         "            bbbbbbbbbb,\n"
         "            cccccccccc,\n"
         "            dddddddddd;"},
        {"update set subquery", "update emp set (a, b) = (select 1, 2 from dual) where id = 1;",
         [](TOptionRec& o) { o.OperSpaceBetween = true; },
         "  UPDATE emp\n"
         "     SET (a, b) = (SELECT 1, 2\n"
         "                     FROM dual)\n"
         "   WHERE id = 1;"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("begin\n%1\nend;\n").arg(QString::fromLatin1(c.body)), {.options = c.options});
        ASSERT_TRUE(r->error().isEmpty()) << c.name << ": " << r->error().toStdString();
        EXPECT_EQ(BodyText(*r), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(DmlPosition, FindingPointsAtTheFirstKeywordPastThePadding)
{
    struct Case {
        const char* sql;
        int leftAligned;
        const char* keyword;
    } cases[] = {
        // RETURNING widens the column to 9: DELETE is padded by 3, UPDATE by 3.
        {"begin delete emp returning a into v; end;", 0, "DELETE"},
        {"begin delete emp returning a into v; end;", 1, "DELETE"},
        {"begin update emp set a = 1 returning a into v; end;", 0, "UPDATE"},
        {"begin update emp set a = 1 returning a into v; end;", 1, "UPDATE"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.sql), {.options = [&](TOptionRec& o) {
                                                        o.DeleteLeftAligned = c.leftAligned;
                                                        o.UpdateLeftAligned = c.leftAligned;
                                                    }});
        ASSERT_TRUE(r->error().isEmpty()) << c.sql << ": " << r->error().toStdString();
        const auto alerts = r->doubles.Engine.AlertsOf(QUuid(QString::fromLatin1(kNoWhere)));
        ASSERT_EQ(alerts.size(), 1u) << c.sql;
        const QStringList all = r->walk->FormattedText().split(u'\n');
        ASSERT_GE(alerts[0]->LineNo, 1);
        ASSERT_LE(alerts[0]->LineNo, all.size());
        const QString line = all[alerts[0]->LineNo - 1];
        EXPECT_EQ(line.indexOf(QString::fromLatin1(c.keyword)) + 1, alerts[0]->CharPos)
            << c.sql << " left=" << c.leftAligned << ": " << line.toStdString();
    }
}

TEST(DmlLayout, MergeOnConditionUsesCompactBracketsAndRestoresTheStyle)
{
    auto r = Dump(QStringLiteral("begin\n"
                                 "merge into t using s on (t.id = s.id) when matched then update set t.a = s.a;\n"
                                 "insert into u values (f(1));\n"
                                 "end;\n"),
                  {.options = [](TOptionRec& o) { o.BracketsStyle = 2; o.OperSpaceBetween = true; }});
    ASSERT_TRUE(r->error().isEmpty()) << r->error().toStdString();
    const QString text = r->text();
    EXPECT_TRUE(text.contains(QStringLiteral("USING s ON (t.id = s.id)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("f( 1 )"))) << text.toStdString();
}

// WHERE, RETURNING and INTO of each statement stand in its keyword column,
// aligned by the statement's own option.
TEST(DmlLayout, ClausesFollowTheStatementsAlignmentOption)
{
    struct Case {
        const char* body;
        bool left;
        const char* text;
    } cases[] = {
        {"update emp set a = 1 where b = 2 returning a into v;", false,
         "     UPDATE emp\n"
         "        SET a = 1\n"
         "      WHERE b = 2\n"
         "  RETURNING a\n"
         "       INTO v;"},
        {"update emp set a = 1 where b = 2 returning a into v;", true,
         "  UPDATE    emp\n"
         "  SET       a = 1\n"
         "  WHERE     b = 2\n"
         "  RETURNING a\n"
         "  INTO      v;"},
        {"insert into t values (1) returning a into v;", false,
         "  INSERT INTO t\n"
         "       VALUES (1)\n"
         "    RETURNING a\n"
         "         INTO v;"},
        // The bracket takes the place of VALUES' padding.
        {"insert into t values (1) returning a into v;", true,
         "  INSERT INTO t\n"
         "  VALUES (1)\n"
         "  RETURNING   a\n"
         "  INTO        v;"},
        {"delete from emp where b = 2 returning a into v;", true,
         "  DELETE FROM emp\n"
         "  WHERE       b = 2\n"
         "  RETURNING   a\n"
         "  INTO        v;"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("begin\n%1\nend;\n").arg(QString::fromLatin1(c.body)),
                      {.options = [&](TOptionRec& o) {
                          o.OperSpaceBetween = true;
                          o.InsertLeftAligned = o.UpdateLeftAligned = o.DeleteLeftAligned = o.SelectLeftAligned = c.left;
                      }});
        ASSERT_TRUE(r->error().isEmpty()) << c.body << ": " << r->error().toStdString();
        EXPECT_EQ(BodyText(*r), QString::fromLatin1(c.text)) << c.body << (c.left ? " left" : " right");
    }
}

TEST(DmlXml, TargetsAndSourcesNestInTheirClauseElements)
{
    struct Case {
        const char* sql;
        const char* pattern;
    } cases[] = {
        // INSERT: the target inside "into", its column list inside the target.
        {"insert into emp (a) values (1);", R"(<into[^>]*>\s*<query_table_expression)"},
        {"insert into emp (a) values (1);", R"(</table_name>\s*<column_list)"},
        // MERGE: the target and its alias inside "into", the source and its alias inside "using".
        {"merge into t x using s y on (x.id = y.id) when matched then update set x.a = y.a;",
         R"(</query_table_expression>\s*<alias[^>]*identifier="X"/>\s*</into>)"},
        {"merge into t x using s y on (x.id = y.id) when matched then update set x.a = y.a;",
         R"(<using[^>]*>\s*<query_table_expression[^>]*>\s*<table_name[^>]*identifier="S")"},
        {"merge into t x using s y on (x.id = y.id) when matched then update set x.a = y.a;",
         R"(<alias[^>]*identifier="Y"/>\s*</using>)"},
        // The dynamic SQL text inside its own child element.
        {"begin execute immediate v_sql; end;", R"(<dynamic_sql_stmt_expression[^>]*>\s*<expression)"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.sql));
        ASSERT_TRUE(r->error().isEmpty()) << c.sql << ": " << r->error().toStdString();
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(r->xml()).hasMatch())
            << c.sql << " lacks " << c.pattern << "\n" << r->xml().toStdString();
    }
}
