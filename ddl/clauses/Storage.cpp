#include "ddl/clauses/Storage.h"

#include "common/LangText.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSession.h"

namespace tw {

QString KeyName(TOracleStorageKey key)
{
    return key == TOracleStorageKey::SEGMENT_NAME ? QStringLiteral("SEGMENT_NAME") : QStringLiteral("SEGMENT_TYPE");
}

namespace {

struct StorageAttr {
    TStorageOracleClause::TAttribute attr;
    QStringList columns;
    const char* word;
    int minimum; // -1: any text that is not empty
    bool alwaysRecreate;
};

const QList<StorageAttr>& storageAttrs()
{
    using A = TStorageOracleClause::TAttribute;
    static const QList<StorageAttr> t{
        {A::INITIAL, {QStringLiteral("INITIAL_EXTENT")}, "INITIAL", 0, true},
        {A::NEXT, {QStringLiteral("NEXT_EXTENT")}, "NEXT", 0, false},
        {A::PCTINCREASE, {QStringLiteral("PCT_INCREASE")}, "PCTINCREASE", 0, false},
        {A::MINEXTENTS, {QStringLiteral("MIN_EXTENTS"), QStringLiteral("MIN_EXTENT")}, "MINEXTENTS", 1, false},
        {A::MAXEXTENTS, {QStringLiteral("MAX_EXTENTS"), QStringLiteral("MAX_EXTENT")}, "MAXEXTENTS", 1, false},
        {A::FREELISTS, {QStringLiteral("FREELISTS")}, "FREELISTS", 1, false},
        {A::FREELIST_GROUPS, {QStringLiteral("FREELIST_GROUPS")}, "FREELIST GROUPS", 1, false},
        {A::BUFFER_POOL, {QStringLiteral("BUFFER_POOL")}, "BUFFER_POOL", -1, false},
        {A::FLASH_CACHE, {QStringLiteral("FLASH_CACHE")}, "FLASH_CACHE", -1, false},
        {A::CELL_FLASH_CACHE, {QStringLiteral("CELL_FLASH_CACHE")}, "CELL_FLASH_CACHE", -1, false},
    };
    return t;
}

} // namespace

bool TStorageOracleClause::AddClauseTo(QStringList& lines, int indent, TObjectDDL& objectDDL,
                                       const OracleQuery& query, TMigrateNodes* parentMigrateNodes,
                                       const TClauseParams* clauseParams)
{
    const TClauseParams params = clauseParams ? *clauseParams : TClauseParams();
    if (!objectDDL.LocalExtractDDLPreferencesRec().ExtractDDLTableStorage || query.Eof())
        return false;
    const QString i0 = TStrUtils::Spaces(indent);
    const QString i2 = TStrUtils::Spaces(indent + 2);
    const QString i4 = TStrUtils::Spaces(indent + 4);
    TMigrateNodes* group = objectDDL.AddMigrateNodesWithChildrenGrouping(
        parentMigrateNodes, QStringLiteral("STORAGE"),
        i0 + QStringLiteral("STORAGE\r\n") + i2 + QStringLiteral("(\r\n"), QStringLiteral("\r\n") + i2 + QStringLiteral(")"));
    const qsizetype start = lines.size();
    lines << i0 + QStringLiteral("STORAGE") << i2 + QStringLiteral("(");
    for (const StorageAttr& a : storageAttrs()) {
        QString value;
        if (!params.AttributeParams.GetValueArr(query, a.columns, value))
            continue;
        value = value.trimmed();
        const bool keep = a.minimum < 0 ? !value.isEmpty() : clause::IsWholeNumberAtLeast(value, a.minimum);
        if (!keep)
            continue;
        const QString word = QString::fromLatin1(a.word);
        lines << i4 + word + QLatin1Char(' ') + value;
        objectDDL.AddMigrateNode(group, word, value, QString(), i4 + word + QLatin1Char(' '), false,
                                 a.alwaysRecreate || params.AttributeParams.ForcedRecreate);
    }
    if (clause::TrimmedLeft(lines.last()) == u"(") {
        while (lines.size() > start)
            lines.removeLast();
        return false;
    }
    lines << i2 + QStringLiteral(")");
    return true;
}

bool TStorageOracleClause::AppendSegmentClauseTo(QStringList& lines, int indent, TMigrateNodes* parentMigrateNodes)
{
    TObjectDDL& o = m_objectDDL;
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLTableStorage)
        return false;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral(
        "SELECT INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, PCT_INCREASE, FREELISTS, FREELIST_GROUPS, "
        "BUFFER_POOL");
    if (o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM SYS.USER_SEGMENTS") << QStringLiteral("WHERE 0=0");
    } else if (o.SysViewPrefix().toUpper() != u"DBA") {
        lines << TStrUtils::Spaces(indent) + QStringLiteral("--") +
                     PickLangText(QStringLiteral(
                         "Cannot retrieve STORAGE parameters. View SYS.DBA_SEGMENTS probably be inaccessible./"
                         "Не удается получить информацию о параметрах STORAGE. Представление SYS.DBA_SEGMENTS не "
                         "доступно./"));
        return false;
    } else {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("SEGMENTS"))
                 << QStringLiteral("WHERE OWNER = :OWNER");
        clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    }
    m_whereKeyFields.AppendClause(*q);
    m_whereClauses.AppendClause(*q);
    {
        DDLWaitCursor cursor(o.ChangeCursor());
        q->Execute();
    }
    if (q->Eof())
        return false;
    return AddClauseTo(lines, indent, o, *q, parentMigrateNodes, nullptr);
}

void TStorageOracleClause::Migrate(TMigrateNodes* parentLeftNodes, TMigrateNodes* parentRightNodes,
                                   TMigrateDDL& ddl, TMigrateInfo* info, int indent)
{
    TMigrateNodes* left = parentLeftNodes ? parentLeftNodes->FindChildrentInDepth(QStringLiteral("STORAGE")) : nullptr;
    TMigrateNodes* right =
        parentRightNodes ? parentRightNodes->FindChildrentInDepth(QStringLiteral("STORAGE")) : nullptr;
    const qsizetype start = ddl.Text().size();
    for (const StorageAttr& a : storageAttrs())
        clause::AppendNamedAttribute(ddl, QString::fromLatin1(a.word), left, right, info, indent + 4);
    if (ddl.Text().size() == start)
        return;
    ddl.Text().insert(start, QStringLiteral("\r\n") + TStrUtils::Spaces(indent) + QStringLiteral("STORAGE\r\n") +
                                 TStrUtils::Spaces(indent + 2) + QLatin1Char('('));
    ddl.Append(QStringLiteral("\r\n") + TStrUtils::Spaces(indent + 2) + QLatin1Char(')'));
}

QString TStorageOracleClause::GetSecureFileClause(const QString& secureFile)
{
    if (secureFile == u"YES")
        return QStringLiteral("SECUREFILE");
    if (secureFile == u"NO")
        return QStringLiteral("BASICFILE");
    return {};
}

} // namespace tw
