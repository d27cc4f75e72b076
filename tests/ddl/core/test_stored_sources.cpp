#include "Printers.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Unit {
    QString name;
    QString type;
    QStringList text;
};

// A strict double that answers *_SOURCE by name and type.
void addSource(OracleSessionDouble& s, const Unit& u)
{
    OracleSessionDouble::Rule r;
    r.view = QStringLiteral("SYS.DBA_SOURCE");
    r.binds = {{QStringLiteral("OWNER"), QStringLiteral("APP")}, {QStringLiteral("NAME"), u.name},
               {QStringLiteral("TYPE"), u.type}};
    int line = 1;
    for (const QString& t : u.text)
        r.rows << QVariantList{t, u.type, QString::number(line++)};
    s.addRule(r);
}

QStringList read(OracleSessionDouble& s, TObjectType kind, const QString& name, bool combine = false,
                 bool extract = true, bool slash = false, TExtractDDLPreferencesRec prefs = {})
{
    TObjectDDL o(prefs, &s, true, QStringLiteral("C.1"), QStringLiteral("DBA"), QStringLiteral("APP"), name,
                 QString(), kind);
    QStringList lines;
    o.ReadDDL(lines, nullptr, QString(), slash, combine, false, true, QString(), QString(), true, extract, false);
    EXPECT_EQ(o.ObjectType(), kind);
    return lines;
}

} // namespace

TEST(DDLStoredSources, HeaderLineIsRebuiltFromTheName)
{
    OracleSessionDouble s;
    s.setStrictNoRows(true);
    addSource(s, {"PKG1", "PACKAGE BODY", {"package body Pkg1 is\n", "  x number;\n", "end;\n"}});
    addSource(s, {"PKG1", "PACKAGE", {"package Pkg1 is\n", "end;\n"}});
    addSource(s, {"P1", "PROCEDURE", {"PROCEDURE /* p1 */ P1 (a NUMBER)\n", "is begin null;\n", "end\n"}});
    addSource(s, {"F1", "FUNCTION", {"function -- f1\n", "  f1 return number is begin return 1; end f1;"}});
    addSource(s, {"P2", "PROCEDURE", {"procedure P2 is\n", "begin null\n", "end\n"}});
    addSource(s, {"P3", "PROCEDURE", {"procedure /* P3 */ x.P3 is begin null; end;"}});

    EXPECT_EQ(read(s, ttPackageBody, "PKG1"),
              (QStringList{"CREATE OR REPLACE PACKAGE BODY APP.Pkg1 is", "  x number;", "end;"}));
    EXPECT_EQ(read(s, ttPackageBody, "PKG1", true),
              (QStringList{"CREATE OR REPLACE PACKAGE APP.Pkg1 is", "end;", "CREATE OR REPLACE PACKAGE BODY APP.Pkg1 is",
                           "  x number;", "end;"}));
    EXPECT_EQ(read(s, ttPackage, "PKG1", true, true, true),
              (QStringList{"CREATE OR REPLACE PACKAGE APP.Pkg1 is", "end;", "/",
                           "CREATE OR REPLACE PACKAGE BODY APP.Pkg1 is", "  x number;", "end;", "/"}));
    EXPECT_EQ(read(s, ttProcedure, "P1"),
              (QStringList{"CREATE OR REPLACE PROCEDURE APP.P1 (a NUMBER)", "is begin null;", "end"}));
    // The name on a later line: the lines before it stay ahead of the header.
    EXPECT_EQ(read(s, ttFunction, "F1"),
              (QStringList{"function -- f1", "CREATE OR REPLACE FUNCTION APP.f1 return number is begin return 1; end f1;"}));
    // Neither of the last two lines holds ";": one is added.
    EXPECT_EQ(read(s, ttProcedure, "P2"),
              (QStringList{"CREATE OR REPLACE PROCEDURE APP.P2 is", "begin null", "end;"}));
    // A name inside a comment is not taken.
    EXPECT_EQ(read(s, ttProcedure, "P3"), (QStringList{"CREATE OR REPLACE PROCEDURE APP.P3 is begin null; end;"}));

    // Source for editing: no owner, no prompt, also with CREATE switched off.
    TExtractDDLPreferencesRec editing;
    editing.ExtractDDLCreate = false;
    editing.ExtractDDLPrompts = true;
    EXPECT_EQ(read(s, ttProcedure, "P2", false, false, false, editing),
              (QStringList{"CREATE OR REPLACE PROCEDURE P2 is", "begin null", "end;"}));
    EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST(DDLStoredSources, MixedCaseNamesMatchExactly)
{
    const struct {
        const char* line;
        bool rebuilt;
    } cases[] = {{"procedure MyProc is", true}, {"procedure \"MyProc\" is", true}, {"procedure MYPROC is", false}};
    for (const auto& c : cases) {
        OracleSessionDouble s;
        s.setStrictNoRows(true);
        addSource(s, {"MyProc", "PROCEDURE", {QString::fromLatin1(c.line), "begin null; end;"}});
        const QStringList lines = read(s, ttProcedure, "MyProc");
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first().startsWith(QStringLiteral("CREATE OR REPLACE PROCEDURE APP.")), c.rebuilt) << c.line;
    }
}

TEST(DDLStoredSources, ShowErrorsAndJavaSources)
{
    OracleSessionDouble s;
    s.setStrictNoRows(true);
    addSource(s, {"P2", "PROCEDURE", {"procedure P2 is begin null; end;"}});
    addSource(s, {"Hello", "JAVA SOURCE", {"public class Hello {\n", "\n", "}\n"}});
    TExtractDDLPreferencesRec prefs;
    prefs.ExtractDDLShowErrors = true;
    EXPECT_EQ(read(s, ttProcedure, "P2", false, true, true, prefs),
              (QStringList{"CREATE OR REPLACE PROCEDURE APP.P2 is begin null; end;", "/", "SHOW ERRORS"}));
    EXPECT_EQ(read(s, ttJavaSource, "Hello", false, true, true),
              (QStringList{"CREATE OR REPLACE AND COMPILE JAVA SOURCE NAMED APP.\"Hello\" AS", "public class Hello {",
                           "}", "/"}));
}
