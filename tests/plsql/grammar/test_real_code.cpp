// Statements of real code that Oracle compiles: each parses without an error entry, in
// both parse modes, and its tree formats back with every token kept. Forgiving a keyword
// as a name never costs a token: either the error stays or the text keeps them all.
#include "ParseHelpers.h"

#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/WalkRunner.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

using grammartest::parse;

namespace {

struct Construct {
    const char* name;
    const char* script;
};

const Construct kConstructs[] = {
    // SELF as the first parameter of object type methods, with every mode, alone or first.
    {"ConstructorSelfInOutNocopy",
     "CREATE OR REPLACE TYPE t AS OBJECT (a NUMBER, CONSTRUCTOR FUNCTION t(SELF IN OUT NOCOPY t) RETURN SELF AS "
     "RESULT);"},
    {"ConstructorSelfInOutAlone",
     "CREATE OR REPLACE TYPE t AS OBJECT (a NUMBER, CONSTRUCTOR FUNCTION t(SELF IN OUT t) RETURN SELF AS RESULT);"},
    {"ConstructorSelfNocopyFirst",
     "CREATE OR REPLACE TYPE t AS OBJECT (a NUMBER, CONSTRUCTOR FUNCTION t(SELF IN OUT NOCOPY t, a NUMBER) "
     "RETURN SELF AS RESULT);"},
    {"ConstructorSelfInOutFirst",
     "CREATE OR REPLACE TYPE t AS OBJECT (a NUMBER, CONSTRUCTOR FUNCTION t(SELF IN OUT t, a NUMBER) RETURN SELF "
     "AS RESULT);"},
    {"MemberProcedureSelfNocopyInSpec",
     "CREATE OR REPLACE TYPE t AS OBJECT (a NUMBER, MEMBER PROCEDURE p(SELF IN OUT NOCOPY t, x NUMBER), "
     "MEMBER FUNCTION f(SELF IN t) RETURN NUMBER, MEMBER PROCEDURE q(SELF IN OUT t));"},
    {"MemberProcedureSelfNocopyInBody",
     "CREATE OR REPLACE TYPE BODY t AS\n"
     "  CONSTRUCTOR FUNCTION t(SELF IN OUT NOCOPY t) RETURN SELF AS RESULT IS BEGIN RETURN; END;\n"
     "  MEMBER PROCEDURE p(SELF IN OUT NOCOPY t, x NUMBER) IS BEGIN a := x; END;\n"
     "  MEMBER FUNCTION f(SELF IN t) RETURN NUMBER IS BEGIN RETURN a; END;\n"
     "END;"},
    // Calls and types.
    {"TreatResultMethodCall", "BEGIN TREAT(x AS t).m(); TREAT(x AS t).m; TREAT(y AS REF t).a.m(1, 2); END;"},
    {"CastToNumberStar", "SELECT CAST(1 AS NUMBER(*,1)), CAST(2 AS NUMBER(*)) FROM dual;"},
    {"NumberStarDeclaration", "DECLARE v NUMBER(*, 2); w NUMBER(*); BEGIN NULL; END;"},
    // SQL/JSON.
    {"JsonQueryReturning", "SELECT JSON_QUERY(a, '$' RETURNING CLOB) FROM t;"},
    {"JsonValueClauses",
     "SELECT JSON_VALUE(doc, '$.a' RETURNING NUMBER NULL ON ERROR), JSON_VALUE(doc, '$.b' DEFAULT 0 ON EMPTY "
     "ERROR ON ERROR), JSON_VALUE(doc, '$.c' RETURNING VARCHAR2(10) ERROR ON ERROR) FROM t;"},
    {"JsonQueryWrapper",
     "SELECT JSON_QUERY(doc, '$.a' WITH CONDITIONAL ARRAY WRAPPER EMPTY ARRAY ON EMPTY), JSON_QUERY(doc, '$' "
     "RETURNING VARCHAR2(4000) PRETTY WITHOUT WRAPPER) FROM t;"},
    {"JsonExistsInWhere", "SELECT a FROM t WHERE JSON_EXISTS(doc, '$.a' FALSE ON ERROR);"},
    {"JsonObjectPairs",
     "SELECT JSON_OBJECT('a' VALUE x, KEY 'b' VALUE y ABSENT ON NULL RETURNING CLOB), JSON_OBJECT(KEY 'c' "
     "VALUE z FORMAT JSON) FROM t;"},
    {"JsonArrayAndAggregate",
     "SELECT JSON_ARRAY(a, b, c NULL ON NULL RETURNING VARCHAR2(100)), JSON_ARRAYAGG(a RETURNING CLOB), "
     "JSON_OBJECTAGG(KEY k VALUE v) FROM t;"},
    {"JsonTableNestedPath",
     "SELECT jt.* FROM t, JSON_TABLE(t.doc, '$.items[*]' ERROR ON ERROR COLUMNS (n FOR ORDINALITY, id NUMBER "
     "PATH '$.id', name VARCHAR2(100) PATH '$.name' NULL ON ERROR, flag VARCHAR2(5) EXISTS PATH '$.f', raw "
     "VARCHAR2(4000) FORMAT JSON PATH '$.r', NESTED PATH '$.tags[*]' COLUMNS (tag VARCHAR2(20) PATH '$'))) jt;"},
    // A trigger whose body is a CALL, with and without the semicolon, and a statement after it.
    {"TriggerCallBody",
     "CREATE OR REPLACE TRIGGER t1 BEFORE DELETE ON tab FOR EACH ROW\nCALL before_delete(:OLD.id, :OLD.ename)\n/\n"
     "CREATE OR REPLACE TRIGGER t2 BEFORE INSERT ON tab FOR EACH ROW WHEN (new.id > 0)\nCALL app.log_it(:new.id);\n/\n"
     "SELECT 1 FROM dual;"},
    // The script's last statement without its terminator.
    {"LastQueryWithoutTerminator", "SELECT 1 FROM dual;\nSELECT 2 FROM dual"},
    {"LastBlockWithoutTerminator", "BEGIN NULL; END;\n/\nBEGIN NULL; END"},
    {"LastProcedureWithoutTerminator", "CREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END p"},
};

class RealCode : public testing::TestWithParam<Construct> {};

} // namespace

