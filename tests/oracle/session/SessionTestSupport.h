#pragma once
// Capturing log sink, scripted message presenter and host for the session tests.
#include "common/AppHooks.h"
#include "oracle/SessionHost.h"

#include <QStringList>
#include <functional>

namespace sessiontest {

struct LogCapture : tw::IAppLogSink {
    QStringList lines;
    LogCapture() { tw::setAppLogSink(this); }
    ~LogCapture() override { tw::setAppLogSink(nullptr); }
    void log(const QString& text, int) override { lines << text; }
    bool addsAppVersion() const override { return true; }
    bool contains(const QString& part) const
    {
        for (const QString& l : lines)
            if (l.contains(part))
                return true;
        return false;
    }
};

// Answers every box with the next scripted result (then No); records the texts.
struct ScriptedPresenter : tw::IMessagePresenter {
    QStringList texts;
    QList<int> answers;
    std::function<void()> whileShown;
    ScriptedPresenter() { tw::setMessagePresenter(this); }
    ~ScriptedPresenter() override { tw::setMessagePresenter(nullptr); }
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        if (whileShown) {
            auto f = std::move(whileShown);
            f();
        }
        return answers.isEmpty() ? tw::mrNo : answers.takeFirst();
    }
};

struct TestHost : tw::SessionHost {
    QString newPassword; // empty: the change-password dialog is cancelled
    QStringList passwordMessages;
    int logonDialogs = 0;
    QString programPath = QStringLiteral("/opt/tarnwell/bin/tarnwell");
    bool ShowChangePasswordDialog(const QString& message, int kind, QString& out) override
    {
        passwordMessages << QStringLiteral("%1:%2").arg(kind).arg(message);
        if (newPassword.isEmpty())
            return false;
        out = newPassword;
        return true;
    }
    void ShowLogonDialog(tw::TDM&) override { ++logonDialogs; }
    QString ProgramPath() const override { return programPath; }
};

// Resets the process-wide preferences and run state around a test.
struct StateGuard {
    StateGuard()
    {
        tw::sessionPreferences() = {};
        tw::unattendedRunState() = {};
    }
    ~StateGuard()
    {
        tw::sessionPreferences() = {};
        tw::unattendedRunState() = {};
    }
};

} // namespace sessiontest
