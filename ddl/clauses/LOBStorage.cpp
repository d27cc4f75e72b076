#include "ddl/clauses/LOBStorage.h"

#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/Storage.h"
#include "oracle/OracleSession.h"

namespace tw {

QString KeyName(TTableLOBStorageOracleKey key)
{
    switch (key) {
    case TTableLOBStorageOracleKey::TABLE_NAME:
        return QStringLiteral("TABLE_NAME");
    case TTableLOBStorageOracleKey::COLUMN_NAME:
        return QStringLiteral("COLUMN_NAME");
    default:
        return QStringLiteral("SEGMENT_NAME");
    }
}

namespace {

const char* const attrNames[] = {"TABLESPACE_NAME", "STORAGE_IN_ROW", "CHUNK", "PCTVERSION", "LOB_retention_clause",
                                 "FREEPOOLS", "LOB_deduplicate_clause", "LOB_compression_clause", "ENCRYPT_DECRYPT",
                                 "CACHE"};

} // namespace

bool TTableLOBStorageOracleClause::AddClauseTo(QStringList& lines, int indent, TClauseKind kind,
                                               TMigrateNodes* parentMigrateNodes)
{
    using A = TAttribute;
    m_lastSecureFileClause.clear();
    TObjectDDL& o = m_objectDDL;
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    if (!prefs.ExtractDDLTableStorage)
        return false;
    const QString tv = o.TargetOracleVersion();
    TAttributeSet excluded = m_excludeAttributes;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT COLUMN_NAME, SEGMENT_NAME")
             << (tv >= QLatin1String("B.1") ? QStringLiteral(", SECUREFILE") : QStringLiteral(", NULL SECUREFILE"));
    for (int i = 0; i <= int(A::CACHE); ++i) {
        const A a = A(i);
        if (excluded.contains(a))
            continue;
        switch (a) {
        case A::TABLESPACE_NAME:
            if (kind != TClauseKind::LOB_parameters && prefs.ExtractDDLTableTablespace && tv >= QLatin1String("B.1"))
                q->SQL() << QStringLiteral(", TABLESPACE_NAME");
            else
                excluded.insert(a);
            break;
        case A::STORAGE_IN_ROW:
            q->SQL() << QStringLiteral(", IN_ROW");
            break;
        case A::CHUNK:
            q->SQL() << QStringLiteral(", CHUNK");
            break;
        case A::PCTVERSION:
            q->SQL() << QStringLiteral(", PCTVERSION");
            break;
        case A::LOB_retention_clause:
            if (tv < QLatin1String("9.2"))
                excluded.insert(a);
            else if (tv < QLatin1String("C.1"))
                q->SQL() << QStringLiteral(", DECODE(PCTVERSION, NULL, RETENTION) RETENTION_TYPE, NULL RETENTION_VALUE");
            else
                q->SQL() << QStringLiteral(", DECODE(PCTVERSION, NULL, RETENTION_TYPE) RETENTION_TYPE, RETENTION_VALUE");
            break;
        case A::FREEPOOLS:
            if (tv < QLatin1String("9.2"))
                excluded.insert(a);
            else
                q->SQL() << QStringLiteral(", FREEPOOLS");
            break;
        case A::LOB_deduplicate_clause:
            if (tv < QLatin1String("B.1"))
                excluded.insert(a);
            else
                q->SQL() << QStringLiteral(", DEDUPLICATION");
            break;
        case A::LOB_compression_clause:
            if (tv < QLatin1String("B.1"))
                excluded.insert(a);
            else
                q->SQL() << QStringLiteral(", COMPRESSION");
            break;
        case A::ENCRYPT_DECRYPT:
            excluded.insert(a);
            break;
        case A::CACHE:
            q->SQL() << QStringLiteral(", CACHE, LOGGING");
            break;
        }
    }
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("LOBS"))
                 << QStringLiteral("WHERE OWNER = :OWNER");
        clause::BindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_LOBS") << QStringLiteral("WHERE 0=0");
    }
    q->SQL() << QStringLiteral("  AND (SUBSTR(LTRIM(COLUMN_NAME),1,6) <> 'SYS_NC' AND "
                               "SUBSTR(LTRIM(COLUMN_NAME),1,7) <> '\"SYS_NC')");
    m_whereKeyFields.AppendClause(*q);
    m_whereClauses.AppendClause(*q);
    {
        DDLWaitCursor cursor(o.ChangeCursor());
        q->Execute();
    }
    bool found = false;
    TStorageOracleClause storage(o);
    const QString ind = TStrUtils::Spaces(indent);
    const QString ind4 = TStrUtils::Spaces(indent + 4);
    for (; !q->Eof(); q->Next()) {
        found = true;
        auto f = [&q](const char* n) { return FieldAsStringDef(*q, QString::fromLatin1(n), QString()).trimmed(); };
        const QString column = q->FieldAsString(QStringLiteral("COLUMN_NAME"));
        const QString segmentRead = q->FieldAsString(QStringLiteral("SEGMENT_NAME"));
        const QString segment = segmentRead.startsWith(QLatin1String("SYS_LOB")) ? QString() : segmentRead;
        TMigrateNodes* group = o.AddMigrateNodes(parentMigrateNodes, QStringLiteral("LOB.") + column +
                                                                         QLatin1Char('.') + segment,
                                                 QString(), QString(), QString(), false, false);
        m_lastSecureFileClause = TStorageOracleClause::GetSecureFileClause(f("SECUREFILE"));
        const bool secureFile = m_lastSecureFileClause == u"SECUREFILE";
        switch (kind) {
        case TClauseKind::XMLType_storage_CLOB:
        case TClauseKind::XMLType_storage_BINARY_XML: {
            QString h = ind + QStringLiteral("XMLTYPE STORE AS");
            if (!m_lastSecureFileClause.isEmpty())
                h += QLatin1Char(' ') + m_lastSecureFileClause;
            h += kind == TClauseKind::XMLType_storage_BINARY_XML ? QStringLiteral(" BINARY XML") : QStringLiteral(" CLOB");
            if (!segment.isEmpty())
                h += QLatin1Char(' ') + QuoteOracleName(segment);
            lines << h;
            break;
        }
        case TClauseKind::LOB_storage_clause: {
            QString h = ind + QStringLiteral("LOB (") + QuoteOracleName(column) + QStringLiteral(") STORE AS");
            if (!segment.isEmpty())
                h += QLatin1Char(' ') + QuoteOracleName(segment);
            if (!m_lastSecureFileClause.isEmpty())
                h += QLatin1Char(' ') + m_lastSecureFileClause;
            lines << h;
            break;
        }
        default:
            break;
        }
        lines << TStrUtils::Spaces(indent + 2) + QStringLiteral("(");
        for (int i = 0; i <= int(A::CACHE); ++i) {
            const A a = A(i);
            if (excluded.contains(a))
                continue;
            QString text;
            switch (a) {
            case A::TABLESPACE_NAME:
                if (!f("TABLESPACE_NAME").isEmpty())
                    text = QStringLiteral("TABLESPACE ") + f("TABLESPACE_NAME");
                break;
            case A::STORAGE_IN_ROW:
                text = f("IN_ROW") == u"YES"  ? QStringLiteral("ENABLE STORAGE IN ROW")
                       : f("IN_ROW") == u"NO" ? QStringLiteral("DISABLE STORAGE IN ROW")
                                              : QString();
                break;
            case A::CHUNK:
                if (!f("CHUNK").isEmpty())
                    text = QStringLiteral("CHUNK ") + f("CHUNK");
                break;
            case A::PCTVERSION:
                if (!secureFile && !f("PCTVERSION").isEmpty())
                    text = QStringLiteral("PCTVERSION ") + f("PCTVERSION");
                break;
            case A::LOB_retention_clause: {
                const QString type = f("RETENTION_TYPE");
                if (type.isEmpty() || type == u"NO")
                    break;
                text = QStringLiteral("RETENTION");
                if (QStringLiteral("MAX MIN AUTO NONE").contains(type)) {
                    if (type == u"MIN") {
                        if (!f("RETENTION_VALUE").isEmpty())
                            text += QStringLiteral(" MIN ") + f("RETENTION_VALUE");
                    } else {
                        text += QLatin1Char(' ') + type;
                    }
                }
                break;
            }
            case A::FREEPOOLS:
                if (!f("FREEPOOLS").isEmpty())
                    text = QStringLiteral("FREEPOOLS ") + f("FREEPOOLS");
                break;
            case A::LOB_deduplicate_clause:
                if (secureFile)
                    text = f("DEDUPLICATION") == u"NO"    ? QStringLiteral("KEEP_DUPLICATES")
                           : f("DEDUPLICATION") == u"LOB" ? QStringLiteral("DEDUPLICATE")
                                                          : QString();
                break;
            case A::LOB_compression_clause: {
                if (!secureFile || tv < QLatin1String("B.1"))
                    break;
                const QString c = f("COMPRESSION").toUpper();
                if (c == u"NO")
                    text = QStringLiteral("NOCOMPRESS");
                else if (c == u"HIGH" || c == u"MEDIUM" || (c == u"LOW" && tv >= QLatin1String("B.2")))
                    text = QStringLiteral("COMPRESS ") + f("COMPRESSION");
                break;
            }
            case A::ENCRYPT_DECRYPT:
                break;
            case A::CACHE: {
                const QString c = f("CACHE");
                const QString logging = f("LOGGING") == u"YES"  ? QStringLiteral(" LOGGING")
                                        : f("LOGGING") == u"NO" ? QStringLiteral(" NOLOGGING")
                                                                : QString();
                if (c == u"YES")
                    text = QStringLiteral("CACHE");
                else if (c == u"NO")
                    text = QStringLiteral("NOCACHE") + logging;
                else if (c == u"CACHEREADS")
                    text = QStringLiteral("CACHE READS") + logging;
                break;
            }
            }
            if (text.isEmpty())
                continue;
            lines << ind4 + text;
            o.AddMigrateNodeRecreate(group, QString::fromLatin1(attrNames[i]), text, QString());
        }
        storage.Clear();
        storage.WhereKeyFields().Add(TOracleStorageKey::SEGMENT_NAME, segmentRead);
        storage.WhereKeyFields().Add(TOracleStorageKey::SEGMENT_TYPE, QStringLiteral("LOBSEGMENT"));
        storage.AppendSegmentClauseTo(lines, indent + 4, group);
        if (clause::TrimmedLeft(lines.last()) == u"(")
            lines.removeLast();
        else
            lines << TStrUtils::Spaces(indent + 2) + QStringLiteral(")");
    }
    return found;
}

} // namespace tw
