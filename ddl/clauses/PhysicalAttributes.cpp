#include "ddl/clauses/PhysicalAttributes.h"

#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/Storage.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

struct PhysicalAttr {
    TPhysicalAttributesOracleClause::TAttribute attr;
    const char* word;
    const char* column;
    int minimum;
};

const QList<PhysicalAttr>& physicalAttrs()
{
    using A = TPhysicalAttributesOracleClause::TAttribute;
    static const QList<PhysicalAttr> t{
        {A::PCTFREE, "PCTFREE", "PCT_FREE", 0},
        {A::PCTUSED, "PCTUSED", "PCT_USED", 0},
        {A::INITRANS, "INITRANS", "INI_TRANS", 1},
        {A::MAXTRANS, "MAXTRANS", "MAX_TRANS", 1},
    };
    return t;
}

} // namespace

void TPhysicalAttributesOracleClause::AddClauseTo(QStringList& lines, int indent, TObjectDDL& objectDDL,
                                                  const OracleQuery& query, TMigrateNodes* parentMigrateNodes,
                                                  const TClauseParams* clauseParams)
{
    const TClauseParams params = clauseParams ? *clauseParams : TClauseParams();
    if (!objectDDL.LocalExtractDDLPreferencesRec().ExtractDDLTableStorage || query.Eof())
        return;
    TMigrateNodes* group = objectDDL.AddMigrateNodes(parentMigrateNodes, QStringLiteral("PHYSICAL_ATTRIBUTES"),
                                                     QString(), QString(), QString(), false, false);
    const QString ind = TStrUtils::Spaces(indent);
    for (const PhysicalAttr& a : physicalAttrs()) {
        if (params.ExcludeAttributes.contains(a.attr))
            continue;
        QString value;
        if (!params.AttributeParams.GetValue(query, QString::fromLatin1(a.column), value))
            continue;
        value = value.trimmed();
        if (!clause::IsWholeNumberAtLeast(value, a.minimum))
            continue;
        const QString word = QString::fromLatin1(a.word);
        lines << ind + word + QLatin1Char(' ') + value;
        objectDDL.AddMigrateNode(group, word, value, QString(), ind + word + QLatin1Char(' '), false,
                                 params.AttributeParams.ForcedRecreate);
    }
    if (!params.ExcludeAttributes.contains(TAttribute::STORAGE)) {
        TStorageOracleClause::TClauseParams sp;
        sp.AttributeParams = params.AttributeParams;
        TStorageOracleClause::AddClauseTo(lines, indent, objectDDL, query, group, &sp);
    }
}

void TPhysicalAttributesOracleClause::Migrate(TMigrateNodes* parentLeftNodes, TMigrateNodes* parentRightNodes,
                                              TMigrateDDL& ddl, TMigrateInfo* info, int indent)
{
    const QString group = QStringLiteral("PHYSICAL_ATTRIBUTES");
    TMigrateNodes* left = parentLeftNodes ? parentLeftNodes->FindChildrentInDepth(group) : nullptr;
    TMigrateNodes* right = parentRightNodes ? parentRightNodes->FindChildrentInDepth(group) : nullptr;
    for (const PhysicalAttr& a : physicalAttrs())
        clause::AppendNamedAttribute(ddl, QString::fromLatin1(a.word), left, right, info, indent);
    TStorageOracleClause::Migrate(left, right, ddl, info, indent);
}

// ---- USING INDEX ------------------------------------------------------------------

namespace {

const QStringList& usingIndexAttributes()
{
    static const QStringList t{QStringLiteral("INDEX_NAME"),  QStringLiteral("TABLESPACE"),
                               QStringLiteral("PHYSICAL"),    QStringLiteral("LOGGING"),
                               QStringLiteral("ONLINE"),      QStringLiteral("COMPUTE_STATISTICS"),
                               QStringLiteral("COMPRESS"),    QStringLiteral("REVERSE"),
                               QStringLiteral("VISIBILITY")};
    return t;
}

} // namespace

