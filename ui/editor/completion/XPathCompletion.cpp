#include "ui/editor/completion/XPathCompletion.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QFile>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tw {

const QString cXPathBoundaryChars = QStringLiteral("!()*+,-/:<=>@[]|");
const QString cXPathSpaceChars = QStringLiteral("\t\n\r ");
const QString cXPathEnforceChars = QStringLiteral("/:@");

namespace {

const QString kComparisonChars = QStringLiteral("!<=>");

bool isAndOr(const QString& w)
{
    return w.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0 || w.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0;
}

QString fromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

QString qualifiedName(const xmlChar* name, xmlNsPtr ns)
{
    QString n = fromXml(name);
    if (ns && ns->prefix)
        n = fromXml(ns->prefix) + u':' + n;
    return n;
}

// The DOM's name of a node: elements and attributes by their qualified name,
// the others by their kind.
QString nodeName(xmlNodePtr n)
{
    switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return qualifiedName(n->name, n->ns);
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE: return QStringLiteral("#document");
    case XML_PI_NODE: return fromXml(n->name);
    default: return fromXml(n->name);
    }
}

// The first message of one evaluation, from the context's structured handler
// or from the thread's generic one (libxml2 uses both).
struct TErrorCapture {
    QString Message;
    void add(const QString& t)
    {
        const QString s = t.trimmed();
        if (!s.isEmpty() && Message.isEmpty())
            Message = s;
    }
};

void structuredHandler(void* user, xmlErrorPtr e)
{
    if (user && e)
        static_cast<TErrorCapture*>(user)->add(QString::fromUtf8(e->message ? e->message : "XPath error"));
}

void genericHandler(void* user, const char* fmt, ...)
{
    if (!user)
        return;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    static_cast<TErrorCapture*>(user)->add(QString::fromUtf8(buf));
}

} // namespace

bool XPathSplitStartValue(const QString& AStartValue, QString& ALeadingStr, QChar& ABoundaryChar, QString& ADataFilter)
{
    ALeadingStr.clear();
    ADataFilter.clear();
    ABoundaryChar = QChar();
    if (AStartValue.trimmed().isEmpty())
        return false;
    QStringList words;
    {
        QString w;
        for (QChar c : AStartValue) {
            if (cXPathSpaceChars.contains(c)) {
                words << w;
                w.clear();
            } else {
                w += c;
            }
        }
        words << w;
    }
    const qsizetype n = words.size();
    if (n >= 2 && isAndOr(words[n - 1])) {
        ABoundaryChar = u'[';
        ALeadingStr = AStartValue;
        return true;
    }
    if (n >= 3 && isAndOr(words[n - 2])) {
        ABoundaryChar = u'[';
        ALeadingStr = AStartValue;
        ADataFilter = words[n - 1];
        return true;
    }
    qsizetype i = AStartValue.size() - 1;
    while (i >= 0 && !cXPathBoundaryChars.contains(AStartValue[i]))
        --i;
    // A boundary inside an apostrophe literal is none.
    if (i < 0 || AStartValue.left(i).count(u'\'') % 2 != 0) {
        ADataFilter = AStartValue;
        return false;
    }
    // "!=", "<=", ">=" and "==" are one boundary.
    if (AStartValue.endsWith(u'=') && i > 0 && kComparisonChars.contains(AStartValue[i - 1]))
        --i;
    ABoundaryChar = AStartValue[i];
    ALeadingStr = AStartValue.left(i);
    ADataFilter = AStartValue.mid(i + 1);
    if (kComparisonChars.contains(ABoundaryChar))
        ADataFilter = ABoundaryChar + ADataFilter;
    if (!ADataFilter.isEmpty() && cXPathSpaceChars.contains(ADataFilter.back()))
        ADataFilter.clear();
    return true;
}

QString XPathPrepareFilterValue(const QString& AValue)
{
    QString leading, filter;
    QChar b;
    XPathSplitStartValue(AValue, leading, b, filter);
    return filter.toUpper();
}

