#include "oracle/ObjectResolution.h"

#include "common/OracleNames.h"
#include "oracle/OracleSession.h"

#include <QRegularExpression>
#include <QSet>

namespace tw {

namespace {

const QString kAnyOwner = QStringLiteral("OWNER = DECODE(:OWNER, NULL, OWNER, :OWNER)");

QString literal(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

bool versionAtLeast(const QString& version, const QLatin1String& minimum)
{
    return QString::compare(version, minimum, Qt::CaseSensitive) >= 0;
}

// The link as written after "@"; empty when it cannot be written safely.
QString linkIdentifier(const QString& link)
{
    if (link.isEmpty() || link.contains(QLatin1Char('"')))
        return {};
    static const QRegularExpression part(QStringLiteral("^[^\\s'@.;()]+$"));
    QStringList written;
    const QStringList halves = link.split(QLatin1Char('@'));
    if (halves.size() > 2)
        return {};
    for (const QString& half : halves) {
        QStringList parts;
        for (const QString& p : half.split(QLatin1Char('.'))) {
            if (!part.match(p).hasMatch())
                return {};
            parts << QuoteOracleName(p);
        }
        written << parts.join(QLatin1Char('.'));
    }
    return written.join(QLatin1Char('@'));
}

QString kindList(const TObjectTypeArray& kinds)
{
    QStringList items;
    for (TObjectType k : kinds) {
        const QString keyword = ObjectTypeToOracleType(k, QStringLiteral("7.3"));
        // An empty keyword would become NULL in the list, and NOT IN with a
        // NULL never holds.
        if (!keyword.isEmpty())
            items << QLatin1Char('\'') + literal(keyword) + QLatin1Char('\'');
    }
    return items.join(QStringLiteral(", "));
}

void bindString(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value.isEmpty() ? QVariant() : QVariant(value));
}

struct ResolveContext {
    QString viewPrefix;
    QString version;
    OracleSession* session = nullptr;
    bool hasDBARole = false;
    ResolveTrace* trace = nullptr;
    QSet<QString> visited;
    int depth = 0;
};

TObjectType resolve(const QString& name, QString& owner, QString& objectName, QString& dbLink, ResolveContext& ctx,
                    int& objectId, bool& isValid, const TObjectTypeArray& include, const TObjectTypeArray& exclude,
                    bool stripMember, bool followSynonyms);

bool isUser(const QString& prefix, const QString& dbLink, ResolveContext& ctx)
{
    try {
        auto q = ctx.session->NewQuery();
        q->SQL() << QStringLiteral("SELECT 1");
        if (!dbLink.isEmpty()) {
            const QString link = linkIdentifier(dbLink);
            if (link.isEmpty())
                return false;
            q->SQL() << QStringLiteral("FROM SYS.ALL_USERS@") + link;
        } else {
            q->SQL() << QStringLiteral("FROM SYS.") + ctx.viewPrefix + QStringLiteral("_USERS");
        }
        q->SQL() << QStringLiteral("WHERE USERNAME = :OBJECT_NAME");
        bindString(*q, QStringLiteral("OBJECT_NAME"), NormalizeOracleName(prefix));
        q->Execute();
        return !q->Eof();
    } catch (...) {
        return false;
    }
}

// Runs a prepared lookup and reads its first row.
TObjectType fetch(OracleQuery& q, QString& owner, QString& objectName, QString& dbLink, ResolveContext& ctx,
                  int& objectId, bool& isValid, bool followSynonyms, bool assumeTableOnError)
{
    try {
        bindString(q, QStringLiteral("OBJECT_NAME"), objectName);
        q.Execute();
        if (q.Eof())
            return ttUnknown;
        const QString kindText = q.FieldAsString(QStringLiteral("OBJECT_TYPE"));
        if (kindText == QLatin1String("SYNONYM") && followSynonyms) {
            const QString synOwner = q.FieldAsString(QStringLiteral("OWNER"));
            const QString synName = objectName;
            const QString synLink = dbLink;
            if (!ResolveSynonym(synOwner, synName, owner, objectName, dbLink, ctx.session, ctx.viewPrefix))
                return ttUnknown;
            const QString from = synOwner + QLatin1Char('.') + synName +
                                 (synLink.isEmpty() ? QString() : QLatin1Char('@') + synLink);
            const QString to = owner + QLatin1Char('.') + objectName +
                               (dbLink.isEmpty() ? QString() : QLatin1Char('@') + dbLink);
            if (ctx.trace)
                ctx.trace->synonymChain << from + QStringLiteral(" -> ") + to;
            ctx.visited.insert(from);
            if (ctx.visited.contains(to) || ++ctx.depth > MaxSynonymDepth) {
                if (ctx.trace) {
                    ctx.trace->synonymLoop = true;
                    ctx.trace->error = QStringLiteral("The synonym chain of %1 loops").arg(to);
                }
                return ttUnknown;
            }
            // Dictionary names keep their case: quote those that would not survive upper-casing.
            const QString target = QuoteOracleName(owner) + QLatin1Char('.') + QuoteOracleName(objectName);
            return resolve(target, owner, objectName, dbLink, ctx, objectId, isValid, {}, {}, true, true);
        }
        // A row without a known kind counts as not found and changes nothing:
        // an owner taken from it would switch the owner-less lookups off.
        const TObjectType kind = GetNativeObjectType(kindText);
        if (kind == ttUnknown)
            return ttUnknown;
        owner = q.FieldAsString(QStringLiteral("OWNER"));
        objectId = q.Field(QStringLiteral("OBJECT_ID")).toInt();
        isValid = q.FieldAsString(QStringLiteral("STATUS")) == QLatin1String("VALID");
        return kind;
    } catch (...) {
        if (assumeTableOnError) {
            isValid = true;
            return ttTable;
        }
        return ttUnknown;
    }
}

enum class LookupForm { OwnAny, OwnAnyWithLink, Fixed };

struct Lookup {
    TObjectType includeKind; // ttUnknown: no include test
    TObjectTypeArray excludeKinds;
    LookupForm form;
    bool needsNoOwner;
    bool needsDBARole;
    const char* minVersion; // nullptr: any
    QString anyFirst;
    QString anyFrom;    // after "FROM SYS.", with the prefix: "%P" stands for it
    QStringList anyWhere;
    QString ownFirstEnding;
    QString ownFrom;
    QString ownWhere;
};

QString fromLine(const QString& pattern, const QString& prefix)
{
    QString t = pattern;
    t.replace(QStringLiteral("%P"), prefix);
    return QStringLiteral("FROM SYS.") + t;
}

const QList<Lookup>& furtherLookups()
{
    static const QString rest = QStringLiteral(" OBJECT_TYPE, 'VALID' STATUS, 0 OBJECT_ID");
    static const QString constraintKind = QStringLiteral(
        "DECODE(CONSTRAINT_TYPE, 'P', 'PRIMARY KEY', 'U', 'UNIQUE', 'R', 'FOREIGN KEY', 'C', 'CHECK')");
    static const QList<Lookup> lookups = {
        {ttUnknown, {ttSynonym}, LookupForm::OwnAnyWithLink, false, false, nullptr,
         QStringLiteral("SELECT OWNER, 'SYNONYM'") + rest, QStringLiteral("%P_SYNONYMS"),
         {QStringLiteral("WHERE SYNONYM_NAME = :OBJECT_NAME AND"), kAnyOwner},
         QStringLiteral("' OWNER, 'SYNONYM'") + rest, QStringLiteral("USER_SYNONYMS"),
         QStringLiteral("WHERE SYNONYM_NAME = :OBJECT_NAME")},
        {ttIndex, {ttIndex}, LookupForm::OwnAny, false, false, nullptr,
         QStringLiteral("SELECT OWNER, 'INDEX'") + rest, QStringLiteral("%P_INDEXES"),
         {QStringLiteral("WHERE INDEX_NAME = :OBJECT_NAME AND"), kAnyOwner},
         QStringLiteral("' OWNER, 'INDEX'") + rest, QStringLiteral("USER_INDEXES"),
         QStringLiteral("WHERE INDEX_NAME = :OBJECT_NAME")},
        {ttUnknown, {ttPrimaryKey, ttUniqueKey, ttForeignKey, ttCheck}, LookupForm::OwnAny, false, false, nullptr,
         QStringLiteral("SELECT OWNER, ") + constraintKind + rest, QStringLiteral("%P_CONSTRAINTS"),
         {QStringLiteral("WHERE CONSTRAINT_NAME = :OBJECT_NAME AND"), kAnyOwner},
         QStringLiteral("' OWNER, ") + constraintKind + rest, QStringLiteral("USER_CONSTRAINTS"),
         QStringLiteral("WHERE CONSTRAINT_NAME = :OBJECT_NAME")},
        {ttPolicy, {ttPolicy}, LookupForm::OwnAny, false, false, "8.1",
         QStringLiteral("SELECT OBJECT_OWNER OWNER, 'POLICY'") + rest, QStringLiteral("%P_POLICIES"),
         {QStringLiteral("WHERE POLICY_NAME = :OBJECT_NAME AND"),
          QStringLiteral("OBJECT_OWNER = DECODE(:OWNER, NULL, OBJECT_OWNER, :OWNER)")},
         QStringLiteral("' OWNER, 'POLICY'") + rest, QStringLiteral("%P_POLICIES"),
         QStringLiteral("WHERE POLICY_NAME = :OBJECT_NAME")},
        {ttUser, {ttUser}, LookupForm::Fixed, true, false, nullptr,
         QStringLiteral("SELECT NULL OWNER, 'USER'") + rest, QStringLiteral("%P_USERS"),
         {QStringLiteral("WHERE USERNAME = :OBJECT_NAME")}, {}, {}, {}},
        {ttDBARole, {ttDBARole}, LookupForm::Fixed, true, true, nullptr,
         QStringLiteral("SELECT NULL OWNER, 'DBA_ROLE'") + rest, QStringLiteral("DBA_ROLES"),
         {QStringLiteral("WHERE ROLE = :OBJECT_NAME")}, {}, {}, {}},
        {ttTablespace, {ttUser, ttTablespace}, LookupForm::Fixed, true, true, nullptr,
         QStringLiteral("SELECT NULL OWNER, 'TABLESPACE'") + rest, QStringLiteral("DBA_TABLESPACES"),
         {QStringLiteral("WHERE TABLESPACE_NAME = :OBJECT_NAME")}, {}, {}, {}},
        {ttTablespace, {ttUser, ttFlashbackArchive}, LookupForm::Fixed, true, false, nullptr,
         QStringLiteral("SELECT NULL OWNER, 'FLASHBACK ARCHIVE'") + rest, QStringLiteral("DBA_FLASHBACK_ARCHIVE"),
         {QStringLiteral("WHERE FLASHBACK_ARCHIVE_NAME = :OBJECT_NAME")}, {}, {}, {}},
        {ttTablespace, {ttUser, ttTablespace}, LookupForm::Fixed, true, true, nullptr,
         QStringLiteral("SELECT NULL OWNER, 'RESTORE POINT'") + rest, QStringLiteral("V_$RESTORE_POINT"),
         {QStringLiteral("WHERE NAME = :OBJECT_NAME")}, {}, {}, {}},
        {ttProfile, {ttProfile}, LookupForm::Fixed, true, true, nullptr,
         QStringLiteral("SELECT NULL OWNER, 'PROFILE'") + rest, QStringLiteral("DBA_PROFILES"),
         {QStringLiteral("WHERE PROFILE = :OBJECT_NAME")}, {}, {}, {}},
        {ttPolicy, {ttPolicyGroup}, LookupForm::OwnAny, false, false, "9.0",
         QStringLiteral("SELECT OBJECT_OWNER OWNER, 'POLICY GROUP'") + rest, QStringLiteral("%P_POLICY_GROUPS"),
         {QStringLiteral("WHERE POLICY_GROUP = :OBJECT_NAME AND"),
          QStringLiteral("OBJECT_OWNER = DECODE(:OWNER, NULL, OBJECT_OWNER, :OWNER)")},
         QStringLiteral("' OWNER, 'POLICY GROUP'") + rest, QStringLiteral("USER_POLICY_GROUPS"),
         QStringLiteral("WHERE POLICY_GROUP = :OBJECT_NAME")},
        {ttPolicy, {ttOutline}, LookupForm::OwnAny, false, false, "8.1",
         QStringLiteral("SELECT OWNER, 'OUTLINE'") + rest, QStringLiteral("DBA_OUTLINES AO"),
         {QStringLiteral("WHERE AO.NAME = :OBJECT_NAME AND"), kAnyOwner},
         QStringLiteral("' OWNER, 'OUTLINE'") + rest, QStringLiteral("USER_OUTLINES AO"),
         QStringLiteral("WHERE AO.NAME = :OBJECT_NAME")},
        {ttRefreshGroup, {ttRefreshGroup}, LookupForm::OwnAny, false, false, nullptr,
         QStringLiteral("SELECT ROWNER OWNER, 'REFRESH GROUP'") + rest, QStringLiteral("%P_REFRESH AR"),
         {QStringLiteral("WHERE AR.RNAME = :OBJECT_NAME AND"),
          QStringLiteral("AR.ROWNER = DECODE(:OWNER, NULL, ROWNER, :OWNER)")},
         QStringLiteral("' OWNER, 'REFRESH GROUP'") + rest, QStringLiteral("USER_REFRESH AR"),
         QStringLiteral("WHERE AR.RNAME = :OBJECT_NAME")},
        {ttRefreshGroup, {ttRollbackSegment}, LookupForm::Fixed, false, false, nullptr,
         QStringLiteral("SELECT OWNER, 'ROLLBACK_SEGMENT'") + rest, QStringLiteral("DBA_ROLLBACK_SEGS"),
         {QStringLiteral("WHERE SEGMENT_NAME = :OBJECT_NAME")}, {}, {}, {}},
        {ttFlashbackArchive, {ttFlashbackArchive}, LookupForm::Fixed, true, false, "B.1",
         QString(), QStringLiteral("DBA_FLASHBACK_ARCHIVE"),
         {QStringLiteral("WHERE FLASHBACK_ARCHIVE_NAME = :OBJECT_NAME")}, {}, {}, {}},
        {ttRestorePoint, {ttRestorePoint}, LookupForm::Fixed, true, false, "A.2",
         QStringLiteral("SELECT NULL OWNER, 'RESTORE POINT'") + rest, QStringLiteral("V_$RESTORE_POINT"),
         {QStringLiteral("WHERE NAME = :OBJECT_NAME")}, {}, {}, {}},
    };
    return lookups;
}

TObjectType resolve(const QString& name, QString& owner, QString& objectName, QString& dbLink, ResolveContext& ctx,
                    int& objectId, bool& isValid, const TObjectTypeArray& include, const TObjectTypeArray& exclude,
                    bool stripMember, bool followSynonyms)
{
    OracleSession* session = ctx.session;
    if (!session)
        return ttUnknown;

    // The name as typed. The link is taken off first, so that a link with a
    // domain ("emp@lnk.world") is not cut as an owner or a member.
    QString text = name.trimmed();
    const int linkAt = text.indexOf(QLatin1Char('@'));
    QString typedLink;
    if (linkAt >= 0) {
        typedLink = text.mid(linkAt + 1);
        text = text.left(linkAt);
    }
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString prefix = text.left(dot);
        if (isUser(prefix, dbLink, ctx)) {
            owner = prefix;
            objectName = text.mid(dot + 1);
        } else {
            owner.clear();
            objectName = text;
        }
        if (stripMember) {
            const int memberDot = objectName.indexOf(QLatin1Char('.'));
            if (memberDot >= 0) {
                if (ctx.trace && ctx.depth == 0)
                    ctx.trace->member = NormalizeOracleName(objectName.mid(memberDot + 1));
                objectName = objectName.left(memberDot);
            }
        }
    } else if (!text.isEmpty()) {
        owner.clear();
        objectName = text;
    }
    if (linkAt >= 0)
        dbLink = typedLink;
    owner = NormalizeOracleName(owner);
    objectName = NormalizeOracleName(objectName);
    dbLink = NormalizeOracleName(dbLink);

