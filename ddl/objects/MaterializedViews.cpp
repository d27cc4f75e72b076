#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/MaterializedViewParts.h"
#include "ddl/objects/TableParts.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

const QString crlf = QStringLiteral("\r\n");
// START WITH is read and written back with the same mask, so neither the
// session's date format nor the time of day can get lost on the way.
const QString kStartWithMask = QStringLiteral("YYYY-MM-DD HH24:MI:SS");

QString boolWord(bool v)
{
    return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

class MViewReader {
public:
    MViewReader(TObjectDDL& o, const ReaderArgs& args)
        : m_o(o), m_args(args), m_lines(*args.lines), m_prefs(o.LocalExtractDDLPreferencesRec()),
          m_tv(o.TargetOracleVersion())
    {
    }

    void read();

private:
    bool logon() const { return m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner()); }
    QString prefix() const { return m_o.SysViewPrefix(); }
    QString field(const char* name) const { return m_q->FieldAsString(QString::fromLatin1(name)); }
    QString trimmed(const char* name) const { return field(name).trimmed(); }

    void openQuery();
    void writeStatement();
    void addContainerBlock();
    void addContainerStorageNodes(const QSet<QString>& written);
    void addRefresh();
    void addUsingIndex(const QString& tableName);
    QString overflowColumn(const QString& tableName);
    QString prebuiltPrecision();

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList& m_lines;
    const TExtractDDLPreferencesRec& m_prefs;
    const QString m_tv;
    std::unique_ptr<OracleQuery> m_q;
    bool m_objectView = false;
    TMigrateNodes* m_mainComments = nullptr;
    TMigrateNodes* m_columnComments = nullptr;
    TMigrateNodes* m_indexes = nullptr;
    TMigrateNodes* m_partitions = nullptr;
    TMigrateNodes* m_clusterColumns = nullptr;
};

