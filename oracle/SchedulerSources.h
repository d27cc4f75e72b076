#pragma once
// What scheduler objects, rule objects and editions refer to, read from the
// scheduler's own dictionary views (the ordinary dependency view does not
// know them), and the FROM sources of three scheduler views that older
// servers only have in their base tables. Owners and names are bound; the
// referenced-object set carries dictionary values inside SQL literals with
// their quotes doubled.
#include "common/ObjectTypes.h"
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

class OracleQuery;
class OracleSession;

QString SchedulerJobsViewSource(const QString& version, const QString& prefix);
QString SchedulerDBDestsViewSource(const QString& prefix, const QString& version);
QString SchedulerDestsViewSource(const QString& prefix, const QString& version);

// The union of "SELECT 'KIND', 'OWNER', 'NAME' FROM DUAL" lines ("UNION"
// between two), each line followed by CR LF; the NULL triple when nothing
// was found. `schemaNames` is the caller's cache of LoadSchemaNames (a
// fresh list per call without one). Oracle errors reach the caller.
QString BuildReferencedObjectsSet(OracleSession* session, const QString& version, const QString& prefix,
                                  const QString& owner, const QString& name, TObjectType objectType,
                                  bool skipGeneratedRules, rtl::StringList* schemaNames = nullptr);
// Clears the query and writes the objects-view query over that set; nothing
// without a session.
void BuildReferencedObjectsQuery(OracleQuery& query, OracleSession* session, const QString& version,
                                 const QString& prefix, const QString& owner, const QString& name,
                                 TObjectType objectType, bool skipGeneratedRules,
                                 rtl::StringList* schemaNames = nullptr);

// Users owning objects, PUBLIC and the logon user and schema, each entry with
// the session as its object; read only when the list has no entry of this
// session. Throws rtl::Exception "Undefined session" without one.
void LoadSchemaNames(OracleSession* session, const QString& version, const QString& prefix, rtl::StringList& list);
// Inserts at the case-insensitive sorted place unless the list holds the name.
void InsertSortedUnique(rtl::StringList& list, const QString& name);

} // namespace tw
