#include "ui/oracle/ConnectForm.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "oracle/DMod.h"
#include "oracle/OracleSession.h"
#include "ui/controls/ElTreeMethods.h"
#include "ui/controls/GPageControl.h"
#include "ui/controls/KvrEdits.h"
#include "ui/controls/KvrStyles.h"
#include "ui/controls/ListViewSortProcs.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

QString L(const char* text) { return PickLangText(QString::fromUtf8(text)); }

// The list's cells: the DB type in its colours, the Auto check box, the greyed home.
class TLastConnectionDelegate : public QStyledItemDelegate {
public:
    explicit TLastConnectionDelegate(TConnectForm* form) : QStyledItemDelegate(form), FForm(form) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const TConnectFormModel& m = FForm->Model();
        const int row = index.row();
        const int section = index.column();
        const bool selected = o.state & QStyle::State_Selected;
        const QRect r = o.rect;
        p->save();
        p->fillRect(r, selected ? o.palette.color(QPalette::Highlight) : o.palette.color(QPalette::Base));
        QColor text = selected ? o.palette.color(QPalette::HighlightedText) : o.palette.color(QPalette::Text);
        if (section == lsAuto) {
            const bool on = m.Rows().value(row).column(lcAutoLogin) == QLatin1String("*");
            const QRect box(r.center().x() - 6, r.center().y() - 6, 13, 13);
            DrawCheckBoxState(*p, box, on ? 0 : 1, FForm->eltLastConnections);
            p->restore();
            return;
        }
        if (section == lsDBType && !selected) {
            if (const TDBType* t = m.FindDBType(m.CellText(row, section))) {
                p->fillRect(r, ColorOfTColor(t->BGColor()));
                text = ColorOfTColor(t->TextColor());
            }
        }
        if (section == lsOracleHome && m.GreyedHome(row))
            text = o.palette.color(QPalette::Disabled, QPalette::Text);
        p->setPen(text);
        p->setFont(o.font);
        QRect tr = r.adjusted(section == lsUser ? -1 : 1, 1, -1, 0);
        tr.translate(2, 0);
        p->setClipRect(r);
        p->drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m.CellText(row, section));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString t = FForm->Model().CellText(index.row(), index.column());
        return {option.fontMetrics.horizontalAdvance(t) + 4 + 4, 18};
    }

private:
    TConnectForm* FForm;
};

QWidget* row(std::initializer_list<QWidget*> ws)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws)
        l->addWidget(x);
    return w;
}

} // namespace

QColor ColorOfTColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

