// twtool xpath-vocab: the XPath completion vocabulary.
// twtool xpath-complete: the entries XPath completion gathers for a text.
#include "tools/twtool/twtool.h"
#include "ui/editor/completion/CompletionFilter.h"
#include "ui/editor/completion/XPathCompletion.h"
#include "ui/editor/completion/XPathVocabulary.h"

#include <QRegularExpression>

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

QString plainCaption(QString s)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return s.remove(tags);
}

// The text is typed into an empty field, the caret at its end; a line feed in
// it starts a new line. Shows what the list shows when it opens, or with
// --unfiltered every gathered entry.
int runComplete(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool unfiltered = twtool::takeFlag(args, QStringLiteral("--unfiltered"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool xpath-complete [--unfiltered] FILE.xml EXPR\n";
        return 2;
    }
    XPathInitParserOnce();
    QString error;
    _xmlDoc* doc = XPathLoadDocument(args[0], error);
    if (!doc) {
        twtool::err() << "twtool xpath-complete: " << error << '\n';
        return 1;
    }
    const QStringList lines = QString(args[1]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    const QString start = XPathStartValue(lines, {int(lines.last().size()) + 1, int(lines.size())});
    QList<TCodeInsightData> entries;
    {
        TXPathCompletionRun r(doc);
        r.Fill(start, entries);
    }
    XPathFreeDocument(doc);
    QList<int> shown;
    if (unfiltered) {
        for (int i = 0; i < entries.size(); ++i)
            shown << i;
    } else {
        shown = OpeningCompletionEntries(entries, XPathPrepareFilterValue(start));
    }
    for (int i : shown)
        twtool::out() << entries[i].Topic << '\t' << plainCaption(entries[i].CaptionText) << '\t' << entries[i].Value << '\n';
    return 0;
}

} // namespace

TW_COMMAND("xpath-vocab", "XPath completion vocabulary: function definitions and parameter fits", run);
TW_COMMAND("xpath-complete", "XPath completion entries for a text over an XML file: topic, caption, value", runComplete);
