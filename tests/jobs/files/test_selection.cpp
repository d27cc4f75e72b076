// A job's selection applied to a project tree, with the refresh settings of
// RefreshPref.xml; the same through twtool on a project file.
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/XMLRegistryFile_p.h"
#include "jobs/JobFiles.h"
#include "platform/rtl/Exception.h"
#include "project/model/ProjectHost.h"
#include "project/model/RefreshStatus.h"
#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tw;

namespace {

QString newDir()
{
    static int n = 0;
    const QString d = twtest::scratchDir() + QStringLiteral("/sel%1").arg(++n);
    QDir().mkpath(d);
    return d;
}

// Project
//   F1: s1, s2
//   F2: s3
//   s4
struct Demo {
    twtest::ProjectServices services;
    QString path;
    std::unique_ptr<TMySQLTree> tree;
    QMap<QString, TProjectTreeItem*> node;

    Demo()
    {
        path = newDir() + QStringLiteral("/demo.tpj");
        tree = twtest::newProject(path);
        TProjectTreeItem* root = tree->TreeView()->Top(0);
        node[QStringLiteral("Project")] = root;
        TProjectTreeItem* f1 = add(root, QStringLiteral("F1"), itFolder);
        add(f1, QStringLiteral("s1"), itSQLFile);
        add(f1, QStringLiteral("s2"), itSQLFile);
        TProjectTreeItem* f2 = add(root, QStringLiteral("F2"), itFolder);
        add(f2, QStringLiteral("s3"), itSQLFile);
        add(root, QStringLiteral("s4"), itSQLFile);
        tree->SetProjectModifiedFlag(true);
        tree->Save();
        for (TProjectTreeItem* n : tree->TreeView()->AllItems())
            n->ShowCheckBox = true;
    }
    TProjectTreeItem* add(TProjectTreeItem* parent, const QString& name, TSQLItemType type)
    {
        TProjectTreeItem* n = parent->AddChild(name);
        auto* item = new TSQLItem(n, tree.get(), type);
        TMySQLTree::UpdateProjectTreeItemDisplay(n);
        item->UpdateItemInProjectDB();
        node[name] = n;
        return n;
    }
    int id(const char* name) { return node[QString::fromLatin1(name)]->Data()->CodeID(); }
    QString ids(std::initializer_list<const char*> names)
    {
        QStringList l;
        for (const char* n : names)
            l << QString::number(id(n));
        return l.join(QLatin1Char('~'));
    }
    // "name:c" checked, "name:g" grayed, for every marked node in tree order.
    QString marks()
    {
        QStringList l;
        for (TProjectTreeItem* n : tree->TreeView()->AllItems())
            if (n->Checked || n->Grayed)
                l << node.key(n) + (n->Checked ? QStringLiteral(":c") : QStringLiteral(":g"));
        return l.join(QLatin1Char(' '));
    }
    ~Demo()
    {
        if (tree)
            tree->CloseProject();
    }
};

} // namespace

TEST(JobSelection, CheckStatesAndCounts)
{
    struct Case {
        std::initializer_list<const char*> items;
        bool all;
        const char* marks;
        int scripts, folders;
    };
    const Case cases[] = {
        // A folder is checked without touching its children.
        {{"F2"}, false, "F2:c", 0, 1},
        // A leaf climbs: a sibling unchecked leaves the parent grayed.
        {{"s1"}, false, "Project:g F1:g s1:c", 1, 0},
        {{"s1", "s2"}, false, "Project:g F1:c s1:c s2:c", 2, 0},
        {{"s1", "s2", "s3", "s4"}, false, "Project:c F1:c s1:c s2:c F2:c s3:c s4:c", 4, 0},
        // The whole project: only the project item, nothing counted.
        {{}, true, "Project:c", 0, 0},
    };
    for (const Case& c : cases) {
        Demo d;
        int scripts = -1, folders = -1;
        ApplyJobSelection(QString(), d.ids(c.items), c.all, d.tree->TreeView(), true, scripts, folders);
        EXPECT_EQ(d.marks(), QString::fromLatin1(c.marks)) << c.marks;
        EXPECT_EQ(scripts, c.scripts) << c.marks;
        EXPECT_EQ(folders, c.folders) << c.marks;
        // Selected at its own turn when checked: the items of the selection
        // (and the project with the flag), not the parents checked later by a child.
        for (TProjectTreeItem* n : d.tree->TreeView()->AllItems()) {
            const bool listed = std::find(c.items.begin(), c.items.end(), d.node.key(n)) != c.items.end()
                                || (c.all && n == d.node["Project"]);
            EXPECT_EQ(n->Selected, listed) << n->Text.toStdString();
        }
        EXPECT_EQ(d.tree->TreeView()->UpdateCount(), 0);
    }
}

