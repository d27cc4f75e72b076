#include "common/ObjectKindVocabulary.h"

#include "common/TextFields.h"

#include <atomic>

namespace tw {

namespace {

std::atomic<ObjectKindFileExtFn> g_fileExt{nullptr};

// Folder kinds convert like their single kinds.
TOraObjectType singular(TOraObjectType type)
{
    if (type >= otProcedures && type <= otTriggers)
        return TOraObjectType(type - otProcedures + otProcedure);
    return type;
}

struct KindRow {
    const char* keyword;
    const char* caption;
    const char* plural;
};

const KindRow& row(TOraObjectType type)
{
    static const KindRow rows[] = {
        {"CONNECTION", "Connections", "none/нет типа/"},
        {"SCHEMA", "Schemas", "none/нет типа/"},
        {"PROCEDURE", "Procedures", "procedures/процедуры/"},
        {"FUNCTION", "Functions", "functions/функции/"},
        {"PACKAGE", "Packages", "packages/пакеты/"},
        {"PACKAGE BODY", "Package Bodies", "package bodies/тела пакетов/"},
        {"TYPE", "Types", "types/типы/"},
        {"TYPE BODY", "Type Bodies", "type bodies/тела типов/"},
        {"TRIGGER", "Triggers", "triggers/триггера/"},
    };
    static const KindRow none = {"NONE", "None", "none/нет типа/"};
    const TOraObjectType s = singular(type);
    return s >= otConnection && s <= otTrigger ? rows[s] : none;
}

const char* const kDefaultExts[] = {"prc", "fnc", "pks", "pkb", "tps", "tpb", "trg"};

} // namespace

void setObjectKindFileExtHook(ObjectKindFileExtFn fn)
{
    g_fileExt = fn;
}

QString OraObjectTypeToKeyword(TOraObjectType type)
{
    return QString::fromUtf8(row(type).keyword);
}

QString OraObjectTypeToCaption(TOraObjectType type)
{
    return QString::fromUtf8(row(type).caption);
}

QString OraObjectTypeToLangPlural(TOraObjectType type)
{
    return QString::fromUtf8(row(type).plural);
}

QString OraObjectTypeFileExt(TOraObjectType type)
{
    const TOraObjectType s = singular(type);
    if (s < otProcedure || s > otTrigger)
        return QStringLiteral("sql");
    const int kind = s - otProcedure;
    if (const ObjectKindFileExtFn fn = g_fileExt.load())
        return fn(kind);
    return QString::fromLatin1(kDefaultExts[kind]);
}

TOraObjectType KeywordToOraObjectType(const QString& keyword)
{
    static const struct {
        const char* keyword;
        TOraObjectType type;
    } keywords[] = {
        {"PROCEDURE", otProcedure}, {"FUNCTION", otFunction}, {"PACKAGE", otPackage},
        {"PACKAGE BODY", otPkgBody}, {"TYPE", otType},         {"TYPE BODY", otTypeBody},
        {"TRIGGER", otTrigger},     {"CONNECTION", otConnection}, {"SCHEMA", otSchema},
        {"SCHEMAS", otSchemas},
    };
    for (const auto& k : keywords)
        if (keyword == QLatin1String(k.keyword))
            return k.type;
    return otUnknown;
}

TOraObjectType KeywordToOraObjectTypeEx(const QString& keyword, bool plural)
{
    const TOraObjectType t = KeywordToOraObjectType(keyword);
    if (plural && t >= otProcedure && t <= otTrigger)
        return TOraObjectType(t - otProcedure + otProcedures);
    return t;
}

QString SingularTypeKeyword(const QString& text)
{
    static const struct {
        const char* plural;
        const char* single;
    } words[] = {
        {"PROCEDURES", "PROCEDURE"}, {"FUNCTIONS", "FUNCTION"},   {"PACKAGES", "PACKAGE"},
        {"PACKAGE BODIES", "PACKAGE BODY"}, {"TYPES", "TYPE"},   {"TYPE BODIES", "TYPE BODY"},
        {"TRIGGERS", "TRIGGER"},     {"SCHEMAS", "SCHEMA"},       {"CONNECTIONS", "CONNECTION"},
    };
    const QString u = UpperCodeUnits(text);
    for (const auto& w : words)
        if (u == QLatin1String(w.plural))
            return QString::fromLatin1(w.single);
    return QStringLiteral("none");
}

} // namespace tw
