#pragma once
// A small project for the tree tests: the project node, a folder Packages with
// scripts, and helpers to set a status code and add review alerts.
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>

namespace ttest {

inline QString newDir()
{
    static int counter = 0;
    const QString dir = twtest::scratchDir() + QStringLiteral("/tree%1").arg(++counter);
    QDir().mkpath(dir);
    return dir;
}

struct Project {
    twtest::ProjectServices services;
    QString dir = newDir();
    std::unique_ptr<tw::TMySQLTree> tree = twtest::newProject(dir + QStringLiteral("/p.tpj"));

    tw::TProjectTreeView* view() const { return tree->TreeView(); }
    tw::TProjectTreeItem* root() const { return view()->Top(0); }
    tw::TAnalysisDatabase* db() const { return tree->AnalysisDatabase(); }

    tw::TProjectTreeItem* add(tw::TProjectTreeItem* parent, const QString& name, tw::TSQLItemType type,
                              const QString& code = {})
    {
        tw::TProjectTreeItem* node = parent->AddChild(name);
        auto* item = new tw::TSQLItem(node, tree.get(), type);
        tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
        if (!code.isEmpty())
            node->ColumnText = QStringList{code};
        item->UpdateItemInProjectDB();
        return node;
    }
    void alert(tw::TProjectTreeItem* node, const QString& guid, int suppress = 0)
    {
        static int id = 0;
        tw::TASQLite3Query q(db()->_DB, QStringLiteral("INSERT INTO CR_Alerts (CODEID, BOOKLET_ID, ALERT_ID, RULE_GUID, "
                                                       "FMT_LINE_NO, SUPPRESS) VALUES (:C, 1, :ID, :G, 1, :S)"));
        q.ParamInt(QStringLiteral("C"), node->Data()->CodeID()).ParamInt(QStringLiteral("ID"), ++id);
        q.ParamText(QStringLiteral("G"), guid).ParamInt(QStringLiteral("S"), suppress);
        q.ExecSQL();
    }
};

} // namespace ttest
