#include "oracle/OracleErrors.h"

namespace tw {

QString ExtractOracleErrorCode(const QString& message)
{
    const qsizetype dash = message.indexOf(QLatin1Char('-'));
    qsizetype end = message.indexOf(QLatin1Char(':'));
    if (end < 0)
        end = message.indexOf(QLatin1Char(' '));
    if (dash < 0 || end < 0 || dash >= end)
        return {};
    qsizetype start = end;
    while (start > 0) {
        const QChar c = message.at(start - 1);
        const bool latin = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (c != u'-' && !(c >= u'0' && c <= u'9') && !latin)
            break;
        --start;
    }
    const QString code = message.mid(start, end - start);
    return code.contains(QLatin1Char('-')) ? code : QString();
}

bool IsFatalOracleError(const QString& code)
{
    static const QStringList fatal{QStringLiteral("ORA-03113"), QStringLiteral("ORA-00028"),
                                   QStringLiteral("ORA-00603"), QStringLiteral("ORA-03114"),
                                   QStringLiteral("ORA-03135"), QStringLiteral("ORA-01012"),
                                   QStringLiteral("ORA-01000")};
    return fatal.contains(code);
}

TConnectAs ConnectAsFromText(const QString& text)
{
    const QString t = text.toUpper();
    if (t == QLatin1String("SYSDBA"))
        return TConnectAs::SysDBA;
    if (t == QLatin1String("SYSOPER"))
        return TConnectAs::SysOper;
    return TConnectAs::Normal;
}

QString ConnectAsText(TConnectAs mode)
{
    switch (mode) {
    case TConnectAs::SysDBA:
        return QStringLiteral("SYSDBA");
    case TConnectAs::SysOper:
        return QStringLiteral("SYSOPER");
    case TConnectAs::Normal:
        break;
    }
    return QStringLiteral("NORMAL");
}

} // namespace tw
