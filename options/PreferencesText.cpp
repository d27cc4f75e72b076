#include "options/PreferencesText.h"

#include "app/GlobalsProject.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/StringList.h"

#include <QDir>

namespace tw {

QString VariablesToText(const TSQLPlusVariables& vars)
{
    QString s;
    for (const TSQLPlusVariable& v : vars)
        s += v.first + QLatin1Char('=') + v.second + QLatin1Char('\r');
    return s;
}

TSQLPlusVariables TextToVariables(const QString& text)
{
    TSQLPlusVariables vars;
    const QStringList lines = text.split(QLatin1Char('\r'));
    for (const QString& line : lines) {
        if (line.isEmpty())
            break;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            vars.append({line, QString()});
        else
            vars.append({line.left(eq), line.mid(eq + 1)});
    }
    return vars;
}

int FindVariableItem(const TSQLPlusVariables& vars, const QString& name)
{
    const QString key = name.toUpper();
    for (int i = 0; i < vars.size(); ++i)
        if (vars[i].first.toUpper() == key)
            return i;
    return -1;
}

QString NewVariableName(const TSQLPlusVariables& vars)
{
    static const QString prefix = QStringLiteral("New_variable");
    int n = 0;
    for (const TSQLPlusVariable& v : vars) {
        if (!v.first.startsWith(prefix))
            continue;
        n = std::max(n, 1);
        bool ok = false;
        const int num = v.first.mid(13).trimmed().toInt(&ok);
        if (ok)
            n = std::max(n, num + 1);
    }
    return n == 0 ? prefix : prefix + QLatin1Char('_') + QString::number(n);
}

QString CheckVariable(const QString& name, const QString& value)
{
    auto hasBreak = [](const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); };
    if (name.trimmed().isEmpty())
        return QStringLiteral("A variable needs a name.");
    if (hasBreak(name) || name.contains(QLatin1Char('=')))
        return QStringLiteral("A variable name cannot contain \"=\" or a line break.");
    if (hasBreak(value))
        return QStringLiteral("A variable value must be a single line.");
    return QString();
}

QString CodeTemplateText(const QStringList& lines)
{
    QString s;
    for (const QString& l : lines)
        s += l + QStringLiteral("/n");
    return s;
}

QStringList CodeTemplateLines(const QList<TCodeTemplateItem>& items)
{
    QStringList lines;
    for (const TCodeTemplateItem& t : items)
        lines << t.Name + QStringLiteral("==") + t.Description + QStringLiteral("==") + t.Code;
    return lines;
}

void SaveTemplates(const QList<TCodeTemplateItem>& items, const QString& folder)
{
    const QString dir = folder.isEmpty() ? GetUserDataFolder() : folder;
    const rtl::StringList list(CodeTemplateLines(items));
    SaveStringsCheckedEnc(list, QDir(dir).filePath(QStringLiteral("Tarnwell.tpl")), &TEncoding::ANSI());
}

int ParseAutoSaveInterval(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 1)
        return 5;
    return std::min(v, 60);
}

} // namespace tw