void MViewReader::openQuery()
{
    const QString p = prefix();
    QStringList& s = m_q->SQL();
    const QString startWith =
        QStringLiteral("TO_CHAR(S.START_WITH, '") + kStartWithMask + QStringLiteral("') START_WITH, S.NEXT, ");
    if (m_objectView) {
        s << QStringLiteral("SELECT S.TABLE_NAME, S.MASTER_OWNER, S.MASTER, S.MASTER_LINK, S.UPDATABLE, S.REFRESH_METHOD, "
                            "S.FR_OPERATIONS, ")
          << QStringLiteral("S.CR_OPERATIONS, S.TYPE, S.QUERY, S.REFRESH_MODE, S.PREBUILT, S.CAN_USE_LOG, ") + startWith
          << QStringLiteral("S.MASTER_ROLLBACK_SEG, AM.REWRITE_ENABLED, AM.BUILD_MODE, AM.USE_NO_INDEX, ")
          << QStringLiteral("OT.TABLESPACE_NAME, OT.CLUSTER_NAME, OT.IOT_NAME, OT.PCT_FREE, OT.PCT_USED, OT.INI_TRANS, "
                            "OT.MAX_TRANS, ")
          << QStringLiteral("OT.INITIAL_EXTENT, OT.NEXT_EXTENT, OT.MIN_EXTENTS, OT.MAX_EXTENTS, OT.PCT_INCREASE, "
                            "OT.FREELISTS, OT.FREELIST_GROUPS, ")
          << QStringLiteral("OT.LOGGING, OT.DEGREE, OT.CACHE, OT.PARTITIONED, OT.OBJECT_ID_TYPE, OT.TABLE_TYPE_OWNER, "
                            "OT.TABLE_TYPE, OT.BUFFER_POOL, ")
          << (m_tv >= QLatin1String("9.2")
                  ? QStringLiteral("OT.ROW_MOVEMENT, OT.MONITORING, OT.CLUSTER_OWNER, OT.DEPENDENCIES, ")
                  : QStringLiteral("OT.ROW_MOVEMENT, OT.MONITORING, NULL CLUSTER_OWNER, NULL DEPENDENCIES, "))
          << QStringLiteral("AT.TABLESPACE_NAME, AT.PCT_FREE, AT.PCT_USED, AT.INI_TRANS, AT.MAX_TRANS, "
                            "AT.INITIAL_EXTENT, AT.NEXT_EXTENT, ")
          << QStringLiteral("AT.MIN_EXTENTS, AT.MAX_EXTENTS, AT.PCT_INCREASE, AT.FREELISTS, AT.FREELIST_GROUPS, "
                            "AT.IOT_TYPE");
        if (!logon()) {
            s << QStringLiteral("FROM SYS.%1_SNAPSHOTS S, SYS.%1_OBJECT_TABLES OT, SYS.%1_MVIEWS AM, SYS.%1_OBJECT_TABLES AT")
                     .arg(p)
              << QStringLiteral("WHERE S.OWNER = :OWNER AND") << QStringLiteral("S.NAME = :OBJECT_NAME AND")
              << QStringLiteral("OT.OWNER = :OWNER AND") << QStringLiteral("OT.TABLE_NAME = :OBJECT_NAME AND")
              << QStringLiteral("AM.OWNER = :OWNER AND") << QStringLiteral("AM.MVIEW_NAME = :OBJECT_NAME AND")
              << QStringLiteral("AT.OWNER = :OWNER AND") << QStringLiteral("AT.TABLE_NAME = :OBJECT_NAME");
        } else {
            s << QStringLiteral("FROM SYS.USER_SNAPSHOTS S, SYS.USER_OBJECT_TABLES OT, SYS.USER_MVIEWS AM, "
                                "SYS.USER_OBJECT_TABLES AT")
              << QStringLiteral("WHERE S.NAME = :OBJECT_NAME AND") << QStringLiteral("OT.TABLE_NAME = :OBJECT_NAME AND")
              << QStringLiteral("AM.MVIEW_NAME = :OBJECT_NAME AND") << QStringLiteral("AT.TABLE_NAME = :OBJECT_NAME");
        }
    } else {
        const bool v90 = m_tv >= QLatin1String("9.0");
        const bool v81 = m_tv >= QLatin1String("8.1");
        const bool v80 = m_tv >= QLatin1String("8.0");
        s << (v80 ? QStringLiteral("SELECT S.TABLE_NAME, S.MASTER_OWNER, S.MASTER, S.MASTER_LINK, S.UPDATABLE, "
                                   "S.REFRESH_METHOD, ")
                  : QStringLiteral("SELECT S.TABLE_NAME, S.MASTER_OWNER, S.MASTER, S.MASTER_LINK, S.UPDATABLE, "
                                   "NULL REFRESH_METHOD, ")) +
                 (v81 ? QStringLiteral("S.FR_OPERATIONS, ") : QStringLiteral("NULL FR_OPERATIONS, "));
        if (v81)
            s << QStringLiteral("S.CR_OPERATIONS, S.TYPE, S.QUERY, S.REFRESH_MODE, S.PREBUILT, S.CAN_USE_LOG, "
                                "S.MASTER_ROLLBACK_SEG, ");
        else
            s << QStringLiteral("NULL CR_OPERATIONS, S.TYPE, S.QUERY, ") +
                     (v80 ? QStringLiteral("'PERIODIC' REFRESH_MODE, ") : QStringLiteral("S.TYPE REFRESH_MODE, ")) +
                     QStringLiteral("NULL PREBUILT, S.CAN_USE_LOG, NULL MASTER_ROLLBACK_SEG, ");
        s << startWith;
        if (v90)
            s << QStringLiteral("AM.REWRITE_ENABLED, AM.BUILD_MODE, AM.USE_NO_INDEX, ");
        else if (v81)
            s << QStringLiteral("AM.REWRITE_ENABLED, AM.BUILD_MODE, NULL USE_NO_INDEX, AT.BUFFER_POOL, ");
        else
            s << QStringLiteral("NULL REWRITE_ENABLED, NULL BUILD_MODE, NULL USE_NO_INDEX, ");
        const QString line5 = QStringLiteral("AT.DEGREE, AT.TABLESPACE_NAME, AT.PCT_FREE, AT.PCT_USED, AT.INI_TRANS, "
                                             "AT.MAX_TRANS, AT.INITIAL_EXTENT, ");
        if (v90 || (v80 && !v81))
            s << line5 + QStringLiteral("AT.BUFFER_POOL, ");
        else if (v81)
            s << line5;
        else
            s << line5 + QStringLiteral("NULL BUFFER_POOL, ");
        const QString line6 = QStringLiteral("AT.NEXT_EXTENT, AT.MIN_EXTENTS, AT.MAX_EXTENTS, AT.PCT_INCREASE, "
                                             "AT.FREELISTS, AT.FREELIST_GROUPS, ");
        if (v90)
            s << line6 + QStringLiteral("AT.IOT_TYPE, AT.LOGGING, ");
        else if (v80)
            s << line6 + QStringLiteral("NULL IOT_TYPE, AT.LOGGING, ");
        else
            s << line6 + QStringLiteral("NULL IOT_TYPE, NULL LOGGING, ");
        s << (v80 ? QStringLiteral("AT.PARTITIONED, AT.CACHE, AT.CLUSTER_NAME ")
                  : QStringLiteral("NULL PARTITIONED, AT.CACHE, AT.CLUSTER_NAME "));
        if (v81) {
            if (!logon())
                s << QStringLiteral("FROM SYS.%1_SNAPSHOTS S, SYS.%1_MVIEWS AM, SYS.%1_TABLES AT").arg(p)
                  << QStringLiteral("WHERE S.OWNER = :OWNER AND") << QStringLiteral("S.NAME = :OBJECT_NAME AND")
                  << QStringLiteral("AM.OWNER = :OWNER AND") << QStringLiteral("AM.MVIEW_NAME = :OBJECT_NAME AND")
                  << QStringLiteral("AT.OWNER = :OWNER AND") << QStringLiteral("AT.TABLE_NAME = :OBJECT_NAME");
            else
                s << QStringLiteral("FROM SYS.USER_SNAPSHOTS S, SYS.USER_MVIEWS AM, SYS.USER_TABLES AT")
                  << QStringLiteral("WHERE S.NAME = :OBJECT_NAME AND") << QStringLiteral("AM.MVIEW_NAME = :OBJECT_NAME AND")
                  << QStringLiteral("AT.TABLE_NAME = :OBJECT_NAME");
        } else {
            if (!logon())
                s << QStringLiteral("FROM SYS.%1_SNAPSHOTS S, SYS.%1_TABLES AT").arg(p)
                  << QStringLiteral("WHERE S.OWNER = :OWNER AND") << QStringLiteral("S.NAME = :OBJECT_NAME AND")
                  << QStringLiteral("AT.OWNER = :OWNER AND") << QStringLiteral("AT.TABLE_NAME = S.TABLE_NAME");
            else
                s << QStringLiteral("FROM SYS.USER_SNAPSHOTS S, SYS.USER_TABLES AT")
                  << QStringLiteral("WHERE S.NAME = :OBJECT_NAME AND") << QStringLiteral("AT.TABLE_NAME = S.TABLE_NAME");
        }
    }
    if (!logon())
        bindMViewString(*m_q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    bindMViewString(*m_q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    m_q->Execute();
}

void MViewReader::read()
{
    if (m_prefs.ExtractDDLCreate) {
        DDLWaitCursor cursor(m_o.ChangeCursor());
        m_objectView = ObjectTableExists(m_o.OracleSessionPtr(), m_o.OracleVersion(), prefix(),
                                         m_o.SourceObjectOwner(), m_o.ObjectName(), m_o.SourceDBLink());
        // An object view has no query of its own before 9.0: nothing to write.
        if (!m_objectView || m_tv >= QLatin1String("9.0")) {
            m_q = m_o.NewQuery();
            openQuery();
            if (!m_q->Eof())
                writeStatement();
            m_q.reset();
        }
    }
    if (m_tv >= QLatin1String("A.0")) {
        AddObjectComments(m_o, m_lines, m_mainComments);
        AddColumnComments(m_o, m_lines, m_columnComments);
    }
}

void MViewReader::writeStatement()
{
    const QString tableName = field("TABLE_NAME");
    const QString buildMode = trimmed("BUILD_MODE");
    const QString clusterName = trimmed("CLUSTER_NAME");
    const QString iotType = trimmed("IOT_TYPE");
    const bool prebuilt = buildMode == u"PREBUILT";
    const bool partitioned = field("PARTITIONED") == u"YES";

    m_mainComments = m_o.AddMigrateNodes(nullptr, QStringLiteral("MAIN_COMMENTS"), {}, {}, {}, false, false);
    m_columnComments = m_o.AddMigrateNodes(nullptr, QStringLiteral("COLUMN_COMMENTS"), {}, {}, {}, false, false);
    m_indexes = m_o.AddMigrateNodes(nullptr, QStringLiteral("INDEXES_INDEXES"), {}, {}, {}, false, false);
    const QString signature = QStringList{boolWord(m_objectView), boolWord(!clusterName.isEmpty()),
                                          boolWord(!prebuilt && !iotType.isEmpty()), boolWord(partitioned)}
                                  .join(QLatin1Char(' '));
    m_o.AddMigrateNode(nullptr, QStringLiteral("OBJECT_TYPE"), signature, QStringLiteral("object type"), {}, true, true);
    m_partitions = m_o.AddMigrateNodes(nullptr, QStringLiteral("PARTITIONS"), {}, {}, {}, false, false);
    m_clusterColumns = m_o.AddMigrateNodes(nullptr, QStringLiteral("CLUSTER_COLUMNS"), clusterName, {}, {}, false, false);

    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), {}, {}, &m_lines, TDDLAction::daCreateObject);
    m_lines << m_args.head + (m_prefs.ExtractDDLSchemaName ? m_o.ObjectOwner() + QLatin1Char('.') : QString()) +
                   QuoteOracleName(m_o.ObjectName());
    if (m_objectView) {
        const QString typeOwner =
            field("TABLE_TYPE_OWNER") == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : field("TABLE_TYPE_OWNER");
        const QString type = (m_prefs.ExtractDDLSchemaName ? typeOwner + QLatin1Char('.') : QString()) +
                             QuoteOracleName(field("TABLE_TYPE"));
        m_lines << QStringLiteral("  OF ") + type;
        m_o.AddMigrateNode(nullptr, QStringLiteral("TABLE_TYPE"), type, QStringLiteral("object name"), {}, true, true);
    }
    if (prebuilt) {
        m_lines << QStringLiteral("  ON PREBUILT TABLE ") + prebuiltPrecision();
        m_o.AddMigrateNode(nullptr, QStringLiteral("BUILD_MODE"), QStringLiteral("ON PREBUILT TABLE"),
                           QStringLiteral("build mode"), {}, true, true);
    } else {
        addContainerBlock();
        if (buildMode == u"DEFERRED" || buildMode == u"IMMEDIATE") {
            m_lines << QStringLiteral("  BUILD ") + buildMode;
            m_o.AddMigrateNode(nullptr, QStringLiteral("BUILD_MODE"), QStringLiteral("BUILD"),
                               QStringLiteral("build mode"), {}, true, true);
        }
    }
    if (field("USE_NO_INDEX") == u"Y") {
        m_lines << QStringLiteral("  USING NO INDEX");
        m_o.AddMigrateNode(nullptr, QStringLiteral("USE_NO_INDEX"), field("USE_NO_INDEX"),
                           QStringLiteral("default index"), {}, true, true);
    } else {
        addUsingIndex(tableName);
    }
    addRefresh();

    const QString updatable = field("UPDATABLE");
    const QString rewrite = field("REWRITE_ENABLED");
    if (updatable == u"YES")
        m_lines << QStringLiteral("  FOR UPDATE");
    if (rewrite == u"Y")
        m_lines << QStringLiteral("  ENABLE QUERY REWRITE");
    m_o.AddMigrateNode(nullptr, QStringLiteral("UPDATABLE"), updatable, QStringLiteral("updatable"), {}, true, true);
    m_o.AddMigrateNode(nullptr, QStringLiteral("REWRITE_ENABLED"), rewrite, QStringLiteral("rewrite enabled"),
                       rewrite == u"Y" ? QStringLiteral("  ENABLE QUERY REWRITE") : QStringLiteral("  DISABLE QUERY REWRITE"),
                       true, false);

    m_lines << QStringLiteral("  AS");
    const QString query = m_o.ReplaceSchemaNames(field("QUERY"));
    m_lines << QStringLiteral("  ") + query;
    m_o.AddMigrateNode(nullptr, QStringLiteral("QUERY"), TrimTrailingControlChars(query), QStringLiteral("query"), {},
                       true, true);
    TObjectDDL::AppendSlash(&m_lines, false);
    if (m_prefs.ExtractDDLTableIndexes)
        AddObjectIndexes(m_o, m_o.SourceObjectOwner(), tableName, m_lines, ttMaterializedView, m_indexes);
}

