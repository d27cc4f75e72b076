#include "app/AppFileRoutines.h"

#include "app/FreeDiskSpaceHandler.h"
#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tw {

namespace {

const QDir::Filters kAll = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

bool skippedFolderName(const QString& name)
{
    const QString t = name.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char('.'));
}

// A real folder: a link to a folder counts as a file entry and is never entered.
bool isRealDir(const QFileInfo& fi) { return fi.isDir() && !fi.isSymLink(); }

void showError(const std::exception& e)
{
    AppMessageBox(QString::fromUtf8(e.what()), mtError, mbOKOnly);
}

bool removeEntry(const QFileInfo& fi) { return QFile::remove(fi.absoluteFilePath()); }

void deleteLevel(const QString& folder)
{
    try {
        for (const QFileInfo& fi : QDir(folder).entryInfoList(kAll)) {
            if (isRealDir(fi)) {
                if (skippedFolderName(fi.fileName()))
                    continue;
                deleteLevel(fi.absoluteFilePath() + QLatin1Char('/'));
                QDir().rmdir(fi.absoluteFilePath());
            } else {
                removeEntry(fi);
            }
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

qint64 sizeLevel(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(kAll)) {
        if (isRealDir(fi)) {
            if (!skippedFolderName(fi.fileName()))
                total += sizeLevel(fi.absoluteFilePath());
        } else if (!fi.isSymLink()) {
            total += fi.size();
        }
    }
    return total;
}

void copyLevel(const QString& source, const QString& target, bool move)
{
    try {
        for (const QFileInfo& fi : QDir(source).entryInfoList(kAll)) {
            if (isRealDir(fi)) {
                if (skippedFolderName(fi.fileName()))
                    continue;
                copyLevel(fi.absoluteFilePath() + QLatin1Char('/'), target + fi.fileName() + QLatin1Char('/'), move);
                if (move)
                    QDir().rmdir(fi.absoluteFilePath());
                continue;
            }
            if (!QDir().mkpath(target))
                throw rtl::EFileError(QStringLiteral("Cannot create folder \"%1\"").arg(target));
            if (!move)
                TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(target, fi.size());
            // A source file is deleted only once its copy exists.
            if (CopyFileNoThrow(fi.absoluteFilePath(), target + fi.fileName()) && move)
                removeEntry(fi);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

} // namespace

bool CopyFileByStreams(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists())
        return false;
    if (!in.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(source, in.errorString()));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(target, out.errorString()));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw rtl::EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(source, in.errorString()));
        if (out.write(chunk) != chunk.size())
            throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(target, out.errorString()));
    }
    return true;
}

bool CopyFileNoThrow(const QString& source, const QString& target)
{
    try {
        if (!QFileInfo(source).isFile())
            return false;
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            QFile::remove(target);
        return QFile::copy(source, target);
    } catch (...) {
        return false;
    }
}

bool DeleteFolderTree(const QString& folder)
{
    const QString f = PrepareFolderPath(folder);
    if (f.isEmpty())
        return false;
    deleteLevel(f);
    return true;
}

qint64 GetFolderSize(const QString& folder)
{
    const QString f = PrepareFolderPath(folder);
    return f.isEmpty() ? 0 : sizeLevel(f);
}

void CopyFolderTree(const QString& sourceFolder, const QString& targetFolder)
{
    const QString s = PrepareFolderPath(sourceFolder), t = PrepareFolderPath(targetFolder);
    if (!s.isEmpty() && !t.isEmpty())
        copyLevel(s, t, false);
}

void MoveFolderTree(const QString& sourceFolder, const QString& targetFolder)
{
    const QString s = PrepareFolderPath(sourceFolder), t = PrepareFolderPath(targetFolder);
    if (!s.isEmpty() && !t.isEmpty())
        copyLevel(s, t, true);
}

bool FolderHasFiles(const QString& folder)
{
    const QString f = PrepareFolderPath(folder);
    if (f.isEmpty())
        return false;
    for (const QFileInfo& fi : QDir(f).entryInfoList(kAll))
        if (!isRealDir(fi))
            return true;
    return false;
}

bool DiagramTempFilesExist()
{
    for (const QString* f : {&FlowchartTempFolder, &CRUDTempFolder, &CRUD2TempFolder, &CallTreeTempFolder})
        if (FolderHasFiles(*f))
            return true;
    return false;
}

void DeleteFilesWithPrefix(const QString& folder, const QString& prefix)
{
    const QString f = PrepareFolderPath(folder);
    if (f.isEmpty())
        return;
    auto upper = [](QString s) {
        for (QChar& c : s)
            c = c.toUpper();
        return s;
    };
    const QString p = upper(prefix);
    for (const QFileInfo& fi : QDir(f).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (upper(fi.fileName()).startsWith(p))
            removeEntry(fi);
}

QString ProjectCaptionFromFileName(const QString& projectFileName)
{
    const QFileInfo fi(projectFileName);
    const QString folder = PrepareFolderPath(fi.path());
    if (folder.compare(PrepareFolderPath(ProjectLocationFolder), Qt::CaseInsensitive) == 0)
        return fi.completeBaseName();
    const QString base = fi.completeBaseName();
    return fi.suffix().isEmpty() ? projectFileName : JoinFolder(fi.path(), base);
}

void ShellRun(quintptr, const QString& file, const QString& parameters, const QString& folder, int)
{
    const QFileInfo fi(file);
    if (fi.isFile() && fi.isExecutable())
        QProcess::startDetached(fi.absoluteFilePath(), QProcess::splitCommand(parameters), folder);
    else
        QProcess::startDetached(QStringLiteral("xdg-open"), {file}, folder);
}

bool CheckShellExecuteResult(int code)
{
    const char* text = nullptr;
    switch (code) {
    case 0: text = "The operating system is out of memory or resources"; break;
    case 2: text = "The specified file was not found"; break;
    case 3: text = "The specified path was not found"; break;
    case 5: text = "The operating system denied access to the specified file"; break;
    case 8: text = "There was not enough memory to complete the operation"; break;
    case 11: text = "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)"; break;
    case 26: text = "A sharing violation occurred"; break;
    case 27: text = "The filename association is incomplete or invalid"; break;
    case 28: text = "The DDE transaction could not be completed because the request timed out"; break;
    case 29: text = "The DDE transaction failed"; break;
    case 30: text = "The DDE transaction could not be completed because other DDE transactions were being processed"; break;
    case 31: text = "There is no application associated with the given filename extension"; break;
    case 32: text = "The specified dynamic-link library was not found"; break;
    default: return true;
    }
    AppMessageBox(QString::fromLatin1(text), mtError, mbOKOnly);
    return false;
}

int MessageBoxWithCheck(const QString& text, TMsgDlgType dialogType, TMsgDlgButtons buttons, int helpContext, bool& checked,
                        const QString& caption)
{
    return AppMessageDlgCheck(text, dialogType, buttons, helpContext, checked,
                              QString(), caption);
}

} // namespace tw
