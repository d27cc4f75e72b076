// tarnwell-updater /UPDATE [INFORMATION] /TEMPPATH=<root> /PATHCOUNT=<n> [/WAITPID=<pid>]
//
// Moves the files of every staging folder <root>/0 ... <root>/<n-1> into the
// folder its destination_path_description.cfg names. Replaced files are kept
// aside until every file has moved; on any failure the moved files go and
// the old ones come back. Then the program is started again: the
// [general] restart= entry of a staged postupdateoperations.cfg, relative to
// its destination ("tarnwell" when missing).
#include "common/IniValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool g_verbose = false;

void say(const QString& text)
{
    if (g_verbose)
        std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

void fail(const QString& text)
{
    std::fprintf(stderr, "tarnwell-updater: %s\n", text.toLocal8Bit().constData());
}

// A rename, or a copy and delete across file systems.
bool moveFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFile::permissions(from));
    return QFile::remove(from);
}

bool inside(const QString& folder, const QString& path)
{
    const QString base = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return p.startsWith(base + QLatin1Char('/'));
}

struct Move {
    QString staged, target, aside; // aside empty: nothing was replaced
    bool done = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString root;
    int count = -1;
    qint64 waitPid = 0;
    bool update = false;
    for (const QString& a : app.arguments().mid(1)) {
        if (a.compare(QLatin1String("/UPDATE"), Qt::CaseInsensitive) == 0)
            update = true;
        else if (a.compare(QLatin1String("INFORMATION"), Qt::CaseInsensitive) == 0)
            g_verbose = true;
        else if (a.startsWith(QLatin1String("/TEMPPATH="), Qt::CaseInsensitive))
            root = a.mid(10);
        else if (a.startsWith(QLatin1String("/PATHCOUNT="), Qt::CaseInsensitive))
            count = a.mid(11).toInt();
        else if (a.startsWith(QLatin1String("/WAITPID="), Qt::CaseInsensitive))
            waitPid = a.mid(9).toLongLong();
    }
    if (root.size() >= 2 && root.startsWith(QLatin1Char('"')) && root.endsWith(QLatin1Char('"')))
        root = root.mid(1, root.size() - 2);
    if (!update || root.isEmpty() || count < 0 || !QFileInfo(root).isDir()) {
        fail(QStringLiteral("usage: tarnwell-updater /UPDATE [INFORMATION] /TEMPPATH=<folder> /PATHCOUNT=<n>"));
        return 2;
    }
    // The program ends before its files are replaced.
    for (int i = 0; waitPid > 0 && i < 600 && ::kill(pid_t(waitPid), 0) == 0; ++i)
        QThread::msleep(100);

    QList<Move> moves;
    QStringList asideFolders;
    QString restart;
    for (int i = 0; i < count; ++i) {
        const QString staging = QDir(root).filePath(QString::number(i));
        if (!QFileInfo(staging).isDir())
            continue;
        QString dest = tw::readIniValue(QDir(staging).filePath(QStringLiteral("destination_path_description.cfg")),
                                QStringLiteral("Path"), QStringLiteral("Name"));
        if (dest.isEmpty()) {
            fail(QStringLiteral("no destination in ") + staging);
            return 1;
        }
        dest = QDir::cleanPath(dest);
        const QString cfg = QDir(staging).filePath(QStringLiteral("postupdateoperations.cfg"));
        const QString updater = tw::readIniValue(cfg, QStringLiteral("general"), QStringLiteral("updater"));
        const QString restartName = tw::readIniValue(cfg, QStringLiteral("general"), QStringLiteral("restart"));
        if (!restartName.isEmpty() && restart.isEmpty())
            restart = QDir(dest).filePath(restartName);
        if (restart.isEmpty() && i == 0)
            restart = QDir(dest).filePath(QStringLiteral("tarnwell"));
        QDirIterator it(staging, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString& f : files) {
            const QString rel = QDir(staging).relativeFilePath(f);
            if (rel == QLatin1String("destination_path_description.cfg") ||
                rel.compare(QLatin1String("postupdateoperations.cfg"), Qt::CaseInsensitive) == 0 ||
                rel.compare(QLatin1String("OQkUpdaterFileListForDelete.txt"), Qt::CaseInsensitive) == 0 ||
                (!updater.isEmpty() && QDir::cleanPath(rel) == QDir::cleanPath(updater)))
                continue;
            const QString target = QDir(dest).filePath(rel);
            if (!inside(dest, target) || QFileInfo(f).isSymLink()) {
                fail(QStringLiteral("refused: ") + rel);
                return 1;
            }
            moves.append({f, target, {}, false});
        }
    }

    // Move: the old file aside, the new one in.
    bool ok = true;
    QHash<QString, QString> asideOf;
    for (Move& m : moves) {
        const QString dest = QFileInfo(m.target).absolutePath();
        say(QStringLiteral("Replacing ") + m.target);
        if (QFileInfo(m.target).exists() || QFileInfo(m.target).isSymLink()) {
            QString& aside = asideOf[QFileInfo(m.target).absolutePath()];
            if (aside.isEmpty()) {
                QByteArray tmpl = QFile::encodeName(dest + QStringLiteral("/.tarnwell-update-XXXXXX"));
                if (!::mkdtemp(tmpl.data())) {
                    ok = false;
                    fail(QStringLiteral("cannot make a folder in ") + dest);
                    break;
                }
                aside = QFile::decodeName(tmpl);
                asideFolders << aside;
            }
            m.aside = QDir(aside).filePath(QFileInfo(m.target).fileName());
            if (!moveFile(m.target, m.aside)) {
                m.aside.clear();
                ok = false;
                fail(QStringLiteral("cannot move aside ") + m.target);
                break;
            }
        }
        if (!QDir().mkpath(dest) || !moveFile(m.staged, m.target)) {
            m.done = true; // the old file is aside: it comes back below
            QFile::remove(m.target);
            ok = false;
            fail(QStringLiteral("cannot move in ") + m.target);
            break;
        }
        m.done = true;
    }
    if (!ok) {
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            if (!it->done)
                continue;
            if (QFileInfo::exists(it->target) && !QFileInfo::exists(it->staged))
                moveFile(it->target, it->staged);
            if (!it->aside.isEmpty())
                moveFile(it->aside, it->target);
        }
        for (const QString& a : asideFolders)
            QDir(a).rmdir(QStringLiteral("."));
        for (const QString& a : asideFolders)
            QDir().rmdir(a);
        return 1;
    }
    for (const QString& a : asideFolders)
        QDir(a).removeRecursively();
    QDir(root).removeRecursively();
    if (!restart.isEmpty() && QFileInfo(restart).isExecutable()) {
        say(QStringLiteral("Starting ") + restart);
        QProcess::startDetached(restart, {});
    }
    return 0;
}
