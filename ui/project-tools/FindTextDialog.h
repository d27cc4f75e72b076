#pragma once
// The "Find in Project" dialog: the text with its history, options, where,
// scope and method; and the whole find command that runs a search into the
// result pages under the progress window.
#include "app/ProgramSettings.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;

namespace tw {
class TProjectTreeView;
class TSearchResultPages;
} // namespace tw

namespace tw::ui {

// The three method help texts, picked for the current language.
QString SearchMethodHelpText(int method); // 0 occurrence, 1 expression, 2 wildcard

class TFindTextDialog : public QDialog {
public:
    explicit TFindTextDialog(QWidget* parent = nullptr);

    void GetData(TMSQLSearchRec& rec) const;
    void SetData(const TMSQLSearchRec& rec);

    // Dialog, result page, search, status bar. presetText (when set) gives the
    // editor's word for a focused script; the tree and pages are the main
    // window's. Returns false when the dialog was cancelled.
    bool SearchInTreeCommand(TProjectTreeView* tree, TSearchResultPages& pages,
                             const std::function<QString()>& presetText = {});
    // Show the dialog; tests replace it to answer without a modal loop.
    std::function<int()> ShowModalHook;

    void OKButtonClick();
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CaseSensCBox = nullptr;
    QCheckBox* WholeWordsCBox = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* rbSearchAllProject = nullptr;
    QRadioButton* rbSearchSelected = nullptr;
    QRadioButton* rbSearchFiltered = nullptr;
    QRadioButton* rbSearchByOccurrence = nullptr;
    QRadioButton* rbSearchByRegExpr = nullptr;
    QRadioButton* rbSearchByWildCard = nullptr;
    QToolButton* sbSearchByOccurrence = nullptr;
    QToolButton* sbSearchByRegExpr = nullptr;
    QToolButton* sbSearchByWildCard = nullptr;
    QWidget* pSearchMethodHint = nullptr;
    QLabel* lSearchMethodHint = nullptr;
    QTimer* tElapsed = nullptr;
    QDateTime SearchStarted;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void rbSearchByOccurrenceClick();
    void tElapsedTimer();
    TSearchResultPages* FPages = nullptr;
};

} // namespace tw::ui
