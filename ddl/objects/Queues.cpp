// Advanced Queuing queues: the queue table first, the create call, the start
// call and the subscribers of a non-persistent queue.
#include "common/OracleNames.h"
#include "ddl/objects/SchedulerParts.h"
#include "ddl/objects/TableParts.h"

namespace tw::ddlreaders {

namespace {

class QueueReader {
public:
    QueueReader(TObjectDDL& o, const ReaderArgs& args)
        : m_o(o), m_args(args), m_lines(args.lines), m_tv(o.TargetOracleVersion()),
          m_owner(o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName ? QuoteOracleName(o.ObjectOwner()) + QLatin1Char('.')
                                                                         : QString()),
          m_queue(doubled(m_owner + QuoteOracleName(o.ObjectName())))
    {
    }

    void read();

private:
    void queueTable(const QString& table);
    // The subscriber block (its lines each ended by CR LF) and the compare value.
    QString subscribers(const QString& table, QString& compare);
    void node(const QString& field, const QString& value, const QString& description)
    {
        m_o.AddMigrateNode(nullptr, field, value, description, QString(), false, false);
    }

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList* m_lines;
    const QString m_tv;
    const QString m_owner; // the owner and a dot, or empty
    const QString m_queue; // the qualified queue as literal content
};

void QueueReader::read()
{
    const bool own = m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT QUEUE_TABLE, QID, QUEUE_TYPE, MAX_RETRIES, RETRY_DELAY, ENQUEUE_ENABLED, ")
             << QStringLiteral("DEQUEUE_ENABLED, RETENTION, USER_COMMENT");
    if (!own) {
        const QString prefix = m_tv >= QLatin1String("8.1") ? m_o.SysViewPrefix() : QStringLiteral("DBA");
        q->SQL() << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_QUEUES") + m_o.SourceDBLinkTableSuffix() +
                        QStringLiteral(" Q")
                 << QStringLiteral("WHERE Q.OWNER = :OWNER AND") << QStringLiteral("Q.NAME = :OBJECT_NAME");
        bindText(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_QUEUES Q") << QStringLiteral("WHERE Q.NAME = :OBJECT_NAME");
    }
    bindText(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto column = [&q](const char* name) { return q->FieldAsString(QLatin1String(name)); };
    const QString table = column("QUEUE_TABLE");
    const QString type = column("QUEUE_TYPE");
    const QString maxRetries = column("MAX_RETRIES");
    const QString retryDelay = column("RETRY_DELAY");
    const QString enqueue = column("ENQUEUE_ENABLED");
    const QString dequeue = column("DEQUEUE_ENABLED");
    const QString retention = column("RETENTION").trimmed();
    const QString comment = column("USER_COMMENT");
    q.reset();
    const bool nonPersistent = type == u"NON_PERSISTENT_QUEUE";

    if (!nonPersistent && m_o.LocalExtractDDLPreferencesRec().ExtractDDLIncludeParentObjects)
        queueTable(table);

    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), QString(), QString(), m_lines,
                  TDDLAction::daCreateObject);
    m_lines->append(QStringLiteral("BEGIN"));
    QString block, compare;
    if (nonPersistent) {
        block = subscribers(table, compare);
        const QString multiple = block.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        m_lines->append(QStringLiteral("  SYS.DBMS_AQADM.CREATE_NP_QUEUE ("));
        m_lines->append(QStringLiteral("    queue_name         => '") + m_queue + QStringLiteral("',"));
        m_lines->append(QStringLiteral("    multiple_consumers => ") + multiple + QLatin1Char(','));
        m_lines->append(QStringLiteral("    comment            => '") + doubled(comment) + QStringLiteral("');"));
        node(QStringLiteral("MULTIPLE_CONSUMERS"), multiple, QStringLiteral("multiple consumers"));
    } else {
        const QString qualifiedTable = m_owner + QuoteOracleName(table);
        const QString retentionTime = retention == u"FOREVER" ? QStringLiteral("SYS.DBMS_AQADM.INFINITE") : retention;
        m_lines->append(QStringLiteral("  SYS.DBMS_AQADM.CREATE_QUEUE ("));
        m_lines->append(QStringLiteral("    queue_name          => '") + m_queue + QStringLiteral("',"));
        m_lines->append(QStringLiteral("    queue_table         => '") + doubled(qualifiedTable) + QStringLiteral("',"));
        m_lines->append(QStringLiteral("    queue_type          => SYS.DBMS_AQADM.") + type + QLatin1Char(','));
        m_lines->append(QStringLiteral("    max_retries         => ") + maxRetries + QLatin1Char(','));
        m_lines->append(QStringLiteral("    retry_delay         => ") + retryDelay + QLatin1Char(','));
        m_lines->append(QStringLiteral("    retention_time      => ") + retentionTime + QLatin1Char(','));
        m_lines->append(QStringLiteral("    dependency_tracking => FALSE,"));
        m_lines->append(QStringLiteral("    comment             => '") + doubled(comment) + QStringLiteral("',"));
        m_lines->append(QStringLiteral("    auto_commit         => TRUE);"));
        node(QStringLiteral("QUEUE_TABLE"), qualifiedTable, QStringLiteral("q table"));
        node(QStringLiteral("QUEUE_TYPE"), type, QStringLiteral("q type"));
        node(QStringLiteral("MAX_RETRIES"), maxRetries, QStringLiteral("max retries"));
        node(QStringLiteral("RETRY_DELAY"), retryDelay, QStringLiteral("retry delay"));
        node(QStringLiteral("RETENTION_TIME"), retentionTime, QStringLiteral("retention time"));
    }
    node(QStringLiteral("COMMENT"), comment, QStringLiteral("comment"));

    const bool enqueueOn = enqueue.trimmed() == u"YES";
    const bool dequeueOn = dequeue.trimmed() == u"YES";
    if (type != u"EXCEPTION_QUEUE" && (enqueueOn || dequeueOn)) {
        m_lines->append(QStringLiteral("  SYS.DBMS_AQADM.START_QUEUE("));
        m_lines->append(QStringLiteral("    queue_name => '") + m_queue + QStringLiteral("',"));
        m_lines->append(QStringLiteral("    enqueue    => ") + (enqueueOn ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) +
                        QLatin1Char(','));
        m_lines->append(QStringLiteral("    dequeue    => ") + (dequeueOn ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) +
                        QStringLiteral(");"));
        node(QStringLiteral("ENQUEUE_ENABLED"), enqueue, QStringLiteral("enqueue enabled"));
        node(QStringLiteral("DEQUEUE_ENABLED"), dequeue, QStringLiteral("dequeue enabled"));
    }
    if (nonPersistent && !block.isEmpty()) {
        m_lines->append(block);
        node(QStringLiteral("SUBSCRIBERS"), compare, QStringLiteral("subscribers"));
    }
    m_lines->append(QStringLiteral("END;"));
    if (m_args.appendSlash)
        TObjectDDL::AppendSlash(m_lines, false);
}

// The queue table of the queue's own schema, with its grants and synonyms.
void QueueReader::queueTable(const QString& table)
{
    TObjectDDL::ObjectSwitch sw(m_o, m_o.SourceObjectOwner(), table, ttTable);
    ReadTables(m_o, *m_lines, m_args.appendSlash, m_args.migrate, false);
    m_o.AddGrants(ttTable, m_o.SourceObjectOwner(), table, *m_lines, m_args.migrate);
    m_o.AddSynonyms(ttTable, m_o.SourceObjectOwner(), table, *m_lines, nullptr);
}

QString QueueReader::subscribers(const QString& table, QString& compare)
{
    compare.clear();
    const QString subscriberTable = QStringLiteral("AQ$_") + table + QStringLiteral("_S");
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT 1");
    if (m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM SYS.USER_OBJECTS") << QStringLiteral("WHERE");
    } else {
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("OBJECTS"))
                 << QStringLiteral("WHERE OWNER = :OBJECT_OWNER AND");
        bindText(*q, QStringLiteral("OBJECT_OWNER"), m_o.SourceObjectOwner());
    }
    q->SQL() << QStringLiteral("OBJECT_TYPE = 'TABLE' AND ") << QStringLiteral("OBJECT_NAME = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), subscriberTable);
    q->Execute();
    if (q->Eof())
        return {};

    q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ")
             << QStringLiteral("FROM ") + QuoteOracleName(m_o.SourceObjectOwner()) + QLatin1Char('.') +
                    QuoteOracleName(subscriberTable) + m_o.SourceDBLinkTableSuffix()
             << QStringLiteral("WHERE QUEUE_NAME = :QUEUE_NAME AND") << QStringLiteral("NAME IS NOT NULL");
    bindText(*q, QStringLiteral("QUEUE_NAME"), m_o.ObjectName());
    q->Execute();
    QStringList declarations, calls;
    int i = 0;
    for (; !q->Eof(); q->Next()) {
        const QString s = QStringLiteral("SUBSCRIBER_") + QString::number(++i);
        const QString agent = s + QStringLiteral(" := SYS.AQ$_AGENT('") + doubled(q->FieldAsString(QStringLiteral("NAME"))) +
                              QStringLiteral("', '") + doubled(q->FieldAsString(QStringLiteral("ADDRESS")).trimmed()) +
                              QStringLiteral("', 0)");
        QString registration = QStringLiteral(", SUBSCRIBER => ") + s;
        if (m_tv >= QLatin1String("9.1"))
            registration += QStringLiteral(", RULE => '") + doubled(q->FieldAsString(QStringLiteral("RULE_NAME")).trimmed()) +
                            QStringLiteral("', TRANSFORMATION => '") +
                            doubled(q->FieldAsString(QStringLiteral("TRANS_NAME")).trimmed()) + QStringLiteral("');");
        else if (m_tv >= QLatin1String("8.1"))
            registration += QStringLiteral(", RULE => '") + doubled(q->FieldAsString(QStringLiteral("RULE_NAME")).trimmed()) +
                            QStringLiteral("');");
        else
            registration += QStringLiteral(");");
        declarations << QStringLiteral("    ") + s + QStringLiteral(" SYS.AQ$_AGENT;");
        calls << QStringLiteral("    ") + agent + QLatin1Char(';');
        calls << QStringLiteral("    SYS.DBMS_AQADM.ADD_SUBSCRIBER(QUEUE_NAME => '") + m_queue + QLatin1Char('\'') +
                     registration;
        if (!compare.isEmpty())
            compare += QStringLiteral(", ");
        compare += agent + registration;
    }
    if (i == 0)
        return {};
    for (int k = i; k >= 1; --k)
        compare += QStringLiteral(", SUBSCRIBER_") + QString::number(k) + QStringLiteral(" SYS.AQ$_AGENT;");
    const QStringList block = QStringList{QString(), QStringLiteral("  DECLARE")} + declarations +
                              QStringList{QStringLiteral("  BEGIN")} + calls + QStringList{QStringLiteral("  END;")};
    QString text;
    for (const QString& line : block)
        text += line + QStringLiteral("\r\n");
    return text;
}

void queue(TObjectDDL& o, const ReaderArgs& args)
{
    QueueReader(o, args).read();
}

} // namespace

void ReadQueues(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &queue);
}

} // namespace tw::ddlreaders
