#include "analysisrun/ClickStatistics.h"

#include "analysisrun/AnalysisStatistics.h"

#include "app/GlobalsProject.h"
#include "app/HttpClient.h"
#include "common/AppMessages.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "platform/shm/UsageLogLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cmath>
#include <thread>

namespace tw {

namespace {

const QString kLogFile = QStringLiteral("ExecutedAction64.Log");

QMutex g_settingsLock;
std::function<rtl::TDateTime()> g_clock;
QString g_hashKey;

rtl::TDateTime usageNow()
{
    QMutexLocker l(&g_settingsLock);
    return g_clock ? g_clock() : rtl::Now();
}

// Releases the lock on every path out of an access.
struct LockHolder {
    bool taken;
    LockHolder() : taken(TakeUsageLogLock()) {}
    ~LockHolder()
    {
        if (taken)
            ReleaseUsageLogLock();
    }
};

} // namespace

struct TExecutedActionLog::Row {
    QString ModuleName, ActionName;
    int ExecCount = 0;
    rtl::TDateTime LastExecute = 0;
    QString ReservedStr10, ReservedStr20;
    int ReservedInt = 0;
    rtl::TDateTime ReservedDate = 0;
};

void SetUsageClock(std::function<rtl::TDateTime()> clock)
{
    QMutexLocker l(&g_settingsLock);
    g_clock = std::move(clock);
}

qint64 UsageUnixSeconds(rtl::TDateTime dt)
{
    return qint64(std::llround((dt - 25569.0) * 86400.0));
}

TExecutedActionLog::TExecutedActionLog(const QString& folder)
{
    FFileName = QDir(folder.isEmpty() ? GetUserDataFolder() : folder).filePath(kLogFile);
}

TExecutedActionLog::~TExecutedActionLog()
{
    if (UsageLogLockHeldBySelf())
        ReleaseUsageLogLock();
}

bool TExecutedActionLog::load(QList<Row>& rows) const
{
    rows.clear();
    QFile f(FFileName);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    // A damaged log starts anew rather than blocking every count.
    for (const QJsonValue& v : doc.object().value(QStringLiteral("rows")).toArray()) {
        const QJsonObject o = v.toObject();
        Row r;
        r.ModuleName = o.value(QStringLiteral("ModuleName")).toString();
        r.ActionName = o.value(QStringLiteral("ActionName")).toString();
        r.ExecCount = o.value(QStringLiteral("ExecCount")).toInt();
        r.LastExecute = o.value(QStringLiteral("LastExecute")).toDouble();
        r.ReservedStr10 = o.value(QStringLiteral("ReservedStr10")).toString();
        r.ReservedStr20 = o.value(QStringLiteral("ReservedStr20")).toString();
        r.ReservedInt = o.value(QStringLiteral("ReservedInt")).toInt();
        r.ReservedDate = o.value(QStringLiteral("ReservedDate")).toDouble();
        rows.append(r);
    }
    return true;
}

bool TExecutedActionLog::save(const QList<Row>& rows) const
{
    QJsonArray a;
    for (const Row& r : rows)
        a.append(QJsonObject{{QStringLiteral("ModuleName"), r.ModuleName},
                             {QStringLiteral("ActionName"), r.ActionName},
                             {QStringLiteral("ExecCount"), r.ExecCount},
                             {QStringLiteral("LastExecute"), r.LastExecute},
                             {QStringLiteral("ReservedStr10"), r.ReservedStr10},
                             {QStringLiteral("ReservedStr20"), r.ReservedStr20},
                             {QStringLiteral("ReservedInt"), r.ReservedInt},
                             {QStringLiteral("ReservedDate"), r.ReservedDate}});
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    return ::reg::writeFileAtomically(FFileName, QJsonDocument(QJsonObject{{QStringLiteral("rows"), a}}).toJson(),
                                      0600);
}

void TExecutedActionLog::Write(const QString& moduleName, const QString& actionName)
{
    if (!FEnabled || !UsageLogLockOpen())
        return;
    LockHolder lock;
    if (!lock.taken)
        return;
    QList<Row> rows;
    if (!load(rows))
        return;
    const QString module = moduleName.left(40), action = actionName.left(60);
    auto it = std::lower_bound(rows.begin(), rows.end(), std::pair(module, action), [](const Row& r, const auto& k) {
        return std::pair(r.ModuleName, r.ActionName) < k;
    });
    if (it != rows.end() && it->ModuleName == module && it->ActionName == action) {
        ++it->ExecCount;
        it->LastExecute = usageNow();
    } else {
        Row r;
        r.ModuleName = module;
        r.ActionName = action;
        r.ExecCount = 1;
        r.LastExecute = usageNow();
        rows.insert(it, r);
    }
    save(rows);
}

TActionLog TExecutedActionLog::Read(const QString& moduleName, const QString& actionName)
{
    TActionLog result;
    if (!FEnabled || !UsageLogLockOpen())
        return result;
    LockHolder lock;
    QList<Row> rows;
    if (!lock.taken || !load(rows))
        return result;
    for (const Row& r : rows)
        if (r.ModuleName == moduleName && r.ActionName == actionName) {
            result = {true, r.ExecCount, r.LastExecute};
            break;
        }
    return result;
}

QString TExecutedActionLog::GetJSONStat()
{
    if (!FEnabled || !UsageLogLockOpen())
        return {};
    LockHolder lock;
    QList<Row> rows;
    if (!lock.taken || !load(rows))
        return {};
    // QJsonObject sorts its keys, so the pairs are written in their order by hand.
    QString out = QStringLiteral("[");
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        auto str = [](const QString& s) {
            const QByteArray j = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
            return QString::fromUtf8(j.mid(1, j.size() - 2)); // the quoted, escaped string
        };
        if (i)
            out += u',';
        out += QStringLiteral("{\"ModuleName\":%1,\"ActionName\":%2,\"ExecCount\":%3,\"LastExecute\":%4}")
                   .arg(str(r.ModuleName), str(r.ActionName))
                   .arg(r.ExecCount)
                   .arg(UsageUnixSeconds(r.LastExecute));
    }
    return out + u']';
}

