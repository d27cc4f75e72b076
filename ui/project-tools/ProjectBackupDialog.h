#pragma once
// The project backup dialog: create a backup (mode 0), create and mail it
// (mode 2) or restore one (mode 1). The state and the operations live in
// TProjectBackupModel; the window binds its controls to it.
#include "ui/project-tools/backup/ProjectBackup.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tw::ui {

class TFProjectBackup : public QDialog {
public:
    TFProjectBackup(int mode, TBackupHost host, QWidget* parent = nullptr);
    ~TFProjectBackup() override;

    TProjectBackupModel& Model() { return *FModel; }
    // Copies the controls into the model and back, and sets what is enabled.
    void UpdateActions();
    void ReadControls();
    void WriteControls();

    void aExportExecute();
    void aImportExecute();
    void aAfterSelectBackupFileNameExecute();
    void aChangeBackupFileNameExecute();

    // Controls, for the tests.
    QRadioButton* rbExportRecentProject = nullptr;
    QRadioButton* rbExportProject = nullptr;
    QRadioButton* rbExportNewProject = nullptr;
    QComboBox* cbRecentProjects = nullptr;
    QLineEdit* eExportProjectName = nullptr;
    QLineEdit* eExportNewProjectFolder = nullptr;
    QLineEdit* eExportNewProjectName = nullptr;
    QLineEdit* eBackupFolderName = nullptr;
    QLineEdit* eBackupFileName = nullptr;
    QCheckBox* cbSendMailAfterCreation = nullptr;
    QCheckBox *cbCRUDs = nullptr, *cbFlowcharts = nullptr, *cbCallTrees = nullptr;
    QGroupBox* gbPassword = nullptr;
    QLineEdit *eEnterPassword = nullptr, *eRetypePassword = nullptr;
    QLabel *imEnterPassword = nullptr, *imRetypePassword = nullptr;
    QCheckBox* cbDisplayPassword = nullptr;
    QPushButton *bExport = nullptr, *bClose = nullptr;

private:
    void build();
    void assignCaptions();
    void sbBackupFileNameDlgClick();
    void sbExportNewProjectNameDlgClick();
    void sbSelectProjectClick();

    class Progress;
    std::unique_ptr<Progress> FProgressWindow;
    std::unique_ptr<TProjectBackupModel> FModel;
    QGroupBox *gbSelectProjectToBackup = nullptr, *gbBackupFileOptions = nullptr, *gbSelectContentToBackup = nullptr;
    QLabel *lProjectFolderCaption = nullptr, *lProjectNameCaption = nullptr, *lBackupFolderCaption = nullptr,
           *lBackupFileCaption = nullptr, *lEnterPassword = nullptr, *lRetypePassword = nullptr;
    QToolButton *sbSelectProject = nullptr, *sbExportNewProjectNameDlg = nullptr, *sbBackupFileNameDlg = nullptr,
                *bPasswordIH = nullptr;
    QWidget* pRetype = nullptr;
    bool FUpdating = false;
};

// Creates the dialog in the mode, shows it modally, asks about the project
// location folder after a restore-mode session, and frees it.
void ShowProjectBackup(int mode, const TBackupHost& host, QWidget* parent = nullptr);

} // namespace tw::ui
