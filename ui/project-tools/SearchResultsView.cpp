#include "ui/project-tools/SearchResultsView.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/StringList.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/tree/TreeStatus.h"
#include "project/tree/TreeTexts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int kRowRole = Qt::UserRole + 1;

bool isCodeItem(const TProjectTreeItem* item)
{
    return item && item->Data() && item->Data()->IsFileType();
}

bool hiddenByFilter(const TProjectTreeItem* item)
{
    const TProjectTreeView* v = item->TreeView();
    if (!v || !v->FilteredVisibility)
        return false;
    for (const TProjectTreeItem* n = item; n; n = n->Parent())
        if (n->Hidden)
            return true;
    return false;
}

// The "Type/Status" cell: the status word in its colour for scripts, the
// plain text otherwise, on the list's own background.
class StatusCellDelegate : public QStyledItemDelegate {
public:
    StatusCellDelegate(const TSearchResultPages& pages, int page, QObject* parent)
        : QStyledItemDelegate(parent), FPages(pages), FPage(page)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const TSearchResultPage* page = FPages.Page(FPage);
        const int row = index.data(kRowRole).toInt();
        const TProjectTreeItem* item =
            page && page->List && row >= 0 && row < page->List->Count() ? page->List->Row(row).Item() : nullptr;
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        QString text = index.data(Qt::DisplayRole).toString();
        QColor colour = o.state & QStyle::State_Selected ? o.palette.highlightedText().color() : o.palette.text().color();
        QFont font = o.font;
        font.setBold(false);
        if (isCodeItem(item)) {
            const TSQLItemStatus s = GetItemCodeStatus(item);
            text = CodeStatusText(s);
            const QString c = CodeStatusColor(s, GetItemStatusFlag(item));
            if (!c.isEmpty() && !(o.state & QStyle::State_Selected))
                colour = QColor(c);
            font.setBold(true);
        }
        p->save();
        p->setFont(font);
        p->setPen(colour);
        p->drawText(o.rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
        p->restore();
    }

private:
    const TSearchResultPages& FPages;
    int FPage;
};

class ResultListWidget : public QTreeWidget {
public:
    explicit ResultListWidget(QWidget* parent) : QTreeWidget(parent) {}
    std::function<QString(int, int, bool*)> Hint;

protected:
    bool viewportEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && Hint) {
            auto* h = static_cast<QHelpEvent*>(e);
            const QModelIndex idx = indexAt(h->pos());
            if (idx.isValid()) {
                bool html = false;
                const QString t = Hint(idx.data(kRowRole).toInt(), idx.column(), &html);
                if (!t.isEmpty()) {
                    QToolTip::showText(h->globalPos(), html ? t : t.toHtmlEscaped().replace('\n', "<br>"), this);
                    return true;
                }
            }
            QToolTip::hideText();
            return true;
        }
        return QTreeWidget::viewportEvent(e);
    }
};

} // namespace

TSearchResultsView::TSearchResultsView(TSearchResultPages& pages, QWidget* parent) : QWidget(parent), FPages(pages)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    FTabs = new QTabWidget(this);
    FTabs->setDocumentMode(true);
    v->addWidget(FTabs, 1);
    auto* status = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        FStatus[i] = new QLabel(this);
        FStatus[i]->setFrameShape(QFrame::StyledPanel);
        FStatus[i]->setMinimumWidth(i == 2 ? 220 : 150);
        status->addWidget(FStatus[i], i == 2 ? 1 : 0);
    }
    v->addLayout(status);

    FMenu = new QMenu(this);
    FMenu->addAction(QStringLiteral("Delete Selection"), this, [this] { DeleteSelectedSearchResults(); });
    FMenu->addAction(QStringLiteral("Clear List"), this, [this] { ClearSearchResultList(); });
    FMenu->addSeparator();
    FMenu->addAction(QStringLiteral("Save As..."), this, [this] { ExportSearchResultsHtml(); });
    FMenu->addAction(QStringLiteral("Print..."), this, [this] { PrintSearchResults(); });
    FMenu->addSeparator();
    FMenu->addAction(QStringLiteral("Close Tab"), this, [this] {
        FPages.CloseSearchResultPage(FPages.ActiveIndex());
        Refresh();
    });

    connect(FTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (FRefreshing || index < 0)
            return;
        FPages.SetActiveIndex(index);
        FPages.RefreshCount();
        for (int i = 0; i < 3; ++i)
            FStatus[i]->setText(FPages.Status[i]);
    });
    FPages.OnChanged = [this] {
        if (FRefreshing)
            return;
        // Coalesced: a search reports every row.
        QTimer::singleShot(0, this, [this] { Refresh(); });
    };
    Refresh();
}

TSearchResultsView::~TSearchResultsView()
{
    FPages.OnChanged = nullptr;
}

QTreeWidget* TSearchResultsView::ListOfPage(int index) const
{
    return qobject_cast<QTreeWidget*>(FTabs->widget(index));
}

TSearchResultList* TSearchResultsView::activeList() const
{
    const TSearchResultPage* p = FPages.ActivePage();
    return p ? p->List.get() : nullptr;
}

