#include "app/OSDProjectInfo.h"
#include "app/ProgramSettings.h"
#include "platform/system/OSVersion.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tw;

namespace {
ComPtr<IOSDProjectInfo> provider()
{
    return MakeCom<IOSDSystemInfo, TOSDProjectInfo>();
}
} // namespace

TEST(SupportInfo, ProjectFileAndInterfaces)
{
    auto info = provider();
    EXPECT_EQ(info->GetProjectFileName(), QString());
    CurrentProjectFileName() = QStringLiteral("/work/p/Sales.twproj");
    EXPECT_EQ(info->GetProjectFileName(), QStringLiteral("/work/p/Sales.twproj"));
    CurrentProjectFileName().clear();
    auto sys = info.As<IOSDSystemInfo>();
    auto prefs = info.As<IOSDPreferences>();
    ASSERT_TRUE(sys && prefs);
    EXPECT_EQ(prefs.As<IOSDProjectInfo>().get(), info.get());
}

TEST(SupportInfo, SystemInfoPage)
{
    auto sys = provider().As<IOSDSystemInfo>();
    const QString page = sys->GetSystemInfoPage(true, true, false, false, 0);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a name=\"top\"></a>")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</body></html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Application: Tarnwell ")));
    QString name, version, sp;
    ASSERT_TRUE(platform::GetOSVersionInfo(name, version, sp));
    EXPECT_TRUE(page.contains(name.toHtmlEscaped().left(6))) << page.toStdString();

    // The support desk's own report is framed the same way, its arguments passed on.
    QList<int> seen;
    SetSystemInfoReportBuilder([&](bool a, bool o, bool c, bool w, int f) {
        seen = {a, o, c, w, f};
        return QStringLiteral("line 1\n\tline 2");
    });
    const QString framed = sys->GetSystemInfoPage(false, true, true, false, 2);
    SetSystemInfoReportBuilder({});
    EXPECT_EQ(seen, (QList<int>{0, 1, 1, 0, 2}));
    EXPECT_TRUE(framed.endsWith(QStringLiteral("line 1<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;line 2<br></body></html>")))
        << framed.toStdString();
}

TEST(SupportInfo, PreferencesFilesLeaveSecretsOut)
{
    const QString temp = twtest::scratchDir() + QStringLiteral("/tmp");
    QDir().mkpath(temp);
    qputenv("TMPDIR", temp.toLocal8Bit());
    auto prefs = provider().As<IOSDPreferences>();

    // No exporter and no files: nothing.
    CodeAnalyzerOptionsFile.clear();
    ScrPreferencesFile.clear();
    EXPECT_TRUE(prefs->GetPreferencesFiles().isEmpty());

    PreferencesExportExclusions seen;
    QString fileId;
    SetPreferencesBackupExcludeKeys({QStringLiteral("Connections")}, {QStringLiteral("ProxyPassword")});
    SetPreferencesExporter([&](const QString&, const QString& file, const QString& id, const PreferencesExportExclusions& e) {
        seen = e;
        fileId = id;
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    });
    const QString options = twtest::scratchDir() + QStringLiteral("/Profile.cao");
    QFile o(options);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("options");
    o.close();
    CodeAnalyzerOptionsFile = options;
    ScrPreferencesFile = twtest::scratchDir() + QStringLiteral("/missing.xml");

    const QStringList files = prefs->GetPreferencesFiles();
    const QStringList again = prefs->GetPreferencesFiles();
    SetPreferencesExporter({});
    CodeAnalyzerOptionsFile.clear();
    ScrPreferencesFile.clear();
    qunsetenv("TMPDIR");

    EXPECT_EQ(files, (QStringList{temp + QStringLiteral("/Preferences.twp"), temp + QStringLiteral("/Profile.cao")}));
    EXPECT_EQ(files, again);
    EXPECT_EQ(twtest::readText(temp + QStringLiteral("/Profile.cao")), QStringLiteral("options"));
    EXPECT_EQ(fileId, QStringLiteral("TwPreferences50"));
    EXPECT_EQ(seen.keyNames, QStringList{QStringLiteral("Internet Settings")});
    EXPECT_EQ(seen.keyPaths, QStringList{QStringLiteral("Connections")});
    for (const char* v : {"ProxyPassword", "CompEncryptSecAuditReportPassword", "ProtectDocu_Password", "ProtectDocu_PasswordHint",
                          "SecAudit_EncryptPassword", "SecAudit_PasswordHint", "CheckForUpdatesSharePassword"})
        EXPECT_TRUE(seen.valueNames.contains(QString::fromLatin1(v))) << v;
}
