#include "project/model/SyncSettingsText.h"

#include "platform/rtl/Exception.h"

#include <QRegularExpression>

namespace tw {

namespace {

QString b(bool v)
{
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}

QString element(const char* tag, const QString& value)
{
    return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + value + QStringLiteral("</>");
}

bool parseBool(const QString& value)
{
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (ok)
        return n != 0;
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw rtl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(value));
}

} // namespace

QString InheritanceToText(TRefreshPrefInheritance v)
{
    switch (v) {
    case rpiInheritGlobal: return QStringLiteral("global");
    case rpiInheritParent: return QStringLiteral("parent");
    case rpiUseLocal: return QStringLiteral("local");
    default: return {};
    }
}

TRefreshPrefInheritance InheritanceFromText(const QString& text)
{
    if (text == QLatin1String("global"))
        return rpiInheritGlobal;
    if (text == QLatin1String("parent"))
        return rpiInheritParent;
    return rpiUseLocal;
}

QString SyncSettingsToTaggedText(const TCustomSyncSettings& s)
{
    return element("CreateObject", b(s.CreateObject)) + element("Recursively", b(s.Recursively)) +
           element("AddEmptyFolder", b(s.AddEmptyFolder)) + element("UpdateContent", b(s.UpdateContent)) +
           element("ObjectFilter", s.ObjectFilter) + element("WriteBackContent", b(s.WriteBackContent)) +
           element("WriteBackChildObject", b(s.WriteBackChildObject)) +
           element("CreateFolderIfNotExists", b(s.CreateFolderIfNotExists)) +
           element("Inheritance", InheritanceToText(s.Inheritance)) +
           element("ScriptDeleteFromProjectIfBroken", b(s.ScriptDeleteFromProjectIfBroken)) +
           element("EncodingIdent", QString::number(s.EncodingIdent)) + element("WriteBOM", b(s.WriteBOM)) +
           element("UnixFormat", b(s.UnixFormat));
}

void SyncSettingsFromTaggedText(TCustomSyncSettings& s, const QString& text)
{
    if (text.isEmpty())
        return;
    s.EncodingIdent = 0;
    s.WriteBOM = true;
    s.UnixFormat = false;
    s.ParsedVersion = 1;
    static const QRegularExpression re(QStringLiteral("<(.+)>(.*)</>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::InvertedGreedinessOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    auto finish = [&s] {
        if (s.ParsedVersion < 2) {
            s.CreateFolderIfNotExists = s.WriteBackContent;
            s.Inheritance = rpiUseLocal;
        }
        if (s.ParsedVersion < 3)
            s.ScriptDeleteFromProjectIfBroken = false;
    };
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(1).trimmed();
        const QString value = m.captured(2).trimmed();
        auto boolTag = [&](bool& field) { field = parseBool(value); };
        if (tag == QLatin1String("CreateObject"))
            boolTag(s.CreateObject);
        else if (tag == QLatin1String("Recursively"))
            boolTag(s.Recursively);
        else if (tag == QLatin1String("AddEmptyFolder"))
            boolTag(s.AddEmptyFolder);
        else if (tag == QLatin1String("UpdateContent"))
            boolTag(s.UpdateContent);
        else if (tag == QLatin1String("ObjectFilter"))
            s.ObjectFilter = value;
        else if (tag == QLatin1String("WriteBackContent"))
            boolTag(s.WriteBackContent);
        else if (tag == QLatin1String("WriteBackChildObject"))
            boolTag(s.WriteBackChildObject);
        else if (tag == QLatin1String("CreateFolderIfNotExists")) {
            boolTag(s.CreateFolderIfNotExists);
            s.ParsedVersion = std::max<quint8>(s.ParsedVersion, 2);
        } else if (tag == QLatin1String("Inheritance")) {
            s.Inheritance = InheritanceFromText(value);
            s.ParsedVersion = std::max<quint8>(s.ParsedVersion, 2);
        } else if (tag == QLatin1String("ScriptDeleteFromProjectIfBroken")) {
            boolTag(s.ScriptDeleteFromProjectIfBroken);
            s.ParsedVersion = std::max<quint8>(s.ParsedVersion, 3);
        } else if (tag == QLatin1String("EncodingIdent")) {
            bool ok = false;
            int n = value.toInt(&ok);
            if (!ok)
                n = -1;
            s.EncodingIdent = (n == 0 || n == 10 || n == 65001 || n == 1200 || n == 1201) ? n : 0;
        } else if (tag == QLatin1String("WriteBOM"))
            boolTag(s.WriteBOM);
        else if (tag == QLatin1String("UnixFormat"))
            boolTag(s.UnixFormat);
    }
    finish();
}

} // namespace tw
