#include "ui/project-tools/ProjectBackupDialog.h"

#include "app/AppFileRoutines.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ProtectPolicy.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw::ui {

// The progress window of the operations, with its break button.
class TFProjectBackup::Progress : public IBackupProgress {
public:
    explicit Progress(QWidget* owner) : FOwner(owner) {}
    ~Progress() override { Close(); }
    void Open(const QString& caption, const QString& label, int max) override
    {
        Close();
        FWindow = ShowOpenProjectProgress(caption, label, FOwner, oppProgressBar | oppBreakButton, max);
    }
    void SetCaption(const QString& caption) override
    {
        if (FWindow) {
            FWindow->setWindowTitle(caption);
            FWindow->repaint();
        }
    }
    void SetLabel(const QString& label) override
    {
        if (FWindow)
            FWindow->WriteLabelCaption(label);
    }
    void SetMax(int max) override
    {
        if (FWindow)
            FWindow->WriteMax(max);
    }
    void SetPosition(int position) override
    {
        if (FWindow)
            FWindow->WritePosition(position);
    }
    bool BreakPressed() override
    {
        QCoreApplication::processEvents();
        return FWindow && FWindow->Broken();
    }
    void ClearBreak() override
    {
        if (FWindow)
            FWindow->SetBroken(false);
    }
    void Close() override
    {
        delete FWindow;
        FWindow = nullptr;
    }

private:
    QWidget* FOwner;
    TFOpenProjectProgress* FWindow = nullptr;
};

namespace {

QString L(const char* literal)
{
    return PickLangText(QString::fromUtf8(literal));
}

QToolButton* dotsButton(QWidget* parent, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    return b;
}

QLabel* mark(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    l->setFixedSize(18, 18);
    return l;
}

} // namespace

TFProjectBackup::TFProjectBackup(int mode, TBackupHost host, QWidget* parent)
    : QDialog(parent), FProgressWindow(std::make_unique<Progress>(this))
{
    FModel = std::make_unique<TProjectBackupModel>(mode, std::move(host), FProgressWindow.get());
    build();
    assignCaptions();
    FModel->FormCreate();
    WriteControls();
    UpdateActions();
}

TFProjectBackup::~TFProjectBackup()
{
    ReadControls();
    FModel->SaveSettings();
}

