#pragma once
// The records of the project wizard's trees without its window: the item of
// the new project tree, the file-system source item, the counters of one run
// and its change report, the check of a new project's name, the path rules
// of project-internal display paths, and the seam to the Forms import.
#include "common/CheckTree.h"
#include "oracle/schematree/SchemaTreeItems.h"
#include "project/model/ProjectAux.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;

enum TPrjItemType { pitFolder, pitFile, pitRoot };
enum TImportWizardMode { iwmNewProject, iwmImport };
enum TTypeWizard { twImport, twSynchronization };
enum TImportSource { isExistent, isFileSystem, isDatabase };
enum TPrjNodeState { nsNone, nsAdd, nsDeleteLink, nsRelink };
// The three radio buttons of the adding mode.
enum TAddMode { amFoldersAndFiles, amFilesOnly, amCheckedOnly };

// An entry of the file-system source tree.
class TShellItem : public TCheckTreeData, public TImportWizardSourceItem {
public:
    QString Path;
    bool IsFolder = false;
    bool IsRoot = false;
    int FileCount = 0;   // checked files below
    int FolderCount = 0; // checked folders below
};

inline TShellItem* ShellItem(const TCheckTreeNode* n) { return n ? n->DataAs<TShellItem>() : nullptr; }

// The entries of a folder as the source tree lists them: folders first, by
// name in any letter case, hidden ones too, links to folders left out (they
// could loop).
QFileInfoList ShellFolderEntries(const QString& APath);
// A new child of the node for the entry, with its shell item.
TCheckTreeNode* AddShellNode(TCheckTreeNode* ANode, const QFileInfo& AEntry);

class TPrjItem : public TCheckTreeData {
public:
    TPrjItem();
    ~TPrjItem() override;

    QStringList FSource;
    QString FPrevText;
    QString FDir;
    TPrjItemType FType = pitFile;
    TPrjNodeState PrjNodeState = nsNone;
    TProjectTreeItem* RealProjItem = nullptr;
    TCheckTreeNode* NewProjTreeItem = nullptr;
    TImportSource ImportSource = isExistent;
    bool SourceLoaded = false;
    TCheckTreeNode* DBTreeItem = nullptr;
    TCodeStatus CodeStatus = csNA;
    std::unique_ptr<TSQLItem> ImportItem;
    TCheckTreeNode* LeftTreeItem = nullptr;

    const QStringList& Source() const { return FSource; }
    void ConnectLeftItem(TCheckTreeNode* left);
    void DisconnectLeftItem();
};

inline TPrjItem* PrjItem(const TCheckTreeNode* n) { return n ? n->DataAs<TPrjItem>() : nullptr; }

// Counters of one import run.
struct TWizardCounters {
    int ItemsAdded = 0;
    int FoldersCreated = 0;
    int UpdatedAndLinked = 0;
    int ImportedAndLinked = 0;
    int LinksRemoved = 0;
    int Relinked = 0;
};

// The HTML report of an import run; empty when nothing is reported. The
// "imported and not linked" line is left out in Link Manager mode.
QString BuildChangeReport(const TWizardCounters& c, TTypeWizard type);

// ---- path policy: POSIX separators, "/" the one root ----------------------
// Drops one trailing separator ("/" on disk, "\" in project display paths).
void RemoveTrailingBackslash(QString& path);
QString LastPathComponent(const QString& path);
// No drive letters here: always false.
bool HasDriveLetter(const QString& path);

// ---- the name of a new project ---------------------------------------------
// What the check needs of the program: the default project folder, the open
// project's file, and closing it (true when no project is open afterwards).
struct TNewProjectNameHost {
    QString ProjectLocationFolder;
    QString OpenProjectFile;
    std::function<bool()> CloseOpenProject;
};
inline constexpr int kMaxProjectPathLength = 207; // kept so projects move between systems
bool ValidateNewProjectName(const QString& name, const QString& targetFolder, const TNewProjectNameHost& host);
// The characters a project name may not hold.
inline const QString kForbiddenNameChars = QStringLiteral("/\\?%*:|=\"<>");

// ---- Forms modules and libraries --------------------------------------------
// The import of a Forms module or PL/SQL library into the project; the
// default imports nothing. The Forms reader (ui/wizard/forms) plugs in here.
class IFormsImport {
public:
    virtual ~IFormsImport() = default;
    virtual TProjectTreeItem* ImportPrjItem(const QString& caption, TPrjItem& record, TProjectTreeItem* parent,
                                            TMySQLTree& project)
    {
        return nullptr;
    }
    // Around the import of a wizard run: the run may keep a debug log, and
    // the reader loaded for it is unloaded at its end.
    virtual void BeginRun(TMySQLTree& project, bool writeDebugLog) {}
    virtual void EndRun() {}
    // A line of the run's import debug log, when it keeps one.
    virtual void WriteLog(const QString& text) {}
};
IFormsImport& NullFormsImport();

} // namespace tw
