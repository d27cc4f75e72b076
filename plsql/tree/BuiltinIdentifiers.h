#pragma once
// Names that Oracle itself supplies: the built-in packages, functions, types and
// predefined exceptions, and the names of the STANDARD package.
#include <QString>
#include <cstddef>

namespace tw {

class TBuiltinIdentifiers {
public:
    enum TIdentType { itSubprogram, itType, itPackage, itException, itUnknown };

    struct TBuiltIn {
        TIdentType FType = itUnknown;
        int FFlag = 0;
        QString FResultType;  // "NUMBER", "STRING" or empty
    };

    static bool Contains(const QString& AIdentifier);
    static TIdentType GetType(const QString& AIdentifier);
    static QString GetFunctionResultType(const QString& AIdentifier);
    static bool IsSubprogram(const QString& AIdentifier) { return GetType(AIdentifier) == itSubprogram; }
    static bool IsType(const QString& AIdentifier) { return GetType(AIdentifier) == itType; }
    static bool IsPackage(const QString& AIdentifier) { return GetType(AIdentifier) == itPackage; }
    static bool IsException(const QString& AIdentifier) { return GetType(AIdentifier) == itException; }
    static bool IsUserDefined(const QString& AIdentifier) { return GetType(AIdentifier) == itUnknown; }

    // Entries of the table, for its self-test.
    static int Count();
};

bool IsStandardName(const QString& text);
// The lines of the STANDARD name list (sorted, ROWID twice), for its self-test.
int StandardNamesCount();
QString StandardNamesLine(int index);

namespace builtin_data {
struct TNameArray {
    const char16_t* const* names;
    size_t count;
};
enum class TTableId { NumberFunctions, StringFunctions, OtherFunctions, Types, Exceptions, Packages,
                      StandardFunctions, StandardDatatypes };
const TNameArray& Table(TTableId id);
} // namespace builtin_data

} // namespace tw
