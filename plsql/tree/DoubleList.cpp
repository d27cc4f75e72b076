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
    TDoubleListNode* n = dlTail;
    dlHead = dlTail = nullptr;
    dlSize = 0;
    while (n) {
        TDoubleListNode* prev = n->f_dlPrev;
        try {
            delete n;
        } catch (...) {
            // a failing destructor must not stop the list from being emptied
        }
        n = prev;
    }
}

} // namespace tw
