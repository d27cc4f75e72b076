#include "app/ProgramEntry.h"

#include "app/DBTypes.h"
#include "app/DebugLog.h"
#include "app/TarnwellProject.h"
#include "common/SharedProcsLifecycle.h"

#include <cstdio>
#include <exception>

namespace tw {

namespace {

void printError(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "tarnwell: %s\n", t.toLocal8Bit().constData());
}

} // namespace

const QStringList& ProgramEntryStepCodes()
{
    static const QStringList codes = {"shi", "mf", "ft", "id", "pvl", "tpl", "er", "ied", "iwc", "pacr", "arn"};
    return codes;
}

int RunProgramEntry(const TProgramEntryHooks& hooks)
{
    using tarnwell::Project;
    // The connection-types file goes with the shared procedures' end.
    SetSharedProceduresHooks(nullptr, [] { CloseDBTypesFile(); });
    SharedProceduresStart();
    struct EndShared {
        ~EndShared() { SharedProceduresEnd(); }
    } endShared;
    try {
        if (!Project::TryStart()) {
            if (Project::StartRefusal() == tarnwell::TStartRefusal::InstallingUpdates)
                return 0;
            if (!Project::StartRefusalText().isEmpty())
                printError(Project::StartRefusalText());
            return 1;
        }
    } catch (const std::exception& e) {
        printError(QString::fromUtf8(e.what()));
        return 1;
    }
    int rc = 0;
    int jobStatus = 0;
    try {
        Project::LogStartupStep(Project::SessionLine());
        for (const QString& code : ProgramEntryStepCodes()) {
            Project::LogStartupStep(code);
            if (code == QLatin1String("mf") && hooks.commandLine && hooks.commandLine(jobStatus)) {
                rc = jobStatus;
                jobStatus = 0;
                break;
            }
            if (code == QLatin1String("arn")) {
                if (hooks.runMessageLoop)
                    rc = hooks.runMessageLoop();
                if (rc == 0)
                    rc = jobStatus;
            } else if (hooks.createStep) {
                hooks.createStep(code);
            }
        }
    } catch (const std::exception& e) {
        if (ComPtr<IDebugLog> log = Project::GetDebugLog())
            log->Log(llError, QString::fromUtf8(e.what()));
        printError(QString::fromUtf8(e.what()));
        rc = 1;
    }
    Project::LogStartupStep(QStringLiteral("sh"));
    Project::PrepareForShutdown();
    return rc;
}

} // namespace tw
