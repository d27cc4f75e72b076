#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "common/TextUtils.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"
#include "platform/rtl/Format.h"

#include <iterator>

namespace tw::ddlreaders {

namespace {

struct Limit {
    const char* name;
    bool password;
    const char* description;
    bool normalised;
};

// In the order they are written.
const Limit kLimits[] = {
    {"SESSIONS_PER_USER", false, "sessions per user", false},
    {"CPU_PER_SESSION", false, "cpu per session", false},
    {"CPU_PER_CALL", false, "cpu per call", false},
    {"CONNECT_TIME", false, "connect time", false},
    {"IDLE_TIME", false, "idle time", false},
    {"LOGICAL_READS_PER_SESSION", false, "logical reads per session", false},
    {"LOGICAL_READS_PER_CALL", false, "logical reads per call", false},
    {"COMPOSITE_LIMIT", false, "composite limit", false},
    {"PRIVATE_SGA", false, "private sga", false},
    {"FAILED_LOGIN_ATTEMPTS", true, "failed login attempts", false},
    {"PASSWORD_LIFE_TIME", true, "password life time", true},
    {"PASSWORD_REUSE_TIME", true, "password reuse time", true},
    {"PASSWORD_REUSE_MAX", true, "password reuse max", false},
    {"PASSWORD_LOCK_TIME", true, "password lock time", true},
    {"PASSWORD_GRACE_TIME", true, "password grace time", true},
    {"PASSWORD_VERIFY_FUNCTION", true, "password verify function", false},
};

void bind(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

} // namespace

QString ProfileNormalizeNumber(const QString& limit, const QString& numericCharacters)
{
    if (limit.isEmpty() || numericCharacters.isEmpty())
        return limit;
    QString r = limit;
    if (numericCharacters.contains(r.at(0)))
        r.prepend(QLatin1Char('0'));
    for (QChar c : numericCharacters)
        r.replace(c, QLatin1Char('.'));
    return r;
}

void ReadProfiles(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    const QString tv = o.TargetOracleVersion();
    DDLWaitCursor cursor(o.ChangeCursor());
    QString numeric;
    {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT A.VALUE ") << QStringLiteral("FROM SYS.NLS_SESSION_PARAMETERS A ")
                 << QStringLiteral("WHERE A.PARAMETER = 'NLS_NUMERIC_CHARACTERS' ");
        q->Execute();
        numeric = q->Eof() ? QString(rtl::formatSettings().decimalSeparator) : q->FieldAsString(0);
    }
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT RESOURCE_NAME, LIMIT, ") +
                        (tv < QLatin1String("8.0") ? QStringLiteral("'KERNEL' ") : QString()) +
                        QStringLiteral("RESOURCE_TYPE")
                 << QStringLiteral("FROM SYS.DBA_PROFILES") << QStringLiteral("WHERE PROFILE = :OBJECT_NAME");
        bind(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
        q->Execute();
        if (q->Eof())
            return;
        QStringList values;
        for (const Limit& l : kLimits) {
            Q_UNUSED(l);
            values << QStringLiteral("DEFAULT");
        }
        for (; !q->Eof(); q->Next()) {
            const QString type = q->FieldAsString(QStringLiteral("RESOURCE_TYPE"));
            const QString resource = q->FieldAsString(QStringLiteral("RESOURCE_NAME"));
            for (int i = 0; i < int(std::size(kLimits)); ++i) {
                const Limit& l = kLimits[i];
                if (resource != QLatin1String(l.name) || type != (l.password ? u"PASSWORD" : u"KERNEL"))
                    continue;
                const QString limit = q->FieldAsString(QStringLiteral("LIMIT"));
                values[i] = l.normalised ? ProfileNormalizeNumber(limit, numeric) : limit;
            }
        }
        const QString verify = values.last();
        if (verify != u"DEFAULT" && verify != u"NULL")
            values.last() = QuoteOracleName(verify);
        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                    TDDLAction::daCreateObject);
        lines->append(args.head + QuoteOracleName(o.ObjectName()) + QStringLiteral(" LIMIT"));
        const bool passwords = tv >= QLatin1String("8.0");
        for (int i = 0; i < int(std::size(kLimits)); ++i) {
            const Limit& l = kLimits[i];
            if (l.password && !passwords)
                continue;
            const QString prefix = QStringLiteral("  ") + QLatin1String(l.name) + QLatin1Char(' ');
            lines->append(prefix + values.at(i));
            o.AddMigrateNode(nullptr, QLatin1String(l.name), values.at(i), QLatin1String(l.description), prefix, false,
                             false);
        }
        if (args.appendSlash)
            TObjectDDL::AppendSlash(lines, false);
    } catch (const EOracleError& e) {
        if (args.migrate || !HandleDictionaryPrivilegeError(e.errorCode(), true))
            throw;
    }
}

void ReadRollbackSegments(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT DR.OWNER, DR.TABLESPACE_NAME, DR.INITIAL_EXTENT, DR.NEXT_EXTENT, DR.MIN_EXTENTS, "
                               "DR.MAX_EXTENTS, DR.PCT_INCREASE, DR.STATUS, DR.INSTANCE_NUM, VR.OPTSIZE")
             << QStringLiteral("FROM SYS.DBA_ROLLBACK_SEGS DR, SYS.V_$ROLLSTAT VR")
             << QStringLiteral("WHERE DR.SEGMENT_NAME = :SEGMENT_NAME AND") << QStringLiteral("DR.SEGMENT_ID = VR.USN (+)");
    bind(*q, QStringLiteral("SEGMENT_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString name = QuoteOracleName(o.ObjectName());
    o.AddPrompt(o.ObjectType(), QString(), o.ObjectName(), QString(), QString(), lines, TDDLAction::daCreateObject);
    lines->append(QStringLiteral("CREATE ") +
                  (q->FieldAsString(QStringLiteral("OWNER")) == u"PUBLIC" ? QStringLiteral("PUBLIC ") : QString()) +
                  QStringLiteral("ROLLBACK SEGMENT ") + name);
    const QString tablespace = q->FieldAsString(QStringLiteral("TABLESPACE_NAME")).trimmed();
    if (!tablespace.isEmpty()) {
        lines->append(QStringLiteral("  TABLESPACE ") + tablespace);
        o.AddMigrateNode(nullptr, QStringLiteral("TABLESPACE"), tablespace, QString(), QString(), false, false);
    }
    const qint64 initial = q->FieldAsInt64(QStringLiteral("INITIAL_EXTENT"));
    const qint64 next = q->FieldAsInt64(QStringLiteral("NEXT_EXTENT"));
    const qint64 minExtents = q->FieldAsInt64(QStringLiteral("MIN_EXTENTS"));
    const qint64 maxExtents = q->FieldAsInt64(QStringLiteral("MAX_EXTENTS"));
    const qint64 pctIncrease = q->FieldAsInt64(QStringLiteral("PCT_INCREASE"));
    if (initial > 0 || next > 0 || minExtents > 1 || maxExtents > 1 || pctIncrease > 1) {
        const bool hasOptimal = !q->FieldIsNull(QStringLiteral("OPTSIZE"));
        const QString optimal =
            hasOptimal ? FormatByteSize(quint64(qMax<qint64>(0, q->FieldAsInt64(QStringLiteral("OPTSIZE")))), 0,
                                        {QString(), QStringLiteral("K"), QStringLiteral("M")})
                             .remove(QLatin1Char(' '))
                       : QString();
        lines->append(QStringLiteral("  STORAGE ("));
        if (initial > 0)
            lines->append(QStringLiteral("    INITIAL ") + q->FieldAsString(QStringLiteral("INITIAL_EXTENT")));
        if (next > 0)
            lines->append(QStringLiteral("    NEXT ") + q->FieldAsString(QStringLiteral("NEXT_EXTENT")));
        if (minExtents > 1)
            lines->append(QStringLiteral("    MINEXTENTS ") + q->FieldAsString(QStringLiteral("MIN_EXTENTS")));
        if (maxExtents > 1)
            lines->append(QStringLiteral("    MAXEXTENTS ") + q->FieldAsString(QStringLiteral("MAX_EXTENTS")));
        if (pctIncrease > 1)
            lines->append(QStringLiteral("    PCTINCREASE ") + q->FieldAsString(QStringLiteral("PCT_INCREASE")));
        if (hasOptimal)
            lines->append(QStringLiteral("    OPTIMAL ") + optimal);
        lines->append(QStringLiteral("  )"));
        TMigrateNodes* storage = o.AddMigrateNodesWithChildrenGrouping(
            nullptr, QStringLiteral("STORAGE"), QStringLiteral("  STORAGE\r\n  (\r\n"), QStringLiteral("\r\n  )"));
        if (next > 0)
            o.AddMigrateNode(storage, QStringLiteral("NEXT"), q->FieldAsString(QStringLiteral("NEXT_EXTENT")),
                             QStringLiteral("next"), QStringLiteral("    NEXT "), false, false);
        if (maxExtents > 1)
            o.AddMigrateNode(storage, QStringLiteral("MAXEXTENTS"), q->FieldAsString(QStringLiteral("MAX_EXTENTS")),
                             QStringLiteral("maxextents"), QStringLiteral("    MAXEXTENTS "), false, false);
        if (hasOptimal)
            o.AddMigrateNode(storage, QStringLiteral("OPTIMAL"), optimal, QStringLiteral("optimal"),
                             QStringLiteral("    OPTIMAL "), false, false);
    }
    *lines = SplitTextLines(lines->join(QStringLiteral("\r\n")).trimmed());
    const QString status = q->FieldAsString(QStringLiteral("STATUS")).trimmed();
    // A status change is its own statement.
    o.AddMigrateNode(nullptr, QStringLiteral("STATUS"), status, QStringLiteral("status"),
                     QStringLiteral("ALTER ROLLBACK SEGMENT ") + name + QLatin1Char(' ') + status, true, false);
    if (status == u"ONLINE") {
        TObjectDDL::AppendSlash(lines, false);
        lines->append(QStringLiteral("ALTER ROLLBACK SEGMENT ") + name + QStringLiteral(" ONLINE"));
    }
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

} // namespace tw::ddlreaders
