#include "review/xpath/CodeTreeProcessor.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/Node.h"
#include "review/findings/Alerts.h"
#include "review/rules/RuleXMLStorage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QRunnable>
#include <QThreadPool>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdarg>
#include <cstdio>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace tw {

namespace {

qint64 tickCount()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

QString fromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Errors of one evaluation, gathered from the context's structured handler and
// from the thread's generic handler (which some messages take).
struct TXPathErrorCapture {
    QString Message;
    void add(const QString& AText)
    {
        const QString t = AText.trimmed();
        if (!t.isEmpty() && Message.isEmpty())
            Message = t;
    }
};

void structuredHandler(void* AUser, xmlErrorPtr AError)
{
    if (AUser && AError)
        static_cast<TXPathErrorCapture*>(AUser)->add(QString::fromUtf8(AError->message ? AError->message : "XPath error"));
}

void genericHandler(void* AUser, const char* AFormat, ...)
{
    if (!AUser)
        return;
    char buf[1024];
    va_list ap;
    va_start(ap, AFormat);
    std::vsnprintf(buf, sizeof buf, AFormat, ap);
    va_end(ap);
    static_cast<TXPathErrorCapture*>(AUser)->add(QString::fromUtf8(buf));
}

class EXPathError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Nodes an expression selects, or an EXPathError with libxml2's message.
class TXPathSelection {
public:
    TXPathSelection(xmlDocPtr ADoc, const QString& AExpression, unsigned long AOpLimit)
    {
        TXPathErrorCapture errors;
        xmlSetGenericErrorFunc(&errors, genericHandler); // per thread in libxml2
        FContext = xmlXPathNewContext(ADoc);
        if (!FContext) {
            xmlSetGenericErrorFunc(nullptr, nullptr);
            throw EXPathError(QStringLiteral("Cannot create an XPath context"));
        }
        // Relative paths start at the document node.
        FContext->node = reinterpret_cast<xmlNodePtr>(ADoc);
        FContext->error = structuredHandler;
        FContext->userData = &errors;
        FContext->opLimit = AOpLimit;
        FContext->opCount = 0;
        const QByteArray expr = AExpression.toUtf8();
        xmlXPathCompExprPtr comp = xmlXPathCtxtCompile(FContext, reinterpret_cast<const xmlChar*>(expr.constData()));
        if (comp) {
            FResult = xmlXPathCompiledEval(comp, FContext);
            xmlXPathFreeCompExpr(comp);
        }
        xmlSetGenericErrorFunc(nullptr, nullptr);
        FContext->error = nullptr;
        FContext->userData = nullptr;
        if (!FResult) {
            QString msg = errors.Message;
            if (msg.isEmpty())
                msg = QStringLiteral("Invalid expression");
            release();
            throw EXPathError(msg);
        }
        if (FResult->type != XPATH_NODESET) {
            static const char* kinds[] = {"undefined", "node-set", "boolean", "number", "string"};
            const int t = int(FResult->type);
            const QString kind = QString::fromLatin1(t >= 0 && t <= 4 ? kinds[t] : "other");
            release();
            throw EXPathError(QStringLiteral("The expression does not select nodes (its result is a %1)").arg(kind));
        }
        // An operation limit hit during evaluation may still leave a partial result.
        if (!errors.Message.isEmpty()) {
            const QString msg = errors.Message;
            release();
            throw EXPathError(msg);
        }
    }
    ~TXPathSelection() { release(); }
    TXPathSelection(const TXPathSelection&) = delete;
    TXPathSelection& operator=(const TXPathSelection&) = delete;

