#include "common/AppErrors.h"
#include "common/DataTypeTexts.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/ColumnClauses.h"
#include "ddl/clauses/Compression.h"
#include "ddl/clauses/Constraint.h"
#include "ddl/clauses/CustomClause.h"
#include "ddl/clauses/LOBStorage.h"
#include "ddl/clauses/PhysicalAttributes.h"
#include "ddl/clauses/TableClauses.h"
#include "ddl/objects/TableParts.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"

#include <memory>

namespace tw {

namespace {

QString padded(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

QString boolText(bool v)
{
    return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool isOracleErrorOf(const EOracleError& e, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (e.errorCode() == c)
            return true;
    return false;
}

TObjectType constraintKindOf(const QString& letter)
{
    if (letter == u"P")
        return ttPrimaryKey;
    if (letter == u"U")
        return ttUniqueKey;
    if (letter == u"R")
        return ttForeignKey;
    return ttCheck;
}

class TableReader {
public:
    TableReader(TObjectDDL& o, QStringList& lines, bool forceRaiseError, bool skipTriggers)
        : m_o(o), m_lines(lines), m_forceRaiseError(forceRaiseError), m_skipTriggers(skipTriggers),
          m_prefs(o.LocalExtractDDLPreferencesRec()), m_tv(o.TargetOracleVersion()),
          m_own(o.OwnerIsLogonSchema(o.SourceObjectOwner())), m_link(o.SourceDBLinkTableSuffix())
    {
    }

    void read();

private:
    // Table query fields.
    QString f(const char* name) const { return m_tq->FieldAsString(QString::fromLatin1(name)); }
    QString ft(const char* name) const { return f(name).trimmed(); }
    QString ind() const { return TStrUtils::Spaces(m_indent); }
    void add(const QString& text) { m_lines << ind() + text; }
    // "<prefix>_<view><link>", without the SYS. owner.
    QString pv(const QString& view) const { return m_o.SysViewPrefix() + QLatin1Char('_') + view + m_link; }
    std::unique_ptr<OracleQuery> query() const { return m_o.NewQuery(); }
    void bindOwner(OracleQuery& q) const { clause::BindString(q, QStringLiteral("OWNER"), m_o.SourceObjectOwner()); }
    void bindTable(OracleQuery& q) const { clause::BindString(q, QStringLiteral("TABLE_NAME"), m_o.ObjectName()); }
    void execute(OracleQuery& q) const
    {
        DDLWaitCursor cursor(m_o.ChangeCursor());
        q.Execute();
    }
    TMigrateNode* rootNode(const QString& name, const QString& value)
    {
        return m_o.AddMigrateNode(nullptr, name, value, QString(), QString(), false, false);
    }

    void openTableQuery();
    void writeTableStatement();
    QString queueStorageText() const;
    void addQueueTableDDL(const QString& storage);
    void addColumns();
    QString refColumnClause(const QString& column);
    void addInlineConstraints();
    void addTableConstraints(TMigrateNodes* group);
    void addCollectionColumnsStorage();
    void addOIDIndex();
    void addLOBStorage();
    void addNestedTableIndexes();
    void addXMLTableStorage(TMigrateNodes* tableGroup, TMigrateNodes* storageGroup);
    void addXMLTableLOBStorage(const QString& storageType, TMigrateNodes* storageGroup);
    void addXMLTypeColumns(TMigrateNodes* group);
    void addXMLTypeColumnLOBStorage(const QString& storageType, const QString& column, TMigrateNodes* group);
    void addMappingTable();
    void addIOTPhysicalAttributes();
    void addIOTAttributes();
    void addIndexOrganizedOverflow();
    void addStorageBlock(const OracleQuery& q, const QString& nodePrefix, bool overflow);
    void addExternalTableClause();

    TObjectDDL& m_o;
    QStringList& m_lines;
    bool m_forceRaiseError;
    bool m_skipTriggers;
    const TExtractDDLPreferencesRec& m_prefs;
    QString m_tv;
    bool m_own;
    QString m_link;

    // The state of the call.
    bool m_objectTable = false;
    bool m_xmlTable = false;
    bool m_externalTable = false;
    bool m_queueTable = false;
    bool m_iot = false;
    bool m_clustered = false;
    bool m_temporary = false;
    bool m_userTypeColumns = false;
    bool m_xmlTypeColumns = false;
    bool m_nestedTableColumns = false;
    bool m_lobStorageWritten = false;
    int m_indent = 0;
    QStringList m_inlineConstraints;
    QStringList m_lobExcludedSegments;
    std::unique_ptr<OracleQuery> m_tq;
    TMigrateNode* m_objectTypeNode = nullptr;
    TMigrateNodes* m_gColumns = nullptr;
    TMigrateNodes* m_gMainValue = nullptr;
    TMigrateNodes* m_gMainComments = nullptr;
    TMigrateNodes* m_gColumnComments = nullptr;
    TMigrateNodes* m_gTableStorage = nullptr;
    TMigrateNodes* m_gPartitions = nullptr;
    TMigrateNodes* m_gClusterColumns = nullptr;
    TMigrateNodes* m_gPartitionStorage = nullptr;
    TMigrateNodes* m_gXmpTable = nullptr;
    TMigrateNodes* m_gXmpTableStorage = nullptr;
    TMigrateNodes* m_gXmpColumnStorage = nullptr;
    TMigrateNodes* m_gTriggers = nullptr;
    TMigrateNodes* m_gIndexes = nullptr;
    TMigrateNodes* m_gConstraints = nullptr;
};

void TableReader::openTableQuery()
{
    m_tq = query();
    OracleQuery& q = *m_tq;
    q.SQL() << QStringLiteral("SELECT AT.TABLESPACE_NAME, AT.PCT_FREE, AT.PCT_USED, AT.INI_TRANS, AT.MAX_TRANS, AT.INITIAL_EXTENT")
            << QStringLiteral(", AT.NEXT_EXTENT, AT.MIN_EXTENTS, AT.MAX_EXTENTS, AT.PCT_INCREASE, AT.FREELISTS, AT.FREELIST_GROUPS")
            << QStringLiteral(", AT.CLUSTER_NAME, AT.DEGREE, AT.NUM_ROWS")
            << (m_objectTable ? QStringLiteral(", AT.TABLE_TYPE_OWNER, AT.TABLE_TYPE, AT.OBJECT_ID_TYPE")
                              : QStringLiteral(", NULL TABLE_TYPE_OWNER, NULL TABLE_TYPE, NULL OBJECT_ID_TYPE"))
            << QStringLiteral(", AT.TEMPORARY, AT.DURATION, AT.LOGGING, AT.IOT_TYPE, AT.IOT_NAME, AT.PARTITIONED, AT.CACHE")
            << QStringLiteral(", AT.ROW_MOVEMENT, AT.NESTED, AT.BUFFER_POOL");
    // Columns newer than the target version are read as NULL under their own name.
    const struct {
        const char* column;
        bool read;
    } versioned[] = {
        {"MONITORING", m_tv < QLatin1String("A.1")},
        {"DEPENDENCIES", m_tv >= QLatin1String("9.2")},
        {"COMPRESSION", m_tv >= QLatin1String("9.2")},
        {"COMPRESS_FOR", m_tv >= QLatin1String("B.1")},
        {"SEGMENT_CREATED", m_tv >= QLatin1String("B.2")},
        {"RESULT_CACHE", m_tv >= QLatin1String("B.2") && !m_objectTable},
        {"FLASH_CACHE", m_tv >= QLatin1String("B.2")},
        {"CELL_FLASH_CACHE", m_tv >= QLatin1String("B.2")},
    };
    for (const auto& c : versioned)
        q.SQL() << (c.read ? QStringLiteral(", AT.") : QStringLiteral(", NULL ")) + QString::fromLatin1(c.column);
    const QString view = m_objectTable ? QStringLiteral("OBJECT_TABLES") : QStringLiteral("TABLES");
    if (!m_own) {
        q.SQL() << QStringLiteral("FROM SYS.") + pv(view) + QStringLiteral(" AT") << QStringLiteral("WHERE AT.OWNER = :OWNER AND ")
                << QStringLiteral("AT.TABLE_NAME = :TABLE_NAME");
        bindOwner(q);
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_") + view + QStringLiteral(" AT") << QStringLiteral("WHERE AT.TABLE_NAME = :TABLE_NAME");
    }
    bindTable(q);
    execute(q);
}

void TableReader::read()
{
    if (!m_o.TryToAddExtractedObjects(QStringLiteral("TABLE"), m_o.SourceObjectOwner(), m_o.ObjectName(), QString()) ||
        !m_prefs.ExtractDDLCreate)
        return;
    m_inlineConstraints.clear();
    OracleSession* s = m_o.OracleSessionPtr();
    const QString sv = m_o.OracleVersion();
    const QString owner = m_o.SourceObjectOwner();
    const QString name = m_o.ObjectName();
    const QString link = m_o.SourceDBLink();
    m_objectTable = ObjectTableExists(s, sv, m_o.SysViewPrefix(), owner, name, link);
    m_xmlTable = XMLTypeTableExists(s, sv, m_o.SysViewPrefix(), owner, name, link);
    m_externalTable = ExternalTableExists(s, sv, m_o.SysViewPrefix(), owner, name, link);
    m_queueTable = QueueTableExists(s, sv, m_o.SysViewPrefix(), owner, name, link);

    openTableQuery();
    if (m_tq->Eof() || ft("NESTED") == u"YES")
        return;
    m_objectTypeNode = m_o.AddMigrateNode(nullptr, QStringLiteral("OBJECT_TYPE"), QString(), QString(), QString(), true, false);
    if (m_objectTypeNode)
        m_objectTypeNode->fvExFields = QStringList{boolText(m_objectTable), boolText(m_xmlTable), boolText(m_externalTable),
                                                   boolText(m_queueTable), boolText(ft("PARTITIONED") == u"YES"),
                                                   boolText(false)};
    const auto group = [this](const char* n, const QString& value = {}) {
        return m_o.AddMigrateNodes(nullptr, QString::fromLatin1(n), value, QString(), QString(), false, false);
    };
    m_gColumns = group("COLUMNS");
    m_gMainValue = group("MAIN_VALUE");
    m_gMainComments = group("MAIN_COMMENTS");
    m_gColumnComments = group("COLUMN_COMMENTS");
    m_gTableStorage = group("TABLE_STORAGE");
    m_gPartitions = group("PARTITIONS");
    m_gClusterColumns = group("CLUSTER_COLUMNS", ft("CLUSTER_NAME"));
    m_gPartitionStorage = group("PARTITION_STORAGE");
    m_gXmpTable = group("XMP_TABLE");
    m_gXmpTableStorage = group("XMP_TABLE_STORAGE");
    m_gXmpColumnStorage = group("XMP_COLUMN_STORAGE");
    m_gTriggers = group("TRIGGERS_TRIGGERS");
    m_gIndexes = group("INDEXES_INDEXES");
    m_gConstraints = group("CONSTRAINTS_CONSTRAINTS");

    QString visited;
    m_o.AddReferencedTypes(m_lines, true, true, owner, name, QStringLiteral("TABLE"), visited, m_forceRaiseError);

    m_iot = !ft("IOT_TYPE").isEmpty();
    m_clustered = !ft("CLUSTER_NAME").isEmpty();
    m_temporary = f("TEMPORARY") == u"Y";
    rootNode(QStringLiteral("TABLE_TYPE_INDEX"), boolText(m_iot));
    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), name, QString(), QString(), &m_lines, TDDLAction::daCreateObject, -1);
    m_o.AddMigrateNode(nullptr, QStringLiteral("NUM_ROWS"), f("NUM_ROWS"), QStringLiteral("row count"), QString(), true, false);

    if (m_queueTable) {
        addQueueTableDDL(queueStorageText());
    } else {
        writeTableStatement();
    }

    if (m_prefs.ExtractDDLTableIndexes) {
        ddlreaders::AddObjectIndexes(m_o, owner, name, m_lines, ttTable, m_gIndexes);
        if (m_nestedTableColumns)
            addNestedTableIndexes();
    }
    addTableConstraints(m_gConstraints);
    if (!m_skipTriggers)
        ddlreaders::AddObjectTriggers(m_o, m_o.CreateStatementHead(ttTrigger, true), m_lines, true, true, m_gTriggers);
    if (!m_externalTable && !m_queueTable) {
        ddlreaders::AddObjectComments(m_o, m_lines, m_gMainComments);
        ddlreaders::AddColumnComments(m_o, m_lines, m_gColumnComments);
    }
}

void TableReader::writeTableStatement()
{
    const QString name = m_o.ObjectName();
    const QString owner = m_o.SourceObjectOwner();
    m_lines << QStringLiteral("CREATE ") + (m_temporary ? QStringLiteral("GLOBAL TEMPORARY ") : QString()) +
                   QStringLiteral("TABLE ") +
                   (m_prefs.ExtractDDLSchemaName ? m_o.ObjectOwner() + QLatin1Char('.') : QString()) + QuoteOracleName(name);
    if (m_objectTable) {
        const QString typeOwner = f("TABLE_TYPE_OWNER");
        const QString typeName = f("TABLE_TYPE");
        AppendToLastListLine(m_lines, QStringLiteral(" OF ") +
                                          m_prefs.GetFullNativeObjectNameAnd(typeOwner, typeName,
                                                                             typeOwner != owner && typeOwner != u"PUBLIC"));
        rootNode(QStringLiteral("TABLE_TYPE_OWNER"),
                 (m_prefs.ExtractDDLSchemaName ? (typeOwner == owner ? m_o.ObjectOwner() : typeOwner) + QLatin1Char('.')
                                               : QString()) +
                     QuoteOracleName(typeName));
    }
    m_indent = 0;
    if (!m_xmlTable)
        addColumns();
    m_indent = 2;
    if (m_temporary) {
        const QString duration = f("DURATION");
        if (duration == u"SYS$SESSION" || duration == u"SYS$TRANSACTION") {
            m_lines << (duration == u"SYS$SESSION" ? QStringLiteral("  ON COMMIT PRESERVE ROWS")
                                                   : QStringLiteral("  ON COMMIT DELETE ROWS"));
            rootNode(QStringLiteral("DURATION"), duration);
        }
    }
    if (m_objectTable) {
        const QString idType = f("OBJECT_ID_TYPE");
        if (idType == u"SYSTEM GENERATED") {
            rootNode(QStringLiteral("OBJECT_ID_TYPE"), idType);
            m_lines << QStringLiteral("  OBJECT IDENTIFIER IS SYSTEM GENERATED");
            if (!m_temporary)
                addOIDIndex();
        } else if (idType == u"USER_DEFINED") {
            m_lines << QStringLiteral("  OBJECT IDENTIFIER IS PRIMARY KEY");
            rootNode(QStringLiteral("OBJECT_ID_TYPE"), idType);
        }
    }
    if (m_xmlTable) {
        addXMLTableStorage(m_gXmpTable, m_gXmpTableStorage);
        addColumns();
    }
    const QString clusterName = ft("CLUSTER_NAME");
    if (!m_clustered && !m_temporary) {
        const QString segment = TSegmentOracleClause::deferred_segment_creation(m_o, f("SEGMENT_CREATED"));
        if (!segment.isEmpty()) {
            add(segment);
            m_o.AddMigrateNode(m_gTableStorage, QStringLiteral("SEGMENT CREATION"), segment, QStringLiteral("segment_creation"),
                               ind() + segment, true, false);
        }
    }
    if (!m_iot && !m_externalTable && clusterName.isEmpty()) {
        if (ft("PARTITIONED") == u"YES") {
            ddlreaders::AddPartitionedTableDefaults(m_o, m_lines, owner, name, m_gPartitionStorage);
        } else if (!m_temporary) {
            const QString tablespace = f("TABLESPACE_NAME");
            if (m_prefs.ExtractDDLTableTablespace && !tablespace.trimmed().isEmpty()) {
                add(QStringLiteral("TABLESPACE ") + tablespace);
                m_o.AddMigrateNode(m_gTableStorage, QStringLiteral("TABLESPACE"), tablespace, QStringLiteral("tablespace"),
                                   QStringLiteral("  MOVE TABLESPACE "), false, false);
            }
            if (m_prefs.ExtractDDLTableStorage)
                TPhysicalAttributesOracleClause::AddClauseTo(m_lines, 2, m_o, *m_tq, m_gTableStorage, nullptr);
            const QString logging = f("LOGGING");
            if (logging == u"YES")
                add(QStringLiteral("LOGGING"));
            else if (logging == u"NO")
                add(QStringLiteral("NOLOGGING"));
            m_o.AddMigrateNode(m_gTableStorage, QStringLiteral("LOGGING"), logging, QStringLiteral("logging"),
                               logging == u"YES" ? QStringLiteral("  LOGGING") : QStringLiteral("  NOLOGGING"), true, false);
            const QString compression =
                TTableCompressionOracleClause::GetClause(m_o, ft("COMPRESSION"), ft("COMPRESS_FOR"));
            if (!compression.isEmpty()) {
                add(compression);
                m_o.AddMigrateNode(m_gTableStorage, QStringLiteral("COMPRESSION"), compression, QStringLiteral("compression"),
                                   ind() + compression, true, false);
            }
        }
    }
    if (m_iot) {
        add(QStringLiteral("ORGANIZATION INDEX"));
        rootNode(QStringLiteral("ORGANIZATION"), QStringLiteral("INDEX"));
        addMappingTable();
        addIOTPhysicalAttributes();
        addIOTAttributes();
        addIndexOrganizedOverflow();
    }
    if (m_externalTable) {
        add(QStringLiteral("ORGANIZATION EXTERNAL"));
        rootNode(QStringLiteral("ORGANIZATION"), QStringLiteral("EXTERNAL"));
        addExternalTableClause();
    }
    if (m_clustered)
        ddlreaders::AddClusterClause(m_o, m_lines, name, m_o.ObjectOwner(), clusterName, m_gClusterColumns);
    if (m_userTypeColumns)
        addCollectionColumnsStorage();
    if (m_prefs.ExtractDDLTableStorage && !m_xmlTable)
        addLOBStorage();
    if (m_objectTypeNode && m_objectTypeNode->fvExFields.size() > 5)
        m_objectTypeNode->fvExFields[5] = boolText(m_xmlTypeColumns);
    if (m_xmlTypeColumns)
        addXMLTypeColumns(m_gXmpColumnStorage);
    if (ft("PARTITIONED") == u"YES")
        ddlreaders::AddPartitionByClause(m_o, m_lines, owner, name, m_lobExcludedSegments, m_lobStorageWritten,
                                         m_gPartitions, 2);
    const QString cache = ft("CACHE");
    if (cache == u"Y")
        m_lines << QStringLiteral("  CACHE");
    m_o.AddMigrateNode(m_gMainValue, QStringLiteral("CACHE"), cache, QStringLiteral("cache"),
                       cache == u"Y" ? QStringLiteral("  CACHE") : QStringLiteral("  NOCACHE"), true, false);
    const QString resultCache = f("RESULT_CACHE");
    if (resultCache == u"FORCE" || resultCache == u"DEFAULT") {
        add(QStringLiteral("RESULT_CACHE ") + TCustomOracleClause::FramingParentheses(QStringLiteral("MODE ") + resultCache, ttTable));
        m_o.AddMigrateNode(m_gMainValue, QStringLiteral("RESULT_CACHE"), resultCache, QStringLiteral("result_cache"), QString(),
                           false, true);
    }
    if (m_tv >= QLatin1String("9.2") && clusterName.isEmpty() && ft("DEPENDENCIES") == u"ENABLED") {
        add(QStringLiteral("ROWDEPENDENCIES"));
        rootNode(QStringLiteral("DEPENDENCIES"), ft("DEPENDENCIES"));
    }
    if (f("MONITORING") == u"YES" && !m_temporary) {
        add(QStringLiteral("MONITORING"));
        rootNode(QStringLiteral("MONITORING"), f("MONITORING"));
    }
    const QString rowMovement = f("ROW_MOVEMENT");
    if (rowMovement == u"ENABLED")
        add(QStringLiteral("ENABLE ROW MOVEMENT"));
    m_o.AddMigrateNode(m_gMainValue, QStringLiteral("ROW_MOVEMENT"), rowMovement, QStringLiteral("row movement"),
                       rowMovement == u"ENABLED" ? QStringLiteral("  ENABLE ROW MOVEMENT")
                                                 : QStringLiteral("  DISABLE ROW MOVEMENT"),
                       true, false);
    const QString degree = ft("DEGREE");
    if (!degree.isEmpty() && clusterName.isEmpty() && !m_temporary) {
        add(QStringLiteral("PARALLEL ") + TCustomOracleClause::FramingParentheses(QStringLiteral("DEGREE ") + degree, ttTable));
        m_o.AddMigrateNode(m_gMainValue, QStringLiteral("TABLE_DEGREE"), degree, QStringLiteral("degree"),
                           degree != u"1" ? QStringLiteral("  PARALLEL ( DEGREE ") + degree + QStringLiteral(" )")
                                          : QStringLiteral("  NOPARALLEL"),
                           true, false);
    }
    TTableFlashbackArchiveOracleClause::AddClauseTo(m_lines, 2, m_o, name, nullptr);
    TObjectDDL::AppendSlash(&m_lines, false);
}

// ---- columns ----------------------------------------------------------------------

void TableReader::addColumns()
{
    if (m_xmlTable && m_tv < QLatin1String("B.1"))
        return;
    const QString owner = m_o.SourceObjectOwner();
    auto q = query();
    q->SQL() << QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, DECODE(NULLABLE, 'N', 'NOT NULL', 'NULL') NULLABLE")
             << QStringLiteral(", DATA_DEFAULT, HIDDEN_COLUMN") << QStringLiteral(", CHAR_USED, CHAR_LENGTH")
             << QStringLiteral(", DATA_TYPE_MOD, DATA_TYPE_OWNER, CHAR_COL_DECL_LENGTH")
             << (m_tv >= QLatin1String("A.0") ? QStringLiteral(", VIRTUAL_COLUMN") : QStringLiteral(", NULL VIRTUAL_COLUMN"));
    const bool c1 = m_tv >= QLatin1String("C.1");
    for (const char* c : {"USER_GENERATED", "IDENTITY_COLUMN", "DEFAULT_ON_NULL"})
        q->SQL() << (c1 ? QStringLiteral(", ") : QStringLiteral(", NULL ")) + QString::fromLatin1(c);
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("TAB_COLS")) << QStringLiteral("WHERE OWNER = :OWNER");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_COLS") << QStringLiteral("WHERE 0=0");
    }
    q->SQL() << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME");
    if (m_objectTable && !m_xmlTable)
        q->SQL() << QStringLiteral("  AND NVL(HIDDEN_COLUMN, 'NO') <> 'YES'");
    q->SQL() << QStringLiteral("ORDER BY COLUMN_ID");
    bindTable(*q);
    execute(*q);

