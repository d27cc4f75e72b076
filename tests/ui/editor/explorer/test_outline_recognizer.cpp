// The outline the recognizer makes of unit heads, declarations and statements.
#include "ExplorerTestSupport.h"

#include <gtest/gtest.h>

using namespace tw;
using tw::test::Outlined;

TEST(OutlineRecognizer, PackageHeadWithModifierOwnerAndAuthid)
{
    Outlined o(QStringLiteral("CREATE OR REPLACE EDITIONABLE PACKAGE scott.p AUTHID CURRENT_USER IS\n"
                              "  x NUMBER;\n"
                              "END p;\n"));
    TOutlineViewNode* p = o.Root()->FirstChild();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Text(), QStringLiteral("p [Editionable]"));
    EXPECT_EQ(p->Data()->ObjectOwner, QStringLiteral("scott"));
    EXPECT_EQ(p->Data()->ObjectType, ttPackage);
    EXPECT_EQ(Outlined::ChildTexts(p), (QStringList{QStringLiteral("AUTHID CURRENT_USER"), QStringLiteral("x number")}));
    EXPECT_EQ(p->Child(0)->Data()->StructureType, stCurrentUser);
    // The end is the reader position after "END p;".
    EXPECT_EQ(p->Data()->LinesTo, 2);
    EXPECT_EQ(p->Data()->ToPos, 7);
    EXPECT_FALSE(p->Data()->Invalid());
}

TEST(OutlineRecognizer, TopLevelStatements)
{
    struct Case {
        const char* text;
        const char* node;
        TExplorerStructureType kind;
    } cases[] = {
        {"SELECT * FROM dual;", "SELECT query", stQuery},
        {"WITH q AS (SELECT 1 FROM dual) SELECT * FROM q;", "QUERY query", stQuery},
        {"GRANT SELECT ON t TO u;", "SQL statement (GRANT)", stQuery},
        {"CREATE TABLE t (a NUMBER);", "SQL statement (CREATE TABLE)", stQuery},
        {"PROMPT hello there", "SQL*Plus statement (PROMPT)", stStructure},
    };
    for (const Case& c : cases) {
        Outlined o(QString::fromUtf8(c.text));
        ASSERT_EQ(o.Root()->Count(), 1) << c.text;
        EXPECT_EQ(o.Root()->FirstChild()->Text(), QString::fromUtf8(c.node)) << c.text;
        EXPECT_EQ(o.Root()->FirstChild()->Data()->StructureType, c.kind) << c.text;
    }
    Outlined prompt(QStringLiteral("PROMPT hello\nGRANT SELECT ON t TO u;"));
    const TExplorerNodeData* d = prompt.Root()->FirstChild()->Data();
    EXPECT_EQ(d->LinesTo, 0);
    EXPECT_EQ(d->ToPos, 12); // the end of "hello"
    EXPECT_EQ(Outlined::ChildTexts(prompt.Root()).size(), 2);
}

TEST(OutlineRecognizer, EmptyTextGivesOnlyTheRoot)
{
    Outlined o{QString()};
    ASSERT_EQ(o.Model->View().TopCount(), 1);
    EXPECT_EQ(o.Root()->Count(), 0);
    EXPECT_EQ(o.Root()->Data()->StructureType, stRoot);
}

TEST(OutlineRecognizer, WrappedBodySpansToTheEnd)
{
    Outlined o(QStringLiteral("CREATE OR REPLACE PACKAGE BODY p WRAPPED\na000000\nabcd\nPROCEDURE x IS\n"));
    TOutlineViewNode* p = o.Root()->FirstChild();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Data()->Wrapped);
    EXPECT_EQ(p->Count(), 0);
    EXPECT_EQ(p->Data()->LinesTo, 4);
    EXPECT_EQ(o.Root()->Count(), 1);
}

