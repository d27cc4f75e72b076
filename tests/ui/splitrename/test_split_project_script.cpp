// Split and rename applied to a script of a project, linked or not.
#include "support/ProjectTestSupport.h"

#include "plsql/tree/ParserObjectType.h"
#include "project/model/RecycleBin.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "ui/splitrename/core/ScriptSplitRenameHelper.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;

namespace {

const char* kPackage = "create or replace package pkg is\n  procedure p;\nend pkg;\n/\n"
                       "create or replace package body pkg is\n  procedure p is begin null; end;\nend pkg;\n/\n";

struct Fixture {
    twtest::ProjectServices services;
    QString dir;
    std::unique_ptr<TMySQLTree> project;
    TSQLItem* script = nullptr;

    Fixture(const QString& name, const QByteArray& text)
    {
        dir = twtest::scratchDir() + QStringLiteral("/splitproject/") + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        project = twtest::newProject(dir + QStringLiteral("/P.tpj"));
        TProjectTreeItem* top = project->TreeView()->Top(0);
        TProjectTreeItem* node = top->AddChild(QStringLiteral("pkg.sql"));
        script = new TSQLItem(node, project.get(), itSQLFile);
        TMySQLTree::UpdateProjectTreeItemDisplay(node);
        script->UpdateItemInProjectDB();
        script->SaveTextToFile(QString::fromUtf8(text));
    }
    void linkTo(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        script->RefreshStatus().SourceType = stFile;
        script->RefreshStatus().SourcePath = file;
    }
    QStringList captions() const
    {
        QStringList out;
        for (auto* n : project->TreeView()->AllItems())
            out << n->Text;
        return out;
    }
    TSQLItem* item(const QString& caption) const
    {
        for (auto* n : project->TreeView()->AllItems())
            if (n->Text == caption)
                return n->Data();
        return nullptr;
    }
};

QString ext(TParserObjectType::Types t) { return TParserObjectType::GetDefaultFileExtension(t); }

} // namespace

TEST(SplitProjectScript, NotLinkedSplitGoesToTheRecycleBinAndCleansUp)
{
    Fixture f(QStringLiteral("plain"), kPackage);
    TProjectRecycleBin bin(f.project->TreeView());
    bin.Initialize(f.project.get());
    QString source;
    const bool done = TScriptSplitRenameHelper::Process(*f.script, [&](TScriptSplitRenameCore& d) {
        source = d.SourceFileName;
        d.DeleteOriginalChecked = true;
        return d.Perform();
    }, &bin);
    ASSERT_TRUE(done);
    const QString spec = QStringLiteral("PKG.") + ext(TParserObjectType::otPackageSpecification);
    const QString body = QStringLiteral("PKG.") + ext(TParserObjectType::otPackageBody);
    TSQLItem* a = f.item(spec);
    TSQLItem* b = f.item(body);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(twtest::readFile(a->GetFileFullName() + (a->UseTmpScriptFile() ? ".tmp" : "")).startsWith("\xEF\xBB\xBF" "create or replace package pkg"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(source).path())); // the temporary folder is gone
    EXPECT_EQ(f.script->ProjectTreeItem()->Parent(), bin.Root());
    EXPECT_TRUE(f.services.texts.last().startsWith(QStringLiteral("Script \"")));
    EXPECT_TRUE(f.services.texts.last().endsWith(QStringLiteral("pkg.sql\" has been split successfully")));
}

TEST(SplitProjectScript, AFailureWhileApplyingStillRemovesTheTemporaryFolder)
{
    Fixture f(QStringLiteral("fail"), kPackage);
    QString source;
    TScriptSplitRenameHelper::BeforeApplyHook() = [] { throw rtl::Exception(QStringLiteral("injected")); };
    EXPECT_THROW(TScriptSplitRenameHelper::Process(*f.script, [&](TScriptSplitRenameCore& d) {
        source = d.SourceFileName;
        return d.Perform();
    }), rtl::Exception);
    TScriptSplitRenameHelper::BeforeApplyHook() = nullptr;
    ASSERT_FALSE(source.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(source).path()));
    EXPECT_EQ(f.captions(), (QStringList{"P", "pkg.sql"}));
}

TEST(SplitProjectScript, NamesOfSiblingScriptsAreRefused)
{
    Fixture f(QStringLiteral("sibling"), kPackage);
    const QString spec = QStringLiteral("PKG.") + ext(TParserObjectType::otPackageSpecification);
    TProjectTreeItem* other = f.project->TreeView()->Top(0)->AddChild(spec);
    new TSQLItem(other, f.project.get(), itSQLFile);
    TScriptSplitRenameHelper::Process(*f.script, [&](TScriptSplitRenameCore& d) {
        // The unique name avoids the sibling, and typing it is refused.
        EXPECT_NE(d.Records()[0].FileName.compare(spec, Qt::CaseInsensitive), 0);
        EXPECT_TRUE(d.ValidateFileName(spec, 0).startsWith(QStringLiteral("Script \"")));
        return false;
    });
}

TEST(SplitProjectScript, LinkedSplitAndRename)
{
    Fixture f(QStringLiteral("linked"), kPackage);
    const QString linked = f.dir + QStringLiteral("/src/pkg.sql");
    QDir().mkpath(f.dir + QStringLiteral("/src"));
    f.linkTo(linked, kPackage);
    bool offered = false;
    ASSERT_TRUE(TScriptSplitRenameHelper::Process(*f.script, [&](TScriptSplitRenameCore& d) {
        offered = d.HasLinkedFile;
        return d.Perform();
    }));
    EXPECT_TRUE(offered); // deleting the linked file is offered
    const QString body = QStringLiteral("PKG.") + ext(TParserObjectType::otPackageBody);
    EXPECT_TRUE(QFileInfo::exists(f.dir + QStringLiteral("/src/") + body));
    TSQLItem* b = f.item(body);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->RefreshStatus().SourcePath, f.dir + QStringLiteral("/src/") + body);
    EXPECT_EQ(b->RefreshStatus().Refresh_Status, rsAdd);
    EXPECT_EQ(b->RefreshStatus().RefreshStatusResult.srResultType, rrtRefreshOk);
    EXPECT_TRUE(f.services.texts.last().endsWith(QStringLiteral("and its linked file have been split successfully")));

    // Renaming: the linked file is copied, the old one stays, the item is relinked.
    Fixture r(QStringLiteral("rename"), "create or replace procedure p is begin null; end;\n/\n");
    QDir().mkpath(r.dir + QStringLiteral("/src"));
    const QString old = r.dir + QStringLiteral("/src/old.sql");
    r.linkTo(old, "create or replace procedure p is begin null; end;\n/\n");
    const QString before = r.script->ProjectItemPath(); // the message names the script as it was
    ASSERT_TRUE(TScriptSplitRenameHelper::Process(*r.script, [](TScriptSplitRenameCore& d) { return d.Perform(); }));
    const QString name = QStringLiteral("P.") + ext(TParserObjectType::otProcedure);
    EXPECT_EQ(r.script->ProjectTreeItem()->Text, name);
    EXPECT_TRUE(QFileInfo::exists(old));
    EXPECT_EQ(r.script->RefreshStatus().SourcePath, r.dir + QStringLiteral("/src/") + name);
    EXPECT_EQ(r.script->RefreshStatus().Refresh_Type, rtManualRelink);
    EXPECT_EQ(r.services.texts.last(),
              QStringLiteral("Script \"%1\" and its linked file have been renamed successfully").arg(before));
}
