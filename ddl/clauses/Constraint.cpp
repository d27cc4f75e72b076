#include "ddl/clauses/Constraint.h"

#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/PromptsAndDrops.h"
#include "ddl/clauses/CustomClause.h"
#include "ddl/clauses/PhysicalAttributes.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

void execute(TObjectDDL& o, OracleQuery& q)
{
    DDLWaitCursor cursor(o.ChangeCursor());
    q.Execute();
}

TObjectType plainKind(TObjectType kind)
{
    switch (kind) {
    case ttReferencePrimaryKey:
        return ttPrimaryKey;
    case ttReferenceUniqueKey:
        return ttUniqueKey;
    case ttDependenceForeignKey:
    case ttReferenceForeignKey:
        return ttForeignKey;
    default:
        return kind;
    }
}

// Appends text to the last line; a text holding line breaks continues on new lines.
void appendToLast(QStringList& lines, const QString& text)
{
    if (lines.isEmpty())
        lines << QString();
    const QStringList parts = SplitTextLines(lines.takeLast() + text);
    lines << (parts.isEmpty() ? QStringList{QString()} : parts);
}

void addLine(QStringList& lines, const QString& text)
{
    lines << QString();
    appendToLast(lines, text);
}

void addStateClauses(QStringList& lines, int indent, TObjectDDL& o, const QString& tableName,
                     TObjectType parentType, const QString& constraintName, TObjectType kind, bool isInline,
                     bool iotTable, TMigrateNodes* typeChildren)
{
    TMigrateNodes* group = o.AddMigrateNodes(typeChildren, QStringLiteral("CONSTRAINT_STATE"), QString(), QString(),
                                             QString(), false, false);
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT NVL(INDEX_OWNER, OWNER) INDEX_OWNER, INDEX_NAME")
             << QStringLiteral(", DEFERRABLE, DEFERRED, RELY") << QStringLiteral(", STATUS, VALIDATED")
             << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("CONSTRAINTS"))
             << QStringLiteral("WHERE OWNER = :OWNER");
    clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    clause::AppendKeyCondition(*q, QStringLiteral("TABLE_NAME"), tableName);
    clause::AppendKeyCondition(*q, QStringLiteral("CONSTRAINT_NAME"), constraintName);
    execute(o, *q);
    if (q->Eof())
        return;
    const QString ind = TStrUtils::Spaces(indent);
    auto field = [&q](const char* name) { return q->FieldAsString(QString::fromLatin1(name)).trimmed(); };
    auto write = [&](const char* attr, const QString& text, bool recreate) {
        if (text.isEmpty())
            return;
        lines << ind + text;
        o.AddMigrateNode(group, QString::fromLatin1(attr), text, QString(), QString(), false, recreate);
    };
    const bool view = parentType == ttView;
    if (!view) {
        write("DEFERRABLE", field("DEFERRABLE"), true);
        if (!field("DEFERRED").isEmpty())
            write("INITIALLY", QStringLiteral("INITIALLY ") + field("DEFERRED"), false);
        write("RELY", field("RELY") == u"RELY" ? QStringLiteral("RELY") : QStringLiteral("NORELY"), false);
        if ((kind == ttPrimaryKey || kind == ttUniqueKey) && !(isInline && iotTable && kind == ttPrimaryKey))
            TTableUsingIndexOracleClause::AddClauseTo(lines, indent, o, field("INDEX_OWNER"), tableName,
                                                      field("INDEX_NAME"), isInline, group);
    }
    const QString status = o.LocalExtractDDLPreferencesRec().ExtractDDLTableConstDisable ? QStringLiteral("DISABLE")
                           : field("STATUS") == u"ENABLED"                               ? QStringLiteral("ENABLE")
                                                                                         : QStringLiteral("DISABLE");
    write("STATUS", status, false);
    write("VALIDATED", field("VALIDATED") == u"VALIDATED" ? QStringLiteral("VALIDATE") : QStringLiteral("NOVALIDATE"),
          false);
}

