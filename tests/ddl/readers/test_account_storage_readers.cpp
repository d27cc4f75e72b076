// Users, roles, profiles, contexts and directories; tablespaces, rollback
// segments and flashback archives, through twtool ddl against the fixtures.
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSessionDouble.h"
#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

using DDLOutput = ddltest::DDLRun;

DDLOutput twtoolDDL(const char* fixture, const char* kind, const char* owner, const char* name, const QStringList& more)
{
    return ddltest::runDDL(twtest::fixture(QStringLiteral("ddl/readers/fixtures/") + QString::fromLatin1(fixture)),
                           ddltest::objectArgs(QString::fromLatin1(kind), owner, name) + more);
}

QStringList body(const DDLOutput& r)
{
    return ddltest::entryTexts(r.out);
}

struct Golden {
    const char* golden;
    const char* fixture;
    const char* kind;
    const char* owner;
    const char* name;
    QStringList args;
};

// Each case's entries against its golden file (TW_UPDATE_GOLDEN=1 rewrites them).
void expectGoldens(const QList<Golden>& cases)
{
    for (const Golden& c : cases) {
        const DDLOutput r = twtoolDDL(c.fixture, c.kind, c.owner, c.name, c.args + QStringList{"--out", "entries"});
        EXPECT_EQ(r.rc, 0) << c.golden << ": " << r.err.toStdString();
        ddltest::expectGoldenText(
            twtest::fixture(QStringLiteral("ddl/readers/golden/%1.txt").arg(QLatin1String(c.golden))), r.out);
    }
}

// The statements of a trace, in the order they ran.
QStringList statements(const DDLOutput& r)
{
    QStringList out;
    for (const QString& line : r.out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("SQL: ")))
            out << line.mid(5);
        else if (line.startsWith(QLatin1String("     ")) && !out.isEmpty())
            out.last() += QLatin1Char('\n') + line.mid(5);
    }
    return out;
}

const QStringList kSlash{"--slash"};

} // namespace

