#include "project/database/DBText.h"

#include "platform/rtl/Format.h"

#include <QDateTime>
#include <QSet>
#include <cmath>

namespace tw {

QString EscapeSQLQuotes(const QString& text)
{
    if (!text.contains(QLatin1Char('\'')))
        return text;
    QString r = text;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return r;
}

QString QuoteSQLText(const QString& text)
{
    return QLatin1Char('\'') + EscapeSQLQuotes(text) + QLatin1Char('\'');
}

QString FloatToSQLText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("NULL");
    // The fixed settings already use "."; formatting with the user's settings
    // and replacing their separator would give the same text.
    return rtl::FloatToStr(value, rtl::invariantFormatSettings());
}

double NowAsOleDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(now.date());
    const double ms = now.time().msecsSinceStartOfDay();
    return double(days) + ms / 86400000.0;
}

namespace dbdetail {

int SplitCallCountSuffix(QString& text)
{
    if (!text.endsWith(QLatin1Char(')')))
        return 0;
    const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
    if (open < 0)
        return 0;
    bool ok = false;
    const int n = text.mid(open + 2, text.size() - open - 3).toInt(&ok);
    if (!ok || n <= 0)
        return 0;
    text = text.left(open).trimmed();
    return n;
}

QString FormatCallCountSuffix(int n)
{
    return n >= 2 ? QStringLiteral(" (%1)").arg(n) : QString();
}

bool IsStandardBuiltinName(const QString& name)
{
    static const QSet<QString> names = [] {
        static const char* const list[] = {
            // functions
            "SYS$DSINTERVALSUBTRACT", "SYS$EXTRACT_FROM", "RETURNS", "SYS$EXTRACT_STRING_FROM",
            "SYS$STANDARD_CHR", "SYS$STANDARD_TRANSLATE", "SYS$STANDARD_TRIM", "SYS$YMINTERVALSUBTRACT",
            "ABS", "ACOS", "ADD_MONTHS", "ASCII", "ASCIISTR", "ASIN", "ATAN", "ATAN2", "BFILENAME",
            "BITAND", "CEIL", "CHARTOROWID", "CHR", "COALESCE", "COMMIT", "COMMIT_CM", "COMPOSE",
            "CONCAT", "CONVERT", "COS", "COSH", "CUBE", "CURRENT_DATE", "CURRENT_TIME",
            "CURRENT_TIMESTAMP", "DBTIMEZONE", "DECODE", "DECOMPOSE", "DEREF", "DUMP", "EMPTY_BLOB",
            "EMPTY_CLOB", "EXISTS", "EXP", "FLOOR", "FROM_TZ", "GETBND", "GLB", "GREATEST",
            "GREATEST_LB", "GROUPING", "HEXTORAW", "INITCAP", "INSTR", "INSTRB", "INSTRC", "INSTR2",
            "INSTR4", "ISNCHAR", "LAST_DAY", "LEAST", "LEAST_UB", "LENGTH", "LENGTHB", "LENGTHC",
            "LENGTH2", "LENGTH4", "LEVEL", "LN", "LOCALTIME", "LOCALTIMESTAMP", "LOG", "LOWER", "LPAD",
            "LTRIM", "LUB", "MONTHS_BETWEEN", "NCHARTOROWID", "NCHR", "NEW_TIME", "NEXT_DAY",
            "NHEXTORAW", "NLS_CHARSET_DECL_LEN", "NLS_CHARSET_ID", "NLS_CHARSET_NAME", "NLS_INITCAP",
            "NLS_LOWER", "NLSSORT", "NLS_UPPER", "NULLFN", "NULLIF", "NUMTODSINTERVAL",
            "NUMTOYMINTERVAL", "NVL", "POWER", "RAWTOHEX", "RAWTONHEX", "REF", "REPLACE",
            "ROLLBACK_NR", "ROLLBACK_SV", "ROLLUP", "ROUND", "ROWID", "ROWIDTOCHAR", "ROWIDTONCHAR",
            "ROWLABEL", "ROWNUM", "RPAD", "RTRIM", "SAVEPOINT", "SESSIONTIMEZONE", "SETBND",
            "SET_TRANSACTION_USE", "SIGN", "SIN", "SINH", "SOUNDEX", "SQLCODE", "SQLERRM", "SQRT",
            "SUBSTR", "SUBSTRB", "SUBSTRC", "SUBSTR2", "SUBSTR4", "SYS_AT_TIME_ZONE", "SYS_CONTEXT",
            "SYSDATE", "SYS_EXTRACT_UTC", "SYS_GUID", "SYS_LITERALTODATE", "SYS_LITERALTODSINTERVAL",
            "SYS_LITERALTOTIME", "SYS_LITERALTOTIMESTAMP", "SYS_LITERALTOTZTIME",
            "SYS_LITERALTOTZTIMESTAMP", "SYS_LITERALTOYMINTERVAL", "SYS$LOB_REPLICATION",
            "SYS_OVER__DD", "SYS_OVER__DI", "SYS_OVER__ID", "SYS_OVER_IID", "SYS_OVER_IIT",
            "SYS_OVER__IT", "SYS_OVER__TI", "SYS_OVER__TT", "SYSTIMESTAMP", "TAN", "TANH", "TO_ANYLOB",
            "TO_BLOB", "TO_CHAR", "TO_CLOB", "TO_DATE", "TO_DSINTERVAL", "TO_LABEL", "TO_MULTI_BYTE",
            "TO_NCHAR", "TO_NCLOB", "TO_NUMBER", "TO_RAW", "TO_SINGLE_BYTE", "TO_TIME", "TO_TIMESTAMP",
            "TO_TIMESTAMP_TZ", "TO_TIME_TZ", "TO_YMINTERVAL", "TRANSLATE", "TRIM", "TRUNC",
            "TZ_OFFSET", "UID", "UNISTR", "UPPER", "UROWID", "USER", "USERENV", "VALUE", "VSIZE", "XOR",
            // datatypes
            "DATE", "INTERVAL DAY TO SECOND", "INTERVAL YEAR TO MONTH", "TIME", "TIMESTAMP",
            "TIMESTAMP WITH TIME ZONE", "TIME WITH TIME ZONE", "TIMESTAMP WITH LOCAL TIME ZONE",
            "NUMBER", "VARCHAR2", "NVARCHAR2", "CHAR", "BINARY_INTEGER", "BLOB", "CLOB", "NCLOB",
            "BINARY FILE LOB", "ROWID", "STANDARD", "BOOLEAN", "MLSLABEL", "RAW", "RAW MLSLABEL",
            "REF CURSOR", "REF OF STANDARD"};
        QSet<QString> s;
        for (const char* n : list)
            s.insert(QString::fromLatin1(n));
        return s;
    }();
    return names.contains(UpperCodeUnits(name));
}

namespace {

QStringList splitEntries(const QString& text)
{
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(','));
}

bool compareTypes(const QString& formal, const QString& call)
{
    if (formal == QLatin1String("AMBIGUOUS_TYPE") || call == QLatin1String("AMBIGUOUS_TYPE"))
        return true;
    return formal == call;
}

QString typePart(const QString& entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : entry.mid(colon + 1);
}

} // namespace

int ParamsCompatibilityWithCall(const QString& paramsDefinition, const QString& callParams)
{
    const QStringList formal = splitEntries(UpperCodeUnits(paramsDefinition));
    const QStringList call = splitEntries(UpperCodeUnits(callParams));
    int result = 2;
    for (int i = 0; i < call.size(); ++i) {
        const QString& entry = call.at(i);
        QString formalType;
        QString callType;
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            const QString name = entry.left(colon);
            for (const QString& f : formal) {
                const qsizetype fc = f.indexOf(QLatin1Char(':'));
                if ((fc < 0 ? f : f.left(fc)) == name) {
                    formalType = typePart(f);
                    break;
                }
            }
            if (formalType.isEmpty())
                return 0;
            callType = entry.mid(colon + 1);
        } else {
            formalType = i < formal.size() ? typePart(formal.at(i)) : QString();
            callType = entry;
        }
        if (!compareTypes(formalType, callType))
            result = 1;
    }
    return result;
}

} // namespace dbdetail
} // namespace tw
