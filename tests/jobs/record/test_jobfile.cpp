// The job file: encoded INI text with the keys in their order, the defaults
// of a sparse file, the id, the value rules and the saved password.
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "jobs/JobRecord.h"
#include "project/model/PasswordProtection.h"
#include "platform/rtl/Exception.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tw;

namespace {

TPreferencesRec& prefs()
{
    static TPreferencesRec* p = [] {
        auto* r = new TPreferencesRec();
        TPreferencesRec::Init(*r);
        return r;
    }();
    return *p;
}

QString newDir()
{
    static int n = 0;
    const QString d = twtest::scratchDir() + QStringLiteral("/job%1").arg(++n);
    QDir().mkpath(d);
    return d;
}

// An encoded job file holding exactly these INI lines.
QString encodedFile(const QStringList& lines)
{
    const QString path = newDir() + QStringLiteral("/j.scr");
    TQkIniFile f(path, true);
    f.SetStrings(lines);
    f.Close();
    return path;
}

QString decodedText(const QString& path)
{
    return QString::fromUtf8(QByteArray::fromBase64(twtest::readFile(path)));
}

struct Job {
    TCommandScript rec;
    explicit Job(const QString& file)
    {
        rec.csScriptFile = file;
        ReadJobFile(rec, prefs());
    }
    ~Job() { FreeJobRecord(rec); }
};

// DISPLAY and WAYLAND_DISPLAY as the test needs them, restored afterwards.
struct Display {
    QByteArray d = qgetenv("DISPLAY"), w = qgetenv("WAYLAND_DISPLAY");
    bool hadD = qEnvironmentVariableIsSet("DISPLAY"), hadW = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    explicit Display(bool on)
    {
        qunsetenv("WAYLAND_DISPLAY");
        if (on)
            qputenv("DISPLAY", ":0");
        else
            qunsetenv("DISPLAY");
    }
    ~Display()
    {
        hadD ? qputenv("DISPLAY", d) : qunsetenv("DISPLAY");
        hadW ? qputenv("WAYLAND_DISPLAY", w) : qunsetenv("WAYLAND_DISPLAY");
    }
};

class JobFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProjectPasswordKeyFile(twtest::scratchDir() + QStringLiteral("/keys/job-passwords.key"));
        CommandLineScriptsFolder = twtest::scratchDir() + QStringLiteral("/Command Line Scripts/");
    }
};

} // namespace

TEST_F(JobFile, SparseFileReadsTheTableDefaults)
{
    const QString path = encodedFile({QStringLiteral("[Options]"), QStringLiteral("Name=Only")});
    for (bool display : {false, true}) {
        Display env(display);
        Job j(path);
        const TCommandScript& r = j.rec;
        EXPECT_EQ(r.csName, QStringLiteral("Only"));
        EXPECT_EQ(r.csType, jtProject);
        EXPECT_EQ(r.csProjectType, ptPermanent);
        EXPECT_EQ(r.csTemporaryProjectName, QStringLiteral("unnamed"));
        for (bool step : {r.csNeedAnalyze, r.csNeedRefresh, r.csNeedWriteBack, r.csNeedReport, r.csNeedExport,
                          r.csPowerOff, r.csAutoSave, r.csChangeLastOpenedProject, r.csAllItemsSelected})
            EXPECT_FALSE(step);
        // Without a display the job runs like one of a service session.
        EXPECT_EQ(r.csHideApplication, !display);
        EXPECT_EQ(r.csAutoClose, !display);
        EXPECT_EQ(r.csOraConnection.ocConnectAs, QStringLiteral("Normal"));
        EXPECT_EQ(r.csOraConnection.ocDBType, QStringLiteral("(Unassigned)"));
        EXPECT_EQ(r.csOraConnection.ocOracleHome, QStringLiteral("(Unassigned)"));
        EXPECT_EQ(r.csOraConnection.ocConnectionType, QStringLiteral("0"));
        EXPECT_EQ(r.csOraConnection.ocSID, QStringLiteral("0"));
        EXPECT_EQ(r.csOraConnection.ocClassDBType->Name(), QStringLiteral("(Unassigned)"));
        EXPECT_EQ(r.csExportOptions.eoExportFormat, eefExcel);
        EXPECT_EQ(r.csExportOptions.eoOutputFolderInd, -1);
        EXPECT_EQ(r.csExportOptions.eoExportContent, QStringLiteral("wgCodeMetricsByMethod"));
        EXPECT_TRUE(r.csMySQLTree);
        EXPECT_FALSE(r.csFDBSchemaObjectTree);
    }
}