TEST(DDLAccountStorageReaders, TablespacesByKind)
{
    expectGoldens({
        {"tablespace_users", "tablespaces.json", "ttTablespace", "", "USERS", kSlash},
        {"tablespace_temp", "tablespaces.json", "ttTablespace", "", "TEMP", {}},
        {"tablespace_undo", "tablespaces.json", "ttTablespace", "", "UNDOTBS1", kSlash},
        {"tablespace_dictionary", "tablespaces.json", "ttTablespace", "", "DICT", {}},
        {"tablespace_9_2", "tablespace92.json", "ttTablespace", "", "USERS", {}},
    });

    DDLOutput r = twtoolDDL("tablespaces.json", "ttTablespace", "", "USERS", {"--slash", "--out", "entries"});
    // The continuation file lines up its quote under the first one: 11 blanks.
    EXPECT_EQ(body(r), (QStringList{"CREATE SMALLFILE TABLESPACE USERS",
                                    "  DATAFILE '+DATA' SIZE 100M AUTOEXTEND ON NEXT 10M MAXSIZE UNLIMITED,",
                                    "           '/u02/users02.dbf' SIZE 10248K", "  BLOCKSIZE 8192", "  LOGGING",
                                    "  DEFAULT", "    NOCOMPRESS", "  ONLINE", "  PERMANENT",
                                    "  EXTENT MANAGEMENT LOCAL AUTOALLOCATE", "  SEGMENT SPACE MANAGEMENT AUTO",
                                    "  FLASHBACK ON", "/"}));

    r = twtoolDDL("tablespaces.json", "ttTablespace", "", "TEMP", {"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE SMALLFILE TEMPORARY TABLESPACE TEMP",
                                    "  TEMPFILE '/u01/temp01.dbf' SIZE 1G AUTOEXTEND ON NEXT 640K MAXSIZE 5242881",
                                    "  TABLESPACE GROUP TEMPGRP", "  EXTENT MANAGEMENT LOCAL UNIFORM SIZE 1M",
                                    "  SEGMENT SPACE MANAGEMENT MANUAL"}));

    // Undo: bigfile and guaranteed retention read from the 11g dictionary;
    // no segment line; the flashback look-up failing gives OFF.
    r = twtoolDDL("tablespaces.json", "ttTablespace", "", "UNDOTBS1", {"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE BIGFILE UNDO TABLESPACE UNDOTBS1",
                                    "  DATAFILE '/u01/undotbs01.dbf' AUTOEXTEND ON MAXSIZE UNLIMITED",
                                    "  EXTENT MANAGEMENT LOCAL AUTOALLOCATE", "  FLASHBACK OFF",
                                    "  RETENTION GUARANTEE"}));

    r = twtoolDDL("tablespaces.json", "ttTablespace", "", "DICT", {"--out", "entries"});
    const QStringList dict = body(r);
    EXPECT_EQ(dict.mid(0, 3), (QStringList{"CREATE SMALLFILE TABLESPACE DICT",
                                           "  DATAFILE '+DATA/DB1/users01.dbf' SIZE 50M AUTOEXTEND ON MAXSIZE 1G,",
                                           "           '/u02/o''dict.dbf' SIZE 5242881"}));
    EXPECT_EQ(dict.mid(3, 4), (QStringList{"  MINIMUM EXTENT 65536", "  BLOCKSIZE 8192", "  NOLOGGING", "  FORCE LOGGING"}));
    const qsizetype storage = dict.indexOf(QStringLiteral("    STORAGE"));
    ASSERT_GT(storage, 0) << r.out.toStdString();
    EXPECT_EQ(dict.mid(storage, 7), (QStringList{"    STORAGE", "    (", "      INITIAL 1M", "      NEXT 512K",
                                                 "      MINEXTENTS 1", "      MAXEXTENTS UNLIMITED", "    )"}));
    // No row of V$TABLESPACE: OFF.
    EXPECT_EQ(dict.mid(dict.size() - 5), (QStringList{"  OFFLINE", "  PERMANENT", "  EXTENT MANAGEMENT DICTIONARY",
                                                      "  SEGMENT SPACE MANAGEMENT MANUAL", "  FLASHBACK OFF"}));

    // Below 10g: no kind word, no gigabytes, no flashback or retention.
    r = twtoolDDL("tablespace92.json", "ttTablespace", "", "USERS", {"--out", "entries"});
    EXPECT_EQ(body(r).mid(0, 2),
              (QStringList{"CREATE TABLESPACE USERS",
                           "  DATAFILE '/u01/users01.dbf' SIZE 1024M AUTOEXTEND ON NEXT 10M MAXSIZE 2048M"}));

    // No privilege on the DBA_ views: the USER_ view is asked next, the files are left out.
    r = twtoolDDL("tablespaces.json", "ttTablespace", "", "NOPRIV", {"--out", "trace"});
    const QStringList sql = statements(r);
    const qsizetype dba = sql.indexOf(QRegularExpression(QStringLiteral(".*FROM SYS.DBA_TABLESPACES.*"),
                                                         QRegularExpression::DotMatchesEverythingOption));
    ASSERT_GE(dba, 0) << r.out.toStdString();
    ASSERT_LT(dba + 1, sql.size());
    EXPECT_TRUE(sql.at(dba + 1).contains(QStringLiteral("FROM SYS.USER_TABLESPACES"))) << r.out.toStdString();
    r = twtoolDDL("tablespaces.json", "ttTablespace", "", "NOPRIV", {"--out", "entries"});
    EXPECT_EQ(body(r).mid(0, 2), (QStringList{"CREATE SMALLFILE TABLESPACE NOPRIV", "  LOGGING"}));

    // An unknown tablespace writes nothing, not even its prompt or "/".
    r = twtoolDDL("tablespaces.json", "ttTablespace", "", "NO_SUCH",
                  {"--slash", "--pref", "ExtractDDLPrompts=1", "--out", "entries"});
    EXPECT_TRUE(body(r).isEmpty()) << r.out.toStdString();
}

