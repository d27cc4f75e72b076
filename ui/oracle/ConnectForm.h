#pragma once
// The Oracle logon dialog: the list of last connections on the left, the
// logon panel on the right. Its state and rules are TConnectFormModel's.
#include "ui/oracle/model/ConnectFormModel.h"

#include <QDialog>
#include <QStyledItemDelegate>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace tw {
class TDM;
}

namespace tw::ui {

class TGPageControl;
class TKvrCustomPasswordEdit;
class TSortHeaderView;

QColor ColorOfTColor(TColor c);
// One item of a DB type box in its type's colours (selected: the type's
// background colour as text over the selection).
void DrawDBTypeList(QPainter& painter, const QRect& rect, const TDBType* type, const QString& text, bool selected,
                    const QPalette& palette);

// A closed DB type box shows its current type in the type's colours.
void ShowDBTypeColours(QComboBox* box, const TDBType* type);
// The box lists the types' texts; refilled only when they changed, so that
// a refresh keeps the open list and its selection.
void FillDBTypeBox(QComboBox* box, const std::vector<TDBTypeItem>& types);

// The items of a DB type box, drawn through DrawDBTypeList.
class TDBTypeItemDelegate : public QStyledItemDelegate {
public:
    using Lookup = std::function<const TDBType*(int row)>;
    TDBTypeItemDelegate(Lookup lookup, QObject* parent) : QStyledItemDelegate(parent), FLookup(std::move(lookup)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Lookup FLookup;
};

class TConnectForm : public QDialog {
public:
    explicit TConnectForm(TDM& dm, QWidget* parent = nullptr);
    ~TConnectForm() override;

    TConnectFormModel& Model() { return FModel; }
    // Model to controls.
    void Refresh();
    // btn_ConnectClick with the error shown as the framework shows it.
    void ConnectClick();

    QGroupBox* gbLogon;
    QLineEdit* eLogonUsername;
    TKvrCustomPasswordEdit* eLogonPassword;
    QRadioButton *rbTNS, *rbDirect, *rbLDAP;
    TGPageControl* pcConnectionType;
    QComboBox* cbLogonDatabase;
    QLineEdit *EHostName, *ePort, *eServiceName;
    QRadioButton *rbServiceName, *rbSID;
    QComboBox *cbLDAPServer, *cbContext, *cbDBService;
    QToolButton* sbRefreshDBService;
    QComboBox* cbConnectAs;
    QLineEdit* eOracleHome;
    QComboBox* cbDBType;
    QCheckBox* cbAutoLogin;
    QPushButton *bConnectionOptions, *btn_Connect, *Button2;
    QGroupBox* gbLastConnections;
    QTreeWidget* eltLastConnections;
    TSortHeaderView* Header;
    QMenu *pmLastConnections, *pmHeaderELTree;
    QLabel* sbConnection;

    // The menus as they are at the point (tests call these).
    void BuildRowMenu();
    void BuildHeaderMenu(int section);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void buildControls();
    void wire();
    void refreshList();
    void syncHeaderToModel();
    void applyHeaderFromModel();
    void updateActions();
    void listSelectionChanged();

    TConnectFormModel FModel;
    bool FSyncing = false;
    bool FSaved = false;
    int FMenuSection = -1;
};

// Opens the dialog modally; the result is QDialog's.
int ShowConnectForm(TDM& dm, QWidget* parent = nullptr);

} // namespace tw::ui
