#include "ui/oracle/ConnectionOptionsForm.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "platform/rtl/Exception.h"
#include "ui/controls/GPageControl.h"
#include "ui/oracle/ConnectForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

QString L(const char* text) { return PickLangText(QString::fromUtf8(text)); }

QToolButton* tool(QStyle::StandardPixmap icon, const QString& hint)
{
    auto* b = new QToolButton;
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setToolTip(hint);
    return b;
}

QPushButton* link(const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    b->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-decoration: underline; border: none; }"));
    return b;
}

QLineEdit* readOnly()
{
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    return e;
}

void setItems(QComboBox* c, const QStringList& items, const QString& current)
{
    QStringList now;
    for (int i = 0; i < c->count(); ++i)
        now << c->itemText(i);
    if (now != items) {
        c->clear();
        c->addItems(items);
    }
    const int at = c->findText(current);
    c->setCurrentIndex(at);
}

void setList(QListWidget* l, const QStringList& items)
{
    QStringList now;
    for (int i = 0; i < l->count(); ++i)
        now << l->item(i)->text();
    if (now != items) {
        l->clear();
        l->addItems(items);
    }
}

} // namespace

TFConnectionOptions::TFConnectionOptions(TDM& dm, const QString& primaryHome, const QString& primaryLibrary,
                                         QWidget* parent)
    : QDialog(parent), FModel(dm)
{
    setObjectName(QStringLiteral("FConnectionOptions"));
    buildControls();
    wire();
    FModel.InputQuery = [this](const QString& caption, const QString& prompt, QString& value) {
        bool ok = false;
        const QString v = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = v;
        return ok;
    };
    FModel.ChooseColor = [this](TColor& c) {
        const QColor chosen = QColorDialog::getColor(ColorOfTColor(c), this);
        if (!chosen.isValid())
            return false;
        c = RGBColor(chosen.red(), chosen.green(), chosen.blue());
        return true;
    };
    FModel.ShowViewTextDialog = [](const QString& path) {
        return ViewTextDialogPresenter() && ViewTextDialogPresenter()(path);
    };
    FModel.Changed = [this] { Refresh(); };
    FModel.Create(primaryHome, primaryLibrary);
    Refresh();
}

TFConnectionOptions::~TFConnectionOptions()
{
    FModel.Changed = {};
    FModel.Destroy();
}

