// The node menus of the CRUD pages in the report: reading, filtering and
// merging the menu arrays of the per-object pages, and pointing their items
// at the report's source pages and tree nodes.
#include "report/CRUDReportPages.h"

#include "app/FreeDiskSpaceHandler.h"
#include "common/LangText.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace tw {

namespace {

const QString kArrayName = QStringLiteral("var NodeExtInfo");
const QString kObjectsStart = QStringLiteral("<!-- Start Locate in Source Code objects -->");
const QString kObjectsEnd = QStringLiteral("<!-- End Locate in Source Code objects -->");
const QString kInternalLinkKey = QStringLiteral("\"objectUrl\":\"internal");
const QString kNodeKey = QStringLiteral("\"objectNode\":\"");
const QString kSourceStart = QStringLiteral("src=\"");

QString projectTreeText() { return PickLangText(QStringLiteral("Locate in Project Tree\tНайти в дереве проекта\t")); }
QString reportTreeText() { return PickLangText(QStringLiteral("Locate in Report Tree\tНайти в дереве отчета\t")); }
QString sourceCodeText() { return PickLangText(QStringLiteral("Locate in Source Code\tНайти в исходном коде\t")); }

// The markers the rewriting removes items by, in the language the items were
// written in (the page's texts are picked when it is written).
QString reportTreeMarker() { return QStringLiteral("\"text\":\"") + reportTreeText() + QLatin1Char('"'); }
QString sourceCodeMarker() { return QStringLiteral("\"text\":\"") + sourceCodeText() + QLatin1Char('"'); }

// The bounds of the array text: from the first "[" after the name up to
// (not including) the first ";" after it; false without them.
bool arrayBounds(const QString& text, qsizetype& from, qsizetype& to)
{
    const qsizetype at = text.indexOf(kArrayName);
    if (at < 0)
        return false;
    from = text.indexOf(QLatin1Char('['), at);
    to = text.indexOf(QLatin1Char(';'), at);
    return from >= 0 && to > from;
}

// Compact JSON that cannot close the script element it stands in.
QString compactJson(const QJsonArray& a)
{
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)).replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
}

// Removes one item text: together with the comma before it when that form
// occurs, else with the comma after it (an item at the head of its array),
// else alone, so that the array stays valid JSON.
void RemoveNodeExtItem(QString& json, const QString& item)
{
    if (json.contains(QLatin1Char(',') + item))
        json.replace(QLatin1Char(',') + item, QString());
    else if (json.contains(item + QLatin1Char(',')))
        json.replace(item + QLatin1Char(','), QString());
    else
        json.replace(item, QString());
}

// The item of the marker and the link, with its pairs in either order (a
// JSON writer may sort them by name).
void removeItem(QString& json, const QString& marker, const QString& url)
{
    const QString link = kInternalLinkKey + url + QLatin1Char('"');
    RemoveNodeExtItem(json, QLatin1Char('{') + marker + QLatin1Char(',') + link + QLatin1Char('}'));
    RemoveNodeExtItem(json, QLatin1Char('{') + link + QLatin1Char(',') + marker + QLatin1Char('}'));
}

QString FindSourcePageLink(const QStringList& sourceLinks, const QString& codeId)
{
    for (const QString& s : sourceLinks)
        if (s.contains(codeId + QStringLiteral("_sc.html")))
            return s;
    return QString();
}

enum class TLinkResult { NoTreeNode, NoSourcePage, TreeNode, SourcePage };

