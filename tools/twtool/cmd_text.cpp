#include "tools/twtool/twtool.h"
#include "common/DateMask.h"
#include "common/SubstVars.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatFloat.h"

// twtool datemask MASK VALUE: the date-time a display mask reads from a value.
static int cmdDateMask(const QStringList& args)
{
    if (args.size() != 2) {
        twtool::err() << "usage: twtool datemask MASK VALUE\n";
        return 2;
    }
    try {
        const rtl::TDateTime dt = tw::ParseDateByMask(args.at(0), args.at(1));
        twtool::out() << rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), dt) << "\n";
        return 0;
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
}

// twtool substvars [--mode allow|ignore|prompt|only] FILE|-: one "POSITION NAME" line per variable.
static int cmdSubstVars(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString mode = twtool::takeOption(args, QStringLiteral("--mode"), QStringLiteral("allow"));
    static const QStringList modes = {"allow", "ignore", "prompt", "only"};
    if (args.size() != 1 || !modes.contains(mode)) {
        twtool::err() << "usage: twtool substvars [--mode allow|ignore|prompt|only] FILE|-\n";
        return 2;
    }
    QString text = twtool::readInput(args.first());
    bool doubled = false;
    const rtl::StringList vars =
        tw::ExtractSubstVars(text, doubled, static_cast<tw::TSubstVarInStrMode>(modes.indexOf(mode)));
    for (int i = 0; i < vars.count(); ++i)
        twtool::out() << tw::SubstVarPosition(vars, i) << " " << vars[i] << "\n";
    return 0;
}

// twtool format PICTURE NUMBER (FormatFloat) or --date PICTURE DAYS (FormatDateTime).
static int cmdFormat(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool date = twtool::takeFlag(args, QStringLiteral("--date"));
    bool ok = false;
    const double v = args.size() == 2 ? args.at(1).toDouble(&ok) : 0;
    if (!ok) {
        twtool::err() << "usage: twtool rtl-format [--date] PICTURE NUMBER\n";
        return 2;
    }
    twtool::out() << (date ? rtl::FormatDateTime(args.at(0), v) : rtl::FormatFloat(args.at(0), v)) << "\n";
    return 0;
}

TW_COMMAND("datemask", "MASK VALUE   the date-time a display mask reads from a value", cmdDateMask);
TW_COMMAND("substvars", "[--mode M] FILE|-   substitution variables of a script with their positions", cmdSubstVars);
TW_COMMAND("rtl-format", "[--date] PICTURE NUMBER   FormatFloat, or FormatDateTime of a day count", cmdFormat);
