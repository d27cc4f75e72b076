// Resource consumer groups and resource plans: blocks of the resource
// manager packages inside a pending area. Read from the DBA views; Oracle
// errors go to the caller.
#include "common/OracleNames.h"
#include "ddl/objects/SchedulerParts.h"

namespace tw::ddlreaders {

namespace {

QString literal(const QString& text)
{
    return QLatin1Char('\'') + doubled(text) + QLatin1Char('\'');
}

// How a column's value is written as a named argument.
enum class ParamKind {
    Text,   // quoted when not empty
    Number, // bare, left out when NULL or 0
    Bare,   // bare, left out when empty
};

// One "    name => value," line from the current row, or nothing; the value
// written is returned (empty when nothing was written).
QString addParam(QStringList* lines, const OracleQuery& q, const QString& parameter, const QString& column,
                 ParamKind kind)
{
    const QString value = q.FieldAsString(column);
    QString written;
    if (kind == ParamKind::Text) {
        if (!value.isEmpty())
            written = literal(value);
    } else if (kind == ParamKind::Bare ? !value.isEmpty() : (!q.FieldIsNull(column) && value != u"0")) {
        written = value;
    }
    if (!written.isEmpty())
        lines->append(QStringLiteral("    ") + parameter + QStringLiteral(" => ") + written + QLatin1Char(','));
    return written;
}

// The last argument line ends the call: its comma and any blank after it go.
void closeCall(QStringList* lines)
{
    QString& last = (*lines)[lines->size() - 1];
    int end = int(last.size());
    while (end > 0 && last.at(end - 1) == QLatin1Char(' '))
        --end;
    if (end > 0 && last.at(end - 1) == QLatin1Char(','))
        --end;
    last = last.left(end) + QStringLiteral(");");
}

void pendingAreaHead(QStringList* lines)
{
    lines->append(QStringLiteral("BEGIN"));
    lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.CLEAR_PENDING_AREA();"));
    lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA();"));
    lines->append(QString());
}

QString grantSwitch(const QString& user, const QString& group, bool grantOption)
{
    return QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP(") + literal(user) +
           QStringLiteral(", ") + literal(group) + QStringLiteral(", ") +
           (grantOption ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QStringLiteral(");");
}

void consumerGroup(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList* lines = args.lines;
    const QString name = o.ObjectName();
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT CPU_METHOD, COMMENTS, STATUS, MANDATORY ")
             << QStringLiteral("FROM SYS.DBA_RSRC_CONSUMER_GROUPS") << QStringLiteral("WHERE CONSUMER_GROUP = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), name);
    q->Execute();
    if (q->Eof())
        return;
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), name, QString(), QString(), lines, TDDLAction::daCreateObject);
    pendingAreaHead(lines);
    lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.CREATE_CONSUMER_GROUP ("));
    lines->append(QStringLiteral("    consumer_group => ") + literal(name) + QStringLiteral(", "));
    const QString comment = doubled(q->FieldAsString(QStringLiteral("COMMENTS")));
    lines->append(QStringLiteral("    comment => '") + comment + QStringLiteral("', "));
    o.AddMigrateNode(nullptr, QStringLiteral("COMMENTS"), comment, QStringLiteral("comments"),
                     QStringLiteral("    new_comment => '") + comment + QLatin1Char('\''), true, false);
    const QString cpu = addParam(lines, *q, QStringLiteral("cpu_mth"), QStringLiteral("CPU_METHOD"), ParamKind::Text);
    if (!cpu.isEmpty())
        o.AddMigrateNode(nullptr, QStringLiteral("cpu_mth"), q->FieldAsString(QStringLiteral("CPU_METHOD")),
                         QStringLiteral("cpu_mth"), QStringLiteral("    new_cpu_mth => ") + cpu, true, false);
    closeCall(lines);
    lines->append(QString());
    lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();"));

    q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AU.USERNAME, ") << QStringLiteral("( SELECT 'YES' ")
             << QStringLiteral("FROM SYS.DBA_RSRC_CONSUMER_GROUP_PRIVS CG ")
             << QStringLiteral("WHERE CG.GRANTED_GROUP = :OBJECT_NAME AND") << QStringLiteral("CG.GRANTEE = AU.USERNAME")
             << QStringLiteral(") GRANT_SWITCH, ") << QStringLiteral("( SELECT GRANT_OPTION ")
             << QStringLiteral("FROM SYS.DBA_RSRC_CONSUMER_GROUP_PRIVS CG ")
             << QStringLiteral("WHERE CG.GRANTED_GROUP = :OBJECT_NAME AND") << QStringLiteral("CG.GRANTEE = AU.USERNAME")
             << QStringLiteral(") GRANT_OPTION ") << QStringLiteral("FROM SYS.DBA_USERS AU")
             << QStringLiteral("WHERE INITIAL_RSRC_CONSUMER_GROUP = :OBJECT_NAME") << QStringLiteral("ORDER BY AU.USERNAME ");
    bindText(*q, QStringLiteral("OBJECT_NAME"), name);
    q->Execute();
    TMigrateNodes* initials = o.AddMigrateNodes(nullptr, QStringLiteral("INITIALS"), {}, {}, {}, false, false);
    for (; !q->Eof(); q->Next()) {
        const QString user = QuoteOracleName(StripDoubleQuotes(q->FieldAsString(QStringLiteral("USERNAME"))));
        const QString option = q->FieldAsString(QStringLiteral("GRANT_OPTION"));
        const QString grant = grantSwitch(user, name, option == u"YES");
        lines->append(QString());
        lines->append(grant);
        lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.SET_INITIAL_CONSUMER_GROUP(") + literal(user) +
                      QStringLiteral(", ") + literal(name) + QStringLiteral(");"));
        // A user without a switch privilege of its own ends without one.
        if (q->FieldAsString(QStringLiteral("GRANT_SWITCH")) != u"YES")
            lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SWITCH_CONSUMER_GROUP(") +
                          literal(user) + QStringLiteral(", ") + literal(name) + QStringLiteral(");"));
        o.AddMigrateNode(initials, user, option, grant, QString(), false, false);
    }

    TMigrateNodes* grants = o.AddMigrateNodes(nullptr, QStringLiteral("GRANTS"), {}, {}, {}, false, false);
    if (o.LocalExtractDDLPreferencesRec().ExtractDDLGrants) {
        q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT CG.GRANTEE USERNAME, CG.GRANT_OPTION ")
                 << QStringLiteral("FROM SYS.DBA_RSRC_CONSUMER_GROUP_PRIVS CG")
                 << QStringLiteral("WHERE CG.GRANTED_GROUP = :OBJECT_NAME AND")
                 << QStringLiteral("NOT EXISTS ( SELECT 1 FROM SYS.DBA_USERS DU WHERE CG.GRANTEE = DU.USERNAME AND "
                                   "DU.INITIAL_RSRC_CONSUMER_GROUP = :OBJECT_NAME )");
        bindText(*q, QStringLiteral("OBJECT_NAME"), name);
        q->Execute();
        if (!q->Eof())
            lines->append(QString());
        for (; !q->Eof(); q->Next()) {
            const QString user = QuoteOracleName(StripDoubleQuotes(q->FieldAsString(QStringLiteral("USERNAME"))));
            const QString option = q->FieldAsString(QStringLiteral("GRANT_OPTION"));
            lines->append(grantSwitch(user, name, option == u"YES"));
            o.AddMigrateNode(grants, user, option, QString(), QString(), false, false);
        }
    }
    lines->append(QStringLiteral("END;"));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

void resourcePlan(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList* lines = args.lines;
    const QString name = o.ObjectName();
    const bool before90 = o.TargetOracleVersion() < QLatin1String("9.0");
    const bool before100 = o.TargetOracleVersion() < QLatin1String("A.0");
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT NUM_PLAN_DIRECTIVES, CPU_METHOD, PARALLEL_DEGREE_LIMIT_MTH, ")
             << QStringLiteral("COMMENTS, STATUS, MANDATORY, ")
             << (before90 ? QStringLiteral("NULL QUEUEING_MTH, MAX_ACTIVE_SESS_TARGET_MTH ACTIVE_SESS_POOL_MTH")
                          : QStringLiteral("QUEUEING_MTH, ACTIVE_SESS_POOL_MTH"))
             << QStringLiteral("FROM SYS.DBA_RSRC_PLANS") << QStringLiteral("WHERE PLAN = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), name);
    q->Execute();
    if (q->Eof())
        return;
    o.AddPrompt(o.ObjectType(), QString(), name, QString(), QString(), lines, TDDLAction::daCreateObject);
    pendingAreaHead(lines);
    lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.CREATE_PLAN ("));
    lines->append(QStringLiteral("    plan => ") + literal(name) + QStringLiteral(", "));
    const QString comment = doubled(q->FieldAsString(QStringLiteral("COMMENTS")));
    lines->append(QStringLiteral("    comment => '") + comment + QStringLiteral("', "));
    o.AddMigrateNode(nullptr, QStringLiteral("COMMENTS"), comment, QStringLiteral("comment"), QString(), false, false);
    const auto planParam = [&](const QString& parameter, const QString& column) {
        if (!addParam(lines, *q, parameter, column, ParamKind::Text).isEmpty())
            o.AddMigrateNode(nullptr, parameter, q->FieldAsString(column), parameter, QString(), true, false);
    };
    planParam(QStringLiteral("cpu_mth"), QStringLiteral("CPU_METHOD"));
    planParam(before90 ? QStringLiteral("max_active_sess_target_mth") : QStringLiteral("active_sess_pool_mth"),
              QStringLiteral("ACTIVE_SESS_POOL_MTH"));
    planParam(QStringLiteral("parallel_degree_limit_mth"), QStringLiteral("PARALLEL_DEGREE_LIMIT_MTH"));
    if (!before90)
        planParam(QStringLiteral("queueing_mth"), QStringLiteral("QUEUEING_MTH"));
    closeCall(lines);

    q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT GROUP_OR_SUBPLAN, TYPE, CPU_P1, CPU_P2, CPU_P3, CPU_P4, CPU_P5, CPU_P6, CPU_P7, CPU_P8, ");
    if (before90)
        q->SQL() << QStringLiteral("MAX_ACTIVE_SESS_TARGET_P1 ACTIVE_SESS_POOL_P1, NULL QUEUEING_P1, PARALLEL_DEGREE_LIMIT_P1, ")
                 << QStringLiteral("NULL SWITCH_GROUP, NULL SWITCH_TIME, NULL SWITCH_ESTIMATE, ")
                 << QStringLiteral("NULL MAX_EST_EXEC_TIME, NULL UNDO_POOL, ");
    else
        q->SQL() << QStringLiteral("ACTIVE_SESS_POOL_P1, QUEUEING_P1, PARALLEL_DEGREE_LIMIT_P1, ")
                 << QStringLiteral("SWITCH_GROUP, SWITCH_TIME, SWITCH_ESTIMATE, ")
                 << QStringLiteral("MAX_EST_EXEC_TIME, UNDO_POOL, ");
    q->SQL() << (before100 ? QStringLiteral("NULL MAX_IDLE_TIME, NULL MAX_IDLE_BLOCKER_TIME, NULL SWITCH_TIME_IN_CALL, ")
                           : QStringLiteral("MAX_IDLE_TIME, MAX_IDLE_BLOCKER_TIME, SWITCH_TIME_IN_CALL, "))
             << QStringLiteral("COMMENTS, STATUS, MANDATORY") << QStringLiteral("FROM SYS.DBA_RSRC_PLAN_DIRECTIVES")
             << QStringLiteral("WHERE PLAN = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), name);
    q->Execute();
    struct Limit {
        const char* parameter;
        const char* column;
        ParamKind kind;
    };
    static const Limit limits[] = {
        {"cpu_p1", "CPU_P1", ParamKind::Number},
        {"cpu_p2", "CPU_P2", ParamKind::Number},
        {"cpu_p3", "CPU_P3", ParamKind::Number},
        {"cpu_p4", "CPU_P4", ParamKind::Number},
        {"cpu_p5", "CPU_P5", ParamKind::Number},
        {"cpu_p6", "CPU_P6", ParamKind::Number},
        {"cpu_p7", "CPU_P7", ParamKind::Number},
        {"cpu_p8", "CPU_P8", ParamKind::Number},
        {nullptr, "ACTIVE_SESS_POOL_P1", ParamKind::Number},
        {"queueing_p1", "QUEUEING_P1", ParamKind::Number},
        {"parallel_degree_limit_p1", "PARALLEL_DEGREE_LIMIT_P1", ParamKind::Number},
        {"switch_group", "SWITCH_GROUP", ParamKind::Text},
        {"switch_time", "SWITCH_TIME", ParamKind::Number},
        {"switch_estimate", "SWITCH_ESTIMATE", ParamKind::Bare},
        {"max_est_exec_time", "MAX_EST_EXEC_TIME", ParamKind::Number},
        {"undo_pool", "UNDO_POOL", ParamKind::Number},
        {"max_idle_time", "MAX_IDLE_TIME", ParamKind::Number},
        {"max_idle_blocker_time", "MAX_IDLE_BLOCKER_TIME", ParamKind::Number},
        {"switch_time_in_call", "SWITCH_TIME_IN_CALL", ParamKind::Number},
    };
    QString summary;
    for (; !q->Eof(); q->Next()) {
        const QString group = q->FieldAsString(QStringLiteral("GROUP_OR_SUBPLAN"));
        const QString directiveComment = q->FieldAsString(QStringLiteral("COMMENTS"));
        lines->append(QString());
        lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.CREATE_PLAN_DIRECTIVE ("));
        lines->append(QStringLiteral("    plan => ") + literal(name) + QStringLiteral(", "));
        lines->append(QStringLiteral("    group_or_subplan => ") + literal(group) + QStringLiteral(", "));
        lines->append(QStringLiteral("    comment => ") + literal(directiveComment) + QStringLiteral(", "));
        summary += group + QStringLiteral(", ") + directiveComment + QStringLiteral(", ");
        for (const Limit& l : limits) {
            const QString parameter = l.parameter ? QString::fromLatin1(l.parameter)
                                      : before90  ? QStringLiteral("max_active_sess_target_p1")
                                                  : QStringLiteral("active_sess_pool_p1");
            const QString written = addParam(lines, *q, parameter, QString::fromLatin1(l.column), l.kind);
            if (!written.isEmpty())
                summary += written + QStringLiteral(", ");
        }
        closeCall(lines);
    }
    if (!summary.isEmpty())
        o.AddMigrateNode(nullptr, QStringLiteral("GROUP_OR_SUBPLAN"), summary, QStringLiteral("groups and subplans"),
                         QString(), false, false);
    lines->append(QString());
    lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();"));
    lines->append(QStringLiteral("END;"));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

// No handler of its own: the callers decide about Oracle errors.
void unguarded(TObjectDDL& o, const ReaderArgs& args, void (*read)(TObjectDDL&, const ReaderArgs&))
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    read(o, args);
}

} // namespace

void ReadConsumerGroupDDL(TObjectDDL& object, const ReaderArgs& args)
{
    unguarded(object, args, &consumerGroup);
}

void ReadResourcePlans(TObjectDDL& object, const ReaderArgs& args)
{
    unguarded(object, args, &resourcePlan);
}

} // namespace tw::ddlreaders
