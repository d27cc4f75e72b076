#include "ui/project-tools/OldProjectConvertor.h"

#include "common/AppHooks.h"
#include "common/AppMessages.h"
#include "common/LangText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

QString L(const char* literal)
{
    return PickLangText(QString::fromUtf8(literal));
}

} // namespace

TFOldProjectConvertor::TFOldProjectConvertor(const QString& userDataFolder, QWidget* parent) : QDialog(parent)
{
    FModel.FOldPath = userDataFolder + QStringLiteral("Tarnwell/Data");
    FModel.FOldDBPath = userDataFolder + QStringLiteral("Tarnwell/trnw.db");
    FModel.FNewPath = userDataFolder + QStringLiteral("Data/");
    setWindowTitle(L("Import/Convert Projects  -  Tarnwell 4.3 and older\tИмпорт/преобразование проектов  -  "
                     "Tarnwell 4.3 и старее\t"));
    resize(682, 361);
    setMinimumSize(690 - 8, 300 - 39);

    eltProjectList = new QTreeWidget(this);
    eltProjectList->setRootIsDecorated(false);
    eltProjectList->setColumnCount(4);
    eltProjectList->setHeaderLabels({L("Project Name/Наименование проекта/"), L("Items/Элементы/"),
                                     L("Size/Размер/"), L("Conversion Result/Результат преобразования/")});
    eltProjectList->header()->setSortIndicatorShown(true);
    eltProjectList->header()->setSectionsClickable(true);
    eltProjectList->setColumnWidth(0, 220);
    eltProjectList->setColumnWidth(1, 70);
    eltProjectList->setColumnWidth(2, 100);
    eltProjectList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(eltProjectList->header(), &QHeaderView::sectionClicked, this, [this](int col) {
        takeTicks();
        const bool asc = eltProjectList->header()->sortIndicatorOrder() == Qt::AscendingOrder;
        FModel.Sort(col, asc);
        RefreshRows();
    });
    connect(eltProjectList, &QTreeWidget::itemChanged, this, [this] { UpdateActions(); });
    connect(eltProjectList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(L("Check All/Отметить все/"), this, [this] {
            FModel.CheckAll(true);
            RefreshRows();
        });
        m.addAction(L("Uncheck All/Снять все отметки/"), this, [this] {
            FModel.CheckAll(false);
            RefreshRows();
        });
        m.exec(eltProjectList->viewport()->mapToGlobal(p));
    });

    auto* bottom = new QWidget(this);
    auto* bl = new QHBoxLayout(bottom);
    bl->addWidget(new QLabel(L("Filter:/Фильтр:/"), bottom));
    cbProjectFilter = new QComboBox(bottom);
    cbProjectFilter->addItems({L("Show All/Показать все/"), L("Show Imported Only/Только импортированные/"),
                               L("Show Not Imported Only/Только не импортированные/")});
    connect(cbProjectFilter, &QComboBox::currentIndexChanged, this, [this](int i) {
        takeTicks();
        FModel.ApplyProjectFilter(i);
        RefreshRows();
    });
    bl->addWidget(cbProjectFilter);
    cbAddToRecent = new QCheckBox(QStringLiteral("Add to recent projects"), bottom);
    cbAddToRecent->setToolTip(
        QStringLiteral("All selected and imported project will be added to your current list of recent projects"));
    bl->addWidget(cbAddToRecent);
    bl->addStretch();
    // The buttons on a line of their own, so the check box keeps its caption.
    auto* buttons = new QWidget(this);
    auto* btl = new QHBoxLayout(buttons);
    btl->setContentsMargins(0, 0, 0, 0);
    btl->addStretch();
    bDeleteOldProjects = new QPushButton(L("Delete Selection/Удалить выбранные/"), bottom);
    bDeleteOldProjects->setToolTip(L("Delete old selected projects/Удалить старые выбранные проекты/"));
    bConvert = new QPushButton(L("Import/Convert\tПреобразовать\t"), bottom);
    bConvert->setToolTip(L("Import/convert selected projects\tПреобразовать выбранные проекты\t"));
    bClose = new QPushButton(L("&Cancel/Отмена/"), bottom);
    for (QPushButton* b : {bDeleteOldProjects, bConvert, bClose})
        btl->addWidget(b);
    connect(bConvert, &QPushButton::clicked, this, &TFOldProjectConvertor::ConvertActionExecute);
    connect(bDeleteOldProjects, &QPushButton::clicked, this, &TFOldProjectConvertor::DeleteOldProjectsActionExecute);
    connect(bClose, &QPushButton::clicked, this, &QDialog::close);

    auto* vl = new QVBoxLayout(this);
    vl->addWidget(eltProjectList, 1);
    vl->addWidget(bottom);
    vl->addWidget(buttons);

    pConvertProgress = new QFrame(eltProjectList);
    pConvertProgress->setFrameShape(QFrame::StyledPanel);
    pConvertProgress->setAutoFillBackground(true);
    pConvertProgress->resize(420, 150);
    auto* pl = new QVBoxLayout(pConvertProgress);
    lConvertProgressHTML = new QLabel(pConvertProgress);
    lConvertProgressHTML->setAlignment(Qt::AlignCenter);
    pl->addWidget(lConvertProgressHTML);
    pl->addWidget(new QLabel(L("Operation Progress:/Прогресс операции:/"), pConvertProgress));
    pbProjectProgress = new QProgressBar(pConvertProgress);
    pl->addWidget(pbProjectProgress);
    pl->addWidget(new QLabel(L("Total Progress:/Общий прогресс:/"), pConvertProgress));
    pbTotalProgress = new QProgressBar(pConvertProgress);
    pl->addWidget(pbTotalProgress);
    bBreak = new QPushButton(L("Break/Прервать/"), pConvertProgress);
    pl->addWidget(bBreak, 0, Qt::AlignCenter);
    connect(bBreak, &QPushButton::clicked, this, &TFOldProjectConvertor::BreakActionExecute);
    pConvertProgress->hide();

    pNoOldProjects = new QFrame(eltProjectList);
    pNoOldProjects->resize(420, 60);
    auto* nl = new QVBoxLayout(pNoOldProjects);
    nl->addWidget(new QLabel(L("No Tarnwell 4.3 or older projects found!/Проектов Tarnwell 4.3 и старше не "
                               "обнаружено!/"),
                             pNoOldProjects),
                  0, Qt::AlignCenter);
    pNoOldProjects->hide();

    // The dialogs and progress of the runs.
    TOldConvertHooks& h = FModel.ConvertHooks;
    h.AskYesNo = [](const QString& t) { return AppMessageDlg(t, mtWarning, mbYesNo) == mrYes; };
    h.InputQuery = [this](const QString& title, const QString& prompt, QString& v) {
        bool ok = false;
        const QString s = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, v, &ok);
        if (ok)
            v = s;
        return ok;
    };
    h.Error = [](const QString& t) { AppMessageDlg(t, mtError, mbOKOnly); };
    h.Warning = [](const QString& t) { AppMessageDlg(t, mtWarning, mbOKOnly); };
    h.PlainBox = [](const QString& t) { AppMessageDlg(t, mtInformation, mbOKOnly); };
    h.StageText = [this](const QString& t) {
        pConvertProgress->show();
        lConvertProgressHTML->setText(t.startsWith(QLatin1String("<html>")) ? t.mid(6) : t);
    };
    h.StageStart = [this](int max) {
        pbProjectProgress->setRange(0, qMax(max, 1));
        pbProjectProgress->setValue(0);
    };
    h.StageStep = [this] { pbProjectProgress->setValue(pbProjectProgress->value() + 1); };
    h.RunStep = [this](int by) { pbTotalProgress->setValue(pbTotalProgress->value() + by); };
    h.ProcessMessages = [] { QApplication::processEvents(); };
    FModel.Confirm = [](const QString& t) { return AppMessageDlg(t, mtConfirmation, mbYesNo) == mrYes; };
    FModel.FinishedBox = [](const QString& t) {
        bool checked = false;
        AppMessageDlgCheck(t, mtInformation, mbOKOnly, 0, checked,
                           PickLangText(QStringLiteral("Do not show this message again\t")));
        return checked;
    };
    FModel.SelectRow = [this](int row) {
        if (QTreeWidgetItem* it = eltProjectList->topLevelItem(row))
            eltProjectList->setCurrentItem(it);
    };
    FModel.RunStart = [this](int max) {
        pbTotalProgress->setRange(0, qMax(max, 1));
        pbTotalProgress->setValue(0);
    };
    FModel.RunStepOne = [this] { pbTotalProgress->setValue(pbTotalProgress->value() + 1); };
    FModel.ReadAddToRecent();
    cbAddToRecent->setChecked(FModel.AddToRecent);
    for (QPushButton* b : {bConvert, bDeleteOldProjects})
        b->setEnabled(false);
}

