#include "ui/diagrams/BulkExportWizard.h"

#include "analysis/Preprocessor.h"
#include "app/QkIniFile.h"
#include "app/SettingsHelpers.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "ui/controls/AdvancedSplitter.h"
#include "ui/dialogs/HelpForward.h"
#include "ui/dialogs/HtmlLabel.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QTableWidget>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#ifdef TW_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace tw::ui {

namespace {

const QString kPlacementKey = QStringLiteral("\\Software\\Tarnwell\\Export Wizard");
constexpr int kPopulateEvent = QEvent::User + TBulkExportWizard::kWMPopulateProjectTree;

QString Lang(const char* text)
{
    return PickLangText(QString::fromUtf8(text));
}

// The file list's filter: every item, or only what this showing exported.
class TExportedFilter : public QSortFilterProxyModel {
public:
    TExportedFilter(TBulkExportWizardModel& m, std::function<QString()> folder, QObject* parent)
        : QSortFilterProxyModel(parent), m_model(m), m_folder(std::move(folder))
    {
    }
    void refilter() { invalidateFilter(); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char* names[] = {"Name", "Size", "Item type", "Date modified"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromLatin1(names[section]);
        return QSortFilterProxyModel::headerData(section, o, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* fs = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex i = fs->index(row, 0, parent);
        // Only the focused folder's own items are filtered; its ancestors must stay.
        const QString folder = m_folder();
        if (fs->filePath(parent) != folder)
            return true;
        return m_model.FileListAdmits(folder, fs->fileName(i));
    }

private:
    TBulkExportWizardModel& m_model;
    std::function<QString()> m_folder;
};

// The progress window of a run.
class TRunProgress : public IBulkExportProgress {
public:
    explicit TRunProgress(QWidget* owner) : m_owner(owner) {}
    void Open(const QString& caption, const QString& label, int max) override
    {
        m_window = ShowOpenProjectProgress(caption, label, m_owner, oppProgressBar | oppBreakButton, max);
    }
    void Step() override
    {
        if (m_window)
            m_window->Step();
    }
    bool BreakPressed() override { return m_window && m_window->Broken(); }
    void ClearBreak() override
    {
        if (m_window)
            m_window->SetBroken(false);
    }
    void Close() override
    {
        if (m_window)
            m_window->deleteLater();
        m_window = nullptr;
    }

private:
    QWidget* m_owner;
    TFOpenProjectProgress* m_window = nullptr;
};

} // namespace

bool ShowInFileManager(const QString& path)
{
#ifdef TW_HAVE_QTDBUS
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
#endif
    return SelectFileInExplorer(path);
}

// ---- the item tree model ---------------------------------------------------------------

TBulkExportTreeModel::TBulkExportTreeModel(TBulkExportItemTree& tree, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree)
{
}

TBulkExportNode* TBulkExportTreeModel::node(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TBulkExportNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TBulkExportTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    TBulkExportNode* p = node(parent);
    const int n = p ? p->Count() : m_tree.TopCount();
    if (row < 0 || row >= n || column != 0)
        return {};
    return createIndex(row, 0, p ? p->Child(row) : m_tree.Top(row));
}

QModelIndex TBulkExportTreeModel::parent(const QModelIndex& child) const
{
    TBulkExportNode* n = node(child);
    TBulkExportNode* p = n ? n->Parent() : nullptr;
    if (!p)
        return {};
    const int row = p->Parent() ? p->Index() : [&] {
        for (int i = 0; i < m_tree.TopCount(); ++i)
            if (m_tree.Top(i) == p)
                return i;
        return 0;
    }();
    return createIndex(row, 0, p);
}

QModelIndex TBulkExportTreeModel::indexOf(TBulkExportNode* n) const
{
    if (!n)
        return {};
    TBulkExportNode* p = n->Parent();
    if (!p) {
        for (int i = 0; i < m_tree.TopCount(); ++i)
            if (m_tree.Top(i) == n)
                return createIndex(i, 0, n);
        return {};
    }
    return createIndex(n->Index(), 0, n);
}

int TBulkExportTreeModel::rowCount(const QModelIndex& parent) const
{
    TBulkExportNode* p = node(parent);
    return p ? p->Count() : m_tree.TopCount();
}

bool TBulkExportTreeModel::hasChildren(const QModelIndex& parent) const
{
    TBulkExportNode* p = node(parent);
    return p ? (p->HasChildren() || p->ForceButtons) : m_tree.TopCount() > 0;
}

bool TBulkExportTreeModel::canFetchMore(const QModelIndex& parent) const
{
    TBulkExportNode* p = node(parent);
    return p && p->ForceButtons && !p->HasChildren();
}

void TBulkExportTreeModel::fetchMore(const QModelIndex& parent)
{
    TBulkExportNode* p = node(parent);
    if (!p)
        return;
    emit layoutAboutToBeChanged();
    m_tree.ExpandNode(p);
    emit layoutChanged();
}

QVariant TBulkExportTreeModel::data(const QModelIndex& index, int role) const
{
    TBulkExportNode* n = node(index);
    if (!n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return n->Text;
    case Qt::CheckStateRole:
        if (!n->ShowCheckBox)
            return {};
        return n->State == TExportCheckState::Checked   ? Qt::Checked
               : n->State == TExportCheckState::Grayed ? Qt::PartiallyChecked
                                                        : Qt::Unchecked;
    default:
        return {};
    }
}

bool TBulkExportTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TBulkExportNode* n = node(index);
    if (!n || role != Qt::CheckStateRole)
        return false;
    const auto s = static_cast<Qt::CheckState>(value.toInt());
    n->State = s == Qt::Unchecked ? TExportCheckState::Unchecked : TExportCheckState::Checked;
    m_tree.ItemChecked(n);
    return true;
}

Qt::ItemFlags TBulkExportTreeModel::flags(const QModelIndex& index) const
{
    TBulkExportNode* n = node(index);
    if (!n)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n->ShowCheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TBulkExportTreeModel::emitChanged(const QModelIndex& parent)
{
    const int n = rowCount(parent);
    if (n == 0)
        return;
    emit dataChanged(index(0, 0, parent), index(n - 1, 0, parent), {Qt::CheckStateRole});
    for (int i = 0; i < n; ++i)
        emitChanged(index(i, 0, parent));
}

void TBulkExportTreeModel::refresh()
{
    emitChanged({});
}

void TBulkExportTreeModel::reset()
{
    beginResetModel();
    endResetModel();
}

// ---- the check tree view ----------------------------------------------------------------

bool TCheckTreeView::onIndicator(const QPoint& pos, QModelIndex* index) const
{
    const QModelIndex i = indexAt(pos);
    if (!i.isValid() || !(model()->flags(i) & Qt::ItemIsUserCheckable))
        return false;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(i);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect r = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
    if (!r.contains(pos))
        return false;
    *index = i;
    return true;
}

bool TCheckTreeView::CtrlHeld() const
{
    return m_toggling ? m_ctrlAtPress : QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

void TCheckTreeView::mousePressEvent(QMouseEvent* e)
{
    QModelIndex i;
    m_pressOnIndicator = e->button() == Qt::LeftButton && onIndicator(e->position().toPoint(), &i);
    if (m_pressOnIndicator) {
        const bool checked = model()->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
        m_ctrlAtPress = e->modifiers().testFlag(Qt::ControlModifier);
        m_toggling = true;
        model()->setData(i, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        m_toggling = false;
        e->accept();
        return;
    }
    QTreeView::mousePressEvent(e);
}

void TCheckTreeView::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pressOnIndicator) {
        m_pressOnIndicator = false;
        e->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(e);
}

void TCheckTreeView::mouseDoubleClickEvent(QMouseEvent* e)
{
    QModelIndex i;
    if (onIndicator(e->position().toPoint(), &i)) {
        e->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(e);
}

// ---- the window -----------------------------------------------------------------------------

TBulkExportWizard::TBulkExportWizard(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export Wizard"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(882, 500);
    resize(866, 602);
    buildUi();
    m_model.Tree.CtrlHeld = [this] { return m_itemTree->CtrlHeld(); };
    m_selectionTimer = new QTimer(this);
    m_selectionTimer->setSingleShot(true);
    m_selectionTimer->setInterval(100);
    connect(m_selectionTimer, &QTimer::timeout, this, [this] { onSelectionTimer(); });
    m_idle = new QTimer(this);
    m_idle->setInterval(250);
    connect(m_idle, &QTimer::timeout, this, [this] { UpdateActions(); });
    m_model.Tree.OnChanged = [this] {
        if (m_itemModel)
            m_itemModel->refresh();
        pushSelection();
    };
}

TBulkExportWizard::~TBulkExportWizard()
{
    m_model.Tree.OnChanged = nullptr;
    savePlacement();
    m_model.SaveSettings();
    reg::Registry r;
    if (r.OpenKey(kExportWizardKey, true)) {
        SplitterStateToRegistry(*m_projectSplit, r);
        SplitterStateToRegistry(*m_fileSplit, r);
        r.CloseKey();
    }
}

int TBulkExportWizard::ShowDialog(const TBulkExportWizardOptions& options, TProjectTreeView* mainTree, QWidget* parent)
{
    TBulkExportWizard w(parent);
    w.InitFromOptions(options, mainTree);
    w.exec();
    return 2;
}

void TBulkExportWizard::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* split = new TAdvancedSplitter(TSplitterAlign::alLeft, this);
    split->setObjectName(QStringLiteral("asProjectTree"));
    split->setOrientation(Qt::Horizontal);
    m_projectSplit = split;
    auto* fileSplit = new TAdvancedSplitter(TSplitterAlign::alLeft, split);
    fileSplit->setObjectName(QStringLiteral("asFileTree"));
    fileSplit->setOrientation(Qt::Horizontal);
    m_fileSplit = fileSplit;

    auto* left = new QWidget(split);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("Select Items for Export"), left), 1);
    auto* hint = new QToolButton(left);
    hint->setText(QStringLiteral("?"));
    hint->setToolTip(Lang("How does it work?/Как это работает?/"));
    connect(hint, &QToolButton::clicked, this, [] {
        AppMessageDlg(QStringLiteral("<html><h4>Select Items for Export</h4><p>Use <b>Ctrl+Click</b> to check/uncheck a "
                                     "node without its nested items (if any).</p>"),
                      mtInformation, mbOKOnly);
    });
    titleRow->addWidget(hint);
    leftLay->addLayout(titleRow);
    m_itemTree = new TCheckTreeView(left);
    m_itemTree->setHeaderHidden(true);
    m_itemTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_itemModel = new TBulkExportTreeModel(m_model.Tree, this);
    m_itemTree->setModel(m_itemModel);
    m_itemTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_itemTree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { onSelectionChanged(); });
    connect(m_itemTree, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        if (TBulkExportNode* n = m_itemModel->node(i))
            n->Expanded = true;
    });
    connect(m_itemTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu;
        QAction* all = menu.addAction(QStringLiteral("Select All"), [this] { m_model.Tree.SetRootChecks(true); });
        QAction* none = menu.addAction(QStringLiteral("Select None"), [this] { m_model.Tree.SetRootChecks(false); });
        all->setEnabled(m_model.SelectAllEnabled());
        none->setEnabled(m_model.SelectAllEnabled());
        menu.addSeparator();
        menu.addAction(QStringLiteral("Expand All"), [this] {
            if (m_itemModel->rowCount() > 0)
                m_itemTree->expandRecursively(m_itemModel->index(0, 0));
        });
        menu.addAction(QStringLiteral("Collapse All"), [this] { m_itemTree->collapseAll(); });
        menu.addAction(QStringLiteral("Copy Name"), QKeySequence(QStringLiteral("Ctrl+C")), [this] {
            if (TBulkExportNode* n = m_itemModel->node(m_itemTree->currentIndex()))
                QApplication::clipboard()->setText(n->Text);
        });
        menu.exec(m_itemTree->viewport()->mapToGlobal(pos));
    });
    leftLay->addWidget(m_itemTree);

    auto* middle = new QWidget(fileSplit);
    auto* midLay = new QVBoxLayout(middle);
    midLay->setContentsMargins(0, 0, 0, 0);
    midLay->addWidget(new QLabel(QStringLiteral("Target Folder"), middle));
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QStringLiteral("/"));
    m_folders = new QTreeView(middle);
    m_folders->setModel(m_folderModel);
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        m_folders->hideColumn(c);
    m_folders->setHeaderHidden(true);
    m_folders->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { onFolderFocused(); });
    // The model loads folders in the background: the focused one is shown once its parent is read.
    connect(m_folderModel, &QFileSystemModel::directoryLoaded, this, [this] {
        if (m_folders->currentIndex().isValid())
            m_folders->scrollTo(m_folders->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    connect(m_folders, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { folderMenu(p); });
    midLay->addWidget(m_folders);

    auto* right = new QWidget(fileSplit);
    auto* rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    m_filesTitle = new QLabel(right);
    rightLay->addWidget(m_filesTitle);
    m_fileModel = new QFileSystemModel(this);
    m_fileModel->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    m_fileFilter = new TExportedFilter(m_model, [this] { return FocusedFolder(); }, this);
    m_fileFilter->setSourceModel(m_fileModel);
    m_files = new QTreeView(right);
    m_files->setModel(m_fileFilter);
    m_files->setRootIsDecorated(false);
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_files->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_files, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { filesMenu(p); });
    connect(m_files, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        const QString path = m_fileModel->filePath(m_fileFilter->mapToSource(i));
        if (QFileInfo(path).isDir())
            SetFocusedFolder(path);
    });
    rightLay->addWidget(m_files);
    fileSplit->addWidget(middle);
    fileSplit->addWidget(right);
    fileSplit->setSizes({200, 406});
    split->addWidget(left);
    split->addWidget(fileSplit);
    split->setSizes({260, 606});
    root->addWidget(split, 1);

    auto* bottom = new QHBoxLayout;
    m_pages = new QTabWidget(this);
    m_pages->setFixedHeight(148);
    bottom->addWidget(m_pages, 1);
    auto* buttons = new QVBoxLayout;
    m_export = new QPushButton(QStringLiteral("Export"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_export->setFixedWidth(89);
    m_close->setFixedWidth(89);
    m_export->setEnabled(false);
    m_close->setEnabled(false);
    connect(m_export, &QPushButton::clicked, this, [this] { ExportClicked(); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_model.CloseEnabled)
            done(QDialog::Rejected);
    });
    buttons->addWidget(m_export);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    bottom->addLayout(buttons);
    root->addLayout(bottom);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    root->addWidget(m_status);
    buildPages();
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
}

void TBulkExportWizard::buildPages()
{
    auto page = [this](TBulkExportPage p) {
        auto* w = new QWidget;
        m_pageWidgets[int(p)] = w;
        return w;
    };
    {
        QWidget* w = page(TBulkExportPage::DiagramOutput);
        auto* l = new QVBoxLayout(w);
        m_treeStructure = new QCheckBox(QStringLiteral("Create diagram tree structure in the target folder"), w);
        m_diagramProjectFolder = new QCheckBox(QStringLiteral("Create project root folder"), w);
        l->addWidget(m_treeStructure);
        l->addWidget(m_diagramProjectFolder);
        l->addStretch(1);
        connect(m_treeStructure, &QCheckBox::toggled, this, [this](bool on) { m_model.S().DiagramTreeStructure = on; });
        connect(m_diagramProjectFolder, &QCheckBox::toggled, this,
                [this](bool on) { m_model.S().DiagramProjectFolder = on; });
    }
    {
        QWidget* w = page(TBulkExportPage::DiagramOutputSettings);
        auto* l = new QVBoxLayout(w);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Diagram image file format:"), w));
        m_format = new QComboBox(w);
        row->addWidget(m_format, 1);
        l->addLayout(row);
        m_htmlPage = new QCheckBox(QStringLiteral("Make HTML page"), w);
        l->addWidget(m_htmlPage);
        l->addStretch(1);
        connect(m_format, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i >= 0)
                m_model.S().DiagramFormat = i;
            UpdateActions();
        });
        connect(m_htmlPage, &QCheckBox::toggled, this, [this](bool on) {
            m_model.S().MakePage = on;
            UpdateActions();
        });
    }
    {
        QWidget* w = page(TBulkExportPage::ScriptOutput);
        auto* l = new QVBoxLayout(w);
        auto* row = new QHBoxLayout;
        m_asFiles = new QRadioButton(QStringLiteral("As Files"), w);
        m_asArchive = new QRadioButton(QStringLiteral("As ZIP Archive"), w);
        m_archive = new QLineEdit(w);
        row->addWidget(m_asFiles);
        row->addWidget(m_asArchive);
        row->addWidget(m_archive, 1);
        l->addLayout(row);
        m_keep = new QCheckBox(w);
        m_createFolder = new QCheckBox(QStringLiteral("Create project root folder"), w);
        l->addWidget(m_keep);
        l->addWidget(m_createFolder);
        l->addStretch(1);
        connect(m_asFiles, &QRadioButton::toggled, this, [this](bool on) {
            m_model.S().AsFiles = on;
            UpdateActions();
        });
        connect(m_archive, &QLineEdit::textEdited, this, [this](const QString& t) { m_model.S().ArchiveFileName = t; });
        connect(m_keep, &QCheckBox::toggled, this, [this](bool on) {
            m_model.S().ScriptKeepStructure = on;
            UpdateActions();
        });
        connect(m_createFolder, &QCheckBox::toggled, this, [this](bool on) { m_model.S().ScriptCreateFolder = on; });
    }
    {
        QWidget* w = page(TBulkExportPage::ScriptOutputSettings);
        auto* l = new QHBoxLayout(w);
        auto* naming = new QGroupBox(QStringLiteral("Export File Naming Rules"), w);
        auto* nl = new QGridLayout(naming);
        m_addPrefix = new QCheckBox(QStringLiteral("Prefix"), naming);
        m_addPrefix->setToolTip(QStringLiteral("Add prefix to file name"));
        m_prefix = new QLineEdit(naming);
        m_addSuffix = new QCheckBox(QStringLiteral("Suffix"), naming);
        m_addSuffix->setToolTip(QStringLiteral("Add suffix to file name"));
        m_suffix = new QLineEdit(naming);
        nl->addWidget(m_addPrefix, 0, 0);
        nl->addWidget(m_prefix, 0, 1);
        nl->addWidget(m_addSuffix, 1, 0);
        nl->addWidget(m_suffix, 1, 1);
        l->addWidget(naming, 1);
        m_extGroup = new QGroupBox(QStringLiteral("File Extension"), w);
        auto* el = new QGridLayout(m_extGroup);
        m_extOriginal = new QRadioButton(QStringLiteral("Keep as it is"), m_extGroup);
        m_extOverride = new QRadioButton(QStringLiteral("Replace with:"), m_extGroup);
        m_extension = new QComboBox(m_extGroup);
        m_extension->setEditable(true);
        m_extension->setToolTip(QStringLiteral("Please select existing or enter a new extension"));
        m_extension->installEventFilter(this);
        if (m_extension->lineEdit())
            m_extension->lineEdit()->installEventFilter(this);
        el->addWidget(m_extOriginal, 0, 0, 1, 2);
        el->addWidget(m_extOverride, 1, 0);
        el->addWidget(m_extension, 1, 1);
        l->addWidget(m_extGroup, 1);
        auto* sample = new QGroupBox(QStringLiteral("Sample"), w);
        auto* sl = new QVBoxLayout(sample);
        m_sample = new THtmlLabel(sample);
        QPalette pal = m_sample->palette();
        const QColor a = palette().color(QPalette::Window), b = palette().color(QPalette::Button);
        pal.setColor(QPalette::Window, QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                                              (a.blue() + b.blue()) / 2));
        m_sample->setAutoFillBackground(true);
        m_sample->setPalette(pal);
        sl->addWidget(m_sample);
        l->addWidget(sample, 1);
        connect(m_prefix, &QLineEdit::textEdited, this, [this](const QString& t) {
            m_model.SetPrefixText(t);
            m_addPrefix->setChecked(m_model.S().AddPrefix);
            showSample();
        });
        connect(m_suffix, &QLineEdit::textEdited, this, [this](const QString& t) {
            m_model.SetSuffixText(t);
            m_addSuffix->setChecked(m_model.S().AddSuffix);
            showSample();
        });
        connect(m_addPrefix, &QCheckBox::clicked, this, [this](bool on) {
            m_model.S().AddPrefix = on;
            if (on)
                m_prefix->setFocus();
            showSample();
        });
        connect(m_addSuffix, &QCheckBox::clicked, this, [this](bool on) {
            m_model.S().AddSuffix = on;
            if (on)
                m_suffix->setFocus();
            showSample();
        });
        connect(m_extOriginal, &QRadioButton::toggled, this, [this](bool on) {
            m_model.S().KeepExtension = on;
            UpdateActions();
            showSample();
        });
        connect(m_extension, &QComboBox::currentTextChanged, this, [this](const QString& t) {
            m_model.S().Extension = t;
            showSample();
        });
    }
    {
        QWidget* w = page(TBulkExportPage::ScriptOutputPreprocessor);
        auto* l = new QVBoxLayout(w);
        auto* group = new QGroupBox(QStringLiteral("Preprocessor"), w);
        auto* gl = new QVBoxLayout(group);
        m_preOn = new QRadioButton(QStringLiteral("On (export preprocessed scripts)"), group);
        m_preOff = new QRadioButton(QStringLiteral("Off (keep preprocessor directives)"), group);
        gl->addWidget(m_preOn);
        gl->addWidget(m_preOff);
        l->addWidget(group);
        l->addStretch(1);
        connect(m_preOn, &QRadioButton::toggled, this, [this](bool on) { m_model.S().Preprocess = on; });
    }
    {
        QWidget* w = page(TBulkExportPage::ScriptOutputEncoding);
        auto* l = new QVBoxLayout(w);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Encoding:"), w));
        m_encoding = new QComboBox(w);
        m_encoding->addItems(ScriptExportEncodingTexts());
        row->addWidget(m_encoding, 1);
        l->addLayout(row);
        m_bom = new QCheckBox(QStringLiteral("Add signature (BOM)"), w);
        m_unix = new QCheckBox(QStringLiteral("Unix line breaks"), w);
        l->addWidget(m_bom);
        l->addWidget(m_unix);
        l->addStretch(1);
        connect(m_encoding, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i >= 0)
                m_model.S().Encoding = i;
            UpdateActions();
        });
        connect(m_bom, &QCheckBox::toggled, this, [this](bool on) { m_model.S().WriteBOM = on; });
        connect(m_unix, &QCheckBox::toggled, this, [this](bool on) { m_model.S().UnixLineBreaks = on; });
    }
}

