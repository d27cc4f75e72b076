#include "oracle/ObjectResolution.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/ServerVersionText.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace tw;

namespace {

const QString kCols[] = {QStringLiteral("OWNER"), QStringLiteral("OBJECT_TYPE"), QStringLiteral("STATUS"),
                         QStringLiteral("OBJECT_ID")};
QStringList catalogueColumns() { return {kCols[0], kCols[1], kCols[2], kCols[3]}; }

struct Resolved {
    TObjectType kind = ttUnknown;
    QString owner, object, link;
    int id = -1;
    bool valid = false;
    ResolveTrace trace;
};

struct ResolveTest : ::testing::Test {
    OracleSessionDouble s;
    void SetUp() override
    {
        s.setStrict(true);
        s.setServerVersionChar(QStringLiteral("C.2"));
        s.setLogonUserSchemaName(QStringLiteral("SCOTT"));
    }
    void user(const QString& name, const QString& table = QStringLiteral("FROM SYS.ALL_USERS"))
    {
        s.addResult(table + QStringLiteral(" WHERE USERNAME = :OBJECT_NAME"), {QStringLiteral("1")}, {{1}},
                    {{QStringLiteral("OBJECT_NAME"), name}});
    }
    Resolved run(const QString& name, bool dba = false, const TObjectTypeArray& exclude = {}, bool strip = true)
    {
        Resolved r;
        r.kind = ResolveDBObject(name, r.owner, r.object, r.link, QStringLiteral("ALL"), s.ServerVersionChar(), &s,
                                 dba, r.id, r.valid, {}, exclude, strip, true, &r.trace);
        return r;
    }
    QStringList statements() const
    {
        QStringList list;
        for (const auto& e : s.executions())
            list << QString(e.sql).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return list;
    }
    QVariantMap binds(int i) const { return s.executions().at(i).binds; }
};

} // namespace

TEST_F(ResolveTest, BareNameReadsEveryOwnerWithANullOwnerBind)
{
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME"), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 7001}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP")}});
    const Resolved r = run(QStringLiteral(" emp "));
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_EQ(r.owner, QStringLiteral("SCOTT"));
    EXPECT_EQ(r.object, QStringLiteral("EMP"));
    EXPECT_EQ(r.id, 7001);
    EXPECT_TRUE(r.valid);
    ASSERT_EQ(statements().size(), 1);
    EXPECT_EQ(statements().at(0),
              QStringLiteral("SELECT OWNER, OBJECT_TYPE, STATUS, OBJECT_ID FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = "
                             ":OBJECT_NAME AND OWNER = DECODE(:OWNER, NULL, OWNER, :OWNER) AND SUBOBJECT_NAME IS "
                             "NULL ORDER BY DECODE(OWNER, 'SCOTT', 0, 'SCOTT', 1, 'PUBLIC', 2, 3), "
                             "DECODE(OBJECT_TYPE, 'TABLE', 0, 'TYPE', 1, 'PACKAGE', 1, 'SYNONYM', 3, 2)"));
    EXPECT_TRUE(binds(0).value(QStringLiteral("OWNER")).isNull());
    EXPECT_EQ(binds(0).value(QStringLiteral("OBJECT_NAME")).toString(), QStringLiteral("EMP"));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, OwnerDotNameInTheOwnSchemaReadsUserObjects)
{
    user(QStringLiteral("SCOTT"));
    s.addResult(QStringLiteral("FROM SYS.USER_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("VIEW"), QStringLiteral("INVALID"), 12}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP_V")}});
    const Resolved r = run(QStringLiteral("scott.emp_v"));
    EXPECT_EQ(r.kind, ttView);
    EXPECT_EQ(r.owner, QStringLiteral("SCOTT"));
    EXPECT_FALSE(r.valid);
    ASSERT_EQ(statements().size(), 2);
    EXPECT_EQ(statements().at(0), QStringLiteral("SELECT 1 FROM SYS.ALL_USERS WHERE USERNAME = :OBJECT_NAME"));
    EXPECT_TRUE(statements().at(1).startsWith(
        QStringLiteral("SELECT 'SCOTT' OWNER, OBJECT_TYPE, STATUS, OBJECT_ID FROM SYS.USER_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME")));
    EXPECT_FALSE(binds(1).contains(QStringLiteral("OWNER")));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, PackageMemberIsCutAndANonUserPrefixStaysInTheName)
{
    user(QStringLiteral("HR"));
    s.allow(QStringLiteral("FROM SYS.ALL_USERS"));
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("HR"), QStringLiteral("PACKAGE"), QStringLiteral("VALID"), 55}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("PKG")}, {QStringLiteral("OWNER"), QStringLiteral("HR")}});
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("PACKAGE"), QStringLiteral("VALID"), 66}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("PKG")}});
    Resolved r = run(QStringLiteral("hr.pkg.proc"));
    EXPECT_EQ(r.kind, ttPackage);
    EXPECT_EQ(r.owner, QStringLiteral("HR"));
    EXPECT_EQ(r.object, QStringLiteral("PKG"));
    EXPECT_EQ(r.trace.member, QStringLiteral("PROC"));
    EXPECT_EQ(binds(1).value(QStringLiteral("OWNER")).toString(), QStringLiteral("HR"));
    EXPECT_EQ(binds(0).value(QStringLiteral("OBJECT_NAME")).toString(), QStringLiteral("HR"));

    s.clearExecutions();
    r = run(QStringLiteral("pkg.proc"));
    EXPECT_EQ(r.owner, QStringLiteral("SCOTT"));
    EXPECT_EQ(r.object, QStringLiteral("PKG"));
    EXPECT_EQ(r.id, 66);
    EXPECT_EQ(binds(0).value(QStringLiteral("OBJECT_NAME")).toString(), QStringLiteral("PKG"));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