void DrawDBTypeList(QPainter& painter, const QRect& rect, const TDBType* type, const QString& text, bool selected,
                    const QPalette& palette)
{
    painter.save();
    if (selected) {
        painter.fillRect(rect, palette.color(QPalette::Highlight));
        painter.setPen(type ? ColorOfTColor(type->BGColor()) : palette.color(QPalette::HighlightedText));
    } else {
        painter.fillRect(rect, type ? ColorOfTColor(type->BGColor()) : palette.color(QPalette::Base));
        painter.setPen(type ? ColorOfTColor(type->TextColor()) : palette.color(QPalette::Text));
    }
    painter.setClipRect(rect);
    painter.drawText(rect.adjusted(1 + 2, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void FillDBTypeBox(QComboBox* box, const std::vector<TDBTypeItem>& types)
{
    QStringList texts;
    for (const TDBTypeItem& i : types)
        texts << i.Text;
    QStringList now;
    for (int i = 0; i < box->count(); ++i)
        now << box->itemText(i);
    if (now != texts) {
        box->clear();
        box->addItems(texts);
    }
}

void ShowDBTypeColours(QComboBox* box, const TDBType* type)
{
    QPalette p = box->parentWidget() ? box->parentWidget()->palette() : QApplication::palette();
    if (type) {
        for (QPalette::ColorRole r : {QPalette::Button, QPalette::Base})
            p.setColor(r, ColorOfTColor(type->BGColor()));
        for (QPalette::ColorRole r : {QPalette::ButtonText, QPalette::Text})
            p.setColor(r, ColorOfTColor(type->TextColor()));
    }
    box->setPalette(p);
}

void TDBTypeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    DrawDBTypeList(*painter, option.rect, FLookup ? FLookup(index.row()) : nullptr, index.data().toString(),
                   option.state & QStyle::State_Selected, option.palette);
}

QSize TDBTypeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {option.fontMetrics.horizontalAdvance(index.data().toString()) + 8, 15 + 4};
}

// ---- the form -------------------------------------------------------------------------------

TConnectForm::TConnectForm(TDM& dm, QWidget* parent) : QDialog(parent), FModel(dm)
{
    setObjectName(QStringLiteral("ConnectForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(789, 499);
    buildControls();
    wire();
    if (QScreen* s = screen())
        FModel.WorkArea = s->availableGeometry();
    FModel.Bounds = QRect(0, 0, 789, 499);
    FModel.Changed = [this] { Refresh(); };
    FModel.Close = [this](TConnectFormModel::TResult r) {
        done(r == TConnectFormModel::TResult::Ok ? QDialog::Accepted : QDialog::Rejected);
    };
    FModel.SizeColumns = [this] {
        refreshList();
        for (int s = 0; s < lsCount; ++s) {
            eltLastConnections->resizeColumnToContents(s);
            const int caption = fontMetrics().horizontalAdvance(eltLastConnections->headerItem()->text(s)) + 24;
            FModel.SectionWidth[s] = std::max(eltLastConnections->columnWidth(s), caption);
        }
    };
    FModel.Create();
    applyHeaderFromModel();
    setGeometry(FModel.Bounds);
    ElTreeMethods::ApplyTreeStyle(this);
    Refresh();
    if (FModel.FocusPasswordFirst())
        eLogonPassword->setFocus();
    else
        eLogonUsername->setFocus();
}

TConnectForm::~TConnectForm()
{
    if (!FSaved) {
        syncHeaderToModel();
        FModel.Bounds = geometry();
        FModel.Destroy();
    }
    FModel.Changed = {};
    FModel.Close = {};
}

void TConnectForm::done(int r)
{
    if (!FSaved) {
        syncHeaderToModel();
        FModel.Bounds = geometry();
        FModel.Destroy();
        FSaved = true;
    }
    QDialog::done(r);
}

void TConnectForm::buildControls()
{
    setWindowTitle(L("Oracle Database Connection/Подключение к базе данных/"));
    auto* main = new QVBoxLayout(this);
    auto* split = new QHBoxLayout;
    main->addLayout(split, 1);

    // Left: the list of last connections.
    gbLastConnections = new QGroupBox(L("Last Connections/Последние соединения/"));
    auto* ll = new QVBoxLayout(gbLastConnections);
    eltLastConnections = new QTreeWidget;
    eltLastConnections->setObjectName(QStringLiteral("eltLastConnections"));
    eltLastConnections->setColumnCount(lsCount);
    eltLastConnections->setHeaderLabels({L("User Name/Имя пользователя/"), L("Database/База данных/"), L("Time/Время/"),
                                         L("Connect As/Подключиться как/"), L("DB Type/Тип БД/"),
                                         L("Oracle Home/Каталог Oracle/"), L("Auto/Автосоединение/")});
    eltLastConnections->headerItem()->setToolTip(
        lsAuto, L("Automatically connect on next application start/Автосоединение/"));
    Header = new TSortHeaderView(Qt::Horizontal, eltLastConnections);
    eltLastConnections->setHeader(Header);
    Header->SortList = &FModel.SortList();
    Header->setSectionsMovable(true);
    Header->setSectionsClickable(true);
    Header->setStretchLastSection(false);
    Header->setFixedHeight(19 + 4);
    Header->setContextMenuPolicy(Qt::CustomContextMenu);
    eltLastConnections->setRootIsDecorated(false);
    eltLastConnections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    eltLastConnections->setUniformRowHeights(true);
    eltLastConnections->setItemDelegate(new TLastConnectionDelegate(this));
    eltLastConnections->setContextMenuPolicy(Qt::CustomContextMenu);
    eltLastConnections->installEventFilter(this);
    ll->addWidget(eltLastConnections);
    pmLastConnections = new QMenu(this);
    pmHeaderELTree = new QMenu(this);
    split->addWidget(gbLastConnections, 3);

    // Right: the logon panel.
    gbLogon = new QGroupBox(L("Connection/Подключение/"));
    auto* pl = new QGridLayout(gbLogon);
    int r = 0;
    eLogonUsername = new QLineEdit;
    eLogonUsername->setObjectName(QStringLiteral("eLogonUsername"));
    eLogonUsername->installEventFilter(this);
    pl->addWidget(new QLabel(L("User name:/Имя пользователя:/")), r, 0);
    pl->addWidget(eLogonUsername, r++, 1);
    eLogonPassword = new TKvrCustomPasswordEdit;
    eLogonPassword->setObjectName(QStringLiteral("eLogonPassword"));
    eLogonPassword->setShowCheckbox(true);
    eLogonPassword->RightButton()->setToolTip(
        L("Save password for the current connection/Сохранить пароль для текущего подключения/"));
    pl->addWidget(new QLabel(L("Password:/Пароль:/")), r, 0);
    pl->addWidget(eLogonPassword, r++, 1);

    auto* gbConnectionType = new QGroupBox(L("Connection Type/Тип соединения/"));
    auto* gl = new QVBoxLayout(gbConnectionType);
    rbTNS = new QRadioButton(QStringLiteral("TNS"));
    rbDirect = new QRadioButton(QStringLiteral("Direct"));
    rbLDAP = new QRadioButton(QStringLiteral("LDAP"));
    rbTNS->setChecked(true);
    gl->addWidget(row({rbTNS, rbDirect, rbLDAP}));
    pcConnectionType = new TGPageControl;
    pcConnectionType->setHiddenTabMode(true);
    auto* tsTNSNames = new QWidget;
    {
        auto* l = new QGridLayout(tsTNSNames);
        cbLogonDatabase = new QComboBox;
        cbLogonDatabase->setEditable(true);
        cbLogonDatabase->setMaxVisibleItems(30);
        l->addWidget(new QLabel(L("Database:/База Данных:/")), 0, 0);
        l->addWidget(cbLogonDatabase, 0, 1);
    }
    auto* tsDirectConnect = new QWidget;
    {
        auto* l = new QGridLayout(tsDirectConnect);
        EHostName = new QLineEdit;
        ePort = new QLineEdit;
        rbServiceName = new QRadioButton(QStringLiteral("Service name"));
        rbSID = new QRadioButton(QStringLiteral("SID"));
        rbServiceName->setChecked(true);
        eServiceName = new QLineEdit;
        l->addWidget(new QLabel(QStringLiteral("Host name:")), 0, 0);
        l->addWidget(EHostName, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Port:")), 1, 0);
        l->addWidget(ePort, 1, 1);
        l->addWidget(row({rbServiceName, rbSID}), 2, 0);
        l->addWidget(eServiceName, 2, 1);
    }
    auto* tsLDAP = new QWidget;
    {
        auto* l = new QGridLayout(tsLDAP);
        cbLDAPServer = new QComboBox;
        cbContext = new QComboBox;
        cbDBService = new QComboBox;
        for (QComboBox* c : {cbLDAPServer, cbContext, cbDBService})
            c->setEditable(true);
        sbRefreshDBService = new QToolButton;
        sbRefreshDBService->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        l->addWidget(new QLabel(L("LDAP server:/Сервер LDAP/")), 0, 0);
        l->addWidget(cbLDAPServer, 0, 1, 1, 2);
        l->addWidget(new QLabel(L("Context:/Контекст/")), 1, 0);
        l->addWidget(cbContext, 1, 1, 1, 2);
        l->addWidget(new QLabel(L("DB service:/DB Service/")), 2, 0);
        l->addWidget(cbDBService, 2, 1);
        l->addWidget(sbRefreshDBService, 2, 2);
    }
    pcConnectionType->AddPage(tsTNSNames, QStringLiteral("TNS"));
    pcConnectionType->AddPage(tsDirectConnect, QStringLiteral("Direct"));
    pcConnectionType->AddPage(tsLDAP, QStringLiteral("LDAP"));
    gl->addWidget(pcConnectionType);
    pl->addWidget(gbConnectionType, r++, 0, 1, 2);

    cbConnectAs = new QComboBox;
    cbConnectAs->addItems(ConnectAsModes());
    pl->addWidget(new QLabel(L("Connect as:/Соединение как:/")), r, 0);
    pl->addWidget(cbConnectAs, r++, 1);
    eOracleHome = new QLineEdit;
    eOracleHome->setReadOnly(true);
    pl->addWidget(new QLabel(L("Oracle home:/Oracle Home:/")), r, 0);
    pl->addWidget(eOracleHome, r++, 1);
    cbDBType = new QComboBox;
    cbDBType->setItemDelegate(new TDBTypeItemDelegate(
        [this](int i) { return i >= 0 && i < int(FModel.DBTypes().size()) ? FModel.DBTypes()[size_t(i)].Type.get() : nullptr; },
        cbDBType));
    pl->addWidget(new QLabel(L("DB type:/Тип БД:/")), r, 0);
    pl->addWidget(cbDBType, r++, 1);
    cbAutoLogin = new QCheckBox(L("Auto connection/Автосоединение/"));
    cbAutoLogin->setToolTip(L("Automatically connect on next application start/Автоматически подключится при "
                              "следующем запуске приложения/"));
    bConnectionOptions = new QPushButton(L("O&ptions/Настройки/"));
    bConnectionOptions->setToolTip(L("Connection Options/Настройки соединения/"));
    auto* opts = row({bConnectionOptions, cbAutoLogin});
    static_cast<QHBoxLayout*>(opts->layout())->insertStretch(1);
    pl->addWidget(opts, r++, 0, 1, 2);
    pl->setRowStretch(r, 1);
    split->addWidget(gbLogon, 2);

    btn_Connect = new QPushButton(QStringLiteral("Connect"));
    btn_Connect->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Connect);
    buttons->addWidget(Button2);
    main->addLayout(buttons);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    sbConnection = new QLabel;
    sbConnection->setAlignment(Qt::AlignCenter);
    status->addWidget(sbConnection, 1);
    main->addWidget(status);
}

void TConnectForm::wire()
{
    connect(eLogonUsername, &QLineEdit::textEdited, this, [this](const QString& t) {
        FModel.SetUserName(t);
        updateActions();
    });
    connect(eLogonPassword, &QLineEdit::textEdited, this, [this](const QString& t) { FModel.Panel().Password = t; });
    eLogonPassword->OnCheckboxClick = [this](TKvrCustomPasswordEdit* e) { FModel.Panel().SavePassword = e->Checked(); };
    for (QRadioButton* b : {rbTNS, rbDirect, rbLDAP})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (FSyncing)
                return;
            FModel.SetConnectionType(rbDirect->isChecked() ? 1 : rbLDAP->isChecked() ? 2 : 0);
            Refresh();
        });
    connect(cbLogonDatabase, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (FSyncing)
            return;
        FModel.SetAlias(t);
        updateActions();
    });
    auto edit = [this](QLineEdit* e, QString TLogonPanel::*field) {
        connect(e, &QLineEdit::textEdited, this, [this, field](const QString& t) {
            FModel.Panel().*field = t;
            updateActions();
        });
    };
    edit(EHostName, &TLogonPanel::HostName);
    edit(ePort, &TLogonPanel::Port);
    edit(eServiceName, &TLogonPanel::ServiceName);
    connect(rbSID, &QRadioButton::toggled, this, [this](bool on) {
        if (!FSyncing)
            FModel.Panel().UseSID = on;
    });
    auto combo = [this](QComboBox* c, QString TLogonPanel::*field) {
        connect(c, &QComboBox::currentTextChanged, this, [this, field](const QString& t) {
            if (FSyncing)
                return;
            FModel.Panel().*field = t;
            updateActions();
        });
    };
    combo(cbLDAPServer, &TLogonPanel::LDAPServer);
    combo(cbContext, &TLogonPanel::Context);
    combo(cbDBService, &TLogonPanel::DBService);
    connect(cbLDAPServer, &QComboBox::activated, this, [this](int) {
        TWaitCursor wait;
        FModel.LDAPServerSelected(cbLDAPServer->currentText());
    });
    connect(sbRefreshDBService, &QToolButton::clicked, this, [this] {
        TWaitCursor wait;
        FModel.RefreshDBServices();
    });
    connect(cbConnectAs, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FSyncing)
            FModel.Panel().ConnectAs = std::max(0, i);
    });
    connect(cbDBType, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FSyncing)
            FModel.SetDBType(i);
    });
    connect(cbAutoLogin, &QCheckBox::clicked, this, [this](bool on) {
        FModel.AutoLoginClicked(on);
        Refresh();
    });
    connect(bConnectionOptions, &QPushButton::clicked, this, [this] {
        try {
            FModel.OptionsClick();
        } catch (const rtl::Exception& e) {
            AppMessageBox(e.message(), mtError, mbOKOnly);
        }
    });
    connect(btn_Connect, &QPushButton::clicked, this, [this] { ConnectClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    connect(eltLastConnections, &QTreeWidget::itemSelectionChanged, this, [this] { listSelectionChanged(); });
    connect(eltLastConnections, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int column) {
        FModel.ListClicked(column);
    });
    connect(eltLastConnections, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
        if (FModel.Focused() >= 0)
            ConnectClick();
    });
    connect(Header, &QHeaderView::sectionClicked, this, [this](int section) { FModel.HeaderClicked(section); });
    connect(eltLastConnections, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        BuildRowMenu();
        pmLastConnections->popup(eltLastConnections->viewport()->mapToGlobal(p));
    });
    connect(Header, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        BuildHeaderMenu(Header->logicalIndexAt(p));
        pmHeaderELTree->popup(Header->mapToGlobal(p));
    });
}

