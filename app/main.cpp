#include "app/ProgramEntry.h"
#include "app/StorageManager.h"
#include "common/AppMessages.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "diagrams/flowchart/FlowchartStack.h"
#include "plsql/format/FormatState.h"
#include "plsql/tree/StackGuard.h"
#include "project/database/ProjectDBServices.h"
#include "review/rules/RuleTypes.h"

#include <QCoreApplication>

namespace {

// The project database logs, warns and asks through the program's own log and boxes.
void InstallProjectDBServices()
{
    tw::TProjectDBServices s;
    s.LogInfo = [](const QString& text) { tw::WriteAppLog(nullptr, text, false); };
    s.Warning = [](const QString& text) { tw::AppMessageDlg(text, tw::mtWarning, tw::mbOKOnly); };
    s.AskRetry = [](const QString& text) {
        return tw::AppMessageDlg(text, tw::mtWarning, tw::mbCancelRetry) == tw::mrRetry;
    };
    tw::SetProjectDBServices(s);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tw::KeepProgramExports();
    // Parse trees build real flowcharts, and renders restyle them.
    tw::RegisterFlowchartBuilder();
    tw::InstallFlowchartRestyleHook();
    tw::InstallCallTreeServices();
    InstallProjectDBServices();
    // A profile's severity names are what the review shows.
    tw::SetSeverityNameSink([](int severity, const QString& name) { tw::TIssueSeverity::SetUserDefinedName(severity, name); });
    // Until a profile is read the diagrams and the formatter work with the profile defaults.
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    // Without windows and without a job there is nothing to create.
    // Analyses parse and walk code on this path; deep code needs a deep stack.
    int rc = 1;
    tw::RunWithLargeStack([&rc] { rc = tw::RunProgramEntry(); });
    return rc;
}