QString XPathStartValue(const QStringList& ALines, TBufferCoord ACaret, int* AStartChar)
{
    QString text;
    for (int l = 1; l < ACaret.Line && l <= ALines.size(); ++l)
        text += ALines[l - 1];
    QString line = ACaret.Line >= 1 && ACaret.Line <= ALines.size() ? ALines[ACaret.Line - 1] : QString();
    const int before = qMax(0, ACaret.Char - 1);
    if (line.size() < before)
        line += QString(before - line.size(), u' ');
    line.truncate(before);
    text += line;
    if (AStartChar) {
        QString leading, filter;
        QChar b;
        const bool ok = XPathSplitStartValue(line, leading, b, filter);
        *AStartChar = int(leading.size()) + (ok ? 1 : 0);
    }
    return text;
}

QString XPathTextBeforeCaret(const QString& ALineBeforeCaret, bool AKeep)
{
    QString s = ALineBeforeCaret;
    if (!AKeep)
        while (!s.isEmpty() && cXPathEnforceChars.contains(s.back()))
            s.chop(1);
    qsizetype i = s.size() - 1;
    while (i >= 0 && !cXPathBoundaryChars.contains(s[i]) && !cXPathSpaceChars.contains(s[i]))
        --i;
    return s.mid(i + 1);
}

bool XPathCanDescribeContext(const QString& ALineBeforeCaret)
{
    return !ALineBeforeCaret.isEmpty() && !cXPathEnforceChars.contains(ALineBeforeCaret.back());
}

// ---------------------------------------------------------------------------

TXPathCompletionRun::TXPathCompletionRun(_xmlDoc* ADoc, const TSimpleCallParameterParser* ASyntax) : FDoc(ADoc)
{
    if (ASyntax)
        FParameterParser.Assign(*ASyntax);
}

QString TXPathCompletionRun::ChildPath(const QString& APath)
{
    if (APath.endsWith(u'/') || APath.endsWith(QLatin1String("::")))
        return APath + u'*';
    return APath + QStringLiteral("/*");
}

QString TXPathCompletionRun::CutOpenPredicate(const QString& APath)
{
    bool inLiteral = false;
    int depth = 0;
    qsizetype lastOpen = -1;
    for (qsizetype i = 0; i < APath.size(); ++i) {
        const QChar c = APath[i];
        if (c == u'\'') {
            inLiteral = !inLiteral;
        } else if (!inLiteral) {
            if (c == u'[') {
                if (depth == 0)
                    lastOpen = i;
                ++depth;
            } else if (c == u']' && depth > 0) {
                --depth;
            }
        }
    }
    return depth > 0 && lastOpen >= 0 ? APath.left(lastOpen) : APath;
}

QString TXPathCompletionRun::FunctionNameBefore(const QString& AText)
{
    qsizetype i = AText.size();
    while (i > 0 && (AText[i - 1].isLetter() || AText[i - 1] == u'-'))
        --i;
    while (i < AText.size() && AText[i] == u'-')
        ++i;
    return AText.mid(i).toLower();
}

QString TXPathCompletionRun::AxisNameBefore(const QString& AText)
{
    QString s = AText;
    while (s.endsWith(u':'))
        s.chop(1);
    return FunctionNameBefore(s);
}

QString TXPathCompletionRun::CallNameBefore(const QString& AText)
{
    FParameterParser.Line = AText;
    FParameterParser.ScanParameters({int(AText.size()) + 1, 1});
    if (!FParameterParser.ParametersFound())
        return {};
    // The scan stopped at the call's opening parenthesis.
    return FunctionNameBefore(AText.left(FParameterParser.Position().Char - 1));
}

int TXPathCompletionRun::ParameterIndexAtEnd(const QString& AText)
{
    FParameterParser.Line = AText;
    FParameterParser.ScanParameters({int(AText.size()) + 1, 1});
    return FParameterParser.ParamIdx();
}

const TAxis* TXPathCompletionRun::FindAxis(const QString& AName) const
{
    const auto it = FAxisList.Items().find(AName);
    return it == FAxisList.Items().end() ? nullptr : &it.value();
}

