#include "oracle/ConnectionOptions.h"
#include "oracle/OracleClient.h"

#include "common/AppMessages.h"
#include "common/FileVersion.h"
#include "common/LangText.h"
#include "oracle/SessionHost.h"
#include "platform/rtl/Exception.h"

#include <QDir>

namespace tw {

namespace {

QString& lastReportedText()
{
    static QString text;
    return text;
}

QString messageOf(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&e))
        return own->message();
    return QString::fromUtf8(e.what());
}

} // namespace

void ResetOracleClientErrorReport()
{
    lastReportedText().clear();
}

void ReportOracleClientError(const std::exception& e)
{
    const QString text = messageOf(e);
    UnattendedRunState& run = unattendedRunState();
    if (text != lastReportedText() && !run.DialogsSuppressed)
        AppMessageBox(text, mtError, mbOKOnly, 0, true);
    lastReportedText() = text;
    if (run.CommandLineRun) {
        run.Outcome |= 0x8007;
        if (run.DialogsSuppressed)
            WriteAppLogClass(QStringLiteral("OracleClient"), text, false);
    }
}

bool UnloadOracleLibraries(OracleClient& client)
{
    const QString library = client.currentOCILibrary();
    const bool wasLoaded = client.loaded();
    client.release();
    return !wasLoaded || library.isEmpty() || !OracleClient::stillResident(library);
}

void ReinitializeOracleClient(OracleClient& client, const QString& homeName, const QString& library)
{
    const QString folder = QDir::currentPath();
    client.release();
    if (!homeName.isEmpty())
        client.setCurrentHomeName(homeName);
    if (!library.isEmpty())
        client.setCurrentOCILibrary(library);
    try {
        client.load();
    } catch (...) {
        QDir::setCurrent(folder);
        throw;
    }
    QDir::setCurrent(folder);
}

void InitializeOracleClient(OracleClient& client)
{
    try {
        ReinitializeOracleClient(client, client.currentHomeName(), client.currentOCILibrary());
        if (!client.loaded())
            client.load();
        client.rebuildServiceNames();
    } catch (const std::exception& e) {
        ReportOracleClientError(e);
    }
}

void SelectOracleClient(OracleClient& client, const QString& primaryHome, const QString& primaryLibrary,
                        const QString& home, const QString& library)
{
    const QString folder = QDir::currentPath();
    const QString before = client.currentOCILibrary();
    if (!UnloadOracleLibraries(client) && !before.isEmpty() && before != library) {
        ReportOracleClientError(EOracleClientError(
            PickLangText(QStringLiteral("The Oracle client %1 cannot be unloaded; restart Tarnwell to use another "
                                        "client./Клиент Oracle %1 не удается выгрузить; перезапустите Tarnwell, "
                                        "чтобы использовать другой клиент./"))
                .arg(before)));
    }
    QDir::setCurrent(folder);
    client.setCurrentHomeName(home);
    if (!client.ociLibrariesFound().contains(library)) {
        client.setCurrentHomeName(primaryHome);
        client.setCurrentOCILibrary(primaryLibrary);
    } else {
        client.setCurrentOCILibrary(library);
    }
    InitializeOracleClient(client);
    QDir::setCurrent(folder);
}

QString ConnectionSettingsCaption(OracleClient& client)
{
    QString version;
    if (!client.currentOCILibrary().isEmpty()) {
        QString majorMinor, release, build, stage;
        if (GetFileVersionParts(client.currentOCILibrary(), majorMinor, release, build, stage))
            version = majorMinor;
    }
    if (version.isEmpty() || version == QLatin1String("0.0"))
        version = client.clientVersion();
    return PickLangText(QStringLiteral("Connection Settings/Настройки подключения/")) + QStringLiteral(" (OCI ") +
           QStringLiteral("Version ") + version + QLatin1Char(')');
}

} // namespace tw
