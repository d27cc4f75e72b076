#include "app/SystemQueries.h"

#include "platform/rtl/Exception.h"

#include <QFile>
#include <QtEndian>

namespace tw {

namespace {

QByteArray readExactly(QFile& f, qint64 size)
{
    const QByteArray data = f.read(size);
    if (data.size() != size)
        throw rtl::EFileError(QStringLiteral("Read beyond end of file: %1").arg(f.fileName()));
    return data;
}

qint64 meminfoValue(const QByteArray& meminfo, const QByteArray& key)
{
    for (const QByteArray& line : meminfo.split('\n'))
        if (line.startsWith(key + ':')) {
            bool ok = false;
            const qint64 v = line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? v : -1;
        }
    return -1;
}

} // namespace

int GetExeSubsystem(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    const QByteArray dos = readExactly(f, 64);
    if (dos.startsWith("\x7f" "ELF"))
        return 3;
    const quint32 peOffset = qFromLittleEndian<quint32>(dos.constData() + 60);
    if (!f.seek(peOffset))
        throw rtl::EFileError(QStringLiteral("Seek error in file: %1").arg(fileName));
    readExactly(f, 4); // signature, not checked
    const QByteArray header = readExactly(f, 20);
    const quint16 optionalSize = qFromLittleEndian<quint16>(header.constData() + 16);
    if (optionalSize == 0)
        return 0;
    const QByteArray optional = readExactly(f, 240);
    return qFromLittleEndian<quint16>(optional.constData() + 68);
}

int CommitLoadFromMeminfo(const QByteArray& meminfo)
{
    const qint64 limit = meminfoValue(meminfo, "CommitLimit");
    const qint64 used = meminfoValue(meminfo, "Committed_AS");
    if (limit <= 0 || used < 0)
        return -1;
    // As the page-file load: 100 - available / (total / 100), in integers.
    const qint64 hundredth = limit / 100;
    if (hundredth == 0)
        return used > 0 ? 100 : 0;
    const qint64 available = qMax<qint64>(0, limit - used);
    return int(100 - available / hundredth);
}

bool MemoryLoadAbove(int limitPercent)
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const int load = CommitLoadFromMeminfo(f.readAll());
    return load >= 0 && load > limitPercent;
}

TLogLineStyle LogLineStyle(TLineType kind)
{
    switch (kind) {
    case ltError:
        return {QStringLiteral("clRed")};
    case ltWarning:
        return {QStringLiteral("clFuchsia")};
    case ltInformation:
        return {QStringLiteral("clBlue")};
    case ltSpecific:
        return {QStringLiteral("clWindowText"), true, false};
    case ltComment:
        return {QStringLiteral("clActiveCaption"), false, true};
    case ltNormal:
    case ltDebugger:
        break;
    }
    return {QStringLiteral("clWindowText")};
}

void AddLogLine(TLogLines& log, const QString& line, TLineType kind)
{
    const bool purge = log.MemoryLoadAbove ? log.MemoryLoadAbove(log.MaxPercMemory) : MemoryLoadAbove(log.MaxPercMemory);
    if (purge)
        log.Lines.erase(log.Lines.begin(), log.Lines.begin() + qMin<qsizetype>(qMax(0, log.PurgeLines), log.Lines.size()));
    else if (log.MaxLines > 0)
        while (log.Lines.size() >= log.MaxLines)
            log.Lines.removeFirst();
    log.Lines.append({line, kind});
}

QByteArray ToAnsiCodePageText(const QString& text) { return text.toUtf8(); }

} // namespace tw
