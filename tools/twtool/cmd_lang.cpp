#include "tools/twtool/twtool.h"
#include "common/LangText.h"

static int cmdLang(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString ui = twtool::takeOption(args, QStringLiteral("--ui"), QStringLiteral("en"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool lang [--ui en|ru] TEXT\n";
        return 2;
    }
    const int index = ui == QLatin1String("ru") ? 1 : 0;
    twtool::out() << tw::PickLangText(args.first(), index) << "\n";
    return 0;
}

TW_COMMAND("lang", "[--ui en|ru] TEXT   the UI-language part of a bilingual text", cmdLang);
