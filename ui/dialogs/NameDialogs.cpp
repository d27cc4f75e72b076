#include "ui/dialogs/NameDialogs.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::ui {

QString ForbiddenNameCharacters() { return QStringLiteral("/\\?%*:|=\"<>"); }

bool HasForbiddenNameCharacter(const QString& name)
{
    const QString set = ForbiddenNameCharacters() + QStringLiteral("\r\n");
    for (QChar c : name)
        if (set.contains(c))
            return true;
    return false;
}

namespace {

bool folderExists(const QString& base, const QString& name)
{
    return !base.isEmpty() && QFileInfo(QDir(base).filePath(name)).isDir();
}

void error(const QString& text) { AppMessageBox(text, mtError, mbOKOnly); }

NewProjectNameCheck& newProjectCheck()
{
    static NewProjectNameCheck check;
    return check;
}

} // namespace

bool ValidateWorkspaceName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        error(PickLangText(QStringLiteral("Workspace Name cannot be empty/Имя рабочей области не должно быть пустым/")));
        return false;
    }
    if (HasForbiddenNameCharacter(name)) {
        error(PickLangTextFmt(QStringLiteral("Workspace Name must not contain the following characters: %s/Имя рабочей "
                                             "области не должно содержать следующие символы: %s/"),
                              {ForbiddenNameCharacters()}));
        return false;
    }
    if (folderExists(WorkspacesFolder, trimmed))
        return AppMessageBox(PickLangTextFmt(QStringLiteral("The workspace \"%s\" already exists.\r\n\r\n Are you sure you "
                                                            "want to replace it?/Рабочая область \"%s\" уже существует. Вы "
                                                            "уверены, что хотите заменить ее?/"),
                                             {trimmed}),
                             mtWarning, mbYesNo) == mrYes;
    return true;
}

bool ValidateJobName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        error(PickLangText(QStringLiteral("Job Name cannot be empty/Имя задания не должно быть пустым/")));
        return false;
    }
    if (HasForbiddenNameCharacter(name)) {
        error(PickLangTextFmt(QStringLiteral("Job Name must not contain the following characters: %s/Имя задания не "
                                             "должно содержать следующие символы: %s/"),
                              {ForbiddenNameCharacters()}));
        return false;
    }
    if (folderExists(CommandLineScriptsFolder, trimmed)) {
        AppMessageBox(PickLangTextFmt(QStringLiteral("Job \"%s\" already exists./Задание \"%s\" уже существует./"), {trimmed}),
                      mtWarning, mbOKOnly);
        return false;
    }
    return true;
}

void SetNewProjectNameCheck(NewProjectNameCheck check) { newProjectCheck() = std::move(check); }