    const QString schema = session->LogonUserSchemaName();
    const QString prefix = ctx.viewPrefix;
    const QString link = linkIdentifier(dbLink);
    const bool linkUnusable = !dbLink.isEmpty() && link.isEmpty();

    // The object catalogue.
    TObjectType result = ttUnknown;
    if (!linkUnusable) {
        auto q = session->NewQuery();
        const bool anyOwner = owner != schema || !dbLink.isEmpty();
        if (anyOwner) {
            q->SQL() << QStringLiteral("SELECT OWNER, OBJECT_TYPE, STATUS, OBJECT_ID");
            q->SQL() << (dbLink.isEmpty() ? QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_OBJECTS")
                                          : QStringLiteral("FROM SYS.ALL_OBJECTS@") + link);
            q->SQL() << QStringLiteral("WHERE OBJECT_NAME = :OBJECT_NAME AND") << kAnyOwner;
            bindString(*q, QStringLiteral("OWNER"), owner);
        } else {
            q->SQL() << QStringLiteral("SELECT '") + literal(owner) + QStringLiteral("' OWNER, OBJECT_TYPE, STATUS, OBJECT_ID")
                     << QStringLiteral("FROM SYS.USER_OBJECTS") << QStringLiteral("WHERE OBJECT_NAME = :OBJECT_NAME");
        }
        const QString inList = kindList(include);
        if (!inList.isEmpty())
            q->SQL() << QStringLiteral(" AND OBJECT_TYPE IN (") + inList + QLatin1Char(')');
        const QString outList = kindList(exclude);
        if (!outList.isEmpty())
            q->SQL() << QStringLiteral(" AND OBJECT_TYPE NOT IN (") + outList + QLatin1Char(')');
        if (versionAtLeast(ctx.version, QLatin1String("8.0")))
            q->SQL() << QStringLiteral("AND SUBOBJECT_NAME IS NULL");
        const QString firstOwner = owner.isEmpty() ? schema : owner;
        q->SQL() << QStringLiteral("ORDER BY DECODE(OWNER, '") + literal(firstOwner) + QStringLiteral("', 0, '") +
                        literal(schema) +
                        QStringLiteral("', 1, 'PUBLIC', 2, 3), DECODE(OBJECT_TYPE, 'TABLE', 0, 'TYPE', 1, "
                                       "'PACKAGE', 1, 'SYNONYM', 3, 2)");
        result = fetch(*q, owner, objectName, dbLink, ctx, objectId, isValid, followSynonyms, true);
        if (ctx.trace && ctx.trace->synonymLoop)
            return ttUnknown;
    }

