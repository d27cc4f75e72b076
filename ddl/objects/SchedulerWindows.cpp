// Scheduler windows and window groups; both belong to SYS.
#include "common/DisplayFormats.h"
#include "common/OracleNames.h"
#include "ddl/objects/SchedulerParts.h"
#include "ddl/objects/TableParts.h"

namespace tw::ddlreaders {

namespace {

// The resource plan as the scheduler reports it: "NULL" or the quoted plan;
// empty when the lookup failed.
QString schedulerResourcePlan(TObjectDDL& o, const QString& windowName)
{
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("DECLARE") << QStringLiteral("  A CHAR(30);") << QStringLiteral("BEGIN")
                 << QStringLiteral("  SYS.DBMS_SCHEDULER.get_attribute('") + doubled(windowName) +
                        QStringLiteral("', :param, A);")
                 << QStringLiteral("  IF A IS NULL THEN") << QStringLiteral("    :A := 'NULL';")
                 << QStringLiteral("  ELSE") << QStringLiteral("    :A := A;") << QStringLiteral("  END IF;")
                 << QStringLiteral("END;");
        q->DeclareVariable(QStringLiteral("param"), OracleVarType::Substitution);
        q->SetVariable(QStringLiteral("param"), QStringLiteral("'RESOURCE_PLAN'"));
        q->DeclareVariable(QStringLiteral("A"), OracleVarType::String);
        q->Execute();
        const QString plan = q->GetVariable(QStringLiteral("A")).toString();
        if (plan == u"NULL")
            return plan;
        return QLatin1Char('\'') + doubled(plan.trimmed()) + QLatin1Char('\'');
    } catch (...) {
        // Any failure falls back to the dictionary column.
        return {};
    }
}

// The common end of a window and a window group: the comments, the call's
// close, DISABLE or the enabled node, and the block's end.
void finishWindowBlock(SchedulerBlock& b, const ReaderArgs& args, const QString& n, const QString& comments,
                       bool enabled, bool force)
{
    QStringList* lines = args.lines;
    b.comments(comments);
    b.close();
    if (!enabled) {
        const QString line = BuildSchedulerDisable(n, force);
        lines->append(QString());
        lines->append(line);
        b.node(QStringLiteral("ENABLED"), QStringLiteral("FALSE"), QStringLiteral("enabled"), line);
    } else {
        b.node(QStringLiteral("ENABLED"), QStringLiteral("TRUE"), QStringLiteral("enabled"), BuildSchedulerEnable(n));
    }
    lines->append(QStringLiteral("END; "));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

void window(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList* lines = args.lines;
    const QString mask = TimestampOracleMask(true);
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT TO_CHAR(START_DATE, '") + mask + QStringLiteral("') START_DATE, ")
             << QStringLiteral("       TO_CHAR(END_DATE, '") + mask + QStringLiteral("') END_DATE, ")
             << QStringLiteral("       J.* ")
             << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("SCHEDULER_WINDOWS")) + QStringLiteral(" J")
             << QStringLiteral("WHERE WINDOW_NAME = :WINDOW_NAME");
    bindText(*q, QStringLiteral("WINDOW_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto column = [&q](const char* name) { return q->FieldAsString(QLatin1String(name)); };
    const QString resourcePlan = column("RESOURCE_PLAN");
    const QString scheduleOwner = column("SCHEDULE_OWNER");
    const QString scheduleName = column("SCHEDULE_NAME");
    const QString interval = column("REPEAT_INTERVAL");
    const QString priority = column("WINDOW_PRIORITY");
    const QString comments = column("COMMENTS");
    const bool enabled = column("ENABLED") == u"TRUE";
    const QString start = timestampTz(*q, QStringLiteral("START_DATE"), mask);
    const QString end = timestampTz(*q, QStringLiteral("END_DATE"), mask);
    const QString duration = dsInterval(*q, QStringLiteral("DURATION"), QStringLiteral("NULL"));
    const QString durationNode = QStringLiteral("TO_DSINTERVAL('") + column("DURATION") + QStringLiteral("')");
    const QString n = (prefs.ExtractDDLSchemaName ? QStringLiteral("SYS.") : QString()) + QuoteOracleName(o.ObjectName());
    q.reset();

    if (prefs.ExtractDDLIncludeParentObjects) {
        if (!resourcePlan.isEmpty()) {
            // The plan's own privilege errors pass silently: the window is still written.
            try {
                writeDependency(o, args, QStringLiteral("SYS"), resourcePlan, ttResourcePlan);
            } catch (const EOracleError& e) {
                handleOracleError(e, args.migrate, false);
            }
        }
        if (!scheduleName.isEmpty())
            writeDependency(o, args, scheduleOwner, scheduleName, ttSchedule);
    }

    o.AddMigrateNode(nullptr, QStringLiteral("WINDOW_NAME"), n, QStringLiteral("window name"), QString(), true, true);
    QString plan = schedulerResourcePlan(o, n);
    if (plan.isEmpty())
        plan = resourcePlan.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + doubled(resourcePlan) + QLatin1Char('\'');

    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(args.head + QStringLiteral(" ( "));
    SchedulerBlock b(o, lines, n);
    const QString nullText = QStringLiteral("NULL");
    b.quoted(QStringLiteral("window_name"), doubled(n));
    b.plain(QStringLiteral("resource_plan"), plan, nullText);
    b.node(QStringLiteral("RESOURCE_PLAN"), plan, QStringLiteral("resource plan"),
           b.setAttribute(QStringLiteral("RESOURCE_PLAN"), plan, false));
    if (scheduleName.isEmpty()) {
        b.plain(QStringLiteral("start_date"), start, nullText);
        b.node(QStringLiteral("START_DATE"), start, QStringLiteral("start date"),
               b.setAttribute(QStringLiteral("START_DATE"), start, false));
        b.quoted(QStringLiteral("repeat_interval"), doubled(interval));
        b.node(QStringLiteral("REPEAT_INTERVAL"), interval, QStringLiteral("repeat interval"),
               b.setAttribute(QStringLiteral("REPEAT_INTERVAL"), interval, true));
        b.plain(QStringLiteral("end_date"), end, nullText);
        b.node(QStringLiteral("END_DATE"), end, QStringLiteral("end date"),
               b.setAttribute(QStringLiteral("END_DATE"), end, false));
    } else {
        const QString qualified = QualifiedOracleName(scheduleOwner, scheduleName, true);
        b.quoted(QStringLiteral("schedule_name"), doubled(qualified));
        b.node(QStringLiteral("SCHEDULE_NAME"), qualified, QStringLiteral("schedule name"),
               b.setAttribute(QStringLiteral("SCHEDULE_NAME"), qualified, true));
    }
    b.plain(QStringLiteral("duration"), duration, nullText);
    b.node(QStringLiteral("DURATION"), durationNode, QStringLiteral("duration"),
           b.setAttribute(QStringLiteral("DURATION"), duration == nullText ? QString() : duration, false));
    b.quoted(QStringLiteral("window_priority"), doubled(priority));
    b.node(QStringLiteral("WINDOW_PRIORITY"), priority, QStringLiteral("window priority"),
           b.setAttribute(QStringLiteral("WINDOW_PRIORITY"), priority, true));
    finishWindowBlock(b, args, n, comments, enabled, prefs.ExtractDDLSchedulerForce);
}

// The two forms of a group: window groups before 11.2, general groups since.
struct GroupForm {
    bool windowGroup;
    QString membersView, memberColumn, groupView, typeText, firstLine, memberArgument, memberAttribute;
};

GroupForm groupForm(const TObjectDDL& o)
{
    if (o.TargetOracleVersion() < QLatin1String("B.2"))
        return {true,
                QStringLiteral("SCHEDULER_WINGROUP_MEMBERS"),
                QStringLiteral("WINDOW_NAME"),
                QStringLiteral("SCHEDULER_WINDOW_GROUPS"),
                QStringLiteral("WINDOW GROUP"),
                QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_WINDOW_GROUP ( "),
                QStringLiteral("window_list"),
                QStringLiteral("WINDOW_LIST")};
    return {false,
            QStringLiteral("SCHEDULER_GROUP_MEMBERS"),
            QStringLiteral("MEMBER_NAME"),
            QStringLiteral("SCHEDULER_GROUPS"),
            QStringLiteral("SCHEDULER GROUP"),
            QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_GROUP ( "),
            QStringLiteral("member"),
            QStringLiteral("MEMBER_NAME")};
}

void groupQuery(TObjectDDL& o, OracleQuery& q, const GroupForm& form, const QString& view)
{
    q.SQL() << QStringLiteral("SELECT * ");
    if (form.windowGroup) {
        // Window groups belong to SYS: no owner condition.
        q.SQL() << QStringLiteral("FROM ") + o.DictionaryView(view) << QStringLiteral("WHERE WINDOW_GROUP_NAME = :GROUP_NAME");
    } else {
        fromOwnerView(o, q, view);
        q.SQL() << QStringLiteral("GROUP_NAME = :GROUP_NAME");
    }
    bindText(q, QStringLiteral("GROUP_NAME"), o.ObjectName());
    q.Execute();
}

void windowGroup(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList* lines = args.lines;
    const GroupForm form = groupForm(o);
    QStringList members;
    try {
        auto q = o.NewQuery();
        groupQuery(o, *q, form, form.membersView);
        for (; !q->Eof(); q->Next())
            members << q->FieldAsString(form.memberColumn);
    } catch (const EOracleError& e) {
        handleOracleError(e, args.migrate, true);
    }
    const QString list = members.join(QStringLiteral(", "));

    auto q = o.NewQuery();
    groupQuery(o, *q, form, form.groupView);
    if (q->Eof())
        return;
    const QString groupType = form.windowGroup ? QString() : q->FieldAsString(QStringLiteral("GROUP_TYPE"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    const bool enabled = q->FieldAsString(QStringLiteral("ENABLED")) == u"TRUE";
    q.reset();
    const QString n = ownedName(o);

    AddReferencedObjects(o, *lines, true, args.appendSlash, o.SourceObjectOwner(), o.ObjectName(), form.typeText);
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(form.firstLine);
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("group_name"), doubled(n));
    b.node(QStringLiteral("GROUP_NAME"), n, QStringLiteral("group name"), QString(), true);
    if (!form.windowGroup) {
        b.quoted(QStringLiteral("group_type"), doubled(groupType));
        b.node(QStringLiteral("group_type"), groupType, QStringLiteral("group type"), QString(), true);
    }
    if (list.isEmpty())
        b.plain(form.memberArgument, QStringLiteral("NULL"));
    else
        b.quoted(form.memberArgument, doubled(list));
    b.node(QStringLiteral("MEMBER"), list.isEmpty() ? QStringLiteral("NULL") : list, QStringLiteral("member"),
           b.setAttribute(form.memberAttribute, list, true));
    finishWindowBlock(b, args, n, comments, enabled, prefs.ExtractDDLSchedulerForce);
}

} // namespace

void ReadSchedulerWindows(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &window);
}

void ReadSchedulerWindowGroups(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &windowGroup);
}

} // namespace tw::ddlreaders
