#include "common/AppErrors.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/ColumnClauses.h"
#include "ddl/clauses/Compression.h"
#include "ddl/clauses/CustomClause.h"
#include "ddl/clauses/PhysicalAttributes.h"
#include "ddl/clauses/Storage.h"
#include "ddl/clauses/TableClauses.h"
#include "ddl/objects/TableParts.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

using TPartitioningType = TTablePartitionOracleClause::TPartitioningType;

const QStringList& partitioningTypeNames()
{
    static const QStringList names{QStringLiteral("NONE"),  QStringLiteral("UNKNOWN"),   QStringLiteral("RANGE"),
                                   QStringLiteral("LIST"),  QStringLiteral("HASH"),      QStringLiteral("REFERENCE"),
                                   QStringLiteral("SYSTEM")};
    return names;
}

TPartitioningType partitioningTypeOf(const QString& text)
{
    const qsizetype i = partitioningTypeNames().indexOf(text.trimmed());
    return i < 0 ? TPartitioningType::UNKNOWN : TPartitioningType(i);
}

QString nameOf(TPartitioningType t)
{
    return partitioningTypeNames().at(int(t));
}

void bindString(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

QString parens(const QString& text)
{
    return TCustomOracleClause::FramingParentheses(text, ttTable);
}

const QString crlf = QStringLiteral("\r\n");

class PartitionByState {
public:
    PartitionByState(TObjectDDL& o, QStringList& lines, const QString& owner, const QString& table,
                     const QStringList& lobExcluded, bool hasLOBStorage)
        : m_o(o), m_lines(lines), m_owner(owner), m_table(table), m_lobExcluded(lobExcluded),
          m_hasLOBStorage(hasLOBStorage), m_prefs(o.LocalExtractDDLPreferencesRec()), m_tv(o.TargetOracleVersion()),
          m_own(o.OracleSessionPtr() && owner == o.OracleSessionPtr()->LogonUserSchemaName())
    {
    }

    void run(TMigrateNodes* parent, int indent);

private:
    enum class Level { Partition, Subpartition };

    void addPartitionLine(const QString& text, bool append = false)
    {
        if (append) {
            if (m_lines.isEmpty())
                m_lines << text;
            else
                m_lines.last() += text;
        } else {
            m_lines << text;
        }
        if (!m_o.MigrateMode())
            return;
        for (QString* collected : {&m_partitionText, &m_subpartitionText}) {
            if (!append && !collected->isEmpty())
                *collected += crlf;
            *collected += text;
        }
    }
    QString partitionKeyColumns(bool subpartition);
    void addSubpartitionTemplate(int indent, TPartitioningType s, TMigrateNodes* parent);
    void addTablePartitions(int indent, TPartitioningType t, TPartitioningType s);
    void addTableSubpartitions(int indent, TPartitioningType s, const QString& partitionName, TMigrateNodes* parent);
    void addPartitionLOBStorage(int indent, Level level, const QString& name, TPartitioningType type,
                                TMigrateNodes* parent);

    TObjectDDL& m_o;
    QStringList& m_lines;
    QString m_owner;
    QString m_table;
    QStringList m_lobExcluded;
    bool m_hasLOBStorage;
    const TExtractDDLPreferencesRec& m_prefs;
    QString m_tv;
    bool m_own;
    TMigrateNodes* m_partitionsNodes = nullptr;
    QString m_partitionText;
    QString m_subpartitionText;
};

void PartitionByState::run(TMigrateNodes* parent, int indent)
{
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT PT.PARTITIONING_TYPE, PT.PARTITIONING_KEY_COUNT, PT.DEF_TABLESPACE_NAME, PT.DEF_PCT_FREE, PT.DEF_PCT_USED, PT.DEF_INI_TRANS")
             << QStringLiteral(", PT.DEF_MAX_TRANS, PT.DEF_INITIAL_EXTENT, PT.DEF_NEXT_EXTENT, PT.DEF_MIN_EXTENTS, PT.DEF_MAX_EXTENTS, PT.DEF_PCT_INCREASE, PT.DEF_FREELISTS")
             << QStringLiteral(", PT.DEF_FREELIST_GROUPS, PT.DEF_LOGGING, PT.DEF_BUFFER_POOL")
             << QStringLiteral(", PT.SUBPARTITIONING_TYPE, PT.SUBPARTITIONING_KEY_COUNT")
             << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", INTERVAL") : QStringLiteral(", NULL INTERVAL"))
             << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", REF_PTN_CONSTRAINT_NAME")
                                              : QStringLiteral(", NULL REF_PTN_CONSTRAINT_NAME"));
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_PART_TABLES PT")
                 << QStringLiteral("WHERE PT.OWNER = :OWNER AND") << QStringLiteral("PT.TABLE_NAME = :TABLE_NAME");
        bindString(*q, QStringLiteral("OWNER"), m_owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_PART_TABLES PT") << QStringLiteral("WHERE PT.TABLE_NAME = :TABLE_NAME");
    }
    bindString(*q, QStringLiteral("TABLE_NAME"), m_table);
    q->Execute();
    if (q->Eof())
        return;
    const QString ind = TStrUtils::Spaces(indent);
    const QString typeText = q->FieldAsString(QStringLiteral("PARTITIONING_TYPE")).trimmed();
    const TPartitioningType t = partitioningTypeOf(typeText);
    const QString keyColumns = partitionKeyColumns(false);
    QString key;
    if (t == TPartitioningType::REFERENCE)
        key = q->FieldAsString(QStringLiteral("REF_PTN_CONSTRAINT_NAME"));
    else if (t != TPartitioningType::SYSTEM)
        key = keyColumns;
    if (t == TPartitioningType::UNKNOWN) {
        // A PARTITION BY UNKNOWN clause would not compile: the clause stays a
        // comment and the caller learns that the table is incomplete.
        const QString message = PickLangText(
            QStringLiteral("Partitioning type %1 of table %2 is not supported; the partitions are not written./"
                           "Тип секционирования %1 таблицы %2 не поддерживается; секции не записаны./"))
                                    .arg(typeText, QualifiedOracleName(m_owner, m_table, true));
        m_lines << ind + QStringLiteral("-- PARTITION BY ") + typeText + (key.isEmpty() ? QString() : QLatin1Char(' ') + parens(key));
        m_lines << ind + QStringLiteral("-- ") + message;
        if (m_o.ExternalParams())
            m_o.ExternalParams()->LastErrorMessage = message;
        return;
    }
    m_lines << ind + QStringLiteral("PARTITION BY ") + nameOf(t) + (key.isEmpty() ? QString() : QLatin1Char(' ') + parens(key));
    m_o.AddMigrateNode(parent, QStringLiteral("PARTITIONING_TYPE"), nameOf(t), QStringLiteral("partition type"), QString(),
                       true, true);
    m_o.AddMigrateNode(parent, QStringLiteral("PARTITION_COLUMNS"), keyColumns, QStringLiteral("partition columns"),
                       QString(), true, true);
    const QString interval = q->FieldAsString(QStringLiteral("INTERVAL"));
    if (!interval.isEmpty()) {
        m_lines << TStrUtils::Spaces(indent + 2) + QStringLiteral("INTERVAL ") + parens(interval);
        m_o.AddMigrateNode(parent, QStringLiteral("INTERVAL"), interval, QStringLiteral("interval"), QString(), true, true);
    }
    const QString subText = q->FieldAsString(QStringLiteral("SUBPARTITIONING_TYPE")).trimmed();
    const TPartitioningType s =
        subText.isEmpty() || subText == u"NONE" ? TPartitioningType::NONE : partitioningTypeOf(subText);
    if (s != TPartitioningType::NONE) {
        const QString subColumns = partitionKeyColumns(true);
        m_lines << TStrUtils::Spaces(indent + 2) + QStringLiteral("SUBPARTITION BY ") +
                       q->FieldAsString(QStringLiteral("SUBPARTITIONING_TYPE")) + QLatin1Char(' ') + parens(subColumns);
        m_o.AddMigrateNode(parent, QStringLiteral("SUBPARTITIONING_TYPE"), q->FieldAsString(QStringLiteral("SUBPARTITIONING_TYPE")),
                           QStringLiteral("subpartition type"), QString(), true, true);
        m_o.AddMigrateNode(parent, QStringLiteral("SUBPARTITION_COLUMNS"), subColumns, QStringLiteral("subpartition columns"),
                           QString(), true, true);
    }
    q.reset();
    m_partitionsNodes = m_o.AddMigrateNodes(parent, QStringLiteral("PARTITIONS"), QString(), QString(), QString(), false, false);
    addSubpartitionTemplate(indent + 2, s, m_partitionsNodes);
    addTablePartitions(indent, t, s);
}