void TBulkExportWizard::InitFromOptions(const TBulkExportWizardOptions& options, TProjectTreeView* mainTree)
{
    m_mainTree = mainTree;
    m_model.InitFromOptions(options);
    setWindowTitle(m_model.WindowTitle());
    static const char* titles[] = {"Diagram Output", "Diagram Settings", "Script Output",
                                   "Script Settings", "Script Preprocessor", "Script Encoding"};
    m_pages->clear();
    for (TBulkExportPage p : m_model.Pages())
        m_pages->addTab(m_pageWidgets[int(p)], QString::fromLatin1(titles[int(p)]));
    m_pages->setCurrentWidget(m_pageWidgets[int(m_model.ActivePage())]);
    m_extGroup->setVisible(m_model.ExtensionGroupVisible());
    m_format->blockSignals(true);
    m_format->clear();
    m_format->addItems(m_model.FormatTexts());
    m_format->blockSignals(false);
    controlsFromModel();
    m_itemModel->reset();
    if (TBulkExportNode* f = m_model.Tree.Focused) {
        m_itemTree->setCurrentIndex(m_itemModel->indexOf(f));
        m_itemTree->scrollTo(m_itemModel->indexOf(f));
    }
    for (TBulkExportNode* n : m_model.Tree.AllNodes())
        if (n->Expanded)
            m_itemTree->expand(m_itemModel->indexOf(n));
    m_folderModel->setFilter(m_model.ShowHiddenFolders ? QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden
                                                       : QDir::AllDirs | QDir::NoDotAndDotDot);
    SetFocusedFolder(!m_model.LastFolder.isEmpty() && QFileInfo(m_model.LastFolder).isDir() ? m_model.LastFolder
                                                                                          : QDir::homePath());
    loadPlacement();
    reg::Registry r;
    if (r.OpenKeyReadOnly(kExportWizardKey)) {
        SplitterStateFromRegistry(*m_projectSplit, r);
        SplitterStateFromRegistry(*m_fileSplit, r);
        r.CloseKey();
    }
    UpdateActions();
}

