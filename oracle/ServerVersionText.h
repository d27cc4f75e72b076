#pragma once
#include <QString>

namespace tw {

class OracleSession;

// The short server version text: the major release as one character ("9",
// "A" for 10, "B" for 11 ...) and the rest from its first ".", at most 11
// characters; compared as plain text. With a database link the version is
// read through it. Empty without a session or for a link that is not a
// plain link name.
QString OracleServerVersionText(OracleSession* session, const QString& dbLink = {});
// The short form of a version as a server reports it ("11.2.0.4.0",
// or a banner holding it); a short text stays as it is.
QString ShortServerVersionText(const QString& version);
bool IsPlainDBLinkName(const QString& link);

} // namespace tw
