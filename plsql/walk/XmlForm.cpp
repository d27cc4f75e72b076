#include "plsql/walk/XmlForm.h"
#include "common/TextFields.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/Node.h"
#include "platform/rtl/StringList.h"

#include <QHash>

#include <libxml/tree.h>
#include <libxml/dict.h>
#include <libxml/xmlmemory.h>

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

namespace {

const xmlChar* X(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

QString fromX(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// The UTF-8 form of an element or attribute name, and whether it is a valid
// name; nil for an invalid one. The dump writes a few hundred names millions of
// times: each is converted and checked once per thread.
const xmlChar* utf8Name(const QString& AName)
{
    thread_local QHash<QString, QByteArray> names;
    // Past this many, a name is converted for the call alone: the names come
    // from the program, but nothing should let the table grow without end.
    constexpr qsizetype kMaxNames = 4096;
    thread_local QByteArray uncached;
    auto it = names.constFind(AName);
    if (it == names.constEnd()) {
        QByteArray utf8 = AName.toUtf8();
        if (AName.isEmpty() || xmlValidateName(X(utf8), 0) != 0)
            utf8 = QByteArray();
        if (names.size() >= kMaxNames) {
            uncached = utf8;
            return uncached.isNull() ? nullptr : X(uncached);
        }
        it = names.insert(AName, utf8);
    }
    return it->isNull() ? nullptr : X(*it);
}

// A value in UTF-8, in a buffer of the caller's for the usual short ASCII text.
class TUtf8Value {
public:
    explicit TUtf8Value(QStringView AValue)
    {
        const qsizetype n = AValue.size();
        // A NUL ends the value as a C string: the long path cuts it there too.
        if (n < qsizetype(sizeof(FShort)) && NarrowAscii(AValue, FShort) && !memchr(FShort, 0, size_t(n))) {
            FShort[n] = '\0';
            FText = FShort;
            return;
        }
        FLong = AValue.toUtf8();
        FText = FLong.constData();
    }
    const char* text() const { return FText; }

private:
    char FShort[128];
    QByteArray FLong;
    const char* FText = nullptr;
};

// The attribute of that name, without the namespace and DTD lookups of xmlHasProp.
xmlAttrPtr findAttribute(_xmlNode* e, const xmlChar* name)
{
    for (xmlAttrPtr a = e->properties; a; a = a->next)
        if (a->name == name || (a->name[0] == name[0] && qstrcmp(reinterpret_cast<const char*>(a->name),
                                                                  reinterpret_cast<const char*>(name)) == 0))
            return a;
    return nullptr;
}

_xmlNode* newElement(_xmlDoc* doc, const QString& name)
{
    const xmlChar* n = doc ? utf8Name(name) : nullptr;
    return n ? xmlNewDocNode(doc, nullptr, n, nullptr) : nullptr;
}

// The attribute texts of a tree's document, one text node per value for all
// the attributes that hold it: an element's seven or so attributes each cost
// an attribute and a text node, and most values (positions, kinds, types)
// repeat throughout a script. The text nodes hang from no parent and are
// freed with the pool; XPath reads an attribute's value through its text but
// never reaches the text node itself.
class TAttributeTexts {
public:
    static constexpr int kMagic = 0x54574154;
    int Magic = kMagic;
    // A document nobody reads but the dump itself: its elements keep their
    // line and position in place of attributes, every other value is dropped.
    bool PositionsOnly = false;
    // The nodes whose element lies in this document (TSTNode::SetXMLElement).
    qint64 Holders = 0;

    explicit TAttributeTexts(xmlDocPtr ADoc) : FDoc(ADoc) {}
    ~TAttributeTexts()
    {
        for (auto& chunk : FNumbers)
            if (chunk)
                for (xmlNodePtr t : *chunk)
                    if (t)
                        freeText(t);
        for (xmlNodePtr t : FTextSlots)
            if (t)
                freeText(t);
    }

    static TAttributeTexts* Of(xmlDocPtr ADoc)
    {
        auto* p = ADoc ? static_cast<TAttributeTexts*>(ADoc->_private) : nullptr;
        return p && p->Magic == kMagic ? p : nullptr;
    }

    bool Owns(xmlNodePtr ANode) const { return ANode && ANode->_private == const_cast<TAttributeTexts*>(this); }

    // The shared text of a value; nil for a value kept apart (a text pool of
    // bounded size: once full, new values get a text node of their own).
    xmlNodePtr Number(int AValue)
    {
        if (AValue < 0 || AValue >= kMaxNumber)
            return nullptr;
        const size_t c = size_t(AValue) >> kChunkBits;
        if (c >= FNumbers.size())
            FNumbers.resize(c + 1);
        if (!FNumbers[c])
            FNumbers[c] = std::make_unique<std::array<xmlNodePtr, kChunk>>();
        xmlNodePtr& t = (*FNumbers[c])[size_t(AValue) & (kChunk - 1)];
        if (!t) {
            char text[16];
            const auto r = std::to_chars(text, text + sizeof(text) - 1, AValue);
            *r.ptr = '\0';
            t = newText(text);
        }
        return t;
    }
    xmlNodePtr Text(const char* AValue)
    {
        const std::string_view value(AValue);
        if (FTextSlots.empty())
            FTextSlots.assign(1024, nullptr);
        xmlNodePtr* slot = findSlot(FTextSlots, value);
        if (*slot)
            return *slot;
        if (FTextCount >= kMaxTexts)
            return nullptr;
        if ((FTextCount + 1) * 2 > FTextSlots.size()) {
            std::vector<xmlNodePtr> bigger(FTextSlots.size() * 2, nullptr);
            for (xmlNodePtr t : FTextSlots)
                if (t)
                    *findSlot(bigger, reinterpret_cast<const char*>(t->content)) = t;
            FTextSlots.swap(bigger);
            slot = findSlot(FTextSlots, value);
        }
        ++FTextCount;
        return *slot = newText(AValue);
    }

    // Lets go of the shared texts of every attribute below AFrom, so that the
    // document frees only what is its own.
    void Detach(xmlNodePtr AFrom)
    {
        std::vector<xmlNodePtr> stack;
        if (AFrom)
            stack.push_back(AFrom);
        while (!stack.empty()) {
            xmlNodePtr n = stack.back();
            stack.pop_back();
            for (; n; n = n->next) {
                if (n->type != XML_ELEMENT_NODE)
                    continue;
                for (xmlAttrPtr a = n->properties; a; a = a->next)
                    if (Owns(a->children))
                        a->children = a->last = nullptr;
                if (n->children)
                    stack.push_back(n->children);
            }
        }
    }

private:
    static constexpr int kChunkBits = 10;
    static constexpr size_t kChunk = size_t(1) << kChunkBits;
    static constexpr int kMaxNumber = 1 << 24;
    static constexpr size_t kMaxTexts = 65536;

    xmlNodePtr newText(const char* AValue)
    {
        xmlNodePtr t = xmlNewDocText(FDoc, reinterpret_cast<const xmlChar*>(AValue));
        t->_private = this;
        return t;
    }
    static void freeText(xmlNodePtr t)
    {
        t->_private = nullptr;
        xmlFreeNode(t);
    }

    // The slot of the text of that value, or the empty slot where it would go:
    // the texts are their own keys (open addressing, at most half full).
    static xmlNodePtr* findSlot(std::vector<xmlNodePtr>& ASlots, std::string_view AValue)
    {
        const size_t mask = ASlots.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(AValue) & mask;; i = (i + 1) & mask) {
            xmlNodePtr t = ASlots[i];
            if (!t || AValue == reinterpret_cast<const char*>(t->content))
                return &ASlots[i];
        }
    }

    xmlDocPtr FDoc;
    std::vector<std::unique_ptr<std::array<xmlNodePtr, kChunk>>> FNumbers;
    std::vector<xmlNodePtr> FTextSlots;
    size_t FTextCount = 0;
};

// The line and position of an element of a positions-only document: packed
// into the element's validation pointer, which nothing else of such a document
// uses, with the "extra" field telling which of the two is set.
constexpr unsigned short kHasLine = 1, kHasPos = 2;

bool positionsOnly(const _xmlNode* e)
{
    const TAttributeTexts* p = e ? TAttributeTexts::Of(e->doc) : nullptr;
    return p && p->PositionsOnly;
}

// 1 for "line", 2 for "pos", 0 for any other name.
unsigned short positionName(const xmlChar* name)
{
    const char* n = reinterpret_cast<const char*>(name);
    if (std::strcmp(n, "line") == 0)
        return kHasLine;
    if (std::strcmp(n, "pos") == 0)
        return kHasPos;
    return 0;
}

unsigned short positionName(const QString& name)
{
    return name == u"line" ? kHasLine : name == u"pos" ? kHasPos : 0;
}

void setPlacedNumber(_xmlNode* e, unsigned short which, int value)
{
    auto packed = reinterpret_cast<quintptr>(e->psvi);
    const quint64 v = quint32(value);
    packed = which == kHasLine ? (packed & 0xFFFFFFFFu) | quintptr(v << 32) : (packed & ~quintptr(0xFFFFFFFFu)) | quintptr(v);
    e->psvi = reinterpret_cast<void*>(packed);
    e->extra |= which;
}

bool placedNumber(const _xmlNode* e, unsigned short which, int& value)
{
    if (!(e->extra & which))
        return false;
    const auto packed = quint64(reinterpret_cast<quintptr>(e->psvi));
    value = int(quint32(which == kHasLine ? packed >> 32 : packed));
    return true;
}

// The number a text attribute value reads as (QString::toInt's reading).
int numberOfText(const char* value)
{
    return QString::fromUtf8(value).toInt();
}

// Gives the attribute the pool's text of the value, dropping a text of its own.
void useSharedText(xmlAttrPtr a, xmlNodePtr shared, TAttributeTexts& pool)
{
    if (a->children == shared)
        return;
    if (a->children && !pool.Owns(a->children))
        xmlFreeNodeList(a->children);
    a->children = a->last = shared;
}

// Sets the attribute to the UTF-8 value; an unchanged value keeps its text
// node (nodes that share an element set its position again and again), a
// changed one is rewritten in place, or pointed at another shared text.
void setAttributeUtf8(_xmlNode* e, const xmlChar* name, const char* value, xmlNodePtr shared = nullptr)
{
    TAttributeTexts* pool = TAttributeTexts::Of(e->doc);
    if (pool && pool->PositionsOnly) {
        if (const unsigned short which = positionName(name))
            setPlacedNumber(e, which, numberOfText(value));
        return;
    }
    if (pool && !shared)
        shared = pool->Text(value);
    xmlAttrPtr a = findAttribute(e, name);
    if (a) {
        xmlNodePtr t = a->children;
        if (shared) {
            useSharedText(a, shared, *pool);
            return;
        }
        if (t && !t->next && t->type == XML_TEXT_NODE && t->content && !(pool && pool->Owns(t))) {
            if (qstrcmp(reinterpret_cast<const char*>(t->content), value) != 0)
                xmlNodeSetContent(t, reinterpret_cast<const xmlChar*>(value));
            return;
        }
        if (pool && pool->Owns(t)) {
            // A shared text is never changed in place: the attribute gets its own.
            a->children = a->last = xmlNewDocText(e->doc, reinterpret_cast<const xmlChar*>(value));
            a->children->parent = reinterpret_cast<xmlNodePtr>(a);
            return;
        }
    } else if (shared) {
        a = xmlNewNsProp(e, nullptr, name, nullptr);
        if (a)
            a->children = a->last = shared;
        return;
    }
    xmlSetProp(e, name, reinterpret_cast<const xmlChar*>(value));
}

void setNumber(_xmlNode* e, const xmlChar* name, int value)
{
    TAttributeTexts* pool = TAttributeTexts::Of(e->doc);
    if (pool && pool->PositionsOnly) {
        if (const unsigned short which = positionName(name))
            setPlacedNumber(e, which, value);
        return;
    }
    char text[16];
    const auto r = std::to_chars(text, text + sizeof(text) - 1, value);
    *r.ptr = '\0';
    setAttributeUtf8(e, name, text, pool ? pool->Number(value) : nullptr);
}

void setPosition(_xmlNode* e, TTokenPosition pos)
{
    if (!e)
        return;
    // Set for nearly every node the dump makes: without the names' lookup.
    const TAttributeTexts* pool = TAttributeTexts::Of(e->doc);
    if (pool && pool->PositionsOnly) {
        setPlacedNumber(e, kHasLine, pos.y);
        setPlacedNumber(e, kHasPos, pos.x);
        return;
    }
    setNumber(e, reinterpret_cast<const xmlChar*>("line"), pos.y);
    setNumber(e, reinterpret_cast<const xmlChar*>("pos"), pos.x);
}

} // namespace

QString UppercaseNotQuoted(const QString& AValue)
{
    QString r = AValue;
    bool quoted = false;
    for (QChar& c : r) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted)
            c = c.toUpper();
    }
    return r;
}

