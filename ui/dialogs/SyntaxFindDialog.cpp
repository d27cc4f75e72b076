#include "ui/dialogs/SyntaxFindDialog.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int kHistoryMax = 11;
constexpr int kReplaceAllResult = 14;

QString tr2(const char* literal) { return PickLangText(QString::fromUtf8(literal)); }

QString& dialogCaption()
{
    static QString s;
    return s;
}

QString& replacePrefix()
{
    static QString s = PickLangText(QStringLiteral("Replace this occurrence of '/Заменить этот текст '/"));
    return s;
}

struct THistoryKey {
    QComboBox* TSyntaxFindDialog::*box;
    const char* key;
};
const THistoryKey kHistories[] = {{&TSyntaxFindDialog::FindTextComboBox, "\\Find Dialog\\Find"},
                                  {&TSyntaxFindDialog::NewTextComboBox, "\\Find Dialog\\Replace"}};

// The text goes to the top of the history: an entry equal but for case goes first.
void pushHistory(QComboBox* box)
{
    const QString text = box->currentText();
    if (text.isEmpty())
        return;
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            box->removeItem(i);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}

// Without a selection: the word at the caret, the part after a line break in it.
QString presetSearchText(IFindEditor* editor)
{
    QString s = editor->SelectedText();
    if (!s.isEmpty())
        return s;
    s = editor->WordAtCaret();
    for (const QString& br : {QStringLiteral("\r\f"), QStringLiteral("\r"), QStringLiteral("\f")}) {
        const qsizetype at = s.lastIndexOf(br);
        if (at >= 0)
            return s.mid(at + br.size());
    }
    return s;
}

void presetFromOptions(TSyntaxFindDialog& d, int options, IFindEditor* editor)
{
    const bool canReplace = !editor || !editor->ReadOnly();
    d.CaseCheckBox->setChecked(!(options & sobMatchCase));
    d.WholeWordCheckBox->setChecked(options & sobWholeWord);
    d.RegularExpCheckBox->setChecked(options & sobRegularExpression);
    d.BackwardRadioButton->setChecked(options & sobBackwards);
    d.ForwardRadioButton->setChecked(!(options & sobBackwards));
    d.HomeRadioButton->setChecked(options & sobEntireScope);
    d.CursorRadioButton->setChecked(!(options & sobEntireScope));
    d.SelectedRadioButton->setChecked(options & sobSelectedOnly);
    d.GlobalRadioButton->setChecked(!(options & sobSelectedOnly));
    d.PromptCheckBox->setChecked((options & sobPrompt) || (d.FSearchDialogOptions & 1));
    const bool replace = (options & sobReplace) && canReplace;
    d.ReplaceRadioButton->setChecked(replace);
    d.SearchRadioButton->setChecked(!replace);
    d.SearchRadioButton->setEnabled(canReplace);
    d.ReplaceRadioButton->setEnabled(canReplace);
}

int optionsFromControls(const TSyntaxFindDialog& d, int result)
{
    int o = 0;
    if (!d.CaseCheckBox->isChecked())
        o |= sobMatchCase;
    if (d.WholeWordCheckBox->isChecked())
        o |= sobWholeWord;
    if (d.RegularExpCheckBox->isChecked())
        o |= sobRegularExpression;
    if (d.BackwardRadioButton->isChecked())
        o |= sobBackwards;
    if (d.HomeRadioButton->isChecked())
        o |= sobEntireScope;
    if (d.SelectedRadioButton->isChecked())
        o |= sobSelectedOnly;
    if (d.PromptCheckBox->isChecked())
        o |= sobPrompt;
    if (d.ReplaceRadioButton->isChecked()) {
        o |= sobReplace;
        if (result == kReplaceAllResult)
            o |= sobReplaceAll;
    }
    return o;
}

QString wrapQuestion(bool backward)
{
    return backward ? tr2("No further occurrence of '%s' found. Continue from the bottom?/Не удается найти '%s'. "
                          "Продолжить с конца?/")
                    : tr2("No further occurrence of '%s' found. Continue from the top?/Не удается найти '%s'. "
                          "Продолжить с начала?/");
}

QString withText(QString format, const QString& text) { return format.replace(QLatin1String("%s"), text); }

