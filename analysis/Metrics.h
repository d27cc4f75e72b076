#pragma once
// Code metrics of the analysed script: line counts by kind, Halstead and
// complexity measures, the maintainability index and flagging against the
// limits of the options profile.
#include "project/database/MetricItems.h"

#include <QStringList>

namespace rtl { class StringList; }

namespace tw {

struct TOptionRec;
class TAnalysisCodeObj;
class TAnalysisDatabase;
struct TStatisticsClusters;

class TMetricItem : public TCustomMetricItem {
public:
    TAnalysisCodeObj* F_CodeObj = nullptr; // not owned; none for the script level

    bool IsEmptyGlobal() const { return F_Root.isEmpty() && F_Comments == 0 && F_LOC == 0 && F_Blanks == 0; }
    int ProgramLength() const { return F_NN1 + F_NN2; }
    int ProgramVocabulary() const { return F_n1 + F_n2; }
    int HalsteadVolume() const { return RoundHalfEven(Eval_V(ProgramVocabulary(), ProgramLength())); }
    int Difficulty() const { return int(Eval_D(F_n1, F_n2, F_NN2)); }
    // 64 bits: a large script's volume times its difficulty leaves the int range.
    qint64 Effort() const { return qint64(HalsteadVolume()) * Difficulty(); }
    int InterfaceComplexity() const { return F_ReqInputParams + F_ReturnPoints; }
    int FunctionalComplexity() const { return InterfaceComplexity() + F_Vg; }
    double CommentProportion() const;
    double WhitespaceProportion() const;
    double CommentPct() const { return CommentProportion() * 100; }
    double WhitespacePct() const { return WhitespaceProportion() * 100; }
    double CommentsForMI(const TOptionRec& AOptions) const;
    int MaintainabilityIndex(const TOptionRec& AOptions) const;
};
using TMetricList = TMetricListOf<TMetricItem>;

// The metric items of the script being analysed (main thread).
TMetricList& ScriptMetricItems();

// Line state carried from line to line while classifying.
struct TMetricLineState {
    bool inComment = false;
};
// Adds one trimmed line to the counters of an item.
void ClassifyMetricLine(const QString& t, TCustomMetricItem& item, TMetricLineState& state);

// Rebuilds AItems for the final text from the subprogram bounds and module clusters.
void CollectLineMetrics(TMetricList& AItems, const TStatisticsClusters& AClusters, const rtl::StringList& lines,
                        const TOptionRec& AOptions);
inline void CollectLineMetrics(const TStatisticsClusters& AClusters, const rtl::StringList& lines,
                               const TOptionRec& AOptions)
{
    CollectLineMetrics(ScriptMetricItems(), AClusters, lines, AOptions);
}
// Writes the items as CAMetrics rows (the script level last).
void SaveScriptMetrics(const TMetricList& AItems, int pProjectID, int pCodeID, TAnalysisDatabase& db,
                       const TOptionRec& AOptions);

int CountFlaggedMetrics(bool AFlagsGiven, int AVg, int AMI, int AVolume, int AInterfaceComplexity,
                        const TOptionRec& AOptions);
inline bool IsMetricsFlagged(bool AFlagsGiven, int AVg, int AMI, int AVolume, int AInterfaceComplexity,
                             const TOptionRec& AOptions)
{
    return CountFlaggedMetrics(AFlagsGiven, AVg, AMI, AVolume, AInterfaceComplexity, AOptions) > 0;
}
inline float CalcAverageMaintainabilityIndex(float aveV, float aveVg, float aveLOC, float aveCM)
{
    return TCustomMetricItem::Eval_MI(aveV, aveVg, aveLOC, aveCM);
}
double CommentsMeasureForMI(const TOptionRec& AOptions, double ALOC, double AComments, double ABlanks);
QString GetMetricItemDisplayName(const TCustomMetricItem& AItem);

} // namespace tw
