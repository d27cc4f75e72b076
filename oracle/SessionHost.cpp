#include "oracle/SessionHost.h"
#include "oracle/DMod.h"
#include "oracle/OracleErrors.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/rtl/Exception.h"

#include "TarnwellVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tw {

SessionPreferences& sessionPreferences()
{
    static SessionPreferences prefs;
    return prefs;
}

UnattendedRunState& unattendedRunState()
{
    static UnattendedRunState state;
    return state;
}

void SessionHost::SetMainStatus(MainStatus panel, const QString& text)
{
    m_status[int(panel)] = text;
}

void SessionHost::HandleAppException(TDM& dm, const std::exception& e)
{
    DefaultHandleAppException(dm, e);
}

bool SessionHost::ShowChangePasswordDialog(const QString&, int, QString&)
{
    return false;
}

QString SessionHost::ProgramPath() const
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString SessionHost::ProductNameWithVersion() const
{
    QString v = QStringLiteral("%1.%2").arg(TW_VERSION_MAJOR).arg(TW_VERSION_MINOR);
    const QString stage = QStringLiteral(TW_VERSION_STAGE);
    if (!stage.isEmpty())
        v += QLatin1Char(' ') + stage;
    v += sizeof(void*) == 8 ? QStringLiteral(" (64-bit)") : QStringLiteral(" (32-bit)");
    return QStringLiteral("Tarnwell ") + v;
}

void DefaultHandleAppException(TDM& dm, const std::exception& e)
{
    const auto* own = dynamic_cast<const rtl::Exception*>(&e);
    QString text = own ? own->message() : QString::fromUtf8(e.what());
    if (text.isEmpty())
        text = PickLangText(QStringLiteral("Unknown error./Неизвестная ошибка./"));
    WriteAppLogClass(QString::fromLatin1(own ? own->className() : "Exception"), text, false);
    const QString code = ExtractOracleErrorCode(text);
    if (IsFatalOracleError(code)) {
        dm.ConfirmReconnect(text, code);
        return;
    }
    if (!unattendedRunState().DialogsSuppressed)
        AppMessageBox(text, mtError, mbOKOnly);
}

QString OracleHomeParenthesisWarning(const QString& appName, const QString& programPath)
{
    if (!programPath.contains(QLatin1Char('(')) && !programPath.contains(QLatin1Char(')')))
        return {};
    return PickLangText(
               QStringLiteral("The %1 installation folder name contains a parenthesis. According to Oracle Metalink, "
                              "Doc ID 334528, Oracle Clients 10g and older are unable to connect to Oracle "
                              "databases if the application is installed in a folder containing a parenthesis."
                              "\r\n\r\nAs a workaround, please use Oracle Client 11g and higher or reinstall %1 "
                              "in a folder with no parenthesis./"))
        .arg(appName);
}

} // namespace tw
