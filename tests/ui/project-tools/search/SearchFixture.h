#pragma once
// A small project to search: folder "Scripts" with pkg_orders.pks ("order"
// three times on line 4) and notes.sql, saved in a scratch folder.
#include "app/ProgramSettings.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QUuid>

namespace stest {

inline const QString kOrdersText = QStringLiteral(
    "create or replace package pkg_orders is\r\n"
    "  -- the package of orders\r\n"
    "  procedure ship;\r\n"
    "  -- order, Order and ORDER\r\n"
    "end pkg_orders;\r\n");

struct Fixture {
    twtest::ProjectServices services;
    QString dir;
    std::unique_ptr<tw::TMySQLTree> tree;
    tw::TProjectTreeItem* root = nullptr;
    tw::TProjectTreeItem* scripts = nullptr;
    tw::TProjectTreeItem* orders = nullptr;
    tw::TProjectTreeItem* notes = nullptr;

    explicit Fixture(const QString& name = QStringLiteral("demo"))
    {
        dir = twtest::scratchDir() + QStringLiteral("/p-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDir().mkpath(dir);
        tree = twtest::newProject(dir + QLatin1Char('/') + name + QStringLiteral(".tpj"));
        if (!tree)
            return;
        root = tree->TreeView()->Top(0);
        scripts = add(root, QStringLiteral("Scripts"), tw::itFolder)->ProjectTreeItem();
        tw::TSQLItem* o = add(scripts, QStringLiteral("pkg_orders.pks"), tw::itSQLFile);
        o->SaveTextToFile(kOrdersText);
        orders = o->ProjectTreeItem();
        tw::TSQLItem* n = add(scripts, QStringLiteral("notes.sql"), tw::itSQLFile);
        n->SaveTextToFile(QStringLiteral("select 1 from dual where a < b & c;\r\nselect a+b, aab from t;\r\n"));
        notes = n->ProjectTreeItem();
        tree->Save();
    }

    tw::TSQLItem* add(tw::TProjectTreeItem* parent, const QString& caption, tw::TSQLItemType type)
    {
        tw::TProjectTreeItem* node = parent->AddChild(caption);
        auto* item = new tw::TSQLItem(node, tree.get(), type);
        tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
        item->UpdateItemInProjectDB();
        tree->SetProjectModifiedFlag(true);
        return item;
    }
};

// Search record of one case: names or contents, method, options.
inline tw::TMSQLSearchRec rec(const QString& text, bool names, bool wholeWords = false, bool regex = false,
                              bool wildcard = false, bool caseSensitive = false)
{
    tw::TMSQLSearchRec r;
    r.sText = text;
    r.sSrcFNames = names;
    r.sSrcAll = !names;
    r.sWholeWords = wholeWords;
    r.sIsRegExpr = regex;
    r.sIsWildCard = wildcard;
    r.sCaseSensitive = caseSensitive;
    return r;
}

} // namespace stest
