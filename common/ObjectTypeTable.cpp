// Literal table of the object kinds: enumerator name, persistent name, Oracle
// keyword, base kind. Transcribed as they stand; the odd spellings
// ("TYPE_ATTRIBURE", "PAR_REF CURSOR_IN", ttParVarrayOut sharing the IN_OUT
// name) are what stored files and callers compare with.
#include "common/ObjectTypeTable_p.h"

namespace tw::detail {

// Second text of a pair: the form for servers after "B.2" (nullptr: the same).
const ObjectKindRow kObjectKindRows[ObjectTypeCount] = {
    {"ttUnknown", "", nullptr, "", nullptr, ttUnknown}, // 0
    {"ttDBARoleFolder", "", nullptr, "DBA_ROLE", nullptr, ttDBARole}, // 1
    {"ttSessionRoleFolder", "", nullptr, "DBA_ROLE", nullptr, ttSessionRole}, // 2
    {"ttOwnerFolder", "", nullptr, "USER", nullptr, ttOwner}, // 3
    {"ttOwner", "OWNER", nullptr, "OWNER", nullptr, ttOwner}, // 4
    {"ttUserFolder", "", nullptr, "USER", nullptr, ttUser}, // 5
    {"ttUser", "USER", nullptr, "USER", nullptr, ttUser}, // 6
    {"ttTable", "TABLE", nullptr, "TABLE", nullptr, ttTable}, // 7
    {"ttView", "VIEW", nullptr, "VIEW", nullptr, ttView}, // 8
    {"ttIndex", "INDEX", nullptr, "INDEX", nullptr, ttIndex}, // 9
    {"ttIndexFunctionBased", "INDEX_FUNCTION_BASED", nullptr, "INDEX_FUNCTION_BASED", nullptr, ttIndex}, // 10
    {"ttProcedure", "PROCEDURE", nullptr, "PROCEDURE", nullptr, ttProcedure}, // 11
    {"ttFunction", "FUNCTION", nullptr, "FUNCTION", nullptr, ttFunction}, // 12
    {"ttPackage", "PACKAGE", nullptr, "PACKAGE", nullptr, ttPackage}, // 13
    {"ttPackageBody", "PACKAGE BODY", nullptr, "PACKAGE BODY", nullptr, ttPackageBody}, // 14
    {"ttTrigger", "TRIGGER", nullptr, "TRIGGER", nullptr, ttTrigger}, // 15
    {"ttLibrary", "LIBRARY", nullptr, "LIBRARY", nullptr, ttLibrary}, // 16
    {"ttPolicy", "POLICY", nullptr, "POLICY", nullptr, ttPolicy}, // 17
    {"ttContext", "CONTEXT", nullptr, "CONTEXT", nullptr, ttContext}, // 18
    {"ttDBARole", "DBA_ROLE", nullptr, "ROLE", nullptr, ttDBARole}, // 19
    {"ttSessionRole", "SESSION_ROLE", nullptr, "ROLE", nullptr, ttSessionRole}, // 20
    {"ttGrantedRole", "GRANTED_ROLE", nullptr, "ROLE", nullptr, ttGrantedRole}, // 21
    {"ttConstraint", "CONSTRAINT", nullptr, "CONSTRAINT", nullptr, ttConstraint}, // 22
    {"ttPrimaryKey", "PRIMARY KEY", nullptr, "PRIMARY KEY", nullptr, ttConstraint}, // 23
    {"ttUniqueKey", "UNIQUE", nullptr, "UNIQUE", nullptr, ttConstraint}, // 24
    {"ttForeignKey", "FOREIGN KEY", nullptr, "FOREIGN KEY", nullptr, ttConstraint}, // 25
    {"ttCheck", "CHECK", nullptr, "CHECK", nullptr, ttConstraint}, // 26
    {"ttPackageProc", "PACKAGE_PROC", nullptr, "PACKAGE", nullptr, ttPackageBody}, // 27
    {"ttPackageFunc", "PACKAGE_FUNC", nullptr, "PACKAGE", nullptr, ttPackageBody}, // 28
    {"ttSequence", "SEQUENCE", nullptr, "SEQUENCE", nullptr, ttSequence}, // 29
    {"ttOracle", "", nullptr, "", nullptr, ttOracle}, // 30
    {"ttFolder", "", nullptr, "", nullptr, ttFolder}, // 31
    {"ttTableFolder", "", nullptr, "TABLE", nullptr, ttTable}, // 32
    {"ttViewFolder", "", nullptr, "VIEW", nullptr, ttView}, // 33
    {"ttSynonymFolder", "", nullptr, "SYNONYM", nullptr, ttSynonym}, // 34
    {"ttSynonym", "SYNONYM", nullptr, "SYNONYM", nullptr, ttSynonym}, // 35
    {"ttIndexFolder", "", nullptr, "INDEX", nullptr, ttIndex}, // 36
    {"ttIndexTableFolder", "", nullptr, "INDEX", nullptr, ttIndexTableFolder}, // 37
    {"ttProcedureFolder", "", nullptr, "PROCEDURE", nullptr, ttProcedure}, // 38
    {"ttFunctionFolder", "", nullptr, "FUNCTION", nullptr, ttFunction}, // 39
    {"ttPackageFolder", "", nullptr, "PACKAGE", nullptr, ttPackage}, // 40
    {"ttPackageBodyFolder", "", nullptr, "PACKAGE BODY", nullptr, ttPackageBody}, // 41
    {"ttTriggerFolder", "", nullptr, "TRIGGER", nullptr, ttTrigger}, // 42
    {"ttLibraryFolder", "", nullptr, "LIBRARY", nullptr, ttLibrary}, // 43
    {"ttPolicyFolder", "", nullptr, "POLICY", nullptr, ttPolicy}, // 44
    {"ttContextFolder", "", nullptr, "CONTEXT", nullptr, ttContext}, // 45
    {"ttSequenceFolder", "", nullptr, "SEQUENCE", nullptr, ttSequence}, // 46
    {"ttColumnFolder", "", nullptr, "COLUMN", nullptr, ttColumn}, // 47
    {"ttConstraintFolder", "", nullptr, "CONSTRAINT", nullptr, ttConstraint}, // 48
    {"ttPrimaryKeyFolder", "", nullptr, "PRIMARY KEY", nullptr, ttPrimaryKey}, // 49
    {"ttUniqueKeyFolder", "", nullptr, "UNIQUE", nullptr, ttUniqueKey}, // 50
    {"ttForeignKeyFolder", "", nullptr, "FOREIGN KEY", nullptr, ttForeignKey}, // 51
    {"ttCheckFolder", "", nullptr, "CHECK", nullptr, ttCheck}, // 52
    {"ttRoleFolder", "", nullptr, "", nullptr, ttDBARole}, // 53
    {"ttTriggerTableFolder", "", nullptr, "", nullptr, ttTriggerTableFolder}, // 54
    {"ttLinkFolder", "", nullptr, "LINK", nullptr, ttLink}, // 55
    {"ttColumn", "COLUMN", nullptr, "COLUMN", nullptr, ttColumn}, // 56
    {"ttColumnChar", "COLUMN_CHAR", nullptr, "COLUMN", nullptr, ttColumn}, // 57
    {"ttColumnVarchar2", "COLUMN_VARCHAR2", nullptr, "COLUMN", nullptr, ttColumn}, // 58
    {"ttColumnNumber", "COLUMN_NUMBER", nullptr, "COLUMN", nullptr, ttColumn}, // 59
    {"ttColumnDate", "COLUMN_DATE", nullptr, "COLUMN", nullptr, ttColumn}, // 60
    {"ttColumnLong", "COLUMN_LONG", nullptr, "COLUMN", nullptr, ttColumn}, // 61
    {"ttColumnLOB", "COLUMN_LOB", nullptr, "COLUMN", nullptr, ttColumn}, // 62
    {"ttColumnUserType", "COLUMN_USER_TYPE", nullptr, "COLUMN", nullptr, ttColumn}, // 63
    {"ttColumnCalculated", "COLUMN_CALCULATED", nullptr, "COLUMN", nullptr, ttColumn}, // 64
    {"ttColumnSpecial", "COLUMN_SPECIAL", nullptr, "COLUMN", nullptr, ttColumn}, // 65
    {"ttColumnObject", "", nullptr, "COLUMN", nullptr, ttColumn}, // 66
    {"ttColumnReference", "", nullptr, "COLUMN", nullptr, ttColumn}, // 67
    {"ttReferenceFolder", "", nullptr, "", nullptr, ttReferenceFolder}, // 68
    {"ttDependenceFolder", "", nullptr, "", nullptr, ttDependenceFolder}, // 69
    {"ttPar", "", nullptr, "", nullptr, ttPar}, // 70
    {"ttParCharIn", "PAR_CHAR_IN", nullptr, "IN", nullptr, ttPar}, // 71
    {"ttParVarchar2In", "PAR_VARCHAR2_IN", nullptr, "IN", nullptr, ttPar}, // 72
    {"ttParCharInOut", "PAR_CHAR_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 73
    {"ttParVarchar2InOut", "PAR_VARCHAR2_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 74
    {"ttParCharOut", "PAR_CHAR_OUT", nullptr, "OUT", nullptr, ttPar}, // 75
    {"ttParVarchar2Out", "PAR_VARCHAR2_OUT", nullptr, "OUT", nullptr, ttPar}, // 76
    {"ttParNumberIn", "PAR_NUMBER_IN", nullptr, "IN", nullptr, ttPar}, // 77
    {"ttParNumberInOut", "PAR_NUMBER_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 78
    {"ttParNumberOut", "PAR_NUMBER_OUT", nullptr, "OUT", nullptr, ttPar}, // 79
    {"ttParDateIn", "PAR_DATE_IN", nullptr, "IN", nullptr, ttPar}, // 80
    {"ttParDateInOut", "PAR_DATE_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 81
    {"ttParDateOut", "PAR_DATE_OUT", nullptr, "OUT", nullptr, ttPar}, // 82
    {"ttParLongIn", "PAR_LONG_IN", nullptr, "IN", nullptr, ttPar}, // 83
    {"ttParLongInOut", "PAR_LONG_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 84
    {"ttParLongOut", "PAR_LONG_OUT", nullptr, "OUT", nullptr, ttPar}, // 85
    {"ttParPLSBooleanIn", "PAR_PLS_BOOLEAN_IN", nullptr, "IN", nullptr, ttPar}, // 86
    {"ttParPLSBooleanInOut", "PAR_PLS_BOOLEAN_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 87
    {"ttParPLSBooleanOut", "PAR_PLS_BOOLEAN_OUT", nullptr, "OUT", nullptr, ttPar}, // 88
    {"ttParPLSRecordIn", "PAR_PLS_RECORD_IN", nullptr, "IN", nullptr, ttPar}, // 89
    {"ttParPLSRecordInOut", "PAR_PLS_RECORD_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 90
    {"ttParPLSRecordOut", "PAR_PLS_RECORD_OUT", nullptr, "OUT", nullptr, ttPar}, // 91
    {"ttParPLSTableIn", "PAR_PLS_TABLE_IN", nullptr, "IN", nullptr, ttPar}, // 92
    {"ttParPLSTableInOut", "PAR_PLS_TABLE_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 93
    {"ttParPLSTableOut", "PAR_PLS_TABLE_OUT", nullptr, "OUT", nullptr, ttPar}, // 94
    {"ttParVarrayIn", "PAR_PLS_VARRAY_IN", nullptr, "IN", nullptr, ttPar}, // 95
    {"ttParVarrayInOut", "PAR_PLS_VARRAY_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 96
    {"ttParVarrayOut", "PAR_PLS_VARRAY_IN_OUT", nullptr, "OUT", nullptr, ttPar}, // 97
    {"ttParRefCursorIn", "PAR_REF CURSOR_IN", nullptr, "IN", nullptr, ttPar}, // 98
    {"ttParRefCursorInOut", "PAR_REF CURSOR_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 99
    {"ttParRefCursorOut", "PAR_REF CURSOR_OUT", nullptr, "OUT", nullptr, ttPar}, // 100
    {"ttParUserTypeIn", "PAR_USER_TYPE_IN", nullptr, "IN", nullptr, ttPar}, // 101
    {"ttParUserTypeInOut", "PAR_USER_TYPE_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 102
    {"ttParUserTypeOut", "PAR_USER_TYPE_OUT", nullptr, "OUT", nullptr, ttPar}, // 103
    {"ttObjectPrivilegeFolder", "", nullptr, "DBA_ROLE", nullptr, ttDBARole}, // 104
    {"ttType", "TYPE", nullptr, "TYPE", nullptr, ttType}, // 105
    {"ttTypeFolder", "", nullptr, "TYPE", nullptr, ttType}, // 106
    {"ttTypeBodyFolder", "", nullptr, "TYPE BODY", nullptr, ttObjectTypeBody}, // 107
    {"ttObjectType", "OBJECT_TYPE", nullptr, "TYPE", nullptr, ttType}, // 108
    {"ttObjectTypeBody", "TYPE BODY", nullptr, "TYPE BODY", nullptr, ttObjectTypeBody}, // 109
    {"ttCollectionType", "COLLECTION_TYPE", nullptr, "TYPE", nullptr, ttType}, // 110
    {"ttObjectTypeFolder", "", nullptr, "TYPE", nullptr, ttObjectType}, // 111
    {"ttCollectionTypeFolder", "", nullptr, "TYPE", nullptr, ttCollectionType}, // 112
    {"ttTypeAttributeFolder", "", nullptr, "TYPE_ATTRIBURE", nullptr, ttTypeAttribute}, // 113
    {"ttTypeMethodFolder", "", nullptr, "TYPE_METHOD", nullptr, ttTypeMethod}, // 114
    {"ttTypeAttribute", "", nullptr, "ATTRIBUTE", nullptr, ttTypeAttribute}, // 115
    {"ttTypeAttributeChar", "TYPE_ATTRIBUTE_CHAR", nullptr, "", nullptr, ttTypeAttribute}, // 116
    {"ttTypeAttributeVarchar2", "TYPE_ATTRIBUTE_VARCHAR2", nullptr, "", nullptr, ttTypeAttribute}, // 117
    {"ttTypeAttributeNumber", "TYPE_ATTRIBUTE_NUMBER", nullptr, "", nullptr, ttTypeAttribute}, // 118
    {"ttTypeAttributeDate", "TYPE_ATTRIBUTE_DATE", nullptr, "", nullptr, ttTypeAttribute}, // 119
    {"ttTypeAttributeLong", "TYPE_ATTRIBUTE_LONG", nullptr, "", nullptr, ttTypeAttribute}, // 120
    {"ttTypeAttributeBoolean", "TYPE_ATTRIBUTE_BOOLEAN", nullptr, "", nullptr, ttTypeAttribute}, // 121
    {"ttTypeAttributeLOB", "TYPE_ATTRIBUTE_LOB", nullptr, "", nullptr, ttTypeAttribute}, // 122
    {"ttTypeAttributeUserType", "TYPE_ATTRIBUTE_USER_TYPE", nullptr, "", nullptr, ttTypeAttribute}, // 123
    {"ttTypeMethod", "TYPE_METHOD", nullptr, "", nullptr, ttTypeMethod}, // 124
    {"ttTypeMethodProc", "TYPE_METHOD_PROC", nullptr, "TYPE", nullptr, ttTypeMethod}, // 125
    {"ttTypeMethodFunc", "TYPE_METHOD_FUNC", nullptr, "TYPE", nullptr, ttTypeMethod}, // 126
    {"ttLink", "LINK", nullptr, "LINK", nullptr, ttLink}, // 127
    {"ttSystemPrivilegeFolder", "", nullptr, "SYSTEM_PRIVILEGE", nullptr, ttSystemPrivilege}, // 128
    {"ttSystemPrivilege", "SYSTEM_PRIVILEGE", nullptr, "SYSTEM_PRIVILEGE", nullptr, ttSystemPrivilege}, // 129
    {"ttGrantedRoleFolder", "", nullptr, "DBA_ROLE", nullptr, ttGrantedRole}, // 130
    {"ttGrantedToRoleFolder", "", nullptr, "DBA_ROLE", nullptr, ttGrantedToRole}, // 131
    {"ttGrantedToUserFolder", "", nullptr, "USER", nullptr, ttGrantedToUser}, // 132
    {"ttGrantedToRole", "GRANTED_TO_ROLE", nullptr, "ROLE", nullptr, ttGrantedToRole}, // 133
    {"ttGrantedToUser", "GRANTED_TO_USER", nullptr, "USER", nullptr, ttGrantedToUser}, // 134
    {"ttPrivilegeToRole", "PRIVILEGE_TO_ROLE", nullptr, "ROLE", nullptr, ttPrivilegeToRole}, // 135
    {"ttPrivilegeToUser", "PRIVILEGE_TO_USER", nullptr, "USER", nullptr, ttPrivilegeToUser}, // 136
    {"ttRepositoryTable", "REPOSITORY_TABLE", nullptr, "TABLE", nullptr, ttRepositoryTable}, // 137
    {"ttRepositoryView", "REPOSITORY_VIEW", nullptr, "VIEW", nullptr, ttRepositoryView}, // 138
    {"ttRepositorySQL", "REPOSITORY_SQL", nullptr, "SQL", nullptr, ttRepositorySQL}, // 139
    {"ttRepositoryPLSQL", "REPOSITORY_PL/SQL", nullptr, "PL/SQL", nullptr, ttRepositoryPLSQL}, // 140
    {"ttReferenceTable", "REFERENCE_TABLE", nullptr, "TABLE", nullptr, ttTable}, // 141
    {"ttReferenceView", "REFERENCE_VIEW", nullptr, "VIEW", nullptr, ttView}, // 142
    {"ttReferenceProcedure", "REFERENCE_PROCEDURE", nullptr, "PROCEDURE", nullptr, ttProcedure}, // 143
    {"ttReferenceFunction", "REFERENCE_FUNCTION", nullptr, "FUNCTION", nullptr, ttFunction}, // 144
    {"ttReferencePackage", "REFERENCE_PACKAGE", nullptr, "PACKAGE", nullptr, ttPackage}, // 145
    {"ttReferencePackageBody", "REFERENCE_PACKAGE_BODY", nullptr, "PACKAGE BODY", nullptr, ttPackageBody}, // 146
    {"ttReferenceIndexType", "REFERENCE_INDEXTYPE", nullptr, "INDEXTYPE", nullptr, ttIndexType}, // 147
    {"ttReferenceOperator", "REFERENCE_OPERATOR", nullptr, "OPERATOR", nullptr, ttOperator}, // 148
    {"ttReferenceDirectory", "REFERENCE_DIRECTORY", nullptr, "DIRECTORY", nullptr, ttDirectory}, // 149
    {"ttReferenceMaterializedView", "REFERENCE_MATERIALIZED_VIEW", nullptr, "MATERIALIZED VIEW", nullptr, ttMaterializedView}, // 150
    {"ttReferenceSequence", "REFERENCE_SEQUENCE", nullptr, "SEQUENCE", nullptr, ttSequence}, // 151
    {"ttReferenceType", "REFERENCE_TYPE", nullptr, "TYPE", nullptr, ttType}, // 152
    {"ttReferenceObjectType", "REFERENCE_OBJECT_TYPE", nullptr, "TYPE", nullptr, ttType}, // 153
    {"ttReferenceCollectionType", "REFERENCE_COLLECTION_TYPE", nullptr, "TYPE", nullptr, ttType}, // 154
    {"ttReferenceObjectTypeBody", "REFERENCE_OBJECT_TYPE_BODY", nullptr, "TYPE BODY", nullptr, ttObjectTypeBody}, // 155
    {"ttReferenceSynonym", "REFERENCE_SYNONYM", nullptr, "SYNONYM", nullptr, ttSynonym}, // 156
    {"ttReferenceLibrary", "REFERENCE_LIBRARY", nullptr, "LIBRARY", nullptr, ttLibrary}, // 157
    {"ttReferenceIndex", "REFERENCE_INDEX", nullptr, "INDEX", nullptr, ttIndex}, // 158
    {"ttReferenceCluster", "REFERENCE_CLUSTER", nullptr, "CLUSTER", nullptr, ttCluster}, // 159
    {"ttDependenceForeignKey", "DEPENDENCE_FOREIGN_KEY", nullptr, "FOREIGN KEY", nullptr, ttConstraint}, // 160
    {"ttReferencePrimaryKey", "REFERENCE_PRIMARY_KEY", nullptr, "PRIMARY KEY", nullptr, ttConstraint}, // 161
    {"ttReferenceUniqueKey", "REFERENCE_UNIQUE", nullptr, "UNIQUE", nullptr, ttConstraint}, // 162
    {"ttDependenceTable", "DEPENDENCE_TABLE", nullptr, "TABLE", nullptr, ttTable}, // 163
    {"ttDependenceView", "DEPENDENCE_VIEW", nullptr, "VIEW", nullptr, ttView}, // 164
    {"ttDependenceFunction", "DEPENDENCE_FUNCTION", nullptr, "FUNCTION", nullptr, ttFunction}, // 165
    {"ttDependenceProcedure", "DEPENDENCE_PROCEDURE", nullptr, "PROCEDURE", nullptr, ttProcedure}, // 166
    {"ttDependencePackage", "DEPENDENCE_PACKAGE", nullptr, "PACKAGE", nullptr, ttPackage}, // 167
    {"ttDependencePackageBody", "DEPENDENCE_PACKAGE_BODY", nullptr, "PACKAGE BODY", nullptr, ttPackageBody}, // 168
    {"ttDependenceOperator", "DEPENDENCE_OPERATOR", nullptr, "OPERATOR", nullptr, ttOperator}, // 169
    {"ttDependenceDirectory", "DEPENDENCE_DIRECTORY", nullptr, "DIRECTORY", nullptr, ttDirectory}, // 170
    {"ttDependenceMaterializedView", "DEPENDENCE_MATERIALIZED_VIEW", nullptr, "MATERIALIZED VIEW", nullptr, ttMaterializedView}, // 171
    {"ttDependenceLibrary", "DEPENDENCE_LIBRARY", nullptr, "LIBRARY", nullptr, ttLibrary}, // 172
    {"ttDependenceTrigger", "DEPENDENCE_TRIGGER", nullptr, "TRIGGER", nullptr, ttTrigger}, // 173
    {"ttDependenceSequence", "DEPENDENCE_SEQUENCE", nullptr, "SEQUENCE", nullptr, ttSequence}, // 174
    {"ttDependenceSynonym", "DEPENDENCE_SYNONYM", nullptr, "SYNONYM", nullptr, ttSynonym}, // 175
    {"ttDependenceObjectType", "DEPENDENCE_OBJECT_TYPE", nullptr, "TYPE", nullptr, ttType}, // 176
    {"ttDependenceCollectionType", "DEPENDENCE_COLLECTION_TYPE", nullptr, "TYPE", nullptr, ttType}, // 177
    {"ttDependenceObjectTypeBody", "DEPENDENCE_TYPE_BODY", nullptr, "TYPE BODY", nullptr, ttObjectTypeBody}, // 178
    {"ttDependenceType", "DEPENDENCE_TYPE", nullptr, "TYPE", nullptr, ttType}, // 179
    {"ttDependenceIndexType", "DEPENDENCE_INDEXTYPE", nullptr, "INDEXTYPE", nullptr, ttIndexType}, // 180
    {"ttTablePrivilege", "TABLE_GRANTED", nullptr, "TABLE", nullptr, ttTable}, // 181
    {"ttViewPrivilege", "VIEW_GRANTED", nullptr, "VIEW", nullptr, ttView}, // 182
    {"ttProcedurePrivilege", "PROCEDURE_GRANTED", nullptr, "PROCEDURE", nullptr, ttProcedure}, // 183
    {"ttFunctionPrivilege", "FUNCTION_GRANTED", nullptr, "FUNCTION", nullptr, ttFunction}, // 184
    {"ttPackagePrivilege", "PACKAGE_GRANTED", nullptr, "PACKAGE", nullptr, ttPackage}, // 185
    {"ttSequencePrivilege", "SEQUENCE_GRANTED", nullptr, "SEQUENCE", nullptr, ttSequence}, // 186
    {"ttTypePrivilege", "TYPE_GRANTED", nullptr, "TYPE", nullptr, ttType}, // 187
    {"ttObjectTypePrivilege", "OBJECT_TYPE_GRANTED", nullptr, "TYPE", nullptr, ttObjectType}, // 188
    {"ttCollectionTypePrivilege", "COLLECTION_TYPE_GRANTED", nullptr, "TYPE", nullptr, ttCollectionType}, // 189
    {"ttJob", "OLD JOB", nullptr, "OLD JOB", nullptr, ttJob}, // 190
    {"ttJobFolder", "", nullptr, "OLD JOB", nullptr, ttJob}, // 191
    {"ttTablespaceFolder", "", nullptr, "TABLESPACE", nullptr, ttTablespace}, // 192
    {"ttTablespace", "TABLESPACE", nullptr, "TABLESPACE", nullptr, ttTablespace}, // 193
    {"ttDataFileFolder", "", nullptr, "DATAFILE", nullptr, ttDataFile}, // 194
    {"ttDataFile", "DATAFILE", nullptr, "DATAFILE", nullptr, ttDataFile}, // 195
    {"ttTablespaceObjectFolder", "", nullptr, "", nullptr, ttTablespaceObjectFolder}, // 196
    {"ttUserFreeSpaceFolder", "", nullptr, "USER_FREE_SPACE", nullptr, ttUserFreeSpace}, // 197
    {"ttUserFreeSpace", "USER_FREE_SPACE", nullptr, "USER_FREE_SPACE", nullptr, ttUserFreeSpace}, // 198
    {"ttRollbackSegmentFolder", "", nullptr, "ROLLBACK_SEGMENT", nullptr, ttRollbackSegment}, // 199
    {"ttRollbackSegment", "ROLLBACK_SEGMENT", nullptr, "ROLLBACK_SEGMENT", nullptr, ttRollbackSegment}, // 200
    {"ttServerOptionFolder", "", nullptr, "SERVER_OPTION", nullptr, ttServerOption}, // 201
    {"ttServerOption", "SERVER_OPTION", nullptr, "SERVER_OPTION", nullptr, ttServerOption}, // 202
    {"ttInstanceParameterFolder", "", nullptr, "INSTANCE_PARAMETER", nullptr, ttInstanceParameter}, // 203
    {"ttInstanceParameter", "INSTANCE_PARAMETER", nullptr, "INSTANCE_PARAMETER", nullptr, ttInstanceParameter}, // 204
    {"ttDatasetObject", "DATASET_OBJECT", nullptr, "DATASET_OBJECT", nullptr, ttDatasetObject}, // 205
    {"ttStoredObject", "STORED_OBJECT", nullptr, "STORED_OBJECT", nullptr, ttStoredObject}, // 206
    {"ttCursor", "", nullptr, "", nullptr, ttCursor}, // 207
    {"ttRepositoryVCSFolder", "", nullptr, "", nullptr, ttRepositoryVCSFolder}, // 208
    {"ttVCSProject", "VCS_PROJECT", nullptr, "VCS_PROJECT", nullptr, ttVCSProject}, // 209
    {"ttVCSFolder", "VCS_FOLDER", nullptr, "VCS_FOLDER", nullptr, ttVCSFolder}, // 210
    {"ttVCSObject", "VCS_OBJECT", nullptr, "VCS_OBJECT", nullptr, ttVCSObject}, // 211
    {"ttVCSRevision", "VCS_REVISION", nullptr, "VCS_REVISION", nullptr, ttVCSRevision}, // 212
    {"ttJavaFolder", "", nullptr, "JAVA", nullptr, ttJavaFolder}, // 213
    {"ttJavaSourceFolder", "", nullptr, "JAVA SOURCE", nullptr, ttJavaSource}, // 214
    {"ttJavaSource", "JAVA SOURCE", nullptr, "JAVA SOURCE", nullptr, ttJavaSource}, // 215
    {"ttReferenceJavaSource", "REFERENCE_JAVA_SOURCE", nullptr, "JAVA SOURCE", nullptr, ttJavaSource}, // 216
    {"ttJavaClassFolder", "", nullptr, "JAVA CLASS", nullptr, ttJavaClass}, // 217
    {"ttJavaClass", "JAVA CLASS", nullptr, "JAVA CLASS", nullptr, ttJavaClass}, // 218
    {"ttReferenceJavaClass", "REFERENCE_JAVA_CLASS", nullptr, "JAVA CLASS", nullptr, ttJavaClass}, // 219
    {"ttJavaResourceFolder", "", nullptr, "JAVA RESOURCE", nullptr, ttJavaResource}, // 220
    {"ttJavaResource", "JAVA RESOURCE", nullptr, "JAVA RESOURCE", nullptr, ttJavaResource}, // 221
    {"ttReferenceJavaResource", "REFERENCE_JAVA_RESOURCE", nullptr, "JAVA RESOURCE", nullptr, ttJavaResource}, // 222
    {"ttProjectObject", "PROJECT_OBJECT", nullptr, "PROJECT_OBJECT", nullptr, ttProjectObject}, // 223
    {"ttTablePartitionFolder", "", nullptr, "TABLE PARTITION", nullptr, ttTablePartition}, // 224
    {"ttTablePartition", "TABLE PARTITION", nullptr, "TABLE PARTITION", nullptr, ttTablePartition}, // 225
    {"ttTablePartitionSubFolder", "", nullptr, "TABLE SUBPARTITION", nullptr, ttTablePartitionSub}, // 226
    {"ttTablePartitionSub", "TABLE SUBPARTITION", nullptr, "TABLE SUBPARTITION", nullptr, ttTablePartitionSub}, // 227
    {"ttTableIndex", "", nullptr, "", nullptr, ttTableIndex}, // 228
    {"ttClusterFolder", "", nullptr, "CLUSTER", nullptr, ttCluster}, // 229
    {"ttCluster", "CLUSTER", nullptr, "CLUSTER", nullptr, ttCluster}, // 230
    {"ttIndexPartitionFolder", "", nullptr, "INDEX PARTITION", nullptr, ttIndexPartition}, // 231
    {"ttIndexPartitionSubFolder", "", nullptr, "INDEX SUBPARTITION", nullptr, ttIndexPartitionSub}, // 232
    {"ttIndexPartition", "INDEX PARTITION", nullptr, "INDEX PARTITION", nullptr, ttIndexPartition}, // 233
    {"ttIndexPartitionSub", "INDEX SUBPARTITION", nullptr, "INDEX SUBPARTITION", nullptr, ttIndexPartitionSub}, // 234
    {"ttPartition", "", nullptr, "", nullptr, ttPartition}, // 235
    {"ttPartitionSub", "", nullptr, "", nullptr, ttPartitionSub}, // 236
    {"ttDBLinkFolder", "", nullptr, "DATABASE LINK", nullptr, ttDBLink}, // 237
    {"ttDBLink", "DATABASE LINK", nullptr, "DATABASE LINK", nullptr, ttDBLink}, // 238
    {"ttIndexTypeFolder", "", nullptr, "INDEXTYPE", nullptr, ttIndexType}, // 239
    {"ttIndexType", "INDEXTYPE", nullptr, "INDEXTYPE", nullptr, ttIndexType}, // 240
    {"ttOperatorFolder", "", nullptr, "OPERATOR", nullptr, ttOperator}, // 241
    {"ttOperator", "OPERATOR", nullptr, "OPERATOR", nullptr, ttOperator}, // 242
    {"ttDirectoryFolder", "", nullptr, "DIRECTORY", nullptr, ttDirectory}, // 243
    {"ttDirectory", "DIRECTORY", nullptr, "DIRECTORY", nullptr, ttDirectory}, // 244
    {"ttMaterializedViewFolder", "", nullptr, "MATERIALIZED VIEW", nullptr, ttMaterializedView}, // 245
    {"ttMaterializedView", "MATERIALIZED VIEW", nullptr, "MATERIALIZED VIEW", nullptr, ttMaterializedView}, // 246
    {"ttActionOutput", "", nullptr, "", nullptr, ttActionOutput}, // 247
    {"ttProfile", "PROFILE", nullptr, "PROFILE", nullptr, ttProfile}, // 248
    {"ttProfileFolder", "", nullptr, "PROFILE", nullptr, ttProfile}, // 249
    {"ttDimension", "DIMENSION", nullptr, "DIMENSION", nullptr, ttDimension}, // 250
    {"ttDimensionFolder", "", nullptr, "DIMENSION", nullptr, ttDimension}, // 251
    {"ttColumnCursor", "", nullptr, "", nullptr, ttColumnCursor}, // 252
    {"ttParLOBIn", "PAR_LOB_IN", nullptr, "IN", nullptr, ttPar}, // 253
    {"ttParLOBOut", "PAR_LOB_OUT", nullptr, "OUT", nullptr, ttPar}, // 254
    {"ttParLOBInOut", "PAR_LOB_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 255
    {"ttOperatorPrivilege", "OPERATOR_GRANTED", nullptr, "OPERATOR", nullptr, ttOperator}, // 256
    {"ttLibraryPrivilege", "LIBRARY_GRANTED", nullptr, "LIBRARY", nullptr, ttLibrary}, // 257
    {"ttMaterializedViewPrivilege", "MATERIALIZED VIEW_GRANTED", nullptr, "MATERIALIZED VIEW", nullptr, ttMaterializedView}, // 258
    {"ttIndexTypePrivilege", "INDEXTYPE_GRANTED", nullptr, "INDEX_TYPE", nullptr, ttIndexType}, // 259
    {"ttDirectoryPrivilege", "DIRECTORY_GRANTED", nullptr, "DIRECTORY", nullptr, ttDirectory}, // 260
    {"ttJavaSourcePrivilege", "JAVA SOURCE_GRANTED", nullptr, "JAVA_SOURCE", nullptr, ttJavaSource}, // 261
    {"ttJavaClassPrivilege", "JAVA CLASS_GRANTED", nullptr, "JAVA_CLASS", nullptr, ttJavaClass}, // 262
    {"ttJavaResourcePrivilege", "JAVA RESOURCE_GRANTED", nullptr, "JAVA_RESOURCE", nullptr, ttJavaResource}, // 263
    {"ttQueue", "QUEUE", nullptr, "QUEUE", nullptr, ttQueue}, // 264
    {"ttReferenceQueue", "REFERENCE_QUEUE", nullptr, "QUEUE", nullptr, ttQueue}, // 265
    {"ttQueueFolder", "", nullptr, "QUEUE", nullptr, ttQueue}, // 266
    {"ttPolicyGroup", "POLICY GROUP", nullptr, "POLICY GROUP", nullptr, ttPolicyGroup}, // 267
    {"ttPolicyGroupFolder", "", nullptr, "POLICY GROUP", nullptr, ttPolicyGroup}, // 268
    {"ttOutline", "OUTLINE", nullptr, "OUTLINE", nullptr, ttOutline}, // 269
    {"ttOutlineFolder", "", nullptr, "OUTLINE", nullptr, ttOutline}, // 270
    {"ttRefreshGroup", "REFRESH GROUP", nullptr, "REFRESH GROUP", nullptr, ttRefreshGroup}, // 271
    {"ttRefreshGroupFolder", "", nullptr, "REFRESH GROUP", nullptr, ttRefreshGroup}, // 272
    {"ttMaterializedViewLog", "MATERIALIZED VIEW LOG", nullptr, "MATERIALIZED VIEW LOG", nullptr, ttMaterializedViewLog}, // 273
    {"ttMaterializedViewLogFolder", "", nullptr, "MATERIALIZED VIEW LOG", nullptr, ttMaterializedViewLog}, // 274
    {"ttDependenceQueue", "DEPENDENCE_QUEUE", nullptr, "QUEUE", nullptr, ttQueue}, // 275
    {"ttRecycleBinFolder", "", nullptr, "RECYCLEBIN", nullptr, ttRecycledObject}, // 276
    {"ttRecycledObject", "RECYCLEBIN", nullptr, "RECYCLEBIN", nullptr, ttRecycledObject}, // 277
    {"ttSchedulerFolder", "", nullptr, "", nullptr, ttSchedulerFolder}, // 278
    {"ttPseudoDependenceFolder", "", nullptr, "", nullptr, ttPseudoDependenceFolder}, // 279
    {"ttPseudoReferenceFolder", "", nullptr, "", nullptr, ttPseudoReferenceFolder}, // 280
    {"ttNewJobFolder", "", nullptr, "JOB", nullptr, ttNewJob}, // 281
    {"ttNewJob", "JOB", nullptr, "JOB", nullptr, ttNewJob}, // 282
    {"ttNewJobPrivilege", "JOB_GRANTED", nullptr, "JOB", nullptr, ttNewJob}, // 283
    {"ttDependenceNewJob", "DEPENDENCE_JOB", nullptr, "JOB", nullptr, ttNewJob}, // 284
    {"ttReferenceNewJob", "REFERENCE_JOB", nullptr, "JOB", nullptr, ttNewJob}, // 285
    {"ttScheduleFolder", "", nullptr, "SCHEDULE", nullptr, ttSchedule}, // 286
    {"ttSchedule", "SCHEDULE", nullptr, "SCHEDULE", nullptr, ttSchedule}, // 287
    {"ttSchedulePrivilege", "SCHEDULE_GRANTED", nullptr, "SCHEDULE", nullptr, ttSchedule}, // 288
    {"ttReferenceSchedule", "REFERENCE_SCHEDULE", nullptr, "SCHEDULE", nullptr, ttSchedule}, // 289
    {"ttDependenceSchedule", "DEPENDENCE_SCHEDULE", nullptr, "SCHEDULE", nullptr, ttSchedule}, // 290
    {"ttChainFolder", "", nullptr, "CHAIN", nullptr, ttChain}, // 291
    {"ttChain", "CHAIN", nullptr, "CHAIN", nullptr, ttChain}, // 292
    {"ttChainPrivilege", "CHAIN_GRANTED", nullptr, "CHAIN", nullptr, ttChain}, // 293
    {"ttDependenceChain", "DEPENDENCE_CHAIN", nullptr, "CHAIN", nullptr, ttChain}, // 294
    {"ttReferenceChain", "REFERENCE_CHAIN", nullptr, "CHAIN", nullptr, ttChain}, // 295
    {"ttChainStepFolder", "", nullptr, "CHAIN STEP", nullptr, ttChainStep}, // 296
    {"ttChainStep", "CHAIN STEP", nullptr, "CHAIN STEP", nullptr, ttChainStep}, // 297
    {"ttChainRuleFolder", "", nullptr, "CHAIN RULE", nullptr, ttChainRule}, // 298
    {"ttChainRule", "CHAIN RULE", nullptr, "CHAIN RULE", nullptr, ttChainRule}, // 299
    {"ttCredentialFolder", "", nullptr, "CREDENTIAL", nullptr, ttCredential}, // 300
    {"ttCredential", "CREDENTIAL", nullptr, "CREDENTIAL", nullptr, ttCredential}, // 301
    {"ttCredentialPrivilege", "CREDENTIAL_GRANTED", nullptr, "CREDENTIAL", nullptr, ttCredential}, // 302
    {"ttDependenceCredential", "DEPENDENCE_CREDENTIAL", nullptr, "CREDENTIAL", nullptr, ttCredential}, // 303
    {"ttReferenceCredential", "REFERENCE_CREDENTIAL", nullptr, "CREDENTIAL", nullptr, ttCredential}, // 304
    {"ttProgramFolder", "", nullptr, "PROGRAM", nullptr, ttProgram}, // 305
    {"ttProgram", "PROGRAM", nullptr, "PROGRAM", nullptr, ttProgram}, // 306
    {"ttProgramPrivilege", "PROGRAM_GRANTED", nullptr, "PROGRAM", nullptr, ttProgram}, // 307
    {"ttDependenceProgram", "DEPENDENCE_PROGRAM", nullptr, "PROGRAM", nullptr, ttProgram}, // 308
    {"ttReferenceProgram", "REFERENCE_PROGRAM", nullptr, "PROGRAM", nullptr, ttProgram}, // 309
    {"ttFileWatcherFolder", "", nullptr, "FILE WATCHER", nullptr, ttFileWatcher}, // 310
    {"ttFileWatcher", "FILE WATCHER", nullptr, "FILE WATCHER", nullptr, ttFileWatcher}, // 311
    {"ttFileWatcherPrivilege", "FILE WATCHER_GRANTED", nullptr, "FILE WATCHER", nullptr, ttFileWatcher}, // 312
    {"ttDependenceFileWatcher", "DEPENDENCE_FILE_WATCHER", nullptr, "FILE WATCHER", nullptr, ttFileWatcher}, // 313
    {"ttReferenceFileWatcher", "REFERENCE_FILE_WATCHER", nullptr, "FILE WATCHER", nullptr, ttFileWatcher}, // 314
    {"ttWindowGroupFolder", "", nullptr, "WINDOW GROUP", "SCHEDULER GROUP", ttWindowGroup}, // 315
    {"ttWindowGroup", "WINDOW GROUP", "SCHEDULER GROUP", "WINDOW GROUP", "SCHEDULER GROUP", ttWindowGroup}, // 316
    {"ttWindowGroupPrivilege", "SCHEDULER GROUP_GRANTED", nullptr, "SCHEDULER GROUP", nullptr, ttWindowGroup}, // 317
    {"ttDependenceWindowGroup", "DEPENDENCE_WINDOW_GROUP", "DEPENDENCE_SCHEDULER_GROUP", "WINDOW GROUP", "SCHEDULER GROUP", ttWindowGroup}, // 318
    {"ttReferenceWindowGroup", "REFERENCE_WINDOW_GROUP", "REFERENCE_SCHEDULER_GROUP", "WINDOW GROUP", "SCHEDULER GROUP", ttWindowGroup}, // 319
    {"ttDestinationFolder", "", nullptr, "DESTINATION", nullptr, ttDestination}, // 320
    {"ttDestination", "DESTINATION", nullptr, "DESTINATION", nullptr, ttDestination}, // 321
    {"ttDestinationPrivilege", "DESTINATION_GRANTED", nullptr, "DESTINATION", nullptr, ttDestination}, // 322
    {"ttDependenceDestination", "DEPENDENCE_DESTINATION", nullptr, "DESTINATION", nullptr, ttDestination}, // 323
    {"ttReferenceDestination", "REFERENCE_DESTINATION", nullptr, "DESTINATION", nullptr, ttDestination}, // 324
    {"ttRuleObjectsFolder", "", nullptr, "", nullptr, ttRuleObjectsFolder}, // 325
    {"ttRuleFolder", "", nullptr, "RULE", nullptr, ttRule}, // 326
    {"ttRule", "RULE", nullptr, "RULE", nullptr, ttRule}, // 327
    {"ttInvalidRule", "", nullptr, "", nullptr, ttInvalidRule}, // 328
    {"ttDependenceRule", "DEPENDENCE_RULE", nullptr, "RULE", nullptr, ttRule}, // 329
    {"ttReferenceRule", "REFERENCE_RULE", nullptr, "RULE", nullptr, ttRule}, // 330
    {"ttRulePrivilege", "RULE_GRANTED", nullptr, "RULE", nullptr, ttRule}, // 331
    {"ttRuleSetFolder", "", nullptr, "RULE SET", nullptr, ttRuleSet}, // 332
    {"ttRuleSet", "RULE SET", nullptr, "RULE SET", nullptr, ttRuleSet}, // 333
    {"ttInvalidRuleSet", "", nullptr, "", nullptr, ttInvalidRuleSet}, // 334
    {"ttDependenceRuleSet", "DEPENDENCE_RULE_SET", nullptr, "RULE SET", nullptr, ttRuleSet}, // 335
    {"ttReferenceRuleSet", "REFERENCE_RULE_SET", nullptr, "RULE SET", nullptr, ttRuleSet}, // 336
    {"ttRuleSetPrivilege", "RULE SET_GRANTED", nullptr, "RULE SET", nullptr, ttRuleSet}, // 337
    {"ttEvaluationContextFolder", "", nullptr, "EVALUATION CONTEXT", nullptr, ttEvaluationContext}, // 338
    {"ttEvaluationContext", "EVALUATION CONTEXT", nullptr, "EVALUATION CONTEXT", nullptr, ttEvaluationContext}, // 339
    {"ttInvalidEvaluationContext", "", nullptr, "", nullptr, ttInvalidEvaluationContext}, // 340
    {"ttDependenceEvaluationContext", "DEPENDENCE_EVALUATION_CONTEXT", nullptr, "EVALUATION CONTEXT", nullptr, ttEvaluationContext}, // 341
    {"ttReferenceEvaluationContext", "REFERENCE_EVALUATION_CONTEXT", nullptr, "EVALUATION CONTEXT", nullptr, ttEvaluationContext}, // 342
    {"ttEvaluationContextPrivilege", "EVALUATION CONTEXT_GRANTED", nullptr, "EVALUATION CONTEXT", nullptr, ttEvaluationContext}, // 343
    {"ttSQLTranslationProfileFolder", "", nullptr, "SQL TRANSLATION PROFILE", nullptr, ttSQLTranslationProfile}, // 344
    {"ttSQLTranslationProfile", "SQL TRANSLATION PROFILE", nullptr, "SQL TRANSLATION PROFILE", nullptr, ttSQLTranslationProfile}, // 345
    {"ttSQLTranslationProfilePrivilege", "SQL TRANSLATION PROFILE_GRANTED", nullptr, "SQL TRANSLATION PROFILE", nullptr, ttSQLTranslationProfile}, // 346
    {"ttUnifiedAuditPolicyFolder", "", nullptr, "UNIFIED AUDIT POLICY", nullptr, ttUnifiedAuditPolicy}, // 347
    {"ttUnifiedAuditPolicy", "UNIFIED AUDIT POLICY", nullptr, "UNIFIED AUDIT POLICY", nullptr, ttUnifiedAuditPolicy}, // 348
    {"ttReferenceUnifiedAuditPolicy", "REFERENCE_UNIFIED_AUDIT_POLICY", nullptr, "UNIFIED AUDIT POLICY", nullptr, ttUnifiedAuditPolicy}, // 349
    {"ttDependenceUnifiedAuditPolicy", "DEPENDENCE_UNIFIED_AUDIT_POLICY", nullptr, "UNIFIED AUDIT POLICY", nullptr, ttUnifiedAuditPolicy}, // 350
    {"ttPluggableDBFolder", "", nullptr, "PLUGGABLE DATABASE", nullptr, ttPluggableDB}, // 351
    {"ttPluggableDB", "PLUGGABLE DATABASE", nullptr, "PLUGGABLE DATABASE", nullptr, ttPluggableDB}, // 352
    {"ttDataRedactionPolicyFolder", "", nullptr, "DATA REDACTION POLICY", nullptr, ttDataRedactionPolicy}, // 353
    {"ttDataRedactionPolicy", "DATA REDACTION POLICY", nullptr, "DATA REDACTION POLICY", nullptr, ttDataRedactionPolicy}, // 354
    {"ttReferenceDataRedactionPolicy", "REFERENCE_DATA_REDACTION_POLICY", nullptr, "DATA REDACTION POLICY", nullptr, ttDataRedactionPolicy}, // 355
    {"ttDependenceDataRedactionPolicy", "DEPENDENCE_DATA_REDACTION_POLICY", nullptr, "DATA REDACTION POLICY", nullptr, ttDataRedactionPolicy}, // 356
    {"ttRACInstanceFolder", "", nullptr, "RAC INSTANCE", nullptr, ttRACInstance}, // 357
    {"ttRACInstance", "RAC INSTANCE", nullptr, "RAC INSTANCE", nullptr, ttRACInstance}, // 358
    {"ttExadataCellFolder", "", nullptr, "EXADATA CELL", nullptr, ttExadataCell}, // 359
    {"ttExadataCell", "EXADATA CELL", nullptr, "EXADATA CELL", nullptr, ttExadataCell}, // 360
    {"ttSysSchedulerFolder", "", nullptr, "", nullptr, ttSysSchedulerFolder}, // 361
    {"ttJobClassFolder", "", nullptr, "JOB CLASS", nullptr, ttJobClass}, // 362
    {"ttJobClass", "JOB CLASS", nullptr, "JOB CLASS", nullptr, ttJobClass}, // 363
    {"ttJobClassPrivilege", "JOB CLASS_GRANTED", nullptr, "JOB CLASS", nullptr, ttJobClass}, // 364
    {"ttReferenceJobClass", "REFERENCE_JOB_CLASS", nullptr, "JOB CLASS", nullptr, ttJobClass}, // 365
    {"ttDependenceJobClass", "DEPENDENCE_JOB_CLASS", nullptr, "JOB CLASS", nullptr, ttJobClass}, // 366
    {"ttWindowFolder", "", nullptr, "WINDOW", nullptr, ttWindow}, // 367
    {"ttWindow", "WINDOW", nullptr, "WINDOW", nullptr, ttWindow}, // 368
    {"ttDependenceWindow", "DEPENDENCE_WINDOW", nullptr, "WINDOW", nullptr, ttWindow}, // 369
    {"ttReferenceWindow", "REFERENCE_WINDOW", nullptr, "WINDOW", nullptr, ttWindow}, // 370
    {"ttRestorePointFolder", "", nullptr, "RESTORE POINT", nullptr, ttRestorePoint}, // 371
    {"ttRestorePoint", "RESTORE POINT", nullptr, "RESTORE POINT", nullptr, ttRestorePoint}, // 372
    {"ttReferenceRestorePoint", "REFERENCE_RESTORE_POINT", nullptr, "RESTORE POINT", nullptr, ttRestorePoint}, // 373
    {"ttFlashbackArchiveFolder", "", nullptr, "FLASHBACK ARCHIVE", nullptr, ttFlashbackArchive}, // 374
    {"ttFlashbackArchive", "FLASHBACK ARCHIVE", nullptr, "FLASHBACK ARCHIVE", nullptr, ttFlashbackArchive}, // 375
    {"ttReferenceFlashbackArchive", "REFERENCE_FLASHBACK_ARCHIVE", nullptr, "FLASHBACK ARCHIVE", nullptr, ttFlashbackArchive}, // 376
    {"ttEditionFolder", "", nullptr, "EDITION", nullptr, ttEdition}, // 377
    {"ttEdition", "EDITION", nullptr, "EDITION", nullptr, ttEdition}, // 378
    {"ttEditionPrivilege", "EDITION_GRANTED", nullptr, "EDITION", nullptr, ttEdition}, // 379
    {"ttReferenceEdition", "REFERENCE_EDITION", nullptr, "EDITION", nullptr, ttEdition}, // 380
    {"ttDependenceEdition", "DEPENDENCE_EDITION", nullptr, "EDITION", nullptr, ttEdition}, // 381
    {"ttReferenceTablePartition", "REFERENCE_TABLE_PARTITION", nullptr, "TABLE_PARTITION", nullptr, ttTablePartition}, // 382
    {"ttReferenceTablePartitionSub", "REFERENCE_TABLE_SUBPARTITION", nullptr, "TABLE_SUBPARTITION", nullptr, ttTablePartitionSub}, // 383
    {"ttReferenceIndexPartition", "REFERENCE_INDEX_PARTITION", nullptr, "INDEX_PARTITION", nullptr, ttIndexPartition}, // 384
    {"ttReferenceIndexPartitionSub", "REFERENCE_INDEX_SUBPARTITION", nullptr, "INDEX_SUBPARTITION", nullptr, ttIndexPartitionSub}, // 385
    {"ttCodeSection", "", nullptr, "", nullptr, ttCodeSection}, // 386
    {"ttResourcePlanFolder", "", nullptr, "RESOURCE PLAN", nullptr, ttResourcePlan}, // 387
    {"ttResourcePlan", "RESOURCE PLAN", nullptr, "RESOURCE PLAN", nullptr, ttResourcePlan}, // 388
    {"ttReferenceResourcePlan", "REFERENCE_RESOURCE_PLAN", nullptr, "RESOURCE PLAN", nullptr, ttResourcePlan}, // 389
    {"ttDependenceResourcePlan", "DEPENDENCE_RESOURCE_PLAN", nullptr, "RESOURCE PLAN", nullptr, ttResourcePlan}, // 390
    {"ttConsumerGroupFolder", "", nullptr, "CONSUMER GROUP", nullptr, ttConsumerGroup}, // 391
    {"ttConsumerGroup", "CONSUMER GROUP", nullptr, "CONSUMER GROUP", nullptr, ttConsumerGroup}, // 392
    {"ttReferenceConsumerGroup", "REFERENCE_CONSUMER_GROUP", nullptr, "CONSUMER GROUP", nullptr, ttConsumerGroup}, // 393
    {"ttPublicSynonym", "PUBLIC SYNONYM", nullptr, "PUBLIC SYNONYM", nullptr, ttPublicSynonym}, // 394
    {"ttPublicSynonymFolder", "", nullptr, "PUBLIC SYNONYM", nullptr, ttPublicSynonym}, // 395
    {"ttQuota", "QUOTA", nullptr, "QUOTA", nullptr, ttQuota}, // 396
    {"ttQuotaFolder", "", nullptr, "QUOTA", nullptr, ttQuota}, // 397
    {"ttReferenceRefreshGroup", "", nullptr, "REFRESH GROUP", nullptr, ttRefreshGroup}, // 398
    {"ttRefreshObjectsFolder", "", nullptr, "", nullptr, ttRefreshObjectsFolder}, // 399
    {"ttParTimestampIn", "PAR_TIMESTAMP_IN", nullptr, "IN", nullptr, ttPar}, // 400
    {"ttParTimestampInOut", "PAR_TIMESTAMP_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 401
    {"ttParTimestampOut", "PAR_TIMESTAMP_OUT", nullptr, "OUT", nullptr, ttPar}, // 402
    {"ttParIntervalYTMIn", "PAR_INTERVAL_YTM_IN", nullptr, "IN", nullptr, ttPar}, // 403
    {"ttParIntervalYTMInOut", "PAR_INTERVAL_YTM_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 404
    {"ttParIntervalYTMOut", "PAR_INTERVAL_YTM_OUT", nullptr, "OUT", nullptr, ttPar}, // 405
    {"ttParIntervalDTSIn", "PAR_INTERVAL_DTS_IN", nullptr, "IN", nullptr, ttPar}, // 406
    {"ttParIntervalDTSInOut", "PAR_INTERVAL_DTS_IN_OUT", nullptr, "IN/OUT", nullptr, ttPar}, // 407
    {"ttParIntervalDTSOut", "PAR_INTERVAL_DTS_OUT", nullptr, "OUT", nullptr, ttPar}, // 408
    {"ttLOBSegment", "LOBSEGMENT", nullptr, "LOBSEGMENT", nullptr, ttLOBSegment}, // 409
    {"ttLOBIndex", "LOBINDEX", nullptr, "LOBINDEX", nullptr, ttLOBIndex}, // 410
    {"ttNestedTable", "NESTED TABLE", nullptr, "NESTED TABLE", nullptr, ttNestedTable}, // 411
    {"ttIOTOverflowSegment", "IOT OVERFLOW SEGMENT", nullptr, "IOT OVERFLOW SEGMENT", nullptr, ttIOTOverflowSegment}, // 412
    {"ttIOTTopIndex", "IOT TOP INDEX", nullptr, "IOT TOP INDEX", nullptr, ttIOTTopIndex}, // 413
    {"ttReferenceDimension", "REFERENCE_DIMENSION", nullptr, "DIMENSION", nullptr, ttDimension}, // 414
    {"ttDependenceDimension", "DEPENDENCE_DIMENSION", nullptr, "DIMENSION", nullptr, ttDimension}, // 415
    {"ttDependencePrimaryKey", "DEPENDENCE_PRIMARY_KEY", nullptr, "PRIMARY KEY", nullptr, ttConstraint}, // 416
    {"ttDependenceUniqueKey", "DEPENDENCE_UNIQUE", nullptr, "UNIQUE KEY", nullptr, ttConstraint}, // 417
    {"ttReferenceForeignKey", "REFERENCE_FOREIGN_KEY", nullptr, "FOREIGN KEY", nullptr, ttConstraint}, // 418
};

} // namespace tw::detail
