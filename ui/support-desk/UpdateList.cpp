#include "ui/support-desk/UpdateList.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "app/HtmlText.h"
#include "common/LangText.h"
#include "common/TextUtils.h"
#include "platform/registry/Registry.h"
#include "ui/support-desk/SupportBridge.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>

namespace tw {

namespace {

const QString kCorrupted = QStringLiteral("Updates list corrupted/Список обновлений поврежден/");
const QString kCantOpen =
    QStringLiteral("Can't open source path for update:/Не могу открыть исходный путь для обновления:/");
const QString kHeader =
    QStringLiteral("ID;Version;FileDate;FileSize;FileSizeMB;DownloadURL;FileName;Name;SHA256;");

QMutex g_mutex;
UpdatesLogSink g_sink;
QString g_chosenPackage;

const QRegularExpression& versionRx()
{
    static const QRegularExpression rx(QStringLiteral("(\\d+)[\\.]*(\\d+)*[\\.]*(\\d+)*[\\.]*(\\d+)*"),
                                       QRegularExpression::CaseInsensitiveOption);
    return rx;
}

QString fileSha256(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return QString::fromLatin1(h.result().toHex());
}

struct TZipVerInfo {
    QString zvZipName;
    QString zvVerStr;
    TVersionParts zvParts{};
    QDateTime zvZipFileTime;
    qint64 zvZipFileSize = 0;
};

} // namespace

void SetUpdatesLogSink(UpdatesLogSink sink)
{
    QMutexLocker l(&g_mutex);
    g_sink = std::move(sink);
}

void UpdatesLog(int level, const QString& text)
{
    UpdatesLogSink sink;
    {
        QMutexLocker l(&g_mutex);
        sink = g_sink;
    }
    if (sink) {
        sink(level, text);
        return;
    }
    if (ComPtr<IDebugLog> log = base::Project::GetDebugLog())
        log->Log(TLogLevel(level), text);
}

void SplitUpdateListLine(QStringList& fields, const QString& line)
{
    fields.clear();
    QString rest = line;
    while (!rest.trimmed().isEmpty()) {
        const int p = rest.indexOf(QLatin1Char(';'));
        if (p < 0) {
            fields << rest;
            break;
        }
        fields << rest.left(p);
        rest = rest.mid(p + 1);
    }
}

QString GetUpdateListField(const QStringList& header, const QStringList& fields, const QString& name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header[i].compare(name, Qt::CaseInsensitive) == 0)
            return i < fields.size() ? fields[i] : QString();
    return {};
}

bool ValidateUpdateList(const QStringList& lines, QString& errorText)
{
    errorText.clear();
    const QString whole = lines.join(QStringLiteral("\r\n")).trimmed();
    if (lines.size() >= 2 && !lines.first().startsWith(QLatin1String("ERR-"))) {
        if (lines.last() == QLatin1String("Finished;"))
            return true;
        UpdatesLog(llError, PickLangText(kCorrupted) + QStringLiteral("\r\nIncorrect end-file marker: ") + lines.last() +
                                QStringLiteral("\r\n") + whole);
    } else if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty())) {
        errorText = PickLangText(kCorrupted);
        UpdatesLog(llError, errorText + QStringLiteral("\r\nFile looks empty"));
        return false;
    } else {
        UpdatesLog(llError, PickLangText(kCorrupted) + QStringLiteral("\r\n") + whole);
    }
    errorText = whole.toUpper().contains(QLatin1String("<HTML>")) ? HtmlReplyToText(whole) : whole;
    return false;
}

TUpdateSource LoadUpdateSource()
{
    TUpdateSource s;
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (r.OpenKeyReadOnly(OSDSharedInfo().FRegistryKey)) {
        if (r.ValueExists(QStringLiteral("UpdatesFromWebSite")))
            s.FromWebSite = r.ReadBool(QStringLiteral("UpdatesFromWebSite"));
        s.Folder = r.ReadString(QStringLiteral("UpdatesFolder"));
        s.ShareUser = r.ReadString(QStringLiteral("UpdatesShareUser"));
    }
    return s;
}

qint64 ComputeVersionNumber(const QString& a, const QString& b, const QString& c, const QString& d)
{
    return a.toLongLong() * 100000 + b.toLongLong() * 10000 + c.toLongLong() * 1000 + d.toLongLong();
}

QString FormatSizeMB(qint64 bytes)
{
    return FormatPackageSizeMB(bytes, u'.');
}