void notFound(const QString& text)
{
    AppMessageBox(withText(tr2("No further occurrence of '%s' found./Не удается найти '%s'/"), text), mtInformation,
                  mbOKOnly);
}

bool askWrap(bool backward, const QString& text)
{
    return AppMessageBox(withText(wrapQuestion(backward), text), mtConfirmation, btnSet(mbYes) | btnSet(mbNo))
           == mrYes;
}

} // namespace

std::function<int(TSyntaxFindDialog&)> TSyntaxFindDialog::ShowModalHook;

QString& LastSearchText()
{
    static QString s;
    return s;
}

QString& LastReplaceText()
{
    static QString s;
    return s;
}

TSyntaxFindDialog::TSyntaxFindDialog(QWidget* parent) : QDialog(parent)
{
    auto* root = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    lTextToFind = new QLabel(this);
    FindTextComboBox = new QComboBox(this);
    FindTextComboBox->setEditable(true);
    FindTextComboBox->setObjectName(QStringLiteral("FindTextComboBox"));
    lTextToInsert = new QLabel(this);
    NewTextComboBox = new QComboBox(this);
    NewTextComboBox->setEditable(true);
    NewTextComboBox->setObjectName(QStringLiteral("NewTextComboBox"));
    texts->addWidget(lTextToFind, 0, 0);
    texts->addWidget(FindTextComboBox, 0, 1);
    texts->addWidget(lTextToInsert, 1, 0);
    texts->addWidget(NewTextComboBox, 1, 1);
    texts->setColumnStretch(1, 1);
    root->addLayout(texts);

    auto group = [this](QGroupBox*& box, std::initializer_list<QWidget**> items, bool radios) {
        box = new QGroupBox(this);
        auto* v = new QVBoxLayout(box);
        for (QWidget** w : items) {
            if (radios)
                *w = new QRadioButton(box);
            else
                *w = new QCheckBox(box);
            v->addWidget(*w);
        }
        return box;
    };
    auto grid = new QGridLayout;
    grid->addWidget(group(gbOperation, {reinterpret_cast<QWidget**>(&SearchRadioButton),
                                        reinterpret_cast<QWidget**>(&ReplaceRadioButton)}, true), 0, 0);
    grid->addWidget(group(gbOptions, {reinterpret_cast<QWidget**>(&CaseCheckBox),
                                      reinterpret_cast<QWidget**>(&WholeWordCheckBox),
                                      reinterpret_cast<QWidget**>(&PromptCheckBox),
                                      reinterpret_cast<QWidget**>(&RegularExpCheckBox)}, false), 0, 1, 2, 1);
    grid->addWidget(group(gbDirection, {reinterpret_cast<QWidget**>(&ForwardRadioButton),
                                        reinterpret_cast<QWidget**>(&BackwardRadioButton)}, true), 1, 0);
    grid->addWidget(group(gbScope, {reinterpret_cast<QWidget**>(&GlobalRadioButton),
                                    reinterpret_cast<QWidget**>(&SelectedRadioButton)}, true), 2, 0);
    grid->addWidget(group(gbOrigin, {reinterpret_cast<QWidget**>(&CursorRadioButton),
                                     reinterpret_cast<QWidget**>(&HomeRadioButton)}, true), 2, 1);
    root->addLayout(grid);
    SearchRadioButton->setChecked(true);
    ForwardRadioButton->setChecked(true);
    GlobalRadioButton->setChecked(true);
    HomeRadioButton->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(this);
    OKButton->setDefault(true);
    AllButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    buttons->addWidget(OKButton);
    buttons->addWidget(AllButton);
    buttons->addWidget(CancelButton);
    root->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        AllButtonClick();
        done(1);
    });
    connect(AllButton, &QPushButton::clicked, this, [this] {
        AllButtonClick();
        done(kReplaceAllResult);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
    connect(SearchRadioButton, &QRadioButton::toggled, this, [this] { ReplaceRadioButtonClick(); });
    connect(ReplaceRadioButton, &QRadioButton::toggled, this, [this] { ReplaceRadioButtonClick(); });
    connect(FindTextComboBox, &QComboBox::editTextChanged, this, [this] { FindTextComboBoxChange(); });
    connect(SelectedRadioButton, &QRadioButton::toggled, this, [this] { UpdateActions(); });

    setMinimumSize(360, 317);
    resize(357, 368);
    ApplyPreferences();
    LoadHistories();
}

TSyntaxFindDialog::~TSyntaxFindDialog() { SaveHistories(); }

void TSyntaxFindDialog::ApplyPreferences()
{
    setWindowTitle(dialogCaption().isEmpty() ? tr2("Find or Replace Text/Найти или заменить текст/") : dialogCaption());
    lTextToFind->setText(tr2("Text to Find:/Найти:/"));
    lTextToInsert->setText(tr2("Replace With:/Заменить на:/"));
    gbOperation->setTitle(tr2("Operation/Действие/"));
    SearchRadioButton->setText(tr2("Search only/Только найти/"));
    ReplaceRadioButton->setText(tr2("Search and replace/Найти и заменить/"));
    gbOptions->setTitle(tr2("Options/Опции/"));
    CaseCheckBox->setText(tr2("Ignore case/Игнорировать регистр/"));
    WholeWordCheckBox->setText(tr2("Whole words only/Слово целиком/"));
    PromptCheckBox->setText(tr2("Prompt on replace/Подтверждать замену/"));
    RegularExpCheckBox->setText(tr2("Regular expressions/Регулярные выражения/"));
    gbDirection->setTitle(tr2("Direction/Направление/"));
    ForwardRadioButton->setText(tr2("Forward/Вперед/"));
    BackwardRadioButton->setText(tr2("Backward/Назад/"));
    gbScope->setTitle(tr2("Scope/Область/"));
    GlobalRadioButton->setText(tr2("Global/Глобально/"));
    SelectedRadioButton->setText(tr2("Selected text/Помеченный текст/"));
    gbOrigin->setTitle(tr2("Origin/Искать/"));
    CursorRadioButton->setText(tr2("From cursor/С курсора/"));
    HomeRadioButton->setText(tr2("From home position/С начала/"));
    OKButton->setText(tr2("&OK/OK/"));
    AllButton->setText(tr2("&Replace All/Заменить все/"));
    CancelButton->setText(tr2("&Cancel/Отмена/"));
    replacePrefix() = PickLangText(QStringLiteral("Replace this occurrence of '/Заменить этот текст '/"));
}

void TSyntaxFindDialog::ReplaceRadioButtonClick()
{
    const bool replace = ReplaceRadioButton->isChecked();
    NewTextComboBox->setEnabled(replace);
    lTextToInsert->setEnabled(replace);
    AllButton->setEnabled(OKButton->isEnabled() && replace);
    PromptCheckBox->setEnabled(replace && !(FSearchDialogOptions & 1));
}

void TSyntaxFindDialog::FindTextComboBoxChange()
{
    OKButton->setEnabled(!FindTextComboBox->currentText().isEmpty());
    AllButton->setEnabled(OKButton->isEnabled() && ReplaceRadioButton->isChecked());
}

void TSyntaxFindDialog::UpdateActions()
{
    const bool on = !SelectedRadioButton->isChecked() && !(FFindOnly && (FSearchDialogOptions & 2));
    gbOrigin->setEnabled(on);
    CursorRadioButton->setEnabled(on);
    HomeRadioButton->setEnabled(on);
}

void TSyntaxFindDialog::AllButtonClick()
{
    pushHistory(FindTextComboBox);
    pushHistory(NewTextComboBox);
}

void TSyntaxFindDialog::LoadHistories()
{
    for (const THistoryKey& h : kHistories) {
        QComboBox* box = this->*h.box;
        const QString text = box->currentText();
        box->clear();
        try {
            reg::Registry r;
            if (r.OpenKeyReadOnly(kProductRootKey + QLatin1String(h.key)))
                for (const QString& name : r.GetValueNames())
                    box->addItem(r.ReadString(name));
        } catch (...) {
            // An unreadable history stays empty.
        }
        box->setEditText(text);
    }
}

void TSyntaxFindDialog::SaveHistories()
{
    for (const THistoryKey& h : kHistories) {
        QComboBox* box = this->*h.box;
        try {
            reg::Registry r;
            if (!r.OpenKey(kProductRootKey + QLatin1String(h.key), true))
                continue;
            for (const QString& name : r.GetValueNames())
                r.DeleteValue(name);
            for (int i = 0; i < box->count() && i < kHistoryMax; ++i)
                r.WriteString(QString::number(i), box->itemText(i));
        } catch (...) {
            // Left unsaved.
        }
    }
}

void TSyntaxFindDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ReplaceRadioButtonClick();
    FindTextComboBoxChange();
    UpdateActions();
    FindTextComboBox->setFocus();
}

