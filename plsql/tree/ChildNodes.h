#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <stdexcept>

namespace tw {

class TSTNode;

// The child list of a node: one block of the list's own size (a count, a
// capacity and the pointers), none while the node has no children. Most nodes
// have one or two: a vector and its buffer cost two allocations and thrice the
// room on a tree of millions of nodes.
class TChildNodes {
public:
    TChildNodes() = default;
    ~TChildNodes() { std::free(FBlock); }
    TChildNodes(const TChildNodes&) = delete;
    TChildNodes& operator=(const TChildNodes&) = delete;

    explicit operator bool() const { return size() != 0; }
    size_t size() const { return FBlock ? FBlock->Size : 0; }
    bool empty() const { return size() == 0; }
    TSTNode* const* begin() const { return FBlock ? FBlock->Items : nullptr; }
    TSTNode* const* end() const { return begin() + size(); }
    std::reverse_iterator<TSTNode* const*> rbegin() const { return std::reverse_iterator<TSTNode* const*>(end()); }
    std::reverse_iterator<TSTNode* const*> rend() const { return std::reverse_iterator<TSTNode* const*>(begin()); }
    TSTNode* operator[](size_t i) const { return FBlock->Items[i]; }
    TSTNode* at(size_t i) const
    {
        if (i >= size())
            throw std::out_of_range("child node index");
        return FBlock->Items[i];
    }

    void push_back(TSTNode* ANode)
    {
        if (!FBlock || FBlock->Size == FBlock->Capacity)
            grow();
        FBlock->Items[FBlock->Size++] = ANode;
    }
    // Takes every occurrence of the node out, keeping the order of the rest.
    void Remove(const TSTNode* ANode)
    {
        if (!FBlock)
            return;
        uint32_t k = 0;
        for (uint32_t i = 0; i < FBlock->Size; ++i)
            if (FBlock->Items[i] != ANode)
                FBlock->Items[k++] = FBlock->Items[i];
        FBlock->Size = k;
    }
    // Blanks the node's place (the slot of that index first), keeping the
    // places of the rest; Remove(nullptr) closes the gaps later in one pass.
    void Blank(const TSTNode* ANode, size_t AHint)
    {
        if (!FBlock)
            return;
        if (AHint < FBlock->Size && FBlock->Items[AHint] == ANode) {
            FBlock->Items[AHint] = nullptr;
            return;
        }
        for (uint32_t i = 0; i < FBlock->Size; ++i)
            if (FBlock->Items[i] == ANode)
                FBlock->Items[i] = nullptr;
    }
    void clear()
    {
        std::free(FBlock);
        FBlock = nullptr;
    }

private:
    struct TBlock {
        uint32_t Size;
        uint32_t Capacity;
        TSTNode* Items[1];
    };
    static size_t bytesFor(uint32_t ACapacity) { return offsetof(TBlock, Items) + sizeof(TSTNode*) * ACapacity; }
    void grow()
    {
        const uint32_t cap = FBlock ? FBlock->Capacity * 2 : 1;
        auto* b = static_cast<TBlock*>(std::realloc(FBlock, bytesFor(cap)));
        if (!b)
            throw std::bad_alloc();
        if (!FBlock)
            b->Size = 0;
        b->Capacity = cap;
        FBlock = b;
    }

    TBlock* FBlock = nullptr;
};

} // namespace tw
