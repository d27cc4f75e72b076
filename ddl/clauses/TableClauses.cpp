#include "ddl/clauses/TableClauses.h"

#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

void execute(TObjectDDL& o, OracleQuery& q)
{
    DDLWaitCursor cursor(o.ChangeCursor());
    q.Execute();
}

// The owner test on the source owner; USER_ views need no owner line.
void fromOwnerView(TObjectDDL& o, OracleQuery& q, const QString& view, const QString& ownerColumn,
                   const QString& userWhere)
{
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q.SQL() << QStringLiteral("FROM ") + o.DictionaryView(view)
                << QStringLiteral("WHERE %1 = :OWNER").arg(ownerColumn);
        clause::BindString(q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_") + view << userWhere;
    }
}

} // namespace

// ---- flashback archive ------------------------------------------------------------

void TTableFlashbackArchiveOracleClause::AddClauseTo(QStringList& lines, int indent, TObjectDDL& o,
                                                     const QString& tableName, TMigrateNodes* parentMigrateNodes)
{
    if (o.TargetOracleVersion() < QLatin1String("B.1"))
        return;
    const QString ind = TStrUtils::Spaces(indent);
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner()) && o.SysViewPrefix().toUpper() != u"DBA") {
        lines << ind + QStringLiteral("--") +
                     PickLangText(QStringLiteral(
                         "Cannot retrieve FLASHBACK ARCHIVE parameters. View SYS.DBA_FLASHBACK_ARCHIVE_TABLES probably be "
                         "inaccessible./Не удается получить информацию о параметрах FLASHBACK ARCHIVE. Представление "
                         "SYS.DBA_FLASHBACK_ARCHIVE_TABLES недоступно./"));
        return;
    }
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT FLASHBACK_ARCHIVE_NAME");
    fromOwnerView(o, *q, QStringLiteral("FLASHBACK_ARCHIVE_TABLES"), QStringLiteral("OWNER_NAME"),
                  QStringLiteral("WHERE 1=1"));
    clause::AppendKeyCondition(*q, QStringLiteral("TABLE_NAME"), tableName);
    execute(o, *q);
    if (q->Eof())
        return;
    const QString name = q->FieldAsString(QStringLiteral("FLASHBACK_ARCHIVE_NAME")).trimmed();
    if (name.isEmpty())
        return;
    lines << ind + QStringLiteral("FLASHBACK ARCHIVE ") + QuoteOracleName(name);
    o.AddMigrateNodeRecreate(parentMigrateNodes, QStringLiteral("FLASHBACK_ARCHIVE"), name, QString());
}

// ---- nested tables ----------------------------------------------------------------

