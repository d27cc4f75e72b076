#pragma once
// Pages that other views export: the head and banner of an exported page with
// its header blocks (built by the summary export), the page end, the prepared
// folder of diagram pages and the project's analysis history report.
#include "platform/rtl/StringList.h"
#include "summary/export/ExportHeader.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tw {

class TMySQLTree;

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