void TFConnectionOptions::buildControls()
{
    auto* main = new QVBoxLayout(this);

    auto* gbOCI = new QGroupBox(L("Oracle Call Interface Options/Настройки OCI/"));
    auto* ol = new QGridLayout(gbOCI);
    cbOracleHomeName = new QComboBox;
    bRestoreHome = tool(QStyle::SP_DirHomeIcon, L("Select a primary home/Выбрать primary home/"));
    cbOCIDLL = new QComboBox;
    eOracleHomeDir = readOnly();
    eSqlNet = readOnly();
    bViewSqlNet = tool(QStyle::SP_FileDialogContentsView, L("View sqlnet.ora/Просмотреть sqlnet.ora/"));
    int r = 0;
    ol->addWidget(new QLabel(L("Oracle Homes/Oracle Homes/")), r, 0);
    ol->addWidget(cbOracleHomeName, r, 1);
    ol->addWidget(bRestoreHome, r++, 2);
    ol->addWidget(new QLabel(L("OCI Dynamic libraries/Динамические библиотеки OCI/")), r, 0);
    ol->addWidget(cbOCIDLL, r++, 1, 1, 2);
    ol->addWidget(new QLabel(L("Oracle Home folder/Папка Oracle Home/")), r, 0);
    ol->addWidget(eOracleHomeDir, r++, 1, 1, 2);
    ol->addWidget(new QLabel(L("SQLNet file/Файл SQLNet")), r, 0);
    ol->addWidget(eSqlNet, r, 1);
    ol->addWidget(bViewSqlNet, r++, 2);

    pcOraFileType = new TGPageControl;
    auto* tsTNSNames = new QWidget;
    {
        auto* l = new QGridLayout(tsTNSNames);
        eTNSNames = readOnly();
        bViewTNSNames = tool(QStyle::SP_FileDialogContentsView, L("View tnsnames.ora/Просмотреть tnsnames.ora/"));
        lbAlias = new QListWidget;
        cbBuildAliases = new QCheckBox(L("Build SQL*Net service names/Заполнять список сервисных имен SQL Net/"));
        bAliasRefresh = link(L("(Refresh)/(Обновить)/"),
                             L("Refresh SQL*Net service name list/Обновить список сервисных имен SQL Net/"));
        l->addWidget(eTNSNames, 0, 0, 1, 2);
        l->addWidget(bViewTNSNames, 0, 2);
        l->addWidget(new QLabel(L("SQL*Net service names/Сервисные имена SQL Net/")), 1, 0);
        l->addWidget(bAliasRefresh, 1, 1, Qt::AlignRight);
        l->addWidget(lbAlias, 2, 0, 1, 3);
        l->addWidget(cbBuildAliases, 3, 0, 1, 3);
    }
    auto* tsLDAP = new QWidget;
    {
        auto* l = new QGridLayout(tsLDAP);
        eLDAP = readOnly();
        bViewLDAP = tool(QStyle::SP_FileDialogContentsView, L("View ldap.ora/Просмотреть ldap.ora/"));
        lbLDAPServers = new QListWidget;
        bLDAPRefresh = link(L("(Refresh)/(Обновить)/"), L("Refresh LDAP server list/Обновить список LDAP серверов/"));
        l->addWidget(eLDAP, 0, 0, 1, 2);
        l->addWidget(bViewLDAP, 0, 2);
        l->addWidget(new QLabel(L("LDAP server list/Список LDAP серверов/")), 1, 0);
        l->addWidget(bLDAPRefresh, 1, 1, Qt::AlignRight);
        l->addWidget(lbLDAPServers, 2, 0, 1, 3);
    }
    pcOraFileType->AddPage(tsTNSNames, L("TNS/TNS/"));
    pcOraFileType->AddPage(tsLDAP, L("LDAP/LDAP/"));
    pcOraFileType->setCurrentIndex(0);
    ol->addWidget(pcOraFileType, r++, 0, 1, 3);
    main->addWidget(gbOCI, 1);

    auto* gbConnection = new QGroupBox(L("Connection Options/Настройки соединения/"));
    auto* cl = new QHBoxLayout(gbConnection);
    cbSaveLastConnections = new QCheckBox(L("Save last/Сохранять последние/"));
    seLastConnectionCnt = new QSpinBox;
    seLastConnectionCnt->setRange(0, 1000);
    seLogonRetries = new QSpinBox;
    seLogonRetries->setRange(1, 255);
    cl->addWidget(cbSaveLastConnections);
    cl->addWidget(seLastConnectionCnt);
    cl->addWidget(new QLabel(L("connections/соединения/")));
    cl->addStretch(1);
    cl->addWidget(new QLabel(L("Logon retries:/Число попыток подключения:/")));
    cl->addWidget(seLogonRetries);
    main->addWidget(gbConnection);

    auto* gbDBType = new QGroupBox(L("DB Type/Тип БД/"));
    auto* dl = new QGridLayout(gbDBType);
    cbDBType = new QComboBox;
    cbDBType->setItemDelegate(new TDBTypeItemDelegate(
        [this](int i) {
            return i >= 0 && i < int(FModel.Types().size()) ? FModel.Types()[size_t(i)].Type.get() : nullptr;
        },
        cbDBType));
    sbDBTypeNew = tool(QStyle::SP_FileIcon, L("Add new DB type/Добавить новый тип БД/"));
    sbDBTypeEdit = tool(QStyle::SP_FileDialogDetailedView, L("Rename selected DB type/Переименовать выбранный тип БД/"));
    sbDBTypeDelete = tool(QStyle::SP_TrashIcon, L("Delete selected DB type/Удалить выбранный тип БД/"));
    dl->addWidget(new QLabel(L("Name:/Наименование:/")), 0, 0);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbDBType, 1);
    typeRow->addWidget(sbDBTypeNew);
    typeRow->addWidget(sbDBTypeEdit);
    typeRow->addWidget(sbDBTypeDelete);
    dl->addLayout(typeRow, 0, 1, 1, 4);
    auto* confirm = new QGroupBox(
        L("Confirm execution required for the following statements:/Подтверждение выполнения след-х команд:/"));
    auto* fl = new QVBoxLayout(confirm);
    cbDBTypeConfirmDML = new QCheckBox(L("DML (insert, update, delete, pl\\sql block)/DML (insert, update, delete, pl\\sql block)/"));
    cbDBTypeConfirmDDL = new QCheckBox(PickLangText(QStringLiteral(
        "Confirm script execution in the database\tПодтверждать выполнение скрипта в БД\t")));
    fl->addWidget(cbDBTypeConfirmDML);
    fl->addWidget(cbDBTypeConfirmDDL);
    dl->addWidget(confirm, 1, 0, 1, 2);
    auto* colours = new QGroupBox(L("Adjust Color for:/Выбрать цвет для/"));
    auto* kl = new QHBoxLayout(colours);
    rbDBTypeColorText = new QRadioButton(L("Text/Текст/"));
    rbDBTypeColorBG = new QRadioButton(L("Background/Фон/"));
    rbDBTypeColorBG->setChecked(true);
    sbDBTypeBG_Color = tool(QStyle::SP_DesktopIcon, L("Adjust color/Настроить цвет/"));
    kl->addWidget(rbDBTypeColorText);
    kl->addWidget(rbDBTypeColorBG);
    kl->addWidget(sbDBTypeBG_Color);
    dl->addWidget(colours, 1, 2, 1, 3);
    main->addWidget(gbDBType);

    bOK = new QPushButton(L("&OK/OK/"));
    bOK->setDefault(true);
    bClose = new QPushButton(L("&Close/Закрыть/"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bClose);
    main->addLayout(buttons);
    resize(560, 640);
}

