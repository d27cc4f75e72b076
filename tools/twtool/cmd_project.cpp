// Project files from the command line: make one, add folders and scripts,
// show the tree of items.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QFileInfo>
#include <memory>

namespace {

using twtool::findPath;
using twtool::openProject;
using twtool::prefs;

int cmdProjectNew(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool project-new FILE.tpj\n";
        return 2;
    }
    tw::TMySQLTree t(QFileInfo(args[0]).absolutePath(), &prefs());
    tw::CommandLineJobState().Active = true;
    try {
        if (!t.CreateNew(QFileInfo(args[0]).absoluteFilePath()))
            return 1;
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    twtool::out() << t.WorkDirectory() << "\n";
    t.CloseProject();
    return 0;
}

int cmdProjectAdd(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString parentPath = twtool::takeOption(args, QStringLiteral("--parent"));
    const QString import = twtool::takeOption(args, QStringLiteral("--file"));
    if (args.size() != 3 || (args[1] != QLatin1String("folder") && args[1] != QLatin1String("script"))) {
        twtool::err() << "usage: twtool project-add [--parent PATH] [--file TEXTFILE] FILE.tpj folder|script NAME\n";
        return 2;
    }
    auto t = openProject(args[0]);
    if (!t)
        return 1;
    tw::TProjectTreeItem* parent = findPath(*t, parentPath);
    if (!parent || !parent->Data() || !parent->Data()->IsContainerType()) {
        twtool::err() << "no folder " << parentPath << "\n";
        return 1;
    }
    tw::TProjectTreeItem* node = parent->AddChild(args[2]);
    auto* item = new tw::TSQLItem(node, t.get(), args[1] == QLatin1String("folder") ? tw::itFolder : tw::itSQLFile);
    tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    if (!import.isEmpty()) {
        if (!QFileInfo(import).isFile()) {
            twtool::err() << "cannot read " << import << "\n";
            return 1;
        }
        item->ImportText(import, true);
    }
    t->SetProjectModifiedFlag(true);
    t->Save();
    twtool::out() << item->CodeID() << "\t" << item->FileName() << "\n";
    t->CloseProject();
    return 0;
}

int cmdProjectTree(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool project-tree FILE.tpj\n";
        return 2;
    }
    auto t = openProject(args[0]);
    if (!t)
        return 1;
    for (tw::TProjectTreeItem* n : t->TreeView()->AllItems()) {
        const tw::TSQLItem* it = n->Data();
        if (!it)
            continue;
        twtool::out() << QString(2 * n->Level(), QLatin1Char(' ')) << n->Text << "\t" << tw::ItemTypeCaption(it->ItemType())
                      << "\t" << it->CodeID();
        if (it->IsFileType())
            twtool::out() << "\t" << it->FileName() << "\t" << (n->ColumnText.isEmpty() ? QString() : n->ColumnText[0]);
        twtool::out() << "\n";
    }
    t->CloseProject();
    return 0;
}

} // namespace

TW_COMMAND("project-new", "FILE.tpj   make a project file from the template with its work folder", cmdProjectNew);
TW_COMMAND("project-add", "[--parent PATH] [--file TEXT] FILE.tpj folder|script NAME   add an item and save",
           cmdProjectAdd);
TW_COMMAND("project-tree", "FILE.tpj   the items of a project: caption, kind, code id, file, status", cmdProjectTree);