    int Count() const { return FResult && FResult->nodesetval ? FResult->nodesetval->nodeNr : 0; }
    xmlNodePtr Node(int i) const { return FResult->nodesetval->nodeTab[i]; }

private:
    void release()
    {
        if (FResult)
            xmlXPathFreeObject(FResult);
        FResult = nullptr;
        if (FContext)
            xmlXPathFreeContext(FContext);
        FContext = nullptr;
    }
    xmlXPathContextPtr FContext = nullptr;
    xmlXPathObjectPtr FResult = nullptr;
};

xmlAttrPtr findAttr(xmlNodePtr ANode, const char* AName)
{
    if (!ANode || ANode->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr a = ANode->properties; a; a = a->next)
        if (a->name && std::strcmp(reinterpret_cast<const char*>(a->name), AName) == 0)
            return a;
    return nullptr;
}

QString attrText(xmlAttrPtr A)
{
    xmlChar* v = xmlNodeListGetString(A->doc, A->children, 1);
    QString s = fromXml(v);
    xmlFree(v);
    return s;
}

bool attrValue(xmlNodePtr ANode, const char* AName, QString& AValue)
{
    xmlAttrPtr a = findAttr(ANode, AName);
    if (!a)
        return false;
    AValue = attrText(a);
    return true;
}

// The pool's own hand-over of a task is invisible to race checkers when the
// run-time library is not built for them; the task states it for them.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#define TW_HANDOVER_RELEASE(p) __tsan_release(p)
#define TW_HANDOVER_ACQUIRE(p) __tsan_acquire(p)
#else
#define TW_HANDOVER_RELEASE(p) ((void)(p))
#define TW_HANDOVER_ACQUIRE(p) ((void)(p))
#endif

class TXPathTask : public QRunnable {
public:
    explicit TXPathTask(std::function<void()> ABody) : FBody(std::move(ABody)) { setAutoDelete(true); }
    void run() override
    {
        TW_HANDOVER_ACQUIRE(this);
        FBody();
    }

private:
    std::function<void()> FBody;
};

const QString kPhase4 = QStringLiteral("Phase 4 TCRCodeTreeProcessor");
const QString kPhase5 = QStringLiteral("Phase 5 TCRCodeTreeProcessor.CheckXPathRulesThreaded");

} // namespace

// ---------------------------------------------------------------------------

TCRCodeTreeProcessor::TCRCodeTreeProcessor()
{
    // The parser's global state must exist before a pool thread touches it.
    xmlInitParser();
}

TCRCodeTreeProcessor::~TCRCodeTreeProcessor() = default;

void TCRCodeTreeProcessor::Process(_xmlDoc* AXMLDoc, TCRAlertCollection* AAlerts)
{
    FDoc = AXMLDoc;
    FAlerts = AAlerts;
    // The caller may free the document once the rules are through.
    struct TForget {
        _xmlDoc*& Doc;
        ~TForget() { Doc = nullptr; }
    } forget{FDoc};
    CheckXPathRulesThreaded();
}

void TCRCodeTreeProcessor::ProcessSingleRule(TCRCustomRuleDefinition* ARule, _xmlDoc* AXMLDoc,
                                             TCRAlertCollection* AAlerts)
{
    FDoc = AXMLDoc;
    FAlerts = AAlerts;
    if (ARule)
        EvaluateRule(ARule, false);
}

void TCRCodeTreeProcessor::CheckXPathRulesThreaded()
{
    // Shared with the task, so that its last step never touches state the
    // returning caller has already destroyed. The end is signalled through a
    // standard mutex and condition, whose ordering race checkers can see.
    struct TTaskState {
        std::atomic<bool> Cancel{false};
        std::mutex Lock;
        std::condition_variable Changed;
        bool Finished = false;
        void Finish()
        {
            {
                std::lock_guard<std::mutex> l(Lock);
                Finished = true;
            }
            Changed.notify_all();
        }
        bool WaitFor(int AMilliseconds)
        {
            std::unique_lock<std::mutex> l(Lock);
            return Changed.wait_for(l, std::chrono::milliseconds(AMilliseconds), [this] { return Finished; });
        }
        void Wait()
        {
            std::unique_lock<std::mutex> l(Lock);
            Changed.wait(l, [this] { return Finished; });
        }
    };
    auto state = std::make_shared<TTaskState>();
    auto* task = new TXPathTask([this, state] {
        try {
            EvaluateEnabledRules(&state->Cancel);
        } catch (...) {
            // Ends the task; rule errors are already findings and a break is seen by the poller.
        }
        state->Finish();
    });
    TW_HANDOVER_RELEASE(task);
    QThreadPool::globalInstance()->start(task);
    for (;;) {
        if (state->WaitFor(50))
            return;
        if (!Analyser)
            continue;
        try {
            Analyser->CheckAnalysisBroken(kPhase5);
        } catch (const EAnalysisBroken&) {
            state->Cancel = true;
            state->Wait();
            throw;
        }
    }
}

