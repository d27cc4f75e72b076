#pragma once
// What the materialized view and materialized view log readers share: the
// storage lines of the container table, the USING INDEX clause and the log
// table, which differ only in their conditions.
#include "ddl/objects/Readers.h"

#include <QHash>
#include <QSet>

namespace tw {

class OracleQuery;

namespace ddlreaders {

enum class MViewSegment { Container, UsingIndex, LogTable };

// A result row by column name, NULL as an empty text.
using MViewRow = QHash<QString, QString>;
MViewRow CurrentMViewRow(const OracleQuery& q);

// PCTFREE, PCTUSED, INITRANS, MAXTRANS and the STORAGE ( ... ) lines of a
// row. Returns the keywords of the lines written ("PCTFREE", "INITIAL",
// "FREELIST GROUPS" and so on).
QSet<QString> AddMViewStorageLines(QStringList& lines, const MViewRow& row, MViewSegment segment,
                                   const QString& targetVersion);

void bindMViewString(OracleQuery& q, const QString& name, const QString& value);

// Without its trailing characters of code 32 or below.
QString TrimTrailingControlChars(const QString& text);

} // namespace ddlreaders
} // namespace tw