TFOldProjectConvertor::~TFOldProjectConvertor()
{
    FModel.AddToRecent = cbAddToRecent->isChecked();
    FModel.WriteAddToRecent();
}

void TFOldProjectConvertor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!FShownOnce) {
        FShownOnce = true;
        QTimer::singleShot(200, this, &TFOldProjectConvertor::BuildProjectList);
    }
}

void TFOldProjectConvertor::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    centrePanels();
}

void TFOldProjectConvertor::centrePanels()
{
    for (QFrame* p : {pConvertProgress, pNoOldProjects})
        p->move((eltProjectList->width() - p->width()) / 2, (eltProjectList->height() - p->height()) / 2);
}

void TFOldProjectConvertor::BuildProjectList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FModel.BuildProjectList();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        RefreshRows();
        throw;
    }
    QApplication::restoreOverrideCursor();
    RefreshRows();
}

void TFOldProjectConvertor::takeTicks()
{
    for (int i = 0; i < eltProjectList->topLevelItemCount() && i < FModel.Rows.size(); ++i)
        FModel.Rows[i].Checked = eltProjectList->topLevelItem(i)->checkState(0) == Qt::Checked;
}

void TFOldProjectConvertor::RefreshRows()
{
    QSignalBlocker block(eltProjectList);
    eltProjectList->clear();
    for (const TOldProjectRow& r : FModel.Rows) {
        auto* it = new QTreeWidgetItem(eltProjectList, {r.Caption, r.Columns.value(0), r.Columns.value(1),
                                                         r.Columns.value(2)});
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, r.Checked ? Qt::Checked : Qt::Unchecked);
        it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        const TRowColour c = ColourOfState(r.State());
        if (c != TRowColour::Default)
            for (int col = 0; col < 4; ++col) {
                it->setForeground(col, c == TRowColour::Red ? QColor(Qt::red) : QColor(Qt::blue));
                it->setBackground(col, palette().window());
            }
        it->setHidden(r.Hidden);
    }
    pNoOldProjects->setVisible(FModel.Rows.isEmpty());
    centrePanels();
    UpdateActions();
}