namespace {
bool isEvaluated(const TCRCustomRuleDefinition& ARule)
{
    return ARule.Enabled() && ARule.FireType() == TCRRuleFireType::XPathExpression &&
           !ARule.XPathExpression().isEmpty();
}
} // namespace

bool TCRCodeTreeProcessor::HasRulesToEvaluate(TCustomAnalyzerCRRules* ARules)
{
    if (ARules)
        for (const auto& rule : ARules->Items())
            if (isEvaluated(*rule))
                return true;
    return false;
}

void TCRCodeTreeProcessor::EvaluateEnabledRules(const std::atomic<bool>* ACancel)
{
    const qint64 start = tickCount();
    if (FRuleDefinitions) {
        for (const auto& rule : FRuleDefinitions->Items()) {
            if (ACancel && *ACancel)
                break;
            if (!isEvaluated(*rule))
                continue;
            EvaluateRule(rule.get(), true);
        }
    }
    FElapsedTime = unsigned(tickCount() - start);
}

void TCRCodeTreeProcessor::EvaluateRule(TCRCustomRuleDefinition* ARule, bool AOnTask)
{
    try {
        FLastError.clear();
        const qint64 start = tickCount();
        ProcessMessagesWhenDue(AOnTask);
        if (!FDoc)
            throw EXPathError(QStringLiteral("No code tree document"));
        TXPathSelection sel(FDoc, ARule->XPathExpression(), OperationLimit);
        FElapsedTime = unsigned(tickCount() - start);
        if (!SingleRuleBenchmarkMode) {
            for (int i = 0; i < sel.Count(); ++i) {
                xmlNodePtr n = sel.Node(i);
                if (n && n->type == XML_ELEMENT_NODE)
                    AddNodeAlert(ARule, n);
                ProcessMessagesWhenDue(AOnTask);
            }
        }
        if (Analyser && Analyser->IsAnalysisBroken())
            throw EAnalysisBroken(kPhase4);
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (const rtl::Exception& e) {
        AddErrorAlert(ARule, e.message());
    } catch (const std::exception& e) {
        AddErrorAlert(ARule, QString::fromUtf8(e.what()));
    }
}

void TCRCodeTreeProcessor::AddNodeAlert(TCRCustomRuleDefinition* ARule, _xmlNode* ANode)
{
    int line = 1, col = 1;
    for (xmlNodePtr n = ANode; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        QString pos, ln;
        if (attrValue(n, "pos", pos) && attrValue(n, "line", ln) && !pos.isEmpty() && !ln.isEmpty()) {
            col = pos.trimmed().toInt();
            line = ln.trimmed().toInt();
            break;
        }
    }
    // Read the UID first so that a bad one fails before a half-filled finding exists.
    QString uidText;
    const bool hasUID = attrValue(ANode, "UID", uidText);
    const int uid = hasUID ? int(rtl::StrToInt(uidText)) : 0;
    TCRAlert* a = FAlerts->Add();
    a->RuleGUID = ARule->GUID();
    a->LineNo = line;
    a->CharPos = col;
    a->Token = TCRCodeTreeDispHelper::GetNodeToken(ANode);
    if (SourceCode && line >= 1 && line <= SourceCode->count())
        a->SetCodeLine((*SourceCode)[line - 1]);
    if (hasUID)
        a->CodeTreeItemUID = uid;
}

void TCRCodeTreeProcessor::AddErrorAlert(TCRCustomRuleDefinition* ARule, const QString& AMessage)
{
    FLastError = AMessage;
    TCRAlert* a = FAlerts->Add();
    a->RuleGUID = ARule->GUID();
    a->LineNo = 1;
    a->CharPos = 1;
    QString msg = AMessage;
    msg.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    msg.replace(QChar(u'\n'), QStringLiteral("\\n"));
    a->Token = PickLangTextFmt(
        QStringLiteral("XPath expression cannot be executed.\r\n\r\nError:\r\n%s.\t"
                       "Выражение XPath не может быть выполнено.\r\n\r\nОшибка:\r\n%s.\t"),
        {msg});
    if (ComPtr<IDebugLog> log = base::Project::GetDebugLog())
        log->Log(llError, a->Token + QLatin1Char(' ') +
                              PickLangTextFmt(QStringLiteral("Rule: %s %s/Правило %s %s/"),
                                              {ARule->GUID(), ResolveRuleText(ARule->Title())}));
}

void TCRCodeTreeProcessor::ProcessMessagesWhenDue(bool AOnTask)
{
    if (AOnTask || ProcessMessagesInterval == 0)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    const qint64 now = tickCount();
    if (now - FLastMessagesTick > qint64(ProcessMessagesInterval)) {
        QCoreApplication::processEvents();
        FLastMessagesTick = now;
    }
}

// ---------------------------------------------------------------------------

QVariant TCRCodeTreeDispHelper::GetNodeAttrValue(_xmlNode* ANode, const QString& AAttrName)
{
    const QByteArray name = AAttrName.toUtf8();
    xmlAttrPtr a = findAttr(ANode, name.constData());
    return a ? QVariant(attrText(a)) : QVariant();
}

QString TCRCodeTreeDispHelper::GetNodeFullPath(_xmlNode* ANode)
{
    QString path;
    for (xmlNodePtr n = ANode; n && n->type != XML_DOCUMENT_NODE; n = n->parent)
        path.prepend(QLatin1Char('/') + fromXml(n->name));
    return path;
}

QString TCRCodeTreeDispHelper::GetNodeToken(_xmlNode* ANode)
{
    QString result;
    for (const char* name : {"identifier", "value", "data_type", "token"})
        if (attrValue(ANode, name, result))
            break;
    if (result.isEmpty()) {
        QString par;
        if (attrValue(ANode, "parenthesized", par) && par == QLatin1String("yes"))
            return QStringLiteral("(");
    }
    return result;
}

qint64 TCRCodeTreeDispHelper::GetNodeTokenPos(_xmlNode* ANode)
{
    QString line, pos;
    if (!attrValue(ANode, "line", line) || !attrValue(ANode, "pos", pos))
        return MakeTokenPosition(0, 0);
    return MakeTokenPosition(int(rtl::StrToInt(pos)), int(rtl::StrToInt(line)));
}

// ---------------------------------------------------------------------------

QString TXMLCodeTreeUtils::UppercaseNotQuotted(const QString& AValue)
{
    QString r = AValue;
    bool inside = false;
    for (QChar& c : r) {
        if (c == u'"')
            inside = !inside;
        else if (!inside)
            c = c.toUpper();
    }
    return r;
}

QString TXMLCodeTreeUtils::Attrs::ProcessValue(const QString& AName, const QString& AValue)
{
    if (AName == QLatin1String("identifier") || AName == QLatin1String("token") || AName == QLatin1String("type") ||
        AName == QLatin1String("label"))
        return UppercaseNotQuotted(AValue);
    return AValue;
}

void TXMLCodeTreeUtils::Attrs::SetAttribute(_xmlNode* AXMLElement, const QString& AName, const QString& AValue)
{
    const QByteArray n = AName.toUtf8();
    const QByteArray v = ProcessValue(AName, AValue).toUtf8();
    xmlSetProp(AXMLElement, reinterpret_cast<const xmlChar*>(n.constData()),
               reinterpret_cast<const xmlChar*>(v.constData()));
}

} // namespace tw
