#include "common/ScriptHeader.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Header {
    bool found = false;
    QString owner, name, type;
    int line = -1, column = -1;
};

Header parse(const QString& script)
{
    Header h;
    h.found = ParseScriptObjectHeader(script, h.owner, h.name, h.type, h.line, h.column);
    return h;
}

} // namespace

TEST(ScriptHeader, KindsOwnersAndNames)
{
    const struct {
        const char* script;
        bool found;
        const char *type, *owner, *name;
    } cases[] = {
        {"CREATE OR REPLACE PACKAGE BODY hr.emp_pkg IS\r\n  x NUMBER;\r\nEND;", true, "PACKAGE BODY", "HR", "EMP_PKG"},
        {"create or replace package \"MyPkg\" as\r\n procedure p;\r\nend;", true, "PACKAGE", "", "MyPkg"},
        {"CREATE OR REPLACE PACKAGE\r\nBODY scott.p AS END;", true, "PACKAGE BODY", "SCOTT", "P"},
        {"-- PACKAGE BODY old\r\nCREATE OR REPLACE PROCEDURE p1 IS\r\nBEGIN NULL; END;", true, "PROCEDURE", "", "P1"},
        {"CREATE PROCEDURE p_x IS v VARCHAR2(10) := ' AS '; BEGIN NULL; END;", true, "PROCEDURE", "", "P_X"},
        {"CREATE OR REPLACE PROCEDURE p_log(p_msg t_log.msg%TYPE) IS\r\nBEGIN NULL; END;", true, "PROCEDURE", "",
         "P_LOG"},
        {"CREATE OR REPLACE TYPE t_tab AS TABLE OF NUMBER;", true, "COLLECTION_TYPE", "", "T_TAB"},
        {"CREATE TYPE t_obj AS OBJECT (a NUMBER);", true, "OBJECT_TYPE", "", "T_OBJ"},
        {"CREATE TYPE t_child UNDER t_obj (b NUMBER);", true, "OBJECT_TYPE", "", "T_CHILD"},
        {"CREATE OR REPLACE TYPE BODY app.t_obj AS\r\n MEMBER FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;\r\nEND;",
         true, "TYPE BODY", "APP", "T_OBJ"},
        {"CREATE OR REPLACE TRIGGER trg_emp BEFORE INSERT ON emp FOR EACH ROW\r\nBEGIN NULL; END;", true, "TRIGGER",
         "", "TRG_EMP"},
        {"CREATE OR REPLACE FORCE VIEW hr.v_emp (a, b) AS SELECT 1, 2 FROM dual", true, "VIEW", "HR", "V_EMP"},
        {"CREATE OR REPLACE LIBRARY ext_lib AS '/usr/lib/x.so';", true, "LIBRARY", "", "EXT_LIB"},
        {"CREATE OR REPLACE AND COMPILE JAVA SOURCE NAMED \"Hello\" AS public class Hello {}", true, "JAVA SOURCE",
         "", "Hello"},
        {"CREATE TABLE t (a NUMBER)", false, "UNKNOWN", "", ""},
        {"CREATE OR REPLACE PACKAGE  /* spec */ \"Hr\".\"Emp Pkg\" AS END;", true, "PACKAGE", "Hr", "Emp Pkg"},
    };
    for (const auto& c : cases) {
        const Header h = parse(QString::fromUtf8(c.script));
        EXPECT_EQ(h.found, c.found) << c.script;
        EXPECT_EQ(h.type, QLatin1String(c.type)) << c.script;
        EXPECT_EQ(h.owner, QLatin1String(c.owner)) << c.script;
        EXPECT_EQ(h.name, QLatin1String(c.name)) << c.script;
    }
}

TEST(ScriptHeader, LineAndColumnOfTheHeader)
{
    const Header h = parse("CREATE OR REPLACE\r\nFUNCTION f_x\r\nRETURN NUMBER IS\r\nBEGIN RETURN 1; END;");
    EXPECT_TRUE(h.found);
    EXPECT_EQ(h.type, "FUNCTION");
    EXPECT_EQ(h.name, "F_X");
    EXPECT_EQ(h.line, 1);
    EXPECT_EQ(h.column, 1);

    const Header same = parse("CREATE PROCEDURE p IS BEGIN NULL; END;");
    EXPECT_EQ(same.line, 0);
    EXPECT_EQ(same.column, 8);

    // Linux line ends give the same result.
    const Header lf = parse("CREATE OR REPLACE\nFUNCTION f_x\nRETURN NUMBER IS\nBEGIN RETURN 1; END;");
    EXPECT_EQ(lf.name, "F_X");
    EXPECT_EQ(lf.line, 1);
}

TEST(ScriptHeader, PromptLeavesEverythingUntouched)
{
    QString owner = "o", name = "n", type = "t";
    int line = 7, column = 9;
    EXPECT_FALSE(ParseScriptObjectHeader("  prompt Creating package emp_pkg\r\nCREATE PACKAGE emp_pkg AS END;", owner,
                                         name, type, line, column));
    EXPECT_EQ(owner, "o");
    EXPECT_EQ(name, "n");
    EXPECT_EQ(type, "t");
    EXPECT_EQ(line, 7);
    EXPECT_EQ(column, 9);
}

TEST(ScriptHeader, NameAfterTheOwnerIsCutAt60)
{
    const QString longName(70, QLatin1Char('N'));
    const Header h = parse("CREATE PROCEDURE hr." + longName + " IS BEGIN NULL; END;");
    EXPECT_EQ(h.owner, "HR");
    EXPECT_EQ(h.name, QString(60, QLatin1Char('N')));
    EXPECT_EQ(parse("CREATE PROCEDURE " + longName + " IS BEGIN NULL; END;").name, longName);

    QString owner, name, type;
    EXPECT_TRUE(GetScriptObjectInfo("CREATE FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;", owner, name, type));
    EXPECT_EQ(type, "FUNCTION");
    EXPECT_EQ(name, "F");
}
