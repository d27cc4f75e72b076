#pragma once
// The walk's statistics interface over the clusters of the analysis. Header
// only: include it where the analysis library is linked.
//
// The walk writes the entry's F_ fields (its part of the record); the analysis
// keeps its own copies, so SyncEntries copies them over after the walk (and
// before anything reads the entries).
#include "analysis/Clusters.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeState.h"

#include <vector>

namespace tw {

class TClustersWalkAdapter : public TWalkStatistics {
public:
    explicit TClustersWalkAdapter(TStatisticsClusters& AClusters) : FClusters(AClusters) {}

    TCodeObj* AddAnalysisStat(int ACluster, int AGroupID, TTokenPosition APos, const QString& AObjectName,
                              const QString& AProblemDescr, int ANumInfo1) override
    {
        TCodeArray* c = FClusters.ClusterManager.FindCluster(ACluster);
        if (!c || AGroupID < 0 || AGroupID >= c->GroupCount())
            return nullptr;
        TAnalysisCodeObj* o = c->AddAnalysisStat(AGroupID, APos, AObjectName, AProblemDescr, ANumInfo1);
        o->F_ClusterID = ACluster;
        o->F_GroupID = AGroupID;
        o->F_pos = o->_pos;
        o->F_line_no = o->_line_no;
        o->F_obj_name = o->_obj_name;
        o->F_descr = o->_descr;
        o->F_NumInfo1 = o->_num_info1;
        FEntries.push_back(o);
        return o;
    }
    bool IsStructureView(int ACluster) const override
    {
        TCodeArray* c = FClusters.ClusterManager.FindCluster(ACluster);
        return c && c->ClusterType == ctStructureView;
    }
    int Total(int ACluster, int AGroupID) const override
    {
        TCodeObjects* g = group(ACluster, AGroupID);
        return g ? g->Total : 0;
    }
    void AddToTotal(int ACluster, int AGroupID, int ADelta) override
    {
        if (TCodeObjects* g = group(ACluster, AGroupID))
            g->Total += ADelta;
    }
    TCodeObj* CheckAndRegisterBuiltinIdentifier(const QString& AIdentifier, TTokenPosition APos) override
    {
        TParseTreeState& st = TreeState();
        TAnalysisCodeObj* o = TReferencesToBuiltinObjects::CheckAndRegisterIdentifier(
            FClusters, AIdentifier, APos, *st.CurrentOptions,
            [&st](const QString& AName) { return int(st.ProcDeclStack.GetLocalNameDeclarationType(AName)); });
        if (o) {
            o->F_pos = o->_pos;
            o->F_line_no = o->_line_no;
            o->F_obj_name = o->_obj_name;
            FEntries.push_back(o);
        }
        return o;
    }
    void AssignOverloadIndex(TCodeObj* AObj) override
    {
        auto* o = dynamic_cast<TAnalysisCodeObj*>(AObj);
        if (!o)
            return;
        Sync(o);
        FClusters.ProcsBoundsCluster->AssignOverloadIndex(o);
        o->F_overload_index = o->_overload_index;
    }

    // Copies the walk's fields of every entry made so far into the analysis record.
    void SyncEntries()
    {
        for (TAnalysisCodeObj* o : FEntries)
            Sync(o);
    }
    static void Sync(TAnalysisCodeObj* o)
    {
        o->_obj_name = o->F_obj_name;
        o->_descr = o->F_descr;
        o->_num_info1 = o->F_NumInfo1;
        o->_pos = o->F_pos;
        o->_line_no = o->F_line_no;
        o->_pos2 = o->F_pos2;
        o->_line_no2 = o->F_line_no2;
        o->_AuxCount1 = o->F_AuxCount1;
        o->_AuxCount3 = o->F_AuxCount3;
        o->_AuxCount4 = o->F_AuxCount4;
        o->ReturnPointsCount = o->FReturnPointsCount;
        o->ExcHandlerRaiseCount = o->FExcHandlerRaiseCount;
        o->_param_names = o->F_param_names;
        o->_param_types = o->F_param_types;
        o->_AuxStr2 = o->F_AuxStr2;
        o->_AuxStr3 = o->F_AuxStr3;
        o->_Aux_n1 = o->F_Aux_n1;
        o->_Aux_n2 = o->F_Aux_n2;
        o->_Aux_NN1 = o->F_Aux_NN1;
        o->_Aux_NN2 = o->F_Aux_NN2;
        o->_overload_index = o->F_overload_index;
        o->_ParentObjectName = o->F_ParentObjectName;
        o->_ParentObjectType = o->F_ParentObjectType;
        o->_RootObjectName = o->F_RootObjectName;
        o->_RootObjectType = o->F_RootObjectType;
        o->ParserObjectForPositionAdjust = o->FParserObjectForPositionAdjust;
        o->InstrCodeSubprogram = o->FInstrCodeSubprogram;
    }
    size_t EntryCount() const { return FEntries.size(); }
    // The links to nodes of one entry.
    template <class F>
    void VisitEntryLinks(size_t AIndex, F&& AVisit)
    {
        AVisit(FEntries[AIndex]->FParserObjectForPositionAdjust);
        AVisit(FEntries[AIndex]->ParserObjectForPositionAdjust);
    }
    // Before the clusters are cleared for the next script.
    void Forget() { FEntries.clear(); }

private:
    TCodeObjects* group(int ACluster, int AGroupID) const
    {
        TCodeArray* c = FClusters.ClusterManager.FindCluster(ACluster);
        return c && AGroupID >= 0 && AGroupID < c->GroupCount() ? c->GetGroup(AGroupID) : nullptr;
    }
    TStatisticsClusters& FClusters;
    std::vector<TAnalysisCodeObj*> FEntries;  // owned by the clusters
};

} // namespace tw
