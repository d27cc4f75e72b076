#pragma once
// Pieces of DDL text: owner prefixes, grants and revokes, constraint words.
// Texts only; nothing here runs SQL.
#include "common/ObjectTypes.h"
#include <QString>

namespace tw {

// "(" + text + ")", or empty for an empty text; a check condition that spans
// lines starts on a line of its own. (The DDL clause classes' framing.)
QString FramingParentheses(const QString& text, TObjectType kind);

// Cut at the first "."; both parts lose their surrounding double quotes.
void SplitOwnerAndName(const QString& text, QString& owner, QString& name);

// Rewrites every owner prefix "OLD." into "NEW." (or drops it for an empty
// new schema), leaving comments, string literals, quoted identifiers and
// database-link names alone. In texts calling DBMS_SCHEDULER, DBMS_REFRESH,
// DBMS_RULE_ADM or DBMS_AQADM, literals that start with the prefix are
// rewritten too, since those calls carry object names in strings.
QString ReplaceSchemaInDDLText(const QString& ddl, const QString& oldSchema, const QString& newSchema,
                               bool replaceQuoted);

// Privileges on rule objects as constants of the rule administration package.
QString RuleObjectPrivilegeName(const QString& objectTypeName, const QString& privilege);
// One PL/SQL block per privilege, separated by "/" lines.
QString BuildRuleObjectGrantText(const QString& object, const QString& objectTypeName, const QString& grantee,
                                 const QString& privileges, bool grant, bool withGrantOption);
// GRANT or REVOKE statement; object and grantee come already quoted.
QString BuildGrantRevokeText(const QString& object, const QString& objectTypeName, const QString& grantee,
                             const QString& privileges, bool grant, bool withGrantOption,
                             const QString& suffix);
// P, U, R, C and V of the constraint dictionary; empty for any other letter.
QString ConstraintTypeKeyword(const QString& constraintType);

} // namespace tw
