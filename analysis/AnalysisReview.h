#pragma once
// The code-review engine each script analyser owns, and the findings the
// analysis makes itself: the overload filter of call findings, suppression by
// templates and directives, the statement, header and metric checks after the
// XPath review, and the project-level findings once every script is done.
#include "analysis/CommentMerger.h"
#include "analysis/Metrics.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/walk/BuiltinChecksReviewAdapter.h"
#include "review/findings/ScriptAlerts.h"
#include "review/rules/Booklet.h"
#include "review/rules/RuleXMLStorage.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace rtl {
class StringList;
}

namespace tw {

class TCDDuplicateList;
class TCRAlertWalkAdapter;
struct TStatisticsClusters;
class TCRSuppressedViolationLineRanges;
class TCRSuppressionTemplateItemCollection;

// GUIDs of the built-in rules the analysis raises or reads.
namespace AnalysisRules {
inline const QString DuplicatedCode = QStringLiteral("{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}");
inline const QString OverloadedCall = QStringLiteral("{D867DD38-2FD4-4F17-AB1B-4DB2E6950FA5}");
inline const QString MultipleCreate = QStringLiteral("{1954FAF4-F895-4731-BAC7-965240696038}");
inline const QString DropStatement = QStringLiteral("{464AEA42-CE23-4473-9F01-2A51DC0AF16A}");
inline const QString ShowErrorsMissing = QStringLiteral("{E5975F16-55A7-4290-B1A8-E904D1F39CFB}");
inline const QString CommentHeader = QStringLiteral("{33504845-108F-43EE-AF7F-345A2F49A1DD}");
inline const QString InterfaceComplexity = QStringLiteral("{498A8F7D-E710-4291-A936-963C71B896B4}");
inline const QString FunctionalComplexity = QStringLiteral("{D5344B60-77A5-489D-96DD-3268C3F456BB}");
inline const QString CyclomaticComplexity = QStringLiteral("{C633776B-A11C-4C53-AAE0-5244F30A1201}");
inline const QString CommentPercentage = QStringLiteral("{E2949ECC-0432-4630-933E-41996F2164BF}");
inline const QString WhitespacePercentage = QStringLiteral("{72226CAA-1888-4131-86F5-A042DF1D255B}");
inline const QString EffectiveLines = QStringLiteral("{17AB5041-7067-483E-8444-951FA0957BB7}");
inline const QString MaintainabilityIndex = QStringLiteral("{B34215D1-5D75-4D1E-B1C2-C756D4C95888}");
inline const QString HalsteadVolume = QStringLiteral("{8884CE7E-9A21-47A1-BD0E-22582B97A8F5}");
inline const QString UncalledSubprogram = QStringLiteral("{4E8F7DD8-022F-4380-89D0-1643596D3D00}");
inline const QString MutatingTrigger = QStringLiteral("{0275B2D3-A9DA-450E-BA14-7837F531AD0C}");
inline const QString SharedRowtype = QStringLiteral("{13786430-E850-4CB5-9FDD-790BAFE7B388}");
} // namespace AnalysisRules

// The alerts of the analysis; findings can be taken out again (the overload filter).
class TAnalysisScriptAlerts : public TCRScriptAlerts {
public:
    void RemoveAt(int AIndex);
};

class TCodeReviewEngine : public TCustomCodeReviewEngine, public ICommentReviewSink {
public:
    TCodeReviewEngine();
    ~TCodeReviewEngine() override;
    TCodeReviewEngine(const TCodeReviewEngine&) = delete;
    TCodeReviewEngine& operator=(const TCodeReviewEngine&) = delete;

    TCustomAnalyzerCRRules* Rules() const { return FRules.get(); }
    // Replaces the rule collection (the rule editor and tests hand their own).
    void SetRules(ComPtr<TCustomAnalyzerCRRules> ARules);
    TAnalysisScriptAlerts& Alerts() const { return *FAlerts; }
    TCRBookletDBHelper& Booklet() { return FBooklet; }
    int CodeID = -1;
    // The options profile of the analysis (limits of the metric rules); not owned.
    const TOptionRec* Options = nullptr;

    // The rule when the collection holds it and it is enabled, else nil.
    TCRCustomRuleDefinition* EnabledRule(const QString& AGUID) const;
    // A new finding of the engine with the script's code identifier.
    TCRAlert* NewAlert();
    TCRAlert* NewAlert(const QString& AGUID, int ALine, int ACol, const QString& AToken);

    // --- the walk's interface
    bool FindRule(const QString& AGUIDText, TWalkRule& ARule) override;
    TWalkAlert* CreateAlert() override;
    void ClearAlerts() override;
    bool GetCorrespondingMetricLimitValue(const QString& AGUIDText, int& AValue, TWalkLimitType& AType) override;
    void WriteAnalysisDatabase(TAnalysisDatabase* ADatabase) override;
    void PrepareForAnalysis() override;

    // --- the comment merger's interface
    bool RuleEnabled(const QString& ARuleGUID) override { return EnabledRule(ARuleGUID) != nullptr; }
    void RaiseAlert(const QString& ARuleGUID, int ALine, int AColumn, const QString& AToken) override;

private:
    ComPtr<TCustomAnalyzerCRRules> FRules;
    ComPtr<TAnalysisScriptAlerts> FAlerts;
    TCRBookletDBHelper FBooklet;
    // One writer for the alert made last: a script may raise hundreds of thousands.
    TCRAlertWalkAdapter FAdapter{nullptr};
};

// Removes the findings of the overload-resolved call rule that another
// overload of the called subprogram fits at least as well.
void FilterOverloadedCallAlerts(TCodeReviewEngine& AEngine, const TStatisticsClusters& AClusters);

// Suppression templates turned into ranges, then every finding of the script
// checked against the ranges.
void SuppressViolations(TCodeReviewEngine& AEngine, const TStatisticsClusters& AClusters,
                        const TCRSuppressionTemplateItemCollection* ATemplates,
                        TCRSuppressedViolationLineRanges& ARanges, int ACodeId);

class TPostAnalysisCodeReview {
public:
    explicit TPostAnalysisCodeReview(TCodeReviewEngine& AEngine) : FEngine(AEngine) {}
    const rtl::StringList* SourceCode = nullptr;  // the analyser's output
    // Statement checks, then the comment header check.
    void GenCodeAlerts();
    void GenMetricsAlerts(const TMetricList& AMetrics);

    // A template line against a source line ({$ANY_LINE_ENDING}).
    static bool HeaderLineMatches(const QString& ATemplateLine, const QString& ASourceLine);
    // The 0-based line of the first deviation from the template; -1 when the header matches.
    static int HeaderDeviationLine(const QStringList& ASource, const QString& ATemplate, bool ASkipTagLine);

private:
    void statementChecks();
    void headerCheck();
    TCodeReviewEngine& FEngine;
};

class TProjectLevelCodeReview {
public:
    explicit TProjectLevelCodeReview(TCodeReviewEngine& AEngine) : FEngine(AEngine) {}
    TCDDuplicateList* CRDuplicatesList = nullptr;  // not owned
    // The mutating-trigger detection of the diagram subsystem, given the rule's
    // GUID (installed by the program; nothing without it).
    std::function<void(TCodeReviewEngine&, const QString& ARuleGUID)> DetectMutatingTriggers;
    void GenAlerts();

private:
    void uncalledSubprograms();
    void duplicatedCode();
    void clearSharedRowtypeFindings();
    TCodeReviewEngine& FEngine;
};

} // namespace tw