    const int b = m_indent;
    const qsizetype start = m_lines.size();
    if (m_xmlTable)
        m_lines << TStrUtils::Spaces(b) + QStringLiteral("VIRTUAL COLUMNS");
    m_lines << TStrUtils::Spaces(b + 2) + QStringLiteral("(");
    const QString colInd = TStrUtils::Spaces(b + 4);
    std::unique_ptr<TTableEncryptOracleClause> encryption;
    for (; !q->Eof(); q->Next()) {
        const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)); };
        const QString name = QuoteOracleName(v("COLUMN_NAME"));
        const QString dataType = v("DATA_TYPE");
        QString length = v("DATA_LENGTH");
        const QString charUsed = v("CHAR_USED").trimmed();
        if (!charUsed.isEmpty()) {
            if (m_prefs.ExtractDDLIncludeCharSemantics) {
                if (charUsed == u"B")
                    length = v("DATA_LENGTH") + QStringLiteral(" BYTE");
                else if (charUsed == u"C")
                    length = v("CHAR_LENGTH") + QStringLiteral(" CHAR");
            } else {
                length = v("CHAR_LENGTH");
            }
        }
        const QString typeOwner = v("DATA_TYPE_OWNER").trimmed();
        QString ownerPrefix;
        if (!typeOwner.isEmpty()) {
            m_userTypeColumns = true;
            if (dataType.trimmed() == u"XMLTYPE")
                m_xmlTypeColumns = true;
            if ((typeOwner != owner && typeOwner != m_o.ObjectOwner()) || m_prefs.ExtractDDLSchemaName)
                ownerPrefix = (QuoteOracleName(typeOwner) == owner ? m_o.ObjectOwner() : QuoteOracleName(typeOwner)) +
                              QLatin1Char('.');
        }
        const bool ref = v("DATA_TYPE_MOD").trimmed() == u"REF";
        const QString lengthText = dataType == u"NVARCHAR2" || dataType == u"NCHAR" ? v("CHAR_COL_DECL_LENGTH") : length;
        const QString type = (ref ? QStringLiteral("REF ") : QString()) + ownerPrefix +
                             FormatOracleDataType(dataType, lengthText, v("DATA_PRECISION"), v("DATA_SCALE"));
        QString nullable = v("NULLABLE").trimmed();
        const bool hidden = v("HIDDEN_COLUMN") == u"YES";
        const bool isVirtual = v("VIRTUAL_COLUMN") == u"YES";
        const QString userGenerated = v("USER_GENERATED");
        const bool listed = !userGenerated.isEmpty() ? userGenerated == u"YES" : !hidden;
        QString defaultText;
        if (!q->FieldIsNull(QStringLiteral("DATA_DEFAULT"))) {
            const QString expression = v("DATA_DEFAULT").trimmed();
            if (!m_xmlTable) {
                if (isVirtual) {
                    defaultText = (hidden ? QStringLiteral("INVISIBLE ") : QString()) + QStringLiteral("GENERATED ALWAYS AS (") +
                                  expression + QLatin1Char(')');
                    nullable.clear();
                } else {
                    defaultText = TTableColumnOracleClause::GetDefaultClause(m_o, *q, expression);
                }
            } else if (isVirtual) {
                defaultText = QStringLiteral("AS (") + expression + QLatin1Char(')');
            }
        }
        QString text;
        QString scope;
        if (!listed) {
            // A system-generated hidden column has no line.
        } else if (m_xmlTable) {
            if (!defaultText.isEmpty())
                text = padded(name, 33) + QLatin1Char(' ') + defaultText;
        } else if (m_objectTable) {
            text = padded(name, 33) + QLatin1Char(' ') + defaultText + QLatin1Char(' ') + nullable;
        } else {
            if (!encryption) {
                encryption = std::make_unique<TTableEncryptOracleClause>(m_o);
                encryption->WhereKeyFields().Add(TTableEncryptOracleKey::TABLE_NAME, m_o.ObjectName());
            }
            const QString encrypt = encryption->encryption_spec(v("COLUMN_NAME"), nullptr);
            if (ref)
                scope = refColumnClause(v("COLUMN_NAME"));
            text = padded(name, 33) + QLatin1Char(' ') + padded(type, 21);
            for (const QString& part : {defaultText, encrypt, nullable, scope})
                if (!part.isEmpty())
                    text += QLatin1Char(' ') + part;
        }
        if (!text.isEmpty())
            m_lines << colInd + text + QLatin1Char(',');
        if (listed && !m_objectTable && !m_xmlTable) {
            TMigrateNode* node = m_o.AddMigrateNode(m_gColumns, name, QString(), QString(), text, true, false);
            if (node)
                node->fvExFields = QStringList{ownerPrefix, dataType, lengthText, v("DATA_PRECISION"), v("DATA_SCALE"),
                                               scope, defaultText, nullable};
        }
    }
    q.reset();
    if (!m_xmlTable) {
        addInlineConstraints();
        TTableSupplementalLogOracleClause::supplemental_logging_props(m_lines, b + 4, m_o, m_o.ObjectName(), nullptr);
    }
    if (clause::TrimmedLeft(m_lines.last()) != u"(") {
        m_lines.last().chop(1);
        m_lines << TStrUtils::Spaces(b + 2) + QStringLiteral(")");
    } else {
        while (m_lines.size() > start)
            m_lines.removeLast();
    }
}

