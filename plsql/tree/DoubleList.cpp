#include "plsql/tree/DoubleList.h"

namespace tw {

TDoubleList::~TDoubleList()
{
    // No ClearAux here: a derived class is already gone.
    freeNodes();
}

void TDoubleList::Append(TDoubleListNode* aNode)
{
    if (!aNode)
        return;
    aNode->f_dlPrev = dlTail;
    aNode->f_dlNext = nullptr;
    if (!dlHead)
        dlHead = aNode;
    else
        dlTail->f_dlNext = aNode;
    dlTail = aNode;
    ++dlSize;
}

void TDoubleList::Clear()
{
    ClearAux();
    freeNodes();
}

void TDoubleList::freeNodes() noexcept
{
    // In the order the parse made them, which is their order in memory.
    TDoubleListNode* n = dlHead;
    dlHead = dlTail = nullptr;
    dlSize = 0;
    while (n) {
        TDoubleListNode* next = n->f_dlNext;
        try {
            delete n;
        } catch (...) {
            // a failing destructor must not stop the list from being emptied
        }
        n = next;
    }
}

} // namespace tw
