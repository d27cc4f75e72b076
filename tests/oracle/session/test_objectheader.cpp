#include "oracle/DMod.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(ObjectHeader, KindOwnerNameAndStart)
{
    const QString longName(70, QLatin1Char('N'));
    const struct {
        QString sql;
        const char* type;
        const char* owner;
        QString name;
        int line;
        int pos;
    } cases[] = {
        {"CREATE OR REPLACE PACKAGE BODY scott.pkg AS\nEND;", "PACKAGE BODY", "SCOTT", "PKG", 0, 19},
        {"create or replace type t as object (a number)", "OBJECT_TYPE", "", "T", 0, 12},
        // The anchor lies before the text: position 0.
        {"create type tt as table of number", "COLLECTION_TYPE", "", "TT", 0, 0},
        // The anchor falls on the line break before TYPE: position 0 of line 1.
        {"CREATE OR REPLACE\nTYPE BODY t AS\nEND;", "TYPE BODY", "", "T", 1, 0},
        {"-- header\nCREATE OR REPLACE PACKAGE pkg IS\nEND;", "PACKAGE", "", "PKG", 1, 19},
        {"CREATE PROCEDURE p -- returns a TYPE\nIS BEGIN NULL; END;", "PROCEDURE", "", "P", 0, 8},
        {"CREATE OR REPLACE PROCEDURE p(x emp.ename%TYPE) IS BEGIN NULL; END;", "PROCEDURE", "", "P", 0, 19},
        {"CREATE OR REPLACE AND COMPILE JAVA SOURCE NAMED \"Hello\" AS public class Hello {}", "JAVA SOURCE", "",
         "Hello", 0, 36},
        {"CREATE PACKAGE \"My Pkg\" AS END;", "PACKAGE", "", "My Pkg", 0, 8},
        {"CREATE FUNCTION app.f RETURN NUMBER IS BEGIN RETURN 1; END;", "FUNCTION", "APP", "F", 0, 8},
        {"CREATE VIEW v AS SELECT 'AS' x FROM dual", "VIEW", "", "V", 0, 8},
        {"CREATE PACKAGE scott." + longName + " AS END;", "PACKAGE", "SCOTT", longName.left(60), 0, 8},
    };
    for (const auto& c : cases) {
        QString owner, name, type;
        int line = -1, pos = -1;
        EXPECT_TRUE(TDM::GetObjectInfoFromSQL(c.sql, owner, name, type, line, pos)) << c.sql.toStdString();
        EXPECT_EQ(type, QString::fromLatin1(c.type)) << c.sql.toStdString();
        EXPECT_EQ(owner, QString::fromLatin1(c.owner)) << c.sql.toStdString();
        EXPECT_EQ(name, c.name) << c.sql.toStdString();
        EXPECT_EQ(line, c.line) << c.sql.toStdString();
        EXPECT_EQ(pos, c.pos) << c.sql.toStdString();
    }
}

TEST(ObjectHeader, PromptAndUnknown)
{
    QString owner = "o", name = "n", type = "t";
    int line = 7, pos = 9;
    EXPECT_FALSE(TDM::GetObjectInfoFromSQL("prompt x\nCREATE PACKAGE x AS END;", owner, name, type, line, pos));
    EXPECT_EQ(owner + name + type, "ont");
    EXPECT_EQ(line, 7);
    EXPECT_EQ(pos, 9);

    EXPECT_FALSE(TDM::GetObjectInfoFromSQL("SELECT 1 FROM dual", owner, name, type, line, pos));
    EXPECT_EQ(type, "UNKNOWN");
    EXPECT_EQ(line, 0);
    EXPECT_EQ(pos, 0);
}
