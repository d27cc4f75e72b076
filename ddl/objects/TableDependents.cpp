#include "common/LangText.h"
#include "common/OracleNames.h"
#include "common/TextFields.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/CustomClause.h"
#include "ddl/objects/TableParts.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

void bindString(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

QString doubledQuotes(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

bool logonSchema(const TObjectDDL& o, const QString& owner)
{
    return o.OracleSessionPtr() && owner == o.OracleSessionPtr()->LogonUserSchemaName();
}

bool isTableKind(TObjectType kind)
{
    return kind == ttTable || kind == ttRepositoryTable;
}

// Delphi's Trim: every character of code 32 or less off both ends.
QString trimControl(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

QString trimRightOf(const QString& text, QStringView chars)
{
    qsizetype e = text.size();
    while (e > 0 && chars.contains(text.at(e - 1)))
        --e;
    return text.left(e);
}

QString trimLeftOf(const QString& text, QStringView chars)
{
    qsizetype b = 0;
    while (b < text.size() && chars.contains(text.at(b)))
        ++b;
    return text.mid(b);
}

} // namespace

namespace ddlreaders {

void AddObjectComments(TObjectDDL& o, QStringList& lines, TMigrateNodes* parent)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    const TObjectType kind = o.ObjectType();
    const bool audit = kind == ttUnifiedAuditPolicy;
    const bool mview = kind == ttMaterializedView;
    if (isTableKind(kind)) {
        if (!prefs.ExtractDDLTableComments)
            return;
    } else if (kind == ttView || mview) {
        if (!prefs.ExtractDDLViewComments)
            return;
    } else if (!audit) {
        return;
    }
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT COMMENTS");
    const QString keyColumn = mview ? QStringLiteral("MVIEW_NAME") : QStringLiteral("TABLE_NAME");
    if (audit) {
        q->SQL() << QStringLiteral("FROM SYS.AUDIT_UNIFIED_POLICY_COMMENTS")
                 << QStringLiteral("WHERE COMMENTS IS NOT NULL AND ") << QStringLiteral("POLICY_NAME = :TABLE_NAME");
    } else {
        const QString view = mview ? QStringLiteral("_MVIEW_COMMENTS") : QStringLiteral("_TAB_COMMENTS");
        if (!logonSchema(o, o.SourceObjectOwner())) {
            q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + view << QStringLiteral("WHERE OWNER = :OWNER AND")
                     << keyColumn + QStringLiteral(" = :TABLE_NAME");
            bindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER") + view << QStringLiteral("WHERE COMMENTS IS NOT NULL AND ")
                     << keyColumn + QStringLiteral(" = :TABLE_NAME");
        }
    }
    bindString(*q, QStringLiteral("TABLE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString comment = doubledQuotes(q->FieldAsString(0));
    o.AddPrompt(kind, o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines, TDDLAction::daCreateObjectComments);
    QString keyword;
    if (isTableKind(kind) || kind == ttView)
        keyword = QStringLiteral("TABLE");
    else if (audit)
        keyword = QStringLiteral("AUDIT POLICY");
    else
        keyword = ObjectTypeToName(kind, QStringLiteral("7.3"));
    const QString target = audit ? QuoteOracleName(o.ObjectName())
                                 : (prefs.ExtractDDLSchemaName ? QuoteOracleName(o.ObjectOwner()) + QLatin1Char('.')
                                                               : QString()) +
                                       QuoteOracleName(o.ObjectName());
    lines << QStringLiteral("COMMENT ON ") + keyword + QLatin1Char(' ') + target + QStringLiteral(" IS '") + comment +
                 QLatin1Char('\'');
    TObjectDDL::AppendSlash(&lines, false);
    o.AddMigrateNode(parent, QStringLiteral("COMMENT"), comment, QString(), QString(), false, false);
}

void AddColumnComments(TObjectDDL& o, QStringList& lines, TMigrateNodes* parent)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    const TObjectType kind = o.ObjectType();
    if (!((isTableKind(kind) && prefs.ExtractDDLTableColComments) ||
          ((kind == ttView || kind == ttMaterializedView) && prefs.ExtractDDLViewColComments)))
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT COLUMN_NAME, COMMENTS")
             << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_COL_COMMENTS")
             << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME AND")
             << QStringLiteral("COMMENTS IS NOT NULL") << QStringLiteral("ORDER BY COLUMN_NAME");
    bindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    bindString(*q, QStringLiteral("TABLE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    o.AddPrompt(kind, o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObjectColComments);
    const QString table = (prefs.ExtractDDLSchemaName ? QuoteOracleName(o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                          QuoteOracleName(o.ObjectName());
    for (; !q->Eof(); q->Next()) {
        const QString column = QuoteOracleName(q->FieldAsString(0));
        const QString comment = doubledQuotes(q->FieldAsString(1));
        lines << QStringLiteral("COMMENT ON COLUMN ") + table + QLatin1Char('.') + column + QStringLiteral(" IS '") +
                     comment + QLatin1Char('\'');
        TObjectDDL::AppendSlash(&lines, false);
        o.AddMigrateNode(parent, column, comment, QString(), QString(), false, false);
    }
}

void AddObjectIndexes(TObjectDDL& o, const QString& tableOwner, const QString& tableName, QStringList& lines,
                      TObjectType parentType, TMigrateNodes* parent)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    const bool skipKeys = prefs.ExtractDDLTableConstInclude && prefs.ExtractDDLTableConstInline;
    const bool sv90 = o.OracleVersion() >= QLatin1String("9.0");
    const bool tv80 = o.TargetOracleVersion() >= QLatin1String("8.0");
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    if (logonSchema(o, tableOwner) && !ObjectTypeInList(parentType, {ttTable, ttCluster, ttMaterializedView})) {
        q->SQL() << QStringLiteral("SELECT :OWNER, AI.INDEX_NAME") << QStringLiteral("FROM SYS.USER_INDEXES AI")
                 << QStringLiteral("WHERE AI.TABLE_NAME = :TABLE_NAME AND")
                 << QStringLiteral("AI.INDEX_NAME NOT LIKE 'SYS\\_%' ESCAPE '\\'");
        bindString(*q, QStringLiteral("OWNER"), tableOwner);
        if (skipKeys) {
            q->SQL() << QStringLiteral("AND ( NOT EXISTS (") << QStringLiteral("SELECT 1 FROM SYS.USER_CONSTRAINTS AC")
                     << QStringLiteral("WHERE AC.CONSTRAINT_TYPE IN ('P', 'U') AND (");
            if (sv90)
                q->SQL() << QStringLiteral("( AC.INDEX_NAME = AI.INDEX_NAME ) OR");
            q->SQL() << QStringLiteral("( AC.CONSTRAINT_NAME = AI.INDEX_NAME ) )") << QStringLiteral(") )");
        }
        if (tv80)
            q->SQL() << QStringLiteral("AND AI.GENERATED = 'N'");
    } else {
        const QString prefix = o.SysViewPrefix();
        q->SQL() << QStringLiteral("SELECT AI.OWNER, AI.INDEX_NAME")
                 << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_INDEXES AI")
                 << QStringLiteral("WHERE AI.TABLE_OWNER = :TABLE_OWNER AND") << QStringLiteral("AI.TABLE_NAME = :TABLE_NAME AND")
                 << QStringLiteral("AI.INDEX_NAME NOT LIKE 'SYS\\_%' ESCAPE '\\'");
        if (parentType == ttMaterializedView)
            q->SQL() << QStringLiteral("AND AI.INDEX_NAME NOT LIKE 'I\\_SNAP$\\_'||AI.TABLE_NAME ESCAPE '\\'");
        if (skipKeys) {
            q->SQL() << QStringLiteral("AND ( NOT EXISTS (")
                     << QStringLiteral("SELECT 1 FROM SYS.") + prefix + QStringLiteral("_CONSTRAINTS AC")
                     << QStringLiteral("WHERE AC.CONSTRAINT_TYPE IN ('P', 'U') AND (");
            if (sv90)
                q->SQL() << QStringLiteral("( AC.INDEX_OWNER = AI.OWNER AND") << QStringLiteral("AC.INDEX_NAME = AI.INDEX_NAME ) OR");
            q->SQL() << QStringLiteral("( AC.OWNER = AI.OWNER AND") << QStringLiteral("AC.CONSTRAINT_NAME = AI.INDEX_NAME ) )")
                     << QStringLiteral(") )");
        } else if (parentType == ttMaterializedView) {
            q->SQL() << QStringLiteral("AND NOT EXISTS (") << QStringLiteral("SELECT 1")
                     << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_CONSTRAINTS AC")
                     << QStringLiteral("WHERE AC.CONSTRAINT_TYPE = 'P'");
            if (!sv90)
                q->SQL() << QStringLiteral("AND AC.OWNER = AI.OWNER") << QStringLiteral("AND AC.CONSTRAINT_NAME = AI.INDEX_NAME )");
            else
                q->SQL() << QStringLiteral("AND AC.INDEX_OWNER = AI.OWNER") << QStringLiteral("AND AC.INDEX_NAME = AI.INDEX_NAME )");
        }
        if (tv80)
            q->SQL() << QStringLiteral("AND AI.GENERATED = 'N'");
        bindString(*q, QStringLiteral("TABLE_OWNER"), tableOwner);
    }
    if (parentType == ttCluster)
        q->SQL() << QStringLiteral("AND TABLE_TYPE = 'CLUSTER'");
    q->SQL() << QStringLiteral("ORDER BY 1, 2");
    bindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    q->Execute();
    QStringList copy = lines;
    for (; !q->Eof(); q->Next()) {
        const QString indexOwner = q->FieldAsString(0);
        const QString indexName = q->FieldAsString(1);
        const auto before = [&o, &copy, parent, indexOwner, indexName] {
            o.AddMigrateNodes(parent, indexName, indexOwner, QString(), QString(), false, false);
            const QString ownerText = indexOwner == o.SourceObjectOwner() ? o.ObjectOwner() : indexOwner;
            o.MakeDropStatement(ttIndex, ownerText, indexName, &copy);
        };
        ReadIndexDDL(o, indexOwner, indexName, &copy, true, parent, before);
    }
    if (!(o.MigrateNodes() && o.MigrateNodes()->ExcludeIndexesFromMainDDL))
        lines = copy;
}

void AddObjectTriggers(TObjectDDL& o, const QString& createHead, QStringList& lines, bool extract, bool appendSlash,
                       TMigrateNodes* parent)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    const TObjectType kind = o.ObjectType();
    if (!((isTableKind(kind) && prefs.ExtractDDLTableTriggers) || (kind == ttView && prefs.ExtractDDLViewTriggers)))
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    if (o.TargetOracleVersion() < QLatin1String("8.1"))
        q->SQL() << QStringLiteral("SELECT OWNER, TRIGGER_NAME, STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE, TABLE_OWNER, "
                                   "TABLE_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, 'TABLE' BASE_OBJECT_TYPE, NULL ACTION_TYPE");
    else
        q->SQL() << QStringLiteral("SELECT OWNER, TRIGGER_NAME, STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE, TABLE_OWNER, "
                                   "TABLE_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, BASE_OBJECT_TYPE, ACTION_TYPE");
    q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_TRIGGERS ")
             << QStringLiteral("WHERE TABLE_OWNER = :TABLE_OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME")
             << QStringLiteral("ORDER BY TRIGGER_TYPE, TRIGGERING_EVENT");
    bindString(*q, QStringLiteral("TABLE_OWNER"), o.SourceObjectOwner());
    bindString(*q, QStringLiteral("TABLE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    QStringList copy = lines;
    bool first = true;
    for (; !q->Eof(); q->Next()) {
        const QString owner = q->FieldAsString(QStringLiteral("OWNER"));
        const QString name = q->FieldAsString(QStringLiteral("TRIGGER_NAME"));
        const QString tableOwner = q->FieldAsString(QStringLiteral("TABLE_OWNER"));
        const QString tableName = q->FieldAsString(QStringLiteral("TABLE_NAME"));
        const auto before = [&] {
            if (first) {
                first = false;
                o.AddPrompt(ttTrigger, QString(), QString(), o.ObjectOwner(), o.ObjectName(), &copy,
                            TDDLAction::daCreateTableTriggers);
            }
            o.AddMigrateNodes(parent, name, owner, o.ObjectName(), QString(), false, false);
            if (extract)
                o.AddPrompt(o.ObjectType(), owner, name, tableOwner, tableName, &copy, TDDLAction::daCreateTrigger);
        };
        BuildTriggerDDL(o, createHead, &copy, extract, appendSlash, owner, name, *q, nullptr, before);
    }
    if (!(o.MigrateNodes() && o.MigrateNodes()->ExcludeTriggersFromMainDDL))
        lines = copy;
}

void BuildTriggerDDL(TObjectDDL& o, const QString& createHead, QStringList* lines, bool extract, bool appendSlash,
                     const QString& triggerOwner, const QString& triggerName, const OracleQuery& q,
                     TMigrateNodes* parent, const TObjectDDL::TSimpleProc& beforeExtract)
{
    if (!o.TryToAddExtractedObjects(QStringLiteral("TRIGGER"), triggerOwner, triggerName, QString()))
        return;
    if (beforeExtract)
        beforeExtract();
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    const QString ownerText =
        QuoteOracleName(triggerOwner) == o.SourceObjectOwner() ? o.ObjectOwner() : QuoteOracleName(triggerOwner);
    const QString qualified =
        (prefs.ExtractDDLSchemaName ? ownerText + QLatin1Char('.') : QString()) + QuoteOracleName(triggerName);
    if (lines)
        lines->append(createHead + qualified);

    QString description = trimRightOf(q.FieldAsString(QStringLiteral("DESCRIPTION")), u"\n\r ");
    int start = PosWholeWord(QStringLiteral("BEFORE"), description);
    if (start == 0)
        start = PosWholeWord(QStringLiteral("AFTER"), description);
    if (start == 0)
        start = PosWholeWord(QStringLiteral("INSTEAD"), description);
    if (start == 0) {
        // After the name's line; a description on one line is kept whole.
        const qsizetype crlf = description.indexOf(QStringLiteral("\r\n"));
        const qsizetype lf = description.indexOf(QLatin1Char('\n'));
        start = crlf >= 0 ? int(crlf) + 3 : (lf >= 0 ? int(lf) + 2 : 1);
    }
    description = trimLeftOf(description.mid(start - 1), u" \r\n");

    const QString baseType = q.FieldAsString(QStringLiteral("BASE_OBJECT_TYPE")).trimmed();
    const QString tableOwner = q.FieldAsString(QStringLiteral("TABLE_OWNER"));
    const QString tableName = q.FieldAsString(QStringLiteral("TABLE_NAME"));
    if (baseType == u"TABLE" || baseType == u"VIEW") {
        const QString upper = description.toUpper();
        const QString keyword = upper.contains(QLatin1String("ON NESTED TABLE")) ? QStringLiteral("OF") : QStringLiteral("ON");
        QString clause =
            (keyword + QLatin1Char(' ') + QuoteOracleName(tableOwner) + QLatin1Char('.') + QuoteOracleName(tableName)).toUpper();
        int pos = PosWholeWord(clause, upper);
        if (pos == 0) {
            clause = (keyword + QLatin1Char(' ') + QuoteOracleName(tableName)).toUpper();
            pos = PosWholeWord(clause, upper);
        }
        if (pos > 0) {
            const bool withOwner = prefs.ExtractDDLSchemaName || !logonSchema(o, tableOwner);
            const QString tableOwnerText = QuoteOracleName(tableOwner) == o.SourceObjectOwner()
                                               ? o.ObjectOwner()
                                               : QuoteOracleName(tableOwner);
            description.replace(pos - 1, clause.size(),
                                keyword + QLatin1Char(' ') +
                                    (withOwner ? tableOwnerText + QLatin1Char('.') : QString()) +
                                    QuoteOracleName(tableName));
        }
    } else if (baseType == u"SCHEMA") {
        const QString schemaWord = (ownerText + QStringLiteral(".SCHEMA")).toUpper();
        const int pos = PosWholeWord(schemaWord, description.toUpper());
        if (pos > 0)
            description.remove(pos - 1, ownerText.size() + 1);
    }
    if (lines)
        lines->append(QStringLiteral("  ") + description);
    o.AddMigrateNode(parent, QStringLiteral("DESCRIPTION"), o.ReplaceSchemaNames(description),
                     QStringLiteral("description"), QString(), true, false);

    if (!q.FieldIsNull(QStringLiteral("WHEN_CLAUSE"))) {
        const QString when = q.FieldAsString(QStringLiteral("WHEN_CLAUSE"));
        if (lines)
            lines->append(QStringLiteral("  WHEN (") + when + QLatin1Char(')'));
        o.AddMigrateNode(parent, QStringLiteral("WHEN_CLAUSE"), when, QStringLiteral("when clause"), QString(), true, false);
    }

    QString body = q.FieldAsString(QStringLiteral("TRIGGER_BODY"));
    if (q.FieldAsString(QStringLiteral("ACTION_TYPE")).trimmed() == u"CALL")
        body = QStringLiteral("  CALL ") + trimRightOf(body, u"\n\r ;");
    if (body.left(16).toUpper() == u"COMPOUND TRIGGER")
        body = QStringLiteral("  ") + body;
    if (lines)
        lines->append(body);
    o.AddMigrateNode(parent, QStringLiteral("BODY"), body, QStringLiteral("body"), QString(), true, false);
    if (lines)
        *lines = SplitTextLines(trimControl(lines->join(QStringLiteral("\r\n"))));

    const bool disabled = q.FieldAsString(QStringLiteral("STATUS")).trimmed() == u"DISABLED";
    if (appendSlash || (extract && disabled))
        TObjectDDL::AppendSlash(lines, false);
    o.AddShowErrors(lines);
    if (extract && disabled && lines) {
        lines->append(QStringLiteral("ALTER TRIGGER ") + qualified + QStringLiteral(" DISABLE"));
        if (appendSlash)
            TObjectDDL::AppendSlash(lines, false);
    }
}

void AddClusterClause(TObjectDDL& o, QStringList& lines, const QString& tableName, const QString& owner,
                      const QString& clusterName, TMigrateNodes* parent)
{
    QStringList columns;
    try {
        DDLWaitCursor cursor(o.ChangeCursor());
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT TAB_COLUMN_NAME");
        if (!logonSchema(o, owner)) {
            q->SQL() << QStringLiteral("FROM SYS.DBA_CLU_COLUMNS") << QStringLiteral("WHERE OWNER = :OWNER AND")
                     << QStringLiteral("CLUSTER_NAME = :CLUSTER_NAME AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME");
            bindString(*q, QStringLiteral("OWNER"), owner);
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_CLU_COLUMNS") << QStringLiteral("WHERE CLUSTER_NAME = :CLUSTER_NAME AND")
                     << QStringLiteral("TABLE_NAME = :TABLE_NAME");
        }
        bindString(*q, QStringLiteral("CLUSTER_NAME"), clusterName);
        bindString(*q, QStringLiteral("TABLE_NAME"), tableName);
        q->Execute();
        for (; !q->Eof(); q->Next()) {
            columns << q->FieldAsString(0);
            o.AddMigrateNode(parent, q->FieldAsString(0), QString(), QString(), QString(), false, false);
        }
    } catch (const EOracleError& e) {
        // Missing rights or views give the placeholder line; anything else
        // (a lost connection) is the caller's.
        if (e.errorCode() != 942 && e.errorCode() != 1031 && e.errorCode() != 904)
            throw;
        columns.clear();
    }
    if (!columns.isEmpty())
        lines << QStringLiteral("  CLUSTER ") + clusterName + QLatin1Char(' ') +
                     TCustomOracleClause::FramingParentheses(columns.join(QStringLiteral(", ")), ttCluster);
    else
        lines << QStringLiteral("  --CLUSTER ") + clusterName + QStringLiteral(" (/* COLUMNS NOT AVAILABLE */)");
}

QString ReadClusterHashExpression(TObjectDDL& o, OracleSession* session, const QString& owner,
                                  const QString& clusterName)
{
    if (!session)
        return {};
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT HASH_EXPRESSION");
    if (owner != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_CLUSTER_HASH_EXPRESSIONS")
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("CLUSTER_NAME = :CLUSTER_NAME");
        bindString(*q, QStringLiteral("OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_CLUSTER_HASH_EXPRESSIONS") << QStringLiteral("WHERE CLUSTER_NAME = :CLUSTER_NAME");
    }
    bindString(*q, QStringLiteral("CLUSTER_NAME"), clusterName);
    q->Execute();
    return q->Eof() ? QString() : q->FieldAsString(0);
}

void AddObjectViewType(TObjectDDL& o, QStringList& lines, bool extract, bool appendSlash, const QString& typeOwner,
                       const QString& typeName, bool forceRaiseError)
{
    if (!extract || !o.LocalExtractDDLPreferencesRec().ExtractDDLIncludeParentObjects)
        return;
    QString visited;
    o.AddReferencedTypes(lines, extract, appendSlash, typeOwner, typeName, QStringLiteral("TYPE"), visited,
                         forceRaiseError);
    TObjectDDL::ObjectSwitch sw(o, typeOwner, typeName, ttObjectType);
    o.ReadSources(o.CreateStatementHead(ttType, extract), lines, ObjectTypeToName(ttType, QStringLiteral("7.3")), extract,
                  appendSlash);
    if (o.LocalExtractDDLPreferencesRec().ExtractDDLStoredPackageWithBody)
        o.ReadSources(o.CreateStatementHead(ttObjectTypeBody, extract), lines,
                      ObjectTypeToName(ttObjectTypeBody, QStringLiteral("7.3")), extract, appendSlash);
    o.AddGrants(ttObjectType, typeOwner, typeName, lines, forceRaiseError);
    o.AddSynonyms(ttObjectType, typeOwner, typeName, lines, nullptr);
}

void AddReferencedObjects(TObjectDDL& o, QStringList& lines, bool extract, bool appendSlash, const QString& owner,
                          const QString& name, const QString& objectType)
{
    if (!extract || !o.LocalExtractDDLPreferencesRec().ExtractDDLIncludeParentObjects)
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AD.REFERENCED_OWNER, AD.REFERENCED_NAME, AD.REFERENCED_TYPE")
             << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_DEPENDENCIES AD")
             << QStringLiteral("WHERE AD.OWNER = :OWNER AND") << QStringLiteral("AD.NAME = :OBJECT_NAME AND")
             << QStringLiteral("AD.TYPE = :OBJECT_TYPE AND") << QStringLiteral("AD.REFERENCED_OWNER NOT IN ('SYS', 'PUBLIC') ")
             << QStringLiteral("ORDER BY 1,3,2");
    bindString(*q, QStringLiteral("OWNER"), owner);
    bindString(*q, QStringLiteral("OBJECT_NAME"), name);
    bindString(*q, QStringLiteral("OBJECT_TYPE"), objectType);
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        TExtractDDLPreferencesRec* prefs = o.ExtractDDLPreferencesRec();
        const bool comments = prefs->ExtractDDLScriptComments;
        const bool spool = prefs->ExtractDDLSpool;
        prefs->ExtractDDLIncludeParentObjects = false;
        prefs->ExtractDDLScriptComments = false;
        prefs->ExtractDDLSpool = false;
        struct Restore {
            TExtractDDLPreferencesRec* p;
            bool comments, spool;
            ~Restore()
            {
                p->ExtractDDLIncludeParentObjects = true;
                p->ExtractDDLScriptComments = comments;
                p->ExtractDDLSpool = spool;
            }
        } restore{prefs, comments, spool};
        TObjectDDL::ObjectSwitch sw(o, q->FieldAsString(0), q->FieldAsString(1),
                                    GetNativeObjectType(q->FieldAsString(2)));
        QStringList work;
        o.ReadDDL(work, nullptr, QString(), appendSlash, true, true, true, QString(), QString(), false, true, false);
        lines << work;
    }
}

} // namespace ddlreaders

void TObjectDDL::AddReferencedTypes(QStringList& lines, bool extract, bool appendSlash, const QString& owner,
                                    const QString& name, const QString& typeWord, QString& visited,
                                    bool forceRaiseError)
{
    if (!extract || !m_prefs.ExtractDDLIncludeParentObjects)
        return;
    if (visited.isEmpty())
        visited = QStringLiteral("~");
    DDLWaitCursor cursor(m_changeCursor);
    auto q = NewQuery();
    q->SQL() << QStringLiteral("SELECT AD.REFERENCED_OWNER, AD.REFERENCED_NAME, AD.REFERENCED_TYPE")
             << QStringLiteral("FROM SYS.") + m_sysViewPrefix + QStringLiteral("_DEPENDENCIES AD")
             << QStringLiteral("WHERE AD.OWNER = :OWNER AND") << QStringLiteral("AD.NAME = :OBJECT_NAME AND")
             << QStringLiteral("AD.TYPE = :OBJECT_TYPE AND") << QStringLiteral("AD.REFERENCED_TYPE IN ('TYPE') AND")
             << QStringLiteral("AD.REFERENCED_OWNER <> 'SYS' ") << QStringLiteral("ORDER BY 1,3,2");
    bindString(*q, QStringLiteral("OWNER"), owner);
    bindString(*q, QStringLiteral("OBJECT_NAME"), name);
    bindString(*q, QStringLiteral("OBJECT_TYPE"), typeWord);
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        const QString o = q->FieldAsString(0);
        const QString n = q->FieldAsString(1);
        const QString t = q->FieldAsString(2);
        const QString entry = o + QLatin1Char('.') + n + QLatin1Char('/') + t + QLatin1Char('~');
        if (visited.contains(QLatin1Char('~') + entry))
            continue;
        visited += entry;
        AddReferencedTypes(lines, extract, appendSlash, o, n, t, visited, forceRaiseError);
        ObjectSwitch sw(*this, o, n, ttObjectType);
        ReadSources(CreateStatementHead(ttType, extract), lines, ObjectTypeToName(ttType, QStringLiteral("7.3")), extract,
                    appendSlash);
        if (m_prefs.ExtractDDLStoredPackageWithBody)
            ReadSources(CreateStatementHead(ttObjectTypeBody, extract), lines,
                        ObjectTypeToName(ttObjectTypeBody, QStringLiteral("7.3")), extract, appendSlash);
        AddGrants(ttObjectType, o, n, lines, forceRaiseError);
        AddSynonyms(ttObjectType, o, n, lines, nullptr);
    }
}

} // namespace tw
