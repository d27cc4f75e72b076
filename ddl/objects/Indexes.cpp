#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "common/TextFields.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"

#include <optional>

namespace tw {

namespace {

using OptInt = std::optional<qint64>;

OptInt optInteger(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? OptInt(v) : OptInt();
}

// The physical attributes of an index or of one of its partitions. A NULL
// PCT_FREE or MAX_TRANS (an index whose partitions carry no default) writes
// no line: 0 would give the invalid MAXTRANS 0.
struct SegmentAttributes {
    QString tablespace;
    OptInt pctFree, iniTrans, maxTrans;
    qint64 initial = 0, next = 0, minExtents = 0, maxExtents = 0, pctIncrease = 0, freelists = 0,
           freelistGroups = 0;
    QString logging;
    QString bufferPool;
};

qint64 orZero(const OptInt& v)
{
    return v.value_or(0);
}

// Extent sizes of the partition defaults may read "DEFAULT".
qint64 defaultOrInteger(const QString& text)
{
    return text.trimmed() == u"DEFAULT" ? 0 : optInteger(text).value_or(0);
}

class IndexReader {
public:
    IndexReader(TObjectDDL& o, const QString& owner, const QString& name, QStringList* lines,
                TMigrateNodes* parent)
        : m_o(o), m_owner(owner), m_name(name), m_lines(lines), m_parent(parent),
          m_prefs(o.LocalExtractDDLPreferencesRec()), m_tv(o.TargetOracleVersion())
    {
    }

    void read(bool appendSlash, const TObjectDDL::TSimpleProc& beforeExtract);

private:
    int addLine(const QString& text)
    {
        if (!m_lines)
            return -1;
        m_lines->append(text);
        return int(m_lines->size()) - 1;
    }
    QString outOwner(const QString& owner) const
    {
        return owner == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : owner;
    }
    std::unique_ptr<OracleQuery> newQuery() const
    {
        auto q = m_o.NewQuery();
        return q;
    }
    void bindOwnerAndName(OracleQuery& q) const
    {
        if (!m_o.OwnerIsLogonSchema(m_owner)) {
            q.DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
            q.SetVariable(QStringLiteral("OWNER"), m_owner);
        }
        q.DeclareVariable(QStringLiteral("INDEX_NAME"), OracleVarType::String);
        q.SetVariable(QStringLiteral("INDEX_NAME"), m_name);
    }

    void writeIndexAttributes(const QString& indexType, const QString& compression, qint64 prefixLength,
                              const QString& computeStat, const QString& degree, const QString& instances);
    void writeStorage(const SegmentAttributes& a, int indent, TMigrateNodes* group, bool indexLevel);
    SegmentAttributes partitionRow(const OracleQuery& q) const;

    int readPartitionedIndexInfo();
    std::unique_ptr<OracleQuery> partitionsQuery(bool withComposite);
    void addGlobalIndexPartitions();
    void addLocalIndexPartitions();
    void addIndexSubpartitions(const QString& partitionName, TMigrateNodes* parentNodes);
    void addJoinIndexClause(OracleQuery& indexQuery);

    TObjectDDL& m_o;
    QString m_owner;
    QString m_name;
    QStringList* m_lines;
    TMigrateNodes* m_parent;
    const TExtractDDLPreferencesRec& m_prefs;
    QString m_tv;

