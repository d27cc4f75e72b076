#include "ui/project-tools/search/SearchResultsFile.h"

#include "common/AppMessages.h"
#include "common/Escaping.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "ui/project-tools/search/SearchResults.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tw {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

void setAttr(xmlNode* n, const char* name, const QString& value)
{
    xmlSetProp(n, X(name), X(value.toUtf8().constData()));
}

bool attr(xmlNode* n, const char* name, QString& value)
{
    xmlChar* v = xmlGetProp(n, X(name));
    if (!v)
        return false;
    value = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return true;
}

QString attrText(xmlNode* n, const char* name)
{
    QString v;
    attr(n, name, v);
    return v;
}

int attrInt(xmlNode* n, const char* name, int def = 0)
{
    QString v;
    if (!attr(n, name, v))
        return def;
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    return ok ? i : def;
}

// Numbers (0 false, others true) and the words true and false in any case.
bool attrBool(xmlNode* n, const char* name, bool& value)
{
    QString v;
    if (!attr(n, name, v))
        return false;
    v = v.trimmed();
    bool ok = false;
    const long long i = v.toLongLong(&ok);
    value = ok ? i != 0 : v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return true;
}

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString encoded(const QString& text) { return EncodeNbsp(XMLEscape(text)); }
QString decoded(const QString& text) { return XMLUnescape(DecodeNbsp(text)); }

bool isElement(xmlNode* n, const char* name = nullptr)
{
    return n->type == XML_ELEMENT_NODE && (!name || xmlStrcmp(n->name, X(name)) == 0);
}

int rootCodeId(const TProjectTreeItem* item)
{
    const TSQLItem* d = item ? item->Data() : nullptr;
    if (!d || !item->Parent() || d->ItemType() == itProject)
        return -1;
    return d->CodeID();
}

QString lastLibxmlError()
{
    const xmlError* e = xmlGetLastError();
    return e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("unknown error");
}

} // namespace

QString SearchResultsFileName(const TMySQLTree& project)
{
    return project.WorkDirectory() + QStringLiteral("search.xml");
}

bool SaveSearchResults(const TSearchResultPages& pages, const TMySQLTree& project)
{
    return SaveSearchResultsTo(pages, project, SearchResultsFileName(project));
}

bool SaveSearchResultsTo(const TSearchResultPages& pages, const TMySQLTree& project, const QString& fileName)
{
    if (!project.AnalysisDatabase())
        return false;
    bool anyPinned = false;
    for (int i = 0; i < pages.Count(); ++i)
        anyPinned = anyPinned || pages.Page(i)->Pinned;
    if (!anyPinned)
        return false;

    xmlDoc* doc = xmlNewDoc(X("1.0"));
    xmlNode* root = xmlNewNode(nullptr, X("search_data"));
    xmlDocSetRootElement(doc, root);
    setAttr(root, "version", QStringLiteral("1"));
    setAttr(root, "project_name", project.FileName());
    setAttr(root, "active_page", QString::number(pages.ActiveIndex()));
    for (int p = 0; p < pages.Count(); ++p) {
        const TSearchResultPage* page = pages.Page(p);
        if (!page->Pinned)
            continue;
        xmlNode* sr = xmlNewChild(root, nullptr, X("search_result"), nullptr);
        setAttr(sr, "caption", encoded(page->Caption));
        const TSearchResultList* list = page->List.get();
        if (!list)
            continue;
        const bool content = list->IsContentList();
        xmlNode* rl = xmlNewChild(sr, nullptr, X("result_list"), nullptr);
        setAttr(rl, "searched", encoded(list->Hint));
        setAttr(rl, "columns", QString::number(list->ColumnCount()));
        for (const auto& row : list->Rows) {
            xmlNode* li = xmlNewChild(rl, nullptr, X("list_item"), nullptr);
            const TSPrimKeyItem* k = row->Key.get();
            setAttr(li, "image", QString::number(row->ImageIndex));
            setAttr(li, "caption", XMLEscape(row->Text));
            setAttr(li, "name", XMLEscape(row->ColumnText(1)));
            setAttr(li, "type_status", XMLEscape(row->ColumnText(2)));
            setAttr(li, "text", content ? encoded(row->ColumnText(3)) : QString());
            setAttr(li, "line", content ? EncodeNbsp(row->ColumnText(4)) : QString());
            setAttr(li, "pos", content ? EncodeNbsp(row->ColumnText(5)) : QString());
            setAttr(li, "d_value", QString::number(k ? k->Value() : 0));
            setAttr(li, "d_lineno", QString::number(k ? k->LineNo : 0));
            setAttr(li, "d_colno", QString::number(k ? k->ColNo : 0));
            setAttr(li, "d_textlength", QString::number(k ? k->TextLength : 0));
            setAttr(li, "d_isregexpr", boolText(k && k->IsRegExpr));
            setAttr(li, "d_iswildcard", boolText(k && k->IsWildCard));
            setAttr(li, "d_wholewords", boolText(k && k->WholeWords));
            setAttr(li, "code_id", QString::number(rootCodeId(row->Item())));
        }
        if (!list->SortList.isEmpty()) {
            xmlNode* sl = xmlNewChild(sr, nullptr, X("sort_list"), nullptr);
            for (const auto& key : list->SortList) {
                xmlNode* li = xmlNewChild(sl, nullptr, X("list_item"), nullptr);
                setAttr(li, "column", QString::number(key.second));
                setAttr(li, "sort", key.first);
            }
        }
    }
    const int written = xmlSaveFormatFileEnc(QFile::encodeName(fileName).constData(), doc, "UTF-8", 1);
    xmlFreeDoc(doc);
    if (written < 0) {
        WriteAppLogClass(QStringLiteral("TFindTextDialog"),
                         QStringLiteral("Cannot write the search results file %1").arg(fileName), false);
        return false;
    }
    return true;
}

