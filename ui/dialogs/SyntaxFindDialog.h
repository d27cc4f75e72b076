#pragma once
// The program's find and replace dialog for editors: presets from the
// caller's options word and the editor, histories in the registry, the
// search run with its wrap question, find next and find previous, the
// replace question and the find-only mode. The editor is reached through
// IFindEditor, so the dialog does not depend on the editor component.
#include <QDialog>
#include <QPoint>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tw::ui {

// The options word: bit i is option i.
enum TSynSearchOptionBit : int {
    sobMatchCase = 1 << 0,
    sobWholeWord = 1 << 1,
    sobBackwards = 1 << 2,
    sobEntireScope = 1 << 3,
    sobSelectedOnly = 1 << 4,
    sobReplace = 1 << 5,
    sobReplaceAll = 1 << 6,
    sobPrompt = 1 << 7,
    sobRegularExpression = 1 << 8,
    sobSubFolders = 1 << 9,
};

enum TSynReplaceAction : int { raCancel = 0, raSkip = 1, raReplace = 2, raReplaceAll = 3 };

// What the dialog needs of an editor; its search and replace is the editor's own.
class IFindEditor {
public:
    virtual ~IFindEditor() = default;
    virtual bool ReadOnly() const = 0;
    virtual bool Searching() const { return false; }
    virtual QString SelectedText() const = 0;
    virtual QString WordAtCaret() const = 0;
    // Searches (and replaces) with the options word; the number of occurrences
    // found, 0 for none. A prompted replacement asks AskReplaceConfirmation.
    virtual int SearchReplace(const QString& ASearch, const QString& AReplace, int AOptions) = 0;
    // Replacements made by the last SearchReplace.
    virtual int ReplacementCount() const = 0;
    virtual void CaretToTextStart() = 0;
    virtual void CaretToTextEnd() = 0;
    // x the column, y the line, both 0-based.
    virtual QPoint Caret() const = 0;
    virtual void SetCaret(const QPoint& ACaret) = 0;
    virtual void CollapseSelectionToStart() = 0;
};

class TSyntaxFindDialog : public QDialog {
public:
    explicit TSyntaxFindDialog(QWidget* parent = nullptr);
    ~TSyntaxFindDialog() override;

    int FSearchDialogOptions = 0;
    // The find-only mode: with dialog option 2 the origin stays fixed.
    bool FFindOnly = false;
    void ApplyPreferences();
    void UpdateActions();
    void ReplaceRadioButtonClick();
    void FindTextComboBoxChange();
    // OKButton or AllButton: the texts go to the top of their histories.
    void AllButtonClick();
    void LoadHistories();
    void SaveHistories();

    QComboBox* FindTextComboBox;
    QComboBox* NewTextComboBox;
    QLabel* lTextToFind;
    QLabel* lTextToInsert;
    QGroupBox* gbOperation;
    QRadioButton* SearchRadioButton;
    QRadioButton* ReplaceRadioButton;
    QGroupBox* gbOptions;
    QCheckBox* CaseCheckBox;
    QCheckBox* WholeWordCheckBox;
    QCheckBox* PromptCheckBox;
    QCheckBox* RegularExpCheckBox;
    QGroupBox* gbDirection;
    QRadioButton* ForwardRadioButton;
    QRadioButton* BackwardRadioButton;
    QGroupBox* gbScope;
    QRadioButton* GlobalRadioButton;
    QRadioButton* SelectedRadioButton;
    QGroupBox* gbOrigin;
    QRadioButton* CursorRadioButton;
    QRadioButton* HomeRadioButton;
    QPushButton* OKButton;
    QPushButton* AllButton;
    QPushButton* CancelButton;

    // Shows the dialog modally and returns its result; unset: exec(). Tests
    // set it to fill the dialog and answer without a nested loop.
    static std::function<int(TSyntaxFindDialog&)> ShowModalHook;
    int ShowModal();

protected:
    void showEvent(QShowEvent* e) override;
};

// The last search and replacement texts of the whole process.
QString& LastSearchText();
QString& LastReplaceText();

// The histories live under the product's root key ("\Find Dialog\Find", "\Find Dialog\Replace").
int ShowFindReplaceDialog(IFindEditor* AEditor, int& AOptions, int ADialogOptions = 0,
                          const QString& ACaption = QString());
void FindReplaceNext(IFindEditor* AEditor, int& AOptions, bool ABackward);
TSynReplaceAction AskReplaceConfirmation(QObject* ASender, const QString& ASearch, const QString& AReplace, int ALine,
                                         int AColumn, bool AOfferNoToAll);
int ExecuteFindOnlyDialog(int& AOptions, QString& ASearch, QString& AReplace, int ADialogOptions = 0,
                          const QString& ACaption = QString());

// ---- the shared editor routines over the dialog ----------------------------------------
// Stops a folding editor's background work (ABeforeFind) first.
int ShowEditorFindDialog(IFindEditor* AEditor, int& AOptions, const QString& ACaption = QString(),
                         const std::function<void()>& ABeforeFind = {});
int ShowFindOnlyDialog(int& AOptions, QString& AFindText, QString& AReplaceText, int ADialogOptions,
                       const QString& ACaption = QString());
void EditorSearchAgain(IFindEditor* AEditor, int& AOptions, bool ABackward);
TSynReplaceAction ConfirmReplaceText(QObject* ASender, const QString& ASearch, const QString& AReplace, int ALine,
                                     int AColumn, bool AOfferNoToAll);

} // namespace tw::ui