    SegmentAttributes m_attrs;
    QString m_partitioningType;
    QString m_locality;
    TMigrateNodes* m_storageNodes = nullptr;
    TMigrateNodes* m_globalPartitions = nullptr;
    TMigrateNodes* m_localPartitions = nullptr;
};

void IndexReader::read(bool appendSlash, const TObjectDDL::TSimpleProc& beforeExtract)
{
    if (!m_o.TryToAddExtractedObjects(QStringLiteral("INDEX"), m_owner, m_name, QString()) ||
        !m_prefs.ExtractDDLCreate)
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    const QString tv = m_tv;
    auto q = newQuery();
    q->SQL() << QStringLiteral("SELECT AI.TABLESPACE_NAME, AI.PCT_FREE, AI.INI_TRANS, AI.MAX_TRANS, AI.INITIAL_EXTENT,")
             << QStringLiteral("AI.NEXT_EXTENT, AI.MIN_EXTENTS, AI.MAX_EXTENTS, AI.PCT_INCREASE, AI.FREELISTS, AI.FREELIST_GROUPS,")
             << QStringLiteral("AI.UNIQUENESS, AI.TABLE_NAME, AI.TABLE_OWNER, AIC.COLUMN_NAME, ");
    if (tv >= QLatin1String("9.0"))
        q->SQL() << QStringLiteral("AIC.DESCEND, AIC.COLUMN_POSITION, AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, AI.BUFFER_POOL, AI.DURATION, AI.COMPRESSION, AI.ITYP_OWNER, AI.ITYP_NAME, AI.PARAMETERS, AI.JOIN_INDEX, ")
                 << QStringLiteral("AI.PREFIX_LENGTH, CASE WHEN AI.LAST_ANALYZED IS NULL THEN 'NO' ELSE 'YES' END COMPUTE_STAT, TABLE_TYPE, ");
    else if (tv >= QLatin1String("8.1"))
        q->SQL() << QStringLiteral("AIC.DESCEND, AIC.COLUMN_POSITION, AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, AI.BUFFER_POOL, AI.DURATION, AI.COMPRESSION, AI.ITYP_OWNER, AI.ITYP_NAME, AI.PARAMETERS, NULL JOIN_INDEX, ")
                 << QStringLiteral("AI.PREFIX_LENGTH, CASE WHEN AI.LAST_ANALYZED IS NULL THEN 'NO' ELSE 'YES' END COMPUTE_STAT, TABLE_TYPE, ");
    else if (tv >= QLatin1String("8.0"))
        q->SQL() << QStringLiteral("NULL DESCEND, AIC.COLUMN_POSITION, AI.INDEX_TYPE, AI.PCT_THRESHOLD, AI.LOGGING, AI.DEGREE, AI.PARTITIONED, AI.TEMPORARY, AI.BUFFER_POOL, NULL DURATION, NULL COMPRESSION, NULL ITYP_OWNER, NULL ITYP_NAME, NULL PARAMETERS, NULL JOIN_INDEX, ")
                 << QStringLiteral("NULL PREFIX_LENGTH, 'NO' COMPUTE_STAT, TABLE_TYPE, ");
    else
        q->SQL() << QStringLiteral("NULL DESCEND, AIC.COLUMN_POSITION, NULL INDEX_TYPE, NULL PCT_THRESHOLD, NULL LOGGING, 'DEFAULT' DEGREE, NULL PARTITIONED, NULL TEMPORARY, NULL BUFFER_POOL, NULL DURATION, NULL COMPRESSION, NULL ITYP_OWNER, NULL ITYP_NAME, ")
                 << QStringLiteral("NULL PARAMETERS, NULL JOIN_INDEX, ")
                 << QStringLiteral("NULL PREFIX_LENGTH, 'NO' COMPUTE_STAT, TABLE_TYPE, ");
    q->SQL() << QStringLiteral("AIC.TABLE_NAME") + (tv >= QLatin1String("8.1") ? QStringLiteral(", AI.DOMIDX_OPSTATUS") : QString())
             << (tv >= QLatin1String("9.0") ? QStringLiteral(", AI.INSTANCES") : QStringLiteral(", NULL INSTANCES"));
    if (!m_o.OwnerIsLogonSchema(m_owner))
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("INDEXES")) + QStringLiteral(" AI, ") +
                        m_o.DictionaryView(QStringLiteral("IND_COLUMNS")) + QStringLiteral(" AIC")
                 << QStringLiteral("WHERE AI.OWNER = :OWNER AND") << QStringLiteral("AI.OWNER = AIC.INDEX_OWNER(+) AND")
                 << QStringLiteral("AI.INDEX_NAME = :INDEX_NAME AND");
    else
        q->SQL() << QStringLiteral("FROM SYS.USER_INDEXES AI, ") + m_o.DictionaryView(QStringLiteral("IND_COLUMNS")) +
                        QStringLiteral(" AIC")
                 << QStringLiteral("WHERE AI.INDEX_NAME = :INDEX_NAME AND") << QStringLiteral(":OWNER = AIC.INDEX_OWNER(+) AND");
    q->SQL() << QStringLiteral("AI.INDEX_NAME = AIC.INDEX_NAME(+) ") << QStringLiteral("ORDER BY AIC.COLUMN_POSITION");
    q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
    q->SetVariable(QStringLiteral("OWNER"), m_owner);
    q->DeclareVariable(QStringLiteral("INDEX_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("INDEX_NAME"), m_name);
    q->Execute();
    if (q->Eof())
        return;

    const auto text = [&q](int i) { return q->FieldAsString(i).trimmed(); };
    const QString tableName = q->FieldAsString(12);
    const QString tableOwner = q->FieldAsString(13);
    if (m_lines)
        m_o.AddParentTable(tableOwner, tableName, *m_lines, true, appendSlash, true);
    if (beforeExtract)
        beforeExtract();

    m_storageNodes = m_o.AddMigrateNodes(m_parent, QStringLiteral("INDEX_STORAGE"), {}, {}, {}, false, false);
    TMigrateNode* typeNode = m_o.AddMigrateNode(m_parent, QStringLiteral("INDEX_TYPE"), {}, {}, {}, false, false);
    QStringList exFields{QStringLiteral("FALSE"), QStringLiteral("FALSE"), QStringLiteral("FALSE"),
                         QStringLiteral("FALSE"), QString(), QString(), QString()};
    m_globalPartitions = m_o.AddMigrateNodes(m_parent, QStringLiteral("GLOBAL_PARTITIONS"), {}, {}, {}, false, false);
    m_localPartitions = m_o.AddMigrateNodes(m_parent, QStringLiteral("LOCAL_PARTITIONS"), {}, {}, {}, false, false);

    m_o.AddPrompt(m_o.ObjectType(), outOwner(m_owner), m_name, outOwner(tableOwner), tableName, m_lines,
                  TDDLAction::daCreateIndex);

    m_attrs.tablespace = q->FieldAsString(0).trimmed();
    m_attrs.pctFree = optInteger(q->FieldAsString(1));
    m_attrs.iniTrans = optInteger(q->FieldAsString(2));
    m_attrs.maxTrans = optInteger(q->FieldAsString(3));
    m_attrs.initial = optInteger(q->FieldAsString(4)).value_or(0);
    m_attrs.next = optInteger(q->FieldAsString(5)).value_or(0);
    m_attrs.minExtents = optInteger(q->FieldAsString(6)).value_or(0);
    m_attrs.maxExtents = optInteger(q->FieldAsString(7)).value_or(0);
    m_attrs.pctIncrease = optInteger(q->FieldAsString(8)).value_or(0);
    m_attrs.freelists = optInteger(q->FieldAsString(9)).value_or(0);
    m_attrs.freelistGroups = optInteger(q->FieldAsString(10)).value_or(0);
    const QString uniqueness = text(11);
    const QString indexType = text(17);
    m_attrs.logging = text(19);
    const QString degree = text(20);
    const QString partitioned = text(21);
    const QString temporary = text(22);
    m_attrs.bufferPool = text(23);
    const QString compression = text(25);
    QString itypOwner = text(26);
    const QString itypName = text(27);
    const QString parameters = text(28);
    const QString joinIndex = text(29);
    const qint64 prefixLength = optInteger(q->FieldAsString(30)).value_or(0);
    const QString computeStat = text(31);
    const QString tableType = text(32);
    const QString instances = q->FieldAsString(QStringLiteral("INSTANCES")).trimmed();
    if (tv >= QLatin1String("8.1"))
        exFields[4] = text(34);

    QString kindWord;
    if (indexType.contains(QLatin1String("BITMAP")))
        kindWord = QStringLiteral("BITMAP ");
    if (uniqueness == u"UNIQUE" && indexType != u"CLUSTER")
        kindWord = QStringLiteral("UNIQUE ");
    addLine(QStringLiteral("CREATE ") + kindWord + QStringLiteral("INDEX ") +
            (m_prefs.ExtractDDLSchemaName ? outOwner(m_owner) + QLatin1Char('.') : QString()) + QuoteOracleName(m_name));
    exFields[5] = indexType;
    exFields[6] = kindWord;

    const QString qualifier = (m_prefs.ExtractDDLSchemaName || tableOwner != m_owner)
                                  ? outOwner(tableOwner) + QLatin1Char('.')
                                  : QString();
    const bool cluster = indexType == u"CLUSTER" || (indexType.isEmpty() && tableType == u"CLUSTER");
    if (cluster) {
        addLine(QStringLiteral("  ON CLUSTER ") + qualifier + QuoteOracleName(tableName));
        m_o.AddMigrateNode(m_parent, QStringLiteral("TABLE_NAME_FOR_INDEX"), qualifier + QuoteOracleName(tableName),
                           QStringLiteral("on cluster"), QStringLiteral("  ON CLUSTER "), false, true);
        exFields[0] = QStringLiteral("TRUE");
    } else if (joinIndex != u"YES") {
        addLine(QStringLiteral("  ON ") + qualifier + QuoteOracleName(tableName));
        m_o.AddMigrateNode(m_parent, QStringLiteral("TABLE_NAME_FOR_INDEX"), qualifier + QuoteOracleName(tableName),
                           QStringLiteral("table"), QStringLiteral("  ON "), false, true);
        addLine(QStringLiteral("  ("));
        const bool functionBased = indexType.left(14) == u"FUNCTION-BASED";
        QStringList compare;
        for (; !q->Eof(); q->Next()) {
            const QString descend = q->FieldAsString(15).trimmed();
            const QString d = descend != u"ASC" ? QLatin1Char(' ') + descend + QLatin1Char(' ') : QString();
            QString item = QuoteOracleName(q->FieldAsString(14));
            if (functionBased) {
                const QString expr = m_o.ReplaceSchemaNames(ReadIndexColumnExpression(
                    m_o.OracleSessionPtr(), m_o.SysViewPrefix(), m_owner, m_name, int(optInteger(q->FieldAsString(16)).value_or(0))));
                if (!expr.isEmpty())
                    item = expr;
            }
            addLine(QStringLiteral("   ") + item + d + QLatin1Char(','));
            compare << item + d;
        }
        if (m_lines) {
            QString& last = (*m_lines)[m_lines->size() - 1];
            last.chop(1);
            last += QStringLiteral("\n  )");
        }
        QString columns = compare.join(QStringLiteral(", "));
        while (!columns.isEmpty() && columns.back().unicode() <= 32)
            columns.chop(1);
        m_o.AddMigrateNode(m_parent, QStringLiteral("INDEX_COLUMNS"), columns, QStringLiteral("columns"), {}, true,
                           true);
    }

    if (indexType == u"DOMAIN") {
        if (itypOwner == m_o.SourceObjectOwner())
            itypOwner = m_o.ObjectOwner();
        const QString ityp =
            (m_prefs.ExtractDDLSchemaName ? itypOwner + QLatin1Char('.') : QString()) + QuoteOracleName(itypName);
        addLine(QStringLiteral("  INDEXTYPE IS ") + ityp);
        m_o.AddMigrateNode(m_parent, QStringLiteral("ITYP_NAME"), ityp, QStringLiteral("index type"),
                           QStringLiteral("  INDEXTYPE IS "), false, true);
        if (degree != u"DEFAULT") {
            const QString line = QStringLiteral("  PARALLEL (DEGREE ") + degree + QLatin1Char(')');
            addLine(line);
            m_o.AddMigrateNode(m_storageNodes, QStringLiteral("INDEX_DEGREE"), degree, QStringLiteral("degree"), line,
                               true, false);
        } else {
            m_o.AddMigrateNode(m_storageNodes, QStringLiteral("INDEX_DEGREE"), degree, QStringLiteral("degree"),
                               QStringLiteral("  NOPARALLEL"), true, false);
        }
        if (!parameters.isEmpty()) {
            const QString line = QStringLiteral("  PARAMETERS ('") + parameters + QStringLiteral("')");
            addLine(line);
            m_o.AddMigrateNode(m_parent, parameters, parameters, QStringLiteral("parameters"), line, true, false);
        }
        exFields[1] = QStringLiteral("TRUE");
    } else if (temporary != u"Y") {
        exFields[2] = joinIndex == u"YES" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        exFields[3] = partitioned == u"YES" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (joinIndex == u"YES")
            addJoinIndexClause(*q);
        int p = -1;
        if (partitioned == u"YES")
            p = readPartitionedIndexInfo();
        writeIndexAttributes(indexType, compression, prefixLength, computeStat, degree, instances);
        if (partitioned == u"YES" && p != -1) {
            m_lines->move(p, m_lines->size() - 1);
            if (m_locality == u"GLOBAL")
                addGlobalIndexPartitions();
            else
                addLocalIndexPartitions();
        }
    }
    if (typeNode)
        typeNode->fvExFields = exFields;
    if (appendSlash)
        TObjectDDL::AppendSlash(m_lines, false);
}

void IndexReader::writeStorage(const SegmentAttributes& a, int indent, TMigrateNodes* group, bool indexLevel)
{
    const QString ind = TStrUtils::Spaces(indent);
    const QString ind2 = TStrUtils::Spaces(indent + 2);
    const auto line = [&](const QString& in, const QString& word, const QString& value, const QString& description,
                          TMigrateNodes* parent, bool recreate) {
        addLine(in + word + QLatin1Char(' ') + value);
        m_o.AddMigrateNode(parent, word, value, description, in + word + QLatin1Char(' '), false,
                           recreate && indexLevel);
    };
    if (a.pctFree)
        line(ind, QStringLiteral("PCTFREE"), QString::number(*a.pctFree), QStringLiteral("pctfree"), group, true);
    if (orZero(a.iniTrans) > 1)
        line(ind, QStringLiteral("INITRANS"), QString::number(*a.iniTrans), QStringLiteral("initrans"), group, false);
    if (a.maxTrans && *a.maxTrans < 255)
        line(ind, QStringLiteral("MAXTRANS"), QString::number(*a.maxTrans), QStringLiteral("maxtrans"), group, false);
    addLine(ind + QStringLiteral("STORAGE"));
    addLine(ind + QLatin1Char('('));
    TMigrateNodes* storage = m_o.AddMigrateNodes(
        group, ind + QStringLiteral("STORAGE\r\n") + ind + QStringLiteral("(\r\n"),
        QStringLiteral("\r\n") + ind + QLatin1Char(')'), {}, {}, false, false);
    if (a.initial > 0)
        line(ind2, QStringLiteral("INITIAL"), QString::number(a.initial), QStringLiteral("initial"), storage, true);
    if (a.next > 0)
        line(ind2, QStringLiteral("NEXT"), QString::number(a.next), QStringLiteral("next"), storage, false);
    if (a.minExtents > 1)
        line(ind2, QStringLiteral("MINEXTENTS"), QString::number(a.minExtents), QStringLiteral("minextents"), storage,
             false);
    if (a.maxExtents > 1)
        line(ind2, QStringLiteral("MAXEXTENTS"), QString::number(a.maxExtents), QStringLiteral("maxextents"), storage,
             false);
    if (a.pctIncrease > 1)
        line(ind2, QStringLiteral("PCTINCREASE"), QString::number(a.pctIncrease), QStringLiteral("pctincrease"),
             storage, false);
    if (a.freelists > 1)
        line(ind2, QStringLiteral("FREELISTS"), QString::number(a.freelists), QStringLiteral("freelists"), storage,
             false);
    if (a.freelistGroups > 1)
        line(ind2, QStringLiteral("FREELIST GROUPS"), QString::number(a.freelistGroups),
             QStringLiteral("freelist group"), storage, true);
    if (m_tv >= QLatin1String("8.0")) {
        const QString pool = indexLevel && a.bufferPool.isEmpty() ? QStringLiteral("DEFAULT") : a.bufferPool;
        line(ind2, QStringLiteral("BUFFER_POOL"), pool, QStringLiteral("buffer pool"), storage, false);
    }
    addLine(ind + QLatin1Char(')'));
}

void IndexReader::writeIndexAttributes(const QString& indexType, const QString& compression, qint64 prefixLength,
                                       const QString& computeStat, const QString& degree, const QString& instances)
{
    if (m_prefs.ExtractDDLTableTablespace && !m_attrs.tablespace.isEmpty()) {
        addLine(QStringLiteral("  TABLESPACE ") + m_attrs.tablespace);
        m_o.AddMigrateNode(m_storageNodes, QStringLiteral("TABLESPACE"), m_attrs.tablespace,
                           QStringLiteral("tablespace"), QStringLiteral("  TABLESPACE "), false, false);
    }
    if (m_prefs.ExtractDDLTableStorage)
        writeStorage(m_attrs, 2, m_storageNodes, true);
    if (m_attrs.logging == u"NO")
        addLine(QStringLiteral("  NOLOGGING"));
    m_o.AddMigrateNode(m_storageNodes, QStringLiteral("LOGGING"), m_attrs.logging, QStringLiteral("logging"),
                       m_attrs.logging == u"NO" ? QStringLiteral("  NOLOGGING") : QStringLiteral("  LOGGING"), true,
                       false);
    if (compression == u"ENABLED" && prefixLength > 0) {
        addLine(QStringLiteral("  COMPRESS ") + QString::number(prefixLength));
        m_o.AddMigrateNode(m_storageNodes, QStringLiteral("COMPRESS"), QString::number(prefixLength),
                           QStringLiteral("compress"), QStringLiteral("  COMPRESS "), false, true);
    } else {
        m_o.AddMigrateNode(m_storageNodes, QStringLiteral("COMPRESS"), QString::number(prefixLength),
                           QStringLiteral("compress"), QStringLiteral("  NOCOMPRESS"), true, true);
    }
    if (computeStat == u"YES" && m_tv >= QLatin1String("8.1") && m_tv < QLatin1String("A.0") &&
        indexType != u"DOMAIN" && m_prefs.ExtractDDLTableIndexesCompStat) {
        addLine(QStringLiteral("  COMPUTE STATISTICS"));
        m_o.AddMigrateNode(m_storageNodes, QStringLiteral("COMPUTE_STAT"), QStringLiteral("COMPUTE STATISTICS"),
                           QStringLiteral("compute statistics"), QStringLiteral("  COMPUTE STATISTICS"), true, true);
    }
    if (m_tv >= QLatin1String("8.1") && indexType != u"BITMAP" && indexType != u"CLUSTER" &&
        !indexType.contains(QLatin1String("FUNCTION-BASED")) && m_prefs.ExtractDDLTableIndexesOnline) {
        addLine(QStringLiteral("  ONLINE"));
        m_o.AddMigrateNode(m_storageNodes, QStringLiteral("ONLINE"), QStringLiteral("ONLINE"), QStringLiteral("online"),
                           QStringLiteral("  ONLINE"), true, true);
    }
    if (indexType.contains(QLatin1String("/REV"))) {
        addLine(QStringLiteral("  REVERSE"));
        m_o.AddMigrateNode(m_storageNodes, QStringLiteral("REVERSE"), QStringLiteral("REVERSE"),
                           QStringLiteral("reverse"), QStringLiteral("  REVERSE"), true, true);
    }
    QString line, value;
    const QString def = QStringLiteral("DEFAULT");
    const QString inst = instances.isEmpty() ? QString() : QStringLiteral(" INSTANCES ") + instances;
    if (degree == u"0" || (degree == u"1" && instances == u"1")) {
        line = QStringLiteral("  NOPARALLEL");
        value = QStringLiteral("NOPARALLEL");
    } else if (degree == def && instances == def) {
        line = QStringLiteral("  PARALLEL");
        value = QStringLiteral("PARALLEL");
    } else if (degree != def && instances != def) {
        value = degree + inst;
        line = QStringLiteral("  PARALLEL (DEGREE ") + value + QLatin1Char(')');
    } else if (instances == def) {
        value = degree + QStringLiteral(" INSTANCES DEFAULT");
        line = QStringLiteral("  PARALLEL (DEGREE ") + value + QLatin1Char(')');
    } else {
        value = def + inst;
        line = QStringLiteral("  PARALLEL (DEGREE ") + value + QLatin1Char(')');
    }
    addLine(line);
    m_o.AddMigrateNode(m_storageNodes, QStringLiteral("INDEX_DEGREE"), value, QStringLiteral("parallel"), line, true,
                       false);
}

int IndexReader::readPartitionedIndexInfo()
{
    const QString tv = m_tv;
    auto q = newQuery();
    q->SQL() << QStringLiteral("SELECT PI.PARTITIONING_TYPE, PI.PARTITIONING_KEY_COUNT, PI.LOCALITY, PI.ALIGNMENT, PI.DEF_TABLESPACE_NAME, PI.DEF_PCT_FREE, PI.DEF_INI_TRANS,")
             << QStringLiteral("PI.DEF_MAX_TRANS, PI.DEF_INITIAL_EXTENT, PI.DEF_NEXT_EXTENT, PI.DEF_MIN_EXTENTS, PI.DEF_MAX_EXTENTS, PI.DEF_PCT_INCREASE, PI.DEF_FREELISTS,")
             << QStringLiteral("PI.DEF_FREELIST_GROUPS, PI.DEF_LOGGING, PI.DEF_BUFFER_POOL, PKC.COLUMN_NAME,");
    if (tv >= QLatin1String("9.0"))
        q->SQL() << QStringLiteral("PI.SUBPARTITIONING_TYPE, PI.DEF_PARAMETERS");
    else if (tv < QLatin1String("8.1"))
        q->SQL() << QStringLiteral("NULL SUBPARTITIONING_TYPE, NULL DEF_PARAMETERS");
    else
        q->SQL() << QStringLiteral("PI.SUBPARTITIONING_TYPE, NULL DEF_PARAMETERS");
    if (!m_o.OwnerIsLogonSchema(m_owner))
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("PART_INDEXES")) +
                        QStringLiteral(" PI, ") + m_o.DictionaryView(QStringLiteral("PART_KEY_COLUMNS")) +
                        QStringLiteral(" PKC")
                 << QStringLiteral("WHERE PI.OWNER = :OWNER AND") << QStringLiteral("PKC.OWNER = :OWNER AND")
                 << QStringLiteral("PI.INDEX_NAME = :INDEX_NAME AND");
    else
        q->SQL() << QStringLiteral("FROM SYS.USER_PART_INDEXES PI, SYS.USER_PART_KEY_COLUMNS PKC")
                 << QStringLiteral("WHERE PI.INDEX_NAME = :INDEX_NAME AND");
    q->SQL() << QStringLiteral("PKC.NAME = :INDEX_NAME AND") << QStringLiteral("RTRIM(LTRIM(PKC.OBJECT_TYPE)) = :OBJECT_TYPE")
             << QStringLiteral("ORDER BY PKC.COLUMN_POSITION");
    bindOwnerAndName(*q);
    q->DeclareVariable(QStringLiteral("OBJECT_TYPE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("OBJECT_TYPE"), QStringLiteral("INDEX"));
    q->Execute();
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);
    const auto text = [&q](const char* c) { return q->FieldAsString(QString::fromLatin1(c)).trimmed(); };
    m_partitioningType = text("PARTITIONING_TYPE");
    m_locality = text("LOCALITY");
    m_attrs.tablespace = text("DEF_TABLESPACE_NAME");
    m_attrs.pctFree = optInteger(text("DEF_PCT_FREE"));
    m_attrs.iniTrans = optInteger(text("DEF_INI_TRANS"));
    m_attrs.maxTrans = optInteger(text("DEF_MAX_TRANS"));
    m_attrs.initial = defaultOrInteger(text("DEF_INITIAL_EXTENT"));
    m_attrs.next = defaultOrInteger(text("DEF_NEXT_EXTENT"));
    m_attrs.minExtents = defaultOrInteger(text("DEF_MIN_EXTENTS"));
    m_attrs.maxExtents = defaultOrInteger(text("DEF_MAX_EXTENTS"));
    m_attrs.pctIncrease = defaultOrInteger(text("DEF_PCT_INCREASE"));
    m_attrs.freelists = optInteger(text("DEF_FREELISTS")).value_or(0);
    m_attrs.freelistGroups = optInteger(text("DEF_FREELIST_GROUPS")).value_or(0);
    m_attrs.logging = text("DEF_LOGGING");
    m_attrs.bufferPool = text("DEF_BUFFER_POOL");
    if (m_locality != u"GLOBAL") {
        const int result = addLine(QStringLiteral("  LOCAL"));
        m_o.AddMigrateNode(nullptr, QStringLiteral("PARTITION_TYPE"), QStringLiteral("LOCAL"),
                           QStringLiteral("partition type"), QStringLiteral("  LOCAL"), true, true);
        return result;
    }
    QStringList keys;
    for (; !q->Eof(); q->Next())
        keys << q->FieldAsString(QStringLiteral("COLUMN_NAME"));
    const QString k = keys.join(QStringLiteral(", "));
    const QString line = QStringLiteral("  GLOBAL PARTITION BY ") + m_partitioningType + QStringLiteral(" (") + k +
                         QLatin1Char(')');
    const int result = addLine(line);
    m_o.AddMigrateNode(nullptr, QStringLiteral("PARTITION_TYPE"),
                       QStringLiteral("GLOBAL PARTITION BY ") + m_partitioningType + QLatin1Char(' ') + k,
                       QStringLiteral("partition type"), line, true, true);
    return result;
}

SegmentAttributes IndexReader::partitionRow(const OracleQuery& q) const
{
    SegmentAttributes a;
    a.tablespace = q.FieldAsString(2).trimmed();
    a.pctFree = optInteger(q.FieldAsString(3));
    a.iniTrans = optInteger(q.FieldAsString(4));
    a.maxTrans = optInteger(q.FieldAsString(5));
    a.initial = optInteger(q.FieldAsString(6)).value_or(0);
    a.next = optInteger(q.FieldAsString(7)).value_or(0);
    a.minExtents = optInteger(q.FieldAsString(8)).value_or(0);
    a.maxExtents = optInteger(q.FieldAsString(9)).value_or(0);
    a.pctIncrease = optInteger(q.FieldAsString(10)).value_or(0);
    a.freelists = optInteger(q.FieldAsString(11)).value_or(0);
    a.freelistGroups = optInteger(q.FieldAsString(12)).value_or(0);
    a.logging = q.FieldAsString(13).trimmed();
    a.bufferPool = q.FieldAsString(14).trimmed();
    return a;
}

// The index's partitions in their order, with COMPOSITE for the local list;
// no row is an error.
std::unique_ptr<OracleQuery> IndexReader::partitionsQuery(bool withComposite)
{
    const QString tv = m_tv;
    const QString composite = withComposite ? QStringLiteral(", COMPOSITE") : QString();
    auto q = newQuery();
    q->SQL() << QStringLiteral("SELECT PARTITION_NAME, HIGH_VALUE, TABLESPACE_NAME, PCT_FREE, INI_TRANS, MAX_TRANS, INITIAL_EXTENT,")
             << QStringLiteral("NEXT_EXTENT, MIN_EXTENT, MAX_EXTENT, PCT_INCREASE, FREELISTS, FREELIST_GROUPS, LOGGING, BUFFER_POOL,");
    if (tv >= QLatin1String("9.0"))
        q->SQL() << QStringLiteral("SUBPARTITION_COUNT, COMPRESSION, PARAMETERS") + composite;
    else if (tv < QLatin1String("8.1"))
        q->SQL() << QStringLiteral("NULL SUBPARTITION_COUNT, NULL COMPRESSION, NULL PARAMETERS") +
                        (withComposite ? QStringLiteral(", NULL COMPOSITE") : QString());
    else
        q->SQL() << QStringLiteral("SUBPARTITION_COUNT, COMPRESSION, NULL PARAMETERS") + composite;
    if (!m_o.OwnerIsLogonSchema(m_owner))
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("IND_PARTITIONS"))
                 << QStringLiteral("WHERE INDEX_OWNER = :OWNER AND") << QStringLiteral("INDEX_NAME = :INDEX_NAME");
    else
        q->SQL() << QStringLiteral("FROM SYS.USER_IND_PARTITIONS") << QStringLiteral("WHERE INDEX_NAME = :INDEX_NAME");
    q->SQL() << QStringLiteral("ORDER BY PARTITION_POSITION");
    bindOwnerAndName(*q);
    q->Execute();
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);
    return q;
}

void IndexReader::addGlobalIndexPartitions()
{
    auto q = partitionsQuery(false);
    if (q->FieldAsString(1).trimmed().isEmpty()) {
        int count = 0;
        for (; !q->Eof(); q->Next())
            ++count;
        addLine(QStringLiteral("  PARTITIONS ") + QString::number(count));
        m_o.AddMigrateNode(m_globalPartitions, QStringLiteral("PARTITIONS"), QString::number(count),
                           QStringLiteral("partitions"), QStringLiteral("   PARTITIONS "), false, true);
        return;
    }
    addLine(QStringLiteral("  ("));
    while (!q->Eof()) {
        const QString partition = q->FieldAsString(0);
        const QString high = q->FieldAsString(1);
        addLine(QStringLiteral("    PARTITION ") + partition + QStringLiteral(" VALUES LESS THAN (") + high +
                QLatin1Char(')'));
        TMigrateNodes* group = m_o.AddMigrateNodes(m_globalPartitions, partition, high, {}, {}, false, false);
        const SegmentAttributes a = partitionRow(*q);
        if (m_prefs.ExtractDDLTableTablespace && !a.tablespace.isEmpty()) {
            addLine(QStringLiteral("      TABLESPACE ") + a.tablespace);
            m_o.AddMigrateNode(group, QStringLiteral("TABLESPACE"), a.tablespace, QStringLiteral("tablespace"),
                               QStringLiteral("     TABLESPACE "), false, false);
        }
        if (m_prefs.ExtractDDLTableStorage)
            writeStorage(a, 6, group, false);
        if (a.logging == u"NO") {
            addLine(QStringLiteral("      NOLOGGING "));
            m_o.AddMigrateNode(group, QStringLiteral("LOGGING"), a.logging, QStringLiteral("logging"),
                               QStringLiteral("      NOLOGGING "), true, false);
        }
        const QString compression = q->FieldAsString(16).trimmed();
        if (IsNumberText(compression)) {
            addLine(QStringLiteral("      COMPRESS ") + compression);
            m_o.AddMigrateNode(group, QStringLiteral("COMPRESS"), compression, QStringLiteral("compress"),
                               QStringLiteral("      COMPRESS "), false, false);
        } else {
            m_o.AddMigrateNode(group, QStringLiteral("COMPRESS"), compression, QStringLiteral("compress"),
                               QStringLiteral("      NOCOMPRESS "), true, false);
        }
        q->Next();
        if (!q->Eof())
            addLine(QStringLiteral("             ,"));
    }
    addLine(QStringLiteral("  )"));
}

void IndexReader::addLocalIndexPartitions()
{
    auto q = partitionsQuery(true);
    const int open = addLine(QStringLiteral("  ("));
    bool closing = true;
    const bool hash = m_partitioningType == u"HASH";
    while (!q->Eof()) {
        const QString partition = q->FieldAsString(0);
        const QString tablespace = q->FieldAsString(2).trimmed();
        if (hash && partition.startsWith(QLatin1String("SYS_P"))) {
            // System-named hash partitions: only where they are stored.
            if (m_lines && open >= 0 && open == m_lines->size() - 1) {
                m_lines->removeLast();
                closing = false;
            }
            QStringList spaces;
            for (; !q->Eof(); q->Next())
                spaces << q->FieldAsString(2).trimmed();
            const QString l = spaces.join(QStringLiteral(", "));
            addLine(QStringLiteral("    STORE IN (") + l + QLatin1Char(')'));
            TMigrateNodes* group = m_o.AddMigrateNodes(m_localPartitions, QStringLiteral("STORE IN (") + l +
                                                                              QLatin1Char(')'),
                                                       QStringLiteral("STORAGE"), {}, {}, false, false);
            m_o.AddMigrateNode(group, QStringLiteral("TABLESPACES"), l, QStringLiteral("tablespaces"),
                               QStringLiteral("   STORE IN (") + l + QLatin1Char(')'), true, true);
            break;
        }
        addLine(QStringLiteral("    PARTITION ") + partition);
        TMigrateNodes* storage =
            m_o.AddMigrateNodes(m_localPartitions, partition, QStringLiteral("STORAGE"), {}, {}, false, false);
        if (hash) {
            if (m_prefs.ExtractDDLTableTablespace && !tablespace.isEmpty()) {
                addLine(QStringLiteral("      TABLESPACE ") + tablespace);
                m_o.AddMigrateNode(storage, QStringLiteral("TABLESPACE"), tablespace, QStringLiteral("tablespace"),
                                   QStringLiteral("     TABLESPACE "), false, false);
            }
        } else {
            TMigrateNodes* subGroup =
                m_o.AddMigrateNodes(m_localPartitions, partition, QStringLiteral("SUBPARTITION"), {}, {}, false, false);
            const SegmentAttributes a = partitionRow(*q);
            if (m_prefs.ExtractDDLTableTablespace && !a.tablespace.isEmpty()) {
                addLine(QStringLiteral("      TABLESPACE ") + a.tablespace);
                m_o.AddMigrateNode(storage, QStringLiteral("TABLESPACE"), a.tablespace, QStringLiteral("tablespace"),
                                   QStringLiteral("     TABLESPACE "), false, false);
            }
            if (m_prefs.ExtractDDLTableStorage)
                writeStorage(a, 6, storage, false);
            if (a.logging == u"NO") {
                addLine(QStringLiteral("      NOLOGGING "));
                m_o.AddMigrateNode(storage, QStringLiteral("LOGGING"), a.logging, QStringLiteral("logging"),
                                   QStringLiteral("      NOLOGGING "), true, false);
            }
            const QString compression = q->FieldAsString(16).trimmed();
            if (IsNumberText(compression)) {
                addLine(QStringLiteral("      COMPRESS ") + compression);
                m_o.AddMigrateNode(storage, QStringLiteral("COMPRESS"), compression, QStringLiteral("compress"),
                                   QStringLiteral("      COMPRESS "), false, false);
            } else {
                m_o.AddMigrateNode(storage, QStringLiteral("COMPRESS"), compression, QStringLiteral("compress"),
                                   QStringLiteral("      NOCOMPRESS "), true, false);
            }
            if (q->FieldAsString(18).trimmed() == u"YES" && optInteger(q->FieldAsString(15)).value_or(0) > 0)
                addIndexSubpartitions(partition, subGroup);
        }
        q->Next();
        if (!q->Eof())
            addLine(QStringLiteral("              ,"));
    }
    if (closing)
        addLine(QStringLiteral("  )"));
}

void IndexReader::addIndexSubpartitions(const QString& partitionName, TMigrateNodes* parentNodes)
{
    auto q = newQuery();
    q->SQL() << (m_tv < QLatin1String("9.2")
                     ? QStringLiteral("SELECT SUBPARTITION_NAME, NULL HIGH_VALUE, TABLESPACE_NAME, PCT_FREE, INI_TRANS, MAX_TRANS, INITIAL_EXTENT,")
                     : QStringLiteral("SELECT SUBPARTITION_NAME, HIGH_VALUE, TABLESPACE_NAME, PCT_FREE, INI_TRANS, MAX_TRANS, INITIAL_EXTENT,"))
             << QStringLiteral("NEXT_EXTENT, MIN_EXTENT, MAX_EXTENT, PCT_INCREASE, FREELISTS, FREELIST_GROUPS, LOGGING, BUFFER_POOL");
    if (!m_o.OwnerIsLogonSchema(m_owner))
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("IND_SUBPARTITIONS"))
                 << QStringLiteral("WHERE INDEX_OWNER = :OWNER AND") << QStringLiteral("INDEX_NAME = :INDEX_NAME AND");
    else
        q->SQL() << QStringLiteral("FROM SYS.USER_IND_SUBPARTITIONS") << QStringLiteral("WHERE INDEX_NAME = :INDEX_NAME AND");
    q->SQL() << QStringLiteral("PARTITION_NAME = :PARTITION_NAME") << QStringLiteral("ORDER BY SUBPARTITION_POSITION");
    bindOwnerAndName(*q);
    q->DeclareVariable(QStringLiteral("PARTITION_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("PARTITION_NAME"), partitionName);
    q->Execute();
    if (q->Eof())
        return;
    addLine(QStringLiteral("    ("));
    while (!q->Eof()) {
        const QString sub = q->FieldAsString(0);
        addLine(QStringLiteral("     SUBPARTITION ") + sub);
        TMigrateNodes* group = m_o.AddMigrateNodes(parentNodes, sub, QStringLiteral("STORAGE"), {}, {}, false, false);
        const QString tablespace = q->FieldAsString(2).trimmed();
        if (m_prefs.ExtractDDLTableTablespace && !tablespace.isEmpty()) {
            addLine(QStringLiteral("       TABLESPACE ") + tablespace);
            m_o.AddMigrateNode(group, QStringLiteral("TABLESPACE"), tablespace, QStringLiteral("tablespace"),
                               QStringLiteral("       TABLESPACE "), false, false);
        }
        q->Next();
        if (!q->Eof())
            addLine(QStringLiteral("               ,"));
    }
    addLine(QStringLiteral("    )"));
}

void IndexReader::addJoinIndexClause(OracleQuery& indexQuery)
{
    auto q = newQuery();
    q->SQL() << QStringLiteral("SELECT INNER_TABLE_OWNER, INNER_TABLE_NAME, INNER_TABLE_COLUMN, OUTER_TABLE_OWNER, OUTER_TABLE_NAME, OUTER_TABLE_COLUMN");
    if (!m_o.OwnerIsLogonSchema(m_owner))
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("JOIN_IND_COLUMNS"))
                 << QStringLiteral("WHERE INDEX_OWNER = :OWNER AND") << QStringLiteral("INDEX_NAME = :INDEX_NAME");
    else
        q->SQL() << QStringLiteral("FROM SYS.USER_JOIN_IND_COLUMNS") << QStringLiteral("WHERE INDEX_NAME = :INDEX_NAME");
    q->SQL() << QStringLiteral("ORDER BY INNER_TABLE_OWNER, INNER_TABLE_NAME, OUTER_TABLE_OWNER, OUTER_TABLE_NAME");
    bindOwnerAndName(*q);
    q->Execute();
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);

