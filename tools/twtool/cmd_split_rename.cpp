// Splitting a script into one file per stored object, or renaming it after
// its object, on the same records as the dialog.
#include "tools/twtool/twtool.h"

#include "ui/splitrename/core/SplitRenameCore.h"

#include <QDir>
#include <QFileInfo>

namespace {

int cmdSplitRename(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool dryRun = twtool::takeFlag(args, QStringLiteral("--dry-run"));
    const bool rename = twtool::takeFlag(args, QStringLiteral("--rename"));
    const QString out = twtool::takeOption(args, QStringLiteral("--out"));
    if (args.size() != 1 || (!dryRun && out.isEmpty())) {
        twtool::err() << "usage: twtool split-rename [--dry-run] [--rename] FILE [--out DIR]\n"
                         "  prints the records (tabs as \\t); without --dry-run writes the files into DIR\n";
        return 2;
    }
    tw::TScriptSplitRenameCore s;
    s.SourceFileName = QFileInfo(args[0]).absoluteFilePath();
    s.SourceDisplayFileName = s.SourceFileName;
    s.HasLinkedFile = true;
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        s.WorkFolder = QFileInfo(out).absoluteFilePath();
    }
    if (!s.Init()) {
        twtool::err() << "twtool split-rename: nothing to do for " << args[0] << "\n";
        return 1;
    }
    if (rename && !s.RenameMode()) {
        twtool::err() << "twtool split-rename: the script holds " << s.Records().size() << " objects; it is split, not renamed\n";
        return 1;
    }
    twtool::out() << s.Records().RecordsAsString().replace(QLatin1Char('\t'), QLatin1String("\\t")) << "\n";
    if (dryRun)
        return 0;
    if (!s.Perform())
        return 1;
    for (const auto& r : s.Records())
        twtool::out() << QDir(s.WorkFolder).filePath(r.FileName) << "\n";
    return 0;
}

} // namespace

TW_COMMAND("split-rename", "[--dry-run] [--rename] FILE [--out DIR]   one file per stored object of a script", cmdSplitRename);
