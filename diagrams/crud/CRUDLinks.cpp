// Object links of the CRUD pages: source and call-tree links, the pop-up item
// lists and their call-tree images, image maps, and the rewrites of finished pages.
#include "diagrams/crud/CRUDGenerator.h"

#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/crud/CRUDPageParts.h"
#include "plsql/format/FormatState.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

namespace tw {

namespace {

QString d8(int v)
{
    return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0'));
}

QString urlEncoded(const QString& s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

QString fileNameOnly(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// A tick for unique image names within one run.
qint64 tickCount()
{
    static QElapsedTimer timer;
    static qint64 last = 0;
    if (!timer.isValid())
        timer.start();
    qint64 t = timer.nsecsElapsed();
    if (t <= last)
        t = last + 1;
    last = t;
    return t;
}

} // namespace

QString TCRUDGenerator::CodeNavigateLink(const QString& AObjectName, int AClusterID, int AFallbackCodeId)
{
    QString descr;
    int codeId = 0;
    int line = FAnalysisDatabase->GetLineNoByObjName(FProjectID, AClusterID, AObjectName, descr, codeId, FCodeID);
    if (line == 0 && descr.isEmpty()) {
        descr = AObjectName;
        codeId = AFallbackCodeId;
        line = 1;
    }
    return QStringLiteral("internal://code/navigate?#") + d8(FProjectID) + QLatin1Char('#') + d8(codeId) +
           QStringLiteral("#LINE_") + d8(AClusterID == 6 ? 0 : line) + QLatin1Char('#') + descr;
}

QString TCRUDGenerator::CRUDObjectLinkTarget(const QString& AObjectName, bool ACallTree)
{
    if (ACallTree) {
        if (FNeedCRUDCallTreePopup)
            return QStringLiteral("javascript:;");
        return QStringLiteral("internal://calltree/open?") +
               urlEncoded(QStringLiteral("#%1#%2#LINE_%3#TABLE %4").arg(d8(FProjectID), d8(0), d8(0), AObjectName));
    }
    if (!AObjectName.contains(QLatin1Char('.')))
        return QString();
    QString descr;
    int codeId = 0;
    int line = FAnalysisDatabase->GetLineNoByObjName(FProjectID, 11, AObjectName, descr, codeId, FCodeID);
    if (line == 0) {
        descr = AObjectName;
        line = 1;
    }
    if (!FLinkTemplate.isEmpty())
        return QString(FLinkTemplate).replace(QLatin1String("%d"), QString::number(line));
    return QStringLiteral("internal://code/navigate?") +
           urlEncoded(QLatin1Char('#') + d8(FProjectID) + QLatin1Char('#') + d8(codeId) + QStringLiteral("#LINE_") +
                      d8(line) + QLatin1Char('#') + descr);
}

QString TCRUDGenerator::CRUDObjectAnchor(const QString& AObjectName, bool AOrientation, bool AForce,
                                         TCRUDObjectCache* ACache)
{
    if (!FNeedLinks)
        return QString();
    const bool callTree = AForce || AOrientation == FDataTop;
    const QString target = CRUDObjectLinkTarget(AObjectName, callTree);
    if (target.isEmpty())
        return QString();
    QString tag = QStringLiteral("<a ");
    if (FNeedIDInHref)
        tag += QStringLiteral(" id=\"%1_link\"").arg(HTMLEscape(DiagramFileKey(AObjectName)));
    // The target is URL-encoded, "javascript:;" or the caller's template with a line number, which may
    // close the attribute on purpose to add a target frame.
    tag += QStringLiteral(" class=\"crud_link\" href=\"%1\" objname=\"%2\"").arg(target, urlEncoded(AObjectName));
    if (callTree) {
        const QString image = CRUDCallTreeImageFile(AObjectName, ACache);
        if (!image.isEmpty()) {
            // The values reach a script: JSON strings, attribute-escaped.
            const QString args = JSValue(image) + QStringLiteral(", ") +
                                 JSValue(QStringLiteral("Call Tree for table: ") + TextAfterFirstDot(AObjectName)) +
                                 QStringLiteral(", ") + JSValue(fileNameOnly(FCallTreeLegendFileName));
            tag += QStringLiteral(" onclick=\"setTimeout(function () { show_call_tree(this, %1); }, 50);\" dgmfn=\"%2\"")
                       .arg(HTMLEscape(args), HTMLEscape(image));
        }
    }
    return tag + QLatin1Char('>');
}

QString TCRUDGenerator::CRUDCallTreeImageFile(const QString& AObjectName, TCRUDObjectCache* ACache)
{
    if (!FNeedCRUDCallTreePopup)
        return QString();
    if (ACache) {
        auto it = ACache->constFind(AObjectName);
        if (it != ACache->constEnd() && !it->drCallTreeLink.isEmpty())
            return it->drCallTreeLink;
    }
    const QString folder = FCRUDDir.isEmpty() || FCRUDDir.endsWith(QLatin1Char('/')) ? FCRUDDir : FCRUDDir + QLatin1Char('/');
    const QString temp =
        folder + QStringLiteral("Cal") + DiagramFileKey(AObjectName + QString::number(tickCount())) + QStringLiteral(".tmp");
    const QString image = temp.left(temp.size() - 4) + DiagramImageExt(int(FOptions.DIAGRAM_Output));
    bool ok = false;
    if (FCanGenerateCallTrees) {
        const QString analysed = rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), FLastAnalyzed);
        ok = GenerateFanInCallTree(*FAnalysisDatabase, FProjectID, FCodeID,
                                   AObjectName.startsWith(QLatin1String("SCHEMA:")) ? QStringLiteral("<table>") : QString(),
                                   AObjectName, temp, true, false, 3, ctrBoth, FOptions, FLinkTemplate, FProjectName,
                                   analysed, QStringList(), int(CurrentOptions().CALLTREE_DiagramType));
    } else {
        ok = QFile::exists(image);
    }
    if (QFile::exists(temp))
        QFile::remove(temp);
    QString result;
    if (ok) {
        result = QFileInfo(image).fileName();
        if (FFileList)
            FFileList->add(image);
    }
    if (ACache && ACache->contains(AObjectName))
        (*ACache)[AObjectName].drCallTreeLink = result;
    return result;
}

QString TCRUDGenerator::CRUDObjectPopupAnchor(const TRowParams& P, const QString& AObjectName, bool AOrientation,
                                              bool AForce, TCRUDObjectCache* ACache)
{
    QJsonArray items;
    auto caption = [](const char* bilingual) { return PickLangText(QString::fromUtf8(bilingual)); };
    if (AForce || AOrientation == FDataTop) {
        const QString image = CRUDCallTreeImageFile(AObjectName, ACache);
        if (!image.isEmpty()) {
            const QString shown = StripPrefix(AObjectName, QStringLiteral("NO_PACKAGE"));
            const QString popup = AObjectName.startsWith(QLatin1String("SCHEMA:"))
                                      ? QStringLiteral("Call Tree for table: %1").arg(shown)
                                      : QStringLiteral("Call Tree for object: %1").arg(shown);
            items.append(QJsonObject{{QStringLiteral("text"), caption("Show Call Tree\tПоказать дерево вызовов\t")},
                                     {QStringLiteral("img_link"), image},
                                     {QStringLiteral("popup_caption"), popup},
                                     {QStringLiteral("legend_link"), fileNameOnly(FCallTreeLegendFileName)}});
        }
    }
    if (P.IsPackageSubprogram())
        items.append(QJsonObject{{QStringLiteral("text"), caption("Locate in Source Code\tНайти в исходном коде\t")},
                                 {QStringLiteral("objectUrl"), CodeNavigateLink(AObjectName, 11, P.CodeId)}});
    items.append(QJsonObject{
        {QStringLiteral("text"), caption("Locate in Project Tree\tНайти в дереве проекта\t")},
        {QStringLiteral("objectUrl"), CodeNavigateLink(P.IsNoPakage ? AObjectName : P.RootObjName, 6, P.CodeId)}});

    QJsonArray* all = FJSNodeExtInfoArray;
    if (!all) {
        if (!FOwnJSNodeExtInfo)
            FOwnJSNodeExtInfo = std::make_unique<QJsonArray>();
        all = FOwnJSNodeExtInfo.get();
    }
    if (all->isEmpty())
        all->append(QJsonArray());
    const int i = int(all->size()) - 1;
    QJsonArray inner = all->at(i).toArray();
    inner.append(QJsonObject{{QStringLiteral("ObjectInfo"), items}});
    const int j = int(inner.size()) - 1;
    all->replace(i, inner);
    return QStringLiteral("<a  class=\"crud_link\" href=\"javascript:void(0)\" onclick=\"processNodeClick(event, %1, %2)\" "
                          "objname=\"%3\">")
        .arg(i)
        .arg(j)
        .arg(urlEncoded(AObjectName));
}

void TCRUDGenerator::CollectCallTreeMaps(const rtl::StringList* AFileList, rtl::StringList* AMapsOutput)
{
    if (!AMapsOutput)
        return;
    AMapsOutput->add(QStringLiteral("<!-- begin_maps -->"));
    if (AFileList)
        for (int i = 0; i < AFileList->count(); ++i) {
            const QString image = (*AFileList)[i];
            const QFileInfo fi(image);
            const QString map = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".map");
            if (!QFile::exists(map))
                continue;
            rtl::StringList lines;
            LoadStringsRetrying(lines, map);
            if (lines.count() == 0)
                continue;
            AMapsOutput->add(QStringLiteral("<map name=\"") + HTMLEscape(fi.fileName()) + QStringLiteral("\">"));
            for (int k = 0; k < lines.count(); ++k)
                AMapsOutput->add(lines[k]);
            AMapsOutput->add(QStringLiteral("</map>"));
        }
    AMapsOutput->add(QStringLiteral("<!-- end_maps -->"));
}

