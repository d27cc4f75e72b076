#pragma once
// Compression clauses of tables and of tablespace defaults, and the
// clauses a server offers, by version.
#include <QString>
#include <QStringList>

namespace tw {

class TObjectDDL;
class OracleSession;

struct TTableCompressionOracleClause {
    static QString GetClause(const QString& oracleVersion, const QString& compression, const QString& compressFor);
    static QString GetClause(const TObjectDDL& objectDDL, const QString& compression, const QString& compressFor);
    static void AddSpecs(const OracleSession* session, QStringList& items);
    // The same for a version and Exadata access given directly.
    static void AddSpecs(const QString& oracleVersion, bool exadata, QStringList& items);
};

struct TTablespaceCompressionOracleClause {
    static QString GetClause(const QString& oracleVersion, const QString& compression, const QString& compressFor,
                             const QString& indCompression, const QString& indCompressFor);
    static QString GetClause(const TObjectDDL& objectDDL, const QString& compression, const QString& compressFor,
                             const QString& indCompression, const QString& indCompressFor);
};

} // namespace tw
