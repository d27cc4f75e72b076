#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

std::unique_ptr<OracleQuery> run(OracleSessionDouble& s, const QString& sql, const QVariantMap& binds = {})
{
    auto q = s.NewQuery();
    q->SQL() << sql;
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it) {
        q->DeclareVariable(it.key(), OracleVarType::String);
        q->SetVariable(it.key(), it.value());
    }
    q->Execute();
    return q;
}

} // namespace

TEST(DictionaryServer, FirstViewOfTheTopLevelFrom)
{
    const struct {
        const char* sql;
        const char* view;
    } cases[] = {
        {"SELECT AT.TABLESPACE_NAME FROM SYS.USER_TABLES AT WHERE AT.TABLE_NAME = :N", "SYS.USER_TABLES"},
        {"select (select count(*) from SYS.DBA_INDEXES i) CNT, t.x from SYS.ALL_TABLES@SRC t", "SYS.ALL_TABLES@SRC"},
        {"select 'FROM X' A from \"SYS\".DUAL -- from Y", "\"SYS\".DUAL"},
        {"begin null; end;", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OracleSessionDouble::firstFromView(QString::fromLatin1(c.sql)), QString::fromLatin1(c.view)) << c.sql;
}

TEST(DictionaryServer, ColumnsComeFromTheSelectList)
{
    const auto cols = OracleSessionDouble::selectColumns(QStringLiteral(
        "SELECT AT.TABLESPACE_NAME, NULL MONITORING, 'TABLE' BASE_OBJECT_TYPE, TO_CHAR(MIN_VALUE, 'x,y') MIN_VALUE,\n"
        "  decode(a, 1, 2) AS \"Mixed\", COUNT(*) FROM SYS.DBA_TABLES AT"));
    ASSERT_EQ(cols.size(), 6);
    const char* names[] = {"TABLESPACE_NAME", "MONITORING", "BASE_OBJECT_TYPE", "MIN_VALUE", "Mixed", "COUNT(*)"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cols.at(i).name, QString::fromLatin1(names[i])) << i;
    EXPECT_TRUE(cols.at(1).constant && cols.at(1).value.isNull());
    EXPECT_TRUE(cols.at(2).constant);
    EXPECT_EQ(cols.at(2).value.toString(), QStringLiteral("TABLE"));
    EXPECT_FALSE(cols.at(3).constant);
}

TEST(DictionaryServer, JsonRulesAnswerByViewBindsAndBlockMarker)
{
    OracleSessionDouble s;
    s.loadJsonFixtureText(R"({
      "session": {"schema": "app", "version": "B.2", "dba": true, "exadata": true, "strict": true,
                  "links": {"SRC": "A.2"}, "settings": {"codesqlpath": "/x"}},
      "rules": [
        {"view": "SYS.DBA_TABLES", "binds": {"OWNER": "HR"}, "rows": [["T1", 12], {"TABLE_NAME": "T2"}]},
        {"view": "SYS.DBA_TABLES", "error": 942, "message": "ORA-00942: table or view does not exist"},
        {"block": "GET_ATTRIBUTE", "out": {"VALUE": "42"}}
      ]})");
    EXPECT_EQ(s.LogonUserSchemaName(), QStringLiteral("APP"));
    EXPECT_TRUE(s.hasDBARole());
    EXPECT_TRUE(s.HasAccessToExadata());
    EXPECT_EQ(s.settings().value(QStringLiteral("CODESQLPATH")).toString(), QStringLiteral("/x"));

    auto q = run(s, QStringLiteral("SELECT TABLE_NAME, NUM_ROWS, 'X' KIND FROM SYS.DBA_TABLES WHERE OWNER = :OWNER"),
                 {{QStringLiteral("OWNER"), QStringLiteral("HR")}});
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldAsString(QStringLiteral("TABLE_NAME")), QStringLiteral("T1"));
    EXPECT_EQ(q->FieldAsInteger(QStringLiteral("NUM_ROWS")), 12);
    EXPECT_EQ(q->FieldAsString(QStringLiteral("KIND")), QStringLiteral("X"));
    q->Next();
    EXPECT_EQ(q->FieldAsString(QStringLiteral("TABLE_NAME")), QStringLiteral("T2"));
    EXPECT_TRUE(q->FieldIsNull(QStringLiteral("NUM_ROWS")));
    EXPECT_EQ(q->FieldAsString(QStringLiteral("KIND")), QStringLiteral("X"));

    EXPECT_THROW(run(s, QStringLiteral("SELECT TABLE_NAME FROM SYS.DBA_TABLES WHERE OWNER = :OWNER"),
                     {{QStringLiteral("OWNER"), QStringLiteral("SCOTT")}}),
                 EOracleError);

    auto b = s.NewQuery();
    b->SQL() << QStringLiteral("begin :VALUE := SYS.DBMS_SCHEDULER.GET_ATTRIBUTE('J', 'X'); end;");
    b->DeclareVariable(QStringLiteral("VALUE"), OracleVarType::String);
    b->SetVariable(QStringLiteral("VALUE"), QVariant());
    b->Execute();
    EXPECT_EQ(b->GetVariable(QStringLiteral("VALUE")).toString(), QStringLiteral("42"));

    auto v = run(s, QStringLiteral("select * from v$version@SRC"));
    EXPECT_EQ(v->FieldAsString(0), QStringLiteral("A.2"));

    // No rule: no rows, recorded, traced.
    auto none = run(s, QStringLiteral("SELECT X FROM SYS.DBA_VIEWS"));
    EXPECT_TRUE(none->Eof());
    EXPECT_EQ(s.unexpected(), QStringList{QStringLiteral("SELECT X FROM SYS.DBA_VIEWS")});
    EXPECT_EQ(s.executions().last().answer, QStringLiteral("unexpected"));
    EXPECT_EQ(s.executions().first().answer, QStringLiteral("rule 2: 2 row(s)"));
}