TEST(JobSelection, SelectFlagClearKeepsTheSelectionAndBadPartsChangeNothing)
{
    Demo d;
    d.node["s4"]->Selected = true;
    int scripts = 0, folders = 0;
    ApplyJobSelection(QString(), d.ids({"s3"}), false, d.tree->TreeView(), false, scripts, folders);
    EXPECT_TRUE(d.node["s4"]->Selected);
    EXPECT_FALSE(d.node["s3"]->Selected);
    EXPECT_EQ(d.marks(), QStringLiteral("Project:g F2:c s3:c"));

    Demo e;
    e.node["s4"]->Selected = true;
    for (const QString& bad : {QStringLiteral("12~x"), QStringLiteral("12~~13"), QStringLiteral("1.5")}) {
        EXPECT_THROW(ApplyJobSelection(QString(), bad, true, e.tree->TreeView(), true, scripts, folders),
                     rtl::EConvertError);
        EXPECT_EQ(e.marks(), QString());
        EXPECT_TRUE(e.node["s4"]->Selected);
        EXPECT_EQ(e.tree->TreeView()->UpdateCount(), 0);
    }
}

TEST(JobSelection, RefreshSettingsFromTheFile)
{
    Demo d;
    d.node["s2"]->Data()->RefreshPref().ObjectFilter = QStringLiteral("kept");
    const QString file = newDir() + QStringLiteral("/RefreshPref.xml");
    // Written by the manager's writer: UTF-8, non-ASCII text survives.
    WriteRefreshPrefFile(file, {{d.id("s1"), QStringLiteral("<ObjectFilter>r\u00e9sum\u00e9*.pkb</ObjectFilter>\r\n"
                                                             "<Recursively>1</Recursively>")},
                                {999999, QStringLiteral("<ObjectFilter>unknown</ObjectFilter>")}});
    int scripts = 0, folders = 0;
    ApplyJobSelection(file, QString(), false, d.tree->TreeView(), false, scripts, folders);
    const TRefreshPref& s1 = d.node["s1"]->Data()->RefreshPref();
    EXPECT_EQ(s1.ObjectFilter, QStringLiteral("r\u00e9sum\u00e9*.pkb"));
    EXPECT_TRUE(s1.Recursively);
    EXPECT_EQ(d.node["s2"]->Data()->RefreshPref().ObjectFilter, QStringLiteral("kept"));
    EXPECT_EQ(d.marks(), QString());

    // The project item's own writer of the file agrees: UTF-8 both ways.
    const QString second = newDir() + QStringLiteral("/RefreshPref.xml");
    d.tree->RefreshPrefStoragePath = second;
    TSQLItem* s3 = d.node["s3"]->Data();
    s3->RefreshStatus().SourceType = stFile;
    s3->RefreshPref().ObjectFilter = QStringLiteral("\u00fcber*.sql");
    s3->SaveRefreshPrefToXML(s3->RefreshPref().AsString(), s3->CodeID());
    EXPECT_TRUE(twtest::readFile(second).contains("\xc3\xbc" "ber*.sql"));
    s3->RefreshPref().ObjectFilter.clear();
    ApplyJobSelection(second, QString(), false, d.tree->TreeView(), false, scripts, folders);
    EXPECT_EQ(s3->RefreshPref().ObjectFilter, QStringLiteral("\u00fcber*.sql"));
    EXPECT_EQ(s3->LoadRefreshPrefFromXML(s3->CodeID()), s3->RefreshPref().AsString());
}

TEST(JobSelection, RefreshPrefFileReadsUtf8AndTheLegacyCodePage)
{
    const QString dir = newDir();
    const QString entry = QStringLiteral("<?xml version=\"1.0\"?>\r\n<data>\r\n  <item codeid=\"7\">\r\n"
                                         "    <source_refresh_pref>\r\n       <ObjectFilter>caf\u00e9</ObjectFilter>\r\n"
                                         "    </source_refresh_pref>\r\n  </item>\r\n  <item codeid=\"x\">\r\n"
                                         "    <other>t</other>\r\n  </item>\r\n</data>\r\n");
    for (const QByteArray& bytes : {entry.toUtf8(), xmlfile::AnsiEncode(entry)}) {
        const QString file = dir + QStringLiteral("/r.xml");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const QList<TRefreshPrefEntry> e = ReadRefreshPrefFile(file);
        ASSERT_EQ(e.size(), 2);
        EXPECT_EQ(e[0].CodeID, 7);
        EXPECT_EQ(e[0].Xml, QStringLiteral("<ObjectFilter>caf\u00e9</ObjectFilter>"));
        // Not a number: -1; another first child gives its own text.
        EXPECT_EQ(e[1].CodeID, -1);
        EXPECT_EQ(e[1].Xml, QStringLiteral("<other>t</other>"));
    }
    EXPECT_TRUE(ReadRefreshPrefFile(dir + QStringLiteral("/missing.xml")).isEmpty());
}

