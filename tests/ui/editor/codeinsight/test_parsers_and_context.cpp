// The specification and trigger parsers and the caret's clause context.
#include "ui/editor/codeinsight/CaretContext.h"
#include "ui/editor/codeinsight/CodeParsers.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace tw;

TEST(SpecParser, PackageSpecificationEntries)
{
    TSpecParser p;
    p.ParseSource(QStringLiteral("PACKAGE P IS X NUMBER; C CONSTANT VARCHAR2(10) := 'A'; E EXCEPTION; "
                                 "TYPE R IS RECORD (A NUMBER); TYPE C1 IS REF CURSOR; PROCEDURE Q(A NUMBER); END;"));
    EXPECT_EQ(p.DetectedObjectType(), ttPackage);
    EXPECT_EQ(p.ParsedStructList(),
              (QStringList{QStringLiteral("Variable~X~NUMBER~0~X NUMBER;~"),
                           QStringLiteral("Constant~C~VARCHAR2~0~C CONSTANT VARCHAR2(10) := 'A';~"),
                           QStringLiteral("Exception~E~~0~E EXCEPTION;~"),
                           QStringLiteral("Type~R~RECORD~0~TYPE R IS RECORD (A NUMBER);~"),
                           QStringLiteral("Type~C1~REF CURSOR~0~TYPE C1 IS REF CURSOR;~")}));

    p.ParseSource(QStringLiteral("CREATE OR REPLACE PACKAGE S.P AUTHID DEFINER AS\r\n  G DATE;\r\n  H\r\n NUMBER; END;"));
    EXPECT_EQ(p.ParsedStructList(),
              (QStringList{QStringLiteral("Variable~G~DATE~1~G DATE;~"), QStringLiteral("Variable~H~NUMBER~3~H\r\n NUMBER;~")}));
    // A parser working for a thread counts no lines.
    QThread owner;
    p.SetOwnerThread(&owner);
    p.ParseSource(QStringLiteral("PACKAGE P IS\n\n G DATE; END;"));
    EXPECT_EQ(p.ParsedStructList(), QStringList{QStringLiteral("Variable~G~DATE~0~G DATE;~")});
}

TEST(SpecParser, TypesBodiesAndOtherForms)
{
    struct Case {
        const char* text;
        TObjectType type;
        QStringList entries;
    } cases[] = {
        {"TYPE T AS OBJECT (A NUMBER(10,2), B VARCHAR2(30), MEMBER FUNCTION F(X NUMBER, Y NUMBER) RETURN NUMBER)",
         ttObjectType,
         {QStringLiteral("Variable~A~NUMBER~0~"), QStringLiteral("Variable~B~VARCHAR2~0~")}},
        {"TYPE S UNDER T (C DATE)", ttObjectType, {QStringLiteral("Variable~C~DATE~0~")}},
        {"PACKAGE BODY P IS X NUMBER; END;", ttPackageBody, {}},
        {"TYPE T AS TABLE OF NUMBER", ttObjectType, {}},
        {"PACKAGE P WRAPPED a000000", ttPackage, {}},
        {"SELECT 1 FROM dual", ttUnknown, {}},
    };
    for (const Case& c : cases) {
        TSpecParser p;
        p.ParseSource(QString::fromUtf8(c.text));
        EXPECT_EQ(p.DetectedObjectType(), c.type) << c.text;
        EXPECT_EQ(p.ParsedStructList(), c.entries) << c.text;
    }
}

