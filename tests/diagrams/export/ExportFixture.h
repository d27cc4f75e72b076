#pragma once
// A new project with folders and scripts whose files hold the given text,
// the item tree of the export over it, and message boxes answered from a list.
#include "diagrams/export/BulkExport.h"
#include "platform/files/Folders.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace exportfix {

// Every box is kept; overwrite questions take the next answer (Yes when none is left).
struct Answers : tw::IMessagePresenter {
    QStringList texts;
    QList<int> overwrite;
    int asked = 0;
    Answers() { tw::setMessagePresenter(this); }
    ~Answers() override { tw::setMessagePresenter(nullptr); }
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        if (r.buttons & tw::btnSet(tw::mbYesToAll)) {
            ++asked;
            return overwrite.isEmpty() ? tw::mrYes : overwrite.takeFirst();
        }
        if (r.buttons & tw::btnSet(tw::mbYes))
            return tw::mrYes;
        return tw::HeadlessMessagePresenter::safeResult(r);
    }
};

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Project {
    twtest::ProjectServices services;
    QString dir;
    std::unique_ptr<tw::TMySQLTree> t;
    Answers answers; // after services: it is the presenter while the test runs

    explicit Project(const QString& name)
    {
        dir = twtest::scratchDir() + QStringLiteral("/export/") + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        t = twtest::newProject(dir + QStringLiteral("/Demo.tpj"));
        if (!t)
            ADD_FAILURE() << "no project";
    }

    tw::TProjectTreeItem* root() const { return t->TreeView()->Top(0); }
    QString out() const { return dir + QStringLiteral("/out"); }

    tw::TProjectTreeItem* folder(tw::TProjectTreeItem* parent, const QString& caption)
    {
        tw::TProjectTreeItem* node = parent->AddChild(caption);
        auto* item = new tw::TSQLItem(node, t.get(), tw::itFolder);
        item->UpdateItemInProjectDB();
        return node;
    }
    tw::TSQLItem* script(tw::TProjectTreeItem* parent, const QString& caption, const QByteArray& text,
                         const QByteArray& pseudocode = QByteArray())
    {
        tw::TProjectTreeItem* node = parent->AddChild(caption);
        auto* item = new tw::TSQLItem(node, t.get(), tw::itSQLFile);
        item->UpdateItemInProjectDB();
        item->SetFileName(QStringLiteral("%1.txt").arg(item->CodeID(), 8, 10, QLatin1Char('0')));
        writeFile(item->GetFileFullName(), text);
        if (!pseudocode.isEmpty())
            writeFile(item->GetPseudocodeFileFullName(), pseudocode);
        return item;
    }
};

// The export's tree over the project, the given captions checked (paths below the project node).
struct Export {
    tw::TBulkExportItemTree tree;
    tw::TBulkExportRun run;
    Export(Project& p, tw::BulkExportMode mode) : tree(mode), run(tree, p.t.get())
    {
        tree.PopulateFromProjectTree(p.t->TreeView(), false);
        run.Settings.TargetFolder = p.out();
        QDir().mkpath(p.out());
    }
    tw::TBulkExportNode* node(const QString& path)
    {
        tw::TBulkExportNode* n = tree.Top(0);
        for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            tw::TBulkExportNode* next = nullptr;
            for (int i = 0; n && i < n->Count() && !next; ++i)
                if (n->Child(i)->Text == part)
                    next = n->Child(i);
            n = next;
        }
        return n;
    }
    void check(const QString& path)
    {
        tw::TBulkExportNode* n = node(path);
        ASSERT_TRUE(n) << path.toStdString();
        tree.SetChecked(n, true);
    }
};

} // namespace exportfix
