#include "ui/schematree/DBSchemaObjectTree.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "ui/controls/KvrFindDialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionHeader>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

QColor toQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString col(const TCheckTreeNode* n, int i) { return n && n->ColumnText.size() > i ? n->ColumnText[i] : QString(); }

const QString kPrompt = QStringLiteral("Click to enter a filter/Щелкните для ввода фильтра/");

// Delete in the filter editor's drop-down list removes the highlighted entry
// from the recent filters.
class TRecentFilterDeleter : public QObject {
public:
    TRecentFilterDeleter(QComboBox* box, TSchemaObjectTree& core, std::function<void()> repaint)
        : QObject(box), m_box(box), m_core(core), m_repaint(std::move(repaint))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
            return QObject::eventFilter(o, e);
        const int row = m_box->view()->currentIndex().row();
        if (row < 0 || row >= m_box->count())
            return QObject::eventFilter(o, e);
        m_core.RecentFilters.removeAll(m_box->itemText(row));
        m_box->removeItem(row);
        if (m_repaint)
            m_repaint();
        return true;
    }

private:
    QComboBox* m_box;
    TSchemaObjectTree& m_core;
    std::function<void()> m_repaint;
};

} // namespace

// ---- header ---------------------------------------------------------------------

TSchemaTreeHeader::TSchemaTreeHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TSchemaTreeHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.state |= QStyle::State_Enabled;
    if (m_pressed == logicalIndex)
        opt.state |= QStyle::State_Sunken | QStyle::State_MouseOver;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QString caption = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    QRect r = rect.adjusted(4, 2, -4, 0);
    painter->setClipRect(rect);
    painter->setPen(palette().color(m_pressed == logicalIndex ? QPalette::Highlight : QPalette::ButtonText));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    painter->restore();
}

void TSchemaTreeHeader::mousePressEvent(QMouseEvent* e)
{
    m_pressed = logicalIndexAt(e->position().toPoint());
    viewport()->update();
    QHeaderView::mousePressEvent(e);
}

void TSchemaTreeHeader::mouseReleaseEvent(QMouseEvent* e)
{
    m_pressed = -1;
    viewport()->update();
    QHeaderView::mouseReleaseEvent(e);
}

// ---- model ---------------------------------------------------------------------

TSchemaTreeItemModel::TSchemaTreeItemModel(TSchemaObjectTree& core, QObject* parent) : QAbstractItemModel(parent), m_core(core) {}

QList<TCheckTreeNode*> TSchemaTreeItemModel::visibleChildren(TCheckTreeNode* parent) const
{
    QList<TCheckTreeNode*> out;
    const TCheckTree& t = m_core.tvObjectsTree;
    const int n = parent ? parent->Count() : t.TopCount();
    for (int i = 0; i < n; ++i) {
        auto* c = parent ? parent->Child(i) : t.Top(i);
        if (!(c->Hidden && t.FilteredVisibility))
            out << c;
    }
    return out;
}

TCheckTreeNode* TSchemaTreeItemModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TCheckTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TSchemaTreeItemModel::indexOf(TCheckTreeNode* node, int column) const
{
    if (!node)
        return {};
    const int row = int(visibleChildren(node->Parent()).indexOf(node));
    return row < 0 ? QModelIndex() : createIndex(row, column, node);
}

QModelIndex TSchemaTreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto kids = visibleChildren(nodeOf(parent));
    if (row < 0 || row >= kids.size() || column < 0 || column > 2)
        return {};
    return createIndex(row, column, kids[row]);
}

QModelIndex TSchemaTreeItemModel::parent(const QModelIndex& child) const
{
    auto* n = nodeOf(child);
    return n && n->Parent() ? indexOf(n->Parent()) : QModelIndex();
}

int TSchemaTreeItemModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(visibleChildren(nodeOf(parent)).size());
}

QVariant TSchemaTreeItemModel::data(const QModelIndex& index, int role) const
{
    auto* n = nodeOf(index);
    if (!n)
        return {};
    const bool filterNode = m_core.IsFilterNode(n);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return n->Text();
        if (index.column() == 2 && filterNode)
            return col(n, 1);
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0 && n->ShowCheckBox)
            return n->CheckState() == cbChecked ? Qt::Checked : n->CheckState() == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (index.column() == 0)
            return QBrush(n->ImageIndex == 1 ? toQColor(checktree::clBtnShadow) : toQColor(n->Color));
        return {};
    case Qt::BackgroundRole:
        if (n->UseBkColor && n->BkColor != checktree::clWindow)
            return QBrush(toQColor(n->BkColor));
        return {};
    case Qt::ToolTipRole:
        if (index.column() == 1 && filterNode)
            return PickLangText(col(n, 2) == QLatin1String("1") ? QStringLiteral("Filter Enabled/Фильтр включен/")
                                                                : QStringLiteral("Filter Disabled/Фильтр выключен/"));
        if (index.column() == 0 && !n->Hint.isEmpty())
            return n->Hint;
        return {};
    default:
        return {};
    }
}

