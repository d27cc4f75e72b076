#include "common/ObjectTypes.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tw;

namespace {
const QString v73 = QStringLiteral("7.3");
}

TEST(ObjectKinds, TableSizesAndOrdinals)
{
    EXPECT_EQ(ObjectTypeValueName(ttUnknown), "ttUnknown");
    EXPECT_EQ(ObjectTypeValueName(ttReferenceForeignKey), "ttReferenceForeignKey");
    EXPECT_EQ(int(ttTable), 7);
    EXPECT_EQ(int(ttParLOBIn), 253);
    EXPECT_EQ(int(ttParTimestampIn), 400);
    EXPECT_EQ(int(ttWindowGroup), 316);
    EXPECT_EQ(ObjectTypeValueName(static_cast<TObjectType>(419)), "");

    QSet<QString> valueNames;
    int withName = 0;
    int withoutOracleType = 0;
    for (int i = 0; i < ObjectTypeCount; ++i) {
        const auto k = static_cast<TObjectType>(i);
        valueNames.insert(ObjectTypeValueName(k));
        EXPECT_EQ(ObjectTypeFromValueName(ObjectTypeValueName(k)), k);
        withName += ObjectTypeToName(k, v73).isEmpty() ? 0 : 1;
        withoutOracleType += ObjectTypeToOracleType(k, v73).isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(valueNames.size(), 419);
    EXPECT_EQ(withName, 296);
    EXPECT_EQ(withoutOracleType, 35);
}

TEST(ObjectKinds, PersistentNamesKeepTheirSpellings)
{
    const struct {
        TObjectType kind;
        const char* name;
    } cases[] = {
        {ttPackageBody, "PACKAGE BODY"},
        {ttUniqueKey, "UNIQUE"},
        {ttParVarrayInOut, "PAR_PLS_VARRAY_IN_OUT"},
        {ttParVarrayOut, "PAR_PLS_VARRAY_IN_OUT"},
        {ttParRefCursorIn, "PAR_REF CURSOR_IN"},
        {ttRepositoryPLSQL, "REPOSITORY_PL/SQL"},
        {ttDependenceObjectTypeBody, "DEPENDENCE_TYPE_BODY"},
        {ttJob, "OLD JOB"},
        {ttNewJob, "JOB"},
        {ttMaterializedViewPrivilege, "MATERIALIZED VIEW_GRANTED"},
        {ttWindowGroupPrivilege, "SCHEDULER GROUP_GRANTED"},
        {ttParLOBOut, "PAR_LOB_OUT"},
        {ttReferenceForeignKey, "REFERENCE_FOREIGN_KEY"},
        {ttTableFolder, ""},
        {ttTypeAttribute, ""},
        {ttReferenceRefreshGroup, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectTypeToName(c.kind, v73), QLatin1String(c.name)) << ObjectTypeValueName(c.kind).toStdString();
}

TEST(ObjectKinds, OracleKeywordsCollapseToTheBaseKeyword)
{
    const struct {
        TObjectType kind;
        const char* keyword;
    } cases[] = {
        {ttPackageProc, "PACKAGE"},
        {ttParVarchar2InOut, "IN/OUT"},
        {ttParIntervalDTSOut, "OUT"},
        {ttTypeAttributeFolder, "TYPE_ATTRIBURE"},
        {ttTypeAttribute, "ATTRIBUTE"},
        {ttIndexTypePrivilege, "INDEX_TYPE"},
        {ttIndexType, "INDEXTYPE"},
        {ttJavaSourcePrivilege, "JAVA_SOURCE"},
        {ttJavaSource, "JAVA SOURCE"},
        {ttDependenceUniqueKey, "UNIQUE KEY"},
        {ttReferenceUniqueKey, "UNIQUE"},
        {ttColumnCalculated, "COLUMN"},
        {ttOwnerFolder, "USER"},
        {ttObjectPrivilegeFolder, "DBA_ROLE"},
        {ttTypeAttributeLong, ""},
        {ttCodeSection, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectTypeToOracleType(c.kind, v73), QLatin1String(c.keyword))
            << ObjectTypeValueName(c.kind).toStdString();
}

TEST(ObjectKinds, WindowGroupFormsDependOnTheServerVersion)
{
    // Plain text comparison with "B.2": B.2.0 sorts after it.
    const struct {
        const char* version;
        const char* name;
        const char* dependence;
        const char* keyword;
    } cases[] = {
        {"7.3", "WINDOW GROUP", "DEPENDENCE_WINDOW_GROUP", "WINDOW GROUP"},
        {"A.2", "WINDOW GROUP", "DEPENDENCE_WINDOW_GROUP", "WINDOW GROUP"},
        {"B.2", "WINDOW GROUP", "DEPENDENCE_WINDOW_GROUP", "WINDOW GROUP"},
        {"B.2.0", "SCHEDULER GROUP", "DEPENDENCE_SCHEDULER_GROUP", "SCHEDULER GROUP"},
        {"C.1", "SCHEDULER GROUP", "DEPENDENCE_SCHEDULER_GROUP", "SCHEDULER GROUP"},
    };
    for (const auto& c : cases) {
        const QString v = QLatin1String(c.version);
        EXPECT_EQ(ObjectTypeToName(ttWindowGroup, v), QLatin1String(c.name)) << c.version;
        EXPECT_EQ(ObjectTypeToName(ttDependenceWindowGroup, v), QLatin1String(c.dependence)) << c.version;
        EXPECT_EQ(ObjectTypeToOracleType(ttWindowGroupFolder, v), QLatin1String(c.keyword)) << c.version;
        EXPECT_EQ(ObjectTypeToOracleType(ttReferenceWindowGroup, v), QLatin1String(c.keyword)) << c.version;
        EXPECT_EQ(ObjectTypeToOracleType(ttWindowGroupPrivilege, v), "SCHEDULER GROUP") << c.version;
    }
    EXPECT_EQ(ObjectTypeToName(ttReferenceWindowGroup, "C.1"), "REFERENCE_SCHEDULER_GROUP");
}

TEST(NativeCodes, DictionaryKeysAndExceptions)
{
    EXPECT_EQ(NativeCodeList().size(), 308);
    const struct {
        const char* key;
        TObjectType kind;
    } cases[] = {
        {"PACKAGE BODY", ttPackageBody},
        {"PACKAGE_BODY", ttPackageBody},
        {"package body", ttUnknown},
        {"DBA_ROLE", ttDBARole},
        {"REPOSITORY_PL/SQL", ttRepositoryPLSQL},
        {"PAR_REF CURSOR_IN_OUT", ttParRefCursorInOut},
        {"TABLE_GRANTED", ttTablePrivilege},
        {"RULE SET_GRANTED", ttRuleSetPrivilege},
        {"COLUMN_VARCHAR2", ttColumnChar},
        {"COLUMN_NCLOB", ttColumnLOB},
        {"TYPE_ATTRIBUTE_VARCHAR2", ttTypeAttributeChar},
        {"JOB", ttNewJob},
        {"OLD JOB", ttJob},
        {"WINDOW GROUP", ttWindowGroup},
        {"SCHEDULER GROUP", ttWindowGroup},
        {"LOB", ttLOBSegment},
        {"LOB INDEX", ttLOBIndex},
        {"SNAPSHOT", ttMaterializedView},
        {"TYPE BODY", ttObjectTypeBody},
        {"COLUMN_TIMESTAMP", ttColumnDate},
        {"COLUMN_TIMESTAMP(6) WITH TIME ZONE", ttColumnDate},
        {"COLUMN_INTERVAL DAY(2)", ttColumnDate},
        {"column_timestamp(6)", ttUnknown},
        {"", ttUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNativeObjectType(QLatin1String(c.key)), c.kind) << c.key;
}

TEST(NativeCodes, BaseKindReduction)
{
    int changed = 0;
    for (int i = 0; i < ObjectTypeCount; ++i) {
        const auto k = static_cast<TObjectType>(i);
        if (ObjectTypeFromNative(k) != k)
            ++changed;
    }
    EXPECT_EQ(changed, 290);

    const struct {
        TObjectType kind;
        TObjectType base;
    } cases[] = {
        {ttParIntervalYTMOut, ttPar},
        {ttParLOBInOut, ttPar},
        {ttDependencePrimaryKey, ttConstraint},
        {ttPrimaryKeyFolder, ttPrimaryKey},
        {ttDependenceView, ttView},
        {ttReferenceObjectType, ttType},
        {ttObjectTypePrivilege, ttObjectType},
        {ttObjectTypeFolder, ttObjectType},
        {ttTypeBodyFolder, ttObjectTypeBody},
        {ttPackageFunc, ttPackageBody},
        {ttRoleFolder, ttDBARole},
        {ttColumnFolder, ttColumn},
        {ttColumnReference, ttColumn},
        {ttColumnCursor, ttColumnCursor},
        {ttTypeAttributeBoolean, ttTypeAttribute},
        {ttTypeMethodFunc, ttTypeMethod},
        {ttSystemPrivilege, ttSystemPrivilege},
        {ttReferenceFolder, ttReferenceFolder},
        {ttIndexTableFolder, ttIndexTableFolder},
        {ttVCSFolder, ttVCSFolder},
        {ttRecycleBinFolder, ttRecycledObject},
        {ttUnknown, ttUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectTypeFromNative(c.kind), c.base) << ObjectTypeValueName(c.kind).toStdString();
}

TEST(NativeCodes, SchemalessKinds)
{
    EXPECT_FALSE(IsSpecialDDLObjectTypeForVersion(ttTableFolder, "C.1"));
    EXPECT_TRUE(IsSpecialDDLObjectTypeForVersion(ttUserFolder, "C.1"));
    EXPECT_TRUE(IsSpecialDDLObjectTypeForVersion(ttDependenceEdition, "C.1"));
    EXPECT_TRUE(IsSpecialDDLObjectTypeForVersion(ttWindowGroup, "A.2"));
    EXPECT_TRUE(IsSpecialDDLObjectTypeForVersion(ttWindowGroup, ""));
    EXPECT_FALSE(IsSpecialDDLObjectTypeForVersion(ttWindowGroup, "B.2"));
    EXPECT_FALSE(IsSpecialDDLObjectTypeForVersion(ttWindowGroupFolder, "B.2.0.4.0"));
}

TEST(NativeCodes, KindLists)
{
    EXPECT_TRUE(ObjectTypeInList(ttView, {ttView}));
    EXPECT_FALSE(ObjectTypeInList(ttTable, {ttView}));
    EXPECT_TRUE(ObjectTypeInList(ttIndex, {ttView, ttTable, ttIndex}));
    EXPECT_FALSE(ObjectTypeInArray(ttView, {}));
    const TObjectTypeArray a = ObjectTypeArrayOf({ttView, ttTable});
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0], ttView);
    EXPECT_TRUE(ObjectTypeInArray(ttTable, a));
}
