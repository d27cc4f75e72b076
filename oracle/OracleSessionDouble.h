#pragma once
// A dictionary test double: canned result sets chosen by a fragment of the
// statement (and optionally by bind values), every execution recorded with
// its binds. Like the server it rejects placeholders left unbound and
// declared variables the statement does not use.
//
// Logons check the accounts added (none added: every logon succeeds) after
// the scripted outcomes queued, which are used first, one per LogOn. In
// strict mode a statement without an answer fails with ORA-20999 and is
// listed in unexpected().
//
// Fixture files (loadFixture) hold one directive a line; "#" starts a comment line:
//   user NAME PASSWORD [DATABASE]     an account (DATABASE: the only one it logs on to)
//   expired NAME                      the account's password has expired (ORA-28001)
//   expiring NAME                     logons warn with ORA-28002
//   logon ok | logon error CODE TEXT  a scripted outcome of the next LogOn
//   role NAME / privilege NAME        granted to every account
//   version TEXT                      the short server version ("B.2.0.4.0")
//   strict
//   query FRAGMENT                    starts an answer; then any of:
//     bind NAME=VALUE                 the answer is used only with that bind value
//     columns A|B                     column names
//     row 1|x                         one row (empty cell: NULL)
//     error CODE TEXT                 the statement fails
//     times N                         the answer is used N times only
//
// JSON fixtures (loadJsonFixture) make it a dictionary server:
//   {"session": {"schema": "SCOTT", "version": "C.1", "dba": true, "exadata": false,
//                "links": {"SRC": "B.2"}, "settings": {"CODESQLPATH": "/out"},
//                "clock": "2026-01-02T03:04:05", "strict": true},
//    "rules": [{"view": "SYS.DBA_TABLES", "binds": {"OWNER": "SCOTT"}, "rows": [["EMP", null, "12"]]},
//              {"block": "SET_TRANSFORM_PARAM", "out": {"RESULT": "1"}},
//              {"view": "DUAL", "error": 942, "message": "ORA-00942: table or view does not exist"}]}
// A view rule answers a query whose top-level FROM clause names that view
// first (a subquery there: the first view the subquery names); a block rule a PL/SQL block holding the marker. Result columns come
// from the query's SELECT list (aliases; a literal or NULL item is always
// that value, but in a UNION the rows give it); rows are arrays in select-list order or objects by column
// name. A strict JSON fixture records a statement no rule answers and gives
// it no rows, since callers may swallow errors.
//
// Like a server, it replaces substitution variables before it parses (the
// trace shows the replaced text). A star item ("*", "J.*") stands for the
// rule's "columns" ({"view": ..., "columns": ["OWNER", "JOB_NAME"], "rows": ...}),
// its values where the star stands in a row array (after the explicit items);
// a read by name takes the first column of that name. Columns that came with
// a later server (catalogue(), extended by the session's "catalogue":
// {"SCHEDULER_JOBS.JOB_STYLE": "B.2"}) are missing from a star and raise
// ORA-00904 when selected by name from an older server's view.
#include "oracle/OracleSession.h"

#include <QDateTime>
#include <QVariantMap>

namespace tw {

class OracleSessionDouble : public OracleSession {
public:
    struct Execution {
        QString sql;
        QVariantMap binds; // upper-case names without the colon
        QString answer;    // how it was answered, for traces
    };
    // A rule of the dictionary server (see the JSON fixture above).
    struct Rule {
        QString view;  // first view of the top-level FROM clause, e.g. SYS.ALL_TABLES@SRC
        QString block; // marker text of a PL/SQL block
        QVariantMap binds;
        QStringList columns; // what a star item of the query stands for
        QList<QVariantList> rows;
        QList<QVariantMap> namedRows;
        QVariantMap out; // out-bind values of a block
        int errorCode = 0;
        QString message;
        int times = -1;
    };
    struct SelectColumn {
        QString name;
        bool constant = false; // a literal or NULL: always this value
        QVariant value;
        bool star = false;     // "*" or "J.*"
        QStringList words;     // the names the item's expression uses, upper case
    };
    struct Logon {
        QString user;
        QString database;
        TConnectAs connectAs = TConnectAs::Normal;
        bool succeeded = false;
    };

    OracleSessionDouble();

    bool Connected() const override { return m_connected; }
    QString LogonUserSchemaName() const override { return m_schema; }
    QString ServerVersionChar() const override { return m_version; }
    std::unique_ptr<OracleQuery> NewQuery() override;
    void LogOn() override;
    void LogOff() override;
    void SetPassword(const QString& newPassword) override;

    void setConnected(bool v) { m_connected = v; }
    void setLogonUsername(const QString& v) { SetLogonUsername(v); }
    void setLogonUserSchemaName(const QString& v) { m_schema = v; }
    void setServerVersionChar(const QString& v) { m_version = v; }