TEST(DictionaryServer, BadFixturesNameTheProblem)
{
    OracleSessionDouble s;
    EXPECT_THROW(s.loadJsonFixtureText("{not json"), rtl::EFileError);
    EXPECT_THROW(s.loadJsonFixtureText(R"({"rules": [{"rows": []}]})"), rtl::EFileError);
}

TEST(DictionaryServer, BehavesLikeAServerForTheLaterReaders)
{
    OracleSessionDouble s;
    s.loadJsonFixtureText(R"({
      "session": {"schema": "APP", "version": "B.1", "dba": true, "strict": true, "links": {"NEW": "C.1"}},
      "rules": [
        {"block": "'PARALLEL_INSTANCES'", "out": {"V": "4"}},
        {"view": "SYS.DBA_SCHEDULER_JOBS", "columns": ["OWNER", "JOB_NAME", "START_DATE", "JOB_STYLE", "END_DATE"],
         "rows": [["01.02.2026", "x", "APP", "J1", "2026-02-01 00:00:00", "REGULAR", null],
                  {"OWNER": "APP", "JOB_NAME": "J2", "START_DATE": "03.02.2026", "JOB_STYLE": "LIGHTWEIGHT"}]},
        {"view": "SYS.DBA_SCHEDULER_JOBS@NEW", "columns": ["JOB_NAME", "JOB_STYLE"], "rows": [["J3", "LIGHTWEIGHT"]]}
      ]})");

    // A substitution variable is part of the text the server parses and traces.
    auto b = s.NewQuery();
    b->SQL() << QStringLiteral("begin :V := SYS.DBMS_SCHEDULER.GET_SCHEDULER_ATTRIBUTE(:param); end;");
    b->DeclareVariable(QStringLiteral("V"), OracleVarType::String);
    b->DeclareVariable(QStringLiteral("param"), OracleVarType::Substitution);
    b->SetVariable(QStringLiteral("V"), QVariant());
    b->SetVariable(QStringLiteral("param"), QStringLiteral("'PARALLEL_INSTANCES'"));
    b->Execute();
    EXPECT_EQ(b->GetVariable(QStringLiteral("V")).toString(), QStringLiteral("4"));
    EXPECT_EQ(s.executions().last().sql,
              QStringLiteral("begin :V := SYS.DBMS_SCHEDULER.GET_SCHEDULER_ATTRIBUTE('PARALLEL_INSTANCES'); end;"));
    EXPECT_EQ(s.executions().last().binds.keys(), QStringList{QStringLiteral("V")});
    // Left unset it stays a placeholder nobody bound.
    auto unset = s.NewQuery();
    unset->SQL() << QStringLiteral("begin :V := f(:param); end;");
    unset->DeclareVariable(QStringLiteral("V"), OracleVarType::String);
    unset->DeclareVariable(QStringLiteral("param"), OracleVarType::Substitution);
    unset->SetVariable(QStringLiteral("V"), QVariant());
    try {
        unset->Execute();
        ADD_FAILURE() << "an unset substitution variable executed";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.errorCode(), 1008);
    }

    // The star follows the explicit items; a read by name takes the first
    // column of that name; JOB_STYLE is missing from the star on B.1.
    auto q = run(s, QStringLiteral("SELECT TO_CHAR(START_DATE, 'DD.MM.YYYY') START_DATE, 'x' K, J.* "
                                   "FROM SYS.DBA_SCHEDULER_JOBS J WHERE OWNER = :OWNER"),
                 {{QStringLiteral("OWNER"), QStringLiteral("APP")}});
    EXPECT_EQ(q->FieldCount(), 6);
    EXPECT_EQ(q->FieldName(4), QStringLiteral("START_DATE"));
    EXPECT_EQ(q->FieldAsString(QStringLiteral("start_date")), QStringLiteral("01.02.2026"));
    EXPECT_EQ(q->FieldAsString(4), QStringLiteral("2026-02-01 00:00:00"));
    EXPECT_EQ(q->FieldAsString(QStringLiteral("JOB_NAME")), QStringLiteral("J1"));
    EXPECT_FALSE(q->HasField(QStringLiteral("JOB_STYLE")));
    EXPECT_TRUE(q->FieldIsNull(QStringLiteral("END_DATE")));
    q->Next();
    EXPECT_EQ(q->FieldAsString(QStringLiteral("START_DATE")), QStringLiteral("03.02.2026"));
    EXPECT_EQ(q->FieldAsString(QStringLiteral("JOB_NAME")), QStringLiteral("J2"));

    // Naming a column the server does not have fails as an old server does;
    // an alias of that name does not, and a newer server behind a link has it.
    const QString tooNew = QStringLiteral("SELECT JOB_NAME, J.JOB_STYLE FROM SYS.DBA_SCHEDULER_JOBS J");
    try {
        run(s, tooNew);
        ADD_FAILURE() << "JOB_STYLE answered on B.1";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.errorCode(), 904);
        EXPECT_EQ(e.message(), QStringLiteral("ORA-00904: \"JOB_STYLE\": invalid identifier"));
    }
    EXPECT_EQ(s.executions().last().answer, QStringLiteral("server: ORA-00904: \"JOB_STYLE\": invalid identifier"));
    EXPECT_NO_THROW(run(s, QStringLiteral("SELECT 'REGULAR' JOB_STYLE, JOB_NAME FROM SYS.DBA_SCHEDULER_JOBS")));
    auto linked = run(s, QStringLiteral("SELECT JOB_NAME, JOB_STYLE FROM SYS.DBA_SCHEDULER_JOBS@NEW"));
    EXPECT_EQ(linked->FieldAsString(QStringLiteral("JOB_STYLE")), QStringLiteral("LIGHTWEIGHT"));
    EXPECT_TRUE(s.unexpected().isEmpty());
}
