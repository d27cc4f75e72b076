#pragma once
// The connection options dialog without widgets: the Oracle home and client
// library, the client's tnsnames.ora, sqlnet.ora and ldap.ora with their
// lists, the logon options and the DB types with Apply, the close question
// and the registry values written when the dialog goes.
#include "ui/oracle/model/ConnectFormModel.h"

#include <functional>
#include <optional>

namespace tw {

class TDM;

class TFConnectionOptionsModel {
public:
    explicit TFConnectionOptionsModel(TDM& dm);
    ~TFConnectionOptionsModel(); // FormDestroy, unless Destroy ran
    TFConnectionOptionsModel(const TFConnectionOptionsModel&) = delete;
    TFConnectionOptionsModel& operator=(const TFConnectionOptionsModel&) = delete;

    // The text viewer: true when the user saved a change. Unset: nothing is shown.
    std::function<bool(const QString& path)> ShowViewTextDialog;
    // The input box: true with the entered text. Unset: cancelled.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputQuery;
    // The colour dialog: true with the chosen colour. Unset: cancelled.
    std::function<bool(TColor& colour)> ChooseColor;
    std::function<void()> Changed;

    // FormCreate, then the client selection for the primary home and library.
    void Create(const QString& primaryHome, const QString& primaryLibrary);
    // FormDestroy: the six registry values.
    void Destroy();

    static QString NotFoundText();
    QString Caption();

    // ---- client ----
    QStringList HomeNames, OCIDLLs;
    QString HomeName, OCIDLL, OracleHomeDir;
    QString TNSNames, SqlNet, LDAP; // paths, or the not-found text
    QStringList Aliases, LDAPServers;
    void HomeChosen(const QString& home); // cbOracleHomeNameChange
    void LibraryChosen(const QString& library); // cbOCIDLLChange
    void RestoreHomeName();
    void ViewTNSNames();
    void ViewSqlNet();
    void ViewLDAP();
    void RefreshServiceNames();
    void RefreshLDAPServers();

    // ---- logon options (the controls) ----
    bool BuildAliases = true;
    bool SaveLastConnections = true;
    int LastConnectionCnt = 20;
    int LogonRetries = 3;
    void OptionClicked() { FlagsChanged = true; } // any of the four controls

    // ---- DB types ----
    std::vector<TDBTypeItem>& Types() { return m_types; }
    const std::vector<TDBTypeItem>& Types() const { return m_types; }
    int TypeIndex = -1;
    TDBType* SelectedType() const;
    void SelectType(int index);
    void SetConfirmDML(bool v);
    void SetConfirmDDL(bool v);
    bool ColorForText = false; // rbDBTypeColorText; else the background
    void ChooseTypeColor();
    void NewType();    // throws rtl::Exception for a name in use
    void RenameType();
    void DeleteType();

    // ---- Apply and closing ----
    void Apply(const QString& home, const QString& library);
    void OK(); // OKActionExecute
    // FormCloseQuery: false keeps the dialog open.
    bool CloseQuery();
    bool Modified() const { return HomeChanged || OCIDLLChanged || FlagsChanged; }

    // ---- action states ----
    bool ClientBoxesEnabled() const;
    bool OKEnabled() const { return Modified(); }
    bool RestoreHomeEnabled() const;
    bool DeleteTypeEnabled() const;
    bool LastConnectionCntEnabled() const { return SaveLastConnections; }
    bool ViewTNSEnabled() const { return viewable(TNSNames); }
    bool ViewSqlNetEnabled() const { return viewable(SqlNet); }
    bool ViewLDAPEnabled() const { return viewable(LDAP); }

    bool HomeChanged = false, OCIDLLChanged = false, FlagsChanged = false, Applied = false;
    QString PrimaryOracleHomeName, OldOracleHomeName, PrimaryOCIDLL, OldOCIDLL, DefaultOCIDLL;

private:
    static bool viewable(const QString& t) { return !t.isEmpty() && t != NotFoundText(); }
    void notify() const
    {
        if (Changed)
            Changed();
    }
    void loadClientSelection();
    void fillClientLists(const QString& home, const QString& library, bool reset);
    void switchHome(const QString& home);
    void applyTypeChange(const TDBType& type);

    TDM& m_dm;
    std::vector<TDBTypeItem> m_types;
    bool m_destroyed = false;
};

// Opens the dialog over the logon dialog's model (the window sets it; unset: headless, false).
using TShowConnectionOptions = std::function<bool(TDM& dm, const QString& primaryHome, const QString& primaryLibrary)>;
TShowConnectionOptions& ConnectionOptionsPresenter();
bool ShowConnectionOptions(TDM& dm, const QString& primaryHome, const QString& primaryLibrary);

} // namespace tw