namespace {

void addNestedTableLevel(QStringList& lines, int indent, TObjectDDL& o, const QString& tableName,
                         TTableNestedOracleClause::TParentKind kind, const QString& partitionName, QString& fingerprint,
                         int level)
{
    using K = TTableNestedOracleClause::TParentKind;
    const QString tv = o.TargetOracleVersion();
    if (kind == K::PARTITION && tv < QLatin1String("B.2"))
        return;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral(
                    "SELECT NT.TABLE_NAME, NT.TABLE_TYPE_OWNER, NT.TABLE_TYPE_NAME, NT.PARENT_TABLE_COLUMN, "
                    "NT.STORAGE_SPEC, NT.RETURN_TYPE")
             << (tv >= QLatin1String("9.2") ? QStringLiteral(", NT.ELEMENT_SUBSTITUTABLE")
                                            : QStringLiteral(", NULL ELEMENT_SUBSTITUTABLE"));
    // The dictionary is read with the source owner (the target owner of a migration need not exist there).
    const bool ownView = o.OwnerIsLogonSchema(o.SourceObjectOwner()) && tv >= QLatin1String("9.2");
    if (kind == K::PARTITION) {
        q->SQL() << QStringLiteral(", TP.PARTITION_NAME");
        if (!ownView) {
            q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("NESTED_TABLES")) + QStringLiteral(" NT")
                     << QStringLiteral("   , ") + o.DictionaryView(QStringLiteral("TAB_PARTITIONS")) + QStringLiteral(" TP")
                     << QStringLiteral("WHERE NT.OWNER = :OWNER") << QStringLiteral("  AND TP.TABLE_OWNER = :OWNER");
            clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_NESTED_TABLES NT") << QStringLiteral("   , SYS.USER_TAB_PARTITIONS TP")
                     << QStringLiteral("WHERE 0=0");
        }
        q->SQL() << QStringLiteral("  AND TP.TABLE_NAME = NT.TABLE_NAME") << QStringLiteral("  AND TP.IS_NESTED = 'YES'")
                 << QStringLiteral("  AND TP.PARENT_TABLE_PARTITION = :PARTITION_NAME");
        clause::BindString(*q, QStringLiteral("PARTITION_NAME"), partitionName);
    } else if (ownView) {
        q->SQL() << QStringLiteral("FROM SYS.USER_NESTED_TABLES NT") << QStringLiteral("WHERE 0=0");
    } else {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("NESTED_TABLES")) + QStringLiteral(" NT")
                 << QStringLiteral("WHERE NT.OWNER = :OWNER");
        clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    }
    q->SQL() << QStringLiteral("  AND NT.PARENT_TABLE_NAME = :TABLE_NAME");
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    execute(o, *q);
    if (q->Eof())
        return;
    int ind = indent;
    if (level > 0) {
        lines << TStrUtils::Spaces(ind) + QStringLiteral("(");
        ind += 2;
    }
    for (; !q->Eof(); q->Next()) {
        auto f = [&q](const char* n) { return FieldAsStringDef(*q, QString::fromLatin1(n), QString()).trimmed(); };
        lines << TStrUtils::Spaces(ind) + QStringLiteral("NESTED TABLE ") + QuoteOracleName(f("PARENT_TABLE_COLUMN"));
        const QString inner = TStrUtils::Spaces(ind + 2);
        QString substitutable;
        if (kind == K::TABLE) {
            if (f("ELEMENT_SUBSTITUTABLE") == u"Y")
                substitutable = QStringLiteral("SUBSTITUTABLE AT ALL LEVELS");
            else if (f("ELEMENT_SUBSTITUTABLE") == u"N")
                substitutable = QStringLiteral("NOT SUBSTITUTABLE AT ALL LEVELS");
            if (!substitutable.isEmpty())
                lines << inner + substitutable;
        }
        const QString storageName = kind == K::PARTITION ? f("PARTITION_NAME") : f("TABLE_NAME");
        lines << inner + QStringLiteral("STORE AS ") + QuoteOracleName(storageName);
        QString nested;
        addNestedTableLevel(lines, ind + 4, o, f("TABLE_NAME"), kind, f("PARTITION_NAME"), nested, level + 1);
        const QString returnType = f("RETURN_TYPE");
        if (!returnType.isEmpty())
            lines << inner + QStringLiteral("RETURN AS ") + returnType;
        fingerprint += substitutable + storageName + nested + storageName + returnType;
    }
    if (level > 0)
        lines << TStrUtils::Spaces(indent) + QStringLiteral(")");
}

} // namespace

void TTableNestedOracleClause::nested_table_col_properties(QStringList& lines, int indent, TObjectDDL& o,
                                                           const QString& parentTableName,
                                                           TMigrateNodes* parentMigrateNodes, TParentKind parentKind,
                                                           const QString& parentPartitionName)
{
    QString fingerprint;
    addNestedTableLevel(lines, indent, o, parentTableName, parentKind, parentPartitionName, fingerprint, 0);
    if (!fingerprint.isEmpty())
        o.AddMigrateNodeRecreate(parentMigrateNodes, QStringLiteral("NESTED_TABLE"), fingerprint, QString());
}

// ---- partition bound --------------------------------------------------------------

QString TTablePartitionOracleClause::GetHighValueSuffix(TPartitioningType type, const QString& highValue)
{
    if (highValue.isEmpty())
        return {};
    if (type == TPartitioningType::RANGE)
        return QStringLiteral(" VALUES LESS THAN (") + highValue + QLatin1Char(')');
    if (type == TPartitioningType::LIST)
        return QStringLiteral(" VALUES (") + highValue + QLatin1Char(')');
    return {};
}

// ---- supplemental logging ---------------------------------------------------------

