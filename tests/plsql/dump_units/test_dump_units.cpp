// The text that declarations, types, names and expressions write, each node
// dumped on its own.
#include "DumpUnitsSupport.h"
#include <gtest/gtest.h>

using namespace tw;
using namespace dumpunits;

namespace {
QString one(const QStringList& l) { return l.join(QStringLiteral("|")); }
} // namespace

TEST(DumpUnits, RelationsKeepTheirOperatorWords)
{
    {
        Script s(QStringLiteral("begin if x not in (1, 2) then null; end if; end;"), lowerKeywords);
        // NOT IN stays in capitals under lower-case keywords.
        EXPECT_EQ(one(s.dumpFirst<Trelation>()), QStringLiteral("x NOT IN (1, 2)"));
    }
    {
        Script s(QStringLiteral("begin if x between 1 and 10 then null; end if; end;"), lowerKeywords);
        EXPECT_EQ(one(s.dumpFirst<Trelation>()), QStringLiteral("x between 1 and 10"));
    }
}

TEST(DumpUnits, DatatypeSizesAreCompact)
{
    Script s(QStringLiteral("declare v NUMBER(10, 2); begin null; end;"));
    EXPECT_EQ(one(s.dumpFirst<Tdatatype>()), QStringLiteral("NUMBER(10,2)"));
    Tcomponent_subtype_def* cs = findFirst<Tcomponent_subtype_def>(s.tree.root);
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->GetDataTypeString(), QStringLiteral("NUMBER(10,2)"));
}

TEST(DumpUnits, TypeDeclarations)
{
    struct Case {
        const char* decl;
        const char* text;
    } cases[] = {
        {"type rc is ref cursor;", "  TYPE rc IS REF CURSOR ;"},
        // Datatypes keep their letter case under the default profile.
        {"type t is table of number index by pls_integer;", "  TYPE t IS TABLE OF number INDEX BY pls_integer;"},
        {"type v is varray(10) of varchar2(30);", "  TYPE v IS VARRAY (10) OF varchar2(30);"},
        {"subtype s is varchar2(10);", "  SUBTYPE s IS varchar2(10);"},
    };
    for (const Case& c : cases) {
        Script s(QStringLiteral("declare %1 begin null; end;").arg(QString::fromUtf8(c.decl)));
        EXPECT_EQ(one(s.dumpFirst<Ttype_decl>()), QString::fromUtf8(c.text)) << c.decl;
    }
}

TEST(DumpUnits, UnitHeadClausesUnderLowerKeywords)
{
    Script s(QStringLiteral("CREATE OR REPLACE PACKAGE p AUTHID CURRENT_USER IS PRAGMA SERIALLY_REUSABLE; END p;"),
             lowerKeywords);
    EXPECT_EQ(one(s.dumpFirst<Tauth_opt>()), QStringLiteral("  authid current_user"));
    // The grammar makes the pragma an ordinary one, alone on its line.
    EXPECT_EQ(one(s.dumpFirst<Tpragma>()), QStringLiteral("  pragma SERIALLY_REUSABLE;"));
}

TEST(DumpUnits, PragmasWithAndWithoutArguments)
{
    Script s(QStringLiteral("declare e exception; pragma exception_init(e, -20001); begin null; end;"));
    const QStringList lines = s.dumpFirst<Tpragma>();
    ASSERT_FALSE(lines.isEmpty());
    // A sign is an operator with its blanks.
    EXPECT_TRUE(lines.contains(QStringLiteral("  PRAGMA exception_init(e, - 20001);"))) << one(lines).toStdString();
}

TEST(DumpUnits, AndOrStyles)
{
    const QString script = QStringLiteral("begin if a = 1 or b = 2 and c = 3 then null; end if; end;");
    struct Case {
        int style;
        int margin;
        const char* text;
    } cases[] = {
        {0, 90, "a = 1 OR b = 2 AND c = 3"},
        {1, 90, "a = 1|OR b = 2|AND c = 3"},
        {2, 90, "a = 1 OR b = 2 AND c = 3"},  // no overflow flag outside an assignment
        {3, 90, "a = 1|OR b = 2 AND c = 3"},  // OR always, AND only when the line is full
        {0, 20, "a = 1 OR b = 2|AND c = 3"},  // wrapped: at most 14 columns left
    };
    for (const Case& c : cases) {
        Script s(script, [&](TOptionRec& o) {
            o.AndOrStyle = c.style;
            o.RightMargin = c.margin;
        });
        EXPECT_EQ(one(s.dumpFirst<Texpression>()), QString::fromUtf8(c.text)) << "style " << c.style;
    }
}

TEST(DumpUnits, ConcatenationStyles)
{
    const QString script = QStringLiteral("begin x := aaaa || bbbb || cccc; end;");
    struct Case {
        TWrapStyle style;
        int margin;
        int lines;
    } cases[] = {
        {wsWrapped, 90, 1},
        {wsStacked, 90, 3},
        {wsStackedOnLineOverflow, 90, 1},
        {wsStackedOnLineOverflow, 10, 3},
    };
    for (const Case& c : cases) {
        Script s(script, [&](TOptionRec& o) {
            o.ConcatStyle = c.style;
            o.RightMargin = c.margin;
        });
        const QStringList lines = s.dumpFirst<Texpression>();
        EXPECT_EQ(lines.size(), c.lines) << "style " << int(c.style) << ": " << one(lines).toStdString();
        EXPECT_EQ(lines.join(QString()).count(QStringLiteral("||")), 2);
    }
}

TEST(DumpUnits, NamesAndCalls)
{
    Script s(QStringLiteral("begin dbms_output.put_line(t.count || t.my_field); end;"),
             [](TOptionRec& o) { o.ConcatStyle = wsWrapped; });
    EXPECT_EQ(one(s.dumpFirst<Tvalue_s>()), QStringLiteral("t.COUNT || t.my_field"));
}

TEST(DumpUnits, GroupingParenthesesKeepTheBlankBeforeThem)
{
    Script s(QStringLiteral("begin x := f(1, (a + b)); end;"));
    // The argument list's parenthesis follows the name; the grouping one keeps the blank after the comma.
    EXPECT_EQ(one(s.dumpFirst<Tassignment_statement>()), QStringLiteral("x := f(1, (a + b));"));
}
