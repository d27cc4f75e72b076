// Built-in findings of expressions, calls and declarations, through the walk
// with a review engine that holds every rule enabled.
#include "plsql/tree/Analyser.h"
#include "plsql/walk/WalkRunner.h"
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace tw;

namespace {

class Alert : public TWalkAlert {
public:
    void SetRuleGUID(const QString& g) override { guid = g; }
    void SetLineNo(int v) override { line = v; }
    void SetCharPos(int v) override { pos = v; }
    void SetToken(const QString& t) override { token = t; }
    void SetValue(int) override {}
    void SetMinLimit(int) override {}
    void SetMaxLimit(int) override {}
    void SetParserObjectForPositionAdjust(TDoubleListNode* n) override { adjust = n; }
    void SetPostprocessingObject(TWalkAlertObject, const QString&, const QString&) override {}
    void SetOverloadIndex(int) override {}
    QString guid, token;
    int line = 0, pos = 0;
    TDoubleListNode* adjust = nullptr;
};

class Engine : public TCustomCodeReviewEngine {
public:
    bool FindRule(const QString& g, TWalkRule& r) override
    {
        r.GUID = g;
        r.Enabled = true;
        r.FireType = wrfHardcoded;
        return true;
    }
    TWalkAlert* CreateAlert() override
    {
        alerts.push_back(std::make_unique<Alert>());
        return alerts.back().get();
    }
    void ClearAlerts() override { alerts.clear(); }
    void PrepareForAnalysis() override {}
    std::vector<std::unique_ptr<Alert>> alerts;
};

QStringList findings(const QString& text, const std::function<void(TOptionRec&)>& setup = {},
                     QStringList* tokens = nullptr)
{
    Engine engine;
    TWalkOptions o;
    o.ReviewEngine = &engine;
    if (setup)
        setup(o.Options);
    std::unique_ptr<TWalkRun> run = RunWalk(text, o);
    EXPECT_TRUE(run->Ok()) << run->Error.toStdString();
    QStringList g;
    for (const auto& a : engine.alerts) {
        g << a->guid;
        if (tokens)
            *tokens << a->token;
    }
    return g;
}

const QString kComplex = QStringLiteral("{3A46C628-1A17-4826-BCE9-71033A2F04AD}");
const QString kPositional = QStringLiteral("{2A7CEBC2-4742-4271-B67F-C28371982440}");
const QString kNull = QStringLiteral("{BD9C3699-E8D5-4611-A0A8-0C79CD0AAA5E}");
const QString kPublic = QStringLiteral("{928B58A4-989C-41AF-A597-5AE66B48210F}");

} // namespace

TEST(DumpFindings, TheTableOfChecks)
{
    struct Case {
        const char* script;
        const QString* guid;
        bool found;
    } cases[] = {
        {"begin if a + b + c = d then null; end if; end;", &kComplex, true},
        {"begin if a + b = c then null; end if; end;", &kComplex, false},
        {"begin if a || b || c || d = e then null; end if; end;", &kComplex, false},
        {"begin if f(1, 2, 3, 4, 5) = 1 then null; end if; end;", &kPositional, true},
        {"begin if f(1, 2, 3, 4) = 1 then null; end if; end;", &kPositional, false},
        {"begin if greatest(1, 2, 3, 4, 5) = 1 then null; end if; end;", &kPositional, false},  // built-in
        {"begin if f(a => 1, b => 2, c => 3, d => 4, e => 5) = 1 then null; end if; end;", &kPositional, false},
        {"declare v number := null; begin null; end;", &kNull, true},
        {"declare v number default null; begin null; end;", &kNull, false},
        {"declare v number := nvl(null, 1); begin null; end;", &kNull, false},
    };
    for (const Case& c : cases) {
        const QStringList got = findings(QString::fromUtf8(c.script));
        EXPECT_EQ(got.contains(*c.guid), c.found) << c.script << " -> " << got.join(u' ').toStdString();
    }
}

TEST(DumpFindings, PublicVariableInPackageHeading)
{
    EXPECT_TRUE(findings(QStringLiteral("create or replace package p is v number; end p;\n/\n")).contains(kPublic));
    EXPECT_FALSE(
        findings(QStringLiteral("create or replace package p is c constant number := 1; end p;\n/\n")).contains(kPublic));
}

TEST(DumpFindings, NamingTemplatesOfVariablesAndTypes)
{
    const QString naming = QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}");
    const auto on = [](TOptionRec& o) {
        o.NT_Identifier_Flag = true;
        o.NT_PLSQLTypeName_Flag = true;
    };
    struct Case {
        const char* declaration;
        const char* token;  // empty: the name conforms
    } cases[] = {
        {"x number;", "\tidentifier\t: \tx\t;   Pattern"},
        {"v_x number;", ""},
        {"type t is table of number;", "\tNested Table Name\t: \tt\t;   Pattern"},
        {"type r is record (a number);", "\tRecord Name\t: \tr\t;   Pattern"},
        {"type rc is ref cursor;", "\tREF Cursor Name\t: \trc\t;   Pattern"},
        {"subtype s is number;", "\tSubtype Name\t: \ts\t;   Pattern"},
        {"type t_type is table of number;", ""},
    };
    for (const Case& c : cases) {
        QStringList tokens;
        const QStringList got = findings(
            QStringLiteral("declare %1 begin null; end;").arg(QString::fromUtf8(c.declaration)), on, &tokens);
        const qsizetype at = got.indexOf(naming);
        const QString want = QString::fromUtf8(c.token);
        if (want.isEmpty()) {
            EXPECT_EQ(at, -1) << c.declaration;
        } else {
            ASSERT_GE(at, 0) << c.declaration;
            EXPECT_TRUE(tokens[at].startsWith(want)) << c.declaration << " -> " << tokens[at].toStdString();
        }
    }
    // Off by default.
    EXPECT_FALSE(findings(QStringLiteral("declare x number; begin null; end;")).contains(naming));
}