void TSearchResultsView::Refresh()
{
    FRefreshing = true;
    while (FTabs->count()) {
        QWidget* w = FTabs->widget(0);
        FTabs->removeTab(0);
        delete w;
    }
    for (int i = 0; i < FPages.Count(); ++i) {
        TSearchResultPage* page = FPages.Page(i);
        auto* w = new ResultListWidget(FTabs);
        w->setRootIsDecorated(false);
        w->setUniformRowHeights(true);
        w->setSelectionMode(QAbstractItemView::ExtendedSelection);
        w->setSelectionBehavior(QAbstractItemView::SelectItems);
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        w->setItemDelegateForColumn(2, new StatusCellDelegate(FPages, i, w));
        w->header()->setSectionsClickable(true);
        w->Hint = [this, i](int row, int column, bool* html) { return CellHint(i, row, column, html); };
        fillList(w, *page->List);
        FTabs->addTab(w, page->Caption);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { FMenu->popup(w->viewport()->mapToGlobal(pos)); });
        connect(w->header(), &QHeaderView::sectionClicked, this, [this, i](int column) {
            if (TSearchResultPage* p = FPages.Page(i)) {
                p->List->ToggleSortColumn(column);
                Refresh();
            }
        });
        connect(w, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            if (!FRefreshing && current)
                OnSearchResultItemFocused(current->data(0, kRowRole).toInt());
        });
        connect(w, &QTreeWidget::itemSelectionChanged, this, [this, w, i] {
            if (FRefreshing || !SelectTreeItems)
                return;
            QList<TProjectTreeItem*> items;
            const TSearchResultPage* p = FPages.Page(i);
            for (QTreeWidgetItem* s : w->selectedItems()) {
                const int row = s->data(0, kRowRole).toInt();
                TProjectTreeItem* item = p && row < p->List->Count() ? p->List->Row(row).Item() : nullptr;
                if (item && itemInTree(item) && !hiddenByFilter(item) && !items.contains(item))
                    items << item;
            }
            SelectTreeItems(items);
        });

        // Tab buttons: 0 pins the page, 1 closes it.
        auto* buttons = new QWidget;
        auto* h = new QHBoxLayout(buttons);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        auto* pin = new QToolButton(buttons);
        pin->setCheckable(true);
        pin->setChecked(page->Pinned);
        pin->setAutoRaise(true);
        pin->setText(page->Pinned ? QStringLiteral("\u25C6") : QStringLiteral("\u25C7"));
        pin->setToolTip(page->Pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"));
        auto* close = new QToolButton(buttons);
        close->setAutoRaise(true);
        close->setText(QStringLiteral("\u00D7"));
        close->setToolTip(QStringLiteral("Close"));
        h->addWidget(pin);
        h->addWidget(close);
        FTabs->tabBar()->setTabButton(i, QTabBar::RightSide, buttons);
        connect(pin, &QToolButton::toggled, this, [this, page](bool on) {
            page->Pinned = on;
            QTimer::singleShot(0, this, [this] { Refresh(); });
        });
        connect(close, &QToolButton::clicked, this, [this, page] {
            FPages.CloseSearchResultPage(FPages.IndexOf(page));
            QTimer::singleShot(0, this, [this] { Refresh(); });
        });
    }
    if (FPages.ActiveIndex() >= 0)
        FTabs->setCurrentIndex(FPages.ActiveIndex());
    for (int i = 0; i < 3; ++i)
        FStatus[i]->setText(FPages.Status[i]);
    setVisible(FPages.TabVisible() || !parentWidget());
    FRefreshing = false;
}

void TSearchResultsView::fillList(QTreeWidget* w, const TSearchResultList& list)
{
    const auto& cols = list.Columns();
    QStringList headers;
    for (int c = 0; c < cols.size(); ++c) {
        QString caption = cols[c].Caption;
        for (int k = 0; k < list.SortList.size(); ++k)
            if (list.SortList[k].second == c) {
                caption += list.SortList[k].first == QLatin1String("ASC") ? QStringLiteral(" \u25B2")
                                                                          : QStringLiteral(" \u25BC");
                if (list.SortList.size() > 1)
                    caption += QString::number(k + 1);
            }
        headers << caption;
    }
    w->setColumnCount(int(cols.size()));
    w->setHeaderLabels(headers);
    for (int c = 0; c < cols.size(); ++c)
        w->setColumnWidth(c, cols[c].Width);
    w->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    w->header()->setStretchLastSection(true);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon script = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < list.Count(); ++r) {
        const TSearchResultRow& row = list.Row(r);
        auto* it = new QTreeWidgetItem;
        for (int c = 0; c < cols.size(); ++c)
            it->setText(c, row.CellText(c));
        it->setIcon(0, row.ImageIndex == 0 ? folder : script);
        it->setData(0, kRowRole, r);
        for (int c = 1; c < cols.size(); ++c)
            it->setData(c, kRowRole, r);
        items << it;
    }
    w->addTopLevelItems(items);
}

