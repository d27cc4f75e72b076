#pragma once
// The walk's database interface over the project database. Header only:
// include it where the project library is linked.
#include "plsql/tree/Analyser.h"
#include "project/database/AnalysisDatabase.h"

namespace tw {

class TAnalysisDatabaseWalkAdapter : public TWalkAnalysisDatabase {
public:
    explicit TAnalysisDatabaseWalkAdapter(TAnalysisDatabase* ADatabase) : FDatabase(ADatabase) {}
    qint64 AddFanInRec(const TCallTreeDBRec& ARec) override { return FDatabase ? FDatabase->AddFanInRec(ARec) : -1; }

private:
    TAnalysisDatabase* FDatabase;  // not owned
};

} // namespace tw
