// twtool metrics, metric-formulas, tech-debt: line classification counts of a
// script, the Halstead and maintainability formulas, and the technical-debt
// estimate with its currency text.
#include "tools/twtool/twtool.h"

#include "analysis/Metrics.h"
#include "analysis/TechnicalDebt.h"
#include "platform/rtl/Format.h"
#include "plsql/tree/OptionRec.h"

#include <stdexcept>

namespace {

bool toInts(const QStringList& args, QList<int>& out)
{
    for (const QString& a : args) {
        bool ok = false;
        const int v = a.toInt(&ok);
        if (!ok)
            return false;
        out << v;
    }
    return true;
}

QString lineKind(const tw::TMetricItem& before, const tw::TMetricItem& after)
{
    QStringList k;
    if (after.F_LOC > before.F_LOC)
        k << QStringLiteral("LOC");
    if (after.F_eLOC > before.F_eLOC)
        k << QStringLiteral("eLOC");
    if (after.F_lLOC > before.F_lLOC)
        k << QStringLiteral("lLOC");
    if (after.F_Comments > before.F_Comments)
        k << QStringLiteral("comment");
    if (after.F_Ps > before.F_Ps)
        k << QStringLiteral("pseudocode");
    if (after.F_Blanks > before.F_Blanks)
        k << QStringLiteral("blank");
    return k.join(QLatin1Char(' '));
}

int cmdMetrics(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool lines = twtool::takeFlag(args, QStringLiteral("--lines"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool metrics [--lines] FILE|-\n";
        return 2;
    }
    QString text;
    try {
        text = twtool::readInput(args.first());
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList all = text.split(QLatin1Char('\n'));
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    // Every line classified into one script-level item (no subprogram bounds without a parse).
    tw::TMetricItem m;
    tw::TMetricLineState st;
    for (int i = 0; i < all.size(); ++i) {
        const tw::TMetricItem before = m;
        const QString t = all[i].trimmed();
        // As outside every unit: a "/" line belongs to no item.
        if (t != QLatin1String("/"))
            tw::ClassifyMetricLine(t, m, st);
        if (lines)
            twtool::out() << (i + 1) << "\t" << lineKind(before, m) << "\t" << t << "\n";
    }
    twtool::out() << "lines\t" << all.size() << "\n"
                  << "LOC\t" << m.F_LOC << "\n"
                  << "eLOC\t" << m.F_eLOC << "\n"
                  << "lLOC\t" << m.F_lLOC << "\n"
                  << "comments\t" << m.F_Comments << "\n"
                  << "pseudocode\t" << m.F_Ps << "\n"
                  << "blanks\t" << m.F_Blanks << "\n"
                  << "comment %\t" << rtl::FloatToStr(m.CommentPct()) << "\n"
                  << "whitespace %\t" << rtl::FloatToStr(m.WhitespacePct()) << "\n";
    return 0;
}

int cmdFormulas(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString model = twtool::takeOption(args, QStringLiteral("--comments-model"), QStringLiteral("1"));
    QList<int> v;
    if (args.size() != 8 || !toInts(args, v) || (model != QLatin1String("0") && model != QLatin1String("1"))) {
        twtool::err() << "usage: twtool metric-formulas [--comments-model 0|1] n1 n2 N1 N2 VG LOC COMMENTS BLANKS\n";
        return 2;
    }
    tw::TOptionRec opt = tw::ProfileDefaultOptionRec();
    opt.M_MI_Comments_model = model.toInt();
    tw::TMetricItem m;
    m.F_n1 = v[0];
    m.F_n2 = v[1];
    m.F_NN1 = v[2];
    m.F_NN2 = v[3];
    m.F_Vg = v[4];
    m.F_LOC = v[5];
    m.F_Comments = v[6];
    m.F_Blanks = v[7];
    twtool::out() << "program length\t" << m.ProgramLength() << "\n"
                  << "vocabulary\t" << m.ProgramVocabulary() << "\n"
                  << "volume\t" << m.HalsteadVolume() << "\n"
                  << "difficulty\t" << m.Difficulty() << "\n"
                  << "effort\t" << m.Effort() << "\n"
                  << "comment measure\t" << rtl::FloatToStr(m.CommentsForMI(opt)) << "\n"
                  << "maintainability index\t" << m.MaintainabilityIndex(opt) << "\n";
    return 0;
}

int cmdTechDebt(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TOptionRec opt = tw::ProfileDefaultOptionRec();
    const QString fix = twtool::takeOption(args, QStringLiteral("--fix"));
    const QString hours = twtool::takeOption(args, QStringLiteral("--hours"));
    const QString cost = twtool::takeOption(args, QStringLiteral("--cost"));
    const QString hasCurrency = twtool::takeOption(args, QStringLiteral("--currency"), QStringLiteral("\x01"));
    QList<int> violations, percents;
    bool ok = args.size() == 4 && toInts(args, violations);
    if (ok && !fix.isEmpty())
        ok = toInts(fix.split(QLatin1Char(',')), percents) && percents.size() == 4;
    double h = opt.TechDebtMetric.HoursToFix, c = opt.TechDebtMetric.CostToFix;
    if (ok && !hours.isEmpty())
        ok = rtl::TryStrToFloat(hours, h, rtl::invariantFormatSettings());
    if (ok && !cost.isEmpty())
        ok = rtl::TryStrToFloat(cost, c, rtl::invariantFormatSettings());
    if (!ok) {
        twtool::err() << "usage: twtool tech-debt [--fix P1,P2,P3,P4] [--hours H] [--cost C] [--currency SYMBOL] "
                         "V1 V2 V3 V4\n";
        return 2;
    }
    for (int i = 0; i < percents.size(); ++i)
        opt.TechDebtMetric.SeverityReqFix[size_t(i)] = percents[i];
    opt.TechDebtMetric.HoursToFix = h;
    opt.TechDebtMetric.CostToFix = c;
    if (hasCurrency != QLatin1String("\x01"))
        opt.TechDebtMetric.CurrencySymbol = hasCurrency;
    tw::TTechnicalDebt td;
    for (int s = 1; s <= 4; ++s)
        td.RegisterViolations(s, violations[s - 1]);
    const double estimate = td.Estimate(opt);
    twtool::out() << "estimate\t" << rtl::FloatToStr(estimate) << "\n"
                  << "rounded\t" << rtl::FloatToStr(td.EstimatedValue()) << "\n"
                  << "text\t"
                  << tw::TTechnicalDebt::FormatCurrencyValue(rtl::FloatToStr(td.EstimatedValue()), opt) << "\n";
    return 0;
}

} // namespace

TW_COMMAND("metrics", "[--lines] FILE|-   line classification counts (LOC, eLOC, lLOC, comments, blanks)",
           cmdMetrics);
TW_COMMAND("metric-formulas",
           "[--comments-model 0|1] n1 n2 N1 N2 VG LOC COMMENTS BLANKS   Halstead measures and maintainability index",
           cmdFormulas);
TW_COMMAND("tech-debt", "[--fix P1,P2,P3,P4] [--hours H] [--cost C] [--currency SYMBOL] V1 V2 V3 V4   estimate",
           cmdTechDebt);
