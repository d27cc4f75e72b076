#pragma once
// Small routines of the DDL engine: text helpers, script-list helpers, safe
// INI readers, storage-size literals, and the hooks through which the engine
// reaches the program (user settings, clock, product name, wait cursor).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

class TQkIniFile;
class OracleQuery;
class OracleSession;

struct TStrUtils {
    static QString Spaces(int count);
    static QString FormatInteger(qint64 value);
    static QString GetShortNumber(qint64 value);
    static QString AdjustSingleQoutesForWhere(const QString& name);
};

void AppendToLastListLine(QStringList& lines, const QString& text);
void AppendToLastListLineIfAny(QStringList* lines, const QString& text);
void AddListLine(QStringList* lines, const QString& text);
// Split at CR LF, CR or LF (a bare carriage return counts as a break).
QStringList SplitTextLines(const QString& text);
void AddListText(QStringList* lines, const QString& text);
void AddTextLines(QStringList* lines, const QString& text);

// Without every character of code 32 or less.
QString StripControlChars(const QString& text);

// Bytes as the shortest size literal the target version accepts.
QString FormatStorageSize(qint64 bytes, const QString& targetOracleVersion);

// Readers that never throw; false when nothing was taken.
bool TryReadBool(const TQkIniFile& ini, const QString& section, const QString& key, bool& value);
bool TryReadInteger(const TQkIniFile& ini, const QString& section, const QString& key, int& value);
bool TryReadInteger(const TQkIniFile& ini, const QString& section, const QString& key, int& value, int min,
                    int max);
bool TryReadString(const TQkIniFile& ini, const QString& section, const QString& key, QString& value);
bool TryReadString(const TQkIniFile& ini, const QString& section, const QString& key, QString& value,
                   const QStringList& allowed);

// Query helpers.
bool TryGetFieldIndex(const OracleQuery& q, const QString& fieldName, int& index);
QString FieldAsStringDef(const OracleQuery& q, const QString& fieldName, const QString& def);

// What the engine asks of the program. The defaults: no settings, the
// system clock, the product's own name, no cursor.
struct DDLEnvironment {
    std::function<QString(const QString&)> userSetting;
    std::function<QDateTime()> now;
    std::function<QString()> productNameWithVersion;
    // Called with true before and false after a query that shows the wait cursor.
    std::function<void(bool)> waitCursor;
};
DDLEnvironment& ddlEnvironment();
QString DDLUserSetting(const QString& name);
QDateTime DDLNow();
QString DDLProductNameWithVersion();

// Shows the wait cursor while it lives, when asked.
class DDLWaitCursor {
public:
    explicit DDLWaitCursor(bool show);
    ~DDLWaitCursor();
    DDLWaitCursor(const DDLWaitCursor&) = delete;
    DDLWaitCursor& operator=(const DDLWaitCursor&) = delete;

private:
    bool m_show;
};

// The agent (database link) of an external-procedure library, or empty.
QString ReadLibraryAgentName(OracleSession* session, bool hasDBARole, const QString& oracleVersion,
                             const QString& sysViewPrefix, const QString& owner, const QString& name);

} // namespace tw
