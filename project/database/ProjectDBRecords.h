#pragma once
// Plain records handed to and returned by the project database. Header only,
// so that the parse-tree walk and the analysis can fill them without linking.
#include <QString>
#include <QList>
#include <QtGlobal>

namespace tw {

// One statistics item (a row of CAItems2); pos and pos2 are not stored.
struct TCAItem2Rec {
    int ProjectID = 0;
    int CodeID = 0;
    int ClusterID = 0;
    int GroupID = 0;
    int line_no = 0;
    int line_no2 = 0;
    int pos = 0;
    int pos2 = 0;
    QString obj_name;
    QString obj_type;
    QString descr;
    int LineMark_OrigLN = 0;
    int LineMark_CurrLN = 0;
    int LineMark2_OrigLN = 0;
    int LineMark2_CurrLN = 0;
    int NumInfo1 = 0;
    int AuxCount1 = 0;
    int AuxCount2 = 0;
    int AuxCount3 = 0;
    int AuxCount4 = 0;
    int overload_index = 0;
    QString param_names;
    QString param_types;
    QString AuxStr2;
    QString AuxStr3;
    int Aux_n1 = 0;
    int Aux_n2 = 0;
    int Aux_NN1 = 0;
    int Aux_NN2 = 0;
    QString ParentObjectName;
    QString ParentObjectType;
    QString RootObjectName;
    QString RootObjectType;
};

// One call or table access met by the parse-tree walk.
struct TCallTreeDBRec {
    int ProjectID = 0;
    int CodeID = 0;
    QString Package1;
    QString NodeLabel1;
    QString Package2;
    QString NodeLabel2;
    int Flag = -1; // -1 a call; 0..3 select, insert, update, delete
    QString Package1_Display;
    QString NodeLabel1_Display;
    QString Package2_Display;
    QString NodeLabel2_Display;
    QString Package1_Owner;
    QString Package1_ObjType;
    int TokenLine = 0;
    int TokenColumn = 0;
    int ParameterCount = 0;
    QString ParameterTypes;
};

// A subprogram found by name (FindSubprogramsByName).
struct TCAItemRec {
    int CodeID = 0;
    int LineNo = 0;
    QString AuxStr2;      // parent object name
    QString AuxStr3;      // root object name
    QString param_names;  // name:type pairs, comma-separated
    int overload_index = 0;
    QString ObjectName;   // the item's description
};

// The metrics of one subprogram, package level or script level.
struct TCAMetricsRec {
    int ProjectID = 0;
    int CodeID = 0;
    QString ProcName;
    int LOC = 0;
    int eLOC = 0;
    int lLOC = 0;
    int Comments = 0;
    int Ps = 0;
    int Blanks = 0;
    int ReturnPoints = 0;
    int Vg = 0;
    int Input_params = 0;
    int Req_input_params = 0;
    int start_LN = 0;
    int end_LN = 0;
    int idx_aux = 0;
    int Interface_comp = 0;
    int Functional_comp = 0;
    float Comments_prc = 0;
    float Program_len = 0;
    float Program_voc = 0;
    float Volume = 0;
    float Difficulty = 0;
    float Effort = 0;
    float MI = 0;
    QString ParentObj;
    QString RootObj;
    int OverloadIndex = 0;
    bool Aggr = false;
};

// The thresholds of the flagged-metrics count (from the analyzer options).
struct TMetricThresholds {
    int M_Max_V_G = 10;
    int M_Min_MI = 85;
    int M_Max_HVolume = 1000;
    int M_Max_Interface_Cmplx = 10;
};

// One editor bookmark.
struct TEditorBookmark {
    int Id = 0; // 0..9
    int X = 0;  // column
    int Y = 0;  // line
};

// The editor side of the bookmark operations.
class IBookmarkEditor {
public:
    virtual ~IBookmarkEditor() = default;
    // Detach and re-attach the place-mark and clear-mark handlers.
    virtual void SuspendMarkEvents() = 0;
    virtual void ResumeMarkEvents() = 0;
    virtual void ClearBookmark(int id) = 0;
    virtual void SetBookmark(int id, int x, int y) = 0;
    virtual QList<TEditorBookmark> Bookmarks() const = 0;
};

// One row of the Errors grid: the key and the line, position, actual and
// expected columns.
struct TErrorDisplayRow {
    QString Key;
    QString Line;
    QString Position;
    QString Actual;
    QString Expected;
};

} // namespace tw
