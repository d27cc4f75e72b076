#pragma once
// The XML form of the parse tree: a libxml2 document per tree whose document
// element is "code". The node methods (XMLDumpEl, XMLElSetAttr ...) are
// declared with TSTNode; this header has the plain routines around them.
#include "plsql/format/FormatState.h"
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace tw {

// Upper-cases per code unit, except inside double quotes.
QString UppercaseNotQuoted(const QString& AValue);
// The value as stored: "identifier", "token", "type" and "label" upper-cased
// outside quotes, every other attribute unchanged.
QString XMLAttributeValue(const QString& AName, const QString& AValue);
// Sets an attribute with the rule above; nothing on a nil element.
void XMLSetAttribute(_xmlNode* AElement, const QString& AName, const QString& AValue);
// Sets a number attribute; the value's text is shared in a tree's document.
void XMLSetNumberAttribute(_xmlNode* AElement, const char* AName, int AValue);
// From now on the attributes of the document share one text node per value;
// such a document is freed only by XMLFreeDocument.
void XMLShareAttributeTexts(_xmlDoc* ADoc);
// For a document only the dump reads: from now on its elements keep their
// "line" and "pos" in place (XMLElGetAttr reads them back) and every other
// attribute and text is dropped. Such a document is no XML form to show or
// to run XPath over.
void XMLKeepPositionsOnly(_xmlDoc* ADoc);
bool XMLKeepsPositionsOnly(_xmlDoc* ADoc);
// Frees a document, with its shared attribute texts.
void XMLFreeDocument(_xmlDoc* ADoc);
// Takes the element out of its document and frees it with what lies below it.
void XMLFreeElement(_xmlNode* AElement);
// A valid XML element name.
bool IsValidXMLElementName(const QString& AName);
// The document as UTF-8 text with its declaration, indented; empty for nil.
QString XMLDocumentText(_xmlDoc* ADoc);
// A new document with an empty document element of that name.
_xmlDoc* NewXMLDocument(const QString& ARootName);

// The formatter's XML effects routed to the document of the tree.
class TXMLFormatterServices : public TFormatterServices {
public:
    // Receives what is not XML (statistics, references); may be nil.
    explicit TXMLFormatterServices(TFormatterServices* ANext = nullptr) : FNext(ANext) {}
    void XMLElRememberPosition(TSTNode* ANode) override;
    _xmlNode* XMLAddChildElement(_xmlDoc* ADoc, _xmlNode* AParent, const QString& AName) override;
    void XMLSetAttribute(_xmlNode* AElement, const QString& AName, const QString& AValue) override;
    void AddAnalysisStat(TDeclStatCluster ACluster, int AKind, TTokenPosition APos, const QString& AName,
                         const QString& AText) override;
    int StructureTopicCount(const QString& ATopic) override;
    void RegisterBuiltinReferences(const QString& AText, TTokenPosition APos) override;

private:
    TFormatterServices* FNext;
};

} // namespace tw