void TFOldProjectConvertor::UpdateActions()
{
    takeTicks();
    const bool any = eltProjectList->isEnabled() && FModel.GetCheckedProjectCount() > 0;
    bConvert->setEnabled(any);
    bDeleteOldProjects->setEnabled(any);
}

void TFOldProjectConvertor::ConvertActionExecute()
{
    takeTicks();
    FModel.AddToRecent = cbAddToRecent->isChecked();
    eltProjectList->setEnabled(false);
    bBreak->setEnabled(true);
    FModel.ConvertActionExecute();
    pConvertProgress->hide();
    eltProjectList->setEnabled(true);
    bClose->setText(L("&Close/Закрыть/"));
    RefreshRows();
}

void TFOldProjectConvertor::DeleteOldProjectsActionExecute()
{
    takeTicks();
    bBreak->setEnabled(true);
    FModel.DeleteOldProjectsActionExecute();
    pConvertProgress->hide();
    RefreshRows();
}

void TFOldProjectConvertor::BreakActionExecute()
{
    if (FModel.FBroken)
        return;
    const QString q = FModel.FConversionProcess
                          ? L("Are you sure you want to break this import/conversion?\tВы уверены что хотите "
                              "прервать процесс импорта/преобразования?\t")
                          : L("Are you sure you want to break the old projects removal process?/Вы уверены что "
                              "хотите прервать процесс удаления старых проектов?/");
    if (AppMessageDlg(q, mtWarning, mbYesNo) != mrYes)
        return;
    lConvertProgressHTML->setText(L("<html><b>Aborting...</b>\t<html><b>Прерывание...</b>\t").mid(6));
    FModel.FBroken = true;
    bBreak->setEnabled(false);
}

void ShowOldProjectConvertor(const QString& userDataFolder, QWidget* parent)
{
    TFOldProjectConvertor w(userDataFolder, parent);
    w.exec();
}

} // namespace tw::ui
