#pragma once
// The statistics of one analysed script: clusters (TCodeArray) of named groups
// of recorded facts, filled by the dump walk, carried through formatting by
// line marks and written to the project database.
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/CodeObj.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
namespace rtl { class StringList; }

namespace tw {

class TAnalysisDatabase;
class TDoubleListNode;
class TClusterManager;

// One recorded fact. The walk's part of the record (_obj_type, _AuxCount2 and
// the name and label tables) lives in the tree's TCodeObj base: F_obj_type and
// F_AuxCount2 are this record's _obj_type and _AuxCount2.
class TAnalysisCodeObj : public TCodeObj {
public:
    int _pos = 0;
    int _line_no = 0;
    int _pos2 = 0;
    int _line_no2 = 0;
    int _line_no_fmt = 0;
    QString _obj_name;
    QString _descr;
    TLineMark* _line_mark = nullptr;   // not owned (the line list owns it)
    TLineMark* _line_mark2 = nullptr;
    int _num_info1 = 0;
    int _AuxCount1 = 0;
    int _AuxCount3 = 0;
    int _AuxCount4 = 0;
    int ReturnPointsCount = 0;
    int ExcHandlerRaiseCount = 0;
    int _overload_index = 0;
    QString _param_names;
    QString _param_types;
    QString _AuxStr2;
    QString _AuxStr3;
    int _Aux_n1 = 0;
    int _Aux_n2 = 0;
    int _Aux_NN1 = 0;
    int _Aux_NN2 = 0;
    QString _ParentObjectName;
    QString _ParentObjectType;
    QString _RootObjectName;
    QString _RootObjectType;
    TDoubleListNode* ParserObjectForPositionAdjust = nullptr;
    int MetricValueThreshold = -1;
    int MetricValue = -1;
    bool IsMetricBased = false;
    void* InstrCodeSubprogram = nullptr; // instrumentation data; not owned
    int _ClusterID = 0;
    int _ID = 0;

    QString& _obj_type() { return F_obj_type; }
    const QString& _obj_type() const { return F_obj_type; }
    int& _AuxCount2() { return F_AuxCount2; }
    int _AuxCount2() const { return F_AuxCount2; }

    int _curr_line_no() const { return _line_mark ? _line_mark->FCurrLN : _line_no; }
    TTokenPosition start_token_pos_fmt() const
    {
        return TTokenPosition{_pos, _line_mark ? _line_mark->FCurrLN : _line_no};
    }
    TTokenPosition end_token_pos_fmt() const
    {
        return TTokenPosition{_pos2, _line_mark2 ? _line_mark2->FCurrLN : _line_no2};
    }
    // "P###T P" for a parent P of type T; "P" without a type; empty without a parent.
    QString _Parent() const;
    // "R###T"; empty without a root.
    QString _Root() const;
};

// One group of a cluster.
class TCodeObjects {
public:
    virtual ~TCodeObjects() = default;
    std::vector<std::unique_ptr<TAnalysisCodeObj>> FObjList;
    int Total = 0;
    int LineNo = 0;
    TLineMark* LineMark = nullptr; // not owned

    virtual QString ListName() const { return FListName; }
    virtual void SetListName(const QString& n) { FListName = n; }
    int Count() const { return int(FObjList.size()); }
    TAnalysisCodeObj* Item(int i) const { return FObjList.at(size_t(i)).get(); }
    TAnalysisCodeObj* Add();

private:
    QString FListName;
};

enum TClusterType { ctCodeReview, ctStructureView, ctInternal };

// Base of every cluster.
class TCodeArray {
public:
    explicit TCodeArray(TClusterManager* AClusterManager);
    virtual ~TCodeArray();
    TCodeArray(const TCodeArray&) = delete;
    TCodeArray& operator=(const TCodeArray&) = delete;

    virtual void AttachLineMarksByFmtLineNo(rtl::StringList& CodeLines);
    virtual void SetLineMarks(rtl::StringList& CodeLines);
    virtual int GetID() const = 0;
    virtual void Save2Stream(QIODevice& AStream) const;
    virtual void LoadFromStream(QIODevice& AStream);
    virtual void Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB);
    virtual void SaveGroup(TAnalysisDatabase& AAnalysisDatabase);
    virtual QString GetAreaName() const = 0;
    virtual void UpdateTotals() {}
    virtual void ClearItems();
    virtual TAnalysisCodeObj* AddAnalysisStat(int AGroupID, TTokenPosition APos, const QString& AObjectName,
                                              const QString& AProblemDescr, int ANumInfo1);

    QString AreaName() const { return GetAreaName(); }
    int GroupCount() const { return int(FGroups.size()); }
    TCodeObjects* GetGroup(int AGroupIndex) const { return FGroups.at(size_t(AGroupIndex)).get(); }
    TCodeObjects* FindGroupByName(const QString& AName) const;
    int IndexOfGroup(const TCodeObjects* AGroup) const;
    TCodeObjects* AddGroup(const QString& AName);
    void RevertPositions(const TTokensCorrespondence& ATokensCorrespondence);
    void AdjustPositionsByParserObjects();
    void UpdateCodeLines(bool AFormattingDone, const rtl::StringList& ASourceCode, bool AUseAuxStr);

    void* MasterTree = nullptr; // result tree of the main window; not owned
    void* _root = nullptr;
    bool AllowGroupSave = true;
    TClusterType ClusterType = ctStructureView;

protected:
    void AddGroups(const QStringList& titles);
    void CountGroups(int first, int last);
    void DropGroups() { FGroups.clear(); }
    // Writes the items and totals; Save2DB flushes the statement cache around it.
    void SaveRows(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB);
    std::vector<std::unique_ptr<TCodeObjects>> FGroups;
    // Marks of items loaded from a stream (they belong to no line list).
    std::vector<std::unique_ptr<TLineMark>> FOwnedMarks;
};

// What the manager needs of the analyser: the user-break check.
class IAnalysisBreakCheck {
public:
    virtual ~IAnalysisBreakCheck() = default;
    virtual void CheckAnalysisBroken(const QString& APhase) = 0;
};

class TClusterManager {
public:
    TClusterManager() = default;
    ~TClusterManager();
    TClusterManager(const TClusterManager&) = delete;
    TClusterManager& operator=(const TClusterManager&) = delete;

    void Register(TCodeArray* ACluster) { FClusters.append(ACluster); }
    const QList<TCodeArray*>& Clusters() const { return FClusters; }
    TCodeArray* FindCluster(int AID) const;

    void ClearClusters();
    void AdjustPositionsByParserObjects();
    void SetLineMarks(rtl::StringList& CodeLines);
    void RevertPositions(const TTokensCorrespondence& ATokensCorrespondence);
    void Save2DB(bool AFormattingDone, int pProjectID, int pCodeID, TAnalysisDatabase& gDB);

    IAnalysisBreakCheck* Analyser = nullptr; // not owned

private:
    QList<TCodeArray*> FClusters; // owned
};

// Line-list operations.
void AttachLineMarks(rtl::StringList& lines);
void RefreshLineMarkNumbers(rtl::StringList& lines);
TLineMark* GetLineMarkOfLine(const rtl::StringList& lines, int n);

} // namespace tw
