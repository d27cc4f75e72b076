#include "common/DDLText.h"
#include "common/NameTextHelpers_p.h"
#include "common/OracleNames.h"

namespace tw {

using namespace names_detail;

QString FramingParentheses(const QString& text, TObjectType kind)
{
    if (text.isEmpty())
        return {};
    const bool multiLine = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    const QString framed = QLatin1Char('(') + text + QLatin1Char(')');
    return kind == ttCheck && multiLine ? QStringLiteral("\r\n") + framed : framed;
}

void SplitOwnerAndName(const QString& text, QString& owner, QString& name)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        owner.clear();
        name = text;
    } else {
        owner = text.left(dot);
        name = text.mid(dot + 1);
    }
    owner = StripDoubleQuotes(owner);
    name = StripDoubleQuotes(name);
}

namespace {

enum class ScanState { Normal, String, CallString, Quoted, LineComment, BlockComment, DBLink };

bool isLinkNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'"' || c == u'@';
}

} // namespace

QString ReplaceSchemaInDDLText(const QString& ddl, const QString& oldSchema, const QString& newSchema,
                               bool replaceQuoted)
{
    if (oldSchema == newSchema)
        return ddl;
    const bool callMode = ddl.contains(QLatin1String("DBMS_SCHEDULER.")) ||
                          ddl.contains(QLatin1String("DBMS_REFRESH.")) ||
                          ddl.contains(QLatin1String("DBMS_RULE_ADM.")) ||
                          ddl.contains(QLatin1String("DBMS_AQADM."));
    const QString prefix = upperCodeUnits(QuoteOracleName(oldSchema)) + QLatin1Char('.');
    const QString quotedPrefix = QLatin1Char('"') + upperCodeUnits(oldSchema) + QLatin1String("\".");
    const bool oldIsSys = upperCodeUnits(oldSchema) == QLatin1String("SYS");

    QString s = ddl;
    auto prefixAt = [&](qsizetype pos) { return upperCodeUnits(s.mid(pos, prefix.size())) == prefix; };
    auto quotedPrefixAt = [&](qsizetype pos) { return QStringView(s).mid(pos).startsWith(quotedPrefix); };
    auto twoAt = [&](qsizetype pos, const char* two) { return QStringView(s).mid(pos, 2) == QLatin1String(two); };

    ScanState st = ScanState::Normal;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (st == ScanState::DBLink) {
            if (c == u'.') {
                st = ScanState::Normal;
                continue;
            }
            if (isLinkNameChar(c))
                continue;
            // A link name without a domain ends at the first character no name holds.
            st = ScanState::Normal;
        }
        if (st == ScanState::String) {
            if (c == u'\'')
                st = ScanState::Normal;
            continue;
        }
        if (st == ScanState::Quoted) {
            if (c == u'"')
                st = ScanState::Normal;
            continue;
        }
        if (st == ScanState::LineComment) {
            if (c == u'\r' || c == u'\n')
                st = ScanState::Normal;
            continue;
        }
        if (st == ScanState::BlockComment) {
            if (twoAt(i, "*/"))
                st = ScanState::Normal;
            continue;
        }
        if (st == ScanState::CallString) {
            // Its closing quote must not open a new literal.
            if (c == u'\'') {
                st = ScanState::Normal;
                continue;
            }
        } else if (c == u'\'') {
            st = callMode && prefixAt(i + 1) ? ScanState::CallString : ScanState::String;
            continue;
        } else if (c == u'"') {
            if (!(replaceQuoted && quotedPrefixAt(i))) {
                st = ScanState::Quoted;
                continue;
            }
        } else if (twoAt(i, "--")) {
            st = ScanState::LineComment;
            continue;
        } else if (twoAt(i, "/*")) {
            st = ScanState::BlockComment;
            continue;
        } else if (c == u'@') {
            st = ScanState::DBLink;
            continue;
        }

        // Letters, "_" and everything from "A" upward before the prefix make it part of another name.
        if (i > 0 && s.at(i - 1).unicode() >= u'A')
            continue;
        if (prefixAt(i)) {
            if (oldIsSys && QStringView(s).mid(i, 8) == QLatin1String("SYS.DBMS"))
                continue;
            s.remove(i, prefix.size());
            if (!newSchema.isEmpty()) {
                const QString ins = newSchema + QLatin1Char('.');
                s.insert(i, ins);
                i += ins.size() - 1;
            } else {
                --i; // the text now at i may hold a further prefix
            }
        } else if (quotedPrefixAt(i)) {
            s.remove(i, quotedPrefix.size());
            if (!newSchema.isEmpty()) {
                const QString ins = QLatin1Char('"') + newSchema + QLatin1String("\".");
                s.insert(i, ins);
                i += ins.size() - 1;
            } else {
                --i;
            }
        }
    }
    return s;
}