void TConnectForm::BuildRowMenu()
{
    pmLastConnections->clear();
    QMenu* assign = pmLastConnections->addMenu(L("Assign DB Type/Присвоить тип БД/"));
    const QStringList names = FModel.AssignableDBTypes();
    for (int i = 0; i < names.size(); ++i)
        assign->addAction(names[i], this, [this, i] { FModel.AssignDBType(i); });
    pmLastConnections->addAction(L("Delete Selected Connections/Удалить выбранные соединения/"), this,
                                 [this] { FModel.DeleteSelectedRows(); });
}

void TConnectForm::BuildHeaderMenu(int section)
{
    FMenuSection = section;
    pmHeaderELTree->clear();
    QAction* title = pmHeaderELTree->addAction(L("Sort By/Сортировать по/"));
    title->setEnabled(false);
    pmHeaderELTree->addAction(L("Sort Ascending/Сортировка по возрастанию/"), this,
                              [this] { FModel.SortBy(FMenuSection, true); });
    pmHeaderELTree->addAction(L("Sort Descending/Сортирвка по убыванию/"), this,
                              [this] { FModel.SortBy(FMenuSection, false); });
    pmHeaderELTree->addAction(L("Reset Sorting/Сброс сортировки/"), this, [this] { FModel.ResetSorting(); });
}