void MViewReader::addContainerBlock()
{
    const QString iotType = trimmed("IOT_TYPE");
    const QString clusterName = trimmed("CLUSTER_NAME");
    const QString tableName = field("TABLE_NAME");
    const bool partitioned = field("PARTITIONED") == u"YES";
    // The lookups read the source dictionary: they bind the source owner.
    const QString owner = m_o.SourceObjectOwner();
    if (!iotType.isEmpty())
        m_lines << QStringLiteral("  ORGANIZATION INDEX");
    const QString tablespace = field("TABLESPACE_NAME");
    if (m_prefs.ExtractDDLTableTablespace && !tablespace.isEmpty()) {
        m_lines << QStringLiteral("  TABLESPACE ") + tablespace;
        m_o.AddMigrateNode(nullptr, QStringLiteral("TABLESPACE_NAME"), tablespace, QStringLiteral("table space"),
                           QStringLiteral("  MOVE TABLESPACE "), false, false);
    }
    if (m_prefs.ExtractDDLTableStorage) {
        if (!partitioned)
            addContainerStorageNodes(
                AddMViewStorageLines(m_lines, CurrentMViewRow(*m_q), MViewSegment::Container, m_tv));
        else
            AddPartitionedTableDefaults(m_o, m_lines, owner, m_o.ObjectName(), nullptr);
    }
    const QString logging = field("LOGGING");
    if (logging == u"NO")
        m_lines << QStringLiteral("  NOLOGGING");
    m_o.AddMigrateNode(nullptr, QStringLiteral("LOGGING"), logging, QStringLiteral("logging"),
                       logging == u"NO" ? QStringLiteral("  NOLOGGING") : QStringLiteral("  LOGGING"), true, false);
    if (!clusterName.isEmpty())
        AddClusterClause(m_o, m_lines, tableName, owner, clusterName, m_clusterColumns);
    if (partitioned)
        AddPartitionByClause(m_o, m_lines, owner, tableName, {}, false, m_partitions, 2);
    const QString cache = trimmed("CACHE");
    if (cache == u"Y" && iotType.isEmpty()) {
        m_lines << QStringLiteral("  CACHE");
        m_o.AddMigrateNode(nullptr, QStringLiteral("CACHE"), cache, {}, {}, false, false);
        m_o.AddMigrateNode(nullptr, QStringLiteral("CACHE"), QStringLiteral("CACHE"), QStringLiteral("cache"),
                           QStringLiteral("  CACHE"), true, false);
    } else {
        m_o.AddMigrateNode(nullptr, QStringLiteral("CACHE"), QStringLiteral("NOCACHE"), QStringLiteral("cache"),
                           QStringLiteral("  NOCACHE"), true, false);
    }
    if ((iotType.isEmpty() || m_tv >= QLatin1String("8.1")) && clusterName.isEmpty()) {
        const QString degree = trimmed("DEGREE");
        if (!degree.isEmpty()) {
            const QString line = QStringLiteral("  PARALLEL ( DEGREE ") + degree + QStringLiteral(" )");
            m_lines << line;
            m_o.AddMigrateNode(nullptr, QStringLiteral("DEGREE"), degree, QStringLiteral("degree"), line, true, false);
        } else {
            m_o.AddMigrateNode(nullptr, QStringLiteral("DEGREE"), degree, QStringLiteral("degree"),
                               QStringLiteral("  NOPARALLEL"), true, false);
        }
    }
    if (!iotType.isEmpty()) {
        const QString column = overflowColumn(tableName);
        if (!column.isEmpty()) {
            const QString line = QStringLiteral("  INCLUDING ") + QuoteOracleName(column) + QStringLiteral(" OVERFLOW ");
            m_lines << line;
            m_o.AddMigrateNode(nullptr, QStringLiteral("OVERFLOW"), QuoteOracleName(column), QStringLiteral("overflow"),
                               line, true, true);
        }
    }
}

