#include "ui/splitrename/ScriptSplitRename.h"

#include "app/QkIniFile.h"
#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/controls/ShareProcsWidgets.h"
#include "ui/dialogs/HelpForward.h"
#include "ui/text/KvrShrink.h"
#include "common/LangText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tw::ui {

namespace {
const QString kPlacementKey = QStringLiteral("\\Software\\Tarnwell\\ScriptSplitRename");
const QString kColumnsKey = QStringLiteral("\\Software\\Tarnwell\\ScriptSplitRename\\List");
}

TFScriptSplitRename::TFScriptSplitRename(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FScriptSplitRename"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    m_originalTitle = new QLabel(this);
    m_originalName = new QLabel(this);
    // The names are cut to the room the layout gives them, not the other way round.
    m_originalName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(m_originalTitle);
    top->addWidget(m_originalName, 1);
    main->addLayout(top);
    auto* linked = new QHBoxLayout();
    m_linkedTitle = new QLabel(this);
    m_linkedName = new QLabel(this);
    m_linkedName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    linked->addWidget(m_linkedTitle);
    linked->addWidget(m_linkedName, 1);
    main->addLayout(linked);
    m_grid = new QTreeWidget(this);
    m_grid->setObjectName(QStringLiteral("eltObjects"));
    m_grid->setColumnCount(3);
    m_grid->setRootIsDecorated(false);
    m_grid->header()->setSectionsMovable(true);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    main->addWidget(m_grid, 1);
    m_after = new QGroupBox(this);
    auto* al = new QVBoxLayout(m_after);
    m_deleteOriginal = new QCheckBox(m_after);
    m_recycleBin = new QCheckBox(m_after);
    m_recycleBin->setChecked(true);
    m_deleteLinked = new QCheckBox(m_after);
    al->addWidget(m_deleteOriginal);
    al->addWidget(m_recycleBin);
    al->addWidget(m_deleteLinked);
    main->addWidget(m_after);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    m_split = new QPushButton(this);
    m_split->setDefault(true);
    m_cancel = new QPushButton(this);
    buttons->addWidget(m_split);
    buttons->addWidget(m_cancel);
    main->addLayout(buttons);
    connect(m_split, &QPushButton::clicked, this, [this] { PerformClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deleteOriginal, &QCheckBox::toggled, this, [this] { updateOptionStates(); });
    connect(m_grid, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int c) { itemChanged(i, c); });
    resize(640, 360);
}

TFScriptSplitRename::~TFScriptSplitRename()
{
    savePlacement();
}

void TFScriptSplitRename::loadPlacement()
{
    if (WorkspaceFile.isEmpty())
        return;
    TQkIniFile ini(WorkspaceFile);
    ini.SetNotNeedUpdate(true);
    if (!ini.OpenKey(kPlacementKey, false))
        return;
    const QStringList names = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height")};
    bool all = true;
    for (const QString& n : names)
        all = all && ini.ValueExists(n);
    if (all)
        setGeometry(ini.ReadInteger(names[0]), ini.ReadInteger(names[1]), ini.ReadInteger(names[2]), ini.ReadInteger(names[3]));
    if (ini.ValueExists(QStringLiteral("Maximized")) && ini.ReadBool(QStringLiteral("Maximized")))
        setWindowState(Qt::WindowMaximized);
}

void TFScriptSplitRename::savePlacement()
{
    if (WorkspaceFile.isEmpty())
        return;
    try {
        TQkIniFile ini(WorkspaceFile);
        ini.OpenKey(kPlacementKey, true);
        if (!isMaximized()) {
            ini.WriteInteger(QStringLiteral("Left"), x());
            ini.WriteInteger(QStringLiteral("Top"), y());
            ini.WriteInteger(QStringLiteral("Width"), width());
            ini.WriteInteger(QStringLiteral("Height"), height());
        }
        ini.WriteBool(QStringLiteral("Maximized"), isMaximized());
        SaveTreeColumnLayoutToIni(m_grid->header(), kColumnsKey, ini, false);
    } catch (...) {
        // The placement is a convenience; a failed write loses nothing else.
    }
}