bool TSchemaTreeItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    auto* n = nodeOf(index);
    if (!n || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    m_core.tvObjectsTree.ClickCheckBox(n);
    if (looksChanged)
        looksChanged();
    return true;
}

Qt::ItemFlags TSchemaTreeItemModel::flags(const QModelIndex& index) const
{
    auto* n = nodeOf(index);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable;
    if (m_core.tvObjectsTree.Enabled)
        f |= Qt::ItemIsEnabled;
    if (index.column() == 0 && n->ShowCheckBox)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == 2 && m_core.IsFilterNode(n) && !m_core.GlobalTreeActionIsRunning)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TSchemaTreeItemModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const names[] = {"DB Object Hierarchy", "Filter", "Filter Condition"};
    return section >= 0 && section < 3 ? QString::fromLatin1(names[section]) : QVariant();
}

void TSchemaTreeItemModel::resetFromTree()
{
    beginResetModel();
    endResetModel();
}

// ---- delegate ---------------------------------------------------------------------

TSchemaTreeDelegate::TSchemaTreeDelegate(TSchemaObjectTree& core, TSchemaTreeItemModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_core(core), m_model(model)
{
}

QRect TSchemaTreeDelegate::checkRect(const QRect& cell)
{
    const int s = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    return QRect(cell.center().x() - s / 2, cell.center().y() - s / 2, s, s);
}

void TSchemaTreeDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* n = m_model.nodeOf(index);
    if (!n || index.column() == 0) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    if (!m_core.IsFilterNode(n))
        return;
    if (n->UseBkColor)
        p->fillRect(option.rect, toQColor(n->BkColor));
    if (index.column() == 1) {
        QStyleOptionButton box;
        box.rect = checkRect(option.rect);
        const bool hasText = !col(n, 1).isEmpty();
        box.state = QStyle::State_Enabled;
        if (!hasText)
            box.state = QStyle::State_None | QStyle::State_Off;
        else
            box.state |= col(n, 2) == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off;
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, p);
        return;
    }
    const QString text = col(n, 1);
    const QRect r = option.rect.adjusted(2, 0, -2, 0);
    p->save();
    if (text.isEmpty()) {
        if (n == m_model.hovered || n == m_core.tvObjectsTree.FocusedNode()) {
            QFont f(QStringLiteral("Arial"));
            f.setPointSize(7);
            p->setFont(f);
            p->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
            p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, PickLangText(kPrompt));
        }
    } else {
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    p->restore();
}

QWidget* TSchemaTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* n = m_model.nodeOf(index);
    if (!n || index.column() != 2 || !m_core.IsFilterNode(n) || !DictItem(n))
        return nullptr;
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setMaxVisibleItems(20);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(m_core.RecentFilters.isEmpty() ? QStringList{QString()} : m_core.RecentFilters);
    box->view()->installEventFilter(new TRecentFilterDeleter(box, m_core, [this] {
        // The node's filter box follows the editor's text.
        if (m_model.looksChanged)
            m_model.looksChanged();
    }));
    return box;
}

void TSchemaTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setEditText(col(m_model.nodeOf(index), 1));
}

void TSchemaTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    auto* n = m_model.nodeOf(index);
    if (!box || !n)
        return;
    m_core.AcceptFilterEdit(n, box->currentText());
    m_core.ApplyFilterEdit(n);
    if (m_model.looksChanged)
        m_model.looksChanged();
}