    // The first answer whose fragment occurs in the statement (blanks
    // squeezed, case ignored) and whose binds all match is used; a statement
    // without an answer gives an empty result (strict mode: an error).
    // times < 0: the answer is used without limit.
    void addResult(const QString& sqlFragment, const QStringList& columns, const QList<QVariantList>& rows,
                   const QVariantMap& whenBinds = {}, int times = -1);
    // Columns with their Oracle type codes (FieldTypeCode), for Describe or a run without rows.
    void addDescription(const QString& sqlFragment, const QStringList& columns, const QList<int>& typeCodes,
                        const QVariantMap& whenBinds = {}, int times = -1);
    void addError(const QString& sqlFragment, int errorCode, const QString& message,
                  const QVariantMap& whenBinds = {}, int times = -1);
    // An expected statement without rows.
    void allow(const QString& sqlFragment) { addResult(sqlFragment, {}, {}); }

    void addRule(const Rule& rule);

    void addUser(const QString& user, const QString& password, const QString& database = {});
    void expirePassword(const QString& user);
    void setPasswordExpiring(const QString& user);
    void queueLogonError(int errorCode, const QString& message);
    void queueLogonSuccess();
    // Answers of the dictionary for statements on USER_ROLE_PRIVS (one
    // bind: the role; column 1) and SESSION_PRIVS (one bind: the privilege;
    // column CNT) that no answer covers.
    void grantRole(const QString& role) { m_roles << role.toUpper(); }
    void grantPrivilege(const QString& privilege) { m_privileges << privilege.toUpper(); }

    // Strict, but a statement without an answer gives no rows instead of an error.
    void setStrictNoRows(bool v)
    {
        m_strict = v;
        m_strictNoRows = v;
    }
    void setStrict(bool v) { m_strict = v; }
    bool strict() const { return m_strict; }
    const QStringList& unexpected() const { return m_unexpected; }

    // Throws rtl::EFileError naming the file and line of a bad directive.
    void loadFixture(const QString& fileName);
    void loadFixtureText(const QString& text, const QString& origin = QStringLiteral("fixture"));

    // Throws rtl::EFileError for a file that is not such a fixture.
    void loadJsonFixture(const QString& fileName);
    void loadJsonFixtureText(const QByteArray& json, const QString& origin = QStringLiteral("fixture"));
    bool hasDBARole() const { return m_dbaRole; }
    void setHasDBARole(bool v) { m_dbaRole = v; }
    bool HasAccessToExadata() const override { return m_exadata; }
    void setHasAccessToExadata(bool v) { m_exadata = v; }
    // Settings of the session block (upper-case names) and the clock of script headers.
    const QVariantMap& settings() const { return m_settings; }
    QDateTime clock() const { return m_clock; }

    const QList<Execution>& executions() const { return m_executions; }
    void clearExecutions() { m_executions.clear(); }
    const QList<Logon>& logons() const { return m_logons; }
    const QStringList& passwordChanges() const { return m_passwordChanges; }

    // Placeholders (":NAME") of a statement, outside literals, quoted names and comments.
    static QStringList placeholders(const QString& sql);
    // The first view named by the top-level FROM clause, as written; empty when none.
    static QString firstFromView(const QString& sql);
    // The items of the top-level SELECT list; empty without a SELECT.
    static QList<SelectColumn> selectColumns(const QString& sql);
    // Dictionary columns that older servers lack: "VIEW.COLUMN" (the view
    // without owner and prefix, e.g. SCHEDULER_JOBS.JOB_STYLE) to the first
    // server version that has it.
    static const QMap<QString, QString>& catalogue();
    // The server version of a FROM view ("...@LINK" asks the link's).
    QString versionOfView(const QString& view) const;
    // The catalogue column the view lacks on its server, empty when none.
    QString missingColumn(const QString& view, const QString& column) const;
    // The first catalogue column the SELECT list of a query names that its view lacks.
    QString missingSelectColumn(const QString& sql) const;

private:
    friend class OracleQueryDouble;
    struct Answer {
        QString fragment;
        QVariantMap whenBinds;
        QStringList columns;
        QList<QVariantList> rows;
        QList<int> typeCodes;
        bool isError = false;
        int errorCode = 0;
        QString message;
        int times = -1;
        QString view;
        QString block;
        bool fromSelect = false; // columns from the SELECT list
        QStringList starColumns;
        QList<QVariantMap> namedRows;
        QVariantMap out;
        int index = 0;
    };
    struct Account {
        QString password;
        QString database;
        bool expired = false;
        bool expiring = false;
    };
    struct Outcome {
        bool ok = true;
        int errorCode = 0;
        QString message;
    };
    Answer* findAnswer(const QString& sql, const QVariantMap& binds);
    bool dictionaryAnswer(const QString& sql, const QVariantMap& binds, QStringList& columns,
                          QList<QVariantList>& rows) const;

    bool m_connected = true;
    bool m_strict = false;
    bool m_strictNoRows = false;
    bool m_dbaRole = false;
    bool m_exadata = false;
    QVariantMap m_settings;
    QDateTime m_clock;
    QString m_schema = QStringLiteral("SCOTT");
    QString m_version = QStringLiteral("C.2");
    QMap<QString, QString> m_linkVersions;   // upper-case link names
    QMap<QString, QString> m_catalogue;      // the fixture's additions
    QList<Answer> m_answers;
    QList<Execution> m_executions;
    QMap<QString, Account> m_accounts; // upper-case user names
    QList<Outcome> m_outcomes;
    QList<Logon> m_logons;
    QStringList m_roles;
    QStringList m_privileges;
    QStringList m_unexpected;
    QStringList m_passwordChanges;
};

} // namespace tw
