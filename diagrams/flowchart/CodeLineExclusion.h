#pragma once
// Templates that keep statements out of flowcharts: a statement is dropped
// when the unit name fits the object-name patterns and its text fits the
// code-line patterns of an enabled template.
#include "review/suppression/PatternSet.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <vector>

namespace tw {

class TXMLRegistryFile;

class TFlowchartCodeLineExclusion {
public:
    class TExclusionItem {
    public:
        TExclusionItem();
        virtual ~TExclusionItem() = default;
        QUuid GUID;
        bool Enabled() const { return FEnabled; }
        void SetEnabled(bool v);
        double CreatedTimestamp = 0;
        double ModifiedTimestamp = 0;
        double LastAccess() const { return ModifiedTimestamp != 0 ? ModifiedTimestamp : CreatedTimestamp; }
        QString Title;
        QString Description;
        TScopedPatternCollection ObjectNamePatterns;
        TScopedPatternCollection CodeLinePatterns;
        void Assign(const TExclusionItem& ASourceItem, bool AAssignKeys);
        virtual bool ContainsSuitablePattern(const QString& AObjectName, const QString& ACodeLine) const;
        QString HTMLDescription() const;

    private:
        bool FEnabled = true;
    };

    const std::vector<std::unique_ptr<TExclusionItem>>& Items() const { return FItems; }
    TExclusionItem* AddItem();
    void DeleteItem(TExclusionItem* AItem);
    void Clear() { FItems.clear(); }
    TExclusionItem* CloneItem(const TExclusionItem& ASourceItem);
    TExclusionItem* GetByGUID(const QString& AGUID) const;
    // A template whose patterns fail to compile is switched off with a logged
    // warning instead of stopping the flowcharts of every script.
    bool IsMatches(const QString& AObjectName, const QString& ACodeLine);

    // Kept under "\flowchart\code_line_exclusion" of the profile's code
    // analyzer options file, beside its review rules. Loading appends.
    void LoadFromXMLFile(const QString& AFileName);
    void LoadFromXMLRegistryObject(TXMLRegistryFile& AFile);
    void SaveToFile(const QString& AFileName);
    void SaveToXMLRegistryObject(TXMLRegistryFile& AFile);
    static constexpr const char* StorageKey = "\\flowchart\\code_line_exclusion";

private:
    std::vector<std::unique_ptr<TExclusionItem>> FItems;
};

} // namespace tw