bool TSchemaTreeDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (index.column() == 1) {
        auto* n = m_model.nodeOf(index);
        auto* me = dynamic_cast<QMouseEvent*>(event);
        if (me && m_core.IsFilterNode(n)) {
            const bool inBox = checkRect(option.rect).contains(me->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress)
                m_pressed = me->button() == Qt::LeftButton && inBox ? n : nullptr;
            else if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
                if (m_pressed == n && inBox)
                    m_core.ToggleFilterSwitch(n);
                m_pressed = nullptr;
                if (m_model.looksChanged)
        m_model.looksChanged();
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- frame ---------------------------------------------------------------------------

TFDBSchemaObjectTree::TFDBSchemaObjectTree(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FDBSchemaObjectTree"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    auto* top = new QWidget(this);
    top->setFixedHeight(30);
    auto* topL = new QHBoxLayout(top);
    topL->setContentsMargins(4, 3, 10, 3);
    m_lRecent = new QLabel(top);
    m_recent = new QComboBox(top);
    m_recent->setObjectName(QStringLiteral("cbDBTreeRecentFolders"));
    topL->addWidget(m_lRecent);
    topL->addWidget(m_recent, 1);
    m_noRecent = new QLabel(m_recent);
    m_noRecent->setObjectName(QStringLiteral("pNoRecentFolder"));
    m_noRecent->setStyleSheet(QStringLiteral("color: gray; background: transparent;"));
    m_noRecent->setAttribute(Qt::WA_TransparentForMouseEvents);
    main->addWidget(top);

    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("tvObjectsTree"));
    m_model = new TSchemaTreeItemModel(m_core, this);
    m_delegate = new TSchemaTreeDelegate(m_core, *m_model, this);
    m_view->setHeader(new TSchemaTreeHeader(m_view));
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setUniformRowHeights(true);
    m_view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_view->setMouseTracking(true);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->header()->resizeSection(0, 220);
    m_view->header()->resizeSection(1, 55);
    m_view->header()->resizeSection(2, 110);
    m_view->header()->setMinimumSectionSize(20);
    m_view->header()->setStretchLastSection(false);
    main->addWidget(m_view, 1);

    m_noConnection = new QLabel(m_view);
    m_noConnection->setObjectName(QStringLiteral("pNoConnection"));
    m_noConnection->setAlignment(Qt::AlignCenter);
    m_noConnection->hide();

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(52);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(4, 2, 4, 2);
    auto* labels = new QHBoxLayout();
    m_lObjectTree = new QLabel(bottom);
    m_lObjectTreeTime = new QLabel(bottom);
    m_lObjectTreeTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels->addWidget(m_lObjectTree, 1);
    labels->addWidget(m_lObjectTreeTime);
    auto* bar = new QHBoxLayout();
    m_progress = new QProgressBar(bottom);
    m_progress->setTextVisible(false);
    m_break = new QPushButton(bottom);
    m_break->setEnabled(false);
    m_changeConnection = new QPushButton(bottom);
    bar->addWidget(m_progress, 1);
    bar->addWidget(m_break);
    bar->addWidget(m_changeConnection);
    bl->addLayout(labels);
    bl->addLayout(bar);
    main->addWidget(bottom);

    m_checkAll = new QAction(this);
    m_uncheckAll = new QAction(this);
    m_expandAll = new QAction(this);
    m_collapseAll = new QAction(this);
    m_hideSystem = new QAction(this);
    m_hideSystem->setCheckable(true);
    m_hideSample = new QAction(this);
    m_hideSample->setCheckable(true);
    m_editFilter = new QAction(this);
    m_removeFilter = new QAction(this);
    m_find = new QAction(this);
    m_find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    m_find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_find);
    connect(m_find, &QAction::triggered, this, [this] {
        if (OnFindTextInTree) {
            OnFindTextInTree();
            return;
        }
        if (!m_findDialog) {
            m_findDialog = new TKvrFindDialog(this);
            m_findDialog->OnFind = [this](TKvrFindDialog* d) {
                FindTextInTree(d->FindText(), d->Options & TKvrFindDialog::frDown);
            };
        }
        m_findDialog->Execute(window());
    });
    m_popup = new QMenu(this);
    m_popup->addAction(m_find);
    m_filterMenu = m_popup->addMenu(QString());
    m_filterMenu->addAction(m_editFilter);
    m_filterMenu->addAction(m_removeFilter);
    m_filterMenu->addSeparator();
    m_filtersTitle = m_filterMenu->addAction(QString());
    m_filtersTitle->setEnabled(false);
    m_popup->addSeparator();
    m_popup->addAction(m_checkAll);
    m_popup->addAction(m_uncheckAll);
    m_popup->addSeparator();
    m_popup->addAction(m_expandAll);
    m_popup->addAction(m_collapseAll);
    m_popup->addSeparator();
    m_popup->addAction(m_hideSystem);
    m_popup->addAction(m_hideSample);

    m_elapsed = new QTimer(this);
    m_elapsed->setInterval(1000);
    m_clearProgress = new QTimer(this);
    m_clearProgress->setInterval(3000);
    m_hoverTrack = new QTimer(this);
    m_hoverTrack->setInterval(1000);

    // The core's seams.
    m_core.CtrlDown = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
    m_core.ProcessMessages = [this] {
        mirrorProgress();
        QCoreApplication::processEvents();
    };
    m_core.OnProgressChanged = [this] { mirrorProgress(); };
    m_core.tvObjectsTree.OnChanged = [this](bool structure) {
        if (structure)
            RefreshView();
        else
            m_view->viewport()->update();
    };
    m_core.FRecentFolders.ComboBox = [this](const QStringList& items, int index) {
        m_recent->clear();
        m_recent->addItems(items);
        m_recent->setCurrentIndex(index);
        ValidateRecentListLabel();
    };

    m_model->looksChanged = [this] { m_view->viewport()->update(); };
    connect(m_view, &QTreeView::expanded, this, &TFDBSchemaObjectTree::onViewExpanded);
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (auto* n = m_model->nodeOf(i); n && !m_syncingView) {
            m_core.tvObjectsTree.SetSelectedNode(n);
            n->Expanded = false;
        }
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!m_syncingView)
            m_core.tvObjectsTree.SetFocusedNode(m_model->nodeOf(i));
        UpdateActions();
    });
    connect(m_view, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) {
        PreparePopup();
        m_popup->popup(m_view->viewport()->mapToGlobal(p));
    });
    connect(m_view, &QTreeView::entered, this, [this](const QModelIndex& i) {
        auto* n = i.column() == 2 ? m_model->nodeOf(i) : nullptr;
        if (n != m_model->hovered) {
            m_model->hovered = n && m_core.IsFilterNode(n) ? n : nullptr;
            m_view->viewport()->update();
        }
    });
    connect(m_break, &QPushButton::clicked, this, [this] { m_core.sbObjectTreeBreakClick(); });
    connect(m_elapsed, &QTimer::timeout, this, [this] { m_core.tObjectTreeTimer(); });
    connect(m_clearProgress, &QTimer::timeout, this, [this] { m_core.tClearProgressTimer(); });
    connect(m_checkAll, &QAction::triggered, this, [this] { m_core.ObjTreeCheckAllActionExecute(); RefreshView(); });
    connect(m_uncheckAll, &QAction::triggered, this, [this] { m_core.ObjTreeUncheckAllActionExecute(); RefreshView(); });
    connect(m_expandAll, &QAction::triggered, this, [this] { m_core.ObjTreeExpandAllActionExecute(); RefreshView(); });
    connect(m_collapseAll, &QAction::triggered, this, [this] { m_core.ObjTreeCollapseAllActionExecute(); RefreshView(); });
    connect(m_hideSystem, &QAction::triggered, this, [this] { m_core.HideSystemSchemasActionExecute(); RefreshView(); });
    connect(m_hideSample, &QAction::triggered, this, [this] { m_core.HideSampleSchemasActionExecute(); RefreshView(); });
    connect(m_removeFilter, &QAction::triggered, this, [this] {
        m_core.RemoveFilter(m_core.tvObjectsTree.FocusedNode());
        RefreshView();
    });
    connect(m_editFilter, &QAction::triggered, this, [this] {
        auto* n = m_core.FilterNodeOf(m_core.tvObjectsTree.FocusedNode());
        if (n)
            m_view->edit(m_model->indexOf(n, 2));
    });
    connect(m_recent, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QString text = m_recent->itemText(i);
        m_recent->setCurrentIndex(-1);
        m_view->setFocus();
        if (auto* f = m_core.SelectRecentLocation(text)) {
            RefreshView();
            m_view->scrollTo(m_model->indexOf(f), QAbstractItemView::PositionAtTop);
            m_view->setCurrentIndex(m_model->indexOf(f));
        }
        m_noRecent->hide();
    });
    connect(m_view->header(), &QHeaderView::sectionResized, this, [this] {
        if (!m_noConnection->isHidden())
            m_noConnection->move((m_view->width() - m_noConnection->width()) / 2, (m_view->height() - m_noConnection->height()) / 2);
    });
    m_hoverTrack->start();
}