namespace {

void migrateSupplementalLogging(TMigrateNode* node, TCompareSide side, TMigrateDDL& ddl, PMigrateInfo info)
{
    if (!node->fvChildren || node->fvChildren->Count() == 0 || !info || !info->NodesSides[0] || !info->NodesSides[1])
        return;
    TMigrateNodes* groups = node->fvChildren->FindChildrentInDepth(QStringLiteral("SUPPLEMENTAL_LOG.MAIN_CLAUSES"));
    if (!groups)
        return;
    bool any = false;
    const TMigrateParams* p = info->MigrateParams;
    for (int i = 0; i < groups->Count(); ++i) {
        TMigrateNode* g = groups->At(i);
        bool different = g->fvMigrateStatus == TMigrateStatus::Different;
        if (g->fvChildren)
            for (int k = 0; k < g->fvChildren->Count(); ++k)
                different = different || g->fvChildren->At(k)->fvMigrateStatus == TMigrateStatus::Different;
        if (!different) {
            g->fvMigrateStatus = TMigrateStatus::Equal;
            continue;
        }
        g->fvMigrateStatus = TMigrateStatus::Migrated;
        if (!any) {
            const QString owner = p ? p->ObjectOwner : QString();
            const QString name = p ? p->ObjectName : QString();
            ddl.Append(QStringLiteral("ALTER TABLE ") +
                       (info->PreferencesRec ? info->PreferencesRec->GetFullNativeObjectName(owner, name)
                                             : QualifiedOracleName(owner, name, !owner.isEmpty())));
            any = true;
        }
        ddl.Append(QStringLiteral("\r\n  ") +
                   (side == TCompareSide::Left ? QStringLiteral("ADD") : QStringLiteral("DROP")) +
                   QStringLiteral(" SUPPLEMENTAL LOG ") + g->fvFieldName);
        if (g->fvChildren)
            for (int k = 0; k < g->fvChildren->Count(); ++k) {
                TMigrateNode* c = g->fvChildren->At(k);
                c->fvMigrateStatus = TMigrateStatus::Migrated;
                if (side == TCompareSide::Left)
                    ddl.Append(QStringLiteral("\r\n    ") + c->fvFieldValue);
            }
    }
    if (!any)
        return;
    info->AddDiffersBy(QStringLiteral("supplemental logging"));
    ddl.Append(QStringLiteral("\r\n/\r\n"));
}

} // namespace

