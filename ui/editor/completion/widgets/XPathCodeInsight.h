#pragma once
// XPath completion on an editor: the rule editor's expression field. The
// owner supplies its libxml2 document through BeforeThreadStart (refusing
// while it refreshes it); the thread gathers names by evaluating the typed path.
#include "ui/editor/completion/widgets/CodeInsightContext.h"

namespace tw {

class TXPathCodeInsightModuleContext : public TCustomCodeInsightModuleContext {
public:
    explicit TXPathCodeInsightModuleContext(QWidget* AOwnerForm);

    QString PrepareFilterValue(const QString& AValue) override;
    QString GetStartValue(TBufferCoord ACaret, TBufferCoord* AStartPos = nullptr) override;
    bool CanDescribeContext(TBufferCoord APos) override;
    QString GetTextBeforeCaret(bool AKeepTrailingEnforceChars) override;
    TCodeInsightThreadClass GetThreadClass() const override;
};

class TXPathCodeInsightThread : public TCustomCodeInsightThread {
public:
    using TCustomCodeInsightThread::TCustomCodeInsightThread;
    static TCustomCodeInsightThread* Create(const TCodeInsightThreadParams& AParams);

protected:
    QString GetArgumentsText(const QString& AStartValue) override;
    bool FillDataList(const QString& AStartValue) override;
};

} // namespace tw
