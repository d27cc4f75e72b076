#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/AppMessages.h"

#include <QObject>
#include <stdexcept>

using namespace tw;

namespace {

struct RecordingSink : IAppLogSink {
    QStringList lines;
    bool stamps = false;
    bool fail = false;
    void log(const QString& text, int level) override
    {
        if (fail && text != QLatin1String("disk gone")) {
            fail = false;
            throw std::runtime_error("disk gone");
        }
        lines << QStringLiteral("%1|%2").arg(level).arg(text);
    }
    bool addsAppVersion() const override { return stamps; }
};

struct SinkGuard {
    RecordingSink sink;
    SinkGuard() { setAppLogSink(&sink); }
    ~SinkGuard() { setAppLogSink(nullptr); }
};

struct OrderPresenter : IMessagePresenter {
    RecordingSink* sink;
    int answer;
    int present(MessageBoxRequest& r) override
    {
        sink->lines << QStringLiteral("box|") + r.text;
        r.checked = !r.checked;
        return answer;
    }
};

} // namespace

TEST(HeadlessPresenter, AnswersTheSafeButtonAndLogs)
{
    SinkGuard g;
    struct Case { TMsgDlgButtons buttons; int expected; };
    const Case cases[] = {
        {mbOKOnly, mrOk},         {mbYesNo, mrNo},           {mbYesNoCancel, mrCancel},
        {mbCancelRetry, mrCancel}, {mbOKCancel, mrCancel},    {mbAbortRetryIgnore, mrAbort},
        {mbYesNoCancelAll, mrCancel}, {btnSet(mbYes), mrYes}, {0, mrCancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppMessageDlg(QStringLiteral("Q"), mtConfirmation, c.buttons), c.expected) << c.buttons;
    ASSERT_FALSE(g.sink.lines.isEmpty());
    EXPECT_TRUE(g.sink.lines.first().contains(QLatin1String("Q"))) << g.sink.lines.first().toStdString();

    // Custom captions: Escape presses the fourth with four or more, the second with two or three.
    EXPECT_EQ(AppMessageDlgButtons("x", mtWarning, {"a", "b", "c", "d", "e"}), mrCancel);
    EXPECT_EQ(AppMessageDlgButtons("x", mtWarning, {"Remove Task", "Cancel"}), mrNo);
    EXPECT_EQ(AppMessageDlgButtons("x", mtWarning, {"Only"}), mrYes);
    MessageBoxRequest opt;
    opt.escapeIndex = 2;
    EXPECT_EQ(AppMessageDlgButtons("x", mtWarning, {"a", "b", "c"}, opt), mrOk);

    bool checked = true;
    EXPECT_EQ(AppMessageDlgCheck("x", mtWarning, mbYesNo, 0, checked), mrNo);
    EXPECT_TRUE(checked);
}

TEST(AppMessageBox, LogsAfterTheBoxClosed)
{
    SinkGuard g;
    OrderPresenter p;
    p.sink = &g.sink;
    p.answer = mrYes;
    setMessagePresenter(&p);
    EXPECT_EQ(AppMessageBox("Disk is full", mtError, mbYesNo, 0, true), mrYes);
    setMessagePresenter(nullptr);
    ASSERT_EQ(g.sink.lines.size(), 3);
    EXPECT_EQ(g.sink.lines[0], "box|Disk is full");
    EXPECT_TRUE(g.sink.lines[1].startsWith("1|Version: "));
    EXPECT_EQ(g.sink.lines[2], "1|Disk is full");

    bool checked = false;
    setMessagePresenter(&p);
    AppMessageDlgCheck("x", mtWarning, mbOKOnly, 0, checked);
    setMessagePresenter(nullptr);
    EXPECT_TRUE(checked) << "final check state is written back";
}

TEST(WriteAppLog, EntryLines)
{
    SinkGuard g;
    WriteAppLog(nullptr, QString(), false);
    EXPECT_EQ(g.sink.lines, QStringList({"1|Version: " + GetExeVersionText(), "1|Unknown error."}));

    g.sink.lines.clear();
    g.sink.stamps = true;
    QObject owner;
    owner.setObjectName("owner");
    WriteAppLog(&owner, QStringLiteral("  \tBoom\r\n"), false);
    EXPECT_EQ(g.sink.lines, QStringList({"1|Boom", "1|Object class name: QObject"}));

    g.sink.lines.clear();
    WriteAppLogClass("TSQLItem", "x", false);
    EXPECT_EQ(g.sink.lines.last(), "1|Object class name: TSQLItem");
}

TEST(WriteAppLog, FailureIsLoggedAndShown)
{
    SinkGuard g;
    g.sink.stamps = true;
    g.sink.fail = true;
    WriteAppLog(nullptr, "text", true);
    ASSERT_GE(g.sink.lines.size(), 2);
    EXPECT_EQ(g.sink.lines[0], "1|disk gone");
    EXPECT_TRUE(g.sink.lines[1].contains("Cannot write to aplication log file . \nError: \"disk gone\""))
        << g.sink.lines[1].toStdString();
}

TEST(GetExeVersionText, Layout)
{
    EXPECT_EQ(ExeVersionText(5, 2, 3, 1204), "5.2 [Release 3 Build 1204]");
    EXPECT_TRUE(GetExeVersionText().contains(" [Release "));
}
