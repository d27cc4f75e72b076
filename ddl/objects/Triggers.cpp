#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/CustomClause.h"
#include "ddl/objects/TableParts.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

// One trigger on its own: its table first when parent objects are asked
// for, then the PROMPT line right before the trigger's text.
void ReadTriggers(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate)
        return;
    QStringList& lines = *args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << (o.TargetOracleVersion() >= QLatin1String("8.1")
                     ? QStringLiteral("SELECT STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE, TABLE_OWNER, TABLE_NAME, "
                                      "TRIGGER_TYPE, TRIGGERING_EVENT, BASE_OBJECT_TYPE, ACTION_TYPE")
                     : QStringLiteral("SELECT STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE, TABLE_OWNER, TABLE_NAME, "
                                      "TRIGGER_TYPE, TRIGGERING_EVENT, 'TABLE' BASE_OBJECT_TYPE, NULL ACTION_TYPE"));
    OracleSession* session = o.OracleSessionPtr();
    if (!session || o.SourceObjectOwner() != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_TRIGGERS ")
                 << QStringLiteral("WHERE OWNER = :OWNER AND");
        clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TRIGGERS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("TRIGGER_NAME = :TRIGGER_NAME");
    clause::BindString(*q, QStringLiteral("TRIGGER_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString tableOwner = q->FieldAsString(QStringLiteral("TABLE_OWNER"));
    const QString tableName = q->FieldAsString(QStringLiteral("TABLE_NAME"));
    // The dictionary pads the kind with blanks.
    if (q->FieldAsString(QStringLiteral("BASE_OBJECT_TYPE")).trimmed() == u"TABLE")
        o.AddParentTable(tableOwner, tableName, lines, args.extract, args.appendSlash, args.migrate);
    const bool extract = args.extract;
    const auto before = [&o, &lines, extract, tableOwner, tableName] {
        if (!extract)
            return;
        const QString owner = tableOwner == o.SourceObjectOwner() ? o.ObjectOwner() : tableOwner;
        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), owner, tableName, &lines,
                    TDDLAction::daCreateTrigger, -1);
    };
    BuildTriggerDDL(o, args.head, &lines, extract, args.appendSlash, o.SourceObjectOwner(), o.ObjectName(), *q,
                    nullptr, before);
}

} // namespace tw::ddlreaders