int TSyntaxFindDialog::ShowModal()
{
    ReplaceRadioButtonClick();
    FindTextComboBoxChange();
    UpdateActions();
    if (ShowModalHook)
        return ShowModalHook(*this);
    return exec();
}

// ---- the operations --------------------------------------------------------------------

namespace {

// The editor's search with the wrap question; the occurrences found.
int runSearch(IFindEditor* editor, int options)
{
    const bool backward = options & sobBackwards;
    int found = editor->SearchReplace(LastSearchText(), LastReplaceText(), options);
    if (found == 0 && askWrap(backward, LastSearchText())) {
        if (backward)
            editor->CaretToTextEnd();
        else
            editor->CaretToTextStart();
        found = editor->SearchReplace(LastSearchText(), LastReplaceText(), options & ~sobEntireScope);
        if (found == 0)
            notFound(LastSearchText());
    }
    return found;
}

} // namespace

int ShowFindReplaceDialog(IFindEditor* AEditor, int& AOptions, int ADialogOptions, const QString& ACaption)
{
    dialogCaption() = ACaption;
    TSyntaxFindDialog d;
    d.FSearchDialogOptions = ADialogOptions;
    if (AEditor)
        d.FindTextComboBox->setEditText(presetSearchText(AEditor));
    presetFromOptions(d, AOptions, AEditor);
    if (AEditor) {
        const bool selection = !AEditor->SelectedText().isEmpty();
        d.SelectedRadioButton->setChecked(selection);
        d.GlobalRadioButton->setChecked(!selection);
    }
    const int result = d.ShowModal();
    if (result == 2)
        return result;
    AOptions = optionsFromControls(d, result);
    LastSearchText() = d.FindTextComboBox->currentText();
    LastReplaceText() = d.NewTextComboBox->currentText();
    if (AEditor && !AEditor->Searching()) {
        runSearch(AEditor, AOptions);
        if (AOptions & (sobReplace | sobReplaceAll))
            AppMessageBox(tr2("Replacements done: %d/Число выполненных замен: %d/")
                              .replace(QLatin1String("%d"), QString::number(AEditor->ReplacementCount())),
                          mtInformation, mbOKOnly);
    }
    return result;
}