void TBulkExportWizard::controlsFromModel()
{
    const TBulkExportSettings& s = m_model.S();
    const QSignalBlocker b1(m_format), b2(m_encoding), b3(m_extension);
    m_treeStructure->setChecked(s.DiagramTreeStructure);
    m_diagramProjectFolder->setChecked(s.DiagramProjectFolder);
    m_format->setCurrentIndex(std::min(s.DiagramFormat, m_format->count() - 1));
    m_htmlPage->setChecked(s.MakePage);
    (s.AsFiles ? m_asFiles : m_asArchive)->setChecked(true);
    m_archive->setText(s.ArchiveFileName);
    m_keep->setChecked(s.ScriptKeepStructure);
    m_createFolder->setChecked(s.ScriptCreateFolder);
    m_encoding->setCurrentIndex(s.Encoding);
    m_bom->setChecked(s.WriteBOM);
    m_unix->setChecked(s.UnixLineBreaks);
    m_addPrefix->setChecked(s.AddPrefix);
    m_prefix->setText(s.Prefix);
    m_addSuffix->setChecked(s.AddSuffix);
    m_suffix->setText(s.Suffix);
    (s.KeepExtension ? m_extOriginal : m_extOverride)->setChecked(true);
    m_extension->clear();
    m_extension->addItems(s.Extensions);
    m_extension->setCurrentIndex(int(s.Extensions.indexOf(s.Extension)));
    (s.Preprocess ? m_preOn : m_preOff)->setChecked(true);
    showSample();
}

