#include "SqlFunctionsSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/WalkRunner.h"
#include "plsql/dumpsupport/DumpTestSupport.h"

using namespace tw;

namespace twsqlf {

namespace {
// Keeps every name the walk hands over as a built-in, known to the tables or not.
class NamesStatistics : public TRecordingStatistics {
public:
    QStringList names;
    TCodeObj* CheckAndRegisterBuiltinIdentifier(const QString& AIdentifier, TTokenPosition APos) override
    {
        names << AIdentifier;
        return TRecordingStatistics::CheckAndRegisterBuiltinIdentifier(AIdentifier, APos);
    }
};
} // namespace

Dumped Dump(const QString& sql, const std::function<void(TOptionRec&)>& options)
{
    TRecordingDoubles doubles;
    NamesStatistics stats;
    TWalkOptions o;
    dumptest::ApplyTestProfile(o.Options, options);
    o.ReviewEngine = &doubles.Engine;
    o.BeforeDump = [&](Tcompilation* root) {
        doubles.Attach(*root->Analyser());
        root->Analyser()->setWalkStatistics(&stats);
    };
    auto run = RunWalk(sql, o);
    Dumped r;
    r.error = run->Error;
    r.text = run->FormattedText();
    if (r.text.endsWith(u'\n'))
        r.text.chop(1);
    r.xml = run->XmlText();
    r.builtins = stats.names;
    return r;
}

QString Lines(const QString& text, const QString& AMark, const QString& AEnd)
{
    const QStringList lines = text.split(u'\n');
    QStringList out;
    bool in = false;
    for (const QString& l : lines) {
        if (!in && l.contains(AMark))
            in = true;
        if (in) {
            out << l;
            if (l.contains(AEnd))
                break;
        }
    }
    return out.join(u'\n');
}

} // namespace twsqlf
