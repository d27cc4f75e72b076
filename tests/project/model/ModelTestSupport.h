#pragma once
// Helpers of the project model tests: projects in scratch folders made from
// the built template, captured message boxes and raw SQLite access.
#include "common/AppHooks.h"
#include "project/database/ProjectDBServices.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

#include <memory>

namespace mtest {

inline QString templateFolder()
{
    return twtest::projectTemplateFolder();
}

// A fresh folder in the scratch folder.
inline QString newDir()
{
    static int counter = 0;
    const QString dir = twtest::scratchDir() + QStringLiteral("/model%1").arg(++counter);
    QDir().mkpath(dir);
    return dir;
}

// Every message box shown while the object lives; answers the safe button.
using CapturedBoxes = twtest::ProjectServices;

inline tw::TPreferencesRec& prefs()
{
    return twtest::projectPrefs();
}

// A new project open in a container.
using twtest::newProject;

inline tw::TProjectTreeItem* root(tw::TMySQLTree& t)
{
    return t.TreeView()->TopCount() ? t.TreeView()->Top(0) : nullptr;
}

// Adds an item under the parent node and writes its row.
inline tw::TSQLItem* addItem(tw::TMySQLTree& t, tw::TProjectTreeItem* parent, const QString& name,
                             tw::TSQLItemType type)
{
    tw::TProjectTreeItem* node = parent->AddChild(name);
    auto* item = new tw::TSQLItem(node, &t, type);
    tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    t.SetProjectModifiedFlag(true);
    return item;
}

inline tw::TProjectTreeItem* findNode(tw::TMySQLTree& t, const QString& caption)
{
    for (tw::TProjectTreeItem* n : t.TreeView()->AllItems())
        if (n->Text == caption)
            return n;
    return nullptr;
}

// A raw connection of its own (like another program's).
class Raw {
public:
    explicit Raw(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 2000);
    }
    ~Raw() { sqlite3_close_v2(m_db); }
    int exec(const QString& sql) { return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }
    QList<QVariantList> rows(const QString& sql)
    {
        QList<QVariantList> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: r << QVariant(qlonglong(sqlite3_column_int64(st, i))); break;
                case SQLITE_FLOAT: r << QVariant(sqlite3_column_double(st, i)); break;
                case SQLITE_NULL: r << QVariant(); break;
                default: r << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                }
            }
            out << r;
        }
        sqlite3_finalize(st);
        return out;
    }
    QVariant scalar(const QString& sql)
    {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace mtest