// An unconfirmed owner is not guessed: without strip member the whole dotted
// text is the object name and no owner is bound, so only an object of that
// very name can match.
TEST_F(ResolveTest, UnconfirmedOwnerStaysInTheNameWithoutStripMember)
{
    s.allow(QStringLiteral("FROM SYS.ALL_USERS WHERE USERNAME = :OBJECT_NAME"));
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME"), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 77}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("SCOTT.EMP")}});
    const Resolved r = run(QStringLiteral("scott.emp"), false, CodeInsightExcludedKinds(), false);
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_EQ(r.object, QStringLiteral("SCOTT.EMP"));
    EXPECT_EQ(r.id, 77);
    EXPECT_EQ(r.trace.member, QString());
    ASSERT_EQ(statements().size(), 2);
    EXPECT_EQ(binds(0).value(QStringLiteral("OBJECT_NAME")).toString(), QStringLiteral("SCOTT"));
    EXPECT_TRUE(statements().at(1).startsWith(QStringLiteral("SELECT OWNER, OBJECT_TYPE, STATUS, OBJECT_ID FROM SYS.ALL_OBJECTS")))
        << statements().at(1).toStdString();
    EXPECT_TRUE(binds(1).contains(QStringLiteral("OWNER")));
    EXPECT_TRUE(binds(1).value(QStringLiteral("OWNER")).isNull());
    // The owner of the row found is reported, and the names never enter the SQL text.
    EXPECT_EQ(r.owner, QStringLiteral("SCOTT"));
    EXPECT_FALSE(statements().at(1).contains(QStringLiteral("SCOTT.EMP")));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, QuotedPartsKeepTheirCase)
{
    user(QStringLiteral("Mixed"));
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("Mixed"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 3}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("My Tab")}, {QStringLiteral("OWNER"), QStringLiteral("Mixed")}});
    const Resolved r = run(QStringLiteral("\"Mixed\".\"My Tab\""));
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_EQ(r.owner, QStringLiteral("Mixed"));
    EXPECT_EQ(r.object, QStringLiteral("My Tab"));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, DatabaseLinkReadsTheRemoteCatalogue)
{
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS@LNK.WORLD"), catalogueColumns(),
                {{QStringLiteral("APP"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 9}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP")}});
    const Resolved r = run(QStringLiteral("emp@lnk.world"));
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_EQ(r.owner, QStringLiteral("APP"));
    EXPECT_EQ(r.link, QStringLiteral("LNK.WORLD"));
    ASSERT_EQ(statements().size(), 1);
    EXPECT_TRUE(s.unexpected().isEmpty());

    // A link that cannot be written as an identifier is never put into SQL.
    s.clearExecutions();
    s.setStrict(false);
    const Resolved bad = run(QStringLiteral("emp@\"x; drop table t\""), false, {ttIndex, ttPrimaryKey, ttPolicy, ttUser, ttPolicyGroup, ttOutline, ttRefreshGroup, ttRollbackSegment, ttFlashbackArchive, ttRestorePoint});
    EXPECT_EQ(bad.kind, ttUnknown);
    for (const QString& sql : statements())
        EXPECT_FALSE(sql.contains(QLatin1Char('@'))) << sql.toStdString();
}

TEST_F(ResolveTest, PublicSynonymIsFollowedToItsTable)
{
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("PUBLIC"), QStringLiteral("SYNONYM"), QStringLiteral("VALID"), 1}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMPS")}});
    s.addResult(QStringLiteral("SELECT TABLE_OWNER, TABLE_NAME, DB_LINK FROM SYS.ALL_SYNONYMS WHERE OWNER = :OWNER AND SYNONYM_NAME = :NAME"),
                {QStringLiteral("TABLE_OWNER"), QStringLiteral("TABLE_NAME"), QStringLiteral("DB_LINK")},
                {{QStringLiteral("SCOTT"), QStringLiteral("EMP"), QVariant()}},
                {{QStringLiteral("OWNER"), QStringLiteral("PUBLIC")}, {QStringLiteral("NAME"), QStringLiteral("EMPS")}});
    user(QStringLiteral("SCOTT"));
    s.addResult(QStringLiteral("FROM SYS.USER_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 7001}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP")}});
    const Resolved r = run(QStringLiteral("emps"));
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_EQ(r.owner, QStringLiteral("SCOTT"));
    EXPECT_EQ(r.object, QStringLiteral("EMP"));
    EXPECT_EQ(r.id, 7001);
    EXPECT_EQ(r.trace.synonymChain, QStringList{QStringLiteral("PUBLIC.EMPS -> SCOTT.EMP")});
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, SynonymLoopEndsWithAnError)
{
    const QStringList synCols{QStringLiteral("TABLE_OWNER"), QStringLiteral("TABLE_NAME"), QStringLiteral("DB_LINK")};
    s.addResult(QStringLiteral("OBJECT_ID FROM SYS."), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("SYNONYM"), QStringLiteral("VALID"), 0}});
    s.addResult(QStringLiteral("FROM SYS.ALL_SYNONYMS WHERE OWNER"), synCols,
                {{QStringLiteral("SCOTT"), QStringLiteral("B"), QVariant()}}, {{QStringLiteral("NAME"), QStringLiteral("A")}});
    s.addResult(QStringLiteral("FROM SYS.ALL_SYNONYMS WHERE OWNER"), synCols,
                {{QStringLiteral("SCOTT"), QStringLiteral("A"), QVariant()}}, {{QStringLiteral("NAME"), QStringLiteral("B")}});
    user(QStringLiteral("SCOTT"));
    const Resolved r = run(QStringLiteral("a"));
    EXPECT_EQ(r.kind, ttUnknown);
    EXPECT_TRUE(r.trace.synonymLoop);
    EXPECT_EQ(r.trace.error, QStringLiteral("The synonym chain of SCOTT.A loops"));
    EXPECT_EQ(r.trace.synonymChain,
              (QStringList{QStringLiteral("SCOTT.A -> SCOTT.B"), QStringLiteral("SCOTT.B -> SCOTT.A")}));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, CatalogueErrorAssumesAValidTable)
{
    s.addError(QStringLiteral("FROM SYS.ALL_OBJECTS@FAR"), 2019, QStringLiteral("ORA-02019: connection description not found"));
    const Resolved r = run(QStringLiteral("emp@far"));
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_TRUE(r.valid);
}

