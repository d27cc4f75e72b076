#include "tools/twtool/twtool.h"
#include "review/findings/Alerts.h"
#include "review/rules/RuleXMLStorage.h"
#include "review/xpath/CodeTreeProcessor.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <vector>

// Rules of the kinds users write: attribute tests, child tests, positions.
static tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage> sampleRules()
{
    tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage> rules(new tw::TAnalyzerCRRulesXMLStorage());
    const char* exprs[] = {"//*[starts-with(@identifier,'DBMS_OUTPUT')]", "//statement[assignment]",
                           "code/statement[procedure_call and position() mod 2 = 0]", "//assignment[@identifier='V_Y']"};
    for (const char* x : exprs) {
        auto* r = rules->AddRule();
        r->SetGUIDPlain(tw::NewGUIDText());
        r->SetXPathExpression(QString::fromLatin1(x));
    }
    return rules;
}

// The enabled XPath rules of the built-in rule set (or, when it has none, the sample rules) over code trees saved as
// XML files (twtool xml), rules per second over all of them.
static int benchFiles(const QStringList& files)
{
    std::vector<xmlDocPtr> docs;
    qint64 elements = 0;
    for (const QString& f : files) {
        const QByteArray name = f.toLocal8Bit();
        xmlDocPtr d = xmlReadFile(name.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!d || !xmlDocGetRootElement(d)) {
            QTextStream(stderr) << "skipped (not XML): " << f << "\n";
            if (d)
                xmlFreeDoc(d);
            continue;
        }
        for (xmlNodePtr n = xmlDocGetRootElement(d); n;) {
            ++elements;
            if (xmlNodePtr c = xmlFirstElementChild(n)) {
                n = c;
                continue;
            }
            while (n && !xmlNextElementSibling(n))
                n = n->parent && n->parent->type == XML_ELEMENT_NODE ? n->parent : nullptr;
            if (n)
                n = xmlNextElementSibling(n);
        }
        docs.push_back(d);
    }
    if (docs.empty()) {
        QTextStream(stderr) << "no code tree documents\n";
        return 1;
    }
    tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage> rules(new tw::TAnalyzerCRRulesXMLStorage());
    rules->LoadBuiltinRules();
    int xpathRules = 0;
    for (const auto& r : rules->Items())
        if (r->Enabled() && r->FireType() == tw::TCRRuleFireType::XPathExpression && !r->XPathExpression().isEmpty())
            ++xpathRules;
    QString ruleSet = QStringLiteral("built-in");
    if (xpathRules == 0) {
        // The built-in set checks everything in code: time typical user rules instead.
        rules = sampleRules();
        xpathRules = rules->Count();
        ruleSet = QStringLiteral("sample");
    }
    tw::TCRCodeTreeProcessor p;
    p.SetRuleDefinitions(rules.get());
    QElapsedTimer t;
    t.start();
    qint64 runs = 0, findings = 0, passes = 0;
    while (passes == 0 || t.elapsed() < 2000) {
        for (xmlDocPtr d : docs) {
            tw::ComPtr<tw::TCRAlertCollection> alerts(new tw::TCRAlertCollection());
            p.Process(d, alerts.get());
            runs += xpathRules;
            if (passes == 0)
                findings += alerts->ItemCount();
        }
        ++passes;
    }
    const double secs = t.elapsed() / 1000.0;
    QTextStream(stdout) << docs.size() << " documents, " << elements << " elements, " << xpathRules << " "
                        << ruleSet << " rules, " << findings << " findings per pass; " << passes << " passes: "
                        << qint64(runs / secs) << " rules/s, " << qint64(passes * qint64(docs.size()) / secs) << " documents/s\n";
    for (xmlDocPtr d : docs)
        xmlFreeDoc(d);
    return 0;
}

// Rules per second over a generated code tree (statements with calls and
// assignments); with XML files, over those code trees.
static int cmdXPathBench(const QStringList& args)
{
    if (!args.isEmpty() && QFileInfo(args[0]).isFile())
        return benchFiles(args);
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
    tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage> rules = sampleRules();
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

TW_COMMAND("xpath-bench", "[STATEMENTS | FILE.xml...]   XPath review rules per second over a generated code tree, or the built-in rules over saved code trees", cmdXPathBench);