bool LoadSearchResults(TSearchResultPages& pages, const TMySQLTree& project, QString* error)
{
    return LoadSearchResultsFrom(pages, project, SearchResultsFileName(project), error);
}

bool LoadSearchResultsFrom(TSearchResultPages& pages, const TMySQLTree& project, const QString& fileName,
                           QString* error)
{
    if (!QFileInfo(fileName).isFile())
        return true;
    QFile f(fileName);
    QByteArray data;
    if (f.open(QIODevice::ReadOnly))
        data = f.readAll();
    xmlResetLastError();
    xmlDoc* doc = xmlReadMemory(data.constData(), int(data.size()), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc || !xmlDocGetRootElement(doc)) {
        const QString reason = doc ? QStringLiteral("the document has no root element") : lastLibxmlError();
        if (doc)
            xmlFreeDoc(doc);
        if (error)
            *error = QStringLiteral("Error while loading search results file: %1").arg(reason);
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(doc);
    QString version;
    if (!attr(root, "version", version) || version.trimmed() != QLatin1String("1")) {
        xmlFreeDoc(doc);
        return true;
    }
    TProjectTreeView* tree = project.TreeView();
    const QList<TProjectTreeItem*> items = tree ? tree->AllItems() : QList<TProjectTreeItem*>();
    const int firstPage = pages.Count();
    for (xmlNode* sr = root->children; sr; sr = sr->next) {
        if (!isElement(sr))
            continue;
        TSearchResultPage* page = pages.AddPage(decoded(attrText(sr, "caption")), true);
        TSearchResultList* list = nullptr;
        for (xmlNode* part = sr->children; part; part = part->next) {
            if (isElement(part, "result_list")) {
                list = page->List.get();
                const bool content = attrInt(part, "columns") > 4;
                list->Hint = decoded(attrText(part, "searched"));
                list->SetupColumns(content);
                for (xmlNode* li = part->children; li; li = li->next) {
                    if (!isElement(li))
                        continue;
                    TProjectTreeItem* item = nullptr;
                    QString codeText;
                    const int value = attrInt(li, "d_value");
                    if (attr(li, "code_id", codeText)) {
                        const int codeId = attrInt(li, "code_id", -2);
                        if (codeId == -1)
                            item = items.isEmpty() ? nullptr : items.first();
                        else if (const TSQLItem* it = project.IndexOf(codeId, true))
                            item = it->ProjectTreeItem();
                    } else if (value >= 0 && value < items.size()) {
                        item = items[value];
                    }
                    if (!item)
                        continue; // its script is no longer in the project
                    TSearchResultRow& row = list->AddRow();
                    row.Text = XMLUnescape(attrText(li, "caption"));
                    row.ImageIndex = attrInt(li, "image");
                    row.Columns = QStringList{XMLUnescape(attrText(li, "name")), XMLUnescape(attrText(li, "type_status")),
                                              QString(), QString(), QString(), QString()};
                    row.Key = std::make_unique<TSPrimKeyItem>(value);
                    row.Key->Data = item;
                    if (content) {
                        row.Columns[2] = decoded(attrText(li, "text"));
                        row.Columns[3] = DecodeNbsp(attrText(li, "line"));
                        row.Columns[4] = DecodeNbsp(attrText(li, "pos"));
                        row.Key->LineNo = attrInt(li, "d_lineno");
                        row.Key->ColNo = attrInt(li, "d_colno");
                        row.Key->TextLength = attrInt(li, "d_textlength");
                        bool b = false;
                        row.Key->IsRegExpr = attrBool(li, "d_isregexpr", b) && b;
                        if (attrBool(li, "d_iswildcard", b) || attrBool(li, "d_ispattern", b))
                            row.Key->IsWildCard = b;
                        row.Key->WholeWords = attrBool(li, "d_wholewords", b) && b;
                        row.Columns[5] = ProjectItemFullPath(item);
                    } else {
                        row.Columns[2] = ProjectItemFullPath(item);
                    }
                }
                list->Changed();
            } else if (isElement(part, "sort_list") && list) {
                list->SortList.clear();
                for (xmlNode* li = part->children; li; li = li->next) {
                    if (!isElement(li))
                        continue;
                    bool ok = false;
                    const int column = attrText(li, "column").trimmed().toInt(&ok);
                    if (ok)
                        list->SortList << qMakePair(attrText(li, "sort"), column);
                }
                list->SetSortListText(list->SortListText());
            }
        }
    }
    const int active = attrInt(root, "active_page", -1);
    if (active >= 0 && active < pages.Count() - firstPage)
        pages.SetActiveIndex(firstPage + active);
    xmlFreeDoc(doc);
    if (pages.Count() > 0) {
        pages.RefreshCount();
        pages.ShowTab();
    }
    return true;
}

} // namespace tw
