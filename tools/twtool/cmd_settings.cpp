// Settings stores: the registry tree, XML registry files, the program-wide
// option defaults and the connection-types file.
#include "tools/twtool/twtool.h"

#include "app/DBTypes.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/XMLRegistryFile.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>

namespace {

QString visible(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

void dumpKey(reg::Registry& r, const QString& path, int depth)
{
    if (!r.OpenKey(path.isEmpty() ? QStringLiteral("\\") : path, false))
        return;
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const QString& v : r.GetValueNames()) {
        QString text;
        switch (r.GetDataType(v)) {
        case reg::DataType::String: text = QStringLiteral("REG_SZ ") + visible(r.ReadString(v)); break;
        case reg::DataType::ExpandString: text = QStringLiteral("REG_EXPAND_SZ ") + visible(r.ReadString(v)); break;
        case reg::DataType::Integer: text = QStringLiteral("REG_DWORD %1").arg(r.ReadInteger(v)); break;
        case reg::DataType::Binary:
            text = QStringLiteral("REG_BINARY ") + QString::fromLatin1(r.ReadBinaryData(v).toHex());
            break;
        default: break;
        }
        twtool::out() << indent << (v.isEmpty() ? QStringLiteral("(default)") : v) << " = " << text << "\n";
    }
    for (const QString& k : r.GetKeyNames()) {
        twtool::out() << indent << "[" << k << "]\n";
        dumpKey(r, path + QLatin1Char('\\') + k, depth + 1);
        r.OpenKey(path.isEmpty() ? QStringLiteral("\\") : path, false);
    }
}

int cmdRegDump(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.size() > 1) {
        twtool::err() << "usage: twtool reg-dump [REGISTRY-FILE]\n";
        return 2;
    }
    if (!args.isEmpty())
        reg::setHiveFile(reg::HKEY_CURRENT_USER, QFileInfo(args.first()).absoluteFilePath());
    twtool::out() << "# " << reg::hiveFile(reg::HKEY_CURRENT_USER) << "\n";
    reg::Registry r;
    dumpKey(r, QString(), 0);
    return 0;
}

int cmdSettingsDefaults(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool settings-defaults REGISTRY-FILE\n";
        return 2;
    }
    reg::setHiveFile(reg::HKEY_CURRENT_USER, QFileInfo(args.first()).absoluteFilePath());
    tw::WriteAppRegistryOptions();
    reg::Registry r;
    if (!r.OpenKey(tw::kPrefKey, false))
        return 1;
    for (const QString& v : r.GetValueNames()) {
        const QString text = r.GetDataType(v) == reg::DataType::Integer
                                 ? QStringLiteral("(bool) %1").arg(r.ReadBool(v) ? "true" : "false")
                                 : visible(r.ReadString(v));
        twtool::out() << v << "=" << text << "\n";
    }
    return 0;
}

int cmdXmlReg(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString type = twtool::takeOption(args, QStringLiteral("--type"), QStringLiteral("code_analyzer"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool xmlreg [--type KIND] FILE\n";
        return 2;
    }
    tw::TXMLRegistryFile x;
    x.SetEncoding(tw::TXMLFileEncoding::Utf8);
    const bool kind = x.LoadFromFile(args.first(), type);
    twtool::out() << "# kind " << (kind ? "matches" : "differs") << (x.Encrypted() ? ", sealed" : "") << "\n";
    twtool::out() << x.FormattedXML();
    return 0;
}

int cmdDBTypes(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool dbtypes FILE   (opens it, writing the defaults into an empty file)\n";
        return 2;
    }
    tw::OpenDBTypesFile(args.first());
    tw::TQkIniFile* ini = tw::DBTypesIniFile();
    rtl::StringList sections;
    ini->ReadSections(&sections);
    for (int i = 0; i < sections.count(); ++i) {
        tw::TDBType t(ini->ReadString(sections[i], QStringLiteral("Name"), sections[i]));
        tw::LoadDBTypeFromIni(t);
        twtool::out() << t.Name() << ": text " << t.TextColor() << ", background " << t.BGColor() << ", DML "
                      << (t.ConfirmDML() ? "confirmed" : "free") << ", DDL " << (t.ConfirmDDL() ? "confirmed" : "free")
                      << "\n";
    }
    tw::CloseDBTypesFile();
    return 0;
}

} // namespace

TW_COMMAND("reg-dump", "[REGISTRY-FILE]   the user's registry tree (default: the program's own file)", cmdRegDump);
TW_COMMAND("settings-defaults", "REGISTRY-FILE   write the preference options into it and list them",
           cmdSettingsDefaults);
TW_COMMAND("xmlreg", "[--type KIND] FILE   an XML registry file as loaded (sealed files opened)", cmdXmlReg);
TW_COMMAND("dbtypes", "FILE   the connection types of the file (an empty file gets the defaults)", cmdDBTypes);
