#include "review/xpath/CodeTreeProcessor.h"
#include "review/findings/Alerts.h"
#include "review/rules/RuleXMLStorage.h"
#include "plsql/tree/Node.h"
#include "platform/rtl/StringList.h"
#include "app/DebugLog.h"
#include "app/GlobalsProject.h"
#include "app/TarnwellProject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QThread>
#include <atomic>
#include <memory>

using namespace tw;

namespace {

const char* kFixture = "<code line=\"1\" pos=\"1\"><statement line=\"2\" pos=\"3\">"
                       "<procedure_call identifier=\"DBMS_OUTPUT.PUT_LINE\" line=\"2\" pos=\"3\"/>"
                       "</statement></code>";

struct Doc {
    xmlDocPtr d;
    explicit Doc(const char* xml) : d(xmlReadMemory(xml, int(strlen(xml)), "t.xml", nullptr, 0)) {}
    ~Doc() { xmlFreeDoc(d); }
};

struct Rules {
    ComPtr<TAnalyzerCRRulesXMLStorage> c{new TAnalyzerCRRulesXMLStorage()};
    TCRCustomRuleDefinition* add(const QString& xpath, bool enabled = true,
                                 TCRRuleFireType ft = TCRRuleFireType::XPathExpression)
    {
        auto* r = c->AddRule();
        r->SetGUIDPlain(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(r->ID(), 12, 10, QLatin1Char('0')));
        r->SetTitle(QStringLiteral("Rule %1").arg(r->ID()));
        r->SetXPathExpression(xpath);
        r->SetFireType(ft);
        r->SetEnabled(enabled);
        return r;
    }
};

struct ProcessResult {
    ComPtr<TCRAlertCollection> alerts{new TCRAlertCollection()};
};

} // namespace

TEST(XPathRules, SelectsElementsWithPositionTokenAndCodeLine)
{
    Doc doc(kFixture);
    rtl::StringList src;
    src.add(QStringLiteral("begin"));
    src.add(QStringLiteral("  dbms_output.put_line('x');"));
    struct Case {
        const char* xpath;
        int count, line, pos;
        const char* token;
    } cases[] = {
        {"//*[starts-with(@identifier,'DBMS_OUTPUT')]", 1, 2, 3, "DBMS_OUTPUT.PUT_LINE"},
        {"code/statement", 1, 2, 3, ""},
        {"//@identifier", 0, 0, 0, ""},      // attributes make no finding
        {"//nothing", 0, 0, 0, ""},
        {"/code | //procedure_call", 2, 1, 1, ""}, // document order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xpath);
        Rules rules;
        rules.add(QString::fromUtf8(c.xpath));
        TCRCodeTreeProcessor p;
        p.SetRuleDefinitions(rules.c.get());
        p.SourceCode = &src;
        ProcessResult r;
        p.Process(doc.d, r.alerts.get());
        ASSERT_EQ(r.alerts->ItemCount(), c.count);
        if (c.count) {
            TCRAlert* a = r.alerts->Item(0);
            EXPECT_EQ(a->LineNo, c.line);
            EXPECT_EQ(a->CharPos, c.pos);
            EXPECT_EQ(a->Token, QString::fromUtf8(c.token));
            EXPECT_EQ(a->RuleGUID, rules.c->Items()[0]->GUID());
            EXPECT_EQ(a->CodeLine(), src[c.line - 1]);
        }
        EXPECT_TRUE(p.LastError().isEmpty());
    }
}

TEST(XPathRules, BadExpressionsGiveOneErrorFindingAndALogLine)
{
    Doc doc(kFixture);
    for (const char* x : {"count(//statement)", "//*[", "1=1", "foo:bar"}) {
        SCOPED_TRACE(x);
        Rules rules;
        rules.add(QString::fromUtf8(x));
        rules.add(QStringLiteral("//statement")); // still runs after the error
        TCRCodeTreeProcessor p;
        p.SetRuleDefinitions(rules.c.get());
        ProcessResult r;
        p.Process(doc.d, r.alerts.get());
        ASSERT_EQ(r.alerts->ItemCount(), 2);
        TCRAlert* a = r.alerts->Item(0);
        EXPECT_EQ(a->LineNo, 1);
        EXPECT_EQ(a->CharPos, 1);
        EXPECT_TRUE(a->Token.startsWith(QStringLiteral("XPath expression cannot be executed."))) << a->Token.toStdString();
        EXPECT_FALSE(a->Token.contains(QChar(u'\n'), Qt::CaseSensitive) && a->Token.mid(40).contains(QStringLiteral("\n\n")));
        EXPECT_EQ(r.alerts->Item(1)->RuleGUID, rules.c->Items()[1]->GUID());
        EXPECT_TRUE(p.LastError().isEmpty()); // describes the last rule
    }
}

