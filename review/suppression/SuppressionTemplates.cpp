#include "review/suppression/SuppressionTemplates.h"

#include "app/XMLRegistryFile.h"
#include "common/AppHooks.h"
#include "common/LangText.h"
#include "common/ProtectPolicy.h"
#include "review/rules/CustomRules.h"
#include "review/rules/RuleXMLStorage.h"
#include "review/rules/XmlNodeHelpers.h"
#include "review/suppression/Suppression.h"

#include <QFileInfo>
#include <QStringList>

namespace tw {

namespace {

const QString kFileKind = QStringLiteral("code_analyzer_suppression");
const QString kTemplatesKey = QStringLiteral("suppression_templates");

QString crlf(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

// The whole-number entries of a TAB-separated list.
QList<int> severityEntries(const QString& list)
{
    QList<int> out;
    for (const QString& e : list.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = e.toInt(&ok);
        if (ok)
            out << v;
    }
    return out;
}

QString tabListDisplay(const QString& list)
{
    QString s = list;
    s.replace(QLatin1Char('\t'), QStringLiteral(", "));
    return s.left(std::max<qsizetype>(0, s.size() - 2));
}

} // namespace

// ---- one template ---------------------------------------------------------------

TCRSuppressionTemplateItem::TCRSuppressionTemplateItem() : CreatedTimestamp(rtl::Now()) {}

void TCRSuppressionTemplateItem::SetGUID(const QString& AValue)
{
    if (AValue == FGUID)
        return;
    const QString old = FGUID;
    FGUID = AValue;
    if (OnGUIDChanged)
        OnGUIDChanged(this, old, AValue);
}

void TCRSuppressionTemplateItem::SetEnabled(bool v)
{
    if (v == FEnabled)
        return;
    FEnabled = v;
    FPatterns.Enabled = v;
}

void TCRSuppressionTemplateItem::Assign(const TCRSuppressionTemplateItem& ASource, bool AAssignKeys)
{
    CreatedTimestamp = ASource.CreatedTimestamp;
    ModifiedTimestamp = ASource.ModifiedTimestamp;
    SetEnabled(ASource.FEnabled);
    FTitle = ASource.FTitle;
    FDescription = ASource.FDescription;
    SetPattern(ASource.Pattern());
    ConditionType = ASource.ConditionType;
    FRuleIds = ASource.FRuleIds;
    FSeverities = ASource.FSeverities;
    FObjectivies = ASource.FObjectivies;
    FCodeElements = ASource.FCodeElements;
    if (AAssignKeys)
        SetGUID(ASource.FGUID);
}

void TCRSuppressionTemplateItem::FillRuleIDsForAnalysis(const TCRCustomRuleDefinitionCollection& ARules)
{
    QStringList ids;
    auto collect = [&](const std::function<bool(const TCRCustomRuleDefinition&)>& take) {
        for (const auto& r : ARules.Items())
            if (take(*r))
                ids << QString::number(r->ID());
    };
    switch (ConditionType) {
    case TConditionType::Rules: RuleIDsForAnalysis = FRuleIds; return;
    case TConditionType::All: RuleIDsForAnalysis = QStringLiteral("all"); return;
    case TConditionType::Severity:
        for (int s : severityEntries(FSeverities))
            collect([s](const TCRCustomRuleDefinition& r) { return r.Severity() == s; });
        break;
    case TConditionType::Category:
        for (const QString& c : FObjectivies.split(QLatin1Char('\t'), Qt::SkipEmptyParts))
            collect([&c](const TCRCustomRuleDefinition& r) { return r.Objective() == c; });
        break;
    case TConditionType::CodeElement:
        for (const QString& c : FCodeElements.split(QLatin1Char('\t'), Qt::SkipEmptyParts))
            collect([&c](const TCRCustomRuleDefinition& r) { return r.CodeElement() == c; });
        break;
    }
    RuleIDsForAnalysis = ids.join(QLatin1Char(','));
}

QString TCRSuppressionTemplateItem::Condition() const
{
    static const char* const titles[] = {"Specified rules/Указанные правила/", "Rules by severity/Правила по важности/",
                                         "Rules by categoriy/Правила по категории/",
                                         "Rules by code element/Правила по элементу кода/", "All rules/Все правила/"};
    const int t = int(ConditionType);
    QString s = QStringLiteral("<html>") + PickLangText(QString::fromUtf8(titles[t]));
    switch (ConditionType) {
    case TConditionType::Rules: s += QStringLiteral(":<br>") + DisplayRuleIDs(); break;
    case TConditionType::Severity: s += QStringLiteral(":<br>") + DisplaySeverities(); break;
    case TConditionType::Category: s += QStringLiteral(":<br>") + DisplayObjectivies(); break;
    case TConditionType::CodeElement: s += QStringLiteral(":<br>") + DisplayCodeElements(); break;
    case TConditionType::All: break;
    }
    return s + QStringLiteral("</html>");
}

QString TCRSuppressionTemplateItem::DisplayRuleIDs() const
{
    QString s = FRuleIds;
    s.replace(QLatin1Char(','), QStringLiteral(", "));
    return s;
}

QString TCRSuppressionTemplateItem::DisplaySeverities() const
{
    QStringList names;
    for (int s : severityEntries(FSeverities))
        names << TIssueSeverity::DisplayName(s);
    return names.join(QStringLiteral(", "));
}

QString TCRSuppressionTemplateItem::DisplayObjectivies() const { return tabListDisplay(FObjectivies); }
QString TCRSuppressionTemplateItem::DisplayCodeElements() const { return tabListDisplay(FCodeElements); }

QString TCRSuppressionTemplateItem::HTMLDescription() const
{
    return THTMLAux::MakeHTMLForPreview(FDescription);
}

void TCRSuppressionTemplateItem::LoadFromXMLNode(TXMLRegistryFile& f, TLoadMode ALoadMode)
{
    if (f.ValueExists(QStringLiteral("created")))
        CreatedTimestamp = TRulesCommon::ConvertToDate(f.ReadSimpleString(QStringLiteral("created"), QString()));
    if (f.ValueExists(QStringLiteral("modified")))
        ModifiedTimestamp = TRulesCommon::ConvertToDate(f.ReadSimpleString(QStringLiteral("modified"), QString()));
    SetEnabled(f.ReadBool(QStringLiteral("enabled"), true));
    FTitle = f.ReadString(QStringLiteral("title"), QStringLiteral("Not specified"));
    if (f.ValueExists(QStringLiteral("pattern")))
        SetPattern(f.ReadString(QStringLiteral("pattern"), QString()));
    const int condition = f.ReadInteger(QStringLiteral("condition_type"), 0);
    // An unknown condition chooses no rule rather than whatever it would alias.
    ConditionType = condition >= 0 && condition <= 4 ? TConditionType(condition) : TConditionType::Rules;
    if (condition < 0 || condition > 4)
        FRuleIds.clear();
    else
        FRuleIds = f.ReadString(QStringLiteral("ruleIDs"), QString());
    FSeverities = f.ReadString(QStringLiteral("severities"), QString());
    FObjectivies = f.ReadString(QStringLiteral("objectivies"), QString());
    FCodeElements = f.ReadString(QStringLiteral("code_elements"), QString());
    if (ALoadMode == TLoadMode::lmLoadFromUserStorageWithTextInfo && f.ValueExists(QStringLiteral("description")))
        FDescription = crlf(f.ReadString(QStringLiteral("description"), QString()));
}

xmlNodePtr TCRSuppressionTemplateItem::SaveStateToXMLNode(TXMLRegistryFile& f) const
{
    xmlNodePtr e = xmlNewDocNode(f.XMLDoc(), nullptr, reinterpret_cast<const xmlChar*>("Template"), nullptr);
    f.SetCurrentKeyElement(e);
    f.WriteSimpleString(QStringLiteral("GUID"), FGUID);
    f.WriteBool(QStringLiteral("enabled"), FEnabled);
    return e;
}

xmlNodePtr TCRSuppressionTemplateItem::SaveToXMLNode(TXMLRegistryFile& f) const
{
    xmlNodePtr e = SaveStateToXMLNode(f);
    f.WriteSimpleString(QStringLiteral("created"), TRulesCommon::ConvertToString(CreatedTimestamp));
    f.WriteSimpleString(QStringLiteral("modified"), TRulesCommon::ConvertToString(ModifiedTimestamp));
    f.WriteString(QStringLiteral("title"), FTitle);
    f.WriteString(QStringLiteral("description"), FDescription);
    f.WriteString(QStringLiteral("pattern"), Pattern());
    f.WriteInteger(QStringLiteral("condition_type"), int(ConditionType));
    f.WriteString(QStringLiteral("ruleIDs"), FRuleIds);
    f.WriteString(QStringLiteral("severities"), FSeverities);
    f.WriteString(QStringLiteral("objectivies"), FObjectivies);
    f.WriteString(QStringLiteral("code_elements"), FCodeElements);
    return e;
}

// ---- the collection ---------------------------------------------------------------

void TCRSuppressionTemplateItemCollection::listen(TCRSuppressionTemplateItem* AItem)
{
    AItem->OnGUIDChanged = [this](TCRSuppressionTemplateItem* t, const QString& oldGUID, const QString& newGUID) {
        if (FIndex.value(oldGUID) == t)
            FIndex.remove(oldGUID);
        FIndex.insert(newGUID, t);
    };
}

TCRSuppressionTemplateItem* TCRSuppressionTemplateItemCollection::AddTemplate()
{
    auto t = std::make_unique<TCRSuppressionTemplateItem>();
    t->SetGUID(NewGUIDText());
    TCRSuppressionTemplateItem* raw = t.get();
    FItems.push_back(std::move(t));
    FIndex.insert(raw->GUID(), raw);
    listen(raw);
    return raw;
}

std::unique_ptr<TCRSuppressionTemplateItem> TCRSuppressionTemplateItemCollection::CreateTemplate()
{
    return std::make_unique<TCRSuppressionTemplateItem>();
}

TCRSuppressionTemplateItem* TCRSuppressionTemplateItemCollection::CloneTemplate(
    const TCRSuppressionTemplateItem& ASourceTemplate)
{
    const QString title = ASourceTemplate.Title();
    TCRSuppressionTemplateItem* t = AddTemplate();
    t->Assign(ASourceTemplate, false);
    t->CreatedTimestamp = rtl::Now();
    t->ModifiedTimestamp = 0;
    t->SetTitle(PickLangTextFmt(QStringLiteral("Clone of %s/Копия %s/"), {title}));
    NotifyChange();
    return t;
}

void TCRSuppressionTemplateItemCollection::DeleteTemplate(TCRSuppressionTemplateItem* ATemplate)
{
    if (FIndex.value(ATemplate->GUID()) == ATemplate)
        FIndex.remove(ATemplate->GUID());
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == ATemplate) {
            FItems.erase(it);
            break;
        }
    NotifyChange();
}

TCRSuppressionTemplateItem* TCRSuppressionTemplateItemCollection::GetByGUID(const QString& AGUID, bool AAllowCreate)
{
    TCRSuppressionTemplateItem* t = GetByGUID(AGUID);
    if (!t && AAllowCreate)
        t = AddTemplate();
    return t;
}

void TCRSuppressionTemplateItemCollection::Clear()
{
    FItems.clear();
    FIndex.clear();
    NotifyChange();
}

void TCRSuppressionTemplateItemCollection::LoadFromFile(const QString& AFileName)
{
    ApplyDefault();
    LoadTemplatesFile(AFileName);
    FFileName = AFileName;
    NotifyChange();
}

void TCRSuppressionTemplateItemCollection::LoadTemplatesFile(const QString& AFileName)
{
    TXMLRegistryFile f;
    f.LoadFromFile(AFileName, kFileKind);
    xmlNodePtr root = xmlDocGetRootElement(f.XMLDoc());
    if (!root)
        return;
    const QString guid = xmlnode::ReadDirectValue(root, QStringLiteral("GUID"));
    if (!guid.isEmpty())
        FGUID = guid;
    xmlNodePtr key = xmlnode::FirstChildNamed(root, "suppression_templates");
    if (!key)
        return;
    using LM = TCRSuppressionTemplateItem::TLoadMode;
    for (xmlNodePtr e = xmlnode::FirstChildNamed(key, "Template"); e; e = xmlNextElementSibling(e)) {
        f.SetCurrentKeyElement(e);
        const QString id = f.ReadSimpleString(QStringLiteral("GUID"), QString());
        TCRSuppressionTemplateItem* t = GetByGUID(id, true);
        t->SetGUID(id);
        t->LoadFromXMLNode(f, FTextInfoIncluded ? LM::lmLoadFromUserStorageWithTextInfo
                                                : LM::lmLoadFromUserStorageForAnalyser);
        if (!FTextInfoIncluded) {
            if (FRules)
                t->FillRuleIDsForAnalysis(*FRules);
            else
                t->RuleIDsForAnalysis = t->ConditionType == TConditionType::Rules ? t->RuleIds()
                                        : t->ConditionType == TConditionType::All ? QStringLiteral("all")
                                                                                  : QString();
        }
    }
}

void TCRSuppressionTemplateItemCollection::SaveToFile(const QString& AFileName)
{
    FFileName = AFileName;
    TXMLRegistryFile f;
    f.SetEncoding(TXMLFileEncoding::Utf8);
    f.LoadFromFile(AFileName, kFileKind);
    xmlNodePtr root = xmlDocGetRootElement(f.XMLDoc());
    // The root GUID is the rule set's too: an unknown one leaves it as it is.
    if (!FGUID.isEmpty())
        xmlnode::WriteDirectValue(root, QStringLiteral("GUID"), FGUID);
    f.SetCurrentKeyElement(root);
    xmlNodePtr key = xmlnode::FirstChildNamed(root, "suppression_templates");
    if (!key)
        key = xmlNewChild(root, nullptr, reinterpret_cast<const xmlChar*>("suppression_templates"), nullptr);
    xmlnode::RemoveChildElements(key);
    for (const auto& t : FItems)
        xmlAddChild(key, t->SaveToXMLNode(f));
    f.SetCurrentKeyElement(root);
    f.UpdateFile();
}

void TCRSuppressionTemplateItemCollection::Initialize(bool ALoadTextInfo)
{
    Uninitialize();
    FTextInfoIncluded = ALoadTextInfo;
    const QString name = TAnalyzerCRRulesXMLStorage::UserOptionsFileName();
    LoadFromFile(name);
    FOptionsFileName = name;
    const QFileInfo info(name);
    FOptionsFileTime = info.exists() ? info.lastModified() : QDateTime();
    FOptionsFileSize = info.exists() ? info.size() : -1;
    FInitialized = true;
}

bool TCRSuppressionTemplateItemCollection::NeedsRefresh() const
{
    const QString name = TAnalyzerCRRulesXMLStorage::UserOptionsFileName();
    const QFileInfo info(name);
    if (name != FOptionsFileName)
        return true;
    if (!info.exists())
        return FOptionsFileSize >= 0;
    return info.lastModified() != FOptionsFileTime || info.size() != FOptionsFileSize;
}

void TCRSuppressionTemplateItemCollection::PrepareForAnalysis(const TCRCustomRuleDefinitionCollection* ARules)
{
    FRules = ARules;
    if (!FInitialized || NeedsRefresh())
        Initialize(false);
}

void TCRSuppressionTemplateItemCollection::PrepareForVisualEditing()
{
    if (!FInitialized || NeedsRefresh() || !FTextInfoIncluded)
        Initialize(true);
}

void TCRSuppressionTemplateItemCollection::Uninitialize()
{
    Clear();
    FInitialized = false;
}

QString TCRSuppressionTemplateItemCollection::UnitMatchName(const TProgramUnit& AUnit)
{
    if (AUnit.RootObjectType == QLatin1String("PACKAGE") || AUnit.RootObjectType == QLatin1String("TYPE"))
        return AUnit.RootObjectName + QLatin1Char('.') + AUnit.Name;
    return AUnit.Name;
}

void TCRSuppressionTemplateItemCollection::ApplyToUnit(const TProgramUnit& AUnit,
                                                       TCRSuppressedViolationLineRanges& ARanges) const
{
    const QString name = UnitMatchName(AUnit);
    for (const auto& t : FItems) {
        if (!t->Enabled())
            continue;
        bool fits = false;
        try {
            fits = t->ObjectNamePatterns().ValueFitsPatterns(name);
        } catch (const ERegExprError& e) {
            if (!FReportedFailures.contains(t->GUID())) {
                FReportedFailures.insert(t->GUID());
                appLogSink().log(QStringLiteral("Suppression template \"%1\" is skipped: %2").arg(t->Title(), e.message()),
                                 loglevel::Warning);
            }
            continue;
        }
        if (fits)
            ARanges.AddItem(TCommentDirectiveItem::TItemType::Template, AUnit.FirstLine, AUnit.LastLine,
                            t->RuleIDsForAnalysis, t->Title());
    }
}

} // namespace tw
