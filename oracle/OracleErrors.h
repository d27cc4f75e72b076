#pragma once
// Oracle error codes in message texts, and the connect-as mode from its name.
#include "oracle/OracleSession.h"

#include <QString>

namespace tw {

// "ORA-03113" of "ORA-03113: end-of-file ..."; empty when the message has no code.
QString ExtractOracleErrorCode(const QString& message);
// True for the codes that mean the session is lost (exact, case-sensitive).
bool IsFatalOracleError(const QString& code);
// "NORMAL", "SYSDBA", "SYSOPER" in any case; anything else is normal.
TConnectAs ConnectAsFromText(const QString& text);
QString ConnectAsText(TConnectAs mode);

} // namespace tw
