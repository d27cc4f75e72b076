#pragma once
// Helpers of the analyser tests: texts as line lists, fixture scripts, and
// projects in scratch folders made from the built template.
#include "analysis/ScriptAnalyzer.h"
#include "common/AppHooks.h"
#include "platform/rtl/StringList.h"
#include "project/database/ProjectDBServices.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace atest {

inline rtl::StringList lines(const QString& text)
{
    rtl::StringList l;
    QStringList parts = text.split(QLatin1Char('\n'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (const QString& p : parts)
        l.add(p);
    return l;
}

inline QString fixturePath(const QString& name)
{
    return twtest::fixture(QStringLiteral("analysis/analyzer/fixtures/") + name);
}

inline QString newDir()
{
    static int counter = 0;
    const QString dir = twtest::scratchDir() + QStringLiteral("/analyzer%1").arg(++counter);
    QDir().mkpath(dir);
    return dir;
}

using ProjectServices = twtest::ProjectServices;
using twtest::newProject;

inline tw::TPreferencesRec& prefs()
{
    return twtest::projectPrefs();
}

// A script item with the fixture's text under the project's root; selected.
inline tw::TProjectTreeItem* addScript(tw::TMySQLTree& t, const QString& caption, const QString& fixtureFile)
{
    tw::TProjectTreeItem* root = t.TreeView()->Top(0);
    tw::TProjectTreeItem* node = root->AddChild(caption);
    auto* item = new tw::TSQLItem(node, &t, tw::itSQLFile);
    tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    item->ImportText(fixtureFile, true);
    node->Selected = true;
    return node;
}

} // namespace atest
