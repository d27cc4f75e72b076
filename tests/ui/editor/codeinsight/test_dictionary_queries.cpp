// The dictionary statements of code insight on the strict dictionary double, and the hint texts.
#include "oracle/OracleSessionDouble.h"
#include "ui/editor/codeinsight/CodeInsightQueries.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Fixture {
    OracleSessionDouble session;
    TCodeInsightDictionary d;
    QStringList logged;
    Fixture(const QString& version = QStringLiteral("A.2"))
    {
        session.setStrict(true);
        session.SetLogonUsername(QStringLiteral("SCOTT"));
        d.FOracleSession = &session;
        d.FOracleVersion = version;
        d.Log = [this](const QString& s) { logged << s; };
    }
    QStringList lastLines() const
    {
        return session.executions().isEmpty() ? QStringList() : session.executions().last().sql.split(u'\n');
    }
};

} // namespace

TEST(CodeInsightDictionary, OwnSchemaObjectsStatement)
{
    Fixture f;
    f.session.addResult(QStringLiteral("FROM SYS.USER_OBJECTS"), {QStringLiteral("OBJECT_NAME"), QStringLiteral("OBJECT_TYPE"),
                                                                  QStringLiteral("STATUS"), QStringLiteral("CREATED")},
                        {{QStringLiteral("EMP"), QStringLiteral("TABLE"), QStringLiteral("VALID"), QStringLiteral("2020-01-01")}});
    f.d.AddSchemaObjects(QStringLiteral("SCOTT"), cicPLSQL, false);
    EXPECT_EQ(f.lastLines(),
              (QStringList{QStringLiteral("SELECT OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME, "),
                           QStringLiteral("NULL ORD"), QStringLiteral("FROM SYS.USER_OBJECTS"),
                           QStringLiteral("WHERE :OBJECT_OWNER = :OBJECT_OWNER"),
                           QStringLiteral("AND OBJECT_TYPE IN ('TABLE', 'VIEW', 'PROCEDURE', 'FUNCTION', 'PACKAGE', 'PACKAGE BODY')"),
                           QStringLiteral("AND GENERATED = 'N'"), QStringLiteral("ORDER BY OBJECT_NAME")}));
    EXPECT_EQ(f.session.executions().last().binds.value(QStringLiteral("OBJECT_OWNER")).toString(), QStringLiteral("SCOTT"));
    ASSERT_EQ(f.d.FDataList.size(), 1);
    EXPECT_EQ(f.d.FDataList[0].CaptionText, QStringLiteral(":EMP"));
    EXPECT_EQ(f.d.FDataList[0].Comments, QStringLiteral("Status: VALID Created: 2020-01-01"));
    EXPECT_TRUE(f.session.unexpected().isEmpty());
}

