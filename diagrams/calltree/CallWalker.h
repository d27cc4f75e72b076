#pragma once
// The walk over the project's call graph (tables Graph and GraphLines): the
// callees and/or callers of a start object level by level, each edge handed
// to a stop procedure that decides whether to follow it.
#include "project/database/DiagramSettings.h"

#include <QHash>
#include <QString>
#include <functional>

namespace tw {

class TAnalysisDatabase;

// Kinds of call-graph edges; Graph.Flag holds the ordinal, -1 for a call.
enum TDataFlowType {
    dftSelect = 0,
    dftInsert = 1,
    dftUpdate = 2,
    dftDelete = 3,
    dftRowLevelTrigger = 4,
    dftStmtLevelTrigger = 5,
    dftSubprogramCall = 6
};

// One side of an edge: the start object of a walk or an object reached by it.
class TCallSideObject {
public:
    int CodeID = 0;
    QString Package;
    QString PackageDisplay;
    QString NodeDisplay;
    TDataFlowType DataflowType = dftSelect;
    int LineNo = 0;
    const TCallSideObject* Parent = nullptr; // not owned

    const QString& Node() const { return FNode; }
    void SetNode(const QString& v);
    int OverloadIndex() const { return FOverloadIndex; }
    void SetOverloadIndex(int v);

    bool IsDataflow() const { return DataflowType != dftSubprogramCall; }
    int Flag() const { return DataflowType == dftSubprogramCall ? -1 : int(DataflowType); }
    void SetFlag(int v);
    // Identity in DOT files and in the visited set: the node and "#n" for overloads 2 and above.
    const QString& GvID() const;
    // The node and " (n)" for overloads 2 and above.
    QString DisplayLabel() const;

    void ParseNode(const QString& AText);
    static QString ExtractPackageName(const QString& AName);

    void CopyFrom(const TCallSideObject& o);

private:
    QString FNode;
    int FOverloadIndex = 0;
    mutable QString FGvID;
    mutable bool FGvIDValid = false;
};

enum TCallWalkAction { cwaStop = 0, cwaFollow = 1, cwaSkip = 2, cwaRevisit = 3 };

// An Oracle-maintained schema or object, or a built-in identifier.
bool IsSystemObject(const QString& AName);

class TCallWalker {
public:
    // (parent, child, incoming, action)
    using TStopProc = std::function<void(const TCallSideObject& AParent, const TCallSideObject& AChild, bool AIncoming,
                                         TCallWalkAction& AAction)>;

    TCallWalker();
    virtual ~TCallWalker();
    TCallWalker(const TCallWalker&) = delete;
    TCallWalker& operator=(const TCallWalker&) = delete;

    void Go(const TCallSideObject& AStartObject, TStopProc AStopProc, TCallTreeRelations ARelations);
    virtual bool IsObjectIncluded(const QString& AName);

    TAnalysisDatabase* AnalysisDatabase = nullptr; // not owned
    bool IncludeCodeId = false;
    bool IncludeDatasets = false;
    bool IncludeLineNumbers = false;
    bool IncludeSystemObjects = false;
    int MaxNestingLevel = 0;

    bool Broken() const { return FBroken; }

protected:
    int FProjectID = 0;

private:
    void WalkLevel(bool AIncoming, int ADepth, const TCallSideObject& AParent);

    QHash<QString, bool> FProcessedNodes;
    TStopProc FStopProc;
    bool FBroken = false;
};

} // namespace tw
