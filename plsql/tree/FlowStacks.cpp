#include "plsql/tree/FlowStacks.h"
#include "plsql/tree/CodeObj.h"

namespace tw {

// --- TFOC_Stack

void TFOC_Stack::Clear()
{
    TBaseStack::Clear();
    Base_level = IF_level = FOR_level = WHILE_level = 0;
    Base_level_max = IF_level_max = FOR_level_max = WHILE_level_max = 0;
    Base_level_ln = IF_level_ln = FOR_level_ln = WHILE_level_ln = 0;
}

void TFOC_Stack::counters(TLoopType t, int*& level, int*& max, int*& ln)
{
    switch (t) {
    case IF_loop: level = &IF_level; max = &IF_level_max; ln = &IF_level_ln; break;
    case FOR_loop: level = &FOR_level; max = &FOR_level_max; ln = &FOR_level_ln; break;
    case WHILE_loop: level = &WHILE_level; max = &WHILE_level_max; ln = &WHILE_level_ln; break;
    default: level = &Base_level; max = &Base_level_max; ln = &Base_level_ln; break;
    }
}

void TFOC_Stack::IncLevel(TFOCInfo* Item)
{
    if (!Item)
        return;
    int *level, *max, *ln;
    counters(Item->_loop_type, level, max, ln);
    ++*level;
    if (*max < *level) {
        ++*max;
        *ln = Item->_line_no;
    }
}

void TFOC_Stack::DecLevel(TFOCInfo* Item)
{
    if (!Item)
        return;
    int *level, *max, *ln;
    counters(Item->_loop_type, level, max, ln);
    --*level;
}

TFOCInfo* TFOC_Stack::GetAncestorLoop(TLoopTypes ALoopTypes) const
{
    for (TBaseStackElement* e = FStackPtr; e; e = e->Next) {
        auto* f = static_cast<TFOCInfo*>(e);
        if (ALoopTypes & LoopTypeBit(f->_loop_type))
            return f;
    }
    return nullptr;
}

// --- TProcDeclStack

TNameElement* TProcDeclStack::GetLocalDeclaration(const QString& AName, bool ATypesOnly) const
{
    QString name = AName;
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.left(dot).trimmed();
    name = UpperCaseInvariant(name);
    for (TBaseStackElement* e = FStackPtr; e; e = e->Next) {
        auto* obj = static_cast<TCodeObj*>(e->Data);
        if (!obj || !obj->FNameTableAssoc)
            continue;
        TNameElement* found = ATypesOnly
            ? obj->FNameTableAssoc->SearchName(name, false, true, DeclTypeBit(dtType) | DeclTypeBit(dtUndefined))
            : obj->FNameTableAssoc->SearchName(name, false);
        if (found)
            return found;
    }
    return nullptr;
}

TDeclType TProcDeclStack::GetLocalNameDeclarationType(const QString& AName) const
{
    TNameElement* e = GetLocalNameDeclaration(AName);
    return e ? e->_decl_type : dtUndefined;
}

TCodeObj* TProcDeclStack::GetTopCodeObj() const
{
    return FStackPtr ? static_cast<TCodeObj*>(FStackPtr->Data) : nullptr;
}

// --- TOperatorList

TOperatorList::TOperatorList()
{
    FList.setSorted(true);
    FList.setDuplicates(rtl::Duplicates::Accept);
}

TOperatorList::~TOperatorList()
{
    Clear();
}

int TOperatorList::AddObject(const QString& S, void*)
{
    if (S.isEmpty())
        return 0;
    int index = 0;
    if (FList.find(S, index)) {
        ++FList.objectAs<TOperatorItem>(index)->F_Counter;
        return index;
    }
    return FList.addObject(S, new TOperatorItem);
}

int TOperatorList::AddObjectAux(bool aTerm, const QString& S, void* AObject)
{
    return aTerm ? AddObject(S, AObject) : -1;
}

void TOperatorList::Clear()
{
    for (int i = 0; i < FList.count(); ++i)
        delete FList.objectAs<TOperatorItem>(i);
    FList.clear();
}

int TOperatorList::Get_Total() const
{
    int total = 0;
    for (int i = 0; i < FList.count(); ++i) {
        auto* item = FList.objectAs<TOperatorItem>(i);
        if (!item)
            return -1;
        total += item->F_Counter;
    }
    return total;
}

int TOperatorList::Counter(int i) const
{
    auto* item = FList.objectAs<TOperatorItem>(i);
    return item ? item->F_Counter : 0;
}

} // namespace tw
