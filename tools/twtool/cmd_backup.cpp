// Project backups: create, inspect and restore with the dialog's own code
// path; the questions are answered from --answers, every box is printed.
#include "tools/twtool/twtool.h"

#include "app/ProgramSettings.h"
#include "common/AppHooks.h"
#include "platform/sevenzip/SevenZip.h"
#include "ui/project-tools/backup/ProjectBackup.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace tw;

namespace {

int usage()
{
    twtool::err()
        << "usage: twtool backup create --project P.tpj --folder OUT --name NAME [--crud|--no-crud]\n"
           "                [--flowcharts|--no-flowcharts] [--calltrees|--no-calltrees] [--password-stdin]\n"
           "                [--mail] [--open P.tpj [--unsaved]] [--answers yes,no,...] [--break-at PERCENT]\n"
           "       twtool backup inspect FILE.tbk\n"
           "       twtool backup restore FILE.tbk (--new-project DIR/NAME | --project P.tpj)\n"
           "                [--password-stdin] [--open P.tpj] [--answers yes,no,...] [--break-at PERCENT]\n"
           "The password comes from the first line of standard input, its retype from the second.\n";
    return 2;
}

// Prints each box; questions take the next scripted answer (No when none is left).
class ScriptedPresenter : public IMessagePresenter {
public:
    QStringList answers;
    int present(MessageBoxRequest& r) override
    {
        const bool question = r.buttons & btnSet(mbYes);
        twtool::out() << (question ? "? " : "") << r.text << "\n";
        twtool::out().flush();
        if (!question)
            return mrOk;
        const QString a = answers.isEmpty() ? QStringLiteral("no") : answers.takeFirst();
        return a.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ? mrYes : mrNo;
    }
};

class ScriptedProgress : public IBackupProgress {
public:
    int breakAt = -1;
    int position = 0;
    bool pressed = false;
    void Open(const QString&, const QString&, int) override { position = 0; }
    void SetCaption(const QString&) override {}
    void SetLabel(const QString&) override {}
    void SetMax(int) override {}
    void SetPosition(int p) override
    {
        position = p;
        if (breakAt >= 0 && p >= breakAt)
            pressed = true;
    }
    bool BreakPressed() override { return pressed; }
    void ClearBreak() override
    {
        pressed = false;
        breakAt = -1;
    }
    void Close() override {}
};

QString readLine(QTextStream& in)
{
    return in.atEnd() ? QString() : in.readLine();
}

int cmdBackup(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return usage();
    const QString sub = args.takeFirst();
    ScriptedPresenter presenter;
    presenter.answers = twtool::takeOption(args, QStringLiteral("--answers")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    ScriptedProgress progress;
    progress.breakAt = twtool::takeOption(args, QStringLiteral("--break-at"), QStringLiteral("-1")).toInt();
    const bool passwordStdin = twtool::takeFlag(args, QStringLiteral("--password-stdin"));
    const QString open = twtool::takeOption(args, QStringLiteral("--open"));
    const bool unsaved = twtool::takeFlag(args, QStringLiteral("--unsaved"));
    QString password, retype;
    if (passwordStdin) {
        QTextStream in(stdin);
        password = readLine(in);
        retype = in.atEnd() ? password : readLine(in);
    }
    TBackupHost host;
    if (!open.isEmpty()) {
        host.OpenProjectFile = [open] { return QFileInfo(open).absoluteFilePath(); };
        host.OpenProjectSaved = [unsaved] { return !unsaved; };
        host.SaveOpenProject = [] {
            twtool::out() << "(project saved)\n";
            return true;
        };
        host.CloseOpenProject = [] { twtool::out() << "(project closed)\n"; };
    }
    host.OpenProject = [](const QString& f) { twtool::out() << "(open " << f << ")\n"; };
    setMessagePresenter(&presenter);
    struct Restore {
        ~Restore() { setMessagePresenter(nullptr); }
    } restore;

    if (sub == QLatin1String("create")) {
        const QString project = twtool::takeOption(args, QStringLiteral("--project"));
        const QString folder = twtool::takeOption(args, QStringLiteral("--folder"));
        const QString name = twtool::takeOption(args, QStringLiteral("--name"));
        const bool mail = twtool::takeFlag(args, QStringLiteral("--mail"));
        TProjectBackupModel m(mail ? bmEmail : bmCreate, host, &progress);
        m.FormCreate();
        m.ProjectChoice = TProjectBackupModel::pcFileSystem;
        m.ExportProjectName = QFileInfo(project).absoluteFilePath();
        m.ChangeBackupFileName();
        if (!folder.isEmpty())
            m.BackupFolderName = folder;
        if (!name.isEmpty())
            m.BackupFileName = name;
        for (auto [flag, value] : {std::pair{"crud", &m.CRUDs}, {"flowcharts", &m.Flowcharts}, {"calltrees", &m.CallTrees}}) {
            if (twtool::takeFlag(args, QStringLiteral("--") + QLatin1String(flag)))
                *value = true;
            if (twtool::takeFlag(args, QStringLiteral("--no-") + QLatin1String(flag)))
                *value = false;
        }
        if (!args.isEmpty() || project.isEmpty())
            return usage();
        m.SendMailAfterCreation = mail;
        m.PasswordOn = passwordStdin;
        m.Password = password;
        m.RetypePassword = retype;
        const bool ok = m.aExportExecute();
        if (ok)
            twtool::err() << m.LastBackupFile() << "\n";
        return ok ? 0 : 1;
    }
    if (sub == QLatin1String("inspect") || sub == QLatin1String("restore")) {
        const QString newProject = twtool::takeOption(args, QStringLiteral("--new-project"));
        const QString project = twtool::takeOption(args, QStringLiteral("--project"));
        if (args.size() != 1)
            return usage();
        const QFileInfo file(args[0]);
        TProjectBackupModel m(bmRestore, host, &progress);
        m.FormCreate();
        m.BackupFolderName = file.absolutePath();
        m.BackupFileName = file.fileName();
        if (!m.aAfterSelectBackupFileNameExecute())
            return 1;
        if (sub == QLatin1String("inspect")) {
            auto yn = [](bool b) { return b ? "yes" : "no"; };
            twtool::out() << "protected=" << yn(m.PasswordEnabled) << " project=" << m.FRestoreProjectNameWithExt
                          << " crud=" << yn(m.CRUDs) << " flowcharts=" << yn(m.Flowcharts)
                          << " calltrees=" << yn(m.CallTrees) << "\n";
            return 0;
        }
        if (!newProject.isEmpty()) {
            const QFileInfo np(newProject);
            m.ProjectChoice = TProjectBackupModel::pcNewProject;
            m.NewProjectFolder = np.absolutePath();
            m.NewProjectName = np.fileName();
        } else if (!project.isEmpty()) {
            m.ProjectChoice = TProjectBackupModel::pcFileSystem;
            m.ExportProjectName = QFileInfo(project).absoluteFilePath();
        } else {
            return usage();
        }
        m.Password = password;
        const bool ok = m.aImportExecute();
        return ok ? 0 : 1;
    }
    return usage();
}

} // namespace

TW_COMMAND("backup", "create, inspect or restore a project backup (.tbk)", cmdBackup);