TEST(DDLAccountStorageReaders, TablespaceHelpers)
{
    const struct {
        const char* file;
        const char* written;
    } files[] = {
        {"+DATA/DB1/DATAFILE/users.259.1047634153", "+DATA"},
        {"+DATA/DB1/users01.dbf", "+DATA/DB1/users01.dbf"},
        {"+DATA\\DB1\\TEMPFILE\\temp.263.1047634161", "+DATA"},
        {"+DATA.1.2", "+DATA"},
        {"+DATA/x.1", "+DATA/x.1"},
        {"/u01/a.259.1047634153", "/u01/a.259.1047634153"},
    };
    for (const auto& f : files)
        EXPECT_EQ(tw::ddlreaders::TablespaceDiskGroupOfManagedFile(QString::fromLatin1(f.file)), QLatin1String(f.written))
            << f.file;

    const struct {
        qint64 bytes;
        const char* version;
        const char* text;
    } sizes[] = {{1073741824, "A.0", "1G"}, {1073741824, "9.2", "1024M"}, {104857600, "B.2", "100M"},
                 {5242881, "B.2", "5242881"}, {10493952, "B.2", "10248K"}};
    for (const auto& s : sizes)
        EXPECT_EQ(tw::FormatStorageSize(s.bytes, QString::fromLatin1(s.version)), QLatin1String(s.text)) << s.bytes;
}