TExpressionTypes TXPathCompletionRun::TypesFor(const QString& AStartValue, QString* APath, QChar* ABoundary)
{
    QString L, filter;
    QChar b;
    const bool split = XPathSplitStartValue(AStartValue, L, b, filter);
    if (APath)
        *APath = L;
    if (ABoundary)
        *ABoundary = b;
    if (!split)
        return bit(RootNodeNames) | bit(NodeAxes);
    switch (b.unicode()) {
    case u'!':
    case u'<':
    case u'=':
    case u'>': return bit(AttributesWithAxis) | bit(StringFunctions) | bit(NumericFunctions) | bit(ComparisonOperators);
    case u'(':
        return FFunctionList.GetExpressionTypesSuitableForParam(FunctionNameBefore(L), ParameterIndexAtEnd(AStartValue));
    case u')': return FFunctionList.GetExpressionTypesCompatibleWithResult(CallNameBefore(L));
    case u'*':
    case u'+':
    case u'-': return bit(AttributesWithAxis) | bit(NumericFunctions);
    case u',':
        return FFunctionList.GetExpressionTypesSuitableForParam(CallNameBefore(L), ParameterIndexAtEnd(AStartValue));
    case u'/':
        if (L.trimmed().isEmpty())
            return bit(RootNodeNames);
        if (L.endsWith(u'/'))
            return bit(NodeNames) | bit(NodeAxes);
        return bit(NodeNames) | bit(NodeAxes) | bit(NodeSetFunctions);
    case u']': return bit(NodeNames) | bit(NodeAxes);
    case u':': {
        const TAxis* axis = FindAxis(AxisNameBefore(L));
        if (!axis)
            return 0;
        if (!axis->NodeOnly())
            return bit(NodeNames) | bit(Attributes) | bit(NodeSetFunctions);
        return bit(NodeNames) | bit(NodeSetFunctions);
    }
    case u'@': return bit(Attributes);
    case u'[':
        return bit(NodeNames) | bit(AttributesWithAxis) | bit(AttributeAxes) | bit(StringFunctions) | bit(NumericFunctions) |
               bit(BooleanFunctions);
    case u'|': return bit(NodeNames);
    default: return 0;
    }
}

bool TXPathCompletionRun::Fill(const QString& AStartValue, QList<TCodeInsightData>& AList)
{
    FDistictIdx.clear();
    const qsizetype before = AList.size();
    QString L;
    QChar b;
    const TExpressionTypes types = TypesFor(AStartValue, &L, &b);
    if (types)
        FillByTypes(L, b, types, AList);
    return AList.size() > before;
}

void TXPathCompletionRun::FillByTypes(const QString& ALeading, QChar ABoundary, TExpressionTypes ATypes,
                                      QList<TCodeInsightData>& AList)
{
    QString path = ALeading;
    if (ABoundary == u'/' || ABoundary == u':')
        path += ABoundary;
    path = CutOpenPredicate(path);
    for (int t = 0; t <= NumericOperators; ++t) {
        if (!(ATypes & (1u << t)))
            continue;
        switch (TExpressionType(t)) {
        case NodeNames:
        case RootNodeNames: AddEntriesForPath(ChildPath(path), NodeNameMode, AList); break;
        case Attributes: AddEntriesForPath(path, AttrNoPrefix, AList); break;
        case AttributesWithAxis: AddEntriesForPath(path, AttrWithAt, AList); break;
        case NodeAxes: AddAxes(AList, FAxisList, true); break;
        case AttributeAxes: AddAxes(AList, FAxisList, false); break;
        case StringFunctions: AddFunctions(AList, FFunctionList, StringValue); break;
        case NodeSetFunctions: AddFunctions(AList, FFunctionList, NodeSet); break;
        case NumericFunctions: AddFunctions(AList, FFunctionList, NumericValue); break;
        case BooleanFunctions: AddFunctions(AList, FFunctionList, BooleanValue); break;
        case ComparisonOperators: AddComparisonOperators(AList); break;
        case BooleanOperators: AddBooleanOperators(AList); break;
        case NumericOperators: AddNumericOperators(AList); break;
        }
    }
}

