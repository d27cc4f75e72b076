#pragma once
// The converter window for projects of versions 4.3 and older: the list of
// old projects, the filter, the convert and delete runs with their progress
// panel and break. The logic lives in TOldProjectListModel.
#include "project/oldproj/OldProjectList.h"

#include <QDialog>

class QTreeWidget;
class QComboBox;
class QCheckBox;
class QPushButton;
class QLabel;
class QProgressBar;
class QFrame;
class QAction;

namespace tw::ui {

class TFOldProjectConvertor : public QDialog {
public:
    // folders: the user data folder with a trailing "/".
    explicit TFOldProjectConvertor(const QString& userDataFolder, QWidget* parent = nullptr);
    ~TFOldProjectConvertor() override;

    TOldProjectListModel& Model() { return FModel; }
    // BuildProjectList and the rows shown.
    void BuildProjectList();
    void RefreshRows();
    void UpdateActions();
    QTreeWidget* List() const { return eltProjectList; }
    QComboBox* Filter() const { return cbProjectFilter; }
    QPushButton* ConvertButton() const { return bConvert; }
    QFrame* NoProjectsPanel() const { return pNoOldProjects; }

    void ConvertActionExecute();
    void DeleteOldProjectsActionExecute();
    void BreakActionExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void takeTicks();
    void centrePanels();

    TOldProjectListModel FModel;
    QTreeWidget* eltProjectList = nullptr;
    QComboBox* cbProjectFilter = nullptr;
    QCheckBox* cbAddToRecent = nullptr;
    QPushButton *bDeleteOldProjects = nullptr, *bConvert = nullptr, *bClose = nullptr, *bBreak = nullptr;
    QFrame *pConvertProgress = nullptr, *pNoOldProjects = nullptr;
    QLabel* lConvertProgressHTML = nullptr;
    QProgressBar *pbProjectProgress = nullptr, *pbTotalProgress = nullptr;
    bool FShownOnce = false;
};

// Creates, shows modally and frees the window.
void ShowOldProjectConvertor(const QString& userDataFolder, QWidget* parent = nullptr);

} // namespace tw::ui