TEST(XPathRules, ErrorFindingIsLoggedAtErrorLevelWithTheRule)
{
    static const bool started = tarnwell::Project::TryStart();
    ASSERT_TRUE(started);
    Doc doc(kFixture);
    Rules rules;
    auto* r = rules.add(QStringLiteral("//*["));
    r->SetTitle(QStringLiteral("Broken rule"));
    TCRCodeTreeProcessor p;
    p.SetRuleDefinitions(rules.c.get());
    ProcessResult res;
    p.Process(doc.d, res.alerts.get());
    ASSERT_EQ(res.alerts->ItemCount(), 1);
    const QString token = res.alerts->Item(0)->Token;
    // Line breaks of the message show as backslash-n; the literal's own breaks stay.
    EXPECT_TRUE(token.startsWith(QStringLiteral("XPath expression cannot be executed.\r\n\r\nError:\r\n")))
        << token.toStdString();
    EXPECT_TRUE(token.endsWith(QLatin1Char('.')));
    base::Project::GetDebugLog()->Flush();
    const QString log = twtest::readText(globals::Project::MainDebugLogPath(*base::Project::GetProductInfo()));
    // The log writes each line of an entry on its own line, after a blank.
    EXPECT_TRUE(log.contains(QStringLiteral(" XPath expression cannot be executed.\r\n"))) << log.toStdString();
    const QString last = QLatin1Char(' ') + token.split(QStringLiteral("\r\n")).last() + QStringLiteral(" Rule: ") +
                         r->GUID() + QStringLiteral(" Broken rule\r\n");
    EXPECT_TRUE(log.contains(last)) << last.toStdString();
}

TEST(XPathRules, SkipsDisabledHardcodedAndEmptyButSingleRuleRunsThem)
{
    Doc doc(kFixture);
    Rules rules;
    auto* r1 = rules.add(QStringLiteral("//statement"), false);
    auto* r2 = rules.add(QStringLiteral("//statement"), true, TCRRuleFireType::Hardcoded);
    auto* r3 = rules.add(QString());
    TCRCodeTreeProcessor p;
    p.SetRuleDefinitions(rules.c.get());
    ProcessResult r;
    p.Process(doc.d, r.alerts.get());
    EXPECT_EQ(r.alerts->ItemCount(), 0);
    p.ProcessSingleRule(r1, doc.d, r.alerts.get());
    p.ProcessSingleRule(r2, doc.d, r.alerts.get());
    EXPECT_EQ(r.alerts->ItemCount(), 2);
    p.ProcessSingleRule(r3, doc.d, r.alerts.get());
    ASSERT_EQ(r.alerts->ItemCount(), 3);
    EXPECT_FALSE(p.LastError().isEmpty());
    p.SingleRuleBenchmarkMode = true;
    p.ProcessSingleRule(r1, doc.d, r.alerts.get());
    EXPECT_EQ(r.alerts->ItemCount(), 3);
}

TEST(XPathRules, PositionFromAncestorUIDAndParenthesizedToken)
{
    Doc doc("<code><a line=\"4\" pos=\"7\"><b parenthesized=\"yes\" UID=\"12\"/><c UID=\"x\"/></a><d/>"
            "<e line=\"9\" pos=\"2\"><f line=\"5\" pos=\"\" value=\"\" parenthesized=\"yes\"/></e></code>");
    rtl::StringList src;
    src.add(QStringLiteral("one line only"));
    Rules rules;
    rules.add(QStringLiteral("//b | //d"));
    rules.add(QStringLiteral("//c"));
    rules.add(QStringLiteral("//f"));
    TCRCodeTreeProcessor p;
    p.SetRuleDefinitions(rules.c.get());
    p.SourceCode = &src;
    ProcessResult r;
    p.Process(doc.d, r.alerts.get());
    ASSERT_EQ(r.alerts->ItemCount(), 4);
    // An empty "pos" does not count: the ancestor's position; line 9 lies beyond the text.
    EXPECT_EQ(r.alerts->Item(3)->LineNo, 9);
    EXPECT_EQ(r.alerts->Item(3)->CharPos, 2);
    EXPECT_EQ(r.alerts->Item(3)->Token, QStringLiteral("("));
    EXPECT_TRUE(r.alerts->Item(3)->CodeLine().isEmpty());
    EXPECT_EQ(r.alerts->Item(1)->CodeLine(), src[0]);

    EXPECT_EQ(r.alerts->Item(0)->LineNo, 4);
    EXPECT_EQ(r.alerts->Item(0)->CharPos, 7);
    EXPECT_EQ(r.alerts->Item(0)->Token, QStringLiteral("("));
    EXPECT_EQ(r.alerts->Item(0)->CodeTreeItemUID, 12);
    EXPECT_EQ(r.alerts->Item(1)->LineNo, 1); // no positioned ancestor
    EXPECT_EQ(r.alerts->Item(1)->CharPos, 1);
    EXPECT_TRUE(r.alerts->Item(2)->Token.startsWith(QStringLiteral("XPath expression cannot be executed.")));
}

