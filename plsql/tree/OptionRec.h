#pragma once
// The code analyzer options profile that steers every dump. Zero or empty
// everywhere after construction; the node module gives its default profile
// RightMargin 90, CommentsRightJustify and OperSpaceBetween.
#include <QString>
#include <array>
#include <cstdint>

namespace tw {

enum TWrapStyle { wsWrapped, wsStacked, wsStackedOnLineOverflow };
enum TOperatorAlignment { caLeft, caLeftExprAligned, caRight };

struct TOptionRec {
    // layout
    int RightMargin = 0;
    int IndentSize = 0;
    bool FlushToRightMargin = false;
    int BracketsStyle = 0;
    bool BracketsSpaceBetween = false;
    bool OperSpaceBetween = false;
    bool CommentsRightJustify = false;
    // blank lines
    bool LF_DMLStmts = false, LF_TypeDecl = false, LF_CursorBody = false, LF_PUDecl = false,
         LF_PUBody = false, LF_IF = false, LF_LOOP = false, LF_PLSQLBlock = false, LF_Label = false;
    bool LF_IF_1st_level = false, LF_LOOP_1st_level = false, LF_PLSQLBlock_1st_level = false;
    bool LF_PragmaDecl = false, LF_CREATE = false;
    int LF_SubprogramGap = 0;
    // case rules and their exceptions
    int KeywordCase = 0, VariableCase = 0, BuiltInCase = 0, BuiltInPackageCase = 0, DatatypesCase = 0;
    QString KeywordPatternList, VariablePatternList, BuiltInPatternList, BuiltInPackagePatternList;
    // naming templates
    QString NT_Identifier, NT_PackageNames, NT_Parameter, NT_SubprogramName, NT_Cursorname,
        NT_PLSQLTypeName, NT_ObjectTypeName, NT_Dataset, NT_Sequence;
    bool NT_Identifier_Flag = false, NT_PLSQLTypeName_Flag = false, NT_PkgName_Flag = false,
         NT_CursorName_Flag = false, NT_SubprogName_Flag = false, NT_Parameter_Flag = false;
    // declaration lists
    int VarDeclAlignment = 0, VarDeclFixedMinOffset = 0;
    int ParamDeclStyle = 0, ParamDeclAlignment = 0, ParamDeclFixedModeOffset = 0,
        ParamDeclFixedTypeOffset = 0, ParamDeclDynMinSpace = 0;
    int CommaStyle = 0;
    int PassedParmsStyle = 0, PassedParmsAlignment = 0, PassedParmsAlignmentFixedOffset = 0;
    bool PassedParmsOperatorLeft = false;
    // expressions
    int AndOrStyle = 0;
    TWrapStyle ConcatStyle = wsWrapped;
    TOperatorAlignment ConcatOperatorAlignment = caLeft;
    bool THEN_SameLine = false, LOOP_SameLine = false, IS_SameLine = false, CASEstmt_RunStmt_SameLine = false;
    int InsertLeftAligned = 0, UpdateLeftAligned = 0, DeleteLeftAligned = 0;
    // automatic fixes
    bool ACO_CR_END_Labeled_Block = false, ACO_CR_END_Labeled_LOOP = false,
         ACO_CR_END_Label_Block_dismatch = false, ACO_CR_END_Label_Loop_dismatch = false,
         ACO_CR_EXIT_labeled_loop = false, ACO_CR_Pkg_END_Label = false;
    // metrics
    int M_Max_Interface_Cmplx = 0;
    bool M_Model_bool_operators = false, M_SQL_eval_Halstead = false;
    int M_Halstead_Count_Model = 0;
    // diagrams
    bool FLOW_DoMake = false;
    int FLOW_DiagramStyle = 0, DIAGRAM_Output = 0;
    uint32_t FLOW_ExcBlockFG = 0, FLOW_ExcBlockBG = 0, FLOW_ExcBlockBorder = 0;
    bool CALLTREE_DoMake = false;
    // default file extension per object kind (TParserObjectType::Types)
    std::array<QString, 8> FileExtensions;
};

// The profile of a fresh node module: zero except the three start-up values.
TOptionRec DefaultOptionRec();

} // namespace tw
