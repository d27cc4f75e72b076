#pragma once
// Dictionary queries of the user and object lists, stored source of program
// units and triggers, trigger DDL rebuilt from its dictionary row, and the
// CREATE OR REPLACE header put in front of a stored source.
#include <QString>
#include <QStringList>

namespace tw {

class OracleQuery;
class OracleSession;
class TDM;

struct StoredSourceContext {
    OracleSession* session = nullptr;
    QString version; // short server version text ("B.2")
    QString prefix = QStringLiteral("ALL");
    bool includeDBOwner = false; // generated names carry their owner
    // The user of the session: its objects come from the USER_ views.
    QString connectedUser() const;
};

// The main session of the data module with its version and view prefix.
StoredSourceContext StoredSourceContextOf(TDM& dm, bool includeDBOwner);

void BuildUserListSQL(OracleQuery& q, const QString& serverVersion, bool countOnly);
void BuildObjectListSQL(OracleQuery& q, const StoredSourceContext& ctx, const QString& owner,
                        const QString& objectType, const QString& nameMask, bool countOnly);
void BuildStoredSourceSQL(OracleQuery& q, const StoredSourceContext& ctx, const QString& owner,
                          const QString& objectType, const QString& name);
void BuildTriggerTextSQL(OracleQuery& q, const StoredSourceContext& ctx, const QString& owner,
                         const QString& objectType, const QString& name, bool wrappedCheck);

void ReadStoredObjectSource(const StoredSourceContext& ctx, const QString& owner, const QString& objectType,
                            const QString& name, QStringList& lines);
void ReadTriggerTexts(const StoredSourceContext& ctx, const QString& owner, const QString& objectType,
                      const QString& name, QStringList& lines, bool wrappedCheck);
// The query stands on the trigger's row.
void RebuildTriggerDDL(const StoredSourceContext& ctx, const QString& owner, const QString& triggerName,
                       const OracleQuery& q, QStringList& lines);
void CompleteCreateHeader(const QString& objectType, const QString& name, const QString& owner, QStringList& lines,
                          bool includeDBOwner);

QString NormalizeObjectName(const QString& name);
QString MatchCaseOf(const QString& text, const QString& sample);

} // namespace tw