TEST(XPathRules, RunawayExpressionStopsAtTheOperationLimit)
{
    QByteArray xml = "<code>";
    for (int i = 0; i < 300; ++i)
        xml += "<s line=\"1\" pos=\"1\"/>";
    xml += "</code>";
    Doc doc(xml.constData());
    Rules rules;
    rules.add(QStringLiteral("//s[count(//s[count(//s) > 0]) > 0]"));
    TCRCodeTreeProcessor p;
    p.OperationLimit = 100000;
    p.SetRuleDefinitions(rules.c.get());
    ProcessResult r;
    p.Process(doc.d, r.alerts.get());
    ASSERT_EQ(r.alerts->ItemCount(), 1);
    EXPECT_TRUE(r.alerts->Item(0)->Token.startsWith(QStringLiteral("XPath expression cannot be executed.")));
}

namespace {
class TBreaker : public ICRAnalysisBreakCheck {
public:
    std::atomic<bool> broken{false};
    std::atomic<int> polls{0};
    bool IsAnalysisBroken() const override { return false; } // the poller sees it first
    void CheckAnalysisBroken(const QString& AText) override
    {
        if (++polls >= 2 || broken)
            throw EAnalysisBroken(AText);
    }
};
} // namespace

TEST(XPathRules, BreakEndsWithPhase5AndKeepsFindings)
{
    QByteArray xml = "<code>";
    for (int i = 0; i < 2000; ++i)
        xml += "<s line=\"1\" pos=\"1\"/>";
    xml += "</code>";
    Doc doc(xml.constData());
    Rules rules;
    rules.add(QStringLiteral("/code/s[1]"));
    for (int i = 0; i < 400; ++i)
        rules.add(QStringLiteral("//s[count(preceding-sibling::s) = 1999]"));
    TCRCodeTreeProcessor p;
    TBreaker b;
    p.Analyser = &b;
    p.SetRuleDefinitions(rules.c.get());
    ProcessResult r;
    try {
        p.Process(doc.d, r.alerts.get());
        FAIL() << "no break";
    } catch (const EAnalysisBroken& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Phase 5 TCRCodeTreeProcessor.CheckXPathRulesThreaded"));
    }
    ASSERT_GE(r.alerts->ItemCount(), 1);
    EXPECT_LT(r.alerts->ItemCount(), 401);
    EXPECT_EQ(r.alerts->Item(0)->RuleGUID, rules.c->Items()[0]->GUID());
}

TEST(XPathRules, DisplayHelpersAndUpperCasing)
{
    Doc doc(kFixture);
    xmlNodePtr root = xmlDocGetRootElement(doc.d);
    xmlNodePtr call = root->children->children;
    EXPECT_EQ(TCRCodeTreeDispHelper::GetNodeFullPath(root), QStringLiteral("/code"));
    EXPECT_EQ(TCRCodeTreeDispHelper::GetNodeFullPath(call), QStringLiteral("/code/statement/procedure_call"));
    EXPECT_EQ(TCRCodeTreeDispHelper::GetNodeAttrValue(call, QStringLiteral("identifier")).toString(),
              QStringLiteral("DBMS_OUTPUT.PUT_LINE"));
    EXPECT_FALSE(TCRCodeTreeDispHelper::GetNodeAttrValue(call, QStringLiteral("none")).isValid());
    EXPECT_EQ(TCRCodeTreeDispHelper::GetNodeTokenPos(call), (qint64(2) << 32) | 3);
    Doc d2("<a line=\"3\"/>");
    EXPECT_EQ(TCRCodeTreeDispHelper::GetNodeTokenPos(xmlDocGetRootElement(d2.d)), 0);
    EXPECT_EQ(TXMLCodeTreeUtils::UppercaseNotQuotted(QStringLiteral("my_var.\"Mixed\"x")), QStringLiteral("MY_VAR.\"Mixed\"X"));
    EXPECT_EQ(TXMLCodeTreeUtils::UppercaseNotQuotted(QStringLiteral("straße i")), QStringLiteral("STRAßE I"));
    EXPECT_EQ(TXMLCodeTreeUtils::Attrs::ProcessValue(QStringLiteral("Identifier"), QStringLiteral("ab")), QStringLiteral("ab"));
    EXPECT_EQ(TXMLCodeTreeUtils::Attrs::ProcessValue(QStringLiteral("label"), QStringLiteral("ab")), QStringLiteral("AB"));
}