TFDBSchemaObjectTree::~TFDBSchemaObjectTree()
{
    m_core.tvObjectsTree.OnChanged = nullptr;
    m_core.FRecentFolders.ComboBox = nullptr;
    // The view goes before the tree it shows: an open filter editor would
    // otherwise write into nodes already freed when it loses the focus.
    delete m_view;
    m_view = nullptr;
}

void TFDBSchemaObjectTree::Initialize()
{
    m_noConnection->setText(PickLangText(QStringLiteral("No Database Connection/Нет соединения с БД/")));
    m_noConnection->adjustSize();
    m_core.Initialize();
    ApplyFrameCaptions();
    mirrorProgress();
    UpdateActions();
}

void TFDBSchemaObjectTree::ApplyFrameCaptions()
{
    auto set = [](QAction* a, const char* caption, const char* hint) {
        a->setText(PickLangText(QString::fromUtf8(caption)));
        a->setToolTip(PickLangText(QString::fromUtf8(hint ? hint : caption)));
    };
    m_break->setText(PickLangText(QStringLiteral("Break/Прервать/")));
    set(m_checkAll, "Check All/Отметить все/", nullptr);
    set(m_uncheckAll, "Uncheck All/Снять все отметки/", nullptr);
    set(m_expandAll, "Expand All/Раскрыть все/", "Expand all nodes/Раскрыть все узлы/");
    set(m_collapseAll, "Collapse All/Свернуть все/", "Collapse all nodes/Свернуть все узлы/");
    set(m_hideSystem, "Hide system schemas/Скрыть системные схемы/", nullptr);
    set(m_hideSample, "Hide sample schemas/Скрыть демо схемы/", nullptr);
    m_filterMenu->setTitle(PickLangText(QStringLiteral("Filter/Фильтр/")));
    m_filtersTitle->setText(PickLangText(QStringLiteral("Filters:/Фильтры:/")));
    m_find->setText(PickLangText(QStringLiteral("Find.../Найти.../")));
    m_lRecent->setText(PickLangText(QStringLiteral("Recent locations:/Последние папки:/")));
    m_changeConnection->setText(PickLangText(QStringLiteral("Change Connection/Сменить подключение/")));
    const QFontMetrics fm(font());
    m_break->setFixedWidth(fm.horizontalAdvance(m_break->text()) + 16);
    m_changeConnection->setFixedWidth(fm.horizontalAdvance(m_changeConnection->text()) + 16);
    ValidateRecentListLabel();
}