    if (result == ttType) {
        auto q = session->NewQuery();
        q->SQL() << QStringLiteral("SELECT 1");
        if (owner == schema) {
            q->SQL() << QStringLiteral("FROM SYS.USER_TYPES")
                     << QStringLiteral("WHERE TYPE_NAME = :OBJECT_NAME AND TYPECODE <> 'OBJECT'");
        } else {
            q->SQL() << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_TYPES")
                     << QStringLiteral("WHERE TYPE_NAME = :OBJECT_NAME AND TYPECODE <> 'OBJECT' AND") << kAnyOwner;
            bindString(*q, QStringLiteral("OWNER"), owner);
        }
        bindString(*q, QStringLiteral("OBJECT_NAME"), objectName);
        q->Execute();
        if (!q->Eof())
            result = ttCollectionType;
    }

    for (const Lookup& l : furtherLookups()) {
        if (result != ttUnknown)
            break;
        if (l.includeKind != ttUnknown && !include.isEmpty() && !include.contains(l.includeKind))
            continue;
        bool excluded = false;
        for (TObjectType k : l.excludeKinds)
            excluded = excluded || exclude.contains(k);
        if (excluded || (l.needsNoOwner && !owner.isEmpty()) || (l.needsDBARole && !ctx.hasDBARole))
            continue;
        if (l.minVersion && !versionAtLeast(ctx.version, QLatin1String(l.minVersion)))
            continue;
        const bool withLink = l.form == LookupForm::OwnAnyWithLink && !dbLink.isEmpty();
        if (withLink && linkUnusable)
            continue;
        auto q = session->NewQuery();
        const bool own = l.form != LookupForm::Fixed && owner == schema && !withLink;
        if (own) {
            q->SQL() << QStringLiteral("SELECT '") + literal(owner) + l.ownFirstEnding << fromLine(l.ownFrom, prefix)
                     << l.ownWhere;
        } else {
            QString first = l.anyFirst;
            if (first.isEmpty()) // the second flashback-archive lookup
                first = versionAtLeast(ctx.version, QLatin1String("B.2"))
                            ? QStringLiteral("SELECT OWNER_NAME OWNER, 'FLASHBACK ARCHIVE' OBJECT_TYPE, 'VALID' STATUS, 0 OBJECT_ID")
                            : QStringLiteral("SELECT NULL OWNER, 'FLASHBACK ARCHIVE' OBJECT_TYPE, 'VALID' STATUS, 0 OBJECT_ID");
            q->SQL() << first;
            q->SQL() << (withLink ? QStringLiteral("FROM SYS.ALL_SYNONYMS@") + link : fromLine(l.anyFrom, prefix));
            q->SQL() << l.anyWhere;
            if (l.form != LookupForm::Fixed)
                bindString(*q, QStringLiteral("OWNER"), owner);
        }
        result = fetch(*q, owner, objectName, dbLink, ctx, objectId, isValid, followSynonyms, false);
        if (ctx.trace && ctx.trace->synonymLoop)
            return ttUnknown;
    }
    return result;
}

} // namespace