TEST_F(JobFile, OlderPlainFileReadsAsNewJobAndIsNeverRewritten)
{
    const QString path = newDir() + QStringLiteral("/old.scr");
    const QByteArray plain = "[Options]\r\nName=Old\r\nNeedAnalyze=0\r\nType=1\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(plain);
    f.close();
    {
        Job j(path);
        EXPECT_TRUE(j.rec.csName.isEmpty());
        EXPECT_EQ(j.rec.csType, jtProject);
        EXPECT_TRUE(j.rec.csNeedAnalyze); // the new-job value: the section was not read
        j.rec.csName = QStringLiteral("New");
        WriteJobFile(j.rec);
    }
    EXPECT_EQ(twtest::readFile(path), plain);

    // A missing file leaves the record alone.
    TCommandScript r;
    r.csName = QStringLiteral("kept");
    r.csScriptFile = newDir() + QStringLiteral("/none.scr");
    ReadJobFile(r, prefs());
    EXPECT_EQ(r.csName, QStringLiteral("kept"));
    EXPECT_FALSE(QFileInfo::exists(r.csScriptFile));
}

TEST_F(JobFile, IdTextFolderAndLocaleOfTheDecimalSeparator)
{
    const rtl::TDateTime id = rtl::EncodeDateTime(2027, 1, 15, 9, 30, 12, 0);
    const QString idText = JobIdText(id);
    EXPECT_EQ(idText, QStringLiteral("20270115093012000"));
    EXPECT_EQ(JobFilePath(idText),
              CommandLineScriptsFolder + QStringLiteral("20270115093012000/20270115093012000.scr"));
    EXPECT_EQ(JobFileBaseName(JobFilePath(idText)), idText);

    TCommandScript r;
    InitJobRecord(r, prefs());
    r.csID = id;
    r.csScriptFile = JobFilePath(idText);
    WriteJobFile(r);
    FreeJobRecord(r);
    EXPECT_TRUE(decodedText(JobFilePath(idText)).contains(QStringLiteral("\r\nID=46402.3959722222\r\n")));
    {
        Job j(JobFilePath(idText));
        // The stored 15 digits fall short of the millisecond; rounding brings it back.
        EXPECT_EQ(JobIdText(j.rec.csID), idText);
    }
    const QString comma = encodedFile({QStringLiteral("[Options]"), QStringLiteral("ID=46402,3959722222")});
    Job j(comma);
    EXPECT_EQ(JobIdText(j.rec.csID), idText);
    EXPECT_DOUBLE_EQ(j.rec.csID, 46402.3959722222);
}

TEST_F(JobFile, ValuesThatDoNotConvertReadZero)
{
    const QString path = encodedFile({QStringLiteral("[Options]"), QStringLiteral("ID=abc"),
                                      QStringLiteral("Type=x"), QStringLiteral("SelectItemsCount=7a"),
                                      QStringLiteral("Date=1.2.3"), QStringLiteral("NeedAnalyze=yes"),
                                      QStringLiteral("[Export Options]"), QStringLiteral("OutputFolderInd=zz"),
                                      QStringLiteral("ExportFormat=pdf")});
    Job j(path);
    EXPECT_EQ(j.rec.csID, 0);
    EXPECT_EQ(j.rec.csType, jtProject);
    EXPECT_EQ(j.rec.csSelectItemsCount, 0);
    EXPECT_EQ(j.rec.csDate, 0);
    EXPECT_FALSE(j.rec.csNeedAnalyze);
    EXPECT_EQ(j.rec.csExportOptions.eoOutputFolderInd, 0);
    EXPECT_EQ(j.rec.csExportOptions.eoExportFormat, eefExcel);
}

