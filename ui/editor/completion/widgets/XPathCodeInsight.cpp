#include "ui/editor/completion/widgets/XPathCodeInsight.h"

#include "ui/editor/completion/XPathCompletion.h"
#include "ui/editor/widget/CodeEditor.h"

namespace tw {

TXPathCodeInsightModuleContext::TXPathCodeInsightModuleContext(QWidget* AOwnerForm) : TCustomCodeInsightModuleContext(AOwnerForm)
{
    SetEnforceChars(cXPathEnforceChars);
    ArgumentsHintEnabled = false;
    // libxml2's global state before any completion thread evaluates.
    XPathInitParserOnce();
}

QString TXPathCodeInsightModuleContext::PrepareFilterValue(const QString& AValue)
{
    return XPathPrepareFilterValue(AValue);
}

QString TXPathCodeInsightModuleContext::GetStartValue(TBufferCoord ACaret, TBufferCoord* AStartPos)
{
    if (!Editor())
        return {};
    int start = 0;
    const QString text = XPathStartValue(TQsciEditorText(Editor()).Lines(), ACaret, &start);
    if (AStartPos)
        *AStartPos = {start, ACaret.Line};
    return text;
}

namespace {

QString lineBeforeCaret(QsciScintilla* e)
{
    if (!e)
        return {};
    TQsciEditorText t(e);
    const TEditorPoint c = t.Caret();
    if (c.Line < 1 || c.Line > t.LineCount())
        return {};
    return t.Line(c.Line).left(c.Column - 1);
}

} // namespace

bool TXPathCodeInsightModuleContext::CanDescribeContext(TBufferCoord)
{
    return XPathCanDescribeContext(lineBeforeCaret(Editor()));
}

QString TXPathCodeInsightModuleContext::GetTextBeforeCaret(bool AKeepTrailingEnforceChars)
{
    return XPathTextBeforeCaret(lineBeforeCaret(Editor()), AKeepTrailingEnforceChars);
}

TCodeInsightThreadClass TXPathCodeInsightModuleContext::GetThreadClass() const
{
    return &TXPathCodeInsightThread::Create;
}

TCustomCodeInsightThread* TXPathCodeInsightThread::Create(const TCodeInsightThreadParams& AParams)
{
    return new TXPathCodeInsightThread(AParams);
}

QString TXPathCodeInsightThread::GetArgumentsText(const QString& AStartValue)
{
    return TXPathCompletionRun::GetArgumentsText(AStartValue);
}

bool TXPathCodeInsightThread::FillDataList(const QString& AStartValue)
{
    // The owner keeps the document unchanged while a list thread runs.
    TXPathCompletionRun run(static_cast<_xmlDoc*>(FData), &FSyntax);
    return run.Fill(AStartValue, DataList());
}

} // namespace tw