QString NormalizeOracleName(const QString& name)
{
    if (IsQuotedName(name))
        return StripDoubleQuotes(name);
    return name.toUpper();
}

TObjectType ResolveDBObject(const QString& name, QString& owner, QString& objectName, QString& dbLink,
                            const QString& viewPrefix, const QString& serverVersion, OracleSession* session,
                            bool hasDBARole, int& objectId, bool& isValid, const TObjectTypeArray& includeKinds,
                            const TObjectTypeArray& excludeKinds, bool stripMember, bool followSynonyms,
                            ResolveTrace* trace)
{
    ResolveTrace local;
    ResolveContext ctx;
    ctx.viewPrefix = viewPrefix;
    ctx.version = serverVersion;
    ctx.session = session;
    ctx.hasDBARole = hasDBARole;
    ctx.trace = trace ? trace : &local;
    return resolve(name, owner, objectName, dbLink, ctx, objectId, isValid, includeKinds, excludeKinds, stripMember,
                   followSynonyms);
}

namespace {
TObjectType objectType(const QString& ownerAsPassed, const QString& nameAsPassed, OracleSession* session,
                       const QString& viewPrefix, const TObjectTypeArray& include, const TObjectTypeArray& exclude,
                       bool followSynonyms, int depth)
{
    if (!session || depth > MaxSynonymDepth)
        return ttUnknown;
    const QString owner = NormalizeOracleName(ownerAsPassed);
    const QString name = NormalizeOracleName(nameAsPassed);
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT OBJECT_TYPE");
    if (ownerAsPassed != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + viewPrefix + QStringLiteral("_OBJECTS") << QStringLiteral("WHERE ")
                 << QStringLiteral("OBJECT_NAME = :OBJECT_NAME");
        if (!ownerAsPassed.isEmpty()) {
            q->SQL() << QStringLiteral("AND OWNER = :OWNER");
            bindString(*q, QStringLiteral("OWNER"), owner);
        }
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_OBJECTS") << QStringLiteral("WHERE OBJECT_NAME = :OBJECT_NAME");
    }
    const QString inList = kindList(include);
    if (!inList.isEmpty())
        q->SQL() << QStringLiteral(" AND OBJECT_TYPE IN (") + inList + QLatin1Char(')');
    const QString outList = kindList(exclude);
    if (!outList.isEmpty())
        q->SQL() << QStringLiteral(" AND OBJECT_TYPE NOT IN (") + outList + QLatin1Char(')');
    q->SQL() << QStringLiteral("ORDER BY DECODE(OBJECT_TYPE, 'SYNONYM', 1, 0)");
    bindString(*q, QStringLiteral("OBJECT_NAME"), name);
    q->Execute();
    if (q->Eof())
        return ttUnknown;
    const QString kind = q->FieldAsString(0);
    if (kind != QLatin1String("SYNONYM") || !followSynonyms)
        return GetNativeObjectType(kind);
    QString targetOwner, targetName, targetLink;
    if (!ResolveSynonym(owner, name, targetOwner, targetName, targetLink, session, viewPrefix))
        return ttUnknown;
    // Dictionary names keep their case.
    return objectType(QuoteOracleName(targetOwner), QuoteOracleName(targetName), session, viewPrefix, include,
                      exclude, true, depth + 1);
}
} // namespace