TEST(CodeInsightDictionary, TypeListsByContextAndVersion)
{
    {
        Fixture f;
        f.d.IncludeDBObjects = QStringLiteral(";PUBLIC SYNONYM;");
        f.session.allow(QStringLiteral("WHERE OWNER = 'PUBLIC'"));
        f.d.AddSchemaObjects(QStringLiteral("HR"), cicPLSQL, false);
        ASSERT_EQ(f.session.executions().size(), 1);
        EXPECT_EQ(f.lastLines().first(), QStringLiteral("SELECT OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME, "));
        EXPECT_FALSE(f.session.executions().last().sql.contains(QLatin1String("UNION ALL")));
        EXPECT_EQ(f.lastLines().last(), QStringLiteral("ORDER BY OBJECT_NAME"));
    }
    {
        Fixture f; // with other types the synonyms follow them in the same statement
        f.d.IncludeDBObjects = QStringLiteral(";TABLE;PUBLIC SYNONYM;");
        f.session.allow(QStringLiteral("FROM SYS.ALL_OBJECTS"));
        f.d.AddSchemaObjects(QStringLiteral("HR"), cicPLSQL, false);
        ASSERT_EQ(f.session.executions().size(), 1);
        const QStringList lines = f.lastLines();
        const qsizetype u = lines.indexOf(QStringLiteral("UNION ALL "));
        ASSERT_GT(u, 0) << f.session.executions().last().sql.toStdString();
        EXPECT_EQ(lines.value(u + 1), QStringLiteral("SELECT OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME, "));
        EXPECT_TRUE(lines.contains(QStringLiteral("WHERE OWNER = 'PUBLIC' AND ")));
    }
    {
        Fixture f; // no FUNCTION in the list, after WHERE: nothing runs
        f.d.IncludeDBObjects = QStringLiteral(";TABLE;VIEW;");
        f.d.AddSchemaObjects(QStringLiteral("SCOTT"), cicAfterWhere, false);
        EXPECT_TRUE(f.session.executions().isEmpty());
    }
    for (const auto& [version, outlines] : {std::pair{"8.1.7", true}, {"8.0.6", false}}) {
        Fixture f(QString::fromLatin1(version));
        f.d.IncludeDBObjects = QStringLiteral(";TABLE;OUTLINE;");
        f.session.allow(QStringLiteral("_OBJECTS"));
        f.session.allow(QStringLiteral("_OUTLINES"));
        f.d.AddSchemaObjects(QStringLiteral("HR"), cicPLSQL, false);
        EXPECT_EQ(f.session.executions().size(), outlines ? 2 : 1) << version;
        if (outlines)
            EXPECT_EQ(f.lastLines(), (QStringList{QStringLiteral("SELECT NAME, 'OUTLINE' OBJECT_TYPE, "), QStringLiteral("NULL ORD"),
                                                  QStringLiteral("FROM SYS.ALL_OUTLINES"),
                                                  QStringLiteral("WHERE OWNER = :OBJECT_OWNER"), QStringLiteral("ORDER BY NAME")}));
    }
}

TEST(CodeInsightDictionary, QueryErrorBecomesAnEntryAndALogLine)
{
    Fixture f;
    f.session.addError(QStringLiteral("USER_OBJECTS"), 942, QStringLiteral("ORA-00942: table or view does not exist"));
    f.d.AddSchemaObjects(QStringLiteral("SCOTT"), cicPLSQL, false);
    ASSERT_EQ(f.d.FDataList.size(), 1);
    EXPECT_EQ(f.d.FDataList[0].CaptionText, QStringLiteral("Error:ORA-00942: table or view does not exist"));
    EXPECT_EQ(f.logged, QStringList{QStringLiteral("Loading objects error: ORA-00942: table or view does not exist")});
}

TEST(CodeInsightDictionary, ColumnsOfATableAndLinkChecking)
{
    Fixture f;
    const QStringList cols{QStringLiteral("COLUMN_NAME"), QStringLiteral("DATA_TYPE"), QStringLiteral("DATA_LENGTH"),
                           QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"), QStringLiteral("NULLABLE"),
                           QStringLiteral("COMMENTS"), QStringLiteral("DATA_TYPE_MOD"), QStringLiteral("CHAR_USED"),
                           QStringLiteral("CHAR_LENGTH")};
    f.session.addResult(QStringLiteral("_TAB_COLUMNS"), cols,
                        {{QStringLiteral("EMPNO"), QStringLiteral("NUMBER"), 22, 4, 0, QStringLiteral("N"), QStringLiteral("id"), QVariant(), QVariant(), QVariant()},
                         {QStringLiteral("ENAME"), QStringLiteral("VARCHAR2"), 10, QVariant(), QVariant(), QStringLiteral("Y"), QVariant(), QVariant(), QStringLiteral("B"), 10}});
    f.d.FDataList << TCodeInsightData{};
    f.d.AddTableColumns(QStringLiteral("HR"), QStringLiteral("\"Emp\""), QString(), QStringLiteral("e"));
    EXPECT_EQ(f.lastLines()[1], QStringLiteral("FROM SYS.ALL_TAB_COLUMNS ATC, ALL_COL_COMMENTS ACC"));
    EXPECT_EQ(f.session.executions().last().binds.value(QStringLiteral("OBJECT_NAME")).toString(), QStringLiteral("Emp"));
    ASSERT_EQ(f.d.FDataList.size(), 3);
    EXPECT_EQ(f.d.FDataList[0].Value, QStringLiteral("e.EMPNO")); // a front batch, in its own order
    EXPECT_EQ(f.d.FDataList[1].Value, QStringLiteral("e.ENAME"));
    EXPECT_TRUE(f.d.FDataList[0].CaptionText.startsWith(QStringLiteral(":e.EMPNO number")));

    // A link from the editor text: a plain name stays, anything else is quoted.
    f.d.AddTableColumns(QStringLiteral("SCOTT"), QStringLiteral("EMP"), QStringLiteral("remote.world"), QString());
    EXPECT_EQ(f.lastLines()[1], QStringLiteral("FROM SYS.USER_TAB_COLUMNS@remote.world ATC, USER_COL_COMMENTS@remote.world ACC"));
    f.d.AddTableColumns(QStringLiteral("SCOTT"), QStringLiteral("EMP"), QStringLiteral("x ACC, DUAL--"), QString());
    EXPECT_EQ(f.lastLines()[1], QStringLiteral("FROM SYS.USER_TAB_COLUMNS@\"x ACC, DUAL--\" ATC, USER_COL_COMMENTS@\"x ACC, DUAL--\" ACC"));
    EXPECT_TRUE(f.session.unexpected().isEmpty());
}

