#pragma once
// Evaluation of the XPath review rules over the XML form of a script's code
// tree (a libxml2 document), on the thread pool for a whole analysis or
// synchronously for the rule editor.
#include <QString>
#include <QVariant>
#include <atomic>

struct _xmlDoc;
struct _xmlNode;

namespace rtl {
class StringList;
}

namespace tw {

class TCustomAnalyzerCRRules;
class TCRCustomRuleDefinition;
class TCRAlertCollection;

// What the processor needs of the script analyser: a break flag the pool
// thread may read, and the user-interface break check (progress display,
// then EAnalysisBroken) made on the polling thread.
class ICRAnalysisBreakCheck {
public:
    virtual ~ICRAnalysisBreakCheck() = default;
    virtual bool IsAnalysisBroken() const = 0;              // any thread
    virtual void CheckAnalysisBroken(const QString& AText) = 0; // polling thread; raises EAnalysisBroken
};

class TCRCodeTreeProcessor {
public:
    TCRCodeTreeProcessor();
    ~TCRCodeTreeProcessor();

    void SetRuleDefinitions(TCustomAnalyzerCRRules* ARules) { FRuleDefinitions = ARules; }
    // Whether Process would evaluate any rule of the set over a document.
    static bool HasRulesToEvaluate(TCustomAnalyzerCRRules* ARules);
    unsigned ElapsedTime() const { return FElapsedTime; }
    bool SingleRuleBenchmarkMode = false;
    const rtl::StringList* SourceCode = nullptr; // not owned
    const QString& LastError() const { return FLastError; }
    unsigned ProcessMessagesInterval = 0;
    ICRAnalysisBreakCheck* Analyser = nullptr; // not owned
    // Operation limit of one selection; a runaway expression ends as an error finding.
    unsigned long OperationLimit = 100000000UL;

    void Process(_xmlDoc* AXMLDoc, TCRAlertCollection* AAlerts);
    void ProcessSingleRule(TCRCustomRuleDefinition* ARule, _xmlDoc* AXMLDoc, TCRAlertCollection* AAlerts);

private:
    void CheckXPathRulesThreaded();
    void EvaluateEnabledRules(const std::atomic<bool>* ACancel);
    void EvaluateRule(TCRCustomRuleDefinition* ARule, bool AOnTask);
    void AddNodeAlert(TCRCustomRuleDefinition* ARule, _xmlNode* ANode);
    void AddErrorAlert(TCRCustomRuleDefinition* ARule, const QString& AMessage);
    void ProcessMessagesWhenDue(bool AOnTask);

    TCustomAnalyzerCRRules* FRuleDefinitions = nullptr;
    _xmlDoc* FDoc = nullptr;
    TCRAlertCollection* FAlerts = nullptr;
    unsigned FElapsedTime = 0;
    QString FLastError;
    qint64 FLastMessagesTick = 0;
};

class TCRCodeTreeDispHelper {
public:
    TCRCodeTreeDispHelper() = delete;
    static QVariant GetNodeAttrValue(_xmlNode* ANode, const QString& AAttrName); // null QVariant when none
    static QString GetNodeFullPath(_xmlNode* ANode);
    static QString GetNodeToken(_xmlNode* ANode);
    static qint64 GetNodeTokenPos(_xmlNode* ANode); // raises on a non-integer attribute
};

class TXMLCodeTreeUtils {
public:
    TXMLCodeTreeUtils() = delete;
    static QString UppercaseNotQuotted(const QString& AValue);

    class Attrs {
    public:
        Attrs() = delete;
        static void SetAttribute(_xmlNode* AXMLElement, const QString& AName, const QString& AValue);
        static QString ProcessValue(const QString& AName, const QString& AValue);
        static QString ProcessDataType(const QString& ADatatype) { return UppercaseNotQuotted(ADatatype); }
    };
};

} // namespace tw
