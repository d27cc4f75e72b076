// The start-up window over a scripted host, and the folder file list.
#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "ui/startup/FolderFileList.h"
#include "ui/startup/Splash.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace tw;
using namespace tw::ui;

namespace {

int g_lang = 0;
int testLanguage() { return g_lang; }

QString pngFolder()
{
    const QString png = QDir::currentPath() + QStringLiteral("/ui_startup_png");
    QDir().mkpath(png);
    return png;
}

struct Host {
    QStringList recent;
    QString last;
    QStringList calls;
    bool demoExists = false;
    bool show = true;
    QString chosen;
    TSplashHost make()
    {
        TSplashHost h;
        h.Version = TVersionValue{5, 2, 0, 123};
        h.RecentProjects = [this] { return recent; };
        h.LastProjectName = [this] { return last; };
        h.SetLastProjectName = [this](const QString& n) { last = n; };
        h.AddDemoProjectToProjectMRUList = [this] {
            if (!demoExists)
                return false;
            recent << QStringLiteral("/demo/Demo.tpj");
            return true;
        };
        h.GetDemoProjectName = [] { return QStringLiteral("/demo/Demo.tpj"); };
        h.FillComboBox = [this] { calls << QStringLiteral("fill"); };
        h.OpenRecentProject = [this](int i) { calls << QStringLiteral("recent %1").arg(i); };
        h.NewProject = [this] { calls << QStringLiteral("new"); };
        h.OpenProject = [this](const QString& f) { calls << QStringLiteral("open ") + f; };
        h.ChooseProjectFile = [this](const QString&, const QString&, const QString&) { return chosen; };
        h.ShowSplashOnStart = &show;
        return h;
    }
};

TEST(Splash, CaptionsInBothLanguages)
{
    Host host;
    TFSplash w(host.make());
    w.ApplySplashStyle();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarnwell Startup Window"));
    EXPECT_EQ(w.lWelcome->text(), QStringLiteral("Welcome to Tarnwell 5"));
    EXPECT_EQ(w.bCreateProject->text(), QStringLiteral("CREATE A PROJECT"));
    EXPECT_EQ(w.bOpenRecent->text(), QStringLiteral("OPEN RECENT"));
    EXPECT_EQ(w.bOpenFromFile->text(), QStringLiteral("OPEN FROM FILE"));
    EXPECT_EQ(w.lVersion->text(), QStringLiteral("Version: 5.2 [Release 0 Build 123] (64-bit)"));
    EXPECT_TRUE(w.cbShowSplashOnStart->isChecked());
    // The buttons stand 20 pixels apart around the centred one.
    EXPECT_EQ(w.bOpenRecent->x() - w.bCreateProject->geometry().right() - 1, 20);
    w.grab().save(pngFolder() + QStringLiteral("/splash.png"));
    setLanguageIndexHook(testLanguage);
    g_lang = 1;
    w.SetSplashCaptions();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Начальное окно Tarnwell"));
    g_lang = 0;
    w.SetSplashCaptions();
    w.cbShowSplashOnStart->setChecked(false);
}

TEST(Splash, RecentMenuItems)
{
    QTemporaryDir dir;
    ProjectLocationFolder = dir.path() + QStringLiteral("/loc/");
    Host host;
    const QString p = dir.path();
    host.recent = {p + QStringLiteral("/a/My.Project.tpj"), ProjectLocationFolder + QStringLiteral("In.tpj")};
    TFSplash w(host.make());
    w.show();
    const QList<QAction*> items = w.pmRecentProjects->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->property("Caption").toString(),
              QStringLiteral("<font color=\"gray\">%1/a/</font>My.Project").arg(p));
    EXPECT_EQ(items[0]->toolTip(), host.recent[0]);
    EXPECT_EQ(items[0]->data().toInt(), 0);
    EXPECT_EQ(items[1]->property("Caption").toString(), QStringLiteral("<font color=\"gray\"></font>In"));
    EXPECT_EQ(items[1]->data().toInt(), 1);
    EXPECT_GE(w.TextWidth(), 100);
    // Far to the right of the screen the texts still get 100 pixels.
    w.move(5000, 0);
    EXPECT_EQ(w.TextWidth(), 100);