void TFConnectionOptions::guarded(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rtl::Exception& e) {
        AppMessageBox(e.message(), mtError, mbOKOnly);
    } catch (const std::exception& e) {
        AppMessageBox(QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
    Refresh();
}

void TFConnectionOptions::wire()
{
    connect(cbOracleHomeName, &QComboBox::activated, this, [this](int) {
        guarded([this] { FModel.HomeChosen(cbOracleHomeName->currentText()); });
    });
    connect(cbOCIDLL, &QComboBox::activated, this, [this](int) {
        guarded([this] { FModel.LibraryChosen(cbOCIDLL->currentText()); });
    });
    connect(bRestoreHome, &QToolButton::clicked, this, [this] { guarded([this] { FModel.RestoreHomeName(); }); });
    connect(bViewSqlNet, &QToolButton::clicked, this, [this] { guarded([this] { FModel.ViewSqlNet(); }); });
    connect(bViewTNSNames, &QToolButton::clicked, this, [this] { guarded([this] { FModel.ViewTNSNames(); }); });
    connect(bViewLDAP, &QToolButton::clicked, this, [this] { guarded([this] { FModel.ViewLDAP(); }); });
    connect(bAliasRefresh, &QPushButton::clicked, this, [this] { guarded([this] { FModel.RefreshServiceNames(); }); });
    connect(bLDAPRefresh, &QPushButton::clicked, this, [this] { guarded([this] { FModel.RefreshLDAPServers(); }); });
    auto flag = [this](QCheckBox* c, bool TFConnectionOptionsModel::*field) {
        connect(c, &QCheckBox::clicked, this, [this, c, field] {
            FModel.*field = c->isChecked();
            FModel.OptionClicked();
            Refresh();
        });
    };
    flag(cbBuildAliases, &TFConnectionOptionsModel::BuildAliases);
    flag(cbSaveLastConnections, &TFConnectionOptionsModel::SaveLastConnections);
    auto spin = [this](QSpinBox* s, int TFConnectionOptionsModel::*field) {
        connect(s, &QSpinBox::valueChanged, this, [this, field](int v) {
            if (FSyncing)
                return;
            FModel.*field = v;
            FModel.OptionClicked();
            Refresh();
        });
    };
    spin(seLastConnectionCnt, &TFConnectionOptionsModel::LastConnectionCnt);
    spin(seLogonRetries, &TFConnectionOptionsModel::LogonRetries);
    connect(cbDBType, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!FSyncing)
            FModel.SelectType(i);
    });
    connect(cbDBTypeConfirmDML, &QCheckBox::clicked, this, [this](bool v) { FModel.SetConfirmDML(v); });
    connect(cbDBTypeConfirmDDL, &QCheckBox::clicked, this, [this](bool v) { FModel.SetConfirmDDL(v); });
    connect(rbDBTypeColorText, &QRadioButton::toggled, this, [this](bool v) { FModel.ColorForText = v; });
    connect(sbDBTypeBG_Color, &QToolButton::clicked, this, [this] { guarded([this] { FModel.ChooseTypeColor(); }); });
    connect(sbDBTypeNew, &QToolButton::clicked, this, [this] { guarded([this] { FModel.NewType(); }); });
    connect(sbDBTypeEdit, &QToolButton::clicked, this, [this] { guarded([this] { FModel.RenameType(); }); });
    connect(sbDBTypeDelete, &QToolButton::clicked, this, [this] { guarded([this] { FModel.DeleteType(); }); });
    connect(bOK, &QPushButton::clicked, this, [this] {
        guarded([this] { FModel.OK(); });
        done(QDialog::Accepted);
    });
    connect(bClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFConnectionOptions::done(int r)
{
    if (FClosing)
        return;
    bool close = true;
    guarded([&] { close = FModel.CloseQuery(); });
    if (!close)
        return;
    FClosing = true;
    QDialog::done(r);
}

void TFConnectionOptions::Refresh()
{
    if (FSyncing)
        return;
    FSyncing = true;
    const TFConnectionOptionsModel& m = FModel;
    setWindowTitle(FModel.Caption());
    setItems(cbOracleHomeName, m.HomeNames, m.HomeName);
    setItems(cbOCIDLL, m.OCIDLLs, m.OCIDLL);
    eOracleHomeDir->setText(m.OracleHomeDir);
    eSqlNet->setText(m.SqlNet);
    eTNSNames->setText(m.TNSNames);
    eLDAP->setText(m.LDAP);
    setList(lbAlias, m.Aliases);
    setList(lbLDAPServers, m.LDAPServers);
    cbBuildAliases->setChecked(m.BuildAliases);
    cbSaveLastConnections->setChecked(m.SaveLastConnections);
    seLastConnectionCnt->setValue(m.LastConnectionCnt);
    seLogonRetries->setValue(m.LogonRetries);
    FillDBTypeBox(cbDBType, m.Types());
    cbDBType->setCurrentIndex(m.TypeIndex);
    const TDBType* t = m.SelectedType();
    ShowDBTypeColours(cbDBType, t);
    cbDBTypeConfirmDML->setChecked(t && t->ConfirmDML());
    cbDBTypeConfirmDDL->setChecked(t && t->ConfirmDDL());
    rbDBTypeColorText->setChecked(m.ColorForText);
    rbDBTypeColorBG->setChecked(!m.ColorForText);
    // The action states.
    cbOracleHomeName->setEnabled(m.ClientBoxesEnabled());
    cbOCIDLL->setEnabled(m.ClientBoxesEnabled());
    bOK->setEnabled(m.OKEnabled());
    bRestoreHome->setEnabled(m.RestoreHomeEnabled());
    sbDBTypeDelete->setEnabled(m.DeleteTypeEnabled());
    seLastConnectionCnt->setEnabled(m.LastConnectionCntEnabled());
    bViewTNSNames->setEnabled(m.ViewTNSEnabled());
    bViewSqlNet->setEnabled(m.ViewSqlNetEnabled());
    bViewLDAP->setEnabled(m.ViewLDAPEnabled());
    FSyncing = false;
}

std::function<bool(const QString& path)>& ViewTextDialogPresenter()
{
    static std::function<bool(const QString&)> p;
    return p;
}

bool ShowConnectionOptionsDialog(TDM& dm, const QString& primaryHome, const QString& primaryLibrary)
{
    TFConnectionOptions dialog(dm, primaryHome, primaryLibrary, QApplication::activeWindow());
    const int r = dialog.exec();
    return r == QDialog::Accepted || dialog.Model().Applied;
}

} // namespace tw::ui