void TFProjectBackup::build()
{
    const bool restore = FModel->IsRestore();
    auto* top = new QVBoxLayout(this);

    gbSelectProjectToBackup = new QGroupBox(this);
    auto* pg = new QGridLayout(gbSelectProjectToBackup);
    rbExportRecentProject = new QRadioButton(gbSelectProjectToBackup);
    cbRecentProjects = new QComboBox(gbSelectProjectToBackup);
    cbRecentProjects->setMinimumWidth(360);
    rbExportProject = new QRadioButton(gbSelectProjectToBackup);
    eExportProjectName = new QLineEdit(gbSelectProjectToBackup);
    eExportProjectName->setReadOnly(true);
    sbSelectProject = dotsButton(gbSelectProjectToBackup, QStringLiteral("Open Tarnwell Project..."));
    rbExportNewProject = new QRadioButton(gbSelectProjectToBackup);
    lProjectFolderCaption = new QLabel(gbSelectProjectToBackup);
    eExportNewProjectFolder = new QLineEdit(gbSelectProjectToBackup);
    lProjectNameCaption = new QLabel(gbSelectProjectToBackup);
    eExportNewProjectName = new QLineEdit(gbSelectProjectToBackup);
    sbExportNewProjectNameDlg = dotsButton(gbSelectProjectToBackup, QStringLiteral("Select Tarnwell Project folder and name..."));
    pg->addWidget(rbExportRecentProject, 0, 0, 1, 3);
    pg->addWidget(cbRecentProjects, 1, 0, 1, 3);
    pg->addWidget(rbExportProject, 2, 0, 1, 3);
    pg->addWidget(eExportProjectName, 3, 0, 1, 2);
    pg->addWidget(sbSelectProject, 3, 2);
    pg->addWidget(rbExportNewProject, 4, 0, 1, 3);
    pg->addWidget(lProjectFolderCaption, 5, 0);
    pg->addWidget(eExportNewProjectFolder, 5, 1, 1, 2);
    pg->addWidget(lProjectNameCaption, 6, 0);
    pg->addWidget(eExportNewProjectName, 6, 1);
    pg->addWidget(sbExportNewProjectNameDlg, 6, 2);
    for (QWidget* w : {static_cast<QWidget*>(rbExportNewProject), static_cast<QWidget*>(lProjectFolderCaption),
                       static_cast<QWidget*>(eExportNewProjectFolder), static_cast<QWidget*>(lProjectNameCaption),
                       static_cast<QWidget*>(eExportNewProjectName), static_cast<QWidget*>(sbExportNewProjectNameDlg)})
        w->setVisible(restore);

    gbBackupFileOptions = new QGroupBox(this);
    auto* bg = new QGridLayout(gbBackupFileOptions);
    lBackupFolderCaption = new QLabel(gbBackupFileOptions);
    eBackupFolderName = new QLineEdit(gbBackupFileOptions);
    lBackupFileCaption = new QLabel(gbBackupFileOptions);
    eBackupFileName = new QLineEdit(gbBackupFileOptions);
    sbBackupFileNameDlg = dotsButton(gbBackupFileOptions, QStringLiteral("Select Tarnwell Project backup file..."));
    cbSendMailAfterCreation = new QCheckBox(gbBackupFileOptions);
    bg->addWidget(lBackupFolderCaption, 0, 0);
    bg->addWidget(eBackupFolderName, 0, 1, 1, 2);
    bg->addWidget(lBackupFileCaption, 1, 0);
    bg->addWidget(eBackupFileName, 1, 1);
    bg->addWidget(sbBackupFileNameDlg, 1, 2);
    bg->addWidget(cbSendMailAfterCreation, 2, 0, 1, 3);
    cbSendMailAfterCreation->setVisible(!restore);
    eBackupFolderName->setReadOnly(restore);
    eBackupFileName->setReadOnly(restore);

    gbSelectContentToBackup = new QGroupBox(this);
    auto* cg = new QHBoxLayout(gbSelectContentToBackup);
    cbCRUDs = new QCheckBox(gbSelectContentToBackup);
    cbFlowcharts = new QCheckBox(gbSelectContentToBackup);
    cbCallTrees = new QCheckBox(gbSelectContentToBackup);
    cg->addWidget(cbCRUDs);
    cg->addWidget(cbFlowcharts);
    cg->addWidget(cbCallTrees);
    cg->addStretch();

    gbPassword = new QGroupBox(this);
    gbPassword->setCheckable(!restore);
    gbPassword->setChecked(false);
    auto* wg = new QGridLayout(gbPassword);
    lEnterPassword = new QLabel(QStringLiteral("Enter password:"), gbPassword);
    eEnterPassword = new QLineEdit(gbPassword);
    eEnterPassword->setEchoMode(QLineEdit::Password);
    imEnterPassword = mark(gbPassword);
    bPasswordIH = new QToolButton(gbPassword);
    bPasswordIH->setText(QStringLiteral("?"));
    pRetype = new QWidget(gbPassword);
    auto* rl = new QHBoxLayout(pRetype);
    rl->setContentsMargins(0, 0, 0, 0);
    lRetypePassword = new QLabel(QStringLiteral("Retype password:"), pRetype);
    eRetypePassword = new QLineEdit(pRetype);
    eRetypePassword->setEchoMode(QLineEdit::Password);
    imRetypePassword = mark(pRetype);
    rl->addWidget(lRetypePassword);
    rl->addWidget(eRetypePassword, 1);
    rl->addWidget(imRetypePassword);
    cbDisplayPassword = new QCheckBox(gbPassword);
    wg->addWidget(lEnterPassword, 0, 0);
    wg->addWidget(eEnterPassword, 0, 1);
    wg->addWidget(imEnterPassword, 0, 2);
    wg->addWidget(bPasswordIH, 0, 3);
    wg->addWidget(pRetype, 1, 0, 1, 3);
    wg->addWidget(cbDisplayPassword, 2, 0, 1, 3);
    pRetype->setVisible(!restore);
    lRetypePassword->setMinimumWidth(lEnterPassword->sizeHint().width());

    bExport = new QPushButton(this);
    bExport->setDefault(true);
    bClose = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bExport);
    buttons->addWidget(bClose);

    if (restore) {
        top->addWidget(gbBackupFileOptions);
        top->addWidget(gbPassword);
        top->addWidget(gbSelectContentToBackup);
        top->addWidget(gbSelectProjectToBackup);
    } else {
        top->addWidget(gbSelectProjectToBackup);
        top->addWidget(gbSelectContentToBackup);
        top->addWidget(gbBackupFileOptions);
        top->addWidget(gbPassword);
    }
    top->addLayout(buttons);

    auto changed = [this] {
        if (FUpdating)
            return;
        aChangeBackupFileNameExecute();
    };
    for (QRadioButton* rb : {rbExportRecentProject, rbExportProject, rbExportNewProject})
        connect(rb, &QRadioButton::toggled, this, changed);
    connect(cbRecentProjects, &QComboBox::currentTextChanged, this, changed);
    connect(eExportNewProjectFolder, &QLineEdit::textChanged, this, changed);
    connect(eExportNewProjectName, &QLineEdit::textChanged, this, changed);
    for (QLineEdit* e : {eBackupFolderName, eBackupFileName, eEnterPassword, eRetypePassword})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    connect(gbPassword, &QGroupBox::toggled, this, [this] { UpdateActions(); });
    connect(cbDisplayPassword, &QCheckBox::toggled, this, [this](bool on) {
        eEnterPassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        eRetypePassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(bPasswordIH, &QToolButton::clicked, this,
            [] { AppMessageDlg(TProtectPolicy::GetInstantHelp(), mtInformation, mbOKOnly); });
    connect(bExport, &QPushButton::clicked, this, [this] {
        if (FModel->IsRestore())
            aImportExecute();
        else
            aExportExecute();
    });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbBackupFileNameDlg, &QToolButton::clicked, this, [this] { sbBackupFileNameDlgClick(); });
    connect(sbExportNewProjectNameDlg, &QToolButton::clicked, this, [this] { sbExportNewProjectNameDlgClick(); });
    connect(sbSelectProject, &QToolButton::clicked, this, [this] { sbSelectProjectClick(); });
}