QString XMLAttributeValue(const QString& AName, const QString& AValue)
{
    if (AName == u"identifier" || AName == u"token" || AName == u"type" || AName == u"label")
        return UppercaseNotQuoted(AValue);
    return AValue;
}

void XMLSetAttribute(_xmlNode* AElement, const QString& AName, const QString& AValue)
{
    if (!AElement || AName.isEmpty())
        return;
    if (positionsOnly(AElement)) {
        if (const unsigned short which = positionName(AName))
            setPlacedNumber(AElement, which, AValue.toInt());
        return;
    }
    // A name libxml2 would refuse is still written, as xmlSetProp writes it.
    const xmlChar* name = utf8Name(AName);
    const QByteArray own = name ? QByteArray() : AName.toUtf8();
    if (!name)
        name = X(own);
    const TUtf8Value value(XMLAttributeValue(AName, AValue));
    setAttributeUtf8(AElement, name, value.text());
}

void XMLSetNumberAttribute(_xmlNode* AElement, const char* AName, int AValue)
{
    if (AElement)
        setNumber(AElement, reinterpret_cast<const xmlChar*>(AName), AValue);
}

void XMLShareAttributeTexts(_xmlDoc* ADoc)
{
    if (ADoc && !ADoc->_private)
        ADoc->_private = new TAttributeTexts(ADoc);
}