TEST(DDLAccountStorageReaders, UsersWithQuotasConsumerGroupsAndProxies)
{
    const QStringList grants{"--pref", "ExtractDDLGrants=1"};
    expectGoldens({{"user_scott", "security.json", "ttUser", "", "SCOTT", grants}});

    DDLOutput r = twtoolDDL("security.json", "ttUser", "", "SCOTT", grants + QStringList{"--out", "entries"});
    EXPECT_EQ(body(r),
              (QStringList{"CREATE USER SCOTT", "  IDENTIFIED BY **** --Password hidden", "  DEFAULT TABLESPACE USERS",
                           "  TEMPORARY TABLESPACE TEMP", "  PROFILE APP_PROF", "  ACCOUNT LOCK", "  PASSWORD EXPIRE",
                           "  QUOTA UNLIMITED ON USERS", "  QUOTA 10 M ON DATA", "  QUOTA 64 K ON IDX",
                           "  QUOTA 1000 ON T2",
                           // 5 GiB: past what 32 bits hold.
                           "  QUOTA 5120 M ON BIG", "/", "BEGIN",
                           "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('SCOTT', 'BATCH_GROUP', FALSE);",
                           "  SYS.DBMS_RESOURCE_MANAGER.SET_INITIAL_CONSUMER_GROUP('SCOTT', 'BATCH_GROUP');",
                           "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SWITCH_CONSUMER_GROUP('SCOTT', 'BATCH_GROUP');",
                           "END;", "/", "BEGIN",
                           "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('SCOTT', 'REPORTS', TRUE);",
                           "  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('SCOTT', 'ADHOC', FALSE);",
                           "END;", "/", "ALTER USER SCOTT GRANT CONNECT THROUGH APPSRV", "  WITH ROLE R1, R2",
                           "  AUTHENTICATION REQUIRED", "/", "ALTER USER SCOTT GRANT CONNECT THROUGH WEB",
                           "  WITH NO ROLES", "/"}));

    // The verifier shows in no output: script, trace, nodes (also with their DDL texts).
    const QString verifier = QStringLiteral("F894844C34402B67");
    for (const QStringList& mode : QList<QStringList>{{"--out", "text"},
                                                      {"--out", "trace"},
                                                      {"--migrate", "--out", "nodes", "--with-ddl"},
                                                      {"--migrate", "--out", "text"}}) {
        r = twtoolDDL("security.json", "ttUser", "", "SCOTT", grants + mode);
        EXPECT_EQ(r.rc, 0) << mode.join(' ').toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(verifier) || r.err.contains(verifier)) << mode.join(' ').toStdString();
    }

    // Without grants no consumer group grants and no proxies; an account that
    // is open is unlocked only; slashes whatever --slash says.
    const struct {
        const char* name;
        QStringList lines;
    } others[] = {
        {"OPS$JOE",
         {"CREATE USER OPS$JOE", "  IDENTIFIED EXTERNALLY ", "  DEFAULT TABLESPACE USERS", "  TEMPORARY TABLESPACE TEMP",
          "  PROFILE \\\"DEFAULT\\\"", "  ACCOUNT UNLOCK", "/"}},
        {"GUSER",
         {"CREATE USER GUSER", "  IDENTIFIED GLOBALLY AS 'cn=o''brien,o=acme'", "  DEFAULT TABLESPACE USERS",
          "  TEMPORARY TABLESPACE TEMP", "  PROFILE \\\"DEFAULT\\\"", "  ACCOUNT UNLOCK", "/"}},
    };
    for (const auto& o : others) {
        r = twtoolDDL("security.json", "ttUser", "", o.name, {"--out", "entries"});
        EXPECT_EQ(body(r), o.lines) << o.name;
    }
    r = twtoolDDL("security.json", "ttUser", "", "SCOTT", {"--out", "entries"});
    EXPECT_FALSE(r.out.contains(QStringLiteral("THROUGH")) || r.out.contains(QStringLiteral("REPORTS")));

    // Quotas that cannot be read are left out with the message; a held switch privilege is not revoked.
    r = twtoolDDL("security.json", "ttUser", "", "HELD", {"--out", "entries"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("You must have DBA privileges."))) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("QUOTA")) || r.out.contains(QStringLiteral("REVOKE")));
    EXPECT_TRUE(body(r).contains(
        QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('HELD', 'BATCH_GROUP', TRUE);")));
    r = twtoolDDL("security.json", "ttUser", "", "HELD", {"--migrate"});
    EXPECT_EQ(r.rc, 2);
}

TEST(DDLAccountStorageReaders, PasswordVerifiersAreComparedNotWritten)
{
    struct X {
        tw::OracleSessionDouble session;
        tw::TRootMigrateNodes root;
        QStringList lines;
    };
    auto read = [](X& x, tw::TObjectType kind, const char* name, bool migratePasswords) {
        x.session.loadJsonFixture(twtest::fixture(QStringLiteral("ddl/readers/fixtures/security.json")));
        tw::TExtractDDLPreferencesRec prefs;
        prefs.ExtractDDLMigratePasswordVerifiers = migratePasswords;
        tw::TObjectDDL o(prefs, &x.session, true, QStringLiteral("B.2"), QStringLiteral("DBA"), QString(),
                         QString::fromLatin1(name), QString(), kind, &x.root);
        o.ReadDDL(x.lines, nullptr, QString(), false, false, false, true, QString(), QString(), false, true, false);
        const tw::TMigrateNode* n = x.root.Find(QStringLiteral("~PASSWORD~"));
        return n ? std::make_pair(n->fvFieldValue, n->fvAlter) : std::make_pair(QString(), QStringLiteral("none"));
    };
    const struct {
        tw::TObjectType kind;
        const char* name;
        const char* verifier;
        const char* values;
    } cases[] = {
        {tw::ttUser, "SCOTT", "F894844C34402B67", "  IDENTIFIED BY VALUES 'F894844C34402B67'"},
        {tw::ttDBARole, "RPWD", "9A8B7C6D5E4F3A2B", "IDENTIFIED BY VALUES '9A8B7C6D5E4F3A2B'"},
    };
    for (const auto& c : cases) {
        X off, on;
        EXPECT_EQ(read(off, c.kind, c.name, false), std::make_pair(QString::fromLatin1(c.verifier), QString()))
            << c.name;
        EXPECT_EQ(read(on, c.kind, c.name, true),
                  std::make_pair(QString::fromLatin1(c.verifier), QString::fromLatin1(c.values)))
            << c.name;
        EXPECT_FALSE(off.lines.join(QLatin1Char('\n')).contains(QLatin1String(c.verifier)));
    }
}

TEST(DDLAccountStorageReaders, RolesAndProfiles)
{
    expectGoldens({{"profile_app_users", "security.json", "ttProfile", "", "APP_USERS", kSlash}});
    const struct {
        const char* name;
        QStringList lines;
    } roles[] = {
        {"R1", {"CREATE ROLE R1", "  NOT IDENTIFIED", "/"}},
        {"RPWD", {"CREATE ROLE RPWD", "  IDENTIFIED BY **** --Password hidden", "/"}},
        {"RPKG", {"CREATE ROLE RPKG", "  IDENTIFIED USING SEC.ROLE_PKG", "/"}},
        {"REXT", {"CREATE ROLE REXT", "  IDENTIFIED EXTERNALLY", "/"}},
        {"RGLOB", {"CREATE ROLE RGLOB", "  IDENTIFIED GLOBALLY", "/"}},
        {"my role", {"CREATE ROLE \\\"my role\\\"", "  NOT IDENTIFIED", "/"}},
        {"RAPP", {"CREATE ROLE RAPP", "/"}},
        // Not a role: a CREATE ROLE would make one.
        {"NO_ROLE", {"-- Role NO_ROLE does not exist or insufficient privileges."}},
    };
    for (const auto& c : roles) {
        const DDLOutput r = twtoolDDL("security.json", "ttDBARole", "", c.name, {"--slash", "--out", "entries"});
        EXPECT_EQ(body(r), c.lines) << c.name;
    }
    DDLOutput r = twtoolDDL("security.json", "ttDBARole", "", "RPKG",
                      {"--pref", "ExtractDDLSchemaName=0", "--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE ROLE RPKG", "  IDENTIFIED USING ROLE_PKG"}));
    for (const QStringList& mode : QList<QStringList>{{"--out", "trace"}, {"--migrate", "--out", "nodes", "--with-ddl"}}) {
        r = twtoolDDL("security.json", "ttDBARole", "", "RPWD", mode);
        EXPECT_FALSE(r.out.contains(QStringLiteral("9A8B7C6D5E4F3A2B"))) << mode.join(' ').toStdString();
    }

    // All sixteen limits in order, missing ones DEFAULT; the session's "," becomes ".".
    r = twtoolDDL("security.json", "ttProfile", "", "APP_USERS", {"--slash", "--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE PROFILE APP_USERS LIMIT", "  SESSIONS_PER_USER 4",
                                    "  CPU_PER_SESSION DEFAULT", "  CPU_PER_CALL UNLIMITED", "  CONNECT_TIME DEFAULT",
                                    "  IDLE_TIME DEFAULT", "  LOGICAL_READS_PER_SESSION DEFAULT",
                                    "  LOGICAL_READS_PER_CALL DEFAULT", "  COMPOSITE_LIMIT DEFAULT",
                                    "  PRIVATE_SGA DEFAULT", "  FAILED_LOGIN_ATTEMPTS 10", "  PASSWORD_LIFE_TIME 0.5",
                                    "  PASSWORD_REUSE_TIME DEFAULT", "  PASSWORD_REUSE_MAX DEFAULT",
                                    "  PASSWORD_LOCK_TIME DEFAULT", "  PASSWORD_GRACE_TIME 1.5",
                                    "  PASSWORD_VERIFY_FUNCTION \\\"my_verify\\\"", "/"}));
    r = twtoolDDL("security.json", "ttProfile", "", "PLAIN", {"--out", "entries"});
    EXPECT_EQ(body(r).last(), QStringLiteral("  PASSWORD_VERIFY_FUNCTION VERIFY_FUNCTION_11G"));
    r = twtoolDDL("security.json", "ttProfile", "", "NO_SUCH", {"--slash", "--out", "entries"});
    EXPECT_TRUE(body(r).isEmpty());

    const struct {
        const char* limit;
        const char* characters;
        const char* normalised;
    } numbers[] = {{",0034722222", ",.", "0.0034722222"}, {"1,5", ",.", "1.5"}, {"1,5", ".,", "1.5"},
                   {".5", ".,", "0.5"},                  {"UNLIMITED", ",.", "UNLIMITED"}, {"DEFAULT", ".", "DEFAULT"}};
    for (const auto& n : numbers)
        EXPECT_EQ(tw::ddlreaders::ProfileNormalizeNumber(QLatin1String(n.limit), QLatin1String(n.characters)),
                  QLatin1String(n.normalised))
            << n.limit << " " << n.characters;
}

