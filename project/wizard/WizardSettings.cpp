// The wizard window's stored options and the rules of its action states.
#include "project/wizard/NewProjectWizard.h"

#include "app/SettingsHelpers.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"

namespace tw {

namespace {

// A present value of the open key, else the current one.
void readBool(reg::Registry& r, const QString& name, bool& v)
{
    if (r.ValueExists(name))
        v = r.ReadBool(name);
}

} // namespace

void LoadWizardSettings(TWizardSettings& s, bool forceOracleForms, int filterItemCount)
{
    reg::Registry r;
    if (r.OpenKey(kNewProjectWizardKey, false)) {
        readBool(r, QStringLiteral("Prefix with Schema"), s.PrefixWithSchema);
        readBool(r, QStringLiteral("Ignore Wrapped"), s.IgnoreWrapped);
        // Checking one radio button unchecks the others.
        for (const auto& [name, mode] : {std::pair{QStringLiteral("ImportFilesAndFolders"), amFoldersAndFiles},
                                         std::pair{QStringLiteral("ImportFilesOnly"), amFilesOnly},
                                         std::pair{QStringLiteral("ImportCheckedOnly"), amCheckedOnly}})
            if (r.ValueExists(name) && r.ReadBool(name))
                s.AddMode = mode;
        readBool(r, QStringLiteral("WriteDebugLog"), s.WriteDebugLog);
        r.CloseKey();
    }
    if (!forceOracleForms && r.OpenKey(kFileSystemFiltersKey, false)) {
        readBool(r, QStringLiteral("Filter Active"), s.FileFilterOn);
        readBool(r, QStringLiteral("Oracle Forms Filter"), s.FileFilterOracleForms);
        readBool(r, QStringLiteral("PLSQL Libs Filter Active"), s.FileFilterPlsqlLibs);
        r.CloseKey();
    }
    s.FileFilterOff = !s.FileFilterOn && !s.FileFilterOracleForms && !s.FileFilterPlsqlLibs;
    s.ProjectTreeFilter1 = s.ProjectTreeFilter2 = 0;
    s.RememberProjectTreeFilter = false;
    if (r.OpenKey(kLinkManagerKey, false)) {
        const bool has1 = r.ValueExists(QStringLiteral("PrjTreeFilter_1"));
        const bool has2 = r.ValueExists(QStringLiteral("PrjTreeFilter_2"));
        s.RememberProjectTreeFilter = has1 || has2;
        if (has1) {
            const int v = r.ReadInteger(QStringLiteral("PrjTreeFilter_1"));
            if (v >= 0 && v < filterItemCount)
                s.ProjectTreeFilter1 = v;
        }
        if (has2) {
            const int v = r.ReadInteger(QStringLiteral("PrjTreeFilter_2"));
            if (v >= 0 && v < filterItemCount)
                s.ProjectTreeFilter2 = v;
        }
    }
}

void SaveWizardSettings(const TWizardSettings& s, bool forceOracleForms)
{
    reg::Registry r;
    if (r.OpenKey(kNewProjectWizardKey, true)) {
        r.WriteBool(QStringLiteral("Prefix with Schema"), s.PrefixWithSchema);
        r.WriteBool(QStringLiteral("Ignore Wrapped"), s.IgnoreWrapped);
        r.WriteBool(QStringLiteral("ImportFilesAndFolders"), s.AddMode == amFoldersAndFiles);
        r.WriteBool(QStringLiteral("ImportFilesOnly"), s.AddMode == amFilesOnly);
        r.WriteBool(QStringLiteral("ImportCheckedOnly"), s.AddMode == amCheckedOnly);
        r.CloseKey();
    }
    if (!forceOracleForms && r.OpenKey(kFileSystemFiltersKey, true)) {
        r.WriteBool(QStringLiteral("Filter Active"), s.FileFilterOn);
        r.WriteBool(QStringLiteral("Oracle Forms Filter"), s.FileFilterOracleForms);
        r.WriteBool(QStringLiteral("PLSQL Libs Filter Active"), s.FileFilterPlsqlLibs);
        r.CloseKey();
    }
    if (r.OpenKey(kLinkManagerKey, true)) {
        if (s.RememberProjectTreeFilter) {
            r.WriteInteger(QStringLiteral("PrjTreeFilter_1"), s.ProjectTreeFilter1);
            r.WriteInteger(QStringLiteral("PrjTreeFilter_2"), s.ProjectTreeFilter2);
        } else {
            for (const QString& n : {QStringLiteral("PrjTreeFilter_1"), QStringLiteral("PrjTreeFilter_2")})
                if (r.ValueExists(n))
                    r.DeleteValue(n);
        }
    }
}

TWizardActionStates WizardActionStates(const TWizardStateInput& in, bool removeLinkBefore)
{
    TWizardActionStates a;
    const bool idle = !in.busy;
    a.SelectAllFiles = idle && in.fileTreeHasEntries;
    a.FilesExpandAll = idle && a.SelectAllFiles;
    a.SelectNoneFiles = idle && in.hasCheckedSources;
    a.ImportFilesLink = idle && a.SelectNoneFiles;
    a.ImportFiles = a.UncheckAll = a.ImportFilesLink;
    a.FileOpen = idle && in.fileTreeFocused;
    a.FileView = idle && in.fileFocusedIsFile;
    a.FindTextInTree = idle && in.activeTreeHasItems;
    a.Link = idle && in.leftLinkable && in.rightHasData;
    a.RemoveLink = removeLinkBefore;
    if (idle && in.rightHasData && in.rightHasImportItem)
        a.RemoveLink = in.rightLinked;
    a.UndoLinkChanges = idle && in.rightHasData && in.rightHasImportItem && in.rightLinkChanged;
    a.SyncSettings = a.FindLink = a.Validate = a.RemoveLink;
    a.UndoAllLinkChanges = idle && in.linkMgrModified;
    a.UndoMenu = a.UndoLinkChanges || a.UndoAllLinkChanges;
    a.RemoveAllLinks = idle && in.linkMgrHaveLinks;
    a.RemoveLinkMenu = a.RemoveLink || a.RemoveAllLinks;
    a.ValidateAll = a.RemoveAllLinks;
    a.ValidateMenu = a.Validate || a.ValidateAll;
    a.CreateNewFolder = idle;
    a.RenameItem = idle && in.rightHasData && in.rightIsNew;
    a.RemoveItem = idle && in.selectionHasNewItems;
    a.ClearAll = idle && in.rootHasChildren;
    a.ProjectExpandAll = idle && a.ClearAll;
    a.GoUp = idle && in.rightHasParent;
    a.SelectAllInFolder = idle && in.rightIsContainerWithChildren;
    a.SelectNoneInFolder = idle && a.SelectAllInFolder;
    a.CreateProject = idle;
    a.CopyFullPath = in.fileTreeFocused;
    a.ProjectTreeFilterControls = !in.projectTreeFilteredByMainTree;
    if (idle && in.rightHasData && in.rightHasImportItem) {
        a.LinkCaption = PickLangText(in.rightLinked ? QStringLiteral("Relink/Перепривязать/") : QStringLiteral("Link/Связать/"));
        a.LinkHint = PickLangText(in.rightLinked ? QStringLiteral("Relink selection to another source/Перепривязать элемент к другому источнику/")
                                                 : QStringLiteral("Link project item with source/Связать элемент проекта с источником/"));
    }
    if (in.connected) {
        a.ChangeConnectionCaption = PickLangText(QStringLiteral("Change Connection/Сменить подключение/"));
        a.ChangeConnectionHint = PickLangText(QStringLiteral("Change database connection [%s]/Сменить подключение к БД [%s]/"))
                                     .replace(QLatin1String("%s"), in.connectionText);
    } else {
        a.ChangeConnectionCaption = PickLangText(QStringLiteral("Connect/Подключиться/"));
        a.ChangeConnectionHint = PickLangText(QStringLiteral("Connect to the database/Подключиться к БД/"));
    }
    return a;
}

} // namespace tw