TEST_P(RealCode, ParsesAndKeepsItsTokens)
{
    const QString source = QString::fromUtf8(GetParam().script);
    for (bool syntaxOnly : {false, true}) {
        const auto o = parse(source, syntaxOnly);
        EXPECT_EQ(o.result, 0) << (syntaxOnly ? "syntax only" : "tree");
        EXPECT_EQ(o.nerrs, 0);
        ASSERT_TRUE(o.errors.isEmpty()) << o.errors[0].actual.toStdString() << " expecting "
                                        << o.errors[0].expecting.toStdString();
        EXPECT_TRUE(o.forgiven.isEmpty()) << o.forgiven[0].actual.toStdString();
    }
    auto run = tw::RunWalk(source, tw::TWalkOptions());
    ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
    const tw::TRoundTripResult rt = tw::CompareRoundTrip(source, run->FormattedText());
    EXPECT_TRUE(rt.equal) << rt.Describe().toStdString() << "\n" << run->FormattedText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grammar, RealCode, testing::ValuesIn(kConstructs),
                         [](const testing::TestParamInfo<Construct>& i) { return std::string(i.param.name); });

// A keyword after a complete declaration, parameter, field or attribute is no name of it:
// the keyword may not replace the token before it.
TEST(Forgiving, NeverDropsAToken)
{
    const char* scripts[] = {
        "DECLARE v NUMBER pivot; BEGIN NULL; END;",
        "DECLARE v NUMBER within; BEGIN NULL; END;",
        "CREATE PROCEDURE p(a NUMBER pivot) IS BEGIN NULL; END;",
        "CREATE PROCEDURE p(a IN NUMBER within, b NUMBER) IS BEGIN NULL; END;",
        "DECLARE TYPE r IS RECORD (a NUMBER pivot); BEGIN NULL; END;",
        "CREATE TYPE t AS OBJECT (a NUMBER pivot);",
        "DECLARE v VARCHAR2(10) CHARACTER SET any_cs pivot; BEGIN NULL; END;",
        "DECLARE v VARCHAR2(10) CHARACTER SET pivot within; BEGIN NULL; END;",
        "BEGIN x := 1 + pivot within; END;",
    };
    for (const char* s : scripts) {
        const QString source = QString::fromUtf8(s);
        const auto o = parse(source);
        if (o.nerrs > 0)
            continue;   // the error is reported: nothing was lost silently
        auto run = tw::RunWalk(source, tw::TWalkOptions());
        ASSERT_TRUE(run->Ok()) << s << ": " << run->Error.toStdString();
        const tw::TRoundTripResult rt = tw::CompareRoundTrip(source, run->FormattedText());
        EXPECT_TRUE(rt.equal) << s << ": " << rt.Describe().toStdString() << "\n"
                              << run->FormattedText().toStdString();
    }
    // The keyword alone where the name stands is still forgiven.
    for (const char* s : {"BEGIN FOR pivot IN 1 .. 2 LOOP NULL; END LOOP; END;",
                          "CREATE PROCEDURE p(within NUMBER) IS BEGIN NULL; END;"}) {
        const auto o = parse(QString::fromUtf8(s));
        EXPECT_EQ(o.nerrs, 0) << s;
        EXPECT_EQ(o.forgiven.size(), 1) << s;
    }
}

// Over the shared corpus: every script that parses only because a keyword was forgiven as a
// name formats back with all of its tokens, so no forgiving path loses one unnoticed.
TEST(Forgiving, CorpusScriptsWithForgivenNamesKeepTheirTokens)
{
    const QString root = twtest::corpusDir();
    if (!QFileInfo(root).isDir())
        GTEST_SKIP() << "no corpus at " << root.toStdString();
    static const QStringList ext = {"sql", "pks", "pkb", "pkg", "pck", "pls", "plb", "prc", "fnc", "fun",
                                    "trg", "typ", "tps", "tpb", "tab", "vw",  "spc", "bdy", "ddl"};
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    grammartest::Parse p;
    int compared = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        if (!ext.contains(QFileInfo(file).suffix().toLower()))
            continue;
        const QString source = twtest::readText(file);
        const auto o = p.run(source, true);
        if (o.result != 0 || o.nerrs != 0 || o.forgiven.isEmpty())
            continue;
        auto run = tw::RunWalk(source, tw::TWalkOptions());
        if (!run->Ok())
            continue;   // a dump still missing is the dumps' to mend, and other tests name it
        const tw::TRoundTripResult rt = tw::CompareRoundTrip(source, run->FormattedText());
        EXPECT_TRUE(rt.equal) << QDir(root).relativeFilePath(file).toStdString() << ": "
                              << rt.Describe().toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 0);
    std::printf("scripts with forgiven names compared: %d\n", compared);
}
