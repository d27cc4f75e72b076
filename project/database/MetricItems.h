#pragma once
// Metric items as the analysis fills them and as views and reports read them
// back, the formulas they share, and the object hierarchy by which metric
// rows are named and nested. The analysis derives its own item (with the
// code object it came from) from TCustomMetricItem.
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace tw {

class TASQLite3DB;

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double v);

class TCustomMetricItem {
public:
    virtual ~TCustomMetricItem() = default;
    int F_LOC = 0;
    int F_eLOC = 0;
    int F_lLOC = 0;
    int F_Comments = 0;
    int F_Blanks = 0;
    int F_Ps = 0;
    QString F_ProcName;
    int F_ReturnPoints = 0;
    int F_Vg = 0;
    int F_InputParams = 0;
    int F_ReqInputParams = 0;
    int F_start_line = 0;
    int F_end_line = 0;
    int F_n1 = 0;
    int F_n2 = 0;
    int F_NN1 = 0;
    int F_NN2 = 0;
    QString F_Parent;
    QString F_Root;
    QString F_ObjType;
    int F_OverloadIndex = 0;

    // Difficulty (n1 / 2) x (NN2 / n2), or n1 / 2 when n2 is 0, rounded; -1 on failure.
    static float Eval_D(int n1, int n2, int NN2);
    // Volume NN x log2(n), NN when n is 0; -1 on failure.
    static float Eval_V(int n, int NN);
    // Maintainability index; 0 for no lines or a failing computation; not clipped.
    static float Eval_MI(float aveV, float aveVg, float aveLOC, float aveCM);
};

class TReportMetricItem : public TCustomMetricItem {
public:
    int FCommentPct = 0;
    int FDifficulty = 0;
    int FEffort = 0;
    int FFunctionalComplexity = 0;
    int FGrouping = -1;
    int FHalsteadVolume = 0;
    int FImageIndex = 0;
    int FInterfaceComplexity = 0;
    int FItemLevel = 0;
    int FMI = 0;
    int FProgramLength = 0;
    int FProgramVocabulary = 0;
    double FTechDebt = 0;
    int FTotalViolations = 0;
    std::array<int, 4> FViolationsBySeverity{};

    int GetViolationsBySeverity(int ASeverity) const;
    void SetViolationsBySeverity(int ASeverity, int AViolations);
    TReportMetricItem& AssignItem(const TReportMetricItem& ASource);
};

// An owning list of metric items.
template <class T> class TMetricListOf {
public:
    int FlaggedCount = 0;
    int Count() const { return int(FItems.size()); }
    T* Item(int i) const { return FItems.at(size_t(i)).get(); }
    T* Add()
    {
        FItems.push_back(std::make_unique<T>());
        return FItems.back().get();
    }
    T* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};
using TReportMetricList = TMetricListOf<TReportMetricItem>;

struct TCMObjectHierarchyItem {
    int CodeId = 0;
    QString ProcName;
    int OverloadIndex = 0;
    QString Root;
    QString Parent;
};

class TCMObjectHierarchy {
public:
    void ReadAllFromDatabase(TASQLite3DB& AConnection) { ReadFromDatabase(AConnection, -1, false); }
    void ReadFromDatabase(TASQLite3DB& AConnection, int ACodeID, bool AAggr);
    void MakeHierarchy(int ACodeID, const QString& AProcName, const QString& ARoot, const QString& AParent,
                       QString& AFullName, int& ANestingLevel) const;
    QString MakeSubroutineName(int ACodeID, const QString& AProcName, const QString& ARoot,
                               const QString& AParent) const;
    const std::vector<TCMObjectHierarchyItem>& Items() const { return FItems; }
    void Clear() { FItems.clear(); }

    static QString ExtractObjectName(const QString& AFull);
    static QString ExtractObjectType(const QString& AFull);
    static QString GetDisplayObjectType(const QString& AObjectType);
    static QString GetMetricObjectName(const QString& AProcName, const QString& ARoot);
    static bool IsComplexType(const QString& AObjectType);
    // " (n)" for n of 2 or more, else empty.
    static QString OverloadSuffix(int AOverloadIndex);

private:
    std::vector<TCMObjectHierarchyItem> FItems;
};

} // namespace tw
