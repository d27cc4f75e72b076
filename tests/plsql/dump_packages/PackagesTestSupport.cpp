#include "PackagesTestSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include <QUuid>

using namespace tw;

namespace pkgtest {

QStringList Run::rawLines() const
{
    QStringList out;
    if (!walk)
        return out;
    for (int i = 0; i < walk->Output.count(); ++i) {
        QString l = walk->Output[i];
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        out << l;
    }
    return out;
}

QStringList Run::pseudocode() const
{
    QStringList out;
    if (walk)
        for (int i = 0; i < walk->Pseudocode.count(); ++i)
            out << walk->Pseudocode[i];
    return out;
}

std::vector<TRecordedAlert*> Run::alerts(const char* guid) const
{
    return doubles.Engine.AlertsOf(QUuid(QString::fromLatin1(guid)));
}

QStringList Run::stats(int cluster, int topic) const
{
    QStringList out;
    for (TRecordedStat* s : doubles.Statistics.Entries(cluster, topic))
        out << s->F_obj_name;
    return out;
}

std::unique_ptr<Run> Dump(const QString& sql, const Walk& how)
{
    auto r = std::make_unique<Run>();
    // The built-in rules these dumps report, all enabled.
    for (const char* g : {"{47042C16-B5A8-483E-A22C-9926544BC99A}", "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}",
                          "{8FBC9F27-690D-4B2C-BD3D-88CF3146450D}", "{C11159E0-724E-4BC1-BEB4-4B508884CB2C}",
                          "{6E8E4CE8-5857-4928-A32D-770CE399B793}", "{6819F580-07C1-4426-AC3B-64371518C8D4}",
                          "{B389A37A-D656-452A-8A47-29D1F492450D}", "{EE3A7B45-0287-457B-8C36-C98024EF6107}",
                          "{3BCE72E5-56C4-4361-AE14-B6F1085F0A6A}", "{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}",
                          "{0E6B75F2-0595-4B37-9145-E6C7F250641D}", "{7EE50594-A573-4E16-BB50-16E3B4EAF82D}",
                          "{DC5AF29C-CB03-4326-ABEA-2F352B88098B}", "{D49DA721-AD37-4E8A-8B7C-68EF48E4696E}",
                          "{41C7A979-36AD-463D-BD20-57DE0D66FE05}", "{ED422569-EF46-48F8-84DD-635E92AB5543}",
                          "{88167B1B-12E2-49C5-9D86-9D5AA093833A}"})
        r->doubles.Engine.SetRule(QUuid(QString::fromLatin1(g)), true);
    TWalkOptions o;
    dumptest::ApplyTestProfile(o.Options, how.options);
    o.AnalysisEnabled = how.analysis;
    o.InstrumentedCodeMode = how.instrumented;
    o.Pseudocode = how.pseudocode;
    o.ScriptName = how.scriptName;
    o.ReviewEngine = &r->doubles.Engine;
    Run* run = r.get();
    if (how.flowchart)
        run->RecordFlowcharts(o);
    const bool open = how.openFlowchart;
    o.BeforeDump = [run, &how, open](Tcompilation* root) {
        run->doubles.Attach(*root->Analyser());
        run->doubles.Statistics.CodeReviewClusters = how.codeReviewClusters;
        if (open)
            run->OpenTestFlowchart();
        if (how.before)
            how.before(root);
    };
    r->walk = RunWalk(sql, o);
    return r;
}

} // namespace pkgtest