void TFProjectBackup::assignCaptions()
{
    const bool restore = FModel->IsRestore();
    setWindowTitle(restore ? L("Restore Project from Project Backup/Восстановление проекта из бэкапа/")
                           : L("Create Project Backup/Создание бэкапа проекта/"));
    gbSelectProjectToBackup->setTitle(restore ? L("Select Project to Restore in/Выбор проекта для восстановления/")
                                              : L("Select Project to Back Up/Выбор проекта для бэкапа/"));
    rbExportRecentProject->setText(restore ? L("Restore in this recent project:/Восстановить в этого последний проект:/")
                                           : L("Back up this recent project:/Бэкап этого последний проект:/"));
    rbExportProject->setText(restore ? L("Restore in a project from the file system:/Восстановить в проект из файловой системы:/")
                                     : L("Back up a project from the file system:/Бэкап проекта из файловой системы:/"));
    rbExportNewProject->setText(L("Restore in a new project:/Восстановить в новый проект:/"));
    lProjectFolderCaption->setText(L("Project folder:/Каталог проекта:/"));
    lProjectNameCaption->setText(L("Project name:/Имя проекта:/"));
    gbBackupFileOptions->setTitle(restore ? L("Backup Project/Бэкап проекта/") : L("Backup File Options/Опции бэкап-Файла/"));
    lBackupFolderCaption->setText(L("Backup folder:/Бэкап каталог:/"));
    lBackupFileCaption->setText(L("Backup file name:/Имя бэкап-файла:/"));
    cbSendMailAfterCreation->setText(L("Send by email after creation/Отправить электронным письмом после создания/"));
    gbSelectContentToBackup->setTitle(restore ? L("Select Content to Restore/Выбор контента для восстановления/")
                                              : L("Select Content to Back up/Выбор контента для бэкапа/"));
    cbCRUDs->setText(L("CRUD matrices/CRUD матрицы/"));
    cbFlowcharts->setText(L("Flowcharts/Блок-схемы/"));
    cbCallTrees->setText(L("Call Trees/Деревья вызовов/"));
    gbPassword->setTitle(restore ? L("Password Protection/Защита паролем/")
                                 : L("Protect Backup File/Защитить Резервную Копию/"));
    cbDisplayPassword->setText(L("Display password\tОтображать пароль\t"));
    bExport->setText(restore ? L("Restore/Восстановить/") : L("Back Up/Сохранить/"));
}

