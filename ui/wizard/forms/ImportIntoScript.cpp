// Import of a text file into the focused script.
#include "ui/wizard/forms/ImportIntoScript.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/TextFileInfo.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/DateTime.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/ScriptVersions.h"
#include "project/model/SQLItem.h"
#include "project/wizard/NewProjectWizard.h"

#include <QFileInfo>

namespace tw {

bool ImportFileIntoScript(TImportIntoScriptHost& host)
{
    TProjectTreeItem* focused = host.Tree ? host.Tree->Focused : nullptr;
    TSQLItem* item = focused ? focused->Data() : nullptr;
    if (!item || !host.Dialog)
        return false;
    reg::Registry r;
    QString folder;
    if (r.OpenKey(kNewProjectWizardKey, false)) {
        if (r.ValueExists(kLastFolderPathValue))
            folder = r.ReadString(kLastFolderPathValue);
        r.CloseKey();
    }
    if (folder.isEmpty())
        folder = ImportFolder;
    TKvrFileOpenDialog& d = *host.Dialog;
    d.Title = QStringLiteral("Import File");
    d.DefaultExt = QStringLiteral("txt");
    d.FileTypes.clear();
    FillFileTypesFromFilter(d.FileTypes, QStringLiteral("SQL files (*.txt, *.sql)|*.txt;*.sql|Any file (*.*)|*.*"));
    d.DefaultFolder = folder;
    d.EncodingVisible = false;
    if (!d.Execute())
        return false;
    const QFileInfo chosen(d.FileName);
    // Remembered before the questions: a later No keeps the folder too.
    ImportFolder = chosen.absolutePath();
    if (r.OpenKey(kNewProjectWizardKey, true)) {
        r.WriteString(kLastFolderPathValue, ImportFolder);
        r.CloseKey();
    }
    const int mode = AppMessageDlgButtons(
        PickLangTextFmt(QStringLiteral("Please choose import mode for the file \"%s\"/Пожалуйста, укажите режим импорта для файла \"%s\"/"),
                        {chosen.fileName()}),
        mtConfirmation,
        {PickLangText(QStringLiteral("Add to the Current Script/Добавить в текущий скрипт/")),
         PickLangText(QStringLiteral("Replace the Current Script/Заменить текущий скрипт/")),
         PickLangText(QStringLiteral("&Cancel/Отмена/"))});
    bool replace = false;
    if (mode == mrYes) {
        replace = false;
    } else if (mode == mrNo) {
        if (AppMessageDlg(PickLangText(QStringLiteral("Are you sure you want to replace the current script?/Вы уверены что хотите "
                                                      "заменить текущий скрипт?/")),
                          mtConfirmation, mbYesNo) != mrYes)
            return false;
        replace = true;
    } else {
        return false;
    }
    if (host.EditorModified && host.EditorModified() && host.EditorText)
        item->SaveTextToFile(host.EditorText());
    item->ImportText(chosen.absoluteFilePath(), replace);
    if (host.LoadEditor)
        host.LoadEditor(item->LoadTextFromFile(item->VersionHolder().ActualVersionNo()));
    if (host.Project && host.Project->State() == tsSaved)
        host.Project->SetState(tsDirty);
    SetItemCodeStatus(focused, isModified, true);
    item->SetLastModified(rtl::Now());
    item->UpdateItemInProjectDB();
    if (host.Refresh)
        host.Refresh();
    return true;
}

} // namespace tw
