#pragma once
// Deep input against the real stack of the thread: the tree depth that the
// recursive walks can follow, a guard for the walks themselves, freeing of
// deep trees without deep recursion, and running work on a thread with a
// stack large enough for real code.
#include "platform/rtl/Exception.h"
#include <QString>
#include <cstddef>
#include <functional>

namespace tw {

class TSTNode;

// The walk stopped because the code nests deeper than the stack allows.
RTL_DECLARE_EXCEPTION(EExpressionTooDeep, rtl::Exception);

// "Expression too deep" text of the error.
QString ExpressionTooDeepText(int ADepth);

// Bytes of stack left below the caller's frame; -1 when the bounds are unknown.
std::ptrdiff_t StackBytesLeft();

// Throws EExpressionTooDeep when less than the walks' reserve is left.
void CheckStackSpace();

// The deepest tree the walks may enter on the calling thread's stack.
int MaxWalkableTreeDepth();

// Frees a node; frees nested deeper than a few levels are queued and done by
// the outermost call, so freeing a deep tree needs no deep stack.
void DisposeNode(TSTNode* ANode);

// Stack of the threads that run analyses, parses and walks.
constexpr std::size_t kAnalysisStackSize = std::size_t(1) << 30;

// Runs AWork on a thread with the given stack and waits for it; an exception
// of AWork is thrown again in the caller. Runs in place when the calling
// thread already has that much stack.
void RunWithLargeStack(const std::function<void()>& AWork, std::size_t AStackSize = kAnalysisStackSize);

} // namespace tw
