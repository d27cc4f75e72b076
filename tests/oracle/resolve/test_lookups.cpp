#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct LookupTest : ::testing::Test {
    OracleSessionDouble s;
    void SetUp() override
    {
        s.setStrict(true);
        s.setLogonUserSchemaName(QStringLiteral("SCOTT"));
        s.setLogonUsername(QStringLiteral("SCOTT"));
    }
    QString sql(int i) const { return QString(s.executions().at(i).sql).replace(QLatin1Char('\n'), QLatin1Char('|')); }
    QVariantMap binds(int i) const { return s.executions().at(i).binds; }
    static QVariantMap b(std::initializer_list<std::pair<const char*, QVariant>> list)
    {
        QVariantMap m;
        for (const auto& [k, v] : list)
            m.insert(QString::fromLatin1(k), v);
        return m;
    }
};

} // namespace

TEST_F(LookupTest, ExistenceChecksChooseTheirView)
{
    const QStringList one{QStringLiteral("1")};
    s.addResult(QStringLiteral("FROM SYS.USER_OBJECT_TABLES OT"), one, {{1}}, b({{"OBJECT_NAME", "T1"}}));
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECT_TABLES@FAR.WORLD OT"), one, {{1}},
                b({{"OWNER", "SCOTT"}, {"OBJECT_NAME", "T1"}}));
    s.addResult(QStringLiteral("FROM SYS.DBA_OBJECT_TABLES AO"), one, {{1}}, b({{"OWNER", "HR"}, {"OBJECT_NAME", "X"}}));
    s.addError(QStringLiteral("ALL_QUEUE_TABLES"), 942, QStringLiteral("ORA-00942: table or view does not exist"));
    s.allow(QStringLiteral("FROM SYS.DBA_EXTERNAL_TABLES XT"));

    EXPECT_TRUE(ObjectTableExists(&s, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("SCOTT"), QStringLiteral("T1")));
    EXPECT_EQ(sql(0), QStringLiteral("SELECT 1|FROM SYS.USER_OBJECT_TABLES OT|WHERE OT.TABLE_NAME = :OBJECT_NAME"));
    EXPECT_FALSE(binds(0).contains(QStringLiteral("OWNER")));
    // The own schema over a link reads the remote ALL_ view with the owner bound.
    EXPECT_TRUE(ObjectTableExists(&s, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("SCOTT"),
                                  QStringLiteral("T1"), QStringLiteral("FAR.WORLD")));
    EXPECT_EQ(sql(1), QStringLiteral("SELECT 1|FROM SYS.ALL_OBJECT_TABLES@FAR.WORLD OT|WHERE OT.OWNER = :OWNER AND|OT.TABLE_NAME = :OBJECT_NAME"));
    EXPECT_TRUE(XMLTypeTableExists(&s, QStringLiteral("C.2"), QStringLiteral("DBA"), QStringLiteral("HR"), QStringLiteral("X")));
    EXPECT_EQ(sql(2), QStringLiteral("SELECT 1|FROM SYS.DBA_OBJECT_TABLES AO|WHERE AO.OWNER = :OWNER AND|AO.TABLE_NAME = :OBJECT_NAME AND|AO.TABLE_TYPE = 'XMLTYPE'"));
    // A missing view answers false; below the version gate nothing runs.
    EXPECT_FALSE(QueueTableExists(&s, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("HR"), QStringLiteral("Q")));
    EXPECT_FALSE(QueueTableExists(&s, QStringLiteral("7.3"), QStringLiteral("ALL"), QStringLiteral("HR"), QStringLiteral("Q")));
    EXPECT_FALSE(ExternalTableExists(&s, QStringLiteral("C.2"), QStringLiteral("DBA"), QStringLiteral("HR"), QStringLiteral("E")));
    EXPECT_FALSE(ExternalTableExists(&s, QStringLiteral("8.1"), QStringLiteral("DBA"), QStringLiteral("HR"), QStringLiteral("E")));
    // A link that is not a plain link name is never written into SQL.
    EXPECT_FALSE(ObjectTableExists(&s, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("HR"),
                                   QStringLiteral("T"), QStringLiteral("X D; DROP")));
    EXPECT_EQ(s.executions().size(), 5);
    // Errors of the object-table check reach the caller.
    s.addError(QStringLiteral("DBA_OBJECT_TABLES OT"), 1031, QStringLiteral("ORA-01031: insufficient privileges"));
    EXPECT_THROW(ObjectTableExists(&s, QStringLiteral("C.2"), QStringLiteral("DBA"), QStringLiteral("HR"), QStringLiteral("Y")),
                 EOracleError);

    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS WHERE OWNER = :OBJECT_OWNER AND OBJECT_NAME = 'OL$'"), one, {{1}},
                b({{"OBJECT_OWNER", "OUTLN"}}));
    EXPECT_TRUE(StoredOutlineTableExists(&s, QStringLiteral("ALL"), QStringLiteral("OUTLN")));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(LookupTest, ObjectIdsIndexExpressionsAndProxyRoles)
{
    const QStringList id{QStringLiteral("OBJECT_ID")};
    s.addResult(QStringLiteral("OBJECT_TYPE IN ('SNAPSHOT', 'MATERIALIZED VIEW', 'UNDEFINED') AND OBJECT_TYPE NOT IN ('SYNONYM')"),
                id, {{77}}, b({{"OWNER", "HR"}, {"OBJECT_NAME", "Mv"}}));
    s.addResult(QStringLiteral("FROM SYS.USER_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME AND OBJECT_TYPE = :OBJECT_TYPE AND"),
                id, {{5}}, b({{"OBJECT_NAME", "EMP"}, {"OBJECT_TYPE", "TABLE"}}));
    s.allow(QStringLiteral("OBJECT_TYPE IN ('SYNONYM')"));
    EXPECT_EQ(ReadObjectID(QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("\"HR\""), QStringLiteral("\"Mv\""),
                           &s, ttMaterializedView), 77);
    EXPECT_EQ(ReadObjectID(QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("SCOTT"), QStringLiteral("EMP"), &s, ttTable), 5);
    EXPECT_EQ(ReadObjectID(QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("SCOTT"), QStringLiteral("EMP"), &s, ttSynonym), -1);

    s.addResult(QStringLiteral("SELECT COLUMN_EXPRESSION FROM SYS.DBA_IND_EXPRESSIONS WHERE INDEX_OWNER = :OWNER AND INDEX_NAME = :OBJECT_NAME AND COLUMN_POSITION = :COLUMN_POSITION"),
                {QStringLiteral("COLUMN_EXPRESSION")}, {{QStringLiteral("UPPER(\"ENAME\")")}},
                b({{"OWNER", "HR"}, {"OBJECT_NAME", "IX"}, {"COLUMN_POSITION", 2}}));
    EXPECT_EQ(ReadIndexColumnExpression(&s, QStringLiteral("DBA"), QStringLiteral("HR"), QStringLiteral("IX"), 2),
              QStringLiteral("UPPER(\"ENAME\")"));
    EXPECT_EQ(binds(3).value(QStringLiteral("COLUMN_POSITION")).typeId(), QMetaType::Int);

    s.addResult(QStringLiteral("SELECT ROLE FROM SYS.PROXY_ROLES WHERE CLIENT = :OBJECT_NAME AND PROXY = :PROXY ORDER BY ROLE"),
                {QStringLiteral("ROLE")}, {{QStringLiteral("APP_READER")}, {QVariant()}, {QStringLiteral("Mixed Role")}},
                b({{"OBJECT_NAME", "APPUSER"}, {"PROXY", "MIDTIER"}}));
    EXPECT_EQ(ReadProxyRoles(&s, QStringLiteral("B.2"), QStringLiteral("APPUSER"), QStringLiteral("MIDTIER")),
              QStringLiteral("APP_READER, \"Mixed Role\""));

    s.allow(QStringLiteral("from DBA_rules"));
    QString names = QStringLiteral("x"), types, values;
    EXPECT_FALSE(ReadRuleActionContext(&s, QStringLiteral("DBA"), QStringLiteral("HR"), QStringLiteral("R1"), names, types, values));
    EXPECT_TRUE(names.isEmpty());
    const QVariantMap rb = s.executions().last().binds;
    EXPECT_EQ(rb.value(QStringLiteral("RULE_OWNER")).toString(), QStringLiteral("HR"));
    EXPECT_EQ(rb.value(QStringLiteral("RULE_NAME")).toString(), QStringLiteral("R1"));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(LookupTest, ProcedureNames)
{
    s.setLogonUsername(QStringLiteral("SCOTT"));
    const QString argumentsQuery = QStringLiteral("FROM DBA_ARGUMENTS WHERE OWNER = :L_OWNER");
    s.addResult(argumentsQuery, {QStringLiteral("1")}, {{1}},
                b({{"L_OWNER", "SCOTT"}, {"L_OBJECT_NAME", "GET_X"}, {"L_PACKAGE_NAME", "PKG"}}));
    s.allow(argumentsQuery);
    s.allow(QStringLiteral("FROM ALL_ARGUMENTS"));

    QString owner, object;
    TObjectType kind = ttFunction;
    // The lower-case package is found on the second, upper-cased run.
    ResolveProcedureName(&s, QStringLiteral("C.2"), QStringLiteral("DBA"), QStringLiteral("pkg.get_x"), owner, object, kind, true);
    EXPECT_EQ(owner, QStringLiteral("SCOTT"));
    EXPECT_EQ(object, QStringLiteral("pkg.get_x"));
    EXPECT_EQ(kind, ttPackage);
    ASSERT_EQ(s.executions().size(), 2);
    EXPECT_EQ(binds(0).value(QStringLiteral("L_PACKAGE_NAME")).toString(), QStringLiteral("pkg"));
    EXPECT_EQ(binds(1).value(QStringLiteral("L_PACKAGE_NAME")).toString(), QStringLiteral("PKG"));

    // Below A.2 the ALL_ view is read; no function: schema and procedure.
    ResolveProcedureName(&s, QStringLiteral("9.2"), QStringLiteral("DBA"), QStringLiteral("HR.DO_IT"), owner, object, kind, true);
    EXPECT_TRUE(sql(2).contains(QStringLiteral("  FROM ALL_ARGUMENTS")));
    EXPECT_EQ(owner, QStringLiteral("HR"));
    EXPECT_EQ(object, QStringLiteral("DO_IT"));
    EXPECT_EQ(kind, ttProcedure);

    ResolveProcedureName(&s, QStringLiteral("C.2"), QStringLiteral("DBA"), QStringLiteral("\"HR\".PKG.P"), owner, object, kind, false);
    EXPECT_EQ(owner, QStringLiteral("HR"));
    EXPECT_EQ(object, QStringLiteral("PKG"));
    EXPECT_EQ(kind, ttPackage);
    kind = ttFunction;
    ResolveProcedureName(&s, QStringLiteral("C.2"), QStringLiteral("DBA"), QStringLiteral("F"), owner, object, kind, false);
    EXPECT_EQ(owner, QStringLiteral("SCOTT"));
    EXPECT_EQ(kind, ttFunction);
    EXPECT_EQ(s.executions().size(), 3);
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(LookupTest, TableColumnsWithObjectColumnsExpanded)
{
    const QStringList cols{QStringLiteral("COLUMN_NAME"), QStringLiteral("DATA_TYPE"), QStringLiteral("NULLABLE"),
                           QStringLiteral("DATA_LENGTH"), QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"),
                           QStringLiteral("DATA_TYPE_OWNER"), QStringLiteral("DATA_TYPE_MOD")};
    s.addResult(QStringLiteral("FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = :OWNER AND TABLE_NAME = :TABLE_NAME ORDER BY COLUMN_ID"), cols,
                {{QStringLiteral("ID"), QStringLiteral("NUMBER"), QStringLiteral("N"), 22, 10, 0, QVariant(), QVariant()},
                 {QStringLiteral("ADDR"), QStringLiteral("ADDR_T"), QStringLiteral("Y"), 1, QVariant(), QVariant(), QStringLiteral("HR"), QVariant()},
                 {QStringLiteral("Boss"), QStringLiteral("EMP_T"), QStringLiteral("Y"), 1, QVariant(), QVariant(), QStringLiteral("HR"), QStringLiteral("REF")}},
                b({{"OWNER", "HR"}, {"TABLE_NAME", "PEOPLE"}}));
    const QStringList attrCols{QStringLiteral("ATTR_NAME"), QStringLiteral("DATA_TYPE_OWNER"), QStringLiteral("DATA_TYPE"),
                               QStringLiteral("DATA_LENGTH"), QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"),
                               QStringLiteral("DATA_TYPE_MOD"), QStringLiteral("NULLABLE")};
    s.addResult(QStringLiteral("FROM SYS.ALL_TYPE_ATTRS WHERE OWNER = :OWNER AND TYPE_NAME = :TYPE_NAME ORDER BY ATTR_NO"), attrCols,
                {{QStringLiteral("STREET"), QVariant(), QStringLiteral("VARCHAR2"), 40, QVariant(), QVariant(), QVariant(), QStringLiteral("YES")},
                 {QStringLiteral("city"), QVariant(), QStringLiteral("VARCHAR2"), 30, QVariant(), QVariant(), QVariant(), QStringLiteral("YES")}},
                b({{"OWNER", "HR"}, {"TYPE_NAME", "ADDR_T"}}));

    QStringList names, descriptions;
    ReadTableColumns(&s, names, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("HR"), QStringLiteral("\"PEOPLE\""),
                     false, &descriptions);
    EXPECT_EQ(names, (QStringList{QStringLiteral("ID"), QStringLiteral("ADDR"), QStringLiteral("\"Boss\"")}));
    EXPECT_EQ(descriptions.first(), QStringLiteral("ID~NUMBER~22~10~0~~~N~"));
    EXPECT_EQ(s.executions().size(), 1);

    names.clear();
    descriptions.clear();
    EXPECT_EQ(TableColumnSelectList(&s, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("HR"),
                                    QStringLiteral("PEOPLE"), true, {}, &descriptions),
              QStringLiteral("A.ID, A.ADDR.STREET, A.ADDR.\"city\", A.\"Boss\""));
    EXPECT_EQ(descriptions.at(2), QStringLiteral("ADDR.\"city\"~VARCHAR2~30~~~~~YES~"));
    EXPECT_EQ(TableColumnSelectList(&s, QStringLiteral("C.2"), QStringLiteral("ALL"), QStringLiteral("HR"),
                                    QStringLiteral("PEOPLE"), false), QStringLiteral("ID, ADDR, \"Boss\""));

    // Unknown table: the whole row; a recycled table of the own schema goes through the prefix view.
    s.allow(QStringLiteral("FROM SYS.DBA_TAB_COLUMNS"));
    EXPECT_EQ(TableColumnSelectList(&s, QStringLiteral("B.2"), QStringLiteral("DBA"), QStringLiteral("SCOTT"),
                                    QStringLiteral("BIN$abc==$0"), true), QStringLiteral("A.*"));
    EXPECT_EQ(s.executions().last().binds.value(QStringLiteral("OWNER")).toString(), QStringLiteral("SCOTT"));
    s.allow(QStringLiteral("FROM SYS.USER_TAB_COLUMNS"));
    EXPECT_EQ(TableColumnSelectList(&s, QStringLiteral("7.3"), QStringLiteral("DBA"), QStringLiteral("SCOTT"),
                                    QStringLiteral("NONE"), false), QStringLiteral("*"));
    EXPECT_TRUE(s.executions().last().sql.contains(QStringLiteral("NULL DATA_TYPE_OWNER, NULL DATA_TYPE_MOD")));
    EXPECT_TRUE(s.unexpected().isEmpty());
}