TEST_F(JobFile, ValueRules)
{
    const QString home = newDir() + QStringLiteral("/home");
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    Display env(true);

    const QString path = encodedFile({QStringLiteral("[Options]"), QStringLiteral("Name=Rules"),
                                      QStringLiteral("HideApplication=1"), QStringLiteral("AutoClose=0"),
                                      QStringLiteral("Database=ORCL_OLD"), QStringLiteral("Type=2"),
                                      QStringLiteral("ProjectType=1"), QStringLiteral("[Export Options]"),
                                      QStringLiteral("ExportFormat=EEFcsv"),
                                      QStringLiteral("OutputFolder=\"$HOME/out\"")});
    {
        Job j(path);
        EXPECT_TRUE(j.rec.csAutoClose);
        EXPECT_EQ(j.rec.csOraConnection.ocTNSDBName, QStringLiteral("ORCL_OLD"));
        EXPECT_EQ(j.rec.csType, jtTempProject);
        EXPECT_EQ(j.rec.csProjectType, ptTemp);
        EXPECT_EQ(GetJobProjectName(j.rec), QStringLiteral("unnamed"));
        EXPECT_EQ(j.rec.csExportOptions.eoExportFormat, eefCSV);
        EXPECT_EQ(j.rec.csExportOptions.eoOutputFolder, home + QStringLiteral("/out/"));

        j.rec.csAutoClose = false;
        j.rec.csComment = QStringLiteral("first line\r\nsecond line");
        j.rec.csProjectFile = home + QStringLiteral("/projects/demo.tpj");
        j.rec.csExportOptions.eoOutputFolder = QStringLiteral("$HOME/a\r\n$HOME/b/");
        WriteJobFile(j.rec);
    }
    const QString text = decodedText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAutoClose=1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nComment=first line\x06\x05second line\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nProjectFile=$HOME/projects/demo.tpj\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nOutputFolder=%1/a/\x06\x05%1/b/\r\n").arg(home)));
    // The key of older files stays.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nDatabase=ORCL_OLD\r\n")));
    {
        Job j(path);
        EXPECT_EQ(j.rec.csComment, QStringLiteral("first line\r\nsecond line"));
        EXPECT_EQ(j.rec.csProjectFile, home + QStringLiteral("/projects/demo.tpj"));
        EXPECT_EQ(GetJobProjectName(j.rec), QStringLiteral("unnamed"));
        j.rec.csProjectType = ptPermanent;
        EXPECT_EQ(GetJobProjectName(j.rec), QStringLiteral("demo"));
        j.rec.csProjectFile.clear();
        EXPECT_EQ(GetJobProjectName(j.rec), QStringLiteral("n/a"));
    }
    qputenv("HOME", oldHome);

    EXPECT_EQ(ExportFormatFromText(QStringLiteral("eefxml")), eefXML);
    EXPECT_EQ(ExportFormatFromText(QStringLiteral("EEFHtml")), eefHTML);
    EXPECT_EQ(ExportFormatFromText(QString()), eefExcel);
}

