#include "project/model/ScriptVersionsView.h"
#include "common/LangText.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"

namespace tw {

int AddScriptVersion(TAnalysisDatabase* ADatabase, TSQLItem& AItem, const QString& ACaption, const QString& AText)
{
    if (!AItem.IsFileType())
        return 0;
    TScriptVersionHolder& h = AItem.VersionHolder();
    if (!h.Loaded())
        h.LoadFromDB();
    const int source = h.HasVersions() ? h.ActualVersionNo() : 1;
    QString caption = ACaption;
    if (AItem.VerInfo() == viNotLastActual)
        caption += QStringLiteral(" (") +
                   PickLangTextFmt(QStringLiteral("Created from version #%d/Создана от версии #%d/"), {source}) +
                   u')';
    const QString text = AText.isEmpty() ? AItem.LoadTextFromFile(source) : AText;
    h.AddNewVersion(caption, text);
    AItem.UpdateItemInProjectDB();
    if (ADatabase)
        ADatabase->ScriptBookmarksCopyFromVersion(AItem.CodeID(), source);
    return h.ActualVersionNo();
}

} // namespace tw
