#include "ui/text/HtmlTypograph.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QByteArray>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace tw::ui {

namespace {

bool g_failed = false;
bool g_failNextLoad = false;
QString g_errorLog;

const char* const kBlockTags[] = {"p", "h1", "h2", "h3", "h4", "h5", "li"};

struct PassError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString nodeName(const xmlNode* n) { return n && n->name ? QString::fromUtf8(reinterpret_cast<const char*>(n->name)) : QString(); }

QString nodeText(const xmlNode* n)
{
    return n->content ? QString::fromUtf8(reinterpret_cast<const char*>(n->content)) : QString();
}

bool isText(const xmlNode* n) { return n && n->type == XML_TEXT_NODE; }

bool isSeparator(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void collectByTag(xmlNode* n, const char* tag, std::vector<xmlNode*>& out)
{
    for (xmlNode* c = n; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcasecmp(c->name, BAD_CAST tag) == 0)
            out.push_back(c);
        if (c->children)
            collectByTag(c->children, tag, out);
    }
}

xmlNode* findBody(xmlNode* n)
{
    for (xmlNode* c = n; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcasecmp(c->name, BAD_CAST "body") == 0)
            return c;
        if (xmlNode* b = findBody(c->children))
            return b;
    }
    return nullptr;
}

// Splits the text node's last two words off into a non-breaking group.
void textNodeRule(xmlNode* t)
{
    const QString text = nodeText(t);
    QStringList pieces;
    QString cur;
    for (QChar c : text) {
        if (isSeparator(c)) {
            pieces << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    pieces << cur;
    if (pieces.size() < 2)
        return;
    QString head;
    for (int i = 0; i < pieces.size() - 2; ++i)
        head += pieces.at(i) + u' ';
    QString group = pieces.at(pieces.size() - 2) + QChar(0x00A0) + pieces.last();
    if (!text.isEmpty() && isSeparator(text.back()))
        group += u' ';
    xmlNodeSetContent(t, nullptr);
    const QByteArray headUtf8 = head.toUtf8();
    xmlNodeAddContentLen(t, BAD_CAST headUtf8.constData(), headUtf8.size());
    xmlNode* font = xmlNewNode(nullptr, BAD_CAST "font");
    if (!font)
        throw PassError("out of memory");
    xmlSetProp(font, BAD_CAST "nowrap", BAD_CAST "yes");
    const QByteArray groupUtf8 = group.toUtf8();
    xmlAddChild(font, xmlNewTextLen(BAD_CAST groupUtf8.constData(), groupUtf8.size()));
    xmlAddNextSibling(t, font);
}

bool isProtected(const xmlNode* e)
{
    for (; e && e->type == XML_ELEMENT_NODE; e = e->parent) {
        if (xmlStrcasecmp(e->name, BAD_CAST "font") != 0)
            return false;
        xmlChar* v = xmlGetProp(e, BAD_CAST "nowrap");
        const QString nowrap = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)).toLower() : QString();
        xmlFree(v);
        if (nowrap == u"yes" || nowrap == u"1" || nowrap == u"true")
            return true;
    }
    return false;
}

bool elementRule(xmlNode* e)
{
    if (!e->children)
        return false;
    xmlNode* last = e->last;
    if (isText(last) && (nodeText(last) == u"." || nodeText(last) == u";" || nodeText(last) == u",")
        && e->children != last) {
        if (last->prev)
            elementRule(last->prev);
    } else if (!isText(last) || nodeText(last).isEmpty()) {
        elementRule(last);
    }
    if (isProtected(e))
        return false;
    for (xmlNode* c = e->last; c; c = c->prev) {
        if (isText(c)) {
            textNodeRule(c);
            return true;
        }
    }
    return false;
}

bool isVoid(const QString& name)
{
    static const QStringList v = {"br", "hr", "img", "input", "meta", "link", "area", "base", "col", "param", "wbr"};
    return v.contains(name);
}

QString escapeText(const QString& s, bool attr)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u'&') r += u"&amp;";
        else if (c == u'<' && !attr) r += u"&lt;";
        else if (c == u'>' && !attr) r += u"&gt;";
        else if (c == u'"' && attr) r += u"&quot;";
        else r += c;
    }
    return r;
}

// Lower-case tags, attributes in double quotes, U+00A0 as the character.
void serialize(const xmlNode* n, QString& out)
{
    for (; n; n = n->next) {
        switch (n->type) {
        case XML_TEXT_NODE:
            out += escapeText(nodeText(n), false);
            break;
        case XML_CDATA_SECTION_NODE:
            out += nodeText(n);
            break;
        case XML_COMMENT_NODE:
            out += QStringLiteral("<!--") + nodeText(n) + QStringLiteral("-->");
            break;
        case XML_ELEMENT_NODE: {
            const QString name = nodeName(n).toLower();
            out += QChar(u'<') + name;
            for (const xmlAttr* a = n->properties; a; a = a->next) {
                xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
                out += QChar(u' ') + nodeName(reinterpret_cast<const xmlNode*>(a)).toLower();
                out += QStringLiteral("=\"") + escapeText(v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString(), true) + u'"';
                xmlFree(v);
            }
            out += u'>';
            if (isVoid(name) && !n->children)
                break;
            serialize(n->children, out);
            out += QStringLiteral("</") + name + u'>';
            break;
        }
        default:
            break;
        }
    }
}

