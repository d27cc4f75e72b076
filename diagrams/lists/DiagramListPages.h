#pragma once
// Pages of several diagrams: the flowcharts or call trees of a script for a
// report, of the rows selected in a list frame, or the call tree of a CRUD
// object, rendered from a diagram list through the "Flowcharts" template of
// the data file, with the images copied (or the SVG texts rewritten) into
// the output folder.
#include "diagrams/lists/DiagramLists.h"
#include "platform/rtl/StringList.h"

#include <QList>
#include <QString>

#include <functional>

namespace tw {

class TDiagramRow;
class TSQLItem;

// One-shot switches of a page kind: the caller sets them for one page, the
// page writer clears all four bytes when it finishes (also on errors).
struct TDiagramPageOptions {
    bool NoLinkTemplate = false;
    bool NoFooter = false;
    bool NoSyncAll = false;
    quint8 Unused = 0;
    bool IsClear() const { return !NoLinkTemplate && !NoFooter && !NoSyncAll && Unused == 0; }
    void Clear() { *this = TDiagramPageOptions(); }
};
TDiagramPageOptions& FlowchartPageOptions();
TDiagramPageOptions& CallTreePageOptions();

// The report footer the pages carry (installed by the report; empty without).
std::function<QString()>& DiagramPageFooterSource();

void WriteFlowchartListPage(rtl::StringList& APage, TFlowchartList& AList, const QString& AOutputFolder,
                            const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                            const TDiagramLinkKeys* AKeys);
int WriteCallTreeListPage(rtl::StringList& APage, TCalltreeList& AList, const QString& AOutputFolder,
                          const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                          const TDiagramLinkKeys* AKeys);

// Build the list and render it; the number of diagrams.
int WriteFlowchartPageOfItem(rtl::StringList& APage, TSQLItem* AItem, const QString& AOutputFolder,
                             const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                             const TDiagramLinkKeys* AKeys);
int WriteFlowchartPageOfItems(rtl::StringList& APage, const QList<TSQLItem*>& AItems, const QString& AOutputFolder,
                              const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                              const TDiagramLinkKeys* AKeys);
int MakeFlowchartMultiSelectText(rtl::StringList& APage, const QList<TDiagramRow*>& ARows,
                                 const QString& AOutputFolder, const QString& AScriptFileName, bool AShowLegend,
                                 bool AShowTitle);
int WriteCallTreePageOfItem(rtl::StringList& APage, TSQLItem* AItem, const QString& AOutputFolder,
                            const QString& AScriptFileName, bool AShowLegend, bool AShowTitle,
                            const TDiagramLinkKeys* AKeys);
int MakeCallTreeMultiSelectText(rtl::StringList& APage, const QList<TDiagramRow*>& ARows,
                                const QString& AOutputFolder, const QString& AScriptFileName, bool AShowLegend,
                                bool AShowTitle);
int WriteCRUDCallTreePageOfItem(rtl::StringList& APage, TSQLItem* AItem, const QString& AOutputFolder,
                                const QString& AScriptFileName, bool AShowLegend, bool AShowTitle);

} // namespace tw
