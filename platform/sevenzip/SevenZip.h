#pragma once
// The 7-Zip program as the archive layer of backups: found on PATH (7zz, then
// 7z; a setting or TARNWELL_7Z may name another), started with an argument
// vector in a session of its own so that it asks for a password on its
// standard input and never on a terminal. A password never stands in an
// argument.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw::platform {

struct SevenZipMember {
    QString Path;       // as stored; "/" and "\" both separate
    bool IsFolder = false;
    bool IsLink = false; // a symbolic link stored by a Unix archiver
    bool Encrypted = false;
    QString Method;      // "AES-256 Deflate" and the like
    qint64 Size = 0;
};

struct SevenZipResult {
    bool Started = false;
    bool Ok = false;            // exit code 0
    bool Broken = false;        // the progress callback asked to stop
    bool WrongPassword = false; // the library's operation result 9
    int ExitCode = -1;
    QString Output;             // standard output and error together
    QString Error;              // a one-line reason when not Ok
};

// Percent done (0..100); returning false breaks the run (SIGINT to the child).
using SevenZipProgress = std::function<bool(int percent)>;

class TSevenZip {
public:
    // An explicit program (a setting); empty returns to the search.
    static void SetProgram(const QString& program);
    // The program to run: the setting, TARNWELL_7Z, then 7zz and 7z on PATH;
    // empty when none is there.
    static QString Program();

    // Adds the files (paths relative to baseFolder) to a new ZIP archive,
    // AES-256 encrypted when a password is given.
    static SevenZipResult Create(const QString& archive, const QString& baseFolder, const QStringList& members,
                                 const QString& password, const SevenZipProgress& progress = {});
    static SevenZipResult List(const QString& archive, QList<SevenZipMember>& members);
    // Extracts the named members under their own paths below the folder.
    static SevenZipResult Extract(const QString& archive, const QString& folder, const QStringList& names,
                                  const QString& password, const SevenZipProgress& progress = {});
    // Tests one member with the password: WrongPassword tells a protected archive.
    static SevenZipResult Test(const QString& archive, const QString& name, const QString& password);

    // Runs the program with the arguments; the standard input gets `input`
    // and is then closed. Public for the tests of the argument vectors.
    static SevenZipResult Run(const QStringList& arguments, const QByteArray& input, const QString& workFolder,
                              const SevenZipProgress& progress);
};

// Parses the "l -slt" output into members.
QList<SevenZipMember> ParseSevenZipListing(const QString& output);

} // namespace tw::platform
