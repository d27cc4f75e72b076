#include "tools/twtool/twtool.h"
#include "review/findings/Alerts.h"
#include "review/rules/RuleXMLStorage.h"
#include "review/xpath/CodeTreeProcessor.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <libxml/tree.h>

// Rules per second over a generated code tree (statements with calls and
// assignments), since no dump of a real script into the tree exists yet.
static int cmdXPathBench(const QStringList& args)
{
    const int statements = args.isEmpty() ? 2000 : args[0].toInt();
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "code");
    xmlDocSetRootElement(doc, root);
    for (int i = 0; i < statements; ++i) {
        xmlNodePtr st = xmlNewChild(root, nullptr, BAD_CAST "statement", nullptr);
        const QByteArray ln = QByteArray::number(i + 1);
        xmlSetProp(st, BAD_CAST "line", BAD_CAST ln.constData());
        xmlSetProp(st, BAD_CAST "pos", BAD_CAST "3");
        xmlNodePtr c = xmlNewChild(st, nullptr, BAD_CAST(i % 3 ? "assignment" : "procedure_call"), nullptr);
        xmlSetProp(c, BAD_CAST "identifier", BAD_CAST(i % 7 ? "V_X" : "DBMS_OUTPUT.PUT_LINE"));
        xmlSetProp(c, BAD_CAST "line", BAD_CAST ln.constData());
        xmlSetProp(c, BAD_CAST "pos", BAD_CAST "5");
    }
    tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage> rules(new tw::TAnalyzerCRRulesXMLStorage());
    const char* exprs[] = {"//*[starts-with(@identifier,'DBMS_OUTPUT')]", "//statement[assignment]",
                           "code/statement[procedure_call and position() mod 2 = 0]", "//assignment[@identifier='V_Y']"};
    for (const char* x : exprs) {
        auto* r = rules->AddRule();
        r->SetGUIDPlain(tw::NewGUIDText());
        r->SetXPathExpression(QString::fromLatin1(x));
    }
    tw::TCRCodeTreeProcessor p;
    p.SetRuleDefinitions(rules.get());
    QElapsedTimer t;
    t.start();
    qint64 runs = 0;
    while (t.elapsed() < 2000) {
        tw::ComPtr<tw::TCRAlertCollection> alerts(new tw::TCRAlertCollection());
        p.Process(doc, alerts.get());
        runs += rules->Count();
    }
    QTextStream(stdout) << statements << " statements: " << runs * 1000.0 / t.elapsed() << " rules/s\n";
    xmlFreeDoc(doc);
    return 0;
}

TW_COMMAND("xpath-bench", "[STATEMENTS]   XPath review rules per second over a generated code tree", cmdXPathBench);
