#pragma once
// Fixtures of the parse-tree tests: a private node-module state per test and
// checks of child order and list order.
#include "plsql/tree/Node.h"
#include "plsql/tree/TreeState.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace twtreetest {

// Every test runs on a state of its own.
class TreeFixture : public ::testing::Test {
protected:
    TreeFixture() : scope(state) {}
    tw::TParseTreeState state;
    tw::TParseTreeStateScope scope;
};

using FactoryContract = TreeFixture;

// Switches the current state to a syntax-only parse for the block's lifetime.
class SyntaxOnly {
public:
    SyntaxOnly() { tw::TreeState().SyntaxCheckOnly = true; }
    ~SyntaxOnly()
    {
        tw::TreeState().EndTreeBuild(nullptr);
        tw::TreeState().SyntaxCheckOnly = false;
    }
    void Track() { tw::TreeState().BeginTreeBuild(); }
    void ExpectNoNodes() const { EXPECT_EQ(tw::TreeState().LiveNodeCount(), 0) << "a syntax-only factory made a node"; }
};

inline void ExpectChildren(const tw::TSTNode* n, std::initializer_list<const tw::TSTNode*> expected)
{
    std::vector<const tw::TSTNode*> want;
    for (const tw::TSTNode* e : expected)
        want.push_back(e);
    std::vector<const tw::TSTNode*> got;
    if (n->ChildNodes())
        for (const tw::TSTNode* c : *n->ChildNodes())
            got.push_back(c);
    EXPECT_EQ(got, want) << "child order of " << n->ClassName();
    for (const tw::TSTNode* c : got)
        EXPECT_EQ(c->FParent, n);
}

inline void ExpectItems(const tw::TSTNodeList* list, std::initializer_list<const tw::TSTNode*> expected)
{
    std::vector<const tw::TSTNode*> want(expected);
    std::vector<const tw::TSTNode*> got;
    const tw::TDoubleListNode* prev = nullptr;
    for (const tw::TDoubleListNode* n = list->FList->dlHead; n; n = n->f_dlNext) {
        EXPECT_EQ(n->f_dlPrev, prev);
        got.push_back(static_cast<const tw::TSTNode*>(n));
        prev = n;
    }
    EXPECT_EQ(list->FList->dlTail, prev);
    EXPECT_EQ(list->FList->Size(), static_cast<int>(got.size()));
    EXPECT_EQ(got, want) << "items of " << list->ClassName();
}

} // namespace twtreetest

using namespace twtreetest;
