#include "tools/twtool/twtool.h"
#include "common/DDLText.h"
#include "common/ObjectTypes.h"
#include "common/OracleNames.h"
#include "common/ScriptHeader.h"

#include <stdexcept>

// quote-name NAME...: each name as generated SQL writes it (dotted names part by part).
static int cmdQuoteName(const QStringList& args)
{
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool quote-name NAME...\n";
        return 2;
    }
    for (const QString& a : args)
        twtool::out() << tw::QuoteDottedName(a) << "\n";
    return 0;
}

// object-kind KIND [--version V]: KIND is an ordinal, an enumerator name or a native name.
static int cmdObjectKind(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString version = twtool::takeOption(args, QStringLiteral("--version"), QStringLiteral("7.3"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool object-kind [--version V] ORDINAL|ttName|NATIVE NAME\n";
        return 2;
    }
    bool isNumber = false;
    const int ordinal = args.first().toInt(&isNumber);
    tw::TObjectType kind = tw::ttUnknown;
    if (isNumber && tw::IsValidObjectType(ordinal))
        kind = static_cast<tw::TObjectType>(ordinal);
    else if (args.first().startsWith(QLatin1String("tt")))
        kind = tw::ObjectTypeFromValueName(args.first());
    else
        kind = tw::GetNativeObjectType(args.first());
    auto& o = twtool::out();
    o << "ordinal: " << int(kind) << "\n";
    o << "value: " << tw::ObjectTypeValueName(kind) << "\n";
    o << "name: " << tw::ObjectTypeToName(kind, version) << "\n";
    o << "oracle type: " << tw::ObjectTypeToOracleType(kind, version) << "\n";
    o << "base: " << tw::ObjectTypeValueName(tw::ObjectTypeFromNative(kind)) << "\n";
    o << "schemaless: " << (tw::IsSpecialDDLObjectTypeForVersion(kind, version) ? "yes" : "no") << "\n";
    return 0;
}

// script-header FILE|-: the object a CREATE command makes.
static int cmdScriptHeader(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool script-header FILE|-\n";
        return 2;
    }
    try {
        QString owner, name, type;
        int line = 0, column = 0;
        const bool found = tw::ParseScriptObjectHeader(twtool::readInput(args.first()), owner, name, type, line, column);
        auto& o = twtool::out();
        o << "found: " << (found ? "yes" : "no") << "\n";
        o << "type: " << type << "\nowner: " << owner << "\nname: " << name << "\n";
        o << "line: " << line << "\ncolumn: " << column << "\n";
        return found ? 0 : 1;
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 2;
    }
}

// move-schema OLD NEW FILE|- [--quoted]: the DDL text with its owner prefixes rewritten.
static int cmdMoveSchema(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const bool quoted = twtool::takeFlag(args, QStringLiteral("--quoted"));
    if (args.size() != 3) {
        twtool::err() << "usage: twtool move-schema [--quoted] OLD NEW FILE|-   (NEW may be \"\")\n";
        return 2;
    }
    try {
        twtool::out() << tw::ReplaceSchemaInDDLText(twtool::readInput(args.at(2)), args.at(0), args.at(1), quoted);
        return 0;
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 2;
    }
}

TW_COMMAND("quote-name", "NAME...   Oracle names as generated SQL writes them", cmdQuoteName);
TW_COMMAND("object-kind", "[--version V] KIND   names, keyword and base kind of an object kind", cmdObjectKind);
TW_COMMAND("script-header", "FILE|-   kind, owner and name of the object a CREATE command makes", cmdScriptHeader);
TW_COMMAND("move-schema", "[--quoted] OLD NEW FILE|-   DDL text moved to another schema", cmdMoveSchema);
