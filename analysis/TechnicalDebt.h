#pragma once
// The technical-debt estimate of review findings and its currency texts.
#include <QString>
#include <array>

namespace tw {

struct TOptionRec;
struct TTechDebtMetric;

class TTechnicalDebt {
public:
    void Reset();
    // Severities 1 to 4; others are ignored.
    void RegisterViolations(int ASeverity, int ANumOfViolations);
    // The unrounded estimate; its rounded value is kept in EstimatedValue.
    double Estimate(const TTechDebtMetric& AOptions);
    double Estimate(const TOptionRec& AOptions);
    double EstimatedValue() const { return FEstimatedValue; }
    int Violations(int ASeverity) const;

    static QString FormatCurrencyValue(const QString& AValue, const TOptionRec& AOptions);
    static QString FormatCurrencyHTMLValue(const QString& AValue, const TOptionRec& AOptions);
    static QString FormatCurrencyValue(const QString& AValue, const QString& ACurrencySymbol, bool AHTML,
                                       bool AShowEmptyValue);
    // The amount in the locale's currency layout without a currency string.
    static QString FormatTechDebtNumber(const QString& AValue);

private:
    std::array<int, 4> FViolations{};
    double FEstimatedValue = 0;
};

} // namespace tw
