#pragma once
// The name dialog (new project, workspace, command-line job), the shortcut
// dialog of the code templates and the import confirmation.
#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tw::ui {

enum TDialogType { dtNewProject = 0, dtWorkspace = 1, dtCLScript = 2 };

// The characters a workspace or job name may not hold, in message order.
QString ForbiddenNameCharacters();
// True when the name holds one of them, or a CR or LF.
bool HasForbiddenNameCharacter(const QString& name);

// Both show their own messages. A name is checked trimmed.
bool ValidateWorkspaceName(const QString& name);
bool ValidateJobName(const QString& name);

// The check of a new project's name (the new-project wizard installs it);
// by default any name that is not blank passes.
using NewProjectNameCheck = std::function<bool(const QString& name)>;
void SetNewProjectNameCheck(NewProjectNameCheck check);

class TFNewProjectName : public QDialog {
public:
    explicit TFNewProjectName(QWidget* owner = nullptr);

    QString FFormCaption;
    QString FPrompt;
    QStringList FList;
    bool FByParameters = false;
    TDialogType FDialogType = dtNewProject;

    // Applies the texts, then fills the drop-down list.
    void Initialize();
    void setName(const QString& name);
    QString name() const;
    QComboBox* combo() const { return FCombo; }
    QPushButton* okButton() const { return FOk; }
    QLabel* prompt() const { return FPromptLabel; }
    void bOkClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fillNameList();
    QLabel* FPromptLabel = nullptr;
    QComboBox* FCombo = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};

// True and the name set when the dialog closed with OK. Workspace and job
// names come back trimmed, as they were checked and as the folder is made.
bool AskNewProjectName(QWidget* caller, QString& name);
bool AskWorkspaceName(QWidget* caller, QString& name, const QString& caption, const QString& prompt,
                      const QStringList& names, TDialogType type);

class TTemplateForm : public QDialog {
public:
    explicit TTemplateForm(QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

class TImportDlg : public QDialog {
public:
    static constexpr int mrNewScript = 20;
    static constexpr int mrAddToScript = 21;
    static constexpr int mrReplaceScript = 23;
    explicit TImportDlg(QWidget* parent = nullptr);
    QPushButton* NewScriptButton = nullptr;
    QPushButton* AddToScriptButton = nullptr;
    QPushButton* ReplaceScriptButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override { done(2); }
};

} // namespace tw::ui
