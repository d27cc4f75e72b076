// The job folder: working copies in Temp, copying them back, and the
// temporary copy of the option dialogs.
#include "app/AppFolders.h"
#include "app/ProgramSettings.h"
#include "jobs/JobFiles.h"
#include "platform/files/Folders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tw;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class JobFolder : public ::testing::Test {
protected:
    QString root;
    void SetUp() override
    {
        static int n = 0;
        root = twtest::scratchDir() + QStringLiteral("/folder%1/").arg(++n);
        CommandLineScriptsFolder = root + QStringLiteral("Command Line Scripts/");
        CodeAnalyzerOptionsFile = root + QStringLiteral("Options/CAO_current.xml");
        ScrPreferencesFile = root + QStringLiteral("ScrPreferences.ini");
        writeFile(ScrPreferencesFile, "[Pref]\r\nA=1\r\n");
        SetCurrentOptionsWriter([](const QString& file) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write("<options current=\"1\"/>") > 0;
        });
    }
    void TearDown() override { SetCurrentOptionsWriter(nullptr); }
};

} // namespace

TEST_F(JobFolder, NewJobWithoutOptionsFileGetsTheCurrentOptions)
{
    TCommandScript job;
    const QString id = QStringLiteral("20270115093012000");
    const QString folder = JobFolderPath(id);
    EXPECT_TRUE(PrepareJobFolder(job, id));
    EXPECT_EQ(job.csAnalyzeOptionsFile, folder + kJobOptionsFileName);
    EXPECT_EQ(job.csPreferencesFile, folder + kScrPreferencesFileName);
    EXPECT_EQ(job.csRefreshPrefStorageFile, folder + QStringLiteral("RefreshPref.xml"));
    EXPECT_EQ(twtest::readFile(job.csAnalyzeOptionsFile), QByteArray("<options current=\"1\"/>"));
    EXPECT_EQ(job.csTempAnalyzeOptionsFile, folder + QStringLiteral("Temp/") + kJobOptionsFileName);
    EXPECT_EQ(twtest::readFile(job.csTempAnalyzeOptionsFile), QByteArray("<options current=\"1\"/>"));
    EXPECT_EQ(job.csTempPreferencesFile, folder + QStringLiteral("Temp/") + kScrPreferencesFileName);
    EXPECT_EQ(twtest::readFile(job.csTempPreferencesFile), QByteArray("[Pref]\r\nA=1\r\n"));
    // No refresh settings yet: the job works on its own (missing) file.
    EXPECT_EQ(job.csTempRefreshPrefStorageFile, job.csRefreshPrefStorageFile);
    // The program's own profile is not the job's to create.
    EXPECT_FALSE(QFileInfo::exists(CodeAnalyzerOptionsFile));

    // Edits of the working copies go back on commit.
    writeFile(job.csTempAnalyzeOptionsFile, "<options edited=\"1\"/>");
    writeFile(job.csTempPreferencesFile, "[Pref]\r\nA=2\r\n");
    EXPECT_TRUE(CommitJobFiles(job));
    EXPECT_EQ(twtest::readFile(job.csAnalyzeOptionsFile), QByteArray("<options edited=\"1\"/>"));
    EXPECT_EQ(twtest::readFile(job.csPreferencesFile), QByteArray("[Pref]\r\nA=2\r\n"));

    // A failed refresh-settings copy does not change the result; a failed
    // preferences copy does.
    job.csTempRefreshPrefStorageFile = folder + QStringLiteral("Temp/none.xml");
    EXPECT_TRUE(CommitJobFiles(job));
    QFile::remove(job.csTempPreferencesFile);
    EXPECT_FALSE(CommitJobFiles(job));
    EXPECT_EQ(twtest::readFile(job.csPreferencesFile), QByteArray("[Pref]\r\nA=2\r\n"));
    writeFile(job.csTempPreferencesFile, "x");
    QFile::remove(job.csTempAnalyzeOptionsFile);
    EXPECT_FALSE(CommitJobFiles(job));
}

TEST_F(JobFolder, ExistingFilesAreCopiedAndFailuresFallBackToTheJobsOwnFiles)
{
    writeFile(CodeAnalyzerOptionsFile, "<options profile=\"current\"/>");
    const QString own = root + QStringLiteral("own/");
    TCommandScript job;
    job.csPreferencesFile = own + QStringLiteral("MyPrefs.ini");
    job.csRefreshPrefStorageFile = own + QStringLiteral("Refresh.xml");
    writeFile(job.csPreferencesFile, "[P]\r\n");
    writeFile(job.csRefreshPrefStorageFile, "<?xml version=\"1.0\"?><data/>");
    const QString id = QStringLiteral("20270101000000000");
    EXPECT_TRUE(PrepareJobFolder(job, id));
    const QString temp = JobFolderPath(id) + QStringLiteral("Temp/");
    EXPECT_EQ(twtest::readFile(job.csTempAnalyzeOptionsFile), QByteArray("<options profile=\"current\"/>"));
    EXPECT_EQ(job.csTempPreferencesFile, temp + kScrPreferencesFileName);
    EXPECT_EQ(job.csTempRefreshPrefStorageFile, temp + QStringLiteral("RefreshPref.xml"));
    EXPECT_EQ(twtest::readFile(job.csTempRefreshPrefStorageFile), QByteArray("<?xml version=\"1.0\"?><data/>"));

    // A preferences file that is missing: the job edits its files directly,
    // and committing onto themselves leaves them whole.
    TCommandScript broken;
    broken.csAnalyzeOptionsFile = own + QStringLiteral("opts.xml");
    writeFile(broken.csAnalyzeOptionsFile, "<o/>");
    broken.csPreferencesFile = own + QStringLiteral("missing.ini");
    EXPECT_FALSE(PrepareJobFolder(broken, QStringLiteral("20270101000000001")));
    EXPECT_EQ(broken.csTempAnalyzeOptionsFile, broken.csAnalyzeOptionsFile);
    EXPECT_EQ(broken.csTempPreferencesFile, broken.csPreferencesFile);
    EXPECT_FALSE(CommitJobFiles(broken));
    EXPECT_EQ(twtest::readFile(broken.csAnalyzeOptionsFile), QByteArray("<o/>"));
}

TEST_F(JobFolder, TemporaryCopyIsPrivate)
{
    const QString preferred = root + QStringLiteral("preferred.ini");
    const QString fallback = root + QStringLiteral("fallback.ini");
    writeFile(fallback, "fallback");
    EXPECT_TRUE(MakeTemporaryCopy(preferred, root + QStringLiteral("none.ini")).isEmpty());

    const QString a = MakeTemporaryCopy(preferred, fallback);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(twtest::readFile(a), QByteArray("fallback"));
    writeFile(preferred, "preferred");
    const QString b = MakeTemporaryCopy(preferred, fallback);
    EXPECT_NE(a, b);
    EXPECT_EQ(twtest::readFile(b), QByteArray("preferred"));
    for (const QString& f : {a, b}) {
        EXPECT_EQ(QFileInfo(f).absolutePath(), QDir(PrivateTempFolder()).absolutePath());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        QFile::remove(f);
    }
}