void TBulkExportWizard::showSample()
{
    m_sample->setCaption(QStringLiteral("<html>") + m_model.FileNameSample());
}

void TBulkExportWizard::UpdateActions()
{
    m_export->setEnabled(m_model.ExportEnabled());
    m_close->setEnabled(m_model.CloseEnabled);
    m_extension->setEnabled(m_model.ExtensionEnabled());
    m_archive->setReadOnly(m_model.ArchiveNameReadOnly());
    QPalette pal = m_archive->palette();
    pal.setColor(QPalette::Base, m_model.ArchiveNameReadOnly() ? palette().color(QPalette::Button)
                                                               : palette().color(QPalette::Base));
    m_archive->setPalette(pal);
    m_keep->setText(m_model.KeepStructureCaption());
    m_createFolder->setEnabled(m_model.CreateFolderEnabled());
    m_diagramProjectFolder->setEnabled(m_model.DiagramProjectFolderEnabled());
    m_htmlPage->setEnabled(m_model.HtmlPageEnabled());
    m_bom->setEnabled(m_model.BOMEnabled());
    TBulkExportPage shown = TBulkExportPage::ScriptOutput;
    for (int i = 0; i < 6; ++i)
        if (m_pageWidgets[i] == m_pages->currentWidget())
            shown = TBulkExportPage(i);
    m_status->showMessage(m_model.StatusText(shown));
}

