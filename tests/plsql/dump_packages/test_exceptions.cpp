// Exception sections, handlers, choices and RAISE: attributes, statistics
// and the handler and RAISE findings.
#include "PackagesTestSupport.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;
using namespace pkgtest;

namespace {

const char* const kMaskedByNull = "{C11159E0-724E-4BC1-BEB4-4B508884CB2C}";
const char* const kFunctionHandlerWithoutReturn = "{6E8E4CE8-5857-4928-A32D-770CE399B793}";
const char* const kRaisePredefined = "{6819F580-07C1-4426-AC3B-64371518C8D4}";
const char* const kRaiseUserDefined = "{B389A37A-D656-452A-8A47-29D1F492450D}";

QString Block(const QString& handlers)
{
    return QStringLiteral("BEGIN\n  NULL;\nEXCEPTION\n") + handlers + QStringLiteral("END;\n");
}

} // namespace

TEST(ExceptionHandlers, ChoicesJoinedByOrAndCountedByName)
{
    auto r = Dump(Block(QStringLiteral("  WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN\n    x := 1;\n")));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_TRUE(r->xml().contains(QStringLiteral("exception_name=\"NO_DATA_FOUND OR TOO_MANY_ROWS\"")))
        << r->xml().toStdString();
    EXPECT_EQ(r->stats(wcException, 14), QStringList{QStringLiteral("NO_DATA_FOUND")});
    EXPECT_EQ(r->stats(wcException, 23), QStringList{QStringLiteral("TOO_MANY_ROWS")});
    EXPECT_EQ(r->stats(wcException, 3).size(), 1);
    EXPECT_EQ(r->stats(wcException, 2).size(), 1);
    EXPECT_TRUE(r->text().contains(QStringLiteral("WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN"))) << r->text().toStdString();
}

TEST(ExceptionHandlers, PredefinedExceptionTopics)
{
    struct Case {
        const char* name;
        int topic;
    } cases[] = {{"ACCESS_INTO_NULL", 6}, {"CURSOR_ALREADY_OPEN", 9}, {"ZERO_DIVIDE", 25}, {"OTHERS", 4}};
    for (const Case& c : cases) {
        auto r = Dump(Block(QStringLiteral("  WHEN ") + QLatin1String(c.name) + QStringLiteral(" THEN\n    x := 1;\n")));
        ASSERT_TRUE(r->walk->Ok()) << c.name << ": " << r->error().toStdString();
        EXPECT_EQ(r->stats(wcException, c.topic).size(), 1) << c.name;
    }
    auto user = Dump(Block(QStringLiteral("  WHEN e_mine THEN\n    x := 1;\n")));
    for (int topic = 4; topic <= 25; ++topic)
        EXPECT_TRUE(user->stats(wcException, topic).isEmpty()) << topic;
}

TEST(ExceptionHandlers, OthersThenNullIsMasked)
{
    auto r = Dump(Block(QStringLiteral("  WHEN OTHERS THEN\n    NULL;\n")));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->stats(wcException, 4), QStringList{QStringLiteral("WHEN OTHERS handler")});
    const auto found = r->alerts(kMaskedByNull);
    ASSERT_EQ(found.size(), 1u);
    const QStringList lines = r->rawLines();
    const int when = int(lines.indexOf(QRegularExpression(QStringLiteral("^  WHEN OTHERS THEN$"),
                                                          QRegularExpression::CaseInsensitiveOption))) + 1;
    ASSERT_GT(when, 0) << r->text().toStdString();
    EXPECT_EQ(found[0]->LineNo, when + 1);
    EXPECT_EQ(found[0]->Token, QStringLiteral("NULL;"));
    // A handler that does something before NULL ends with NULL all the same.
    auto other = Dump(Block(QStringLiteral("  WHEN OTHERS THEN\n    log_it;\n")));
    EXPECT_EQ(other->findings(kMaskedByNull), 0);
}

TEST(ExceptionHandlers, FunctionHandlerMustReturnOrRaise)
{
    auto fn = [](const char* handler) {
        return QStringLiteral("CREATE FUNCTION f RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEXCEPTION\n  WHEN NO_DATA_FOUND THEN\n")
            + QLatin1String(handler) + QStringLiteral("\nEND f;\n");
    };
    struct Case {
        const char* handler;
        int expected;
    } cases[] = {{"    RAISE;", 0}, {"    RETURN 0;", 0}, {"    x := 0;", 1}};
    for (const Case& c : cases) {
        auto r = Dump(fn(c.handler));
        ASSERT_TRUE(r->walk->Ok()) << c.handler << ": " << r->error().toStdString();
        const auto found = r->alerts(kFunctionHandlerWithoutReturn);
        ASSERT_EQ(int(found.size()), c.expected) << c.handler;
        if (c.expected)
            EXPECT_EQ(found[0]->Token, QStringLiteral("f, exception name: NO_DATA_FOUND")) << found[0]->Token.toStdString();
    }
}

TEST(ExceptionHandlers, ReturnsCountedPerHandler)
{
    auto r = Dump(QStringLiteral("CREATE FUNCTION f RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEXCEPTION\n"
                                 "  WHEN NO_DATA_FOUND THEN\n    RETURN 2;\n  WHEN OTHERS THEN\n    RETURN 3;\nEND f;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->xml().count(QStringLiteral("returns=\"1\"")), 2) << r->xml().toStdString();
}

