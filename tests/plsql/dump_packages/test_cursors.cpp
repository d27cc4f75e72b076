// Cursor declarations and the cursor statements: statistics, findings, the
// cursor states they report and dynamic SQL of OPEN FOR.
#include "PackagesTestSupport.h"
#include "plsql/walk/Registrations.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;
using namespace pkgtest;

namespace {

const char* const kExplicitCursor = "{3BCE72E5-56C4-4361-AE14-B6F1085F0A6A}";
const char* const kDynamicSql = "{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}";
const char* const kOpenOfOpen = "{0E6B75F2-0595-4B37-9145-E6C7F250641D}";
const char* const kStateUnknown = "{7EE50594-A573-4E16-BB50-16E3B4EAF82D}";
const char* const kUseOfClosed = "{DC5AF29C-CB03-4326-ABEA-2F352B88098B}";

QString WithCursor(const QString& statements)
{
    return QStringLiteral("DECLARE\n  CURSOR c IS SELECT 1 FROM dual;\n  v NUMBER;\nBEGIN\n") + statements
        + QStringLiteral("END;\n");
}

} // namespace

TEST(CursorDeclarations, CountedReportedAndNamed)
{
    auto r = Dump(WithCursor(QStringLiteral("  NULL;\n")));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->stats(wcDeclarations, 5).size(), 1);
    EXPECT_EQ(r->stats(wcCursor, 9).size(), 1);
    const auto found = r->alerts(kExplicitCursor);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Token, QStringLiteral("CURSOR c"));
    EXPECT_TRUE(r->xml().contains(QStringLiteral("cursor_name=\"C\""))) << r->xml().toStdString();
}

TEST(CursorDeclarations, IsOnTheHeaderLineOrItsOwn)
{
    const QString source = WithCursor(QStringLiteral("  NULL;\n"));
    auto same = Dump(source, {[](TOptionRec& o) { o.IS_SameLine = true; }});
    ASSERT_TRUE(same->walk->Ok()) << same->error().toStdString();
    const QStringList a = same->lines();
    const qsizetype header = a.indexOf(QStringLiteral("  CURSOR c IS"));
    ASSERT_GE(header, 0) << same->text().toStdString();
    EXPECT_TRUE(a[header + 1].startsWith(QStringLiteral("    SELECT"))) << same->text().toStdString();

    auto own = Dump(source, {[](TOptionRec& o) { o.IS_SameLine = false; }});
    const QStringList b = own->lines();
    const qsizetype h2 = b.indexOf(QStringLiteral("  CURSOR c"));
    ASSERT_GE(h2, 0) << own->text().toStdString();
    EXPECT_EQ(b[h2 + 1], QStringLiteral("  IS"));
    EXPECT_TRUE(b[h2 + 2].startsWith(QStringLiteral("    SELECT"))) << own->text().toStdString();
}

TEST(CursorStatements, DynamicSqlOnlyForStatementTexts)
{
    struct Case {
        const char* statement;
        int expected;
    } cases[] = {
        {"OPEN rc FOR SELECT * FROM t;", 0},
        {"OPEN rc FOR l_sql;", 1},
        {"OPEN rc FOR 'SELECT 1 FROM dual';", 1},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("DECLARE\n  rc SYS_REFCURSOR;\nBEGIN\n  ") + QLatin1String(c.statement)
                      + QStringLiteral("\n  CLOSE rc;\nEND;\n"));
        ASSERT_TRUE(r->walk->Ok()) << c.statement << ": " << r->error().toStdString();
        const auto found = r->alerts(kDynamicSql);
        ASSERT_EQ(int(found.size()), c.expected) << c.statement << "\n" << r->text().toStdString();
        if (c.expected)
            EXPECT_EQ(found[0]->Token, QString::fromLatin1(c.statement).chopped(1)) << found[0]->Token.toStdString();
        EXPECT_EQ(r->stats(wcCursor, 3), QStringList{QStringLiteral("OPEN FOR")});
    }
}