void TCRUDGenerator::DelOldCrudNodesFromCRUD2(rtl::StringList& ACRUDTableHTML)
{
    const QString startMark = QStringLiteral("<!-- Start Locate in Source Code objects crud node -->");
    const QString endMark = QStringLiteral("<!-- End Locate in Source Code objects crud node -->");
    QString text = ACRUDTableHTML.text();
    const int a = int(text.indexOf(startMark));
    const int b = a < 0 ? -1 : int(text.indexOf(endMark, a));
    if (a < 0 || b < 0)
        return;
    text.remove(a, b + endMark.size() - a);
    ACRUDTableHTML.setText(text);
}

namespace {

// The report page and line anchor of an internal code link, found through the report's tree script.
QString ReportLinkForCodeLink(const QString& ALink, const QString& T)
{
    const int hash = int(ALink.indexOf(QLatin1Char('#')));
    if (hash < 0)
        return QString();
    const QString page = ALink.mid(hash + 10, 8) + QStringLiteral(".html");
    const int l = int(ALink.indexOf(QLatin1String("LINE_")));
    int line = 0;
    if (l >= 0) {
        const int e = int(ALink.indexOf(QLatin1Char('#'), l + 5));
        line = ALink.mid(l + 5, e < 0 ? -1 : e - l - 5).toInt();
    }
    const int at = int(T.indexOf(page));
    if (at < 0)
        return QString();
    QString head = T.left(at + page.size() + 1);
    const int lk = int(head.lastIndexOf(QLatin1String("link"), at));
    if (lk >= 0) {
        const int colon = int(head.indexOf(QLatin1Char(':'), lk));
        head = colon >= 0 ? head.mid(colon) : head.mid(lk);
    }
    head.replace(QStringLiteral(".html"), QStringLiteral("_sc.html#line_") + QString::number(line));
    const int idx = int(head.indexOf(QLatin1String("index_")));
    if (idx < 0)
        return QString();
    const int q = int(head.indexOf(QLatin1Char('"'), idx + 6));
    return head.mid(idx + 6, q < 0 ? -1 : q - idx - 6);
}

} // namespace

