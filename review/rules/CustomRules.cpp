#include "review/rules/CustomRules.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ProtectPolicy.h"
#include "review/rules/BuiltinRules.h"
#include "review/rules/Lookup3.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace tw {

QString NewGUIDText()
{
    QString s = QUuid::createUuid().toString(QUuid::WithBraces);
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

// ---- rule ------------------------------------------------------------------

TCRCustomRuleDefinition::TCRCustomRuleDefinition() : FCreatedTimestamp(rtl::Now()) {}

void TCRCustomRuleDefinition::SetID(int AValue)
{
    if (AValue == FID)
        return;
    const int old = FID;
    FID = AValue;
    if (OnIDChanged)
        OnIDChanged(this, old, AValue);
}

void TCRCustomRuleDefinition::SetGUID(const QString& AValue)
{
    if (AValue == FGUID)
        return;
    const QString old = FGUID;
    FGUID = AValue;
    if (OnGUIDChanged)
        OnGUIDChanged(this, old, AValue);
}

void TCRCustomRuleDefinition::SetEnabled(bool v)
{
    if (v != FEnabled) {
        FEnabled = v;
        FUserModified = true;
    }
}

void TCRCustomRuleDefinition::SetSeverity(int v)
{
    if (v != FSeverity) {
        FSeverity = v;
        FUserModified = true;
    }
}

void TCRCustomRuleDefinition::SetFireType(TCRRuleFireType v)
{
    if (v != FFireType) {
        FFireType = v;
        FUserModified = true;
    }
}

void TCRCustomRuleDefinition::setText(QString& field, const QString& value)
{
    if (value != field) {
        field = value;
        FUserModified = true;
    }
}

void TCRCustomRuleDefinition::SetObjective(const QString& v) { setText(FObjective, v); }
void TCRCustomRuleDefinition::SetCodeElement(const QString& v) { setText(FCodeElement, v); }
void TCRCustomRuleDefinition::SetPluginFilePath(const QString& v) { setText(FPluginFilePath, v); }
void TCRCustomRuleDefinition::SetXPathExpression(const QString& v) { setText(FXPathExpression, v); }
void TCRCustomRuleDefinition::SetTitle(const QString& v) { setText(FTitle, v); }
void TCRCustomRuleDefinition::SetAdditionalInfo(const QString& v) { setText(FAdditionalInfo, v); }
void TCRCustomRuleDefinition::SetDescription(const QString& v) { setText(FDescription, v); }
void TCRCustomRuleDefinition::SetCodeSample(const QString& v) { setText(FCodeSample, v); }

namespace {
const QString kDeprecated = QStringLiteral("[Deprecated]");
}

bool TCRCustomRuleDefinition::Deprecated() const
{
    return FTitle.startsWith(kDeprecated);
}

QString TCRCustomRuleDefinition::MakeTitleHTMLSubstitutions(const QString& ATitle)
{
    QString t = HTMLEscape(ATitle);
    if (t.startsWith(kDeprecated))
        t.replace(kDeprecated, QStringLiteral("<b><font color=\"#ff0000\">%1</font></b>").arg(kDeprecated));
    return t;
}

QString TCRCustomRuleDefinition::CodeSampleDisplay() const
{
    if (!FCodeSample.isEmpty())
        return FCodeSample;
    return QStringLiteral("/* ") +
           PickLangText(QStringLiteral("No Code Sample available for this rule/Нет примера кода для данного правила/")) +
           QStringLiteral(" */");
}

QString TCRCustomRuleDefinition::NumberingCodeSample(const QString& ACodeSample)
{
    if (ACodeSample.isEmpty())
        return QString();
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = ACodeSample.split(breaks);
    // A final line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList out;
    out << QStringLiteral("<ol class=\"num\">");
    for (const QString& l : lines)
        out << (l.isEmpty() ? QStringLiteral("<li class=\"num\"><br></li>")
                            : QStringLiteral("<li class=\"num\">") + l + QStringLiteral("</li>"));
    out << QStringLiteral("</ol>");
    return out.join(QStringLiteral("\r\n"));
}

int TCRCustomRuleDefinition::Hash(int ASeed) const
{
    const QChar bar = QLatin1Char('|');
    const QString text = QString::number(ASeed) + bar + (FEnabled ? u'1' : u'0') + bar + FObjective + bar +
                         FCodeElement + bar + QString::number(FSeverity) + bar + QString::number(int(FFireType)) +
                         bar + FXPathExpression + bar + FTitle;
    return int(hashlittleUtf16(text, 0));
}

void TCRCustomRuleDefinition::Assign(const TCRCustomRuleDefinition& ASource, bool AAssignKeys)
{
    if (AAssignKeys) {
        SetID(ASource.FID);
        SetGUID(ASource.FGUID);
    }
    FCreatedTimestamp = ASource.FCreatedTimestamp;
    FModifiedTimestamp = ASource.FModifiedTimestamp;
    FPackage = ASource.FPackage;
    FEnabled = ASource.FEnabled;
    FObjective = ASource.FObjective;
    FCodeElement = ASource.FCodeElement;
    FSeverity = ASource.FSeverity;
    FFireType = ASource.FFireType;
    FPluginFilePath = ASource.FPluginFilePath;
    FXPathExpression = ASource.FXPathExpression;
    FTitle = ASource.FTitle;
    FAdditionalInfo = ASource.FAdditionalInfo;
    FDescription = ASource.FDescription;
    FCodeSample = ASource.FCodeSample;
    FUserModified = ASource.FUserModified;
    FHidden = ASource.FHidden;
}

QString TCRCustomRuleDefinition::GetFieldValue(TCRRulePropertyType AField)
{
    switch (AField) {
    case TCRRulePropertyType::Objective: return FObjective;
    case TCRRulePropertyType::CodeElement: return FCodeElement;
    case TCRRulePropertyType::Severity: return QString::number(FSeverity);
    case TCRRulePropertyType::Package: return TCRPackage::Name(FPackage);
    case TCRRulePropertyType::Undefined: break;
    }
    return QString();
}

QString TCRCustomRuleDefinition::GetFieldDisplayValue(TCRRulePropertyType AField)
{
    switch (AField) {
    case TCRRulePropertyType::Objective: return FObjective;
    case TCRRulePropertyType::CodeElement: return FCodeElement;
    case TCRRulePropertyType::Severity: return TIssueSeverity::DisplayName(FSeverity);
    case TCRRulePropertyType::Package: return TCRPackage::DisplayName(FPackage);
    case TCRRulePropertyType::Undefined: break;
    }
    return QString();
}

void TCRCustomRuleDefinition::SetFieldDisplayValue(TCRRulePropertyType AField, const QString& AValue)
{
    switch (AField) {
    case TCRRulePropertyType::Objective: SetObjective(AValue); break;
    case TCRRulePropertyType::CodeElement: SetCodeElement(AValue); break;
    case TCRRulePropertyType::Severity: SetSeverity(TIssueSeverity::ByName(AValue)); break;
    case TCRRulePropertyType::Package: FPackage = TCRPackage::ByDisplayName(AValue); break;
    case TCRRulePropertyType::Undefined: break;
    }
}

QString TCRCustomRuleDefinition::HTMLDetails()
{
    auto ph = [](const QString& v) { return THTMLAux::EmptyDisplayValuePlaceholder(v, QString()); };
    return QStringLiteral("<html><h4>%1</h4><p><b>%2</b>&nbsp;&nbsp;%3<br><b>%4</b>&nbsp;&nbsp;%5<br>"
                          "<b>%6</b>&nbsp;&nbsp;%7<br><b>%8</b>&nbsp;&nbsp;%9</p>")
               .arg(HTMLTitleText(), PickLangText(QStringLiteral("Severity:/Серьезность:/")),
                    ph(TIssueSeverity::DisplayName(FSeverity)), PickLangText(QStringLiteral("Category:/Категория:/")),
                    ph(FObjective), PickLangText(QStringLiteral("Code element:/Элемент кода:/")), ph(FCodeElement),
                    PickLangText(QStringLiteral("Rule ID:/№ правила:/")), ph(QString::number(FID))) +
           HTMLDescription();
}

QString TCRCustomRuleDefinition::HTMLDescription()
{
    return THTMLAux::MakeHTMLForPreview(FDescription);
}

bool TCRCustomRuleDefinition::IsDisplayedInTheList()
{
    return TBuiltinRuleGUID::IsDisplayedInTheList(FGUID);
}

// ---- enumerator ------------------------------------------------------------

TRuleDefinitionEnumerator::TRuleDefinitionEnumerator(const TCRRuleList& AList,
                                                     ComPtr<ICRRuleDefinitionCollection> AOwner)
    : FList(AList), FOwner(std::move(AOwner))
{
}

ComPtr<ICRRuleDefinition> TRuleDefinitionEnumerator::GetCurrent()
{
    return FOwner->GetRuleByIndex(FPosition);
}

bool TRuleDefinitionEnumerator::MoveNext()
{
    if (FPosition >= int(FList.size()))
        return false;
    ++FPosition;
    return FPosition < int(FList.size());
}

// ---- collection ------------------------------------------------------------

void TCRCustomRuleDefinitionCollection::TLegacyIdIndex::Add(TCRCustomRuleDefinition* ARule)
{
    if (!ARule->Builtin())
        return;
    const int key = KeyOf(*ARule);
    if (key <= 0)
        return;
    if (FIndex.contains(key))
        throw ECRDuplicateKey(QStringLiteral("Duplicates not allowed"));
    FIndex.insert(key, ARule);
}

void TCRCustomRuleDefinitionCollection::TLegacyIdIndex::Remove(TCRCustomRuleDefinition* ARule)
{
    for (auto it = FIndex.begin(); it != FIndex.end();) {
        if (it.value() == ARule)
            it = FIndex.erase(it);
        else
            ++it;
    }
}

TCRCustomRuleDefinitionCollection::TCRCustomRuleDefinitionCollection() : FGUID(NewGUIDText())
{
    FIdIndex.reserve(100);
    FGUIDIndex.reserve(100);
}

TCRCustomRuleDefinitionCollection::~TCRCustomRuleDefinitionCollection()
{
    for (auto& r : FItems) {
        r->OnIDChanged = nullptr;
        r->OnGUIDChanged = nullptr;
    }
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::Rule(int AIndex) const
{
    if (AIndex < 0 || AIndex >= int(FItems.size()))
        throw ECRListIndexError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
    return FItems[size_t(AIndex)].get();
}

void TCRCustomRuleDefinitionCollection::listen(TCRCustomRuleDefinition* ARule)
{
    ARule->OnIDChanged = [this](TCRCustomRuleDefinition* rule, int oldID, int newID) {
        if (FIdIndex.value(newID, rule) != rule) {
            rule->SetIDPlain(oldID);
            throw ECRDuplicateKey(QStringLiteral("Duplicates not allowed"));
        }
        if (FIdIndex.value(oldID) == rule)
            FIdIndex.remove(oldID);
        FIdIndex.insert(newID, rule);
    };
    ARule->OnGUIDChanged = [this](TCRCustomRuleDefinition* rule, const QString& oldGUID, const QString& newGUID) {
        if (FGUIDIndex.value(newGUID, rule) != rule) {
            rule->SetGUIDPlain(oldGUID);
            throw ECRDuplicateKey(QStringLiteral("Duplicates not allowed"));
        }
        if (FGUIDIndex.value(oldGUID) == rule)
            FGUIDIndex.remove(oldGUID);
        FGUIDIndex.insert(newGUID, rule);
    };
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::AddRuleWithID(int AID)
{
    ComPtr<TCRCustomRuleDefinition> rule = MakeRule();
    rule->SetIDPlain(AID);
    rule->SetGUIDPlain(NewGUIDText());
    if (FIdIndex.contains(AID) || FGUIDIndex.contains(rule->GUID()))
        throw ECRDuplicateKey(QStringLiteral("Duplicates not allowed"));
    TCRCustomRuleDefinition* r = rule.get();
    FItems.push_back(std::move(rule));
    FIdIndex.insert(AID, r);
    FGUIDIndex.insert(r->GUID(), r);
    listen(r);
    return r;
}

int TCRCustomRuleDefinitionCollection::GetNextFreeID() const
{
    int highest = 0;
    bool any = false;
    for (const auto& r : FItems) {
        if (!any || r->ID() > highest)
            highest = r->ID();
        any = true;
    }
    return any ? std::max(1000, highest + 1) : 1000;
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::GetById(int AID, bool AAllowCreate)
{
    TCRCustomRuleDefinition* r = FIdIndex.value(AID, nullptr);
    if (!r && AAllowCreate)
        r = AddRuleWithID(AID);
    return r;
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::GetByGUID(const QString& AGUID) const
{
    return FGUIDIndex.value(AGUID, nullptr);
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::GetByGUID(const QString& AGUID, bool AAllowCreate)
{
    TCRCustomRuleDefinition* r = GetByGUID(AGUID);
    if (!r && AAllowCreate)
        r = AddRule();
    return r;
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::GetByLegacyId(int AClusterID, int ARuleNumber) const
{
    return FLegacyIndex.Find(TLegacyIdIndex::KeyOf(AClusterID, ARuleNumber));
}

void TCRCustomRuleDefinitionCollection::RebuildLegacyIDIndex()
{
    FLegacyIndex.Clear();
    for (const auto& r : FItems)
        FLegacyIndex.Add(r.get());
}

void TCRCustomRuleDefinitionCollection::DeleteRule(TCRCustomRuleDefinition* ARule)
{
    if (FIdIndex.value(ARule->ID()) == ARule)
        FIdIndex.remove(ARule->ID());
    if (FGUIDIndex.value(ARule->GUID()) == ARule)
        FGUIDIndex.remove(ARule->GUID());
    FLegacyIndex.Remove(ARule);
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& p) { return p.get() == ARule; });
    if (it != FItems.end()) {
        (*it)->OnIDChanged = nullptr;
        (*it)->OnGUIDChanged = nullptr;
        FItems.erase(it);
    }
    NotifyChange();
}

void TCRCustomRuleDefinitionCollection::Clear()
{
    for (auto& r : FItems) {
        r->OnIDChanged = nullptr;
        r->OnGUIDChanged = nullptr;
    }
    FItems.clear();
    FIdIndex.clear();
    FGUIDIndex.clear();
    FLegacyIndex.Clear();
    NotifyChange();
}

void TCRCustomRuleDefinitionCollection::ApplyDefault()
{
    Clear();
    LoadBuiltinRules();
}

void TCRCustomRuleDefinitionCollection::LoadFromFile(const QString& AFileName)
{
    ApplyDefault();
    if (FFileMode == TCRCollectionFileMode::Production || FFileMode == TCRCollectionFileMode::ProductionForceEncrypted)
        LoadRulesFile(AFileName);
    FFileName = AFileName;
    NotifyChange();
}

void TCRCustomRuleDefinitionCollection::SaveToFile(const QString& AFileName)
{
    FFileName = AFileName;
}

void TCRCustomRuleDefinitionCollection::ResetToDefault()
{
    // Decide for every rule first: deleting while walking would skip rules.
    std::vector<TCRCustomRuleDefinition*> doomed, reverted;
    for (const auto& r : FItems) {
        if (!r->Builtin())
            doomed.push_back(r.get());
        else if (r->BuiltinRuleModified())
            reverted.push_back(r.get());
    }
    for (auto* r : reverted)
        RevertBuiltinRule(r);
    for (auto* r : doomed)
        DeleteRule(r);
}

TCRCustomRuleDefinition* TCRCustomRuleDefinitionCollection::CloneRule(const TCRCustomRuleDefinition& ASourceRule)
{
    const QString sourceTitle = ASourceRule.Title();
    TCRCustomRuleDefinition* r = AddRuleWithID(GetNextFreeID());
    const int id = r->ID();
    r->Assign(ASourceRule, false);
    r->SetIDPlain(id);
    r->SetPackage(TCRRulePackage::User);
    r->SetFireType(TCRRuleFireType::XPathExpression);
    r->SetCreatedTimestamp(rtl::Now());
    r->SetGUID(NewGUIDText());
    r->SetTitle(PickLangTextFmt(QStringLiteral("Clone of %s/Копия %s/"), {sourceTitle}));
    NotifyChange();
    return r;
}

void TCRCustomRuleDefinitionCollection::Assign(const TCRCustomRuleDefinitionCollection& ASource)
{
    Clear();
    for (const auto& src : ASource.FItems) {
        TCRCustomRuleDefinition* r = AddRuleWithID(src->ID());
        r->Assign(*src, true);
    }
}

void TCRCustomRuleDefinitionCollection::recount() const
{
    if (!FStale)
        return;
    int enabled = 0;
    int hash = 0;
    for (const auto& r : FItems) {
        if (r->Enabled())
            ++enabled;
        hash = r->Hash(hash);
    }
    FEnabledCount = enabled;
    FHash = hash;
    FStale = false;
}

int TCRCustomRuleDefinitionCollection::EnabledCount() const
{
    recount();
    return FEnabledCount;
}

int TCRCustomRuleDefinitionCollection::Hash() const
{
    recount();
    return FHash;
}

void TCRCustomRuleDefinitionCollection::GetCodeElementList(QStringList& AList) const
{
    MakeUniqueValuesList(AList, [](const TCRCustomRuleDefinition& r) { return r.CodeElement(); });
}

void TCRCustomRuleDefinitionCollection::GetObjectiveList(QStringList& AList) const
{
    MakeUniqueValuesList(AList, [](const TCRCustomRuleDefinition& r) { return r.Objective(); });
}

void TCRCustomRuleDefinitionCollection::MakeUniqueValuesList(
    QStringList& AList, const std::function<QString(const TCRCustomRuleDefinition&)>& AGetValue) const
{
    QStringList values;
    for (const auto& r : FItems) {
        const QString v = AGetValue(*r);
        if (v.isEmpty())
            continue;
        auto pos = std::lower_bound(values.begin(), values.end(), v, [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        if (pos != values.end() && QString::compare(*pos, v, Qt::CaseInsensitive) == 0)
            continue;
        values.insert(pos, v);
    }
    AList = values;
}

ComPtr<ICRRuleDefinition> TCRCustomRuleDefinitionCollection::copyOf(const TCRCustomRuleDefinition& ARule)
{
    ComPtr<TCRCustomRuleDefinition> c = MakeRule();
    c->Assign(ARule, true);
    return ComPtr<ICRRuleDefinition>(c);
}

ComPtr<ICRRuleDefinitionEnumerator> TCRCustomRuleDefinitionCollection::GetEnumerator()
{
    return MakeCom<ICRRuleDefinitionEnumerator, TRuleDefinitionEnumerator>(
        FItems, ComPtr<ICRRuleDefinitionCollection>(static_cast<ICRRuleDefinitionCollection*>(this)));
}

ComPtr<ICRRuleDefinition> TCRCustomRuleDefinitionCollection::GetRuleByIndex(int AIndex)
{
    const TCRCustomRuleDefinition* src = Rule(AIndex);
    auto copy = ComPtr<TCRCustomRuleDefinition>(new TCRCustomRuleDefinition());
    copy->Assign(*src, true);
    return ComPtr<ICRRuleDefinition>(copy);
}

ComPtr<ICRRuleDefinition> TCRCustomRuleDefinitionCollection::GetRuleById(int AID)
{
    const TCRCustomRuleDefinition* r = FIdIndex.value(AID, nullptr);
    return r ? copyOf(*r) : nullptr;
}

ComPtr<ICRRuleDefinition> TCRCustomRuleDefinitionCollection::GetRuleByGUID(const QString& AGUID)
{
    const TCRCustomRuleDefinition* r = GetByGUID(AGUID);
    return r ? copyOf(*r) : nullptr;
}

bool TCRCustomRuleDefinitionCollection::RuleCanBeEnabled(ICRRuleDefinition* ARule)
{
    return ARule && ARule->ReadEnabled() && TRulesCommon::IsPackageAvailable(FFileMode, ARule->ReadPackage());
}

ComPtr<ICRRuleDefinitionEnumerator> TCRRuleDefinitionCollectionIntfProxy::GetEnumerator()
{
    return MakeCom<ICRRuleDefinitionEnumerator, TRuleDefinitionEnumerator>(
        FCollection->Items(), ComPtr<ICRRuleDefinitionCollection>(static_cast<ICRRuleDefinitionCollection*>(this)));
}

} // namespace tw
