#pragma once
// Saved Oracle connections: the record, the 18-column row of the list of
// last connections, the registry entries under
// \Software\Tarnwell\DB Connect\Connection List\Data, the time text, the
// database text, the password encoding and the automatic logon at start-up.
//
// Stored passwords: the scrambled password as UTF-8, AES-encrypted under a
// key text that is a setting with a fixed default. Anyone with the program
// can read them back: the stored form keeps passwords out of plain sight only.
#include "app/OraConnection.h"
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace reg {
class Registry;
}

namespace tw {

class TDM;
class TProjectCustomSettings;

inline const QString kConnectionListKey = QStringLiteral("\\Software\\Tarnwell\\DB Connect\\Connection List\\Data");

// Column indexes of a row.
enum LastConnectionColumn : int {
    lcDatabase = 0,
    lcTime,
    lcConnectAs,
    lcDBType,
    lcOracleHome,
    lcAutoLogin,
    lcPassword,
    lcSavePassword,
    lcOCIDLL,
    lcConnectionType,
    lcTNSDBName,
    lcHostName,
    lcPort,
    lcSID,
    lcServiceName,
    lcLDAPServer,
    lcContext,
    lcDBService,
    lcColumnCount
};

// 0 Normal, 1 SYSDBA, 2 SYSOPER; anything else "".
QString ConnectAsModeToStr(int mode);

// One operation both ways: every code unit combined with a fixed mask.
QString ScramblePassword(const QString& text);
QString UnscramblePassword(const QString& text);

// 19 digits: yyyymmddhhnnss and five digits of milliseconds.
QString DateTimeToTimeText(rtl::TDateTime dt);
// Fields that are not whole numbers count as 0; an impossible date throws rtl::EConvertError.
rtl::TDateTime TimeTextToDateTime(const QString& text);

// The database text for a logon (full) or for display (short).
QString GetOraConnectionDatabase(const TOraConnection& c, bool AShort);
void ClearOraConnection(TOraConnection& c);
void FreeOraConnectionDBType(TOraConnection& c);
// Colours and confirmation flags from the DB types file; nothing for null.
void LoadDBTypeFromIni(TDBType* type);

// The key text of the stored passwords: setting "Connection Password Key" under
// \Software\Tarnwell\DB Connect, default "C03A81E25B9E".
inline const QString kDefaultConnectionPasswordKey = QStringLiteral("C03A81E25B9E");
QString ConnectionPasswordKey();
void SetConnectionPasswordKey(const QString& key); // empty: back to the default

// The stored text of a scrambled password ("" for ""), and back (throws TAESCryptException).
QString EncryptStoredPassword(const QString& scrambled);
QString DecryptStoredPassword(const QString& stored);

// The custom.ini switches this store reads; null: the program's own file.
void SetConnectionCustomSettings(const TProjectCustomSettings* settings);
QString ConnectionCustomOption(const QString& name, const QString& def);

// Reads the entry at the full key path; false (record cleared) when it is not
// a saved connection. `problems` gets the faults that were worked around.
bool ReadOraConnection(reg::Registry& r, const QString& keyPath, TOraConnection& c, QStringList* problems = nullptr);

// The options of the list (logon dialog).
struct LastConnectionOptions {
    bool SaveLastConnections = true;
    int LastConnectionCnt = 20;
};

struct TLastConnectionRow {
    QString UserName;
    QStringList Columns = QStringList(lcColumnCount, QString());
    QString column(int i) const { return Columns.value(i); }
};

// The list of last connections without widgets: the logon dialog and the job
// manager show and edit it.
class TLastConnectionList {
public:
    LastConnectionOptions Options;
    // The user's column order (set by the dialog); runs after every load.
    std::function<void(QList<TLastConnectionRow>&)> SortRows;

    QList<TLastConnectionRow>& Rows() { return m_rows; }
    const QList<TLastConnectionRow>& Rows() const { return m_rows; }
    int Count() const { return int(m_rows.size()); }

    // Index of the first row with that user, database text and mode (exact); -1 when none.
    int FindConnection(const QString& AUserName, const QString& ADatabase, const QString& AConnectAs) const;
    int AddLastConnection(const TOraConnection& c);

    // Fills the list from the registry. Entries that cannot be read are
    // skipped or read without password; each such fault is logged once.
    void LoadLastConnections();
    // Replaces the registry entries by the rows (only with SaveLastConnections).
    void WriteLastConnections(bool AKeepHomes);

    // After loading: the newest row (-1 when none) and the save-password check.
    int NewestRow() const { return m_newest; }
    bool SavePasswordChecked() const { return m_savePasswordChecked; }
    const QStringList& Problems() const { return m_problems; }

private:
    QList<TLastConnectionRow> m_rows;
    int m_newest = -1;
    bool m_savePasswordChecked = false;
    QStringList m_problems;
};

// Logs on the first saved connection marked for automatic logon; true on a logon.
bool AutoLogonAtStartup(TDM& dm);

// The Oracle home of the most recently used saved connection ("" when none).
QString LastConnectedHomeName();

} // namespace tw