TEST_F(JobFile, PasswordIsStoredProtected)
{
    const QString secret = QStringLiteral("s3cr\u00e9t pass");
    const QString legacy = QString::fromLatin1(secret.toUtf8().toBase64());
    const QString path = encodedFile({QStringLiteral("[Options]"), QStringLiteral("ocPassword=") + legacy,
                                      QStringLiteral("ocUserName=") +
                                          QString::fromLatin1(QStringLiteral("scott").toUtf8().toBase64())});
    {
        Job j(path);
        EXPECT_EQ(j.rec.csOraConnection.ocPassword, secret);
        EXPECT_EQ(j.rec.csOraConnection.ocUserName, QStringLiteral("scott"));
        WriteJobFile(j.rec);
    }
    QString text = decodedText(path);
    EXPECT_FALSE(text.contains(legacy));
    EXPECT_FALSE(text.contains(secret));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nocPassword=TWP1:")));
    {
        Job j(path);
        EXPECT_EQ(j.rec.csOraConnection.ocPassword, secret);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ProjectPasswordKeyFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another user's key: an empty password, the file still reads.
    SetProjectPasswordKeyFile(twtest::scratchDir() + QStringLiteral("/keys/other.key"));
    {
        Job j(path);
        EXPECT_TRUE(j.rec.csOraConnection.ocPassword.isEmpty());
        EXPECT_EQ(j.rec.csOraConnection.ocUserName, QStringLiteral("scott"));
    }
    const QString damaged = encodedFile({QStringLiteral("[Options]"), QStringLiteral("ocPassword=TWP1:AAAA")});
    Job j(damaged);
    EXPECT_TRUE(j.rec.csOraConnection.ocPassword.isEmpty());
}

TEST_F(JobFile, DatabaseJobGetsItsObjectTreeAndFreeReleasesOwnedObjects)
{
    const QString path = encodedFile({QStringLiteral("[Options]"), QStringLiteral("Type=1")});
    TCommandScript r;
    r.csScriptFile = path;
    r.csExportOptions.eoExportContent = QStringLiteral("kept");
    InitJobRecord(r, prefs());
    EXPECT_EQ(r.csScriptFile, path);
    EXPECT_EQ(r.csExportOptions.eoExportContent, QStringLiteral("kept"));
    ReadJobFile(r, prefs());
    EXPECT_EQ(r.csType, jtDB);
    ASSERT_TRUE(r.csFDBSchemaObjectTree);
    r.csFDBSchemaObjectTree->AddRoot(QStringLiteral("SCOTT"))->AddChild(QStringLiteral("PACKAGE"));
    EXPECT_EQ(r.csFDBSchemaObjectTree->NodeCount(), 2);
    FreeJobRecord(r);
    EXPECT_FALSE(r.csFDBSchemaObjectTree);
    EXPECT_FALSE(r.csMySQLTree);
    EXPECT_FALSE(r.csOraConnection.ocClassDBType);
    FreeJobRecord(r); // twice is harmless
}

TEST_F(JobFile, TwtoolRoundTrip)
{
    const QString dir = newDir();
    const QString in = dir + QStringLiteral("/in.ini");
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Options]\r\nName=Nightly \xc3\xa9\r\nID=46402.3959722222\r\nType=0\r\nTemporaryProjectName=tmp\r\n"
            "ProjectFile=/data/p.tpj\r\nNeedAnalyze=1\r\nNeedReport=1\r\nHideApplication=0\r\nAutoClose=0\r\n"
            "SelectItems=3~4\r\nSelectItemsCount=2\r\nComment=a\x06\x05" "b\r\nDatabase=LEGACY\r\n"
            "ocConnectAs=SYSDBA\r\nocSID=ORCL\r\n[Export Options]\r\nScriptLevel=1\r\nExportFormat=eefXML\r\n"
            "ExportContent=wgA;wgB\r\n");
    f.close();
    const QString scr = dir + QStringLiteral("/j.scr");
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "write", in, scr}, &out, &err), 0) << err.data();

    const QByteArray raw = twtest::readFile(scr);
    for (const QByteArray& line : raw.split('\n')) {
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r'));
        EXPECT_LE(line.size() - 1, 76);
    }
    const QString text = decodedText(scr);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Options]\r\nID=")));
    QStringList keys, sections;
    for (const QString& l : text.split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1Char('[')))
            sections << l;
        else if (l.contains(QLatin1Char('=')))
            keys << l.section(QLatin1Char('='), 0, 0);
    }
    EXPECT_EQ(sections, QStringList({"[Options]", "[Export Options]"}));
    // The writer's order; the key it does not know comes after its own.
    const QStringList order = {
        "ID", "Name", "Type", "ProjectType", "TemporaryProjectName", "ProjectFile", "AnalyzeOptionsFile",
        "PreferencesFile", "NeedAnalyze", "NeedRefresh", "NeedWriteBack", "NeedReport", "NeedExport", "PowerOff",
        "AutoSave", "AutoClose", "ChangeLastOpenedProject", "HideApplication", "SelectItems", "SelectItemsCount",
        "SelectFolderCount", "AllItemsSelected", "Comment", "Author", "Date", "DateCreate", "ocUserName",
        "ocDatabase", "ocShortDatabase", "ocConnectAs", "ocDBType", "ocPassword", "ocSavePassword", "ocOracleHome",
        "ocOCIDLL", "ocTNSDBName", "ocConnectionType", "ocHostName", "ocPort", "ocSID", "ocServiceName",
        "ocLDAPServer", "ocContext", "ocDBService", "RefreshPrefStorageFile", "Database", "ScriptLevel",
        "ProjectLevel", "OutputFolder", "OutputFolderInd", "ExportFormat", "ExelSheets", "ExportContent"};
    EXPECT_EQ(keys, order);

    // Reading the plain input and the job file gives the same fields.
    QByteArray fromScr, fromIni;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "read", scr}, &fromScr, &err), 0) << err.data();
    const QString reread = dir + QStringLiteral("/again.scr");
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "write", in, reread}), 0);
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "read", reread}, &fromIni), 0);
    EXPECT_EQ(fromScr, fromIni);
    const QString shown = QString::fromUtf8(fromScr);
    for (const char* l : {"csID=46402.3959722222\n", "csIDText=20270115093012000\n", "csName=Nightly \xc3\xa9\n",
                          "csTemporaryProjectName=tmp\n", "csProjectFile=/data/p.tpj\n", "csNeedReport=1\n",
                          "csNeedRefresh=0\n", "csSelectItems=3~4\n", "csComment=a\\r\\nb\n",
                          "ocConnectAs=SYSDBA\n", "ocSID=ORCL\n", "ocTNSDBName=LEGACY\n", "eoScriptLevel=1\n",
                          "eoExportFormat=eefXML\n", "eoExportContent=wgA;wgB\n", "ocPassword=\n"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(l))) << l;

    // Writing the read job again changes no field.
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "write", in, scr}), 0);
    QByteArray second;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "read", scr}, &second), 0);
    EXPECT_EQ(second, fromScr);
}

TEST_F(JobFile, StoreErrorsReachTheCaller)
{
    // The folder of the job file is a file: the store fails.
    const QString blocker = newDir() + QStringLiteral("/file");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SetRetryFileActionDelayMs(1);
    TCommandScript r;
    r.csScriptFile = blocker + QStringLiteral("/j.scr");
    EXPECT_THROW(WriteJobFile(r), rtl::EFileError);
    SetRetryFileActionDelayMs(50);
}