TEST(OutlineRecognizer, SpecificationParameters)
{
    Outlined o(QStringLiteral("CREATE PACKAGE k IS\n"
                              "  PROCEDURE x(a IN OUT NOCOPY NUMBER, b VARCHAR2 := 'x,y');\n"
                              "  PROCEDURE y(r emp%ROWTYPE, s OUT emp.sal%TYPE);\n"
                              "  FUNCTION f RETURN VARCHAR2;\n"
                              "END k;\n"));
    TOutlineViewNode* x = o.Find(QStringLiteral("x"));
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->Data()->SpecDeclaration);
    EXPECT_FALSE(x->Data()->Invalid());
    ASSERT_EQ(x->Count(), 2);
    EXPECT_EQ(x->Child(0)->Text(), QStringLiteral("a in out number"));
    EXPECT_EQ(x->Child(0)->Data()->ObjectType, ttParNumberInOut);
    EXPECT_EQ(x->Child(1)->Text(), QStringLiteral("b in varchar2"));
    EXPECT_EQ(x->Child(1)->Data()->ObjectType, ttParVarchar2In);
    TOutlineViewNode* y = o.Find(QStringLiteral("y"));
    ASSERT_TRUE(y);
    ASSERT_EQ(y->Count(), 2);
    EXPECT_EQ(y->Child(0)->Text(), QStringLiteral("r in emp%rowtype"));
    EXPECT_EQ(y->Child(0)->Data()->ObjectType, ttParPLSTableIn);
    EXPECT_EQ(y->Child(1)->Text(), QStringLiteral("s out emp.sal%type"));
    TOutlineViewNode* f = o.Find(QStringLiteral("f"));
    ASSERT_TRUE(f);
    EXPECT_EQ(Outlined::ChildTexts(f), QStringList{QStringLiteral("RETURNS varchar2")});
    EXPECT_FALSE(f->Data()->Invalid());
}

TEST(OutlineRecognizer, BodiesDeclarationsAndInvalidMarks)
{
    Outlined o(QStringLiteral("CREATE OR REPLACE PACKAGE BODY pk IS\n"
                              "  g_count PLS_INTEGER := 0;\n"
                              "  c_name CONSTANT VARCHAR2(30) := 'a;b';\n"
                              "  TYPE t_rec IS RECORD (a NUMBER, b DATE);\n"
                              "  CURSOR cur(p_id NUMBER) IS SELECT * FROM emp WHERE id = p_id;\n"
                              "  PROCEDURE a(p t_rec) IS\n"
                              "    l t(1, (2));\n"
                              "  BEGIN\n"
                              "    IF p.a > 0 THEN\n"
                              "      FOR r IN (SELECT 1 FROM dual) LOOP NULL; END LOOP;\n"
                              "    END IF;\n"
                              "  END a;\n"
                              "  FUNCTION b RETURN NUMBER IS\n"
                              "  BEGIN\n"
                              "  END b;\n"
                              "END pk;\n"));
    TOutlineViewNode* pk = o.Root()->FirstChild();
    ASSERT_TRUE(pk);
    EXPECT_EQ(Outlined::ChildTexts(pk),
              (QStringList{QStringLiteral("g_count number"), QStringLiteral("c_name varchar2"),
                           QStringLiteral("t_rec record"), QStringLiteral("cur cursor"), QStringLiteral("a"),
                           QStringLiteral("b")}));
    EXPECT_EQ(o.Find(QStringLiteral("c_name varchar2"))->Data()->StructureType, stConstant);
    TOutlineViewNode* rec = o.Find(QStringLiteral("t_rec record"));
    EXPECT_EQ(rec->Data()->ObjectType, ttParPLSRecordOut);
    EXPECT_EQ(Outlined::ChildTexts(rec), (QStringList{QStringLiteral("a number"), QStringLiteral("b date")}));
    TOutlineViewNode* a = o.Find(QStringLiteral("a"));
    EXPECT_FALSE(a->Data()->Invalid());
    EXPECT_EQ(a->Data()->LinesTo, 11);
    // The parameter's record type was declared above it.
    EXPECT_EQ(a->Child(0)->Data()->ObjectType, ttParPLSRecordOut);
    EXPECT_EQ(Outlined::ChildTexts(a).last(), QStringLiteral("Code Section"));
    EXPECT_EQ(a->Child(1)->Text(), QStringLiteral("l t"));
    EXPECT_EQ(a->Child(1)->Data()->LinesTo, 6);
    // An empty body is faulty.
    EXPECT_TRUE(o.Find(QStringLiteral("b"))->Data()->Invalid());
    EXPECT_EQ(pk->Data()->LinesTo, 15);
    EXPECT_TRUE(o.Model->HasInvalidStructures);
}

TEST(OutlineRecognizer, MissingEndAndConditionalCompilation)
{
    Outlined noEnd(QStringLiteral("CREATE PROCEDURE x IS\nBEGIN\n  NULL;\n"));
    TOutlineViewNode* x = noEnd.Find(QStringLiteral("x"));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->Data()->LinesTo, -1);
    EXPECT_TRUE(x->Data()->Invalid());

    Outlined cc(QStringLiteral("CREATE PACKAGE k IS\n"
                               "  $IF dbms_db_version.ver_le_10 $THEN\n"
                               "  a NUMBER;\n"
                               "  $ELSIF dbms_db_version.ver_le_11 $THEN\n"
                               "  b NUMBER;\n"
                               "  $ELSE\n"
                               "  c NUMBER;\n"
                               "  $END\n"
                               "  $ERROR 'no' $END\n"
                               "  d NUMBER;\n"
                               "END k;\n"));
    EXPECT_EQ(Outlined::ChildTexts(cc.Root()->FirstChild()),
              (QStringList{QStringLiteral("a number"), QStringLiteral("d number")}));
    EXPECT_FALSE(cc.Root()->FirstChild()->Data()->Invalid());
}

