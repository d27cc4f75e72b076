#pragma once
// Runs the dump walk over a script with a review engine that knows every
// built-in rule and records the findings, and reads the output back.
#include "plsql/tree/Analyser.h"
#include "plsql/walk/WalkRunner.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace stmttest {

struct Finding {
    QString guid;
    int line = 0;
    int pos = 0;
    QString token;
};

class RecordedAlert : public tw::TWalkAlert {
public:
    explicit RecordedAlert(Finding& f) : F(f) {}
    void SetRuleGUID(const QString& g) override { F.guid = g; }
    void SetLineNo(int l) override { F.line = l; }
    void SetCharPos(int p) override { F.pos = p; }
    void SetToken(const QString& t) override { F.token = t; }
    void SetValue(int) override {}
    void SetMinLimit(int) override {}
    void SetMaxLimit(int) override {}
    void SetParserObjectForPositionAdjust(tw::TDoubleListNode*) override {}
    void SetPostprocessingObject(tw::TWalkAlertObject, const QString&, const QString&) override {}
    void SetOverloadIndex(int) override {}
    Finding& F;
};

// Every rule exists and is enabled unless listed as disabled.
class RecordingEngine : public tw::TCustomCodeReviewEngine {
public:
    bool FindRule(const QString& AGUIDText, tw::TWalkRule& ARule) override
    {
        ARule.GUID = AGUIDText;
        ARule.Enabled = !Disabled.contains(AGUIDText);
        ARule.FireType = tw::wrfHardcoded;
        return true;
    }
    tw::TWalkAlert* CreateAlert() override
    {
        findings.push_back(std::make_unique<Finding>());
        alerts.push_back(std::make_unique<RecordedAlert>(*findings.back()));
        return alerts.back().get();
    }
    void ClearAlerts() override
    {
        alerts.clear();
        findings.clear();
    }
    void PrepareForAnalysis() override {}
    // The findings of one rule ("{...}" or without braces).
    QList<Finding> Of(const QString& guid) const
    {
        const QString g = guid.startsWith(u'{') ? guid : u'{' + guid + u'}';
        QList<Finding> out;
        for (const auto& f : findings)
            if (f->guid == g)
                out.append(*f);
        return out;
    }
    QStringList Disabled;
    std::vector<std::unique_ptr<Finding>> findings;
    std::vector<std::unique_ptr<RecordedAlert>> alerts;
};

class StatementsTest : public ::testing::Test {
protected:
    std::unique_ptr<tw::TWalkRun> Run(const QString& text)
    {
        walk.ReviewEngine = &engine;
        auto run = tw::RunWalk(text, walk);
        EXPECT_TRUE(run->Ok()) << run->Error.toStdString();
        return run;
    }
    // The formatted lines that are not blank, right-trimmed.
    static QStringList Lines(const tw::TWalkRun& run)
    {
        QStringList out;
        for (const QString& l : run.FormattedText().split(u'\n')) {
            QString t = l;
            while (!t.isEmpty() && t.back().isSpace())
                t.chop(1);
            if (!t.isEmpty())
                out.append(t);
        }
        return out;
    }
    tw::TWalkOptions walk;
    RecordingEngine engine;
};

} // namespace stmttest
