#include "report/ReportRunHost.h"

#include "report/ReportBrowser.h"

#include <QCoreApplication>

#include <csignal>

namespace tw {

namespace {

volatile std::sig_atomic_t g_break = 0;

extern "C" void onInterrupt(int) { g_break = 1; }

} // namespace

int IReportRunHost::OpenInBrowser(const QString& fileName) { return OpenFileInBrowser(fileName, 1); }

TConsoleReportRunHost::TConsoleReportRunHost(QTextStream& log, QTextStream* progress) : FLog(log), FProgress(progress)
{
    g_break = 0;
    struct sigaction sa {};
    struct sigaction old {};
    sa.sa_handler = &onInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, &old);
    FPreviousHandler = new struct sigaction(old);
}

TConsoleReportRunHost::~TConsoleReportRunHost()
{
    auto* old = static_cast<struct sigaction*>(FPreviousHandler);
    sigaction(SIGINT, old, nullptr);
    delete old;
    g_break = 0;
}

void TConsoleReportRunHost::RequestBreak() { g_break = 1; }

void TConsoleReportRunHost::SetProgressMax(int max)
{
    FMax = max;
    FPosition = 0;
    FLastPercent = -1;
}

void TConsoleReportRunHost::StepProgress()
{
    ++FPosition;
    if (!FProgress || FMax <= 0)
        return;
    const int percent = int(qint64(FPosition) * 100 / FMax);
    if (percent != FLastPercent) {
        FLastPercent = percent;
        *FProgress << percent << "%\n";
        FProgress->flush();
    }
}

bool TConsoleReportRunHost::IsAborted() { return g_break != 0; }

void TConsoleReportRunHost::LogLine(const QString& text, TLineType)
{
    FLog << text << "\n";
    FLog.flush();
}

void TConsoleReportRunHost::ProcessEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TConsoleReportRunHost::ReportFailed(const QString& error)
{
    FFailed = true;
    FFailure = error;
}

} // namespace tw