QString TBulkExportWizard::FocusedFolder() const
{
    const QModelIndex i = m_folders->currentIndex();
    return i.isValid() ? m_folderModel->filePath(i) : QString();
}

void TBulkExportWizard::SetFocusedFolder(const QString& path)
{
    const QModelIndex i = m_folderModel->index(path);
    if (!i.isValid())
        return;
    m_folders->setCurrentIndex(i);
    m_folders->scrollTo(i);
    m_folders->expand(i);
    onFolderFocused();
}

void TBulkExportWizard::onFolderFocused()
{
    const QString folder = FocusedFolder();
    if (!folder.isEmpty()) {
        m_fileModel->setRootPath(folder);
        m_files->setRootIndex(m_fileFilter->mapFromSource(m_fileModel->index(folder)));
        m_model.LastFolder = folder;
    }
    static_cast<TExportedFilter*>(m_fileFilter)->refilter();
    m_files->setRootIndex(m_fileFilter->mapFromSource(m_fileModel->index(folder)));
    const bool top = QFileInfo(folder).path() == folder || QFileInfo(folder).path() == QLatin1String("/");
    m_filesTitle->setText(m_model.FileListCaption(folder, top));
    m_filesTitle->setToolTip(m_model.FileListHint());
}

void TBulkExportWizard::onSelectionChanged()
{
    if (!m_syncing)
        m_selectionTimer->start();
}