QString TableReader::refColumnClause(const QString& column)
{
    if (m_tv < QLatin1String("8.0"))
        return {};
    auto q = query();
    q->SQL() << QStringLiteral("SELECT WITH_ROWID, IS_SCOPED, SCOPE_TABLE_OWNER, SCOPE_TABLE_NAME");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("REFS")) << QStringLiteral("WHERE OWNER = :OWNER AND ")
                 << QStringLiteral("TABLE_NAME = :TABLE_NAME AND ");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_REFS") << QStringLiteral("WHERE TABLE_NAME = :TABLE_NAME AND ");
    }
    q->SQL() << QStringLiteral("COLUMN_NAME = :COLUMN_NAME");
    bindTable(*q);
    clause::BindString(*q, QStringLiteral("COLUMN_NAME"), column);
    execute(*q);
    if (q->Eof())
        return {};
    QString r;
    if (q->FieldAsString(QStringLiteral("WITH_ROWID")).trimmed() == u"YES")
        r += QStringLiteral("WITH ROWID ");
    if (q->FieldAsString(QStringLiteral("IS_SCOPED")).trimmed() == u"YES")
        r += QStringLiteral("SCOPE IS ");
    const QString scopeOwner = q->FieldAsString(QStringLiteral("SCOPE_TABLE_OWNER"));
    if (!scopeOwner.isEmpty() && m_prefs.ExtractDDLSchemaName && scopeOwner != m_o.SourceObjectOwner() &&
        scopeOwner != m_o.ObjectOwner())
        r += QuoteOracleName(scopeOwner) + QLatin1Char('.');
    r += QuoteOracleName(q->FieldAsString(QStringLiteral("SCOPE_TABLE_NAME")));
    return r;
}

// ---- constraints ------------------------------------------------------------------

void TableReader::addInlineConstraints()
{
    auto q = query();
    q->SQL() << QStringLiteral("SELECT CONSTRAINT_NAME, CONSTRAINT_TYPE, R_OWNER, DELETE_RULE, R_CONSTRAINT_NAME");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("CONSTRAINTS")) << QStringLiteral("WHERE OWNER = :OWNER AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_CONSTRAINTS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("TABLE_NAME = :TABLE_NAME AND") << QStringLiteral("CONSTRAINT_TYPE IN ('P','R','U', 'C')")
             << QStringLiteral("ORDER BY CONSTRAINT_TYPE ");
    bindTable(*q);
    execute(*q);
    const bool both = m_prefs.ExtractDDLTableConstInclude && m_prefs.ExtractDDLTableConstInline;
    for (; !q->Eof(); q->Next()) {
        const QString type = q->FieldAsString(QStringLiteral("CONSTRAINT_TYPE")).trimmed();
        const QString cname = q->FieldAsString(QStringLiteral("CONSTRAINT_NAME"));
        const bool goesInline = (m_iot && type == u"P") || both;
        if (!goesInline)
            continue;
        const auto before = [this, type, cname] { m_inlineConstraints << type + QLatin1Char('~') + cname; };
        TConstraintOracleClause::AddClauseTo(m_lines, m_indent + 4, m_o, m_o.ObjectName(), ttTable, cname,
                                             constraintKindOf(type), true, m_iot, true, true, nullptr, before);
    }
}