TEST(CursorStatements, CursorStateFindings)
{
    struct Case {
        const char* statements;
        const char* guid;
        QStringList at;  // the statements the findings stand on, in order
    } cases[] = {
        {"  OPEN c;\n  OPEN c;\n  CLOSE c;\n", kOpenOfOpen, {"OPEN c;#2"}},
        {"  CLOSE c;\n", kUseOfClosed, {"CLOSE c;"}},
        {"  OPEN c;\n  CLOSE c;\n  FETCH c INTO v;\n", kUseOfClosed, {"FETCH c"}},
        {"  IF v > 0 THEN\n    OPEN c;\n  END IF;\n  FETCH c INTO v;\n  CLOSE c;\n", kStateUnknown,
         {"FETCH c", "CLOSE c;"}},
    };
    for (const Case& c : cases) {
        auto r = Dump(WithCursor(QString::fromLatin1(c.statements)));
        ASSERT_TRUE(r->walk->Ok()) << c.statements << r->error().toStdString();
        const QStringList lines = r->rawLines();
        QList<int> expected;
        for (const QString& at : c.at) {
            const QString text = at.section(u'#', 0, 0);
            int nth = at.contains(u'#') ? at.section(u'#', 1).toInt() : 1;
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].trimmed() == text && --nth == 0)
                    expected << i + 1;
        }
        QList<int> got;
        for (TRecordedAlert* a : r->alerts(c.guid)) {
            got << a->LineNo;
            EXPECT_EQ(a->Token.toUpper(), QStringLiteral("C"));
        }
        EXPECT_EQ(got, expected) << c.statements << "\n" << r->text().toStdString();
    }
    // Opened, fetched and closed once: nothing to report.
    auto clean = Dump(WithCursor(QStringLiteral("  OPEN c;\n  FETCH c INTO v;\n  CLOSE c;\n")));
    for (const char* g : {kOpenOfOpen, kStateUnknown, kUseOfClosed})
        EXPECT_EQ(clean->findings(g), 0) << g;
}

TEST(CursorStatements, OpenCloseStatisticsAndFlowchartBoxes)
{
    Walk how;
    how.flowchart = true;
    auto r = Dump(QStringLiteral("BEGIN\n  OPEN c(10);\n  OPEN pkg.c;\n  CLOSE c;\n  CLOSE c;\nEND;\n"), how);
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->stats(wcCursor, 2).size(), 2);
    EXPECT_EQ(r->stats(wcCursor, 6).size(), 2);
    QStringList texts;
    for (TRecordedStat* s : r->doubles.Statistics.Entries(wcCursor, 2))
        texts << s->F_descr;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("OPEN c"), QStringLiteral("OPEN c")}));
    const QString log = r->flow->Log.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("OPEN pkg.c;"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("CLOSE c;"))) << log.toStdString();
    EXPECT_TRUE(r->xml().contains(QStringLiteral("<cursor"))) << r->xml().toStdString();
}

TEST(CursorStatements, OpenForOperandWrapsAtTheMargin)
{
    auto r = Dump(QStringLiteral("BEGIN\n  OPEN rc FOR l_sql;\n  OPEN rc FOR l_a_rather_long_statement_text_variable || "
                                 "l_another_rather_long_part;\nEND;\n"),
                  {[](TOptionRec& o) { o.RightMargin = 60; }});
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    const QStringList lines = r->lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("  OPEN rc FOR l_sql;"))) << r->text().toStdString();
    const qsizetype wrapped = lines.indexOf(QStringLiteral("  OPEN rc FOR"));
    ASSERT_GE(wrapped, 0) << r->text().toStdString();
    EXPECT_TRUE(lines[wrapped + 1].startsWith(QStringLiteral("    l_a_rather"))) << r->text().toStdString();
}

TEST(CursorNames, TemplateCheckedByTheirFlags)
{
    const char* const kNaming = "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}";
    struct Case {
        const char* source;
        bool cursorFlag;
        bool identifierFlag;
        int expected;
    } cases[] = {
        // The declaration follows the cursor-name flag, OPEN and FETCH the identifier flag.
        {"DECLARE\n  CURSOR c IS SELECT 1 FROM dual;\nBEGIN\n  NULL;\nEND;\n", true, false, 1},
        {"DECLARE\n  CURSOR c IS SELECT 1 FROM dual;\nBEGIN\n  NULL;\nEND;\n", false, true, 0},
        {"DECLARE\n  CURSOR emp_cur IS SELECT 1 FROM dual;\nBEGIN\n  NULL;\nEND;\n", true, false, 0},
        {"BEGIN\n  OPEN c;\nEND;\n", false, true, 1},
        {"BEGIN\n  OPEN c;\nEND;\n", true, false, 0},
        {"BEGIN\n  FETCH c INTO v;\nEND;\n", false, true, 1},
        {"BEGIN\n  FETCH emp_cur INTO v;\nEND;\n", false, true, 0},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.source), {[&c](TOptionRec& o) {
                          o.NT_CursorName_Flag = c.cursorFlag;
                          o.NT_Identifier_Flag = c.identifierFlag;
                          o.NT_Cursorname = QStringLiteral("^([a-zA-Z0-9])*_cur$");
                      }});
        ASSERT_TRUE(r->walk->Ok()) << c.source << r->error().toStdString();
        int found = 0;
        for (TRecordedAlert* a : r->alerts(kNaming))
            found += a->Token.contains(QStringLiteral("Cursor Name")) ? 1 : 0;
        EXPECT_EQ(found, c.expected) << c.source << " cursor flag " << c.cursorFlag;
        if (c.expected)
            EXPECT_TRUE(r->xml().contains(QStringLiteral("name_tpl_violation=\"yes\""))) << r->xml().toStdString();
    }
}