void TBulkExportWizard::onSelectionTimer()
{
    if (QApplication::mouseButtons() & Qt::LeftButton) {
        m_selectionTimer->start();
        return;
    }
    const QModelIndexList sel = m_itemTree->selectionModel()->selectedIndexes();
    for (TBulkExportNode* n : m_model.Tree.AllNodes())
        n->Selected = false;
    for (const QModelIndex& i : sel)
        if (TBulkExportNode* n = m_itemModel->node(i))
            n->Selected = true;
    m_model.Tree.SyncChecksWithSelection();
    m_itemModel->refresh();
    pushSelection();
    UpdateActions();
}

void TBulkExportWizard::pushSelection()
{
    if (!m_itemTree || m_syncing)
        return;
    m_syncing = true;
    QItemSelection sel;
    for (TBulkExportNode* n : m_model.Tree.AllNodes())
        if (n->Selected) {
            const QModelIndex i = m_itemModel->indexOf(n);
            sel.select(i, i);
        }
    m_itemTree->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void TBulkExportWizard::ExportClicked()
{
    TRunProgress progress(this);
    m_model.Run.Progress = &progress;
    m_model.Run.RefreshFolders = [this](const QString&) { onFolderFocused(); };
    m_model.Run.AskVariables = [this](const QString& title, TVarTable& vars) {
        return AskScriptVariables(this, title, vars);
    };
    try {
        m_model.Export(FocusedFolder());
    } catch (const std::exception& e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
    m_model.Run.Progress = nullptr;
    m_archive->setText(m_model.S().ArchiveFileName);
    {
        const QSignalBlocker b(m_extension);
        const QString cur = m_model.S().Extension;
        m_extension->clear();
        m_extension->addItems(m_model.S().Extensions);
        m_extension->setCurrentText(cur);
    }
    onFolderFocused();
    UpdateActions();
}

void TBulkExportWizard::folderMenu(const QPoint& pos)
{
    const QString folder = FocusedFolder();
    const bool exists = !folder.isEmpty() && QFileInfo(folder).isDir();
    QMenu menu;
    const QModelIndex cur = m_folders->currentIndex();
    if (exists && !m_folders->isExpanded(cur))
        menu.addAction(QStringLiteral("Expand"), [this, cur] { m_folders->expand(cur); });
    if (exists && m_folders->isExpanded(cur))
        menu.addAction(QStringLiteral("Collapse"), [this, cur] { m_folders->collapse(cur); });
    menu.addAction(QStringLiteral("Refresh"), [this] { onFolderFocused(); });
    menu.addAction(QStringLiteral("Create Folder..."), [this, folder] {
        const QString made = m_model.CreateFolder(folder, [this] {
            return QInputDialog::getText(this, QStringLiteral("New Folder Name"), QStringLiteral("Enter Folder name"));
        });
        if (!made.isEmpty())
            SetFocusedFolder(made);
    })->setEnabled(exists);
    menu.addAction(QStringLiteral("Delete Folder"), [this, folder] {
        if (m_model.DeleteFolder(folder))
            SetFocusedFolder(QFileInfo(folder).path());
    })->setEnabled(exists);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy Full Path to Clipboard"),
                   [folder] { QApplication::clipboard()->setText(QDir::toNativeSeparators(folder)); })
        ->setEnabled(!folder.isEmpty());
    menu.addAction(QStringLiteral("Show in File Manager"), [folder] { ShowInFileManager(folder); })
        ->setEnabled(!folder.isEmpty());
    QAction* hidden = menu.addAction(QStringLiteral("Show Hidden Folders"));
    hidden->setCheckable(true);
    hidden->setChecked(m_model.ShowHiddenFolders);
    connect(hidden, &QAction::toggled, this, [this](bool on) {
        m_model.ShowHiddenFolders = on;
        m_folderModel->setFilter(on ? QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden
                                    : QDir::AllDirs | QDir::NoDotAndDotDot);
    });
    menu.exec(m_folders->viewport()->mapToGlobal(pos));
}

void TBulkExportWizard::filesMenu(const QPoint& pos)
{
    QStringList selected;
    for (const QModelIndex& i : m_files->selectionModel()->selectedRows())
        selected << m_fileModel->filePath(m_fileFilter->mapToSource(i));
    const QModelIndex cur = m_files->currentIndex();
    const QString current = cur.isValid() ? m_fileModel->filePath(m_fileFilter->mapToSource(cur)) : QString();
    if (selected.isEmpty() && !current.isEmpty())
        selected << current;
    QMenu menu;
    menu.addAction(QStringLiteral("Refresh"), [this] { onFolderFocused(); });
    menu.addAction(QStringLiteral("Create Folder..."), [this] {
        const QString made = m_model.CreateFolder(FocusedFolder(), [this] {
            return QInputDialog::getText(this, QStringLiteral("New Folder Name"), QStringLiteral("Enter Folder name"));
        });
        if (!made.isEmpty())
            SetFocusedFolder(made);
    });
    menu.addAction(QStringLiteral("Delete..."), [this, selected] {
        m_model.DeleteFiles(selected);
        onFolderFocused();
    })->setEnabled(!selected.isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy Full Path to Clipboard"),
                   [current] { QApplication::clipboard()->setText(QDir::toNativeSeparators(current)); })
        ->setEnabled(!current.isEmpty());
    menu.addAction(QStringLiteral("Show in File Manager"), [current] { ShowInFileManager(current); })
        ->setEnabled(!current.isEmpty());
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Show All Files"));
    QAction* exported = menu.addAction(QStringLiteral("Show Exported Only (Current Session)"));
    all->setCheckable(true);
    exported->setCheckable(true);
    all->setChecked(m_model.ShowAllFiles);
    exported->setChecked(!m_model.ShowAllFiles);
    connect(all, &QAction::triggered, this, [this] {
        m_model.ShowAllFiles = true;
        onFolderFocused();
    });
    connect(exported, &QAction::triggered, this, [this] {
        m_model.ShowAllFiles = false;
        onFolderFocused();
    });
    menu.exec(m_files->viewport()->mapToGlobal(pos));
}

bool TBulkExportWizard::event(QEvent* e)
{
    if (e->type() == QEvent::Type(kPopulateEvent)) {
        m_model.PopulateProjectTree(m_mainTree);
        m_itemModel->reset();
        for (TBulkExportNode* n : m_model.Tree.AllNodes())
            if (n->Expanded)
                m_itemTree->expand(m_itemModel->indexOf(n));
        if (TBulkExportNode* f = m_model.Tree.Focused) {
            m_itemTree->setCurrentIndex(m_itemModel->indexOf(f));
            m_itemTree->scrollTo(m_itemModel->indexOf(f));
        }
        pushSelection();
        UpdateActions();
        return true;
    }
    return QDialog::event(e);
}

void TBulkExportWizard::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    showSample();
    m_folders->setFocus();
    m_model.Shown();
    m_archive->setText(m_model.S().ArchiveFileName);
    if (!IsDiagramExportMode(m_model.Mode()))
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kPopulateEvent)));
    else
        m_model.CloseEnabled = true;
    m_idle->start();
    UpdateActions();
}