    items[1]->trigger();
    EXPECT_EQ(host.calls, QStringList({"recent 1"}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(Splash, EmptyListOffersTheDemoProject)
{
    Host host;
    host.demoExists = true;
    TFSplash w(host.make());
    w.show();
    ASSERT_EQ(w.pmRecentProjects->actions().size(), 1);
    EXPECT_EQ(w.pmRecentProjects->actions()[0]->toolTip(), QStringLiteral("/demo/Demo.tpj"));
    EXPECT_EQ(host.last, QStringLiteral("/demo/Demo.tpj"));
    EXPECT_EQ(host.calls, QStringList({"fill"}));
}

TEST(Splash, ShowReturnsWhetherAnActionWasChosen)
{
    Host host;
    auto closeSoon = [] {
        QTimer::singleShot(50, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
    };
    closeSoon();
    EXPECT_FALSE(TFSplash::Show(host.make()));
    for (int action = 0; action < 3; ++action) {
        host.chosen = QStringLiteral("/p/x.tpj");
        QTimer::singleShot(50, [action] {
            auto* w = dynamic_cast<TFSplash*>(QApplication::activeModalWidget());
            if (!w)
                return;
            if (action == 0)
                w->aCreateProject->trigger();
            else if (action == 1)
                w->aOpenFromFile->trigger();
            else
                w->RecentMenuItemClick(w->aOpenRecent); // an item without caption still closes
        });
        EXPECT_TRUE(TFSplash::Show(host.make())) << action;
    }
    EXPECT_EQ(host.calls, QStringList({"new", "open /p/x.tpj"}));
    // A cancelled file dialog keeps the window.
    host.chosen.clear();
    TFSplash w(host.make());
    w.show();
    w.aOpenFromFileExecute();
    EXPECT_TRUE(w.isVisible());
}

TEST(FolderView, RowsAttributesAndMask)
{
    QTemporaryDir dir;
    const QString f = dir.path() + QLatin1Char('/');
    QFile b(f + QStringLiteral("b.txt"));
    b.open(QIODevice::WriteOnly);
    b.write("12345");
    b.close();
    QFile h(f + QStringLiteral(".hidden"));
    h.open(QIODevice::WriteOnly);
    h.close();
    QDir().mkpath(f + QStringLiteral("a"));

    QTreeWidget list;
    list.setProperty("ViewStyle", QStringLiteral("report"));
    FillFolderListView(&list, f, {}, true, false);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    QStringList captions, attrs;
    for (int i = 0; i < 3; ++i) {
        captions << list.topLevelItem(i)->text(0);
        attrs << list.topLevelItem(i)->text(5);
    }
    EXPECT_EQ(captions, QStringList({".hidden", "a", "b.txt"}));
    EXPECT_EQ(attrs, QStringList({"AH", "DA", "A"}));
    EXPECT_EQ(list.topLevelItem(1)->text(1), QString());
    EXPECT_EQ(list.topLevelItem(2)->text(1), QStringLiteral("         5"));
    EXPECT_EQ(list.topLevelItem(2)->text(6), QStringLiteral("b.txt"));
    EXPECT_EQ(list.topLevelItem(2)->text(7), f + QStringLiteral("b.txt"));
    EXPECT_FALSE(list.topLevelItem(2)->text(3).isEmpty());
    EXPECT_EQ(list.property("ViewStyle").toString(), QStringLiteral("report"));

    FillFolderListView(&list, f, QStringLiteral("*.TXT"), true, false);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("b.txt"));
    FillFolderListView(&list, f, {}, false, false);
    EXPECT_EQ(list.topLevelItemCount(), 2);

    QTemporaryDir empty;
    FillFolderListView(&list, empty.path() + QLatin1Char('/'), {}, true, false);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(list.property("ViewStyle").toString(), QStringLiteral("report"));
}

} // namespace