// The right side's node of the same constraint: the one with the same key, else the first.
TMigrateNode* findCounterpart(TMigrateNodes* nodes, const TMigrateNode* like)
{
    if (!nodes)
        return nullptr;
    TMigrateNode* first = nullptr;
    std::function<TMigrateNode*(TMigrateNodes*)> walk = [&](TMigrateNodes* list) -> TMigrateNode* {
        for (int i = 0; i < list->Count(); ++i) {
            TMigrateNode* n = list->At(i);
            if (n->fvFieldName == u"CONSTRAINT_TYPE") {
                if (!first)
                    first = n;
                if (n->fvKeyValue.compare(like->fvKeyValue, Qt::CaseInsensitive) == 0 &&
                    n->fvFieldValue.compare(like->fvFieldValue, Qt::CaseInsensitive) == 0)
                    return n;
            }
            if (n->fvChildren)
                if (TMigrateNode* c = walk(n->fvChildren.get()))
                    return c;
        }
        return nullptr;
    };
    TMigrateNode* found = walk(nodes);
    return found ? found : first;
}

void migrateConstraintState(TMigrateNode* node, TCompareSide side, TMigrateDDL& ddl, PMigrateInfo info,
                            TObjectType kind, const QString& parentTypeWord, const QString& tableName,
                            const QString& constraintName)
{
    if (side != TCompareSide::Left || !info)
        return;
    TMigrateNodes* left = node->fvChildren ? node->fvChildren->FindChildrentInDepth(QStringLiteral("CONSTRAINT_STATE"))
                                           : nullptr;
    if (!left)
        return;
    TMigrateNode* other = findCounterpart(info->NodesSides[1], node);
    TMigrateNodes* right = other && other->fvChildren
                               ? other->fvChildren->FindChildrentInDepth(QStringLiteral("CONSTRAINT_STATE"))
                               : nullptr;
    const qsizetype start = ddl.Text().size();
    for (const char* attr : {"DEFERRABLE", "INITIALLY", "RELY", "USING_INDEX", "STATUS", "VALIDATED"}) {
        if (QLatin1String(attr) == QLatin1String("USING_INDEX"))
            TTableUsingIndexOracleClause::Migrate(left, right, ddl, info, 4);
        else
            ddl.AppendAttribute(QString::fromLatin1(attr), left, right, info, 4);
    }
    if (ddl.Text().size() == start)
        return;
    const TMigrateParams* p = info->MigrateParams;
    const QString owner = p && !p->ParentObjectOwner.isEmpty() ? p->ParentObjectOwner : p ? p->ObjectOwner : QString();
    const QString parent = p && !p->ParentObjectName.isEmpty() ? p->ParentObjectName : tableName;
    const QString typeWord = p && !p->ParentObjectType.isEmpty() ? p->ParentObjectType : parentTypeWord;
    QString head;
    if (start > 0)
        head += QStringLiteral("\r\n");
    if (info->PreferencesRec) {
        const QString prompt =
            TDeprecated::GetPrompt(*info->PreferencesRec, kind, p ? p->ObjectOwner : QString(), constraintName, owner,
                                   parent, TDDLAction::daAlter, p ? p->TargetOracleVersion : QString());
        if (!prompt.isEmpty())
            head += prompt + QStringLiteral("\r\n");
    }
    const QString full = info->PreferencesRec ? info->PreferencesRec->GetFullNativeObjectName(owner, parent)
                                              : QualifiedOracleName(owner, parent, !owner.isEmpty());
    head += QStringLiteral("ALTER ") + typeWord + QLatin1Char(' ') + full + QStringLiteral("\r\n  MODIFY\r\n    CONSTRAINT ") +
            constraintName;
    ddl.Text().insert(start, head);
    ddl.Append(QStringLiteral("\r\n/\r\n"));
}

} // namespace

QString TConstraintOracleClause::GetConstraintColumns(TObjectDDL& o, const QString& owner, const QString& tableName,
                                                      const QString& constraintName, bool& hasHiddenColumn)
{
    hasHiddenColumn = false;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT COLUMN_NAME")
             << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("CONS_COLUMNS"))
             << QStringLiteral("WHERE OWNER = :OWNER") << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME")
             << QStringLiteral("  AND CONSTRAINT_NAME = :CONSTRAINT_NAME ") << QStringLiteral("ORDER BY POSITION ");
    clause::BindString(*q, QStringLiteral("OWNER"), owner);
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    clause::BindString(*q, QStringLiteral("CONSTRAINT_NAME"), constraintName);
    execute(o, *q);
    QStringList cols;
    for (; !q->Eof(); q->Next()) {
        const QString c = q->FieldAsString(QStringLiteral("COLUMN_NAME"));
        if (c.startsWith(QLatin1String("SYS_NC")))
            hasHiddenColumn = true;
        cols << QuoteOracleName(c);
    }
    return cols.join(QStringLiteral(", "));
}

