// Module XML to project items.
#include "ui/wizard/forms/FormXmlItems.h"

#include "analysis/SqlTokenizer.h"
#include "app/ProductInfo.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/StringList.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "ui/wizard/forms/FormsAgent.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tw {

namespace {

bool isContainer(TSQLItemType t) { return IsContainerTypeValue(t); }

bool isFolderLike(TSQLItemType t) { return IsFolderTypeValue(t); }

bool isScript(TSQLItemType t) { return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger; }

TSQLItemType groupingKind(const QString& tag)
{
    if (tag == QLatin1String("PROG_UNITS") || tag == QLatin1String("LIBRARY_MODULE"))
        return itOFProgUnitsFolder;
    if (tag == QLatin1String("CANVASES"))
        return itOFCanvasesFolder;
    if (tag == QLatin1String("BLOCKS"))
        return itOFBlocksFolder;
    if (tag == QLatin1String("ITEMS"))
        return itOFBlockItemsFolder;
    if (tag == QLatin1String("TRIGGERS"))
        return itOFTriggersFolder;
    return itUnknown;
}

TSQLItemType objectKind(const QString& type)
{
    if (type == QLatin1String("PROG_UNIT") || type == QLatin1String("LIB_PROG_UNIT"))
        return itOFProgUnit;
    if (type == QLatin1String("CANVAS"))
        return itOFCanvas;
    if (type == QLatin1String("BLOCK"))
        return itOFBlock;
    if (type == QLatin1String("ITEM"))
        return itOFBlockItem;
    if (type == QLatin1String("TRIGGER"))
        return itOFTrigger;
    return itUnknown;
}

QString folderCaption(TSQLItemType t)
{
    switch (t) {
    case itOFProgUnitsFolder: return PickLangText(QStringLiteral("Program Units/Программы/"));
    case itOFCanvasesFolder: return PickLangText(QStringLiteral("Canvases/Канвы/"));
    case itOFBlocksFolder: return PickLangText(QStringLiteral("Blocks/Блоки/"));
    case itOFTriggersFolder: return PickLangText(QStringLiteral("Triggers/Триггеры/"));
    case itOFBlockItemsFolder: return PickLangText(QStringLiteral("Items/Элементы/"));
    default: return {};
    }
}

QString tagOf(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

QString elementXml(xmlNodePtr n)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, n->doc, n, 0, 1);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return s;
}

void saveScriptText(TSQLItem* item, const QString& text)
{
    rtl::StringList lines;
    lines.setText(text);
    // The item's own encoding: its readers decode the working copy with it.
    SaveStringsCheckedEnc(lines, item->GetFileFullName() + QStringLiteral(".tmp"), item->InternalEncoding());
    item->SetUseTmpScriptFile(true);
    item->SetLinesCount(lines.count());
}

} // namespace

QString ClauseWithKeyword(const QString& keyword, const QString& clause)
{
    if (clause.trimmed().isEmpty())
        return clause;
    QString n = clause;
    n.replace(QLatin1Char('\t'), QLatin1Char(' '));
    n = n.trimmed();
    n.replace(QLatin1String("  "), QLatin1String(" "));
    n = n.trimmed();
    if (n.left(keyword.size()).toUpper() != keyword.toUpper())
        return keyword + QLatin1Char(' ') + clause;
    return clause;
}

QString BuildBlockSelect(xmlNodePtr block)
{
    const QString table = GetPropertyText(block, QStringLiteral("DML_DAT_NAM"));
    if (table.isEmpty())
        return {};
    QStringList columns;
    for (xmlNodePtr c = block->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || tagOf(c) != QLatin1String("ITEMS"))
            continue;
        for (xmlNodePtr i = c->children; i; i = i->next) {
            if (i->type != XML_ELEMENT_NODE || GetNodeAttribute(i, "type") != QLatin1String("ITEM"))
                continue;
            const QString mode = GetPropertyText(i, QStringLiteral("CALC_MODE"));
            QString v;
            if (mode == QLatin1String("NONE"))
                v = GetPropertyText(i, QStringLiteral("COL_NAM"));
            else if (mode == QLatin1String("FORMULA"))
                v = GetPropertyText(i, QStringLiteral("FORMULA"));
            if (!v.isEmpty())
                columns << v;
        }
        break;
    }
    if (columns.isEmpty())
        return {};
    QString where, order;
    const QString w = GetPropertyText(block, QStringLiteral("WHERE_CLAUSE"));
    if (!w.isEmpty())
        where = QStringLiteral("\r\n") + ClauseWithKeyword(QStringLiteral("WHERE"), w);
    const QString o = GetPropertyText(block, QStringLiteral("ORDR_BY_CLAUSE"));
    if (!o.isEmpty())
        order = QStringLiteral("\r\n") + ClauseWithKeyword(QStringLiteral("ORDER BY"), o);
    return QStringLiteral("SELECT ") + GetPropertyText(block, QStringLiteral("OPT_HINT")) + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + table + where + order + QLatin1Char(';');
}

QString WrapInBeginEnd(const QString& text)
{
    TSqlLineTokenizer::RangeState state;
    const auto tokens = TSqlLineTokenizer::TokenizeLine(text, state);
    QString first, last1, last2;
    bool haveFirst = false;
    int begins = 0;
    for (const auto& t : tokens) {
        if (t.Kind == TSqlLineTokenizer::tkComment || t.Kind == TSqlLineTokenizer::tkSpace) {
            // A skipped token: both ends hold the last significant one.
            last1 = last2;
            continue;
        }
        const QString up = t.Text.toUpper();
        if (!haveFirst) {
            first = up;
            haveFirst = true;
        }
        last1 = last2;
        last2 = up;
        if (up == QLatin1String("BEGIN") && ++begins >= 2)
            break;
    }
    const bool closedBlock = (first == QLatin1String("BEGIN") || first == QLatin1String("DECLARE")) && begins == 1 &&
                             last1 == QLatin1String("END") && last2 == QLatin1String(";");
    if (closedBlock)
        return text;
    return QStringLiteral("-- BEGIN/END keywords were added by Tarnwell\r\n\r\nBEGIN\r\n") + text + QStringLiteral("\r\nEND;");
}