TEST(TriggerParser, TablesAndAliases)
{
    TTriggerParser p;
    p.ParseSource(QStringLiteral("create or replace trigger t before insert on scott.emp referencing new as n old as o "
                                 "for each row begin null; end;"));
    TTriggerTableData d = p.ParsedTableData();
    EXPECT_TRUE(d.Valid);
    EXPECT_EQ(d.TableOwner, QStringLiteral("scott"));
    EXPECT_EQ(d.TableName, QStringLiteral("emp"));
    EXPECT_EQ(d.NewAlias, QStringLiteral("n"));
    EXPECT_EQ(d.OldAlias, QStringLiteral("o"));

    p.ParseSource(QStringLiteral("-- header\nCREATE TRIGGER T AFTER UPDATE OF SAL ON EMP BEGIN NULL; END;"));
    d = p.ParsedTableData();
    EXPECT_TRUE(d.Valid);
    EXPECT_EQ(d.TableOwner, QString());
    EXPECT_EQ(d.TableName, QStringLiteral("EMP"));
    EXPECT_EQ(d.OldAlias, QStringLiteral("OLD"));
    EXPECT_EQ(d.NewAlias, QStringLiteral("NEW"));

    p.ParseSource(QStringLiteral("CREATE TRIGGER T AFTER LOGON ON DATABASE BEGIN NULL; END;"));
    EXPECT_FALSE(p.ParsedTableData().Valid);
    p.ParseSource(QStringLiteral("CREATE TRIGGER T INSTEAD OF INSERT ON NESTED TABLE x OF v BEGIN NULL; END;"));
    EXPECT_FALSE(p.ParsedTableData().Valid);
}

TEST(CaretContext, ClauseAndFromText)
{
    struct Case {
        const char* text;
        TCICursorContextAttr ctx;
        const char* from;
    } cases[] = {
        {"SELECT a, | FROM emp e WHERE x = 1", cicAfterSelect, "emp e"},
        {"SELECT * FROM emp WHERE |", cicAfterWhere, "emp"},
        {"UPDATE emp SET |", cicAfterSet, "emp"},
        {"UPDATE emp |", cicAfterUpdate, "emp"},
        {"BEGIN x := |", cicPLSQL, ""},
        {"SELECT a FROM emp FOR UPDATE |", cicAfterFrom, "emp FOR UPDATE"},
        {"SELECT 1 FROM a; SELECT * FROM b WHERE |", cicAfterWhere, "b"},
        {"SELECT * FROM (SELECT a FROM t) v WHERE |", cicAfterWhere, "(SELECT a FROM t) v"},
        {"SELECT * FROM emp e, dept d -- c\n WHERE e.x = d.y ORDER BY |", cicOnlyColumns, "emp e, dept d"},
        {"SELECT f(a, |) FROM t WHERE 1 = 1", cicAfterSelect, "t"},
        {"INSERT INTO |", cicAfterUpdate, ""},
        {"", cicUnknown, ""},
    };
    for (const Case& c : cases) {
        auto e = TFakeEditorText::WithCaret(QString::fromUtf8(c.text));
        QString from;
        EXPECT_EQ(GetCursorContext(*e, e->Caret(), from), c.ctx) << c.text;
        EXPECT_EQ(from, QString::fromUtf8(c.from)) << c.text;
    }
}

TEST(CaretContext, QueryStartEndAndFromClauses)
{
    auto e = TFakeEditorText::WithCaret(QStringLiteral("BEGIN\n  SELECT * FROM (SELECT a FROM t) v WHERE |;\nEND;"));
    EXPECT_EQ(GetQueryStart(*e, e->Caret()), (TEditorPoint{2, 2})); // the outer SELECT, column from 0
    EXPECT_EQ(GetQueryEnd(*e, {2, 2}), (TEditorPoint{44, 2}));        // after the ";"
    auto first = TFakeEditorText::WithCaret(QStringLiteral("SELECT * FROM x WHERE |"));
    EXPECT_EQ(GetQueryStart(*first, first->Caret()), (TEditorPoint{0, 1}));
    auto forUpdate = TFakeEditorText::WithCaret(QStringLiteral("SELECT a FROM emp FOR UPDATE |"));
    EXPECT_EQ(GetQueryStart(*forUpdate, forUpdate->Caret()), (TEditorPoint{0, 1}));
    auto inList = TFakeEditorText::WithCaret(QStringLiteral("DELETE FROM x WHERE a IN (SELECT b FROM y WHERE |)"));
    EXPECT_EQ(GetQueryStart(*inList, inList->Caret()), (TEditorPoint{26, 1}));

    QString nested;
    const QString from = GetFromClauses(*e, e->Caret(), QStringLiteral("(SELECT a FROM t) v"), nested);
    EXPECT_FALSE(nested.isEmpty());
    EXPECT_TRUE(nested.startsWith(QStringLiteral("v\ta"))) << nested.toStdString();
    (void)from;
}
