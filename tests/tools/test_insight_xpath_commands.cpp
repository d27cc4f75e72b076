#include <gtest/gtest.h>
#include "support/TestSupport.h"

#include <QDir>

// The insight and XPath completion commands, run as a user runs them: each
// line gives the arguments ("%D" is a folder with the files below), the exit
// code, fragments the output must hold and one it must not.
TEST(TwToolInsightXPath, CommandLines)
{
    const QString dir = QDir(twtest::scratchDir()).filePath(QStringLiteral("insight_xpath"));
    // X is declared on the second line: the entry carries the 0-based line number.
    twtest::writeFile(dir + "/spec.pks", "CREATE OR REPLACE PACKAGE p IS\n  x NUMBER;\n  PROCEDURE q(a NUMBER);\nEND p;\n");
    twtest::writeFile(dir + "/tiny.xml", "<root><child a=\"1\"/></root>\n");
    twtest::writeFile(dir + "/own.fixture", "user SCOTT tiger DB1\n"
                                            "strict\n"
                                            "query FROM SYS.USER_ROLE_PRIVS\n"
                                            "query FROM SYS.USER_OBJECTS\n"
                                            "  bind OBJECT_OWNER=SCOTT\n"
                                            "  columns OBJECT_NAME|OBJECT_TYPE|STATUS|CREATED|LAST_DDL_TIME|ORD\n"
                                            "  row EMP|TABLE|VALID|||\n");
    const char* package = "PACKAGE P IS X NUMBER; C CONSTANT VARCHAR2(10) := 'A'; E EXCEPTION; "
                          "TYPE R IS RECORD (A NUMBER); TYPE C1 IS REF CURSOR; PROCEDURE Q(A NUMBER); END;";

    struct Case {
        QStringList args;
        int rc;
        QStringList fragments;
        QString absent;
    };
    const Case cases[] = {
        {{"insight", "context", "SELECT a, | FROM emp e WHERE x = 1"}, 0, {"cicAfterSelect\nfrom emp e\n"}, {}},
        {{"insight", "context", "SELECT * FROM emp WHERE |"}, 0, {"cicAfterWhere\nfrom emp\n"}, {}},
        {{"insight", "context", "UPDATE emp SET |"}, 0, {"cicAfterSet\nfrom emp\n"}, {}},
        // No SQL clause: no FROM text and no query start.
        {{"insight", "context", "BEGIN x := |"}, 0, {"cicPLSQL\nfrom \n"}, "start "},
        {{"insight", "specparse", package},
         0,
         {"type ttPackage\n", "Variable~X~NUMBER~0~X NUMBER;~\n", "Constant~C~VARCHAR2~0~C CONSTANT VARCHAR2(10) := 'A';~\n",
          "Exception~E~~0~E EXCEPTION;~\n", "Type~R~RECORD~0~", "Type~C1~REF CURSOR~0~"},
         "~Q~"},
        {{"insight", "specparse", "%D/spec.pks"}, 0, {"type ttPackage\nVariable~x~NUMBER~1~x NUMBER;~\n"}, "~q~"},
        {{"insight", "specparse", "PACKAGE BODY P IS X NUMBER; END;"}, 0, {"type ttPackageBody\n"}, "~X~"},
        {{"insight", "triggerparse",
          "create or replace trigger t before insert on scott.emp referencing new as n old as o for each row begin null; end;"},
         0,
         {"owner scott\ntable emp\nnew n\nold o\nvalid true\n"},
         {}},
        {{"insight", "hint", "P_ID IN NUMBER;P_NAME IN VARCHAR2", "2"}, 0, {"[1] ( P_ID IN NUMBER,  ~P_NAME IN VARCHAR2~)\n"}, {}},
        {{"insight", "hint", "P_ID IN NUMBER;P_NAME IN VARCHAR2", "1"}, 0, {"[1] ( ~P_ID IN NUMBER~,  P_NAME IN VARCHAR2)\n"}, {}},
        {{"insight", "hint", "", "1"}, 0, {"Stored object has no parameters\n"}, {}},
        // List mode: the own schema's catalogue with the owner bound, then the entry it gives.
        {{"insight", "list", "--session", "%D/own.fixture", "BEGIN x := |"},
         0,
         {"context cicPLSQL\n", "FROM SYS.USER_OBJECTS\nWHERE :OBJECT_OWNER = :OBJECT_OWNER\n",
          "binds OBJECT_OWNER=SCOTT\n", "entries\n", " | EMP | Status: VALID"},
         {}},
        {{"insight", "list", "BEGIN |"}, 2, {"usage: twtool insight"}, {}},
        {{"insight", "nosuch", "x"}, 2, {"usage: twtool insight"}, {}},
        {{"xpath-vocab", "count"}, 0, {"count(node-set) number\n"}, {}},
        {{"xpath-vocab", "--param", "substring", "2"}, 0, {"AttributesWithAxis, NodeAxes, NumericFunctions\n"}, {}},
        {{"xpath-vocab"}, 2, {"usage: twtool xpath-vocab"}, {}},
        {{"xpath-complete", "%D/tiny.xml", "/"}, 0, {"XML node\troot\troot\n"}, "child"},
        {{"xpath-complete", "%D/tiny.xml", "/root/"}, 0, {"XML node\tchild\tchild\n", "Axis\tchild::\tchild::\n"}, "\troot\t"},
        {{"xpath-complete", "%D/missing.xml", "/"}, 1, {"twtool xpath-complete: "}, {}},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("%D"), dir);
        const std::string line = args.join(u' ').toStdString();
        QByteArray out, err;
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), args, &out, &err), c.rc) << line << '\n' << err.toStdString();
        const QString text = QString::fromUtf8(out + err);
        for (const QString& f : c.fragments)
            EXPECT_TRUE(text.contains(f)) << line << "\nwants: " << f.toStdString() << "\ngot:\n" << text.toStdString();
        if (!c.absent.isEmpty())
            EXPECT_FALSE(text.contains(c.absent)) << line << "\nholds: " << c.absent.toStdString();
    }
}
