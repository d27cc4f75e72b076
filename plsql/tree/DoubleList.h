#pragma once
// The intrusive doubly linked list under the parse tree: list nodes carry their
// own links, so a list of n items costs no further allocation.
#include "plsql/lexer/TokenPosition.h"

namespace tw {

class TDoubleListNode {
public:
    TDoubleListNode() = default;
    virtual ~TDoubleListNode() = default;
    TDoubleListNode(const TDoubleListNode&) = delete;
    TDoubleListNode& operator=(const TDoubleListNode&) = delete;

    TDoubleListNode* dlNext() const { return f_dlNext; }
    TDoubleListNode* dlPrev() const { return f_dlPrev; }
    void setDlNext(TDoubleListNode* n) { f_dlNext = n; }
    void setDlPrev(TDoubleListNode* n) { f_dlPrev = n; }

    TDoubleListNode* f_dlNext = nullptr;
    TDoubleListNode* f_dlPrev = nullptr;
    TTokenPosition f_Dst_Pos;    // where the text begins in the formatted output; zero: not known yet
    TTokenPosition f_Lexer_Pos;  // where the node begins in the source, as the lexer saw it
};

// Owns its nodes: Clear and the destructor free them, from the tail back to the head.
class TDoubleList {
public:
    TDoubleList() = default;
    virtual ~TDoubleList();
    TDoubleList(const TDoubleList&) = delete;
    TDoubleList& operator=(const TDoubleList&) = delete;

    void Append(TDoubleListNode* aNode);
    int Size() const { return dlSize; }
    void Clear();
    virtual void ClearAux() {}

    TDoubleListNode* dlHead = nullptr;
    TDoubleListNode* dlTail = nullptr;
    int dlSize = 0;

private:
    void freeNodes() noexcept;
};

} // namespace tw

namespace tw {

// A list of declaration items laid out in aligned columns.
class TItemList : public TDoubleList {
public:
    int LeftMargin = 0;
};

} // namespace tw
