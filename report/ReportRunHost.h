#pragma once
// What a report run talks to in place of the assistant window: progress,
// the break flag, log lines and event processing. The console host serves
// twtool and unattended jobs (SIGINT is Break); the null host shows nothing.
#include <QString>
#include <QTextStream>

#include <atomic>
#include <cstdint>

namespace tw {

// Kinds of log lines.
enum TLineType : int { ltError, ltWarning, ltNormal, ltInformation, ltSpecific, ltComment, ltDebugger };

class IReportRunHost {
public:
    virtual ~IReportRunHost() = default;
    virtual void SetProgressMax(int max) = 0;
    virtual void StepProgress() = 0;
    virtual bool IsAborted() = 0;
    virtual void LogLine(const QString& text, TLineType type) = 0;
    // Lets pending events run; the run calls it at most every 100 ms.
    virtual void ProcessEvents() = 0;
    // The run failed with this error (after its closing log line); it is not
    // a report for the history.
    virtual void ReportFailed(const QString& error) = 0;
    // Opens the finished entry page; the shell's result code (2: not found).
    virtual int OpenInBrowser(const QString& fileName);
};

// Shows nothing and cannot be broken off.
class TNullReportRunHost : public IReportRunHost {
public:
    void SetProgressMax(int) override {}
    void StepProgress() override {}
    bool IsAborted() override { return false; }
    void LogLine(const QString&, TLineType) override {}
    void ProcessEvents() override {}
    void ReportFailed(const QString& error) override { LastError = error; }
    int OpenInBrowser(const QString&) override { return 33; }
    QString LastError;
};

// Log lines to a stream, progress as a percentage on another (optional);
// while it lives SIGINT sets the break flag instead of ending the process.
class TConsoleReportRunHost : public IReportRunHost {
public:
    explicit TConsoleReportRunHost(QTextStream& log, QTextStream* progress = nullptr);
    ~TConsoleReportRunHost() override;
    TConsoleReportRunHost(const TConsoleReportRunHost&) = delete;
    TConsoleReportRunHost& operator=(const TConsoleReportRunHost&) = delete;

    void SetProgressMax(int max) override;
    void StepProgress() override;
    bool IsAborted() override;
    void LogLine(const QString& text, TLineType type) override;
    void ProcessEvents() override;
    void ReportFailed(const QString& error) override;

    bool Failed() const { return FFailed; }
    const QString& FailureText() const { return FFailure; }
    // Sets the break flag as SIGINT does.
    static void RequestBreak();

private:
    QTextStream& FLog;
    QTextStream* FProgress;
    int FMax = 0;
    int FPosition = 0;
    int FLastPercent = -1;
    bool FFailed = false;
    QString FFailure;
    void* FPreviousHandler = nullptr;
};

} // namespace tw
