#include "ui/project-tools/FindTextDialog.h"

#include "common/AppErrors.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "ui/dialogs/ProgressWindows.h"
#include "ui/project-tools/search/FindInProject.h"
#include "ui/project-tools/search/SearchResults.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

const QString kHelpHint = QStringLiteral("Show instant help for the feature/Показать помощь для данной опции/");

// The progress window as the search sees it.
class ProgressAdapter : public IFindProgress {
public:
    explicit ProgressAdapter(TFOpenProjectProgress* w) : FWindow(w) {}
    void SetLabel(const QString& text) override
    {
        if (FWindow)
            FWindow->WriteLabelCaption(text);
    }
    void Step() override
    {
        if (FWindow)
            FWindow->Step();
    }
    bool Broken() const override { return FWindow && FWindow->Broken(); }
    void ProcessMessages() override { QApplication::processEvents(); }

private:
    QPointer<TFOpenProjectProgress> FWindow;
};

QToolButton* helpButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("?"));
    b->setToolTip(PickLangText(kHelpHint));
    b->setAutoRaise(true);
    return b;
}

} // namespace

QString SearchMethodHelpText(int method)
{
    static const QString texts[] = {
        QStringLiteral("<html>\"Search by occurrence\" finds all occurrences of the specified text\t"
                       "<html>\"Поиск по вхождению\" находит все вхождения указанного текста\t"),
        QStringLiteral("<html>Regular expressions are a pattern matching standard for string parsing. They are used in "
                       "a wide range of platforms and programming environments.<br>Here are a few examples of regular "
                       "expressions:<br> - text starts with <i>xy</i>;&nbsp;&nbsp;&nbsp;&nbsp;regex: <i>^(xy)+</i><br> - "
                       "text starts with <i>xy</i> or with <i>yz</i>;&nbsp;&nbsp;&nbsp;&nbsp;regex: <i>^(xy|yz)+</i><br> "
                       "- text ends with two digits;&nbsp;&nbsp;&nbsp;&nbsp;regex: <i>\\d\\d$</i>"),
        QStringLiteral("<html>Possible wildcard characters:<br>&nbsp;&nbsp;&nbsp;? - wildcard for one character<br>"
                       "&nbsp;&nbsp;&nbsp;* - wildcard for any number of characters\t"
                       "<html>? - символ-заменитель для одного символа<br>* - символ-заменитель для группы символов\t"),
    };
    if (method < 0 || method > 2)
        return QString();
    // The expression text has one language only; it is taken whole.
    return method == 1 ? texts[1] : PickLangText(texts[method]);
}