TEST(JobSelection, TwtoolSelectOnAProjectFile)
{
    QString project, job;
    QString ids, s1, expected;
    {
        Demo d;
        project = d.path;
        s1 = QString::number(d.id("s1"));
        ids = d.ids({"s1", "F2"});
        expected = QStringLiteral("%5\t%1\tgrayed\n  F1\t%2\tgrayed\n    s1\t%3\tchecked\tselected\n"
                                  "  F2\t%4\tchecked\tselected\nscripts=1\nfolders=1\n")
                       .arg(d.id("Project")).arg(d.id("F1")).arg(d.id("s1")).arg(d.id("F2")).arg(d.node["Project"]->Text);
    }
    const QString dir = newDir();
    job = dir + QStringLiteral("/j.scr");
    auto writeJob = [&](const QString& select, bool all) {
        TQkIniFile f(job, true);
        f.SetStrings({QStringLiteral("[Options]"), QStringLiteral("Name=Select"),
                      QStringLiteral("SelectItems=") + select,
                      QStringLiteral("AllItemsSelected=") + (all ? QStringLiteral("1") : QStringLiteral("0"))});
        f.Close();
    };
    writeJob(ids, false);
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "select", project, job}, &out, &err), 0)
        << err.data();
    EXPECT_EQ(QString::fromUtf8(out), expected);

    writeJob(QString(), true);
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "select", project, job}, &out, &err), 0);
    EXPECT_TRUE(QString::fromUtf8(out).endsWith(QStringLiteral("\tchecked\tselected\nscripts=0\nfolders=0\n")));
    EXPECT_EQ(QString::fromUtf8(out).count(QStringLiteral("checked")), 1);

    writeJob(s1 + QStringLiteral("~x"), false);
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "select", project, job}, &out, &err), 1);
    EXPECT_TRUE(err.contains("'x' is not a valid integer value")) << err.data();
    EXPECT_TRUE(err.contains("items changed: 0")) << err.data();
}

namespace {

// What the host showed: the progress window's texts and the busy cursor.
struct RecordingHost : IProjectHost {
    struct Seen {
        QStringList labels;
        QString caption;
        int max = 0, position = 0;
    };
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();
    int busy = 0;
    QList<bool> cursor;
    struct Progress : TNullProjectProgress {
        std::shared_ptr<Seen> s;
        void SetLabel(const QString& t) override { s->labels << t; }
        void SetMax(int m) override { s->max = m; }
        void SetPosition(int p) override { s->position = p; }
        void Step() override { ++s->position; }
    };
    std::unique_ptr<IProjectProgress> ShowProgress(const QString& caption, const QString& label, int max) override
    {
        auto p = std::make_unique<Progress>();
        p->s = seen;
        seen->caption = caption;
        seen->labels << label;
        seen->max = max;
        return p;
    }
    void SetBusyCursor(bool on) override { cursor << on; }
};

} // namespace

TEST(JobSelection, LargeTreesShowProgressAndRestoreTheCursor)
{
    for (int count : {10000, 10001}) {
        TProjectTreeView view;
        TProjectTreeItem* root = view.AddItem(nullptr, QStringLiteral("root"));
        for (int i = 1; i < count; ++i)
            root->AddChild(QString::number(i));
        RecordingHost host;
        int scripts = 0, folders = 0;
        ApplyJobSelection(QString(), QStringLiteral("1"), false, &view, true, scripts, folders, &host);
        EXPECT_EQ(host.cursor, QList<bool>({true, false}));
        if (count == 10000) {
            EXPECT_TRUE(host.seen->labels.isEmpty());
            continue;
        }
        EXPECT_EQ(host.seen->caption, QStringLiteral("Please Wait..."));
        EXPECT_EQ(host.seen->labels, QStringList({"Load project elements", "Update project tree"}));
        EXPECT_EQ(host.seen->max, count - 1);
        EXPECT_EQ(host.seen->position, 0); // items without a project item do not step
    }
}
