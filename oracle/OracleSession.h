#pragma once
// The Oracle session and query as the engine uses them. The real backend
// loads the client library at run time; tests use OracleSessionDouble.
// Names and values travel as bind variables, never inside SQL text.
#include "platform/rtl/Exception.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace tw {

class EOracleError : public rtl::Exception {
public:
    EOracleError(int errorCode, QString message) : rtl::Exception(std::move(message)), m_errorCode(errorCode) {}
    int errorCode() const noexcept { return m_errorCode; }
    const char* className() const noexcept override { return "EOracleError"; }

private:
    int m_errorCode;
};

// A Substitution variable is no bind: its text replaces ":NAME" in the
// statement before the server parses it (fixed texts only, never input).
enum class OracleVarType { String, Integer, Float, Date, Substitution };

struct OracleVariable {
    QString name; // upper case, without the colon
    OracleVarType type = OracleVarType::String;
    QVariant value;
    bool assigned = false; // SetVariable was called
};

class OracleQuery {
public:
    virtual ~OracleQuery() = default;

    // The statement as lines, joined by line feeds when executed.
    QStringList& SQL() { return m_sql; }
    const QStringList& SQL() const { return m_sql; }
    QString SQLText() const { return m_sql.join(QLatin1Char('\n')); }
    // The statement as the server gets it: each assigned substitution
    // variable's ":NAME" (outside literals, quoted names and comments)
    // replaced by its text.
    QString ExecutableSQLText() const;
    static bool IsBind(const OracleVariable& v) { return v.type != OracleVarType::Substitution; }

    // Names compare without regard to case; a leading ":" is ignored.
    void DeclareVariable(const QString& name, OracleVarType type);
    // Throws EOracleError for a variable that was not declared.
    void SetVariable(const QString& name, const QVariant& value);
    QVariant GetVariable(const QString& name) const;
    const QList<OracleVariable>& Variables() const { return m_variables; }
    void DeleteVariables() { m_variables.clear(); }

    virtual void Execute() = 0;
    // Parses the statement and reads its result columns without running it:
    // afterwards no row is current, and FieldCount, FieldName and
    // FieldTypeCode describe the columns. Throws EOracleError as Execute does;
    // a session that cannot describe throws too.
    virtual void Describe();
    // True when no row is current: after the last row, or for an empty result.
    virtual bool Eof() const = 0;
    virtual void Next() = 0;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    virtual QVariant Field(int index) const = 0;
    // The external data-type code the session reports for a result column, as
    // OracleTypeCodeName names them (5 text, 2 NUMBER, 12 DATE, 96 CHAR,
    // 112 CLOB, 187 TIMESTAMP ...), after Execute or Describe; 0 when unknown.
    virtual int FieldTypeCode(int index) const { return 0; }

    // -1 when the result has no such column (names compare without regard to case).
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    // Throws EOracleError for an unknown column.
    QVariant Field(const QString& name) const;
    bool FieldIsNull(const QString& name) const { return Field(name).isNull(); }
    // The empty text for NULL.
    QString FieldAsString(const QString& name) const;
    QString FieldAsString(int index) const;
    // NULL and text that is no number give 0.
    int FieldAsInteger(const QString& name) const;
    qint64 FieldAsInt64(const QString& name) const;
    double FieldAsFloat(const QString& name) const;
    // An invalid date for NULL; texts in ISO form are taken.
    QDateTime FieldAsDate(const QString& name) const;

protected:
    int variableIndex(const QString& name) const;

private:
    QStringList m_sql;
    QList<OracleVariable> m_variables;
};

enum class TConnectAs { Normal, SysDBA, SysOper };

class OracleSession;
using AfterLogOnHandler = std::function<void(OracleSession&)>;

// A session: logon properties, LogOn/LogOff and the queries run on it.
// Backends throw EOracleError with "ORA-NNNNN: ..." texts.
class OracleSession {
public:
    virtual ~OracleSession() = default;

    virtual bool Connected() const = 0;
    virtual QString LogonUsername() const { return m_logonUsername; }
    virtual QString LogonUserSchemaName() const = 0;
    // Short server version text: major release as one character ("A" for 10,
    // "B" for 11 ...) and the rest ("B.2.0.4.0"); compared as plain text.
    virtual QString ServerVersionChar() const = 0;

    virtual std::unique_ptr<OracleQuery> NewQuery() = 0;
    // Whether the session may read the Exadata dictionary views.
    virtual bool HasAccessToExadata() const { return false; }

    // Logon properties, read by the next LogOn.
    void SetLogonUsername(const QString& v) { m_logonUsername = v; }
    QString LogonPassword() const { return m_logonPassword; }
    void SetLogonPassword(const QString& v) { m_logonPassword = v; }
    QString LogonDatabase() const { return m_logonDatabase; }
    void SetLogonDatabase(const QString& v) { m_logonDatabase = v; }
    // The database as captions show it; the logon database when not set.
    QString DisplayDatabaseName() const { return m_displayDatabase.isEmpty() ? m_logonDatabase : m_displayDatabase; }
    void SetDisplayDatabaseName(const QString& v) { m_displayDatabase = v; }
    TConnectAs ConnectAs() const { return m_connectAs; }
    void SetConnectAs(TConnectAs v) { m_connectAs = v; }

    // Runs after every successful LogOn, before LogOn returns.
    void SetAfterLogOn(AfterLogOnHandler handler) { m_afterLogOn = std::move(handler); }

    // Throws EOracleError; a session already connected is logged off first.
    virtual void LogOn() = 0;
    // Never fails on a session that is not connected.
    virtual void LogOff() = 0;
    // Changes the password of the logon user: of the session when connected,
    // else of the next LogOn (an expired password). LogonPassword becomes it.
    virtual void SetPassword(const QString& newPassword) = 0;
    // The warning of the last logon (ORA-28002 ...), empty without one.
    virtual QString ExpirationMessage() const { return m_expirationMessage; }
    // DBMS_APPLICATION_INFO.SET_MODULE, names bound.
    virtual void SetModule(const QString& module, const QString& action);
    // Ends the call running on the session from another thread (the call
    // fails with ORA-01013); nothing when none runs.
    virtual void BreakExecution() {}
    // Statements run without committing; these end the transaction.
    virtual void Commit();
    virtual void Rollback();

protected:
    void runAfterLogOn()
    {
        if (m_afterLogOn)
            m_afterLogOn(*this);
    }
    QString m_expirationMessage;

private:
    QString m_logonUsername;
    QString m_logonPassword;
    QString m_logonDatabase;
    QString m_displayDatabase;
    TConnectAs m_connectAs = TConnectAs::Normal;
    AfterLogOnHandler m_afterLogOn;
};

} // namespace tw
