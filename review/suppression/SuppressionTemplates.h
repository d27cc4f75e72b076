#pragma once
// Suppression templates: in every program unit whose name fits a template's
// patterns, the template's rules (given by ID, or chosen by severity,
// category, code element, or all) are suppressed. Kept in the options
// profile file beside the rules.
#include "platform/rtl/DateTime.h"
#include "review/suppression/PatternSet.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

#include <libxml/tree.h>

namespace tw {

class TXMLRegistryFile;
class TCRCustomRuleDefinitionCollection;
class TCRSuppressedViolationLineRanges;

enum class TConditionType { Rules = 0, Severity = 1, Category = 2, CodeElement = 3, All = 4 };

class TCRSuppressionTemplateItem {
public:
    enum class TLoadMode { lmLoadFromUserStorageWithTextInfo = 0, lmLoadFromUserStorageForAnalyser = 1 };
    using TGUIDChanged = std::function<void(TCRSuppressionTemplateItem*, const QString&, const QString&)>;

    TCRSuppressionTemplateItem();
    TCRSuppressionTemplateItem(const TCRSuppressionTemplateItem&) = delete;
    TCRSuppressionTemplateItem& operator=(const TCRSuppressionTemplateItem&) = delete;

    const QString& GUID() const { return FGUID; }
    void SetGUID(const QString& AValue);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    rtl::TDateTime CreatedTimestamp = 0;
    rtl::TDateTime ModifiedTimestamp = 0;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& v) { FDescription = v; }
    TConditionType ConditionType = TConditionType::Rules;
    const QString& RuleIds() const { return FRuleIds; }
    void SetRuleIds(const QString& v) { FRuleIds = v; }
    QString RuleIDsForAnalysis;
    const QString& Severities() const { return FSeverities; }
    void SetSeverities(const QString& v) { FSeverities = v; }
    const QString& Objectivies() const { return FObjectivies; }
    void SetObjectivies(const QString& v) { FObjectivies = v; }
    const QString& CodeElements() const { return FCodeElements; }
    void SetCodeElements(const QString& v) { FCodeElements = v; }
    TScopedPatternCollection& ObjectNamePatterns() { return FPatterns; }
    const TScopedPatternCollection& ObjectNamePatterns() const { return FPatterns; }
    TGUIDChanged OnGUIDChanged;

    QString Pattern() const { return FPatterns.AsString(); }
    void SetPattern(const QString& v) { FPatterns.SetAsString(v); }
    QString Condition() const;
    QString DisplayRuleIDs() const;
    QString DisplaySeverities() const;
    QString DisplayObjectivies() const;
    QString DisplayCodeElements() const;
    rtl::TDateTime LastAccess() const { return ModifiedTimestamp != 0 ? ModifiedTimestamp : CreatedTimestamp; }
    QString HTMLDescription() const;

    void Assign(const TCRSuppressionTemplateItem& ASource, bool AAssignKeys);
    void FillRuleIDsForAnalysis(const TCRCustomRuleDefinitionCollection& ARules);
    void LoadFromXMLNode(TXMLRegistryFile& AXMLRegistryFile, TLoadMode ALoadMode);
    xmlNodePtr SaveToXMLNode(TXMLRegistryFile& AXMLRegistryFile) const;
    xmlNodePtr SaveStateToXMLNode(TXMLRegistryFile& AXMLRegistryFile) const;

private:
    QString FGUID;
    QString FTitle;
    bool FEnabled = true;
    QString FDescription;
    QString FRuleIds;
    QString FSeverities;
    QString FObjectivies;
    QString FCodeElements;
    TScopedPatternCollection FPatterns{true};
};

class TCRSuppressionTemplateItemCollection {
public:
    // One program unit of a script, as the analysis found it.
    struct TProgramUnit {
        QString Name;           // the unit's own name
        QString RootObjectName; // the package or object type holding it, if any
        QString RootObjectType; // "PACKAGE", "TYPE" ...
        int FirstLine = 0;
        int LastLine = 0;
    };

    TCRSuppressionTemplateItemCollection() = default;
    virtual ~TCRSuppressionTemplateItemCollection() = default;
    TCRSuppressionTemplateItemCollection(const TCRSuppressionTemplateItemCollection&) = delete;
    TCRSuppressionTemplateItemCollection& operator=(const TCRSuppressionTemplateItemCollection&) = delete;

    int Count() const { return int(FItems.size()); }
    TCRSuppressionTemplateItem* Item(int AIndex) const { return FItems[size_t(AIndex)].get(); }
    const QString& GUID() const { return FGUID; }
    bool Initialized() const { return FInitialized; }
    bool TextInfoIncluded() const { return FTextInfoIncluded; }
    const QString& FileName() const { return FFileName; }

    TCRSuppressionTemplateItem* AddTemplate();
    static std::unique_ptr<TCRSuppressionTemplateItem> CreateTemplate();
    TCRSuppressionTemplateItem* CloneTemplate(const TCRSuppressionTemplateItem& ASourceTemplate);
    void DeleteTemplate(TCRSuppressionTemplateItem* ATemplate);
    TCRSuppressionTemplateItem* GetByGUID(const QString& AGUID) const { return FIndex.value(AGUID, nullptr); }
    TCRSuppressionTemplateItem* GetByGUID(const QString& AGUID, bool AAllowCreate);
    void Clear();
    void ApplyDefault() { Clear(); }
    void ResetToDefault() { Clear(); }
    void LoadFromFile(const QString& AFileName);
    virtual void LoadTemplatesFile(const QString& AFileName);
    void SaveToFile(const QString& AFileName);
    void Initialize(bool ALoadTextInfo);
    bool NeedsRefresh() const;
    void PrepareForAnalysis(const TCRCustomRuleDefinitionCollection* ARules);
    void PrepareForVisualEditing();
    void Uninitialize();
    void NotifyChange() { FChanged = true; }
    bool Changed() const { return FChanged; }

    // Adds a Template range to ARanges for every enabled template whose
    // patterns fit the unit's name (package members as "PKG.NAME"). A template
    // whose pattern the engine refuses is left out with a warning in the log,
    // so one bad pattern never stops the review of a script.
    void ApplyToUnit(const TProgramUnit& AUnit, TCRSuppressedViolationLineRanges& ARanges) const;
    static QString UnitMatchName(const TProgramUnit& AUnit);

private:
    void listen(TCRSuppressionTemplateItem* AItem);

    std::vector<std::unique_ptr<TCRSuppressionTemplateItem>> FItems;
    QHash<QString, TCRSuppressionTemplateItem*> FIndex;
    QString FGUID;
    bool FInitialized = false;
    bool FTextInfoIncluded = false;
    bool FChanged = false;
    QString FFileName;
    QString FOptionsFileName;
    QDateTime FOptionsFileTime;
    qint64 FOptionsFileSize = -1;
    const TCRCustomRuleDefinitionCollection* FRules = nullptr;
    mutable QSet<QString> FReportedFailures;
};

} // namespace tw