void TFScriptSplitRename::applyCaptions()
{
    const bool rename = m_core.Records().size() < 2;
    setWindowTitle(PickLangText(QStringLiteral("%s %s\t%s %s\t"))
                       .replace(QLatin1String("%s %s"), PickLangText(rename ? QStringLiteral("Rename/Переименовать/") : QStringLiteral("Split/Разделить/")) +
                                                            QLatin1Char(' ') +
                                                            PickLangText(m_core.ProjectScriptMode ? QStringLiteral("Project Script/скрипт проекта/") : QStringLiteral("File/файл/"))));
    m_originalTitle->setText(PickLangText(m_core.ProjectScriptMode ? QStringLiteral("Script name:\tСкрипт:\t") : QStringLiteral("Original Name:\tИсходное имя:\t")));
    m_linkedTitle->setText(PickLangText(QStringLiteral("Linked file:\tПрисоединенный файл:\t")));
    shortenNames();
    m_linkedTitle->setVisible(m_core.HasLinkedFile && m_core.ProjectScriptMode);
    m_linkedName->setVisible(m_core.HasLinkedFile && m_core.ProjectScriptMode);
    if (m_core.HasLinkedFile && m_core.ProjectScriptMode) {
        // Both titles take the width of the wider one, so that the names line up.
        const int w = std::max(m_originalTitle->sizeHint().width(), m_linkedTitle->sizeHint().width());
        m_originalTitle->setFixedWidth(w);
        m_linkedTitle->setFixedWidth(w);
    }
    m_grid->setHeaderLabels({PickLangText(QStringLiteral("Object Name/Наименование объекта/")), PickLangText(QStringLiteral("Object Type/Тип объекта/")),
                             m_core.ColumnCaption3()});
    m_deleteOriginal->setText(PickLangText(m_core.ProjectScriptMode ? QStringLiteral("Delete original script from project/Удалить исходный скрипт из проекта/")
                                                                    : QStringLiteral("Delete the original file/Удалить исходный файл/")));
    m_after->setTitle(PickLangText(QStringLiteral("After Splitting/После разделения/")));
    m_recycleBin->setText(PickLangText(QStringLiteral("Move to Recycle Bin/Переместить в корзину/")));
    m_deleteLinked->setText(PickLangText(QStringLiteral("Delete file linked to original script/Удалить файл связанный с исходным скриптом/")));
    m_deleteLinked->setVisible(m_core.ProjectScriptMode && m_core.HasLinkedFile);
    m_split->setText(PickLangText(m_core.RenameMode() ? QStringLiteral("Rename/Переименовать/") : QStringLiteral("Split/Разделить/")));
    m_cancel->setText(PickLangText(QStringLiteral("&Cancel/Отмена/")));
}

void TFScriptSplitRename::fillRows()
{
    m_filling = true;
    m_grid->clear();
    for (const auto& r : m_core.Records()) {
        auto* row = new QTreeWidgetItem(m_grid, {r.ObjectName, r.ObjectType, r.FileName});
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    for (int c = 0; c < 3; ++c)
        m_grid->resizeColumnToContents(c);
    m_filling = false;
}

void TFScriptSplitRename::itemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 2)
        return;
    const int row = m_grid->indexOfTopLevelItem(item);
    if (row < 0)
        return;
    if (!m_core.EditFileName(row, item->text(2))) {
        m_filling = true;
        item->setText(2, m_core.Records()[row].FileName); // the refused edit is undone
        m_filling = false;
    }
}

void TFScriptSplitRename::updateOptionStates()
{
    m_core.DeleteOriginalChecked = m_deleteOriginal->isChecked();
    m_recycleBin->setEnabled(m_deleteOriginal->isChecked());
    m_deleteLinked->setEnabled(m_deleteOriginal->isChecked());
    m_core.DeleteToRecycleBinChecked = m_recycleBin->isChecked();
    m_core.DeleteLinkedFileChecked = m_deleteLinked->isChecked();
}

bool TFScriptSplitRename::Init()
{
    loadPlacement();
    if (!m_core.Init())
        return false;
    m_after->setVisible(!m_core.RenameMode());
    applyCaptions();
    fillRows();
    loadColumns();
    updateOptionStates();
    return true;
}

void TFScriptSplitRename::loadColumns()
{
    if (WorkspaceFile.isEmpty())
        return;
    TQkIniFile ini(WorkspaceFile);
    ini.SetNotNeedUpdate(true);
    LoadTreeColumnLayoutFromIni(m_grid->header(), kColumnsKey, ini, false);
}

void TFScriptSplitRename::shortenNames()
{
    // Paths as HTML, cut in their folder part to the label's width.
    const THtmlTextMeasurer m(m_originalName->font());
    auto fit = [&m](QLabel* label, const QString& path) {
        const QString html = QStringLiteral("<html>") + path.toHtmlEscaped();
        const int width = std::max(label->width(), 40);
        label->setText(TKvrShrink::HTMLFileNameToWidth(html, m, width));
        label->setToolTip(path);
    };
    fit(m_originalName, m_core.SourceDisplayFileName);
    fit(m_linkedName, m_core.SourceFileName);
}

int TFScriptSplitRename::HelpContext() const
{
    return m_core.RenameMode() ? 2251 : 2241;
}

void TFScriptSplitRename::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    shortenNames();
}

void TFScriptSplitRename::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        bool callHelp = true;
        ApplicationHelp(1, HelpContext(), callHelp);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFScriptSplitRename::PerformClicked()
{
    updateOptionStates();
    if (m_core.Perform())
        accept();
}

bool TFScriptSplitRename::SplitRename()
{
    return Init() && exec() == QDialog::Accepted;
}

bool TFScriptSplitRename::SplitRenameFile(const QString& sourceFileName, const QString& displayName, QString& results,
                                          bool& deleteOriginalFile)
{
    TFScriptSplitRename d;
    d.core().SourceFileName = sourceFileName;
    d.core().SourceDisplayFileName = displayName;
    d.core().HasLinkedFile = true;
    if (!d.SplitRename())
        return false;
    results = d.core().GetResults();
    deleteOriginalFile = d.core().DeleteOriginal();
    return true;
}

} // namespace tw::ui