void TableReader::addTableConstraints(TMigrateNodes* group)
{
    if (!m_prefs.ExtractDDLTableConstInclude)
        return;
    auto q = query();
    q->SQL() << QStringLiteral("SELECT CONSTRAINT_NAME, CONSTRAINT_TYPE, SEARCH_CONDITION")
             << QStringLiteral("FROM SYS.") + pv(QStringLiteral("CONSTRAINTS")) << QStringLiteral("WHERE OWNER = :OWNER AND")
             << QStringLiteral("TABLE_NAME = :TABLE_NAME ")
             << (!m_o.MigrateMode() && m_o.GroupExtraction() ? QStringLiteral(" AND CONSTRAINT_TYPE IN ('P','U', 'C')")
                                                             : QStringLiteral(" AND CONSTRAINT_TYPE IN ('P','R','U', 'C')"))
             << QStringLiteral("ORDER BY CONSTRAINT_TYPE, CONSTRAINT_NAME");
    bindOwner(*q);
    bindTable(*q);
    execute(*q);
    bool prompted = false;
    for (; !q->Eof(); q->Next()) {
        const QString type = q->FieldAsString(QStringLiteral("CONSTRAINT_TYPE")).trimmed();
        const QString cname = q->FieldAsString(QStringLiteral("CONSTRAINT_NAME"));
        if (m_o.MigrateMode()) {
            if (type == u"C" &&
                TConstraintOracleClause::IsCheckColumnNotNull(m_o, m_o.SourceObjectOwner(), m_o.ObjectName(), cname,
                                                              q->FieldAsString(QStringLiteral("SEARCH_CONDITION")).trimmed()))
                continue;
            TMigrateNode* node =
                m_o.AddMigrateNode(group, cname, m_o.SourceObjectOwner(), m_o.ObjectName(), QString(), false, false);
            if (node)
                node->fvKeyValue = type;
            continue;
        }
        if (m_inlineConstraints.contains(type + QLatin1Char('~') + cname))
            continue;
        if (m_iot && type == u"P")
            continue;
        if (m_prefs.ExtractDDLTableConstInline && type != u"R")
            continue;
        const qsizetype before = m_lines.size();
        const bool written = TConstraintOracleClause::AddClauseTo(m_lines, 0, m_o, m_o.ObjectName(), ttTable, cname,
                                                                  constraintKindOf(type), false, m_iot, true, true,
                                                                  nullptr, nullptr);
        if (written && !prompted && m_lines.size() > before) {
            prompted = true;
            m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), QString(), QString(), &m_lines,
                          TDDLAction::daCreateConstraint, int(before));
        }
    }
}

// ---- collection columns, OID index, LOB storage -----------------------------------

void TableReader::addCollectionColumnsStorage()
{
    m_nestedTableColumns = false;
    auto q = query();
    q->SQL() << QStringLiteral("SELECT AC.COLUMN_NAME, AC.DATA_TYPE, AC.DATA_TYPE_OWNER, ACT.COLL_TYPE");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("TAB_COLUMNS")) + QStringLiteral(" AC")
                 << QStringLiteral("   , SYS.") + pv(QStringLiteral("COLL_TYPES")) + QStringLiteral(" ACT")
                 << QStringLiteral("WHERE AC.OWNER = :OWNER AND") << QStringLiteral("AC.TABLE_NAME = :TABLE_NAME AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_COLUMNS AC, SYS.") + m_o.SysViewPrefix() + QStringLiteral("_COLL_TYPES ACT")
                 << QStringLiteral("WHERE AC.TABLE_NAME = :TABLE_NAME AND");
    }
    q->SQL() << QStringLiteral("AC.DATA_TYPE_OWNER IS NOT NULL AND") << QStringLiteral("ACT.OWNER = AC.DATA_TYPE_OWNER AND")
             << QStringLiteral("ACT.TYPE_NAME = AC.DATA_TYPE") << QStringLiteral("ORDER BY AC.COLUMN_ID");
    bindTable(*q);
    execute(*q);
    QStringList varrays;
    for (; !q->Eof(); q->Next()) {
        const QString collType = q->FieldAsString(QStringLiteral("COLL_TYPE")).trimmed();
        if (collType == u"TABLE")
            m_nestedTableColumns = true;
        else if (collType == u"VARYING ARRAY")
            varrays << q->FieldAsString(QStringLiteral("COLUMN_NAME"));
    }
    q.reset();
    if (m_nestedTableColumns)
        TTableNestedOracleClause::nested_table_col_properties(m_lines, m_indent, m_o, m_o.ObjectName(), nullptr,
                                                              TTableNestedOracleClause::TParentKind::TABLE, QString());
    m_lobExcludedSegments.clear();
    if (!m_prefs.ExtractDDLTableStorage || varrays.isEmpty())
        return;
    auto vq = query();
    vq->SQL() << QStringLiteral("SELECT TYPE_OWNER, TYPE_NAME, LOB_NAME, STORAGE_SPEC, RETURN_TYPE")
              << (m_tv >= QLatin1String("9.2") ? QStringLiteral(", ELEMENT_SUBSTITUTABLE")
                                               : QStringLiteral(", NULL ELEMENT_SUBSTITUTABLE"));
    if (!m_own) {
        vq->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("VARRAYS")) << QStringLiteral("WHERE OWNER = :OWNER");
        bindOwner(*vq);
    } else {
        vq->SQL() << QStringLiteral("FROM SYS.USER_VARRAYS") << QStringLiteral("WHERE 0=0");
    }
    vq->SQL() << QStringLiteral("  AND PARENT_TABLE_NAME = :TABLE_NAME") << QStringLiteral("  AND PARENT_TABLE_COLUMN = :COLUMN_NAME");
    bindTable(*vq);
    vq->DeclareVariable(QStringLiteral("COLUMN_NAME"), OracleVarType::String);
    std::unique_ptr<TTableLOBStorageOracleClause> lob;
    QString collected;
    for (const QString& column : varrays) {
        vq->SetVariable(QStringLiteral("COLUMN_NAME"), column);
        execute(*vq);
        if (vq->Eof())
            continue;
        const QString lobName = vq->FieldAsString(QStringLiteral("LOB_NAME")).trimmed();
        const QString substitutable = vq->FieldAsString(QStringLiteral("ELEMENT_SUBSTITUTABLE")).trimmed();
        if (lobName.isEmpty() && substitutable.isEmpty())
            continue;
        m_lines << QString();
        const qsizetype position = m_lines.size() - 1;
        QString line = QStringLiteral("VARRAY ") + column;
        if (substitutable == u"Y")
            line += QStringLiteral(" SUBSTITUTABLE AT ALL LEVELS");
        else if (substitutable == u"N")
            line += QStringLiteral(" NOT SUBSTITUTABLE AT ALL LEVELS");
        if (!lobName.isEmpty()) {
            m_lobExcludedSegments << lobName;
            if (!lob)
                lob = std::make_unique<TTableLOBStorageOracleClause>(m_o);
            lob->Clear();
            lob->WhereKeyFields().Add(TTableLOBStorageOracleKey::TABLE_NAME, m_o.ObjectName());
            lob->WhereKeyFields().Add(TTableLOBStorageOracleKey::COLUMN_NAME, column);
            lob->WhereKeyFields().Add(TTableLOBStorageOracleKey::SEGMENT_NAME, lobName);
            lob->AddClauseTo(m_lines, m_indent, TTableLOBStorageOracleClause::TClauseKind::LOB_storage_parameters, nullptr);
            line += QStringLiteral(" STORE AS");
            if (!lob->LastSecureFileClause().isEmpty())
                line += QLatin1Char(' ') + lob->LastSecureFileClause();
            line += QStringLiteral(" LOB");
            if (!lobName.startsWith(QLatin1String("SYS_LOB")))
                line += QLatin1Char(' ') + lobName;
        }
        m_lines[position] = ind() + line;
        collected += column + QLatin1Char(' ') + substitutable + QLatin1Char(' ') +
                     (lobName.startsWith(QLatin1String("SYS_LOB")) ? QString() : lobName) + QLatin1Char(',');
    }
    rootNode(QStringLiteral("VARRAYS"), collected);
}