void XMLKeepPositionsOnly(_xmlDoc* ADoc)
{
    XMLShareAttributeTexts(ADoc);
    if (TAttributeTexts* pool = TAttributeTexts::Of(ADoc))
        pool->PositionsOnly = true;
}

bool XMLKeepsPositionsOnly(_xmlDoc* ADoc)
{
    const TAttributeTexts* pool = TAttributeTexts::Of(ADoc);
    return pool && pool->PositionsOnly;
}

void XMLFreeDocument(_xmlDoc* ADoc)
{
    if (!ADoc)
        return;
    // The shared texts go first, while the document they were made in (and
    // its dictionary) is still there.
    if (TAttributeTexts* pool = TAttributeTexts::Of(ADoc)) {
        pool->Detach(ADoc->children);
        ADoc->_private = nullptr;
        delete pool;
    }
    xmlFreeDoc(ADoc);
}

void XMLFreeElement(_xmlNode* AElement)
{
    if (!AElement)
        return;
    xmlUnlinkNode(AElement);
    if (TAttributeTexts* pool = TAttributeTexts::Of(AElement->doc))
        pool->Detach(AElement);
    xmlFreeNode(AElement);
}

bool IsValidXMLElementName(const QString& AName)
{
    return utf8Name(AName) != nullptr;
}