void TBulkExportWizard::closeEvent(QCloseEvent* e)
{
    if (!m_model.CloseEnabled) {
        e->ignore();
        return;
    }
    m_idle->stop();
    QDialog::closeEvent(e);
}

void TBulkExportWizard::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        bool callHelp = true;
        ApplicationHelp(1, m_model.HelpContext(), callHelp);
        return;
    }
    if (e->key() == Qt::Key_Escape && !m_model.CloseEnabled)
        return;
    QDialog::keyPressEvent(e);
}

bool TBulkExportWizard::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == m_extension || watched == m_extension->lineEdit()) && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete && m_extension->currentIndex() >= 0) {
        m_model.RemoveExtension(m_extension->itemText(m_extension->currentIndex()));
        m_extension->removeItem(m_extension->currentIndex());
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

bool AskScriptVariables(QWidget* parent, const QString& title, TVarTable& vars)
{
    QDialog d(parent);
    d.setWindowTitle(title);
    auto* l = new QVBoxLayout(&d);
    auto* table = new QTableWidget(vars.count(), 2, &d);
    table->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Value")});
    table->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < vars.count(); ++i) {
        auto* name = new QTableWidgetItem(vars.Def(i)->Name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(i, 0, name);
        table->setItem(i, 1, new QTableWidgetItem(vars.Def(i)->Value));
    }
    l->addWidget(table);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(box);
    if (d.exec() != QDialog::Accepted)
        return false;
    for (int i = 0; i < vars.count(); ++i)
        vars.Def(i)->Value = table->item(i, 1)->text().trimmed();
    return true;
}

void TBulkExportWizard::loadPlacement()
{
    if (WorkspaceFile.isEmpty())
        return;
    TQkIniFile ini(WorkspaceFile);
    ini.SetNotNeedUpdate(true);
    if (!ini.OpenKey(kPlacementKey, false))
        return;
    QRect g = geometry();
    if (ini.ValueExists(QStringLiteral("Left")))
        g.moveLeft(ini.ReadInteger(QStringLiteral("Left")));
    if (ini.ValueExists(QStringLiteral("Top")))
        g.moveTop(ini.ReadInteger(QStringLiteral("Top")));
    if (ini.ValueExists(QStringLiteral("Width")))
        g.setWidth(ini.ReadInteger(QStringLiteral("Width")));
    if (ini.ValueExists(QStringLiteral("Height")))
        g.setHeight(ini.ReadInteger(QStringLiteral("Height")));
    setGeometry(g);
}

void TBulkExportWizard::savePlacement()
{
    if (WorkspaceFile.isEmpty())
        return;
    try {
        TQkIniFile ini(WorkspaceFile);
        ini.OpenKey(kPlacementKey, true);
        ini.WriteInteger(QStringLiteral("Left"), x());
        ini.WriteInteger(QStringLiteral("Top"), y());
        ini.WriteInteger(QStringLiteral("Width"), width());
        ini.WriteInteger(QStringLiteral("Height"), height());
    } catch (...) {
        // The placement is a convenience; a failed write loses nothing else.
    }
}

} // namespace tw::ui