void TableReader::addOIDIndex()
{
    auto q = query();
    q->SQL() << QStringLiteral("SELECT AI.INDEX_NAME, AI.TABLESPACE_NAME, AI.PCT_FREE, AI.INI_TRANS, AI.MAX_TRANS, AI.INITIAL_EXTENT, AI.NEXT_EXTENT, ")
             << QStringLiteral("AI.MIN_EXTENTS, AI.MAX_EXTENTS, AI.PCT_INCREASE, AI.FREELISTS, AI.FREELIST_GROUPS, AI.LOGGING, AI.BUFFER_POOL");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM ") + pv(QStringLiteral("INDEXES")) + QStringLiteral(" AI, ") + pv(QStringLiteral("IND_COLUMNS")) +
                        QStringLiteral(" AIC")
                 << QStringLiteral("WHERE AI.OWNER = :OWNER AND") << QStringLiteral("AI.TABLE_NAME = :TABLE_NAME AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM USER_INDEXES AI, USER_IND_COLUMNS AIC") << QStringLiteral("WHERE AI.TABLE_NAME = :TABLE_NAME AND");
    }
    q->SQL() << QStringLiteral("AI.TABLE_TYPE = 'TABLE' AND") << QStringLiteral("AIC.TABLE_NAME = AI.TABLE_NAME AND")
             << QStringLiteral("AIC.INDEX_NAME = AI.INDEX_NAME AND") << QStringLiteral("AIC.COLUMN_NAME = 'SYS_NC_OID$'");
    bindTable(*q);
    execute(*q);
    if (q->Eof())
        return;
    const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)).trimmed(); };
    const auto n = [&q](const char* c) { return q->FieldAsInt64(QString::fromLatin1(c)); };
    const int i = m_indent;
    const QString indexName = v("INDEX_NAME");
    m_lines << TStrUtils::Spaces(i) + QStringLiteral("OIDINDEX ") +
                   (!indexName.isEmpty() && indexName.left(3) != u"SYS" ? indexName : QString());
    m_lines << TStrUtils::Spaces(i + 2) + QStringLiteral("(");
    const auto attr = [&](int indent, const char* word, const char* column) {
        m_lines << TStrUtils::Spaces(indent) + QString::fromLatin1(word) + QLatin1Char(' ') + v(column);
        rootNode(QStringLiteral("OIDINDEX ") + QString::fromLatin1(word), v(column));
    };
    attr(i + 4, "PCTFREE", "PCT_FREE");
    if (n("INI_TRANS") > 0)
        attr(i + 4, "INITRANS", "INI_TRANS");
    if (n("MAX_TRANS") > 0)
        attr(i + 4, "MAXTRANS", "MAX_TRANS");
    m_lines << TStrUtils::Spaces(i + 4) + QStringLiteral("STORAGE") << TStrUtils::Spaces(i + 6) + QStringLiteral("(");
    const struct {
        const char* word;
        const char* column;
        int above;
    } storage[] = {{"INITIAL", "INITIAL_EXTENT", 0},   {"NEXT", "NEXT_EXTENT", 0},
                   {"MINEXTENTS", "MIN_EXTENTS", 1},   {"MAXEXTENTS", "MAX_EXTENTS", 1},
                   {"PCTINCREASE", "PCT_INCREASE", 1}, {"FREELISTS", "FREELISTS", 1},
                   {"FREELIST GROUPS", "FREELIST_GROUPS", 1}};
    for (const auto& s : storage)
        if (n(s.column) > s.above)
            attr(i + 8, s.word, s.column);
    if (!v("BUFFER_POOL").isEmpty())
        attr(i + 8, "BUFFER_POOL", "BUFFER_POOL");
    m_lines << TStrUtils::Spaces(i + 6) + QStringLiteral(")") << TStrUtils::Spaces(i + 2) + QStringLiteral(")");
}

void TableReader::addLOBStorage()
{
    if (!m_prefs.ExtractDDLTableStorage)
        return;
    m_lobStorageWritten = false;
    TTableLOBStorageOracleClause lob(m_o);
    lob.WhereKeyFields().Add(TTableLOBStorageOracleKey::TABLE_NAME, m_o.ObjectName());
    if (!m_lobExcludedSegments.isEmpty()) {
        // One bound variable per name: segment names never enter the statement text.
        QStringList placeholders;
        for (int i = 0; i < m_lobExcludedSegments.size(); ++i) {
            const QString bind = QStringLiteral("EXCLUDED_SEGMENT_%1").arg(i + 1);
            placeholders << QLatin1Char(':') + bind;
            lob.WhereClauses().AddBind(bind, m_lobExcludedSegments.at(i));
        }
        lob.WhereClauses() << QStringLiteral("SEGMENT_NAME NOT IN (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (lob.AddClauseTo(m_lines, m_indent, TTableLOBStorageOracleClause::TClauseKind::LOB_storage_clause, nullptr))
        m_lobStorageWritten = true;
}

void TableReader::addNestedTableIndexes()
{
    if (m_tv < QLatin1String("8.0"))
        return;
    auto q = query();
    q->SQL() << QStringLiteral("SELECT TABLE_NAME");
    if (!m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner()) || m_tv < QLatin1String("9.2")) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("NESTED_TABLES")) << QStringLiteral("WHERE OWNER = :OWNER AND")
                 << QStringLiteral("PARENT_TABLE_NAME = :TABLE_NAME");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_NESTED_TABLES") << QStringLiteral("WHERE PARENT_TABLE_NAME = :TABLE_NAME");
    }
    bindTable(*q);
    execute(*q);
    QStringList tables;
    for (; !q->Eof(); q->Next())
        tables << q->FieldAsString(0);
    for (const QString& t : tables)
        ddlreaders::AddObjectIndexes(m_o, m_o.ObjectOwner(), t, m_lines, ttTable, nullptr);
}

// ---- XMLType ----------------------------------------------------------------------

const char* const xmlTableMessage =
    "Cannot retrieve XML table parameters. Views SYS.ALL_XML_TABLES or SYS.USER_XML_TABLES probably be inaccessible./"
    "Не удается получить информацию о параметрах XML таблицы. Возможно, представление SYS.ALL_XML_TABLES или "
    "SYS.USER_XML_TABLES недоступно./";
const char* const xmlColumnMessage =
    "Cannot retrieve storage parameters of XMLTYPE type column. View SYS.ALL_XML_TAB_COLS or SYS.USER_XML_TAB_COLS "
    "probably be inaccessible./Не удается получить информацию о параметрах хранения столбца типа XMLTYPE. Возможно, "
    "представление SYS.ALL_XML_TAB_COLS или SYS.USER_XML_TAB_COLS не доступно./";

// Only missing views, rights and columns become the comment line; other
// errors (a lost connection) are the caller's.
bool isDictionaryAccessError(const EOracleError& e)
{
    return isOracleErrorOf(e, {942, 1031, 904});
}

void TableReader::addXMLTableStorage(TMigrateNodes* tableGroup, TMigrateNodes* storageGroup)
{
    if (m_tv < QLatin1String("9.2"))
        return;
    try {
        auto q = query();
        q->SQL() << QStringLiteral("SELECT XT.XMLSCHEMA, XT.SCHEMA_OWNER, XT.ELEMENT_NAME, XT.STORAGE_TYPE")
                 << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", ANYSCHEMA, NONSCHEMA")
                                                  : QStringLiteral(", NULL ANYSCHEMA, NULL NONSCHEMA"));
        if (!m_own) {
            q->SQL() << QStringLiteral("FROM ") + pv(QStringLiteral("XML_TABLES")) + QStringLiteral(" XT")
                     << QStringLiteral("WHERE XT.OWNER = :OWNER AND");
            bindOwner(*q);
        } else {
            q->SQL() << QStringLiteral("FROM USER_XML_TABLES XT") << QStringLiteral("WHERE");
        }
        q->SQL() << QStringLiteral("XT.TABLE_NAME = :TABLE_NAME");
        bindTable(*q);
        execute(*q);
        if (q->Eof())
            return;
        const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)); };
        const QString storageType = v("STORAGE_TYPE").trimmed();
        if (storageType != u"OBJECT-RELATIONAL")
            addXMLTableLOBStorage(storageType, storageGroup);
        else
            add(QStringLiteral("XMLTYPE STORE AS OBJECT RELATIONAL"));
        TTableXMLOracleClause::XMLSchema_spec(m_lines, m_indent, m_o, v("XMLSCHEMA"), v("ELEMENT_NAME"), v("ANYSCHEMA"),
                                              v("NONSCHEMA"), tableGroup);
        m_o.AddMigrateNode(tableGroup, QStringLiteral("XMLSCHEMA"), v("XMLSCHEMA"), QStringLiteral("xml schema"), QString(), true, true);
        m_o.AddMigrateNode(tableGroup, QStringLiteral("ELEMENT_NAME"), v("ELEMENT_NAME"), QStringLiteral("element name"), QString(),
                           true, true);
        m_o.AddMigrateNode(tableGroup, QStringLiteral("STORAGE_TYPE"), v("STORAGE_TYPE"), QStringLiteral("storage type"), QString(),
                           true, true);
    } catch (const EOracleError& e) {
        if (!isDictionaryAccessError(e))
            throw;
        add(QStringLiteral("--") + PickLangText(QString::fromUtf8(xmlTableMessage)));
    }
}

void TableReader::addXMLTableLOBStorage(const QString& storageType, TMigrateNodes* storageGroup)
{
    if (!m_prefs.ExtractDDLTableStorage)
        return;
    TTableLOBStorageOracleClause::TClauseKind kind;
    if (storageType == u"CLOB")
        kind = TTableLOBStorageOracleClause::TClauseKind::XMLType_storage_CLOB;
    else if (storageType == u"BINARY")
        kind = TTableLOBStorageOracleClause::TClauseKind::XMLType_storage_BINARY_XML;
    else
        return;
    TTableLOBStorageOracleClause lob(m_o);
    lob.WhereKeyFields().Add(TTableLOBStorageOracleKey::TABLE_NAME, m_o.ObjectName());
    lob.WhereKeyFields().Add(TTableLOBStorageOracleKey::COLUMN_NAME, QStringLiteral("XMLDATA"));
    lob.AddClauseTo(m_lines, m_indent, kind, storageGroup);
}

void TableReader::addXMLTypeColumns(TMigrateNodes* group)
{
    if (m_tv < QLatin1String("9.2"))
        return;
    try {
        auto q = query();
        q->SQL() << QStringLiteral("SELECT AXC.COLUMN_NAME, AXC.XMLSCHEMA, AXC.SCHEMA_OWNER, AXC.ELEMENT_NAME, AXC.STORAGE_TYPE")
                 << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", ANYSCHEMA, NONSCHEMA")
                                                  : QStringLiteral(", NULL ANYSCHEMA, NULL NONSCHEMA"));
        if (!m_own) {
            q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("XML_TAB_COLS")) + QStringLiteral(" AXC")
                     << QStringLiteral("WHERE AXC.OWNER = :OWNER AND");
            bindOwner(*q);
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_XML_TAB_COLS AXC") << QStringLiteral("WHERE");
        }
        q->SQL() << QStringLiteral("AXC.TABLE_NAME = :TABLE_NAME");
        bindTable(*q);
        execute(*q);
        for (; !q->Eof(); q->Next()) {
            const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)); };
            const QString storageType = v("STORAGE_TYPE").trimmed();
            TMigrateNode* node = m_o.AddMigrateNode(group, QStringLiteral("COLUMN_NAME"), QString(), QString(), QString(), false, false);
            TMigrateNodes* children = nullptr;
            if (node) {
                children = node->CreateChildren();
                node->fvExFields = QStringList{storageType, v("XMLSCHEMA").trimmed(), v("ELEMENT_NAME").trimmed()};
            }
            if (storageType != u"OBJECT-RELATIONAL")
                addXMLTypeColumnLOBStorage(storageType, v("COLUMN_NAME"), children);
            else
                add(QStringLiteral("XMLTYPE COLUMN ") + QuoteOracleName(v("COLUMN_NAME")) +
                    QStringLiteral(" STORE AS OBJECT RELATIONAL"));
            TTableXMLOracleClause::XMLSchema_spec(m_lines, m_indent, m_o, v("XMLSCHEMA"), v("ELEMENT_NAME"),
                                                  v("ANYSCHEMA"), v("NONSCHEMA"), group);
        }
    } catch (const EOracleError& e) {
        if (!isDictionaryAccessError(e))
            throw;
        add(QStringLiteral("--") + PickLangText(QString::fromUtf8(xmlColumnMessage)));
    }
}