QString UsageClassName(const QObject* object)
{
    if (!object)
        return {};
    // Forms made by a script or a test carry their class name as a property.
    const QVariant given = object->property("tw_class");
    if (given.isValid())
        return given.toString();
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const int sep = name.lastIndexOf(QStringLiteral("::"));
    return sep < 0 ? name : name.mid(sep + 2);
}

QObject* GetForm(const QObject* action)
{
    if (!action)
        return nullptr;
    QObject* owner = action->parent();
    if (owner && owner->property("tw_frame").toBool() && UsageClassName(owner) != QLatin1String("TFDatasetManager")
        && owner->parent())
        return owner->parent();
    return owner;
}

QString GetFormName(const QObject* action)
{
    return UsageClassName(GetForm(action));
}

QString UsageActionName(const QString& actionName)
{
    if (actionName == QLatin1String("VralAction"))
        return QStringLiteral("HelpIconDictionaryAction");
    if (actionName == QLatin1String("OQkAction") || actionName == QLatin1String("HelpCheckForUpdatesAction")
        || actionName == QLatin1String("HelpCheckForNewsAction"))
        return QStringLiteral("OnlineSupportDeskAction");
    return actionName;
}

void WriteActionExecute(TExecutedActionLog* log, const QObject* action, bool writeExecutedActionLog)
{
    if (!writeExecutedActionLog || !log || !action || !action->parent())
        return;
    if (UsageClassName(action->parent()).toUpper() == QLatin1String("TAPPLICATION")
        || qobject_cast<const QCoreApplication*>(action->parent()))
        return;
    const QString module = GetFormName(action);
    const QString name = action->objectName();
    if (module.isEmpty() || name.isEmpty())
        return;
    log->Write(module, UsageActionName(name));
}

void SetStatisticsHashKey(const QString& key)
{
    QMutexLocker l(&g_settingsLock);
    g_hashKey = key;
}

QString StatisticsHashKey()
{
    {
        QMutexLocker l(&g_settingsLock);
        if (!g_hashKey.isEmpty())
            return g_hashKey;
    }
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Preferences"))
        && r.ValueExists(QStringLiteral("StatisticsHashKey")))
        return r.ReadString(QStringLiteral("StatisticsHashKey"));
    return QStringLiteral(TW_STATISTICS_HASH_KEY);
}

QString StatisticsHash(const QString& text)
{
    const QByteArray key = StatisticsHashKey().toUtf8(), data = text.toUtf8();
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.constData(), key.size(), reinterpret_cast<const unsigned char*>(data.constData()),
         size_t(data.size()), md, &len);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(len)).toHex());
}

