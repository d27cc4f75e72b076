#pragma once
// The report options: every choice that shapes one HTML project report, one
// program-wide record. The assistant fills it before a run; the run only reads it.
#include "project/database/StatisticsTrees.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tw {

// How the report tree opens; any other stored value opens as teExpandTopmost.
enum TTreeExpand : std::uint8_t { teCollapse = 0, teExpandAll = 1, teExpandTopmost = 2 };

struct TObjectOptionsRec {
#define TW_ROPT_B(name) bool name = false;
#define TW_ROPT_I(name) std::int32_t name = 0;
#define TW_ROPT_S(name) QString name;
#define TW_ROPT_SORT(name) TClusterSortOption name = TClusterSortOption::crsoName;
#define TW_ROPT_EXPAND(name) TTreeExpand name = teCollapse;
#define TW_ROPT(type, name, reset) TW_ROPT_##type(name)
#include "report/ReportOptionsFields.def"
#undef TW_ROPT
#undef TW_ROPT_B
#undef TW_ROPT_I
#undef TW_ROPT_S
#undef TW_ROPT_SORT
#undef TW_ROPT_EXPAND

    bool operator==(const TObjectOptionsRec&) const = default;
};

// The program-wide report options.
TObjectOptionsRec& ReportOptions();
// Assigns the reset values; fields without one keep theirs.
void ResetReportOptionsDefaults();
void ResetReportOptionsDefaults(TObjectOptionsRec& rec);

// Field access by name, for twtool and jobs: Booleans as True/False (1/0 and
// true/false accepted), enumerations by name or number.
QStringList ReportOptionFieldNames();
// False with `error` set for an unknown field or a value of the wrong kind.
bool SetReportOptionField(TObjectOptionsRec& rec, const QString& name, const QString& value, QString* error = nullptr);
// Empty `found` false for an unknown name.
QString ReportOptionFieldText(const TObjectOptionsRec& rec, const QString& name, bool* found = nullptr);

} // namespace tw