void TFProjectBackup::WriteControls()
{
    FUpdating = true;
    TProjectBackupModel& m = *FModel;
    cbRecentProjects->clear();
    for (const QString& f : m.Host().RecentProjects) {
        cbRecentProjects->addItem(f);
        cbRecentProjects->setItemData(cbRecentProjects->count() - 1,
                                      ProjectCaptionFromFileName(f) + QStringLiteral(" - ") + f, Qt::ToolTipRole);
    }
    cbRecentProjects->setCurrentIndex(m.RecentText.isEmpty() ? -1 : cbRecentProjects->findText(m.RecentText));
    rbExportRecentProject->setChecked(m.ProjectChoice == TProjectBackupModel::pcRecent);
    rbExportProject->setChecked(m.ProjectChoice == TProjectBackupModel::pcFileSystem);
    rbExportNewProject->setChecked(m.ProjectChoice == TProjectBackupModel::pcNewProject);
    rbExportRecentProject->setEnabled(m.RecentEnabled);
    eExportProjectName->setText(m.ExportProjectName);
    eExportNewProjectFolder->setText(m.NewProjectFolder);
    eExportNewProjectName->setText(m.NewProjectName);
    eBackupFolderName->setText(m.BackupFolderName);
    eBackupFileName->setText(m.BackupFileName);
    cbSendMailAfterCreation->setChecked(m.SendMailAfterCreation);
    cbCRUDs->setChecked(m.CRUDs);
    cbFlowcharts->setChecked(m.Flowcharts);
    cbCallTrees->setChecked(m.CallTrees);
    if (m.IsRestore()) {
        cbCRUDs->setEnabled(m.CRUDsEnabled);
        cbFlowcharts->setEnabled(m.FlowchartsEnabled);
        cbCallTrees->setEnabled(m.CallTreesEnabled);
        eEnterPassword->setEnabled(m.PasswordEnabled);
        cbDisplayPassword->setEnabled(m.PasswordEnabled);
    }
    FUpdating = false;
}

void TFProjectBackup::ReadControls()
{
    TProjectBackupModel& m = *FModel;
    m.ProjectChoice = rbExportRecentProject->isChecked() ? TProjectBackupModel::pcRecent
                      : rbExportProject->isChecked()     ? TProjectBackupModel::pcFileSystem
                      : rbExportNewProject->isChecked()  ? TProjectBackupModel::pcNewProject
                                                         : TProjectBackupModel::pcNone;
    m.RecentText = cbRecentProjects->currentText();
    m.ExportProjectName = eExportProjectName->text();
    m.NewProjectFolder = eExportNewProjectFolder->text();
    m.NewProjectName = eExportNewProjectName->text();
    m.BackupFolderName = eBackupFolderName->text();
    m.BackupFileName = eBackupFileName->text();
    m.SendMailAfterCreation = cbSendMailAfterCreation->isChecked();
    m.CRUDs = cbCRUDs->isChecked();
    m.Flowcharts = cbFlowcharts->isChecked();
    m.CallTrees = cbCallTrees->isChecked();
    m.PasswordOn = !m.IsRestore() && gbPassword->isChecked();
    m.Password = eEnterPassword->text();
    m.RetypePassword = eRetypePassword->text();
}