bool TConstraintOracleClause::GetForeignKeyInfo(TObjectDDL& o, const QString& tableName,
                                                const QString& constraintName, TForeignKeyInfo& info)
{
    info = TForeignKeyInfo();
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT R_OWNER, R_CONSTRAINT_NAME, DELETE_RULE ")
             << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("CONSTRAINTS"))
             << QStringLiteral("WHERE OWNER = :OWNER") << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME")
             << QStringLiteral("  AND CONSTRAINT_NAME = :CONSTRAINT_NAME ");
    clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    clause::BindString(*q, QStringLiteral("CONSTRAINT_NAME"), constraintName);
    execute(o, *q);
    if (q->Eof())
        return false;
    info.Owner = q->FieldAsString(QStringLiteral("R_OWNER"));
    info.ConstraintName = q->FieldAsString(QStringLiteral("R_CONSTRAINT_NAME"));
    const QString rule = q->FieldAsString(QStringLiteral("DELETE_RULE")).trimmed();
    if (!rule.isEmpty() && rule != u"NO ACTION")
        info.DeleteClause = QStringLiteral("ON DELETE ") + rule + QLatin1Char(' ');
    return true;
}

QString TConstraintOracleClause::GetReferencedTableName(TObjectDDL& o, const QString& owner,
                                                        const QString& constraintName)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT TABLE_NAME")
             << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("CONSTRAINTS"))
             << QStringLiteral("WHERE OWNER = :OWNER") << QStringLiteral("  AND CONSTRAINT_NAME = :CONSTRAINT_NAME");
    clause::BindString(*q, QStringLiteral("OWNER"), owner);
    clause::BindString(*q, QStringLiteral("CONSTRAINT_NAME"), constraintName);
    execute(o, *q);
    return q->Eof() ? QString() : q->FieldAsString(QStringLiteral("TABLE_NAME"));
}

QString TConstraintOracleClause::GetCheckCondition(TObjectDDL& o, const QString& owner, const QString& tableName,
                                                   const QString& constraintName)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AC.SEARCH_CONDITION");
    if (!o.OwnerIsLogonSchema(owner)) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("CONSTRAINTS")) + QStringLiteral(" AC")
                 << QStringLiteral("WHERE AC.OWNER = :OWNER");
        clause::BindString(*q, QStringLiteral("OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_CONSTRAINTS AC") << QStringLiteral("WHERE 0=0");
    }
    q->SQL() << QStringLiteral("  AND AC.TABLE_NAME = :TABLE_NAME") << QStringLiteral("  AND AC.CONSTRAINT_TYPE = 'C'")
             << QStringLiteral("  AND AC.CONSTRAINT_NAME = :CONSTRAINT_NAME");
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    clause::BindString(*q, QStringLiteral("CONSTRAINT_NAME"), constraintName);
    execute(o, *q);
    return q->Eof() ? QString() : q->Field(QStringLiteral("SEARCH_CONDITION")).toString().trimmed();
}

bool TConstraintOracleClause::IsColumnNotNullable(TObjectDDL& o, const QString& owner, const QString& tableName,
                                                  const QString& columns)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT NULLABLE");
    if (!o.OwnerIsLogonSchema(owner)) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("TAB_COLUMNS"))
                 << QStringLiteral("WHERE OWNER = :OWNER");
        clause::BindString(*q, QStringLiteral("OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_COLUMNS") << QStringLiteral("WHERE 0=0");
    }
    clause::AppendKeyCondition(*q, QStringLiteral("TABLE_NAME"), tableName);
    clause::AppendKeyCondition(*q, QStringLiteral("COLUMN_NAME"), StripDoubleQuotes(columns.trimmed()));
    execute(o, *q);
    return !q->Eof() && q->FieldAsString(QStringLiteral("NULLABLE")).trimmed() == u"N";
}

