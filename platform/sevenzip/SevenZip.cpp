#include "platform/sevenzip/SevenZip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>

namespace tw::platform {

namespace {

QString& programSetting()
{
    static QString value;
    return value;
}

QString lastLine(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n\b]+")), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString t = it->trimmed();
        if (t.startsWith(QLatin1String("ERROR:")) || t.contains(QLatin1String("rror")))
            return t;
    }
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

} // namespace

void TSevenZip::SetProgram(const QString& program)
{
    programSetting() = program;
}

QString TSevenZip::Program()
{
    if (!programSetting().isEmpty())
        return programSetting();
    const QString env = qEnvironmentVariable("TARNWELL_7Z");
    if (!env.isEmpty())
        return env;
    for (const char* name : {"7zz", "7z"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

SevenZipResult TSevenZip::Run(const QStringList& arguments, const QByteArray& input, const QString& workFolder,
                              const SevenZipProgress& progress)
{
    SevenZipResult r;
    const QString program = Program();
    if (program.isEmpty()) {
        r.Error = QStringLiteral("The 7-Zip program (7zz or 7z) was not found.");
        return r;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!workFolder.isEmpty())
        p.setWorkingDirectory(workFolder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Without a controlling terminal 7-Zip reads the password from stdin.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(10000)) {
        r.Error = p.errorString();
        return r;
    }
    r.Started = true;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();

    static const QRegularExpression percentRx(QStringLiteral("(\\d{1,3})%"));
    QByteArray raw;
    int percent = 0;
    bool sentBreak = false;
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(40);
        const QByteArray chunk = p.readAll();
        if (!chunk.isEmpty()) {
            raw += chunk;
            const QString text = QString::fromUtf8(chunk);
            auto it = percentRx.globalMatch(text);
            while (it.hasNext())
                percent = qBound(0, it.next().captured(1).toInt(), 100);
        }
        if (progress && !sentBreak && !progress(percent)) {
            sentBreak = true;
            r.Broken = true;
            ::kill(pid_t(p.processId()), SIGINT);
            if (!p.waitForFinished(5000)) {
                p.kill();
                p.waitForFinished(2000);
            }
        }
    }
    raw += p.readAll();
    r.Output = QString::fromUtf8(raw);
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Ok = !r.Broken && r.ExitCode == 0;
    r.WrongPassword = r.Output.contains(QLatin1String("Wrong password"));
    if (!r.Ok)
        r.Error = r.Broken ? QStringLiteral("Operation was broken") : lastLine(r.Output);
    return r;
}

SevenZipResult TSevenZip::Create(const QString& archive, const QString& baseFolder, const QStringList& members,
                                 const QString& password, const SevenZipProgress& progress)
{
    // The member list goes through a file of a private folder: names of any
    // length and content, none of them an argument.
    QTemporaryDir listDir;
    SevenZipResult r;
    if (!listDir.isValid()) {
        r.Error = listDir.errorString();
        return r;
    }
    const QString listFile = listDir.filePath(QStringLiteral("members.lst"));
    QFile f(listFile);
    if (!f.open(QIODevice::WriteOnly)) {
        r.Error = f.errorString();
        return r;
    }
    for (const QString& m : members)
        f.write(m.toUtf8() + '\n');
    f.close();
    QStringList args = {QStringLiteral("a"),     QStringLiteral("-tzip"),    QStringLiteral("-mem=AES256"),
                        QStringLiteral("-spd"),  QStringLiteral("-bsp1"),    QStringLiteral("-scsUTF-8")};
    QByteArray input;
    if (!password.isEmpty()) {
        args << QStringLiteral("-p");
        // Some builds ask a second time to verify.
        input = password.toUtf8() + '\n' + password.toUtf8() + '\n';
    }
    args << QStringLiteral("-i@") + listFile << QStringLiteral("--") << archive;
    return Run(args, input, baseFolder, progress);
}

QList<SevenZipMember> ParseSevenZipListing(const QString& output)
{
    QList<SevenZipMember> list;
    const int start = output.indexOf(QLatin1String("\n----------"));
    if (start < 0)
        return list;
    static const QRegularExpression linkRx(QStringLiteral("l[r-][w-][xsS-][r-][w-][xsS-][r-][w-][xtT-]"));
    SevenZipMember cur;
    bool have = false;
    const QStringList lines = output.mid(start + 11).split(QLatin1Char('\n'));
    auto flush = [&] {
        if (have)
            list.append(cur);
        cur = SevenZipMember();
        have = false;
    };
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int eq = line.indexOf(QLatin1String(" = "));
        if (eq < 0) {
            if (line.trimmed().isEmpty())
                flush();
            continue;
        }
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 3);
        if (key == QLatin1String("Path")) {
            flush();
            cur.Path = value;
            have = true;
        } else if (key == QLatin1String("Folder")) {
            cur.IsFolder = value == QLatin1String("+");
        } else if (key == QLatin1String("Size")) {
            cur.Size = value.toLongLong();
        } else if (key == QLatin1String("Attributes")) {
            if (linkRx.match(value).hasMatch())
                cur.IsLink = true;
            if (value.startsWith(QLatin1Char('D')))
                cur.IsFolder = true;
        } else if (key == QLatin1String("Encrypted")) {
            cur.Encrypted = value == QLatin1String("+");
        } else if (key == QLatin1String("Method")) {
            cur.Method = value;
        }
    }
    flush();
    return list;
}

SevenZipResult TSevenZip::List(const QString& archive, QList<SevenZipMember>& members)
{
    SevenZipResult r = Run({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-scsUTF-8"),
                            QStringLiteral("--"), archive},
                           {}, {}, {});
    members = r.Ok ? ParseSevenZipListing(r.Output) : QList<SevenZipMember>();
    return r;
}

SevenZipResult TSevenZip::Extract(const QString& archive, const QString& folder, const QStringList& names,
                                  const QString& password, const SevenZipProgress& progress)
{
    QStringList args = {QStringLiteral("x"), QStringLiteral("-spd"), QStringLiteral("-y"), QStringLiteral("-bsp1"),
                        QStringLiteral("-scsUTF-8"), QStringLiteral("-o") + folder, QStringLiteral("--"), archive};
    args += names;
    // The program asks for the password only for an encrypted member.
    return Run(args, password.isEmpty() ? QByteArray() : password.toUtf8() + '\n', {}, progress);
}

SevenZipResult TSevenZip::Test(const QString& archive, const QString& name, const QString& password)
{
    return Run({QStringLiteral("t"), QStringLiteral("-spd"), QStringLiteral("-scsUTF-8"), QStringLiteral("--"),
                archive, name},
               password.toUtf8() + '\n', {}, {});
}

} // namespace tw::platform