QString PartitionByState::partitionKeyColumns(bool subpartition)
{
    auto q = m_o.NewQuery();
    const QString view = subpartition ? QStringLiteral("SUBPART_KEY_COLUMNS") : QStringLiteral("PART_KEY_COLUMNS");
    q->SQL() << QStringLiteral("SELECT PKC.COLUMN_NAME");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QLatin1Char('_') + view + QStringLiteral(" PKC")
                 << QStringLiteral("WHERE PKC.OWNER = :OWNER AND");
        bindString(*q, QStringLiteral("OWNER"), m_owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_") + view + QStringLiteral(" PKC") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("PKC.NAME = :TABLE_NAME AND") << QStringLiteral("LTRIM(RTRIM(PKC.OBJECT_TYPE)) = :OBJECT_TYPE")
             << QStringLiteral("ORDER BY PKC.COLUMN_POSITION");
    bindString(*q, QStringLiteral("TABLE_NAME"), m_table);
    bindString(*q, QStringLiteral("OBJECT_TYPE"), QStringLiteral("TABLE"));
    q->Execute();
    QStringList columns;
    for (; !q->Eof(); q->Next())
        columns << QuoteOracleName(q->FieldAsString(0));
    return columns.join(QStringLiteral(", "));
}

void PartitionByState::addSubpartitionTemplate(int indent, TPartitioningType s, TMigrateNodes* parent)
{
    if (s == TPartitioningType::NONE || !(m_tv > QLatin1String("9.2")))
        return;
    TMigrateNode* node = m_o.AddMigrateNode(parent, QStringLiteral("SUBPARTITION TEMPLATE"),
                                            QStringLiteral("  SET SUBPARTITION TEMPLATE") + crlf + QStringLiteral("  ("),
                                            QStringLiteral("SUBPARTITION TEMPLATE"), QString(), false, false);
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT SUBPARTITION_NAME, TABLESPACE_NAME, HIGH_BOUND");
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_SUBPARTITION_TEMPLATES")
                 << QStringLiteral("WHERE USER_NAME = :OWNER");
        bindString(*q, QStringLiteral("OWNER"), m_owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SUBPARTITION_TEMPLATES") << QStringLiteral("WHERE (0=0)");
    }
    q->SQL() << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME") << QStringLiteral("ORDER BY SUBPARTITION_POSITION");
    bindString(*q, QStringLiteral("TABLE_NAME"), m_table);
    q->Execute();
    const auto grow = [node](const QString& text) {
        if (node)
            node->fvFieldValue += text;
    };
    if (!q->Eof()) {
        addPartitionLine(TStrUtils::Spaces(indent) + QStringLiteral("SUBPARTITION TEMPLATE"));
        addPartitionLine(TStrUtils::Spaces(indent + 2) + QStringLiteral("("));
        std::unique_ptr<OracleQuery> lobs;
        for (; !q->Eof();) {
            const QString name = QuoteOracleName(q->FieldAsString(QStringLiteral("SUBPARTITION_NAME")));
            addPartitionLine(TStrUtils::Spaces(indent + 4) + QStringLiteral("SUBPARTITION ") + name);
            grow(crlf + TStrUtils::Spaces(4) + QStringLiteral("SUBPARTITION ") + name);
            if (s == TPartitioningType::RANGE || s == TPartitioningType::LIST) {
                const QString suffix = TTablePartitionOracleClause::GetHighValueSuffix(
                    s, q->FieldAsString(QStringLiteral("HIGH_BOUND")));
                if (!suffix.isEmpty()) {
                    addPartitionLine(suffix, true);
                    grow(suffix);
                }
            }
            const QString tablespace = q->FieldAsString(QStringLiteral("TABLESPACE_NAME"));
            if (m_prefs.ExtractDDLTableTablespace && !tablespace.isEmpty()) {
                const QString text = QStringLiteral(" TABLESPACE ") + QuoteOracleName(tablespace);
                addPartitionLine(text, true);
                grow(text);
            }
            if (!lobs) {
                lobs = m_o.NewQuery();
                lobs->SQL() << QStringLiteral("SELECT LOB_COL_NAME, LOB_SEGMENT_NAME, TABLESPACE_NAME");
                if (!m_own) {
                    lobs->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_LOB_TEMPLATES")
                                << QStringLiteral("WHERE USER_NAME = :OWNER");
                    bindString(*lobs, QStringLiteral("OWNER"), m_owner);
                } else {
                    lobs->SQL() << QStringLiteral("FROM SYS.USER_LOB_TEMPLATES") << QStringLiteral("WHERE (0=0)");
                }
                lobs->SQL() << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME")
                            << QStringLiteral("  AND SUBPARTITION_NAME = :SUBPARTITION_NAME");
                bindString(*lobs, QStringLiteral("TABLE_NAME"), m_table);
                lobs->DeclareVariable(QStringLiteral("SUBPARTITION_NAME"), OracleVarType::String);
            }
            lobs->SetVariable(QStringLiteral("SUBPARTITION_NAME"), q->FieldAsString(QStringLiteral("SUBPARTITION_NAME")));
            lobs->Execute();
            if (!lobs->Eof()) {
                QString text = QStringLiteral("LOB (%1) STORE AS %2")
                                   .arg(QuoteOracleName(lobs->FieldAsString(0)), QuoteOracleName(lobs->FieldAsString(1)));
                const QString lobTablespace = lobs->FieldAsString(2);
                if (m_prefs.ExtractDDLTableTablespace && !lobTablespace.isEmpty())
                    text += QLatin1Char(' ') + parens(QStringLiteral("TABLESPACE ") + QuoteOracleName(lobTablespace));
                addPartitionLine(TStrUtils::Spaces(indent + 6) + text);
                grow(crlf + TStrUtils::Spaces(6) + text);
            }
            q->Next();
            if (!q->Eof()) {
                addPartitionLine(QStringLiteral(","), true);
                grow(QStringLiteral(","));
            }
        }
        addPartitionLine(TStrUtils::Spaces(indent + 2) + QStringLiteral(")"));
    }
    grow(crlf + QStringLiteral("  )"));
}

void PartitionByState::addTablePartitions(int indent, TPartitioningType t, TPartitioningType s)
{
    int i = indent + 2;
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT PARTITION_NAME, HIGH_VALUE, TABLESPACE_NAME, PCT_FREE, PCT_USED, INI_TRANS, MAX_TRANS, INITIAL_EXTENT")
             << QStringLiteral(", NEXT_EXTENT, MIN_EXTENT, MAX_EXTENT, PCT_INCREASE, FREELISTS, FREELIST_GROUPS, LOGGING, BUFFER_POOL")
             << QStringLiteral(", COMPOSITE, SUBPARTITION_COUNT")
             << (m_tv >= QLatin1String("9.2") ? QStringLiteral(", COMPRESSION") : QStringLiteral(", NULL COMPRESSION"))
             << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", COMPRESS_FOR") : QStringLiteral(", NULL COMPRESS_FOR"));
    const bool b2 = m_tv >= QLatin1String("B.2");
    q->SQL() << (b2 ? QStringLiteral(", SEGMENT_CREATED") : QStringLiteral(", NULL SEGMENT_CREATED"))
             << (b2 ? QStringLiteral(", FLASH_CACHE") : QStringLiteral(", NULL FLASH_CACHE"))
             << (b2 ? QStringLiteral(", CELL_FLASH_CACHE") : QStringLiteral(", NULL CELL_FLASH_CACHE"));
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_TAB_PARTITIONS")
                 << QStringLiteral("WHERE TABLE_OWNER = :OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME");
        bindString(*q, QStringLiteral("OWNER"), m_owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_PARTITIONS") << QStringLiteral("WHERE TABLE_NAME = :TABLE_NAME");
    }
    q->SQL() << QStringLiteral("ORDER BY PARTITION_POSITION");
    bindString(*q, QStringLiteral("TABLE_NAME"), m_table);
    q->Execute();
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);
    m_lines << TStrUtils::Spaces(i) + QStringLiteral("( --partitions:");
    i += 2;
    while (!q->Eof()) {
        m_partitionText.clear();
        const QString name = q->FieldAsString(QStringLiteral("PARTITION_NAME"));
        const bool composite = q->FieldAsString(QStringLiteral("COMPOSITE")).trimmed() == u"YES";
        TMigrateNode* node = m_o.AddMigrateNode(
            m_partitionsNodes, name, QString(),
            (composite ? QStringLiteral("  MODIFY DEFAULT ATTRIBUTES FOR") + crlf + QStringLiteral("  ")
                       : QStringLiteral("  MOVE ")) +
                QStringLiteral("PARTITION ") + name,
            QString(), false, false);
        TMigrateNodes* children = node ? node->CreateChildren() : nullptr;
        if (node)
            node->fvExFields = QStringList{QStringLiteral("0")};
        QString shown = name.startsWith(QLatin1String("SYS_P")) ? QString() : QLatin1Char(' ') + name;
        if (t == TPartitioningType::RANGE || t == TPartitioningType::LIST) {
            const QString high = q->FieldAsString(QStringLiteral("HIGH_VALUE"));
            if (!high.isEmpty()) {
                m_o.AddMigrateNode(children, QStringLiteral("VALUES"), high, QString(), QString(), true, true);
                shown += TTablePartitionOracleClause::GetHighValueSuffix(t, high);
            }
        }
        addPartitionLine(TStrUtils::Spaces(i) + QStringLiteral("PARTITION") + shown);
        i += 2;
        const QString ind = TStrUtils::Spaces(i);
        const QString segment =
            TSegmentOracleClause::deferred_segment_creation(m_o, q->FieldAsString(QStringLiteral("SEGMENT_CREATED")).trimmed());
        if (!segment.isEmpty()) {
            m_lines << ind + segment;
            m_o.AddMigrateNode(children, QStringLiteral("SEGMENT CREATION"), segment, QStringLiteral("segment_creation"),
                               ind + segment, true, false);
        }
        if (m_prefs.ExtractDDLTableTablespace) {
            const QString tablespace = q->FieldAsString(QStringLiteral("TABLESPACE_NAME"));
            if (!tablespace.isEmpty()) {
                addPartitionLine(ind + QStringLiteral("TABLESPACE ") + tablespace);
                m_o.AddMigrateNode(children, QStringLiteral("TABLESPACE_NAME"), tablespace, QStringLiteral("table space"),
                                   QStringLiteral("     TABLESPACE "), false, false);
            } else {
                m_o.AddMigrateNode(children, QStringLiteral("TABLESPACE_NAME"), QString(), QStringLiteral("table space"),
                                   QStringLiteral("     TABLESPACE "), true, true);
            }
        }
        if (t != TPartitioningType::HASH) {
            if (m_prefs.ExtractDDLTableStorage)
                TPhysicalAttributesOracleClause::AddClauseTo(m_lines, i, m_o, *q, children, nullptr);
            const QString logging = q->FieldAsString(QStringLiteral("LOGGING")).trimmed();
            if (logging == u"YES")
                addPartitionLine(ind + QStringLiteral("LOGGING"));
            else if (logging == u"NO")
                addPartitionLine(ind + QStringLiteral("NOLOGGING"));
            const QString word = logging == u"YES" ? QStringLiteral("LOGGING") : QStringLiteral("NOLOGGING");
            m_o.AddMigrateNode(children, QStringLiteral("LOGGING"), word, QStringLiteral("logging"),
                               QStringLiteral("      ") + word, true, false);
        }
        if ((t != TPartitioningType::HASH && m_tv >= QLatin1String("9.2")) ||
            (t == TPartitioningType::HASH && m_tv >= QLatin1String("B.1"))) {
            const QString compression = TTableCompressionOracleClause::GetClause(
                m_o, q->FieldAsString(QStringLiteral("COMPRESSION")).trimmed(), q->FieldAsString(QStringLiteral("COMPRESS_FOR")).trimmed());
            if (!compression.isEmpty()) {
                m_lines << ind + compression;
                m_o.AddMigrateNode(children, QStringLiteral("COMPRESSION"), compression, QStringLiteral("compression"),
                                   ind + compression, true, false);
            }
        }
        TMigrateNodes* lobGroup =
            m_o.AddMigrateNodes(children, QStringLiteral("LOBSTORAGE"), QString(), QString(), QString(), false, false);
        addPartitionLOBStorage(i, Level::Partition, name, t, lobGroup);
        if (b2)
            TTableNestedOracleClause::nested_table_col_properties(m_lines, i, m_o, m_table, nullptr,
                                                                  TTableNestedOracleClause::TParentKind::PARTITION, name);
        TMigrateNodes* subGroup =
            m_o.AddMigrateNodes(children, QStringLiteral("SUBPARTITIONS"), QString(), QString(), QString(), false, false);
        if (composite)
            addTableSubpartitions(i, s, name, subGroup);
        if (node) {
            node->fvFieldValue = m_partitionText;
            node->fvExFields[0] = QString::number(node->fvExFields.at(0).toInt() + 1);
        }
        i -= 2;
        q->Next();
        if (!q->Eof() && !m_lines.isEmpty())
            m_lines.last() += QLatin1Char(',');
    }
    i -= 2;
    m_lines << TStrUtils::Spaces(i) + QStringLiteral(")");
}