TEST(OutlineRecognizer, ObjectTypeAttributesAndModifiers)
{
    Outlined o(QStringLiteral("CREATE OR REPLACE TYPE pt AS OBJECT (\n"
                              "  x NUMBER(10,2),\n"
                              "  y VARCHAR2(30),\n"
                              "  MEMBER FUNCTION len RETURN NUMBER\n"
                              ") NOT FINAL;\n"
                              "/\n"
                              "GRANT EXECUTE ON pt TO u;\n"));
    TOutlineViewNode* t = o.Root()->FirstChild();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(), QStringLiteral("pt [Not Final]"));
    EXPECT_EQ(t->Data()->ObjectType, ttObjectType);
    EXPECT_EQ(Outlined::ChildTexts(t),
              (QStringList{QStringLiteral("x number"), QStringLiteral("y varchar2"), QStringLiteral("len")}));
    EXPECT_EQ(t->Data()->LinesTo, 4);
    EXPECT_EQ(o.Root()->Child(o.Root()->Count() - 1)->Text(), QStringLiteral("SQL statement (GRANT)"));
}

TEST(OutlineRecognizer, OverloadsAndSortModes)
{
    const QString text = QStringLiteral("CREATE PACKAGE BODY k IS\n"
                                        "  PROCEDURE p(a NUMBER);\n"
                                        "  FUNCTION zf RETURN NUMBER IS BEGIN RETURN 1; END;\n"
                                        "  PROCEDURE p(a NUMBER) IS BEGIN NULL; END;\n"
                                        "  PROCEDURE p(b DATE) IS BEGIN NULL; END;\n"
                                        "  PROCEDURE p(c VARCHAR2) IS BEGIN NULL; END;\n"
                                        "  v NUMBER;\n"
                                        "END k;\n");
    Outlined o(text);
    TOutlineViewNode* k = o.Root()->FirstChild();
    QStringList overloads;
    QList<int> numbers;
    for (int i = 0; i < k->Count(); ++i)
        if (k->Child(i)->Data()->ObjectName == QLatin1String("p") && !k->Child(i)->Data()->ForwardDeclaration) {
            overloads << k->Child(i)->Text();
            numbers << k->Child(i)->Data()->SubroutineOverload;
        }
    EXPECT_EQ(overloads, (QStringList{QStringLiteral("P - (1)").toLower(), QStringLiteral("p - (2)"),
                                      QStringLiteral("p - (3)")}));
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
    EXPECT_EQ(k->Child(0)->Text(), QStringLiteral("p")); // the forward declaration is not counted

    // Sort 3: kind and then P or F as texts: the variable ("5"), the function ("7F"), the procedures ("7P").
    Outlined byType(text, 3);
    const QStringList kinds = Outlined::ChildTexts(byType.Root()->FirstChild());
    ASSERT_EQ(kinds.size(), 6);
    EXPECT_EQ(kinds[0], QStringLiteral("v number"));
    EXPECT_EQ(kinds[1], QStringLiteral("zf"));
    // Sort 2: parameters first, in source order; then the rest by name.
    Outlined byName(QStringLiteral("CREATE PROCEDURE q(zz NUMBER, aa NUMBER) IS\n  m NUMBER;\n  b NUMBER;\nBEGIN NULL; END;\n"), 2);
    EXPECT_EQ(Outlined::ChildTexts(byName.Find(QStringLiteral("q"))),
              (QStringList{QStringLiteral("zz in number"), QStringLiteral("aa in number"), QStringLiteral("b number"),
                           QStringLiteral("Code Section"), QStringLiteral("m number")}));
}

TEST(OutlineRecognizer, SortByTypeComparesKindsAsText)
{
    // A kind-10 node (stOtherPrefs) is never made by the recognizer; compare
    // the keys the way the sort does: "10" before "2".
    Outlined o(QStringLiteral("CREATE PROCEDURE q(a NUMBER) AUTHID CURRENT_USER IS\n  TYPE t IS TABLE OF NUMBER;\nBEGIN NULL; END;\n"), 3);
    const QStringList texts = Outlined::ChildTexts(o.Find(QStringLiteral("q")));
    // stParameter (1) < stCurrentUser (9) < stType (2) as texts "1" < "13" < "2" ... "9"
    EXPECT_EQ(texts.first(), QStringLiteral("a in number"));
    EXPECT_LT(texts.indexOf(QStringLiteral("Code Section")), texts.indexOf(QStringLiteral("t table")));
}
