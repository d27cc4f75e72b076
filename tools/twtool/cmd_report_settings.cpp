// report-settings: what the report assistant would hold after loading the
// report preferences file or a template in one of its contexts, and the
// report options it would hand to the run.
#include "tools/twtool/twtool.h"

#include "report/ReportOptions.h"
#include "report/ReportSettings.h"
#include "report/TemplateContent.h"
#include "tools/twtool/shared_helpers.h"

#include <QFileInfo>

namespace {

int cmdReportSettings(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool asTemplate = twtool::takeFlag(args, QStringLiteral("--template"));
    const QString context = twtool::takeOption(args, QStringLiteral("--context"), QString());
    const bool dump = twtool::takeFlag(args, QStringLiteral("--dump"));
    const int details = twtool::takeOption(args, QStringLiteral("--review-groups"), QStringLiteral("0")).toInt();
    if (args.size() != 1 || !dump ||
        !(context.isEmpty() || context == QLatin1String("job-run") || context == QLatin1String("settings") ||
          context == QLatin1String("job-edit"))) {
        twtool::err() << "usage: twtool report-settings FILE [--template] [--context job-run|settings|job-edit] "
                         "[--review-groups N] --dump\n";
        return 2;
    }
    if (!QFileInfo::exists(args[0])) {
        twtool::err() << "twtool report-settings: no file " << args[0] << "\n";
        return 1;
    }
    tw::TReportSettingsContext c;
    c.JobRun = context == QLatin1String("job-run");
    c.SettingsMode = context == QLatin1String("settings");
    c.JobEdit = context == QLatin1String("job-edit");
    tw::TReportSettings s;
    for (int i = 0; i < details; ++i) {
        s.CRNames << QStringLiteral("Group %1").arg(i + 1);
        s.CRChecks << true;
    }
    tw::ResetReportOptionsDefaults();
    try {
        tw::LoadReportSettings(s, c, asTemplate, QFileInfo(args[0]).absoluteFilePath());
    } catch (const std::exception& e) {
        twtool::err() << "twtool report-settings: " << e.what() << "\n";
        return 1;
    }
    tw::TObjectOptionsRec rec = tw::ReportOptions();
    tw::GetReportOptions(s, c, rec);
    for (const QString& name : tw::ReportOptionFieldNames())
        twtool::out() << name << "=" << tw::ReportOptionFieldText(rec, name) << "\n";
    twtool::out() << "ExpandItem=" << (s.ExpandCollapsed ? "ct" : "etm") << "\n";
    for (int i = 0; i < tw::kRowLimitCount; ++i)
        twtool::out() << tw::RowLimitValueNames()[i] << "=" << tw::RowLimitEntries()[s.RowLimitIndex[size_t(i)]] << "\n";
    twtool::out() << "TemplateCurrentFileName=" << s.TemplateCurrentFileName << "\n";
    return 0;
}

} // namespace

TW_COMMAND("report-settings",
           "FILE [--template] [--context job-run|settings|job-edit] [--review-groups N] --dump   the report assistant's "
           "settings read from a report preferences file or template",
           cmdReportSettings);

namespace {

// The template content page as the assistant's view writes it, from the
// template's values; time stamps and use count as the template list keeps them.
int cmdReportTemplatePage(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString created = twtool::takeOption(args, QStringLiteral("--created"), QStringLiteral("0"));
    const QString modified = twtool::takeOption(args, QStringLiteral("--modified"), QStringLiteral("0"));
    const QString used = twtool::takeOption(args, QStringLiteral("--used"), QStringLiteral("0"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool report-template-page FILE.stf OUTDIR [--created DAYS] [--modified DAYS] "
                         "[--used N]\n";
        return 2;
    }
    twtool::useProgramDataFile();
    tw::ResetReportOptionsDefaults();
    tw::TReportSettingsContext c;
    try {
        tw::ReadTemplateOptions(QFileInfo(args[0]).absoluteFilePath(), c, tw::ReportOptions());
        tw::PrepareReportTemplateContent(QFileInfo(args[0]).absoluteFilePath(), created, modified, used,
                                         QFileInfo(args[1]).absoluteFilePath());
    } catch (const std::exception& e) {
        twtool::err() << "twtool report-template-page: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

TW_COMMAND("report-template-page",
           "FILE.stf OUTDIR [--created DAYS] [--modified DAYS] [--used N]   the content page of a report template",
           cmdReportTemplatePage);
