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
