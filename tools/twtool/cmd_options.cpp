// twtool options: the options profile files, as the program reads, writes,
// upgrades and protects them.
#include "twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "options/OptionsFile.h"
#include "options/OptionsUpgrade.h"
#include "plsql/tree/OptionRec.h"

namespace {

int usage()
{
    twtool::err() << "usage: twtool options write-defaults FILE\n"
                     "       twtool options dump FILE [FIELD...]\n"
                     "       twtool options hash TEXT\n"
                     "       twtool options upgrade FILE --answer yes|no|close [--tick]\n"
                     "       twtool options startup FILE [--first-run]\n";
    return 2;
}

// Answers every notice as told and reports it.
class ScriptedPresenter : public tw::IOptionsNoticePresenter {
public:
    ScriptedPresenter(tw::TNoticeAnswer answer, bool tick) : m_answer(answer), m_tick(tick) {}
    tw::TNoticeAnswer Ask(const tw::TOptionsNotice& notice, bool& dontAskAgain) override
    {
        twtool::out() << "notice: " << notice.Html << "\n";
        if (m_answer != tw::TNoticeAnswer::Close)
            dontAskAgain = m_tick;
        return m_answer;
    }

private:
    tw::TNoticeAnswer m_answer;
    bool m_tick;
};

int cmdOptions(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return usage();
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("write-defaults") && args.size() == 1) {
        QString error;
        if (!tw::WriteOptionsProc(args.first(), tw::ProfileDefaultOptionRec(), &error)) {
            twtool::err() << error << "\n";
            return 1;
        }
        return 0;
    }
    if (sub == QLatin1String("dump") && !args.isEmpty()) {
        tw::TOptionRec opt = tw::DefaultOptionRec();
        QString error;
        if (!tw::ReadOptionsFile(args.takeFirst(), opt, &error)) {
            twtool::err() << error << "\n";
            return 1;
        }
        return twtool::printOptionFields(opt, args);
    }
    if (sub == QLatin1String("hash") && args.size() == 1) {
        twtool::out() << tw::ProfilePasswordHash(args.first()) << "\n";
        return 0;
    }
    if (sub == QLatin1String("upgrade")) {
        const QString answerText = twtool::takeOption(args, QStringLiteral("--answer"));
        const bool tick = twtool::takeFlag(args, QStringLiteral("--tick"));
        static const QStringList answers = {"yes", "no", "close"};
        if (args.size() != 1 || !answers.contains(answerText))
            return usage();
        const auto answer = static_cast<tw::TNoticeAnswer>(answers.indexOf(answerText));
        tw::TOptionRec opt = tw::DefaultOptionRec();
        QString error;
        if (!tw::ReadOptionsFile(args.first(), opt, &error)) {
            twtool::err() << error << "\n";
            return 1;
        }
        ScriptedPresenter presenter(answer, tick);
        tw::SetOptionsNoticePresenter(&presenter);
        tw::UpgradeOptionDefaults(args.first(), opt);
        tw::SetOptionsNoticePresenter(nullptr);
        for (const QString& m : {tw::kStackedToWrappedMarker, tw::kModel1ToModel2Marker,
                                 tw::kHalsteadModel1ToModel2Marker})
            twtool::out() << "marker " << m << "=" << (tw::UpgradeMarkerSet(m) ? "true" : "false") << "\n";
        return 0;
    }
    if (sub == QLatin1String("startup")) {
        const bool firstRun = twtool::takeFlag(args, QStringLiteral("--first-run"));
        if (args.size() != 1)
            return usage();
        tw::TOptionRec opt = tw::DefaultOptionRec();
        twtool::out() << tw::OpenStartupOptionsProfile(args.first(), firstRun, opt) << "\n";
        return 0;
    }
    return usage();
}

} // namespace

TW_COMMAND("options",
           "write-defaults FILE | dump FILE [FIELD...] | hash TEXT | upgrade FILE --answer yes|no|close [--tick] | "
           "startup FILE [--first-run]   options profile files",
           cmdOptions);
