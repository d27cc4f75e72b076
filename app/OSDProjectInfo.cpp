#include "app/OSDProjectInfo.h"

#include "app/ProgramSettings.h"
#include "app/Workspaces.h"
#include "common/AppMessages.h"
#include "common/HtmlText.h"
#include "platform/rtl/Exception.h"
#include "platform/system/OSVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {
SystemInfoReportBuilder& reportBuilder()
{
    static SystemInfoReportBuilder builder;
    return builder;
}
PreferencesExporter& exporter()
{
    static PreferencesExporter e;
    return e;
}
PreferencesExportExclusions& backupExclusions()
{
    static PreferencesExportExclusions e;
    return e;
}

// Copies a settings file into the temporary folder under its own name.
void copyInto(const QString& source, const QString& folder, QStringList& files)
{
    if (source.isEmpty() || !QFileInfo::exists(source))
        return;
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw rtl::EFileError(QStringLiteral("Cannot overwrite \"%1\"").arg(target));
    if (!QFile::copy(source, target))
        throw rtl::EFileError(QStringLiteral("Cannot copy \"%1\" to \"%2\"").arg(source, target));
    files << target;
}
} // namespace

QString& CurrentProjectFileName()
{
    static QString name;
    return name;
}

void SetSystemInfoReportBuilder(SystemInfoReportBuilder builder)
{
    reportBuilder() = std::move(builder);
}

QString BuildSystemInfoReport(bool application, bool os, bool oracleClient, bool withAliases, int format)
{
    if (reportBuilder())
        return reportBuilder()(application, os, oracleClient, withAliases, format);
    QStringList lines;
    if (application)
        lines << QStringLiteral("Application: Tarnwell ") + GetExeVersionText();
    if (os)
        lines << QStringLiteral("Operating system: ") + platform::GetOSVersionText();
    return lines.join(QLatin1Char('\n'));
}

PreferencesExportExclusions SupportPreferencesExclusions()
{
    PreferencesExportExclusions e;
    e.keyNames = {QStringLiteral("Internet Settings")};
    e.keyPaths = backupExclusions().keyPaths;
    e.valueNames = backupExclusions().valueNames;
    e.valueNames << QStringLiteral("CompEncryptSecAuditReportPassword") << QStringLiteral("ProtectDocu_Password")
                 << QStringLiteral("ProtectDocu_PasswordHint") << QStringLiteral("SecAudit_EncryptPassword")
                 << QStringLiteral("SecAudit_PasswordHint") << QStringLiteral("CheckForUpdatesSharePassword");
    return e;
}

void SetPreferencesBackupExcludeKeys(const QStringList& keyPaths, const QStringList& valueNames)
{
    backupExclusions().keyPaths = keyPaths;
    backupExclusions().valueNames = valueNames;
}

void SetPreferencesExporter(PreferencesExporter e)
{
    exporter() = std::move(e);
}

QString SystemInfoPageHead()
{
    return QStringLiteral(
        "<html><head>\n<style type=\"text/css\">\n"
        "a { color: #1A2C53; text-decoration: underline; }\n"
        "a:hover { color: #4B6EBB; }\n"
        "h1 { font-size: 160%; font-weight: 600; font-family: Verdana, Arial; }\n"
        "h2 { font-size: 140%; font-weight: 600; font-family: Verdana, Arial; }\n"
        "h3 { font-size: 120%; font-weight: 600; font-family: Verdana, Arial; }\n"
        "body, td { color: black; font-size: 70%; font-family: Verdana, Arial; }\n"
        ".crimson { color: #D81848; }\n"
        ".logo1 { font-weight: bold; color: black; }\n"
        ".logo2 { font-weight: bold; color: black; font-style: italic; font-size: 80%; }\n"
        ".logo3 { font-weight: bold; color: black; }\n"
        "</style>\n</head>\n<body><a name=\"top\"></a>\n");
}

QString TOSDProjectInfo::GetSystemInfoPage(bool application, bool os, bool oracleClient, bool withAliases, int format)
{
    const QString text = BuildSystemInfoReport(application, os, oracleClient, withAliases, format);
    return SystemInfoPageHead() + TextToHTML(text) + QStringLiteral("</body>") + QStringLiteral("</html>");
}

QStringList TOSDProjectInfo::GetPreferencesFiles()
{
    QStringList files;
    const QString temp = QDir::tempPath();
    const QString prefs = QDir(temp).filePath(QStringLiteral("Preferences.twp"));
    if (exporter()) {
        bool ok = false;
        try {
            ok = exporter()(QStringLiteral("\\Software\\Tarnwell"), prefs, QStringLiteral("TwPreferences50"),
                            SupportPreferencesExclusions());
        } catch (...) {
            ok = false;
        }
        if (ok)
            files << prefs;
    }
    copyInto(CodeAnalyzerOptionsFile, temp, files);
    copyInto(ScrPreferencesFile, temp, files);
    const QString workspace = WorkspaceFolder();
    if (!workspace.isEmpty()) {
        copyInto(QDir(workspace).filePath(QStringLiteral("ToolBars.ini")), temp, files);
        copyInto(QDir(workspace).filePath(QStringLiteral("Workspace.xml")), temp, files);
    }
    return files;
}

} // namespace tw