void TXPathCompletionRun::AddEntriesForPath(const QString& APath, TNameMode AMode, QList<TCodeInsightData>& AList)
{
    if (!FDoc)
        return;
    // The handlers are the thread's own while this evaluation runs: libxml2
    // hands the context's own handler an error without its message.
    TErrorCapture errors;
    xmlSetGenericErrorFunc(&errors, genericHandler);
    xmlSetStructuredErrorFunc(&errors, structuredHandler);
    xmlXPathContextPtr ctx = xmlXPathNewContext(FDoc);
    xmlXPathObjectPtr result = nullptr;
    if (ctx) {
        // Relative paths start at the document node.
        ctx->node = reinterpret_cast<xmlNodePtr>(FDoc);
        const QByteArray expr = APath.toUtf8();
        result = xmlXPathEval(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
    } else {
        errors.add(QStringLiteral("Cannot create an XPath context"));
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    QString error = errors.Message;
    if (!result && error.isEmpty())
        error = QStringLiteral("Invalid expression");
    if (result && error.isEmpty() && result->type != XPATH_NODESET)
        error = QStringLiteral("Expression does not return a DOM node.");
    if (!error.isEmpty()) {
        AList << TCodeInsightData{QStringLiteral("Error"), error, error, error};
    } else if (result->nodesetval) {
        const xmlNodeSetPtr set = result->nodesetval;
        for (int i = 0; i < set->nodeNr; ++i) {
            xmlNodePtr node = set->nodeTab[i];
            if (!node)
                continue;
            if (AMode == NodeNameMode) {
                const QString name = nodeName(node);
                const QString key = QStringLiteral("n%") + name;
                if (FDistictIdx.contains(key))
                    continue;
                FDistictIdx.insert(key);
                AList << TCodeInsightData{QStringLiteral("XML node"), name, name, QStringLiteral("XML node")};
                continue;
            }
            if (node->type != XML_ELEMENT_NODE)
                continue;
            const QString elementName = nodeName(node);
            for (xmlAttrPtr a = node->properties; a; a = a->next) {
                const QString attr = qualifiedName(a->name, a->ns);
                if (attr == QLatin1String("UID"))
                    continue;
                const QString key = QStringLiteral("a%") + attr;
                if (FDistictIdx.contains(key))
                    continue;
                FDistictIdx.insert(key);
                xmlChar* v = xmlNodeListGetString(FDoc, a->children, 1);
                const QString value = fromXml(v);
                xmlFree(v);
                const QString shown = (AMode == AttrWithAt ? QStringLiteral("@") : QString()) + attr;
                AList << TCodeInsightData{QStringLiteral("XML node attribute"), shown, shown,
                                          QStringLiteral("XML node attribute\r\n%1.%2=\"%3\"").arg(elementName, attr, value)};
            }
        }
    }
    if (result)
        xmlXPathFreeObject(result);
    if (ctx)
        xmlXPathFreeContext(ctx);
}

QString TXPathCompletionRun::GetArgumentsText(const QString& AStartValue)
{
    const TFunctionList functions;
    const QString name = FunctionNameBefore(AStartValue);
    QString text;
    for (const TFunction& f : functions.Items())
        if (f.Name == name)
            text += f.GetDefinition(false) + u'\r';
    return text;
}

// ---------------------------------------------------------------------------

void XPathInitParserOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

_xmlDoc* XPathParseDocument(const QByteArray& AXml, QString& AError)
{
    XPathInitParserOnce();
    TErrorCapture errors;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        AError = QStringLiteral("Cannot create an XML parser");
        return nullptr;
    }
    xmlSetGenericErrorFunc(&errors, genericHandler);
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, AXml.constData(), int(AXml.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        AError = e && e->message ? QString::fromUtf8(e->message).trimmed() : errors.Message;
        if (AError.isEmpty())
            AError = QStringLiteral("Not an XML document");
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

_xmlDoc* XPathLoadDocument(const QString& AFileName, QString& AError)
{
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly)) {
        AError = QStringLiteral("Cannot read %1: %2").arg(AFileName, f.errorString());
        return nullptr;
    }
    return XPathParseDocument(f.readAll(), AError);
}

void XPathFreeDocument(_xmlDoc* ADoc)
{
    if (ADoc)
        xmlFreeDoc(ADoc);
}

} // namespace tw