TFindTextDialog::TFindTextDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Find in Project"));
    auto* top = new QVBoxLayout(this);

    auto* textRow = new QHBoxLayout;
    auto* textLabel = new QLabel(QStringLiteral("&Text to find"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setMaxLength(255);
    ComboBox1->setMinimumWidth(320);
    textLabel->setBuddy(ComboBox1);
    textRow->addWidget(textLabel);
    textRow->addWidget(ComboBox1, 1);
    top->addLayout(textRow);

    auto* grid = new QGridLayout;
    auto* options = new QGroupBox(QStringLiteral(" Options "), this);
    auto* ov = new QVBoxLayout(options);
    CaseSensCBox = new QCheckBox(QStringLiteral("&Case sensitive"), options);
    WholeWordsCBox = new QCheckBox(QStringLiteral("&Whole words only"), options);
    ov->addWidget(CaseSensCBox);
    ov->addWidget(WholeWordsCBox);
    ov->addStretch();

    auto* where = new QGroupBox(QStringLiteral(" Where "), this);
    auto* wv = new QVBoxLayout(where);
    RadioButton1 = new QRadioButton(QStringLiteral("Search folder/script &names"), where);
    RadioButton2 = new QRadioButton(QStringLiteral("Search &script contents"), where);
    wv->addWidget(RadioButton1);
    wv->addWidget(RadioButton2);
    wv->addStretch();

    auto* scope = new QGroupBox(QStringLiteral(" Scope "), this);
    auto* sv = new QVBoxLayout(scope);
    rbSearchAllProject = new QRadioButton(QStringLiteral("Search in the whole project"), scope);
    rbSearchSelected = new QRadioButton(QStringLiteral("Search in selected folders"), scope);
    rbSearchFiltered = new QRadioButton(QStringLiteral("Search in the filtered"), scope);
    sv->addWidget(rbSearchAllProject);
    sv->addWidget(rbSearchSelected);
    sv->addWidget(rbSearchFiltered);

    auto* method = new QGroupBox(PickLangText(QStringLiteral("Search Method/Метод поиска/")), this);
    auto* mg = new QGridLayout(method);
    rbSearchByOccurrence = new QRadioButton(PickLangText(QStringLiteral("By occurrence/По вхождению/")), method);
    rbSearchByRegExpr =
        new QRadioButton(PickLangText(QStringLiteral("By regular expression/По регулярному выражению/")), method);
    rbSearchByWildCard = new QRadioButton(PickLangText(QStringLiteral("By wildcard/По шаблону/")), method);
    sbSearchByOccurrence = helpButton(method);
    sbSearchByRegExpr = helpButton(method);
    sbSearchByWildCard = helpButton(method);
    mg->addWidget(rbSearchByOccurrence, 0, 0);
    mg->addWidget(sbSearchByOccurrence, 0, 1);
    mg->addWidget(rbSearchByRegExpr, 1, 0);
    mg->addWidget(sbSearchByRegExpr, 1, 1);
    mg->addWidget(rbSearchByWildCard, 2, 0);
    mg->addWidget(sbSearchByWildCard, 2, 1);

    grid->addWidget(options, 0, 0);
    grid->addWidget(where, 0, 1);
    grid->addWidget(scope, 1, 0);
    grid->addWidget(method, 1, 1);
    top->addLayout(grid);

    pSearchMethodHint = new QWidget(this);
    auto* hv = new QVBoxLayout(pSearchMethodHint);
    lSearchMethodHint = new QLabel(pSearchMethodHint);
    lSearchMethodHint->setTextFormat(Qt::RichText);
    lSearchMethodHint->setWordWrap(true);
    hv->addWidget(lSearchMethodHint);
    pSearchMethodHint->setVisible(false);
    top->addWidget(pSearchMethodHint);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKButtonClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (QRadioButton* rb : {rbSearchByOccurrence, rbSearchByRegExpr, rbSearchByWildCard})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rbSearchByOccurrenceClick();
        });
    const std::pair<QToolButton*, int> helps[] = {
        {sbSearchByOccurrence, 0}, {sbSearchByRegExpr, 1}, {sbSearchByWildCard, 2}};
    for (const auto& [button, m] : helps)
        connect(button, &QToolButton::clicked, this,
                [m = m] { AppMessageBox(SearchMethodHelpText(m), mtInformation, mbOKOnly); });

    tElapsed = new QTimer(this);
    tElapsed->setInterval(1000);
    connect(tElapsed, &QTimer::timeout, this, [this] { tElapsedTimer(); });

    // Enter and Escape are seen for the whole form, also inside the drop-down.
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    SetData(TMSQLSearchRec());
}

void TFindTextDialog::GetData(TMSQLSearchRec& rec) const
{
    rec.sText = ComboBox1->currentText();
    rec.sCaseSensitive = CaseSensCBox->isChecked();
    rec.sWholeWords = WholeWordsCBox->isChecked();
    rec.sIsRegExpr = rbSearchByRegExpr->isChecked();
    rec.sIsWildCard = rbSearchByWildCard->isChecked();
    rec.sSrcFNames = RadioButton1->isChecked();
    rec.sSrcAll = RadioButton2->isChecked();
    rec.sScopeAll = rbSearchAllProject->isChecked();
    rec.sScopeSelected = rbSearchSelected->isChecked();
    rec.sScopeFiltered = rbSearchFiltered->isChecked();
}

