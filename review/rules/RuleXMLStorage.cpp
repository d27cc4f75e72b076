#include "review/rules/RuleXMLStorage.h"

#include "app/XMLRegistryFile.h"
#include "review/rules/XmlNodeHelpers.h"

#include <QFileInfo>
#include <QMutex>

namespace tw {

namespace {

const QString kFileKind = QStringLiteral("code_analyzer");
const QString kBuilderKey = QStringLiteral("code_review_rule_builder");

QMutex g_optionsFileLock;
QString g_optionsFileName;

// Any line break (CR LF, LF or CR) becomes CR LF.
QString crlf(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

} // namespace

QString CurrentOptionsFileName()
{
    QMutexLocker lock(&g_optionsFileLock);
    return g_optionsFileName;
}

void SetCurrentOptionsFileName(const QString& AFileName)
{
    QMutexLocker lock(&g_optionsFileLock);
    g_optionsFileName = AFileName;
}

// ---- the rule set base -------------------------------------------------------

TCustomAnalyzerCRRules::~TCustomAnalyzerCRRules() = default;

void TCustomAnalyzerCRRules::Initialize(bool ALoadTextInfo)
{
    Uninitialize();
    FTextInfoIncluded = ALoadTextInfo;
    LoadUserRules();
    FInitialized = true;
}

void TCustomAnalyzerCRRules::EnsureInitialized(bool ALoadTextInfo)
{
    if (!Initialized() || NeedsRefresh() || (ALoadTextInfo && !FTextInfoIncluded))
        Initialize(ALoadTextInfo);
}

void TCustomAnalyzerCRRules::Uninitialize()
{
    Clear();
    FInitialized = false;
}

// ---- one rule element --------------------------------------------------------

void TCRRuleDefinitionXmlStored::LoadFromXMLNode(TXMLRegistryFile& f, TLoadMode ALoadMode, bool AResolveTexts,
                                                 bool AKeepID)
{
    const bool fromBuiltinFile = ALoadMode == TLoadMode::lmLoadFromBuiltinRuleStorage;
    const bool full = fromBuiltinFile || !Builtin();
    auto text = [&](const QString& v) { return AResolveTexts ? ResolveRuleText(v) : v; };

    if (!AKeepID && f.ValueExists(QStringLiteral("id")))
        SetID(f.ReadInteger(QStringLiteral("id"), ID()));
    if (full && f.ValueExists(QStringLiteral("created")))
        SetCreatedTimestamp(TRulesCommon::ConvertToDate(f.ReadSimpleString(QStringLiteral("created"), QString())));
    if (f.ValueExists(QStringLiteral("modified")))
        SetModifiedTimestamp(TRulesCommon::ConvertToDate(f.ReadSimpleString(QStringLiteral("modified"), QString())));
    SetEnabled(f.ReadBool(QStringLiteral("enabled"), true));
    SetHidden(f.ReadBool(QStringLiteral("hidden"), false));
    if (full) {
        SetFireType(TCRFireType::ByName(
            f.ReadSimpleString(QStringLiteral("firetype"), TCRFireType::Name(TCRRuleFireType::XPathExpression))));
        SetPluginFilePath(f.ReadString(QStringLiteral("plugin_filepath"), PluginFilePath()));
        SetXPathExpression(f.ReadString(QStringLiteral("xpath_expression"), XPathExpression()));
        SetTitle(text(f.ReadString(QStringLiteral("title"), QStringLiteral("Not specified"))));
    }
    SetObjective(text(f.ReadString(QStringLiteral("objective"), QStringLiteral("Uncategorized"))));
    SetCodeElement(text(f.ReadString(QStringLiteral("code_element"), QStringLiteral("Not specified"))));
    const bool texts = fromBuiltinFile || (ALoadMode == TLoadMode::lmLoadFromUserStorageWithTextInfo && !Builtin());
    if (texts) {
        if (f.ValueExists(QStringLiteral("additional_info")))
            SetAdditionalInfo(text(f.ReadString(QStringLiteral("additional_info"), QString())));
        if (f.ValueExists(QStringLiteral("description")))
            SetDescription(crlf(text(f.ReadString(QStringLiteral("description"), QString()))));
        if (f.ValueExists(QStringLiteral("code_sample")))
            SetCodeSample(f.ReadString(QStringLiteral("code_sample"), QString()));
    }
    if (Builtin())
        SetLegacyNumbers(f.ReadInteger(QStringLiteral("legacy_cluster_id"), 0),
                         f.ReadInteger(QStringLiteral("legacy_rule_number"), 0));
    SetSeverity(f.ReadInteger(QStringLiteral("severity"), 1));
}

xmlNodePtr TCRRuleDefinitionXmlStored::newRuleElement(TXMLRegistryFile& f)
{
    xmlNodePtr e = xmlNewDocNode(f.XMLDoc(), nullptr, reinterpret_cast<const xmlChar*>("rule"), nullptr);
    f.SetCurrentKeyElement(e);
    return e;
}

void TCRRuleDefinitionXmlStored::writeState(TXMLRegistryFile& f)
{
    f.WriteSimpleString(QStringLiteral("GUID"), GUID());
    f.WriteBool(QStringLiteral("enabled"), Enabled());
    f.WriteInteger(QStringLiteral("severity"), Severity());
    f.WriteString(QStringLiteral("objective"), Objective());
    f.WriteString(QStringLiteral("code_element"), CodeElement());
}

xmlNodePtr TCRRuleDefinitionXmlStored::SaveStateToXMLNode(TXMLRegistryFile& f)
{
    xmlNodePtr e = newRuleElement(f);
    writeState(f);
    return e;
}

xmlNodePtr TCRRuleDefinitionXmlStored::SaveToXMLNode(TXMLRegistryFile& f)
{
    xmlNodePtr e = newRuleElement(f);
    writeState(f);
    f.WriteInteger(QStringLiteral("id"), ID());
    f.WriteSimpleString(QStringLiteral("created"), TRulesCommon::ConvertToString(CreatedTimestamp()));
    // Built-in rules carry no modification time of their own.
    f.WriteSimpleString(QStringLiteral("modified"), TRulesCommon::ConvertToString(Builtin() ? 0 : ModifiedTimestamp()));
    f.WriteSimpleString(QStringLiteral("firetype"), TCRFireType::Name(FireType()));
    if (FireType() == TCRRuleFireType::Plugin)
        f.WriteString(QStringLiteral("plugin_filepath"), PluginFilePath());
    f.WriteString(QStringLiteral("xpath_expression"), XPathExpression());
    f.WriteString(QStringLiteral("title"), Title());
    f.WriteString(QStringLiteral("additional_info"), AdditionalInfo());
    f.WriteString(QStringLiteral("description"), Description());
    f.WriteString(QStringLiteral("code_sample"), CodeSample());
    if (Builtin()) {
        if (Hidden())
            f.WriteBool(QStringLiteral("hidden"), true);
        if (LegacyClusterId() > 0) {
            f.WriteInteger(QStringLiteral("legacy_cluster_id"), LegacyClusterId());
            f.WriteInteger(QStringLiteral("legacy_rule_number"), LegacyRuleNumber());
        }
    }
    return e;
}

// ---- the XML storage -----------------------------------------------------------

ComPtr<TCRCustomRuleDefinition> TAnalyzerCRRulesXMLStorage::MakeRule()
{
    return ComPtr<TCRCustomRuleDefinition>(new TCRRuleDefinitionXmlStored());
}

void TAnalyzerCRRulesXMLStorage::openBuiltinDocument(TXMLRegistryFile& f)
{
    if (!FBuiltinCache.isEmpty()) {
        f.LoadFromString(FBuiltinCache, kFileKind);
        return;
    }
    const QString name = TRulesCommon::BuiltinRulesFullFilename();
    f.LoadFromFile(name, kFileKind);
    if (QFileInfo(name).isFile())
        FBuiltinCache = f.FormattedXML();
}

void TAnalyzerCRRulesXMLStorage::LoadBuiltinRules()
{
    TXMLRegistryFile f;
    openBuiltinDocument(f);
    loadDocument(f, true, -1);
}

void TAnalyzerCRRulesXMLStorage::LoadRulesFile(const QString& AFileName)
{
    TXMLRegistryFile f;
    f.LoadFromFile(AFileName, kFileKind);
    loadDocument(f, false, -1);
}

void TAnalyzerCRRulesXMLStorage::loadDocument(TXMLRegistryFile& f, bool AFromBuiltin, int AIDFilter,
                                              TCRRuleList* AImportList)
{
    xmlNodePtr root = xmlDocGetRootElement(f.XMLDoc());
    if (!root)
        return;
    const QString guid = xmlnode::ReadDirectValue(root, QStringLiteral("GUID"));
    if (!guid.isEmpty() && !AImportList)
        SetCollectionGUID(guid);
    f.SetCurrentKeyElement(root);
    if (!f.KeyExists(kBuilderKey)) {
        if (!AImportList)
            TLegacyRulesActivityLoader(*this, f).LoadClusters();
        return;
    }
    f.SetCurrentKeyElement(root);
    f.OpenKey(kBuilderKey, false);
    xmlNodePtr builder = f.GetCurrentKeyElement();
    for (xmlNodePtr pkgKey = xmlFirstElementChild(builder); pkgKey; pkgKey = xmlNextElementSibling(pkgKey)) {
        const TCRRulePackage pkg = TCRPackage::ByName(xmlnode::Name(pkgKey));
        if (TRulesCommon::IsPackageAvailable(FileMode(), pkg))
            loadPackage(f, pkgKey, AFromBuiltin, AIDFilter, pkg, QString(), AImportList);
    }
    if (AFromBuiltin)
        RebuildLegacyIDIndex();
}

void TAnalyzerCRRulesXMLStorage::loadPackage(TXMLRegistryFile& f, xmlNodePtr APackageKey, bool AFromBuiltin,
                                             int AIDFilter, TCRRulePackage APackage, const QString& AGUIDFilter,
                                             TCRRuleList* AImportList)
{
    using LM = TCRRuleDefinitionXmlStored::TLoadMode;
    const LM mode = AFromBuiltin         ? LM::lmLoadFromBuiltinRuleStorage
                    : TextInfoIncluded() ? LM::lmLoadFromUserStorageWithTextInfo
                                         : LM::lmLoadFromUserStorageForAnalyser;
    // The built-in file keeps both languages; only its editor sees them raw.
    const bool resolve = AFromBuiltin && FileMode() != TCRCollectionFileMode::EditBuiltins;
    xmlNodePtr first = xmlnode::FirstChildNamed(APackageKey, "rule");
    for (xmlNodePtr e = first; e; e = xmlNextElementSibling(e)) {
        f.SetCurrentKeyElement(e);
        const QString guid = f.ReadSimpleString(QStringLiteral("GUID"), QString());
        if (!AGUIDFilter.isEmpty() && AGUIDFilter != guid)
            continue;
        // A reload of one rule (ID filter) never creates the others.
        const bool mayCreate =
            AGUIDFilter.isEmpty() && AIDFilter <= 0 && (AFromBuiltin || APackage == TCRRulePackage::User);
        TCRCustomRuleDefinition* rule = nullptr;
        ComPtr<TCRCustomRuleDefinition> imported;
        if (AImportList) {
            imported = MakeRule();
            AImportList->push_back(imported);
            rule = imported.get();
        } else {
            rule = GetByGUID(guid, mayCreate);
        }
        if (!rule || (AIDFilter > 0 && rule->ID() != AIDFilter))
            continue;
        rule->SetPackage(APackage);
        rule->SetGUID(guid);
        // A rule whose stored ID another rule has by now (a newer built-in
        // file may have taken it) keeps the ID it was given: the load goes on.
        auto* stored = static_cast<TCRRuleDefinitionXmlStored*>(rule);
        const int storedID = f.ReadInteger(QStringLiteral("id"), rule->ID());
        const TCRCustomRuleDefinition* holder = GetById(storedID);
        stored->LoadFromXMLNode(f, mode, resolve, holder && holder != rule && !AImportList);
        rule->SetUserModified(!(AFromBuiltin || APackage == TCRRulePackage::User));
    }
}

void TAnalyzerCRRulesXMLStorage::RevertBuiltinRule(TCRCustomRuleDefinition* ARule)
{
    TXMLRegistryFile f;
    openBuiltinDocument(f);
    loadDocument(f, true, ARule->ID());
    NotifyChange();
}

void TAnalyzerCRRulesXMLStorage::ResetToDefault()
{
    std::vector<TCRCustomRuleDefinition*> doomed;
    std::vector<int> reverted;
    for (const auto& r : Items()) {
        if (!r->Builtin())
            doomed.push_back(r.get());
        else if (r->BuiltinRuleModified())
            reverted.push_back(r->ID());
    }
    if (!reverted.empty()) {
        TXMLRegistryFile f;
        openBuiltinDocument(f);
        for (int id : reverted)
            loadDocument(f, true, id);
    }
    for (auto* r : doomed)
        DeleteRule(r);
    NotifyChange();
}

void TAnalyzerCRRulesXMLStorage::writeDocument(const QString& ATarget, const TCRRuleList& ARules, bool AExport)
{
    TXMLRegistryFile f;
    f.SetEncoding(TXMLFileEncoding::Utf8);
    f.LoadFromFile(ATarget, kFileKind);
    xmlNodePtr root = xmlDocGetRootElement(f.XMLDoc());
    xmlnode::WriteDirectValue(root, QStringLiteral("GUID"), CollectionGUID());
    const bool editBuiltins = FileMode() == TCRCollectionFileMode::EditBuiltins;
    for (TCRRulePackage pkg : {TCRRulePackage::Builtin, TCRRulePackage::User}) {
        if (!TRulesCommon::IsPackageAvailable(FileMode(), pkg))
            continue;
        f.SetCurrentKeyElement(root);
        f.OpenKey(kBuilderKey + QLatin1Char('/') + TCRPackage::Name(pkg), true);
        xmlNodePtr key = f.GetCurrentKeyElement();
        xmlnode::RemoveChildElements(key);
        for (const auto& r : ARules) {
            if (r->Package() != pkg)
                continue;
            auto* rule = static_cast<TCRRuleDefinitionXmlStored*>(r.get());
            xmlNodePtr e = nullptr;
            if (editBuiltins || pkg == TCRRulePackage::User)
                e = rule->SaveToXMLNode(f);
            else if (AExport || rule->BuiltinRuleModified())
                e = rule->SaveStateToXMLNode(f);
            if (e)
                xmlAddChild(key, e);
        }
    }
    f.SetCurrentKeyElement(root);
    f.UpdateFile();
    if (editBuiltins && !AExport)
        FBuiltinCache = f.FormattedXML();
}

void TAnalyzerCRRulesXMLStorage::SaveToFile(const QString& AFileName)
{
    const QString target =
        FileMode() == TCRCollectionFileMode::EditBuiltins ? TRulesCommon::BuiltinRulesFullFilename() : AFileName;
    TCRCustomRuleDefinitionCollection::SaveToFile(AFileName);
    writeDocument(target, Items(), false);
}

void TAnalyzerCRRulesXMLStorage::ExportToFile(const QString& AFileName, const TCRRuleList& AExportItems)
{
    writeDocument(AFileName, AExportItems, true);
}

void TAnalyzerCRRulesXMLStorage::ImportRules(const QString& AFileName, TCRRuleList& AImportItems)
{
    TXMLRegistryFile f;
    f.LoadFromFile(AFileName, kFileKind);
    loadDocument(f, false, -1, &AImportItems);
    RebuildLegacyIDIndex();
}

bool TAnalyzerCRRulesXMLStorage::NeedsRefresh()
{
    // A file still missing since the load changes nothing: the set is the built-in one.
    const QString name = UserOptionsFileName();
    const QFileInfo info(name);
    if (name != FUserFileName)
        return true;
    if (!info.exists())
        return FUserFileSize >= 0;
    return info.lastModified() != FUserFileTime || info.size() != FUserFileSize;
}

void TAnalyzerCRRulesXMLStorage::LoadUserRules()
{
    LoadFromFile(UserOptionsFileName());
}

void TAnalyzerCRRulesXMLStorage::Initialize(bool ALoadTextInfo)
{
    TCustomAnalyzerCRRules::Initialize(ALoadTextInfo);
    FUserFileName = UserOptionsFileName();
    const QFileInfo info(FUserFileName);
    FUserFileTime = info.exists() ? info.lastModified() : QDateTime();
    FUserFileSize = info.exists() ? info.size() : -1;
}

// ---- legacy activity flags -----------------------------------------------------

const std::vector<TLegacyRulesActivityLoader::TOption>& TLegacyRulesActivityLoader::Options()
{
    static const std::vector<TOption> options{
    {"/code_review/options/program_structure", "Opt500", "{894B2A06-A5B7-4420-871D-ACA3066EA4B9}"},
    {"/code_review/options/program_structure", "Opt501", "{8EB497C9-0538-4B7F-8F9E-CAC66B7E43E1}"},
    {"/code_review/options/program_structure", "Opt502", "{31B79364-89A1-4A39-B1BE-5FFE26897BE4}"},
    {"/code_review/options/program_structure", "Opt503", "{A2C8F4C0-B047-4543-A473-0AFA3C3344C2}"},
    {"/code_review/options/program_structure", "Opt504", "{D4DA25E4-CC16-4322-BFA3-FA155B086061}"},
    {"/code_review/options/program_structure", "Opt505", "{18E70270-E7F4-41B6-B907-E4C2C420F18E}"},
    {"/code_review/options/program_structure", "Opt506", "{1637B6FE-9A0C-4566-8393-DE48E8EED13A}"},
    {"/code_review/options/program_structure", "Opt507", "{7E2BD5EC-3A5C-440E-A151-9A1BE7A161A1}"},
    {"/code_review/options/program_structure", "Opt508", "{AAB42A68-669C-454C-A1B7-7DDA97F8468A}"},
    {"/code_review/options/program_structure", "Opt509", "{D996E164-6CC5-4356-AA64-B2D04895D9B1}"},
    {"/code_review/options/program_structure", "Opt510", "{FB77F196-2BA2-48D4-A6A5-C52E4002D0A5}"},
    {"/code_review/options/program_structure", "Opt511", "{797B2D44-0854-4A79-8834-E19FAAC9B067}"},
    {"/code_review/options/program_structure", "Opt512", "{1FF1E1F6-CFF2-4F12-A4A2-C98191B32EC6}"},
    {"/code_review/options/program_structure", "Opt513", "{0B401AB3-2D2A-4281-9FCF-A674BCE0058A}"},
    {"/code_review/options/program_structure", "Opt514", "{3827395F-A38A-48EB-B3D1-DAE3AD2374B2}"},
    {"/code_review/options/program_structure", "Opt515", "{7B728391-E027-4420-9B21-ED6156188B6C}"},
    {"/code_review/options/program_structure", "Opt516", "{ED422569-EF46-48F8-84DD-635E92AB5543}"},
    {"/code_review/options/program_structure", "Opt517", "{5E5967AA-D799-483F-9AB0-D883BB3B10C5}"},
    {"/code_review/options/program_structure", "Opt518", "{32027707-18AE-4F32-AC5E-790E6B9FEAE4}"},
    {"/code_review/options/program_structure", "Opt_PS_PATN", "{D49DA721-AD37-4E8A-8B7C-68EF48E4696E}"},
    {"/code_review/options/program_structure", "Opt_PS_RULEH", "{D9891892-9097-453E-AF09-BB5688E4F506}"},
    {"/code_review/options/program_structure", "Opt_PS_EXCNHBL", "{B9D84671-CAC3-48E7-A819-0F5EA9C842EA}"},
    {"/code_review/options/program_structure", "Opt_PS_AEXC", "{3BCE72E5-56C4-4361-AE14-B6F1085F0A6A}"},
    {"/code_review/options/program_structure", "UnrefPubSub", "{4E8F7DD8-022F-4380-89D0-1643596D3D00}"},
    {"/code_review/options/program_structure", "PossibleTableMutation", "{0275B2D3-A9DA-450E-BA14-7837F531AD0C}"},
    {"/code_review/options/program_structure", "Opt519", "{44F2F4B9-E0FB-4DBD-BDC5-FA606D12DF87}"},
    {"/code_review/options/program_structure", "Opt520", "{41E93A9A-85F5-4110-BFE8-B348096A220B}"},
    {"/code_review/options/program_structure", "Opt521", "{D867DD38-2FD4-4F17-AB1B-4DB2E6950FA5}"},
    {"/code_review/options/program_structure", "Opt522", "{664B9DF3-49C9-42CB-A68C-15BCA6319081}"},
    {"/code_review/options/program_structure", "Opt523", "{023700F9-9AE0-496D-9881-0E2DD8F2350F}"},
    {"/code_review/options/program_structure", "Opt524", "{6E8E4CE8-5857-4928-A32D-770CE399B793}"},
    {"/code_review/options/program_structure", "Opt525", "{C11159E0-724E-4BC1-BEB4-4B508884CB2C}"},
    {"/code_review/options/program_structure", "Opt526", "{928B58A4-989C-41AF-A597-5AE66B48210F}"},
    {"/code_review/options/program_structure", "Opt527", "{8F2DC0E9-5850-41BB-993D-C8DA1EE209DF}"},
    {"/code_review/options/program_structure", "Opt528", "{6819F580-07C1-4426-AC3B-64371518C8D4}"},
    {"/code_review/options/program_structure", "Opt529", "{EE3A7B45-0287-457B-8C36-C98024EF6107}"},
    {"/code_review/options/program_structure", "Opt530", "{E799A4E1-6769-4702-A8CF-8D31F9D61295}"},
    {"/code_review/options/program_structure", "Opt531", "{582E3E56-790F-4D02-8152-4A94AEFE719B}"},
    {"/code_review/options/program_structure", "Opt532", "{8FBC9F27-690D-4B2C-BD3D-88CF3146450D}"},
    {"/code_review/options/program_structure", "Opt533", "{498A8F7D-E710-4291-A936-963C71B896B4}"},
    {"/code_review/options/program_structure", "Opt534", "{43AADFB1-9849-45BD-B509-F0B3CA551C8B}"},
    {"/code_review/options/program_structure", "Opt535", "{D5344B60-77A5-489D-96DD-3268C3F456BB}"},
    {"/code_review/options/program_structure", "Opt536", "{C633776B-A11C-4C53-AAE0-5244F30A1201}"},
    {"/code_review/options/program_structure", "Opt_PS_DSU", "{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}"},
    {"/code_review/options/program_structure", "Opt_PS_DRPSU", "{464AEA42-CE23-4473-9F01-2A51DC0AF16A}"},
    {"/code_review/options/program_structure", "Opt_PS_PARALLELH", "{5B0E83B2-D7E9-48F2-92E1-A3A7386793F5}"},
    {"/code_review/options/program_structure", "Opt_PS_CMBC", "{ACA0B23D-29FD-4EFF-AFB3-C78DE7E6B4BC}"},
    {"/code_review/options/program_structure", "UnrefLocalVar", "{3F4E8EC9-2A3F-484C-A775-A124681DC301}"},
    {"/code_review/options/program_structure", "IdentRedeclared", "{41C7A979-36AD-463D-BD20-57DE0D66FE05}"},
    {"/code_review/options/program_structure", "Raise_UserDef_Exc", "{B389A37A-D656-452A-8A47-29D1F492450D}"},
    {"/code_review/options/readability", "Opt550", "{BD9C3699-E8D5-4611-A0A8-0C79CD0AAA5E}"},
    {"/code_review/options/readability", "Opt551", "{47042C16-B5A8-483E-A22C-9926544BC99A}"},
    {"/code_review/options/readability", "Opt552", "{2AFACE01-BF8A-474A-A2F1-56A7DCD433B6}"},
    {"/code_review/options/readability", "Opt553", "{36C9C471-2697-42D6-B023-C14A0E8B8DD2}"},
    {"/code_review/options/readability", "Opt554", "{14EBC260-2916-4A79-86F6-755E477FDE82}"},
    {"/code_review/options/readability", "Opt555", "{750FC15D-FA23-4CB7-B075-AE1BFBE963E4}"},
    {"/code_review/options/readability", "Opt556", "{3B12C95F-3C60-46E0-9558-8405E255FA08}"},
    {"/code_review/options/readability", "Opt557", "{F65FB0A2-921E-4A1F-8253-7341DD17D420}"},
    {"/code_review/options/readability", "Opt558", "{110C67B1-5572-4228-9F2A-D0CF6CB6814D}"},
    {"/code_review/options/readability", "Opt559", "{7B467ECA-E660-4F0D-82AD-4C1C3476321B}"},
    {"/code_review/options/readability", "Opt560", "{B7E3055D-1677-49A5-AE04-9BFF9CBE7BB0}"},
    {"/code_review/options/readability", "Opt561", "{3A46C628-1A17-4826-BCE9-71033A2F04AD}"},
    {"/code_review/options/readability", "Opt562", "{1954FAF4-F895-4731-BAC7-965240696038}"},
    {"/code_review/options/readability", "Opt563", "{4AE9D776-D2AC-4946-8C9D-9BE37C3DE6BA}"},
    {"/code_review/options/readability", "NoTableAlias", "{7423E211-BAF6-4EF9-A6B6-240C1A7B38EC}"},
    {"/code_review/options/maintainability", "Opt580", "{7DB37FE3-C1C4-4CEB-B2D3-B465409FFB03}"},
    {"/code_review/options/maintainability", "Opt581", "{88167B1B-12E2-49C5-9D86-9D5AA093833A}"},
    {"/code_review/options/maintainability", "Opt582", "{2A7CEBC2-4742-4271-B67F-C28371982440}"},
    {"/code_review/options/maintainability", "Opt583", "{13786430-E850-4CB5-9FDD-790BAFE7B388}"},
    {"/code_review/options/maintainability", "Opt584", "{E2949ECC-0432-4630-933E-41996F2164BF}"},
    {"/code_review/options/maintainability", "Opt585", "{17AB5041-7067-483E-8444-951FA0957BB7}"},
    {"/code_review/options/maintainability", "OptMAMITooLow", "{B34215D1-5D75-4D1E-B1C2-C756D4C95888}"},
    {"/code_review/options/maintainability", "OptHVolumeExceedMax", "{8884CE7E-9A21-47A1-BD0E-22582B97A8F5}"},
    {"/code_review/options/maintainability", "OptShowErrorsMissing", "{E5975F16-55A7-4290-B1A8-E904D1F39CFB}"},
    {"/code_review/options/maintainability", "OptCommentHeaderMissing", "{33504845-108F-43EE-AF7F-345A2F49A1DD}"},
    {"/code_review/options/maintainability", "OptLiteralNumberUsedInWhere", "{8A6EF815-34AA-4AF6-8584-93766777C371}"},
    {"/code_review/options/maintainability", "OptLiteralStringUsedInWhere", "{605998E7-F8B3-439B-AB7A-9BA6A95E0E3C}"},
    {"/code_review/options/maintainability", "ObjTypeFileExtInconsistence", "{08341033-99B6-4C0C-8566-63E9EB44937A}"},
    {"/code_review/options/maintainability", "OptLiteralNumberUsedInPLSQL", "{49B8DA66-69F4-4F6C-AB79-B2E7BEDA6EE0}"},
    {"/code_review/options/maintainability", "OptLiteralStringUsedInPLSQL", "{BAD9D3B6-6419-423A-BC7E-D386E911E524}"},
    };
    return options;
}

void TLegacyRulesActivityLoader::LoadClusters()
{
    QString openKey;
    bool keyOpen = false;
    for (const TOption& o : Options()) {
        const QString key = QString::fromLatin1(o.key);
        if (key != openKey) {
            openKey = key;
            keyOpen = FFile.OpenKey(key, false);
        }
        if (!keyOpen)
            continue;
        if (TCRCustomRuleDefinition* rule = FOwner.GetByGUID(QString::fromLatin1(o.guid)))
            rule->SetEnabled(FFile.ReadBool(QString::fromLatin1(o.value), rule->Enabled()));
    }
}

ComPtr<TCustomAnalyzerCRRules> TAnalyzerCRObjectFactory::CreateRuleCollection()
{
    return ComPtr<TCustomAnalyzerCRRules>(new TAnalyzerCRRulesXMLStorage());
}

} // namespace tw