TEST(DDLAccountStorageReaders, RollbackSegmentsAndFlashbackArchives)
{
    expectGoldens({
        {"rollback_segment_online", "tablespaces.json", "ttRollbackSegment", "", "RBS01", kSlash},
        {"flashback_archive", "tablespaces.json", "ttFlashbackArchive", "", "FLA1", kSlash},
    });
    DDLOutput r = twtoolDDL("tablespaces.json", "ttRollbackSegment", "", "RBS01", {"--slash", "--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE PUBLIC ROLLBACK SEGMENT RBS01", "  TABLESPACE RBS", "  STORAGE (",
                                    "    INITIAL 1048576", "    NEXT 1048576", "    MINEXTENTS 2", "    OPTIMAL 4M", "  )",
                                    "/", "ALTER ROLLBACK SEGMENT RBS01 ONLINE", "/"}));
    r = twtoolDDL("tablespaces.json", "ttRollbackSegment", "", "RBS02", {"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE ROLLBACK SEGMENT RBS02", "  TABLESPACE RBS"}));
    r = twtoolDDL("tablespaces.json", "ttRollbackSegment", "", "RBS03", {"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE ROLLBACK SEGMENT RBS03", "  TABLESPACE RBS", "  STORAGE (", "    MINEXTENTS 2",
                                    "    OPTIMAL 512K", "  )"}));

    r = twtoolDDL("tablespaces.json", "ttFlashbackArchive", "", "FLA1", {"--slash", "--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE FLASHBACK ARCHIVE FLA1", "  TABLESPACE TS1 QUOTA 2048 M /* 2 Gb */",
                                    "  RETENTION 400 DAY /* 1 year 1 month 5 days */", "/", "ALTER FLASHBACK ARCHIVE FLA1",
                                    "  ADD TABLESPACE TS2 QUOTA 100 M", "/"}));
    // The default archive; each ADD TABLESPACE with the comment of its own quota; 30 days: no comment.
    r = twtoolDDL("tablespaces.json", "ttFlashbackArchive", "", "FLA_DEF", {"--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"CREATE FLASHBACK ARCHIVE DEFAULT FLA_DEF", "  TABLESPACE TS3", "  RETENTION 30 DAY",
                                    "/", "ALTER FLASHBACK ARCHIVE FLA_DEF", "  ADD TABLESPACE TS4 QUOTA 1536 M /* 1.5 Gb */",
                                    "/", "ALTER FLASHBACK ARCHIVE FLA_DEF", "  ADD TABLESPACE TS5 QUOTA 1024 M"}));
    // Without its tablespace row no CREATE can be written.
    r = twtoolDDL("tablespaces.json", "ttFlashbackArchive", "", "FLA_NOTS", {"--slash", "--out", "entries"});
    EXPECT_EQ(body(r), QStringList{"-- The tablespaces of flashback archive FLA_NOTS cannot be read."});
    // With parent objects each tablespace's statement comes first, ended by "/".
    r = twtoolDDL("tablespaces.json", "ttFlashbackArchive", "", "FLA1",
                  {"--pref", "ExtractDDLIncludeParentObjects=1", "--out", "entries"});
    const QStringList l = body(r);
    ASSERT_GE(l.size(), 4) << r.out.toStdString();
    EXPECT_EQ(l.first(), QStringLiteral("CREATE SMALLFILE TABLESPACE TS1"));
    const qsizetype create = l.indexOf(QStringLiteral("CREATE FLASHBACK ARCHIVE FLA1"));
    ASSERT_GT(create, 0);
    EXPECT_EQ(l.at(create - 1), QStringLiteral("/"));
    EXPECT_EQ(l.count(QStringLiteral("CREATE FLASHBACK ARCHIVE FLA1")), 1);

    const struct {
        const char* quota;
        const char* comment;
    } quotas[] = {{"", ""}, {"1024", ""}, {"1025", " /* 1 Gb */"}, {"2048", " /* 2 Gb */"}, {"1048576", " /* 1 Tb */"}};
    for (const auto& q : quotas)
        EXPECT_EQ(tw::ddlreaders::FlashbackQuotaSizeComment(QLatin1String(q.quota)), QLatin1String(q.comment)) << q.quota;
    EXPECT_THROW(tw::ddlreaders::FlashbackQuotaSizeComment(QStringLiteral("2G")), std::exception);
    EXPECT_EQ(tw::ddlreaders::FlashbackRetentionComment(365), QStringLiteral(" /* 1 year */"));
    EXPECT_EQ(tw::ddlreaders::FlashbackRetentionComment(30), QString());
}

