#pragma once
// What the scheduler, queue and resource manager readers share: quoting,
// binds, the privilege handler, the frame of a create block with its
// compare nodes, and the writing of an object the current one depends on.
#include "common/AppErrors.h"
#include "common/PlsqlCallTexts.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

constexpr int kSchedulerCommentLimit = 2000;

// The content of a string literal: every single quote doubled.
inline QString doubled(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

inline void bindText(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

// An Oracle error of a dictionary read: re-raised when asked and for errors
// other than missing privileges, which are reported (when shown) and dropped.
inline void handleOracleError(const EOracleError& e, bool forceRaise, bool show)
{
    if (forceRaise || !HandleDictionaryPrivilegeError(e.errorCode(), show))
        throw e;
}

// "FROM" and "WHERE" lines of a view read by owner: the prefixed view with
// :OWNER for another schema, the USER_ view for the logon schema.
inline void fromOwnerView(TObjectDDL& o, OracleQuery& q, const QString& view, const QString& alias = {})
{
    const QString a = alias.isEmpty() ? QString() : QLatin1Char(' ') + alias;
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q.SQL() << QStringLiteral("FROM ") + o.DictionaryView(view) + a << QStringLiteral("WHERE OWNER = :OWNER AND");
        bindText(q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_") + view + a << QStringLiteral("WHERE ");
    }
}

// The owner (the target owner in migrate mode) when schema names are
// written, then the quoted object name.
inline QString ownedName(const TObjectDDL& o)
{
    return (o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName ? o.ObjectOwner() + QLatin1Char('.') : QString()) +
           QuoteOracleName(o.ObjectName());
}

// The block of one DBMS_SCHEDULER create call: named argument lines and
// the SET_ATTRIBUTE compare node of each attribute.
class SchedulerBlock {
public:
    SchedulerBlock(TObjectDDL& o, QStringList* lines, QString name) : m_o(o), m_lines(lines), m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    // The value as the literal's content (quotes already doubled).
    void quoted(const QString& argument, const QString& value)
    {
        m_lines->append(QStringLiteral("    ") + argument + QStringLiteral(" => '") + value + QStringLiteral("',"));
    }
    // An empty value writes `emptyText` (no line when that is empty too).
    void plain(const QString& argument, const QString& value, const QString& emptyText = {})
    {
        const QString v = value.isEmpty() ? emptyText : value;
        if (!v.isEmpty())
            m_lines->append(QStringLiteral("    ") + argument + QStringLiteral(" => ") + v + QLatin1Char(','));
    }
    void node(const QString& field, const QString& value, const QString& description, const QString& alter,
              bool recreate = false)
    {
        m_o.AddMigrateNode(nullptr, field, value, description, alter, true, recreate);
    }
    QString setAttribute(const QString& attribute, const QString& value, bool quotedValue,
                         const QString& value2 = {}) const
    {
        return BuildSchedulerSetAttribute(m_name, attribute, value, quotedValue, value2).join(QStringLiteral("\r\n"));
    }
    // The comments argument, cut to the limit, with its node.
    void comments(const QString& text)
    {
        const QString cut = text.left(kSchedulerCommentLimit);
        quoted(QStringLiteral("comments"), doubled(cut));
        node(QStringLiteral("COMMENTS"), doubled(cut), QStringLiteral("comments"),
             setAttribute(QStringLiteral("COMMENTS"), text, true));
    }
    // The last argument line ends the call.
    void close()
    {
        if (m_lines->isEmpty())
            return;
        QString& last = (*m_lines)[m_lines->size() - 1];
        last.chop(1);
        last += QStringLiteral(");");
    }

private:
    TObjectDDL& m_o;
    QStringList* m_lines;
    QString m_name;
};

// Switches parent-object extraction off while a parent is written, and back on.
class ParentObjectsOff {
public:
    explicit ParentObjectsOff(TObjectDDL& o) : m_prefs(*o.ExtractDDLPreferencesRec())
    {
        m_prefs.ExtractDDLIncludeParentObjects = false;
    }
    ~ParentObjectsOff() { m_prefs.ExtractDDLIncludeParentObjects = true; }
    ParentObjectsOff(const ParentObjectsOff&) = delete;
    ParentObjectsOff& operator=(const ParentObjectsOff&) = delete;

private:
    TExtractDDLPreferencesRec& m_prefs;
};

// Writes the object of the given kind the current object depends on, with
// that kind's reader and statement head; the current object and the parent
// preference are back afterwards, also when the reader raised.
inline void writeDependency(TObjectDDL& o, const ReaderArgs& args, const QString& owner, const QString& name,
                            TObjectType kind)
{
    const ReaderFn reader = FindReader(kind);
    if (!reader)
        return;
    ParentObjectsOff off(o);
    TObjectDDL::ObjectSwitch sw(o, owner, name, kind);
    ReaderArgs dependency = args;
    dependency.head = o.CreateStatementHead(kind, true);
    reader(o, dependency);
}

// The common frame of a scheduler reader: the create preference, the wait
// cursor and the privilege handler (errors re-raised in migrate mode).
inline void guardedRead(TObjectDDL& o, const ReaderArgs& args, void (*read)(TObjectDDL&, const ReaderArgs&))
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    try {
        read(o, args);
    } catch (const EOracleError& e) {
        handleOracleError(e, args.migrate, true);
    }
}

// "TO_DSINTERVAL('...')", or `nullText` for a NULL interval.
inline QString dsInterval(const OracleQuery& q, const QString& column, const QString& nullText)
{
    return q.FieldIsNull(column) ? nullText
                                 : QStringLiteral("TO_DSINTERVAL('") + q.FieldAsString(column) + QStringLiteral("')");
}

// "TO_TIMESTAMP_TZ('text', 'mask')", or NULL.
inline QString timestampTz(const OracleQuery& q, const QString& column, const QString& mask)
{
    return q.FieldIsNull(column) ? QStringLiteral("NULL")
                                 : QStringLiteral("TO_TIMESTAMP_TZ('") + q.FieldAsString(column) + QStringLiteral("', '") +
                                       mask + QStringLiteral("')");
}

} // namespace tw::ddlreaders