void TFProjectBackup::UpdateActions()
{
    if (FUpdating)
        return;
    ReadControls();
    TProjectBackupModel& m = *FModel;
    m.UpdateActions();
    const bool choicesOn = !m.IsRestore() || !m.BackupFileName.isEmpty();
    rbExportRecentProject->setEnabled(choicesOn && m.RecentEnabled);
    rbExportProject->setEnabled(choicesOn);
    rbExportNewProject->setEnabled(choicesOn);
    cbRecentProjects->setEnabled(rbExportRecentProject->isChecked());
    eExportProjectName->setEnabled(rbExportProject->isChecked());
    sbSelectProject->setEnabled(rbExportProject->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(lProjectFolderCaption), static_cast<QWidget*>(eExportNewProjectFolder),
                       static_cast<QWidget*>(lProjectNameCaption), static_cast<QWidget*>(eExportNewProjectName),
                       static_cast<QWidget*>(sbExportNewProjectNameDlg)})
        w->setEnabled(rbExportNewProject->isChecked());
    imEnterPassword->setVisible(m.EnterPasswordMark());
    imRetypePassword->setVisible(m.RetypePasswordMark());
    bExport->setEnabled(m.IsRestore() ? m.ImportEnabled() : m.ExportEnabled());
}

void TFProjectBackup::aChangeBackupFileNameExecute()
{
    ReadControls();
    FModel->ChangeBackupFileName();
    FUpdating = true;
    eBackupFileName->setText(FModel->BackupFileName);
    FUpdating = false;
    UpdateActions();
}

void TFProjectBackup::aExportExecute()
{
    ReadControls();
    FModel->aExportExecute();
    UpdateActions();
}

void TFProjectBackup::aAfterSelectBackupFileNameExecute()
{
    ReadControls();
    FModel->aAfterSelectBackupFileNameExecute();
    WriteControls();
    if (rbExportNewProject->isChecked())
        rbExportNewProject->setFocus();
    UpdateActions();
}

void TFProjectBackup::aImportExecute()
{
    ReadControls();
    bExport->setFocus();
    FModel->aImportExecute();
    if (FModel->OpenRequested())
        accept();
    else
        UpdateActions();
}

void TFProjectBackup::sbBackupFileNameDlgClick()
{
    const QString filter = BackupFilesFilterName() + QStringLiteral(" (*.tbk)");
    const QString start = NormalizeBackupFolder(eBackupFolderName->text()) + eBackupFileName->text();
    QString file;
    if (FModel->IsRestore())
        file = QFileDialog::getOpenFileName(this, L("Open/Открыть/") + QLatin1Char(' ') + BackupFilesFilterName(), start,
                                            filter);
    else
        file = QFileDialog::getSaveFileName(this, L("Save/Сохранить/") + QLatin1Char(' ') + BackupFilesFilterName(), start,
                                            filter);
    if (file.isEmpty())
        return;
    const QFileInfo fi(file);
    eBackupFolderName->setText(fi.absolutePath() + QLatin1Char('/'));
    eBackupFileName->setText(fi.fileName());
    if (FModel->IsRestore())
        aAfterSelectBackupFileNameExecute();
}

void TFProjectBackup::sbExportNewProjectNameDlgClick()
{
    const QString file = QFileDialog::getSaveFileName(
        this, L("Save/Сохранить/") + QStringLiteral(" Tarnwell Project"),
        NormalizeBackupFolder(eExportNewProjectFolder->text()) + eExportNewProjectName->text(),
        QStringLiteral("Tarnwell Project (*.tpj)"));
    if (file.isEmpty())
        return;
    const QFileInfo fi(file);
    eExportNewProjectFolder->setText(fi.absolutePath() + QLatin1Char('/'));
    eExportNewProjectName->setText(fi.completeBaseName());
}

void TFProjectBackup::sbSelectProjectClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open Tarnwell Project"),
                                                      ProjectLocationFolder,
                                                      QStringLiteral("Tarnwell Project (*.tpj)"));
    if (file.isEmpty())
        return;
    eExportProjectName->setText(file);
    eExportProjectName->setToolTip(file);
    aChangeBackupFileNameExecute();
}

void ShowProjectBackup(int mode, const TBackupHost& host, QWidget* parent)
{
    auto* dialog = new TFProjectBackup(mode, host, parent);
    dialog->exec();
    dialog->ReadControls();
    dialog->Model().AfterClose();
    delete dialog;
}

} // namespace tw::ui