void PartitionByState::addTableSubpartitions(int indent, TPartitioningType s, const QString& partitionName,
                                             TMigrateNodes* parent)
{
    auto q = m_o.NewQuery();
    const bool v92 = m_tv >= QLatin1String("9.2");
    q->SQL() << QStringLiteral("SELECT SUBPARTITION_NAME, TABLESPACE_NAME, PCT_FREE, PCT_USED, INI_TRANS, MAX_TRANS, INITIAL_EXTENT")
             << QStringLiteral(", NEXT_EXTENT, MIN_EXTENT, MAX_EXTENT, PCT_INCREASE, FREELISTS, FREELIST_GROUPS, LOGGING, BUFFER_POOL")
             << (v92 ? QStringLiteral(", HIGH_VALUE, HIGH_VALUE_LENGTH") : QStringLiteral(", NULL HIGH_VALUE, NULL HIGH_VALUE_LENGTH"))
             << (v92 ? QStringLiteral(", COMPRESSION") : QStringLiteral(", NULL COMPRESSION"))
             << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", COMPRESS_FOR") : QStringLiteral(", NULL COMPRESS_FOR"));
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_TAB_SUBPARTITIONS")
                 << QStringLiteral("WHERE TABLE_OWNER = :OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME AND")
                 << QStringLiteral("PARTITION_NAME = :PARTITION_NAME");
        bindString(*q, QStringLiteral("OWNER"), m_owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_SUBPARTITIONS") << QStringLiteral("WHERE TABLE_NAME = :TABLE_NAME AND")
                 << QStringLiteral("PARTITION_NAME = :PARTITION_NAME");
    }
    q->SQL() << QStringLiteral("ORDER BY SUBPARTITION_POSITION");
    bindString(*q, QStringLiteral("TABLE_NAME"), m_table);
    bindString(*q, QStringLiteral("PARTITION_NAME"), partitionName);
    q->Execute();
    if (q->Eof())
        RaiseAppError(aekUnexpectedError);
    addPartitionLine(TStrUtils::Spaces(indent) + QStringLiteral("( --subpartitions:"));
    while (!q->Eof()) {
        m_subpartitionText.clear();
        const QString name = q->FieldAsString(QStringLiteral("SUBPARTITION_NAME"));
        TMigrateNode* node = m_o.AddMigrateNode(parent, name, QString(), QStringLiteral("  MOVE SUBPARTITION ") + name,
                                                partitionName, true, false);
        TMigrateNodes* children = node ? node->CreateChildren() : nullptr;
        if (node)
            node->fvExFields = QStringList{QStringLiteral("0"), nameOf(s)};
        addPartitionLine(TStrUtils::Spaces(indent + 2) + QStringLiteral("SUBPARTITION"));
        if (!name.startsWith(QLatin1String("SYS_SUBP")))
            addPartitionLine(QLatin1Char(' ') + name, true);
        if (s == TPartitioningType::RANGE || s == TPartitioningType::LIST) {
            const QString high = q->FieldAsString(QStringLiteral("HIGH_VALUE"));
            if (!high.isEmpty()) {
                m_o.AddMigrateNode(children, QStringLiteral("VALUE"), high, QStringLiteral("values"), QString(), true, true);
                const QString suffix = TTablePartitionOracleClause::GetHighValueSuffix(s, high);
                if (!suffix.isEmpty())
                    addPartitionLine(suffix, true);
            }
        }
        if (m_prefs.ExtractDDLTableTablespace) {
            const QString tablespace = q->FieldAsString(QStringLiteral("TABLESPACE_NAME"));
            if (!tablespace.isEmpty()) {
                addPartitionLine(TStrUtils::Spaces(indent + 4) + QStringLiteral("TABLESPACE ") + tablespace);
                m_o.AddMigrateNode(children, QStringLiteral("TABLESPACE_NAME"), tablespace, QStringLiteral("table space"),
                                   QStringLiteral("  TABLESPACE "), false, false);
            } else {
                m_o.AddMigrateNode(children, QStringLiteral("TABLESPACE_NAME"), QString(), QStringLiteral("table space"),
                                   QString(), true, true);
            }
        }
        if (node) {
            node->fvFieldValue = m_subpartitionText;
            node->fvExFields[0] = QStringLiteral("1");
        }
        const QString compression = TTableCompressionOracleClause::GetClause(
            m_o, q->FieldAsString(QStringLiteral("COMPRESSION")).trimmed(), q->FieldAsString(QStringLiteral("COMPRESS_FOR")).trimmed());
        if (!compression.isEmpty()) {
            const QString ind = TStrUtils::Spaces(indent + 4);
            m_lines << ind + compression;
            m_o.AddMigrateNode(children, QStringLiteral("COMPRESSION"), compression, QStringLiteral("compression"),
                               ind + compression, true, false);
        }
        TMigrateNodes* lobGroup =
            m_o.AddMigrateNodes(children, QStringLiteral("LOBSTORAGE"), QString(), QString(), QString(), false, false);
        addPartitionLOBStorage(indent + 4, Level::Subpartition, name, s, lobGroup);
        q->Next();
        if (!q->Eof())
            addPartitionLine(QStringLiteral(","), true);
    }
    addPartitionLine(TStrUtils::Spaces(indent) + QStringLiteral(")"));
}