// The report target of an internal code link; `target` takes the page id or
// the source link.
TLinkResult ResolveNodeExtLink(const QString& url, const QString& mainTree, const QString& reportFolder,
                               QStringList& sourceLinks, QString& target)
{
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    const QString codeId = hash < 0 ? QString() : url.mid(hash + 10, 8);
    bool ok = false;
    const int line = hash < 0 ? 0 : url.mid(hash + 24, 8).toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid integer value").arg(url.mid(hash + 24, 8)).toStdString());
    QString page;
    for (qsizetype at = mainTree.indexOf(QLatin1String("index_")); at >= 0;
         at = mainTree.indexOf(QLatin1String("index_"), at + 6)) {
        const qsizetype q = mainTree.indexOf(QLatin1Char('"'), at);
        const QString name = mainTree.mid(at, q < 0 ? -1 : q - at);
        if (name.contains(codeId + QStringLiteral(".html"))) {
            page = name;
            break;
        }
    }
    if (page.isEmpty() || codeId.isEmpty())
        return TLinkResult::NoTreeNode;
    const QString pageFile = reportFolder + page;
    if (QFileInfo::exists(pageFile)) {
        rtl::StringList lines;
        LoadStringsRetrying(lines, pageFile);
        const QString text = lines.text();
        for (qsizetype at = text.indexOf(kSourceStart); at >= 0; at = text.indexOf(kSourceStart, at + 1)) {
            const qsizetype from = at + kSourceStart.size();
            const qsizetype q = text.indexOf(QLatin1Char('"'), from);
            const QString value = text.mid(from, q < 0 ? -1 : q - from);
            if (value.contains(codeId + QStringLiteral("_sc.html"))) {
                if (!sourceLinks.contains(value))
                    sourceLinks << value;
                break;
            }
        }
    }
    if (line <= 0) {
        target = QString(page).remove(QStringLiteral(".html"));
        return TLinkResult::TreeNode;
    }
    target = FindSourcePageLink(sourceLinks, codeId);
    if (target.isEmpty())
        return TLinkResult::NoSourcePage;
    target += QStringLiteral("#line_") + QString::number(line);
    return TLinkResult::SourcePage;
}

void CopyNodeExtImages(const QString& json, const QString& crud2Folder, const QString& targetFolder)
{
    for (const QString& key : {QStringLiteral("\"img_link\":\""), QStringLiteral("\"legend_link\":\"")})
        for (qsizetype at = json.indexOf(key); at >= 0; at = json.indexOf(key, at + 1)) {
            const qsizetype from = at + key.size();
            const qsizetype q = json.indexOf(QLatin1Char('"'), from);
            const QString name = json.mid(from, q < 0 ? -1 : q - from);
            // Only plain file names of the work folder are copied.
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                name.startsWith(QLatin1Char('.')))
                continue;
            const QString source = crud2Folder + name;
            if (QFileInfo::exists(source) && !QFileInfo::exists(targetFolder + name))
                GetOutOfFreeDiskSpaceFileHandler().CopyFile(source, targetFolder + name, false);
        }
}

} // namespace

QString CannotLocateScriptText()
{
    return PickLangText(QStringLiteral("Cannot locate the script in the Report Tree because the script is not included "
                                       "in the report./Не возможно найти скрипт в дереве отчета, т.к. он не был включен в "
                                       "отчет/"));
}

QString ExtractLocateInSourceObjects(const QString& page)
{
    const qsizetype a = page.indexOf(kObjectsStart);
    if (a < 0)
        return QString();
    const qsizetype from = a + kObjectsStart.size();
    const qsizetype b = page.indexOf(kObjectsEnd, from);
    return page.mid(from, b < 0 ? -1 : b - from).trimmed();
}

QString CRUDNodeExtInfoScript(const QString& objects)
{
    if (objects.isEmpty())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("var CRUDNodeExtInfo = [") + crlf + QStringLiteral("{") + crlf +
           QStringLiteral("\"Text\": \"Locate in Source Code\",") + crlf + QStringLiteral("\"Links\":[") + crlf +
           kObjectsStart + crlf + objects + kObjectsEnd + crlf + QStringLiteral("]") + crlf + QStringLiteral("}") +
           crlf + QStringLiteral("];");
}

int ObjectUrlCodeId(const QJsonValue& item)
{
    if (!item.isObject())
        return -1;
    const QJsonValue url = item.toObject().value(QStringLiteral("objectUrl"));
    if (!url.isString())
        return -1;
    QStringList parts = url.toString().split(QLatin1Char('#'));
    if (parts.size() > 5) {
        // At most five parts: the object name may hold "#".
        const QString rest = QStringList(parts.mid(4)).join(QLatin1Char('#'));
        parts = parts.mid(0, 4);
        parts << rest;
    }
    if (parts.size() <= 3)
        return -1;
    bool ok = false;
    const int id = parts[2].toInt(&ok);
    return ok ? id : -1;
}