TFNewProjectName::TFNewProjectName(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FNewProjectName"));
    auto* layout = new QVBoxLayout(this);
    FPromptLabel = new QLabel(this);
    FPromptLabel->setObjectName(QStringLiteral("lDefineNewProjectName"));
    layout->addWidget(FPromptLabel);
    FCombo = new QComboBox(this);
    FCombo->setObjectName(QStringLiteral("cbNewProjectName"));
    FCombo->setEditable(true);
    FCombo->setMaxVisibleItems(20);
    FCombo->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(FCombo);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("bOk"));
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("bCancel"));
    FOk->setAutoDefault(false);
    FCancel->setAutoDefault(false);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    setFixedSize(326, 127);
    connect(FOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(FCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(FCombo, &QComboBox::editTextChanged, this, [this](const QString& t) { FOk->setEnabled(!t.isEmpty()); });
    FOk->setEnabled(false);
}

void TFNewProjectName::Initialize()
{
    if (FByParameters) {
        setWindowTitle(FFormCaption);
        FPromptLabel->setText(FPrompt);
    } else {
        setWindowTitle(PickLangText(QStringLiteral("New Project Name/Наименование нового проекта/")));
        FPromptLabel->setText(PickLangText(QStringLiteral("Enter a new project name:/Введите имя нового проекта:/")));
    }
    FOk->setText(PickLangText(QStringLiteral("&OK/OK/")));
    FCancel->setText(PickLangText(QStringLiteral("&Cancel/Отмена/")));
    fillNameList();
}

void TFNewProjectName::fillNameList()
{
    const QString text = FCombo->currentText();
    FCombo->clear();
    QStringList names;
    if (FByParameters) {
        names = FList;
    } else {
        const QDir dir(ProjectLocationFolder);
        const QFileInfoList entries =
            dir.entryInfoList({QStringLiteral("*.tpj")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& fi : entries)
            if (fi.suffix().compare(QLatin1String("tpj"), Qt::CaseInsensitive) == 0)
                names << fi.completeBaseName();
        names.sort(Qt::CaseInsensitive);
    }
    FCombo->addItems(names);
    FCombo->setEditText(text);
}

void TFNewProjectName::setName(const QString& name)
{
    FCombo->setEditText(name);
    FOk->setEnabled(!name.isEmpty());
}

QString TFNewProjectName::name() const { return FCombo->currentText(); }

void TFNewProjectName::bOkClick()
{
    const QString text = name();
    bool ok = false;
    switch (FDialogType) {
    case dtNewProject:
        ok = newProjectCheck() ? newProjectCheck()(text) : !text.trimmed().isEmpty();
        break;
    case dtWorkspace:
        ok = ValidateWorkspaceName(text);
        break;
    case dtCLScript:
        ok = ValidateJobName(text);
        break;
    }
    if (ok)
        done(QDialog::Accepted);
}

void TFNewProjectName::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (!name().isEmpty())
            bOkClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace {

bool runNameDialog(TFNewProjectName& dlg, QString& name)
{
    dlg.Initialize();
    dlg.setName(name);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    name = dlg.FDialogType == dtNewProject ? dlg.name() : dlg.name().trimmed();
    return true;
}

} // namespace

bool AskNewProjectName(QWidget* caller, QString& name)
{
    TFNewProjectName dlg(caller);
    dlg.FDialogType = dtNewProject;
    return runNameDialog(dlg, name);
}

bool AskWorkspaceName(QWidget* caller, QString& name, const QString& caption, const QString& prompt,
                      const QStringList& names, TDialogType type)
{
    TFNewProjectName dlg(caller);
    dlg.FByParameters = true;
    dlg.FFormCaption = caption;
    dlg.FPrompt = prompt;
    dlg.FList = names;
    dlg.FDialogType = type;
    return runNameDialog(dlg, name);
}

// ---- shortcut dialog -----------------------------------------------------------

TTemplateForm::TTemplateForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TemplateForm"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto* l1 = new QLabel(QStringLiteral("&Shortcut Name:"), this);
    l1->setBuddy(Edit1);
    auto* l2 = new QLabel(QStringLiteral("&Description:"), this);
    l2->setBuddy(Edit2);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    setFixedSize(307, 110);
}

bool TTemplateForm::eventFilter(QObject* o, QEvent* e)
{
    // Enter and Esc close from anywhere; the edits swallow them (no beep).
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            done(QDialog::Accepted);
            return true;
        }
        if (key == Qt::Key_Escape) {
            done(QDialog::Rejected);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TTemplateForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Edit1->setFocus();
}

// ---- import confirmation ---------------------------------------------------------

TImportDlg::TImportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportDlg"));
    setWindowTitle(QStringLiteral("Confirmation"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("How do you want to Import?"), this));
    auto make = [this, layout](const char* name, const char* caption, int result) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    NewScriptButton = make("NewScriptButton", "New Script...", mrNewScript);
    AddToScriptButton = make("AddToScriptButton", "Add to Current Script...", mrAddToScript);
    ReplaceScriptButton = make("ReplaceScriptButton", "Replace Current Script...", mrReplaceScript);
    CancelButton = make("CancelButton", "Cancel", 2);
    setFixedSize(238, 164);
}

} // namespace tw::ui
