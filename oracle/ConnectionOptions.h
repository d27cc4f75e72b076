#pragma once
// Choosing and loading the Oracle client before a logon.
#include <QString>

#include <exception>

namespace tw {

class OracleClient;

// Loads the wanted home and library, or the primary ones when the wanted
// library is not among those found. Errors go to ReportOracleClientError.
void SelectOracleClient(OracleClient& client, const QString& primaryHome, const QString& primaryLibrary,
                        const QString& home, const QString& library);
// Reloads the client with its current home and library; errors go to ReportOracleClientError.
void InitializeOracleClient(OracleClient& client);
// Releases the client, takes the home and library given (when not empty)
// and loads it again; errors reach the caller.
void ReinitializeOracleClient(OracleClient& client, const QString& homeName, const QString& library);
// Shows a client error once per text (unless dialogs are suppressed); in
// an unattended run sets the job's outcome bits 0x8007 and, with dialogs
// suppressed, writes the application log.
void ReportOracleClientError(const std::exception& e);
// Forgets the text reported last (tests).
void ResetOracleClientErrorReport();
// Frees our own handles of the loaded client. False when the library stays
// in the process (another part of the process holds it): a restart is needed.
bool UnloadOracleLibraries(OracleClient& client);
// "Connection Settings (OCI Version 19.8)".
QString ConnectionSettingsCaption(OracleClient& client);

} // namespace tw
