// Old project files: build fixtures, count and load them, convert one into a
// new project with the same code path as the converter window.
#include "tools/twtool/twtool.h"

#include "project/database/ProjectDBServices.h"
#include "project/oldproj/OldProjectConvert.h"
#include "project/oldproj/OldProjectFixture.h"
#include "project/oldproj/OldProjectFormat.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace tw;

namespace {

int usage()
{
    twtool::err() << "usage: twtool oldproj make-fixture SPEC.json DIR\n"
                     "       twtool oldproj count DIR FILE\n"
                     "       twtool oldproj load DIR FILE\n"
                     "       twtool oldproj convert DIR FILE --old-db DB --new DIR [--yes] [--name NAME]\n";
    return 2;
}

const char* itemTypeName(int t)
{
    return t == 0 ? "folder" : t == 1 ? "script" : "other";
}

int cmdOldProj(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return usage();
    const QString sub = args.takeFirst();
    TProjectDBServices quiet;
    quiet.LogInfo = [](const QString&) {};
    SetProjectDBServices(quiet);
    try {
        if (sub == QLatin1String("make-fixture")) {
            if (args.size() != 2)
                return usage();
            QJsonParseError pe;
            const QJsonDocument doc = QJsonDocument::fromJson(twtool::readInputBytes(args[0]), &pe);
            if (!doc.isObject()) {
                twtool::err() << "oldproj: bad spec: " << pe.errorString() << "\n";
                return 1;
            }
            WriteOldProjectFixture(doc.object(), args[1]);
            return 0;
        }
        if (sub == QLatin1String("count")) {
            if (args.size() != 2)
                return usage();
            twtool::out() << CountOldProjectItems(args[0], args[1]) << "\n";
            return 0;
        }
        if (sub == QLatin1String("load")) {
            if (args.size() != 2)
                return usage();
            TMySQLTreeOld project(args[0], args[1]);
            if (!LoadOldProject(project)) {
                twtool::out() << "no readable old project\n";
                return 1;
            }
            twtool::out() << "version " << project.FSpare1 << " project " << project.FSpare2 << " items "
                          << project.Items.size() << "\n";
            for (const TOldTreeItem& it : project.Items) {
                twtool::out() << QString(it.Level * 2, QLatin1Char(' ')) << it.Caption;
                if (it.HasData)
                    twtool::out() << "\tcode " << it.Data.CodeID << "\t" << itemTypeName(it.Data.ItemType)
                                  << "\tfolders " << it.Data.FolderCount << "\tfiles " << it.Data.FileCount
                                  << "\tcreated " << it.Data.Created;
                twtool::out() << "\n";
            }
            return 0;
        }
        if (sub == QLatin1String("convert")) {
            const QString oldDb = twtool::takeOption(args, QStringLiteral("--old-db"));
            const QString newDir = twtool::takeOption(args, QStringLiteral("--new"));
            const bool yes = twtool::takeFlag(args, QStringLiteral("--yes"));
            const QString name = twtool::takeOption(args, QStringLiteral("--name"));
            if (args.size() != 2 || oldDb.isEmpty() || newDir.isEmpty())
                return usage();
            TOldConvertJob job;
            job.OldPath = args[0];
            job.FileName = args[1];
            job.OldDBPath = oldDb;
            job.NewPath = newDir;
            job.ItemCount = int(CountOldProjectItems(args[0], args[1]));
            TOldConvertHooks hooks;
            hooks.AskYesNo = [yes](const QString& t) {
                twtool::out() << "question: " << t << (yes ? " -> Yes\n" : " -> No\n");
                return yes;
            };
            hooks.InputQuery = [name](const QString&, const QString&, QString& v) {
                if (!name.isEmpty())
                    v = name;
                return true;
            };
            auto show = [](const char* kind) {
                return [kind](const QString& t) { twtool::out() << kind << ": " << t << "\n"; };
            };
            hooks.Error = show("error");
            hooks.Warning = show("warning");
            hooks.PlainBox = show("message");
            TOldProjectConversion conv(job, hooks);
            QStringList files;
            const TOldConvertOutcome o = conv.Run(files);
            twtool::out() << (o == TOldConvertOutcome::Converted ? "converted"
                              : o == TOldConvertOutcome::Skipped ? "skipped"
                                                                 : "broken")
                          << "\n";
            for (const QString& f : files)
                twtool::out() << "new project " << f << "\n";
            return 0;
        }
    } catch (const std::exception& e) {
        twtool::err() << "oldproj: " << e.what() << "\n";
        return 1;
    }
    return usage();
}

} // namespace

TW_COMMAND("oldproj", "make-fixture|count|load|convert ...   old project files of versions 4.3 and older", cmdOldProj);
