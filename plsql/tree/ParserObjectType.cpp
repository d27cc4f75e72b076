#include "plsql/tree/ParserObjectType.h"
#include "plsql/tree/Stacks.h"

namespace tw {

namespace {
struct KindRow {
    const char16_t* name;
    const char16_t* title;
    const char16_t* extension;
};
const KindRow kKinds[] = {
    {u"PROCEDURE", u"Procedure", u"prc"},
    {u"FUNCTION", u"Function", u"fnc"},
    {u"PACKAGE", u"Package Specification", u"pks"},
    {u"PACKAGE BODY", u"Package Body", u"pkb"},
    {u"TYPE", u"Object Type Specification", u"tps"},
    {u"TYPE BODY", u"Object Type Body", u"tpb"},
    {u"TRIGGER", u"Trigger", u"trg"},
    {u"", u"Other", u"sql"},
};
const KindRow* row(TParserObjectType::Types t)
{
    const int i = static_cast<int>(t);
    return i >= 0 && i <= TParserObjectType::otNotSupported ? &kKinds[i] : nullptr;
}
} // namespace

QString TParserObjectType::GetName(Types AType)
{
    const KindRow* r = row(AType);
    return r ? QString::fromUtf16(r->name) : QString();
}

QString TParserObjectType::GetDisplayTitle(Types AType)
{
    const KindRow* r = row(AType);
    return r ? QString::fromUtf16(r->title) : QString();
}

QString TParserObjectType::GetDefaultFileExtension(Types AType)
{
    const KindRow* r = row(AType);
    return r ? QString::fromUtf16(r->extension) : QString();
}

void TParserObjectType::Iterate(const TObjectTypeIterateProc& AProc)
{
    for (int i = otProcedure; i <= otNotSupported; ++i)
        AProc(static_cast<Types>(i));
}

void TParserObjectType::Iterate(const TObjectTypeIterateProcBreak& AProc)
{
    for (int i = otProcedure; i <= otNotSupported; ++i) {
        bool stop = false;
        AProc(static_cast<Types>(i), stop);
        if (stop)
            break;
    }
}

TParserObjectType::Types TParserObjectType::FromString(const QString& AName)
{
    Types result = otNotSupported;
    const QString upper = UpperCaseInvariant(AName);
    Iterate([&](Types t, bool& stop) {
        if (GetName(t) == upper) {
            result = t;
            stop = true;
        }
    });
    return result;
}

} // namespace tw
