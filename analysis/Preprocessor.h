#pragma once
// The script preprocessor: brace directives ({$IFDEF}, {$IFNDEF}, {$ELSE},
// {$ENDIF}, {$DEFINE}, {$UNDEF}, {$VAR}) and SQL*Plus substitution variables
// (&name, &&name), in one pass over the lines of a script.
#include "common/SubstVars.h"
#include "plsql/lexer/TokenPosition.h"
#include "plsql/lexer/YaccLib.h"
#include "plsql/tree/Stacks.h"

#include <QString>

namespace tw {

class IScriptVariablesStore;

// One substitution variable of a variable table.
class TVariableDef : public TListObject {
public:
    TVariableDef(const QString& AName, const QString& AValue) : Name(AName), Value(AValue) {}
    QString Name;   // upper case
    QString Value;  // trimmed
};

// Substitution variables: one line per name (upper case, trimmed), its object
// the owned TVariableDef. Lookups ignore case.
class TVarTable : public TOwnerStringList {
public:
    TVarTable() : TOwnerStringList(true) { setCaseSensitive(false); }
    TVarTable(const TVarTable&) = delete;
    TVarTable& operator=(const TVarTable&) = delete;

    TVariableDef* Def(int i) const { return dynamic_cast<TVariableDef*>(listObject(i)); }
    int IndexOfVar(const QString& AName) const;
    // Frees every entry.
    void Clear();
    void RemoveVar(int i);
    // Entries of another table copied (names and values).
    void AssignFrom(const TVarTable& ASource);
};

class TPreprocessor {
public:
    enum TCharParserState { cpsInComment, cpsInString, cpsDefault };

    TPreprocessor();
    ~TPreprocessor();
    TPreprocessor(const TPreprocessor&) = delete;
    TPreprocessor& operator=(const TPreprocessor&) = delete;

    // Runs over Lines (each line carrying its line number); the output is in _buffer.
    void Preprocess(const TSourceLines& Lines);
    // Moves the output lines with their line records into Dest (which then owns them).
    void GetResult(TSourceLines& Dest);
    // Resets the run state and copies Lines unchanged into the output.
    void CopyBuffer(const TSourceLines& Lines);
    void Clear();

    void GetDefTable(rtl::StringList& Dest) const;
    // "NAME=VALUE" per variable.
    void GetVarTable(rtl::StringList& Dest) const;

    bool ConditionalDefinesExists(const rtl::StringList& ASourceCode) const;
    bool SubstVarsExists(const rtl::StringList& ASourceCode) const;
    // Adds every variable the text refers to, with an empty value when new.
    void ListVariables(const TSourceLines& Lines);
    // Empties the variable table and loads the script's saved values.
    void LoadScriptVariables(IScriptVariablesStore& AAnalysisDatabase, int ACodeId);

    void VarAddValue(const QString& varName, const QString& varVal);
    void VarTableClear() { FVarTable.Clear(); }
    bool UDVListEmpty() const { return FVarTable.count() == 0; }

    bool ErrorFlag() const { return FErrorFlag; }
    const QString& ErrorMessage() const { return FErrorMessage; }
    TTokenPosition ErrorPos() const { return FErrorPos; }
    TVarTable& VarTable() { return FVarTable; }
    const TVarTable& VarTable() const { return FVarTable; }
    TSourceLines& _buffer() { return FBuffer; }
    const TSourceLines& _buffer() const { return FBuffer; }
    TSubstVarInStrMode SubstVarInStrMode() const { return FSubstVarInStrMode; }
    void setSubstVarInStrMode(TSubstVarInStrMode m) { FSubstVarInStrMode = m; }

private:
    void ResetRun();
    void SetError(const QString& AMessage, int ACol, int ALine);
    // Acts on one directive line; false when it is none.
    bool DoDirective(const QString& ALine, int AIndex, int ALineNo, bool AListing);
    void DoVarLine(const QString& ALine, int ALineNo, bool AListing);
    void EmitLine(const QString& ALine, int AIndex, int ALineNo);
    void ScanState(const QString& ALine);
    void ListLineVars(const QString& AText);
    bool PushEntry(int AType, bool ABefore, bool AAfter, int ALineID, const QString& AToken, int AIndex);
    bool SymbolDefined(const QString& ASymbol) const;
    void NestingError(int AIndex);
    // SQL*Plus DEFINE, ACCEPT and COLUMN ... NEW_VALUE lines define variables for the rest of the run.
    void NoteSqlPlusDefinition(const QString& ALine);
    // The text a reference to a variable that the table does not hold stands for; false when none.
    bool RunValue(const QString& AName, QString& AValue) const;

    TSourceLines FBuffer{true};
    rtl::StringList FDefTable;
    TVarTable FVarTable;
    TVarTable FRunVars;   // defined by the script's own SQL*Plus commands in this run
    bool FDefineOff = false;   // SET DEFINE OFF: "&" is plain text until SET DEFINE ON
    TSubstVarInStrMode FSubstVarInStrMode = svIgnore;
    TStack FStack;
    bool FEchoFlag = true;
    TCharParserState FState = cpsDefault;
    bool FBlockComment = false;   // the open comment ends at "*/" (else at the line's end)
    QString FLineBuffer;
    bool FErrorFlag = false;
    QString FErrorMessage;
    TTokenPosition FErrorPos{-1, -1};
    bool FListInString = false;   // string state of ListVariables
    bool FListInComment = false;  // block comment open in ListVariables
};

// The instance the main window and the bulk export share; lives until the program ends.
TPreprocessor& ProcessPreprocessor();

// Directive words the preprocessor acts on, in the order a line is matched against them.
bool IsPreprocessorDirectiveLine(const QString& ALine);

} // namespace tw
