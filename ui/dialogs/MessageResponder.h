#pragma once
// A message presenter for test builds: records every box and answers it at
// once, so that code under test that asks the user never blocks.
#include "common/AppHooks.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace tw::ui {

struct RecordedBox {
    TMsgDlgType type = mtInformation;
    QString text;
    TMsgDlgButtons buttons = 0;
    QStringList customCaptions;
    QString caption;
};

class TRecordingResponder : public IMessagePresenter {
public:
    // Installs itself; the destructor restores the headless presenter.
    TRecordingResponder() { setMessagePresenter(this); }
    ~TRecordingResponder() override { setMessagePresenter(nullptr); }
    TRecordingResponder(const TRecordingResponder&) = delete;
    TRecordingResponder& operator=(const TRecordingResponder&) = delete;

    int present(MessageBoxRequest& r) override
    {
        boxes.append({r.type, r.text, r.buttons, r.customCaptions, r.caption});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return answer ? answer(r) : HeadlessMessagePresenter::safeResult(r);
    }

    QList<RecordedBox> boxes;
    // Answers in turn; when they run out, `answer` or the safe button.
    QList<int> answers;
    std::function<int(MessageBoxRequest&)> answer;
};

} // namespace tw::ui
