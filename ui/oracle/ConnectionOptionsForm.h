#pragma once
// The connection options dialog over TFConnectionOptionsModel.
#include "ui/oracle/model/ConnectionOptionsModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace tw {
class TDM;
}

namespace tw::ui {

class TGPageControl;

class TFConnectionOptions : public QDialog {
public:
    TFConnectionOptions(TDM& dm, const QString& primaryHome, const QString& primaryLibrary, QWidget* parent = nullptr);
    ~TFConnectionOptions() override; // FormDestroy

    TFConnectionOptionsModel& Model() { return FModel; }
    void Refresh();

    QComboBox *cbOracleHomeName, *cbOCIDLL;
    QLineEdit *eOracleHomeDir, *eSqlNet, *eTNSNames, *eLDAP;
    QToolButton *bRestoreHome, *bViewSqlNet, *bViewTNSNames, *bViewLDAP;
    TGPageControl* pcOraFileType;
    QListWidget *lbAlias, *lbLDAPServers;
    QCheckBox* cbBuildAliases;
    QPushButton *bAliasRefresh, *bLDAPRefresh;
    QCheckBox* cbSaveLastConnections;
    QSpinBox *seLastConnectionCnt, *seLogonRetries;
    QComboBox* cbDBType;
    QToolButton *sbDBTypeNew, *sbDBTypeEdit, *sbDBTypeDelete, *sbDBTypeBG_Color;
    QCheckBox *cbDBTypeConfirmDML, *cbDBTypeConfirmDDL;
    QRadioButton *rbDBTypeColorText, *rbDBTypeColorBG;
    QPushButton *bOK, *bClose;

protected:
    void done(int r) override;

private:
    void buildControls();
    void wire();
    // Runs a handler; its error is shown as the framework shows it.
    void guarded(const std::function<void()>& f);

    TFConnectionOptionsModel FModel;
    bool FSyncing = false;
    bool FClosing = false;
};

// The text viewer the three view buttons open (true: a change was saved); unset: nothing opens.
std::function<bool(const QString& path)>& ViewTextDialogPresenter();

// The desktop's presenter of the options dialog.
bool ShowConnectionOptionsDialog(TDM& dm, const QString& primaryHome, const QString& primaryLibrary);

} // namespace tw::ui
