#include "plsql/tree/FlowStacks.h"
#include "plsql/tree/CodeObj.h"
#include "platform/rtl/Exception.h"

#include <algorithm>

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

// Qt's case-insensitive order, with ASCII texts (nearly all of them) compared
// here: the general compare folds every character through the Unicode tables.
bool TOperatorList::TLess::operator()(const QString& a, const QString& b) const
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode(), cb = pb[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        if (ca >= u'A' && ca <= u'Z')
            ca += 32;
        if (cb >= u'A' && cb <= u'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

int TOperatorList::AddObject(const QString& S, void*)
{
    if (S.isEmpty())
        return 0;
    ++FTotal;
    auto [it, added] = FItems.try_emplace(S);
    if (added)
        FSortedValid = false;
    else
        ++it->second.F_Counter;
    return it->second.F_Counter;
}

int TOperatorList::AddObjectAux(bool aTerm, const QString& S, void* AObject)
{
    return aTerm ? AddObject(S, AObject) : -1;
}

void TOperatorList::Clear()
{
    FItems.clear();
    FTotal = 0;
    FSorted.clear();
    FSortedValid = true;
}

const TOperatorList::TItems::value_type* TOperatorList::sortedItem(int i) const
{
    if (!FSortedValid) {
        FSorted.clear();
        FSorted.reserve(FItems.size());
        for (const auto& item : FItems)
            FSorted.push_back(&item);
        FSortedValid = true;
    }
    if (i < 0 || i >= int(FSorted.size()))
        throw rtl::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return FSorted[size_t(i)];
}

int TOperatorList::Counter(int i) const
{
    return sortedItem(i)->second.F_Counter;
}

} // namespace tw
