#pragma once
// The settings a generated diagram page was made with, kept in the page as
// HTML comment lines so that it can be rebuilt with the same settings.
#include <QString>

namespace tw {

struct TOptionRec;

struct TFlowchartLocalOptions {
    bool ShowLegend = false;
    bool ShowHeader = false;
    int CodeAbbr = 0;     // 0 complete, 1 shortened, 2 minimal
    bool LinearOnly = false;
    int LayoutType = 0;   // 0 top to bottom, 1 left to right

    void InitFromPreferences(const TOptionRec& AOptions);
    QString ToSettingsText() const;
    // Defaults, then the settings of the page (the defaults alone when it does not exist).
    void LoadFromFile(const QString& AFileName, const TOptionRec& AOptions);
};

enum TCallTreeRelations { ctrBoth = 0, ctrIncomingCallsOnly = 1, ctrOutgoingCallsOnly = 2 };

struct TCallTreeLocalOptions {
    int CallLevel = 0;
    bool DataFlow = false;
    bool IncludeSystemObjects = false;
    bool ShowLegend = false;
    bool ShowHeader = false;
    TCallTreeRelations Relations = ctrBoth;
    QString ExcludedObjects;
    int LayoutType = 0;

    void InitFromPreferences(const TOptionRec& AOptions);
    QString ToSettingsText() const;
    void LoadFromFile(const QString& AFileName, const TOptionRec& AOptions);
};

struct TCRUDLocalOptions {
    bool ShowLegend = false;
    bool ShowHeader = false;
    bool SingleDoc = false;
    bool ExternalCRUDTable = false;
    QString SingleDocOutputFileName;
    QString CallTreeCustomLegendFileName;
    QString Suffix;

    void Clear() { *this = TCRUDLocalOptions{}; }
};

// The marker lines around the settings block.
inline QString GenerationSettingsStart() { return QStringLiteral("<!--generation settings-->"); }
inline QString GenerationSettingsEnd() { return QStringLiteral("<!--end of generation settings-->"); }

} // namespace tw
