#pragma once
// A non-modal find dialog built in code: a search text, Find Next, Cancel and
// the direction; the search itself belongs to OnFind, which reads FindText
// and the direction in Options.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QRadioButton;

namespace tw::ui {

class TKvrFindDialog : public QDialog {
public:
    enum FindOption : unsigned { frDown = 1 };
    using TFindOptions = unsigned;

    explicit TKvrFindDialog(QWidget* owner = nullptr);

    QString FindText() const;
    void setFindText(const QString& v);
    TFindOptions Options = frDown;
    std::function<void(TKvrFindDialog*)> OnFind;

    // Shows the dialog without blocking; always true.
    bool Execute(QWidget* parentWindow = nullptr);

    QLineEdit* SearchEdit() const { return FSearchString; }
    QPushButton* FindNextButton() const { return FFindNext; }
    QPushButton* CancelButton() const { return FCancel; }
    QRadioButton* UpButton() const { return FUp; }
    QRadioButton* DownButton() const { return FDown; }

protected:
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    QLabel* FWhat;
    QLineEdit* FSearchString;
    QPushButton* FFindNext;
    QPushButton* FCancel;
    QGroupBox* FSearchDirection;
    QRadioButton* FUp;
    QRadioButton* FDown;
};

} // namespace tw::ui