void TableReader::addXMLTypeColumnLOBStorage(const QString& storageType, const QString& column, TMigrateNodes* group)
{
    QString word;
    if (storageType == u"CLOB")
        word = QStringLiteral("CLOB");
    else if (storageType == u"BINARY")
        word = QStringLiteral("BINARY XML");
    else
        return;
    try {
        auto q = query();
        q->SQL() << QStringLiteral("SELECT AXC.COLUMN_NAME, AXC.XMLSCHEMA, AXC.SCHEMA_OWNER, AXC.ELEMENT_NAME, AXC.STORAGE_TYPE")
                 << QStringLiteral(", AL.SEGMENT_NAME, AL.CHUNK, AL.PCTVERSION, AL.CACHE, AL.LOGGING, AL.IN_ROW, AL.FREEPOOLS, AL.RETENTION")
                 << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", AL.SECUREFILE") : QStringLiteral(", NULL SECUREFILE"));
        const bool otherOwner = !(m_o.OracleSessionPtr() &&
                                  m_o.SourceObjectOwner() == m_o.OracleSessionPtr()->LogonUserSchemaName());
        if (!m_own) {
            q->SQL() << QStringLiteral("FROM ") + pv(QStringLiteral("XML_TAB_COLS")) + QStringLiteral(" AXC, ") +
                            pv(QStringLiteral("TAB_COLS")) + QStringLiteral(" ATC, ") + pv(QStringLiteral("TAB_COLS")) +
                            QStringLiteral(" ATCL, ") + pv(QStringLiteral("LOBS")) + QStringLiteral(" AL")
                     << QStringLiteral("WHERE AXC.OWNER = :OWNER AND");
            bindOwner(*q);
        } else {
            q->SQL() << QStringLiteral("FROM USER_XML_TAB_COLS AXC, USER_TAB_COLS ATC, USER_TAB_COLS ATCL, USER_LOBS AL")
                     << QStringLiteral("WHERE");
        }
        q->SQL() << QStringLiteral("AXC.TABLE_NAME = :TABLE_NAME AND") << QStringLiteral("AXC.COLUMN_NAME = :COLUMN_NAME AND");
        if (otherOwner)
            q->SQL() << QStringLiteral("ATC.OWNER = AXC.OWNER AND");
        q->SQL() << QStringLiteral("ATC.TABLE_NAME = AXC.TABLE_NAME AND") << QStringLiteral("ATC.COLUMN_NAME = AXC.COLUMN_NAME AND")
                 << QStringLiteral("ATC.VIRTUAL_COLUMN='YES' AND");
        if (otherOwner)
            q->SQL() << QStringLiteral("ATCL.OWNER = ATC.OWNER AND");
        q->SQL() << QStringLiteral("ATCL.TABLE_NAME = ATC.TABLE_NAME AND")
                 << QStringLiteral("ATCL.INTERNAL_COLUMN_ID = ATC.INTERNAL_COLUMN_ID + 1 AND")
                 << QStringLiteral("ATCL.HIDDEN_COLUMN='YES' AND") << QStringLiteral("ATCL.DATA_TYPE IN ('CLOB', 'BLOB') AND");
        if (otherOwner)
            q->SQL() << QStringLiteral("AL.OWNER = ATCL.OWNER AND");
        q->SQL() << QStringLiteral("AL.TABLE_NAME = ATCL.TABLE_NAME AND") << QStringLiteral("AL.COLUMN_NAME = ATCL.COLUMN_NAME AND")
                 << QStringLiteral("TRIM(SUBSTR(AL.SEGMENT_NAME,1,4)) = 'SYS_'");
        bindTable(*q);
        clause::BindString(*q, QStringLiteral("COLUMN_NAME"), column);
        execute(*q);
        if (q->Eof())
            return;
        const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)).trimmed(); };
        const QString secure = v("SECUREFILE");
        if (secure == u"YES")
            word = QStringLiteral("SECUREFILE ") + word;
        else if (secure == u"NO")
            word = QStringLiteral("BASICFILE ") + word;
        m_lines << QStringLiteral("  XMLTYPE COLUMN ") + column + QStringLiteral(" STORE AS ") + word;
        const QString segment = q->FieldAsString(QStringLiteral("SEGMENT_NAME"));
        if (!segment.startsWith(QLatin1String("SYS_LOB")))
            AppendToLastListLine(m_lines, QLatin1Char(' ') + segment);
        m_lines << QStringLiteral("    (");
        const QString inRow = v("IN_ROW");
        if (inRow == u"YES")
            m_lines << QStringLiteral("      ENABLE STORAGE IN ROW");
        else if (inRow == u"NO")
            m_lines << QStringLiteral("      DISABLE STORAGE IN ROW");
        if (q->FieldAsInteger(QStringLiteral("CHUNK")) != 0)
            m_lines << QStringLiteral("      CHUNK ") + v("CHUNK");
        const bool pctVersion = q->FieldAsInteger(QStringLiteral("PCTVERSION")) != 0;
        m_lines << (pctVersion ? QStringLiteral("      PCTVERSION ") + v("PCTVERSION") : QStringLiteral("      RETENTION"));
        if (!v("FREEPOOLS").isEmpty())
            m_lines << QStringLiteral("      FREEPOOLS ") + v("FREEPOOLS");
        const QString logging = v("LOGGING");
        const QString l = logging == u"YES" ? QStringLiteral("LOGGING") : logging == u"NONE" ? QStringLiteral("NOLOGGING") : QString();
        const QString cache = v("CACHE");
        if (cache == u"YES")
            m_lines << QStringLiteral("      CACHE");
        else if (cache == u"NO")
            m_lines << QStringLiteral("      NOCACHE ") + l;
        else if (cache == u"CACHEREADS")
            m_lines << QStringLiteral("      CACHE READS ") + l;
        m_lines << QStringLiteral("    )");
        const auto node = [&](const char* name, const QString& value, const char* description) {
            m_o.AddMigrateNode(group, QString::fromLatin1(name), value, QString::fromLatin1(description), QString(), true, true);
        };
        node("IN_ROW", v("IN_ROW"), "in row");
        node("CHUNK", v("CHUNK"), "chunk");
        if (pctVersion)
            node("PCTVERSION", v("PCTVERSION"), "pctversion");
        else
            node("RETENTION", QStringLiteral("RETENTION"), "retention");
        node("FREEPOOLS", v("FREEPOOLS"), "freepools");
        node("CACHE", cache, "cache");
        if (cache != u"YES")
            node("LOGGING", logging, "logging");
    } catch (const EOracleError& e) {
        if (!isDictionaryAccessError(e))
            throw;
        m_lines << QStringLiteral("  --") + PickLangText(QString::fromUtf8(xmlColumnMessage));
    }
}

// ---- index-organized and external tables ------------------------------------------

void TableReader::addMappingTable()
{
    auto q = query();
    q->SQL() << QStringLiteral("SELECT 'X'");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM ") + pv(QStringLiteral("TABLES")) + QStringLiteral(" AT")
                 << QStringLiteral("WHERE AT.OWNER = :OWNER AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM USER_TABLES AT") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("AT.TABLE_NAME LIKE 'SYS_IOT_MAP%' AND") << QStringLiteral("AT.IOT_NAME = :TABLE_NAME");
    bindTable(*q);
    execute(*q);
    if (q->Eof())
        return;
    m_lines << QStringLiteral("  MAPPING TABLE");
    rootNode(QStringLiteral("MAPPING TABLE"), QStringLiteral("MAPPING TABLE"));
}

void TableReader::addStorageBlock(const OracleQuery& q, const QString& nodePrefix, bool overflow)
{
    const QString i0 = ind();
    const auto v = [&q](const char* n) { return q.FieldAsString(QString::fromLatin1(n)).trimmed(); };
    const auto n = [&q](const char* c) { return q.FieldAsInt64(QString::fromLatin1(c)); };
    const QString tablespace = v("TABLESPACE_NAME");
    if (m_prefs.ExtractDDLTableTablespace && !tablespace.isEmpty()) {
        m_lines << i0 + QStringLiteral("TABLESPACE ") + tablespace;
        rootNode(QStringLiteral("TABLESPACE"), tablespace);
    }
    if (!m_prefs.ExtractDDLTableStorage)
        return;
    const auto line = [&](const QString& indent, const char* word, const char* column) {
        m_lines << indent + QString::fromLatin1(word) + QLatin1Char(' ') + v(column);
        rootNode(nodePrefix + QString::fromLatin1(word), v(column));
    };
    line(i0, "PCTFREE", "PCT_FREE");
    if (overflow && !v("PCT_USED").isEmpty())
        line(i0, "PCTUSED", "PCT_USED");
    if (n("INI_TRANS") > 1)
        line(i0, "INITRANS", "INI_TRANS");
    if (n("MAX_TRANS") < 255)
        line(i0, "MAXTRANS", "MAX_TRANS");
    m_lines << i0 + QStringLiteral("STORAGE") << TStrUtils::Spaces(m_indent + 2) + QStringLiteral("(");
    const QString i4 = TStrUtils::Spaces(m_indent + 4);
    const struct {
        const char* word;
        const char* column;
        int above;
    } storage[] = {{"INITIAL", "INITIAL_EXTENT", 0},   {"NEXT", "NEXT_EXTENT", 0},
                   {"MINEXTENTS", "MIN_EXTENTS", 1},   {"MAXEXTENTS", "MAX_EXTENTS", 1},
                   {"PCTINCREASE", "PCT_INCREASE", 1}, {"FREELISTS", "FREELISTS", 1},
                   {"FREELIST GROUPS", "FREELIST_GROUPS", 1}};
    for (const auto& s : storage)
        if (n(s.column) > s.above)
            line(i4, s.word, s.column);
    if (!v("BUFFER_POOL").isEmpty())
        line(i4, "BUFFER_POOL", "BUFFER_POOL");
    m_lines << TStrUtils::Spaces(m_indent + 2) + QStringLiteral(")");
}

