#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/Stacks.h"
#include "platform/rtl/StringList.h"
#include <QHash>

namespace tw {

namespace {

using namespace builtin_data;

struct BuiltinTable {
    QHash<QString, TBuiltinIdentifiers::TBuiltIn> entries;

    BuiltinTable()
    {
        auto fill = [this](TTableId id, TBuiltinIdentifiers::TIdentType type, const QString& result) {
            const TNameArray& a = Table(id);
            for (size_t i = 0; i < a.count; ++i)
                entries.insert(QString::fromUtf16(a.names[i]), {type, 0, result});
        };
        fill(TTableId::NumberFunctions, TBuiltinIdentifiers::itSubprogram, QStringLiteral("NUMBER"));
        fill(TTableId::StringFunctions, TBuiltinIdentifiers::itSubprogram, QStringLiteral("STRING"));
        fill(TTableId::OtherFunctions, TBuiltinIdentifiers::itSubprogram, QString());
        fill(TTableId::Types, TBuiltinIdentifiers::itType, QString());
        fill(TTableId::Exceptions, TBuiltinIdentifiers::itException, QString());
        fill(TTableId::Packages, TBuiltinIdentifiers::itPackage, QString());
    }
};

// Built once, on first use; read-only afterwards, so threads may share it.
const BuiltinTable& builtins()
{
    static const BuiltinTable table;
    return table;
}

struct StandardNames {
    rtl::StringList list;

    StandardNames()
    {
        // Filled unsorted, then sorted: the ignore setting acts only on a sorted
        // list, so ROWID, which stands in both arrays, is kept twice.
        list.setDuplicates(rtl::Duplicates::Ignore);
        for (TTableId id : {TTableId::StandardFunctions, TTableId::StandardDatatypes}) {
            const TNameArray& a = Table(id);
            for (size_t i = 0; i < a.count; ++i)
                list.add(UpperCaseInvariant(QString::fromUtf16(a.names[i])));
        }
        list.setSorted(true);
    }
};

const StandardNames& standardNames()
{
    static const StandardNames names;
    return names;
}

} // namespace

bool TBuiltinIdentifiers::Contains(const QString& AIdentifier)
{
    if (AIdentifier.isEmpty())
        return false;
    return builtins().entries.contains(UpperCaseInvariant(AIdentifier));
}

TBuiltinIdentifiers::TIdentType TBuiltinIdentifiers::GetType(const QString& AIdentifier)
{
    auto it = builtins().entries.constFind(UpperCaseInvariant(AIdentifier));
    return it == builtins().entries.constEnd() ? itUnknown : it->FType;
}

QString TBuiltinIdentifiers::GetFunctionResultType(const QString& AIdentifier)
{
    auto it = builtins().entries.constFind(UpperCaseInvariant(AIdentifier));
    return it == builtins().entries.constEnd() ? QString() : it->FResultType;
}

int TBuiltinIdentifiers::Count()
{
    return static_cast<int>(builtins().entries.size());
}

bool IsStandardName(const QString& text)
{
    int index = 0;
    return standardNames().list.find(UpperCaseInvariant(text), index);
}

int StandardNamesCount()
{
    return standardNames().list.count();
}

QString StandardNamesLine(int index)
{
    return standardNames().list[index];
}

} // namespace tw
