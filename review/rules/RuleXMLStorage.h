#pragma once
// The analyser's rule set and its XML storage: the built-in rules file that
// comes with the program (rules in full) and the user's options profile
// (user rules in full, and for built-in rules the user changed only their
// state). Import, export and the activity flags of very old options files.
#include "review/rules/CustomRules.h"

#include <QDateTime>

#include <libxml/tree.h>

namespace tw {

class TXMLRegistryFile;

// The current Code Analyzer Options profile file: a program-wide value that
// the options subsystem sets when a profile is opened or chosen.
QString CurrentOptionsFileName();
void SetCurrentOptionsFileName(const QString& AFileName);

class TCustomAnalyzerCRRules : public TCRCustomRuleDefinitionCollection {
public:
    ~TCustomAnalyzerCRRules() override;
    virtual bool NeedsRefresh() = 0;
    virtual bool Initialized() const { return FInitialized; }
    virtual void LoadUserRules() = 0;
    virtual void Initialize(bool ALoadTextInfo);
    virtual void PrepareForAnalysis() { EnsureInitialized(false); }
    virtual void PrepareForVisualEditing() { EnsureInitialized(true); }
    virtual void Uninitialize();

    void EnsureInitialized(bool ALoadTextInfo);
    bool TextInfoIncluded() const { return FTextInfoIncluded; }

    // The lookup the built-in checks of the parse-tree walk use: nil for a
    // GUID text no rule has.
    TCRCustomRuleDefinition* FindByGUIDText(const QString& AGUIDText) const { return GetByGUID(AGUIDText); }

protected:
    bool FInitialized = false;
    bool FTextInfoIncluded = false;
};

class TCRRuleDefinitionXmlStored : public TCRCustomRuleDefinition {
public:
    enum class TLoadMode { lmLoadFromBuiltinRuleStorage, lmLoadFromUserStorageWithTextInfo, lmLoadFromUserStorageForAnalyser };

    // Reads the file's current key element. AResolveTexts turns the bilingual
    // texts of the built-in file into the current UI language's; AKeepID
    // leaves the rule's ID as it is.
    void LoadFromXMLNode(TXMLRegistryFile& AXMLRegistryFile, TLoadMode ALoadMode, bool AResolveTexts = false,
                         bool AKeepID = false);
    // A detached "rule" element holding the record, made the file's current key.
    xmlNodePtr SaveToXMLNode(TXMLRegistryFile& AXMLRegistryFile);
    xmlNodePtr SaveStateToXMLNode(TXMLRegistryFile& AXMLRegistryFile);

private:
    xmlNodePtr newRuleElement(TXMLRegistryFile& AXMLRegistryFile);
    void writeState(TXMLRegistryFile& AXMLRegistryFile);
};

class TAnalyzerCRRulesXMLStorage : public TCustomAnalyzerCRRules {
public:
    static QString UserOptionsFileName() { return CurrentOptionsFileName(); }

    ComPtr<TCRCustomRuleDefinition> MakeRule() override;
    void LoadBuiltinRules() override;
    void LoadRulesFile(const QString& AFileName) override;
    void ResetToDefault() override;
    void RevertBuiltinRule(TCRCustomRuleDefinition* ARule) override;
    void SaveToFile(const QString& AFileName) override;
    bool NeedsRefresh() override;
    void LoadUserRules() override;
    void Initialize(bool ALoadTextInfo) override;

    // New rule objects for every rule of the file's available packages; the
    // collection gets none of them.
    void ImportRules(const QString& AFileName, TCRRuleList& AImportItems);
    void ExportToFile(const QString& AFileName, const TCRRuleList& AExportItems);

private:
    void openBuiltinDocument(TXMLRegistryFile& AFile);
    void loadDocument(TXMLRegistryFile& AFile, bool AFromBuiltin, int AIDFilter, TCRRuleList* AImportList = nullptr);
    void loadPackage(TXMLRegistryFile& AFile, xmlNodePtr APackageKey, bool AFromBuiltin, int AIDFilter,
                     TCRRulePackage APackage, const QString& AGUIDFilter, TCRRuleList* AImportList);
    void writeDocument(const QString& ATarget, const TCRRuleList& ARules, bool AExport);

    QString FBuiltinCache;
    QString FUserFileName;
    QDateTime FUserFileTime;
    qint64 FUserFileSize = -1;
};

// Switches built-in rules on or off by the value names of options files
// older than the rule builder.
class TLegacyRulesActivityLoader {
public:
    struct TOption {
        const char* key;
        const char* value;
        const char* guid;
    };
    static const std::vector<TOption>& Options();

    TLegacyRulesActivityLoader(TCRCustomRuleDefinitionCollection& AOwner, TXMLRegistryFile& AXMLRegistryFile)
        : FOwner(AOwner), FFile(AXMLRegistryFile)
    {
    }
    void LoadClusters();

private:
    TCRCustomRuleDefinitionCollection& FOwner;
    TXMLRegistryFile& FFile;
};

class TAnalyzerCRObjectFactory {
public:
    TAnalyzerCRObjectFactory() = delete;
    static ComPtr<TCustomAnalyzerCRRules> CreateRuleCollection();
};

} // namespace tw