void TableReader::addIOTPhysicalAttributes()
{
    auto q = query();
    q->SQL() << QStringLiteral("SELECT TABLESPACE_NAME, PCT_FREE, INI_TRANS, MAX_TRANS, INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS,")
             << QStringLiteral("PCT_INCREASE, FREELISTS, FREELIST_GROUPS, LOGGING, BUFFER_POOL, ")
             << (m_tv >= QLatin1String("8.1") ? QStringLiteral("COMPRESSION") : QStringLiteral("NULL COMPRESSION"));
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("INDEXES")) << QStringLiteral("WHERE OWNER = :OWNER AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_INDEXES") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("TABLE_OWNER = :TABLE_OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME AND")
             << QStringLiteral("INDEX_TYPE = :INDEX_TYPE");
    clause::BindString(*q, QStringLiteral("TABLE_OWNER"), m_o.SourceObjectOwner());
    bindTable(*q);
    clause::BindString(*q, QStringLiteral("INDEX_TYPE"), QStringLiteral("IOT - TOP"));
    execute(*q);
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);
    addStorageBlock(*q, QStringLiteral("IOT "), false);
}

void TableReader::addIOTAttributes()
{
    if (m_tv < QLatin1String("8.0"))
        return;
    auto q = query();
    q->SQL() << QStringLiteral("SELECT AI.PCT_THRESHOLD, ")
             << (m_tv >= QLatin1String("8.1") ? QStringLiteral("AI.COMPRESSION, AI.PREFIX_LENGTH")
                                              : QStringLiteral("NULL COMPRESSION, NULL PREFIX_LENGTH"));
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("INDEXES")) + QStringLiteral(" AI")
                 << QStringLiteral("WHERE AI.OWNER = :OWNER AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM USER_INDEXES AI") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("AI.TABLE_NAME = :TABLE_NAME AND") << QStringLiteral("AI.INDEX_TYPE = 'IOT - TOP' ");
    bindTable(*q);
    execute(*q);
    if (q->Eof())
        return;
    const qint64 threshold = q->FieldAsInt64(QStringLiteral("PCT_THRESHOLD"));
    if (threshold > 1 && threshold < 50) {
        m_lines << QStringLiteral("  PCTTHRESHOLD ") + QString::number(threshold);
        rootNode(QStringLiteral("PCTTHRESHOLD"), QString::number(threshold));
    }
    if (q->FieldAsString(QStringLiteral("COMPRESSION")).trimmed() == u"ENABLED") {
        const QString prefix = q->FieldAsString(QStringLiteral("PREFIX_LENGTH")).trimmed();
        m_lines << QStringLiteral("  COMPRESS ") + prefix;
        rootNode(QStringLiteral("COMPRESS"), prefix);
    }
}

void TableReader::addIndexOrganizedOverflow()
{
    auto q = query();
    q->SQL() << QStringLiteral("SELECT AI.TABLESPACE_NAME, AI.PCT_FREE, AI.INI_TRANS, AI.MAX_TRANS, AI.INITIAL_EXTENT,")
             << QStringLiteral("AI.NEXT_EXTENT, AI.MIN_EXTENTS, AI.MAX_EXTENTS, AI.PCT_INCREASE, AI.FREELISTS, AI.FREELIST_GROUPS,")
             << QStringLiteral("AI.UNIQUENESS, AI.TABLE_NAME, AI.TABLE_OWNER, AIC.COLUMN_NAME, AIC.COLUMN_POSITION, AI.INCLUDE_COLUMN, ");
    if (m_tv >= QLatin1String("9.0"))
        q->SQL() << QStringLiteral("AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, AI.BUFFER_POOL, AI.DURATION, AI.COMPRESSION, AI.ITYP_OWNER, AI.ITYP_NAME, AI.PARAMETERS, AI.JOIN_INDEX");
    else if (m_tv >= QLatin1String("8.1"))
        q->SQL() << QStringLiteral("AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, AI.BUFFER_POOL, AI.DURATION, AI.COMPRESSION, AI.ITYP_OWNER, AI.ITYP_NAME, AI.PARAMETERS, NULL JOIN_INDEX");
    else if (m_tv >= QLatin1String("8.0"))
        q->SQL() << QStringLiteral("AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, AI.BUFFER_POOL, NULL DURATION, NULL COMPRESSION, NULL ITYP_OWNER, NULL ITYP_NAME, NULL PARAMETERS, NULL JOIN_INDEX");
    else
        q->SQL() << QStringLiteral("NULL INDEX_TYPE, NULL PCT_THRESHOLD, NULL LOGGING, NULL DEGREE, NULL PARTITIONED, NULL TEMPORARY, NULL BUFFER_POOL, NULL DURATION, NULL COMPRESSION, NULL ITYP_OWNER, NULL ITYP_NAME, NULL PARAMETERS, NULL JOIN_INDEX");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("INDEXES")) + QStringLiteral(" AI, ") + pv(QStringLiteral("IND_COLUMNS")) +
                        QStringLiteral(" AIC")
                 << QStringLiteral("WHERE AI.OWNER = :OWNER AND") << QStringLiteral("AI.TABLE_NAME = :TABLE_NAME AND")
                 << QStringLiteral("AIC.INDEX_OWNER = :OWNER AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_INDEXES AI, USER_IND_COLUMNS AIC") << QStringLiteral("WHERE AI.TABLE_NAME = :TABLE_NAME AND");
    }
    q->SQL() << QStringLiteral("AI.INDEX_TYPE = :INDEX_TYPE AND") << QStringLiteral("AIC.TABLE_NAME = AI.TABLE_NAME AND")
             << QStringLiteral("AIC.INDEX_NAME = AI.INDEX_NAME") << QStringLiteral("ORDER BY AIC.COLUMN_POSITION");
    bindTable(*q);
    clause::BindString(*q, QStringLiteral("INDEX_TYPE"), QStringLiteral("IOT - TOP"));
    execute(*q);
    if (q->Eof())
        return;
    const int includeColumn = q->FieldAsInteger(QStringLiteral("INCLUDE_COLUMN"));
    q.reset();
    if (includeColumn > 0) {
        auto c = query();
        c->SQL() << QStringLiteral("SELECT AT.COLUMN_NAME");
        if (!m_own) {
            c->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("TAB_COLUMNS")) + QStringLiteral(" AT")
                     << QStringLiteral("WHERE AT.OWNER = :OWNER AND");
            bindOwner(*c);
        } else {
            c->SQL() << QStringLiteral("FROM SYS.USER_TAB_COLUMNS AT") << QStringLiteral("WHERE");
        }
        c->SQL() << QStringLiteral("AT.TABLE_NAME = :TABLE_NAME AND") << QStringLiteral("AT.COLUMN_ID = :INCLUDE_COLUMN");
        bindTable(*c);
        c->DeclareVariable(QStringLiteral("INCLUDE_COLUMN"), OracleVarType::Integer);
        c->SetVariable(QStringLiteral("INCLUDE_COLUMN"), includeColumn);
        execute(*c);
        if (!c->Eof()) {
            const QString column = QuoteOracleName(c->FieldAsString(0));
            m_lines << QStringLiteral("  INCLUDING ") + column;
            rootNode(QStringLiteral("INCLUDING"), column);
        }
    }
    auto o = query();
    o->SQL() << QStringLiteral("SELECT AT.TABLESPACE_NAME, AT.PCT_FREE, AT.PCT_USED, AT.INI_TRANS, AT.MAX_TRANS, AT.INITIAL_EXTENT, ")
             << QStringLiteral("AT.NEXT_EXTENT, AT.MIN_EXTENTS, AT.MAX_EXTENTS, AT.PCT_INCREASE, AT.FREELISTS, AT.FREELIST_GROUPS, ")
             << QStringLiteral("AT.CLUSTER_NAME, AT.DEGREE, ")
             << QStringLiteral("AT.TEMPORARY, AT.LOGGING, AT.IOT_TYPE, AT.IOT_NAME, AT.PARTITIONED, AT.CACHE, ")
             << QStringLiteral("AT.NESTED, AT.BUFFER_POOL, ")
             << (m_tv >= QLatin1String("8.1") ? QStringLiteral("AT.ROW_MOVEMENT, AT.MONITORING, AT.DURATION")
                                              : QStringLiteral("NULL ROW_MOVEMENT, NULL MONITORING, NULL DURATION"));
    if (!m_own) {
        o->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("TABLES")) + QStringLiteral(" AT")
                 << QStringLiteral("WHERE AT.OWNER = :OWNER AND");
        bindOwner(*o);
    } else {
        o->SQL() << QStringLiteral("FROM SYS.USER_TABLES AT") << QStringLiteral("WHERE ");
    }
    o->SQL() << QStringLiteral("AT.IOT_NAME = :TABLE_NAME AND") << QStringLiteral("AT.IOT_TYPE = 'IOT_OVERFLOW'");
    bindTable(*o);
    execute(*o);
    if (o->Eof())
        return;
    add(QStringLiteral("OVERFLOW"));
    addStorageBlock(*o, QStringLiteral("IOT OVERFLOW "), true);
}

// Leading blanks of every line after the first go; then every line is
// indented by seven blanks.
QString indentAccessParameters(QString text)
{
    for (;;) {
        const QString next = QString(text).replace(QStringLiteral("\n "), QStringLiteral("\n"));
        if (next == text)
            break;
        text = next;
    }
    const QString seven(7, QLatin1Char(' '));
    text.replace(QStringLiteral("\n"), QStringLiteral("\n") + seven);
    return seven + text;
}