QString TSearchResultsView::CellHint(int pageIndex, int row, int column, bool* html) const
{
    if (html)
        *html = false;
    const TSearchResultPage* page = FPages.Page(pageIndex);
    if (!page || row < 0 || row >= page->List->Count())
        return QString();
    const TSearchResultList& list = *page->List;
    const TSearchResultRow& r = list.Row(row);
    if (column == 1)
        return r.ColumnText(list.ColumnCount() < 5 ? 3 : 6);
    if (column == 2 && isCodeItem(r.Item()) && itemInTree(r.Item())) {
        if (html)
            *html = true;
        return BuildItemStatusHint(r.Item());
    }
    const QTreeWidget* w = ListOfPage(pageIndex);
    const QString text = r.CellText(column);
    if (w && w->fontMetrics().horizontalAdvance(text) >= w->columnWidth(column))
        return text;
    return QString();
}

bool TSearchResultsView::itemInTree(const TProjectTreeItem* item) const
{
    if (!item || !FProject || !FProject->TreeView())
        return false;
    return FProject->TreeView()->AllItems().contains(const_cast<TProjectTreeItem*>(item));
}

QString TSearchResultsView::lineOfItem(const TProjectTreeItem* item, int lineNo) const
{
    const TSQLItem* d = item->Data();
    if (!d)
        return QString();
    const QString text = d->LoadTextFromFile(d->VersionHolder().ActualVersionNo());
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    return lineNo >= 0 && lineNo < lines.size() ? lines[lineNo] : QString();
}

void TSearchResultsView::OnSearchResultItemFocused(int row)
{
    const TSearchResultList* list = activeList();
    if (!list || row < 0 || row >= list->Count())
        return;
    const TSearchResultRow& r = list->Row(row);
    TProjectTreeItem* item = r.Item();
    if (!r.Key || !item || !itemInTree(item))
        return;
    if (hiddenByFilter(item)) {
        const QString q = PickLangTextFmt(
            QStringLiteral("The Project Tree is filtered and the \"%s\" page is out of a filter clause.\r\nThe item you "
                           "selected is currently not visible in the Project Tree. Do you want to clear the filter and "
                           "navigate to the item you selected?/Скрипт \"%s\" убран фильтром из дерева проекта. "
                           "Очистить фильтр и перейти к скрипту?/"),
            {item->Text});
        if (AppMessageBox(q, mtConfirmation, mbYesNo) != 6)
            return;
        if (RemoveTreeFilter)
            RemoveTreeFilter();
    }
    if (NavigateToItem)
        NavigateToItem(item, SearchRowNavigation(*r.Key, lineOfItem(item, r.Key->LineNo)));
}

void TSearchResultsView::DeleteSelectedSearchResults()
{
    TSearchResultList* list = activeList();
    QTreeWidget* w = ListOfPage(FPages.ActiveIndex());
    if (!list || !w)
        return;
    QList<int> rows;
    for (QTreeWidgetItem* s : w->selectedItems())
        rows << s->data(0, kRowRole).toInt();
    list->DeleteRows(rows);
    Refresh();
}

void TSearchResultsView::ClearSearchResultList()
{
    if (TSearchResultList* list = activeList())
        list->Clear();
    FPages.Status[0] = FPages.Status[1] = FPages.Status[2] = QString();
    Refresh();
}

bool TSearchResultsView::ExportSearchResultsHtml(const QString& fileName)
{
    const TSearchResultList* list = activeList();
    if (!list)
        return false;
    QString name = fileName;
    if (name.isEmpty()) {
        QFileDialog dlg(window(), QString(), QStringLiteral("Search result"), QStringLiteral("HTML Page (*.html *.htm)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("html"));
        dlg.setFileMode(QFileDialog::AnyFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        name = dlg.selectedFiles().first();
    }
    const QString project = FProject ? FProject->ProjectDisplayName() : QString();
    SaveStringsChecked(rtl::StringList(BuildSearchResultsHtml(*list, project)), name);
    AppMessageBox(QStringLiteral("File \"%1\" has been successfuly saved.").arg(name), mtInformation, mbOKOnly);
    return true;
}

void TSearchResultsView::PrintSearchResults()
{
    const TSearchResultList* list = activeList();
    if (!list)
        return;
    const QString project = FProject ? FProject->ProjectDisplayName() : QString();
    QDialog viewer(window());
    viewer.setWindowTitle(SearchResultsHtmlTitle(project));
    auto* v = new QVBoxLayout(&viewer);
    auto* browser = new QTextBrowser(&viewer);
    browser->setHtml(BuildSearchResultsHtml(*list, project).join(QLatin1Char('\n')));
    v->addWidget(browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &viewer);
    QPushButton* print = buttons->addButton(QStringLiteral("Print..."), QDialogButtonBox::ActionRole);
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &viewer, &QDialog::reject);
    connect(print, &QPushButton::clicked, &viewer, [browser, &viewer] {
        QPrinter printer;
        QPrintDialog dlg(&printer, &viewer);
        if (dlg.exec() == QDialog::Accepted)
            browser->document()->print(&printer);
    });
    viewer.resize(800, 600);
    viewer.exec();
}

} // namespace tw::ui
