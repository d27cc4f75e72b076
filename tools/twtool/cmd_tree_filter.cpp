// The project tree's filter and texts from the command line: the items a
// filter leaves visible, and an item's caption and status hint.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/tree/TreeFilter.h"
#include "project/tree/TreeTexts.h"

#include <QFileInfo>
#include <memory>

namespace {

using twtool::findPath;
using twtool::openProject;

bool shown(const tw::TProjectTreeItem* n)
{
    for (; n; n = n->Parent())
        if (n->Hidden)
            return false;
    return true;
}

bool readInt(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

int cmdTreeFilter(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TFilterData f;
    const QString codes = twtool::takeOption(args, QStringLiteral("--status"));
    const bool okAlert = twtool::takeFlag(args, QStringLiteral("--ok-alert"));
    const bool okNoAlert = twtool::takeFlag(args, QStringLiteral("--ok-no-alert"));
    f.OK_Autofix = twtool::takeFlag(args, QStringLiteral("--autofix"));
    f.HideEmptyFolders = twtool::takeFlag(args, QStringLiteral("--hide-empty"));
    QStringList rules;
    for (QString g; !(g = twtool::takeOption(args, QStringLiteral("--rule"))).isEmpty();)
        rules << g;
    f.SetCodeReviewGUIDs(rules);
    f.Mask = twtool::takeOption(args, QStringLiteral("--mask"));
    f.MaskUsed = !f.Mask.isEmpty();
    f.Content = twtool::takeOption(args, QStringLiteral("--content"));
    f.ContentUsed = !f.Content.isEmpty();
    const QString source = twtool::takeOption(args, QStringLiteral("--sync-source"));
    const QString status = twtool::takeOption(args, QStringLiteral("--sync-status"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool tree-filter PROJECT.tpj [--status CODES] [--ok-alert] [--ok-no-alert] "
                         "[--autofix] [--rule GUID]... [--mask M] [--content TEXT] [--sync-source N] "
                         "[--sync-status N] [--hide-empty]\n";
        return 2;
    }
    if (!codes.isEmpty()) {
        // As the filter controls set the flags: OK with alerts (Warning) and
        // OK without are two boxes; both errors go together.
        f.StatusesUsed = true;
        bool ok = false;
        for (const QString& c : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            int v = 0;
            if (c.trimmed().size() != 2 || !readInt(c.trimmed(), 0, 7, v)) {
                twtool::err() << "bad status code: " << c << " (00 to 07)\n";
                return 2;
            }
            if (v == tw::isOK || v == tw::isWarning)
                ok = true;
            else if (v == tw::isError || v == tw::isPreprocessorError)
                f.StatusFlags[tw::isError] = f.StatusFlags[tw::isPreprocessorError] = true;
            else
                f.StatusFlags[v] = true;
        }
        const bool oka = ok && (okAlert || !okNoAlert);
        const bool okn = ok && (okNoAlert || !okAlert);
        f.StatusFlags[tw::isOK] = oka || okn;
        f.StatusFlags[tw::isWarning] = oka;
        f.StatusFlags[tw::isWarningNoWarning] = oka && okn;
    } else if (okAlert || okNoAlert || f.OK_Autofix || !rules.isEmpty()) {
        twtool::err() << "--ok-alert, --ok-no-alert, --autofix and --rule need --status with 00\n";
        return 2;
    }
    if (!source.isEmpty() || !status.isEmpty()) {
        f.RefreshStatusUsed = true;
        f.SyncFilter_Source = 2;
        if ((!source.isEmpty() && !readInt(source, 0, 2, f.SyncFilter_Source)) ||
            (!status.isEmpty() && !readInt(status, 0, 15, f.SyncFilter_Status))) {
            twtool::err() << "--sync-source takes 0 to 2, --sync-status 0 to 15\n";
            return 2;
        }
    }
    auto t = openProject(args.first());
    if (!t)
        return 1;
    int visible = 0, total = 0;
    try {
        tw::TProjectTreeView* view = t->TreeView();
        tw::FilterProjectTree(*t, view, f, true);
        for (tw::TProjectTreeItem* n : view->AllItems()) {
            const tw::TSQLItem* d = n->Data();
            if (!d || d->IsDeleted() || d->ItemType() == tw::itRecycleBin)
                continue;
            ++total;
            if (!shown(n))
                continue;
            ++visible;
            twtool::out() << QString(n->Level() * 2, QLatin1Char(' ')) << n->Text;
            if (!n->ColumnText.isEmpty())
                twtool::out() << "\t" << n->ColumnText.first();
            twtool::out() << "\n";
        }
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        t->CloseProject();
        return 1;
    }
    twtool::out() << "visible " << visible << " of " << total << "\n";
    t->CloseProject();
    return 0;
}

int cmdItemHint(const QStringList& args)
{
    if (args.size() != 2) {
        twtool::err() << "usage: twtool item-hint PROJECT.tpj PATH\n";
        return 2;
    }
    auto t = openProject(args[0]);
    if (!t)
        return 1;
    tw::TProjectTreeItem* n = findPath(*t, args[1]);
    if (!n) {
        twtool::err() << "no such item: " << args[1] << "\n";
        t->CloseProject();
        return 1;
    }
    t->RefreshProjectTreeItemsDisplay(t->TreeView(), false);
    twtool::out() << tw::GetProjectItemCaption(n) << "\n";
    const QString hint = tw::BuildItemStatusHint(n);
    twtool::out() << (hint.isEmpty() ? QStringLiteral("(no status hint)") : hint) << "\n";
    t->CloseProject();
    return 0;
}

} // namespace

TW_COMMAND("tree-filter",
           "PROJECT.tpj [--status CODES] [--ok-alert] [--ok-no-alert] [--autofix] [--rule GUID]... [--mask M] "
           "[--content TEXT] [--sync-source N] [--sync-status N] [--hide-empty]   the items a tree filter leaves "
           "visible with their status codes (CODES: 00 to 07, comma-separated; 00 OK with and without alerts)",
           cmdTreeFilter);
TW_COMMAND("item-hint", "PROJECT.tpj PATH   an item's caption and status hint (PATH: Folder\\script.sql)", cmdItemHint);
