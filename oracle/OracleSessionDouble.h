#pragma once
// A dictionary test double: canned result sets chosen by a fragment of the
// statement (and optionally by bind values), every execution recorded with
// its binds. Like the server it rejects placeholders left unbound and
// declared variables the statement does not use.
#include "oracle/OracleSession.h"

#include <QVariantMap>

namespace tw {

class OracleSessionDouble : public OracleSession {
public:
    struct Execution {
        QString sql;
        QVariantMap binds; // upper-case names without the colon
    };

    bool Connected() const override { return m_connected; }
    QString LogonUsername() const override { return m_username; }
    QString LogonUserSchemaName() const override { return m_schema; }
    QString ServerVersionChar() const override { return m_version; }
    std::unique_ptr<OracleQuery> NewQuery() override;

    void setConnected(bool v) { m_connected = v; }
    void setLogonUsername(const QString& v) { m_username = v; }
    void setLogonUserSchemaName(const QString& v) { m_schema = v; }
    void setServerVersionChar(const QString& v) { m_version = v; }

    // The first answer whose fragment occurs in the statement (blanks
    // squeezed, case ignored) and whose binds all match is used; a statement
    // without an answer gives an empty result.
    void addResult(const QString& sqlFragment, const QStringList& columns, const QList<QVariantList>& rows,
                   const QVariantMap& whenBinds = {});
    void addError(const QString& sqlFragment, int errorCode, const QString& message,
                  const QVariantMap& whenBinds = {});

    const QList<Execution>& executions() const { return m_executions; }
    void clearExecutions() { m_executions.clear(); }

    // Placeholders (":NAME") of a statement, outside literals, quoted names and comments.
    static QStringList placeholders(const QString& sql);

private:
    friend class OracleQueryDouble;
    struct Answer {
        QString fragment;
        QVariantMap whenBinds;
        QStringList columns;
        QList<QVariantList> rows;
        bool isError = false;
        int errorCode = 0;
        QString message;
    };
    const Answer* findAnswer(const QString& sql, const QVariantMap& binds) const;

    bool m_connected = true;
    QString m_username = QStringLiteral("SCOTT");
    QString m_schema = QStringLiteral("SCOTT");
    QString m_version = QStringLiteral("C.2");
    QList<Answer> m_answers;
    QList<Execution> m_executions;
};

} // namespace tw