TObjectType GetDBObjectType(const QString& owner, const QString& name, OracleSession* session,
                            const QString& viewPrefix, const TObjectTypeArray& includeKinds,
                            const TObjectTypeArray& excludeKinds, bool followSynonyms)
{
    return objectType(owner, name, session, viewPrefix, includeKinds, excludeKinds, followSynonyms, 0);
}

bool ResolveSynonym(const QString& synonymOwner, const QString& synonymName, QString& targetOwner,
                    QString& targetName, QString& targetDBLink, OracleSession* session, const QString& viewPrefix)
{
    if (!session)
        return false;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT TABLE_OWNER, TABLE_NAME, DB_LINK")
             << QStringLiteral("FROM SYS.") + viewPrefix + QStringLiteral("_SYNONYMS")
             << QStringLiteral("WHERE OWNER = :OWNER AND ") << QStringLiteral("SYNONYM_NAME = :NAME");
    bindString(*q, QStringLiteral("OWNER"), synonymOwner);
    bindString(*q, QStringLiteral("NAME"), synonymName);
    q->Execute();
    if (q->Eof())
        return false;
    targetOwner = q->FieldAsString(0);
    targetName = q->FieldAsString(1);
    targetDBLink = q->FieldAsString(2);
    return true;
}

QString GetTypeAttributeType(OracleSession* session, const QString& serverVersion, const QString& typeOwner,
                             const QString& typeName, const QString& attributeName, QString& attributeTypeOwner)
{
    if (!session || !versionAtLeast(serverVersion, QLatin1String("8.0")))
        return {};
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT ATTR_TYPE_OWNER, ATTR_TYPE_NAME");
    if (typeOwner != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.ALL_TYPE_ATTRS") << QStringLiteral("WHERE OWNER = :OWNER AND")
                 << QStringLiteral("TYPE_NAME = :TYPE_NAME AND");
        bindString(*q, QStringLiteral("OWNER"), typeOwner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TYPE_ATTRS") << QStringLiteral("WHERE TYPE_NAME = :TYPE_NAME AND");
    }
    q->SQL() << QStringLiteral("ATTR_NAME = :ATTR_NAME");
    bindString(*q, QStringLiteral("TYPE_NAME"), typeName);
    bindString(*q, QStringLiteral("ATTR_NAME"), attributeName);
    q->Execute();
    if (q->Eof())
        return {};
    attributeTypeOwner = q->FieldAsString(0);
    return q->FieldAsString(1);
}

QString GetColumnDataType(OracleSession* session, const QString& viewPrefix, const QString& serverVersion,
                          const QString& tableOwner, const QString& tableName, const QString& columnName,
                          QString& dataTypeOwner)
{
    if (!session || !versionAtLeast(serverVersion, QLatin1String("8.0")))
        return {};
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT DATA_TYPE, DATA_TYPE_OWNER");
    if (tableOwner != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + viewPrefix + QStringLiteral("_TAB_COLUMNS")
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME AND");
        bindString(*q, QStringLiteral("OWNER"), tableOwner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_COLUMNS") << QStringLiteral("WHERE TABLE_NAME = :TABLE_NAME AND");
    }
    q->SQL() << QStringLiteral("COLUMN_NAME = :COLUMN_NAME");
    bindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    bindString(*q, QStringLiteral("COLUMN_NAME"), columnName);
    q->Execute();
    if (q->Eof())
        return {};
    dataTypeOwner = q->FieldAsString(1);
    return q->FieldAsString(0);
}

bool SessionHasRole(OracleSession* session, const QString& role)
{
    if (!session)
        return false;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT 1") << QStringLiteral("FROM SYS.USER_ROLE_PRIVS")
             << QStringLiteral("WHERE GRANTED_ROLE = :L_GRANTED_ROLE");
    bindString(*q, QStringLiteral("L_GRANTED_ROLE"), role);
    q->Execute();
    return !q->Eof();
}

TObjectTypeArray CodeInsightExcludedKinds()
{
    return {ttIndex, ttPrimaryKey, ttUniqueKey, ttForeignKey, ttCheck, ttPolicy, ttDBARole,
            ttTablespace, ttProfile, ttDirectory, ttContext, ttFlashbackArchive, ttRestorePoint};
}

} // namespace tw
