#pragma once
// The import of one Forms module (.fmb) or PL/SQL library (.pll) of the
// wizard's tree: the project item, its XML working copy through the Forms
// reader in up to two attempts, its child items, and the Import Debug log.
#include "project/wizard/WizardItems.h"

#include <QString>
#include <functional>

namespace tw {

class TMySQLTree;
class TNewProjectWizardModel;
class TProjectTreeItem;

// The Import Debug log: "<project>/Logs/Tarnwell Import Debug YYYYMMDD HHNNSS.log".
QString OpenImportDebugLog(TMySQLTree& project);
void CloseImportDebugLog();
bool ImportDebugLogOpen();
// One line at level llInfo while the log is open, else nothing.
void WriteImportLog(const QString& text);

class TFormsImport : public IFormsImport {
public:
    // The wizard gives the items their source links; without one they stay unlinked.
    explicit TFormsImport(TNewProjectWizardModel* wizard = nullptr) : m_wizard(wizard) {}

    TProjectTreeItem* ImportPrjItem(const QString& caption, TPrjItem& record, TProjectTreeItem* parent,
                                    TMySQLTree& project) override;
    void BeginRun(TMySQLTree& project, bool writeDebugLog) override;
    void EndRun() override;
    void WriteLog(const QString& text) override { WriteImportLog(text); }

    // Shows or hides a new item like the rest of a filtered tree (the main window's filter).
    std::function<void(TProjectTreeItem*)> ApplyFilter;

private:
    TProjectTreeItem* addItem(const QString& caption, TPrjItem& record, TProjectTreeItem* parent, TMySQLTree& project);
    TNewProjectWizardModel* m_wizard;
    bool m_ownsLog = false;
};

} // namespace tw
