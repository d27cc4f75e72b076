// The seed archive of the demo project: the bundled scripts made into the
// demo's project file and work folder, with their later versions and the
// sample folder linked to its files, packed as the program's archive, not
// analysed (the program's rebuild run analyses it).
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "app/ZipArchive.h"
#include "common/AppHooks.h"
#include "jobs/DemoProject.h"
#include "platform/rtl/Exception.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/wizard/NewProjectWizard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSamples = QStringLiteral("Samples from Oracle");
const QString kVersions = QStringLiteral("versions");

// Answers every question of the wizard safely.
struct Quiet : tw::IMessagePresenter {
    QStringList texts;
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        return tw::HeadlessMessagePresenter::safeResult(r);
    }
};

QString readText(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("cannot read ") + file);
    return QString::fromUtf8(f.readAll());
}

// The scripts of the source folder, the sample folder linked, the rest copied.
QString createProject(const QString& source, const QString& dataFolder)
{
    tw::TNewProjectWizardModel w(tw::iwmNewProject, tw::twImport);
    w.Unattended = true;
    w.Settings.AddMode = tw::amFoldersAndFiles;
    tw::TCheckTreeNode* root = w.LoadFileSystemSource(source);
    w.SetRoot(tw::DemoProjectHandler::GetDisplayName());
    const QDir src(source);
    auto check = [&](const QString& name, bool on) {
        if (auto* n = w.FindFileTreeNodeByPath(src.absoluteFilePath(name)))
            w.CheckFileNode(n, on);
    };
    w.CheckFileNode(root, true);
    for (const QString& skipped : src.entryList({QStringLiteral("*.ini"), QStringLiteral("*.xml"), QStringLiteral("*.md")}, QDir::Files))
        check(skipped, false);
    check(kVersions, false);
    check(kSamples, false);
    w.AddSelection(1, false);
    w.CheckFileNode(root, false);
    check(kSamples, true);
    w.AddSelection(1, true);
    return w.CreateProject(dataFolder, &twtool::prefs());
}

// "<item name>.<n>" files in the versions folder become versions n of the item.
void addVersions(const QString& projectFile, const QString& versions)
{
    auto t = twtool::openProject(projectFile);
    if (!t)
        throw rtl::Exception(QStringLiteral("cannot open ") + projectFile);
    QStringList files = QDir(versions).entryList(QDir::Files);
    auto number = [](const QString& f) { return f.mid(f.lastIndexOf(QLatin1Char('.')) + 1).toInt(); };
    std::stable_sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return number(a) < number(b); });
    for (const QString& f : files) {
        const QString item = f.left(f.lastIndexOf(QLatin1Char('.')));
        tw::TProjectTreeItem* node = nullptr;
        for (tw::TProjectTreeItem* n : t->TreeView()->AllItems())
            if (n->Data() && n->Data()->IsFileType() && n->Text == item)
                node = n;
        if (!node)
            throw rtl::Exception(QStringLiteral("no item ") + item + QStringLiteral(" for ") + f);
        tw::TScriptVersionHolder& h = node->Data()->VersionHolder();
        if (!h.Loaded())
            h.LoadFromDB();
        h.AddNewVersion(QStringLiteral("Version %1").arg(number(f)), readText(QDir(versions).filePath(f)));
    }
    // The first version is the actual one until the rebuild chooses.
    for (tw::TProjectTreeItem* n : t->TreeView()->AllItems())
        if (n->Data() && n->Data()->IsFileType() && n->Data()->VersionHolder().VersionCount() > 1)
            n->Data()->VersionHolder().SetActualVersionNo(1);
    t->SetProjectModifiedFlag(true);
    if (!t->Save())
        throw rtl::Exception(QStringLiteral("cannot save ") + projectFile);
    t->CloseProject();
}

int cmdDemoSeed(const QStringList& args)
{
    if (args.size() != 2) {
        twtool::err() << "usage: twtool demo-seed SOURCE-FOLDER OUTPUT-FOLDER\n"
                         "  writes OUTPUT-FOLDER/DemoProject.zip (the project is made in OUTPUT-FOLDER/seed)\n";
        return 2;
    }
    const QString source = QFileInfo(args[0]).absoluteFilePath();
    const QString out = QFileInfo(args[1]).absoluteFilePath();
    if (!QFileInfo(source).isDir()) {
        twtool::err() << "twtool demo-seed: no folder " << source << "\n";
        return 1;
    }
    Quiet quiet;
    tw::setMessagePresenter(&quiet);
    struct Restore {
        ~Restore() { tw::setMessagePresenter(nullptr); }
    } restore;
    tw::CommandLineJobState().Active = true;
    const QString data = out + QStringLiteral("/seed/");
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    try {
        const QString file = createProject(source, data);
        if (file.isEmpty()) {
            for (const QString& t : quiet.texts)
                twtool::err() << "twtool demo-seed: " << t << "\n";
            return 1;
        }
        if (QFileInfo(QDir(source).filePath(kVersions)).isDir())
            addVersions(file, QDir(source).filePath(kVersions));
        // The sample files as the installation links them: the work folder
        // of an archive has sub-folders.
        const QString work = data + tw::DemoProjectHandler::GetDisplayName();
        const QString linked = work + QStringLiteral("/Linked files/");
        QDir().mkpath(linked);
        const QDir samples(QDir(source).filePath(kSamples));
        for (const QString& f : samples.entryList(QDir::Files))
            QFile::copy(samples.filePath(f), linked + f);
        const QString archive = out + QStringLiteral("/DemoProject.zip");
        QFile::remove(archive);
        std::unique_ptr<tw::TZipArchiveWriter> writer = tw::CreateZipArchiveWriter();
        tw::AddFileToArchive(*writer, file, false, QString());
        tw::AddFolderToArchive(*writer, work, QStringLiteral("*"), true, true, data);
        tw::SaveArchive(*writer, archive, false);
        twtool::out() << archive << "\n";
        return 0;
    } catch (const rtl::Exception& e) {
        twtool::err() << "twtool demo-seed: " << e.message() << "\n";
    } catch (const std::exception& e) {
        twtool::err() << "twtool demo-seed: " << e.what() << "\n";
    }
    return 1;
}

} // namespace

TW_COMMAND("demo-seed", "SOURCE OUT   the demo project's seed archive OUT/DemoProject.zip from the bundled scripts",
           cmdDemoSeed);
