#include "diagrams/flowchart/CodeLineExclusion.h"

#include "common/AppHooks.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>

namespace tw {

TFlowchartCodeLineExclusion::TExclusionItem::TExclusionItem()
    : GUID(QUuid::createUuid()), CreatedTimestamp(rtl::Now())
{
}

void TFlowchartCodeLineExclusion::TExclusionItem::SetEnabled(bool v)
{
    FEnabled = v;
    ObjectNamePatterns.Enabled = v;
    CodeLinePatterns.Enabled = v;
}

void TFlowchartCodeLineExclusion::TExclusionItem::Assign(const TExclusionItem& ASourceItem, bool AAssignKeys)
{
    if (AAssignKeys)
        GUID = ASourceItem.GUID;
    SetEnabled(ASourceItem.Enabled());
    Title = ASourceItem.Title;
    CreatedTimestamp = ASourceItem.CreatedTimestamp;
    ModifiedTimestamp = ASourceItem.ModifiedTimestamp;
    Description = ASourceItem.Description;
    ObjectNamePatterns.SetAsString(ASourceItem.ObjectNamePatterns.AsString());
    CodeLinePatterns.SetAsString(ASourceItem.CodeLinePatterns.AsString());
}

bool TFlowchartCodeLineExclusion::TExclusionItem::ContainsSuitablePattern(const QString& AObjectName,
                                                                          const QString& ACodeLine) const
{
    return ObjectNamePatterns.ValueFitsPatterns(AObjectName) && CodeLinePatterns.ValueFitsPatterns(ACodeLine);
}

TFlowchartCodeLineExclusion::TExclusionItem* TFlowchartCodeLineExclusion::AddItem()
{
    FItems.push_back(std::make_unique<TExclusionItem>());
    return FItems.back().get();
}

void TFlowchartCodeLineExclusion::DeleteItem(TExclusionItem* AItem)
{
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& p) { return p.get() == AItem; });
    if (it != FItems.end())
        FItems.erase(it);
}

TFlowchartCodeLineExclusion::TExclusionItem* TFlowchartCodeLineExclusion::CloneItem(const TExclusionItem& ASourceItem)
{
    const QString title = ASourceItem.Title;
    TExclusionItem* clone = AddItem();
    clone->Assign(ASourceItem, false);
    clone->CreatedTimestamp = rtl::Now();
    clone->ModifiedTimestamp = 0;
    clone->Title = PickLangTextFmt(QStringLiteral(u"Clone of %s/Копия %s/"), {title});
    return clone;
}

TFlowchartCodeLineExclusion::TExclusionItem* TFlowchartCodeLineExclusion::GetByGUID(const QString& AGUID) const
{
    for (const auto& item : FItems) {
        QString text = item->GUID.toString(QUuid::WithBraces);
        for (QChar& c : text)
            c = c.toUpper();
        if (text == AGUID)
            return item.get();
    }
    return nullptr;
}

bool TFlowchartCodeLineExclusion::IsMatches(const QString& AObjectName, const QString& ACodeLine)
{
    for (const auto& item : FItems) {
        if (!item->Enabled())
            continue;
        try {
            if (item->ContainsSuitablePattern(AObjectName, ACodeLine))
                return true;
        } catch (const rtl::Exception& e) {
            appLogSink().log(QStringLiteral("Flowchart code-line exclusion \"%1\" disabled: %2")
                                 .arg(item->Title, e.message()),
                             loglevel::Warning);
            item->SetEnabled(false);
        }
    }
    return false;
}

} // namespace tw