QString XMLDocumentText(_xmlDoc* ADoc)
{
    if (!ADoc)
        return {};
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(ADoc, &mem, &size, "UTF-8", 1);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return text;
}

_xmlDoc* NewXMLDocument(const QString& ARootName)
{
    xmlDocPtr doc = xmlNewDoc(X(QByteArrayLiteral("1.0")));
    // Element and attribute names are kept once per document, not once per node.
    doc->dict = xmlDictCreate();
    doc->encoding = xmlStrdup(X(QByteArrayLiteral("UTF-8")));
    xmlNodePtr root = newElement(doc, IsValidXMLElementName(ARootName) ? ARootName : QStringLiteral("code"));
    xmlDocSetRootElement(doc, root);
    return doc;
}

// --- TSTNode: the XML form

_xmlDoc* TSTNode::XMLDoc() const
{
    if (FOwnsXMLDoc)
        return FExtra->OwnedXMLDoc;
    return FXMLElement ? FXMLElement->doc : nullptr;
}

void TSTNode::XMLCreateDoc()
{
    if (XMLDoc())
        return;
    _xmlDoc* doc = NewXMLDocument(XMLGetElementTagName());
    XMLShareAttributeTexts(doc);
    Extra().OwnedXMLDoc = doc;
    FOwnsXMLDoc = true;
    SetXMLElement(xmlDocGetRootElement(doc));
}

void TSTNode::SetXMLElement(_xmlNode* AElement)
{
    if (AElement == FXMLElement)
        return;
    if (FXMLCounted)
        --TAttributeTexts::Of(FXMLElement->doc)->Holders;
    FXMLElement = AElement;
    TAttributeTexts* p = AElement ? TAttributeTexts::Of(AElement->doc) : nullptr;
    FXMLCounted = p != nullptr;
    if (p)
        ++p->Holders;
}