TEST(CodeInsightDictionary, PackageDeclarationsAndSubprograms)
{
    Fixture f;
    f.session.addResult(QStringLiteral("FROM SYS.ALL_SOURCE"), {QStringLiteral("TEXT"), QStringLiteral("TYPE"), QStringLiteral("LINE")},
                        {{QStringLiteral("PACKAGE PKG IS\n"), QStringLiteral("PACKAGE"), 1},
                         {QStringLiteral("  G NUMBER;\n"), QStringLiteral("PACKAGE"), 2},
                         {QStringLiteral("  PROCEDURE P; END;\n"), QStringLiteral("PACKAGE"), 3}});
    f.d.AddPackageSpecDeclarations(QStringLiteral("HR"), QStringLiteral("PKG"), QStringLiteral("PACKAGE"));
    ASSERT_EQ(f.d.FDataList.size(), 1);
    EXPECT_EQ(f.d.FDataList[0].CaptionText, QStringLiteral("Variable:G NUMBER"));
    EXPECT_EQ(f.d.FDataList[0].Comments, QStringLiteral("G NUMBER;"));

    f.session.addResult(QStringLiteral("ALL_PROCEDURES"), {QStringLiteral("PROCEDURE_NAME"), QStringLiteral("A"), QStringLiteral("IN_OUT"),
                                                         QStringLiteral("POSITION"), QStringLiteral("SEQUENCE"), QStringLiteral("DATA_LEVEL"),
                                                         QStringLiteral("DATA_TYPE"), QStringLiteral("OVERLOAD")},
                        {{QStringLiteral("F"), QStringLiteral("RETURN"), QStringLiteral("OUT"), 0, 1, 0, QStringLiteral("NUMBER"), QVariant()},
                         {QStringLiteral("P"), QStringLiteral("P_ID"), QStringLiteral("IN"), 1, 1, 0, QStringLiteral("NUMBER"), QVariant()}});
    f.d.AddPackageSubprograms(QStringLiteral("HR"), QStringLiteral("PKG"), 77);
    EXPECT_EQ(f.session.executions().last().binds.value(QStringLiteral("OBJECT_ID")).toInt(), 77);
    ASSERT_EQ(f.d.FDataList.size(), 3);
    EXPECT_EQ(f.d.FDataList[0].Comments, QStringLiteral("F RETURN NUMBER")); // a function without parameters
    EXPECT_EQ(f.d.FDataList[1].Comments, QStringLiteral("P( P_ID IN NUMBER)"));
    EXPECT_EQ(f.d.FDataList[2].CaptionText, QStringLiteral("Variable:G NUMBER")); // the batch went in front
}