void MViewReader::addContainerStorageNodes(const QSet<QString>& written)
{
    if (!m_o.MigrateMode())
        return;
    const auto node = [this, &written](TMigrateNodes* parent, const char* word, const char* column,
                                       const char* description, const QString& indent, bool always = false) {
        const QString w = QString::fromLatin1(word);
        if (always || written.contains(w))
            m_o.AddMigrateNode(parent, w, field(column), QString::fromLatin1(description), indent + w + QLatin1Char(' '),
                               false, false);
    };
    const QString i2 = QStringLiteral("  ");
    const QString i4 = QStringLiteral("    ");
    node(nullptr, "PCTFREE", "PCT_FREE", "pctrfree", i2, true);
    node(nullptr, "PCTUSED", "PCT_USED", "pctused", i2);
    node(nullptr, "INITRANS", "INI_TRANS", "initrans", i2);
    node(nullptr, "MAXTRANS", "MAX_TRANS", "maxtrans", i2);
    TMigrateNodes* storage = m_o.AddMigrateNodesWithChildrenGrouping(
        nullptr, QStringLiteral("STORAGE"), QStringLiteral("  STORAGE") + crlf + QStringLiteral("  (") + crlf,
        crlf + QStringLiteral("  )"));
    node(storage, "INITIAL", "INITIAL_EXTENT", "initial", i4);
    node(storage, "NEXT", "NEXT_EXTENT", "next", i4);
    node(storage, "MINEXTENTS", "MIN_EXTENTS", "minextents", i4);
    node(storage, "MAXEXTENTS", "MAX_EXTENTS", "maxextents", i4);
    node(storage, "PCTINCREASE", "PCT_INCREASE", "pctincrease", i4);
    node(storage, "FREELISTS", "FREELISTS", "freelists", i4);
    node(storage, "FREELIST GROUPS", "FREELIST_GROUPS", "freelist groups", i4);
    node(storage, "BUFFER_POOL", "BUFFER_POOL", "buffer pool", i4);
}

