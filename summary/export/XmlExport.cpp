#include "summary/export/XmlExport.h"

#include "common/Escaping.h"
#include "common/LangText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

namespace tw {

namespace {
const xmlChar* X(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}
} // namespace

TXmlExportDocument::TXmlExportDocument(const QString& ARootName)
{
    FDoc = xmlNewDoc(X("1.0"));
    FRoot = xmlNewDocNode(FDoc, nullptr, X(ARootName.toUtf8()), nullptr);
    xmlDocSetRootElement(FDoc, FRoot);
}

TXmlExportDocument::~TXmlExportDocument()
{
    xmlFreeDoc(FDoc);
}

xmlNode* TXmlExportDocument::AddElement(xmlNode* AParent, const QString& AName, const QString& AText)
{
    const QByteArray name = AName.toUtf8();
    if (name.isEmpty() || xmlValidateName(X(name), 0) != 0)
        throw EXmlExportError("\"" + name.toStdString() + "\" is no valid XML element name");
    xmlNode* n = xmlNewDocNode(FDoc, nullptr, X(name), nullptr);
    xmlAddChild(AParent, n);
    if (!AText.isEmpty())
        AddText(n, AText);
    return n;
}

void TXmlExportDocument::AddText(xmlNode* ANode, const QString& AText)
{
    const QByteArray t = AText.toUtf8();
    xmlAddChild(ANode, xmlNewDocTextLen(FDoc, X(t), t.size()));
}

void TXmlExportDocument::SetAttribute(xmlNode* ANode, const QString& AName, const QString& AValue)
{
    xmlSetProp(ANode, X(AName.toUtf8()), X(AValue.toUtf8()));
}

QByteArray TXmlExportDocument::IndentedText() const
{
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(FDoc, &mem, &size, "UTF-8", 1);
    QByteArray out(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return out;
}

QString GridColumnXMLName(const TExportColumn& AColumn, int AIndex)
{
    const int tag = AColumn.Hint.indexOf(QLatin1String("xml_tag="));
    if (tag >= 0) {
        const int start = tag + 8;
        const int end = AColumn.Hint.indexOf(QLatin1Char(';'), start);
        return AColumn.Hint.mid(start, end < 0 ? -1 : end - start);
    }
    QString s = AColumn.Caption;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    static const QString invalid = QStringLiteral("\\/:*?\"<>|()[]{},;'=\r\n\t");
    QString cleaned;
    for (QChar ch : s)
        if (!invalid.contains(ch))
            cleaned += ch;
    while (cleaned.contains(QLatin1String("__")))
        cleaned.replace(QLatin1String("__"), QLatin1String("_"));
    cleaned = cleaned.toLower();
    if (cleaned.isEmpty())
        return QStringLiteral("column_") + QString::number(AIndex);
    if (!cleaned[0].isLetter())
        cleaned.prepend(QLatin1Char('_'));
    return cleaned;
}

void ExportElTreeToXML(TXmlExportDocument& ADoc, xmlNode* AParent, const TExportGrid& AGrid,
                       const TProcessElTreeItemValueEvent& AHook, int AScriptPathCol)
{
    const QList<int> shown = AGrid.ShownColumns();
    QStringList names;
    for (int c = 0; c < AGrid.Columns.size(); ++c)
        names << GridColumnXMLName(AGrid.Columns[c], c);
    std::function<void(xmlNode*, const QList<TGridRow>&, int)> rows = [&](xmlNode* parent,
                                                                          const QList<TGridRow>& list, int level) {
        for (const TGridRow& r : list) {
            xmlNode* row = ADoc.AddElement(parent, QStringLiteral("row"));
            if (AGrid.ShowCheckBoxes)
                ADoc.SetAttribute(row, QStringLiteral("checked"),
                                  PickLangText(r.Checked ? QStringLiteral("Yes/Да/") : QStringLiteral("No/Нет/")));
            if (AScriptPathCol != -1)
                ADoc.AddElement(row, QStringLiteral("script_path"), TExportGrid::Cell(r, AScriptPathCol));
            for (int c : shown) {
                QString tag = names[c];
                QString value = TExportGrid::Cell(r, c);
                if (AHook)
                    AHook(tag, value, r, level, c, eefXML);
                if (tag.isEmpty())
                    continue;
                // Raw text: the writer escapes it once.
                value = r.IsHTML ? HTMLUnescape(RemoveHTMLTags(value)) : RemoveHTMLTags(value);
                ADoc.AddElement(row, tag, value);
            }
            rows(row, r.Children, level + 1);
        }
    };
    rows(AParent, AGrid.Rows, 0);
}

} // namespace tw
