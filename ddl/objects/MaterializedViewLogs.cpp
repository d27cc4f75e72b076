#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/MaterializedViewParts.h"
#include "ddl/objects/TableParts.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

const QString crlf = QStringLiteral("\r\n");

class MViewLogReader {
public:
    MViewLogReader(TObjectDDL& o, const ReaderArgs& args)
        : m_o(o), m_args(args), m_lines(*args.lines), m_prefs(o.LocalExtractDDLPreferencesRec()),
          m_tv(o.TargetOracleVersion())
    {
    }

    void read();

private:
    bool logon() const { return m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner()); }
    // True when the log table is partitioned.
    bool addLogTableAttributes(const QString& logTable);
    QString filterColumns();

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList& m_lines;
    const TExtractDDLPreferencesRec& m_prefs;
    const QString m_tv;
};

void MViewLogReader::read()
{
    DDLWaitCursor cursor(m_o.ChangeCursor());
    const QString owner = m_o.SourceObjectOwner();
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT ASN.LOG_TABLE, ")
             << (m_tv < QLatin1String("8.0") ? QStringLiteral("NULL ROWIDS, NULL PRIMARY_KEY, NULL FILTER_COLUMNS, ")
                                             : QStringLiteral("ASN.ROWIDS, ASN.PRIMARY_KEY, ASN.FILTER_COLUMNS, "))
             << (m_tv < QLatin1String("9.0") ? QStringLiteral("NULL OBJECT_ID, NULL SEQUENCE, NULL INCLUDE_NEW_VALUES")
                                             : QStringLiteral("ASN.OBJECT_ID, ASN.SEQUENCE, ASN.INCLUDE_NEW_VALUES"));
    if (!logon()) {
        q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_SNAPSHOT_LOGS ASN")
                 << QStringLiteral("WHERE ASN.LOG_OWNER = :OBJECT_OWNER AND");
        bindMViewString(*q, QStringLiteral("OBJECT_OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SNAPSHOT_LOGS ASN") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("ASN.MASTER = :OBJECT_NAME");
    bindMViewString(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const MViewRow row = CurrentMViewRow(*q);
    q.reset();
    const auto yes = [&row](const char* column) { return row.value(QString::fromLatin1(column)).trimmed() == u"YES"; };
    const QString logTable = row.value(QStringLiteral("LOG_TABLE"));

    TMigrateNodes* partitions = m_o.AddMigrateNodes(nullptr, QStringLiteral("PARTITIONS"), {}, {}, {}, false, false);
    m_o.AddPrompt(m_o.ObjectType(), {}, m_o.ObjectName(), {}, {}, &m_lines, TDDLAction::daCreateObject);
    m_lines << m_args.head +
                   (m_prefs.ExtractDDLSchemaName ? QuoteOracleName(m_o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                   QuoteOracleName(m_o.ObjectName());
    const bool partitioned = addLogTableAttributes(logTable);
    if (m_tv >= QLatin1String("8.0")) {
        if (partitioned)
            AddPartitionByClause(m_o, m_lines, owner, logTable, {}, false, partitions, 2);
        m_lines << QStringLiteral("  WITH");
        const qsizetype withAt = m_lines.size();
        bool withItems = false;
        TMigrateNodes* with = m_o.AddMigrateNodesWithChildrenGrouping(nullptr, QStringLiteral("WITH"),
                                                                      QStringLiteral("  ADD") + crlf, {});
        QString options = QStringLiteral("    ");
        if (m_tv >= QLatin1String("9.0") && yes("OBJECT_ID"))
            options += QStringLiteral("OBJECT ID, ");
        if (yes("PRIMARY_KEY"))
            options += QStringLiteral("PRIMARY KEY, ");
        if (yes("ROWIDS")) {
            options += QStringLiteral("ROWID, ");
            m_o.AddMigrateNode(with, QStringLiteral("ROWID"), row.value(QStringLiteral("ROWIDS")).trimmed(),
                               QStringLiteral("rowid"), QStringLiteral("    ROWID"), true, false, QStringLiteral(", "));
        }
        if (m_tv >= QLatin1String("9.0") && yes("SEQUENCE"))
            options += QStringLiteral("SEQUENCE, ");
        if (m_tv >= QLatin1String("A.0") && yes("SEQUENCE"))
            m_o.AddMigrateNode(with, QStringLiteral("SEQUENCE"), row.value(QStringLiteral("SEQUENCE")).trimmed(),
                               QStringLiteral("sequence"), QStringLiteral("SEQUENCE"), true, false);
        if (!options.trimmed().isEmpty()) {
            m_lines << options.chopped(2);
            withItems = true;
        }
        // The log's own flag says whether it has filter columns; without the
        // DBA views they cannot be listed, and a comment says so.
        if (yes("FILTER_COLUMNS")) {
            if (m_o.SysViewPrefix() != u"DBA") {
                m_lines << QStringLiteral("    /* Columns are not available */");
            } else {
                const QString columns = filterColumns();
                if (!columns.trimmed().isEmpty()) {
                    const QString line = QStringLiteral("    ( ") + columns + QStringLiteral(" )");
                    m_lines << line;
                    withItems = true;
                    m_o.AddMigrateNode(with, QStringLiteral("COLUMNS"), columns, QStringLiteral("columns"), line, true,
                                       false);
                }
            }
        }
        if (m_tv >= QLatin1String("8.1") && yes("INCLUDE_NEW_VALUES")) {
            m_lines << QStringLiteral("    INCLUDING NEW VALUES");
            withItems = true;
            m_o.AddMigrateNode(with, QStringLiteral("INCLUDE_NEW_VALUES"),
                               row.value(QStringLiteral("INCLUDE_NEW_VALUES")).trimmed(),
                               QStringLiteral("including new value"), QStringLiteral("    INCLUDING NEW VALUES"), true,
                               false);
        }
        if (!withItems)
            m_lines.removeAt(withAt - 1);
    }
    if (m_args.appendSlash)
        TObjectDDL::AppendSlash(&m_lines, false);
}

bool MViewLogReader::addLogTableAttributes(const QString& logTable)
{
    const bool v80 = m_tv >= QLatin1String("8.0");
    const bool v81 = m_tv >= QLatin1String("8.1");
    const bool v9203 = m_tv >= QLatin1String("9.2.0.3");
    const QString owner = m_o.SourceObjectOwner();
    const QString p = m_o.SysViewPrefix();
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    QStringList& s = q->SQL();
    const auto selectHead = [&s] {
        s << QStringLiteral("SELECT AT.TABLESPACE_NAME, AT.PCT_FREE, AT.PCT_USED, AT.INI_TRANS, AT.MAX_TRANS, "
                            "AT.INITIAL_EXTENT, ")
          << QStringLiteral("AT.NEXT_EXTENT, AT.MIN_EXTENTS, AT.MAX_EXTENTS, AT.PCT_INCREASE, AT.FREELISTS, "
                            "AT.FREELIST_GROUPS, ")
          << QStringLiteral("AT.CLUSTER_NAME, AT.DEGREE, ");
    };
    const auto fromPart = [&](const QString& view) {
        if (!logon())
            s << QStringLiteral("FROM SYS.") + p + QLatin1Char('_') + view + QStringLiteral(" AT")
              << QStringLiteral("WHERE AT.OWNER = :OWNER AND");
        else
            s << QStringLiteral("FROM SYS.USER_") + view + QStringLiteral(" AT") << QStringLiteral("WHERE ");
        s << QStringLiteral("AT.TABLE_NAME = :TABLE_NAME");
    };
    const QString compression = v9203 ? QStringLiteral("AT.COMPRESSION, ") : QStringLiteral("NULL COMPRESSION, ");
    selectHead();
    if (!v80)
        s << QStringLiteral("NULL TEMPORARY, NULL LOGGING, NULL IOT_TYPE, NULL IOT_NAME, AT.CACHE, ")
          << QStringLiteral("NULL NESTED, NULL BUFFER_POOL, ");
    else
        s << QStringLiteral("AT.TEMPORARY, AT.LOGGING, AT.IOT_TYPE, AT.IOT_NAME, AT.CACHE, ")
          << QStringLiteral("AT.NESTED, AT.BUFFER_POOL, ");
    s << compression;
    if (!v80)
        s << QStringLiteral("NULL ROW_MOVEMENT, NULL MONITORING, NULL DURATION, NULL OBJECT_TABLE, NULL PARTITIONED");
    else if (!v81)
        s << QStringLiteral("NULL ROW_MOVEMENT, NULL MONITORING, NULL DURATION, NULL OBJECT_TABLE, AT.PARTITIONED");
    else
        s << QStringLiteral("AT.ROW_MOVEMENT, AT.MONITORING, AT.DURATION, NULL OBJECT_TABLE, AT.PARTITIONED");
    fromPart(QStringLiteral("TABLES"));
    if (v80) {
        s << QStringLiteral("UNION");
        selectHead();
        s << QStringLiteral("AT.TEMPORARY, AT.LOGGING, AT.IOT_TYPE, AT.IOT_NAME, AT.CACHE, ")
          << QStringLiteral("AT.NESTED, AT.BUFFER_POOL, ") << compression
          << (v81 ? QStringLiteral("AT.ROW_MOVEMENT, AT.MONITORING, AT.DURATION, 'YES' OBJECT_TABLE, AT.PARTITIONED")
                  : QStringLiteral("NULL ROW_MOVEMENT, NULL MONITORING, NULL DURATION, 'YES' OBJECT_TABLE, AT.PARTITIONED"));
        fromPart(QStringLiteral("OBJECT_TABLES"));
    }
    if (!logon())
        bindMViewString(*q, QStringLiteral("OWNER"), owner);
    bindMViewString(*q, QStringLiteral("TABLE_NAME"), logTable);
    q->Execute();
    if (q->Eof())
        return false;
    const MViewRow row = CurrentMViewRow(*q);
    q.reset();
    const auto text = [&row](const char* column) { return row.value(QString::fromLatin1(column)); };
    const auto number = [&text](const char* column) { return text(column).trimmed().toLongLong(); };
    if (text("PARTITIONED") == u"YES") {
        AddPartitionedTableDefaults(m_o, m_lines, owner, logTable, nullptr);
        return true;
    }
    const QString tablespace = text("TABLESPACE_NAME");
    if (m_prefs.ExtractDDLTableTablespace && !tablespace.trimmed().isEmpty()) {
        m_lines << QStringLiteral("  TABLESPACE ") + tablespace;
        m_o.AddMigrateNode(nullptr, QStringLiteral("TABLESPACE_NAME"), tablespace, QStringLiteral("table space"),
                           QStringLiteral("  MOVE TABLESPACE "), false, false);
    }
    if (m_prefs.ExtractDDLTableStorage) {
        AddMViewStorageLines(m_lines, row, MViewSegment::LogTable, m_tv);
        // A value at its default or below records the statement of the default.
        const auto node = [&](TMigrateNodes* parent, const char* word, const char* column, const char* description,
                              const char* indent, int least) {
            const QString fragment = QString::fromLatin1(indent) + QString::fromLatin1(word) + QLatin1Char(' ');
            if (number(column) >= least)
                m_o.AddMigrateNode(parent, QString::fromLatin1(word), text(column), QString::fromLatin1(description),
                                   fragment, false, false);
            else
                m_o.AddMigrateNode(parent, QString::fromLatin1(word), text(column), QString::fromLatin1(description),
                                   fragment + QString::number(least - 1), true, false);
        };
        const auto plain = [&](TMigrateNodes* parent, const char* word, const char* column, const char* description,
                               const char* indent) {
            m_o.AddMigrateNode(parent, QString::fromLatin1(word), text(column), QString::fromLatin1(description),
                               QString::fromLatin1(indent) + QString::fromLatin1(word) + QLatin1Char(' '), false, false);
        };
        plain(nullptr, "PCTFREE", "PCT_FREE", "pctrfree", "  ");
        if (!text("PCT_USED").isEmpty())
            plain(nullptr, "PCTUSED", "PCT_USED", "pctused", "  ");
        node(nullptr, "INITRANS", "INI_TRANS", "initrans", "  ", 2);
        plain(nullptr, "MAXTRANS", "MAX_TRANS", "maxtrans", "  ");
        TMigrateNodes* storage = m_o.AddMigrateNodesWithChildrenGrouping(
            nullptr, QStringLiteral("STORAGE"), QStringLiteral("  STORAGE") + crlf + QStringLiteral("  (") + crlf,
            crlf + QStringLiteral("  )"));
        node(storage, "NEXT", "NEXT_EXTENT", "next", "    ", 1);
        node(storage, "MINEXTENTS", "MIN_EXTENTS", "minextents", "    ", 2);
        node(storage, "MAXEXTENTS", "MAX_EXTENTS", "maxextents", "    ", 2);
        node(storage, "PCTINCREASE", "PCT_INCREASE", "pctincrease", "    ", 2);
        node(storage, "FREELISTS", "FREELISTS", "freelists", "    ", 2);
        if (v81) {
            node(storage, "FREELIST GROUPS", "FREELIST_GROUPS", "freelist groups", "    ", 2);
            plain(storage, "BUFFER_POOL", "BUFFER_POOL", "buffer pool", "    ");
        }
    }
    if (v80 && text("LOGGING") == u"YES")
        m_lines << QStringLiteral("  LOGGING");
    else if (v80 && text("LOGGING") == u"NO")
        m_lines << QStringLiteral("  NOLOGGING");
    if (v9203 && text("COMPRESSION") == u"ENABLED")
        m_lines << QStringLiteral("  COMPRESS");
    const bool cache = text("CACHE").trimmed() == u"Y";
    if (v80 && cache)
        m_lines << QStringLiteral("  CACHE");
    const bool rowMovement = text("ROW_MOVEMENT") == u"ENABLED";
    if (v81 && rowMovement)
        m_lines << QStringLiteral("  ENABLE ROW MOVEMENT");
    const QString degree = text("DEGREE").trimmed();
    const QString parallel = QStringLiteral("  PARALLEL ( DEGREE ") + degree + QStringLiteral(" )");
    if (v80 && !degree.isEmpty())
        m_lines << parallel;
    if (v81)
        m_o.AddMigrateNode(nullptr, QStringLiteral("ROW_MOVEMENT"), text("ROW_MOVEMENT"), QStringLiteral("row movement"),
                           rowMovement ? QStringLiteral("  ENABLE ROW MOVEMENT") : QStringLiteral("  DISABLE ROW MOVEMENT"),
                           true, false);
    if (v80) {
        m_o.AddMigrateNode(nullptr, QStringLiteral("CACHE"), text("CACHE"), QStringLiteral("cache"),
                           cache ? QStringLiteral("  CACHE") : QStringLiteral("  NOCACHE"), true, false);
        m_o.AddMigrateNode(nullptr, QStringLiteral("DEGREE"), text("DEGREE"), QStringLiteral("degree"),
                           degree.isEmpty() ? QStringLiteral("  NOPARALLEL") : parallel, true, false);
    }
    return false;
}

QString MViewLogReader::filterColumns()
{
    if (m_tv < QLatin1String("8.0"))
        return {};
    const QString owner = m_o.SourceObjectOwner();
    const QString p = m_o.SysViewPrefix();
    DDLWaitCursor cursor(m_o.ChangeCursor());
    QStringList keyColumns;
    {
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT ACC.COLUMN_NAME");
        if (!logon())
            q->SQL() << QStringLiteral("FROM SYS.") + p + QStringLiteral("_CONS_COLUMNS ACC")
                     << QStringLiteral("WHERE ACC.OWNER = :OWNER AND");
        else
            q->SQL() << QStringLiteral("FROM SYS.USER_CONS_COLUMNS ACC") << QStringLiteral("WHERE ");
        q->SQL() << QStringLiteral("ACC.TABLE_NAME = :MASTER_TABLE AND") << QStringLiteral("ACC.CONSTRAINT_NAME = (")
                 << QStringLiteral("SELECT AC.CONSTRAINT_NAME");
        if (!logon())
            q->SQL() << QStringLiteral("FROM SYS.") + p + QStringLiteral("_CONSTRAINTS AC")
                     << QStringLiteral("WHERE AC.OWNER = :OWNER AND");
        else
            q->SQL() << QStringLiteral("FROM SYS.USER_CONSTRAINTS AC") << QStringLiteral("WHERE ");
        q->SQL() << QStringLiteral("AC.TABLE_NAME = :MASTER_TABLE AND") << QStringLiteral("AC.CONSTRAINT_TYPE = 'P' )");
        if (!logon())
            bindMViewString(*q, QStringLiteral("OWNER"), owner);
        bindMViewString(*q, QStringLiteral("MASTER_TABLE"), m_o.ObjectName());
        q->Execute();
        for (; !q->Eof(); q->Next())
            keyColumns << q->FieldAsString(QStringLiteral("COLUMN_NAME"));
    }
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT ALF.COLUMN_NAME")
             << QStringLiteral("FROM SYS.") + p +
                    (m_tv < QLatin1String("9.0") ? QStringLiteral("_SNAPSHOT") : QStringLiteral("_MVIEW")) +
                    QStringLiteral("_LOG_FILTER_COLS ALF")
             << QStringLiteral("WHERE ALF.OWNER = :OWNER AND") << QStringLiteral("ALF.NAME = :MASTER_TABLE");
    bindMViewString(*q, QStringLiteral("OWNER"), owner);
    bindMViewString(*q, QStringLiteral("MASTER_TABLE"), m_o.ObjectName());
    // The key columns go in as binds, whatever characters their names hold.
    if (!keyColumns.isEmpty()) {
        QStringList binds;
        for (int i = 0; i < keyColumns.size(); ++i) {
            const QString name = QStringLiteral("KEY_COLUMN%1").arg(i + 1);
            binds << QLatin1Char(':') + name;
            bindMViewString(*q, name, keyColumns.at(i));
        }
        q->SQL() << QStringLiteral("AND ALF.COLUMN_NAME NOT IN ( ") + binds.join(QStringLiteral(", ")) +
                        QStringLiteral(" )");
    }
    q->Execute();
    QStringList columns;
    for (; !q->Eof(); q->Next())
        columns << QuoteOracleName(q->FieldAsString(QStringLiteral("COLUMN_NAME")));
    return columns.join(QStringLiteral(", "));
}

} // namespace

void ReadMaterializedViewLogs(TObjectDDL& object, const ReaderArgs& args)
{
    if (!args.lines || !object.LocalExtractDDLPreferencesRec().ExtractDDLCreate)
        return;
    MViewLogReader(object, args).read();
}

} // namespace tw::ddlreaders