TEST(ArgumentHints, TextsFromArgumentRows)
{
    auto row = [](const char* name, const char* mode, int level, const char* type, QVariant overload = {}) {
        return QVariantList{QStringLiteral("P"), QString::fromLatin1(name), QString::fromLatin1(mode), 1, 1, level,
                            QString::fromLatin1(type), overload};
    };
    EXPECT_EQ(BuildArgumentHint({row("P_ID", "IN", 0, "NUMBER"), row("P_NAME", "IN", 0, "VARCHAR2")}, 2),
              QStringLiteral("[1] ( P_ID IN NUMBER,  ~P_NAME IN VARCHAR2~)"));
    EXPECT_EQ(BuildArgumentHint({row("RETURN", "OUT", 0, "NUMBER")}, 1), QStringLiteral("Stored object has no parameters"));
    EXPECT_EQ(BuildArgumentHint({row("A", "IN", 0, "NUMBER", 1), row("B", "IN", 0, "DATE", 2)}, 0),
              QStringLiteral("[1] ( A IN NUMBER), [2] ( B IN DATE)"));
    EXPECT_EQ(BuildArgumentHint({row("A", "IN", 0, "NUMBER", 1), row("B", "IN", 0, "DATE", 2)}, 1),
              QStringLiteral("[1] ( ~A IN NUMBER~)\r[2] ( ~B IN DATE~)"));
}

TEST(ArgumentHints, DescribeArgumentsStatements)
{
    Fixture f;
    // SUBSTR is a built-in SQL function: looked up in SYS.STANDARD.
    f.session.addResult(QStringLiteral("AO.OBJECT_NAME = :PACKAGE_NAME"),
                        {QStringLiteral("OBJECT_NAME"), QStringLiteral("A"), QStringLiteral("IN_OUT"), QStringLiteral("POSITION"),
                         QStringLiteral("SEQUENCE"), QStringLiteral("DATA_LEVEL"), QStringLiteral("DATA_TYPE"), QStringLiteral("OVERLOAD")},
                        {{QStringLiteral("SUBSTR"), QStringLiteral("STR1"), QStringLiteral("IN"), 1, 1, 0, QStringLiteral("VARCHAR2"), 1},
                         {QStringLiteral("SUBSTR"), QStringLiteral("POS"), QStringLiteral("IN"), 2, 2, 0, QStringLiteral("PLS_INTEGER"), 1}});
    EXPECT_EQ(f.d.DescribeArguments(QString(), QString(), QStringLiteral("substr"), 2),
              QStringLiteral("[1] ( STR1 IN VARCHAR2,  ~POS IN PLS_INTEGER~)"));
    const auto& e = f.session.executions().last();
    EXPECT_EQ(e.binds.value(QStringLiteral("OWNER")).toString(), QStringLiteral("SYS"));
    EXPECT_EQ(e.binds.value(QStringLiteral("PACKAGE_NAME")).toString(), QStringLiteral("STANDARD"));
    EXPECT_TRUE(e.sql.startsWith(QLatin1String("SELECT AA.OBJECT_NAME, NVL(AA.ARGUMENT_NAME, 'RETURN'), AA.IN_OUT, AA.POSITION, AA.SEQUENCE, AA.DATA_LEVEL, AA.DATA_TYPE, AA.OVERLOAD")));

    Fixture old(QStringLiteral("7.2"));
    old.session.allow(QStringLiteral("AO.OBJECT_NAME = :PACKAGE_NAME"));
    old.d.DescribeArguments(QString(), QString(), QStringLiteral("SUBSTR"), 1);
    EXPECT_TRUE(old.lastLines().first().endsWith(QLatin1String("NULL OVERLOAD")));
}

