// A new project from a folder of scripts without the wizard's window: the
// folder becomes the source tree, its checked part is added to the project
// tree in the chosen mode and the project is created from it (the job
// manager's path too).
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "common/AppHooks.h"
#include "platform/rtl/Exception.h"
#include "project/model/MySQLTree.h"
#include "project/wizard/NewProjectWizard.h"
#if defined(HAVE_TW_UI_WIZARD_FORMS)
#include "app/Preferences.h"
#include "ui/wizard/forms/FormsImport.h"
#endif

#include <QDir>
#include <QFileInfo>

namespace {

// Answers the replace question when asked to replace, everything else safely.
struct Answers : tw::IMessagePresenter {
    bool replace = false;
    QStringList texts;
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        if (replace && r.text.contains(QLatin1String("already exists")))
            return tw::mrYes;
        return tw::HeadlessMessagePresenter::safeResult(r);
    }
};

void dump(const tw::TCheckTreeNode* n, int level)
{
    twtool::out() << QString(2 * level, QLatin1Char(' ')) << n->Text() << "\n";
    for (int i = 0; i < n->Count(); ++i)
        dump(n->Child(i), level + 1);
}

int cmdNewProject(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString folder = twtool::takeOption(args, QStringLiteral("--folder"));
    const QString name = twtool::takeOption(args, QStringLiteral("--name"));
    const QString source = twtool::takeOption(args, QStringLiteral("--source"));
    const QString mode = twtool::takeOption(args, QStringLiteral("--mode"), QStringLiteral("files-and-folders"));
    const QStringList checks = twtool::takeOptions(args, QStringLiteral("--check"));
    const bool link = twtool::takeFlag(args, QStringLiteral("--link"));
    const bool ignoreWrapped = twtool::takeFlag(args, QStringLiteral("--ignore-wrapped"));
    Answers answers;
    answers.replace = twtool::takeFlag(args, QStringLiteral("--replace"));
    static const QStringList modes = {QStringLiteral("files-and-folders"), QStringLiteral("files-only"), QStringLiteral("checked-only")};
    if (folder.isEmpty() || name.isEmpty() || source.isEmpty() || !args.isEmpty() || !modes.contains(mode)) {
        twtool::err() << "usage: twtool new-project --folder DIR --name P --source SRC [--mode "
                         "files-and-folders|files-only|checked-only] [--check PATH]... [--link] [--ignore-wrapped] [--replace]\n"
                         "  PATH: a file or folder below SRC to check (default: all of SRC)\n";
        return 2;
    }
    if (!QFileInfo(source).isDir()) {
        twtool::err() << "twtool new-project: no folder " << source << "\n";
        return 1;
    }
    tw::setMessagePresenter(&answers);
    struct Restore {
        ~Restore() { tw::setMessagePresenter(nullptr); }
    } restore;
    tw::CommandLineJobState().Active = true;
    tw::TNewProjectNameHost host;
    host.ProjectLocationFolder = QFileInfo(folder).absoluteFilePath();
    if (!tw::ValidateNewProjectName(name, QString(), host)) {
        for (const QString& t : answers.texts)
            twtool::err() << "twtool new-project: " << t << "\n";
        return 1;
    }
    try {
        tw::TNewProjectWizardModel w(tw::iwmNewProject, tw::twImport);
        w.Unattended = true;
#if defined(HAVE_TW_UI_WIZARD_FORMS)
        // Forms modules and libraries go through the reader of the preferences' Forms home.
        tw::TFormsImport forms(&w);
        w.Forms = &forms;
        w.FormsHome = tw::GlobalPreferencesRec().OracleFormsHome;
#endif
        w.Settings.AddMode = mode == modes[0] ? tw::amFoldersAndFiles : mode == modes[1] ? tw::amFilesOnly : tw::amCheckedOnly;
        w.Settings.IgnoreWrapped = ignoreWrapped;
        tw::TCheckTreeNode* root = w.LoadFileSystemSource(source);
        if (checks.isEmpty())
            w.CheckFileNode(root, true);
        for (const QString& c : checks) {
            auto* n = w.FindFileTreeNodeByPath(QDir(source).absoluteFilePath(c));
            if (!n) {
                twtool::err() << "twtool new-project: no file or folder " << c << " in " << source << "\n";
                return 1;
            }
            w.CheckFileNode(n, true);
        }
        w.SetRoot(name.trimmed());
        w.AddSelection(1, link);
        const QString file = w.CreateProject(folder, &twtool::prefs());
        if (file.isEmpty())
            return 1;
        twtool::out() << file << "\n";
        dump(w.Root(), 0);
        return 0;
    } catch (const rtl::Exception& e) {
        twtool::err() << "twtool new-project: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        twtool::err() << "twtool new-project: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

TW_COMMAND("new-project", "--folder DIR --name P --source SRC [--mode M] [--link] [--ignore-wrapped]   a project from a folder",
           cmdNewProject);