    const auto prefix = [this](const QString& owner) {
        return (m_prefs.ExtractDDLSchemaName || owner != m_owner) ? outOwner(owner) + QLatin1Char('.') : QString();
    };
    QStringList aliases; // "TABLE~ALIAS~"
    const QString inner = QStringLiteral("I_A");
    QString outer = QStringLiteral("O_A");
    aliases << q->FieldAsString(1) + QLatin1Char('~') + inner + QLatin1Char('~');
    QString from = prefix(q->FieldAsString(0)) + QuoteOracleName(q->FieldAsString(1)) + QLatin1Char(' ') + inner;
    const QString onPrefix = prefix(q->FieldAsString(0));
    QString where;
    while (!q->Eof()) {
        from += QStringLiteral(", ");
        const QString n = q->FieldAsString(4);
        aliases << n + QLatin1Char('~') + outer + QLatin1Char('~');
        from += prefix(q->FieldAsString(3)) + QuoteOracleName(n) + QLatin1Char(' ') + outer;
        while (!q->Eof() && q->FieldAsString(4) == n) {
            where += inner + QLatin1Char('.') + QuoteOracleName(q->FieldAsString(2)) + QStringLiteral(" = ") + outer +
                     QLatin1Char('.') + QuoteOracleName(q->FieldAsString(5));
            q->Next();
            if (!q->Eof())
                where += QStringLiteral(" AND ") + QLatin1Char('\n') + TStrUtils::Spaces(8);
        }
        if (!q->Eof())
            outer = QStringLiteral("O_") + QChar(outer.at(2).unicode() + 1);
    }
    const auto findAlias = [&aliases](const QString& table) {
        for (const QString& e : aliases)
            if (GetFieldByChar(e, 1, QLatin1Char('~')) == table)
                return GetFieldByChar(e, 2, QLatin1Char('~'));
        return QString();
    };

