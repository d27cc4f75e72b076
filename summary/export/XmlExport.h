#pragma once
// A small DOM over libxml2 for the summary's XML exports: element names are
// checked (libxml2 writes invalid ones without complaint), texts are set raw
// and escaped once by the writer.
#include "summary/export/ExportHeader.h"

#include <QString>
#include <stdexcept>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace tw {

class EXmlExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TXmlExportDocument {
public:
    explicit TXmlExportDocument(const QString& ARootName);
    ~TXmlExportDocument();
    TXmlExportDocument(const TXmlExportDocument&) = delete;
    TXmlExportDocument& operator=(const TXmlExportDocument&) = delete;

    xmlNode* Root() const { return FRoot; }
    // Throws EXmlExportError for a name that is no valid XML name.
    xmlNode* AddElement(xmlNode* AParent, const QString& AName, const QString& AText = QString());
    void AddText(xmlNode* ANode, const QString& AText);
    void SetAttribute(xmlNode* ANode, const QString& AName, const QString& AValue);
    // The declaration, then every element on its own line, two blanks a level.
    QByteArray IndentedText() const;

private:
    xmlDoc* FDoc = nullptr;
    xmlNode* FRoot = nullptr;
};

// The element name of a grid column: the hint's "xml_tag=" text, else the
// caption with blanks as "_", characters no name may hold removed, "__" as
// "_", lower case and "_" before a leading non-letter; "column_N" when empty.
QString GridColumnXMLName(const TExportColumn& AColumn, int AIndex);

// One "row" element per grid row under AParent, child rows nested.
void ExportElTreeToXML(TXmlExportDocument& ADoc, xmlNode* AParent, const TExportGrid& AGrid,
                       const TProcessElTreeItemValueEvent& AHook, int AScriptPathCol);

} // namespace tw
