#include "SweepChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct DDLRun {
    int rc = 0;
    QString out;
    QString err;
};

DDLRun twtoolDDL(const QString& fixture, const QStringList& args)
{
    QByteArray o, e;
    DDLRun r;
    r.rc = twtest::runProgram(QStringLiteral("twtool"),
                              QStringList{QStringLiteral("ddl"), QStringLiteral("--fixture"), twtest::fixture(fixture)} +
                                  args,
                              &o, &e);
    r.out = QString::fromUtf8(o);
    r.err = QString::fromUtf8(e);
    return r;
}

QStringList stringsOf(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& s : v.toArray())
        out << s.toString();
    return out;
}

// The script's statements fail the sweep when one the parser covers does
// not parse or when any holds an undoubled quote.
void checkStatements(const QString& where, const QStringList& statements, int* parsed)
{
    for (const QString& s : statements) {
        EXPECT_EQ(sweep::UndoubledQuote(s), -1) << where.toStdString() << ": undoubled quote in\n" << s.toStdString();
        if (!sweep::ParserCovers(s))
            continue;
        ++*parsed;
        const QString error = sweep::ParseError(s);
        EXPECT_TRUE(error.isEmpty()) << where.toStdString() << ": " << error.toStdString() << "\n" << s.toStdString();
    }
}

} // namespace

TEST(DDLSweep, ChecksCatchTheirFaults)
{
    // Statements of a script, a bare CR inside an entry splitting the line.
    EXPECT_EQ(sweep::ScriptStatements(QStringLiteral("-- head\n\nPROMPT x\nBEGIN\r  NULL;\nEND; \n/\n"
                                                     "GRANT A TO B \n/\nSPOOL OFF\n")),
              (QStringList{"BEGIN\n  NULL;\nEND;", "GRANT A TO B"}));
    const struct {
        const char* sql;
        qsizetype at;
    } quotes[] = {
        {"SELECT 'It''s' X FROM DUAL WHERE A = :A", -1},
        {"BEGIN f('a', q'[it's]', N'x'); END; -- it's", -1},
        {"BEGIN f('O'HARA'); END;", 8},
        {"SELECT 'it's' FROM DUAL", 7},
        {"SELECT 'open FROM DUAL", 7},
        {"SELECT \"it's\" FROM DUAL", -1},
        {"GRANT SELECT ON APP.\"T TO U", 20},
    };
    for (const auto& q : quotes)
        EXPECT_EQ(sweep::UndoubledQuote(QString::fromLatin1(q.sql)), q.at) << q.sql;

    EXPECT_TRUE(sweep::ParserCovers(QStringLiteral("CREATE OR REPLACE EDITIONABLE PACKAGE BODY APP.P IS END;")));
    EXPECT_FALSE(sweep::ParserCovers(QStringLiteral("CREATE OR REPLACE PUBLIC SYNONYM P FOR APP.T")));
    EXPECT_TRUE(sweep::ParserCovers(QStringLiteral("/* x */ DECLARE n NUMBER; BEGIN NULL; END;")));
    EXPECT_FALSE(sweep::ParserCovers(QStringLiteral("GRANT SELECT ON T TO U")));
    EXPECT_TRUE(sweep::ParseError(QStringLiteral("BEGIN\n  SYS.DBMS_OUTPUT.PUT_LINE('x');\nEND;")).isEmpty());
    EXPECT_FALSE(sweep::ParseError(QStringLiteral("BEGIN\n  SYS.DBMS_OUTPUT.PUT_LINE('x';\nEND;")).isEmpty());
    EXPECT_FALSE(sweep::ParseError(QStringLiteral("CREATE OR REPLACE PROCEDURE P IS BEGIN NULL END;")).isEmpty());

    EXPECT_EQ(sweep::TraceStatements(QStringLiteral("SQL: SELECT A\n     FROM B\n  :X = 1\n  -> rule 1: 0 row(s)\n"
                                                    "SQL: begin null; end;\n  -> no rule\n")),
              (QStringList{"SELECT A\nFROM B", "begin null; end;"}));
}

// Every case of cases.json: the script (and in migrate mode the grants
// script) parses where the grammar covers it, no statement written or
// executed holds an undoubled quote, the expected texts are there, and no
// secret of the fixture shows in any output.
TEST(DDLSweep, GoldenFixturesPassTheSweeps)
{
    QFile f(twtest::fixture(QStringLiteral("ddl/sweep/cases.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("cases")).toArray();
    ASSERT_FALSE(cases.isEmpty());
    int parsed = 0;
    for (const QJsonValue& v : cases) {
        const QJsonObject c = v.toObject();
        const QString name = c.value(QLatin1String("name")).toString();
        const QString fixture = c.value(QLatin1String("fixture")).toString();
        const QStringList args = stringsOf(c.value(QLatin1String("args")));
        const QStringList secrets = stringsOf(c.value(QLatin1String("secrets")));
        const bool migrate = args.contains(QStringLiteral("--migrate"));
        SCOPED_TRACE(name.toStdString());

        QList<QStringList> modes{{"--out", "text"}, {"--out", "trace"}, {"--out", "entries"}};
        if (migrate)
            modes << QStringList{"--out", "nodes", "--with-ddl"} << QStringList{"--out", "grants"};
        for (const QStringList& mode : modes) {
            const DDLRun r = twtoolDDL(fixture, args + mode);
            const QString where = name + QStringLiteral(" (") + mode.join(QLatin1Char(' ')) + QLatin1Char(')');
            ASSERT_TRUE(r.rc == 0 || r.rc == 1) << where.toStdString() << ": exit " << r.rc << "\n"
                                                << r.err.toStdString();
            for (const QString& secret : secrets)
                EXPECT_FALSE(r.out.contains(secret) || r.err.contains(secret))
                    << where.toStdString() << ": the secret " << secret.toStdString() << " shows";
            const QString m = mode.at(1);
            if (m == u"text") {
                checkStatements(where, sweep::ScriptStatements(r.out), &parsed);
                for (const QString& e : stringsOf(c.value(QLatin1String("expect"))))
                    EXPECT_TRUE(r.out.contains(e)) << where.toStdString() << ": no " << e.toStdString() << "\n"
                                                   << r.out.toStdString();
            } else if (m == u"trace") {
                for (const QString& sql : sweep::TraceStatements(r.out))
                    EXPECT_EQ(sweep::UndoubledQuote(sql), -1) << where.toStdString() << ":\n" << sql.toStdString();
            } else if (m == u"grants") {
                for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                    const QJsonDocument d = QJsonDocument::fromJson("[" + line.toUtf8() + "]");
                    checkStatements(where, sweep::ScriptStatements(d.array().at(0).toString()), &parsed);
                }
            }
        }
    }
    EXPECT_GT(parsed, 5); // the sweep really parsed something
}
