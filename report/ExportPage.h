#pragma once
// Pages that other views export: the head and banner of an exported page with
// its header blocks, the page end, the prepared folder of diagram pages and
// the project's analysis history report.
#include "platform/rtl/StringList.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tw {

class TMySQLTree;

enum TSectionType { stTable1, stTable2, stRemark, stTable1Title, stTable2Title, stRemarkTitle, stEmptyRow, stTitle };
// A set of section types in one byte: bit 0 stTable1 ... bit 7 stTitle.
using TSectionTypes = std::uint8_t;
constexpr TSectionTypes SectionSet(std::initializer_list<TSectionType> types)
{
    TSectionTypes s = 0;
    for (TSectionType t : types)
        s = TSectionTypes(s | (1u << t));
    return s;
}
constexpr bool InSections(TSectionTypes set, TSectionType t) { return (set >> t) & 1u; }

struct TExportHeaderTableInfo {
    QString eiTagName;
    QString eiValue;
};

struct TExportHeaderInfo {
    TSectionTypes eiSectionType = 0;
    QString eiName;
    QList<TExportHeaderTableInfo> eiValues;
    bool eiEnabledRow = true;
};
using TarExportHeaderInfo = QList<TExportHeaderInfo>;

int AddExportHeaderInfo(TarExportHeaderInfo& header, TSectionTypes types, const QString& caption, bool enabled);
void AddExportHeaderRow(TarExportHeaderInfo& header, int block, const QString& tagName, const QString& value);

// The head and banner of an exported page. The asset folder is relative to the
// page (empty: the assets lie beside it).
void WriteExportPageHeader(const QString& title, const QString& assetFolder, rtl::StringList& page, bool withHeader,
                           const TarExportHeaderInfo& header, TMySQLTree* project);
void WriteExportHeaderTables(rtl::StringList& page, const TarExportHeaderInfo& header);
void WritePageEnd(rtl::StringList& page);

// Style sheet, common and flowchart scripts and the tree-store library in the folder.
void PrepareDiagramHtmlFolder(const QString& folder);

// The history of the project's analysis runs, newest first.
void WriteAnalysisHistoryReport(rtl::StringList& page, TMySQLTree* project);
QString DiagramGenModeHtml(std::int64_t count, const QString& mode);

} // namespace tw