TEST_F(ResolveTest, CollectionTypeFromTheTypeCode)
{
    user(QStringLiteral("SCOTT"));
    s.addResult(QStringLiteral("FROM SYS.USER_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("SCOTT"), QStringLiteral("TYPE"), QStringLiteral("VALID"), 40}});
    s.addResult(QStringLiteral("FROM SYS.USER_TYPES WHERE TYPE_NAME = :OBJECT_NAME AND TYPECODE <> 'OBJECT'"),
                {QStringLiteral("1")}, {{1}}, {{QStringLiteral("OBJECT_NAME"), QStringLiteral("NUM_TAB")}});
    const Resolved r = run(QStringLiteral("scott.num_tab"));
    EXPECT_EQ(r.kind, ttCollectionType);
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, FurtherLookupsRunInOrderAndHonourTheExclusions)
{
    // Nothing in the catalogue: the code-insight list switches off indexes,
    // constraints and policies, so the user lookup comes right after synonyms.
    s.allow(QStringLiteral("FROM SYS.ALL_OBJECTS"));
    s.allow(QStringLiteral("FROM SYS.ALL_SYNONYMS"));
    s.addResult(QStringLiteral("SELECT NULL OWNER, 'USER' OBJECT_TYPE"), catalogueColumns(),
                {{QVariant(), QStringLiteral("USER"), QStringLiteral("VALID"), 0}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("HR")}});
    Resolved r = run(QStringLiteral("hr"), true, CodeInsightExcludedKinds());
    EXPECT_EQ(r.kind, ttUser);
    EXPECT_EQ(r.owner, QString());
    ASSERT_EQ(statements().size(), 3);
    EXPECT_TRUE(statements().at(0).contains(QStringLiteral(" AND OBJECT_TYPE NOT IN ('INDEX'")));
    EXPECT_EQ(statements().at(1),
              QStringLiteral("SELECT OWNER, 'SYNONYM' OBJECT_TYPE, 'VALID' STATUS, 0 OBJECT_ID FROM SYS.ALL_SYNONYMS "
                             "WHERE SYNONYM_NAME = :OBJECT_NAME AND OWNER = DECODE(:OWNER, NULL, OWNER, :OWNER)"));
    EXPECT_EQ(statements().at(2),
              QStringLiteral("SELECT NULL OWNER, 'USER' OBJECT_TYPE, 'VALID' STATUS, 0 OBJECT_ID FROM SYS.ALL_USERS "
                             "WHERE USERNAME = :OBJECT_NAME"));
    EXPECT_TRUE(s.unexpected().isEmpty());

    // Without exclusions the index, constraint and policy lookups come first;
    // a constraint of another type gives no kind and the search goes on.
    s.clearExecutions();
    s.allow(QStringLiteral("FROM SYS.ALL_INDEXES"));
    s.addResult(QStringLiteral("FROM SYS.ALL_CONSTRAINTS"), catalogueColumns(),
                {{QStringLiteral("HR"), QVariant(), QStringLiteral("VALID"), 0}});
    s.allow(QStringLiteral("FROM SYS.ALL_POLICIES"));
    r = run(QStringLiteral("hr"), true);
    EXPECT_EQ(r.kind, ttUser);
    ASSERT_EQ(statements().size(), 6);
    EXPECT_TRUE(statements().at(2).contains(QStringLiteral("FROM SYS.ALL_INDEXES WHERE INDEX_NAME = :OBJECT_NAME AND")));
    EXPECT_TRUE(statements().at(4).startsWith(QStringLiteral("SELECT OBJECT_OWNER OWNER, 'POLICY'")));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(ResolveTest, OwnerInLiteralsHasItsQuotesDoubled)
{
    user(QStringLiteral("O'K"));
    s.setLogonUserSchemaName(QStringLiteral("O'K"));
    s.addResult(QStringLiteral("FROM SYS.USER_OBJECTS"), catalogueColumns(),
                {{QStringLiteral("O'K"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 1}});
    const Resolved r = run(QStringLiteral("\"O'K\".t"));
    EXPECT_EQ(r.kind, ttTable);
    EXPECT_TRUE(statements().at(1).startsWith(QStringLiteral("SELECT 'O''K' OWNER")));
    EXPECT_TRUE(statements().at(1).contains(QStringLiteral("DECODE(OWNER, 'O''K', 0, 'O''K', 1")));
}

TEST_F(ResolveTest, SmallQuestions)
{
    const QStringList synCols{QStringLiteral("TABLE_OWNER"), QStringLiteral("TABLE_NAME"), QStringLiteral("DB_LINK")};
    s.addResult(QStringLiteral("SELECT OBJECT_TYPE FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME AND OWNER = :OWNER"),
                {QStringLiteral("OBJECT_TYPE")}, {{QStringLiteral("SYNONYM")}},
                {{QStringLiteral("OWNER"), QStringLiteral("HR")}, {QStringLiteral("OBJECT_NAME"), QStringLiteral("S")}});
    s.addResult(QStringLiteral("FROM SYS.ALL_SYNONYMS WHERE OWNER = :OWNER AND SYNONYM_NAME = :NAME"), synCols,
                {{QStringLiteral("APP"), QStringLiteral("Tab"), QVariant()}},
                {{QStringLiteral("OWNER"), QStringLiteral("HR")}, {QStringLiteral("NAME"), QStringLiteral("S")}});
    s.addResult(QStringLiteral("SELECT OBJECT_TYPE FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME AND OWNER = :OWNER"),
                {QStringLiteral("OBJECT_TYPE")}, {{QStringLiteral("TABLE")}},
                {{QStringLiteral("OWNER"), QStringLiteral("APP")}, {QStringLiteral("OBJECT_NAME"), QStringLiteral("Tab")}});
    EXPECT_EQ(GetDBObjectType(QStringLiteral("hr"), QStringLiteral("s"), &s, QStringLiteral("ALL"), {}, {}, true), ttTable);
    EXPECT_EQ(GetDBObjectType(QStringLiteral("hr"), QStringLiteral("s"), &s, QStringLiteral("ALL"), {}, {}, false), ttSynonym);

    s.addResult(QStringLiteral("SELECT ATTR_TYPE_OWNER, ATTR_TYPE_NAME FROM SYS.ALL_TYPE_ATTRS WHERE OWNER = :OWNER AND TYPE_NAME = :TYPE_NAME AND ATTR_NAME = :ATTR_NAME"),
                {QStringLiteral("A"), QStringLiteral("B")}, {{QStringLiteral("HR"), QStringLiteral("ADDR_T")}},
                {{QStringLiteral("OWNER"), QStringLiteral("HR")}, {QStringLiteral("TYPE_NAME"), QStringLiteral("PERSON_T")},
                 {QStringLiteral("ATTR_NAME"), QStringLiteral("HOME")}});
    QString typeOwner;
    EXPECT_EQ(GetTypeAttributeType(&s, QStringLiteral("C.2"), QStringLiteral("HR"), QStringLiteral("PERSON_T"),
                                   QStringLiteral("HOME"), typeOwner), QStringLiteral("ADDR_T"));
    EXPECT_EQ(typeOwner, QStringLiteral("HR"));
    EXPECT_EQ(GetTypeAttributeType(&s, QStringLiteral("7.3"), QStringLiteral("HR"), QStringLiteral("PERSON_T"),
                                   QStringLiteral("HOME"), typeOwner), QString());

    s.addResult(QStringLiteral("SELECT DATA_TYPE, DATA_TYPE_OWNER FROM SYS.USER_TAB_COLUMNS WHERE TABLE_NAME = :TABLE_NAME AND COLUMN_NAME = :COLUMN_NAME"),
                {QStringLiteral("DATA_TYPE"), QStringLiteral("DATA_TYPE_OWNER")}, {{QStringLiteral("NUMBER"), QVariant()}},
                {{QStringLiteral("TABLE_NAME"), QStringLiteral("EMP")}, {QStringLiteral("COLUMN_NAME"), QStringLiteral("SAL")}});
    QString dataOwner = QStringLiteral("x");
    EXPECT_EQ(GetColumnDataType(&s, QStringLiteral("ALL"), QStringLiteral("C.2"), QStringLiteral("SCOTT"),
                                QStringLiteral("EMP"), QStringLiteral("SAL"), dataOwner), QStringLiteral("NUMBER"));
    EXPECT_EQ(dataOwner, QString());

    s.grantRole(QStringLiteral("DBA"));
    EXPECT_TRUE(SessionHasRole(&s, QStringLiteral("DBA")));
    EXPECT_FALSE(SessionHasRole(&s, QStringLiteral("RESOURCE")));
    EXPECT_FALSE(SessionHasRole(nullptr, QStringLiteral("DBA")));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST(ServerVersionText, ShortForms)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"11.2.0.4.0", "B.2.0.4.0"}, {"9.2.0.8.0", "9.2.0.8.0"}, {"10.2", "A.2"}, {"19.3.0.0.0", "J.3.0.0.0"},
        {"Oracle Database 12c Enterprise Edition Release 12.1.0.2.0 - 64bit Production", "C.1.0.2.0"},
        {"B.2.0.4.0", "B.2.0.4.0"}, {"x.1", "x.1"}, {"", ""}, {"12.1.0.2.0.1.2.3", "C.1.0.2.0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortServerVersionText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_TRUE(ShortServerVersionText(QStringLiteral("new.1")).startsWith(QLatin1Char('z')));

    OracleSessionDouble s;
    s.setStrict(true);
    s.setServerVersionChar(QStringLiteral("B.2.0.4.0"));
    EXPECT_EQ(OracleServerVersionText(&s), QStringLiteral("B.2.0.4.0"));
    s.addResult(QStringLiteral("select * from v$version@FAR.WORLD"), {QStringLiteral("BANNER")},
                {{QStringLiteral("Oracle Database 10g Release 10.2.0.5.0 - Production")}});
    EXPECT_EQ(OracleServerVersionText(&s, QStringLiteral("FAR.WORLD")), QStringLiteral("A.2.0.5.0"));
    EXPECT_EQ(OracleServerVersionText(&s, QStringLiteral("far; drop")), QString());
    EXPECT_EQ(OracleServerVersionText(nullptr), QString());
    EXPECT_TRUE(s.unexpected().isEmpty());
}