QString WrapFormulaInBlock(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QStringLiteral("-- PL/SQL block was added by Tarnwell\r\n\r\nDECLARE\r\n  RESULT VARCHAR2(32000);\r\nBEGIN\r\n  RESULT := ") +
           text + QStringLiteral(";\r\nEND;");
}

TProjectTreeItem* FindOrAddFormsChildItem(TProjectTreeItem* parent, const QString& nameIn, TSQLItemType kind, TMySQLTree& project)
{
    auto childNamed = [&](const QString& n) -> TProjectTreeItem* {
        for (int i = 0; i < parent->Count(); ++i)
            if (parent->Child(i)->Text == n)
                return parent->Child(i);
        return nullptr;
    };
    QString name = nameIn;
    if (TProjectTreeItem* existing = childNamed(name)) {
        if (kind != itOFProgUnit)
            return existing;
        // A package specification and its body share their name.
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot < 0 ? name : name.left(dot);
        const QString ext = dot < 0 ? QString() : name.mid(dot);
        for (int n = 1;; ++n) {
            const QString numbered = stem + QStringLiteral(" [%1]").arg(n) + ext;
            if (!childNamed(numbered)) {
                name = numbered;
                break;
            }
        }
    }
    TProjectTreeItem* node = parent->AddChild(name);
    auto* item = new TSQLItem(node, &project, kind);
    if (kind == itOFCanvas)
        SetItemCodeStatus(node, isNotAvail, true);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    return node;
}

void CreateItemsFromFormXML(xmlNodePtr element, TProjectTreeItem* parent, const QString& prefix, TMySQLTree& project)
{
    for (xmlNodePtr c = element->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        TSQLItemType kind = groupingKind(tagOf(c));
        QString name;
        if (isContainer(kind)) {
            name = folderCaption(kind);
        } else {
            const QString type = GetNodeAttribute(c, "type");
            if (!type.isEmpty()) {
                kind = objectKind(type);
                name = GetNodeAttribute(c, "name");
            }
        }
        if (kind == itUnknown) {
            if (!c->children)
                continue;
            QString p = prefix;
            const QString type = GetNodeAttribute(c, "type");
            const QString objName = GetNodeAttribute(c, "name");
            if (tagOf(c) == QLatin1String("object") && type != QLatin1String("FORM_MODULE") &&
                type != QLatin1String("LIBRARY_MODULE") && !objName.isEmpty())
                p = p.isEmpty() ? objName : p + QStringLiteral("->") + objName;
            CreateItemsFromFormXML(c, parent, p, project);
            continue;
        }
        QString itemName, childPrefix;
        if (isFolderLike(kind)) {
            itemName = name;
            childPrefix = prefix;
        } else if (kind == itOFCanvas) {
            itemName = name + QStringLiteral(".cnv");
        } else {
            itemName = (prefix.isEmpty() ? QString() : (prefix + QStringLiteral("->")).toLower()) + name + QStringLiteral(".sql");
        }
        QString text;
        if (kind == itOFCanvas) {
            text = elementXml(c);
        } else if (kind == itOFBlock) {
            text = BuildBlockSelect(c);
        } else if (kind == itOFProgUnit || kind == itOFTrigger) {
            text = GetPropertyText(c, kind == itOFProgUnit ? QStringLiteral("PGU_TXT") : QStringLiteral("TRG_TXT"));
            // An empty trigger stays empty: a block without statements does not compile.
            if (kind == itOFTrigger && !text.isEmpty())
                text = name == QLatin1String("FORMULA-CALCULATION") ? WrapFormulaInBlock(text) : WrapInBeginEnd(text);
        }
        if (text.isEmpty() && isScript(kind))
            continue;
        TProjectTreeItem* node = FindOrAddFormsChildItem(parent, itemName, kind, project);
        TProjectTreeItem* scriptNode = node;
        if (kind == itOFBlock && !text.isEmpty())
            scriptNode = FindOrAddFormsChildItem(node, QStringLiteral("SQL Statement"), itSQLFile, project);
        if (!text.isEmpty() && scriptNode->Data()) {
            saveScriptText(scriptNode->Data(), text);
            scriptNode->Data()->UpdateItemInProjectDB();
        }
        if (kind != itOFCanvas && isContainer(kind))
            CreateItemsFromFormXML(c, node, childPrefix, project);
    }
}

bool LoadFormXMLDocument(const QString& xmlPath, TProjectTreeItem* moduleItem, TMySQLTree& project)
{
    // Blank text between elements is dropped, as the DOM of the reader's XML
    // expects; no network, no external entities.
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(xmlPath).constData(), nullptr, XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    bool ok = false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (root && root->children && root->children->type == XML_ELEMENT_NODE) {
        const QString tag = tagOf(root->children);
        if (tag == QLatin1String("form") || tag == QLatin1String("lib")) {
            try {
                CreateItemsFromFormXML(root->children, moduleItem, QString(), project);
            } catch (...) {
                xmlFreeDoc(doc);
                throw;
            }
            ok = true;
        }
    }
    xmlFreeDoc(doc);
    return ok;
}

} // namespace tw
