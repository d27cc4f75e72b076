#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/TableParts.h"
#include "oracle/OracleSession.h"
#include "oracle/SessionProcs.h"

namespace tw::ddlreaders {

namespace {

const QString crlf = QStringLiteral("\r\n");

void bindString(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

// The segment's maximum size, empty when the dictionary gives none.
QString clusterMaxSize(TObjectDDL& o, bool userViews)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT") << QStringLiteral("  CASE")
             << QStringLiteral("    WHEN S.MAX_SIZE >= 2147483645 THEN 'UNLIMITED'")
             << QStringLiteral("    WHEN (S.BLOCKS <> 0) AND (S.MAX_SIZE IS NOT NULL) THEN TO_CHAR(S.MAX_SIZE * "
                               "S.BYTES/S.BLOCKS)")
             << QStringLiteral("    ELSE ''") << QStringLiteral("  END MAX_SIZE");
    if (!userViews) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_SEGMENTS S")
                 << QStringLiteral("WHERE S.OWNER = :OWNER");
        bindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SEGMENTS S") << QStringLiteral("WHERE 0=0");
    }
    q->SQL() << QStringLiteral("AND S.SEGMENT_TYPE = 'CLUSTER'") << QStringLiteral("AND S.SEGMENT_NAME = :OBJECT_NAME");
    bindString(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    return q->Eof() ? QString() : ClusterSizeText(q->FieldAsString(0));
}

} // namespace

QString ClusterSizeText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return t;
    bool ok = false;
    qint64 n = t.toLongLong(&ok);
    if (!ok || n <= 0)
        return t;
    static const char* const suffixes[] = {"", "K", "M", "G", "T", "P", "E"};
    int divisions = 0;
    while (divisions < 6 && n % 1024 == 0) {
        n /= 1024;
        ++divisions;
    }
    return QString::number(n) + QString::fromLatin1(suffixes[divisions]);
}