void FindReplaceNext(IFindEditor* AEditor, int& AOptions, bool ABackward)
{
    if (LastSearchText().isEmpty()) {
        ShowFindReplaceDialog(AEditor, AOptions);
        return;
    }
    int options = AOptions & ~(sobEntireScope | sobSelectedOnly | sobReplaceAll);
    if (ABackward)
        options |= sobBackwards;
    if (!AEditor || AEditor->Searching())
        return;
    const QPoint caret = AEditor->Caret();
    if (options & sobReplace) {
        // Select the next occurrence, then ask before replacing it.
        if (AEditor->SearchReplace(LastSearchText(), QString(), options & sobBackwards) > 0) {
            MessageBoxRequest r;
            r.text = QStringLiteral("Replace next occurrence of \"%1\"?").arg(LastSearchText());
            r.type = mtConfirmation;
            r.buttons = btnSet(mbYes) | btnSet(mbCancel) | btnSet(mbYesToAll);
            const int answer = messagePresenter().present(r);
            if (answer == mrYes)
                options |= sobSelectedOnly;
            else if (answer == mrYesToAll)
                options |= sobSelectedOnly | sobReplaceAll;
            else
                return;
            AEditor->CollapseSelectionToStart();
            AEditor->SetCaret(caret);
        }
    }
    const bool backward = options & sobBackwards;
    int found = AEditor->SearchReplace(LastSearchText(), LastReplaceText(), options);
    auto stepBack = [&] {
        if (backward && (options & sobReplace)) {
            QPoint c = AEditor->Caret();
            c.setX(std::max(0, c.x() - int(LastReplaceText().size())));
            AEditor->SetCaret(c);
        }
    };
    if (found == 0) {
        if (!askWrap(backward, LastSearchText()))
            return;
        if (backward)
            AEditor->CaretToTextEnd();
        else
            AEditor->CaretToTextStart();
        found = AEditor->SearchReplace(LastSearchText(), LastReplaceText(), options);
        if (found == 0)
            notFound(LastSearchText());
        else
            stepBack();
        return;
    }
    stepBack();
}

