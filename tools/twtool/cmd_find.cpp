// Find in project from the command line: the wildcard matcher, a search over
// a project's captions or script texts with its rows and HTML export, and the
// round trip of the pinned result pages through search.xml.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "app/ProgramSettings.h"
#include "common/AppErrors.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/StringList.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "ui/project-tools/search/FindInProject.h"
#include "ui/project-tools/search/SearchResults.h"
#include "ui/project-tools/search/SearchResultsFile.h"
#include "ui/project-tools/search/WildcardMatch.h"

#include <QElapsedTimer>

namespace {

int cmdWildcard(const QStringList& args)
{
    if (args.size() != 2) {
        twtool::err() << "usage: twtool wildcard PATTERN TEXT\n";
        return 2;
    }
    twtool::out() << tw::WildcardMatch(args[0].constData(), args[1].constData()) << "\n";
    return 0;
}

const char kFindUsage[] = "[--names|--contents] [--case] [--whole-words] [--regex|--wildcard] "
                          "[--scope all|selected|filtered] [--select PATH]... --text T";

// The search options of find and search-xml save; false after saying why.
bool takeSearchRec(QStringList& args, tw::TMSQLSearchRec& rec, QStringList& selected)
{
    const bool names = twtool::takeFlag(args, QStringLiteral("--names"));
    const bool contents = twtool::takeFlag(args, QStringLiteral("--contents"));
    rec.sCaseSensitive = twtool::takeFlag(args, QStringLiteral("--case"));
    rec.sWholeWords = twtool::takeFlag(args, QStringLiteral("--whole-words"));
    rec.sIsRegExpr = twtool::takeFlag(args, QStringLiteral("--regex"));
    rec.sIsWildCard = twtool::takeFlag(args, QStringLiteral("--wildcard"));
    const QString scope = twtool::takeOption(args, QStringLiteral("--scope"), QStringLiteral("all"));
    selected = twtool::takeOptions(args, QStringLiteral("--select"));
    if ((names && contents) || (rec.sIsRegExpr && rec.sIsWildCard)) {
        twtool::err() << "--names and --contents, --regex and --wildcard exclude each other\n";
        return false;
    }
    rec.sSrcFNames = names;
    rec.sSrcAll = !names;
    rec.sScopeAll = scope == QLatin1String("all");
    rec.sScopeSelected = scope == QLatin1String("selected");
    rec.sScopeFiltered = scope == QLatin1String("filtered");
    if (!rec.sScopeAll && !rec.sScopeSelected && !rec.sScopeFiltered) {
        twtool::err() << "bad scope " << scope << " (all, selected or filtered)\n";
        return false;
    }
    return true;
}

bool selectPaths(tw::TMySQLTree& t, const QStringList& paths)
{
    for (const QString& p : paths) {
        tw::TProjectTreeItem* n = twtool::findPath(t, p);
        if (!n) {
            twtool::err() << "no item " << p << "\n";
            return false;
        }
        n->Selected = true;
    }
    return true;
}

void printRows(const tw::TSearchResultList& list)
{
    for (const auto& row : list.Rows) {
        twtool::out() << row->Text;
        for (int c = 1; c < list.ColumnCount(); ++c)
            twtool::out() << "\t" << row->ColumnText(c);
        twtool::out() << "\n";
    }
}

// Runs one search into the pages' current list; 1 after a failed expression.
int runSearch(tw::TMySQLTree& t, tw::TSearchResultPages& pages, const tw::TMSQLSearchRec& rec, qint64* ms = nullptr)
{
    tw::TSearchResultList* list = pages.CurrentSearchList(rec);
    tw::TFindInProject find(t.TreeView());
    QElapsedTimer timer;
    timer.start();
    int rc = 0;
    try {
        find.SearchTextInTree(rec, *list, nullptr, &pages);
    } catch (const tw::EIgnoreDebugLogError& e) {
        twtool::err() << e.message() << "\n";
        rc = 1;
    }
    if (ms)
        *ms = timer.elapsed();
    return rc;
}

int cmdFind(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TMSQLSearchRec rec;
    QStringList selected;
    if (!takeSearchRec(args, rec, selected))
        return 2;
    rec.sText = twtool::takeOption(args, QStringLiteral("--text"));
    const QString exportFile = twtool::takeOption(args, QStringLiteral("--export"));
    const bool time = twtool::takeFlag(args, QStringLiteral("--time"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool find PROJECT.tpj " << kFindUsage << " [--export OUT.html] [--time]\n";
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    if (!selectPaths(*t, selected))
        return 1;
    tw::TSearchResultPages pages;
    qint64 ms = 0;
    const int rc = runSearch(*t, pages, rec, &ms);
    const tw::TSearchResultPage* page = pages.ActivePage();
    twtool::out() << page->Caption << "\n";
    printRows(*page->List);
    twtool::out() << pages.Status[0] << "\n";
    if (time)
        twtool::out() << "Time: " << ms << " ms\n";
    if (!exportFile.isEmpty()) {
        tw::SaveStringsChecked(rtl::StringList(tw::BuildSearchResultsHtml(*page->List, t->ProjectDisplayName())),
                               exportFile);
        twtool::out() << "File \"" << exportFile << "\" has been successfuly saved.\n";
    }
    t->CloseProject();
    return rc;
}

int cmdSearchXml(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TMSQLSearchRec rec;
    QStringList selected;
    if (!takeSearchRec(args, rec, selected))
        return 2;
    const QStringList texts = twtool::takeOptions(args, QStringLiteral("--text"));
    if (args.size() != 2 || (args[1] != QLatin1String("save") && args[1] != QLatin1String("load")) ||
        (args[1] == QLatin1String("save") && texts.isEmpty())) {
        twtool::err() << "usage: twtool search-xml PROJECT.tpj save " << kFindUsage
                      << " [--text T]...   (each text a pinned page)\n"
                         "       twtool search-xml PROJECT.tpj load\n";
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    if (!selectPaths(*t, selected))
        return 1;
    tw::TSearchResultPages pages;
    int rc = 0;
    if (args[1] == QLatin1String("save")) {
        for (const QString& text : texts) {
            rec.sText = text;
            if (runSearch(*t, pages, rec))
                rc = 1;
            pages.ActivePage()->Pinned = true;
        }
        if (!tw::SaveSearchResults(pages, *t)) {
            twtool::err() << "nothing written\n";
            rc = 1;
        } else {
            twtool::out() << tw::SearchResultsFileName(*t) << "\n";
        }
    } else {
        QString error;
        if (!tw::LoadSearchResults(pages, *t, &error)) {
            twtool::err() << error << "\n";
            rc = 1;
        }
        for (int i = 0; i < pages.Count(); ++i) {
            const tw::TSearchResultPage* p = pages.Page(i);
            twtool::out() << "Page " << i << (i == pages.ActiveIndex() ? " (active)" : "") << ": \"" << p->Caption
                          << "\"\n";
            twtool::out() << "Searched: " << p->List->Hint << "\tColumns: " << p->List->ColumnCount()
                          << "\tSort: " << p->List->SortListText() << "\n";
            printRows(*p->List);
        }
        twtool::out() << "Pages: " << pages.Count() << "\n";
    }
    t->CloseProject();
    return rc;
}

} // namespace

TW_COMMAND("wildcard", "PATTERN TEXT   the wildcard matcher's result code (1 match)", cmdWildcard);
TW_COMMAND("find",
           "PROJECT.tpj [--names|--contents] [--case] [--whole-words] [--regex|--wildcard] "
           "[--scope all|selected|filtered] [--select PATH]... --text T [--export OUT.html] [--time]   find in project",
           cmdFind);
TW_COMMAND("search-xml", "PROJECT.tpj save [search options] --text T... | load   pinned result pages in search.xml",
           cmdSearchXml);