void TTableSupplementalLogOracleClause::supplemental_logging_props(QStringList& lines, int indent, TObjectDDL& o,
                                                                   const QString& tableName,
                                                                   TMigrateNodes* parentMigrateNodes)
{
    TMigrateNode* logNode = o.AddMigrateNode(parentMigrateNodes, QStringLiteral("SUPPLEMENTAL_LOG"), QString(),
                                             QString(), QString(), false, false);
    TMigrateNodes* logChildren = nullptr;
    if (logNode) {
        logNode->fvMigrateProc = migrateSupplementalLogging;
        logChildren = logNode->CreateChildren();
    }
    const QString tv = o.TargetOracleVersion();
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT LOG_GROUP_NAME, ALWAYS")
             << (tv >= QLatin1String("A.1") ? QStringLiteral(", LOG_GROUP_TYPE") : QStringLiteral(", NULL LOG_GROUP_TYPE"));
    fromOwnerView(o, *q, QStringLiteral("LOG_GROUPS"), QStringLiteral("OWNER"), QStringLiteral("WHERE 1=1"));
    q->SQL() << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME") << QStringLiteral("ORDER BY LOG_GROUP_NAME");
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    execute(o, *q);
    std::unique_ptr<OracleQuery> cols;
    TMigrateNodes* mainClauses = nullptr;
    bool first = true;
    const QString ind = TStrUtils::Spaces(indent);
    static const QStringList dataKinds{QStringLiteral("ALL"), QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN KEY"),
                                       QStringLiteral("PRIMARY KEY")};
    for (; !q->Eof(); q->Next()) {
        if (first) {
            mainClauses = o.AddMigrateNodes(logChildren, QStringLiteral("SUPPLEMENTAL_LOG.MAIN_CLAUSES"), QString(),
                                            QString(), QString(), false, false);
            first = false;
        }
        const QString groupName = q->FieldAsString(QStringLiteral("LOG_GROUP_NAME")).trimmed();
        const QString type = q->FieldAsString(QStringLiteral("LOG_GROUP_TYPE")).trimmed();
        QString text;
        if (type.endsWith(QLatin1String("LOGGING"), Qt::CaseInsensitive))
            for (const QString& k : dataKinds)
                if (type.startsWith(k, Qt::CaseInsensitive)) {
                    text = QStringLiteral("DATA (%1) COLUMNS").arg(k);
                    break;
                }
        const bool userGroup = text.isEmpty();
        if (userGroup)
            text = QStringLiteral("GROUP ") + groupName;
        lines << ind + QStringLiteral("SUPPLEMENTAL LOG ") + text;
        TMigrateNodes* groupNodes = o.AddMigrateNodes(mainClauses, text, QString(), QString(), QString(), false, false);
        if (!cols) {
            cols = o.NewQuery();
            cols->SQL() << QStringLiteral("SELECT COLUMN_NAME")
                        << (tv >= QLatin1String("A.1") ? QStringLiteral(", LOGGING_PROPERTY")
                                                       : QStringLiteral(", NULL LOGGING_PROPERTY"));
            fromOwnerView(o, *cols, QStringLiteral("LOG_GROUP_COLUMNS"), QStringLiteral("OWNER"),
                          QStringLiteral("WHERE 1=1"));
            cols->SQL() << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME")
                        << QStringLiteral("  AND LOG_GROUP_NAME = :LOG_GROUP_NAME") << QStringLiteral("ORDER BY POSITION");
            clause::BindString(*cols, QStringLiteral("TABLE_NAME"), tableName);
            cols->DeclareVariable(QStringLiteral("LOG_GROUP_NAME"), OracleVarType::String);
        }
        cols->SetVariable(QStringLiteral("LOG_GROUP_NAME"), groupName);
        execute(o, *cols);
        if (!cols->Eof()) {
            QStringList names;
            for (; !cols->Eof(); cols->Next()) {
                QString c = cols->FieldAsString(QStringLiteral("COLUMN_NAME"));
                if (cols->FieldAsString(QStringLiteral("LOGGING_PROPERTY")) == u"NO LOG")
                    c += QStringLiteral(" NO LOG");
                names << c;
            }
            lines << ind + QStringLiteral("  (");
            o.AddMigrateNode(groupNodes, QStringLiteral("("), QStringLiteral("("), QString(), QString(), false, false);
            for (int i = 0; i < names.size(); ++i) {
                const QString t = names.at(i) + (i + 1 < names.size() ? QStringLiteral(",") : QString());
                lines << ind + QStringLiteral("    ") + t;
                o.AddMigrateNode(groupNodes, t, QStringLiteral("  ") + t, QString(), QString(), false, false);
            }
            lines << ind + QStringLiteral("  )");
            o.AddMigrateNode(groupNodes, QStringLiteral(")"), QStringLiteral(")"), QString(), QString(), false, false);
        }
        if (userGroup && q->FieldAsString(QStringLiteral("ALWAYS")).trimmed() == u"ALWAYS") {
            lines << ind + QStringLiteral("  ALWAYS");
            o.AddMigrateNode(groupNodes, QStringLiteral("ALWAYS"), QStringLiteral("ALWAYS"), QString(), QString(), false,
                             false);
        }
        AppendToLastListLine(lines, QStringLiteral(","));
    }
}

// ---- XML schema -------------------------------------------------------------------

void TTableXMLOracleClause::XMLSchema_spec(QStringList& lines, int indent, TObjectDDL& o, const QString& xmlSchema,
                                           const QString& elementName, const QString& anySchema,
                                           const QString& nonSchema, TMigrateNodes* parentMigrateNodes)
{
    const QString ind = TStrUtils::Spaces(indent + 2);
    auto write = [&](const char* attr, const QString& text) {
        lines << ind + text;
        o.AddMigrateNodeRecreate(parentMigrateNodes, QString::fromLatin1(attr), text, QString());
    };
    auto flag = [](const QString& v, const char* word) {
        if (v == u"YES")
            return QStringLiteral("ALLOW") + QLatin1String(word);
        if (v == u"NO")
            return QStringLiteral("DISALLOW") + QLatin1String(word);
        return QString();
    };
    if (!xmlSchema.trimmed().isEmpty())
        write("XMLSCHEMA", QStringLiteral("XMLSCHEMA \"") + xmlSchema.trimmed() + QLatin1Char('"'));
    if (!elementName.trimmed().isEmpty())
        write("ELEMENT", QStringLiteral("ELEMENT \"") + elementName.trimmed() + QLatin1Char('"'));
    if (const QString t = flag(nonSchema, " NONSCHEMA"); !t.isEmpty())
        write("NONSCHEMA", t);
    if (const QString t = flag(anySchema, " ANYSCHEMA"); !t.isEmpty())
        write("ANYSCHEMA", t);
}

} // namespace tw
