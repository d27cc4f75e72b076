#include "ui/main/model/MainDifferences.h"

#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "ui/main/model/MainFormModel.h"

namespace tw::ui {

namespace {

TSQLItem* focusedItem(const TMainDifferencesServices& s) { return s.FocusedItem ? s.FocusedItem() : nullptr; }

void refreshDifferences(TMainFormModel& m)
{
    const TMainDifferencesServices& s = m.DifferencesServices;
    RefreshDifferences(focusedItem(s), s.EditorText ? s.EditorText() : QString(), s.Windows);
}

} // namespace

bool ExecuteDifferencesAction(TMainFormModel& AModel, const QString& AName)
{
    const TMainDifferencesServices& s = AModel.DifferencesServices;
    if (AName == QLatin1String("aRefreshDifferences") || AName == QLatin1String("aRefreshDifferencesCurItem")) {
        refreshDifferences(AModel);
    } else if (AName == QLatin1String("aRefreshHistoryDiff")) {
        const QList<TRefreshStatus*> entries = s.SelectedHistoryEntries ? s.SelectedHistoryEntries() : QList<TRefreshStatus*>();
        if (entries.size() != 2)
            return true;
        TSQLItem* owner = entries.first()->Owner;
        QString node;
        if (owner)
            node = s.NodeText ? s.NodeText(owner) : owner->ProjectTreeItem() ? owner->ProjectTreeItem()->Text : QString();
        RefreshHistoryDiff(entries, node, s.ShowFileExt ? s.ShowFileExt() : true, s.Windows);
    } else if (AName == QLatin1String("aProjectScriptDifferences")) {
        const QString target = ProjectScriptDifferencesTarget(AModel.Action(QStringLiteral("aScriptDifferences")).Enabled,
                                                              AModel.Action(QStringLiteral("aRefreshDifferences")).Enabled);
        if (!target.isEmpty())
            AModel.ExecuteAction(target);
    } else {
        return false;
    }
    return true;
}

void UpdateDifferencesActions(TMainFormModel& AModel)
{
    const TMainDifferencesServices& s = AModel.DifferencesServices;
    AModel.Action(QStringLiteral("aRefreshDifferences")).Enabled =
        RefreshDifferencesEnabled(s.ProjectTreeEnabled && s.ProjectTreeEnabled(), focusedItem(s),
                                  s.SelectedItemCount ? s.SelectedItemCount() : 0);
    AModel.Action(QStringLiteral("aRefreshDifferencesCurItem")).Enabled =
        AModel.Action(QStringLiteral("aRefreshCurItem")).Enabled;
    const int selected = s.SelectedHistoryEntries ? int(s.SelectedHistoryEntries().size()) : 0;
    AModel.Action(QStringLiteral("aRefreshHistoryDiff")).Enabled =
        RefreshHistoryDiffEnabled(s.HistoryListEnabled && s.HistoryListEnabled(), selected);
    const QString target = ProjectScriptDifferencesTarget(AModel.Action(QStringLiteral("aScriptDifferences")).Enabled,
                                                          AModel.Action(QStringLiteral("aRefreshDifferences")).Enabled);
    TActionState& a = AModel.Action(QStringLiteral("aProjectScriptDifferences"));
    a.Enabled = !target.isEmpty();
    if (!target.isEmpty()) {
        const TActionState from = AModel.Action(target);
        a.Caption = from.Caption;
        a.ImageIndex = from.ImageIndex;
        // The hint goes with the caption: the window shows Texts(target).Hint.
        const TControlTexts texts = AModel.Texts(target);
        if (texts.HasCaption)
            a.Caption = texts.Caption;
    }
}

} // namespace tw::ui
