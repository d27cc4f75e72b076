// twtool xpath-vocab: the XPath completion vocabulary.
#include "tools/twtool/twtool.h"
#include "ui/editor/completion/XPathVocabulary.h"

namespace {

using namespace tw;

int run(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool param = twtool::takeFlag(args, QStringLiteral("--param"));
    TFunctionList f;
    if (param) {
        if (args.size() != 2)
            return 2;
        twtool::out() << ExpressionTypeNames(f.GetExpressionTypesSuitableForParam(args[0], args[1].toInt())).join(QStringLiteral(", "))
                      << '\n';
        return 0;
    }
    if (args.size() != 1) {
        twtool::err() << "usage: twtool xpath-vocab NAME\n       twtool xpath-vocab --param NAME K\n";
        return 2;
    }
    for (const TFunction& fn : f.Items())
        if (fn.Name == args[0])
            twtool::out() << fn.GetDefinition(false) << '\n';
    return 0;
}

} // namespace

TW_COMMAND("xpath-vocab", "XPath completion vocabulary: function definitions and parameter fits", run);