bool TConnectForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == eltLastConnections && e->type() == QEvent::KeyPress) {
        // Type-ahead looks up the user-name section, whichever cell is current.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text().size() == 1 && TConnectFormModel::OpensLookup(k->text()[0])) {
            const QModelIndex cur = eltLastConnections->currentIndex();
            if (cur.isValid() && cur.column() != lsUser)
                eltLastConnections->selectionModel()->setCurrentIndex(cur.siblingAtColumn(lsUser),
                                                                      QItemSelectionModel::NoUpdate);
            else if (!cur.isValid() && eltLastConnections->topLevelItemCount() > 0)
                eltLastConnections->selectionModel()->setCurrentIndex(eltLastConnections->model()->index(0, lsUser),
                                                                      QItemSelectionModel::NoUpdate);
        }
    }
    if (o == eLogonUsername && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text().size() == 1 && k->text()[0].isPrint()) {
            const QChar key = FModel.UserNameKey(eLogonUsername->selectionStart() < 0 ? eLogonUsername->cursorPosition()
                                                                                      : eLogonUsername->selectionStart(),
                                                 int(eLogonUsername->selectedText().size()), k->text()[0]);
            if (key != k->text()[0]) {
                eLogonUsername->insert(QString(key));
                FModel.SetUserName(eLogonUsername->text());
                updateActions();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TConnectForm::ConnectClick()
{
    try {
        FModel.Connect();
    } catch (const rtl::Exception& e) {
        if (FModel.PasswordFocusWanted() && eLogonPassword->isEnabled())
            eLogonPassword->setFocus();
        AppMessageBox(e.message(), mtError, mbOKOnly);
    }
}

void TConnectForm::listSelectionChanged()
{
    if (FSyncing)
        return;
    QList<int> rows;
    for (QTreeWidgetItem* i : eltLastConnections->selectedItems())
        rows << eltLastConnections->indexOfTopLevelItem(i);
    QTreeWidgetItem* cur = eltLastConnections->currentItem();
    const int focused = cur ? eltLastConnections->indexOfTopLevelItem(cur) : -1;
    // The row selected last is the one the panel's mark follows.
    if (focused >= 0 && rows.contains(focused)) {
        rows.removeAll(focused);
        rows << focused;
    }
    FModel.SetSelection(rows, focused);
}

void TConnectForm::updateActions() { btn_Connect->setEnabled(FModel.UpdateActions()); }

void TConnectForm::refreshList()
{
    const bool was = FSyncing;
    FSyncing = true;
    QTreeWidget* t = eltLastConnections;
    const QList<TLastConnectionRow>& rows = FModel.Rows();
    while (t->topLevelItemCount() > rows.size())
        delete t->takeTopLevelItem(t->topLevelItemCount() - 1);
    while (t->topLevelItemCount() < rows.size())
        t->addTopLevelItem(new QTreeWidgetItem);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* it = t->topLevelItem(i);
        for (int s = 0; s < lsCount; ++s)
            it->setText(s, FModel.CellText(i, s));
        it->setSizeHint(0, QSize(-1, 18));
    }
    t->clearSelection();
    for (int i : FModel.Selected())
        if (QTreeWidgetItem* it = t->topLevelItem(i))
            it->setSelected(true);
    if (QTreeWidgetItem* f = t->topLevelItem(FModel.Focused()))
        t->setCurrentItem(f, 0, QItemSelectionModel::NoUpdate);
    t->viewport()->update();
    Header->viewport()->update();
    FSyncing = was;
}

void TConnectForm::applyHeaderFromModel()
{
    std::vector<int> bySlot(lsCount);
    for (int s = 0; s < lsCount; ++s)
        bySlot[size_t(std::clamp(FModel.SectionPos[s], 0, lsCount - 1))] = s;
    for (int v = 0; v < lsCount; ++v)
        Header->moveSection(Header->visualIndex(bySlot[size_t(v)]), v);
    for (int s = 0; s < lsCount; ++s)
        Header->resizeSection(s, FModel.SectionWidth[s]);
}

void TConnectForm::syncHeaderToModel()
{
    for (int s = 0; s < lsCount; ++s) {
        FModel.SectionWidth[s] = Header->sectionSize(s);
        FModel.SectionPos[s] = Header->visualIndex(s);
    }
}

void TConnectForm::Refresh()
{
    if (FSyncing)
        return;
    FSyncing = true;
    const TLogonPanel& p = FModel.Panel();
    auto setText = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    auto setCombo = [](QComboBox* c, const QStringList& items, const QString& text) {
        QStringList now;
        for (int i = 0; i < c->count(); ++i)
            now << c->itemText(i);
        if (now != items) {
            c->clear();
            c->addItems(items);
        }
        if (c->currentText() != text) {
            const int at = c->findText(text);
            if (at >= 0)
                c->setCurrentIndex(at);
            else
                c->setCurrentText(text);
        }
    };
    setText(eLogonUsername, p.UserName);
    setText(eLogonPassword, p.Password);
    eLogonPassword->setChecked(p.SavePassword);
    rbTNS->setChecked(p.ConnectionType == 0);
    rbDirect->setChecked(p.ConnectionType == 1);
    rbLDAP->setChecked(p.ConnectionType == 2);
    pcConnectionType->setCurrentIndex(p.ConnectionType);
    // The page control is as high as the shown page's controls, plus a margin.
    if (QWidget* page = pcConnectionType->currentWidget())
        pcConnectionType->setFixedHeight(page->sizeHint().height() + 10);
    setCombo(cbLogonDatabase, p.Aliases, p.Alias);
    setText(EHostName, p.HostName);
    setText(ePort, p.Port);
    rbSID->setChecked(p.UseSID);
    rbServiceName->setChecked(!p.UseSID);
    setText(eServiceName, p.ServiceName);
    setCombo(cbLDAPServer, p.LDAPServers, p.LDAPServer);
    setCombo(cbContext, p.Contexts, p.Context);
    setCombo(cbDBService, p.DBServices, p.DBService);
    cbConnectAs->setCurrentIndex(p.ConnectAs);
    setText(eOracleHome, p.OracleHome);
    eOracleHome->setToolTip(p.OracleHome);
    eOracleHome->setEnabled(p.OracleHomeEnabled);
    FillDBTypeBox(cbDBType, FModel.DBTypes());
    cbDBType->setCurrentIndex(p.DBType);
    ShowDBTypeColours(cbDBType, FModel.SelectedDBType());
    cbAutoLogin->setChecked(p.AutoLogin);
    sbConnection->setText(p.Status);
    sbConnection->repaint();
    FSyncing = false;
    refreshList();
    updateActions();
}

int ShowConnectForm(TDM& dm, QWidget* parent)
{
    TConnectForm form(dm, parent ? parent : QApplication::activeWindow());
    return form.exec();
}

} // namespace tw::ui
