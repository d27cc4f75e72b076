#pragma once
// The kinds of stored PL/SQL objects a script can hold.
#include <QString>
#include <functional>

namespace tw {

class TParserObjectType {
public:
    enum Types {
        otProcedure,
        otFunction,
        otPackageSpecification,
        otPackageBody,
        otObjectTypeSpecification,
        otObjectTypeBody,
        otTrigger,
        otNotSupported
    };
    using TObjectTypeIterateProc = std::function<void(Types)>;
    using TObjectTypeIterateProcBreak = std::function<void(Types, bool& stop)>;

    static QString GetName(Types AType);
    static QString GetDisplayTitle(Types AType);
    static QString GetDefaultFileExtension(Types AType);
    static void Iterate(const TObjectTypeIterateProc& AProc);
    static void Iterate(const TObjectTypeIterateProcBreak& AProc);
    static Types FromString(const QString& AName);
};

} // namespace tw
