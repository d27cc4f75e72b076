#include "common/MetricHelpTexts.h"

#include "common/AppMessages.h"
#include "common/LangText.h"

#include <cstdlib>

namespace tw {

namespace {

bool validMetric(int metric)
{
    return metric >= 0 && metric < MetricCount;
}

} // namespace

const QStringList& MetricCaptions()
{
    static const QStringList captions = {
        "Cyclomatic Complexity\t", "Maintainability Index\t", "Halstead Volume\t", "Interface Complexity\t",
        "Technical Debt\t"};
    return captions;
}

const QStringList& MetricFieldNames()
{
    static const QStringList names = {"Vg", "MI", "Volume", "Interface_comp", "TechDebt"};
    return names;
}

const QStringList& MetricHelpTexts()
{
    static const QStringList texts = {
        // 0
        "<html><h4>Cyclomatic Complexity Definition and Use</h4>"
        "<p>Cyclomatic complexity (McCabe, 1975) is the number of linearly independent paths through a routine. "
        "It is counted on the control-flow graph of the routine: the nodes of the graph are the groups of "
        "statements that always run one after the other, and its edges are the transfers of control between "
        "them.</p>"
        "<p><i>CC</i> = <i>E</i> - <i>N</i> + 2, where <i>E</i> - number of edges; <i>N</i> - number of "
        "nodes.</p>"
        "<p>A value greater than %d indicates that the routine is probably hard to identify and test.</p>\t",
        // 1
        "<html><h4>Maintainability Index Definition and Use</h4>"
        "<p>The maintainability index combines the Halstead volume, the cyclomatic complexity, the lines of "
        "code per module and the share of comment lines into one value that estimates how easily a routine "
        "can be understood and changed.</p>"
        "<p><i>MI</i> = 171 - 5.2 * ln(<i>HV</i>) - 0.23 * <i>CC</i> - 16.2 * ln(<i>LOC</i>) + 50 * "
        "sin(sqrt(2.4 * <i>COM</i>)).</p>"
        "<p>Here <i>HV</i> is the Halstead volume, <i>CC</i> the cyclomatic complexity, <i>LOC</i> the lines "
        "of code and <i>COM</i> the share of comment lines.</p>"
        "<p>A value lower than %d indicates that the routine is probably difficult to maintain.</p>\t",
        // 2
        "<html><h4>Halstead Volume Definition and Use</h4>"
        "<p>The Halstead volume measures the size of a routine's implementation from the operators and "
        "operands it uses.</p>"
        "<p><i>HV</i> = <i>N</i> * log2(<i>n</i>), where <i>N</i> - program length; <i>n</i> - vocabulary "
        "size. </p>"
        "<p>The program length is the total number of operators and operands; the vocabulary size is the "
        "number of distinct operators and operands.</p>"
        "<p>A value greater than %d indicates that the routine probably does too many things.</p>\t",
        // 3
        "<html><h4>Interface Complexity Definition and Use</h4>"
        "<p>Interface complexity measures how much a caller has to know of a routine: the parameters it must "
        "supply and the points at which the routine returns.</p>"
        "<p><i>Interface Complexity</i> = <i>Required input parameters</i> + <i>Return Points</i></p>"
        "<p>A value greater than %d indicates that the routine probably does too many things. </p>\t",
        // 4
        "<html><h4>Technial Debt Definition and Use</h4>"
        "<p>Technical debt estimates the cost of fixing the rule violations found in the code before a "
        "release.</p>"
        "<p>((10%% * TRIVIAL) + (20%% * MINOR) + (25%% * MAJOR) + (50%% * CRITICAL)) * COST * TIME</p>"
        "<p>COST is the cost of fixing a violation per hour (by default $75.00 per hour) and TIME the hours "
        "needed per violation (by default 1 hour). It is assumed that 50%%, 25%%, 20%% and 10%% of the "
        "critical, major, minor and trivial violations are fixed before a release.</p>\t",
    };
    return texts;
}

QString MetricHelpNote(int metric)
{
    if (!validMetric(metric))
        return QString();
    if (metric == 4)
        return QStringLiteral("<p>") +
               PickLangText(QStringLiteral(
                   "The values can be modified at \"Code Analyzer Options > Code Metrics Options > Technical Debt\".\t")) +
               QStringLiteral("</p>");
    return QStringLiteral("<p>") +
           PickLangTextFmt(QStringLiteral("You can define the maximum routine %s in Code Analyzer Options on the "
                                          "Code Metrics Options page.\t"),
                           {PickLangText(MetricCaptions().at(metric))}) +
           QStringLiteral("</p>");
}

QString CodeMetricHelpText(int metric, bool leaveOutNote, const QVariantList& args, const QStringList& extraTexts)
{
    if (!validMetric(metric))
        return QString();
    QString text = PickLangTextFmt(MetricHelpTexts().at(metric), args);
    if (metric < extraTexts.size())
        text += PickLangText(extraTexts.at(metric));
    if (!leaveOutNote)
        text += QStringLiteral("<p>") + MetricHelpNote(metric) + QStringLiteral("</p>");
    return text;
}

void ShowCodeMetricHelp(int metric, const void* owner, bool leaveOutNote, const QVariantList& args,
                        const QStringList& extraTexts)
{
    (void)owner;
    if (!validMetric(metric))
        return;
    AppMessageDlg(CodeMetricHelpText(metric, leaveOutNote, args, extraTexts), mtInformation, mbOKOnly);
}

void MetricLimitHintHTML(const QString& ruleText, const QString& highlightedText, int currentValue, int limit,
                         QString& hint, const QString& optionsPageName)
{
    static const QString format = QStringLiteral(
        "<html><p>%s</p><p><font color=\"red\">%s</font></p><p>Current metric value: <ind width=\"120\" "
        "pos=\"abs\"><font color=\"red\"><b>%d</font></b><br>%s metric value: <ind width=\"120\" "
        "pos=\"abs\">%d</p><p><font color=\"gray\" size=\"-1\">Changes to this color can be done at <font "
        "nowrap=\"yes\">\"Code Analyzer Options > Code Metrics Options > %s\"</font></font></p>\t");
    hint = PickLangTextFmt(format, {ruleText, highlightedText, currentValue,
                                    limit < 1 ? QStringLiteral("Minimum") : QStringLiteral("Maximum"),
                                    std::abs(qint64(limit)), optionsPageName});
}

} // namespace tw
