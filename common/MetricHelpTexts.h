#pragma once
// Help texts of the five code metrics of a routine and the hints that explain
// a limit violation. Texts are bilingual format strings ("%d" the limit).
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tw {

// 0 cyclomatic complexity, 1 maintainability index, 2 Halstead volume,
// 3 interface complexity, 4 technical debt.
inline constexpr int MetricCount = 5;
const QStringList& MetricCaptions();
// Names of the metric columns the dashboard and the main window read.
const QStringList& MetricFieldNames();
const QStringList& MetricHelpTexts();

// A paragraph telling where the metric's limit is set.
QString MetricHelpNote(int metric);
// The help text filled with `args`, the metric's extra text (from `extraTexts`,
// by index) and, unless left out, the note. What ShowCodeMetricHelp shows.
QString CodeMetricHelpText(int metric, bool leaveOutNote, const QVariantList& args, const QStringList& extraTexts);
// Shows CodeMetricHelpText in an information box; `owner` is not consulted.
void ShowCodeMetricHelp(int metric, const void* owner, bool leaveOutNote, const QVariantList& args,
                        const QStringList& extraTexts);
// The hint of a limit violation; a limit of 0 or less is a minimum (stored negated).
void MetricLimitHintHTML(const QString& ruleText, const QString& highlightedText, int currentValue, int limit,
                         QString& hint, const QString& optionsPageName);

} // namespace tw