TEST(RaiseStatements, PredefinedUserDefinedAndBare)
{
    struct Case {
        const char* statement;
        int predefined;
        int user;
        const char* token;
    } cases[] = {
        {"RAISE NO_DATA_FOUND;", 1, 0, "NO_DATA_FOUND"},
        {"RAISE e_custom;", 0, 1, "E_CUSTOM"},
        {"RAISE;", 0, 0, ""},
    };
    for (const Case& c : cases) {
        auto r = Dump(QStringLiteral("BEGIN\n  ") + QLatin1String(c.statement) + QStringLiteral("\nEND;\n"));
        ASSERT_TRUE(r->walk->Ok()) << c.statement << ": " << r->error().toStdString();
        EXPECT_EQ(r->findings(kRaisePredefined), c.predefined) << c.statement;
        EXPECT_EQ(r->findings(kRaiseUserDefined), c.user) << c.statement;
        for (const char* g : {kRaisePredefined, kRaiseUserDefined})
            for (TRecordedAlert* a : r->alerts(g))
                EXPECT_EQ(a->Token, QLatin1String(c.token));
        EXPECT_EQ(r->stats(wcException, 5), QStringList{QStringLiteral("RAISE statement")}) << c.statement;
        EXPECT_TRUE(r->text().contains(QLatin1String(c.statement))) << r->text().toStdString();
    }
}

TEST(RaiseStatements, RaiseOfAnExceptionTheBlockHandles)
{
    const char* const kRaiseHandled = "{EE3A7B45-0287-457B-8C36-C98024EF6107}";
    auto r = Dump(QStringLiteral("DECLARE\n  e_x EXCEPTION;\nBEGIN\n  RAISE e_x;\nEXCEPTION\n  WHEN E_X THEN\n    log_it;\nEND;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->findings(kRaiseHandled), 1);
    EXPECT_TRUE(r->xml().contains(QStringLiteral("<exception_name"))) << r->xml().toStdString();
}

TEST(ExceptionDeclarations, WrittenAsOneAlignedBlock)
{
    auto r = Dump(QStringLiteral("DECLARE\n  e_a EXCEPTION;\n  e_longer EXCEPTION;\nBEGIN\n  NULL;\nEND;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    const QStringList lines = r->lines();
    const qsizetype a = lines.indexOf(QRegularExpression(QStringLiteral("^\\s*e_a\\s+EXCEPTION;$")));
    const qsizetype b = lines.indexOf(QRegularExpression(QStringLiteral("^\\s*e_longer\\s+EXCEPTION;$")));
    ASSERT_GE(a, 0) << r->text().toStdString();
    ASSERT_GE(b, 0) << r->text().toStdString();
    EXPECT_EQ(lines[a].indexOf(QStringLiteral("EXCEPTION")), lines[b].indexOf(QStringLiteral("EXCEPTION")));
    EXPECT_EQ(r->xml().count(QStringLiteral("<exception_decl")), 2) << r->xml().toStdString();
}

TEST(ExceptionHandlers, InstrumentedCodeTracesTheCaughtException)
{
    TInstrCodeSubprogramData* data = TInstrCodeTraceSubprograms::Instance().RegisterSubprogram(
        QStringLiteral("ANONYMOUS BLOCK"), QStringLiteral("ANONYMOUS BLOCK"), QString());
    data->FTraceExitPoints = true;
    struct Clear {
        ~Clear() { TInstrCodeTraceSubprograms::Instance().Clear(); }
    } clear;
    Walk how;
    how.instrumented = true;
    auto r = Dump(QStringLiteral("BEGIN\n  <<blk>>\n  BEGIN\n    NULL;\n  EXCEPTION\n    WHEN \"e'x\" OR zero_divide THEN\n"
                                 "      NULL;\n  END blk;\nEND;\n"),
                  how);
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    const QStringList lines = r->rawLines();
    const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral(".*ET_DEBUG\\.procedure_end.*")));
    ASSERT_GT(at, 0) << r->text().toStdString();
    // The quote of the name is doubled, so the generated literal stays one literal.
    EXPECT_EQ(lines[at].trimmed(),
              QStringLiteral("--%@dG&4Jw#^ET_DEBUG.procedure_end( '', FALSE, ' ** Handled block <blk>: "
                             "<\"e''x\" OR zero_divide> exception catched' );"));
    EXPECT_TRUE(lines[at - 1].trimmed().endsWith(QStringLiteral("{$IFDEF DEBUG}"))) << r->text().toStdString();
    EXPECT_TRUE(lines[at + 1].trimmed().endsWith(QStringLiteral("{$ENDIF}"))) << r->text().toStdString();
}

TEST(ExceptionHandlers, PseudocodeShowsMarkedHandlersWhole)
{
    Walk how;
    how.pseudocode = true;
    auto r = Dump(QStringLiteral("BEGIN\n  --## work\n  x := 1;\nEXCEPTION\n  WHEN NO_DATA_FOUND THEN\n    x := 2;\n"
                                 "  WHEN OTHERS THEN\n    --## give up\n    RAISE e_custom;\nEND;\n"),
                  how);
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    ASSERT_TRUE(r->walk->PseudocodeError.isEmpty()) << r->walk->PseudocodeError.toStdString();
    QStringList lines;
    for (const QString& l : r->pseudocode())
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    const QStringList expected{QStringLiteral("BEGIN"),          QStringLiteral("-- work"),
                               QStringLiteral("EXCEPTION"),      QStringLiteral("WHEN NO_DATA_FOUND THEN..."),
                               QStringLiteral("WHEN others THEN"), QStringLiteral("-- give up"),
                               QStringLiteral("RAISE e_custom;"), QStringLiteral("END;")};
    EXPECT_EQ(lines, expected);
}
