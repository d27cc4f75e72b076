#include "common/DataTypeTexts.h"
#include "common/DDLText.h"

#include <QStringList>

namespace tw {

namespace {

QString P(const QString& text) { return FramingParentheses(text, ttUnknown); }

bool oneOf(const QString& s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (s == QLatin1String(n))
            return true;
    return false;
}

QString withSemantics(const char* base, const QString& length, const char* unit)
{
    const QString name = QLatin1String(base);
    return length.isEmpty() ? name : name + P(length + QLatin1Char(' ') + QLatin1String(unit));
}

} // namespace

QString FormatOracleDataType(const QString& type, const QString& length, const QString& precision,
                             const QString& scale)
{
    if (type == QLatin1String("NUMBER")) {
        if (precision.isEmpty())
            return type;
        return type + P(scale.isEmpty() ? precision : precision + QLatin1Char(',') + scale);
    }
    if (type == QLatin1String("FLOAT"))
        return type + P(precision);
    if (type == QLatin1String("VARCHAR2 (byte)"))
        return withSemantics("VARCHAR2", length, "BYTE");
    if (type == QLatin1String("VARCHAR2 (char)"))
        return withSemantics("VARCHAR2", length, "CHAR");
    if (type == QLatin1String("CHAR (byte)"))
        return withSemantics("CHAR", length, "BYTE");
    if (type == QLatin1String("CHAR (char)"))
        return withSemantics("CHAR", length, "CHAR");
    if (oneOf(type, {"VARCHAR2", "CHAR", "NVARCHAR2", "NCHAR", "RAW", "CHARACTER VARYING", "CHAR VARYING", "VARCHAR"}))
        return type + P(length);
    if (type == QLatin1String("TIMESTAMP"))
        return type + P(scale);
    if (type == QLatin1String("TIMESTAMP WITH TIME ZONE"))
        return QLatin1String("TIMESTAMP") + P(scale) + QLatin1String(" WITH TIME ZONE");
    if (type == QLatin1String("TIMESTAMP WITH LOCAL TIME ZONE"))
        return QLatin1String("TIMESTAMP") + P(scale) + QLatin1String(" WITH LOCAL TIME ZONE");
    if (type == QLatin1String("INTERVAL YEAR TO MONTH"))
        return QLatin1String("INTERVAL YEAR") + P(length) + QLatin1String(" TO MONTH");
    if (type == QLatin1String("INTERVAL DAY TO SECOND"))
        return QLatin1String("INTERVAL DAY") + P(length) + QLatin1String(" TO SECOND") + P(scale);
    // DATE, LONG, the LOBs, ROWID, object types and names that carry their precision.
    return type;
}

QString NormalizeTypeName(const QString& t)
{
    const qsizetype paren = t.indexOf(QLatin1Char('('));
    const QString head = paren < 0 ? QString() : t.left(paren);
    if (oneOf(t, {"CHAR", "NCHAR"}))
        return QStringLiteral("CHAR");
    if (oneOf(t, {"VARCHAR", "VARCHAR2", "NVARCHAR2"}))
        return QStringLiteral("VARCHAR2");
    if (oneOf(t, {"NUMBER", "INTEGER", "PLS_INTEGER", "BINARY_INTEGER", "FLOAT"}))
        return QStringLiteral("NUMBER");
    if (oneOf(t, {"TIMESTAMP", "TIMESTAMP WITH TIME ZONE", "TIMESTAMP WITH LOCAL TIME ZONE"}) ||
        head == QLatin1String("TIMESTAMP"))
        return QStringLiteral("TIMESTAMP");
    if (t == QLatin1String("INTERVAL YEAR TO MONTH") || head == QLatin1String("INTERVAL YEAR"))
        return QStringLiteral("INTERVAL_YTM");
    if (t == QLatin1String("INTERVAL DAY TO SECOND") || head == QLatin1String("INTERVAL DAY"))
        return QStringLiteral("INTERVAL_DTS");
    if (t == QLatin1String("DATE"))
        return t;
    if (t == QLatin1String("PL/SQL BOOLEAN"))
        return QStringLiteral("PLS_BOOLEAN");
    if (t == QLatin1String("PL/SQL RECORD"))
        return QStringLiteral("PLS_RECORD");
    if (t == QLatin1String("PL/SQL TABLE"))
        return QStringLiteral("PLS_TABLE");
    if (t == QLatin1String("VARRAY"))
        return t;
    if (oneOf(t, {"LONG", "RAW", "LONG RAW", "ROWID"}))
        return QStringLiteral("LONG");
    if (oneOf(t, {"CLOB", "NCLOB", "BLOB", "BFILE"}))
        return QStringLiteral("LOB");
    if (oneOf(t, {"REF CURSOR", "SYS_REFCURSOR"}))
        return QStringLiteral("REF CURSOR");
    if (oneOf(t, {"CALCULATED", "SPECIAL"}))
        return t;
    // TABLE and every object type name.
    return QStringLiteral("USER_TYPE");
}

QString OracleTypeCodeName(int code, bool lobAsOneClass)
{
    switch (code) {
    case 1:
    case 8:
        return QStringLiteral("LONG");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("NUMBER");
    case 5:
    case 10:
        return QStringLiteral("VARCHAR2");
    case 12:
        return QStringLiteral("DATE");
    case 23:
        return QStringLiteral("RAW");
    case 24:
        return QStringLiteral("LONG RAW");
    case 96:
    case 97:
        return QStringLiteral("CHAR");
    case 108:
        return QStringLiteral("OBJECT");
    case 110:
        return QStringLiteral("REFERENCE");
    case 112:
        return lobAsOneClass ? QStringLiteral("LOB") : QStringLiteral("CLOB");
    case 113:
        return lobAsOneClass ? QStringLiteral("LOB") : QStringLiteral("BLOB");
    case 114:
        return lobAsOneClass ? QStringLiteral("LOB") : QStringLiteral("BFILE");
    case 116:
        return QStringLiteral("REF CURSOR");
    case 187:
        return QStringLiteral("TIMESTAMP");
    case 188:
        return QStringLiteral("TIMESTAMP WITH TIMEZONE");
    case 189:
        return QStringLiteral("INTERVAL YEAR TO MONTH");
    case 190:
        return QStringLiteral("INTERVAL DAY TO SECOND");
    case 232:
        return QStringLiteral("TIMESTAMP WITH LOCAL TIMEZONE");
    case 252:
        return QStringLiteral("BOOLEAN");
    default:
        return {};
    }
}

} // namespace tw