TEST(CursorDeclarations, ParametersAreNamesOfTheCursorOnly)
{
    const char* const kDuplicate = "{41C7A979-36AD-463D-BD20-57DE0D66FE05}";
    const char* const kOutsideVariableInCursor = "{88167B1B-12E2-49C5-9D86-9D5AA093833A}";
    auto r = Dump(QStringLiteral("DECLARE\n  v_outer NUMBER;\n"
                                 "  CURSOR c1 (p_id NUMBER) IS SELECT 1 FROM dual WHERE x = p_id AND y = v_outer;\n"
                                 "  CURSOR c2 (p_id NUMBER) IS SELECT 1 FROM dual WHERE x = p_id;\n"
                                 "BEGIN\n  OPEN c1(1);\n  CLOSE c1;\nEND;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    // Two cursors may share a parameter name; a parameter is no outside variable.
    EXPECT_EQ(r->findings(kDuplicate), 0);
    QStringList outside;
    for (TRecordedAlert* a : r->alerts(kOutsideVariableInCursor))
        outside << a->Token;
    EXPECT_EQ(outside, QStringList{QStringLiteral("v_outer")});
}

TEST(ReturningClauses, KeywordsStandInTheStatementsColumn)
{
    auto r = Dump(QStringLiteral("BEGIN\n  UPDATE emp SET sal = 0 WHERE id = 1 RETURNING sal, id BULK COLLECT INTO l_sals, l_ids;\n"
                                 "  DELETE FROM emp WHERE id = 1 RETURNING sal INTO l_sal;\nEND;\n"),
                  {[](TOptionRec& o) {
                      o.UpdateLeftAligned = 0;
                      o.DeleteLeftAligned = 0;
                  }});
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    const QStringList lines = r->lines();
    // The column ends where each keyword ends: right-aligned keywords share it.
    auto keywordEnd = [&lines](const QString& keyword, int nth) {
        for (const QString& l : lines) {
            const qsizetype at = l.indexOf(QRegularExpression(QStringLiteral("^\\s*") + keyword + QStringLiteral("\\b")));
            if (at >= 0 && --nth == 0)
                return int(l.indexOf(keyword) + keyword.size());
        }
        return -1;
    };
    const int update = keywordEnd(QStringLiteral("UPDATE"), 1);
    ASSERT_GT(update, 0) << r->text().toStdString();
    EXPECT_EQ(keywordEnd(QStringLiteral("RETURNING"), 1), update) << r->text().toStdString();
    EXPECT_EQ(keywordEnd(QStringLiteral("BULK COLLECT"), 1), update) << r->text().toStdString();
    EXPECT_EQ(keywordEnd(QStringLiteral("INTO"), 1), update) << r->text().toStdString();
    const int del = keywordEnd(QStringLiteral("WHERE"), 2);
    EXPECT_EQ(keywordEnd(QStringLiteral("RETURNING"), 2), del) << r->text().toStdString();
    const QString xml = r->xml();
    EXPECT_EQ(xml.count(QStringLiteral("<returning")), 2) << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<columns")), 2);
    EXPECT_EQ(xml.count(QStringLiteral("bulk_collect=\"yes\"")), 1);
}

TEST(CursorStatements, OneFlowchartBoxEach)
{
    struct Case {
        const char* statement;
        const char* box;
    } cases[] = {
        {"OPEN c;", "AddCode(OPEN c;"},
        {"OPEN rc FOR l_sql USING 1;", "AddCode(OPEN rc FOR l_sql\r\nUSING 1;"},
        {"OPEN rc FOR SELECT 1 FROM dual;", "AddCode(OPEN rc FOR"},
        {"FETCH c INTO v;", "AddCode(FETCH c"},
        {"CLOSE c;", "AddCode(CLOSE c;"},
    };
    Walk how;
    how.flowchart = true;
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("BEGIN\n  ") + QLatin1String(c.statement) + QStringLiteral("\nEND;\n"), how);
        ASSERT_TRUE(r->walk->Ok()) << c.statement << ": " << r->error().toStdString();
        const QStringList boxes = r->flowCalls(QStringLiteral("AddCode("));
        ASSERT_EQ(boxes.size(), 1) << c.statement << "\n" << r->flow->Log.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QString::fromLatin1(c.box))) << boxes[0].toStdString();
    }
}