void BuildUpdateListFromFolder(QString& listText, const QString& currentVersion, const QString& productId,
                               const QString& folder, const QString& shareUser, QString& packagePath,
                               QString& packageMajorMinor)
{
    listText = kHeader;
    packagePath.clear();
    packageMajorMinor.clear();
    const QString cantOpen = PickLangText(kCantOpen);
    // A share is read only where it is reachable as a folder (mounted);
    // its credentials never go on a command line.
    if (!QFileInfo(folder).isDir()) {
        listText = (shareUser.isEmpty() ? QStringLiteral("ERR-101: ") : QStringLiteral("ERR-100: ")) + cantOpen +
                   QStringLiteral("\r\n") + folder;
        if (!shareUser.isEmpty())
            listText += QStringLiteral("\r\n") + QString::fromLocal8Bit(std::strerror(ENOENT));
        return;
    }
    const QRegularExpressionMatch m = versionRx().match(currentVersion);
    if (!m.hasMatch()) {
        listText = QStringLiteral("ERR-102: ") +
                   PickLangText(QStringLiteral("Unknown product version:/Не определенная версия продукта:/")) +
                   QLatin1Char(' ') + currentVersion;
        return;
    }
    TVersionParts running{m.captured(1).trimmed().toLongLong(), m.captured(2).trimmed().toLongLong(),
                          m.captured(3).trimmed().toLongLong(), m.captured(4).trimmed().toLongLong()};
    QList<TZipVerInfo> packages;
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    for (const QFileInfo& e : entries) {
        TPackageVersion v;
        if (!ReadPackageVersionInfo(e.absoluteFilePath(), productId, running, false, v))
            continue;
        packages.append({e.fileName(), v.VersionText, v.Parts, e.lastModified(), e.size()});
    }
    if (packages.isEmpty()) {
        listText = QStringLiteral("ERR-103: ") +
                   PickLangTextFmt(QStringLiteral("No new updates (source: %s)/Нет новых обновлений (источник: %s)/"),
                                   {folder});
        return;
    }
    std::stable_sort(packages.begin(), packages.end(),
                     [](const TZipVerInfo& a, const TZipVerInfo& b) { return a.zvParts > b.zvParts; });
    const TZipVerInfo& p = packages.first();
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    packagePath = dir + p.zvZipName;
    listText += QStringLiteral("\r\n-1;") + p.zvVerStr + QLatin1Char(';') +
                p.zvZipFileTime.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(';') +
                QString::number(p.zvZipFileSize) + QLatin1Char(';') + FormatSizeMB(p.zvZipFileSize) + QLatin1Char(';') +
                packagePath + QLatin1Char(';') + p.zvZipName + QLatin1Char(';') + QStringLiteral("Tarnwell") +
                QLatin1Char(';') + fileSha256(packagePath) + QLatin1Char(';');
    const QRegularExpressionMatch pm = versionRx().match(p.zvVerStr);
    if (pm.hasMatch())
        packageMajorMinor = pm.captured(1).trimmed() + QLatin1Char('.') + pm.captured(2).trimmed();
    listText += QStringLiteral("\r\nFinished;");
}

QString ChosenFolderPackage()
{
    QMutexLocker l(&g_mutex);
    return g_chosenPackage;
}

void WriteLastCheckTime()
{
    WriteLastCheckDate(false);
}

int CheckForNewUpdates(bool& failed)
{
    return CheckForNewUpdates(failed, OSDSharedInfo(), LoadUpdateSource());
}

int CheckForNewUpdates(bool& failed, const TOSDSharedInfo& info, const TUpdateSource& source)
{
    failed = false;
    int result = 1;
    {
        QMutexLocker l(&g_mutex);
        g_chosenPackage.clear();
    }
    const TVersionValue& v = info.FVersion;
    const QString current = OSDFullVersion(v);
    QString list;
    if (source.FromWebSite) {
        TOSDRequest request = UpdatesListRequest(info);
        list = HttpPostForm(info.FScriptsUrl + request.Script, request.Names, request.Values, false, true).trimmed();
    } else {
        try {
            QString path, majorMinor;
            BuildUpdateListFromFolder(list, current, info.FProductID, source.Folder, source.ShareUser, path, majorMinor);
            QMutexLocker l(&g_mutex);
            g_chosenPackage = path;
        } catch (const std::exception&) {
            list = QStringLiteral("ERR-104: ") +
                   QStringLiteral("<p>Unable to access the specified path %1. Verify the specified path, and make sure "
                                  "you have appropriate rights to access it.</p><p>To select another filesystem "
                                  "folder, click \"[options_button] | Preferences | OQk Updater/Messenger\"</p>")
                       .arg(source.Folder);
        }
    }
    const QStringList lines = list.split(QStringLiteral("\r\n"));
    QString error;
    if (!ValidateUpdateList(lines, error)) {
        failed = true;
        const QString text = lines.size() == 1 ? list : error;
        if (text.startsWith(QLatin1String("ERR-")) && text.mid(4, 3) == QLatin1String("103"))
            ShowOQkStatus(text.mid(9), true, 5, false, false);
        else if (text.startsWith(QLatin1String("ERR-")) && text.mid(4, 3) == QLatin1String("104"))
            ShowOQkStatus(list, true, 5, true, false);
        else
            ReportRequestError(true, error, 5);
        return 1;
    }
    QStringList header, fields;
    SplitUpdateListLine(header, lines.first());
    if (header.isEmpty()) {
        failed = true;
        UpdatesLog(llError, PickLangText(kCorrupted) + QStringLiteral("\r\nColumns not found in line: ") + lines.first());
        ShowOQkStatus(PickLangText(kCorrupted), true, 5, true, false);
        return 1;
    }
    QString stage, lastId;
    for (int i = 1; i < lines.size() - 1; ++i) {
        SplitUpdateListLine(fields, lines[i]);
        stage = QStringLiteral("get ID");
        const QString idText = GetUpdateListField(header, fields, QStringLiteral("ID"));
        stage = QStringLiteral("AddOnID => string");
        lastId = idText;
        bool ok = false;
        const int id = idText.trimmed().toInt(&ok);
        if (!ok || (id != -1 && id != -2))
            continue;
        stage = QStringLiteral("get Newest Version");
        const QString version = GetUpdateListField(header, fields, QStringLiteral("Version"));
        stage = QStringLiteral("Set Qk version");
        if (CompareVersionText(version, current) > 0) {
            result = 0;
            break;
        }
    }
    if (result == 1)
        result = 3;
    WriteLastCheckTime();
    return result;
}

} // namespace tw