    const QString on = onPrefix + QuoteOracleName(indexQuery.FieldAsString(12));
    addLine(QStringLiteral("  ON ") + on);
    m_o.AddMigrateNode(nullptr, QStringLiteral("OUTER_OWNER"), on, QStringLiteral("joined table"),
                       QStringLiteral("  ON "), true, true);
    addLine(QStringLiteral("  ("));
    QStringList columns;
    while (!indexQuery.Eof()) {
        const QString descend = indexQuery.FieldAsString(15).trimmed();
        const QString alias = findAlias(indexQuery.FieldAsString(33));
        const QString d = descend != u"ASC" ? QLatin1Char(' ') + descend + QLatin1Char(' ') : QString();
        const QString item = alias + QLatin1Char('.') + QuoteOracleName(indexQuery.FieldAsString(14)) + d;
        const int k = addLine(QStringLiteral("   ") + item);
        columns << item;
        indexQuery.Next();
        if (!indexQuery.Eof() && m_lines && k >= 0)
            (*m_lines)[k] += QLatin1Char(',');
    }
    const QString columnText = columns.join(QStringLiteral(", "));
    addLine(QStringLiteral("  )"));
    m_o.AddMigrateNode(nullptr, QStringLiteral("ALIASES"), columnText, QStringLiteral("join aliases"), columnText,
                       true, true);
    addLine(QStringLiteral("  FROM ") + from);
    addLine(QStringLiteral("  WHERE ") + where);
    m_o.AddMigrateNode(nullptr, QStringLiteral("FROM"), from, QStringLiteral("join from"), QStringLiteral("  FROM "),
                       true, true);
    m_o.AddMigrateNode(nullptr, QStringLiteral("WHERE"), where, QStringLiteral("join where"),
                       QStringLiteral("  WHERE "), true, true);
}

} // namespace

namespace ddlreaders {

void ReadIndexDDL(TObjectDDL& object, const QString& indexOwner, const QString& indexName, QStringList* lines,
                  bool appendSlash, TMigrateNodes* parentMigrateNodes, const TObjectDDL::TSimpleProc& beforeExtract)
{
    IndexReader(object, indexOwner, indexName, lines, parentMigrateNodes).read(appendSlash, beforeExtract);
}

void ReadIndexKind(TObjectDDL& object, const ReaderArgs& args)
{
    ReadIndexDDL(object, object.SourceObjectOwner(), object.ObjectName(), args.lines, args.appendSlash, nullptr, {});
}

} // namespace ddlreaders
} // namespace tw