void CheckStatisticsReply(const QString& reply)
{
    static const QString kPrefix = QStringLiteral("Error occured due sending Vral metadata. ");
    if (reply.isEmpty())
        return;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError) {
        WriteAppLogClass(QStringLiteral("TSendVralStatThread"), kPrefix + QStringLiteral("Result = ") + reply, false);
        return;
    }
    if (!doc.isObject()) {
        WriteAppLogClass(QStringLiteral("TSendVralStatThread"),
                         kPrefix + QStringLiteral("Exception = The reply is not a JSON object"), false);
        return;
    }
    const QJsonValue errors = doc.object().value(QStringLiteral("Errors"));
    if (!errors.isArray())
        return;
    for (const QJsonValue& e : errors.toArray()) {
        if (!e.isObject() || e.toObject().isEmpty())
            continue;
        // QtCore's JSON keeps the pairs sorted by name; an error object holds one pair.
        const QString name = e.toObject().keys().value(0);
        const QString value = e.toObject().value(name).toVariant().toString();
        WriteAppLogClass(QStringLiteral("TSendVralStatThread"),
                         kPrefix + QStringLiteral("ID = %1. Description = %2.").arg(name, value), false);
    }
}

QString SendVralStatistics(TExecutedActionLog* log, const TVralUpload& upload)
{
    TAnalysisStatistics st;
    st.ReadFromRegistry();
    const QString ps = log ? log->GetJSONStat() : QString();
    const QStringList names{"CID", "GUID", "PID", "PV", "PS", "HASH", "PLATFORM", "P1", "P2", "P3",
                            "P4",  "P5",   "P6",  "P7", "P8", "P9",   "P10"};
    const QStringList values{upload.CustomerID,
                             upload.GUID,
                             upload.ProductID,
                             upload.ProductVersion,
                             ps,
                             StatisticsHash(ps),
                             QStringLiteral("x64"),
                             QString::number(UsageUnixSeconds(st.FStartDate)),
                             QString::number(st.FScriptsManual),
                             QString::number(st.FScriptsJob),
                             QString::number(st.FLOCManual),
                             QString::number(st.FLOCJob),
                             QString::number(st.FCRAlerts),
                             QString::number(st.FSubprograms),
                             QString::number(st.FCM_CC),
                             QString::number(st.FCM_MI),
                             QString::number(st.FCM_HV)};
    const QString reply =
        HttpPostForm(upload.ScriptsUrl + QStringLiteral("vral_statistics.php"), names, values, false, true);
    CheckStatisticsReply(reply);
    return reply;
}

namespace {
std::atomic<bool> g_senderRunning{false};
} // namespace

bool TSendVralStatThread::Start(TExecutedActionLog* log, const TVralUpload& upload)
{
    bool expected = false;
    if (!g_senderRunning.compare_exchange_strong(expected, true))
        return false;
    // The sender frees itself when it ends; the flag is the process-wide reference.
    std::thread([log, upload] {
        try {
            SendVralStatistics(log, upload);
        } catch (const std::exception& e) {
            WriteAppLogClass(QStringLiteral("TSendVralStatThread"),
                             QStringLiteral("Error occured due sending Vral metadata. Exception = ")
                                 + QString::fromUtf8(e.what()),
                             false);
        }
        g_senderRunning = false;
    }).detach();
    return true;
}

bool TSendVralStatThread::Running()
{
    return g_senderRunning;
}

void TSendVralStatThread::WaitForEnd()
{
    while (g_senderRunning)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace tw

namespace tw {

QString InitUsageStatId()
{
    const QString key = QStringLiteral("\\Software\\Tarnwell\\Preferences");
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (r.OpenKeyReadOnly(key) && r.ValueExists(QStringLiteral("StatGUID"))) {
        const QString id = r.ReadString(QStringLiteral("StatGUID"));
        if (!id.isEmpty())
            return id;
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    ::reg::Registry w(::reg::HKEY_CURRENT_USER);
    if (w.OpenKey(key, true))
        w.WriteString(QStringLiteral("StatGUID"), id);
    return id;
}

bool StartUsageUpload(TExecutedActionLog* log, const TVralUpload& upload, bool sendClickStatistics)
{
    if (!sendClickStatistics || TSendVralStatThread::Running())
        return false;
    return TSendVralStatThread::Start(log, upload);
}

} // namespace tw