bool TConstraintOracleClause::HasCheckConditionIsNotNull(const QString& constraintName, const QString& condition)
{
    return condition.endsWith(QLatin1String(" IS NOT NULL")) && constraintName.startsWith(QLatin1String("SYS_C")) &&
           !condition.contains(QLatin1Char('.'));
}

bool TConstraintOracleClause::IsCheckColumnNotNull(TObjectDDL& o, const QString& owner, const QString& tableName,
                                                   const QString& constraintName, const QString& condition)
{
    bool hidden = false;
    const QString cols = GetConstraintColumns(o, owner, tableName, constraintName, hidden);
    return HasCheckConditionIsNotNull(constraintName, condition) && IsColumnNotNullable(o, owner, tableName, cols);
}

QString TConstraintOracleClause::GetConstraintCode(TObjectType objectType, TObjectType parentObjectType)
{
    switch (objectType) {
    case ttPrimaryKey:
    case ttPrimaryKeyFolder:
        return QStringLiteral("P");
    case ttUniqueKey:
    case ttUniqueKeyFolder:
        return QStringLiteral("U");
    case ttForeignKey:
    case ttForeignKeyFolder:
        return QStringLiteral("R");
    case ttCheck:
        return QStringLiteral("C");
    case ttCheckFolder:
        return parentObjectType == ttView || parentObjectType == ttReferenceView ? QStringLiteral("V")
                                                                                  : QStringLiteral("C");
    default:
        return {};
    }
}

QString TConstraintOracleClause::GetConstraintName(TObjectType objectType)
{
    switch (objectType) {
    case ttPrimaryKey:
    case ttPrimaryKeyFolder:
        return QStringLiteral("PRIMARY KEY");
    case ttUniqueKey:
    case ttUniqueKeyFolder:
        return QStringLiteral("UNIQUE");
    case ttForeignKey:
    case ttForeignKeyFolder:
        return QStringLiteral("FOREIGN KEY");
    case ttCheck:
    case ttCheckFolder:
        return QStringLiteral("CHECK");
    default:
        return {};
    }
}

