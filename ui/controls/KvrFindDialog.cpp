#include "ui/controls/KvrFindDialog.h"

#include "common/LangText.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tw::ui {

TKvrFindDialog::TKvrFindDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(false);
    setWindowTitle(PickLangText(QStringLiteral("Find/Найти/")));
    setFixedSize(360, 118);

    FWhat = new QLabel(PickLangText(QStringLiteral("What:/Что искать:/")), this);
    FWhat->adjustSize();
    FWhat->move(8, 16);

    FSearchString = new QLineEdit(this);
    FSearchString->setGeometry(FWhat->x() + FWhat->width() + 26, 12, 200, 23);

    FFindNext = new QPushButton(PickLangText(QStringLiteral("Find Next/Найти далее/")), this);
    FFindNext->setGeometry(FSearchString->x() + FSearchString->width() + 8, FSearchString->y(), 74, 25);
    FFindNext->setEnabled(false);
    FCancel = new QPushButton(PickLangText(QStringLiteral("Cancel/Отмена/")), this);
    FCancel->setGeometry(FFindNext->x(), FFindNext->y() + FFindNext->height() + 8, 74, 25);
    // Enter belongs to the edit: no button is the dialog's default.
    for (QPushButton* b : {FFindNext, FCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    FSearchDirection = new QGroupBox(PickLangText(QStringLiteral("Direction/Направление/")), this);
    const int right = FSearchString->x() + FSearchString->width();
    FSearchDirection->setGeometry(right - 120, FSearchString->y() + FSearchString->height() + 8, 120, 44);
    FUp = new QRadioButton(PickLangText(QStringLiteral("Up/Вверх/")), FSearchDirection);
    FDown = new QRadioButton(PickLangText(QStringLiteral("Down/Вниз/")), FSearchDirection);
    FUp->setGeometry(6, 20, 50, 20);
    FDown->setGeometry(58, 20, 60, 20);
    FDown->setChecked(true);

    connect(FSearchString, &QLineEdit::textChanged, this,
            [this](const QString& t) { FFindNext->setEnabled(!t.isEmpty()); });
    connect(FSearchString, &QLineEdit::returnPressed, this, [this] {
        if (!FSearchString->text().isEmpty() && OnFind)
            OnFind(this);
    });
    connect(FFindNext, &QPushButton::clicked, this, [this] {
        if (OnFind)
            OnFind(this);
    });
    connect(FCancel, &QPushButton::clicked, this, [this] { hide(); });
    connect(FUp, &QRadioButton::clicked, this, [this] { Options &= ~TFindOptions(frDown); });
    connect(FDown, &QRadioButton::clicked, this, [this] { Options |= frDown; });
}

QString TKvrFindDialog::FindText() const { return FSearchString->text(); }

void TKvrFindDialog::setFindText(const QString& v)
{
    if (FSearchString->text() != v)
        FSearchString->setText(v);
}

bool TKvrFindDialog::Execute(QWidget*)
{
    show();
    raise();
    activateWindow();
    return true;
}

void TKvrFindDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FSearchString->isEnabled())
        FSearchString->setFocus();
}

void TKvrFindDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // handled by the edit, never a default button
    QDialog::keyPressEvent(e);
}

} // namespace tw::ui