void TTableUsingIndexOracleClause::AddClauseTo(QStringList& lines, int indent, TObjectDDL& o,
                                               const QString& tableOwner, const QString& tableName,
                                               const QString& indexName, bool isInline,
                                               TMigrateNodes* parentMigrateNodes)
{
    if (tableOwner.isEmpty() || indexName.isEmpty())
        return;
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    TMigrateNodes* group = o.AddMigrateNodes(parentMigrateNodes, QStringLiteral("USING_INDEX"), QString(), QString(),
                                             QString(), false, true);
    const QString ind = TStrUtils::Spaces(indent);
    const QString ind2 = TStrUtils::Spaces(indent + 2);
    if (prefs.ExtractDDLTableIndexes && !isInline && !indexName.startsWith(QLatin1String("SYS_"))) {
        const QString name = prefs.GetFullNativeObjectNameOr(
            tableOwner, indexName, tableOwner != o.SourceObjectOwner() && tableOwner != o.ObjectOwner());
        lines << ind + QStringLiteral("USING INDEX") << ind2 + name;
        o.AddMigrateNodeRecreate(group, QStringLiteral("INDEX_NAME"), name, QString());
        return;
    }
    const QString tv = o.TargetOracleVersion();
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT INDEX_TYPE, INDEX_TYPE, TABLESPACE_NAME")
             << QStringLiteral("  , PCT_FREE, INI_TRANS, MAX_TRANS, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS")
             << QStringLiteral("  , PCT_INCREASE, FREELISTS, FREELIST_GROUPS, BUFFER_POOL")
             << QStringLiteral("  , LOGGING") << QStringLiteral("  , COMPRESSION, PREFIX_LENGTH")
             << QStringLiteral("  , CASE WHEN LAST_ANALYZED IS NULL THEN 'NO' ELSE 'YES' END COMPUTE_STAT")
             << QStringLiteral("  , DEGREE, INSTANCES")
             << QStringLiteral("  ,%1 VISIBILITY").arg(tv < QLatin1String("B.1") ? QStringLiteral(" NULL") : QString())
             << QStringLiteral("  ,%1 FLASH_CACHE").arg(tv < QLatin1String("B.2") ? QStringLiteral(" NULL") : QString())
             << QStringLiteral("  ,%1 CELL_FLASH_CACHE")
                    .arg(tv < QLatin1String("B.2") ? QStringLiteral(" NULL") : QString());
    if (!o.OwnerIsLogonSchema(tableOwner)) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("INDEXES"))
                 << QStringLiteral("WHERE OWNER = :OWNER");
        clause::BindString(*q, QStringLiteral("OWNER"), tableOwner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_INDEXES") << QStringLiteral("WHERE 1=1");
    }
    clause::AppendKeyCondition(*q, QStringLiteral("TABLE_OWNER"), tableOwner);
    clause::AppendKeyCondition(*q, QStringLiteral("TABLE_NAME"), tableName);
    clause::AppendKeyCondition(*q, QStringLiteral("INDEX_NAME"), indexName);
    {
        DDLWaitCursor cursor(o.ChangeCursor());
        q->Execute();
    }
    const QString indexType = q->Eof() ? QString() : q->FieldAsString(QStringLiteral("INDEX_TYPE"));
    if (q->Eof() || indexType == u"DOMAIN")
        return;
    lines << ind + QStringLiteral("USING INDEX");
    auto field = [&q](const char* name) { return FieldAsStringDef(*q, QString::fromLatin1(name), QString()).trimmed(); };
    auto write = [&](const QString& attr, const QString& text, bool recreate = false) {
        if (text.isEmpty())
            return;
        lines << ind2 + text;
        o.AddMigrateNode(group, attr, text, QString(), QString(), false, recreate);
    };
    for (const QString& attr : usingIndexAttributes()) {
        if (attr == u"TABLESPACE") {
            if (prefs.ExtractDDLTableTablespace && !field("TABLESPACE_NAME").isEmpty())
                write(attr, QStringLiteral("TABLESPACE ") + field("TABLESPACE_NAME"));
        } else if (attr == u"PHYSICAL") {
            if (prefs.ExtractDDLTableStorage)
                TPhysicalAttributesOracleClause::AddClauseTo(lines, indent + 2, o, *q, group, nullptr);
        } else if (attr == u"LOGGING") {
            write(attr, field("LOGGING") == u"NO" ? QStringLiteral("NOLOGGING") : QStringLiteral("LOGGING"));
        } else if (attr == u"ONLINE") {
            if (prefs.ExtractDDLTableIndexesOnline && indexType != u"BITMAP" && indexType != u"CLUSTER" &&
                !indexType.contains(QLatin1String("FUNCTION-BASED")))
                write(attr, QStringLiteral("ONLINE"));
        } else if (attr == u"COMPUTE_STATISTICS") {
            if (prefs.ExtractDDLTableIndexesCompStat && field("COMPUTE_STAT") == u"YES" && tv >= QLatin1String("A.1") &&
                tv < QLatin1String("B.1"))
                write(attr, QStringLiteral("COMPUTE STATISTICS"));
        } else if (attr == u"COMPRESS") {
            if (field("COMPRESSION") == u"ENABLED" && !field("PREFIX_LENGTH").isEmpty())
                write(attr, QStringLiteral("COMPRESS ") + field("PREFIX_LENGTH"), true);
            else
                o.AddMigrateNodeRecreate(group, attr, QStringLiteral("NOCOMPRESS"), QString());
        } else if (attr == u"REVERSE") {
            if (indexType.contains(QLatin1String("/REV")))
                write(attr, QStringLiteral("REVERSE"), true);
        } else if (attr == u"VISIBILITY") {
            write(attr, field("VISIBILITY"));
        }
    }
}

void TTableUsingIndexOracleClause::Migrate(TMigrateNodes* parentLeftNodes, TMigrateNodes* parentRightNodes,
                                           TMigrateDDL& ddl, TMigrateInfo* info, int indent)
{
    const QString group = QStringLiteral("USING_INDEX");
    TMigrateNodes* left = parentLeftNodes ? parentLeftNodes->FindChildrentInDepth(group) : nullptr;
    TMigrateNodes* right = parentRightNodes ? parentRightNodes->FindChildrentInDepth(group) : nullptr;
    const qsizetype start = ddl.Text().size();
    for (const QString& attr : usingIndexAttributes()) {
        if (attr == u"PHYSICAL")
            TPhysicalAttributesOracleClause::Migrate(left, right, ddl, info, indent + 2);
        else
            ddl.AppendAttribute(attr, left, right, info, indent + 2);
    }
    if (ddl.Text().size() != start)
        ddl.Text().insert(start, QStringLiteral("\r\n") + TStrUtils::Spaces(indent) + QStringLiteral("USING INDEX"));
}

} // namespace tw