void TCRUDGenerator::ReplaceCrud2NodeLinks(const QString& ATreeNodes, const QString& AFileName)
{
    if (!QFile::exists(AFileName))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, AFileName);
    const QString startMark = QStringLiteral("<!-- Start Locate in Source Code objects -->");
    const QString endMark = QStringLiteral("<!-- End Locate in Source Code objects -->");
    const QString text = lines.text();
    const int a = int(text.indexOf(startMark));
    const int b = a < 0 ? -1 : int(text.indexOf(endMark, a + startMark.size()));
    if (a < 0 || b < 0)
        return;
    const int from = a + int(startMark.size());
    QString section = text.mid(from, b - from);
    const QString scheme = QStringLiteral("internal://code/navigate");
    bool changed = false;
    for (int pos = int(section.indexOf(scheme)); pos >= 0; pos = int(section.indexOf(scheme))) {
        const int brace = int(section.indexOf(QLatin1Char('}'), pos));
        // A link without a closing brace after it ends the rewriting.
        const int quote = brace < 0 ? -1 : int(section.lastIndexOf(QLatin1Char('"'), brace));
        if (quote <= pos)
            break;
        const QString link = section.mid(pos, quote - pos);
        section.replace(link, ReportLinkForCodeLink(link, ATreeNodes));
        changed = true;
    }
    if (!changed)
        return;
    lines.setText(text.left(from) + section + text.mid(b));
    SaveStringsChecked(lines, AFileName);
}

QString TCRUDGenerator::AddCrudNodePopupMenu()
{
    return CRUDNodePopupMenuScript();
}

} // namespace tw
