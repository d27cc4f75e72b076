#include "oracle/SessionProcs.h"
#include "common/DataTypeTexts.h"

namespace tw {

bool DBUserExists(const QString& userName, OracleSession& session)
{
    auto q = session.NewQuery();
    q->SQL() << QStringLiteral("SELECT 1") << QStringLiteral("FROM ALL_USERS")
             << QStringLiteral("WHERE USERNAME = :USERNAME");
    q->DeclareVariable(QStringLiteral("USERNAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("USERNAME"), userName);
    q->Execute();
    return !q->Eof();
}

QString ColumnTypeFromQuery(const OracleQuery& query, bool showCharSemantics)
{
    QString type = query.FieldAsString(QStringLiteral("DATA_TYPE"));
    QString length = query.FieldAsString(QStringLiteral("DATA_LENGTH"));
    // National character columns keep DATA_LENGTH. Non-character columns
    // (RAW among them) have no CHAR_USED and a CHAR_LENGTH of 0, so they keep it too.
    if (type != QLatin1String("NVARCHAR2") && type != QLatin1String("NCHAR") &&
        query.HasField(QStringLiteral("CHAR_USED")) && query.HasField(QStringLiteral("CHAR_LENGTH")) &&
        !query.FieldAsString(QStringLiteral("CHAR_USED")).isEmpty()) {
        length = query.FieldAsString(QStringLiteral("CHAR_LENGTH"));
        if (showCharSemantics) {
            const QString used = query.FieldAsString(QStringLiteral("CHAR_USED"));
            if (used == QLatin1String("B"))
                type += QLatin1String(" (byte)");
            else if (used == QLatin1String("C"))
                type += QLatin1String(" (char)");
        }
    }
    return FormatOracleDataType(type, length, query.FieldAsString(QStringLiteral("DATA_PRECISION")),
                                query.FieldAsString(QStringLiteral("DATA_SCALE")));
}

bool IsSpecialDDLObjectType(TObjectType kind, const OracleSession* session)
{
    if (!session)
        return false;
    return IsSpecialDDLObjectTypeForVersion(kind, session->ServerVersionChar());
}

} // namespace tw
