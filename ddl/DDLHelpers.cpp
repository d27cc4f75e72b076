#include "ddl/DDLHelpers.h"

#include "app/QkIniFile.h"
#include "common/AppErrors.h"
#include "common/ObjectTypes.h"
#include "common/TextFields.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"
#include "platform/rtl/FormatFloat.h"

namespace tw {

QString TStrUtils::Spaces(int count)
{
    return count <= 0 ? QString() : QString(count, QLatin1Char(' '));
}

QString TStrUtils::FormatInteger(qint64 value)
{
    return rtl::FormatFloat(QStringLiteral("#,0"), double(value));
}

QString TStrUtils::GetShortNumber(qint64 value)
{
    if (value >= 1000000)
        return rtl::FormatFloat(QStringLiteral("#,0.#"), double(value) / 1000000.0) + QLatin1Char('m');
    if (value >= 1000)
        return rtl::FormatFloat(QStringLiteral("#,0.#"), double(value) / 1000.0) + QLatin1Char('k');
    return QString::number(value);
}

QString TStrUtils::AdjustSingleQoutesForWhere(const QString& name)
{
    QString r = name;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

void AppendToLastListLine(QStringList& lines, const QString& text)
{
    if (!lines.isEmpty() && !text.isEmpty())
        lines.last() += text;
}

void AppendToLastListLineIfAny(QStringList* lines, const QString& text)
{
    if (lines && !lines->isEmpty())
        lines->last() += text;
}

void AddListLine(QStringList* lines, const QString& text)
{
    if (lines)
        lines->append(text);
}

QStringList SplitTextLines(const QString& text)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    QString cur;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out << cur;
            cur.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            cur += c;
        }
    }
    // As a string list's text: a final line break ends the last line.
    const QChar last = text.back();
    if (last != u'\r' && last != u'\n')
        out << cur;
    return out;
}

void AddListText(QStringList* lines, const QString& text)
{
    if (lines)
        lines->append(SplitTextLines(text));
}

void AddTextLines(QStringList* lines, const QString& text)
{
    AddListText(lines, text);
}

QString StripControlChars(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() > 32)
            r += c;
    return r;
}

QString FormatStorageSize(qint64 bytes, const QString& targetOracleVersion)
{
    constexpr qint64 G = 1073741824;
    constexpr qint64 M = 1048576;
    if (targetOracleVersion >= QLatin1String("A.0") && bytes % G == 0)
        return QString::number(bytes / G) + QLatin1Char('G');
    if (bytes % M == 0)
        return QString::number(bytes / M) + QLatin1Char('M');
    if (bytes % 1024 != 0)
        return QString::number(bytes);
    return QString::number(bytes / 1024) + QLatin1Char('K');
}

bool TryReadBool(const TQkIniFile& ini, const QString& section, const QString& key, bool& value)
{
    try {
        value = ini.ReadBool(section, key, value);
        return true;
    } catch (...) {
        return false;
    }
}

bool TryReadInteger(const TQkIniFile& ini, const QString& section, const QString& key, int& value)
{
    try {
        value = ini.ReadInteger(section, key, value);
        return true;
    } catch (...) {
        return false;
    }
}

bool TryReadInteger(const TQkIniFile& ini, const QString& section, const QString& key, int& value, int min,
                    int max)
{
    int copy = value;
    if (!TryReadInteger(ini, section, key, copy) || copy < min || copy > max)
        return false;
    value = copy;
    return true;
}

bool TryReadString(const TQkIniFile& ini, const QString& section, const QString& key, QString& value)
{
    try {
        value = ini.ReadString(section, key, value);
        return true;
    } catch (...) {
        return false;
    }
}

bool TryReadString(const TQkIniFile& ini, const QString& section, const QString& key, QString& value,
                   const QStringList& allowed)
{
    QString copy = value;
    if (!TryReadString(ini, section, key, copy))
        return false;
    for (const QString& a : allowed)
        if (a.compare(copy, Qt::CaseInsensitive) == 0) {
            value = copy;
            return true;
        }
    return false;
}

bool TryGetFieldIndex(const OracleQuery& q, const QString& fieldName, int& index)
{
    index = q.FieldIndex(fieldName);
    return index >= 0;
}

QString FieldAsStringDef(const OracleQuery& q, const QString& fieldName, const QString& def)
{
    return q.HasField(fieldName) ? q.FieldAsString(fieldName) : def;
}

DDLEnvironment& ddlEnvironment()
{
    static DDLEnvironment env;
    return env;
}

QString DDLUserSetting(const QString& name)
{
    const auto& f = ddlEnvironment().userSetting;
    return f ? f(name) : QString();
}

QDateTime DDLNow()
{
    const auto& f = ddlEnvironment().now;
    return f ? f() : QDateTime::currentDateTime();
}

QString DDLProductNameWithVersion()
{
    const auto& f = ddlEnvironment().productNameWithVersion;
    return f ? f() : QStringLiteral("Tarnwell");
}

DDLWaitCursor::DDLWaitCursor(bool show) : m_show(show && ddlEnvironment().waitCursor)
{
    if (m_show)
        ddlEnvironment().waitCursor(true);
}

DDLWaitCursor::~DDLWaitCursor()
{
    if (m_show && ddlEnvironment().waitCursor)
        ddlEnvironment().waitCursor(false);
}

QString ReadLibraryAgentName(OracleSession* session, bool hasDBARole, const QString& oracleVersion,
                             const QString& sysViewPrefix, const QString& owner, const QString& name)
{
    if (!session || oracleVersion < QLatin1String("9.0"))
        return {};
    const bool own = owner == session->LogonUserSchemaName();
    if (!own && !hasDBARole)
        return {};
    const int id = ReadObjectID(oracleVersion, sysViewPrefix, owner, name, session,
                                ttLibrary);
    if (id == -1)
        RaiseAppError(23);
    auto q = session->NewQuery();
    DDLWaitCursor cursor(true);
    q->SQL() << (own ? QStringLiteral("SELECT SOURCE FROM SYS.EXU8SPSU") : QStringLiteral("SELECT SOURCE FROM SYS.EXU8SPS"));
    q->SQL() << QStringLiteral("WHERE OBJ# = :OBJECT_ID");
    q->DeclareVariable(QStringLiteral("OBJECT_ID"), OracleVarType::Integer);
    q->SetVariable(QStringLiteral("OBJECT_ID"), id);
    q->Execute();
    QString text;
    for (; !q->Eof(); q->Next())
        text += q->FieldAsString(QStringLiteral("SOURCE"));
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    const int p = PosWholeWord(QStringLiteral("AGENT"), text);
    if (p <= 0)
        return {};
    QString rest = text.mid(p - 1 + 5).trimmed();
    if (rest.startsWith(QLatin1Char('\''))) {
        const qsizetype e = rest.indexOf(QLatin1Char('\''), 1);
        rest = (e < 0 ? rest.mid(1) : rest.mid(1, e - 1)).trimmed();
    }
    return rest;
}

} // namespace tw