TSynReplaceAction AskReplaceConfirmation(QObject*, const QString& ASearch, const QString&, int, int,
                                         bool AOfferNoToAll)
{
    QStringList captions{tr2("&Yes/Да/"), tr2("&No/Нет/"), tr2("&Cancel/Отмена/"), tr2("Y&es to All/Да для всех/")};
    if (AOfferNoToAll)
        captions << tr2("N&o to All/Нет для всех/");
    MessageBoxRequest options;
    options.escapeIndex = 2;
    options.defaultIndex = 2;
    const int answer = AppMessageDlgButtons(replacePrefix() + ASearch + QStringLiteral("'?"), mtConfirmation, captions,
                                            options);
    switch (answer) {
    case 6: return raReplace;  // Yes
    case 7: return raSkip;     // No
    case 2: return raReplaceAll;
    case 3: return raSkip;     // No to all
    default: return raCancel;  // Cancel, Escape, closed
    }
}

int ExecuteFindOnlyDialog(int& AOptions, QString& ASearch, QString& AReplace, int ADialogOptions,
                          const QString& ACaption)
{
    TSyntaxFindDialog d;
    d.AllButton->hide();
    d.FFindOnly = true;
    d.FSearchDialogOptions = ADialogOptions;
    presetFromOptions(d, AOptions, nullptr);
    d.ReplaceRadioButton->setChecked(false);
    d.SearchRadioButton->setChecked(true);
    d.ReplaceRadioButton->setEnabled(false);
    d.SelectedRadioButton->setChecked(false);
    d.SelectedRadioButton->setEnabled(false);
    d.RegularExpCheckBox->setEnabled(false);
    d.GlobalRadioButton->setChecked(true);
    d.GlobalRadioButton->setEnabled(false);
    d.gbScope->setEnabled(false);
    const bool origin = !(ADialogOptions & 2);
    d.gbOrigin->setEnabled(origin);
    d.CursorRadioButton->setEnabled(origin);
    d.HomeRadioButton->setEnabled(origin);
    if (!ACaption.isEmpty())
        d.setWindowTitle(ACaption);
    const int result = d.ShowModal();
    if (result != 2) {
        // The replace box is disabled and unchecked: the options never hold a replacement.
        AOptions = optionsFromControls(d, result) & ~(sobReplace | sobReplaceAll);
        ASearch = d.FindTextComboBox->currentText();
        AReplace = d.NewTextComboBox->currentText();
    }
    return result;
}

int ShowEditorFindDialog(IFindEditor* AEditor, int& AOptions, const QString& ACaption,
                         const std::function<void()>& ABeforeFind)
{
    if (ABeforeFind)
        ABeforeFind();
    return ShowFindReplaceDialog(AEditor, AOptions, 0, ACaption);
}

int ShowFindOnlyDialog(int& AOptions, QString& AFindText, QString& AReplaceText, int ADialogOptions,
                       const QString& ACaption)
{
    return ExecuteFindOnlyDialog(AOptions, AFindText, AReplaceText, ADialogOptions, ACaption);
}

void EditorSearchAgain(IFindEditor* AEditor, int& AOptions, bool ABackward)
{
    FindReplaceNext(AEditor, AOptions, ABackward);
}

TSynReplaceAction ConfirmReplaceText(QObject* ASender, const QString& ASearch, const QString& AReplace, int ALine,
                                     int AColumn, bool AOfferNoToAll)
{
    return AskReplaceConfirmation(ASender, ASearch, AReplace, ALine, AColumn, AOfferNoToAll);
}

} // namespace tw::ui
