#include "common/ObjectTypes.h"
#include "common/ObjectTypeTable_p.h"

#include <algorithm>

namespace tw {

using detail::kObjectKindRows;

namespace {

// Server version texts compare as plain text, code unit by code unit.
bool versionUpToB2(const QString& serverVersion)
{
    static const QString b2 = QStringLiteral("B.2");
    return !std::lexicographical_compare(b2.utf16(), b2.utf16() + b2.size(), serverVersion.utf16(),
                                         serverVersion.utf16() + serverVersion.size());
}

bool versionBeforeB2(const QString& serverVersion)
{
    static const QString b2 = QStringLiteral("B.2");
    return std::lexicographical_compare(serverVersion.utf16(), serverVersion.utf16() + serverVersion.size(),
                                        b2.utf16(), b2.utf16() + b2.size());
}

QString pick(const char* upToB2, const char* afterB2, const QString& serverVersion)
{
    if (afterB2 && !versionUpToB2(serverVersion))
        return QString::fromLatin1(afterB2);
    return QString::fromLatin1(upToB2);
}

} // namespace

QString ObjectTypeValueName(TObjectType kind)
{
    if (!IsValidObjectType(kind))
        return {};
    return QString::fromLatin1(kObjectKindRows[kind].valueName);
}

TObjectType ObjectTypeFromValueName(const QString& valueName)
{
    static const QHash<QString, TObjectType> byName = [] {
        QHash<QString, TObjectType> h;
        h.reserve(ObjectTypeCount);
        for (int i = 0; i < ObjectTypeCount; ++i)
            h.insert(QString::fromLatin1(kObjectKindRows[i].valueName), static_cast<TObjectType>(i));
        return h;
    }();
    return byName.value(valueName, ttUnknown);
}

QString ObjectTypeToName(TObjectType kind, const QString& serverVersion)
{
    if (!IsValidObjectType(kind))
        return {};
    const auto& row = kObjectKindRows[kind];
    return pick(row.name, row.nameAfterB2, serverVersion);
}

QString ObjectTypeToOracleType(TObjectType kind, const QString& serverVersion)
{
    if (!IsValidObjectType(kind))
        return {};
    const auto& row = kObjectKindRows[kind];
    return pick(row.oracleType, row.oracleTypeAfterB2, serverVersion);
}

const QHash<QString, TObjectType>& NativeCodeList()
{
    static const QHash<QString, TObjectType> list = [] {
        QHash<QString, TObjectType> h;
        h.reserve(detail::NativeCodeCount);
        for (const auto& row : detail::kNativeCodeRows)
            h.insert(QString::fromLatin1(row.key), row.kind);
        return h;
    }();
    return list;
}

TObjectType ObjectTypeFromNativeName(const QString& nativeName)
{
    const auto& list = NativeCodeList();
    const auto it = list.constFind(nativeName);
    if (it != list.constEnd())
        return it.value();
    if (nativeName.contains(QLatin1String("COLUMN_TIMESTAMP")) || nativeName.contains(QLatin1String("COLUMN_INTERVAL")))
        return ttColumnDate;
    return ttUnknown;
}

TObjectType ObjectTypeFromNative(TObjectType kind)
{
    if (!IsValidObjectType(kind))
        return kind;
    return kObjectKindRows[kind].base;
}

bool IsSpecialDDLObjectTypeForVersion(TObjectType kind, const QString& serverVersion)
{
    static constexpr TObjectType kSchemaless[] = {
        ttOwner,        ttDBARole,      ttSessionRole,    ttUser,          ttProfile,
        ttDirectory,    ttContext,      ttTablespace,     ttUserFreeSpace, ttRollbackSegment,
        ttResourcePlan, ttConsumerGroup, ttRestorePoint,  ttFlashbackArchive, ttEdition,
        ttJobClass,     ttWindow,       ttDestination,    ttUnifiedAuditPolicy, ttPluggableDB,
        ttRACInstance,  ttExadataCell,  ttServerOption,   ttInstanceParameter,
    };
    static_assert(std::size(kSchemaless) == 24);
    const TObjectType base = ObjectTypeFromNative(kind);
    if (std::find(std::begin(kSchemaless), std::end(kSchemaless), base) != std::end(kSchemaless))
        return true;
    // Window groups became schema objects (scheduler groups) with release 11.2.
    return base == ttWindowGroup && versionBeforeB2(serverVersion);
}

bool ObjectTypeInList(TObjectType value, std::initializer_list<TObjectType> list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool ObjectTypeInArray(TObjectType value, const TObjectTypeArray& array)
{
    return array.contains(value);
}

TObjectTypeArray ObjectTypeArrayOf(std::initializer_list<TObjectType> list)
{
    return TObjectTypeArray(list);
}

} // namespace tw