TEST(DDLAccountStorageReaders, ContextsAndDirectories)
{
    // One entry with line feeds inside.
    DDLOutput r = twtoolDDL("security.json", "ttContext", "APP", "CTX1", {"--out", "entries"});
    EXPECT_EQ(body(r), QStringList{"CREATE OR REPLACE CONTEXT CTX1\\n  USING APP.CTX_PKG\\n  ACCESSED GLOBALLY"});
    r = twtoolDDL("security.json", "ttContext", "APP", "CTX2", {"--out", "entries"});
    EXPECT_EQ(body(r), QStringList{"CREATE OR REPLACE CONTEXT CTX2\\n  USING APP.CTX_PKG"});
    // DBA_CONTEXT not readable: the prefix view, without the kind.
    r = twtoolDDL("security.json", "ttContext", "APP", "CTX3", {"--prefix", "ALL", "--out", "entries"});
    EXPECT_EQ(body(r), QStringList{"CREATE OR REPLACE CONTEXT CTX3\\n  USING APP.CTX_PKG\\n  "});
    r = twtoolDDL("security.json", "ttContext", "APP", "CTX9", {});
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: Object \"APP.CTX9\" does not exist or insufficient privileges")))
        << r.err.toStdString();

    r = twtoolDDL("security.json", "ttDirectory", "SYS", "DATA_DIR",
                  {"--slash", "--pref", "ExtractDDLPrompts=1", "--out", "entries"});
    EXPECT_EQ(body(r), (QStringList{"PROMPT Creating DIRECTORY DATA_DIR", "CREATE OR REPLACE DIRECTORY DATA_DIR AS",
                                    "  '/u01/o''data'", "/"}));
    r = twtoolDDL("security.json", "ttDirectory", "SYS", "NO_DIR", {"--slash", "--out", "entries"});
    EXPECT_TRUE(body(r).isEmpty());
}

