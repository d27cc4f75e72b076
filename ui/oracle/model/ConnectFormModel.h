#pragma once
// The logon dialog without widgets: the logon panel, the logon with its
// failed-attempt count, the list of last connections (selection, sorting,
// automatic-logon marks, DB types, deletion), the LDAP lists and the
// dialog's settings in Workspace.ini. The window (ui/oracle/ConnectForm)
// shows this state and forwards the user's actions.
#include "app/DBTypes.h"
#include "oracle/SavedConnections.h"
#include "ui/text/ListSort.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TDM;
class TQkIniFile;
class EOracleError;

// The logon options, shared by every logon dialog and the connection options.
struct TLogonOptions {
    bool BuildAliases = true;
    bool SaveLastConnections = true;
    int LastConnectionCnt = 20;
    quint8 LogonRetries = 3;
};
TLogonOptions& LogonOptions();
// Failed logons with a wrong password since the count was last reset.
quint8& FailedLogonCount();

inline const QString kDBConnectKey = QStringLiteral("\\Software\\Tarnwell\\DB Connect");
inline const QString kDBConnectListKey = QStringLiteral("\\Software\\Tarnwell\\DB Connect\\Connection List");
inline const QString kDBConnectColumnsKey = QStringLiteral("\\Software\\Tarnwell\\DB Connect\\Connection List\\Columns");

// Sections of the list, by index: 0 user, 1 database, 2 time, 3 connect as,
// 4 DB type, 5 Oracle home, 6 automatic logon.
enum LastConnectionSection : int { lsUser, lsDatabase, lsTime, lsConnectAs, lsDBType, lsOracleHome, lsAuto, lsCount };
// "LC_UserCol" ... by section.
QString SectionKeyPrefix(int section);

// One DB type of the type box: the section name and the type.
struct TDBTypeItem {
    QString Text;
    std::unique_ptr<TDBType> Type;
};
// The DB types of Tw_DBTypes.sdf, one per section in file order (none without the file).
std::vector<TDBTypeItem> ReadDBTypeItems();

// The panel's controls as values.
struct TLogonPanel {
    QString UserName;
    QString Password; // clear text, as typed
    bool SavePassword = false;
    int ConnectionType = 0; // 0 TNS, 1 Direct, 2 LDAP (the radio buttons)
    QString Alias;
    QStringList Aliases;
    QString HostName, Port;
    bool UseSID = false; // rbSID; false: service name
    QString ServiceName;
    QString LDAPServer, Context, DBService;
    QStringList LDAPServers, Contexts, DBServices;
    int ConnectAs = 0; // index into ConnectAsModes()
    int DBType = -1;   // index into the type box
    bool AutoLogin = false;
    QString OracleHome, OCIDLL;
    bool OracleHomeEnabled = true;
    QString Status;
};

const QStringList& ConnectAsModes();

class TConnectFormModel {
public:
    // The panel's connection as the list compares it.
    struct TConnectionInfo {
        bool Inited = false;
        QString UserName, Password, Database, ConnectAs, DBType, AutoLogin;
        bool SavePassword = false;
        QString ConnectionType, TNSDBName, HostName, Port, SID, ServiceName, LDAPServer, Context, DBService;
        void Init() { *this = TConnectionInfo(); Inited = true; }
        void LoadFromLogonPanel(const TConnectFormModel& AForm);
        bool SameConnection(const TLastConnectionRow* ATreeItem) const;
    };
    enum class TResult { None, Ok, Cancel };

    explicit TConnectFormModel(TDM& dm);
    ~TConnectFormModel();
    TConnectFormModel(const TConnectFormModel&) = delete;
    TConnectFormModel& operator=(const TConnectFormModel&) = delete;

    // The work area the dialog centres in; the design size.
    QRect WorkArea{0, 0, 1920, 1040};
    QRect Bounds{0, 0, 789, 499};
    // The options dialog: true when it was confirmed or applied. Unset: not shown.
    std::function<bool(const QString& primaryHome, const QString& primaryLibrary)> ShowConnectionOptions;
    // The window repaints and re-reads the state.
    std::function<void()> Changed;
    // The window closes with the result.
    std::function<void(TResult)> Close;
    // Creation step 12: the window sizes the columns to their content (into SectionWidth).
    std::function<void()> SizeColumns;

    // Creation steps 1-14 (the window calls it once its controls exist).
    void Create();
    // SaveDialogSettings; the destructor runs it when the window did not.
    void Destroy();

    TDM& DataModule() { return m_dm; }
    TLogonPanel& Panel() { return m_panel; }
    const TLogonPanel& Panel() const { return m_panel; }
    TResult Result() const { return m_result; }
    QString LDAPDefaultAdminContext() const { return FLDAPDefaultAdminContext; }

