#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace twtest {

QString sourceDir() { return QStringLiteral(TW_SOURCE_DIR); }

QString corpusDir()
{
    const QByteArray env = qgetenv("TW_CORPUS");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(sourceDir() + QStringLiteral("/../shared/corpus")).absolutePath();
}

QString fixture(const QString& relative)
{
    return sourceDir() + QStringLiteral("/tests/") + relative;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString readText(const QString& path) { return QString::fromUtf8(readFile(path)); }

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

QString scratchDir()
{
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/twtest-XXXXXX"));
        d->setAutoRemove(true);
        return d;
    }();
    return dir->path();
}

int runProgram(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err,
               const QByteArray& input)
{
    QProcess p;
    QString path = program;
    if (!program.contains(QLatin1Char('/')))
        path = QStringLiteral(TW_BINARY_DIR "/bin/") + program;
    p.start(path, args);
    if (!p.waitForStarted(10000))
        return -1;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -2;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
}

void prepareTestProcess(bool offscreen)
{
    const QString scratch = scratchDir();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = scratch + QLatin1Char('/') + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
    if (offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace twtest
