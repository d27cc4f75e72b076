#include "diagrams/lists/DiagramListPages.h"

#include "app/ProgramSettings.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "diagrams/lists/DiagramRows.h"
#include "diagrams/render/DiagramPostProcess.h"
#include "plsql/format/FormatState.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Exception.h"

#include <kainjow/mustache.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace mus = kainjow::mustache;

TDiagramPageOptions& FlowchartPageOptions()
{
    static TDiagramPageOptions o;
    return o;
}

TDiagramPageOptions& CallTreePageOptions()
{
    static TDiagramPageOptions o;
    return o;
}

std::function<QString()>& DiagramPageFooterSource()
{
    static std::function<QString()> f;
    return f;
}

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

QString readTemplate()
{
    std::unique_ptr<IDataFileRecords> file = OpenDataFile();
    QByteArray bytes;
    if (!file || !file->ReadRecord(QStringLiteral("HTMLREPORT"), QStringLiteral("Flowcharts"), bytes))
        return QString();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

QString extOf(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

void copyOrRaise(const QString& source, const QString& target, const QString& shownName)
{
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw rtl::Exception(QStringLiteral("Failed to copy file ") + shownName + QStringLiteral(" to output folder"));
}

QString mapText(const QByteArray& stream) { return QString::fromUtf8(stream); }

QString fileText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

struct ClearOptions {
    TDiagramPageOptions& o;
    ~ClearOptions() { o.Clear(); }
};

void setLines(rtl::StringList& page, const std::string& text)
{
    page.setText(QString::fromStdString(text));
}

// The common work of both writers; the number of items of the list.
int writeListPage(rtl::StringList& APage, TBaseDiagramList& AList, bool ACallTree, const QString& AOutputFolder,
                  const QString& AScriptFileName, bool AShowLegend, bool AShowTitle, const TDiagramLinkKeys* AKeys)
{
    TDiagramPageOptions& options = ACallTree ? CallTreePageOptions() : FlowchartPageOptions();
    ClearOptions clear{options};
    const TOptionRec& o = CurrentOptions();
    const QDir out(AOutputFolder);
    mus::data ctx;
    ctx.set("MetaCharset", "UTF-8");
    if (!options.NoFooter && DiagramPageFooterSource())
        ctx.set("DocFooter", u8(DiagramPageFooterSource()()));
    ctx.set("TypeFontSize",
            std::to_string((ACallTree ? o.CALLTREE_FontSize : o.FLOW_FontSize) - 2));
    ctx.set("SVGNotSupportedMsg",
            u8(PickLangText(QStringLiteral(
                "An error occurred on loading a diagram in SVG format. Change the diagram output format at "
                "\\\"Options (main menu) > Code Analyzer Options > Diagram Options > Output Diagram Format\\\" "
                "and regenerate this diagram./"))));
    ctx.set("HighlightOption", ACallTree ? bool(o.CALLTREE_Highlight) : bool(o.FLOW_HighLight));
    ctx.set("NoSyncAll", options.NoSyncAll);
    ctx.set("ShowLegend", AShowLegend);
    ctx.set("ShowTitle", AShowTitle);
    if (ACallTree) {
        ctx.set("imCTLimit_DiagramTruncated",
                "Diagram was truncated, the number of nodes exceeded the allowed maximum");
        ctx.set("imCTLimit_GenerationSkipped", "Diagram generation\\nwas skipped:\\nthe number of nodes\\n"
                                               "exceeded\\nthe allowed maximum");
        ctx.set("imCTLimit_SettingPath", "This setting can be modified at \"Code Analyzer Options | Diagram "
                                         "Options | Call Tree | Call Tree Limitation\"");
    }
    // Without a template there is nothing to show an error in: it reaches the caller.
    const QString templ = readTemplate();
    if (templ.isEmpty())
        throw rtl::Exception(ACallTree ? QStringLiteral("Calltree Template not found!")
                                       : QStringLiteral("Flowcharts Template not found!"));
    const QString failed =
        ACallTree ? QStringLiteral("<b>Generation of the Call Tree Diagram has failed.</b><br>Reduce the maximum "
                                   "number of diagram nodes on the &quot;Call Tree&quot; page at &quot;Code Analyzer "
                                   "Options&quot; and redraw the diagram.\t")
                  : QStringLiteral("<b>Generation of the Flowchart Diagram has failed.</b><br>Reduce the maximum "
                                   "number of chart blocks on the &quot;Flowchart&quot; page at &quot;Code Analyzer "
                                   "Options&quot; and redraw the diagram.\t");
    mus::mustache page(u8(templ));
    try {
        if (!page.is_valid())
            throw rtl::Exception(QString::fromStdString(page.error_message()));
        const bool svg = AList.DiagramFormat() == dofSVG;
        mus::data objects(mus::data::type::list);
        QStringList svgJson;
        QString legend;
        bool outdated = false;
        int n = 0;
        for (auto& p : AList) {
            TNVDiagramListItem& it = *p;
            const QString source = QDir(AList.Folder).filePath(it.ImageFileName);
            const QString target = ACallTree ? QFileInfo(it.ImageFileName).fileName()
                                             : AScriptFileName + QStringLiteral("_fc_") + QString::number(n) +
                                                   extOf(it.ImageFileName);
            mus::data obj;
            obj.set("Name", u8(ACallTree ? StripNoPackagePrefix(it.SubObjectName) : it.SubObjectName));
            if (!ACallTree) {
                obj.set("Type", u8(it.SubObjectType));
                if (it.Level > 0)
                    obj.set("PaddingLeft", std::to_string(it.Level * 15 + 4));
            } else {
                const int limit = static_cast<TCalltreeList&>(AList).GetLimitState(it);
                obj.set("IsTruncated", limit == 1);
                obj.set("SkipGeneration", limit == 2);
            }
            obj.set("No", std::to_string(n));
            if (legend.isEmpty() && !it.ImageFileName.isEmpty()) {
                const QString candidate = QDir(AList.Folder).filePath(it.ImageFileName.section(QLatin1Char('.'), 0, 0) +
                                                                     QStringLiteral("_l.png"));
                if (QFileInfo::exists(candidate))
                    legend = candidate;
            }
            if (it.GenerationFailed) {
                obj.set("GenerationFailed", true);
                obj.set("GenerationFailedMessage", u8(PickLangText(failed)));
                obj.set("ImageFileName", "");
            } else {
                obj.set("ImageFileName", u8(target));
                const bool present = (svg && AList.UseMemoryBuffer && !it.ImageStream.isEmpty()) ||
                                     QFileInfo::exists(source);
                if (!svg && !present && ACallTree)
                    continue; // a call tree without its image is left out
                if (present) {
                    if (svg) {
                        QString text = !it.ImageStream.isEmpty() ? QString::fromUtf8(it.ImageStream) : fileText(source);
                        if (text.trimmed().isEmpty())
                            continue; // left out; the next item takes its number
                        const int at = text.indexOf(QLatin1String("<svg"));
                        if (at > 0)
                            text = text.mid(at);
                        text.remove(QLatin1Char('\\'));
                        rtl::StringList lines;
                        lines.setText(text);
                        if (AKeys)
                            RewriteSvgLinks(lines, *AKeys);
                        if (ACallTree)
                            ConvertSvgTitles(lines);
                        SaveStringsChecked(lines, out.filePath(target));
                        svgJson << BuildSvgObjectsJson(lines);
                    } else {
                        QString map;
                        if (!it.MapStream.isEmpty())
                            map = mapText(it.MapStream);
                        else if (QFileInfo::exists(out.filePath(it.MapFileName)))
                            map = fileText(out.filePath(it.MapFileName));
                        else if (ACallTree && QFileInfo::exists(QDir(AList.Folder).filePath(it.MapFileName)))
                            map = fileText(QDir(AList.Folder).filePath(it.MapFileName));
                        obj.set("Map", u8(map));
                    }
                }
                if (!svg)
                    copyOrRaise(source, out.filePath(target), source);
            }
            if (it.Outdated)
                outdated = true;
            objects.push_back(obj);
            ++n;
        }
        ctx.set("Objects", objects);
        if (svg) {
            ctx.set("svgIDs", u8(QLatin1Char('[') + svgJson.join(QLatin1Char(',')) + QLatin1Char(']')));
            ctx.set("UseSVG", true);
        }
        if (!legend.isEmpty()) {
            const QString name = ACallTree ? QStringLiteral("calltree_legend.png") : QStringLiteral("flowchart_legend.png");
            copyOrRaise(legend, out.filePath(name), QFileInfo(legend).fileName());
            ctx.set("LegendFileName", u8(name));
        }
        ctx.set("DiagramCount", std::to_string(AList.Count()));
        ctx.set("SingleDiagram", AList.Count() == 1);
        if (AList.Count() == 0) {
            ctx.set("NoDiagram", true);
            ctx.set("NoDiagramText", u8(PickLangText(ACallTree ? QStringLiteral("No Call Tree Diagram/")
                                                               : QStringLiteral("No Flowchart Diagram/"))));
        }
        setLines(APage, page.render(ctx));
        if (outdated) {
            const int header = APage.indexOf(QStringLiteral("  </div> <!-- div header -->"));
            InsertDiagramInvalidMark(APage, header);
        }
    } catch (const std::exception& e) {
        const QString text = ACallTree ? QStringLiteral("An error has occurred during calltree page generation: ")
                                       : QStringLiteral("An error has occurred during flowchart page generation: ");
        mus::data error;
        error.set("Text", u8(text));
        error.set("ExceptionMessage", u8(QString::fromUtf8(e.what())));
        ctx.set("Error", error);
        try {
            if (page.is_valid())
                setLines(APage, page.render(ctx));
        } catch (...) {
        }
    }
    return AList.Count();
}

template <class List>
int buildAndWrite(List& list, const QString& folder, bool callTree, bool linkTemplate, rtl::StringList& page,
                  const QString& out, const QString& script, bool legend, bool title, const TDiagramLinkKeys* keys)
{
    list.Folder = folder;
    list.FScriptFileName = script;
    list.FOutputFolder = out;
    list.FApplyLinkTemplate = linkTemplate;
    list.FFileNameList = keys;
    try {
        list.Update();
    } catch (...) {
        (callTree ? CallTreePageOptions() : FlowchartPageOptions()).Clear();
        throw;
    }
    const int count = list.Count();
    writeListPage(page, list, callTree, out, script, legend, title, keys);
    return count;
}

} // namespace

void WriteFlowchartListPage(rtl::StringList& APage, TFlowchartList& AList, const QString& AOutputFolder,
                            const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                            const TDiagramLinkKeys* AKeys)
{
    writeListPage(APage, AList, false, AOutputFolder, AScriptFileName, AShowLegend, AShowTitle, AKeys);
}

int WriteCallTreeListPage(rtl::StringList& APage, TCalltreeList& AList, const QString& AOutputFolder,
                          const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                          const TDiagramLinkKeys* AKeys)
{
    return writeListPage(APage, AList, true, AOutputFolder, AScriptFileName, AShowLegend, AShowTitle, AKeys);
}

int WriteFlowchartPageOfItems(rtl::StringList& APage, const QList<TSQLItem*>& AItems, const QString& AOutputFolder,
                              const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                              const TDiagramLinkKeys* AKeys)
{
    TFlowchartList list(AItems);
    return buildAndWrite(list, FlowchartFolder, false, !FlowchartPageOptions().NoLinkTemplate, APage, AOutputFolder,
                         AScriptFileName, AShowLegend, AShowTitle, AKeys);
}

int WriteFlowchartPageOfItem(rtl::StringList& APage, TSQLItem* AItem, const QString& AOutputFolder,
                             const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                             const TDiagramLinkKeys* AKeys)
{
    return WriteFlowchartPageOfItems(APage, {AItem}, AOutputFolder, AScriptFileName, AShowLegend, AShowTitle, AKeys);
}

int MakeFlowchartMultiSelectText(rtl::StringList& APage, const QList<TDiagramRow*>& ARows,
                                 const QString& AOutputFolder, const QString& AScriptFileName, bool AShowLegend,
                                 bool AShowTitle)
{
    TFlowchartList list(ARows);
    return buildAndWrite(list, FlowchartFolder, false, !FlowchartPageOptions().NoLinkTemplate, APage, AOutputFolder,
                         AScriptFileName, AShowLegend, AShowTitle, nullptr);
}

int WriteCallTreePageOfItem(rtl::StringList& APage, TSQLItem* AItem, const QString& AOutputFolder,
                            const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                            const TDiagramLinkKeys* AKeys)
{
    TCalltreeList list(QList<TSQLItem*>{AItem});
    return buildAndWrite(list, CallTreeFolder, true, !CallTreePageOptions().NoLinkTemplate, APage, AOutputFolder,
                         AScriptFileName, AShowLegend, AShowTitle, AKeys);
}

int MakeCallTreeMultiSelectText(rtl::StringList& APage, const QList<TDiagramRow*>& ARows,
                                const QString& AOutputFolder, const QString& AScriptFileName, bool AShowLegend,
                                bool AShowTitle)
{
    TCalltreeList list(ARows);
    return buildAndWrite(list, CallTreeFolder, true, !CallTreePageOptions().NoLinkTemplate, APage, AOutputFolder,
                         AScriptFileName, AShowLegend, AShowTitle, nullptr);
}

int WriteCRUDCallTreePageOfItem(rtl::StringList& APage, TSQLItem* AItem, const QString& AOutputFolder,
                                const QString& AScriptFileName, bool AShowLegend, bool AShowTitle)
{
    TCRUDCalltreeList list(QList<TSQLItem*>{AItem});
    // The CRUD view keeps the list's own link setting.
    return buildAndWrite(list, CallTreeFolder, true, true, APage, AOutputFolder, AScriptFileName, AShowLegend,
                         AShowTitle, nullptr);
}

} // namespace tw