void MViewReader::addRefresh()
{
    const QString mode = field("REFRESH_MODE");
    const QString type = field("TYPE");
    if (mode == u"NEVER" || type == u"NEVER") {
        m_lines << QStringLiteral("  NEVER REFRESH");
        m_o.AddMigrateNode(nullptr, QStringLiteral("REFRESH_MODE"), QStringLiteral("NEVER REFRESH"),
                           QStringLiteral("refresh mode"), QStringLiteral("  NEVER REFRESH"), true, false);
        return;
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("REFRESH_MODE"), QStringLiteral("REFRESH"), QStringLiteral("refresh mode"),
                       {}, false, false);
    TMigrateNodes* refresh =
        m_o.AddMigrateNodesWithChildrenGrouping(nullptr, QStringLiteral("REFRESH"), QStringLiteral("  REFRESH "), {});
    m_lines << QStringLiteral("  REFRESH ") << QStringLiteral("    ") + type;
    m_o.AddMigrateNode(refresh, QStringLiteral("TYPE"), type, QStringLiteral("refresh metod"), {}, false, false);
    if (mode == u"DEMAND" || mode == u"COMMIT") {
        m_lines << QStringLiteral("    ON ") + mode;
        m_o.AddMigrateNode(refresh, QStringLiteral("REFRESH_ON"), mode, QStringLiteral("refresh on"),
                           QStringLiteral("    ON "), false, false);
    }
    if (!m_q->FieldIsNull(QStringLiteral("START_WITH"))) {
        const QString startWith = field("START_WITH").trimmed();
        const QDateTime at = QDateTime::fromString(startWith, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        if (at.isValid() && at != zero) {
            const QString line = QStringLiteral("    START WITH TO_DATE('") + startWith + QStringLiteral("', '") +
                                 kStartWithMask + QStringLiteral("')");
            m_lines << line;
            m_o.AddMigrateNode(refresh, QStringLiteral("START_WITH"), startWith, QStringLiteral("start with"), line,
                               true, false);
        }
    }
    if (mode == u"PERIODIC" && !m_q->FieldIsNull(QStringLiteral("NEXT"))) {
        m_lines << QStringLiteral("    NEXT ") + field("NEXT");
        m_o.AddMigrateNode(refresh, QStringLiteral("NEXT"), field("NEXT"), QStringLiteral("interval"),
                           QStringLiteral("    NEXT "), false, false);
    }
    const QString method = field("REFRESH_METHOD");
    if ((method == u"PRIMARY KEY" || method == u"ROWID") && !m_objectView) {
        m_lines << QStringLiteral("    WITH ") + method;
        m_o.AddMigrateNode(refresh, QStringLiteral("REFRESH_WITH"), method, QStringLiteral("refresh with"), {}, true,
                           true);
    }
    const QString segment = trimmed("MASTER_ROLLBACK_SEG");
    if (!segment.isEmpty()) {
        m_lines << QStringLiteral("    USING MASTER ROLLBACK SEGMENT ") + QuoteOracleName(field("MASTER_ROLLBACK_SEG"));
        m_o.AddMigrateNode(refresh, QStringLiteral("MASTER_ROLLBACK_SEG"), QuoteOracleName(field("MASTER_ROLLBACK_SEG")),
                           QStringLiteral("rollback segment"), QStringLiteral("    USING MASTER ROLLBACK SEGMENT "),
                           false, false);
    } else {
        m_o.AddMigrateNode(refresh, QStringLiteral("MASTER_ROLLBACK_SEG"), {}, QStringLiteral("rollback segment"),
                           QStringLiteral("    USING DEFAULT MASTER ROLLBACK SEGMENT"), true, false);
    }
}

QString MViewReader::prebuiltPrecision()
{
    if (m_tv < QLatin1String("8.0"))
        return {};
    if (m_o.HasDBARole()) {
        DDLWaitCursor cursor(true);
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT 1") << QStringLiteral("FROM sys.snap$ s") << QStringLiteral("WHERE sowner = :OWNER")
                 << QStringLiteral("AND bitand(s.flag,131072)= 131072") << QStringLiteral("AND bitand(s.flag, 262144)= 0")
                 << QStringLiteral("AND vname = :MV_NAME");
        bindMViewString(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
        bindMViewString(*q, QStringLiteral("MV_NAME"), m_o.ObjectName());
        q->Execute();
        if (!q->Eof())
            return QStringLiteral("WITHOUT REDUCED PRECISION");
    }
    return QStringLiteral("WITH REDUCED PRECISION");
}

QString MViewReader::overflowColumn(const QString& tableName)
{
    if (m_tv < QLatin1String("8.0"))
        return {};
    DDLWaitCursor cursor(true);
    const QString owner = m_o.SourceObjectOwner();
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AIC.COLUMN_NAME");
    if (!m_o.OwnerIsLogonSchema(owner)) {
        q->SQL() << QStringLiteral("FROM SYS.%1_INDEXES AI, SYS.%1_IND_COLUMNS AIC, SYS.%1_TABLES AT").arg(prefix())
                 << QStringLiteral("WHERE AI.OWNER = :OWNER AND") << QStringLiteral("AT.OWNER = :OWNER AND");
        bindMViewString(*q, QStringLiteral("OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_INDEXES AI, SYS.USER_IND_COLUMNS AIC, SYS.USER_TABLES AT")
                 << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("AI.TABLE_NAME = :TABLE_NAME AND") << QStringLiteral("AI.INDEX_TYPE = 'IOT - TOP' AND")
             << QStringLiteral("AIC.TABLE_NAME = AI.TABLE_NAME AND") << QStringLiteral("AIC.INDEX_NAME = AI.INDEX_NAME AND")
             << QStringLiteral("AT.IOT_NAME = :TABLE_NAME AND") << QStringLiteral("AT.IOT_TYPE = 'IOT_OVERFLOW'")
             << QStringLiteral("ORDER BY AIC.COLUMN_POSITION");
    bindMViewString(*q, QStringLiteral("TABLE_NAME"), tableName);
    q->Execute();
    return q->Eof() ? QString() : q->FieldAsString(QStringLiteral("COLUMN_NAME"));
}

void MViewReader::addUsingIndex(const QString& tableName)
{
    const QString owner = m_o.SourceObjectOwner();
    const bool userViews = m_o.OwnerIsLogonSchema(owner);
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    QStringList& s = q->SQL();
    s << QStringLiteral("SELECT AI.TABLESPACE_NAME, AI.PCT_FREE, AI.INI_TRANS, AI.MAX_TRANS, AI.INITIAL_EXTENT,")
      << QStringLiteral("AI.NEXT_EXTENT, AI.MIN_EXTENTS, AI.MAX_EXTENTS, AI.PCT_INCREASE, AI.FREELISTS, AI.FREELIST_GROUPS,")
      << QStringLiteral("AI.UNIQUENESS, AI.TABLE_NAME, AI.TABLE_OWNER, ");
    if (m_tv >= QLatin1String("9.2"))
        s << QStringLiteral("AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, "
                            "AI.BUFFER_POOL, AI.DURATION, AI.COMPRESSION, AI.ITYP_OWNER, AI.ITYP_NAME, AI.PARAMETERS, "
                            "AI.JOIN_INDEX, ");
    else if (m_tv >= QLatin1String("8.1"))
        s << QStringLiteral("AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, "
                            "AI.BUFFER_POOL, AI.DURATION, AI.COMPRESSION, AI.ITYP_OWNER, AI.ITYP_NAME, AI.PARAMETERS, "
                            "NULL JOIN_INDEX, ");
    else if (m_tv >= QLatin1String("8.0"))
        s << QStringLiteral("AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, "
                            "AI.BUFFER_POOL, NULL DURATION, NULL COMPRESSION, NULL ITYP_OWNER, NULL ITYP_NAME, "
                            "NULL PARAMETERS, NULL JOIN_INDEX, ");
    else
        s << QStringLiteral("NULL INDEX_TYPE, NULL PCT_THRESHOLD, NULL LOGGING, NULL DEGREE, NULL PARTITIONED, "
                            "NULL TEMPORARY, NULL BUFFER_POOL, NULL DURATION, NULL COMPRESSION, NULL ITYP_OWNER, "
                            "NULL ITYP_NAME, NULL PARAMETERS, NULL JOIN_INDEX, ");
    // Whether the index backs the container's primary key: that one is the
    // clause's index whatever order the rows come in.
    const QString keyMatch = m_o.OracleVersion() >= QLatin1String("9.0") ? QStringLiteral("AC.INDEX_NAME = AI.INDEX_NAME")
                                                                         : QStringLiteral("AC.CONSTRAINT_NAME = AI.INDEX_NAME");
    s << QStringLiteral("AI.INDEX_NAME, (SELECT COUNT(*) FROM SYS.") +
             (userViews ? QStringLiteral("USER_CONSTRAINTS AC WHERE ")
                        : prefix() + QStringLiteral("_CONSTRAINTS AC WHERE AC.OWNER = AI.TABLE_OWNER AND ")) +
             QStringLiteral("AC.TABLE_NAME = AI.TABLE_NAME AND AC.CONSTRAINT_TYPE = 'P' AND ") + keyMatch +
             QStringLiteral(") KEY_INDEX");
    if (!userViews) {
        s << QStringLiteral("FROM SYS.") + prefix() + QStringLiteral("_INDEXES AI") << QStringLiteral("WHERE AI.OWNER = :OWNER AND")
          << QStringLiteral("AI.TABLE_NAME = :TABLE_NAME");
        bindMViewString(*q, QStringLiteral("OWNER"), owner);
    } else {
        s << QStringLiteral("FROM SYS.USER_INDEXES AI") << QStringLiteral("WHERE AI.TABLE_NAME = :TABLE_NAME");
    }
    bindMViewString(*q, QStringLiteral("TABLE_NAME"), tableName);
    q->Execute();
    if (q->Eof())
        return;
    // The key's index, else the one the server made for a rowid view, else the first by name.
    MViewRow chosen;
    int rank = 3;
    for (; !q->Eof(); q->Next()) {
        const MViewRow row = CurrentMViewRow(*q);
        const QString name = row.value(QStringLiteral("INDEX_NAME"));
        const int r = row.value(QStringLiteral("KEY_INDEX")).toLongLong() > 0 ? 0
                      : name.startsWith(QLatin1String("I_SNAP$_"))            ? 1
                                                                              : 2;
        if (r < rank || (r == rank && name < chosen.value(QStringLiteral("INDEX_NAME")))) {
            rank = r;
            chosen = row;
        }
    }

    const QString tablespace = chosen.value(QStringLiteral("TABLESPACE_NAME"));
    const bool writeTablespace = m_prefs.ExtractDDLTableTablespace && !tablespace.isEmpty();
    if (!m_prefs.ExtractDDLTableStorage && !writeTablespace)
        return;
    m_lines << QStringLiteral("  USING INDEX");
    const auto node = [this](const QString& name, const QString& value, const char* description, const QString& alter) {
        m_o.AddMigrateNode(nullptr, name, value, QString::fromLatin1(description), alter, false, true);
    };
    if (writeTablespace) {
        m_lines << QStringLiteral("  TABLESPACE ") + tablespace;
        node(QStringLiteral("TABLESPACE"), tablespace, "tablespace", QStringLiteral("  TABLESPACE "));
    }
    if (!m_prefs.ExtractDDLTableStorage)
        return;
    const QSet<QString> written = AddMViewStorageLines(m_lines, chosen, MViewSegment::UsingIndex, m_tv);
    const struct {
        const char* word;
        const char* column;
        const char* description;
        bool storage;
    } items[] = {{"INITRANS", "INI_TRANS", "initrans", false},
                 {"MAXTRANS", "MAX_TRANS", "maxtrans", false},
                 {"INITIAL", "INITIAL_EXTENT", "initial", true},
                 {"NEXT", "NEXT_EXTENT", "next", true},
                 {"MINEXTENTS", "MIN_EXTENTS", "minextents", true},
                 {"MAXEXTENTS", "MAX_EXTENTS", "maxextens", true},
                 {"PCTINCREASE", "PCT_INCREASE", "pctincrease", true},
                 {"FREELISTS", "FREELISTS", "freelists", true},
                 {"FREELIST GROUPS", "FREELIST_GROUPS", "freelist groups", true},
                 {"BUFFER_POOL", "BUFFER_POOL", "buffer pool", true}};
    for (const auto& i : items) {
        const QString word = QString::fromLatin1(i.word);
        if (written.contains(word))
            node(word, chosen.value(QString::fromLatin1(i.column)), i.description,
                 TStrUtils::Spaces(i.storage ? 10 : 2) + word + QLatin1Char(' '));
    }
}

} // namespace

void bindMViewString(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

QString TrimTrailingControlChars(const QString& text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1).unicode() <= 32)
        --e;
    return text.left(e);
}

MViewRow CurrentMViewRow(const OracleQuery& q)
{
    MViewRow row;
    // The first column of a name wins, as a read by name does.
    for (int i = q.FieldCount() - 1; i >= 0; --i)
        row.insert(q.FieldName(i).toUpper(), q.FieldAsString(i));
    return row;
}

QSet<QString> AddMViewStorageLines(QStringList& lines, const MViewRow& row, MViewSegment segment,
                                   const QString& targetVersion)
{
    QSet<QString> written;
    const auto text = [&row](const char* column) { return row.value(QString::fromLatin1(column)); };
    const auto number = [&text](const char* column) { return text(column).trimmed().toLongLong(); };
    const auto add = [&](const char* indent, const char* word, const char* column) {
        lines << QString::fromLatin1(indent) + QString::fromLatin1(word) + QLatin1Char(' ') + text(column);
        written << QString::fromLatin1(word);
    };
    const bool index = segment == MViewSegment::UsingIndex;
    const bool log = segment == MViewSegment::LogTable;
    const bool v81 = targetVersion >= QLatin1String("8.1");
    if (!index)
        add("  ", "PCTFREE", "PCT_FREE");
    if (!index && !text("PCT_USED").isEmpty() && (log || text("IOT_TYPE").trimmed().isEmpty()))
        add("  ", "PCTUSED", "PCT_USED");
    if (number("INI_TRANS") > 1)
        add("  ", "INITRANS", "INI_TRANS");
    if (log || (index ? number("MAX_TRANS") < 255 : number("MAX_TRANS") > 1))
        add("  ", "MAXTRANS", "MAX_TRANS");
    lines << QStringLiteral("  STORAGE") << QStringLiteral("  (");
    const struct {
        const char* word;
        const char* column;
        int above;
    } items[] = {{"INITIAL", "INITIAL_EXTENT", 0},   {"NEXT", "NEXT_EXTENT", 0},      {"MINEXTENTS", "MIN_EXTENTS", 1},
                 {"MAXEXTENTS", "MAX_EXTENTS", 1},   {"PCTINCREASE", "PCT_INCREASE", 1}, {"FREELISTS", "FREELISTS", 1},
                 {"FREELIST GROUPS", "FREELIST_GROUPS", 1}};
    for (const auto& i : items) {
        if (log && !v81 && qstrcmp(i.word, "FREELIST GROUPS") == 0)
            continue;
        if (number(i.column) > i.above)
            add("    ", i.word, i.column);
    }
    const QString pool = segment == MViewSegment::Container ? text("BUFFER_POOL") : text("BUFFER_POOL").trimmed();
    if (v81 && !pool.isEmpty())
        add("    ", "BUFFER_POOL", "BUFFER_POOL");
    if (!log && lines.at(lines.size() - 2).trimmed() == u"STORAGE") {
        lines.removeLast();
        lines.removeLast();
    } else {
        lines << QStringLiteral("  )");
    }
    return written;
}

void ReadMaterializedViews(TObjectDDL& object, const ReaderArgs& args)
{
    if (!args.lines)
        return;
    MViewReader(object, args).read();
}

} // namespace tw::ddlreaders