    // ---- panel ----
    QString GetConnectionType() const;
    QString GetSID() const;
    QString GetDatabase(bool AShorDirectConnect) const;
    bool UpdateActions() const; // Connect enabled
    void ResetLogonPanel();
    void SetUserName(const QString& v);   // eLogonUsernameChange
    void SetAlias(const QString& v);      // cbLogonDatabaseChange
    void SetDBType(int index);            // cbDBType change
    void SetConnectionType(int type);     // rbTNSClick
    // The key typed into the user-name box, with the box's selection.
    QChar UserNameKey(int selStart, int selLength, QChar key) const;
    // The user focuses the password box first when a name is there.
    bool FocusPasswordFirst() const { return !m_panel.UserName.trimmed().isEmpty(); }

    // ---- DB types ----
    std::vector<TDBTypeItem>& DBTypes() { return m_types; }
    const std::vector<TDBTypeItem>& DBTypes() const { return m_types; }
    void LoadDBTypes();
    void FreeDBTypes();
    TDBType* FindDBType(const QString& name) const;
    TDBType* SelectedDBType() const;

    // ---- logon ----
    // btn_ConnectClick: true when the dialog closed; errors to show reach the caller.
    bool Connect();
    // Counts a failed logon: raises EOracleError, or shows the last text and closes.
    void DecreaseLogonRetries(const EOracleError& E, bool AShowLeftAttempts);
    // True when the data module asked for the password to be focused.
    bool PasswordFocusWanted() const { return m_passwordFocus; }

    // ---- options, LDAP ----
    void OptionsClick();
    void LoadLDAPServers();
    void LDAPServerSelected(const QString& server);
    void RefreshDBServices();

    // ---- list of last connections ----
    TLastConnectionList& List() { return m_list; }
    const QList<TLastConnectionRow>& Rows() const { return m_list.Rows(); }
    int Focused() const { return m_focused; }
    const QList<int>& Selected() const { return m_selected; } // in the order selected
    bool IsSelected(int row) const { return m_selected.contains(row); }
    // The user selects one row (others deselected) or extends the selection.
    void SelectRow(int row, bool extend = false);
    void DeselectAll();
    // The list's selection as the window has it; the panel follows the focused row.
    void SetSelection(const QList<int>& rows, int focused);
    void InsertCurrentConnection(const TConnectionInfo& info, rtl::TDateTime when);
    void LoadPanelFromRow(int row);
    void DeleteSelectedRows(); // with the panel refill and the write of miLastConnectionRemoveClick
    void ToggleRowAutoLogin(int row);
    void AutoLoginClicked(bool checked); // cbAutoLoginClick
    // A click in the list: the section hit and the focused row.
    void ListClicked(int section);
    void ListDoubleClicked();
    QStringList AssignableDBTypes() const;
    void AssignDBType(int typeIndex);
    void SelectConnectionRow(const QString& user, const QString& database, const QString& connectAs);

    // ---- sorting ----
    ui::TSortList& SortList() { return FConnectionsSortList; }
    const ui::TSortList& SortList() const { return FConnectionsSortList; }
    void SortRows(bool ATimeOrder);
    void HeaderClicked(int section);
    void SortBy(int section, bool ascending); // miSortAscending / miSortDescending
    void ResetSorting();
    static ui::TSortRow SortRowOf(const TLastConnectionRow& r);

    // ---- type-ahead ----
    bool InLookup() const { return FInLookup; }
    void SetInLookup(bool v) { FInLookup = v; }
    static bool OpensLookup(QChar c);
    // The first row at or after `from` whose user name starts with the text (ignoring case); -1 none.
    int LookupRow(const QString& text) const;

    // ---- columns: width and visual position of each section ----
    int SectionWidth[lsCount] = {120, 110, 130, 80, 90, 110, 40};
    int SectionPos[lsCount] = {1, 2, 3, 4, 5, 6, 0};
    // Moves a section to a visual position, the others keeping their order.
    void MoveSection(int section, int pos);
    // The text a cell shows (time formatted, the Auto cell empty).
    QString CellText(int row, int section) const;
    bool GreyedHome(int row) const;

    // ---- settings ----
    static QString SettingsFileName();
    void LoadDialogSettings();
    void SaveDialogSettings();

    // The open dialog, which the options dialog updates.
    static TConnectFormModel* Current();

    void notify() const
    {
        if (Changed)
            Changed();
    }

private:
    void setComboValue(QString& text, const QStringList& items, const QString& value);
    void fillAliases(bool ignoreErrors);
    void switchClientWhenDifferent();
    void focusRow(int row);
    void sortWith(const ui::TSortList& order);

    TDM& m_dm;
    TLogonPanel m_panel;
    std::vector<TDBTypeItem> m_types;
    TLastConnectionList m_list;
    QList<int> m_selected;
    int m_focused = -1;
    ui::TSortList FConnectionsSortList;
    bool FInLookup = false;
    int FLockAutoLoginCount = 0;
    QString FLDAPDefaultAdminContext;
    TResult m_result = TResult::None;
    bool m_passwordFocus = false;
    bool m_created = false;
    bool m_destroyed = false;
};

} // namespace tw
