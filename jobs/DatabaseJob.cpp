#include "jobs/DatabaseJob.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "oracle/OracleSession.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace tw {

QString StripCountSuffix(const QString& ACaption)
{
    static const QRegularExpression re(QStringLiteral("( \\[.*])"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(ACaption);
    return m.hasMatch() ? ACaption.left(m.capturedStart()) : ACaption;
}

TProjectTreeItem* FindFolderParent(TProjectTreeItem* AItem, int ALastDepth, int ADepth)
{
    if (ADepth == ALastDepth)
        return AItem->Parent();
    if (ADepth > ALastDepth)
        return AItem;
    // Project items lie one level deeper than their schema nodes: the folder goes at level ADepth.
    TProjectTreeItem* p = AItem->Parent();
    while (p && p->Parent() && p->Level() > ADepth - 1)
        p = p->Parent();
    return p;
}

namespace {

QString pick(const char* literal)
{
    return PickLangText(QString::fromUtf8(literal));
}

QString failedLogonText(const TCommandScript& job, const QString& error)
{
    // The password never reaches the log: only the database and the user.
    return rtl::Format(pick("%s has failed to automatically log on to the database (db name:  %s, user name:  %s) to be "
                            "used for the scheduled job execution.\r\n\r\nError:  %s/%s не удалось автоматически "
                            "подключиться к базе данных (имя БД:  %s, пользователь:  %s) для выполнения задания по "
                            "расписанию.\r\n\r\nОшибка:  %s/"),
                       QVariantList{QStringLiteral("Tarnwell"), job.csOraConnection.ocDatabase,
                                    job.csOraConnection.ocUserName, error});
}

bool isScriptType(const QString& type)
{
    static const QStringList kinds = {"PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TYPE", "TYPE BODY",
                                      "TRIGGER"};
    return kinds.contains(type.trimmed().toUpper());
}

// Object-type folders carry their type too; they are marked as folders.
bool isObjectNode(const TDBSchemaObjectTree::Node& n)
{
    return !n.IsSaveFolder && isScriptType(n.StrType);
}

} // namespace

bool AutoLogonWithRetry(TDatabaseJobRun& r)
{
    for (;;) {
        r.Progress(rtl::Format(pick("Connecting to the database \"%s\".../Подключение к базе данных \"%s\".../"),
                               QVariantList{r.Job.csOraConnection.ocUserName + QLatin1Char('@')
                                            + r.Job.csOraConnection.ocDatabase}));
        try {
            r.SelectClient(r.Job.csOraConnection);
            r.Connect(r.Job.csOraConnection);
            return true;
        } catch (const EOracleError& e) {
            const int code = e.errorCode();
            r.Log(failedLogonText(r.Job, e.message()));
            if (code == 1005 || code == 1017 || code == 28001)
                return false;
            r.Progress(rtl::Format(pick("%s has failed to automatically log on to the database./%s не удалось "
                                        "автоматически подключиться к базе данных./"),
                                   QVariantList{QStringLiteral("Tarnwell")})
                       + QStringLiteral("\r\n") + pick("Waiting for reconnect.../Ожидание переподключения.../"));
            if (r.RetriesLeft <= 0)
                return false;
            --r.RetriesLeft;
            for (int i = 0; i < 151; ++i) {
                if (r.BreakPressed())
                    return false;
                r.Sleep(100);
            }
            if (r.BreakPressed())
                return false;
        }
    }
}

TProjectTreeItem* AddObjectScriptItem(TMySQLTree& ATree, TProjectTreeItem* AParent, const QString& AName,
                                      const QStringList& ASource)
{
    TProjectTreeItem* node = AParent->AddChild(AName);
    auto* item = new TSQLItem(node, &ATree, itSQLFile);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    ATree.RemoveFromDeletionList(item->CodeID());
    const QString tmp = item->GetFileFullName() + QStringLiteral(".tmp");
    QDir().mkpath(QFileInfo(tmp).absolutePath());
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Cannot write \"" + tmp.toStdString() + "\": " + f.errorString().toStdString());
    f.write(ASource.join(QStringLiteral("\r\n")).toLocal8Bit());
    f.close();
    item->SetUseTmpScriptFile(true);
    return node;
}

bool AddCheckedObjects(TDatabaseJobRun& r, TMySQLTree& ATree,
                       const std::vector<std::unique_ptr<TDBSchemaObjectTree::Node>>& ANodes, int ADepth,
                       TProjectTreeItem* AParent, int& ALastFolderDepth)
{
    TProjectTreeItem* reference = AParent;
    for (const auto& n : ANodes) {
        if (r.BreakPressed())
            return false;
        if (!n->Checked && !n->Grayed)
            continue;
        if (isObjectNode(*n)) {
            AddObjectScriptItem(ATree, AParent, n->Name, r.ReadSource(n->Owner, n->StrType, n->Name));
            if (!AddCheckedObjects(r, ATree, n->Children, ADepth + 1, AParent, ALastFolderDepth))
                return false;
            continue;
        }
        // Scripts stay under the level's parent; folders find theirs from the last folder made.
        TProjectTreeItem* under =
            reference == AParent ? AParent : FindFolderParent(reference, ALastFolderDepth, ADepth);
        if (!under)
            under = ATree.TreeView()->Top(0);
        TProjectTreeItem* folder = under->AddChild(StripCountSuffix(n->Name));
        auto* item = new TSQLItem(folder, &ATree, itFolder);
        TMySQLTree::UpdateProjectTreeItemDisplay(folder);
        item->UpdateItemInProjectDB();
        ALastFolderDepth = ADepth;
        if (!AddCheckedObjects(r, ATree, n->Children, ADepth + 1, folder, ALastFolderDepth))
            return false;
        // The new folder is the reference for the following sibling folders.
        reference = folder;
        ALastFolderDepth = ADepth;
    }
    return true;
}

bool BuildProjectFromObjects(TDatabaseJobRun& r, TPreferencesRec& APrefs)
{
    TCommandScript& job = r.Job;
    if (!job.csFDBSchemaObjectTree)
        return false;
    const QFileInfo file(job.csProjectFile);
    QFile::remove(file.absoluteFilePath());
    job.csMySQLTree = std::make_unique<TMySQLTree>(file.absolutePath(), &APrefs);
    if (!job.csMySQLTree->CreateNew(file.absoluteFilePath()))
        throw std::runtime_error("The project \"" + file.absoluteFilePath().toStdString() + "\" cannot be made");
    TMySQLTree& tree = *job.csMySQLTree;
    int lastDepth = -1;
    TProjectTreeItem* root = tree.TreeView()->Top(0);
    // Schema nodes lie one level above their project items, whose root is the project.
    if (!AddCheckedObjects(r, tree, job.csFDBSchemaObjectTree->Roots, 1, root, lastDepth))
        r.Log(pick("The project creation process has been interrupted by user/Процесс создания проекта был прерван "
                   "пользователем/"));
    tree.SetProjectModifiedFlag(true);
    tree.Save();
    return true;
}

namespace {

void copyCheckedNodes(TCheckTreeNode* first, TDBSchemaObjectTree& target, TDBSchemaObjectTree::Node* parent)
{
    for (auto* n = first; n; n = n->NextSibling()) {
        if (n->CheckState() == cbUnchecked)
            continue;
        TDBSchemaObjectTree::Node* c = parent ? parent->AddChild(n->Text()) : target.AddRoot(n->Text());
        if (const TOraDictItem* d = DictItem(n)) {
            // Type folders carry their plural ("PACKAGES"), objects their type keyword.
            c->StrType = d->StrType;
            c->Owner = d->OraUser;
            c->IsSaveFolder = d->IsSaveFolder();
            c->IsSavedToJob = d->IsSavedToJob;
        }
        c->Checked = n->CheckState() == cbChecked;
        c->Grayed = n->CheckState() == cbGrayed;
        copyCheckedNodes(n->FirstChild(), target, c);
    }
}

} // namespace

void LoadJobTreeFromSchemaTree(TSchemaObjectTree& ASource, TDBSchemaObjectTree& ATarget)
{
    ATarget.ClearObjectTree();
    copyCheckedNodes(ASource.tvObjectsTree.First(), ATarget, nullptr);
}

void ValidateJobSelection(TDatabaseJobRun& r, int& AObjectCount, int& AFolderCount)
{
    AObjectCount = AFolderCount = 0;
    TCommandScript& job = r.Job;
    if (!job.csFDBSchemaObjectTree)
        job.csFDBSchemaObjectTree = std::make_unique<TDBSchemaObjectTree>();
    const StoredSourceContext ctx = r.SourceContext();
    if (!ctx.session)
        throw std::runtime_error("The database job has no database session");
    TSchemaObjectTree tree;
    tree.Connection.session = ctx.session;
    if (!ctx.version.isEmpty())
        tree.Connection.version = ctx.version;
    tree.Connection.prefix = ctx.prefix;
    tree.Connection.connectionString = job.csOraConnection.ocUserName + QLatin1Char('@') + job.csOraConnection.ocDatabase;
    tree.ProcessMessages = [] {};
    tree.UseJobCheckHandler();
    tree.InitializeDBTree();
    // The stored list names what was checked; the dictionary decides what still exists.
    tree.SynchronizationTreeFromText(job.csSelectItems, AObjectCount, AFolderCount, true);
    LoadJobTreeFromSchemaTree(tree, *job.csFDBSchemaObjectTree);
}

TDatabaseJobStep& DatabaseJobStep()
{
    static TDatabaseJobStep step;
    return step;
}

bool TDatabaseJobStep::PrepareProject(TCommandScript& job, TPreferencesRec& prefs)
{
    // A job without a stored selection has nothing to build: no logon is tried.
    if (job.csSelectItems.trimmed().isEmpty())
        return false;
    TDatabaseJobRun run{job};
    if (SelectClient)
        run.SelectClient = SelectClient;
    run.Connect = Connect;
    run.SourceContext = SourceContext;
    run.ReadSource = ReadSource;
    run.Sleep = Sleep;
    run.Log = Log ? Log : [](const QString& m) { WriteAppLog(nullptr, m, false); };
    if (BreakPressed)
        run.BreakPressed = BreakPressed;
    if (!run.Connect || !run.SourceContext || !run.ReadSource || !run.Sleep)
        throw std::runtime_error("The database job has no database session in this build");
    return PrepareDatabaseJobProject(run, prefs);
}

bool PrepareDatabaseJobProject(TDatabaseJobRun& r, TPreferencesRec& APrefs)
{
    if (!AutoLogonWithRetry(r) || r.BreakPressed())
        return false;
    r.Progress(pick("Validating selected objects with the database.../Проверка выбранных объектов в базе данных.../"));
    int objects = 0, folders = 0;
    ValidateJobSelection(r, objects, folders);
    r.Job.csSelectItemsCount = objects;
    r.Job.csSelectFolderCount = folders;
    if (r.BreakPressed() || objects + folders == 0)
        return false;
    return BuildProjectFromObjects(r, APrefs);
}

} // namespace tw
