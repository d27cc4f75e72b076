#pragma once
// Shared routines that need the Oracle session.
#include "common/ObjectTypes.h"
#include "oracle/OracleSession.h"

namespace tw {

// True when ALL_USERS has the user, compared exactly as passed. Errors of
// the session (no connection, no privilege) reach the caller.
bool DBUserExists(const QString& userName, OracleSession& session);

// The data type of the current row of a *_TAB_COLUMNS query, as written in
// a column definition; with show char semantics VARCHAR2 and CHAR columns
// carry BYTE or CHAR.
QString ColumnTypeFromQuery(const OracleQuery& query, bool showCharSemantics);

// False without a session; otherwise by the session's server version.
bool IsSpecialDDLObjectType(TObjectType kind, const OracleSession* session);

} // namespace tw