void TableReader::addExternalTableClause()
{
    if (m_tv < QLatin1String("9.0"))
        return;
    auto q = query();
    q->SQL() << QStringLiteral("SELECT XT.TYPE_OWNER, XT.TYPE_NAME, XT.DEFAULT_DIRECTORY_OWNER, XT.DEFAULT_DIRECTORY_NAME, XT.REJECT_LIMIT, ")
             << QStringLiteral("XT.ACCESS_TYPE, XT.ACCESS_PARAMETERS, XL.LOCATION, XL.DIRECTORY_OWNER, XL.DIRECTORY_NAME");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM ") + pv(QStringLiteral("EXTERNAL_TABLES")) + QStringLiteral(" XT, ") +
                        pv(QStringLiteral("EXTERNAL_LOCATIONS")) + QStringLiteral(" XL")
                 << QStringLiteral("WHERE XT.OWNER = :OWNER AND") << QStringLiteral("XL.OWNER = XT.OWNER AND");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM USER_EXTERNAL_TABLES XT, USER_EXTERNAL_LOCATIONS XL") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("XT.TABLE_NAME = :TABLE_NAME AND") << QStringLiteral("XL.TABLE_NAME = XT.TABLE_NAME");
    bindTable(*q);
    execute(*q);
    if (q->Eof())
        return;
    const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)); };
    const QString typeName = v("TYPE_NAME").trimmed();
    const QString defaultDirectory = v("DEFAULT_DIRECTORY_NAME");
    m_lines << QStringLiteral("  ( ") + (typeName.isEmpty() ? QString() : QStringLiteral("TYPE ") + typeName);
    m_lines << QStringLiteral("    DEFAULT DIRECTORY ") + defaultDirectory;
    const QString access = v("ACCESS_PARAMETERS");
    if (!access.trimmed().isEmpty())
        m_lines << QStringLiteral("    ACCESS PARAMETERS") << QStringLiteral("      (")
                << indentAccessParameters(access.trimmed()) << QStringLiteral("      )");
    rootNode(QStringLiteral("TYPE_NAME"), typeName);
    rootNode(QStringLiteral("DEFAULT_DIRECTORY_NAME"), defaultDirectory);
    rootNode(QStringLiteral("ACCESS_PARAMETERS"), access);
    const QString rejectLimit = v("REJECT_LIMIT").trimmed();
    QStringList locations;
    for (; !q->Eof(); q->Next()) {
        const QString directory = v("DIRECTORY_NAME");
        QString location = v("LOCATION");
        qsizetype lead = 0;
        while (lead < location.size() && location.at(lead) == QLatin1Char(' '))
            ++lead;
        location = location.mid(lead).replace(QLatin1Char('\''), QStringLiteral("''"));
        locations << (!directory.trimmed().isEmpty() && directory != defaultDirectory ? directory + QLatin1Char(':')
                                                                                      : QString()) +
                         QLatin1Char('\'') + location + QLatin1Char('\'');
    }
    const QString joined = locations.join(QStringLiteral(", "));
    m_lines << QStringLiteral("    LOCATION ( ") + joined + QStringLiteral(" )") << QStringLiteral("  )")
            << QStringLiteral("  REJECT LIMIT ") + rejectLimit;
    rootNode(QStringLiteral("LOCATION"), joined);
    rootNode(QStringLiteral("REJECT LIMIT"), rejectLimit);
}

// ---- queue tables -----------------------------------------------------------------

QString TableReader::queueStorageText() const
{
    QStringList parts;
    if (m_prefs.ExtractDDLTableTablespace && !ft("TABLESPACE_NAME").isEmpty())
        parts << QStringLiteral("TABLESPACE ") + f("TABLESPACE_NAME");
    if (m_prefs.ExtractDDLTableStorage) {
        const auto n = [this](const char* c) { return m_tq->FieldAsInt64(QString::fromLatin1(c)); };
        parts << QStringLiteral("PCTFREE ") + f("PCT_FREE");
        if (!f("PCT_USED").isEmpty())
            parts << QStringLiteral("PCTUSED ") + f("PCT_USED");
        if (n("INI_TRANS") > 1)
            parts << QStringLiteral("INITRANS ") + f("INI_TRANS");
        parts << QStringLiteral("MAXTRANS ") + f("MAX_TRANS") << QStringLiteral("STORAGE") << QStringLiteral("(");
        const struct {
            const char* word;
            const char* column;
            int above;
        } storage[] = {{"INITIAL", "INITIAL_EXTENT", 0},   {"NEXT", "NEXT_EXTENT", 0},
                       {"MINEXTENTS", "MIN_EXTENTS", 1},   {"MAXEXTENTS", "MAX_EXTENTS", 1},
                       {"PCTINCREASE", "PCT_INCREASE", 1}, {"FREELISTS", "FREELISTS", 1},
                       {"FREELIST GROUPS", "FREELIST_GROUPS", 1}};
        for (const auto& s : storage)
            if (n(s.column) > s.above)
                parts << QStringLiteral("  ") + QString::fromLatin1(s.word) + QLatin1Char(' ') + f(s.column);
        if (!ft("BUFFER_POOL").isEmpty())
            parts << QStringLiteral("  BUFFER_POOL ") + f("BUFFER_POOL");
        parts << QStringLiteral(")");
    }
    const QString blanks(27, QLatin1Char(' '));
    for (QString& p : parts)
        p = blanks + p;
    return parts.join(QStringLiteral("\r\n")).trimmed();
}

void TableReader::addQueueTableDDL(const QString& storage)
{
    auto q = query();
    q->SQL() << QStringLiteral("SELECT TYPE, OBJECT_TYPE, SORT_ORDER, RECIPIENTS, MESSAGE_GROUPING, USER_COMMENT") +
                    (m_tv >= QLatin1String("8.1") ? QStringLiteral(", COMPATIBLE, PRIMARY_INSTANCE, SECONDARY_INSTANCE")
                                                  : QString()) +
                    (m_tv >= QLatin1String("A.0") ? QStringLiteral(", SECURE") : QString());
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + pv(QStringLiteral("QUEUE_TABLES")) + QStringLiteral(" QT")
                 << QStringLiteral("WHERE QT.OWNER = :OWNER AND") << QStringLiteral("QT.QUEUE_TABLE = :OBJECT_NAME");
        bindOwner(*q);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_QUEUE_TABLES QT") << QStringLiteral("WHERE QT.QUEUE_TABLE = :OBJECT_NAME");
    }
    clause::BindString(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    execute(*q);
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);
    const auto v = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)); };
    const auto node = [this](const char* name, const QString& value) { rootNode(QString::fromLatin1(name), value); };
    m_lines << QStringLiteral("BEGIN") << QStringLiteral("  DBMS_AQADM.CREATE_QUEUE_TABLE (");
    m_lines << QStringLiteral("    queue_table        => '") +
                   (m_prefs.ExtractDDLSchemaName ? QuoteOracleName(m_o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                   QuoteOracleName(m_o.ObjectName()) + QStringLiteral("',");
    if (v("TYPE").trimmed() != u"OBJECT") {
        m_lines << QStringLiteral("    queue_payload_type => 'RAW',");
        node("QUEUE_PAYLOAD_TYPE", QStringLiteral("RAW"));
    } else {
        const QString objectType = v("OBJECT_TYPE");
        const qsizetype dot = objectType.indexOf(QLatin1Char('.'));
        QString payload;
        if (dot < 0) {
            payload = QuoteOracleName(objectType);
        } else {
            QString typeOwner = QuoteOracleName(objectType.left(dot));
            if (typeOwner == m_o.SourceObjectOwner())
                typeOwner = m_o.ObjectOwner();
            payload = typeOwner + QLatin1Char('.') + QuoteOracleName(objectType.mid(dot + 1));
        }
        m_lines << QStringLiteral("    queue_payload_type => '") + payload + QStringLiteral("',");
        node("QUEUE_PAYLOAD_TYPE", payload);
    }
    m_lines << QStringLiteral("    storage_clause     => '") + storage + QStringLiteral("',");
    node("STORAGE_CLAUSE", storage);
    const QString sortList = v("SORT_ORDER").trimmed().toLower().remove(QLatin1Char(' ')).replace(
        QStringLiteral("enqueue_time"), QStringLiteral("enq_time"));
    m_lines << QStringLiteral("    sort_list          => '") + sortList + QStringLiteral("',");
    node("SORT_LIST", sortList);
    const QString multiple = v("RECIPIENTS") == u"MULTIPLE" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    m_lines << QStringLiteral("    multiple_consumers => ") + multiple + QLatin1Char(',');
    node("MULTIPLE_CONSUMERS", multiple);
    m_lines << QStringLiteral("    message_grouping   => DBMS_AQADM.") + v("MESSAGE_GROUPING") + QLatin1Char(',');
    node("MESSAGE_GROUPING", v("MESSAGE_GROUPING"));
    if (m_prefs.ExtractDDLTableComments) {
        m_lines << QStringLiteral("    comment            => '") +
                       QString(v("USER_COMMENT")).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("',");
        node("COMMENT", v("USER_COMMENT"));
    }
    m_lines << QStringLiteral("    auto_commit        => TRUE,");
    if (m_tv >= QLatin1String("8.1")) {
        const QString primary = QString::number(q->FieldAsInteger(QStringLiteral("PRIMARY_INSTANCE")));
        const QString secondary = QString::number(q->FieldAsInteger(QStringLiteral("SECONDARY_INSTANCE")));
        m_lines << QStringLiteral("    primary_instance   => ") + primary + QLatin1Char(',')
                << QStringLiteral("    secondary_instance => ") + secondary + QLatin1Char(',');
        node("PRIMARY_INSTANCE", primary);
        node("SECONDARY_INSTANCE", secondary);
        const QString compatible = v("COMPATIBLE");
        QString c;
        if (compatible.left(3) == u"8.0" || compatible.left(3) == u"8.1")
            c = compatible.left(3);
        else if (compatible.left(4) == u"10.0")
            c = QStringLiteral("10.0");
        else {
            const QStringList parts = compatible.split(QLatin1Char('.'));
            c = parts.value(0) + QLatin1Char('.') + parts.value(1);
        }
        m_lines << QStringLiteral("    compatible         => '") + c + QStringLiteral("',");
        node("COMPATIBLE", c);
    }
    if (m_tv >= QLatin1String("A.0")) {
        m_lines << QStringLiteral("    secure             => ") +
                       (v("SECURE") == u"YES" ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QLatin1Char(',');
        node("SECURE", v("SECURE"));
    }
    m_lines.last().chop(1);
    m_lines.last() += QStringLiteral(");");
    m_lines << QStringLiteral("END;");
    TObjectDDL::AppendSlash(&m_lines, false);
}

} // namespace

namespace ddlreaders {

void ReadTables(TObjectDDL& object, QStringList& lines, bool /*appendSlash*/, bool forceRaiseError, bool skipTriggers)
{
    TableReader(object, lines, forceRaiseError, skipTriggers).read();
}

void ReadTableKind(TObjectDDL& object, const ReaderArgs& args)
{
    ReadTables(object, *args.lines, args.appendSlash, args.migrate, args.asParent);
}

} // namespace ddlreaders
} // namespace tw
