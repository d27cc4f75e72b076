// Web links and browsers through twtool, on a fixture tree of desktop
// entries and fake browsers that record their arguments.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

void writeFile(const QString& path, const QByteArray& data, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    f.close();
    if (executable)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Sets the variables for the test and puts the old values back.
class Env {
public:
    void set(const char* name, const QString& value)
    {
        if (!FOld.contains(name))
            FOld.insert(name, qgetenv(name));
        qputenv(name, value.toLocal8Bit());
    }
    ~Env()
    {
        for (auto it = FOld.begin(); it != FOld.end(); ++it)
            qputenv(it.key().constData(), it.value());
    }

private:
    QMap<QByteArray, QByteArray> FOld;
};

class SiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = dir.path();
        auto fake = [this](const QString& name) {
            writeFile(t + "/bin/" + name,
                      "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (t + "/argv-" + name).toUtf8() + "'\n", true);
        };
        fake("chromium");
        fake("firefox");
        writeFile(t + "/bin2/otherbrowser", "#!/bin/sh\n", true);
        auto entry = [this](const QString& file, const QString& name, const QString& exec, const QString& cats) {
            writeFile(file, ("[Desktop Entry]\nType=Application\nName=" + name + "\nName[de]=Anders\nExec=" + exec +
                             "\nCategories=" + cats + "\n")
                                .toUtf8());
        };
        entry(t + "/sys/applications/firefox.desktop", "Mozilla Firefox 89.0 (x64 en-US)", "firefox %u",
              "Network;WebBrowser;");
        entry(t + "/sys/applications/chromium.desktop", "Chromium", "chromium %U", "Network;WebBrowser;");
        entry(t + "/sys/applications/editor.desktop", "Editor", "firefox", "Utility;");
        entry(t + "/user/applications/my-firefox.desktop", "My Firefox", "\"" + t + "/bin/firefox\" %u", "WebBrowser;");
        entry(t + "/user/applications/other.desktop", "Other", t + "/bin2/otherbrowser", "WebBrowser;");
        writeFile(t + "/cfg/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=chromium.desktop\n");
        env.set("XDG_DATA_DIRS", t + "/sys");
        env.set("XDG_DATA_HOME", t + "/user");
        env.set("XDG_CONFIG_HOME", t + "/cfg");
        env.set("XDG_CONFIG_DIRS", t + "/nocfg");
        env.set("PATH", t + "/bin:" + qEnvironmentVariable("PATH"));
        QDir().mkpath(t + "/prog");
    }
    QString tw(const QStringList& args)
    {
        QByteArray out;
        EXPECT_EQ(twtest::runProgram("twtool", args, &out), 0) << args.join(' ').toStdString();
        return QString::fromUtf8(out);
    }
    QStringList argvOf(const QString& name)
    {
        QElapsedTimer timer;
        timer.start();
        const QString f = t + "/argv-" + name;
        while (!QFileInfo::exists(f) && timer.elapsed() < 5000)
            QThread::msleep(20);
        QThread::msleep(50);
        return QString::fromUtf8(twtest::readFile(f)).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QString t;
    Env env;
};

TEST_F(SiteTest, UrlsAndTheBackOfficeOverride)
{
    const QStringList plain = tw({"site-urls"}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(plain.size(), 8);
    const QStringList names = {"Project", "Company", "CompanyBackOffice", "Feedback", "FAQ", "ReleaseHistory",
                               "OQkScripts", "ProjectPage"};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(plain[i].startsWith(names[i] + "=")) << plain[i].toStdString();
    EXPECT_TRUE(plain[5].endsWith("/pages/release_notes?prod_id=1"));
    writeFile(t + "/user/Tarnwell/custom.ini", "[Custom]\nURLCompany=bo.example.test\n");
    const QStringList custom = tw({"site-urls"}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(custom[4], "FAQ=bo.example.test/page/tarnwell_faq_marketing");
    EXPECT_EQ(custom[6], "OQkScripts=bo.example.test/apps/auto_updates/");
    for (int i : {0, 1, 3})
        EXPECT_EQ(custom[i], plain[i]);
}

TEST_F(SiteTest, BrowserListOrderAndDuplicates)
{
    writeFile(t + "/prog/LV/Leafview", "#!/bin/sh\n", true);
    const QStringList lines = tw({"site-browsers", "--program-folder", t + "/prog", "--app", "/nowhere/browser"})
                                  .split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({"0\tLeafview\t" + t + "/prog/LV/Leafview\t0.0.0.0",
                                  "1\tChromium\t" + t + "/bin/chromium\t0.0.0.0\tdefault",
                                  "2\tMozilla Firefox\t" + t + "/bin/firefox\t0.0.0.0",
                                  "3\tOther\t" + t + "/bin2/otherbrowser\t0.0.0.0",
                                  "sys=Chromium " + t + "/bin/chromium", "app=Chromium " + t + "/bin/chromium",
                                  "viewer=Leafview " + t + "/prog/LV/Leafview"}));
    // Nothing installed: the single placeholder.
    env.set("XDG_DATA_DIRS", t + "/empty");
    env.set("XDG_DATA_HOME", t + "/empty");
    env.set("XDG_CONFIG_HOME", t + "/empty");
    EXPECT_EQ(tw({"site-browsers", "--program-folder", t + "/empty"}).split('\n', Qt::SkipEmptyParts),
              QStringList({"0\tDefault\t\t0.0.0.0", "sys=Default ", "app=Default ", "viewer=-"}));
}

TEST_F(SiteTest, OpeningByArgumentVector)
{
    const QString page = t + "/r.html";
    writeFile(page, "<html></html>");
    EXPECT_EQ(tw({"site-open-file", "--program-folder", t + "/prog", "--kind", "1", page}).trimmed().toInt(), 42);
    EXPECT_EQ(argvOf("chromium"), QStringList({"--allow-file-access-from-files", page}));

    // A quotation mark in the name stays inside the one argument.
    const QString odd = t + "/r\" --x.html";
    writeFile(odd, "<html></html>");
    EXPECT_EQ(tw({"site-open-file", "--program-folder", t + "/prog", "--app", t + "/bin/firefox", "--kind", "1", odd})
                  .trimmed()
                  .toInt(),
              42);
    EXPECT_EQ(argvOf("firefox"), QStringList({odd}));

    QFile::remove(t + "/argv-chromium");
    EXPECT_EQ(tw({"site-open-url", "--program-folder", t + "/prog", ""}), "10\n");
    EXPECT_EQ(tw({"site-open-url", "--program-folder", t + "/prog", "--kind", "7", "x"}), "10\n");
    EXPECT_EQ(tw({"site-open-file", "--program-folder", t + "/prog", t + "/doc.lvd"}), "10\n");
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(t + "/argv-chromium"));
}

} // namespace