void ReadClusters(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    if (!prefs.ExtractDDLCreate || !args.lines)
        return;
    QStringList& lines = *args.lines;
    const QString tv = o.TargetOracleVersion();
    const bool userViews = o.OwnerIsLogonSchema(o.SourceObjectOwner());
    DDLWaitCursor cursor(o.ChangeCursor());
    QString maxSize;
    if (tv >= QLatin1String("B.1") && (userViews || o.SysViewPrefix() == u"DBA"))
        maxSize = clusterMaxSize(o, userViews);

    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AC.TABLESPACE_NAME, AC.PCT_FREE, AC.PCT_USED, AC.INI_TRANS, AC.MAX_TRANS, "
                               "AC.INITIAL_EXTENT,")
             << QStringLiteral("AC.NEXT_EXTENT, AC.MIN_EXTENTS, AC.MAX_EXTENTS, AC.PCT_INCREASE, AC.FREELISTS, "
                               "AC.FREELIST_GROUPS,")
             << QStringLiteral("ATC.COLUMN_NAME, ATC.DATA_TYPE, ATC.DATA_LENGTH, ATC.DATA_PRECISION, ATC.DATA_SCALE,")
             << QStringLiteral("AC.KEY_SIZE, AC.CLUSTER_TYPE, AC.FUNCTION, AC.HASHKEYS, AC.DEGREE, AC.CACHE,")
             << (tv >= QLatin1String("9.2")
                     ? QStringLiteral("AC.BUFFER_POOL, AC.SINGLE_TABLE, AC.DEPENDENCIES, ATC.CHAR_USED, ATC.CHAR_LENGTH")
                     : QStringLiteral("AC.BUFFER_POOL, AC.SINGLE_TABLE, NULL DEPENDENCIES, ATC.CHAR_USED, ATC.CHAR_LENGTH"))
             << (tv >= QLatin1String("B.2") ? QStringLiteral("  , AC.FLASH_CACHE") : QStringLiteral("  , NULL FLASH_CACHE"))
             << (tv >= QLatin1String("B.2") ? QStringLiteral("  , AC.CELL_FLASH_CACHE")
                                            : QStringLiteral("  , NULL CELL_FLASH_CACHE"));
    if (!userViews) {
        const QString p = o.SysViewPrefix();
        q->SQL() << QStringLiteral("FROM SYS.%1_CLUSTERS AC, SYS.%1_TAB_COLUMNS ATC").arg(p)
                 << QStringLiteral("WHERE AC.OWNER = :OWNER AND") << QStringLiteral("ATC.OWNER = AC.OWNER AND")
                 << QStringLiteral("AC.CLUSTER_NAME = :CLUSTER_NAME AND");
        bindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_CLUSTERS AC, SYS.USER_TAB_COLUMNS ATC")
                 << QStringLiteral("WHERE AC.CLUSTER_NAME = :CLUSTER_NAME AND");
    }
    q->SQL() << QStringLiteral("ATC.TABLE_NAME = AC.CLUSTER_NAME") << QStringLiteral("ORDER BY ATC.COLUMN_ID");
    bindString(*q, QStringLiteral("CLUSTER_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;

    TMigrateNodes* indexes = o.AddMigrateNodes(nullptr, QStringLiteral("INDEXES_INDEXES"), {}, {}, {}, false, false);
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), {}, {}, &lines, TDDLAction::daCreateObject);
    lines << args.head + (prefs.ExtractDDLSchemaName ? o.ObjectOwner() + QLatin1Char('.') : QString()) +
                 QuoteOracleName(o.ObjectName()) + QLatin1Char('(');

    const auto text = [&q](int i) { return q->FieldAsString(i); };
    const auto number = [&q](int i) { return QString::number(int(q->FieldAsInt64(q->FieldName(i)))); };
    // The attributes come from the first row.
    const QString tablespace = text(0);
    const QString pctFree = number(1), pctUsed = number(2), iniTrans = number(3), maxTrans = number(4);
    const QString initial = number(5), next = number(6), minExtents = number(7), maxExtents = number(8);
    const QString pctIncrease = number(9);
    const QString freelists = number(10) == u"0" ? QStringLiteral("1") : number(10);
    const QString freelistGroups = number(11) == u"0" ? QStringLiteral("1") : number(11);
    const int keySize = int(q->FieldAsInt64(q->FieldName(17)));
    const int hashKeys = int(q->FieldAsInt64(q->FieldName(20)));
    const QString clusterType = text(18).trimmed(), function = text(19).trimmed(), degree = text(21).trimmed();
    const QString cache = text(22).trimmed(), bufferPool = text(23).trimmed(), singleTable = text(24).trimmed();
    const QString dependencies = text(25).trimmed();
    const QString flashCache = q->FieldAsString(QStringLiteral("FLASH_CACHE")).trimmed();
    const QString cellFlashCache = q->FieldAsString(QStringLiteral("CELL_FLASH_CACHE")).trimmed();

    QString columnsValue;
    for (; !q->Eof(); q->Next()) {
        const QString piece = QStringLiteral("  ") + QuoteOracleName(text(12)).leftJustified(32) +
                              ColumnTypeFromQuery(*q, prefs.ExtractDDLIncludeCharSemantics) + QLatin1Char(',');
        lines << piece;
        columnsValue += piece;
    }
    lines.last() = lines.last().chopped(1) + QStringLiteral("\n)");
    o.AddMigrateNode(nullptr, QStringLiteral("COLUMNS"), columnsValue, QStringLiteral("Columns"), {}, true, true);

    if (prefs.ExtractDDLTableTablespace)
        lines << QStringLiteral("  TABLESPACE ") + tablespace;
    if (prefs.ExtractDDLTableStorage) {
        lines << QStringLiteral("  PCTFREE ") + pctFree << QStringLiteral("  PCTUSED ") + pctUsed
              << QStringLiteral("  INITRANS ") + iniTrans << QStringLiteral("  MAXTRANS ") + maxTrans
              << QStringLiteral("  STORAGE") << QStringLiteral("  (") << QStringLiteral("    INITIAL ") + initial
              << QStringLiteral("    NEXT ") + next << QStringLiteral("    MINEXTENTS ") + minExtents
              << QStringLiteral("    MAXEXTENTS ") + maxExtents;
        if (!maxSize.isEmpty())
            lines << QStringLiteral("    MAXSIZE ") + maxSize;
        lines << QStringLiteral("    PCTINCREASE ") + pctIncrease << QStringLiteral("    FREELISTS ") + freelists
              << QStringLiteral("    FREELIST GROUPS ") + freelistGroups << QStringLiteral("    BUFFER_POOL ") + bufferPool;
        if (!flashCache.isEmpty())
            lines << QStringLiteral("    FLASH_CACHE ") + flashCache;
        if (!cellFlashCache.isEmpty())
            lines << QStringLiteral("    CELL_FLASH_CACHE ") + cellFlashCache;
        lines << QStringLiteral("  )");

        const auto node = [&o](TMigrateNodes* parent, const QString& name, const QString& value, const char* description,
                               const char* indent) {
            o.AddMigrateNode(parent, name, value, QString::fromLatin1(description),
                             QString::fromLatin1(indent) + name + QLatin1Char(' '), false, false);
        };
        node(nullptr, QStringLiteral("PCTFREE"), pctFree, "pctrfree", "  ");
        node(nullptr, QStringLiteral("PCTUSED"), pctUsed, "pctused", "  ");
        node(nullptr, QStringLiteral("INITRANS"), iniTrans, "initrans", "  ");
        node(nullptr, QStringLiteral("MAXTRANS"), maxTrans, "maxtrans", "  ");
        TMigrateNodes* storage = o.AddMigrateNodesWithChildrenGrouping(
            nullptr, QStringLiteral("STORAGE"), QStringLiteral("  STORAGE") + crlf + QStringLiteral("  (") + crlf,
            crlf + QStringLiteral("  )"));
        node(storage, QStringLiteral("NEXT"), next, "next", "    ");
        node(storage, QStringLiteral("MINEXTENTS"), minExtents, "minextents", "    ");
        node(storage, QStringLiteral("MAXEXTENTS"), maxExtents, "maxextents", "    ");
        if (!maxSize.isEmpty())
            node(storage, QStringLiteral("MAXSIZE"), maxSize, "maxsize", "    ");
        node(storage, QStringLiteral("PCTINCREASE"), pctIncrease, "pctincrease", "    ");
        node(storage, QStringLiteral("FREELISTS"), freelists, "freelists", "    ");
        node(storage, QStringLiteral("FREELIST GROUPS"), freelistGroups, "freelist groups", "    ");
        node(storage, QStringLiteral("BUFFER_POOL"), bufferPool, "buffer pool", "    ");
        if (!flashCache.isEmpty())
            node(storage, QStringLiteral("FLASH_CACHE"), flashCache, "flash cache", "    ");
        if (!cellFlashCache.isEmpty())
            node(storage, QStringLiteral("CELL_FLASH_CACHE"), cellFlashCache, "cell flash cache", "    ");
    }

    if (keySize > 0)
        lines << QStringLiteral("  SIZE ") + QString::number(keySize);
    o.AddMigrateNode(nullptr, QStringLiteral("SIZE"), keySize > 0 ? QString::number(keySize) : QStringLiteral("0"),
                     QStringLiteral("size"), QStringLiteral("  SIZE "), false, false);
    if (clusterType == u"INDEX") {
        lines << QStringLiteral("  INDEX");
    } else if (clusterType == u"HASH") {
        if (singleTable == u"Y")
            lines << QStringLiteral("  SINGLE TABLE ");
        if (hashKeys > 0)
            lines << QStringLiteral("  HASHKEYS ") + QString::number(hashKeys);
        if (function == u"HASH EXPRESSION")
            lines << QStringLiteral("  HASH IS ") +
                         ReadClusterHashExpression(o, o.OracleSessionPtr(), o.SourceObjectOwner(), o.ObjectName());
    }
    QString parallel, degreeValue;
    if (degree == u"1") {
        parallel = QStringLiteral("  NOPARALLEL");
        degreeValue = QStringLiteral("NOPARALLEL");
    } else if (degree == u"DEFAULT") {
        parallel = QStringLiteral("  PARALLEL");
        degreeValue = QStringLiteral("PARALLEL");
    } else {
        parallel = QStringLiteral("  PARALLEL (DEGREE ") + degree + QStringLiteral(") ");
        degreeValue = degree;
    }
    lines << parallel;
    o.AddMigrateNode(nullptr, QStringLiteral("DEGREE"), degreeValue, QStringLiteral("degree"), parallel, true, false);
    if (dependencies == u"ENABLED")
        lines << QStringLiteral("  ROWDEPENDENCIES");
    else if (dependencies == u"DISABLED")
        lines << QStringLiteral("  NOROWDEPENDENCIES");
    const QString cacheLine = cache == u"Y" ? QStringLiteral("  CACHE") : QStringLiteral("  NOCACHE");
    lines << cacheLine;
    o.AddMigrateNode(nullptr, QStringLiteral("CACHE"), cache, QStringLiteral("cache"), cacheLine, true, false);

    if (args.appendSlash || prefs.ExtractDDLTableIndexes)
        TObjectDDL::AppendSlash(&lines, false);
    if (prefs.ExtractDDLTableIndexes)
        AddObjectIndexes(o, o.SourceObjectOwner(), o.ObjectName(), lines, ttCluster, indexes);
}

} // namespace tw::ddlreaders