bool TSTNode::ReleaseXMLForm()
{
    if (!FOwnsXMLDoc || !FExtra || !FExtra->OwnedXMLDoc)
        return false;
    _xmlDoc* doc = FExtra->OwnedXMLDoc;
    TAttributeTexts* pool = TAttributeTexts::Of(doc);
    if (!pool)
        return false;
    std::vector<TSTNode*> todo{this};
    while (!todo.empty()) {
        TSTNode* n = todo.back();
        todo.pop_back();
        n->SetXMLElement(nullptr);
        for (TSTNode* c : n->FChildNodes)
            if (c)
                todo.push_back(c);
    }
    // A node that holds an element and hangs from no list of the tree keeps
    // the document alive.
    if (pool->Holders != 0)
        return false;
    FExtra->OwnedXMLDoc = nullptr;
    FOwnsXMLDoc = false;
    XMLFreeDocument(doc);
    return true;
}

void TSTNode::XMLDumpEl(rtl::StringList& Dst, PContextRec Ctx, _xmlNode* AParentXMLElement)
{
    if (FXMLElement) {
        XMLElRememberPosition(Dst, Ctx, false);
        return;
    }
    if (FParent && !AParentXMLElement && !FParent->FXMLElement)
        return;
    if (!IsMainDump(&Dst, Ctx))
        return;
    _xmlDoc* doc = XMLDoc();
    if (!doc && FParent)
        doc = FParent->XMLDoc();
    if (!doc && AParentXMLElement)
        doc = AParentXMLElement->doc;
    if (!doc)
        return;
    const QString name = FExtra && !FExtra->XMLElTagNameOverride.isEmpty() ? FExtra->XMLElTagNameOverride : XMLGetElementTagName();
    // A name the document refuses leaves the node (and so its subtree) without elements.
    _xmlNode* e = newElement(doc, name);
    if (!e)
        return;
    SetXMLElement(e);
    XMLElRememberPosition(Dst, Ctx, false);
    _xmlNode* parent = AParentXMLElement ? AParentXMLElement
                       : FParent         ? FParent->FXMLElement
                                         : xmlDocGetRootElement(doc);
    if (parent)
        xmlAddChild(parent, e);
    else
        xmlDocSetRootElement(doc, e);
}

void TSTNode::XMLInheritParentEl(rtl::StringList& Dst, PContextRec Ctx)
{
    // A measuring dump keeps the node's position as it was.
    if (FXMLElement || !FParent || !IsMainDump(&Dst, Ctx))
        return;
    SetXMLElement(FParent->FXMLElement);
    f_Dst_Pos = FParent->f_Dst_Pos;
    XMLElRememberPosition(Dst, Ctx, false);
}

void TSTNode::XMLElSetDirectly(rtl::StringList&, PContextRec, _xmlNode* AXMLElement)
{
    if (FXMLElement || !FParent)
        return;
    SetXMLElement(AXMLElement);
}

void TSTNode::XMLElSetAttr(rtl::StringList& Dst, PContextRec Ctx, const QString& AAttrName, int AAttrValue)
{
    XMLElSetAttr(Dst, Ctx, AAttrName, QString::number(AAttrValue));
}

void TSTNode::XMLElSetAttr(rtl::StringList& Dst, PContextRec Ctx, const QString& AAttrName, const QString& AAttrValue)
{
    XMLElSetAttr(Dst, Ctx, FXMLElement, AAttrName, AAttrValue);
}

void TSTNode::XMLElSetAttr(rtl::StringList& Dst, PContextRec Ctx, _xmlNode* AXMLElement, const QString& AAttrName,
                           const QString& AAttrValue)
{
    if (AXMLElement && IsMainDump(&Dst, Ctx))
        XMLSetAttribute(AXMLElement, AAttrName, AAttrValue);
}

QString TSTNode::XMLElGetAttr(const QString& AAttrName) const
{
    return XMLElGetAttr(FXMLElement, AAttrName);
}

QString TSTNode::XMLElGetAttr(_xmlNode* AXMLElement, const QString& AAttrName)
{
    if (!AXMLElement)
        return {};
    if (positionsOnly(AXMLElement)) {
        const unsigned short which = positionName(AAttrName);
        int v = 0;
        return which && placedNumber(AXMLElement, which, v) ? QString::number(v) : QString();
    }
    // The usual value is one text node: read in place, without xmlGetProp's copy.
    if (const xmlChar* name = utf8Name(AAttrName)) {
        xmlAttrPtr a = findAttribute(AXMLElement, name);
        if (!a)
            return {};
        xmlNodePtr t = a->children;
        if (t && !t->next && t->type == XML_TEXT_NODE)
            return fromX(t->content);
    }
    xmlChar* v = xmlGetProp(AXMLElement, X(AAttrName.toUtf8()));
    const QString r = fromX(v);
    xmlFree(v);
    return r;
}

