#pragma once
// The kinds of stored objects as the schema browser, the importer and the job
// builder name them: keywords, captions, bilingual plurals, file extensions.
#include <QString>

namespace tw {

// Single objects otProcedure..otTrigger; their folders otProcedures..otTriggers
// in the same order; otSchemas the folder of schemas; otConnection the root.
enum TOraObjectType : int {
    otConnection,
    otSchema,
    otProcedure,
    otFunction,
    otPackage,
    otPkgBody,
    otType,
    otTypeBody,
    otTrigger,
    otSchemas,
    otProcedures,
    otFunctions,
    otPackages,
    otPkgBodies,
    otTypes,
    otTypeBodies,
    otTriggers,
    otUnknown
};

QString OraObjectTypeToKeyword(TOraObjectType type);
QString OraObjectTypeToCaption(TOraObjectType type);
// Bilingual ("procedures/процедуры/"); the caller picks the language part.
QString OraObjectTypeToLangPlural(TOraObjectType type);
// The current default extension (without the dot) of the kind's scripts.
QString OraObjectTypeFileExt(TOraObjectType type);
// Exact, case-sensitive keyword; anything else otUnknown.
TOraObjectType KeywordToOraObjectType(const QString& keyword);
// With plural, the seven object keywords give the folder kinds.
TOraObjectType KeywordToOraObjectTypeEx(const QString& keyword, bool plural);
// "PACKAGE BODIES" -> "PACKAGE BODY" (case ignored); anything else "none".
QString SingularTypeKeyword(const QString& text);

// The application's current default extension of a parsed-object kind: 0
// procedure, 1 function, 2 package spec, 3 package body, 4 type spec,
// 5 type body, 6 trigger. Installed by the settings; until then
// the built-in defaults.
using ObjectKindFileExtFn = QString (*)(int kind);
void setObjectKindFileExtHook(ObjectKindFileExtFn fn);

} // namespace tw