void FilterObjectInfoLinks(QJsonArray& items, const QList<int>& included)
{
    bool removed = false;
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (!items[i].isObject())
            continue;
        const int id = ObjectUrlCodeId(items[i]);
        if (id >= 0 && !included.contains(id)) {
            items.removeAt(i);
            removed = true;
        }
    }
    if (removed && items.isEmpty())
        items.append(CannotLocateScriptText());
}

void FilterNodeExtInfoArray(QJsonArray& row, const QList<int>& included)
{
    for (qsizetype i = row.size() - 1; i >= 0; --i) {
        if (!row[i].isObject())
            continue;
        QJsonObject node = row[i].toObject();
        const QJsonValue info = node.value(QStringLiteral("ObjectInfo"));
        if (!info.isArray())
            continue;
        QJsonArray items = info.toArray();
        FilterObjectInfoLinks(items, included);
        node.insert(QStringLiteral("ObjectInfo"), items);
        row.replace(i, node);
    }
}

std::optional<QJsonArray> ReadPageNodeExtInfo(const QString& script, const QList<int>& included)
{
    qsizetype from = 0, to = 0;
    if (!arrayBounds(script, from, to))
        return std::nullopt;
    QString text = script.mid(from, to - from);
    text.replace(projectTreeText(), reportTreeText());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    const QJsonArray all = doc.array();
    if (all.isEmpty())
        return all;
    if (!all.first().isArray())
        return all;
    QJsonArray row = all.first().toArray();
    FilterNodeExtInfoArray(row, included);
    return row;
}

QString ReplacePageNodeExtInfo(const QString& script, const QJsonArray& rows)
{
    qsizetype from = 0, to = 0;
    if (!arrayBounds(script, from, to))
        return script;
    const QString old = script.mid(from, to - from);
    return QString(script).replace(old, compactJson(rows));
}

void ResolveCRUD2NodeLinks(const QString& mainTree, const QString& pageFile, const QString& crud2Folder)
{
    if (!QFileInfo::exists(pageFile))
        return;
    TEncodedStringList lines;
    LoadStringsRetrying(lines, pageFile);
    const QString text = lines.text();
    qsizetype from = 0, to = 0;
    if (!arrayBounds(text, from, to))
        return;
    QString json = text.mid(from, to - from);
    const QString folder = QFileInfo(pageFile).absolutePath() + QLatin1Char('/');
    const QString rt = reportTreeMarker(), sc = sourceCodeMarker();
    QStringList sourceLinks;
    // Each link is visited once; a rewrite or removal moves the search on from
    // where the link stood.
    for (qsizetype at = json.indexOf(kInternalLinkKey); at >= 0; at = json.indexOf(kInternalLinkKey, at)) {
        const qsizetype start = at + kInternalLinkKey.size();
        const qsizetype q = json.indexOf(QLatin1Char('"'), start);
        const QString url = json.mid(start, q < 0 ? -1 : q - start);
        if (url.contains(QStringLiteral(".html"))) {
            at = start;
            continue;
        }
        QString target;
        switch (ResolveNodeExtLink(url, mainTree, folder, sourceLinks, target)) {
        case TLinkResult::NoTreeNode:
            removeItem(json, rt, url);
            removeItem(json, sc, url);
            break;
        case TLinkResult::NoSourcePage:
            removeItem(json, sc, url);
            break;
        case TLinkResult::TreeNode:
            json.replace(kInternalLinkKey + url, kNodeKey + target);
            break;
        case TLinkResult::SourcePage:
            json.replace(QStringLiteral("internal") + url, target);
            break;
        }
        // A link that stays where it was (an item of another text) is passed.
        if (json.mid(at, kInternalLinkKey.size() + url.size()) == kInternalLinkKey + url)
            at = start;
    }
    lines.setText(text.left(from) + json + text.mid(to));
    // Written back in the encoding and with the mark it was read with.
    SaveStringsCheckedEnc(lines, pageFile, nullptr);
    CopyNodeExtImages(json, crud2Folder, folder);
}

} // namespace tw
