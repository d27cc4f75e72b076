#pragma once
// Projects with items linked to folders of the scratch folder, and the
// program's Oracle session over the dictionary double.
#include "app/ProgramSettings.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleSessionDouble.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "platform/files/TextEncoding.h"
#include "project/sync/ItemRefresh.h"
#include "support/ProjectTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace synctest {

inline QString newDir(const QString& name = QStringLiteral("d"))
{
    static int counter = 0;
    const QString dir = twtest::scratchDir() + QStringLiteral("/sync-%1-%2").arg(name).arg(++counter);
    QDir().mkpath(dir);
    return dir;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// NewProjIncludeComments for the life of the object.
struct ImportHeaders {
    QString before = tw::AppRegistryOption(QStringLiteral("NewProjIncludeComments"));
    explicit ImportHeaders(bool on)
    {
        tw::SetAppRegistryOption(QStringLiteral("NewProjIncludeComments"), on ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ~ImportHeaders() { tw::SetAppRegistryOption(QStringLiteral("NewProjIncludeComments"), before); }
};

struct Project {
    twtest::ProjectServices services;
    ImportHeaders headers{false};
    QString dir = newDir(QStringLiteral("p"));
    QString src = dir + QStringLiteral("/src");
    std::unique_ptr<tw::TMySQLTree> tree = twtest::newProject(dir + QStringLiteral("/p.tpj"));

    Project() { QDir().mkpath(src); }
    tw::TProjectTreeItem* root() const { return tree->TreeView()->Top(0); }

    tw::TSQLItem* add(tw::TProjectTreeItem* parent, const QString& name, tw::TSQLItemType type)
    {
        tw::TProjectTreeItem* node = parent->AddChild(name);
        auto* item = new tw::TSQLItem(node, tree.get(), type);
        tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
        item->UpdateItemInProjectDB();
        return item;
    }
    // An item linked to a file or folder, as an import leaves it.
    tw::TSQLItem* addLinked(tw::TProjectTreeItem* parent, const QString& name, tw::TSQLItemType type,
                            const QString& source)
    {
        tw::TSQLItem* item = add(parent, name, type);
        tw::TRefreshStatus& st = item->RefreshStatus();
        st.SourceType = tw::stFile;
        st.SourcePath = source;
        st.Refresh_Type = tw::rtImport;
        tw::SetItemRefreshResult(*item, tw::rsAdd, tw::rrtRefreshOk, QString(), rtl::Now() - 1, tree.get());
        return item;
    }
    // The script's current text.
    static QString text(tw::TSQLItem* item) { return item->LoadTextFromFile(item->VersionHolder().ActualVersionNo()); }
    static void setText(tw::TSQLItem* item, const QString& text)
    {
        item->SaveTextToFile(text);
    }
    tw::TProjectTreeItem* child(tw::TProjectTreeItem* node, const QString& caption) const
    {
        for (int i = 0; i < node->Count(); ++i)
            if (node->Child(i)->Text == caption)
                return node->Child(i);
        return nullptr;
    }
    QStringList captions(tw::TProjectTreeItem* node) const
    {
        QStringList r;
        for (int i = 0; i < node->Count(); ++i)
            r << node->Child(i)->Text;
        return r;
    }
};

// The program's session on the double, as the program's data module.
struct Oracle {
    tw::OracleClient client;
    tw::OracleSessionDouble session;
    tw::TDM dm{session, nullptr, &client};
    Oracle()
    {
        client.setDiscovery(tw::ClientDiscovery{QString(), QString(), {}, QString()});
        session.setConnected(false);
        session.setStrict(true);
        session.allow(QStringLiteral("DBMS_APPLICATION_INFO.SET_MODULE"));
        tw::SetSyncDataModule(&dm);
    }
    ~Oracle() { tw::SetSyncDataModule(nullptr); }
    int count(const QString& fragment) const
    {
        int n = 0;
        for (const auto& e : session.executions())
            n += e.sql.contains(fragment, Qt::CaseInsensitive);
        return n;
    }
};

} // namespace synctest