void PartitionByState::addPartitionLOBStorage(int indent, Level level, const QString& name, TPartitioningType type,
                                              TMigrateNodes* parent)
{
    if (!m_hasLOBStorage)
        return;
    const bool partition = level == Level::Partition;
    const QString suffix = partition ? QStringLiteral("PARTITIONS") : QStringLiteral("SUBPARTITIONS");
    const QString nameColumn = partition ? QStringLiteral("PARTITION_NAME") : QStringLiteral("SUBPARTITION_NAME");
    const QString segColumn = partition ? QStringLiteral("LOB_PARTITION_NAME") : QStringLiteral("LOB_SUBPARTITION_NAME");
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT COLUMN_NAME, LOB_NAME, CHUNK, PCTVERSION, CACHE, LOGGING, IN_ROW, TABLESPACE_NAME")
             << QStringLiteral(", INITIAL_EXTENT, NEXT_EXTENT, MIN_EXTENTS, MAX_EXTENTS, PCT_INCREASE, FREELISTS, FREELIST_GROUPS, BUFFER_POOL")
             << (m_tv >= QLatin1String("B.1") ? QStringLiteral(", SECUREFILE") : QStringLiteral(", NULL SECUREFILE"))
             << (m_tv >= QLatin1String("B.2") ? QStringLiteral(", FLASH_CACHE") : QStringLiteral(", NULL FLASH_CACHE"))
             << (m_tv >= QLatin1String("B.2") ? QStringLiteral(", CELL_FLASH_CACHE") : QStringLiteral(", NULL CELL_FLASH_CACHE"))
             << (m_tv < QLatin1String("9.2") ? QStringLiteral(", NULL LOB_SEGNAME") : QStringLiteral(", ") + segColumn + QStringLiteral(" LOB_SEGNAME"));
    if (!m_own) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_LOB_") + suffix
                 << QStringLiteral("WHERE TABLE_OWNER = :OWNER") << QStringLiteral("  AND TABLE_NAME = :TABLE_NAME");
        bindString(*q, QStringLiteral("OWNER"), m_owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_LOB_") + suffix << QStringLiteral("WHERE TABLE_NAME = :TABLE_NAME");
    }
    q->SQL() << QStringLiteral("AND ") + nameColumn + QStringLiteral(" = :NAME")
             << QStringLiteral("AND (SUBSTR(LTRIM(COLUMN_NAME),1,6) <> 'SYS_NC' AND SUBSTR(LTRIM(COLUMN_NAME),1,7) <> '\"SYS_NC')");
    bindString(*q, QStringLiteral("TABLE_NAME"), m_table);
    bindString(*q, QStringLiteral("NAME"), name);
    q->Execute();
    const QString ind = TStrUtils::Spaces(indent);
    for (; !q->Eof(); q->Next()) {
        const QString column = q->FieldAsString(QStringLiteral("COLUMN_NAME"));
        const QString qColumn = QuoteOracleName(column);
        const QString lobName = q->FieldAsString(QStringLiteral("LOB_NAME"));
        bool varray = false;
        for (const QString& seg : m_lobExcluded)
            varray = varray || seg.compare(lobName, Qt::CaseInsensitive) == 0;
        const QString tablespace = q->FieldAsString(QStringLiteral("TABLESPACE_NAME")).trimmed();
        int form = 0;
        if (!tablespace.isEmpty())
            form = 1;
        if (partition && type != TPartitioningType::HASH)
            form = 2;
        QString segment = q->FieldAsString(QStringLiteral("LOB_SEGNAME")).trimmed();
        if (segment.startsWith(QLatin1String("SYS_LOB_")))
            segment.clear();
        const QString secureFile = q->FieldAsString(QStringLiteral("SECUREFILE"));
        const QString secureClause = TStorageOracleClause::GetSecureFileClause(secureFile.trimmed());
        if (!varray) {
            TMigrateNodes* group = m_o.AddMigrateNodes(parent, qColumn,
                                                       QStringLiteral("  MODIFY LOB ( ") + qColumn + QStringLiteral(" ) (") + crlf,
                                                       crlf + QStringLiteral("  )"), QString(), false, false);
            if (form != 0 || !segment.isEmpty()) {
                addPartitionLine(ind + QStringLiteral("LOB ") + parens(qColumn) + QStringLiteral(" STORE AS"));
                if (!secureClause.isEmpty())
                    addPartitionLine(QLatin1Char(' ') + secureClause, true);
                if (!segment.isEmpty())
                    addPartitionLine(QLatin1Char(' ') + QuoteOracleName(segment), true);
                m_o.AddMigrateNode(group, QStringLiteral("COLUMN_NAME"), column, QStringLiteral("column name"), QString(), true, true);
                m_o.AddMigrateNode(group, QStringLiteral("SEGMENT_NAME"), segment, QStringLiteral("segment name"), QString(), true, true);
                m_o.AddMigrateNode(group, QStringLiteral("SECUREFILE"), secureFile, QStringLiteral("securefile"), QString(), true, true);
                if (form == 1) {
                    addPartitionLine(QLatin1Char(' ') + parens(QStringLiteral("TABLESPACE ") + q->FieldAsString(QStringLiteral("TABLESPACE_NAME"))), true);
                    m_o.AddMigrateNode(group, QStringLiteral("TABLESPACE"), q->FieldAsString(QStringLiteral("TABLESPACE_NAME")),
                                       QStringLiteral("table space"), QStringLiteral("  MOVE TABLESPACE "), false, true);
                }
            }
            if (form == 2) {
                const QString i4 = TStrUtils::Spaces(indent + 4);
                addPartitionLine(TStrUtils::Spaces(indent + 2) + QStringLiteral("("));
                if (!tablespace.isEmpty())
                    addPartitionLine(i4 + QStringLiteral("TABLESPACE ") + q->FieldAsString(QStringLiteral("TABLESPACE_NAME")));
                m_o.AddMigrateNode(group, QStringLiteral("TABLESPACE"), q->FieldAsString(QStringLiteral("TABLESPACE_NAME")),
                                   QStringLiteral("table space"), QStringLiteral("  MOVE TABLESPACE "), false, true);
                TStorageOracleClause::TClauseParams sp;
                sp.AttributeParams.ForcedRecreate = true;
                TStorageOracleClause::AddClauseTo(m_lines, indent + 4, m_o, *q, group, &sp);
                const QString inRow = q->FieldAsString(QStringLiteral("IN_ROW")).trimmed();
                if (inRow == u"YES")
                    addPartitionLine(i4 + QStringLiteral("ENABLE STORAGE IN ROW"));
                else if (inRow == u"NO")
                    addPartitionLine(i4 + QStringLiteral("DISABLE STORAGE IN ROW"));
                const int chunk = q->FieldAsInteger(QStringLiteral("CHUNK"));
                if (chunk != 0)
                    addPartitionLine(i4 + QStringLiteral("CHUNK ") + QString::number(chunk));
                const int pctVersion = q->FieldAsInteger(QStringLiteral("PCTVERSION"));
                if (pctVersion != 0)
                    addPartitionLine(i4 + QStringLiteral("PCTVERSION ") + QString::number(pctVersion));
                // The cache line is written whatever PCTVERSION is: left out,
                // a NOCACHE NOLOGGING LOB would be recreated with the defaults.
                const QString cache = q->FieldAsString(QStringLiteral("CACHE")).trimmed();
                const QString logging = q->FieldAsString(QStringLiteral("LOGGING")).trimmed();
                const QString l = logging == u"YES" ? QStringLiteral("LOGGING")
                                  : logging == u"NONE" ? QStringLiteral("NOLOGGING")
                                                       : QString();
                if (cache == u"YES")
                    addPartitionLine(i4 + QStringLiteral("CACHE"));
                else if (cache == u"NO")
                    addPartitionLine(i4 + QStringLiteral("NOCACHE ") + l);
                else if (cache == u"CACHEREADS")
                    addPartitionLine(i4 + QStringLiteral("CACHE READS ") + l);
                addPartitionLine(TStrUtils::Spaces(indent + 2) + QStringLiteral(")"));
                m_o.AddMigrateNode(group, QStringLiteral("IN_ROW"), inRow, QStringLiteral("in row"),
                                   inRow == u"YES" ? QStringLiteral("      ENABLE STORAGE IN ROW")
                                                   : QStringLiteral("      DISABLE STORAGE IN ROW"),
                                   true, true);
                m_o.AddMigrateNode(group, QStringLiteral("CHUNK"), q->FieldAsString(QStringLiteral("CHUNK")), QStringLiteral("chunk"),
                                   QStringLiteral("      CHUNK "), false, true);
                if (pctVersion != 0)
                    m_o.AddMigrateNode(group, QStringLiteral("PCTVERSION"), q->FieldAsString(QStringLiteral("PCTVERSION")),
                                       QStringLiteral("pctversion"), QStringLiteral("      PCTVERSION "), false, false);
                else
                    m_o.AddMigrateNode(group, QStringLiteral("PCTVERSION"), q->FieldAsString(QStringLiteral("PCTVERSION")),
                                       QStringLiteral("pctversion"), QStringLiteral("      PCTVERSION 0"), true, false);
                const QString cacheAlter = cache == u"YES"          ? QStringLiteral("      CACHE")
                                           : cache == u"CACHEREADS" ? QStringLiteral("      CACHE READS ")
                                                                    : QStringLiteral("      NOCACHE ");
                m_o.AddMigrateNode(group, QStringLiteral("CACHE"), cache, QStringLiteral("cache"), cacheAlter, true, false);
                if (cache != u"YES")
                    m_o.AddMigrateNode(group, QStringLiteral("LOGGING"), logging, QStringLiteral("logging"),
                                       logging == u"YES"    ? QStringLiteral("      LOGGING")
                                       : logging == u"NONE" ? QStringLiteral("      NOLOGGING")
                                                            : QString(),
                                       true, false);
            }
        } else {
            QString text;
            bool named = false;
            if (!secureClause.isEmpty()) {
                text += QLatin1Char(' ') + secureClause;
                named = secureClause != u"BASICFILE";
            }
            text += QStringLiteral(" LOB");
            if (!segment.isEmpty()) {
                text += QLatin1Char(' ') + segment;
                named = true;
            }
            if (named) {
                m_o.AddMigrateNodes(parent, qColumn, text, QStringLiteral("varray"), QString(), false, true);
                addPartitionLine(ind + QStringLiteral("VARRAY ") + qColumn + QStringLiteral(" STORE AS") + text);
            }
        }
    }
}

} // namespace