void TFDBSchemaObjectTree::ValidateRecentListLabel()
{
    const bool has = m_core.FRecentFolders.count() > 0;
    m_noRecent->setText(PickLangText(has ? QStringLiteral("Please select.../Пожалуйста выберите.../")
                                         : QStringLiteral("No items in the list/Нет элементов в списке/")));
    m_recent->setEnabled(has);
    m_noRecent->adjustSize();
    m_noRecent->move(style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4, (m_recent->height() - m_noRecent->height()) / 2);
    m_noRecent->setVisible(m_recent->currentIndex() < 0);
    m_noRecent->raise();
}

void TFDBSchemaObjectTree::UpdateActions()
{
    const TSchemaTreeActionState s = m_core.UpdateActions();
    m_noConnection->setVisible(s.noConnectionVisible);
    if (s.noConnectionVisible)
        m_noConnection->move((m_view->width() - m_noConnection->width()) / 2, (m_view->height() - m_noConnection->height()) / 2);
    for (QAction* a : {m_checkAll, m_expandAll, m_collapseAll, m_hideSystem, m_hideSample})
        a->setEnabled(s.checkAllEnabled);
    m_hideSystem->setChecked(m_core.HideSystemSchemasAction);
    m_hideSample->setChecked(m_core.HideSampleSchemasAction);
    m_changeConnection->setEnabled(s.changeConnectionEnabled);
    m_editFilter->setEnabled(s.editFilterEnabled);
    m_editFilter->setVisible(s.editFilterVisible);
    m_removeFilter->setEnabled(s.removeFilterEnabled);
    if (s.editFilterEnabled) {
        m_editFilter->setText(s.editFilterCaption);
        m_removeFilter->setText(s.removeFilterCaption);
    }
}

void TFDBSchemaObjectTree::PreparePopup()
{
    UpdateActions();
    const auto acts = m_filterMenu->actions();
    for (QAction* a : acts)
        if (a->property("recentFilter").toBool()) {
            m_filterMenu->removeAction(a);
            a->deleteLater();
        }
    m_filtersTitle->setVisible(false);
    auto* focused = m_core.tvObjectsTree.FocusedNode();
    const bool show = !m_core.GlobalTreeActionIsRunning && focused && (m_core.IsFilterNode(focused) || focused->Level() == 4);
    m_filterMenu->menuAction()->setVisible(show);
    if (!show)
        return;
    int checked = -1;
    const QStringList entries = m_core.RecentFilterMenuEntries(focused, checked);
    auto* group = new QActionGroup(m_filterMenu);
    for (int i = 0; i < entries.size(); ++i) {
        auto* a = m_filterMenu->addAction(entries[i]);
        a->setProperty("recentFilter", true);
        a->setCheckable(true);
        a->setChecked(i == checked);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            m_core.RecentFilterChosen(m_core.tvObjectsTree.FocusedNode(), a->text());
            RefreshView();
        });
        m_filtersTitle->setVisible(true);
    }
}

