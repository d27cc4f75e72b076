#include "platform/process/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

namespace tw::platform {

namespace {
QString g_opener = QStringLiteral("xdg-open");

void pumpEvents()
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

ProcessRun RunProgramAndWaitFor(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProcessRun run;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const QFileInfo info(program);
    if (program.contains(QLatin1Char('/')))
        process.setWorkingDirectory(info.absolutePath());
    process.start();
    if (!process.waitForStarted(-1)) {
        run.error = process.errorString();
        return run;
    }
    // Output goes where ours goes; the program reads no input from us.
    process.closeWriteChannel();
    run.started = true;
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (timeoutMs >= 0 && clock.elapsed() >= timeoutMs) {
            process.kill();
            process.waitForFinished(-1);
            run.timedOut = true;
            run.exitCode = 0;
            return run;
        }
        pumpEvents();
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 0;
    return run;
}

bool RunProgramAndWait(const QString& program, const QStringList& arguments, int& exitCode)
{
    const ProcessRun run = RunProgramAndWaitFor(program, arguments, -1);
    exitCode = run.exitCode;
    return run.started;
}

QString DesktopOpener()
{
    return g_opener;
}

void SetDesktopOpener(const QString& program)
{
    g_opener = program.isEmpty() ? QStringLiteral("xdg-open") : program;
}

int ShellExecuteQuiet(const QString& file, const QStringList& parameters, const QString& folder)
{
    try {
        const QFileInfo info(file);
        const bool isUrl = file.contains(QLatin1String("://")) || file.startsWith(QLatin1String("mailto:"));
        if (!isUrl && !info.exists())
            return 2;
        QString program = g_opener;
        QStringList args{file};
        if (!isUrl && info.isFile() && info.isExecutable()) {
            program = info.absoluteFilePath();
            args = parameters;
        }
        return QProcess::startDetached(program, args, folder) ? 42 : 0;
    } catch (...) {
        return 0;
    }
}

bool CanWriteToFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString name = QDir(folder).filePath(QStringLiteral("CheckFolder.tmp"));
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    char buffer = '1';
    bool ok = file.write(&buffer, 1) == 1 && file.flush() && file.seek(0);
    buffer = 0;
    ok = ok && file.read(&buffer, 1) == 1 && buffer == '1';
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ok = false;
    else
        file.close();
    if (!QFile::remove(name))
        ok = false;
    return ok;
}

namespace {
QString nearestExisting(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}
} // namespace

qint64 FreeDiskSpace(const QString& path)
{
    if (path.isEmpty())
        return -1;
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

bool DriveExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return false;
    const QStorageInfo storage(existing);
    return storage.isValid() && storage.isReady() && storage.bytesTotal() > 0;
}

bool DriveOfPathIsReady(const QString& path)
{
    if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\")))
        return false;
    return FreeDiskSpace(path) >= 0;
}

QDateTime FileModifiedTime(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    return info.lastModified();
}

QString SubfolderFilePath(const QString& baseFolder, const QString& name, const QString& extension)
{
    QString folder = baseFolder + name;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name + QLatin1Char('.') + extension;
}

QString NetworkErrorText(int code)
{
    if (code == 0)
        code = errno;
    QString text = QString::fromLocal8Bit(std::strerror(code));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
}

} // namespace tw::platform