void logFailure(const QString& entry)
{
    g_errorLog += entry;
    g_failed = true;
}

struct DocGuard {
    htmlDocPtr doc = nullptr;
    ~DocGuard() { if (doc) xmlFreeDoc(doc); }
};

} // namespace

bool THTMLTypograph::HasBlockTag(const QString& AHTML)
{
    const QString s = AHTML.toLower();
    for (qsizetype i = s.indexOf(u'<'); i >= 0 && i + 2 < s.size(); i = s.indexOf(u'<', i + 1)) {
        const QChar a = s.at(i + 1), b = s.at(i + 2);
        if (a == u'p' && (b == u' ' || b == u'>')) return true;
        if (a == u'h' && b >= u'1' && b <= u'5') return true;
        if (a == u'l' && b == u'i') return true;
        if (a == u'b' && b == u'r') return true;
    }
    return false;
}

QString THTMLTypograph::Process(const QString& AHTML)
{
    if (g_failed || AHTML.contains(u"<no_typography>") || !HasBlockTag(AHTML))
        return AHTML;
    if (FCacheEnabled && FHasCache && AHTML == FCachedSourceHTML)
        return FCachedResult;
    try {
        QString text = AHTML;
        const qsizetype marker = text.toLower().indexOf(u"<typography>");
        if (marker >= 0)
            text.remove(marker, 12);
        const QString lower = text.toLower();
        QString head = QStringLiteral("<html>");
        const qsizetype h = lower.indexOf(u"<html");
        if (h >= 0) {
            const qsizetype close = text.indexOf(u'>', h);
            head = close >= 0 ? text.mid(h, close - h + 1) : text.mid(h);
        }
        QString rest = text;
        if (lower.startsWith(head))
            rest = text.mid(head.size());
        const QByteArray docText = (head + QStringLiteral("<body>") + rest + QStringLiteral("</body>")).toUtf8();

        DocGuard guard;
        QString steps;
        steps += u"\\Create varray";
        steps += u"\\Assign to varray";
        steps += u"\\Doc write";
        if (!g_failNextLoad)
            guard.doc = htmlReadMemory(docText.constData(), docText.size(), nullptr, "UTF-8",
                                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        g_failNextLoad = false;
        xmlNode* body = guard.doc ? findBody(xmlDocGetRootElement(guard.doc)) : nullptr;
        if (!body) {
            logFailure(QStringLiteral("LoadDoc (%1) :: %2. %3\r\n%4\r\n")
                           .arg(steps, QStringLiteral("EHTMLParserError"),
                                QStringLiteral("The HTML text could not be loaded."), QString()));
            return AHTML;
        }
        ++FDocumentsBuilt;

        try {
            bool processed = false;
            for (const char* tag : kBlockTags) {
                std::vector<xmlNode*> elements;
                collectByTag(body->children, tag, elements);
                for (xmlNode* e : elements)
                    processed = elementRule(e) || processed;
            }
            if (!processed) {
                std::vector<xmlNode*> children;
                for (xmlNode* c = body->children; c; c = c->next)
                    children.push_back(c);
                for (xmlNode* c : children) {
                    if (isText(c)) {
                        textNodeRule(c);
                    } else if (c->type == XML_ELEMENT_NODE && isText(c->children)) {
                        if (!c->next || nodeName(c->next).toUpper() == u"BR")
                            textNodeRule(c->children);
                    }
                }
            }
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("ProcessTags :: PassError. ") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n\r\n"));
        }

        QString result = head + QStringLiteral("\r\n");
        serialize(body->children, result);
        FCachedSourceHTML = AHTML;
        FCachedResult = result;
        FHasCache = true;
        return result;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("Process :: std::exception. ") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n\r\n"));
        return AHTML;
    }
}

bool THTMLTypograph::TypographFailed() { return g_failed; }
QString THTMLTypograph::TypographErrorLog() { return g_errorLog; }

QString THTMLTypograph::InitializationFailureMessage()
{
    if (!g_failed)
        return {};
    return QStringLiteral("Typograph initialization failure.\r\nError: %1").arg(g_errorLog);
}

void THTMLTypograph::FailNextLoadForTest() { g_failNextLoad = true; }

void THTMLTypograph::ResetFailureForTest()
{
    g_failed = false;
    g_failNextLoad = false;
    g_errorLog.clear();
}

} // namespace tw::ui
