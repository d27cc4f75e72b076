#include "ui/main/model/MainWindowBus.h"

#include <QHash>
#include <QMetaObject>
#include <QThread>

#include <unistd.h>

namespace tw::ui {

QString MainMessageName(TMainMessage msg)
{
    static const QHash<int, const char*> names = {
        {0x11, "QueryEndSession"},       {0x411, "SupportDeskRequest"}, {0x413, "HelpRequest"},
        {0x42E, "SupportCheckFinished"}, {0x448, "SupportNewMessages"}, {0x449, "SupportHasUpdates"},
        {0x464, "ProjectOpenedNotice"},  {0x465, "ProjectTreeDisabled"}, {0x466, "AfterShow"},
        {0x468, "EditVariable"},         {0x591, "WordListsLoaded"},    {0x592, "WordListTree"},
        {0x594, "CodeInsightRequest"},   {0x596, "CodeExplorerFrame"},  {0x597, "TriggerDetails"},
        {0x598, "MainSession"},          {0x599, "OracleVersion"},      {0x59A, "SysViewPrefix"},
        {0x59B, "CodeInsightError"},     {0x5A4, "InitUsageStatId"},    {0x401, "MessengerUnread"},
        {0x4CE, "RefreshCaption"},       {0x59C, "ToggleTitleFlag"},    {0x59D, "LastAnalyzerOptions"},
        {0x59E, "MailPasswordRequest"},  {0x59F, "PostPasswordRequest"}, {0x5A1, "AliveProbe"}};
    const int n = static_cast<int>(msg);
    const QString hex = QStringLiteral("0x%1").arg(n, 0, 16).toUpper().replace(QLatin1String("0X"), QLatin1String("0x"));
    const char* name = names.value(n, nullptr);
    return name ? hex + QLatin1Char(' ') + QLatin1String(name) : hex;
}

QString MainWindowEndpointName() { return QStringLiteral("tarnwell-main-%1").arg(::getuid()); }

MainWindowBus::MainWindowBus(QObject* parent) : QObject(parent) {}

void MainWindowBus::setHandler(TMainMessage msg, Handler handler) { FHandlers.insert(static_cast<int>(msg), std::move(handler)); }

bool MainWindowBus::hasHandler(TMainMessage msg) const { return FHandlers.contains(static_cast<int>(msg)); }

qintptr MainWindowBus::deliver(TMainMessage msg, qintptr wParam, qintptr lParam)
{
    if (trace)
        trace(msg, wParam, lParam);
    const auto it = FHandlers.constFind(static_cast<int>(msg));
    if (it == FHandlers.constEnd() || !*it)
        return 0;
    // A copy: a handler may replace handlers while it runs.
    const Handler h = *it;
    return h(wParam, lParam);
}

void MainWindowBus::post(TMainMessage msg, qintptr wParam, qintptr lParam)
{
    QMetaObject::invokeMethod(this, [this, msg, wParam, lParam] { deliver(msg, wParam, lParam); }, Qt::QueuedConnection);
}

qintptr MainWindowBus::send(TMainMessage msg, qintptr wParam, qintptr lParam)
{
    if (QThread::currentThread() == thread())
        return deliver(msg, wParam, lParam);
    qintptr result = 0;
    QMetaObject::invokeMethod(this, [&] { result = deliver(msg, wParam, lParam); }, Qt::BlockingQueuedConnection);
    return result;
}

} // namespace tw::ui