bool TConstraintOracleClause::AddClauseTo(QStringList& lines, int indent, TObjectDDL& o, const QString& tableName,
                                          TObjectType parentType, const QString& constraintName,
                                          TObjectType constraintType, bool isInline, bool iotTable,
                                          bool verifyNotNullColumn, bool appendSlash, TMigrateNodes* parentMigrateNodes,
                                          const TObjectDDL::TSimpleProc& beforeExtractProc)
{
    const TObjectType kind = plainKind(constraintType);
    const QString owner = o.SourceObjectOwner();
    if (!o.TryToAddExtractedObjects(QStringLiteral("CONSTRAINT") + QString::number(int(kind)), owner, tableName,
                                    constraintName))
        return false;
    if (o.MigrateMode() && isInline && !iotTable)
        return false;
    if (beforeExtractProc)
        beforeExtractProc();
    bool hidden = false;
    const QString cols = GetConstraintColumns(o, owner, tableName, constraintName, hidden);
    o.SetNonSystemConstaraint(!hidden);
    if (hidden)
        return true;
    const QString parentTypeWord = ObjectTypeToOracleType(parentType, QStringLiteral("7.3"));
    TMigrateNode* typeNode = o.AddMigrateNode(parentMigrateNodes, QStringLiteral("CONSTRAINT_TYPE"),
                                              ObjectTypeToName(kind, QStringLiteral("7.3")),
                                              QStringLiteral("constraint type"), QString(), false, true);
    TMigrateNodes* typeChildren = nullptr;
    if (typeNode) {
        if (!isInline)
            typeNode->fvMigrateMethod = [kind, parentTypeWord, tableName, constraintName](
                                            TMigrateNode* n, TCompareSide side, TMigrateDDL& ddl, PMigrateInfo info) {
                migrateConstraintState(n, side, ddl, info, kind, parentTypeWord, tableName, constraintName);
            };
        typeChildren = typeNode->CreateChildren();
        if (!cols.isEmpty())
            typeNode->AddKeyValue(QStringLiteral("COLS"), cols);
    }
    const bool named = !(constraintName.startsWith(QLatin1String("SYS_C")) ||
                         (isInline && iotTable && kind == ttPrimaryKey && constraintName.startsWith(QLatin1String("SYS_"))));
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList clauseLines;
    switch (kind) {
    case ttPrimaryKey:
        clauseLines << QStringLiteral("PRIMARY KEY ") + TCustomOracleClause::FramingParentheses(cols, kind);
        break;
    case ttUniqueKey:
        clauseLines << QStringLiteral("UNIQUE ") + TCustomOracleClause::FramingParentheses(cols, kind);
        break;
    case ttForeignKey: {
        TForeignKeyInfo fk;
        const bool found = GetForeignKeyInfo(o, tableName, constraintName, fk);
        const QString refTable = found ? GetReferencedTableName(o, fk.Owner, fk.ConstraintName) : QString();
        if (refTable.isEmpty()) {
            // Without the referenced key the REFERENCES part cannot be written.
            const QString message =
                PickLangText(QStringLiteral("Cannot read the key referenced by foreign key %1./Не удается прочитать "
                                            "ключ, на который ссылается внешний ключ %1./"))
                    .arg(QualifiedOracleName(owner, constraintName, true));
            lines << TStrUtils::Spaces(indent) + QStringLiteral("--") + message;
            if (o.ExternalParams())
                o.ExternalParams()->LastErrorMessage = message;
            return true;
        }
        bool refHidden = false;
        const QString refCols = GetConstraintColumns(o, fk.Owner, refTable, fk.ConstraintName, refHidden);
        const QString refName = fk.Owner != owner ? prefs.GetFullNativeObjectNameOr(fk.Owner, refTable, true)
                                                  : prefs.GetFullNativeObjectNameOr(o.ObjectOwner(), refTable, false);
        clauseLines << QStringLiteral("FOREIGN KEY ") + TCustomOracleClause::FramingParentheses(cols, kind)
                    << QStringLiteral("REFERENCES ") + refName + TCustomOracleClause::FramingParentheses(refCols, kind) +
                           fk.DeleteClause;
        break;
    }
    case ttCheck: {
        const QString condition = GetCheckCondition(o, owner, tableName, constraintName);
        if (condition.isEmpty())
            break;
        if (HasCheckConditionIsNotNull(constraintName, condition) &&
            IsColumnNotNullable(o, owner, tableName, cols)) {
            if (verifyNotNullColumn)
                break;
            o.SetNonSystemConstaraint(true);
        }
        clauseLines << QStringLiteral("CHECK ") + TCustomOracleClause::FramingParentheses(condition, kind);
        break;
    }
    default:
        break;
    }
    if (clauseLines.isEmpty())
        return true;
    if (typeNode)
        typeNode->AddKeyValue(QStringLiteral("TYPE"), clauseLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (isInline) {
        lines << TStrUtils::Spaces(indent);
        const int inner = indent + 2;
        if (named) {
            appendToLast(lines, QStringLiteral("CONSTRAINT ") + QuoteOracleName(constraintName) + QLatin1Char(' '));
            lines << TStrUtils::Spaces(inner);
        }
        appendToLast(lines, clauseLines.first());
        for (int i = 1; i < clauseLines.size(); ++i)
            addLine(lines, TStrUtils::Spaces(inner) + clauseLines.at(i));
        addStateClauses(lines, inner, o, tableName, parentType, constraintName, kind, isInline, iotTable, typeChildren);
        AppendToLastListLine(lines, QStringLiteral(","));
        return true;
    }
    const QString parentOwner = o.TargetParentObjectOwner(o.ObjectOwner());
    const QString parentName = o.TargetParentObjectName(tableName);
    o.AddPrompt(kind, o.ObjectOwner(), constraintName, parentOwner, parentName, &lines, TDDLAction::daCreateObject);
    lines << QStringLiteral("ALTER ") + parentTypeWord + QLatin1Char(' ') +
                 prefs.GetFullNativeObjectName(parentOwner, parentName)
          << QStringLiteral("  ADD");
    if (named)
        lines << QStringLiteral("    CONSTRAINT ") + QuoteOracleName(constraintName);
    for (const QString& l : clauseLines)
        addLine(lines, QStringLiteral("    ") + l);
    addStateClauses(lines, 4, o, tableName, parentType, constraintName, kind, isInline, iotTable, typeChildren);
    if (appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
    return true;
}

} // namespace tw
