#pragma once
// The diagrams one page of several diagrams shows: the flowcharts or call
// trees of project items (database mode) or of list rows (memory mode), or
// the call tree of a CRUD object. Each diagram's page, image and map come
// from the diagram folder, are checked, and its map is prepared with links
// for the target; the files that belong to the page go into a list file in
// the output folder.
#include "common/DiagramKeys.h"
#include "diagrams/lists/SvgPostProcess.h"
#include "platform/rtl/StringList.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tw {

class TASQLite3Query;
class TDiagramRow;
class TSQLItem;

struct TNVDiagramListItem {
    QString ImageFileName; // relative to the list's Folder
    QByteArray ImageStream; // an in-memory image (SVG text) used instead of the file
    QString MapFileName;
    QByteArray MapStream;   // the prepared map lines (memory mode), UTF-8
    QString HTMLFileName;
    QString FullObjectName;
    QString SubObjectName;
    QString SubObjectType;
    int Level = 0;
    bool GenerationFailed = false;
    bool Outdated = false;
};

class TBaseDiagramList {
public:
    enum class ListSource { Unknown, Database, Memory };

    explicit TBaseDiagramList(const QList<TSQLItem*>& AItems);
    explicit TBaseDiagramList(const QList<TDiagramRow*>& ARows);
    virtual ~TBaseDiagramList();
    TBaseDiagramList(const TBaseDiagramList&) = delete;
    TBaseDiagramList& operator=(const TBaseDiagramList&) = delete;

    // Rebuilds the items and writes the list file.
    void Update();
    // The lines of the page's image map blocks; false without any.
    static bool LoadImageMap(const QString& APageFile, rtl::StringList& ALines);

    int Count() const { return int(FItems.size()); }
    TNVDiagramListItem& Item(int i) { return *FItems.at(std::size_t(i)); }
    auto begin() { return FItems.begin(); }
    auto end() { return FItems.end(); }

    TDiagramOutputFormat DiagramFormat() const { return FDiagramFormat; }
    // Only the first assignment counts: the first diagram fixes the format.
    void SetDiagramFormat(TDiagramOutputFormat AFormat);

    QString Folder;          // the diagram folder
    bool UseMemoryBuffer = false;
    QString FScriptFileName; // stem of the target page's names and source links
    QString FOutputFolder;
    bool FApplyLinkTemplate = true;
    const TDiagramLinkKeys* FFileNameList = nullptr; // not owned
    rtl::StringList FFilesList;
    ListSource Mode() const { return FMode; }

    virtual QString GetListFileName() const = 0;
    virtual QString GetHtmlFileName() const = 0;

protected:
    // The diagrams of one source; the number added.
    virtual int AddDiagramItem(TSQLItem* AItem, qint64 A, int B) = 0;
    virtual int AddDiagramItem(TDiagramRow* ARow) = 0;
    virtual void PrepareReportQuery(TSQLItem* AItem, qint64 AParentRowId, TASQLite3Query& AQuery) = 0;

    TNVDiagramListItem& AddItem();
    // The map lines rewritten for the target (or kept).
    void RewriteMapLines(rtl::StringList& ALines) const;
    // Checks that the page and its image exist and are not empty; raises the
    // list's error texts; fills map and image names, format and outdated flag.
    void CheckPageAndImage(TNVDiagramListItem& AItem);
    // A row of the memory mode: its page, image and rewritten map; raises when one is missing.
    void LoadMemoryRowDiagram(TNVDiagramListItem& AItem, TDiagramRow* ARow);
    // The item page's image map, rewritten for the target; the page's image
    // format becomes the list's.
    rtl::StringList PreparedMap(const TNVDiagramListItem& AItem);

    QList<TSQLItem*> FSourceListDB;
    QList<TDiagramRow*> FSourceListMem;
    ListSource FMode = ListSource::Unknown;

private:
    std::vector<std::unique_ptr<TNVDiagramListItem>> FItems;
    TDiagramOutputFormat FDiagramFormat = dofGIF;
    bool FOutputFormatSet = false;
};

class TFlowchartList : public TBaseDiagramList {
public:
    using TBaseDiagramList::TBaseDiagramList;
    QString GetListFileName() const override { return QStringLiteral("FlowChartList.lst"); }
    QString GetHtmlFileName() const override { return QStringLiteral("FlowChart.html"); }

protected:
    int AddDiagramItem(TSQLItem* AItem, qint64 AParentRowId, int ALevel) override;
    int AddDiagramItem(TDiagramRow* ARow) override;
    void PrepareReportQuery(TSQLItem* AItem, qint64 AParentRowId, TASQLite3Query& AQuery) override;
};

class TCalltreeList : public TBaseDiagramList {
public:
    using TBaseDiagramList::TBaseDiagramList;
    QString GetListFileName() const override { return QStringLiteral("CallTreeList.lst"); }
    QString GetHtmlFileName() const override { return QStringLiteral("CallTree.html"); }
    // 0 normal, 1 truncated, 2 generation skipped, 3 unreadable, 4 empty page.
    int GetLimitState(const TNVDiagramListItem& AItem) const;

protected:
    int AddDiagramItem(TSQLItem* AItem, qint64 A, int B) override;
    int AddDiagramItem(TDiagramRow* ARow) override;
    void PrepareReportQuery(TSQLItem* AItem, qint64 AParentRowId, TASQLite3Query& AQuery) override;
};

// The call tree of one CRUD object (the item's CRUDCallTreeObjName).
class TCRUDCalltreeList : public TCalltreeList {
public:
    using TCalltreeList::TCalltreeList;

protected:
    int AddDiagramItem(TSQLItem* AItem, qint64 A, int B) override;
    int AddDiagramItem(TDiagramRow*) override { return -1; }
};

} // namespace tw