void TFindTextDialog::SetData(const TMSQLSearchRec& rec)
{
    ComboBox1->setCurrentText(rec.sText);
    CaseSensCBox->setChecked(rec.sCaseSensitive);
    WholeWordsCBox->setChecked(rec.sWholeWords);
    RadioButton1->setChecked(rec.sSrcFNames);
    RadioButton2->setChecked(rec.sSrcAll || !rec.sSrcFNames);
    rbSearchAllProject->setChecked(rec.sScopeAll);
    rbSearchSelected->setChecked(rec.sScopeSelected);
    rbSearchFiltered->setChecked(rec.sScopeFiltered);
    if (!rec.sScopeAll && !rec.sScopeSelected && !rec.sScopeFiltered)
        rbSearchAllProject->setChecked(true);
    if (rec.sIsRegExpr)
        rbSearchByRegExpr->setChecked(true);
    else if (rec.sIsWildCard)
        rbSearchByWildCard->setChecked(true);
    else
        rbSearchByOccurrence->setChecked(true);
    rbSearchByOccurrenceClick();
}

void TFindTextDialog::rbSearchByOccurrenceClick()
{
    const int m = rbSearchByRegExpr->isChecked() ? 1 : (rbSearchByWildCard->isChecked() ? 2 : 0);
    lSearchMethodHint->setText(SearchMethodHelpText(m));
}

void TFindTextDialog::OKButtonClick()
{
    const QString text = ComboBox1->currentText();
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && ComboBox1->findText(trimmed, Qt::MatchExactly) < 0) {
        if (ComboBox1->count() >= 20)
            ComboBox1->removeItem(ComboBox1->count() - 1);
        ComboBox1->insertItem(0, text);
        ComboBox1->setCurrentIndex(0);
    }
    accept();
}

void TFindTextDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept(); // past OKButtonClick: the history stays as it is
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFindTextDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TFindTextDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ComboBox1->setFocus();
}

void TFindTextDialog::tElapsedTimer()
{
    if (!FPages)
        return;
    FPages->Status[1] = ElapsedStatusText(ElapsedTimeText(SearchStarted.msecsTo(QDateTime::currentDateTime())));
    if (FPages->OnChanged)
        FPages->OnChanged();
}

bool TFindTextDialog::SearchInTreeCommand(TProjectTreeView* tree, TSearchResultPages& pages,
                                          const std::function<QString()>& presetText)
{
    SuspendAutosave();
    struct Guard {
        TFindTextDialog* d;
        ~Guard()
        {
            d->tElapsed->stop();
            d->FPages = nullptr;
            ResumeAutosave();
        }
    } guard{this};

    if (presetText && tree && tree->Focused && tree->Focused->Data() &&
        tree->Focused->Data()->ItemType() == itSQLFile)
        SearchRec.sText = presetText();
    SetData(SearchRec);
    const int result = ShowModalHook ? ShowModalHook() : exec();
    if (result != QDialog::Accepted)
        return false;
    GetData(SearchRec);
    TSearchResultList* list = pages.CurrentSearchList(SearchRec);
    pages.ShowTab();
    pages.Status[0].clear();
    pages.Status[1] = ElapsedStatusText(QStringLiteral("00:00"));
    pages.Status[2].clear();
    FPages = &pages;
    SearchStarted = QDateTime::currentDateTime();
    tElapsed->start();

    TFOpenProjectProgress* window =
        ShowOpenProjectProgress(QStringLiteral("Search in progress..."), QString(), parentWidget(),
                                oppProgressBar | oppBreakButton | oppShowOnWin7TaskBar,
                                tree ? tree->ItemCount() : 0);
    QPointer<TFOpenProjectProgress> guardWindow(window);
    ProgressAdapter progress(window);
    try {
        TFindInProject(tree).SearchTextInTree(SearchRec, *list, &progress, &pages);
    } catch (const EIgnoreDebugLogError& e) {
        delete guardWindow.data();
        AppMessageBox(e.message(), mtError, mbOKOnly);
        return true;
    }
    delete guardWindow.data();
    return true;
}

} // namespace tw::ui