TEST(CodeInsightDictionary, TypeAttributesAndMethods)
{
    Fixture f;
    f.session.addResult(QStringLiteral("FROM SYS.ALL_TYPE_ATTRS"),
                        {QStringLiteral("ATTR_NAME"), QStringLiteral("ATTR_TYPE_OWNER"), QStringLiteral("DATA_TYPE"), QStringLiteral("DATA_LENGTH"),
                         QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"), QStringLiteral("ATTR_TYPE_MOD")},
                        {{QStringLiteral("A"), QVariant(), QStringLiteral("NUMBER"), 22, 10, 2, QVariant()},
                         {QStringLiteral("NEXT"), QStringLiteral("HR"), QStringLiteral("T_NODE"), QVariant(), QVariant(), QVariant(), QStringLiteral("REF")}});
    f.session.addResult(QStringLiteral("FROM SYS.ALL_TYPE_METHODS"),
                        {QStringLiteral("METHOD_NAME"), QStringLiteral("METHOD_NO"), QStringLiteral("PARAMETERS"), QStringLiteral("METHOD_TYPE")},
                        {{QStringLiteral("AREA"), 1, 1, QStringLiteral("PUBLIC")}, {QStringLiteral("SCALE"), 2, 3, QStringLiteral("PUBLIC")}});
    f.session.addResult(QStringLiteral("FROM SYS.ALL_METHOD_PARAMS"),
                        {QStringLiteral("PARAM_NAME"), QStringLiteral("PARAM_MODE"), QStringLiteral("PARAM_TYPE_NAME")},
                        {{QStringLiteral("F"), QStringLiteral("IN"), QStringLiteral("NUMBER")},
                         {QStringLiteral("G"), QStringLiteral("IN OUT"), QStringLiteral("VARCHAR2")},
                         {QStringLiteral("RESULT"), QStringLiteral("OUT"), QStringLiteral("T_SHAPE")}},
                        {{QStringLiteral("METHOD_NO"), 2}});
    f.d.FDataList << TCodeInsightData{};
    f.d.AddTypeMembers(QStringLiteral("\"HR\""), QStringLiteral("T_SHAPE"));
    ASSERT_EQ(f.d.FDataList.size(), 5);
    // Attributes in front, in their order; methods at the end.
    EXPECT_EQ(f.d.FDataList[0].CaptionText, QStringLiteral(":A number(10,2)"));
    EXPECT_EQ(f.d.FDataList[1].CaptionText, QStringLiteral(":NEXT REF t_node"));
    EXPECT_TRUE(f.d.FDataList[1].DatabaseObject);
    EXPECT_EQ(f.d.FDataList[3].CaptionText, QStringLiteral(":AREA"));
    EXPECT_EQ(f.d.FDataList[3].Comments, QStringLiteral("PUBLIC ")); // one parameter (SELF): no signature asked
    EXPECT_EQ(f.d.FDataList[4].Comments, QStringLiteral("PUBLIC (F IN NUMBER, G IN OUT VARCHAR2) RETURN T_SHAPE"));
    const auto& ex = f.session.executions();
    ASSERT_EQ(ex.size(), 3);
    EXPECT_EQ(ex[0].sql.split(u'\n'), (QStringList{
        "SELECT ATTR_NAME, ATTR_TYPE_OWNER, ATTR_TYPE_NAME DATA_TYPE, LENGTH DATA_LENGTH, PRECISION DATA_PRECISION, SCALE DATA_SCALE, ATTR_TYPE_MOD",
        "FROM SYS.ALL_TYPE_ATTRS", "WHERE OWNER = :OWNER AND", "TYPE_NAME = :TYPE_NAME", "ORDER BY ATTR_NO "}));
    EXPECT_EQ(ex[0].binds.value(QStringLiteral("OWNER")).toString(), QStringLiteral("HR"));
    EXPECT_EQ(ex[2].sql.split(u'\n'), (QStringList{
        "SELECT PARAM_NAME, PARAM_MODE, PARAM_TYPE_NAME", "FROM SYS.ALL_METHOD_PARAMS", "WHERE OWNER = :OWNER AND",
        "TYPE_NAME = :TYPE_NAME AND", "METHOD_NAME = :METHOD_NAME AND", "METHOD_NO = :METHOD_NO AND", "PARAM_NAME <> 'SELF'",
        "ORDER BY PARAM_NO"}));
    EXPECT_EQ(ex[2].binds.value(QStringLiteral("METHOD_NAME")).toString(), QStringLiteral("SCALE"));
    EXPECT_TRUE(f.session.unexpected().isEmpty());

    // The own schema reads the USER_ views; a method without parameter rows has no signature.
    Fixture own;
    own.session.allow(QStringLiteral("FROM SYS.USER_METHOD_PARAMS"));
    EXPECT_EQ(own.d.GetTypeMethodSignature(QStringLiteral("SCOTT"), QStringLiteral("T"), QStringLiteral("M"), 1), QString());
    EXPECT_EQ(own.lastLines()[1], QStringLiteral("FROM SYS.USER_METHOD_PARAMS"));
    EXPECT_FALSE(own.session.executions().last().binds.contains(QStringLiteral("OWNER")));
}

TEST(CodeInsightDictionary, CursorColumnsAreDescribedWithoutRunning)
{
    Fixture f;
    f.session.addDescription(QStringLiteral("SELECT EMPNO, ENAME, HIREDATE FROM EMP"),
                             {QStringLiteral("EMPNO"), QStringLiteral("ENAME"), QStringLiteral("HIREDATE")}, {2, 5, 12});
    f.d.FDataList << TCodeInsightData{};
    f.d.AddCursorColumns(QStringLiteral("CURSOR c IS\r\n  SELECT EMPNO, ENAME, HIREDATE FROM EMP;\r\n"));
    ASSERT_EQ(f.d.FDataList.size(), 4);
    EXPECT_EQ(f.d.FDataList[0].CaptionText, QStringLiteral(":EMPNO NUMBER"));
    EXPECT_EQ(f.d.FDataList[1].CaptionText, QStringLiteral(":ENAME VARCHAR2"));
    EXPECT_EQ(f.d.FDataList[2].CaptionText, QStringLiteral(":HIREDATE DATE"));
    ASSERT_EQ(f.session.executions().size(), 1);
    // The text from the second character after IS, without the trailing break and ";".
    EXPECT_EQ(f.session.executions().last().sql, QStringLiteral("\n  SELECT EMPNO, ENAME, HIREDATE FROM EMP"));
    EXPECT_TRUE(f.session.executions().last().answer.startsWith(QLatin1String("describe: ")));

    // A query the server rejects: one entry with the message, and a log line.
    f.session.addError(QStringLiteral("FROM NOWHERE"), 942, QStringLiteral("ORA-00942: table or view\ndoes not exist"));
    f.d.AddCursorColumns(QStringLiteral("CURSOR d IS SELECT X FROM NOWHERE"));
    EXPECT_EQ(f.d.FDataList.last().Value, QStringLiteral("ORA-00942: table or viewdoes not exist"));
    EXPECT_EQ(f.d.FDataList.last().CaptionText, QStringLiteral(":ORA-00942: table or viewdoes not exist "));
    EXPECT_EQ(f.logged.last(), QStringLiteral("Loading cursors error: ORA-00942: table or viewdoes not exist"));
    // No IS: nothing to describe.
    f.d.AddCursorColumns(QStringLiteral("CURSOR e"));
    EXPECT_EQ(f.session.executions().size(), 2);

    // A described statement brings its columns and never a row.
    f.session.addResult(QStringLiteral("FROM DEPT"), {QStringLiteral("DEPTNO")}, {{10}});
    auto q = f.session.NewQuery();
    q->SQL() << QStringLiteral("SELECT DEPTNO FROM DEPT");
    q->Describe();
    EXPECT_EQ(q->FieldCount(), 1);
    EXPECT_TRUE(q->Eof());
}

TEST(ArgumentHints, AReservedWordCallGivesNothing)
{
    Fixture f;
    f.session.setStrictNoRows(true); // the name resolution finds nothing
    EXPECT_EQ(f.d.DescribeArguments(QString(), QString(), QStringLiteral("SELECT"), 1), QString());
    EXPECT_NE(f.d.DescribeArguments(QString(), QString(), QStringLiteral("NO_SUCH_PROC"), 1), QString());
}