_xmlNode* TSTNode::XMLElAddChild(rtl::StringList& Dst, PContextRec Ctx, const QString& ATagName,
                                 const QString& ATextValue, _xmlNode* AParentEl)
{
    _xmlDoc* doc = FXMLElement ? FXMLElement->doc : nullptr;
    if (!doc || !IsMainDump(&Dst, Ctx))
        return nullptr;
    _xmlNode* e = newElement(doc, ATagName);
    if (!e)
        return nullptr;
    setPosition(e, CurrentOutputPosition(Dst));
    xmlAddChild(AParentEl ? AParentEl : FXMLElement, e);
    if (!ATextValue.isEmpty() && !positionsOnly(e))
        xmlAddChild(e, xmlNewDocText(doc, X(ATextValue.toUtf8())));
    return e;
}

void TSTNode::XMLElRememberPosition(rtl::StringList& Dst, PContextRec Ctx, bool AForceUpdate)
{
    if (!IsMainDump(&Dst, Ctx))
        return;
    if (AForceUpdate || IsEmptyTokenPosition(f_Dst_Pos))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLElRememberPosition(Dst, Ctx, f_Dst_Pos);
}

void TSTNode::XMLElRememberPosition(rtl::StringList& Dst, PContextRec Ctx, TTokenPosition APos)
{
    if (FXMLElement && IsMainDump(&Dst, Ctx))
        setPosition(FXMLElement, APos);
}

void TSTNode::XMLElRememberFirstChildPosition(rtl::StringList& Dst, PContextRec Ctx)
{
    if (!FXMLElement || !IsMainDump(&Dst, Ctx))
        return;
    _xmlNode* first = FXMLElement->children;
    if (!first || first->type != XML_ELEMENT_NODE)
        return;
    const bool placed = positionsOnly(first);
    const bool hasLine = placed ? (first->extra & kHasLine) != 0 : xmlHasProp(first, X(QByteArrayLiteral("line"))) != nullptr;
    const bool hasPos = placed ? (first->extra & kHasPos) != 0 : xmlHasProp(first, X(QByteArrayLiteral("pos"))) != nullptr;
    if (!hasLine && !hasPos)
        return;
    const QString line = XMLElGetAttr(first, QStringLiteral("line"));
    const QString pos = XMLElGetAttr(first, QStringLiteral("pos"));
    if (hasLine)
        XMLSetAttribute(FXMLElement, QStringLiteral("line"), line);
    if (hasPos)
        XMLSetAttribute(FXMLElement, QStringLiteral("pos"), pos);
    f_Dst_Pos = TTokenPosition{pos.toInt(), line.toInt()};
}

QString TSTNode::XMLParentElementNodeName() const
{
    if (!FParent || !FParent->FXMLElement)
        return {};
    return fromX(FParent->FXMLElement->name);
}

// --- the formatter's XML effects

void TXMLFormatterServices::XMLElRememberPosition(TSTNode* ANode)
{
    if (ANode && ANode->FXMLElement)
        setPosition(ANode->FXMLElement, ANode->f_Dst_Pos);
}

_xmlNode* TXMLFormatterServices::XMLAddChildElement(_xmlDoc* ADoc, _xmlNode* AParent, const QString& AName)
{
    if (!AParent)
        return nullptr;
    QString name = AName;
    for (QChar& c : name)
        c = c.toLower();
    _xmlNode* e = newElement(ADoc ? ADoc : AParent->doc, name);
    if (e)
        xmlAddChild(AParent, e);
    return e;
}

void TXMLFormatterServices::XMLSetAttribute(_xmlNode* AElement, const QString& AName, const QString& AValue)
{
    tw::XMLSetAttribute(AElement, AName, AValue);
}

void TXMLFormatterServices::AddAnalysisStat(TDeclStatCluster ACluster, int AKind, TTokenPosition APos,
                                            const QString& AName, const QString& AText)
{
    if (FNext)
        FNext->AddAnalysisStat(ACluster, AKind, APos, AName, AText);
}

int TXMLFormatterServices::StructureTopicCount(const QString& ATopic)
{
    return FNext ? FNext->StructureTopicCount(ATopic) : 0;
}

void TXMLFormatterServices::RegisterBuiltinReferences(const QString& AText, TTokenPosition APos)
{
    if (FNext)
        FNext->RegisterBuiltinReferences(AText, APos);
}

} // namespace tw
