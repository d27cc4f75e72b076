#include "ddl/clauses/Compression.h"

#include "ddl/ObjectDDL.h"
#include "ddl/clauses/CustomClause.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

bool rowOrColumnStore(const QString& compressFor, const QString& rowPrefix, const QString& columnPrefix,
                      QString& result)
{
    if (compressFor == u"BASIC" || compressFor == u"ADVANCED") {
        result = rowPrefix + compressFor;
        return true;
    }
    if (compressFor.startsWith(QLatin1String("QUERY")) || compressFor.startsWith(QLatin1String("ARCHIVE"))) {
        result = columnPrefix + compressFor;
        return true;
    }
    return false;
}

} // namespace

QString TTableCompressionOracleClause::GetClause(const QString& v, const QString& compression,
                                                 const QString& compressFor)
{
    if (compression == u"DISABLED")
        return QStringLiteral("NOCOMPRESS");
    if (compression != u"ENABLED")
        return {};
    QString r;
    if (v >= QLatin1String("C.1") && rowOrColumnStore(compressFor, QStringLiteral("ROW STORE COMPRESS "),
                                                       QStringLiteral("COLUMN STORE COMPRESS FOR "), r))
        return r;
    if (v >= QLatin1String("B.2")) {
        if (compressFor == u"BASIC")
            return QStringLiteral("COMPRESS BASIC");
        if (compressFor.startsWith(QLatin1String("OLTP")) || compressFor.startsWith(QLatin1String("QUERY")) ||
            compressFor.startsWith(QLatin1String("ARCHIVE")))
            return QStringLiteral("COMPRESS FOR ") + compressFor;
    }
    if (v >= QLatin1String("B.1")) {
        if (compressFor == u"DIRECT LOAD ONLY")
            return QStringLiteral("COMPRESS FOR DIRECT_LOAD OPERATIONS");
        if (compressFor == u"FOR ALL OPERATIONS")
            return QStringLiteral("COMPRESS FOR ALL OPERATIONS");
    }
    return QStringLiteral("COMPRESS");
}

QString TTableCompressionOracleClause::GetClause(const TObjectDDL& objectDDL, const QString& compression,
                                                 const QString& compressFor)
{
    return GetClause(objectDDL.TargetOracleVersion(), compression, compressFor);
}

void TTableCompressionOracleClause::AddSpecs(const OracleSession* session, QStringList& items)
{
    if (!session) {
        items << QStringLiteral("NOCOMPRESS") << QStringLiteral("COMPRESS");
        return;
    }
    AddSpecs(session->ServerVersionChar(), session->HasAccessToExadata(), items);
}

void TTableCompressionOracleClause::AddSpecs(const QString& v, bool exadata, QStringList& items)
{
    items << QStringLiteral("NOCOMPRESS") << QStringLiteral("COMPRESS");
    TCustomOracleClause::TSpecBuilder b;
    if (v >= QLatin1String("C.1")) {
        b.Add(0, {QStringLiteral("ROW STORE COMPRESS")}, true);
        b.Add(1, {QStringLiteral("BASIC"), QStringLiteral("ADVANCED")}, false);
        b.Build(items);
        if (exadata) {
            b.Add(0, {QStringLiteral("COLUMN STORE COMPRESS")}, true);
            b.Add(1, {QStringLiteral("FOR QUERY"), QStringLiteral("FOR ARCHIVE")}, false);
            b.Add(2, {QStringLiteral("LOW"), QStringLiteral("HIGH")}, false);
            b.Add(1, {QStringLiteral("NO ROW LEVEL LOCKING"), QStringLiteral("ROW LEVEL LOCKING")}, false);
            b.Build(items);
        }
    } else if (v >= QLatin1String("B.2")) {
        items << QStringLiteral("COMPRESS BASIC") << QStringLiteral("COMPRESS FOR OLTP");
        if (exadata) {
            b.Add(0, {QStringLiteral("COMPRESS")}, true);
            b.Add(1, {QStringLiteral("FOR QUERY"), QStringLiteral("FOR ARCHIVE")}, true);
            b.Add(2, {QStringLiteral("LOW"), QStringLiteral("HIGH")}, false);
            b.Build(items);
        }
    } else if (v >= QLatin1String("B.1")) {
        items << QStringLiteral("COMPRESS FOR ALL OPERATIONS") << QStringLiteral("COMPRESS FOR DIRECT_LOAD OPERATIONS");
    }
}

QString TTablespaceCompressionOracleClause::GetClause(const QString& v, const QString& compression,
                                                      const QString& compressFor, const QString& indCompression,
                                                      const QString& indCompressFor)
{
    if (v < QLatin1String("C.2"))
        return TTableCompressionOracleClause::GetClause(v, compression, compressFor);
    QString r;
    if (compression == u"DISABLED")
        r = QStringLiteral("NOCOMPRESS");
    else if (compression == u"ENABLED") {
        if (indCompression == u"DISABLED")
            rowOrColumnStore(compressFor, QStringLiteral("ROW STORE COMPRESS "),
                             QStringLiteral("COLUMN STORE COMPRESS FOR "), r);
        else
            rowOrColumnStore(compressFor, QStringLiteral("TABLE COMPRESS "), QStringLiteral("TABLE COMPRESS FOR "),
                             r);
    }
    if (r.isEmpty())
        r = QStringLiteral("COMPRESS");
    if (indCompression == u"ENABLED" && indCompressFor.startsWith(QLatin1String("ADVANCED")))
        r += QStringLiteral(" INDEX COMPRESS ") + indCompressFor;
    return r;
}

QString TTablespaceCompressionOracleClause::GetClause(const TObjectDDL& objectDDL, const QString& compression,
                                                      const QString& compressFor, const QString& indCompression,
                                                      const QString& indCompressFor)
{
    return GetClause(objectDDL.TargetOracleVersion(), compression, compressFor, indCompression, indCompressFor);
}

} // namespace tw
