#include "diagrams/flowchart/CodeLineExclusion.h"

#include "app/XMLRegistryFile.h"
#include "common/AppHooks.h"
#include "common/ProtectPolicy.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"
#include "review/rules/RuleTypes.h"

#include <libxml/tree.h>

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

QString TFlowchartCodeLineExclusion::TExclusionItem::HTMLDescription() const
{
    return THTMLAux::MakeHTMLForPreview(Description);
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

namespace {
const QString kFileKind = QStringLiteral("code_analyzer");
}

void TFlowchartCodeLineExclusion::LoadFromXMLFile(const QString& AFileName)
{
    TXMLRegistryFile f;
    f.LoadFromFile(AFileName, kFileKind);
    LoadFromXMLRegistryObject(f);
}

void TFlowchartCodeLineExclusion::LoadFromXMLRegistryObject(TXMLRegistryFile& f)
{
    if (!f.OpenKey(QString::fromLatin1(StorageKey), false))
        return;
    xmlNodePtr key = f.GetCurrentKeyElement();
    for (xmlNodePtr e = xmlFirstElementChild(key); e; e = xmlNextElementSibling(e)) {
        f.SetCurrentKeyElement(e);
        TExclusionItem* item = AddItem();
        if (f.ValueExists(QStringLiteral("GUID"))) {
            const QUuid id(f.ReadSimpleString(QStringLiteral("GUID"), QString()));
            if (!id.isNull())
                item->GUID = id;
        }
        const bool enabled = f.ReadBool(QStringLiteral("enabled"), true);
        if (f.ValueExists(QStringLiteral("created")))
            item->CreatedTimestamp =
                TRulesCommon::ConvertToDate(f.ReadSimpleString(QStringLiteral("created"), QString()));
        if (f.ValueExists(QStringLiteral("modified")))
            item->ModifiedTimestamp =
                TRulesCommon::ConvertToDate(f.ReadSimpleString(QStringLiteral("modified"), QString()));
        item->Title = f.ReadString(QStringLiteral("title"), QStringLiteral("Not specified"));
        item->Description = f.ReadString(QStringLiteral("description"), QStringLiteral("Not specified"));
        if (f.ValueExists(QStringLiteral("object_name_patterns")))
            item->ObjectNamePatterns.SetAsString(f.ReadString(QStringLiteral("object_name_patterns"), QString()));
        if (f.ValueExists(QStringLiteral("code_line_patterns")))
            item->CodeLinePatterns.SetAsString(f.ReadString(QStringLiteral("code_line_patterns"), QString()));
        // A template missing either pattern set would match nothing or everything.
        item->SetEnabled(enabled && !item->ObjectNamePatterns.IsEmpty() && !item->CodeLinePatterns.IsEmpty());
    }
    f.SetCurrentKeyElement(key);
}

void TFlowchartCodeLineExclusion::SaveToFile(const QString& AFileName)
{
    TXMLRegistryFile f;
    f.SetEncoding(TXMLFileEncoding::Utf8);
    f.LoadFromFile(AFileName, kFileKind); // keeps the rules and the rest of the file
    SaveToXMLRegistryObject(f);
    f.SetCurrentKeyElement(xmlDocGetRootElement(f.XMLDoc()));
    f.UpdateFile();
}

void TFlowchartCodeLineExclusion::SaveToXMLRegistryObject(TXMLRegistryFile& f)
{
    f.OpenKey(QString::fromLatin1(StorageKey), true);
    xmlNodePtr key = f.GetCurrentKeyElement();
    for (xmlNodePtr c = key->children; c;) {
        xmlNodePtr next = c->next;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
        c = next;
    }
    for (const auto& item : FItems) {
        xmlNodePtr e = xmlNewChild(key, nullptr, reinterpret_cast<const xmlChar*>("item"), nullptr);
        f.SetCurrentKeyElement(e);
        QString guid = item->GUID.toString(QUuid::WithBraces);
        for (QChar& c : guid)
            c = c.toUpper();
        f.WriteSimpleString(QStringLiteral("GUID"), guid);
        f.WriteBool(QStringLiteral("enabled"), item->Enabled());
        f.WriteSimpleString(QStringLiteral("created"), TRulesCommon::ConvertToString(item->CreatedTimestamp));
        f.WriteSimpleString(QStringLiteral("modified"), TRulesCommon::ConvertToString(item->ModifiedTimestamp));
        f.WriteString(QStringLiteral("title"), item->Title);
        f.WriteString(QStringLiteral("description"), item->Description);
        f.WriteString(QStringLiteral("object_name_patterns"), item->ObjectNamePatterns.AsString());
        f.WriteString(QStringLiteral("code_line_patterns"), item->CodeLinePatterns.AsString());
    }
    f.SetCurrentKeyElement(key);
}

} // namespace tw
