// Start-up services: the data file, zip archives, text-file encodings and
// the user data folder set-up.
#include "tools/twtool/twtool.h"

#include "app/AppFolders.h"
#include "app/DataFile.h"
#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "common/Encodings.h"
#include "common/TextFileInfo.h"

namespace {

int cmdDataFile(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty() || args.size() > 3) {
        twtool::err() << "usage: twtool datafile FILE [SECTION [IDENT]]\n";
        return 2;
    }
    try {
        tw::TDataFile file(args[0] == QLatin1String("-") ? tw::ProgramDataFileName() : args[0], false);
        if (args.size() == 3) {
            bool found = false;
            const QByteArray data = file.ReadBytes(args[1], args[2], &found);
            if (!found) {
                twtool::err() << "no record " << args[1] << "/" << args[2] << "\n";
                return 1;
            }
            twtool::out() << QString::fromUtf8(data);
            return 0;
        }
        rtl::StringList sections;
        file.GetSectionNames(sections);
        for (int i = 0; i < sections.count(); ++i) {
            if (args.size() == 2 && sections[i].compare(args[1], Qt::CaseInsensitive) != 0)
                continue;
            rtl::StringList names;
            file.GetValueNames(sections[i], names);
            for (int k = 0; k < names.count(); ++k)
                twtool::out() << sections[i] << "/" << names[k] << " "
                              << file.ReadBytes(sections[i], names[k]).size() << "\n";
        }
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    return 0;
}

int cmdZipList(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool zip-list ARCHIVE\n";
        return 2;
    }
    try {
        tw::TZipArchiveReader reader;
        reader.OpenFile(args[0]);
        QList<tw::TSevenZipFileInfo> items;
        tw::ListArchiveItems(reader, items, false);
        for (const tw::TSevenZipFileInfo& i : items)
            twtool::out() << i.Index << " " << (i.IsFolder ? "D " : "F ") << i.Path << "\n";
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    return 0;
}

int cmdTextFile(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString ansi = twtool::takeOption(args, QStringLiteral("--ansi"));
    const QString ident = twtool::takeOption(args, QStringLiteral("--ident"), QStringLiteral("10"));
    const bool retry = twtool::takeFlag(args, QStringLiteral("--retry-ansi"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool textfile [--ansi CODEPAGE] [--ident N] [--retry-ansi] FILE\n";
        return 2;
    }
    if (!ansi.isEmpty() && !tw::SetAnsiCodePage(ansi)) {
        twtool::err() << "unknown code page " << ansi << "\n";
        return 2;
    }
    try {
        tw::ITextFileInfoPtr info = tw::TTextFileInfo::CreateInstanceForOpen(args[0]);
        info->SetEncodingIdent(ident.toInt());
        rtl::StringList lines;
        tw::TLoadTextFileParams p;
        tw::InitLoadTextFileParams(p);
        p.Strings = &lines;
        p.TryAnsiOnEncodingError = retry;
        info->TryLoadFile(p);
        twtool::out() << "encoding " << info->GetEncodingIdent() << " (" << p.ResultParams.Encoding->EncodingName()
                      << ") bom " << int(info->GetWriteBOM()) << " unix " << int(info->GetUnixFormat())
                      << " error " << int(p.ResultParams.EncodingError) << " lines " << lines.count() << "\n";
        for (int i = 0; i < lines.count(); ++i)
            twtool::out() << lines[i] << "\n";
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 1;
    }
    return 0;
}

int cmdUserFolders(const QStringList& args)
{
    if (!args.isEmpty()) {
        twtool::err() << "usage: twtool user-folders\n";
        return 2;
    }
    tw::InitAppFolders();
    twtool::out() << "ProjectLocationFolder " << tw::ProjectLocationFolder << "\n"
                  << "WorkspacesFolder " << tw::WorkspacesFolder << "\n"
                  << "CurrWorkSpace " << tw::CurrWorkSpace << "\n"
                  << "CommandLineScriptsFolder " << tw::CommandLineScriptsFolder << "\n"
                  << "ScrPreferencesFile " << tw::ScrPreferencesFile << "\n"
                  << "CodeAnalyzerOptionsFile " << tw::CodeAnalyzerOptionsFile << "\n"
                  << "AllFoldersWritable " << int(tw::AllFoldersWritable) << "\n";
    if (!tw::AllFoldersWritable)
        twtool::out() << QString(tw::FolderWriteDeniedText).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    return tw::AllFoldersWritable ? 0 : 1;
}

} // namespace

TW_COMMAND("datafile", "FILE|- [SECTION [IDENT]]   records of a data file, or one record's bytes", cmdDataFile);
TW_COMMAND("zip-list", "ARCHIVE   the items of a zip archive", cmdZipList);
TW_COMMAND("textfile", "[--ansi CP] [--ident N] [--retry-ansi] FILE   a user's text file as the program reads it",
           cmdTextFile);
TW_COMMAND("user-folders", "   sets up the user data folder (XDG folders) and prints its paths", cmdUserFolders);
