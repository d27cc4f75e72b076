#pragma once
// The findings of one script with their project-database storage
// (CR_Alerts): batched saving, loading in line order, the occurrences of
// duplicated code as sub-findings, and moving findings between formatted and
// source text.
#include "review/findings/Alerts.h"

namespace tw {

class TASQLite3DB;
class TCRBookletHelper;
class TTokensCorrespondence;

class TCRScriptAlerts : public TCRAlertCollection {
public:
    static constexpr int MaxRowsPerInsert = 100;

    int CodeId = 0;
    TASQLite3DB* DB = nullptr;
    TCRBookletHelper* LinkedBooklet = nullptr; // a database booklet for Save

    TCRAlert* Add() override;
    using TCRAlertCollection::Add;
    void Clear() override { TCRAlertCollection::Clear(); }
    // Appends the findings to CR_Alerts with new ALERT_IDs above every stored one.
    void Save() override;
    void Load() { LoadByRule(QString()); }
    void LoadByRule(const QString& ARuleGUID);
    void Remove();
    int GetMaxSavedAlertID();
    void RevertPositions(const TTokensCorrespondence& ATokensCorrespondence);
    void SetLineMarks(rtl::StringList& ACodeLines);
    void PerformPostprocessing() {}

private:
    TASQLite3DB& db() const;
    void loadSubAlerts(TCRAlert& AAlert);
};

} // namespace tw
