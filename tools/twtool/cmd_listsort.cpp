#include "tools/twtool/twtool.h"
#ifdef HAVE_TW_UI_TEXT
#include "ui/text/ListSort.h"

// twtool list-sort TEXT: the sort order's text form after parsing, as the
// trees store and restore it.
static int cmdListSort(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool list-sort TEXT\n";
        return 2;
    }
    tw::ui::TSortList list;
    tw::ui::ListSortFromString(list, args.first());
    twtool::out() << tw::ui::ListSortToString(list) << "\n";
    return 0;
}

TW_COMMAND("list-sort", "list-sort TEXT", cmdListSort);
#endif
