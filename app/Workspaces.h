#pragma once
// Workspaces: named sets of window placements and toolbar layouts, one folder
// each below WorkspacesFolder holding "Workspace.ini", "ToolBars.ini" and
// "Workspace.xml"; the current one is worked on in its "Temp" sub-folder.
// Start-up guarantees a valid current workspace and moves an older
// version's window layout from the registry into it once.
#include "platform/registry/Registry.h"
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

inline const QString kWorkspaceIni = QStringLiteral("Workspace.ini");
inline const QString kToolBarsIni = QStringLiteral("ToolBars.ini");
inline const QString kWorkspaceXml = QStringLiteral("Workspace.xml");

// WorkspacesFolder + CurrWorkSpace + "/" (and its "Temp/").
QString WorkspaceFolder();
QString CurrentWorkspaceTempFolder();
// Sets CurrWorkSpace and the WorkspaceTempFolder variable with it.
void SetCurrWorkSpace(const QString& name);

// Whether the start-up found no older layout in the registry (no product
// root key, or no "Left" value in it): the default workspace is then
// "Default", otherwise "Current".
bool FreshLayout();
void SetFreshLayout(bool fresh);

// Every sub-folder of WorkspacesFolder that holds both INI files, in the
// order the file system lists them; false only without a list.
bool ListWorkspaces(rtl::StringList* list);

// The start-up steps; the registry key is the open product root key.
void CheckWorkspaces(reg::Registry& rootKey);
// Replaces every workspace by the default one (the older layout migrated).
void CreateDefaultWorkspace(reg::Registry& rootKey);
void EnsureCurrentWorkspace(reg::Registry& rootKey);
// Copies the current workspace's files into its Temp folder, ignoring failures.
void CopyWorkspaceToTemp();
// Saves the working copies into the named workspace; true when the four INI copies succeeded.
bool CopyTempToWorkspace(const QString& name);
// Copies the older version's window placements from the registry into the
// current workspace's "Workspace.ini" (the registry values stay).
void MigrateLayoutToWorkspace();

} // namespace tw
