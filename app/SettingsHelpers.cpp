#include "app/SettingsHelpers.h"

#include "app/XMLIni.h"
#include "platform/process/Processes.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>

namespace tw {

namespace {

bool openForRead(reg::Registry& r, const QString& key, const QString& name)
{
    return r.OpenKeyReadOnly(key) && r.ValueExists(name);
}

bool openForWrite(reg::Registry& r, const QString& key)
{
    try {
        return r.OpenKey(key, true);
    } catch (const rtl::Exception&) {
        return false;
    }
}

} // namespace

bool RegReadBool(const QString& key, const QString& name, bool defaultValue)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    return openForRead(r, key, name) ? r.ReadBool(name) : defaultValue;
}

void RegWriteBool(const QString& key, const QString& name, bool value)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (openForWrite(r, key))
        r.WriteBool(name, value);
}

QString RegReadString(const QString& key, const QString& name, const QString& defaultValue)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    return openForRead(r, key, name) ? r.ReadString(name) : defaultValue;
}

void RegWriteString(const QString& key, const QString& name, const QString& value)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (openForWrite(r, key))
        r.WriteString(name, value);
}

void WriteXMLIniString(const QString& fileName, const QString& section, const QString& ident, const QString& text)
{
    TXMLIni ini(fileName);
    ini.WriteString(section, ident, text);
}

void MoveXMLIniSection(const QString& fileName, const QString& source, const QString& target, bool eraseSource)
{
    TXMLIni ini(fileName);
    rtl::StringList names;
    ini.ReadSection(source, &names);
    for (int i = 0; i < names.count(); ++i)
        ini.WriteString(target, names[i], ini.ReadString(source, names[i], QString()));
    if (eraseSource)
        ini.EraseSection(source);
}

bool SelectFileInExplorer(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return platform::ShellExecuteQuiet(folder, {}, folder) > 32;
}

void UpperLogonNameKey(const QString& text, int selStart, int selLength, QChar& key)
{
    QString s = text;
    if (selLength > 0)
        s.remove(selStart, selLength);
    if (s.contains(QLatin1Char('"')))
        return;
    const QString upper = QString(key).toUpper().trimmed();
    if (upper.size() == 1 && upper.toLower() == QString(key))
        key = upper.at(0);
}

int CompareObjectValuesDesc(const rtl::StringList& list, int index1, int index2)
{
    const qintptr a = ObjectValue(list, index1), b = ObjectValue(list, index2);
    if (a > b)
        return -1;
    if (a < b)
        return 1;
    return 0;
}

} // namespace tw
