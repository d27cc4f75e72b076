// Technical debt: findings to fix times hours times cost, and its currency texts.
#include "analysis/TechnicalDebt.h"

#include "analysis/Metrics.h" // RoundHalfEven
#include "common/Escaping.h"
#include "platform/rtl/Format.h"
#include "plsql/tree/OptionRec.h"

#include <cmath>

namespace tw {

void TTechnicalDebt::Reset()
{
    FViolations.fill(0);
    FEstimatedValue = 0;
}

void TTechnicalDebt::RegisterViolations(int ASeverity, int n)
{
    if (ASeverity >= 1 && ASeverity <= 4)
        FViolations[size_t(ASeverity - 1)] += n;
}

int TTechnicalDebt::Violations(int ASeverity) const
{
    return ASeverity >= 1 && ASeverity <= 4 ? FViolations[size_t(ASeverity - 1)] : 0;
}

double TTechnicalDebt::Estimate(const TTechDebtMetric& o)
{
    double toFix = 0;
    for (size_t s = 0; s < 4; ++s)
        toFix += double(o.SeverityReqFix[s]) * FViolations[s] / 100.0;
    const double v = toFix * o.CostToFix * o.HoursToFix;
    FEstimatedValue = RoundHalfEven(v);
    return v;
}

double TTechnicalDebt::Estimate(const TOptionRec& o) { return Estimate(o.TechDebtMetric); }

QString TTechnicalDebt::FormatTechDebtNumber(const QString& AValue)
{
    const rtl::FormatSettings& fs = rtl::formatSettings();
    double v = 0;
    if (!rtl::TryStrToFloat(AValue.trimmed(), v, fs) || !std::isfinite(v))
        return AValue;
    const double r = std::nearbyint(std::fabs(v));
    if (r >= 1e12) // beyond the twelve digits of precision: the plain number
        return rtl::FloatToStr(v);
    QString digits = QString::number(qint64(r));
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && !fs.thousandSeparator.isNull())
            grouped += fs.thousandSeparator;
        grouped += digits[i];
    }
    // Layouts with the currency string left out ("$" below stands for it).
    QString layout;
    if (v < 0 && r != 0) {
        static const char* neg[] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
        layout = QString::fromLatin1(neg[fs.negCurrFormat >= 0 && fs.negCurrFormat < 16 ? fs.negCurrFormat : 1]);
    } else {
        static const char* pos[] = {"$1", "1$", "$ 1", "1 $"};
        layout = QString::fromLatin1(pos[fs.currencyFormat >= 0 && fs.currencyFormat < 4 ? fs.currencyFormat : 0]);
    }
    layout.remove(QLatin1Char('$'));
    layout = layout.simplified();
    layout.replace(QStringLiteral("( "), QStringLiteral("("));
    layout.replace(QStringLiteral(" )"), QStringLiteral(")"));
    layout.replace(QStringLiteral("- "), QStringLiteral("-"));
    layout.replace(QStringLiteral(" -"), QStringLiteral("-"));
    return layout.replace(QLatin1Char('1'), grouped);
}

QString TTechnicalDebt::FormatCurrencyValue(const QString& AValue, const QString& ACurrencySymbol, bool AHTML,
                                            bool AShowEmptyValue)
{
    if (AValue.isEmpty() && !AShowEmptyValue)
        return QStringLiteral("n/a");
    const QString n = FormatTechDebtNumber(AValue);
    if (ACurrencySymbol.isEmpty())
        return n;
    auto sym = [AHTML](const QString& s) { return AHTML ? HTMLEscape(s) : s; };
    if (ACurrencySymbol.startsWith(QStringLiteral(">>")))
        return n + QLatin1Char(' ') + sym(ACurrencySymbol.mid(2).trimmed());
    return sym(ACurrencySymbol.trimmed()) + QLatin1Char(' ') + n;
}

QString TTechnicalDebt::FormatCurrencyValue(const QString& AValue, const TOptionRec& o)
{
    return FormatCurrencyValue(AValue, o.TechDebtMetric.CurrencySymbol, false, false);
}

QString TTechnicalDebt::FormatCurrencyHTMLValue(const QString& AValue, const TOptionRec& o)
{
    return FormatCurrencyValue(AValue, o.TechDebtMetric.CurrencySymbol, true, false);
}

} // namespace tw
