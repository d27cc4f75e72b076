#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QString fixturePath(const char* name)
{
    return twtest::fixture(QStringLiteral("ddl/twtool/fixtures/") + QString::fromLatin1(name));
}

int twtool(const QStringList& args, QString* out, QString* err = nullptr)
{
    QByteArray o, e;
    const int rc = twtest::runProgram(QStringLiteral("twtool"), args, &o, &e);
    *out = QString::fromUtf8(o);
    if (err)
        *err = QString::fromUtf8(e);
    return rc;
}

int ddl(const char* fixture, const QStringList& args, QString* out, QString* err = nullptr)
{
    return twtool(QStringList{QStringLiteral("ddl"), QStringLiteral("--fixture"), fixturePath(fixture)} + args, out,
                  err);
}

QStringList lines(const QString& text)
{
    QStringList l = text.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

TEST(TwtoolDDL, MetadataEngineWritesTheFramedScript)
{
    QString out;
    ASSERT_EQ(ddl("table_metadata.json",
                  {"--engine", "metadata", "--kind", "ttTable", "--owner", "SCOTT", "--name", "EMP", "--pref",
                   "ExtractDDLDrop=1", "--pref", "ExtractDDLPrompts=1", "--pref", "ExtractDDLSpool=1"},
                  &out),
              0)
        << out.toStdString();
    const QStringList l = lines(out);
    ASSERT_EQ(l.size(), 14) << out.toStdString();
    EXPECT_TRUE(l.at(0).startsWith(QStringLiteral("-- Generated on 02.01.2026 03:04:05 by Tarnwell")));
    EXPECT_EQ(l.mid(1), (QStringList{"-- Session SCOTT@ORCL", "", "SPOOL /out/EMP.lst", "", "PROMPT Dropping TABLE SCOTT.EMP",
                                     "DROP TABLE SCOTT.EMP", "/", "PROMPT Creating TABLE SCOTT.EMP",
                                     "CREATE TABLE \"SCOTT\".\"EMP\"", "   (\t\"EMPNO\" NUMBER(4,0)", "   )", "/",
                                     "SPOOL OFF"}));

    ASSERT_EQ(ddl("table_metadata.json",
                  {"--engine", "metadata", "--kind", "ttTable", "--owner", "SCOTT", "--name", "EMP", "--kind", "7",
                   "--owner", "SCOTT", "--name", "DEPT", "--out", "trace"},
                  &out),
              0);
    EXPECT_EQ(out.count(QStringLiteral("SQL: begin")), 1);
    EXPECT_TRUE(out.contains(QStringLiteral(
        "       SYS.DBMS_METADATA.SET_TRANSFORM_PARAM(SYS.DBMS_METADATA.SESSION_TRANSFORM, 'DEFAULT', TRUE);\n"
        "     end;")));
    EXPECT_TRUE(out.contains(QStringLiteral(":TYPE = TABLE")));
    ASSERT_EQ(ddl("table_metadata.json",
                  {"--engine", "metadata", "--kind", "ttTable", "--owner", "SCOTT", "--name", "EMP", "--kind", "7",
                   "--owner", "SCOTT", "--name", "DEPT"},
                  &out),
              0);
    EXPECT_EQ(out.count(QStringLiteral("-- Generated")), 1);

    ASSERT_EQ(ddl("table_metadata.json",
                  {"--engine", "metadata", "--kind", "ttOutline", "--owner", "SCOTT", "--name", "OL1", "--out", "trace"},
                  &out),
              0);
    EXPECT_TRUE(out.contains(QStringLiteral("SQL: select DBMS_METADATA.GET_DDL(:TYPE, :NAME) from DUAL")));
    EXPECT_FALSE(out.contains(QStringLiteral(":SCHEMA")));
}

TEST(TwtoolDDL, FailuresAndStrictViolations)
{
    QString out, err;
    EXPECT_EQ(ddl("table_metadata.json", {"--engine", "metadata", "--kind", "ttTable", "--owner", "SCOTT", "--name", "GONE"},
                  &out),
              1);
    EXPECT_TRUE(out.endsWith(QStringLiteral("\n-- Oracle's DBMS_METADATA package\n"
                                            "-- ORA-00942: table or view does not exist\n\n")))
        << out.toStdString();

    EXPECT_EQ(ddl("table_metadata.json", {"--engine", "metadata", "--kind", "ttView", "--owner", "SCOTT", "--name", "V1"},
                  &out, &err),
              3);
    EXPECT_TRUE(err.contains(QStringLiteral("select DBMS_METADATA.GET_DDL(:TYPE, :NAME, :SCHEMA) from DUAL")))
        << err.toStdString();

    // A constraint whose table is unknown: the heading and SPOOL lines only.
    EXPECT_EQ(ddl("app.json", {"--kind", "ttConstraint", "--owner", "SCOTT", "--name", "NO_SUCH", "--pref",
                               "ExtractDDLSpool=1"},
                  &out),
              1);
    const QStringList l = lines(out);
    ASSERT_EQ(l.size(), 5) << out.toStdString();
    EXPECT_EQ(l.mid(3), (QStringList{"SPOOL /out/../x/NO_SUCH.lst", ""}));

    EXPECT_EQ(ddl("app.json", {"--kind", "ttNoSuchKind", "--owner", "A", "--name", "B"}, &out, &err), 2);
}

TEST(TwtoolDDL, FrameRules)
{
    QString out;
    EXPECT_EQ(ddl("nodba.json", {"--kind", "ttUser", "--owner", "APP", "--name", "APP", "--pref", "ExtractDDLDrop=1",
                                 "--pref", "ExtractDDLScriptComments=0"},
                  &out),
              0);
    EXPECT_EQ(out, QStringLiteral("-- DDL is not available\n"));
    EXPECT_EQ(ddl("nodba.json", {"--kind", "ttUser", "--owner", "APP", "--name", "APP", "--lang", "ru", "--pref",
                                 "ExtractDDLScriptComments=0"},
                  &out),
              0);
    EXPECT_EQ(out, QStringLiteral("-- DDL не доступен\n"));
    // Without the DBA role the ALL_ views are read.
    EXPECT_EQ(ddl("nodba.json", {"--kind", "ttProcedure", "--owner", "APP", "--name", "P1", "--pref",
                                 "ExtractDDLScriptComments=0"},
                  &out),
              0);
    EXPECT_EQ(out, QStringLiteral("CREATE OR REPLACE PROCEDURE APP.P1 is begin null; end;\n"));

    // Migrate APP to APP2: the specification loses its APP. prefixes, the procedure keeps them.
    ASSERT_EQ(ddl("app.json", {"--kind", "ttPackage", "--owner", "APP", "--name", "PKG1", "--migrate",
                               "--target-owner", "APP2", "--pref", "ExtractDDLScriptComments=0"},
                  &out),
              0);
    EXPECT_EQ(lines(out), (QStringList{"DROP PACKAGE APP2.PKG1", "/", "CREATE OR REPLACE PACKAGE APP2.Pkg1 is",
                                       "  c constant number := Other.x;", "  procedure run;", "end;"}));
    ASSERT_EQ(ddl("app.json", {"--kind", "ttProcedure", "--owner", "APP", "--name", "P1", "--migrate",
                               "--target-owner", "APP2", "--pref", "ExtractDDLScriptComments=0"},
                  &out),
              0);
    EXPECT_TRUE(out.contains(QStringLiteral("  APP.Other.x := a;\n"))) << out.toStdString();
    ASSERT_EQ(ddl("app.json", {"--kind", "ttPackage", "--owner", "APP", "--name", "PKG1", "--migrate", "--out", "nodes"},
                  &out),
              0);
    EXPECT_EQ(out.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(out.startsWith(QStringLiteral("BODY=PACKAGE APP.Pkg1 is\\n"))) << out.toStdString();
}

TEST(TwtoolDDL, GeneratedUnitsParse)
{
    QString out;
    ASSERT_EQ(ddl("app.json", {"--kind", "ttPackageBody", "--owner", "APP", "--name", "PKG1", "--combine", "--slash",
                               "--kind", "ttProcedure", "--owner", "APP", "--name", "P1", "--slash"},
                  &out),
              0);
    EXPECT_LT(out.indexOf(QStringLiteral("CREATE OR REPLACE PACKAGE APP.Pkg1")),
              out.indexOf(QStringLiteral("CREATE OR REPLACE PACKAGE BODY APP.Pkg1")));
    const QString file = QDir(twtest::scratchDir()).filePath(QStringLiteral("generated.sql"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(out.toUtf8());
    f.close();
    QString parsed;
    ASSERT_EQ(twtool({QStringLiteral("parse"), QStringLiteral("--syntax-only"), file}, &parsed), 0);
    EXPECT_TRUE(parsed.startsWith(QStringLiteral("result=0 nerrs=0"))) << parsed.toStdString() << out.toStdString();
}

TEST(TwtoolDDL, PreferencesAndTextHelpers)
{
    QString out;
    const QString empty = QDir(twtest::scratchDir()).filePath(QStringLiteral("empty.ini"));
    QFile::remove(empty);
    ASSERT_EQ(twtool({"ddl-prefs", "--ini", empty, "--section", "DDL"}, &out), 0);
    const QStringList l = lines(out);
    ASSERT_EQ(l.size(), 47); // one line per field
    EXPECT_TRUE(l.contains(QStringLiteral("ExtractDDLSchedulerCommitSemantics=STOP_ON_FIRST_ERROR")));
    EXPECT_TRUE(l.contains(QStringLiteral("Metadata=DEFAULT:TRUE")));
    EXPECT_TRUE(l.contains(QStringLiteral("ExtractDDLScriptComments=True")));
    ASSERT_EQ(twtool({"ddl-prefs", "--default-extract"}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("ExtractDDLTableConstInline=True\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("ExtractDDLStoredPackageWithBody=False\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("ExtractDDLObjectPrivs=False\n")));

    const struct {
        QStringList args;
        const char* out;
    } texts[] = {{{"storage-size", "A.0", "1073741824"}, "1G\n"},
                 {{"storage-size", "9.2", "1073741824"}, "1024M\n"},
                 {{"short-number", "1250"}, "1.3k\n"},
                 {{"encode", "HR", "x"}, "H__R__X__34234\n"}};
    for (const auto& t : texts) {
        ASSERT_EQ(twtool(QStringList{"ddl-text"} + t.args, &out), 0);
        EXPECT_EQ(out, QString::fromLatin1(t.out));
    }
}

TEST(TwtoolDDL, CompareReadsBothSidesInMigrateMode)
{
    QString out, err;
    const QStringList sides{"ddl-compare", "--left", fixturePath("app.json"), "--right", fixturePath("nodba.json")};
    EXPECT_EQ(twtool(sides + QStringList{"--kind", "ttProcedure", "--owner", "APP", "--name", "P1"}, &out, &err), 0)
        << err.toStdString();
    EXPECT_EQ(out, QString());
    // The right side has no rule for the package: its query is reported.
    EXPECT_EQ(twtool(sides + QStringList{"--kind", "ttPackage", "--owner", "APP", "--name", "PKG1"}, &out, &err), 3);
    EXPECT_TRUE(err.contains(QStringLiteral("SYS.ALL_SOURCE"))) << err.toStdString();
}