TEST(DDLAccountStorageReaders, CompareNodesOfTablespacesArchivesAndSegments)
{
    struct X {
        tw::OracleSessionDouble session;
        tw::TRootMigrateNodes root;
        QStringList lines;
        const tw::TMigrateNode& at(const char* field) const
        {
            static tw::TMigrateNode none;
            const tw::TMigrateNode* n = root.FindInDepth(QString::fromLatin1(field));
            return n ? *n : none;
        }
    };
    auto read = [](X& x, tw::TObjectType kind, const char* name) {
        x.session.loadJsonFixture(twtest::fixture(QStringLiteral("ddl/readers/fixtures/tablespaces.json")));
        tw::TExtractDDLPreferencesRec prefs;
        tw::TObjectDDL o(prefs, &x.session, true, QStringLiteral("B.2"), QStringLiteral("DBA"), QString(),
                         QString::fromLatin1(name), QString(), kind, &x.root);
        o.ReadDDL(x.lines, nullptr, QString(), false, false, false, true, QString(), QString(), false, true, false);
        EXPECT_TRUE(x.session.unexpected().isEmpty()) << name;
    };

    X dict;
    read(dict, tw::ttTablespace, "DICT");
    // The model trims the field names: the file name without its leading blank.
    const tw::TMigrateNode& file = dict.at("'+DATA/DB1/users01.dbf'");
    EXPECT_EQ(file.fvFieldValue, QStringLiteral(" '+DATA/DB1/users01.dbf' SIZE 50M AUTOEXTEND ON MAXSIZE 1G"));
    // Size, autoextensible, next, maximum, status; the maximum also without autoextension.
    EXPECT_EQ(file.fvExFields, (QStringList{"50M", "YES", "0", "1G", "AVAILABLE"}));
    EXPECT_EQ(dict.at("'/u02/o'dict.dbf'").fvExFields, (QStringList{"5242881", "NO", "0", "UNLIMITED", "AVAILABLE"}));
    EXPECT_EQ(dict.at("MAXEXTENTS").fvAlter, QStringLiteral("      MAXEXTENTS UNLIMITED"));
    EXPECT_EQ(dict.at("PCTINCREASE").fvFieldValue, QStringLiteral("0"));
    EXPECT_EQ(dict.at("FORCE_LOGGING").fvAlter, QStringLiteral("  FORCE LOGGING"));
    EXPECT_EQ(dict.at("STATUS").fvAlter, QStringLiteral("  OFFLINE"));
    EXPECT_EQ(dict.at("RETENTION").fvAlter, QStringLiteral("  RETENTION NOGUARANTEE"));
    EXPECT_TRUE(dict.at("RETENTION").fvRecreate);
    EXPECT_EQ(dict.at("FLASHBACK").fvAlter, QStringLiteral("  FLASHBACK OFF"));

    X undo;
    read(undo, tw::ttTablespace, "UNDOTBS1");
    EXPECT_EQ(undo.at("RETENTION").fvAlter, QStringLiteral("  RETENTION GUARANTEE"));
    EXPECT_FALSE(undo.at("RETENTION").fvRecreate);
    EXPECT_TRUE(undo.at("CONTENTS").fvRecreate);
    EXPECT_EQ(undo.root.Find(QStringLiteral("BLOCKSIZE")), nullptr);

    X archive;
    read(archive, tw::ttFlashbackArchive, "FLA1");
    const tw::TMigrateNode& ts = archive.at("TABLESPACE_TS1");
    EXPECT_EQ(ts.fvAlter, QStringLiteral("ALTER FLASHBACK ARCHIVE FLA1\r  MODIFY TABLESPACE TS1 QUOTA 2048 M"));
    EXPECT_EQ(ts.fvSeparator, QStringLiteral("\r/\r"));
    EXPECT_TRUE(archive.at("STATUS").fvRecreate);
    EXPECT_EQ(archive.at("RETENTION").fvAlter, QStringLiteral("ALTER FLASHBACK ARCHIVE FLA1\r  MODIFY RETENTION 400 DAY"));
    X byDefault;
    read(byDefault, tw::ttFlashbackArchive, "FLA_DEF");
    EXPECT_FALSE(byDefault.at("STATUS").fvRecreate);
    EXPECT_EQ(byDefault.at("TABLESPACE_TS3").fvAlter, QStringLiteral("ALTER FLASHBACK ARCHIVE FLA_DEF\r  MODIFY TABLESPACE TS3"));

    X segment;
    read(segment, tw::ttRollbackSegment, "RBS01");
    EXPECT_EQ(segment.at("OPTIMAL").fvAlter, QStringLiteral("    OPTIMAL 4M"));
    EXPECT_EQ(segment.at("STATUS").fvAlter, QStringLiteral("ALTER ROLLBACK SEGMENT RBS01 ONLINE"));
    EXPECT_EQ(segment.root.FindInDepth(QStringLiteral("MAXEXTENTS")), nullptr);
}
