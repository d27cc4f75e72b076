#pragma once
// The search tab: the result pages with their pin and close buttons, one flat
// list per page with owner-drawn status cells, sort marks and line hints, the
// three-panel status bar, the list menu (delete, clear, save as, print) and the
// navigation of a focused or selected row into the project tree and editor.
#include "ui/project-tools/search/SearchResults.h"

#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QTabWidget;
class QTreeWidget;

namespace tw {
class TMySQLTree;
class TProjectTreeView;
} // namespace tw

namespace tw::ui {

class TSearchResultsView : public QWidget {
public:
    TSearchResultsView(TSearchResultPages& pages, QWidget* parent = nullptr);
    ~TSearchResultsView() override;

    // The open project, for the export title and the navigation.
    void SetProject(TMySQLTree* project) { FProject = project; }
    // Rebuilds the tabs and lists from the pages.
    void Refresh();
    QTabWidget* pcSearchResults() const { return FTabs; }
    QTreeWidget* ListOfPage(int index) const;
    QLabel* StatusPanel(int i) const { return FStatus[i]; }

    // What navigation does to the main window; unset hooks do nothing.
    std::function<void(TProjectTreeItem*, const TSearchNavigation&)> NavigateToItem;
    std::function<void(const QList<TProjectTreeItem*>&)> SelectTreeItems;
    std::function<void()> RemoveTreeFilter;

    // The list menu entries, for the list of the active page.
    void DeleteSelectedSearchResults();
    void ClearSearchResultList();
    bool ExportSearchResultsHtml(const QString& fileName = QString());
    void PrintSearchResults();

    // The hint of a cell, and whether it is HTML.
    QString CellHint(int page, int row, int column, bool* html = nullptr) const;
    // Focusing a row of the active page.
    void OnSearchResultItemFocused(int row);

private:
    void fillList(QTreeWidget* w, const TSearchResultList& list);
    TSearchResultList* activeList() const;
    QString lineOfItem(const TProjectTreeItem* item, int lineNo) const;
    bool itemInTree(const TProjectTreeItem* item) const;

    TSearchResultPages& FPages;
    TMySQLTree* FProject = nullptr;
    QTabWidget* FTabs = nullptr;
    QLabel* FStatus[3] = {nullptr, nullptr, nullptr};
    QMenu* FMenu = nullptr;
    bool FRefreshing = false;
};

} // namespace tw::ui