QString RuleObjectPrivilegeName(const QString& objectTypeName, const QString& privilege)
{
    QString object;
    if (objectTypeName == QLatin1String("RULE"))
        object = QStringLiteral("RULE");
    else if (objectTypeName == QLatin1String("RULE SET"))
        object = QStringLiteral("RULE_SET");
    else if (objectTypeName == QLatin1String("EVALUATION CONTEXT"))
        object = QStringLiteral("EVALUATION_CONTEXT");
    else
        return privilege;
    QString action;
    if (privilege == QLatin1String("ALL PRIVILEGES") || privilege == QLatin1String("ALL"))
        action = QStringLiteral("ALL");
    else if (privilege == QLatin1String("ALTER") || privilege == QLatin1String("EXECUTE"))
        action = privilege;
    else
        return privilege;
    return QLatin1String("SYS.DBMS_RULE_ADM.") + action + QLatin1String("_ON_") + object;
}

QString BuildRuleObjectGrantText(const QString& object, const QString& objectTypeName, const QString& grantee,
                                 const QString& privileges, bool grant, bool withGrantOption)
{
    const QChar comma = QLatin1Char(',');
    const QString list = privileges + comma;
    const int n = fieldCount(list, comma);
    const QString objectLit = QLatin1Char('\'') + doubleSingleQuotes(object) + QLatin1String("', ");
    const QString granteeLit = QLatin1Char('\'') + doubleSingleQuotes(grantee);
    QString result;
    for (int i = 1; i <= n; ++i) {
        const QString privilege = RuleObjectPrivilegeName(objectTypeName, delphiTrim(field(list, i, comma)));
        if (i > 1)
            result += QLatin1String("\r\n/\r\n");
        if (grant) {
            result += QLatin1String("BEGIN\r\n  SYS.DBMS_RULE_ADM.GRANT_OBJECT_PRIVILEGE (") + privilege +
                      QLatin1String(", ") + objectLit + granteeLit + QLatin1String("', ") +
                      (withGrantOption ? QLatin1String("TRUE") : QLatin1String("FALSE")) +
                      QLatin1String(");\r\nEND;");
        } else {
            result += QLatin1String("BEGIN\r\nSYS.DBMS_RULE_ADM.REVOKE_OBJECT_PRIVILEGE (") + privilege +
                      QLatin1String(", ") + objectLit + granteeLit + QLatin1String("');\r\nEND;");
        }
    }
    return result;
}

QString BuildGrantRevokeText(const QString& object, const QString& objectTypeName, const QString& grantee,
                             const QString& privileges, bool grant, bool withGrantOption,
                             const QString& suffix)
{
    const TObjectType type = GetNativeObjectType(objectTypeName);
    if (ObjectTypeInList(type, {ttRule, ttRuleSet, ttEvaluationContext}))
        return BuildRuleObjectGrantText(object, objectTypeName, grantee, privileges, grant, withGrantOption);

    QString on;
    if (!object.isEmpty()) {
        on = QStringLiteral(" ON ");
        // Only these kinds need their type word; the others are found by name.
        if (ObjectTypeInList(type, {ttJavaSource, ttJavaResource, ttDirectory, ttEdition, ttSQLTranslationProfile}))
            on += ObjectTypeToOracleType(type, QStringLiteral("7.3")) + QLatin1Char(' ');
        on += object;
    }
    if (!grant)
        return QLatin1String("REVOKE ") + privileges + on + QLatin1String(" FROM ") + grantee;
    QString text = QLatin1String("GRANT ") + privileges + on + QLatin1String(" TO ") + grantee;
    if (withGrantOption)
        text += QLatin1String(" WITH GRANT OPTION");
    if (!suffix.isEmpty())
        text += QLatin1Char(' ') + suffix;
    return text;
}

QString ConstraintTypeKeyword(const QString& constraintType)
{
    if (constraintType == QLatin1String("P"))
        return QStringLiteral("PRIMARY KEY");
    if (constraintType == QLatin1String("U"))
        return QStringLiteral("UNIQUE");
    if (constraintType == QLatin1String("R"))
        return QStringLiteral("FOREIGN KEY");
    if (constraintType == QLatin1String("C") || constraintType == QLatin1String("V"))
        return QStringLiteral("CHECK");
    return {};
}

} // namespace tw
