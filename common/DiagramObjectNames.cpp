#include "common/DiagramObjectNames.h"

#include "common/TextFields.h"
#include "platform/rtl/Exception.h"

namespace tw {

QString RemoveSchemaName2(const QString& name)
{
    const QString tag = QStringLiteral("SCHEMA:");
    const qsizetype start = name.startsWith(tag) ? tag.size() : 0;
    if (start < name.size() && name.at(start) == QLatin1Char('<')) {
        const qsizetype close = name.indexOf(QLatin1Char('>'), start);
        if (close < 0)
            throw rtl::Exception(
                QStringLiteral("RemoveSchemaName2('%1'): Invalid data. Owner name closing bracket is absent!").arg(name));
        const QString owner = name.mid(start + 1, close - start - 1);
        if (owner.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) != 0)
            return owner + name.mid(close + 1);
        return name.mid(close + 2);
    }
    return name.mid(start);
}

QString StripSchemaTag(const QString& name)
{
    if (UpperCodeUnits(name.left(17)) == QLatin1String("SCHEMA:<DEFAULT>."))
        return name.mid(17);
    if (UpperCodeUnits(name.left(7)) == QLatin1String("SCHEMA:"))
        return name.mid(7);
    return name;
}

QString StripPrefix(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

QString StripNoPackagePrefix(const QString& name)
{
    for (const char* p : {"NO_PACKAGE.", "NO_PACKAGE->"})
        if (name.startsWith(QLatin1String(p)))
            return name.mid(qsizetype(qstrlen(p)));
    return name;
}

QString DiagramObjectCaption(const QString& package, const QString& name, const QString& objectType)
{
    const QString type = UpperCodeUnits(objectType);
    const bool standalone = type == QLatin1String("TRIGGER") || type == QLatin1String("PROCEDURE") ||
                            type == QLatin1String("FUNCTION");
    if (!package.isEmpty() && package.left(15) != QLatin1String("ANONYMOUS BLOCK") && !standalone)
        return package + QLatin1Char('.') + name;
    return name;
}

QString TextAfterFirstDot(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.mid(dot + 1);
}

QString DeleteLastOccurrence(const QString& text, const QString& part, bool onlyAtEnd)
{
    if (part.isEmpty())
        return text;
    const qsizetype at = text.lastIndexOf(part);
    if (at < 0 || (onlyAtEnd && at + part.size() != text.size()))
        return text;
    QString r = text;
    r.remove(at, part.size());
    return r;
}

QString DiagramFontOption(const QString& option)
{
    return option;
}

} // namespace tw
