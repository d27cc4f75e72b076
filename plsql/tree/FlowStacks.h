#pragma once
// Where the dump walk is: enclosing IF statements and loops with their nesting
// maxima, enclosing subprograms with their local declarations, and the counting
// lists of the Halstead operators and operands.
#include "plsql/tree/Stacks.h"
#include "platform/rtl/StringList.h"
#include <cstdint>
#include <map>
#include <vector>

namespace tw {

class TCodeObj;

enum TLoopType { Base_loop, IF_loop, FOR_loop, WHILE_loop };
using TLoopTypes = uint32_t;
constexpr TLoopTypes LoopTypeBit(TLoopType t) { return TLoopTypes(1) << t; }

class TFOCInfo : public TBaseStackElement {
public:
    int GetLoopIdx() const { return static_cast<int>(_loop_type); }

    TLoopType _loop_type = Base_loop;
    int _line_no = 0;
    int _return_count = 0;
    void* _loop_ptr = nullptr;  // the node of the construct, not owned
};

class TFOC_Stack : public TBaseStack {
public:
    void Clear() override;
    void IncLevel(TFOCInfo* Item);
    void DecLevel(TFOCInfo* Item);
    TFOCInfo* GetAncestorLoop(TLoopTypes ALoopTypes) const;

    int _max_BASE() const { return Base_level_max; }
    int _max_IF() const { return IF_level_max; }
    int _max_FOR() const { return FOR_level_max; }
    int _max_WHILE() const { return WHILE_level_max; }

    int Base_level = 0, IF_level = 0, FOR_level = 0, WHILE_level = 0;
    int Base_level_max = 0, IF_level_max = 0, FOR_level_max = 0, WHILE_level_max = 0;
    int Base_level_ln = 0, IF_level_ln = 0, FOR_level_ln = 0, WHILE_level_ln = 0;  // _max_*_ln

private:
    void counters(TLoopType t, int*& level, int*& max, int*& ln);
};

// Elements carry the code objects of the enclosing subprograms in Data, innermost on top.
class TProcDeclStack : public TBaseStack {
public:
    TNameElement* GetLocalDeclaration(const QString& AName, bool ATypesOnly) const;
    TNameElement* GetLocalNameDeclaration(const QString& AName) const { return GetLocalDeclaration(AName, false); }
    TNameElement* GetLocalTypeDeclaration(const QString& AName) const { return GetLocalDeclaration(AName, true); }
    TDeclType GetLocalNameDeclarationType(const QString& AName) const;
    TCodeObj* GetTopCodeObj() const;
};

struct TOperatorItem {
    int F_Counter = 1;
};

// One line per distinct text (case-insensitive, the first spelling kept), each
// with its occurrence counter; read in sorted order. A code of many distinct
// operands adds each in logarithmic time.
class TOperatorList {
public:
    TOperatorList() = default;
    TOperatorList(const TOperatorList&) = delete;
    TOperatorList& operator=(const TOperatorList&) = delete;

    // The text's counter after the addition; 0 for an empty text.
    int AddObject(const QString& S, void* AObject = nullptr);
    int AddObjectAux(bool aTerm, const QString& S, void* AObject = nullptr);
    void Clear();
    int Get_Unique() const { return int(FItems.size()); }
    int Get_Total() const { return FTotal; }
    int Count() const { return int(FItems.size()); }
    const QString& Strings(int i) const { return sortedItem(i)->first; }
    int Counter(int i) const;

private:
    struct TLess {
        bool operator()(const QString& a, const QString& b) const;
    };
    using TItems = std::map<QString, TOperatorItem, TLess>;
    const TItems::value_type* sortedItem(int i) const;

    TItems FItems;
    int FTotal = 0;
    mutable std::vector<const TItems::value_type*> FSorted; // rebuilt after an addition
    mutable bool FSortedValid = true;
};

} // namespace tw
