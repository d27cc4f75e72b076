// Job files from the command line: make one from a plain INI text, show its
// fields, apply its selection to a project.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "app/Preferences.h"
#include "app/QkIniFile.h"
#include "jobs/JobFiles.h"
#include "jobs/JobRecord.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"

#include <QFileInfo>

int jobExportCommand(QStringList args);
int jobDbProjectCommand(QStringList args);

namespace {

using twtool::prefs;

QString shown(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    r.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    r.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return r;
}

QString b(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

void printJob(const tw::TCommandScript& j)
{
    QTextStream& o = twtool::out();
    auto line = [&o](const char* name, const QString& value) { o << name << "=" << shown(value) << "\n"; };
    line("csID", rtl::FloatToStr(j.csID));
    line("csIDText", tw::JobIdText(j.csID));
    line("csName", j.csName);
    line("csType", QString::number(int(j.csType)));
    line("csProjectType", QString::number(int(j.csProjectType)));
    line("csTemporaryProjectName", j.csTemporaryProjectName);
    line("csProjectFile", j.csProjectFile);
    line("csAnalyzeOptionsFile", j.csAnalyzeOptionsFile);
    line("csPreferencesFile", j.csPreferencesFile);
    line("csRefreshPrefStorageFile", j.csRefreshPrefStorageFile);
    line("csNeedAnalyze", b(j.csNeedAnalyze));
    line("csNeedRefresh", b(j.csNeedRefresh));
    line("csNeedWriteBack", b(j.csNeedWriteBack));
    line("csNeedReport", b(j.csNeedReport));
    line("csNeedExport", b(j.csNeedExport));
    line("csPowerOff", b(j.csPowerOff));
    line("csAutoSave", b(j.csAutoSave));
    line("csAutoClose", b(j.csAutoClose));
    line("csChangeLastOpenedProject", b(j.csChangeLastOpenedProject));
    line("csHideApplication", b(j.csHideApplication));
    line("csSelectItems", j.csSelectItems);
    line("csSelectItemsCount", QString::number(j.csSelectItemsCount));
    line("csSelectFolderCount", QString::number(j.csSelectFolderCount));
    line("csAllItemsSelected", b(j.csAllItemsSelected));
    line("csComment", j.csComment);
    line("csAuthor", j.csAuthor);
    line("csDate", rtl::FloatToStr(j.csDate));
    line("csDateCreate", rtl::FloatToStr(j.csDateCreate));
    const tw::TOraConnection& c = j.csOraConnection;
    line("ocUserName", c.ocUserName);
    line("ocDatabase", c.ocDatabase);
    line("ocShortDatabase", c.ocShortDatabase);
    line("ocConnectAs", c.ocConnectAs);
    line("ocDBType", c.ocDBType);
    // Never the password itself.
    line("ocPassword", c.ocPassword.isEmpty() ? QString() : QStringLiteral("(set)"));
    line("ocSavePassword", c.ocSavePassword);
    line("ocOracleHome", c.ocOracleHome);
    line("ocOCIDLL", c.ocOCIDLL);
    line("ocTNSDBName", c.ocTNSDBName);
    line("ocConnectionType", c.ocConnectionType);
    line("ocHostName", c.ocHostName);
    line("ocPort", c.ocPort);
    line("ocSID", c.ocSID);
    line("ocServiceName", c.ocServiceName);
    line("ocLDAPServer", c.ocLDAPServer);
    line("ocContext", c.ocContext);
    line("ocDBService", c.ocDBService);
    const tw::TExportOptions& e = j.csExportOptions;
    line("eoScriptLevel", b(e.eoScriptLevel));
    line("eoProjectLevel", b(e.eoProjectLevel));
    line("eoOutputFolder", e.eoOutputFolder);
    line("eoOutputFolderInd", QString::number(e.eoOutputFolderInd));
    line("eoExportFormat", tw::ExportFormatName(e.eoExportFormat));
    line("eoExelSheets", b(e.eoExelSheets));
    line("eoExportContent", e.eoExportContent);
}

int jobWrite(const QStringList& args)
{
    if (args.size() != 2) {
        twtool::err() << "usage: twtool job write IN.ini OUT.scr\n";
        return 2;
    }
    if (!QFileInfo(args[0]).isFile()) {
        twtool::err() << "cannot read " << args[0] << "\n";
        return 1;
    }
    tw::TCommandScript job;
    tw::InitJobRecord(job, prefs());
    const bool existed = QFileInfo::exists(args[1]);
    {
        tw::TQkIniFile in(args[0]);
        in.SetNotNeedUpdate(true);
        tw::ReadJobRecord(in, job);
        job.csScriptFile = args[1];
        tw::TQkIniFile outFile(args[1], true);
        if (outFile.NotNeedUpdate()) {
            twtool::err() << args[1] << " is a job file in the older plain form; it is left as it is\n";
            return 1;
        }
        tw::WriteJobRecord(outFile, job);
        if (!existed) {
            // Keys of the input the writer does not know come along, after its own.
            rtl::StringList sections;
            in.ReadSections(&sections);
            for (int i = 0; i < sections.count(); ++i) {
                rtl::StringList names;
                in.ReadSection(sections[i], &names);
                for (int k = 0; k < names.count(); ++k)
                    if (!outFile.ValueExists(sections[i], names[k]))
                        outFile.WriteString(sections[i], names[k], in.ReadString(sections[i], names[k], QString()));
            }
        }
        outFile.Close();
    }
    tw::FreeJobRecord(job);
    return 0;
}

int jobRead(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool job read FILE.scr\n";
        return 2;
    }
    tw::TCommandScript job;
    job.csScriptFile = args[0];
    if (!QFileInfo(args[0]).isFile()) {
        twtool::err() << "no job file " << args[0] << "\n";
        return 1;
    }
    tw::ReadJobFile(job, prefs());
    printJob(job);
    tw::FreeJobRecord(job);
    return 0;
}

int jobSelect(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool showRefresh = twtool::takeFlag(args, QStringLiteral("--refresh"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool job select [--refresh] PROJECT.tpj FILE.scr\n";
        return 2;
    }
    tw::TCommandScript job;
    job.csScriptFile = args[1];
    if (!QFileInfo(args[1]).isFile()) {
        twtool::err() << "no job file " << args[1] << "\n";
        return 1;
    }
    tw::ReadJobFile(job, prefs());
    tw::CommandLineJobState().Active = true;
    tw::TMySQLTree tree(QFileInfo(args[0]).absolutePath(), &prefs());
    if (!tree.Open(QFileInfo(args[0]).absoluteFilePath())) {
        twtool::err() << "cannot open " << args[0] << "\n";
        return 1;
    }
    tw::TProjectTreeView* view = tree.TreeView();
    // The job's tree: every item expanded and with its check box.
    for (tw::TProjectTreeItem* n : view->AllItems())
        n->Expand(true);
    for (tw::TProjectTreeItem* n : view->AllItems())
        n->ShowCheckBox = true;
    int scripts = 0, folders = 0;
    try {
        tw::ApplyJobSelection(job.csRefreshPrefStorageFile, job.csSelectItems, job.csAllItemsSelected, view, true,
                              scripts, folders);
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        int marked = 0;
        for (tw::TProjectTreeItem* n : view->AllItems())
            marked += (n->Checked || n->Grayed || n->Selected) ? 1 : 0;
        twtool::err() << "items changed: " << marked << "\n";
        tree.CloseProject();
        return 1;
    }
    for (tw::TProjectTreeItem* n : view->AllItems()) {
        const tw::TSQLItem* it = n->Data();
        if (!it)
            continue;
        if (n->Checked || n->Grayed)
            twtool::out() << QString(2 * n->Level(), QLatin1Char(' ')) << n->Text << "\t" << it->CodeID() << "\t"
                          << (n->Checked ? "checked" : "grayed") << (n->Selected ? "\tselected" : "") << "\n";
    }
    twtool::out() << "scripts=" << scripts << "\nfolders=" << folders << "\n";
    if (showRefresh)
        for (tw::TProjectTreeItem* n : view->AllItems())
            if (tw::TSQLItem* it = n->Data())
                twtool::out() << "refresh\t" << it->CodeID() << "\t" << it->RefreshPref().AsString() << "\n";
    tree.CloseProject();
    tw::FreeJobRecord(job);
    return 0;
}

int cmdJob(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString sub = args.isEmpty() ? QString() : args.takeFirst();
    try {
        if (sub == QLatin1String("write"))
            return jobWrite(args);
        if (sub == QLatin1String("read"))
            return jobRead(args);
        if (sub == QLatin1String("select"))
            return jobSelect(args);
        if (sub == QLatin1String("export"))
            return jobExportCommand(args);
        if (sub == QLatin1String("dbproject"))
            return jobDbProjectCommand(args);
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    twtool::err() << "usage: twtool job write IN.ini OUT.scr | job read FILE.scr | job select [--refresh] "
                     "PROJECT.tpj FILE.scr | job export PROJECT.tpj FILE.scr | job dbproject FILE.scr --fixture F\n";
    return 2;
}

} // namespace

TW_COMMAND("job",
           "write IN.ini OUT.scr | read FILE.scr | select [--refresh] PROJECT.tpj FILE.scr | export PROJECT.tpj FILE.scr   job files: make one "
           "from a plain INI, print its fields, apply its selection to a project",
           cmdJob);