namespace ddlreaders {

void AddPartitionedTableDefaults(TObjectDDL& o, QStringList& lines, const QString& owner, const QString& tableName,
                                 TMigrateNodes* parent)
{
    const QString tv = o.TargetOracleVersion();
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT PT.PARTITIONING_TYPE, PT.PARTITIONING_KEY_COUNT, PT.DEF_TABLESPACE_NAME")
             << QStringLiteral(", PT.DEF_PCT_FREE, PT.DEF_PCT_USED, PT.DEF_INI_TRANS, PT.DEF_MAX_TRANS")
             << QStringLiteral(", PT.DEF_INITIAL_EXTENT, PT.DEF_NEXT_EXTENT, PT.DEF_PCT_INCREASE, PT.DEF_MIN_EXTENTS, PT.DEF_MAX_EXTENTS, PT.DEF_FREELISTS, PT.DEF_FREELIST_GROUPS")
             << QStringLiteral(", PT.DEF_BUFFER_POOL") << QStringLiteral(", PT.DEF_LOGGING")
             << QStringLiteral(", PT.SUBPARTITIONING_TYPE, PT.SUBPARTITIONING_KEY_COUNT")
             << (tv >= QLatin1String("9.2") ? QStringLiteral(", PT.DEF_COMPRESSION") : QStringLiteral(", NULL DEF_COMPRESSION"))
             << (tv >= QLatin1String("B.1") ? QStringLiteral(", PT.DEF_COMPRESS_FOR") : QStringLiteral(", NULL DEF_COMPRESS_FOR"))
             << (tv >= QLatin1String("B.2") ? QStringLiteral(", PT.DEF_FLASH_CACHE") : QStringLiteral(", NULL DEF_FLASH_CACHE"))
             << (tv >= QLatin1String("B.2") ? QStringLiteral(", PT.DEF_CELL_FLASH_CACHE")
                                            : QStringLiteral(", NULL DEF_CELL_FLASH_CACHE"));
    if (!(o.OracleSessionPtr() && owner == o.OracleSessionPtr()->LogonUserSchemaName())) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_PART_TABLES PT")
                 << QStringLiteral("WHERE PT.OWNER = :OWNER AND") << QStringLiteral("PT.TABLE_NAME = :TABLE_NAME");
        bindString(*q, QStringLiteral("OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_PART_TABLES PT") << QStringLiteral("WHERE PT.TABLE_NAME = :TABLE_NAME");
    }
    bindString(*q, QStringLiteral("TABLE_NAME"), tableName);
    q->Execute();
    if (q->Eof())
        return;
    const QString tablespace = q->FieldAsString(QStringLiteral("DEF_TABLESPACE_NAME"));
    if (prefs.ExtractDDLTableTablespace && !tablespace.isEmpty()) {
        lines << QStringLiteral("  TABLESPACE ") + tablespace;
        o.AddMigrateNode(parent, QStringLiteral("TABLESPACE"), tablespace, QStringLiteral("table space"),
                         QStringLiteral("  MOVE TABLESPACE "), false, false);
    }
    if (prefs.ExtractDDLTableStorage) {
        TPhysicalAttributesOracleClause::TClauseParams params;
        params.AttributeParams.FieldPrefix = QStringLiteral("DEF_");
        TPhysicalAttributesOracleClause::AddClauseTo(lines, 2, o, *q, parent, &params);
    }
    const QString logging = q->FieldAsString(QStringLiteral("DEF_LOGGING")).trimmed();
    if (logging == u"YES")
        lines << QStringLiteral("  LOGGING");
    else if (logging == u"NONE" || logging == u"NO")
        lines << QStringLiteral("  NOLOGGING");
    const QString loggingValue = logging == u"YES" ? QStringLiteral("  LOGGING") : QStringLiteral("  NOLOGGING");
    o.AddMigrateNode(parent, QStringLiteral("DEF_LOGGING"), loggingValue, QStringLiteral("logginig"), loggingValue, true,
                     false);
    const QString compression = TTableCompressionOracleClause::GetClause(
        o, q->FieldAsString(QStringLiteral("DEF_COMPRESSION")).trimmed(), q->FieldAsString(QStringLiteral("DEF_COMPRESS_FOR")).trimmed());
    if (!compression.isEmpty()) {
        lines << QStringLiteral("  ") + compression;
        o.AddMigrateNode(parent, QStringLiteral("DEF_COMPRESSION"), compression, QStringLiteral("compress"),
                         QStringLiteral("  ") + compression, true, false);
    }
}

void AddPartitionByClause(TObjectDDL& o, QStringList& lines, const QString& owner, const QString& tableName,
                          const QStringList& lobExcludedSegments, bool hasLOBStorage, TMigrateNodes* parent, int indent)
{
    PartitionByState state(o, lines, owner, tableName, lobExcludedSegments, hasLOBStorage);
    state.run(parent, indent);
}

} // namespace ddlreaders
} // namespace tw
