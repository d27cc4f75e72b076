#pragma once
// The structure view's side of the pseudocode walk: entries that tie a code
// line to the pseudocode line written for it. The node methods (SC_RegisterCode,
// SC_LinkPsLine ...) are declared with TSTNode.
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/CodeObj.h"
#include <QString>
#include <memory>
#include <vector>

namespace tw {

// An entry of group 0 of the structure-view cluster as the walk runner keeps
// it; F_NumInfo1 holds the pseudocode line, -1 until linked.
class TStructureCodeObj : public TCodeObj {
public:
    TStructureCodeObj() { F_NumInfo1 = -1; }
    int Group = 0;
    TTokenPosition Pos;
    QString Name;
    QString Text;
};

// Receives the entries of the running walk; the analysis installs the real
// cluster, the walk runner a list of its own. An entry's F_NumInfo1 starts
// at -1 and receives the pseudocode line.
class TStructureViewSink {
public:
    virtual ~TStructureViewSink() = default;
    virtual TCodeObj* AddCode(int AGroup, TTokenPosition APos, const QString& AName, const QString& AText) = 0;
};

// Keeps every entry in order.
class TStructureViewList : public TStructureViewSink {
public:
    TCodeObj* AddCode(int AGroup, TTokenPosition APos, const QString& AName, const QString& AText) override;
    std::vector<std::unique_ptr<TStructureCodeObj>> Entries;
};

// The sink of this thread's walk; nil without one (entries are then not kept).
TStructureViewSink* StructureViewSink();

class TStructureViewScope {
public:
    explicit TStructureViewScope(TStructureViewSink* ASink);
    ~TStructureViewScope();
    TStructureViewScope(const TStructureViewScope&) = delete;
    TStructureViewScope& operator=(const TStructureViewScope&) = delete;

private:
    TStructureViewSink* FPrevious;
};

} // namespace tw
