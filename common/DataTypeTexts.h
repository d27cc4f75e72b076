#pragma once
// Oracle data types as they stand in column definitions and code insight.
#include <QString>

namespace tw {

// A data type written as in a column definition: NUMBER(10,2),
// VARCHAR2(30 CHAR), TIMESTAMP(6) WITH TIME ZONE. The name is matched
// exactly; "VARCHAR2 (char)" and the like carry the length semantics.
QString FormatOracleDataType(const QString& dataType, const QString& length, const QString& precision,
                             const QString& scale);
// The type class the code explorer picks parameter kinds and icons by
// ("NUMBER", "PLS_BOOLEAN", "USER_TYPE" ...).
QString NormalizeTypeName(const QString& typeName);
// Name of an external data-type code of a query field; empty when unknown.
// Note "TIMEZONE" in one word here, unlike the column texts.
QString OracleTypeCodeName(int code, bool lobAsOneClass);

} // namespace tw