void TFDBSchemaObjectTree::AutoSizeColumns()
{
    m_view->resizeColumnToContents(0);
    if (m_view->header()->sectionSize(2) < 95)
        m_view->header()->resizeSection(2, 95);
}

bool TFDBSchemaObjectTree::FindTextInTree(const QString& text, bool down)
{
    if (text.isEmpty())
        return false;
    const QList<TCheckTreeNode*> all = m_core.tvObjectsTree.AllItems();
    if (all.isEmpty())
        return false;
    auto shown = [](const TCheckTreeNode* n) {
        for (; n; n = n->Parent())
            if (n->Hidden)
                return false;
        return true;
    };
    TCheckTreeNode* focused = m_core.tvObjectsTree.FocusedNode();
    const int at = focused ? int(all.indexOf(focused)) : -1;
    int i = at < 0 ? (down ? 0 : int(all.size()) - 1) : (down ? at + 1 : at - 1);
    TCheckTreeNode* found = nullptr;
    for (; i >= 0 && i < all.size(); i += down ? 1 : -1)
        if (shown(all[i]) && all[i]->Text().contains(text, Qt::CaseInsensitive)) {
            found = all[i];
            break;
        }
    if (!found) {
        AppMessageBox(PickLangText(QStringLiteral("No further occurrence of '%s' found./Не удается найти '%s'/"))
                          .replace(QStringLiteral("%s"), text),
                      mtInformation, mbOKOnly);
        return false;
    }
    m_core.tvObjectsTree.DeselectAll();
    found->MakeVisible();
    found->Selected = true;
    m_core.tvObjectsTree.SetSelectedNode(found);
    m_core.tvObjectsTree.SetFocusedNode(found);
    RefreshView();
    m_view->scrollTo(m_model->indexOf(found));
    return true;
}

void TFDBSchemaObjectTree::RefreshView()
{
    auto* focused = m_core.tvObjectsTree.FocusedNode();
    m_syncingView = true;
    m_model->resetFromTree();
    applyExpansion();
    if (focused)
        m_view->setCurrentIndex(m_model->indexOf(focused));
    m_syncingView = false;
    UpdateActions();
}

void TFDBSchemaObjectTree::applyExpansion()
{
    for (auto* n : m_core.tvObjectsTree.AllItems())
        if (n->Expanded && n->HasChildren()) {
            const QModelIndex i = m_model->indexOf(n);
            if (i.isValid())
                m_view->setExpanded(i, true);
        }
}

void TFDBSchemaObjectTree::onViewExpanded(const QModelIndex& index)
{
    if (m_syncingView)
        return;
    auto* n = m_model->nodeOf(index);
    if (!n || n->Expanded)
        return;
    // The view opened the node: let the loader decide, then mirror the result.
    QTimer::singleShot(0, this, [this, n] {
        n->Expand(false);
        RefreshView();
        if (n->Expanded)
            AutoSizeColumns();
    });
}

void TFDBSchemaObjectTree::mirrorProgress()
{
    const TSchemaTreeProgress& p = m_core.Progress;
    // A range of 0..0 would make the bar a busy indicator.
    m_progress->setRange(0, std::max(p.max, 1));
    m_progress->setValue(std::clamp(p.position, 0, std::max(p.max, 1)));
    m_progress->setTextVisible(p.showPercent || p.showUserText);
    m_progress->setFormat(p.showUserText ? p.userText : QStringLiteral("%p%"));
    m_lObjectTree->setText(p.label);
    m_lObjectTreeTime->setText(p.timeLabel);
    m_break->setEnabled(p.breakEnabled);
    if (p.timerRunning != m_elapsed->isActive())
        p.timerRunning ? m_elapsed->start() : m_elapsed->stop();
    if (p.clearTimerRunning && !m_clearProgress->isActive())
        m_clearProgress->start();
    else if (!p.clearTimerRunning)
        m_clearProgress->stop();
}

} // namespace tw::ui
