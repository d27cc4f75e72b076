#pragma once
// What the project tree's filter, sort and hints ask of the main window, and
// the window's entry points built on it. The defaults are headless: no
// controls, no status bar, no dashboard, so jobs, twtool and tests run the
// same code as the window.
#include <QString>

namespace tw {

class TFilterData;
class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;

class IProjectTreeWindow {
public:
    virtual ~IProjectTreeWindow() = default;
    // The open project and the tree that shows it (none without a project).
    virtual TMySQLTree* Project() const = 0;
    virtual TProjectTreeView* ProjectTree() const = 0;
    virtual TFilterData& LastUsedFilter() = 0;

    // The filter controls read into the filter.
    virtual void ReadFilterControls(TFilterData& filter) { (void)filter; }
    virtual void SetProjectTreeFilterActive(bool on) { m_filterActive = on; }
    virtual bool ProjectTreeFilterActive() const { return m_filterActive; }
    virtual bool AllowAutofitProjectTree() const { return m_autofit; }
    virtual void SetAllowAutofitProjectTree(bool on) { m_autofit = on; }
    virtual void AdjustTreeWidth() {}
    virtual void WriteFilterStatusBar() {}
    virtual void RepaintTree() {}
    virtual void AfterSelectionChange() {}
    // The tree's item-focused handler detached (false) and put back (true).
    virtual void SetItemFocusedHandler(bool attached) { (void)attached; }

    // The summary dashboard.
    virtual bool HasUnlockedSummary() const { return false; }
    virtual void MarkSummaryNotFilled() {}
    virtual bool SummaryTabActive() const { return false; }
    virtual void RefillSummary() {}

    // The sort choices by their indexes, the status text and the cursor.
    virtual int SortByIndex() const { return 0; }
    virtual int SortDirectionIndex() const { return 0; }
    virtual void SetProcessStatus(const QString& text) { (void)text; }
    virtual void SetBusyCursor(bool busy) { (void)busy; }

    // The project's statuses come from an old version: no status hints.
    virtual bool CurProjectHaveOldStatuses() const { return false; }

private:
    bool m_filterActive = false;
    bool m_autofit = true;
};

void FilterMainProjectTree(IProjectTreeWindow& window, bool silent);
// Reads the controls, filters, and with focusFirst moves the focus to the
// first visible script.
void ApplyProjectTreeFilter(IProjectTreeWindow& window, bool focusFirst);
void RemoveProjectTreeFilter(IProjectTreeWindow& window, bool keepSummary);
void ReapplyFilterToSelection(IProjectTreeWindow& window);
// Marks the availability flags of every script stale.
void InvalidateScriptArtefactFlags(IProjectTreeWindow& window);
// The children of the start item sorted by the window's choices.
void SortProjectTree(IProjectTreeWindow& window, TProjectTreeItem* start);

} // namespace tw
